/*
 * Turns a battle mode and sub-mode into the name of a master value and reads the rule stored under
 * it. suffixOf picks the mode part of the key, readSwitch joins it to the caller's prefix and
 * looks it up, and switchFlag and switchValue wrap the result for yes/no rules and for numbers.
 * Battle lengths take another path, straight from the battle-field record, and the raised-unit
 * rule decodes several packed values. No state is kept between calls.
 */
#include "Battle/Simulation/BattleRule.h"

#include <cstdint>
#include <string>

#include "CastleTown/MasterData/MasterData.h"

namespace Battle {

namespace {

// Where a switch departs from the common suffix table.
enum class Variant { Common, DefenseDeck, NoStadium };

// 0 stands for a sub-mode without a team size; bySize turns it into null, and the battle length
// becomes 0.
int teamSize(SubMode sub) {
    const int s = static_cast<int>(sub);
    return s >= 1 && s <= 3 ? s : 0;
}

const char* bySize(SubMode sub, const char* one, const char* two, const char* three) {
    switch (teamSize(sub)) {
        case 1:
            return one;
        case 2:
            return two;
        case 3:
            return three;
        default:
            return nullptr;
    }
}

// The key suffix of a mode, or null for the switch's default.
const char* suffixOf(BattleMode mode, SubMode sub, Variant variant) {
    // The tests run in order and the first match wins, so a mode that two tests accept gets the
    // key of the earlier one.
    const bool offline = IsOffline(mode);
    if (IsModeSiege(mode)) {
        // Without a suffix there is no lookup, so an offline siege never uses the defence deck,
        // whatever the master values hold.
        if (variant == Variant::DefenseDeck && offline) return nullptr;
        return offline ? "SINGLE_SIEGE" : "MULTI_SIEGE";
    }
    if (IsModeLeague(mode)) return bySize(sub, "LEAGUE_1VS1", "LEAGUE_2VS2", "LEAGUE_3VS3");
    if (IsModeVersus(mode)) return bySize(sub, "FREE_1VS1", "FREE_2VS2", "FREE_3VS3");
    if (IsModeSubdueSpecial(mode)) return offline ? "SPECIAL_SUBDUE_SINGLE" : "SPECIAL_SUBDUE_MULTI";
    if (IsModeSubdue(mode)) {
        // The defence-deck keys of the plain raid are named the other way round.
        if (variant == Variant::DefenseDeck) return offline ? "MULTI_SUBDUE" : "SINGLE_SUBDUE";
        return offline ? "SINGLE_SUBDUE" : "MULTI_SUBDUE";
    }
    if (IsModeTrophyBattle(mode)) {
        // Offline trophy battles share one key; the sub-mode counts only online.
        if (offline) return "TROPHYBTL_SINGLE";
        return bySize(sub, "TROPHYBTL_1VS1", "TROPHYBTL_2VS2", "TROPHYBTL_3VS3");
    }
    if (IsModeGroupChatTournament(mode)) return "GCTOURNAMENT";
    if (IsModeStadium(mode)) {
        // Only the common table has stadium keys, so the defence-deck switch and both
        // leader-condition switches are false in this mode.
        if (variant != Variant::Common) return nullptr;
        return bySize(sub, "STADIUM_1VS1", "STADIUM_2VS2", "STADIUM_3VS3");
    }
    if (IsModeStVersus(mode)) {
        if (variant != Variant::Common) return nullptr;
        return bySize(sub, "ST_VERSUS_1VS1", "ST_VERSUS_2VS2", "ST_VERSUS_3VS3");
    }
    return nullptr;
}

// The value of <prefix><suffix> into `out`; false, without a lookup, when the
// mode has no key, and false when the key is absent.
bool readSwitch(BattleMode mode, SubMode sub, const DataBase::MasterData* master, const char* prefix, Variant variant,
                int& out) {
    // "RD_LSZ_" in a league battle of team size 2 reads "RD_LSZ_LEAGUE_2VS2". On a false return
    // `out` is untouched, so the caller's preset value survives.
    const char* suffix = suffixOf(mode, sub, variant);
    if (!suffix || !master) return false;
    const std::string key = std::string(prefix) + suffix;
    if (!GetMasterBattleValueIsExist(master, key.c_str())) return false;
    out = GetMasterBattleValueGetInt(master, key.c_str(), 0);
    return true;
}

bool switchFlag(BattleMode mode, SubMode sub, const DataBase::MasterData* master, const char* prefix, Variant variant) {
    int value = 0;
    return readSwitch(mode, sub, master, prefix, variant, value) && value != 0;
}

// A key that is present with value 0 returns 0, not `def`; for the unit limits, 0 and the default
// -1 are therefore different answers.
int switchValue(BattleMode mode, SubMode sub, const DataBase::MasterData* master, const char* prefix, int def) {
    int value = def;
    return readSwitch(mode, sub, master, prefix, Variant::Common, value) ? value : def;
}

int valueOr0(const DataBase::MasterData* master, const char* name) {
    return GetMasterBattleValueGetInt(master, name, 0);
}

}  // namespace

int GetBattleSecondsByMode(BattleMode mode, SubMode sub, int fieldID, const DataBase::MasterData* master) {
    if (fieldID <= 0 || !master) return 0;
    const DataBase::MasterBtlField* f = master->mMasterBtlFieldArray.getMasterBtlField(fieldID);
    if (!f) return 0;
    const bool offline = IsOffline(mode);
    const int size = teamSize(sub);
    auto pick = [size](int one, int two, int three) {
        return size == 1 ? one : size == 2 ? two : size == 3 ? three : 0;
    };
    // Siege has one length for offline and one for online play and ignores the team size.
    if (IsModeSiege(mode)) return offline ? f->sec : f->secMultiSiege;
    if (IsModeLeague(mode)) return pick(f->secLeague1vs1, f->secLeague2vs2, f->secLeague3vs3);
    if (IsModeVersus(mode)) return pick(f->secVersus1vs1, f->secVersus2vs2, f->secVersus3vs3);
    if (IsModeTrophyBattle(mode)) return offline ? 0 : pick(f->secTrophy1vs1, f->secTrophy2vs2, f->secTrophy3vs3);
    if (IsModeGroupChatTournament(mode)) return f->secGCTournament;
    if (IsModeStadium(mode)) return pick(f->secStadium1vs1, f->secStadium2vs2, f->secStadium3vs3);
    if (IsModeStVersus(mode)) return pick(f->secStVersus1vs1, f->secStVersus2vs2, f->secStVersus3vs3);
    return 0;
}

bool GetMasterBattleValueIsExist(const DataBase::MasterData* master, const char* name) {
    if (!master || !name) return false;
    return master->mMasterBattleValueArray.isExist(name) || master->mMasterValueArray.isExist(name);
}

int GetMasterBattleValueGetInt(const DataBase::MasterData* master, const char* name, int def) {
    if (!master || !name) return def;
    // A record in the battle table wins even when its value is 0; the general table is asked only
    // when the name is absent here.
    if (const DataBase::MasterBattleValue* v = master->mMasterBattleValueArray.getRecord(name, false)) {
        return v->value;
    }
    if (const DataBase::MasterValue* v = master->mMasterValueArray.getRecord(name, false)) return v->value;
    return def;
}

bool IsEnableUseDefenseDeck(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    return switchFlag(mode, sub, master, "DEF_DECK_", Variant::DefenseDeck);
}

int GetLimitLSizeUnitCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    return switchValue(mode, sub, master, "RD_LSZ_", -1);
}

int GetLimitDefTypeUnitCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    return switchValue(mode, sub, master, "RD_DEF_", -1);
}

int GetSelectHighLevelUnitCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    return switchValue(mode, sub, master, "RD_HLV_", 0);
}

int GetSetOfDeckCount(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    int extra = 0;
    if (!readSwitch(mode, sub, master, "RD_MULLIGAN_", Variant::Common, extra)) return 1;
    // A value of 2 extra sets gives 3. INT32_MAX is returned as it is, because adding 1 would
    // overflow.
    return extra == INT32_MAX ? extra : extra + 1;
}

bool IsScaleOfEnemyUnitAtkForCondition(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    if (IsDevelopement(mode)) return true;
    return switchFlag(mode, sub, master, "SCALE_LEADER_COND_ATK_", Variant::NoStadium);
}

bool IsAntiDamageValueRateChangeForBattleMode(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    return switchFlag(mode, sub, master, "ANTI_DMG_VAL_RATE_CHANGE_BY_LEADER_COND_", Variant::NoStadium);
}

bool IsEnableSkillMoneyUpDown(BattleMode mode, SubMode sub, const DataBase::MasterData* master) {
    // These keys disable the feature, so the sense is reversed: a missing key or a 0 leaves it
    // enabled.
    if (!IsModeVersus(mode)) return true;
    const char* key =
        bySize(sub, "DISABLE_SKILL_MONEY_FREE_1VS1", "DISABLE_SKILL_MONEY_FREE_2VS2", "DISABLE_SKILL_MONEY_FREE_3VS3");
    if (!key) return true;
    return GetMasterBattleValueGetInt(master, key, 0) == 0;
}

bool IsLeague1vs1DisconnectUserStartBattle(const DataBase::MasterData* master) {
    const char* key = "LEAGUE_1VS1_DISCONNECT_MEASURES_FLG";
    // Exactly 1 turns this on; unlike the other flags, any other non-zero value counts as off.
    return GetMasterBattleValueIsExist(master, key) && GetMasterBattleValueGetInt(master, key, 0) == 1;
}

// The castle level selects one of three bands, and `count` minus the castle level selects one of
// the three numbers packed in that band. A level outside the bands, or a difference below the
// thresholds, gives 0.
int GetSelectIkuseiUnitCount(int count, int castleLevel, const DataBase::MasterData* master) {
    const int t0 = valueOr0(master, "RD_SELECT_RAISED_UNIT_CONDITION_0");
    const int t1 = valueOr0(master, "RD_SELECT_RAISED_UNIT_CONDITION_1");
    const int t2 = valueOr0(master, "RD_SELECT_RAISED_UNIT_CONDITION_2");

    struct Band {
        int low;
        int high;
        int choose;
    };
    const char* const rangeKeys[] = {"RD_SELECT_RAISED_UNIT_CASTLE_LV_RANGE_A",
                                     "RD_SELECT_RAISED_UNIT_CASTLE_LV_RANGE_B",
                                     "RD_SELECT_RAISED_UNIT_CASTLE_LV_RANGE_C"};
    const char* const chooseKeys[] = {"RD_SELECT_RAISED_UNIT_CHOOSE_NUM_A", "RD_SELECT_RAISED_UNIT_CHOOSE_NUM_B",
                                      "RD_SELECT_RAISED_UNIT_CHOOSE_NUM_C"};
    Band bands[3];
    for (int i = 0; i < 3; ++i) {
        const int v = valueOr0(master, rangeKeys[i]);
        // A level range is packed as low * 1000 + high: 5010 means levels 5 to 10.
        bands[i] = {v / 1000, v % 1000, valueOr0(master, chooseKeys[i])};
    }

    if (t0 == 0 && t1 == 0 && t2 != 0) return 0;
    // One band with a missing or zero limit switches the rule off for all levels, even for a level
    // that another band covers.
    for (const Band& b : bands) {
        if (b.low <= 0 || b.high <= 0) return 0;
    }
    const Band* band = nullptr;
    for (const Band& b : bands) {
        // Both limits are inclusive, and where bands overlap the earlier one wins.
        if (castleLevel >= b.low && castleLevel <= b.high) {
            band = &b;
            break;
        }
    }
    if (!band) return 0;

    // The three counts are packed as two decimal digits each: 10203 gives n0 = 1, n1 = 2 and n2 =
    // 3.
    const int n0 = band->choose / 10000;
    const int n1 = band->choose % 10000 / 100;
    const int n2 = band->choose % 100;
    // Subtracting in 64 bits keeps extreme inputs from overflowing.
    const int64_t d = static_cast<int64_t>(count) - castleLevel;
    int result = 0;
    // Tested from t2 down, so the thresholds are expected in rising order. With thresholds 0, 10
    // and 20, count 42 and castle level 30, d is 12 and n1 applies.
    if (d >= t2) {
        result = n2;
    } else if (d >= t1) {
        result = n1;
    } else if (d >= t0) {
        result = n0;
    }
    // A negative packed value would give negative parts; they count as 0.
    return result < 0 ? 0 : result;
}

}  // namespace Battle
