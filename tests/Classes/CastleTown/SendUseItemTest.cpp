#include "CastleTown/SendUseItem.h"

#include <gtest/gtest.h>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "support/EngineTest.h"

namespace {

using namespace CslTown;

class SendUseItemTest : public testkit::EngineTest {
protected:
    void TearDown() override {
        ActCmdMgr::msLastErr = 0;
        testkit::EngineTest::TearDown();
    }
};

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
    EXPECT_EQ(Util::JsonValue::toCompactString(letter), R"({"act":"challengeItem/notUse"})");
}

TEST_F(SendUseItemTest, AnswerTakesTheItemsOrReportsTheError) {
    PlayerInfo& p = *GetCurrentPlayerInfo();
    p.mItemCounts[21] = 5;
    p.mItemCount6[0] = 4;  // item 36
    SendUseItem& use = p.mSendUseItem;
    use.mItemID = 21;
    use.mUseCount = 2;
    use.mState = SendUseItem::STATE_SENT;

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
    for (const Case& c : cases) EXPECT_STREQ(SendUseItem::errorTextID(c.code), c.text) << c.code;
}

TEST_F(SendUseItemTest, AssistPointItemsCancelTheFullNotification) {
    PlayerInfo& p = *GetCurrentPlayerInfo();
    NotificationCtrl::schedule(NOTIFICATION_ID_ASSIST_POINT_FULL, 100);
    p.mAssistPtRecoveryStartTime.setPastSec(1000);
    p.mSendUseItem.mItemID = 15;
    p.mSendUseItem._recCmd_UseItemCallBack(Json::Value());
    EXPECT_FALSE(NotificationCtrl::isScheduled(NOTIFICATION_ID_ASSIST_POINT_FULL));
    EXPECT_EQ(p.mAssistPtRecoveryStartTime.mPassedSec, 0);
}

}  // namespace
