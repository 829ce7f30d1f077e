#pragma once
// The base of the town's confirmations: an engine node its owner polls with
// getResult() (0 while undecided) and, once decided, closes with
// readyToClose() and removes. The confirmations run a table of step
// functions each frame.
//
// The ruby payment controllers (ConfirmResCtrlBase and its leaves) offer to
// pay rubies for what the player lacks (food, keen, castle points, a ticket,
// a raid pass, a trophy entry) in the town's shortage dialogs, opened on its
// GUI layer without a callback: the steps poll the dialog's last button and
// its closed-by-close-button flag. The rubies are compared when the ruby
// button is pressed: held, the result is 3 (4 for the trophy's second price);
// short, the missing-rubies notice follows, which only its close button ends.
// A closed or refused dialog gives 13, and so does a dialog that could not be
// opened. The result stays 0 until the player decides. They never spend.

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
    // Makes `self` the live confirmation of its class: the last one closes
    // everything and ends with 13, which its opener reads.
    template <class T>
    static void takeOverLive(T*& live, T* self) {
        if (T* old = live) {
            live = nullptr;
            old->readyToClose();
            static_cast<ConfirmBase*>(old)->endAsReplaced();
        }
        live = self;
    }
    virtual void endAsReplaced() { setResult(RESULT_CANCEL); }
    // Takes a dialog of the confirmation off its layer and forgets it.
    template <class D>
    static void dropDialog(D*& dialog) {
        if (!dialog) return;
        dialog->closeAndRemove(true);
        engine::safeRelease(dialog);
    }

private:
    const char* mLayoutFile;
    MainController* mpController = nullptr;
    UITextDialog* mpDialog = nullptr;  // a child
    int mResult = RESULT_NONE;

protected:
    int mPrice = 0;
};

// The step machine of a resource confirmation: a resource dialog (money or
// food accepted), the ruby offer, the missing-rubies notice.
class ConfirmResCtrlBase : public ConfirmBase {
public:
    enum EStep { STEP_DISABLE, STEP_CNFM_RES, STEP_CNFM_RUBY, STEP_CNFM_SHOP, STEP_QUIT };
    // Its steps run from the frame it is made in.
    bool initWith(MainController* controller) {
        if (!ConfirmBase::initWith(controller)) return false;
        scheduleUpdate();
        return true;
    }
    void update(float dt) override;
    // Its dialog goes with it: the dialogs live on the town's GUI layer.
    void onExit() override;
    void readyToClose() override { closeDlg(); }
    EStep getStep() const { return mStep; }
    // The dialog the current step reads; null when none is open.
    UIDialogBase* getOpenDialog() const { return mpOpenDlg; }

protected:
    explicit ConfirmResCtrlBase(const char* layoutFile = kLayoutFile) : ConfirmBase(layoutFile) {}
    virtual EStep stepFunc_STEP_DISABLE(float dt);
    virtual EStep stepFunc_STEP_CNFM_RES(float dt);
    virtual EStep stepFunc_STEP_CNFM_RUBY(float dt);
    virtual EStep stepFunc_STEP_CNFM_SHOP(float dt);
    virtual EStep stepFunc_STEP_QUIT(float dt);
    virtual int calcNeedRuby() const { return 2147483647; }
    virtual void openResConfirmDlg() {}
    virtual void openRubyConfirmDlg() {}
    virtual void openShopConfirmDlg() {}
    virtual void closeDlg();
    virtual EStep quit(int result);
    virtual void accept(int) {}
    virtual void reject() {}
    virtual void cancel() {}
    // A dialog closed with its close button, or on a button the step does
    // not take, ends it with 13 (true then).
    bool endedByClose(std::initializer_list<int> accepted, EStep& next);
    int rubiesHeld() const;
    // Makes `dialog` (may be null) the one the steps read, titled with the
    // title text when `titled`.
    void keepDialog(UIDialogBase* dialog, const std::string& title, bool titled);

    UIDialogBase* mpOpenDlg = nullptr;  // retained while open
    EStep mStep = STEP_DISABLE;
    int mHeld = 0;
    int mNeed = 2147483647;

private:
    using StepFunc = EStep (ConfirmResCtrlBase::*)(float);
    static const StepFunc mStepFunctions[];
};

// A ruby offer for an amount of something missing, under a title id.
class ConfirmRubyCtrl : public ConfirmResCtrlBase {
public:
    int getAmount() const { return mAmount; }
    int getRubyNeed() const { return mRubyNeed; }
    const std::string& getTitleId() const { return mTitleId; }

protected:
    // The controllers open the shortage dialogs, none of their own.
    ConfirmRubyCtrl() : ConfirmResCtrlBase(nullptr) {}
    virtual void openCommon(int amount, const char* titleId);
    int calcNeedRuby() const override = 0;
    void openRubyConfirmDlg() override = 0;
    // The missing-rubies notice for what the ruby need lacks.
    void openShopConfirmDlg() override;
    void openShopNotice(int need);
    std::string titleText() const;
    // Keeps a shortage dialog of the leaf, titled.
    void keepTitled(UIDialogBase* dialog) { keepDialog(dialog, titleText(), true); }

    std::string mTitleId;
    int mAmount = 0;
    int mRubyNeed = 2147483647;
};

// Pays for the food a request lacks.
class ConfirmRubyCtrlLessFood : public ConfirmRubyCtrl {
public:
    void open(int food, const char* titleId);

protected:
    int calcNeedRuby() const override;
    void openRubyConfirmDlg() override;
};

// Pays for the keen a request lacks (the beginner discount applied).
class ConfirmRubyCtrlLessKeen : public ConfirmRubyCtrl {
public:
    void open(int keen, const char* titleId);

protected:
    int calcNeedRuby() const override;
    void openRubyConfirmDlg() override;
};

// Pays for the castle points a request lacks.
class ConfirmRubyCtrlLessCP : public ConfirmRubyCtrl {
public:
    void open(int points, const char* titleId);

protected:
    int calcNeedRuby() const override;
    void openRubyConfirmDlg() override;
};

// Pays for missing keen and food together.
class ConfirmRubyCtrlLessKeenFood : public ConfirmRubyCtrl {
public:
    void open(int keen, int food, const char* titleId);

protected:
    int calcNeedRuby() const override;
    void openRubyConfirmDlg() override;

private:
    int mKeen = 0;
    int mFood = 0;
};

// Pays for a missing entry ticket; the kind picks the price (0 the single
// league, 1 the team league, 3 the single trophy battle, 4 the team trophy
// battle, 5 the solo raid, 6 the multi raid, any other the free battle).
class ConfirmRubyCtrlNoTicket : public ConfirmRubyCtrl {
public:
    static int priceOfKind(int kind);
    void open(int kind, const char* titleId);

protected:
    int calcNeedRuby() const override { return priceOfKind(mAmount); }
    void openRubyConfirmDlg() override;
};

// Pays for a group-chat tournament ticket at the price given.
class ConfirmRubyCtrlNoTicketGCT : public ConfirmRubyCtrl {
public:
    static constexpr int kDefaultTicketKind = 2;
    void open(int price, const char* titleId);

protected:
    int calcNeedRuby() const override { return mAmount; }
    void openRubyConfirmDlg() override;
};

// Pays for a raid pass: kind 61 (the solo pass, item 29) at tuning value
// 413, any other (item 30) at 414; the dialog shows the passes still held.
class ConfirmRubyCtrlLessSubduePass : public ConfirmRubyCtrl {
public:
    static constexpr const char* kTitle = "DLT_TITLE_SUBDUE";
    static constexpr const char* kDialogID = "DLT_MSG_SUBDUE_RUBY";
    static constexpr int kSoloPassKind = 61;
    void open(int passKind);
    static int priceOfKind(int passKind);
    static int itemOfKind(int passKind) { return passKind == kSoloPassKind ? 29 : 30; }

protected:
    int calcNeedRuby() const override { return priceOfKind(mPassKind); }
    void openRubyConfirmDlg() override;

private:
    int mPassKind = 0;
};

// A trophy entry paid with rubies: the normal entry (left, 3) or the bonus
// entry (right, 4), whose extra points the dialog names; `single` picks the
// single or the team prices.
class ConfirmTrophyEntryByRubyCtrl : public ConfirmRubyCtrl {
public:
    static int normalPrice(bool single);
    static int bonusPrice(bool single);
    void open(int bonusPoints, bool single, const char* titleId);
    int calcNeedRubyForTrophyEntry(bool first) const { return first ? normalPrice(mbSingle) : bonusPrice(mbSingle); }

protected:
    int calcNeedRuby() const override { return calcNeedRubyForTrophyEntry(true); }
    void openRubyConfirmDlg() override;
    void openShopConfirmDlg() override { openShopConfirmDlg2(true); }
    void openShopConfirmDlg2(bool first) { openShopNotice(calcNeedRubyForTrophyEntry(first)); }
    EStep stepFunc_STEP_CNFM_RUBY(float dt) override;

private:
    int mBonusPoints = 0;
    bool mbSingle = true;
};

}  // namespace CslTown
