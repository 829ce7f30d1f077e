/*
 * Picks one or two enemy units, then opens a circle and tells it where to call which child unit.
 * think_UseSkillWithShootCancel leaves the shot's target list unused and makes its own search;
 * summonChild checks that the skill may be used, counts the children the user already has and
 * works out the cells. No child is created here directly: the circle gets its orders through
 * start2 for a pair or start1 for a single child.
 */
#include "Battle/Simulation/Kinds/ChrParamLilith.h"

#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/ChrParamLilithChild.h"
#include "Battle/Simulation/Kinds/DamageFloorLilith.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"

namespace BtlServer {

int ChrParamLilith::getSpecialCreateUnitID(int n) const {
    // A listed ID of zero or less falls back on the fixed child unit, so the caller gets a
    // positive ID either way.
    const int listed = getSpecialCreateUnitID_from_UnitList(n);
    return listed > 0 ? listed : kChildUnitID;
}

bool ChrParamLilith::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!battleData || !skill) return false;
    Battle::IChrSize box;
    box.setWith4DigitNumber(static_cast<unsigned>(skill->nskillParam8));
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, IXYH(myIPos.x + skill->nskillParam7, myIPos.y, myIPos.h),
                                                    *this, box, false, nullptr);
    ChrParam* first = nullptr;
    ChrParam* second = nullptr;
    // Ground units are taken first and flying ones only fill the places left. Ground unit A with
    // flyers B and C gives A and B; flyers alone give B and C.
    for (int pass = 0; pass < 2 && !second; ++pass) {
        const bool wantFlying = pass == 1;
        for (Object* object : found) {
            ChrParam* unit = object ? object->castChrParam() : nullptr;
            // The comparison with first keeps a unit that is listed twice from filling both
            // places.
            if (!unit || unit == first || unit->flying != wantFlying) continue;
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isOnCastleWall()) continue;
            if (!first) {
                first = unit;
            } else {
                second = unit;
                break;
            }
        }
    }
    if (!first) return false;
    return summonChild(info, first, second);
}

bool ChrParamLilith::summonChild(const DataBase::UnitInfo* info, ChrParam* first, ChrParam* second) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill || !first || !battleData || isSwitchSide() || !condition.isEnableAttack()) return false;
    if (skill->nskillAction != kindNumber || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    std::vector<ChrParam*> children;
    const int alive =
        battleData->getChrParamOnBattleField(userID, static_cast<DataBase::NeoSkillAction>(kChildKind), children);
    // With no child alive two are called; with one alive a single one follows, but only if
    // nskillParam6 is not zero; with two or more the skill is refused. The count goes by userID,
    // not by this summoner.
    if (alive >= 2 || (alive == 1 && skill->nskillParam6 == 0)) return false;
    const bool two = alive == 0;
    DamageFloorParam* made =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kCircleType));
    if (!made) return false;
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, made->getChrID(), kCircleType, getTeamIndexOfObj(), chrID, -1,
                                              made->getMyIPos(), unitID);
    cmd.sendCmd(serverInstance);
    const int childUnit = getSpecialCreateUnitID(0);
    DataBase::AllUsers* users = SVDB();
    // Brings the child's unit record to the summoner's level, keeping its own skill level, before
    // the circle is started with that unit.
    if (DataBase::UnitInfo* record = users ? users->GetUnitInfoWithUnitID(userID, childUnit) : nullptr)
        record->setLevel(info->getLevel(), record->getSkillLevel(), BattleData::MDPtr());
    // The type is checked before the cast; for any other type circle stays null and is not
    // started.
    auto* circle = made->getDamageFloorType() == kCircleType ? static_cast<DamageFloorLilith*>(made) : nullptr;
    if (two) {
        IXYH cell1 = kinds::seenBy(*this, *first);
        IXYH cell2 = cell1;
        int offset = skill->nskillParam1;
        if (second) {
            cell2 = kinds::seenBy(*this, *second);
        } else {
            const Battle::IChrSize body = first->getChrSize();
            // A lone enemy gets a child on either side of its body. For an enemy at x 10, y 8 with
            // yHigh 1, yLow 1 and back 2, and nskillParam1 3, the cells are (15, 10) and (15, 5).
            cell1.y += body.yHigh + 1;
            cell2.y -= body.yLow + 2;
            offset += body.back;
        }
        cell1.x += offset;
        cell2.x += offset;
        // The children are placed at height 0 even when the enemy is flying.
        cell1.h = 0;
        cell2.h = 0;
        if (circle) circle->start2(info, cell1, cell2, childUnit);
    } else {
        // With a child already alive only the first enemy matters; second is not used.
        IXYH cell = kinds::seenBy(*this, *first);
        cell.x += skill->nskillParam1;
        cell.h = 0;
        const ChrParam* existing = children.empty() ? nullptr : children.front();
        int type = 0;
        if (existing) {
            const IXYH at = kinds::seenBy(*this, *existing);
            // If the living child stands on exactly this cell, the new one moves two rows aside so
            // that they do not coincide.
            if (at.x == cell.x && at.y == cell.y) cell.y -= 2;
            const auto* child = existing->kindNumber == kChildKind ? static_cast<const ChrParamLilithChild*>(existing)
                                                                    : nullptr;
            // The new child gets the other type: next to a 0 comes a 1, next to a 1 comes a 0.
            type = child && child->lilithChildType == 0 ? 1 : 0;
        }
        if (circle) circle->start1(info, cell, type, childUnit);
    }
    decNeoSkillCount();
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

}  // namespace BtlServer
