/*
 * Checks the global shop list from a parsed JSON answer through to what the town reads from it.
 * Each test loads the list first with InitShopItemListWithJson; InitShopItemListWithSaveData then
 * adds the egg marks, and the counts, lookups, removals and badge work on the result.
 * GetShopItemList() hands out the live container, so removals and clear() affect later calls.
 * Master records have to be loaded before the parse, because members left out of the answer are
 * filled from them.
 */
#include "CastleTown/ShopItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using namespace CslTown;

constexpr auto parse = testkit::parseJson;

Json::Value itemList() {
    std::ifstream in(TEST_SOURCE_DIR "/fixtures/shop/itemList.json");
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

// Returns the first match as a pointer into the live list. Look the item up again after a reload
// or removal instead of keeping the pointer.
const ShopItem* find(int id) {
    for (const ShopItem& item : GetShopItemList())
        if (item.id == id) return &item;
    return nullptr;
}

class ShopItemTest : public testkit::EngineTest {
protected:
    // Only 501 and 201 get master records, so any other id, such as 101, shows what an item
    // without a record receives.
    void SetUp() override {
        testkit::EngineTest::SetUp();
        auto* m = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(m->mMasterShopArray.initWithJsonText(
            R"({"ParamArray":[{"id":501,"mdl":"M501","anm":"A501","appFlag":3},)"
            R"({"id":201,"mdl":"M201","anm":"A201","appFlag":4}]})"));
    }
};

TEST_F(ShopItemTest, AnswerIsReadInOrderWithMasterFallbacks) {
    InitShopItemListWithJson(itemList());
    ASSERT_EQ(GetShopItemList().size(), 7u);
    EXPECT_EQ(GetShopItemList()[0].id, 101);
    EXPECT_EQ(GetShopItemList()[6].id, 502);

    const ShopItem* egg = find(201);
    EXPECT_EQ(egg->mdl, "M201");
    EXPECT_EQ(egg->anm, "A201");
    EXPECT_EQ(egg->appFlag, 4);
    EXPECT_FALSE(egg->newMark);
    EXPECT_NE(egg->startDate.mPassedSec, 0);
    EXPECT_LT(egg->startDate, egg->endDate);

    const ShopItem* res = find(501);
    // The fallback works per member: item 501 keeps its own model although the master has M501,
    // yet takes its animation A501 from that same record.
    EXPECT_EQ(res->mdl, "OWN_MDL") << "the answer's own model wins";
    EXPECT_EQ(res->anm, "A501");
    ASSERT_EQ(res->shopBonus.size(), 1u);
    EXPECT_EQ(res->shopBonus[0].value, 10);
    EXPECT_EQ(res->shopBonus[0].message, "M");
    EXPECT_FLOAT_EQ(res->dispScale, 1.0f);

    EXPECT_EQ(find(101)->appFlag, 0) << "no master record: the empty record's flag";
}

// Entries with equal itemID merge into one element whose count tells how many there were: itemID 7
// ends with count 2 and itemID 9 with count 1. Without the egg flag the list stays empty.
TEST_F(ShopItemTest, SpecialEggEntriesCollapseByItemIDAndNeedTheEggFlag) {
    InitShopItemListWithJson(itemList());
    const ShopItem* special = find(202);
    ASSERT_EQ(special->specialItemList.size(), 2u);
    EXPECT_EQ(special->specialItemList[0].itemID, 7);
    EXPECT_EQ(special->specialItemList[0].count, 2);
    EXPECT_EQ(special->specialItemList[0].kind, 3);
    EXPECT_EQ(special->specialItemList[1].itemID, 9);
    EXPECT_EQ(special->specialItemList[1].count, 1);
    EXPECT_TRUE(special->isPrecedeItem());
    EXPECT_TRUE(special->paidRubyOnlyEgg);
    EXPECT_FALSE(special->paidRubyOnly);

    EXPECT_TRUE(find(502)->specialItemList.empty()) << "no \"specialEgg\"";
    EXPECT_FALSE(find(201)->isPrecedeItem());
}

// A string for a number, 2.5 for an integer or an object for an array leaves the default, while
// paidRubyOnlyFlg accepts the number 1 as true. The bare 3 still produces an item, hence a size of
// 2.
TEST_F(ShopItemTest, MembersOfTheWrongTypeKeepDefaults) {
    InitShopItemListWithJson(parse(
        R"([{"id":"9","cat1":2.5,"newMark":"1","endDate":12,"shopBonus":{"id":1},"paidRubyOnlyFlg":1,"percent":true}, 3])"));
    ASSERT_EQ(GetShopItemList().size(), 2u);
    const ShopItem& item = GetShopItemList()[0];
    EXPECT_EQ(item.id, 0);
    EXPECT_EQ(item.cat1, 0);
    EXPECT_FALSE(item.newMark);
    EXPECT_EQ(item.endDate.mPassedSec, 0);
    EXPECT_TRUE(item.shopBonus.empty());
    EXPECT_TRUE(item.paidRubyOnly);
    EXPECT_EQ(item.percent, 0);

    // The first pass starts with two items loaded, so an empty result also shows that an answer
    // that is no array discards the old list.
    for (const char* bad : {"null", "{}", "\"x\"", "7"}) {
        InitShopItemListWithJson(parse(bad));
        EXPECT_TRUE(GetShopItemList().empty()) << bad;
    }
}

// Save record 6 is keyed by the item id as text and holds 1 once an egg has been seen. Saving
// category 2 writes that record but leaves the loaded items alone.
TEST_F(ShopItemTest, EggNewMarksFollowSaveRecordSix) {
    InitShopItemListWithJson(itemList());
    InitShopItemListWithSaveData();
    EXPECT_TRUE(find(201)->newMark) << "not yet seen";
    EXPECT_FALSE(find(501)->newMark) << "only eggs get the mark";

    SaveShopItemNewMarkFlag(5);
    EXPECT_EQ(Util::SaveData::getInt(6, "201", 0), 0) << "another category";
    SaveShopItemNewMarkFlag(2);
    EXPECT_EQ(Util::SaveData::getInt(6, "201", 0), 1);
    EXPECT_EQ(Util::SaveData::getInt(6, "202", 0), 1);
    EXPECT_TRUE(find(201)->newMark) << "the screen clears its own marks";

    // The mark goes only when the list is rebuilt and the save data applied again, in that order.
    InitShopItemListWithJson(itemList());
    InitShopItemListWithSaveData();
    EXPECT_FALSE(find(201)->newMark);
}

// Category 0 spans the others: 4 is the sum of 1, 1 and 2 from categories 1, 2 and 5, so three of
// the seven items are not counted.
TEST_F(ShopItemTest, ShopButtonCountSkipsCategoryThreeAndRubyCosts) {
    InitShopItemListWithJson(itemList());
    struct Case {
        int category;
        int count;
    } cases[] = {{0, 4}, {1, 1}, {2, 1}, {3, 0}, {5, 2}, {8, 0}};
    for (const Case& c : cases) EXPECT_EQ(GetShopItemListCount(c.category), c.count) << c.category;
}

TEST_F(ShopItemTest, LookupsAndRemoval) {
    InitShopItemListWithJson(itemList());
    ASSERT_NE(GetWorkerShopItemPtr(3), nullptr);
    EXPECT_EQ(GetWorkerShopItemPtr(3)->id, 102);
    EXPECT_EQ(GetWorkerShopItemPtr(5), nullptr);

    // The 99 is planted to show that GetEggNewList replaces the vector's contents instead of
    // appending.
    std::vector<int> eggs = {99};
    GetEggNewList(eggs);
    EXPECT_EQ(eggs, (std::vector<int>{201, 502}));

    EXPECT_FALSE(RemoveShopItem(999));
    EXPECT_EQ(GetShopItemList().size(), 7u);
    EXPECT_TRUE(RemoveShopItem(101));
    EXPECT_EQ(GetShopItemList().size(), 6u);
    // Takes two of the six remaining items, among them 502, which was last in the list; 301 is now
    // at the end.
    RemoveShopItemKindFull();
    EXPECT_EQ(GetShopItemList().size(), 4u);
    EXPECT_EQ(GetShopItemList().back().id, 301);
}

TEST_F(ShopItemTest, BadgeCountsListedWorkersOnceAndHonoursExclusions) {
    // A farm worker in the master table costs nothing the player lacks, so it
    // could be bought; the listed farm worker must not count it a second time.
    auto* m = DataBase::MasterData::sharedMasterData();
    ASSERT_TRUE(m->mMasterShopArray.initWithJsonText(
        R"({"ParamArray":[{"id":101,"cat1":1,"itemNum":2,"unitType":1,"prime":0},)"
        R"({"id":104,"cat1":1,"itemNum":4,"unitType":1,"prime":0}]})"));
    InitShopItemListWithJson(itemList());
    const int baseline = GetShopBadgeCount();
    EXPECT_TRUE(GetCurrentPlayerInfo()->canBuyWorker(4, false));
    EXPECT_TRUE(GetCurrentPlayerInfo()->canBuyWorker(2, false));
    EXPECT_EQ(baseline, 2) << "listed farm worker + buyable vault worker; the ruby worker not";

    std::vector<int> exclude = {101};
    EXPECT_EQ(GetShopBadgeCount(&exclude), 2) << "excluded: the farm counts once, as buyable";

    // With nothing listed, both workers are counted from the master table alone, so the badge is
    // still 2.
    GetShopItemList().clear();
    EXPECT_EQ(GetShopBadgeCount(), 2);
}

}  // namespace
