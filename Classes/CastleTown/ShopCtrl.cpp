/*
 * Runs the town's shop as a state machine: update() calls one step a frame and stores the step it
 * returns. The steps fetch the item list, show the top or list page, open a confirmation, send the
 * purchase and then show its effect. Server answers never change the step themselves; the
 * callbacks set mbAnswered and mbSuccess, which the waiting steps poll. Category lists are copies
 * of the shared item list, looked up by mSelectedID until the purchase has been applied. A
 * purchase turns HTTP auto retry off, so each way out of the wait has to turn it on again.
 */
#include "CastleTown/ShopCtrl.h"

#include <algorithm>

#include "CastleTown/ActCmdBuyShortage.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/ConfirmBldg.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TrainingCtrl.h"
#include "CastleTown/UIShopItemList.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/UIShopTop.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/WaitingMark.h"
#include "Skit/SkitManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/FileManager.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/net/HttpManager.h"
#include "engine/base/Log.h"

namespace CslTown {

namespace {

using Util::JsonValue;

const engine::Color3B kWhite(255, 255, 255);

// Can be null, so callers test it before reading a table.
const DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Without master data this gives the empty record, whose fields then fail the callers' kind and
// number checks.
const DataBase::MasterShop* shopRecord(int id) {
    const DataBase::MasterData* m = master();
    return m ? m->mMasterShopArray.getRecord(id, true) : &DataBase::MasterShop::empty();
}

// An id with no text is returned as it is, so the message shows the id instead of nothing.
std::string text(const std::string& id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts->isExist(id.c_str()) ? texts->getText(id.c_str()) : id;
}

std::string replaced(const std::string& src, const char* pattern, const std::string& value) {
    std::string out;
    UIUtil::replaceString(src, pattern, value, out);
    return out;
}

// Without a live town the message is dropped.
void showText(const std::string& message) {
    if (MainController* town = MainController::mpInstance)
        town->setWarningText(message.c_str(), ShopCtrl::kSuccessTextSeconds, kWhite);
}

// What a worker type brings: its text, building, town persons and skits.
struct WorkerRow {
    const char* boughtText;
    int buildingType;
    // A null person or a skit of 0 means none; simulateBuyWorker() skips both.
    const char* persons[2];
    int skits[2];
};
// The row index is the worker type minus 1: type 3 reads kWorkers[2], the training text with
// building type 1. The order of the rows is therefore part of the data.
const WorkerRow kWorkers[8] = {
    {"SHOP_BOUGHT_LAB", 0, {"CST_RES", "CST_BSM"}, {61, 62}},
    {"SHOP_BOUGHT_FARM", 7, {"CST_BRD", "CST_FRM"}, {64, 65}},
    {"SHOP_BOUGHT_TRAINING", 1, {"CST_TRN", nullptr}, {66, 0}},
    {"SHOP_BOUGHT_VAULT", 3, {"CST_ADV", nullptr}, {67, 0}},
    {"SHOP_BOUGHT_STORAGE", 6, {"CST_STG", nullptr}, {68, 0}},
    {"SHOP_BOUGHT_CARPENTER", 14, {"CST_BLD", nullptr}, {69, 0}},
    {"SHOP_BOUGHT_TREASURE", 14, {nullptr, nullptr}, {70, 0}},
    {"SHOP_BOUGHT_EXCHANGE", 14, {"CST_EXC", nullptr}, {71, 0}},
};
// Types run from 1 to 8; any other gives null, which callers take as "no such worker".
const WorkerRow* workerRow(int type) { return type >= 1 && type <= 8 ? &kWorkers[type - 1] : nullptr; }

// The amount of a price unit the player holds, for the egg confirmations.
int heldForEgg(const ShopItem& item, bool special) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // No player counts as holding 0, not as -1, so the egg still passes the price-unit check.
    if (!player) return 0;
    switch (item.unitType) {
        case 7: return player->getCastlePt();
        case 5:
        // An egg sold for paid rubies only is measured against the paid count, not the total.
        case 6: return item.paidRubyOnly ? player->mPaidRubyCount : player->getRubyCount();
        // Unit 1 is accepted for special eggs only. The -1 means that no confirmation can price
        // the egg: getItemListCallback() leaves such an item out and openEggConfirmDlg() refuses
        // it.
        case 1: return special ? player->getKeenCount() : -1;
        default: return -1;
    }
}

}  // namespace

// --- requests -------------------------------------------------------------------------------------

void ActCmdShopItemList::toJson(Json::Value& out) const { writeAct(out); }

// The text form of the same request as toJson(). A field added to one of the two has to be added
// to the other, here and in the commands below.
bool ActCmdShopItemList::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    return true;
}

void ActCmdShopBuy::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("itemID")] = mItemID;
    out[Json::StaticString("rubyUseFlg")] = mbUseRuby ? 1 : 0;
    // The training position is fixed at 1, the same slot buyCallback() falls back to when it looks
    // for the boosted unit.
    out[Json::StaticString("trainingPosition")] = 1;
}

bool ActCmdShopBuy::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    out.member("itemID", mItemID);
    out.member("rubyUseFlg", mbUseRuby ? 1 : 0);
    out.member("trainingPosition", 1);
    return true;
}

void ActCmdShopBuyOne::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("itemID")] = mItemID;
}

bool ActCmdShopBuyOne::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    out.member("itemID", mItemID);
    return true;
}

// --- life -----------------------------------------------------------------------------------------

ShopCtrl* ShopCtrl::create(MainController& town) {
    // At most one shop lives at a time. The old one gives up mpInstance before the new one is
    // built, and its pages are closed before it leaves its parent, since that may free it.
    if (ShopCtrl* live = mpInstance) {
        mpInstance = nullptr;
        live->close();
        if (live->getParent()) live->removeFromParent();
    }
    auto* shop = new ShopCtrl(town);
    if (!shop->init()) {
        delete shop;
        return nullptr;
    }
    // The caller gets an autoreleased node and has to add it to a parent or retain it to keep it.
    shop->autorelease();
    return shop;
}

ShopCtrl::ShopCtrl(MainController& town) : Singleton<ShopCtrl>(this), mTown(town) {}

ShopCtrl::~ShopCtrl() {
    // A purchase whose answer never came must not leave retries off.
    if (mbBuyWaiting) endPurchaseWait();
    closeAllMenu();
    setConfirm(nullptr);
    if (PlayerInfo* player = GetCurrentPlayerInfo()) {
        // Only a shop left with Back returns to the topix page. Any other result forgets the
        // stored tab and page, so that they do not affect a later visit.
        if (mResult == RESULT_BACK) {
            // mTown is a reference and may have gone before this node; comparing it with the live
            // instance avoids calling into a destroyed town.
            if (player->mbTopixReturn && MainController::mpInstance == &mTown) mTown.openTopix();
        } else {
            player->miTopixTab = 0;
            player->mbTopixReturn = false;
            player->mTopixPageID.clear();
        }
    }
}

// Puts every value of a former run back before the first step. Category 0 starts at the top page,
// any other goes straight to that list. Nothing moves until scheduleUpdate() starts the frame
// calls.
void ShopCtrl::open(int category, bool closeHUD, bool collabo) {
    mOpenCategory = category;
    mbCloseHUD = closeHUD;
    mbCollabo = collabo;
    mResult = RESULT_RUNNING;
    mSelectedID = 0;
    mCondUnitID = 0;
    mStep = STEP_READY;
    if (mbCloseHUD) {
        // stepQuit() opens the HUD again as long as mbCloseHUD is still set.
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    }
    scheduleUpdate();
}

void ShopCtrl::close() { closeAllMenu(); }

// Ends the shop at once, without passing through quit() and stepQuit().
void ShopCtrl::externalClose() {
    close();
    if (mbBuyWaiting) {
        // Cleared first, so the destructor does not end the same wait a second time.
        mbBuyWaiting = false;
        endPurchaseWait();
    }
    if (mpInstance == this) mpInstance = nullptr;
    // Has to stay last: leaving the parent may free this object.
    if (getParent()) removeFromParent();
}

// Call it after open(), which sets the category and resets the unit to 0. For a category other
// than 4 the call does nothing.
void ShopCtrl::setCondUpperItemOnly(int unitID) {
    if (mOpenCategory == 4) mCondUnitID = unitID;
}

// Categories count from 1, so category 2 reads mLists[1]. A number out of range gives a shared
// static empty list, which keeps the returned reference valid.
const std::vector<ShopItem>& ShopCtrl::getItemList(int category) const {
    static const std::vector<ShopItem> kNone;
    return category >= 1 && category <= kListCount ? mLists[category - 1] : kNone;
}

// A returned step runs on the next frame, not in the same call. Since mStep is written after the
// step returns, the object must outlive the step, which stepQuit() sees to.
void ShopCtrl::update(float) {
    switch (mStep) {
        case STEP_DISABLE: break;
        case STEP_READY: mStep = stepReady(); break;
        case STEP_REQ_ITEM_LIST: mStep = stepReqItemList(); break;
        case STEP_WAIT_ITEM_LIST: mStep = stepWaitItemList(); break;
        case STEP_SEL_KIND: mStep = stepSelKind(); break;
        case STEP_ITEM_LIST: mStep = stepItemList(); break;
        case STEP_CONFIRM: mStep = stepConfirm(); break;
        case STEP_WAIT_BUY: mStep = stepWaitBuy(); break;
        case STEP_CONFIRM_WORKER_LVUP: mStep = stepConfirmWorkerLvUp(); break;
        case STEP_QUIT: mStep = stepQuit(); break;
        case STEP_COOL_TIME_RESET: mStep = stepCoolTimeReset(); break;
    }
}

// --- steps ----------------------------------------------------------------------------------------

ShopCtrl::EStep ShopCtrl::quit(int result) {
    // Undoes what stepReady() switched off. Every step that ends the shop returns through here,
    // and the destructor later reads the result.
    if (CastleTownMain* main = CastleTownMain::mpInstance) main->setEnableImmediatelyUntouchReentry(true);
    mResult = result;
    return STEP_QUIT;
}

ShopCtrl::EStep ShopCtrl::stepReady() {
    if (CastleTownMain* main = CastleTownMain::mpInstance) main->setEnableImmediatelyUntouchReentry(false);
    // The mark stays on across the request and is taken off in stepWaitItemList(). A reset of the
    // cool time comes back through this step as well.
    WaitingMark::waitOn();
    return STEP_REQ_ITEM_LIST;
}

ShopCtrl::EStep ShopCtrl::stepReqItemList() {
    // Both flags are cleared before the send, so an earlier answer cannot be taken for this one.
    mbAnswered = false;
    mbSuccess = false;
    ActCmdShopItemList cmd;
    cmd.setCallback(this, actcmd_selector(ShopCtrl::getItemListCallback));
    mTown.addActCmd(cmd);
    mTown.sendActCmdForce();
    return STEP_WAIT_ITEM_LIST;
}

ShopCtrl::EStep ShopCtrl::stepWaitItemList() {
    if (!mbAnswered) {
        // The list's answer was lost: the shop cannot show anything.
        ActCmdMgr* queue = mTown.getActCmdMgr();
        // With nothing in flight and nothing queued no answer can come any more, so waiting on
        // would hang the shop under the waiting mark.
        if (queue && !queue->isInFlight() && queue->getCmdCount() == 0) {
            WaitingMark::waitOff();
            return quit(RESULT_CLOSE);
        }
        return STEP_WAIT_ITEM_LIST;
    }
    WaitingMark::waitOff();
    if (mOpenCategory != 0) {
        openListMenu(mOpenCategory);
        return STEP_ITEM_LIST;
    }
    openTopMenu();
    return STEP_SEL_KIND;
}

ShopCtrl::EStep ShopCtrl::stepSelKind() {
    // No page here means that openTopMenu() could not create one; the shop ends rather than wait
    // for a button that does not exist.
    if (!mpTop) return quit(RESULT_CLOSE);
    if (mpTop->isBackPushed() || mpTop->isClosePushed()) return quit(RESULT_CLOSE);
    int category = 0;
    switch (mpTop->getResult()) {
        case UIShopTop::RESULT_CASTLE: category = 1; break;
        case UIShopTop::RESULT_EGG: category = 2; break;
        // No choice yet: the same step runs again next frame.
        default: return STEP_SEL_KIND;
    }
    closeTopMenu();
    openListMenu(category);
    return STEP_ITEM_LIST;
}

ShopCtrl::EStep ShopCtrl::stepItemList() {
    if (!mpList) return quit(RESULT_CLOSE);
    if (mpList->isBackPushed()) {
        // Back depends on how the shop was entered. From the top page it returns there; opened
        // straight at a category, it ends the shop with RESULT_BACK, which lets the destructor
        // reopen the topix page.
        if (mOpenCategory == 0) {
            closeListMenu();
            openTopMenu();
            return STEP_SEL_KIND;
        }
        if (mbCollabo) {
            closeListMenu();
            const PlayerInfo* player = GetCurrentPlayerInfo();
            // While the collaboration event runs, the HUD stays closed: with the flag off,
            // stepQuit() does not open it over the collaboration page.
            if (player && player->mCollaboEventInfo.isEvent()) mbCloseHUD = false;
            mTown.openCollabo();
        }
        return quit(RESULT_BACK);
    }
    if (mpList->isClosePushed()) return quit(RESULT_CLOSE);
    if (const int pushed = mpList->getPushedItemID()) {
        // The push is consumed at once, or the same item would open again as soon as its
        // confirmation is cancelled.
        mpList->clearPushedItemID();
        // The page may show an item that is not in mLists, and there is nothing to confirm for it,
        // so the player goes back to the top page.
        if (!getShopItem(pushed)) {
            closeListMenu();
            openTopMenu();
            return STEP_SEL_KIND;
        }
        mSelectedID = pushed;
        return readyToConfirm();
    }
    if (mpList->getPushedCoolTimeResetItemID() != 0) {
        closeListMenu();
        // The old items are dropped because the list is requested afresh once the wait is over.
        clearLists();
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
        mResetFrames = kCoolTimeResetFrames;
        return STEP_COOL_TIME_RESET;
    }
    // Using an item from the page ends the shop.
    if (mpList->getUseItemID() != 0) return quit(RESULT_CLOSE);
    return STEP_ITEM_LIST;
}

ShopCtrl::EStep ShopCtrl::stepConfirm() {
    // The page's own Back and Close still count while a confirmation is open. Back drops only the
    // confirmation, Close ends the shop.
    if (mpList && mpList->isBackPushed()) {
        closeConfirmDlg();
        mpList->setupTitle();
        return STEP_ITEM_LIST;
    }
    if (mpList && mpList->isClosePushed()) {
        closeConfirmDlg();
        return quit(RESULT_CLOSE);
    }
    const int result = confirmResult();
    if (result > ConfirmBase::RESULT_OPEN) engine::log("ShopCtrl: item %d confirmed with %d", mSelectedID, result);
    // The egg dialogs are read with these same two values, so their results have to keep matching
    // those of ConfirmBuyWorker.
    if (result == ConfirmBuyWorker::RESULT_BUY || result == ConfirmBuyWorker::RESULT_BUY_RUBY) {
        mbSpecial = false;
        if (auto* special = dynamic_cast<ConfirmBuyEggSpecial*>(mpConfirm)) {
            mbSpecial = true;
            // Copied before closeConfirmDlg() lets go of the dialog. The purchase and its message
            // both work from this copy.
            mSpecialItem = special->getShopItem();
        }
        closeConfirmDlg();
        // Nothing was sent, so no answer would ever end STEP_WAIT_BUY.
        if (!sendBuyActCmd(result == ConfirmBuyWorker::RESULT_BUY_RUBY, mbSpecial)) return quit(RESULT_CLOSE);
        return STEP_WAIT_BUY;
    }
    if (result == ConfirmBase::RESULT_CANCEL || result == ConfirmBase::RESULT_SHOP) {
        // The ruby shop is not opened from inside the shop: the offer cancels.
        closeConfirmDlg();
        return STEP_ITEM_LIST;
    }
    return STEP_CONFIRM;
}

ShopCtrl::EStep ShopCtrl::stepWaitBuy() {
    if (!mbAnswered) {
        // Nothing queued or in flight and no answer: the batch was given up
        // (the town showed its connection error). No callback will switch
        // retries back on, so this does.
        ActCmdMgr* queue = mTown.getActCmdMgr();
        if (queue && !queue->isInFlight() && queue->getCmdCount() == 0) {
            mbBuyWaiting = false;
            endPurchaseWait();
            // The player may pick again from the list, which is still open.
            return STEP_ITEM_LIST;
        }
        return STEP_WAIT_BUY;
    }
    WaitingMark::waitOff();
    // On a refusal takePurchaseAnswer() has already shown the error, and the item stays on offer.
    if (!mbSuccess) return STEP_ITEM_LIST;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->kickAllGaugesEffect(5);
    // The effect and the message come before the removals, as both find the item in mLists through
    // mSelectedID.
    simulateBuyItem();
    if (mbSpecial) {
        setGetEffSpecial();
    } else {
        setGetEff();
        if (mSelectedID >= 1) {
            const ShopItem* item = getShopItem(mSelectedID);
            // Read before the item is removed. Buying a refill to 100 percent also takes the other
            // full refills off the shared list.
            const bool fullRefill = item && item->cat1 == 5 && item->percent == 100;
            RemoveShopItem(mSelectedID);
            if (fullRefill) RemoveShopItemKindFull();
        }
        // Takes the item out of this shop's own mLists, which are separate copies of the shared
        // list.
        removeShopItem(mSelectedID);
    }
    return quit(RESULT_CLOSE);
}

ShopCtrl::EStep ShopCtrl::stepConfirmWorkerLvUp() {
    // Without a dialog no result can arrive, so the list takes over again.
    if (!mpConfirm) return STEP_ITEM_LIST;
    const int result = confirmResult();
    if (result == ConfirmBldgLvUp::RESULT_LV_UP || result == ConfirmBldgLvUp::RESULT_LV_UP_RUBY) {
        const ShopItem* item = getShopItem(mSelectedID);
        const int type = item ? item->itemNum : 0;
        // A level-up is not a shop purchase: the worker type leads to its building, whose touch
        // controller starts the work. Type 4, for instance, reads kWorkers[3] and gives building
        // type 3. An item that is no longer found counts as type 0 and gives 14.
        const int building = workerTypeToBuildingType(static_cast<DataBase::MasterShop::WorkerType>(type));
        if (BldgTouchBase* touch = mTown.getBldgTouchCtrlPtr(building, 1))
            touch->startLvUp(result == ConfirmBldgLvUp::RESULT_LV_UP_RUBY);
        closeConfirmDlg();
        return quit(RESULT_CLOSE);
    }
    if (result == ConfirmBase::RESULT_CANCEL) {
        closeConfirmDlg();
        return STEP_ITEM_LIST;
    }
    return STEP_CONFIRM_WORKER_LVUP;
}

ShopCtrl::EStep ShopCtrl::stepQuit() {
    if (mbCloseHUD) {
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
        // Cleared so the HUD is opened once only.
        mbCloseHUD = false;
    }
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setShopBadgeCount(GetShopBadgeCount());
    closeAllMenu();
    unscheduleUpdate();
    // Leaving the parent may drop the last reference, yet mTown is still used below and update()
    // writes mStep after the return. The extra reference covers both and is handed back by
    // autorelease().
    retain();
    // Another shop may already hold the slot; only its own entry is cleared.
    if (mpInstance == this) mpInstance = nullptr;
    if (getParent()) removeFromParent();
    mTown.refreshFieldBadge();
    autorelease();
    return STEP_DISABLE;
}

ShopCtrl::EStep ShopCtrl::stepCoolTimeReset() {
    // Counts frames, not seconds. Starting from 3, two calls stay here and the third goes to
    // STEP_READY, which loads the list again.
    if (--mResetFrames > 0) return STEP_COOL_TIME_RESET;
    return STEP_READY;
}

// --- the list answer ------------------------------------------------------------------------------

void ShopCtrl::getItemListCallback(const Json::Value& answer) {
    // Set before anything is checked, so an empty or malformed answer ends the wait too.
    mbAnswered = true;
    // The answer is read in first and the saved data laid over it; the HUD's notice and badge are
    // worked out only after both.
    InitShopItemListWithJson(answer);
    InitShopItemListWithSaveData();
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->checkAndUpdateShopNoticeIcon();
        hud->setShopBadgeCount(GetShopItemListCount(0));
    }
    clearLists();
    // The lists were just cleared, so an answer without items leaves them empty and mbSuccess
    // false.
    if (!answer.isArray() || answer.empty()) return;
    mbSuccess = true;
    for (const ShopItem& source : GetShopItemList()) {
        // A copy: the changes below for display do not reach the shared list.
        ShopItem item = source;
        // A model name from the server must name a packaged file, nothing else.
        if (Util::FileManager::checkFileName(item.mdl, false)) item.mdl.clear();
        if (Util::FileManager::checkFileName(item.anm, false)) item.anm.clear();
        const int category = item.cat1;
        if (category < 1 || category > kListCount) continue;
        // An egg no confirmation can price is left out rather than offered.
        if (category == 2 && heldForEgg(item, item.specialEgg != 0) < 0) continue;
        if (category == 5 || category == 7) item.dispOffset = Util::Point(0.f, -10.f);
        // Categories 5 to 7 are shown together with the workers in the first list: an item of
        // category 6 lands in mLists[0], not mLists[5]. Code that needs the real category has to
        // read cat1.
        if (category >= 5 && category <= 7) {
            item.dispScale = 0.7f;
            mLists[0].push_back(std::move(item));
            continue;
        }
        mLists[category - 1].push_back(std::move(item));
    }
    // Runs after the loop, because it looks through the finished first list for workers already on
    // offer.
    addWorkerLvUpShopItem(mLists[0]);
}

void ShopCtrl::addWorkerLvUpShopItem(std::vector<ShopItem>& list) {
    // The five worker types that setupShopItemForWorkerLvUp() can price.
    std::vector<int> candidates = {1, 2, 3, 4, 5};
    for (const ShopItem& item : list) {
        if (item.cat1 != 1 || item.itemKind != 8) continue;
        // A worker already listed for sale gets no level-up row, so no type appears twice. With
        // type 2 on sale the candidates become 1, 3, 4, 5.
        candidates.erase(std::remove(candidates.begin(), candidates.end(), item.itemNum), candidates.end());
    }
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    if (!player || !m) return;
    for (int type : candidates) {
        if (!player->canLevelUpWorker(type, 1, false)) continue;
        const DataBase::MasterShop* record = m->mMasterShopArray.getWorkerRecord(type, true);
        if (!record) continue;
        ShopItem item;
        // The row keeps the id of the worker's shop record. Picking it runs the normal selection,
        // and openWorkerConfirmDlg() tells level-up from purchase by asking the player's state
        // again.
        item.id = record->id;
        item.cat1 = record->cat1;
        item.cat2 = record->cat2;
        item.cstLv = record->cstLv;
        item.detailTid = record->detailTid;
        item.itemKind = record->itemKind;
        item.itemNum = record->itemNum;
        item.nameTid = record->nameTid;
        item.prime = record->prime;
        item.prime2 = record->prime2;
        item.unitType = record->unitType;
        item.unitType2 = record->unitType2;
        item.skey1 = record->skey1;
        item.special = record->special;
        item.week = record->week;
        item.mdl = record->mdl;
        item.anm = record->anm;
        // The record only supplies a base; price, model, name and placing are now replaced by
        // those of the level-up.
        setupShopItemForWorkerLvUp(type, 1, item);
        list.push_back(std::move(item));
    }
}

// Takes the price from the building's record at its current level. buildingID matters only for the
// lab and the training building, which are looked up by id; the farm, vault and storage exist
// once.
void ShopCtrl::setupShopItemForWorkerLvUp(int workerType, int buildingID, ShopItem& item) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* m = master();
    if (!player || !m) return;
    struct Look {
        const char* mdl;
        const char* name;
    };
    static const Look kLooks[5] = {{"MENU_labo", "BTN_RES_LVUP"},
                                   {"MENU_farm", "BTN_BLEEDER_LvUP"},
                                   {"MENU_train", "BTN_TRAINER_LVUP"},
                                   {"MENU_adv", "BTN_ADV_LVUP"},
                                   {"MENU_storage", "BTN_KEEPER_LVUP"}};
    int price = 0;
    // Unit 1 is money and unit 2 is food, as in addBuyShortageResCmd(). Only worker type 4 is paid
    // in food.
    int unit = 1;
    switch (workerType) {
        case 1: {
            const LabInfo* lab = player->mLabs.findByID(buildingID);
            // The return leaves the item just as it came in.
            if (!lab) return;
            price = m->mMasterLabArray.getRecord(lab->mLv, true)->money;
            break;
        }
        case 2: price = m->mMasterFarmArray.getRecord(player->mFarm.mLv, true)->money; break;
        case 3: {
            const TrainingInfo* training = player->mTrainings.findByID(buildingID);
            if (!training) return;
            price = m->mMasterTrainingArray.getRecord(training->mLv, true)->money;
            break;
        }
        case 4:
            price = m->mMasterVaultArray.getRecord(player->mVault.mLv, true)->food;
            unit = 2;
            break;
        case 5: price = m->mMasterStorageArray.getRecord(player->mFoodStorage.mLv, true)->money; break;
        default: return;
    }
    // A level without a price changes nothing in the item either.
    if (price < 1) return;
    item.prime = price;
    item.unitType = unit;
    // A level-up has one price; a second one from the shop record would otherwise be shown with
    // it.
    item.prime2 = 0;
    item.unitType2 = 0;
    // The index is in range because the switch has returned for types outside 1 to 5.
    item.mdl = kLooks[workerType - 1].mdl;
    item.anm = "lvup01";
    item.nameTid = kLooks[workerType - 1].name;
    item.dispOffset = Util::Point(0.f, -42.f);
    item.dispScale = 0.7f;
}

// --- pages ----------------------------------------------------------------------------------------

void ShopCtrl::openListMenu(int category) {
    // Saved as seen when the list is opened, whether or not the page can be created.
    SaveShopItemNewMarkFlag(category);
    mSelectedID = 0;
    // A page that is still open is kept as it is; closeListMenu() comes first when another
    // category is wanted.
    if (!mpList) {
        UIShopItemList* page = UIShopItemList::create(mTown, category);
        if (page) {
            mTown.addNodeToGUILayer(page);
            engine::safeAssign(mpList, page);
            // With a unit set, the page starts from an empty list and is then given the unit.
            // setCondUpperItemOnly() has to be called after setup() and before open().
            if (category == 4 && mCondUnitID > 0) mLists[3].clear();
            page->setup(getItemList(category), category, true);
            if (category == 4 && mCondUnitID > 0) page->setCondUpperItemOnly(mCondUnitID);
            page->open();
            // The marks go off only after the page was set up with them. When the top page opens
            // next, isNecessaryNewMark() finds none left in this category.
            if (category >= 1 && category <= kListCount)
                for (ShopItem& item : mLists[category - 1]) item.newMark = false;
        }
    }
    if (category == 1) if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->openShopCallback();
}

void ShopCtrl::closeListMenu() {
    // Does nothing without a page, so steps, close() and the destructor may all call it in any
    // order.
    if (!mpList) return;
    mpList->close();
    if (mpList->getParent()) mpList->removeFromParent();
    engine::safeRelease(mpList);
}

void ShopCtrl::openTopMenu() {
    if (mpTop) return;
    std::vector<UIShopTop::BadgeParam> badges(2);
    badges[0].type = UIShopTop::BUTTON_CASTLE;
    // The castle button carries a count, the egg button only a mark for new items.
    badges[0].count = GetShopBadgeCount();
    badges[1].type = UIShopTop::BUTTON_EGG;
    badges[1].newMark = isNecessaryNewMark(2);
    UIShopTop* top = UIShopTop::create(mTown);
    if (!top) return;
    mTown.addNodeToGUILayer(top);
    top->setup(badges);
    top->open();
    engine::safeAssign(mpTop, top);
}

void ShopCtrl::closeTopMenu() {
    if (!mpTop) return;
    mpTop->close();
    if (mpTop->getParent()) mpTop->removeFromParent();
    engine::safeRelease(mpTop);
}

// The confirmation is not a page and is left alone; closeConfirmDlg() or the destructor removes
// it.
void ShopCtrl::closeAllMenu() {
    closeListMenu();
    closeTopMenu();
}

bool ShopCtrl::isNecessaryNewMark(int category) const {
    const std::vector<ShopItem>& list = getItemList(category);
    return std::any_of(list.begin(), list.end(), [](const ShopItem& item) { return item.newMark; });
}

// Searches all lists, since an item's list does not always match its cat1. The pointer goes
// straight into a vector: do not keep it across clearLists(), removeShopItem() or an added item.
ShopItem* ShopCtrl::getShopItem(int itemID) {
    for (auto& list : mLists)
        for (ShopItem& item : list)
            if (item.id == itemID) return &item;
    return nullptr;
}

void ShopCtrl::removeShopItem(int itemID) {
    for (auto& list : mLists) {
        auto it = std::find_if(list.begin(), list.end(), [itemID](const ShopItem& item) { return item.id == itemID; });
        if (it == list.end()) continue;
        // The erase invalidates the iterator of this list, so the method stops at the first match.
        list.erase(it);
        return;
    }
}

void ShopCtrl::clearLists() {
    for (auto& list : mLists) list.clear();
}

// --- confirmations --------------------------------------------------------------------------------

ShopCtrl::EStep ShopCtrl::readyToConfirm() {
    const ShopItem* item = getShopItem(mSelectedID);
    if (!item) return STEP_ITEM_LIST;
    switch (item->cat1) {
        case 1:
        case 5:
        case 6:
        case 7: return openWorkerConfirmDlg(*item);
        case 2: return openEggConfirmDlg(*item);
        case 4: return openBoostConfirmDlg(*item);
        // A category without a confirmation loads the list again.
        default: return STEP_REQ_ITEM_LIST;
    }
}

void ShopCtrl::setConfirm(engine::Node* confirm) {
    // The old dialog is detached before its reference is dropped. Setting the same dialog again
    // leaves it in place. This method does not add the new one to a parent; the openers do that.
    if (mpConfirm && mpConfirm != confirm && mpConfirm->getParent()) mpConfirm->removeFromParent();
    engine::safeAssign(mpConfirm, confirm);
    // The confirmations are this node's children: over the page they confirm.
    if (confirm && mpList && getLocalZOrder() <= mpList->getLocalZOrder())
        setLocalZOrder(mpList->getLocalZOrder() + 1);
}

void ShopCtrl::closeConfirmDlg() {
    if (auto* confirm = dynamic_cast<ConfirmBase*>(mpConfirm)) confirm->readyToClose();
    setConfirm(nullptr);
    // The egg confirmations hide the page; for the others this changes nothing.
    if (mpList) mpList->setVisible(true);
}

int ShopCtrl::confirmResult() const {
    if (auto* confirm = dynamic_cast<ConfirmBase*>(mpConfirm)) return confirm->getResult();
    // Not having a dialog reads like a dialog without a result.
    return ConfirmBase::RESULT_NONE;
}

ShopCtrl::EStep ShopCtrl::openWorkerConfirmDlg(const ShopItem& item) {
    if (item.cat1 != 1 && (item.cat1 < 5 || item.cat1 > 7)) return STEP_ITEM_LIST;
    // Kept for sendBuyActCmd(), where kind 6 selects a different request.
    mConfirmKind = item.cat1;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // A purchase row and a level-up row share the record's id, so the player's state decides which
    // dialog opens.
    if (item.cat1 == 1 && player && player->canLevelUpWorker(item.itemNum, 1, false))
        return openWorkerLvUpConfirmDlg(item);
    return openBuyWorkerConfirm(item);
}

ShopCtrl::EStep ShopCtrl::openBuyWorkerConfirm(const ShopItem& item) {
    ConfirmBuyWorker* confirm = ConfirmBuyWorker::create(&mTown);
    if (!confirm) return STEP_ITEM_LIST;
    // The dialog is added, opened and only then kept by setConfirm(), which also lifts the shop
    // over the list page if needed.
    addChild(confirm);
    confirm->open(mSelectedID, &item);
    setConfirm(confirm);
    return STEP_CONFIRM;
}

ShopCtrl::EStep ShopCtrl::openWorkerLvUpConfirmDlg(const ShopItem& item) {
    const int building = workerTypeToBuildingType(static_cast<DataBase::MasterShop::WorkerType>(item.itemNum));
    BldgTouchBase* touch = mTown.getBldgTouchCtrlPtr(building, 1);
    // The building's controller creates and opens this dialog itself, so it is not added as a
    // child here.
    ConfirmBldgLvUp* confirm = touch ? touch->createAndOpenConfirmLvUp() : nullptr;
    if (!confirm) return STEP_ITEM_LIST;
    setConfirm(confirm);
    return STEP_CONFIRM_WORKER_LVUP;
}

ShopCtrl::EStep ShopCtrl::openBoostConfirmDlg(const ShopItem& item) {
    if (item.cat1 != 4) return STEP_ITEM_LIST;
    mConfirmKind = item.cat1;
    return openBuyWorkerConfirm(item);
}

ShopCtrl::EStep ShopCtrl::openEggConfirmDlg(const ShopItem& item) {
    if (item.cat1 != 2) return STEP_ITEM_LIST;
    const bool special = item.specialEgg != 0;
    const int held = heldForEgg(item, special);
    // Checked again here because the item's price unit decides whether a dialog can be filled at
    // all.
    if (held < 0) return STEP_ITEM_LIST;
    mConfirmKind = item.cat1;
    if (!special) {
        ConfirmBuyEgg* confirm = ConfirmBuyEgg::create(&mTown);
        if (!confirm) return STEP_ITEM_LIST;
        addChild(confirm);
        confirm->setShopBonus(item.shopBonus);
        // Unit 7 is castle points. The two flags passed as false for it do not apply to a price in
        // points.
        const bool cp = item.unitType == 7;
        confirm->open(item.itemNum, held, item.prime, item.unitType, cp ? false : item.isPrecedeItem(), item.appFlag,
                      cp ? false : item.paidRubyOnly);
        setConfirm(confirm);
    } else {
        ConfirmBuyEggSpecial* confirm = ConfirmBuyEggSpecial::create(&mTown);
        if (!confirm) return STEP_ITEM_LIST;
        addChild(confirm);
        confirm->open(held, item.prime, item.unitType, &item);
        setConfirm(confirm);
    }
    // stepConfirm() still reads the hidden page, and closeConfirmDlg() shows it again.
    if (mpList) mpList->setVisible(false);
    return STEP_CONFIRM;
}

// --- purchases ------------------------------------------------------------------------------------

bool ShopCtrl::sendBuyActCmd(bool buyShortage, bool special) {
    // Leaves before the waiting mark goes on, so there is nothing to undo.
    if (mSelectedID == 0) return false;
    WaitingMark::waitOn();
    // Flags and boost values are cleared before the send; buyCallback() relies on the experience
    // being 0 when the answer brings none.
    mbSuccess = false;
    mbAnswered = false;
    mBoostUnitID = 0;
    mBoostExp = 0;
    bool sent = false;
    if (special) {
        // A special egg comes first, whatever kind was confirmed. A purchase of kind 6 ignores the
        // shortage choice, since its request has no way to cover one.
        sent = sendBuySpecialCmd(mSpecialItem, buyShortage, this, actcmd_selector(ShopCtrl::buySpecialCallback));
    } else if (mConfirmKind == 6) {
        sent = sendBuyCastleCmd(mSelectedID, 0, this, actcmd_selector(ShopCtrl::buyCallback));
    } else {
        sent = sendBuyCmd(mSelectedID, buyShortage, this, actcmd_selector(ShopCtrl::buyCallback));
    }
    if (!sent) {
        // The waiting mark is already on and has to come off again.
        endPurchaseWait();
        return false;
    }
    // From here on the answer, stepWaitBuy(), externalClose() or the destructor has to end the
    // wait.
    mbBuyWaiting = true;
    return true;
}

void ShopCtrl::endPurchaseWait() {
    Util::HttpManager::getInstance()->setEnableAutoRetry(true);
    WaitingMark::waitOff();
}

bool ShopCtrl::sendBuyCmd(int itemID, bool buyShortage, engine::Ref* target, SEL_ActCmdCallback callback) {
    MainController* town = MainController::mpInstance;
    if (itemID < 1 || !town) return false;
    const DataBase::MasterShop* record = shopRecord(itemID);
    // A purchase must not be sent twice by a retry.
    Util::HttpManager::getInstance()->setEnableAutoRetry(false);
    if (buyShortage && record) {
        // Queued ahead of the purchase in the same batch, so the missing resources are bought
        // first. An item may have two prices, and each is topped up on its own.
        addBuyShortageResCmd(record->unitType, record->prime);
        addBuyShortageResCmd(record->unitType2, record->prime2);
    }
    ActCmdShopBuy cmd(itemID, buyShortage);
    cmd.setCallback(target, callback);
    town->addActCmd(cmd);
    town->sendActCmdForce();
    return true;
}

bool ShopCtrl::sendBuySpecialCmd(ShopItem item, bool buyShortage, engine::Ref* target, SEL_ActCmdCallback callback) {
    MainController* town = MainController::mpInstance;
    if (item.id < 1 || !town) return false;
    Util::HttpManager::getInstance()->setEnableAutoRetry(false);
    if (buyShortage) {
        addBuyShortageResCmd(item.unitType, item.prime);
        addBuyShortageResCmd(item.unitType2, item.prime2);
    }
    // The special and the castle purchase share one command class and differ in the first
    // argument.
    ActCmdShopBuyOne cmd(51, item.id);
    cmd.setCallback(target, callback);
    town->addActCmd(cmd);
    town->sendActCmdForce();
    return true;
}

// The second parameter is unused, and no shortage is bought for this purchase.
bool ShopCtrl::sendBuyCastleCmd(int itemID, int, engine::Ref* target, SEL_ActCmdCallback callback) {
    MainController* town = MainController::mpInstance;
    if (itemID < 1 || !town) return false;
    Util::HttpManager::getInstance()->setEnableAutoRetry(false);
    ActCmdShopBuyOne cmd(52, itemID);
    cmd.setCallback(target, callback);
    town->addActCmd(cmd);
    town->sendActCmdForce();
    return true;
}

void ShopCtrl::addBuyShortageResCmd(int unitType, int price) {
    MainController* town = MainController::mpInstance;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!town || !player) return;
    // Only the difference is bought: a price of 500 with 300 held queues 200. With enough held, or
    // for a unit not listed, nothing is queued.
    switch (unitType) {
        case 1:
            if (price - player->getKeenCount() >= 1) town->addActCmd(ActCmdBuyShortageMoney(price - player->getKeenCount()));
            break;
        case 2:
            if (price - player->getFoodCount() >= 1) town->addActCmd(ActCmdBuyShortageFood(price - player->getFoodCount()));
            break;
        case 7:
            if (price - player->getCastlePt() >= 1)
                town->addActCmd(ActCmdBuyShortageCastlePt(price - player->getCastlePt()));
            break;
        default: break;
    }
}

const char* ShopCtrl::errTextID(int code, bool* reentry) {
    static const struct {
        int code;
        const char* text;
        bool reentry;
    } kErrors[] = {{10400, "DLT_MSG_shop_err_cant_buy", true},       {10401, "DLT_MSG_shop_err_no_item", false},
                   {10402, "DLT_MSG_shop_err_add_failed", true},     {10403, "DLT_MSG_shop_err_process_failed", true},
                   {10404, "DLT_MSG_shop_err_bought", false},        {10405, "DLT_MSG_shop_err_bst_double", false},
                   {10406, "DLT_MSG_shop_err_bst_cooldown", false},  {10606, "DLT_MSG_shop_present_max", false}};
    // Set before the first return, so the caller's value is defined for every code.
    if (reentry) *reentry = false;
    if (code == 0) return nullptr;
    for (const auto& e : kErrors) {
        if (e.code != code) continue;
        if (reentry) *reentry = e.reentry;
        return e.text;
    }
    // An unknown code shows the same text as 10400, but without the reentry.
    return "DLT_MSG_shop_err_cant_buy";
}

void ShopCtrl::sendBuyCmdErrHandler(int code) {
    bool reentry = false;
    const char* id = errTextID(code, &reentry);
    if (!id) return;
    // Errors marked for reentry hand the dialog a callback that re-enters the town. The others, or
    // a town main that is gone, give a plain dialog.
    CastleTownMain* main = reentry ? CastleTownMain::mpInstance : nullptr;
    ErrorDialog::createForCurScene(id, -1, main,
                                   main ? dialogbutton_selector(CastleTownMain::reentryDialogCallback) : nullptr);
}

// Shared start of both purchase callbacks. Success or not, the wait is over: retries go back on
// and stepWaitBuy() may move on. Only a zero error code sets mbSuccess; otherwise the error is
// shown and the caller stops.
bool ShopCtrl::takePurchaseAnswer() {
    Util::HttpManager::getInstance()->setEnableAutoRetry(true);
    mbBuyWaiting = false;
    mbAnswered = true;
    if (ActCmdMgr::msLastErr != 0) {
        sendBuyCmdErrHandler(ActCmdMgr::msLastErr);
        return false;
    }
    mbSuccess = true;
    return true;
}

void ShopCtrl::buyCallback(const Json::Value& answer) {
    if (!takePurchaseAnswer()) return;
    // The item is still in mLists here, as stepWaitBuy() removes it on a later frame.
    if (const ShopItem* item = getShopItem(mSelectedID)) {
        if (item->itemKind == 10) {
            const Json::Value& change = JsonValue::member(answer, "changeStatus");
            PlayerInfo* player = GetCurrentPlayerInfo();
            // With a status change in the answer, the gain is after minus before: 1200 and 1500
            // give 300. Without one, the unit in training slot 1 is taken and the gain stays 0, so
            // no experience is added below.
            if (change.isObject()) {
                mBoostUnitID = JsonValue::getInt(change, "unitID");
                // Wide: two server values far apart must not overflow.
                const long long gained = static_cast<long long>(JsonValue::getInt(change, "afterUnitExp")) -
                                         JsonValue::getInt(change, "beforeUnitExp");
                // Clamped before the narrowing: -2000000000 and 2000000000 are 4000000000 apart,
                // which becomes 2147483647.
                mBoostExp = static_cast<int>(std::max(-2147483647LL, std::min(2147483647LL, gained)));
            } else {
                const TrainingInfo* training = player ? player->getTrainingInfo(1) : nullptr;
                mBoostUnitID = training ? training->mUnitID : 0;
            }
            if (TrainingCtrl* training = mTown.getTrainingCtrl(mBoostUnitID)) {
                if (mBoostUnitID > 0 && mBoostExp > 0 && player)
                    player->addUnitExpAndLevelUp(mBoostUnitID, mBoostExp, nullptr, nullptr, Util::Point());
                training->updateChrInfoText();
                const int infoID = training->getRecord()->getID();
                mTown.setTrnPush(infoID);
                if (const BoostInfo* boost = player ? player->getBoostInfoForTraining(infoID) : nullptr) {
                    // The old notice is cancelled first, so only the one with the new end time
                    // remains.
                    NotificationCtrl::cancel(NOTIFICATION_ID_TRAINING_BOOST_END);
                    NotificationCtrl::schedule(NOTIFICATION_ID_TRAINING_BOOST_END, boost->mBoostSec);
                }
            }
            mTown.setGohanBoostCount(0);
        } else if (item->itemKind == 13) {
            const auto id = static_cast<ENotificationID>(kClubCardNoticeID);
            // Limited so the product with 60 still fits an int: at most 35791394 minutes, which is
            // 2147483640 seconds. A negative time becomes 0.
            const int minutes = std::max(0, std::min(item->memberCardEffectTime, 2147483647 / 60));
            NotificationCtrl::cancel(id);
            NotificationCtrl::schedule(id, minutes * 60);
        }
    }
    mTown.requestFieldBadgeCount(true);
}

// The answer's content is not needed: the message is built from mSpecialItem in stepWaitBuy().
void ShopCtrl::buySpecialCallback(const Json::Value&) {
    if (!takePurchaseAnswer()) return;
    mTown.requestFieldBadgeCount(true);
}

// --- applying a purchase --------------------------------------------------------------------------

void ShopCtrl::simulateBuyItem() {
    const ShopItem* item = getShopItem(mSelectedID);
    if (!item) return;
    // Only workers and eggs change local data here; category 7 just plays a sound.
    switch (item->cat1) {
        case 1: simulateBuyWorker(mSelectedID); break;
        case 2: simulateBuyEgg(mSelectedID); break;
        case 7:
            if (Sound::SoundManager::mpInstance) Sound::SoundManager::mpInstance->playSE("SE_HAPPY", 1.0f, 0.0f);
            break;
        default: break;
    }
}

void ShopCtrl::simulateBuyWorker(int itemID) {
    const DataBase::MasterShop* record = shopRecord(itemID);
    PlayerInfo* player = GetCurrentPlayerInfo();
    MainController* town = MainController::mpInstance;
    // Level-up rows never get this far, as they end in startLvUp(); only a worker record of kind 8
    // is applied.
    if (!record || record->itemKind != 8 || !player) return;
    const WorkerRow* row = workerRow(record->itemNum);
    if (!row) return;
    if (town) {
        SkitManager& skits = town->getSkitManager();
        for (const char* person : row->persons)
            if (person) skits.gotoOutOfScreenForMachibitoBuy(person);
        for (int kind : row->skits)
            if (kind > 0) skits.runSkit(kind);
    }
    if (Sound::SoundManager::mpInstance) Sound::SoundManager::mpInstance->playSE("SE_CLEAR", 1.0f, 0.0f);
    // Worker flags count from 0 and worker types from 1: type 3 sets flag 2.
    const int flag = record->itemNum - 1;
    player->mCastleInfo.setWorkerFlag(flag, true);
    if (town) town->setWorkerVisibility(flag, true);
    if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->boughtWorkerCallback(flag);
}

void ShopCtrl::setBuyWorkerEff(int itemID) {
    const DataBase::MasterShop* record = shopRecord(itemID);
    if (!record || record->cat1 != 1) return;
    if (const WorkerRow* row = workerRow(record->itemNum)) showText(text(row->boughtText));
}

void ShopCtrl::simulateBuyEgg(int itemID) {
    const DataBase::MasterShop* record = shopRecord(itemID);
    if (!record || record->itemNum < 1) return;
    // Builds a small answer of the kind the server sends, with one egg in a "unitEgg" array, and
    // merges it through the usual user update. itemNum holds the unit's id.
    Json::Value egg(Json::objectValue);
    egg["userID"] = static_cast<Json::UInt>(GetCurrentUserID());
    egg["unitID"] = record->itemNum;
    egg["exp"] = 0;
    Json::Value merge(Json::objectValue);
    merge["unitEgg"].append(egg);
    UpdateCurrentUserWithJson(merge);
    if (Sound::SoundManager::mpInstance) Sound::SoundManager::mpInstance->playSE("SE_HAPPY", 1.0f, 0.0f);
    if (TutorialManager* tutorial = TutorialManager::mpInstance) tutorial->boughtEggCallback(record->itemNum);
}

int ShopCtrl::workerTypeToBuildingType(DataBase::MasterShop::WorkerType type) {
    const WorkerRow* row = workerRow(static_cast<int>(type));
    // An unknown type gives 14, the same value as the last three worker rows.
    return row ? row->buildingType : 14;
}

void ShopCtrl::setGetEff() {
    // Needs the item in mLists, so it has to run before removeShopItem().
    const ShopItem* item = getShopItem(mSelectedID);
    if (!item) return;
    switch (item->cat1) {
        case 1: setBuyWorkerEff(mSelectedID); break;
        case 2: {
            showText(replaced(text("SHOP_BUY_EGG"), "%s", GetUnitName(item->itemNum)));
            break;
        }
        case 4:
            showText(replaced(text("SHOP_BUY_ITEM"), "%s", text(item->nameTid)));
            if (item->itemKind == 10) mTown.getSkitManager().runSkit(24);
            break;
        case 5: {
            const DataBase::MasterData* m = master();
            // For category 5, itemKind is the id in the item table; without a usable record no
            // message is shown.
            const DataBase::MasterItem* record = m ? m->mMasterItemArray.getRecord(item->itemKind, false) : nullptr;
            if (!record || record->id <= 0) break;
            // The number goes in first: digits cannot bring in a new "%s", whereas a name put in
            // first could contain "%d".
            const std::string withCount = replaced(text("BUY_FULL_TEXT"), "%d", std::to_string(item->itemNum));
            showText(replaced(withCount, "%s", text(record->unitTid)));
            break;
        }
        case 6: showText(text("SHOP_PURCHASE_UNIT_HOLD_UP")); break;
        case 7:
            if (item->id > 0) showText(replaced(text("SHOP_BUY_ITEM"), "%s", text(item->nameTid)));
            break;
        default: break;
    }
}

// Reads the saved copy, since the dialog that held the item is closed by now.
void ShopCtrl::setGetEffSpecial() { showText(replaced(text("SHOP_BUY_ITEM"), "%s", text(mSpecialItem.nameTid))); }

}  // namespace CslTown
