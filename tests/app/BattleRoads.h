#pragma once
// The battle roads: from start-up through the town's BATTLE button into a
// battle of each entry of the battle entry top, as scripts/run's
// --battle-NAME roads play them against the development game server.

#include "Battle/Simulation/BattleMode.h"

namespace battleroads {

struct BattleRoad {
    // scripts/run --battle-NAME, and the test's name.
    const char* name;
    // Under docs/.
    const char* script;
    // The frames the road takes to its battle scene at the most, with room to spare.
    long frames;
    // The battle the road leads into, and the members of side A the battle server counts.
    Battle::BattleMode mode;
    int membersA;
    // The game server action that enters the battle's room (or attack), once.
    const char* entry;
};

inline constexpr BattleRoad kBattleRoads[] = {
    {"castle_attack", "battle-castle-attack.script", 2000, Battle::BattleMode::SiegeOffline, 0,
     "battle/questMultiStart"},
    {"siege", "battle-siege.script", 2100, Battle::BattleMode::SiegeOnline, 3, "matching/entrySiege"},
    {"raid", "battle-raid.script", 2100, Battle::BattleMode::SubdueOnline, 3, "matching/entrySubdue"},
    {"league", "battle-league.script", 2100, Battle::BattleMode::League, 1, "matching/entryLeague"},
    {"league_team", "battle-league-team.script", 2300, Battle::BattleMode::League, 2, "matching/entryLeague"},
    {"versus", "versus-room.script", 2300, Battle::BattleMode::Versus, 1, "matching/entryVersus"},
    {"versus_team", "battle-versus-team.script", 2600, Battle::BattleMode::Versus, 2, "matching/entryVersus"},
    {"trophy", "battle-trophy.script", 2200, Battle::BattleMode::TrophyOnline, 1, "matching/entryTrophyBattle"},
    {"stadium", "battle-stadium.script", 1700, Battle::BattleMode::Stadium, 1, "matching/entryStadium"},
};

}  // namespace battleroads
