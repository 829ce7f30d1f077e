/*
 * Repeats a cycle of timed acts: rise, perhaps bite, then sink. init() reads the field's numbers,
 * with fallbacks, and draws the first pattern; update() counts up, sends the act whose frame
 * matches and sets the bite timer on a bite. When the sink act comes, a new pattern is drawn and
 * the count returns to 0, so each cycle has its own waiting time and its own draw for the bite.
 */
#include "Battle/Simulation/Kinds/DamageFloorParamSandworm.h"

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kBodyCells = 2;
constexpr int kFramesPerSecond = 30;
constexpr int kActRest = 0;
constexpr int kActRise = 1;
constexpr int kActBite = 2;
constexpr int kActSink = 3;
// Out of ten, the draws at or below which a risen worm bites.
constexpr int kBiteDrawLimit = 6;
constexpr int kDamageType = 14;
constexpr int kKnockBackType = 0;
constexpr int kBiteStepEvery = 5;

// A field value of 5 gives 150 frames; 0 counts as unset and takes the default, which is already
// in frames.
int secondsOr(int seconds, int def) { return seconds != 0 ? seconds * kFramesPerSecond : def; }
}  // namespace

void DamageFloorParamSandworm::init() {
    chrSize = Battle::IChrSize(kBodyCells, kBodyCells, kBodyCells, kBodyCells);
    const DataBase::MasterData* md = BattleData::MDPtr();
    const DataBase::MasterBtlField* field =
        md && battleData ? md->mMasterBtlFieldArray.getMasterBtlField(battleData->getFieldInfo().btlFldID) : nullptr;
    const int power = field ? field->param1 : 0;
    powAtk = floors::fixedPower(power != 0 ? power : kPower);
    minWaitFrames = secondsOr(field ? field->param2 : 0, 300);
    maxWaitFrames = secondsOr(field ? field->param3 : 0, 900);
    biteWindowFrames = secondsOr(field ? field->param4 : 0, 900);
    setActChangePtn();
}

void DamageFloorParamSandworm::setActChangePtn() {
    const int rise = Util::Rand(minWaitFrames, maxWaitFrames);
    const bool bites = Util::Rand(10) <= kBiteDrawLimit;
    pattern[0] = {0, kActRest};
    pattern[1] = {rise, kActRise};
    // With a rise at 400 and a window of 900, this act falls at 1300 and the sink kBiteFrames
    // later, whether or not the worm bites.
    pattern[2] = {rise + biteWindowFrames, bites ? kActBite : kActRest};
    pattern[3] = {rise + biteWindowFrames + kBiteFrames, kActSink};
}

void DamageFloorParamSandworm::sendCmdDamageFloorEffect(int act) { noticeDamageFloorEffect(1, act, 0, 0); }

void DamageFloorParamSandworm::update() {
    if (!battleData || isErase) return;
    ++frameCounter;
    int act = -1;
    for (const Act& each : pattern) {
        if (each.frame == frameCounter) {
            act = each.act;
            break;
        }
    }
    if (act >= 0) {
        sendCmdDamageFloorEffect(act);
        if (act == kActBite) biteTimer = kBiteFrames;
    }
    // Only a fresh bite stands on a multiple of five: it hits once and the timer rests below it.
    if (biteTimer % kBiteStepEvery == 0) {
        const int was = biteTimer--;
        // Zero is a multiple of five too, so testing the old value keeps a timer at 0 from
        // hitting.
        if (was > 0) damageToObject();
    }
    if (act == kActSink) {
        setActChangePtn();
        frameCounter = 0;
    }
}

void DamageFloorParamSandworm::damageToObject() {
    // The worm belongs to no side: every unit counts as its enemy.
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, chrSize, false, nullptr);
    for (unsigned id : floors::idsOf(found)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying) continue;
        unit->damageToAttack(chrID, 0, powAtk, floors::dmg(kDamageType), false, false);
        // Looked up again because the hit may have removed the unit; the second call, with a
        // default PowerParam, is made only for units whose mvTypeSky is 0.
        unit = battleData->getChrParam(id);
        const DataBase::MasterUnitParameter* master = unit ? unit->getMasterUnitParameter() : nullptr;
        if (unit && master && master->mvTypeSky == 0)
            unit->damageToAttack(chrID, 0, DataBase::PowerParam(), floors::dmg(kKnockBackType), true, false);
    }
}

}  // namespace BtlServer
