/*
 * Carries battle effect commands between three forms: the command object, a JSON message and a
 * binary record. On the way out, sendCmd puts the common members and then the command's own
 * members into JSON and passes it to send. On the way in, recvCmd hands the JSON to recvJson,
 * which builds a new command from the same keys. For records, recordBytes lays the fields out in a
 * fixed order, and each parse callback has to read them back in exactly that order. Key names and
 * field order are therefore agreements between pairs of methods, and a change to one side needs
 * the same change on the other.
 */
#include "Battle/Protocol/BattleServerCmdEffect.h"

#include <new>
#include <string>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/CmdRecordCodec.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"

namespace BattleServerCmd {

using namespace codec;

namespace {

using J = Util::JsonValue;

// A chr ID the wire carries as a signed number.
uint32_t signedID(const Json::Value& json, const char* key) { return static_cast<uint32_t>(J::getInt(json, key)); }
// A signed member the wire carries as an unsigned number.
int32_t unsignedValue(const Json::Value& json, const char* key) {
    // The cast keeps the bit pattern, so a read of 4294967295 becomes -1, while values up to
    // 2147483647 stay as they are.
    return static_cast<int32_t>(J::getUInt(json, key));
}

// Shared first step of every recvJson: creates the command and fills its common members, leaving
// the command's own members to the caller. The result is a raw pointer from new, so ownership
// passes out through recvJson to whoever called it.
template <class T>
T* allocate(const Json::Value& json) {
    // The nothrow form yields null instead of throwing when memory runs out, which is why each
    // recvJson tests the pointer before touching a member. T needs a default constructor, and
    // members that the JSON does not supply keep the values it gave them.
    T* cmd = new (std::nothrow) T();
    if (cmd) readCommon(*cmd, json);
    return cmd;
}

}  // namespace

// --- dmg -------------------------------------------------------------------

CmdDamage::CmdDamage(unsigned user, unsigned chr) {
    // Only the two IDs are set here. The amounts, the keen credit and the blow-off keep their
    // defaults until they are filled in, the last of them through setBlowOff.
    userID = user;
    chrID = chr;
}

// Stores the blow-off as separate members and clears the pad instead of copying the one in the
// cell. The frame count also acts as the switch for sendCmd: with frames at 0 or below, the
// position is stored but left out of the JSON.
void CmdDamage::setBlowOff(int frames, const t_IXYH& cell) {
    frm = frames;
    x = cell.x;
    y = cell.y;
    h = cell.h;
    blowOffPad = 0;
}

// Changes the command as well as sending it, since an incomplete credit is cleared in the members
// themselves. A record made after this call holds the cleared pair, while one made before it holds
// whatever was set.
void CmdDamage::sendCmd(BattleServerInstance* host) {
    // Keen is credited only as a pair: a team without keen, or keen
    // without a team, is no credit at all.
    if (kTeam == 0 || keen == 0) {
        // With kTeam 2 and keen 0, for example, both end up 0. This has to come before the kept
        // form is picked, because kTeam takes part in that choice.
        kTeam = 0;
        keen = 0;
    }
    // One kept form for each set of members.
    static thread_local KeptJson kept[4];
    // The index is built from two yes/no answers: credit adds 1 and blow-off adds 2. A credited
    // hit with frm 12 uses form 3, and a plain hit uses form 0. The two tests must stay the same
    // as the two ifs below, or a form would be shared by messages with different members. Being
    // thread_local, the forms need no lock between threads.
    KeptJson::Lease json(kept[(kTeam != 0 ? 1 : 0) + (frm > 0 ? 2 : 0)]);
    setCommonJson(host, json);
    json["tp"] = tp;
    json["val"] = val;
    json["aHp"] = aHp;
    // Testing kTeam alone is enough, because the step above leaves both members nonzero or both
    // zero.
    if (kTeam != 0) {
        json["kTeam"] = static_cast<Json::UInt>(kTeam);
        json["keen"] = keen;
    }
    if (frm > 0) {
        json["frm"] = frm;
        json["x"] = x;
        json["y"] = y;
        json["h"] = h;
    }
    send(host, json, true);
}

// Unlike the JSON, the record has no optional part: credit and blow-off are written even when they
// are zero, so every field keeps its place. The order must match the reads in parse.
std::vector<uint8_t> CmdDamage::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(tp);
    out.i32(val);
    out.i32(aHp);
    out.u32(kTeam);
    out.i32(keen);
    out.i32(frm);
    writeCell(out, getBlowOffPos());
    return out.get();
}

// Returns null only when the allocation fails; otherwise the caller owns the new command.
CmdDamage* CmdDamage::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdDamage>(json);
    if (!cmd) return nullptr;
    checkBin<CmdDamage>(json);
    cmd->tp = J::getInt(json, "tp");
    cmd->val = J::getInt(json, "val");
    cmd->aHp = J::getInt(json, "aHp");
    // sendCmd writes kTeam and keen together or not at all, so the presence of one key answers for
    // both. Without it the pair keeps its default values.
    if (J::has(json, "keen")) {
        cmd->kTeam = J::getUInt(json, "kTeam");
        cmd->keen = J::getInt(json, "keen");
    }
    // The same idea as for keen: sendCmd adds the position only along with frm, so x, y and h are
    // read only when frm is there.
    if (J::has(json, "frm")) cmd->setBlowOff(J::getInt(json, "frm"), readCell(json, "x", "y", "h"));
    return cmd;
}

// The BattleCommand argument is not used; everything the command needs is taken from the JSON.
CmdDamage* CmdDamage::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

size_t CmdDamage::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

// The callback begins at tp, right after the common part, which is left to parseRecord. Ownership
// is held by a unique_ptr here, in contrast to the raw pointer from recvJson.
std::unique_ptr<CmdDamage> CmdDamage::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdDamage>(bytes, [](CmdDamage& cmd, RecordReader& in) {
        cmd.tp = in.i32();
        cmd.val = in.i32();
        cmd.aHp = in.i32();
        cmd.kTeam = in.u32();
        cmd.keen = in.i32();
        cmd.frm = in.i32();
        // The cell is read as one unit and then split up, because this command keeps its position
        // in separate members and not in a t_IXYH.
        const t_IXYH cell = readCell(in);
        cmd.x = cell.x;
        cmd.y = cell.y;
        cmd.h = cell.h;
        // The pad is kept as the record had it, whereas setBlowOff sets it to 0.
        cmd.blowOffPad = cell.pad;
    });
}

// --- rcv -------------------------------------------------------------------

CmdRecover::CmdRecover(unsigned user, unsigned chr) {
    userID = user;
    chrID = chr;
}

void CmdRecover::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["tp"] = tp;
    json["val"] = val;
    json["aHp"] = aHp;
    send(host, json, true);
}

std::vector<uint8_t> CmdRecover::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(tp);
    out.i32(val);
    out.i32(aHp);
    // This field travels only in the record. sendCmd does not write it and recvJson does not read
    // it, so it is lost when a command goes through JSON.
    out.u32(reservedRecover);
    return out.get();
}

CmdRecover* CmdRecover::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdRecover>(json);
    if (!cmd) return nullptr;
    checkBin<CmdRecover>(json);
    cmd->tp = unsignedValue(json, "tp");
    cmd->val = J::getInt(json, "val");
    cmd->aHp = J::getInt(json, "aHp");
    return cmd;
}

CmdRecover* CmdRecover::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

size_t CmdRecover::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdRecover> CmdRecover::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdRecover>(bytes, [](CmdRecover& cmd, RecordReader& in) {
        cmd.tp = in.i32();
        cmd.val = in.i32();
        cmd.aHp = in.i32();
        // Read back into the member so that a parsed command writes the same value again in
        // recordBytes.
        cmd.reservedRecover = in.u32();
    });
}

// --- condi -----------------------------------------------------------------

CmdChangeCondition::CmdChangeCondition(unsigned user, unsigned chr, int speedUp) {
    userID = user;
    chrID = chr;
    spdUp = speedUp;
}

// Turns an index from 0 to 31 into a mask with that one bit set, so 5 gives 32. An index outside
// that range gives 0, which also avoids a shift that the language leaves undefined. The unsigned
// 1u is what makes index 31 work.
uint32_t CmdChangeCondition::getBit(int index) { return index >= 0 && index < 32 ? (1u << index) : 0u; }

// Marks a condition as added and takes back an earlier remove of it, so the later of the two calls
// wins and a bit set through them is never in both masks. Index 0 is ignored, although getBit
// would give it a bit of its own. An index outside 0 to 31 changes nothing, since its mask is 0.
void CmdChangeCondition::append(int index) {
    if (index == 0) return;
    appBit |= getBit(index);
    remBit &= ~getBit(index);
}

// Mirror of append. After append(3) and append(4), appBit is 24; remove(3) then leaves appBit at
// 16 and sets remBit to 8.
void CmdChangeCondition::remove(int index) {
    if (index == 0) return;
    remBit |= getBit(index);
    appBit &= ~getBit(index);
}

void CmdChangeCondition::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // Both masks are sent as unsigned numbers, so index 31 goes out as 2147483648 and not as a
    // negative value. recvJson reads them with getUInt to match.
    json["appBit"] = static_cast<Json::UInt>(appBit);
    json["remBit"] = static_cast<Json::UInt>(remBit);
    json["spdUp"] = spdUp;
    send(host, json, true);
}

std::vector<uint8_t> CmdChangeCondition::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.u32(appBit);
    out.u32(remBit);
    out.i32(spdUp);
    // Present only in the record, where it follows spdUp; the JSON has no key for it.
    out.u32(reservedCondition);
    return out.get();
}

CmdChangeCondition* CmdChangeCondition::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdChangeCondition>(json);
    if (!cmd) return nullptr;
    // The masks are stored just as they arrive, without going through append and remove, so bit 0
    // can be set here.
    cmd->appBit = J::getUInt(json, "appBit");
    cmd->remBit = J::getUInt(json, "remBit");
    cmd->spdUp = J::getInt(json, "spdUp");
    return cmd;
}

CmdChangeCondition* CmdChangeCondition::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

size_t CmdChangeCondition::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

std::unique_ptr<CmdChangeCondition> CmdChangeCondition::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdChangeCondition>(bytes, [](CmdChangeCondition& cmd, RecordReader& in) {
        cmd.appBit = in.u32();
        cmd.remBit = in.u32();
        cmd.spdUp = in.i32();
        cmd.reservedCondition = in.u32();
    });
}

// --- build -----------------------------------------------------------------

CmdBuildBuilding::CmdBuildBuilding(unsigned chr, int team, int buildingType, int hp, int subKind,
                                   const t_IXYH& at) {
    // The constructor takes no user, and userID is fixed at 0. chrID is the ID passed in for the
    // building itself.
    userID = 0;
    chrID = chr;
    teamIdx = team;
    idx = buildingType;
    maxHp = hp;
    sub = subKind;
    cell = at;
    // Clears whatever pad the caller's cell carried, so that it does not stay in the command.
    cell.pad = 0;
}

void CmdBuildBuilding::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["idx"] = idx;
    json["maxHp"] = maxHp;
    json["sub"] = sub;
    // The cell goes under bx, by and bh, which recvJson must use as well. Other commands with a
    // cell use x, y and h, so the key names cannot be copied from one to the other unchecked.
    writeCell(json, cell, "bx", "by", "bh");
    send(host, json, true);
}

std::vector<uint8_t> CmdBuildBuilding::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(teamIdx);
    out.i32(idx);
    out.i32(maxHp);
    out.i32(sub);
    writeCell(out, cell);
    return out.get();
}

CmdBuildBuilding* CmdBuildBuilding::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdBuildBuilding>(json);
    if (!cmd) return nullptr;
    cmd->teamIdx = J::getInt(json, "teamIdx");
    cmd->idx = J::getInt(json, "idx");
    cmd->maxHp = J::getInt(json, "maxHp");
    cmd->sub = J::getInt(json, "sub");
    cmd->cell = readCell(json, "bx", "by", "bh");
    return cmd;
}

CmdBuildBuilding* CmdBuildBuilding::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

size_t CmdBuildBuilding::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

namespace {
// Reads the fields after the common part, in the order recordBytes writes them. It is a named
// function because parse and fromRecord both use it, which keeps the two ways of reading the same.
void fillBuilding(CmdBuildBuilding& cmd, RecordReader& in) {
    cmd.teamIdx = in.i32();
    cmd.idx = in.i32();
    cmd.maxHp = in.i32();
    cmd.sub = in.i32();
    cmd.cell = readCell(in);
}
}  // namespace

std::unique_ptr<CmdBuildBuilding> CmdBuildBuilding::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdBuildBuilding>(bytes, fillBuilding);
}

// Does the same as parse for a record held as a pointer and a size, going through readRecord in
// place of parseRecord.
std::unique_ptr<CmdBuildBuilding> CmdBuildBuilding::fromRecord(const uint8_t* data, uint32_t size) {
    return readRecord<CmdBuildBuilding>(data, size, fillBuilding);
}

// --- shtC ------------------------------------------------------------------

CmdShotBulletToCell::CmdShotBulletToCell(unsigned user, unsigned bullet, int team, unsigned shooter, int bulletType,
                                         int flightFrames, const t_IXYH& target) {
    // chrID is the bullet's own ID and shotChrID is the shooter's. The shooter comes before the
    // bullet type in this argument list, but after it in CmdShotBulletToUnit. Both are plain
    // integers, so swapped arguments would still compile.
    userID = user;
    chrID = bullet;
    teamIdx = team;
    tp = bulletType;
    shotChrID = shooter;
    frm = flightFrames;
    cell = target;
    cell.pad = 0;
}

void CmdShotBulletToCell::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["tp"] = tp;
    json["shotChrID"] = static_cast<Json::UInt>(shotChrID);
    json["frm"] = frm;
    writeCell(json, cell, "bx", "by", "bh");
    send(host, json, true);
}

// The bullet type is written before the shooter here, the reverse of the order in
// CmdShotBulletToUnit, so the two layouts are not interchangeable even where they share members.
std::vector<uint8_t> CmdShotBulletToCell::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(teamIdx);
    out.i32(tp);
    out.u32(shotChrID);
    out.i32(frm);
    writeCell(out, cell);
    return out.get();
}

CmdShotBulletToCell* CmdShotBulletToCell::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdShotBulletToCell>(json);
    if (!cmd) return nullptr;
    checkBin<CmdShotBulletToCell>(json);
    cmd->teamIdx = J::getInt(json, "teamIdx");
    cmd->tp = J::getInt(json, "tp");
    // Read as a signed number and cast back, so -1 on the wire becomes the ID 4294967295.
    cmd->shotChrID = signedID(json, "shotChrID");
    cmd->frm = J::getInt(json, "frm");
    cmd->cell = readCell(json, "bx", "by", "bh");
    return cmd;
}

CmdShotBulletToCell* CmdShotBulletToCell::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

size_t CmdShotBulletToCell::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

std::unique_ptr<CmdShotBulletToCell> CmdShotBulletToCell::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdShotBulletToCell>(bytes, [](CmdShotBulletToCell& cmd, RecordReader& in) {
        cmd.teamIdx = in.i32();
        cmd.tp = in.i32();
        cmd.shotChrID = in.u32();
        cmd.frm = in.i32();
        cmd.cell = readCell(in);
    });
}

// --- shtU ------------------------------------------------------------------

CmdShotBulletToUnit::CmdShotBulletToUnit(unsigned user, unsigned bullet, int team, int bulletType,
                                         unsigned shooter, unsigned target, int flightFrames, int ratioPercent) {
    // As with the shot at a cell, chrID is the bullet, while shooter and target have members of
    // their own. Note the argument order: the bullet type comes before the shooter.
    userID = user;
    chrID = bullet;
    teamIdx = team;
    shotChrID = shooter;
    tp = bulletType;
    trgChrID = target;
    frm = flightFrames;
    // The ratio counts for one bullet type only. A ratioPercent of 150 passed with any other type
    // is stored as 0. recvJson and parse do not repeat this test and take rpct as it comes.
    rpct = bulletType == kRatioBulletType ? ratioPercent : 0;
}

void CmdShotBulletToUnit::sendCmd(BattleServerInstance* host) {
    // One kept form per thread is enough, unlike the four in CmdDamage, because this message has
    // the same members each time and all of them are written again on every send.
    static thread_local KeptJson kept;
    KeptJson::Lease json(kept);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["shotChrID"] = static_cast<Json::UInt>(shotChrID);
    json["tp"] = tp;
    json["trgChrID"] = static_cast<Json::UInt>(trgChrID);
    json["frm"] = frm;
    json["rpct"] = rpct;
    send(host, json, true);
}

std::vector<uint8_t> CmdShotBulletToUnit::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(teamIdx);
    out.u32(shotChrID);
    out.i32(tp);
    out.u32(trgChrID);
    out.i32(frm);
    out.i32(rpct);
    return out.get();
}

CmdShotBulletToUnit* CmdShotBulletToUnit::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdShotBulletToUnit>(json);
    if (!cmd) return nullptr;
    cmd->teamIdx = J::getInt(json, "teamIdx");
    cmd->shotChrID = signedID(json, "shotChrID");
    cmd->tp = J::getInt(json, "tp");
    cmd->trgChrID = signedID(json, "trgChrID");
    cmd->frm = J::getInt(json, "frm");
    // rpct is in every message, as 0 when the bullet type has no ratio, so no presence test is
    // needed.
    cmd->rpct = J::getInt(json, "rpct");
    return cmd;
}

CmdShotBulletToUnit* CmdShotBulletToUnit::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

size_t CmdShotBulletToUnit::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

std::unique_ptr<CmdShotBulletToUnit> CmdShotBulletToUnit::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdShotBulletToUnit>(bytes, [](CmdShotBulletToUnit& cmd, RecordReader& in) {
        cmd.teamIdx = in.i32();
        cmd.shotChrID = in.u32();
        cmd.tp = in.i32();
        cmd.trgChrID = in.u32();
        cmd.frm = in.i32();
        cmd.rpct = in.i32();
    });
}

// --- cdf -------------------------------------------------------------------

CmdCreateDamageFloor::CmdCreateDamageFloor(unsigned user, unsigned floorChr, int floorType, int team,
                                           unsigned maker, int frames, const t_IXYH& at, int makerUnit) {
    // chrID is the floor's own ID; the one who made it is described by mkChrID and mkUnitID.
    userID = user;
    chrID = floorChr;
    // The type arrives as a signed number but is kept and sent unsigned, so a negative one would
    // turn into a large value: -1 becomes 4294967295.
    dft = static_cast<uint32_t>(floorType);
    teamIdx = team;
    mkChrID = maker;
    frm = frames;
    cell = at;
    cell.pad = 0;
    mkUnitID = makerUnit;
}

void CmdCreateDamageFloor::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["dft"] = static_cast<Json::UInt>(dft);
    json["teamIdx"] = teamIdx;
    json["mkChrID"] = static_cast<Json::UInt>(mkChrID);
    json["frm"] = frm;
    writeCell(json, cell, "x", "y", "h");
    json["mkUnitID"] = mkUnitID;
    send(host, json, true);
}

// mkUnitID comes after the cell, not next to mkChrID, and parse depends on that position.
std::vector<uint8_t> CmdCreateDamageFloor::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.u32(dft);
    out.i32(teamIdx);
    out.u32(mkChrID);
    out.i32(frm);
    writeCell(out, cell);
    out.i32(mkUnitID);
    // Closes the record and has no JSON key, so a command built by recvJson keeps its default
    // value here.
    out.u32(reservedFloor);
    return out.get();
}

CmdCreateDamageFloor* CmdCreateDamageFloor::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdCreateDamageFloor>(json);
    if (!cmd) return nullptr;
    cmd->dft = J::getUInt(json, "dft");
    cmd->teamIdx = J::getInt(json, "teamIdx");
    cmd->mkChrID = signedID(json, "mkChrID");
    cmd->frm = J::getInt(json, "frm");
    cmd->cell = readCell(json, "x", "y", "h");
    cmd->mkUnitID = J::getInt(json, "mkUnitID");
    return cmd;
}

CmdCreateDamageFloor* CmdCreateDamageFloor::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

size_t CmdCreateDamageFloor::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

std::unique_ptr<CmdCreateDamageFloor> CmdCreateDamageFloor::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdCreateDamageFloor>(bytes, [](CmdCreateDamageFloor& cmd, RecordReader& in) {
        cmd.dft = in.u32();
        cmd.teamIdx = in.i32();
        cmd.mkChrID = in.u32();
        cmd.frm = in.i32();
        cmd.cell = readCell(in);
        cmd.mkUnitID = in.i32();
        cmd.reservedFloor = in.u32();
    });
}

// --- dfe -------------------------------------------------------------------

CmdDamageFloorEffect::CmdDamageFloorEffect(unsigned user, unsigned floorChr, int step, int param1, int param2,
                                           int param3) {
    userID = user;
    chrID = floorChr;
    // The names shift by one: step goes to p1, param1 to p2, param2 to p3 and param3 to p4.
    // Arguments 2, 10, 20, 30 therefore give p1 2, p2 10, p3 20 and p4 30.
    p1 = step;
    p2 = param1;
    p3 = param2;
    p4 = param3;
}

void CmdDamageFloorEffect::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["p1"] = p1;
    json["p2"] = p2;
    json["p3"] = p3;
    json["p4"] = p4;
    send(host, json, true);
}

std::vector<uint8_t> CmdDamageFloorEffect::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(p1);
    out.i32(p2);
    out.i32(p3);
    out.i32(p4);
    return out.get();
}

CmdDamageFloorEffect* CmdDamageFloorEffect::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdDamageFloorEffect>(json);
    if (!cmd) return nullptr;
    cmd->p1 = J::getInt(json, "p1");
    cmd->p2 = J::getInt(json, "p2");
    cmd->p3 = J::getInt(json, "p3");
    cmd->p4 = J::getInt(json, "p4");
    return cmd;
}

CmdDamageFloorEffect* CmdDamageFloorEffect::recvCmd(const BattleCommand&, const Json::Value& json) {
    return recvJson(json);
}

size_t CmdDamageFloorEffect::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

std::unique_ptr<CmdDamageFloorEffect> CmdDamageFloorEffect::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdDamageFloorEffect>(bytes, [](CmdDamageFloorEffect& cmd, RecordReader& in) {
        cmd.p1 = in.i32();
        cmd.p2 = in.i32();
        cmd.p3 = in.i32();
        cmd.p4 = in.i32();
    });
}

// --- occupy ----------------------------------------------------------------

CmdOccupy::CmdOccupy(unsigned user, unsigned chr, int team, int regainedCost, int itemIdx, int itemCount) {
    userID = user;
    chrID = chr;
    teamIdx = team;
    rcvCost = regainedCost;
    itmIdx = itemIdx;
    itmCnt = itemCount;
}

// The two item members are optional in the JSON, and itmIdx alone decides on them.
void CmdOccupy::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["rcvCost"] = rcvCost;
    // With itmIdx 0 and itmCnt 3, neither key is sent and the count is dropped from the message,
    // though recordBytes still writes both numbers.
    if (itmIdx > 0) {
        json["itmIdx"] = itmIdx;
        json["itmCnt"] = itmCnt;
    }
    send(host, json, true);
}

std::vector<uint8_t> CmdOccupy::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(teamIdx);
    out.i32(rcvCost);
    out.i32(itmIdx);
    out.i32(itmCnt);
    return out.get();
}

CmdOccupy* CmdOccupy::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdOccupy>(json);
    if (!cmd) return nullptr;
    cmd->teamIdx = J::getInt(json, "teamIdx");
    cmd->rcvCost = J::getInt(json, "rcvCost");
    // Read without a presence test, unlike the optional members of CmdDamage, so for a message
    // without an item the result is whatever J::getInt gives for an absent key.
    cmd->itmIdx = J::getInt(json, "itmIdx");
    cmd->itmCnt = J::getInt(json, "itmCnt");
    return cmd;
}

CmdOccupy* CmdOccupy::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

size_t CmdOccupy::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdOccupy> CmdOccupy::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdOccupy>(bytes, [](CmdOccupy& cmd, RecordReader& in) {
        cmd.teamIdx = in.i32();
        cmd.rcvCost = in.i32();
        cmd.itmIdx = in.i32();
        cmd.itmCnt = in.i32();
    });
}

// --- bldEv -----------------------------------------------------------------

CmdBuildingEvent::CmdBuildingEvent(unsigned user, unsigned chr, unsigned eventIdx, int param0, int param1,
                                   int param2) {
    // Here the numbers line up, param0 to p0 and so on, without the shift found in
    // CmdDamageFloorEffect.
    userID = user;
    chrID = chr;
    evIdx = eventIdx;
    p0 = param0;
    p1 = param1;
    p2 = param2;
}

void CmdBuildingEvent::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["evIdx"] = static_cast<Json::UInt>(evIdx);
    json["p0"] = p0;
    json["p1"] = p1;
    json["p2"] = p2;
    send(host, json, true);
}

// evIdx leads the command's own fields and is the only unsigned one, matching the casts and
// getUInt used for it in the JSON.
std::vector<uint8_t> CmdBuildingEvent::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.u32(evIdx);
    out.i32(p0);
    out.i32(p1);
    out.i32(p2);
    return out.get();
}

CmdBuildingEvent* CmdBuildingEvent::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdBuildingEvent>(json);
    if (!cmd) return nullptr;
    cmd->evIdx = J::getUInt(json, "evIdx");
    cmd->p0 = J::getInt(json, "p0");
    cmd->p1 = J::getInt(json, "p1");
    cmd->p2 = J::getInt(json, "p2");
    return cmd;
}

CmdBuildingEvent* CmdBuildingEvent::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

// --- fortAct ---------------------------------------------------------------

CmdFortAction::CmdFortAction(unsigned user, unsigned chr, FortActionIdx action, int frames, const t_IXYH& at) {
    // The action is kept as a plain integer, not as the enum. recvJson can thus store any number
    // it is sent, so code that acts on faIdx cannot assume it is one of the listed actions.
    userID = user;
    chrID = chr;
    faIdx = action;
    frm = frames;
    cell = at;
    cell.pad = 0;
}

void CmdFortAction::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["faIdx"] = static_cast<Json::UInt>(faIdx);
    json["frm"] = frm;
    writeCell(json, cell, "x", "y", "h");
    send(host, json, true);
}

std::vector<uint8_t> CmdFortAction::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.u32(faIdx);
    out.i32(frm);
    writeCell(out, cell);
    return out.get();
}

CmdFortAction* CmdFortAction::recvJson(const Json::Value& json) {
    auto* cmd = allocate<CmdFortAction>(json);
    if (!cmd) return nullptr;
    cmd->faIdx = J::getUInt(json, "faIdx");
    // Read as unsigned and cast, while the other commands here read frm as signed. For counts from
    // 0 to 2147483647 the value is the same either way.
    cmd->frm = unsignedValue(json, "frm");
    cmd->cell = readCell(json, "x", "y", "h");
    return cmd;
}

CmdFortAction* CmdFortAction::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJson(json); }

}  // namespace BattleServerCmd
