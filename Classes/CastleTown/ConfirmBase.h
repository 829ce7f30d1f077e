#pragma once
// The base of the town's confirmations: an engine node its owner polls with
// getResult() (0 while undecided) and, once decided, closes with
// readyToClose() and removes. The confirmations of a building (level-up,
// finish-now) run a table of step functions each frame; the base itself
// offers to pay rubies for what the player lacks (food, a ticket, a raid
// pass, a trophy entry): it shows the town's text dialog with the price and a
// pay button, or the shop when the rubies do not cover it, with 1 while its
// dialog is up. That dialog is its child, so its buttons take the player's
// taps (and the device's back key, which cancels).

#include <cstddef>
#include <string>

#include "GUI/UIDialogBase.h"
#include "engine/scene/Node.h"

namespace CslTown {

class MainController;
class UITextDialog;

class ConfirmBase : public engine::Node {
public:
    enum EDlgResult {
        RESULT_NONE = 0,
        RESULT_OPEN = 1,
        RESULT_PAID = 3,         // paid with rubies
        RESULT_PAID_SECOND = 4,  // paid the second price (the trophy's bonus entry)
        RESULT_LV_UP = 7,        // a level-up with what the player holds
        RESULT_LV_UP_RUBY = 8,   // a level-up with the shortage paid in rubies
        RESULT_END_IMM = 11,     // finish the process now
        RESULT_SHOP = 12,        // the player chose the shop
        RESULT_CANCEL = 13,
    };
    static constexpr const char* kLayoutFile = "dialog_text.ExportJson";
    static constexpr const char* kTitleConfirm = "DLT_TITLE_confirm";

    // A confirmation of class T for the town's controller, auto-released;
    // null when its dialog cannot be made.
    template <class T>
    static T* create(MainController* controller) {
        T* confirm = new T();
        if (!confirm->initWith(controller)) {
            delete confirm;
            return nullptr;
        }
        confirm->autorelease();
        return confirm;
    }

    virtual int getResult() const { return mResult; }
    // Closes what the confirmation opened; the base's dialog is its child.
    virtual void readyToClose() {}
    MainController* getController() const { return mpController; }
    // The dialog with the layout's widgets ("blowoff_frame" with "NC_limit",
    // or "blowoff_frame_limit" with "limit").
    UITextDialog* getDialog() const { return mpDialog; }
    // The price of the choice last shown, in rubies.
    int getPrice() const { return mPrice; }

protected:
    // Without a layout file the confirmation makes no dialog of its own.
    explicit ConfirmBase(const char* layoutFile = kLayoutFile) : mLayoutFile(layoutFile) {}
    bool initWith(MainController* controller);
    void setResult(int result) { mResult = result; }
    // Where the steps' dialogs go: the town's GUI layer, else the confirmation.
    engine::Node* dialogLayer();
    // The step function of `step` in a confirmation's step table, run with
    // the frame time: the step it returns (a step outside the table stays).
    template <class C, class E, size_t N>
    static E runStep(C* self, E (C::*const (&table)[N])(float), E step, float dt) {
        const size_t index = static_cast<size_t>(step);
        return index < N ? (self->*table[index])(dt) : step;
    }
    // Takes a dialog of the confirmation off its layer and forgets it.
    template <class D>
    static void dropDialog(D*& dialog) {
        if (!dialog) return;
        dialog->closeAndRemove(true);
        engine::safeRelease(dialog);
    }

    // The pay dialog for `price` (or the shop offer when it is not covered).
    void openForPrice(int price, const char* titleTextID, const std::string& message);
    // Two prices side by side: the left pays `price`, the right `second`.
    void openForTwoPrices(int price, int second, const char* titleTextID, const std::string& message);

private:
    enum EStep { STEP_IDLE, STEP_PAY, STEP_TWO, STEP_SHOP };
    void showPay(const std::string& message);
    void showShopOffer();
    void onButton(UIDialogBase::EDialogButton button);
    // Opens the dialog again with the texts given and only `buttons` shown.
    void reopen(const std::string& title, const std::string& message, std::initializer_list<const char*> buttons);

    const char* mLayoutFile;
    MainController* mpController = nullptr;
    UITextDialog* mpDialog = nullptr;  // a child
    int mResult = RESULT_NONE;
    EStep mStep = STEP_IDLE;
    int mPrice = 0;
    int mSecondPrice = 0;
    std::string mTitle;
};

// Pays for the food a request lacks.
class ConfirmRubyCtrlLessFood : public ConfirmBase {
public:
    void open(int count, const char* titleTextID);
};

// Pays for a missing entry ticket; the kind picks the price (0 the single
// league, 1 the team league, 3 the single trophy battle, 4 the team trophy
// battle, 5 the solo raid, 6 the multi raid, any other the free battle).
class ConfirmRubyCtrlNoTicket : public ConfirmBase {
public:
    static int priceOfKind(int kind);
    void open(int kind, const char* titleTextID);
};

// Pays for a group-chat tournament ticket at the price given.
class ConfirmRubyCtrlNoTicketGCT : public ConfirmBase {
public:
    void open(int price, const char* titleTextID);
};

// Pays for missing raid passes (each at the solo raid's price).
class ConfirmRubyCtrlLessSubduePass : public ConfirmBase {
public:
    static constexpr const char* kTitle = "DLT_TITLE_SUBDUE";
    void open(int count);
};

// A trophy entry paid with rubies: the normal entry (left) or the bonus
// entry (right), whose reward `count` the dialog names; `single` picks the
// single or the team prices.
class ConfirmTrophyEntryByRubyCtrl : public ConfirmBase {
public:
    static constexpr const char* kLayoutFile = "dialog_trophy_entry.ExportJson";
    ConfirmTrophyEntryByRubyCtrl() : ConfirmBase(kLayoutFile) {}
    static int normalPrice(bool single);
    static int bonusPrice(bool single);
    void open(int count, bool single, const char* titleTextID);
};

}  // namespace CslTown
