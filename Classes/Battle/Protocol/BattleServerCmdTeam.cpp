/*
 * Builds, sends and decodes the battle commands that carry team state, ball costs, decks, badges,
 * unit data, field data and tournament data. A command is filled by its setters or by hand, then
 * sendCmd merges its fields with the common ones into one JSON object and hands that to send. On
 * the receiving side recvCmd passes the JSON to recvJson, which allocates a fresh command and
 * copies the fields back. Several commands also have a binary form: serialize writes a fixed
 * record, with a second chunk of IDs for the list commands, and parse reads it back in the same
 * order. The write and read halves of a command therefore have to change together, field by field.
 */
#include "Battle/Protocol/BattleServerCmdTeam.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/CmdRecordCodec.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "Util/JsonValue.h"

namespace BattleServerCmd {

using Util::JsonValue;
using namespace codec;

namespace {

// Copies the bit pattern, not the value: 1.0f becomes 0x3F800000. memcpy is used because reading a
// float through a uint32_t pointer would break the aliasing rules. bitsFloat is the exact inverse,
// so a float survives the binary record unchanged.
uint32_t floatBits(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float bitsFloat(uint32_t bits) {
    float v = 0.f;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Never a cast out of the int range, whatever the float holds.
int32_t truncToInt(double v) {
    // NaN has to be tested first, since it compares false with both limits below and would
    // otherwise reach the cast, which is undefined for it.
    if (std::isnan(v)) return 0;
    // Both limits are exactly representable as doubles, so values at or beyond them saturate. What
    // remains is cut toward zero: 1234.5 gives 1234 and -1.9 gives -1.
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// A list of 32-bit numbers from the second chunk: null unless it holds `count` of them.
bool readIDChunk(const BattleCmdChunk::ChunkList& list, uint32_t count, std::vector<int32_t>& out) {
    out.clear();
    // An empty list is valid even when the second chunk is absent, so this test comes before the
    // lookup.
    if (count == 0) return true;
    auto it = list.find(1);
    if (it == list.end() || !it->second.data) return false;
    // The product is taken in 64 bits because count comes from the received record. In 32 bits a
    // count of 0x40000001 would wrap to 4 bytes and pass for a tiny chunk. A count of 3 needs 12
    // bytes; a longer chunk is accepted and its tail ignored.
    if (static_cast<uint64_t>(count) * 4u > it->second.size) return false;
    RecordReader ids(it->second.data, it->second.size);
    // Reserving is bounded by the check above: count can be no more than a quarter of the chunk's
    // size in bytes.
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) out.push_back(ids.i32());
    return true;
}

// Packs the IDs without a length prefix. The number of IDs travels in the command's fixed record,
// and readIDChunk needs that number to unpack them.
std::vector<uint8_t> idBytes(const std::vector<int32_t>& ids) {
    RecordBytes out;
    for (int32_t id : ids) out.i32(id);
    return out.get();
}

Json::Value intArray(const std::vector<int32_t>& ids) {
    Json::Value array(Json::arrayValue);
    for (int32_t id : ids) array.append(id);
    return array;
}

// Every element read as an int; only an array gives any.
bool readIntArray(const Json::Value& json, const char* key, std::vector<int32_t>& out) {
    const Json::Value& array = JsonValue::member(json, key);
    // Leaves before out is cleared, so a missing or non-array key keeps the caller's list as it
    // was. An empty array does clear it and returns true, which is how callers tell "no list sent"
    // from "empty list sent".
    if (!array.isArray()) return false;
    out.clear();
    out.reserve(array.size());
    for (Json::ArrayIndex i = 0; i < array.size(); ++i) out.push_back(JsonValue::toInt(array[i]));
    return true;
}

// Writes eleven 32-bit numbers in a fixed order with no tags. readTeam must consume them in this
// same order, because a swapped pair would decode without any error and put values in the wrong
// fields.
void teamBytes(RecordBytes& out, const Battle::TeamInfo& t) {
    out.i32(t.milliScore);
    out.i32(t.keen);
    out.i32(t.castleCurHp);
    out.i32(t.castleMaxHp);
    out.i32(t.summonRange.min);
    out.i32(t.summonRange.max);
    out.i32(t.cannonRange.min);
    out.i32(t.cannonRange.max);
    out.i32(t.castleLv);
    out.i32(t.centerWallLv);
    out.i32(t.sideWallLv);
}

// Mirror of teamBytes. Reading one field more or less here would also shift the second team, since
// CmdTeamInfo::parse reads both teams from the same reader.
void readTeam(RecordReader& in, Battle::TeamInfo& t) {
    t.milliScore = in.i32();
    t.keen = in.i32();
    t.castleCurHp = in.i32();
    t.castleMaxHp = in.i32();
    t.summonRange.min = in.i32();
    t.summonRange.max = in.i32();
    t.cannonRange.min = in.i32();
    t.cannonRange.max = in.i32();
    t.castleLv = in.i32();
    t.centerWallLv = in.i32();
    t.sideWallLv = in.i32();
}

}  // namespace

// --- teamInfo --------------------------------------------------------------

void CmdTeamInfo::set(Battle::TeamInfo& info, int team, const BattleData& data) {
    // Takes a snapshot of the team from the battle data; later changes in the battle don't reach
    // info until this runs again.
    info.milliScore = data.getMilliScore(team);
    info.keen = data.getKeen(team);
    info.castleCurHp = data.getCastleWallCurHp(team);
    info.castleMaxHp = data.getCastleWallMaxHp(team);
    // The two range getters fill the struct passed to them instead of returning a value.
    data.getSmnCellRange(info.summonRange, team);
    data.getCannonCellRange(info.cannonRange, team);
    const BattleData::CastleWallInfo& castle = data.getCastleWallInfo(team);
    // The level fields are filled from the ID members of the castle wall info, not from separate
    // level values.
    info.castleLv = castle.castleID;
    info.centerWallLv = castle.centerWallID;
    info.sideWallLv = castle.sideWallID;
}

void CmdTeamInfo::setTeamInfo(const BattleData& data) {
    set(tA, DataBase::TEAM_INDEX_A, data);
    set(tB, DataBase::TEAM_INDEX_B, data);
}

// Returns a reference for any team number. An index that is neither A nor B gets a shared,
// default-built constant, which is static so that the reference stays valid after the call.
// Callers that must detect a bad index can use getMutableTeamInfo, which returns null for it.
const Battle::TeamInfo& CmdTeamInfo::getTeamInfo(int team) const {
    static const Battle::TeamInfo kNoTeam;
    if (team == DataBase::TEAM_INDEX_A) return tA;
    if (team == DataBase::TEAM_INDEX_B) return tB;
    return kNoTeam;
}

Battle::TeamInfo* CmdTeamInfo::getMutableTeamInfo(int team) {
    if (team == DataBase::TEAM_INDEX_A) return &tA;
    if (team == DataBase::TEAM_INDEX_B) return &tB;
    return nullptr;
}

// The teams are nested as the objects "tA" and "tB", each written by TeamInfo itself, so the JSON
// field names are decided there and not here.
void CmdTeamInfo::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    Json::Value a(Json::objectValue);
    Json::Value b(Json::objectValue);
    tA.getToJsonValue(a);
    tB.getToJsonValue(b);
    json["tA"] = a;
    json["tB"] = b;
    send(host, json, true);
}

std::vector<uint8_t> CmdTeamInfo::recordBytes() const {
    RecordBytes out;
    // The size passed to common is a constant, not a measurement of what follows. Adding a field
    // to teamBytes means updating kRecordSize as well.
    out.common(*this, kRecordSize);
    teamBytes(out, tA);
    teamBytes(out, tB);
    return out.get();
}

size_t CmdTeamInfo::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

// The lambda reads team A before team B, matching recordBytes. It returns true unconditionally
// because this command has no variable part to validate, unlike the commands that end in
// readIDChunk.
std::unique_ptr<CmdTeamInfo> CmdTeamInfo::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdTeamInfo>(bytes, [](CmdTeamInfo& cmd, RecordReader& in, const BattleCmdChunk::ChunkList&) {
        readTeam(in, cmd.tA);
        readTeam(in, cmd.tB);
        return true;
    });
}

// Returns a command allocated with new, which the caller has to delete, or null if that allocation
// fails. The other recvJson methods follow the same contract.
CmdTeamInfo* CmdTeamInfo::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdTeamInfo();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    // A team missing from the JSON keeps its default values, so one absent side does not make the
    // whole command fail.
    if (JsonValue::has(json, "tA")) cmd->tA.setByJson(JsonValue::member(json, "tA"));
    if (JsonValue::has(json, "tB")) cmd->tB.setByJson(JsonValue::member(json, "tB"));
    // checkBin is given only the JSON, so the returned command holds what was read above whatever
    // the check finds.
    checkBin<CmdTeamInfo>(json);
    return cmd;
}

// The BattleCommand argument is ignored; the command is built from the JSON alone. The other
// recvCmd methods forward in the same way.
CmdTeamInfo* CmdTeamInfo::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- keen ------------------------------------------------------------------

void CmdKeen::setKeen(const BattleData& data) {
    // Refreshes just the two keen values, the same ones CmdTeamInfo::set reads, without sending
    // castle and range data again.
    kA = data.getKeen(DataBase::TEAM_INDEX_A);
    kB = data.getKeen(DataBase::TEAM_INDEX_B);
}

void CmdKeen::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["kA"] = kA;
    json["kB"] = kB;
    send(host, json, true);
}

std::vector<uint8_t> CmdKeen::recordBytes() const {
    RecordBytes out;
    // Common fields go first, then kA and kB; parse relies on the reader already being past the
    // common part when its lambda starts.
    out.common(*this, kRecordSize);
    out.i32(kA);
    out.i32(kB);
    return out.get();
}

size_t CmdKeen::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdKeen> CmdKeen::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdKeen>(bytes, [](CmdKeen& cmd, RecordReader& in, const BattleCmdChunk::ChunkList&) {
        cmd.kA = in.i32();
        cmd.kB = in.i32();
        return true;
    });
}

CmdKeen* CmdKeen::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdKeen();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->kA = JsonValue::getInt(json, "kA");
    cmd->kB = JsonValue::getInt(json, "kB");
    checkBin<CmdKeen>(json);
    return cmd;
}

CmdKeen* CmdKeen::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- shout -----------------------------------------------------------------

void CmdShout::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["idx"] = idx;
    // prmIdx is unsigned in all its forms: UInt here, u32 in the record and getUInt on receipt.
    // Treating it as signed in one place would change values above 2147483647.
    json["prmIdx"] = static_cast<Json::UInt>(prmIdx);
    send(host, json, true);
}

std::vector<uint8_t> CmdShout::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(idx);
    out.u32(prmIdx);
    return out.get();
}

size_t CmdShout::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdShout> CmdShout::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdShout>(bytes, [](CmdShout& cmd, RecordReader& in, const BattleCmdChunk::ChunkList&) {
        cmd.idx = in.i32();
        cmd.prmIdx = in.u32();
        return true;
    });
}

CmdShout* CmdShout::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdShout();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->idx = JsonValue::getInt(json, "idx");
    cmd->prmIdx = JsonValue::getUInt(json, "prmIdx");
    checkBin<CmdShout>(json);
    return cmd;
}

CmdShout* CmdShout::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- bcst ------------------------------------------------------------------

void CmdBallCost::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["hv"] = hv;
    json["cdc"] = static_cast<double>(cdc);
    send(host, json, true);
}

std::vector<uint8_t> CmdBallCost::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(hv);
    // The float is stored as its raw bits, so no precision is lost here, in contrast to
    // CmdBallCostArray, which keeps only thousandths.
    out.u32(floatBits(cdc));
    return out.get();
}

size_t CmdBallCost::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdBallCost> CmdBallCost::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdBallCost>(bytes, [](CmdBallCost& cmd, RecordReader& in, const BattleCmdChunk::ChunkList&) {
        cmd.hv = in.i32();
        cmd.cdc = bitsFloat(in.u32());
        return true;
    });
}

CmdBallCost* CmdBallCost::recvJson(const Json::Value& json) {
    // A cost without its owner or its values would be applied to the wrong user.
    if (!JsonValue::isNumber(json, "userID") || !JsonValue::isNumber(json, "hv") || !JsonValue::isNumber(json, "cdc")) {
        return nullptr;
    }
    auto* cmd = new (std::nothrow) CmdBallCost();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->hv = JsonValue::getInt(json, "hv");
    cmd->cdc = JsonValue::getFloat(json, "cdc");
    return cmd;
}

CmdBallCost* CmdBallCost::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- costArr ---------------------------------------------------------------

bool CmdBallCostArray::appendBallCost(unsigned user, int have, float fraction) {
    // A full array refuses the cost and stays unchanged. Callers with more costs than fit should
    // go through splitBallCosts.
    if (isFull()) return false;
    Entry& entry = entries[cnt];
    entry.userID = user;
    entry.hv = have;
    // The fraction is kept as whole thousandths, cut rather than rounded: 0.25 becomes 250, and
    // 1.2345 becomes 1234. The multiplication is done in double, and truncToInt saturates huge
    // values and turns NaN into 0.
    entry.cdc = truncToInt(static_cast<double>(fraction) * 1000.0);
    ++cnt;
    return true;
}

// Spreads the costs over as many commands as needed, keeping their order. With kMaxEntries + 1
// costs the result is two commands, the second holding one entry; with no costs it is empty. Only
// the entries and their count are filled, so the caller still has to set the common fields.
std::vector<CmdBallCostArray> CmdBallCostArray::splitBallCosts(const std::vector<Cost>& costs) {
    std::vector<CmdBallCostArray> out;
    for (const Cost& cost : costs) {
        // Opening a new command only when the last one is full means the append below has room,
        // which is why its result is not looked at.
        if (out.empty() || out.back().isFull()) out.emplace_back();
        out.back().appendBallCost(cost.userID, cost.hv, cost.cdc);
    }
    return out;
}

const t_CmdBallCostArray::Entry* CmdBallCostArray::getEntry(int index) const {
    // cnt can come straight from received JSON and may exceed the array, so it is capped before
    // being used as a bound. The cap also keeps the cast to int in range.
    const int held = static_cast<int>(std::min<uint32_t>(cnt, kMaxEntries));
    return index >= 0 && index < held ? &entries[index] : nullptr;
}

// Unpacks one entry as if it had been sent as a single CmdBallCost. An index outside the held
// entries gives a default command, so call getEntry first when the difference matters.
CmdBallCost CmdBallCostArray::toBallCost(int index) const {
    CmdBallCost cost;
    const Entry* entry = getEntry(index);
    if (!entry) return cost;
    cost.userID = entry->userID;
    // The number and frame belong to the whole array, so costs unpacked from one command share
    // them.
    cost.cmdNumber = cmdNumber;
    cost.execFrame = execFrame;
    cost.hv = entry->hv;
    // Undoes the scaling of appendBallCost: 250 becomes 0.25.
    cost.cdc = static_cast<float>(entry->cdc * 0.001);
    return cost;
}

void CmdBallCostArray::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // Entries are flattened into one array, three numbers each. Two entries {7, 120, 250} and {9,
    // 80, 1000} give [7, 120, 250, 9, 80, 1000], which the receiver cuts up again using "sz".
    Json::Value arr(Json::arrayValue);
    const uint32_t held = std::min<uint32_t>(cnt, kMaxEntries);
    for (uint32_t i = 0; i < held; ++i) {
        arr.append(static_cast<Json::UInt>(entries[i].userID));
        arr.append(entries[i].hv);
        arr.append(entries[i].cdc);
    }
    json["arr"] = arr;
    json["cnt"] = static_cast<Json::UInt>(cnt);
    json["sz"] = static_cast<Json::UInt>(kEntrySize);
    send(host, json, true);
}

CmdBallCostArray* CmdBallCostArray::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdBallCostArray();
    if (!cmd) return nullptr;
    // The entries name the users; the command's own user and object stay 0.
    cmd->cmdNumber = static_cast<int32_t>(JsonValue::getUInt(json, "cn"));
    // Without "arr" the command comes back with its number and frame but no entries, instead of
    // null.
    cmd->execFrame = static_cast<int32_t>(JsonValue::getUInt(json, "exf"));
    if (!JsonValue::has(json, "arr")) return cmd;
    cmd->cnt = JsonValue::getUInt(json, "cnt");
    cmd->sz = JsonValue::getUInt(json, "sz");
    const Json::Value& arr = JsonValue::member(json, "arr");
    // sz is the divisor below, so zero must be turned away here.
    if (!arr.isArray() || cmd->sz == 0) return cmd;
    // The number of groups follows from the array actually received, not from cnt. Seven numbers
    // with sz 3 give two groups and the seventh is dropped; anything past kMaxEntries is dropped
    // too.
    const uint32_t groups = std::min<uint32_t>(arr.size() / cmd->sz, kMaxEntries);
    // sz is the stride and used is how many numbers of a group are understood. With sz 5 the
    // groups start at 0, 5 and so on, and the last two numbers of each are skipped; with sz 1 only
    // userID is read and the rest keep their defaults.
    const uint32_t used = std::min<uint32_t>(cmd->sz, 3);
    for (uint32_t g = 0; g < groups; ++g) {
        // Cannot overflow or run past the end: g is below arr.size() / sz, so at + sz never
        // exceeds arr.size().
        const Json::ArrayIndex at = g * cmd->sz;
        Entry& entry = cmd->entries[g];
        entry.userID = JsonValue::toUInt(arr[at]);
        if (used > 1) entry.hv = JsonValue::toInt(arr[at + 1]);
        if (used > 2) entry.cdc = JsonValue::toInt(arr[at + 2]);
    }
    return cmd;
}

CmdBallCostArray* CmdBallCostArray::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- the deck lists --------------------------------------------------------

void CmdUnitIDList::setUnitIDs(const std::vector<int32_t>& ids) {
    // units and count are a pair. Code that changes the list should go through these methods, or
    // set count itself, to keep the two equal.
    units = ids;
    count = static_cast<uint32_t>(units.size());
}

void CmdUnitIDList::appendUnitID(int32_t id) {
    units.push_back(id);
    count = static_cast<uint32_t>(units.size());
}

void CmdUnitIDList::writeUnits(Json::Value& json, const char* key) const { json[key] = intArray(units); }

// When the key is missing or not an array, both units and count keep their earlier values; count
// is never updated on its own.
void CmdUnitIDList::readUnits(const Json::Value& json, const char* key) {
    if (readIntArray(json, key, units)) count = static_cast<uint32_t>(units.size());
}

void CmdBuildDeck::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    writeUnits(json, "units");
    send(host, json, true);
}

std::vector<uint8_t> CmdBuildDeck::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    // The length is taken from the list and not from count, so the record agrees with the ID chunk
    // even if count was changed separately.
    out.u32(static_cast<uint32_t>(units.size()));
    // marker is part of the binary record only; sendCmd does not put it in the JSON, so a command
    // from recvJson keeps the default.
    out.i32(marker);
    return out.get();
}

std::vector<uint8_t> CmdBuildDeck::unitBytes() const { return idBytes(units); }

size_t CmdBuildDeck::serialize(std::vector<uint8_t>& out) const {
    // The order matters: the record must be the first chunk and the IDs the second, because
    // readIDChunk looks for them under key 1.
    return writeChunks(out, *this, {recordBytes(), unitBytes()});
}

std::unique_ptr<CmdBuildDeck> CmdBuildDeck::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdBuildDeck>(bytes,
                                     [](CmdBuildDeck& cmd, RecordReader& in, const BattleCmdChunk::ChunkList& list) {
                                         cmd.count = in.u32();
                                         cmd.marker = in.i32();
                                         // count has to be read from the record first, as the
                                         // chunk itself doesn't say how many IDs it holds. A chunk
                                         // too short for that count makes the lambda return false.
                                         return readIDChunk(list, cmd.count, cmd.units);
                                     });
}

CmdBuildDeck* CmdBuildDeck::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdBuildDeck();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->readUnits(json, "units");
    return cmd;
}

CmdBuildDeck* CmdBuildDeck::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

void CmdBuildDeckExtend::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    writeUnits(json, "units");
    send(host, json, true);
}

CmdBuildDeckExtend* CmdBuildDeckExtend::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdBuildDeckExtend();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->readUnits(json, "units");
    return cmd;
}

CmdBuildDeckExtend* CmdBuildDeckExtend::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

void CmdBuildDeckSelectedSubLeader::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // The list goes under its own key, "selSubL", where the other two deck commands use "units";
    // recvJson must ask for the same key.
    writeUnits(json, "selSubL");
    send(host, json, true);
}

CmdBuildDeckSelectedSubLeader* CmdBuildDeckSelectedSubLeader::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdBuildDeckSelectedSubLeader();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->readUnits(json, "selSubL");
    return cmd;
}

CmdBuildDeckSelectedSubLeader* CmdBuildDeckSelectedSubLeader::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

// --- btlBadge --------------------------------------------------------------

void CmdBadgeShuffleInfo::setBattleBadges(const std::vector<int32_t>& ids) {
    battleBadges = ids;
    // count follows battleBadges only. randomBadges has no counter, so its own size is the one to
    // use.
    count = static_cast<uint32_t>(battleBadges.size());
}

void CmdBadgeShuffleInfo::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["shfOnOff"] = static_cast<Json::UInt>(shfOnOff);
    json["btlBadge"] = intArray(battleBadges);
    json["rndBadge"] = intArray(randomBadges);
    send(host, json, true);
}

CmdBadgeShuffleInfo* CmdBadgeShuffleInfo::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdBadgeShuffleInfo();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    // Sent as unsigned and cast back here, so -1 travels as 4294967295 and returns as -1. A
    // missing or non-numeric value leaves the default alone.
    if (JsonValue::isNumber(json, "shfOnOff")) cmd->shfOnOff = static_cast<int32_t>(JsonValue::getUInt(json, "shfOnOff"));
    if (readIntArray(json, "btlBadge", cmd->battleBadges)) cmd->count = static_cast<uint32_t>(cmd->battleBadges.size());
    readIntArray(json, "rndBadge", cmd->randomBadges);
    return cmd;
}

CmdBadgeShuffleInfo* CmdBadgeShuffleInfo::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

// --- unitStatus ------------------------------------------------------------

CmdUnitStatus::CmdUnitStatus(unsigned user, unsigned chr, int unitID, int level, int skillLevel, int hp,
                             int ability) {
    userID = user;
    chrID = chr;
    id = unitID;
    lv = level;
    sklLv = skillLevel;
    maxHp = hp;
    abilityLevel = ability;
}

// Takes the values from the unit but leaves chrID untouched, so a caller that needs it has to set
// it separately or use the constructor.
void CmdUnitStatus::setUnitStatus(unsigned user, const DataBase::UnitInfo& unit) {
    userID = user;
    id = unit.getUnitID();
    lv = unit.getLevel();
    sklLv = unit.getSkillLevel();
    maxHp = unit.getMaxHp();
    abilityLevel = unit.getLeaderSkillLevel();
}

// A sentinel closing a run of unit statuses: user, ID, HP and ability are 0, while both levels are
// 1. isEndOfUnitStatus tests for these exact values, so the two must be changed together.
CmdUnitStatus CmdUnitStatus::endOfUnitStatus() { return CmdUnitStatus(0, 0, 0, 1, 1, 0, 0); }

bool CmdUnitStatus::isEndOfUnitStatus() const {
    // chrID is not compared, so a status that differs from the sentinel only there still counts as
    // the end.
    return userID == 0 && id == 0 && lv == 1 && sklLv == 1 && maxHp == 0 && abilityLevel == 0;
}

void CmdUnitStatus::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["id"] = id;
    json["lv"] = lv;
    json["sklLv"] = sklLv;
    json["maxHp"] = maxHp;
    json["abilityLevel"] = abilityLevel;
    send(host, json, true);
}

std::vector<uint8_t> CmdUnitStatus::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(id);
    out.i32(lv);
    out.i32(sklLv);
    out.i32(maxHp);
    out.i32(abilityLevel);
    // A zero word closes the record. parse stops after abilityLevel and never reads it.
    out.u32(0);
    return out.get();
}

size_t CmdUnitStatus::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdUnitStatus> CmdUnitStatus::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdUnitStatus>(bytes,
                                      [](CmdUnitStatus& cmd, RecordReader& in, const BattleCmdChunk::ChunkList&) {
                                          cmd.id = in.i32();
                                          cmd.lv = in.i32();
                                          cmd.sklLv = in.i32();
                                          cmd.maxHp = in.i32();
                                          cmd.abilityLevel = in.i32();
                                          return true;
                                      });
}

CmdUnitStatus* CmdUnitStatus::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdUnitStatus();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->id = JsonValue::getInt(json, "id");
    cmd->lv = JsonValue::getInt(json, "lv");
    cmd->sklLv = JsonValue::getInt(json, "sklLv");
    cmd->maxHp = JsonValue::getInt(json, "maxHp");
    cmd->abilityLevel = JsonValue::getInt(json, "abilityLevel");
    checkBin<CmdUnitStatus>(json);
    return cmd;
}

CmdUnitStatus* CmdUnitStatus::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- unitEquip -------------------------------------------------------------

void CmdUnitEquipment::setUnitEquipment(unsigned user, const DataBase::UnitInfo& unit) {
    userID = user;
    unitId = unit.getUnitID();
    equips.clear();
    for (const DataBase::MasterUnitBugu* item : unit.equipBugu) {
        // Empty slots are skipped, so the list keeps the order of the items but not their slot
        // positions: {a, null, b} is sent as two IDs, and the receiver can't tell which slot was
        // empty.
        if (item) equips.push_back(item->bguID);
    }
    count = static_cast<uint32_t>(equips.size());
}

void CmdUnitEquipment::setEquips(const std::vector<int32_t>& ids) {
    equips = ids;
    count = static_cast<uint32_t>(equips.size());
}

void CmdUnitEquipment::appendEquip(int32_t id) {
    equips.push_back(id);
    count = static_cast<uint32_t>(equips.size());
}

void CmdUnitEquipment::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["unitId"] = unitId;
    // With nothing equipped the key is left out altogether. The receiver's readIntArray then
    // returns false, and its new command keeps the list and count it was built with.
    if (!equips.empty()) json["equips"] = intArray(equips);
    send(host, json, true);
}

std::vector<uint8_t> CmdUnitEquipment::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(unitId);
    // As in CmdBuildDeck, the number written is the real length of the list that equipBytes packs
    // into the second chunk.
    out.u32(static_cast<uint32_t>(equips.size()));
    return out.get();
}

std::vector<uint8_t> CmdUnitEquipment::equipBytes() const { return idBytes(equips); }

size_t CmdUnitEquipment::serialize(std::vector<uint8_t>& out) const {
    return writeChunks(out, *this, {recordBytes(), equipBytes()});
}

std::unique_ptr<CmdUnitEquipment> CmdUnitEquipment::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdUnitEquipment>(
        bytes, [](CmdUnitEquipment& cmd, RecordReader& in, const BattleCmdChunk::ChunkList& list) {
            cmd.unitId = in.i32();
            cmd.count = in.u32();
            return readIDChunk(list, cmd.count, cmd.equips);
        });
}

CmdUnitEquipment* CmdUnitEquipment::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdUnitEquipment();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->unitId = JsonValue::getInt(json, "unitId");
    if (readIntArray(json, "equips", cmd->equips)) cmd->count = static_cast<uint32_t>(cmd->equips.size());
    checkBin<CmdUnitEquipment>(json);
    return cmd;
}

CmdUnitEquipment* CmdUnitEquipment::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- fldBscInfo ------------------------------------------------------------

void CmdFieldBasicInfo::setFieldBasicInfo(const BattleData& data, int pointScale) {
    // Copies the field info into the command, so it can be sent or serialized later without the
    // battle data.
    fi = data.getFieldInfo();
    tPtScl = pointScale;
}

void CmdFieldBasicInfo::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    Json::Value field(Json::objectValue);
    fi.setToJsonValue(field);
    json["fi"] = field;
    json["tPtScl"] = tPtScl;
    send(host, json, true);
}

std::vector<uint8_t> CmdFieldBasicInfo::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(fi.iOutW);
    out.i32(fi.iLTrr);
    out.i32(fi.iRTrr);
    out.i32(fi.iGlac);
    out.i32(fi.iDepth);
    out.u32(floatBits(fi.fGlTop));
    out.i32(fi.btlFldID);
    out.i32(fi.btlSec);
    // Both name buffers are written at full size, whatever the length of the text, so the fields
    // after them stay at fixed offsets. Resizing either buffer changes the record layout and must
    // be matched by kRecordSize.
    out.bytes(fi.sLResFile, sizeof fi.sLResFile);
    out.bytes(fi.sRResFile, sizeof fi.sRResFile);
    out.i32(tPtScl);
    // Another closing zero word that parse does not read.
    out.u32(0);
    return out.get();
}

size_t CmdFieldBasicInfo::serialize(std::vector<uint8_t>& out) const {
    return writeChunks(out, *this, {recordBytes()});
}

std::unique_ptr<CmdFieldBasicInfo> CmdFieldBasicInfo::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdFieldBasicInfo>(
        bytes, [](CmdFieldBasicInfo& cmd, RecordReader& in, const BattleCmdChunk::ChunkList&) {
            Battle::FieldInfo& f = cmd.fi;
            f.iOutW = in.i32();
            f.iLTrr = in.i32();
            f.iRTrr = in.i32();
            f.iGlac = in.i32();
            f.iDepth = in.i32();
            f.fGlTop = bitsFloat(in.u32());
            f.btlFldID = in.i32();
            f.btlSec = in.i32();
            in.bytes(f.sLResFile, sizeof f.sLResFile);
            in.bytes(f.sRResFile, sizeof f.sRResFile);
            // The received names may fill their fields; keep them terminated.
            f.sLResFile[sizeof f.sLResFile - 1] = '\0';
            f.sRResFile[sizeof f.sRResFile - 1] = '\0';
            cmd.tPtScl = in.i32();
            return true;
        });
}

CmdFieldBasicInfo* CmdFieldBasicInfo::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdFieldBasicInfo();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    // Without "fi" the field info stays at its defaults, while tPtScl is still read.
    if (JsonValue::has(json, "fi")) cmd->fi.initByJson(JsonValue::member(json, "fi"));
    cmd->tPtScl = JsonValue::getInt(json, "tPtScl");
    return cmd;
}

CmdFieldBasicInfo* CmdFieldBasicInfo::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- kcf -------------------------------------------------------------------

void CmdKeenCalcFactor::setKeenCalcFactor(const BattleData& data) { kcf = data.getKeenCalcFactor(); }

void CmdKeenCalcFactor::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    Json::Value factor(Json::objectValue);
    kcf.getToJsonValue(factor);
    json["kcf"] = factor;
    send(host, json, true);
}

std::vector<uint8_t> CmdKeenCalcFactor::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    // Five numbers and a closing zero word. parse reads the five in this order and ignores the
    // last word.
    out.i32(kcf.downCoefficient);
    out.i32(kcf.castleDownMoney);
    out.i32(kcf.fortDownMoney);
    out.i32(kcf.cslHpA);
    out.i32(kcf.cslHpB);
    out.u32(0);
    return out.get();
}

size_t CmdKeenCalcFactor::serialize(std::vector<uint8_t>& out) const {
    return writeChunks(out, *this, {recordBytes()});
}

std::unique_ptr<CmdKeenCalcFactor> CmdKeenCalcFactor::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdKeenCalcFactor>(
        bytes, [](CmdKeenCalcFactor& cmd, RecordReader& in, const BattleCmdChunk::ChunkList&) {
            cmd.kcf.downCoefficient = in.i32();
            cmd.kcf.castleDownMoney = in.i32();
            cmd.kcf.fortDownMoney = in.i32();
            cmd.kcf.cslHpA = in.i32();
            cmd.kcf.cslHpB = in.i32();
            return true;
        });
}

CmdKeenCalcFactor* CmdKeenCalcFactor::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdKeenCalcFactor();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    // FieldInfo and this factor decode themselves from their nested object; a missing "kcf" leaves
    // the default factor.
    if (JsonValue::has(json, "kcf")) cmd->kcf.setByJson(JsonValue::member(json, "kcf"));
    checkBin<CmdKeenCalcFactor>(json);
    return cmd;
}

CmdKeenCalcFactor* CmdKeenCalcFactor::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- tmtTbl ----------------------------------------------------------------

void CmdTournamentTable::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["maxEntry"] = maxEntry;
    json["strmIdx"] = strmIdx;
    json["curEntry"] = curEntry;
    send(host, json, true);
}

CmdTournamentTable* CmdTournamentTable::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdTournamentTable();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->maxEntry = JsonValue::getInt(json, "maxEntry");
    cmd->strmIdx = JsonValue::getInt(json, "strmIdx");
    cmd->curEntry = JsonValue::getInt(json, "curEntry");
    return cmd;
}

CmdTournamentTable* CmdTournamentTable::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

// --- tmtNtc ----------------------------------------------------------------

void CmdTournamentNotice::getRoundOfMatch(int places, int match, int& round, int& matchInRound) {
    // Set up front so that the outputs are defined for every input: any other bracket size, or a
    // match number out of range, reports round 1, match 1.
    round = 1;
    matchInRound = 1;
    if (places == 4 && match >= 0 && match <= 2) {
        // Indexed by the zero-based match number. With 4 places, match 1 gives round 1, match 2,
        // and the last match, 2, gives round -2, match 0.
        static const int kRounds[3][2] = {{1, 1}, {1, 2}, {-2, 0}};
        round = kRounds[match][0];
        matchInRound = kRounds[match][1];
    } else if (places == 8 && match >= 0 && match <= 6) {
        // The first four matches are round 1. Match 5 gives round -1, match 2, and match 6 gives
        // round -2, match 0, the same pair that ends the 4-place table. Callers must expect
        // negative rounds.
        static const int kRounds[7][2] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {-1, 1}, {-1, 2}, {-2, 0}};
        round = kRounds[match][0];
        matchInRound = kRounds[match][1];
    }
}

void CmdTournamentNotice::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // ev is written and read as unsigned, while p0 to p2 are signed and may be negative.
    json["ev"] = static_cast<Json::UInt>(ev);
    json["p0"] = p0;
    json["p1"] = p1;
    json["p2"] = p2;
    send(host, json, true);
}

CmdTournamentNotice* CmdTournamentNotice::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdTournamentNotice();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->ev = JsonValue::getUInt(json, "ev");
    cmd->p0 = JsonValue::getInt(json, "p0");
    cmd->p1 = JsonValue::getInt(json, "p1");
    cmd->p2 = JsonValue::getInt(json, "p2");
    return cmd;
}

CmdTournamentNotice* CmdTournamentNotice::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

}  // namespace BattleServerCmd
