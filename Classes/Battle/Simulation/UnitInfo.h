#pragma once
// One unit kind as one user brings it into a battle: the unit master record
// bound to a level, a skill level and a condition, with everything the
// battle derives from it (effective HP, attack and defence, frame counts,
// attack, shot and search areas, cost, summon limit, strong-target and
// anti-damage ratios, the model's equipment). The record has no JSON form:
// the simulation and every client rebuild it from master data and the same
// few inputs, so each formula here is part of the battle's determinism; the
// per-mille steps compute in single precision on purpose.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Simulation/AreaOfs.h"
#include "Battle/Simulation/GridVector.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "Code4C.h"

namespace DataBase {

class MasterData;
class MasterUnitParameter;
class MasterSkill;
class MasterUnitLevel;
class MasterUnitBugu;
class MasterBuguKibidango;

// When a unit's skill may fire (the skill record's "nskillWhen"); the values
// are named by the unit kinds that use them.
enum NeoSkillWhen : int { NEO_SKILL_WHEN_NONE = 0 };

// A pair of attack powers: the master's and the one after all bonuses.
struct PowerParam {
    int32_t source = 0;
    int32_t calculated = 0;

    // Each value = ceil(f x value) in single precision, at least 0.
    void scaleFloat(float f);
    void scaleWithPercent(int percent) { scaleFloat(static_cast<float>(percent) * 0.01f); }
    void scaleWithPermil(int permil) { scaleFloat(static_cast<float>(permil) * 0.001f); }

    bool operator==(const PowerParam& o) const { return source == o.source && calculated == o.calculated; }
    bool operator!=(const PowerParam& o) const { return !(*this == o); }
};

// One equipped item of the unit's animated model.
struct ModelEquipInfo {
    _code4C position;  // "Main", "Body", "Head", "Sub", "Face"
    int32_t index = 0;

    ModelEquipInfo() = default;
    ModelEquipInfo(const char* pos, int32_t idx) : position(pos), index(idx) {}

    bool operator==(const ModelEquipInfo& o) const { return position == o.position && index == o.index; }
};

// The fields of the record, in order; a base of their own so that copying
// stays member-wise while the record re-points its leader skill at its own
// copy.
struct UnitInfoFields {
    static constexpr int kStrongTargetTierCount = 12;

    int32_t unitID = 0;
    int32_t level = 1;
    int32_t skillLevel = 1;
    int32_t leaderSkillLevel = 0;
    float drawScale = 1.0f;
    int32_t conditionLevel = 0;
    int32_t conditionMode = 0;
    bool isLeader = false;
    bool leaderAbility = false;
    bool onHold = false;
    bool conditionParamUp = false;
    int32_t badgeID = -1;
    const MasterUnitParameter* master = nullptr;
    const MasterSkill* skill = nullptr;
    const MasterUnitLevel* levelRecord = nullptr;
    // Kept by value (empty: no name): the text tables may be reloaded while
    // a deck lives.
    std::string skillName;
    const MasterLeaderSkill* leaderSkill = nullptr;
    MasterLeaderSkill leaderSkillCopy;
    std::vector<const MasterUnitBugu*> madeBugu;
    std::vector<const MasterBuguKibidango*> madeKibidango;
    std::vector<const MasterUnitBugu*> equipBugu;
    int8_t sex = 1;
    int32_t maxHp = 0;
    PowerParam powAtk;
    int32_t powDef = 0;
    int32_t frmMoveN = 25;
    int32_t frmMoveA = 25;
    int32_t frmAtkInter = 40;
    int32_t frmShootInter = 40;
    int32_t fieldTypeValue = 0;
    int32_t leaderAddHpPermil = 0;
    int32_t leaderAddAtkPermil = 0;
    int32_t leaderAddDefPermil = 0;
    int32_t leaderAddSkillPercent = 0;
    std::vector<ModelEquipInfo> modelEquip;
    AttackOfsArray atkOfs;
    AttackOfsArray shotOfs;
    SearchOfsArray searchOfs;
    AttackOfsArray abilityAtkOfs;
    AttackOfsArray abilityShotOfs;
    SearchOfsArray abilitySearchOfs;
    int32_t shotReach = 0;
    int32_t attackMethodID = 0;
    int32_t bodyMaterialID = 0;
    float enemyRatioCache[kStrongTargetTierCount] = {};
    std::vector<int32_t> antiDmg025Targets;
    std::vector<int32_t> antiDmg050Targets;
    std::vector<int32_t> antiDmg075Targets;
    std::vector<int32_t> extentUnitIDs;
    bool useSpAnti = false;
    int32_t evenVersusMaxParamRatio = -1;
    int32_t stadiumAtkPermil = 0;
    int32_t stadiumDefPermil = 0;
    int32_t stadiumHpPermil = 0;
    int32_t stadiumSkillPercent = 0;
    int32_t badgeAtkPermil = 0;
    int32_t badgeDefPermil = 0;
    int32_t badgeHpPermil = 0;
    int32_t badgeSkillPercent = 0;
    int32_t badgeSummonCount = 0;
    int32_t badgeCostDown = 0;
    std::vector<int32_t> advantageColors;
    std::vector<int32_t> disAdvantageColors;
    std::string unitName;
};

// The fields are public: the simulation and the deck read them directly.
class UnitInfo : public UnitInfoFields {
public:
    // Unit ID of the castle cannon: its attack comes from the cannon table.
    static constexpr int kCannonUnitID = 50000;

    UnitInfo();
    // Copies every field; the copy's leader skill points at its own copy.
    UnitInfo(const UnitInfo& other);
    UnitInfo& operator=(const UnitInfo& other);
    ~UnitInfo();

    // Moves on whenever a record is rebound, copied over or destroyed, or a
    // deck reorders its records: a record found by unit ID stays the answer
    // while the epoch stays.
    static uint64_t getBindingEpoch() { return bindingEpoch; }
    static void moveBindingEpoch() { ++bindingEpoch; }

    // --- binding and inputs (setters that recompute end in updateParameters) ---

    // Binds the unit, level and skill records (a missing ID or key binds the
    // table's empty record). False, with the parameters left as they were,
    // without master data or when a lookup yields no record at all.
    bool setMasterData(int unitID, int level, int skillLevel, const MasterData* master);
    bool setLevel(int level, int skillLevel, const MasterData* master);
    void setUnitCondition(int conditionLevel, int conditionMode);
    void setLeader(bool leader);
    void setEffectiveParamUpByUnitCondition(bool on);
    // A null record, an ID below 1 or a level below 1 clears the leader skill
    // and switches the leader ability off without recomputing.
    void setLeaderSkillData(int level, const MasterLeaderSkill* record, const MasterData* master);
    void setLeaderAbility(bool on) { leaderAbility = on; }
    void overwriteLeaderSkillLevel(int level) { leaderSkillLevel = level; }
    void setLeaderAddStatusPermillage(int hp, int atk, int def, int skillPercent);
    void setFieldTypeValue(int value);
    void appendEvenVersusMaxParamRatio(int ratio);
    // Values of 0 or below keep the stored value.
    void appendStadiumParamRatio(int atk, int def, int hp, int skillPercent);
    void appendBadgeParamRatio(int atk, int def, int hp, int skillPercent, int summonCount, int costDown);
    bool appendMadeBugu(int buguID);
    bool appendMadeKibidango(int buguID);
    void clearMadeBugu();
    // Replaces the worn item of the same "bguPPos1", rebuilds the model list
    // and the area tables. Always false.
    bool appendEquipBugu(int buguID);
    void clearEquipBugu();
    void makeModelEquipList();
    void appendModelEquip(const char* position, int index);
    void releaseModelEquip();
    void release() { releaseModelEquip(); }
    void clearAllModelEquip();
    void dummyRandomEquip(const char* position, const std::string& list);
    // A random look for CPU and dummy decks: level 1, random sex and items.
    bool initRandomEquip(int unitID, const MasterData* master);
    void updateEquipSE(const ModelEquipInfo&, int) {}

    // The recomputation; false and no change without a master record.
    bool updateParameters();

    // --- parameters and derived values ---

    int getUnitID() const { return unitID; }
    int getLevel() const { return level; }
    int getSkillLevel() const { return skillLevel; }
    int getLeaderSkillLevel() const { return leaderSkillLevel; }
    int getConditionLevel() const { return conditionLevel; }
    int getConditionMode() const { return conditionMode; }
    bool isLeaderUnit() const { return isLeader; }
    bool isLeaderAbility() const { return leaderAbility; }
    int getBadgeID() const { return badgeID; }
    int8_t getSex() const { return sex; }
    const MasterUnitParameter* getMasterUnitParameter() const { return master; }
    const MasterSkill* getMasterSkill() const { return skill; }
    const MasterUnitLevel* getMasterUnitLevel() const { return levelRecord; }
    const MasterLeaderSkill* getLeaderSkill() const { return leaderSkill; }
    const std::vector<ModelEquipInfo>& getModelEquip() const { return modelEquip; }

    int getMaxHp() const { return maxHp; }
    PowerParam& getPowAtk() { return powAtk; }
    const PowerParam& getPowAtk() const { return powAtk; }
    int getPowDef() const { return powDef; }
    float getDrawScale() const { return drawScale; }
    int getFrmMoveN() const { return frmMoveN; }
    int getFrmMoveA() const { return frmMoveA; }
    int getFrmAtkInter() const { return frmAtkInter; }
    int getFrmShootInter() const { return frmShootInter; }
    void overwriteMaxHp(int v) { maxHp = v; }
    void overwriteDef(int v) { powDef = v; }
    void overwriteAtk(int v) { powAtk.source = powAtk.calculated = v; }
    void overwriteAtk(int source, int calculated) {
        powAtk.source = source;
        powAtk.calculated = calculated;
    }
    void overwriteAtkSource(int v) { powAtk.source = v; }
    void overwriteAtkCalculated(int v) { powAtk.calculated = v; }

    _code4C getModelCode() const;
    _code4C getBattleModelCode() const;
    _code4C getBattleExtendModelCode() const;

    int getMaxSummonCount() const;
    int getMaxCannonShotCount() const { return unitID == kCannonUnitID ? 10000 : 0; }
    int getCost() const;
    int getAtkNumAtRange() const;
    int getMstTargetRange() const;
    int getGutsHPPercent() const;
    int getPermilOfAtkScaleOnWall() const;
    int getFrameAtkHit() const;
    int getFrameShootOut() const;
    bool isStopChargingTrooper() const;
    bool isSlideOnQuicksand() const;
    bool isIceSpeedUp() const;
    bool isEnableToOccupyBuilding() const;
    bool isEnableToAttackBuilding() const;
    bool isDisableToSummonOnBuildingBase(bool flag) const;
    // True when a base cell lies within the body (plus one cell) around
    // `pos`; writes the forbidden rectangle of the first such cell.
    bool isOverlapToSummonOnBuildingBase(const IXYH& pos, const std::vector<IXYH>& baseCells, FXYH& outMin,
                                         FXYH& outMax) const;
    int getRecallRingScale() const;
    bool isInvalidRecallRing() const;
    int getExtentUnitCount() const { return static_cast<int>(extentUnitIDs.size()); }
    int getExtentUnitID(int i) const;
    bool isAdvantageColor(int id) const;
    bool isDisAdvantageColor(int id) const;
    void setAdvantageColorInfo();

    bool isFieldTypeDefault() const { return fieldTypeValue == 0; }
    bool isFieldTypeGrass() const { return fieldTypeValue == 1; }
    bool isFieldTypeDesert() const { return fieldTypeValue == 2; }
    bool isFieldTypeForest() const { return fieldTypeValue == 3; }
    bool isFieldTypeRuin() const { return fieldTypeValue == 4; }
    bool isFieldTypeNeve() const { return fieldTypeValue == 6; }
    bool isFieldTypeDracula() const { return fieldTypeValue == 7; }
    bool isFieldTypeBeach() const { return fieldTypeValue == 8; }
    bool isFieldTypeIce() const { return fieldTypeValue == 9; }
    bool isFieldTypeAOTeve() const { return fieldTypeValue == 10; }
    bool isFieldTypeStadium() const { return fieldTypeValue == 11; }
    // The master's per-mille adjustments for the current field type.
    int getAddScaleForField_AddFrmMoveN() const;
    int getAddScaleForField_AddFrmMoveA() const;
    int getAddScaleForField_MaxHp() const;
    int getAddScaleForField_Atk() const;
    int getAddScaleForField_Def() const;
    int calcFrmMoveN() const;
    int calcFrmMoveA() const;

    // --- the unit's own skill ---

    // The skill's name with its first "%d" replaced by the skill level; one
    // space without a name.
    std::string getNeoSkillName() const;
    int getNeoSkillPercent() const;
    // Draws once from Util::Rand(100) when `when` matches the skill.
    bool isEnableNeoSkill(NeoSkillWhen when, float scale, int addPercent, bool unused) const;
    bool isEnableNeoSkill(int when, float scale, int addPercent, bool unused) const {
        return isEnableNeoSkill(static_cast<NeoSkillWhen>(when), scale, addPercent, unused);
    }
    int getNeoSkillSubAntiPer() const;
    int getNeoSkillGiveCondition() const;

    // --- strong targets and anti-damage ---

    // The damage ratio of an attack of `enemyUnitID` on this unit.
    float getEnemyPowAtkRatioWithUnitID(int enemyUnitID, bool byLeaderCondition, const MasterData* master);
    float calcEnemyPowAtkRatioForCondition400(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition375(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition350(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition325(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition300(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition275(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition250(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition225(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition200(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition175(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition150(const MasterData* master);
    float calcEnemyPowAtkRatioForCondition125(const MasterData* master);
    // Tier 0 (4.00) to 11 (1.25); 1.0 for any other tier.
    float calcEnemyPowAtkRatioForCondition(int tier, const MasterData* master);
    void debugEnemyPowAtkRatioClear() {}
    float getChangedRateForAntiDamageValueAtCondition025(const MasterData* master) const;
    float getChangedRateForAntiDamageValueAtCondition050(const MasterData* master) const;
    float getChangedRateForAntiDamageValueAtCondition075(const MasterData* master) const;

    // --- area tables ---

    void initSearchAreaTable();
    void setOfsArrayWithStr(int level, const std::string& table, int moveType, int atkLevelType);
    void setOfsArrayWithStrForAbility(int level, const std::string& table, int moveType, int atkLevelType);
    int getDirIndexToClose(const IXYH& cell, float cx, float cy, int moveType, const IXYH& bodyMin,
                           const IXYH& bodyMax) const;
    int getDirIndexToCloseForAbility(const IXYH& cell, float cx, float cy, int moveType, const IXYH& bodyMin,
                                     const IXYH& bodyMax) const;
    // Debug pictures of the areas on standard output.
    void debugCheckAreaTable_logArray() const;
    void debugCheckAreaTable_logTable() const;

private:
    void setOfsArrays(int level, const std::string& table, int moveType, int atkLevelType, bool ability);
    int dirIndexToClose(const AttackOfsArray& atk, const AttackOfsArray& shot, const IXYH& cell, float cx, float cy,
                        int moveType, const IXYH& bodyMin, const IXYH& bodyMax) const;

    // The master data the record was bound with, else the process's (or null).
    const MasterData* masterData() const;

    const MasterData* mMasterData = nullptr;

    static inline uint64_t bindingEpoch = 0;
};

}  // namespace DataBase
