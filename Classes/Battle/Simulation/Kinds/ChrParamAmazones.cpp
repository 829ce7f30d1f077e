/*
 * Carries out the whole skill attack in one call: it creates and sets up the crack, announces it
 * to the clients, holds the unit's thinking and strikes the first blow. The crack is configured
 * before the command is built, because the command reports its position and running time. The blow
 * takes its strength from firstBlowPercent, so that must be stored before
 * amazonesFirstSkillAtkToArea runs.
 */
#include "Battle/Simulation/Kinds/ChrParamAmazones.h"

#include <vector>

#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorParamCrack.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
constexpr auto kAction = static_cast<DataBase::NeoSkillAction>(ChrParamAmazones::kKind);
// The first blow's area: six cells ahead, two rows one way and three the other.
const Battle::IChrSize kFirstBlowArea(6, 0, 2, 3);
}  // namespace

void ChrParamAmazones::nskillAttack(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return;
    const unsigned floorID =
        battleData->createDamageFloor(userID, chrID, static_cast<DataBase::DamageFloorType>(kCrackType));
    DamageFloorParam* floor = battleData->getDamageFloorParam(floorID);
    // The type check guards the static_cast below, which does not test the object itself.
    if (!floor || floor->getDamageFloorType() != kCrackType) return;
    auto* crack = static_cast<DamageFloorParamCrack*>(floor);
    crack->setFrameMoveMst(skill->nskillFrame);
    crack->setDistance(skill->nskillParam1);
    crack->setSize(1, 0, 0, 1);
    crack->setSkillAtkScale(skill->nskillParam3);
    crack->setDamageFloorChrID(chrID);
    crack->setWaitFrameAfterFirstAtk(0);
    firstBlowPercent = skill->nskillParam2;
    // The crack's running time, read back from the values just set: 6 frames per move over a
    // distance of 8 give 6 x 9 = 54. The 1LL keeps the sum in 64 bits until it is narrowed for the
    // command.
    const long long frames = static_cast<long long>(crack->getFrameMoveMst()) * (crack->getDistance() + 1LL) +
                             crack->getWaitFrameAfterFirstAtk();
    crack->setMyPosAndCollision(IXYH(myIPos.x + kCrackOffsetX, myIPos.y, myIPos.h));
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, floorID, kCrackType, getTeamIndexOfObj(), chrID,
                                              static_cast<int>(frames), crack->getMyIPos(), getMasterUnitID());
    cmd.sendCmd(serverInstance);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    amazonesFirstSkillAtkToArea();
}

void ChrParamAmazones::amazonesFirstSkillAtkToArea() {
    if (!battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, kFirstBlowArea, true, nullptr);
    const DataBase::PowerParam power = kinds::scaledPower(*this, firstBlowPercent);
    // Goes by ID and looks each object up again, so a target that is gone by its turn is skipped.
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        if (!target) continue;
        // Only units face these two tests; an object that is not a ChrParam is hit without them.
        if (const ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(kAction, 0)) continue;
        }
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

}  // namespace BtlServer
