/*
 * Maps a unit to one numbered save record and reads or writes whole numbers in it through the
 * shared store. The flag methods store a bool as 1 or 0 and go through readInt and writeInt, which
 * hold the range check.
 */
#include "CastleTown/UnitSaveData.h"

#include <cstdio>

#include "Util/SaveData.h"

namespace CslTown {
namespace {

// The longest int adds 11 characters to the prefix, 14 in all, so 32 bytes never cut a key short.
void buguKey(char (&out)[32], int buguID) { std::snprintf(out, sizeof out, "bgu%d", buguID); }

}  // namespace

// Unit IDs above 214748364 would overflow the record number: they get none.
UnitSaveData::UnitSaveData(int unitID)
    : mUnitID(unitID), mRecordNo(unitID > 0 && unitID <= 214748364 ? unitID * 10 : 0) {}

int UnitSaveData::readInt(const char* key) const {
    // Unit 9999 gives record 99990 and reads as 0; unit 10000 gives 100000, the first record in
    // use.
    if (!isUsable()) return 0;
    return Util::SaveData::getInt(mRecordNo, key, 0);
}

void UnitSaveData::writeInt(const char* key, int value) {
    if (!isUsable()) return;
    Util::SaveData::setInt(mRecordNo, key, value);
}

const Json::Value* UnitSaveData::getJson() const {
    return isUsable() ? Util::SaveData::get(mRecordNo) : nullptr;
}

bool UnitSaveData::isCheckedAtTraining() const { return readInt("chk_at_trn") > 0; }

void UnitSaveData::checkAtTraining(bool seen) { writeInt("chk_at_trn", seen ? 1 : 0); }

bool UnitSaveData::isBuguCheckedAtEquip(int buguID) const {
    char key[32];
    buguKey(key, buguID);
    return readInt(key) > 0;
}

void UnitSaveData::checkBuguAtEquip(int buguID, bool seen) {
    char key[32];
    buguKey(key, buguID);
    writeInt(key, seen ? 1 : 0);
}

}  // namespace CslTown
