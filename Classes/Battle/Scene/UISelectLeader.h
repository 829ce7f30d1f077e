#pragma once
// The leader choice between two games of a league battle that the player
// lost and chose to continue: created by the result layer with the current
// leader and the units' condition marks, fed the continuance count-down;
// the layer watches the selected leader and the decision. So far the panel
// frame, the count-down and the decide button; the unit row and the grid
// come with the pre-battle panels.

#include <map>

#include "Battle/Scene/UIBase.h"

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

    static UISelectLeader* create(int leaderUnitID, const MapUnitID2UnitCondition& conditions);
    const char* getUIBaseName() const override { return kName; }
    virtual bool init(int leaderUnitID, const MapUnitID2UnitCondition& conditions);
    void update(float dt) override;

    // Below 0 ends the panel (undecided) showing 0; else a tick and the number.
    void setCountDown(int n);

    int getStep() const { return step; }
    bool isDecided() const { return decided; }
    int getSelectedUnitID() const { return selectedUnitID; }
    const MapUnitID2UnitCondition& getConditions() const { return conditions; }

protected:
    UISelectLeader() : UIBase(kName, kLayoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_NONE) {}

private:
    using GUIBase::init;
    void showCount(int n);

    int step = kStepNew;
    bool decided = false;
    int selectedUnitID = 0;
    int countDownLabel = -1;
    MapUnitID2UnitCondition conditions;
};

}  // namespace BtlClient
