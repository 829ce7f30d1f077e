#pragma once
// The commands that tell the clients what hit what: damage and healing,
// status conditions, buildings and field objects standing, taken and acting,
// bullets in flight and damage floors laid and working.

#include <json/json.h>

#include <cstdint>

#include "Battle/Protocol/BattleServerCmd.h"

class BattleServerInstance;

namespace BattleServerCmd {

struct t_CmdChangeCondition : t_CmdBase {
    t_CmdChangeCondition() { size = 40; }
    // Bit n for condition n: the conditions added and removed.
    uint32_t appBit = 0;
    uint32_t remBit = 0;
    // Speed change in percent.
    int32_t spdUp = 0;
    uint32_t reservedCondition = 0;
};

// "condi": status conditions of a unit added and removed.
class CmdChangeCondition : public CmdBase, public t_CmdChangeCondition {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdChangeCondition)
    static constexpr int kCmdIdx = 10050;
    static constexpr const char* kCmdName = "condi";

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

    BATTLE_SERVER_CMD_ACCESSORS()
};


struct t_CmdDamage : t_CmdBase {
    int32_t tp = 0;    // damage type (2 for buildings)
    int32_t val = 0;   // damage dealt
    int32_t aHp = 0;   // hit points after
    int32_t kTeam = 0; // team credited with a kill
    int32_t keen = 0;  // keen that team gained
    int32_t frm = 0;   // knock-back frames
    int32_t x = 0, y = 0, h = 0;  // the cell moved to
};

// "dmg": a unit or building took damage.
class CmdDamage : public CmdBase, public t_CmdDamage {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdDamage)
    static constexpr int kCmdIdx = 10060;
    static constexpr const char* kCmdName = "dmg";
    CmdDamage(unsigned userID, unsigned chrID);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdRecover : t_CmdBase {
    int32_t tp = 0;
    int32_t val = 0;
    int32_t aHp = 0;
};

// "rcv": a unit was healed.
class CmdRecover : public CmdBase, public t_CmdRecover {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdRecover)
    static constexpr int kCmdIdx = 10070;
    static constexpr const char* kCmdName = "rcv";
    CmdRecover(unsigned userID, unsigned chrID);
    BATTLE_SERVER_CMD_ACCESSORS()
};


struct t_CmdBuildBuilding : t_CmdBase {
    t_CmdBuildBuilding() { size = 56; }
    int32_t teamIdx = 0;
    int32_t idx = 0;    // building type
    int32_t maxHp = 0;
    int32_t sub = 0;    // the building's variant
    t_IXYH cell = {0, 0, 0, 0};  // "bx", "by", "bh"
};

// "build": a building or field object stands on the field (user ID 0).
class CmdBuildBuilding : public CmdBase, public t_CmdBuildBuilding {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBuildBuilding)
    static constexpr int kCmdIdx = 10011;
    static constexpr const char* kCmdName = "build";
    CmdBuildBuilding(unsigned chrID, int team, int buildingType, int maxHp, int sub, const t_IXYH& cell);
    BATTLE_SERVER_CMD_ACCESSORS()
};


struct t_CmdShotBulletToUnit : t_CmdBase {
    t_CmdShotBulletToUnit() { size = 48; }
    int32_t teamIdx = 0;
    uint32_t shotChrID = 0;
    int32_t tp = 0;         // bullet type
    uint32_t trgChrID = 0;
    int32_t frm = 0;        // flight frames
    int32_t rpct = 0;       // ratio percent of bullet type 26, else 0
};

// "shtU": a bullet flies at an object (the command's chrID is the bullet's).
class CmdShotBulletToUnit : public CmdBase, public t_CmdShotBulletToUnit {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdShotBulletToUnit)
    static constexpr int kCmdIdx = 10021;
    static constexpr const char* kCmdName = "shtU";
    CmdShotBulletToUnit(unsigned userID, unsigned bulletChrID, int team, int bulletType, unsigned shooterChrID,
                        unsigned targetChrID, int flightFrames, int ratioPercent);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdShotBulletToCell : t_CmdBase {
    t_CmdShotBulletToCell() { size = 56; }
    int32_t teamIdx = 0;
    int32_t tp = 0;         // bullet type
    uint32_t shotChrID = 0;
    int32_t frm = 0;        // flight frames
    t_IXYH cell = {0, 0, 0, 0};  // "bx", "by", "bh": the target cell in field coordinates
};

// "shtC": a bullet flies to a cell (the command's chrID is the bullet's).
class CmdShotBulletToCell : public CmdBase, public t_CmdShotBulletToCell {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdShotBulletToCell)
    static constexpr int kCmdIdx = 10020;
    static constexpr const char* kCmdName = "shtC";
    CmdShotBulletToCell(unsigned userID, unsigned bulletChrID, int team, unsigned shooterChrID, int bulletType,
                        int flightFrames, const t_IXYH& target);
    BATTLE_SERVER_CMD_ACCESSORS()
};


struct t_CmdCreateDamageFloor : t_CmdBase {
    t_CmdCreateDamageFloor() { size = 60; }
    int32_t dft = 0;       // floor type
    int32_t teamIdx = 0;
    uint32_t mkChrID = 0;  // the maker
    int32_t frm = 0;       // duration in frames
    t_IXYH cell = {0, 0, 0, 0};
    int32_t mkUnitID = 0;  // the maker's unit master ID
};

// "cdf": a damage floor laid on the field (the command's chrID is the floor's).
class CmdCreateDamageFloor : public CmdBase, public t_CmdCreateDamageFloor {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdCreateDamageFloor)
    static constexpr int kCmdIdx = 10310;
    static constexpr const char* kCmdName = "cdf";
    CmdCreateDamageFloor(unsigned userID, unsigned floorChrID, int floorType, int team, unsigned makerChrID,
                         int frames, const t_IXYH& cell, int makerUnitID);
    BATTLE_SERVER_CMD_ACCESSORS()
};

// Building commands --------------------------------------------------------

struct t_CmdOccupy : t_CmdBase {
    t_CmdOccupy() { size = 40; }
    int32_t teamIdx = 0;  // the occupying team
    int32_t rcvCost = 0;  // cost that team's members regain by it
    int32_t itmIdx = 0;   // the item or action it yields; 0 none
    int32_t itmCnt = 0;
};

// "occupy": a team took a building or field object (user ID 0). The two
// item keys are written only when "itmIdx" is above 0.
class CmdOccupy : public CmdBase, public t_CmdOccupy {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdOccupy)
    static constexpr int kCmdIdx = 10110;
    static constexpr const char* kCmdName = "occupy";
    CmdOccupy(unsigned userID, unsigned chrID, int team, int regainedCost = 0, int itemIdx = 0, int itemCount = 0);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdBuildingEvent : t_CmdBase {
    t_CmdBuildingEvent() { size = 40; }
    uint32_t evIdx = 0;
    int32_t p0 = 0, p1 = 0, p2 = 0;
};

// "bldEv": an event of a building or field object.
class CmdBuildingEvent : public CmdBase, public t_CmdBuildingEvent {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdBuildingEvent)
    static constexpr int kCmdIdx = 10370;
    static constexpr const char* kCmdName = "bldEv";
    CmdBuildingEvent(unsigned userID, unsigned chrID, unsigned eventIdx, int param0, int param1, int param2);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdFortAction : t_CmdBase {
    enum FortActionIdx : uint32_t {
        FORT_ACTION_NONE = 0,
        FORT_ACTION_START_MOVE = 1,
        FORT_ACTION_MOVE_ONE_ROW = 2,
        FORT_ACTION_STOP = 3,
    };
    t_CmdFortAction() { size = 48; }
    uint32_t faIdx = 0;
    int32_t frm = 0;
    t_IXYH cell = {0, 0, 0, 0};  // the target cell
};

// "fortAct": a field object acts toward a cell.
class CmdFortAction : public CmdBase, public t_CmdFortAction {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdFortAction)
    static constexpr int kCmdIdx = 10380;
    static constexpr const char* kCmdName = "fortAct";
    CmdFortAction(unsigned userID, unsigned chrID, FortActionIdx action, int frames, const t_IXYH& cell);
    BATTLE_SERVER_CMD_ACCESSORS()
};

}  // namespace BattleServerCmd
