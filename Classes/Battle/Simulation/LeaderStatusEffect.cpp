/*
 * Keeps four status values beside the list of units they apply to and carries them through JSON,
 * reading back the same keys that it writes.
 */
#include "Battle/Simulation/LeaderStatusEffect.h"

#include <utility>

#include "Util/JsonValue.h"

namespace Battle {

void LeaderStatusEffect::clear() {
    targetUnitIDList.clear();
    hpScale = 0;
    atkScale = 0;
    defScale = 0;
    addSkillPercent = 0;
}

bool LeaderStatusEffect::isEffective() const {
    if (targetUnitIDList.empty()) return false;
    // Negative values count too: hpScale -10 alone is enough, four zeros are not.
    return hpScale != 0 || atkScale != 0 || defScale != 0 || addSkillPercent != 0;
}

void LeaderStatusEffect::getToJsonValue(Json::Value& out) const {
    // Created as an array so that an empty list is written as [] and not as null.
    Json::Value list(Json::arrayValue);
    for (int32_t id : targetUnitIDList) list.append(id);
    out["targetUnitIDList"] = std::move(list);
    out["hpScale"] = hpScale;
    out["atkScale"] = atkScale;
    out["defScale"] = defScale;
    out["addSkillPercent"] = addSkillPercent;
}

void LeaderStatusEffect::setByJson(const Json::Value& in) {
    using Util::JsonValue;
    targetUnitIDList.clear();
    for (const Json::Value& id : JsonValue::getArray(in, "targetUnitIDList")) {
        targetUnitIDList.push_back(JsonValue::toInt(id));
    }
    // All four values are overwritten, so nothing of an earlier state remains.
    hpScale = JsonValue::getInt(in, "hpScale");
    atkScale = JsonValue::getInt(in, "atkScale");
    defScale = JsonValue::getInt(in, "defScale");
    addSkillPercent = JsonValue::getInt(in, "addSkillPercent");
}

}  // namespace Battle
