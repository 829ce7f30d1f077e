// The training ground, the friend training with its experience balls and the
// assist-point recovery on the town field.
#include "TownMenuKit.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/growth/BoostCtrl.h"
#include "CastleTown/growth/ExpBallCtrl.h"
#include "CastleTown/growth/FriendTrainingCtrl.h"
#include "CastleTown/growth/TrainingCtrl.h"
#include "CastleTown/ui/CslTownAssistPtRecoveryCtrl.h"
#include "CastleTown/ui/UIAssistPtRecoveryDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/UITextDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/SaveData.h"
#include "engine/ui/Widget.h"
#include "support/TutorialScript.h"

namespace apitest {
namespace {

using CslTown::ExpBallCtrl;
using CslTown::FriendTrainingCtrl;
using CslTown::TrainingCtrl;

// Runs the town's training controllers against small master tables, a player with one unit and one
// training ground, and a scripted server. The helpers fall into two groups: some write records
// (levels, boost, event, assist points), others put a controller on the field that works on them,
// so records are normally set first. Tests then tap with touched(), drive time with update() or
// pump.step(), and check the player's data, the queued commands and the actions sent. The recovery
// state of FriendTrainingCtrl is static and outlives a controller, which is why tests and cases
// reset it.
class TownTrainingTest : public TownMenuTest {
protected:
    // Master tables are loaded before the player, and the player before the two pointers are taken
    // from it. Unit 20001 is the trainee, and 10000 is the unit that putFriend gives to visiting
    // friends. The event table is emptied so that no harvest event runs unless a test calls
    // setEventRecord.
    void SetUp() override {
        TownMenuTest::SetUp();
        setServerTime("2030-02-03 04:00:00");
        setCastles(1000000);
        // Unit 20001 on level table 7: levels leave at 100, 200, ... 500; 6 is the top.
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
            {"ID": 20001, "levelTableID": 7, "levelCap": 6, "frmMoveN": 20},
            {"ID": 10000, "levelTableID": 7, "levelCap": 6, "frmMoveN": 20}]})")));
        setLevels(2, 100);
        ASSERT_TRUE(master->mMasterTrainingArray.initWithJsonText(std::string(R"({"ParamArray":[
            {"lv": 1, "maxLv": 10}]})")));
        ASSERT_TRUE(master->mMasterEventArray.initWithJsonText(std::string(R"({"ParamArray": []})")));
        setPlayer(R"({"unit": [{"unitID": 20001, "lv": 1, "exp": 0}],
                      "training": [{"position": 1, "lv": 1, "unitID": 20001}]})");
        // Both pointers are borrowed from the player. setBoost calls setPlayer again with nothing
        // but a boost, and tests go on using `training` and `unit` after it, so such a partial
        // call has to leave both records in place.
        training = player->mTrainings[0];
        unit = player->mDeck.mUnits.getByUnitID(20001);
        ASSERT_NE(unit, nullptr);
        // The trigger goes to none along with the rest of the shared state, because a friend
        // controller created while a recovery is under way keeps the recovery's ID and count. A
        // leftover from an earlier test would then refuse the first tap.
        FriendTrainingCtrl::mRecoverTrigger = FriendTrainingCtrl::RECOVER_NONE;
        FriendTrainingCtrl::resetSharedState();
        // The packaged models: the characters, the ball, the captions.
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        // The models are set up once all four lists have been appended, so that models from each
        // of them are known.
        creator->setUpCrMdlModels();
    }
    // `controller` may still be null when SetUp stopped early at an assertion, hence the check.
    void TearDown() override {
        // What the tests queued (options, item uses) goes out while its records live.
        if (controller && controller->getActCmdCount() > 0) {
            controller->sendActCmdForce();
            // An empty queue is not enough: a command that has left it can still be waiting for
            // its answer. Both conditions must hold before the records go away in the base
            // TearDown.
            waitFor([&] {
                pump.step(1);
                return controller->getActCmdCount() == 0 && idle();
            });
        }
        // A tap can leave the busy mark on, and it is switched off through a static call, not with
        // the controller. It is cleared while the scene still stands.
        WaitingMark::waitOff();
        TownMenuTest::TearDown();
    }
    // Every level of table 7 with that experience a minute and gauge;
    // level n is left at 100 n experience, level 6 is the top.
    void setLevels(int perMinute, int gauge) {
        // Builds six records by hand, with a comma before all but the first. Level 2, for example,
        // gets "ultExp" 200, and level 6 gets 0 as there is no further level to reach. Rate and
        // gauge are the same on every level, so a test can change a unit's level without changing
        // its income.
        std::string records;
        for (int lv = 1; lv <= 6; ++lv)
            records += (lv > 1 ? "," : "") + std::string(R"({"ultID": 7, "ultLevel": )") + std::to_string(lv) +
                       R"(, "ultExp": )" + std::to_string(lv < 6 ? lv * 100 : 0) + R"(, "ultExpGauge": )" +
                       std::to_string(gauge) + R"(, "ultExpAdd": )" + std::to_string(perMinute) + "}";
        ASSERT_TRUE(master->mMasterUnitLevelArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // Counts from the server's time as the controller knows it, not from the device clock. The
    // offset is in seconds and turned into milliseconds; a negative one lies in the past.
    Util::DateTime at(int64_t secondsFromNow) const {
        Util::DateTime t = controller->getVServerTime();
        t.setPastMsec(t.getPastMsec() + secondsFromNow * 1000);
        return t;
    }
    // The start time is written to the one shared training record before the controller is
    // created. A second call therefore moves the start for any earlier controller on that record
    // too.
    TrainingCtrl* putTraining(int64_t startedSecondsAgo) {
        training->mStartTime = at(-startedSecondsAgo);
        TrainingCtrl* ctrl = put(TrainingCtrl::create(training, *controller));
        ctrl->setPosition(engine::Point(300.f, 300.f));
        return ctrl;
    }
    // The boost record of the training ground: `seconds` of "effScale" %, ending `endsIn` from now.
    void setBoost(int scale, int seconds, int endsIn) {
        setPlayer(R"({"boost": [{"position": 1, "effScale": )" + std::to_string(scale) + R"(, "boostSec": )" +
                  std::to_string(seconds) + "}]}");
        // The end depends on the server time, so it is written straight into the record after the
        // JSON is read. With `endsIn` 0 the boost ends right now and lies wholly in the past; with
        // 600 its last ten minutes are still to come.
        player->getBoostInfoForTraining(1)->mBoostEndTime = at(endsIn);
    }
    // A harvest event of type 6 running now: friends of castle level 5 at
    // most, ten collections, ratio 2000.
    void setEventRecord() {
        // The dates span the year around the fixture's time, 2030-02-03, so the event is running
        // as soon as the table is loaded.
        ASSERT_TRUE(master->mMasterEventArray.initWithJsonText(std::string(
            R"({"ParamArray": [{"id": 1, "platform": 2, "startDate": "2030-01-01 00:00:00",
                "endDate": "2031-01-01 00:00:00", "eventType": 6, "effScale": 5, "param1": 10, "param2": 2000}]})")));
    }
    // A visiting friend's training controller on the field.
    FriendTrainingCtrl* putFriend(unsigned userID, int index) {
        // The controller gets a raw pointer to the friend, so the record must outlive it. Holding
        // each one by unique_ptr keeps its address fixed when the vector grows.
        friends.emplace_back(std::make_unique<CslTown::AssistFriendInfo>());
        CslTown::AssistFriendInfo& f = *friends.back();
        f.mUserID = static_cast<int>(userID);
        f.mUnitID = 10000;
        FriendTrainingCtrl* ctrl = put(FriendTrainingCtrl::create(&f, *controller));
        ctrl->setCtrlIndex(index);
        ctrl->setPosition(engine::Point(500.f, 400.f));
        return ctrl;
    }
    // Assist points: `points` of the level's maximum `max`, at assist level `level`.
    void setAssist(int level, int max, int points) {
        ASSERT_TRUE(master->mMasterAssistPointArray.initWithJsonText(
            R"({"ParamArray": [{"id": )" + std::to_string(level) + R"(, "count": )" + std::to_string(max) + "}]}"));
        player->mAssistPtLevel = level;
        // One point every 1000 s of the "ASSIST_POINT_RECOVER_SECOND" x max.
        player->mAssistPtRecoveryStartTime = at(-1000 * points);
    }
    // The recovery value is the time for all points together, 1000 s for each of `maxPoints`. A
    // test with another maximum must therefore set `maxPoints` before this call, or a point no
    // longer takes 1000 s. `more` holds further records without a leading comma and may be empty.
    void setValuesWithRecovery(const std::string& more) {
        setValues(R"({"id": 9002, "key": "ASSIST_POINT_RECOVER_SECOND", "value": )" +
                  std::to_string(1000 * (maxPoints)) + "}" + (more.empty() ? "" : "," + more));
    }
    ExpBallCtrl* putBall(const std::vector<ExpBallCtrl::Result>& results) {
        friends.emplace_back(std::make_unique<CslTown::AssistFriendInfo>());
        ExpBallCtrl* ball = put(ExpBallCtrl::create(*controller, friends.back().get(), 20001, 0,
                                                    engine::Point(400.f, 200.f)));
        ball->setResultList(results);
        // The ball keeps a single flag and experience beside the list. They are taken from the
        // first result here, as a list in a server answer gives them too, and are 0 when there is
        // none.
        ball->setResultExp(results.empty() ? 0 : results[0].resultExp);
        ball->setResultFlag(results.empty() ? 0 : results[0].resultFlg);
        return ball;
    }
    // A ball the skit has shown with its packaged bubble, its results in.
    ExpBallCtrl* putShownBall(const std::vector<ExpBallCtrl::Result>& results) {
        ExpBallCtrl* ball = putBall(results);
        AEAnm::AnmNode* bubble = AEAnm::AnmNode::createUnit("UI_CST", "BT_exp");
        // Gives null when the packaged model is missing. ASSERT cannot be used in a function that
        // returns a value, so the caller has to check.
        if (!bubble) return nullptr;
        const int tag = controller->getChrNodeTag();
        bubble->setTag(tag);
        ball->addChild(bubble);
        // The ball finds its bubble by tag, so the same tag goes to the node and to the ball. The
        // ball's own tag is a different one, and it is what the controller lists.
        ball->setAnmNodeTag(tag);
        controller->addExpBallNodeTag(ball->getTag());
        ball->setTouchable(true);
        // With the results marked as received, a tap collects at once. Without the flag it would
        // only put the ball into waiting.
        ball->setReceiveResultFlag(true);
        return ball;
    }

    CslTown::TrainingInfo* training = nullptr;
    CslTown::UnitInfo* unit = nullptr;
    // Owns the friend records that controllers and balls point to. Fixture members are destroyed
    // after TearDown has run, so the records are still there while the last commands go out.
    std::vector<std::unique_ptr<CslTown::AssistFriendInfo>> friends;
    // The maximum that setValuesWithRecovery works out the recovery time from; it should match the
    // `max` given to setAssist where single points matter.
    int maxPoints = 10;
};

// --- the training ground --------------------------------------------------------------------------

TEST_F(TownTrainingTest, TrainingCountsWholeMinutesWithTheBoostUpToTheGauge) {
    // Only full minutes count, so 59 s yield nothing and 30 min at 2 a minute yield 60. Two hours
    // would be 240 and stop at the gauge of 100. With the boost, the first 10 min give 20 and the
    // last 20 min give 40 x 200 % = 80, together 100.
    const struct {
        const char* name;
        int perMinute, gauge;
        int64_t seconds;
        int boostScale, boostSec;  // 0: no boost
        int level;
        int exp;
    } cases[] = {
        {"30 min", 2, 100, 1800, 0, 0, 1, 60},
        {"2 hours: the gauge", 2, 100, 7200, 0, 0, 1, 100},
        {"59 s", 2, 100, 59, 0, 0, 1, 0},
        {"boost 200 % over the last 20 of 30 min", 2, 100, 1800, 200, 1200, 1, 100},
        {"the top level gains nothing", 2, 100, 1800, 0, 0, 6, 0},
        {"a gauge of no size collects nothing", 2, 0, 1800, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setLevels(c.perMinute, c.gauge);
        unit->mLv = c.level;
        // 500 is where level 5 ends, so it is the experience of a unit that has just reached the
        // top level.
        unit->mExp = c.level == 6 ? 500 : 0;
        // The boost of one case must not reach the next, since all of them share the player.
        player->mBoosts.releaseArray();
        if (c.boostScale) setBoost(c.boostScale, c.boostSec, 0);
        TrainingCtrl* ground = putTraining(c.seconds);
        EXPECT_EQ(ground->getCycleMsec(), int64_t{c.gauge} * c.perMinute * 60000);
        TrainingCtrl::IntermediateParam p;
        EXPECT_EQ(ground->calcExp(training->mStartTime, at(0), &p, false), c.exp);
        if (c.boostScale) {
            EXPECT_EQ(p.boostedSec, c.boostSec);
            // Boosted and normal seconds together make up the whole time: 1200 + 600 = 1800.
            EXPECT_EQ(p.normalSec, c.seconds - c.boostSec);
        }
        // The tap is opened by update() and not by creation, so one frame has to pass before the
        // check. A ground with nothing to collect stays closed.
        ground->update(0.f);
        EXPECT_EQ(ground->isTouchable(), c.exp > 0);
        ground->removeFromParent();
    }
}

TEST_F(TownTrainingTest, ACollectionRaisesOneLevelAtMostAndKeepsTheBoostStillAhead) {
    // Level 3 with 250: the gauge of 250 would reach level 6; it stops just below level 5.
    setLevels(50, 250);
    unit->mLv = 3;
    unit->mExp = 250;
    // Of the boost's 3600 s, 3000 lie before the tap and 600 after it. The collection uses up the
    // past part, and the 600 s must remain on the record.
    setBoost(150, 3600, 600);  // ten more minutes after the tap
    TrainingCtrl* ground = putTraining(3600);
    ground->update(0.f);
    ASSERT_TRUE(ground->isTouchable());
    TrainingCtrl::IntermediateParam p;
    // Worked out before the tap, because the tap moves the start time to now. The gain is 399 -
    // 250 = 149 and the part cut off is 250 - 149 = 101.
    EXPECT_EQ(ground->calcExp(training->mStartTime, at(0), &p, true), 149);
    EXPECT_EQ(p.cutExp, 101);
    EXPECT_TRUE(ground->touched());
    EXPECT_EQ(unit->mLv, 4);
    EXPECT_EQ(unit->mExp, 399);
    EXPECT_EQ(training->mStartTime, at(0));
    EXPECT_EQ(player->getBoostInfoForTraining(1)->mBoostSec, 600);
    // The level-up went out at once, with the collection and the friends' help asked for.
    const Json::Value actions = sendAndReadActions();
    ASSERT_TRUE(actions.isArray());
    std::vector<std::string> acts;
    for (const Json::Value& a : actions) acts.push_back(a["act"].asString());
    EXPECT_NE(std::find(acts.begin(), acts.end(), "training/crop"), acts.end());
    EXPECT_NE(std::find(acts.begin(), acts.end(), "castle/assistReceive"), acts.end());
    for (const Json::Value& a : actions) {
        if (a["act"].asString() != "training/crop") continue;
        EXPECT_EQ(a["position"].asInt(), 1);
        // The unit's total after the collection is sent, not the gain of 149.
        EXPECT_EQ(a["exp"].asInt(), 399);
        ASSERT_TRUE(a["timestamp"].isString());
        EXPECT_EQ(a["timestamp"].asString().size(), 19u);  // "%04d-%02d-%02d %02d:%02d:%02d"
    }
}

TEST_F(TownTrainingTest, TheGroundsHighestLevelHoldsTheUnitAndEmptyTapsStillWarn) {
    ASSERT_TRUE(master->mMasterTrainingArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"lv": 1, "maxLv": 4}]})")));
    // The ground's limit is level 4 here while the unit could go on to 6, so the lower of the two
    // has to hold. From 350 the unit can take 49 and then stands one below the end of level 4.
    setLevels(50, 250);
    unit->mLv = 4;
    unit->mExp = 350;
    TrainingCtrl* ground = putTraining(3600);
    ground->update(0.f);
    EXPECT_TRUE(ground->touched());
    EXPECT_EQ(unit->mLv, 4);
    EXPECT_EQ(unit->mExp, 399);  // "ultExp" of level 4 less 1
    // Nothing more to collect, and the warning of the limit each tap.
    ground->update(0.f);
    EXPECT_FALSE(ground->isTouchable());
    // The tap is refused although the gauge filled again or not, and it still has to bring the
    // warning.
    EXPECT_FALSE(ground->touched());
    const std::string warning = CslTown::UIUtil::textOf("WARN_UNIT_EXP_MAX");
    bool shown = false;
    // Warnings are shown in a fixed set of labels, and which one is used is left open. Any visible
    // label with the text will do.
    for (int i = 0; i < CslTown::MainController::kWarningLabelCount; ++i) {
        auto* label = controller->getWarningLabel(i);
        shown = shown || (label && label->isVisible() && label->getString() == warning);
    }
    EXPECT_TRUE(shown);
}

TEST_F(TownTrainingTest, TheFriendsThanksAreReadLenientlyAndRise045sApart) {
    std::vector<TrainingCtrl::AssistThanks> thanks;
    TrainingCtrl::readAssistThanks(parse(R"({"traAssist": [{"userName": "ALDER", "resultExp": 20},
        {"userName": 3, "resultExp": "9"}, 7]})"), thanks);
    // Entries are never dropped: the one with wrong types and even the bare 7 still count, with an
    // empty name and 0 as defaults.
    ASSERT_EQ(thanks.size(), 3u);
    EXPECT_EQ(thanks[0].userName, "ALDER");
    EXPECT_EQ(thanks[0].resultExp, 20);
    EXPECT_EQ(thanks[1].userName, "");
    EXPECT_EQ(thanks[1].resultExp, 0);
    // An object where the list should be reads as no thanks at all. The vector still holds the
    // three entries from before, so this also shows that it is cleared first.
    TrainingCtrl::readAssistThanks(parse(R"({"traAssist": {"userName": "x"}})"), thanks);
    EXPECT_TRUE(thanks.empty());
    EXPECT_EQ(TrainingCtrl::thanksColour(0), engine::Color3B(20, 255, 20));
    EXPECT_EQ(TrainingCtrl::thanksColour(1), engine::Color3B(20, 255, 40));
    // Blue is 20 x (index + 1), kept to one byte: 13 x 20 = 260 becomes 4.
    EXPECT_EQ(TrainingCtrl::thanksColour(12), engine::Color3B(20, 255, 4));  // 260 wraps

    // Over the trainee: two labels, the second shown 0.45 s after the first.
    TrainingCtrl* ground = putTraining(0);
    // The labels rise over the trainee's figure, which the ground finds by its tag. The test
    // therefore puts a figure on the field and hands its tag over.
    CslTown::ChrNode* chr = controller->createChrNode(engine::Point(300.f, 300.f), "", true, 1);
    ASSERT_NE(chr, nullptr);
    controller->addNodeToFieldLayer(chr, 0);
    ground->setAnmNodeTag(chr->getTag());
    const size_t before = field->getChildrenCount();
    ground->actCmdReceiveCB(parse(R"({"traAssist": [{"userName": "A", "resultExp": 5}, {"userName": "B"}]})"));
    ASSERT_EQ(field->getChildrenCount(), before + 2);
    engine::Node* first = field->getChildren()[before];
    engine::Node* second = field->getChildren()[before + 1];
    // Labels are added together but start hidden. Two steps are enough for the first and too short
    // for the 0.45 s of the second, which the 14 further steps cover.
    EXPECT_FALSE(first->isVisible());
    pump.step(2);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    pump.step(14);
    EXPECT_TRUE(second->isVisible());
}

// --- the friend training --------------------------------------------------------------------------

TEST_F(TownTrainingTest, FastModeOutOfPointsStartsTheRecoveryThatFitsTheItems) {
    // Every case starts at 0 points, so the tap needs a recovery. Fast mode takes as many singles
    // as there are, at most the assist level: 3 of 5. Faster mode wants max x max singles, 4 x 4 =
    // 16. With only 10 it turns to full recoveries, one for each point of the maximum, 4.
    const struct {
        const char* name;
        int option;  // 1 fast, 2 faster
        int level, max, singles, fulls;
        int trigger, count;
    } cases[] = {
        {"fast: singles up to the assist level", 1, 5, 10, 3, 0, FriendTrainingCtrl::RECOVER_SINGLE, 3},
        {"faster: max x max singles", 2, 5, 4, 16, 0, FriendTrainingCtrl::RECOVER_SINGLE, 16},
        {"faster: too few singles, max fulls", 2, 5, 4, 10, 4, FriendTrainingCtrl::RECOVER_FULL, 4},
        {"nothing to use: fast training goes off", 1, 5, 10, 0, 0, FriendTrainingCtrl::RECOVER_NONE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set first, because setValuesWithRecovery works out the recovery time from it.
        maxPoints = c.max;
        setValuesWithRecovery(R"({"id": 608, "key": "FAST_FRIEND_TRAINING", "value": 1},
                                 {"id": 631, "key": "FAST_FRIEND_TRAINING_RATE", "value": 2},
                                 {"id": 611, "key": "FT_WAIT", "value": 3})");
        setAssist(c.level, c.max, 0);
        player->mOptionInfo.fastFriendTraining = c.option;
        player->mItemCounts[FriendTrainingCtrl::kSingleRecoveryItem] = c.singles;
        player->mItemCounts[FriendTrainingCtrl::kFullRecoveryItem] = c.fulls;
        FriendTrainingCtrl::mRecoverTrigger = FriendTrainingCtrl::RECOVER_NONE;
        FriendTrainingCtrl::resetSharedState();
        FriendTrainingCtrl* ctrl = putFriend(200001, 0);
        // False in every case: the tap starts a recovery or switches fast training off, but no
        // training begins with it.
        EXPECT_FALSE(ctrl->touched());
        EXPECT_EQ(FriendTrainingCtrl::mRecoverTrigger, c.trigger);
        EXPECT_EQ(FriendTrainingCtrl::mRecoverCount, c.count);
        if (c.trigger) {
            EXPECT_EQ(FriendTrainingCtrl::mRecoverID, 200001);
            // The wait comes from the value FT_WAIT set above.
            EXPECT_EQ(FriendTrainingCtrl::mRecoverWaitFrame, 3);
            // Taps on any friend are refused meanwhile.
            EXPECT_FALSE(putFriend(200002, 1)->touched());
        } else {
            EXPECT_EQ(player->mOptionInfo.fastFriendTraining, 0);
        }
        // Leaves no busy mark and no recovery behind; otherwise the next case's tap would be
        // refused.
        WaitingMark::waitOff();
        FriendTrainingCtrl::mRecoverTrigger = FriendTrainingCtrl::RECOVER_NONE;
    }
}

TEST_F(TownTrainingTest, TheRecoveryRunsOnItsFriendsControllerOnlyThroughThreeToNone) {
    setValuesWithRecovery(R"({"id": 608, "key": "FAST_FRIEND_TRAINING", "value": 1},
                             {"id": 631, "key": "FAST_FRIEND_TRAINING_RATE", "value": 2})");
    setAssist(5, 10, 0);
    player->mOptionInfo.fastFriendTraining = 1;
    player->mItemCounts[FriendTrainingCtrl::kSingleRecoveryItem] = 5;
    // The controller that did not start the recovery is updated first. The trigger is shared by
    // all friends, so only the comparison with mRecoverID keeps a stranger from running it.
    FriendTrainingCtrl* other = putFriend(200002, 1);
    FriendTrainingCtrl* ctrl = putFriend(200001, 0);
    EXPECT_FALSE(ctrl->touched());
    ASSERT_EQ(FriendTrainingCtrl::mRecoverTrigger, FriendTrainingCtrl::RECOVER_SINGLE);
    other->update(0.f);
    EXPECT_EQ(FriendTrainingCtrl::mRecoverTrigger, FriendTrainingCtrl::RECOVER_SINGLE) << "not its recovery";
    ctrl->update(0.f);
    EXPECT_EQ(FriendTrainingCtrl::mRecoverTrigger, FriendTrainingCtrl::RECOVER_WAIT);
    // Command 171 is the item use. It is queued in the same frame in which the trigger goes to
    // waiting, and the trigger returns to none only after that.
    EXPECT_TRUE(controller->isIncludeActCmd(171));
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return FriendTrainingCtrl::mRecoverTrigger == FriendTrainingCtrl::RECOVER_NONE;
    }));
    // The ID goes back to -1 together with the trigger, so no friend is taken for the owner of a
    // finished recovery.
    EXPECT_EQ(FriendTrainingCtrl::mRecoverID, -1);
    bool sent = false;
    for (const auto& envelope : server.envelopes())
        for (const Json::Value& a : envelope.actions())
            if (a["act"].asString() == "item/useItem") {
                sent = true;
                EXPECT_EQ(a["itemID"].asInt(), 26);
            }
    EXPECT_TRUE(sent);
}

TEST_F(TownTrainingTest, ARebuiltTownKeepsARecoveryUnderWay) {
    // Creating a controller clears the shared state only while no recovery runs. The town may be
    // rebuilt between the request and its answer, and the ID must survive so that the new
    // controller can finish the recovery.
    FriendTrainingCtrl::mRecoverTrigger = FriendTrainingCtrl::RECOVER_WAIT;
    FriendTrainingCtrl::mRecoverID = 200001;
    FriendTrainingCtrl::mRecoverCount = 3;
    putFriend(200001, 0);
    EXPECT_EQ(FriendTrainingCtrl::mRecoverID, 200001);
    EXPECT_EQ(FriendTrainingCtrl::mRecoverCount, 3);
    FriendTrainingCtrl::mRecoverTrigger = FriendTrainingCtrl::RECOVER_NONE;
    putFriend(200002, 1);
    EXPECT_EQ(FriendTrainingCtrl::mRecoverID, -1);
}

TEST_F(TownTrainingTest, TheDispatchStartsTheBoutWithItsBallAndReadsTheAnswerLeniently) {
    EXPECT_FLOAT_EQ(FriendTrainingCtrl::presentationFrames(1.2f, 3), 175.5f);
    setValuesWithRecovery(R"({"id": 631, "key": "FAST_FRIEND_TRAINING_RATE", "value": 2})");
    setAssist(1, 10, 10);
    FriendTrainingCtrl* ctrl = putFriend(200001, 0);
    // Starting the bout does all of this before the server has answered: the friend can no longer
    // be tapped, one assist point is planned for use, the unit is remembered as the last trained,
    // and the dispatch is queued.
    ASSERT_TRUE(ctrl->setupFriendTraining(20001));
    EXPECT_FALSE(ctrl->isTouchable());
    EXPECT_EQ(player->mAssistPtUsePlan, 1);
    EXPECT_EQ(Util::SaveData::getInt(4, "LAST_FRI_TRN_ID", 0), 20001);
    ExpBallCtrl* ball = ctrl->getExpBall();
    ASSERT_NE(ball, nullptr);
    // The ball exists and is listed with the controller from the start, but stays hidden and
    // closed to taps while the bout runs.
    EXPECT_FALSE(ball->isVisible());
    EXPECT_FALSE(ball->isTouchable());
    const auto& tags = controller->getExpBallNodeTags();
    EXPECT_NE(std::find(tags.begin(), tags.end(), ball->getTag()), tags.end());
    const Json::Value actions = sendAndReadActions();
    ASSERT_TRUE(actions.isArray());
    bool dispatched = false;
    for (const Json::Value& a : actions) {
        if (a["act"].asString() != "castle/assistDispatch2") continue;
        dispatched = true;
        EXPECT_EQ(a["assistUserID"].asInt(), 200001);
        EXPECT_EQ(a["assistUnitID"].asInt(), 10000);
        EXPECT_EQ(a["unitID"].asInt(), 20001);
        // Only the type is checked, as the value depends on the points at that moment.
        EXPECT_TRUE(a["fullAssistPtFlg"].isBool());
    }
    EXPECT_TRUE(dispatched);

    // -1 stands for a raw experience that was not sent, which differs from a raw value of 0. A
    // list overrules the values beside it, so 3 and 180 win over 1 and 5, and its empty object
    // still counts as a second result. Text "2" and 1.5 are no integers and read as 0.
    const struct {
        const char* name;
        const char* answer;
        bool read;
        size_t results;
        int flag, exp, raw;
    } cases[] = {
        {"no resultList: one result", R"({"winLoseData": {"resultFlg": 2, "resultExp": 120}})", true, 1, 2, 120, -1},
        {"the list's first gives the values", R"({"winLoseData": {"resultFlg": 1, "resultExp": 5,
            "resultList": [{"resultFlg": 3, "resultExp": 180, "rawResultExp": 90}, {}]}})", true, 2, 3, 180, 90},
        {"wrong types read the defaults", R"({"winLoseData": {"resultFlg": "2", "resultExp": 1.5,
            "rawResultExp": null}})", true, 1, 0, 0, -1},
        {"no winLoseData", R"({"resultFlg": 2})", false, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FriendTrainingCtrl::DispatchResult r;
        EXPECT_EQ(FriendTrainingCtrl::readDispatchAnswer(parse(c.answer), r), c.read);
        EXPECT_EQ(r.results.size(), c.results);
        EXPECT_EQ(r.resultFlg, c.flag);
        EXPECT_EQ(r.resultExp, c.exp);
        EXPECT_EQ(r.rawResultExp, c.raw);
    }
    // The same answer now goes through the live callback, which has to hand the results on to the
    // hidden ball.
    ctrl->actCmdCallback(parse(cases[0].answer));
    EXPECT_TRUE(ball->isReceived());
    ASSERT_EQ(ball->getResultList().size(), 1u);
}

// The tutorial's wait for the experience ball ends the frame a friend's
// ball shows, not while the bout keeps it hidden.
TEST_F(TownTrainingTest, TheTutorialsWaitForTheExperienceBallEndsWhenAFriendsBallShows) {
    setValuesWithRecovery("");
    setAssist(1, 10, 10);
    // The script is put in place before the manager gets ready. A second step follows the wait, so
    // that mCurrentStep shows whether the wait has ended.
    testkit::useTutorialScript(testkit::tutorialScriptFolder(),
                               R"({"ParamArray": [{"id": 1, "cmd": "waitExpBall"}, {"id": 2, "cmd": "SKIT", "wait": "w"},
                                                  {"id": 3, "cmd": "end"}]})");
    tutorial = std::make_unique<TutorialManager>();
    ASSERT_TRUE(tutorial->ready(1));
    scene->addChild(tutorial.get());
    tutorial->scheduleUpdate();
    tutorial->commandProc(false);
    ASSERT_EQ(tutorial->mWaitState, TutorialManager::kStateExpBall);
    // A friend on the field without a ball must not end the wait, nor may the hidden ball created
    // below.
    FriendTrainingCtrl* ctrl = putFriend(200001, 0);
    pump.step(2);
    EXPECT_EQ(tutorial->mCurrentStep, 1) << "no ball yet";
    ASSERT_TRUE(ctrl->setupFriendTraining(20001));
    ExpBallCtrl* ball = ctrl->getExpBall();
    ASSERT_NE(ball, nullptr);
    pump.step(2);
    EXPECT_EQ(tutorial->mCurrentStep, 1) << "the bout hides its ball";
    ball->setVisible(true);  // the bout's presentation shows it
    ASSERT_TRUE(waitFor([&] { return tutorial->mCurrentStep == 2; }));
}

// --- the experience balls -------------------------------------------------------------------------

TEST_F(TownTrainingTest, ABallsGainTakesTheRatiosInTheirOrder) {
    // The event runs in all cases, but a friend castle level of 0 keeps it from applying, so the
    // other ratios can be seen. Ratios are in thousandths: 300 x 1500 / 1000 = 450, with the event
    // 300 x 2000 / 1000 = 600, and at a low level 300 x 1200 / 1000 = 360. Only one ratio is used,
    // and the event goes before the members' one.
    setEventRecord();
    const struct {
        const char* name;
        int memberRatio;  // 0: no card
        int friendCastleLv;
        const char* values;
        int level;
        int gain;
        ExpBallCtrl::ECalcResultReason reason;
    } cases[] = {
        {"members 1500", 1500, 0, "", 1, 450, ExpBallCtrl::REASON_MEMBERS},
        {"the event over the members", 1500, 3, "", 1, 600, ExpBallCtrl::REASON_EVENT},
        {"low level 1200", 0, 0, R"({"id": 531, "key": "A", "value": 10}, {"id": 542, "key": "B", "value": 1200})", 5,
         360, ExpBallCtrl::REASON_LOW_LEVEL},
        {"none", 0, 0, "", 5, 300, ExpBallCtrl::REASON_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setValues(c.values);
        unit->mLv = c.level;
        // The lowest experience of the level, 400 for level 5, so that level and experience agree.
        unit->mExp = (c.level - 1) * 100;
        // A result holds the flag, the experience and the raw experience, in that order. The
        // ratios work on the raw one.
        ExpBallCtrl* ball = putBall({{2, 300, 300}});
        ball->setMemberFlag(c.memberRatio > 0);
        ball->setExpRatioForMember(c.memberRatio);
        ball->setFriendCastleLv(c.friendCastleLv);
        int gain = 0;
        ExpBallCtrl::ECalcResultReason reason = ExpBallCtrl::REASON_NONE;
        // The return value tells only whether the event applied; the other ratios report
        // themselves through `reason`.
        EXPECT_EQ(ball->calcAddExp(gain, reason, 0), c.reason == ExpBallCtrl::REASON_EVENT);
        EXPECT_EQ(gain, c.gain);
        EXPECT_EQ(reason, c.reason);
    }
    // Raw -1: the server's experience as it stands.
    ExpBallCtrl* ball = putBall({{2, 77, -1}});
    int gain = 0;
    ExpBallCtrl::ECalcResultReason reason = ExpBallCtrl::REASON_NONE;
    EXPECT_FALSE(ball->calcAddExp(gain, reason, 0));
    EXPECT_EQ(gain, 77);
}

TEST_F(TownTrainingTest, AnEventCollectionIsCountedAndTheCeilingsCut) {
    setEventRecord();
    unit->mLv = 1;
    unit->mExp = 0;
    ExpBallCtrl* ball = putBall({{2, 300, 300}});
    ball->setFriendCastleLv(3);
    // Filled by the calls below. Raw 300 doubled by the event is 600, which would carry the unit
    // past level 5. Only one level may be finished, so it ends at 199, one below the 200 that ends
    // level 2.
    int gain = 0;
    // Level 1 + 600: two levels and more, held just below level 2's end.
    EXPECT_TRUE(ball->actCalcExpAndDispatch(gain, 0));
    EXPECT_EQ(unit->mExp, 199);
    EXPECT_EQ(unit->mLv, 2);
    // The collection counts towards the event's limit of ten, so a gain made under the event has
    // to raise the counter.
    EXPECT_EQ(player->mFriendTrnCount, 1);
    // At the top level nothing is gained, and the chain stops.
    unit->mLv = 6;
    unit->mExp = 500;
    EXPECT_FALSE(putBall({{2, 300, 300}})->actCalcExpAndDispatch(gain, 0));
    EXPECT_EQ(unit->mExp, 500);
    // Results without flag or experience go to the re-entry dialog.
    EXPECT_FALSE(putBall({{0, 0, -1}})->actCalcExpAndDispatch(gain, 0));
}

TEST_F(TownTrainingTest, WalksNumbersAndFullAssistRises) {
    setValues(R"({"id": 608, "key": "FAST_FRIEND_TRAINING", "value": 1},
                 {"id": 609, "key": "FT_WALK", "value": 200})");
    // 900 units take 10, and a walk of no length still takes 1, so no movement gets a duration of
    // zero.
    EXPECT_FLOAT_EQ(ExpBallCtrl::getDuration(engine::Point(0.f, 0.f), engine::Point(900.f, 0.f)), 10.f);
    EXPECT_FLOAT_EQ(ExpBallCtrl::getDuration(engine::Point(5.f, 5.f), engine::Point(5.f, 5.f)), 1.f);
    // FT_WALK was loaded before the first calls but has no effect until the player's option is on.
    // Then 200 % speed halves the walk from 10 to 5.
    player->mOptionInfo.fastFriendTraining = 1;
    EXPECT_FLOAT_EQ(ExpBallCtrl::getDuration(engine::Point(0.f, 0.f), engine::Point(900.f, 0.f)), 5.f);
    for (int i = 0; i < 3; ++i) {
        // With full assist, three numbers rise to 480, 400 and 320, each 0.3 s after the one
        // before, so that they do not cover each other. Otherwise the height is 120 whatever the
        // index.
        EXPECT_FLOAT_EQ(ExpBallCtrl::numberRise(true, i), 480.f - 80.f * i);
        EXPECT_FLOAT_EQ(ExpBallCtrl::numberDelay(true, i), 0.3f * i);
        EXPECT_FLOAT_EQ(ExpBallCtrl::numberRise(false, i), 120.f);
    }
}

TEST_F(TownTrainingTest, ATapBeforeTheResultsWaitsWithTheBusyMark) {
    // The ball has neither results nor the received flag, the state between the end of the bout
    // and the server's answer.
    ExpBallCtrl* ball = putBall({});
    // The ball's model is packaged: the test runs on it, never without.
    AEAnm::AnmNode* bubble = AEAnm::AnmNode::createUnit("UI_CST", "BT_exp");
    ASSERT_NE(bubble, nullptr);
    const int tag = controller->getChrNodeTag();
    bubble->setTag(tag);
    ball->addChild(bubble);
    ball->setAnmNodeTag(tag);
    controller->addExpBallNodeTag(ball->getTag());
    ball->setTouchable(true);
    // The tap is remembered, not lost: the ball waits, and closes itself so that a second tap
    // cannot queue another collection.
    EXPECT_FALSE(ball->touched());
    EXPECT_TRUE(ball->isWaiting());
    EXPECT_FALSE(ball->isTouchable());
    ball->setResultList({{2, 120, -1}});
    ball->setResultExp(120);
    ball->setResultFlag(2);
    // Set after the results, because the next update() takes the flag as leave to collect and
    // reads them. That update does what the tap could not: it ends the waiting, takes the ball off
    // the controller's list and queues the collection.
    ball->setReceiveResultFlag(true);
    ball->update(0.f);
    EXPECT_FALSE(ball->isWaiting());
    EXPECT_TRUE(controller->getExpBallNodeTags().empty());
    EXPECT_TRUE(controller->isIncludeActCmd(38));
    ball->actCmdCallback(parse(R"({"winLoseData": [{"resultFlg": 2, "resultExp": 120}, {"resultFlg": "x"}],
                                  "returnAssistSingleReset": 2, "assistEffectCnt": 3})"));
    // The answer's list replaces the results the ball had. An entry with a wrong type stays in it
    // with the defaults 0 and -1.
    ASSERT_EQ(ball->getResultList().size(), 2u);
    EXPECT_EQ(ball->getResultList()[1].resultFlg, 0);
    EXPECT_EQ(ball->getResultList()[1].rawResultExp, -1);
    // The answer returns two single recovery items, and they are added to a count that was empty.
    EXPECT_EQ(player->getItemCount(FriendTrainingCtrl::kSingleRecoveryItem), 2);
    // The server's refund never runs the count past what it holds.
    player->mItemCounts[FriendTrainingCtrl::kSingleRecoveryItem] = 2147483000;
    ball->actCmdCallback(parse(R"({"winLoseData": [], "returnAssistSingleReset": 2000})"));
    // 2147483000 + 2000 would exceed a 32-bit int, so the sum stops at its largest value and does
    // not turn negative.
    EXPECT_EQ(player->getItemCount(FriendTrainingCtrl::kSingleRecoveryItem), 2147483647);
}

TEST_F(TownTrainingTest, ResultsWithoutExperienceAndAnEmptyAnswerWith10703OpenTheResultError) {
    // The result error is a dialog with a record of its own, so the dialog table has to be loaded
    // before one can open.
    ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
    // Code 10001 comes from the ball's own results when flag or experience is 0, whatever the
    // server says. Code -1 needs both an empty answer and the server's 10703; either of them alone
    // opens no result error.
    const struct {
        const char* what;
        std::vector<ExpBallCtrl::Result> results;
        int err;            // the server's code for the collection
        const char* answer; // its response
        int code;           // the result error's code; 0: none shown
    } cases[] = {
        {"no experience", {{2, 0, -1}}, 0, R"({"winLoseData": []})", 10001},
        {"no flag", {{0, 120, -1}}, 0, R"({"winLoseData": []})", 10001},
        {"an empty answer with 10703", {{2, 120, -1}}, 10703, "{}", -1},
        {"an empty answer with another code", {{2, 120, -1}}, 10702, "{}", 0},
        {"an empty answer, no code", {{2, 120, -1}}, 0, "{}", 0},
    };
    // Closes what an earlier case left open, so that each case counts only its own dialogs.
    const auto dismissErrors = [&] {
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dismissErrors();
        unit->mExp = 0;
        // The answer is scripted before the tap, since the tap may already send the collection.
        server.script("castle/getFriendTrainingExp", parse(c.answer), c.err);
        ExpBallCtrl* ball = putShownBall(c.results);
        ASSERT_NE(ball, nullptr);
        ASSERT_TRUE(ball->touched());
        if (c.code == 10001) {
            EXPECT_EQ(unit->mExp, 0) << "nothing handed out";
        }
        sendAndReadActions();
        ASSERT_TRUE(waitFor([&] { return controller->getActCmdCount() == 0 && idle(); }));
        std::vector<ErrorDialog*> errors;
        // Filtered by ID, because a server code can also open a dialog of another kind, which does
        // not count here.
        for (ErrorDialog* d : dialogs())
            if (d->getDialogID() == "DLT_MSG_friend_assist_res_err") errors.push_back(d);
        if (c.code == 0) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0]->getErrorCode(), c.code);
        }
    }
    dismissErrors();
}

// --- the assist-point recovery --------------------------------------------------------------------

TEST_F(TownTrainingTest, TheRecoveryToggleStepsWithoutClosingAndIsLockedBelowLevelFive) {
    setValuesWithRecovery(R"({"id": 608, "key": "FAST_FRIEND_TRAINING", "value": 1},
                             {"id": 631, "key": "FAST_FRIEND_TRAINING_RATE", "value": 2})");
    // The two levels on either side of the limit: at 4 the toggle is hidden, at 5 it is there.
    for (int level : {4, 5}) {
        SCOPED_TRACE(level);
        setAssist(level, 5, 5);
        player->mOptionInfo.fastFriendTraining = 0;
        CslTown::UIAssistPtRecoveryDialog* dialog = CslTown::UIAssistPtRecoveryDialog::create();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isExtended());
        engine::ui::Widget* off = GUIBase::getChildByNameRec(dialog->getRootWidget(), "CstAssistPtRecovery.btn_off");
        ASSERT_NE(off, nullptr);
        EXPECT_EQ(off->isVisible(), level >= 5);
        if (level >= 5) {
            // Three buttons take turns, one for each state, and pressing the one shown moves on:
            // off to 1, easy to 2, more easy back to 0. The order therefore matters. False from
            // onButtonPushed means that the dialog stays open.
            const char* steps[] = {"CstAssistPtRecovery.btn_off", "CstAssistPtRecovery.btn_easy",
                                   "CstAssistPtRecovery.btn_more_easy"};
            const int levels[] = {1, 2, 0};
            for (int i = 0; i < 3; ++i) {
                EXPECT_FALSE(dialog->onButtonPushed(steps[i]));
                EXPECT_EQ(dialog->getLevelShown(), levels[i]);
                engine::ui::Widget* second = GUIBase::getChildByNameRec(dialog->getRootWidget(), "null_one_all_2");
                ASSERT_NE(second, nullptr);
                // The second row of recoveries belongs to the highest level alone and must vanish
                // again when the toggle comes round to 0.
                EXPECT_EQ(second->isVisible(), levels[i] == 2);
            }
        }
        dialog->removeFromParent();
    }
    // Max 5: the second row's single recovery needs 25 items.
    EXPECT_EQ(CslTown::UIAssistPtRecoveryDialog::itemsNeeded(2, 5), 25);
    EXPECT_EQ(CslTown::UIAssistPtRecoveryDialog::itemsNeeded(3, 5), 5);
}

TEST_F(TownTrainingTest, TheToggledLevelIsSentOnceWhenItChangedAndTheUnitSavedOnlyWhenNew) {
    setValuesWithRecovery(R"({"id": 608, "key": "FAST_FRIEND_TRAINING", "value": 1},
                             {"id": 631, "key": "FAST_FRIEND_TRAINING_RATE", "value": 2})");
    setAssist(5, 5, 5);
    // What counts is the difference between the opening and the closing level, not the number of
    // presses: 0 to 1 is sent, while 0, 1, 2, 0 ends where it began and sends nothing.
    const struct {
        const char* name;
        std::vector<const char*> steps;
        bool sent;
    } cases[] = {
        {"off to fast, then closed", {"CstAssistPtRecovery.btn_off"}, true},
        {"round to the opening level", {"CstAssistPtRecovery.btn_off", "CstAssistPtRecovery.btn_easy",
                                        "CstAssistPtRecovery.btn_more_easy"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the option at 1, and both have to open at 0.
        player->mOptionInfo.fastFriendTraining = 0;
        controller->openRecoveryAssistPtCtrl();
        CslTown::CslTownAssistPtRecoveryCtrl* ctrl = CslTown::CslTownAssistPtRecoveryCtrl::mpInstance;
        ASSERT_NE(ctrl, nullptr);
        ASSERT_NE(ctrl->getDialog(), nullptr);
        for (const char* step : c.steps) EXPECT_FALSE(ctrl->getDialog()->onButtonPushed(step));
        // The dialog gets a few frames to open before its button is released.
        pump.step(8);
        release("CstAssistPtRecovery.dialog_close");
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return CslTown::CslTownAssistPtRecoveryCtrl::mpInstance == nullptr;
        }, std::chrono::seconds(5)));
        EXPECT_EQ(controller->isIncludeActCmd(17), c.sent);
        EXPECT_EQ(player->mOptionInfo.fastFriendTraining, c.sent ? 1 : 0);
        // Command 17 must have left the queue before the next case, which expects to find none.
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return !controller->isIncludeActCmd(17);
        }));
        WaitingMark::waitOff();
    }
    // The unit icon swaps the dialog for the unit selector, the controller staying.
    Util::SaveData::setInt(4, "LAST_FRI_TRN_ID", 20001);
    controller->openRecoveryAssistPtCtrl();
    CslTown::CslTownAssistPtRecoveryCtrl* ctrl = CslTown::CslTownAssistPtRecoveryCtrl::mpInstance;
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->getLastUnitID(), 20001);
    pump.step(8);
    release("CstAssistPtRecovery.chara_pivot");
    // The dialog first has to close, so the state is waited for. The selector then takes its place
    // under the same controller, which remains a child of `gui`.
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return ctrl->getState() == CslTown::CslTownAssistPtRecoveryCtrl::STATE_SELECT_UNIT;
    }, std::chrono::seconds(5)));
    ASSERT_NE(ctrl->getUnitSelecter(), nullptr);
    EXPECT_EQ(ctrl->getDialog(), nullptr);
    EXPECT_EQ(ctrl->getParent(), gui) << "the controller stays";
}

TEST_F(TownTrainingTest, TheRecoveryFlowUsesItemsOrGivesItsNotices) {
    setValuesWithRecovery("");
    // A single recovery is used whenever a point is missing, while a full one is held back as long
    // as points remain. So 4 of 10 points allow item 26 but give a notice for item 15, which goes
    // out only at 0.
    const struct {
        const char* name;
        const char* button;
        int points;
        int items;
        const char* notice;  // null: an item use
        int item;
    } cases[] = {
        {"single at full points", "CstAssistPtRecovery.button_charge_one", 10, 1,
         "DLT_MSG_friend_assist_use_full_recover_all_remain", 0},
        {"single below full", "CstAssistPtRecovery.button_charge_one", 4, 1, nullptr, 26},
        {"full while points remain", "CstAssistPtRecovery.button_charge_all", 4, 1,
         "DLT_MSG_friend_assist_use_full_recover_remain", 0},
        {"full at none", "CstAssistPtRecovery.button_charge_all", 0, 1, nullptr, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setAssist(1, 10, c.points);
        player->mItemCounts[26] = c.items;
        player->mItemCounts[15] = c.items;
        // As the HUD's reset button opens it.
        controller->openRecoveryAssistPtCtrl();
        CslTown::CslTownAssistPtRecoveryCtrl* ctrl = CslTown::CslTownAssistPtRecoveryCtrl::mpInstance;
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->getParent(), gui);
        ASSERT_NE(ctrl->getDialog(), nullptr);
        pump.step(8);  // open
        release(c.button);
        // The controller goes away in every case, whether an item was used or a notice opened, so
        // its end is the common point to check from.
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return CslTown::CslTownAssistPtRecoveryCtrl::mpInstance == nullptr;
        }, std::chrono::seconds(5)));
        CslTown::UITextDialog* notice = nullptr;
        // The notice stands on `gui` by itself and outlives the controller, so it is looked for
        // among the children there.
        for (engine::Node* child : gui->getChildren())
            if (auto* d = dynamic_cast<CslTown::UITextDialog*>(child); d && d->getParent()) notice = d;
        if (c.notice) {
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->getDialogID(), c.notice);
            EXPECT_FALSE(controller->isIncludeActCmd(171));
            notice->removeFromParent();
        } else {
            EXPECT_EQ(notice, nullptr);
            EXPECT_TRUE(controller->isIncludeActCmd(171));
            EXPECT_EQ(player->mSendUseItem.mItemID, c.item);
            // The item use must be through before the next case, whose notice is checked together
            // with the absence of command 171.
            ASSERT_TRUE(waitFor([&] {
                pump.step(1);
                return !controller->isIncludeActCmd(171);
            }));
            WaitingMark::waitOff();
        }
    }
    // One fewer item than needed greys the button.
    setAssist(1, 10, 4);
    // The player has 4 of 10 points, so the points would allow a single recovery and only the
    // missing item can close the button.
    player->mItemCounts[26] = 0;
    CslTown::UIAssistPtRecoveryDialog* dialog = CslTown::UIAssistPtRecoveryDialog::create();
    ASSERT_NE(dialog, nullptr);
    engine::ui::Widget* one =
        GUIBase::getChildByNameRec(dialog->getRootWidget(), "CstAssistPtRecovery.button_charge_one");
    ASSERT_NE(one, nullptr);
    EXPECT_FALSE(one->isTouchEnabled());
    dialog->removeFromParent();
}

}  // namespace
}  // namespace apitest
