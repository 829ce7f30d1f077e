/*
 * Chooses between two attacks and carries out the choice one step later.
 * think_UseSkillWithAttackCancel fixes attackMode, unpacks the skill record into fields and sets a
 * wait; neoSkillProc then reads those fields to lay an egg or send webs, so the think step has to
 * come first. keptTargets carries the targets over to the web step and is emptied there. The move
 * test stands apart and keeps its own two block counters between calls.
 */
#include "Battle/Simulation/Kinds/ChrParamSpider.h"

#include <algorithm>
#include <cmath>

#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UserInfo.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamSpider::kKind); }
constexpr int kMaxBlockedAttempts = 6;

// A count of 0 does not block, 1 to 6 do, and from 7 on the way is open again, so a unit caught
// inside an obstacle is not held for good.
bool blocksNow(const MoveBlock& block) { return block.count >= 1 && block.count <= kMaxBlockedAttempts; }
}  // namespace

int ChrParamSpider::getSpecialCreateUnitID(int index) const {
    const int listed = getSpecialCreateUnitID_from_UnitList(index);
    if (listed > 0) return listed;
    return unitID == kOwnSpiderUnitID ? kOwnChildUnitID : kChildUnitID;
}

bool ChrParamSpider::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                   const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    attackMode = isUsefulSkill(info, kinds::kWhenAttack) ? kModeWeb : kModeBrood;

    bool allBuildings = !targets.empty();
    for (unsigned id : targets) {
        if (!battleData->getBuildingParam(id)) allBuildings = false;
    }
    if (allBuildings) {
        if (attackMode == kModeWeb) return true;
        // In brood mode a lone castle gives true with no step set, while several buildings or one
        // other building give false.
        const BuildingParam* only = targets.size() == 1 ? battleData->getBuildingParam(targets.front()) : nullptr;
        return only && only->isCastle();
    }

    skillPower = kinds::scaledPower(*this, skill->nskillAtkScale);
    // The digits pack three numbers: 31205 gives length 3, rows 12 and count 5. The brood
    // parameter is packed likewise: 350 gives a limit of 3 and a ratio of 0.5.
    const int web = skill->nskillParam1;
    webLength = static_cast<int>(std::floor(static_cast<double>(web) / 10000.0));
    webRows = static_cast<int>(std::floor(static_cast<double>(web % 10000) * 0.01));
    webCount = web % 100;
    const int brood = skill->nskillParam3;
    broodLimit = static_cast<int>(std::floor(static_cast<double>(brood % 10000) * 0.01));
    childRatio = static_cast<float>(brood % 100) * 0.01f;
    mostNegativeX = 0;
    for (const auto& ofs : refAttackOffsetArray()) mostNegativeX = std::min(mostNegativeX, ofs.x);

    // At the limit the answer is still true, but no attack is pushed and no wait is set, so this
    // call leads to no egg.
    if (attackMode == kModeBrood &&
        battleData->getAliveUnitCountOnBattleField(userID, getSpecialCreateUnitID(0)) >= broodLimit) {
        return true;
    }
    skillAction = kKind;
    // Drawn once and kept, so that the attack event and the later egg step agree on whether
    // paralysis struck.
    paralysed = condition.isEffectiveByProbability_Paraly();
    if (attackMode == kModeBrood) {
        pushBackEvent(Event_Attack::create(serverInstance, userID, chrID, paralysed));
        setNeoSkillWaitFrame(kStepFrame);
        kinds::holdThink(*this, info->getFrmAtkInter());
    } else {
        noticeNeoSkillEffect(action(), 2, 1, 0);
        setNeoSkillWaitFrame(kStepFrame);
        // Only the web spends a skill use; the brood branch leaves the count alone.
        decNeoSkillCount();
        kinds::holdThink(*this, skill->nskillPostWaitFrame);
        if (!targets.empty()) keptTargets = targets;
    }
    return true;
}

bool ChrParamSpider::neoSkillProc(const DataBase::UnitInfo* info) {
    skillAction = kKind;
    if (attackMode == kModeBrood) spdProcBornChild(info);
    if (attackMode == kModeWeb) spdProcSkillWeb(info);
    return true;
}

// Reads battleData unchecked, so a caller must have tested it first.
bool ChrParamSpider::isFreeCell(const IXYH& cell) const {
    return !battleData->getCollision().isExistBuildingOrOut(getCollisionLevel(), cell, Battle::IChrSize());
}

void ChrParamSpider::spdProcBornChild(const DataBase::UnitInfo* info) {
    if (paralysed || !battleData || !info) return;
    const IXYH origin = getOriginalMyIPos();
    const int forward = isSwitchSide() ? -1 : 1;
    const IXYH ahead(Battle::satAdd(origin.x, forward), origin.y, origin.h);
    IXYH egg = isFreeCell(ahead) ? ahead : origin;

    Battle::FindChrInfoArray found;
    enumerateEnemyToAttack(found, FieldCollision::GetCollisionCheckBitForCollisionLevel(getCollisionLevel()));
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    // Takes the row of each eligible enemy in turn until one offers a free column no farther than
    // the spider's own. With origin x 10, an enemy seen at 11 puts the egg at 10; one seen at 12
    // changes only the row, and the search goes on.
    for (unsigned id : ids) {
        const ChrParam* enemy = battleData->getChrParam(id);
        if (!enemy || !enemy->isTargetOfAttack(static_cast<int>(chrID)) || enemy->flying) continue;
        const IXYH p = kinds::seenBy(*this, *enemy);
        egg.y = p.y;
        const IXYH before(Battle::satAdd(p.x, -1), p.y, p.h);
        if (before.x <= origin.x && isFreeCell(before)) {
            egg.x = before.x;
            break;
        }
        if (p.x <= origin.x && isFreeCell(p)) {
            egg.x = p.x;
            break;
        }
    }
    pushBackEvent(Event_AddBulletToCell::create(serverInstance, userID, chrID, kEggBullet, egg));
    strengthenChild(info);
}

// Writes the scaled strength to the child's record in the user's deck, not to a unit on the field.
// With ratio 0.5, max HP 1001 rounds up to 501 while defence 75 is cut to 37. An equal max HP
// counts as already done, and nothing is sent.
void ChrParamSpider::strengthenChild(const DataBase::UnitInfo* info) {
    DataBase::AllUsers* users = SVDB();
    DataBase::UserInfo* user = users ? users->GetUserInfo(userID) : nullptr;
    DataBase::UnitInfo* child = user ? user->deck.getUnitInfoWithUnitID(getSpecialCreateUnitID(0)) : nullptr;
    if (!child) return;
    const int maxHp = Battle::ceilToInt(static_cast<double>(static_cast<float>(info->getMaxHp()) * childRatio));
    if (child->getMaxHp() == maxHp) return;
    DataBase::PowerParam atk = info->getPowAtk();
    atk.scaleFloat(childRatio);
    child->overwriteMaxHp(maxHp);
    child->overwriteAtk(atk.source, atk.calculated);
    child->overwriteDef(Battle::truncToInt(static_cast<float>(info->getPowDef()) * childRatio));
    if (facilitator) facilitator->sendCmdUnitStatus(userID, child);
}

void ChrParamSpider::spdProcSkillWeb(const DataBase::UnitInfo* info) {
    if (!battleData || !info) return;
    const int r = webRows / 2;
    // Half the rows, r, is spread as r - 1 and r: 12 rows give 5 and 6, and 1 row gives 0 and 1.
    const Battle::IChrSize area(-mostNegativeX, webLength, std::max(r - 1, 0), r - 1 < 0 ? 1 : r);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, myIPos, *this, area, false, nullptr);
    std::vector<unsigned> listed = kinds::idsOf(found);
    // Kept targets go behind the overlapping units and so get webs last; those gone or already
    // listed are left out.
    for (unsigned id : keptTargets) {
        if (battleData->getChrParam(id) && std::find(listed.begin(), listed.end(), id) == listed.end())
            listed.push_back(id);
    }
    keptTargets.clear();
    for (unsigned id : listed) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, kWebBullet, id));
        // Skipped units never reach this line, so only webs sent are counted: 5 ends the loop
        // after the fifth.
        const int before = webCount--;
        if (before <= 1) break;
    }
}

// Enemies and cells off the grid refuse the move at once. A building in the way, or a friend at
// the same height, refuses it too unless the spider already overlaps it; then the attempt is
// counted and blocksNow decides.
bool ChrParamSpider::isAbleToMoveTo(const IXYH& cell) {
    if (!battleData) return false;
    const FieldCollision& grid = battleData->getCollision();
    const DataBase::CollisionLevel level = getCollisionLevel();
    std::vector<IXYH> cells;
    enumerateMoveBattlePos(cells, cell, level);
    if (battleData->getChrParam(grid.getEnemyChrIDWithBattlePosArray(cells, level))) return false;
    const unsigned buildingID = grid.getBuildingChrIDWithBattlePosArray(cells, level);
    if (buildingID == FieldCollision::kOutOfGridChrID) return false;
    if (const BuildingParam* building = battleData->getBuildingParam(buildingID)) {
        if (!building->isCastle() && building->isInterfereToMove()) {
            if (!isOverlapCollision(building)) return false;
            buildingBlock.add(buildingID);
            if (blocksNow(buildingBlock)) return false;
        }
    }
    const unsigned friendID = grid.getMyTeamChrIDWithBattlePosArray(cells, level);
    if (const ChrParam* mate = battleData->getChrParam(friendID)) {
        if (mate->getMyIPos().h == cell.h) {
            if (!isOverlapCollision(mate)) return false;
            friendBlock.add(friendID);
            if (blocksNow(friendBlock)) return false;
        }
    }
    buildingBlock.add(0);
    friendBlock.add(0);
    return true;
}

}  // namespace BtlServer
