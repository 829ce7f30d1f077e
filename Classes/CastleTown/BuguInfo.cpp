#include "CastleTown/BuguInfo.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/UnitSaveData.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"

namespace CslTown {

using Util::JsonValue;

namespace {

// The equipment table's record of the ID, the empty record when the table
// lacks it or no master data exists.
const DataBase::MasterUnitBugu& buguMaster(int buguID) {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterUnitBugu* record =
        master ? master->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(buguID, true) : nullptr;
    return record ? *record : DataBase::MasterUnitBugu::empty();
}

}  // namespace

int BuguInfo::initWithJson(const Json::Value& json) {
    readIntAny(json, "buguID", mBuguID);
    readIntAny(json, "equip", mEquip);
    return 1;
}

void BuguInfo::initWithSaveData() {
    if (mBuguID <= 0) return;
    const DataBase::MasterUnitBugu& m = buguMaster(mBuguID);
    if (m.bguLv >= 1 && m.bguUnitID >= 1) mChecked = UnitSaveData(m.bguUnitID).isBuguCheckedAtEquip(mBuguID) ? 1 : 0;
}

void BuguInfo::checked(bool seen) {
    if (mBuguID < 1) return;
    mChecked = seen ? 1 : 0;
    const DataBase::MasterUnitBugu& m = buguMaster(mBuguID);
    if (m.bguLv >= 1 && m.bguUnitID >= 1) UnitSaveData(m.bguUnitID).checkBuguAtEquip(mBuguID, seen);
}

int BuguKibidangoInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "buguID", mBuguID);
    JsonValue::readInt(json, "unitID", mUnitID);
    return 1;
}

int BuguCastleInfo::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "buguID", mBuguID);
    JsonValue::readInt(json, "equip", mEquip);
    JsonValue::readInt(json, "type", mType);
    return 1;
}

// The castle-equipment table always answers (its empty record for a missing
// ID), so the flag is read and written for every ID from 1.
void BuguCastleInfo::initWithSaveData() {
    if (mBuguID >= 1) mChecked = BuguCastleSaveData::isCheckCastleChange(mBuguID);
}

void BuguCastleInfo::checked(bool seen) {
    if (mBuguID < 1) return;
    mChecked = seen;
    BuguCastleSaveData::setCheckCastleChange(mBuguID, seen);
}

bool BuguCastleSaveData::isCheckCastleChange(int id) {
    const Json::Value* seen = Util::SaveData::getJson(kRecordNo, "chk_castle_change");
    if (!seen || !seen->isArray()) return false;
    for (const Json::Value& element : *seen) {
        if (JsonValue::toInt(element) == id) return true;
    }
    return false;
}

void BuguCastleSaveData::setCheckCastleChange(int id, bool seen) {
    // Each ID once: marking again must not grow the record.
    if (!seen || isCheckCastleChange(id)) return;
    Json::Value ids(Json::arrayValue);
    const Json::Value* old = Util::SaveData::getJson(kRecordNo, "chk_castle_change");
    if (old && old->isArray()) {
        for (const Json::Value& element : *old) ids.append(element);
    }
    ids.append(id);
    Util::SaveData::setJson(kRecordNo, "chk_castle_change", ids);
}

}  // namespace CslTown
