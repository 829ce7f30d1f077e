/*
 * Builds, sends and reads back the commands that open, steer and close a battle: forced
 * operations, joining, notices, the result and the continue status. A sendCmd puts the common
 * members and its own into a JSON object and passes it to send; recvJson reads the same keys, and
 * recvCmd forwards to it. Commands with a chunk form lay out a fixed record through RecordBytes,
 * and their parse takes the fields back through RecordReader. Both sides depend on position alone,
 * so the order in recordBytes and in parse must change together. A read past the end throws
 * nothing: it yields zeros and clears the reader's good flag.
 */
#include "Battle/Protocol/BattleServerCmdRoom.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/CmdRecordCodec.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "Util/JsonValue.h"

namespace BattleServerCmd {

using Util::JsonValue;
using namespace codec;

namespace {

// Teams are numbered from 1 and the per-team arrays from 0. The callers index with team - 1, so
// this test must come first: team 0 would give index -1.
bool validTeam(int team) { return team == 1 || team == 2; }

// A name for a fixed field of `bytes` bytes: up to an embedded zero, cut on a
// character boundary, one byte left for the terminating zero.
void setFixedName(char* field, size_t bytes, const std::string& text) {
    // With no embedded zero, find returns npos and min falls back to the whole length. A text of
    // "ab", a zero and "cd" is cut to "ab".
    const std::string cut = BattleCmdChunk::cutUtf8(text.substr(0, std::min(text.find('\0'), text.size())), bytes - 1);
    // Clears the whole field first, which supplies the terminating zero and keeps the tail of a
    // longer earlier name out of the record.
    std::memset(field, 0, bytes);
    std::memcpy(field, cut.data(), cut.size());
}

// Index 0 is team 1 and index 1 is team 2, as in the per-team arrays.
const char* const kTeamKeys[2] = {"A", "B"};

}  // namespace

// Puts the value together byte by byte, so neither the host's byte order nor the alignment of the
// data matters: bytes 01 02 00 00 give 513.
uint32_t RecordReader::u32() {
    if (at + 4 > n) {
        good = false;
        // Moving to the end makes every later read of one byte or more fail too, so fields after a
        // short one cannot be filled from leftover bytes.
        at = n;
        return 0;
    }
    const uint32_t v = static_cast<uint32_t>(p[at]) | static_cast<uint32_t>(p[at + 1]) << 8 |
                       static_cast<uint32_t>(p[at + 2]) << 16 | static_cast<uint32_t>(p[at + 3]) << 24;
    at += 4;
    return v;
}

// On a short read the output is zeroed in full, never partly copied. The name buffer in
// CmdJoinClientBasicInfo::parse is uninitialised and depends on this.
void RecordReader::bytes(void* out, size_t size) {
    if (at + size > n) {
        good = false;
        at = n;
        std::memset(out, 0, size);
        return;
    }
    std::memcpy(out, p + at, size);
    at += size;
}

// Moves past bytes without reading them, under the same end rule as the reads.
void RecordReader::skip(size_t size) {
    if (at + size > n) {
        good = false;
        at = n;
        return;
    }
    at += size;
}

// Takes the 24 bytes that open a record, six words in the order RecordBytes::common writes them.
void RecordReader::common(t_CmdBase& base) {
    u32();  // the record's length, already checked
    base.userID = u32();
    base.cmdNumber = i32();
    base.execFrame = i32();
    base.chrID = u32();
    // The sixth word is written as 0 and carries nothing; it is read only to reach the command's
    // own fields.
    u32();
}

// Lowest byte first, the reverse of RecordReader::u32: 513 becomes 01 02 00 00 on any host.
void RecordBytes::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void RecordBytes::bytes(const void* data, size_t count) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    out.insert(out.end(), p, p + count);
}

void RecordBytes::zeros(size_t count) { out.insert(out.end(), count, 0); }

// The length comes from the caller's kRecordSize and not from the command's size field, so a
// changed field cannot reach the bytes.
void RecordBytes::common(const t_CmdBase& base, uint32_t recordSize) {
    u32(recordSize);
    u32(base.userID);
    i32(base.cmdNumber);
    i32(base.execFrame);
    u32(base.chrID);
    u32(0);
}

// --- nop -------------------------------------------------------------------

void CmdNoOperation::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // The only sendCmd here that passes false as the last argument; the others pass true.
    send(host, json, false);
}

std::vector<uint8_t> CmdNoOperation::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    return out.get();
}

// Takes just the user ID from the JSON, where the other readers of this kind fill the common
// fields through readCommon.
CmdNoOperation* CmdNoOperation::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdNoOperation(JsonValue::getUInt(json, "userID"));
    if (!cmd) return nullptr;
    return cmd;
}

size_t CmdNoOperation::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdNoOperation> CmdNoOperation::parse(const std::vector<uint8_t>& bytes) {
    // The command has no fields of its own, so nothing is left to read after the common part.
    return parseRecord<CmdNoOperation>(bytes, [](CmdNoOperation& , RecordReader& ) {
    });
}

CmdNoOperation* CmdNoOperation::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- fop -------------------------------------------------------------------

CmdForcedOperation::CmdForcedOperation(unsigned user, int operation, int p0, int p1, int p2) {
    userID = user;
    cmdIdx = operation;
    param[0] = p0;
    param[1] = p1;
    param[2] = p2;
}

// A user ID of 0 addresses everyone: for own ID 7, a disconnect with user ID 0 or 7 applies and
// one with 8 does not. Other operations give false whoever they address.
bool CmdForcedOperation::isDisconnectFor(unsigned ownUserID) const {
    return cmdIdx == kDisconnect && (userID == 0 || userID == ownUserID);
}

void CmdForcedOperation::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["cmdIdx"] = cmdIdx;
    // The three parameters travel under the keys "0", "1" and "2", which are member names of an
    // object and not array positions.
    json["0"] = param[0];
    json["1"] = param[1];
    json["2"] = param[2];
    send(host, json, true);
}

std::vector<uint8_t> CmdForcedOperation::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(cmdIdx);
    for (int32_t p : param) out.i32(p);
    return out.get();
}

CmdForcedOperation* CmdForcedOperation::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdForcedOperation();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    checkBin<CmdForcedOperation>(json);
    cmd->cmdIdx = JsonValue::getInt(json, "cmdIdx");
    cmd->param[0] = JsonValue::getInt(json, "0");
    cmd->param[1] = JsonValue::getInt(json, "1");
    cmd->param[2] = JsonValue::getInt(json, "2");
    return cmd;
}

size_t CmdForcedOperation::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdForcedOperation> CmdForcedOperation::parse(const std::vector<uint8_t>& bytes) {
    // Reading begins after the common part, with the operation first and then the parameters, as
    // recordBytes wrote them.
    return parseRecord<CmdForcedOperation>(bytes, [](CmdForcedOperation& cmd, RecordReader& in) {
        cmd.cmdIdx = in.i32();
        for (int32_t& p : cmd.param) p = in.i32();
    });
}

CmdForcedOperation* CmdForcedOperation::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

// --- acceptJoin ------------------------------------------------------------

CmdAcceptJoin::CmdAcceptJoin(unsigned user, bool accepted, int errorCode) {
    userID = user;
    accept = accepted ? 1u : 0u;
    errCode = errorCode;
}

// Returns string literals, so the caller never frees the result and never gets null. Codes without
// a case, such as 0 or 2, give the general refusal text.
const char* CmdAcceptJoin::getRejectTextID(int errorCode) {
    switch (errorCode) {
        case 1: return "DLT_BTLERR_DIFFERENT_BATTLE_VERSION";
        case 10: return "DLT_MSG_btl_tmt_not_this_tmt";
        case 11: return "DLT_MSG_btl_tmt_double_parent_user";
        case 12: return "DLT_MSG_btl_tmt_closed_entry";
        case 13: return "DLT_MSG_btl_tmt_full_users";
        case 14: return "DLT_MSG_btl_tmt_reject_by_parent";
        case 15: return "DLT_MSG_btl_tmt_leave_parent";
        case 16: return "DLT_MSG_btl_tmt_entry_time_over";
        default: return "DLT_BTLERR_REJECT_TO_CONNECT";
    }
}

void CmdAcceptJoin::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // Any non-zero value goes out as 1. The record writes the field as it stands, and parse does
    // the same reduction on its side.
    json["accept"] = accept != 0 ? 1 : 0;
    json["errCode"] = errCode;
    send(host, json, true);
}

std::vector<uint8_t> CmdAcceptJoin::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.u32(accept);
    out.i32(errCode);
    return out.get();
}

CmdAcceptJoin* CmdAcceptJoin::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdAcceptJoin();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    checkBin<CmdAcceptJoin>(json);
    cmd->accept = JsonValue::getInt(json, "accept") != 0 ? 1u : 0u;
    cmd->errCode = JsonValue::getInt(json, "errCode");
    return cmd;
}

size_t CmdAcceptJoin::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdAcceptJoin> CmdAcceptJoin::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdAcceptJoin>(bytes, [](CmdAcceptJoin& cmd, RecordReader& in) {
        cmd.accept = in.u32() != 0 ? 1u : 0u;
        cmd.errCode = in.i32();
    });
}

CmdAcceptJoin* CmdAcceptJoin::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- joinCBasic ------------------------------------------------------------

void UserBasicInfo::setName(const std::string& text) {
    setFixedName(name, sizeof(name), text);
}

// The length is bounded by the field's size, so a field without a terminating zero is still read
// only to its end.
std::string UserBasicInfo::getName() const { return std::string(name, strnlen(name, kNameBytes)); }

void UserBasicInfo::exportToJsonValue(Json::Value& json) const {
    json["userID"] = static_cast<Json::UInt>(userID);
    json["teamIdx"] = static_cast<Json::UInt>(teamIdx);
    json["cc"] = static_cast<Json::UInt>(cc);
    json["leadUnitID"] = leadUnitID;
    json["uma"] = uma;
    json["consWin"] = consWin;
    json["name"] = getName();
    json["cslLv"] = cslLv;
}

// Two members do not fall back to zero: without a string under "name" the present name stays, and
// a missing "cslLv" becomes 1.
void UserBasicInfo::decodeFromJsonValue(const Json::Value& json) {
    userID = JsonValue::getUInt(json, "userID");
    teamIdx = JsonValue::getUInt(json, "teamIdx");
    cc = JsonValue::getUInt(json, "cc");
    leadUnitID = JsonValue::getInt(json, "leadUnitID");
    uma = JsonValue::getInt(json, "uma");
    consWin = JsonValue::getInt(json, "consWin");
    std::string text;
    if (JsonValue::readString(json, "name", text)) setName(text);
    cslLv = JsonValue::getInt(json, "cslLv", 1);
}

// One user's image in a fixed layout. The closing zero word fills it up, and
// CmdJoinClientBasicInfo::parse has to read past it to reach the next user.
void UserBasicInfo::appendRecordBytes(RecordBytes& out) const {
    out.u32(userID);
    out.u32(teamIdx);
    out.u32(cc);
    out.i32(leadUnitID);
    out.i32(uma);
    out.i32(consWin);
    out.bytes(name, kNameBytes);
    out.i32(cslLv);
    out.u32(0);
}

// Stores a copy in the next free slot and raises the count. When there is no room it returns false
// and changes nothing; the check must come first because the index is not tested again.
bool CmdJoinClientBasicInfo::appendUserBasicInfo(const UserBasicInfo& info) {
    if (!isEnableAppendUserBasicInfo()) return false;
    users[cnt++] = info;
    return true;
}

// The limit is the count and not the array's size: with 2 users, index 2 gives null although the
// slot exists. The pointer refers into this command and is valid only as long as it lives.
const UserBasicInfo* CmdJoinClientBasicInfo::getUserBasicInfo(int index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= cnt) return nullptr;
    return &users[index];
}

void CmdJoinClientBasicInfo::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["cnt"] = static_cast<Json::UInt>(cnt);
    Json::Value list(Json::arrayValue);
    // Bounded by the array's size as well, so a count set too high cannot lead past the last slot.
    for (uint32_t i = 0; i < cnt && i < static_cast<uint32_t>(kMaxUsers); ++i) {
        Json::Value entry(Json::objectValue);
        users[i].exportToJsonValue(entry);
        list.append(entry);
    }
    json["users"] = list;
    send(host, json, true);
}

std::vector<uint8_t> CmdJoinClientBasicInfo::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    // Writes every slot, used or not. That keeps the record's length fixed and the count at a
    // fixed place behind the users.
    for (const UserBasicInfo& info : users) info.appendRecordBytes(out);
    out.u32(cnt);
    out.u32(0);
    return out.get();
}

std::vector<uint8_t> CmdJoinClientBasicInfo::countBytes() const {
    RecordBytes out;
    out.u32(cnt);
    return out.get();
}

// The same user images as in the record, without the common part, for a chunk of their own.
std::vector<uint8_t> CmdJoinClientBasicInfo::usersBytes() const {
    RecordBytes out;
    for (const UserBasicInfo& info : users) info.appendRecordBytes(out);
    return out.get();
}

CmdJoinClientBasicInfo* CmdJoinClientBasicInfo::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdJoinClientBasicInfo();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    const Json::Value& list = JsonValue::getArray(json, "users");
    const unsigned count = JsonValue::getUInt(json, "cnt");
    // Entries past the array read as empty ones; past the sixth they are dropped.
    for (unsigned i = 0; i < count && cmd->isEnableAppendUserBasicInfo(); ++i) {
        UserBasicInfo info;
        info.decodeFromJsonValue(JsonValue::at(list, i));
        // Each append raises the command's count, so a huge "cnt" in the JSON still ends the loop
        // once the slots are full.
        cmd->appendUserBasicInfo(info);
    }
    return cmd;
}

// Three chunks: the whole record, then the count and the users once more on their own.
size_t CmdJoinClientBasicInfo::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes(), countBytes(), usersBytes()}); }

std::unique_ptr<CmdJoinClientBasicInfo> CmdJoinClientBasicInfo::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdJoinClientBasicInfo>(bytes, [](CmdJoinClientBasicInfo& cmd, RecordReader& in) {
        // Reads every slot whatever the count says, since the record always holds them all and the
        // count follows them.
        for (UserBasicInfo& info : cmd.users) {
            info.userID = in.u32();
            info.teamIdx = in.u32();
            info.cc = in.u32();
            info.leadUnitID = in.i32();
            info.uma = in.i32();
            info.consWin = in.i32();
            char name[UserBasicInfo::kNameBytes];
            in.bytes(name, sizeof(name));
            // Goes through setName and not straight into the field, so a name that fills all its
            // bytes is cut to leave the terminating zero.
            info.setName(std::string(name, strnlen(name, sizeof(name))));
            info.cslLv = in.i32();
            in.u32();
        }
        // Cut to the array's size because getUserBasicInfo checks an index against the count only.
        cmd.cnt = std::min<uint32_t>(in.u32(), t_CmdJoinClientBasicInfo::kMaxUsers);
    });
}

CmdJoinClientBasicInfo* CmdJoinClientBasicInfo::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

// --- closeJoin -------------------------------------------------------------

void CmdCloseJoin::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    send(host, json, true);
}

std::vector<uint8_t> CmdCloseJoin::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    return out.get();
}

CmdCloseJoin* CmdCloseJoin::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdCloseJoin();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    checkBin<CmdCloseJoin>(json);
    return cmd;
}

size_t CmdCloseJoin::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdCloseJoin> CmdCloseJoin::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdCloseJoin>(bytes, [](CmdCloseJoin& , RecordReader& ) {
    });
}

CmdCloseJoin* CmdCloseJoin::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- sys -------------------------------------------------------------------

CmdSystemNotice::CmdSystemNotice(uint32_t event, int param0) {
    ev = event;
    p0 = param0;
}

// Delegates the event and parameter to the constructor above and adds the addressed user.
CmdSystemNotice::CmdSystemNotice(unsigned user, uint32_t event, int param0) : CmdSystemNotice(event, param0) {
    userID = user;
}

// Accepts 1 to 41 without 17, so 0, 17 and 42 are all unknown.
bool CmdSystemNotice::isKnownEvent(uint32_t event) { return event >= 1 && event <= 41 && event != 17; }

bool CmdSystemNotice::isTeamAddressed(uint32_t event) {
    return event == CastleCenterWall || event == CastleSideWall || event == CastleCannon;
}

void CmdSystemNotice::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["ev"] = static_cast<Json::UInt>(ev);
    json["p0"] = p0;
    send(host, json, true);
}

std::vector<uint8_t> CmdSystemNotice::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.u32(ev);
    out.i32(p0);
    return out.get();
}

CmdSystemNotice* CmdSystemNotice::recvJson(const Json::Value& json) {
    // The event and parameter go in through the constructor, and readCommon then fills the common
    // fields, the user ID among them.
    auto* cmd = new (std::nothrow) CmdSystemNotice(JsonValue::getUInt(json, "ev"), JsonValue::getInt(json, "p0"));
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    return cmd;
}

size_t CmdSystemNotice::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdSystemNotice> CmdSystemNotice::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdSystemNotice>(bytes, [](CmdSystemNotice& cmd, RecordReader& in) {
        cmd.ev = in.u32();
        cmd.p0 = in.i32();
    });
}

CmdSystemNotice* CmdSystemNotice::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- finishBtl -------------------------------------------------------------

t_CmdFinishBattle::t_CmdFinishBattle() { size = 336; }

// Copies the base and leaves the rest to the assignment below, so the deep copy of the counters is
// written once.
t_CmdFinishBattle::t_CmdFinishBattle(const t_CmdFinishBattle& other) : t_CmdBase(other) { *this = other; }

t_CmdFinishBattle& t_CmdFinishBattle::operator=(const t_CmdFinishBattle& other) {
    if (this == &other) return *this;
    static_cast<t_CmdBase&>(*this) = other;
    size = other.size;
    winTeamIdx = other.winTeamIdx;
    remainSec = other.remainSec;
    maxFortCount = other.maxFortCount;
    for (int i = 0; i < 2; ++i) {
        fort[i] = other.fort[i];
        smnLSize[i] = other.smnLSize[i];
        kindSmn[i] = other.kindSmn[i];
        // Each command owns its counters, so a copy gets new ones and a missing counter stays
        // missing. Copying the pointer would have two commands delete the same object.
        counter[i].reset(other.counter[i] ? new Battle::KeenActionCounter(*other.counter[i]) : nullptr);
    }
    reservedFinish = 0;
    return *this;
}

// Defined here, where the include makes KeenActionCounter a complete type, which deleting the
// owned counters needs.
t_CmdFinishBattle::~t_CmdFinishBattle() = default;

CmdFinishBattle::CmdFinishBattle(int winTeam, int remainSeconds, int fortCount) {
    winTeamIdx = winTeam;
    remainSec = remainSeconds;
    maxFortCount = fortCount;
}

// Stores one team's figures at index team - 1. A team other than 1 or 2 is ignored and the stored
// values stay.
void CmdFinishBattle::setTeamResult(int team, int occupiedForts, int largeSummons, int kindSummons) {
    if (!validTeam(team)) return;
    fort[team - 1] = occupiedForts;
    smnLSize[team - 1] = largeSummons;
    kindSmn[team - 1] = kindSummons;
}

// An unknown team has 0 forts but -1 for the two summon figures below, the same values recvJson
// takes for missing keys.
int CmdFinishBattle::getFort(int team) const { return validTeam(team) ? fort[team - 1] : 0; }
int CmdFinishBattle::getSmnLSize(int team) const { return validTeam(team) ? smnLSize[team - 1] : -1; }
int CmdFinishBattle::getKindSmn(int team) const { return validTeam(team) ? kindSmn[team - 1] : -1; }

// Keeps a copy, so the caller's counter may change or go away afterwards. A counter set earlier
// for the team is deleted.
void CmdFinishBattle::setKeenActionCounter(int team, const Battle::KeenActionCounter& value) {
    if (!validTeam(team)) return;
    counter[team - 1].reset(new Battle::KeenActionCounter(value));
}

// Null both for an unknown team and for a team without a counter. The command keeps ownership, and
// a new setKeenActionCounter for that team makes the old pointer invalid.
const Battle::KeenActionCounter* CmdFinishBattle::getKeenActionCounter(int team) const {
    return validTeam(team) ? counter[team - 1].get() : nullptr;
}

void CmdFinishBattle::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["winTeamIdx"] = winTeamIdx;
    json["remainSec"] = remainSec;
    json["maxFortCount"] = maxFortCount;
    for (int i = 0; i < 2; ++i) {
        Json::Value side(Json::objectValue);
        side["fort"] = fort[i];
        side["smnLSize"] = smnLSize[i];
        side["kindSmn"] = kindSmn[i];
        // The counter writes its members into the same object as "fort" and the summon figures,
        // not into one of its own. That is why recvJson has to look for the counter's keys to tell
        // whether there was one.
        if (counter[i]) counter[i]->getToJsonValue(side);
        json[kTeamKeys[i]] = side;
    }
    send(host, json, true);
}

namespace {

// A counter's 136 bytes in the chunk form; nothing reads them back.
void appendCounterBytes(RecordBytes& out, const Battle::KeenActionCounter* counter) {
    if (!counter) {
        // A missing counter still takes its full space, so the second team's image begins at the
        // same offset either way.
        out.zeros(t_CmdFinishBattle::kCounterBytes);
        return;
    }
    for (const auto* box : {&counter->arSteel, &counter->arHeal}) {
        for (const auto& entry : box->entries) {
            // Level in the low half, count in the high half: level 3 with count 2 gives
            // 0x00020003. The casts to 16 bits come first so that the sign bits of a negative
            // level do not run into the count.
            out.u32(static_cast<uint16_t>(entry.skillLv) | (static_cast<uint32_t>(static_cast<uint16_t>(entry.count)) << 16));
        }
        out.i32(box->size);
    }
    out.i32(counter->dmgWall);
    out.i32(counter->dmgBase);
    out.i32(counter->costUnit);
    out.i32(counter->defeatLSize);
    out.i32(counter->defeatBossC);
    out.i32(counter->randomJudgment);
    // Only the length of the list is written, not the units in it.
    out.u32(static_cast<uint32_t>(counter->defeatUnitList.size()));
    // The seven words above and these 20 bytes take 48 of the 136, which leaves 44 for each of the
    // two boxes.
    out.zeros(20);
}

}  // namespace

// The lengths must add up to the record's 336 bytes: 24 common, 40 for nine values and a zero
// word, and twice 136 for the counters.
std::vector<uint8_t> CmdFinishBattle::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(winTeamIdx);
    out.i32(remainSec);
    out.i32(maxFortCount);
    out.i32(fort[0]);
    out.i32(fort[1]);
    out.i32(smnLSize[0]);
    out.i32(smnLSize[1]);
    out.i32(kindSmn[0]);
    out.i32(kindSmn[1]);
    out.u32(0);
    appendCounterBytes(out, counter[0].get());
    appendCounterBytes(out, counter[1].get());
    return out.get();
}

CmdFinishBattle* CmdFinishBattle::recvJson(const Json::Value& json) {
    // A missing "maxFortCount" reads as 3, not as 0.
    auto* cmd = new (std::nothrow) CmdFinishBattle(JsonValue::getInt(json, "winTeamIdx"), JsonValue::getInt(json, "remainSec"),
                                    JsonValue::getInt(json, "maxFortCount", 3));
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    static const char* const kCounterKeys[] = {"arSteel",  "arHeal",      "dmgWall",     "dmgBase",
                                               "costUnit", "defeatLSize", "defeatBossC", "defeatUnitList"};
    for (int i = 0; i < 2; ++i) {
        // A team without an object keeps the values the new command started with.
        if (!JsonValue::isObject(json, kTeamKeys[i])) continue;
        const Json::Value& side = JsonValue::member(json, kTeamKeys[i]);
        cmd->fort[i] = JsonValue::getInt(side, "fort", 0);
        // The summon figures default to -1, so a figure that was not sent stays distinct from a
        // real 0.
        cmd->smnLSize[i] = JsonValue::getInt(side, "smnLSize", -1);
        cmd->kindSmn[i] = JsonValue::getInt(side, "kindSmn", -1);
        // One of these keys is enough to show that a counter was sent. Without this test a team
        // with no counter would get one of zeros, and getKeenActionCounter would no longer return
        // null for it.
        const bool hasCounter = std::any_of(std::begin(kCounterKeys), std::end(kCounterKeys),
                                            [&side](const char* key) { return JsonValue::has(side, key); });
        if (hasCounter) {
            cmd->counter[i].reset(new Battle::KeenActionCounter());
            cmd->counter[i]->setByJson(side);
        }
    }
    return cmd;
}

size_t CmdFinishBattle::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdFinishBattle> CmdFinishBattle::parse(const std::vector<uint8_t>& bytes) {
    // Stops after the nine values. The zero word and both counter images stay unread, so the
    // command comes out without counters.
    return parseRecord<CmdFinishBattle>(bytes, [](CmdFinishBattle& cmd, RecordReader& in) {
        cmd.winTeamIdx = in.i32();
        cmd.remainSec = in.i32();
        cmd.maxFortCount = in.i32();
        cmd.fort[0] = in.i32();
        cmd.fort[1] = in.i32();
        cmd.smnLSize[0] = in.i32();
        cmd.smnLSize[1] = in.i32();
        cmd.kindSmn[0] = in.i32();
        cmd.kindSmn[1] = in.i32();
        // The counters' image is not read back.
    });
}

CmdFinishBattle* CmdFinishBattle::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- endRes ----------------------------------------------------------------

void CmdEndResponse::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["strIdx"] = strIdx;
    send(host, json, true);
}

std::vector<uint8_t> CmdEndResponse::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(strIdx);
    // Fills the record up to 32 bytes; parse leaves this word unread.
    out.u32(0);
    return out.get();
}

size_t CmdEndResponse::serialize(std::vector<uint8_t>& out) const { return writeChunks(out, *this, {recordBytes()}); }

std::unique_ptr<CmdEndResponse> CmdEndResponse::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdEndResponse>(bytes, [](CmdEndResponse& cmd, RecordReader& in) { cmd.strIdx = in.i32(); });
}

CmdEndResponse* CmdEndResponse::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdEndResponse();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    checkBin<CmdEndResponse>(json);
    cmd->strIdx = JsonValue::getInt(json, "strIdx");
    return cmd;
}

CmdEndResponse* CmdEndResponse::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- playCInfo -------------------------------------------------------------

void CmdPlayClientInfo::setName(const std::string& text) {
    setFixedName(name, sizeof(name), text);
}

std::string CmdPlayClientInfo::getName() const { return std::string(name, strnlen(name, kNameBytes)); }

// Ignores ID 0 and empty texts. A second text for the same ID replaces the first, so the count is
// taken from the container and not raised by one.
void CmdPlayClientInfo::setShout(int id, const std::string& text) {
    if (id == 0 || text.empty()) return;
    shouts[id] = text;
    shoutCount = static_cast<uint32_t>(shouts.size());
}

void CmdPlayClientInfo::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["maxCost"] = maxCost;
    json["fAddCost"] = static_cast<double>(fAddCost);
    json["name"] = getName();
    // With no shouts the key is left out altogether instead of sending an empty array.
    if (!shouts.empty()) {
        Json::Value list(Json::arrayValue);
        for (const auto& shout : shouts) {
            Json::Value entry(Json::objectValue);
            entry["id"] = shout.first;
            entry["str"] = shout.second;
            list.append(entry);
        }
        json["shouts2"] = list;
    }
    send(host, json, true);
}

CmdPlayClientInfo* CmdPlayClientInfo::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdPlayClientInfo();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    cmd->maxCost = JsonValue::getInt(json, "maxCost");
    cmd->fAddCost = JsonValue::getFloat(json, "fAddCost");
    cmd->setName(JsonValue::getString(json, "name"));
    const Json::Value& list = JsonValue::getArray(json, "shouts2");
    for (const Json::Value& entry : list) {
        std::string text;
        JsonValue::readString(entry, "str", text);
        // An entry without a readable "str" leaves the text empty, and setShout then drops it.
        cmd->setShout(JsonValue::getInt(entry, "id"), text);
    }
    // Replaces the count kept by setShout with the length of the received list: three entries, one
    // of them with ID 0, give a count of 3 and at most two stored shouts.
    cmd->shoutCount = list.size();
    return cmd;
}

CmdPlayClientInfo* CmdPlayClientInfo::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- cntSts ----------------------------------------------------------------

t_CmdContinuanceStatus::t_CmdContinuanceStatus(const t_CmdContinuanceStatus& other) : t_CmdBase(other) {
    *this = other;
}

t_CmdContinuanceStatus& t_CmdContinuanceStatus::operator=(const t_CmdContinuanceStatus& other) {
    static_cast<t_CmdBase&>(*this) = other;
    // Set to the record's fixed length and not copied: 24 common bytes, twelve entries of 8, and
    // two words make 128.
    size = 128;
    for (int i = 0; i < kMaxEntries; ++i) entries[i] = other.entries[i];
    cnt = other.cnt;
    payUserID = other.payUserID;
    return *this;
}

// Appends without looking for the user among the entries, so adding the same ID twice makes two
// entries. Returns false and changes nothing once all twelve are taken.
bool CmdContinuanceStatus::addStatus(unsigned user, unsigned status) {
    if (cnt >= static_cast<uint32_t>(kMaxEntries)) return false;
    entries[cnt].id = user;
    entries[cnt].st = status;
    ++cnt;
    return true;
}

// Null from the count upwards, even where a slot exists. The pointer refers into this command.
const t_CmdContinuanceStatus::Entry* CmdContinuanceStatus::getEntry(int index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= cnt) return nullptr;
    return &entries[index];
}

void CmdContinuanceStatus::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    Json::Value list(Json::arrayValue);
    for (uint32_t i = 0; i < cnt && i < static_cast<uint32_t>(kMaxEntries); ++i) {
        Json::Value entry(Json::objectValue);
        entry["id"] = static_cast<Json::UInt>(entries[i].id);
        entry["st"] = static_cast<Json::UInt>(entries[i].st);
        list.append(entry);
    }
    json["arr"] = list;
    json["cnt"] = static_cast<Json::UInt>(cnt);
    json["payUserID"] = static_cast<Json::UInt>(payUserID);
    send(host, json, true);
}

std::vector<uint8_t> CmdContinuanceStatus::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    // All twelve slots go out, used or not, so the count and the paying user stand at fixed
    // offsets behind them.
    for (const Entry& entry : entries) {
        out.u32(entry.id);
        out.u32(entry.st);
    }
    out.u32(cnt);
    out.u32(payUserID);
    return out.get();
}

size_t CmdContinuanceStatus::serialize(std::vector<uint8_t>& out) const {
    return writeChunks(out, *this, {recordBytes()});
}

std::unique_ptr<CmdContinuanceStatus> CmdContinuanceStatus::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdContinuanceStatus>(bytes, [](CmdContinuanceStatus& cmd, RecordReader& in) {
        for (Entry& entry : cmd.entries) {
            entry.id = in.u32();
            entry.st = in.u32();
        }
        // Cut to the number of slots because getEntry checks an index against the count only.
        cmd.cnt = std::min<uint32_t>(in.u32(), kMaxEntries);
        cmd.payUserID = in.u32();
    });
}

CmdContinuanceStatus* CmdContinuanceStatus::recvJson(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdContinuanceStatus();
    if (!cmd) return nullptr;
    readCommon(*cmd, json);
    checkBin<CmdContinuanceStatus>(json);
    // The model has room for twelve: a larger count reads as twelve.
    cmd->cnt = std::min<uint32_t>(JsonValue::getUInt(json, "cnt"), kMaxEntries);
    cmd->payUserID = JsonValue::getUInt(json, "payUserID");
    // Without "arr" the count still stands, and the entries it covers keep the values they were
    // constructed with.
    if (JsonValue::has(json, "arr")) {
        const Json::Value& list = JsonValue::getArray(json, "arr");
        // Runs to the count, already cut to twelve, and not to the array's length: a "cnt" of 5
        // with 3 array entries leaves two entries of zeros.
        for (uint32_t i = 0; i < cmd->cnt; ++i) {
            const Json::Value& entry = JsonValue::at(list, i);
            cmd->entries[i].id = JsonValue::getUInt(entry, "id");
            cmd->entries[i].st = JsonValue::getUInt(entry, "st");
        }
    }
    return cmd;
}

CmdContinuanceStatus* CmdContinuanceStatus::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

}  // namespace BattleServerCmd
