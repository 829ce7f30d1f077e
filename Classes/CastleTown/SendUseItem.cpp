/*
 * Sends the use of an item to the server and, once it is accepted, applies the item's effect to
 * the local player data. The forced and the queued sending share one answer handler and differ
 * only in the waiting mark and in how soon the request leaves. Both note the item count before
 * sending, so the handler can tell how much of the use has already been taken off. mState goes
 * from sent to done, or back to idle on an error.
 */
#include "CastleTown/SendUseItem.h"

#include <algorithm>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"

namespace CslTown {
namespace {

void queue(const ActCmdBase& cmd, bool force) {
    MainController* town = MainController::mpInstance;
    if (!town) return;
    town->addActCmd(cmd);
    if (force) town->sendActCmdForce();
}

// Six items keep their counts in mItemCount6, at the position their ID has in kSix: item 37 is at
// slot 2. All others are stored under their ID in mItemCounts.
void setItemCount(PlayerInfo& p, int itemID, int count) {
    static const int kSix[6] = {36, 42, 37, 38, 39, 41};
    for (int i = 0; i < 6; ++i) {
        if (kSix[i] == itemID) {
            p.mItemCount6[i] = count;
            return;
        }
    }
    p.mItemCounts[itemID] = count;
}

void playHappy() {
    if (Sound::SoundManager::mpInstance) Sound::SoundManager::mpInstance->playSE("SE_HAPPY", 1.0f, 0.0f);
}

}  // namespace

const char* SendUseItem::errorTextID(int code) {
    switch (code) {
        case 11001: return "DLT_MSG_item_use_boost_now";
        case 11002: return "DLT_MSG_item_use_boost_not_cool_time";
        case 11003: return "DLT_MSG_item_use_boost_reset_error";
        case 11004: return "DLT_MSG_item_use_not_enough";
        case 11005: return "DLT_MSG_item_assist_pt_not_empty";
        case 11006: return "DLT_MSG_item_alredy_upper_condition";
        case 11007: return "DLT_MSG_item_alredy_condition_max";
        case 11008: return "DLT_MSG_item_alredy_condition_great";
        default: return "DLT_MSG_item_use_illegal";
    }
}

void SendUseItem::sendUseItem() {
    WaitingMark::waitOn();
    mState = STATE_SENT;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Must be read before the command is queued, as the answer handler measures against it; -1
    // means there was no player to read.
    mCountBefore = player ? player->getItemCount(mItemID) : -1;
    ActCmdUseItem cmd(mItemID, mUseCount, mUnitID, mFastFriendTraining);
    cmd.setCallback(this, actcmd_selector(SendUseItem::recCmd_UseItemCallBack));
    queue(cmd, true);
}

// No waiting mark is raised here, so this path has its own callback, which does not lower one.
void SendUseItem::sendUseItemNotForce() {
    mState = STATE_SENT;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    mCountBefore = player ? player->getItemCount(mItemID) : -1;
    ActCmdUseItem cmd(mItemID, mUseCount, mUnitID, mFastFriendTraining);
    cmd.setCallback(this, actcmd_selector(SendUseItem::recCmd_UseItemNotForceCallBack));
    queue(cmd, false);
}

void SendUseItem::recCmd_UseItemCallBack(const Json::Value& response) {
    WaitingMark::waitOff();
    _recCmd_UseItemCallBack(response);
}

void SendUseItem::recCmd_UseItemNotForceCallBack(const Json::Value& response) { _recCmd_UseItemCallBack(response); }

void SendUseItem::_recCmd_UseItemCallBack(const Json::Value&) {
    if (ActCmdMgr::msLastErr != 0) {
        ErrorDialog::create(errorTextID(ActCmdMgr::msLastErr), MainController::mpInstance, nullptr, nullptr);
        mState = STATE_IDLE;
        return;
    }
    PlayerInfo& p = *GetCurrentPlayerInfo();
    // Items below 12 are not counted down here.
    if (mItemID >= 12) {
        // Taken off once: what the merged player info already took off counts.
        const int now = p.getItemCount(mItemID);
        const int taken = mCountBefore >= 0 ? mCountBefore - now : 0;
        // With 10 held and 3 used, a count still at 10 becomes 7, while one already at 7 stays. A
        // partly updated 8 loses just 1 more. If the count rose meanwhile, the clamp still takes
        // off no more than 3. The max keeps the upper bound from falling below 0, which std::clamp
        // requires.
        setItemCount(p, mItemID, now - std::clamp(mUseCount - taken, 0, std::max(mUseCount, 0)));
    }

    MainController* town = MainController::mpInstance;
    if (mItemID >= 12 && mItemID <= 14) {
        if (town) town->requestFieldBadgeCount(true);
    } else if (mItemID == 15) {
        p.mAssistPtRecoveryStartTime = Util::DateTime();
        NotificationCtrl::cancel(NOTIFICATION_ID_ASSIST_POINT_FULL);
    } else if (mItemID >= 16 && mItemID <= 19) {
        if (!p.mTrainings.empty()) {
            // Without a named unit the first training's unit is meant, which is why the list must
            // not be empty.
            const int unitID = mUnitID > 0 ? mUnitID : p.mTrainings[0]->mUnitID;
            if (UnitInfo* unit = p.mDeck.mUnits.getByUnitID(unitID)) {
                // Saved before the new values overwrite them, since the training control is given
                // both the old and the new state.
                const int oldLevel = unit->mUnitConditionLv;
                const int oldMode = unit->mUnitConditionMode;
                unit->mUnitConditionLv = PlayerInfo::getUnitConditionLvUp(unitID, mItemID);
                unit->mUnitConditionMode = PlayerInfo::getUnitConditionModeUp(unitID, mItemID);
                if (mKick) {
                    if (TrainingCtrl* ctrl = town ? town->getTrainingCtrl(unitID) : nullptr)
                        ctrl->kickCondhitionChange(oldLevel, unit->mUnitConditionLv, oldMode, unit->mUnitConditionMode);
                } else {
                    playHappy();
                }
                if (town) town->requestFieldBadgeCount(true);
            }
        }
    } else if (mItemID == 26) {
        // The old notice goes first, so none is left when the points are already full.
        NotificationCtrl::cancel(NOTIFICATION_ID_ASSIST_POINT_FULL);
        const int max = p.getAssistPtMax();
        const int points = p.getAssistPt();
        if (points < max && max > 0) {
            DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
            // Seconds per point, in whole numbers; max was checked above 0 before this division.
            const int64_t period =
                (m ? m->mMasterValueArray.getRecordValue("ASSIST_POINT_RECOVER_SECOND", true) : 0) / max;
            // The same clock the assist points follow: outside the town the
            // device's time, not the epoch.
            Util::DateTime now;
            if (MainController::mpInstance)
                now = MainController::mpInstance->getVServerTime();
            else
                now.setNow();
            // The point now recovering is covered by its own remaining time, hence the - 1. With
            // 600 seconds a point, 2 of 6 points and 200 seconds left on the current one, it is
            // 600 * 3 + 200 = 2000. The result is held between 0 and the int maximum for schedule.
            const int64_t seconds = period * (max - points - 1) +
                                    (static_cast<int64_t>(p.getOneAssistPtRecoveryTime().mPassedSec) - now.mPassedSec);
            NotificationCtrl::schedule(NOTIFICATION_ID_ASSIST_POINT_FULL,
                                       seconds > INT32_MAX ? INT32_MAX : static_cast<int>(seconds < 0 ? 0 : seconds));
        }
    } else if (mItemID == 46) {
        p.mVault.setTreasureCoolTime(0);
        NotificationCtrl::cancel(static_cast<ENotificationID>(10125));
        if (town) town->setWarningText(Util::TextManager::getInstance()->getText("TREASURE_RESET_ITEM_USE"), 1.5f);
    }
    mState = STATE_DONE;
}

void SendUseItem::recCmd_notUseChallengeLetter() {
    WaitingMark::waitOn();
    ActCmdNotUseItemChallengeLetter cmd;
    cmd.setCallback(this, actcmd_selector(SendUseItem::recCmd_notUseChallengeLetterCallBack));
    queue(cmd, true);
}

// Only code 11010 brings a message; the waiting mark is lowered whatever the outcome.
void SendUseItem::recCmd_notUseChallengeLetterCallBack(const Json::Value&) {
    if (ActCmdMgr::msLastErr == 11010)
        ErrorDialog::create("DLT_MSG_alredy_use_challenge_letter", MainController::mpInstance, nullptr, nullptr);
    WaitingMark::waitOff();
}

void ActCmdUseItem::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("itemID")] = mItemID;
    out[Json::StaticString("unitID")] = mUnitID;
    // A negative value means the field does not apply, and the key is then left out of the request
    // altogether.
    if (mFastFriendTraining >= 0) out[Json::StaticString("fastFriendTraining")] = mFastFriendTraining;
}

}  // namespace CslTown
