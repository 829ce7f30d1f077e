/*
 * Turns battle requests into JSON objects and back. On the way out, a request's sendCmd() collects
 * its own members through writeMembers, and the base's send() adds the name and sender and hands
 * the object to the running battle host. On the way in, recvCmd picks a table entry by the "cmd"
 * text, and that entry's reader allocates and fills a new request. Each writeMembers and recvJson
 * pair shares its key strings by hand, so a key changed on one side has to change on the other.
 * The requests keep no state in common; the host is looked up anew at every send.
 */
#include "Battle/Protocol/BattleReqCmd.h"

#include "Battle/Protocol/BattleCmdFactory.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"

#include <new>

namespace BattleClientReqCmd {

ReqCmdBase::~ReqCmdBase() = default;

// Writes nothing, so a request that did not override it would carry only "cmd" and "userID".
void ReqCmdBase::writeMembers(Json::Value&) const {}

// Builds the object the way sendCmd() and send() do together, but without needing a host. The two
// paths are separate code and have to be kept in step.
Json::Value ReqCmdBase::toJson() const {
    Json::Value json(Json::objectValue);
    writeMembers(json);
    // Set after the members, so a member written under "cmd" or "userID" could not replace the
    // real name or sender.
    json["cmd"] = getCmdName();
    json["userID"] = static_cast<Json::UInt>(userID);
    return json;
}

// Completes the caller's object in place and passes it to the host. With no battle host running
// the request is dropped silently, and sendCmd() still returns the request, so its return value
// does not tell whether anything was sent.
void ReqCmdBase::send(Json::Value& json, bool) {
    json["cmd"] = getCmdName();
    json["userID"] = static_cast<Json::UInt>(getUserID());
    if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) host->sendClientCmd(json, getUserID());
}

// Each check falls through to null, so callers must test the result. The reader returns a raw
// pointer that the unique_ptr takes over at once; it can itself be null when allocation fails.
std::unique_ptr<ReqCmdBase> ReqCmdBase::recvCmd(const Json::Value& json) {
    if (!json.isObject()) return nullptr;
    const Json::Value& name = Util::JsonValue::member(json, "cmd");
    if (!name.isString()) return nullptr;
    // The match is by prefix, so a "cmd" of "shout2" is read as "shout". A new request name should
    // therefore not begin with an existing one, nor an existing one with it.
    const ReqTableEntry* entry = findReqByPrefix(name.asString());
    if (!entry || !entry->read) return nullptr;
    return std::unique_ptr<ReqCmdBase>(entry->read(json));
}

// Text that parses but is not an object, such as "[1]", gets past the parse and is turned away by
// the overload called here.
std::unique_ptr<ReqCmdBase> ReqCmdBase::recvCmd(const std::string& jsonText) {
    Json::Value json;
    if (!Util::JsonValue::parse(jsonText, json)) return nullptr;
    return recvCmd(json);
}
// Only the param goes in; nothing else the message holds reaches the request.
std::unique_ptr<ReqCmdBase> ReqCmdBase::recvCmd(const BattleCommand& message) { return recvCmd(message.param); }

namespace {

using J = Util::JsonValue;

// Flags travel as the numbers 1 and 0 rather than JSON true and false; the readers take them back
// with getBool.
void putFlag(Json::Value& json, const char* key, bool flag) { json[key] = flag ? 1 : 0; }

// The cell's fourth member is not sent and getCell sets it to 0, so {3, 4, 1, 7} arrives as {3, 4,
// 1, 0}.
void putCell(Json::Value& json, const t_IXYH& cell) {
    json["x"] = cell.x;
    json["y"] = cell.y;
    json["h"] = cell.h;
}

t_IXYH getCell(const Json::Value& json) {
    return t_IXYH{J::getInt(json, "x"), J::getInt(json, "y"), J::getInt(json, "h"), 0};
}

// Unit and floor summons carry the same members: "id", the cell and "bs".
template <class Req>
void writeSummon(const Req& req, Json::Value& json) {
    json["id"] = req.id;
    putCell(json, req.pos);
    json["bs"] = req.bs;
}

// Req must have public userID, id, pos and bs. Members not assigned here keep their in-class
// values, which is how a received unit summon gets senderCheckOff off and summonLimitFactor 1. The
// caller owns the result.
template <class Req>
Req* readSummon(const Json::Value& json) {
    auto* req = new (std::nothrow) Req();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->id = J::getInt(json, "id");
    req->pos = getCell(json);
    req->bs = J::getInt(json, "bs");
    return req;
}

}  // namespace

// Generated per class because writeMembers is filled in by each request. It must run before
// send(), which adds the closing keys.
#define BATTLE_CLIENT_REQ_SEND(name)      \
    ReqCmdBase* name::sendCmd() {         \
        Json::Value json(Json::objectValue); \
        writeMembers(json);               \
        send(json, true);                 \
        return this;                      \
    }
// A class added to the list gets its sendCmd and two-argument recvCmd from these expansions, but
// its writeMembers and recvJson must still be written by hand.
BATTLE_CLIENT_REQ_CLASSES(BATTLE_CLIENT_REQ_SEND)
#undef BATTLE_CLIENT_REQ_SEND

// Only the message's parsed text is read.
#define BATTLE_CLIENT_REQ_RECV(name) \
    name* name::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }
BATTLE_CLIENT_REQ_CLASSES(BATTLE_CLIENT_REQ_RECV)
#undef BATTLE_CLIENT_REQ_RECV

void ReqCmdSystem::writeMembers(Json::Value& json) const {
    json["cmdIdx"] = static_cast<Json::UInt>(cmdIdx);
    json["prm0"] = prm0;
}

ReqCmdSystem* ReqCmdSystem::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdSystem();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->cmdIdx = J::getUInt(json, "cmdIdx");
    req->prm0 = J::getInt(json, "prm0");
    return req;
}

void ReqCmdDebug::writeMembers(Json::Value& json) const {
    json["cmdIdx"] = static_cast<Json::UInt>(cmdIdx);
    json["p0"] = p0;
    json["p1"] = p1;
    json["p2"] = p2;
}

ReqCmdDebug* ReqCmdDebug::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdDebug();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->cmdIdx = J::getUInt(json, "cmdIdx");
    req->p0 = J::getInt(json, "p0");
    req->p1 = J::getInt(json, "p1");
    req->p2 = J::getInt(json, "p2");
    return req;
}

void ReqCmdDeclareJoinBattle::writeMembers(Json::Value& json) const {
    json["btlVer"] = static_cast<Json::UInt>(btlVer);
    // Writes the constant, not the member: a declaration received with platform 0 gives 2 again
    // from toJson().
    json["platform"] = kPlatform;
    json["joinUserID"] = static_cast<Json::UInt>(joinUserID);
    json["btlID"] = btlID;
    json["roomID"] = roomID;
    json["btlMode"] = static_cast<Json::UInt>(btlMode);
    json["subMode"] = static_cast<Json::UInt>(subMode);
    putFlag(json, "evenLv", evenLv);
    putFlag(json, "rdzv", rdzv);
    json["tmIDA"] = static_cast<Json::UInt>(tmIDA);
    json["tmIDB"] = static_cast<Json::UInt>(tmIDB);
    json["teamIdx"] = static_cast<Json::UInt>(teamIdx);
    json["dmyUserName"] = dmyUserName;
    putFlag(json, "real", real);
    json["leadUnitID"] = leadUnitID;
    putFlag(json, "audience", audience);
    json["enemyUserID"] = static_cast<Json::UInt>(enemyUserID);
    // The key differs from the member's name. recvJson uses the same spelling, and a mismatch
    // would make the stage read as 0.
    json["subdueSatgeID"] = subdueStageID;
    json["memA"] = memA;
    json["memB"] = memB;
    json["audiCnt"] = audiCnt;
    json["subLeaderUnitIDs"] = subLeaderUnitIDs;
    json["matchingResTime"] = matchingResTime;
}

ReqCmdDeclareJoinBattle* ReqCmdDeclareJoinBattle::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdDeclareJoinBattle();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    // Replaces the in-class BATTLE_VERSION, so a declaration without "btlVer" reads as version 0,
    // not as the local version.
    req->btlVer = J::getUInt(json, "btlVer");
    req->platform = J::getInt(json, "platform");
    req->joinUserID = J::getUInt(json, "joinUserID");
    req->btlID = J::getInt(json, "btlID");
    req->roomID = J::getInt(json, "roomID");
    req->btlMode = J::getUInt(json, "btlMode");
    req->subMode = J::getUInt(json, "subMode");
    req->evenLv = J::getBool(json, "evenLv");
    req->rdzv = J::getBool(json, "rdzv");
    req->tmIDA = J::getUInt(json, "tmIDA");
    req->tmIDB = J::getUInt(json, "tmIDB");
    req->teamIdx = J::getUInt(json, "teamIdx");
    req->dmyUserName = J::getString(json, "dmyUserName");
    req->real = J::getBool(json, "real");
    req->leadUnitID = J::getInt(json, "leadUnitID");
    req->audience = J::getBool(json, "audience");
    req->enemyUserID = J::getUInt(json, "enemyUserID");
    req->subdueStageID = J::getInt(json, "subdueSatgeID");
    req->memA = J::getInt(json, "memA");
    req->memB = J::getInt(json, "memB");
    req->audiCnt = J::getInt(json, "audiCnt");
    req->subLeaderUnitIDs = J::getString(json, "subLeaderUnitIDs");
    // "matchingResTime" is informational; the room keeps it empty.
    return req;
}

void ReqCmdSummonUnit::writeMembers(Json::Value& json) const { writeSummon(*this, json); }

// The type is named explicitly because it appears only in the return type and cannot be deduced
// from the argument.
ReqCmdSummonUnit* ReqCmdSummonUnit::recvJson(const Json::Value& json) { return readSummon<ReqCmdSummonUnit>(json); }

void ReqCmdShotCannonball::writeMembers(Json::Value& json) const {
    json["id"] = id;
    putCell(json, pos);
}

ReqCmdShotCannonball* ReqCmdShotCannonball::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdShotCannonball();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    // An absent "id" reads as 0, not as the in-class kCannonUnitID.
    req->id = J::getInt(json, "id");
    req->pos = getCell(json);
    return req;
}

void ReqCmdShout::writeMembers(Json::Value& json) const { json["idx"] = idx; }

ReqCmdShout* ReqCmdShout::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdShout();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->idx = J::getInt(json, "idx");
    return req;
}

// Has the same shape as a shout; only "cmd" tells the two apart on receipt.
void ReqCmdMission::writeMembers(Json::Value& json) const { json["idx"] = idx; }

ReqCmdMission* ReqCmdMission::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdMission();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->idx = J::getInt(json, "idx");
    return req;
}

void ReqCmdSummonDamageFloor::writeMembers(Json::Value& json) const { writeSummon(*this, json); }

ReqCmdSummonDamageFloor* ReqCmdSummonDamageFloor::recvJson(const Json::Value& json) { return readSummon<ReqCmdSummonDamageFloor>(json); }

void ReqCmdTournamentEntry::writeMembers(Json::Value& json) const {
    json["btlVer"] = static_cast<Json::UInt>(btlVer);
    json["platform"] = kPlatform;
    // Both ids need the 64-bit type: cast to Json::UInt, 4294967297 would go out as 1.
    json["chatRoomID"] = static_cast<Json::UInt64>(chatRoomID);
    json["TmtID"] = static_cast<Json::UInt64>(tmtID);
    json["roomID"] = roomID;
    json["subMode"] = static_cast<Json::UInt>(subMode);
    putFlag(json, "parent", parent);
    json["userName"] = userName;
    json["leadUnitID"] = leadUnitID;
    json["leadUnitName"] = leadUnitName;
    json["castleLv"] = castleLv;
    json["matchingResTime"] = matchingResTime;
    // Leaving the key out loses nothing, since the reader takes an absent "reentry" as false.
    if (reentry) json["reentry"] = 1;
}

// "matchingResTime" is sent but not read here, so it stays empty in a received entry.
ReqCmdTournamentEntry* ReqCmdTournamentEntry::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdTournamentEntry();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->btlVer = J::getUInt(json, "btlVer");
    req->platform = J::getInt(json, "platform");
    req->chatRoomID = J::getUInt64(json, "chatRoomID");
    req->tmtID = J::getUInt64(json, "TmtID");
    req->roomID = J::getInt(json, "roomID");
    req->subMode = J::getUInt(json, "subMode");
    req->parent = J::getBool(json, "parent");
    req->userName = J::getString(json, "userName");
    req->leadUnitID = J::getInt(json, "leadUnitID");
    req->leadUnitName = J::getString(json, "leadUnitName");
    req->castleLv = J::getInt(json, "castleLv");
    req->reentry = J::getBool(json, "reentry");
    return req;
}

void ReqCmdTournamentRejectUser::writeMembers(Json::Value& json) const {
    // Sent signed, read unsigned.
    json["posIdx"] = static_cast<Json::Int>(posIdx);
}

ReqCmdTournamentRejectUser* ReqCmdTournamentRejectUser::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdTournamentRejectUser();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->posIdx = J::getUInt(json, "posIdx");
    return req;
}

// The common macro declares this override in every request, so one without members still has to
// define it.
void ReqCmdTournamentStart::writeMembers(Json::Value&) const {}

ReqCmdTournamentStart* ReqCmdTournamentStart::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdTournamentStart();
    // The allocation can yield null, which is returned as it is; the sender is the only thing to
    // read.
    if (req) req->userID = J::getUInt(json, "userID");
    return req;
}

void ReqCmdTournamentExit::writeMembers(Json::Value&) const {}

ReqCmdTournamentExit* ReqCmdTournamentExit::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdTournamentExit();
    if (req) req->userID = J::getUInt(json, "userID");
    return req;
}

void ReqCmdTournamentChangeEvenLv::writeMembers(Json::Value& json) const { putFlag(json, "evLv", evLv); }

ReqCmdTournamentChangeEvenLv* ReqCmdTournamentChangeEvenLv::recvJson(const Json::Value& json) {
    auto* req = new (std::nothrow) ReqCmdTournamentChangeEvenLv();
    if (!req) return nullptr;
    req->userID = J::getUInt(json, "userID");
    req->evLv = J::getBool(json, "evLv");
    return req;
}

}  // namespace BattleClientReqCmd
