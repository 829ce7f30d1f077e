// The development server's answers to the defence editor: "castle/setDefenseUnits"
// keeps the placement text, which "castle/getDefenseInfo" and the castle-attack
// lists ("defenseUnits" of every target) answer from then on, and
// "castle/buyDefenseCost" raises the defence cost level by one up to the last.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// The last level of the sample cost table (Resources/MasterSummonsBall.json).
constexpr int kLastDefenseCostID = 3;

bool isPlacementText(const Json::Value& units) {
    Json::Value placement;
    return units.isString() && Util::JsonValue::parse(units.asString(), placement) && placement.isObject() &&
           placement.isMember("ver") && placement.isMember("unitArray");
}

}  // namespace

const char* const DefenceSample::kText =
    R"({"baseArray":[],"fieldIdx":2,"leaderUnitID":10000,"locArray":[{"h":0,"unitID":10000,"x":3,"y":2}],)"
    R"("strategy":0,"unitArray":[10000],"ver":20150220})";

void DevGameServer::scriptDefence() {
    // {"units": placement text}: a text that is not a placement is refused and nothing changes.
    game_->scriptWith("castle/setDefenseUnits", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& units = request.isObject() ? request["units"] : Json::Value::nullSingleton();
        if (!isPlacementText(units)) {
            script.err = kBadRequestErr;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        defence_.text = units.asString();
        ++defence_.saves;
        return script;
    });
    game_->scriptWith("castle/buyDefenseCost", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const int current = defence_.costID > 0 ? defence_.costID : TownSample::kDefenseCostID;
        if (current >= kLastDefenseCostID) {
            script.err = kBadRequestErr;
            return script;
        }
        defence_.costID = current + 1;
        script.response["defenseCostID"] = defence_.costID;
        return script;
    });
    game_->scriptWith("castle/getDefenseInfo", [this](const Json::Value&) {
        testkit::ActionScript script;
        script.response = TownSample::defense(startup().player);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!defence_.text.empty()) script.response["units"] = defence_.text;
        if (defence_.costID > 0 && script.response.isMember("defenseCostID"))
            script.response["defenseCostID"] = defence_.costID;
        return script;
    });
    // The targets defend with the kept placement, so that a saved one can be seen from outside.
    auto withKept = [this](Json::Value answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (defence_.text.empty()) return answer;
        for (Json::Value& ghost : answer["opponentInfo"]) ghost["defenseUnits"] = defence_.text;
        if (answer.isMember("defenseUnits")) answer["defenseUnits"] = defence_.text;
        return answer;
    };
    game_->scriptWith("battle/getCastleAttackUser", [withKept](const Json::Value&) {
        testkit::ActionScript script;
        script.response = withKept(LobbySample::targets());
        return script;
    });
    game_->scriptWith("battle/getCastleAttackForUserID", [withKept](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = withKept(LobbySample::targetOf(Util::JsonValue::getUInt(action, "targetUserID")));
        return script;
    });
}

DevGameServer::DefenceKept DevGameServer::defenceKept() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return defence_;
}

}  // namespace devserver
