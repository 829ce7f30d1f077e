/*
 * Expands the vault field list once to clear a record and once to read it from JSON, and loads the
 * table with each record filed under its level.
 */
#include "CastleTown/MasterData/MasterVault.h"

namespace DataBase {

MasterVault::MasterVault() { clear(); }

MasterVault::~MasterVault() = default;

void MasterVault::clear() {
    DATABASE_MASTER_VAULT_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
}

bool MasterVault::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_VAULT_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    return true;
}

const MasterVault& MasterVault::empty() {
    // Built on first use; callers share this one object, which the constructor has cleared.
    static const MasterVault record;
    return record;
}

MasterVaultArray::MasterVaultArray() = default;

MasterVaultArray::~MasterVaultArray() { releaseAll(); }

bool MasterVaultArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterVault>(begin, end, [](const MasterVault& r) { return r.lv; }, nullptr);
}

}  // namespace DataBase
