/*
 * Fills the battle field record from master data or JSON, answers which part of the field a cell
 * belongs to, and draws the cells of location objects. The record keeps only the field ID, so the
 * type lookup and the placement search fetch the master record again through validField and fall
 * back when it gives null. Placement therefore needs btlFldID set beforehand, by
 * testInitializeWithFieldIndex, by assignment or by FieldInfo's JSON form. File names pass through
 * helpers that bound every read to the array.
 */
#include "Battle/Simulation/FieldInfo.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace Battle {

namespace {

using Util::JsonValue;

// Stops after 63 characters, so an array without a terminator is never read past its end.
size_t nameLength(const char (&name)[t_FieldInfo::kResFileSize]) {
    return strnlen(name, t_FieldInfo::kResFileSize - 1);
}

std::string nameText(const char (&name)[t_FieldInfo::kResFileSize]) { return std::string(name, nameLength(name)); }

// At most 63 characters are taken, so the zero fill always leaves a terminator and no remains of a
// longer earlier name.
void copyName(char (&dest)[t_FieldInfo::kResFileSize], const char (&src)[t_FieldInfo::kResFileSize]) {
    const size_t n = nameLength(src);
    std::memmove(dest, src, n);
    std::memset(dest + n, 0, t_FieldInfo::kResFileSize - n);
}

// A missing or non-string member empties the name instead of keeping the old one.
void readName(char (&dest)[t_FieldInfo::kResFileSize], const Json::Value& in, const char* key) {
    const Json::Value& v = JsonValue::member(in, key);
    SetResFileName(dest, v.isString() ? v.asCString() : "");
}

// The common members of both JSON forms.
void readCommon(t_FieldInfo& f, const Json::Value& in) {
    f.iOutW = JsonValue::getInt(in, "iOutW");
    f.iLTrr = JsonValue::getInt(in, "iLTrr");
    f.iRTrr = JsonValue::getInt(in, "iRTrr");
    f.iGlac = JsonValue::getInt(in, "iGlac");
    f.fGlTop = JsonValue::getFloat(in, "fGlTop");
    f.iDepth = JsonValue::getInt(in, "iDepth");
    readName(f.sLResFile, in, "sLResFile");
    readName(f.sRResFile, in, "sRResFile");
}

// The keys must match those in readCommon, or the member is lost when a written record is read
// back.
void writeCommon(const t_FieldInfo& f, Json::Value& out) {
    out["iOutW"] = f.iOutW;
    out["iLTrr"] = f.iLTrr;
    out["iRTrr"] = f.iRTrr;
    out["iGlac"] = f.iGlac;
    out["fGlTop"] = static_cast<double>(f.fGlTop);
    out["iDepth"] = f.iDepth;
    out["sLResFile"] = nameText(f.sLResFile);
    out["sRResFile"] = nameText(f.sRResFile);
}

// Location objects that step away from buildings and the field's edge.
bool retriesPlacement(DataBase::BuildingType type) {
    switch (type) {
        case DataBase::BUILDING_TYPE_BTREE:
        case DataBase::BUILDING_TYPE_STREE:
        case DataBase::BUILDING_TYPE_FORBLK1:
        case DataBase::BUILDING_TYPE_FORBLK2:
        case DataBase::BUILDING_TYPE_RNBLK:
        case DataBase::BUILDING_TYPE_DRCAN:
        case DataBase::BUILDING_TYPE_ICEFAKEBASE:
            return true;
        default:
            return false;
    }
}

// x then y, in that order: the draws are part of the battle's result.
IXYH drawSlotCell(const DataBase::MasterBtlField& field, int slot) {
    // Two separate statements, because C++ does not fix the order in which the arguments of one
    // constructor call are evaluated.
    const int x = field.getLocPosX(slot);
    const int y = field.getLocPosY(slot);
    return IXYH(x, y, 0);
}

// Null stands alike for no master data, no such record and a record that calls itself invalid, so
// callers need only one fallback.
const DataBase::MasterBtlField* validField(const DataBase::MasterData* master, int fieldID) {
    if (!master) return nullptr;
    const DataBase::MasterBtlField* f = master->mMasterBtlFieldArray.getMasterBtlField(fieldID);
    return f && f->isValid() ? f : nullptr;
}

}  // namespace

// strncpy writes no terminator when it cuts a text; the last byte, cleared beforehand and never
// copied over, supplies it. The text must not lie inside dest, which is wiped before the copy.
void SetResFileName(char (&dest)[t_FieldInfo::kResFileSize], const char* text) {
    std::memset(dest, 0, t_FieldInfo::kResFileSize);
    if (text) std::strncpy(dest, text, t_FieldInfo::kResFileSize - 1);
}

void t_FieldInfo::initByJson(const Json::Value& in) {
    readCommon(*this, in);
    btlFldID = 0;
    btlSec = 180;
}

bool t_FieldInfo::setToJsonValue(Json::Value& out) const {
    writeCommon(*this, out);
    return true;
}

FieldInfo& FieldInfo::operator=(const FieldInfo& other) {
    if (this == &other) return *this;
    iOutW = other.iOutW;
    iLTrr = other.iLTrr;
    iRTrr = other.iRTrr;
    iGlac = other.iGlac;
    iDepth = other.iDepth;
    fGlTop = other.fGlTop;
    btlFldID = other.btlFldID;
    btlSec = other.btlSec;
    copyName(sLResFile, other.sLResFile);
    copyName(sRResFile, other.sRResFile);
    return *this;
}

void FieldInfo::testInitializeWithFieldIndex(int fieldID, const DataBase::MasterData* master) {
    // Restores both territories to 8 first, since the glacis below is what they leave of the
    // master width.
    setDefaults();
    const DataBase::MasterBtlField* f = validField(master, fieldID);
    if (!f) {
        SetResFileName(sLResFile, kDefaultResFile);
        SetResFileName(sRResFile, kDefaultResFile);
        return;
    }
    btlFldID = fieldID;
    // A width of 52 gives 52 - 8 - 8 = 36 glacis cells and a top of (36 - 7) * 60 = 1740, the same
    // as the defaults. The 64-bit steps keep extreme widths from overflowing.
    iGlac = clampToInt(static_cast<int64_t>(f->width) - iLTrr - iRTrr);
    fGlTop = static_cast<float>((static_cast<int64_t>(iGlac) - 7) * 60);
    btlSec = f->sec != 0 ? f->sec : 180;
    const char* land = f->landFile.empty() ? kDefaultResFile : f->landFile.c_str();
    SetResFileName(sLResFile, land);
    SetResFileName(sRResFile, land);
}

bool FieldInfo::isLTerritory(int x, int y) const {
    if (y < 0 || y >= iDepth) return false;
    return x >= 0 && x < iLTrr;
}

bool FieldInfo::isRTerritory(int x, int y) const {
    if (y < 0 || y >= iDepth) return false;
    // With the defaults the right territory starts at 8 + 36 = 44 and ends at column 51.
    const int64_t start = static_cast<int64_t>(iLTrr) + iGlac;
    return x >= start && x < start + iRTrr;
}

bool FieldInfo::isGlacis(int x, int y) const {
    if (y < 0 || y >= iDepth) return false;
    return x >= iLTrr && x < static_cast<int64_t>(iLTrr) + iGlac;
}

bool FieldInfo::isLHalf(int x, int y) const {
    if (y < 0 || y >= iDepth) return false;
    // An odd width gives its middle column to the right half: of 53 columns, 0 to 25 are left and
    // 26 to 52 right.
    return x >= 0 && x < getFieldWidth() / 2;
}

bool FieldInfo::isRHalf(int x, int y) const {
    if (y < 0 || y >= iDepth) return false;
    const int w = getFieldWidth();
    return x >= w / 2 && x < w;
}

int FieldInfo::getFieldType(const DataBase::MasterData* master) const {
    const DataBase::MasterBtlField* f = validField(master, btlFldID);
    return f ? f->type : 0;
}

IChrSize FieldInfo::GetChrSizeWithBuidingType(DataBase::BuildingType type, int index) {
    // Ruin blocks by index 0 to 6; 0 and anything outside is one cell.
    static const IChrSize kRuinBlocks[7] = {
        IChrSize(),           IChrSize(1, 0, 0, 2), IChrSize(1, 0, 0, 1), IChrSize(0, 0, 0, 2),
        IChrSize(1, 0, 0, 1), IChrSize(1, 0, 0, 1), IChrSize(1, 0, 0, 1),
    };
    switch (type) {
        case DataBase::BUILDING_TYPE_BASE:
        case DataBase::BUILDING_TYPE_BTREE:
        case DataBase::BUILDING_TYPE_BEACHPALM:
            return IChrSize(1, 1, 1, 1);
        case DataBase::BUILDING_TYPE_STREE:
        case DataBase::BUILDING_TYPE_FORBLK1:
            return IChrSize(1, 0, 0, 1);
        case DataBase::BUILDING_TYPE_FORBLK2:
            return IChrSize(1, 0, 0, 3);
        case DataBase::BUILDING_TYPE_RNBLK:
            return index >= 1 && index <= 6 ? kRuinBlocks[index] : IChrSize();
        default:
            return IChrSize();
    }
}

// Both lists grow together, so positions[i] and infos[i] describe the same object. The grid is
// only read here, so cells chosen in this call do not block one another.
void FieldInfo::enumerateLocObjBattleIPos(DataBase::BuildingType type, std::vector<IXYH>& positions,
                                          const DataBase::MasterData* master, const BtlServer::FieldCollision* grid,
                                          std::vector<LocObjInfo>& infos) const {
    positions.clear();
    infos.clear();
    const DataBase::MasterBtlField* f = validField(master, btlFldID);
    if (!f) {
        if (type != DataBase::BUILDING_TYPE_BASE) return;
        // Inner rows only; a field too shallow to have any keeps its bases on the
        // field without spending a draw on an empty range.
        const int innerRows = iDepth - 2;
        for (int x : {36, 26, 15}) {
            // Depth 22 leaves 20 inner rows to draw from. Depth 2 has none and takes row 1, and
            // depth 1 takes row 0, both without a draw.
            const int y = innerRows > 0 ? Util::Rand(innerRows) + 1 : std::max(0, std::min(1, iDepth - 1));
            positions.emplace_back(x, y, 0);
            // Default placement data keeps the two lists equally long.
            infos.emplace_back();
        }
        return;
    }
    const bool retry = grid && retriesPlacement(type);
    // Index 0 makes a ruin block count as one cell in the building test, whatever size its later
    // index gives it.
    const IChrSize body = GetChrSizeWithBuidingType(type, 0);
    for (int slot = 0; slot < DataBase::MasterBtlField::kLocCount; ++slot) {
        if (f->getLocType(slot) != type) continue;
        int count = f->getLocCount(slot);
        // Bounds the work a single slot can cause; a zero or negative count places nothing.
        if (count > kMaxLocCountPerSlot) count = kMaxLocCountPerSlot;
        for (int k = 0; k < count; ++k) {
            IXYH cell = drawSlotCell(*f, slot);
            if (retry) {
                // Stops at the first free cell. After fifteen blocked cells the next draw is taken
                // untested, so the result may still touch a building or the edge. Each retry uses
                // up draws, so what the grid holds also shifts the later random results.
                for (int attempt = 0; attempt < 15; ++attempt) {
                    if (!grid->isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, cell, body)) break;
                    cell = drawSlotCell(*f, slot);
                }
            }
            positions.push_back(cell);
            LocObjInfo info;
            info.rangeX = f->getLocRangeX(slot);
            info.rangeY = f->getLocRangeY(slot);
            info.param1 = f->getLocParam1(slot);
            info.param2 = f->getLocParam2(slot);
            info.param3 = f->getLocParam3(slot);
            infos.push_back(info);
        }
    }
}

void FieldInfo::enumerateLocObjBattleIPos(DataBase::BuildingType type, std::vector<IXYH>& positions,
                                          const DataBase::MasterData* master,
                                          const BtlServer::FieldCollision* grid) const {
    // Discards the placement data but spends the same draws as the full form.
    std::vector<LocObjInfo> infos;
    enumerateLocObjBattleIPos(type, positions, master, grid, infos);
}

// Not virtual: a call through a t_FieldInfo reference runs the base form, which resets the field
// ID and length instead of reading them.
void FieldInfo::initByJson(const Json::Value& in) {
    readCommon(*this, in);
    btlFldID = JsonValue::getInt(in, "btlFldID");
    btlSec = JsonValue::getInt(in, "btlSec");
    if (btlSec == 0) btlSec = 180;
}

bool FieldInfo::setToJsonValue(Json::Value& out) const {
    writeCommon(*this, out);
    out["btlFldID"] = btlFldID;
    out["btlSec"] = btlSec;
    return true;
}

// Names compare as texts, so bytes behind a terminator do not matter, while fGlTop must match
// exactly.
bool FieldInfo::operator==(const FieldInfo& o) const {
    return iOutW == o.iOutW && iLTrr == o.iLTrr && iRTrr == o.iRTrr && iGlac == o.iGlac && iDepth == o.iDepth &&
           fGlTop == o.fGlTop && btlFldID == o.btlFldID && btlSec == o.btlSec &&
           nameText(sLResFile) == nameText(o.sLResFile) && nameText(sRResFile) == nameText(o.sRResFile);
}

}  // namespace Battle
