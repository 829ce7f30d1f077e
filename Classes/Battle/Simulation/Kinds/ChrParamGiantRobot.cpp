/*
 * Boots a robot in stages, lets other units board it and turns them into extra strength, then
 * gives it a punch that reaches further step by step. think_First drives the boot, calling
 * boardRiders and at last powerUp, after which normal thinking goes on. checkUseSkill then chooses
 * a punch, and neoSkillProc carries it through its steps and back to kStepActive. robotStep is
 * shared by both halves and decides which of them may act. The boot state can be written to and
 * read from JSON, and a restored robot announces itself again on its next think.
 */
#include "Battle/Simulation/Kinds/ChrParamGiantRobot.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "Battle/Simulation/Kinds/KindBonus.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/Kinds/UnitHandOver.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/JsonValue.h"

namespace BtlServer {

namespace {
DataBase::NeoSkillAction action() { return static_cast<DataBase::NeoSkillAction>(ChrParamGiantRobot::kKind); }
constexpr int kWhenAttackOrShoot = 7;
constexpr int kFramesPerSecond = 30;
// The boot's end holds the robot this long before the power-up; the
// invincibility of the boot outlasts it by a second.
constexpr int kBootEndWait = 38;
// Two frames longer than kBootEndWait, so the protection does not run out before powerUp clears
// it.
constexpr int kBootEndInvincible = 40;
constexpr int kRiderInvincible = 1000;
constexpr int kPunchChosenWait = 24;
// Must outlast the whole punch. With a length of 5 the waits add up to 24 + 1 + 5 * 2 + 15 = 50
// frames.
constexpr int kPunchHold = 150;
constexpr int kPunchStepFrame = 2;
constexpr int kPunchEndFrame = 15;
// Indexed up to kMaxRiders when saving and loading, so both arrays need one key for each slot.
const char* const kSlotKeys[] = {"iRide0", "iRide1", "iRide2"};
const char* const kSlotFrameKeys[] = {"iRideFrame0", "iRideFrame1", "iRideFrame2"};

// True on whole seconds only: 90 frames left counts as second 3, while 89 and 0 give nothing.
bool isCountDownSecond(int framesLeft) { return framesLeft > 0 && framesLeft % kFramesPerSecond == 0; }

bool isKnownStep(int step) {
    return step == ChrParamGiantRobot::kStepSummoned || step == ChrParamGiantRobot::kStepBooting ||
           step == ChrParamGiantRobot::kStepPowerUp || step == ChrParamGiantRobot::kStepActive ||
           step == ChrParamGiantRobot::kStepPunching || step == ChrParamGiantRobot::kStepPunchEnd;
}

// Positions of the other team have to be read in the viewer's coordinates before x values can be
// compared.
IXYH cellSeenBy(const Object& object, const Object& viewer) {
    return object.getTeamIndexOfObj() == viewer.getTeamIndexOfObj() ? object.getMyIPos()
                                                                     : object.getMyIPosOnEnemy();
}
}  // namespace

// Set for the length of the boot; think_First switches it off once the robot is past the power-up.
ChrParamGiantRobot::ChrParamGiantRobot() { setEraseCollisionToEnemy(true); }

// Boot -------------------------------------------------------------------------------

bool ChrParamGiantRobot::think_First(const DataBase::UnitInfo* info) {
    // The flag is cleared first, so a restored state is announced once.
    if (restartFlag) {
        restartFlag = false;
        setRestart();
    }
    if (robotStep > kStepPowerUp) {
        setEraseCollisionToEnemy(false);
        return false;
    }
    for (int i = 0; i < kMaxRiders; ++i) {
        if (rideSlots[i] == kSlotEmpty) continue;
        // The equality holds for a single frame of the climb, as the counter moves on right after,
        // so a climb is not counted in rideEnd twice.
        if (rideFrames[i] == kClimbFrame) {
            noticeNeoSkillEffect(action(), kEffectClimbed, i, 0);
            ++rideEnd;
        }
        rideFrames[i] = Battle::satAdd(rideFrames[i], 1);
    }
    if (robotStep == kStepSummoned) {
        const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
        // Found before the effect is sent, because clients get it as a parameter; setRestart sends
        // the same stored value.
        rideMove = getRidePointMove(info);
        noticeNeoSkillEffect(action(), kStepSummoned, rideMove, 0);
        frameCount = 0;
        robotStep = kStepBooting;
        bootFrame = skill ? std::max(0, skill->nskillParam4) : 0;
        // With nskillParam4 at 150 the robot boots for 150 frames and is invincible for 180, which
        // leaves room for a rider still climbing when the time is up.
        setInvincibleFrame(Battle::satAdd(bootFrame, kFramesPerSecond));
        if (isCountDownSecond(bootFrame)) noticeNeoSkillEffect(action(), kEffectCountDown, bootFrame / 30, 0);
    } else if (robotStep == kStepBooting) {
        // Runs before frameCount goes up, so riders can still board on the last frame of the boot.
        boardRiders(info);
        ++frameCount;
        // The boot ends when the time is up or three riders have climbed in, but not while a climb
        // is unfinished. A rider who boards at frame 149 of 150 therefore delays the end until its
        // climb is done.
        if ((frameCount >= bootFrame || rideEnd > 2) && rideEnd == rideNum) {
            noticeNeoSkillEffect(action(), kStepPowerUp, 0, 0);
            frameCount = 0;
            robotStep = kStepPowerUp;
            kinds::holdThink(*this, kBootEndWait);
            setInvincibleFrame(kBootEndInvincible);
        } else if (isCountDownSecond(bootFrame - frameCount)) {
            noticeNeoSkillEffect(action(), kEffectCountDown, (bootFrame - frameCount) / kFramesPerSecond, 0);
        }
    } else if (robotStep == kStepPowerUp) {
        powerUp(info);
    }
    return true;
}

void ChrParamGiantRobot::boardRiders(const DataBase::UnitInfo*) {
    if (!battleData) return;
    std::vector<Object*> found;
    const IXYH centre(myIPos.x - 2, myIPos.y, myIPos.h);
    battleData->enumerateChrParamOfOverlapFriendUnit(found, centre, *this, Battle::IChrSize(4, 4, 3, 3), false,
                                                     nullptr);
    for (unsigned id : kinds::idsOf(found)) {
        // Checked for each candidate, since board() fills a slot within this loop. It also closes
        // boarding while a late climb delays the boot's end.
        if (rideNum >= kMaxRiders || frameCount >= bootFrame) break;
        ChrParam* rider = battleData->getChrParam(id);
        if (!rider || rider == this || rider->getNeoSkillAction() != kRiderKind || rider->invincibleFrame > 0) continue;
        if (!rider->isTargetOfAttack(static_cast<int>(chrID)) || !rider->isEnableRideGiantRobot()) continue;
        board(*rider);
    }
}

// The caller must make sure that rideNum is below kMaxRiders, as it is the index of the slot
// filled here. Who owns the rider decides which bonus powerUp adds for it.
void ChrParamGiantRobot::board(ChrParam& rider) {
    const int slot = rider.getUserID() == userID ? kSlotOwnUser : kSlotOtherUser;
    rideSlots[static_cast<size_t>(rideNum)] = slot;
    rideFrames[static_cast<size_t>(rideNum)] = 0;
    noticeNeoSkillEffect(action(), kEffectRiderBoards, slot, static_cast<int>(rider.getChrID()));

    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    // The robot takes over the rider's beans only if its master data allows the pickup and it
    // carries none yet; otherwise the rider is told to cancel them.
    if (!master || master->antiOniBeansPickupPer != 0 || oniBeansFloorChrID != 0) {
        rider.noticeCancelToDamageFloorOniBeans(true);
    } else if (DamageFloorOniBeans* beans = kinds::releaseBeans(rider, false)) {
        // Beans from the other side change teams before the robot carries them, and clients are
        // told.
        if (beans->getTeamIndexOfObj() != getTeamIndexOfObj()) {
            beans->changeTeamIndexChangeForSwitchSide();
            beans->noticeTeamIndexChangeToClient();
        }
        kinds::carryBeans(*this, *beans, true);
    }
    rider.setInvincibleFrame(kRiderInvincible);
    rider.clearCollision();
    // The rider lives on in the robot: it leaves without counting as defeated.
    kinds::leaveWithoutDefeat(rider);
    // Raised last, because the slot writes above use the old value as their index.
    ++rideNum;
}

// Adds up a percentage from the base value and each rider. With 120 as base, 20 for an own rider
// and 30 for another user's, two own riders and one other give 120 + 40 + 30 = 190.
void ChrParamGiantRobot::powerUp(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (info && skill) {
        int percent = skill->nskillParam5;
        for (int slot : rideSlots) {
            if (slot == kSlotOwnUser) percent = Battle::satAdd(percent, skill->nskillParam6);
            if (slot == kSlotOtherUser) percent = Battle::satAdd(percent, skill->nskillParam7);
        }
        const int maxHp = info->getMaxHp();
        const int atk = info->getPowAtk().calculated;
        const int def = info->getPowDef();
        // Only the part above the normal value is stored: 1000 max hp at 190 percent gives a
        // plsMaxHp of 900.
        plsMaxHp = Battle::satSub(kinds::ceilRatio(maxHp, percent, 100), maxHp);
        plsAtk = Battle::satSub(kinds::ceilRatio(atk, percent, 100), atk);
        plsDef = Battle::satSub(kinds::ceilRatio(def, percent, 100), def);
        // Hp rises by the same amount as max hp, so damage taken earlier is not healed in full.
        // plsMaxHp has to be set before this line.
        hp = std::min(Battle::satAdd(hp, plsMaxHp), getMaxHp());
    }
    noticeNeoSkillEffect(action(), kEffectPoweredUp, getMaxHp(), hp);
    // Reached even without skill data, so the robot becomes active without a bonus instead of
    // staying in the boot.
    robotStep = kStepActive;
    setInvincibleFrame(0);
}

// Returns how far the boarding point shifts because of a base nearby, or 0 if none matters.
int ChrParamGiantRobot::getRidePointMove(const DataBase::UnitInfo*) const {
    if (!battleData) return 0;
    std::vector<Object*> found;
    const IXYH from(myIPos.x - 3, myIPos.y, myIPos.h);
    battleData->enumerateChrParamOfOverlapBuildingUnit(found, from, *this, Battle::IChrSize(3, 0, 0, 0), nullptr);
    for (const Object* object : found) {
        const BuildingParam* building = object ? object->castBuildingParam() : nullptr;
        if (!building || !building->isBase()) continue;
        const int d = cellSeenBy(*building, *this).x - from.x;
        if (d > 2) return 0;
        // A base at distance 0 gives 2, and distances 1 and 2 both give 3, as the result 4 is
        // replaced by 3.
        return d + 2 == 4 ? 3 : d + 2;
    }
    return 0;
}

// Punch ------------------------------------------------------------------------------

bool ChrParamGiantRobot::isEnableTargetGiantRobot(const DataBase::UnitInfo* info, const ChrParam* target) const {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!target || !skill || !target->isTargetOfAttack(static_cast<int>(chrID))) return false;
    return skill->nskillParam8 != 0 || target->isLargeUnit();
}

// Shared by the attack and the shoot cancel. A use is spent only after the step, a suitable target
// and the skill condition have all been checked.
bool ChrParamGiantRobot::checkUseSkill(const DataBase::UnitInfo* info, const std::vector<unsigned>& targets) {
    const DataBase::MasterSkill* skill = kinds::skillOfKind(info, kKind);
    if (!skill || robotStep != kStepActive || !battleData) return false;
    Battle::FindChrInfoArray found;
    battleData->getCollision().enumerateSearchEnemy(found, *this, myIPos, refSearchOffsetArray(),
                                                    FieldCollision::COLLICHECKBIT_LAND_OR_SKY);
    bool acceptable = false;
    for (const Battle::FindChrInfo& entry : found.getInfos()) {
        if (isEnableTargetGiantRobot(info, battleData->getChrParam(entry.chrID))) {
            acceptable = true;
            break;
        }
    }
    // The given targets are tried only if the search around the robot found nothing suitable.
    for (size_t i = 0; !acceptable && i < targets.size(); ++i)
        acceptable = isEnableTargetGiantRobot(info, battleData->getChrParam(targets[i]));
    if (!acceptable || !isUsefulSkill(info, kWhenAttackOrShoot)) return false;
    decNeoSkillCount();
    // At least one row and one step, so even a value of 0 in the data gives a punch that can hit.
    punchRows = std::max(1, skill->nskillParam1);
    punchLength = std::max(1, skill->nskillParam2);
    punchOffsetX = skill->nskillParam3;
    // The list belongs to one punch; without clearing it, targets of the last punch would be
    // skipped.
    punchHits.clear();
    noticeNeoSkillEffect(action(), kEffectPunchChosen, 0, 0);
    setNeoSkillWaitFrame(kPunchChosenWait);
    kinds::holdThink(*this, kPunchHold);
    return true;
}

bool ChrParamGiantRobot::think_UseSkillWithAttackCancel(const DataBase::UnitInfo* info,
                                                        const std::vector<unsigned>& targets) {
    return checkUseSkill(info, targets);
}

bool ChrParamGiantRobot::think_UseSkillWithShootCancel(const DataBase::UnitInfo* info,
                                                       const std::vector<unsigned>& targets) {
    return checkUseSkill(info, targets);
}

// Goes from active to punching to the end step and back. A length of 3 takes three damage steps,
// then one more call that only sets the end wait, then the call that returns to active.
bool ChrParamGiantRobot::neoSkillProc(const DataBase::UnitInfo* info) {
    if (robotStep == kStepActive) {
        noticeNeoSkillEffect(action(), kStepPunching, 0, 0);
        punchProgress = 0;
        robotStep = kStepPunching;
        setNeoSkillWaitFrame(1);
    } else if (robotStep == kStepPunching) {
        if (punchProgress < punchLength) {
            // Raised before the damage, so the first step already reaches one cell.
            ++punchProgress;
            skillDamage(info);
            setNeoSkillWaitFrame(kPunchStepFrame);
        } else {
            robotStep = kStepPunchEnd;
            setNeoSkillWaitFrame(kPunchEndFrame);
        }
    } else if (robotStep == kStepPunchEnd) {
        noticeNeoSkillEffect(action(), kStepPunchEnd, 0, 0);
        robotStep = kStepActive;
        const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
        kinds::holdThink(*this, skill ? skill->nskillPostWaitFrame : 0);
    }
    return true;
}

void ChrParamGiantRobot::skillDamage(const DataBase::UnitInfo* info) {
    const DataBase::MasterSkill* skill = info ? info->getMasterSkill() : nullptr;
    if (!battleData || !skill) return;
    DataBase::PowerParam power = getPowAtk();
    // A scale of 0 or less means full attack power, not zero damage.
    if (skill->nskillAtkScale > 0) power.scaleWithPercent(skill->nskillAtkScale);
    std::vector<Object*> found;
    const IXYH centre(myIPos.x + punchOffsetX, myIPos.y, myIPos.h);
    // The area grows from the same centre, so each step covers the earlier cells again and relies
    // on punchHits not to hit a target twice.
    const Battle::IChrSize area(std::min(punchProgress, punchLength), 0, punchRows, punchRows);
    battleData->enumerateChrParamOfOverlapEnemyUnit(found, centre, *this, area, true, nullptr);
    for (unsigned id : kinds::idsOf(found)) {
        Object* target = battleData->getObject(id);
        // A target joins the list before the avoid check, so a unit that avoided the punch is not
        // tried again by later steps.
        if (!target || !kinds::joinHitList(punchHits, id)) continue;
        if (ChrParam* unit = target->castChrParam()) {
            if (!unit->isTargetOfAttack(static_cast<int>(chrID)) || unit->isAvoidSkill(action(), 0)) continue;
        }
        target->damageToAttack(chrID, getMasterUnitID(), power, kinds::kDmgSkill, false, false);
    }
}

// Only the punch steps fall back to active; a boot or power-up in progress keeps its step.
void ChrParamGiantRobot::cancelAllAction(CancelType type) {
    ChrParam::cancelAllAction(type);
    // A punch in progress is dropped without its end step.
    if (robotStep >= kStepActive && robotStep <= kStepPunchEnd) robotStep = kStepActive;
}

// Resume -------------------------------------------------------------------------------

void ChrParamGiantRobot::setRestart() {
    if (robotStep <= 6) {
        noticeNeoSkillEffect(action(), kEffectResumeBooting, rideMove, 0);
        // The countdown shows whole seconds, so it is sent here only if the robot was saved on
        // one.
        if (isCountDownSecond(bootFrame - frameCount))
            noticeNeoSkillEffect(action(), kEffectCountDown, (bootFrame - frameCount) / kFramesPerSecond, 0);
    } else if (robotStep == kStepPowerUp) {
        noticeNeoSkillEffect(action(), kStepPowerUp, 0, 0);
    } else {
        noticeNeoSkillEffect(action(), kEffectPoweredUp, getMaxHp(), hp);
    }
    rideEnd = rideNum;
    // Empty slots are sent too, so clients receive the state of every slot.
    for (int i = 0; i < kMaxRiders; ++i) noticeNeoSkillEffect(action(), kEffectResumeSlot, i, rideSlots[i]);
}

// Keys and fields must match those in setIndividualParameterByJson; a key changed on one side only
// would leave its field unrestored.
void ChrParamGiantRobot::getIndividualParameterToJsonValue(Json::Value& out) const {
    out["iGiantRobotStep"] = robotStep;
    out["iFrameCount"] = frameCount;
    out["iBootFrame"] = bootFrame;
    out["iRideNum"] = rideNum;
    out["iRideEnd"] = rideEnd;
    for (int i = 0; i < kMaxRiders; ++i) {
        out[kSlotKeys[i]] = rideSlots[i];
        out[kSlotFrameKeys[i]] = rideFrames[i];
    }
    out["iRideMove"] = rideMove;
}

void ChrParamGiantRobot::setIndividualParameterByJson(const Json::Value& in) {
    auto read = [&in](const char* key, int32_t& field, int low, int high) {
        // A missing key leaves the field as it is, and a value out of range is pulled to the
        // nearest limit.
        if (in.isMember(key)) field = std::max(low, std::min(Util::JsonValue::getInt(in, key), high));
    };
    if (in.isMember("iGiantRobotStep")) {
        const int step = Util::JsonValue::getInt(in, "iGiantRobotStep");
        // An unknown step is ignored rather than clamped, since a neighbouring number need not be
        // a valid step.
        if (isKnownStep(step)) robotStep = step;
    }
    read("iFrameCount", frameCount, 0, INT32_MAX);
    read("iBootFrame", bootFrame, 0, INT32_MAX);
    read("iRideNum", rideNum, 0, kMaxRiders);
    // Must come after iRideNum, which is its upper limit: with 2 riders, a stored rideEnd of 3
    // becomes 2.
    read("iRideEnd", rideEnd, 0, rideNum);
    for (int i = 0; i < kMaxRiders; ++i) {
        if (in.isMember(kSlotKeys[i])) {
            const int slot = Util::JsonValue::getInt(in, kSlotKeys[i]);
            if (slot >= kSlotEmpty && slot <= kSlotOtherUser) rideSlots[i] = slot;
        }
        read(kSlotFrameKeys[i], rideFrames[i], 0, INT32_MAX);
    }
    // The limits match what getRidePointMove gives for a base at or beyond the search point.
    read("iRideMove", rideMove, 0, 3);
    // The effects are left to the next think_First, which runs setRestart with all fields loaded.
    restartFlag = true;
}

}  // namespace BtlServer
