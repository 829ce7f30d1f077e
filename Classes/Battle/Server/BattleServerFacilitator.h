#pragma once
// The battle room as the simulation sees it: the battle-mode rules a unit
// reads once when it is initialised, the faster-summon bonus, and the queue
// of deferred events that runs after every object has been stepped, with
// its batching of walks and attacks. The room's step states and cost
// recovery come with the room itself; here the rules are plain settings.

#include <cstdint>
#include <deque>
#include <string>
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

    // The battle step -------------------------------------------------------

    // The step state of the count-down before the battle.
    static constexpr int kStepStateCountDown = 11;

    // One update of the room. In the battle state one whole frame: the frame
    // counter, 1 + the extra steps of unit pass and event pass, the location
    // areas, the cost gauges, the removal of erased objects and the finish
    // test; once finished the finish commands go out and the room leaves the
    // battle state. During the count-down only the location areas wait.
    // After every update the changed team info (or else keen) is sent.
    void update(BattleData* world);
    // The unit pass over one snapshot of the IDs, taken once: side switch,
    // skill step, decisions (while thinking is on), the object updates of
    // buildings, bullets and floors, then conditions and attacks. Each ID is
    // looked up again, so objects removed or made meanwhile are skipped.
    void updateAllUnit(BattleData* world);
    bool isThinkEnabled() const { return thinkEnabled; }
    void setThinkEnabled(bool on) { thinkEnabled = on; }
    // Extra unit and event passes per frame (a debug request sets 3).
    int getExtraStepCount() const { return extraStepCount; }
    void setExtraStepCount(int n) { extraStepCount = n < 0 ? 0 : n; }
    // Whether the battle mode ends the battle at the finish frame.
    bool isFinishOnTimeLimit() const { return finishOnTimeLimit; }
    void setFinishOnTimeLimit(bool on) { finishOnTimeLimit = on; }
    // A finish at the next update whatever the frame.
    bool isForcedFinish() const { return forcedFinish; }
    void setForcedFinish(bool on) { forcedFinish = on; }
    // Cleared when the battle finished.
    bool isSummonEnabled() const { return summonEnabled; }
    // The judgement record of the finished battle, kept beside the world's.
    const std::string& getJudgementText() const { return judgementText; }

private:
    // The room's notices to the clients (least forms): the finish with the
    // winner and the counters, the team info with the keen, the keen alone.
    void sendFinish(BattleData* world);
    void sendTeamInfo(BattleData* world);
    void sendKeen(BattleData* world);

    bool thinkEnabled = true;
    int extraStepCount = 0;
    bool finishOnTimeLimit = true;
    bool forcedFinish = false;
    bool summonEnabled = true;
    std::string judgementText;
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
