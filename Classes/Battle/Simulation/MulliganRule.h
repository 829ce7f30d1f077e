#pragma once
// How many redraws of the unit set a leader allows: a rule lists the leaders
// it applies to (a single -1: every leader) and the count.

#include <json/json.h>

#include <cstdint>
#include <vector>

namespace Battle {

class MulliganRule {
public:
    static constexpr int32_t kEveryLeader = -1;

    MulliganRule() { clear(); }

    // No leaders listed, count -1 (no rule).
    void clear();
    // The count when the rule lists this leader; -1 otherwise.
    int getMulliganCount(int leaderUnitID) const;
    // The count of a rule for every leader; -1 for any other rule.
    int getMulliganCountByEventNotDependLeader() const;

    // "targetUnitIDList", "mulliganCount".
    void getToJsonValue(Json::Value& out) const;
    // Starts from an empty list and count 0, so a missing count reads as 0.
    void setByJson(const Json::Value& in);

    std::vector<int32_t> targetUnitIDList;
    int32_t mulliganCount = -1;
};

}  // namespace Battle
