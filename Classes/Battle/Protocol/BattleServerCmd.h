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

// The damage, condition, building and floor commands.
#include "Battle/Protocol/BattleServerCmdEffect.h"
// The team, cost, deck, status and tournament commands.
#include "Battle/Protocol/BattleServerCmdTeam.h"
