#pragma once
// The battle field's geometry: the widths of both territories and of the
// glacis between them, the number of rows, the master battle-field record it
// comes from, the battle length and the pictures of its two halves; the body
// size of each building type; and the cells of the field's location objects
// as the master record places them.

#include <json/json.h>

#include <cstdint>
#include <vector>

#include "Battle/Simulation/BuildingType.h"
#include "Battle/Simulation/GridVector.h"
#include "Battle/Simulation/SaturatingInt.h"

namespace DataBase {
class MasterData;
}

namespace BtlServer {
class FieldCollision;
}

namespace Battle {

// The plain record as it travels in command chunks. Its JSON form leaves
// out the field ID and the battle length.
struct t_FieldInfo {
    static constexpr int kResFileSize = 64;

    int32_t iOutW = 4;
    int32_t iLTrr = 8;
    int32_t iRTrr = 8;
    int32_t iGlac = 36;
    int32_t iDepth = 22;
    float fGlTop = 1740.0f;
    int32_t btlFldID = 0;
    int32_t btlSec = 180;
    char sLResFile[kResFileSize] = {};
    char sRResFile[kResFileSize] = {};

    // Reading sets btlFldID 0 and btlSec 180.
    void initByJson(const Json::Value& in);
    bool setToJsonValue(Json::Value& out) const;
};

// The placement data of one location object, from its master slot.
struct LocObjInfo {
    IRange rangeX;
    IRange rangeY;
    int32_t param1 = 0;
    int32_t param2 = 0;
    int32_t param3 = 0;
};

struct FieldInfo : t_FieldInfo {
    static constexpr const char* kDefaultResFile = "BFResGrass.json";
    // Objects one slot may ask for at most; no field has room for more.
    static constexpr int kMaxLocCountPerSlot = 2048;

    FieldInfo() = default;
    FieldInfo(const FieldInfo& other) : t_FieldInfo() { *this = other; }
    // Every member; the file names as texts of at most 63 characters, so a
    // record filled from a chunk without a terminator copies safely.
    FieldInfo& operator=(const FieldInfo& other);

    void setDefaults() { *this = FieldInfo(); }

    // The defaults, then the master battle-field record's width, length and
    // picture when a valid record of `fieldID` exists.
    void testInitializeWithFieldIndex(int fieldID, const DataBase::MasterData* master);
    void testInitialize(const DataBase::MasterData* master) { testInitializeWithFieldIndex(1, master); }

    // W = iLTrr + iGlac + iRTrr cells; every cell test is false off [0, iDepth).
    int getFieldWidth() const { return clampToInt(static_cast<int64_t>(iLTrr) + iGlac + iRTrr); }
    bool isLTerritory(int x, int y) const;
    bool isRTerritory(int x, int y) const;
    bool isGlacis(int x, int y) const;
    bool isLHalf(int x, int y) const;
    bool isRHalf(int x, int y) const;

    // The master record's "type", 0 without a valid record.
    int getFieldType(const DataBase::MasterData* master) const;

    static IChrSize GetChrSizeWithBuidingType(DataBase::BuildingType type, int index);
    static IChrSize GetChrSizeWithBuidingType(DataBase::BuildingType type) {
        return GetChrSizeWithBuidingType(type, 0);
    }

    // The cells of every location object of `type` and their placement data,
    // in slot order. With a grid, the types that avoid buildings draw again
    // (up to 15 times) while the body would stand on a building or off the
    // field. Without a valid record only bases are listed: three at x 36,
    // 26 and 15 on random inner rows.
    void enumerateLocObjBattleIPos(DataBase::BuildingType type, std::vector<IXYH>& positions,
                                   const DataBase::MasterData* master, const BtlServer::FieldCollision* grid,
                                   std::vector<LocObjInfo>& infos) const;
    void enumerateLocObjBattleIPos(DataBase::BuildingType type, std::vector<IXYH>& positions,
                                   const DataBase::MasterData* master, const BtlServer::FieldCollision* grid) const;

    // All ten members; btlSec 0 or missing reads as 180.
    void initByJson(const Json::Value& in);
    bool setToJsonValue(Json::Value& out) const;

    bool operator==(const FieldInfo& o) const;
    bool operator!=(const FieldInfo& o) const { return !(*this == o); }
};

// Copies a text into a record's file name, cut to 63 characters.
void SetResFileName(char (&dest)[t_FieldInfo::kResFileSize], const char* text);

}  // namespace Battle
