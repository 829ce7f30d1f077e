/*
 * Pushes enemies back ahead of a dashing Gat. One GatsSystem::updateMove call decides whether the
 * Gat can advance, catches units at the lane fronts, walks the caught ones back and then shifts
 * the lanes. The lanes need init first, and setWaitFrame has to run before endMove, which empties
 * the lists it reads. Lanes lie in the Gat's coordinates, so enemies are matched through
 * getMyIPosOnEnemy, while their push is worked out in their own. Caught units are held as IDs and
 * looked up again before they are touched, so one that has gone is skipped.
 */
#include "Battle/Simulation/Kinds/GatsSystem.h"

#include <algorithm>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/Kinds/ChrParamGat.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace BtlServer {

namespace {
// "antiGatsPushPer": 0 pushed, 100 or more stops the Gat, between neither.
constexpr int kPushedAnti = 0;
constexpr int kStopsGatAnti = 100;
constexpr CancelType kCancelCaught = static_cast<CancelType>(18);
constexpr int kPushWalkKind = 10;

// A unit without a master record counts as 0 and so can be pushed.
int antiPushOf(const ChrParam& unit) {
    const DataBase::MasterUnitParameter* master = unit.getMasterUnitParameter();
    return master ? master->antiGatsPushPer : 0;
}

// A unit the push line deals with at all: on the ground, open to the Gat's
// attack and not avoiding its skill (which may draw).
bool isMetByPush(ChrParam& unit, const ChrParamGat& gat) {
    // The avoid check stands last because it may draw: a unit in the air or closed to the attack
    // costs no draw, and another order would change the sequence of draws.
    return unit.isOnLand() && unit.isTargetOfAttack(static_cast<int>(gat.getChrID())) &&
           !unit.isAvoidSkill(static_cast<DataBase::NeoSkillAction>(ChrParamGat::kKind), 0);
}
}  // namespace

// Indexing with a run-time value odr-uses the array, so before C++17 it needs this definition
// outside the class.
constexpr int GatsSystem::kLineRowOffset[];

// Lanes ----------------------------------------------------------------------------

void GatsLine::init(GatsSystem&, const ChrParamGat& gat, const DataBase::UnitInfo*, BattleData&, int index) {
    caught.clear();
    teamIndex = gat.getTeamIndexOfObj();
    const IXYH& at = gat.getMyIPos();
    start.set(at.x + GatsSystem::kLineStartAhead, at.y + GatsSystem::kLineRowOffset[index], at.h);
    front = start;
}

bool GatsLine::addChrInfo(unsigned chrID) {
    if (findChrInfoWithChrID(chrID)) return false;
    caught.push_back(ChrInfo{chrID, false});
    return true;
}

// The pointer goes stale once the lane's list grows or is cleared.
const GatsLine::ChrInfo* GatsLine::findChrInfoWithChrID(unsigned chrID) const {
    for (const ChrInfo& info : caught) {
        if (info.chrID == chrID) return &info;
    }
    return nullptr;
}

// With front.x at 12, moved 1 matches columns 13 and 12, moved 0 matches 12 and 11.
bool GatsLine::isHitFront(const IXYH& pos, int moved) const {
    return pos.y == front.y && pos.h == front.h && (pos.x == front.x + moved || pos.x == front.x + moved - 1);
}

bool GatsLine::isHitEnd(const IXYH& pos, int moved) const {
    return pos.y == start.y && pos.h == start.h && (pos.x == start.x + moved || pos.x == start.x + moved - 1);
}

void GatsLine::updateMove(BattleData& battle, int frames) {
    const int width = battle.getFieldWidth();
    std::vector<int> columns;
    for (ChrInfo& info : caught) {
        const ChrParam* unit = battle.getChrParam(info.chrID);
        if (!unit || unit->hp <= 0) continue;
        const int x = unit->getMyIPos().x;
        if (x < 0 || x >= width) continue;
        // The earliest caught unit on a column stays single and later ones are doubled. The flags
        // are settled before the first walk is ordered, so they compare the columns from before
        // this push.
        info.doubled = std::find(columns.begin(), columns.end(), x) != columns.end();
        if (!info.doubled) columns.push_back(x);
    }
    for (const ChrInfo& info : caught) {
        ChrParam* unit = battle.getChrParam(info.chrID);
        if (!unit || unit->hp <= 0) continue;
        const IXYH& at = unit->getMyIPos();
        // Nobody is pushed below column 2.
        int cells = 0;
        // From column 5 a doubled unit goes to 3 and a single one to 4; from column 3 both go to
        // 2.
        if (info.doubled) {
            cells = at.x > 3 ? 2 : (at.x == 3 ? 1 : 0);
        } else {
            cells = at.x > 2 ? 1 : 0;
        }
        if (cells > 0) unit->eventWalkSpecial(IXYH(at.x - cells, at.y, at.h), 2 * frames, kPushWalkKind);
    }
}

void GatsLine::updateAfterMove(BattleData& battle, int count, bool moved) {
    // The first step after init adds a cell even when the Gat is stopped: a start at 12 becomes
    // 13, or 14 if the Gat also moves.
    if (count == 0) start.x += 1;
    bool found = false;
    for (const ChrInfo& info : caught) {
        const ChrParam* unit = battle.getChrParam(info.chrID);
        if (!unit) continue;
        const IXYH pos = unit->getTeamIndexOfObj() == teamIndex ? unit->getMyIPos() : unit->getMyIPosOnEnemy();
        // The foremost caught unit becomes the front, row and height included, so the next catch
        // is tested at its cell.
        if (!found || pos.x > front.x) front = pos;
        found = true;
    }
    // Set before the advance below, so after a moving step an empty lane's front lies one cell
    // behind its start.
    if (!found) front = start;
    if (moved) start.x += 1;
}

void GatsLine::setWaitFrame(BattleData& battle, int index) {
    for (const ChrInfo& info : caught) {
        if (ChrParam* unit = battle.getChrParam(info.chrID)) {
            // The middle lane waits 25 frames and the last one 21.
            unit->thinkWaitFrame = BattleChr::GAT_LINE_WAIT_FRAME + 5 - index;
            unit->thinkSpecial = false;
        }
    }
}

void GatsLine::endMove(BattleData& battle) {
    for (const ChrInfo& info : caught) {
        if (ChrParam* unit = battle.getChrParam(info.chrID)) {
            unit->setDebuffGats(0);
            unit->setCancelMoveAction(false);
        }
    }
    caught.clear();
}

// The system ---------------------------------------------------------------------

void GatsSystem::init(const ChrParamGat& gat, const DataBase::UnitInfo* info, BattleData& battle) {
    moveCount = 0;
    for (int i = 0; i < kLineCount; ++i) lines[i].init(*this, gat, info, battle, i);
}

bool GatsSystem::updateMove(ChrParamGat& gat, const DataBase::UnitInfo*, BattleData& battle, int frames) {
    const IXYH& lead = lines[0].start;
    // The checked stretch grows as the lane start draws ahead: with the Gat at 11 and the start at
    // 14 it is 1, and it is held at 0 or above.
    const Battle::IChrSize ahead(1, std::max(0, lead.x - gat.getMyIPos().x - kLineStartAhead), 0, 1);
    bool moved = !battle.getCollision().isExistBuildingOrOut(gat.getCollisionLevel(), lead, ahead);

    std::vector<unsigned> ids;
    battle.getChrIDOfAllObject(ids);
    // A building or the field's edge skips catching as well as pushing in this step.
    if (moved) {
        for (unsigned id : ids) {
            ChrParam* unit = battle.getChrParam(id);
            if (!unit || unit->isInvalidGatsPushStopCheck(&gat) || !isMetByPush(*unit, gat)) continue;
            if (antiPushOf(*unit) < kStopsGatAnti) continue;
            if (isMoveStop(gat, *unit, 1)) {
                moved = false;
                break;
            }
        }
        // A stopping unit still lets the lanes catch, but at the unmoved front and without a push.
        const int step = moved ? 1 : 0;
        for (unsigned id : ids) {
            ChrParam* unit = battle.getChrParam(id);
            if (!unit || unit->isInvalidGatsPush(&gat) || !isMetByPush(*unit, gat)) continue;
            if (antiPushOf(*unit) != kPushedAnti) continue;
            const IXYH pos = unit->getMyIPosOnEnemy();
            for (GatsLine& line : lines) {
                if (!line.isHitFront(pos, step)) continue;
                unit->cancelAllAction(kCancelCaught);
                unit->removeAllChild();
                unit->setDebuffGats(gat.getChrID());
                unit->setCancelMoveAction(true);
                // A unit hit again while in the lane gets the calls above once more, but its ID is
                // not added twice.
                line.addChrInfo(unit->getChrID());
            }
        }
    }
    if (moved) {
        for (GatsLine& line : lines) line.updateMove(battle, frames);
    }
    // Runs on a stopped step too, so the fronts follow the caught units and the first-step advance
    // is used up.
    for (GatsLine& line : lines) line.updateAfterMove(battle, moveCount, moved);
    ++moveCount;
    return moved;
}

bool GatsSystem::isMoveStopAt(const ChrParamGat& gat, const IXYH& pos, int moved) const {
    const IXYH& at = gat.getMyIPos();
    // The Gat's two rows up to the middle lane's start also block: from (10, 5) with the start at
    // 12, columns 10 to 12 on rows 5 and 6.
    if (pos.x >= at.x && pos.x <= lines[0].start.x && pos.y >= at.y && pos.y <= at.y + 1) return true;
    for (const GatsLine& line : lines) {
        if (line.isHitEnd(pos, moved)) return true;
    }
    return false;
}

bool GatsSystem::isMoveStop(const ChrParamGat& gat, const ChrParam& unit, int moved) const {
    const IXYH pos = unit.getMyIPosOnEnemy();
    if (isMoveStopAt(gat, pos, moved)) return true;
    const int size = unit.getSize();
    if (size == 2) return isMoveStopAt(gat, IXYH(pos.x - 1, pos.y, pos.h), moved);
    if (size == 3)
        return isMoveStopAt(gat, IXYH(pos.x - 1, pos.y, pos.h), moved) ||
               isMoveStopAt(gat, IXYH(pos.x + 1, pos.y, pos.h), moved);
    return false;
}

void GatsSystem::setWaitFrame(BattleData& battle) {
    for (int i = 0; i < kLineCount; ++i) lines[i].setWaitFrame(battle, i);
}

void GatsSystem::endMove(BattleData& battle) {
    for (GatsLine& line : lines) line.endMove(battle);
}

}  // namespace BtlServer
