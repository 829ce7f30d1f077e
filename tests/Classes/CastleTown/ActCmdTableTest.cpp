/*
 * Checks the action path table from three sides. A sample of IDs is compared with fixed paths,
 * then a walk over the whole table checks the shape of the paths and that the lookup by path
 * agrees with the index. The last test builds one report command and compares its ID, its path and
 * its JSON body with the entry at ID 202.
 */
#include "CastleTown/ActCmdTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/ActCmdSaveClashReport.h"
#include "support/EngineTest.h"

namespace {

// Entries spread over the whole table: a missing or doubled entry shifts
// every later ID and shows here.
TEST(ActCmdTable, PathsStandAtTheirIds) {
    const std::map<int, const char*> expected = {
        {0, "castle/connect"},
        {1, "user/login"},
        {13, "user/getTaskBonus"},
        {15, "user/getCreateDate"},
        {22, "food/crop"},
        {39, "castle/checkLeagueClassChange"},
        {50, "shop/buy"},
        {63, "bar/chatRoomList"},
        {72, "battle/questStart"},
        {91, "matching/waitMatching"},
        {97, "debug/battleRoomClear"},
        {104, "gps/info2"},
        {113, "help/info"},
        {125, "user/setTutorial"},
        {141, "user/ttAddMoney"},
        {148, "presentBox/info2"},
        {163, "league/rankingChara"},
        {165, "unit/rename"},
        {169, "assets/getList"},
        {187, "challengeItem/Info"},
        {202, "common/saveClashReport"},
        {212, "BuguCastle/dressUp"},
        {214, "BuguCastle/buguCastleRecipt"},
        {224, "gps/info2"},
        {229, "user/dataReplacement2"},
        {241, "castle/assistDispatch2"},
        {245, "bar/createChatRoomRecruit"},
        {251, "bar/denyChatRoomApply"},
    };
    // EXPECT_STREQ compares the characters; comparing the pointers would say nothing about the
    // text. The ID is printed on failure, so the first one reported lies at or after the point
    // where the table shifted.
    for (const auto& entry : expected) EXPECT_STREQ(cpActCmdTable[entry.first], entry.second) << entry.first;
}

// With 251 distinct paths and one repeat, the table holds 252 entries, IDs 0 to 251.
TEST(ActCmdTable, EveryPathIsAnAreaAndAVerbAndOnlyGpsInfo2Repeats) {
    std::set<std::string> seen;
    for (int id = 0; id < kActCmdTableSize; ++id) {
        std::string path = cpActCmdTable[id];
        size_t slash = path.find('/');
        // Has to stop the test: std::string::npos + 1 wraps to 0, so the checks below would search
        // from the start and mean nothing.
        ASSERT_NE(slash, std::string::npos) << id;
        EXPECT_GT(slash, 0u) << id;
        // Fails when nothing follows the slash. For "user/login" the slash is at 4 and the size is
        // 10, so 5 < 10 holds.
        EXPECT_LT(slash + 1, path.size()) << id;
        EXPECT_EQ(path.find('/', slash + 1), std::string::npos) << id;
        // The second member of insert's result is false when the path was already in the set.
        bool fresh = seen.insert(path).second;
        EXPECT_TRUE(fresh || (id == 224 && path == "gps/info2")) << id << " " << path;
        // The lookup by path finds the first entry.
        EXPECT_EQ(CslTown::ActCmdMgr::ActStringToActID(path.c_str()), id == 224 ? 104 : id);
    }
    EXPECT_EQ(seen.size(), 251u);
}

class ActCmdSaveClashReportTest : public testkit::EngineTest {};

TEST_F(ActCmdSaveClashReportTest, WritesExactlyItsActionAndMessage) {
    CslTown::ActCmdSaveClashReport report("x");
    EXPECT_EQ(report.getCmdID(), 202);
    EXPECT_STREQ(report.getCmdString(), "common/saveClashReport");
    Json::Value out(Json::objectValue);
    report.toJson(out);
    Json::Value expected(Json::objectValue);
    expected["act"] = "common/saveClashReport";
    expected["message"] = "x";
    // Compares the whole object, so an extra member fails the test as surely as a missing one.
    EXPECT_EQ(out, expected);
    EXPECT_EQ(report.getTarget(), nullptr);
    EXPECT_EQ(report.getCallback(), nullptr);
}

}  // namespace
