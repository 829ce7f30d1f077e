#pragma once
// The editable record of a ghost struggle opponent: the defending side's
// levels, its placed units, their equipment and the base cells. It reads the
// ghost description the server sends, answers the placement editor's cost
// and placement questions and writes the placement in the defence
// placement's text form. No screen holds one yet.

#include <string>
#include <vector>

#include "Battle/Simulation/GridVector.h"

namespace Json {
class Value;
}

class GhostStruggleEditLocData {
public:
    static constexpr int kDefaultCostMax = 30;

    struct Params {
        int attackUserID = 0;
        int defenseUnitsID = 0;
        int leaderUnitID = 0;
        int castleLv = 5;
        int centerWallLv = 1;
        int sideWallLv = 1;
        int cannonLv = 1;
        int cost = 0;  // the summons-ball record naming the cost maximum
        int strategy = 0;
        int fieldIdx = 2;
        int extraLv1 = 1;
        int extraLv2 = 1;
        std::string attackUserNameTID;

        void clear() { *this = Params(); }
        bool setByJson(const Json::Value& json);
        void getToJsonValue(Json::Value& out) const;
    };

    struct LocUnit {
        int unitID = 0;
        IXYH pos;
        int tagForEdit = 0;

        bool setByJson(const Json::Value& json);
        void getToJsonValue(Json::Value& out) const;
    };

    struct UnitEquipParam {
        int unitID = 0;
        std::vector<int> buguIDs;

        bool setByJson(const Json::Value& json);
        void getToJsonValue(Json::Value& out) const;
    };

    // --- reading and writing
    bool setByJson(const Json::Value& json);
    bool setWithJsonString(const std::string& text);
    // The defence placement form; `flag` is kept for callers and does nothing.
    void getToJsonValue(Json::Value& out, bool flag) const;

    // --- questions
    bool isEffective() const { return !mLocUnits.empty(); }
    int getLocUnitCount() const { return static_cast<int>(mLocUnits.size()); }
    int getUnitIDWithLocIndex(int index) const;
    bool isLeaderUnitWithLocIndex(int index) const;
    bool getUnitMyIPosWithLocIndex(int index, IXYH& out) const;
    int getSpecifiedUnitLocCount(int unitID) const;
    int getTagForEditWithLocUnitIndex(int index) const;
    void setTagForEditWithLocUnitIndex(int index, int tag);
    int getMaxTagForEditOfLocUnit(int start) const;
    int getCostMax() const;
    int getUsedCost() const;
    int getRemainCost() const;
    void getUnitEquipList(int unitID, std::vector<int>& out) const;
    void getUnitIDList(std::vector<int>& out) const;

    // --- edits
    int editAppendLocUnit(int unitID, const IXYH& pos);
    void editSetLocUnitPos(int index, const IXYH& pos);
    void editRemoveLocUnit(int index);
    void clear();

    // --- fixed test placements
    void testInitialize();
    // Levels 0-5 have their own placements; others (negative ones too) are testInitialize.
    void testInitializeWithLevel(int level);

    const Params& getParams() const { return mParams; }
    Params& params() { return mParams; }
    const std::vector<IXYH>& getBaseArray() const { return mBaseArray; }

private:
    bool inRange(int index) const { return index >= 0 && index < getLocUnitCount(); }
    void readPlacement(const Json::Value& placement);

    Params mParams;
    std::vector<LocUnit> mLocUnits;
    std::vector<UnitEquipParam> mUnitEquips;
    std::vector<IXYH> mBaseArray;
};
