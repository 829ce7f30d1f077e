#pragma once
// Every unit kind of "MasterUnitParam.json" by unit master ID, with lookups
// by ID, internal name and model code, stat sums with equipment, the
// special-made units, and, derived after each load, the lists of units that
// are strong against each unit kind.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace DataBase {

class MasterUnitParameterArray {
public:
    MasterUnitParameterArray();
    virtual ~MasterUnitParameterArray();
    MasterUnitParameterArray(const MasterUnitParameterArray&) = delete;
    MasterUnitParameterArray& operator=(const MasterUnitParameterArray&) = delete;

    // A null name releases the table and returns false without reading.
    bool initWithJsonFile(const char* fileName);
    bool initWithJsonText(const char* begin, const char* end);
    bool initWithJsonText(const std::string& text);
    void releaseAll();

    const MasterUnitParameter* getMasterUnitParameterWithID(int id, bool dummy) const;
    // The record with the smallest key (the default record after a load).
    const MasterUnitParameter* get1stMasterUnitParameter() const;
    // The record after `record` in key order, found by its "ID"; null after
    // the last, for null and for an ID that is not a key.
    const MasterUnitParameter* getNextMasterUnitParameter(const MasterUnitParameter* record) const;
    // First in key order with that "nameE", else the empty record.
    const MasterUnitParameter* getMasterUnitParameterWithNameE(const std::string& name) const;
    // "ID" of the first record in key order with that "mcode", else -1.
    int getMasterIDWithModelCode(const char* code) const;
    // "cstScale" / 100; 1.0 for a missing unit kind.
    float getCslUnitScale(int id) const;
    void getBattleBaseParam(int id, float* atk, float* def, float* hp) const;
    // Attack, defence and hit points that the unit's own equipment among
    // `equipIDs` adds.
    void getBattlePotentialParam(int unitID, const std::vector<int>& equipIDs, int* atk, int* def, int* hp) const;
    // The same over unit-bound equipment.
    void getBuguKibidangoPotentialParam(int unitID, const std::vector<int>& equipIDs, int* atk, int* def,
                                        int* hp) const;
    bool isSpecialMadeUnit(int id) const;
    const std::vector<int>& getSpecialMadeUnitIDArray() const { return mSpecialMadeUnitIDs; }
    // Appends, in key order, every "ID" whose "eggGetType" is `type`.
    void getIDListByEggGetType(std::vector<int>& out, int type) const;

    void setupVoice();
    // The records whose "soundBank" is `bank`; nothing for an empty name.
    void setupVoiceWithSoundBankName(const std::string& bank);

    size_t size() const { return mRecords.size(); }
    bool empty() const { return mRecords.empty(); }

private:
    void initEnemyPowAtkRatioToAllUnit();
    void initSpecialMadeUnitIDArray();

    std::map<int, std::unique_ptr<MasterUnitParameter>> mRecords;
    std::vector<int> mSpecialMadeUnitIDs;
};

}  // namespace DataBase
