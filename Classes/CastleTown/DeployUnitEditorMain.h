#pragma once
// The castle's defence editor: a layer in the window frame with a step
// machine that shows the player's castle on its battle field, the saved
// placement, a cost gauge and a unit bar, and the main (view) and edit
// panels. In edit mode a tap on a field cell places the unit selected in the
// bar there when the placement rules allow it; saving sends the placement's
// text with "castle/setDefenseUnits". The town controller closes the editor
// once it has ended; the tutorial drives it through a few hooks.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Simulation/FieldInfo.h"
#include "CastleTown/DefenseUnitsInfo.h"
#include "engine/scene/Layer.h"

namespace BtlClient {
class CostBallGauge;
}
namespace engine {
class Scene;
}
namespace CslTown {
class PlayerInfo;
}
namespace Json {
class Value;
}
class BattleFieldLayer;
class CsltUIDefenseEdit;
class CsltUIDefenseMain;

// The defence editor's unit bar: a battle bar with no leader and the first
// usable button selected, whose buttons show what the placement still allows.
class DeployUnitSelectLayer : public BattleUnitSelectLayer {
public:
    static constexpr int kNoCountUnitID = 50000;
    // Null without button forms.
    static DeployUnitSelectLayer* createWithUnitIDArray(const std::vector<BattleUnitSelectComponent::ButtonForm>& forms,
                                                        int a, int b);
    // Unit id to (enabled, remaining count; below 0: no count). Ids the map lacks are enabled without a count.
    void updateButtonWithMap(const std::map<int, std::pair<bool, int>>& map);

protected:
    DeployUnitSelectLayer() = default;
};

namespace DeployUnit {

class FieldLayer;

class EditorMain : public engine::Layer {
public:
    enum EStep {
        STEP_START = 0,
        STEP_MUSIC = 1,
        STEP_WAIT_QUEUE = 2,
        STEP_PAUSE = 3,
        STEP_BASES = 4,
        STEP_UNITS = 5,
        STEP_TOOLS = 6,
        STEP_VIEW = 7,
        STEP_EDIT = 8,
        STEP_SAVE = 9,
        STEP_WAIT_ANSWER = 10,
        STEP_WAIT_LEAVE = 11,
        STEP_LEAVE = 12,
        STEP_13 = 13,
        STEP_END = 14,
    };
    static constexpr int kTitleIcon = 39;
    static constexpr const char* kTitleText = "BTN_DEFENSE";
    static constexpr int kFieldTouchPriority = 6;
    static constexpr int kPanelZ = 80;
    static constexpr int kFieldZ = 10;
    static constexpr int kGaugeZ = 20;
    static constexpr int kBarZ = 21;
    static constexpr int kAlertZ = 30;
    static constexpr int kWarningZ = 1000;
    static constexpr int kTagWarning = 1000;
    static constexpr int kDefaultCapacity = 30;

    // Auto-released.
    static EditorMain* create();
    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    int getStep() const { return mStep; }
    int getNextStep() const { return mNextStep; }
    bool isEnd() const { return mStep == STEP_END; }
    bool isEndByClose() const { return isEnd() && mbEndByClose; }
    bool isEndByBack() const { return isEnd() && !mbEndByClose; }
    // Waiting for the save's answer, or the town's queue is busy.
    bool isWaitingPhp() const;
    static bool isTownQueueBusy();

    CslTown::PlayerInfo* getPlayerInfo() const;
    int getCastleLevel() const;
    int getCenterWallLevel() const;
    int getSideWallLevel() const;
    int getCenterBuguCastleID() const;
    int getSideBuguCastleID() const;
    int getBtlFieldID() const { return mDefense.getFieldIndex(); }
    int getSelectedUnitID() const;
    bool isEnableLocateUnitAsEditor() const;
    bool isEnableUndoLocateUnit() const { return mDefense.isEnablePopLocation(); }
    bool isEnableEraseAllUnit() const { return mDefense.isEnableEraseAllUnit(); }

    // --- the tutorial's hooks
    void tutorialReentry() { mbReentry = true; }
    void tutorialCameraControlByUserEnabled(bool on);
    engine::Point tutorialGetUnitButtonCenterScreenPos(int index) const;
    int tutorialGetSelectingButtonIdx() const;
    int tutorialGetSummonUnitCount() const { return mDefense.getLocatedCountOfAll(); }
    void tutorialSelectUnitEnabled(bool on);
    void tutorialLocateUnitEnabled(bool on) { mbLocateEnabled = on; }

    // --- operations
    void sendPhpSetDefenseUnits(const std::string& text);
    void callbackToSetDefenseUnits(const Json::Value& answer);
    void callbackTouchField(BattleFieldLayer* layer);
    // A tap at a point of the field picture, as callbackTouchField handles it.
    void tapFieldAt(const engine::Point& picturePoint, const engine::Point& screenPoint);
    bool getTappedPos(IXYH& cell, const engine::Point& point, bool useWall) const;
    bool locateNeoUnit(int unitID, const IXYH& cell, bool withEffect);
    void undoLocateUnit();
    void eraseAllUnit(bool withEffect);
    void placeBackUnit();
    void relocateAllBase(bool withEffect);
    void changeLeaderUnit(int unitID);
    void setUILocatedUnitIcon();
    void resetCameraPos();
    void dispWarningMessage(const char* textID, int value);

    const DefenseUnitsInfo& getDefense() const { return mDefense; }
    DefenseUnitsInfo& refDefense() { return mDefense; }
    FieldLayer* getFieldLayer() const { return mpFieldLayer; }
    DeployUnitSelectLayer* getUnitBar() const { return mpUnitBar; }
    BtlClient::CostBallGauge* getCostGauge() const { return mpCostGauge; }
    CsltUIDefenseMain* getMainPanel() const { return mpMainPanel; }
    CsltUIDefenseEdit* getEditPanel() const { return mpEditPanel; }
    const std::vector<FXYH>& getWallPositions() const { return mWallPositions; }
    const std::vector<int>& getSelectableUnitIDs() const { return mSelectable; }
    bool isUnitPlaced() const { return mbUnitPlaced; }
    // The last save's error code (0: none since the editor opened or all went well).
    int getSaveError() const { return mSaveError; }

protected:
    EditorMain() = default;
    ~EditorMain() override;

private:
    void updateUI();
    void updateStep();
    void enterStep(int step);
    void setupUser();
    void setupField();
    void initUnitSelectLayer();
    void updateUnitSelectLayer();
    void initCostGauge();
    void dispUnitSelectLayer(bool shown, bool immediate);
    void dispCostGauge(bool shown, bool immediate);
    void updateCostGauge();
    void setBusy(bool busy);
    void setDefenseLeader();

    engine::Size mWinSize;
    int mStep = STEP_START;
    int mNextStep = STEP_MUSIC;
    int mReturnStep = 0;
    int mFrameDelay = 0;
    int mSubCounter = 0;
    bool mbUnitPlaced = false;
    bool mbLocateEnabled = true;
    bool mbWaitingAnswer = false;
    bool mbEndByClose = false;
    bool mbReentry = false;
    bool mbEntered = false;
    bool mbBusy = false;
    int mSaveError = 0;
    // The text sent with the save in flight; the player's saved text takes it on success.
    std::string mSentText;
    int mLastSelected = 0;
    FieldLayer* mpFieldLayer = nullptr;  // a child
    DeployUnitSelectLayer* mpUnitBar = nullptr;  // a child
    BtlClient::CostBallGauge* mpCostGauge = nullptr;  // a child
    engine::Point mBarHome;
    engine::Point mGaugeHome;
    Battle::FieldInfo mFieldInfo;
    std::vector<FXYH> mWallPositions;
    DefenseUnitsInfo mDefense{DefenseUnitsInfo::kDefaultMaxCost, IRange(2, 7)};
    std::vector<int> mSelectable;
    CsltUIDefenseMain* mpMainPanel = nullptr;  // a child
    CsltUIDefenseEdit* mpEditPanel = nullptr;  // a child
};

// A scene holding only an editor (the development tools open it).
engine::Scene* scene();
void replaceSceneToExit();

}  // namespace DeployUnit
