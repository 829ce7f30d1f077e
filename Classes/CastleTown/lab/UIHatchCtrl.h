#pragma once
// The laboratory's egg-hatch menu: the player's eggs (UISelectEgg), then the
// chosen egg in the unit detail panel with its hatch time and hatch button.
// It ends with the egg to hatch (4), back (14) or close (15); the
// laboratory's touch controller polls the result and starts the hatching.

#include "CastleTown/lab/UICtrlBase.h"

namespace CslTown {

class UISelectEgg;
class UIUnitDetail;

class UIHatchCtrl : public UICtrlBase {
public:
    enum EStep { STEP_DISABLE = 0, STEP_SEL_EGG, STEP_CNFM_RES, STEP_QUIT, STEP_MAX };
    enum EResult { RESULT_NONE = 0, RESULT_HATCH = 4, RESULT_BACK = 14, RESULT_CLOSE = 15 };

    static UIHatchCtrl* create(MainController& controller, LabInfo* lab) { return makeCtrl<UIHatchCtrl>(controller, lab); }
    ~UIHatchCtrl() override;
    using engine::Node::init;
    void update(float dt) override;

    int getResult() override { return mResult; }
    void open() override;
    void close() override;
    int getSelectItemID() const { return mSelectID; }
    int getStep() const { return mStep; }
    UISelectEgg* getEggList() const { return mpEggList; }
    UIUnitDetail* getDetail() const { return mpDetail; }

private:
    friend class UICtrlBase;
    UIHatchCtrl(MainController& controller, LabInfo* lab) : mController(controller), mpLab(lab) {}

    int stepDisable(float dt);
    int stepSelEgg(float dt);
    int stepCnfmRes(float dt);
    int stepQuit(float dt);
    static int (UIHatchCtrl::*const mStepFunctions[STEP_MAX])(float);

    void openEggList();
    void openDetail();
    void removeDetail();
    void closeAll();
    int finish(int result);

    MainController& mController;
    LabInfo* mpLab;
    int mStep = STEP_DISABLE;
    int mResult = RESULT_NONE;
    int mSelectID = 0;
    UISelectEgg* mpEggList = nullptr;  // retained
    UIUnitDetail* mpDetail = nullptr;  // retained
};

}  // namespace CslTown
