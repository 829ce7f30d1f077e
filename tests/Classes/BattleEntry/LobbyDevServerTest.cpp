// The lobby request controller against the development game server: every
// request of the controller is answered from its samples.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "BattleEntry/AuiHelp.h"
#include "BattleEntry/AuiVsBase.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/CslTownWidget.h"
#include "GUI/Widgets/UnitIcon.h"
#include "DevGameServer.h"
#include "BattleEntry/AuiStdmRooms.h"
#include "BattleEntry/AuiLgRoom.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/SpriteFrameCache.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

using Kind = AuiActCmdCtrl::EGhostKind;
using CslTown::HelpInfo;

// Puts a development server of its own behind the client's HTTP manager. The fixture is built anew
// for each test, so passes used, cannons fired and rooms opened in one test are unknown to the
// server of the next.
class LobbyDevServerTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        // The domain is asked of the server after its start has succeeded, and from here on the
        // client's requests go to it.
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        // The samples date trophies and the festival from the real time of asking.
        clock.setWallMillis(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count());
        setTuning(R"({"id":338,"key":"A","value":1},{"id":494,"key":"B","value":1})");
    }
    // Sends, waits for the end of the access and says whether it succeeded.
    bool ok(bool sent) { return sent && answered() && ctrl->getAccResult() == 0; }

    devserver::DevGameServer dev;
};

TEST_F(LobbyDevServerTest, EveryLobbyRequestIsAnsweredFromTheSamples) {
    ASSERT_TRUE(ok(ctrl->sendCmd_gpsInfo(0, true, 0, false, 0, 0)));
    // The size is asserted rather than expected, because the indices up to 3 below would run past
    // the end of a shorter list.
    ASSERT_EQ(ctrl->mNearParentList.size(), 4u);
    EXPECT_EQ(ctrl->mNearParentList[3].mMode, 32) << "a siege room";
    EXPECT_EQ(ctrl->mNearParentList[1].mName, "?");
    EXPECT_EQ(ctrl->mNearParentList[2].mJoinMemberCount, 3) << "a watching room counts its audience";
    ASSERT_TRUE(ok(ctrl->sendCmd_gpsInfo(0, true, 10000, false, 1, 0)));
    // The list held four rooms before and holds two now: an answer replaces the list and does not
    // add to it.
    ASSERT_EQ(ctrl->mNearParentList.size(), 2u) << "the team trophy rooms";
    EXPECT_EQ(ctrl->mNearParentList[0].mMode, 72);
    EXPECT_EQ(ctrl->mNearParentList[1].mMode, 73);
    ASSERT_TRUE(ok(ctrl->sendCmd_sendLocation(0, true)));

    ASSERT_TRUE(ok(ctrl->sendCmd_getCastleAttackList(Kind::GHOST_KIND_SOLO, 3, 31)));
    ASSERT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_SOLO).size(), 3u);
    EXPECT_FALSE(ctrl->getGhostList(Kind::GHOST_KIND_SOLO)[0].mDefenseUnits.empty());
    EXPECT_EQ(ctrl->mCostOfPaging[0], 50);
    ASSERT_TRUE(ok(ctrl->sendCmd_getCastleAttackForUserID(Kind::GHOST_KIND_USER, 200001, true, false)));
    ASSERT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_USER).size(), 1u);
    EXPECT_EQ(ctrl->getGhostList(Kind::GHOST_KIND_USER)[0].mName, "ALDER");

    ASSERT_TRUE(ok(ctrl->sendCmd_leagueInfo(true)));
    EXPECT_TRUE(ctrl->mLeagueInfoReceived);
    {
        // The league is open for a week, the next one announced; the player holds tickets.
        const CslTown::LeaguePeriodInfo& period = player().mLeaguePeriodInfo;
        const Util::DateTime now = HTTPDataMediator::getVirtualServerTime();
        // The dates are checked as a chain, now before end before next start before next end, so
        // the test holds on whatever day it runs.
        EXPECT_GT(period.mEndDate, now);
        EXPECT_GT(period.mNextStartDate, period.mEndDate);
        EXPECT_GT(period.mNextEndDate, period.mNextStartDate);
        EXPECT_GT(period.mEntryLimitSingle, 0);
        EXPECT_GT(player().mLeagueTicketCount, 0);
        EXPECT_GT(player().mLeagueTeamTicketCount, 0);
    }
    ASSERT_TRUE(ok(ctrl->sendCmd_RoomInfo(true)));
    EXPECT_EQ(ctrl->mEntryPossible, 1);

    ASSERT_TRUE(ok(ctrl->sendCmd_subdueInfo(12)));
    ASSERT_EQ(ctrl->mSubdueInfoList.size(), 3u);
    EXPECT_TRUE(ctrl->mSubdueInfoList[0].mAllStar);
    EXPECT_FALSE(ctrl->mSubdueInfoList[1].mAllStar);
    // The three requests share one signature and are called through member pointers. The size of 3
    // could be left over from the request before, so it is ok() that shows each one was answered.
    for (auto send : {&AuiActCmdCtrl::sendCmd_subdueInfoMulti, &AuiActCmdCtrl::sendCmd_specialSubdueInfo,
                      &AuiActCmdCtrl::sendCmd_specialSubdueInfoMulti}) {
        ASSERT_TRUE(ok((ctrl->*send)(12)));
        EXPECT_EQ(ctrl->mSubdueInfoList.size(), 3u);
    }

    ASSERT_TRUE(ok(ctrl->sendCmd_trophyList(1)));
    ASSERT_EQ(ctrl->mTrophyAllList.size(), 5u);
    // These states depend on the time of asking: the client clock was set to the real time in
    // SetUp, and with another clock an open trophy could count as coming or over.
    EXPECT_EQ(ctrl->mTrophyAllList[0].mScheduleState, CslTown::AuiTrophyInfo::kScheduleOpen);
    EXPECT_EQ(ctrl->mTrophyAllList[1].mScheduleState, CslTown::AuiTrophyInfo::kScheduleSoon);
    EXPECT_EQ(ctrl->mTrophyAllList[2].mScheduleState, CslTown::AuiTrophyInfo::kScheduleNone);
    EXPECT_EQ(ctrl->getTrophySortedList(1, 1).size(), 2u);
    EXPECT_EQ(ctrl->mTrophyAllList[4].mScheduleState, CslTown::AuiTrophyInfo::kScheduleOpen);
    ASSERT_TRUE(ok(ctrl->sendCmd_trophyList(2)));
    // Asking for kind 2 replaces the five entries of kind 1 with two.
    ASSERT_EQ(ctrl->mTrophyAllList.size(), 2u) << "the multi list";
    EXPECT_EQ(ctrl->mTrophyAllList[0].mListKind, 2);
    ASSERT_TRUE(ok(ctrl->sendCmd_trophyReleaseVersion()));
    EXPECT_EQ(ctrl->mTrophyReleaseVersion, 1);
    ASSERT_TRUE(ok(ctrl->sendCmd_gctInfo()));
    EXPECT_EQ(ctrl->mGctRubyEntryMaxCount, 3);
    ASSERT_TRUE(ok(ctrl->sendCmd_festivalInfo()));
    EXPECT_TRUE(ctrl->isMyRealEvent());
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumInfo()));
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumUsePass(devserver::StadiumSample::kSinglePass)));
    ASSERT_TRUE(ok(ctrl->sendCmd_buyShortageFood(10)));
    ASSERT_TRUE(ok(ctrl->sendCmd_checkEntryCode(devserver::LobbySample::kEntryCode)));
    EXPECT_EQ(ctrl->mEntryBattleMode, 51);
    // ok() does not fit here: the request must be sent and answered, yet end with an error code.
    // So the three parts are checked one by one.
    ASSERT_TRUE(ctrl->sendCmd_checkEntryCode("000000"));
    ASSERT_TRUE(answered());
    EXPECT_EQ(ctrl->getAccResult(), AuiActCmdCtrl::kInvalidEntryCode);
    EXPECT_TRUE(ctrl->sendCmd_SwitchRecruitmentCond());
    EXPECT_TRUE(ctrl->sendCmd_SwitchRecruitmentCond2(1));
    EXPECT_TRUE(ctrl->sendCmd_attackGhost()) << "forces the switches out";
    // Both conditions are needed, since an idle connection says nothing about commands that still
    // stand in the queue.
    ASSERT_TRUE(waitFor([&] { return idle() && town->getActCmdMgr()->getReqCmdArr().empty(); }));

    // The setup picks the opponent for the two attacks that follow, from the solo list fetched
    // above. The battle mode is then read from the client info, which the start has filled.
    ctrl->setupGhostBattle(true, ctrl->getGhostList(Kind::GHOST_KIND_SOLO)[0]);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackGhost1vs1(false)));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SiegeOffline);
    EXPECT_EQ(gBattleClientInfo.keenCalcFactor.downCoefficient, 10);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackFriendGhost()));
    // One setup serves both the plain and the special raid start below.
    ctrl->setupSubdueBattle(false, 1201, 200003);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackSubdueStart()));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::SubdueOnline);
    ASSERT_TRUE(ok(ctrl->sendCmd_attackSpecialSubdueStart()));
    ctrl->setupStruggleBattle(200001);
    ASSERT_TRUE(ok(ctrl->sendCmd_struggle1vs1()));
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Struggle);
}

// The error code of each answer it receives.
class AnswerCodes : public engine::Ref {
public:
    void onAnswer(const Json::Value&) { codes.push_back(CslTown::ActCmdMgr::msLastErr); }
    std::vector<int> codes;
};

TEST_F(LobbyDevServerTest, TheHelpRequestsAndTheCannonAreAnsweredFromTheSamples) {
    CslTownWidget hud;
    hud.sendGetHelpRequest(true);
    // The list is read after the help request is no longer pending and the connection is idle;
    // earlier it could still be empty.
    ASSERT_TRUE(waitFor([&] { return !hud.isHelpRequestPending() && idle(); }));
    ASSERT_EQ(hud.getHelpInfoList().size(), 6u);
    // Six records arrive and five are counted for the screen, so indices into the received list
    // are not row numbers of the screen.
    EXPECT_EQ(CslTown::AuiHelp::getDataCount(), 5) << "one kind is not shown";
    EXPECT_EQ(hud.getHelpInfoList()[2].mStageID, 0) << "a raid without its stage";
    const unsigned long long cannon = hud.getHelpInfoList()[1].mToken;
    ASSERT_EQ(hud.getHelpInfoList()[1].mKind, HelpInfo::KIND_CANNON);

    AnswerCodes answers;
    // The same cannon is fired twice and then a token one higher is tried. The three answers must
    // be a success, a refusal and another refusal.
    for (unsigned long long token : {cannon, cannon, cannon + 1}) {
        CslTown::ActCmdHelpCannon fire(token);
        fire.setCallback(&answers, actcmd_selector(AnswerCodes::onAnswer));
        town->addActCmd(fire);
        town->sendActCmdForce();
        // Each shot is waited for before the next is made. That keeps the codes in the order of
        // the tokens, and the command and its callback target are still alive when the answer
        // comes.
        ASSERT_TRUE(waitFor([&] { return idle() && town->getActCmdMgr()->getReqCmdArr().empty(); }));
    }
    ASSERT_EQ(answers.codes.size(), 3u);
    EXPECT_EQ(answers.codes[0], 0);
    EXPECT_NE(answers.codes[1], 0) << "fired once only";
    EXPECT_NE(answers.codes[2], 0) << "not a listed cannon";
}

}  // namespace
}  // namespace lobbytest

namespace lobbytest {
namespace {

using Poller = CslTownBtlEntryPolling;

// The matching requests against the development server's waiting rooms.
// The sample player's stadium: a held pass starts a run on its side, once.
TEST_F(LobbyDevServerTest, TheStadiumRunsOnTheSamplePlayersPasses) {
    using devserver::StadiumSample;
    CslTown::PlayerInfo& me = player();
    // The client's items are taken from the server's own stock, so both sides start from the same
    // passes.
    me.decodeItemArr(dev.stadium().items());
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumInfo()));
    EXPECT_EQ(me.mStadiumInfo.mSingle.ticketID, 0);
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumUsePass(StadiumSample::kSinglePass)));
    // No other request lies between the use of the pass and this check, so the new count can come
    // only from the answer to that use.
    EXPECT_EQ(me.getItemCount(StadiumSample::kSinglePass), 1) << "the answer carries the passes left";
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumInfo()));
    EXPECT_EQ(me.mStadiumInfo.mSingle.ticketID, StadiumSample::kSinglePass);
    EXPECT_EQ(me.mStadiumInfo.mSingle.isBattleEntry, 1);
    EXPECT_EQ(me.mStadiumInfo.mMulti.ticketID, 0);
    // The first pass is for the single side, which is already running; the second is not held at
    // all. Both end with the same code, so the client cannot tell the two cases apart by it.
    for (int pass : {StadiumSample::kSinglePass2, 99}) {
        ASSERT_TRUE(ctrl->sendCmd_stadiumUsePass(pass));
        ASSERT_TRUE(answered());
        EXPECT_EQ(ctrl->getAccResult(), StadiumSample::kNoPass) << "a side already running, or a pass not held";
    }
    // The single side is still running here, and the multi pass is accepted all the same: each
    // side has a run of its own.
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumUsePass(StadiumSample::kMultiPass)));
    ASSERT_TRUE(ok(ctrl->sendCmd_stadiumInfo()));
    EXPECT_EQ(me.mStadiumInfo.mMulti.ticketID, StadiumSample::kMultiPass);
    EXPECT_TRUE(StadiumSample::schedule()["viewPass"]["single"].isArray());
}

// A packaged master's records ("ParamArray").
Json::Value packagedRecords(const char* file) {
    // The parse is checked with EXPECT because ASSERT needs a function that returns nothing. A
    // file that cannot be parsed fails the test, but the caller goes on with whatever records
    // there are.
    std::ifstream in(std::string(PROJECT_RESOURCES_DIR) + "/" + file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Json::Value root;
    EXPECT_TRUE(Util::JsonValue::parse(text, root)) << file;
    return Util::JsonValue::member(root, "ParamArray");
}

// An empty list gives false, so a master that did not load fails the checks that use this instead
// of passing them unseen.
bool hasRecord(const Json::Value& records, const char* key, int value) {
    for (const Json::Value& r : records)
        if (Util::JsonValue::getInt(r, key) == value) return true;
    return false;
}

// What the game server lists is what the packaged masters have: raid stages
// of the right kind, the listed rooms' stages, trophy icons, the sample
// castle's level; and the sample player holds what every battle entry asks.
TEST_F(LobbyDevServerTest, TheSamplesListOnlyWhatThePackagedMastersHaveAndThePlayerHoldsEveryEntrysStock) {
    using devserver::EntrySample;
    const Json::Value stages = packagedRecords("MasterSubdueStage.json");
    ASSERT_FALSE(stages.empty());
    // An unknown stage gives 0, which is neither the solo mode 1 nor the multi mode 2. A stage
    // missing from the master therefore fails the same check as one of the wrong kind.
    auto stageMode = [&](int id) {
        for (const Json::Value& r : stages)
            if (Util::JsonValue::getInt(r, "stageID") == id) return Util::JsonValue::getInt(r, "mode");
        return 0;
    };
    for (bool multi : {false, true}) {
        const Json::Value states = devserver::RaidSample::stageStates(multi)["subdueStatusList"];
        // Without this an empty list would pass, as the loop below would have nothing to compare.
        ASSERT_FALSE(states.empty());
        for (const Json::Value& s : states) EXPECT_EQ(stageMode(s["stageID"].asInt()), multi ? 2 : 1) << s;
    }
    for (const Json::Value& list : {devserver::LobbySample::rooms(), devserver::TrophySample::rooms()}) {
        for (const Json::Value& room : list) {
            const int stage = Util::JsonValue::getInt(room, "stageID");
            // A stage of 0 marks a room that names no raid stage, and there is nothing to look up
            // for it.
            if (stage != 0) {
                EXPECT_EQ(stageMode(stage), 2) << "a multi raid's stage: " << room;
            }
        }
    }
    const Json::Value icons = packagedRecords("MasterTrophyIcon.json");
    for (int kind : {1, 2}) {
        for (const Json::Value& t : devserver::TrophySample::list(kind)["trophyList"])
            EXPECT_TRUE(hasRecord(icons, "id", t["icon"].asInt())) << t["id"];
    }
    EXPECT_TRUE(hasRecord(packagedRecords("MasterCastle.json"), "lv", EntrySample::kCastleLv));
    int leagueLevel = 0;
    for (const Json::Value& v : packagedRecords("MasterValue.json"))
        if (Util::JsonValue::getString(v, "key") == "LG_UNLOCK_CSL_LEVEL") leagueLevel = Util::JsonValue::getInt(v, "value");
    // The level stays 0 when the key is not in the master, and any castle level would then pass
    // the next check. This line rules that out.
    EXPECT_GT(leagueLevel, 1);
    EXPECT_GE(EntrySample::kCastleLv, leagueLevel) << "the league and the team league open";

    // The stock, as the client reads it from the player data.
    Json::Value info(Json::objectValue);
    // Castle and stock go into the same object, which the player then reads in one go, like the
    // data of one answer.
    devserver::TownSample::addCastle("returning", info);
    devserver::StartupSettings returning;
    EntrySample::addStock(returning, info);
    CslTown::PlayerInfo& me = player();
    ASSERT_TRUE(me.initWithJson(info));
    EXPECT_EQ(me.getCastleLevel(), EntrySample::kCastleLv);
    // The food must pay for a target twice over: with a cost of 300 the player needs at least 600.
    // Every listed target is checked, so the dearest one decides.
    for (const Json::Value& target : devserver::LobbySample::targets()["opponentInfo"])
        EXPECT_GE(me.mFoodCount, 2 * target["costOfFood"].asInt()) << "an attack and a search";
    EXPECT_GT(me.mRubyCount, 0);
    // Raids solo and multi (plain and special), trophies single and team.
    for (int ticket : {27, 28, 48, 49, 36, 42}) EXPECT_GE(me.getItemCount(ticket), 1) << ticket;

    // Without tickets the raids can still be bought; the trophies cannot be entered free.
    devserver::StartupSettings short_ = returning;
    short_.noTickets = true;
    Json::Value lacking(Json::objectValue);
    devserver::TownSample::addCastle("returning", lacking);
    EntrySample::addStock(short_, lacking);
    std::map<int, int> held;
    // Counts are summed by item ID, so an item listed twice counts in full. An ID that is not
    // listed reads as 0 in the map, which lets the ticket check accept both an absent entry and
    // one with a count of 0.
    for (const Json::Value& item : lacking["item"]) held[item["itemID"].asInt()] += item["count"].asInt();
    for (int ticket : {27, 28, 48, 49, 36, 42}) EXPECT_EQ(held[ticket], 0) << ticket;
    for (int purchases : EntrySample::kRaidPurchaseItems) EXPECT_GE(held[purchases], 1) << purchases;
    EXPECT_GT(lacking["rubyCount"].asInt(), 0);

    Json::Value fresh(Json::objectValue);
    devserver::StartupSettings newPlayer;
    newPlayer.player = "new";
    EntrySample::addStock(newPlayer, fresh);
    EXPECT_TRUE(fresh.empty()) << "a new player holds nothing yet";
}

// Adds what a match needs to the lobby fixture: a known player, an open room for pollers and a
// server whose rooms start a real battle server process when they match.
class MatchingDevServerTest : public LobbyDevServerTest {
protected:
    void SetUp() override {
        LobbyDevServerTest::SetUp();
        gameServer = &dev.game();
        // A battle server may take a while to load its tables under the sanitizers.
        settleLimit = std::chrono::seconds(60);
        CslTown::InitCurrentUserDefault(kPlayer);
        CslTown::SetCurrentUserID(kPlayer);
        openRoom();
        devserver::MatchingSettings settings;
        settings.battleServerProgram = BATTLE_SERVER_PROGRAM;
        // With a value of 1 the bots join after a single poll, which keeps the number of frames in
        // these tests low.
        settings.botPolls = 1;
        dev.rooms().setSettings(settings);
    }
    // Frames until the poller leaves its polling mode (at most `polls` polls).
    Poller::PollingMode pollUntilDone(Poller* poller, int polls = 8) {
        for (int n = 0; n < polls && poller->mPollingMode <= Poller::POLLING_MODE_POLLING; ++n)
            framesUntilNext("matching/waitMatching", 200);
        return poller->mPollingMode;
    }
    // The battle server named in the start parameters takes a connection.
    static bool battleServerAccepts() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(gBattleClientInfo.port));
        const bool parsed = ::inet_pton(AF_INET, gBattleClientInfo.ipAddr, &address.sin_addr) == 1;
        const bool connected =
            parsed && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }

    // The running battle waiting scene, null while there is none.
    BattleSceneWaiting* waitingScene() const {
        engine::Scene* running = director()->getRunningScene();
        const auto found =
            running ? running->getChildrenOfType<BattleSceneWaiting>() : std::vector<BattleSceneWaiting*>{};
        return found.empty() ? nullptr : found.front();
    }
    // Frames until the waiting scene waits in its battle server's room
    // without having failed.
    bool takenIntoRoom() {
        // The error steps come after the waiting step in the enumeration, so a failure ends this
        // wait too instead of using up the 60 seconds. The second comparison then tells the two
        // apart.
        const bool in = pump.runUntilRealTime(
            [&] { return waitingScene() && waitingScene()->getStep() >= BattleSceneWaiting::STEP_WAITING_IN_ROOM; },
            std::chrono::seconds(60));
        return in && waitingScene()->getStep() < BattleSceneWaiting::STEP_ERROR_DIALOG;
    }

    static constexpr unsigned kPlayer = 100001;
};

TEST_F(MatchingDevServerTest, AHostedVersusRoomFillsStartsAndItsBattleServerTakesTheConnection) {
    openTownFrame();
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    Poller* poller = add(Poller::createVersus2vs2Parent(0, false));
    // Set before the first frame, because the entry request goes out during the frames below and
    // the unit must come back in the member list.
    poller->mLeaderUnitID = 10300;
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_POLLING);
    ASSERT_EQ(poller->mMembers.size(), 1u);
    EXPECT_EQ(poller->mMembers.at(kPlayer).mLeaderUnitID, 10300);
    EXPECT_GE(poller->mEntryCode, 10001) << "every room has a code";
    // The room's wishes change the room.
    poller->setEvenLevelEnabled(false);
    framesUntilNext("matching/setEvenLvVersus", 10);
    EXPECT_FALSE(poller->mbEvenLevel);
    // Bots come after one poll, so the answer to the second is the one expected to show them.
    framesUntilNext("matching/waitMatching", 200);
    framesUntilNext("matching/waitMatching", 200);
    ASSERT_GE(poller->mMembers.size(), 2u) << "bots join after a poll";
    // The members are ordered by user ID, so the last one has the highest. The player's 100001
    // lies below the bots' numbers, which makes the last member a bot.
    const unsigned bot = std::prev(poller->mMembers.end())->first;
    poller->mExpelQueue.push_back(static_cast<int>(bot));
    framesUntilNext("matching/expel", 10);
    framesUntilNext("matching/waitMatching", 200);
    EXPECT_EQ(poller->mMembers.count(bot), 0u) << "an expelled bot is gone";
    EXPECT_EQ(dev.rooms().runningBattleServers(), 0) << "nothing starts before the host";

    // The poller picks this flag up in a later frame and sends the start itself.
    poller->mbStartRequested = true;
    framesUntilNext("matching/startVersus", 10);
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_MATCHED);
    // One bot was expelled before, yet the start brings the room to the four players of two
    // against two.
    EXPECT_EQ(poller->mMembers.size(), 4u) << "the start fills the room";
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Versus);
    EXPECT_EQ(std::string(gBattleClientInfo.ipAddr), "127.0.0.1");
    EXPECT_EQ(gBattleClientInfo.port, dev.rooms().battleServerPort());
    EXPECT_EQ(dev.rooms().runningBattleServers(), 1);
    EXPECT_TRUE(battleServerAccepts());

    // The room hands over: its battle mode takes the lobby into the battle
    // waiting scene, which connects to that server and is taken into its room.
    // The application's battle host, which every scene carries.
    BattleServerInstance* host = BattleServerInstance::create();
    // The host gets a reference of the test's own, since the scene change below may drop the
    // others.
    ASSERT_NE(host, nullptr);
    host->retain();
    lobby->setMode(56);
    frames(2);
    EXPECT_EQ(lobby->getMode(), 0) << "the town gave way to the battle";
    EXPECT_TRUE(takenIntoRoom()) << "connected to the room's battle server";
    host->removeFromParent();
    host->release();
}

TEST_F(MatchingDevServerTest, TheSingleLeagueHostsRoomFindsTheServersBotAndEntersTheBattle) {
    // The two records of SetUp are given again, together with a polling interval of 100
    // milliseconds, so that several polls fit into the 400 frames below.
    setTuning(R"({"id":338,"key":"A","value":1},{"id":494,"key":"B","value":1},)"
              R"({"id":900,"key":"MATCHING_POLLING_INTERVAL_MILLISEC","value":100})");
    openTownFrameWithScreens();
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    lobby->setMode(22);
    auto* room = dynamic_cast<CslTown::AuiLgRoom*>(lobby->getCurrentScreen());
    ASSERT_NE(room, nullptr);
    // The room screen is let go when the lobby moves on to mode 23, but its step, poller and
    // members are read after that.
    room->retain();
    bool battle = false;
    for (int i = 0; i < 400 && !battle; ++i) {
        frames(1);
        // The lobby is fetched through its instance in each round and checked for null, because it
        // may be gone after a frame.
        battle = CslTown::AuiCtrl::getInstance() && CslTown::AuiCtrl::getInstance()->getMode() == 23;
    }
    EXPECT_TRUE(battle) << "step " << room->getStep();
    EXPECT_EQ(room->mpPolling->mPollingMode, Poller::POLLING_MODE_MATCHED);
    EXPECT_EQ(gBattleClientInfo.port, dev.rooms().battleServerPort());
    EXPECT_EQ(room->mMemberInfoArr.size(), 2u) << "the player and the bot";
    room->release();
}

// Whether the last frame drew anything of `node` or below it.
bool drawn(const engine::Node* node) {
    // The node and everything below it are gathered first, with a stack instead of recursion. One
    // draw command of the last frame that belongs to a gathered node is enough for true. Nodes
    // that were added after that frame are not found.
    std::vector<const engine::Node*> open{node}, all;
    while (!open.empty()) {
        const engine::Node* n = open.back();
        open.pop_back();
        all.push_back(n);
        for (const engine::Node* child : n->getChildren()) open.push_back(child);
    }
    for (const engine::DrawCommand& command : engine::DrawRecorder::getInstance().getLastFrame().commands())
        if (std::find(all.begin(), all.end(), command.node) != all.end()) return true;
    return false;
}

TEST_F(MatchingDevServerTest, AOneAgainstOneRoomHostedFromTheLobbyMeetsABotAndHandsItsBattleServerOn) {
    // The unit faces, as the start-up loads them.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_btl_icon.plist");
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(std::string(
        R"({"ParamArray":[{"ID":10000,"nameE":"HERO","iconTex":"icon_fit.png","iconTexRev":"icon_fit_r.png"}]})")));
    openTownFrameWithScreens();
    CslTown::AuiCtrl::siRoomMode = 1;
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    // Set a second time after the lobby was created, so that mode 49 opens with this value
    // whatever the creation did to it.
    CslTown::AuiCtrl::siRoomMode = 1;
    lobby->setMode(49);
    auto* room = dynamic_cast<CslTown::AuiVsBase*>(lobby->getCurrentScreen());
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->mpPolling, nullptr);
    frames(2);
    ASSERT_EQ(room->mpPolling->mPollingMode, Poller::POLLING_MODE_POLLING);
    EXPECT_TRUE(room->mSlotWaiting[4]);
    // A bot joins after the first poll and is drawn opposite the player.
    for (int polls = 0; polls < 4 && room->mMemberInfoArr.size() < 2; ++polls) {
        // The poll brings the bot to the poller, and the two frames after it give the room time to
        // take the members over into its own list and slots.
        framesUntilNext("matching/waitMatching", 200);
        frames(2);
    }
    ASSERT_EQ(room->mMemberInfoArr.size(), 2u);
    const unsigned bot = room->mMemberInfoArr[1].mUserID;
    EXPECT_GE(bot, devserver::MatchingRooms::kFirstBotUserID);
    EXPECT_FALSE(room->mSlotWaiting[4]);
    EXPECT_EQ(gBattleUserIDArr, (std::vector<unsigned>{kPlayer, bot})) << "the player entered first";
    // The name labels are counted from 1 and the slots from 0, so slot 4 has the label user_name5.
    EXPECT_EQ(textOf(room, "user_name5", "user_name"), room->mMemberInfoArr[1].mName);
    ASSERT_NE(room->mUnitIcons[4], nullptr);
    // The icons have to be in the last drawn frame for drawn() to find them.
    frames(1);
    EXPECT_TRUE(drawn(room->mUnitIcons[4])) << "the bot's unit in slot 4";
    EXPECT_TRUE(drawn(room->mUnitIcons[1])) << "the player's in slot 1";

    // The start: the game server runs a battle server for the room.
    BattleServerInstance* host = BattleServerInstance::create();
    ASSERT_NE(host, nullptr);
    host->retain();
    tap("AuiVsBase.go_button");
    framesUntilNext("matching/startVersus", 10);
    room->retain();  // read after the mode switch lets it go
    int waited = 0;
    while (lobby->getMode() == 49 && waited < 120) {
        frames(1);
        // Frames are counted from the match on, not from the tap, so the time the start request
        // takes does not matter. At 30 frames a second one second gives about 30, hence the bounds
        // 29 and 32; the cap of 120 ends the loop if the mode never changes.
        if (room->mpPolling->mPollingMode == Poller::POLLING_MODE_MATCHED) ++waited;
    }
    room->release();
    EXPECT_GE(waited, 29) << "one second after the match";
    EXPECT_LE(waited, 32);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Versus);
    EXPECT_EQ(std::string(gBattleClientInfo.ipAddr), "127.0.0.1");
    EXPECT_EQ(gBattleClientInfo.port, dev.rooms().battleServerPort());
    EXPECT_EQ(dev.rooms().runningBattleServers(), 1);
    frames(2);
    EXPECT_EQ(lobby->getMode(), 0) << "mode 50 gave the town up for the battle";
    EXPECT_TRUE(takenIntoRoom()) << "the waiting scene is taken into the room of that battle server";
    host->removeFromParent();
    host->release();
}

TEST_F(MatchingDevServerTest, AMemberJoinsABotsRoomByItsCodeAndFollowsItsHostIntoTheBattle) {
    openTownFrameWithScreens();
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    // What the entry-code screen leaves for the room.
    CslTown::AuiCtrl::siRoomMode = 4;
    lobby->mRoomCode = 12345;
    AuiActCmdCtrl::mSelectedParent.mToken = 7000000009LL;
    lobby->setMode(52);
    auto* room = dynamic_cast<CslTown::AuiVsBase*>(lobby->getCurrentScreen());
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->mbCodeRoom);
    room->retain();
    BattleServerInstance* host = BattleServerInstance::create();
    ASSERT_NE(host, nullptr);
    host->retain();
    frames(2);
    ASSERT_EQ(room->mpPolling->mPollingMode, Poller::POLLING_MODE_POLLING);
    ASSERT_EQ(room->mMemberInfoArr.size(), 2u) << "the bot host and the player";
    // A joining member is shown in slot 4, where the one who hosts a room has slot 1.
    EXPECT_TRUE(room->mSlotIsMe[4]) << "the member's side";
    EXPECT_EQ(room->mSlotUnitIDs[1], CslTown::AuiVsBase::kPlaceholderUnit) << "a code room hides the host's unit";
    // The full room starts by itself with the next poll.
    for (int n = 0; n < 200 && lobby->getMode() == 52; ++n) frames(1);
    EXPECT_EQ(room->mpPolling->mPollingMode, Poller::POLLING_MODE_MATCHED);
    EXPECT_EQ(lobby->getMode(), 53);
    frames(2);
    EXPECT_EQ(lobby->getMode(), 0) << "53 gave the town up for the battle";
    EXPECT_EQ(gBattleClientInfo.port, dev.rooms().battleServerPort());
    room->release();
    EXPECT_TRUE(takenIntoRoom());
    host->removeFromParent();
    host->release();
    CslTown::AuiCtrl::siRoomMode = 0;
    AuiActCmdCtrl::mSelectedParent.reset();
}

TEST(MatchingRoomsTest, ATeamChangeToAFullSideIsRefusedAndMembersCarryTheirEntryDates) {
    // The rooms are driven directly with request texts, without a client, a connection or a battle
    // server.
    devserver::MatchingRooms rooms;
    devserver::MatchingSettings settings;
    settings.botPolls = 1;
    rooms.setSettings(settings);
    int err = 0;
    // Each call overwrites the shared error code, so it has to be checked before the next request.
    auto act = [&](const std::string& text) { return rooms.handle(testkit::parseJson(text), err); };
    act(R"({"act":"matching/entryVersus","mode":52})");
    ASSERT_EQ(err, 0);
    Json::Value answer;
    // Three polls are more than the one after which bots come, so both sides are full, with two
    // members each. The answer of the last poll is kept.
    for (int poll = 0; poll < 3; ++poll) answer = act(R"({"act":"matching/waitMatching"})");
    ASSERT_EQ(answer["enemyTeamMemberIDArray"].size(), 2u) << "bots filled the room";
    // Nineteen characters is the length of a date with the time to the second: ten for the day,
    // one between and eight for the time.
    for (const char* list : {"myTeamMemberList", "enemyTeamMemberList"})
        for (const auto& id : answer[list].getMemberNames())
            EXPECT_EQ(answer[list][id]["entryDate"].asString().size(), 19u) << id;
    act(R"({"act":"matching/entryTeamVersus","team":1})");
    EXPECT_EQ(err, devserver::MatchingRooms::kNoRoomErr) << "side B is full";
    // This side has two members too, but the player is one of them, so asking for it again changes
    // nothing and is accepted.
    answer = act(R"({"act":"matching/entryTeamVersus","team":0})");
    EXPECT_EQ(err, 0) << "the side the player is on";
    EXPECT_EQ(answer["myTeamMemberIDArray"].size(), 2u);
}

TEST_F(MatchingDevServerTest, RoomsOfOtherKindsMatchByThemselves) {
    struct Case {
        const char* name;
        // The pollers are made through functions so that each one is created in its own round,
        // after the client info was cleared and the room of the round before was left.
        std::function<Poller*()> make;
    } cases[] = {
        {"a league of one against one finds a bot", [] { return Poller::createLeague1vs1Parent(); }},
        {"a sample room's bot host starts it once full",
         [] { return Poller::createLeague2vs2Child(7000000001ULL); }},
        {"a tournament starts as it is entered", [] { return Poller::createGroupChatTournament_4_Parent(5); }},
        {"a league re-matching finds a new opponent", [] { return Poller::createLeagueRematching(); }},
        {"a single trophy battle finds a bot", [] { return Poller::createTrophyBattle1vs1(10000, 1); }},
        {"a sample trophy room's bot host starts it once full",
         [] { return Poller::createTrophyBattle2vs2Child(10000, 7000000011ULL, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, the port of the round before could still stand there when the battle
        // server is tried.
        gBattleClientInfo.clear(0);
        Poller* poller = add(c.make());
        frames(2);
        EXPECT_EQ(pollUntilDone(poller), Poller::POLLING_MODE_MATCHED);
        EXPECT_TRUE(battleServerAccepts());
        poller->removeFromParent();
        // The poller is removed first, so it cannot poll again while the room is being left. The
        // check below that no battle server runs shows that leaving ended the one of this round.
        Poller::LeaveMatching(0, true);
        framesUntilNext("matching/leave", 10);
        EXPECT_EQ(dev.rooms().runningBattleServers(), 0);
    }
}

TEST_F(MatchingDevServerTest, AHostWhoLeavesClosesTheRoom) {
    // The current settings are taken and one value changed, so the battle server program and the
    // bot timing of SetUp stay in force.
    devserver::MatchingSettings settings = dev.rooms().settings();
    settings.botHostLeavesAfter = 2;
    dev.rooms().setSettings(settings);
    Poller* poller = add(Poller::createVersus3vs3Child(7000000003ULL, false));
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_POLLING);
    // The closed room comes after the polling mode in the enumeration, so it ends the wait within
    // the eight polls allowed, well after the two polls the bot host stays.
    EXPECT_EQ(pollUntilDone(poller), Poller::POLLING_MODE_ROOM_CLOSED);
    EXPECT_EQ(poller->mRoomState, 20);
    EXPECT_EQ(dev.rooms().roomCount(), 0u);
}

// The room clearing is a development tool: a release build asks for nothing.
TEST_F(MatchingDevServerTest, ClearingTheRoomsNeedsTheServersSwitch) {
#ifdef NDEBUG
    constexpr bool kClearingBuilt = false;
#else
    constexpr bool kClearingBuilt = true;
#endif
    // Two switches decide: the client must be built with the clearing and the server must allow
    // it. A development build with the server switch off still sends the request, but the room
    // stays.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        devserver::MatchingSettings settings = dev.rooms().settings();
        settings.allowRoomClear = allowed;
        dev.rooms().setSettings(settings);
        Poller* poller = add(Poller::createVersus1vs1Parent(0, false));
        frames(2);
        ASSERT_EQ(dev.rooms().roomCount(), 1u);
        Poller::debugStartBattleRoomClear();
        // The frame count is above 0 when the request was seen, so in a release build this checks
        // that none goes out within ten frames.
        EXPECT_EQ(framesUntilNext("debug/battleRoomClear", 10) > 0, kClearingBuilt);
        const bool cleared = allowed && kClearingBuilt;
        EXPECT_EQ(dev.rooms().roomCount(), cleared ? 0u : 1u);
        // The poller learns of the clearing from its next poll; until then it still believes in
        // its room.
        framesUntilNext("matching/waitMatching", 200);
        EXPECT_EQ(poller->mPollingMode, cleared ? Poller::POLLING_MODE_END : Poller::POLLING_MODE_POLLING)
            << "a cleared room is no room";
        poller->removeFromParent();
        // The room is left before the next round, which expects to find exactly one room, its own.
        framesUntilNext("matching/leave", 10);
    }
}

// The stadium's 1 vs 1 room on the development server: it asks for the
// start at once, a bot is found, and the battle server takes the connection.
TEST_F(MatchingDevServerTest, AStadiumSingleRoomStartsAtOnceAgainstABot) {
    InputManager::getInstance();
    openTownFrameWithScreens();
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    lobby->setMode(120, 0);
    auto* room = dynamic_cast<CslTown::AuiStdm1PPol*>(lobby->getCurrentScreen());
    ASSERT_NE(room, nullptr);
    // The poller belongs to the room screen, so the room is held while the poller is read.
    room->retain();
    Poller* poller = room->mpPolling;
    ASSERT_NE(poller, nullptr);
    EXPECT_EQ(pollUntilDone(poller, 12), Poller::POLLING_MODE_MATCHED);
    // Several polls may pass before the match, and the room must not repeat its start request with
    // each of them.
    EXPECT_EQ(count("matching/startStadium"), 1u) << "asked for by the room itself";
    EXPECT_EQ(dev.rooms().roomCount(), 1u);
    EXPECT_TRUE(battleServerAccepts());
    room->release();
}

}  // namespace
}  // namespace lobbytest
