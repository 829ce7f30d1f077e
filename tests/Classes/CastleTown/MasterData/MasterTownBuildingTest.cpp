// Farm, food, storage, training, laboratory, vault, boost, storage-box and
// tip tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterTownStgBoxPos.h"
#include "CastleTown/MasterData/MasterTownTips.h"
#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Checks the town building tables by loading small JSON texts, wrapped by table(), into arrays
// made on the spot and comparing the derived lookups with hand-worked answers. Apart from the last
// test, each one builds its own arrays, so no records pass between them. The last test loads the
// sample resources into the shared master data and follows the references from one table to
// another. Records are dereferenced only after a load has been asserted, because a lookup with
// false as its second argument answers null for an unknown key.
class MasterTownBuildingTest : public mastertest::MasterFixture {};

TEST_F(MasterTownBuildingTest, CropSlotsKeepTheirPlaceAndDropEmptyOnes) {
    MasterFarmArray farms;
    ASSERT_TRUE(farms.initWithJsonText(
        table("{\"lv\": 1}, {\"lv\": 2, \"hvst\": [3, 0, 5]}, {\"lv\": 3, \"hvst\": [-1, 2, \"x\", 4]},"
              "{\"lv\": 4, \"hvst\": [1,2,3,4,5,6,7,8,9,10,11,12,13]}, {\"lv\": 5, \"hvst\": 7}")));
    EXPECT_TRUE(farms.getRecord(1, false)->getCrop().empty());
    // The slots 3, 0, 5 give the crops {3, 5}, while the raw array still has 5 at index 2: only
    // getCrop() filters, and slot positions are kept.
    EXPECT_EQ(farms.getRecord(2, false)->getCrop(), (std::vector<int>{3, 5}));
    EXPECT_EQ(farms.getRecord(2, false)->hvst[2], 5);
    // A negative slot and a text that is no number are dropped just like a zero slot.
    EXPECT_EQ(farms.getRecord(3, false)->getCrop(), (std::vector<int>{2, 4}));
    EXPECT_EQ(farms.getRecord(4, false)->getCrop().size(), 12u) << "elements past the twelfth are ignored";
    EXPECT_EQ(farms.getRecord(4, false)->hvst[11], 12);
    // A plain number where the array belongs leaves all slots empty and does not fail the load.
    EXPECT_TRUE(farms.getRecord(5, false)->getCrop().empty());
    // With true a missing level answers a default record instead of null, so the chained call may
    // go on.
    EXPECT_TRUE(farms.getRecord(99, true)->getCrop().empty());
    EXPECT_TRUE(farms.isLastElement(5));
}

TEST_F(MasterTownBuildingTest, FoodAnimationsByKindAppend) {
    MasterFoodAnmArray anims;
    ASSERT_TRUE(anims.initWithJsonText(
        table("{\"id\": 4, \"type\": 2, \"chgPer\": 30}, {\"id\": 2, \"type\": 2, \"chgPer\": 60},"
              "{\"id\": 3, \"type\": 5}")));
    std::vector<const MasterFoodAnm*> out;
    // The same list is passed twice without clearing, so four entries show that the call appends;
    // a caller who wants only one type must clear first.
    anims.getRecordsByFoodType(2, out);
    anims.getRecordsByFoodType(2, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0]->id, 2) << "ascending key order";
    EXPECT_EQ(out[1]->id, 4);
    EXPECT_EQ(out[2]->id, 2) << "a second call appends again";
    out.clear();
    // Nothing in the text has type 0; the match is the default record that a load keeps under id
    // 0.
    anims.getRecordsByFoodType(0, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]->id, 0) << "the default record has type 0";
    out.clear();
    anims.getRecordsByFoodType(9, out);
    EXPECT_TRUE(out.empty());
}

// The answer is the lowest laboratory level whose skillLv reaches the wanted skill level. Skill 3
// passes levels 1 and 2, which stop at 2, and lands on level 3 with its 5. Skill 0 and below are
// already met by the default record, hence level 0.
TEST_F(MasterTownBuildingTest, LaboratoryLevelForASkillLevel) {
    MasterLabArray labs;
    ASSERT_TRUE(labs.initWithJsonText(
        table("{\"lv\": 1, \"skillLv\": 2}, {\"lv\": 2, \"skillLv\": 2}, {\"lv\": 3, \"skillLv\": 5}")));
    const struct {
        int skill;
        int level;
    } cases[] = {{-4, 0}, {0, 0}, {1, 1}, {2, 1}, {3, 3}, {5, 3}};
    for (const auto& c : cases) {
        const MasterLab* lab = labs.getRecordBySkillLevel(c.skill, false);
        ASSERT_NE(lab, nullptr) << c.skill;
        EXPECT_EQ(lab->lv, c.level) << c.skill;
    }
    // No laboratory reaches 6, so the flag decides between null and the shared empty record.
    EXPECT_EQ(labs.getRecordBySkillLevel(6, false), nullptr);
    EXPECT_EQ(labs.getRecordBySkillLevel(6, true), &MasterLab::empty());
    MasterLabArray none;
    EXPECT_FALSE(none.initWithJsonFile("MissingLab.json"));
    // A failed load leaves not even the default record, so skill 0, answered with level 0 above,
    // now finds nothing.
    EXPECT_EQ(none.getRecordBySkillLevel(0, false), nullptr);
}

TEST_F(MasterTownBuildingTest, ThankYouTips) {
    MasterTownTipsArray tips;
    ASSERT_TRUE(tips.initWithJsonText(table(
        "{\"id\": 1, \"unit\": \"12a\", \"preCon1\": \"UNIT\", \"unitLv\": 1},"
        "{\"id\": 2, \"unit\": \"a12\", \"preCon1\": \"UNIT\", \"unitLv\": 1},"
        "{\"id\": 3, \"unit\": \"12\", \"preCon1\": \"UNIT\", \"unitLv\": 0},"
        "{\"id\": 4, \"unit\": \"12\", \"preCon1\": \"unit\", \"unitLv\": 3},"
        "{\"id\": 5, \"unit\": \"0\", \"preCon1\": \"UNIT\", \"unitLv\": 3},"
        "{\"id\": 6, \"unit\": \"99999999999\", \"preCon1\": \"UNIT\", \"unitLv\": 3},"
        "{\"id\": 7, \"unit\": \"-99999999999\", \"preCon1\": \"UNIT\", \"unitLv\": 3},"
        "{\"id\": 8, \"unit\": \"-7\", \"preCon1\": \"UNIT\", \"unitLv\": 3}")));
    // The index is the record id, and slot 0 is the default record. A tip counts when its unit
    // text reads as a nonzero number, preCon1 is exactly "UNIT" and unitLv is above 0. "12a" reads
    // as 12 and "-7" counts too, while "a12", "0" and the numbers too large for an int do not.
    const bool expected[] = {false, true, false, false, false, false, false, false, true};
    for (int id = 0; id <= 8; ++id) EXPECT_EQ(tips.getRecord(id, true)->isThankyouTips(), expected[id]) << id;
}

TEST_F(MasterTownBuildingTest, StorageBoxesPerLevel) {
    MasterTownStgBoxPosArray boxes;
    ASSERT_TRUE(boxes.initWithJsonText(
        table("{\"id\": 0, \"level\": 1, \"area\": 0, \"posX\": \"12.5\", \"posY\": \"-4\"},"
              "{\"id\": 1, \"level\": 1, \"area\": 1, \"posX\": \"x\"}, {\"id\": 2, \"level\": 2, \"area\": 0}")));
    // Id 0 is an ordinary row in this table, so level 1 has the boxes 0 and 1.
    EXPECT_EQ(boxes.getBoxCount(1), 2);
    EXPECT_EQ(boxes.getBoxCount(2), 1);
    EXPECT_EQ(boxes.getBoxCount(3), 0) << "a level no position names has no boxes";
    EXPECT_EQ(boxes.getAreaCount(), 1);
    // Positions are stored as text and converted when asked for; the "x" of box 1 becomes 0.
    EXPECT_FLOAT_EQ(boxes.getRecord(0, false)->getPosX(), 12.5f);
    EXPECT_FLOAT_EQ(boxes.getRecord(0, false)->getPosY(), -4.f);
    EXPECT_FLOAT_EQ(boxes.getRecord(1, false)->getPosX(), 0.f);
    MasterTownStgBoxPosArray missing;
    EXPECT_FALSE(missing.initWithJsonFile("MasterTownStgBoxPos.json"));
    EXPECT_EQ(missing.getBoxCount(1), 0);
}

TEST_F(MasterTownBuildingTest, SampleBuildingsAreConsistent) {
    // Has to come before the loads below: without it the same MasterTownStgBoxPos.json fails to
    // load, as the storage box test expects.
    useSampleResources();
    MasterData* m = master();
    ASSERT_TRUE(m->initMasterData());
    const MasterFarm* farm = m->mMasterFarmArray.getRecord(1, false);
    ASSERT_NE(farm, nullptr);
    ASSERT_FALSE(farm->getCrop().empty());
    // The walk ends at the first missing level, so it covers levels without gaps from 1 upwards.
    for (int lv = 1; m->mMasterFarmArray.getRecord(lv, false); ++lv)
        for (int food : m->mMasterFarmArray.getRecord(lv, false)->getCrop()) {
            const MasterFood* f = m->mMasterFoodArray.getRecord(food, false);
            // Stops the test before the null record would be dereferenced on the next step.
            ASSERT_NE(f, nullptr) << food;
            EXPECT_GT(f->plus, 0);
            std::vector<const MasterFoodAnm*> anims;
            // A food's id serves as the type of its animations, which ties the two tables
            // together.
            m->mMasterFoodAnmArray.getRecordsByFoodType(food, anims);
            EXPECT_FALSE(anims.empty()) << food;
        }
    EXPECT_TRUE(m->mMasterStorageArray.isLastElement(3));
    EXPECT_GT(m->mMasterTrainingArray.getRecord(1, false)->maxLv, 0);
    EXPECT_GT(m->mMasterVaultArray.getRecord(1, false)->maxMoney, 0);
    EXPECT_NE(m->mMasterLabArray.getRecordBySkillLevel(1, false), nullptr);
    EXPECT_NE(m->mMasterBoostArray.getRecord(1, false), nullptr);

    MasterTownTipsArray tips;
    ASSERT_TRUE(tips.initWithJsonFile("MasterTownTips.json"));
    EXPECT_TRUE(tips.getRecord(1, false)->isThankyouTips());
    // The tip names its unit as text; passing false makes a unit that is not in the table show up
    // as null.
    EXPECT_NE(m->mMasterUnitParameterArray.getMasterUnitParameterWithID(
                  MasterLoad::textToInt(tips.getRecord(1, false)->unit), false),
              nullptr);
    MasterTownStgBoxPosArray boxes;
    ASSERT_TRUE(boxes.initWithJsonFile("MasterTownStgBoxPos.json"));
    EXPECT_GT(boxes.getBoxCount(1), 0);
}

}  // namespace
