/*
 * Keeps the server's state of castles, bases and field objects, and turns hits on them into lost
 * hit points, score, changes of owner and commands. The create functions set up an object;
 * damageToAttack and damageByBullet work out an amount from attack and defence and pass it to
 * damage. That function sends the loss and then leads to a castle's fall, an object's destruction
 * or, for a building already at 0, its occupation. buildingType decides which reaction and which
 * part of uni apply, and battleData gives access to the shared battle state.
 */
#include "Battle/Simulation/BuildingParam.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Battle/Protocol/BattleServerCmd.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParamIce.h"
#include "Battle/Simulation/BuildingParamIceArea.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "Util/Rangef.h"

namespace BtlServer {

namespace {

bool isTree(DataBase::BuildingType type) {
    return type == DataBase::BUILDING_TYPE_BTREE || type == DataBase::BUILDING_TYPE_STREE;
}

const DataBase::MasterValueArray& masterValues() { return BattleData::MDPtr()->mMasterValueArray; }

}  // namespace

BuildingParam::BuildingParam() {
    userID = 0;
    // Zero means "not set" to several getters: a tree or beach palm with a defence below 1 gets
    // the default defence. The memset also requires uni to stay plain data.
    std::memset(&uni, 0, sizeof(uni));
}

BuildingParam::~BuildingParam() = default;

// Creation --------------------------------------------------------------------

BuildingParam* BuildingParam::createCastle(BattleData* world, int team, int castleID, int centreWallID,
                                           int sideWallID, int sourceHp, bool simple) {
    if (!world) return nullptr;
    auto* castle = new BuildingParam();
    castle->setBattleData(world);
    castle->setChrID(world->GetNeoChrID());
    castle->buildingType = DataBase::BUILDING_TYPE_CASTLE;
    castle->teamIndex = team;
    castle->castleID = castleID;
    castle->centreWallID = centreWallID;
    castle->sideWallID = sideWallID;
    castle->simpleCastle = simple;
    // Every castle has the same hit points; its real strength enters through damageScale. A source
    // of 4000 gives a scale of 0.25, so a hit of 200 takes 50.
    castle->hp = castle->maxHp = kCastleHp;
    castle->chrSize = Battle::IChrSize(1, 0, 21, 0);
    // A source of 0 or less would divide by zero; such a castle takes damage unscaled.
    castle->damageScale = (simple || sourceHp <= 0) ? 1.0f : 1000.0f / static_cast<float>(sourceHp);
    // The world holds its own copy of the castle's hit points, so damage must repeat this call
    // after each loss.
    world->setCastleWallHp(team, kCastleHp, kCastleHp);
    return castle;
}

BuildingParam* BuildingParam::createBase(BattleData* world) {
    if (!world) return nullptr;
    auto* base = new BuildingParam();
    base->setBattleData(world);
    base->setChrID(world->GetNeoChrID());
    base->buildingType = DataBase::BUILDING_TYPE_BASE;
    base->hp = base->maxHp = kBaseHp;
    base->chrSize = Battle::IChrSize(1, 1, 1, 1);
    // Cleared before the field type is tested, so bases on other fields have a cleared state too.
    base->uni.beachHermitCrab.clear();
    // Bases on the beach wander as hermit crabs.
    if (world->getFieldInfo().getFieldType(BattleData::MDPtr()) == kBeachFieldType)
        base->initBeachHermitCrab(base->getMasterBtlField());
    return base;
}

// Only the ice block and the ice area have classes of their own; the other kinds share
// BuildingParam and are told apart by buildingType.
BuildingParam* BuildingParam::createLocObj(BattleData* world, DataBase::BuildingType type,
                                           const Battle::IChrSize& body, int arg, DataBase::MasterData* master) {
    if (!world) return nullptr;
    BuildingParam* obj = nullptr;
    if (type == DataBase::BUILDING_TYPE_ICEBLOCK)
        obj = new BuildingParamIce();
    else if (type == DataBase::BUILDING_TYPE_ICEAREA)
        obj = new BuildingParamIceArea();
    else
        obj = new BuildingParam();
    obj->setBattleData(world);
    obj->setChrID(world->GetNeoChrID());
    obj->buildingType = type;
    // The creation argument is kept for every kind; the set-up may replace it.
    obj->variant = arg;
    obj->hp = obj->maxHp = kLocObjHp;
    obj->chrSize = body;
    // While this flag is set, damage refuses every hit and returns false.
    obj->invulnerable = true;
    const DataBase::MasterBtlField* record =
        master ? master->mMasterBtlFieldArray.getMasterBtlField(world->getFieldInfo().btlFldID) : nullptr;
    // The set-up runs last, when the world, ID, kind and body are in place, so what it writes
    // replaces the defaults above. The record is null without master data or a matching field, and
    // the set-up must cope with that.
    obj->initLocObj(record, arg);
    return obj;
}

void BuildingParam::initLocObj(const DataBase::MasterBtlField* master, int arg) { initLocObjOfKind(master, arg); }

// Kind properties -------------------------------------------------------------

DataBase::CollisionLevel BuildingParam::getCollisionLevel() const {
    if (buildingType == DataBase::BUILDING_TYPE_QUICKSAND || buildingType == DataBase::BUILDING_TYPE_ICEBLOCK)
        return DataBase::COLLISION_LEVEL_FLOOR;
    return DataBase::COLLISION_LEVEL_BUILDING;
}

DataBase::PowerParam BuildingParam::getPowAtk() const {
    DataBase::PowerParam power;
    if (buildingType == DataBase::BUILDING_TYPE_BEACHPALM && uni.beachPalm.attack != 0)
        power.source = power.calculated = uni.beachPalm.attack;
    return power;
}

// Castles and bases stay targets at 0 hit points, because it is a further hit that lets damage
// hand them to another team. The destructible objects stop being targets at 0.
bool BuildingParam::isTargetOfAttack(int) const {
    switch (buildingType) {
        case DataBase::BUILDING_TYPE_CASTLE:
        case DataBase::BUILDING_TYPE_BASE:
            return true;
        case DataBase::BUILDING_TYPE_BTREE:
        case DataBase::BUILDING_TYPE_STREE:
        case DataBase::BUILDING_TYPE_RNBLK:
        case DataBase::BUILDING_TYPE_DRCAN:
        case DataBase::BUILDING_TYPE_BEACHPALM:
        case DataBase::BUILDING_TYPE_ICEFAKEBASE:
            return hp > 0;
        default:
            return false;
    }
}

bool BuildingParam::isEnableAttackAndShootByAllChr() const {
    return isCastle() || (buildingType == DataBase::BUILDING_TYPE_RNBLK && hp > 0);
}

// Chooses between the two values of a PowerParam for both damage paths: these kinds take `source`,
// the others, castles and ruin blocks among them, take `calculated`.
bool BuildingParam::isDamageToUseSourcePowAtk() const {
    return isBase() || isTree(buildingType) || buildingType == DataBase::BUILDING_TYPE_BEACHPALM ||
           buildingType == DataBase::BUILDING_TYPE_ICEFAKEBASE;
}

// Defence ---------------------------------------------------------------------

const DataBase::MasterWall* BuildingParam::getMasterWallOfCastleWithFPosY(float y) const {
    // A simple castle uses wall record 1 for both parts, so the equal-ID test below returns it
    // without reading the band.
    const int centreID = simpleCastle ? 1 : centreWallID;
    const int sideID = simpleCastle ? 1 : sideWallID;
    const DataBase::MasterWallArray& walls = BattleData::MDPtr()->mMasterWallArray;
    const DataBase::MasterWall* centre = walls.getRecord(centreID, false);
    if (centreID == sideID) return centre;
    const DataBase::MasterWall* side = walls.getRecord(sideID, false);
    const float bandMin = masterValues().getRecordFloat1000("CASTLE_CENTER_Y_MIN", true);
    const float bandMax = masterValues().getRecordFloat1000("CASTLE_CENTER_Y_MAX", true);
    // Both comparisons are strict, which leaves the exact limits to the code below. With a band
    // from 4 to 8, a hit at 5 meets the centre wall, one at 2 a side wall, and one at 4 the weaker
    // of the two.
    if (y > bandMin && y < bandMax) return centre;
    if (y != bandMin && y != bandMax) return side;
    // On a band limit both walls meet; the weaker one takes the hit.
    if (!centre) return side;
    if (!side) return centre;
    // The weaker wall is the one with the lower defAtk; a tie goes to the centre wall.
    return side->defAtk < centre->defAtk ? side : centre;
}

// For a castle the defence depends on the height at which the attacker stands, so the attacker
// must still exist in the world; otherwise the default applies.
int BuildingParam::getPowDefWithAttackerChrID(unsigned attackerChrID) const {
    switch (buildingType) {
        case DataBase::BUILDING_TYPE_CASTLE: {
            const Object* attacker = battleData ? battleData->getObject(attackerChrID) : nullptr;
            const DataBase::MasterWall* wall =
                attacker ? getMasterWallOfCastleWithFPosY(attacker->getCenterFPosY()) : nullptr;
            return wall ? wall->defAtk : kDefaultDefAtk;
        }
        case DataBase::BUILDING_TYPE_BTREE:
        case DataBase::BUILDING_TYPE_STREE:
            return uni.forest.defence >= 1 ? uni.forest.defence : kDefaultDefAtk;
        case DataBase::BUILDING_TYPE_BEACHPALM:
            return uni.beachPalm.defence >= 1 ? uni.beachPalm.defence : kDefaultDefAtk;
        case DataBase::BUILDING_TYPE_RNBLK:
            // Ruin blocks return their stored defence even when it is 0, with no fallback to the
            // default.
            return uni.ruin.defence;
        case DataBase::BUILDING_TYPE_DRCAN:
            return uni.dracula.defence;
        default:
            return kDefaultDefAtk;
    }
}

// Follows the same scheme as the defence against attackers, but the bullet's own position picks
// the castle wall and defBlt is read instead of defAtk.
int BuildingParam::getPowDefWithBulletChrID(unsigned bulletChrID) const {
    switch (buildingType) {
        case DataBase::BUILDING_TYPE_CASTLE: {
            const Object* bullet = battleData ? battleData->getObject(bulletChrID) : nullptr;
            const DataBase::MasterWall* wall =
                bullet ? getMasterWallOfCastleWithFPosY(bullet->getCenterFPosY()) : nullptr;
            return wall ? wall->defBlt : kDefaultDefBlt;
        }
        case DataBase::BUILDING_TYPE_BTREE:
        case DataBase::BUILDING_TYPE_STREE:
            return uni.forest.defence >= 1 ? uni.forest.defence : kDefaultDefBlt;
        case DataBase::BUILDING_TYPE_BEACHPALM:
            return uni.beachPalm.defence >= 1 ? uni.beachPalm.defence : kDefaultDefBlt;
        default:
            return kDefaultDefBlt;
    }
}

// Damage ------------------------------------------------------------------------

bool BuildingParam::damageToAttack(unsigned attackerChrID, int, const DataBase::PowerParam& atk, Battle::DmgType,
                                   bool, bool ignoreDefence) {
    const int def = getPowDefWithAttackerChrID(attackerChrID);
    const int32_t attack = isDamageToUseSourcePowAtk() ? atk.source : atk.calculated;
    const int amount = calcDamage(static_cast<float>(attack), static_cast<float>(def), ignoreDefence);
    const bool taken = damage(amount, attackerChrID, 0);
    // Runs after the damage is applied. A hit on a castle already at 0 also gets here, since
    // damage reports it as taken.
    if (taken && isCastle()) dropUnitOnCastle(teamIndex, attackerChrID);
    return taken;
}

// Castles refuse some bullets outright before any amount is worked out; ruin blocks scale the
// amount of a blast. The bullet's ID goes on as the attacker and the shooter's as the extra ID.
bool BuildingParam::damageByBullet(unsigned bulletChrID, unsigned shooterChrID, int, int bulletKind,
                                   const DataBase::PowerParam& atk, bool ignoreDefence) {
    const BulletParam* bullet = battleData ? battleData->getBulletParam(bulletChrID) : nullptr;
    // A bullet in flight knows its own kind; the argument counts for blasts
    // that no bullet object carries (a ruin block's explosion).
    if (bullet) bulletKind = bullet->bulletType;
    const bool blastKind = bulletKind == kBulletKindExplosion || bulletKind == kBulletKindBomb;
    if (isCastle()) {
        // Blasts never hurt a castle, so this comes before the bullet record is looked up.
        if (blastKind) return false;
        const DataBase::MasterBullet* record = BattleData::MDPtr()->mMasterBulletArray.getMasterBullet(bulletKind);
        // Bit 0 of the mask excludes castles from this kind of bullet. A kind without a record is
        // not excluded.
        if (record && (record->bltNoAttackObjects & 1) != 0) return false;
        // A castle ignores bullets that its own team fired. Without a bullet object the team is
        // unknown here and the hit goes on.
        if (bullet && bullet->getOriginalTeamIndex() == teamIndex) return false;
    }
    const int def = getPowDefWithBulletChrID(bulletChrID);
    const int32_t attack = isDamageToUseSourcePowAtk() ? atk.source : atk.calculated;
    int amount = calcDamage(static_cast<float>(attack), static_cast<float>(def), ignoreDefence);
    if (buildingType == DataBase::BUILDING_TYPE_RNBLK && blastKind) {
        const DataBase::MasterBtlField* field = getMasterBtlField();
        // param7 is a percentage for blasts on ruin blocks: 200 at 50 becomes 100. Without a field
        // record it is 0 and the blast takes nothing. The 64-bit product cannot overflow before
        // the division.
        const int64_t percent = field ? field->param7 : 0;
        amount = clampToInt32(static_cast<int64_t>(amount) * percent / 100);
    }
    const bool taken = damage(amount, bulletChrID, shooterChrID);
    if (taken && isCastle()) dropUnitOnCastle(teamIndex, bulletChrID);
    return taken;
}

// ID 0 stands for no attacker and no shooter.
bool BuildingParam::damage(int amount) { return damage(amount, 0, 0); }

// Returns true when the hit counted, which includes a hit on a building already at 0 that loses
// nothing more. False means that the object is invulnerable or lost no hit points, and then no
// command is sent.
bool BuildingParam::damage(int amount, unsigned attackerChrID, unsigned extraChrID) {
    if (invulnerable) return false;
    // A negative amount would heal past the limit; it counts as no damage.
    if (amount < 0) amount = 0;
    if (damageScale != 1.0f) {
        const double scaled = static_cast<double>(amount) * static_cast<double>(damageScale);
        // A scaled hit takes at least 1: an amount of 2 at scale 0.25 would truncate to 0 but
        // becomes 1, and so does an amount of 0. The upper limit is applied before the cast to
        // keep the value in range.
        amount = std::max(1, clampToInt32(static_cast<int64_t>(std::min(scaled, 2147483647.0))));
    }
    BattleData* world = battleData;
    // This branch returns before the damage command, so a hit at 0 hit points can only change the
    // owner. It returns true even when nobody may occupy the building.
    if (hp <= 0) {
        // A fallen building is taken by the next unit of another team that may occupy it.
        const ChrParam* chr = world ? world->getChrParam(attackerChrID) : nullptr;
        if (chr && chr->getTeamIndexOfObj() != teamIndex && chr->isEnableToOccupyBuilding())
            occupy(chr->getTeamIndexOfObj());
        return true;
    }
    const int32_t before = hp;
    hp = static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(hp) - amount));
    if (hp == before) return false;
    const int lost = before - hp;

    // For a bullet hit this is the bullet itself, so the team comes from the bullet object.
    const Object* attacker = world ? world->getObject(attackerChrID) : nullptr;
    // Besides naming who gains keen, this team is reused below as the one that destroyed a field
    // object. It stays NONE when the attacker is not in the world.
    int keenTeam = DataBase::TEAM_INDEX_NONE;
    int keen = 0;
    if (attacker) {
        keenTeam = attacker->getTeamIndexOfObj();
        if (isCastle())
            keen = world->forKeenTookHPOfWall(keenTeam, lost);
        else if (isBase())
            keen = world->forKeenTookHPOfBase(keenTeam, lost);
    }

    BattleServerCmd::CmdDamage cmd(userID, chrID);
    cmd.tp = kDmgTypeBuilding;
    // What the building lost: a hit larger than its hit points takes only those.
    cmd.val = lost;
    cmd.aHp = hp;
    // The two keen fields are filled only for a real gain; otherwise the command keeps its initial
    // values.
    if (keen > 0) {
        cmd.kTeam = keenTeam;
        cmd.keen = keen;
    }
    cmd.x = battleIPos.x;
    cmd.y = battleIPos.y;
    cmd.h = battleIPos.h;
    // The loss goes out before the occupation or destruction below sends its own commands, so
    // those follow it in order.
    cmd.sendCmd(serverInstance);

    // At 0 a castle falls at once to its enemy and a field object is destroyed. A base just stays
    // at 0 and changes hands on a later hit, through the branch near the top.
    if (isCastle()) {
        const int enemy = getEnemyTeamIndexOfObj();
        if (world) {
            world->setCastleWallHp(teamIndex, hp, maxHp);
            // The enemy scores what was really lost, so a hit of 50 on a castle with 30 left adds
            // 30.
            world->addMilliScore(enemy, lost);
        }
        // A castle of no team has no enemy to take it.
        if (hp == 0 && enemy != DataBase::TEAM_INDEX_NONE) occupyCastleWall(enemy);
    } else if (hp == 0 && !isBase()) {
        int team = keenTeam;
        // A blast may have no object behind its ID. The team is then sought through the unit found
        // from both IDs, and stays NONE when there is none.
        if (!attacker && world) {
            const ChrParam* chr = world->getAtkChr(attackerChrID, extraChrID);
            team = chr ? chr->getTeamIndexOfObj() : DataBase::TEAM_INDEX_NONE;
        }
        onLocObjDestroyed(team, attackerChrID, extraChrID);
    }
    return true;
}

void BuildingParam::onLocObjDestroyed(int team, unsigned attackerChrID, unsigned extraChrID) {
    switch (buildingType) {
        case DataBase::BUILDING_TYPE_BTREE:
        case DataBase::BUILDING_TYPE_STREE:
            // The tree keeps its owner; it falls on the units after its delay.
            uni.forest.fellTeam = team;
            uni.forest.fallTimer = 1;
            sendOccupy(team);
            break;
        case DataBase::BUILDING_TYPE_RNBLK:
            breakRuinBlock(team, attackerChrID, extraChrID);
            break;
        case DataBase::BUILDING_TYPE_DRCAN:
            // The object changes owner and gets its full hit points back. That keeps it a target,
            // so it can be taken again.
            teamIndex = team;
            hp = maxHp;
            sendOccupy(team);
            break;
        case DataBase::BUILDING_TYPE_BEACHPALM:
            teamIndex = team;
            uni.beachPalm.fallTimer = 1;
            uni.beachPalm.fellTeam = team;
            // The felled palm stops blocking before its event and the occupation are sent.
            clearCollision();
            sendBuildingEvent(4, 0, 0, 0);
            sendOccupy(team);
            break;
        case DataBase::BUILDING_TYPE_ICEFAKEBASE:
            // The hit points stay at 0 here, so the object is no longer a target.
            teamIndex = team;
            clearCollision();
            sendOccupy(team);
            break;
        default:
            break;
    }
}

// Occupation ----------------------------------------------------------------------

void BuildingParam::occupy(int team) {
    // Kinds other than castles and bases ignore the call, so hitting a destroyed object changes no
    // owner.
    if (isCastle())
        occupyCastleWall(team);
    else if (isBase())
        occupyBase(team);
}

// Ends the battle, and the order matters: the world records the capture, the command goes out, the
// castle's fall does its damage, and the finish is set last.
void BuildingParam::occupyCastleWall(int team) {
    BattleData* world = battleData;
    if (world) {
        world->teamInfoChanged = true;
        world->occupyCastle(team);
    }
    sendOccupy(team);
    if (world) {
        // Nothing here reassigns teamIndex, so it still names the side that lost the castle, and
        // the damage is dealt for that side.
        world->damageOnCastle(teamIndex, kCastleFallDamage);
        world->setFinishBattle();
    }
}

void BuildingParam::occupyBase(int team) {
    // Both owners' base counts change, so the team info goes out again.
    if (battleData) battleData->teamInfoChanged = true;
    teamIndex = team;
    // The new owner starts with a full base, which must be brought down to 0 again before another
    // team can take it.
    hp = maxHp;
    // Counts captures per team, held at the integer limit. The index is checked because the team
    // may be none.
    if (team >= 0 && team < kTeamCount) occupyCount[team] = Battle::satAdd(occupyCount[team], 1);
    // The room may pay the capturing team's members for it; the command
    // carries what they regained.
    int regainedCost = 0;
    // Must come before sendOccupy, which carries the regained cost. The count passed already
    // includes this capture, and the cost stays 0 without a room or a valid team.
    if (facilitator && team >= 0 && team < kTeamCount) facilitator->noticeOccupyBase(team, occupyCount[team], regainedCost);
    sendOccupy(team, regainedCost);
}

int BuildingParam::dropUnitOnCastle(int team, unsigned attackerChrID) {
    const Object* attacker = battleData ? battleData->getObject(attackerChrID) : nullptr;
    // Also covers a missing world, so battleData can be used below without another test.
    if (!attacker) return 0;
    const float range = masterValues().getRecordFloat1000("DROP_UNIT_ON_CASTLE_RANGE_Y", true);
    const int percent = masterValues().getRecordValue("DROP_UNIT_ON_CASTLE_PERCENT", true);
    const float y = attacker->getCenterFPosY();
    // The affected stretch is centred on the attacker: at height 10 with a range of 2 it runs from
    // 8 to 12.
    return battleData->dropUnitOnCastle(team, Util::Rangef(y - range, y + range), percent);
}

// Per frame -----------------------------------------------------------------------

void BuildingParam::update(BattleServerFacilitator& room) {
    // Objects marked for erasing are no longer updated, nor are those without a world.
    if (!battleData || eraseFlag) return;
    updateBuilding(room);
}

void BuildingParam::updateBuilding(BattleServerFacilitator& room) { updateBuildingOfKind(room); }

// Commands ------------------------------------------------------------------------

void BuildingParam::sendEventInitLocObj() { sendEventLocObjParams(); }

void BuildingParam::sendEventLocObjParams() {
    // Three zeros mean there is nothing to tell, so no event is sent. One non-zero value is enough
    // to send all three.
    if (locObjInfo.param1 == 0 && locObjInfo.param2 == 0 && locObjInfo.param3 == 0) return;
    sendBuildingEvent(kEventLocObjParams, locObjInfo.param1, locObjInfo.param2, locObjInfo.param3);
}

void BuildingParam::sendBuildingEvent(int eventIdx, int p0, int p1, int p2) {
    BattleServerCmd::CmdBuildingEvent cmd(userID, chrID, static_cast<unsigned>(eventIdx), p0, p1, p2);
    cmd.sendCmd(serverInstance);
}

void BuildingParam::sendOccupy(int team, int regainedCost, int itemIdx) {
    // The last argument flags whether an item comes with the occupation: 1 for an index above 0,
    // else 0.
    BattleServerCmd::CmdOccupy cmd(userID, chrID, team, regainedCost, itemIdx, itemIdx > 0 ? 1 : 0);
    cmd.sendCmd(serverInstance);
}

// Plain values ----------------------------------------------------------------------

void BuildingParam::reCalcBaseHP(int value) {
    if (!isBase() || value <= 0) return;
    // A value of 5 gives 5000 hit points. The current value is set too, so earlier damage to the
    // base is undone.
    hp = maxHp = static_cast<int32_t>(Battle::satMul(value, 1000));
}

int BuildingParam::getOccupyCount(int team) const {
    // A team outside the table, such as none, reads as 0, and the setter ignores it.
    return (team >= 0 && team < kTeamCount) ? occupyCount[team] : 0;
}

void BuildingParam::setOccupyCount(int team, int count) {
    if (team >= 0 && team < kTeamCount) occupyCount[team] = count;
}

void BuildingParam::setBeachPalmTarget(int team, unsigned targetChrID) {
    // ID 0 is no target, so an earlier choice is kept rather than cleared.
    if (targetChrID == 0) return;
    if (team == DataBase::TEAM_INDEX_A) uni.beachPalm.targetA = static_cast<int32_t>(targetChrID);
    if (team == DataBase::TEAM_INDEX_B) uni.beachPalm.targetB = static_cast<int32_t>(targetChrID);
}

const DataBase::MasterBtlField* BuildingParam::getMasterBtlField() const {
    // Callers must test the result: it is null without a world and may be null when the field has
    // no record.
    if (!battleData) return nullptr;
    return BattleData::MDPtr()->mMasterBtlFieldArray.getMasterBtlField(battleData->getFieldInfo().btlFldID);
}

}  // namespace BtlServer
