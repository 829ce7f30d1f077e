// The development server's answers to the town menus' actions. Each area
// keeps its own section and registration function, called from
// scriptTownActions: training, the farm's boost and the shop's purchases,
// and the vault's and the fields' crops.

#include "DevGameServer.h"

#include <algorithm>

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// --- the training slots' units and the farm's boost (the shop's purchases: ShopActions.cpp) ----------------------

bool isID(const Json::Value& request, const char* key) {
    return Util::JsonValue::isInt(request, key) && Util::JsonValue::getInt(request, key) >= 1;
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

// --- the vault's and the fields' crops ---------------------------------------------------------

// "vault/crop" {"vaultID", "rubyFlg", "festival"} and "food/crop" {"foodID",
// "rank", "festival"}: the town has applied each crop already; the answer's
// "playerinfo" brings the restarted production (the vault's new
// "startTime", the field's new "startTime" and "endTime").

// The sample vault's level: keen per minute and its capacity
// (Resources/MasterVault.json, level 1).
constexpr int kVaultAddMoney = 5;
constexpr int kVaultMaxMoney = 2000;
// The sample fields grow rice: 40 minutes from a crop to ripe
// (Resources/MasterFood.json, kind 1: 40 at 1 a minute).
constexpr int kFieldGrowSec = 40 * 60;

// The keen a vault of the sample level makes in that time, within its capacity.
int keenWithinCapacity(int64_t elapsedSec) {
    if (elapsedSec <= 0) return 0;
    const int64_t minutes = std::min<int64_t>(elapsedSec / 60, kVaultMaxMoney / kVaultAddMoney);
    return static_cast<int>(std::min<int64_t>(minutes * kVaultAddMoney, kVaultMaxMoney));
}

void scriptCrops(testkit::FakeGameServer& game) {
    game.scriptWith("vault/crop", [](const Json::Value& request) {
        if (!isID(request, "vaultID")) return refused();
        testkit::ActionScript script;
        // The sample vault is full whenever it is cropped.
        script.response["getKeen"] = keenWithinCapacity(int64_t{kVaultMaxMoney} / kVaultAddMoney * 60);
        Json::Value vault(Json::objectValue);
        vault["vaultID"] = Util::JsonValue::getInt(request, "vaultID");
        vault["startTime"] = sampleTimeFromNow(0);
        script.answerMembers["playerinfo"]["vault"].append(vault);
        return script;
    });
    game.scriptWith("food/crop", [](const Json::Value& request) {
        if (!isID(request, "foodID")) return refused();
        testkit::ActionScript script;
        Json::Value food(Json::objectValue);
        food["foodID"] = Util::JsonValue::getInt(request, "foodID");
        food["startTime"] = sampleTimeFromNow(0);
        food["endTime"] = sampleTimeFromNow(kFieldGrowSec);
        script.answerMembers["playerinfo"]["food"].append(food);
        return script;
    });
}

}  // namespace

void DevGameServer::scriptTownActions() {
    scriptTrainingAndFarm(*game_);
    scriptCrops(*game_);
}

}  // namespace devserver

namespace devserver {

// The growth jobs' starts and finishes the building menus send (level-ups,
// the laboratory's jobs, the walls, the cannon, the castle skins) and the
// treasure hunt ended for rubies. Each is taken as asked: the answer names
// the building the request named, so a log shows what was started or ended.
void DevGameServer::scriptGrowthActions() {
    static const char* const kActions[] = {
        "lab/construction", "lab/constructionEnd", "lab/castSavingsForLvUpEndTime", "lab/lvUpStartUnitSkill",
        "lab/lvUpEndUnitSkill", "training/construction", "training/constructionEnd",
        "training/castSavingsForLvUpEndTime", "storage/construction", "storage/constructionEnd",
        "storage/castSavingsForLvUpEndTime", "farm/construction", "farm/constructionEnd",
        "farm/castSavingsForLvUpEndTime", "vault/construction", "vault/constructionEnd",
        "vault/castSavingsForLvUpEndTime", "vault/lvUpStartSideWall", "vault/lvUpEndSideWall",
        "vault/lvUpStartCenterWall", "vault/lvUpEndCenterWall", "vault/lvUpStartCannon", "vault/lvUpEndCannon",
        "BuguCastle/buguCastleCreate", "BuguCastle/buguCastleRecipt"};
    static const char* const kIDKeys[] = {"labID", "position", "storageID", "farmID", "vaultID"};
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
