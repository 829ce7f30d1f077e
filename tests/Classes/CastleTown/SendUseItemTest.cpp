/*
 * Checks the use-item request and what its answer does to the player, the notifications and the
 * town. Most tests set the item, count and unit on the player's SendUseItem and call the answer
 * callback directly, without a server. The callback reads the error from the static
 * ActCmdMgr::msLastErr and not from the JSON, so that value has to be set before the call. Effects
 * on the town need a live MainController, which those tests create, hold and release themselves.
 */
#include "CastleTown/SendUseItem.h"

#include <gtest/gtest.h>

#include "Animation/Creator.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TrainingCtrl.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "engine/io/FileUtils.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "engine/scene/Layer.h"
#include "support/EngineTest.h"
#include "support/LocalNotificationLog.h"

namespace {

using namespace CslTown;

class SendUseItemTest : public testkit::EngineTest {
protected:
    void TearDown() override {
        // The error code is static and outlives the test; left set, it would make the next test's
        // answers count as refused.
        ActCmdMgr::msLastErr = 0;
        testkit::EngineTest::TearDown();
    }
};

// A speed of -1 means not set and leaves the field out, while 0 is a real value and is sent. The
// use count is not part of the request in either case.
TEST_F(SendUseItemTest, RequestCarriesTheSpeedOnlyWhenSet) {
    Json::Value out;
    ActCmdUseItem(21, 3, 5, -1).toJson(out);
    EXPECT_EQ(Util::JsonValue::getString(out, "act"), "item/useItem");
    EXPECT_EQ(out["itemID"].asInt(), 21);
    EXPECT_EQ(out["unitID"].asInt(), 5);
    EXPECT_FALSE(out.isMember("fastFriendTraining"));
    EXPECT_FALSE(out.isMember("useCount"));
    Json::Value withSpeed;
    ActCmdUseItem(21, 3, 5, 0).toJson(withSpeed);
    EXPECT_EQ(withSpeed["fastFriendTraining"].asInt(), 0);
    EXPECT_EQ(ActCmdUseItem(1, 1, 1, 1).getCmdID(), 171);

    Json::Value letter;
    ActCmdNotUseItemChallengeLetter().toJson(letter);
    // Comparing the whole text also proves that the request carries no field besides its act.
    EXPECT_EQ(Util::JsonValue::toCompactString(letter), R"({"act":"challengeItem/notUse"})");
}

TEST_F(SendUseItemTest, AnswerTakesTheItemsOrReportsTheError) {
    PlayerInfo& p = *GetCurrentPlayerInfo();
    p.mItemCounts[21] = 5;
    // Counts live in more than one array: item 36 is read from the first entry of mItemCount6,
    // while item 21 has its own index in mItemCounts.
    p.mItemCount6[0] = 4;  // item 36
    SendUseItem& use = p.mSendUseItem;
    use.mItemID = 21;
    use.mUseCount = 2;
    use.mState = SendUseItem::STATE_SENT;

    // A refused use puts the state back to idle and takes nothing: the count stays 5. The accepted
    // one below ends in STATE_DONE with 5 - 2 = 3.
    ActCmdMgr::msLastErr = 11004;
    use._recCmd_UseItemCallBack(Json::Value());
    EXPECT_EQ(use.mState, SendUseItem::STATE_IDLE);
    EXPECT_EQ(p.getItemCount(21), 5);

    ActCmdMgr::msLastErr = 0;
    use._recCmd_UseItemCallBack(Json::Value());
    EXPECT_EQ(use.mState, SendUseItem::STATE_DONE);
    EXPECT_EQ(p.getItemCount(21), 3);
    use.mItemID = 36;
    use._recCmd_UseItemCallBack(Json::Value());
    EXPECT_EQ(p.getItemCount(36), 2);

    use.mItemID = 46;
    // The cool time is set first so that its absence afterwards can only come from item 46.
    p.mVault.setTreasureCoolTime(5000);
    use._recCmd_UseItemCallBack(Json::Value());
    EXPECT_FALSE(p.mVault.isTreasureCool());

    struct Case {
        int code;
        const char* text;
    } cases[] = {{11000, "DLT_MSG_item_use_illegal"},
                 {11004, "DLT_MSG_item_use_not_enough"},
                 {11008, "DLT_MSG_item_alredy_condition_great"},
                 {12345, "DLT_MSG_item_use_illegal"}};
    // 12345 stands for a code without an entry of its own; it gets the same text as 11000.
    for (const Case& c : cases) EXPECT_STREQ(SendUseItem::errorTextID(c.code), c.text) << c.code;
}

// The answer's merged player info may already hold the count after the use:
// the items are taken off once, and a rise from elsewhere is kept.
TEST_F(SendUseItemTest, ItemsTheAnswersPlayerInfoTookOffAreNotTakenAgain) {
    PlayerInfo& p = *GetCurrentPlayerInfo();
    SendUseItem& use = p.mSendUseItem;
    const struct {
        int countAtAnswer;  // what the merged player info left
        // With 5 held and 2 used, a drop already seen in the answer counts towards the 2. At 4,
        // one is gone and one more is taken, giving 3. At 8 nothing was taken yet, giving 6. At 1
        // more than 2 are gone, so nothing is taken.
        int expected;
    } cases[] = {{5, 3}, {3, 3}, {4, 3}, {8, 6}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countAtAnswer);
        p.mItemCounts[21] = 5;
        use.mItemID = 21;
        use.mUseCount = 2;
        // The send has to come before the count changes, as the count of 5 held at this moment is
        // what the answer's count is compared with.
        use.sendUseItem();
        p.mItemCounts[21] = c.countAtAnswer;
        use.recCmd_UseItemCallBack(Json::Value());
        EXPECT_EQ(use.mState, SendUseItem::STATE_DONE);
        EXPECT_EQ(p.getItemCount(21), c.expected);
    }
}

TEST_F(SendUseItemTest, AssistPointItemsCancelTheFullNotification) {
    PlayerInfo& p = *GetCurrentPlayerInfo();
    // Something must be pending first, or the cancel could not be told from a notification that
    // was never there.
    NotificationCtrl::schedule(NOTIFICATION_ID_ASSIST_POINT_FULL, 100);
    p.mAssistPtRecoveryStartTime.setPastSec(1000);
    p.mSendUseItem.mItemID = 15;
    p.mSendUseItem._recCmd_UseItemCallBack(Json::Value());
    EXPECT_FALSE(testkit::isNotificationPending(NOTIFICATION_ID_ASSIST_POINT_FULL));
    EXPECT_EQ(p.mAssistPtRecoveryStartTime.mPassedSec, 0);
}

// The field badge requests waiting in the town's queue.
int badgeRequests(const MainController* town) {
    int n = 0;
    // Each matching entry adds 1. The requests stay queued during these tests, so the expected
    // numbers further down are running totals.
    for (const auto& entry : town->getActCmdMgr()->getReqCmdArr()) n += entry.actionID == CslTown::ActCmdGetFieldBadge2::kCmdID;
    return n;
}

TEST_F(SendUseItemTest, UsedItemsReachTheTownField) {
    // The packaged models, the condition effect's among them.
    engine::FileUtils::getInstance()->addSearchPath(PROJECT_RESOURCES_DIR, false);
    // The models have to be set up before the condition item is used, because the effect checked
    // below is built from them.
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
    creator->setUpCrMdlModels();
    MainController* town = MainController::create();
    town->retain();
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        std::string(R"({"ParamArray": [{"tid": "TREASURE_RESET_ITEM_USE", "txtString": "reset"}]})")));
    PlayerInfo& p = *GetCurrentPlayerInfo();
    Json::Value answer;
    // The training slot and the unit share the id 10002, which lets the answer find a unit through
    // its slot.
    ASSERT_TRUE(Util::JsonValue::parse(
        R"({"training":[{"position":1,"lv":2,"unitID":10002,"startTime":"2024-05-01 09:30:00"}],
            "unit":[{"unitID":10002,"lv":3}]})", answer, nullptr));
    UpdateCurrentUserWithJson(answer);
    ASSERT_NE(p.mDeck.mUnits.getByUnitID(10002), nullptr);
    SendUseItem& use = p.mSendUseItem;

    // 12 to 14: the field badges are asked for at once.
    use.mItemID = 13;
    use._recCmd_UseItemCallBack(Json::Value());
    EXPECT_EQ(badgeRequests(town), 1);

    // A condition item with the kick flag shows the change on the unit's training ground.
    engine::Layer* field = engine::Layer::create();
    field->retain();
    town->init(field, nullptr);
    TrainingCtrl* ground = TrainingCtrl::create(p.mTrainings[0], *town);
    ASSERT_NE(ground, nullptr);
    // The ground gets a tag, joins the field layer under it and is then registered by that tag, so
    // that the town can find it again when the item is used.
    const int groundTag = town->getChrNodeTag();
    ground->setTag(groundTag);
    town->addNodeToFieldLayer(ground, 0);
    town->addTrnCtrlNodeTag(groundTag);
    use.mItemID = 17;
    use.mUnitID = 0;  // the first training slot's unit
    use.mKick = true;
    use._recCmd_UseItemCallBack(Json::Value());
    // The condition effect of the packaged model stands on the field.
    GUIAEAnm* effect = ground->getCondEffect();
    ASSERT_NE(effect, nullptr);
    // The effect hangs on the field layer and not on the ground it belongs to.
    EXPECT_EQ(effect->getParent(), field);
    EXPECT_EQ(badgeRequests(town), 2);
    use.mKick = false;
    use._recCmd_UseItemCallBack(Json::Value());
    EXPECT_EQ(ground->getCondEffect(), effect);  // the sound instead

    // 46: the warning text for 1.5 seconds.
    use.mItemID = 46;
    use._recCmd_UseItemCallBack(Json::Value());
    // With no warning showing, the third label takes it.
    ASSERT_NE(town->getWarningLabel(2), nullptr);
    EXPECT_STREQ(town->getWarningLabel(2)->getString(), "reset");
    EXPECT_TRUE(town->getWarningLabel(2)->isVisible());
    // Queued entries keep a reference to the town, so release() alone would not let it go.
    town->removeActCmdByTarget(town);  // the queue holds its target until a scene cleans it up
    town->release();
    field->release();
}

TEST_F(SendUseItemTest, FieldBadgeRequestsWithoutForceWaitThreeMinutes) {
    MainController* town = MainController::create();
    town->retain();
    // The first unforced request goes through and the second, at the same moment, is dropped. A
    // forced one ignores the wait. 181 seconds later the three minutes are over and an unforced
    // one passes again.
    town->requestFieldBadgeCount(false);
    town->requestFieldBadgeCount(false);
    EXPECT_EQ(badgeRequests(town), 1);
    town->requestFieldBadgeCount(true);
    EXPECT_EQ(badgeRequests(town), 2);
    clock.advanceSeconds(181);
    town->requestFieldBadgeCount(false);
    EXPECT_EQ(badgeRequests(town), 3);
    town->removeActCmdByTarget(town);  // the queue holds its target until a scene cleans it up
    town->release();
}

// An assist-point item: the full notification counts the whole periods
// still missing plus what is left of the one running.
TEST_F(SendUseItemTest, AssistPointItemSchedulesTheFullNotificationFromTheRunningPeriod) {
    auto* m = DataBase::MasterData::sharedMasterData();
    ASSERT_TRUE(m->mMasterValueArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"id":900,"key":"ASSIST_POINT_RECOVER_SECOND","value":3600},{"id":901,"key":"ASSIST_PT_TIMER_ON","value":1}]})")));
    // A full recovery of 3600 s split over a count of 4 gives a period of 900 s.
    ASSERT_TRUE(m->mMasterAssistPointArray.initWithJsonText(std::string(R"({"ParamArray":[{"id":1,"count":4}]})")));
    PlayerInfo& p = *GetCurrentPlayerInfo();
    p.mSendUseItem.mItemID = 26;

    for (bool inTown : {false, true}) {
        SCOPED_TRACE(inTown ? "in the town" : "outside the town");
        MainController* town = nullptr;
        Util::DateTime now;
        now.setNow();
        if (inTown) {
            town = MainController::create();
            town->retain();
            Util::DateTime server;
            server.setPastSec(now.mPassedSec + 86400);  // the server runs a day ahead
            // Inside the town the start time is measured against the server's clock. With the
            // server a day ahead, using the local clock by mistake would miss the expected
            // interval by 86400 s.
            HTTPDataMediator::setLastServerTime(server);
            now = town->getVServerTime();
        }
        // Period 900 s; 2 points back, the third comes 700 s from now.
        struct Case {
            int sinceStart;
            // 2000 s after the start, two periods (1800 s) are over and 200 s of the third have
            // run: 700 s remain, plus one whole period, 1600 s in all. After 100 s it is 800 + 3 *
            // 900. At 3600 s all four points are back.
            int seconds;  // -1: nothing scheduled
        } cases[] = {{2000, 900 * 1 + 700}, {100, 900 * 3 + 800}, {3600, -1}};
        for (const Case& c : cases) {
            p.mAssistPtRecoveryStartTime.setPastSec(now.mPassedSec - c.sinceStart);
            // A one-second notification is planted before each case, so the callback must either
            // replace it or cancel it.
            NotificationCtrl::schedule(NOTIFICATION_ID_ASSIST_POINT_FULL, 1);
            p.mSendUseItem._recCmd_UseItemCallBack(Json::Value());
            if (c.seconds < 0) {
                EXPECT_FALSE(testkit::isNotificationPending(NOTIFICATION_ID_ASSIST_POINT_FULL)) << c.sinceStart;
            } else {
                EXPECT_EQ(testkit::pendingInterval(NOTIFICATION_ID_ASSIST_POINT_FULL), c.seconds + NotificationCtrl::kIntervalMargin)
                    << c.sinceStart;
            }
        }
        if (town) town->release();
    }
}

}  // namespace

