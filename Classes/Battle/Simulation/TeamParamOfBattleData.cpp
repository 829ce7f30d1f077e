/*
 * Holds one team's score record and moves it to and from JSON; the keen total is derived from the
 * action counter, so updateGetKeen has to run after the counter changes for keen to be current.
 */
#include "Battle/Simulation/TeamParamOfBattleData.h"

#include <utility>

#include "Battle/Simulation/SaturatingInt.h"
#include "Util/JsonValue.h"

namespace Battle {

void TeamParamOfBattleData::clear() {
    clearScore();
    wallCurHp = kDefaultWallHp;
    wallMaxHp = kDefaultWallHp;
}

void TeamParamOfBattleData::clearScore() {
    milScore = 0;
    occupied = false;
    keen = 0;
    counter.clear();
}

int TeamParamOfBattleData::updateGetKeen(const KeenCalcFactor& factor) {
    // Summed in 64 bits because three int parts can pass the int range together; clampToInt then
    // bounds the total.
    const int64_t sum = static_cast<int64_t>(counter.getKeenToHitWall(factor)) + counter.getKeenToHitBase(factor) +
                        counter.getKeenToDefeatEnemy(factor);
    keen = clampToInt(sum);
    return keen;
}

void TeamParamOfBattleData::getToJsonValue(Json::Value& out) const {
    out["milScore"] = milScore;
    out["occupied"] = occupied ? 1 : 0;
    out["keen"] = keen;
    Json::Value kac(Json::objectValue);
    counter.getToJsonValue(kac);
    out["kac"] = std::move(kac);
    out["wallCurHp"] = wallCurHp;
    out["wallMaxHp"] = wallMaxHp;
}

void TeamParamOfBattleData::setByJson(const Json::Value& in) {
    using Util::JsonValue;
    milScore = JsonValue::getInt(in, "milScore");
    occupied = JsonValue::getInt(in, "occupied") != 0;
    keen = JsonValue::getInt(in, "keen");
    // Without "kac" the counter keeps its present state, while the other fields are overwritten in
    // any case.
    if (JsonValue::has(in, "kac")) counter.setByJson(JsonValue::member(in, "kac"));
    wallCurHp = JsonValue::getInt(in, "wallCurHp");
    wallMaxHp = JsonValue::getInt(in, "wallMaxHp");
}

}  // namespace Battle
