/*
 * Keeps lists of units with their chosen positions, puts them in cost or level order and lays
 * their buttons out as a scrolling grid. A screen sorts a list into a display list, calls layout
 * to measure the grid, then clones the template once per unit, registers each clone with add and
 * hides the template with finish. Afterwards place moves the existing buttons to match a new
 * order, so re-sorting needs no new widgets. The position fields in the entries are one-based, and
 * zero means not chosen. The sort switches and the explain clock only report what should change;
 * the caller acts on the answer.
 */
#include "CastleTown/UISelectUnitElement.h"

#include <algorithm>
#include <cstring>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"
#include "CastleTown/ui/UIUtil.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "Util/SaveData.h"

namespace CslTown {

namespace {

// Null both when the master data is not loaded and when the lookup yields nothing, so callers test
// one result.
const DataBase::MasterUnitParameter* masterOf(int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    return master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}

// Without a player, or for a unit absent from the player's deck info, the level counts as 1, so
// such units still sort among the others.
int levelOf(const PlayerInfo* player, int unitID) {
    if (!player) return 1;
    const UnitInfo* unit = player->getDeckInfo().mUnits.getByUnitID(unitID);
    return unit ? unit->mLv : 1;
}

// Indexed by sort type: showSortSwitches compares the row with the type, so the order here must
// follow the sort constants.
const char* const kSwitchNames[UISelectUnitElement::kSwitchCount] = {"switch_cost", "switch_level", "switch_name"};

}  // namespace

// --- the list ------------------------------------------------------------------

int UISelectUnitElement::UnitParamList::getSelectedCount() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const UnitParam& p) { return p.selectIndex > 0; }));
}

// Points into the list itself, so writing through it changes the entry. Sorting or clearing the
// list makes the pointer stale. With duplicate IDs the first entry wins.
UISelectUnitElement::UnitParam* UISelectUnitElement::UnitParamList::findByUnitID(int unitID) {
    for (UnitParam& p : *this)
        if (p.unitID == unitID) return &p;
    return nullptr;
}

const UISelectUnitElement::UnitParam* UISelectUnitElement::UnitParamList::findByUnitID(int unitID) const {
    for (const UnitParam& p : *this)
        if (p.unitID == unitID) return &p;
    return nullptr;
}

bool UISelectUnitElement::UnitParamList::isSelectedLeader() const {
    return std::any_of(begin(), end(), [](const UnitParam& p) { return p.selectIndex == 1; });
}

// Position 1 is the leader; 0 is returned when no entry holds it.
int UISelectUnitElement::UnitParamList::getLeaderUnitID() const {
    for (const UnitParam& p : *this)
        if (p.selectIndex == 1) return p.unitID;
    return 0;
}

void UISelectUnitElement::UnitParamList::clearSelected() {
    for (UnitParam& p : *this) p.selectIndex = 0;
}

int UISelectUnitElement::UnitParamList::getOnHoldUnitCount() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const UnitParam& p) { return p.onHoldIndex > 0; }));
}

void UISelectUnitElement::UnitParamList::clearAllOnHoldIndex() {
    for (UnitParam& p : *this) p.onHoldIndex = 0;
}

int UISelectUnitElement::UnitParamList::getSubLeaderCount() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const UnitParam& p) { return p.subLeaderIndex > 0; }));
}

void UISelectUnitElement::UnitParamList::clearAllSubLeaderIndex() {
    for (UnitParam& p : *this) p.subLeaderIndex = 0;
}

// --- the orders ----------------------------------------------------------------

bool UISelectUnitElement::SortByCostASCFunctor::operator()(const UnitParam& a, const UnitParam& b) const {
    // Units without master data go last: a missing left side is never smaller, a missing right
    // side always loses, and two missing ones tie. This keeps the comparison consistent, as
    // std::sort requires.
    const DataBase::MasterUnitParameter* ma = masterOf(a.unitID);
    if (!ma) return false;
    const DataBase::MasterUnitParameter* mb = masterOf(b.unitID);
    if (!mb) return true;
    if (ma->cost != mb->cost) return ma->cost < mb->cost;
    // Equal costs fall back to the ID, since std::sort does not keep the original order of ties.
    return ma->ID < mb->ID;
}

bool UISelectUnitElement::SortByUnitLvFunctor::operator()(const UnitParam& a, const UnitParam& b) const {
    const DataBase::MasterUnitParameter* ma = masterOf(a.unitID);
    if (!ma) return false;
    const DataBase::MasterUnitParameter* mb = masterOf(b.unitID);
    if (!mb) return true;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int la = levelOf(player, a.unitID);
    const int lb = levelOf(player, b.unitID);
    // Only the level comparison turns with mbAscending; units on the same level stay in ascending
    // ID order either way.
    if (la != lb) return mbAscending ? la < lb : la > lb;
    return ma->ID < mb->ID;
}

void UISelectUnitElement::sortUnitIDArr(int sortType, const UnitParamList& src, UnitParamList& dst) {
    // Clearing dst would empty src when both are the same list, so that case sorts from a copy.
    if (&src == &dst) {
        const UnitParamList copy(src);
        sortUnitIDArr(sortType, copy, dst);
        return;
    }
    dst.clear();
    dst.insert(dst.end(), src.begin(), src.end());
    // Any other sort type leaves dst in the order of src.
    if (sortType == kSortCost) std::sort(dst.begin(), dst.end(), SortByCostASCFunctor());
    else if (sortType == kSortLevel) std::sort(dst.begin(), dst.end(), SortByUnitLvDESCFunctor());
}

int UISelectUnitElement::getDefaultSortType() { return Util::SaveData::getInt(kSortRecord, kSortKey, 0); }

void UISelectUnitElement::saveDefaultSortType(int type) { Util::SaveData::setInt(kSortRecord, kSortKey, type); }

const char* UISelectUnitElement::switchName(int sortType) {
    return sortType >= 0 && sortType < kSwitchCount ? kSwitchNames[sortType] : nullptr;
}

int UISelectUnitElement::nextSortTypeOfReleased(const std::string& screenName, const char* released) {
    if (!released) return -1;
    // The next table: the cost switch sets the level order and back.
    static const struct {
        const char* name;
        int next;
    } kNext[] = {{"switch_cost", kSortLevel}, {"switch_level", kSortCost}};
    for (const auto& row : kNext) {
        const std::string full = screenName + "." + row.name;
        // Compares only the length of the full name, so a released name with a suffix after it
        // matches too.
        if (std::strncmp(released, full.c_str(), full.size()) == 0) return row.next;
    }
    return -1;
}

bool UISelectUnitElement::showSortSwitches(GUIBase* screen, int sortType) {
    // False means the type has no switch to show. A null screen still gives true for a valid type,
    // so the call can serve as a plain check.
    if (sortType != kSortCost && sortType != kSortLevel) return false;
    if (!screen) return true;
    for (int row = 0; row < kSwitchCount; ++row) {
        const std::string name = screen->getScreenName() + "." + kSwitchNames[row];
        engine::ui::Widget* button = GUIBase::getChildByNameRec(screen->getRootWidget(), name);
        if (!button) continue;
        // The visible switch names the current order; tapping it leads to the other one through
        // nextSortTypeOfReleased.
        const bool on = row == sortType;
        button->setVisible(on);
        button->setTouchEnabled(on);
    }
    return true;
}

// --- the explain texts

bool ExplainRotation::advance(float dt, size_t count) {
    if (count == 0) return false;
    mClock += dt;
    if (mClock < kInterval) return false;
    // Subtracting keeps the time beyond the interval, so late frames do not slow the rotation. A
    // call moves at most one text on, however large dt is.
    mClock -= kInterval;
    mIndex = (mIndex + 1) % count;
    // A single text wraps onto itself, so no redraw is reported.
    return count > 1;
}

// --- the grid of unit buttons

engine::ui::Widget* UnitButtonGrid::layout(GUIBase* screen, engine::ui::Widget* root, const char* templateName,
                                           float extraWidth, size_t count) {
    using engine::ui::Widget;
    clear();
    mColumns = extraWidth > kWideExtraWidth ? kColumns + 1 : kColumns;
    auto child = [root](const char* name) { return root ? GUIBase::getChildByNameRec(root, name) : nullptr; };
    auto* view = dynamic_cast<engine::ui::ScrollView*>(child("ScrollView"));
    mpView = view;
    mpTemplate = nullptr;
    if (!view) return nullptr;
    // Widened once; a later layout only rebuilds the buttons.
    const float w = mbWidened ? 0.f : extraWidth;
    mbWidened = true;
    view->setPositionX(view->getPositionX() - w / 2.f);
    view->setSize(engine::Size(view->getSize().width + w, view->getSize().height));
    if (Widget* tab = child("tab_frame")) tab->setSize(engine::Size(tab->getSize().width + w, tab->getSize().height));
    if (Widget* foundation = child("tab_foundation")) foundation->setPositionX(foundation->getPositionX() - w / 2.f);
    if (Widget* sort = child("pivot_sort")) {
        sort->setEnabled(true);
        sort->setVisible(true);
        sort->setPositionX(sort->getPositionX() + w / 2.f);
    }
    if (screen) screen->setLabelText("text_sort", UIUtil::textOf("UI_TXT_UNI_SORT_EXPLAIN"), false);

    Widget* templ = GUIBase::getChildByNameRec(view, templateName);
    if (!templ) return nullptr;
    mpTemplate = templ;
    mOrigin = templ->getPosition();
    // Spreads the columns so the right margin equals the left: width 640, origin 80 and 5 columns
    // give (640 - 160) / 4 = 120, placing the last column at 560.
    mCell = engine::Size((view->getSize().width - 2.f * mOrigin.x) / static_cast<float>(mColumns - 1),
                         templ->getSize().height);
    // Rounds up, so 11 units in 5 columns take 3 rows.
    const int rows = (static_cast<int>(count) + mColumns - 1) / mColumns;
    const float inner = 100.f + mCell.height * static_cast<float>(rows);
    if (inner > view->getSize().height) {
        // Rows run downwards from the origin, so it rises by the surplus height. With cells 120
        // high, 3 rows need 460; in a view of 400 the origin goes up 60. The origin is read afresh
        // from the template, so repeated layouts do not add up.
        mOrigin.y += inner - view->getSize().height;
        view->setInnerContainerSize(engine::Size(view->getSize().width, inner));
    } else {
        view->setInnerContainerSize(view->getSize());
    }
    return templ;
}

engine::ui::Widget* UnitButtonGrid::cloneTemplate() const {
    if (!mpTemplate || !mpView) return nullptr;
    engine::ui::Widget* button = mpTemplate->clone();
    if (button) mpView->addChild(button);
    return button;
}

engine::Point UnitButtonGrid::placeOf(int index) const {
    // Fills row by row: with 5 columns, index 7 is column 2 of row 1, one cell height below the
    // origin.
    return engine::Point(mOrigin.x + static_cast<float>(index % mColumns) * mCell.width,
                         mOrigin.y - static_cast<float>(index / mColumns) * mCell.height);
}

void UnitButtonGrid::add(int unitID, engine::ui::Widget* button) {
    // The first button registered for a unit is kept; null or a repeated ID is ignored.
    if (button && !getButton(unitID)) mButtons.emplace_back(unitID, button);
}

void UnitButtonGrid::finish() {
    if (!mpTemplate) return;
    mpTemplate->setVisible(false);
    mpTemplate->setEnabled(false);
}

void UnitButtonGrid::place(const UISelectUnitElement::UnitParamList& order) const {
    for (size_t i = 0; i < order.size(); ++i) {
        const int unit = order[i].unitID;
        // A skipped entry still uses up its index, leaving an empty cell in the grid.
        if (unit <= 0) continue;
        if (engine::ui::Widget* button = getButton(unit)) button->setPosition(placeOf(static_cast<int>(i)));
    }
}

void UnitButtonGrid::clear() {
    // The buttons are children of the scroll view, so they must leave it before the list forgets
    // them.
    for (const auto& entry : mButtons) entry.second->removeFromParent();
    mButtons.clear();
}

engine::ui::Widget* UnitButtonGrid::getButton(int unitID) const {
    for (const auto& [id, button] : mButtons)
        if (id == unitID) return button;
    return nullptr;
}

}  // namespace CslTown
