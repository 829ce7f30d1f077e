// Items, exchange items, shop, tickets, cool-time resets, assist points,
// equipment sets, members cards and unit-bound equipment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MasterDataFixture.h"

namespace {

using namespace DataBase;
using mastertest::table;

// Loads small JSON tables into the item and shop arrays and checks their lookups by key, by a
// second field, as a list or as a walk in key order. Most tests fill local arrays with text
// wrapped by table() and query them at once, so they share no records. The last test instead loads
// the sample resources through master() and checks that IDs held by one table resolve in another.
// The bool given to a lookup decides what a miss returns: false gives null, true gives the type's
// shared empty record or an empty list.
class MasterItemShopTest : public mastertest::MasterFixture {};

TEST_F(MasterItemShopTest, ItemNameTextIds) {
    MasterItemArray items;
    ASSERT_TRUE(items.initWithJsonText(table("{\"id\": 1, \"nameTid\": \"KEEN\"}, {\"id\": 2, \"nameTid\": \"\"}")));
    // The non-empty start value shows that a failed lookup overwrites the output with an empty
    // string instead of leaving the old text in it.
    std::string tid = "stale";
    EXPECT_TRUE(items.getItemNameTid(1, tid));
    EXPECT_EQ(tid, "KEEN");
    tid = "stale";
    EXPECT_FALSE(items.getItemNameTid(2, tid)) << "an empty name";
    EXPECT_EQ(tid, "");
    tid = "stale";
    EXPECT_FALSE(items.getItemNameTid(3, tid)) << "a missing item";
    EXPECT_EQ(tid, "");
    EXPECT_FALSE(items.getItemNameTid(0, tid)) << "the default record has no name";

    MasterItemExchangeArray exchange;
    ASSERT_TRUE(exchange.initWithJsonText(table("{\"id\": 4, \"nameTid\": \"EXCH\"}")));
    EXPECT_TRUE(exchange.getItemExchangeNameTid(4, tid));
    EXPECT_EQ(tid, "EXCH");
    EXPECT_FALSE(exchange.getItemExchangeNameTid(5, tid));
    EXPECT_EQ(tid, "");
}

TEST_F(MasterItemShopTest, WorkersAndCategories) {
    MasterShopArray shop;
    // Rows 30, 20 and 10 share itemNum 3 and stand out of ID order. The worker lookup accepts only
    // category 1, so it passes over row 10, although that has the smallest ID, and picks 20 over
    // 30.
    ASSERT_TRUE(shop.initWithJsonText(
        table("{\"id\": 30, \"cat1\": 1, \"itemNum\": 3}, {\"id\": 20, \"cat1\": 1, \"itemNum\": 3},"
              "{\"id\": 10, \"cat1\": 2, \"itemNum\": 3}, {\"id\": 40, \"cat1\": 1, \"itemNum\": 8}")));
    ASSERT_NE(shop.getWorkerRecord(MasterShop::WorkerType_Training, false), nullptr);
    EXPECT_EQ(shop.getWorkerRecord(MasterShop::WorkerType_Training, false)->id, 20) << "the smaller ID";
    EXPECT_EQ(shop.getWorkerRecord(MasterShop::WorkerType_Bar, false)->id, 40);
    EXPECT_EQ(shop.getWorkerRecord(MasterShop::WorkerType_Farm, false), nullptr);
    EXPECT_EQ(shop.getWorkerRecord(MasterShop::WorkerType_Farm, true), &MasterShop::empty());

    std::vector<const MasterShop*> list{&MasterShop::empty()};
    // Category 1 adds rows 20, 30 and 40 in ID order behind the element already there, which makes
    // 4.
    shop.getRecordList(1, list);
    ASSERT_EQ(list.size(), 4u) << "appended to what the list held";
    EXPECT_EQ(list[1]->id, 20);
    EXPECT_EQ(list[3]->id, 40);
    list.clear();
    // Category 0 acts as no filter: the default record and all four rows make 5, with row 10 of
    // category 2 among them.
    shop.getRecordList(0, list);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0]->id, 0) << "category 0 lists the default record first";
    EXPECT_EQ(list[1]->id, 10);
}

TEST_F(MasterItemShopTest, TicketsAndResetsByItemType) {
    MasterChallengeTicketArray tickets;
    // Both rows name item 20, so the order of the keys decides: ID 3 is found although ID 5 comes
    // first in the text.
    ASSERT_TRUE(tickets.initWithJsonText(table("{\"id\": 5, \"itemID\": 20}, {\"id\": 3, \"itemID\": 20}")));
    EXPECT_EQ(tickets.getRecordItemID(20, false)->id, 3);
    EXPECT_EQ(tickets.getRecordItemID(21, false), nullptr);
    EXPECT_EQ(tickets.getRecordItemID(21, true), &MasterChallengeTicket::empty());
    EXPECT_EQ(tickets.getRecordItemID(0, false)->id, 0) << "the default record has item type 0";

    MasterCoolTimeResetArray resets;
    // Row 102 has no dialog, so getting "DLG" back proves that row 101, the smaller ID, was
    // chosen.
    ASSERT_TRUE(resets.initWithJsonText(
        table("{\"id\": 102, \"coolResetItemID\": 46}, {\"id\": 101, \"coolResetItemID\": 46, "
              "\"useDiakogID\": \"DLG\"}")));
    EXPECT_EQ(resets.getRecordForResetItemID(46, false)->useDiakogID, "DLG");
    EXPECT_EQ(resets.getRecordForResetItemID(47, false), nullptr);
    EXPECT_EQ(resets.getRecordForResetItemID(47, true), &MasterCoolTimeReset::empty());
}

TEST_F(MasterItemShopTest, EquipmentSetWeaponLists) {
    MasterBuguSetArray sets;
    // The list is split at commas and each piece gives one int. The trailing comma in "10,20,"
    // leaves an empty last piece that reads as 0, and "x" reads as 0 too, so positions are kept.
    // An empty or absent field gives an empty list, not a single 0, and the bare number 42 works
    // like the text "42".
    ASSERT_TRUE(sets.initWithJsonText(
        table("{\"id\": 1, \"getWeaponIDs\": \"10,20,\"}, {\"id\": 2, \"getWeaponIDs\": \"\"}, {\"id\": 3},"
              "{\"id\": 4, \"getWeaponIDs\": \"7,x,-2\"}, {\"id\": 5, \"getWeaponIDs\": 42}")));
    EXPECT_EQ(sets.getRecord(1, false)->weaponIDs, (std::vector<int>{10, 20, 0}));
    EXPECT_TRUE(sets.getRecord(2, false)->weaponIDs.empty());
    EXPECT_TRUE(sets.getRecord(3, false)->weaponIDs.empty());
    EXPECT_EQ(sets.getRecord(4, false)->weaponIDs, (std::vector<int>{7, 0, -2}));
    EXPECT_EQ(sets.getRecord(5, false)->weaponIDs, (std::vector<int>{42}));
    MasterBuguSet reread;
    reread.initWithJson(Json::Value(Json::objectValue));
    EXPECT_TRUE(reread.weaponIDs.empty());
}

TEST_F(MasterItemShopTest, MembersCardsWalkInKeyOrder) {
    MasterMembersCardArray cards;
    // Before a load there is not even a default record, so the walk has no start.
    EXPECT_EQ(cards.get1stElement(), nullptr);
    ASSERT_TRUE(cards.initWithJsonText(table("{\"id\": 9, \"csltBtnName\": \"b9\"}, {\"id\": 2, \"csltBtnName\": \"b2\"}")));
    std::vector<int> ids;
    // The walk starts at the smallest key and ends when null follows the greatest. The default
    // record under key 0 takes part in it, so callers who want real cards must skip it.
    for (const MasterMembersCard* c = cards.get1stElement(); c; c = cards.getNextElement(c)) ids.push_back(c->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 2, 9}));
    EXPECT_EQ(cards.get1stElement()->csltBtnName, "");
    EXPECT_EQ(cards.getNextElement(nullptr), nullptr);
    // Key 5 lies between 2 and 9. Null instead of card 9 shows that the walk needs the given key
    // itself in the table, not merely a greater one.
    MasterMembersCard stranger;
    stranger.id = 5;
    EXPECT_EQ(cards.getNextElement(&stranger), nullptr) << "a key the table lacks";
}

TEST_F(MasterItemShopTest, UnitBoundEquipment) {
    MasterBuguKibidangoArray kibi;
    // Units 0, 8 and 9 each break one condition of the index by unit: no unit, a negative
    // equipment ID, and no equipment ID at all.
    ASSERT_TRUE(kibi.initWithJsonText(table(
        "{\"bguID\": 12, \"bguUnitID\": 7, \"bguEqPos\": 6}, {\"bguID\": 5, \"bguUnitID\": 7, \"bguDispOff\": 1},"
        "{\"bguID\": 6, \"bguUnitID\": 0}, {\"bguID\": -3, \"bguUnitID\": 8}, {\"bguUnitID\": 9},"
        "{\"bguID\": 13, \"bguUnitID\": 7, \"bguPPos1\": \"weapon\", \"bguMoveN\": 2, \"bguSE\": \"SE\"}")));
    ASSERT_NE(kibi.getBuguIDArrByUnitID(7, false), nullptr);
    // The index lists equipment by ascending ID, not in the text order 12, 5, 13.
    EXPECT_EQ(*kibi.getBuguIDArrByUnitID(7, false), (std::vector<int>{5, 12, 13}));
    EXPECT_EQ(kibi.getBuguIDArrByUnitID(0, false), nullptr);
    EXPECT_EQ(kibi.getBuguIDArrByUnitID(8, false), nullptr) << "negative IDs are not indexed";
    EXPECT_EQ(kibi.getBuguIDArrByUnitID(9, false), nullptr) << "nor the record under key 0";
    EXPECT_TRUE(kibi.getBuguIDArrByUnitID(9, true)->empty());
    EXPECT_TRUE(kibi.getMasterBuguKibidangoWithBuguID(12, false)->isSpdUp());
    EXPECT_TRUE(kibi.getMasterBuguKibidangoWithBuguID(12, false)->isEnableDisplay());
    EXPECT_FALSE(kibi.getMasterBuguKibidangoWithBuguID(5, false)->isEnableDisplay());
    EXPECT_FALSE(kibi.getMasterBuguKibidangoWithBuguID(5, false)->isSpdUp());
    EXPECT_EQ(kibi.getMasterBuguKibidangoWithBuguID(13, false)->bguPPos1, "weapon");
    EXPECT_EQ(kibi.getMasterBuguKibidangoWithBuguID(13, false)->bguMoveN, 2);
    EXPECT_EQ(kibi.getMasterBuguKibidangoWithBuguID(404, true), &MasterBuguKibidango::empty());

    // Text without the record array drops the old rows but leaves one default record. The missing
    // file further down leaves nothing, so even key 0 gives null.
    EXPECT_FALSE(kibi.initWithJsonText(std::string("{\"Other\": []}")));
    EXPECT_EQ(kibi.size(), 1u);
    EXPECT_EQ(kibi.getBuguIDArrByUnitID(7, false), nullptr) << "the index goes with the records";
    EXPECT_FALSE(kibi.initWithJsonFile("MissingKibidango.json"));
    EXPECT_EQ(kibi.getMasterBuguKibidangoWithBuguID(0, false), nullptr);
}

TEST_F(MasterItemShopTest, SampleItemsAndShopAreConsistent) {
    // The sample files must be in place before initMasterData() reads them.
    useSampleResources();
    MasterData* m = master();
    ASSERT_TRUE(m->initMasterData());
    std::string tid;
    for (int type : {MasterItem::EItemType_Keen, MasterItem::EItemType_Food, MasterItem::EItemType_Ruby,
                     MasterItem::EItemType_Ruby2, MasterItem::EItemType_CastlePoint, MasterItem::EItemType_DragonMedal,
                     MasterItem::EItemType_RareCoupon, MasterItem::EItemType_Kibidango})
        EXPECT_TRUE(m->mMasterItemArray.getItemNameTid(type, tid)) << type;
    for (int worker : {1, 2, 3, 4, 5, 8}) EXPECT_NE(m->mMasterShopArray.getWorkerRecord(worker, false), nullptr);
    const MasterChallengeTicket* ticket = m->mMasterChallengeTicketArray.getRecord(1, false);
    ASSERT_NE(ticket, nullptr);
    EXPECT_NE(m->mMasterDialogArray.getRecord(ticket->confirmDialogID.c_str(), false), nullptr);
    // A cool-time reset and its shop entry are joined by having the same ID.
    EXPECT_NE(m->mMasterShopArray.getRecord(m->mMasterCoolTimeResetArray.getRecordForResetItemID(46, true)->id, false),
              nullptr);
    for (int equip : m->mMasterBuguSetArray.getRecord(1, true)->weaponIDs)
        EXPECT_NE(m->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(equip, false), nullptr) << equip;
    EXPECT_EQ(m->mMasterAssistPointArray.getRecord(3, true)->ruby, 0) << "the top level";
    // Checks the index against the records: each equipment ID listed under unit 10000 must lead to
    // a record naming that unit.
    for (int equip : *m->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(10000, true))
        EXPECT_EQ(m->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(equip, true)->bguUnitID, 10000);
}

}  // namespace
