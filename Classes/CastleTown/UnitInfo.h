#pragma once
// The player's units and unit eggs (the deck). Each unit also keeps the
// master records of the equipment it wears and a local seen-at-training flag
// mirrored in its save record.

#include <map>
#include <string>
#include <vector>

#include "CastleTown/InfoArrayTemplate.h"
#include "CastleTown/JsonInfoBase.h"

namespace DataBase {
class MasterUnitBugu;
}

namespace CslTown {

class UnitInfo : public DataBase::JsonInfoBase {
public:
    // Equipment positions ("bguEqPos" of the equipment table).
    using EBuguKind = int;

    UnitInfo() { UnitInfo::clear(); }
    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override { clear(); }
    // Keeps the custom name and the equipment worn.
    void clear();

    int getID() const { return mUnitID; }
    void setUnitID(int id) { mUnitID = id; }
    void setLevel(int level) { mLv = level; }
    void setExp(int exp) { mExp = exp; }
    bool isOnHold() const { return mOnHoldFlg > 0; }
    bool isSubLeader() const { return mSubleaderIndex > 0; }

    void setEquipBugu(const DataBase::MasterUnitBugu* bugu);
    const DataBase::MasterUnitBugu* getEquipBugu(EBuguKind kind) const;
    // Appends what is worn, in ascending position order.
    void getEquipBuguList(std::vector<const DataBase::MasterUnitBugu*>& out) const;

    void initWithSaveData();
    void checkedAtTraining(bool seen);

    int mUnitID = 0;
    int mLv = 1;
    int mExp = 0;
    std::string mName;
    std::map<EBuguKind, const DataBase::MasterUnitBugu*> mEquipBugu;
    int mSkillLevel = 1;
    int mUnitConditionLv = 0;
    int mUnitConditionMode = 0;
    int mOnHoldFlg = 0;
    int mGradeIconID = 0;
    int mSubleaderIndex = 0;
    int mLeaderSkillLevel = 0;
    bool mCheckedAtTraining = false;
};

class DeckInfo : public DataBase::JsonInfoBase {
public:
    class UnitInfoArray : public InfoArrayBase<UnitInfo> {
    public:
        UnitInfo* getByUnitID(int unitID) const { return findByID(unitID); }
    };

    int initWithJson(const Json::Value& json) override;
    void toJson(Json::Value&) override {}
    void release() override;

    void initWithSaveData();
    void initDefaultUnit();
    // 1 when the egg of that unit was hatched into a unit of level 1, else 0.
    int hatchEgg(int unitID);
    UnitInfo* getUnitInfo(int index) const;
    int getUnitIDArray(std::vector<int>& out) const;
    // Appends the unit IDs of that egg-get type the current player owns
    // neither as unit nor as egg; the size of `out` afterwards.
    int getEggIDListCanGet(int eggGetType, std::vector<int>& out) const;
    int getEggIDCountCanGet(int eggGetType) const;

    UnitInfoArray mUnits;
    UnitInfoArray mEggs;
};

}  // namespace CslTown
