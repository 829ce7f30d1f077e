/*
 * Grows trees one at a time, from a skill step to a finished unit that strikes. The think step
 * draws one wait per tree, and each run of neoSkillProc pushes a creation event and takes the next
 * wait. makeUnitWithNeoSkillAction then places a tree and sets its HP, and actionAfterMadeUnit
 * announces it and lets it attack. treeCount and treeHpRatio must be set by the think step before
 * a tree is made.
 */
#include "Battle/Simulation/Kinds/ChrParamTreant.h"

#include <algorithm>
#include <cmath>

#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
constexpr int kWhenShoot = 3;
constexpr int kNearestTreeAhead = 3;
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamTreant::kKind); }
}  // namespace

bool ChrParamTreant::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData) return false;
    const ChrParam* target = battleData->getChrParam(shootTargetChrID);
    // A target that is gone or flying refuses the skill before a use is spent.
    if (!target || target->flying || !isUsefulSkill(info, kWhenShoot)) return false;
    decNeoSkillCount();
    skillAction = kKind;
    treeCount = skill->nskillParam2;
    treeHpRatio = static_cast<float>(skill->nskillParam1) * 0.01f;
    treeWaits.clear();
    for (int i = 0; i < treeCount; ++i) treeWaits.push_back(Util::Rand(1, 3));
    noticeNeoSkillEffect(action(), 0, 0, 0);
    setNeoSkillWaitFrame(kFirstTreeFrame);
    // The first tree waits kFirstTreeFrame instead, so one drawn wait is dropped. For 3 trees 2
    // waits remain, and the step runs three times.
    if (!treeWaits.empty()) treeWaits.pop_back();
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    firstTree = true;
    return true;
}

bool ChrParamTreant::neoSkillProc(const DataBase::UnitInfo*) {
    bornOneTree();
    if (!treeWaits.empty()) {
        setNeoSkillWaitFrame(treeWaits.back());
        treeWaits.pop_back();
    }
    return true;
}

void ChrParamTreant::bornOneTree() {
    pushBackEvent(Event_CreateUnit::create(serverInstance, userID, chrID, kTreeUnitID, action()));
}

ChrParam* ChrParamTreant::makeUnitWithNeoSkillAction(BattleData* world, int madeUnitID, DataBase::NeoSkillAction kind) {
    if (!world || kind != kKind) return nullptr;
    const IXYH origin = getOriginalMyIPos();
    // Made at the Treant's own cell first, because the search below needs the tree's collision
    // level and size.
    ChrParam* tree = world->createUnitChr(userID, madeUnitID, origin, 0, 0, 0);
    if (!tree) return nullptr;
    // The spread grows with the row: 6 trees give 4 and 5 as the bounds for column and row, while
    // 2 trees get the floor of 3 for both.
    const int a = std::max(treeCount / 2 + 1, 3);
    const int b = std::max(treeCount - 1, 3);
    const int forward = isSwitchSide() ? -1 : 1;
    const FieldCollision& grid = world->getCollision();
    IXYH cell = origin;
    // If no try finds a free cell, the tree stays at the Treant's own cell.
    for (int i = 0; i < kPlaceTries; ++i) {
        const int row = Util::Rand(2) != 0 ? 1 : -1;
        IXYH tryCell = origin;
        tryCell.x += forward * (Util::Rand(a) + kNearestTreeAhead);
        tryCell.y += Util::Rand(b) * row;
        if (!grid.isExistBuildingOrOut(tree->getCollisionLevel(), tryCell, tree->getChrSize())) {
            cell = tryCell;
            break;
        }
    }
    tree->setMyPosAndCollision(cell);
    tree->madeChrID = chrID;
    tree->skillCount = 0;
    if (getUnitInfo()) {
        // Rounded up: 1001 HP at a ratio of 0.25 gives 251. The tree gets this directly, while the
        // user's record is rewritten and sent only when its max HP differs.
        const int treeHp = static_cast<int>(std::ceil(static_cast<float>(getMaxHp()) * treeHpRatio));
        tree->hp = treeHp;
        DataBase::AllUsers* users = SVDB();
        DataBase::UnitInfo* record = users ? users->GetUnitInfoWithUnitID(userID, madeUnitID) : nullptr;
        if (record && record->getMaxHp() != treeHp) {
            record->overwriteMaxHp(treeHp);
            if (facilitator) facilitator->sendCmdUnitStatus(userID, record);
        }
    }
    if (const DataBase::MasterSkill* own = tree->getMasterSkill()) {
        tree->setInvincibleFrame(own->nskillPostInvFrame);
        kinds::holdThink(*tree, own->nskillPostWaitFrame);
    }
    return tree;
}

void ChrParamTreant::actionAfterMadeUnit(BattleData*, ChrParam* tree) {
    if (!tree || !tree->getUnitInfo()) return;
    // A tree grown on the other side stays there.
    if (isSwitchSide()) tree->setPermanentSwitchSideEnabled(true);
    // The second value is 1 for the first tree of a row and 0 for those after it.
    tree->noticeNeoSkillEffect(action(), 1, firstTree ? 1 : 0, 0);
    firstTree = false;
    attackAtBorn(tree);
}

void ChrParamTreant::attackAtBorn(ChrParam* tree) {
    if (!battleData) return;
    Battle::FindChrInfoArray found;
    battleData->getCollision().enumerateEnemyToAttack(
        found, *tree, tree->getMyIPos(), tree->refAttackOffsetArray(),
        FieldCollision::GetCollisionCheckBitForCollisionLevel(tree->getCollisionLevel()));
    std::vector<unsigned> ids;
    for (const Battle::FindChrInfo& entry : found.getInfos()) ids.push_back(entry.chrID);
    const unsigned treeID = tree->getChrID();
    // Tree and target are both looked up again before each blow, since an earlier one may have
    // removed either. The target test uses the Treant's ID, but the damage carries the tree's ID
    // and attack.
    for (unsigned id : ids) {
        ChrParam* unit = battleData->getChrParam(id);
        const ChrParam* standing = battleData->getChrParam(treeID);
        if (!unit || !standing || !unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->flying) continue;
        unit->damageToAttack(treeID, standing->getMasterUnitID(), standing->getPowAtk(), kinds::kDmgSkill, false,
                             false);
    }
}

}  // namespace BtlServer
