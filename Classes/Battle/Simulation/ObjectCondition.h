#pragma once
// The status conditions that lie on one character: per condition its frames
// left, a probability and a counter, together with the character's poison and
// wake-up tunables. The set counts them down once a frame, answers what the
// movement, attack and damage rules ask, keeps the conditions that ended for
// the owner's next condition-change command, and saves itself inside the
// character's resume record. Who may receive a condition, the commands and
// the side effects are the owner's.

#include <json/json.h>

#include <cstdint>
#include <vector>

namespace DataBase {

// Fixed numbers: they travel in server commands, master data and the
// clients' icons and effects.
enum ConditionIndex : int {
    CONDITION_NONE = 0,
    CONDITION_POISON = 1,
    CONDITION_SLEEP = 2,
    CONDITION_STONE = 3,
    CONDITION_SWOON = 4,
    CONDITION_PARALY = 5,
    CONDITION_CONFUSION = 6,
    CONDITION_SLOW = 7,
    CONDITION_CHARM = 8,
    CONDITION_ATTACK_UP = 9,
    CONDITION_DEFENCE_DOWN = 10,
    CONDITION_PROTECTION = 11,
    CONDITION_NO_SKILL = 12,
    CONDITION_SPEED_UP = 13,
    CONDITION_DEFENCE_ATTACK_DOWN = 14,
    CONDITION_SLEEP2 = 15,
    CONDITION_PRESS = 16,
    CONDITION_PARALY2 = 17,
};

constexpr int CONDITION_INDEX_COUNT = 18;

// Whether the set keeps a record for that number (0 to 17); the set answers
// "not in effect" for any other number and never gives one.
inline bool IsValidConditionIndex(int index) { return index >= 0 && index < CONDITION_INDEX_COUNT; }

}  // namespace DataBase

namespace BtlServer {

struct _ConditionItem {
    // 0 not in effect; above 0 frames left; negative in effect until removed.
    int32_t remainFrame = 0;
    // Only poison uses it: the frames to its next damage.
    int32_t count = 0;
    int32_t effectPercent = 100;
    // Not saved; from the fixed table.
    bool isGood = false;

    bool isEffective() const { return remainFrame != 0; }
    // {"eff", "cnt", "efp"}.
    void getToJsonValue(Json::Value& out) const;
    // A missing or non-number key reads as 0; a negative "eff" as -1.
    void setByJson(const Json::Value& in);
};

class ObjectCondition {
public:
    static constexpr int kDefaultPoisonIntervalFrame = 90;
    static constexpr int kDefaultPoisonDamage = 5000;
    static constexpr float kDefaultWakeUpFromSleepRatio = 0.5f;

    // Whether a condition counts as good (charm, attack up, protection, speed up, and none).
    static bool IsGoodCondition(DataBase::ConditionIndex index);
    // Whether it counts as bad feeling (1 to 7, 15, 16, 17).
    static bool IsBadFeelCondition(DataBase::ConditionIndex index);

    ObjectCondition();
    ObjectCondition(const ObjectCondition&) = default;
    ObjectCondition& operator=(const ObjectCondition&) = default;
    virtual ~ObjectCondition();

    void setPoisonDamageAndIntervalFrame(int damage, int intervalFrame);
    void setWakeUpFromSleepRatio(float ratio);
    int getPoisonDamage() const { return poisonDamage; }
    int getPoisonIntervalFrame() const { return poisonIntervalFrame; }
    float getWakeUpFromSleepRatio() const { return wakeUpFromSleepRatio; }

    // Puts `index` on the character for `frames` (0 or less: until removed),
    // ending every other condition first. False, and nothing changes, when
    // `index` already lies on it until removed, or is 0 or not a condition.
    bool append(DataBase::ConditionIndex index, int frames, int percent);
    bool append(DataBase::ConditionIndex index, int frames) { return append(index, frames, 100); }
    bool append(DataBase::ConditionIndex index) { return append(index, 0); }

    // Ends `index` (its counter and percent reset) and keeps it for the owner;
    // false when it was not in effect.
    bool remove(DataBase::ConditionIndex index);
    // remove() for 1 to 17 except `keep`; true when any ended.
    bool removeAllWithIgnoreCondition(DataBase::ConditionIndex keep);
    bool removeAll() { return removeAllWithIgnoreCondition(DataBase::CONDITION_NONE); }
    // Speed up survives a recovery.
    bool recover() { return removeAllWithIgnoreCondition(DataBase::CONDITION_SPEED_UP); }
    void removeAllBadCondition();
    void removeAllGoodCondition();

    // Once a frame: timed conditions count down (those reaching 0 end and are
    // kept for the owner), then the poison counter steps.
    void update();
    // The condition that ended last, taken off the list; 0 when none is left.
    DataBase::ConditionIndex popRemovedConditionIndex();
    size_t getRemovedConditionCount() const { return removedIndexes.size(); }
    // An attack or bullet hurt the character: one draw, which may wake it.
    void notifyAttackedByEnemy();

    bool isEffective(DataBase::ConditionIndex index) const;
    // In effect and a draw from 0 to 99 below its percent; draws only when in effect.
    bool isEffectiveByProbability(DataBase::ConditionIndex index) const;
    bool isEffective_Paraly() const;
    bool isEffectiveByProbability_Paraly() const;
    // The poison damage of this frame, 0 when none falls.
    int getDamegeByPoison() const;
    bool isEnableSelfAttack() const;
    bool isEnableMove() const;
    bool isEnableAttack() const;
    bool isBadFeel() const;

    // The record of one condition; null for a number that is not one.
    const _ConditionItem* getItem(DataBase::ConditionIndex index) const;

    // {"ca": [...conditions in effect...]} and, when any is, "rcp", "dmp", "slr".
    void getToJsonValue(Json::Value& out) const;
    // Merges a saved set: the named conditions and the tunables present;
    // anything else keeps its state. A negative frame count reads as -1, and
    // when the record names conditions in effect only its last one stays.
    // Never fails on bad input.
    void setByJson(const Json::Value& in);

private:
    void resetItem(int index);
    static uint32_t timedBit(int index) { return 1u << index; }

    _ConditionItem items[DataBase::CONDITION_INDEX_COUNT];
    // Bit i set while items[i] counts down (frames left above 0): the frame's
    // update passes over units without a timed condition at once.
    uint32_t timedItems = 0;
    std::vector<DataBase::ConditionIndex> removedIndexes;
    int32_t poisonIntervalFrame = kDefaultPoisonIntervalFrame;
    int32_t poisonDamage = kDefaultPoisonDamage;
    float wakeUpFromSleepRatio = kDefaultWakeUpFromSleepRatio;
};

}  // namespace BtlServer
