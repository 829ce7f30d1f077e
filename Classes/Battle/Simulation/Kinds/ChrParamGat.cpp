/*
 * Runs a dash that ends in stabbing several enemies and striking them together. The attack think
 * resets the state, and each neoSkillProc call then runs one step, which chooses the next step and
 * its wait: dash cells, a last dash, the stab, the strike. The stab freezes the chosen enemies and
 * notes them in stabChrIDs; the strike damages and frees them. Cancelling and dying also go
 * through releaseStab, because a stabbed unit would otherwise keep its long hold.
 */
#include "Battle/Simulation/Kinds/ChrParamGat.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/RandomSelection.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamGat::kKind); }
constexpr int kDashWalkKind = 10;
// "antiGatsStabPer" above this: never stabbed.
constexpr int kMaxStabbableAnti = 99;
constexpr int kStabWaitFrames[ChrParamGat::kStabSlots] = {
    BattleChr::GAT_STAB_WAIT_FRAME_1, BattleChr::GAT_STAB_WAIT_FRAME_2, BattleChr::GAT_STAB_WAIT_FRAME_3,
    BattleChr::GAT_STAB_WAIT_FRAME_4};

Battle::IChrSize areaOf(int fourDigits) {
    Battle::IChrSize size;
    // Negative record values become 0 before the cast, which would otherwise turn them into huge
    // unsigned numbers.
    size.setWith4DigitNumber(static_cast<unsigned>(std::max(0, fourDigits)));
    return size;
}

// Called when a hold begins and again before the strike, so no stored damage from before or during
// the hold outlasts it.
void clearHeldDamage(ChrParam& unit) {
    unit.thinkSpecialDamage = 0;
    unit.thinkSpecialDamageType = 0;
    unit.thinkSpecialWaitFrame = 0;
}
}  // namespace

// The dash speeds up: the first three cells take 6, 5 and 4 frames, and later ones take 3.
int ChrParamGat::getMoveOneCellFrame() const {
    static constexpr int kFrames[] = {6, 5, 4};
    return cellsDashed >= 0 && cellsDashed < 3 ? kFrames[cellsDashed] : 3;
}

bool ChrParamGat::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info, const std::vector<unsigned>&) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kindNumber);
    if (!skill || !battleData || !isUsefulSkill(info, kinds::kWhenAttack)) return false;
    decNeoSkillCount();
    skillAction = kindNumber;
    noticeNeoSkillEffect(action(), kEffectChosen, 0, 0);
    gatStep = kStepDash;
    cellsDashed = 0;
    setNeoSkillWaitFrame(skill->nskillStartFrame);
    kinds::holdThink(*this, skill->nskillPostWaitFrame);
    gats.init(*this, info, *battleData);
    stabLimit = kStabLimit;
    // Slots hold 0 when empty; clearing them keeps ids from an earlier use out of this one.
    stabChrIDs.fill(0);
    hitChrIDs.clear();
    return true;
}

bool ChrParamGat::neoSkillProc(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kindNumber);
    if (!skill || !battleData) return false;
    switch (gatStep) {
        case kStepDash:
            updateMove(info, *skill);
            break;
        case kStepLastDash:
            lastMove(info);
            break;
        case kStepStab:
            stab(*skill);
            break;
        case kStepStrike:
            strike(*skill);
            break;
        default:
            return false;
    }
    // The step has already moved on here, so kStepStrike means that the stab has just run. The
    // extra stabWait keeps the unit from thinking before its strike is due.
    kinds::holdThink(*this, Battle::satAdd(skill->nskillPostWaitFrame, gatStep == kStepStrike ? stabWait : 0));
    return true;
}

void ChrParamGat::updateMove(const DataBase::UnitInfo* info, const DataBase::MasterSkill& skill) {
    // Read before the cell counter rises, so that the first cell gets the slowest time. With
    // nskillParam1 at 4 the cells take 6, 5, 4 and 3 frames, and the fourth call hands over to the
    // last dash.
    const int frames = getMoveOneCellFrame();
    ++cellsDashed;
    gatStep = cellsDashed < skill.nskillParam1 ? kStepDash : kStepLastDash;
    setNeoSkillWaitFrame(frames);
    const bool moved = gats.updateMove(*this, info, *battleData, frames);
    IXYH at(myIPos.x, myIPos.y, myIPos.h);
    // When the dash is blocked the unit stays in place, but the cell still counts and the damage
    // falls around its own position.
    if (moved) {
        at.x += 1;
        eventWalkSpecial(at, frames, kDashWalkKind);
    }
    // Damage is centred on the cell being entered, and hitChrIDs keeps an enemy from being hit
    // again by the next cells.
    damageArea(at, skill.nskillParam8, skill.nskillAtkScale, kinds::kDmgSkill);
}

// Neither walks the unit nor deals damage; it updates gats once more and prepares the stab.
void ChrParamGat::lastMove(const DataBase::UnitInfo* info) {
    const int frames = getMoveOneCellFrame();
    gats.updateMove(*this, info, *battleData, frames);
    noticeNeoSkillEffect(action(), kStepLastDash, 0, 0);
    gatStep = kStepStab;
    setNeoSkillWaitFrame(frames);
    // The frames of this last dash are taken off, so that dash and stab pose together fill the
    // converted 30-frame span. It has to be set here, as stab uses it for its wait.
    stabWait = getServerFrame_from_ClientSpeed(30) - frames;
}

bool ChrParamGat::isStabbed(unsigned chrID) const {
    // An id of 0 is refused first, since it would match any empty slot.
    return chrID != 0 && std::find(stabChrIDs.begin(), stabChrIDs.end(), chrID) != stabChrIDs.end();
}

void ChrParamGat::stab(const DataBase::MasterSkill& skill) {
    std::vector<Object*> found;
    const IXYH centre(myIPos.x + skill.nskillParam5, myIPos.y, myIPos.h);
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, centre, *this, areaOf(skill.nskillParam6), false, nullptr);
    std::vector<unsigned> candidates;
    Battle::RandomSelection draw;
    for (unsigned id : kinds::idsOf(found)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || unit->isInvalidGatsStab(this) || !unit->isOnLand()) continue;
        if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(action(), 0)) continue;
        const DataBase::MasterUnitParameter* master = unit->getMasterUnitParameter();
        if (!master || master->antiGatsStabPer > kMaxStabbableAnti) continue;
        // The weight falls as resistance rises: 30 gives 70, 99 gives 1, and 0 or less gives 100.
        // The item number is the candidate's index, so it must be added before the id is pushed.
        draw.addItem(static_cast<int>(candidates.size()),
                     master->antiGatsStabPer < 1 ? 100 : 100 - master->antiGatsStabPer);
        candidates.push_back(id);
    }
    int slot = 0;
    for (size_t i = 0; i < candidates.size() && slot < stabLimit; ++i) {
        int picked = 0;
        // A draw that yields nothing ends the selection, and the slots left over stay 0.
        if (!draw.getResult(picked)) break;
        ChrParam* unit = battleData->getChrParam(candidates[static_cast<size_t>(picked)]);
        if (!unit) continue;
        clearHeldDamage(*unit);
        // The hold is set directly and is meant to last until releaseStab replaces it with a short
        // wait.
        unit->thinkWaitFrame = kStabbedHoldFrame;
        unit->thinkSpecial = true;
        // Slots fill from 0 without gaps, and the slot number later decides how long the enemy
        // waits after release.
        stabChrIDs[static_cast<size_t>(slot++)] = unit->getChrID();
    }
    // A notice carries two numbers, so the four slots go out in two notices, ahead of the one that
    // announces the stab itself.
    noticeNeoSkillEffect(action(), kEffectStabSlots12, static_cast<int>(stabChrIDs[0]),
                         static_cast<int>(stabChrIDs[1]));
    noticeNeoSkillEffect(action(), kEffectStabSlots34, static_cast<int>(stabChrIDs[2]),
                         static_cast<int>(stabChrIDs[3]));
    noticeNeoSkillEffect(action(), kStepStab, 0, 0);
    gatStep = kStepStrike;
    setNeoSkillWaitFrame(stabWait);
}

void ChrParamGat::strike(const DataBase::MasterSkill& skill) {
    noticeNeoSkillEffect(action(), kStepStrike, 0, 0);
    // Clearing the list lets enemies already hit during the dash be hit again by the strike.
    hitChrIDs.clear();
    const DataBase::PowerParam power = kinds::scaledPower(*this, skill.nskillParam7);
    for (unsigned id : stabChrIDs) {
        ChrParam* unit = id ? battleData->getChrParam(id) : nullptr;
        if (!unit) continue;
        // The special hold is ended before the damage call, so the strike meets a unit that is no
        // longer marked.
        unit->thinkSpecial = false;
        clearHeldDamage(*unit);
        unit->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
        // Listing the stabbed units keeps the area damage below from hitting them a second time.
        hitChrIDs.push_back(id);
    }
    const IXYH centre(myIPos.x + skill.nskillParam2, myIPos.y, myIPos.h);
    damageArea(centre, skill.nskillParam3, skill.nskillParam4, kinds::kDmgSkillArea);
    gats.setWaitFrame(*battleData);
    gats.endMove(*battleData);
    releaseStab(true);
    gatStep = kStepFinished;
}

void ChrParamGat::damageArea(const IXYH& pos, int area, int percent, Battle::DmgType type) {
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, pos, *this, areaOf(area), false, nullptr);
    const DataBase::PowerParam power = kinds::scaledPower(*this, percent);
    // Ids are looked up afresh because an earlier hit may have removed a unit. Stabbed units are
    // skipped, as the strike deals with them separately.
    for (unsigned id : kinds::idsOf(found)) {
        ChrParam* unit = battleData->getChrParam(id);
        if (!unit || isStabbed(id) || !unit->isOnLand()) continue;
        if (std::find(hitChrIDs.begin(), hitChrIDs.end(), id) != hitChrIDs.end()) continue;
        if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(action(), 0)) continue;
        unit->damageToAttack(chrID, getMasterUnitID(), power, type, false, false);
        hitChrIDs.push_back(id);
    }
}

void ChrParamGat::releaseStab(bool invincible) {
    for (size_t i = 0; i < stabChrIDs.size(); ++i) {
        ChrParam* unit = stabChrIDs[i] && battleData ? battleData->getChrParam(stabChrIDs[i]) : nullptr;
        // The slot is emptied even if its unit is gone, so a second release finds nothing to do.
        stabChrIDs[i] = 0;
        if (!unit) continue;
        kinds::holdThink(*unit, kStabWaitFrames[i]);
        if (invincible) unit->setInvincibleFrame(kStabWaitFrames[i]);
    }
}

// Stops the skill from whatever step it has reached. Released enemies get no invincibility here,
// unlike after a strike, and with kStepNone a later neoSkillProc call does nothing.
void ChrParamGat::cancelGatSkill() {
    if (battleData) {
        gats.setWaitFrame(*battleData);
        gats.endMove(*battleData);
    }
    releaseStab(false);
    gatStep = kStepNone;
}

void ChrParamGat::cancelAllAction(CancelType type) {
    cancelGatSkill();
    ChrParam::cancelAllAction(type);
    noticeNeoSkillEffect(action(), kEffectCancelled, static_cast<int>(type), 0);
}

// The stabbed enemies are let go before the base class handles the death, while this unit's slots
// can still be used.
void ChrParamGat::deadProc() {
    cancelGatSkill();
    ChrParam::deadProc();
}

}  // namespace BtlServer
