// A unit written into and rebuilt from its resume record.

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/RestoredValue.h"
#include "Util/JsonValue.h"

namespace BtlServer {

namespace {

// The compact text of a JSON value; empty for an empty value.
std::string compactOrEmpty(const Json::Value& value) {
    // An object or array without members counts as empty too, so the record gets no text and the
    // restart skips parsing it.
    if (value.isNull() || ((value.isObject() || value.isArray()) && value.empty())) return std::string();
    return Util::JsonValue::toCompactString(value);
}

}  // namespace

bool ChrParam::setToUnitLocationInfo(Battle::UnitLocationInfo& record) const {
    // An erased or dead unit is not saved. The record is left untouched in that case, so its
    // content means something only when true is returned.
    if (!battleData || eraseFlag || hp <= 0) return false;
    // Cast to unsigned here and back to signed in setParamsForRestart, so the number survives the
    // round trip.
    record.objNum = static_cast<uint32_t>(objNum);
    record.sID = userID;
    record.team = 0;
    record.nID = unitID;
    record.pos = IXYH(myIPos.x, myIPos.y, myIPos.h);
    record.hp = hp;
    record.fly = flying;
    record.boss = boss;
    record.sws = isSwitchSide();
    record.perSws = permanentSwitchSide;
    record.tfrm = thinkWaitFrame;
    record.afrm = attackHitFrame;
    record.sfrm = shotFrame;
    record.plsMaxHp = plsMaxHp;
    record.plsAtk = plsAtk;
    record.plsDef = plsDef;
    record.plsFrmMvN = plsFrmMvN;
    record.plsFrmMvA = plsFrmMvA;
    record.invFrm = invincibleFrame;
    record.sklCnt = skillCount;
    record.sklAct = skillAction;
    record.sklFrm = skillWaitFrame;
    record.sklCnc = skillCancel;
    record.sklReq = skillRequest;
    record.sklAtk = attackSkill;
    record.sklDead = deadSkill;
    record.sklDmg = damageSkill;
    record.sklBCell = skillBlowCells;
    record.sklBl = IXYH(skillBlowDir.x, skillBlowDir.y, skillBlowDir.h);
    record.bTSp = thinkSpecial;
    record.TSpWFrm = thinkSpecialWaitFrame;
    record.TSpDmg = thinkSpecialDamage;
    record.TSpDType = thinkSpecialDamageType;
    record.FoxFrm = foxFrame;
    record.FoxMHp = foxMaxHp;
    record.FoxOHp = foxBaseHp;
    record.MkUnitID = madeUnitID;
    record.MkChrID = static_cast<int32_t>(madeChrID);

    record.pcObjNums.clear();
    // The first entry is the parent's object number and the children follow from index 1. A unit
    // with children but no parent still fills the first place, so the positions keep their
    // meaning; one with neither leaves the list empty.
    if (parentChrID != 0 || !children.empty()) {
        record.pcObjNums.push_back(
            static_cast<uint32_t>(battleData->getObjectNumberWithChrIDForRestart(parentChrID)));
        for (unsigned child : children)
            record.pcObjNums.push_back(static_cast<uint32_t>(battleData->getObjectNumberWithChrIDForRestart(child)));
    }

    Json::Value conditions(Json::objectValue);
    condition.getToJsonValue(conditions);
    // A block with no condition in effect carries nothing worth saving.
    const Json::Value& list = Util::JsonValue::member(conditions, "ca");
    // True only if the list "ca" is the sole member and is empty; any further member makes the
    // whole block worth keeping.
    const bool none = conditions.isObject() && conditions.size() == 1 && list.isArray() && list.empty();
    record.cndStr = none ? std::string() : compactOrEmpty(conditions);

    // The kind adds its own state to an empty object, so a kind that adds nothing ends up with an
    // empty text.
    Json::Value own(Json::objectValue);
    getIndividualParameterToJsonValue(own);
    record.indStr = compactOrEmpty(own);
    return true;
}

ChrParam* ChrParam::createForRestartWithUnitLocationInfo(BattleData* world, const DataBase::UnitInfo& info,
                                                         const Battle::UnitLocationInfo& record) {
    // The kind's own state, read again after the base state: kinds only
    // overwrite it while they initialise.
    Json::Value own;
    const bool hasOwn = !record.indStr.empty() && Util::JsonValue::parse(record.indStr, own);
    // The made unit's IDs, the fox frame and the kind's own state are needed while the unit is
    // being created, so they are passed in here although setParamsForRestart sets them again. The
    // saved position and the parent and child numbers are not applied by this method.
    ChrParam* chr = createWithUnitInfo(world, record.sID, record.nID, info, static_cast<unsigned>(record.MkChrID),
                                       record.MkUnitID, record.FoxFrm, hasOwn ? &own : nullptr);
    if (!chr) return nullptr;
    chr->setParamsForRestart(record);
    return chr;
}

// Overwrites the values that creation gave the unit, so it has to run after createWithUnitInfo.
// The plain fields come first, then their limits, then the two saved texts.
void ChrParam::setParamsForRestart(const Battle::UnitLocationInfo& record) {
    objNum = static_cast<int32_t>(record.objNum);
    hp = record.hp;
    flying = record.fly;
    boss = record.boss;
    switchSide = record.sws;
    permanentSwitchSide = record.perSws;
    thinkWaitFrame = record.tfrm;
    attackHitFrame = record.afrm;
    shotFrame = record.sfrm;
    plsMaxHp = record.plsMaxHp;
    plsAtk = record.plsAtk;
    plsDef = record.plsDef;
    plsFrmMvN = record.plsFrmMvN;
    plsFrmMvA = record.plsFrmMvA;
    invincibleFrame = record.invFrm;
    skillCount = record.sklCnt;
    skillAction = record.sklAct;
    skillWaitFrame = record.sklFrm;
    skillCancel = record.sklCnc;
    skillRequest = record.sklReq;
    attackSkill = record.sklAtk;
    deadSkill = record.sklDead;
    damageSkill = record.sklDmg;
    skillBlowCells = record.sklBCell;
    skillBlowDir.set(record.sklBl.x, record.sklBl.y, record.sklBl.h);
    thinkSpecial = record.bTSp;
    thinkSpecialWaitFrame = record.TSpWFrm;
    thinkSpecialDamage = record.TSpDmg;
    thinkSpecialDamageType = record.TSpDType;
    foxFrame = record.FoxFrm;
    foxMaxHp = record.FoxMHp;
    foxBaseHp = record.FoxOHp;
    madeUnitID = record.MkUnitID;
    madeChrID = static_cast<uint32_t>(record.MkChrID);
    // Works on the members, not the record, so every plain field must have been copied by now.
    clampRestoredState();

    // The saved texts are outside input: anything that does not parse is ignored.
    if (!record.cndStr.empty()) {
        Json::Value conditions;
        // The result of the parse decides: a broken text leaves the conditions as creation set
        // them, and the rest of the restart goes on.
        if (Util::JsonValue::parse(record.cndStr, conditions)) condition.setByJson(conditions);
    }
    if (!record.indStr.empty()) {
        Json::Value own;
        if (Util::JsonValue::parse(record.indStr, own)) setIndividualParameterByJson(own);
    }
}

void ChrParam::clampRestoredState() {
    using Battle::kMaxRestoredBonus;
    using Battle::kMaxRestoredFrames;
    using Battle::restoredInRange;
    // Bonuses can lower a value as well as raise it, so their range is the same on both sides of
    // zero.
    plsMaxHp = restoredInRange(plsMaxHp, -kMaxRestoredBonus, kMaxRestoredBonus, "plsMaxHp");
    plsAtk = restoredInRange(plsAtk, -kMaxRestoredBonus, kMaxRestoredBonus, "plsAtk");
    plsDef = restoredInRange(plsDef, -kMaxRestoredBonus, kMaxRestoredBonus, "plsDef");
    // A negative frame bonus makes a step shorter, so these two may go below zero, unlike the
    // waits and countdowns that follow.
    plsFrmMvN = restoredInRange(plsFrmMvN, -kMaxRestoredFrames, kMaxRestoredFrames, "plsFrmMvN");
    plsFrmMvA = restoredInRange(plsFrmMvA, -kMaxRestoredFrames, kMaxRestoredFrames, "plsFrmMvA");
    thinkWaitFrame = restoredInRange(thinkWaitFrame, 0, kMaxRestoredFrames, "tfrm");
    attackHitFrame = restoredInRange(attackHitFrame, 0, kMaxRestoredFrames, "afrm");
    shotFrame = restoredInRange(shotFrame, 0, kMaxRestoredFrames, "sfrm");
    invincibleFrame = restoredInRange(invincibleFrame, 0, kMaxRestoredFrames, "invFrm");
    skillWaitFrame = restoredInRange(skillWaitFrame, 0, kMaxRestoredFrames, "sklFrm");
    thinkSpecialWaitFrame = restoredInRange(thinkSpecialWaitFrame, 0, kMaxRestoredFrames, "TSpWFrm");
    // The fox change marks its end with -1 and -2.
    foxFrame = restoredInRange(foxFrame, -2, kMaxRestoredFrames, "FoxFrm");
    // These come before the hit points because the maximum used as the upper limit there depends
    // on them. The lower limit there is 1, in line with the rule that dead units are not saved.
    foxMaxHp = restoredInRange(foxMaxHp, 0, kMaxRestoredBonus, "FoxMHp");
    foxBaseHp = restoredInRange(foxBaseHp, 0, kMaxRestoredBonus, "FoxOHp");
    // Last: the maximum reads the bonuses and the fox state.
    hp = restoredInRange(hp, 1, getMaxHp(), "hp");
}

void ChrParam::restartInitSystem() {
    // No fox change was running when the unit was saved, so the normal restart setup is enough.
    if (foxFrame == 0) {
        restartInit();
        return;
    }
    // A change never outlives a resume: the fox comes back at once.
    foxFrame = -2;
    // Takes the place of restartInit for a changed unit. Nothing of the unit is used after this
    // call.
    ChrParamFox::foxChangeEnd(battleData, serverInstance, this);
}

}  // namespace BtlServer
