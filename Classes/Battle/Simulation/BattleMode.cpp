/*
 * Classifies battle modes and maps them to other values: a web API code, a tournament size, and
 * yes-or-no answers about unit conditions and badge effects. The IsMode predicates are the
 * building blocks, and the mapping functions test them from top to bottom and take the first row
 * that fits. Nothing here keeps state, so calls may come in any order. A mode that matches no row
 * falls through to 0 or false.
 */
#include "Battle/Simulation/BattleMode.h"

#include <initializer_list>

namespace Battle {

namespace {

int code(BattleMode mode) { return static_cast<int>(mode); }

bool isOneOf(BattleMode mode, std::initializer_list<BattleMode> modes) {
    for (BattleMode m : modes) {
        if (m == mode) return true;
    }
    return false;
}

// 1, 2 or 3 from the sub-mode, else from the count; 0 when neither holds one.
int teamSize(SubMode sub, int count) {
    // Tournament4 and Tournament8 have the values 5 and 6, so they fail the 1 to 3 test and the
    // count decides.
    const int s = static_cast<int>(sub);
    if (s >= 1 && s <= 3) return s;
    if (count >= 1 && count <= 3) return count;
    return 0;
}

}  // namespace

bool IsModeNone(BattleMode mode) { return mode == BattleMode::None; }

bool IsOnline(BattleMode mode) {
    return isOneOf(mode, {BattleMode::DevelopOnline, BattleMode::League, BattleMode::SiegeOnline, BattleMode::Versus,
                          BattleMode::SubdueOnline, BattleMode::TrophyOnline, BattleMode::GroupChatTournament,
                          BattleMode::SubdueSpecialOnline, BattleMode::Stadium, BattleMode::StVersus});
}

// Together with IsOnline this splits the modes: each enumerator except None is in exactly one of
// the two lists, and Replay counts as offline. A new mode has to be added to one of them.
bool IsOffline(BattleMode mode) {
    return isOneOf(mode, {BattleMode::DevelopOffline, BattleMode::Offline, BattleMode::SiegeOffline, BattleMode::Replay,
                          BattleMode::SubdueOffline, BattleMode::TrophyOffline, BattleMode::SubdueSpecialOffline,
                          BattleMode::Struggle});
}

bool IsDevelopement(BattleMode mode) { return isOneOf(mode, {BattleMode::DevelopOffline, BattleMode::DevelopOnline}); }
bool IsModeLeague(BattleMode mode) { return mode == BattleMode::League; }
bool IsModeSiege(BattleMode mode) { return isOneOf(mode, {BattleMode::SiegeOffline, BattleMode::SiegeOnline}); }
bool IsModeVersus(BattleMode mode) { return mode == BattleMode::Versus; }
bool IsModeReplay(BattleMode mode) { return mode == BattleMode::Replay; }
bool IsModeTrophyBattle(BattleMode mode) {
    return isOneOf(mode, {BattleMode::TrophyOffline, BattleMode::TrophyOnline});
}
bool IsModeSubdueSpecial(BattleMode mode) {
    return isOneOf(mode, {BattleMode::SubdueSpecialOffline, BattleMode::SubdueSpecialOnline});
}
bool IsModeSubdue(BattleMode mode) {
    return isOneOf(mode, {BattleMode::SubdueOffline, BattleMode::SubdueOnline}) || IsModeSubdueSpecial(mode);
}
bool IsModeGroupChatTournament(BattleMode mode) { return mode == BattleMode::GroupChatTournament; }
bool IsModeStruggle(BattleMode mode) { return mode == BattleMode::Struggle; }
bool IsModeStadium(BattleMode mode) { return mode == BattleMode::Stadium; }
bool IsModeStVersus(BattleMode mode) { return mode == BattleMode::StVersus; }

// Rows that need a team size are skipped when it is 0, and the mode then ends at the final 0.
// Versus with SubMode::None and count 2 gives size 2 and code 52.
int GetWebBattleModeValue(BattleMode mode, SubMode sub, int count) {
    const int size = teamSize(sub, count);
    const bool offline = IsOffline(mode);
    if (IsModeLeague(mode) && size != 0) {
        // Indexed by team size 1 to 3. Entry 0 only pads the table, since size 0 never gets here.
        static const int kLeague[] = {0, 11, 13, 14};
        return kLeague[size];
    }
    if (IsModeSiege(mode)) return offline ? 31 : 32;
    if (IsModeVersus(mode) && size != 0) return 50 + size;
    // Has to stay ahead of the plain subdue row, because IsModeSubdue is also true for the special
    // modes and would answer 61 or 62 for them.
    if (IsModeSubdueSpecial(mode)) return offline ? 63 : 64;
    if (IsModeSubdue(mode)) return offline ? 61 : 62;
    // Offline trophy is 70 whatever the size; online gives 71 to 73.
    if (IsModeTrophyBattle(mode) && offline) return 70;
    if (IsModeTrophyBattle(mode) && size != 0) return 70 + size;
    if (IsModeGroupChatTournament(mode) && sub == SubMode::Tournament4) return 81;
    if (IsModeGroupChatTournament(mode) && sub == SubMode::Tournament8) return 82;
    if (IsModeStruggle(mode)) return 100;
    if (IsModeStadium(mode) && size != 0) return 110 + size;
    if (IsModeStVersus(mode) && size != 0) return 120 + size;
    return 0;
}

int GetMaxTournamentUserCount(BattleMode mode, SubMode sub) {
    if (!IsModeGroupChatTournament(mode)) return 0;
    if (sub == SubMode::Tournament4) return 4;
    if (sub == SubMode::Tournament8) return 8;
    return 0;
}

// Siege and both kinds of subdue look only at isCpu, versus only at reflectCondition, and league,
// trophy and group chat at neither. The remaining modes give false.
bool IsEffectiveUnitCondition(BattleMode mode, bool isCpu, bool reflectCondition) {
    if (IsModeSiege(mode) || IsModeSubdue(mode)) return !isCpu;
    if (IsModeLeague(mode) || IsModeTrophyBattle(mode) || IsModeGroupChatTournament(mode)) return true;
    if (IsModeVersus(mode)) return reflectCondition;
    return false;
}

bool IsApplyStadiumBadgeEffect(BattleMode mode, bool evenLevel, const DataBase::MasterData*) {
    // The cases are the integer values of BattleMode, so renumbering the enumeration changes the
    // answers here without a compile error.
    switch (code(mode)) {
        case 6:
        case 7:
        case 10:
        case 11:
        case 13:
        case 15:
        case 16:
        case 17:
            return true;
        // League, Versus and GroupChatTournament: the effects are dropped when evenLevel is set.
        case 4:
        case 8:
        case 14:
            return !evenLevel;
        default:
            return false;
    }
}

}  // namespace Battle
