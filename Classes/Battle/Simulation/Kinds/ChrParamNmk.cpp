/*
 * Summons children on free cells near the unit without giving up its attack or walk. The think
 * methods all lead to SkillUse, which checks the gate, collects valid cells, shuffles them and has
 * summonNmkChild fill the first few. The flag for the first summon is saved and restored through
 * JSON.
 */
#include "Battle/Simulation/Kinds/ChrParamNmk.h"

#include <algorithm>

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/ChrParamNmkChild.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamNmk::kKind); }
}  // namespace

// A unit list entry of zero or less falls back to the built-in child unit.
int ChrParamNmk::getSpecialCreateUnitID(int index) const {
    const int listed = getSpecialCreateUnitID_from_UnitList(index);
    return listed > 0 ? listed : kChildUnitID;
}

bool ChrParamNmk::think_First(const DataBase::UnitInfo* info) {
    if (isSwitchSide() || firstSummonEnd) return false;
    SkillUse(info);
    // Set even when SkillUse summons nothing, so the first think is taken up only once.
    firstSummonEnd = true;
    return true;
}

bool ChrParamNmk::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    SkillUse(info);
    return false;
}

// The base move runs first, and the summon is tried only if it reports a move, from the position
// held afterwards.
bool ChrParamNmk::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveToEnemy(info);
    if (moved) SkillUse(info);
    return moved;
}

bool ChrParamNmk::think_MoveNormal(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveNormal(info);
    if (moved) SkillUse(info);
    return moved;
}

bool ChrParamNmk::SkillUse(const DataBase::UnitInfo* info) {
    if (!info || !battleData || isSwitchSide() || !condition.isEnableAttack()) return false;
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !isUsefulSkill(info, kinds::kWhenAttack)) return false;

    std::vector<ChrParam*> children;
    battleData->getChrParamOnBattleField(static_cast<DataBase::NeoSkillAction>(kChildKind), children);
    std::vector<IXYH> candidates;
    for (int i = 0; i < skill->nskillParam3; ++i) {
        for (int j = 0; j < skill->nskillParam4; ++j) {
            // The area starts at an offset from the unit. With offsets -1, -1 and a size of 4 by 4
            // there are 16 cells, of which the unit's own 2 by 2 block is refused, leaving at most
            // 12.
            const IXYH cell(myIPos.x + skill->nskillParam1 + i, myIPos.y + skill->nskillParam2 + j, myIPos.h);
            if (isValidSummonPos(cell, children)) candidates.push_back(cell);
        }
    }
    // Leaves before the use is spent, and also keeps size() - 1 below from wrapping around on an
    // empty list.
    if (candidates.empty()) return false;
    // Shuffles from the back, so taking the first cells afterwards is a random pick without
    // repeats.
    for (size_t k = candidates.size() - 1; k >= 1; --k) {
        const size_t c = static_cast<size_t>(Util::Rand(static_cast<int>(k + 1)));
        if (c != k) std::swap(candidates[k], candidates[c]);
    }
    int count = skill->nskillParam5;
    // The range includes both ends: 2 and 4 give 2 + Rand(3), so 2 to 4 children. The result is
    // then limited to the number of free cells.
    if (skill->nskillParam6 > skill->nskillParam5)
        count = skill->nskillParam5 + Util::Rand(skill->nskillParam6 - skill->nskillParam5 + 1);
    const int made = std::max(0, std::min(count, static_cast<int>(candidates.size())));
    for (int index = 0; index < made; ++index) summonNmkChild(info, candidates[static_cast<size_t>(index)], index);
    decNeoSkillCount();
    noticeNeoSkillEffect(action(), 1, 0, 0);
    SkillCoolTimeStart(kCoolTimeType);
    return true;
}

// Expects battleData to be set, which SkillUse checks beforehand. The child list is read once
// before summoning; the new children cannot clash because every candidate is a different cell.
bool ChrParamNmk::isValidSummonPos(const IXYH& pos, const std::vector<ChrParam*>& children) const {
    if ((pos.x == myIPos.x || pos.x == myIPos.x + 1) && (pos.y == myIPos.y || pos.y == myIPos.y + 1)) return false;
    const FieldCollision& grid = battleData->getCollision();
    const Battle::IChrSize oneCell;
    if (!grid.isValidBattleFieldArea(pos, oneCell, 1)) return false;
    for (const ChrParam* child : children) {
        if (!child) continue;
        const IXYH at = kinds::seenBy(*this, *child);
        if (at.x == pos.x && at.y == pos.y) return false;
    }
    return !grid.isExistBuildingOrOut(getCollisionLevel(), pos, oneCell);
}

void ChrParamNmk::summonNmkChild(const DataBase::UnitInfo* info, const IXYH& pos, int index) {
    const int childUnitID = getSpecialCreateUnitID(0);
    DataBase::AllUsers* users = SVDB();
    if (DataBase::UnitInfo* record = users ? users->GetUnitInfoWithUnitID(userID, childUnitID) : nullptr)
        record->setLevel(info->getLevel(), record->getSkillLevel(), BattleData::MDPtr());
    ChrParam* made =
        battleData->createUnitChr(userID, childUnitID, pos, static_cast<int>(chrID), unitID, 0);
    // The unit list may name a unit of another kind, so the kind is checked before the cast.
    if (!made || made->kindNumber != ChrParamNmkChild::kKind) return;
    auto* child = static_cast<ChrParamNmkChild*>(made);
    child->madeChrID = chrID;
    child->setMyPosAndCollision(pos);
    // Children come up one after another: index 0 has no delay, index 2 waits 10 frames more. The
    // same delay goes into invincibility, think hold and rise notice.
    const int delay = kRiseDelayStep * index;
    child->setInvincibleFrame(delay + child->thinkWaitFrame);
    kinds::holdThink(*child, delay + child->thinkWaitFrame);
    kinds::announceMadeUnit(*this, *child, child->getMyIPos());
    child->initNmkChild(delay);
}

void ChrParamNmk::setIndividualParameterByJson(const Json::Value& json) {
    // A value that is neither a bool nor a number leaves the flag as it was.
    const Json::Value& done = Util::JsonValue::member(json, "mbFirstSummonEnd");
    if (done.isBool() || done.isNumeric()) firstSummonEnd = done.isBool() ? done.asBool() : done.asDouble() != 0.0;
}

void ChrParamNmk::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["mbFirstSummonEnd"] = firstSummonEnd;
}

}  // namespace BtlServer
