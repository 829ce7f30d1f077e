#pragma once
// The server commands: what the battle simulation tells the clients. Each
// command is a small value built for one send: constructed with the user and
// the field object it concerns, given its members, and sent at once with
// sendCmd(host), which writes its JSON form into the host's channel.

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Simulation/GridVector.h"

class BattleServerInstance;

namespace BattleServerCmd {

// The accessors every command class repeats over its record.
#define BATTLE_SERVER_CMD_ACCESSORS()                                      \
    void sendCmd(BattleServerInstance* host) override;                     \
    int getCmdIdx() const override { return kCmdIdx; }                     \
    const char* getCmdName() const override { return kCmdName; }           \
    unsigned getUserID() const override { return userID; }                 \
    int getCmdNumber() const override { return cmdNumber; }                \
    int getExecFrame() const override { return execFrame; }                \
    unsigned getChrID() const override { return chrID; }                   \
    void setCmdNumber(int number) override { cmdNumber = number; }         \
    void setExecFrame(int frame) override { execFrame = frame; }

// The chunk form a unit action command adds to the framework: its record as
// little-endian bytes, the container of its chunks, and a command rebuilt
// from a container (null for no bytes, a container that does not split or a
// first chunk shorter than the record).
#define BATTLE_SERVER_CMD_UNIT_CHUNK(Class)                     \
    std::vector<uint8_t> recordBytes() const;                   \
    size_t serialize(std::vector<uint8_t>& out) const override; \
    static std::unique_ptr<Class> parse(const std::vector<uint8_t>& bytes);

// The reader of a received message's JSON object (only the object is read);
// the name table's reader. Null when the allocation fails.
#define BATTLE_SERVER_CMD_UNIT_READ(Class) \
    static Class* recvCmd(const BattleCommand& message, const Json::Value& json);

struct t_CmdNeoSkillEffect : t_CmdBase {
    static constexpr uint32_t kRecordSize = 40;
    t_CmdNeoSkillEffect() { size = kRecordSize; }
    int32_t sk = 0;  // the unit kind whose step this is
    int32_t p1 = 0;  // the step
    int32_t p2 = 0;  // the step's two parameters
    int32_t p3 = 0;
};
static_assert(sizeof(t_CmdNeoSkillEffect) == t_CmdNeoSkillEffect::kRecordSize, "nskl record");

// "nskl": a step of a unit's special skill for its draw node to show.
class CmdNeoSkillEffect : public CmdBase, public t_CmdNeoSkillEffect {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdNeoSkillEffect)
    static constexpr int kCmdIdx = 10090;
    static constexpr const char* kCmdName = "nskl";
    CmdNeoSkillEffect() = default;
    CmdNeoSkillEffect(unsigned userID, unsigned chrID, int action, int step, int param2, int param3);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdNeoSkillEffect)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdNeoSkillEffect)
};

struct t_CmdSwitchSide : t_CmdBase {
    static constexpr uint32_t kRecordSize = 32;
    t_CmdSwitchSide() { size = kRecordSize; }
    uint32_t swsd = 0;  // 1: the unit now fights for the other side
    uint32_t imm = 0;   // 1: the change is immediate
};
static_assert(sizeof(t_CmdSwitchSide) == t_CmdSwitchSide::kRecordSize, "swSide record");

// "swSide": a unit changed sides; its x has already been mirrored. No chunk form.
class CmdSwitchSide : public CmdBase, public t_CmdSwitchSide {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSwitchSide)
    static constexpr int kCmdIdx = 10350;
    static constexpr const char* kCmdName = "swSide";
    CmdSwitchSide() = default;
    CmdSwitchSide(unsigned userID, unsigned chrID, bool switched, bool immediately);
    bool isSwitched() const { return swsd != 0; }
    bool isImmediate() const { return imm != 0; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdSwitchSide)
};

struct t_CmdSetParent : t_CmdBase {
    static constexpr uint32_t kRecordSize = 32;
    t_CmdSetParent() { size = kRecordSize; }
    // The parent's chr ID. Written unsigned, like every other chr ID on the wire.
    uint32_t pnt = 0;
    int32_t idx = 0;  // where on the parent the child hangs
};
static_assert(sizeof(t_CmdSetParent) == t_CmdSetParent::kRecordSize, "setParent record");

// "setParent": a unit became the child of another (the command's chrID is the child's).
class CmdSetParent : public CmdBase, public t_CmdSetParent {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSetParent)
    static constexpr int kCmdIdx = 10080;
    static constexpr const char* kCmdName = "setParent";
    CmdSetParent() = default;
    CmdSetParent(unsigned userID, unsigned childChrID, unsigned parentChrID, int connectIndex);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdSetParent)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdSetParent)
};

struct t_CmdUnitSlide : t_CmdBase {
    static constexpr uint32_t kRecordSize = 48;
    // Slide types: quicksand; a gravity slide carries its requester's type.
    static constexpr int kTypeQuicksand = 0;
    t_CmdUnitSlide() { size = kRecordSize; }
    int32_t frm = 0;   // frames the slide takes
    int32_t type = 0;
    t_IXYH cell = {0, 0, 0, 0};  // target cell
};
static_assert(sizeof(t_CmdUnitSlide) == t_CmdUnitSlide::kRecordSize, "slide record");

// "slide": a unit is carried to a cell without walking.
class CmdUnitSlide : public CmdBase, public t_CmdUnitSlide {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitSlide)
    static constexpr int kCmdIdx = 10330;
    static constexpr const char* kCmdName = "slide";
    CmdUnitSlide() = default;
    CmdUnitSlide(unsigned userID, unsigned chrID, int cx, int cy, int ch, int frames, int slideType);
    const t_IXYH& getMyPos() const { return cell; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdUnitSlide)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdUnitSlide)
};

// Unit action commands of the deferred events -----------------------------

struct t_CmdUnitWalk : t_CmdBase {
    static constexpr uint32_t kRecordSize = 56;
    t_CmdUnitWalk() { size = kRecordSize; }
    int32_t frm = 0;       // frames the move takes
    uint32_t LorF = 0;     // 1 when the unit moves in the air; "LorF" written only then
    int32_t spAnm = 0;     // special walk animation, 0 none; "spAnm" written only when set
    uint32_t reservedWalk = 0;
    t_IXYH cell = {0, 0, 0, 0};  // target cell
};
static_assert(sizeof(t_CmdUnitWalk) == t_CmdUnitWalk::kRecordSize, "wlk record");

// "wlk": one unit walks to a cell.
class CmdUnitWalk : public CmdBase, public t_CmdUnitWalk {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitWalk)
    static constexpr int kCmdIdx = 10030;
    static constexpr const char* kCmdName = "wlk";
    CmdUnitWalk() = default;
    CmdUnitWalk(unsigned userID, unsigned chrID, const t_IXYH& target, int moveFrames, bool fly, int walkKind);
    const t_IXYH& getMyPos() const { return cell; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdUnitWalk)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdUnitWalk)
};

struct t_CmdUnitWalkArray : t_CmdBase {
    static constexpr uint32_t kRecordSize = 480;
    static constexpr int kMaxEntries = 16;
    // Values per entry: chrID, x, y, h, frames, air flag, special animation.
    static constexpr int kValuesPerEntry = 7;
    struct Entry {
        uint32_t chrID = 0;
        int32_t x = 0, y = 0, h = 0;
        int32_t frm = 0;
        uint32_t LorF = 0;
        int32_t spAnm = 0;
    };
    t_CmdUnitWalkArray() { size = kRecordSize; }
    Entry arr[kMaxEntries];
    uint32_t cnt = 0;
    uint32_t reservedWalkArray = 0;
};
static_assert(sizeof(t_CmdUnitWalkArray::Entry) == 4 * t_CmdUnitWalkArray::kValuesPerEntry, "wlkArr entry");
static_assert(sizeof(t_CmdUnitWalkArray) == t_CmdUnitWalkArray::kRecordSize, "wlkArr record");

// "wlkArr": up to 16 walks of one frame (user and chrID 0). No chunk form.
class CmdUnitWalkArray : public CmdBase, public t_CmdUnitWalkArray {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitWalkArray)
    static constexpr int kCmdIdx = 10360;
    static constexpr const char* kCmdName = "wlkArr";
    CmdUnitWalkArray();
    // False, changing nothing, when the array is full; the user is not kept.
    bool appendUnitWalk(unsigned userID, unsigned chrID, const t_IXYH& target, int moveFrames, bool fly,
                        int walkKind);
    int getCount() const { return static_cast<int>(cnt); }
    bool isFull() const { return cnt >= static_cast<uint32_t>(kMaxEntries); }
    void clearEntries() { cnt = 0; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdUnitWalkArray)
};

struct t_CmdStartAtk : t_CmdBase {
    static constexpr uint32_t kRecordSize = 32;
    // Attack types of a paralysed unit's attack and shot.
    static constexpr int kTypeParalyzedAttack = 4;
    static constexpr int kTypeParalyzedShoot = 6;
    t_CmdStartAtk() { size = kRecordSize; }
    int32_t tp = 0;    // attack type
    uint32_t skl = 0;  // 1 when the attack starts the unit's skill; always written
};
static_assert(sizeof(t_CmdStartAtk) == t_CmdStartAtk::kRecordSize, "atk record");

// "atk": one unit starts an attack or a shot.
class CmdStartAtk : public CmdBase, public t_CmdStartAtk {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdStartAtk)
    static constexpr int kCmdIdx = 10040;
    static constexpr const char* kCmdName = "atk";
    CmdStartAtk() = default;
    CmdStartAtk(unsigned userID, unsigned chrID, int type, bool skill);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdStartAtk)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdStartAtk)
};

struct t_CmdStartAtkArray : t_CmdBase {
    static constexpr uint32_t kRecordSize = 128;
    static constexpr int kMaxEntries = 8;
    // Values per entry: chrID, attack type, skill flag.
    static constexpr int kValuesPerEntry = 3;
    struct Entry {
        uint32_t chrID = 0;
        int32_t tp = 0;
        uint32_t skl = 0;
    };
    t_CmdStartAtkArray() { size = kRecordSize; }
    Entry arr[kMaxEntries];
    uint32_t cnt = 0;
    uint32_t reservedAtkArray = 0;
};
static_assert(sizeof(t_CmdStartAtkArray::Entry) == 4 * t_CmdStartAtkArray::kValuesPerEntry, "atkArr entry");
static_assert(sizeof(t_CmdStartAtkArray) == t_CmdStartAtkArray::kRecordSize, "atkArr record");

// "atkArr": up to 8 attack starts of one frame (user and chrID 0). No chunk form.
class CmdStartAtkArray : public CmdBase, public t_CmdStartAtkArray {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdStartAtkArray)
    static constexpr int kCmdIdx = 10362;
    static constexpr const char* kCmdName = "atkArr";
    CmdStartAtkArray();
    // False, changing nothing, when the array is full; the user is not kept.
    bool appendStartAtk(unsigned userID, unsigned chrID, int type, bool skill);
    int getCount() const { return static_cast<int>(cnt); }
    bool isFull() const { return cnt >= static_cast<uint32_t>(kMaxEntries); }
    void clearEntries() { cnt = 0; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdStartAtkArray)
};

struct t_CmdSkillGrab : t_CmdBase {
    static constexpr uint32_t kRecordSize = 32;
    t_CmdSkillGrab() { size = kRecordSize; }
    int32_t e1 = 0;  // chr IDs of the two units grabbed
    int32_t e2 = 0;
};
static_assert(sizeof(t_CmdSkillGrab) == t_CmdSkillGrab::kRecordSize, "sklGrab record");

// "sklGrab": a unit's skill grabs up to two units (the command's chrID is the grabber's).
class CmdSkillGrab : public CmdBase, public t_CmdSkillGrab {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSkillGrab)
    static constexpr int kCmdIdx = 10071;
    static constexpr const char* kCmdName = "sklGrab";
    CmdSkillGrab() = default;
    CmdSkillGrab(unsigned userID, unsigned grabberChrID, unsigned grab1ChrID, unsigned grab2ChrID);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdSkillGrab)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdSkillGrab)
};

struct t_CmdCreateUnit : t_CmdBase {
    static constexpr uint32_t kRecordSize = 56;
    t_CmdCreateUnit() { size = kRecordSize; }
    uint32_t mkChrID = 0;  // the maker
    int32_t teamIdx = 0;
    int32_t uID = 0;       // unit master ID
    int32_t nsa = 0;       // the new unit's kind number
    t_IXYH cell = {0, 0, 0, 0};
};
static_assert(sizeof(t_CmdCreateUnit) == t_CmdCreateUnit::kRecordSize, "cteU record");

// "cteU": a unit made by a skill, a bullet, a floor or an event (the command's chrID is the new unit's).
class CmdCreateUnit : public CmdBase, public t_CmdCreateUnit {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdCreateUnit)
    static constexpr int kCmdIdx = 10100;
    static constexpr const char* kCmdName = "cteU";
    CmdCreateUnit() = default;
    CmdCreateUnit(unsigned userID, unsigned newChrID, unsigned makerChrID, int team, int unitID, int action,
                  const t_IXYH& cell);
    const t_IXYH& getCreateMyIPos() const { return cell; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdCreateUnit)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdCreateUnit)
};

struct t_CmdCreateUnitSpecial : t_CmdCreateUnit {
    static constexpr uint32_t kRecordSize = 72;
    // Creation types.
    enum : int32_t {
        CREATE_TYPE_FLOOR_CHILD = 1,        // a child summoned by a damage floor
        CREATE_TYPE_FOX_CHANGE_START = 2,   // p1: 1 with the summon, 0 by the skill; p2: the skill's parameter 1
        CREATE_TYPE_FOX_CHANGE_END = 3,     // p1: the hit points carried over, 0 for none
    };
    t_CmdCreateUnitSpecial() { size = kRecordSize; }
    int32_t cuType = 0;
    int32_t p1 = 0;
    int32_t p2 = 0;
    int32_t p3 = 0;
};
static_assert(sizeof(t_CmdCreateUnitSpecial) == t_CmdCreateUnitSpecial::kRecordSize, "cteUS record");

// "cteUS": a unit created with a creation type ("mkChrID" is the floor, the
// fox or the changed unit; "nsa" is 0 from every sender).
class CmdCreateUnitSpecial : public CmdBase, public t_CmdCreateUnitSpecial {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdCreateUnitSpecial)
    static constexpr int kCmdIdx = 10101;
    static constexpr const char* kCmdName = "cteUS";
    CmdCreateUnitSpecial() = default;
    CmdCreateUnitSpecial(unsigned userID, unsigned newChrID, unsigned makerChrID, int team, int unitID, int action,
                         const t_IXYH& cell, int createType, int param1 = 0, int param2 = 0, int param3 = 0);
    // The "p1" of a fox change's end: the hit points carried over to the
    // returning unit, or 0 when they would exceed its maximum.
    static int carriedOverHp(int hp, int returningMaxHp);
    const t_IXYH& getCreateMyIPos() const { return cell; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdCreateUnitSpecial)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdCreateUnitSpecial)
};

struct t_CmdSummonUnit : t_CmdBase {
    static constexpr uint32_t kRecordSize = 56;
    t_CmdSummonUnit() { size = kRecordSize; }
    t_CmdSummonUnit(unsigned userID, unsigned chrID, int team, int unitID, const t_IXYH& cell, bool boss);
    int32_t teamIdx = 0;
    int32_t id = 0;              // unit master ID
    t_IXYH cell = {0, 0, 0, 0};  // where the unit stands
    uint32_t bs = 0;             // 1 for a boss; "bs" written only then
    uint32_t reservedSummon = 0;
};
static_assert(sizeof(t_CmdSummonUnit) == t_CmdSummonUnit::kRecordSize, "smnU record");

// "smnU": the answer to a summon request: the unit placed at its cell, or,
// with chr ID 0, refused (team, unit and cell those of the request).
class CmdSummonUnit : public CmdBase, public t_CmdSummonUnit {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSummonUnit)
    static constexpr int kCmdIdx = 10010;
    static constexpr const char* kCmdName = "smnU";
    // The two 16-byte texts the chunk form carries after the record.
    static constexpr const char* kChunkText1 = "012+456+89A+CDE+";
    static constexpr const char* kChunkText2 = "fed+ba9+765+321+";
    CmdSummonUnit() = default;
    CmdSummonUnit(unsigned userID, unsigned chrID, int team, int unitID, const t_IXYH& cell, bool boss);
    bool isRefused() const { return chrID == 0; }
    const t_IXYH& getMyPos() const { return cell; }
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdSummonUnit)
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdSummonUnit)
};

struct t_CmdRelocateAllUnit : t_CmdBase {
    static constexpr uint32_t kRecordSize = 32;
    t_CmdRelocateAllUnit() { size = kRecordSize; }
    uint32_t cnt = 0;  // entries in the list
    uint32_t reservedRelocate = 0;
};
static_assert(sizeof(t_CmdRelocateAllUnit) == t_CmdRelocateAllUnit::kRecordSize, "relocAll record");

// "relocAll": the whole field for a client that joins a running battle:
// "build" entries for the buildings, "smnU" for the units and "cdf" for the
// damage floors of type 3, in the order pushed, owned by the command.
// "userID" is the addressee, 0 for every client.
class CmdRelocateAllUnit : public CmdBase, public t_CmdRelocateAllUnit {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdRelocateAllUnit)
    static constexpr int kCmdIdx = 10001;
    static constexpr const char* kCmdName = "relocAll";
    // The chunk indices ("ulIdx") of the entries in the chunk form.
    static constexpr uint32_t kChunkUnit = 1;
    static constexpr uint32_t kChunkBuilding = 2;

    CmdRelocateAllUnit() = default;
    explicit CmdRelocateAllUnit(unsigned user) { userID = user; }
    CmdRelocateAllUnit(const CmdRelocateAllUnit&) = delete;
    CmdRelocateAllUnit& operator=(const CmdRelocateAllUnit&) = delete;
    ~CmdRelocateAllUnit() override;

    // Takes ownership; a null entry is ignored. Entries of other classes are
    // kept but never written.
    void pushCmd(std::unique_ptr<CmdBase> entry);
    void pushCmd(CmdBase* entry) { pushCmd(std::unique_ptr<CmdBase>(entry)); }
    void releaseAll();
    int getEntryCount() const { return static_cast<int>(entries.size()); }
    const CmdBase* getEntry(int index) const;
    const std::vector<std::unique_ptr<CmdBase>>& getEntries() const { return entries; }

    // Equal records and, entry by entry, units or buildings with equal
    // records; a damage-floor entry never compares equal.
    bool operator==(const CmdRelocateAllUnit& other) const;
    bool operator!=(const CmdRelocateAllUnit& other) const { return !(*this == other); }

    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_UNIT_READ(CmdRelocateAllUnit)
    // The record, then one 56-byte chunk per unit or building entry; the
    // damage floors are left out.
    BATTLE_SERVER_CMD_UNIT_CHUNK(CmdRelocateAllUnit)

private:
    std::vector<std::unique_ptr<CmdBase>> entries;
};

}  // namespace BattleServerCmd

// The damage, condition, building and floor commands.
#include "Battle/Protocol/BattleServerCmdEffect.h"
// The team, cost, deck, status and tournament commands.
#include "Battle/Protocol/BattleServerCmdTeam.h"
