// The development server's answers to the town menus' actions. Each area
// keeps its own section and registration function, called from
// scriptTownActions.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// --- the training slots' units, the farm's boost and the shop's purchases ----------------------

// A request whose members are not whole numbers is refused with this code.
constexpr int kBadRequestErr = 1;

bool isID(const Json::Value& request, const char* key) {
    return Util::JsonValue::isInt(request, key) && Util::JsonValue::getInt(request, key) >= 1;
}

testkit::ActionScript refused() {
    testkit::ActionScript script;
    script.err = kBadRequestErr;
    return script;
}

void scriptTrainingFarmAndShop(testkit::FakeGameServer& game) {
    // "training/setUnit" {"position", "unitID"}: the town applied it already.
    game.scriptWith("training/setUnit", [](const Json::Value& request) {
        if (!isID(request, "position") || !isID(request, "unitID")) return refused();
        return testkit::ActionScript();
    });
    // "farm/setBoost" {"farmID"}: likewise.
    game.scriptWith("farm/setBoost", [](const Json::Value& request) {
        if (!isID(request, "farmID")) return refused();
        return testkit::ActionScript();
    });
    // "shop/buy" {"itemID", "rubyUseFlg", "trainingPosition"}: the bought item.
    game.scriptWith("shop/buy", [](const Json::Value& request) {
        if (!isID(request, "itemID")) return refused();
        testkit::ActionScript script;
        script.response["itemID"] = Util::JsonValue::getInt(request, "itemID");
        return script;
    });
}

}  // namespace

void DevGameServer::scriptTownActions() {
    scriptTrainingFarmAndShop(*game_);
}

}  // namespace devserver
