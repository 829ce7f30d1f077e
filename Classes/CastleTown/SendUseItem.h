#pragma once
// The player's use of an item ("item/useItem") and the refusal of a
// challenge letter ("challengeItem/notUse"). A caller fills the fields and
// sends; the answer applies the item's effect locally.

#include <json/json.h>

#include "CastleTown/ActCmdBase.h"
#include "engine/base/Ref.h"

namespace CslTown {

class SendUseItem : public engine::Ref {
public:
    enum EState : int { STATE_IDLE = 0, STATE_SENT = 1, STATE_DONE = 2 };

    // Busy mark on, forced send.
    void sendUseItem();
    // Goes with the next batch, without the busy mark.
    void sendUseItemNotForce();
    void recCmd_notUseChallengeLetter();

    void recCmd_UseItemCallBack(const Json::Value& response);
    void recCmd_UseItemNotForceCallBack(const Json::Value& response);
    void _recCmd_UseItemCallBack(const Json::Value& response);
    void recCmd_notUseChallengeLetterCallBack(const Json::Value& response);

    // The fields back to their defaults (a new account).
    void clear() {
        mItemID = mUseCount = mUnitID = 0;
        mState = STATE_IDLE;
        mKick = false;
        mFastFriendTraining = -1;
        mCountBefore = -1;
    }

    // The text id of a failed use's error code.
    static const char* errorTextID(int code);

    int mItemID = 0;
    int mUseCount = 0;
    int mState = STATE_IDLE;
    int mUnitID = 0;  // 0 or less: the unit in the first training slot
    bool mKick = false;
    int mFastFriendTraining = -1;  // sent when 0 or more
    // The item's local count when the use was sent (-1: not read): the
    // answer's player info may already carry the count after the use.
    int mCountBefore = -1;
};

class ActCmdUseItem : public ActCmdBase {
public:
    ActCmdUseItem(int itemID, int useCount, int unitID, int fastFriendTraining)
        : mItemID(itemID), mUseCount(useCount), mUnitID(unitID), mFastFriendTraining(fastFriendTraining) {}
    int getCmdID() const override { return 171; }
    void toJson(Json::Value& out) const override;

    int mItemID;
    int mUseCount;
    int mUnitID;
    int mFastFriendTraining;
};

class ActCmdNotUseItemChallengeLetter : public ActCmdBase {
public:
    int getCmdID() const override { return 188; }
    void toJson(Json::Value& out) const override { writeAct(out); }
};

}  // namespace CslTown
