#pragma once
// Small rules about battle users and their units: the team indices, the
// enemy of a team, the bits of a unit's no-attack building mask, and the
// coefficients with which the town turns battle parameters into the numbers
// its screens show. (The collision-level rules live in CollisionLevel.h.)

#include <cstdint>

namespace DataBase {

enum TeamIndex : int {
    TEAM_INDEX_NONE = 0,
    TEAM_INDEX_A = 1,  // the left side
    TEAM_INDEX_B = 2,  // the right side
};

// A user's connection state.
enum UserState : int {
    USER_STATE_NONE = 0,
    USER_STATE_CONNECTING = 1,
    USER_STATE_DISCONNECTED = 2,
    USER_STATE_CPU = 3,
};

// A user's answer to the offer to continue the battle. "Ended" means NG or
// OK_FINAL; "OK" means OK or OK_FINAL.
enum ContinuanceReply : int {
    CONTINUANCE_REPLY_NONE = 0,
    CONTINUANCE_REPLY_OK = 1,
    CONTINUANCE_REPLY_NG = 2,
    CONTINUANCE_REPLY_OK_FINAL = 3,
};

inline bool IsContinuanceReplyEnded(int reply) {
    return reply == CONTINUANCE_REPLY_NG || reply == CONTINUANCE_REPLY_OK_FINAL;
}
inline bool IsContinuanceReplyOk(int reply) {
    return reply == CONTINUANCE_REPLY_OK || reply == CONTINUANCE_REPLY_OK_FINAL;
}

// 2 for team 1 and 1 for anything else, so a user without a team (0) faces team 1's enemy.
inline int GetEnemyTeamIndex(int team) { return team == TEAM_INDEX_A ? TEAM_INDEX_B : TEAM_INDEX_A; }

// Bits 0 to 3 of a unit's no-attack building mask.
inline bool isNoAttackBuildingCastleWall(uint32_t bits) { return (bits & 0x1u) != 0; }
inline bool isNoAttackBuildingBase(uint32_t bits) { return (bits & 0x2u) != 0; }
inline bool isNoAttackBuildingBreakObj(uint32_t bits) { return (bits & 0x4u) != 0; }
inline bool isNoAttackBuildingOthers(uint32_t bits) { return (bits & 0x8u) != 0; }

}  // namespace DataBase

// The town multiplies a unit's battle attack, defence and HP by these: 1/95,
// 1/75 and 1/150, written as the decimals 0.01052632, 0.01333334 and
// 0.00666667 (a hair above the fractions, the same floats as the town's unit
// queries use), so a whole multiple never truncates one short.
extern "C" {
float GetUnitAtkCoefficient();
float GetUnitDefCoefficient();
float GetUnitHPCoefficient();
}
