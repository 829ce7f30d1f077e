// Resource cost batches against a player made from "playerinfo" text: the
// checks and their error records, ruby prices, the subtraction and the
// purchases of what is missing, as the town's request queue sends them.

#include "CastleTown/ui/ResBatch.h"

#include <gtest/gtest.h>

#include "CastleTown/ActCmdBuyShortage.h"
#include "CastleTown/RubyPrice.h"
#include "TownMenuKit.h"

namespace CslTown {
// It must sit in the same namespace as ResBatchError. EXPECT_EQ and the vector comparison of two
// error lists call == from inside templates, where the operator is found through the namespace of
// its arguments, so an overload in the unnamed namespace below would not be seen.
bool operator==(const ResBatchError& a, const ResBatchError& b) {
    return a.itemType == b.itemType && a.code == b.code && a.shortage == b.shortage;
}
// googletest finds this by the same lookup and uses it in failure messages, which then read like
// {1, 1, 200} instead of a byte dump.
void PrintTo(const ResBatchError& e, std::ostream* out) {
    *out << "{" << e.itemType << ", " << e.code << ", " << e.shortage << "}";
}
}  // namespace CslTown

namespace {

using apitest::TownMenuTest;
using CslTown::ResBatch;
using CslTown::ResBatchError;

// One-point ruby curves: keen 1 per 10, food 1 per 5, castle points 1 per 2,
// dragon medals 2 each.
const char* kCurves = R"({"ParamArray":[
  {"id":1,"type":1,"resourceValue":10,"rubyValue":1},
  {"id":2,"type":2,"resourceValue":5,"rubyValue":1},
  {"id":4,"type":4,"resourceValue":2,"rubyValue":1},
  {"id":5,"type":5,"resourceValue":1,"rubyValue":2}]})";

// Starting stock for the tests: 300 keen of at most 3000, 100 food of at most 2000, 10 castle
// points, 3 dragon medals and 50 rubies. The expected shortages and prices are worked out from
// these numbers, so changing one here shifts results throughout.
class ResBatchTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        // The type in a curve row is not the item type a batch takes: castle points are row type 4
        // but item 7, dragon medals row type 5 but item 11. Keen and food are 1 and 2 in both.
        ASSERT_TRUE(master->mMasterRubyArray.initWithJsonText(std::string(kCurves)));
        setCastles(3000);
        ASSERT_TRUE(master->mMasterStorageArray.initWithJsonText(
            std::string(R"({"ParamArray":[{"id":1,"lv":1,"stSize":2000}]})")));
        setValues("");
        player->setCastleLevel(1);
        // Level 1 selects the one storage row loaded above, which gives the food limit of 2000.
        player->mFoodStorage.mLv = 1;
        setPlayer(R"({"keenCount":300,"foodCount":100,"castlePt":10,"dragonMedalCount":3,"rubyCount":50})");
        // Erasing leaves no map entry at all, which differs from a count of zero. The decrease
        // test relies on this when it looks for a new entry for item 40.
        player->mItemCounts.erase(20);
        player->mItemCounts.erase(40);
    }
};

TEST_F(ResBatchTest, MissingKeenGivesOneRecordItsPriceAndOnePurchaseOfTheDifference) {
    ResBatch batch;
    batch.setResUnit(1, 500);
    ASSERT_TRUE(batch.isShortage(true));
    ASSERT_EQ(batch.getErrors().size(), 1u);
    // A record holds item type, code and missing amount: 500 needed - 300 held = 200. At 1 ruby
    // per 10 keen that costs 20.
    EXPECT_EQ(batch.getErrors()[0], (ResBatchError{1, 1, 200}));
    EXPECT_EQ(batch.calcNeedRuby(), CslTown::calcRubyForKeen(200, true));
    EXPECT_EQ(batch.calcNeedRuby(), 20);
    batch.addShortageResCmd(*controller);
    const Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]["act"].asString(), "shop/buyShortageMoney");
    EXPECT_EQ(actions[0]["count"].asInt(), 200);
}

TEST_F(ResBatchTest, EachKindReportsItsOwnShortageAndOverageCodes) {
    // With one of item 20 held, a need of 3 is short by 2. Item 40 stays without an entry and
    // counts as 0 held.
    player->mItemCounts[20] = 1;
    const struct {
        int type;
        int need;
        ResBatchError shortage;
    } cases[] = {
        {1, 301, {1, 1, 1}}, {2, 150, {2, 2, 50}},  {7, 12, {7, 5, 2}},
        {11, 4, {11, 6, 1}}, {20, 3, {20, 7, 2}}, {40, 1, {40, 8, 1}},
    };
    for (const auto& c : cases) {
        ResBatch batch;
        batch.setResUnit(c.type, c.need);
        EXPECT_TRUE(batch.isInclude(c.type));
        EXPECT_TRUE(batch.isShortageByItemID(c.type));
        ASSERT_TRUE(batch.isShortage(true)) << c.type;
        EXPECT_EQ(batch.getErrors()[0], c.shortage) << c.type;
    }
    ResBatch over;
    over.setResUnit(1, 5000);  // the castle holds 3000
    over.setResUnit(2, 50);
    over.setResUnit(2, 2500);  // the storage holds 2000
    EXPECT_TRUE(over.isOverageThanMaxResByItemID(1));
    EXPECT_FALSE(over.check()) << "an overage ends the check";
    ASSERT_EQ(over.getErrors().size(), 2u) << "no shortage records after an overage";
    // The amount in an overage record is need minus held, not need minus limit: 5000 - 300 = 4700,
    // and 2500 - 100 = 2400 for food. Both kinds are also short, so shortage records would have
    // raised the list above two.
    EXPECT_EQ(over.getErrors()[0], (ResBatchError{1, 3, 4700}));
    EXPECT_EQ(over.getErrors()[1], (ResBatchError{2, 4, 2400}));
}

TEST_F(ResBatchTest, CheckKeepsTheShortageRecordsAndPassesWhenNothingIsMissing) {
    ResBatch batch;
    batch.setResUnit(1, 100);
    // Had the costs been added, 400 would exceed the 300 held and the check would fail. A need
    // equal to the stock passes, for keen here and for the 100 food.
    batch.setResUnit(1, 300);  // replaces the first cost
    batch.setResUnit(2, 100);
    EXPECT_TRUE(batch.check());
    EXPECT_TRUE(batch.getErrors().empty());
    EXPECT_EQ(batch.itemTypeToInstPtr(1)->getNeed(), 300);
    batch.setResUnit(7, 15);
    EXPECT_FALSE(batch.check());
    ASSERT_EQ(batch.getErrors().size(), 1u);
    EXPECT_EQ(batch.getErrors()[0], (ResBatchError{7, 5, 5}));
    batch.clearResUnit();
    EXPECT_FALSE(batch.isInclude(7));
    EXPECT_TRUE(batch.check());
}

// The item type by name and by number fill the same slot.
TEST_F(ResBatchTest, AnItemTypeByNameFillsTheSlotOfItsNumber) {
    using DataBase::MasterItem;
    ResBatch named;
    named.setResUnit(MasterItem::EItemType_Keen, 500);
    named.setResUnit(MasterItem::EItemType_Ruby, 500);
    ResBatch numbered;
    numbered.setResUnit(1, 500);
    EXPECT_TRUE(named.isInclude(1));
    EXPECT_FALSE(named.isInclude(5)) << "rubies have no slot";
    ASSERT_TRUE(named.isShortage(true));
    ASSERT_TRUE(numbered.isShortage(true));
    // Equal lists and prices also show that the ruby cost left no trace in the named batch.
    EXPECT_EQ(named.getErrors(), numbered.getErrors());
    EXPECT_EQ(named.calcNeedRuby(), numbered.calcNeedRuby());
}

TEST_F(ResBatchTest, OtherItemTypesAreIgnored) {
    ResBatch batch;
    for (int type : {0, 5, 6, 8, 36, 41, 99}) {
        // The amount is far above any stock or limit in the fixture, so a type that did get a slot
        // would show up as short. Callers of itemTypeToInstPtr have to expect null for such types.
        batch.setResUnit(type, 1000000);
        EXPECT_FALSE(batch.isInclude(type)) << type;
        EXPECT_FALSE(batch.isShortageByItemID(type)) << type;
        EXPECT_FALSE(batch.isOverageThanMaxResByItemID(type)) << type;
        EXPECT_EQ(batch.itemTypeToInstPtr(type), nullptr) << type;
    }
    EXPECT_TRUE(batch.check());
    EXPECT_EQ(batch.calcNeedRuby(), 0);
}

TEST_F(ResBatchTest, ACopyReadsWhatThePlayerHoldsNow) {
    ResBatch batch;
    batch.setResUnit(1, 500);
    batch.setResUnit(2, 50);
    ASSERT_TRUE(batch.isShortage(true));
    player->addKeenCount(-200);  // 100 left
    ResBatch copy(batch);
    EXPECT_EQ(copy.getErrors().size(), 1u) << "the records come along";
    // Checking again replaces the copied record rather than adding to it: entry 0 now says 500 -
    // 100 = 400, where the copied one said 200.
    ASSERT_TRUE(copy.isShortage(true));
    EXPECT_EQ(copy.getErrors()[0], (ResBatchError{1, 1, 400}));
    EXPECT_EQ(batch.itemTypeToInstPtr(1)->getShortageCount(), 200) << "the original keeps what it read";
    ResBatch assigned;
    assigned.setResUnit(7, 99);
    // Assignment drops the slots the target had and, like the copy constructor, reads the player's
    // stock afresh.
    assigned = batch;
    EXPECT_FALSE(assigned.isInclude(7));
    EXPECT_EQ(assigned.itemTypeToInstPtr(1)->getShortageCount(), 400);
}

// A price of -1 covers the batch as a whole, so callers must test for it before treating the
// result as a sum. The medal case needs 1 of the 3 held, so an unbuyable kind gives -1 even with
// nothing missing.
TEST_F(ResBatchTest, AKindThatCannotBeBoughtMakesTheWholeBatchUnbuyable) {
    setValues(R"({"id": 576, "value": 0})");
    const struct {
        std::vector<std::pair<int, int>> costs;
        int price;
    } cases[] = {
        {{{20, 1}}, -1},              // a coupon, even when nothing is short
        {{{40, 1}}, -1},
        {{{11, 1}}, -1},              // medals while value 576 is 0
        {{{1, 500}, {40, 1}}, -1},    // not 20 - 1
        {{{1, 500}, {2, 150}}, 30},   // 20 + 10
        {{{1, 100}, {7, 14}}, 2},
    };
    for (const auto& c : cases) {
        ResBatch batch;
        for (auto [type, need] : c.costs) batch.setResUnit(type, need);
        EXPECT_EQ(batch.calcNeedRuby(), c.price);
    }
    setValues(R"({"id": 576, "value": 1})");
    ResBatch medals;
    medals.setResUnit(11, 5);
    // With the value at 1 medals have a price: 5 - 3 = 2 missing, at 2 rubies each.
    EXPECT_EQ(medals.calcNeedRuby(), 4);
}

TEST_F(ResBatchTest, DecreaseTakesOnlyWhatCanBePaidAndItemsNeverGoBelowZero) {
    player->mItemCounts[20] = 2;
    ResBatch batch;
    batch.setResUnit(1, 500);
    batch.setResUnit(20, 5);
    batch.setResUnit(40, 3);  // not held at all
    // The batch is not all or nothing: both items are taken down to 0 although the keen in the
    // same batch is left alone. Item 40 gains an entry holding 0.
    batch.decrease(false);
    EXPECT_EQ(player->getKeenCount(), 300) << "short keen is left as it is";
    EXPECT_EQ(player->mItemCounts[20], 0);
    ASSERT_EQ(player->mItemCounts.count(40), 1u);
    EXPECT_EQ(player->mItemCounts[40], 0);

    player->addRubyCount(-45, false);  // 5 rubies: the 20 the keen costs are not there
    ResBatch paid;
    paid.setResUnit(1, 500);
    paid.decrease(true);
    EXPECT_EQ(player->getKeenCount(), 300);
    EXPECT_EQ(player->getRubyCount(), 5) << "no rubies are taken for a purchase that fails";
    player->addRubyCount(20, false);
    // The same batch succeeds once the player has 25 rubies, so affordability is judged at each
    // call. The 20 rubies buy 200 keen, 300 + 200 - 500 leaves 0, and 5 rubies remain.
    paid.decrease(true);
    EXPECT_EQ(player->getKeenCount(), 0);
    EXPECT_EQ(player->getRubyCount(), 5);
}

TEST_F(ResBatchTest, PurchasesAreQueuedInSlotOrderAndOnlyForBuyableKinds) {
    ResBatch batch;
    // Costs go in as 40, 7, 11, 2, 1, but the purchases come out as keen, food, castle points.
    // Items 40 and 11 are short too and queue nothing.
    batch.setResUnit(40, 9);
    batch.setResUnit(7, 14);
    batch.setResUnit(11, 9);
    batch.setResUnit(2, 150);
    batch.setResUnit(1, 301);
    batch.addShortageResCmd(*controller);
    const Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0]["act"].asString(), "shop/buyShortageMoney");
    EXPECT_EQ(actions[0]["count"].asInt(), 1);
    EXPECT_EQ(actions[1]["act"].asString(), "shop/buyShortageFood");
    EXPECT_EQ(actions[1]["count"].asInt(), 50);
    EXPECT_EQ(actions[2]["act"].asString(), "shop/buyShortageCP");
    EXPECT_EQ(actions[2]["count"].asInt(), 4);
}

TEST(ActCmdBuyShortage, WritesItsActionAndTheCountBought) {
    const struct {
        // The reference avoids slicing the derived commands. Brace initialisation of the aggregate
        // keeps each temporary alive as long as the array; copying the rows into a container would
        // leave dangling references.
        const CslTown::ActCmdBase& cmd;
        int id;
        const char* act;
    } cases[] = {
        {CslTown::ActCmdBuyShortageMoney(200), 110, "shop/buyShortageMoney"},
        {CslTown::ActCmdBuyShortageFood(200), 111, "shop/buyShortageFood"},
        {CslTown::ActCmdBuyShortageCastlePt(200), 112, "shop/buyShortageCP"},
    };
    for (const auto& c : cases) {
        Json::Value out;
        c.cmd.toJson(out);
        EXPECT_EQ(c.cmd.getCmdID(), c.id);
        EXPECT_EQ(out["act"].asString(), c.act);
        EXPECT_EQ(out["count"].asInt(), 200);
        // Two members means the command writes nothing besides act and count.
        EXPECT_EQ(out.size(), 2u);
    }
}

// A level-up paid with rubies buys the missing keen ahead of its start.
TEST_F(ResBatchTest, ARubyPaidLevelUpSendsThePurchaseAheadOfItsStart) {
    loadSampleTables();
    setCastles(5000);
    // Keen is not set here; the sums below count on the 300 from SetUp. The rubies must cover the
    // price of the rest.
    setPlayer(R"({"lab": [{"labID": 1, "lv": 1}], "rubyCount": 100})");
    CslTown::LabInfo* record = player->mLabs.findByID(1);
    ASSERT_NE(record, nullptr);
    CslTown::LabLvUpCtrl* lvUp = put(CslTown::LabLvUpCtrl::create(record, *controller));
    ASSERT_NE(lvUp, nullptr);
    const int need = lvUp->getNeedKeen();
    // Without a real gap there would be no purchase to observe.
    ASSERT_GT(need, 300);
    // The refused attempt must leave the queue and the stock untouched, or the totals checked
    // after the paid attempt would be off.
    EXPECT_NE(lvUp->tryStartLvUp(false), 0);
    ASSERT_EQ(lvUp->tryStartLvUp(true), 0);
    EXPECT_EQ(player->getKeenCount(), 0);
    // The price is computed because the need comes from the sample tables, not from a number fixed
    // in this test.
    EXPECT_EQ(player->getRubyCount(), 100 - CslTown::calcRubyForKeen(need - 300, true));
    const Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["act"].asString(), "shop/buyShortageMoney");
    EXPECT_EQ(actions[0]["count"].asInt(), need - 300);
    EXPECT_EQ(actions[1]["act"].asString(), "lab/construction");
}

}  // namespace
