// The development server's answers to the town's crops: the vault's keen
// ("vault/crop" {"vaultID", "rubyFlg", "festival"}) and a food field's food
// ("food/crop" {"foodID", "rank", "festival"}). The town has applied each
// crop already; the answer's "playerinfo" brings the restarted production:
// the vault's new "startTime", the field's new "startTime" and "endTime".

#include "DevGameServer.h"

#include <algorithm>

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// A request whose IDs are not whole numbers of at least 1 is refused.
constexpr int kBadRequestErr = 1;
// The sample vault's level: keen per minute and its capacity
// (Resources/MasterVault.json, level 1).
constexpr int kVaultAddMoney = 5;
constexpr int kVaultMaxMoney = 2000;
// The sample fields grow rice: 40 minutes from a crop to ripe
// (Resources/MasterFood.json, kind 1: 40 at 1 a minute).
constexpr int kFieldGrowSec = 40 * 60;

bool isID(const Json::Value& request, const char* key) {
    return Util::JsonValue::isInt(request, key) && Util::JsonValue::getInt(request, key) >= 1;
}

testkit::ActionScript refused() {
    testkit::ActionScript script;
    script.err = kBadRequestErr;
    return script;
}

// The keen a vault of the sample level makes in that time, within its capacity.
int keenWithinCapacity(int64_t elapsedSec) {
    if (elapsedSec <= 0) return 0;
    const int64_t minutes = std::min<int64_t>(elapsedSec / 60, kVaultMaxMoney / kVaultAddMoney);
    return static_cast<int>(std::min<int64_t>(minutes * kVaultAddMoney, kVaultMaxMoney));
}

}  // namespace

void DevGameServer::scriptCrops() {
    game_->scriptWith("vault/crop", [](const Json::Value& request) {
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
    game_->scriptWith("food/crop", [](const Json::Value& request) {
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

}  // namespace devserver
