// The ready sequence fetching the battle data of users with empty decks
// from the game server, and the reader of that data.

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <string>

#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/DeckInfo.h"
#include "Util/DeviceInfo.h"
#include "Util/JsonValue.h"
#include "Util/net/HttpManager.h"
#include "ReadyFixture.h"
#include "support/FakeGameServer.h"
#include "support/FramePump.h"

namespace readytest {
namespace {

using namespace std::chrono_literals;
using BtlServer::BattleServerFacilitator;

// Returns a value, so it can use EXPECT but not ASSERT: a text that fails to parse is reported
// with its content, and the caller still gets whatever `json` holds.
Json::Value parse(const std::string& text) {
    Json::Value json;
    EXPECT_TRUE(Util::JsonValue::parse(text, json)) << text;
    return json;
}

// A CPU opponent of two units, its castle and its shouts.
Json::Value opponentData(unsigned userID) {
    // The unit IDs are kUnit1 and kUnit2, for which ReadyFixture::SetUp loads master records. The
    // deck checks below rely on that match.
    return parse("{\"userID\":" + std::to_string(userID) +
                 ",\"name\":\"Rival\",\"castleLv\":4,\"cannonLv\":3,"
                 "\"unit\":[{\"unitID\":101,\"unitLv\":1,\"skillLv\":1},{\"unitID\":102,\"unitLv\":1,\"skillLv\":1}],"
                 "\"shout\":[{\"shoutID\":2,\"message\":\"Hi\"}]}");
}

class OfflineUserDataTest : public ReadyFixture {
protected:
    // Runs before each test and again for each case of a table, so it sets up everything a case
    // may have changed on the room or the shared HttpManager.
    void SetUp() override {
        ReadyFixture::SetUp();
        Util::HttpManager* http = Util::HttpManager::getInstance();
        http->setDomain(server.domain());
        // The manager is one shared instance, so headers added by an earlier test or case are
        // dropped before this setup adds its own.
        http->clearHeader();
        // One plain header and one account header: the first test expects only the account header
        // to go out with the user data request.
        http->addHeader("AppVer", "1");
        http->addAccountHeader("AuthID", "account-7");
        room->setBattleMode(Battle::BattleMode::SiegeOffline);
        room->setTeamMemberCounts(1, 1);
        addUser(kUserA, DataBase::TEAM_INDEX_A, {kUnit1, kUnit2});
        // The only user without a deck, so the only one step 5 has to fetch. The user table owns
        // the record; the pointer is valid until the next SetUp clears that table, and is then
        // replaced.
        opponent = addUser(kUserB, DataBase::TEAM_INDEX_B, {}, true);
    }

    // Pumps until the room's count of open requests is back to 0, for at most 10 seconds of real
    // time. Callers assert the result, because the checks after it need the answer to have been
    // handled.
    bool waitForAnswer() {
        return net.runUntilRealTime([this] { return room->getPendingHttp() == 0; }, 10s);
    }

    testkit::FakeGameServer server;
    testkit::FramePump net{nullptr};
    DataBase::UserInfo* opponent = nullptr;
};

TEST_F(OfflineUserDataTest, AnEmptyDeckIsFetchedWithTheAccountAndDeviceAndFilledFromTheAnswer) {
    server.scriptBattleUserInfo(kUserB, opponentData(kUserB));
    // runToStep stops before the work of step 5, so the single step() after it is the call that
    // sends the request.
    runToStep(5);
    step();
    EXPECT_EQ(room->getPendingHttp(), 1);
    // The room is registered as the receiver while its request is open. The registration is gone
    // again once the answer has been handled.
    EXPECT_EQ(BattleServerFacilitator::getHttpTarget(), room.get());
    // The step waits for the answer: no second request while one is in flight.
    for (int i = 0; i < 5; ++i) step();
    EXPECT_EQ(room->getReadyStep(), 5);
    ASSERT_TRUE(waitForAnswer());

    const auto requests = server.battleUserInfoRequests();
    // The count also covers the five extra calls above: none of them sent a second request. It is
    // asserted because requests[0] is read next.
    ASSERT_EQ(requests.size(), 1u);
    const testkit::RecordedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query, "action=userInfo&online=0&battleID=0");
    // 22 is kUserB, the user with the empty deck; kUserA has units and is not asked for.
    EXPECT_EQ(request.body, "userID=22&btlMode=31");
    EXPECT_EQ(request.header("ViewerID"), Util::DeviceInfo::getInstance()->getUUID());
    // 32 characters is the length of a UUID written as hex digits without hyphens.
    EXPECT_EQ(request.header("ViewerID").size(), 32u);
    EXPECT_EQ(request.header("AuthID"), "account-7");
    EXPECT_FALSE(request.hasHeader("AppVer"));
    EXPECT_NE(request.header("Accept-Encoding").find("gzip"), std::string::npos);

    EXPECT_EQ(BattleServerFacilitator::getHttpTarget(), nullptr);
    EXPECT_EQ(opponent->name, "Rival");
    EXPECT_EQ(opponent->castleLv, 4);
    EXPECT_NE(opponent->deck.getUnitInfoWithUnitID(kUnit1), nullptr);
    EXPECT_NE(opponent->deck.getUnitInfoWithUnitID(kUnit2), nullptr);
    // The text is stored under its shoutID, not its place in the list: the answer's only shout has
    // ID 2.
    EXPECT_EQ(opponent->shoutTexts[2], "Hi");
    // Kept for a later start of the same battle.
    ASSERT_NE(room->refReadyStartParams().getBackupedUserInfoResponse(kUserB), nullptr);
    // With the deck filled, the remaining steps run to the done report. runToDone gives -1 if that
    // takes more than kMaxFrames calls.
    EXPECT_GT(runToDone(), 0);
}

TEST_F(OfflineUserDataTest, AKeptAnswerIsReadWithoutARequest) {
    // Must be stored before step 5 runs, since that step looks for a kept answer before it asks
    // the server. It is kept as JSON text, not as a parsed value.
    room->refReadyStartParams().backupUserInfoResponse(kUserB,
                                                       Util::JsonValue::toCompactString(opponentData(kUserB), false));
    // Reaching step 6 means step 5 has done its work. No network pump runs here, so an open
    // request would have held the sequence at 5.
    runToStep(6);
    EXPECT_EQ(room->getPendingHttp(), 0);
    EXPECT_EQ(server.battleUserInfoRequests().size(), 0u);
    EXPECT_NE(opponent->deck.getUnitInfoWithUnitID(kUnit2), nullptr);
}

// The mode decides the outcome, not the kind of bad answer: the same empty array lets Offline go
// on but ends SiegeOffline. In each case the pending count returns to 0 and the deck stays empty.
TEST_F(OfflineUserDataTest, AnAnswerWithoutDataReleasesTheSequenceAndEndsAnOfflineSiege) {
    struct Case {
        const char* name;
        Battle::BattleMode mode;
        testkit::Reply reply;
        bool ends;
    };
    testkit::Reply empty;
    empty.body = "{\"status\":1,\"data\":[]}";
    testkit::Reply broken;
    // Cut off inside the array, so the body is not valid JSON, unlike the empty array above, which
    // parses but holds no user.
    broken.body = "{\"status\":1,\"data\":[1";
    testkit::Reply refused;
    refused.status = 500;
    const Case cases[] = {
        {"empty array, offline", Battle::BattleMode::Offline, empty, false},
        {"misshapen, offline", Battle::BattleMode::Offline, broken, false},
        {"empty array, siege", Battle::BattleMode::SiegeOffline, empty, true},
        {"server error, subdue", Battle::BattleMode::SubdueOffline, refused, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Without retries the refused reply counts as the final answer, so the wait does not go
        // through further attempts.
        Util::HttpManager::getInstance()->setAutoRetryCount(0);
        server.setBattleUserInfoReply(c.reply);
        // Replaces the SiegeOffline chosen by SetUp, and has to come before the steps run because
        // the mode is part of what they act on.
        room->setBattleMode(c.mode);
        room->changeState(BattleServerFacilitator::kStateReady);
        runToStep(5);
        step();
        ASSERT_TRUE(waitForAnswer());
        EXPECT_EQ(room->getPendingHttp(), 0);
        EXPECT_EQ(opponent->deck.getUnitCount(), 0);
        // True means the battle is over for lack of data; false lets the sequence carry on with an
        // empty deck.
        EXPECT_EQ(room->failReadyOnMissingUserInfo(), c.ends);
        if (c.ends) {
            EXPECT_EQ(room->getState(), BattleServerFacilitator::kStateEndWait);
            bool error = false;
            for (const auto& cmd : host.getSentServerCmds("sys")) {
                // Other system commands may be sent as well, so one match anywhere in the list is
                // enough.
                error |= Util::JsonValue::getInt(cmd, "ev") == 15 && Util::JsonValue::getInt(cmd, "p0") == 1;
            }
            EXPECT_TRUE(error);
        } else {
            // The sequence goes on and gives the minimum deck.
            runToStep(8);
            EXPECT_GT(opponent->deck.getUnitCount(), 0);
        }
        TearDown();
    }
}

TEST_F(OfflineUserDataTest, AnAnswerForARoomThatIsGoneIsDropped) {
    server.scriptBattleUserInfo(kUserB, opponentData(kUserB));
    // The delay keeps the answer outstanding while the room is destroyed below.
    server.http().setDelay(testkit::FakeGameServer::kBattlePath, 50);
    runToStep(5);
    step();
    ASSERT_EQ(BattleServerFacilitator::getHttpTarget(), room.get());
    // The world goes first because it holds a plain pointer to the room.
    world.reset();
    room.reset();
    EXPECT_EQ(BattleServerFacilitator::getHttpTarget(), nullptr);
    // Waits on the manager's own count, since the room and its counter no longer exist. Waiting
    // lets the late answer arrive within the test, with no receiver registered.
    ASSERT_TRUE(net.runUntilRealTime([] { return Util::HttpManager::getInstance()->getPendingCount() == 0; }, 10s));
}

TEST_F(OfflineUserDataTest, PendingRequestsNeverCountBelowZero) {
    // Calls the answer handler directly with no request open. A plain decrement would leave -1,
    // and the waits that compare the count with 0 would then never end.
    room->onHttpToBattleUserInfoForOffline(nullptr, 0, "", kUserB);
    EXPECT_EQ(room->getPendingHttp(), 0);
}

// The reader --------------------------------------------------------------------

class UserDataReaderTest : public ReadyFixture {};

// Calls the reader directly on a user with an empty deck, without server or ready steps, so each
// expected value comes from the JSON or from the record's defaults.
TEST_F(UserDataReaderTest, ReadsTheUsersDataInOrder) {
    struct Case {
        const char* name;
        bool cpu;
        const char* json;
        int subLeaderLimit;
        // Position i holds the unit whose subleaderIndex is i + 1, and 0 marks a gap: indexes 1
        // and 3 under limit 3 give {101, 0, 103}. Under limit 1, index 2 is dropped from this
        // list, but its unit still counts in the deck.
        std::vector<int> subLeaders;
        int leader;
        // -1 means no value was taken. A human's 2 becomes 3, while a CPU's 2 and the text "3"
        // both leave -1.
        int mulligan;
        int units;
    };
    const Case cases[] = {
        {"no userID: nothing", false, "{\"unit\":[{\"unitID\":101,\"unitLv\":1}],\"mulligan\":2}", 3, {}, 0, -1, 0},
        {"sub-leaders 1 and 3 of limit 3", false,
         "{\"userID\":1,\"unit\":[{\"unitID\":101,\"unitLv\":1,\"subleaderIndex\":1},"
         "{\"unitID\":103,\"unitLv\":1,\"subleaderIndex\":3}]}",
         3, {101, 0, 103}, 0, -1, 2},
        {"sub-leaders cut at the limit", false,
         "{\"userID\":1,\"unit\":[{\"unitID\":101,\"unitLv\":1,\"subleaderIndex\":1},"
         "{\"unitID\":102,\"unitLv\":1,\"subleaderIndex\":2}]}",
         1, {101}, 0, -1, 2},
        {"a human's mulligan + 1", false, "{\"userID\":1,\"mulligan\":2}", 0, {}, 0, 3, 0},
        {"a CPU: leader 10000, no mulligan", true, "{\"userID\":1,\"mulligan\":2}", 0, {}, 10000, -1, 0},
        {"no level and zero IDs skipped", false,
         "{\"userID\":1,\"unit\":[{\"unitID\":101,\"unitLv\":0},{\"unitID\":0,\"unitLv\":1},"
         "{\"unitID\":102,\"unitLv\":1}]}",
         0, {}, 0, -1, 1},
        {"misshapen members read as absent", false,
         "{\"userID\":1,\"unit\":\"x\",\"shout\":5,\"bugu\":{},\"mulligan\":\"3\",\"castleLv\":\"9\"}", 0, {}, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set after SetUp, which builds a new room, and before the read, which cuts the sub-leader
        // list to this limit.
        room->setSubLeaderLimit(c.subLeaderLimit);
        DataBase::UserInfo* user = addUser(kUserA, DataBase::TEAM_INDEX_A, {}, c.cpu);
        room->setDeckFromPhpBattleUserInfo(*user, parse(c.json));
        EXPECT_EQ(user->deck.subLeaderUnitIDs, c.subLeaders);
        EXPECT_EQ(user->leaderUnitID, c.leader);
        EXPECT_EQ(user->mulliganCount, c.mulligan);
        // The units read (these master records have no cannon model for the dummy cannon).
        EXPECT_EQ(user->deck.getUnitCount(), c.units);
        // No case gives a numeric castleLv, and the text "9" is not converted, so the default of 1
        // remains.
        EXPECT_EQ(user->castleLv, 1);
        TearDown();
    }
}

// A CPU user's defence placement comes as a text; a readable one with a
// leader makes that leader the user's, anything else leaves the record clear.
TEST_F(UserDataReaderTest, ACpuPlaysItsDefencePlacementsLeader) {
    struct Case {
        const char* name;
        std::string defence;
        // 10000 is the leader a CPU user gets without a usable placement, so it shows that the
        // text was rejected.
        int leader;
        int placed;
        // The fixture gives each unit kind a cost of 3, so two placed units make 6. The base adds
        // nothing.
        int cost;
    };
    const std::string placed =
        "{\"ver\":1,\"unitArray\":[101,102],\"leaderUnitID\":102,\"strategy\":1,\"fieldIdx\":2,"
        "\"locArray\":[{\"unitID\":101,\"x\":2,\"y\":1},{\"unitID\":102,\"x\":3,\"y\":4,\"h\":0}],"
        "\"baseArray\":[{\"x\":5,\"y\":2}]}";
    const Case cases[] = {
        {"placed, leader 102", placed, 102, 2, 6},
        {"no ver", "{\"unitArray\":[],\"leaderUnitID\":102}", 10000, 0, 0},
        {"no unit array", "{\"ver\":1,\"leaderUnitID\":102}", 10000, 0, 0},
        {"not JSON", "{\"ver\":", 10000, 0, 0},
        {"leader 0", "{\"ver\":1,\"unitArray\":[],\"leaderUnitID\":0}", 10000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        DataBase::UserInfo* user = addUser(kUserB, DataBase::TEAM_INDEX_B, {}, true);
        Json::Value json(Json::objectValue);
        json["userID"] = kUserB;
        // The placement is a JSON text inside a string member, so it is parsed separately from the
        // user data and can fail on its own.
        json["defenseUnits"] = c.defence;
        room->setDeckFromPhpBattleUserInfo(*user, json);
        EXPECT_EQ(user->leaderUnitID, c.leader);
        EXPECT_EQ(user->defenseUnits.getLocatedCountOfAll(), c.placed);
        EXPECT_EQ(user->defenseUnits.mCurrentCost, c.cost);
        // The rejected cases leave no locations or bases, so the indexed reads below are made only
        // for the placed one.
        if (c.placed > 0) {
            EXPECT_EQ(user->defenseUnits.mLocations[1].pos.y, 4);
            ASSERT_EQ(user->defenseUnits.mBases.size(), 1u);
            EXPECT_EQ(user->defenseUnits.mBases[0].x, 5);
        }
        TearDown();
    }
}

// The stadium keeps units out: all of its list, and its first three apart.
TEST_F(UserDataReaderTest, TheStadiumsNotUseListFillsBothListsOnlyInTheStadium) {
    // The first three stay in the full list too: five units give 101 to 105 in `all` and 101 to
    // 103 in `firstThree`. A shorter list is the same in both.
    struct Case {
        const char* name;
        Battle::BattleMode mode;
        const char* list;
        std::vector<int32_t> all;
        std::vector<int32_t> firstThree;
    };
    const Case cases[] = {
        {"five units", Battle::BattleMode::Stadium, "[101,102,103,104,105]", {101, 102, 103, 104, 105}, {101, 102, 103}},
        {"two units", Battle::BattleMode::Stadium, "[104,105]", {104, 105}, {104, 105}},
        {"not a list", Battle::BattleMode::Stadium, "7", {}, {}},
        {"another mode", Battle::BattleMode::SiegeOffline, "[101,102,103,104]", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        room->setBattleMode(c.mode);
        DataBase::UserInfo* user = addUser(kUserA, DataBase::TEAM_INDEX_A, {});
        // Whatever an earlier read left goes first.
        user->notUseUnitIDs = {9};
        user->notUseUnitIDsFirstThree = {9};
        // The list text is inserted unquoted, so "7" arrives as a number rather than a string.
        room->setDeckFromPhpBattleUserInfo(*user, parse(std::string("{\"userID\":1,\"notUseUnitList\":") + c.list + "}"));
        // The 9 must be gone in every case, including the non-list and the other mode, so clearing
        // does not depend on there being a list to read.
        EXPECT_EQ(user->notUseUnitIDs, c.all);
        EXPECT_EQ(user->notUseUnitIDsFirstThree, c.firstThree);
        TearDown();
    }
}

}  // namespace
}  // namespace readytest
