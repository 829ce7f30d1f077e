// How a unit moves over the grid: the walk toward an enemy and the normal
// way (forward, back to the start cell, standing), whether a cell may be
// entered, the frames of a step, and the forced moves: sliding on
// quicksand, the pull of a gravity floor, the fall from the castle wall and
// the change of sides. The walk itself happens in the walk event; this side
// chooses the cell and the frames and queues the event.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/BuildingParamIce.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

// The own-side steps of the eight search directions 1 to 8.
const int kStepOfDirection[9][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};

constexpr int kFieldTypeDesert = 2;
constexpr int kFieldTypeIce = 9;
// Stored in moveSpeedType and also handed on as the walk kind: queueWalk passes any nonzero type
// to eventWalkSpecial.
constexpr int kMoveSpeedTypeIce = 9;
// Frames of the normal and the attack step without a record.
constexpr int kDefaultFrameMoveNormal = 60;
constexpr int kDefaultFrameMoveAttack = 40;
constexpr int kDefaultQsandSlideFrame = 20;
// The friend finder searches friends instead of enemies.
constexpr int kFriendSearcherUnitID = 25010;
// A unit of this kind walks through a giant robot that gave up its collision.
constexpr int kRiderKind = 44;
constexpr int kGiantRobotKind = 65;
// Shooters of their own team stop once the field's end lies within reach.
constexpr int kShootsOwnTeamBit = 0x20;
// Attempts in a row that an overlapped body holds the unit back.
constexpr int kMaxBlockedAttempts = 6;
// The entered cells a move check keeps between calls; a longer list is let go.
constexpr std::size_t kKeptMoveCells = 256;
constexpr int kSideSwitchWaitFrame = 45;
constexpr int kWallFallFrames = 60;
constexpr int kWallFallDamageType = 15;
// Set at the start of each pull attempt, so an attempt that fails is repeated ten calls later; a
// pull that succeeds overwrites it with the frames of its slide.
constexpr int kGravityRetryFrames = 10;
constexpr int kGravityStepPercent = 100;
// A diagonal step covers about 1.4 cells, so it takes 1.4 times the frames of a straight one: a
// pull of 15 frames becomes 21.
constexpr int kGravityDiagonalStepPercent = 140;
constexpr int kSlideKindQuicksand = 0;
constexpr int kSlideKindGravity = 1;
constexpr CancelType kCancelWallFall = static_cast<CancelType>(2);
constexpr CancelType kCancelSwitchSide = static_cast<CancelType>(8);

// A whole frame count, held inside the int range (bonuses come from outside records).
int toFrames(double value) {
    // Written as a negated comparison so that NaN, for which every comparison is false, also ends
    // here. Casting NaN or an out-of-range double to int is undefined, so both limits are tested
    // before the cast.
    if (!(value < 2147483647.0)) return 2147483647;
    if (value < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(value);
}

// Worked in float, as the ratios are kept.
int ceilDiv(float value, float divisor) { return toFrames(std::ceil(static_cast<double>(value / divisor))); }

int sign(int v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

const DataBase::MasterData* masterData() { return BattleData::MDPtr(); }

}  // namespace

// Frames ---------------------------------------------------------------------

int ChrParam::getCalculatedFrameMoveNormal() const {
    const DataBase::UnitInfo* info = getUnitInfo();
    // The bonus is added before the speed conditions, so speed-up and slow scale it too. The
    // saturating add keeps a huge bonus from wrapping around.
    const int base = Battle::satAdd(info ? info->getFrmMoveN() : kDefaultFrameMoveNormal, plsFrmMvN);
    return calcMoveFrame(info, base);
}

int ChrParam::getCalculatedFrameMoveAttack() const {
    const DataBase::UnitInfo* info = getUnitInfo();
    const int base = Battle::satAdd(info ? info->getFrmMoveA() : kDefaultFrameMoveAttack, plsFrmMvA);
    return calcMoveFrame(info, base);
}

// Applies the changes in a fixed order: speed-up divides the base, slow multiplies the result, and
// ice comes last because its limit is measured against the untouched base. With base 60, a
// speed-up ratio of 1.5, a slow ratio of 2 and 200 percent ice, the frames go 60, 40, 80, 40.
int ChrParam::calcMoveFrame(const DataBase::UnitInfo* info, int base) const {
    int frames = base;
    // The ratio test keeps the division valid. A unit in berserkMode or under moveModeLock gets no
    // speed-up, but slow and ice below still apply to it.
    if (condition.isEffective(DataBase::CONDITION_SPEED_UP) && speedUpRatio > 0.f && !berserkMode &&
        !moveModeLock) {
        frames = ceilDiv(static_cast<float>(base), speedUpRatio);
    }
    frames = moveFrameChangeBySkillCondition(info, frames);
    return moveFrameChangeByThinkMoveSpeedType(frames, base);
}

int ChrParam::moveFrameChangeBySkillCondition(const DataBase::UnitInfo* info, int frames) const {
    if (!info || !condition.isEffective(DataBase::CONDITION_SLOW)) return frames;
    return toFrames(std::ceil(static_cast<double>(static_cast<float>(frames) * slowMoveRatio)));
}

int ChrParam::moveFrameChangeByThinkMoveSpeedType(int frames, int base) const {
    // A percent of 0 or less cannot speed anything up (and must not divide).
    if (moveSpeedType != kMoveSpeedTypeIce || moveSpeedPercent <= 0) return frames;
    const float s = static_cast<float>(moveSpeedPercent) / 100.f;
    // The ice bonus may not bring a step below the base divided by the percent. With base 60 and
    // 150 percent the limit is 40: 60 frames become 40, 45 frames would become 30 but stop at 40,
    // and 35 frames, already faster than the limit, stay 35.
    const int fastest = ceilDiv(static_cast<float>(base), s);
    if (frames < fastest) return frames;
    const int sped = ceilDiv(static_cast<float>(frames), s);
    return sped > fastest ? sped : fastest;
}

// Must run before the step's frames are calculated and before queueWalk, as both read the two
// fields set here. They are cleared first so that a bonus from an earlier step cannot carry over.
// The step itself is not used: what counts is the floor under the unit's present cell, not the one
// it is heading for.
void ChrParam::updateThinkMoveSpeedType(const IXYH&) {
    moveSpeedType = 0;
    moveSpeedPercent = 0;
    if (!battleData) return;
    if (battleData->getFieldType(masterData()) != kFieldTypeIce) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info || !info->isIceSpeedUp()) return;
    const BuildingParam* floor = battleData->getBuildingParam(battleData->getCollision().getFloorChrID(battleIPos));
    const BuildingParamIce* ice = floor ? floor->castBuildingParamIce() : nullptr;
    const int percent = ice ? ice->getIceSpeedUpPer() : 0;
    if (percent <= 0) return;
    moveSpeedType = kMoveSpeedTypeIce;
    moveSpeedPercent = percent;
}

int ChrParam::getCurrentMoveType() const {
    const DataBase::MasterUnitParameter* master = getMasterUnitParameter();
    // Zero matches none of the move types that think_MoveNormal acts on.
    if (!master) return 0;
    return isOnLand() ? master->mvTypeLand : master->mvTypeSky;
}

const DataBase::SearchOfsArray& ChrParam::refSearchOffsetArray() const {
    // The method returns a reference, so the empty array has to outlive the call.
    static const DataBase::SearchOfsArray kEmpty;
    const DataBase::UnitInfo* info = getUnitInfo();
    return info ? info->searchOfs : kEmpty;
}

// Walks ----------------------------------------------------------------------

bool ChrParam::isEnableExecEventWalk(const IXYH&, int, int kind) const {
    // A staggered unit cannot walk in any way, while the debuff stops every walk except the one
    // kind made to ignore it.
    if (staggerFrame > 0) return false;
    return !hasGatDebuff() || kind == kWalkKindDespiteGatDebuff;
}

void ChrParam::eventWalkSpecial(const IXYH& cell, int frames, int kind) {
    pushBackEvent(Event_Walk::createSpecial(serverInstance, userID, chrID, cell, frames, kind));
}

// Leaves myIPos as it is and only queues the event. The target is a cell in the unit's own-side
// frame, and the think wait is set to the length of the step so that both run for the same number
// of frames.
void ChrParam::queueWalk(const IXYH& target, int frames) {
    if (moveSpeedType != 0) {
        eventWalkSpecial(target, frames, moveSpeedType);
    } else {
        pushBackEvent(Event_Walk::create(serverInstance, userID, chrID, target, frames));
    }
    thinkWaitFrame = frames;
    thinkSpecial = false;
}

// Gathers everything the unit may head for into one list, then takes the first entry whose
// direction leads to a cell it can enter. Returns false when no walk was queued.
bool ChrParam::think_MoveToEnemy(const DataBase::UnitInfo* info) {
    if (!battleData) return false;
    const FieldCollision& grid = battleData->getCollision();
    const DataBase::SearchOfsArray& ofs = refSearchOffsetArray();
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    const int unit = getMasterUnitID();

    Battle::FindChrInfoArray found;
    if (unit == kFriendSearcherUnitID) {
        grid.enumerateSearchFriend(found, *this, myIPos, ofs, FieldCollision::COLLICHECKBIT_LAND_OR_SKY, unit);
    } else {
        // With mvBothSearch set the unit looks for enemies on land and in the sky; otherwise it
        // looks on the levels that belong to its own collision level.
        const uint8_t bits = (master && master->mvBothSearch != 0)
                                 ? FieldCollision::COLLICHECKBIT_LAND_OR_SKY
                                 : FieldCollision::GetCollisionCheckBitForCollisionLevel(getCollisionLevel());
        grid.enumerateSearchEnemy(found, *this, myIPos, ofs, bits);
        // Giant robots of the own team, and food floors further down, join the same list as the
        // enemies, so the loop below treats them as targets like any other.
        if (isEnableRideMoveGiantRobot()) {
            Battle::FindChrInfoArray robots;
            grid.enumerateSearchFriendGiantRobot(robots, *this, myIPos, ofs, bits, unit);
            if (robots.getChrCount() > 0) {
                for (const Battle::FindChrInfo& e : robots.getInfos()) found.appendChr(e);
            }
        }
        if (isEnableEatFood()) {
            Battle::FindChrInfoArray food;
            battleData->enumerateSearchMyTeamDamageFloor(food, *this, myIPos, ofs, DataBase::DAMAGE_FLOOR_TYPE_FOOD);
            if (food.getChrCount() > 0) {
                for (const Battle::FindChrInfo& e : food.getInfos()) found.appendChr(e);
            }
        }
    }

    IXYH step;
    bool chosen = false;
    for (const Battle::FindChrInfo& e : found.getInfos()) {
        // The value is used as an index into the step table, so anything outside 1 to 8 must be
        // dropped here. Entry 0 of the table is no step at all.
        if (e.value < 1 || e.value > 8) continue;
        const int sx = kStepOfDirection[e.value][0];
        const int sy = kStepOfDirection[e.value][1];
        // A blocked diagonal is split into its two straight parts. Direction 2 tries (1, 1), then
        // (1, 0), then (0, 1); a straight direction has no such fallback and the next target is
        // tried. Each isAbleToMoveTo call may also advance the blocked-attempt counters, so the
        // number of calls matters.
        if (isAbleToMoveTo(myIPos + IXYH(sx, sy, 0))) {
            step.set(sx, sy, 0);
        } else if (sx != 0 && sy != 0 && isAbleToMoveTo(myIPos + IXYH(sx, 0, 0))) {
            step.set(sx, 0, 0);
        } else if (sx != 0 && sy != 0 && isAbleToMoveTo(myIPos + IXYH(0, sy, 0))) {
            step.set(0, sy, 0);
        } else {
            continue;
        }
        chosen = true;
        break;
    }
    if (!chosen) {
        IXYH push;
        // Targets exist but every way is blocked. A unit outside the field then takes the step
        // isOutOfField gives it, without asking isAbleToMoveTo. With no target at all the position
        // is not even checked.
        if (found.empty() || !isOutOfField(push)) return false;
        step = push;
    }
    // The speed type has to be settled first: the frame calculation and the choice of walk event
    // in the next line both depend on it.
    updateThinkMoveSpeedType(step);
    queueWalk(myIPos + step, getCalculatedFrameMoveAttack());
    return true;
}

bool ChrParam::think_MoveNormal(const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    if (!master) return false;
    // A move type below 1 for the level the unit is on now means it does not move there, whatever
    // the type for the other level says.
    if (isOnLand() && master->mvTypeLand < 1) return false;
    if (!isOnLand() && master->mvTypeSky < 1) return false;
    // Standing on the wall.
    if (isOnLand() && myIPos.h > 0) return false;

    IXYH step;
    int frames = 0;
    switch (getCurrentMoveType()) {
        case 1:
            frames = think_Move_Front(step, info);
            break;
        case 2:
            frames = think_Move_ToStartPos(step, info);
            // Zero frames mean the unit is already on its start cell, so it stands for a while
            // instead of reporting that it found nothing to do.
            if (frames == 0) return standAWhile();
            break;
        case 3:
            return standAWhile();
        case 4:
            // Waits for the time in the unit's own record rather than a random one. Without a
            // positive wait the method reports that nothing was done.
            if (master->frmWait <= 0) return false;
            thinkWaitFrame = master->frmWait;
            thinkSpecial = false;
            writeCollision();
            return true;
        default:
            return false;
    }
    // The way forward is blocked or the unit has reason to stop, so no walk is queued.
    if (frames < 1) return false;
    queueWalk(myIPos + step, frames);
    return true;
}

bool ChrParam::standAWhile() {
    thinkWaitFrame = Util::Rand(20) + 20;
    thinkSpecial = false;
    writeCollision();
    return true;
}

// Tries straight ahead, then one diagonal on a random side, then a pure sidestep. Returns the
// frames of the step, or 0 when the unit stays; step holds a usable value only when the result is
// above 0.
int ChrParam::think_Move_Front(IXYH& step, const DataBase::UnitInfo* info) {
    const DataBase::MasterUnitParameter* master = info ? info->getMasterUnitParameter() : nullptr;
    // With a field width of 30 and the unit at x 25, five cells remain, so a reach of 5 or more
    // stops it. The subtraction is done in 64 bits so that it cannot overflow.
    if (master && (master->atkType & kShootsOwnTeamBit) != 0 &&
        static_cast<int64_t>(getFieldWidth()) - myIPos.x <= info->shotReach) {
        return 0;
    }
    step.set(1, 0, 0);
    if (isAbleToMoveTo(myIPos + step)) {
        sidestepDir = 0;
    } else {
        // A draw of 0 gives -1 and a draw of 1 gives 1, so one diagonal is tried per call, not
        // both.
        step.set(1, Util::Rand(2) * 2 - 1, 0);
        if (isAbleToMoveTo(myIPos + step)) {
            sidestepDir = 0;
        } else {
            // The side is kept between calls so that a unit working its way around an obstacle
            // goes on in one direction instead of stepping back and forth. Any step forward clears
            // it.
            if (sidestepDir == 0) sidestepDir = Util::Rand(2) * 2 - 1;
            step.set(0, sidestepDir, 0);
            if (!isAbleToMoveTo(myIPos + step)) {
                // This side is closed as well, so the next attempt will try the opposite one.
                sidestepDir = -sidestepDir;
                return 0;
            }
        }
    }
    updateThinkMoveSpeedType(step);
    return getCalculatedFrameMoveNormal();
}

int ChrParam::think_Move_ToStartPos(IXYH& step, const DataBase::UnitInfo*) {
    // The step is the whole difference to the start cell, not a single cell. Height is left out,
    // so the walk changes x and y alone.
    step = startMyIPos - myIPos;
    step.h = 0;
    if (step.x == 0 && step.y == 0) return 0;
    updateThinkMoveSpeedType(step);
    return getCalculatedFrameMoveNormal();
}

// Whether a cell may be entered ------------------------------------------------

void ChrParam::enumerateMoveBattlePos(std::vector<IXYH>& out, const IXYH& cell,
                                      DataBase::CollisionLevel level) const {
    // Cleared before the early return, so a list reused by the caller never keeps cells from an
    // earlier call.
    out.clear();
    if (!battleData) return;
    const FieldCollision& grid = battleData->getCollision();
    if (chrSize.isOneCell()) {
        IXYH c;
        grid.calcBattlePos(c, cell, level);
        out.push_back(c);
        return;
    }
    IXYH min, max, curMin, curMax;
    grid.calcBattleMinMax(min, max, cell, chrSize, level);
    grid.calcBattleMinMax(curMin, curMax, myIPos, chrSize, level);
    // Only the cells the body newly enters.
    for (int y = max.y; y >= min.y; --y) {
        for (int x = max.x; x >= min.x; --x) {
            // The unit already stands on the overlapping cells and would otherwise meet itself
            // there. A body two cells wide and two deep that moves from x 4-5 to x 5-6 lists just
            // the two cells at x 6.
            if (x >= curMin.x && x <= curMax.x && y >= curMin.y && y <= curMax.y) continue;
            out.emplace_back(x, y, cell.h);
        }
    }
}

// A castle lets through only a unit of size 3 whose current move type is not 1.
bool ChrParam::toChechCastleWall_in_isAbleToMoveTo() const { return getSize() != 3 || getCurrentMoveType() == 1; }

// Asked of the team mate standing in the way, not of the unit that moves: other units may walk
// into a mate with this unit ID.
bool ChrParam::isCheckedCollisionFromFriendUnit_in_isAbleToMoveTo() const { return unitID != kNmkUnitID; }

// Not a plain query: it counts how often the unit was held back by a body it overlaps, which is
// why it is not const. Enemies are tested first, then the grid's edge and buildings, then team
// mates, and the first obstacle ends the check.
bool ChrParam::isAbleToMoveTo(const IXYH& cell) {
    if (!battleData) return false;
    const FieldCollision& grid = battleData->getCollision();
    const DataBase::CollisionLevel level = getCollisionLevel();
    // The enemy, building and friend met in the cells the body would enter.
    // Nothing below writes the grid, so all three are read up front.
    unsigned enemyID = 0;
    unsigned buildingID = 0;
    unsigned friendID = 0;
    if (chrSize.isOneCell()) {
        // Most bodies: one cell, read once instead of once per list.
        IXYH at;
        grid.calcBattlePos(at, cell, level);
        const FieldCollision::_cellInfo* c = grid.getBattleCellInfo(at);
        const bool unitLevel = level != DataBase::COLLISION_LEVEL_BUILDING;
        const bool sky = level == DataBase::COLLISION_LEVEL_SKY_A || level == DataBase::COLLISION_LEVEL_SKY_B;
        // A cell outside the grid is reported through the building ID, which the check further
        // down turns into a refusal.
        if (!c) {
            buildingID = FieldCollision::kOutOfGridChrID;
        } else {
            if (unitLevel) {
                enemyID = c->getEnemyChrID(level);
                friendID = c->getMyTeamChrID(level);
            }
            // A flying body ignores buildings, yet the edge of the grid still stops it, since a
            // missing cell was handled above.
            if (!sky) buildingID = c->getBuildingChrID();
        }
    } else {
        // Asked several times per blocked unit and frame: the cell list is kept
        // from call to call (nothing below asks again), and let go when a large
        // body made it long.
        static thread_local std::vector<IXYH> cells;
        // Swapping with an empty vector releases the memory, which clear() would keep. The list is
        // thread_local, so each thread works on its own.
        if (cells.capacity() > kKeptMoveCells) std::vector<IXYH>().swap(cells);
        enumerateMoveBattlePos(cells, cell, level);
        enemyID = grid.getEnemyChrIDWithBattlePosArray(cells, level);
        buildingID = grid.getBuildingChrIDWithBattlePosArray(cells, level);
        friendID = grid.getMyTeamChrIDWithBattlePosArray(cells, level);
    }

    if (const ChrParam* enemy = battleData->getChrParam(enemyID)) {
        if (!enemy->getEraseCollisionToEnemy()) return false;
    }

    // Has to come before the building lookup, because this ID marks the outside of the grid and
    // belongs to no building.
    if (buildingID == FieldCollision::kOutOfGridChrID) return false;
    if (const BuildingParam* building = battleData->getBuildingParam(buildingID)) {
        if (building->isCastle()) {
            if (toChechCastleWall_in_isAbleToMoveTo()) return false;
        } else if (building->isInterfereToMove()) {
            // A body the unit does not overlap yet simply blocks it. Refusing one it already
            // overlaps forever would leave the unit stuck inside.
            if (!isOverlapCollision(building)) return false;
            // Standing inside it already: held back a few times, then let out.
            buildingBlock.add(buildingID);
            // Counts 1 to 6 refuse the move; a count of 7 goes on to the team mate check, which
            // can still refuse it.
            if (buildingBlock.count >= 1 && buildingBlock.count <= kMaxBlockedAttempts) return false;
        }
    }

    if (const ChrParam* mate = battleData->getChrParam(friendID)) {
        // Returns before the general team mate check, which would otherwise hold the unit back at
        // the robot. Both counters are told that nothing is in the way, as on the normal way out.
        if (kindNumber == kRiderKind && mate->kindNumber == kGiantRobotKind &&
            mate->getEraseCollisionToEnemy()) {
            buildingBlock.add(0);
            friendBlock.add(0);
            return true;
        }
        if (mate->isCheckedCollisionFromFriendUnit_in_isAbleToMoveTo()) {
            if (!isOverlapCollision(mate)) return false;
            friendBlock.add(friendID);
            if (friendBlock.count >= 1 && friendBlock.count <= kMaxBlockedAttempts) return false;
        }
    }

    // The cell can be entered, so both counters get 0 in place of a blocking body and the run of
    // held-back attempts ends.
    buildingBlock.add(0);
    friendBlock.add(0);
    return true;
}

bool ChrParam::isNoBuilding(const IXYH& cell) const {
    if (!battleData) return true;
    IXYH out;
    // The grid works out a building-free position for this body, starting from the cell. If it
    // comes back unchanged, the cell itself was free.
    battleData->getCollision().getNoBuildingMyPos(out, cell, getTeamIndexOfObj(), chrSize);
    return out == cell;
}

void ChrParam::getPosYMinMax(int& min, int& max) const {
    min = battleIPos.y - chrSize.yLow;
    max = battleIPos.y + chrSize.yHigh;
}

// Quicksand ------------------------------------------------------------------

int ChrParam::getQsandSlideFrame() const {
    const DataBase::MasterData* master = masterData();
    const DataBase::MasterBtlField* field = battleData ? battleData->getMasterBtlField(master) : nullptr;
    return field ? field->param5 : kDefaultQsandSlideFrame;
}

IXYH ChrParam::getQsandSlideOffset() const {
    // A zero offset stands for no slide throughout this method, and checkQsandSlide tests for it.
    if (!battleData || qsandTimer >= 1) return IXYH();
    if (battleData->getFieldType(masterData()) != kFieldTypeDesert) return IXYH();
    const BuildingParam* floor = battleData->getBuildingParam(battleData->getCollision().getFloorChrID(battleIPos));
    if (!floor || floor->getBuildingType() != DataBase::BUILDING_TYPE_QUICKSAND) return IXYH();
    // The current moves a unit along y alone. The building type is checked first because
    // uni.desert is read for quicksand only.
    return IXYH(0, floor->uni.desert.current, 0);
}

// Unlike a walk, the slide changes the unit's position and its cells in the grid at once; the
// command carries the target and the frames over which the slide runs.
void ChrParam::checkQsandSlide() {
    // The unit's own state first, then the field (kept over the frame step),
    // and the unit's record only on a desert: all are plain reads.
    if (!battleData || thinkSpecial) return;
    if (duelPartnerChrID != 0 || heldState != 0 || staggerFrame > 0 || flying || gravityFloorChrID != 0) return;
    if (battleData->getFieldType(masterData()) != kFieldTypeDesert) return;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!info || !info->isSlideOnQuicksand()) return;
    const IXYH offset = getQsandSlideOffset();
    if (offset == IXYH()) return;
    const IXYH target = myIPos + offset;
    if (!isAbleToMoveTo(target)) return;
    BattleServerCmd::CmdUnitSlide cmd(userID, chrID, target.x, target.y, target.h, getQsandSlideFrame(),
                                      kSlideKindQuicksand);
    cmd.sendCmd(serverInstance);
    setMyPosAndCollision(target);
}

// Gravity ---------------------------------------------------------------------

bool ChrParam::isEnableGravity() const {
    // A refusal here is temporary: updateGravityMove keeps the floor and asks again after the
    // retry time.
    if (eraseFlag || hp < 1 || isInvincible(Battle::DMG_TYPE_NORMAL) || thinkSpecial) return false;
    if (berserkMode || moveModeLock) return false;
    if (duelPartnerChrID != 0 || heldState != 0 || staggerFrame >= 1 || cancelMoveAction) return false;
    return !isOnCastleWall();
}

void ChrParam::updateGravityMove() {
    if (gravityFloorChrID == 0) return;
    // Counts down to the next pull. When the timer goes from 1 to 0 the pull is tried in that same
    // call.
    if (gravityStepTimer > 0) {
        --gravityStepTimer;
        if (gravityStepTimer != 0) return;
    }
    gravityStepTimer = kGravityRetryFrames;
    const DataBase::UnitInfo* info = getUnitInfo();
    if (!isEnableGravity() || !info || !battleData) return;

    const DamageFloorParam* floor = battleData->getDamageFloorParam(gravityFloorChrID);
    // The floor is gone or has stopped pulling, so the unit is released and later calls return at
    // the top.
    if (!floor || floor->getGravityState() != DamageFloorParam::kGravityStatePulling) {
        gravityFloorChrID = 0;
        return;
    }
    const IXYH target = floor->getMyIPosOnEnemy();
    const int dx = target.x - myIPos.x;
    const int dy = target.y - myIPos.y;
    if (dx == 0 && dy == 0) {
        gravityFloorChrID = 0;
        return;
    }
    const int sx = sign(dx);
    const int sy = sign(dy);
    IXYH candidates[3];
    // The candidates stand in order of preference, the first being the most direct. For a distance
    // of (3, 0) they are (1, 0), (1, 1), (1, -1); for (1, -4) they are (0, -1), (-1, -1), (1, -1);
    // for (4, -2) they are (1, -1), (0, -1), (1, 0).
    if (dy == 0) {
        candidates[0].set(sx, 0, 0);
        candidates[1].set(sx, 1, 0);
        candidates[2].set(sx, -1, 0);
    } else if (dx == 0 || std::abs(dy) > std::abs(dx)) {
        candidates[0].set(0, sy, 0);
        candidates[1].set(-1, sy, 0);
        candidates[2].set(1, sy, 0);
    } else {
        candidates[0].set(sx, sy, 0);
        candidates[1].set(0, sy, 0);
        candidates[2].set(sx, 0, 0);
    }
    const FieldCollision& grid = battleData->getCollision();
    const DataBase::CollisionLevel level = getCollisionLevel();
    const IXYH* step = nullptr;
    for (const IXYH& c : candidates) {
        IXYH cell;
        grid.calcBattlePos(cell, myIPos + c, level);
        // Only units of the own team close a cell to the pull; enemies and buildings are not asked
        // about, unlike in isAbleToMoveTo. The unit's own ID counts as free, since a large body
        // may already cover the cell.
        const unsigned occupant = grid.getMyTeamChrID(cell, level);
        if (occupant == 0 || occupant == chrID) {
            step = &c;
            break;
        }
    }
    if (!step) return;

    const bool diagonal = step->x != 0 && step->y != 0;
    int frames = clampToInt32(static_cast<int64_t>(diagonal ? kGravityDiagonalStepPercent : kGravityStepPercent) *
                              floor->getGravityPullFrames() / 100);
    const int resist = info->getMasterUnitParameter() ? info->getMasterUnitParameter()->antiStnSpeedPer : 0;
    // Full resistance frees the unit from the floor for good. The test also keeps the divisor
    // below above zero.
    if (resist >= 100) {
        gravityFloorChrID = 0;
        return;
    }
    // Resistance stretches the slide: at 25 percent, 21 frames become 21 * 100 / 75 = 28.
    if (resist > 0) frames = clampToInt32(static_cast<int64_t>(frames) * 100 / (100 - resist));
    IXYH cell = myIPos + *step;
    requestGravitySlide(cell, frames, kSlideKindGravity);
}

void ChrParam::requestGravitySlide(IXYH& cell, int frames, int kind) {
    // Replaces the retry time set by the caller, so the next pull waits until this slide has run
    // its frames.
    gravityStepTimer = frames;
    BattleServerCmd::CmdUnitSlide cmd(userID, chrID, cell.x, cell.y, cell.h, frames, kind);
    cmd.sendCmd(serverInstance);
    setMyPosAndCollision(cell);
    // The pulled-to cell becomes the new start cell; otherwise a unit that returns to its start
    // would walk back out again.
    startMyIPos = cell;
}

bool ChrParam::isEnableKngLift(const DataBase::UnitInfo*) const {
    // Stricter than isEnableGravity on two points: a unit that has changed sides or whose
    // condition forbids attacking cannot be lifted.
    if (eraseFlag || hp <= 0 || isInvincible(Battle::DMG_TYPE_NORMAL) || thinkSpecial || isSwitchSide()) return false;
    if (!condition.isEnableAttack() || staggerFrame >= 1 || cancelMoveAction) return false;
    return !isOnCastleWall();
}

// The castle wall -------------------------------------------------------------

bool ChrParam::fallFromCastleWall() {
    // Applies to a unit above the ground at x 1 or less. It lands on the ground at x 2 in the same
    // row, so one at (0, 4) with height 1 ends at (2, 4) with height 0.
    if (myIPos.h < 1 || myIPos.x > 1) return false;
    setMyPosAndCollision(IXYH(2, myIPos.y, 0));
    thinkSpecial = false;
    thinkWaitFrame = kWallFallFrames;
    // While the stagger lasts, isEnableExecEventWalk refuses every walk.
    staggerFrame = kWallFallFrames;
    cancelAllAction(kCancelWallFall);
    BattleServerCmd::CmdDamage cmd(userID, chrID);
    cmd.tp = kWallFallDamageType;
    // The fall is sent as a damage command with no damage: the hit points stay as they are. The
    // position is read after the move above, so the command carries the landing cell.
    cmd.val = 0;
    cmd.aHp = hp;
    cmd.frm = kWallFallFrames;
    cmd.x = myIPos.x;
    cmd.y = myIPos.y;
    cmd.h = myIPos.h;
    cmd.sendCmd(serverInstance);
    return true;
}

// Sides -----------------------------------------------------------------------

void ChrParam::mirrorForSideChange(bool wasSwitched) {
    // Only a real change of side turns the own-side frame around; the
    // flags alone (a switch on top of a permanent one) leave the cell as it is.
    if (!battleData || wasSwitched == isSwitchSide()) return;
    // Front and back swap ends when the frame is turned, so the pivot shifts by their difference.
    // With width 30, back 1 and front 0 the pivot is 30: a unit at x 3, covering 2 and 3, goes to
    // x 27 and covers 26 and 27, the same cells seen from the other side.
    const int64_t pivot = static_cast<int64_t>(getFieldWidth()) - 1 + chrSize.back - chrSize.front;
    myIPos.x = clampToInt32(pivot - myIPos.x);
    if (isPlaced()) startMyIPos.x = clampToInt32(pivot - startMyIPos.x);
}

bool ChrParam::updateSwitchSide(bool flag) {
    if (!battleData) return false;
    const bool charmed = condition.isEffective(DataBase::CONDITION_CHARM);
    // Acts only when the charm condition and the flag disagree, so it handles both the start and
    // the end of a charm, and repeated calls in between change nothing.
    if (charmed == switchSide) return false;
    const bool wasSwitched = isSwitchSide();
    // The order matters: the old cells are cleared while side and position are still the old ones,
    // then the flag flips, the own-side cell is mirrored, the battle cell is derived from it, and
    // the new cells are written. Clearing later would leave the old cells occupied.
    clearCollision();
    switchSide = !switchSide;
    mirrorForSideChange(wasSwitched);
    setBattleIPosByMyIPos();
    writeCollision();
    cancelAllAction(kCancelSwitchSide);
    removeAllChild();
    thinkWaitFrame = kSideSwitchWaitFrame;
    thinkSpecial = false;
    sendServerCmd_SwitchSide(switchSide, flag);
    return true;
}

// Follows the same order as updateSwitchSide but leaves the think wait alone, and sends the
// combined side rather than the one flag, as a charm may be in effect as well.
void ChrParam::setPermanentSwitchSideEnabled(bool on) {
    if (permanentSwitchSide == on) return;
    const bool wasSwitched = isSwitchSide();
    clearCollision();
    permanentSwitchSide = on;
    mirrorForSideChange(wasSwitched);
    setBattleIPosByMyIPos();
    writeCollision();
    cancelAllAction(kCancelSwitchSide);
    removeAllChild();
    sendServerCmd_SwitchSide(isSwitchSide(), true);
}

void ChrParam::sendServerCmd_SwitchSide(bool switched, bool flag) {
    BattleServerCmd::CmdSwitchSide cmd(userID, chrID, switched, flag);
    cmd.sendCmd(serverInstance);
}

}  // namespace BtlServer
