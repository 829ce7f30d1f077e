/*
 * Turns battle field JSON into typed records and answers lookups on them. A record's initWithJson
 * fills the plain fields first, then the 30 slots from their comma-separated texts, and last the
 * nested table carried in tbl, so that step depends on the first. The nested table's name decides
 * whether ruin or Dracula data is created; until then the matching getters give null. The array
 * loader puts a blank record at ID 0 before it parses, then stores the elements of ParamArray by
 * their id.
 */
#include "CastleTown/MasterData/MasterBtlField.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Util/JsonValue.h"
#include "Util/StringUtil.h"

namespace DataBase {

namespace {

struct LocTypeName {
    const char* name;
    int type;
};

// Searched by locTypeByName with an exact, case-sensitive match. The number of "BASE" must stay
// equal to kLocTypeBase, or getLocateBaseCount stops counting bases.
const LocTypeName kLocTypes[] = {
    {"BASE", 1},     {"CACTUS", 2},       {"QUICKSAND", 3},  {"SANDWORM", 4},   {"BTREE", 5},
    {"STREE", 6},    {"FORBLK1", 7},      {"FORBLK2", 8},    {"RNCLOCK", 9},    {"RNBLK", 10},
    {"RNBLK_A", 11}, {"RNBLK_B", 12},     {"DRCAN", 13},     {"DRCANAREA", 14}, {"DRCANSTICK", 15},
    {"DRPOLE", 16},  {"DRCSLLIGHT", 17},  {"DRAOBJSET", 18}, {"BEACHPALM", 19}, {"ICEBLOCK", 20},
    {"ICEAREA", 21}, {"ICEFAKEBASE", 22},
};

// These lists are looked up in every "ruinObj" table, whatever its "Keys" member says.
const char* const kRuinLists[] = {"AP0", "AP1", "DEF", "HP", "ClockSec", "ClockGhost", "ClockCostP", "ClockCostM"};

// One leading integer as "%d" reads it (blanks, a sign, digits), clamped to
// the int range; false when there is none.
bool scanInt(const char*& p, int& out) {
    char* end = nullptr;
    errno = 0;
    // strtoll itself saturates at the long long limits, so even a very long digit run ends up
    // clamped to the int range below.
    const long long v = std::strtoll(p, &end, 10);
    if (end == p) return false;
    out = v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    // The caller's pointer moves only on success, to the first character after the number.
    p = end;
    return true;
}

// A range piece: empty {0, 0}; with a "-" the "%d-%d" reading, where a
// piece that yields one number only (a lone negative number, a trailing
// "-") takes that number for both ends and one that yields none is {0, 0};
// otherwise the one number for both ends.
IRange readRange(const std::string& piece) {
    if (piece.empty()) return IRange(0, 0);
    int a = 0;
    int b = 0;
    if (piece.find('-') != std::string::npos) {
        const char* p = piece.c_str();
        if (!scanInt(p, a)) return IRange(0, 0);
        b = a;
        // "3-7" stops at the "-" after 3, skips it and reads 7. "-5--2" gives -5 and -2, since the
        // second scan takes its own sign. "5 -8" stops at the blank instead, so both ends are 5.
        if (*p == '-') {
            ++p;
            if (!scanInt(p, b)) b = a;
        }
    } else {
        a = b = MasterLoad::textToInt(piece);
    }
    // Ends written in reverse are put in order, so "7-3" becomes {3, 7}.
    return IRange(std::min(a, b), std::max(a, b));
}

void readIntList(const Json::Value& table, const std::string& name, std::map<std::string, std::vector<int>>& lists) {
    const Json::Value& member = Util::JsonValue::member(table, name);
    // A missing or non-array member leaves any list already stored under this name untouched; an
    // empty array does replace it, with an empty list.
    if (!member.isArray()) return;
    std::vector<int> values;
    values.reserve(member.size());
    for (const Json::Value& v : member) values.push_back(Util::JsonValue::toInt(v));
    lists[name] = std::move(values);
}

int intOr(const Json::Value& table, const char* key, int fallback) {
    // The fallback is set beforehand and stays when the key is absent.
    int value = fallback;
    if (Util::JsonValue::has(table, key)) MasterLoad::readInt(table, key, value);
    return value;
}

}  // namespace

MasterBtlField::MasterBtlField() { clear(); }

MasterBtlField::~MasterBtlField() = default;

void MasterBtlField::clear() {
    DATABASE_MASTER_BTL_FIELD_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
    for (Loc& slot : mLocs) slot = Loc();
    mRuin.reset();
    mDracula.reset();
}

bool MasterBtlField::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_BTL_FIELD_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    const Json::Value& locs = Util::JsonValue::getArray(element, "loc");
    // Every slot is visited even when "loc" is shorter than 30: a null entry becomes an empty
    // text, and readLoc then resets that slot.
    for (int i = 0; i < kLocCount; ++i) {
        const Json::Value& text = Util::JsonValue::at(locs, static_cast<Json::ArrayIndex>(i));
        readLoc(mLocs[i], text.isNull() ? std::string() : Util::JsonValue::toString(text));
    }
    // Must come after the field read above, because it parses the text just stored in tbl.
    readExtraTable();
    return true;
}

void MasterBtlField::readLoc(Loc& slot, const std::string& text) {
    // Reset first, so a text with fewer than three pieces leaves an empty slot of type 0 instead
    // of the previous content.
    slot = Loc();
    const std::vector<std::string> pieces = MasterLoad::split(text, ",");
    if (pieces.size() < 3) return;
    slot.type = locTypeByName(pieces[0]);
    slot.rangeX = readRange(pieces[1]);
    slot.rangeY = readRange(pieces[2]);
    // A missing or empty fourth piece means one object: "BASE,3-7,10" gives type 1, X 3 to 7, Y 10
    // to 10, count 1 and three zero parameters.
    slot.count = pieces.size() > 3 && !pieces[3].empty() ? MasterLoad::textToInt(pieces[3]) : 1;
    int* params[] = {&slot.param1, &slot.param2, &slot.param3};
    for (size_t i = 0; i < 3; ++i) {
        // Pieces 4, 5 and 6 go to param1, param2 and param3; a missing or empty one gives 0.
        const size_t at = 4 + i;
        *params[i] = pieces.size() > at && !pieces[at].empty() ? MasterLoad::textToInt(pieces[at]) : 0;
    }
}

void MasterBtlField::readExtraTable() {
    if (tbl.empty()) return;
    std::string text = tbl;
    // The nested table writes "#" for each double quote, so it can sit inside a JSON string:
    // {#name#:#ruinObj#} becomes {"name":"ruinObj"}. A value in it therefore cannot contain a
    // literal "#".
    std::replace(text.begin(), text.end(), '#', '"');
    Json::Value table;
    // A text that does not parse leaves the extra tables as they were; initWithJson still returns
    // true.
    if (!Util::JsonValue::parse(text, table)) return;
    const std::string name = Util::JsonValue::getString(table, "name");
    if (name == "ruinObj") {
        if (!mRuin) mRuin = std::make_unique<MasterRuinTables>();
        for (const char* list : kRuinLists) readIntList(table, list, mRuin->lists);
        const Json::Value& keys = Util::JsonValue::member(table, "Keys");
        if (keys.isArray()) {
            // Keys are replaced as a whole, and only when "Keys" is an array; entries that are not
            // strings are skipped, which shifts the index of those after them.
            mRuin->keys.clear();
            for (const Json::Value& key : keys) {
                if (key.isString()) mRuin->keys.push_back(key.asString());
            }
        }
        // Each key also names a list in the same table, so this pass has to follow the filling of
        // keys.
        for (const std::string& key : mRuin->keys) readIntList(table, key, mRuin->lists);
    } else if (name == "draculaObj") {
        if (!mDracula) mDracula = std::make_unique<MasterDraculaData>();
        for (const char* spotName : {"SpotBase", "SpotCandle", "SpotLantern"}) {
            // An absent spot gets no map entry here, so on a fresh record
            // getMasterDraculaSpotInfoPtr returns null for it, not a spot of zeros.
            if (!Util::JsonValue::has(table, spotName)) continue;
            const Json::Value& spot = Util::JsonValue::member(table, spotName);
            MasterDraculaSpotInfo info;
            MasterLoad::readInt(spot, "OfsX", info.OfsX);
            MasterLoad::readInt(spot, "OfsY", info.OfsY);
            MasterLoad::readInt(spot, "BkSzX", info.BkSzX);
            MasterLoad::readInt(spot, "BkSzY", info.BkSzY);
            MasterLoad::readInt(spot, "RedSzX", info.RedSzX);
            MasterLoad::readInt(spot, "RedSzY", info.RedSzY);
            MasterLoad::readInt(spot, "BluSzX", info.BluSzX);
            MasterLoad::readInt(spot, "BluSzY", info.BluSzY);
            mDracula->spots[spotName] = info;
        }
        MasterDraculaData& d = *mDracula;
        // Unlike the spots, these values are assigned on every read, so an absent key returns to
        // its fallback. The fallbacks repeat the initial values in MasterDraculaData; change both
        // together.
        d.LMCRatio = intOr(table, "LMCRatio", 100);
        d.LECRatio = intOr(table, "LECRatio", 100);
        d.ThKpFrm = intOr(table, "ThKpFrm", 3);
        d.ThDcyFrm = intOr(table, "ThDcyFrm", 3);
        d.ThNxtFrm = intOr(table, "ThNxtFrm", 6);
        d.DFDcyFrm = intOr(table, "DFDcyFrm", 3);
        d.DFKpRatio = intOr(table, "DFKpRatio", 100);
        d.DFDcyRatio = intOr(table, "DFDcyRatio", 50);
        d.LanternX0 = intOr(table, "LanternX0", 5);
        d.LanternX1 = intOr(table, "LanternX1", 14);
        d.CFrSpotMy = intOr(table, "CFrSpotMy", 1);
        d.CFrSpotEn = intOr(table, "CFrSpotEn", 1);
    }
}

const MasterBtlField::Loc& MasterBtlField::loc(int slot) const {
    // One shared empty slot serves every index out of range, which lets the getters return
    // references without a check of their own.
    static const Loc none;
    return slot >= 0 && slot < kLocCount ? mLocs[slot] : none;
}

int MasterBtlField::getLocateBaseCount() const {
    return static_cast<int>(
        std::count_if(std::begin(mLocs), std::end(mLocs), [](const Loc& slot) { return slot.type == kLocTypeBase; }));
}

const std::vector<int>* MasterBtlField::getRuinBlkTbl(const char* name) const {
    if (!mRuin || !name) return nullptr;
    // The returned pointer refers into the record's own map, so it lasts no longer than the record
    // and is lost on clear().
    auto it = mRuin->lists.find(name);
    return it == mRuin->lists.end() ? nullptr : &it->second;
}

void MasterBtlField::getRuinBlkStr(std::string& out, const char*, unsigned index) const {
    // The name argument plays no part; only the index selects the key.
    if (!mRuin || index >= mRuin->keys.size()) {
        out.clear();
        return;
    }
    out = mRuin->keys[index];
}

const MasterDraculaSpotInfo* MasterBtlField::getMasterDraculaSpotInfoPtr(const char* name) const {
    if (!mDracula || !name) return nullptr;
    auto it = mDracula->spots.find(name);
    return it == mDracula->spots.end() ? nullptr : &it->second;
}

int MasterBtlField::getRuinRecoverBallPercent(int type) const {
    if (type == 2) return param3;
    if (type == 3) return param4;
    return param2;
}

int MasterBtlField::locTypeByName(const std::string& name) {
    for (const LocTypeName& entry : kLocTypes) {
        if (name == entry.name) return entry.type;
    }
    return 0;
}

const MasterBtlField& MasterBtlField::empty() {
    static const MasterBtlField record;
    return record;
}

MasterBtlFieldArray::MasterBtlFieldArray() = default;

MasterBtlFieldArray::~MasterBtlFieldArray() { releaseAll(); }

bool MasterBtlFieldArray::initWithJsonText(const char* begin, const char* end) {
    releaseAll();
    // Stored before parsing, so ID 0 finds a blank record even when the load fails below.
    mRecords.emplace(0, std::make_unique<MasterBtlField>());
    Json::Value root;
    if (!MasterLoad::parseText(begin, end, root)) {
        std::printf("____ MasterBtlFieldArray: not Json\n");
        std::fflush(stdout);
        return false;
    }
    const Json::Value* array = MasterLoad::findArray(root, "ParamArray");
    if (!array) {
        std::printf("___ value.isMember(%s) failure....", "ParamArray");
        std::fflush(stdout);
        return false;
    }
    MasterLoad::storeElements<MasterBtlField>(
        mRecords, *array, [](const MasterBase& r) { return static_cast<const MasterBtlField&>(r).id; },
        "DataBase::MasterBtlField : Overwrite ID=");
    return true;
}

const MasterBtlField* MasterBtlFieldArray::getMasterBtlField(int id) const {
    // The downcast holds because the loader creates MasterBtlField records only; a null result
    // stays null. After a load, ID 0 yields the blank record, which isValid() tells apart from a
    // real field.
    return static_cast<const MasterBtlField*>(findRecord(id));
}

int MasterBtlFieldArray::getLocateBaseCount(int id) const {
    const MasterBtlField* field = getMasterBtlField(id);
    return field ? field->getLocateBaseCount() : 0;
}

}  // namespace DataBase
