/*
 * A snowman takes its strength from its maker, and think_First then counts its life down.
 * Destroyed by damage, it passes through eventUseSkillWhenDead, which holds it, and neoSkillProc,
 * which bursts and calls deadProc; a life that runs out calls deadProc directly. The builder must
 * call initSnowMan after creation to set the type, which restartInit announces again and the JSON
 * methods keep.
 */
#include "Battle/Simulation/Kinds/ChrParamSnowMan.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/BurstOnDeath.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

int ChrParamSnowMan::ownAction() const {
    const DataBase::MasterSkill* skill = getMasterSkill();
    return skill ? skill->nskillAction : kindNumber;
}

bool ChrParamSnowMan::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const DataBase::MasterSkill* skill = info.getMasterSkill();
    const bool own = skill && (skill->nskillAction == kSkillActionA || skill->nskillAction == kSkillActionB);
    if (own) {
        // The takeover comes before the base init so that its numbers are in place when that runs.
        // The params are percentages: 50 is passed as 0.5.
        const ChrParam* maker = battleData ? battleData->getChrParam(madeChrID) : nullptr;
        takeOverParam(maker ? maker->unitID : kDefaultMakerUnitID, unitID,
                      static_cast<float>(skill->nskillParam3) / 100.0f, static_cast<float>(skill->nskillParam1) / 100.0f,
                      static_cast<float>(skill->nskillParam2) / 100.0f, true, true, true);
    }
    const bool done = ChrParam::initWithUnitInfo(info);
    if (own) {
        lifeFrame = skill->nskillFrame;
        oneHit = skill->nskillParam6 != 0;
        cannonImmune = skill->nskillParam7 != 0;
    }
    return done;
}

void ChrParamSnowMan::initSnowMan(int type) {
    snowManType = type;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(ownAction()), 2, type, 0);
}

bool ChrParamSnowMan::think_First(const DataBase::UnitInfo*) {
    // A life of 0 from the record means no countdown at all. Starting from 3, two calls rewrite
    // the collision and the third melts the snowman; the -1 set then keeps it from melting twice.
    if (lifeFrame <= 0) return true;
    if (lifeFrame-- == 1) {
        lifeFrame = -1;
        noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(ownAction()), 6, 0, 0);
        deadProc();
    } else {
        writeCollision();
    }
    return true;
}

bool ChrParamSnowMan::damageWithDmgType(int amount, Battle::DmgType type, bool knockBack, unsigned attackerChrID,
                                        unsigned attacker2ChrID, bool allowDamageSkill) {
    // This comes before the one-hit rule, so a cannon's blow is refused whole instead of being
    // raised to a deadly one.
    if (cannonImmune && battleData) {
        const ChrParam* shooter = battleData->getChrParam(attacker2ChrID);
        if (shooter && (shooter->unitID == kCannonUnitID || shooter->unitID == kCannonShotUnitID)) return false;
    }
    // The size of the blow no longer matters: 5 points against a maximum of 300 become 300.
    if (oneHit) amount = getMaxHp();
    return ChrParam::damageWithDmgType(amount, type, knockBack, attackerChrID, attacker2ChrID, allowDamageSkill);
}

bool ChrParamSnowMan::eventUseSkillWhenDead(const DataBase::UnitInfo* info, int, unsigned, unsigned, bool) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill || (skill->nskillAction != kSkillActionA && skill->nskillAction != kSkillActionB)) return false;
    if (!isUsefulSkill(info, kinds::kWhenDead)) return false;
    kinds::holdForBurst(*this, skill->nskillAction, skill->nskillStartFrame, 4);
    return true;
}

bool ChrParamSnowMan::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(ownAction()), 5, 0, 0);
    if (skill)
        kinds::burstInEllipse(*this, myIPos, skill->nskillParam4, skill->nskillParam5, skill->nskillAtkScale,
                              madeUnitID);
    // deadProc comes after the burst, which still needs this unit and its position. It runs even
    // without a skill record, so the held snowman does not linger.
    deadProc();
    return true;
}

void ChrParamSnowMan::restartInit() {
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(ownAction()), 3, snowManType, 0);
}

void ChrParamSnowMan::setIndividualParameterByJson(const Json::Value& json) {
    kinds::readClamped(json, "miLifeFrame", lifeFrame, -1, 0x7fffffff);
    kinds::readClamped(json, "miSnowManType", snowManType, 0, 3);
}

void ChrParamSnowMan::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miLifeFrame"] = lifeFrame;
    json["miSnowManType"] = snowManType;
}

}  // namespace BtlServer
