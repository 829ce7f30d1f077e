#pragma once
// The controller behind the laboratory's research button: choose a unit,
// then what to do for it (equipment, kibidango equipment, the next skill or
// leader-skill level), confirm the costs and, when resources are missing,
// pay them with rubies or give up. It sends nothing itself: it ends with a
// result code (6 to 12, 14, 15) and the chosen IDs, and the laboratory's
// touch controller starts the job.

#include "CastleTown/lab/UICtrlBase.h"
#include "CastleTown/ui/ResBatch.h"

class UIDialogBase;

namespace CslTown {

class UIMakeTop;
class UISelectUnit;
class UIUnitDetail;
class UnitInfo;

class MakeBuguSkill : public UICtrlBase {
public:
    static constexpr const char* kLastUnitKey = "LAST_LAB_UNIT";
    static constexpr int kLastUnitRecord = 4;
    static constexpr int kDefaultUnitID = 10000;
    static constexpr int kDialogTouchPriority = 5;

    enum EStep {
        STEP_DISABLE = 0,
        STEP_SEL_UNIT,
        STEP_SEL_BUGUSKL,
        STEP_CNFM_RES,
        STEP_CNFM_RUBY,
        STEP_CNFM_SHOP,
        STEP_CNFM_SKL,
        STEP_CNFM_SKL_RUBY,
        STEP_CNFM_LEADER_SKL,
        STEP_CNFM_LEADER_SKL_RUBY,
        STEP_QUIT,
        STEP_MAX
    };
    enum EResult {
        RESULT_NONE = 0,
        RESULT_BUGU = 6,
        RESULT_BUGU_RUBY = 7,
        RESULT_SKILL = 8,
        RESULT_SKILL_RUBY = 9,
        RESULT_KIBIDANGO = 10,
        RESULT_LEADER_SKILL = 11,
        RESULT_LEADER_SKILL_RUBY = 12,
        RESULT_BACK = 14,
        RESULT_CLOSE = 15,
    };
    enum EDialogKind { KIND_BUGU = 0, KIND_SKILL = 1, KIND_KIBIDANGO = 2, KIND_LEADER_SKILL = 3 };

    static MakeBuguSkill* create(MainController& controller, LabInfo* lab) {
        return makeCtrl<MakeBuguSkill>(controller, lab);
    }
    ~MakeBuguSkill() override;
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;

    int getResult() override { return mResult; }
    void open() override;
    void close() override;
    int getSelectBuguID() const { return mBuguID; }
    int getSelectBuguKibidangoID() const { return mKibidangoID; }
    int getSelectUnitID() const { return mUnitID; }

    // What could be started now for the unit (0 when the player does not own it).
    static int getCanMakeBuguSkillCount(int unitID, int labLevel);

    int getStep() const { return mStep; }
    int getDialogKind() const { return mDialogKind; }
    UISelectUnit* getUnitSelect() const { return mpSelect; }
    UIUnitDetail* getDetail() const { return mpDetail; }
    UIMakeTop* getMakeTop() const { return mpMakeTop; }
    UIDialogBase* getDialog() const { return mpDialog; }

private:
    friend class UICtrlBase;
    MakeBuguSkill(MainController& controller, LabInfo* lab) : mController(controller), mpLab(lab) {}

    int stepDisable(float dt);
    int stepSelUnit(float dt);
    int stepSelBuguSkl(float dt);
    int stepCnfmRes(float dt);
    int stepCnfmRuby(float dt);
    int stepCnfmShop(float dt);
    int stepCnfmSkl(float dt);
    int stepCnfmSklRuby(float dt);
    int stepCnfmLeaderSkl(float dt);
    int stepCnfmLeaderSklRuby(float dt);
    int stepQuit(float dt);
    static int (MakeBuguSkill::*const mStepFunctions[STEP_MAX])(float);

    int labLevel() const;
    void openUnitSelect();
    void closeUnitSelect();
    void openMakeTop();
    void closeMakeTop();
    void closeDetail();
    void closeAll();
    int finish(int result);
    int decideUnit(int unitID, int step);
    void setDialog(UIDialogBase* dialog);
    void removeDialog();
    // 0 while the dialog is open, 1 ok, 7 ruby, -1 cancel (closed any other way).
    int pollDialog();
    void openConfirm(int kind);
    // The costs of the order of the open dialog kind; the medal-exchange flag in `exchangeable`.
    bool fillBatch(int kind, ResBatch& batch, bool& exchangeable) const;
    const char* dialogTitle() const;
    std::string shortageNote() const;
    void openRubyConfirmDlg(ResBatch& batch, bool exchangeable);
    // After ok on a confirmation: the next step (2 back, a ruby step, or the end).
    int confirmCosts(int okResult, int rubyStep);
    int payWithRubies(int rubyResult);

    MainController& mController;
    LabInfo* mpLab;
    UISelectUnit* mpSelect = nullptr;  // retained
    UIUnitDetail* mpDetail = nullptr;  // retained
    UIMakeTop* mpMakeTop = nullptr;    // retained
    UIDialogBase* mpDialog = nullptr;  // retained
    int mStep = STEP_DISABLE;
    int mResult = RESULT_NONE;
    int mDialogKind = KIND_BUGU;
    int mBuguID = 0;
    int mKibidangoID = 0;
    int mLastCheckedUnit = 0;
    int mUnitID = 0;
};

}  // namespace CslTown
