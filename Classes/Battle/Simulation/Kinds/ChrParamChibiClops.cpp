/*
 * Summons a flock of balloons one at a time and keeps their IDs until the last has died. The start
 * comes from the first think, an attack or a forward move, and goes through procSkillStart;
 * neoSkillProc then makes one balloon per call until the count runs out. chibiSkillStep goes from
 * ready to summoning to flock out, and returns to ready when receiveChildFuusenDead empties the
 * list. The death of the summoner is passed on to its balloons. Saved battles store object
 * numbers, which restartInit turns back into chr IDs.
 */
#include "Battle/Simulation/Kinds/ChrParamChibiClops.h"

#include <algorithm>
#include <string>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/ChrParamChibiClopsFuusen.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Util/JsonValue.h"

namespace BtlServer {

namespace {
constexpr int kSummonThinkWait = 58;
constexpr int kBetweenThinkWait = 16;
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamChibiClops::kKind); }

// The kind is compared before the static cast, so a stale ID now held by another kind of unit
// gives null rather than a wrong cast.
ChrParamChibiClopsFuusen* balloonOf(const BattleData* world, unsigned id) {
    ChrParam* unit = world ? world->getChrParam(id) : nullptr;
    return unit && unit->kindNumber == ChrParamChibiClopsFuusen::kKind ? static_cast<ChrParamChibiClopsFuusen*>(unit)
                                                                         : nullptr;
}
}  // namespace

bool ChrParamChibiClops::initWithUnitInfo(const DataBase::UnitInfo& info) {
    const bool done = ChrParam::initWithUnitInfo(info);
    if (const DataBase::MasterSkill* skill = kinds::skillOfKind(&info, kKind)) {
        // The skill holds these factors in hundredths: 150 becomes 1.5.
        takeOverParam(kBalloonUnitID, static_cast<float>(skill->nskillParam3) / 100.0f,
                      static_cast<float>(skill->nskillParam1) / 100.0f, static_cast<float>(skill->nskillParam2) / 100.0f,
                      true, true, true);
        // A negative size is read as 0, which isSummonFuusen refuses.
        flockSize = std::max(0, skill->nskillParam4);
        summonAtOnce = skill->nskillParam5 == 1;
    }
    summonFuusenIndex = 0;
    summonFuusenCount = flockSize;
    return done;
}

// Needs an empty flock, the ready step and balloons left to make, so a second flock cannot start
// beside a living one.
bool ChrParamChibiClops::isSummonFuusen(const DataBase::UnitInfo* info) {
    return battleData && fuusenChrIDs.empty() && chibiSkillStep == kStepReady && summonFuusenCount > 0 &&
           kinds::skillOfKind(info, kKind) && isUsefulSkill(info, kinds::kWhenAttack);
}

// Makes no checks of its own; the callers decide whether it may run. One skill use pays for the
// whole flock, as the count is not touched again per balloon.
void ChrParamChibiClops::procSkillStart() {
    decNeoSkillCount();
    skillAction = kKind;
    setNeoSkillWaitFrame(kFirstBalloonFrame);
    kinds::holdThink(*this, kSummonThinkWait);
    noticeNeoSkillEffect(action(), 1, 0, 0);
    chibiSkillStep = kStepSummoning;
}

bool ChrParamChibiClops::think_First(const DataBase::UnitInfo*) {
    if (!summonAtOnce || usedSkillAtSummoned) return false;
    // The flag is saved with the battle, so a resumed unit does not repeat its opening summon.
    usedSkillAtSummoned = true;
    procSkillStart();
    return true;
}

bool ChrParamChibiClops::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    if (!isSummonFuusen(info)) return false;
    procSkillStart();
    return true;
}

int ChrParamChibiClops::think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) {
    if (chibiSkillStep == kStepSummoning) return 0;
    const int frames = ChrParam::think_Move_Front(step, info);
    // The base move is worked out first and the summon replaces it only when the unit would really
    // have stepped. Returning 0 then keeps it in place, even if step was already filled.
    if (frames >= 1 && isSummonFuusen(info)) {
        procSkillStart();
        return 0;
    }
    return frames;
}

bool ChrParamChibiClops::think_Last(const DataBase::UnitInfo*) {
    if (chibiSkillStep != kStepSummoning) return false;
    writeCollision();
    return true;
}

bool ChrParamChibiClops::neoSkillProc(const DataBase::UnitInfo*) {
    if (chibiSkillStep != kStepSummoning) return false;
    // With a flock of 3 the balloons come at about frames 48, 54 and 60. The third brings the
    // count to 0, so no new wait is armed and the step becomes flock out.
    summonFuusen();
    if (summonFuusenCount <= 0) {
        chibiSkillStep = kStepFlockOut;
        return false;
    }
    skillAction = kKind;
    setNeoSkillWaitFrame(kBalloonInterval);
    kinds::holdThink(*this, kBetweenThinkWait);
    return true;
}

IXYH ChrParamChibiClops::getPositionBornFuusen(int index) const {
    static const int kRows[] = {0, 1, -1};
    // Indexes 0, 1 and 2 give the summoner's own row, the row above it in number and the row
    // below; index 3 starts again at the own row. The index must not be negative.
    IXYH cell(myIPos.x, myIPos.y + kRows[index % 3], myIPos.h + kBalloonHeight);
    const int width = battleData ? battleData->getFieldWidth() : 0;
    const int depth = battleData ? battleData->getFieldInfo().iDepth : 0;
    // A field 20 wide keeps x within 2 to 16. The lower bound is applied last, so it wins on a
    // field too narrow for both, and also when there is no battle and the width is 0.
    cell.x = std::max(2, std::min(cell.x, width - 4));
    cell.y = std::max(0, std::min(cell.y, depth - 1));
    return cell;
}

void ChrParamChibiClops::summonFuusen() {
    if (!battleData) return;
    const int index = summonFuusenIndex;
    const IXYH cell = getPositionBornFuusen(index);
    ChrParam* made = battleData->createUnitChr(userID, kBalloonUnitID, cell, static_cast<int>(chrID), unitID, 0);
    if (made) {
        made->setMyPosAndCollision(cell);
        if (made->getUnitInfo()) {
            made->setInvincibleFrame(kBalloonStartFrames);
            kinds::holdThink(*made, kBalloonStartFrames);
        }
        kinds::announceMadeUnit(*this, *made, made->getMyIPos());
        // Only a unit of the balloon kind joins the list. The index sets how far behind the
        // summoner it will trail.
        if (auto* balloon = balloonOf(battleData, made->getChrID())) {
            balloon->initFuusen(index);
            fuusenChrIDs.push_back(made->getChrID());
        }
    }
    // The counters move even when no unit could be made; otherwise neoSkillProc would keep
    // retrying and never leave the summoning step.
    --summonFuusenCount;
    ++summonFuusenIndex;
}

// Called from the balloon's deadProc. The flock is filled up again only after the last one is
// gone: losing 2 of 3 changes nothing but the list.
void ChrParamChibiClops::receiveChildFuusenDead(unsigned id) {
    fuusenChrIDs.erase(std::remove(fuusenChrIDs.begin(), fuusenChrIDs.end(), id), fuusenChrIDs.end());
    if (!fuusenChrIDs.empty()) return;
    summonFuusenIndex = 0;
    chibiSkillStep = kStepReady;
    summonFuusenCount = flockSize;
}

void ChrParamChibiClops::cancelAllAction(CancelType type) {
    // Cut off before the first balloon, the skill is ready again. Cut off after one of 3, the
    // other two are not made, and a full flock must wait until that one dies.
    if (chibiSkillStep == kStepSummoning) chibiSkillStep = fuusenChrIDs.empty() ? kStepReady : kStepFlockOut;
    ChrParam::cancelAllAction(type);
}

void ChrParamChibiClops::deadProc() {
    if (!eraseFlag) {
        // Walks a copy, so the loop stays valid even if a balloon's reaction changes the list.
        const std::vector<unsigned> flock = fuusenChrIDs;
        for (unsigned id : flock) {
            if (auto* balloon = balloonOf(battleData, id)) balloon->receiveParentDead();
        }
    }
    ChrParam::deadProc();
}

// Must run after the saved values are read and the units exist again. Numbers that no longer lead
// to a balloon are dropped.
void ChrParamChibiClops::restartInit() {
    fuusenChrIDs.clear();
    for (int number : restoredFuusenNumbers) {
        const unsigned id = battleData ? battleData->getChrIDWithObjectNumberForRestart(number) : 0;
        if (balloonOf(battleData, id)) fuusenChrIDs.push_back(id);
    }
    restoredFuusenNumbers.clear();
}

void ChrParamChibiClops::setIndividualParameterByJson(const Json::Value& json) {
    kinds::readClamped(json, "miSummonFuusenCount", summonFuusenCount, 0, 1 << 16);
    kinds::readClamped(json, "miSummonFuusenIndex", summonFuusenIndex, 0, 1 << 16);
    kinds::readClamped(json, "miChibiSkillStep", chibiSkillStep, kStepReady, kStepFlockOut);
    kinds::readFlag(json, "mbUsedSkillAtChibiClopsSummoned", usedSkillAtSummoned);
    restoredFuusenNumbers.clear();
    const Json::Value& list = Util::JsonValue::member(json, "strFuusenObjNum");
    if (!list.isString()) return;
    // Items that are not a positive number (empty ones among them) name no balloon.
    const std::string text = list.asString();
    size_t start = 0;
    // The text "12,,7" yields 12 and 7. The loop also visits an empty item at the very end, after
    // which start passes the size and the loop stops.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        // Nine digits at most keep the value at 999999999 or below, so stoi cannot overflow an int
        // or meet a non-digit.
        if (!item.empty() && item.size() <= 9 && item.find_first_not_of("0123456789") == std::string::npos) {
            const int number = std::stoi(item);
            if (number > 0) restoredFuusenNumbers.push_back(number);
        }
        start = end + 1;
    }
}

void ChrParamChibiClops::getIndividualParameterToJsonValue(Json::Value& json) const {
    if (!fuusenChrIDs.empty()) {
        std::string text;
        for (size_t i = 0; i < fuusenChrIDs.size(); ++i) {
            if (i > 0) text += ",";
            const int number = battleData ? battleData->getObjectNumberWithChrIDForRestart(fuusenChrIDs[i]) : 0;
            // A balloon without a number leaves an empty item between the commas, which the reader
            // skips.
            if (number > 0) text += std::to_string(number);
        }
        json["strFuusenObjNum"] = text;
    }
    // flockSize and summonAtOnce are not written, because initWithUnitInfo takes them from the
    // skill data.
    json["miSummonFuusenCount"] = summonFuusenCount;
    json["miSummonFuusenIndex"] = summonFuusenIndex;
    json["miChibiSkillStep"] = chibiSkillStep;
    json["mbUsedSkillAtChibiClopsSummoned"] = usedSkillAtSummoned;
}

}  // namespace BtlServer
