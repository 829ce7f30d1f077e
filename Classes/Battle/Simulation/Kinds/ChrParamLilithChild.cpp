/*
 * Derives a child's strength from its maker and turns its death into a delayed burst.
 * eventUseSkillWhenDead holds the dying unit, and neoSkillProc later bursts and ends it. The type
 * given to initLilithChild is kept because it is saved, announced again after a restart and read
 * by ChrParamLilith when it chooses the type of the next child.
 */
#include "Battle/Simulation/Kinds/ChrParamLilithChild.h"

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/BurstOnDeath.h"
#include "Battle/Simulation/Kinds/KindSkill.h"

namespace BtlServer {

namespace {
int ownAction(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    return skill ? skill->nskillAction : ChrParamLilithChild::kKind;
}
}  // namespace

bool ChrParamLilithChild::initWithUnitInfo(const DataBase::UnitInfo& info) {
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        const ChrParam* maker = battleData ? battleData->getChrParam(madeChrID) : nullptr;
        // Taken over before the base initialisation runs. The shares are percentages, so 50
        // becomes 0.5. If no maker is found, the fixed default unit stands in for it.
        takeOverParam(maker ? maker->unitID : kDefaultMakerUnitID, unitID,
                      static_cast<float>(skill->nskillParam5) / 100.0f, static_cast<float>(skill->nskillParam3) / 100.0f,
                      static_cast<float>(skill->nskillParam4) / 100.0f, true, true, true);
    }
    return ChrParam::initWithUnitInfo(info);
}

void ChrParamLilithChild::initLilithChild(int type) {
    lilithChildType = type;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(ownAction(getUnitInfo())), 1, type, 0);
}

bool ChrParamLilithChild::eventUseSkillWhenDead(const DataBase::UnitInfo* info, int, unsigned, unsigned, bool flag) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill || skill->nskillAction != kindNumber || flag || isSwitchSide() ||
        !isUsefulSkill(info, kinds::kWhenDead))
        return false;
    // Reached only after all the refusals above, so a unit is not held for a burst it may not use.
    kinds::holdForBurst(*this, skill->nskillAction, skill->nskillStartFrame, 3);
    noticeCancelToDamageFloorOniBeans(true);
    return true;
}

bool ChrParamLilithChild::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(ownAction(info)), 4, 0, 0);
    // The burst comes before deadProc because it is centred on this unit's cell. deadProc runs
    // even without a skill record, so a held child does not stay on the field.
    if (skill)
        kinds::burstInEllipse(*this, myIPos, skill->nskillParam1, skill->nskillParam2, skill->nskillAtkScale,
                              getMasterUnitID());
    deadProc();
    return true;
}

void ChrParamLilithChild::restartInit() {
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(ownAction(getUnitInfo())), 1, lilithChildType, 0);
}

void ChrParamLilithChild::setIndividualParameterByJson(const Json::Value& json) {
    // Limited to 0 and 1, the two types ChrParamLilith chooses between for a single child.
    kinds::readClamped(json, "miLilithChildType", lilithChildType, 0, 1);
}

void ChrParamLilithChild::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miLilithChildType"] = lilithChildType;
}

}  // namespace BtlServer
