// The world's questions about the field as a whole: summon and cannon
// ranges, counts and lists of objects, rectangle and ellipse searches,
// damage floors at search offsets and where units crowd. Every walk runs in
// ascending character ID, and none of them changes the world.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/Kinds/ChrParamSnowMan.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/FindChrInfo.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"

namespace {

// Rows and columns an ellipse search may reach on each side of its centre;
// far beyond any field, it keeps a wild radius from building a huge table.
constexpr int kMaxEllipseReach = 4096;
// The crowding counters of a range larger than this are kept sparse.
constexpr int64_t kMaxJamGridCells = 1 << 20;

// A character without a master record reports action 0, so a search for action 0 would match it as
// well.
int skillActionOf(const BtlServer::ChrParam& chr) {
    const DataBase::MasterUnitParameter* master = chr.getMasterUnitParameter();
    return master ? master->nskillAction : 0;
}

// Both corners belong to the box: min 2 and max 4 cover the three cells 2, 3 and 4.
struct Box {
    IXYH min;
    IXYH max;
};

bool overlaps(const Box& a, const Box& b) {
    // Sharing a single cell is enough. Spans 2..4 and 4..6 overlap, while 2..4 and 5..6 only lie
    // side by side and do not.
    return a.max.x >= b.min.x && b.max.x >= a.min.x && a.max.y >= b.min.y && b.max.y >= a.min.y;
}

// Every cell of the box, rows from min.y, columns from min.x within a row.
void listBoxCells(const Box& box, std::vector<IXYH>* cells) {
    // A null list means the caller doesn't want the cells.
    if (!cells) return;
    cells->clear();
    // The counters are 64 bits wide so that a box ending at the largest int still ends the loop.
    for (int64_t y = box.min.y; y <= box.max.y; ++y) {
        for (int64_t x = box.min.x; x <= box.max.x; ++x)
            cells->push_back(IXYH(static_cast<int>(x), static_cast<int>(y), 0));
    }
}

}  // namespace

// Summon and cannon ranges ------------------------------------------------------

void BattleData::getSmnCellRange(t_Range& range, int team) const {
    const int width = getFieldWidth();
    // 0 and 0 mark that no castle or base of the team has been found yet; the last line of the
    // method relies on this.
    range.min = 0;
    range.max = 0;
    for (const auto& entry : objectMap) {
        const BtlServer::BuildingParam* building =
            entry.second->building;
        if (!building || building->getTeamIndexOfObj() != team) continue;
        if (building->isCastle()) {
            // A castle sets the lower end to 2 and lifts the upper end to at least 7. Using max
            // keeps a larger reach already won from a base, so the order of the buildings doesn't
            // matter. With bases alone the lower end stays 0.
            range.min = 2;
            range.max = std::max(range.max, 7);
        } else if (building->isBase()) {
            int x = building->getBattleIPos().x;
            // Battle positions are shared by both teams, so for a team other than A the column is
            // counted from the far edge. On a field 30 wide, a base at 20 becomes 9 and the range
            // reaches 12.
            if (team != DataBase::TEAM_INDEX_A) x = Battle::satSub(width - 1, x);
            range.max = std::max(range.max, Battle::satAdd(x, 3));
        }
    }
    // Without a castle or base the range is 0 to the full width.
    if (range.min == 0 && range.max == 0) range.max = width;
}

void BattleData::getCannonCellRange(t_Range& range, int) const {
    // The team parameter is unnamed and has no effect. With a width of 30, a start of 4 and an end
    // margin of 5, the range is 4 to 24. Margins that cross each other are swapped by min and max,
    // so min never exceeds max.
    const int a = cannonRangeStartPlus;
    const int b = Battle::satSub(getFieldWidth() - 1, cannonRangeEndMinus);
    range.min = std::min(a, b);
    range.max = std::max(a, b);
}

// Counts and lists ----------------------------------------------------------------

int BattleData::getChrParamOnBattleField(unsigned userID, DataBase::NeoSkillAction action,
                                         std::vector<BtlServer::ChrParam*>& out) const {
    // Appends to out without clearing it, so a caller can gather several searches in one list. The
    // result is the number added by this call, not the size of out. The enumerate methods below
    // clear their list first.
    int added = 0;
    for (const auto& entry : objectMap) {
        BtlServer::ChrParam* chr = entry.second->chr;
        if (!chr || chr->getUserID() != userID || skillActionOf(*chr) != action) continue;
        out.push_back(chr);
        ++added;
    }
    return added;
}

// The same search over the characters of all users; it too appends and returns only what it added.
int BattleData::getChrParamOnBattleField(DataBase::NeoSkillAction action,
                                         std::vector<BtlServer::ChrParam*>& out) const {
    int added = 0;
    for (const auto& entry : objectMap) {
        BtlServer::ChrParam* chr = entry.second->chr;
        if (!chr || skillActionOf(*chr) != action) continue;
        out.push_back(chr);
        ++added;
    }
    return added;
}

int BattleData::getChrParamSnowManOnBattleField(unsigned userID,
                                                std::vector<BtlServer::ChrParamSnowMan*>& out) const {
    int added = 0;
    for (const auto& entry : objectMap) {
        BtlServer::ChrParam* chr = entry.second->chr;
        if (!chr || chr->getUserID() != userID) continue;
        // The action is compared before the cast, so the dynamic_cast runs only for likely
        // candidates. The cast still has the last word: a character with a matching action but
        // another class is skipped.
        const int action = skillActionOf(*chr);
        if (action != BtlServer::ChrParamSnowMan::kSkillActionA && action != BtlServer::ChrParamSnowMan::kSkillActionB)
            continue;
        auto* snowMan = dynamic_cast<BtlServer::ChrParamSnowMan*>(chr);
        if (!snowMan) continue;
        out.push_back(snowMan);
        ++added;
    }
    return added;
}

int BattleData::getDamageFloorOnBattleField(DataBase::DamageFloorType type,
                                            std::vector<BtlServer::DamageFloorParam*>& out) const {
    // Appends like the character searches above. Floors of both teams are taken, since only the
    // type is compared.
    int added = 0;
    for (const auto& entry : objectMap) {
        BtlServer::DamageFloorParam* floor =
            entry.second->floor;
        if (!floor || floor->getDamageFloorType() != type) continue;
        out.push_back(floor);
        ++added;
    }
    return added;
}

// Counts what is in the registry: neither hp nor isEnableErase is tested, so a unit at 0 hp counts
// until its entry is gone.
int BattleData::getAliveUnitCountOnBattleField(unsigned userID, int unitID) const {
    int count = 0;
    for (const auto& entry : objectMap) {
        const BtlServer::ChrParam* chr = entry.second->chr;
        if (chr && chr->getUserID() == userID && chr->getMasterUnitID() == unitID) ++count;
    }
    return count;
}

// As above, but limited to units whose madeChrID names the given creator.
int BattleData::getAliveUnitCountOnBattleField(unsigned userID, int unitID, unsigned creatorChrID) const {
    int count = 0;
    for (const auto& entry : objectMap) {
        const BtlServer::ChrParam* chr = entry.second->chr;
        if (chr && chr->getUserID() == userID && chr->getMasterUnitID() == unitID && chr->madeChrID == creatorChrID)
            ++count;
    }
    return count;
}

bool BattleData::getAliveFoodCheckBattleField(const IXYH& cell, int team) const {
    for (const auto& entry : objectMap) {
        const BtlServer::DamageFloorParam* floor =
            entry.second->floor;
        if (!floor || floor->getDamageFloorType() != DataBase::DAMAGE_FLOOR_TYPE_FOOD) continue;
        // A floor has one position for its own team and one for the opposing team. Picking by team
        // puts it in the coordinates of the asking team, which is what cell is given in.
        const IXYH seen = floor->getTeamIndexOfObj() == team ? floor->getMyIPos() : floor->getMyIPosOnEnemy();
        if (seen == cell) return true;
    }
    return false;
}

int BattleData::enumerateChrParamWithTeamIndex(std::vector<BtlServer::ChrParam*>& out, int team,
                                               bool includeSpecialMade) const {
    out.clear();
    for (const auto& entry : objectMap) {
        BtlServer::ChrParam* chr = entry.second->chr;
        if (!chr || chr->isEnableErase() || chr->getMasterUnitID() == kCannonUnitID) continue;
        // The current and the original team must both match, so a character that has changed sides
        // is listed for neither team.
        if (chr->getTeamIndexOfObj() != team || chr->getOriginalTeamIndex() != team || chr->hp <= 0) continue;
        // Comes last because it needs a lookup by unit ID, which the plain tests above spare for
        // most entries.
        if (!includeSpecialMade && isSpecialMadeUnit(chr->getMasterUnitID())) continue;
        out.push_back(chr);
    }
    return static_cast<int>(out.size());
}

// The same tests as enumerateChrParamWithTeamIndex with the unit ID test turned round, so no
// character can appear in both lists.
int BattleData::enumerateCannonChrParamWithTeamIndex(std::vector<BtlServer::ChrParam*>& out, int team) const {
    out.clear();
    for (const auto& entry : objectMap) {
        BtlServer::ChrParam* chr = entry.second->chr;
        if (!chr || chr->isEnableErase() || chr->getMasterUnitID() != kCannonUnitID) continue;
        if (chr->getTeamIndexOfObj() != team || chr->getOriginalTeamIndex() != team || chr->hp <= 0) continue;
        out.push_back(chr);
    }
    return static_cast<int>(out.size());
}

// The IDs come out in the order of the cannon list, which is ascending.
int BattleData::enumerateCannonChrIDWithTeamIndex(std::vector<unsigned>& ids, int team) const {
    std::vector<BtlServer::ChrParam*> cannons;
    enumerateCannonChrParamWithTeamIndex(cannons, team);
    ids.clear();
    for (const BtlServer::ChrParam* chr : cannons) ids.push_back(chr->getChrID());
    return static_cast<int>(ids.size());
}

// Finds how far the foremost enemy reaches, measured in the enemy's own coordinates and including
// the front part of its size. An enemy at 12 with a front of 2 gives 14. The result is 0 when
// there are no enemies, and it does not drop below 0. Cannons are left out.
int BattleData::getEnemyTopMyPosX(int team) const {
    int top = 0;
    for (const auto& entry : objectMap) {
        const BtlServer::ChrParam* chr = entry.second->chr;
        if (!chr || chr->getTeamIndexOfObj() == team || chr->getMasterUnitID() == kCannonUnitID) continue;
        top = std::max(top, Battle::satAdd(chr->getMyIPos().x, chr->getChrSize().front));
    }
    return top;
}

bool BattleData::isOverlapEnemyUnitToStopChargingTrooper(const IXYH& cell, int team,
                                                         const Battle::IChrSize& size) const {
    Box searched;
    // The searched box and each enemy box are built with the flag of their own side, which brings
    // both into battle coordinates. Without that, cells of opposing teams could not be compared.
    collision._CalcBattleMinMax(searched.min, searched.max, cell, size, team == DataBase::TEAM_INDEX_B);
    for (const auto& entry : objectMap) {
        const BtlServer::ChrParam* chr = entry.second->chr;
        if (!chr || chr->getTeamIndexOfObj() == team) continue;
        const DataBase::UnitInfo* info = chr->getUnitInfo();
        // A unit without a UnitInfo record counts as one that doesn't stop the trooper.
        if (!info || !info->isStopChargingTrooper()) continue;
        Box box;
        collision._CalcBattleMinMax(box.min, box.max, chr->getMyIPos(), chr->getChrSize(),
                                    chr->getTeamIndexOfObj() == DataBase::TEAM_INDEX_B);
        if (overlaps(searched, box)) return true;
    }
    return false;
}

// Unlike the searches around it, this method acts on the characters it finds. It copies the IDs
// first and looks each one up again, so a damage call that adds or removes objects can't upset a
// running walk, and an ID that no longer gives a character is skipped.
void BattleData::debugDamageToTeamChr(int team, int damage) {
    std::vector<unsigned> ids;
    getChrIDOfAllObject(ids);
    for (unsigned id : ids) {
        BtlServer::ChrParam* chr = getChrParam(id);
        if (chr && chr->getTeamIndexOfObj() == team) chr->damage(damage);
    }
}

// Rectangle searches --------------------------------------------------------------

int BattleData::enumerateOverlapBox(BoxFilter filter, std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                    const BtlServer::Object& self, const Battle::IChrSize& size,
                                    bool withBuildings, std::vector<IXYH>* cells) const {
    // The four public rectangle searches end here and differ only in the filter. self supplies the
    // team and is not left out of the result, so a friend search can return self when its own box
    // overlaps.
    out.clear();
    const int selfTeam = self.getTeamIndexOfObj();
    Box searched;
    if (filter == BoxFilter::AroundBuilding)
        collision.calcBattleMinMax(searched.min, searched.max, pos, size, DataBase::COLLISION_LEVEL_BUILDING);
    else
        collision._CalcBattleMinMax(searched.min, searched.max, pos, size, selfTeam == DataBase::TEAM_INDEX_B);
    listBoxCells(searched, cells);

    // One pass picks the candidates by filter, builds the box of each and compares it with the
    // searched box. An object has one entry, so it is listed at most once.
    for (const auto& entry : objectMap) {
        BtlServer::Object* object = entry.second->object.get();
        if (!object) continue;
        Box box;
        if (const BtlServer::ChrParam* chr = entry.second->chr) {
            const int team = chr->getTeamIndexOfObj();
            bool wanted = false;
            switch (filter) {
                case BoxFilter::Enemy:
                    wanted = team != selfTeam;
                    break;
                case BoxFilter::Friend:
                    wanted = team == selfTeam;
                    break;
                case BoxFilter::Building:
                    // Characters are not wanted in a building search; the branch below handles the
                    // buildings themselves.
                    wanted = false;
                    break;
                case BoxFilter::AroundBuilding:
                    // Only this filter leaves cannons out; the enemy and friend filters of the
                    // rectangle search accept them.
                    wanted = team != selfTeam && chr->getMasterUnitID() != kCannonUnitID;
                    break;
            }
            if (!wanted) continue;
            collision._CalcBattleMinMax(box.min, box.max, chr->getMyIPos(), chr->getChrSize(),
                                        team == DataBase::TEAM_INDEX_B);
        } else if (const BtlServer::BuildingParam* building = entry.second->building) {
            bool wanted = false;
            // The building filter takes buildings of either team and asks nothing about damage. An
            // enemy search takes them only when withBuildings is set, and then just opposing ones
            // that attack skills can damage.
            if (filter == BoxFilter::Building)
                wanted = true;
            else if (filter == BoxFilter::Enemy && withBuildings)
                wanted = building->getTeamIndexOfObj() != selfTeam && building->isBuildingDamagedInAttackSkill();
            if (!wanted) continue;
            collision.calcBattleMinMax(box.min, box.max, building->getMyIPos(), building->getChrSize(),
                                       DataBase::COLLISION_LEVEL_BUILDING);
        } else {
            // Entries that are neither character nor building, such as damage floors, are passed
            // over.
            continue;
        }
        if (overlaps(searched, box)) out.push_back(object);
    }
    return static_cast<int>(out.size());
}

int BattleData::enumerateChrParamOfOverlapEnemyUnit(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                                    const BtlServer::Object& self, const Battle::IChrSize& size,
                                                    bool withBuildings, std::vector<IXYH>* cells) const {
    return enumerateOverlapBox(BoxFilter::Enemy, out, pos, self, size, withBuildings, cells);
}

int BattleData::enumerateChrParamOfOverlapFriendUnit(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                                     const BtlServer::Object& self, const Battle::IChrSize& size,
                                                     bool, std::vector<IXYH>* cells) const {
    // The building flag is unnamed and false is passed on: the friend filter has no building case,
    // so the flag could change nothing.
    return enumerateOverlapBox(BoxFilter::Friend, out, pos, self, size, false, cells);
}

int BattleData::enumerateChrParamOfOverlapBuildingUnit(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                                       const BtlServer::Object& self, const Battle::IChrSize& size,
                                                       std::vector<IXYH>* cells) const {
    return enumerateOverlapBox(BoxFilter::Building, out, pos, self, size, false, cells);
}

int BattleData::enumerateChrParamAroundBuildingBase(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                                    const BtlServer::Object& self, const Battle::IChrSize& size,
                                                    std::vector<IXYH>* cells) const {
    return enumerateOverlapBox(BoxFilter::AroundBuilding, out, pos, self, size, false, cells);
}

// Ellipse searches ------------------------------------------------------------------

int BattleData::enumerateOverlapCircle(CircleFilter filter, std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                       const BtlServer::Object& self, float rx, float ry, bool withBuildings,
                                       std::vector<IXYH>* cells) const {
    out.clear();
    // The list is cleared before the early return further down, so no cells of an earlier search
    // remain when this one covers no rows.
    if (cells) cells->clear();
    const int selfTeam = self.getTeamIndexOfObj();
    // pos is in the searching team's coordinates and is converted to battle coordinates for teams
    // A and B. With any other team index it is used as it stands.
    IXYH centre = pos;
    if (selfTeam == DataBase::TEAM_INDEX_A || selfTeam == DataBase::TEAM_INDEX_B)
        collision.calcBattlePos(centre, pos, selfTeam == DataBase::TEAM_INDEX_B);

    // The half-width of every row, from the top row y0 down.
    const int r = std::min(Battle::truncToInt(ry), kMaxEllipseReach);
    // A radius ry of -1 or less makes y0 greater than y1, so no rows are built and the search
    // returns 0. An ry of 0 still gives one row.
    const int64_t y0 = static_cast<int64_t>(centre.y) - r;
    const int64_t y1 = static_cast<int64_t>(centre.y) + r;
    std::vector<int64_t> halfWidth;
    int64_t widest = 1;
    for (int64_t y = y0; y <= y1; ++y) {
        const float dy = static_cast<float>(y - pos.y);
        int64_t w = 1;
        if (ry > 0.f) {
            // Solves the ellipse equation for the half-width of one row. With rx 6 and ry 3, the
            // distances 0, 1, 2 and 3 give 6, 5, 4 and 0. The max with 0 keeps rounding from
            // handing sqrt a negative number.
            const float rest = ry * ry - dy * dy;
            w = Battle::truncToInt(std::sqrt(std::max(0.f, rest)) * rx / ry);
        }
        // The lower limit of 1 makes every row at least three cells wide, so the 0 at the tip of
        // the ellipse above becomes 1. The upper limit bounds the size of the cell list.
        w = std::min<int64_t>(std::max<int64_t>(w, 1), kMaxEllipseReach);
        halfWidth.push_back(w);
        widest = std::max(widest, w);
    }
    if (cells) {
        for (size_t j = 0; j < halfWidth.size(); ++j) {
            const int64_t y = y0 + static_cast<int64_t>(j);
            // A half-width w gives 2w + 1 cells, since the centre column belongs to the row.
            for (int64_t x = centre.x - halfWidth[j]; x <= centre.x + halfWidth[j]; ++x)
                cells->push_back(IXYH(Battle::clampToInt(x), Battle::clampToInt(y), 0));
        }
    }
    if (halfWidth.empty()) return 0;

    for (const auto& entry : objectMap) {
        BtlServer::Object* object = entry.second->object.get();
        if (!object) continue;
        Box box;
        const BtlServer::ChrParam* chr = entry.second->chr;
        if (chr) {
            const int team = chr->getTeamIndexOfObj();
            bool wanted = false;
            switch (filter) {
                case CircleFilter::Enemy:
                    wanted = team != selfTeam;
                    break;
                case CircleFilter::Friend:
                    wanted = team == selfTeam;
                    break;
                case CircleFilter::OriginalTeam:
                    // Compares the team the character had originally, so one that has changed
                    // sides is found by its first team. Its box below is still built for its
                    // present team.
                    wanted = chr->getOriginalTeamIndex() == selfTeam;
                    break;
            }
            if (!wanted) continue;
            collision._CalcBattleMinMax(box.min, box.max, chr->getMyIPos(), chr->getChrSize(),
                                        team == DataBase::TEAM_INDEX_B);
        } else if (const BtlServer::BuildingParam* building = entry.second->building) {
            // No team is compared here: with withBuildings set, damageable buildings of both teams
            // are found, whatever the filter. The rectangle search differs in this.
            if (!withBuildings || !building->isBuildingDamagedInAttackSkill()) continue;
            collision.calcBattleMinMax(box.min, box.max, building->getMyIPos(), building->getChrSize(),
                                       DataBase::COLLISION_LEVEL_BUILDING);
        } else {
            continue;
        }
        // These two tests compare the box with the rectangle around the ellipse and drop distant
        // objects before the rows are walked.
        if (box.max.y < y0 || box.min.y > y1) continue;
        if (box.max.x < centre.x - widest || box.min.x > centre.x + widest) continue;
        for (size_t j = 0; j < halfWidth.size(); ++j) {
            const int64_t y = y0 + static_cast<int64_t>(j);
            // The rows run in ascending y, so those before the box are skipped and the first one
            // past it ends the search.
            if (y < box.min.y) continue;
            if (y > box.max.y) break;
            // Each row is tested with its own half-width, so a box that only touches a corner of
            // the surrounding rectangle is not a hit.
            if (box.max.x >= centre.x - halfWidth[j] && box.min.x <= centre.x + halfWidth[j]) {
                // The unit record is looked up last: most bodies fail the box tests.
                if (!chr || chr->getMasterUnitID() != kCannonUnitID) out.push_back(object);
                // One touching row settles the matter; going on would add the same object again
                // for each further row.
                break;
            }
        }
    }
    return static_cast<int>(out.size());
}

int BattleData::enumerateChrParamOfOverlapCircle(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                                 const BtlServer::Object& self, float rx, float ry,
                                                 bool withBuildings, std::vector<IXYH>* cells) const {
    return enumerateOverlapCircle(CircleFilter::Enemy, out, pos, self, rx, ry, withBuildings, cells);
}

int BattleData::enumerateFriendParamOfOverlapCircle(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                                    const BtlServer::Object& self, float rx, float ry,
                                                    bool withBuildings, std::vector<IXYH>* cells) const {
    return enumerateOverlapCircle(CircleFilter::Friend, out, pos, self, rx, ry, withBuildings, cells);
}

int BattleData::enumerateOriginalTeamIndexEqualParamOfOverlapCircle(std::vector<BtlServer::Object*>& out,
                                                                    const IXYH& pos, const BtlServer::Object& self,
                                                                    float rx, float ry, bool withBuildings,
                                                                    std::vector<IXYH>* cells) const {
    // withBuildings is passed on, so the result may hold buildings, which the original team filter
    // doesn't sort by team.
    return enumerateOverlapCircle(CircleFilter::OriginalTeam, out, pos, self, rx, ry, withBuildings, cells);
}

// Damage-floor searches -------------------------------------------------------------

int BattleData::enumerateSearchDamageFloor(bool enemy, Battle::FindChrInfoArray& out, const BtlServer::Object& self,
                                           const IXYH& pos, const DataBase::SearchOfsArray& ofs,
                                           DataBase::DamageFloorType type) const {
    out.clear();
    if (ofs.empty()) return 0;
    const int selfTeam = self.getTeamIndexOfObj();
    // One slot per offset; a later floor at the same offset takes the slot.
    std::vector<Battle::FindChrInfo> slots(ofs.size());
    // Marks the offsets that found a floor, so the empty slots can be left out at the end.
    std::vector<bool> filled(ofs.size(), false);
    for (const auto& entry : objectMap) {
        const BtlServer::DamageFloorParam* floor =
            entry.second->floor;
        if (!floor || floor->getChrID() == 0 || floor->getDamageFloorType() != type) continue;
        const bool sameTeam = floor->getTeamIndexOfObj() == selfTeam;
        // Skips the wrong side in both modes: enemy with sameTeam true, and not enemy with
        // sameTeam false. What remains must also agree to be enumerated.
        if (enemy == sameTeam || !floor->isEnumerationCheck()) continue;
        // An opposing floor is taken at its position as the other team sees it, because pos and
        // the offsets are in the searcher's coordinates.
        const IXYH at = enemy ? floor->getMyIPosOnEnemy() : floor->getMyIPos();
        for (size_t i = 0; i < ofs.size(); ++i) {
            const IXYH cell = pos + ofs[i];
            if (!(cell == at)) continue;
            slots[i].chrID = floor->getChrID();
            slots[i].cell = cell;
            // Hands the direction of the matching offset to the caller along with the cell.
            slots[i].value = ofs[i].dir;
            filled[i] = true;
            // A floor fills only the first offset that matches, so an offset given twice doesn't
            // report it twice.
            break;
        }
    }
    // The result follows the order of the offsets and not that of the IDs, so a caller that sorts
    // its offsets by preference gets the hits in that order.
    for (size_t i = 0; i < slots.size(); ++i) {
        if (filled[i]) out.appendChr(slots[i]);
    }
    return static_cast<int>(out.infos.size());
}

int BattleData::enumerateSearchMyTeamDamageFloor(Battle::FindChrInfoArray& out, const BtlServer::Object& self,
                                                 const IXYH& pos, const DataBase::SearchOfsArray& ofs,
                                                 DataBase::DamageFloorType type) const {
    return enumerateSearchDamageFloor(false, out, self, pos, ofs, type);
}

int BattleData::enumerateSearchEnemyTeamDamageFloor(Battle::FindChrInfoArray& out, const BtlServer::Object& self,
                                                    const IXYH& pos, const DataBase::SearchOfsArray& ofs,
                                                    DataBase::DamageFloorType type) const {
    return enumerateSearchDamageFloor(true, out, self, pos, ofs, type);
}

// Crowding ----------------------------------------------------------------------------

int BattleData::calcUnitJamPos(IXYH& out, int viewTeam, int unitTeam, const IRange& rangeX,
                               const IRange& rangeY) const {
    // Each unit adds 2 to its own cell and 1 to the 24 cells around it; the cell with the highest
    // sum is the answer and the sum is returned. One lone unit gives 2 at its own cell. The answer
    // can lie up to two cells outside the given ranges.
    const int width = getFieldWidth();
    // The counters cover the ranges with a border of two cells; a range too
    // large for a flat grid counts only the cells it touches.
    const int64_t gridX0 = static_cast<int64_t>(rangeX.min) - 2;
    // The border is needed because a unit on the edge of the range still marks two cells beyond
    // it. For a range of 0 to 9 the grid starts at -2 and is 14 cells long, ending at 11.
    const int64_t gridY0 = static_cast<int64_t>(rangeY.min) - 2;
    const int64_t gridW = static_cast<int64_t>(rangeX.max) - rangeX.min + 5;
    const int64_t gridH = static_cast<int64_t>(rangeY.max) - rangeY.min + 5;
    if (gridW <= 0 || gridH <= 0) return -1;
    const bool flat = gridW * gridH <= kMaxJamGridCells;
    // Made at the first unit counted: a call that counts none allocates nothing.
    std::vector<int> grid;
    std::map<std::pair<int64_t, int64_t>, int> sparse;
    auto counterAt = [&](int64_t x, int64_t y) -> int& {
        if (flat) {
            if (grid.empty()) grid.assign(static_cast<size_t>(gridW * gridH), 0);
            // Cells lie row by row. The range test in the loop below keeps x and y inside the
            // grid, so the index needs no check of its own.
            return grid[static_cast<size_t>((y - gridY0) * gridW + (x - gridX0))];
        }
        return sparse[{x, y}];
    };
    // Stays -1 when no unit counts, and out is then left untouched.
    int best = -1;
    for (const auto& entry : objectMap) {
        const BtlServer::ChrParam* chr = entry.second->chr;
        // Flying units don't crowd the ground. The team is taken from the registry entry, not
        // asked of the character.
        if (!chr || entry.second->teamIndex != unitTeam || chr->flying) continue;
        int64_t px = chr->getMyIPos().x;
        const int64_t py = chr->getMyIPos().y;
        // Units of the other team are mirrored into the viewing team's coordinates: on a field 30
        // wide, column 4 becomes 25. This must come before the range test, as the ranges are in
        // the viewer's coordinates.
        if (unitTeam != viewTeam) px = static_cast<int64_t>(width) - 1 - px;
        if (px < rangeX.min || px > rangeX.max || py < rangeY.min || py > rangeY.max) continue;
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j) {
                const int64_t x = px - 2 + j;
                const int64_t y = py - 2 + i;
                int& counter = counterAt(x, y);
                counter += (i == 2 && j == 2) ? 2 : 1;
                // With >= a later cell replaces an equal earlier one. Units at (5,5) and (6,5),
                // counted in that order, bring both cells to 3, and (6,5) is returned. Changing
                // this to > would pick other cells.
                if (counter >= best) {
                    best = counter;
                    out = IXYH(Battle::clampToInt(x), Battle::clampToInt(y), 0);
                }
            }
        }
    }
    return best;
}

bool BattleData::isBuildingInterfereToMove(const IXYH& cell, DataBase::CollisionLevel level) const {
    IXYH at;
    // level only steers the conversion of the cell; the lookup below reads the building layer
    // whatever level was given.
    collision.calcBattlePos(at, cell, level);
    const BtlServer::FieldCollision::_cellInfo* info = collision.getBattleCellInfo(at);
    const BtlServer::BuildingParam* building =
        info ? getBuildingParam(info->chrID[DataBase::COLLISION_LEVEL_BUILDING]) : nullptr;
    // A cell without cell info or without a building gives false, so a position off the field
    // doesn't count as blocked by a building here.
    return building && building->isInterfereToMove();
}
