#pragma once
// Status scaling that a leader gives to the units it lists.

#include <json/json.h>

#include <cstdint>
#include <vector>

namespace Battle {

class LeaderStatusEffect {
public:
    LeaderStatusEffect() { clear(); }

    void clear();
    // Some unit is listed and some value is not 0.
    bool isEffective() const;

    // "targetUnitIDList", "hpScale", "atkScale", "defScale", "addSkillPercent".
    void getToJsonValue(Json::Value& out) const;
    // The list is emptied first and read only from an array.
    void setByJson(const Json::Value& in);

    std::vector<int32_t> targetUnitIDList;
    int32_t hpScale = 0;
    int32_t atkScale = 0;
    int32_t defScale = 0;
    int32_t addSkillPercent = 0;
};

}  // namespace Battle
