/*
 * Runs the assist point recovery dialog on the town's GUI layer through a single live controller.
 * update() switches between two states: in STATE_DIALOG it waits for a button and lets onButton()
 * act on it, then either opens the unit selecter or removes the controller. In STATE_SELECT_UNIT a
 * chosen unit, or leaving the selecter, leads back to a newly made dialog. The dialog is dropped
 * before the selecter opens, so the two do not overlap.
 */
#include "CastleTown/ui/CslTownAssistPtRecoveryCtrl.h"

#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/growth/FriendTrainingCtrl.h"
#include "CastleTown/ui/UIAssistPtRecoveryDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/UITextDialog.h"
#include "Util/SaveData.h"

namespace CslTown {

namespace {

constexpr const char* kFullRemainAll = "DLT_MSG_friend_assist_use_full_recover_all_remain";
constexpr const char* kFullRemain = "DLT_MSG_friend_assist_use_full_recover_remain";

engine::Node* guiLayer() {
    MainController* town = MainController::mpInstance;
    return town ? town->getGUILayer() : nullptr;
}

void setFastOption(int level) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    player->mOptionInfo.fastFriendTraining = level;
    player->mOptionInfo.sendCmd_setOption();
}

}  // namespace

CslTownAssistPtRecoveryCtrl::CslTownAssistPtRecoveryCtrl() : Singleton<CslTownAssistPtRecoveryCtrl>(this) {}

// The controller can go in either state, so both the dialog and the selecter are let go here.
CslTownAssistPtRecoveryCtrl::~CslTownAssistPtRecoveryCtrl() {
    removeDialog();
    FriendTrainingCtrl::closeUnitSelecter(mpSelecter);
}

CslTownAssistPtRecoveryCtrl* CslTownAssistPtRecoveryCtrl::create() {
    // A call while a controller lives gives that one a fresh dialog instead of adding a second
    // controller.
    if (CslTownAssistPtRecoveryCtrl* live = mpInstance) {
        live->reCreateDialog();
        return live;
    }
    auto* ctrl = new CslTownAssistPtRecoveryCtrl();
    if (!ctrl->init()) {
        delete ctrl;
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

bool CslTownAssistPtRecoveryCtrl::init() {
    if (!GUIBase::init()) return false;
    engine::Node* layer = guiLayer();
    // Both failures return before the controller is added to the layer, so create() can delete it
    // without a parent still pointing at it. Once added, the layer's reference keeps it alive
    // after the autorelease.
    if (!layer) return false;
    layer->addChild(this);
    reCreateDialog();
    scheduleUpdate();
    // Read from the dialog, so it has to follow reCreateDialog(). It stays 0 when no dialog could
    // be made.
    mLastUnitID = mpDialog ? mpDialog->getUnitID() : 0;
    return true;
}

void CslTownAssistPtRecoveryCtrl::removeDialog() {
    // Detached while the controller's own reference still keeps the dialog valid, and released
    // only afterwards.
    if (mpDialog && mpDialog->getParent()) mpDialog->removeFromParent();
    engine::safeRelease(mpDialog);
}

void CslTownAssistPtRecoveryCtrl::reCreateDialog() {
    removeDialog();
    engine::safeAssign(mpDialog, UIAssistPtRecoveryDialog::create());
}

void CslTownAssistPtRecoveryCtrl::notice(const char* dialogID) {
    if (engine::Node* layer = guiLayer()) UITextDialog::createAndOpen(dialogID, layer, nullptr, nullptr);
}

void CslTownAssistPtRecoveryCtrl::useItem(int itemID, int count, int fastLevel) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    // The use is prepared first, since the send that follows takes no arguments of its own.
    FriendTrainingCtrl::prepareItemUse(itemID, count, fastLevel);
    player->mSendUseItem.sendUseItem();
}

void CslTownAssistPtRecoveryCtrl::onButton(int button) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int ap = player ? player->getAssistPt() : 0;
    const int max = player ? player->getAssistPtMax() : 0;
    MainController* town = MainController::mpInstance;
    // A single charge is refused only when the points are full; the other three are refused as
    // soon as any point is left. With a maximum of 3 and 0 points, CHARGE_ONE_2 uses 3 * 3 = 9
    // single items and CHARGE_ALL_2 uses 3 full ones, both at fast level 2, while the plain
    // charges use one item and pass -1.
    switch (button) {
        case UIDialogBase::DLG_BTN_CHARGE_ONE:
            if (ap == max) notice(kFullRemainAll);
            else useItem(FriendTrainingCtrl::kSingleRecoveryItem, 1, -1);
            break;
        case UIDialogBase::DLG_BTN_CHARGE_ALL:
            if (ap > 0) notice(kFullRemain);
            else useItem(FriendTrainingCtrl::kFullRecoveryItem, 1, -1);
            break;
        case UIDialogBase::DLG_BTN_CHARGE_ONE_2:
            if (ap > 0) notice(kFullRemain);
            else useItem(FriendTrainingCtrl::kSingleRecoveryItem, max * max, 2);
            break;
        case UIDialogBase::DLG_BTN_CHARGE_ALL_2:
            if (ap > 0) notice(kFullRemain);
            else useItem(FriendTrainingCtrl::kFullRecoveryItem, max, 2);
            break;
        case UIDialogBase::DLG_BTN_ON:
            setFastOption(0);
            if (town) town->setWarningText(UIUtil::textOf("FAST_FT_MSG02").c_str(), 1.5f);
            break;
        case UIDialogBase::DLG_BTN_OFF:
            setFastOption(1);
            if (town) town->setWarningText(UIUtil::textOf("FAST_FT_MSG01").c_str(), 1.5f);
            break;
        default: break;
    }
    // The extended toggle's level, sent once whichever button closed the dialog.
    if (mpDialog && mpDialog->isExtended() && mpDialog->getLevelShown() != mpDialog->getLevelAtOpening())
        setFastOption(mpDialog->getLevelShown());
}

void CslTownAssistPtRecoveryCtrl::createUnitSelecter() {
    // An open selecter is kept, so a repeated call does not stack a second one. The last unit ID
    // is handed over when a new one opens.
    if (mpSelecter) return;
    removeDialog();
    engine::safeAssign(mpSelecter,
                       FriendTrainingCtrl::openUnitSelecter(mLastUnitID, "UI_TXT_UNI_FRI_TRN_UNIT_EXPLAIN"));
}

void CslTownAssistPtRecoveryCtrl::update(float dt) {
    GUIBase::update(dt);
    if (mState == STATE_DIALOG) {
        if (!mpDialog) return;
        const int button = mpDialog->getLastButton();
        if (button == UIDialogBase::DLG_BTN_NONE) return;
        // Runs for the unit button too: it matches no case in the switch, but a changed toggle
        // level is still sent before the dialog that holds it is removed.
        onButton(button);
        if (button == UIDialogBase::DLG_BTN_CHARA_PIVOT) {
            mState = STATE_SELECT_UNIT;
            createUnitSelecter();
            return;
        }
        // Leaving the parent may drop the last reference, so the controller holds itself until it
        // is done. The release() can destroy it, which is why nothing but the return follows.
        retain();
        removeDialog();
        removeFromParent();
        release();
        return;
    }
    // If the selecter could not be opened, the dialog comes back on the next update instead of
    // leaving the player with neither.
    if (!mpSelecter) {
        mState = STATE_DIALOG;
        reCreateDialog();
        return;
    }
    const bool leave = mpSelecter->isBackPushed() || mpSelecter->isClosePushed();
    // Back or close wins over a unit tapped in the same frame. An ID of 0 without leaving means
    // nothing is chosen yet, and the selecter stays open.
    const int chosen = leave ? 0 : mpSelecter->getPushedUnitID();
    if (!leave && chosen == 0) return;
    // Only a different unit is written to the save data; picking the same one again, or leaving,
    // just returns to the dialog.
    if (chosen != 0 && chosen != mLastUnitID) {
        mLastUnitID = chosen;
        Util::SaveData::setInt(4, "LAST_FRI_TRN_ID", chosen);
        Util::SaveData::save();
    }
    FriendTrainingCtrl::closeUnitSelecter(mpSelecter);
    reCreateDialog();
    mState = STATE_DIALOG;
}

}  // namespace CslTown
