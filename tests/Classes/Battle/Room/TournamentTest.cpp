// The tournament inside a battle room: entries and their check, the bracket,
// the choice of each next match, the texts it streams, and a whole
// tournament of a host and three computer entrants through the local server.

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Server/TournamentUser.h"
#include "RoomFixture.h"
#include "Util/JsonValue.h"
#include "Util/net/HttpManager.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"

namespace roomtest {
namespace {

using namespace std::chrono_literals;
using BtlServer::BattleServerFacilitator;
using BtlServer::TournamentUser;

// The id every request and entrant carries by default. The entry check uses kTournament + 1 as the
// id of another tournament.
constexpr uint64_t kTournament = 77;
constexpr uint64_t kChatRoom = 88;
constexpr unsigned kHost = 500;

class TournamentTest : public RoomFixture {
protected:
    // Debug requests are switched on after the base set-up, as they act on the room it makes. The
    // whole-tournament test depends on this: it fills its bracket and ends its battles with debug
    // codes.
    void SetUp() override {
        RoomFixture::SetUp();
        room().setDebugRequestEnabled(true);
    }

    // Builds a request without feeding it, so a test can queue several before the first frame. The
    // host is marked by the parent flag alone, and the sub mode is the bracket of four, which sets
    // the limit that the entry tests run into.
    BattleClientReqCmd::ReqCmdTournamentEntry entry(unsigned userID, bool hostFlag, uint64_t tournament = kTournament,
                                                   bool reentry = false) const {
        BattleClientReqCmd::ReqCmdTournamentEntry request;
        request.userID = userID;
        request.parent = hostFlag;
        request.tmtID = tournament;
        request.chatRoomID = kChatRoom;
        request.roomID = 9;
        request.subMode = static_cast<uint32_t>(Battle::SubMode::Tournament4);
        request.userName = "U" + std::to_string(userID);
        request.leadUnitID = 10000;
        request.castleLv = 3;
        request.reentry = reentry;
        return request;
    }
    // A room in its entry wait with these entrants' requests executed.
    void enter(const std::vector<BattleClientReqCmd::ReqCmdTournamentEntry>& requests) {
        // All requests go in before the first frame, so the entrants meet the check together and
        // in the order of the vector.
        for (const auto& request : requests) feed(request);
        frame();
        // The exact result 2 pins how long the way to the entry wait takes. A failed ASSERT leaves
        // this helper only; the calling test carries on.
        ASSERT_EQ(runToState(BattleServerFacilitator::kStateTournamentEntryWait, 10), 2);
    }
    // Queues the request and returns. It takes effect once the caller steps the room.
    void debug(unsigned userID, int code) {
        BattleClientReqCmd::ReqCmdDebug request;
        request.userID = userID;
        request.cmdIdx = static_cast<uint32_t>(code);
        feed(request);
    }
    void system(unsigned userID, int code) {
        BattleClientReqCmd::ReqCmdSystem request;
        request.userID = userID;
        request.cmdIdx = static_cast<uint32_t>(code);
        feed(request);
    }
    // The "acceptJoin" answers to the user: 1 accepted, else 0 and the code.
    std::vector<std::pair<int, int>> answersTo(unsigned userID) const {
        std::vector<std::pair<int, int>> answers;
        for (const Json::Value& json : sent("acceptJoin")) {
            // The answers are read from all those sent so far, so an entrant accepted first and
            // turned away later has two, in sending order. Tests that care for the latest one take
            // back().
            if (Util::JsonValue::getUInt(json, "userID") != userID) continue;
            answers.emplace_back(Util::JsonValue::getInt(json, "accept"), Util::JsonValue::getInt(json, "errCode"));
        }
        return answers;
    }
    // Filters the recorded notices by their event number. The list grows over the whole test, so
    // its size counts every such notice since recording began.
    std::vector<Json::Value> tournamentNotices(int event) const {
        std::vector<Json::Value> list;
        for (const Json::Value& json : sent("tmtNtc")) {
            if (Util::JsonValue::getInt(json, "ev") == event) list.push_back(json);
        }
        return list;
    }
    // Makes an entrant directly, past the request and its check, so a test can put any position
    // and status into the room's list. Tests pass position 0 where it plays no part or is still to
    // be drawn.
    TournamentUser entrant(unsigned userID, int posIdx, int status = TournamentUser::kStatusEntered) const {
        TournamentUser user(20150220, 9, kTournament, kChatRoom, false, userID, "U" + std::to_string(userID), 10000, "",
                            1);
        user.posIdx = posIdx;
        user.status = status;
        return user;
    }
};

// Each case feeds the host first, then the others, then the odd entry, and checks who got in,
// which code the rest received and whether the host can start. With 601 to 604 there are five
// entries for four places, so 604 gets code 13.
TEST_F(TournamentTest, TheEntryCheckAcceptsOneHostAndFillsTheBracket) {
    struct Case {
        const char* name;
        std::vector<unsigned> others;
        bool secondHost;
        bool foreign;
        // Whether the bracket of four is full after the check, which also decides if the start
        // request is honoured.
        bool countOK;
    };
    const Case cases[] = {
        {"host and three", {601, 602, 603}, false, false, true},
        {"host and two", {601, 602}, false, false, false},
        {"host and four: the last is turned away", {601, 602, 603, 604}, false, false, true},
        {"a second host", {601, 602, 603}, true, false, true},
        {"another tournament's entry", {601, 602, 603}, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already run SetUp for the first case, so the old room is torn down before a
        // new one is made. Entrants and recorded answers of one case would otherwise show up in
        // the next, and the last SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        std::vector<BattleClientReqCmd::ReqCmdTournamentEntry> requests{entry(kHost, true)};
        for (unsigned id : c.others) requests.push_back(entry(id, false));
        // Both odd entries arrive after four valid ones, yet they must be answered with 11 and 10,
        // not with 13 for a full bracket. The check of host and tournament therefore has to win
        // over the check for space.
        if (c.secondHost) requests.push_back(entry(700, true));
        if (c.foreign) requests.push_back(entry(800, false, kTournament + 1));
        enter(requests);
        // enter() stops on reaching the entry wait; this frame runs one more step in that state
        // before the answers are read.
        frame();
        EXPECT_EQ(room().isTournamentUserCountOK(), c.countOK);
        EXPECT_EQ(answersTo(kHost), (std::vector<std::pair<int, int>>{{1, 0}}));
        EXPECT_EQ(room().getTournamentUserPtr(kHost)->posIdx, 1);
        if (c.others.size() > 3) {
            EXPECT_EQ(answersTo(604), (std::vector<std::pair<int, int>>{{0, 13}}));
        }
        if (c.secondHost) {
            EXPECT_EQ(answersTo(700), (std::vector<std::pair<int, int>>{{0, 11}}));
        }
        if (c.foreign) {
            EXPECT_EQ(answersTo(800), (std::vector<std::pair<int, int>>{{0, 10}}));
        }
        // Turned-away entrants leave the list; the others hold positions 2 to 4.
        EXPECT_EQ(room().getTournamentUsers().size(), 1 + std::min<size_t>(c.others.size(), 3));
        EXPECT_EQ(room().getTournamentUserPtr(700), nullptr);
        // A start request closes a full bracket's entry; without one it is dropped.
        BattleClientReqCmd::ReqCmdTournamentStart start;
        start.userID = kHost;
        // The same request goes out in every case. With host and two the count is 3 of 4, so the
        // room stays in the entry wait and keeps no memory of the request.
        feed(start);
        frames(2);
        EXPECT_EQ(room().getState(), c.countOK ? BattleServerFacilitator::kStateTournamentTable
                                               : BattleServerFacilitator::kStateTournamentEntryWait);
        EXPECT_EQ(room().isTournamentStartRequested(), c.countOK);
    }
}

// Start and reject requests count only when they carry the host's user ID, and an entry depends on
// the room's state as well as on free places.
TEST_F(TournamentTest, RequestsOfOthersThanTheHostChangeNothingAndLateEntriesAreRejected) {
    enter({entry(kHost, true), entry(601, false)});
    frame();
    BattleClientReqCmd::ReqCmdTournamentStart start;
    start.userID = 601;
    feed(start);
    BattleClientReqCmd::ReqCmdTournamentRejectUser reject;
    reject.userID = 601;
    // Position 1 is the host's own, so if this request of 601 were honoured, the host would lose
    // its entered status.
    reject.posIdx = 1;
    feed(reject);
    frame();
    EXPECT_FALSE(room().isTournamentStartRequested());
    EXPECT_EQ(room().getTournamentUserPtr(kHost)->status, TournamentUser::kStatusEntered);
    // The host turns 601 away (14); it leaves the list at the next check.
    reject.userID = kHost;
    // A reject names its target by bracket position, not by user ID. The position must be read
    // now, while 601 is still in the list; afterwards the lookup gives null.
    reject.posIdx = static_cast<uint32_t>(room().getTournamentUserPtr(601)->posIdx);
    feed(reject);
    // One frame for the request and one for the check that takes the marked entrant off the list.
    frames(2);
    EXPECT_EQ(answersTo(601).back(), (std::pair<int, int>{0, 14}));
    EXPECT_EQ(room().getTournamentUserPtr(601), nullptr);
    // Once the bracket is made, new entries are closed (12).
    room().changeState(BattleServerFacilitator::kStateTournamentEntryList);
    // With 601 gone there are free places, so the refusal of 900 comes from the state alone.
    feed(entry(900, false));
    frame();
    EXPECT_EQ(answersTo(900), (std::vector<std::pair<int, int>>{{0, 12}}));
}

// An exit by the host during the entry wait ends the entry for all: each entrant gets 15 as its
// last answer, and the host itself leaves the list too.
TEST_F(TournamentTest, TheHostLeavingRejectsEveryEntrant) {
    enter({entry(kHost, true), entry(601, false), entry(602, false)});
    frame();
    BattleClientReqCmd::ReqCmdTournamentExit exit;
    exit.userID = kHost;
    feed(exit);
    frames(2);
    EXPECT_EQ(answersTo(601).back(), (std::pair<int, int>{0, 15}));
    EXPECT_EQ(answersTo(602).back(), (std::pair<int, int>{0, 15}));
    EXPECT_TRUE(room().getTournamentUsers().empty());
}

TEST_F(TournamentTest, AtMostAHundredEntrantsLeaveTheListInOneCall) {
    // A reference to the room's own list, so entries pushed here are what the room works on.
    auto& list = room().getTournamentUsers();
    // 100 marked among 150, and one more at the end.
    for (unsigned id = 1; id <= 150; ++id) {
        // Multiples of 3 stay: of the ids 1 to 150, 50 are kept and 100 are marked.
        list.push_back(entrant(id, 0, id % 3 ? TournamentUser::kStatusRemove : TournamentUser::kStatusEntered));
    }
    list.push_back(entrant(1000, 0, TournamentUser::kStatusRemove));
    // The 100 marked among the first 150 use up the limit, so entrant 1000 stays although it is
    // marked. That leaves 151 - 100 = 51 entries, and the next call removes the last marked one.
    EXPECT_EQ(room().removeTournamentUserOfStatusRemove(), 100);
    ASSERT_EQ(list.size(), 51u);
    // The others keep their order.
    for (size_t i = 0; i < 50; ++i) EXPECT_EQ(list[i].entry.userID, 3 * (i + 1));
    EXPECT_EQ(list.back().entry.userID, 1000u);
    EXPECT_EQ(room().removeTournamentUserOfStatusRemove(), 1);
    EXPECT_EQ(list.size(), 50u);
}

// Asks for the fighters of each match and records its result before asking again, since the next
// pair follows from the recorded wins and losses.
TEST_F(TournamentTest, NextMatchesPairInPositionOrderThenTheWinners) {
    room().setBattleMode(Battle::BattleMode::GroupChatTournament);
    // The sub mode gives the bracket its size, here eight.
    room().setSubMode(static_cast<int>(Battle::SubMode::Tournament8));
    auto& list = room().getTournamentUsers();
    // Listed out of position order.
    for (int pos : {5, 2, 8, 1, 3, 7, 4, 6}) list.push_back(entrant(100 + pos, pos));
    // Asking with 0 gives the first fighter of the next match, and asking with that position gives
    // its opponent. Both questions must come before the results are appended, because these
    // already move the bracket on.
    auto play = [&](int a, int b, bool aWins) {
        EXPECT_EQ(room().getTournamntNextMatchUserPosIdx(0), a);
        EXPECT_EQ(room().getTournamntNextMatchUserPosIdx(a), b);
        room().appendResultMatchToTournamentUser(a, aWins ? TournamentUser::kWin : TournamentUser::kLoss);
        room().appendResultMatchToTournamentUser(b, aWins ? TournamentUser::kLoss : TournamentUser::kWin);
    };
    play(1, 2, true);
    play(3, 4, false);
    play(5, 6, true);
    play(7, 8, true);
    // The first round leaves 1, 4, 5 and 7, so the second pairs 1 with 4 and 5 with 7. Losers are
    // skipped, and the remaining entrants keep their position order.
    play(1, 4, true);
    play(5, 7, false);
    play(1, 7, true);
    // One left: the tournament is over.
    EXPECT_EQ(room().getTournamntNextMatchUserPosIdx(0), 1);
    // 0 in place of an opponent means that nobody is left to play, and preparing a next match then
    // fails.
    EXPECT_EQ(room().getTournamntNextMatchUserPosIdx(1), 0);
    EXPECT_FALSE(room().initUserInfoOfNextMatchOfTournament());
    EXPECT_EQ(room().getTournamentVictorUserID(), 101u);
}

// Repeats the room's draw with the same random seed and compares the positions entrant by entrant.
// It holds as long as makeTournamentTable makes the same random calls in the same order.
TEST_F(TournamentTest, TheBracketIsDrawnInListOrder) {
    room().setBattleMode(Battle::BattleMode::GroupChatTournament);
    room().setSubMode(static_cast<int>(Battle::SubMode::Tournament4));
    auto& list = room().getTournamentUsers();
    for (unsigned id : {1u, 2u, 3u, 4u}) list.push_back(entrant(id, 0));
    Util::InitRand(3u);
    std::vector<int> expected;
    std::vector<int> left{1, 2, 3, 4};
    while (!left.empty()) {
        const int index = Util::Rand(static_cast<int>(left.size()));
        expected.push_back(left[index]);
        // The last free position fills the gap, which changes the order for later draws. From {1,
        // 2, 3, 4}, index 1 draws 2 and leaves {1, 4, 3}, so index 1 next gives 4, not 3.
        left[index] = left.back();
        left.pop_back();
    }
    // The loop above has used up random numbers, so the seed is set again for the room to start
    // from the same point.
    Util::InitRand(3u);
    room().makeTournamentTable();
    std::vector<int> got;
    for (const TournamentUser& user : list) got.push_back(user.posIdx);
    EXPECT_EQ(got, expected);
}

// Five entrants with five statuses go in and three come out: entered, left and waiting for
// re-entry. New ones and those marked for removal are passed over, so both the sent counts and the
// text must say 3.
TEST_F(TournamentTest, TheEntryListNamesEnteredLeftAndReturningEntrants) {
    room().setBattleMode(Battle::BattleMode::GroupChatTournament);
    room().setSubMode(static_cast<int>(Battle::SubMode::Tournament4));
    auto& list = room().getTournamentUsers();
    list.push_back(entrant(1, 1, TournamentUser::kStatusNew));
    list.push_back(entrant(2, 2, TournamentUser::kStatusRemove));
    list.push_back(entrant(3, 3, TournamentUser::kStatusEntered));
    list.push_back(entrant(4, 4, TournamentUser::kStatusLeft));
    list.push_back(entrant(5, 0, TournamentUser::kStatusReEntryWaiting));
    // A win and then a loss give user 3 the record that is checked in the text, where they appear
    // as 1 and 2 in playing order.
    list[2].appendResultMatch(TournamentUser::kWin);
    list[2].appendResultMatch(TournamentUser::kLoss);
    // The first text is valid JSON and is embedded as it is. The second cannot be parsed, so its
    // key is left out and the rest of the list stays readable.
    room().setTournamentRewardTexts("[1,2]", "{not json");
    room().sendTournamentEntryList(false, true);
    int listed = 0;
    const std::string text = room().makeTournamentEntryListText(false, true, listed);
    EXPECT_EQ(listed, 3);
    Json::Value json;
    ASSERT_TRUE(Util::JsonValue::parse(text, json));
    EXPECT_EQ(json["mode"].asInt(), 3);
    ASSERT_EQ(json["users"].size(), 3u);
    EXPECT_EQ(json["users"][0]["userID"].asInt(), 3);
    EXPECT_EQ(Util::JsonValue::toCompactString(json["users"][0]["winLose"], false), "[{\"wl\":1},{\"wl\":2}]");
    EXPECT_EQ(Util::JsonValue::toCompactString(json["rewardList"], false), "[1,2]");
    EXPECT_FALSE(json.isMember("rewardUserList"));
    const auto tables = sent("tmtTbl");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(Util::JsonValue::getInt(tables[0], "maxEntry"), 4);
    EXPECT_EQ(Util::JsonValue::getInt(tables[0], "curEntry"), 3);
    EXPECT_EQ(Util::JsonValue::getInt(tables[0], "strmIdx"), 4);
    // Read back, an entrant keeps its bracket record.
    TournamentUser back;
    // Reads the first listed user into an empty entrant. The position and both results must
    // survive, and a single loss among them is enough for isLost().
    back.setByJsonForTable(json["users"][0]);
    EXPECT_EQ(back.posIdx, 3);
    EXPECT_EQ(back.getBattleCount(), 2);
    EXPECT_TRUE(back.isLost());
}

TEST_F(TournamentTest, AReEntryWaitsForTheNextMatchAndDummiesRunOut) {
    enter({entry(kHost, true), entry(601, false)});
    frame();
    BattleClientReqCmd::ReqCmdTournamentExit exit;
    exit.userID = 601;
    // The state is set by hand, past the start request and the bracket. An exit at this point
    // keeps the entrant in the list as left, so that it can come back.
    room().changeState(BattleServerFacilitator::kStateTournamentReEntryWait);
    feed(exit);
    frame();
    EXPECT_EQ(room().getTournamentUserPtr(601)->status, TournamentUser::kStatusLeft);
    feed(entry(601, false, kTournament, true));
    frame();
    EXPECT_EQ(room().getTournamentUserPtr(601)->status, TournamentUser::kStatusReEntryWaiting);
    // The re-entry is not granted at once: 601 keeps its waiting status until the room has moved
    // on to the match result.
    ASSERT_GT(runToState(BattleServerFacilitator::kStateTournamentMatchResult, 200), 0);
    EXPECT_EQ(room().getTournamentUserPtr(601)->status, TournamentUser::kStatusEntered);
    // A re-entry of someone who never entered: 10.
    feed(entry(950, false, kTournament, true));
    frame();
    EXPECT_EQ(answersTo(950), (std::vector<std::pair<int, int>>{{0, 10}}));
    // Eight dummy IDs, then no more.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(room().appendTournamentEntryDummyCpuUser());
    // The limit comes from the supply of dummy IDs, not from the bracket: ten entrants are in the
    // list by now, though the sub mode is for four.
    EXPECT_FALSE(room().appendTournamentEntryDummyCpuUser());
    EXPECT_NE(room().getTournamentUserPtr(1113840), nullptr);
    EXPECT_EQ(room().getTournamentUserPtr(1113840)->entry.userName, "Dmy1113840");
    EXPECT_EQ(room().getTournamentUserPtr(1113840)->entry.tournamentID, kTournament);
}

// A host and three computer entrants through the local server: three
// matches, the ceremony, the close.
TEST_F(TournamentTest, AHostAndThreeDummiesPlayTheWholeTournament) {
    testkit::FakeGameServer game;
    testkit::FramePump net{nullptr};
    // The HTTP manager is shared by the whole process, so it is pointed at the local server before
    // the room asks for user data.
    Util::HttpManager::getInstance()->setDomain(game.domain());
    // The computer entrants come with fixed IDs, so their data can be scripted before they exist.
    // All four need an answer, since the room fetches each entrant's deck from the game server.
    for (unsigned id : {kHost, 1113770u, 1113780u, 1113790u}) {
        Json::Value data;
        data["userID"] = id;
        for (int unit : kSampleDeck) {
            Json::Value element;
            element["unitID"] = unit;
            element["unitLv"] = 1;
            element["skillLv"] = 1;
            data["unit"].append(element);
        }
        game.scriptBattleUserInfo(id, data);
    }
    BattleServerFacilitator::StartFlags flags;
    flags.noCountDown = true;
    room().setStartFlags(flags);
    feed(entry(kHost, true));
    // Debug code 207 brings in the three computer entrants. Only the host is fed as an entry, yet
    // the list holds four at the end.
    debug(kHost, 207);
    int lastState = -1;
    bool startSent = false;
    // The frame limit turns a tournament that hangs in some state into a failed check instead of
    // an endless loop.
    for (int n = 0; n < 30000 && room().getState() != BattleServerFacilitator::kStateClosed; ++n) {
        server->update(kFrameSeconds);
        const int state = room().getState();
        if (room().getPendingHttp() > 0) {
            // Frames here take no real time, but a reply over the local socket does. Waiting for
            // it keeps the loop from spending its frames on an answer still on its way.
            ASSERT_TRUE(net.runUntilRealTime([this] { return room().getPendingHttp() == 0; }, 10s));
        }
        // Requests go out on a change of state, so each visit to a state feeds one request and not
        // one per frame.
        if (state == lastState) continue;
        lastState = state;
        if (state == BattleServerFacilitator::kStateTournamentEntryWait && !startSent) {
            BattleClientReqCmd::ReqCmdTournamentStart start;
            start.userID = kHost;
            feed(start);
            startSent = true;
        }
        if (state == BattleServerFacilitator::kStateWaitAllReady) system(kHost, 200);
        // Ends each battle early by debug code. The loop comes here once for each of the three
        // matches, which gives the three finishBtl commands counted below.
        if (state == BattleServerFacilitator::kStateBattle) debug(kHost, 408);
    }
    EXPECT_EQ(room().getState(), BattleServerFacilitator::kStateClosed);
    EXPECT_EQ(room().getTournamentUsers().size(), 4u);
    EXPECT_EQ(tournamentNotices(3).size(), 3u);
    EXPECT_EQ(tournamentNotices(6).size(), 3u);
    EXPECT_EQ(countSent("finishBtl"), 3);
    // Stages of a bracket of four: (1, 1), (1, 2), then the final (-2, 0).
    const auto announced = tournamentNotices(3);
    ASSERT_EQ(announced.size(), 3u);
    EXPECT_EQ(Util::JsonValue::getInt(announced[2], "p1"), -2);
    const auto ceremony = tournamentNotices(8);
    ASSERT_EQ(ceremony.size(), 1u);
    const unsigned victor = Util::JsonValue::getUInt(ceremony[0], "p0");
    EXPECT_EQ(victor, room().getTournamentVictorUserID());
    ASSERT_NE(room().getTournamentUserPtr(victor), nullptr);
    // Two wins take an entrant through a bracket of four: the first round and the final.
    EXPECT_EQ(room().getTournamentUserPtr(victor)->getBattleCount(), 2);
    EXPECT_FALSE(room().getTournamentUserPtr(victor)->isLost());
    // The ceremony names the victor with its bracket record.
    Json::Value shown;
    ASSERT_TRUE(Util::JsonValue::parse(room().makeTournamentCeremonyText(), shown));
    EXPECT_EQ(shown["vicUser"]["userID"].asUInt(), victor);
    EXPECT_EQ(shown["vicUser"]["winLose"].size(), 2u);
    // Every entrant's data came from the game server.
    EXPECT_GE(game.battleUserInfoRequests().size(), 4u);
}

}  // namespace
}  // namespace roomtest
