// What the field's location objects do over time: quicksand that pushes the
// units on it back and forth, trees that fall on the units once felled, ruin
// blocks that break into heal balls, explosions, sleep gas or swordmen, the
// clock tower that hands out or takes cost, candles that change sides, and on
// the beach the hermit-crab bases that wander up and down and the palms that
// drop coconuts on a base and grow back.

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/EventBase.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"

namespace BtlServer {

namespace {

constexpr int kBeachFieldType = 8;
constexpr int kSwordmanUnitID = 10000;
// Sits above the real break actions 1 to 8. A ruin block in this state has carried out its action
// and only waits to be erased.
constexpr int kRuinActionDone = 9999;
// The one state in which a crab base walks. updateBeachHermitCrab treats any other state value as
// waiting.
constexpr int kCrabMoving = 2;
constexpr Battle::DmgType kDmgTypeFallenTree = static_cast<Battle::DmgType>(17);
constexpr int kHealBallBullet = 26;
constexpr int kCoconutBullet = 39;
constexpr int kRuinExplosionBulletKind = 2;
constexpr int kSleepGasSkill = 2;

// Building events the mechanics send.
constexpr int kEventClockKind = 1;
constexpr int kEventClockCost = 2;
constexpr int kEventPalmGrown = 3;
constexpr int kEventPalmNoTarget = 5;

// A draw over 0..n-1; an empty range (n <= 0) is 0 and draws nothing, so
// master values of 0 cannot shift the shared random sequence.
int randBelow(int n) { return n > 0 ? Util::Rand(n) : 0; }

// The table's value at `index`, or `fallback` when the table or the entry is missing.
int tableValue(const DataBase::MasterBtlField* master, const char* name, int index, int fallback) {
    // A null record, an absent table and an index outside it (including the -1 that a 1-based
    // index of 0 turns into) all end in the fallback, so callers need no check of their own.
    const std::vector<int>* table = master ? master->getRuinBlkTbl(name) : nullptr;
    if (!table || index < 0 || static_cast<size_t>(index) >= table->size()) return fallback;
    return (*table)[static_cast<size_t>(index)];
}

// Returns null for a missing world, a missing record and a record that is not valid alike, so one
// null test on the result is enough for callers.
const DataBase::MasterBtlField* fieldRecordOf(const BattleData* world) {
    if (!world) return nullptr;
    const DataBase::MasterBtlField* record =
        BattleData::MDPtr()->mMasterBtlFieldArray.getMasterBtlField(world->getFieldInfo().btlFldID);
    return record && record->isValid() ? record : nullptr;
}

bool isBeachField(const BattleData* world) {
    const DataBase::MasterBtlField* record = fieldRecordOf(world);
    return record && record->type == kBeachFieldType;
}

// Edges count as inside: boxes spanning x 2 to 5 and x 5 to 8 overlap when their y ranges also
// meet. The height h is not compared.
bool boxesOverlap(const IXYH& aMin, const IXYH& aMax, const IXYH& bMin, const IXYH& bMax) {
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y;
}

// The clock tower keeps its state in the ruin record's slots.
struct ClockView {
    int32_t& chosenUserID;
    int32_t& countdown;
    int32_t& phase;
    int32_t& kind;
    int32_t& amount;
    int32_t& elapsed;
    explicit ClockView(BuildingParam::Uni::Ruin& r)
        : chosenUserID(r.action), countdown(r.defence), phase(r.breakTeam), kind(r.breakerID),
          amount(r.breakerUserID), elapsed(r.delay) {}
};

void sendEvent(const BuildingParam& b, int index, int p0, int p1, int p2) {
    BattleServerCmd::CmdBuildingEvent cmd(0, b.getChrID(), static_cast<unsigned>(index), p0, p1, p2);
    cmd.sendCmd(b.getServerInstance());
}

// An item index below 1 is sent as 0, which for a ruin block means that it broke without an
// action.
void sendOccupyOf(const BuildingParam& b, int team, int itemIdx) {
    BattleServerCmd::CmdOccupy cmd(0, b.getChrID(), team, 0, itemIdx > 0 ? itemIdx : 0, 0);
    cmd.sendCmd(b.getServerInstance());
}

void sendFortAction(const BuildingParam& b, BattleServerCmd::t_CmdFortAction::FortActionIdx action, int frames) {
    BattleServerCmd::CmdFortAction cmd(0, b.getChrID(), action, frames, b.getBattleIPos());
    cmd.sendCmd(b.getServerInstance());
}

}  // namespace

// Set-up -------------------------------------------------------------------------

void BuildingParam::initLocObjOfKind(const DataBase::MasterBtlField* master, int arg) {
    using namespace DataBase;
    // Master values of 0 or less count as not set and give way to the built-in default.
    const auto paramOr = [](int value, int fallback) { return value > 0 ? value : fallback; };
    switch (buildingType) {
        case BUILDING_TYPE_QUICKSAND: {
            Uni::Desert& d = uni.desert;
            d.clear();
            // The push starts at full strength in the positive direction. updateDesert switches it
            // off when the timer first reaches the interval.
            d.amount = d.current = arg;
            if (master) {
                // Times 30 turns the master value into updates of the timer, which advances by one
                // per call: a param6 of 5 gives a pause of 150 updates.
                d.duration = Battle::satMul(paramOr(master->param6, 5), 30);
                const int a = paramOr(master->param7, 10);
                d.interval = Battle::satMul(Util::Rand(a, Battle::satAdd(a, 5)), 30);
            }
            break;
        }
        case BUILDING_TYPE_BTREE:
        case BUILDING_TYPE_STREE: {
            const bool big = buildingType == BUILDING_TYPE_BTREE;
            hp = maxHp = master ? (big ? master->param1 : master->param2) : (big ? 500000 : 300000);
            chrSize = big ? Battle::IChrSize(1, 1, 1, 1) : Battle::IChrSize(1, 0, 0, 1);
            invulnerable = false;
            Uni::Forest& f = uni.forest;
            f.clear();
            f.delay = big ? 42 : 25;
            if (master) {
                f.power = big ? master->param4 : master->param5;
                f.defence = master->param3;
                // The delay set just above by tree size serves as the fallback, so that assignment
                // has to come first.
                f.delay = paramOr(big ? master->param6 : master->param7, f.delay);
            }
            break;
        }
        case BUILDING_TYPE_FORBLK1:
        case BUILDING_TYPE_FORBLK2:
            chrSize = Battle::FieldInfo::GetChrSizeWithBuidingType(buildingType);
            break;
        case BUILDING_TYPE_RNCLOCK:
            uni.ruin.clear();
            break;
        case BUILDING_TYPE_RNBLK: {
            // The drawn index counts from 1 and is kept that way in variant, hence the index - 1
            // in the table lookups here and in selectActionIdxToBreakRuinBlk. A missing HP entry
            // leaves the block with 1 hit point.
            const int index = selectRuinBlkIdxWithTableKey(master, arg != 0 ? "AP1" : "AP0");
            variant = index;
            uni.ruin.clear();
            hp = maxHp = tableValue(master, "HP", index - 1, 1);
            uni.ruin.defence = tableValue(master, "DEF", index - 1, 0);
            invulnerable = false;
            chrSize = Battle::FieldInfo::GetChrSizeWithBuidingType(buildingType, index);
            break;
        }
        case BUILDING_TYPE_DRCAN:
            chrSize = Battle::IChrSize();
            hp = maxHp = master ? master->param2 : 300000;
            uni.dracula.clear();
            if (master) uni.dracula.defence = master->param3;
            invulnerable = false;
            break;
        case BUILDING_TYPE_DRCANSTICK:
        case BUILDING_TYPE_DRPOLE:
        case BUILDING_TYPE_DRCSLLIGHT:
            uni.dracula.clear();
            variant = arg;
            break;
        case BUILDING_TYPE_BEACHPALM: {
            // On a field of another type the palm keeps the state it had; none of the values below
            // are set.
            if (!master || master->type != kBeachFieldType) break;
            chrSize = Battle::IChrSize(1, 1, 1, 1);
            maxHp = master->param1;
            // A palm begins as not yet grown: no hit points, no team, invulnerable and without
            // collision. updateBeachPalm undoes this when the regrow countdown runs out.
            hp = 0;
            teamIndex = TEAM_INDEX_NONE;
            invulnerable = true;
            clearCollision();
            Uni::BeachPalm& p = uni.beachPalm;
            p.clear();
            p.attack = master->param2;
            p.defence = master->param3;
            p.delay = paramOr(master->param6, 42);
            p.regrowFrames = paramOr(master->param5, 450);
            // The first growth may have its own time in param4. Later ones use regrowFrames, which
            // is why that field is set first.
            p.regrowCountdown = master->param4 >= 1 ? master->param4 : p.regrowFrames;
            break;
        }
        case BUILDING_TYPE_ICEFAKEBASE:
            hp = maxHp = master ? master->param1 : 500000;
            chrSize = Battle::IChrSize();
            invulnerable = false;
            break;
        default:
            break;
    }
}

void BuildingParam::initBeachHermitCrab(const DataBase::MasterBtlField* master) {
    Uni::BeachHermitCrab& c = uni.beachHermitCrab;
    c.clear();
    c.interval = master && master->param7 > 0 ? master->param7 : 90;
    c.stepFrames = master && master->param9 > 0 ? master->param9 : 20;
    c.firstDelay = master && master->param8 > 0 ? master->param8 : 40;
    // The first wait is exactly the interval. Later waits get a random 0 to 14 added by
    // updateBeachHermitCrab or resetBeachHermitCrabState.
    c.countdown = c.interval;
}

// Per frame ------------------------------------------------------------------------

void BuildingParam::updateBuildingOfKind(BattleServerFacilitator& room) {
    using namespace DataBase;
    switch (buildingType) {
        case BUILDING_TYPE_QUICKSAND:
            updateDesert();
            break;
        case BUILDING_TYPE_BTREE:
        case BUILDING_TYPE_STREE:
            updateForest();
            break;
        case BUILDING_TYPE_RNBLK:
            updateRuinBlock(room);
            break;
        case BUILDING_TYPE_RNCLOCK:
            // Outside the battle step the tower stands still: its countdown does not run, so no
            // phase can pass.
            if (room.getStepState() == BattleServerFacilitator::kStepStateBattle) updateClockTower(room);
            break;
        default:
            break;
    }
    // Bases move only on the beach. This comes after the switch because any base there is handled,
    // whatever its building type, so a case label would not do.
    if (!isBeachField(battleData)) return;
    if (isBase()) {
        updateBeachHermitCrab();
    } else if (buildingType == BUILDING_TYPE_BEACHPALM) {
        updateBeachPalm();
    }
}

void BuildingParam::updateDesert() {
    Uni::Desert& d = uni.desert;
    d.timer = Battle::satAdd(d.timer, 1);
    // Widened to 64 bits so that the sums of intervals and durations below cannot overflow.
    const int64_t t = d.timer;
    const int64_t i = d.interval;
    const int64_t len = d.duration;
    int push = 0;
    bool changed = true;
    // The timer is compared with four marks. With interval 300 and duration 150 the push stops at
    // 300, turns to -amount at 450, stops at 750 and turns to +amount at 900. That last push
    // carries over into the next cycle until its first mark.
    if (t == i) {
        push = 0;
    } else if (t == i + len) {
        push = -d.amount;
    } else if (t == 2 * i + len) {
        push = 0;
    } else if (t == 2 * i + 2 * len) {
        push = d.amount;
    } else {
        changed = false;
    }
    // The slide command goes out only at a mark, not on each update. Between marks the last push
    // sent stays in force in d.current.
    if (changed) {
        d.current = push;
        BattleServerCmd::CmdUnitSlide cmd(0, chrID, battleIPos.x, battleIPos.y, battleIPos.h, push, 0);
        cmd.sendCmd(serverInstance);
        // The last mark also draws the next cycle's interval, from the same range as at set-up.
        // Without a valid record the old interval stays.
        if (t == 2 * i + 2 * len) {
            const DataBase::MasterBtlField* master = fieldRecordOf(battleData);
            if (master) {
                const int a = master->param7 > 0 ? master->param7 : 10;
                d.interval = Battle::satMul(Util::Rand(a, Battle::satAdd(a, 5)), 30);
            }
        }
    }
    // The cycle ends by the interval now in force, which may just have been drawn.
    if (static_cast<int64_t>(d.timer) > 2 * static_cast<int64_t>(d.interval) + 2 * len) d.timer = 0;
}

void BuildingParam::updateForest() {
    Uni::Forest& f = uni.forest;
    // The tree falls only while both values are set. Clearing them below is what keeps one felling
    // from dealing its damage twice.
    if (f.fallTimer <= 0 || f.fellTeam == 0) return;
    f.fallTimer = Battle::satAdd(f.fallTimer, 1);
    // The fall waits until the timer has passed the delay. A timer that starts at 1 with a delay
    // of 42 reaches 43 on the 42nd update, and the damage comes then.
    if (f.fallTimer <= f.delay) return;
    // The team is copied because the state is cleared before the damage is dealt. Whatever the
    // damage sets off then finds the tree no longer falling.
    const int team = f.fellTeam;
    f.fellTeam = 0;
    f.fallTimer = 0;
    noticeToDamegeByDeadTree(team);
}

// Damages the objects in the strip where the tree comes down, sparing the team that felled it. The
// strip points away from that team's side, so its length and the side it lies on depend on the
// team.
void BuildingParam::noticeToDamegeByDeadTree(int team) {
    if (!battleData) return;
    Battle::IChrSize area;
    if (team == DataBase::TEAM_INDEX_A || team == DataBase::TEAM_INDEX_B) {
        const bool byA = team == DataBase::TEAM_INDEX_A;
        if (buildingType == DataBase::BUILDING_TYPE_BTREE) {
            area = byA ? Battle::IChrSize(13, 0, 3, 3) : Battle::IChrSize(0, 13, 3, 3);
        } else {
            // A small tree's strip covers seven columns in either case: reaches of 6 and 0 include
            // the tree's own column, while 7 and -1 start one column beyond it. The half of the
            // field decides which is used.
            const bool rightHalf = battleIPos.x > (getFieldWidth() / 2);
            area = byA ? Battle::IChrSize(rightHalf ? 6 : 7, rightHalf ? 0 : -1, 2, 3)
                       : Battle::IChrSize(rightHalf ? -1 : 0, rightHalf ? 7 : 6, 2, 3);
        }
    }
    // The area runs along the field itself: front toward team B's castle.
    IXYH areaMin(Battle::satSub(battleIPos.x, area.back), Battle::satSub(battleIPos.y, area.yLow), 0);
    IXYH areaMax(Battle::satAdd(battleIPos.x, area.front), Battle::satAdd(battleIPos.y, area.yHigh), 0);
    std::vector<unsigned> ids;
    // Ids are collected rather than pointers because damage dealt in the loop can remove other
    // units. Each id is looked up again just before use, and one that no longer yields a unit is
    // skipped.
    battleData->getChrIDOfAllObject(ids);
    DataBase::PowerParam power;
    power.source = power.calculated = uni.forest.power;
    for (unsigned id : ids) {
        ChrParam* chr = battleData->getChrParam(id);
        if (!chr || chr->getTeamIndexOfObj() == team) continue;
        if (!chr->isTargetOfAttack(static_cast<int>(chrID))) continue;
        IXYH min, max;
        chr->getBattlePosMinMax(min, max);
        if (!boxesOverlap(areaMin, areaMax, min, max)) continue;
        chr->damageToAttack(chrID, 0, power, kDmgTypeFallenTree, true, false);
    }
    // The fallen tree gives up its cells only after the damage has been dealt.
    clearCollision();
}

// Ruin blocks ------------------------------------------------------------------------

int BuildingParam::selectRuinBlkIdxWithTableKey(const DataBase::MasterBtlField* master, const char* key) {
    const std::vector<int>* table = master ? master->getRuinBlkTbl(key) : nullptr;
    if (!table || table->empty()) return 1;
    // Summed in 64 bits and capped for the draw, since large weights could exceed the int range.
    int64_t sum = 0;
    for (int w : *table) sum += w;
    if (sum <= 0) return 1;
    int64_t r = Util::Rand(static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
    for (size_t k = 0; k < table->size(); ++k) {
        if (r < (*table)[k]) return static_cast<int>(k) + 1;
        r -= (*table)[k];
    }
    return 1;
}

int BuildingParam::selectActionIdxToBreakRuinBlk() const {
    const DataBase::MasterBtlField* master = fieldRecordOf(battleData);
    if (!master || variant <= 0) return 0;
    std::string key;
    // The "Keys" entry for this variant is itself the name of the table that holds the action
    // weights.
    master->getRuinBlkStr(key, "Keys", static_cast<unsigned>(variant - 1));
    const std::vector<int>* table = key.empty() ? nullptr : master->getRuinBlkTbl(key.c_str());
    if (!table) return 0;
    // The weights are percentages and need not reach 100; the remainder means no action. With 20,
    // 0 and 30 a draw of 35 gives action 3, and draws from 50 to 99 give 0.
    int r = Util::Rand(100);
    for (size_t k = 0; k < table->size(); ++k) {
        const int w = (*table)[k];
        if (w < 1) continue;
        if (r < w) return static_cast<int>(k) + 1;
        r -= w;
    }
    return 0;
}

// Only records what is to happen and announces it. updateRuinBlock carries the action out on later
// updates, using the team and user stored here.
void BuildingParam::breakRuinBlock(int team, unsigned breakerChrID, unsigned extraChrID) {
    Uni::Ruin& r = uni.ruin;
    int action = battleData ? selectActionIdxToBreakRuinBlk() : 0;
    r.breakTeam = team;
    r.breakerID = static_cast<int32_t>(breakerChrID);
    const ChrParam* attacker = battleData ? battleData->getAtkChr(breakerChrID, extraChrID) : nullptr;
    // A unit fighting for the other side raises no swordmen for it.
    if (attacker && attacker->isSwitchSide() && action >= 6 && action <= 8) action = 0;
    r.action = action;
    // Overwrites whatever the collision timer had left in this field, so the action's wait does
    // not depend on it. Action 4 waits 5 updates, action 5 waits 20, the others none.
    r.delay = action == 4 ? 5 : (action == 5 ? 20 : 0);
    const Object* breaker = battleData ? battleData->getObject(breakerChrID) : nullptr;
    // Kept as a user id because the breaker may be gone by the time the swordmen are summoned for
    // that user.
    r.breakerUserID = breaker ? static_cast<int32_t>(breaker->getUserID()) : 0;
    sendOccupyOf(*this, team, action);
    clearCollision();
}

// A non-zero action makes this a small state machine: wait out the delay, act, move to the next
// state. With no action pending, a standing block uses the same delay field to time the rewriting
// of its collision.
void BuildingParam::updateRuinBlock(BattleServerFacilitator&) {
    Uni::Ruin& r = uni.ruin;
    if (r.action != 0) {
        if (r.delay > 0) {
            --r.delay;
            return;
        }
        const DataBase::MasterBtlField* master = fieldRecordOf(battleData);
        // Reads param1 to param6 by number, so n must be 1 to 6. Without a record each reads as 0.
        const auto p = [master](int n) {
            if (!master) return 0;
            const int values[] = {master->param1, master->param2, master->param3, master->param4, master->param5,
                                  master->param6};
            return values[n - 1];
        };
        // param6 is in tenths on top of a base of 0.5, so 20 gives 2.5. Unset, the radius is 3.5,
        // the same as for 30. The y radius used below is 1.3 times as large.
        const float radius = p(6) < 1 ? 3.5f : 0.5f + static_cast<float>(p(6)) * 0.1f;
        int next = kRuinActionDone;
        switch (r.action) {
            case 1:
            case 2:
            case 3:
                makeRuinHealBall(p(r.action));
                break;
            case 4:
                makeRuinExplosion(p(4), radius, radius * 1.3f);
                break;
            case 5:
                // param5 is a percentage: 50 becomes a ratio of 0.5, and a value below 1 counts as
                // 1.0.
                makeRuinSleepGas(p(5) < 1 ? 1.0f : static_cast<float>(p(5)) * 0.01f, radius, radius * 1.3f);
                break;
            case 6:
            case 7:
            case 8:
                makeRuinSwordman(static_cast<unsigned>(r.breakerUserID));
                // Actions 8, 7 and 6 form a chain that summons one swordman per step. A block
                // broken with action 8 yields three, one with action 7 two, with a delay of 5
                // between them.
                next = r.action == 6 ? kRuinActionDone : r.action - 1;
                break;
            case kRuinActionDone:
                // The block is erased in a step of its own, after the delay that follows its last
                // action.
                eraseFlag = true;
                r.action = 0;
                return;
            default:
                break;
        }
        r.action = next;
        r.delay = 5;
        return;
    }
    if (hp <= 0) return;
    if (r.delay <= 0) {
        // Gives 20 to 39 updates until the next rewrite. When the count reaches 0 the cells are
        // written, and the following update draws anew.
        r.delay = 20 + Util::Rand(20);
    } else if (--r.delay == 0) {
        // Units may have stepped over the block's cells meanwhile.
        writeCollision();
    }
}

// Shifts the position by half the difference between the two extents on each axis, rounded down: a
// difference of 1 gives 0, of 3 gives 1, of -3 gives -2. The result is then the middle of the
// footprint, or the cell just below it.
void BuildingParam::getRuinActionCenterPos(IXYH& out) const {
    out = myIPos;
    if (chrSize.front != chrSize.back) {
        const int64_t d = static_cast<int64_t>(chrSize.front) - chrSize.back;
        out.x = clampToInt32(out.x + (d >= 0 ? d / 2 : -((-d + 1) / 2)));
    }
    const int64_t dy = static_cast<int64_t>(chrSize.yHigh) - chrSize.yLow;
    out.y = clampToInt32(out.y + (dy >= 0 ? dy / 2 : -((-dy + 1) / 2)));
}

void BuildingParam::makeRuinHealBall(int value) {
    if (!battleData) return;
    std::vector<ChrParam*> units;
    // Only the team that broke the block can be healed. If it has no unit to choose from, the ball
    // is dropped and no random number is used.
    const int count = battleData->enumerateChrParamWithTeamIndex(units, uni.ruin.breakTeam, false);
    if (count <= 0) return;
    const ChrParam* target = units[static_cast<size_t>(Util::Rand(count))];
    Event_AddBulletToUnit* event =
        Event_AddBulletToUnit::create(serverInstance, userID, chrID, kHealBallBullet, target->getChrID());
    if (!event) return;
    event->ratioPercent = value;
    pushBackEvent(event);
}

void BuildingParam::makeRuinExplosion(int power, float rx, float ry) {
    if (!battleData) return;
    IXYH centre;
    getRuinActionCenterPos(centre);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapCircle(found, centre, *this, rx, ry, false, nullptr);
    std::vector<unsigned> ids;
    // The circle search can return objects that are not units; only units are kept.
    for (const Object* o : found)
        if (o->castChrParam()) ids.push_back(o->getChrID());
    DataBase::PowerParam pow;
    pow.source = pow.calculated = power;
    // Looked up again: a unit that falls may take others with it.
    for (unsigned id : ids) {
        ChrParam* chr = battleData->getChrParam(id);
        if (chr) chr->damageByBullet(chrID, chrID, 0, kRuinExplosionBulletKind, pow, false);
    }
}

void BuildingParam::makeRuinSleepGas(float wakeRatio, float rx, float ry) {
    if (!battleData) return;
    IXYH centre;
    getRuinActionCenterPos(centre);
    std::vector<Object*> found;
    battleData->enumerateChrParamOfOverlapCircle(found, centre, *this, rx, ry, false, nullptr);
    for (Object* o : found) {
        ChrParam* chr = o->castChrParam();
        // A unit that avoids the skill gets neither the sleep nor the wake-up ratio.
        if (!chr || chr->isAvoidSkill(static_cast<DataBase::NeoSkillAction>(kSleepGasSkill), 0)) continue;
        chr->appendCondition(DataBase::CONDITION_SLEEP, 0, 100);
        chr->condition.setWakeUpFromSleepRatio(wakeRatio);
    }
}

unsigned BuildingParam::makeRuinSwordman(unsigned user) {
    if (!battleData) return 0;
    IXYH cell;
    getRuinActionCenterPos(cell);
    // Each axis moves by -1, 0 or 1, so the swordman appears on one of the nine cells around the
    // centre.
    cell.x = Battle::satAdd(cell.x, Util::Rand(3) - 1);
    cell.y = Battle::satAdd(cell.y, Util::Rand(3) - 1);
    cell.h = 0;
    // For team B the x is mirrored before the cell is handed to summonUnit. The random shift is
    // applied first, while x is still unmirrored.
    if (uni.ruin.breakTeam == DataBase::TEAM_INDEX_B) cell.x = mirrorX(cell.x);
    const unsigned id = battleData->summonUnit(user, kSwordmanUnitID, cell, false, false, 0);
    ChrParam* chr = battleData->getChrParam(id);
    if (!chr) return 0;
    IXYH push;
    // The random shift can land beyond the field's edge. The call fills push with the correction,
    // which is applied before the summon command is sent so that clients get the final position.
    if (chr->isOutOfField(push)) {
        const IXYH& at = chr->getMyIPos();
        chr->setMyPosAndCollision(IXYH(Battle::satAdd(at.x, push.x), Battle::satAdd(at.y, push.y),
                                       Battle::satAdd(at.h, push.h)));
    }
    BattleServerCmd::CmdSummonUnit cmd(chr->getUserID(), id, chr->getTeamIndexOfObj(), chr->getMasterUnitID(),
                                       chr->getMyIPos(), chr->boss);
    cmd.sendCmd(serverInstance);
    return id;
}

// The clock tower ----------------------------------------------------------------------

void BuildingParam::updateClockTower(BattleServerFacilitator&) {
    ClockView c(uni.ruin);
    if (c.countdown > 0) {
        --c.countdown;
        return;
    }
    const DataBase::MasterBtlField* master = fieldRecordOf(battleData);
    switch (c.phase) {
        case 0:
            c.phase = 1;
            c.countdown = Battle::satMul(tableValue(master, "ClockSec", 0, 0), 30);
            break;
        case 1: {
            // This even draw stands only when the ghost weights sum to 0 or less. It is made in
            // either case, so with weights the phase takes two numbers from the random sequence
            // before the countdown draw.
            c.kind = Util::Rand(2) + 1;
            const int g = tableValue(master, "ClockGhost", 0, 0);
            const int h = tableValue(master, "ClockGhost", 1, 0);
            const int64_t sum = static_cast<int64_t>(g) + h;
            // With weights 30 and 70, draws 0 to 29 give kind 1, which hands out cost, and the
            // rest give kind 2, which takes it.
            if (sum > 0) c.kind = Util::Rand(static_cast<int>(std::min<int64_t>(sum, INT32_MAX))) < g ? 1 : 2;
            c.phase = 2;
            // The wait of 180 to 299 updates is also noted in elapsed, so that it can be taken off
            // the long wait later.
            c.countdown = c.elapsed = 180 + Util::Rand(120);
            sendEvent(*this, kEventClockKind, c.kind, 0, 0);
            break;
        }
        case 2: {
            const int team = Util::Rand(2) != 0 ? DataBase::TEAM_INDEX_B : DataBase::TEAM_INDEX_A;
            std::vector<unsigned> members;
            if (const DataBase::AllUsers* users = SVDB()) {
                for (const auto& entry : users->getUserMap()) {
                    if (entry.second && entry.second->teamIndex == team) members.push_back(entry.first);
                }
            }
            // A team without users gives id 0: the event is still sent, but phase 3 pays nobody.
            c.chosenUserID = members.empty()
                                 ? 0
                                 : static_cast<int32_t>(members[static_cast<size_t>(
                                       Util::Rand(static_cast<int>(members.size())))]);
            c.phase = 3;
            c.countdown = 15;
            c.elapsed = Battle::satAdd(c.elapsed, 15);
            const char* table = c.kind == 1 ? "ClockCostP" : "ClockCostM";
            const int lo = tableValue(master, table, 0, 0);
            const int hi = tableValue(master, table, 1, 0);
            // The upper value is not reached: 3 and 6 give 3, 4 or 5. If it is not above the lower
            // one, the amount is the lower value.
            const int value = Battle::satAdd(lo, randBelow(Battle::satSub(hi, lo)));
            c.amount = c.kind == 1 ? value : -value;
            sendEvent(*this, kEventClockCost, c.chosenUserID, 15, c.amount);
            break;
        }
        case 3:
            if (c.chosenUserID != 0 && c.amount != 0) {
                DataBase::AllUsers* users = SVDB();
                // Looked up only now because the user may have gone during the 15 updates since
                // being chosen. In that case nothing is paid.
                DataBase::UserInfo* user = users ? users->GetUserInfo(static_cast<unsigned>(c.chosenUserID)) : nullptr;
                if (user) user->cost.addToPlusToHaveCost(c.amount);
            }
            c.phase = 4;
            // The payment and the start of the next wait share one frame.
            c.countdown = Battle::satSub(Battle::satMul(tableValue(master, "ClockSec", 1, 0), 30), c.elapsed);
            c.elapsed = 0;
            c.phase = 1;
            break;
        case 4:
        default:
            c.phase = 1;
            c.countdown = Battle::satSub(Battle::satMul(tableValue(master, "ClockSec", 1, 0), 30), c.elapsed);
            c.elapsed = 0;
            break;
    }
}

// The hermit-crab base -------------------------------------------------------------------

bool BuildingParam::isExistEnemyNearBeachHermitCrab() const {
    if (!battleData) return false;
    std::vector<Object*> found;
    return battleData->enumerateChrParamAroundBuildingBase(found, myIPos, *this, Battle::IChrSize(6, 6, 8, 8),
                                                           nullptr) > 0;
}

// Back to waiting, with a fresh countdown of the interval plus 0 to 14. Used both when a walk ends
// and when a drawn target does not fit.
void BuildingParam::resetBeachHermitCrabState() {
    Uni::BeachHermitCrab& c = uni.beachHermitCrab;
    c.state = 0;
    c.direction = 0;
    c.stepCountdown = 0;
    c.countdown = Battle::satAdd(c.interval, Util::Rand(15));
}

void BuildingParam::updateBeachHermitCrab() {
    // A base that belongs to no team neither walks nor counts down.
    if (teamIndex == DataBase::TEAM_INDEX_NONE || !battleData) return;
    Uni::BeachHermitCrab& c = uni.beachHermitCrab;
    if (c.state != kCrabMoving) {
        c.countdown = Battle::satSub(c.countdown, 1);
        if (c.countdown > 0) return;
        // Set again before the checks below, so a base held back by a nearby enemy waits a whole
        // new interval instead of trying again on the next update.
        c.countdown = Battle::satAdd(c.interval, Util::Rand(15));
        if (isExistEnemyNearBeachHermitCrab()) return;
        const int y = myIPos.y;
        const int depth = battleData->getFieldInfo().iDepth;
        int dy;
        if (Util::Rand(2) == 1) {
            // Going down in y the draw is 1 to y rows, otherwise 1 up to the last row of the
            // field. The footprint is not considered until the test on the target.
            dy = -(randBelow(y) + 1);
            c.direction = -1;
        } else {
            dy = randBelow(Battle::satSub(Battle::satSub(depth, 1), y)) + 1;
            c.direction = 1;
        }
        const int64_t target = static_cast<int64_t>(y) + dy;
        // The whole footprint has to stay off the first and last rows. With depth 20 and an extent
        // of 1 both ways, targets 2 to 17 pass. Others are dropped without any command sent, and a
        // new wait begins.
        if (target - chrSize.yLow < 1 || target + chrSize.yHigh >= static_cast<int64_t>(depth) - 1) {
            resetBeachHermitCrabState();
            return;
        }
        c.state = kCrabMoving;
        c.targetY = static_cast<int32_t>(target);
        c.stepCountdown = c.firstDelay;
        sendFortAction(*this, BattleServerCmd::t_CmdFortAction::FORT_ACTION_START_MOVE, c.firstDelay);
        return;
    }
    c.stepCountdown = Battle::satSub(c.stepCountdown, 1);
    if (c.stepCountdown > 0) return;
    // Checked before each step, so an enemy coming near halts the base between rows, short of its
    // target.
    if (c.direction == 0 || isExistEnemyNearBeachHermitCrab() || myIPos.y == c.targetY) {
        resetBeachHermitCrabState();
        sendFortAction(*this, BattleServerCmd::t_CmdFortAction::FORT_ACTION_STOP, c.stepFrames);
        return;
    }
    setMyPosAndCollision(IXYH(myIPos.x, Battle::satAdd(myIPos.y, c.direction), myIPos.h));
    sendFortAction(*this, BattleServerCmd::t_CmdFortAction::FORT_ACTION_MOVE_ONE_ROW, c.stepFrames);
    // The countdown is lowered before it is tested, so a stepFrames of 20 puts the next step 21
    // updates after this one.
    c.stepCountdown = Battle::satAdd(c.stepFrames, 1);
}

// Palms ---------------------------------------------------------------------------------------

void BuildingParam::updateBeachPalm() {
    Uni::BeachPalm& p = uni.beachPalm;
    // A falling palm returns early on each update, so its regrow countdown cannot run until the
    // fall is over.
    if (p.fallTimer > 0 && p.fellTeam != 0) {
        p.fallTimer = Battle::satAdd(p.fallTimer, 1);
        if (p.fallTimer <= p.delay) return;
        // Needs the felling team, so it must come before fellTeam is cleared.
        noticeToDamegeByDeadBeachPalm(p.fellTeam);
        p.fellTeam = 0;
        p.fallTimer = 0;
        p.regrowCountdown = p.regrowFrames;
        teamIndex = DataBase::TEAM_INDEX_NONE;
        invulnerable = true;
        return;
    }
    // A countdown of 0 means the palm is grown, and there is nothing to do until it is felled.
    if (p.regrowCountdown <= 0) return;
    if (--p.regrowCountdown > 0) return;
    invulnerable = false;
    // The palm comes back with full hit points, open to attack and blocking its cells again, and
    // only then are clients told.
    hp = maxHp;
    writeCollision();
    sendEvent(*this, kEventPalmGrown, 0, 0, 0);
}

// Each team has its own target base for this palm, chosen by who felled it. The coconut is sent
// only if that base still stands and belongs to the other side. Otherwise clients just get an
// event without a target.
void BuildingParam::noticeToDamegeByDeadBeachPalm(int team) {
    const Uni::BeachPalm& p = uni.beachPalm;
    const unsigned targetID =
        static_cast<unsigned>(team == DataBase::TEAM_INDEX_A ? p.targetA : (team == DataBase::TEAM_INDEX_B ? p.targetB : 0));
    const BuildingParam* target = battleData ? battleData->getBuildingParam(targetID) : nullptr;
    if (target && target->getHp() > 0 && target->getTeamIndexOfObj() != DataBase::TEAM_INDEX_NONE &&
        target->getTeamIndexOfObj() != team) {
        pushBackEvent(Event_AddBulletToUnit::create(serverInstance, userID, chrID, kCoconutBullet, targetID));
        return;
    }
    sendEvent(*this, kEventPalmNoTarget, 0, 0, 0);
}

}  // namespace BtlServer
