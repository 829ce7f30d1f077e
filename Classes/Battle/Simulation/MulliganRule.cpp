/*
 * Looks up the redraw count a rule grants, with -1 as the answer for no matching rule, so that 0
 * remains a real count.
 */
#include "Battle/Simulation/MulliganRule.h"

#include <algorithm>
#include <utility>

#include "Util/JsonValue.h"

namespace Battle {

void MulliganRule::clear() {
    targetUnitIDList.clear();
    mulliganCount = -1;
}

// The every-leader entry has no special meaning here: with the list {-1}, leader 7 gets -1, and
// the count comes only from getMulliganCountByEventNotDependLeader.
int MulliganRule::getMulliganCount(int leaderUnitID) const {
    if (mulliganCount < 0 || targetUnitIDList.empty()) return -1;
    const bool listed =
        std::find(targetUnitIDList.begin(), targetUnitIDList.end(), leaderUnitID) != targetUnitIDList.end();
    return listed ? mulliganCount : -1;
}

int MulliganRule::getMulliganCountByEventNotDependLeader() const {
    // The entry must stand alone: {-1, 7} is not taken as a rule for every leader.
    if (mulliganCount >= 0 && targetUnitIDList.size() == 1 && targetUnitIDList[0] == kEveryLeader) {
        return mulliganCount;
    }
    return -1;
}

void MulliganRule::getToJsonValue(Json::Value& out) const {
    Json::Value list(Json::arrayValue);
    for (int32_t id : targetUnitIDList) list.append(id);
    out["targetUnitIDList"] = std::move(list);
    out["mulliganCount"] = mulliganCount;
}

void MulliganRule::setByJson(const Json::Value& in) {
    using Util::JsonValue;
    targetUnitIDList.clear();
    mulliganCount = 0;
    for (const Json::Value& id : JsonValue::getArray(in, "targetUnitIDList")) {
        targetUnitIDList.push_back(JsonValue::toInt(id));
    }
    mulliganCount = JsonValue::getInt(in, "mulliganCount");
}

}  // namespace Battle
