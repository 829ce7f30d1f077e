#pragma once
// The town's one-of-many unit picker: every unit its caller lists as a grid
// of buttons ("unt<unit ID>") in the town's window frame, beside the unit
// detail panel. A first tap checks a unit (and voices it), a second tap on
// the same unit, or the panel's decide button, decides it; the caller polls
// for the decided unit, the frame's back and close. The sort switches order
// the grid by cost or level; the order is remembered in save record 4.
// One live instance.

#include <string>
#include <vector>

#include "CastleTown/UISelectUnitElement.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class MainController;
class UIUnitDetail;

class UISelectUnit : public GUIBase, public Singleton<UISelectUnit> {
public:
    static constexpr const char* kName = "CsltSelUnt";
    static constexpr const char* kLayoutFile = "cld_unit3.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr const char* kUnitButtonFormat = "unt%d";
    // Explain texts change this often (seconds).
    static constexpr float kExplainInterval = 3.f;
    // An event-subject icon shows this many frames before the next one.
    static constexpr int kIconHoldFrames = 40;
    // Columns, and the extra screen width beyond which there is one more.
    static constexpr int kColumns = 5;
    static constexpr float kWideExtraWidth = 116.f;
    // The leader explain texts are looked for from 0 up to this index.
    static constexpr int kLeaderExplainCount = 10;

    struct Config {
        int mUnitID = 0;  // checked when the screen opens
        const char* mTitleKey = "UI_TTL_UNIT_SEL";
        int mTitleIcon = 5;
        bool showDetailPanel = true;
        int mBgKind = 1;      // the detail panel's background; also picks the explain texts
        int mBgRecordID = 1;  // the building's level behind the unit
        bool showCondition = false;
        const char* explainKey = nullptr;  // one explain text instead of the kind's
    };

    // One button's cycle of event-subject icons.
    struct DailyLeaderUnitIcon {
        int mAlpha = 255;
        int mIndex = 0;
        int mState = 0;  // 0 fading in, 1 holding, 2 fading out
        int mCounter = 0;
        std::vector<engine::ui::Widget*> mIcons;
    };

    // Auto-released, hidden until opened; null when its layout cannot be
    // read. A live selector leaves its parent and gives way first.
    static UISelectUnit* create(MainController* controller);
    ~UISelectUnit() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    virtual void setup(const UISelectUnitElement::UnitParamList& units, const Config& config);
    virtual void open();
    virtual void close();
    virtual bool isBackPushed() const;
    virtual bool isClosePushed() const;
    // The decided unit, 0 while none.
    virtual int getPushedUnitID() const { return mPushedUnitID; }
    // The checked unit, 0 when none.
    virtual int getTemporaryUnitID() const { return mCheckedUnitID; }
    // The IDs of the entries selected beyond the leader, in list order; their count.
    virtual int getSelectedUnitList(std::vector<int>& out) const;
    virtual void clearResult() { mPushedUnitID = 0; }

    bool isCondUpperBtnPushed(bool clear);
    void clearCondUpperBtnPush() { mbCondUpperPushed = false; }
    // The cursor for callers with their own detail panel: moves by `step`,
    // wrapping at both ends, and checks the unit there.
    void updateNextSelectUnitID(int step);
    void pushArrowScreenChange(bool showInPanel);
    // Every listed unit the player owns shows its name from the unit record again.
    void allRenameUnit();

    // "unt10001".
    static std::string unitButtonName(int unitID);
    UIUnitDetail* getDetailPanel() const { return mpDetail; }
    int getColumns() const { return mGrid.getColumns(); }
    int getSortType() const { return mSortType; }
    int getCursor() const { return mCursor; }
    const UISelectUnitElement::UnitParamList& getDisplayList() const { return mDisplayList; }
    const std::vector<std::string>& getExplainTexts() const { return mExplainIDs; }
    const std::vector<DailyLeaderUnitIcon>& getIconCycles() const { return mIconCycles; }
    engine::ui::Widget* getUnitButton(int unitID) const;

    // The daily kind a battle-entry mode shows event-subject icons for; -1 none.
    static int dailyKindOfMode(int mode);

protected:
    UISelectUnit();

private:
    using GUIBase::init;
    void setupGrid();
    void setupCloneButton(engine::ui::Widget* button, const engine::Point& place,
                          const UISelectUnitElement::UnitParam& entry);
    void addEventSubjectIcons(engine::ui::Widget* button, int unitID, int& markZ);
    void addConditionMark(engine::ui::Widget* button, int unitID, int z);
    void setupExplain();
    void showExplain();
    void setupDetailPanel();
    void setSortType(int sortType);
    void placeButtons();
    void updateCursorPosition();
    void tapUnit(int unitID);
    void checkUnit(int unitID, bool voice);
    void showCheck(int unitID, bool on);
    void updateDetailPanel();
    void updateIconCycles();

    UISelectUnitElement::UnitParamList mFullList;
    UISelectUnitElement::UnitParamList mDisplayList;
    Config mConfig;
    std::string mTitleKey;
    std::string mExplainKey;
    UnitButtonGrid mGrid;
    int mSortType = 0;
    int mCheckedUnitID = 0;
    int mPushedUnitID = 0;
    int mCursor = -1;
    bool mbCondUpperPushed = false;
    bool mbShowCondition = false;
    std::vector<std::string> mExplainIDs;
    ExplainRotation mExplain;
    UIUnitDetail* mpDetail = nullptr;  // retained
    std::vector<DailyLeaderUnitIcon> mIconCycles;
    float mExtraWidth = 0.f;
};

}  // namespace CslTown
