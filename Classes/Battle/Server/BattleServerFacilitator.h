#pragma once
// The battle room as the simulation sees it: the battle-mode rules a unit
// reads once when it is initialised, the faster-summon bonus, and the queue
// of deferred events that runs after every object has been stepped, with
// its batching of walks and attacks. The room's step states and cost
// recovery come with the room itself; here the rules are plain settings.

#include <cstdint>
#include <deque>
#include <vector>

class BattleData;

namespace BtlServer {

class EventBase;
class BuildingParam;

class BattleServerFacilitator {
public:
    // Events run per execAllEvent call; the rest wait, in order.
    static constexpr int kMaxEventsPerExec = 100;
    // Entries of one walk array and of one attack array.
    static constexpr int kMaxWalksPerCmd = 16;
    static constexpr int kMaxAttacksPerCmd = 8;
    // The step state of the running battle.
    static constexpr int kStepStateBattle = 12;

    BattleServerFacilitator();
    BattleServerFacilitator(const BattleServerFacilitator&) = delete;
    BattleServerFacilitator& operator=(const BattleServerFacilitator&) = delete;
    virtual ~BattleServerFacilitator();

    // Deferred events ------------------------------------------------------

    // Takes the event over; null is ignored.
    void pushBackEvent(EventBase* event);
    // Deletes every queued event unexecuted, those carried over too.
    void releaseAllEvent();
    // Runs the queued events on the world, once after each unit pass. The
    // events queued since the last call are sorted, in order, into walks
    // (while walk batching is on), attacks (while attack batching is on) and
    // the rest. The rest run first, at most kMaxEventsPerExec, in order,
    // each deleted after it ran; the others wait, in order, ahead of the
    // next call's events. Then the walks go out as walk arrays of at most
    // kMaxWalksPerCmd entries, then the attacks as attack arrays of at most
    // kMaxAttacksPerCmd. Events queued while running wait for the next call.
    // Returns how many events ran.
    int execAllEvent(BattleData* world);
    // Events waiting: those queued since the last call and those carried over.
    int getEventCount() const { return static_cast<int>(events.size() + defaultEvents.size()); }
    // Calls in a row that found no ordinary event, and the most ordinary
    // events one call has found.
    int getIdleEventFrameCount() const { return idleEventFrameCount; }
    int getMaxEventListSize() const { return maxEventListSize; }
    // Walk and attack batching, read from the master battle values when the room is made.
    bool isUseWalkArray() const { return useWalkArray; }
    bool isUseAttackArray() const { return useAttackArray; }

    // Battle-mode rules ------------------------------------------------------

    bool isScaleOfEnemyUnitAtkForCondition() const { return scaleOfEnemyUnitAtkForCondition; }
    bool isVersusModeAndConditionReflection() const { return versusModeAndConditionReflection; }
    bool isAntiDamageValueRateChangeForBattleMode() const { return antiDamageValueRateChange; }
    void setScaleOfEnemyUnitAtkForCondition(bool on) { scaleOfEnemyUnitAtkForCondition = on; }
    void setVersusModeAndConditionReflection(bool on) { versusModeAndConditionReflection = on; }
    void setAntiDamageValueRateChangeForBattleMode(bool on) { antiDamageValueRateChange = on; }

    // Faster summon ------------------------------------------------------------

    // Whether a unit summoned now gets the faster-summon bonus; the room
    // decides by user and frame, here it is a setting.
    virtual bool isFasterSummonParamUp(BattleData* world, int masterSize) const;
    void setFasterSummonParamUp(bool on) { fasterSummonParamUp = on; }
    // Attack, defence and hit points per mille, and the skill percent.
    int getFasterSummonAtkPermil() const { return fasterSummonAtkPermil; }
    int getFasterSummonDefPermil() const { return fasterSummonDefPermil; }
    int getFasterSummonHpPermil() const { return fasterSummonHpPermil; }
    int getFasterSummonSkillPercent() const { return fasterSummonSkillPercent; }
    void setFasterSummonValues(int atkPermil, int defPermil, int hpPermil, int skillPercent);

    // Step state and base hit points ---------------------------------------

    int getStepState() const { return stepState; }
    void setStepState(int state) { stepState = state; }
    // Above 0 it overrides the bases' hit points.
    int getBaseHp() const { return baseHp; }
    void setBaseHp(int hp) { baseHp = hp; }

    // Commands of the room ---------------------------------------------------

    // Announces a building made during the battle ("build") through the
    // building's host; nothing for null.
    virtual void sendCmdBuildBuilding(BuildingParam* building);

private:
    // Queued since the last execAllEvent.
    std::vector<EventBase*> events;
    // Ordinary events carried over past the per-call limit.
    std::deque<EventBase*> defaultEvents;
    bool useWalkArray = false;
    bool useAttackArray = false;
    int idleEventFrameCount = 0;
    int maxEventListSize = 0;
    int stepState = 0;
    int baseHp = 0;
    bool scaleOfEnemyUnitAtkForCondition = false;
    bool versusModeAndConditionReflection = false;
    bool antiDamageValueRateChange = false;
    bool fasterSummonParamUp = false;
    int32_t fasterSummonAtkPermil = 0;
    int32_t fasterSummonDefPermil = 0;
    int32_t fasterSummonHpPermil = 0;
    int32_t fasterSummonSkillPercent = 0;
};

}  // namespace BtlServer
