// Taps on the battle field: the cell they name, the checks of range and
// cost, and the summon, shot and floor requests; the range flashes on the
// grid, the warning message and alert mark, the cost gauge and the summon bar.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "Animation/BattleCreateInfo.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleLabels.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/BattleUnitSelectComponent.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/BattleWidget.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/CostBallGauge.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterCannon.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "UnitWalkingLayer.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/render/Sprite.h"

namespace {

// These three values are matched against the unit master's tapAction in callbackTouchField. A unit
// with another value there gets a printed line and no request.
constexpr int kTapSummon = 1;
constexpr int kTapCannon = 2;
constexpr int kTapDamageFloor = 3;
constexpr int kFieldTypeDracula = 7;
constexpr int kFieldTypeBeach = 8;
constexpr int kFieldTypeIce = 9;
constexpr uint8_t kFlashAlpha = 128;
constexpr float kFlashHold = 0.2f;
// Used by flashSummonArea when a pulse is asked for and the grid already has a bold line;
// otherwise that flash starts with no delay.
constexpr float kPulseDelay = 0.3f;
constexpr float kRangeLineWidth = 10.f;
constexpr float kWarningGrowSeconds = 0.2f;
constexpr float kWarningHoldSeconds = 1.5f;
// The full gauge's counter: its seconds clear on the step from 1 to 0.
constexpr int kCostFullCountDown = 10;
const engine::Color3B kSummonColour(255, 255, 128);
// Replaces the pale yellow for the range line on the beach and ice fields; the flashed square
// keeps kSummonColour there.
const engine::Color3B kSummonLineLightGround(255, 190, 90);
const engine::Color3B kDisableColour(255, 0, 0);
const engine::Color3B kCannonColour(100, 255, 255);

// Can be null, so both users in this file test the result before playing a sound.
Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

void playSE(const char* cue) {
    if (Sound::SoundManager* s = sound()) s->playSE(cue, 1.f, 0.f);
}

// A unit without a master skill reads as action 0, so callers can compare the result without a
// null test of their own.
int skillAction(const DataBase::UnitInfo& unit) {
    const DataBase::MasterSkill* skill = unit.getMasterSkill();
    return skill ? skill->nskillAction : 0;
}

bool isKorUnit(const DataBase::UnitInfo& unit) { return skillAction(unit) == BattleSceneBase::kKorSkillAction; }

IRange rangeOf(const t_Range& r) { return IRange(r.min, r.max); }

// A record whose ID is 0 or less counts as not found, the same as missing master data, so callers
// have just the null case to handle.
const DataBase::MasterUnitParameter* unitMaster(int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterUnitParameter* record =
        master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
    return record != nullptr && record->ID > 0 ? record : nullptr;
}

// A ground cell within one column of the range is pulled into it; further out it is out of range.
bool pullIntoRange(IXYH& cell, const IRange& range) {
    // A raised cell passes at whatever column it has and keeps that column; the range applies to
    // ground cells.
    if (cell.h >= 1) return true;
    // For a range of 5 to 20, columns 4 and 21 are accepted and become 5 and 20, while 3 and 22
    // return false with the cell unchanged.
    if (cell.x < range.min - 1 || cell.x > range.max + 1) return false;
    cell.x = std::min(std::max(cell.x, range.min), range.max);
    return true;
}

// The alert mark lives on the scene: a picture point becomes the window point that shows it.
engine::Point onScreen(const BattleFieldLayer* layer, const engine::Point& picture) {
    engine::Point out = picture;
    if (layer != nullptr) layer->getScreenPointWithPicturePos(out, picture);
    return out;
}

}  // namespace

// --- Taps

engine::Point BattleSceneBase::getTapPoint(BattleFieldLayer* layer) const {
    engine::Point point;
    if (layer != nullptr) layer->getTouchesController().getTapPicturePoint(point);
    return point;
}

// Routes a tap by the selected unit's tapAction. The results of the try methods are dropped
// because they show their own warnings, and they repeat the null checks they depend on.
void BattleSceneBase::callbackTouchField(BattleFieldLayer* layer) {
    // Set before the checks, so a tap that is refused or ignored below still counts as a tap on
    // the field.
    fieldTapped = true;
    if (!summonEnabled || !isEnableCreateUnit() || unitSelectLayer == nullptr || isReplay() ||
        Battle::IsModeStruggle(battleMode) || !executor) {
        return;
    }
    const DataBase::UnitInfo* unit =
        CLDB::GetUnitInfoWithUnitID(CLDB::GetCurrentUserID(), unitSelectLayer->getSelectedUnitID());
    if (unit == nullptr || unit->getMasterUnitParameter() == nullptr) return;
    switch (unit->getMasterUnitParameter()->tapAction) {
    case kTapSummon: trySummonSelectedUnit(layer); break;
    case kTapCannon: tryUserShotBySelectedUnit(layer); break;
    case kTapDamageFloor: tryCreateDamageFloor(layer); break;
    default:
        std::printf("callbackTapCellInBattleField : **** Unknown tapAction, %s\n", unit->getModelCode().getStr().c_str());
        break;
    }
}

// Turns the last tap into a cell and says whether it may be used. With no layer, or a point that
// maps to no field position, cellOut is left alone. When the cell lies outside the summon
// rectangle the result is also false, but cellOut has been filled by then, so callers must go by
// the result and not by the cell.
bool BattleSceneBase::getTappedBattleFieldCell(IXYH& cellOut, BattleFieldLayer* layer, const FXYH& drawOffset,
                                               bool onCastle) {
    if (layer == nullptr) return false;
    const engine::Point point = getTapPoint(layer);
    FXYH pos;
    bool found = false;
    // The castle gets the first look for units that can stand on it; the field lookup runs when
    // the castle gives no position or was not asked.
    if (onCastle) {
        found = BtlClient::DrawNodeManager::sharedManager()->getUnitLocationPosOnCastleWithPoint(
            pos, point, CLDB::GetTeamIndexForCuurentUser());
    }
    if (!found) found = fieldCoordInfo.getFieldPos(pos, point);
    if (!found) return false;
    IXYH cell;
    // The draw offset comes off while the position is still fractional. Taking it off after the
    // conversion to whole cells could name a neighbouring cell.
    cell.set(pos - drawOffset);
    // A tap past the border is moved to the border cell: with a total width of 60, column 63
    // becomes 59 and -2 becomes 0. The inner max keeps the upper limit at 0 when the width is 0.
    // The height h is not clamped.
    cell.x = std::min(std::max(cell.x, 0), std::max(0, fieldCoordInfo.getTotalWidth() - 1));
    cell.y = std::min(std::max(cell.y, 0), std::max(0, fieldCoordInfo.depth - 1));
    cellOut = cell;
    // A rectangle whose maximum column is below its minimum means that no limit is set, so the
    // cell is accepted. Otherwise both ends of the rectangle count as inside on x, y and h.
    if (summonRectMax.x < summonRectMin.x) return true;
    return cell.x >= summonRectMin.x && cell.x <= summonRectMax.x && cell.y >= summonRectMin.y &&
           cell.y <= summonRectMax.y && cell.h >= summonRectMin.h && cell.h <= summonRectMax.h;
}

// A non-null result guarantees that the bar, the executor and the unit's master parameter exist.
// trySummonSelectedUnit and tryCreateDamageFloor use all of these afterwards without testing them
// again.
DataBase::UnitInfo* BattleSceneBase::getSelectedUnitInfo() const {
    if (unitSelectLayer == nullptr || !executor) return nullptr;
    DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    DataBase::UnitInfo* unit = me ? me->deck.getUnitInfoWithUnitID(unitSelectLayer->getSelectedUnitID()) : nullptr;
    return unit != nullptr && unit->getMasterUnitParameter() != nullptr ? unit : nullptr;
}

// Checks the cost first and the bar's own permission second, so a player short of points sees
// message 0 even if the bar would refuse too. Nothing is paid here. Holding exactly the unit's
// cost is enough: 5 points pass the first test for a cost of 5.
bool BattleSceneBase::checkSummonCost(const DataBase::UnitInfo& unit) {
    const int have = executor ? executor->cost.getHaveCost() : 0;
    if (have < unit.getCost()) {
        dispWarningMessage(0);
        return false;
    }
    if (unitSelectLayer == nullptr || !unitSelectLayer->isEnableSummonSelectedUnit(have)) {
        dispWarningMessage(2);
        return false;
    }
    return true;
}

// Returns true once a summon request has been sent. The order is cost, then cell, then range, then
// the building base, and the first failure decides which warning appears.
bool BattleSceneBase::trySummonSelectedUnit(BattleFieldLayer* layer) {
    DataBase::UnitInfo* unit = layer != nullptr ? getSelectedUnitInfo() : nullptr;
    DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    if (unit == nullptr || me == nullptr || !checkSummonCost(*unit)) return false;
    const bool kor = isKorUnit(*unit);
    // The Korpokkur takes its range from the user record; the other units share the summon range
    // of the player's team.
    const IRange range = kor ? me->korSummonRange : rangeOf(executor->getTeamInfo_Mine().summonRange);
    const DataBase::MasterUnitParameter* kind = unit->getMasterUnitParameter();
    // Affects the drawing offset alone. Whether the unit may stand on the wall is still read from
    // its own record through kind.
    const DataBase::MasterUnitParameter* offsetKind = kind;
    // The shape-changer stands where the unit it copies would.
    if (skillAction(*unit) == kFoxSkillAction) {
        if (const DataBase::MasterUnitParameter* copied = unitMaster(me->foxUnitID)) offsetKind = copied;
    }
    const FXYH offset(offsetKind->getDrawOfsX(), offsetKind->getDrawOfsY(), offsetKind->getDrawOfsH());
    const engine::Point tap = getTapPoint(layer);
    IXYH cell;
    // The rectangle test must succeed before the range is looked at, and pullIntoRange may then
    // change the column that goes into the request.
    if (getTappedBattleFieldCell(cell, layer, offset, kind->mountWall != 0) && pullIntoRange(cell, range)) {
        // A refusal over the building base has already shown its own flash, mark and message, so
        // this path leaves before the out-of-range feedback and does not raise the try count.
        if (!summonUserUnit(*unit, cell, tap)) return false;
        increaseTrySummonCount();
        if (kor) {
            // The kind names no target model of its own: the Korpokkur sight.
            BtlClient::DrawNodeManager::sharedManager()->announceCannonballTatget(0, cell, "KOR");
            playSE("SE_KOR_SCOPE");
        }
        return true;
    }
    // While the tutorial's area is in force, a missed tap is dropped silently, with no flash,
    // warning or alert mark.
    if (tutorialRectInForce) return false;
    if (kor) {
        // The false skips the test of the selected unit, which is already known to be a Korpokkur
        // here.
        flashSummonKorArea(range, false);
        dispWarningMessage(9);
    } else {
        flashSummonArea(range, false);
        flashDisableSummonArea(range);
        dispWarningMessage(1);
    }
    // The mark goes where the finger was, not on the cell worked out from it, since that cell may
    // have been clamped or never found.
    dispAlertMarkOnScreen(onScreen(layer, tap));
    return false;
}

// Sends the summon request for a cell whose column the caller has already checked. The cell is
// taken by value, so the row shift below does not reach the caller.
bool BattleSceneBase::summonUserUnit(DataBase::UnitInfo& unit, IXYH cell, const engine::Point& tapPoint) {
    if (!executor || unit.getMasterUnitParameter() == nullptr) return false;
    const int8_t* size = unit.getMasterUnitParameter()->refSizeArray4();
    const int depth = executor->fieldInfo.iDepth;
    // Keeps the unit's rows inside the field. With a depth of 10, size[2] of 1 and size[3] of 2,
    // the row ends up between 1 and 7. If the unit is too deep for both limits, the second clamp
    // wins.
    cell.y = std::max(cell.y, static_cast<int32_t>(size[2]));
    cell.y = std::min(cell.y, depth - size[3] - 1);
    FXYH baseMin, baseMax;
    // Tests the cell after its row has been shifted, as that is the cell the request would carry.
    // On an overlap the call fills baseMin and baseMax, which the red flash then uses.
    if (unit.isDisableToSummonOnBuildingBase(true) &&
        unit.isOverlapToSummonOnBuildingBase(cell, executor->baseCells, baseMin, baseMax)) {
        flashDisableSummonAreaOnBuildingBase(baseMin, baseMax);
        dispAlertMarkOnScreen(onScreen(fieldLayer, tapPoint));
        dispWarningMessage(3);
        return false;
    }
    const unsigned me = CLDB::GetCurrentUserID();
    const int unitID = unit.getUnitID();
    executor->sendReqCmdSummonUnit(me, unitID, cell);
    BtlClient::DrawNodeManager::sharedManager()->announceSummonUnit(me, unitID, cell);
    if (unitSelectLayer != nullptr) {
        unitSelectLayer->notifySummonUnit(unitID);
        unitSelectLayer->updateButtonWithSummonCost(executor->cost.getHaveCost());
    }
    // Paid at once; the battle's next cost command confirms it.
    executor->cost.sub(unit.getCost());
    return true;
}

// Shoots at the tapped cell if the battle is in its fighting state, the cost is covered and the
// column is in the cannon's range. The selected unit itself is not read; cost and range come from
// the user's cannon level and the team.
bool BattleSceneBase::tryUserShotBySelectedUnit(BattleFieldLayer* layer) {
    if (unitSelectLayer == nullptr || layer == nullptr || !executor || !executor->isFighting()) return false;
    const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (me == nullptr || master == nullptr) return false;
    const DataBase::MasterCannon* cannon = master->mMasterCannonArray.getRecord(me->cannonLv, false);
    if (cannon == nullptr) return false;
    const int have = executor->cost.getHaveCost();
    if (have < cannon->delCost) {
        dispWarningMessage(4);
        return false;
    }
    const IRange range = rangeOf(executor->getTeamInfo_Mine().cannonRange);
    IXYH cell;
    // There is no draw offset, no castle lookup and no pull towards the range. With a range of 10
    // to 30, column 31 is refused here, whereas a summon would move it to 30.
    if (getTappedBattleFieldCell(cell, layer, FXYH(), false) && cell.x >= range.min && cell.x <= range.max) {
        executor->sendReqCmdShotCannonball(CLDB::GetCurrentUserID(), cell);
        // Subtracted before the bar is refreshed, so the buttons are judged by the points left
        // after the shot.
        executor->cost.sub(cannon->delCost);
        BtlClient::DrawNodeManager::sharedManager()->announceCannonballTatget(0, cell);
        unitSelectLayer->updateButtonWithSummonCost(executor->cost.getHaveCost());
        playSE("SE_SCOPE");
        return true;
    }
    // Reached for a tap off the field, outside the summon rectangle or outside the range; all
    // three give the same message and flash.
    dispWarningMessage(5);
    flashCannonTargetArea(range);
    return false;
}

// Handles both ordinary floor units and the bar's extra button. They differ in what gates them:
// points for the former, the bar's ready flag for the latter.
bool BattleSceneBase::tryCreateDamageFloor(BattleFieldLayer* layer) {
    DataBase::UnitInfo* unit = layer != nullptr ? getSelectedUnitInfo() : nullptr;
    if (unit == nullptr) return false;
    const int fieldType = getFieldType();
    // The extra unit skips the point check and is refused while its ready flag is down. The
    // message then depends on the field type: 8 on kFieldTypeDracula, 6 elsewhere.
    if (unit->getUnitID() != kExtraUnitID) {
        if (!checkSummonCost(*unit)) return false;
    } else if (!unitSelectLayer->isExtraReady()) {
        dispWarningMessage(fieldType == kFieldTypeDracula ? 8 : 6);
        return false;
    }
    // The lantern has a range of its own; the other floors use the team's summon range.
    const bool lantern = unitSelectLayer->getExtraKind() == BattleUnitSelectLayer::kExtraLantern;
    const IRange range = lantern ? lanternRange : rangeOf(executor->getTeamInfo_Mine().summonRange);
    const DataBase::MasterUnitParameter* kind = unit->getMasterUnitParameter();
    const FXYH offset(kind->getDrawOfsX(), kind->getDrawOfsY(), kind->getDrawOfsH());
    const engine::Point tap = getTapPoint(layer);
    IXYH cell;
    const bool found = getTappedBattleFieldCell(cell, layer, offset, kind->mountWall != 0);
    // Accepts ground cells up to one column outside the range, and raised cells at whatever
    // column. The clamp after this block then brings the column inside.
    if (!found || (cell.h < 1 && (cell.x < range.min - 1 || cell.x > range.max + 1))) {
        if (tutorialRectInForce) return false;
        dispAlertMarkOnScreen(onScreen(layer, tap));
        // The message and the flash colour go together: the lantern text with the cannon colour on
        // this field type, the summon text with the yellow and red areas on the others.
        if (fieldType == kFieldTypeDracula) {
            flashCannonTargetArea(range);
            dispWarningMessage(7);
        } else {
            flashSummonArea(range, false);
            flashDisableSummonArea(range);
            dispWarningMessage(1);
        }
        return false;
    }
    // Applies to raised cells as well, which the test above let through: with a range of 5 to 20,
    // a castle cell at column 2 becomes 5.
    cell.x = std::min(std::max(cell.x, range.min), range.max);
    return summonDamageFloor(*unit, cell);
}

// Sends the floor request, shows the local sign that suits the extra kind, then takes the extra
// button out of its ready state. The caller must have checked range and readiness, as neither is
// tested here.
bool BattleSceneBase::summonDamageFloor(DataBase::UnitInfo& unit, const IXYH& cell) {
    if (!executor) return false;
    const unsigned me = CLDB::GetCurrentUserID();
    executor->sendReqCmdSummonDamageFloor(me, unit.getUnitID(), cell);
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    const int extra = unitSelectLayer ? unitSelectLayer->getExtraKind() : BattleUnitSelectLayer::kExtraNone;
    if (extra == BattleUnitSelectLayer::kExtraNKH) {
        registry->announceSummonUnit(me, unit.getUnitID(), cell);
    } else if (extra == BattleUnitSelectLayer::kExtraLantern) {
        const int team = CLDB::GetTeamIndexForCuurentUser();
        // With a darkness filter in the scene, the cursor is given that node and its z order;
        // without one it is shown on the field instead.
        if (engine::Node* dark = getDarknessFilterNode()) {
            registry->dispUtilityCursorOnWorld(team, cell, dark, dark->getLocalZOrder(), 0.5f);
        } else {
            registry->dispUtilityCursorOnField(team, cell);
        }
    }
    if (unitSelectLayer != nullptr) {
        // From here tryCreateDamageFloor refuses the extra unit until the flag is raised again, so
        // a second tap cannot send the same request twice.
        unitSelectLayer->setExtraReady(false);
        unitSelectLayer->resetNKHSummonButton();
    }
    return true;
}

// --- Range flashes

void BattleSceneBase::flashSummonArea(const IRange& range, bool pulse) {
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    if (grid == nullptr) return;
    const float depth = static_cast<float>(fieldCoordInfo.depth);
    // Ranges include their last column, while the grid takes edges, hence the added 1. A range of
    // 3 to 12 is drawn from 3 to 13, which is ten columns.
    const float edge = static_cast<float>(range.max + 1);
    const float delay = pulse && grid->getBoldLine() != nullptr ? kPulseDelay : 0.f;
    grid->flashSquare(fieldCoordInfo, FXYH(static_cast<float>(range.min), 0.f, 0.f), FXYH(edge, depth, 0.f),
                      kSummonColour, kFlashAlpha, delay, kFlashHold);
    // Puts the bold line on the same edge as the square, so the limit and the flash agree.
    setSummonRangeLine(edge);
}

// Draws the line across the full depth at the given column edge. Callers pass range.max + 1, not
// the last column itself.
void BattleSceneBase::setSummonRangeLine(float edge) {
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    if (grid == nullptr) return;
    const int fieldType = getFieldType();
    const bool lightGround = fieldType == kFieldTypeBeach || fieldType == kFieldTypeIce;
    grid->setLine(fieldCoordInfo, FXYH(edge, 0.f, 0.f), FXYH(edge, static_cast<float>(fieldCoordInfo.depth), 0.f),
                  lightGround ? kSummonLineLightGround : kSummonColour, kRangeLineWidth);
}

// Starts at the edge where flashSummonArea stops, so red and yellow do not overlap. With a total
// width of 60 and a last column of 20, it covers 21 to 58. Columns before range.min are not
// marked.
void BattleSceneBase::flashDisableSummonArea(const IRange& range) {
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    if (grid == nullptr) return;
    grid->flashSquare(fieldCoordInfo, FXYH(static_cast<float>(range.max + 1), 0.f, 0.f),
                      FXYH(static_cast<float>(fieldCoordInfo.getTotalWidth() - 2),
                           static_cast<float>(fieldCoordInfo.depth), 0.f),
                      kDisableColour, kFlashAlpha, 0.f, kFlashHold);
}

// Also serves the Korpokkur and lantern ranges. Unlike flashSummonArea, it leaves the bold line as
// it is.
void BattleSceneBase::flashCannonTargetArea(const IRange& range) {
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    if (grid == nullptr) return;
    grid->flashSquare(fieldCoordInfo, FXYH(static_cast<float>(range.min), 0.f, 0.f),
                      FXYH(static_cast<float>(range.max + 1), static_cast<float>(fieldCoordInfo.depth), 0.f),
                      kCannonColour, kFlashAlpha, 0.f, kFlashHold);
}

// The corners come straight from the overlap test and are passed on as edges, with no 1 added.
void BattleSceneBase::flashDisableSummonAreaOnBuildingBase(const FXYH& min, const FXYH& max) {
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    if (grid == nullptr) return;
    grid->flashSquare(fieldCoordInfo, min, max, kDisableColour, kFlashAlpha, 0.f, kFlashHold);
}

void BattleSceneBase::flashSummonKorArea(const IRange& range, bool onlyForKor) {
    // Counted before the checks, so the number rises even for calls that flash nothing.
    ++flashedSummonKorAreas;
    // With onlyForKor set, the flash happens only while a Korpokkur is the selected unit; with it
    // clear, the bar is not consulted.
    if (onlyForKor) {
        const DataBase::UnitInfo* unit =
            unitSelectLayer ? CLDB::GetUnitInfoWithUnitID(CLDB::GetCurrentUserID(), unitSelectLayer->getSelectedUnitID())
                            : nullptr;
        if (unit == nullptr || !isKorUnit(*unit)) return;
    }
    flashCannonTargetArea(range);
}

void BattleSceneBase::tutorialFlashSummonArea(engine::Size* size) {
    // Set ahead of the checks, so missed summon taps turn silent even when there is no grid to
    // flash on.
    tutorialRectInForce = true;
    BattleFieldLayerComponent::Grid* grid = fieldLayer ? fieldLayer->getGrid() : nullptr;
    if (grid == nullptr || !executor) return;
    // Reads the range of team 1 by number, not that of the current user's team.
    const t_Range& range = executor->getTeamInfo(1).summonRange;
    const float edge = static_cast<float>(range.max + 1);
    float rowFrom = 0.f;
    float rowTo = static_cast<float>(fieldCoordInfo.depth);
    // The size carries two row edges and no dimensions: width is the first and height the end. A
    // size of 2 and 5 flashes rows 2, 3 and 4; null flashes the full depth.
    if (size != nullptr) {
        rowFrom = std::floor(size->width);
        rowTo = std::floor(size->height);
    }
    grid->flashSquareLoop(fieldCoordInfo, FXYH(static_cast<float>(range.min), rowFrom, 0.f), FXYH(edge, rowTo, 0.f),
                          kSummonColour, kFlashAlpha, 0.f, kFlashHold);
    setSummonRangeLine(edge);
}

// --- Warnings

const char* BattleSceneBase::getWarningTextID(int message) {
    // The position in this table is the message number that callers pass as a literal, so entries
    // must keep their order and new ones belong at the end.
    static const char* const kTexts[] = {"SUMMON_COST_SHORTAGE",
                                         "SUMMON_OUT_OF_AREA",
                                         "SUMMON_LIMIT_COUNT",
                                         "SUMMON_DISABLE_ON_BUILDING_BASE",
                                         "SHOOT_CANNON_COST_SHORTAGE",
                                         "SHOOT_CANNON_OUT_OF_AREA",
                                         "SUMMON_NKH_COST_SHORTAGE",
                                         "LANTERN_OUT_OF_AREA",
                                         "LANTERN_COST_SHORTAGE",
                                         "SUMMON_KOR_OUT_OF_AREA"};
    // A number outside the table gives null, and dispWarningMessage then shows nothing and leaves
    // the current warning in place.
    if (message < 0 || message >= static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0]))) return nullptr;
    return kTexts[message];
}

void BattleSceneBase::dispWarningMessage(int message) {
    const char* id = getWarningTextID(message);
    if (id == nullptr) return;
    const char* text = Util::TextManager::getInstance()->getText(id);
    liblabelttfdecoration::LabelTTFDecoration* label =
        BtlClient::CreateWarningMessage(text != nullptr ? text : "", kWarningGrowSeconds, kWarningHoldSeconds);
    if (label == nullptr) return;
    // The old label goes only once its successor exists, so a failed creation keeps the earlier
    // warning. The shared tag is what limits the scene to one warning at a time.
    if (engine::Node* previous = getChildByTag(kTagWarningMessage)) previous->removeFromParent();
    label->setPosition(engine::Point(0.5f * windowSize.width, 0.7f * windowSize.height));
    addChild(label, kZOrderWarningMessage, kTagWarningMessage);
}

// Expects a window point, which is why callers pass picture points through onScreen first. Marks
// carry no tag, so a new one does not replace an earlier one.
void BattleSceneBase::dispAlertMarkOnScreen(const engine::Point& point) {
    engine::Sprite* mark = BtlClient::CreateAlertMark();
    if (mark == nullptr) return;
    mark->setPosition(point);
    addChild(mark, kZOrderAlertMark);
}

// --- The cost gauge

void BattleSceneBase::updateDrawCost(const BattleCost& cost, int value) {
    // This return also skips the refresh of the summon bar's buttons at the end.
    if (gBattleClientInfo.isAudience() || costBallHidden) return;
    auto* gauge = dynamic_cast<BtlClient::CostBallGauge*>(getChildByTag(kTagCostGauge));
    // The gauge is built for a fixed maximum, so a changed maximum means a new gauge. The pointer
    // must be cleared for the creation below to run.
    if (gauge != nullptr && gauge->getMaxCost() != cost.max) {
        gauge->removeFromParent();
        gauge = nullptr;
    }
    if (gauge == nullptr) {
        gauge = BtlClient::CostBallGauge::createWithCost(cost.have, cost.max, true, true);
        if (gauge == nullptr) return;
        gauge->setPosition(engine::Point(0.f, 0.f));
        addChild(gauge, kZOrderCostGauge, kTagCostGauge);
    }
    int seconds = 0;
    if (cost.have < cost.max) {
        // Seconds left to the next point, rounded down plus 1. With oneSec at 4, a dec of 0.5
        // gives 3 and a dec of 1 gives 1. Capping dec at 1 keeps the result from falling below 1.
        seconds = static_cast<int>(std::floor((1.f - std::min(cost.dec, 1.f)) * cost.oneSec)) + 1;
        // The 0.1 absorbs a period stored slightly short: 3.95 still counts as 4 whole seconds.
        const int whole = static_cast<int>(std::floor(cost.oneSec + 0.1f));
        // A full point just paid shows the whole period, not one more second.
        if (seconds >= whole) {
            // With oneSec at 4 and dec at 0 the sum is 5: an empty label gets 4, while a label
            // still showing 1 gets 0.
            if (gauge->isEmptySecLabel()) seconds = whole;
            else if (gauge->getSecLabelNumber() != whole) seconds = 0;
        }
        // Rearms the full-gauge countdown, so the next time the gauge fills it starts again from
        // 10.
        costFullCounter = 0;
    } else if (gauge->isEmptySecLabel()) {
        seconds = -1;
    } else if (costFullCounter == 0) {
        // The first update on a full gauge loads 10 and sends 0. Nine more updates send 0 as the
        // counter falls to 1, and the next one, the eleventh, sends -1.
        costFullCounter = kCostFullCountDown;
        seconds = 0;
    } else {
        --costFullCounter;
        seconds = costFullCounter == 0 ? -1 : 0;
    }
    gauge->setVisible(true);
    gauge->updateCurrentCost(cost.have, seconds, value);
    if (unitSelectLayer != nullptr) unitSelectLayer->updateButtonWithSummonCost(cost.have);
}

// --- The summon bar

void BattleSceneBase::removeUnitSelectLayer() {
    if (unitSelectLayer == nullptr) return;
    unitSelectLayer->removeFromParent();
    // The pointer must be cleared with the node, because the rest of the scene takes non-null to
    // mean that a bar is present.
    unitSelectLayer = nullptr;
}

// Builds the bar for one set of the user's deck. The previous bar is removed first, so a failure
// further down leaves the scene without one.
BattleUnitSelectLayer* BattleSceneBase::initUnitSelectLayer(unsigned userID, int setIndex) {
    removeUnitSelectLayer();
    DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (user == nullptr || master == nullptr) return nullptr;
    std::vector<int> ids;
    user->deck.enumerateUnitIDOfSetOfDeck(setIndex, ids, true);
    const DataBase::MasterCannon* cannon = master->mMasterCannonArray.getRecord(user->cannonLv, false);
    const int cannonCost = cannon ? cannon->delCost : 0;
    // Done before the button forms are built, since those are filled from the database and the
    // leader skills change the units held there.
    applyLeaderSkillsToDeck(*user, ids);
    std::vector<BattleUnitSelectComponent::ButtonForm> forms;
    BattleUnitSelectComponent::SetButtonFormByReferenceDataBase(forms, ids, userID, cannonCost);
    // In the stadium modes the bar gets -1 in place of a leader; applyLeaderSkillsToDeck skips the
    // same modes.
    const bool stadium = Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode);
    BattleUnitSelectLayer* bar = BattleUnitSelectLayer::createWithUnitIDArray(
        forms, 3, cannonCost, stadium ? -1 : user->leaderUnitID, !isReplay());
    if (bar == nullptr) return nullptr;
    // Must be set before the extra buttons are appended, as that method works through the member
    // and does nothing while it is null.
    unitSelectLayer = bar;
    // Counts from earlier summons are carried over, so rebuilding the bar during a battle does not
    // reset them to zero.
    for (const auto& [unitID, count] : summonCountMap) bar->setUnitSummonCount(unitID, count);
    appendExtraButtonsOnUnitSelectLayer(userID);
    addChild(bar, kZOrderUnitSelectLayer);
    UnitWalkingLayer::SetWalkingUnit(std::vector<int32_t>(ids.begin(), ids.end()));
    if (battleMode == Battle::BattleMode::SiegeOffline || battleMode == Battle::BattleMode::SubdueOffline)
        gBattleClientInfo.backupSelectedUnitIDArray(ids, CLDB::GetCurrentUserID());
    return bar;
}

// Gives the deck's units their leader skill data. It does nothing unless the master flag is 1, and
// stops for the stadium modes, for a nonzero evenLevelLeaderSkill and when there is no current
// player.
void BattleSceneBase::applyLeaderSkillsToDeck(DataBase::UserInfo& user, const std::vector<int>& unitIDs) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (master == nullptr || Battle::GetMasterBattleValueGetInt(master, "BTLFLAG_LEADER_SKILL", 0) != 1) return;
    if (Battle::IsModeStadium(battleMode) || Battle::IsModeStVersus(battleMode)) return;
    if (executor && executor->evenLevelLeaderSkill != 0) return;
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr) return;
    // A negative ability count becomes 0 before the cast; cast directly, it would turn into a huge
    // unsigned number.
    const size_t subLeaders = executor ? static_cast<size_t>(std::max(0, executor->leaderAbilityCount)) : 0;
    const std::vector<int32_t>& subLeaderIDs = user.deck.getSubLeaderUnitIDs();
    // Marks the end of the sub leaders that count. The min keeps the iterator inside the list: a
    // count of 5 with 3 IDs stops after the third.
    const auto firstSubLeaders = subLeaderIDs.begin() + static_cast<std::ptrdiff_t>(std::min(subLeaders, subLeaderIDs.size()));
    for (const int unitID : unitIDs) {
        if (unitID == BattleUnitSelectLayer::kCannonUnitID) continue;
        DataBase::UnitInfo* unit = user.deck.getUnitInfoWithUnitID(unitID);
        if (unit == nullptr || unit->getMasterUnitParameter() == nullptr) continue;
        const int skillID = unit->getMasterUnitParameter()->leaderSkillID;
        if (skillID <= 0) continue;
        // The skill level comes from the current player's own units, so a unit the player does not
        // hold, or holds at skill level 0, is skipped.
        const CslTown::UnitInfo* own = player->getDeckInfo().mUnits.getByUnitID(unitID);
        if (own == nullptr || own->mLeaderSkillLevel <= 0) continue;
        const int masterID = unit->getMasterUnitParameter()->ID;
        // 2 is the leader, 1 a counting sub leader and 0 the rest. The leader is matched by unit
        // ID, sub leaders by master record ID. The leader test comes first, so a unit that is both
        // gets 2.
        const int kind = unitID == user.leaderUnitID                                          ? 2
                         : std::find(subLeaderIDs.begin(), firstSubLeaders, masterID) != firstSubLeaders ? 1
                                                                                              : 0;
        // Read before the skill data is set, so that the old maximum can serve as a floor: 1200
        // before and 1100 after ends at 1200, while 1300 after is kept.
        const int maxHp = unit->getMaxHp();
        const DataBase::MasterLeaderSkill* record =
            master->mMasterLeaderSkillArray.getRecordWithLevel(kind, skillID, own->mLeaderSkillLevel);
        unit->setLeaderSkillData(own->mLeaderSkillLevel, record, master);
        if (unit->getMaxHp() < maxHp) unit->overwriteMaxHp(maxHp);
    }
}

void BattleSceneBase::appendExtraButtonsOnUnitSelectLayer(unsigned userID) {
    // The widget has to exist before the bar is initialised, otherwise the bar comes up without
    // its extra button.
    if (unitSelectLayer == nullptr || battleWidget == nullptr) return;
    const int type = getFieldType();
    if (type == kFieldTypeSnow && battleWidget->isEnableFireNKHCannon(userID)) unitSelectLayer->addNKHButton();
    else if (type == kFieldTypeDark && battleWidget->isEnableLocateLantern(userID)) unitSelectLayer->addLanternButton();
}

// Builds a unit's model either to show it under a parent or, with a null parent, just to load it
// ahead of use. False means that the user, the unit or the model was not available.
bool BattleSceneBase::readyUnitModel(unsigned userID, int unitID, engine::Node* parent) {
    const DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    const DataBase::UnitInfo* unit = user != nullptr ? CLDB::GetUnitInfoWithUnitID(userID, unitID) : nullptr;
    if (unit == nullptr) return false;
    AEAnm::CreateInfo request;
    Battle::MakeAEAnmCreateInfo(request, unit, CLDB::IsSameTeamForCurrentUser(userID), user->isSkeletonFaceToUnit());
    AEAnm::ChrNode* model = AEAnm::ChrNode::createUnit(request);
    if (model == nullptr) return false;
    // Comes before the split on parent, so shown and preloaded models are both locked.
    model->lockOfCache(true);
    if (parent == nullptr) {
        // Autoreleased: the node goes at the end of the frame, its baked set stays.
        model->unscheduleUpdate();
        return true;
    }
    const engine::Size size = parent->getContentSize();
    model->setPosition(engine::Point(size.width * 0.5f, size.height * 0.25f));
    // A model without the "std" motion falls back to "fly".
    if (!model->tryAnm("std")) model->tryAnm("fly");
    parent->addChild(model);
    return true;
}

// --- The selection feedback

void BattleSceneBase::flashSelectionFeedback() {
    BattleUnitSelectLayer* bar = unitSelectLayer;
    if (bar == nullptr || !executor) return;
    // The four states are read together up front. The chain below gives the summoner priority,
    // then the shooter, the NKH button and the lantern, so one call plays one kind of feedback.
    const bool summoner = bar->isTappedSummoner();
    const bool shooter = bar->isTappedShooter();
    const bool nkh = bar->isSelectedNKH();
    const bool lantern = bar->isSelectedLantern();
    if (!summoner && !shooter && !nkh && !lantern) return;
    const int team = CLDB::GetTeamIndexForCuurentUser();
    const Battle::TeamInfo& mine = executor->getTeamInfo(team);
    const int selected = bar->getSelectedUnitID();
    if (summoner) {
        const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
        // This unit gets its own range from the user record in the cannon colour; without a user
        // record it falls back to the team's summon range.
        if (selected == 12010 && me != nullptr) flashCannonTargetArea(me->korSummonRange);
        else flashSummonArea(rangeOf(mine.summonRange), false);
        const DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(CLDB::GetCurrentUserID(), selected);
        if (unit != nullptr && unit->getMasterUnitParameter() != nullptr) {
            if (unit->getMasterUnitParameter()->mountWall != 0)
                BtlClient::DrawNodeManager::sharedManager()->flashUnitLocationCellOnCastle(team);
            // A negative voice ID means no voice to play.
            const int voice = unit->getMasterUnitParameter()->getVoiceID(0, 0);
            if (Sound::SoundManager* s = sound(); s != nullptr && voice >= 0) s->playVoice2D(voice, 1.f);
        }
    } else if (shooter) {
        flashCannonTargetArea(rangeOf(mine.cannonRange));
        playSE("SE_TAP_VOICE2");
    } else if (nkh) {
        flashSummonArea(rangeOf(mine.summonRange), false);
        playSE("SE_TAP_VOICE2");
    } else {
        flashCannonTargetArea(lanternRange);
        playSE("SE_TAP_VOICE2");
    }
    if ((summoner || shooter) && CslTown::PlayerInfo::isEnableAdvantageDisplay() && selected > 0) {
        // Teams 1 and 2 are each other's opponent; another index gives 0, and the advantage
        // colours are then left alone.
        const int other = team == 1 ? 2 : team == 2 ? 1 : 0;
        if (other != 0) executor->dispAdvantageColorToUnit(other, selected);
    }
    // Without this the next call would find the same tap still set and repeat the flash and the
    // sound.
    bar->clearTapEvents();
    if (fieldLayer != nullptr) fieldLayer->clearTouchInfo();
}
