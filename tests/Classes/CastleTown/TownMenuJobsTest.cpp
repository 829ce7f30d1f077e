// The growth jobs the building menus start and finish, and the counts and
// marks the menus show, on the sample master tables.
#include <string>

#include "TownMenuKit.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/GrowActCmd.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/growth/SkillLvUpCtrl.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/TownMenuWindows.h"
#include "GUI/InputManager.h"
#include "support/WidgetTap.h"
#include "CastleTown/TownMenuBadges.h"
#include "CastleTown/VaultGrowCtrls.h"

namespace apitest {
namespace {

using namespace CslTown;

// Starts each test with the sample tables and a player of 5000 keen, 5000 food and no rubies whose
// laboratory, vault, walls and cannon are at level 1. The controllers take their price from this
// player and queue requests in the town controller until sendAndReadActions() forces them out as
// one batch.
class TownJobsTest : public TownMenuTest {
protected:
    void SetUp() override {
        TownMenuTest::SetUp();
        loadSampleTables();
        // Must follow the base SetUp(), which fetches `master` and `player`.
        setPlayer(R"({"keenCount": 5000, "foodCount": 5000, "rubyCount": 0,
                      "lab": [{"labID": 1, "lv": 1}], "vault": [{"vaultID": 1, "lv": 1}],
                      "castleInfo": {"castleLv": 3, "centerWallLv": 1, "sideWallLv": 1, "cannonLv": 1}})");
        // Points into the player's own records, so tests read the raised level back from it. The
        // later setPlayer() calls here carry no "lab" member, and the pointer is still used after
        // one of them.
        playerLab = player->mLabs.findByID(1);
        ASSERT_NE(playerLab, nullptr);
    }
    LabInfo* playerLab = nullptr;
};

// Follows one job through both of its ends: 5000 - 1000 = 4000 keen at the start, 30 minutes shown
// as 1800 seconds, then level 1 to 2 when it is ended early.
TEST_F(TownJobsTest, ALevelUpIsPaidStartedAndEndedNowWithItsBuildingsRequests) {
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(playerLab, *controller));
    ASSERT_NE(lvUp, nullptr);
    EXPECT_EQ(lvUp->getNeedKeen(), 1000);
    EXPECT_EQ(lvUp->getEndTimeMinute(), 30);
    ASSERT_EQ(lvUp->tryStartLvUp(false), 0);
    EXPECT_EQ(player->getKeenCount(), 4000);
    EXPECT_TRUE(lvUp->isBuilding());
    EXPECT_EQ(lvUp->getRemainSec(), 30 * 60);
    EXPECT_NE(lvUp->tryStartLvUp(false), 0);  // one at a time
    // Asked before the batch is forced out, while the start request is still queued.
    EXPECT_TRUE(controller->isIncludeActCmd(43));
    Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]["act"], "lab/construction");
    EXPECT_EQ(actions[0]["labID"], 1);
    EXPECT_FALSE(actions[0].isMember("useRuby")) << "the action and the laboratory only";

    lvUp->doEndLvUp(true);
    EXPECT_EQ(playerLab->mLv, 2);
    EXPECT_FALSE(lvUp->isBuilding());
    EXPECT_EQ(lvUp->getRemainSec(), 0);
    actions = sendAndReadActions();
    // Only the end request is in this batch, because the start went out with the one before.
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]["act"], "lab/castSavingsForLvUpEndTime");
    lvUp->doEndLvUp(true);  // nothing left to end
    EXPECT_EQ(playerLab->mLv, 2);
    // An end without a running job must leave the queue alone as well as the level.
    EXPECT_FALSE(controller->isIncludeActCmd(108));
}

// The price is 1000 against 100 keen, so 900 are missing. A start is refused without leave to use
// rubies and also with leave but no rubies; only the third try can pay.
TEST_F(TownJobsTest, ALevelUpShortOfMoneyStartsOnlyWhenTheRubiesCoverTheShortage) {
    player->mKeenCount = 100;
    LabLvUpCtrl* lvUp = put(LabLvUpCtrl::create(playerLab, *controller));
    EXPECT_NE(lvUp->tryStartLvUp(false), 0);
    EXPECT_NE(lvUp->tryStartLvUp(true), 0);  // no rubies
    EXPECT_FALSE(lvUp->isBuilding());
    // A refused start must not take the keen that is there.
    EXPECT_EQ(player->getKeenCount(), 100);
    // Exactly the rubies for 1000 - 100 = 900 missing keen, so a correct payment leaves both
    // counts at 0.
    player->mRubyCount = calcRubyForKeen(900, true);
    EXPECT_EQ(lvUp->tryStartLvUp(true), 0);
    EXPECT_EQ(player->getKeenCount(), 0);
    EXPECT_EQ(player->getRubyCount(), 0);
}

// Both controllers stand on the same vault record, yet a running cannon job must not make the
// vault look busy. The cannon's level is kept in the castle record, not in the vault's.
TEST_F(TownJobsTest, TheVaultIsRaisedWithFoodAndTheWallsAndCannonByTheirPresentLevel) {
    VaultInfo& vault = player->mVault;
    VaultLvUpCtrl* vaultUp = put(VaultLvUpCtrl::create(&vault, *controller));
    CannonLvUpCtrl* cannon = put(CannonLvUpCtrl::create(&vault, *controller));
    EXPECT_EQ(vaultUp->getNeedFood(), 300);
    EXPECT_EQ(cannon->getNeedKeen(), 700);  // level 1's record prices the step to 2
    ASSERT_EQ(cannon->tryStartLvUp(false), 0);
    // One start takes two currencies: 5000 - 700 = 4300 keen and 5000 - 100 = 4900 food.
    EXPECT_EQ(player->getKeenCount(), 4300) << "its first cost unit";
    EXPECT_EQ(player->getFoodCount(), 4900) << "and its second";
    EXPECT_TRUE(cannon->isBuilding());
    EXPECT_FALSE(vaultUp->isBuilding());
    EXPECT_EQ(cannon->getRemainSec(), 30 * 60);
    // Raises the level at once although 1800 seconds remain: the call itself does not check the
    // time. With false, the end request carries no "immediately" member.
    cannon->doEndLvUp(false);
    EXPECT_EQ(player->mCastleInfo.mCannonLv, 2);
    Json::Value actions = sendAndReadActions();
    // Nothing was sent in between, so start and end share one batch in the order they were queued.
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["act"], "vault/lvUpStartCannon");
    EXPECT_EQ(actions[1]["act"], "vault/lvUpEndCannon");
    EXPECT_FALSE(actions[1].isMember("immediately"));
}

// Crafting and hatching share one laboratory record, so either job blocks the other, while each
// controller reports and ends only its own.
TEST_F(TownJobsTest, TheLaboratoryRunsOneJobAtATimeAndEndsItByItsOwnRequest) {
    // loadSampleTables() does not read the unit parameters, so they are loaded here.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonFile("MasterUnitParam.json"));
    // Adds the unit and the egg to the fixture's player; the 5000 keen stay, as the 4000 after the
    // craft shows.
    setPlayer(R"({"unit": [{"unitID": 10000, "lv": 5}], "unitEgg": [{"unitID": 10010}]})");
    BuguMakeCtrl* bugu = put(BuguMakeCtrl::create(playerLab, *controller));
    EggHatchCtrl* egg = put(EggHatchCtrl::create(playerLab, *controller));
    EXPECT_EQ(bugu->tryMakeBugu(999, false), -1);  // no such equipment
    EXPECT_FALSE(bugu->isMaking());
    ASSERT_EQ(bugu->tryMakeBugu(11, false), 0);
    EXPECT_TRUE(bugu->isMaking());
    EXPECT_EQ(bugu->getRemainSec(), 30 * 60);
    EXPECT_EQ(player->getKeenCount(), 4000) << "the sample piece's 1000 keen";
    EXPECT_EQ(egg->tryHatch(10010, false), 3);  // the laboratory is busy
    EXPECT_FALSE(egg->isMaking());
    // The egg controller has no job of its own and must not end the craft; the next line still
    // finds it running.
    EXPECT_FALSE(egg->endGrowth(true));
    ASSERT_TRUE(bugu->endGrowth(true));
    EXPECT_FALSE(bugu->isMaking());
    EXPECT_EQ(egg->tryHatch(10010, false), 0);
    // The hatch now running blocks a further one with the same code 3, even for unit 0.
    EXPECT_EQ(egg->tryHatch(0, true), 3);
    EXPECT_EQ(player->getKeenCount(), 4000) << "the server takes the egg's keen";
    Json::Value actions = sendAndReadActions();
    // Only the three accepted steps are queued; the unknown piece and both refused hatches leave
    // no request.
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0]["act"], "lab/buguCreate");
    EXPECT_EQ(actions[0]["buguID"], 11);
    EXPECT_EQ(actions[0]["rubyUseFlg"], false);
    EXPECT_EQ(actions[1]["act"], "lab/castSavingsForLvUpEndTime");
    EXPECT_EQ(actions[1]["labID"], 1);
    EXPECT_EQ(actions[2]["act"], "lab/unitHatchStart");
    EXPECT_EQ(actions[2]["unitID"], 10010);
}

TEST_F(TownJobsTest, TheTreasureSavingRequestNamesVaultOne) {
    Json::Value out;
    ActCmdTreasureSaving().toJson(out);
    EXPECT_EQ(out, parse(R"({"act": "vault/castSavingsForLvUpEndTime", "vaultID": 1})"));
}

TEST_F(TownJobsTest, ACastleSkinIsMadeWithItsMakingTypeUntilItEnds) {
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(&player->mVault, *controller));
    EXPECT_EQ(make->getMakingType(), 0);
    // The expected type is read from the table, so the test does not depend on the number in the
    // sample file.
    const auto* skin = master->mMasterBuguCastleArray.getMasterBuguCastleWithID(2, false);
    ASSERT_NE(skin, nullptr);
    ASSERT_EQ(make->tryMakeBugu(2, false), 0);
    EXPECT_EQ(make->getMakingType(), skin->type);
    // A busy castle craft answers 5, where the laboratory's controllers answer 3.
    EXPECT_EQ(make->tryMakeBugu(2, false), 5) << "one craft at a time";
    EXPECT_TRUE(make->endGrowth(true));
    EXPECT_EQ(make->getMakingType(), 0);
}

// --- counts and marks

TEST_F(TownJobsTest, TheClosetCountsUnseenEquipmentOfOwnedUnitKindsOnly) {
    setPlayer(R"({"unit": [{"unitID": 10000, "lv": 1}],
                  "bugu": [{"buguID": 11}, {"buguID": 12}, {"buguID": 13}, {"buguID": 999}]})");
    // All four pieces start unseen, so only the ownership and master record rules part them: 11
    // and 12 remain.
    for (BuguInfo* bugu : player->mBugus) bugu->mChecked = 0;
    // 13 belongs to a unit kind not owned, 999 has no master record.
    EXPECT_EQ(calcEquipBadgeCount(), 2);
    player->getBuguInfo(11)->mChecked = 1;
    EXPECT_EQ(calcEquipBadgeCount(), 1);
}

// Each item opens its own group: item 20 gives 0 + 1 = 1, and item 40 then adds the kibidango that
// can be made, 1 + 1 = 2.
TEST_F(TownJobsTest, TheCraftingBadgeCountsRareEquipmentOnlyWithItem20AndKibidangoOnlyWithItem40) {
    ASSERT_TRUE(master->mMasterBuguKibidangoArray.initWithJsonText(std::string(R"({"ParamArray": [
        {"bguID": 5001, "stepID": 0, "bguUnitID": 10020, "bguLv": 1, "labLv": 1},
        {"bguID": 5002, "stepID": 5001, "bguUnitID": 10020, "bguLv": 1, "labLv": 1},
        {"bguID": 5003, "stepID": 0, "bguUnitID": 10020, "bguLv": 1, "labLv": 5}]})")));
    setPlayer(R"({"unit": [{"unitID": 10020, "lv": 3}]})");
    // setPlayer() adds to what the player holds, so both items are removed to start from a known
    // state.
    player->mItemCounts.erase(20);
    player->mItemCounts.erase(40);
    // Equipment 14 of unit 10020 is rare.
    EXPECT_EQ(calcBuguMakeBadgeCount(1), 0);
    player->mItemCounts[20] = 1;
    EXPECT_EQ(calcBuguMakeBadgeCount(1), 1);
    // With item 40: 5001 (5002 needs 5001 first, 5003 a higher laboratory).
    player->mItemCounts[40] = 1;
    EXPECT_EQ(calcBuguMakeBadgeCount(1), 2);
    // Laboratory level 5 adds 5003, so 14, 5001 and 5003 make 3, while 5002 still waits for 5001.
    EXPECT_EQ(calcBuguMakeBadgeCount(5), 3);
    player->mItemCounts.erase(20);
    player->mItemCounts.erase(40);
}

TEST_F(TownJobsTest, SubLeadersNeedEightUnitsAndLeaveRoomForTheMaximumLessThoseChosen) {
    setValues(R"({"id": 537, "value": 1})");
    player->mSubleaderMaxCount = 3;
    setUnitCount(7);
    EXPECT_FALSE(hasSubLeaderUnits());
    EXPECT_EQ(calcAbleSubLeaderCount(controller->getVServerTime()), 0);
    setUnitCount(8);
    EXPECT_EQ(calcAbleSubLeaderCount(controller->getVServerTime()), 3);
    // Two units share index 1. The icon comes from the lowest index and, on a tie, from the unit
    // earlier in the deck: position 2, not 6.
    player->mDeck.mUnits[5]->mSubleaderIndex = 2;
    player->mDeck.mUnits[2]->mSubleaderIndex = 1;
    player->mDeck.mUnits[6]->mSubleaderIndex = 1;
    EXPECT_EQ(getSubLeaderUnitIconID(controller->getVServerTime()), player->mDeck.mUnits[2]->mUnitID);
    player->mSubleaderMaxCount = 1;
    // Three are chosen against a maximum of 1, which would be -2.
    EXPECT_EQ(calcAbleSubLeaderCount(controller->getVServerTime()), 0);  // never below 0
    // Without value record 537 no icon is given, though the chosen units are unchanged.
    setValues("");
    EXPECT_EQ(getSubLeaderUnitIconID(controller->getVServerTime()), 0);
}

TEST_F(TownJobsTest, TheTraineeBadgeCountsUnitsNotSeenAtTraining) {
    setUnitCount(3);
    // setUnitCount() marks its units as seen, so the count starts at 0.
    EXPECT_EQ(calcUncheckCountAtTraining(), 0);
    player->mDeck.mUnits[1]->mCheckedAtTraining = false;
    EXPECT_EQ(calcUncheckCountAtTraining(), 1);
}

// The limits are inclusive: exactly 1000 keen pays 1000, and 1001 is short by one. A price above
// what the player can hold, or a price of 0, gives no mark.
TEST_F(TownJobsTest, APriceMarksTwoWhenAffordableOneWhenShortAndNoneOverTheMaximum) {
    player->mKeenCount = 1000;
    EXPECT_EQ(exclamationForPrice(kResMoney, 1000), 2);
    EXPECT_EQ(exclamationForPrice(kResMoney, 1001), 1);
    EXPECT_EQ(exclamationForPrice(kResMoney, player->getKeenMax() + 1), 0);
    EXPECT_EQ(exclamationForPrice(kResMoney, 0), 0);
    // The first batch is short and would mark 1, the second is affordable and marks 2; one
    // affordable batch is enough.
    EXPECT_EQ(exclamationForBatches({{{kResMoney, 5000}}, {{kResMoney, 10}}}), 2);
}

}  // namespace
}  // namespace apitest
