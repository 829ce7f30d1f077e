/*
 * Keeps the player's units and eggs, fills them from the server's JSON and mirrors the training
 * flag in a save record for each unit. The unit ID ties these together: it keys both arrays and
 * the save record, so it must be set before the flag is read or written. Loading the JSON does not
 * touch the flag; initWithSaveData brings it in as a separate step. Hatching removes an egg and
 * passes a new unit through the same array loader that server data uses.
 */
#include "CastleTown/UnitInfo.h"

#include <algorithm>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitSaveData.h"
#include "Util/JsonValue.h"

namespace CslTown {

using Util::JsonValue;

void UnitInfo::clear() {
    mUnitID = 0;
    mLv = 1;
    mExp = 0;
    mSkillLevel = 1;
    mUnitConditionLv = 0;
    mUnitConditionMode = 0;
    mOnHoldFlg = 0;
    mGradeIconID = 0;
    mSubleaderIndex = 0;
    mLeaderSkillLevel = 0;
    mCheckedAtTraining = false;
}

int UnitInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "unitID", mUnitID);
    JsonValue::readInt(json, "lv", mLv);
    JsonValue::readInt(json, "exp", mExp);
    JsonValue::readInt(json, "skillLevel", mSkillLevel);
    JsonValue::readString(json, "name", mName);
    JsonValue::readInt(json, "unitConditionLv", mUnitConditionLv);
    JsonValue::readInt(json, "unitConditionMode", mUnitConditionMode);
    JsonValue::readInt(json, "onHoldFlg", mOnHoldFlg);
    JsonValue::readInt(json, "gradeIconID", mGradeIconID);
    JsonValue::readInt(json, "subleaderIndex", mSubleaderIndex);
    JsonValue::readInt(json, "leaderSkillLevel", mLeaderSkillLevel);
    return 1;
}

// Stored under the record's own position, so a second piece for the same position replaces the
// first. The pointer is borrowed from the master data and is not freed here; null is ignored.
void UnitInfo::setEquipBugu(const DataBase::MasterUnitBugu* bugu) {
    if (bugu) mEquipBugu[bugu->bguEqPos] = bugu;
}

const DataBase::MasterUnitBugu* UnitInfo::getEquipBugu(EBuguKind kind) const {
    auto it = mEquipBugu.find(kind);
    return it == mEquipBugu.end() ? nullptr : it->second;
}

void UnitInfo::getEquipBuguList(std::vector<const DataBase::MasterUnitBugu*>& out) const {
    for (const auto& entry : mEquipBugu) out.push_back(entry.second);
}

void UnitInfo::initWithSaveData() {
    if (mUnitID > 0) mCheckedAtTraining = UnitSaveData(mUnitID).isCheckedAtTraining();
}

// Changes the flag in memory and in the save record together, so a later initWithSaveData reads
// back the same state. Without a unit ID there is no record to write, and nothing changes.
void UnitInfo::checkedAtTraining(bool seen) {
    if (mUnitID < 1) return;
    mCheckedAtTraining = seen;
    UnitSaveData(mUnitID).checkAtTraining(seen);
}

int DeckInfo::initWithJson(const Json::Value& json) {
    mUnits.initArray(json, "unit", "unitID");
    mEggs.initArray(json, "unitEgg", "unitID");
    return 1;
}

void DeckInfo::release() {
    mUnits.releaseArray();
    mEggs.releaseArray();
}

// Only units are visited; eggs keep the flag at its cleared value.
void DeckInfo::initWithSaveData() {
    for (UnitInfo* unit : mUnits) unit->initWithSaveData();
}

void DeckInfo::initDefaultUnit() {
    auto* unit = new UnitInfo();
    unit->setUnitID(10000);
    mUnits.push_back(unit);
}

// Without such an egg it returns 0 and changes nothing.
int DeckInfo::hatchEgg(int unitID) {
    auto it = std::find_if(mEggs.begin(), mEggs.end(), [unitID](const UnitInfo* egg) { return egg->mUnitID == unitID; });
    if (it == mEggs.end()) return 0;
    // The pointer is taken out first because erase invalidates the iterator, and the egg itself
    // still has to be deleted.
    UnitInfo* egg = *it;
    mEggs.erase(it);
    delete egg;
    Json::Value unit(Json::objectValue);
    unit["unitID"] = unitID;
    unit["lv"] = 1;
    unit["exp"] = 0;
    Json::Value hatched(Json::objectValue);
    // Wrapped in a one-element "unit" array, the shape DeckInfo::initWithJson loads units from.
    hatched["unit"].append(unit);
    mUnits.initArray(hatched, "unit", "unitID");
    return 1;
}

UnitInfo* DeckInfo::getUnitInfo(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= mUnits.size()) return nullptr;
    return mUnits[static_cast<size_t>(index)];
}

// The result is in `out`; the return value is 0 whatever was added.
int DeckInfo::getUnitIDArray(std::vector<int>& out) const {
    for (const UnitInfo* unit : mUnits) out.push_back(unit->mUnitID);
    return 0;
}

int DeckInfo::getEggIDListCanGet(int eggGetType, std::vector<int>& out) const {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    // Without master data nothing is added, and the count covers what `out` already held: 2 ids
    // passed in give 2.
    if (!master) return static_cast<int>(out.size());
    std::vector<int> ids;
    master->mMasterUnitParameterArray.getIDListByEggGetType(ids, eggGetType);
    // Ownership is checked against the current player's deck, not against the object this is
    // called on.
    const DeckInfo& owned = GetCurrentPlayerInfo()->getDeckInfo();
    for (int id : ids) {
        if (owned.mUnits.getByUnitID(id) || owned.mEggs.getByUnitID(id)) continue;
        out.push_back(id);
    }
    return static_cast<int>(out.size());
}

int DeckInfo::getEggIDCountCanGet(int eggGetType) const {
    std::vector<int> ids;
    return getEggIDListCanGet(eggGetType, ids);
}

}  // namespace CslTown
