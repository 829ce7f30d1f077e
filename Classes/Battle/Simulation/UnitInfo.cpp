/*
 * Binds a unit to its master records and derives its battle values from them. setMasterData looks
 * the records up; the setters and append methods store one bonus source each and, where it affects
 * the derived values, call updateParameters, which rebuilds hit points, attack, defence and frame
 * counts from the master's base. The getters combine those results with the leader, stadium and
 * badge bonuses not folded in there. Separately, initSearchAreaTable turns the master's text maps
 * into attack, shot and search cells, each search cell carrying a direction towards the nearest
 * place to hit from.
 */
#include "Battle/Simulation/UnitInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "Util/StringUtil.h"

namespace DataBase {

namespace {

using Battle::satAdd;
using Battle::satSub;
using Battle::truncToInt;

// The ratio of each strong-target tier, strongest first.
constexpr float kTierRatio[UnitInfoFields::kStrongTargetTierCount] = {4.00f, 3.75f, 3.50f, 3.25f, 3.00f, 2.75f,
                                                                      2.50f, 2.25f, 2.00f, 1.75f, 1.50f, 1.25f};
// The tier's number in the names of its condition values.
constexpr const char* kTierName[UnitInfoFields::kStrongTargetTierCount] = {"400", "375", "350", "325", "300", "275",
                                                                           "250", "225", "200", "175", "150", "125"};

// A number as atoi reads it (leading blanks, a sign, digits; 0 for none),
// saturating where atoi would be undefined: master texts come from files.
int32_t readInt(const std::string& piece) {
    // strtoll stops at the 64-bit limits by itself, so the clamp gets a value of the right sign:
    // "99999999999" becomes INT_MAX, and "12abc" gives 12.
    return Battle::clampToInt(static_cast<int64_t>(std::strtoll(piece.c_str(), nullptr, 10)));
}

// The ID lists of the master's comma-separated texts.
void parseIDList(std::vector<int32_t>& out, const std::string& text) {
    // The old list is dropped first, so repeated recomputation does not pile up IDs. A piece
    // without digits enters the list as 0.
    out.clear();
    std::vector<std::string> pieces;
    Util::StringUtil::split(pieces, text, ",");
    for (const std::string& piece : pieces) out.push_back(readInt(piece));
}

bool contains(const std::vector<int32_t>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// value + value * permil / 1000 in integers, truncating; never overflows.
int addPermilInt(int value, int permil) {
    // The product is formed in 64 bits and divided last: 1500 with -100 gives 1500 - 150 = 1350. A
    // share below one whole unit is lost: 999 with 1 stays 999.
    return Battle::clampToInt(static_cast<int64_t>(value) + static_cast<int64_t>(value) * permil / 1000);
}

// The per-mille bonus terms in single precision: p x base x 0.001.
float permilTerm(int permil, int base) { return static_cast<float>(permil) * static_cast<float>(base) * 0.001f; }

// The levels that have master values of their own; for any other level the callers use their
// general rate.
bool conditionInRange(int c) { return c >= 1 && c <= 6; }

// Status condition (action -> condition) that a skill kind inflicts; searched
// in order, so the later rows with action 0 are never reached.
struct GiveCondition {
    int condition;
    int action;
};
constexpr GiveCondition kGiveCondition[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},
                                            {6, 6},   {7, 33},  {8, 9},   {9, 0},   {10, 40}, {11, 0},
                                            {12, 43}, {13, 55}, {14, 59}, {15, 64}, {16, 82}, {17, 96}};

}  // namespace

// --- PowerParam ---

void PowerParam::scaleFloat(float f) {
    // Rounds up, so a small positive power does not vanish: 101 scaled by 0.5 is 50.5 and becomes
    // 51. Negative results end at 0, and truncToInt bounds large ones.
    source = std::max(0, truncToInt(std::ceil(f * static_cast<float>(source))));
    calculated = std::max(0, truncToInt(std::ceil(f * static_cast<float>(calculated))));
}

// --- construction and copying ---

UnitInfo::UnitInfo() = default;

// leaderSkill points into the object that owns it. Copying the pointer as it is would leave this
// unit reading the other unit's leaderSkillCopy, which may be destroyed first.
UnitInfo::UnitInfo(const UnitInfo& other) : UnitInfoFields(other), mMasterData(other.mMasterData) {
    leaderSkill = other.leaderSkill ? &leaderSkillCopy : nullptr;
}

UnitInfo& UnitInfo::operator=(const UnitInfo& other) {
    if (this == &other) return *this;
    // Called before any field changes. setMasterData and the destructor also make this call, so
    // each place that replaces or ends the binding moves the epoch.
    moveBindingEpoch();
    UnitInfoFields::operator=(other);
    mMasterData = other.mMasterData;
    // The base assignment has just copied the other unit's pointer, so it is turned to this
    // object's own copy, as in the copy constructor.
    leaderSkill = other.leaderSkill ? &leaderSkillCopy : nullptr;
    return *this;
}

UnitInfo::~UnitInfo() { moveBindingEpoch(); }

// A unit that was never given master data falls back to the shared instance, which may itself be
// null; callers check for that.
const MasterData* UnitInfo::masterData() const { return mMasterData ? mMasterData : MasterData::existingMasterData(); }

// --- binding and inputs ---

bool UnitInfo::setMasterData(int id, int lv, int skillLv, const MasterData* data) {
    // The record pointers are cleared before the lookups, so a failed binding leaves the unit
    // without a master and the getters return their neutral answers. The IDs and levels are stored
    // even then, which lets setLevel try again with the same unitID. Computed values such as maxHp
    // keep their earlier numbers on failure, because updateParameters is not reached.
    moveBindingEpoch();
    master = nullptr;
    skill = nullptr;
    levelRecord = nullptr;
    skillName.clear();
    unitID = id;
    level = lv;
    skillLevel = skillLv;
    if (!data) return false;
    mMasterData = data;

    const MasterUnitParameter* unit = data->mMasterUnitParameterArray.getMasterUnitParameterWithID(id, true);
    const MasterUnitLevel* lvRecord = data->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(id, lv);
    const MasterSkill* skillRecord =
        unit ? data->mMasterSkillArray.getMasterSkillWithNeoSkillAction(unit->nskillAction, skillLv) : nullptr;
    // All three records are required. The skill is looked up even when nskillAction is 0, so such
    // a unit also needs a matching skill record. Assigning the members only after this check
    // avoids a half-bound unit.
    if (!unit || !lvRecord || !skillRecord) return false;

    master = unit;
    levelRecord = lvRecord;
    skill = skillRecord;
    if (unit->nskillAction != 0) {
        const Util::TextManager* texts = data->getTextManager();
        const char* text = texts ? texts->getText(unit->nskillNameTID) : nullptr;
        if (text) skillName = text;
    }
    // Comes last because it reads master and levelRecord, which have just been set.
    updateParameters();
    return true;
}

bool UnitInfo::setLevel(int lv, int skillLv, const MasterData* data) {
    return setMasterData(unitID, lv, skillLv, data);
}

// In the ratio cache 0 marks a slot not read yet, so filling it with 0 makes
// calcEnemyPowAtkRatioForCondition look the values up again for the new level.
void UnitInfo::setUnitCondition(int condition, int mode) {
    conditionLevel = condition;
    conditionMode = mode;
    // The cached condition ratios belong to the condition they were read for.
    std::fill(std::begin(enemyRatioCache), std::end(enemyRatioCache), 0.f);
    updateParameters();
}

void UnitInfo::setLeader(bool leader) {
    if (isLeader == leader) return;
    isLeader = leader;
    updateParameters();
}

void UnitInfo::setEffectiveParamUpByUnitCondition(bool on) {
    const bool changed = conditionParamUp != on;
    conditionParamUp = on;
    // In updateParameters the flag matters only inside the team leader step, so for any other unit
    // a recomputation would give the same numbers.
    if (changed && isLeader) updateParameters();
}

void UnitInfo::setLeaderSkillData(int lv, const MasterLeaderSkill* record, const MasterData*) {
    leaderSkill = nullptr;
    leaderSkillLevel = 0;
    // A missing record, an ID below 1 or a level below 1 means there is no leader skill; the
    // pointer and level were already cleared above.
    if (!record || record->leaderSkillID < 1 || lv < 1) {
        leaderAbility = false;
        return;
    }
    leaderSkillLevel = lv;
    // The unit keeps its own copy and points at that, which is the arrangement the copy
    // constructor and assignment rely on.
    leaderSkillCopy.copyFrom(record);
    leaderSkill = &leaderSkillCopy;
    leaderAbility = true;
    updateParameters();
}

void UnitInfo::setLeaderAddStatusPermillage(int hp, int atk, int def, int skillPercent) {
    leaderAddHpPermil = hp;
    leaderAddAtkPermil = atk;
    leaderAddDefPermil = def;
    leaderAddSkillPercent = skillPercent;
    // The three per-mille values are used only for a leader. The skill percent needs no
    // recomputation at all, since getNeoSkillPercent reads it on each call.
    if (isLeader) updateParameters();
}

void UnitInfo::setFieldTypeValue(int value) {
    if (fieldTypeValue == value) return;
    fieldTypeValue = value;
    updateParameters();
}

void UnitInfo::appendEvenVersusMaxParamRatio(int ratio) {
    // Despite the method's name the ratio replaces the earlier one. -1 switches the bonus off in
    // updateParameters.
    evenVersusMaxParamRatio = ratio;
    updateParameters();
}

void UnitInfo::appendStadiumParamRatio(int atk, int def, int hp, int skillPercent) {
    // Each value is taken only when above 0, so a 0 or negative argument keeps the earlier bonus
    // and cannot clear it. appendBadgeParamRatio below overwrites all of its values instead.
    if (atk > 0) stadiumAtkPermil = atk;
    if (def > 0) stadiumDefPermil = def;
    if (hp > 0) stadiumHpPermil = hp;
    if (skillPercent > 0) stadiumSkillPercent = skillPercent;
    updateParameters();
}

void UnitInfo::appendBadgeParamRatio(int atk, int def, int hp, int skillPercent, int summonCount, int costDown) {
    badgeAtkPermil = atk;
    badgeDefPermil = def;
    badgeHpPermil = hp;
    badgeSkillPercent = skillPercent;
    badgeSummonCount = summonCount;
    badgeCostDown = costDown;
    updateParameters();
}

bool UnitInfo::appendMadeBugu(int buguID) {
    const MasterData* data = masterData();
    // Without master data an empty record takes the item's place and the call still succeeds,
    // unlike appendMadeKibidango, which then adds nothing and returns false.
    madeBugu.push_back(data ? data->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(buguID, true)
                            : &MasterUnitBugu::empty());
    updateParameters();
    return true;
}

bool UnitInfo::appendMadeKibidango(int buguID) {
    const MasterData* data = masterData();
    if (!data) return false;
    madeKibidango.push_back(data->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(buguID, true));
    updateParameters();
    return true;
}

void UnitInfo::clearMadeBugu() {
    madeBugu.clear();
    madeKibidango.clear();
    updateParameters();
}

// Worn items decide the model parts and do not change the status values: updateParameters reads
// madeBugu and madeKibidango, not this list.
bool UnitInfo::appendEquipBugu(int buguID) {
    const MasterData* data = masterData();
    const MasterUnitBugu* record =
        data ? data->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(buguID, true) : &MasterUnitBugu::empty();
    // One worn item per model position.
    equipBugu.erase(std::remove_if(equipBugu.begin(), equipBugu.end(),
                                   [record](const MasterUnitBugu* worn) { return worn->bguPPos1 == record->bguPPos1; }),
                    equipBugu.end());
    equipBugu.push_back(record);
    // The list is rebuilt from the worn items alone, so parts added by appendModelEquip or
    // dummyRandomEquip are gone after this call.
    makeModelEquipList();
    initSearchAreaTable();
    return false;
}

void UnitInfo::clearEquipBugu() {
    equipBugu.clear();
    modelEquip.clear();
    initSearchAreaTable();
}

void UnitInfo::makeModelEquipList() {
    modelEquip.clear();
    // An item yields up to two parts. A position without a name or an index of 0 or less gives
    // none.
    for (const MasterUnitBugu* record : equipBugu) {
        if (!record->bguPPos1.empty() && record->bguPIdx1 > 0)
            modelEquip.emplace_back(record->bguPPos1.c_str(), record->bguPIdx1);
        if (!record->bguPPos2.empty() && record->bguPIdx2 > 0)
            modelEquip.emplace_back(record->bguPPos2.c_str(), record->bguPIdx2);
    }
}

void UnitInfo::appendModelEquip(const char* position, int index) {
    if (!position || position[0] == '\0') return;
    const _code4C code(position);
    // One entry per position: a part for a known position changes that entry's index instead of
    // adding a second one.
    for (ModelEquipInfo& equip : modelEquip) {
        if (equip.position == code) {
            equip.index = index;
            return;
        }
    }
    modelEquip.emplace_back(position, index);
}

void UnitInfo::releaseModelEquip() {
    modelEquip.clear();
    // The two sound IDs are set by the crafted items in updateParameters, so they stay 0 until the
    // next recomputation finds such an item.
    attackMethodID = 0;
    bodyMaterialID = 0;
}

void UnitInfo::clearAllModelEquip() {
    releaseModelEquip();
    appendModelEquip("Main", 1);
}

void UnitInfo::dummyRandomEquip(const char* position, const std::string& list) {
    if (list.empty()) return;
    std::vector<std::string> pieces;
    const int count = Util::StringUtil::split(pieces, list, ",");
    if (count <= 0) return;
    // Each entry is equally likely, and an entry written twice counts twice. For "3,7,9" a draw of
    // 1 gives index 7. An empty list returns earlier without using a draw.
    const int chosen = Util::Rand(count);
    modelEquip.emplace_back(position, readInt(pieces[static_cast<size_t>(chosen)]));
}

bool UnitInfo::initRandomEquip(int id, const MasterData* data) {
    setMasterData(id, 1, 1, data);
    // Gives 1 or 2. It is drawn before the master is checked, so an unknown ID uses this one draw
    // as well; the equipment draws follow in a fixed order, and changing that order would change
    // the results for the same random stream.
    sex = static_cast<int8_t>(Util::Rand(2) + 1);
    if (master) {
        dummyRandomEquip("Main", master->dmyEqMain);
        dummyRandomEquip("Body", master->dmyEqBody);
        dummyRandomEquip("Head", master->dmyEqHead);
        dummyRandomEquip("Sub", master->dmyEqSub);
        dummyRandomEquip("Face", master->dmyEqFace);
    }
    initSearchAreaTable();
    setMasterData(id, 1, 1, data);
    return true;
}

// --- the recomputation ---

bool UnitInfo::updateParameters() {
    // Starts again from the master's base values on each call, so it can be repeated after any
    // setter without bonuses adding up twice. The order of the steps matters: the level, item,
    // even versus, stadium, badge and leader skill bonuses are shares of the base, while the field
    // and team leader steps scale the running value and so also enlarge what was added before
    // them.
    if (!master) return false;
    const MasterUnitParameter& m = *master;
    const int baseHp = m.HP;
    const int baseAtk = m.atk;
    const int baseDef = m.def;

    // 1. The master's own values.
    maxHp = baseHp;
    // source keeps the plain master attack while calculated collects the bonuses below; both are
    // set here so that a unit without bonuses has equal values.
    powAtk.source = powAtk.calculated = baseAtk;
    powDef = baseDef;
    drawScale = 1.0f;
    frmMoveN = m.frmMoveN;
    frmMoveA = m.frmMoveA;
    frmAtkInter = m.frmAtkInter;
    frmShootInter = m.frmShootInter;

    // 2. The castle cannon takes its attack from the cannon table, nothing else.
    if (unitID == kCannonUnitID) {
        // The row is chosen by the unit's level; without one the master's own attack stands. The
        // return skips the bonus steps and the target lists at the end.
        const MasterData* data = masterData();
        const MasterCannon* cannon = data ? data->mMasterCannonArray.getRecord(level, false) : nullptr;
        if (cannon) powAtk.source = powAtk.calculated = cannon->atk;
        return true;
    }

    // Per-mille bonuses on the base values, in single precision.
    auto addHp = [&](float term) { maxHp = truncToInt(static_cast<float>(maxHp) + term); };
    // Here the term is truncated before it is added, whereas addHp and addDef truncate the sum.
    // For a base of 105 and a term of -10.5, attack becomes 105 - 10 = 95 but hit points become
    // 94, so the forms are not interchangeable.
    auto addAtk = [&](float term) { powAtk.calculated = satAdd(powAtk.calculated, truncToInt(term)); };
    auto addDef = [&](float term) { powDef = truncToInt(static_cast<float>(powDef) + term); };

    // 3. Level.
    if (levelRecord) {
        const MasterUnitLevel& lv = *levelRecord;
        // The level's values are additions in thousandths: a base of 1000 with ultHp 1500 gives
        // 1000 + 1500 = 2500.
        maxHp = truncToInt(static_cast<float>(baseHp) + permilTerm(lv.ultHp, baseHp));
        powAtk.calculated = satAdd(baseAtk, truncToInt(permilTerm(lv.ultAtk, baseAtk)));
        powDef = truncToInt(static_cast<float>(baseDef) + permilTerm(lv.ultDef, baseDef));
        // An ultScale of 1000 draws at full size; the lower bound of 0.05 keeps the scale above 0
        // when the record holds 0.
        drawScale = std::max(0.05f, static_cast<float>(lv.ultScale) / 1000.0f);
    }

    // 4. Crafted items; two of their slots also choose the hit sounds.
    for (const MasterUnitBugu* bugu : madeBugu) {
        // Every item is a share of the base, so items add up and do not compound: two items of 100
        // on a base of 1000 give 1200, not 1210.
        addHp(permilTerm(bugu->bguHP, baseHp));
        addAtk(permilTerm(bugu->bguAtk, baseAtk));
        addDef(permilTerm(bugu->bguDef, baseDef));
        // When several items share a slot, the last one in the list decides the sound.
        if (bugu->bguEqPos == 1) attackMethodID = Sound::SoundManager::getAttackMethodID(bugu->bguSE.c_str());
        if (bugu->bguEqPos == 2) bodyMaterialID = Sound::SoundManager::getBodyMaterialID(bugu->bguSE.c_str());
    }

    // 5. Kibidango items: the same bonuses, and shorter frame counts.
    for (const MasterBuguKibidango* item : madeKibidango) {
        addHp(permilTerm(item->bguHP, baseHp));
        addAtk(permilTerm(item->bguAtk, baseAtk));
        addDef(permilTerm(item->bguDef, baseDef));
        // A positive item value shortens the time, a negative one lengthens it.
        frmMoveN = satSub(frmMoveN, item->bguMoveN);
        frmMoveA = satSub(frmMoveA, item->bguMoveA);
        frmAtkInter = satSub(frmAtkInter, item->bguAtkInter);
        frmShootInter = satSub(frmShootInter, item->bguShootInter);
    }

    // 6. Even versus (base x ratio x 0.001, in that order).
    if (evenVersusMaxParamRatio != -1) {
        const float r = static_cast<float>(evenVersusMaxParamRatio);
        addHp(static_cast<float>(baseHp) * r * 0.001f);
        addAtk(static_cast<float>(baseAtk) * r * 0.001f);
        addDef(static_cast<float>(baseDef) * r * 0.001f);
    }

    // 7, 8. Stadium and badge: base x (p x 0.001).
    auto addRatioOfBase = [&](int hpPermil, int atkPermil, int defPermil) {
        // Values of 0 or less add nothing. The factor is multiplied by 0.001 first, unlike in
        // permilTerm; in single precision the two orders may round differently, and truncation can
        // turn that into a difference of one.
        if (hpPermil > 0) addHp(static_cast<float>(baseHp) * (static_cast<float>(hpPermil) * 0.001f));
        if (atkPermil > 0) addAtk(static_cast<float>(baseAtk) * (static_cast<float>(atkPermil) * 0.001f));
        if (defPermil > 0) addDef(static_cast<float>(baseDef) * (static_cast<float>(defPermil) * 0.001f));
    };
    addRatioOfBase(stadiumHpPermil, stadiumAtkPermil, stadiumDefPermil);
    addRatioOfBase(badgeHpPermil, badgeAtkPermil, badgeDefPermil);

    // 9. Field type, on the running values.
    frmMoveN = calcFrmMoveN();
    frmMoveA = calcFrmMoveA();
    // A zero adjustment skips the call, which also covers field types without adjustments.
    if (const int v = getAddScaleForField_MaxHp()) maxHp = addPermilInt(maxHp, v);
    if (const int v = getAddScaleForField_Atk()) powAtk.calculated = addPermilInt(powAtk.calculated, v);
    if (const int v = getAddScaleForField_Def()) powDef = addPermilInt(powDef, v);

    // 10. Leader skill (whether or not its ability counts in the getters).
    if (leaderSkill) {
        const MasterLeaderSkill& ls = *leaderSkill;
        // The product is formed in saturating integers before the float step, so it cannot
        // overflow. A base of 3000000 with 1000 is held at INT_MAX, which adds about 2147483.
        if (ls.leaderSkillHPUp != 0)
            maxHp = truncToInt(static_cast<float>(maxHp) +
                               static_cast<float>(Battle::satMul(baseHp, ls.leaderSkillHPUp)) * 0.001f);
        if (ls.leaderSkillAtkUp != 0) addAtk(permilTerm(ls.leaderSkillAtkUp, baseAtk));
        if (ls.leaderSkillDefUp != 0) addDef(permilTerm(ls.leaderSkillDefUp, baseDef));
        if (ls.leaderSkillFrmMoveN > 0) {
            frmMoveN = satSub(frmMoveN, ls.leaderSkillFrmMoveN);
            // Movement frames that the cut uses up end at 0: 12 less 15 gives 0, not -3.
            if (frmMoveN < 1) frmMoveN = 0;
        }
        if (ls.leaderSkillFrmMoveA > 0) {
            frmMoveA = satSub(frmMoveA, ls.leaderSkillFrmMoveA);
            if (frmMoveA < 1) frmMoveA = 0;
        }
        if (ls.leaderSkillAtkInterChange > 0) {
            frmAtkInter = satSub(frmAtkInter, ls.leaderSkillAtkInterChange);
            // An interval cannot be cut away: if nothing is left, the master's interval returns,
            // which drops the kibidango cut as well. With a master value of 30, an item cut of 5
            // and a leader cut of 25, the result is 30 again.
            if (frmAtkInter < 1) frmAtkInter = m.frmAtkInter;
        }
        if (ls.leaderSkillShootInterChange > 0) {
            frmShootInter = satSub(frmShootInter, ls.leaderSkillShootInterChange);
            // Same fallback as for the attack interval, to the master's shooting value.
            if (frmShootInter < 1) frmShootInter = m.frmShootInter;
        }
    }

    // 11. Team leader status, with the condition bonuses when they apply.
    if (isLeader) {
        // The two per-mille sources are added together before scaling, so they do not compound
        // with each other. With 1200 running hit points, 100 from the leader status and 50 from
        // the condition give 1200 + 180 = 1380.
        int hp = leaderAddHpPermil;
        int atk = leaderAddAtkPermil;
        int def = leaderAddDefPermil;
        if (conditionParamUp) {
            hp = satAdd(hp, m.getScaleOfMaxHpUpByCondition(conditionLevel));
            atk = satAdd(atk, m.getScaleOfAtkUpByCondition(conditionLevel));
            def = satAdd(def, m.getScaleOfDefUpByCondition(conditionLevel));
        }
        if (hp != 0) maxHp = addPermilInt(maxHp, hp);
        if (atk != 0) powAtk.calculated = addPermilInt(powAtk.calculated, atk);
        if (def != 0) powDef = addPermilInt(powDef, def);
    }

    // 12, 13. Target lists.
    parseIDList(antiDmg075Targets, m.antiDmgValTargetNames075);
    // Like the lists beside it, this is parsed anew on each recomputation, so entries changed from
    // outside last only until the next setter.
    parseIDList(antiDmg050Targets, m.antiDmgValTargetNames050);
    parseIDList(antiDmg025Targets, m.antiDmgValTargetNames025);
    parseIDList(extentUnitIDs, m.useUnitNames);
    return true;
}

// --- derived values ---

_code4C UnitInfo::getModelCode() const { return master ? _code4C(master->mcode) : _code4C(); }
_code4C UnitInfo::getBattleModelCode() const { return master ? _code4C(master->mcodeBtl) : _code4C(); }
_code4C UnitInfo::getBattleExtendModelCode() const { return master ? _code4C(master->mcodeBtlExt) : _code4C(); }

int UnitInfo::getMaxSummonCount() const {
    // For any other tapAction the bonuses below are not looked at, so a leader or badge bonus
    // cannot raise the count from 0.
    if (!master || master->tapAction != 1) return 0;
    int count = master->getMaxSummonUnitCount();
    // leaderAbility gates the leader skill in this getter, whereas updateParameters applies the
    // skill's status values without asking for it.
    if (leaderAbility && leaderSkill) count = satAdd(count, leaderSkill->leaderSkillSumLimit);
    if (badgeSummonCount > 0) count = satAdd(count, badgeSummonCount);
    return count;
}

int UnitInfo::getCost() const {
    if (!master) return 0;
    const int cost = master->cost;
    int c = cost;
    if (leaderAbility && leaderSkill && leaderSkill->leaderSkillSumCost != 0) {
        c = satSub(cost, leaderSkill->leaderSkillSumCost);
        // A cut that would make the unit free is dropped whole: cost 5 less 5 goes back to 5, and
        // a badge cut of 3 then gives 2. With a leader cut of 2 and a badge cut of 3 the cost goes
        // 5, 3, 0 and returns to 5.
        if (c <= 0) c = cost;
    }
    if (badgeCostDown > 0) {
        c = satSub(c, badgeCostDown);
        // Falls back to the master's cost, not to the leader-reduced one.
        if (c <= 0) c = cost;
    }
    return c;
}

int UnitInfo::getAtkNumAtRange() const {
    if (!master) return 0;
    int n = master->atkNumAtRange;
    if (leaderAbility && leaderSkill && leaderSkill->leaderSkillAtkNumAtRange > 0)
        n = satAdd(n, leaderSkill->leaderSkillAtkNumAtRange);
    return n;
}

int UnitInfo::getMstTargetRange() const {
    if (!master) return 0;
    // The leader field that raises getAtkNumAtRange also replaces the master's range, whatever
    // that was.
    if (leaderAbility && leaderSkill && leaderSkill->leaderSkillAtkNumAtRange >= 1) return 5;
    return master->range;
}

int UnitInfo::getGutsHPPercent() const {
    if (!leaderAbility || !leaderSkill) return 0;
    return std::max(0, leaderSkill->leaderSkillGutsHPPercent);
}

int UnitInfo::getPermilOfAtkScaleOnWall() const {
    // Thousandths, so 1000 leaves the attack unchanged; a master value of 0 counts as not set.
    if (!master || master->atkFromWallPermil == 0) return 1000;
    return master->atkFromWallPermil;
}

namespace {

// The hit (or shot) frame within an attack of `inter` frames: a frame past
// the interval is pulled in by the leader change, else to the last frame.
int frameWithinInterval(int hit, int inter, const MasterLeaderSkill* leader, int change) {
    // With a hit at 25, an interval of 20 and a leader change of 10, the result is 15. With a
    // change of 30 the subtraction gives -5, and the last frame of the interval, 19, is used.
    if (hit < inter) return hit;
    int h = hit;
    if (leader && change > 0) h = satSub(h, change);
    if (h <= 0) h = satSub(inter, 1);
    return h;
}

}  // namespace

int UnitInfo::getFrameAtkHit() const {
    if (!master) return 0;
    // Compares with the current interval, so the answer follows the bonuses of the last
    // updateParameters. The leader change is passed so that the hit moves by the same amount as
    // the interval did.
    return frameWithinInterval(master->frmAtkHit, frmAtkInter, leaderSkill,
                               leaderSkill ? leaderSkill->leaderSkillAtkInterChange : 0);
}

int UnitInfo::getFrameShootOut() const {
    if (!master) return 0;
    return frameWithinInterval(master->frnShootOut, frmShootInter, leaderSkill,
                               leaderSkill ? leaderSkill->leaderSkillShootInterChange : 0);
}

bool UnitInfo::isStopChargingTrooper() const { return master && master->size == 3 && master->mvTypeLand > 0; }
bool UnitInfo::isSlideOnQuicksand() const { return master && master->slideOnQuicksand != 0; }
bool UnitInfo::isIceSpeedUp() const { return master && master->iceSpeedUp != 0; }
bool UnitInfo::isEnableToOccupyBuilding() const { return master && master->toBuilding == 1; }
// A toBuilding of 1 allows both occupying and attacking, 2 allows attacking alone.
bool UnitInfo::isEnableToAttackBuilding() const {
    return master && (master->toBuilding == 1 || master->toBuilding == 2);
}

bool UnitInfo::isDisableToSummonOnBuildingBase(bool flag) const {
    if (!master) return false;
    // 1 leaves the decision to the caller's flag, 2 forbids in any case, and other values allow
    // the summon.
    if (master->ngSummonBase == 1) return flag;
    return master->ngSummonBase == 2;
}

// Tests whether a base cell lies within the unit's footprint at `pos`, widened by one cell on each
// side. The first matching cell in list order decides, and the out values are written only then.
bool UnitInfo::isOverlapToSummonOnBuildingBase(const IXYH& pos, const std::vector<IXYH>& baseCells, FXYH& outMin,
                                               FXYH& outMax) const {
    if (!master) return false;
    const int8_t* size = master->refSizeArray4();
    const int front = size[0], back = size[1], yLow = size[2], yHigh = size[3];
    for (const IXYH& base : baseCells) {
        // Held in 64 bits so that the sums with the footprint cannot overflow for positions near
        // the int limits.
        const int64_t bx = base.x, by = base.y;
        if (bx >= int64_t{pos.x} - back - 1 && bx <= int64_t{pos.x} + front + 1 && by >= int64_t{pos.y} - yLow - 1 &&
            by <= int64_t{pos.y} + yHigh + 1) {
            // The footprint is mirrored here, because the box covers the unit positions that would
            // touch this base cell. With front 1, back 1 and a base at x 7, the positions run from
            // 5 to 9, and the upper edge is 10 since it lies one past the last cell.
            outMin.set(static_cast<float>(bx - 1 - front), static_cast<float>(by - 1 - yHigh), 0.f);
            outMax.set(static_cast<float>(bx + 2 + back), static_cast<float>(by + 2 + yLow), 0.f);
            return true;
        }
    }
    return false;
}

int UnitInfo::getRecallRingScale() const {
    if (!master) return 1;
    const int8_t* size = master->refSizeArray4();
    // The shorter side of the footprint, with 1 for the unit's own cell. Sizes {2, 1, 0, 1} give
    // min(0 + 1 + 1, 2 + 1 + 1) = 2.
    return std::min(size[2] + size[3] + 1, size[0] + size[1] + 1);
}

bool UnitInfo::isInvalidRecallRing() const { return skill && skill->nskillAction == 89; }

int UnitInfo::getExtentUnitID(int i) const {
    if (i < 0 || i >= getExtentUnitCount()) return 0;
    return extentUnitIDs[static_cast<size_t>(i)];
}

// Both colour queries answer from lists that setAdvantageColorInfo fills; updateParameters does
// not refresh them, so that method has to run after a new binding.
bool UnitInfo::isAdvantageColor(int id) const { return contains(advantageColors, id); }
bool UnitInfo::isDisAdvantageColor(int id) const { return contains(disAdvantageColors, id); }

void UnitInfo::setAdvantageColorInfo() {
    advantageColors.clear();
    disAdvantageColors.clear();
    if (!master) return;
    parseIDList(advantageColors, master->btlDispAdvantage);
    std::vector<int32_t> dis;
    parseIDList(dis, master->btlDispDisAdvantage);
    // An ID in both texts cancels out.
    for (int32_t id : dis) {
        auto it = std::find(advantageColors.begin(), advantageColors.end(), id);
        if (it != advantageColors.end())
            advantageColors.erase(it);
        else
            disAdvantageColors.push_back(id);
    }
}

namespace {

// The field-type adjustments of a unit kind: {AddFrmMoveN, AddFrmMoveA, Hp, Atk, Def}.
struct FieldAdjust {
    int moveN, moveA, hp, atk, def;
};

// The numbers are per-mille changes that addPermilInt applies to the running values, so an
// all-zero answer leaves the unit as it was.
FieldAdjust fieldAdjust(const MasterUnitParameter* m, int fieldType) {
    if (!m) return {0, 0, 0, 0, 0};
    switch (fieldType) {
        case 2: return {m->dsrtAddFrmMoveN, m->dsrtAddFrmMoveA, m->dsrtHp, m->dsrtAtk, m->dsrtDef};
        case 3: return {m->frstAddFrmMoveN, m->frstAddFrmMoveA, m->frstHp, m->frstAtk, m->frstDef};
        case 4: return {m->ruinAddFrmMoveN, m->ruinAddFrmMoveA, m->ruinHp, m->ruinAtk, m->ruinDef};
        case 6: return {m->neveAddFrmMoveN, m->neveAddFrmMoveA, m->neveHp, m->neveAtk, m->neveDef};
        case 7: return {m->dracAddFrmMoveN, m->dracAddFrmMoveA, m->dracHp, m->dracAtk, m->dracDef};
        case 8: return {m->beachAddFrmMoveN, m->beachAddFrmMoveA, m->beachHp, m->beachAtk, m->beachDef};
        case 9: return {m->iceAddFrmMoveN, m->iceAddFrmMoveA, m->iceHp, m->iceAtk, m->iceDef};
        case 10: return {m->AOTeveAddFrmMoveN, m->AOTeveAddFrmMoveA, m->AOTeveHp, m->AOTeveAtk, m->AOTeveDef};
        default: return {0, 0, 0, 0, 0};  // default, grass, stadium and unknown kinds
    }
}

}  // namespace

int UnitInfo::getAddScaleForField_AddFrmMoveN() const { return fieldAdjust(master, fieldTypeValue).moveN; }
int UnitInfo::getAddScaleForField_AddFrmMoveA() const { return fieldAdjust(master, fieldTypeValue).moveA; }
int UnitInfo::getAddScaleForField_MaxHp() const { return fieldAdjust(master, fieldTypeValue).hp; }
int UnitInfo::getAddScaleForField_Atk() const { return fieldAdjust(master, fieldTypeValue).atk; }
int UnitInfo::getAddScaleForField_Def() const { return fieldAdjust(master, fieldTypeValue).def; }
// Scales the current frame count, which updateParameters overwrites with the result. Within one
// recomputation it may therefore be applied just once, after the item cuts and before the leader
// skill's.
int UnitInfo::calcFrmMoveN() const { return addPermilInt(frmMoveN, getAddScaleForField_AddFrmMoveN()); }
int UnitInfo::calcFrmMoveA() const { return addPermilInt(frmMoveA, getAddScaleForField_AddFrmMoveA()); }

// --- the unit's own skill ---

std::string UnitInfo::getNeoSkillName() const {
    // A unit without a skill text gets a single blank, not an empty string.
    if (skillName.empty()) return " ";
    std::string name = skillName;
    const size_t at = name.find("%d");
    // Only the first "%d" is filled in: "Slash Lv%d" at skill level 3 becomes "Slash Lv3". The
    // text is not used as a format string, so other percent signs stay as they are.
    if (at != std::string::npos) name.replace(at, 2, std::to_string(skillLevel));
    return name;
}

int UnitInfo::getNeoSkillPercent() const {
    if (!skill) return 0;
    int p = isLeader ? skill->nskillLeaderPercent : skill->nskillPercent;
    // The team leader's extra percent needs a base chance above 0, while the leader skill, stadium
    // and badge additions below also count from 0.
    if (isLeader && p > 0 && leaderAddSkillPercent != 0) p = satAdd(p, leaderAddSkillPercent);
    if (leaderAbility && leaderSkill) p = satAdd(p, leaderSkill->leaderSkillNSkillPercent);
    if (stadiumSkillPercent > 0) p = satAdd(p, stadiumSkillPercent);
    if (badgeSkillPercent > 0) p = satAdd(p, badgeSkillPercent);
    // Bounded after all additions, so a negative contribution is still weighed against the others:
    // 95 + 20 - 30 gives 85.
    return std::clamp(p, 0, 100);
}

bool UnitInfo::isEnableNeoSkill(NeoSkillWhen when, float scale, int addPercent, bool) const {
    // A skill that does not fit the moment returns before the draw, so it takes nothing from the
    // random stream.
    if (!skill || when != skill->nskillWhen || skill->nskillAction == 0) return false;
    // addPercent is added after the getter's bound, so the sum may leave 0 to 100. The draw of 0
    // to 99 copes with that: 100 or more succeeds and 0 or less fails.
    int chance = satAdd(addPercent, getNeoSkillPercent());
    // Rounded up: a chance of 25 scaled by 0.5 is 12.5 and becomes 13.
    if (scale != 1.0f) chance = truncToInt(std::ceil(static_cast<float>(chance) * scale));
    return Util::Rand(100) < chance;
}

int UnitInfo::getNeoSkillSubAntiPer() const {
    if (!skill) return 0;
    // Which record field holds the percent depends on the action; actions not named here use the
    // general nskillSubAntiPer.
    switch (skill->nskillAction) {
        case 1: return skill->nskillParam3;
        case 2: return skill->nskillParam2;
        case 3:
        case 6:
        case 8:
        case 9:
        case 29:
        case 40: return skill->nskillParam1;
        default: return skill->nskillSubAntiPer;
    }
}

int UnitInfo::getNeoSkillGiveCondition() const {
    if (!skill) return 0;
    // The first row with the action wins: action 33 gives condition 7, while action 0 stops at the
    // first row and gives 0, the same answer as an action without a row.
    for (const GiveCondition& row : kGiveCondition)
        if (row.action == skill->nskillAction) return row.condition;
    return 0;
}

// --- strong targets and anti-damage ---

float UnitInfo::getEnemyPowAtkRatioWithUnitID(int enemyUnitID, bool byLeaderCondition, const MasterData* data) {
    if (enemyUnitID == 0 || !master) return 1.0f;
    // Tiers run from the strongest down, so an enemy found in both the 4.00 and the 2.00 list gets
    // 4.00.
    for (int tier = 0; tier < kStrongTargetTierCount; ++tier) {
        const std::vector<int>& strong = master->getStrongAgainstList(tier);
        if (std::find(strong.begin(), strong.end(), enemyUnitID) == strong.end()) continue;
        // The condition values replace the fixed ratio only when the caller asks for them and this
        // unit is the team leader.
        if (byLeaderCondition && isLeader) return calcEnemyPowAtkRatioForCondition(tier, data);
        return kTierRatio[tier];
    }
    return 1.0f;
}

float UnitInfo::calcEnemyPowAtkRatioForCondition(int tier, const MasterData* data) {
    if (tier < 0 || tier >= kStrongTargetTierCount) return 1.0f;
    if (enemyRatioCache[tier] != 0.f) return enemyRatioCache[tier];
    float ratio = kTierRatio[tier];
    // The fixed ratio stands unless a master value exists for this tier and level. Tier 1 at level
    // 3 looks for SCALE_LEADER_COND_375_3, and a value of 400 there gives 4.00, since the values
    // are hundredths.
    if (data && conditionInRange(conditionLevel)) {
        const std::string cond = std::to_string(conditionLevel);
        // The 2.00 and 1.50 tiers have names of their own and live only in the
        // general value table.
        if (tier == 8 || tier == 10) {
            const std::string name = std::string("SCALE_LEADER_COND_VALUE_") + kTierName[tier] + "_" + cond;
            if (data->mMasterValueArray.isExist(name))
                ratio = static_cast<float>(data->mMasterValueArray.getRecordValue(name, true)) * 0.01f;
        } else {
            const std::string name = std::string("SCALE_LEADER_COND_") + kTierName[tier] + "_" + cond;
            if (Battle::GetMasterBattleValueIsExist(data, name.c_str()))
                ratio = static_cast<float>(Battle::GetMasterBattleValueGetInt(data, name.c_str(), 0)) * 0.01f;
        }
    }
    // Stored only when data was given; otherwise a call without data would pin the fixed ratio and
    // hide the master value from later calls.
    if (data) enemyRatioCache[tier] = ratio;
    return ratio;
}

// This and the following methods pass a fixed tier index. The number in each name is the ratio
// times 100, so the indexes must follow the order of kTierRatio and kTierName.
float UnitInfo::calcEnemyPowAtkRatioForCondition400(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(0, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition375(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(1, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition350(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(2, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition325(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(3, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition300(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(4, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition275(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(5, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition250(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(6, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition225(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(7, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition200(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(8, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition175(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(9, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition150(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(10, d);
}
float UnitInfo::calcEnemyPowAtkRatioForCondition125(const MasterData* d) {
    return calcEnemyPowAtkRatioForCondition(11, d);
}

float UnitInfo::getChangedRateForAntiDamageValueAtCondition025(const MasterData* data) const {
    // This rate has a built-in default and answers 0.25 even without master data, whereas the 050
    // and 075 methods return 0 in that case.
    int base = 25;
    if (data && data->mMasterBattleValueArray.isExist("ANTI_DMG_VAL_BASIC_RATE025"))
        base = data->mMasterBattleValueArray.getRecordValue("ANTI_DMG_VAL_BASIC_RATE025");
    // A value for the level takes precedence over the basic rate; if that name does not exist, the
    // basic rate below is used.
    if (data && conditionInRange(conditionLevel)) {
        const std::string name = "ANTI_DMG_VAL_CHANGE_RATE025_" + std::to_string(conditionLevel);
        if (data->mMasterBattleValueArray.isExist(name))
            return static_cast<float>(data->mMasterBattleValueArray.getRecordValue(name)) * 0.01f;
    }
    return static_cast<float>(base) * 0.01f;
}

float UnitInfo::getChangedRateForAntiDamageValueAtCondition050(const MasterData* data) const {
    if (!data) return 0.f;
    // The levels map to consecutive IDs: level 1 reads 397 and level 6 reads 402. Levels outside 1
    // to 6 read 395.
    const int id = conditionInRange(conditionLevel) ? 397 + conditionLevel - 1 : 395;
    return static_cast<float>(data->mMasterValueArray.getRecordValueByID(id, true)) * 0.01f;
}

float UnitInfo::getChangedRateForAntiDamageValueAtCondition075(const MasterData* data) const {
    if (!data) return 0.f;
    // The same scheme with its own block: level 1 reads 403, level 6 reads 408, and other levels
    // read 396.
    const int id = conditionInRange(conditionLevel) ? 403 + conditionLevel - 1 : 396;
    return static_cast<float>(data->mMasterValueArray.getRecordValueByID(id, true)) * 0.01f;
}

// --- area tables ---

void UnitInfo::initSearchAreaTable() {
    // Without a master the old tables stay in place, because the return comes before the clearing.
    if (!master) return;
    atkOfs.clear();
    shotOfs.clear();
    searchOfs.clear();
    abilityAtkOfs.clear();
    abilityShotOfs.clear();
    abilitySearchOfs.clear();
    // The reaches are reset by hand along with the lists, since setOfsArrays only ever raises them
    // and a former unit's larger reach would survive.
    searchOfs.eCellReach = 0;
    abilitySearchOfs.eCellReach = 0;
    shotReach = 0;

    const MasterUnitParameter& m = *master;
    // The land movement type takes precedence; the sky type counts only when there is none on
    // land.
    const int moveType = m.mvTypeLand != 0 ? m.mvTypeLand : m.mvTypeSky;
    const int atkLevelType = m.atkLevelType;
    const bool lowArea = m.mvTypeLand == 2 || m.mvTypeSky == 2;
    using SA = MasterUnitParameter::SearchArea;
    using SAA = MasterUnitParameter::SearchAreaForAbility;

    // Level 0 has to be loaded first: the direction search looks at level 0 attack and shot cells
    // alone, so the search cells of the level 1 and -1 tables find their targets among the cells
    // stored by this call.
    setOfsArrayWithStr(0, m.getSearchAreaStr(SA::SEARCH_AREA_0), moveType, atkLevelType);
    setOfsArrayWithStr(1, m.getSearchAreaStr(SA::SEARCH_AREA_1), moveType, atkLevelType);
    setOfsArrayWithStr(-1, m.getSearchAreaStr(SA::SEARCH_AREA_2), moveType, atkLevelType);
    // These cells are appended to the level 0 lists already filled, not put in their place.
    if (lowArea) setOfsArrayWithStr(0, m.getSearchAreaStr(SA::SEARCH_AREA_4), moveType, atkLevelType);

    setOfsArrayWithStrForAbility(0, m.getSearchAreaStrForAbility(SAA::SEARCH_AREA_ABILITY_0), moveType, atkLevelType);
    setOfsArrayWithStrForAbility(1, m.getSearchAreaStrForAbility(SAA::SEARCH_AREA_ABILITY_1), moveType, atkLevelType);
    setOfsArrayWithStrForAbility(-1, m.getSearchAreaStrForAbility(SAA::SEARCH_AREA_ABILITY_2), moveType, atkLevelType);
    if (lowArea)
        setOfsArrayWithStrForAbility(0, m.getSearchAreaStrForAbility(SAA::SEARCH_AREA_ABILITY_4), moveType,
                                     atkLevelType);
}

void UnitInfo::setOfsArrayWithStr(int lv, const std::string& table, int moveType, int atkLevelType) {
    setOfsArrays(lv, table, moveType, atkLevelType, false);
}

void UnitInfo::setOfsArrayWithStrForAbility(int lv, const std::string& table, int moveType, int atkLevelType) {
    setOfsArrays(lv, table, moveType, atkLevelType, true);
}

// Reads one text map: rows are separated by '|', the column is x and the row is y. It finds the
// body first, stores attack and shot cells relative to the body's centre, and then gives the
// search cells a direction from those. Results are appended, so several maps can build one table.
// The ability flag only chooses which three lists receive the cells.
void UnitInfo::setOfsArrays(int lv, const std::string& table, int moveType, int atkLevelType, bool ability) {
    if (table.empty()) return;
    // Attack cells of level 0 are always taken, those of level 1 for atkLevelType 1 or 3, and
    // those of level -1 for 2 or 3. Shot cells are stored at every level without this test.
    const bool takeAttack = lv == 0 || (lv == 1 && (atkLevelType == 1 || atkLevelType == 3)) ||
                            (lv == -1 && (atkLevelType == 2 || atkLevelType == 3));

    std::vector<std::string> rows;
    Util::StringUtil::split(rows, table, "|");

    // The body: the bounding box of the '*' and '+' cells.
    bool anyBody = false;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        for (size_t k = 0; k < rows[j].size(); ++k) {
            const char c = rows[j][k];
            if (c != '*' && c != '+') continue;
            const int x = static_cast<int>(k), y = static_cast<int>(j);
            if (!anyBody) {
                minX = maxX = x;
                minY = maxY = y;
                anyBody = true;
            } else {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Without a body cell there is no centre to measure from, so the whole map is ignored.
    if (!anyBody) return;

    // Halving rounds down for a body of even width: columns 2 and 3 give centre 2, so the body
    // runs from 0 to 1 and cx keeps the true middle at 0.5.
    const IXYH centre((minX + maxX) >> 1, (minY + maxY) >> 1, 0);
    const IXYH bodyMin = IXYH(minX, minY, 0) - centre;
    const IXYH bodyMax = IXYH(maxX, maxY, 0) - centre;
    const float cx = static_cast<float>(bodyMin.x + bodyMax.x) * 0.5f;
    const float cy = static_cast<float>(bodyMin.y + bodyMax.y) * 0.5f;

    AttackOfsArray& atk = ability ? abilityAtkOfs : atkOfs;
    AttackOfsArray& shot = ability ? abilityShotOfs : shotOfs;
    SearchOfsArray& search = ability ? abilitySearchOfs : searchOfs;

    int shotMaxX = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        for (size_t k = 0; k < rows[j].size(); ++k) {
            const char c = rows[j][k];
            const IXYH ofs = IXYH(static_cast<int>(k), static_cast<int>(j), 0) - centre;
            // A '*' is both body and attack cell, and '+' both body and shot cell; 'A' and 'S' lie
            // outside the body measurement.
            if (c == '*' || c == 'A') {
                if (takeAttack) atk.push_back(AttackOfs(ofs, lv));
            } else if (c == '+' || c == 'S') {
                shot.push_back(AttackOfs(ofs, lv));
                shotMaxX = std::max(shotMaxX, ofs.x);
            }
        }
    }
    // Shared by all maps of one initSearchAreaTable run, the ability maps included, so the largest
    // reach is kept. Shot cells with negative x do not count, as shotMaxX starts from 0.
    shotReach = std::max(shotReach, shotMaxX);

    // Needs a pass of its own: a 'c' cell may come before the attack cell nearest to it in the
    // text, and its direction is right only once all cells of the map are stored.
    for (size_t j = 0; j < rows.size(); ++j) {
        for (size_t k = 0; k < rows[j].size(); ++k) {
            const char c = rows[j][k];
            const IXYH ofs = IXYH(static_cast<int>(k), static_cast<int>(j), 0) - centre;
            if (c == 'c') {
                const int dir = dirIndexToClose(atk, shot, ofs, cx, cy, moveType, bodyMin, bodyMax);
                // Direction 0 means there is no move to make, because the cell is already in reach
                // or no target exists, so no search cell is stored.
                if (dir > 0) search.push_back(SearchOfs(ofs, dir));
            } else if (c == 'e') {
                // An 'e' cell gets direction 7 without a search, the same number dirIndexToClose
                // gives for a cell at smaller x in the same row as its target.
                search.push_back(SearchOfs(ofs, 7));
                search.eCellReach = std::max(search.eCellReach, ofs.x);
            }
        }
    }

    // Stable, so that equal keys come out the same with every library.
    std::stable_sort(atk.begin(), atk.end());
    std::stable_sort(shot.begin(), shot.end());
    std::stable_sort(search.begin(), search.end());
}

int UnitInfo::getDirIndexToClose(const IXYH& cell, float cx, float cy, int moveType, const IXYH& bodyMin,
                                 const IXYH& bodyMax) const {
    return dirIndexToClose(atkOfs, shotOfs, cell, cx, cy, moveType, bodyMin, bodyMax);
}

int UnitInfo::getDirIndexToCloseForAbility(const IXYH& cell, float cx, float cy, int moveType, const IXYH& bodyMin,
                                           const IXYH& bodyMax) const {
    return dirIndexToClose(abilityAtkOfs, abilityShotOfs, cell, cx, cy, moveType, bodyMin, bodyMax);
}

// Picks the level 0 attack or shot cell nearest to `cell` and turns the offset between the two
// into a direction from 1 to 8, with 0 for none. The first distance decides, and the second,
// measured with the body's middle, breaks ties.
int UnitInfo::dirIndexToClose(const AttackOfsArray& atk, const AttackOfsArray& shot, const IXYH& cell, float cx,
                              float cy, int moveType, const IXYH& bodyMin, const IXYH& bodyMax) const {
    int bestCheb = 99999;
    float bestDist = 999999.875f;
    const AttackOfs* best = nullptr;
    auto consider = [&](const AttackOfs& o) {
        float dist = 0.f;
        const int cheb = o.getSquareDistForSearchDir(dist, cell, cx, cy);
        // Strictly smaller, so on a full tie the earlier cell stays. Attack cells are looked at
        // before shot cells and therefore win such ties.
        if (cheb < bestCheb || (cheb == bestCheb && dist < bestDist)) {
            bestCheb = cheb;
            bestDist = dist;
            best = &o;
        }
    };
    for (const AttackOfs& o : atk) {
        if (o.level != 0) continue;
        if (o == cell) return 0;  // already in reach
        // The body's own cells are no place to hit from.
        if (o.x >= bodyMin.x && o.x <= bodyMax.x && o.y >= bodyMin.y && o.y <= bodyMax.y) continue;
        consider(o);
    }
    for (const AttackOfs& o : shot) {
        if (o.level != 0) continue;
        consider(o);
    }
    // Reached when the lists hold no level 0 cell, or only attack cells inside the body.
    if (!best) return 0;

    int dx = cell.x - best->x;
    const int dy = cell.y - best->y;
    // Movement type 3 gives up the x part, which leaves 1, 5 or 0 as possible answers.
    if (moveType == 3) dx = 0;
    // The numbers go round in a circle from 1 at positive y, through 3 at positive x and 5 at
    // negative y, to 7 at negative x, with the diagonals between them. A cell at (5, 2) with its
    // target at (3, 2) has dx 2 and dy 0 and gives 3.
    if (dx == 0) return dy > 0 ? 1 : (dy < 0 ? 5 : 0);
    if (dx > 0) return dy > 0 ? 2 : (dy < 0 ? 4 : 3);
    return dy > 0 ? 8 : (dy < 0 ? 6 : 7);
}

void UnitInfo::debugCheckAreaTable_logArray() const {
    std::printf("SearchOfsArray (%s)\n", getModelCode().getStr().c_str());
    for (const SearchOfs& o : searchOfs) std::printf(" Ofs(%d %d) Dir=%d\n", o.x, o.y, o.dir);
}

void UnitInfo::debugCheckAreaTable_logTable() const {
    std::vector<debugOfsValue> marks;
    for (const AttackOfs& o : atkOfs) marks.push_back({o, 'A'});
    for (const AttackOfs& o : shotOfs)
        if (o.level == 0) marks.push_back({o, 'S'});
    // Limited to 0 to 9 so that each direction prints as one digit.
    for (const SearchOfs& o : searchOfs) marks.push_back({o, static_cast<char>('0' + std::clamp(o.dir, 0, 9))});

    // The bounds start from 0, so the printed area includes the centre cell even when all marks
    // lie to one side.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const debugOfsValue& v : marks) {
        minX = std::min(minX, v.ofs.x);
        maxX = std::max(maxX, v.ofs.x);
        minY = std::min(minY, v.ofs.y);
        maxY = std::max(maxY, v.ofs.y);
    }
    std::printf("debugCheckAreaTable(%s) min(%d %d) max(%d %d)\n", getModelCode().getStr().c_str(), minX, minY, maxX,
                maxY);
    // Printed from the highest y down, so positive y is at the top, the reverse of the row order
    // in the master's text.
    for (int y = maxY; y >= minY; --y) {
        std::string line = "'";
        for (int x = minX; x <= maxX; ++x) {
            char c = ' ';
            for (const debugOfsValue& v : marks) {
                if (v.ofs.x != x || v.ofs.y != y) continue;
                // A cell with two or more marks shows '*', for example where an attack and a shot
                // cell coincide.
                c = c == ' ' ? v.mark : '*';
            }
            line += c;
        }
        line += "'";
        std::printf("%s\n", line.c_str());
    }
}

}  // namespace DataBase
