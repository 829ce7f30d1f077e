// Readers of the server commands' JSON forms: each builds the command from
// the members its sendCmd writes. Absent or mistyped members read as 0.

#include "Battle/Protocol/BattleServerCmdRead.h"

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Protocol/CmdRecordCodec.h"
#include "Util/JsonValue.h"

#include <algorithm>
#include <new>
#include <string>

namespace BattleServerCmd {

using namespace codec;

namespace {

using J = Util::JsonValue;

// The relocation reader also calls this and chr on each of its array entries, because every entry
// carries its own pair of IDs beside the pair of the whole command.
unsigned user(const Json::Value& json) { return J::getUInt(json, "userID"); }
unsigned chr(const Json::Value& json) { return J::getUInt(json, "chrID"); }

// 0 or 1: a flag reads as set for any non-zero value.
uint32_t flag(const Json::Value& json, const char* key) { return J::getBool(json, key) ? 1u : 0u; }
// For a value already taken out of an array. It follows the same rule as the keyed form, so a flag
// reads alike in a single command and in an array entry.
uint32_t flag(const Json::Value& value) { return J::toBool(value) ? 1u : 0u; }

// An array member read in groups of "sz" values, whatever this build writes:
// each entry takes the first values of its group, and a group "arr" holds only
// in part is not taken. `stride` gets "sz"; a "sz" of 0 fills nothing.
uint32_t entryCount(const Json::Value& json, int max, uint32_t& stride) {
    // Written before any return, so the caller's stride is set even when no entry is taken.
    stride = J::getUInt(json, "sz");
    // Must come before the division below, which a "sz" of 0 would make undefined.
    if (stride == 0) return 0;
    const Json::Value& values = J::member(json, "arr");
    // The integer division drops a partial group: 20 values at a stride of 7 hold 2 entries, and
    // the last 6 values are ignored.
    const uint32_t held = values.isArray() ? values.size() / stride : 0;
    // The smallest of the three wins, because "cnt" may claim more than the array holds or more
    // than the command has room for. With "cnt" 50 and 2 whole groups held, at most 2 entries are
    // read.
    return std::min({J::getUInt(json, "cnt"), held, static_cast<uint32_t>(max)});
}

// Value k of the entry starting at `at`; 0 past the end of a shorter group.
const Json::Value& entryValue(const Json::Value& values, Json::ArrayIndex at, uint32_t stride, uint32_t k) {
    // Static because the function returns a reference, which has to outlive the call.
    static const Json::Value none;
    // Without the test against the stride a short group would read into its neighbour: at a stride
    // of 5, value 5 of entry 0 is value 0 of entry 1.
    return k < stride ? J::at(values, at + k) : none;
}

}  // namespace

template <>
CmdNeoSkillEffect* recvJsonCmd<CmdNeoSkillEffect>(const Json::Value& json) {
    checkBin<CmdNeoSkillEffect>(json);
    // The nothrow form turns a failed allocation into the null that recvJsonCmd promises, so the
    // result can be returned unchecked.
    return new (std::nothrow) CmdNeoSkillEffect(user(json), chr(json), J::getInt(json, "sk"), J::getInt(json, "p1"),
                                                J::getInt(json, "p2"), J::getInt(json, "p3"));
}

template <>
CmdSwitchSide* recvJsonCmd<CmdSwitchSide>(const Json::Value& json) {
    return new (std::nothrow) CmdSwitchSide(user(json), chr(json), J::getBool(json, "swsd"), J::getBool(json, "imm"));
}

template <>
CmdSetParent* recvJsonCmd<CmdSetParent>(const Json::Value& json) {
    checkBin<CmdSetParent>(json);
    return new (std::nothrow) CmdSetParent(user(json), chr(json), J::getUInt(json, "pnt"), J::getInt(json, "idx"));
}

template <>
CmdUnitSlide* recvJsonCmd<CmdUnitSlide>(const Json::Value& json) {
    return new (std::nothrow) CmdUnitSlide(user(json), chr(json), J::getInt(json, "x"), J::getInt(json, "y"),
                                           J::getInt(json, "h"), J::getInt(json, "frm"), J::getInt(json, "type"));
}

template <>
CmdUnitWalk* recvJsonCmd<CmdUnitWalk>(const Json::Value& json) {
    // The comparison turns flag's 0 or 1 into the bool the constructor takes.
    return new (std::nothrow) CmdUnitWalk(user(json), chr(json), readCell(json, "x", "y", "h"), J::getInt(json, "frm"),
                                          flag(json, "LorF") != 0, J::getInt(json, "spAnm"));
}

// Starts from an empty command and appends one walk for each whole group of "arr". The IDs set
// here belong to the command as a whole; value 0 of a group is passed on with its own walk.
template <>
CmdUnitWalkArray* recvJsonCmd<CmdUnitWalkArray>(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdUnitWalkArray();
    if (!cmd) return nullptr;
    cmd->userID = user(json);
    cmd->chrID = chr(json);
    const Json::Value& values = J::member(json, "arr");
    uint32_t stride = 0;
    const uint32_t count = entryCount(json, CmdUnitWalkArray::kMaxEntries, stride);
    for (uint32_t i = 0; i < count; ++i) {
        // Steps by the sender's group size, not by the seven values used here, so longer groups
        // stay aligned: entry 2 at a stride of 9 starts at 18. The product stays inside the array
        // because the count was cut to the groups held.
        const Json::ArrayIndex at = i * stride;
        auto v = [&](uint32_t k) -> const Json::Value& { return entryValue(values, at, stride, k); };
        // Values 1 to 3 are the cell. The fourth member is the padding of t_IXYH and is set to 0.
        const t_IXYH cell{J::toInt(v(1)), J::toInt(v(2)), J::toInt(v(3)), 0};
        // In a group of 5 values, values 5 and 6 are missing, so the flag reads as unset and the
        // last argument as 0.
        cmd->appendUnitWalk(0, J::toUInt(v(0)), cell, J::toInt(v(4)), flag(v(5)) != 0, J::toInt(v(6)));
    }
    return cmd;
}

template <>
CmdStartAtk* recvJsonCmd<CmdStartAtk>(const Json::Value& json) {
    checkBin<CmdStartAtk>(json);
    return new (std::nothrow) CmdStartAtk(user(json), chr(json), J::getInt(json, "tp"), flag(json, "skl") != 0);
}

// Works like the walk array's reader with three values to a group. Further values in a group are
// stepped over by the stride.
template <>
CmdStartAtkArray* recvJsonCmd<CmdStartAtkArray>(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdStartAtkArray();
    if (!cmd) return nullptr;
    cmd->userID = user(json);
    cmd->chrID = chr(json);
    const Json::Value& values = J::member(json, "arr");
    uint32_t stride = 0;
    const uint32_t count = entryCount(json, CmdStartAtkArray::kMaxEntries, stride);
    for (uint32_t i = 0; i < count; ++i) {
        const Json::ArrayIndex at = i * stride;
        auto v = [&](uint32_t k) -> const Json::Value& { return entryValue(values, at, stride, k); };
        cmd->appendStartAtk(0, J::toUInt(v(0)), J::toInt(v(1)), flag(v(2)) != 0);
    }
    return cmd;
}

template <>
CmdSkillGrab* recvJsonCmd<CmdSkillGrab>(const Json::Value& json) {
    checkBin<CmdSkillGrab>(json);
    // The two zeros are placeholders; the fields they stand for are filled from "e1" and "e2" once
    // the allocation is known to have succeeded.
    auto* cmd = new (std::nothrow) CmdSkillGrab(user(json), chr(json), 0, 0);
    if (!cmd) return nullptr;
    cmd->e1 = J::getInt(json, "e1");
    cmd->e2 = J::getInt(json, "e2");
    return cmd;
}

namespace {
// The part both create commands share. It takes the record type and not a command class, so either
// command can be passed. The number and frame are left alone, since CmdBase::recvCmd sets them
// later.
void readCreate(t_CmdCreateUnit& cmd, const Json::Value& json) {
    cmd.userID = user(json);
    cmd.chrID = chr(json);
    cmd.mkChrID = J::getUInt(json, "mkChrID");
    cmd.teamIdx = J::getInt(json, "teamIdx");
    cmd.uID = J::getInt(json, "uID");
    cmd.nsa = J::getInt(json, "nsa");
    cmd.cell = readCell(json, "x", "y", "h");
}
}  // namespace

template <>
CmdCreateUnit* recvJsonCmd<CmdCreateUnit>(const Json::Value& json) {
    checkBin<CmdCreateUnit>(json);
    auto* cmd = new (std::nothrow) CmdCreateUnit();
    if (cmd) readCreate(*cmd, json);
    return cmd;
}

template <>
CmdCreateUnitSpecial* recvJsonCmd<CmdCreateUnitSpecial>(const Json::Value& json) {
    checkBin<CmdCreateUnitSpecial>(json);
    auto* cmd = new (std::nothrow) CmdCreateUnitSpecial();
    if (!cmd) return nullptr;
    // Fills the shared fields first; the four members below exist only in the special form.
    readCreate(*cmd, json);
    cmd->cuType = J::getInt(json, "cuType");
    cmd->p1 = J::getInt(json, "p1");
    cmd->p2 = J::getInt(json, "p2");
    cmd->p3 = J::getInt(json, "p3");
    return cmd;
}

template <>
CmdSummonUnit* recvJsonCmd<CmdSummonUnit>(const Json::Value& json) {
    // The unit's ID has the key "id" here, while the same command inside a relocation has it under
    // "unitID".
    return new (std::nothrow) CmdSummonUnit(user(json), chr(json), J::getInt(json, "teamIdx"), J::getInt(json, "id"),
                                            readCell(json, "x", "y", "h"), flag(json, "bs") != 0);
}

template <>
CmdRelocateAllUnit* recvJsonCmd<CmdRelocateAllUnit>(const Json::Value& json) {
    auto* cmd = new (std::nothrow) CmdRelocateAllUnit(user(json));
    if (!cmd) return nullptr;
    cmd->chrID = chr(json);
    // Buildings first, then units, then floors; an entry that is not an
    // object reads as one of zeros, so the count is the arrays' lengths.
    for (const Json::Value& o : J::getArray(json, "builds")) {
        auto* b = new (std::nothrow) CmdBuildBuilding(chr(o), J::getInt(o, "teamIdx"), J::getInt(o, "bldIdx"),
                                                      J::getInt(o, "maxHp"), J::getInt(o, "sub"),
                                                      readCell(o, "bx", "by", "bh"));
        // The constructor takes no user ID, so the entry's own is stored afterwards, and only if
        // the allocation gave an object.
        if (b) b->userID = user(o);
        cmd->pushCmd(b);
    }
    for (const Json::Value& o : J::getArray(json, "chrs")) {
        // Uses the same constructor as the "smn"-style reader above but reads "unitID" in place of
        // "id", so the two cannot share one reader.
        cmd->pushCmd(new (std::nothrow) CmdSummonUnit(user(o), chr(o), J::getInt(o, "teamIdx"), J::getInt(o, "unitID"),
                                                      readCell(o, "x", "y", "h"), flag(o, "bs") != 0));
    }
    for (const Json::Value& o : J::getArray(json, "dmflrs")) {
        // The floor type comes from "tp". The last argument, the maker's unit master ID, is not
        // read from the entry and is passed as 0.
        cmd->pushCmd(new (std::nothrow) CmdCreateDamageFloor(user(o), chr(o), J::getInt(o, "tp"), J::getInt(o, "teamIdx"),
                                                             J::getUInt(o, "mkChrID"), J::getInt(o, "frm"),
                                                             readCell(o, "x", "y", "h"), 0));
    }
    return cmd;
}

// The per-class readers of the unit action commands.
#define BATTLE_SERVER_CMD_UNIT_RECV(Class) \
    Class* Class::recvCmd(const BattleCommand&, const Json::Value& json) { return recvJsonCmd<Class>(json); }
// Each line expands to a complete function definition, hence no semicolon. The delivered
// BattleCommand goes unused: the JSON alone builds the command.
BATTLE_SERVER_CMD_UNIT_RECV(CmdNeoSkillEffect)
BATTLE_SERVER_CMD_UNIT_RECV(CmdSwitchSide)
BATTLE_SERVER_CMD_UNIT_RECV(CmdSetParent)
BATTLE_SERVER_CMD_UNIT_RECV(CmdUnitSlide)
BATTLE_SERVER_CMD_UNIT_RECV(CmdUnitWalk)
BATTLE_SERVER_CMD_UNIT_RECV(CmdUnitWalkArray)
BATTLE_SERVER_CMD_UNIT_RECV(CmdStartAtk)
BATTLE_SERVER_CMD_UNIT_RECV(CmdStartAtkArray)
BATTLE_SERVER_CMD_UNIT_RECV(CmdSkillGrab)
BATTLE_SERVER_CMD_UNIT_RECV(CmdCreateUnit)
BATTLE_SERVER_CMD_UNIT_RECV(CmdCreateUnitSpecial)
BATTLE_SERVER_CMD_UNIT_RECV(CmdSummonUnit)
BATTLE_SERVER_CMD_UNIT_RECV(CmdRelocateAllUnit)
#undef BATTLE_SERVER_CMD_UNIT_RECV

}  // namespace BattleServerCmd
