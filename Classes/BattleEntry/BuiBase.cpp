/*
 * Gives a town screen its base set-up and at most one confirmation panel at a time. Each set-up
 * method replaces the panel before it, opens the new one and attaches it as a child, and some then
 * write a purchase limit into its dialog. The screen's owner polls for the answer, and the first
 * poll that finds one hands it over and takes the panel down. All of this shares mpConfirm, which
 * is null while no panel is up.
 */
#include "BattleEntry/BuiBase.h"

#include "CastleTown/ConfirmBase.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/UIFriendBase.h"
#include "GUI/UITextDialog.h"
#include "engine/ui/Widget.h"

namespace CslTown {

BuiBase::BuiBase(const std::string& name, const std::string& layoutFile, EGUIOpenEffect effect)
    : GUIBase(name, layoutFile, engine::Point(0.f, 0.f), 0, 0, effect) {}

// Two-phase: a screen whose init fails is deleted here and null comes back; otherwise the
// autorelease pool holds the only reference, so the caller must attach or retain it.
BuiBase* BuiBase::create(const std::string& name, const std::string& layoutFile) {
    auto* screen = new BuiBase(name, layoutFile);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

BuiBase* BuiBase::create() {
    auto* screen = new BuiBase();
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool BuiBase::init() {
    if (!GUIBase::init()) return false;
    UIFriendBase::placeOnTownFrame(*this);
    return true;
}

// Touch-begins reach the widgets even while the layer's touches are off.
bool BuiBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

namespace {
constexpr int kLimitMin = 1;
constexpr int kLimitMax = 99;
constexpr int kLimitFontType = 3;
// Both ends count: 1 and 99 are shown, 0 and 100 are not.
bool limitShown(int limit) { return limit >= kLimitMin && limit <= kLimitMax; }
}  // namespace

// The old panel goes first, so when creation fails no panel is left and null is returned.
// mpConfirm is set last; code that looks up the dialog through it must run after this returns.
template <class T, class Open>
T* BuiBase::setupConfirm(Open open) {
    removeConfirmCtrl();
    T* confirm = ConfirmBase::create<T>(MainController::mpInstance);
    if (!confirm) return nullptr;
    open(confirm);
    addChild(confirm);
    mpConfirm = confirm;
    return confirm;
}

UIDialogBase* BuiBase::confirmDialog() const {
    // Null both without a panel and for a panel that is not a ConfirmResCtrlBase, so callers must
    // check.
    auto* confirm = dynamic_cast<ConfirmResCtrlBase*>(mpConfirm);
    return confirm ? confirm->getOpenDialog() : nullptr;
}

void BuiBase::showLimit(engine::ui::Widget* frame, int limit) {
    UIDialogBase* dialog = confirmDialog();
    if (!dialog || !frame || !limitShown(limit)) return;
    // Tested before the frame is switched on, so a frame without a place for the number is left as
    // it was.
    if (!GUIBase::getChildByNameRec(frame, "NC_limit")) return;
    GUIBase::setEnabledAndVisibility(frame, true, true, true);
    dialog->addLabelASForNumberWithWidget(frame, "NC_limit", limit, kLimitFontType, 0, engine::Color3B::white());
}

engine::ui::Widget* BuiBase::confirmWidget(const char* name) const {
    UIDialogBase* dialog = confirmDialog();
    return dialog ? GUIBase::getChildByNameRec(dialog->getRootWidget(), name) : nullptr;
}

void BuiBase::setupConfirmCtrl(int count) {
    setupConfirm<ConfirmRubyCtrlLessFood>(
        [count](ConfirmRubyCtrlLessFood* c) { c->open(count, ConfirmBase::kTitleConfirm); });
}

void BuiBase::setupConfirmCtrlBuyTicket(int kind, int limit) {
    if (setupConfirm<ConfirmRubyCtrlNoTicket>(
            [kind](ConfirmRubyCtrlNoTicket* c) { c->open(kind, ConfirmBase::kTitleConfirm); }))
        showLimit(confirmWidget("blowoff_frame"), limit);
}

void BuiBase::setupConfirmCtrlBuyTicketGCT(int price, int limit) {
    if (setupConfirm<ConfirmRubyCtrlNoTicketGCT>(
            [price](ConfirmRubyCtrlNoTicketGCT* c) { c->open(price, ConfirmBase::kTitleConfirm); }))
        showLimit(confirmWidget("blowoff_frame"), limit);
}

void BuiBase::setupConfirmCtrlSubduePass(int count) {
    setupConfirm<ConfirmRubyCtrlLessSubduePass>([count](ConfirmRubyCtrlLessSubduePass* c) { c->open(count); });
}

void BuiBase::setupConfirmCtrlBuyTicketForTrophyBattle(bool single, int limit, int bonus) {
    if (!setupConfirm<ConfirmTrophyEntryByRubyCtrl>(
            [single, bonus](ConfirmTrophyEntryByRubyCtrl* c) { c->open(bonus, single, ConfirmBase::kTitleConfirm); }))
        return;
    engine::ui::Widget* frame = confirmWidget("blowoff_frame_limit");
    if (!frame) return;
    // Here an out-of-range limit hides the frame: 5 shows it with the number, 0 switches it off.
    // The other ticket panels leave theirs untouched.
    if (limitShown(limit)) showLimit(frame, limit);
    else GUIBase::setEnabledAndVisibility(frame, false, false);
}

int BuiBase::updateConfirmCtrl() {
    if (!mpConfirm) return 0;
    // Read before the removal, which clears mpConfirm; the next poll then returns 0, so an answer
    // is delivered once.
    const int result = mpConfirm->getResult();
    if (result == ConfirmBase::RESULT_NONE) return 0;
    removeConfirmCtrl();
    return result;
}

void BuiBase::removeConfirmCtrl() {
    if (!mpConfirm) return;
    ConfirmBase* confirm = mpConfirm;
    // Cleared before detaching, so a nested call during the removal returns at once.
    mpConfirm = nullptr;
    // Its own dialog's callback may be what runs this: kept to the frame's end.
    confirm->retain();
    confirm->removeFromParent();
    confirm->autorelease();
}

int BuiBase::tutorialCameraMove(int, float) { return 0; }

void BuiBase::setScrollInertiaEnabled(bool) {}

void BuiBase::onChatRoomNameChanged(const std::string&) {}

}  // namespace CslTown
