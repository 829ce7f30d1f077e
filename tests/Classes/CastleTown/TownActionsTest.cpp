// The town controller's local actions: the training slot's unit and its
// done notification, boosts, guards, food, storage boxes, building shapes and
// the workers' visibility.
#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "TownMenuKit.h"
#include "Animation/Creator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/FoodGrowCtrl.h"
#include "CastleTown/GuardCtrl.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/growth/StgPutBoxCtrl.h"
#include "CastleTown/TrainingCtrl.h"
#include "Skit/SkitManager.h"
#include "Util/Sound/SoundManager.h"
#include "support/LocalNotificationLog.h"

namespace apitest {
namespace {

using CslTown::MainController;

const auto kDone = static_cast<CslTown::ENotificationID>(MainController::kTrainingDoneNotification);

// The device's time zone for a scope, put back afterwards.
class ScopedTimeZone {
public:
    // The old value is copied before setenv, which may invalidate the pointer getenv returned.
    // tzset then makes the C library read the new zone.
    explicit ScopedTimeZone(const char* zone) {
        const char* tz = std::getenv("TZ");
        had_ = tz != nullptr;
        if (tz) saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Restores an unset TZ by removing it, since an empty value would select UTC instead of the
    // system's default zone. The closing tzset is needed in both branches, or local times would
    // still follow the test's zone.
    ~ScopedTimeZone() {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Tells an unset TZ from one set to an empty string, which saved_ alone could not.
    bool had_ = false;
    std::string saved_;
};

// Extends the menu fixture with a fixed server time, two units sharing level table 3 and helpers
// that rebuild the training slot. Expected times in the tests count from 2030-02-03 04:00:00
// unless the clock is advanced.
class TownActionsTest : public TownMenuTest {
protected:
    // The base set-up comes first because the master, player and controller used here belong to
    // it. The default level of 120 experience at 4 a minute makes an unboosted training last 30
    // minutes, or 1800 seconds.
    void SetUp() override {
        TownMenuTest::SetUp();
        setServerTime("2030-02-03 04:00:00");
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(
            std::string(R"({"ParamArray": [{"ID": 10000, "levelTableID": 3, "cstScale": 150},
                                             {"ID": 10002, "levelTableID": 3, "mcode": "FIT", "cstScale": 150,
                                              "frmMoveN": 25}]})")));
        setUnits(R"([{"unitID": 10000, "lv": 1}, {"unitID": 10002, "lv": 1}])");
        setLevel(120, 4);
    }
    // The unit level table's experience to fill and per minute.
    void setLevel(int gauge, int perMinute) {
        // ultID 3 has to match the units' levelTableID, or they would not find this gauge. A
        // failed assertion leaves only this helper; the calling test runs on.
        ASSERT_TRUE(master->mMasterUnitLevelArray.initWithJsonText(
            R"({"ParamArray": [{"ultID": 3, "ultLevel": 1, "ultExpGauge": )" + std::to_string(gauge) +
            R"(, "ultExpAdd": )" + std::to_string(perMinute) + "}]}"));
    }
    void setUnits(const std::string& units) {
        player->mDeck.release();
        player->mDeck.initWithJson(parse("{\"unit\": " + units + "}"));
    }
    // Training slot 1 with unit 10000 since the server time, and its boost
    // (effScale 0: none) ending `boostMinutes` later.
    void setTraining(int effScale, int boostMinutes, const char* boostEnd = nullptr) {
        // Both arrays are released before anything is filled, so a repeated call cannot keep an
        // earlier record. With effScale 0 the early return therefore leaves the slot without a
        // boost.
        player->mTrainings.releaseArray();
        player->mTrainings.initArray(
            parse(R"({"training": [{"position": 1, "unitID": 10000, "lv": 2, "startTime": "2030-02-03 04:00:00"}]})"),
            "training", "position");
        player->mBoosts.releaseArray();
        if (effScale == 0) return;
        Util::DateTime end;
        end.parse("2030-02-03 04:00:00");
        // Negative minutes are allowed and put the end before the start: -5 gives 03:55:00.
        end.setPastSec(end.mPassedSec + boostMinutes * 60);
        Json::Value boost = parse(R"({"boost": [{"position": 1}]})");
        boost["boost"][0]["effScale"] = effScale;
        boost["boost"][0]["boostEndTime"] = boostEnd ? boostEnd : end.toString(0);
        player->mBoosts.initArray(boost, "boost", "position");
    }
    // The slot's training controller on the field, registered as the population does.
    CslTown::TrainingCtrl* putTraining() {
        // Needs setTraining first, as the controller is created from slot 1's record.
        CslTown::TrainingCtrl* ctrl = CslTown::TrainingCtrl::create(player->getTrainingInfo(1), *controller);
        ctrl->setPosition(engine::Point(300.f, -300.f));
        put(ctrl);
        // The town controller reaches the slot's controller through this registered tag;
        // changeTrnUnit on a slot without one does nothing.
        controller->addTrnCtrlNodeTag(ctrl->getTag());
        return ctrl;
    }
    // The pending notification's seconds (its interval less the added 10), -1 without one.
    static int scheduled() {
        // The absent case is sorted out before the margin is subtracted, so it stays exactly -1.
        const int interval = testkit::pendingInterval(static_cast<int>(kDone));
        return interval < 0 ? -1 : interval - CslTown::NotificationCtrl::kIntervalMargin;
    }
};

// The boost factor is effScale divided by 100 in whole numbers, so 150 acts as 1 and 50 as 0.
// Double for 10 minutes yields 10 * 8 = 80 experience, and the other 40 take 10 minutes at 4,
// together 1200 seconds. At triple, 120 / 12 is done after 10 minutes, inside the boost.
TEST_F(TownActionsTest, TheDoneNotificationCountsTheBoostedMinutesAndSchedulesNothingForADivisorOfZero) {
    const struct {
        const char* name;
        int gauge, perMinute, effScale, boostMinutes;
        int seconds;  // -1: none scheduled
    } cases[] = {
        {"no boost: 120 at 4 a minute", 120, 4, 0, 0, 1800},
        {"effScale 150 counts as plain minutes", 120, 4, 150, 10, 1800},
        {"double for 10 of the minutes", 120, 4, 200, 10, 1200},
        {"done while boosted", 120, 4, 300, 20, 600},
        {"a boost that ended before the start", 120, 4, 200, -5, 1800},
        {"no experience a minute", 120, 0, 0, 0, -1},
        {"a boost of scale 0 over a full gauge", 0, 4, 50, 10, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A notification of 99 seconds is planted before each case, so -1 proves that the old one
        // was cancelled and not merely that none was added.
        CslTown::NotificationCtrl::schedule(kDone, 99);
        setLevel(c.gauge, c.perMinute);
        setTraining(c.effScale, c.boostMinutes);
        controller->setTrnPush(1);
        EXPECT_EQ(scheduled(), c.seconds);
    }
    CslTown::NotificationCtrl::schedule(kDone, 99);
    controller->setTrnPush(7);
    EXPECT_EQ(scheduled(), 99) << "no such slot: nothing changes";
}

TEST_F(TownActionsTest, ANewTraineeReplacesTheSlotsCharacterWandersAroundItAndIsSentToTheServer) {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    // The animation lists and models must be loaded before changeTrnUnit, which builds the new
    // trainee's character from them.
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
        ASSERT_TRUE(creator->appendByJson(list)) << list;
    creator->setUpCrMdlModels();
    setTraining(0, 0);
    CslTown::TrainingCtrl* ctrl = putTraining();
    engine::Node* old = engine::Node::create();
    const int chrTag = controller->getChrNodeTag();
    old->setTag(chrTag);
    controller->addNodeToFieldLayer(old, 0);
    // Links the slot to its present character; changeTrnUnit finds the node to replace by this
    // tag.
    ctrl->setAnmNodeTag(chrTag);
    // The extra reference keeps the old node alive after it leaves its parent, so its parent and
    // tag can still be read. The release below balances it.
    old->retain();
    // Moves the server time off the slot's original start, so 04:01:00 can only come from the
    // change of unit.
    clock.advanceSeconds(60);
    controller->changeTrnUnit(1, 10002);
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(old->getTag(), -1);
    old->release();
    const CslTown::TrainingInfo* record = player->getTrainingInfo(1);
    EXPECT_EQ(record->mUnitID, 10002);
    EXPECT_EQ(record->mStartTime.toString(0), "2030-02-03 04:01:00");
    EXPECT_EQ(ctrl->getStartMsec(), record->mStartTime.getPastMsec());
    // The new trainee takes the slot's character tag, the unit's town scale
    // and wanders around the slot.
    auto* chr = controller->getNodeByTag<CslTown::ChrNode>(chrTag);
    // The old node gave up the tag, becoming -1, so this lookup can only reach the new character.
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->getParent(), field);
    // The master's cstScale is a percentage: 150 gives 1.5.
    EXPECT_FLOAT_EQ(chr->getScale(), 1.5f);
    const auto& queued = controller->getActCmdMgr()->getReqCmdArr();
    // The change is made locally at once and also queued as one command for the server.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].actionID, CslTown::ActCmdChgUnit::kCmdID);
    Json::Value sent;
    CslTown::ActCmdChgUnit(1, 10002).toJson(sent);
    EXPECT_EQ(sent, parse(R"({"act": "training/setUnit", "position": 1, "unitID": 10002})"));
    EXPECT_EQ(scheduled(), 1800) << "the done notification follows";
    // A slot without its controller changes nothing.
    controller->changeTrnUnit(9, 10000);
    EXPECT_EQ(controller->getActCmdMgr()->getReqCmdArr().size(), 1u);
    // The largest distance over 600 steps is kept, since the last position alone could miss both a
    // walk that came back and a step too far out.
    float furthest = 0.f;
    for (int frame = 0; frame < 30 * 20; ++frame) {
        pump.step();
        furthest = std::max(furthest, chr->getPosition().distance(ctrl->getPosition()));
    }
    EXPECT_GT(furthest, 1.f) << "it walks";
    EXPECT_LE(furthest, 60.f + 0.01f) << "within one and a half times 40";
}

// The first argument is an index from 0, not the slot's position, so with one slot only 0 is
// valid. Item 501 lasts 2880 minutes, which is 2 days or 172800 seconds, and costs the 30 rubies
// of the level 2 training record.
TEST_F(TownActionsTest, TheExpBoostIsRefusedWhileRunningShortOrOutOfRangeAndElseRunsForTheItemsWholeDays) {
    ASSERT_TRUE(master->mMasterTrainingArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 2, "lv": 2, "boostRuby": 30}]})")));
    setShop(R"({"id": 501, "itemNum": 2880}, {"id": 502, "itemNum": 1439})");
    setTraining(0, 0);
    CslTown::TrainingCtrl* ctrl = putTraining();
    CslTown::TrainingInfo* record = player->getTrainingInfo(1);
    // 20 is below the price of 30, so the first call has to fail on rubies alone.
    player->mRubyCount = 20;
    EXPECT_FALSE(controller->setExpBoost(0, 501)) << "short of rubies";
    EXPECT_FALSE(controller->setExpBoost(1, 501)) << "an index equal to the count";
    EXPECT_FALSE(controller->setExpBoost(-1, 501));
    player->mRubyCount = 100;
    ASSERT_TRUE(controller->setExpBoost(0, 501));
    EXPECT_EQ(player->getRubyCount(), 70);
    EXPECT_EQ(record->mBoostSec, 2 * 86400);
    EXPECT_EQ(record->mBoostStartTime.toString(0), "2030-02-03 04:00:00");
    EXPECT_EQ(record->mBoostEndTime.toString(0), "2030-02-05 04:00:00");
    EXPECT_EQ(ctrl->getStartMsec(), controller->getVServerTime().getPastMsec());
    // A refusal while running must also leave the rubies at 70 and the length unchanged, which the
    // next two checks cover.
    EXPECT_FALSE(controller->setExpBoost(0, 501)) << "still running";
    EXPECT_EQ(player->getRubyCount(), 70);
    EXPECT_EQ(record->mBoostSec, 2 * 86400);
}

// Minutes are divided by 1440 and the rest dropped: 2000 gives 1 day and 57600 gives 40, more than
// a month holds. Zero, negative and unlisted items give 0.
TEST_F(TownActionsTest, ABoostsDaysAreItsWholeDaysEastAndWestOfUtcAndPastAMonth) {
    setShop(R"({"id": 1, "itemNum": 1440}, {"id": 2, "itemNum": 57600}, {"id": 3, "itemNum": 2000},
               {"id": 4, "itemNum": 0}, {"id": 5, "itemNum": -1440})");
    const struct {
        int item;
        int days;
    } cases[] = {{1, 1}, {2, 40}, {3, 1}, {4, 0}, {5, 0}, {99, 0}};
    // POSIX zone strings count westward, so JST-9 lies nine hours east of UTC and <-11>11 eleven
    // hours west. A day count taken from local calendar fields would differ between them.
    for (const char* zone : {"UTC0", "JST-9", "PST8PDT", "<-11>11", "<+14>-14"}) {
        ScopedTimeZone tz(zone);
        for (const auto& c : cases) {
            EXPECT_EQ(controller->getBoostDay(c.item), c.days) << zone << " item " << c.item;
            EXPECT_EQ(controller->getBoostSec(c.item), c.days * 86400) << zone << " item " << c.item;
        }
    }
}

// Each accepted call adds 90 minutes and takes 10 rubies: 25 falls to 15 and then 5, too few for a
// third. The end moves from 05:30 to 07:00 and the length from 5400 to 10800 seconds.
TEST_F(TownActionsTest, TheFarmBoostRunsOnFromAnEndStillAheadAndIsSentWithTheFarmsID) {
    ASSERT_TRUE(master->mMasterFarmArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "lv": 1, "boostRuby": 10, "boostTime": 90}]})")));
    CslTown::FarmInfo& farm = player->mFarm;
    farm.mID = 44;
    farm.mLv = 1;
    farm.mBoostSec = -5;
    player->mRubyCount = 25;
    controller->setFarmBoost();
    EXPECT_EQ(farm.mBoostEndTime.toString(0), "2030-02-03 05:30:00");
    EXPECT_EQ(farm.mBoostSec, 5400) << "a negative old length counts as 0";
    controller->setFarmBoost();
    EXPECT_EQ(farm.mBoostEndTime.toString(0), "2030-02-03 07:00:00") << "on from the end ahead";
    EXPECT_EQ(farm.mBoostSec, 10800);
    EXPECT_EQ(player->getRubyCount(), 5);
    controller->setFarmBoost();
    EXPECT_EQ(farm.mBoostEndTime.toString(0), "2030-02-03 07:00:00") << "short of rubies";
    const auto& queued = controller->getActCmdMgr()->getReqCmdArr();
    // Only the two paid boosts were queued; the refused third call sent nothing.
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].actionID, CslTown::ActCmdFarmBoost::kCmdID);
    Json::Value sent;
    CslTown::ActCmdFarmBoost(44).toJson(sent);
    EXPECT_EQ(sent, parse(R"({"act": "farm/setBoost", "farmID": 44})"));
    farm.mLv = 9;
    controller->setFarmBoost();
    EXPECT_EQ(controller->getActCmdMgr()->getReqCmdArr().size(), 2u) << "no master record";
}

TEST_F(TownActionsTest, AGuardRunsOnFromATimeStillAheadIsMergedAndEveryGuardControllerTakesIt) {
    player->mGuards.releaseArray();
    // Created without a guard record, so the pointer check below shows that setGuard handed it the
    // player's own entry.
    CslTown::GuardCtrl* guard = put(CslTown::GuardCtrl::create(*controller, nullptr, CslTown::GuardCtrl::kTypeVault));
    controller->addGuardCtrlNodeTag(guard->getTag());
    controller->setGuard(0, 1, 30);
    ASSERT_EQ(player->mGuards.size(), 1u);
    EXPECT_EQ(player->mGuards[0]->mGuardTime.toString(0), "2030-02-03 04:30:00");
    EXPECT_EQ(player->mGuards[0]->mPlaceFlg, 1);
    EXPECT_EQ(guard->getGuardInfo(), player->mGuards[0]);
    EXPECT_EQ(guard->getStartMsec(), controller->getVServerTime().getPastMsec());
    // Place 1 already has a guard, so the 60 minutes extend that entry from 04:30 to 05:30,
    // although the first argument differs from the earlier call.
    controller->setGuard(5, 1, 60);
    EXPECT_EQ(player->mGuards[0]->mGuardTime.toString(0), "2030-02-03 05:30:00") << "on from the time ahead";
    // Takes the time to 07:00, past the guard's end at 05:30, so the next 10 minutes count from
    // now and end at 07:10.
    clock.advanceSeconds(3 * 3600);
    controller->setGuard(0, 1, 10);
    EXPECT_EQ(player->mGuards[0]->mGuardTime.toString(0), "2030-02-03 07:10:00") << "an ended guard starts now";
}

TEST_F(TownActionsTest, FoodStorageBoxesAndTheFullStorageFollowThePlayersFood) {
    // The food controllers among the touch nodes see the time again.
    player->mFoods.releaseArray();
    player->mFoods.initArray(parse(R"({"food": [{"foodID": 1}]})"), "food", "foodID");
    CslTown::FoodGrowCtrl* food =
        put(CslTown::FoodGrowCtrl::create(player->mFoods[0], &player->mFoodStorage, &player->mFarm, *controller));
    ASSERT_NE(food, nullptr);
    // refreshFood finds the food controllers through the touch node tags, so an unregistered one
    // would keep its old time.
    controller->addTouchNodeTag(food->getTag());
    controller->refreshFood();
    EXPECT_EQ(food->getStartMsec(), controller->getVServerTime().getPastMsec());
    // Spending food asks the boxes to go; adding does not, nor a tag the skits do not know.
    CslTown::StgPutBoxCtrl* boxes = put(CslTown::StgPutBoxCtrl::create(*controller));
    ASSERT_NE(boxes, nullptr);
    controller->refreshStorageBox(0);
    EXPECT_FALSE(boxes->getFlagStgBoxDecrease()) << "no tag kept yet";
    // The boxes are found through the tag kept by the skit manager, which is why the same call
    // with 0 had no effect before this.
    controller->getSkitManager().setStgPutBoxTag(boxes->getTag());
    controller->refreshStorageBox(5);
    EXPECT_FALSE(boxes->getFlagStgBoxDecrease());
    controller->refreshStorageBox(-3);
    EXPECT_TRUE(boxes->getFlagStgBoxDecrease());
    // Cleared so the next call shows that 0 raises the flag as well; of the values tried here only
    // the positive 5 leaves it down.
    boxes->setFlagStgBoxDecrease(false);
    controller->refreshStorageBox(0);
    EXPECT_TRUE(boxes->getFlagStgBoxDecrease());
    // The storage filled to its capacity.
    ASSERT_TRUE(master->mMasterStorageArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"id": 1, "lv": 1, "stSize": 500}]})")));
    // The capacity comes from the master record of this storage level, 500 for level 1.
    player->mFoodStorage.mLv = 1;
    player->mFoodCount = 120;
    const int max = player->getFoodMax();
    ASSERT_EQ(max, 500);
    controller->setFoodMaxLocal();
    EXPECT_EQ(player->getFoodCount(), 500);
    // Filling only ever raises the amount: 120 became 500, but 510 is already above the capacity
    // and stays.
    player->mFoodCount = max + 10;
    controller->setFoodMaxLocal();
    EXPECT_EQ(player->getFoodCount(), max + 10) << "over the capacity: nothing taken";
}

// Three farm workers and one lab worker are registered by tag. Visibility is applied in
// registration order and stops at the first tag whose node cannot be found.
TEST_F(TownActionsTest, WorkersOfAKindShowOrHideInOrderUpToTheFirstThatHasGone) {
    std::vector<engine::Node*> workers;
    for (int i = 0; i < 4; ++i) {
        engine::Node* node = put(engine::Node::create());
        controller->addWorkerNodeTag(i == 3 ? CslTown::CSLT_WORKER_LAB : CslTown::CSLT_WORKER_FARM, node->getTag());
        workers.push_back(node);
    }
    // Only the node leaves the field; its tag stays registered, and that gap ends the walk before
    // the third farm worker.
    workers[1]->removeFromParent();  // the second farm worker has gone
    controller->setWorkerVisibility(CslTown::CSLT_WORKER_FARM, false);
    EXPECT_FALSE(workers[0]->isVisible());
    EXPECT_TRUE(workers[2]->isVisible()) << "after the missing one: unchanged";
    EXPECT_TRUE(workers[3]->isVisible()) << "another kind";
    // Each kind has its own list of tags, so the gap among the farm workers does not keep the lab
    // worker from being hidden.
    controller->setWorkerVisibility(CslTown::CSLT_WORKER_LAB, false);
    EXPECT_FALSE(workers[3]->isVisible());
}

}  // namespace
}  // namespace apitest
