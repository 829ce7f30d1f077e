// The town's crops and timers on the field: keen at the vault, food on the
// farm's fields, boosts over the training ground, the treasure hunt and the
// guards.
#include "TownMenuKit.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "CastleTown/growth/BoostCtrl.h"
#include "CastleTown/growth/FoodGrowCtrl.h"
#include "CastleTown/growth/GuardCtrl.h"
#include "CastleTown/growth/TreasureCtrl.h"
#include "CastleTown/growth/VaultCropCtrl.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/ui/RemainGauge.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Skit/SkitManager.h"
#include "Util/TextManager.h"
#include "support/LocalNotificationLog.h"

namespace apitest {
namespace {

using CslTown::FoodGrowCtrl;
using CslTown::SkitManager;
using CslTown::VaultCropCtrl;

// The fixture pins the server clock and fills the master tables with small round numbers, so the
// amounts the tests expect can be worked out by hand. Controllers are built on the addresses of
// the player's own records or of a FoodInfo held here. A test moves a start or end time in the
// record and then asks the live controller again, with no need to create a new one.
class TownCropsTest : public TownMenuTest {
protected:
    void SetUp() override {
        // The base must be set up first, because the player, master and controller used below are
        // inherited from it.
        TownMenuTest::SetUp();
        // The tests' absolute dates are laid around this moment: the bonus period opens half an
        // hour earlier, and the ripe times fall 30 and 60 minutes later.
        setServerTime("2030-02-03 04:00:00");
        player->setCastleLevel(1);
        setCastles(1000000);
        ASSERT_TRUE(master->mMasterStorageArray.initWithJsonText(
            std::string(R"({"ParamArray": [{"id": 1, "lv": 1, "stSize": 100000}]})")));
        player->mFoodStorage.mLv = 1;
        player->mKeenCount = 0;
        player->mFoodCount = 0;
        setVault(10, 600);
        // A boostScale of 200 makes a boosted second count as two, which the food cases rely on.
        ASSERT_TRUE(master->mMasterFarmArray.initWithJsonText(
            std::string(R"({"ParamArray": [{"lv": 1, "boostScale": 200}]})")));
        player->mFarm.mLv = 1;
        // With the event table empty, crops are unscaled until a test calls setEvent.
        ASSERT_TRUE(master->mMasterEventArray.initWithJsonText(std::string(R"({"ParamArray": []})")));
        // The packaged models: the crops, the guard, the treasure box.
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        // Models are read by name later through createUnit, so the lists are appended here, and
        // the set-up of the models comes after the last of them.
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
    }
    // Sets the only vault level: addMoney is the keen made per minute and maxMoney the most it
    // holds, so 10 and 600 give a cycle of 60 minutes. A failed ASSERT in a helper leaves the
    // helper alone, not the test that called it.
    void setVault(int addMoney, int maxMoney) {
        ASSERT_TRUE(master->mMasterVaultArray.initWithJsonText(
            R"({"ParamArray": [{"lv": 1, "addMoney": )" + std::to_string(addMoney) + R"(, "maxMoney": )" +
            std::to_string(maxMoney) + "}]}"));
        player->mVault.mLv = 1;
    }
    // A harvest event of that type and scale running now.
    void setEvent(int harvestType, int scale) {
        // The period runs from January 2030 to January 2031, so the event still covers the
        // fixture's clock after a test advances it by hours. Loading replaces the table, so a
        // second call swaps the event instead of adding one.
        ASSERT_TRUE(master->mMasterEventArray.initWithJsonText(
            R"({"ParamArray": [{"id": 1, "platform": 2, "startDate": "2030-01-01 00:00:00",
                "endDate": "2031-01-01 00:00:00", "hvstType": )" + std::to_string(harvestType) +
            R"(, "effScale": )" + std::to_string(scale) + "}]}"));
    }
    // Reads the server time at each call, so the same argument means a later moment once the clock
    // has been advanced. A negative argument gives a time in the past.
    Util::DateTime at(int64_t secondsFromNow) const {
        Util::DateTime t = controller->getVServerTime();
        t.setPastMsec(t.getPastMsec() + secondsFromNow * 1000);
        return t;
    }
    VaultCropCtrl* putVault(int64_t startedSecondsAgo) {
        // The start is written to the player's own vault record, the one the controller is given
        // by address, so two vaults made this way would share one production.
        player->mVault.mStartTime = at(-startedSecondsAgo);
        VaultCropCtrl* vault = put(VaultCropCtrl::create(&player->mVault, *controller));
        vault->setPosition(engine::Point(400.f, -200.f));
        return vault;
    }
    // Food kind 1 ("plus" 5, "stock" 300, crop sound 1) with stages at 20, 50 and 80 %.
    void setFoods() {
        // Kind 1 needs 300 / 5 = 60 minutes to fill its stock. Kind 2 has a plus of 0 and so never
        // grows, and it has no stage rows below.
        ASSERT_TRUE(master->mMasterFoodArray.initWithJsonText(std::string(
            R"({"ParamArray": [{"id": 1, "mdl": "FOOD_RICE", "cropSE": 1, "plus": 5, "stock": 300},
                                {"id": 2, "mdl": "FOOD_RICE", "cropSE": 2, "plus": 0, "stock": 300}]})")));
        ASSERT_TRUE(master->mMasterFoodAnmArray.initWithJsonText(std::string(
            R"({"ParamArray": [{"id": 1, "type": 1, "anmStart": "start", "anmLoop": "loop", "anmGet": "get",
                                 "anmPickup": "pickup", "chgPer": 20},
                                {"id": 2, "type": 1, "anmStart": "start", "anmLoop": "loop", "anmGet": "get",
                                 "anmPickup": "pickup", "chgPer": 50},
                                {"id": 3, "type": 1, "anmStart": "start", "anmLoop": "loop", "anmGet": "get",
                                 "anmPickup": "pickup", "chgPer": 80}]})")));
    }
    // Rewrites the shared food record before building the controller, so an earlier controller
    // made here sees the new kind and start as well.
    FoodGrowCtrl* putFood(int kind, int64_t startedSecondsAgo) {
        food.mFoodID = 3;
        food.mType = kind;
        food.mStartTime = at(-startedSecondsAgo);
        // An end time left by an earlier use would count as the server's ripe time, so tests that
        // want one set it after this call.
        food.mEndTime.clear();
        FoodGrowCtrl* ctrl = put(FoodGrowCtrl::create(&food, &player->mFoodStorage, &player->mFarm, *controller));
        ctrl->setPosition(engine::Point(200.f, -300.f));
        if (AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit("FOOD_RICE")) {
            // The crop finds its picture by the node's tag, not by a pointer. If the model can't
            // be made, the controller is still returned, and the amounts can be tested without it.
            ctrl->setAnmNodeTag(put(model)->getTag());
        }
        return ctrl;
    }
    // Counts matching labels instead of stopping at the first, so a warning shown twice gives 2
    // and fails the tests that expect exactly 1. Hidden labels may still hold old text, hence the
    // visibility check.
    int visibleWarnings(const char* id) const {
        const std::string text = Util::TextManager::getInstance()->getText(id);
        int n = 0;
        for (int i = 0; i < CslTown::MainController::kWarningLabelCount; ++i) {
            auto* label = controller->getWarningLabel(i);
            if (label && label->isVisible() && label->getString() == text) ++n;
        }
        return n;
    }
    // Refers to the live queue, so a test takes its size before an action and compares afterwards.
    const std::vector<CslTown::ActCmdMgr::ReqCmd>& queued() const { return controller->getActCmdMgr()->getReqCmdArr(); }

    // Outlives the test body as a member, and is changed under live controllers to move their
    // start and ripe times.
    CslTown::FoodInfo food;
};

// --- the vault ------------------------------------------------------------------------------------

TEST_F(TownCropsTest, VaultKeenCountsWholeMinutesOverOneCycleWithTheEventAndTheCapacity) {
    // Only whole minutes count: 61 s gives 1 x 10. Three hours stop at one cycle, 600. The event
    // scales before the cap: 30 x 10 x 1.5 = 450, while 59 x 10 x 1.5 = 885 is cut to 600. A start
    // 120 s in the future gives 0, not a negative amount.
    const struct {
        const char* name;
        int64_t seconds;
        int eventScale;  // 0: none
        int keen;
    } cases[] = {
        {"59 s", 59, 0, 0},          {"61 s", 61, 0, 10},       {"3 hours: one cycle", 3 * 3600, 0, 600},
        {"event 150, 30 min", 1800, 150, 450}, {"event 150, 59 min: the capacity", 59 * 60, 150, 600},
        {"a start ahead of the crop", -120, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases without a keen event still run one of another harvest type at 150, so they
        // also prove that a foreign event neither scales the keen nor sets p.event.
        if (c.eventScale) setEvent(VaultCropCtrl::kHarvestKeen, c.eventScale);
        else setEvent(1, 150);
        VaultCropCtrl* vault = putVault(c.seconds);
        EXPECT_EQ(vault->getCycleMsec(), 60 * 60000);
        EXPECT_FLOAT_EQ(vault->getMinRate(), 1.f / 60.f);
        VaultCropCtrl::IntermediateParam p;
        EXPECT_EQ(vault->calcCroppableKeen(player->mVault.mStartTime, at(0), &p), c.keen);
        EXPECT_EQ(p.event, c.eventScale != 0);
        vault->update(0.f);
        EXPECT_EQ(vault->isTouchable(), c.keen > 0);
        // Each case builds a new controller on the same vault record, so the old one is taken off
        // the field first.
        vault->removeFromParent();
    }
}

TEST_F(TownCropsTest, ATapCropsToTheKeenCapWarnsRestartsAtTheWholeSecondAndQueuesTheCrop) {
    // Leaves room for just 10 keen, while three hours of production offer the full 600.
    setCastles(1000);
    player->mKeenCount = 990;
    VaultCropCtrl* vault = putVault(3 * 3600);
    // Puts the clock a quarter of a second past a whole second; without it the check that the new
    // start has 0 milliseconds would hold for any rounding.
    clock.advanceSeconds(0.25);
    vault->update(0.f);
    ASSERT_TRUE(vault->isTouchable());
    // The first box is brought by a delivery; taps wait for it.
    EXPECT_FALSE(vault->touched());
    // The crop is refused while the box is being carried, so the test lets the delivery finish,
    // within a bound, before tapping for real.
    ASSERT_TRUE(pump.runUntil([&] { return !vault->isCarrying(); }, 60 * 30));
    const size_t before = queued().size();
    ASSERT_TRUE(vault->touched());
    EXPECT_EQ(player->getKeenCount(), 1000) << "990 + 10 of 600";
    EXPECT_EQ(visibleWarnings("WARN_LESS_KEEN_MAX"), 1);
    EXPECT_EQ(player->mVault.mStartTime.mPassedSec, controller->getVServerTime().mPassedSec);
    EXPECT_EQ(player->mVault.mStartTime.mMsec, 0);
    ASSERT_EQ(queued().size(), before + 1);
    EXPECT_EQ(queued().back().actionID, CslTown::ActCmdCropKeen::kCmdID);
    Json::Value sent;
    // Builds a command by hand to pin the request format: the arguments are the vault's id, the
    // festival and the ruby flag. The queued command itself is checked by its id.
    CslTown::ActCmdCropKeen(1, 0, true).toJson(sent);
    EXPECT_EQ(sent, parse(R"({"act": "vault/crop", "vaultID": 1, "rubyFlg": true, "festival": 0})"));
    // The rising number shows the keen.
    bool rising = false;
    for (engine::Node* child : field->getChildren())
        rising = rising || child->getPosition() == vault->getPosition();
    EXPECT_TRUE(rising);
    // Nothing more to take: refused, nothing queued.
    vault->update(0.f);
    // The crop restarted production less than a second ago, so no whole minute has passed, and the
    // player is at the cap as well.
    EXPECT_FALSE(vault->touched());
    EXPECT_EQ(queued().size(), before + 1);
}

// What decides the bonus is when the production began, not just when it is cropped. The period
// opens at 03:30 and now is 04:00.
TEST_F(TownCropsTest, ABonusPeriodPaysAtTheFirstCropInsideItOnly) {
    setPlayer(R"({"vaultGetRuby": [{"id": 1, "rubyGetCount": 30, "startDate": "2030-02-03 03:30:00",
                                     "endDate": "2030-02-03 06:00:00"}]})");
    ASSERT_EQ(player->mVaultGetRubys.size(), 1u);
    player->mRubyCount = 0;
    // The production began before the period: the crop pays.
    VaultCropCtrl* vault = putVault(3600);
    EXPECT_TRUE(vault->cropKeen(at(0)));
    EXPECT_EQ(player->getRubyCount(), 30);
    // The next production began inside it: nothing more.
    EXPECT_TRUE(vault->cropKeen(at(3600)));
    EXPECT_EQ(player->getRubyCount(), 30);
    // An item bonus of dragon medals instead of rubies.
    player->mVaultGetRubys[0]->mItemID = 11;
    player->mVaultGetRubys[0]->mCount = 3;
    // Moves the start back to 03:00, before the period, so the bonus is due again and the changed
    // reward can be seen.
    player->mVault.mStartTime = at(-3600);
    const int medals = player->getDragonMedal();
    EXPECT_TRUE(vault->cropKeen(at(0)));
    EXPECT_EQ(player->getDragonMedal(), medals + 3);
    EXPECT_EQ(player->getRubyCount(), 30);
}

TEST_F(TownCropsTest, TheBoxStepFollowsTheProgressFromTheMinimumShare) {
    VaultCropCtrl* vault = putVault(0);
    const struct {
        float progress;
        const char* stage;
    } cases[] = {{0.2f, "std01"}, {0.5f, "std02"}, {0.9f, "std03"}, {0.01f, nullptr}, {0.f, nullptr}};
    // The lowest step begins at the minimum share, 1 / 60 or about 0.017 here. A progress of 0.01
    // lies below it and gives null, meaning no box.
    for (const auto& c : cases) {
        const char* stage = vault->getNowTboxAnim(c.progress);
        EXPECT_EQ(stage ? std::string(stage) : "none", c.stage ? c.stage : "none") << c.progress;
    }
}

TEST_F(TownCropsTest, ALevelThatMakesOrHoldsNothingLeavesTheVaultInert) {
    // Covers no production, no capacity and negative production, where maxMoney / addMoney gives
    // no usable cycle. Three hours have passed, so the zeros come from the level and not from a
    // short wait. The first element names std::pair, which fixes the type for the bare braces
    // after it.
    for (auto [add, max] : {std::pair{0, 600}, {10, 0}, {-5, 600}}) {
        setVault(add, max);
        VaultCropCtrl* vault = putVault(3 * 3600);
        vault->update(0.f);
        EXPECT_FALSE(vault->isTouchable());
        EXPECT_EQ(vault->calcCroppableKeen(player->mVault.mStartTime, at(0)), 0);
        EXPECT_FALSE(vault->touched());
        vault->removeFromParent();
    }
}

// --- food -----------------------------------------------------------------------------------------

TEST_F(TownCropsTest, FoodGrowsByWholeMinutesToItsStockWithTheBoostCountedOnlyToTheCrop) {
    setFoods();
    // Boosted seconds count double here. A boost of 1200 s ending 600 s after the crop has given
    // 600 s so far, so 1800 + 600 = 2400 s, or 40 minutes x 5 = 200. The boosted part is held
    // between 0 and the elapsed time: 100000 s becomes 1800, giving 60 minutes and 300, and a
    // negative value becomes 0, giving 150.
    const struct {
        const char* name;
        int64_t elapsed;
        int boostSec;
        int64_t boostEndsAfter;  // seconds after the crop
        int food;
    } cases[] = {
        {"30 min", 1800, 0, 0, 150},
        {"2 hours: the growth time", 7200, 0, 0, 300},
        {"59 s", 59, 0, 0, 0},
        {"boost of 1200 s ending 600 s later", 1800, 1200, 600, 200},
        {"boosted longer than elapsed, long ended", 1800, 100000, -50000, 300},
        {"negative boost seconds", 1800, -6000, -10, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player->mFarm.mBoostSec = c.boostSec;
        player->mFarm.mBoostEndTime = at(c.boostEndsAfter);
        FoodGrowCtrl* ctrl = putFood(1, c.elapsed);
        EXPECT_EQ(FoodGrowCtrl::getGrowSec(1), 3600);
        FoodGrowCtrl::IntermediateParam p;
        EXPECT_EQ(ctrl->calcCroppableFood(at(0), &p), c.food);
        EXPECT_GE(p.boostedSec, 0);
        EXPECT_LE(p.boostedSec, p.elapsedSec);
        ctrl->removeFromParent();
    }
    // The server's later ripe time is honoured.
    player->mFarm.mBoostSec = 0;
    FoodGrowCtrl* ctrl = putFood(1, 7200);
    // Set after putFood, which clears the end time. The ripe time is two hours after the start,
    // though the kind itself needs only one.
    food.mEndTime = at(0);
    EXPECT_EQ(ctrl->calcCroppableFood(at(0), nullptr), 300) << "capped by the stock";
    setFoods();
    // The larger stock lifts the cap under the same controller, which looks the master up again at
    // each calculation: 120 minutes x 5 = 600, now below 1000.
    ASSERT_TRUE(master->mMasterFoodArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "cropSE": 1, "plus": 5, "stock": 1000}]})")));
    EXPECT_EQ(ctrl->calcCroppableFood(at(0), nullptr), 600) << "120 minutes to the server's ripe time";
}

// A kind from the downloaded masters growing longer than an int counts in
// seconds still grows: an hour in, an hour's worth.
TEST_F(TownCropsTest, AFoodKindOfAVeryLongGrowthCropsWhatItsMinutesGrew) {
    setFoods();
    ASSERT_TRUE(master->mMasterFoodArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "cropSE": 1, "plus": 1, "stock": 2000000000}]})")));
    // 120,000,000,000 seconds is far above the 2,147,483,647 an int can hold. The LL suffix makes
    // the expected value a 64-bit product too.
    EXPECT_EQ(FoodGrowCtrl::getGrowSec(1), 2000000000LL * 60);
    FoodGrowCtrl* ctrl = putFood(1, 3600);
    EXPECT_EQ(ctrl->calcCroppableFood(at(0), nullptr), 60);
    EXPECT_FALSE(ctrl->isTouchable());
}

TEST_F(TownCropsTest, FoodStagesAndTouchFollowTheThresholdsAndTheEventScalesItsOwnKindOnly) {
    setFoods();
    const struct {
        float progress;
        int rank;
    } cases[] = {{0.19f, 0}, {0.2f, 1}, {0.5f, 2}, {0.79f, 2}, {0.8f, 3}, {1.f, 3}};
    for (const auto& c : cases) EXPECT_EQ(FoodGrowCtrl::getGrowRank(1, c.progress), c.rank) << c.progress;
    FoodGrowCtrl* ctrl = putFood(1, 0.19 * 3600);
    ctrl->update(0.f);
    EXPECT_FALSE(ctrl->isTouchable());
    // 20 % of 3600 s is 720 s, so 730 s is just past the first stage, where the earlier start of
    // about 684 s was just short of it. The start moved under the controller, so it is refreshed
    // before the update.
    food.mStartTime = at(-730);
    ctrl->refresh(at(0).getPastMsec());
    ctrl->update(0.f);
    EXPECT_TRUE(ctrl->isTouchable());
    EXPECT_TRUE(ctrl->isHit(ctrl->getPosition() + engine::Point(40.f, 90.f))) << "sized once a stage shows";
    setEvent(1, 200);
    // 730 s hold 12 whole minutes, so 12 x 5 = 60, doubled by an event of the food's type. The
    // event of type 2 below leaves the 60 as it is.
    EXPECT_EQ(ctrl->calcCroppableFood(at(0), nullptr), 120);
    setEvent(2, 200);
    EXPECT_EQ(ctrl->calcCroppableFood(at(0), nullptr), 60);
    // A kind that grows nothing is inert.
    FoodGrowCtrl* none = putFood(2, 7200);
    none->update(0.f);
    EXPECT_FALSE(none->isTouchable());
    EXPECT_EQ(none->calcCroppableFood(at(0), nullptr), 0);
    // Place 13 has no offset and gives the default point; 12 does have one.
    EXPECT_EQ(FoodGrowCtrl::getFoodOfs(13), engine::Point());
    EXPECT_EQ(FoodGrowCtrl::getFoodOfs(12), engine::Point(585.f, 804.f));
}

TEST_F(TownCropsTest, AFoodCropFillsTheStorageWarnsOnceATapAndTheAnswerReschedulesTheRipeNotice) {
    setFoods();
    ASSERT_TRUE(master->mMasterStorageArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "lv": 1, "stSize": 1000}]})")));
    player->mFoodCount = 990;
    // 1200 s are 20 minutes x 5 = 100, but the storage has room for 10. The progress of a third is
    // past the 20 % stage only, which makes the crop touchable at rank 1.
    FoodGrowCtrl* a = putFood(1, 1200);  // 100 croppable
    clock.advanceSeconds(0.5);
    a->update(0.f);
    // The flag lives on the controller, so all fields cropped in one tap share it. It is cleared
    // here to stand for the start of a new tap.
    controller->setStorageMaxWarned(false);
    ASSERT_TRUE(a->touched());
    EXPECT_EQ(player->getFoodCount(), 1000);
    EXPECT_EQ(visibleWarnings("WARN_STORAGE_MAX"), 1);
    // Unlike the vault, whose start drops to the whole second, food restarts at the exact time.
    // The half second added above makes the difference visible.
    EXPECT_EQ(food.mStartTime, controller->getVServerTime()) << "kept to the millisecond";
    ASSERT_FALSE(queued().empty());
    EXPECT_EQ(queued().back().actionID, CslTown::ActCmdGetFood::kCmdID);
    Json::Value sent;
    CslTown::ActCmdGetFood(3, 1, 0).toJson(sent);
    EXPECT_EQ(sent, parse(R"({"act": "food/crop", "foodID": 3, "rank": 1, "festival": 0})"));
    // A second field in the same tap: no second warning.
    CslTown::FoodInfo other;
    other.mFoodID = 4;
    other.mType = 1;
    other.mStartTime = at(-1200);
    FoodGrowCtrl* b = put(FoodGrowCtrl::create(&other, &player->mFoodStorage, &player->mFarm, *controller));
    // The storage is already full from the first field, so this crop is refused, and the flag set
    // by that field keeps the warning count at 1.
    EXPECT_FALSE(b->cropFood(at(0)));
    EXPECT_EQ(visibleWarnings("WARN_STORAGE_MAX"), 1);
    // The answer: the ripe notice at the latest end of the player's fields.
    setPlayer(R"({"food": [{"foodID": 1, "type": 1, "endTime": "2030-02-03 05:00:00"},
                           {"foodID": 2, "type": 1, "endTime": "2030-02-03 04:30:00"}]})");
    // The later end, 05:00, comes first in the list, so taking the last entry would fail. It is
    // 3599.5 s away after the half-second advance, hence the tolerance of 1, and the notice's
    // fixed margin is taken off before comparing.
    a->actCmdCallback(Json::Value());
    const int interval = testkit::pendingInterval(CslTown::NOTIFICATION_ID_FARM_FULL);
    EXPECT_NEAR(interval - CslTown::NotificationCtrl::kIntervalMargin, 3600, 1);
}

// --- boosts, the treasure hunt and guards ---------------------------------------------------------

TEST_F(TownCropsTest, ABoostShowsItsHalfAndRemainderTitlesItsScaleAndRunsItsEndSkitOnce) {
    CslTown::BoostInfo boost;
    boost.mEffScale = 150;
    boost.mBoostStartTime = at(-1800);
    boost.mBoostEndTime = at(1800);
    CslTown::BoostCtrl* ctrl = put(CslTown::BoostCtrl::create(*controller, &boost));
    ASSERT_NE(ctrl, nullptr);
    ctrl->update(0.f);
    EXPECT_FLOAT_EQ(ctrl->getProgress(), 0.5f);
    ASSERT_NE(ctrl->getRemainGauge(), nullptr);
    EXPECT_TRUE(ctrl->getRemainGauge()->isVisible());
    EXPECT_EQ(ctrl->getRemainMsec(at(0).getPastMsec()), 1800000);
    const std::string text = Util::TextManager::getInstance()->getText("UI_TM_GAUGE_GOHAN");
    // The scale can appear in the title only if the loaded text has a place for a number, so the
    // check depends on it.
    if (text.find("%d") != std::string::npos) {
        EXPECT_NE(ctrl->getRemainGaugeTitle().find("150"), std::string::npos);
    }
    SkitManager& skits = controller->getSkitManager();
    EXPECT_FALSE(skits.getIsRunningSkit(CslTown::BoostCtrl::kBoostEndSkit));
    clock.advanceSeconds(1801);
    // The first update past the end starts the skit. The next one must leave its tag unchanged,
    // which is how a second run would be noticed.
    ctrl->update(0.f);
    const int skit = skits.getSkitTag(CslTown::BoostCtrl::kBoostEndSkit);
    EXPECT_GT(skit, 0);
    ctrl->update(0.f);
    EXPECT_FALSE(ctrl->getRemainGauge()->isVisible());
    EXPECT_EQ(skits.getSkitTag(CslTown::BoostCtrl::kBoostEndSkit), skit) << "not run again";
    // Without a record it stands hidden until given one; a period under
    // 100 ms counts as over.
    CslTown::BoostCtrl* bare = put(CslTown::BoostCtrl::create(*controller, nullptr));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->getRemainGaugeTitle().empty());
    // The arguments are now, start and end. A 99 ms period is reported as finished even halfway
    // through, and a time before the start is held at 0.
    EXPECT_FLOAT_EQ(CslTown::GrowCtrlBase::periodProgressOf(50, 0, 99), 1.f);
    EXPECT_FLOAT_EQ(CslTown::GrowCtrlBase::periodProgressOf(-10, 0, 100000), 0.f);
}

TEST_F(TownCropsTest, TheFinishedHuntOpensItsResultOnATapAndARunningOneLetsTheTapPass) {
    player->mVault.startTreasure(30);
    CslTown::TreasureCtrl* hunt = put(CslTown::TreasureCtrl::create(&player->mVault, *controller));
    CslTown::RemainGauge* gauge = put(CslTown::RemainGauge::create(*controller));
    hunt->setRemainGauge(gauge);
    // After 60 s the hunt still runs and after 31 minutes it is over, as the 30 given to
    // startTreasure counts minutes. The gauge is updated through the hunt, which was handed it
    // above.
    clock.advanceSeconds(60);
    hunt->update(0.f);
    EXPECT_TRUE(gauge->isVisible());
    EXPECT_FALSE(hunt->touched());
    clock.advanceSeconds(30 * 60);
    hunt->update(0.f);
    EXPECT_TRUE(gauge->isFinishedShown());
    EXPECT_FLOAT_EQ(hunt->getProgress(), 1.f);
    EXPECT_TRUE(hunt->touched());
}

TEST_F(TownCropsTest, AGuardStaysOnDutyThroughItsEndMillisecondThenLeavesOnceByItsKindsSkit) {
    CslTown::GuardInfo guard;
    guard.mPlaceFlg = 1;
    guard.mCreateDate = at(-3600);
    guard.mGuardTime = at(3600);
    SkitManager& skits = controller->getSkitManager();
    for (auto [kind, skit] : {std::pair{CslTown::GuardCtrl::kTypeVault, 80}, {CslTown::GuardCtrl::kTypeStorage, 82}}) {
        SCOPED_TRACE(kind);
        // The previous round left the end in the past, so it is set an hour ahead again. The
        // creation date stays, and the 1 ms the clock moved shifts the progress by less than the
        // float comparison allows.
        guard.mGuardTime = at(3600);
        CslTown::GuardCtrl* post = put(CslTown::GuardCtrl::create(*controller, &guard, kind));
        // The guard's character, the leaving skit's actor.
        AEAnm::AnmNode* body = put(AEAnm::AnmNode::createUnit("CST_GRD"));
        ASSERT_NE(body, nullptr);
        post->setAnmNodeTag(body->getTag());
        // The leaving skit finds its actor through a worker slot, 3 for the vault's guard and 4
        // for the storage's, so the tag must be registered before the guard's time ends.
        skits.setWorkerTag(kind == CslTown::GuardCtrl::kTypeVault ? 3 : 4, body->getTag());
        post->setFlag(kind == CslTown::GuardCtrl::kTypeVault);
        post->update(0.f);
        EXPECT_TRUE(body->isVisible());
        EXPECT_FLOAT_EQ(post->getProgress(), 0.5f);
        EXPECT_EQ(post->getChildNode()->isVisible(), kind == CslTown::GuardCtrl::kTypeVault);
        // The end now equals the current time, and the guard is still on duty: only a time
        // strictly later than the end, 1 ms below, sends it away.
        guard.mGuardTime = at(0);
        post->update(0.f);
        EXPECT_TRUE(post->isValid()) << "at the end millisecond";
        EXPECT_FALSE(skits.getIsRunningSkit(skit));
        clock.advanceMillis(1);
        post->update(0.f);
        const int leaving = skits.getSkitTag(skit);
        EXPECT_GT(leaving, 0);
        // Leaving takes two updates: the one before starts the skit, and this one finds the post
        // invalid and its child node hidden without starting the skit again.
        post->update(0.f);
        EXPECT_FALSE(post->isValid());
        EXPECT_EQ(skits.getSkitTag(skit), leaving) << "once";
        EXPECT_FALSE(post->getChildNode()->isVisible());
        EXPECT_TRUE(body->isVisible()) << "while the skit runs";
        // Ends the skit by hand, so it is not still running when the next kind is tested.
        skits.stopSkitExeByArg(skit);
        post->removeFromParent();
    }
}

}  // namespace
}  // namespace apitest
