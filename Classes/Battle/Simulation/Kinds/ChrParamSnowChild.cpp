/*
 * Two paths lead to summonSnowMan: a shot about to be made passes a target, and think_First passes
 * none once idleCounter has reached idleLimit. summonSnowMan rolls the size, has getSummonFrontPos
 * or getSummonPos find a cell, and creates the unit there. Both searches refuse when the user's
 * snowmen have reached the limit in nskillParam6, and both test cells with isValidSummonPos.
 */
#include "Battle/Simulation/Kinds/ChrParamSnowChild.h"

#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/ChrParamSnowMan.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/Kinds/ShotSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
// The think codes of an attack, a shot, a shot wait, a player's shot and a walk toward an enemy.
constexpr int kFirstBusyThink = 10;
constexpr int kLastBusyThink = 14;
constexpr float kHalfCell = 0.5f;

Battle::IChrSize bodyOf(int type) {
    return type == ChrParamSnowChild::kBigType ? Battle::IChrSize(1, 1, 1, 1) : Battle::IChrSize(1, 0, 0, 1);
}
}  // namespace

bool ChrParamSnowChild::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    idleCounter = 0;
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        // The half cell widens each radius, so a param of 3 gives 3.5 and a param of 0 still
        // leaves 0.5.
        summonOffsets.initEllipse(static_cast<float>(skill->nskillParam3) + kHalfCell,
                                  static_cast<float>(skill->nskillParam4) + kHalfCell);
        idleLimit = skill->nskillParam7;
    }
    return done;
}

int ChrParamSnowChild::thinkForBattle() {
    // The count stops at the limit, so a summon stays due however long the unit idles. A think
    // result from 10 to 14 sets it back to 0 below.
    if (idleCounter < idleLimit) ++idleCounter;
    const int result = ChrParam::thinkForBattle();
    if (result >= kFirstBusyThink && result <= kLastBusyThink) idleCounter = 0;
    return result;
}

bool ChrParamSnowChild::think_First(const DataBase::UnitInfo* info) {
    if (idleCounter < idleLimit) return false;
    // Cleared before the attempt: when no cell is free or the skill is not usable, the full idle
    // time has to pass again before the next try.
    idleCounter = 0;
    skillCancel = false;
    const bool built = summonSnowMan(info, nullptr);
    if (built) OnSkillUse();
    return built;
}

bool ChrParamSnowChild::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                      const std::vector<unsigned>& targets) {
    idleCounter = 0;
    if (!battleData) return false;
    const ChrParam* ground = nullptr;
    const ChrParam* sky = nullptr;
    // The first ground unit ends the search, while a flying one is only remembered. Flying A,
    // flying B, ground C gives C; without C it gives A.
    for (unsigned id : targets) {
        const ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        if (!unit->flying) {
            ground = unit;
            break;
        }
        if (!sky) sky = unit;
    }
    const ChrParam* target = ground ? ground : sky;
    return target ? summonSnowMan(info, target) : false;
}

bool ChrParamSnowChild::summonSnowMan(const DataBase::UnitInfo* info, const ChrParam* target) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill || !battleData || isSwitchSide() || !condition.isEnableAttack()) return false;
    if (skill->nskillAction != kKind || !isUsefulSkill(info, kinds::kWhenShoot)) return false;
    int type = kBigType;
    int unit = kBigUnitID;
    // nskillParam5 is the percentage of big snowmen: at 30, draws 0 to 29 keep the big type and 30
    // to 99 turn it into a small one of type 0, 1 or 2.
    if (Util::Rand(100) >= skill->nskillParam5) {
        type = Util::Rand(3);
        unit = kSmallUnitID;
    }
    IXYH cell;
    // There is no second try: if the cell in front of the target is refused, the ellipse is not
    // searched.
    const bool found = target && skill->nskillParam8 > 0 ? getSummonFrontPos(info, cell, type, *target)
                                                         : getSummonPos(info, cell, type);
    if (!found) return false;
    DataBase::AllUsers* users = SVDB();
    // The level is written to the user's record before createUnit; set afterwards, it would come
    // too late for whatever the creation reads from that record.
    if (DataBase::UnitInfo* record = users ? users->GetUnitInfoWithUnitID(userID, unit) : nullptr)
        record->setLevel(info->getLevel(), record->getSkillLevel(), BattleData::MDPtr());
    ChrParam* made = battleData->getChrParam(
        battleData->createUnit(userID, unit, cell, static_cast<int>(chrID), unitID, 0));
    if (!made) return false;
    made->setMyPosAndCollision(cell);
    made->setInvincibleFrame(kBuiltInvincibleFrames);
    kinds::holdThink(*made, kBuiltInvincibleFrames);
    kinds::announceMadeUnit(*this, *made, made->getMyIPos());
    const int action = made->getNeoSkillAction();
    // static_cast checks nothing at run time, so this test of the action is what guards the cast.
    if (action == ChrParamSnowMan::kSkillActionA || action == ChrParamSnowMan::kSkillActionB)
        static_cast<ChrParamSnowMan*>(made)->initSnowMan(type);
    // The count is spent only once the snowman exists, so each failed return above leaves it
    // untouched.
    decNeoSkillCount();
    skillAction = kKind;
    noticeNeoSkillEffect(static_cast<DataBase::NeoSkillAction>(kKind), 1, 0, 0);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

bool ChrParamSnowChild::getSummonFrontPos(const DataBase::UnitInfo* info, IXYH& cell, int type,
                                          const ChrParam& target) const {
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    std::vector<ChrParamSnowMan*> snowMen;
    if (battleData->getChrParamSnowManOnBattleField(userID, snowMen) >= skill->nskillParam6) return false;
    // The target's position is first converted to this unit's view, then moved nskillParam8 cells
    // toward lower x: a target at x 12 with a param of 2 gives 10.
    IXYH at = kinds::seenBy(*this, target);
    at.x -= skill->nskillParam8;
    if (!isValidSummonPos(at, snowMen, type)) return false;
    cell = at;
    return true;
}

bool ChrParamSnowChild::getSummonPos(const DataBase::UnitInfo* info, IXYH& cell, int type) const {
    const DataBase::MasterSkill* skill = info->getMasterSkill();
    std::vector<ChrParamSnowMan*> snowMen;
    if (battleData->getChrParamSnowManOnBattleField(userID, snowMen) >= skill->nskillParam6) return false;
    std::vector<IXYH> cells;
    for (const DataBase::AttackOfs& ofs : summonOffsets) {
        // The ellipse is centred on the unit's cell shifted by params 1 and 2. At x 5 with a shift
        // of 3, an offset of -1 tests x 7.
        const IXYH at(myIPos.x + skill->nskillParam1 + ofs.x, myIPos.y + skill->nskillParam2 + ofs.y, 0);
        if (isValidSummonPos(at, snowMen, type)) cells.push_back(at);
    }
    if (cells.empty()) return false;
    cell = cells[static_cast<size_t>(Util::Rand(static_cast<int>(cells.size())))];
    return true;
}

bool ChrParamSnowChild::isValidSummonPos(const IXYH& cell, const std::vector<ChrParamSnowMan*>& snowMen,
                                         int type) const {
    if (cell.x == myIPos.x && cell.y == myIPos.y) return false;
    const Battle::IChrSize body = bodyOf(type);
    const FieldCollision& grid = battleData->getCollision();
    if (!grid.isValidBattleFieldArea(cell, body, 1)) return false;
    for (const ChrParamSnowMan* snowMan : snowMen) {
        if (!snowMan) continue;
        // Snowmen are compared by their position as seen from this unit, the same view the
        // candidate cell is in.
        const IXYH at = kinds::seenBy(*this, *snowMan);
        if (at.x == cell.x && at.y == cell.y) return false;
    }
    return !grid.isExistBuildingOrOut(getCollisionLevel(), cell, body);
}

}  // namespace BtlServer
