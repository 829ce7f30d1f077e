#pragma once
// What every unit selection screen of the town shares: the entry of one
// selectable unit, the list a caller fills and hands to a screen, the two
// sort orders with their comparators, the order the player last chose (save
// record 4) and the sort switches by which a screen shows and changes it.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"

class GUIBase;

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class UISelectUnitElement {
public:
    // One unit of a list; callers fill what their list needs, the rest 0.
    struct UnitParam {
        int unitID = 0;          // a button is only made for an ID above 0
        int iconCount = 0;       // a badge on the icon when above 0
        int selectIndex = 0;     // 0 not selected, 1 the leader, 2 and above other selected units
        int onHoldIndex = 0;     // 1-based bench position; 0 not on the bench
        int subLeaderIndex = 0;  // 1-based sub-leader position; 0 not a sub-leader
        int leaderSkillLevel = 0;
        bool isChecked = false;  // the button starts with its check mark shown
        bool isNew = false;      // the icon carries the "new" mark
    };

    // The caller's units in the order it wants them listed; screens copy it.
    class UnitParamList : public std::vector<UnitParam> {
    public:
        using std::vector<UnitParam>::vector;
        virtual ~UnitParamList() = default;
        UnitParamList(const UnitParamList&) = default;
        UnitParamList& operator=(const UnitParamList&) = default;
        UnitParamList(UnitParamList&&) = default;
        UnitParamList& operator=(UnitParamList&&) = default;

        int getSelectedCount() const;
        // The first entry with that ID, or null.
        UnitParam* findByUnitID(int unitID);
        const UnitParam* findByUnitID(int unitID) const;
        bool isSelectedLeader() const;
        // The first leader's unit ID, 0 without one.
        int getLeaderUnitID() const;
        void clearSelected();
        int getOnHoldUnitCount() const;
        void clearAllOnHoldIndex();
        int getSubLeaderCount() const;
        void clearAllSubLeaderIndex();
    };

    // Sort types: 0 by cost, 1 by the player's level; any other value keeps
    // the caller's order.
    static constexpr int kSortCost = 0;
    static constexpr int kSortLevel = 1;
    static constexpr int kSortName = 2;

    // Lower cost first, then lower master ID; units without master record last.
    struct SortByCostASCFunctor {
        bool operator()(const UnitParam& a, const UnitParam& b) const;
    };
    // By the player's level of the unit (1 when not owned), then lower master
    // ID; units without master record last.
    struct SortByUnitLvFunctor {
        explicit SortByUnitLvFunctor(bool ascending) : mbAscending(ascending) {}
        bool operator()(const UnitParam& a, const UnitParam& b) const;
        bool mbAscending;
    };
    struct SortByUnitLvDESCFunctor : SortByUnitLvFunctor {
        SortByUnitLvDESCFunctor() : SortByUnitLvFunctor(false) {}
    };

    // `dst` becomes a copy of `src` sorted by the order (a plain copy for any
    // order but 0 and 1).
    static void sortUnitIDArr(int sortType, const UnitParamList& src, UnitParamList& dst);

    static constexpr int kSortRecord = 4;
    static constexpr const char* kSortKey = "LAST_SORT_TYPE";
    // The remembered order; 0 when none was chosen.
    static int getDefaultSortType();
    static void saveDefaultSortType(int type);

    // The sort switches of a screen: one button per order under the
    // screen's prefix ("CsltSelUnt.switch_cost").
    static constexpr int kSwitchCount = 3;
    static const char* switchName(int sortType);  // "switch_cost", ... ; null out of range
    // The order a released name sets: 1 for the cost switch, 0 for the level
    // switch, -1 for anything else.
    static int nextSortTypeOfReleased(const std::string& screenName, const char* released);
    // Only 0 and 1 are orders to show: the one switch of that order becomes
    // visible and touchable, the others hidden; false (and nothing changed)
    // for any other value. The caller stores and saves the order on true.
    static bool showSortSwitches(GUIBase* screen, int sortType);
};

// The explain texts under a selection screen: the next one every 3.0
// seconds, from the first, round and round.
class ExplainRotation {
public:
    static constexpr float kInterval = 3.f;
    void reset() {
        mIndex = 0;
        mClock = 0.f;
    }
    // True when the time moved the rotation on to another text.
    bool advance(float dt, size_t count);
    size_t index() const { return mIndex; }

private:
    size_t mIndex = 0;
    float mClock = 0.f;
};

// The grid of unit buttons the selection screens build in their layout's
// "ScrollView" from its template button: five columns, six when the
// screen's extra width is above 116; the view, "tab_frame", "tab_foundation"
// and "pivot_sort" widened by that width on the first layout only; the
// inner height 100 plus one cell per row. Buttons are cloned in list order
// and later moved into a display order.
class UnitButtonGrid {
public:
    static constexpr int kColumns = 5;
    static constexpr float kWideExtraWidth = 116.f;

    // Removes the buttons, lays the view out for `count` entries and returns
    // the template (hidden and disabled by `finish`), or null without one.
    engine::ui::Widget* layout(GUIBase* screen, engine::ui::Widget* root, const char* templateName,
                               float extraWidth, size_t count);
    // A clone of the template added to the view; null when it cannot be made.
    engine::ui::Widget* cloneTemplate() const;
    engine::Point placeOf(int index) const;
    // Keeps the first button of each unit ID.
    void add(int unitID, engine::ui::Widget* button);
    void finish();
    // Each listed unit's button to its place in `order`.
    void place(const UISelectUnitElement::UnitParamList& order) const;
    void clear();

    engine::ui::Widget* getButton(int unitID) const;
    const std::vector<std::pair<int, engine::ui::Widget*>>& getButtons() const { return mButtons; }
    int getColumns() const { return mColumns; }

private:
    std::vector<std::pair<int, engine::ui::Widget*>> mButtons;  // first button per ID, in list order
    engine::ui::Widget* mpView = nullptr;
    engine::ui::Widget* mpTemplate = nullptr;
    int mColumns = kColumns;
    engine::Point mOrigin;
    engine::Size mCell;
    bool mbWidened = false;
};

}  // namespace CslTown
