/*
 * Declares a record whose fields come from one macro list, and the table that finds such records
 * by level.
 */
#pragma once
// Vault levels ("MasterVault.json"), keyed by "lv"; the level-up is paid in food.

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

#define DATABASE_MASTER_VAULT_FIELDS(I, S) I(lv) S(shape) S(plist) I(food) I(endTime) I(boostScale) I(rubyPer) I(boostTime) I(addMoney) I(maxMoney)

namespace DataBase {

class MasterVault : public MasterBase {
public:
    MasterVault();
    ~MasterVault() override;
    void clear() override;
    bool initWithJson(const Json::Value& element) override;

    static const MasterVault& empty();

    DATABASE_MASTER_VAULT_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)
};

class MasterVaultArray : public MasterBaseArray {
public:
    MasterVaultArray();
    ~MasterVaultArray() override;

    using MasterBaseArray::initWithJsonText;
    // Declaring this overload would hide the inherited ones of the same name, hence the
    // using-declaration above.
    bool initWithJsonText(const char* begin, const char* end) override;

    const MasterVault* getRecord(int id, bool dummy) const { return recordOrEmpty<MasterVault>(id, dummy); }
};

}  // namespace DataBase
