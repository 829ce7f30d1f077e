/*
 * Declares eight DrawNodeChr subclasses that differ mainly in how they answer OnNeoSkillEffect.
 * Each overrides one overload and brings the base's others back with a using declaration, since
 * the override would otherwise hide them. Kng, Fox and Succubus also hook into other base events,
 * because their skills leave an animation, a delay or a child node that those events must respect.
 * Fox and Succubus carry state between steps; the other six add no fields.
 */
#pragma once
// Unit kinds that act on other units or turn into another unit: the grab
// and lift, the fling, the fox's change, the succubus's meter and kiss, and
// the ground effects of the panda, the golem, the oni and the box.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

// A forward declaration is enough here, as the header uses the class only through a pointer.
class DrawNodeDamageFloorSuccubusBall;

class DrawNodeKng : public DrawNodeChr {
public:
    // Must differ from the tags of other actions on the same node, since stopping by tag would
    // otherwise hit the wrong one.
    static constexpr int kGrabActionTag = 1400;
    DrawNodeKng(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
    void ClientCancelAllAction(int cancelType) override;
    bool requestAnm_NormalSpecial() override;
    void createKngEffect();
};

// Holds no state of its own: the flight runs on the victim's node, and flingColumn is static, so
// it can be called without a unit.
class DrawNodeRhino : public DrawNodeChr {
public:
    static constexpr int kVictimCancelType = 12;
    static constexpr int kMinColumn = 4;
    // Counted back from the field width, so the highest landing column is width - 5.
    static constexpr int kRightMargin = 5;
    // Three full turns; the sign gives the direction of the spin.
    static constexpr int kSpinDegrees = -1080;
    DrawNodeRhino(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
    // The column a victim at `column` is flung to on a field `width` wide.
    static int flingColumn(int column, int cells, int width);
};

class DrawNodeFox : public DrawNodeChr {
public:
    DrawNodeFox(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
    bool requestAnm_NormalSpecial() override;
    // Held at its appearing height for its first frames, then as any unit.
    void setShadowPosOffset() override;
    // Called at the end of step 2's delay, and relies on changedID having been set by that step.
    void changeEndFunc();
    void drawSmokeEffect(const FXYH& pos, float w, float h);
    unsigned getChangedID() const { return changedID; }

private:
    // Calls of setShadowPosOffset left in the opening hold. It is not refilled, so the hold
    // happens once per node.
    int32_t shadowHold = 30;
    // Zero until a change step arrives. The manager returns null for ID 0, so an unset value finds
    // nobody.
    uint32_t changedID = 0;
};

// Its meter is a child node and its ball a separate floor object. The meter therefore follows this
// node's events, while the ball is reached by ID.
class DrawNodeSuccubus : public DrawNodeChr {
public:
    // At most one of the two tags is in use after playAnmMeter; the fading meter has given its tag
    // up.
    static constexpr int kMeterTagA = 1301;
    static constexpr int kMeterTagB = 1302;
    static constexpr int kMeterZ = 13;
    // The unit ID that takes its meter from the "bSUC" model and the "bmeter" clips.
    static constexpr int kVariantUnit = 60703;
    DrawNodeSuccubus(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
    // Creates the level 0 meter at once, so later levels have one to fade from.
    void OnInit() override { playAnmMeter(0); }
    void initParamBasePoint() override;
    void OnRequestAnm_DEAD() override;
    void OnStabStart() override;
    void update(float dt) override;
    void getOniBeansGrowOffset(engine::Point& out) override { out = engine::Point(21.f, 30.f); }

    void playAnmMeter(int level);
    void deleteAnmMeter();
    void setVisibleAnmMeter(bool on);
    DrawNodeDamageFloorSuccubusBall* getSuccubusBall() const;

    int getMeterLevel() const { return meterLevel; }
    bool isMeterVisible() const { return meterVisible; }
    int getBallFloorID() const { return ballFloorID; }
    int getKissedID() const { return kissedID; }

private:
    // Zero means no ball is known yet, and getSuccubusBall then skips the lookup.
    int32_t ballFloorID = 0;
    int32_t kissedID = 0;
    // Level now on show, or -1 for no meter. Negative levels are refused, so -1 cannot clash with
    // a real one.
    int32_t meterLevel = -1;
    // The wanted visibility, not that of a particular node: it outlives a deleted meter and is
    // given to the next.
    bool meterVisible = true;
};

class DrawNodeGiantPanda : public DrawNodeChr {
public:
    DrawNodeGiantPanda(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
};

class DrawNodeaGLM : public DrawNodeChr {
public:
    DrawNodeaGLM(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
    bool isEffectDeadWithSmoke() const override { return false; }
};

// Keeps no record of its steps, so each command is acted on by itself, whatever came before.
class DrawNodeOni : public DrawNodeChr {
public:
    DrawNodeOni(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
};

class DrawNodeNbb : public DrawNodeChr {
public:
    DrawNodeNbb(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
};

}  // namespace BtlClient
