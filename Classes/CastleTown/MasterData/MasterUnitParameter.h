#pragma once
// One unit kind of "MasterUnitParam.json": names and texts, base stats and
// condition scales, resistances, movement, attack and shot timing in frames,
// model, icon and sound names, the units it is strong against, how its egg is
// obtained and its modifiers per battle field kind. The table
// (MasterUnitParameterArray) fills the voice lists and the derived unit lists.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterBase.h"

// The 272 keys of a unit kind, in file order; every field is named after its
// key (note "frnShootOut", spelled with "frn").
// clang-format off
#define DATABASE_MASTER_UNIT_PARAMETER_FIELDS(I, S) \
    I(ID) S(version) S(saleStartTime) I(kind) I(validBadge) S(nameE) I(dspType) I(rangeType) \
    I(randDeckType) S(detailTxt) S(detailEggTxt) I(cstScale) I(menuScale) I(menuOfsX) I(menuOfsY) \
    I(selVoice) I(levelCap) I(levelTableID) I(size) I(cost) I(emptyCost) I(atk) I(range) \
    I(atkNumAtRange) I(hitEffType) I(accuracy) I(def) I(HP) I(cnd01Atk) I(cnd02Atk) I(cnd03Atk) \
    I(cnd04Atk) I(cnd05Atk) I(cnd06Atk) I(cnd01Def) I(cnd02Def) I(cnd03Def) I(cnd04Def) I(cnd05Def) \
    I(cnd06Def) I(cnd01Hp) I(cnd02Hp) I(cnd03Hp) I(cnd04Hp) I(cnd05Hp) I(cnd06Hp) I(antiPoisonPer) \
    I(antiSleepPer) I(antiSleep2Per) I(antiPetrifPer) I(antiStunPer) I(antiParalyPer) I(antiParaly2Per) \
    I(antiConfuPer) I(antiSlowPer) I(antiGrabPer) I(antiDeathPer) I(antiEQPer) I(antiZombiePer) \
    I(antiBlowPer) I(antiVacuumPer) I(antiCharmPer) I(antiShockwavePer) I(antiDefdebuffPer) \
    I(antiFlamePer) I(antiBombPer) I(antiShellPer) I(antiSealSkillPer) I(antiSepia) I(antiSuccubusPer) \
    I(antiRedDragonPer) I(antiElfRainArrowPer) I(antiMandragoraPer) I(antiGiantRobotPer) \
    I(antiChibiDragonPer) I(antiCrazyFlowerPer) I(antiBatPer) I(antiRhinoPer) I(antiValkyriePer) \
    I(antiBomerFatherPer) I(antiSnowManPer) I(antiFoxPer) I(antiBeetlePer) I(antiGiantBabyPer) \
    I(antiPenguinPer) I(antiGiantPandaPer) I(antiSgkPer) I(antiBlueDragonPer) I(antiNmkChildPer) \
    I(antiStnDamagePer) I(antiStnPriorityPer) I(antiStnSpeedPer) I(antiWitchPer) I(antiKngPer) \
    I(antiKngPriorityPer) I(antiBStnPer) I(antiGatsPushPer) I(antiGatsStabPer) I(antiCapPenetratePer) \
    I(antiCapDamagePer) I(antiLltSummonDamagePer) I(antiLltExplosDamagePer) I(antiOniBeansPickupPer) \
    I(antiOniBeansDamagePer) I(antiFairyFlag) I(ngSummonBase) I(sgkOfsX) I(sgkOfsY) I(antiNbbHealFlag) \
    I(addStatus) I(attr) I(weak) I(think) S(nskillNameTID) I(nskillAction) S(leaderSkillNameTID) \
    I(leaderSkillID) I(nsklHitEffType) I(dseAtk) I(dseShot) I(dseSkill) I(dseDeath) I(mvTypeLand) \
    I(mvTypeSky) I(mvBothSearch) I(mountWall) I(atkFromWallPermil) I(atkType) I(atkLevelType) \
    I(bulletType) I(subdueBulletType) I(shotTargetType) I(atkTargetType) I(toBuilding) I(exploBack) \
    I(frmMoveN) I(frmMoveA) I(frmWait) I(frmAtkInter) I(frmAtkHit) I(frmShootInter) I(frnShootOut) \
    I(frmExploBrow) S(szFBNF) S(mcode) S(mcodeBtl) S(mcodeBtlExt) I(eggEqType) S(iconTex) S(iconTexRev) \
    S(soundBank) I(tapAction) S(useUnitNames) I(takeoverEquip) S(drawOfsXYH) I(deadBack) \
    S(strongTargetNames400) S(strongTargetNames375) S(strongTargetNames350) S(strongTargetNames325) \
    S(strongTargetNames300) S(strongTargetNames275) S(strongTargetNames250) S(strongTargetNames225) \
    S(strongTargetNames) S(strongTargetNames175) S(strongTargetNames150) S(strongTargetNames125) \
    S(antiDmgValTargetNames025) S(antiDmgValTargetNames050) S(antiDmgValTargetNames075) \
    S(manualStrongTarget) S(btlDispAdvantage) S(btlDispDisAdvantage) I(eggGetType) S(eggGetArg) \
    I(eggKeen) I(eggTime) I(summonLimit) I(dmyDeck) I(dsrtAddFrmMoveN) I(dsrtAddFrmMoveA) I(dsrtAtk) \
    I(dsrtDef) I(dsrtHp) I(slideOnQuicksand) I(frstAddFrmMoveN) I(frstAddFrmMoveA) I(frstAtk) I(frstDef) \
    I(frstHp) I(ruinAddFrmMoveN) I(ruinAddFrmMoveA) I(ruinAtk) I(ruinDef) I(ruinHp) I(neveAddFrmMoveN) \
    I(neveAddFrmMoveA) I(neveAtk) I(neveDef) I(neveHp) I(dracAddFrmMoveN) I(dracAddFrmMoveA) I(dracAtk) \
    I(dracDef) I(dracHp) S(dracSpotOfs) S(dracSpotScl) I(beachAddFrmMoveN) I(beachAddFrmMoveA) \
    I(beachAtk) I(beachDef) I(beachHp) I(iceAddFrmMoveN) I(iceAddFrmMoveA) I(iceAtk) I(iceDef) I(iceHp) \
    I(iceSpeedUp) I(AOTeveAddFrmMoveN) I(AOTeveAddFrmMoveA) I(AOTeveAtk) I(AOTeveDef) I(AOTeveHp) \
    I(spAntiPoisonPer) I(spAntiSleepPer) I(spAntiSleep2Per) I(spAntiPetrifPer) I(spAntiStunPer) \
    I(spAntiParalyPer) I(spAntiConfuPer) I(spAntiSlowPer) I(spAntiGrabPer) I(spAntiDeathPer) \
    I(spAntiEQPer) I(spAntiZombiePer) I(spAntiBlowPer) I(spAntiVacuumPer) I(spAntiCharmPer) \
    I(spAntiShockwavePer) I(spAntiDefdebuffPer) I(spAntiFlamePer) I(spAntiBombPer) I(spAntiShellPer) \
    I(spAntiSealSkillPer) I(spAntiSepia) I(spAntiSuccubusPer) I(spAntiRedDragonPer) \
    I(spAntiElfRainArrowPer) I(spAntiMandragoraPer) I(spAntiGiantRobotPer) I(spAntiChibiDragonPer) \
    I(spAntiCrazyFlowerPer) I(spAntiBatPer) I(spAntiRhinoPer) I(spAntiValkyriePer) \
    I(spAntiBomerFatherPer) I(spAntiSnowManPer) I(spAntiFoxPer) I(spAntiBeetlePer) \
    I(spAntiGiantBabyPer) I(spAntiPenguinPer) I(spAntiGiantPandaPer) I(spAntiSgkPer) \
    I(spAntiBlueDragonPer) I(spAntiNmkChildPer) I(spAntiFairyFlag) S(dmyEqMain) S(dmyEqBody) \
    S(dmyEqHead) S(dmyEqSub) S(dmyEqFace)
// clang-format on

namespace DataBase {

class MasterUnitParameterArray;

class MasterUnitParameter {
public:
    // Indexes of the five search-area texts; slot 3 is never set from a file.
    enum SearchArea : int { SEARCH_AREA_0 = 0, SEARCH_AREA_1, SEARCH_AREA_2, SEARCH_AREA_3, SEARCH_AREA_4 };
    enum SearchAreaForAbility : int {
        SEARCH_AREA_ABILITY_0 = 0,
        SEARCH_AREA_ABILITY_1,
        SEARCH_AREA_ABILITY_2,
        SEARCH_AREA_ABILITY_3,
        SEARCH_AREA_ABILITY_4
    };
    // Voice groups asked of getVoiceID; any other value gives -1.
    enum EVoiceGroup : int {
        VOICE_GROUP_VOICE = 0,
        VOICE_GROUP_SHOT_OR_ATTACK = 1,  // the shot list, or the attack list when it is empty
        VOICE_GROUP_ATTACK_OR_SHOT = 2,  // the attack list, or the shot list when it is empty
        VOICE_GROUP_DEATH = 3,
        VOICE_GROUP_SHOT = 4,
        VOICE_GROUP_SKILL = 5
    };
    // The five voice lists, in the order their cues are looked up.
    enum VoiceList : int {
        VOICE_LIST_VOICE = 0,
        VOICE_LIST_ATTACK,
        VOICE_LIST_DEATH,
        VOICE_LIST_SHOT,
        VOICE_LIST_SKILL
    };

    static constexpr int kSearchAreaCount = 5;
    static constexpr int kVoiceListCount = 5;
    // "strongTargetNames400" ... "strongTargetNames125": 4.00 down to 1.25.
    static constexpr int kStrongTargetListCount = 12;
    static constexpr int kAtkDownListCount = 2;  // "...050" and "...075"
    // What getMaxSummonUnitCount gives when "summonLimit" is below 1.
    static constexpr int kNoSummonLimit = 10000;

    // The sound cue number of a cue name in the loaded banks, above 0 when a
    // bank holds it. Until the sound manager answers, no bank is loaded.
    using CueIDLookup = int (*)(const char* cueName);
    // Sets the lookup voices are filled from; null restores "no bank loaded".
    static void setCueIDLookup(CueIDLookup lookup);
    static int getCueIDByName(const char* cueName);

    MasterUnitParameter();
    MasterUnitParameter(const MasterUnitParameter&) = default;
    MasterUnitParameter& operator=(const MasterUnitParameter&) = default;

    virtual float getDrawOfsX() const { return mDrawOfsX; }
    virtual float getDrawOfsY() const { return mDrawOfsY; }
    virtual float getDrawOfsH() const { return mDrawOfsH; }
    // Front, back, yLow, yHigh of "szFBNF", each its low 8 bits.
    virtual const int8_t* refSizeArray4() const { return mSizes; }
    virtual float getSpotOfsX() const { return mSpotOfsX; }
    virtual float getSpotOfsY() const { return mSpotOfsY; }
    virtual float getSpotSclX() const { return mSpotSclX; }
    virtual float getSpotSclY() const { return mSpotSclY; }
    virtual ~MasterUnitParameter();

    void clear();
    bool initWithJson(const Json::Value& element);
    // The named fields by key, for the table's load without a parsed tree.
    static const MasterLoad::FieldTable<MasterUnitParameter>& fieldTable();

    // The text of area 0 to 4; empty for any other index.
    const std::string& getSearchAreaStr(SearchArea area) const;
    const std::string& getSearchAreaStrForAbility(SearchAreaForAbility area) const;
    int getMaxSummonUnitCount() const;
    // "cnd01..." to "cnd06..." for conditions 1 to 6, else 0.
    int getScaleOfAtkUpByCondition(int condition) const;
    int getScaleOfDefUpByCondition(int condition) const;
    int getScaleOfMaxHpUpByCondition(int condition) const;
    // False for unit ID 0; else whether the ID is in the list.
    bool isIncompatibleWithEnemyUnitAttackWithIDArray(const std::vector<int>& ids, int unitID) const;

    // Fills the voice lists from the loaded sound banks.
    void setupVoice();
    // A random cue of the group: `second` 0 draws from the first sound
    // name's entries, otherwise from the second name's; -1 when there is none.
    int getVoiceID(EVoiceGroup group, int second) const;
    int getVoiceID(int group, int second) const { return getVoiceID(static_cast<EVoiceGroup>(group), second); }
    // The cue of an equipment change of that kind, or an attack or shot
    // voice, or -1.
    int getChgEquipVoiceID(int kind) const;
    const std::vector<int>& getVoiceList(VoiceList list) const;
    int getVoiceSplitCount(VoiceList list) const;

    // The units strong against this one: the twelve lists joined, 4.00 first.
    void getWeakUnitTable(std::vector<int>& out) const;
    // The units strong against this one at one ratio tier (0: 4.00, 1: 3.75,
    // ... 11: 1.25); an empty list outside 0 to 11.
    const std::vector<int>& getStrongAgainstList(int tier) const;
    // The units whose damage to this one is reduced (050, then 075).
    void getAtkDownUnitTable(std::vector<int>& out) const;
    // The existing units of "manualStrongTarget".
    void getManualStrongUnitTable(std::vector<int>& out) const;

    // The cleared record handed out for a missing unit kind.
    static const MasterUnitParameter& empty();

    DATABASE_MASTER_UNIT_PARAMETER_FIELDS(DATABASE_MASTER_DECLARE_INT, DATABASE_MASTER_DECLARE_STRING)

private:
    friend class MasterUnitParameterArray;

    void fillVoices(const std::string& name, VoiceList list);

    float mDrawOfsX = 0.f;
    float mDrawOfsY = 0.f;
    float mDrawOfsH = 0.f;
    int8_t mSizes[4] = {0, 0, 0, 0};
    float mSpotOfsX = 0.f;
    float mSpotOfsY = 0.f;
    float mSpotSclX = 1.f;
    float mSpotSclY = 1.f;
    std::string mSearchArea[kSearchAreaCount];
    std::string mAbilitySearchArea[kSearchAreaCount];

    std::vector<int> mVoiceLists[kVoiceListCount];
    // Entries of each list that belong to the first sound name.
    int mVoiceSplitCounts[kVoiceListCount] = {0, 0, 0, 0, 0};

    std::vector<int> mStrongAgainstLists[kStrongTargetListCount];
    std::vector<int> mAtkDownLists[kAtkDownListCount];
    std::vector<int> mManualStrongList;
};

}  // namespace DataBase
