/*
 * Keeps the conditions on one character as a fixed table of records, where a record is in effect
 * while its remainFrame is not 0. append gives a condition and ends the others through remove,
 * which queues each ended index; update counts timed records down and queues those that run out;
 * the owner drains the queue with popRemovedConditionIndex. The query methods read the table
 * without changing it, some of them drawing from the shared random source. timedItems mirrors
 * which records count down, so code that writes remainFrame has to keep it in step. setByJson
 * writes the records directly and then rebuilds that mask.
 */
#include "Battle/Simulation/ObjectCondition.h"

#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace BtlServer {

using DataBase::ConditionIndex;

namespace {

constexpr int kFirst = 1;
constexpr int kLast = DataBase::CONDITION_INDEX_COUNT - 1;

// The conditions that stop a character in its tracks.
constexpr ConditionIndex kImmobile[] = {DataBase::CONDITION_SLEEP, DataBase::CONDITION_STONE,
                                        DataBase::CONDITION_SWOON, DataBase::CONDITION_SLEEP2,
                                        DataBase::CONDITION_PRESS};

}  // namespace

// ---------------------------------------------------------------------------
// One record

void _ConditionItem::getToJsonValue(Json::Value& out) const {
    if (!out.isObject()) out = Json::Value(Json::objectValue);
    out["eff"] = remainFrame;
    out["cnt"] = count;
    out["efp"] = effectPercent;
}

// isGood is left alone here, because it comes from the constructor's table and not from the
// record. A saved "eff" of -5 is stored as -1.
void _ConditionItem::setByJson(const Json::Value& in) {
    remainFrame = Util::JsonValue::getInt(in, "eff");
    // Any negative count means "until removed", which the set spells -1.
    if (remainFrame < 0) remainFrame = -1;
    count = Util::JsonValue::getInt(in, "cnt");
    effectPercent = Util::JsonValue::getInt(in, "efp");
}

// ---------------------------------------------------------------------------
// The set

bool ObjectCondition::IsGoodCondition(ConditionIndex index) {
    switch (index) {
        case DataBase::CONDITION_NONE:
        case DataBase::CONDITION_CHARM:
        case DataBase::CONDITION_ATTACK_UP:
        case DataBase::CONDITION_PROTECTION:
        case DataBase::CONDITION_SPEED_UP:
            return true;
        default:
            return false;
    }
}

// Not the opposite of IsGoodCondition: defence down, no skill and defence-attack down are in
// neither list. removeAllBadCondition goes by isGood and so ends those three, while isBadFeel does
// not report them.
bool ObjectCondition::IsBadFeelCondition(ConditionIndex index) {
    switch (index) {
        case DataBase::CONDITION_POISON:
        case DataBase::CONDITION_SLEEP:
        case DataBase::CONDITION_STONE:
        case DataBase::CONDITION_SWOON:
        case DataBase::CONDITION_PARALY:
        case DataBase::CONDITION_CONFUSION:
        case DataBase::CONDITION_SLOW:
        case DataBase::CONDITION_SLEEP2:
        case DataBase::CONDITION_PRESS:
        case DataBase::CONDITION_PARALY2:
            return true;
        default:
            return false;
    }
}

static_assert(DataBase::CONDITION_INDEX_COUNT <= 32, "the timed conditions are bits of one word");

ObjectCondition::ObjectCondition() {
    for (int i = 0; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        items[i].isGood = IsGoodCondition(static_cast<ConditionIndex>(i));
    }
}

ObjectCondition::~ObjectCondition() = default;

void ObjectCondition::setPoisonDamageAndIntervalFrame(int damage, int intervalFrame) {
    poisonDamage = damage;
    poisonIntervalFrame = intervalFrame;
}

void ObjectCondition::setWakeUpFromSleepRatio(float ratio) { wakeUpFromSleepRatio = ratio; }

// Ends a record silently. remove adds the report to the owner, and setByJson calls this directly
// where no end is to be reported.
void ObjectCondition::resetItem(int index) {
    timedItems &= ~timedBit(index);
    items[index].remainFrame = 0;
    items[index].count = 0;
    items[index].effectPercent = 100;
}

bool ObjectCondition::append(ConditionIndex index, int frames, int percent) {
    // 0 is "no condition": giving it would make an ended 0 look like an empty list.
    if (index < kFirst || index > kLast) return false;
    _ConditionItem& item = items[index];
    // A negative count means the condition already lies on the character until removed; a new
    // timed grant must not shorten it, so nothing changes.
    if (item.remainFrame < 0) return false;
    // `index` itself is spared, so giving a timed condition again replaces its frames without
    // reporting an end. With 10 frames left, append(index, 60, 100) leaves 60, not 70.
    removeAllWithIgnoreCondition(index);
    item.remainFrame = frames > 0 ? frames : -1;
    if (frames > 0) timedItems |= timedBit(index);
    item.effectPercent = percent;
    return true;
}

bool ObjectCondition::remove(ConditionIndex index) {
    if (!isEffective(index)) return false;
    removedIndexes.push_back(index);
    resetItem(index);
    return true;
}

bool ObjectCondition::removeAllWithIgnoreCondition(ConditionIndex keep) {
    bool any = false;
    for (int i = kFirst; i <= kLast; ++i) {
        if (i == keep) continue;
        if (remove(static_cast<ConditionIndex>(i))) any = true;
    }
    return any;
}

void ObjectCondition::removeAllBadCondition() {
    // Starts at 1 because record 0 stands for no condition. remove ignores records not in effect,
    // so the loop needs no check of its own.
    for (int i = kFirst; i <= kLast; ++i) {
        if (!items[i].isGood) remove(static_cast<ConditionIndex>(i));
    }
}

void ObjectCondition::removeAllGoodCondition() {
    for (int i = kFirst; i <= kLast; ++i) {
        if (items[i].isGood) remove(static_cast<ConditionIndex>(i));
    }
}

void ObjectCondition::update() {
    // The mask is tested before each step, so the loop stops as soon as no timed record is left,
    // and does not start when there is none.
    for (int i = 0; timedItems != 0 && i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        _ConditionItem& item = items[i];
        if (item.remainFrame > 0) {
            --item.remainFrame;
            // Running out keeps the counter and percent; only removal resets them.
            if (item.remainFrame == 0) {
                timedItems &= ~timedBit(i);
                removedIndexes.push_back(static_cast<ConditionIndex>(i));
            }
        }
    }
    // Stepped outside the loop because poison that lasts until removed has no timed bit. Poison
    // that ran out in the loop above is no longer in effect and keeps its counter as it stands.
    _ConditionItem& poison = items[DataBase::CONDITION_POISON];
    if (poison.isEffective()) {
        if (poison.count > 0) {
            --poison.count;
        } else {
            // With an interval of 90 and a counter of 0, this update sets 90, and 89 more bring it
            // to 1, the frame on which getDamegeByPoison answers. The next update makes it 0 and
            // the one after starts again from 90.
            poison.count = poisonIntervalFrame;
        }
    }
}

ConditionIndex ObjectCondition::popRemovedConditionIndex() {
    if (removedIndexes.empty()) return DataBase::CONDITION_NONE;
    // Last in, first out: if conditions 2 and 5 ended in that order, 5 is returned first.
    const ConditionIndex last = removedIndexes.back();
    removedIndexes.pop_back();
    return last;
}

void ObjectCondition::notifyAttackedByEnemy() {
    // Drawn on every hit, asleep or not, so the random stream does not depend on it.
    if (Util::Randf(1.0f) < wakeUpFromSleepRatio) {
        remove(DataBase::CONDITION_SLEEP);
        remove(DataBase::CONDITION_SLEEP2);
    }
}

bool ObjectCondition::isEffective(ConditionIndex index) const {
    return DataBase::IsValidConditionIndex(index) && items[index].isEffective();
}

bool ObjectCondition::isEffectiveByProbability(ConditionIndex index) const {
    if (!isEffective(index)) return false;
    // The draw runs from 0 to 99, so a percent of 100 succeeds every time and 0 fails every time.
    return Util::Rand(100) < items[index].effectPercent;
}

bool ObjectCondition::isEffective_Paraly() const {
    return isEffective(DataBase::CONDITION_PARALY) || isEffective(DataBase::CONDITION_PARALY2);
}

bool ObjectCondition::isEffectiveByProbability_Paraly() const {
    // The second draw is made only when the first kind is not in effect or its draw failed, so the
    // number of random draws depends on the state.
    return isEffectiveByProbability(DataBase::CONDITION_PARALY) ||
           isEffectiveByProbability(DataBase::CONDITION_PARALY2);
}

int ObjectCondition::getDamegeByPoison() const {
    const _ConditionItem& poison = items[DataBase::CONDITION_POISON];
    // Reads the counter that update steps, so it has to be asked once per update: asked twice in
    // the same frame it gives the damage twice.
    return poison.isEffective() && poison.count == 1 ? poisonDamage : 0;
}

bool ObjectCondition::isEnableSelfAttack() const { return isEffectiveByProbability(DataBase::CONDITION_CONFUSION); }

bool ObjectCondition::isEnableMove() const {
    // Paralysis is not in this list; it is asked for separately through the Paraly methods.
    for (ConditionIndex i : kImmobile) {
        if (isEffective(i)) return false;
    }
    return true;
}

bool ObjectCondition::isEnableAttack() const { return isEnableMove(); }

bool ObjectCondition::isBadFeel() const {
    for (int i = kFirst; i <= kLast; ++i) {
        const ConditionIndex c = static_cast<ConditionIndex>(i);
        if (IsBadFeelCondition(c) && isEffective(c)) return true;
    }
    return false;
}

const _ConditionItem* ObjectCondition::getItem(ConditionIndex index) const {
    return DataBase::IsValidConditionIndex(index) ? &items[index] : nullptr;
}

void ObjectCondition::getToJsonValue(Json::Value& out) const {
    if (!out.isObject()) out = Json::Value(Json::objectValue);
    Json::Value list(Json::arrayValue);
    for (int i = kFirst; i <= kLast; ++i) {
        if (!items[i].isEffective()) continue;
        Json::Value one(Json::objectValue);
        // getToJsonValue fills "eff", "cnt" and "efp"; the index is added here because a record
        // does not know its own number.
        items[i].getToJsonValue(one);
        one["idx"] = static_cast<Json::UInt>(i);
        list.append(one);
    }
    const bool any = !list.empty();
    // Written even when empty, whereas the tunables below are saved only along with a condition in
    // effect.
    out["ca"] = list;
    if (any) {
        out["rcp"] = poisonIntervalFrame;
        out["dmp"] = poisonDamage;
        out["slr"] = static_cast<double>(wakeUpFromSleepRatio);
    }
}

void ObjectCondition::setByJson(const Json::Value& in) {
    int kept = 0;
    for (const Json::Value& one : Util::JsonValue::getArray(in, "ca")) {
        const unsigned idx = Util::JsonValue::getUInt(one, "idx");
        // Index 0 and numbers above 17 are skipped, which also keeps the array access in bounds.
        if (idx < static_cast<unsigned>(kFirst) || idx > static_cast<unsigned>(kLast)) continue;
        items[idx].setByJson(one);
        // For a record naming 3 and then 5, both in effect, kept ends as 5 and the loop below
        // resets 3.
        if (items[idx].isEffective()) kept = static_cast<int>(idx);
    }
    // One condition at a time, as append keeps it: the last one the record
    // names in effect stays, as if each had been given in turn. The others are
    // dropped with no end to report: a resumed character is read fresh.
    if (kept != 0) {
        for (int i = kFirst; i <= kLast; ++i) {
            if (i != kept && items[i].isEffective()) resetItem(i);
        }
    }
    // Rebuilt from nothing, since the records were written without going through append and their
    // old bits may no longer fit.
    timedItems = 0;
    for (int i = 0; i < DataBase::CONDITION_INDEX_COUNT; ++i) {
        if (items[i].remainFrame > 0) timedItems |= timedBit(i);
    }
    int value = 0;
    if (Util::JsonValue::readInt(in, "rcp", value)) poisonIntervalFrame = value;
    if (Util::JsonValue::readInt(in, "dmp", value)) poisonDamage = value;
    float ratio = 0.f;
    if (Util::JsonValue::readFloat(in, "slr", ratio)) wakeUpFromSleepRatio = ratio;
}

}  // namespace BtlServer
