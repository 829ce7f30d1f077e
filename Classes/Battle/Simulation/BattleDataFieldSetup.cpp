// The world's field set-up: castles with their cannons, bases, the location
// objects of the field's theme and the location areas that keep spawning
// objects while the battle runs.

#include <algorithm>
#include <cstdint>

#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "Util/SpreadMass.h"

namespace {

// Cells per ice slot, along the field and across it.
constexpr int kIceSpriteGridCountX = 3;
constexpr int kIceSpriteGridCountY = 2;
// Candle areas are spread over at most this many prepared cells; larger
// counts are placed at random cells (the spreader is quadratic in its points).
constexpr int kMaxSpreadCells = Battle::FieldInfo::kMaxLocCountPerSlot;

const char* const kBaseHpRatioKey = "BTL_TORIDE_HP_RATIO";

}  // namespace

// Cells are x, row and height. locateCannon passes the same four to createUnit for both sides, so
// only the user ID tells the sides apart there.
const IXYH BattleData::kCannonCells[BattleData::kCannonCellCount] = {
    IXYH(0, 20, 4), IXYH(0, 13, 5), IXYH(0, 9, 5), IXYH(0, 1, 4)};

// The object enters the world's list before it gets a position and collision. Callers hand over a
// freshly created object and don't delete it afterwards.
void BattleData::registerAndPlace(BtlServer::Object* object, const IXYH& cell) {
    pushBackObject(object);
    object->setMyPosAndCollision(cell);
}

// Castles and cannons ----------------------------------------------------------

void BattleData::buildCastle(const CastleWallInfo& a, const CastleWallInfo& b, bool fixedRatio) {
    // Both entries must be stored before locateCastle runs, because it reads castleWallInfo and
    // ignores the user IDs it is passed.
    castleWallInfo[DataBase::TEAM_INDEX_A] = a;
    castleWallInfo[DataBase::TEAM_INDEX_B] = b;
    locateCastle(static_cast<unsigned>(a.userID), static_cast<unsigned>(b.userID), fixedRatio);
    locateCannon(a, b);
}

void BattleData::locateCastle(unsigned, unsigned, bool fixedRatio) {
    const int width = getFieldWidth();
    // Castles stand on the last row, at the two ends of the field: with width 60 and depth 24,
    // team A gets (0, 23) and team B gets (59, 23).
    const int row = fieldInfo.iDepth - 1;
    for (int team : {DataBase::TEAM_INDEX_A, DataBase::TEAM_INDEX_B}) {
        const CastleWallInfo& info = castleWallInfo[team];
        BtlServer::BuildingParam* castle =
            BtlServer::BuildingParam::createCastle(this, team, info.castleID, info.centerWallID, info.sideWallID,
                                                   info.getCastleSourceHp(MDPtr()), fixedRatio);
        // A failed creation skips only this team's castle; the loop still goes on to the other
        // team.
        if (!castle) continue;
        const unsigned id = castle->getChrID();
        registerAndPlace(castle, IXYH(team == DataBase::TEAM_INDEX_A ? 0 : width - 1, row, 0));
        buildingChrIDs.push_back(id);
    }
}

void BattleData::locateCannon(const CastleWallInfo& a, const CastleWallInfo& b) {
    const CastleWallInfo* sides[] = {&a, &b};
    for (int side = 0; side < 2; ++side) {
        const CastleWallInfo& info = *sides[side];
        // A user ID of -1 marks a side without a player. It gets no cannons, although locateCastle
        // has no such check and still tries to build its castle.
        if (info.userID == -1) continue;
        // Sides become teams 1 and 2, in the order of the arguments.
        const int team = side + 1;
        for (const IXYH& cell : kCannonCells) {
            const unsigned id = createUnit(static_cast<unsigned>(info.userID), kCannonUnitID, cell, 0, 0, 0);
            // An ID of 0 means no unit was made, so there is nothing to put on the castle and the
            // next cell is tried.
            if (id != 0) setOnCastle(id, team, true);
        }
    }
}

// Bases ----------------------------------------------------------------------------

void BattleData::buildBase() {
    std::vector<IXYH> cells;
    // The cells come from the field's own data. No collision map is passed here, unlike the
    // lookups for location objects.
    fieldInfo.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_BASE, cells, MDPtr(), nullptr);
    buildBase(cells);
}

void BattleData::buildBase(const std::vector<IXYH>& cells) { locateBase(cells); }

void BattleData::locateBase(const std::vector<IXYH>& cells) {
    const DataBase::MasterData* master = MDPtr();
    // The key is checked first so that a missing entry leaves the base's created HP alone; the
    // fallback of -1 is then never applied.
    const bool hasRatio = Battle::GetMasterBattleValueIsExist(master, kBaseHpRatioKey);
    const int ratio = hasRatio ? Battle::GetMasterBattleValueGetInt(master, kBaseHpRatioKey, -1) : -1;
    for (const IXYH& cell : cells) {
        BtlServer::BuildingParam* base = BtlServer::BuildingParam::createBase(this);
        if (!base) continue;
        if (hasRatio) base->reCalcBaseHP(ratio);
        // The facilitator's value is applied after the master value, and only when it is above 0.
        // Both steps come before the base is registered and placed.
        if (facilitator && facilitator->getBaseHp() > 0) base->reCalcBaseHP(facilitator->getBaseHp());
        registerAndPlace(base, cell);
        basePositions.push_back(cell);
    }
}

// The count is whatever enumerateBase returns at the time of the call; the filled list itself is
// dropped.
int BattleData::getMaxFortCount() const {
    std::vector<BtlServer::BuildingParam*> bases;
    return enumerateBase(bases);
}

bool BattleData::isExistBase() const {
    for (const auto& entry : objectMap) {
        // Objects that aren't buildings have a null building pointer here, so it must be tested
        // before isBase.
        const BtlServer::BuildingParam* building =
            entry.second->building;
        if (building && building->isBase()) return true;
    }
    return false;
}

// Bases are only flagged for erasing. This method takes nothing out of objectMap and leaves
// basePositions as it was, so don't expect the bases to be gone when it returns.
void BattleData::removeBase() {
    std::vector<BtlServer::BuildingParam*> bases;
    enumerateBase(bases);
    for (BtlServer::BuildingParam* base : bases) base->setEraseFlag(true);
}

// Location objects ---------------------------------------------------------------------

void BattleData::buildFullDepthBarrier(const IXYH& cell) {
    const int width = getFieldWidth();
    const int depth = fieldInfo.iDepth;
    // The cell only selects a quarter of the field, and one exactly on a middle line counts as
    // left or upper. With width 60 and depth 24, cell (10, 5) gives front 3, yHigh 24, variant 1
    // and row 0; cell (40, 20) gives back 3, yLow 24, variant -1 and row 24.
    const bool left = cell.x <= (width >> 1);
    const bool upper = cell.y <= (depth >> 1);
    Battle::IChrSize body;
    if (left)
        body.front = 3;
    else
        body.back = 3;
    if (upper)
        body.yHigh = depth;
    else
        body.yLow = depth;
    const int variant = upper ? 1 : -1;
    BtlServer::BuildingParam* barrier =
        BtlServer::BuildingParam::createLocObj(this, DataBase::BUILDING_TYPE_QUICKSAND, body, variant, MDPtr());
    // The cell's own row is replaced by an edge row, because the body already spans the whole
    // depth from there. Only its column is kept.
    if (barrier) registerAndPlace(barrier, IXYH(cell.x, upper ? 0 : depth, 0));
}

void BattleData::buildLocObj(DataBase::BuildingType type) {
    // Types handled as areas place nothing now. They are only recorded here, and updateOneLocArea
    // spawns their objects later.
    if (buildLocArea(type)) return;
    std::vector<IXYH> cells;
    std::vector<Battle::LocObjInfo> infos;
    fieldInfo.enumerateLocObjBattleIPos(type, cells, MDPtr(), &collision, infos);
    for (size_t i = 0; i < cells.size(); ++i) {
        // infos may hold fewer entries than cells, so a cell without its own entry gets a default
        // one instead of an out-of-range read.
        const Battle::LocObjInfo info = i < infos.size() ? infos[i] : Battle::LocObjInfo();
        const IXYH& cell = cells[i];
        Battle::IChrSize size;
        switch (type) {
            case DataBase::BUILDING_TYPE_QUICKSAND:
                buildFullDepthBarrier(cell);
                break;
            case DataBase::BUILDING_TYPE_ICEBLOCK:
                // The body grows with the slot's parameters: param1 of 4 and param2 of 2 give
                // front 12 and yHigh 4. The saturating multiply keeps large master values from
                // overflowing.
                size.front = Battle::satMul(kIceSpriteGridCountX, info.param1);
                size.yHigh = Battle::satMul(kIceSpriteGridCountY, info.param2);
                buildBuilding(type, 0, cell, size, info);
                break;
            case DataBase::BUILDING_TYPE_SANDWORM: {
                BtlServer::DamageFloorParam* floor = BtlServer::DamageFloorParam::create(
                    this, BtlServer::Object::kNoUserID, nullptr, DataBase::DAMAGE_FLOOR_TYPE_LOCATION);
                // Without a floor for this cell there is none for the others either.
                if (!floor) return;
                registerAndPlace(floor, cell);
                break;
            }
            case DataBase::BUILDING_TYPE_DRCSLLIGHT:
                buildDraculaCastleLihght(type, cell);
                break;
            case DataBase::BUILDING_TYPE_DRAOBJSET:
                // The cell isn't used: the set works out its positions from the field width, so a
                // listed cell merely triggers it.
                buildDraculaBackObjectSet();
                break;
            default:
                buildBuilding(type, 0, cell, size, info);
                break;
        }
    }
}

void BattleData::buildLocObjOfFieldType() {
    using namespace DataBase;
    // Each field type has its own list of objects, built in the order written. A type without a
    // case places nothing.
    switch (fieldInfo.getFieldType(MDPtr())) {
        case 2:
            for (BuildingType t : {BUILDING_TYPE_CACTUS, BUILDING_TYPE_QUICKSAND, BUILDING_TYPE_SANDWORM})
                buildLocObj(t);
            break;
        case 3:
            for (BuildingType t :
                 {BUILDING_TYPE_BTREE, BUILDING_TYPE_STREE, BUILDING_TYPE_FORBLK1, BUILDING_TYPE_FORBLK2})
                buildLocObj(t);
            break;
        case 4:
            for (BuildingType t : {BUILDING_TYPE_RNCLOCK, BUILDING_TYPE_RNBLK_A, BUILDING_TYPE_RNBLK_B}) buildLocObj(t);
            break;
        case 7:
            for (BuildingType t : {BUILDING_TYPE_DRCAN, BUILDING_TYPE_DRCANAREA, BUILDING_TYPE_DRCANSTICK,
                                   BUILDING_TYPE_DRPOLE, BUILDING_TYPE_DRCSLLIGHT, BUILDING_TYPE_DRAOBJSET})
                buildLocObj(t);
            break;
        case 8:
            buildLocObj(BUILDING_TYPE_BEACHPALM);
            // This looks through objectMap for palms and bases, so it must follow the palms'
            // placement, and the bases have to be registered before this method runs.
            setBeachPalmTarget();
            break;
        case 9:
            for (BuildingType t : {BUILDING_TYPE_ICEFAKEBASE, BUILDING_TYPE_ICEBLOCK, BUILDING_TYPE_ICEAREA})
                buildLocObj(t);
            break;
        default:
            break;
    }
}

BtlServer::BuildingParam* BattleData::buildBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                                    const Battle::IChrSize& size, const Battle::LocObjInfo& info) {
    BtlServer::BuildingParam* building = BtlServer::BuildingParam::createLocObj(this, type, size, variant, MDPtr());
    if (!building) return nullptr;
    // The extra info is set after placement, so registerAndPlace runs while the building doesn't
    // have it yet. A null return means nothing was created or registered.
    registerAndPlace(building, cell);
    building->setLocObjInfo(info);
    return building;
}

BtlServer::BuildingParam* BattleData::buildBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                                    const Battle::IChrSize& size) {
    return buildBuilding(type, variant, cell, size, Battle::LocObjInfo());
}

BtlServer::BuildingParam* BattleData::createBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                                     const Battle::IChrSize& size, const Battle::LocObjInfo& info) {
    return buildBuilding(type, variant, cell, size, info);
}

BtlServer::BuildingParam* BattleData::createBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                                     const Battle::IChrSize& size) {
    return buildBuilding(type, variant, cell, size);
}

void BattleData::buildRuinBlk() {
    std::vector<IXYH> cells;
    // These blocks are placed once, at fixed cells. The RNBLK_A and RNBLK_B areas spawn the same
    // building type over time instead.
    fieldInfo.enumerateLocObjBattleIPos(DataBase::BUILDING_TYPE_RNBLK, cells, MDPtr(), &collision);
    for (const IXYH& cell : cells) {
        BtlServer::BuildingParam* block = BtlServer::BuildingParam::createLocObj(
            this, DataBase::BUILDING_TYPE_RNBLK, Battle::IChrSize(), 0, MDPtr());
        if (block) registerAndPlace(block, cell);
    }
}

void BattleData::buildDraculaCastleLihght(DataBase::BuildingType type, const IXYH& cell) {
    // The row of lights runs towards the middle of the field. With width 60, a start at x 1 gives
    // columns 1, 3, 5 and 7, while a start at x 58 gives 58, 56, 54 and 52.
    const int step = cell.x < (getFieldWidth() >> 1) ? 2 : -2;
    IXYH a(cell.x, cell.y, cell.h);
    // The second row uses the same columns at row -2, so one call tries to build eight lights. The
    // first of each row has its own variant, 1 or 2, and the rest use 3.
    IXYH b(cell.x, -2, 0);
    const Battle::IChrSize one;
    buildBuilding(type, 1, a, one);
    buildBuilding(type, 2, b, one);
    for (int i = 0; i < 3; ++i) {
        a.x = Battle::satAdd(a.x, step);
        b.x = Battle::satAdd(b.x, step);
        buildBuilding(type, 3, a, one);
        buildBuilding(type, 3, b, one);
    }
}

void BattleData::buildDraculaBackObjectSet() {
    const int width = getFieldWidth();
    const int half = width >> 1;
    // On fields wider than 67 both candle sticks move one cell towards the middle: width 60 puts
    // them at 25 and 34, width 70 at 31 and 38.
    const int wide = width > 67 ? 1 : 0;
    const Battle::IChrSize one;
    buildDraculaCastleLihght(DataBase::BUILDING_TYPE_DRCSLLIGHT, IXYH(1, 22, 0));
    buildDraculaCastleLihght(DataBase::BUILDING_TYPE_DRCSLLIGHT, IXYH(width - 2, 22, 0));
    buildBuilding(DataBase::BUILDING_TYPE_DRCANSTICK, 0, IXYH(half - 5 + wide, 29, 0), one);
    buildBuilding(DataBase::BUILDING_TYPE_DRCANSTICK, 0, IXYH(half + 4 - wide, 29, 0), one);
    // l and r step outwards by 13 together, so testing l alone ends both sides. Width 80 starts at
    // 24 and 55, continues at 11 and 68, then stops. When half is 25 or less, no pole is built.
    int l = half - 16;
    int r = half + 15;
    while (l > 9) {
        // Both draws come before both poles are built; the left one first.
        const int leftX = l + Util::Rand(7);
        l -= 13;
        const int rightX = r - Util::Rand(7);
        r += 13;
        buildBuilding(DataBase::BUILDING_TYPE_DRPOLE, 0, IXYH(leftX, 22, 0), one);
        buildBuilding(DataBase::BUILDING_TYPE_DRPOLE, 0, IXYH(rightX, 22, 0), one);
    }
}

void BattleData::setBeachPalmTarget() {
    std::vector<BtlServer::BuildingParam*> palms;
    std::vector<BtlServer::BuildingParam*> bases;
    for (const auto& entry : objectMap) {
        BtlServer::BuildingParam* building = entry.second->building;
        if (!building) continue;
        if (building->getBuildingType() == DataBase::BUILDING_TYPE_BEACHPALM) palms.push_back(building);
        if (building->isBase()) bases.push_back(building);
    }
    for (BtlServer::BuildingParam* palm : palms) {
        // Positions are widened to 64 bits so that the differences below can't overflow.
        const int64_t p = palm->getMyIPos().x;
        const BtlServer::BuildingParam* right = nullptr;
        const BtlServer::BuildingParam* left = nullptr;
        int64_t rightGap = 0;
        int64_t leftGap = 0;
        for (const BtlServer::BuildingParam* base : bases) {
            const int64_t x = base->getMyIPos().x;
            // The nearest base on each side wins, and on equal gaps the first one found stays. A
            // base in the palm's own column counts for both sides. For a palm at 30 and bases at
            // 10, 25 and 48, right is 48 and left is 25.
            if (x >= p && (!right || x - p < rightGap)) {
                right = base;
                rightGap = x - p;
            }
            if (x <= p && (!left || p - x < leftGap)) {
                left = base;
                leftGap = p - x;
            }
        }
        // Target slot 1 is the base to the right and slot 2 the one to the left. A side without a
        // base leaves its slot unset.
        if (right) palm->setBeachPalmTarget(1, right->getChrID());
        if (left) palm->setBeachPalmTarget(2, left->getChrID());
        // Palms never block a cell.
        palm->clearCollision();
    }
}

// Location areas ------------------------------------------------------------------------

bool BattleData::buildLocArea(DataBase::BuildingType type) {
    // True means the type belongs to areas, even if appendLocArea found no matching slot.
    // buildLocObj then doesn't fall back to fixed cells.
    switch (type) {
        case DataBase::BUILDING_TYPE_RNBLK_A:
        case DataBase::BUILDING_TYPE_RNBLK_B:
            appendLocArea(type, LOC_AREA_TYPE_RUIN_BLOCK);
            return true;
        case DataBase::BUILDING_TYPE_DRCANAREA:
            appendLocArea(type, LOC_AREA_TYPE_CANDLE);
            return true;
        default:
            return false;
    }
}

bool BattleData::appendLocArea(DataBase::BuildingType type, LocAreaType areaType) {
    const DataBase::MasterBtlField* record = MDPtr()->mMasterBtlFieldArray.getMasterBtlField(fieldInfo.btlFldID);
    if (!record || !record->isValid()) return false;
    bool appended = false;
    // Every slot of the field record with this type becomes its own area, with separate ranges,
    // count and timer.
    for (int slot = 0; slot < DataBase::MasterBtlField::kLocCount; ++slot) {
        if (record->getLocType(slot) != type) continue;
        LocArea area;
        area.type = areaType;
        area.rangeX = record->getLocRangeX(slot);
        area.rangeY = record->getLocRangeY(slot);
        const int count = record->getLocCount(slot);
        // -1 stands for unlimited: updateOneLocArea stops at 0 and only counts down positive
        // values, so -1 never changes.
        area.remaining = count < 1 ? -1 : count;
        area.interval = 1;
        // A countdown of 0 lets the first permitted update act at once, whatever the interval is.
        area.countdown = 0;
        area.gated = false;
        if (type == DataBase::BUILDING_TYPE_RNBLK_B) {
            area.gated = true;
            // An interval below one frame would mean a placement every frame anyway.
            area.interval = std::max(1, Battle::satMul(record->param8, 30));
        }
        // Unlimited areas are left out too, since they have no number of points to spread. With no
        // prepared positions, updateOneLocArea draws random cells.
        if (type == DataBase::BUILDING_TYPE_DRCANAREA && area.remaining > 0 && area.remaining <= kMaxSpreadCells) {
            // The upper end grows by one because the points are truncated to cells later: range 3
            // to 7 becomes 3.0 to 8.0, so a point at 7.6 still lands in cell 7.
            const auto widen = [](const IRange& range) {
                const float lo = static_cast<float>(range.min);
                const float hi = static_cast<float>(range.max) + 1.0f;
                return Util::Rangef(std::min(lo, hi), std::max(lo, hi));
            };
            Util::SpreadMass spread;
            // If init fails, positions stays empty and the area is still added, using random
            // cells.
            if (spread.init(widen(area.rangeX), widen(area.rangeY), area.remaining, 0.5f)) {
                spread.moveLoop(20);
                for (const Util::SpreadMass::XY& point : spread.mPos)
                    area.positions.push_back(IXYH(Battle::truncToInt(point.x), Battle::truncToInt(point.y), 0));
            }
        }
        locAreas.push_back(area);
        appended = true;
    }
    return appended;
}

int BattleData::updateAllLocArea(bool battleRunning) {
    // By index: a placement may not add areas, but the list must not be walked by a stale iterator.
    for (size_t i = 0; i < locAreas.size(); ++i) updateOneLocArea(locAreas[i], battleRunning);
    // The result is the number of areas in the list, including used-up ones, not the number of
    // objects placed.
    return static_cast<int>(locAreas.size());
}

bool BattleData::updateOneLocArea(LocArea& area, bool battleRunning) {
    // An area with 0 left is finished but stays in the list. Without a facilitator nothing is
    // spawned or counted down, as there is nobody to send the build command to.
    if (!facilitator || area.remaining == 0) return false;
    // This test comes before the countdown, so a gated area's timer stands still while the battle
    // isn't running.
    if (area.gated && !battleRunning) return false;
    if (area.countdown > 0) {
        --area.countdown;
        return false;
    }
    // The current call counts as part of the interval: 60 sets 59, giving 59 waiting calls before
    // the next try, and 1 sets 0, giving a try on each call.
    area.countdown = area.interval - 1;

    DataBase::BuildingType type = DataBase::BUILDING_TYPE_CASTLE;
    int variant = 0;
    bool spawns = true;
    if (area.type == LOC_AREA_TYPE_RUIN_BLOCK) {
        type = DataBase::BUILDING_TYPE_RNBLK;
        // Both ruin block areas spawn the same building type; the variant alone tells gated ones,
        // from RNBLK_B, from the others.
        variant = area.gated ? 1 : 0;
    } else if (area.type == LOC_AREA_TYPE_CANDLE) {
        type = DataBase::BUILDING_TYPE_DRCAN;
    } else {
        spawns = false;
    }

    if (spawns) {
        // The object is created before a cell is chosen because the collision test needs its body
        // size.
        BtlServer::BuildingParam* object =
            BtlServer::BuildingParam::createLocObj(this, type, Battle::IChrSize(), variant, MDPtr());
        if (object) {
            const Battle::IChrSize& body = object->getChrSize();
            bool found = false;
            IXYH cell;
            if (area.positions.empty()) {
                // At most five random cells are tried per turn, so a crowded area can't hold up
                // the update.
                for (int attempt = 0; attempt < 5 && !found; ++attempt) {
                    const int x = area.rangeX.getRand();
                    const int y = area.rangeY.getRand();
                    cell = IXYH(x, y, 0);
                    found = !collision.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, cell, body);
                }
            } else {
                cell = area.positions.front();
                // A prepared cell is used up even when it turns out to be blocked, and no other
                // cell is tried this turn.
                area.positions.erase(area.positions.begin());
                found = !collision.isExistBuildingOrOut(DataBase::COLLISION_LEVEL_BUILDING, cell, body);
            }
            if (found) {
                // The object gets its place in the world before the build command for it is sent.
                registerAndPlace(object, cell);
                facilitator->sendCmdBuildBuilding(object);
            } else {
                // The object was never registered, so it still belongs to this function and must
                // be freed here.
                delete object;
            }
        }
    }

    // The count covers turns, not placed objects: an area with 3 left and one blocked turn ends up
    // with two objects. The true returned below likewise means a turn was used, not that something
    // was built.
    if (area.remaining > 0) --area.remaining;
    return true;
}
