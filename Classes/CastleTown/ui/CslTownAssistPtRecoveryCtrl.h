#pragma once
// The flow of the assist-point recovery: it shows the recovery dialog and
// acts on its answer (an item use, a notice that the recovery would be
// wasted, the fast friend-training setting), or swaps it for the unit
// selector of fast friend training and back. One live instance on the
// town's interface layer; it leaves with any closing button but the unit icon.

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class UIAssistPtRecoveryDialog;
class UISelectUnit;

class CslTownAssistPtRecoveryCtrl : public GUIBase, public Singleton<CslTownAssistPtRecoveryCtrl> {
public:
    static constexpr const char* kScreenName = "CslTownAssistPtRecoveryCtrl";
    enum EState { STATE_DIALOG = 0, STATE_SELECT_UNIT = 1 };

    // The live one with a new dialog, or a new auto-released one; null when
    // it cannot be made.
    static CslTownAssistPtRecoveryCtrl* create();
    ~CslTownAssistPtRecoveryCtrl() override;
    bool init() override;
    void update(float dt) override;

    int getState() const { return mState; }
    int getLastUnitID() const { return mLastUnitID; }
    UIAssistPtRecoveryDialog* getDialog() const { return mpDialog; }
    UISelectUnit* getUnitSelecter() const { return mpSelecter; }

private:
    CslTownAssistPtRecoveryCtrl();
    using GUIBase::init;
    void reCreateDialog();
    void removeDialog();
    void createUnitSelecter();
    // Acts on a dialog button; false when the controller goes on.
    void onButton(int button);
    static void useItem(int itemID, int count, int fastLevel);
    static void notice(const char* dialogID);

    int mState = STATE_DIALOG;
    int mLastUnitID = 0;
    UISelectUnit* mpSelecter = nullptr;        // retained in state 1
    UIAssistPtRecoveryDialog* mpDialog = nullptr;  // retained
};

}  // namespace CslTown
