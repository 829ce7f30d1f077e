#pragma once
// The defence editor's two panels. The main panel ("UIDefenseMain",
// "chd_main.ExportJson") belongs to view mode: the leader and the placed
// kinds, the defence cost and the buttons to edit and to raise the cost. The
// edit panel ("UIDefenseEdit", "chd_edit.ExportJson") belongs to edit mode:
// undo, reset, move the bases, save, cancel and seven unit buttons choosing
// the leader. They only record which button was pressed; the editor reads
// and clears the marks every frame. Only the cost purchase runs inside the
// main panel, as its own step machine. Each is the one live instance of its class.

#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "GUI/GUIBase.h"

class UIDialogBase;
namespace engine {
class Action;
}
namespace CslTown {
class MainController;
class ResBatch;
class UIBuyDefenseCostDialog;
}

class CsltUIDefenseBase : public GUIBase {
public:
    static constexpr float kMaxWidgetScale = 1.8f;
    static constexpr float kJumpPause = 2.466f;
    static constexpr float kJumpSeconds = 0.2f;

    // The label under `widget`, through the cached font when `cached`, else as plain black text.
    void setConstText(engine::ui::Widget* widget, const char* labelName, const char* textID, bool cached);
    // In each named frame "image_leader" shows only for the frame at `index` (-1 hides all).
    void setLeaderPlateWithFrameNameArray(const char* const* frames, int count, int index);
    static engine::Action* createJumpAction(float height);
    static std::string getGUIUnitIconName(int index);
    // A widget by its layout name; buttons are found under their registered name ("Screen.name").
    engine::ui::Widget* findWidget(const char* name) const;
    // Shown, touchable and running, or hidden, untouchable and paused.
    void setShown(bool shown);
    // Index below 0 removes every icon; otherwise the frame at index gets the unit's icon.
    void setUnitIconWithFrameNameArray(const char* const* frames, int count, int index, int unitID, int level,
                                       float scale);

protected:
    CsltUIDefenseBase(const char* name, const char* layout);
    // The widget scale limit, touch events; then the panel starts hidden.
    bool initBase();

    std::string mScreenName;
};

class CsltUIDefenseEdit : public CsltUIDefenseBase {
public:
    static constexpr const char* kScreenName = "UIDefenseEdit";
    static constexpr const char* kLayoutFile = "chd_edit.ExportJson";
    static constexpr int kUnitButtons = 7;
    static constexpr int kResetCoolDown = 8;
    static constexpr float kGrey = 80.f;
    static CsltUIDefenseEdit* mpInstance;

    static CsltUIDefenseEdit* create();
    ~CsltUIDefenseEdit() override;
    bool init() override;
    void update(float dt) override;

    void setUnitIcon(int index, int unitID, int level);
    void setLeaderPlate(int index);
    // The main panel shows; this one hides.
    void exitEditMode();
    void clearButton();
    void setUndoButtonGray(bool grey);
    void setAllResetButtonGray(bool grey);
    void effectUnitButton(int index);

    bool isUndo() const { return mbUndo; }
    bool isChange() const { return mbChange; }
    bool isReset() const { return mbReset; }
    bool isStop() const { return mbStop; }
    bool isSave() const { return mbSave; }
    int getChosenUnitID() const { return mChosenUnitID; }

private:
    CsltUIDefenseEdit();
    void handleRelease(const std::string& name);

    bool mbUndo = false, mbChange = false, mbReset = false, mbStop = false, mbSave = false;
    int mChosenUnitID = 0;
    int mCoolDown = 0;
    std::map<int, int> mUnitOfButton;
};

class CsltUIDefenseMain : public CsltUIDefenseBase {
public:
    static constexpr const char* kScreenName = "UIDefenseMain";
    static constexpr const char* kLayoutFile = "chd_main.ExportJson";
    static constexpr int kUnitIcons = 7;
    enum EStep {
        STEP_MAIN = 0,
        STEP_CNFM_RES = 1,
        STEP_CNFM_RUBY = 2,
        STEP_CNFM_SHOP = 3,
        STEP_BUY_COST = 4,
        STEP_BUY_COST_WAIT = 5,
        STEP_ERROR_DIALOG_WAIT = 7,
    };
    static CsltUIDefenseMain* mpInstance;

    static CsltUIDefenseMain* create();
    ~CsltUIDefenseMain() override;
    bool init() override;
    void update(float dt) override;

    int getUnitIconCount() const { return kUnitIcons; }
    void setUnitIcon(int index, int unitID, int level);
    void setLeaderPlate(int index);
    void clearButton();
    // The edit panel shows; this one hides.
    void changeToEditMode();
    void setCostBtnText();
    void setLabelOfCurrentMaxCost(int value);
    void setDisableSummonsButton();
    // The rubies that buy the money missing for `price` (0 when none is missing).
    int calcNeedRuby(int price) const;
    void buyDefenseCostCallback(const Json::Value& answer);

    int getStep() const { return mStep; }
    int getPrice() const { return mPrice; }
    int getNeedRuby() const { return mNeedRuby; }
    int getShortage() const { return mShortage; }
    bool isSummonsEnabled() const { return mbSummonsEnabled; }
    int getError() const { return mError; }
    CslTown::UIBuyDefenseCostDialog* getCostDialog() const { return mpCostDialog; }
    // The rubies-for-money offer or the missing-rubies notice, while open.
    UIDialogBase* getConfirmDialog() const { return mpConfirmDialog; }

private:
    CsltUIDefenseMain();
    int stepFunc_STEP_MAIN();
    int stepFunc_STEP_CNFM_RES();
    int stepFunc_STEP_CNFM_RUBY();
    int stepFunc_STEP_CNFM_SHOP();
    int stepFunc_STEP_BUY_COST();
    int stepFunc_STEP_BUY_COST_WAIT();
    // The offer of rubies for the batch's missing money.
    void openRubyConfirmDlg(CslTown::ResBatch& batch);
    void removeDialogs();
    int stepFunc_STEP_ERROR_DIALOG_WAIT();

    static constexpr int kStepCount = STEP_ERROR_DIALOG_WAIT + 1;
    using StepFunction = int (CsltUIDefenseMain::*)();
    static const StepFunction mStepFunctions[kStepCount];

    int mStep = STEP_MAIN;
    int mPrice = 0;
    int mNeedRuby = 0;
    int mShortage = 0;
    bool mbAnswered = false;
    bool mbSummonsEnabled = false;
    bool mbBusy = false;
    int mError = 0;
    engine::Node* mpErrorDialog = nullptr;  // retained while open
    CslTown::UIBuyDefenseCostDialog* mpCostDialog = nullptr;  // retained while open
    UIDialogBase* mpConfirmDialog = nullptr;                   // retained while open
};
