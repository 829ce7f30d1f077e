/*
 * Drops food on a free cell nearby when the unit is hit or has moved, and holds the stat bonus
 * that setParamUp grants. The three triggers all lead to SkillUse, which builds a list of allowed
 * cells, picks one at random, creates the food there and tells the clients.
 */
#include "Battle/Simulation/Kinds/ChrParamFattySwordMan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/DamageFloorFoods.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

// The damage is left unchanged; the return value is the result of the skill check.
bool ChrParamFattySwordMan::damagePreProc(const DataBase::UnitInfo* info, int&, Battle::DmgType, bool, unsigned) {
    return SkillUse(info);
}

bool ChrParamFattySwordMan::think_MoveNormal(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveNormal(info);
    // The skill is tried after a successful move, and its result does not change what the move
    // reports.
    if (moved) SkillUse(info);
    return moved;
}

bool ChrParamFattySwordMan::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveToEnemy(info);
    if (moved) SkillUse(info);
    return moved;
}

// Returns whether the skill was usable, not whether food was dropped: with no free cell it can
// still return true.
bool ChrParamFattySwordMan::SkillUse(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || isSwitchSide()) return false;
    const bool gate = isUsefulSkill(info, kinds::kWhenDamaged);
    // A unit without originalFlag drops food if nskillParam5 is not 0.
    if (!gate || (!originalFlag && skill->nskillParam5 == 0)) return gate;
    const FieldCollision& grid = battleData->getCollision();
    const Battle::IChrSize oneRow(0, 0, 0, 1);
    std::vector<IXYH> cells;
    // Params 1 and 2 give the box's offset from the unit, params 3 and 4 its size. An x offset of
    // -1 and a width of 4 cover x - 1 to x + 2.
    for (int i = 0; i < skill->nskillParam3; ++i) {
        for (int j = 0; j < skill->nskillParam4; ++j) {
            const IXYH cell(myIPos.x + skill->nskillParam1 + i, myIPos.y + skill->nskillParam2 + j, myIPos.h);
            // Skips the 2 by 2 cells starting at the unit's own position.
            if ((cell.x == myIPos.x || cell.x == myIPos.x + 1) && (cell.y == myIPos.y || cell.y == myIPos.y + 1))
                continue;
            IXYH push;
            if (grid.isExistBuildingOrOut(getCollisionLevel(), cell, oneRow) ||
                isOutOfField(push, cell, Battle::IChrSize(), getCollisionLevel(),
                             static_cast<DataBase::TeamIndex>(getTeamIndexOfObj())))
                continue;
            // A cell that already has live food is passed over, so drops do not pile up.
            if (battleData->getAliveFoodCheckBattleField(cell, getTeamIndexOfObj())) continue;
            cells.push_back(cell);
        }
    }
    if (cells.empty()) return gate;
    const IXYH cell = cells[static_cast<size_t>(Util::Rand(static_cast<int>(cells.size())))];
    const float fraction = Util::Randf(1.0f);
    DamageFloorParam* made = battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kFoodType));
    // The type check must come before the cast below, which does no checking itself.
    if (!made || made->getDamageFloorType() != kFoodType) return gate;
    auto* food = static_cast<DamageFloorFoods*>(made);
    // The params are percentages: 5 makes a fraction below 0.05 rare.
    const bool rare = fraction < static_cast<float>(skill->nskillParam6) * 0.01f;
    food->initialize(chrID, info, unitID, cell, rare, static_cast<float>(skill->nskillParam7) * 0.01f);
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, food->getChrID(), kFoodType, getTeamIndexOfObj(), chrID,
                                              skill->nskillFrame, myIPos, 0);
    cmd.sendCmd(serverInstance);
    // The count is spent once the food exists, so a failed drop costs nothing.
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 2, static_cast<int>(food->getChrID()),
                         rare ? 1 : 0);
    kinds::holdThink(*this, kDropWait);
    return gate;
}

// The bonuses are worked out from info and assigned, not added, so a second call replaces the
// first. With a ratio of 0.5, 1005 max HP gives 502.5, rounded up to 503.
void ChrParamFattySwordMan::setParamUp(float ratio, const DataBase::UnitInfo* info) {
    if (!info) return;
    rareGetCheck = true;
    auto up = [ratio](int value) {
        const double v = std::ceil(static_cast<double>(value) * static_cast<double>(ratio));
        // Clamped before the cast, since converting a double outside the int range is undefined.
        return static_cast<int32_t>(std::max(-2147483647.0, std::min(v, 2147483647.0)));
    };
    plsMaxHp = up(info->getMaxHp());
    plsAtk = up(info->getPowAtk().calculated);
    plsDef = up(info->getPowDef());
    // The sum is made in 64 bits and capped at the maximum HP.
    hp = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(hp) + plsMaxHp, getMaxHp()));
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 0, getMaxHp(), hp);
}

// Sends the bonus flag and the current HP again after a restart.
void ChrParamFattySwordMan::restartInit() {
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, rareGetCheck ? 1 : 0, hp);
}

void ChrParamFattySwordMan::setIndividualParameterByJson(const Json::Value& json) {
    kinds::readFlag(json, "mbOriginalFlag", originalFlag);
    kinds::readFlag(json, "mRareGetCheck", rareGetCheck);
}

void ChrParamFattySwordMan::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["mbOriginalFlag"] = originalFlag;
    json["mRareGetCheck"] = rareGetCheck;
}

}  // namespace BtlServer
