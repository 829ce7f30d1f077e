/*
 * Works out the figures and texts the unit screens show, from the master tables and the current
 * player's records. Battle values are built in layers: base times level ratio, plus equipment
 * potentials, gives the additional part; the PlayerInfo methods supply the level and equipment,
 * add the base, and apply the display coefficients last. Speeds and attack rates are held as frame
 * intervals and turned into counts per minute at the end. Most functions use the master data and
 * current player without a null check, so both must exist before they are called.
 */
#include "CastleTown/UnitQuery.h"

#include <cstdio>
#include <cstring>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/TextManager.h"

namespace CslTown {
namespace {

// The display coefficients of the unit screens, fixed to these exact floats.
float bitsToFloat(uint32_t bits) {
    float f;
    // Copying the bytes keeps the exact bit pattern, which a pointer cast could not do within the
    // language's aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
const float kAtkCoefficient = bitsToFloat(0x3C2C7696u);
const float kDefCoefficient = bitsToFloat(0x3C5A7415u);
const float kHPCoefficient = bitsToFloat(0x3BDA7415u);

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

int tuning(int id) { return master()->mMasterValueArray.getRecordValueByID(id, true); }

// Callers use the result without a null check; the speed and attack functions recognise an unknown
// unit by a record ID of 0 or less.
const DataBase::MasterUnitParameter* unit(int unitID) {
    return master()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, true);
}

// Never null: a missing text or text manager gives a single space, so the result can go straight
// into a std::string.
const char* text(const std::string& id) {
    Util::TextManager* t = Util::TextManager::getInstance();
    const char* s = t ? t->getText(id) : nullptr;
    return s ? s : " ";
}

const UnitInfo* ownUnit(int unitID) { return GetCurrentPlayerInfo()->mDeck.mUnits.getByUnitID(unitID); }

void write(float* out, float v) {
    if (out) *out = v;
}

// Null outputs are skipped, which lets callers ask for just some of the three values.
void applyTownCoefficients(float* atk, float* def, float* hp) {
    if (atk) *atk *= kAtkCoefficient;
    if (def) *def *= kDefCoefficient;
    if (hp) *hp *= kHPCoefficient;
}

struct Triple {
    float atk = 0, def = 0, hp = 0;
};

// The growth a level adds, not the full value: a base of 200 with a ratio of 0.5 gives 100, and
// addBaseBattleParam adds the 200 later.
Triple baseTimesRatio(int unitID, int level) {
    Triple base, ratio;
    master()->mMasterUnitParameterArray.getBattleBaseParam(unitID, &base.atk, &base.def, &base.hp);
    master()->mMasterUnitLevelArray.getAdditionalRatio(unitID, level, &ratio.atk, &ratio.def, &ratio.hp);
    return {base.atk * ratio.atk, base.def * ratio.def, base.hp * ratio.hp};
}

// The outputs are zeroed first so that no uninitialised value reaches the sums if the lookup
// leaves one unwritten.
void potential(int unitID, const std::vector<int>& ids, int& atk, int& def, int& hp) {
    atk = def = hp = 0;
    master()->mMasterUnitParameterArray.getBattlePotentialParam(unitID, ids, &atk, &def, &hp);
}

void kibiPotential(int unitID, const std::vector<int>& ids, int& atk, int& def, int& hp) {
    atk = def = hp = 0;
    master()->mMasterUnitParameterArray.getBuguKibidangoPotentialParam(unitID, ids, &atk, &def, &hp);
}

// Wrapping int sums: the potentials come from data and must not overflow.
int addInts(int a, int b) { return DataBase::MasterLoad::wrapAdd(a, b); }

// Integer division drops the fraction: 45 frames give 40 a minute and 70 give 25. The check also
// keeps 0 from being divided by.
int perMinute(int frames) { return frames < 1 ? 0 : 1800 / frames; }

// The land type wins whenever it is at least 1; the sky type counts only without it.
int moveType(const DataBase::MasterUnitParameter* u) { return u->mvTypeLand >= 1 ? u->mvTypeLand : u->mvTypeSky; }

// A unit the player does not own is shown with skill level 1.
int ownSkillLevel(int unitID) {
    const UnitInfo* own = ownUnit(unitID);
    return own ? own->mSkillLevel : 1;
}

}  // namespace

// --- battle parameters

void getAdditionalBattleParam(int unitID, int level, const std::vector<int>& buguIDs, float* atk, float* def,
                              float* hp) {
    // Leaves the base out of the result: base 100, ratio 0.2 and 15 from equipment give 35, where
    // the battle value from getBattleParam would be 135.
    const Triple v = baseTimesRatio(unitID, level);
    int pa, pd, ph;
    potential(unitID, buguIDs, pa, pd, ph);
    write(atk, v.atk + static_cast<float>(pa));
    write(def, v.def + static_cast<float>(pd));
    write(hp, v.hp + static_cast<float>(ph));
}

void getAdditionalBattleParamEx(int unitID, int level, const std::vector<int>& buguIDs,
                                const std::vector<int>& kibiIDs, float* atk, float* def, float* hp) {
    const Triple v = baseTimesRatio(unitID, level);
    int pa, pd, ph, ka, kd, kh;
    potential(unitID, buguIDs, pa, pd, ph);
    kibiPotential(unitID, kibiIDs, ka, kd, kh);
    write(atk, v.atk + static_cast<float>(addInts(pa, ka)));
    write(def, v.def + static_cast<float>(addInts(pd, kd)));
    write(hp, v.hp + static_cast<float>(addInts(ph, kh)));
}

void getAdditionalBattleParamWithCoefficient(int unitID, int level, const std::vector<int>& buguIDs, float* atk,
                                             float* def, float* hp) {
    getAdditionalBattleParam(unitID, level, buguIDs, atk, def, hp);
    // Applied to the finished sum, so the equipment's share is scaled along with the level's.
    applyTownCoefficients(atk, def, hp);
}

void getAdditionalBattleParamWithCoefficientEx(int unitID, int level, const std::vector<int>& buguIDs,
                                               const std::vector<int>& kibiIDs, float* atk, float* def, float* hp) {
    getAdditionalBattleParamEx(unitID, level, buguIDs, kibiIDs, atk, def, hp);
    applyTownCoefficients(atk, def, hp);
}

void getAdditionalBattleParamMax(int unitID, float* atk, float* def, float* hp, bool withCoefficient) {
    // Uses the level cap and all equipment listed for the unit, whether owned or not. As in
    // getAdditionalBattleParam, the base value is not included.
    const Triple v = baseTimesRatio(unitID, unit(unitID)->levelCap);
    static const std::vector<int> none;
    const std::vector<int>* bugus = master()->mMasterUnitBuguArray.getBuguIDArrByUnitID(unitID, true);
    const std::vector<int>* kibis = master()->mMasterBuguKibidangoArray.getBuguIDArrByUnitID(unitID, true);
    int pa, pd, ph, ka = 0, kd = 0, kh = 0;
    potential(unitID, bugus ? *bugus : none, pa, pd, ph);
    if (kibis && !kibis->empty()) kibiPotential(unitID, *kibis, ka, kd, kh);
    auto whole = [withCoefficient](float value, int p, int k, float coefficient) {
        // The sum is made whole before the coefficient is applied and the product is made whole
        // again, so the result can differ from scaling the raw sum. Saturating keeps large data
        // values within int range.
        const int n = DataBase::MasterLoad::saturateToInt(value + static_cast<float>(p) + static_cast<float>(k));
        if (!withCoefficient) return static_cast<float>(n);
        return static_cast<float>(DataBase::MasterLoad::saturateToInt(static_cast<float>(n) * coefficient));
    };
    write(atk, whole(v.atk, pa, ka, kAtkCoefficient));
    write(def, whole(v.def, pd, kd, kDefCoefficient));
    write(hp, whole(v.hp, ph, kh, kHPCoefficient));
}

// --- speed and attack rate

int getUnitMoveSpeed(int unitID) {
    const DataBase::MasterUnitParameter* u = unit(unitID);
    if (u->ID <= 0) return 0;
    // The result is an interval in frames, so a smaller number is faster. Type 1 reads one column,
    // types 2 to 4 the other; other types give 0, which perMinute also shows as 0.
    const int type = moveType(u);
    if (type == 1) return u->frmMoveN;
    if (type >= 2 && type <= 4) return u->frmMoveA;
    return 0;
}

int getUnitMoveSpeedPerMin(int unitID) { return perMinute(getUnitMoveSpeed(unitID)); }

int getUnitMoveSpeedPerMinWithBuguKibidango(int unitID, const std::vector<int>& kibiIDs) {
    const DataBase::MasterUnitParameter* u = unit(unitID);
    int frames = getUnitMoveSpeed(unitID);
    const int type = moveType(u);
    // Each piece shortens the interval before the division: 60 frames alone are 30 a minute, and
    // with a piece worth 10 the remaining 50 give 36.
    for (int id : kibiIDs) {
        const DataBase::MasterBuguKibidango* k =
            master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(id, false);
        if (!k || type < 1 || type > 4) continue;
        // Takes the reduction from the column matching the one getUnitMoveSpeed read for this
        // type; the two choices must stay in step.
        frames = DataBase::MasterLoad::wrapAdd(frames, -(type == 1 ? k->bguMoveN : k->bguMoveA));
    }
    // Reductions can use up the whole interval, and the check then returns 0 instead of dividing
    // by 0 or a negative number.
    return frames <= 0 ? 0 : 1800 / frames;
}

int getUnitAtkCount(int unitID) {
    const DataBase::MasterUnitParameter* u = unit(unitID);
    if (u->ID <= 0) return 0;
    // atkType is a set of bits, and bit 2 is tested first: a unit with both bits (3) is rated by
    // frmShootInter.
    if (u->atkType & 2) return u->frmShootInter;
    if (u->atkType & 1) return u->frmAtkInter;
    return 0;
}

int getUnitAtkCountPerMin(int unitID) { return perMinute(getUnitAtkCount(unitID)); }

int getUnitAtkCountPerMinWithBuguKibidango(int unitID, const std::vector<int>& kibiIDs) {
    const DataBase::MasterUnitParameter* u = unit(unitID);
    if (u->ID <= 0) return 0;
    int frames = getUnitAtkCount(unitID);
    for (int id : kibiIDs) {
        const DataBase::MasterBuguKibidango* k =
            master()->mMasterBuguKibidangoArray.getMasterBuguKibidangoWithBuguID(id, false);
        if (!k) continue;
        // Tests the bits in the same order as getUnitAtkCount, so a reduction is taken from the
        // interval it belongs to.
        if (u->atkType & 2) frames = DataBase::MasterLoad::wrapAdd(frames, -k->bguShootInter);
        else if (u->atkType & 1) frames = DataBase::MasterLoad::wrapAdd(frames, -k->bguAtkInter);
    }
    return frames <= 0 ? 0 : 1800 / frames;
}

// --- names and skills

const char* GetUnitName(int unitID, bool masterNameOnly) {
    if (!masterNameOnly) {
        const UnitInfo* own = ownUnit(unitID);
        // The pointer leads into the unit's own mName and holds only until that name changes or
        // the unit is deleted; copy it to keep it longer.
        if (own && !own->mName.empty()) return own->mName.c_str();
    }
    return text(unit(unitID)->nameE);
}

const char* GetUnitIconName(int unitID) { return unit(unitID)->iconTex.c_str(); }

bool GetSkillDetail(int unitID, std::string& out) {
    out = text(unit(unitID)->nskillNameTID + "_DETAIL");
    return true;
}

// With "Slash Lv%d" and level 3 the result is "Slash Lv3"; without the level it is "Slash ". The
// return value is true in either case, since a missing text comes back as a space.
bool GetSkillText(int unitID, std::string& out, bool withLevel, int level) {
    std::string t = text(unit(unitID)->nskillNameTID);
    if (withLevel) {
        // Only a negative level means "the player's own"; 0 is written out as it is.
        if (level < 0) level = ownSkillLevel(unitID);
        const size_t at = t.find("%d");
        // The marker is replaced by hand rather than given to a printf call, so other percent
        // signs in the text stay plain characters.
        if (at != std::string::npos) t.replace(at, 2, std::to_string(level));
    } else {
        const size_t at = t.find("Lv%d");
        // Cuts from the marker to the end, so any text after "Lv%d" goes too.
        if (at != std::string::npos) t.erase(at);
    }
    out = t;
    return true;
}

const DataBase::MasterSkill* GetUnitSkillParameter(int unitID, int level) {
    if (unitID <= 0) return nullptr;
    // Here 0 also stands for the player's own level, unlike in GetSkillText.
    if (level < 1) level = ownSkillLevel(unitID);
    const DataBase::MasterSkillArray& skills = master()->mMasterSkillArray;
    const int action = unit(unitID)->nskillAction;
    const DataBase::MasterSkill* record = skills.getMasterSkill(action, level);
    // A unit master whose "nskillAction" is the skill's action rather than its
    // base record (as the battles read it) finds its records by the action.
    if (record->isValid()) return record;
    return skills.getMasterSkillWithNeoSkillAction(static_cast<DataBase::NeoSkillAction>(action), level);
}

bool isExistLeaderSkill(int unitID) {
    // A base ID of 0 means the unit has no leader skill, so the table is not asked.
    const int base = unit(unitID)->leaderSkillID;
    return base != 0 && master()->mMasterLeaderSkillArray.isExistLeaderSkillWithBaseID(base);
}

// Records are found at base ID plus level: base 300 at level 2 reads record 302. Null for a unit
// ID of 0 or less.
const DataBase::MasterLeaderSkill* GetLeaderSkillMasterData(int unitID, int level) {
    if (unitID <= 0) return nullptr;
    return master()->mMasterLeaderSkillArray.getRecord(
        DataBase::MasterLoad::wrapAdd(unit(unitID)->leaderSkillID, level), true);
}

bool GetLeaderSkillText(int unitID, int level, std::string& out) {
    const DataBase::MasterLeaderSkill* rec = GetLeaderSkillMasterData(unitID, level);
    if (!rec) return false;
    out = text(rec->leaderSkillNameTID);
    // A record with lvDisp 0 shows its name alone; otherwise the level text is added to the end.
    if (rec->lvDisp != 0) {
        // The format comes from the text table: only its first "%d" is filled.
        std::string format = text("LSKNAME_BASE");
        const size_t at = format.find("%d");
        if (at != std::string::npos) format.replace(at, 2, std::to_string(level));
        out += format;
    }
    return true;
}

bool GetLeaderSkillDetail(int unitID, int level, std::string& out, bool) {
    const DataBase::MasterLeaderSkill* rec = GetLeaderSkillMasterData(unitID, level);
    if (!rec) return false;
    out = text(rec->leaderSkillDetail1);
    return true;
}

// --- rule switches

bool isAbleOnHold(int unitID) { return unitID != 10000; }
// Refuses the same unit that isAbleOnHold refuses, ID 10000, the one DeckInfo::initDefaultUnit
// creates.
bool isAbleSubLeader(int unitID) { return unitID != 10000; }

bool isFinishedDeployUnitTutorial() { return (GetCurrentPlayerInfo()->mTutorialFlag & 4) != 0; }

int getSubLeaderCountMax(const Util::DateTime&) {
    const int own = GetCurrentPlayerInfo()->mSubleaderMaxCount;
    // A negative count on the player means none is set and the master value is used; 0 is a real
    // limit and is returned.
    return own >= 0 ? own : tuning(523);
}

// --- friend training

bool isFastFriendTraining() {
    return tuning(608) != 0 && GetCurrentPlayerInfo()->mOptionInfo.fastFriendTraining != 0;
}

// Lowers the player's option to what the master values permit: with value 608 at 0 the result is
// 0, and option 2 becomes 1 while value 631 is 0. Options of 0 or less are returned unchanged.
int getFastFriendTraining() {
    const int option = GetCurrentPlayerInfo()->mOptionInfo.fastFriendTraining;
    if (option <= 0) return option;
    if (tuning(608) == 0) return 0;
    if (option == 2) return tuning(631) != 0 ? 2 : 1;
    return option;
}

bool isMoreFastFriendTraining() { return getFastFriendTraining() == 2; }

int getTomotoreAnimCount() {
    if (isFastFriendTraining()) {
        const int n = tuning(610);
        return n < 1 ? 1 : n;
    }
    // Without fast training, value 579 is used from the castle level in value 580 on, provided
    // neither is 0; otherwise the count is 3.
    const int from = tuning(580);
    if (from > 0 && GetCurrentPlayerInfo()->getCastleLevel() >= from && tuning(579) != 0) return tuning(579);
    return 3;
}

// --- the player's view of a unit

void PlayerInfo::getAdditionalBattleParam(int unitID, float* atk, float* def, float* hp, bool withCoefficient,
                                          bool withUnitBound) const {
    const UnitInfo* own = mDeck.mUnits.getByUnitID(unitID);
    const int level = own ? own->mLv : 1;
    std::vector<int> ids;
    // Collects the ids of all the player's equipment, not only this unit's; the unit ID is passed
    // on with them.
    for (const BuguInfo* b : mBugus) ids.push_back(b->mBuguID);
    if (withUnitBound) {
        std::vector<int> kibis;
        for (const BuguKibidangoInfo* k : mBuguKibidangos) kibis.push_back(k->mBuguID);
        getAdditionalBattleParamEx(unitID, level, ids, kibis, atk, def, hp);
    } else {
        // The qualifier is needed because this member has the same name and hides the namespace
        // function inside the class.
        CslTown::getAdditionalBattleParam(unitID, level, ids, atk, def, hp);
    }
    if (withCoefficient) applyTownCoefficients(atk, def, hp);
}

int PlayerInfo::battleLevelOf(int unitID) const {
    const UnitInfo* own = mDeck.mUnits.getByUnitID(unitID);
    return own ? own->mLv : 1;
}

// Adds the base to the part worked out by the caller and only then scales, so `add` must come in
// without coefficients.
void PlayerInfo::addBaseBattleParam(int unitID, const float add[3], float* atk, float* def, float* hp,
                                    bool withCoefficient) {
    float base[3] = {0.f, 0.f, 0.f};
    master()->mMasterUnitParameterArray.getBattleBaseParam(unitID, &base[0], &base[1], &base[2]);
    if (atk) *atk = base[0] + add[0];
    if (def) *def = base[1] + add[1];
    if (hp) *hp = base[2] + add[2];
    if (withCoefficient) applyTownCoefficients(atk, def, hp);
}

void PlayerInfo::getBattleParam(int unitID, float* atk, float* def, float* hp, bool withCoefficient,
                                bool withUnitBound) const {
    float add[3] = {0.f, 0.f, 0.f};
    // Passes false for the coefficients because addBaseBattleParam applies them; true would scale
    // the additional part twice.
    getAdditionalBattleParam(unitID, &add[0], &add[1], &add[2], false, withUnitBound);
    addBaseBattleParam(unitID, add, atk, def, hp, withCoefficient);
}

void PlayerInfo::getBattleParamWithBuguList(int unitID, const std::vector<int>& ids, float* atk, float* def,
                                            float* hp, bool withCoefficient) const {
    float add[3] = {0.f, 0.f, 0.f};
    // Uses the ids given instead of the player's own equipment, while the level is still the
    // player's, or 1 for a unit not owned.
    CslTown::getAdditionalBattleParam(unitID, battleLevelOf(unitID), ids, &add[0], &add[1], &add[2]);
    addBaseBattleParam(unitID, add, atk, def, hp, withCoefficient);
}

void PlayerInfo::getBattleParamWithBuguListEx(int unitID, const std::vector<int>& ids,
                                              const std::vector<int>& unitBoundIDs, float* atk, float* def,
                                              float* hp, bool withCoefficient) const {
    float add[3] = {0.f, 0.f, 0.f};
    getAdditionalBattleParamEx(unitID, battleLevelOf(unitID), ids, unitBoundIDs, &add[0], &add[1], &add[2]);
    addBaseBattleParam(unitID, add, atk, def, hp, withCoefficient);
}

bool PlayerInfo::haveLeaderSkill(int unitID) const {
    const UnitInfo* own = mDeck.mUnits.getByUnitID(unitID);
    // The unit must be owned and its leader skill raised above level 0; having one in the master
    // data is not enough.
    return own && own->mLeaderSkillLevel > 0 && isExistLeaderSkill(unitID);
}

}  // namespace CslTown
