/*
 * Turns packed skill numbers into bean settings and feeds one throwing path from two triggers, the
 * attack skill and a successful walking step. Both go through procThrowBeans, which picks a count
 * and spends one throw of makeBeansLimit; makeSomeBeans then gathers and shuffles the free cells,
 * and makeOneBean creates and starts a floor on each chosen one. The attack trigger also sets a
 * wait, after which neoSkillProc does the stamp damage. The remaining throws are shared by both
 * triggers and survive a fox change and a JSON round trip.
 */
#include "Battle/Simulation/Kinds/ChrParamOni.h"

#include <algorithm>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction oni() { return static_cast<DataBase::NeoSkillAction>(ChrParamOni::kKind); }
constexpr int kLimitMax = 1 << 20;

// Floor positions are converted with seenBy before the comparison, so both cells are in this
// unit's own view of the field. Height is ignored and null entries are skipped.
bool standsOn(const ChrParam& oni, const std::vector<DamageFloorParam*>& floors, const IXYH& cell) {
    for (const DamageFloorParam* floor : floors) {
        if (!floor) continue;
        const IXYH at = kinds::seenBy(oni, *floor);
        if (at.x == cell.x && at.y == cell.y) return true;
    }
    return false;
}
}  // namespace

bool ChrParamOni::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        // One number packs three settings: 20305 gives minBeans 20305 / 10000 = 2, maxBeans 305 /
        // 100 = 3 and makeBeansLimit 5.
        minBeans = skill->nskillParam3 / 10000;
        maxBeans = (skill->nskillParam3 % 10000) / 100;
        makeBeansLimit = skill->nskillParam3 % 100;
        // Packed as radius times 1000 plus percent, so 2150 means radius 2 and 150 percent power.
        explosionRadius = skill->nskillParam4 / 1000;
        beanPowerPercent = skill->nskillParam4 % 1000;
        walkThrowPercent = skill->nskillParam5;
        beanLifeFrames = skill->nskillFrame;
        beanLandValue = skill->nskillParam7;
    }
    bornBeansCount = 0;
    return done;
}

bool ChrParamOni::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || !battleData || isSwitchSide() || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    noticeNeoSkillEffect(oni(), 1, 0, 0);
    decNeoSkillCount();
    // The stamp below follows even when procThrowBeans returns early because the throws are used
    // up.
    procThrowBeans(info, false);
    skillAction = kKind;
    setNeoSkillWaitFrame(kStampFrames);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    return true;
}

bool ChrParamOni::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    // Cleared for each stamp, so a unit struck by an earlier stamp can be struck again, while one
    // stamp hits it once.
    stampHitList.clear();
    if (skill) {
        Battle::IChrSize rect;
        rect.setWith4DigitNumber(static_cast<unsigned>(skill->nskillParam1));
        damageOfRect(info, myIPos, rect);
    }
    return true;
}

void ChrParamOni::damageOfRect(const DataBase::UnitInfo* info, const IXYH& pos, const Battle::IChrSize& size) {
    if (!battleData) return;
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, pos, *this, size, false, nullptr);
    if (found.empty()) return;
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill ? skill->nskillAtkScale : 100);
    // Works on ids and looks each unit up again just before its hit, so one that can no longer be
    // found is skipped instead of being reached through an old pointer.
    for (unsigned id : kinds::idsOf(found)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || !unit->getUnitInfo() || unit->flying || !unit->isTargetOfAttack(static_cast<int>(chrID))) continue;
        if (!kinds::joinHitList(stampHitList, id)) continue;
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

// Needs the cool time to be over and then a draw against walkThrowPercent. The cool time is
// started by procThrowBeans for walking throws only, so attack throws do not delay the next
// walking one.
bool ChrParamOni::isThrowBeansByWalk(const DataBase::UnitInfo* info) const {
    if (!info || isSkillCoolTime() || isSwitchSide() || !kinds::skillOfKind(info, kKind)) return false;
    return info->isEnableNeoSkill(kinds::kWhenAttack, 1.0f, walkThrowPercent, false);
}

bool ChrParamOni::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveToEnemy(info);
    // The base class moves first, and the chance is drawn only when it reports a move.
    if (moved && isThrowBeansByWalk(info)) procThrowBeans(info, true);
    return moved;
}

bool ChrParamOni::think_MoveNormal(const DataBase::UnitInfo* info) {
    const bool moved = ChrParam::think_MoveNormal(info);
    if (moved && isThrowBeansByWalk(info)) procThrowBeans(info, true);
    return moved;
}

void ChrParamOni::procThrowBeans(const DataBase::UnitInfo* info, bool byWalk) {
    if (makeBeansLimit <= 0 || maxBeans <= 0 || minBeans <= 0) return;
    if (maxBeans < minBeans) return;
    // Both ends are included: with 2 and 4, Rand(3) adds 0 to 2, giving 2 to 4 beans. Equal ends
    // skip the draw.
    const int count = minBeans < maxBeans ? minBeans + Util::Rand(maxBeans - minBeans + 1) : minBeans;
    makeSomeBeans(info, count);
    noticeNeoSkillEffect(oni(), 2, byWalk ? 1 : 0, 0);
    // The limit counts throws, not beans, and drops by one even if no free cell was found.
    --makeBeansLimit;
    if (byWalk) SkillCoolTimeStart(kWalkCoolTimeType);
}

void ChrParamOni::makeSomeBeans(const DataBase::UnitInfo* info, int count) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!skill || !battleData || count < 1) return;
    // The four lowest digits are the reach ahead, behind, toward lower y and toward higher y. 1234
    // scans x from -2 to +1 and y from -3 to +4 around the unit, 4 * 8 = 32 cells. A negative
    // setting becomes 0 and leaves only the unit's own cell.
    const int packed = std::max(0, skill->nskillParam2);
    const int t = (packed / 1000) % 10;
    const int h = (packed / 100) % 10;
    const int e = (packed / 10) % 10;
    const int u = packed % 10;
    std::vector<DamageFloorParam*> beans;
    std::vector<DamageFloorParam*> foods;
    // Both floor lists are fetched once, before the scan, and then checked against each candidate
    // cell.
    battleData->getDamageFloorOnBattleField(static_cast<DataBase::DamageFloorType>(kBeanType), beans);
    battleData->getDamageFloorOnBattleField(static_cast<DataBase::DamageFloorType>(kFoodType), foods);
    std::vector<IXYH> cells;
    for (int x = myIPos.x - h; x <= myIPos.x + t; ++x) {
        for (int y = myIPos.y - e; y <= myIPos.y + u; ++y) {
            const IXYH cell(x, y, 0);
            if (isValidSummonPos(cell, beans, foods)) cells.push_back(cell);
        }
    }
    // Shuffles from the back so that the first cells form a random pick without repeats. The empty
    // case is handled apart because size() - 1 would wrap round to a huge unsigned value.
    for (size_t k = cells.empty() ? 0 : cells.size() - 1; k >= 1; --k) {
        const size_t c = static_cast<size_t>(Util::Rand(static_cast<int>(k + 1)));
        if (c != k) std::swap(cells[k], cells[c]);
    }
    // With fewer free cells than beans, each free cell gets one and the rest are dropped.
    const size_t made = std::min(static_cast<size_t>(count), cells.size());
    for (size_t i = 0; i < made; ++i) makeOneBean(info, cells[i]);
}

// Relies on the caller having checked battleData. A cell is refused inside the 2 by 2 block that
// starts at the unit's position, outside the field area, under a bean or food floor, or where a
// building stands.
bool ChrParamOni::isValidSummonPos(const IXYH& cell, const std::vector<DamageFloorParam*>& beans,
                                   const std::vector<DamageFloorParam*>& foods) const {
    if ((cell.x == myIPos.x || cell.x == myIPos.x + 1) && (cell.y == myIPos.y || cell.y == myIPos.y + 1)) return false;
    const FieldCollision& grid = battleData->getCollision();
    const Battle::IChrSize oneCell;
    if (!grid.isValidBattleFieldArea(cell, oneCell, 1)) return false;
    if (standsOn(*this, beans, cell) || standsOn(*this, foods, cell)) return false;
    return !grid.isExistBuildingOrOut(getCollisionLevel(), cell, oneCell);
}

void ChrParamOni::makeOneBean(const DataBase::UnitInfo*, const IXYH& cell) {
    DamageFloorParam* floor =
        battleData->createDamageFloor(userID, this, static_cast<DataBase::DamageFloorType>(kBeanType));
    if (!floor) return;
    // The type is checked before the downcast; a floor of another type still gets its power and
    // create command but is not started here.
    auto* bean = floor->getDamageFloorType() == kBeanType ? static_cast<DamageFloorOniBeans*>(floor) : nullptr;
    if (bean) bean->InitOniBeansCollisionLevel(getCollisionLevel());
    floor->powAtk = kinds::scaledPower(*this, beanPowerPercent);
    BattleServerCmd::CmdCreateDamageFloor cmd(userID, floor->getChrID(), kBeanType, getTeamIndexOfObj(), chrID, -1,
                                              myIPos, unitID);
    cmd.sendCmd(serverInstance);
    // The count modulo 3 cycles through 0, 1, 2, so the fifth bean gets 4 % 3 = 1. A failed
    // creation returns earlier and does not advance the cycle.
    if (bean) bean->start(cell, beanLifeFrames, kBeanSearchInterval, bornBeansCount % 3, explosionRadius, beanLandValue);
    ++bornBeansCount;
}

void ChrParamOni::takeOverParam_FoxChangeOtherUnit(ChrParam* other) {
    // The kind check is what makes the downcast valid. The carried count replaces the limit set by
    // initWithUnitInfo, so changing form does not refill the throws.
    if (other && other->kindNumber == ChrParamFox::kKind)
        makeBeansLimit = static_cast<ChrParamFox*>(other)->carriedThrowCount;
}

void ChrParamOni::takeOverParam_OtherUnitReturnFox(ChrParam* other) {
    if (other && other->kindNumber == ChrParamFox::kKind)
        static_cast<ChrParamFox*>(other)->carriedThrowCount = makeBeansLimit;
}

void ChrParamOni::setIndividualParameterByJson(const Json::Value& json) {
    // Clamping keeps both values from going negative; a negative born count would give a negative
    // remainder in makeOneBean.
    kinds::readClamped(json, "miMakeBeansLimit", makeBeansLimit, 0, kLimitMax);
    kinds::readClamped(json, "miBornBeansCount", bornBeansCount, 0, 0x7fffffff);
}

void ChrParamOni::getIndividualParameterToJsonValue(Json::Value& json) const {
    json["miMakeBeansLimit"] = makeBeansLimit;
    json["miBornBeansCount"] = bornBeansCount;
}

}  // namespace BtlServer
