#pragma once
// The controller behind the castle's equipment button: choose a unit, then
// put on pieces the player owns for it, one slot at a time. Each change is
// worn in the player state at once; leaving the equipment screen sends the
// slots that differ from what the unit wore before in one "unit/dressUp".
// Should the server refuse it, the unit wears its earlier pieces again. The
// castle's touch controller polls the result: 3 back from the unit list,
// 4 the window closed.

#include <json/json.h>

#include <deque>
#include <map>
#include <utility>
#include <vector>

#include "CastleTown/UIChgEquipTop.h"
#include "engine/scene/Node.h"

namespace CslTown {

class MainController;
class UISelectUnit;
class UIUnitDetail;

class ChgEquipCtrl : public engine::Node {
public:
    static constexpr const char* kLastUnitKey = "LAST_EQ_UNIT";
    static constexpr int kLastUnitRecord = 4;
    static constexpr int kDefaultUnitID = 10000;

    enum EStep { STEP_DISABLE = 0, STEP_SEL_BUGU, STEP_SEL_UNIT, STEP_QUIT, STEP_MAX };
    enum EResult { RESULT_NONE = 0, RESULT_BACK = 3, RESULT_CLOSE = 4 };

    // Auto-released.
    static ChgEquipCtrl* create(MainController& controller);
    ~ChgEquipCtrl() override;
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;

    virtual void open();
    // Closes the unit selection, the equipment screen and the detail panel.
    virtual void close();
    int getResult() const { return mResult; }
    int getSelectUnitID() const { return mUnitID; }

    // Owned pieces of the unit's equipment table above level 0 not seen yet.
    static int getUncheckedCount(int unitID);
    // What the equipment screen offers for the unit: its owned pieces with
    // master records, non-rare first, then rare, each by ID.
    static std::vector<UIChgEquipTop::BuguParam> setupBuguParamList(int unitID);

    int getStep() const { return mStep; }
    UISelectUnit* getUnitSelect() const { return mpSelect; }
    UIUnitDetail* getDetail() const { return mpDetail; }
    UIChgEquipTop* getEquipTop() const { return mpEquipTop; }

private:
    explicit ChgEquipCtrl(MainController& controller) : mController(controller) {}

    int stepDisable(float dt);
    int stepSelBugu(float dt);
    int stepSelUnit(float dt);
    int stepQuit(float dt);
    static int (ChgEquipCtrl::*const mStepFunctions[STEP_MAX])(float);

    void openUnitSelect();
    void openEquipTop();
    void closeEquipTop();
    int finish(int result);
    void sendChangedEquipList();
    void changeTrnUnitAvatar();
    void recCmd_DressUp(const Json::Value& response);

    MainController& mController;
    UISelectUnit* mpSelect = nullptr;     // retained
    UIUnitDetail* mpDetail = nullptr;     // retained
    UIChgEquipTop* mpEquipTop = nullptr;  // retained
    int mStep = STEP_DISABLE;
    int mResult = RESULT_NONE;
    int mUnitID = 0;
    int mLastCheckedUnit = 0;
    std::map<int, int> mWornBefore;  // equip position -> piece, when the unit was chosen
    std::map<int, int> mChanges;     // equip position -> piece put on since
    // The requests awaiting their answer, oldest first: the unit and what it
    // wore before in the slots each one changed.
    std::deque<std::pair<int, std::map<int, int>>> mPending;
};

}  // namespace CslTown
