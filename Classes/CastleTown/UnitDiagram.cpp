/*
 * Turns the one-sided weakness and strength lists of the unit records into a table that can be
 * asked from either side, and gathers equipment ids for other screens. createTable has to run
 * before getDiagram, which otherwise finds nothing and returns empty lists. Sale dates are tested
 * at each query rather than when the table is built, so a unit appears once its time comes without
 * a rebuild. The equipment functions do not use the table: they read the current player and the
 * master records, and append to the caller's list.
 */
#include "CastleTown/UnitDiagram.h"

#include <algorithm>

#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"

namespace CslTown {
namespace {

// Highest unit ID allowed on either side of a relation. The walk in createTable ends at the first
// record above it, so it counts on records coming in ascending ID order.
constexpr int kLastUnitID = 50000;

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// std::unique only drops neighbouring duplicates, so the sort must come first.
void sortUnique(std::vector<int>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

// Each relation is entered from both ends: if unit 100 lists 200 as a weakness, 200 goes into the
// weak list of 100 and 100 into the strong list of 200.
void UnitDiagram::createTable() {
    if (mBuilt) return;
    mTable.clear();
    const DataBase::MasterUnitParameterArray& units = master()->mMasterUnitParameterArray;
    std::vector<int> list;
    for (const DataBase::MasterUnitParameter* u = units.get1stMasterUnitParameter(); u && u->ID <= kLastUnitID;
         u = units.getNextMasterUnitParameter(u)) {
        const int id = u->ID;
        u->getWeakUnitTable(list);
        for (int w : list) {
            if (w > kLastUnitID) continue;
            mTable[id].weak.push_back(w);
            mTable[w].strong.push_back(id);
        }
        u->getAtkDownUnitTable(list);
        for (int w : list) {
            if (w > kLastUnitID) continue;
            mTable[id].weak.push_back(w);
            mTable[w].strong.push_back(id);
        }
        u->getManualStrongUnitTable(list);
        for (int s : list) {
            if (s > kLastUnitID) continue;
            mTable[id].strong.push_back(s);
            mTable[s].weak.push_back(id);
        }
    }
    // The same pair can arrive twice, for instance from one unit's weak list and the other's
    // manual strong list, so repeats are removed once all records are in.
    for (auto& entry : mTable) {
        sortUnique(entry.second.strong);
        sortUnique(entry.second.weak);
    }
    mBuilt = true;
}

void UnitDiagram::getDiagram(int unitID, DiagramParam& out) const {
    out.strong.clear();
    out.weak.clear();
    auto it = mTable.find(unitID);
    if (it == mTable.end()) return;
    const Util::DateTime t = MainController::mpInstance ? MainController::mpInstance->getVServerTime() : Util::DateTime();
    auto onSale = [&t](int id) {
        Util::DateTime start;
        start.parse(master()->mMasterUnitParameterArray.getMasterUnitParameterWithID(id, true)->saleStartTime.c_str());
        // Strict comparison: a unit whose sale starts exactly at the current server time is still
        // left out.
        return start < t;
    };
    for (int id : it->second.strong)
        if (onSale(id)) out.strong.push_back(id);
    for (int id : it->second.weak)
        if (onSale(id)) out.weak.push_back(id);
}

void getNotHaveBuguIDList(int unitID, int position, std::vector<int>& out) {
    const DataBase::MasterUnitBuguArray& bugus = master()->mMasterUnitBuguArray;
    const std::vector<int>* ids = bugus.getBuguIDArrByUnitID(unitID, true);
    if (!ids) return;
    PlayerInfo* p = GetCurrentPlayerInfo();
    for (int id : *ids) {
        const DataBase::MasterUnitBugu* rec = bugus.getMasterUnitBuguWithBuguID(id, true);
        // Skipped only when both costs are below 1; costs of 0 and 5 keep the piece.
        if (rec->bguKeen < 1 && rec->bguKeen2 < 1) continue;
        if (position != 0 && rec->bguEqPos != position) continue;
        if (p->getBuguInfo(id)) continue;
        out.push_back(id);
    }
}

void getBuguKibiIDList(std::vector<int>& out) {
    for (const BuguKibidangoInfo* k : GetCurrentPlayerInfo()->mBuguKibidangos) out.push_back(k->mBuguID);
}

// Each filter is switched off by its own 0, so (10000, 0) gives all of that unit's pieces and (0,
// 5) gives position 5 for all units.
void getBuguIDList(int unitID, int position, std::vector<int>& out) {
    const DataBase::MasterUnitBuguArray& bugus = master()->mMasterUnitBuguArray;
    for (const BuguInfo* b : GetCurrentPlayerInfo()->mBugus) {
        const DataBase::MasterUnitBugu* rec = bugus.getMasterUnitBuguWithBuguID(b->mBuguID, true);
        if (position != 0 && rec->bguEqPos != position) continue;
        if (unitID != 0 && rec->bguUnitID != unitID) continue;
        out.push_back(b->mBuguID);
    }
}

bool isBringBugus(const std::vector<int>& ids) {
    if (ids.empty()) return false;
    std::vector<int> own;
    getBuguIDList(10000, 5, own);
    return std::any_of(ids.begin(), ids.end(),
                       [&own](int id) { return std::find(own.begin(), own.end(), id) != own.end(); });
}

}  // namespace CslTown
