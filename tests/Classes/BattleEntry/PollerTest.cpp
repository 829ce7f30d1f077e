// The matchmaking poller under the frame pump against the test kit's game
// server: what each entry kind sends, the order and timing of its requests,
// every kind of answer, the member list, both hand-overs and leaving.
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "Battle/Simulation/CLDB.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "LobbyFixture.h"
#include "Util/JsonValue.h"

namespace lobbytest {
namespace {

using Poller = CslTownBtlEntryPolling;
using Mode = CslTownBtlEntryPolling::PollingMode;

// The member lists below name this ID, which matters: a player who is not in myTeamMemberIDArray
// goes on polling even when the answer carries a battle server.
constexpr unsigned kMe = 100001;
// Larger than 32 bits can hold (4294967295), so an entry that narrowed the token would show
// another number in the comparisons.
constexpr unsigned long long kToken = 7000000001ULL;
// A chat room ID whose low word reads -1 as a signed 32-bit number.
constexpr unsigned long long kChat = 0x1FFFFFFFFULL;

// A room in which the battle server is assigned: the player (100001) and
// 100002 on team 12, side B; 200001 and 200002 on team 11, side A.
Json::Value matchedAnswer() {
    // The counts differ on purpose of reading: spectators are 1 for the own team, 2 for the enemy
    // and 4 for the battle, so a check can tell which source was used. The enemy's memberNum is 3
    // while only two enemies are listed, which separates the stated count from the length of the
    // list. The chatRoomID is kChat in decimal.
    return json(R"({"errorCode": 0,
        "myTeamInfo": {"state": 1, "teamID": 12, "memberNum": 2, "battleID": 77, "winCount": 3, "mode": 52,
                       "audienceNum": 1, "entryCode": "00731", "createDate": "2026-12-28 09:00:00"},
        "enemyTeamInfo": {"teamID": 11, "memberNum": 3, "winCount": 5, "mode": 52, "userID": 200001,
                          "audienceNum": 2},
        "battleInfo": {"teamID1": 11, "teamID2": 12, "audienceNum": 4, "audienceMax": 20, "evenLv": 1},
        "roomInfo": {"ip_addr": "127.0.0.1", "port": 4000, "roomID": 9},
        "tournamentInfo": {"chatRoomID": 8589934591, "tournamentID": 9000000000000000001},
        "rewardInfo": [{"itemID": 3, "count": 1}],
        "myTeamMemberIDArray": [100001, 100002],
        "myTeamMemberList": {"100001": {"name": "YOU", "leaderUnitID": 10300, "castleLv": 7},
                             "100002": {"name": "BRIAR", "leaderUnitID": 0, "isMyFriend": 1,
                                        "items": [{"itemID": 1, "count": 4}, {"itemID": 3, "count": 2}]}},
        "enemyTeamMemberIDArray": [200001, 200002],
        "enemyTeamMemberList": {"200001": {"name": "ALDER"}, "200002": {"name": "CEDAR", "castleLv": 9}}})");
}

// In the room, no battle server yet.
Json::Value waitingAnswer() {
    // Only roomInfo is taken out, so a poller given this answer still fills its member list and
    // counts as in the room, but stays in POLLING instead of going on to the battle.
    Json::Value answer = matchedAnswer();
    answer.removeMember("roomInfo");
    return answer;
}

// Each test gets a room, a current user and a default server answer from SetUp, then adds pollers
// to the scene and runs frames. Nothing is sent or answered between frames, so fields may be set
// after a poller is added and still reach its first request.
class PollerTest : public LobbyTest {
protected:
    void SetUp() override {
        LobbyTest::SetUp();
        CslTown::InitCurrentUserDefault(kMe);
        CslTown::SetCurrentUserID(kMe);
        openRoom();
        // The subdue factory looks its stage up here: createSubdueParent(1201) succeeds through
        // this row, while 9999 has none and gives null. A failed load is fatal, so the test body
        // does not run without the row.
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterSubdueStageArray.initWithJsonText(
            R"({"ParamArray":[{"stageID":1201,"enemyID":5001}]})"));
        // A test that sets no answer of its own therefore enters a room and keeps polling.
        answerAll(waitingAnswer());
    }

    // Every action is answered with `response` from now on.
    void answerAll(const Json::Value& response, int err = 0) {
        // The new default takes the place of the earlier one, which lets a test change the answer
        // between the entry and the next poll.
        testkit::ActionScript script;
        script.response = response;
        script.err = err;
        server.setDefault(script);
    }
    void answer(const std::string& act, const Json::Value& response, int err = 0) {
        server.script(act, response, err);
    }

};

// Each row makes one poller through its factory, lets it send its entry and has that entry
// answered with a matched room. The row then checks the kind, the action, the listed members of
// the request and the battle mode pair handed over.
TEST_F(PollerTest, EveryEntryKindSendsItsEntryAndStartsItsBattle) {
    // The row of kind 1 expects the 35 back in dlat and dlon as text with six decimals, 35.000000.
    setTuning(R"({"id":629,"key":"SW","value":1},{"id":342,"key":"POS","value":35})");
    answerAll(matchedAnswer());
    // This is kChat in full. League, trophy, tournament and stadium rows expect it whole, while
    // siege, versus, subdue and StVersus rows expect -1, the low 32 bits 0xFFFFFFFF read as
    // signed.
    const std::string chat64 = "8589934591";
    struct Case {
        int kind;
        // A function rather than a finished poller, so that each one is created inside the loop,
        // after the special flag is set and the poller of the row before is gone.
        std::function<Poller*()> make;
        const char* act;
        std::string fields;  // members the entry must carry, as JSON
        int battleMode;
        int subMode;
        bool switchable;
        // Rows 25 and 26 call the same factories as 14 and 15. This flag alone turns mode 62 into
        // 64, the action into matching/entrySubdueSpecial and battle mode 11 into 16.
        bool special = false;
    } cases[] = {
        {0, [] { return Poller::createLeague1vs1Parent(); }, "matching/entryLeague",
         R"({"mode":11,"unitID":10300,"token":0})", 4, 1, false},
        {0, [] { return Poller::createLeague1vs1Audience(kToken); }, "matching/entryLeague",
         R"({"mode":11,"token":7000000001})", 4, 1, false},
        {1, [] { return Poller::createLeague2vs2Parent(kChat); }, "matching/entryLeague",
         R"({"mode":13,"option":1,"chatRoomID":)" + chat64 + R"(,"dlat":"35.000000","dlon":"35.000000"})", 4, 2,
         true},
        {2, [] { return Poller::createLeague2vs2Child(kToken); }, "matching/entryLeague",
         R"({"mode":13,"token":7000000001,"unitID":10300})", 4, 2, false},
        {3, [] { return Poller::createLeague3vs3Parent(kChat); }, "matching/entryLeague",
         R"({"mode":14,"chatRoomID":)" + chat64 + "}", 4, 3, true},
        {4, [] { return Poller::createLeague3vs3Child(kToken); }, "matching/entryLeague",
         R"({"mode":14,"token":7000000001})", 4, 3, false},
        {5, [] { return Poller::createLeagueRematching(); }, "matching/startLeague", R"({"inRoom":false})", 4, 0,
         false},
        {6, [] { return Poller::createSiegeParent(5001, kChat); }, "matching/entrySiege",
         R"({"mode":32,"option":1,"targetUserID":5001,"chatRoomID":-1,"unitID":10300})", 7, 0, true},
        {7, [] { return Poller::createSiegeChild(kToken); }, "matching/entrySiege",
         R"({"mode":32,"token":7000000001})", 7, 0, false},
        {8, [] { return Poller::createVersus1vs1Parent(kChat, true); }, "matching/entryVersus",
         R"({"mode":51,"chatRoomID":-1,"realEvent":1,"unitID":10300})", 8, 1, true},
        {9, [] { return Poller::createVersus1vs1Child(kToken, true); }, "matching/entryVersus",
         R"({"mode":51,"token":7000000001,"team":1,"realEvent":0})", 8, 1, false},
        {10, [] { return Poller::createVersus2vs2Parent(kChat, false); }, "matching/entryVersus",
         R"({"mode":52,"realEvent":0})", 8, 2, true},
        {11, [] { return Poller::createVersus2vs2Child(kToken, true); }, "matching/entryVersus",
         R"({"mode":52,"team":0,"realEvent":1})", 8, 2, false},
        {12, [] { return Poller::createVersus3vs3Parent(kChat, false); }, "matching/entryVersus", R"({"mode":53})",
         8, 3, true},
        {13, [] { return Poller::createVersus3vs3Child(kToken, false); }, "matching/entryVersus",
         R"({"mode":53,"team":0})", 8, 3, false},
        {14, [] { return Poller::createSubdueParent(1201, kChat); }, "matching/entrySubdue",
         R"({"mode":62,"stageID":1201,"chatRoomID":-1})", 11, 0, true},
        {15, [] { return Poller::createSubdueChild(kToken); }, "matching/entrySubdue",
         R"({"mode":62,"token":7000000001})", 11, 0, false},
        {16, [] { return Poller::createTrophyBattle1vs1(10000, 2); }, "matching/entryTrophyBattle",
         R"({"mode":71,"trophyID":10000,"entryType":2})", 13, 1, false},
        {17, [] { return Poller::createTrophyBattle2vs2Parent(10000, kChat, 1); }, "matching/entryTrophyBattle",
         R"({"mode":72,"chatRoomID":)" + chat64 + R"(,"entryType":1})", 13, 2, false},
        {18, [] { return Poller::createTrophyBattle2vs2Child(10000, kToken, 1); }, "matching/entryTrophyBattle",
         R"({"mode":72,"token":7000000001,"trophyID":10000})", 13, 2, false},
        {19, [] { return Poller::createTrophyBattle3vs3Parent(10010, kChat, 0); }, "matching/entryTrophyBattle",
         R"({"mode":73,"trophyID":10010})", 13, 3, false},
        {20, [] { return Poller::createTrophyBattle3vs3Child(10010, kToken, 0); }, "matching/entryTrophyBattle",
         R"({"mode":73,"token":7000000001})", 13, 3, false},
        {21, [] { return Poller::createGroupChatTournament_4_Parent(kChat); }, "matching/entryGroupChatTournament",
         R"({"mode":81,"chatRoomID":)" + chat64 + "}", 14, 5, false},
        {22, [] { return Poller::createGroupChatTournament_4_Child(kToken); }, "matching/entryGroupChatTournament",
         R"({"mode":81,"token":7000000001})", 14, 5, false},
        {23, [] { return Poller::createGroupChatTournament_8_Parent(kChat); }, "matching/entryGroupChatTournament",
         R"({"mode":82})", 14, 6, false},
        {24, [] { return Poller::createGroupChatTournament_8_Child(kToken); }, "matching/entryGroupChatTournament",
         R"({"mode":82,"token":7000000001})", 14, 6, false},
        {25, [] { return Poller::createSubdueParent(1201, kChat); }, "matching/entrySubdueSpecial",
         R"({"mode":64,"stageID":1201})", 16, 0, true, true},
        {26, [] { return Poller::createSubdueChild(kToken); }, "matching/entrySubdueSpecial",
         R"({"mode":64,"token":7000000001})", 16, 0, false, true},
        {27, [] { return Poller::createStadium1vs1Parent(); }, "matching/entryStadium", R"({"mode":111})", 18, 1,
         false},
        {28, [] { return Poller::createStadium2vs2Parent(kChat); }, "matching/entryStadium",
         R"({"mode":112,"chatRoomID":)" + chat64 + "}", 18, 2, false},
        {29, [] { return Poller::createStadium2vs2Child(kToken); }, "matching/entryStadium",
         R"({"mode":112,"token":7000000001})", 18, 2, false},
        {30, [] { return Poller::createStadium3vs3Parent(kChat); }, "matching/entryStadium", R"({"mode":113})", 18,
         3, false},
        {31, [] { return Poller::createStadium3vs3Child(kToken); }, "matching/entryStadium", R"({"mode":113})", 18,
         3, false},
        {32, [] { return Poller::createStVersus1vs1Parent(kChat, true); }, "matching/entryStVersus",
         R"({"mode":121,"unitID":10000,"chatRoomID":-1,"realEvent":1})", 19, 1, false},
        {33, [] { return Poller::createStVersus1vs1Child(kToken, true); }, "matching/entryStVersus",
         R"({"mode":121,"unitID":10000,"team":1,"realEvent":0})", 19, 1, false},
        {34, [] { return Poller::createStVersus2vs2Parent(kChat, false); }, "matching/entryStVersus",
         R"({"mode":122})", 19, 2, false},
        {35, [] { return Poller::createStVersus2vs2Child(kToken, true); }, "matching/entryStVersus",
         R"({"mode":122,"team":0,"realEvent":1})", 19, 2, false},
        {36, [] { return Poller::createStVersus3vs3Parent(kChat, false); }, "matching/entryStVersus",
         R"({"mode":123})", 19, 3, false},
        {37, [] { return Poller::createStVersus3vs3Child(kToken, false); }, "matching/entryStVersus",
         R"({"mode":123,"team":0})", 19, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + c.act);
        // Has to come before make(), because the kind checked below depends on it. It is written
        // for every row, so a special row does not affect the ones after it.
        CslTown::AuiCtrl::mbSpecialSubdue = c.special;
        // Without this, the address and modes left by the row before could satisfy the checks of a
        // row that filled in nothing.
        gBattleClientInfo.clear(0);
        // Several rows share an action, so the test compares the growth of the count: exactly one
        // more entry must have gone out.
        const size_t before = count(c.act);
        Poller* poller = add(c.make());
        ASSERT_NE(poller, nullptr);
        EXPECT_EQ(poller->mEntryKind, c.kind);
        EXPECT_EQ(poller->mbRoomModeSwitchable, c.switchable);
        EXPECT_EQ(Poller::mspRunning, poller);
        // Set after creation and still expected as unitID 10300 in the request, so the entry is
        // put together when it is sent. Kinds 32 and 33 expect 10000 in spite of this value.
        poller->mLeaderUnitID = 10300;
        // Two frames cover sending the entry and taking its answer. The answer to the entry itself
        // is enough to reach MATCHED; no waitMatching poll is needed first.
        frames(2);
        ASSERT_EQ(count(c.act), before + 1);
        const Json::Value entry = sent(c.act).back();
        const Json::Value expected = json(c.fields);
        // Only the members named in the row are compared; others may be present. A member missing
        // from the request reads as null and so fails against the expected text.
        for (const auto& key : expected.getMemberNames())
            EXPECT_EQ(Util::JsonValue::toCompactString(entry[key]), Util::JsonValue::toCompactString(expected[key]))
                << key;
        EXPECT_EQ(poller->mPollingMode, Poller::POLLING_MODE_MATCHED);
        EXPECT_EQ(static_cast<int>(gBattleClientInfo.battleMode), c.battleMode);
        EXPECT_EQ(static_cast<int>(gBattleClientInfo.subMode), c.subMode);
        EXPECT_EQ(std::string(gBattleClientInfo.ipAddr), "127.0.0.1");
        poller->removeFromParent();
    }
    EXPECT_EQ(count("matching/leave"), 0u) << "matched rooms are not left";
    EXPECT_EQ(Poller::createSubdueParent(9999, kChat), nullptr) << "no such stage";
}

// The tuning value is in milliseconds and the field in seconds: 2500 becomes 2.5. A value of 0 and
// a missing row both give 4 seconds, so a zero cannot make the poller send without pause.
TEST_F(PollerTest, ThePollIntervalComesFromTheTuningValue) {
    struct Case {
        const char* tuning;
        float seconds;
    } cases[] = {
        {R"({"id":9001,"key":"MATCHING_POLLING_INTERVAL_MILLISEC","value":2500})", 2.5f},
        {R"({"id":9001,"key":"MATCHING_POLLING_INTERVAL_MILLISEC","value":0})", 4.f},
        {"", 4.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tuning);
        setTuning(c.tuning);
        Poller* poller = add(Poller::createVersus1vs1Parent(0, false));
        EXPECT_FLOAT_EQ(poller->mPollInterval, c.seconds);
        // The first wait only brings the test to a poll; the second measures a whole interval. At
        // 30 frames a second, 2.5 seconds is 75 frames and 4 seconds is 120, both within the limit
        // of 200.
        ASSERT_GE(framesUntilNext("matching/waitMatching", 200), 1);
        // The queue takes up to two frames of its own to send and answer.
        EXPECT_NEAR(framesUntilNext("matching/waitMatching", 200), c.seconds * 30, 2) << "from poll to poll";
        // A poller removed while polling sends a leave. Ending it first keeps that request out of
        // the next row.
        poller->setPollingMode(Poller::POLLING_MODE_END);
        poller->removeFromParent();
    }
}

// A wish takes the place of the next poll, one request at a time: even-level rule, then start,
// then expel. The second half checks which wishes a member may make.
TEST_F(PollerTest, RoomWishesGoOutOneAnswerAtATimeInTheirOrder) {
    // Set well away from one second, so the shorter wait after an expel cannot be mistaken for the
    // normal interval.
    setTuning(R"({"id":9001,"key":"MATCHING_POLLING_INTERVAL_MILLISEC","value":2500})");
    Poller* host = add(Poller::createVersus2vs2Parent(0, false));
    frames(2);
    ASSERT_EQ(host->mPollingMode, Poller::POLLING_MODE_POLLING);
    // Refused for a host: the team is the members' choice.
    host->requestTeamOfVersus(2);
    EXPECT_FALSE(host->mbTeamRequested);
    // All three wishes are pending before another frame runs. Each nextActs() below must then show
    // a single action, so two wishes sent together would fail.
    host->setEvenLevelEnabled(false);
    host->mbStartRequested = true;
    host->mExpelQueue.push_back(100002);
    EXPECT_EQ(nextActs(), std::vector<std::string>{"matching/setEvenLvVersus"});
    EXPECT_EQ(sent("matching/setEvenLvVersus").back()["flag"].asInt(), 0);
    EXPECT_EQ(nextActs(), std::vector<std::string>{"matching/startVersus"});
    EXPECT_EQ(nextActs(), std::vector<std::string>{"matching/expel"});
    EXPECT_EQ(sent("matching/expel").back()["targetUserID"].asInt(), 100002);
    // 30 frames are one second, where the tuned interval would take 75.
    EXPECT_NEAR(framesUntilNext("matching/waitMatching", 200), 30, 2) << "one second after an expel";

    // The host stays in the scene, so it has to be ended; otherwise its polls would mix with the
    // member's in nextActs().
    host->setPollingMode(Poller::POLLING_MODE_END);
    Poller* member = add(Poller::createVersus2vs2Child(kToken, false));
    frames(2);
    member->setEvenLevelEnabled(true);
    EXPECT_FALSE(member->mbEvenLevelRequested) << "the even-level rule is the host's";
    // In a versus room the first call is accepted and the StVersus one after it is ignored, so
    // mTeam stays 2 instead of becoming 1.
    member->requestTeamOfVersus(2);
    member->requestTeamOfStVersus(1);
    EXPECT_EQ(member->mTeam, 2);
    EXPECT_EQ(nextActs(), std::vector<std::string>{"matching/entryTeamVersus"});
    // Teams count from 1 in the poller and from 0 in the request: mTeam 2 goes out as 1.
    EXPECT_EQ(sent("matching/entryTeamVersus").back()["team"].asInt(), 1);
    EXPECT_EQ(sent("matching/entryTeamVersus").back()["token"].asUInt64(), kToken);
}

TEST_F(PollerTest, TheRecruitmentSwitchGoesOutWithThePollWhenTheRoomKindChanged) {
    // The first pass has no R2 row and expects switchRecruitmentCond; the second sets R2 to 1 and
    // expects switchRecruitmentCond2.
    for (int second : {0, 1}) {
        SCOPED_TRACE(second);
        setTuning(second ? R"({"id":524,"key":"R2","value":1})" : "");
        // Drops the requests of the earlier pass, so this one looks at its own.
        server.clearEnvelopes();
        Poller* poller = add(Poller::createVersus1vs1Parent(0, false));
        frames(2);
        // Set once the entry has been answered, so the change belongs to the next poll rather than
        // to the entry.
        poller->mRequestedRoomMode = 3;
        ASSERT_GE(framesUntilNext("matching/waitMatching", 200), 1);
        // The two requests are the poll and the switch: unlike the room wishes, the switch goes
        // along with the poll instead of replacing it.
        const auto acts = lastActs();
        EXPECT_EQ(acts.size(), 2u);
        if (second) {
            EXPECT_EQ(sent("matching/switchRecruitmentCond2").back()["roomKind"].asInt(), 3);
        } else {
            EXPECT_EQ(count("matching/switchRecruitmentCond"), 1u);
        }
        poller->removeFromParent();
    }
}

// Each row gives one answer, to the entry or to the first poll after it, and checks the mode
// reached, the error code, the notice, whether a leave was sent and whether battle parameters were
// written.
TEST_F(PollerTest, EveryKindOfAnswerEndsOrGoesOnAsItShould) {
    // Edits replace whole top-level members and do not merge: a myTeamInfo of only state 20 loses
    // its teamID and the rest. A null removes the member, so a null roomInfo gives the same answer
    // as waitingAnswer().
    auto with = [](const char* edit) {
        Json::Value answer = matchedAnswer();
        const Json::Value change = json(edit);
        for (const auto& key : change.getMemberNames()) {
            if (change[key].isNull()) answer.removeMember(key);
            else answer[key] = change[key];
        }
        return answer;
    };
    // Used as the body where the request itself fails and only the error number counts.
    const Json::Value none;
    // In the rows, state 0 or a missing team or battle record ends the poller without an error. An
    // empty roomInfo counts as no server yet, and an own ID missing from the list keeps a player
    // polling but not a spectator.
    struct Case {
        const char* name;
        bool inRoomFirst;  // an answer placed the player in the room before
        Json::Value answer;
        int err;
        Mode mode;
        // Known codes are kept, such as 14002 and 10805. Code 1 covers the rest: the unknown 777,
        // an answer without errorCode, an address that cannot name a single host, and a port that
        // is missing or, like 70000, above 65535.
        int code;
        // In these rows a failure after the player was placed in the room sends one leave. The 600
        // and 601 failures, answered to the entry itself, send none, nor do the rows that end,
        // close, match or keep polling.
        bool leave;
        bool viewer = false;
        // Only for 601 inside a room: the poller raises the flag, keeps polling and leaves its
        // error code at 0.
        bool notice = false;
    } cases[] = {
        {"600 fails without a leave", false, none, 600, Poller::POLLING_MODE_FAILED, 600, false},
        {"601 outside a room fails", false, none, 601, Poller::POLLING_MODE_FAILED, 601, false},
        {"601 in a room is a notice", true, none, 601, Poller::POLLING_MODE_POLLING, 0, false, false, true},
        {"a known code", true, none, 14002, Poller::POLLING_MODE_FAILED, 14002, true},
        {"an unknown code reads 1", true, none, 777, Poller::POLLING_MODE_FAILED, 1, true},
        {"no error code is error 1", true, json("{}"), 0, Poller::POLLING_MODE_FAILED, 1, true},
        {"an error code", true, json(R"({"errorCode": 10805})"), 0, Poller::POLLING_MODE_FAILED, 10805, true},
        {"no room", true, json(R"({"errorCode": 0, "myTeamInfo": {"state": 0}})"), 0, Poller::POLLING_MODE_END, 0,
         false},
        {"no team record", true, json(R"({"errorCode": 0})"), 0, Poller::POLLING_MODE_END, 0, false},
        {"closed", true, with(R"({"myTeamInfo": {"state": 20}})"), 0, Poller::POLLING_MODE_ROOM_CLOSED, 0, false},
        {"no server yet", true, with(R"({"roomInfo": null})"), 0, Poller::POLLING_MODE_POLLING, 0, false},
        {"an empty server", true, with(R"({"roomInfo": []})"), 0, Poller::POLLING_MODE_POLLING, 0, false},
        {"not listed", true, with(R"({"myTeamMemberIDArray": [100002]})"), 0, Poller::POLLING_MODE_POLLING, 0,
         false},
        {"a spectator need not be listed", true, with(R"({"myTeamMemberIDArray": [100002]})"), 0,
         Poller::POLLING_MODE_MATCHED, 0, false, true},
        {"no battle record", true, with(R"({"battleInfo": null})"), 0, Poller::POLLING_MODE_END, 0, false},
        {"matched", true, matchedAnswer(), 0, Poller::POLLING_MODE_MATCHED, 0, false},
        {"unspecified", true, with(R"({"roomInfo": {"ip_addr": "0.0.0.0", "port": 4000}})"), 0,
         Poller::POLLING_MODE_FAILED, 1, true},
        {"broadcast", true, with(R"({"roomInfo": {"ip_addr": "255.255.255.255", "port": 4000}})"), 0,
         Poller::POLLING_MODE_FAILED, 1, true},
        {"multicast", true, with(R"({"roomInfo": {"ip_addr": "224.0.0.1", "port": 4000}})"), 0,
         Poller::POLLING_MODE_FAILED, 1, true},
        {"v6 unspecified", true, with(R"({"roomInfo": {"ip_addr": "::", "port": 4000}})"), 0,
         Poller::POLLING_MODE_FAILED, 1, true},
        {"v6 multicast", true, with(R"({"roomInfo": {"ip_addr": "ff02::1", "port": 4000}})"), 0,
         Poller::POLLING_MODE_FAILED, 1, true},
        {"mapped broadcast", true, with(R"({"roomInfo": {"ip_addr": "::ffff:255.255.255.255", "port": 4000}})"), 0,
         Poller::POLLING_MODE_FAILED, 1, true},
        {"no port", true, with(R"({"roomInfo": {"ip_addr": "127.0.0.1"}})"), 0, Poller::POLLING_MODE_FAILED, 1,
         true},
        {"a port too high", true, with(R"({"roomInfo": {"ip_addr": "127.0.0.1", "port": 70000}})"), 0,
         Poller::POLLING_MODE_FAILED, 1, true},
        {"v6 loopback", true, with(R"({"roomInfo": {"ip_addr": "::1", "port": 4000}})"), 0,
         Poller::POLLING_MODE_MATCHED, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Resets battleMode to None, which the last check of the row relies on to see that nothing
        // was handed over.
        gBattleClientInfo.clear(0);
        // A static flag that outlives a poller, so each row sets it back before creating one.
        CslTown::AuiCtrl::sbViewerMode = false;
        answerAll(waitingAnswer());
        Poller* poller = add(Poller::createVersus2vs2Parent(0, false));
        // Set on the poller itself, so the rows "not listed" and "a spectator need not be listed"
        // can share one answer and differ only here.
        poller->mViewer = c.viewer ? 1 : 0;
        frames(2);
        ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_POLLING);
        ASSERT_TRUE(poller->mbInRoom);
        // The poller above is already in the room, so these rows need a fresh one. It is ended
        // before removal to send no leave, and the new one has run no frame when the answer
        // changes, so its entry receives the row's answer.
        if (!c.inRoomFirst) {
            // The same answer to the entry itself.
            poller->setPollingMode(Poller::POLLING_MODE_END);
            poller->removeFromParent();
            poller = add(Poller::createVersus2vs2Parent(0, false));
        }
        answerAll(c.answer, c.err);
        // Taken just before the answer under test, so leaves from earlier rows do not count.
        const size_t leaves = count("matching/leave");
        if (c.inRoomFirst) {
            ASSERT_GE(framesUntilNext("matching/waitMatching", 200), 1);
        }
        // Long enough for the answer to arrive and for the leave it may cause to go out.
        frames(3);
        EXPECT_EQ(poller->mPollingMode, c.mode);
        EXPECT_EQ(poller->mErrorCode, c.code);
        EXPECT_EQ(poller->mbFullMemberNotice, c.notice);
        EXPECT_EQ(count("matching/leave") - leaves, c.leave ? 1u : 0u);
        EXPECT_EQ(gBattleClientInfo.battleMode != Battle::BattleMode::None, c.mode == Poller::POLLING_MODE_MATCHED)
            << "battle start parameters only for a match";
        answerAll(waitingAnswer());
        // Rows that end in POLLING would otherwise send a leave when removed.
        poller->setPollingMode(Poller::POLLING_MODE_END);
        poller->removeFromParent();
    }
}

TEST_F(PollerTest, EachAnswerRebuildsTheMemberList) {
    openTownFrame();
    // The lobby is there because the poller passes the room code and the spectator count on to it;
    // both are checked below.
    CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::create(7, 0, 0);
    ASSERT_NE(lobby, nullptr);
    Poller* poller = add(Poller::createVersus2vs2Parent(0, false));
    frames(2);
    // Both teams share one map: two listed members on each side.
    ASSERT_EQ(poller->mMembers.size(), 4u);
    // This reference serves only until the next answer. The checks after the rebuild look the
    // member up again.
    const auto& briar = poller->mMembers.at(100002);
    EXPECT_EQ(briar.mName, "BRIAR");
    EXPECT_EQ(briar.mLeaderUnitID, 10000) << "0 reads as the default leader";
    EXPECT_TRUE(briar.mbFriend);
    // The counts come from the items array by itemID: item 1 has 4 and item 3 has 2.
    EXPECT_EQ(briar.mItem1Count, 4);
    EXPECT_EQ(briar.mItem3Count, 2);
    EXPECT_EQ(briar.mWinCount, 3) << "the team's wins";
    // The index follows battleInfo, not whose team it is: teamID1 11 is index 1 and teamID2 12 is
    // index 2, so the player's own team can be 2.
    EXPECT_EQ(briar.mTeamIndex, 2) << "team 12 is side B";
    EXPECT_EQ(poller->mMembers.at(200002).mTeamIndex, 1);
    EXPECT_EQ(poller->mMembers.at(200002).mCastleLv, 9);
    EXPECT_EQ(poller->mMembers.at(200002).mWinCount, 5);
    EXPECT_EQ(poller->mMyTeamMemberCount, 2);
    // The text 00731 is read as decimal; the leading zeros do not make it octal, which would give
    // 473.
    EXPECT_EQ(poller->mEntryCode, 731);
    EXPECT_EQ(lobby->mRoomCode, 731);
    EXPECT_EQ(poller->mAudienceMax, 20);
    EXPECT_EQ(lobby->mAudienceNum, 4) << "a versus room counts the battle's spectators";
    EXPECT_TRUE(poller->mbEvenLevel);
    EXPECT_EQ(poller->mCreateDate, "2026-12-28 09:00:00");

    // BRIAR listed without a record keeps one of defaults; a newcomer without
    // a record is not added; CEDAR no longer listed goes.
    Json::Value next = waitingAnswer();
    next["myTeamMemberList"].removeMember("100002");
    next["enemyTeamMemberIDArray"] = json("[200001, 200003]");
    // Not a number as a whole. Reading only its leading digit would give 7, so the check for 731
    // also rules that out.
    next["myTeamInfo"]["entryCode"] = "7a1";
    next["battleInfo"]["evenLv"] = 0;
    answerAll(next);
    // Cleared by hand, so that finding it set again proves the second answer did it.
    poller->mbMemberInfoUpdated = false;
    ASSERT_GE(framesUntilNext("matching/waitMatching", 200), 1);
    frames(1);
    EXPECT_TRUE(poller->mbMemberInfoUpdated);
    // Left are 100001, 100002 and 200001.
    ASSERT_EQ(poller->mMembers.size(), 3u);
    EXPECT_EQ(poller->mMembers.count(200002), 0u);
    EXPECT_EQ(poller->mMembers.count(200003), 0u);
    // The defaults replace what the first answer said: the old name BRIAR is not carried over, and
    // the castle level reads 1.
    EXPECT_EQ(poller->mMembers.at(100002).mName, "???");
    EXPECT_EQ(poller->mMembers.at(100002).mLeaderUnitID, 10000);
    EXPECT_EQ(poller->mMembers.at(100002).mCastleLv, 1);
    EXPECT_EQ(poller->mEntryCode, 731) << "a code that is not a number keeps the code";
    EXPECT_FALSE(poller->mbEvenLevel);
    poller->removeFromParent();
}

// Three hand-overs in turn: a versus room, a siege without a target, and a spectator of a league
// battle. Each takes some start parameters from a different part of the answer.
TEST_F(PollerTest, TheBattleHandOverFillsTheStartParameters) {
    // Side B, three against two, the even-level rule on.
    answerAll(matchedAnswer());
    Poller* poller = add(Poller::createVersus2vs2Parent(0, false));
    poller->mLeaderUnitID = 10300;
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_MATCHED);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::Versus);
    EXPECT_EQ(gBattleClientInfo.subMode, Battle::SubMode::TwoVsTwo);
    EXPECT_TRUE(gBattleClientInfo.evenLv);
    EXPECT_EQ(gBattleClientInfo.myUserID, kMe);
    EXPECT_EQ(gBattleClientInfo.teamIDA, 11u);
    EXPECT_EQ(gBattleClientInfo.teamIDB, 12u);
    EXPECT_EQ(gBattleClientInfo.port, 4000);
    EXPECT_EQ(gBattleClientInfo.battleID, 77);
    EXPECT_EQ(gBattleClientInfo.roomID, 9);
    // Side A is team 11, here the enemy, so its memberNum 3 goes to A and the own 2 to B. The
    // number is the stated one, not the two enemies listed.
    EXPECT_EQ(gBattleClientInfo.memberCountA, 3);
    EXPECT_EQ(gBattleClientInfo.memberCountB, 2);
    EXPECT_EQ(gBattleClientInfo.myTeam, 2);
    EXPECT_EQ(gBattleClientInfo.leaderUnitID, 10300);
    EXPECT_EQ(gBattleClientInfo.audienceMemberCount, 4) << "the battle's count in versus";
    EXPECT_EQ(gBattleClientInfo.name, "YOU");
    EXPECT_FALSE(gBattleClientInfo.isAudience());
    // Maps each listed user to a side, 1 for team 11 and 2 for team 12, the same numbering as
    // mTeamIndex.
    const std::map<uint32_t, int> clients{{100001, 2}, {100002, 2}, {200001, 1}, {200002, 1}};
    EXPECT_EQ(gBattleClientInfo.clientKinds, clients);
    poller->removeFromParent();

    // A siege without a target takes the first enemy; its spectators are the
    // two teams' counts.
    poller = add(Poller::createSiegeParent(0, 0));
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_MATCHED);
    EXPECT_EQ(gBattleClientInfo.enemyUserID, 200001u);
    // 1 for the own team plus 2 for the enemy; the battle's own count of 4 is not used here.
    EXPECT_EQ(gBattleClientInfo.audienceMemberCount, 3);
    poller->removeFromParent();

    // A spectator watches as the first listed member of its side.
    openTownFrame();
    ASSERT_NE(CslTown::AuiCtrl::create(7, 0, 0), nullptr);
    // Set before the poller is created, because mViewer is already expected to be 1 before any
    // frame has run.
    CslTown::AuiCtrl::sbViewerMode = true;
    Json::Value watched = matchedAnswer();
    // Leaves out the player's own ID. A normal player would keep polling on this answer, but a
    // spectator goes on to the battle.
    watched["myTeamMemberIDArray"] = json("[100002]");
    answerAll(watched);
    poller = add(Poller::createLeague1vs1Audience(kToken));
    EXPECT_EQ(poller->mViewer, 1);
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_MATCHED);
    EXPECT_EQ(sent("matching/entryLeague").back()["audience"].asInt(), 1);
    EXPECT_TRUE(gBattleClientInfo.isAudience());
    // The battle's current user is now the watched member, not kMe.
    EXPECT_EQ(CLDB::GetCurrentUserID(), 100002u);
    poller->removeFromParent();
}

// A rematch entry does not say how many play on a side; that comes from the answer. With the mode
// 52 teams of the first test it starts with sub mode 0, and with mode 11 and one member each it
// starts as OneVsOne.
TEST_F(PollerTest, ALeagueRematchOfOneAgainstOneStartsAsOneAgainstOne) {
    // Loaded before the poller is created, since the check of BattleSceneWaiting comes right after
    // creation, with no frame between.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBattleValueArray.initWithJsonText(
        R"({"ParamArray":[{"id":1,"key":"LEAGUE_1VS1_DISCONNECT_MEASURES_FLG","value":1}]})"));
    Json::Value answer = matchedAnswer();
    answer["myTeamInfo"]["mode"] = 11;
    answer["myTeamInfo"]["memberNum"] = 1;
    answer["enemyTeamInfo"]["mode"] = 11;
    answer["enemyTeamInfo"]["memberNum"] = 1;
    answerAll(answer);
    Poller* poller = add(Poller::createLeagueRematching());
    EXPECT_TRUE(BattleSceneWaiting::IsEffectiveNoEntryUsers());
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_MATCHED);
    EXPECT_EQ(gBattleClientInfo.battleMode, Battle::BattleMode::League);
    EXPECT_EQ(gBattleClientInfo.subMode, Battle::SubMode::OneVsOne);
    EXPECT_EQ(gBattleClientInfo.enemyUserID, 200001u);
    poller->removeFromParent();
}

TEST_F(PollerTest, TheTournamentHandOverNeedsTheTournament) {
    answerAll(matchedAnswer());
    Poller* poller = add(Poller::createGroupChatTournament_8_Parent(kChat));
    poller->mLeaderUnitID = 10000;
    frames(2);
    ASSERT_EQ(poller->mPollingMode, Poller::POLLING_MODE_MATCHED);
    EXPECT_TRUE(poller->mbInRoom);
    EXPECT_EQ(gBattleClientInfo.subMode, Battle::SubMode::Tournament8);
    EXPECT_EQ(gBattleClientInfo.chatRoomID, 8589934591ULL);
    // Too large for a double to hold exactly: it would round to 9000000000000000000, so the ID has
    // to stay a 64-bit integer all the way.
    EXPECT_EQ(gBattleClientInfo.tournamentID, 9000000000000000001ULL);
    EXPECT_TRUE(gBattleClientInfo.tournamentParent);
    EXPECT_EQ(gBattleClientInfo.roomID, 9);
    // The reward is handed over as compact text with its keys sorted, so count comes before itemID
    // although the answer has them the other way round.
    EXPECT_EQ(gBattleClientInfo.tournamentReward, R"([{"count":1,"itemID":3}])");
    poller->removeFromParent();

    Json::Value answer = matchedAnswer();
    // The server address is still there, yet without this record a tournament poller ends, counts
    // as out of the room and reports no match.
    answer.removeMember("tournamentInfo");
    answerAll(answer);
    poller = add(Poller::createGroupChatTournament_4_Child(kToken));
    frames(2);
    EXPECT_EQ(poller->mPollingMode, Poller::POLLING_MODE_END);
    EXPECT_FALSE(poller->mbInRoom);
    poller->removeFromParent();
}

TEST_F(PollerTest, APollingRoomThatGoesLeavesOnceAMatchedOneNever) {
    struct Case {
        const char* name;
        Json::Value answer;
        size_t leaves;
    } cases[] = {
        {"polling", waitingAnswer(), 1},
        {"matched", matchedAnswer(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerAll(c.answer);
        // The poller hangs below another node, so the test covers it going away with its parent
        // rather than being removed directly.
        engine::Node* waitingRoom = engine::Node::create();
        scene->addChild(waitingRoom);
        waitingRoom->addChild(Poller::createStVersus2vs2Parent(kChat, false));
        frames(2);
        const size_t before = count("matching/leave");
        waitingRoom->removeFromParent();
        // The leave still has to go out after the poller has left the scene.
        frames(3);
        EXPECT_EQ(count("matching/leave") - before, c.leaves);
        if (c.leaves) {
            // The leave carries the whole 64-bit chat room ID, although the StVersus entry sends
            // only its low word as -1.
            EXPECT_EQ(sent("matching/leave").back()["chatRoomID"].asUInt64(), kChat);
        }
        EXPECT_EQ(Poller::mspRunning, nullptr);
    }
    // Asked to leave: the leave goes at the next frame, once.
    Poller* poller = add(Poller::createVersus1vs1Parent(0, false));
    frames(2);
    const size_t before = count("matching/leave");
    // Here the poller stays in the scene and sends the leave itself, then moves on to END. The
    // removal after that must not send a second one, so the count is compared only at the end.
    poller->setPollingMode(Poller::POLLING_MODE_LEAVING);
    frames(3);
    EXPECT_EQ(poller->mPollingMode, Poller::POLLING_MODE_END);
    poller->removeFromParent();
    frames(2);
    EXPECT_EQ(count("matching/leave") - before, 1u);
}

TEST_F(PollerTest, AnswersToAnOlderPollerAreCountedAndDropped) {
    Poller* older = add(Poller::createVersus1vs1Parent(0, false));
    // Adding a second poller makes it the running one; the older stays in the scene but no longer
    // acts on answers.
    Poller* newer = add(Poller::createVersus1vs1Parent(0, false));
    EXPECT_EQ(Poller::mspRunning, newer);
    // Puts the older poller into the state in which an answer would matter, without running a
    // frame.
    older->mPollingMode = Poller::POLLING_MODE_POLLING;
    // For a running poller this answer, a room with state 0, leads to END. Staying in POLLING
    // therefore shows that it was dropped, while mAnswerCount shows that it did arrive.
    older->callbackActCmd(json(R"({"errorCode": 0, "myTeamInfo": {"state": 0}})"));
    EXPECT_EQ(older->mAnswerCount, 1);
    EXPECT_EQ(older->mPollingMode, Poller::POLLING_MODE_POLLING);
    // Ended first, so that removing it sends no leave.
    older->setPollingMode(Poller::POLLING_MODE_END);
    newer->removeFromParent();
    older->removeFromParent();
}

}  // namespace
}  // namespace lobbytest
