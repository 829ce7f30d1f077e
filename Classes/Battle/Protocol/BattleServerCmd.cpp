/*
 * Builds, sends and packs the commands that report unit events of a battle to the clients. On the
 * JSON path, sendCmd fills one object with the common members and the command's own, then hands it
 * to send with the host. On the chunk path, recordBytes lays the record out field by field,
 * serialize wraps it in a container and parse rebuilds a command from one. No field names travel
 * in a record, so the writer, the matching reader and the struct must keep one order. The
 * relocation command also owns other commands and packs unit and building records as further
 * chunks.
 */
#include "Battle/Protocol/BattleServerCmd.h"

#include <algorithm>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/CmdRecordCodec.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"

namespace BattleServerCmd {

using namespace codec;

// Unit action commands ------------------------------------------------------

namespace {

// Shared by CmdSummonUnit::parse and the unit chunks of CmdRelocateAllUnit::parse, so a change to
// the record layout reaches both. The reads must follow the order in which
// CmdSummonUnit::recordBytes writes.
void fillSummon(CmdSummonUnit& cmd, RecordReader& in) {
    cmd.teamIdx = in.i32();
    cmd.id = in.i32();
    cmd.cell = readCell(in);
    cmd.bs = in.u32();
    // Steps over the reserved last word, which recordBytes writes as 0. The value is dropped, so
    // reservedSummon keeps its default.
    in.u32();
}

// Takes the plain struct rather than a command class, so that "cteU" and "cteUS" can both use it.
// It consumes 32 bytes, four 32-bit values and a 16-byte cell, and leaves the reader where the
// extra values of "cteUS" begin.
void fillCreate(t_CmdCreateUnit& cmd, RecordReader& in) {
    cmd.mkChrID = in.u32();
    cmd.teamIdx = in.i32();
    cmd.uID = in.i32();
    cmd.nsa = in.i32();
    cmd.cell = readCell(in);
}

// Counterpart of fillCreate: the two must list the same fields in the same order, or both creation
// commands read back shifted values.
void writeCreate(RecordBytes& out, const t_CmdCreateUnit& cmd) {
    out.u32(cmd.mkChrID);
    out.i32(cmd.teamIdx);
    out.i32(cmd.uID);
    out.i32(cmd.nsa);
    writeCell(out, cmd.cell);
}

void writeCreateJson(Json::Value& json, const t_CmdCreateUnit& cmd) {
    json["mkChrID"] = static_cast<Json::UInt>(cmd.mkChrID);
    json["teamIdx"] = cmd.teamIdx;
    json["uID"] = cmd.uID;
    json["nsa"] = cmd.nsa;
    // Three keys are given, for x, y and h; the cell's pad gets none.
    writeCell(json, cmd.cell, "x", "y", "h");
}

}  // namespace

// --- nskl ------------------------------------------------------------------

CmdNeoSkillEffect::CmdNeoSkillEffect(unsigned user, unsigned chr, int action, int step, int param2, int param3) {
    userID = user;
    chrID = chr;
    sk = action;
    p1 = step;
    p2 = param2;
    p3 = param3;
}

void CmdNeoSkillEffect::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["sk"] = sk;
    json["p1"] = p1;
    json["p2"] = p2;
    json["p3"] = p3;
    send(host, json, true);
}

// The record is the common part followed by the command's own members. Here the struct's common
// part takes 24 bytes and the four values 16, which gives the 40 of kRecordSize; a new member
// needs the struct, the size, this writer and parse changed together.
std::vector<uint8_t> CmdNeoSkillEffect::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(sk);
    out.i32(p1);
    out.i32(p2);
    out.i32(p3);
    return out.get();
}

size_t CmdNeoSkillEffect::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

std::unique_ptr<CmdNeoSkillEffect> CmdNeoSkillEffect::parse(const std::vector<uint8_t>& bytes) {
    // The lambda reads just the members this class adds, in the order recordBytes wrote them; the
    // common members are left to parseRecord.
    return parseRecord<CmdNeoSkillEffect>(bytes, [](CmdNeoSkillEffect& cmd, RecordReader& in) {
        cmd.sk = in.i32();
        cmd.p1 = in.i32();
        cmd.p2 = in.i32();
        cmd.p3 = in.i32();
    });
}

// --- swSide ----------------------------------------------------------------

CmdSwitchSide::CmdSwitchSide(unsigned user, unsigned chr, bool switched, bool immediately) {
    userID = user;
    chrID = chr;
    // Flags are held as 32-bit words, not bool, so that two of them fill the 8 bytes after the
    // 24-byte common part and the struct stays at 32.
    swsd = switched ? 1u : 0u;
    imm = immediately ? 1u : 0u;
}

void CmdSwitchSide::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // Flags travel as the integers 0 and 1.
    json["swsd"] = swsd != 0 ? 1 : 0;
    json["imm"] = imm != 0 ? 1 : 0;
    send(host, json, true);
}

// --- setParent -------------------------------------------------------------

CmdSetParent::CmdSetParent(unsigned user, unsigned child, unsigned parent, int connectIndex) {
    userID = user;
    chrID = child;
    pnt = parent;
    idx = connectIndex;
}

void CmdSetParent::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // The cast picks jsoncpp's unsigned type, so a parent ID above 2147483647 stays a positive
    // number in the JSON.
    json["pnt"] = static_cast<Json::UInt>(pnt);
    json["idx"] = idx;
    send(host, json, true);
}

std::vector<uint8_t> CmdSetParent::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.u32(pnt);
    out.i32(idx);
    return out.get();
}

size_t CmdSetParent::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdSetParent> CmdSetParent::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdSetParent>(bytes, [](CmdSetParent& cmd, RecordReader& in) {
        cmd.pnt = in.u32();
        cmd.idx = in.i32();
    });
}

// --- slide -----------------------------------------------------------------

CmdUnitSlide::CmdUnitSlide(unsigned user, unsigned chr, int cx, int cy, int ch, int frames, int slideType) {
    userID = user;
    chrID = chr;
    frm = frames;
    type = slideType;
    // The fourth value is the cell's pad, which has no meaning as a position and is kept at 0.
    cell = t_IXYH{cx, cy, ch, 0};
}

void CmdUnitSlide::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["frm"] = frm;
    json["type"] = type;
    writeCell(json, cell, "x", "y", "h");
    send(host, json, true);
}

std::vector<uint8_t> CmdUnitSlide::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(frm);
    out.i32(type);
    writeCell(out, cell);
    return out.get();
}

size_t CmdUnitSlide::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdUnitSlide> CmdUnitSlide::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdUnitSlide>(bytes, [](CmdUnitSlide& cmd, RecordReader& in) {
        cmd.frm = in.i32();
        cmd.type = in.i32();
        cmd.cell = readCell(in);
    });
}

// Unit action commands of the deferred events -----------------------------

// --- wlk -------------------------------------------------------------------

CmdUnitWalk::CmdUnitWalk(unsigned user, unsigned chr, const t_IXYH& target, int moveFrames, bool fly,
                         int walkKind) {
    userID = user;
    chrID = chr;
    frm = moveFrames;
    LorF = fly ? 1u : 0u;
    spAnm = walkKind;
    cell = target;
    // The target comes from the caller with whatever its pad holds; clearing it keeps equal walks
    // equal in their stored cell too.
    cell.pad = 0;
}

void CmdUnitWalk::sendCmd(BattleServerInstance* host) {
    // The air flag and the special animation travel only when set: one kept
    // form for each set of members.
    static thread_local KeptJson kept[4];
    // The index packs the two conditions as bits: 0 for neither member, 1 for the air flag, 2 for
    // the special animation, 3 for both. A flying walk with spAnm 5 takes 1 + 2 = 3. These
    // conditions must stay the same as the two ifs below, or a form would be shared by walks with
    // different members. Being thread_local, the forms are not shared between threads.
    KeptJson::Lease json(kept[(LorF == 1 ? 1 : 0) + (spAnm != 0 ? 2 : 0)]);
    setCommonJson(host, json);
    json["frm"] = frm;
    if (LorF == 1) json["LorF"] = static_cast<Json::UInt>(LorF);
    if (spAnm != 0) json["spAnm"] = spAnm;
    writeCell(json, cell, "x", "y", "h");
    send(host, json, true);
}

std::vector<uint8_t> CmdUnitWalk::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(frm);
    // Unlike the JSON form, the record has a fixed layout: the air flag and the animation are
    // written even when they are 0.
    out.u32(LorF);
    out.i32(spAnm);
    // Fills the place of reservedWalk, so that the cell starts where the struct has it.
    out.u32(0);
    writeCell(out, cell);
    return out.get();
}

size_t CmdUnitWalk::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdUnitWalk> CmdUnitWalk::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdUnitWalk>(bytes, [](CmdUnitWalk& cmd, RecordReader& in) {
        cmd.frm = in.i32();
        cmd.LorF = in.u32();
        cmd.spAnm = in.i32();
        // Skips the reserved word. Without this read the cell would be taken 4 bytes too early,
        // with the reserved 0 as its x.
        in.u32();
        cmd.cell = readCell(in);
    });
}

// --- wlkArr ----------------------------------------------------------------

CmdUnitWalkArray::CmdUnitWalkArray() = default;

bool CmdUnitWalkArray::appendUnitWalk(unsigned, unsigned chr, const t_IXYH& target, int moveFrames, bool fly,
                                      int walkKind) {
    // Checked before cnt moves, so a refused walk leaves the array as it was. With cnt at 15 the
    // walk goes into arr[15] and cnt becomes 16; the next call returns false.
    if (isFull()) return false;
    // clearEntries resets the count alone and leaves old values in the slots, so each field of the
    // reused entry has to be assigned here.
    Entry& e = arr[cnt++];
    e.chrID = chr;
    e.x = target.x;
    e.y = target.y;
    e.h = target.h;
    e.frm = moveFrames;
    e.LorF = fly ? 1u : 0u;
    e.spAnm = walkKind;
    return true;
}

void CmdUnitWalkArray::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // cnt is a public member, so the clamp holds the loop inside arr whatever value was stored
    // there. The cast gives std::min two arguments of one type.
    const uint32_t used = std::min(cnt, static_cast<uint32_t>(kMaxEntries));
    json["cnt"] = static_cast<Json::UInt>(used);
    // The values travel as one flat list, and "sz" tells how many belong to one walk. Entry i
    // starts at i * 7, so two walks make 14 values and the second one's x is at index 8.
    json["sz"] = static_cast<Json::UInt>(kValuesPerEntry);
    // With no walks, "cnt" is 0 and "arr" is left out rather than sent empty.
    if (used > 0) {
        Json::Value& values = json["arr"] = Json::Value(Json::arrayValue);
        for (uint32_t i = 0; i < used; ++i) {
            const Entry& e = arr[i];
            values.append(static_cast<Json::UInt>(e.chrID));
            values.append(e.x);
            values.append(e.y);
            values.append(e.h);
            values.append(e.frm);
            values.append(static_cast<Json::UInt>(e.LorF));
            values.append(e.spAnm);
        }
    }
    send(host, json, true);
}

// --- atk -------------------------------------------------------------------

CmdStartAtk::CmdStartAtk(unsigned user, unsigned chr, int type, bool skill) {
    userID = user;
    chrID = chr;
    tp = type;
    skl = skill ? 1u : 0u;
}

void CmdStartAtk::sendCmd(BattleServerInstance* host) {
    // One kept form per thread is enough here, because both members are written on each send and
    // the set of keys does not vary.
    static thread_local KeptJson kept;
    KeptJson::Lease json(kept);
    setCommonJson(host, json);
    json["tp"] = tp;
    // The JSON carries strictly 0 or 1, while recordBytes writes skl as it is held; the two agree
    // for commands built by the constructor.
    json["skl"] = static_cast<Json::UInt>(skl != 0 ? 1 : 0);
    send(host, json, true);
}

std::vector<uint8_t> CmdStartAtk::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(tp);
    out.u32(skl);
    return out.get();
}

size_t CmdStartAtk::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdStartAtk> CmdStartAtk::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdStartAtk>(bytes, [](CmdStartAtk& cmd, RecordReader& in) {
        cmd.tp = in.i32();
        cmd.skl = in.u32();
    });
}

// --- atkArr ----------------------------------------------------------------

CmdStartAtkArray::CmdStartAtkArray() = default;

bool CmdStartAtkArray::appendStartAtk(unsigned, unsigned chr, int type, bool skill) {
    // The limit is 8 attacks. A full array is reported to the caller, and nothing is overwritten.
    if (isFull()) return false;
    Entry& e = arr[cnt++];
    e.chrID = chr;
    e.tp = type;
    e.skl = skill ? 1u : 0u;
    return true;
}

void CmdStartAtkArray::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // Same clamp as in the walk array, here to 8 entries.
    const uint32_t used = std::min(cnt, static_cast<uint32_t>(kMaxEntries));
    json["cnt"] = static_cast<Json::UInt>(used);
    json["sz"] = static_cast<Json::UInt>(kValuesPerEntry);
    if (used > 0) {
        // The reference points at the array inside json, so the appends below fill the message
        // directly. Three values per attack are appended, in the order chrID, type, skill flag,
        // which must match kValuesPerEntry.
        Json::Value& values = json["arr"] = Json::Value(Json::arrayValue);
        for (uint32_t i = 0; i < used; ++i) {
            values.append(static_cast<Json::UInt>(arr[i].chrID));
            values.append(arr[i].tp);
            values.append(static_cast<Json::UInt>(arr[i].skl));
        }
    }
    send(host, json, true);
}

// --- sklGrab ---------------------------------------------------------------

CmdSkillGrab::CmdSkillGrab(unsigned user, unsigned grabber, unsigned grab1, unsigned grab2) {
    userID = user;
    chrID = grabber;
    // Signed on the wire.
    e1 = static_cast<int32_t>(grab1);
    e2 = static_cast<int32_t>(grab2);
}

void CmdSkillGrab::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // Both keys are written even when a slot holds 0, so the message has the same shape for one
    // grabbed unit as for two.
    json["e1"] = e1;
    json["e2"] = e2;
    send(host, json, true);
}

std::vector<uint8_t> CmdSkillGrab::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(e1);
    out.i32(e2);
    return out.get();
}

size_t CmdSkillGrab::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdSkillGrab> CmdSkillGrab::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdSkillGrab>(bytes, [](CmdSkillGrab& cmd, RecordReader& in) {
        cmd.e1 = in.i32();
        cmd.e2 = in.i32();
    });
}

// --- cteU ------------------------------------------------------------------

CmdCreateUnit::CmdCreateUnit(unsigned user, unsigned newChr, unsigned maker, int team, int unitID, int action,
                             const t_IXYH& at) {
    userID = user;
    chrID = newChr;
    mkChrID = maker;
    teamIdx = team;
    uID = unitID;
    nsa = action;
    cell = at;
    cell.pad = 0;
}

void CmdCreateUnit::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // Works for this class and for CmdCreateUnitSpecial, since both can be passed as a
    // t_CmdCreateUnit; a key added there appears in both messages.
    writeCreateJson(json, *this);
    send(host, json, true);
}

std::vector<uint8_t> CmdCreateUnit::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    writeCreate(out, *this);
    return out.get();
}

size_t CmdCreateUnit::serialize(std::vector<uint8_t>& out) const { return writeRecordChunk(out, *this, recordBytes()); }

std::unique_ptr<CmdCreateUnit> CmdCreateUnit::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdCreateUnit>(bytes, [](CmdCreateUnit& cmd, RecordReader& in) { fillCreate(cmd, in); });
}

// --- cteUS -----------------------------------------------------------------

CmdCreateUnitSpecial::CmdCreateUnitSpecial(unsigned user, unsigned newChr, unsigned maker, int team, int unitID,
                                           int action, const t_IXYH& at, int createType, int param1, int param2,
                                           int param3) {
    userID = user;
    chrID = newChr;
    mkChrID = maker;
    teamIdx = team;
    uID = unitID;
    nsa = action;
    cell = at;
    cell.pad = 0;
    cuType = createType;
    p1 = param1;
    p2 = param2;
    p3 = param3;
}

// Too many hit points are not cut down to the maximum but give 0. With a maximum of 100, hp 80
// gives 80, hp 100 gives 100 and hp 101 gives 0. A result of 0 therefore does not tell an hp of 0
// from one above the maximum.
int CmdCreateUnitSpecial::carriedOverHp(int hp, int returningMaxHp) {
    return hp > returningMaxHp ? 0 : hp;
}

void CmdCreateUnitSpecial::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    writeCreateJson(json, *this);
    json["cuType"] = cuType;
    json["p1"] = p1;
    json["p2"] = p2;
    json["p3"] = p3;
    send(host, json, true);
}

std::vector<uint8_t> CmdCreateUnitSpecial::recordBytes() const {
    RecordBytes out;
    // kRecordSize is the 72 of t_CmdCreateUnitSpecial here, which hides the 56 of its base struct.
    out.common(*this, kRecordSize);
    writeCreate(out, *this);
    // The extra values follow the shared part, as in the struct: 56 bytes from the base and 16
    // from these four.
    out.i32(cuType);
    out.i32(p1);
    out.i32(p2);
    out.i32(p3);
    return out.get();
}

size_t CmdCreateUnitSpecial::serialize(std::vector<uint8_t>& out) const {
    return writeRecordChunk(out, *this, recordBytes());
}

std::unique_ptr<CmdCreateUnitSpecial> CmdCreateUnitSpecial::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdCreateUnitSpecial>(bytes, [](CmdCreateUnitSpecial& cmd, RecordReader& in) {
        // Must run first: it moves the reader past the shared creation fields, so that the next
        // value read is cuType.
        fillCreate(cmd, in);
        cmd.cuType = in.i32();
        cmd.p1 = in.i32();
        cmd.p2 = in.i32();
        cmd.p3 = in.i32();
    });
}

// --- smnU ------------------------------------------------------------------

t_CmdSummonUnit::t_CmdSummonUnit(unsigned user, unsigned chr, int team, int unitID, const t_IXYH& at, bool boss) {
    // This constructor does not pass through the default one, which sets the size for the other
    // commands, so it has to set the size itself.
    size = kRecordSize;
    userID = user;
    chrID = chr;
    teamIdx = team;
    id = unitID;
    cell = at;
    cell.pad = 0;
    bs = boss ? 1u : 0u;
}

CmdSummonUnit::CmdSummonUnit(unsigned user, unsigned chr, int team, int unitID, const t_IXYH& at, bool boss)
    : t_CmdSummonUnit(user, chr, team, unitID, at, boss) {}

void CmdSummonUnit::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    json["teamIdx"] = teamIdx;
    json["id"] = id;
    writeCell(json, cell, "x", "y", "h");
    // The key is present for a boss only; its absence means an ordinary unit. The record, in
    // contrast, has a word for bs in either case.
    if (bs == 1u) json["bs"] = 1;
    send(host, json, true);
}

std::vector<uint8_t> CmdSummonUnit::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    out.i32(teamIdx);
    out.i32(id);
    writeCell(out, cell);
    out.u32(bs);
    out.u32(0);
    return out.get();
}

size_t CmdSummonUnit::serialize(std::vector<uint8_t>& out) const {
    // Copies exactly 16 characters, without the terminating zero. The copy does not look for the
    // end of the string, so both texts must keep their 16 characters.
    const auto text = [](const char* t) { return std::vector<uint8_t>(t, t + 16); };
    // Three chunks, each with index 0: the 56-byte record, then the two texts. The record has to
    // stay first, because parse rebuilds the command from the first chunk.
    return writeChunks(out, *this, {{recordBytes(), 0}, {text(kChunkText1), 0}, {text(kChunkText2), 0}});
}

std::unique_ptr<CmdSummonUnit> CmdSummonUnit::parse(const std::vector<uint8_t>& bytes) {
    return parseRecord<CmdSummonUnit>(bytes, fillSummon);
}

// --- relocAll --------------------------------------------------------------

CmdRelocateAllUnit::~CmdRelocateAllUnit() { releaseAll(); }

void CmdRelocateAllUnit::pushCmd(std::unique_ptr<CmdBase> entry) {
    // Dropping null here keeps the list free of null entries, which the other methods rely on when
    // they dereference without a check. It also lets parse pass on the result of a failed read as
    // it is.
    if (!entry) return;
    entries.push_back(std::move(entry));
    // cnt mirrors the size of the list, because recordBytes writes cnt and not the size. Code that
    // changes entries must update it too.
    cnt = static_cast<uint32_t>(entries.size());
}

void CmdRelocateAllUnit::releaseAll() {
    // Destroys the owned commands, so pointers obtained from getEntry are invalid afterwards.
    entries.clear();
    cnt = 0;
}

const CmdBase* CmdRelocateAllUnit::getEntry(int index) const {
    // An index out of range, negative ones included, gives null. The returned entry stays owned by
    // this command; later pushes do not move it, since the list holds pointers.
    if (index < 0 || index >= getEntryCount()) return nullptr;
    return entries[static_cast<size_t>(index)].get();
}

bool CmdRelocateAllUnit::operator==(const CmdRelocateAllUnit& other) const {
    if (entries.size() != other.entries.size()) return false;
    for (size_t i = 0; i < entries.size(); ++i) {
        const CmdBase& a = *entries[i];
        const CmdBase& b = *other.entries[i];
        // The class test returns a typed pointer, or null for another class, so a branch is taken
        // just when both entries are of the same class. A unit against a building ends in the last
        // branch and is unequal. Entries are paired by position, so the same units pushed in
        // another order also compare unequal.
        if (a.classCmdSummonUnit() && b.classCmdSummonUnit()) {
            if (a.classCmdSummonUnit()->recordBytes() != b.classCmdSummonUnit()->recordBytes()) return false;
        } else if (a.classCmdBuildBuilding() && b.classCmdBuildBuilding()) {
            if (a.classCmdBuildBuilding()->recordBytes() != b.classCmdBuildBuilding()->recordBytes())
                return false;
        } else {
            return false;
        }
    }
    // The entries match by now; what remains is this command's own record, meaning the common part
    // and the count.
    return recordBytes() == other.recordBytes();
}

void CmdRelocateAllUnit::sendCmd(BattleServerInstance* host) {
    Json::Value json(Json::objectValue);
    setCommonJson(host, json);
    // The three arrays are created before the loop, so each key is present even without entries.
    // jsoncpp keeps members in a map, so adding "chrs" and "dmflrs" leaves the reference to
    // "builds" valid.
    Json::Value& builds = json["builds"] = Json::Value(Json::arrayValue);
    Json::Value& chrs = json["chrs"] = Json::Value(Json::arrayValue);
    Json::Value& floors = json["dmflrs"] = Json::Value(Json::arrayValue);
    for (const auto& entry : entries) {
        // Sorts the entries into the arrays by class. Each array keeps the order of pushing, but
        // the order between a building and a unit is not carried over, and an entry of another
        // class is passed over.
        if (const CmdBuildBuilding* b = entry->classCmdBuildBuilding()) {
            Json::Value& o = builds.append(Json::Value(Json::objectValue));
            o["userID"] = static_cast<Json::UInt>(b->userID);
            o["chrID"] = static_cast<Json::UInt>(b->chrID);
            o["teamIdx"] = b->teamIdx;
            o["bldIdx"] = b->idx;
            o["bx"] = b->cell.x;
            o["by"] = b->cell.y;
            o["bh"] = b->cell.h;
            o["maxHp"] = b->maxHp;
            o["sub"] = b->sub;
        } else if (const CmdSummonUnit* u = entry->classCmdSummonUnit()) {
            Json::Value& o = chrs.append(Json::Value(Json::objectValue));
            o["userID"] = static_cast<Json::UInt>(u->userID);
            o["chrID"] = static_cast<Json::UInt>(u->chrID);
            o["teamIdx"] = u->teamIdx;
            // The key is "unitID" here, while a "smnU" message of its own calls the same value
            // "id".
            o["unitID"] = u->id;
            writeCell(o, u->cell, "x", "y", "h");
            if (u->bs == 1u) o["bs"] = 1;
        } else if (const CmdCreateDamageFloor* f = entry->classCmdCreateDamageFloor()) {
            Json::Value& o = floors.append(Json::Value(Json::objectValue));
            o["userID"] = static_cast<Json::UInt>(f->userID);
            o["chrID"] = static_cast<Json::UInt>(f->chrID);
            o["tp"] = f->dft;
            o["teamIdx"] = f->teamIdx;
            o["mkChrID"] = static_cast<Json::UInt>(f->mkChrID);
            o["frm"] = f->frm;
            writeCell(o, f->cell, "x", "y", "h");
        }
    }
    send(host, json, true);
}

std::vector<uint8_t> CmdRelocateAllUnit::recordBytes() const {
    RecordBytes out;
    out.common(*this, kRecordSize);
    // Counts the entries held, damage floors included, so it can be larger than the number of
    // chunks that serialize adds after the record.
    out.u32(cnt);
    out.u32(0);
    return out.get();
}

size_t CmdRelocateAllUnit::serialize(std::vector<uint8_t>& out) const {
    // The command's own record goes first with index 0. The index of each later chunk tells parse
    // which class to rebuild, since the chunk holds nothing but the bare record.
    std::vector<Chunk> chunks{{recordBytes(), 0}};
    for (const auto& entry : entries) {
        if (const CmdSummonUnit* u = entry->classCmdSummonUnit()) {
            // Uses recordBytes and not the unit's serialize, so the two texts of the "smnU" chunk
            // form are not included.
            chunks.push_back({u->recordBytes(), kChunkUnit});
        } else if (const CmdBuildBuilding* b = entry->classCmdBuildBuilding()) {
            chunks.push_back({b->recordBytes(), kChunkBuilding});
        }
    }
    return writeChunks(out, *this, chunks);
}

std::unique_ptr<CmdRelocateAllUnit> CmdRelocateAllUnit::parse(const std::vector<uint8_t>& bytes) {
    BattleCmdChunk::ChunkList list;
    // Bytes that do not split into chunks give null, before anything is built.
    if (!splitChunks(bytes, list)) return nullptr;
    auto it = list.begin();
    uint32_t count = 0;
    std::unique_ptr<CmdRelocateAllUnit> cmd =
        readRecord<CmdRelocateAllUnit>(it->second.data, it->second.size, [&count](CmdRelocateAllUnit&, RecordReader& in) {
            // The count goes into a local variable, not into cnt, because pushCmd rewrites cnt
            // with each entry added.
            count = in.u32();
            in.u32();
        });
    if (!cmd) return nullptr;
    // The record's count bounds the entries; the list's own count is what was built.
    for (++it; it != list.end() && cmd->entries.size() < count; ++it) {
        // The loop ends at the count or at the last chunk, whichever comes first. Three units and
        // one damage floor are written with count 4 and three entry chunks: the chunks run out,
        // and the rebuilt command has cnt 3.
        const BattleCmdChunk::t_Pair& chunk = it->second;
        // A chunk with any other index is skipped, and it does not use up the count, which is
        // compared with the entries actually built.
        if (chunk.hdr.ulIdx == kChunkUnit) {
            // If the chunk yields no command, pushCmd ignores the null and the loop goes on, so
            // one short entry does not discard the rest.
            cmd->pushCmd(readRecord<CmdSummonUnit>(chunk.data, chunk.size, fillSummon));
        } else if (chunk.hdr.ulIdx == kChunkBuilding) {
            cmd->pushCmd(CmdBuildBuilding::fromRecord(chunk.data, chunk.size));
        }
    }
    return cmd;
}

}  // namespace BattleServerCmd
