// Badges and their display, trophy icons, the help entries and the tutorial
// script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterFaq.h"
#include "CastleTown/MasterData/MasterTutorial.h"
#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// The fixture adds nothing to its base. The first four tests fill local table objects from inline
// JSON, and only the last one goes through master(), after useSampleResources().
class MasterBadgeHelpTest : public mastertest::MasterFixture {};

TEST_F(MasterBadgeHelpTest, BadgeOfAUnitAndRankAndItsDisplay) {
    MasterBadgeArray badges;
    MasterBadgeDispDataArray disp;
    // Badges 8 and 3 both match unit 7 at rank 1, with the larger ID written first, so the
    // expected 3 cannot come from text order.
    ASSERT_TRUE(badges.initWithJsonText(
        table("{\"bdgID\": 8, \"bdgUnitID\": 7, \"bdgRank\": 1}, {\"bdgID\": 3, \"bdgUnitID\": 7, \"bdgRank\": 1},"
              "{\"bdgID\": 4, \"bdgUnitID\": 7, \"bdgRank\": 2}")));
    // Display records are found by badge ID. Unit 7 at rank 1 leads to badge 3 and its "f3", while
    // rank 2 leads to badge 4, which has no display record.
    ASSERT_TRUE(disp.initWithJsonText(table("{\"id\": 3, \"faceName\": \"f3\"}")));
    EXPECT_EQ(badges.getRecordWithUnitIDAndRank(7, 1)->bdgID, 3) << "the smaller ID";
    EXPECT_TRUE(badges.getRecordWithUnitIDAndRank(7, 1)->isUsed());
    // A miss yields the address of the shared empty() record, not null, which is why these checks
    // compare pointers and why a result can be dereferenced directly.
    EXPECT_EQ(badges.getRecordWithUnitIDAndRank(9, 1), &MasterBadge::empty());
    EXPECT_FALSE(MasterBadge::empty().isUsed());
    EXPECT_EQ(disp.getRecordWithUnitIDAndRank(badges, 7, 1)->faceName, "f3");
    EXPECT_EQ(disp.getRecordWithUnitIDAndRank(badges, 7, 2), &MasterBadgeDispData::empty()) << "no display record";
    EXPECT_EQ(disp.getRecordWithUnitIDAndRank(badges, 9, 1), &MasterBadgeDispData::empty()) << "no badge";
    EXPECT_EQ(disp.getRecordWithUnitIDAndRank(0, 0), &MasterBadgeDispData::empty());
}

TEST_F(MasterBadgeHelpTest, DisplayWalksMeetTheDefaultRecordFirst) {
    MasterBadgeDispDataArray disp;
    MasterTrophyIconArray trophies;
    // Before any load there is not even a default record. A successful load adds one with ID 0,
    // which is why the walk below starts at 0.
    EXPECT_EQ(disp.getFirst(), nullptr);
    ASSERT_TRUE(disp.initWithJsonText(table("{\"id\": 5}, {\"id\": 2}")));
    ASSERT_TRUE(trophies.initWithJsonText(table("{\"id\": 1, \"mmKind\": 1, \"ssBaseSC\": 80}")));
    std::vector<int> ids;
    for (const MasterBadgeDispData* d = disp.getFirst(); d; d = disp.getNextRecord(d->id)) ids.push_back(d->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 5}));
    // The argument must be the ID of an existing record: 3 lies between 2 and 5, yet the answer is
    // null and not record 5.
    EXPECT_EQ(disp.getNextRecord(3), nullptr);
    EXPECT_EQ(trophies.getFirst()->id, 0);
    EXPECT_EQ(trophies.getNextRecord(0)->ssBaseSC, 80);
    EXPECT_EQ(trophies.getNextRecord(1), nullptr);
}

TEST_F(MasterBadgeHelpTest, HelpEntriesByCategoryAndSort) {
    MasterFaqArray faq;
    // The entry without an ID reads as 0 and is dropped along with -1, so groups 8 and 9 vanish
    // and only 3 and 5 remain. Entry 7 has no sort value and lands under key 0.
    ASSERT_TRUE(faq.initWithJsonText(table(
        "{\"id\": 4, \"groupID\": 3, \"sort\": 1, \"titleID\": \"LATER\"},"
        "{\"id\": 2, \"groupID\": 3, \"sort\": 1, \"titleID\": \"EARLIER\"},"
        "{\"id\": 3, \"groupID\": 3, \"sort\": 0, \"titleID\": \"FIRST\", \"jumpGroupID\": 5, \"bodyTextID\": \"B\"},"
        "{\"id\": -1, \"groupID\": 9, \"sort\": 1}, {\"groupID\": 8, \"sort\": 1}, {\"id\": 7, \"groupID\": 5}")));
    const auto groups = faq.getRecord();
    ASSERT_EQ(groups.size(), 2u) << "entries with an ID of 0 or less are left out";
    ASSERT_EQ(groups.count(3), 1u);
    // This refers into the local groups object, so groups must outlive it and the reference taken
    // from it below.
    const MasterFaq::GROUP_RECORD& three = groups.at(3);
    ASSERT_EQ(three.size(), 2u);
    // Entry 4 comes first in the text and still wins over entry 2, so the clash is settled by ID
    // and not by the order of reading.
    EXPECT_EQ(three.at(1).titleID, "LATER") << "the larger ID remains";
    EXPECT_EQ(three.at(1).id, 4);
    const MasterFaq::ONE_RECORD& first = three.begin()->second;
    EXPECT_EQ(first.titleID, "FIRST");
    EXPECT_EQ(first.jumpGroupID, 5);
    EXPECT_EQ(first.bodyTextID, "B");
    EXPECT_EQ(first.groupID, 3);
    EXPECT_EQ(first.sort, 0);
    EXPECT_EQ(groups.at(5).at(0).id, 7);
    MasterFaqArray missing;
    EXPECT_FALSE(missing.initWithJsonFile("MasterFaq.json"));
    EXPECT_TRUE(missing.getRecord().empty());
}

TEST_F(MasterBadgeHelpTest, TutorialStepsInOrder) {
    MasterTutorialArray steps;
    ASSERT_TRUE(steps.initWithJsonText(
        table("{\"id\": 2, \"cmd\": \"END\"}, {\"id\": 1, \"cmd\": \"SKIT\", \"param5\": \"p5\"}")));
    // This table gets no record 0, so a walk starts at a real step: getFirst() is step 1 although
    // the text lists step 2 first.
    EXPECT_EQ(steps.getRecord(0), nullptr);
    EXPECT_EQ(steps.getFirst()->cmd, "SKIT");
    EXPECT_EQ(steps.getFirst()->param5, "p5");
    EXPECT_EQ(steps.getNextRecord(1)->cmd, "END");
    EXPECT_EQ(steps.getNextRecord(2), nullptr) << "after the last step";
    // A failed load also discards the two steps loaded before, taking the size from 2 to 0.
    EXPECT_FALSE(steps.initWithJsonText(std::string("[]")));
    EXPECT_EQ(steps.size(), 0u) << "no default record even on failure";
    EXPECT_FALSE(steps.initWithJsonFile("MasterTutorial2.json"));
}

TEST_F(MasterBadgeHelpTest, SampleBadgesTrophiesHelpAndTutorial) {
    // The sample resources must be chosen before initMasterData(); without them, loading a file by
    // name fails, as the tests above show.
    useSampleResources();
    MasterData* m = master();
    ASSERT_TRUE(m->initMasterData());
    for (const auto& entry : m->mMasterBadgeArray.getRecordMap()) {
        // The map holds its records through a base type. The cast is unchecked and relies on this
        // array storing MasterBadge objects.
        const auto& badge = static_cast<const MasterBadge&>(*entry.second);
        if (!badge.isUsed()) continue;
        EXPECT_NE(m->mMasterUnitParameterArray.getMasterUnitParameterWithID(badge.bdgUnitID, false), nullptr);
        // The left side searches by unit and rank, the right side by badge ID. If two badges
        // shared a unit and rank, the search would settle on the smaller ID and the check would
        // fail for the other.
        EXPECT_EQ(m->mMasterBadgeDispDataArray.getRecordWithUnitIDAndRank(badge.bdgUnitID, badge.bdgRank),
                  m->mMasterBadgeDispDataArray.getRecord(badge.bdgID, false));
    }
    const MasterTrophyIcon* trophy = m->mMasterTrophyIconArray.getRecord(1, false);
    ASSERT_NE(trophy, nullptr);
    EXPECT_NE(m->mMasterUnitParameterArray.getMasterUnitParameterWithID(trophy->unitID, false), nullptr);

    MasterFaqArray faq;
    ASSERT_TRUE(faq.initWithJsonFile("MasterFaq.json"));
    const auto groups = faq.getRecord();
    for (const auto& group : groups)
        for (const auto& entry : group.second)
            if (entry.second.jumpGroupID) {
                // A jumpGroupID of 0 means no jump and is skipped above; any other value must name
                // a group that exists.
                EXPECT_EQ(groups.count(entry.second.jumpGroupID), 1u);
            }
    MasterTutorialArray steps;
    ASSERT_TRUE(steps.initWithJsonFile("MasterTutorial2.json"));
    int count = 0;
    // With no default record to add one, the walk must visit exactly size() steps; a break in the
    // chain would leave the count short.
    for (const MasterTutorial* s = steps.getFirst(); s; s = steps.getNextRecord(s->id)) ++count;
    EXPECT_EQ(static_cast<size_t>(count), steps.size());
}

}  // namespace
