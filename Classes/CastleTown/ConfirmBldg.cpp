#include "CastleTown/ConfirmBldg.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UILvUpConfirmDialog.h"
#include "GUI/UITextDialog.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

const char* const kAllButtons[] = {"CstDlgTxt.dialog_ruby", "CstDlgTxt.dialog_no",   "CstDlgTxt.dialog_yes",
                                   "CstDlgTxt.dialog_ok",   "CstDlgTxt.dialog_cp",   "CstDlgTxt.dialog_friend",
                                   "CstDlgTxt.dialog_food", "CstDlgTxt.dialog_money", "CstDlgTxt.dialog_mail",
                                   "CstDlgTxt.dialog_left", "CstDlgTxt.dialog_right"};

class ChoiceDialog : public UITextDialog {
public:
    ChoiceDialog() : UITextDialog(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog) {}
};

std::string textOr(const char* id, const char* fallback) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts->isExist(id) ? texts->getText(id) : fallback;
}

// The text with its "%d"s filled in turn.
std::string fill(std::string text, std::initializer_list<int> numbers) {
    for (int n : numbers) {
        const size_t at = text.find("%d");
        if (at == std::string::npos) break;
        text.replace(at, 2, std::to_string(n));
    }
    return text;
}

UIDialogBase::EDialogButton buttonOf(const char* name) {
    static const struct {
        const char* name;
        UIDialogBase::EDialogButton button;
    } kMap[] = {{"CstDlgTxt.dialog_ruby", UIDialogBase::DLG_BTN_RUBY},
                {"CstDlgTxt.dialog_no", UIDialogBase::DLG_BTN_NO},
                {"CstDlgTxt.dialog_yes", UIDialogBase::DLG_BTN_YES},
                {"CstDlgTxt.dialog_ok", UIDialogBase::DLG_BTN_OK}};
    for (const auto& e : kMap)
        if (std::string(name) == e.name) return e.button;
    return UIDialogBase::DLG_BTN_NONE;
}

int rubiesHeld() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getRubyCount() : 0;
}

// Rubies for the missing part of a price in keen (item type 1) or food (2).
int rubiesForShortage(int itemType, int missing) {
    if (missing <= 0) return 0;
    if (itemType == 1) return calcRubyForKeen(missing, true);
    if (itemType == 2) return calcRubyForFood(missing, nullptr);
    return 0;
}

template <class T>
T* makeConfirm(MainController* controller) {
    T* confirm = new T();
    if (!confirm->initWith(controller)) {
        delete confirm;
        return nullptr;
    }
    confirm->autorelease();
    return confirm;
}

}  // namespace

bool ConfirmChoice::initWith(MainController* controller) {
    if (!ConfirmBase::initWith(controller)) return false;
    auto* dialog = new ChoiceDialog();
    if (!dialog->init()) {
        dialog->release();
        return false;
    }
    dialog->autorelease();
    // Its init registered the buttons already: a second pass would name them
    // "CstDlgTxt.CstDlgTxt.dialog_yes", and every tap would read as a cancel.
    dialog->setVisible(false);
    addChild(dialog);
    mpDialog = dialog;
    return true;
}

void ConfirmChoice::show(const std::string& message, const std::vector<Choice>& choices, int rubyPrice) {
    mPrice = rubyPrice;
    setResult(RESULT_OPEN);
    mChoices.clear();
    mpDialog->open("", textOr("DLT_TITLE_confirm", ""), message, this, this,
                   static_cast<UIDialogBase::SEL_DialogButton>(&ConfirmChoice::onButton));
    for (const char* name : kAllButtons) mpDialog->setEnabledAndVisibility(name, false, false, true);
    for (const Choice& c : choices) {
        mpDialog->setEnabledAndVisibility(c.button, true, true, true);
        mpDialog->setButtonText(c.button, c.textID);
        mChoices.emplace_back(buttonOf(c.button), c.result);
    }
    if (rubyPrice > 0) mpDialog->setRubyCount(rubyPrice, false, 0);
}

void ConfirmChoice::showShopOffer(int rubyPrice) {
    show(fill(textOr("DLT_MSG_ruby_shortage", "Not enough rubies (%d needed). Open the shop?"), {rubyPrice}),
         {{"CstDlgTxt.dialog_yes", "BTN_SHOP", RESULT_SHOP}, {"CstDlgTxt.dialog_no", "BTN_NO", RESULT_CANCEL}}, 0);
    mPrice = rubyPrice;
}

void ConfirmChoice::onButton(UIDialogBase::EDialogButton button) {
    if (getResult() != RESULT_OPEN) return;
    int chosen = RESULT_CANCEL;  // the close button and the back key
    for (const auto& [b, result] : mChoices)
        if (b == button) chosen = result;
    setResult(chosen);
}

ConfirmBldgLvUp* ConfirmBldgLvUp::create(MainController* controller) {
    auto* confirm = new ConfirmBldgLvUp();
    if (!confirm->ConfirmBase::initWith(controller)) {
        delete confirm;
        return nullptr;
    }
    confirm->autorelease();
    confirm->scheduleUpdate();
    return confirm;
}

const char* ConfirmBldgLvUp::getFirstTextLabel(EBuildingType kind) {
    switch (kind) {
        case BUILDING_TYPE_LAB: return "DLT_MSG_confirm_labLvUp";
        case BUILDING_TYPE_TRAINING: return "DLT_MSG_confirm_trnLvUp";
        case BUILDING_TYPE_VAULT: return "DLT_MSG_confirm_vaultLvUp";
        case BUILDING_TYPE_FOOD_STORAGE: return "DLT_MSG_confirm_strgLvUp";
        case BUILDING_TYPE_FARM: return "DLT_MSG_confirm_farmLvUp";
        case BUILDING_TYPE_SIDE_WALL:
        case BUILDING_TYPE_CENTER_WALL: return "DLT_MSG_confirm_wallLvUp";
        case BUILDING_TYPE_CANNON: return "DLT_MSG_confirm_cannonLvUp";
        default: return nullptr;
    }
}

const char* ConfirmBldgLvUp::getTitleTextLabel(EBuildingType kind) {
    switch (kind) {
        case BUILDING_TYPE_LAB: return "DLT_TITLE_confirm_labLvUp";
        case BUILDING_TYPE_TRAINING: return "DLT_TITLE_confirm_trnLvUp";
        case BUILDING_TYPE_VAULT: return "DLT_TITLE_confirm_vaultLvUp";
        case BUILDING_TYPE_FOOD_STORAGE: return "DLT_TITLE_confirm_strgLvUp";
        case BUILDING_TYPE_FARM: return "DLT_TITLE_confirm_farmLvUp";
        case BUILDING_TYPE_SIDE_WALL:
        case BUILDING_TYPE_CENTER_WALL: return "DLT_TITLE_confirm_wallLvUp";
        case BUILDING_TYPE_CANNON: return "DLT_TITLE_confirm_cannonLvUp";
        default: return nullptr;
    }
}

std::string ConfirmBldgLvUp::getDialogName(EStep step, int buildingType) const {
    switch (step) {
        case STEP_CNFM_RES: {
            const char* id = getFirstTextLabel(static_cast<EBuildingType>(buildingType));
            return id ? id : "";
        }
        case STEP_CNFM_RUBY: return mbKeen ? "DLT_MSG_confirm_shortage_keen" : "DLT_MSG_confirm_shortage_food";
        case STEP_CNFM_SHOP: return "DLT_MSG_confirm_shortage_shop";
        default: return std::string();
    }
}

int ConfirmBldgLvUp::calcNeedRuby() const {
    const int missing = mNeed - mHeld;
    if (missing < 1) return 0;
    return mbKeen ? calcRubyForKeen(missing, true) : calcRubyForFood(missing, nullptr);
}

std::string ConfirmBldgLvUp::titleText() const {
    const char* id = getTitleTextLabel(mKind);
    return id ? textOr(id, "") : std::string();
}

namespace {

// A dialog its own close widget closed is a cancel.
bool isCancelled(const UIDialogBase* dialog) { return dialog->isClosedByCloseButton(); }

}  // namespace

void ConfirmBldgLvUp::open(EBuildingType kind, bool keen, int held, int need, int minutes) {
    mKind = kind;
    mbKeen = keen;
    mHeld = held;
    mNeed = need;
    mMinutes = minutes;
    openResConfirmDlg();
    mStep = STEP_CNFM_RES;
}

void ConfirmBldgLvUp::openResConfirmDlg() {
    dropDialog(mpLvUpDialog);
    const std::string id = getDialogName(STEP_CNFM_RES, mKind);
    engine::safeAssign(mpLvUpDialog, CsltUILvUpConfirmDialogCtrl::create(id.c_str(), dialogLayer()));
}

void ConfirmBldgLvUp::openRubyConfirmDlg() {
    dropDialog(mpShortageOffer);
    const std::string id = getDialogName(STEP_CNFM_RES, mKind);
    UILackDialog* dialog = UILackDialog::create();
    if (!dialog) return;
    const std::string title = titleText();
    if (mbKeen) dialog->keenOpen(id.c_str(), title.c_str(), mNeed - mHeld, calcNeedRuby(), dialogLayer());
    else dialog->foodOpen(id.c_str(), title.c_str(), mNeed - mHeld, calcNeedRuby(), dialogLayer());
    engine::safeAssign(mpShortageOffer, dialog);
}

void ConfirmBldgLvUp::openShopConfirmDlg() {
    dropDialog(mpRubyNotice);
    const std::string id = getDialogName(STEP_CNFM_RES, mKind);
    UILackDialog* dialog = UILackDialog::create();
    if (!dialog) return;
    dialog->shopOpen(id.c_str(), titleText().c_str(), calcNeedRuby() - rubiesHeld(), dialogLayer(), false);
    engine::safeAssign(mpRubyNotice, dialog);
}

const ConfirmBldgLvUp::StepFunc ConfirmBldgLvUp::mStepFunctions[] = {
    &ConfirmBldgLvUp::stepDisable, &ConfirmBldgLvUp::stepCnfmRes, &ConfirmBldgLvUp::stepCnfmRuby,
    &ConfirmBldgLvUp::stepCnfmShop, &ConfirmBldgLvUp::stepQuit};

void ConfirmBldgLvUp::update(float dt) {
    ConfirmBase::update(dt);
    mStep = runStep(this, mStepFunctions, mStep, dt);
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::quit(int result) {
    setResult(result);
    return STEP_QUIT;
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepDisable(float) { return STEP_DISABLE; }

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepCnfmRes(float) {
    if (!mpLvUpDialog) return STEP_CNFM_RES;
    if (isCancelled(mpLvUpDialog)) {
        dropDialog(mpLvUpDialog);
        return quit(RESULT_CANCEL);
    }
    const int button = mpLvUpDialog->getLastButton();
    if (button != UIDialogBase::DLG_BTN_MONEY && button != UIDialogBase::DLG_BTN_FOOD) return STEP_CNFM_RES;
    const int kind = mpLvUpDialog->getResourceKind();
    const bool overMax = mNeed > mpLvUpDialog->getResourceMax();
    dropDialog(mpLvUpDialog);
    if (overMax) {
        // Never payable, not even with rubies.
        if (MainController* town = getController()) town->setWarnTextCost(kind);
        return quit(RESULT_CANCEL);
    }
    if (mHeld < mNeed) {
        openRubyConfirmDlg();
        return STEP_CNFM_RUBY;
    }
    return quit(RESULT_LV_UP);
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepCnfmRuby(float) {
    if (!mpShortageOffer) return STEP_CNFM_RUBY;
    if (isCancelled(mpShortageOffer)) {
        dropDialog(mpShortageOffer);
        return quit(RESULT_CANCEL);
    }
    if (mpShortageOffer->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return STEP_CNFM_RUBY;
    dropDialog(mpShortageOffer);
    if (rubiesHeld() < calcNeedRuby()) {
        openShopConfirmDlg();
        return STEP_CNFM_SHOP;
    }
    return quit(RESULT_LV_UP_RUBY);
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepCnfmShop(float) {
    if (!mpRubyNotice) return STEP_CNFM_SHOP;
    if (isCancelled(mpRubyNotice)) return quit(RESULT_CANCEL);
    return STEP_CNFM_SHOP;
}

ConfirmBldgLvUp::EStep ConfirmBldgLvUp::stepQuit(float) { return STEP_QUIT; }

void ConfirmBldgLvUp::readyToClose() {
    dropDialog(mpLvUpDialog);
    dropDialog(mpShortageOffer);
    dropDialog(mpRubyNotice);
}

void ConfirmBldgLvUp::cleanup() {
    readyToClose();
    ConfirmBase::cleanup();
}

ConfirmBuyEgg* ConfirmBuyEgg::create(MainController* controller) { return makeConfirm<ConfirmBuyEgg>(controller); }

void ConfirmBuyEgg::open(int unitID, int held, int price, int priceKind, bool, int, bool) {
    mUnitID = unitID;
    const std::string name = unitID > 0 ? GetUnitName(unitID) : "";
    openFor(textOr("DLT_MSG_buy_egg", "Buy the egg?") + (name.empty() ? "" : "\n" + name), held, price, priceKind);
}

void ConfirmBuyEgg::openFor(const std::string& message, int held, int price, int priceKind) {
    const bool rubies = priceKind == 5 || priceKind == 6;
    if (held >= price) {
        show(message, {{"CstDlgTxt.dialog_yes", "BTN_YES", RESULT_BUY}, {"CstDlgTxt.dialog_no", "BTN_NO", RESULT_CANCEL}},
             rubies ? price : 0);
        return;
    }
    // Rubies short: only the ruby shop can help. Castle points or keen short:
    // the missing part is offered for rubies.
    const int missing = price - held;
    const int rubyPrice = rubies ? price : priceKind == 7 ? calcRubyForCastlePt(missing) : rubiesForShortage(priceKind, missing);
    if (rubies || rubiesHeld() < rubyPrice) {
        showShopOffer(rubies ? missing : rubyPrice);
        return;
    }
    show(textOr("DLT_MSG_buy_egg_shortage", "Pay rubies for what is missing and buy the egg?"),
         {{"CstDlgTxt.dialog_ruby", "BTN_YES", RESULT_BUY_RUBY}, {"CstDlgTxt.dialog_no", "BTN_NO", RESULT_CANCEL}},
         rubyPrice);
}

ConfirmBuyEggSpecial* ConfirmBuyEggSpecial::create(MainController* controller) {
    return makeConfirm<ConfirmBuyEggSpecial>(controller);
}

void ConfirmBuyEggSpecial::open(int held, int price, int priceKind, const ShopItem* item) {
    if (item) mItem = *item;
    const std::string name = mItem.nameTid.empty() ? std::string() : textOr(mItem.nameTid.c_str(), mItem.nameTid.c_str());
    openFor(textOr("DLT_MSG_buy_egg", "Buy the egg?") + (name.empty() ? "" : "\n" + name), held, price, priceKind);
}

}  // namespace CslTown
