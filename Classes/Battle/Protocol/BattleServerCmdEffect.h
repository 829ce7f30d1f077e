#pragma once
// The commands that tell the clients what hit what: damage and healing,
// status conditions, buildings and field objects standing, taken and acting,
// bullets in flight, and damage floors laid and stepping through their
// effects. Each has a fixed record (little-endian in its chunk form) and a
// JSON form with short keys; readers are lenient: a missing or mistyped key
// reads as 0 and nothing throws.

#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"

class BattleServerInstance;
class BattleCommand;

namespace BattleServerCmd {

// Readers every command of this file has: the command from its JSON members
// (null only when allocation fails), and the same for a delivered message.
#define BATTLE_SERVER_CMD_EFFECT_READ(Class)            \
    std::vector<uint8_t> recordBytes() const;           \
    static Class* recvJson(const Json::Value& json);    \
    static Class* recvCmd(const BattleCommand& cmd, const Json::Value& json);

// The chunk form: one container holding the record as its only chunk, and a
// command rebuilt from one (null for no bytes, a container that does not
// split or a first chunk shorter than the record).
#define BATTLE_SERVER_CMD_EFFECT_CHUNK(Class)                   \
    size_t serialize(std::vector<uint8_t>& out) const override; \
    static std::unique_ptr<Class> parse(const std::vector<uint8_t>& bytes);

// --- dmg -------------------------------------------------------------------

struct t_CmdDamage : t_CmdBase {
    static constexpr uint32_t kRecordSize = 64;
    t_CmdDamage() { size = kRecordSize; }
    int32_t tp = 0;     // damage type (2 for buildings)
    int32_t val = 0;    // hit points the object lost
    int32_t aHp = 0;    // hit points after
    uint32_t kTeam = 0; // team credited with keen for a kill
    int32_t keen = 0;   // keen that team gained
    int32_t frm = 0;    // knock-back frames; 0: no knock-back
    // The cell knocked back to, laid out as a t_IXYH.
    int32_t x = 0, y = 0, h = 0;
    int32_t blowOffPad = 0;
};
static_assert(sizeof(t_CmdDamage) == t_CmdDamage::kRecordSize, "dmg record");

// "dmg": a unit or building lost hit points. "kTeam" and "keen" travel only
// both non-zero (sending clears both otherwise); the knock-back keys only
// when "frm" is above 0.
class CmdDamage : public CmdBase, public t_CmdDamage {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdDamage)
    static constexpr int kCmdIdx = 10060;
    static constexpr const char* kCmdName = "dmg";
    CmdDamage() = default;
    CmdDamage(unsigned userID, unsigned chrID);
    t_IXYH getBlowOffPos() const { return t_IXYH{x, y, h, blowOffPad}; }
    void setBlowOff(int frames, const t_IXYH& cell);
    BATTLE_SERVER_CMD_EFFECT_READ(CmdDamage)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdDamage)
    BATTLE_SERVER_CMD_ACCESSORS()
};

// --- rcv -------------------------------------------------------------------

struct t_CmdRecover : t_CmdBase {
    static constexpr uint32_t kRecordSize = 40;
    t_CmdRecover() { size = kRecordSize; }
    int32_t tp = 0;   // recovery type
    int32_t val = 0;  // hit points asked for
    int32_t aHp = 0;  // hit points after, never above the maximum
    uint32_t reservedRecover = 0;
};
static_assert(sizeof(t_CmdRecover) == t_CmdRecover::kRecordSize, "rcv record");

// "rcv": a unit regained hit points.
class CmdRecover : public CmdBase, public t_CmdRecover {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdRecover)
    static constexpr int kCmdIdx = 10070;
    static constexpr const char* kCmdName = "rcv";
    CmdRecover() = default;
    CmdRecover(unsigned userID, unsigned chrID);
    BATTLE_SERVER_CMD_EFFECT_READ(CmdRecover)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdRecover)
    BATTLE_SERVER_CMD_ACCESSORS()
};

// --- condi -----------------------------------------------------------------

struct t_CmdChangeCondition : t_CmdBase {
    static constexpr uint32_t kRecordSize = 40;
    t_CmdChangeCondition() { size = kRecordSize; }
    // Bit n for condition n: the conditions added and removed.
    uint32_t appBit = 0;
    uint32_t remBit = 0;
    // Speed change in percent.
    int32_t spdUp = 0;
    uint32_t reservedCondition = 0;
};
static_assert(sizeof(t_CmdChangeCondition) == t_CmdChangeCondition::kRecordSize, "condi record");

// "condi": status conditions of a unit added and removed.
class CmdChangeCondition : public CmdBase, public t_CmdChangeCondition {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdChangeCondition)
    static constexpr int kCmdIdx = 10050;
    static constexpr const char* kCmdName = "condi";

    CmdChangeCondition() = default;
    CmdChangeCondition(unsigned userID, unsigned chrID, int speedUp = 0);

    // 1 << n for n from 0 to 31, else 0.
    static uint32_t getBit(int index);
    // Sets the condition's bit in "appBit" and clears it in "remBit"; index 0 changes nothing.
    void append(int index);
    // The reverse.
    void remove(int index);
    bool isAppended(int index) const { return (appBit & getBit(index)) != 0; }
    bool isRemoved(int index) const { return (remBit & getBit(index)) != 0; }
    void setSpeedUp(int value) { spdUp = value; }
    BATTLE_SERVER_CMD_EFFECT_READ(CmdChangeCondition)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdChangeCondition)
    BATTLE_SERVER_CMD_ACCESSORS()
};

// --- build -----------------------------------------------------------------

struct t_CmdBuildBuilding : t_CmdBase {
    static constexpr uint32_t kRecordSize = 56;
    t_CmdBuildBuilding() { size = kRecordSize; }
    int32_t teamIdx = 0;
    int32_t idx = 0;    // building type
    int32_t maxHp = 0;
    int32_t sub = 0;    // the building's variant
    t_IXYH cell = {0, 0, 0, 0};  // "bx", "by", "bh"
};
static_assert(sizeof(t_CmdBuildBuilding) == t_CmdBuildBuilding::kRecordSize, "build record");

// "build": a building or field object stands on the field (user ID 0).
class CmdBuildBuilding : public CmdBase, public t_CmdBuildBuilding {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBuildBuilding)
    static constexpr int kCmdIdx = 10011;
    static constexpr const char* kCmdName = "build";
    CmdBuildBuilding() = default;
    CmdBuildBuilding(unsigned chrID, int team, int buildingType, int maxHp, int sub, const t_IXYH& cell);
    const t_IXYH& getBattlePos() const { return cell; }
    BATTLE_SERVER_CMD_EFFECT_READ(CmdBuildBuilding)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdBuildBuilding)
    // The record alone, as a relocation carries it; null when short.
    static std::unique_ptr<CmdBuildBuilding> fromRecord(const uint8_t* data, uint32_t size);
    BATTLE_SERVER_CMD_ACCESSORS()
};

// --- shtC, shtU ------------------------------------------------------------

struct t_CmdShotBulletToCell : t_CmdBase {
    static constexpr uint32_t kRecordSize = 56;
    t_CmdShotBulletToCell() { size = kRecordSize; }
    int32_t teamIdx = 0;
    int32_t tp = 0;         // bullet type
    uint32_t shotChrID = 0;
    int32_t frm = 0;        // flight frames
    t_IXYH cell = {0, 0, 0, 0};  // "bx", "by", "bh": the target cell in field coordinates
};
static_assert(sizeof(t_CmdShotBulletToCell) == t_CmdShotBulletToCell::kRecordSize, "shtC record");

// "shtC": a bullet flies to a cell (the command's chrID is the bullet's).
class CmdShotBulletToCell : public CmdBase, public t_CmdShotBulletToCell {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdShotBulletToCell)
    static constexpr int kCmdIdx = 10020;
    static constexpr const char* kCmdName = "shtC";
    CmdShotBulletToCell() = default;
    CmdShotBulletToCell(unsigned userID, unsigned bulletChrID, int team, unsigned shooterChrID, int bulletType,
                        int flightFrames, const t_IXYH& target);
    const t_IXYH& getTargetBattleIPos() const { return cell; }
    BATTLE_SERVER_CMD_EFFECT_READ(CmdShotBulletToCell)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdShotBulletToCell)
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdShotBulletToUnit : t_CmdBase {
    static constexpr uint32_t kRecordSize = 48;
    t_CmdShotBulletToUnit() { size = kRecordSize; }
    int32_t teamIdx = 0;
    uint32_t shotChrID = 0;
    int32_t tp = 0;         // bullet type
    uint32_t trgChrID = 0;
    int32_t frm = 0;        // flight frames
    int32_t rpct = 0;       // ratio percent of bullet type 26, else 0
};
static_assert(sizeof(t_CmdShotBulletToUnit) == t_CmdShotBulletToUnit::kRecordSize, "shtU record");

// "shtU": a bullet flies at an object (the command's chrID is the bullet's).
class CmdShotBulletToUnit : public CmdBase, public t_CmdShotBulletToUnit {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdShotBulletToUnit)
    static constexpr int kCmdIdx = 10021;
    static constexpr const char* kCmdName = "shtU";
    // The one bullet type whose ratio travels.
    static constexpr int kRatioBulletType = 26;
    CmdShotBulletToUnit() = default;
    // The ratio is kept only for the ratio bullet type.
    CmdShotBulletToUnit(unsigned userID, unsigned bulletChrID, int team, int bulletType, unsigned shooterChrID,
                        unsigned targetChrID, int flightFrames, int ratioPercent);
    BATTLE_SERVER_CMD_EFFECT_READ(CmdShotBulletToUnit)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdShotBulletToUnit)
    BATTLE_SERVER_CMD_ACCESSORS()
};

// --- cdf, dfe --------------------------------------------------------------

struct t_CmdCreateDamageFloor : t_CmdBase {
    static constexpr uint32_t kRecordSize = 64;
    t_CmdCreateDamageFloor() { size = kRecordSize; }
    uint32_t dft = 0;      // floor type
    int32_t teamIdx = 0;
    uint32_t mkChrID = 0;  // the maker
    int32_t frm = 0;       // duration in frames; -1 until the floor's end step
    t_IXYH cell = {0, 0, 0, 0};
    int32_t mkUnitID = 0;  // the maker's unit master ID
    uint32_t reservedFloor = 0;
};
static_assert(sizeof(t_CmdCreateDamageFloor) == t_CmdCreateDamageFloor::kRecordSize, "cdf record");

// "cdf": a damage floor laid on the field (the command's chrID is the floor's).
class CmdCreateDamageFloor : public CmdBase, public t_CmdCreateDamageFloor {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdCreateDamageFloor)
    static constexpr int kCmdIdx = 10310;
    static constexpr const char* kCmdName = "cdf";
    CmdCreateDamageFloor() = default;
    CmdCreateDamageFloor(unsigned userID, unsigned floorChrID, int floorType, int team, unsigned makerChrID,
                         int frames, const t_IXYH& cell, int makerUnitID);
    const t_IXYH& getCreateMyIPos() const { return cell; }
    BATTLE_SERVER_CMD_EFFECT_READ(CmdCreateDamageFloor)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdCreateDamageFloor)
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdDamageFloorEffect : t_CmdBase {
    static constexpr uint32_t kRecordSize = 40;
    t_CmdDamageFloorEffect() { size = kRecordSize; }
    int32_t p1 = 0;  // the step
    int32_t p2 = 0;  // the step's three parameters
    int32_t p3 = 0;
    int32_t p4 = 0;
};
static_assert(sizeof(t_CmdDamageFloorEffect) == t_CmdDamageFloorEffect::kRecordSize, "dfe record");

// "dfe": one effect step of a damage floor for its draw node (the command's
// chrID is the floor's).
class CmdDamageFloorEffect : public CmdBase, public t_CmdDamageFloorEffect {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdDamageFloorEffect)
    static constexpr int kCmdIdx = 10320;
    static constexpr const char* kCmdName = "dfe";
    CmdDamageFloorEffect() = default;
    CmdDamageFloorEffect(unsigned userID, unsigned floorChrID, int step, int param1, int param2, int param3);
    BATTLE_SERVER_CMD_EFFECT_READ(CmdDamageFloorEffect)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdDamageFloorEffect)
    BATTLE_SERVER_CMD_ACCESSORS()
};

// --- occupy, bldEv, fortAct ------------------------------------------------

struct t_CmdOccupy : t_CmdBase {
    static constexpr uint32_t kRecordSize = 40;
    t_CmdOccupy() { size = kRecordSize; }
    int32_t teamIdx = 0;  // the occupying team
    int32_t rcvCost = 0;  // cost that team's members regain by it
    int32_t itmIdx = 0;   // the item or action it yields; 0 none
    int32_t itmCnt = 0;
};
static_assert(sizeof(t_CmdOccupy) == t_CmdOccupy::kRecordSize, "occupy record");

// "occupy": a team took a building or field object. The two item keys are
// written only when "itmIdx" is above 0.
class CmdOccupy : public CmdBase, public t_CmdOccupy {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdOccupy)
    static constexpr int kCmdIdx = 10110;
    static constexpr const char* kCmdName = "occupy";
    CmdOccupy() = default;
    CmdOccupy(unsigned userID, unsigned chrID, int team, int regainedCost = 0, int itemIdx = 0, int itemCount = 0);
    BATTLE_SERVER_CMD_EFFECT_READ(CmdOccupy)
    BATTLE_SERVER_CMD_EFFECT_CHUNK(CmdOccupy)
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdBuildingEvent : t_CmdBase {
    static constexpr uint32_t kRecordSize = 40;
    t_CmdBuildingEvent() { size = kRecordSize; }
    uint32_t evIdx = 0;
    int32_t p0 = 0, p1 = 0, p2 = 0;
};
static_assert(sizeof(t_CmdBuildingEvent) == t_CmdBuildingEvent::kRecordSize, "bldEv record");

// "bldEv": an event of a building or field object; no chunk form.
class CmdBuildingEvent : public CmdBase, public t_CmdBuildingEvent {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBuildingEvent)
    static constexpr int kCmdIdx = 10370;
    static constexpr const char* kCmdName = "bldEv";
    CmdBuildingEvent() = default;
    CmdBuildingEvent(unsigned userID, unsigned chrID, unsigned eventIdx, int param0, int param1, int param2);
    BATTLE_SERVER_CMD_EFFECT_READ(CmdBuildingEvent)
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdFortAction : t_CmdBase {
    enum FortActionIdx : uint32_t {
        FORT_ACTION_NONE = 0,
        FORT_ACTION_START_MOVE = 1,
        FORT_ACTION_MOVE_ONE_ROW = 2,
        FORT_ACTION_STOP = 3,
    };
    static constexpr uint32_t kRecordSize = 48;
    t_CmdFortAction() { size = kRecordSize; }
    uint32_t faIdx = 0;
    int32_t frm = 0;
    t_IXYH cell = {0, 0, 0, 0};  // the target cell
};
static_assert(sizeof(t_CmdFortAction) == t_CmdFortAction::kRecordSize, "fortAct record");

// "fortAct": a field object acts toward a cell; no chunk form.
class CmdFortAction : public CmdBase, public t_CmdFortAction {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdFortAction)
    static constexpr int kCmdIdx = 10380;
    static constexpr const char* kCmdName = "fortAct";
    CmdFortAction() = default;
    CmdFortAction(unsigned userID, unsigned chrID, FortActionIdx action, int frames, const t_IXYH& cell);
    const t_IXYH& getBattlePos() const { return cell; }
    BATTLE_SERVER_CMD_EFFECT_READ(CmdFortAction)
    BATTLE_SERVER_CMD_ACCESSORS()
};

}  // namespace BattleServerCmd
