/*
 * Shows one assisting friend as a touchable laboratory: setFriendID copies that friend's town
 * summary from the player state into a FriendInfo held here, and a tap turns the copy into a
 * detail window. Until an ID is found the copy is the placeholder written by resetParams, which
 * the constructor also runs. The copy does not follow its source, so a changed friend record shows
 * only after another setFriendID.
 */
#include "CastleTown/FriendLabTouchCtrl.h"

#include <iterator>
#include <vector>

#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/MainController.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Chat/UIFriendDetail.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

FriendLabTouchCtrl::FriendLabTouchCtrl(MainController& controller) : BldgTouchBase(controller) {
    setName("FriendLab");
    resetParams();
}

bool FriendLabTouchCtrl::init() {
    if (!BldgTouchBase::init()) return false;
    FriendActCmdCtrl::create();
    return true;
}

void FriendLabTouchCtrl::setFriendID(unsigned int userID) {
    const AssistFriendInfoArr* friends = AssistFriendInfoArr::mpInstance;
    const AssistFriendInfo* found = nullptr;
    if (friends) {
        // The loop runs to the end, so the last record wins if two share a user ID.
        for (const AssistFriendInfo* f : *friends)
            if (f && static_cast<unsigned>(f->mUserID) == userID) found = f;
    }
    if (!found) {
        resetParams();
        return;
    }
    FriendInfo& info = mFriendInfo;
    info.mUserID = static_cast<unsigned>(found->mUserID);
    info.mName = found->mName;
    info.mLeaderUnitName = found->mLeaderUnitName;
    info.mLeaderUnitID = found->mLeaderUnitID;
    info.mFriendCode = found->mFriendCode;
    info.mCastleLv = found->mCastleLv;
    info.mCannonLv = found->mCannonLv;
    info.mLeagueClass = found->mLeagueClass;
    info.mUmapCount = found->mUmap;
    info.mTsuyoPt = found->mTsuyoPt;
    info.mMaxTsuyoPt = found->mMaxTsuyoPt;
    info.mCenterWallLv = found->mCenterWallLv;
    info.mSideWallLv = found->mSideWallLv;
    info.mUnitCount = found->mUnitCount;
    info.mFriendCount = found->mFriendCount;
    info.mStatus = found->mStatus;
    info.mAccessTime = found->mAccessTime;
    info.mWinLose = found->mWinLose;
    // The setter takes a vector, so the three counts are copied out of the array.
    info.setCharaBadgeHaveCountList(std::vector<int>(std::begin(found->mHaveBadgeByRank), std::end(found->mHaveBadgeByRank)));
}

void FriendLabTouchCtrl::resetParams() {
    FriendInfo& info = mFriendInfo;
    // Runs first, so a field not named below holds its cleared value.
    info.clear();
    info.mUserID = 0;
    info.mName = "???";
    info.mLeaderUnitName.clear();
    info.mFriendCode.clear();
    info.mLeaderUnitID = 10000;
    info.mCastleLv = 1;
    info.mCannonLv = 1;
    info.mLeagueClass = 1;
    info.mMaxTsuyoPt = -1;
    info.mCenterWallLv = 1;
    info.mSideWallLv = 1;
    info.mUnitCount = 1;
    info.mUmapCount = 0;
    info.mTsuyoPt = 0;
    info.mFriendCount = 0;
    info.mStatus = 0;
    info.mAccessTime = HTTPDataMediator::getVirtualServerTime();
    info.mWinLose = WinLoseData();
}

// By EFriendStatus, 1 is APPLY and 3 is FRIEND, so NONE and REQUEST share type 1.
int FriendLabTouchCtrl::detailTypeOf(int status) { return status == 1 ? 3 : status == 3 ? 0 : 1; }

bool FriendLabTouchCtrl::touched() {
    // While a friend window exists the tap is refused, so no second one is opened over it.
    if (!isTouchable() || FriendCtrl::mpInstance) return false;
    setupDetailInfo();
    Sound::SoundManager::playSE4UI_Ok();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->closeWithoutGauges();
    return true;
}

void FriendLabTouchCtrl::setupDetailInfo() {
    // The friend's data is set before the window is made: createDetail gets the mode but not the
    // friend.
    UIFriendDetail::setupInfoFromFriendInfo(static_cast<UIFriendDetail::EDetailType>(detailTypeOf(mFriendInfo.mStatus)),
                                            &mFriendInfo);
    FriendCtrl* window = FriendCtrl::createDetail(kDetailMode, true, true);
    if (!window) return;
    if (MainController* town = controller()) town->addNodeToGUILayer(window);
    window->mbListReachable = false;
}

}  // namespace CslTown
