#pragma once
// Deferred events: what a unit decides during the object pass (walk, take
// off, attack, shoot, fire a bullet, grab, show a skill step, make a unit,
// take up a child) is not applied at once. The unit queues an event with the
// room, and the room runs the queued events on the world after every object
// has been stepped; each event changes the world and tells the clients with
// one server command. The room owns a queued event and deletes it after it
// ran (or unexecuted when the room clears).
//
// An event holds character IDs, never pointers, and looks them up again when
// it runs: a character removed in between makes the event do nothing.

#include "Battle/Simulation/GridVector.h"

class BattleData;
class BattleServerInstance;

namespace DataBase {
enum NeoSkillAction : int;
}

namespace BattleServerCmd {
class CmdUnitWalkArray;
class CmdStartAtkArray;
}  // namespace BattleServerCmd

namespace BtlServer {

class Event_Walk;
class Event_Attack;

class EventBase {
public:
    EventBase() = default;
    EventBase(BattleServerInstance* host, unsigned user, unsigned chr)
        : serverInstance(host), userID(user), chrID(chr) {}
    EventBase(const EventBase&) = delete;
    EventBase& operator=(const EventBase&) = delete;
    virtual ~EventBase();

    // Applies the event to the world; returns whether it acted.
    virtual bool exec(BattleData& world);
    // The room's entry: the event on the world; nothing without a world.
    virtual void exec(BattleData* world);
    // This event as a walk or an attack (for the room's batching), else null.
    virtual Event_Walk* classEvent_Walk() { return nullptr; }
    virtual Event_Attack* classEvent_Attack() { return nullptr; }

    BattleServerInstance* getServerInstance() const { return serverInstance; }
    unsigned getUserID() const { return userID; }
    unsigned getChrID() const { return chrID; }

    // The host the command is sent through, the user it is sent for, the
    // acting character.
    BattleServerInstance* serverInstance = nullptr;
    unsigned userID = 0;
    unsigned chrID = 0;
};

// Walk kinds: the normal walk, the walk that plays the skill animation;
// other values name special walks.
enum WalkKind : int {
    WALK_KIND_NORMAL = 0,
    WALK_KIND_SKILL = 1,
};

// The character walks to a cell (own coordinates) in that many frames.
class Event_Walk : public EventBase {
public:
    static Event_Walk* create(BattleServerInstance* host, unsigned userID, unsigned chrID, const IXYH& target,
                              int moveFrames);
    static Event_Walk* createWithSk01(BattleServerInstance* host, unsigned userID, unsigned chrID,
                                      const IXYH& target, int moveFrames);
    static Event_Walk* createSpecial(BattleServerInstance* host, unsigned userID, unsigned chrID,
                                     const IXYH& target, int moveFrames, int walkKind);

    using EventBase::exec;
    bool exec(BattleData& world) override;
    Event_Walk* classEvent_Walk() override { return this; }
    // Without a batch the walk is sent on its own. A character that refuses
    // the walk is not moved and nothing is sent (false); a missing one gives true.
    bool execWithCmdArrayPtr(BattleData& world, BattleServerCmd::CmdUnitWalkArray* batch);

    IXYH target;
    int moveFrames = 0;
    int walkKind = WALK_KIND_NORMAL;

private:
    Event_Walk(BattleServerInstance* host, unsigned user, unsigned chr, const IXYH& cell, int frames, int kind)
        : EventBase(host, user, chr), target(cell), moveFrames(frames), walkKind(kind) {}
};

// The character takes off into the sky at a cell.
class Event_TakeOff : public EventBase {
public:
    static Event_TakeOff* create(BattleServerInstance* host, unsigned userID, unsigned chrID, const IXYH& target,
                                 int moveFrames);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    IXYH target;
    int moveFrames = 0;

private:
    Event_TakeOff(BattleServerInstance* host, unsigned user, unsigned chr, const IXYH& cell, int frames)
        : EventBase(host, user, chr), target(cell), moveFrames(frames) {}
};

// The character starts a melee attack (attack type 4 while paralysed).
class Event_Attack : public EventBase {
public:
    static constexpr int kParalyzedAttackType = 4;

    static Event_Attack* create(BattleServerInstance* host, unsigned userID, unsigned chrID, bool paralyzed);

    using EventBase::exec;
    bool exec(BattleData& world) override;
    Event_Attack* classEvent_Attack() override { return this; }
    // Without a batch the attack start is sent on its own.
    bool execWithCmdArrayPtr(BattleData& world, BattleServerCmd::CmdStartAtkArray* batch);

    bool paralyzed = false;

private:
    Event_Attack(BattleServerInstance* host, unsigned user, unsigned chr, bool para)
        : EventBase(host, user, chr), paralyzed(para) {}
};

// The character starts a shot at a target (type 6 while paralysed); shots
// are never batched.
class Event_Shoot : public EventBase {
public:
    static constexpr int kParalyzedShootType = 6;

    static Event_Shoot* create(BattleServerInstance* host, unsigned userID, unsigned chrID, unsigned targetChrID,
                               bool paralyzed);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    unsigned targetChrID = 0;
    bool paralyzed = false;

private:
    Event_Shoot(BattleServerInstance* host, unsigned user, unsigned chr, unsigned target, bool para)
        : EventBase(host, user, chr), targetChrID(target), paralyzed(para) {}
};

// The two bullet events.
class Event_AddBulletBase : public EventBase {
public:
    using EventBase::exec;
    bool exec(BattleData& world) override = 0;

protected:
    Event_AddBulletBase(BattleServerInstance* host, unsigned user, unsigned shooter)
        : EventBase(host, user, shooter) {}
};

// A bullet from the shooter (chrID) at a target object.
class Event_AddBulletToUnit : public Event_AddBulletBase {
public:
    // The bullet that flies with the creator's ratio.
    static constexpr int kRatioBulletType = 26;
    // The beach field's coconut, which also tells its target as a building
    // event; the beach is a field type, as the palm rules read it.
    static constexpr int kCoconutBulletType = 39;
    static constexpr int kCoconutFieldType = 8;
    static constexpr int kCoconutBuildingEvent = 6;

    static Event_AddBulletToUnit* create(BattleServerInstance* host, unsigned userID, unsigned shooterChrID,
                                         int bulletType, unsigned targetChrID);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    int bulletType = 0;
    unsigned targetChrID = 0;
    // Percent of the normal flight for the ratio bullet; 0 after creation.
    int ratioPercent = 0;

private:
    Event_AddBulletToUnit(BattleServerInstance* host, unsigned user, unsigned shooter, int type, unsigned target)
        : Event_AddBulletBase(host, user, shooter), bulletType(type), targetChrID(target) {}
};

// A bullet from the shooter (chrID) at a cell in the shooter's own coordinates.
class Event_AddBulletToCell : public Event_AddBulletBase {
public:
    static Event_AddBulletToCell* create(BattleServerInstance* host, unsigned userID, unsigned shooterChrID,
                                         int bulletType, const IXYH& cell);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    int bulletType = 0;
    IXYH cell;

private:
    Event_AddBulletToCell(BattleServerInstance* host, unsigned user, unsigned shooter, int type, const IXYH& at)
        : Event_AddBulletBase(host, user, shooter), bulletType(type), cell(at) {}
};

// The grabber's skill takes up to two units; the grabbing kind carries the
// grab out, the event only announces it.
class Event_SkillGrab : public EventBase {
public:
    static Event_SkillGrab* create(BattleServerInstance* host, unsigned userID, unsigned grabberChrID,
                                   unsigned grab1ChrID, unsigned grab2ChrID, int param);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    unsigned grab1ChrID = 0;
    unsigned grab2ChrID = 0;
    int param = 0;

private:
    Event_SkillGrab(BattleServerInstance* host, unsigned user, unsigned grabber, unsigned g1, unsigned g2, int p)
        : EventBase(host, user, grabber), grab1ChrID(g1), grab2ChrID(g2), param(p) {}
};

// One step of the character's skill for the clients to show.
class Event_NeoSkill : public EventBase {
public:
    static Event_NeoSkill* create(BattleServerInstance* host, unsigned userID, unsigned chrID,
                                  DataBase::NeoSkillAction action, int param1, int param2, int param3);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    DataBase::NeoSkillAction action;
    int param1 = 0;
    int param2 = 0;
    int param3 = 0;

private:
    Event_NeoSkill(BattleServerInstance* host, unsigned user, unsigned chr, DataBase::NeoSkillAction act, int p1,
                   int p2, int p3)
        : EventBase(host, user, chr), action(act), param1(p1), param2(p2), param3(p3) {}
};

// The maker (chrID) makes a unit through its kind; `param` is the unit ID.
class Event_CreateUnit : public EventBase {
public:
    static Event_CreateUnit* create(BattleServerInstance* host, unsigned userID, unsigned makerChrID, int param,
                                    DataBase::NeoSkillAction action);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    int param = 0;
    DataBase::NeoSkillAction action;

private:
    Event_CreateUnit(BattleServerInstance* host, unsigned user, unsigned maker, int p, DataBase::NeoSkillAction act)
        : EventBase(host, user, maker), param(p), action(act) {}
};

// The parent (chrID) takes a unit up as its child; `param` is the connect index.
class Event_SetChild : public EventBase {
public:
    static Event_SetChild* create(BattleServerInstance* host, unsigned userID, unsigned parentChrID,
                                  unsigned childChrID, int param, bool flag);

    using EventBase::exec;
    bool exec(BattleData& world) override;

    unsigned childChrID = 0;
    int param = 0;
    // Kept for the kinds; the event does not read it.
    bool flag = false;

private:
    Event_SetChild(BattleServerInstance* host, unsigned user, unsigned parent, unsigned child, int p, bool f)
        : EventBase(host, user, parent), childChrID(child), param(p), flag(f) {}
};

}  // namespace BtlServer
