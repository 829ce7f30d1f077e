/*
 * Runs a timed well through spreading, pulling and blasting, with stepCountdown ending each state.
 * start() unpacks the skill record; while pulling, update() chooses the pulled units anew and
 * damages enemies inside, each at its own interval. The pull is only a link: gravityFloorChrID on
 * a unit holds this floor's chrID, and 0 means none. The last state therefore clears the links
 * before the floor is erased.
 */
#include "Battle/Simulation/Kinds/DamageFloorStn.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Battle/Simulation/Kinds/FloorKind.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {
constexpr int kWearDamageType = 2;
constexpr int kBlastDamageType = 14;
// A unit with this resistance or more is neither hurt nor pulled.
constexpr int kImmunePercent = 100;
constexpr int kPriorityStep = 1000;
}  // namespace

void DamageFloorStn::start(const DataBase::UnitInfo* stn) {
    const DataBase::MasterSkill* own = stn ? stn->getMasterSkill() : nullptr;
    const DataBase::MasterSkill& skill = own ? *own : floors::makerSkill(*this);
    const int p1 = skill.nskillParam1;
    const int p4 = skill.nskillParam4;
    frame = 0;
    endStepGap = kEndAnimationFrames + 1;
    // At least 32 frames, so the end notice, sent with 31 frames left, falls within the pull: at
    // 300 frames it goes out at frame 269.
    durationFrames = skill.nskillFrame > endStepGap ? skill.nskillFrame : endStepGap + 1;
    gravityInterval = skill.nskillParam7;
    maxPulled = skill.nskillParam6;
    pullPower = floors::fixedPower(skill.nskillParam2);
    damageInterval = skill.nskillParam3;
    radius = (p1 % 10000) / 100;
    // Both params pack a column and a radius: 20350 is column 2 and radius 3, 50420 is column 5
    // and radius 4, so the pull point lies 3 columns from the floor's cell. The last two digits
    // are dropped.
    gravityOffsetX = p4 / 10000 - p1 / 10000;
    gravityRadius = (p4 % 10000) / 100;
    powAtk.scaleWithPercent(skill.nskillAtkScale);
    noticeDamageFloorEffect(2, radius, radius, 0);
    stnState = kStateSpreading;
    stepCountdown = kSpreadFrames;
}

void DamageFloorStn::update() {
    if (!battleData || isErase) return;
    if (stnState == kStatePulling) {
        // Frame 0 divides evenly, so pull and damage both start on the first pulling update. An
        // interval of 0 switches its action off instead of dividing by zero.
        if (gravityInterval > 0 && frame % gravityInterval == 0) updateGravity();
        if (damageInterval > 0 && frame % damageInterval == 0) damageToObject(pullPower, false);
        if (durationFrames - frame == endStepGap) noticeDamageFloorEffect(4, 0, 0, 0);
        ++frame;
    }
    if (!floors::countdownActs(stepCountdown)) return;
    switch (stnState) {
    case kStateSpreading:
        stnState = kStatePulling;
        stepCountdown = durationFrames;
        frame = 0;
        break;
    case kStatePulling:
        noticeDamageFloorEffect(5, radius, radius, 0);
        stnState = kStateBlasting;
        stepCountdown = kBlastFrames;
        damageToObject(powAtk, true);
        break;
    case kStateBlasting:
        noticeDamageFloorEffect(6, 0, 0, 0);
        stnState = kStateEnded;
        // No new choice is made while blasting, so the last links hold until here.
        clearGravity();
        isErase = true;
        break;
    default:
        break;
    }
}

void DamageFloorStn::damageToObject(const DataBase::PowerParam& power, bool finalBlast) {
    const float reach = static_cast<float>(radius) + 0.5f;
    for (unsigned id : floors::enemiesInCircle(*this, myIPos, reach, reach)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        if (!finalBlast && (unit->flying || unit->isOnCastleWall())) continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        const int per = master ? master->antiStnDamagePer : 0;
        if (per >= kImmunePercent) continue;
        // A copy, since each unit scales it by its own resistance: 30 percent leaves 70.
        DataBase::PowerParam hit = power;
        if (per > 0) hit.scaleWithPercent(100 - per);
        unit->damageToAttack(chrID, makerUnitID, hit, floors::dmg(finalBlast ? kBlastDamageType : kWearDamageType),
                             false, false);
    }
}

void DamageFloorStn::updateGravity() {
    clearGravity();
    const float reach = static_cast<float>(gravityRadius) + 0.5f;
    const IXYH point(myIPos.x + gravityOffsetX, myIPos.y, myIPos.h);
    // Lower resistance first, then list order.
    std::map<long long, unsigned> order;
    long long n = 0;
    for (unsigned id : floors::enemiesInCircle(*this, point, reach, reach)) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit) continue;
        const long long index = n++;
        const DataBase::UnitInfo* record = unit->getUnitInfo();
        const DataBase::MasterUnitParameter* master = record ? record->getMasterUnitParameter() : nullptr;
        if (!record) continue;
        const int per = master ? master->antiStnPriorityPer : 0;
        if (per >= kImmunePercent) continue;
        // Resistance 20 at place 3 gives the key 20003. The order holds while fewer than 1000
        // units are listed; beyond that, places would run into the next resistance value.
        order.emplace(static_cast<long long>(std::max(per, 0)) * kPriorityStep + index, id);
    }
    int linked = 0;
    for (const auto& entry : order) {
        if (linked >= maxPulled) break;
        ChrParam* unit = battleData->getChrParam(entry.second);
        // A unit that cannot be pulled takes no slot, so the next in order gets it.
        if (!unit || !unit->isEnableGravity()) continue;
        unit->gravityFloorChrID = chrID;
        ++linked;
    }
}

void DamageFloorStn::clearGravity() {
    if (!battleData) return;
    std::vector<ChrParam*> units;
    // Goes through the enemy team and not the circle, since a linked unit may have left it; links
    // to other floors stay.
    battleData->enumerateChrParamWithTeamIndex(units, BattleData::getEnemyTeamIndex(teamIndex), true);
    for (ChrParam* unit : units) {
        if (unit && unit->gravityFloorChrID == chrID) unit->gravityFloorChrID = 0;
    }
}

}  // namespace BtlServer
