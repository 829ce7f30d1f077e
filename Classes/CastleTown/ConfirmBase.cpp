#include "CastleTown/ConfirmBase.h"

#include "CastleTown/MainController.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyPrice.h"
#include "GUI/UITextDialog.h"
#include "Util/TextManager.h"

namespace CslTown {

namespace {

const char* const kButtons[] = {"CstDlgTxt.dialog_ruby",  "CstDlgTxt.dialog_no",      "CstDlgTxt.dialog_yes",
                                "CstDlgTxt.dialog_ok",    "CstDlgTxt.dialog_cp",      "CstDlgTxt.dialog_friend",
                                "CstDlgTxt.dialog_food",  "CstDlgTxt.dialog_money",   "CstDlgTxt.dialog_mail",
                                "CstDlgTxt.dialog_left",  "CstDlgTxt.dialog_consent", "CstDlgTxt.dialog_policy",
                                "CstDlgTxt.dialog_right"};

// The town's text dialog on the confirmation's own layout.
class ConfirmDialog : public UITextDialog {
public:
    explicit ConfirmDialog(const char* layoutFile)
        : UITextDialog(kScreenName, layoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog) {}
};

// The text of `id`, or `fallback` where the tables lack it.
std::string textOr(const char* id, const char* fallback) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts->isExist(id) ? texts->getText(id) : fallback;
}

std::string withNumber(const char* id, const char* fallback, int n) {
    std::string text = textOr(id, fallback);
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
    return text;
}


int rubiesHeld() { return GetCurrentPlayerInfo()->getRubyCount(); }

}  // namespace

engine::Node* ConfirmBase::dialogLayer() {
    return mpController && mpController->getGUILayer() ? mpController->getGUILayer() : this;
}

bool ConfirmBase::initWith(MainController* controller) {
    if (!engine::Node::init()) return false;
    mpController = controller;
    if (!mLayoutFile) return true;
    mpDialog = new ConfirmDialog(mLayoutFile);
    if (!mpDialog->init()) {
        mpDialog->release();
        mpDialog = nullptr;
        return false;
    }
    mpDialog->autorelease();
    // Its init registered the buttons already: a second pass would name them
    // "CstDlgTxt.CstDlgTxt.dialog_yes", and every tap would read as a cancel.
    mpDialog->setVisible(false);
    addChild(mpDialog);
    return true;
}

void ConfirmBase::reopen(const std::string& title, const std::string& message,
                         std::initializer_list<const char*> buttons) {
    mResult = RESULT_OPEN;
    mpDialog->open("", title, message, this, this, static_cast<UIDialogBase::SEL_DialogButton>(&ConfirmBase::onButton));
    for (const char* name : kButtons) mpDialog->setEnabledAndVisibility(name, false, false, true);
    for (const char* name : buttons) mpDialog->setEnabledAndVisibility(name, true, true, true);
}

void ConfirmBase::openForPrice(int price, const char* titleTextID, const std::string& message) {
    mPrice = price;
    mTitle = textOr(titleTextID, "");
    if (rubiesHeld() < price) {
        showShopOffer();
        return;
    }
    mStep = STEP_PAY;
    reopen(mTitle, message, {"CstDlgTxt.dialog_ruby", "CstDlgTxt.dialog_no"});
    mpDialog->setButtonText("CstDlgTxt.dialog_ruby", "BTN_YES");
    mpDialog->setButtonText("CstDlgTxt.dialog_no", "BTN_NO");
    mpDialog->setRubyCount(price, false, 0);
}

void ConfirmBase::openForTwoPrices(int price, int second, const char* titleTextID, const std::string& message) {
    mPrice = price;
    mSecondPrice = second;
    mTitle = textOr(titleTextID, "");
    mStep = STEP_TWO;
    reopen(mTitle, message, {"CstDlgTxt.dialog_left", "CstDlgTxt.dialog_right"});
    mpDialog->setButtonText("CstDlgTxt.dialog_left", "BTN_TROPHY_ENTRY_NORMAL");
    mpDialog->setButtonText("CstDlgTxt.dialog_right", "BTN_TROPHY_ENTRY_BONUS");
    mpDialog->setRubyCount(price, rubiesHeld() < price, 0);
}

void ConfirmBase::showShopOffer() {
    mStep = STEP_SHOP;
    reopen(mTitle, withNumber("DLT_MSG_ruby_shortage", "Not enough rubies (%d needed). Open the shop?", mPrice),
           {"CstDlgTxt.dialog_yes", "CstDlgTxt.dialog_no"});
    mpDialog->setButtonText("CstDlgTxt.dialog_yes", "BTN_SHOP");
    mpDialog->setButtonText("CstDlgTxt.dialog_no", "BTN_NO");
}

void ConfirmBase::onButton(UIDialogBase::EDialogButton button) {
    switch (mStep) {
        case STEP_PAY: mResult = button == UIDialogBase::DLG_BTN_RUBY ? RESULT_PAID : RESULT_CANCEL; break;
        case STEP_SHOP: mResult = button == UIDialogBase::DLG_BTN_YES ? RESULT_SHOP : RESULT_CANCEL; break;
        case STEP_TWO: {
            const bool left = button == UIDialogBase::DLG_BTN_LEFT;
            if (!left && button != UIDialogBase::DLG_BTN_RIGHT) {
                mResult = RESULT_CANCEL;
                break;
            }
            const int price = left ? mPrice : mSecondPrice;
            if (rubiesHeld() < price) {
                mPrice = price;
                showShopOffer();
                return;
            }
            mPrice = price;
            mResult = left ? RESULT_PAID : RESULT_PAID_SECOND;
            break;
        }
        case STEP_IDLE: return;
    }
    mStep = STEP_IDLE;
}

void ConfirmRubyCtrlLessFood::open(int count, const char* titleTextID) {
    openForPrice(calcRubyForFood(count, nullptr), titleTextID,
                 withNumber("DLT_MSG_food_shortage", "Pay rubies for the %d food missing?", count));
}

int ConfirmRubyCtrlNoTicket::priceOfKind(int kind) {
    switch (kind) {
        case 0: return DataBase::MasterData::valueOf("LEAGUE1_PLAY_RUBY");
        case 1: return DataBase::MasterData::valueOf("LEAGUE2_PLAY_RUBY");
        case 3: return DataBase::MasterData::valueOf("TROPHY1_PLAY_RUBY");
        case 4: return DataBase::MasterData::valueOf("TROPHY_MULTI_PLAY_RUBY");
        case 5: return DataBase::MasterData::valueOf(413);
        case 6: return DataBase::MasterData::valueOf(414);
        default: return DataBase::MasterData::valueOf("FREE_PLAY_RUBY");
    }
}

void ConfirmRubyCtrlNoTicket::open(int kind, const char* titleTextID) {
    const int price = priceOfKind(kind);
    openForPrice(price, titleTextID, withNumber("DLT_MSG_ticket_shortage", "No ticket left. Pay %d rubies?", price));
}

void ConfirmRubyCtrlNoTicketGCT::open(int price, const char* titleTextID) {
    openForPrice(price, titleTextID, withNumber("DLT_MSG_ticket_shortage", "No ticket left. Pay %d rubies?", price));
}

void ConfirmRubyCtrlLessSubduePass::open(int count) {
    const int price = count * DataBase::MasterData::valueOf(413);
    openForPrice(price, kTitle, withNumber("DLT_MSG_subdue_pass_shortage", "Pay rubies for %d raid passes?", count));
}

int ConfirmTrophyEntryByRubyCtrl::normalPrice(bool single) {
    return DataBase::MasterData::valueOf(single ? "TROPHY1_PLAY_RUBY" : "TROPHY_MULTI_PLAY_RUBY");
}

int ConfirmTrophyEntryByRubyCtrl::bonusPrice(bool single) { return DataBase::MasterData::valueOf(single ? 603 : 604); }

void ConfirmTrophyEntryByRubyCtrl::open(int count, bool single, const char* titleTextID) {
    openForTwoPrices(normalPrice(single), bonusPrice(single), titleTextID,
                     withNumber("DLT_MSG_trophy_entry_ruby", "Enter with rubies? The bonus entry gives %d more.", count));
}

}  // namespace CslTown
