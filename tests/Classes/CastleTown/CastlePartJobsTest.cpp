// The vault's castle jobs: the cannon's and the walls' level-ups with the
// castle equipment their levels give, the crafting of castle equipment, the
// notices they open, and the notices over the buildings.
#include <functional>
#include <string>

#include "TownMenuKit.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "CastleTown/ui/CanSomethingIcon.h"
#include "CastleTown/ui/UIRampartFinishDialog.h"
#include "CastleTown/ui/UIRampartDialog.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/ui/UIUtil.h"
#include "engine/ui/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "GUI/BasisIcon.h"
#include "GUI/Text/GUIStFont.h"
#include "Util/TextManager.h"
#include "GUI/ErrorDialog.h"
#include "support/LocalNotificationLog.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"

namespace apitest {
namespace {

using namespace CslTown;

// Cannon level 3 and centre wall level 5 give pieces 501 and 300; side wall
// level 2 gives none. Piece 3 (the sample's cannon) and 1 (its gate) are worn.
const char* const kCannons = R"({"ParamArray": [
    {"lv": 2, "money": 900, "food": 90, "unitType": 1, "prime": 900, "unitType2": 2, "prime2": 90, "endTime": 60,
     "cannonBguCslID": 0, "atk": 190, "iconTex": "icon_cannon_2", "nameTID": "CANNON_NAME_2", "charEquipBullet": 1},
    {"lv": 3, "money": 1200, "food": 120, "unitType": 1, "prime": 1200, "unitType2": 2, "prime2": 120,
     "endTime": 90, "cannonBguCslID": 501, "atk": 285, "iconTex": "icon_cannon_3", "nameTID": "CANNON_NAME_3",
     "charEquipBullet": 2}]})";
// One table serves both walls: records 1 and 2 carry the side walls' piece field and 4 and 5 the
// centre wall's. A level-up takes its price from the present level's record and its piece from the
// next one's. From centre level 4 that is 800 keen and 3 of unit 11 out of record 4, and piece 300
// out of record 5. Moving a value to the neighbouring record changes what the tests see.
const char* const kWalls = R"({"ParamArray": [
    {"id": 1, "unitType": 1, "prime": 500, "unitType2": 2, "prime2": 200, "endTime": 30, "sideBguCslID": 0},
    {"id": 2, "unitType": 1, "prime": 600, "unitType2": 2, "prime2": 300, "endTime": 30, "sideBguCslID": 0},
    {"id": 4, "unitType": 1, "prime": 800, "unitType2": 11, "prime2": 3, "endTime": 30, "centerBguCslID": 0},
    {"id": 5, "unitType": 1, "prime": 900, "unitType2": 2, "prime2": 400, "endTime": 30, "centerBguCslID": 300,
     "defAtk": 375}]})";
// Type 1 is the centre wall's piece, 2 the side walls' and 3 the cannon's, one more than the part
// index the notices report. Pieces 300 and 501 share a type with the worn 1 and 3, so wearing them
// must take those off. Piece 7 repeats piece 1 with castle level 9 asked for, which the level 3
// castle of these tests fails. Piece 2's 45 minutes set its time apart from the others' 60.
const char* const kPieces = R"({"ParamArray": [
    {"id": 1, "type": 1, "nameTID": "BGCSL_NAME_1", "unitType": 1, "keen": 1000, "unitType2": 2, "keen2": 500,
     "minutes": 60, "roadTex": "road01", "iconTex": "icon_bgcsl_1"},
    {"id": 2, "type": 2, "nameTID": "BGCSL_NAME_2", "unitType": 1, "keen": 1000, "minutes": 45,
     "iconTex": "icon_bgcsl_2"},
    {"id": 3, "type": 3, "nameTID": "BGCSL_NAME_3", "unitType": 1, "keen": 1000, "minutes": 60,
     "cannonTex": "CST_cannon03", "iconTex": "icon_bgcsl_3"},
    {"id": 7, "type": 1, "nameTID": "BGCSL_NAME_1", "cslLv": 9, "unitType": 1, "keen": 1000, "unitType2": 2,
     "keen2": 500, "minutes": 60, "iconTex": "icon_bgcsl_1"},
    {"id": 300, "type": 1, "nameTID": "BGCSL_NAME_1", "unitType": 1, "keen": 1000, "minutes": 60,
     "iconTex": "icon_bgcsl_1"},
    {"id": 501, "type": 3, "nameTID": "BGCSL_NAME_3", "unitType": 1, "keen": 1000, "minutes": 60,
     "cannonTex": "CST_cannon03", "iconTex": "icon_bgcsl_3"}]})";

// Puts a player one step below the levels that matter: cannon 2, centre wall 4, side walls 1, with
// a castle of level 3 and enough keen, food and medals for each job. A test creates the controller
// it needs on the shared vault, starts or ends a job, then compares the player's fields, the open
// notice and the actions queued for the server. Tests that need a shortage lower the counts
// themselves.
class CastlePartJobsTest : public TownMenuTest {
protected:
    // The three tables above go in after the sample tables, so they are the ones in force. The
    // player follows once the keen maximum and the feature's tuning values stand.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadSampleTables();
        loadDialogTexts();
        ASSERT_TRUE(master->mMasterCannonArray.initWithJsonText(std::string(kCannons)));
        ASSERT_TRUE(master->mMasterWallArray.initWithJsonText(std::string(kWalls)));
        ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonText(std::string(kPieces)));
        // This is the keen maximum. It lies far above the dearest cost in the tables, so no job is
        // refused for costing more than the castle can hold unless a test lowers it.
        setCastles(100000);
        openFeature(true);
        setPlayer(R"({"keenCount": 5000, "foodCount": 5000, "rubyCount": 0, "vault": [{"vaultID": 1, "lv": 1}],
                      "castleInfo": {"castleLv": 3, "centerWallLv": 4, "sideWallLv": 1, "cannonLv": 2},
                      "buguCastle": [{"buguID": 1, "equip": 1}, {"buguID": 3, "equip": 1}]})");
        vault = &player->mVault;
        // Fifty medals cover the centre wall's 3 and fall short of the 60 and 80 that later tests
        // ask for.
        player->mDragonMedalCount = 50;
    }
    // The castle equipment feature: tuning 584 = 1 and 585 = 2 (castle level 2 and up).
    void openFeature(bool open) {
        // The level condition is written with both settings, so a closed feature differs from an
        // open one by the value of 584 alone. The castle's level 3 passes the required 2.
        setValues(std::string(R"({"id": 584, "key": "CASTLE_WALL_REPLACE", "value": )") + (open ? "1" : "0") +
                  R"(}, {"id": 585, "key": "CASTLE_WALL_REPLACE_LV", "value": 2})");
    }
    // A piece the player does not own counts as not worn. A false answer therefore does not tell
    // whether the piece is missing or merely taken off, and tests that care look it up as well.
    bool worn(int id) const {
        const BuguCastleInfo* piece = player->getBuguCastleInfo(id);
        return piece && piece->mEquip >= 1;
    }
    // Takes the newest notice when several are open. A test that opens notices in a loop still has
    // to remove each one, or a pass that opened none would find the one before.
    UIRampartFinishDialog* rampartNotice() const {
        const auto notices = gui->getChildrenOfType<UIRampartFinishDialog>();
        return notices.empty() ? nullptr : notices.back();
    }
    UIRemodelFinishDialog* remodelNotice() const {
        const auto notices = gui->getChildrenOfType<UIRemodelFinishDialog>();
        return notices.empty() ? nullptr : notices.back();
    }
    // Starts the level-up and moves the server's clock past its end.
    template <class Ctrl>
    void runToEnd(Ctrl* ctrl) {
        // A failed assertion here leaves this helper but not the test that called it, so the
        // checks after the call still run and may fail as a consequence.
        ASSERT_EQ(ctrl->tryStartLvUp(false), 0);
        // The minutes are read while the level is still the old one, so they are the running
        // job's. The cannon's 60 give 3,600,000 ms plus one second to be clearly past the end. The
        // cast makes the multiplication 64 bits wide, as large minute values would overflow an
        // int.
        serverTimeAt(now() + static_cast<int64_t>(ctrl->getEndTimeMinute()) * 60000 + 1000);
        pump.step(1);
    }
    // An action as the town wrote it, without the envelope's own members.
    static Json::Value bare(Json::Value action) {
        // The action is taken by value, so the caller's copy keeps these members. They differ from
        // run to run or come from the queue, and would spoil a comparison of whole objects.
        for (const char* key : {"id", "pastSec", "vsvrTime"}) action.removeMember(key);
        return action;
    }
    static int64_t msecOf(const char* text) {
        Util::DateTime time;
        time.parse(text);
        return time.getPastMsec();
    }
    // Points into the player's own vault, so the controllers and the tests see the same state and
    // end times. It is set in SetUp and must not outlive the player.
    VaultInfo* vault = nullptr;
};

// Ends the same level-up three times. The new piece is granted if the feature is open and the
// piece is not yet owned, but an owned piece is still put on. With the feature closed the level
// rises and the old piece stays on.
TEST_F(CastlePartJobsTest, TheCannonsLevelThreePieceIsGivenWornAndShownByFeatureAndOwnership) {
    const struct {
        const char* name;
        bool open;
        bool owned;
        // Whether the report to the server names piece 501. An owned piece is left out of it even
        // though it is put on, so this can be false while wornAfter is true.
        bool inJson;
        bool wornAfter;
    } cases[] = {
        {"open, not owned", true, false, true, true},
        {"closed", false, false, false, false},
        {"owned already", true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading a player adds to the pieces already held, as the second load below relies on.
        // Without this release, piece 501 from the first case would still be owned in the closed
        // one.
        player->mBuguCastles.releaseArray();
        player->mCastleInfo.mCannonLv = 2;
        setPlayer(R"({"buguCastle": [{"buguID": 1, "equip": 1}, {"buguID": 3, "equip": 1}]})");
        openFeature(c.open);
        // The piece arrives unworn, so finding it worn later shows that the level-up put it on.
        if (c.owned) setPlayer(R"({"buguCastle": [{"buguID": 501, "equip": 0}]})");
        CannonLvUpCtrl* cannon = put(CannonLvUpCtrl::create(vault, *controller));
        EXPECT_EQ(cannon->canChangeCastleEquip(), c.open);
        runToEnd(cannon);
        Json::Value json(Json::objectValue);
        // The report is built before the level-up is ended, and already names level 3 and an idle
        // vault while the player still stands at level 2. It describes the result to come, so it
        // cannot simply be copied from the player's fields.
        cannon->setupPlayerInfoJson(json);
        Json::Value expected = parse(R"({"vault": [{"id": 1, "isBuild": 0, "vaultState": 0}],
                                        "castleInfo": {"cannonLv": 3}})");
        if (c.inJson) expected["buguCastle"] = parse(R"([{"buguID": 501, "type": 3}])");
        EXPECT_EQ(json, expected);
        // Empties the queue of the start action. The check after the end can then expect exactly
        // one.
        sendAndReadActions();
        cannon->doEndLvUp(false);
        EXPECT_EQ(player->mCastleInfo.mCannonLv, 3);
        EXPECT_FALSE(cannon->isBuilding());
        EXPECT_EQ(player->getBuguCastleInfo(501) != nullptr, c.inJson || c.owned);
        EXPECT_EQ(worn(501), c.wornAfter);
        EXPECT_EQ(worn(3), !c.wornAfter) << "the worn cannon piece comes off only for the new one";
        EXPECT_TRUE(worn(1)) << "the gate is another part";
        // The notice opens in all three cases, with or without a piece to show.
        ASSERT_NE(rampartNotice(), nullptr);
        EXPECT_EQ(rampartNotice()->getPartIndex(), 2);
        const Json::Value actions = sendAndReadActions();
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(bare(actions[0]), parse(R"({"act": "vault/lvUpEndCannon", "vaultID": 1})"));
        // Notice and controller both go before the next case, so that its lookup cannot return
        // this case's notice.
        rampartNotice()->removeFromParent();
        cannon->removeFromParent();
    }
}

TEST_F(CastlePartJobsTest, TheCentreWallFourToFiveGivesPiece300AndTheSharedEndKeepsItsMilliseconds) {
    // The 400 ms are there to be followed: a start at 10:00:00.400 plus 30 minutes must end at
    // 10:30:00.400. With a start on a whole second, an end cut to seconds would pass unnoticed.
    serverTimeAt(msecOf("2026-03-01 10:00:00") + 400);
    CenterWallLvUpCtrl* centre = put(CenterWallLvUpCtrl::create(vault, *controller));
    SideWallLvUpCtrl* side = put(SideWallLvUpCtrl::create(vault, *controller));
    ASSERT_EQ(centre->tryStartLvUp(false), 0);
    Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(bare(actions[0]), parse(R"({"act": "vault/lvUpStartCenterWall", "vaultID": 1})"));
    EXPECT_EQ(vault->mVaultState, 4);
    EXPECT_EQ(vault->mWallLvUpEndTime.getPastMsec(), msecOf("2026-03-01 10:30:00") + 400);
    EXPECT_TRUE(centre->isBuilding());
    // Both walls' jobs end at the same field, mWallLvUpEndTime, so a running end time alone cannot
    // say whose job it is. The vault's state, 4 here, decides.
    EXPECT_FALSE(side->isBuilding()) << "the side walls' controller leaves the shared end time alone";
    EXPECT_EQ(side->tryStartLvUp(false), 5) << "one vault job at a time";
    Json::Value json(Json::objectValue);
    centre->setupPlayerInfoJson(json);
    EXPECT_EQ(json, parse(R"({"vault": [{"id": 1, "isBuild": 0, "vaultState": 0}],
                             "castleInfo": {"centerWallLv": 5}, "buguCastle": [{"buguID": 300, "type": 1}]})"));
    // The clock has not been moved, so this ends the job early. The argument true picks the action
    // that pays for the remaining time in place of the plain end action.
    centre->doEndLvUp(true);
    EXPECT_EQ(player->mCastleInfo.mCenterWallLv, 5);
    EXPECT_TRUE(worn(300));
    // Piece 1 is of the same type as 300, and one piece of a type is worn at a time. It is taken
    // off but not removed from the player.
    EXPECT_FALSE(worn(1));
    ASSERT_NE(rampartNotice(), nullptr);
    EXPECT_EQ(rampartNotice()->getPartIndex(), 0);
    actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(bare(actions[0]), parse(R"({"act": "vault/castSavingsForLvUpEndTime", "vaultID": 1})"));
}

// Record 2 of the walls has sideBguCslID 0, which stands for no piece. The report must then leave
// the whole member out rather than send an empty list or a piece 0.
TEST_F(CastlePartJobsTest, ASideWallLevelWithoutAPieceStillOpensItsNoticeOfKindOne) {
    SideWallLvUpCtrl* side = put(SideWallLvUpCtrl::create(vault, *controller));
    runToEnd(side);
    sendAndReadActions();
    Json::Value json(Json::objectValue);
    side->setupPlayerInfoJson(json);
    EXPECT_FALSE(json.isMember("buguCastle"));
    side->doEndLvUp(false);
    EXPECT_EQ(player->mCastleInfo.mSideWallLv, 2);
    EXPECT_TRUE(worn(1)) << "nothing comes off";
    ASSERT_NE(rampartNotice(), nullptr);
    EXPECT_EQ(rampartNotice()->getPartIndex(), 1);
    const Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(bare(actions[0]), parse(R"({"act": "vault/lvUpEndSideWall", "vaultID": 1})"));
}

// From cannon level 2 the price is 900 keen and 90 food, from centre wall level 4 it is 800 keen
// and 3 medals. The codes are 0 for affordable, 1 for keen short, 2 for food short, 3 for a cost
// above the keen maximum and -1 for a shortage rubies cannot cover.
TEST_F(CastlePartJobsTest, CostsAreTheLevelsTwoUnitsAndTheFirstRecordDecides) {
    CannonLvUpCtrl* cannon = put(CannonLvUpCtrl::create(vault, *controller));
    CenterWallLvUpCtrl* centre = put(CenterWallLvUpCtrl::create(vault, *controller));
    const struct {
        int keen, food, medals;
        // Whether the player agrees to pay shortages with rubies. With it set, keen and food
        // shortages no longer count as errors, whatever number of rubies is held at this check.
        bool ruby;
        int cannonErr, centreErr;
    } cases[] = {
        {5000, 5000, 5, false, 0, 0},
        {100, 5000, 5, false, 1, 1},
        {5000, 10, 0, false, 2, -1},  // the centre wall's second unit is dragon medals
        {100, 10, 5, true, 0, 0},     // keen and food are bought with rubies
        {5000, 5000, 0, true, 0, -1}, // medals are not
    };
    for (const auto& c : cases) {
        player->mKeenCount = c.keen;
        player->mFoodCount = c.food;
        player->mDragonMedalCount = c.medals;
        EXPECT_EQ(cannon->checkErr(c.ruby), c.cannonErr) << c.keen << " " << c.food;
        EXPECT_EQ(centre->checkErr(c.ruby), c.centreErr) << c.keen << " " << c.food;
    }
    // The cannon's 900 keen now exceeds what the castle can hold. The 5000 held do not help,
    // because the maximum is compared with the cost and not with the amount in store.
    setCastles(500);
    player->mKeenCount = 5000;
    EXPECT_EQ(cannon->checkErr(true), 3) << "above the keen maximum stands with rubies";
}

// The start costs 900 keen with 100 in hand, so 800 are bought: 100 + 800 - 900 leaves 0. The food
// is paid from stock, 5000 - 90. The purchase must stand before the start in the queue, since the
// start relies on the keen it brings.
TEST_F(CastlePartJobsTest, AKeenShortageBoughtWithRubiesTravelsAheadOfTheStart) {
    ASSERT_TRUE(master->mMasterRubyArray.initWithJsonFile("MasterRuby.json"));
    CannonLvUpCtrl* cannon = put(CannonLvUpCtrl::create(vault, *controller));
    player->mKeenCount = 100;
    player->mRubyCount = 10000;
    ASSERT_EQ(cannon->tryStartLvUp(true), 0);
    EXPECT_EQ(player->getKeenCount(), 0);
    EXPECT_EQ(player->getFoodCount(), 5000 - 90);
    EXPECT_EQ(vault->mVaultState, 2);
    // The cannon's end time is cut to seconds, unlike the walls' shared one, which keeps its
    // milliseconds. The two must not be folded into one rule without changing what is stored.
    EXPECT_EQ(vault->mCannonLvUpEndTime.getPastMsec() % 1000, 0) << "whole seconds";
    const Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0]["act"], "shop/buyShortageMoney");
    EXPECT_EQ(actions[0]["count"], 800);
    EXPECT_EQ(bare(actions[1]), parse(R"({"act": "vault/lvUpStartCannon", "vaultID": 1})"));
}

// The table ends at level 3, so level 9 finds no record. Cost and time then read as the largest
// int, which keeps the job out of reach instead of making it free and instant.
TEST_F(CastlePartJobsTest, AMissingLevelRecordIsRefusedByTheLengthRuleAndStartsNothing) {
    player->mCastleInfo.mCannonLv = 9;
    CannonLvUpCtrl* cannon = put(CannonLvUpCtrl::create(vault, *controller));
    EXPECT_EQ(cannon->getNeedKeen(), 2147483647);
    EXPECT_EQ(cannon->getEndTimeMinute(), 2147483647);
    // Rubies are offered here and the start is still refused, so a missing record must not be
    // taken for a very large shortage that could be bought. The checks below show that nothing was
    // changed or paid.
    EXPECT_EQ(cannon->tryStartLvUp(true), -1);
    EXPECT_FALSE(cannon->isBuilding());
    EXPECT_EQ(vault->mVaultState, 0);
    EXPECT_EQ(player->getKeenCount(), 5000);
    EXPECT_FALSE(controller->isIncludeActCmd(121));
}

// Each castle job tells the device when it will be done: the cannon's and
// the walls' level-ups and each kind of castle equipment its own
// notification, due after the job's minutes; the end takes it back.
TEST_F(CastlePartJobsTest, EachCastleJobSchedulesItsOwnNotificationAndItsEndCancelsIt) {
    // One row describes either kind of job. A row with a part runs a level-up and leaves piece
    // unused, and a row without one crafts the piece.
    struct Case {
        const char* job;
        int id;
        int minutes;
        std::function<BldgLvUpCtrl*()> part;  // a level-up, else the craft of `piece`
        int piece;
    };
    // The lambdas create their controller when their row runs, not when the table is built, so
    // each one meets the vault as the row before left it. The minutes repeat the tables: 60 for
    // cannon level 2, 30 for either wall, and the pieces' own 60, 45 and 60.
    const Case cases[] = {
        {"cannon", 10020, 60, [&] { return put(CannonLvUpCtrl::create(vault, *controller)); }, 0},
        {"centre wall", 10030, 30, [&] { return put(CenterWallLvUpCtrl::create(vault, *controller)); }, 0},
        {"side walls", 10040, 30, [&] { return put(SideWallLvUpCtrl::create(vault, *controller)); }, 0},
        {"centre wall design", 10126, 60, nullptr, 1},
        {"side wall design", 10127, 45, nullptr, 2},
        {"cannon design", 10128, 60, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        // Each job pays its price, so keen and food are refilled per row. The medals are not, as
        // the centre wall's 3 out of 50 are the single medal cost in the list.
        player->mKeenCount = player->mFoodCount = 5000;
        if (c.part) {
            BldgLvUpCtrl* part = c.part();
            ASSERT_EQ(part->tryStartLvUp(false), 0);
            // The notification is due a fixed margin after the job's real end. For the cannon that
            // is 60 * 60 = 3600 seconds plus the margin, so it does not arrive before the job can
            // be collected.
            EXPECT_EQ(testkit::pendingInterval(c.id), c.minutes * 60 + NotificationCtrl::kIntervalMargin);
            part->doEndLvUp(true);
        } else {
            BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
            ASSERT_EQ(make->tryMakeBugu(c.piece, false), 0);
            EXPECT_EQ(testkit::pendingInterval(c.id), c.minutes * 60 + NotificationCtrl::kIntervalMargin);
            ASSERT_TRUE(make->endGrowth(false));
            // The finish leaves its notice open and the controller holding it. Closing it here
            // keeps it from standing over the following row's craft.
            make->closeCompleteDialog();
        }
        // Both branches come here, so an early level-up end and a craft's end are held to the same
        // rule. A notification left pending would announce a job that is already done.
        EXPECT_FALSE(testkit::isNotificationPending(c.id));
        sendAndReadActions();
    }
}

// --- castle equipment crafting

TEST_F(CastlePartJobsTest, AWallDesignsFinishSwapsTheWornPieceAndOpensTheRemodelNotice) {
    // Follows one craft from idle to its notice. The making type is 0 while idle and the piece's
    // type while crafting, so it serves as the sign that a craft is running.
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
    EXPECT_EQ(make->getMakingType(), 0);
    ASSERT_EQ(make->tryMakeBugu(300, false), 0);
    Json::Value actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(bare(actions[0]), parse(R"({"act": "BuguCastle/buguCastleCreate", "vaultID": 1, "buguID": 300,
                                         "rubyUseFlg": false})"));
    EXPECT_EQ(make->getMakingType(), 1);
    EXPECT_EQ(vault->mVaultState, 7);
    EXPECT_EQ(player->getKeenCount(), 4000);
    // The vault is busy with this very craft. The code is the same 5 that a second level-up gets,
    // since crafts and level-ups share the vault's one job.
    EXPECT_EQ(make->tryMakeBugu(300, false), 5);
    // The test does not move the clock before this call, and the craft still ends. Whoever calls
    // it has to know that the time is up.
    ASSERT_TRUE(make->endGrowth(false));
    EXPECT_EQ(make->getMakingType(), 0);
    EXPECT_TRUE(worn(300));
    EXPECT_FALSE(worn(1));
    EXPECT_TRUE(worn(3)) << "the cannon's piece is another part";
    ASSERT_NE(remodelNotice(), nullptr);
    // The controller keeps hold of the notice it opened, so that it can close it later. It must be
    // the very dialog in the town, not a second one.
    EXPECT_EQ(make->getCompleteDialog(), remodelNotice());
    EXPECT_EQ(remodelNotice()->getPartIndex(), 0);
    actions = sendAndReadActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(bare(actions[0]), parse(R"({"act": "BuguCastle/buguCastleRecipt", "vaultID": 1})"));
}

TEST_F(CastlePartJobsTest, TheCraftHoldsItsNoticeAfterTheNoticeHasRemovedItself) {
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
    ASSERT_EQ(make->tryMakeBugu(501, false), 0);
    ASSERT_TRUE(make->endGrowth(true));
    // A plain pointer, good while the notice is in the town. After the wait for its removal below
    // it must not be used again, so the later checks go through the controller.
    UIRemodelFinishDialog* notice = remodelNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getPartIndex(), 2);
    // The notice is closed once its opening has finished, so the test takes the path of a player
    // who closes a fully shown dialog.
    ASSERT_TRUE(waitFor([&] { return notice->getState() == UIDialogBase::STATE_OPEN; }));
    notice->close();
    ASSERT_TRUE(waitFor([&] { return remodelNotice() == nullptr; })) << "gone from the town once closed";
    pump.step(2);  // the frame's release pool empties
    // The controller has to notice that the dialog removed itself. If it went on returning the old
    // pointer, the next close would act on a destroyed object.
    EXPECT_EQ(make->getCompleteDialog(), nullptr);
    make->closeCompleteDialog();  // lets go of the one it held, never one that is gone
    EXPECT_EQ(make->getCompleteDialog(), nullptr);
}

// Goes through the refusals in turn, lowering the stock as it goes. Piece 1 costs 1000 keen and
// 500 food, and the warning must name the missing amount, not the price.
TEST_F(CastlePartJobsTest, CraftingRefusalsAndTheirWarningsNameTheShortCost) {
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
    // No piece has id 0, so there is nothing to make. This is a code of its own and not the one
    // for a shortage.
    EXPECT_EQ(make->tryMakeBugu(0, false), 6);
    EXPECT_EQ(make->tryMakeBugu(7, false), 12) << "castle level 9 needed";
    player->mFoodCount = 100;
    EXPECT_EQ(make->tryMakeBugu(1, false), 2);
    EXPECT_NE(make->errText(2, 1).find("400"), std::string::npos) << make->errText(2, 1) << ": food 500 - 100";
    // Food is still at 100, so both costs are short now. The answer changes from 2 to 1, which
    // shows that the first unit is checked before the second. The warning then names 1000 - 300 =
    // 700.
    player->mKeenCount = 300;
    EXPECT_EQ(make->tryMakeBugu(1, false), 1);
    EXPECT_NE(make->errText(1, 1).find("700"), std::string::npos) << make->errText(1, 1);
    EXPECT_FALSE(make->isMaking());
    EXPECT_EQ(player->getKeenCount(), 300);
}

// As the laboratory's crafts: castle points and dragon medals short are never
// passed unpaid, and paying, the rubies must cover the shortage.
TEST_F(CastlePartJobsTest, ACraftShortOfCastlePointsMedalsOrRubiesIsRefusedAndChangesNothing) {
    ASSERT_TRUE(master->mMasterRubyArray.initWithJsonFile("MasterRuby.json"));
    // Each piece is short in one way: 50 castle points against 10 held, 80 medals against 50, and
    // 6000 keen against 5000. The 6000 stay under the keen maximum of 100000, so the third piece
    // is refused for its shortage and not for the limit.
    ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonText(std::string(R"({"ParamArray": [
        {"id": 1, "type": 1, "nameTID": "BGCSL_NAME_1", "unitType": 1, "keen": 1000, "unitType2": 7, "keen2": 50,
         "minutes": 60},
        {"id": 2, "type": 2, "nameTID": "BGCSL_NAME_2", "unitType": 1, "keen": 1000, "unitType2": 11, "keen2": 80,
         "minutes": 60},
        {"id": 3, "type": 3, "nameTID": "BGCSL_NAME_3", "unitType": 1, "keen": 6000, "minutes": 60}]})")));
    player->mKeenCount = 5000;
    player->mCastlePt = 10;
    player->mDragonMedalCount = 50;
    const struct {
        int id;
        // Set for the keen shortage alone. The missing 1000 keen could be bought, but there are no
        // rubies to buy them with, so the refusal names the rubies and not the keen.
        bool pay;
        int rubies;
        int kind;
    } cases[] = {
        {1, false, 0, -1},
        {2, false, 0, -1},
        {3, true, 0, BuguCastleMakeCtrl::kErrLessRuby},
    };
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        player->mRubyCount = c.rubies;
        EXPECT_EQ(make->tryMakeBugu(c.id, c.pay), c.kind);
        EXPECT_FALSE(make->isMaking());
        EXPECT_EQ(vault->mVaultState, 0);
        EXPECT_EQ(player->getKeenCount(), 5000);
        EXPECT_EQ(player->getCastlePt(), 10);
        EXPECT_EQ(player->getDragonMedal(), 50);
        // An empty queue matters as much as the unchanged counts. A queued purchase or start would
        // let the server carry out what was refused here.
        EXPECT_EQ(controller->getActCmdMgr()->getCmdCount(), 0);
    }
    EXPECT_EQ(make->errText(BuguCastleMakeCtrl::kErrLessRuby, 3), UIUtil::textOf("WARN_LESS_RUBY_BASIC"));
}

// A warning whose text the tables lack, or hold empty, shows a space, never its id.
TEST_F(CastlePartJobsTest, AWarningTheTextTablesLackShowsASpace) {
    // Takes the place of the texts loaded in SetUp. One warning is now held with an empty text and
    // the other is not held at all, which are the two ways a text can be lacking.
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        std::string(R"({"ParamArray": [{"tid": "WARN_NO_MAKE_BUGU", "txtString": ""}]})")));
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
    EXPECT_EQ(make->errText(GrowCtrlBase::GROW_ERR_MAKE_NO_NEXT, 0), " ") << "held empty";
    EXPECT_EQ(make->errText(GrowCtrlBase::GROW_ERR_LESS_CSL_LV, 7), " ") << "not held";
}

// Codes 0 and 3001 pass without a dialog. The other four mean that the town no longer matches the
// server, and each opens one connection error dialog.
TEST_F(CastlePartJobsTest, TheAnswerCallbackReentersOnlyOnTheCodesThatLeaveTheTownOutOfStep) {
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
    for (const int code : {0, 3001, 17010, 10020, 17007, 17012}) {
        SCOPED_TRACE(code);
        // The callback takes its code from this static field and not from the answer it is handed,
        // which is empty here. The field must be set before the call.
        ActCmdMgr::msLastErr = code;
        make->sendCallback(Json::Value(Json::objectValue));
        const bool reenters = code != 0 && code != 3001;
        EXPECT_EQ(dialogs().size(), reenters ? 1u : 0u);
        if (reenters) {
            EXPECT_EQ(dialogs().front()->getDialogID(), "DLT_ERR_CONNECT");
        }
        // The dialog count is checked for each code, so one left open would be counted again under
        // the next.
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
    }
    // The field is static and outlives the test. A code left in it would be seen by whatever reads
    // the last error next.
    ActCmdMgr::msLastErr = 0;
}

// --- the castle part dialogs

// The text a label of the dialog shows (on its own label inside a placeholder).
std::string textIn(GUIBase& dialog, const char* name) {
    // The failures come back as texts in brackets, so a failed comparison tells whether the widget
    // or its label was missing, and no caller has to check for null.
    engine::ui::Widget* widget = GUIBase::getChildByNameRec(dialog.getRootWidget(), name);
    if (!widget) return "(none)";
    auto* label = dynamic_cast<engine::ui::Label*>(widget);
    // A placeholder may itself be a label, but its own text is not what the player sees. In that
    // case, and for widgets that are no label, the text is read from the label put inside. If
    // there is none, the cast gives null and the result says so.
    if (!label || GUIBase::isPlaceholderName(widget->getName()))
        label = dynamic_cast<engine::ui::Label*>(widget->getChildByName(CastlePreview::kPlaceholderLabel));
    return label ? label->getStringValue() : "(no label)";
}

// The time written beside the dialog's clock.
std::string timeBesideClock(GUIBase& dialog) {
    engine::ui::Widget* clock = GUIBase::getChildByNameRec(dialog.getRootWidget(), "dialog_clock");
    engine::Node* row = clock ? clock->getParent() : nullptr;
    if (!row) return "(no clock)";
    // The time's label has no name to search for, so it is found by its place: the first label
    // with text among the clock's siblings. Empty labels are passed over.
    for (engine::Node* child : row->getChildren())
        if (auto* label = dynamic_cast<engine::ui::Label*>(child); label && !label->getStringValue().empty())
            return label->getStringValue();
    return "(no time)";
}

// Shown with every container above it.
bool drawnIn(GUIBase& dialog, const char* name) {
    engine::Node* node = GUIBase::getChildByNameRec(dialog.getRootWidget(), name);
    if (!node) return false;
    // Climbs from the node towards the root and stops at the first hidden container. The root
    // itself is not looked at, so a dialog that is still hidden as a whole does not make its parts
    // count as hidden.
    for (; node && node != dialog.getRootWidget(); node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Looks at the widget's own flag and not at its containers, unlike drawnIn. It suits parts that
// the dialog switches one by one.
bool shownIn(GUIBase& dialog, const char* name) {
    engine::ui::Widget* widget = GUIBase::getChildByNameRec(dialog.getRootWidget(), name);
    return widget && widget->isVisible();
}

// The dialog is given the present level and works out the next one itself. Its figures come from
// the tables as whole numbers, the walls' from defAtk and the cannon's from atk, each by its own
// divisor.
TEST_F(CastlePartJobsTest, TheLevelUpConfirmationShowsBothLevelsValuesInTheirPanel) {
    UIRampartDialog::RAMPART_PARAM wall;
    wall.presentLv = 4;
    wall.kind = 0;
    wall.price = 900;
    wall.priceKind = 1;
    UIRampartDialog* dialog = UIRampartDialog::create(gui, wall);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParam().nextLv, 5);
    EXPECT_EQ(textIn(*dialog, "NL_after_durability"), "5") << "int(375 / 75)";
    EXPECT_TRUE(shownIn(*dialog, "rampart"));
    EXPECT_EQ(timeBesideClock(*dialog),
              UIUtil::minutesToDurationString(master->mMasterWallArray.getRecord(4, true)->endTime))
        << "the present level's time";
    dialog->removeFromParent();
    // The cannon's parameters leave the prices unset. The values checked below depend on the level
    // and the kind alone.
    UIRampartDialog::RAMPART_PARAM cannon;
    cannon.presentLv = 2;
    cannon.kind = 2;
    dialog = UIRampartDialog::create(gui, cannon);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(textIn(*dialog, "NL_before_power"), "2") << "int(190 / 95)";
    EXPECT_EQ(textIn(*dialog, "NL_after_power"), "3") << "int(285 / 95)";
    EXPECT_TRUE(shownIn(*dialog, "cannon"));
    dialog->removeFromParent();
}

// The title carries its dialog record's icon beside the title text and the
// message is red-marked text with the next level in it, on the level-up
// confirmation and on the remodel confirmation alike.
TEST_F(CastlePartJobsTest, TheConfirmationsTitleCarriesTheRecordsIconAndTheMessageItsRedMarks) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("ui_common_icon_time.png");
    ASSERT_NE(texture, nullptr);
    const char* iconFrame = getIconTextureName("#ICRB");
    ASSERT_NE(iconFrame, nullptr);
    // The icon and the red mark are drawn from sprite frames, so both names must be known before a
    // dialog opens. One small texture serves for both, as the test counts pictures and does not
    // compare them.
    for (const char* name : {iconFrame, GUIBase::kRedMarkFrame})
        frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 24, 24)), name);
    ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonText(std::string(R"({"ParamArray": [
        {"id": 2, "type": 2, "nameTID": "BGCSL_NAME_2", "unitType": 1, "keen": 1000}]})")));
    UIRampartDialog::RAMPART_PARAM wall;
    wall.presentLv = 4;
    wall.kind = 0;
    wall.price = 900;
    wall.priceKind = 1;
    UIRemodelConfirmDialog::PlayerCostData remodel;
    remodel.castleEquipID = 2;
    remodel.enough1 = remodel.enough2 = true;
    const struct {
        const char* titleID;
        const char* messageID;
        // A function and not a finished dialog, so that each dialog opens in its own turn and is
        // removed before the next.
        std::function<UIDialogBase*()> open;
    } cases[] = {
        {"DLT_TITLE_confirm_centerLvUp", "DLT_MSG_confirm_centerLvUp",
         [&] { return static_cast<UIDialogBase*>(UIRampartDialog::create(gui, wall)); }},
        {"DLT_TITLE_confirm_castle_remodel", "DLT_MSG_confirm_castle_remodel",
         [&] { return static_cast<UIDialogBase*>(UIRemodelConfirmDialog::create(gui, remodel)); }},
    };
    Util::TextManager* texts = Util::TextManager::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titleID);
        UIDialogBase* dialog = c.open();
        ASSERT_NE(dialog, nullptr);
        engine::ui::Widget* title = GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_title_name");
        ASSERT_NE(title, nullptr);
        GUIStFont* font = nullptr;
        // The title's widget is a placeholder, and the drawn text is a child of it. If that child
        // is missing, the title was set as plain text, which cannot carry the icon.
        for (engine::Node* child : title->getChildren())
            if (auto* f = dynamic_cast<GUIStFont*>(child)) font = f;
        ASSERT_NE(font, nullptr) << "the title is decorated text";
        // The text is compared in its raw form, with any marks it holds. The icon is looked for
        // separately among the font's children, since it is not part of the string.
        EXPECT_EQ(std::string(font->getStringValue()), texts->getText(c.titleID));
        bool icon = false;
        for (engine::Node* child : font->getChildren()) icon = icon || dynamic_cast<engine::ui::ImageView*>(child);
        EXPECT_TRUE(icon) << "the record's title icon beside the text";
        engine::ui::Widget* message = GUIBase::getChildByNameRec(dialog->getRootWidget(), "dialog_text");
        ASSERT_NE(message, nullptr);
        // Empty labels are skipped, because the widget may keep one beside the label that carries
        // the message.
        engine::ui::Label* red = nullptr;
        for (engine::Node* child : message->getChildren())
            if (auto* l = dynamic_cast<engine::ui::Label*>(child); l && !l->getStringValue().empty()) red = l;
        ASSERT_NE(red, nullptr) << "the message on its red-marked label";
        // A leftover format mark would mean that the level was never written into the message.
        EXPECT_EQ(red->getStringValue().find("%d"), std::string::npos);
        int marks = 0;
        for (engine::Node* child : red->getChildren()) marks += dynamic_cast<engine::ui::ImageView*>(child) ? 1 : 0;
        EXPECT_EQ(marks, 2) << "a red mark at each end";
        dialog->removeFromParent();
    }
}

TEST_F(CastlePartJobsTest, ADragonMedalSecondPriceIsComparedWithTheMedalsAndHidesTheFoodMark) {
    // The last row tells the two stocks apart: 60 medals are more than the 50 held, while 5000
    // food would cover them easily. A dialog that compared with food would show it as affordable.
    struct Case {
        int kind2, price2;
        bool foodMark, enough;
    } cases[] = {{2, 400, true, true}, {11, 3, false, true}, {11, 60, false, false}};
    for (const Case& c : cases) {
        // Folds unit and price into one number for the trace, so 11 and 60 read as 11060.
        SCOPED_TRACE(c.kind2 * 1000 + c.price2);
        UIRampartDialog::RAMPART_PARAM wall;
        wall.presentLv = 4;
        wall.kind = 0;
        wall.price = 900;
        wall.priceKind = 1;
        wall.price2 = c.price2;
        wall.price2Kind = c.kind2;
        UIRampartDialog* dialog = UIRampartDialog::create(gui, wall);
        ASSERT_NE(dialog, nullptr);
        engine::ui::Widget* mark = GUIBase::getChildByNameRec(dialog->getRootWidget(), "food_down");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->isVisible(), c.foodMark);
        if (!c.foodMark) {
            // The hidden mark must not take touches either, or it would still answer a tap on a
            // spot where nothing is seen.
            EXPECT_FALSE(mark->isTouchEnabled());
        }
        // The second price keeps its place under this name whatever its unit is, so the medals'
        // amount is looked up here too.
        engine::ui::Widget* second = GUIBase::getChildByNameRec(dialog->getRootWidget(), "NC_food");
        ASSERT_NE(second, nullptr);
        auto* amount = GUIBase::getChildByNameRec(second, UIUtil::kAmountName);
        ASSERT_NE(amount, nullptr);
        ASSERT_NE(amount->getVirtualRenderer(), nullptr);
        // The colour is read from the node that draws the amount. White stands for enough and pink
        // for short.
        EXPECT_EQ(amount->getVirtualRenderer()->getColor(),
                  c.enough ? engine::Color3B(255, 255, 255) : engine::Color3B(255, 115, 163))
            << "50 medals held, 5000 food";
        dialog->removeFromParent();
    }
}

// Opens both kinds of finish notice side by side, one from a level-up and one from a craft. The
// level-up has to be ended first, since the vault takes one job at a time.
TEST_F(CastlePartJobsTest, TheFinishNoticesWriteTheirOkButton) {
    SideWallLvUpCtrl* side = put(SideWallLvUpCtrl::create(vault, *controller));
    runToEnd(side);
    sendAndReadActions();
    side->doEndLvUp(false);
    BuguCastleMakeCtrl* make = put(BuguCastleMakeCtrl::create(vault, *controller));
    ASSERT_EQ(make->tryMakeBugu(300, false), 0);
    sendAndReadActions();
    ASSERT_TRUE(make->endGrowth(false));
    const std::string ok = Util::TextManager::getInstance()->getText("BTN_OK");
    for (GUIBase* notice : {static_cast<GUIBase*>(rampartNotice()), static_cast<GUIBase*>(remodelNotice())}) {
        ASSERT_NE(notice, nullptr);
        // Both notices are built on the same layout, so one path finds the button in either of
        // them.
        engine::ui::Widget* button =
            GUIBase::getChildByNameRec(notice->getRootWidget(), "dialog_rampart_finish.dialog_ok");
        ASSERT_NE(button, nullptr);
        auto* text = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(button, "text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getStringValue(), ok);
    }
}

TEST_F(CastlePartJobsTest, TheRemodelConfirmationPicksItsButtonByThePriceKinds) {
    // Piece 1 has two prices and the others one each, in keen, food and unit 20. The first unit
    // chooses among the single-price buttons, and a second price leads to the shared purchase
    // button.
    ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonText(std::string(R"({"ParamArray": [
        {"id": 1, "type": 1, "nameTID": "BGCSL_NAME_1", "unitType": 1, "keen": 1000, "unitType2": 2, "keen2": 500,
         "minutes": 90},
        {"id": 2, "type": 2, "nameTID": "BGCSL_NAME_2", "unitType": 1, "keen": 1000},
        {"id": 3, "type": 3, "nameTID": "BGCSL_NAME_3", "unitType": 2, "keen": 700},
        {"id": 4, "type": 3, "nameTID": "BGCSL_NAME_3", "unitType": 20, "keen": 2}]})")));
    const struct {
        int id;
        const char* button;
    } cases[] = {{1, "purchase"}, {2, "money_button"}, {3, "food_button"}, {4, "rare_button"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        UIRemodelConfirmDialog::PlayerCostData data;
        data.castleEquipID = c.id;
        data.enough1 = data.enough2 = true;
        UIRemodelConfirmDialog* dialog = UIRemodelConfirmDialog::create(gui, data);
        ASSERT_NE(dialog, nullptr);
        // Checks all four buttons for each piece, so a wrong button left visible fails as well as
        // a right one left hidden.
        for (const char* button : {"purchase", "money_button", "food_button", "rare_button"})
            EXPECT_EQ(shownIn(*dialog, ("CstDlgRemodelConfirm." + std::string(button)).c_str()),
                      std::string(button) == c.button)
                << button;
        if (c.id == 1) {
            EXPECT_EQ(timeBesideClock(*dialog), UIUtil::minutesToDurationString(90));
            EXPECT_TRUE(drawnIn(*dialog, "before_material_frame")) << "the piece to be made";
            EXPECT_EQ(textIn(*dialog, "before_material_frame"), UIUtil::textOf("BGCSL_NAME_1"));
            EXPECT_FALSE(drawnIn(*dialog, "after_material_frame"));
            // The purchase button marks both prices with their pictures, the others hidden.
            for (const char* mark : {"money_up", "food_down", "dragon_down", "rare_down"}) {
                SCOPED_TRACE(mark);
                const bool shown = std::string(mark) == "money_up" || std::string(mark) == "food_down";
                EXPECT_EQ(drawnIn(*dialog, mark), shown);
                // The search starts at the purchase button and not at the root, so a mark of the
                // same name under another button cannot be taken for this one.
                auto* picture = dynamic_cast<engine::ui::ImageView*>(GUIBase::getChildByNameRec(
                    GUIBase::getChildByNameRec(dialog->getRootWidget(), "CstDlgRemodelConfirm.purchase"), mark));
                ASSERT_NE(picture, nullptr) << "a mark is a picture";
                // A picture whose image was not found would have no size, so the width shows that
                // the mark has something to draw.
                EXPECT_GT(picture->getContentSize().width, 0.f);
            }
        }
        dialog->removeFromParent();
    }
    // A food-only price shows its amount on its button.
    UIRemodelConfirmDialog::PlayerCostData food;
    // The enough flags stay at their defaults here. The amount has to be shown whether or not the
    // player can pay it.
    food.castleEquipID = 3;
    UIRemodelConfirmDialog* dialog = UIRemodelConfirmDialog::create(gui, food);
    ASSERT_NE(dialog, nullptr);
    engine::ui::Widget* button = GUIBase::getChildByNameRec(dialog->getRootWidget(), "CstDlgRemodelConfirm.food_button");
    ASSERT_NE(button, nullptr);
    engine::ui::Widget* amount = GUIBase::getChildByNameRec(button, "NC_food");
    ASSERT_NE(amount, nullptr);
    EXPECT_NE(amount->getChildByName(UIUtil::kAmountName), nullptr) << "the 700 food shown";
    dialog->removeFromParent();
}

// --- the notices over the buildings

class NoticeIconTest : public CastlePartJobsTest {
protected:
    // The icons are animations, so the creator must have its data loaded and its models built
    // before an icon is created. An icon made earlier would have no animation and show nothing.
    void SetUp() override {
        CastlePartJobsTest::SetUp();
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
        creator->setUpCrMdlModels();
        // All eight workers are present at first, so the buildings show notices about their own
        // next level. Tests that want a worker's offer take one flag away.
        for (int flag = 0; flag < 8; ++flag) player->mCastleInfo.setWorkerFlag(flag, true);
        player->mKeenCount = player->mFoodCount = 5000;
    }
    // The shop's worker of that kind at that keen price.
    void sellWorker(int kind, int keen) {
        // The unit is keen. The kind counts from 1 while the worker flags count from 0, so kind 1
        // goes with flag 0 and kind 4 with flag 3.
        setShop("{\"id\": 900, \"cat1\": 1, \"itemNum\": " + std::to_string(kind) +
                ", \"unitType\": 1, \"prime\": " + std::to_string(keen) + "}");
    }
    // Turns the icon's state into a short word for comparison: B for affordable, A for short.
    // Hidden is asked first, because the look says nothing while the notice is not shown. A
    // question mark would mean a notice with neither look.
    static std::string look(const CanSomethingIcon* icon) {
        if (!icon->isNoticeShown()) return "hidden";
        if (icon->isNoticeLook(CanSomethingIcon::kCanDo)) return "B";
        return icon->isNoticeLook(CanSomethingIcon::kShort) ? "A" : "?";
    }
};

TEST_F(NoticeIconTest, BuildingsShowTheirNextLevelOrTheirWorkersOffer) {
    LabInfo lab;
    lab.mLv = 1;  // 1000 keen
    FarmInfo farm;
    farm.mLv = 99;  // no record: costs 0
    TrainingInfo training;
    training.mLv = 1;  // 800 keen
    // The icons are given the address of the building's data, so the changes to lab further down
    // reach them. They take effect at the next refresh and not at once.
    auto* labIcon = put(CanSomethingIcon::create<LabCanSomethingIcon>(&lab));
    auto* farmIcon = put(CanSomethingIcon::create<FarmCanSomethingIcon>(&farm));
    auto* trainingIcon = put(CanSomethingIcon::create<TrainingCanSomethingIcon>(&training));
    ASSERT_TRUE(labIcon && farmIcon && trainingIcon);
    ASSERT_NE(labIcon->getAnm(), nullptr);
    EXPECT_EQ(look(labIcon), "hidden") << "until a refresh";
    farmIcon->refresh();
    EXPECT_EQ(look(farmIcon), "hidden") << "a level of no cost";
    labIcon->refresh();
    EXPECT_EQ(look(labIcon), "B");
    // The laboratory's next level costs 1000, so 500 keen turns the look from affordable to short.
    // The notice stays up, as a shortage can still be made good.
    player->mKeenCount = 500;
    labIcon->refresh();
    EXPECT_EQ(look(labIcon), "A");
    lab.mIsBuild = 1;
    // A building at work has no next job to offer, so the notice goes whatever is in store.
    lab.mLabState = LabInfo::STATE_LV_UP;
    labIcon->refresh();
    EXPECT_EQ(look(labIcon), "hidden") << "busy";
    lab.mIsBuild = 0;
    // Without its worker: the worker's offer, once on sale.
    player->mCastleInfo.setWorkerFlag(0, false);
    labIcon->refresh();
    EXPECT_EQ(look(labIcon), "hidden") << "no worker on sale";
    // The offer at 3000 is compared with the 500 held now and with the 4000 set below. The
    // laboratory's own 1000 would be affordable by then too, but without its worker it is not what
    // the notice is about.
    sellWorker(1, 3000);
    labIcon->refresh();
    EXPECT_EQ(look(labIcon), "A") << "on sale, too dear";
    player->mKeenCount = 4000;
    labIcon->refresh();
    EXPECT_EQ(look(labIcon), "B");
    // The training ground asks 800 and the castle can hold 700. Keen can never be gathered up to
    // the price, so the notice is hidden instead of showing a shortage.
    setCastles(700);
    player->mKeenCount = 700;
    trainingIcon->refresh();
    EXPECT_EQ(look(trainingIcon), "hidden") << "more than the keen maximum, however much is held";
}

TEST_F(NoticeIconTest, TheVaultNeedsOneAffordableJobAndOffersItsWorkersFirst) {
    auto* icon = put(CanSomethingIcon::create<VaultCanSomethingIcon>(vault));
    ASSERT_NE(icon, nullptr);
    // The vault's level costs 300 food; the walls and the cannon 900 keen and more.
    const struct {
        int keen, food, keenMax;
        const char* look;
    } cases[] = {
        {5000, 100, 100000, "B"},  // the vault short, the cannon affordable
        {100, 100, 100000, "A"},   // all short
    };
    for (const auto& c : cases) {
        setCastles(c.keenMax);
        player->mKeenCount = c.keen;
        player->mFoodCount = c.food;
        icon->refresh();
        EXPECT_EQ(look(icon), c.look) << c.keen << " " << c.food << " " << c.keenMax;
    }
    // Without the vault's worker and none on sale, the walls and the cannon
    // decide: every keen cost above the maximum shows nothing.
    player->mCastleInfo.setWorkerFlag(3, false);
    // The cheapest wall level costs 500 keen, above the maximum of 200, so each remaining job is
    // out of reach. That hides the notice, where a plain shortage would show A.
    setCastles(200);
    player->mKeenCount = 200;
    icon->refresh();
    EXPECT_EQ(look(icon), "hidden");
    // With the vault's worker on sale: only its offer.
    setCastles(100000);
    // With 100 keen the walls and the cannon are all short and would give A, while the worker at
    // 50 can be paid. The answer B therefore has to come from the worker.
    player->mKeenCount = 100;
    player->mCastleInfo.setWorkerFlag(3, false);
    sellWorker(4, 50);
    icon->refresh();
    EXPECT_EQ(look(icon), "B") << "the affordable worker, not the short walls";
    // Busy: hidden, even when the frame's treasure check could show it.
    vault->mIsBuild = 1;
    vault->mVaultState = VaultInfo::STATE_CANNON_LV_UP;
    icon->refresh();
    // One frame runs after the refresh, because the icon also checks on its own each frame. The
    // notice must stay hidden through that as well.
    pump.step(1);
    EXPECT_EQ(look(icon), "hidden");
}

TEST_F(NoticeIconTest, TheCastleShowsItsNextDefenceCostStepAndAnIconWithoutAnimationDoesNothing) {
    ASSERT_TRUE(master->mMasterSummonsBallArray.initWithJsonFile("MasterSummonsBall.json"));
    // This icon takes no building data. It reads the step from the player's own defence cost
    // level.
    HQCanSomethingIcon* icon = put(HQCanSomethingIcon::create());
    player->mDefenseCostLevel = 1;  // 1000 keen
    icon->refresh();
    EXPECT_EQ(look(icon), "B");
    // A step past the end of the table has no cost to compare, so it hides the notice and does not
    // count as free.
    player->mDefenseCostLevel = 999;
    icon->refresh();
    EXPECT_EQ(look(icon), "hidden") << "no such step";
    // Starting the creator afresh drops the models loaded in SetUp. The icon created after this
    // still comes into being, but without an animation.
    AEAnm::Creator::sharedCreator()->init();  // no models
    HQCanSomethingIcon* bare = put(HQCanSomethingIcon::create());
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getAnm(), nullptr);
    player->mDefenseCostLevel = 1;
    // The step is affordable again, so a normal icon would show B here. This one has nothing to
    // show it with, and the refresh has to get by without touching the missing animation.
    bare->refresh();
    EXPECT_FALSE(bare->isNoticeShown());
}

}  // namespace
}  // namespace apitest
