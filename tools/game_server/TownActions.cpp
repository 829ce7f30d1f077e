// The development server's answers to the town menus' actions. Each area
// keeps its own section and registration function, called from
// scriptTownActions.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// --- the training slots' units and the farm's boost (the shop's purchases: ShopActions.cpp) ----------------------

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

void scriptTrainingAndFarm(testkit::FakeGameServer& game) {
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
}

}  // namespace

void DevGameServer::scriptTownActions() {
    scriptTrainingAndFarm(*game_);
}

}  // namespace devserver

namespace devserver {

// The growth jobs' starts and finishes the building menus send (level-ups,
// the laboratory's jobs, the walls, the cannon, the castle skins) and the
// treasure hunt ended for rubies. Each is taken as asked: the answer names
// the building the request named, so a log shows what was started or ended.
void DevGameServer::scriptGrowthActions() {
    static const char* const kActions[] = {
        "lab/construction", "lab/constructionEnd", "lab/castSavingsForLvUpEndTime", "lab/buguCreate",
        "lab/buguReceipt", "lab/unitHatchStart", "lab/unitHatchEnd", "lab/lvUpStartUnitSkill",
        "lab/lvUpEndUnitSkill", "training/construction", "training/constructionEnd",
        "training/castSavingsForLvUpEndTime", "storage/construction", "storage/constructionEnd",
        "storage/castSavingsForLvUpEndTime", "farm/construction", "farm/constructionEnd",
        "farm/castSavingsForLvUpEndTime", "vault/construction", "vault/constructionEnd",
        "vault/castSavingsForLvUpEndTime", "vault/lvUpStartSideWall", "vault/lvUpEndSideWall",
        "vault/lvUpStartCenterWall", "vault/lvUpEndCenterWall", "vault/lvUpStartCannon", "vault/lvUpEndCannon",
        "BuguCastle/buguCastleCreate", "BuguCastle/buguCastleRecipt"};
    static const char* const kIDKeys[] = {"labID", "position", "storageID", "farmID", "vaultID"};
    // A treasure hunt starts for the sample's half hour.
    game_->script("treasureHunt/start", parseSample(R"({"minutes": 30})"));
    for (const char* act : kActions) {
        game_->scriptWith(act, [](const Json::Value& action) {
            testkit::ActionScript script;
            script.response = Json::Value(Json::objectValue);
            if (!action.isObject()) return script;
            for (const char* key : kIDKeys)
                if (action[key].isInt()) script.response[key] = action[key];
            return script;
        });
    }
}

}  // namespace devserver
