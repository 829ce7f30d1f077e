// Castle levels, walls, cannon, defence costs, castle skins, league classes
// and the raid tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// The fixture is used unchanged. All tests but the last build their own tables from inline JSON;
// the last one checks that the sample tables agree with each other.
class MasterCastleLeagueTest : public mastertest::MasterFixture {};

TEST_F(MasterCastleLeagueTest, CastleLevelByExperience) {
    MasterCastleArray castle;
    // The second argument picks the result when nothing is found: null for false, the shared empty
    // record for true.
    EXPECT_EQ(castle.getRecordByExp(0, false), nullptr) << "an empty table";
    EXPECT_EQ(castle.getRecordByExp(0, true), &MasterCastle::empty());
    ASSERT_TRUE(castle.initWithJsonText(table("{\"lv\": 2, \"nexp\": 300}, {\"lv\": 1, \"nexp\": 100}")));
    const struct {
        // nexp is the experience at which a level ends. 99 is below 100 and stays at level 1, 100
        // moves on to level 2, and 300 or more stays at level 2 because no later level exists.
        // Negative experience falls to the default record, level 0.
        int exp, level;
    } cases[] = {{-5, 0}, {0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 2}, {1000, 2}};
    for (const auto& c : cases) EXPECT_EQ(castle.getRecordByExp(c.exp, false)->lv, c.level) << c.exp;
    // The failed load drops both levels and leaves the default record, so even 50 now gives level
    // 0.
    EXPECT_FALSE(castle.initWithJsonText(std::string("{}")));
    EXPECT_EQ(castle.getRecordByExp(50, false)->lv, 0) << "only the default record";
}

TEST_F(MasterCastleLeagueTest, SkinsOfAKindAndTheNextOne) {
    MasterBuguCastleArray skins;
    ASSERT_TRUE(skins.initWithJsonText(
        table("{\"id\": 9, \"type\": 2}, {\"id\": 4, \"type\": 2}, {\"id\": 7, \"type\": 2, \"dispOff\": 2},"
              "{\"id\": 5, \"type\": 3}, {\"id\": 6, \"type\": 1, \"dispOff\": 1}")));
    std::vector<const MasterBuguCastle*> kind{&MasterBuguCastle::empty(), &MasterBuguCastle::empty()};
    skins.getMasterBuguCastleWithEType(2, kind);
    // The three are 4, 7 and 9 in ID order. Skin 7 is among them although its dispOff is set, so
    // callers that show the list must test isEnableDisplay() themselves.
    ASSERT_EQ(kind.size(), 3u) << "the list is emptied first";
    EXPECT_EQ(kind[0]->id, 4);
    EXPECT_EQ(kind[2]->id, 9);
    const struct {
        int id;
        bool wrap;
        // The next skin is the one with the next larger ID of the same type. Wrapping leads from 9
        // back to 4, and from 5, alone in its type, to itself. An unknown ID such as 8 gives null
        // even with wrap.
        int next;  // -1: null
    } cases[] = {{7, false, 9}, {9, true, 4}, {9, false, -1}, {4, false, 7}, {5, true, 5}, {5, false, -1},
                 {8, true, -1}, {0, false, -1}};
    for (const auto& c : cases) {
        const MasterBuguCastle* next = skins.getNextMasterBuguCastleByID(c.id, c.wrap);
        EXPECT_EQ(next ? next->id : -1, c.next) << c.id << (c.wrap ? " wrap" : "");
    }
    // Both 1 and 2 in dispOff hide a skin; skin 4 leaves the field out and is shown.
    EXPECT_FALSE(skins.getMasterBuguCastleWithID(7, false)->isEnableDisplay());
    EXPECT_FALSE(skins.getMasterBuguCastleWithID(6, false)->isEnableDisplay());
    EXPECT_TRUE(skins.getMasterBuguCastleWithID(4, false)->isEnableDisplay());
    EXPECT_EQ(skins.getMasterBuguCastleWithID(404, false), nullptr);
    EXPECT_EQ(skins.getMasterBuguCastleWithID(404, true), &MasterBuguCastle::empty());
    EXPECT_FALSE(skins.initWithJsonFile("MissingSkins.json"));
    EXPECT_EQ(skins.size(), 0u);
}

TEST_F(MasterCastleLeagueTest, RaidTablesHaveNoDefaultRecord) {
    MasterSubdueArray raids;
    MasterLeagueArray leagues;
    ASSERT_TRUE(raids.initWithJsonText(table("{\"id\": 3}, {\"id\": 1, \"nameTID\": \"R1\"}")));
    ASSERT_TRUE(leagues.initWithJsonText(table("{\"id\": 1}")));
    // The raid table has no record 0 while the league table does, so a walk over raids starts at a
    // real one.
    EXPECT_EQ(raids.getRecord(0), nullptr);
    EXPECT_NE(leagues.getRecord(0, false), nullptr);
    EXPECT_EQ(raids.getFirst()->nameTID, "R1");
    EXPECT_EQ(raids.getNextRecord(1)->id, 3);
    EXPECT_EQ(raids.getNextRecord(3), nullptr);
    // ID 2 is not in the table, so the result is null and not the next larger record, 3.
    EXPECT_EQ(raids.getNextRecord(2), nullptr);
    // This is valid JSON without the expected record list. It counts as a failure and also clears
    // the raids loaded earlier.
    EXPECT_FALSE(raids.initWithJsonText(std::string("{\"Raid\": []}")));
    EXPECT_EQ(raids.size(), 0u);
    EXPECT_EQ(raids.getFirst(), nullptr);
}

TEST_F(MasterCastleLeagueTest, StageEquipmentSlotsAndStagesOfARaid) {
    MasterSubdueStageArray stages;
    // The equip list is fitted to three slots: [5] is filled up with zeros, the fourth entry of
    // [1, 2, 3, 4] is dropped, and the plain number 9 gives three zeros.
    ASSERT_TRUE(stages.initWithJsonText(table(
        "{\"stageID\": 1, \"subdueID\": 4, \"equip\": [5]}, {\"stageID\": 2, \"subdueID\": 4, \"equip\": []},"
        "{\"stageID\": 3, \"subdueID\": 5, \"equip\": [1, 2, 3, 4]}, {\"stageID\": 6, \"subdueID\": 4, \"equip\": 9}")));
    const struct {
        int stage;
        int slots[3];
    } cases[] = {{1, {5, 0, 0}}, {2, {0, 0, 0}}, {3, {1, 2, 3}}, {6, {0, 0, 0}}};
    for (const auto& c : cases) {
        const MasterSubdueStage* s = stages.getRecord(c.stage);
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s->equip[i], c.slots[i]) << c.stage << " slot " << i;
    }
    EXPECT_EQ(stages.getRecord(0), nullptr);
    std::vector<int> ids{70, 71};
    // Unlike the skin list, this vector is appended to, and the result is its total size: the 2
    // IDs already there plus 3 found make 5. A raid without stages therefore also returns 5 here.
    EXPECT_EQ(stages.enumerateStageIDWithSubdueID(4, ids), 5);
    EXPECT_EQ(ids, (std::vector<int>{70, 71, 1, 2, 6}));
    EXPECT_EQ(stages.enumerateStageIDWithSubdueID(9, ids), 5);
}

TEST_F(MasterCastleLeagueTest, LeagueClassesCountAndPointRanges) {
    MasterLeagueArray leagues;
    // Classes with requirement 2 are the ones that have a point range. Class 1 runs from its own
    // value, 100, to one below the next such class, 300 - 1 = 299; the 200 of class 2 is passed
    // over.
    ASSERT_TRUE(leagues.initWithJsonText(table(
        "{\"id\": 1, \"requirement\": 2, \"value\": 100}, {\"id\": 2, \"requirement\": 1, \"value\": 200},"
        "{\"id\": 3, \"requirement\": 2, \"value\": 300}")));
    EXPECT_EQ(leagues.getClassCount(), 3);
    int low = -1, high = -1;
    ASSERT_TRUE(leagues.getLeaguePointRange(1, 999, low, high));
    EXPECT_EQ(low, 100);
    EXPECT_EQ(high, 299) << "up to the next league-point class";
    ASSERT_TRUE(leagues.getLeaguePointRange(3, 999, low, high));
    EXPECT_EQ(low, 300);
    EXPECT_EQ(high, 999) << "the last class reaches the given maximum";
    // Class 2 fails because of its requirement and class 7 because it does not exist. Callers must
    // check the result before using low and high.
    EXPECT_FALSE(leagues.getLeaguePointRange(2, 999, low, high));
    EXPECT_FALSE(leagues.getLeaguePointRange(7, 999, low, high));

    // The capture has to exist before the count runs. It also covers the load, so the single line
    // expected below means the load itself logs nothing.
    mastertest::LogCapture log;
    ASSERT_TRUE(leagues.initWithJsonText(table("{\"id\": 1}, {\"id\": 2}, {\"id\": 4}, {\"id\": 5}")));
    // Classes are counted upward from ID 1 until one is absent. With 1, 2, 4 and 5 the count ends
    // at 2, so league IDs must be consecutive.
    EXPECT_EQ(leagues.getClassCount(), 2) << "the count stops at the gap";
    EXPECT_EQ(log.lines().size(), 1u) << "and says so";
    ASSERT_TRUE(leagues.initWithJsonText(table("")));
    EXPECT_EQ(leagues.getClassCount(), 0);
    MasterLeagueArray none;
    EXPECT_EQ(none.getClassCount(), 0);
}

TEST_F(MasterCastleLeagueTest, SampleCastleAndLeagues) {
    useSampleResources();
    MasterData* m = master();
    ASSERT_TRUE(m->initMasterData());
    EXPECT_EQ(m->mMasterCastleArray.getRecordByExp(0, false)->lv, 1);
    // Up to the level that opens the league.
    EXPECT_EQ(m->mMasterCastleArray.getRecordByExp(1 << 30, false)->lv, 5);
    for (int lv = 1; lv <= 3; ++lv) {
        const MasterWall* wall = m->mMasterWallArray.getRecord(lv, false);
        ASSERT_NE(wall, nullptr);
        // A skin ID of 0 means that no skin is set. Otherwise the lookup passes true, so a wrong
        // ID gives the empty record and a failed comparison instead of a null dereference.
        if (wall->centerBguCslID) {
            EXPECT_EQ(m->mMasterBuguCastleArray.getMasterBuguCastleWithID(wall->centerBguCslID, true)->type,
                      MasterBuguCastle::EType_CenterWall);
        }
        if (wall->sideBguCslID) {
            EXPECT_EQ(m->mMasterBuguCastleArray.getMasterBuguCastleWithID(wall->sideBguCslID, true)->type,
                      MasterBuguCastle::EType_SideWall);
        }
        const MasterCannon* cannon = m->mMasterCannonArray.getRecord(lv, false);
        ASSERT_NE(cannon, nullptr);
        if (cannon->cannonBguCslID) {
            EXPECT_EQ(m->mMasterBuguCastleArray.getMasterBuguCastleWithID(cannon->cannonBguCslID, true)->type,
                      MasterBuguCastle::EType_Cannon);
        }
    }
    EXPECT_EQ(m->mMasterSummonsBallArray.getRecord(3, true)->money, 0);
    EXPECT_EQ(m->mMasterLeagueArray.getClassCount(), 3);
    // The vector starts empty, so the returned size is exactly the number of stages found.
    std::vector<int> stages;
    EXPECT_EQ(m->mMasterSubdueStageArray.enumerateStageIDWithSubdueID(1, stages), 8) << "the sample raid's stages of both modes";
    for (int id : stages) {
        const MasterSubdueStage* s = m->mMasterSubdueStageArray.getRecord(id);
        ASSERT_NE(s, nullptr);
        EXPECT_NE(m->mMasterSubdueArray.getRecord(s->subdueID), nullptr);
        EXPECT_NE(m->mMasterUnitParameterArray.getMasterUnitParameterWithID(s->unitID, false), nullptr);
    }
}

}  // namespace
