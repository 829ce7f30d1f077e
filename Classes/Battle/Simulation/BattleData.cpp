/*
 * Holds the world of one battle: a registry that owns each object under its character ID, the
 * collision grid, and the score, keen and wall state of both teams. The creators build an object,
 * place units on the grid and hand it to pushBackObject; removeEnableEraseObject later takes out
 * what has become erasable. Changes to the teams raise teamInfoChanged or keenChanged. A resumable
 * battle is saved by object number rather than by ID, so units and bases have to be restored
 * before the bullets that refer to them.
 */
#include "Battle/Simulation/BattleData.h"

#include <algorithm>
#include <utility>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Simulation/DamageFloorParam.h"
#include "Battle/Simulation/Object.h"
#include "Battle/Simulation/RestoredValue.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterCastle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"
#include "Util/Rangef.h"

BattleData::_objInfo::_objInfo() = default;

BattleData::_objInfo::~_objInfo() = default;

// Missing master data and an unknown castle ID give the same fallback of 1000.
int BattleData::CastleWallInfo::getCastleSourceHp(const DataBase::MasterData* master) const {
    if (!master) return 1000;
    const DataBase::MasterCastle* record = master->mMasterCastleArray.getRecord(castleID, false);
    return record ? record->baseHp : 1000;
}

// The grid's questions ----------------------------------------------------

bool BattleData::BodyLookup::isCharacter(unsigned chrID, bool* eraseCollisionToEnemy) const {
    // For an ID that is not a character the out value stays untouched, so it holds an answer only
    // after a return of true.
    const BtlServer::ChrParam* chr = world->getChrParam(chrID);
    if (!chr) return false;
    if (eraseCollisionToEnemy) *eraseCollisionToEnemy = chr->getEraseCollisionToEnemy();
    return true;
}

bool BattleData::BodyLookup::findObjectTeam(unsigned chrID, int* team) const {
    const BtlServer::Object* object = world->getObject(chrID);
    if (!object) return false;
    if (team) *team = object->getTeamIndexOfObj();
    return true;
}

int BattleData::BodyLookup::getTeamIndexOfUser(unsigned userID) const { return world->getTeamIndex(userID); }

// Construction and field -------------------------------------------------

BattleData::BattleData() : bodyLookup(this), collision(this, &bodyLookup) {
    finished = false;
    finishRemainSec = 0;
    noDrawEnabled = false;
    forcedWinTeamIndex = DataBase::TEAM_INDEX_NONE;
    // clearScore raises teamInfoChanged and keenChanged, so both are lowered after it. In the
    // other order a new battle would start with changes pending.
    clearScore();
    teamInfoChanged = false;
    keenChanged = false;
    serverInstance = nullptr;
    facilitator = nullptr;
    nextChrID = 1;
    createHitOfsArray();
    readTunables();
}

BattleData::~BattleData() {
    // The objects are deleted while the collision grid still stands, so whatever they do to it on
    // their way out finds it unreleased.
    clearObjectArray();
    collision.release();
}

void BattleData::readTunables() {
    const DataBase::MasterValueArray& values = MDPtr()->mMasterValueArray;
    cannonRangeStartPlus = values.getRecordValue("BTL_CANNON_RANGE_START_PLUS", true);
    cannonRangeEndMinus = values.getRecordValue("BTL_CANNON_RANGE_END_MINUS", true);
    // The defaults apply when both values are 0. A pair with one zero, such as 0 and 16, is taken
    // as it stands.
    if (cannonRangeStartPlus == 0 && cannonRangeEndMinus == 0) {
        cannonRangeStartPlus = 5;
        cannonRangeEndMinus = 16;
    }
    const char* delayKey = "BTL_ENABLE_DELAY_START_MOVE_AFTER_SUMMON";
    // An absent key counts as switched off, and testing for it first means its value is never
    // asked for.
    delayStartMoveAfterSummon = values.isExist(delayKey) && values.getRecordValue(delayKey, true) != 0;
    switchSideAtkPowRatio = values.getRecordFloat1000("BTL_SWITCHSIDE_ADD_ATKPOW_RATIO", true);
    switchSideDefPowRatio = values.getRecordFloat1000("BTL_SWITCHSIDE_ADD_DEFPOW_RATIO", true);
    switchSideSkillRatio = values.getRecordFloat1000("BTL_SWITCHSIDE_ADD_SKILL_RATIO", true);
    switchSideAntiSkillRatio = values.getRecordFloat1000("BTL_SWITCHSIDE_ADD_ANTISKILL_RATIO", true);
    switchSideNoAttackToCastleWall = values.getRecordValue("BTL_SWITCHSIDE_DISABLE_ATTACK_TO_CASTLEWALL", true) != 0;
    switchSideNoAttackToBase = values.getRecordValue("BTL_SWITCHSIDE_DISABLE_ATTACK_TO_BASE", true) != 0;
}

// The grid is set up from the member, so the new field info has to be stored before
// collision.init. The frame counter tmC starts again from 0 here, while setBtlFieldID changes the
// field and the grid and leaves tmC running.
void BattleData::initFieldInfo(const Battle::FieldInfo& info) {
    fieldInfo = info;
    collision.init(fieldInfo);
    frameParam.tmC = 0;
}

void BattleData::setBtlFieldID(int fieldID) {
    fieldInfo.testInitializeWithFieldIndex(fieldID, MDPtr());
    collision.init(fieldInfo);
}

void BattleData::testInitFieldInfo(DataBase::MasterData* master) {
    Battle::FieldInfo info;
    info.testInitialize(master);
    initFieldInfo(info);
}

// Gives type 0 when the field has no valid record. The result is written back to fieldRecordKept,
// despite the const, if keeping was already switched on there; it carries the master data and the
// field ID it was looked up with, which tell what the kept answer belongs to. Null master data
// returns a default record and leaves the kept one alone.
BattleData::KeptFieldRecord BattleData::lookUpFieldRecord(const DataBase::MasterData* master) const {
    KeptFieldRecord out;
    if (!master) return out;
    out.record = master->mMasterBtlFieldArray.getMasterBtlField(fieldInfo.btlFldID);
    out.type = out.record && out.record->isValid() ? out.record->type : 0;
    if (fieldRecordKept.on) {
        out.on = true;
        out.found = true;
        out.master = master;
        out.fieldID = fieldInfo.btlFldID;
        fieldRecordKept = out;
    }
    return out;
}

DataBase::MasterData* BattleData::MDPtr() { return DataBase::MasterData::sharedMasterData(); }

// Null until a server instance is set, so the methods here that go through it test the result and
// answer with no team, no unit info or a count of 0.
DataBase::AllUsers* BattleData::SVDB() { return serverInstance ? serverInstance->SVDB() : nullptr; }

const DataBase::AllUsers* BattleData::SVDB() const {
    return serverInstance ? serverInstance->SVDB() : nullptr;
}

// Character IDs and the registry -------------------------------------------

namespace {

// The ID that follows `id`, past the skipped band and the two values that
// mean "no object" and "off the field".
unsigned followingChrID(unsigned id) {
    unsigned next = id + 1u;
    if (next >= BattleData::kSkippedChrIDFirst && next <= BattleData::kSkippedChrIDLast)
        next = BattleData::kSkippedChrIDLast + 1u;
    // The order of these two tests matters: the invalid ID becomes 0 first, and 0 then becomes 1.
    // Swapped, the step onto the invalid ID would return 0, which means no object. A counter that
    // overflows to 0 also continues at 1.
    if (next == BattleData::kInvalidChrID) next = 0;
    if (next == 0) next = 1;
    return next;
}

bool isHandedOutChrID(unsigned id) {
    return id != 0 && id != BattleData::kInvalidChrID &&
           !(id >= BattleData::kSkippedChrIDFirst && id <= BattleData::kSkippedChrIDLast);
}

}  // namespace

// Returns the counter's own value and stores the successor, so between calls nextChrID names the
// ID that will be handed out next.
unsigned BattleData::GetNeoChrID() {
    unsigned id = nextChrID;
    // A counter set from outside onto an ID that is never handed out moves on
    // to the next valid one first, so 0 and the skipped IDs never leave here.
    if (!isHandedOutChrID(id)) id = followingChrID(id == kInvalidChrID ? 0u : id);
    nextChrID = followingChrID(id);
    return id;
}

// Takes ownership of the object, which must already carry its final ID, user and team, since these
// are copied into the entry. Null is ignored.
void BattleData::pushBackObject(BtlServer::Object* object) {
    if (!object) return;
    object->setBattleData(this);
    const unsigned id = object->getChrID();
    if (_objInfo* held = objectMap.find(id)) {
        // Registering the same object again just refreshes the copied user and team. Without this
        // early return a second entry would own the same pointer, and dropping the old entry would
        // delete the object that had just been registered.
        if (held->object.get() == object) {
            held->userID = object->getUserID();
            held->teamIndex = object->getTeamIndexOfObj();
            return;
        }
    }
    auto entry = std::make_unique<_objInfo>();
    entry->userID = object->getUserID();
    entry->teamIndex = object->getTeamIndexOfObj();
    // The results of the casts are kept beside the owning pointer, so walks over the registry can
    // tell the kinds apart without casting again. They own nothing and are valid as long as the
    // entry is.
    entry->chr = object->castChrParam();
    entry->building = object->castBuildingParam();
    entry->bullet = object->castBulletParam();
    entry->floor = object->castDamageFloorParam();
    entry->object.reset(object);
    // The same ID twice: the newcomer takes the place; the old object leaves
    // the registry before it is deleted, so its destructor finds only the new one.
    std::unique_ptr<_objInfo> old = objectMap.put(id, std::move(entry));
    old.reset();
}

// Finds the character behind an attack. A shooter that is still registered comes first; otherwise
// the object itself decides: a character stands for itself, a floor for its maker and a bullet for
// its shooter. Null comes back for a building, for an unknown ID, and when the maker or shooter is
// no longer registered.
BtlServer::ChrParam* BattleData::getAtkChr(unsigned chrID, unsigned shooterChrID) const {
    if (shooterChrID != 0) {
        if (BtlServer::ChrParam* shooter = getChrParam(shooterChrID)) return shooter;
    }
    const _objInfo* info = getObjInfo(chrID);
    if (!info || !info->object) return nullptr;
    if (info->chr) return info->chr;
    if (info->floor) return getChrParam(info->floor->getMakerChrID());
    if (info->bullet) return getChrParam(info->bullet->getShooterChrID());
    return nullptr;
}

int BattleData::getChrIDOfAllObject(std::vector<unsigned>& out) const {
    out.clear();
    objectMap.appendIDs(out);
    return static_cast<int>(out.size());
}

// Fills the caller's list in one walk. The entries point into the registry without owning
// anything, so the list must not be used after a listed object has been removed or replaced.
void BattleData::getObjInfoOfAllObject(ObjPassList& out) const {
    const size_t total = objectMap.size();
    // The arrays grow and never shrink, so a list that is reused soon stops allocating. Slots
    // beyond the three counts may hold leftovers of an earlier call, and readers have to stop at
    // the counts.
    if (out.entries.size() < total) {
        out.entries.resize(total);
        out.chrs.resize(total);
        out.others.resize(total);
    }
    ObjEntry* entries = out.entries.data();
    ListedChr* chrs = out.chrs.data();
    uint32_t* others = out.others.data();
    size_t entryCount = 0;
    size_t chrCount = 0;
    size_t otherCount = 0;
    objectMap.forEach([&](unsigned id, const _objInfo& info) {
        if (id == 0) return;
        const auto at = static_cast<uint32_t>(entryCount);
        entries[entryCount++] = ObjEntry(id, &info);
        // The kinds exclude each other: what is not a character is another object.
        chrs[chrCount].at = at;
        chrs[chrCount].chr = info.chr;
        others[otherCount] = at;
        // Each object is written to both lists, but just one count moves, so the slot of the wrong
        // kind is overwritten by the next object or ends up past the count. A character, a bullet
        // and a character give chrs the positions 0 and 2, and others the position 1. Neither
        // count can pass the number of objects walked, so the writes stay within the arrays.
        chrCount += info.chr != nullptr;
        otherCount += info.chr == nullptr;
    });
    out.entryCount = entryCount;
    out.chrCount = chrCount;
    out.otherCount = otherCount;
}

// The saved numbers start at 1, which leaves 0 free to mean that there is no such object.
int BattleData::getObjectNumberWithChrIDForRestart(unsigned chrID) const {
    const BtlServer::Object* object = getObject(chrID);
    return object ? object->getObjNum() : 0;
}

// The way back from a saved number to the ID the object has now. It scans the registry and takes
// the first match, so the numbers must have been set before, by the snapshot or by the restore.
unsigned BattleData::getChrIDWithObjectNumberForRestart(int number) const {
    if (number == 0) return 0;
    for (const auto& entry : objectMap) {
        if (entry.second->object && entry.second->object->getObjNum() == number) return entry.first;
    }
    return 0;
}

void BattleData::clearObjectArray() {
    // Objects deleted here may still ask the world about others; they find
    // an empty registry rather than one half torn down.
    ChrIDTable<_objInfo> doomed;
    doomed.swap(objectMap);
    doomed.clear();
    buildingChrIDs.clear();
    userShotChrIDs.clear();
    for (auto& list : onCastleChrIDs) list.clear();
    basePositions.clear();
}

// The ID counter is not reset here or in clearObjectArray, so new objects continue after the IDs
// of the cleared ones instead of starting again at 1.
void BattleData::clearToContinuanceBattle() {
    collision.init(fieldInfo);
    clearObjectArray();
    clearScore();
}

// skillMoneyUpDown is derived from both modes. Setting battleMode or subMode without this method
// would leave it at the answer for the old pair.
void BattleData::setBattleMode(Battle::BattleMode mode, Battle::SubMode sub) {
    battleMode = mode;
    subMode = sub;
    skillMoneyUpDown = Battle::IsEnableSkillMoneyUpDown(mode, sub, MDPtr());
}

namespace {

// Through the kind pointers the common kinds' final test is a direct call.
bool isErasable(const BattleData::_objInfo& entry) {
    if (entry.chr) return entry.chr->isEnableErase();
    if (entry.bullet) return entry.bullet->isEnableErase();
    return entry.object && entry.object->isEnableErase();
}

}  // namespace

// Returns how many objects went. Suppose object 5 is erasable and its removal makes object 3
// erasable: the first round starts at 5 and removes it, the second finds 3 and removes it, and the
// third finds nothing and ends the loop.
int BattleData::removeEnableEraseObject() {
    int removed = 0;
    // One walk in ascending ID removes what is erasable; another walk follows
    // only when something went, as a removal may make others erasable.
    for (int before = -1; removed != before;) {
        before = removed;
        // The walk starts at the first erasable object: those before it stay.
        unsigned first = 0;
        bool any = false;
        objectMap.forEach([&first, &any](unsigned id, const _objInfo& entry) {
            if (!any && isErasable(entry)) {
                any = true;
                first = id;
            }
        });
        if (!any) break;
        for (auto it = objectMap.lowerBound(first); it != objectMap.end();) {
            if (!isErasable(*it->second)) {
                ++it;
                continue;
            }
            BtlServer::Object* object = it->second->object.get();
            // Children and grid cells are let go while the object is still registered, so a lookup
            // of its ID made during these calls still finds it.
            object->removeAllChild();
            object->clearCollision();
            // Out of the registry before the object goes, so nothing it does while
            // being deleted can find it again.
            std::unique_ptr<_objInfo> entry = objectMap.take(it);
            entry.reset();
            // There is no ++it on this path: the walk counts on take having moved the iterator to
            // the entry after the removed one.
            ++removed;
        }
    }
    // Done once after the last round, when no iterator into the registry is held any more.
    objectMap.compact();
    return removed;
}

// The bases come out in the registry's ascending ID order. setUnitLocation depends on this, as it
// matches saved bases to living ones by position alone.
int BattleData::enumerateBase(std::vector<BtlServer::BuildingParam*>& out) const {
    out.clear();
    for (const auto& entry : objectMap) {
        BtlServer::BuildingParam* building = entry.second->object ? entry.second->building : nullptr;
        if (building && building->isBase()) out.push_back(building);
    }
    return static_cast<int>(out.size());
}

// Teams, score and keen -----------------------------------------------------

int BattleData::getTeamIndex(unsigned userID) const {
    const DataBase::AllUsers* users = SVDB();
    return users ? users->GetTeamIndex(userID) : DataBase::TEAM_INDEX_NONE;
}

// Both change flags go up even if the score was already 0, so whoever watches them takes the
// cleared state for news.
void BattleData::clearScore() {
    winTeamIndex = DataBase::TEAM_INDEX_NONE;
    noDrawEnabled = false;
    teamParam[DataBase::TEAM_INDEX_A].clearScore();
    teamParam[DataBase::TEAM_INDEX_B].clearScore();
    teamInfoChanged = true;
    keenChanged = true;
    judgedByTieBreak = false;
}

void BattleData::addScore(int team, int points) {
    if (!isValidTeam(team)) return;
    int32_t& score = teamParam[team].milScore;
    // Scores are kept in thousandths. The product is formed in 64 bits because 3,000,000 points
    // already make 3,000,000,000, more than an int holds; the sum is then clamped back into the
    // int range.
    score = Battle::clampToInt(static_cast<int64_t>(score) + static_cast<int64_t>(points) * 1000);
    teamInfoChanged = true;
}

void BattleData::addMilliScore(int team, int milli) {
    if (!isValidTeam(team)) return;
    teamParam[team].milScore = Battle::satAdd(teamParam[team].milScore, milli);
    teamInfoChanged = true;
}

// Integer division drops the thousandths towards zero: 1999 reads as 1 and -1500 as -1.
int BattleData::getScore(int team) const { return isValidTeam(team) ? teamParam[team].milScore / 1000 : 0; }

int BattleData::getMilliScore(int team) const { return isValidTeam(team) ? teamParam[team].milScore : 0; }

int BattleData::getKeen(int team) const { return isValidTeam(team) ? teamParam[team].keen : 0; }

Battle::KeenActionCounter* BattleData::refKeenActionCounter(int team) {
    return isValidTeam(team) ? &teamParam[team].counter : nullptr;
}

// Works the team's keen out again from its action counters and returns the difference, not the
// total: 40 before and 43 after give 3. The forKeen methods change a counter first and end here,
// so their result is what that one action was worth.
int BattleData::updateGetKeen(int team) {
    if (!isValidTeam(team)) return 0;
    const int before = teamParam[team].keen;
    const int after = teamParam[team].updateGetKeen(keenCalcFactor);
    if (after != before) keenChanged = true;
    return Battle::satSub(after, before);
}

// With countSkillBoxes off the steal is not counted, yet the keen is still worked out again, so
// the result can include earlier counter changes not yet evaluated. forKeenHeal follows the same
// pattern.
int BattleData::forKeenSteal(int team, int skillLevel) {
    if (!isValidTeam(team)) return 0;
    if (countSkillBoxes) teamParam[team].counter.arSteel.increaseCount(skillLevel);
    return updateGetKeen(team);
}

int BattleData::forKeenHeal(int team, int skillLevel) {
    if (!isValidTeam(team)) return 0;
    if (countSkillBoxes) teamParam[team].counter.arHeal.increaseCount(skillLevel);
    return updateGetKeen(team);
}

int BattleData::forKeenTookHPOfWall(int team, int hp) {
    if (!isValidTeam(team)) return 0;
    teamParam[team].counter.dmgWall = Battle::satAdd(teamParam[team].counter.dmgWall, hp);
    return updateGetKeen(team);
}

int BattleData::forKeenTookHPOfBase(int team, int hp) {
    if (!isValidTeam(team)) return 0;
    teamParam[team].counter.dmgBase = Battle::satAdd(teamParam[team].counter.dmgBase, hp);
    return updateGetKeen(team);
}

// The counter gathers the cost of the defeated units, not their number. A unit without a master
// record counts for nothing and returns 0 before the keen is worked out.
int BattleData::forKeenDefeatedUnit(int team, int unitID) {
    if (!isValidTeam(team)) return 0;
    const DataBase::MasterUnitParameter* unit =
        MDPtr()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false);
    if (!unit) return 0;
    teamParam[team].counter.costUnit = Battle::satAdd(teamParam[team].counter.costUnit, unit->cost);
    return updateGetKeen(team);
}

// Updates the counters without touching the keen or its change flag; a later updateGetKeen is what
// takes them into account.
void BattleData::forCounterDefeatedUnit(int team, int unitID, bool boss) {
    if (!isValidTeam(team)) return;
    const DataBase::MasterUnitParameter* unit =
        MDPtr()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false);
    if (!unit) return;
    Battle::KeenActionCounter& counter = teamParam[team].counter;
    if (unit->size == 3) counter.defeatLSize = Battle::satAdd(counter.defeatLSize, 1);
    if (boss) counter.defeatBossC = Battle::satAdd(counter.defeatBossC, 1);
    counter.appendDefeatUnit(unitID, 1);
}

int BattleData::getDefeatUnitCount(int team) const {
    return isValidTeam(team) ? teamParam[team].counter.getDefeatUnitCount() : 0;
}

int BattleData::getHaveBallCostCount(int team) const {
    const DataBase::AllUsers* users = SVDB();
    return users ? users->GetHaveCostCountWithTeamIndex(team) : 0;
}

// The mark goes on the opponent's entry, so isOccupied(team) tells whether that team's own castle
// has been taken, not whether the team has taken one.
void BattleData::occupyCastle(int team) { teamParam[getEnemyTeamIndex(team)].occupied = true; }

bool BattleData::isOccupied(int team) const { return isValidTeam(team) && teamParam[team].occupied; }

// An ID in buildingChrIDs that no longer leads to a building is passed over. The result is 0 when
// the team has no castle in the list.
unsigned BattleData::getCastleChrID(int team) const {
    for (unsigned id : buildingChrIDs) {
        const BtlServer::BuildingParam* building = getBuildingParam(id);
        if (building && building->getTeamIndexOfObj() == team) return id;
    }
    return 0;
}

int BattleData::getCastleWallCurHp(int team) const { return isValidTeam(team) ? teamParam[team].wallCurHp : 0; }

int BattleData::getCastleWallMaxHp(int team) const { return isValidTeam(team) ? teamParam[team].wallMaxHp : 0; }

// The values are stored without a range check, so callers bring them into range first, as
// setUnitLocation does. Setting the same pair again raises no change flag.
void BattleData::setCastleWallHp(int team, int cur, int max) {
    if (!isValidTeam(team)) return;
    Battle::TeamParamOfBattleData& param = teamParam[team];
    if (param.wallCurHp != cur || param.wallMaxHp != max) teamInfoChanged = true;
    param.wallCurHp = cur;
    param.wallMaxHp = max;
}

// Replaces the whole entry and raises neither change flag, unlike the methods that change a single
// value.
void BattleData::setTeamParam(int team, const Battle::TeamParamOfBattleData& param) {
    if (team >= 0 && team < kTeamCount) teamParam[team] = param;
}

// An index outside the array answers with entry 0, so the reference is valid for any argument.
const Battle::TeamParamOfBattleData& BattleData::getTeamParam(int team) const {
    return teamParam[(team >= 0 && team < kTeamCount) ? team : 0];
}

// The parameters are filled in either way. The result just tells whether tmF is other than 0, so
// false does not mean that the output was left alone.
bool BattleData::getPauseParamsOfFrameAndServerAndTeam(Battle::PauseParams& out) const {
    out.frame = frameParam;
    out.server.keenCalcFactor = keenCalcFactor;
    out.teamParamA = teamParam[DataBase::TEAM_INDEX_A];
    out.teamParamB = teamParam[DataBase::TEAM_INDEX_B];
    return frameParam.tmF != 0;
}

bool BattleData::isSpecialMadeUnit(int unitID) const {
    // The room reads the process's master data.
    if (!facilitator) return false;
    return MDPtr()->mMasterUnitParameterArray.isSpecialMadeUnit(unitID);
}

// Castle occupants ------------------------------------------------------------

namespace {
// Gives getOnCastleChrIDs something lasting to refer to for a team out of range; a local empty
// list would be gone when the method returns.
const std::vector<unsigned> kNoIDs;
}

// Keeps each ID in the list once, so damageOnCastle cannot hit an occupant twice in one call.
// Removing an ID that is not listed does nothing.
void BattleData::setOnCastle(unsigned chrID, int team, bool on) {
    if (team < 0 || team >= kTeamCount) return;
    std::vector<unsigned>& list = onCastleChrIDs[team];
    auto it = std::find(list.begin(), list.end(), chrID);
    if (on) {
        if (it == list.end()) list.push_back(chrID);
    } else if (it != list.end()) {
        list.erase(it);
    }
}

const std::vector<unsigned>& BattleData::getOnCastleChrIDs(int team) const {
    return (team >= 0 && team < kTeamCount) ? onCastleChrIDs[team] : kNoIDs;
}

void BattleData::damageOnCastle(int team, int damage) {
    if (team < 0 || team >= kTeamCount) return;
    // A copy: an occupant that falls or dies may leave the list meanwhile.
    const std::vector<unsigned> ids = onCastleChrIDs[team];
    for (unsigned id : ids) {
        // Each ID is looked up at its turn, because damage to an earlier occupant may have taken
        // this one out of the registry.
        if (BtlServer::Object* object = getObject(id)) object->damage(damage);
    }
}

int BattleData::dropUnitOnCastle(int team, const Util::Rangef& yRange, int percent) {
    if (team < 0 || team >= kTeamCount) return 0;
    const std::vector<unsigned> ids = onCastleChrIDs[team];
    std::vector<unsigned> fallen;
    for (unsigned id : ids) {
        BtlServer::Object* object = getObject(id);
        if (!object || !object->isTargetOfAttack(0)) continue;
        const float y = object->getCenterFPosY();
        if (y < yRange.min || y > yRange.max) continue;
        // The random number is drawn for occupants that passed the target and row tests, so moving
        // this test forward would change how many numbers a call uses. An occupant counts as
        // fallen when fallFromCastleWall agrees too.
        if (Util::Rand(100) < percent && object->fallFromCastleWall()) fallen.push_back(id);
    }
    // The list is updated after the loop. An occupant that has already left it by itself is no
    // problem, as setOnCastle ignores a missing ID.
    for (unsigned id : fallen) setOnCastle(id, team, false);
    return static_cast<int>(fallen.size());
}

// Passes the shot to each listed unit of this team with this unit ID, whichever user it belongs
// to; userID is handed on and not compared. IDs whose unit has gone stay in the list and are
// skipped by the null test.
void BattleData::stackUserShot(unsigned userID, int team, int unitID, const IXYH& cell) {
    const std::vector<unsigned> ids = userShotChrIDs;
    for (unsigned id : ids) {
        BtlServer::ChrParam* chr = getChrParam(id);
        if (!chr || chr->getTeamIndexOfObj() != team || chr->getMasterUnitID() != unitID) continue;
        chr->stackUserShot(userID, cell);
    }
}

// Creation of units -----------------------------------------------------------

DataBase::UnitInfo* BattleData::findUnitInfo(unsigned userID, int unitID) const {
    // A null result stops the creators below before they have made or placed anything.
    const DataBase::AllUsers* users = SVDB();
    return users ? users->GetUnitInfoWithUnitID(userID, unitID) : nullptr;
}

void BattleData::noteUserShot(BtlServer::ChrParam* chr, const DataBase::UnitInfo& info) {
    // The record the unit was made from: a unit of no user finds none of its own.
    const DataBase::MasterUnitParameter* unit = info.getMasterUnitParameter();
    if (!unit || (unit->atkType & kUserShotAtkTypeBit) == 0) return;
    const unsigned id = chr->getChrID();
    // An ID is listed once, since stackUserShot would otherwise give the same unit one shot twice.
    if (std::find(userShotChrIDs.begin(), userShotChrIDs.end(), id) == userShotChrIDs.end())
        userShotChrIDs.push_back(id);
}

void BattleData::applyOnCastleRule(BtlServer::ChrParam* chr, const IXYH& cell) {
    // The rule can set the mark but never clears it. A cell with x 4 and h 1 qualifies; x 5, or h
    // 0, does not.
    if (cell.x <= 4 && cell.h > 0) chr->setOnMyCastle(true);
}

unsigned BattleData::summonUnit(unsigned userID, int unitID, const IXYH& cell, bool, bool delayStart,
                                int extraDelay) {
    DataBase::UnitInfo* info = findUnitInfo(userID, unitID);
    if (!info) return 0;
    BtlServer::ChrParam* chr = BtlServer::ChrParam::createWithUnitInfo(this, userID, unitID, *info, 0, 0, 0);
    if (!chr) return 0;
    // The unit has to be on the grid before the delay is worked out, because getLastCollisionWrite
    // reports on this very write.
    chr->setMyPosAndCollision(cell);
    if (delayStart || delayStartMoveAfterSummon) {
        // One frame per body already on the cells; a body that wrote no cell
        // (occupancy 0) waits no less than one that stands alone.
        const int others = std::max(0, chr->getLastCollisionWrite() - 1);
        // A last write of 4 means three other bodies on the cells, so the unit waits three frames
        // longer. The extra delay below is added on top and does not depend on either delay
        // switch.
        chr->thinkWaitFrame = Battle::satAdd(chr->thinkWaitFrame, others);
    }
    if (extraDelay > 0) chr->thinkWaitFrame = Battle::satAdd(chr->thinkWaitFrame, extraDelay);
    const unsigned id = chr->getChrID();
    pushBackObject(chr);
    noteUserShot(chr, *info);
    applyOnCastleRule(chr, cell);
    return id;
}

// The returned pointer is borrowed: the registry owns the unit from pushBackObject on and deletes
// it when the unit is removed.
BtlServer::ChrParam* BattleData::createUnitChr(unsigned userID, int unitID, const IXYH& cell, int a, int b, int c) {
    DataBase::UnitInfo* info = findUnitInfo(userID, unitID);
    if (!info) return nullptr;
    BtlServer::ChrParam* chr =
        BtlServer::ChrParam::createWithUnitInfo(this, userID, unitID, *info, static_cast<unsigned>(a), b, c);
    if (!chr) return nullptr;
    chr->setMyPosAndCollision(cell);
    applyOnCastleRule(chr, cell);
    pushBackObject(chr);
    noteUserShot(chr, *info);
    return chr;
}

unsigned BattleData::createUnit(unsigned userID, int unitID, const IXYH& cell, int a, int b, int c) {
    BtlServer::ChrParam* chr = createUnitChr(userID, unitID, cell, a, b, c);
    return chr ? chr->getChrID() : 0;
}

// The user serves to find the unit's data and is not passed on to the new character, which gets a
// team instead. Unlike the other unit creators, this one does not apply the castle rule.
unsigned BattleData::createUnitNoUser(unsigned userID, int team, int unitID, const IXYH& cell) {
    DataBase::UnitInfo* info = findUnitInfo(userID, unitID);
    if (!info) return 0;
    BtlServer::ChrParam* chr =
        BtlServer::NoUserChrParam::createWithUnitInfo(this, static_cast<DataBase::TeamIndex>(team), unitID, *info);
    if (!chr) return 0;
    chr->setMyPosAndCollision(cell);
    const unsigned id = chr->getChrID();
    pushBackObject(chr);
    noteUserShot(chr, *info);
    return id;
}

unsigned BattleData::createUnitWithBattleUnitLocationInfo(const Battle::UnitLocationInfo& source) {
    DataBase::UnitInfo* info = findUnitInfo(source.sID, source.nID);
    if (!info) return 0;
    // The clamped cell goes into a copy, so creation, placing and the castle rule all work from
    // the same bounded position, and the caller's record stays as it was.
    Battle::UnitLocationInfo record = source;
    record.pos = clampRestoredCell(source.pos);
    BtlServer::ChrParam* chr = BtlServer::ChrParam::createForRestartWithUnitLocationInfo(this, *info, record);
    if (!chr) return 0;
    // The unit gets a new ID, so the saved number is what the parent links and the bullets use to
    // find it again.
    chr->setObjNum(static_cast<int>(record.objNum));
    chr->setMyPosAndCollision(record.pos);
    applyOnCastleRule(chr, record.pos);
    const unsigned id = chr->getChrID();
    pushBackObject(chr);
    noteUserShot(chr, *info);
    return id;
}

// Creation of bullets and floors -------------------------------------------------

unsigned BattleData::createBulletWithRatioValue(unsigned userID, unsigned shooterChrID, int bulletType,
                                                unsigned targetChrID, float ratio) {
    BtlServer::Object* shooter = getObject(shooterChrID);
    BtlServer::Object* target = getObject(targetChrID);
    // Both ends must still exist, since the flight time is measured between them.
    if (!shooter || !target) return 0;
    IXYH aim = target->getBattleIPos();
    const BtlServer::BuildingParam* building = target->castBuildingParam();
    // Shots at a castle fly straight along the shooter's row.
    if (building && building->isCastle()) aim.y = shooter->getBattleIPos().y;
    const int frames = calcFrameOfBulletMove(bulletType, shooter->getBattleIPos(), aim, ratio);
    BtlServer::BulletParam* bullet =
        BtlServer::BulletParam::create(this, userID, shooter, bulletType, frames, targetChrID, MDPtr());
    if (!bullet) return 0;
    // The ratio is used twice: in the flight time, where bullet type 26 alone heeds it, and here
    // on the finished bullet.
    bullet->healRatio = ratio;
    const unsigned id = bullet->getChrID();
    pushBackObject(bullet);
    return id;
}

unsigned BattleData::createBullet(unsigned userID, unsigned shooterChrID, int bulletType, unsigned targetChrID) {
    return createBulletWithRatioValue(userID, shooterChrID, bulletType, targetChrID, 1.0f);
}

// Aims at a fixed cell instead of an object, so the castle row rule does not apply. The flight is
// measured from getMyIPos, while the version with a target starts from getBattleIPos.
unsigned BattleData::createBullet(unsigned userID, unsigned shooterChrID, int bulletType, const IXYH& cell) {
    BtlServer::Object* shooter = getObject(shooterChrID);
    if (!shooter) return 0;
    const int frames = calcFrameOfBulletMove(bulletType, shooter->getMyIPos(), cell, 1.0f);
    BtlServer::BulletParam* bullet =
        BtlServer::BulletParam::create(this, userID, shooter, bulletType, frames, cell, MDPtr());
    if (!bullet) return 0;
    const unsigned id = bullet->getChrID();
    pushBackObject(bullet);
    return id;
}

// Finds the shooter by its saved number, which works once setUnitLocation has restored the units
// with their numbers. If no object has the number, the shooter ID is 0 and the bullet is still
// attempted.
unsigned BattleData::createBulletWithBattleBulletLocationInfo(const Battle::BulletLocationInfo& record) {
    const unsigned shooterID = getChrIDWithObjectNumberForRestart(static_cast<int>(record.trgObjNum));
    BtlServer::BulletParam* bullet =
        BtlServer::BulletParam::createForRestartWithBulletLocationInfo(this, shooterID, record, MDPtr());
    if (!bullet) return 0;
    const unsigned id = bullet->getChrID();
    pushBackObject(bullet);
    return id;
}

void BattleData::setBulletLocation(const std::vector<Battle::BulletLocationInfo>& bullets) {
    for (const Battle::BulletLocationInfo& record : bullets) createBulletWithBattleBulletLocationInfo(record);
}

// Speed type 1 takes its frame count straight from the record, whatever the distance. Otherwise
// the count is distance times frames per cell, and type 2 adds a fixed part: 10 fixed frames plus
// 4 cells at 2.5 frames make 20. No flight is shorter than 5 frames, so a computed 2 becomes 5.
int BattleData::calcFrameOfBulletMove(int bulletType, const IXYH& from, const IXYH& to, float ratio) const {
    constexpr int kMinFrames = 5;
    const DataBase::MasterBulletArray& bullets = MDPtr()->mMasterBulletArray;
    const DataBase::MasterBullet* record = bullets.getMasterBullet(bulletType);
    // The lookup can be answered by a shared empty record as well as by null, and both count as no
    // record.
    const bool exists = record && record != &DataBase::MasterBullet::empty();
    if (exists && record->bltSpeedType == 1) return std::max(kMinFrames, record->bltSpeed);
    const int base = (exists && record->bltSpeedType == 2) ? record->bltFixedSpeed : 0;
    float perCell = bullets.getMoveFrameParCell(bulletType);
    float length = 0.f;
    if (bulletType == 26) {
        // The factor is close to 1 at ratio 1 (3 x 0.3334 = 1.0002) and about 1.33 at ratio 2, so
        // a higher ratio flies longer. A ratio of 0 or less leaves the speed unchanged.
        if (ratio > 0.f) perCell = perCell * (ratio + 2.0f) * 0.3334f;
        IXYH d = to - from;
        // Rows count half for this type, rounded up: 5 rows become 3 and 4 become 2.
        d.y = (d.y + 1) >> 1;
        length = d.getLength();
    } else if (bulletType == 39) {
        // The distance plays no part for this type: 0.5 frames per cell give 50 frames from
        // anywhere.
        perCell *= 100.f;
        length = 1.f;
    } else {
        length = (from - to).getLength();
    }
    return std::max(kMinFrames, Battle::satAdd(base, Battle::truncToInt(length * perCell)));
}

BtlServer::DamageFloorParam* BattleData::createDamageFloor(unsigned userID, const BtlServer::Object* owner,
                                                           DataBase::DamageFloorType type) {
    if (!owner) return nullptr;
    BtlServer::DamageFloorParam* floor = BtlServer::DamageFloorParam::create(this, userID, owner, type);
    if (floor) pushBackObject(floor);
    return floor;
}

// An unknown owner ID becomes null, which the version above refuses, so the result is 0 and no
// floor is made. A floor that is meant to have no owner goes through
// createDamageFloorWithUnspecifiedID.
unsigned BattleData::createDamageFloor(unsigned userID, unsigned ownerChrID, DataBase::DamageFloorType type) {
    BtlServer::DamageFloorParam* floor = createDamageFloor(userID, getObject(ownerChrID), type);
    return floor ? floor->getChrID() : 0;
}

unsigned BattleData::createDamageFloorWithUnspecifiedID(unsigned userID, DataBase::DamageFloorType type) {
    BtlServer::DamageFloorParam* floor = BtlServer::DamageFloorParam::create(this, userID, nullptr, type);
    if (!floor) return 0;
    const unsigned id = floor->getChrID();
    pushBackObject(floor);
    return id;
}

// Resume snapshot ------------------------------------------------------------------

bool BattleData::getUnitAndBulletLocation(std::vector<Battle::UnitLocationInfo>& units,
                                          std::vector<Battle::BulletLocationInfo>& bullets) {
    units.clear();
    bullets.clear();
    // All objects are numbered before the first record is written, because a bullet record names
    // its shooter by number. IDs 12, 40 and 57 get 1, 2 and 3. Objects that are not saved use up
    // numbers too, and each snapshot numbers everything anew.
    int number = 1;
    for (auto& entry : objectMap) {
        if (entry.second->object) entry.second->object->setObjNum(number++);
    }
    for (auto& entry : objectMap) {
        const BtlServer::ChrParam* chr = entry.second->chr;
        // Units about to be erased and cannon units are left out; setUnitLocation skips cannon
        // records as well.
        if (!chr || chr->isEnableErase() || chr->getMasterUnitID() == kCannonUnitID) continue;
        Battle::UnitLocationInfo record;
        if (chr->setToUnitLocationInfo(record)) units.push_back(record);
    }
    for (auto& entry : objectMap) {
        const BtlServer::BuildingParam* building =
            entry.second->building;
        if (!building) continue;
        const int team = building->getTeamIndexOfObj();
        if (building->isCastle() && isValidTeam(team)) {
            Battle::UnitLocationInfo record;
            record.objNum = static_cast<uint32_t>(building->getObjNum());
            record.team = static_cast<uint32_t>(team);
            record.nID = Battle::UnitLocationInfo::kCastleWallID;
            // The wall's hit points come from the team state, not from the castle object, and the
            // record is given no position.
            record.hp = getCastleWallCurHp(team);
            units.push_back(record);
        } else if (building->isBase()) {
            Battle::UnitLocationInfo record;
            record.objNum = static_cast<uint32_t>(building->getObjNum());
            record.team = static_cast<uint32_t>(team);
            record.nID = Battle::UnitLocationInfo::kBaseID;
            record.pos = building->getMyIPos();
            // A base is saved with its position, its hit points and the occupation counts of both
            // teams, as nothing else in the snapshot carries them.
            record.hp = building->getHp();
            record.ocA = building->getOccupyCount(DataBase::TEAM_INDEX_A);
            record.ocB = building->getOccupyCount(DataBase::TEAM_INDEX_B);
            units.push_back(record);
        }
    }
    for (auto& entry : objectMap) {
        const BtlServer::BulletParam* bullet = entry.second->bullet;
        if (!bullet || bullet->isEnableErase()) continue;
        Battle::BulletLocationInfo record;
        bullet->setToBulletLocationInfo(record);
        // A shooter that has left the registry is saved as 0.
        record.trgObjNum = static_cast<uint32_t>(getObjectNumberWithChrIDForRestart(bullet->getShooterChrID()));
        bullets.push_back(record);
    }
    return true;
}

// Restores in two passes: the first sets walls and bases and creates the units, the second links
// parents and children. The castles and bases must already be in the registry, since their records
// change existing objects and create none.
void BattleData::setUnitLocation(const std::vector<Battle::UnitLocationInfo>& units) {
    std::vector<BtlServer::BuildingParam*> bases;
    enumerateBase(bases);
    size_t nextBase = 0;
    for (const Battle::UnitLocationInfo& record : units) {
        if (record.nID == kCannonUnitID) continue;
        if (record.nID == Battle::UnitLocationInfo::kCastleWallID) {
            // The team is compared while still unsigned; a huge value turned into an int first
            // could become negative and slip under the upper limit.
            if (record.team > static_cast<uint32_t>(DataBase::TEAM_INDEX_B)) {
                engine::log("resume record: wall of team %u ignored", record.team);
                continue;
            }
            const int team = static_cast<int>(record.team);
            if (!isValidTeam(team)) continue;
            // The limit is the maximum the wall has now, which stays in force; the record supplies
            // the current hit points alone.
            const int wallHp = Battle::restoredInRange(record.hp, 0, getCastleWallMaxHp(team), "wall hp");
            setCastleWallHp(team, wallHp, getCastleWallMaxHp(team));
            if (BtlServer::BuildingParam* castle = getBuildingParam(getCastleChrID(team))) {
                // The castle object can have a lower maximum than the wall: with 800 on the wall
                // and a castle maximum of 500, the castle gets 500.
                castle->setHp(std::min(wallHp, castle->getMaxHp()));
                castle->setObjNum(static_cast<int>(record.objNum));
            }
            continue;
        }
        if (record.nID == Battle::UnitLocationInfo::kBaseID) {
            // The first base record goes to the base with the lowest ID, the second to the next,
            // and so on. Records beyond the number of bases are dropped.
            if (nextBase >= bases.size()) continue;
            BtlServer::BuildingParam* base = bases[nextBase++];
            base->setObjNum(static_cast<int>(record.objNum));
            base->setMyPosAndCollision(clampRestoredCell(record.pos));
            base->setHp(Battle::restoredInRange(record.hp, 0, base->getMaxHp(), "base hp"));
            // A team outside 0 to 2 leaves the base without an owner.
            int team = static_cast<int>(std::min<uint32_t>(record.team, DataBase::TEAM_INDEX_B + 1));
            // The cap keeps large values positive through the cast: a saved team of 7 becomes 3,
            // is over the limit, and ends as no team.
            if (team > DataBase::TEAM_INDEX_B) {
                engine::log("resume record: base team %u out of [0, 2], 0 used", record.team);
                team = DataBase::TEAM_INDEX_NONE;
            }
            base->setTeamIndexToInitForRestart(team);
            base->setOccupyCount(DataBase::TEAM_INDEX_A,
                                 Battle::restoredInRange(record.ocA, 0, Battle::kMaxRestoredFrames, "base count A"));
            base->setOccupyCount(DataBase::TEAM_INDEX_B,
                                 Battle::restoredInRange(record.ocB, 0, Battle::kMaxRestoredFrames, "base count B"));
            continue;
        }
        createUnitWithBattleUnitLocationInfo(record);
    }

    // Links by object number; the first object (ascending ID) with a number wins.
    std::map<int, unsigned> idByNumber;
    // The table is built after the first pass, so it includes the units just created and spares a
    // walk over the registry for each link.
    for (const auto& entry : objectMap) {
        if (entry.second->object) idByNumber.emplace(entry.second->object->getObjNum(), entry.first);
    }
    auto idOf = [&](uint32_t number) -> unsigned {
        if (number == 0) return 0;
        auto it = idByNumber.find(static_cast<int>(number));
        return it == idByNumber.end() ? 0 : it->second;
    };
    // Links need a pass of their own because a unit can be listed before its parent or children,
    // which did not exist yet when it was created.
    for (const Battle::UnitLocationInfo& record : units) {
        if (record.nID == kCannonUnitID || record.isWallOrBase() || record.pcObjNums.empty()) continue;
        BtlServer::ChrParam* chr = getChrParam(idOf(record.objNum));
        if (!chr) continue;
        // The first number is the parent and the rest are children. The list 0, 4, 5 means no
        // parent and two children, numbered 4 and 5.
        chr->parentChrID = idOf(record.pcObjNums.front());
        for (size_t i = 1; i < record.pcObjNums.size(); ++i) chr->appendChildChrIDForRestart(idOf(record.pcObjNums[i]));
    }
}

IXYH BattleData::clampRestoredCell(const IXYH& cell) {
    auto clamp = [](int v) { return std::max(-kMaxRestoredCoordinate, std::min(kMaxRestoredCoordinate, v)); };
    return IXYH(clamp(cell.x), clamp(cell.y), clamp(cell.h));
}

// Shared hit areas --------------------------------------------------------------------

void BattleData::createHitOfsArray() {
    static const float kRadii[kHitOfsArrayCount][2] = {
        {0.f, 0.f}, {3.5f, 6.5f}, {3.5f, 6.5f}, {1.5f, 1.5f}, {2.5f, 2.5f},
        {3.5f, 3.5f}, {4.5f, 4.5f}, {5.5f, 5.5f}, {6.5f, 6.5f},
    };
    // Every battle has the same areas: worked out once, then copied.
    static const std::vector<DataBase::AttackOfsArray> kShared = [] {
        // Index 0 is the single cell at the centre; its row in the radius table merely keeps the
        // other rows in step with their index. The language runs this initialiser once, even if
        // several threads build a battle at the same time.
        std::vector<DataBase::AttackOfsArray> arrays(kHitOfsArrayCount);
        arrays[0].push_back(DataBase::AttackOfs(0, 0, 0));
        for (int i = 1; i < kHitOfsArrayCount; ++i) arrays[i].initEllipse(kRadii[i][0], kRadii[i][1]);
        return arrays;
    }();
    for (int i = 0; i < kHitOfsArrayCount; ++i) {
        // An area that is already filled is kept, so a second call changes nothing.
        if (hitOfsArrays[i].empty()) hitOfsArrays[i] = kShared[i];
    }
}

// An index out of range gets the single cell of entry 0.
const DataBase::AttackOfsArray& BattleData::getHitOfsArray(int index) const {
    return hitOfsArrays[(index >= 0 && index < kHitOfsArrayCount) ? index : 0];
}

// Impacts 4 to 9 map to the round areas 3 to 8, so 4 means radius 1.5 and 9 means 6.5. Impacts 2
// and 3 use entries 2 and 1, which have the same radii of 3.5 and 6.5. Any other value hits a
// single cell.
int BattleData::getHitOfsArrayIndexWithBulletImpact(int impact) {
    if (impact == 2) return 2;
    if (impact == 3) return 1;
    if (impact >= 4 && impact <= 9) return impact - 1;
    return 0;
}
