#pragma once
// The simulation world of one battle room: it owns every object on the field
// (units, buildings, bullets, damage floors) under a character ID, keeps both
// teams' running values (score, keen, castle-wall hit points, occupation),
// the field and its collision grid, the castle records, the location areas,
// the shared hit areas and the tunables read from master values. Objects
// find each other only through it, by character ID, looking the ID up again
// on every use. Every walk over the objects runs in ascending character ID.
//
// The world never talks to the clients; commands go out through the room
// controller and the battle host it links to.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Simulation/AreaOfs.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/BuildingType.h"
#include "Battle/Simulation/ChrIDTable.h"
#include "Battle/Simulation/DamageFloorType.h"
#include "Battle/Simulation/FieldCollision.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/GridVector.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "Battle/Simulation/TeamParamOfBattleData.h"
#include "Battle/Simulation/UserRules.h"

class BattleServerInstance;

namespace Util {
class Rangef;
}

namespace DataBase {
class AllUsers;
class MasterBtlField;
class MasterData;
class MasterUnitParameterArray;
class UnitInfo;
enum NeoSkillAction : int;
}  // namespace DataBase

namespace BtlServer {
class Object;
class ChrParam;
class BuildingParam;
class BulletParam;
class DamageFloorParam;
class BattleServerFacilitator;
class ChrParamSnowMan;
}  // namespace BtlServer

namespace Battle {
class FindChrInfoArray;
}

class BattleData {
public:
    // The first and last ID of the band that is never handed out, and the
    // value that means "off the field" to the movement tests.
    static constexpr unsigned kSkippedChrIDFirst = 1000000u;
    static constexpr unsigned kSkippedChrIDLast = 1999999u;
    static constexpr unsigned kInvalidChrID = 0xFFFFFFFFu;
    // The castle cannon's unit master ID: left out of the snapshot and rebuilt with the castle.
    static constexpr int kCannonUnitID = 50000;
    // Attack-type bit of the units that fire the shots a user aims.
    static constexpr int kUserShotAtkTypeBit = 0x10;
    static constexpr int kTeamCount = 3;
    // Cells read from a resume record are kept within this distance of the
    // field, so mirroring and offsets stay inside the int range.
    static constexpr int kMaxRestoredCoordinate = 1 << 20;
    static constexpr int kHitOfsArrayCount = 9;

    // One registry entry; deleting it deletes the object.
    struct _objInfo {
        _objInfo();
        ~_objInfo();
        _objInfo(const _objInfo&) = delete;
        _objInfo& operator=(const _objInfo&) = delete;

        // The object's user and team when it was registered.
        unsigned userID = 0;
        int teamIndex = DataBase::TEAM_INDEX_NONE;
        std::unique_ptr<BtlServer::Object> object;
        // The object's kind, taken once at registration (null where it is not of that kind).
        BtlServer::ChrParam* chr = nullptr;
        BtlServer::BuildingParam* building = nullptr;
        BtlServer::BulletParam* bullet = nullptr;
        BtlServer::DamageFloorParam* floor = nullptr;
    };

    // What to build for one side's castle.
    struct CastleWallInfo {
        // -1: the side has no owner, so it gets no cannons.
        int32_t userID = -1;
        int32_t castleID = 1;
        int32_t centerWallID = 1;
        int32_t sideWallID = 1;
        int32_t cannonLevel = 1;

        // The castle record's hit points ("baseHp"), 1000 without the record.
        int getCastleSourceHp(const DataBase::MasterData* master) const;
    };

    enum LocAreaType : int {
        LOC_AREA_TYPE_NONE = 0,
        LOC_AREA_TYPE_RUIN_BLOCK = 1,  // spawns building type 10
        LOC_AREA_TYPE_CANDLE = 2,      // spawns building type 13
    };

    // A field area that keeps spawning objects.
    struct LocArea {
        int type = LOC_AREA_TYPE_NONE;
        IRange rangeX;
        IRange rangeY;
        // Objects still to place; -1 without limit, 0 stops the area.
        int remaining = 0;
        int interval = 1;
        int countdown = 0;
        // Works only while the battle runs.
        bool gated = false;
        // Prepared cells, used front first; empty for random cells.
        std::vector<IXYH> positions;
    };

    BattleData();
    BattleData(const BattleData&) = delete;
    BattleData& operator=(const BattleData&) = delete;
    virtual ~BattleData();

    // Field -------------------------------------------------------------

    // Copies the field, rebuilds the grid and sets the current frame to 0.
    void initFieldInfo(const Battle::FieldInfo& info);
    // The field of that battle-field master record; the frames stay.
    void setBtlFieldID(int fieldID);
    void testInitFieldInfo(DataBase::MasterData* master);
    const Battle::FieldInfo& getFieldInfo() const { return fieldInfo; }
    int getFieldWidth() const { return fieldInfo.getFieldWidth(); }
    // The field's battle-field master record in `master` (null when missing)
    // and its type (0 without a valid record), as FieldInfo reads them.
    const DataBase::MasterBtlField* getMasterBtlField(const DataBase::MasterData* master) const {
        return isFieldRecordKept(master) ? fieldRecordKept.record : lookUpFieldRecord(master).record;
    }
    int getFieldType(const DataBase::MasterData* master) const {
        return isFieldRecordKept(master) ? fieldRecordKept.type : lookUpFieldRecord(master).type;
    }
    // While one lives, the world keeps the record it looked up last: the
    // room holds one over its frame step, in which the master data stays as
    // it is, and the units ask for the record every frame.
    class FieldRecordMemo {
    public:
        explicit FieldRecordMemo(BattleData& world) : world(world), outer(world.fieldRecordKept.on) {
            world.fieldRecordKept.on = true;
        }
        ~FieldRecordMemo() {
            if (!outer) world.fieldRecordKept = KeptFieldRecord();
        }
        FieldRecordMemo(const FieldRecordMemo&) = delete;
        FieldRecordMemo& operator=(const FieldRecordMemo&) = delete;

    private:
        BattleData& world;
        bool outer;
    };
    BtlServer::FieldCollision& getCollision() { return collision; }
    const BtlServer::FieldCollision& getCollision() const { return collision; }

    static DataBase::MasterData* MDPtr();
    // The battle's user table, kept by the battle host; null without one.
    DataBase::AllUsers* SVDB();
    const DataBase::AllUsers* SVDB() const;

    BattleServerInstance* getServerInstance() const { return serverInstance; }
    void setServerInstance(BattleServerInstance* host) { serverInstance = host; }
    BtlServer::BattleServerFacilitator* getFacilitator() const { return facilitator; }
    void setFacilitator(BtlServer::BattleServerFacilitator* room) { facilitator = room; }

    // Character IDs and the registry --------------------------------------

    // The next ID: 1, 2, ... 999999, then 2000000 upward, never 0 or
    // 0xFFFFFFFF; after 0xFFFFFFFE it starts again at 1.
    unsigned GetNeoChrID();
    // Takes the object over under its character ID, links it to this world
    // and notes its user and team. Null is ignored; an object whose ID is
    // already registered replaces (and deletes) the one there.
    void pushBackObject(BtlServer::Object* object);
    // Null for 0 and for IDs no longer registered. The kinds were noted at
    // registration, so a lookup by kind is one table load.
    BtlServer::Object* getObject(unsigned chrID) const {
        const _objInfo* info = getObjInfo(chrID);
        return info ? info->object.get() : nullptr;
    }
    const _objInfo* getObjInfo(unsigned chrID) const { return chrID == 0 ? nullptr : objectMap.find(chrID); }
    BtlServer::ChrParam* getChrParam(unsigned chrID) const { return kindOf(chrID, &_objInfo::chr); }
    BtlServer::BuildingParam* getBuildingParam(unsigned chrID) const { return kindOf(chrID, &_objInfo::building); }
    BtlServer::BulletParam* getBulletParam(unsigned chrID) const { return kindOf(chrID, &_objInfo::bullet); }
    BtlServer::DamageFloorParam* getDamageFloorParam(unsigned chrID) const {
        return kindOf(chrID, &_objInfo::floor);
    }
    // The character credited with damage: the shooter when it is a
    // character, else chrID as a character, else a floor's owner or a
    // bullet's shooter; null when none is.
    BtlServer::ChrParam* getAtkChr(unsigned chrID, unsigned shooterChrID) const;
    // All registered IDs, ascending; returns the count.
    int getChrIDOfAllObject(std::vector<unsigned>& out) const;
    // One registry entry as a pass over every object holds it.
    using ObjEntry = std::pair<unsigned, const _objInfo*>;
    // Every registered entry but ID 0's (which no lookup finds), ascending ID,
    // the characters among them with where they stand in that list, and where
    // the other objects (buildings, bullets, floors) stand. Only the first
    // counts of the lists are filled: the room past them is kept for the next listing.
    struct ListedChr {
        uint32_t at = 0;
        BtlServer::ChrParam* chr = nullptr;
    };
    struct ObjPassList {
        std::vector<ObjEntry> entries;
        std::vector<ListedChr> chrs;
        std::vector<uint32_t> others;
        size_t entryCount = 0;
        size_t chrCount = 0;
        size_t otherCount = 0;
    };
    void getObjInfoOfAllObject(ObjPassList& out) const;
    // Moves whenever a registry entry leaves or is replaced: while it stands
    // still, an entry held from before is what its ID looks up.
    uint64_t getObjectRemovalCount() const { return objectMap.removals(); }
    // Room the frame's unit pass lends itself for its list of entries, so a
    // frame allocates none; its counts are 0 between passes.
    ObjPassList objEntryScratch;
    int getObjectCount() const { return static_cast<int>(objectMap.size()); }
    // 0 for 0 and unknown IDs.
    int getObjectNumberWithChrIDForRestart(unsigned chrID) const;
    // The first registered ID with that object number; 0 for 0 or none.
    unsigned getChrIDWithObjectNumberForRestart(int number) const;
    // Deletes every object and empties every ID list and the base cells;
    // the grid and the location areas stay.
    void clearObjectArray();
    // The grid rebuilt, the objects deleted, the score cleared.
    void clearToContinuanceBattle();
    // Removes erasable objects one at a time, in ascending ID, until none
    // is left (a removal may make others erasable); each releases its
    // children and takes its body off the grid first. Returns how many went.
    int removeEnableEraseObject();
    // The bases (building type 1), ascending ID; returns the count.
    int enumerateBase(std::vector<BtlServer::BuildingParam*>& out) const;

    // Teams, score and keen ----------------------------------------------

    // The user's team in the user table; 0 when unknown.
    int getTeamIndex(unsigned userID) const;
    static int getEnemyTeamIndex(int team) { return team == DataBase::TEAM_INDEX_A ? 2 : 1; }
    // Winner, no-draw switch and tie-break flag cleared, both teams' scores
    // cleared (with new tie-break draws), both changed flags set.
    void clearScore();
    // Team arguments other than 1 and 2 change nothing and read 0.
    void addScore(int team, int points);
    void addMilliScore(int team, int milli);
    int getScore(int team) const;
    int getMilliScore(int team) const;
    int getKeen(int team) const;
    // Null for a team other than 1 or 2.
    Battle::KeenActionCounter* refKeenActionCounter(int team);
    void setKeenCalcFactorForMultiQuest(int n) { keenCalcFactor.setKeenCalcFactorForMultiQuest(n); }
    const Battle::KeenCalcFactor& getKeenCalcFactor() const { return keenCalcFactor; }
    void setKeenCalcFactor(const Battle::KeenCalcFactor& factor) { keenCalcFactor = factor; }
    // The room's battle mode and sub-mode; they decide whether the money
    // skills work (on until the room says otherwise).
    void setBattleMode(Battle::BattleMode mode, Battle::SubMode sub);
    Battle::BattleMode getBattleMode() const { return battleMode; }
    Battle::SubMode getSubMode() const { return subMode; }
    bool isEnableSkillMoneyUpDown() const { return skillMoneyUpDown; }
    // The team that defends in a raid (the CPU's); 0 when none.
    void setDefendTeamIndex(int team) { defendTeamIndex = team; }
    int getDefendTeamIndex() const { return defendTeamIndex; }
    // Recomputes the team's keen; returns new minus old (0 for other teams).
    int updateGetKeen(int team);
    // Each counts, then returns updateGetKeen(team).
    int forKeenSteal(int team, int skillLevel);
    int forKeenHeal(int team, int skillLevel);
    int forKeenTookHPOfWall(int team, int hp);
    int forKeenTookHPOfBase(int team, int hp);
    // 0, counting nothing, for a unit master that does not exist.
    int forKeenDefeatedUnit(int team, int unitID);
    // Large units, bosses and the defeated-unit list; no keen update.
    void forCounterDefeatedUnit(int team, int unitID, bool boss);
    int getDefeatUnitCount(int team) const;
    int getHaveBallCostCount(int team) const;
    // Team t took the enemy castle: the enemy's occupied flag is set.
    void occupyCastle(int team);
    bool isOccupied(int team) const;
    // The first castle building of that team; 0 when none.
    unsigned getCastleChrID(int team) const;
    int getCastleWallCurHp(int team) const;
    int getCastleWallMaxHp(int team) const;
    // The castle parts a side was built with (their IDs are the levels the
    // team info carries); any other index gives the unused slot 0.
    const CastleWallInfo& getCastleWallInfo(int team) const {
        return castleWallInfo[isValidTeam(team) ? team : 0];
    }
    // Marks the team info changed only when a value differs.
    void setCastleWallHp(int team, int cur, int max);
    void setFrameParam(const Battle::FrameParam& frame) { frameParam = frame; }
    const Battle::FrameParam& getFrameParam() const { return frameParam; }
    int getCurrentFrame() const { return frameParam.tmC; }
    void setTeamParam(int team, const Battle::TeamParamOfBattleData& param);
    // Team 0 for arguments other than 1 and 2.
    const Battle::TeamParamOfBattleData& getTeamParam(int team) const;
    // Returns whether the finish frame is set.
    bool getPauseParamsOfFrameAndServerAndTeam(Battle::PauseParams& out) const;
    // False without a room controller.
    bool isSpecialMadeUnit(int unitID) const;

    bool isTeamInfoChanged() const { return teamInfoChanged; }
    bool isKeenChanged() const { return keenChanged; }
    void clearChangedFlags() { teamInfoChanged = keenChanged = false; }
    void clearKeenChanged() { keenChanged = false; }
    bool isFinished() const { return finished; }

    // Castle occupants -----------------------------------------------------

    // Keeps the team's list a set in arrival order.
    void setOnCastle(unsigned chrID, int team, bool on);
    const std::vector<unsigned>& getOnCastleChrIDs(int team) const;
    // Every registered occupant takes the damage, in list order.
    void damageOnCastle(int team, int damage);
    // Occupants that can be attacked and stand in the rows fall with the
    // chance `percent` (one draw each); the fallen leave the list. Returns
    // how many fell.
    int dropUnitOnCastle(int team, const Util::Rangef& yRange, int percent);
    // The user's aimed shot queued on every cannon of that team and kind.
    void stackUserShot(unsigned userID, int team, int unitID, const IXYH& cell);
    const std::vector<unsigned>& getUserShotChrIDs() const { return userShotChrIDs; }
    const std::vector<unsigned>& getBuildingChrIDs() const { return buildingChrIDs; }

    // Creation of units (0 or null on failure, the world unchanged then) ----

    // A user's unit summoned at a cell: with `delayStart` or the world's
    // delay switch it waits one frame more per body already on its cells;
    // `extraDelay` > 0 adds that many. `flag` has no effect.
    unsigned summonUnit(unsigned userID, int unitID, const IXYH& cell, bool flag, bool delayStart, int extraDelay);
    // a, b, c: the unit kinds' creation parameters.
    BtlServer::ChrParam* createUnitChr(unsigned userID, int unitID, const IXYH& cell, int a, int b, int c);
    unsigned createUnit(unsigned userID, int unitID, const IXYH& cell, int a, int b, int c);
    // A unit of no user fighting for `team`, from the record of userID's unit.
    unsigned createUnitNoUser(unsigned userID, int team, int unitID, const IXYH& cell);
    unsigned createUnitWithBattleUnitLocationInfo(const Battle::UnitLocationInfo& info);

    // Creation of bullets and floors -----------------------------------------

    // Both objects must be registered; a shot at a castle flies along the shooter's row.
    unsigned createBulletWithRatioValue(unsigned userID, unsigned shooterChrID, int bulletType,
                                        unsigned targetChrID, float ratio);
    unsigned createBullet(unsigned userID, unsigned shooterChrID, int bulletType, unsigned targetChrID);
    unsigned createBullet(unsigned userID, unsigned shooterChrID, int bulletType, const IXYH& cell);
    unsigned createBulletWithBattleBulletLocationInfo(const Battle::BulletLocationInfo& info);
    void setBulletLocation(const std::vector<Battle::BulletLocationInfo>& bullets);
    // Flight frames of a bullet between two cells, at least 5.
    int calcFrameOfBulletMove(int bulletType, const IXYH& from, const IXYH& to, float ratio) const;
    BtlServer::DamageFloorParam* createDamageFloor(unsigned userID, const BtlServer::Object* owner,
                                                   DataBase::DamageFloorType type);
    unsigned createDamageFloor(unsigned userID, unsigned ownerChrID, DataBase::DamageFloorType type);
    unsigned createDamageFloorWithUnspecifiedID(unsigned userID, DataBase::DamageFloorType type);

    // Resume snapshot --------------------------------------------------------

    // Numbers every object 1, 2, ... in ascending ID, then lists the living
    // units, the castle walls and bases, and the bullets in flight.
    bool getUnitAndBulletLocation(std::vector<Battle::UnitLocationInfo>& units,
                                  std::vector<Battle::BulletLocationInfo>& bullets);
    // Rebuilds units, castle-wall and base state from a snapshot, then the
    // parent and child links.
    void setUnitLocation(const std::vector<Battle::UnitLocationInfo>& units);
    // A resume record's cell with each coordinate clamped to +-kMaxRestoredCoordinate.
    static IXYH clampRestoredCell(const IXYH& cell);

    // Shared hit areas -------------------------------------------------------

    // Builds each array that is still empty.
    void createHitOfsArray();
    // Index 0 to 8; array 0 for any other index.
    const DataBase::AttackOfsArray& getHitOfsArray(int index) const;
    // The array a bullet of that impact kind ("bltImpact") hits with.
    static int getHitOfsArrayIndexWithBulletImpact(int impact);

    // Members, in this order -------------------------------------------------

    BattleServerInstance* serverInstance = nullptr;
    BtlServer::BattleServerFacilitator* facilitator = nullptr;
    Battle::FieldInfo fieldInfo;
    ChrIDTable<_objInfo> objectMap;
    std::vector<unsigned> buildingChrIDs;
    std::vector<unsigned> userShotChrIDs;
    std::vector<unsigned> onCastleChrIDs[kTeamCount];

private:
    struct KeptFieldRecord {
        bool on = false;
        // Set only while on.
        bool found = false;
        const DataBase::MasterData* master = nullptr;
        int fieldID = 0;
        const DataBase::MasterBtlField* record = nullptr;
        int type = 0;
    };
    bool isFieldRecordKept(const DataBase::MasterData* master) const {
        return fieldRecordKept.found && master && fieldRecordKept.master == master &&
               fieldRecordKept.fieldID == fieldInfo.btlFldID;
    }
    // The record and type of the field in `master`, kept while a memo lives.
    KeptFieldRecord lookUpFieldRecord(const DataBase::MasterData* master) const;
    mutable KeptFieldRecord fieldRecordKept;

    // The table isSpecialMadeUnit asks; null when it answers false for all.
    const DataBase::MasterUnitParameterArray* specialMadeUnitTable() const;
    template <class Kind>
    Kind* kindOf(unsigned chrID, Kind* _objInfo::*kind) const {
        const _objInfo* info = getObjInfo(chrID);
        return info ? info->*kind : nullptr;
    }

    // The registry and user table as the grid asks about them.
    class BodyLookup : public BtlServer::CollisionBodyLookup {
    public:
        explicit BodyLookup(const BattleData* world) : world(world) {}
        bool isCharacter(unsigned chrID, bool* eraseCollisionToEnemy) const override;
        bool findObjectTeam(unsigned chrID, int* team) const override;
        int getTeamIndexOfUser(unsigned userID) const override;

    private:
        const BattleData* world;
    };
    BodyLookup bodyLookup;

public:
    BtlServer::FieldCollision collision;
    bool finished = false;
    int finishRemainSec = 0;
    int winTeamIndex = DataBase::TEAM_INDEX_NONE;
    bool noDrawEnabled = false;
    int forcedWinTeamIndex = DataBase::TEAM_INDEX_NONE;
    Battle::FrameParam frameParam;
    Battle::KeenCalcFactor keenCalcFactor;
    Battle::BattleMode battleMode = Battle::BattleMode::None;
    Battle::SubMode subMode = Battle::SubMode::None;
    bool skillMoneyUpDown = true;
    int defendTeamIndex = DataBase::TEAM_INDEX_NONE;
    // Index 0 is never used by an operation.
    Battle::TeamParamOfBattleData teamParam[kTeamCount];
    bool teamInfoChanged = false;
    bool keenChanged = false;
    CastleWallInfo castleWallInfo[kTeamCount];
    int cannonRangeStartPlus = 0;
    int cannonRangeEndMinus = 0;
    bool countSkillBoxes = true;
    bool delayStartMoveAfterSummon = false;
    float switchSideAtkPowRatio = 0.f;
    float switchSideDefPowRatio = 0.f;
    float switchSideSkillRatio = 0.f;
    float switchSideAntiSkillRatio = 0.f;
    bool switchSideNoAttackToCastleWall = false;
    bool switchSideNoAttackToBase = false;
    std::string judgementText;
    std::vector<LocArea> locAreas;
    std::vector<IXYH> basePositions;
    bool judgedByTieBreak = false;
    unsigned nextChrID = 1;
    DataBase::AttackOfsArray hitOfsArrays[kHitOfsArrayCount];

private:
    static bool isValidTeam(int team) { return team == DataBase::TEAM_INDEX_A || team == DataBase::TEAM_INDEX_B; }
    void readTunables();
    // The unit record of a user's unit; null when missing.
    DataBase::UnitInfo* findUnitInfo(unsigned userID, int unitID) const;
    // The common tail of a unit's creation: the cannon list and the castle rule.
    void noteUserShot(BtlServer::ChrParam* chr, const DataBase::UnitInfo& info);
    void applyOnCastleRule(BtlServer::ChrParam* chr, const IXYH& cell);

    // Field set-up, world queries and area searches (BattleDataFieldSetup.cpp, BattleDataQueries.cpp)
public:
    // The castle cannon's cells in each team's own coordinates, in placement order.
    static constexpr int kCannonCellCount = 4;
    static const IXYH kCannonCells[kCannonCellCount];

    // Castles and cannons ------------------------------------------------------

    // Stores a as team 1's castle record and b as team 2's, then places both
    // castles and their cannons.
    void buildCastle(const CastleWallInfo& a, const CastleWallInfo& b, bool fixedRatio);
    // Team 1's castle at (0, D - 1), team 2's at (W - 1, D - 1), from the
    // stored castle records; both join buildingChrIDs. The user IDs are not used.
    void locateCastle(unsigned userA, unsigned userB, bool fixedRatio);
    // Four cannons per side whose record names a user (userID not -1), each
    // put on its team's castle.
    void locateCannon(const CastleWallInfo& a, const CastleWallInfo& b);

    // Bases --------------------------------------------------------------------

    // At the field's base cells.
    void buildBase();
    void buildBase(const std::vector<IXYH>& cells);
    // One base per cell (a base that cannot be made skips its cell); hit
    // points from "BTL_TORIDE_HP_RATIO" when it exists, then from the room's
    // base value when that is above 0. Each cell joins basePositions.
    void locateBase(const std::vector<IXYH>& cells);
    int getMaxFortCount() const;
    bool isExistBase() const;
    // Marks every base erasable; the frame's removal takes them away.
    void removeBase();

    // Location objects -----------------------------------------------------------

    // The location areas of `type`, or else its location objects at the
    // field's cells (barriers, ice, floors, light groups and plain objects).
    void buildLocObj(DataBase::BuildingType type);
    // The world's own location objects by field type (2, 3, 4, 7, 8, 9), in
    // the order the room builds them; other field types get nothing.
    void buildLocObjOfFieldType();
    // Created, registered, placed and given the record; null when not made.
    BtlServer::BuildingParam* buildBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                            const Battle::IChrSize& size, const Battle::LocObjInfo& info);
    BtlServer::BuildingParam* buildBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                            const Battle::IChrSize& size);
    BtlServer::BuildingParam* createBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                             const Battle::IChrSize& size, const Battle::LocObjInfo& info);
    BtlServer::BuildingParam* createBuilding(DataBase::BuildingType type, int variant, const IXYH& cell,
                                             const Battle::IChrSize& size);
    // A one-cell ruin block at every ruin-block cell of the field.
    void buildRuinBlk();
    // Eight objects of `type`: variants 1 and 2 at the cell and at row -2 of
    // its column, then three pairs of variant 3 stepping 2 columns toward
    // the field's middle.
    void buildDraculaCastleLihght(DataBase::BuildingType type, const IXYH& cell);
    // The castle field's back objects: two light groups, two sticks, poles in pairs.
    void buildDraculaBackObjectSet();
    // Each palm aims at the nearest base on each side of its column, then
    // leaves the grid.
    void setBeachPalmTarget();

    // Location areas ---------------------------------------------------------------

    // Types 11 and 12 make ruin-block areas, 14 candle areas (true); other types false.
    bool buildLocArea(DataBase::BuildingType type);
    // One area per placement slot of `type` of the field's master record;
    // true when at least one was appended.
    bool appendLocArea(DataBase::BuildingType type, LocAreaType areaType);
    // Every area's turn, in list order; returns the number of areas.
    int updateAllLocArea(bool battleRunning);
    // True when the area's turn came this frame (whether or not it placed anything).
    bool updateOneLocArea(LocArea& area, bool battleRunning);

    // Summon and cannon ranges --------------------------------------------------------

    // Own columns team t may summon into: 2 to 7 with a castle, up to three
    // beyond its frontmost base, the whole width {0, W} with neither.
    void getSmnCellRange(t_Range& range, int team) const;
    // Columns a cannon shot may land in; the team is not used.
    void getCannonCellRange(t_Range& range, int team) const;

    // Counts and lists ----------------------------------------------------------------

    // Appends the user's characters of that skill action; returns how many.
    int getChrParamOnBattleField(unsigned userID, DataBase::NeoSkillAction action,
                                 std::vector<BtlServer::ChrParam*>& out) const;
    int getChrParamOnBattleField(DataBase::NeoSkillAction action, std::vector<BtlServer::ChrParam*>& out) const;
    int getChrParamSnowManOnBattleField(unsigned userID, std::vector<BtlServer::ChrParamSnowMan*>& out) const;
    int getDamageFloorOnBattleField(DataBase::DamageFloorType type,
                                    std::vector<BtlServer::DamageFloorParam*>& out) const;
    int getAliveUnitCountOnBattleField(unsigned userID, int unitID) const;
    // Of those, the ones that creatorChrID made.
    int getAliveUnitCountOnBattleField(unsigned userID, int unitID, unsigned creatorChrID) const;
    // Whether a food floor lies at the cell as team t sees it.
    bool getAliveFoodCheckBattleField(const IXYH& cell, int team) const;
    // Living characters of team and original team t, cannons excepted, and
    // special-made units only when asked; clears `out`, returns the count.
    int enumerateChrParamWithTeamIndex(std::vector<BtlServer::ChrParam*>& out, int team,
                                       bool includeSpecialMade) const;
    int enumerateCannonChrParamWithTeamIndex(std::vector<BtlServer::ChrParam*>& out, int team) const;
    int enumerateCannonChrIDWithTeamIndex(std::vector<unsigned>& ids, int team) const;
    // How far the enemy front has come from the enemy's castle: the largest
    // own x + front over characters of other teams, cannons excepted; 0 for none.
    int getEnemyTopMyPosX(int team) const;
    bool isOverlapEnemyUnitToStopChargingTrooper(const IXYH& cell, int team, const Battle::IChrSize& size) const;
    // Whether a building that blocks movement stands on the own-side cell of that collision level.
    bool isBuildingInterfereToMove(const IXYH& cell, DataBase::CollisionLevel level) const;
    void debugDamageToTeamChr(int team, int damage);

    // Rectangle searches (field boxes; `cells` gets the searched box row by row) -----

    int enumerateChrParamOfOverlapEnemyUnit(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                            const BtlServer::Object& self, const Battle::IChrSize& size,
                                            bool withBuildings, std::vector<IXYH>* cells) const;
    int enumerateChrParamOfOverlapFriendUnit(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                             const BtlServer::Object& self, const Battle::IChrSize& size,
                                             bool unused, std::vector<IXYH>* cells) const;
    int enumerateChrParamOfOverlapBuildingUnit(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                               const BtlServer::Object& self, const Battle::IChrSize& size,
                                               std::vector<IXYH>* cells) const;
    // The searched box is a building's box at pos.
    int enumerateChrParamAroundBuildingBase(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                            const BtlServer::Object& self, const Battle::IChrSize& size,
                                            std::vector<IXYH>* cells) const;

    // Ellipse searches (rx along the field, ry across it) --------------------------------

    int enumerateChrParamOfOverlapCircle(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                         const BtlServer::Object& self, float rx, float ry, bool withBuildings,
                                         std::vector<IXYH>* cells) const;
    int enumerateFriendParamOfOverlapCircle(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                            const BtlServer::Object& self, float rx, float ry, bool withBuildings,
                                            std::vector<IXYH>* cells) const;
    int enumerateOriginalTeamIndexEqualParamOfOverlapCircle(std::vector<BtlServer::Object*>& out, const IXYH& pos,
                                                            const BtlServer::Object& self, float rx, float ry,
                                                            bool withBuildings, std::vector<IXYH>* cells) const;

    // Damage-floor searches: the floors at pos + offset, in offset order ------------------

    int enumerateSearchMyTeamDamageFloor(Battle::FindChrInfoArray& out, const BtlServer::Object& self,
                                         const IXYH& pos, const DataBase::SearchOfsArray& ofs,
                                         DataBase::DamageFloorType type) const;
    int enumerateSearchEnemyTeamDamageFloor(Battle::FindChrInfoArray& out, const BtlServer::Object& self,
                                            const IXYH& pos, const DataBase::SearchOfsArray& ofs,
                                            DataBase::DamageFloorType type) const;

    // Crowding: the cell where unitTeam's ground units crowd most, in
    // viewTeam's coordinates; returns the score, -1 when no unit counted.
    int calcUnitJamPos(IXYH& out, int viewTeam, int unitTeam, const IRange& rangeX, const IRange& rangeY) const;

private:
    enum class CircleFilter { Enemy, Friend, OriginalTeam };
    enum class BoxFilter { Enemy, Friend, Building, AroundBuilding };
    int enumerateOverlapBox(BoxFilter filter, std::vector<BtlServer::Object*>& out, const IXYH& pos,
                            const BtlServer::Object& self, const Battle::IChrSize& size, bool withBuildings,
                            std::vector<IXYH>* cells) const;
    int enumerateOverlapCircle(CircleFilter filter, std::vector<BtlServer::Object*>& out, const IXYH& pos,
                               const BtlServer::Object& self, float rx, float ry, bool withBuildings,
                               std::vector<IXYH>* cells) const;
    int enumerateSearchDamageFloor(bool enemy, Battle::FindChrInfoArray& out, const BtlServer::Object& self,
                                   const IXYH& pos, const DataBase::SearchOfsArray& ofs,
                                   DataBase::DamageFloorType type) const;
    // Registers the object and places it at the cell.
    void registerAndPlace(BtlServer::Object* object, const IXYH& cell);
    void buildFullDepthBarrier(const IXYH& cell);

    // Finish of the battle and the winner (BattleDataFrame.cpp)
public:
    // Sets `finished` and the whole seconds left (0 past the finish frame),
    // decides the winner and returns it.
    int setFinishBattle();
    // A taken castle loses; else the forced winner, else the higher score
    // (0, a draw). With the no-draw switch a draw goes to the tie-breaks
    // (bases, cost balls, living units, defeated units, the drawn value,
    // finally team A) and the judgement record is written in every case.
    int calcWinTeamIndex();
    int getWinTeamIndex() const { return winTeamIndex; }
    // The other team of the winner; 0 after a draw or before the finish.
    int getLoseTeamIndex() const;
    // On, it also makes the two drawn tie-break values differ (A's is raised).
    void setNoDrawEnabled(bool on);
    bool isNoDrawEnabled() const { return noDrawEnabled; }
    bool isJudgedByTieBreak() const { return judgedByTieBreak; }
    const std::string& getJudgementText() const { return judgementText; }
    // Registered bases of team t.
    int getOccupyBaseCount(int team) const;
    // Registered living characters of registry team t: no cannon, nothing
    // erasable, no special-made unit.
    int getLiveUnitCount(int team) const;
    // The same for every registry team (0 to kTeamCount - 1) in one walk.
    void getLiveUnitCounts(int (&counts)[kTeamCount]) const;
    // The team's drawn tie-break value; 0 for other teams.
    int getAutoValue(int team) const;
    // 1 when team A's value of the criterion is greater, 2 when B's, 0 when equal.
    int getTeamIndexOfManyOccupyBaseCount() const;
    int getTeamIndexOfManyHaveCost() const;
    int getTeamIndexOfManyLiveUnitCount() const;
    int getTeamIndexOfManyDefeatUnitCount() const;
    int getTeamIndexOfManyAutoValue() const;
    // The five criteria with both teams' values as compact JSON text.
    std::string makeJudgementText() const;
};

namespace Battle {
// The judgement record's array key in a battle result, its member keys and
// the criteria's names, in the record's order.
extern const char* const cpJudgementArrayKey;
extern const char* const cpJudgementKeyName;
extern const char* const cpJudgementKeyPointA;
extern const char* const cpJudgementKeyPointB;
extern const char* const cpJudgementName_OccupyBaseCount;
extern const char* const cpJudgementName_HaveCostCount;
extern const char* const cpJudgementName_LiveUnitCount;
extern const char* const cpJudgementName_DefeatUnitCount;
extern const char* const cpJudgementName_AutoValue;
}  // namespace Battle
