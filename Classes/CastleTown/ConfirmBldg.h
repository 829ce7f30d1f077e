#pragma once
// The confirmations a building menu opens: a building's level-up (a
// worker's purchase is growth/ConfirmBuyWorker.h, finishing a timer now
// growth/ConfirmEndImm.h, the shop's eggs growth/ConfirmBuyEgg.h). The
// result is read by polling: 0 before deciding, then one final result, kept
// until the confirmation goes.

#include <string>
#include <utility>
#include <vector>

#include "CastleTown/BuildingType.h"
#include "CastleTown/ConfirmBase.h"
#include "CastleTown/growth/ConfirmBuyEgg.h"
#include "CastleTown/growth/ConfirmBuyWorker.h"
#include "CastleTown/growth/ConfirmEndImm.h"
#include "GUI/UIDialogBase.h"
#include "engine/scene/Node.h"

class UILackDialog;
class UILvUpConfirmDialogBase;

namespace CslTown {

class MainController;

// A building's level-up: the building's level-up dialog with its price; a
// press with the cost held gives 7. A shortage is offered for rubies (8 on
// the ruby button); when the rubies do not cover it the missing-rubies
// notice follows, and its close cancels (13). A cost above the player's
// maximum warns and cancels, rubies or not. It changes nothing itself.
class ConfirmBldgLvUp : public ConfirmBase {
public:
    enum EStep { STEP_DISABLE, STEP_CNFM_RES, STEP_CNFM_RUBY, STEP_CNFM_SHOP, STEP_QUIT };
    static ConfirmBldgLvUp* create(MainController* controller);
    static ConfirmBldgLvUp* create(MainController& controller) { return create(&controller); }
    // The cost in keen (`keen`) or food: the player holds `held` and needs
    // `need`; the level-up takes `minutes`.
    virtual void open(EBuildingType kind, bool keen, int held, int need, int minutes);
    // The dialog id a step shows; empty for steps without one.
    virtual std::string getDialogName(EStep step, int buildingType) const;

    EBuildingType getBuildingType() const { return mKind; }
    EStep getStep() const { return mStep; }
    UILvUpConfirmDialogBase* getLvUpDialog() const { return mpLvUpDialog; }
    // The ruby notice while it is up, else the shortage offer.
    UILackDialog* getLackDialog() const { return mpRubyNotice ? mpRubyNotice : mpShortageOffer; }
    // The rubies that buy the missing part (0 when nothing is missing).
    int calcNeedRuby() const;
    // The level-up dialog id and title text id of a building type; null for
    // types without a level-up dialog.
    static const char* getFirstTextLabel(EBuildingType kind);
    static const char* getTitleTextLabel(EBuildingType kind);

    void update(float dt) override;
    void cleanup() override;
    // Removes every dialog it opened.
    void readyToClose() override;

    ConfirmBldgLvUp() : ConfirmBase(nullptr) {}

private:
    using StepFunc = EStep (ConfirmBldgLvUp::*)(float);
    static const StepFunc mStepFunctions[];
    EStep stepDisable(float);
    EStep stepCnfmRes(float);
    EStep stepCnfmRuby(float);
    EStep stepCnfmShop(float);
    EStep stepQuit(float);
    EStep quit(int result);
    void openResConfirmDlg();
    void openRubyConfirmDlg();
    void openShopConfirmDlg();
    std::string titleText() const;

    UILvUpConfirmDialogBase* mpLvUpDialog = nullptr;  // retained; a child of the town's GUI layer
    UILackDialog* mpShortageOffer = nullptr;          // the same
    UILackDialog* mpRubyNotice = nullptr;             // the same
    EBuildingType mKind = BUILDING_TYPE_NONE;
    bool mbKeen = true;
    EStep mStep = STEP_DISABLE;
    int mHeld = 0;
    int mNeed = 2147483647;
    int mMinutes = 0;
};

}  // namespace CslTown
