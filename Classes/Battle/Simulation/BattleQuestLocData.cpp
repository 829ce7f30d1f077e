/*
 * Loads a raid placement record from JSON, writes it back, answers questions about its lines and
 * units, and edits them in place. A unit's stored x is relative to its line, so queries for field
 * cells add the line's x and edits subtract it again. Lines are addressed by their idx, units by
 * their position in the vector, so removing a unit renumbers those after it. The flags map records
 * triggered lines and drives the two clear-line queries. The test initializers fill the same
 * record from a built-in table.
 */
#include "Battle/Simulation/BattleQuestLocData.h"

#include <algorithm>

#include "Battle/Simulation/SaturatingInt.h"
#include "Util/JsonValue.h"

namespace {

using Util::JsonValue;

// A member that is present and converts replaces `out`; anything else keeps it.
void readIfPresent(const Json::Value& in, const char* key, int32_t& out) {
    if (JsonValue::has(in, key)) out = JsonValue::getInt(in, key, out);
}

// A missing coordinate reads as 0, so a line sent without "x" lands at 0 and not at LocLine's
// default of 8.
void readPos(const Json::Value& in, IXYH& pos) {
    pos.set(JsonValue::getInt(in, "x"), JsonValue::getInt(in, "y"), JsonValue::getInt(in, "h"));
}

void writePos(const IXYH& pos, Json::Value& out) {
    out["x"] = pos.x;
    out["y"] = pos.y;
    out["h"] = pos.h;
}

// The sign is tested before the cast, so the unsigned comparison only sees indices of 0 or more.
bool inRange(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }

// The fixed placements of the development levels.
struct FixtureLine {
    int idx;
    int x;
};
// x is relative to the line, as in LocUnit: x 0 on a line at 20 stands at field x 20. For ln 0 the
// cell is the field cell itself.
struct FixtureUnit {
    int ln;
    int id;
    bool boss;
    int x;
    int y;
};
// The table fills these members by position, so their order must match the numbers there. The
// first level reads as field 11, 120 seconds, maxima 30, 15, 10, starts 18, 9, 7, then levels 5, 1
// and 1.
struct FixtureLevel {
    int btlFldID, btlSec, maxC1, maxC2, maxC3, staC1, staC2, staC3, eCslLv, eUnitLv, eSkillLv;
    std::vector<FixtureLine> lines;
    std::vector<FixtureUnit> units;
};

// Built on the first call and shared afterwards. It holds six levels, 0 to 5, which is the bound
// testInitializeWithLevel checks; a new level needs that bound raised too.
const std::vector<FixtureLevel>& fixtureLevels() {
    static const std::vector<FixtureLevel> levels = {
        {11,
         120,
         30,
         15,
         10,
         18,
         9,
         7,
         5,
         1,
         1,
         {{1, 20}},
         {{0, 24000, true, 4, 11},
          {1, 10000, false, 0, 3},
          {1, 10000, false, 0, 7},
          {1, 10000, false, 0, 11},
          {1, 10000, false, 0, 15},
          {1, 10000, false, 0, 19}}},
        {1,
         180,
         32,
         16,
         11,
         10,
         7,
         6,
         10,
         3,
         2,
         {{1, 14}, {2, 26}},
         {{0, 34020, true, 4, 11},
          {1, 10000, false, 0, 6},
          {1, 10000, false, 0, 16},
          {1, 10100, false, 1, 11},
          {2, 20000, false, 0, 8},
          {2, 20000, false, 0, 14},
          {2, 24000, true, 2, 11}}},
        {1003,
         210,
         33,
         17,
         12,
         9,
         6,
         5,
         15,
         5,
         3,
         {{1, 12}, {2, 22}, {3, 32}},
         {{0, 34020, true, 4, 11},
          {1, 10000, false, 0, 5},
          {1, 10000, false, 0, 17},
          {1, 10100, false, 1, 11},
          {2, 20000, false, 0, 7},
          {2, 25000, false, 0, 15},
          {2, 30000, false, 1, 11},
          {3, 20000, false, 0, 13},
          {3, 30000, true, 2, 11}}},
        {5000,
         240,
         34,
         18,
         13,
         8,
         5,
         4,
         20,
         7,
         4,
         {{1, 10}, {2, 20}, {3, 30}},
         {{0, 60003, true, 4, 11},
          {1, 60000, false, 0, 6},
          {1, 60000, false, 0, 16},
          {2, 60001, false, 0, 8},
          {2, 60001, false, 0, 14},
          {2, 60000, false, 1, 11},
          {3, 60002, false, 0, 10},
          {3, 60001, false, 0, 12}}},
        {5001,
         270,
         35,
         19,
         14,
         7,
         4,
         3,
         25,
         9,
         5,
         {{1, 10}, {2, 18}, {3, 26}, {4, 34}},
         {{0, 60004, true, 4, 11},
          {1, 60000, false, 0, 7},
          {1, 60000, false, 0, 15},
          {2, 60001, false, 0, 7},
          {2, 60001, false, 0, 15},
          {3, 60002, false, 0, 9},
          {3, 60002, false, 0, 13},
          {4, 60003, false, 0, 11}}},
        {5002,
         300,
         36,
         20,
         15,
         6,
         3,
         2,
         30,
         11,
         6,
         {{1, 10}, {2, 18}, {3, 26}, {4, 34}},
         {{0, 60003, true, 4, 7},
          {0, 60004, true, 4, 15},
          {1, 60000, false, 0, 7},
          {1, 60000, false, 0, 15},
          {2, 60001, false, 0, 7},
          {2, 60001, false, 0, 15},
          {3, 60002, false, 0, 9},
          {3, 60004, false, 0, 13},
          {4, 60003, false, 0, 11}}},
    };
    return levels;
}

}  // namespace

// Assigning a fresh object restores every member initializer, so a field added with a default is
// reset without a change here.
void BattleQuestLocData::Params::clear() { *this = Params(); }

// Members read with readIfPresent keep their current value when the key is missing. The record's
// own setByJson clears first, so there they fall back to the defaults; a direct call on a used
// Params keeps the older values.
void BattleQuestLocData::Params::setByJson(const Json::Value& in) {
    btlFldID = JsonValue::getInt(in, "btlFldID");
    btlSec = JsonValue::getInt(in, "btlSec");
    readIfPresent(in, "rCSec", rCSec);
    frC = JsonValue::getInt(in, "frC") != 0;
    static const char* const maxKeys[] = {"maxC1", "maxC2", "maxC3"};
    static const char* const staKeys[] = {"staC1", "staC2", "staC3"};
    static const char* const bsrKeys[] = {"bsrC1", "bsrC2", "bsrC3"};
    // The keys count from 1 and so do the array slots: "maxC1" goes to maxC[1]. Slot 0 is left
    // alone.
    for (int i = 0; i < 3; ++i) {
        readIfPresent(in, maxKeys[i], maxC[i + 1]);
        readIfPresent(in, staKeys[i], staC[i + 1]);
        readIfPresent(in, bsrKeys[i], bsrC[i + 1]);
    }
    readIfPresent(in, "eCslLv", eCslLv);
    readIfPresent(in, "eCenWallLv", eCenWallLv);
    readIfPresent(in, "eSdWallLv", eSdWallLv);
    readIfPresent(in, "eUnitLv", eUnitLv);
    readIfPresent(in, "eSkillLv", eSkillLv);
    bgmS = JsonValue::getString(in, "bgmS");
    seAL = JsonValue::getString(in, "seAL");
    bgmAL = JsonValue::getString(in, "bgmAL");
}

// Slot 0 of the three arrays is not written, so a round trip puts it back to its default: the
// staC[0] of 6 set by testInitialize comes back as 30.
void BattleQuestLocData::Params::getToJsonValue(Json::Value& out) const {
    out["btlFldID"] = btlFldID;
    out["btlSec"] = btlSec;
    out["rCSec"] = rCSec;
    out["frC"] = frC ? 1 : 0;
    out["maxC1"] = maxC[1];
    out["maxC2"] = maxC[2];
    out["maxC3"] = maxC[3];
    out["staC1"] = staC[1];
    out["staC2"] = staC[2];
    out["staC3"] = staC[3];
    out["bsrC1"] = bsrC[1];
    out["bsrC2"] = bsrC[2];
    out["bsrC3"] = bsrC[3];
    out["eCslLv"] = eCslLv;
    out["eCenWallLv"] = eCenWallLv;
    out["eSdWallLv"] = eSdWallLv;
    out["eUnitLv"] = eUnitLv;
    out["eSkillLv"] = eSkillLv;
    out["bgmS"] = bgmS;
    out["seAL"] = seAL;
    out["bgmAL"] = bgmAL;
}

bool BattleQuestLocData::setByJson(const Json::Value& in) {
    // Clearing first makes this a replacement and not a merge: a missing array leaves its list
    // empty, and missing parameters leave the defaults.
    clear();
    const Json::Value& p = JsonValue::member(in, "subdueParams");
    if (p.isObject()) params.setByJson(p);
    // Lines are stored in the order sent, without a check for repeated idx values. That order
    // matters, since getLocLine and getClearLineIndex take the first match.
    for (const Json::Value& item : JsonValue::getArray(in, "subdueLines")) {
        LocLine line;
        line.idx = JsonValue::getInt(item, "idx");
        readPos(item, line.pos);
        lines.push_back(line);
    }
    for (const Json::Value& item : JsonValue::getArray(in, "subdueUnits")) {
        LocUnit unit;
        unit.ln = JsonValue::getInt(item, "ln");
        unit.id = JsonValue::getInt(item, "id");
        unit.bs = JsonValue::getInt(item, "bs") != 0;
        readPos(item, unit.pos);
        units.push_back(unit);
    }
    for (const Json::Value& item : JsonValue::getArray(in, "subdueFlags")) {
        // A repeated idx overwrites the earlier one. A "val" of 0 still creates an entry, holding
        // false.
        flags[JsonValue::getInt(item, "idx")] = JsonValue::getInt(item, "val") != 0;
    }
    return true;
}

bool BattleQuestLocData::setWithJsonString(const std::string& text) {
    if (text.empty()) return false;
    Json::Value root;
    // The text is parsed into a local value, so a failure returns before setByJson has cleared
    // anything.
    if (!JsonValue::parse(text, root)) return false;
    return setByJson(root);
}

void BattleQuestLocData::getToJsonValue(Json::Value& out, bool withFlags) const {
    Json::Value p(Json::objectValue);
    params.getToJsonValue(p);
    out["subdueParams"] = p;

    Json::Value lineArray(Json::arrayValue);
    for (const LocLine& line : lines) {
        Json::Value item(Json::objectValue);
        item["idx"] = line.idx;
        writePos(line.pos, item);
        lineArray.append(item);
    }
    out["subdueLines"] = lineArray;

    Json::Value unitArray(Json::arrayValue);
    for (const LocUnit& unit : units) {
        // Skipping a unit shifts the ones after it: with ids 5, 0 and 7, the last has index 2 here
        // but index 1 once the JSON is read back. tagForEdit is not written either.
        if (unit.id <= 0) continue;
        Json::Value item(Json::objectValue);
        item["ln"] = unit.ln;
        item["id"] = unit.id;
        item["bs"] = unit.bs ? 1 : 0;
        writePos(unit.pos, item);
        unitArray.append(item);
    }
    out["subdueUnits"] = unitArray;

    // Without flags the key is left out altogether, and a record read from that JSON starts with
    // no line triggered.
    if (withFlags) {
        Json::Value flagArray(Json::arrayValue);
        for (const auto& flag : flags) {
            Json::Value item(Json::objectValue);
            item["idx"] = flag.first;
            item["val"] = flag.second ? 1 : 0;
            flagArray.append(item);
        }
        out["subdueFlags"] = flagArray;
    }
}

void BattleQuestLocData::clear() {
    params.clear();
    lines.clear();
    units.clear();
    flags.clear();
}

int BattleQuestLocData::getMaxLineIndex() const {
    int best = 0;
    bool any = false;
    for (const LocLine& line : lines) {
        // The first line is taken whatever its idx, so lines -5 and -3 give -3 and not the initial
        // 0. Only an empty list gives 0.
        if (!any || line.idx > best) best = line.idx;
        any = true;
    }
    return best;
}

bool BattleQuestLocData::isExistLineIndex(int n) const { return n == 0 || getLocLine(n) != nullptr; }

int BattleQuestLocData::getLinePosXWithLineIndex(int n) const {
    if (n == 0) return 0;
    const LocLine* line = getLocLine(n);
    return line ? line->pos.x : -1;
}

// The first line in vector order wins when an idx is repeated. The pointer goes into lines, so it
// must not be kept across an append or a removal.
const BattleQuestLocData::LocLine* BattleQuestLocData::getLocLine(int n) const {
    for (const LocLine& line : lines) {
        if (line.idx == n) return &line;
    }
    return nullptr;
}

int BattleQuestLocData::getBossUnitCount() const {
    return static_cast<int>(std::count_if(units.begin(), units.end(), [](const LocUnit& u) { return u.bs; }));
}

// The one bounds check behind the index getters; each of them turns nullptr into its own fallback.
// The pointer is good only until units changes.
const BattleQuestLocData::LocUnit* BattleQuestLocData::unitAt(int i) const {
    return inRange(i, units.size()) ? &units[static_cast<size_t>(i)] : nullptr;
}

// An unknown line gives 0 here, not the -1 of getLinePosXWithLineIndex, so the result can be added
// or subtracted without a test.
int BattleQuestLocData::lineOffsetX(int n) const {
    const LocLine* line = n == 0 ? nullptr : getLocLine(n);
    return line ? line->pos.x : 0;
}

int BattleQuestLocData::getUnitIDWithLocIndex(int i) const {
    const LocUnit* u = unitAt(i);
    return u ? u->id : 0;
}

bool BattleQuestLocData::isBossUnitWithLocIndex(int i) const {
    const LocUnit* u = unitAt(i);
    return u ? u->bs : false;
}

int BattleQuestLocData::getLineIndexOfUnitWithLocUnitIndex(int i) const {
    const LocUnit* u = unitAt(i);
    return u ? u->ln : -1;
}

int BattleQuestLocData::getTagForEditWithLocUnitIndex(int i) const {
    const LocUnit* u = unitAt(i);
    return u ? u->tagForEdit : 0;
}

void BattleQuestLocData::setTagForEditWithLocUnitIndex(int i, int tag) {
    if (inRange(i, units.size())) units[static_cast<size_t>(i)].tagForEdit = tag;
}

// start is a floor: with tags 3 and 12, a start of 10 gives 12 and a start of 20 gives 20. Without
// units the answer is start.
int BattleQuestLocData::getMaxTagForEditOfLocUnit(int start) const {
    int best = start;
    for (const LocUnit& u : units) best = std::max(best, u.tagForEdit);
    return best;
}

bool BattleQuestLocData::getUnitMyIPosWithLocIndex(int i, IXYH& out) const {
    const LocUnit* u = unitAt(i);
    if (!u) {
        out.set(0, 0, 0);
        return false;
    }
    out = u->pos;
    // Only x is shifted; y and h are the stored ones. A unit at (0, 3) on a line at x 20 is
    // reported at (20, 3).
    out.x = Battle::satAdd(out.x, lineOffsetX(u->ln));
    return true;
}

void BattleQuestLocData::getUnitIDPosArrayWithLineIndex(std::vector<UnitIDPos>& out, int n) const {
    out.clear();
    IXYH origin;
    if (n != 0) {
        const LocLine* line = getLocLine(n);
        if (!line) return;
        origin = line->pos;
    }
    for (const LocUnit& u : units) {
        if (u.ln != n) continue;
        UnitIDPos entry;
        entry.unitID = u.id;
        // The line's y and h are added as well, so the result differs from
        // getUnitMyIPosWithLocIndex for a line whose JSON carries them. Lines made by
        // editAppendLine have 0 for both.
        entry.pos = u.pos + origin;
        entry.boss = u.bs;
        out.push_back(entry);
    }
}

// The indices fit the other methods that take a unit index, until a unit is removed.
void BattleQuestLocData::editEnumerateLocUnitIndexWithLineIndex(std::vector<unsigned>& out, int n) const {
    out.clear();
    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].ln == n) out.push_back(static_cast<unsigned>(i));
    }
}

int BattleQuestLocData::getClearLineIndex(int x) const {
    if (flags.find(0) == flags.end()) return 0;
    for (const LocLine& line : lines) {
        if (flags.find(line.idx) == flags.end() && line.pos.x >= x) return line.idx;
    }
    return -1;
}

bool BattleQuestLocData::isClearAllLine() const {
    for (const LocLine& line : lines) {
        auto it = flags.find(line.idx);
        if (it == flags.end() || !it->second) return false;
    }
    return true;
}

void BattleQuestLocData::editAppendLine(int idx, int x) {
    LocLine line;
    line.idx = idx;
    line.pos.set(x, 0, 0);
    lines.push_back(line);
}

// Removes the first line with this idx. Its units stay in the list, and lineOffsetX then gives 0
// for them unless another line has the same idx.
void BattleQuestLocData::editRemoveLine(int n) {
    auto it = std::find_if(lines.begin(), lines.end(), [n](const LocLine& l) { return l.idx == n; });
    if (it != lines.end()) lines.erase(it);
}

void BattleQuestLocData::editMovePos(int n, int dx) {
    if (n == 0) return;
    for (LocLine& line : lines) {
        if (line.idx != n) continue;
        // The line's units move along, since their cells are relative to it. A line at x 5 moved
        // by -9 would reach -4 and stops at 1.
        line.pos.x = std::max(1, Battle::satAdd(line.pos.x, dx));
        return;
    }
}

int BattleQuestLocData::editAppendLocUnit(int unitID, int line, const IXYH& cell, bool boss) {
    // A unit on a line that does not exist would never be summoned, and the
    // line's "none" answer (-1) would shift its cell.
    if (!isExistLineIndex(line)) return -1;
    LocUnit unit;
    unit.ln = line;
    unit.id = unitID;
    unit.bs = boss;
    unit.pos = cell;
    // The inverse of getUnitMyIPosWithLocIndex: field x 22 on a line at 20 is stored as 2 and
    // reported as 22 again.
    unit.pos.x = Battle::satSub(cell.x, lineOffsetX(line));
    units.push_back(unit);
    return static_cast<int>(units.size()) - 1;
}

// The unit stays on its line even if the new cell lies nearer to another; only the relative x is
// worked out anew. An index out of range changes nothing.
void BattleQuestLocData::editSetLocUnitPos(int i, const IXYH& cell) {
    if (!inRange(i, units.size())) return;
    LocUnit& unit = units[static_cast<size_t>(i)];
    unit.pos = cell;
    unit.pos.x = Battle::satSub(cell.x, lineOffsetX(unit.ln));
}

// Returns the new state, so false means either that the mark was taken off or that the index is
// out of range.
bool BattleQuestLocData::editChangeLocUnitBoss(int i) {
    if (!inRange(i, units.size())) return false;
    LocUnit& unit = units[static_cast<size_t>(i)];
    unit.bs = !unit.bs;
    return unit.bs;
}

// Later units move down by one, so indices obtained earlier, such as those from
// editEnumerateLocUnitIndexWithLineIndex, have to be fetched again.
void BattleQuestLocData::editRemoveLocUnit(int i) {
    if (inRange(i, units.size())) units.erase(units.begin() + i);
}

// Sets parameters only. Lines and units stay empty, so isEffective is false afterwards.
void BattleQuestLocData::testInitialize() {
    clear();
    params.btlFldID = 10121;
    params.btlSec = 180;
    params.rCSec = 12;
    params.frC = true;
    const int32_t maxC[4] = {30, 30, 15, 10};
    // Used for both the starting cost and the points regained on occupying a base.
    const int32_t startC[4] = {6, 6, 3, 2};
    for (int i = 0; i < 4; ++i) {
        params.maxC[i] = maxC[i];
        params.staC[i] = startC[i];
        params.bsrC[i] = startC[i];
    }
    params.eCslLv = 1;
    params.eCenWallLv = 1;
    params.eSdWallLv = 1;
    params.eUnitLv = 1;
    params.eSkillLv = 1;
}

void BattleQuestLocData::testInitializeWithLevel(int level) {
    if (level >= 6) {
        testInitialize();
        return;
    }
    // Below the table reads as its first level.
    if (level < 0) level = 0;
    // level is 0 to 5 by now, so the index is inside the table.
    const FixtureLevel& f = fixtureLevels()[static_cast<size_t>(level)];
    clear();
    params.rCSec = 12;
    params.frC = true;
    const int32_t bsr[4] = {6, 6, 3, 2};
    for (int i = 0; i < 4; ++i) params.bsrC[i] = bsr[i];
    // The wall levels follow the level number itself, 0 for the first one, and do not come from
    // the table.
    params.eCenWallLv = level;
    params.eSdWallLv = level;
    params.btlFldID = f.btlFldID;
    params.btlSec = f.btlSec;
    // Slot 0 repeats the value for one player, as the defaults in Params do.
    params.maxC[0] = params.maxC[1] = f.maxC1;
    params.maxC[2] = f.maxC2;
    params.maxC[3] = f.maxC3;
    params.staC[0] = params.staC[1] = f.staC1;
    params.staC[2] = f.staC2;
    params.staC[3] = f.staC3;
    params.eCslLv = f.eCslLv;
    params.eUnitLv = f.eUnitLv;
    params.eSkillLv = f.eSkillLv;
    for (const FixtureLine& line : f.lines) editAppendLine(line.idx, line.x);
    // The table cells are already relative, so the units are pushed directly. editAppendLocUnit
    // would subtract the line's x again and store x 0 on a line at 20 as -20.
    for (const FixtureUnit& u : f.units) {
        LocUnit unit;
        unit.ln = u.ln;
        unit.id = u.id;
        unit.bs = u.boss;
        unit.pos.set(u.x, u.y, 0);
        units.push_back(unit);
    }
}
