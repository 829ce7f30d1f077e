#pragma once
// One team's battle score record: score, occupation, keen earned and its
// action counter, and the castle wall's hit points.

#include <json/json.h>

#include <cstdint>

#include "Battle/Simulation/KeenActionCounter.h"

namespace Battle {

class TeamParamOfBattleData {
public:
    static constexpr int32_t kDefaultWallHp = 1000000;

    TeamParamOfBattleData() { clear(); }

    // The score cleared and the wall back to 1000000 / 1000000.
    void clear();
    // Score, occupation and keen 0, the counter cleared (a new tie-break draw).
    void clearScore();

    // keen = the counter's wall, base and defeat keen, recomputed; returns it.
    int updateGetKeen(const KeenCalcFactor& factor);

    // "milScore", "occupied" (0/1), "keen", "kac", "wallCurHp", "wallMaxHp".
    void getToJsonValue(Json::Value& out) const;
    // "kac" is read only when present.
    void setByJson(const Json::Value& in);

    int32_t milScore = 0;
    bool occupied = false;
    int32_t keen = 0;
    KeenActionCounter counter;
    int32_t wallCurHp = kDefaultWallHp;
    int32_t wallMaxHp = kDefaultWallHp;
};

}  // namespace Battle
