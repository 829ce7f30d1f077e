/*
 * Runs a town building's menu from the tap to the close. A building calls openWithWaitList, which
 * opens the menu at once or leaves a pending flag, and from then on update is the hub: it goes
 * through the pending open, the confirmations, the building's own work, the information dialog and
 * last the released button name. Dialogs are polled for a result, while the worker purchase comes
 * back through buyCallback. The retained menu and dialog pointers double as state, because whether
 * they are null decides how far update gets in a frame.
 */
#include "CastleTown/BldgTouchBase.h"

#include <cstring>

#include "BattleEntry/AuiAttack.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ui/CsltUIInfoCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/ShopItem.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "Util/net/HttpManager.h"

namespace CslTown {

namespace {

const engine::Color3B kWarningColour(255, 24, 24);
// Key into the master values; getWarningTextForWorkerBuy puts the value found there into the
// leader level warning.
constexpr int kLeaderLevelValueID = 46;

// The text of `id` with its first "%d" filled; empty when it has none.
std::string textWithNumber(const char* id, int n) {
    const char* text = Util::TextManager::getInstance()->getText(id);
    std::string out = text ? text : "";
    // With n = 12, "Lv %d" becomes "Lv 12". The number is spliced in without a printf call, so any
    // other percent sign in the text stays as it is.
    const size_t at = out.find("%d");
    if (at == std::string::npos) return "";
    out.replace(at, 2, std::to_string(n));
    return out;
}

}  // namespace

// The menu and the dialogs belong to their layers, which may be going too.
BldgTouchBase::~BldgTouchBase() {
    // A menu still waiting for the queue would leave the busy mark up over the next scene.
    if (mbReopenPending) WaitingMark::waitOff();
    engine::safeRelease(mpMenu);
    engine::safeRelease(mpConfirm);
    engine::safeRelease(mpWorkerConfirm);
    engine::safeRelease(mpInfoDialog);
}

// The names are formed here and not in a constructor because getUIKey is virtual, and during
// construction the base version would answer. With the key "CsltLab" both names become
// "CsltLab.close", which isBackPush compares in full.
bool BldgTouchBase::init() {
    if (!TouchNode::init()) return false;
    mCloseName = std::string(getUIKey()) + ".close";
    mCloseName2 = mCloseName;
    scheduleUpdate();
    return true;
}

MainController* BldgTouchBase::controller() const { return mpController ? mpController : MainController::mpInstance; }

// Tag 0 stands for "not linked", which is also what the setters store for a null controller.
// Looking the node up on each call means no pointer is kept that could outlive its node.
engine::Node* BldgTouchBase::findLinked(int tag) const {
    MainController* town = controller();
    return town && tag != 0 ? town->getNodeByTag<engine::Node>(tag) : nullptr;
}

void BldgTouchBase::setLvUpCtrl(BldgLvUpCtrl* ctrl) { mLvUpCtrlTag = ctrl ? ctrl->getTag() : 0; }

BldgLvUpCtrl* BldgTouchBase::getLvUpCtrl() const { return dynamic_cast<BldgLvUpCtrl*>(findLinked(mLvUpCtrlTag)); }

void BldgTouchBase::addGrowCtrl(GrowCtrlBase* ctrl) {
    if (ctrl) mGrowCtrlTags.push_back(ctrl->getTag());
}

// Controllers that are gone, or whose tag now belongs to a node of another type, are left out. The
// result can therefore be shorter than the list of linked tags, and positions in it are not fixed.
std::vector<GrowCtrlBase*> BldgTouchBase::getGrowCtrls() const {
    std::vector<GrowCtrlBase*> out;
    for (int tag : mGrowCtrlTags)
        if (auto* ctrl = dynamic_cast<GrowCtrlBase*>(findLinked(tag))) out.push_back(ctrl);
    return out;
}

void BldgTouchBase::setMenu(BldgUI* menu) { engine::safeAssign(mpMenu, menu); }

// --- opening and closing ------------------------------------------------------------------------

bool BldgTouchBase::openWithWaitList(const std::vector<int>& waitActIDs, int flashKind) {
    // A refused tap changes nothing: no menu, no busy mark, no flash.
    if (!isTouchable()) return false;
    MainController* town = controller();
    if (town && !waitActIDs.empty() && town->isIncludeActCmd(waitActIDs)) {
        // This mark stays up until update opens the menu, or until the destructor takes it down if
        // the node dies first. mbReopenPending is what tells both of them that the mark is theirs
        // to remove.
        WaitingMark::waitOn();
        mbReopenPending = true;
    } else {
        openBldgUI();
    }
    // The building flashes on the tap itself, even when the menu still has to wait.
    if (flashKind >= 0) flashBuilding(flashKind);
    return true;
}

// The result is not stored here. An override of openBldgUI has to hand it to setMenu, otherwise
// update and closeMenu behave as if no menu were open.
BldgUI* BldgTouchBase::createUITemplate(const char* key) {
    Sound::SoundManager::playSE4UI_Open();
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (hud) hud->close();
    BldgUI* menu = BldgUI::create(key, BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, BldgUI::kTouchPriority);
    // Without a menu the town keeps its HUD.
    if (!menu && hud) hud->open();
    return menu;
}

// This can be called with no menu open: the HUD is then left alone, but the open mark is still
// cleared and the flash stopped. The menu leaves its parent before the reference held here is
// dropped, so it is still alive during the removal.
void BldgTouchBase::closeMenu() {
    if (mpMenu) {
        mpMenu->removeFromParent();
        setMenu(nullptr);
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
    }
    mbMenuOpen = false;
    stopFlash();
}

void BldgTouchBase::setTitle(int icon, const char* nameTextID, const char* infoButtonName, int level) {
    if (mpMenu) mpMenu->setTitle(icon, nameTextID, infoButtonName, level);
}

void BldgTouchBase::setupButtonList(const ButtonInfoList& rows) {
    if (mpMenu) mpMenu->setupButtonList(rows);
}

// A prefix test, so "CsltFarm.farm_shii_Button2" also matches "CsltFarm.farm_shii_Button", and an
// empty button name matches any name. When one name begins with another, test the longer one
// first.
bool BldgTouchBase::checkBtn(const char* name, const char* button) {
    return name && button && std::strncmp(name, button, std::strlen(button)) == 0;
}

bool BldgTouchBase::isBackPush(const char* name) const { return name && (mCloseName == name || mCloseName2 == name); }

void BldgTouchBase::flashBuilding(int kind) {
    MainController* town = controller();
    if (BuildingNode* node = town ? town->getBldgNode(kind, mBldgIndex) : nullptr) node->flash();
}

void BldgTouchBase::stopFlashBuilding(int kind) {
    MainController* town = controller();
    if (BuildingNode* node = town ? town->getBldgNode(kind, mBldgIndex) : nullptr) node->stopFlash();
}

void BldgTouchBase::showWarning(const std::string& text) {
    Sound::SoundManager::playSE4UI_Ng();
    if (MainController* town = controller()) town->setWarningText(text.c_str(), kWarningSeconds, kWarningColour);
}

// --- the frame ----------------------------------------------------------------------------------

void BldgTouchBase::update(float dt) {
    MainController* town = controller();
    if (mbReopenPending) {
        // The wait is for the whole queue to be idle, not just for the requests in waitActIDs. If
        // one listed and two other requests are queued, the menu opens after all three. Until then
        // nothing else in update runs.
        if (!town || town->isActCmdSending() || town->getActCmdCount() > 0) return;
        WaitingMark::waitOff();
        mbReopenPending = false;
        openBldgUI();
    }
    // Everything below needs an open menu, so a building that opens its own window and only sets
    // mbMenuOpen gets none of it.
    if (!mpMenu) return;
    if (updateCnfmDialog(dt)) return;
    if (updateWorkerDialog(dt)) return;
    // The castle attack's entry screen keeps the menu from its buttons.
    if (AuiGhost::mpInstance) return;
    // An override may close the menu in here, which is why the pointer is tested again before it
    // is used.
    autoUpdate(dt);
    if (!mpMenu) return;

    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    // Copying into a string turns a null name into an empty one and lets the back key replace it
    // below.
    std::string name = released ? released : "";
    // Reading the back key also clears it, so a press the tutorial refuses is used up and does not
    // close the menu later. An accepted press is turned into the close button's name and takes the
    // same path as a tap on that button.
    if (mpMenu->isKeyBackPushed(true)) {
        TutorialManager* tutorial = TutorialManager::mpInstance;
        if (!tutorial || (!tutorial->isBasisLocked() && !tutorial->isLockedButton(mCloseName.c_str())))
            name = mCloseName;
    }
    // While an information dialog is up the frame ends here, so neither buttons nor the back key
    // reach the menu behind it. The frame that removes the dialog ends here too.
    if (mpInfoDialog) {
        if (mpInfoDialog->getLastButton() != UIDialogBase::DLG_BTN_NONE) {
            mpInfoDialog->removeFromParent();
            engine::safeRelease(mpInfoDialog);
        }
        return;
    }
    if (name.empty()) return;
    if (name.size() > 5) {
        // BldgUI::setTitle gives the info button its "INF_" name. Whatever stands before the mark
        // is cut off: "CsltLab.INF_LAB" opens the text "DLT_INF_LAB". This is tested ahead of
        // buttonPushed, so a building never sees such a name.
        const size_t at = name.find("INF_");
        if (at != std::string::npos) {
            openInfoDialog("DLT_" + name.substr(at));
            input->clearLastReleased();
            return;
        }
    }
    bool handled = false;
    if (isBackPush(name.c_str())) {
        if (mpMenu) {
            Sound::SoundManager::playSE4UI_Close();
            closeMenu();
        }
        handled = true;
    } else {
        handled = buttonPushed(name.c_str());
    }
    // A name that was not handled is not cleared here.
    if (handled) input->clearLastReleased();
}

void BldgTouchBase::openInfoDialog(const std::string& textID) {
    MainController* town = controller();
    // The dialog goes on the town controller's parent, not under this node, so it is not removed
    // together with this node's children.
    engine::Node* layer = town ? town->getParent() : nullptr;
    UIDialogBase* dialog = CsltUIInfoCtrl::create(textID.c_str(), layer);
    // A text for which no information dialog can be made is shown in the plain error dialog
    // instead.
    if (!dialog) dialog = ErrorDialog::create(textID.c_str(), layer, nullptr, nullptr);
    engine::safeAssign(mpInfoDialog, dialog);
}

// --- confirmations ------------------------------------------------------------------------------

void BldgTouchBase::closeConfirm() {
    if (!mpConfirm) return;
    mpConfirm->readyToClose();
    mpConfirm->removeFromParent();
    engine::safeRelease(mpConfirm);
}

// Any earlier confirmation is closed first, and stays closed if the new one cannot be made. The
// returned pointer is for filling in details; the node keeps its own reference, so the caller must
// not release it.
ConfirmBldgLvUp* BldgTouchBase::createAndOpenConfirmLvUp(EBuildingType kind, bool payWithKeen, int have, int need,
                                                         int minutes) {
    closeConfirm();
    ConfirmBldgLvUp* confirm = ConfirmBldgLvUp::create(controller());
    if (!confirm) return nullptr;
    addChild(confirm);
    confirm->open(kind, payWithKeen, have, need, minutes);
    engine::safeAssign(mpConfirm, static_cast<ConfirmBase*>(confirm));
    return confirm;
}

void BldgTouchBase::openConfirmLvUpDialog(EBuildingType kind, bool payWithKeen, int have, int need, int minutes) {
    createAndOpenConfirmLvUp(kind, payWithKeen, have, need, minutes);
}

void BldgTouchBase::openConfirmEndImmDialog() {
    BldgLvUpCtrl* lvUp = getLvUpCtrl();
    if (!lvUp) return;
    // Goes through the virtual overload, so a building that overrides the version with seconds and
    // message changes this path as well.
    openConfirmEndImmDialog(lvUp->getRemainSec(), lvUp->getEndImmDialogMsg().c_str());
}

void BldgTouchBase::openConfirmEndImmDialog(int remainSec, const char* msg) {
    // Turns the remaining seconds into a price. A building with its own price can call
    // openConfirmEndImmWithPrice directly.
    openConfirmEndImmWithPrice(getNeedRubyForEndImm(remainSec), msg);
}

void BldgTouchBase::openConfirmEndImmWithPrice(int price, const char* msg) {
    closeConfirm();
    ConfirmEndImm* confirm = ConfirmEndImm::create(controller());
    if (!confirm) return;
    // The kind is set before open, so it is already in place when the dialog builds its contents.
    confirm->setEndImmKind(mEndImmKind);
    addChild(confirm);
    confirm->open(price, msg);
    engine::safeAssign(mpConfirm, static_cast<ConfirmBase*>(confirm));
}

void BldgTouchBase::closeConfirmEndImmDialog() { closeConfirm(); }

// Returns true whenever a confirmation existed on entry, even if it was closed during the call.
// update then ends the frame, which matters because closeMenu may have dropped the menu that the
// later steps use.
bool BldgTouchBase::updateCnfmDialog(float) {
    if (!mpConfirm) return false;
    switch (mpConfirm->getResult()) {
        case ConfirmBldgLvUp::RESULT_LV_UP:
        case ConfirmBldgLvUp::RESULT_LV_UP_RUBY: {
            const bool ruby = mpConfirm->getResult() == ConfirmBldgLvUp::RESULT_LV_UP_RUBY;
            // The confirmation is still open while startLvUp runs, so an override can read it
            // through getConfirm. The same holds for endImmediatelyGrowth below.
            startLvUp(ruby);
            closeConfirm();
            closeMenu();
            break;
        }
        case ConfirmEndImm::RESULT_END_IMM:
            endImmediatelyGrowth();
            closeConfirm();
            closeMenu();
            break;
        case ConfirmBase::RESULT_SHOP:
            closeConfirm();
            if (MainController* town = controller()) town->openShop(3, false, false);
            break;
        case ConfirmBase::RESULT_CANCEL: closeConfirm(); break;
        default: break;
    }
    return true;
}

void BldgTouchBase::startLvUp(bool useRuby) {
    if (BldgLvUpCtrl* lvUp = getLvUpCtrl()) lvUp->tryStartLvUp(useRuby);
    // The badge is counted again whether or not a level-up was started.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setShopBadgeCount(GetShopBadgeCount());
}

bool BldgTouchBase::canEndImmediately() {
    BldgLvUpCtrl* lvUp = getLvUpCtrl();
    return lvUp && lvUp->isBuilding();
}

void BldgTouchBase::takeEndImmRubiesOnAnswer(int& price) {
    // The price is taken and zeroed before anything else, so it can be charged once at most. With
    // price 30 the first good answer takes 30 rubies; a second call finds 0 and takes none. A
    // failed request also zeroes it and charges nothing.
    const int pay = price;
    price = 0;
    if (const int err = ActCmdMgr::msLastErr) {
        ErrorDialog::createForCurScene("DLT_ERR_CONNECT", err, nullptr, nullptr);
        return;
    }
    // Here the answer has already set the ruby count, so subtracting again would charge the player
    // twice.
    if (ActCmdMgr::msbLastAnswerHadRubies) return;
    if (PlayerInfo* player = GetCurrentPlayerInfo(); player && pay > 0) player->addRubyCount(-pay, true);
}

void BldgTouchBase::endImmediatelyGrowth() {
    BldgLvUpCtrl* lvUp = getLvUpCtrl();
    // The building may have finished while the dialog was up, so its state is asked again here and
    // not taken from the time the dialog opened.
    if (!lvUp || !lvUp->isBuilding()) {
        showWarning(Util::TextManager::getInstance()->getText("WARN_ALREADY_END"));
        return;
    }
    const int remain = lvUp->getRemainSec();
    // Run out while the dialog was up: a normal end, nothing to pay for.
    if (remain <= 0) {
        lvUp->doEndLvUp(false);
        return;
    }
    // The price comes from the time left now, not from the figure in the dialog. A dialog opened
    // at 600 seconds and confirmed at 540 charges the price of 540.
    if (PlayerInfo* player = GetCurrentPlayerInfo()) player->addRubyCount(-getNeedRubyForEndImm(remain), true);
    lvUp->doEndLvUp(true);
}

// --- workers ------------------------------------------------------------------------------------

void BldgTouchBase::pushWorkerLock(DataBase::MasterShop::WorkerType type) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // With false the test leaves out whether the player can afford the worker;
    // getExclamationTypeForBuyWorker shows the difference. A player who is short still gets the
    // dialog.
    if (player && player->canBuyWorker(type, false)) {
        Sound::SoundManager::playSE4UI_Ok();
        if (!mpWorkerConfirm) openWorkerDialog(type);
        return;
    }
    std::string text;
    getWarningTextForWorkerBuy(text, type);
    showWarning(text);
}

void BldgTouchBase::openWorkerDialog(DataBase::MasterShop::WorkerType type) {
    closeWorkerDialog();
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterShop* record = master ? master->mMasterShopArray.getWorkerRecord(type, true) : nullptr;
    ConfirmBuyWorker* confirm = ConfirmBuyWorker::create(controller());
    if (!confirm) return;
    addChild(confirm);
    // Without a shop record the dialog is opened with item ID 0.
    confirm->open(record ? record->id : 0, GetWorkerShopItemPtr(type));
    engine::safeAssign(mpWorkerConfirm, confirm);
}

void BldgTouchBase::closeWorkerDialog() {
    if (!mpWorkerConfirm) return;
    mpWorkerConfirm->removeFromParent();
    engine::safeRelease(mpWorkerConfirm);
}

bool BldgTouchBase::updateWorkerDialog(float) {
    if (!mpWorkerConfirm) return false;
    // The result and the item ID are copied out before closeWorkerDialog, since the dialog may be
    // destroyed there and both are needed for the request.
    const int result = mpWorkerConfirm->getResult();
    switch (result) {
        case ConfirmBuyWorker::RESULT_BUY:
        case ConfirmBuyWorker::RESULT_BUY_RUBY: {
            const int itemID = mpWorkerConfirm->getShopItemID();
            closeWorkerDialog();
            closeMenu();
            // Each waitOn needs one waitOff: buyCallback does it when the answer comes, and the
            // branch below does it when the request could not be sent.
            WaitingMark::waitOn();
            if (!ShopCtrl::sendBuyCmd(itemID, result == ConfirmBuyWorker::RESULT_BUY_RUBY, this,
                                      actcmd_selector(BldgTouchBase::buyCallback))) {
                Util::HttpManager::getInstance()->setEnableAutoRetry(true);
                WaitingMark::waitOff();
            }
            break;
        }
        case ConfirmBase::RESULT_SHOP:
            closeWorkerDialog();
            closeMenu();
            if (MainController* town = controller()) town->openShop(3, false, false);
            break;
        case ConfirmBase::RESULT_CANCEL: closeWorkerDialog(); break;
        default: break;
    }
    return true;
}

void BldgTouchBase::buyCallback(const Json::Value& answer) {
    Util::HttpManager* http = Util::HttpManager::getInstance();
    // Automatic retry is switched back on before the error check, so it returns after a failed
    // purchase too.
    if (!http->isEnableAutoRetry()) http->setEnableAutoRetry(true);
    WaitingMark::waitOff();
    if (ActCmdMgr::msLastErr != 0) {
        ShopCtrl::sendBuyCmdErrHandler(ActCmdMgr::msLastErr);
        return;
    }
    // An answer without an integer item buys nothing here.
    const int itemID = Util::JsonValue::isInt(answer, "itemID") ? Util::JsonValue::getInt(answer, "itemID") : 0;
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (hud) hud->kickAllGaugesEffect(5);
    // The gauges have already played their effect by now; without an item, the worker, shop list
    // and badges stay untouched.
    if (itemID < 1) return;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterShop* record = master ? master->mMasterShopArray.getRecord(itemID, false) : nullptr;
    if (record && record->itemKind == 8) {
        ShopCtrl::simulateBuyWorker(itemID);
        ShopCtrl::setBuyWorkerEff(itemID);
    }
    // The item leaves the shop first, so that the badge count taken next no longer includes it.
    RemoveShopItem(itemID);
    if (hud) hud->setShopBadgeCount(GetShopBadgeCount());
    if (MainController* town = controller()) town->refreshFieldBadge();
}

int BldgTouchBase::getExclamationTypeForBuyWorker(DataBase::MasterShop::WorkerType type) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || !player->canBuyWorker(type, false)) return 0;
    // Example: a worker open to the player at a price above what the player holds gives 1, and the
    // same worker within the player's means gives 2.
    return player->canBuyWorker(type, true) ? 2 : 1;
}

void BldgTouchBase::getWarningTextForWorkerBuy(std::string& text, DataBase::MasterShop::WorkerType type) {
    // Cleared first, so that every early return hands back an empty text and not the caller's old
    // one.
    text.clear();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (player && player->canBuyWorker(type, false)) return;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterShop* record = master ? master->mMasterShopArray.getWorkerRecord(type, true) : nullptr;
    if (!record) return;
    if (record->special == 1)
        text = textWithNumber("WARN_BUY_WORKER_SWORDMAN_LV", master->mMasterValueArray.getRecordValueByID(
                                                                   kLeaderLevelValueID, true));
    // Also the fallback for a special worker whose own text is missing or has no "%d", because
    // textWithNumber then returns an empty string.
    if (text.empty()) text = textWithNumber("WARN_BUY_WORKER_CSL_LV", record->cstLv);
}

void BldgTouchBase::getWarningTextForOpenMenuLv(std::string& text, int level) {
    text = textWithNumber("OPEN_MENU_CASTLE_LV", level);
}

// --- button pictures ----------------------------------------------------------------------------

void BldgTouchBase::setButtonAEAnm(BldgUI* menu, bool finished, const ButtonAnm* table, int count) {
    // Switches the groups even when table is null. Animations are added without removing earlier
    // ones, so call this once for each menu. The count must not exceed the table's length.
    if (!menu || !menu->getRootWidget()) return;
    engine::ui::Widget* root = menu->getRootWidget();
    GUIBase::setVisibility(root, "finish", finished);
    GUIBase::setVisibility(root, "normal", !finished);
    engine::ui::Widget* group = GUIBase::getChildByNameRec(root, finished ? "finish" : "normal");
    if (!group || !table) return;
    for (int i = 0; i < count; ++i) {
        // The search starts in the group being shown, so both groups may use the same widget
        // names. A row whose widget or animation is not found is skipped and the rest still
        // appear.
        engine::ui::Widget* holder = GUIBase::getChildByNameRec(group, table[i].widgetName);
        GUIAEAnm* anm = holder ? GUIAEAnm::create(table[i].model, table[i].anm, table[i].unitID, 0, false) : nullptr;
        if (!anm) continue;
        anm->setPosition(engine::Point(0.f, -56.f));
        holder->addChild(anm);
    }
}

}  // namespace CslTown
