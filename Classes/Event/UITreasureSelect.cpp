#include "Event/UITreasureSelect.h"

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/GrowActCmd.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/CsltUITreasureDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"

namespace CslTown {

namespace {

template <class D>
void drop(D*& dialog) {
    if (!dialog) return;
    dialog->removeFromParent();
    dialog->release();
    dialog = nullptr;
}

}  // namespace

UITreasureSelect::~UITreasureSelect() {
    stopWaiting();
    dropDialogs();
}

void UITreasureSelect::dropDialogs() {
    drop(mpFieldDialog);
    drop(mpShortage);
}

void UITreasureSelect::ccTouchEnded(engine::Touch*, engine::Event*) {
    MainController* town = MainController::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (mbStarting || mpFieldDialog || mpShortage) return;
    // Only the vault's menu takes a hunt; opened from elsewhere it just closes.
    if (!town || !player || !dynamic_cast<VaultTouchCtrl*>(getOpenerMenu())) {
        close();
        return;
    }
    // No map to hunt with: nothing to ask for.
    if (player->mVault.mViewMapList.empty()) {
        Sound::SoundManager::playSE4UI_Ng();
        return;
    }
    CsltUITreasureDialog::TreasureParam field;
    field.fieldID = 1;
    field.costItem = player->mVault.mViewMapList.front().first;
    field.cost = player->mVault.mViewMapList.front().second;
    if (CsltUITreasureDialog* dialog = CsltUITreasureDialog::create(field)) {
        dialog->retain();
        mpFieldDialog = dialog;
        scheduleUpdate();
    }
}

void UITreasureSelect::update(float dt) {
    TownWindow::update(dt);
    if (mpShortage && mpShortage->getLastButton() != UIDialogBase::DLG_BTN_NONE) drop(mpShortage);
    if (!mpFieldDialog) return;
    const UIDialogBase::EDialogButton button = mpFieldDialog->getLastButton();
    if (button == UIDialogBase::DLG_BTN_NONE) return;
    const bool enough = mpFieldDialog->isEnough();
    const int item = mpFieldDialog->getParam().costItem;
    const int shortage = mpFieldDialog->getShortage();
    const int rubies = mpFieldDialog->getRubies();
    drop(mpFieldDialog);
    if (button != UIDialogBase::DLG_BTN_MONEY) return;  // closed: another pick
    MainController* town = MainController::mpInstance;
    engine::Node* layer = town ? town->getGUILayer() : nullptr;
    if (enough) {
        sendStart();
    } else if (item == CsltUITreasureDialog::kKeenItem) {
        UILackDialog* lack = UILackDialog::create();
        const std::string title = UIUtil::textOf("TREASURE_SELECT_TITLE");
        if (lack && lack->keenOpen("DLT_MSG_confirm_shortage_Keen", title.c_str(), shortage, rubies, layer)) {
            lack->retain();
            mpShortage = lack;
        }
    } else if (ErrorDialog* notice = ErrorDialog::createWithErrorCode("DLT_MSG_teasure_ticket_lack", -1, layer,
                                                                      nullptr, nullptr)) {
        notice->retain();
        mpShortage = notice;
    }
}

void UITreasureSelect::sendStart() {
    MainController* town = MainController::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!town || !player || player->mVault.mViewMapList.empty()) return;
    Json::Value members(Json::objectValue);
    members["vaultID"] = player->mVault.getID() > 0 ? player->mVault.getID() : 1;
    members["itemID"] = player->mVault.mViewMapList.front().first;
    ActCmdGrowth cmd(kStartCmdID, members);
    cmd.setCallback(this, actcmd_selector(UITreasureSelect::startCallback));
    mbStarting = true;
    WaitingMark::waitOn();
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void UITreasureSelect::stopWaiting() {
    if (!mbStarting) return;
    mbStarting = false;
    WaitingMark::waitOff();
}

void UITreasureSelect::leave() {
    stopWaiting();
    dropDialogs();
    TownWindow::leave();
}

void UITreasureSelect::startCallback(const Json::Value& answer) {
    stopWaiting();
    PlayerInfo* player = GetCurrentPlayerInfo();
    const int err = ActCmdMgr::msLastErr;
    if (err != 0) {
        if (player) player->mVault.openErrorDialog(err);
    } else if (player) {
        int minutes = 0;
        if (answer.isObject()) Util::JsonValue::readInt(answer, "minutes", minutes);
        player->mVault.startTreasure(minutes > 0 ? minutes : 0);
        if (auto* vault = dynamic_cast<VaultTouchCtrl*>(getOpenerMenu())) vault->tryStartTreasure();
    }
    close();
}

}  // namespace CslTown
