#pragma once
// The server commands: what the battle simulation tells the clients. Each
// command is a small value built for one send: constructed with the user and
// the field object it concerns, given its members, and sent at once with
// sendCmd(host), which writes its JSON form into the host's channel.

#include <json/json.h>

#include <cstdint>

#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Simulation/GridVector.h"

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

    void sendCmd(BattleServerInstance* host) override;
    int getCmdIdx() const override { return kCmdIdx; }
    const char* getCmdName() const override { return kCmdName; }
    unsigned getUserID() const override { return userID; }
    int getCmdNumber() const override { return cmdNumber; }
    int getExecFrame() const override { return execFrame; }
    unsigned getChrID() const override { return chrID; }
    void setCmdNumber(int number) override { cmdNumber = number; }
    void setExecFrame(int frame) override { execFrame = frame; }
};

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

struct t_CmdNeoSkillEffect : t_CmdBase {
    int32_t sk = 0;  // the skill action (unit kind)
    int32_t p1 = 0;  // the step
    int32_t p2 = 0;
    int32_t p3 = 0;
};

// "nskl": a step of a unit's special skill for the clients to show.
class CmdNeoSkillEffect : public CmdBase, public t_CmdNeoSkillEffect {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdNeoSkillEffect)
    static constexpr int kCmdIdx = 10090;
    static constexpr const char* kCmdName = "nskl";
    CmdNeoSkillEffect(unsigned userID, unsigned chrID, int action, int step, int param2, int param3);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdSwitchSide : t_CmdBase {
    bool swsd = false;  // now fights for the other side
    bool imm = false;   // at once
};

// "swSide": a unit changed sides.
class CmdSwitchSide : public CmdBase, public t_CmdSwitchSide {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSwitchSide)
    static constexpr int kCmdIdx = 10350;
    static constexpr const char* kCmdName = "swSide";
    CmdSwitchSide(unsigned userID, unsigned chrID, bool switched, bool immediately);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdSetParent : t_CmdBase {
    uint32_t pnt = 0;  // the parent's chrID, 0 when released
    int32_t idx = 0;   // the connect index
};

// "setParent": a unit was taken up by another (the command's chrID is the child's).
class CmdSetParent : public CmdBase, public t_CmdSetParent {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSetParent)
    static constexpr int kCmdIdx = 10080;
    static constexpr const char* kCmdName = "setParent";
    CmdSetParent(unsigned userID, unsigned childChrID, unsigned parentChrID, int connectIndex);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdUnitSlide : t_CmdBase {
    int32_t x = 0, y = 0, h = 0;  // target cell
    int32_t frm = 0;
    int32_t type = 0;  // 0 quicksand, 1 gravity
};

// "slide": a unit slides without walking.
class CmdUnitSlide : public CmdBase, public t_CmdUnitSlide {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitSlide)
    static constexpr int kCmdIdx = 10330;
    static constexpr const char* kCmdName = "slide";
    CmdUnitSlide(unsigned userID, unsigned chrID, int cx, int cy, int ch, int frames, int slideType);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdUnitStatus : t_CmdBase {
    int32_t id = 0;     // unit ID
    int32_t lv = 0;
    int32_t sklLv = 0;
    int32_t maxHp = 0;
    int32_t abilityLevel = 0;
};

// "unitStatus": a unit's level, skill level and max hit points changed.
class CmdUnitStatus : public CmdBase, public t_CmdUnitStatus {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitStatus)
    static constexpr int kCmdIdx = 10130;
    static constexpr const char* kCmdName = "unitStatus";
    CmdUnitStatus(unsigned userID, unsigned chrID, int unitID, int level, int skillLevel, int maxHp,
                  int abilityLevel);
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

// Unit action commands of the deferred events -----------------------------

struct t_CmdUnitWalk : t_CmdBase {
    t_CmdUnitWalk() { size = 56; }
    int32_t frm = 0;       // frames the move takes
    uint32_t LorF = 0;     // 1 when the unit moves in the air
    int32_t spAnm = 0;     // special walk animation, 0 none
    uint32_t reservedWalk = 0;
    t_IXYH cell = {0, 0, 0, 0};  // target cell
};

// "wlk": one unit walks to a cell.
class CmdUnitWalk : public CmdBase, public t_CmdUnitWalk {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdUnitWalk)
    static constexpr int kCmdIdx = 10030;
    static constexpr const char* kCmdName = "wlk";
    CmdUnitWalk(unsigned userID, unsigned chrID, const t_IXYH& target, int moveFrames, bool fly, int walkKind);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdUnitWalkArray : t_CmdBase {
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
    t_CmdUnitWalkArray() { size = 480; }
    Entry arr[kMaxEntries];
    uint32_t cnt = 0;
    uint32_t reservedWalkArray = 0;
};

// "wlkArr": up to 16 walks of one frame (user and chrID 0).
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
};

struct t_CmdStartAtk : t_CmdBase {
    t_CmdStartAtk() { size = 32; }
    int32_t tp = 0;    // attack type: 4 paralysed attack, 6 paralysed shot
    uint32_t skl = 0;  // 1 when the attack starts the unit's skill
};

// "atk": one unit starts an attack or a shot.
class CmdStartAtk : public CmdBase, public t_CmdStartAtk {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdStartAtk)
    static constexpr int kCmdIdx = 10040;
    static constexpr const char* kCmdName = "atk";
    CmdStartAtk(unsigned userID, unsigned chrID, int type, bool skill);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdStartAtkArray : t_CmdBase {
    static constexpr int kMaxEntries = 8;
    // Values per entry: chrID, attack type, skill flag.
    static constexpr int kValuesPerEntry = 3;
    struct Entry {
        uint32_t chrID = 0;
        int32_t tp = 0;
        uint32_t skl = 0;
    };
    t_CmdStartAtkArray() { size = 128; }
    Entry arr[kMaxEntries];
    uint32_t cnt = 0;
    uint32_t reservedAtkArray = 0;
};

// "atkArr": up to 8 attack starts of one frame (user and chrID 0).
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

struct t_CmdSkillGrab : t_CmdBase {
    t_CmdSkillGrab() { size = 32; }
    int32_t e1 = 0;  // the two units grabbed
    int32_t e2 = 0;
};

// "sklGrab": a unit's skill grabs up to two units (the command's chrID is the grabber's).
class CmdSkillGrab : public CmdBase, public t_CmdSkillGrab {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSkillGrab)
    static constexpr int kCmdIdx = 10071;
    static constexpr const char* kCmdName = "sklGrab";
    CmdSkillGrab(unsigned userID, unsigned grabberChrID, unsigned grab1ChrID, unsigned grab2ChrID);
    BATTLE_SERVER_CMD_ACCESSORS()
};

struct t_CmdCreateUnit : t_CmdBase {
    t_CmdCreateUnit() { size = 56; }
    uint32_t mkChrID = 0;  // the maker
    int32_t teamIdx = 0;
    int32_t uID = 0;       // unit master ID
    int32_t nsa = 0;       // the unit kind (skill action)
    t_IXYH cell = {0, 0, 0, 0};
};

// "cteU": a unit made by a skill, a bullet, a floor or an event (the command's chrID is the new unit's).
class CmdCreateUnit : public CmdBase, public t_CmdCreateUnit {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdCreateUnit)
    static constexpr int kCmdIdx = 10100;
    static constexpr const char* kCmdName = "cteU";
    CmdCreateUnit(unsigned userID, unsigned newChrID, unsigned makerChrID, int team, int unitID, int action,
                  const t_IXYH& cell);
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

struct t_CmdSummonUnit : t_CmdBase {
    t_CmdSummonUnit() { size = 56; }
    int32_t teamIdx = 0;
    int32_t id = 0;              // unit master ID
    t_IXYH cell = {0, 0, 0, 0};  // where the unit stands
    uint32_t bs = 0;             // 1 for a boss
    uint32_t reservedSummon = 0;
};

// "smnU": a unit was summoned at a cell (chr ID 0: the summon was refused).
// "bs" is written only for a boss.
class CmdSummonUnit : public CmdBase, public t_CmdSummonUnit {
public:
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSummonUnit)
    static constexpr int kCmdIdx = 10010;
    static constexpr const char* kCmdName = "smnU";
    CmdSummonUnit(unsigned userID, unsigned chrID, int team, int unitID, const t_IXYH& cell, bool boss);
    BATTLE_SERVER_CMD_ACCESSORS()
};

}  // namespace BattleServerCmd
