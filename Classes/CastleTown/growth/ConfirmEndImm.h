#pragma once
// Finishing a running process now for rubies: the building's menu sets the
// kind of process, opens it with the price and polls the result (11 finish
// now, 13 cancelled). It shows the finish-now dialog, and the missing-rubies
// notice when the player holds fewer rubies than the price; it takes no
// rubies and sends nothing itself.

#include "CastleTown/ConfirmBase.h"
#include "CastleTown/ui/UISavingTimeDialog.h"

class UILackDialog;

namespace CslTown {

class MainController;

class ConfirmEndImm : public ConfirmBase {
public:
    enum EStep { STEP_DISABLE, STEP_CNFM_RUBY, STEP_CNFM_SHOP, STEP_QUIT };

    // Runs its steps from the frame it is made in.
    static ConfirmEndImm* create(MainController* controller);
    static ConfirmEndImm* create(MainController& controller) { return create(&controller); }

    // The finish-now kind (1 to 18, the dialog's kinds), set before `open`.
    void setEndImmKind(int kind) { mEndImmKind = kind; }
    int getEndImmKind() const { return mEndImmKind; }
    int getResult() const override { return ConfirmBase::getResult(); }
    // The dialogs are removed by the steps.
    void readyToClose() override {}
    // Shows the dialog for `price` rubies (kinds without a dialog show
    // nothing and wait); `message` is not shown.
    virtual void open(int price, const char* message);

    int getPrice() const { return mPrice; }
    EStep getStep() const { return mStep; }
    UISavingTimeDialog* getSavingTimeDialog() const { return mpSavingTimeDialog; }
    UILackDialog* getLackDialog() const { return mpLackDialog; }

    void update(float dt) override;
    void cleanup() override;

    ConfirmEndImm() : ConfirmBase(nullptr) {}
    ~ConfirmEndImm() override;

private:
    using StepFunc = EStep (ConfirmEndImm::*)(float);
    static const StepFunc mStepFunctions[];
    EStep stepDisable(float);
    EStep stepCnfmRuby(float);
    EStep stepCnfmShop(float);
    EStep stepQuit(float);
    EStep quit(int result);
    void dropDialogs();

    UILackDialog* mpLackDialog = nullptr;               // retained; on the town's GUI layer
    UISavingTimeDialog* mpSavingTimeDialog = nullptr;   // the same
    EStep mStep = STEP_DISABLE;
    int mPrice = 2147483647;
    UISavingTimeDialog::SAVEING_DIALOG_PARAM mDialogParam;
    int mEndImmKind = 0;
};

}  // namespace CslTown
