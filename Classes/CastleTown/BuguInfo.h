#pragma once
// Equipment records of the player state: owned equipment, unit-bound
// equipment and castle equipment, with the local seen flags kept in the save
// records.

#include "CastleTown/JsonInfoBase.h"

namespace CslTown {

class BuguInfo : public DataBase::JsonInfoBase {
public:
    BuguInfo() { BuguInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear() {
        mBuguID = 0;
        mEquip = 0;
        mChecked = 1;
    }
    int getID() const { return mBuguID; }
    bool isEquipped() const { return mEquip >= 1; }

    // The seen flag lives in the save data of the unit the equipment belongs
    // to; equipment of level 0 or of no unit keeps its flag in memory only.
    void initWithSaveData();
    void checked(bool seen);

    int mBuguID = 0;
    int mEquip = 0;  // 1 or more: worn
    int mChecked = 1;
};

class BuguKibidangoInfo : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear() {
        mBuguID = 0;
        mUnitID = 0;
    }
    int getID() const { return mBuguID; }

    int mBuguID = 0;
    int mUnitID = 0;  // the unit it is bound to
};

class BuguCastleInfo : public DataBase::JsonInfoBase {
public:
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    void clear() {
        mBuguID = 0;
        mEquip = 0;
        mType = 0;
        mChecked = true;
    }
    int getID() const { return mBuguID; }

    void initWithSaveData();
    void checked(bool seen);

    int mBuguID = 0;
    int mEquip = 0;
    int mType = 0;
    bool mChecked = true;
};

// The castle-equipment IDs the player has seen: save record 23, member
// "chk_castle_change" (an array).
class BuguCastleSaveData {
public:
    virtual ~BuguCastleSaveData() = default;
    static constexpr int kRecordNo = 23;
    static bool isCheckCastleChange(int id);
    // Appends the ID when `seen` (also when it is already there); nothing else.
    static void setCheckCastleChange(int id, bool seen);
};

}  // namespace CslTown
