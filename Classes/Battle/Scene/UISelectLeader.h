#pragma once
// The leader choice between two games of a league battle that the player
// lost and chose to continue: created by the result layer with the current
// leader and the units' condition marks, fed the continuance count-down;
// the layer watches the selected leader and the decision. The default layout
// shows the units in a summon-bar row whose selection is the leader; the
// vertical layout (one with "ScrollView_hrz") a scrolling grid of six columns
// cloned from its unit button, by cost or by level as the unit lists were
// last sorted.

#include <map>
#include <string>
#include <vector>

#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/UIBase.h"

namespace CslTown {
class PlayerInfo;
}
namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace BtlClient {

class UISelectLeader : public UIBase {
public:
    static constexpr const char* kName = "SelectLeader";
    static constexpr const char* kLayoutFile = "BTL_select_leader.ExportJson";
    enum Step { kStepNew = 0, kStepRunning = 1, kStepRemove = 3, kStepFinished = 4 };

    struct UnitCondition {
        int conditionRow = 0;
        int conditionColumn = 0;
        bool onHold = false;
    };
    class MapUnitID2UnitCondition : public std::map<int, UnitCondition> {
    public:
        void push(int unitID, int row, int column, bool onHold) { (*this)[unitID] = UnitCondition{row, column, onHold}; }
    };

    struct UISelectLeaderUnitParam {
        int unitID = 0;
        int level = 0;
        int cost = 0;
        int value = 1000;
        std::string nickname;
        int conditionRow = 0;
        int conditionColumn = 0;
        bool onHold = false;
    };
    // Cheaper first; equal costs by unit ID.
    struct SortByCostASCFunctor {
        bool operator()(const UISelectLeaderUnitParam& a, const UISelectLeaderUnitParam& b) const {
            return a.cost != b.cost ? a.cost < b.cost : a.unitID < b.unitID;
        }
    };
    // Higher level first; equal levels by unit ID.
    struct SortByUnitLvDESCFunctor {
        bool operator()(const UISelectLeaderUnitParam& a, const UISelectLeaderUnitParam& b) const {
            return a.level != b.level ? a.level > b.level : a.unitID < b.unitID;
        }
    };

    // The row of the default layout: the selected button stays down and is the leader.
    class LeaderSelectLayer : public BattleUnitSelectLayer {
    public:
        static LeaderSelectLayer* createWithUnitIDArray(const std::vector<BattleUnitSelectComponent::ButtonForm>& forms,
                                                        int leaderUnitID, const MapUnitID2UnitCondition& conditions);
        bool isSelectedButtonMoveUp() const override { return false; }
        bool isSelectedButtonSetLeader() const override { return true; }
        std::string getUnitCheckMarkFrameName() const override { return "ui_common_unit_check.png"; }
        // Scrolls the row so that the unit's icon, less 60 x the icon scale, sits at x.
        void setIconPositionToPointX(int unitID, float x);

    protected:
        LeaderSelectLayer() = default;
    };

    static constexpr int kGridColumns = 6;
    // Above the first row of the grid.
    static constexpr float kGridTopMargin = 24.f;
    static constexpr int kSaveMode = 31;
    static constexpr int kTitleBasisIcon = 5;
    static constexpr const char* kGridViewName = "ScrollView_hrz";
    static constexpr const char* kGridButtonTemplate = "SelectLeader.unit_button";

    static UISelectLeader* create(int leaderUnitID, const MapUnitID2UnitCondition& conditions);
    static const char* GetConstText(const char* textID) { return getConstText(textID); }
    // The unit lists' last order: 0 by cost, else by level.
    static int getSelectUnitSortMode();
    // The player's units other than the cannon and those of level 0 that have a master record.
    static void getSelectLeaderUnitParamList(const CslTown::PlayerInfo& player, const MapUnitID2UnitCondition& conditions,
                                             std::vector<UISelectLeaderUnitParam>& out);
    // The list in the order of the sort mode.
    static void sortSelectLeaderUnitParamList(std::vector<UISelectLeaderUnitParam>& list, int sortMode);
    // Rows of six for n units.
    static int getGridRowCount(int n) { return (n + kGridColumns - 1) / kGridColumns; }
    const char* getUIBaseName() const override { return kName; }
    virtual bool init(int leaderUnitID, const MapUnitID2UnitCondition& conditions);
    void update(float dt) override;
    // The grid scrolls to the selected unit's button.
    void onEnter() override;

    // Below 0 ends the panel (undecided) showing 0; else a tick and the number.
    void setCountDown(int n);

    int getStep() const { return step; }
    bool isDecided() const { return decided; }
    int getSelectedUnitID() const { return selectedUnitID; }
    const MapUnitID2UnitCondition& getConditions() const { return conditions; }
    bool isDefaultUI() const { return layoutKind == 0; }
    bool isVerticalUI() const { return layoutKind == 1; }
    LeaderSelectLayer* getLeaderLayer() const { return leaderLayer; }
    // The vertical layout's buttons by unit ID, and their view.
    const std::map<int, engine::ui::Widget*>& getGridButtons() const { return gridButtons; }
    engine::ui::ScrollView* getGridView() const { return gridView; }

protected:
    UISelectLeader() : UIBase(kName, kLayoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_NONE) {}

private:
    using GUIBase::init;
    void showCount(int n);
    void initWidget();
    void initDefaultUI(int leaderUnitID);
    void initVerticalUI(int leaderUnitID);
    // The clone named after its unit, registered, placed and given the unit's
    // icon and condition mark; false, leaving it out, without an icon.
    bool setupCloneButton(engine::ui::Widget* button, const engine::Point& position,
                          const UISelectLeaderUnitParam& param);
    // The check mark and the leader label on that unit's button only.
    void selectUnitButton(int unitID);
    void disableGrid();
    // A new leader: the tap sound and the remembered choice; nothing for the current one.
    void selectLeader(int unitID);

    int step = kStepNew;
    bool decided = false;
    int selectedUnitID = 0;
    int countDownLabel = -1;
    MapUnitID2UnitCondition conditions;
    int layoutKind = 0;
    LeaderSelectLayer* leaderLayer = nullptr;  // a child while the panel lives
    engine::ui::ScrollView* gridView = nullptr;   // in the layout while the panel lives
    std::map<int, engine::ui::Widget*> gridButtons;  // children of the view
};

}  // namespace BtlClient
