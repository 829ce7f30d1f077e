#pragma once
// Battle modes and sub-modes, the predicates every battle code asks about a
// mode, and the mode codes of the web API. Free functions without state; a
// value outside the enumeration makes every predicate false.

namespace DataBase {
class MasterData;
}

namespace Battle {

enum class BattleMode : int {
    None = 0,
    DevelopOffline = 1,
    DevelopOnline = 2,
    Offline = 3,
    League = 4,
    // 5 is no mode: every predicate is false for it.
    SiegeOffline = 6,
    SiegeOnline = 7,
    Versus = 8,
    Replay = 9,
    SubdueOffline = 10,
    SubdueOnline = 11,
    TrophyOffline = 12,
    TrophyOnline = 13,
    GroupChatTournament = 14,
    SubdueSpecialOffline = 15,
    SubdueSpecialOnline = 16,
    Struggle = 17,
    Stadium = 18,
    StVersus = 19,
};

enum class SubMode : int {
    None = 0,
    OneVsOne = 1,
    TwoVsTwo = 2,
    ThreeVsThree = 3,
    Tournament4 = 5,
    Tournament8 = 6,
};

bool IsModeNone(BattleMode mode);
bool IsOnline(BattleMode mode);
bool IsOffline(BattleMode mode);
bool IsDevelopement(BattleMode mode);
bool IsModeLeague(BattleMode mode);
bool IsModeSiege(BattleMode mode);
bool IsModeVersus(BattleMode mode);
bool IsModeReplay(BattleMode mode);
bool IsModeTrophyBattle(BattleMode mode);
bool IsModeSubdueSpecial(BattleMode mode);
// Both the plain and the special raid.
bool IsModeSubdue(BattleMode mode);
bool IsModeGroupChatTournament(BattleMode mode);
bool IsModeStruggle(BattleMode mode);
bool IsModeStadium(BattleMode mode);
bool IsModeStVersus(BattleMode mode);

// The web API's mode code ("btlMode"); `count` stands in for a sub-mode
// outside 1-3 (players per side). 0 when no row matches.
int GetWebBattleModeValue(BattleMode mode, SubMode sub, int count);

// 4 or 8 for the group-chat tournaments of sub-mode 5 or 6, else 0.
int GetMaxTournamentUserCount(BattleMode mode, SubMode sub);

// Whether a user's unit condition takes effect; `reflectCondition` is the
// battle room's switch for versus.
bool IsEffectiveUnitCondition(BattleMode mode, bool isCpu, bool reflectCondition);

// Whether battle badge effects apply; the master data is not read.
bool IsApplyStadiumBadgeEffect(BattleMode mode, bool evenLevel, const DataBase::MasterData* master);

}  // namespace Battle
