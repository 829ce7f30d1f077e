#include "CastleTown/UISelectUnitElement.h"

#include <algorithm>
#include <cstring>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUIBase.h"
#include "engine/ui/Widget.h"
#include "Util/SaveData.h"

namespace CslTown {

namespace {

const DataBase::MasterUnitParameter* masterOf(int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    return master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
}

int levelOf(const PlayerInfo* player, int unitID) {
    if (!player) return 1;
    const UnitInfo* unit = player->getDeckInfo().mUnits.getByUnitID(unitID);
    return unit ? unit->mLv : 1;
}

const char* const kSwitchNames[UISelectUnitElement::kSwitchCount] = {"switch_cost", "switch_level", "switch_name"};

}  // namespace

// --- the list ------------------------------------------------------------------

int UISelectUnitElement::UnitParamList::getSelectedCount() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const UnitParam& p) { return p.mSelectIndex > 0; }));
}

UISelectUnitElement::UnitParam* UISelectUnitElement::UnitParamList::findByUnitID(int unitID) {
    for (UnitParam& p : *this)
        if (p.mUnitID == unitID) return &p;
    return nullptr;
}

const UISelectUnitElement::UnitParam* UISelectUnitElement::UnitParamList::findByUnitID(int unitID) const {
    for (const UnitParam& p : *this)
        if (p.mUnitID == unitID) return &p;
    return nullptr;
}

bool UISelectUnitElement::UnitParamList::isSelectedLeader() const {
    return std::any_of(begin(), end(), [](const UnitParam& p) { return p.mSelectIndex == 1; });
}

int UISelectUnitElement::UnitParamList::getLeaderUnitID() const {
    for (const UnitParam& p : *this)
        if (p.mSelectIndex == 1) return p.mUnitID;
    return 0;
}

void UISelectUnitElement::UnitParamList::clearSelected() {
    for (UnitParam& p : *this) p.mSelectIndex = 0;
}

int UISelectUnitElement::UnitParamList::getOnHoldUnitCount() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const UnitParam& p) { return p.mOnHoldIndex > 0; }));
}

void UISelectUnitElement::UnitParamList::clearAllOnHoldIndex() {
    for (UnitParam& p : *this) p.mOnHoldIndex = 0;
}

int UISelectUnitElement::UnitParamList::getSubLeaderCount() const {
    return static_cast<int>(std::count_if(begin(), end(), [](const UnitParam& p) { return p.mSubLeaderIndex > 0; }));
}

void UISelectUnitElement::UnitParamList::clearAllSubLeaderIndex() {
    for (UnitParam& p : *this) p.mSubLeaderIndex = 0;
}

// --- the orders ----------------------------------------------------------------

bool UISelectUnitElement::SortByCostASCFunctor::operator()(const UnitParam& a, const UnitParam& b) const {
    const DataBase::MasterUnitParameter* ma = masterOf(a.mUnitID);
    if (!ma) return false;
    const DataBase::MasterUnitParameter* mb = masterOf(b.mUnitID);
    if (!mb) return true;
    if (ma->cost != mb->cost) return ma->cost < mb->cost;
    return ma->ID < mb->ID;
}

bool UISelectUnitElement::SortByUnitLvFunctor::operator()(const UnitParam& a, const UnitParam& b) const {
    const DataBase::MasterUnitParameter* ma = masterOf(a.mUnitID);
    if (!ma) return false;
    const DataBase::MasterUnitParameter* mb = masterOf(b.mUnitID);
    if (!mb) return true;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int la = levelOf(player, a.mUnitID);
    const int lb = levelOf(player, b.mUnitID);
    if (la != lb) return mbAscending ? la < lb : la > lb;
    return ma->ID < mb->ID;
}

void UISelectUnitElement::sortUnitIDArr(int sortType, const UnitParamList& src, UnitParamList& dst) {
    if (&src == &dst) {
        const UnitParamList copy(src);
        sortUnitIDArr(sortType, copy, dst);
        return;
    }
    dst.clear();
    dst.insert(dst.end(), src.begin(), src.end());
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
        if (std::strncmp(released, full.c_str(), full.size()) == 0) return row.next;
    }
    return -1;
}

bool UISelectUnitElement::showSortSwitches(GUIBase* screen, int sortType) {
    if (sortType != kSortCost && sortType != kSortLevel) return false;
    if (!screen) return true;
    for (int row = 0; row < kSwitchCount; ++row) {
        const std::string name = screen->getScreenName() + "." + kSwitchNames[row];
        engine::ui::Widget* button = GUIBase::getChildByNameRec(screen->getRootWidget(), name);
        if (!button) continue;
        const bool on = row == sortType;
        button->setVisible(on);
        button->setTouchEnabled(on);
    }
    return true;
}

}  // namespace CslTown
