/*
 * Sells one assist-point level through a short chain of dialogs that update() polls every frame.
 * open() locks the town taps and picks the first dialog from the price at the player's level. The
 * ruby button leads to onBuyPressed(), which puts the next dialog in place of the buy dialog, and
 * a yes there runs buy(). close() takes down whatever is held and unlocks the taps. update()
 * chooses its branch by the dialog pointer that is set, so a dialog that is done must be dropped
 * before the next one gets its turn.
 */
#include "CastleTown/ui/CsltAssistPointBuyCtrl.h"

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIBuyDefenseCostDialog.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/UITextDialog.h"

namespace CslTown {

// "user/buyAssistPoint": the level before the purchase.
class ActCmdBuyAssistPoint : public ActCmdBase {
public:
    static constexpr int kCmdID = 4;
    explicit ActCmdBuyAssistPoint(int level) : mAssistLevel(level) {}
    void toJson(Json::Value& out) const override {
        writeAct(out);
        out[Json::StaticString("assistLevel")] = mAssistLevel;
    }
    int getCmdID() const override { return kCmdID; }

private:
    int mAssistLevel;
};

}  // namespace CslTown

namespace {

constexpr const char* kMaxNotice = "DLT_MSG_assist_pt_buy_max";
constexpr const char* kConfirm = "DLT_MSG_assist_pt_buy_confirm";

CslTown::MainController* town() { return CslTown::MainController::mpInstance; }
engine::Node* guiLayer() { return town() ? town()->getGUILayer() : nullptr; }

const DataBase::MasterAssistPoint* levelRecord(int level, bool dummy) {
    return DataBase::MasterData::sharedMasterData()->mMasterAssistPointArray.getRecord(level, dummy);
}

// Null is skipped, so close() can pass all four dialogs without knowing which one is held.
template <class T>
void drop(T*& dialog) {
    if (!dialog) return;
    dialog->removeFromParent();
    engine::safeRelease(dialog);
}

// Closed by the close button, or closed whichever way.
bool cancelled(const UIDialogBase* d) { return d->isClosedByCloseButton(); }
// A dialog without a parent counts as finished too, so one removed from outside ends the flow
// instead of leaving it waiting for a button.
bool finished(const UIDialogBase* d) {
    return d->isClosedByCloseButton() || d->getLastButton() != UIDialogBase::DLG_BTN_NONE || !d->getParent();
}

}  // namespace

CsltAssistPointBuyCtrl* CsltAssistPointBuyCtrl::create() {
    // The old flow closes before the new one opens: its close() unlocks the town taps and, coming
    // later, would undo the lock that open() sets.
    if (CsltAssistPointBuyCtrl* live = mpInstance) {
        live->close();
        mpInstance = nullptr;
    }
    auto* ctrl = new CsltAssistPointBuyCtrl();
    if (!ctrl->init()) {
        ctrl->release();
        return nullptr;
    }
    ctrl->autorelease();
    ctrl->open();
    return ctrl;
}

CsltAssistPointBuyCtrl::~CsltAssistPointBuyCtrl() {
    engine::safeRelease(mpBuyDialog);
    engine::safeRelease(mpLackDialog);
    engine::safeRelease(mpNoticeDialog);
    engine::safeRelease(mpConfirmDialog);
    // Done on destruction and not in close(), so the button also comes back when init() fails and
    // the object is released.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setBuyAssistButtonGrayOut(false);
}

bool CsltAssistPointBuyCtrl::init() {
    if (!engine::Layer::init()) return false;
    scheduleUpdate();
    return true;
}

void CsltAssistPointBuyCtrl::open() {
    if (town()) town()->setTapDisable(true);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // No player, no record and a price of 0 all end in the notice below; a purchase needs a price
    // above 0.
    const DataBase::MasterAssistPoint* record = player ? levelRecord(player->mAssistPtLevel, false) : nullptr;
    if (record && record->ruby > 0) {
        if (mpBuyDialog) return;
        engine::safeAssign(mpBuyDialog, CslTown::UIBuyDefenseCostDialog::createAssistPt(0));
        if (mpBuyDialog) mpBuyDialog->open(guiLayer());
        return;
    }
    engine::safeAssign(mpNoticeDialog, CslTown::UITextDialog::createAndOpen(kMaxNotice, guiLayer(), nullptr, nullptr));
}

void CsltAssistPointBuyCtrl::close() {
    retain();  // removing it from its parent may be its last hold
    removeFromParent();
    drop(mpBuyDialog);
    drop(mpLackDialog);
    drop(mpNoticeDialog);
    drop(mpConfirmDialog);
    if (town()) town()->setTapDisable(false);
    release();
}

void CsltAssistPointBuyCtrl::onBuyPressed() {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player) return close();
    // The record of the current level holds the price of leaving it. With a price of 50 and 30
    // rubies the shortage dialog opens for 20; with exactly 50 the confirmation comes.
    const int price = levelRecord(player->mAssistPtLevel, true)->ruby;
    const int rubies = player->getRubyCount();
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (rubies < price) {
        const DataBase::MasterDialog* detail =
            master->mMasterDialogArray.getRecord(CslTown::UIBuyDefenseCostDialog::getAssistDialogID(), true);
        engine::safeAssign(mpLackDialog, UILackDialog::create());
        if (mpLackDialog)
            mpLackDialog->shopOpen(detail->dlgTID.c_str(), CslTown::UIUtil::textOf(detail->ttlTID.c_str()).c_str(),
                                   price - rubies, this, false);
    } else {
        const DataBase::MasterDialog* record = master->mMasterDialogArray.getRecord(kConfirm, true);
        std::string message;
        CslTown::UIUtil::replaceString(CslTown::UIUtil::textOf(record->dlgTID.c_str()), "%d", std::to_string(price),
                                       message);
        engine::safeAssign(mpConfirmDialog, CslTown::UITextDialog::create(engine::Point(0.f, 0.f), 0, 5));
        if (mpConfirmDialog)
            mpConfirmDialog->open(kConfirm, CslTown::UIUtil::textOf(record->ttlTID.c_str()), message, guiLayer(),
                                  nullptr, nullptr);
    }
    // update() looks at the buy dialog first, and its last button is still the ruby one, so
    // keeping it would run this method again on the next frame.
    drop(mpBuyDialog);
    // A dialog that could not be made ends the purchase instead of leaving it stuck.
    if (!mpLackDialog && !mpConfirmDialog) close();
}

// Level and price are read before the player changes: from level 3 the price in record 3 is paid,
// the player rises locally and the command still carries 3.
void CsltAssistPointBuyCtrl::buy() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player) return;
    const int level = player->mAssistPtLevel;
    const int price = levelRecord(level, true)->ruby;
    player->addRubyCount(-price, true);
    player->LvUpAssistPoint(1);
    if (CslTown::MainController* t = town()) {
        t->addActCmd(CslTown::ActCmdBuyAssistPoint(level));
        t->sendActCmdForce();
    }
}

void CsltAssistPointBuyCtrl::update(float) {
    retain();  // close() may drop the last hold on it
    if (mpBuyDialog) {
        if (cancelled(mpBuyDialog)) close();
        else if (mpBuyDialog->getLastButton() == UIDialogBase::DLG_BTN_RUBY) onBuyPressed();
    } else if (mpLackDialog) {
        if (finished(mpLackDialog)) close();
    } else if (mpNoticeDialog) {
        if (finished(mpNoticeDialog)) close();
    } else if (mpConfirmDialog) {
        if (cancelled(mpConfirmDialog)) {
            close();
        } else if (mpConfirmDialog->getLastButton() == UIDialogBase::DLG_BTN_YES) {
            // close() follows in the same frame and takes down the confirmation, so one yes pays
            // once.
            buy();
            close();
        } else if (mpConfirmDialog->getLastButton() == UIDialogBase::DLG_BTN_NO) {
            close();
        }
    }
    release();
}
