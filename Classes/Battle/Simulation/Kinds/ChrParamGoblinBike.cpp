/*
 * Drops goblins one at a time around the unit, each call of neoSkillProc placing one and arming
 * the wait for the next. Both think hooks start a round through summonChildStart, which resets
 * summonCount; that counter picks the drop offset and ends the round once the skill's number is
 * reached. summonCount and firstSummonEnd are kept in the resume record, so a resumed unit goes on
 * with its count and does not repeat its first summon.
 */
#include "Battle/Simulation/Kinds/ChrParamGoblinBike.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction bike() { return static_cast<DataBase::NeoSkillAction>(ChrParamGoblinBike::kKind); }
}  // namespace

IXYH ChrParamGoblinBike::dropOffset(int index) {
    static const int kOffsets[10][2] = {{3, 0}, {3, 1}, {3, -1}, {3, 2},  {2, -1},
                                        {2, 2}, {2, -2}, {2, 3}, {1, -2}, {1, 3}};
    // Indices past the table get the cell straight ahead; summonCount can go beyond ten through
    // the skill's number or a resumed count.
    if (index < 0 || index >= 10) return IXYH(1, 0, 0);
    return IXYH(kOffsets[index][0], kOffsets[index][1], 0);
}

int ChrParamGoblinBike::getSpecialCreateUnitID(int n) const {
    // An id from the unit's list wins; the fixed ids serve only when the list gives none above
    // zero.
    const int listed = getSpecialCreateUnitID_from_UnitList(n);
    if (listed > 0) return listed;
    return unitID == kOwnUnitIDOfSecondGoblin ? kSecondGoblinUnitID : kGoblinUnitID;
}

bool ChrParamGoblinBike::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    // The skill's values are percentages: 150 becomes a factor of 1.5 for the goblin's parameters.
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind))
        takeOverParam(getSpecialCreateUnitID(0), static_cast<float>(skill->nskillParam4) / 100.0f,
                      static_cast<float>(skill->nskillParam2) / 100.0f, static_cast<float>(skill->nskillParam3) / 100.0f,
                      true, true, true);
    return done;
}

bool ChrParamGoblinBike::think_First(const DataBase::UnitInfo* info) {
    if (isSwitchSide() || firstSummonEnd || !kinds::skillOfKind(info, kKind)) return false;
    summonChildStart(info);
    return true;
}

bool ChrParamGoblinBike::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || isSwitchSide() || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    // The limit itself still allows a round: with nskillParam7 at 3, three living goblins let it
    // start and four do not.
    if (battleData->getAliveUnitCountOnBattleField(userID, getSpecialCreateUnitID(0), chrID) > skill->nskillParam7)
        return false;
    summonChildStart(info);
    return true;
}

// Needs an info with a skill record, which both think hooks check first.
void ChrParamGoblinBike::summonChildStart(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    summonCount = 0;
    firstSummonEnd = true;
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    noticeNeoSkillEffect(bike(), 0, 0, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
}

bool ChrParamGoblinBike::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill) return true;
    // With nskillParam1 at 3, the calls with counts 0, 1 and 2 each drop a goblin, and the third
    // arms no further wait.
    if (summonCount < skill->nskillParam1) {
        summonChild(info, summonCount);
        skillAction = kKind;
        ++summonCount;
        kinds::holdThink(*this, skill->nskillPostWaitFrame);
        // The next goblin after its interval; a wait of 0 would never come.
        if (summonCount < skill->nskillParam1) setNeoSkillWaitFrame(std::max(1, skill->nskillParam5));
    }
    return true;
}

void ChrParamGoblinBike::summonChild(const DataBase::UnitInfo* info, int index) {
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    const IXYH offset = dropOffset(index);
    const int width = battleData->getFieldWidth();
    const int depth = battleData->getFieldInfo().iDepth;
    IXYH cell(myIPos.x + offset.x, myIPos.y + offset.y, myIPos.h);
    // Keeps goblins away from both ends: in a field 40 wide, x stays within 3 to 36.
    if (cell.x <= 2) cell.x = 3;
    if (cell.x > width - 4) cell.x = width - 4;
    cell.y = std::max(0, std::min(cell.y, depth - 1));
    ChrParam* goblin = battleData->createUnitChr(userID, getSpecialCreateUnitID(0), cell, 0, 0, 0);
    if (!goblin) return;
    goblin->madeChrID = chrID;
    goblin->setMyPosAndCollision(cell);
    goblin->skillCount = 0;
    if (goblin->getUnitInfo()) {
        // The goblin is invincible for as long as it is held from thinking.
        goblin->setInvincibleFrame(skill->nskillParam6);
        kinds::holdThink(*goblin, skill->nskillParam6);
    }
    kinds::announceMadeUnit(*this, *goblin, goblin->getMyIPos());
}

void ChrParamGoblinBike::setIndividualParameterByJson(const Json::Value& json) {
    kinds::readClamped(json, "miSummonCount", summonCount, 0, 1 << 20);
    kinds::readFlag(json, "mbFirstSummonEnd", firstSummonEnd);
}

void ChrParamGoblinBike::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miSummonCount"] = summonCount;
    json["mbFirstSummonEnd"] = firstSummonEnd;
}

}  // namespace BtlServer
