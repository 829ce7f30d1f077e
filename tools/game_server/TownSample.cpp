// The development server's answers to the town: the loading scene's batch
// ("shop/itemList", "castle/assistMember", "castle/getDefenseInfo",
// "league/info"; its "friend/info" is FriendActions.cpp's), the town parts of "user/getData"
// (units, the castle with its hired workers and guard, the bar's crowd),
// the field badge counts ("castle/getBadgeCount2"), the log-in bonus of the
// day ("user/getLoginBonus"), the acknowledgement of a read message
// ("user/lookedMsgID", an empty answer) and of a league class change seen
// ("castle/checkLeagueClassChange", an empty answer).

#include "DevGameServer.h"

#include "BattleSample.h"

#include <vector>

#include "Util/JsonValue.h"

namespace devserver {

Json::Value parseSample(const char* text) {
    Json::Value value;
    Util::JsonValue::parse(text, value);
    return value;
}

namespace {

const auto parse = &parseSample;

bool hasTown(const std::string& player) { return player != "new"; }

}  // namespace

void TownSample::addTownData(const std::string& player, Json::Value& response) {
    response["eventData"] = Json::Value(Json::objectValue);
    response["festivalInfo"] = Json::Value(Json::objectValue);
    response["stadiumSchedule"] = parse(R"({"stadiumSchedule": []})");
    response["exchangeCnt"] = parse(hasTown(player) ? R"([{"exchangeMstBadgeCount": 3}])" : "[]");
    // The bar's crowd: each entry one guest's equipment IDs (an empty one
    // stands for nobody); a new player's bar takes unit 10000's look.
    response["buguInfo"] = parse(hasTown(player) ? "[[11, 12], [], [11], [12]]" : "[]");
}

void TownSample::addUnits(const std::string& player, Json::Value& playerInfo, int deck) {
    if (hasTown(player)) {
        BattleSample::addOwnedUnits(playerInfo, deck);
        return;
    }
    playerInfo["unit"] = parse(R"([{"unitID": 10000, "lv": 1}])");
}

void TownSample::readyCastleLvUp(Json::Value& playerInfo) {
    if (!playerInfo["castleInfo"].isObject()) return;
    // Resources/MasterCastle.json: level 5 from 1000 experience; the unit
    // level table 1 (MasterUnitLevel.json): level 4 from 450.
    playerInfo["castleInfo"]["castleLv"] = kReadyCastleLv;
    playerInfo["castleInfo"]["castleExp"] = 999;
    const Json::Value& training = playerInfo.isMember("training") ? playerInfo["training"] : Json::Value::nullSingleton();
    const int trainee = training.isArray() && !training.empty() ? training[0u].get("unitID", 0).asInt() : 0;
    for (Json::Value& unit : playerInfo["unit"]) {
        if (unit["unitID"].asInt() != trainee) continue;
        unit["lv"] = 3;
        unit["exp"] = 449;
    }
}

void TownSample::addCastle(const std::string& player, Json::Value& playerInfo) {
    // A new player's castle and laboratory stand at level 1, its workers
    // hired (the server's word), for the tutorial's first craft.
    playerInfo["lab"] = parse(R"([{"labID": 1, "lv": 1}])");
    if (!hasTown(player)) {
        playerInfo["castleInfo"] = parse(R"({"castleLv": 1})");
        return;
    }
    // Every worker hired (flags 0 to 7), so that all of them stand at their posts.
    playerInfo["castleInfo"] = parse(R"({"centerWallLv": 1, "sideWallLv": 1, "cannonLv": 1, "workerFlag": 255})");
    // High enough for the league and the team league.
    playerInfo["castleInfo"]["castleLv"] = EntrySample::kCastleLv;
    // The vault's and the food storage's records, building ID 1 each.
    playerInfo["vault"] = parse(R"([{"vaultID": 1, "lv": 1}])");
    playerInfo["storage"] = parse(R"([{"storageID": 1, "lv": 1}])");
    // The vault's treasure hunt (30 minutes) runs for another 10, its gauge
    // over the vault; the food storage's level-up ended 5 minutes ago and
    // waits to be collected.
    playerInfo["vault"][0]["isBuild"] = 1;
    playerInfo["vault"][0]["vaultState"] = 6;
    playerInfo["vault"][0]["treasureHuntStartTime"] = sampleTimeFromNow(-20 * 60);
    playerInfo["vault"][0]["treasureHuntEndTime"] = sampleTimeFromNow(10 * 60);
    playerInfo["storage"][0]["isBuild"] = 1;
    playerInfo["storage"][0]["lvUpEndTime"] = sampleTimeFromNow(-5 * 60);
    // The vault full of keen (its level fills in 400 minutes): the town opens
    // with the adventurer bringing the vault its treasure box; and a bonus
    // period begun since, paying its rubies at the first crop.
    playerInfo["vault"][0]["startTime"] = sampleTimeFromNow(-7 * 3600);
    playerInfo["vaultGetRuby"] = parse(R"([{"id": 1, "rubyGetCount": 30, "itemID": 0, "count": 0}])");
    playerInfo["vaultGetRuby"][0]["startDate"] = sampleTimeFromNow(-3600);
    playerInfo["vaultGetRuby"][0]["endDate"] = sampleTimeFromNow(24 * 3600);
    // The farm with two fields of rice, ripe an hour ago, for the keeper to carry in.
    playerInfo["farm"] = parse(R"([{"farmID": 1, "lv": 1}])");
    playerInfo["food"] = parse(R"([{"foodID": 1, "type": 1}, {"foodID": 2, "type": 1}])");
    for (Json::Value& food : playerInfo["food"]) {
        food["startTime"] = sampleTimeFromNow(-2 * 3600);
        food["endTime"] = sampleTimeFromNow(-3600);
    }
    // The training ground's slot training the leader, the laboratory, and an egg to hatch.
    playerInfo["training"] = parse(R"([{"position": 1, "lv": 1, "unitID": 10000}])");
    // Training for half an hour: its experience waits to be collected.
    playerInfo["training"][0]["startTime"] = sampleTimeFromNow(-1800);
    // Assist points recovered in full a day ago, for the friend training.
    playerInfo["assistPtRecoveryStartTime"] = sampleTimeFromNow(-24 * 3600);
    playerInfo["unitEgg"] = parse(R"([{"unitID": 10010}])");
    // The guard at the vault and the food storage.
    playerInfo["guard"] = parse(R"([{"placeFlg": 1}])");
    // On duty for another two hours of its three.
    playerInfo["guard"][0]["createDate"] = sampleTimeFromNow(-3600);
    playerInfo["guard"][0]["guardTime"] = sampleTimeFromNow(2 * 3600);
    // A meal boosting the training ground at 150 % for another half hour.
    playerInfo["boost"] = parse(R"([{"position": 1, "effScale": 150, "itemID": 801, "boostSec": 3600}])");
    playerInfo["boost"][0]["boostStartTime"] = sampleTimeFromNow(-1800);
    playerInfo["boost"][0]["boostEndTime"] = sampleTimeFromNow(1800);
    // The walls and road of skin 1, the side wall of skin 2 and the cannon of
    // skin 3; skin 6's gate is owned but not worn (the castle dress-up's choice).
    playerInfo["buguCastle"] = parse(R"([{"buguID": 1, "equip": 1}, {"buguID": 2, "equip": 1},
                                         {"buguID": 3, "equip": 1}, {"buguID": 6, "equip": 0}])");
}

Json::Value TownSample::assistMembers(const std::string& player) {
    if (!hasTown(player)) return Json::Value(Json::arrayValue);
    return parse(R"([{"userID": 200001, "name": "ALDER", "unitID": 10000, "lv": 5, "trainingCenterLv": 2,
                      "labLv": 1, "status": 3}])");
}

Json::Value TownSample::defense(const std::string& player) {
    Json::Value response(Json::objectValue);
    if (!hasTown(player)) return response;
    response["units"] = DefenceSample::kText;
    response["defenseCostID"] = kDefenseCostID;
    return response;
}

Json::Value TownSample::league() { return parse(R"({"leagueInfo": {"class": 1, "rank": 1}})"); }

Json::Value TownSample::badgeCounts(const std::string& player) {
    Json::Value counts = parse(R"({"friendCount": 0, "chatMessageCount": 0, "newsCount": 0, "newsCountWin": 0,
                                  "mailboxCount": 0, "presentCount": 0, "mailAnm": 0, "newsAnm": 0,
                                  "gainTaskCount": 0, "defenseNewsCount": 0, "defenseNewsCountWin": 0})");
    if (hasTown(player)) {
        counts["friendCount"] = 2;
        counts["mailboxCount"] = 1;
        counts["mailAnm"] = 1;
    }
    return counts;
}

Json::Value TownSample::loginBonus(bool due) {
    if (!due) return parse(R"({"bonusPresent": {"base": []}})");
    return parse(R"({"bonusPresent": {"base": [{"eventID": 1, "countDay": 1, "remainKeyDay": 6,
                     "todayPresent": {"count": 2, "itemID1": 2, "kind1": 5, "value1": 50,
                                      "itemID2": 1, "kind2": 5, "value2": 500},
                     "tomorrowPresent": {"count": 1, "itemID1": 2, "kind1": 5, "value1": 80},
                     "keyPresent": {"count": 1, "itemID1": 2, "kind1": 5, "value1": 300}}]}})");
}

Json::Value TownSample::tipsReward(const Json::Value& request, Json::Value& playerInfo) {
    // The equipment of the packaged sample tips (Resources/MasterTownTips.json).
    static const struct {
        int tipsID;
        std::vector<int> bugu;
    } kRewards[] = {{1, {11, 12}}, {4, {21}}};
    const int tipsID = Util::JsonValue::getInt(request, "tipsID");
    for (const auto& reward : kRewards) {
        if (reward.tipsID != tipsID) continue;
        Json::Value& list = playerInfo["bugu"] = Json::Value(Json::arrayValue);
        for (int id : reward.bugu) {
            Json::Value bugu(Json::objectValue);
            bugu["buguID"] = id;
            bugu["equip"] = 0;
            list.append(bugu);
        }
    }
    Json::Value answer(Json::objectValue);
    answer["messageTid"] = "DLT_MSG_tips_thanks";
    return answer;
}

void TownSample::addClassChange(const StartupSettings& startup, Json::Value& playerInfo) {
    if (startup.classChangeBefore <= 0) return;
    Json::Value& change = playerInfo["classChange"] = parseSample(
        R"({"leagueResultRank": 3, "leagueResultReward": [{"itemID": 11, "value": 20}, {"itemID": 40, "value": 5}]})");
    change["beforeClass"] = startup.classChangeBefore;
    change["afterClass"] = startup.classChangeAfter;
}

void DevGameServer::scriptTown() {
    game_->scriptWith("shop/itemList", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        script.response = shopLineUp();
        return script;
    });
    game_->scriptWith("castle/assistMember", [this](const Json::Value&) {
        testkit::ActionScript script;
        script.response = TownSample::assistMembers(startup().player);
        return script;
    });
    game_->scriptWith("castle/getDefenseInfo", [this](const Json::Value&) {
        testkit::ActionScript script;
        script.response = TownSample::defense(startup().player);
        return script;
    });
    game_->script("league/info", TownSample::league());
    game_->scriptWith("user/getLoginBonus", [this](const Json::Value&) {
        testkit::ActionScript script;
        script.response = TownSample::loginBonus(startup().loginBonus);
        return script;
    });
    game_->script("user/lookedMsgID", Json::Value(Json::objectValue));
    game_->scriptWith("castle/checkLeagueClassChange", [this](const Json::Value&) {
        std::lock_guard<std::mutex> lock(mutex_);
        classChangeSeen_ = true;
        testkit::ActionScript script;
        script.response = Json::Value(Json::objectValue);
        return script;
    });
    game_->scriptWith("castle/setTips", [](const Json::Value& request) {
        testkit::ActionScript script;
        Json::Value playerInfo(Json::objectValue);
        script.response = TownSample::tipsReward(request, playerInfo);
        if (!playerInfo.empty()) script.answerMembers["playerinfo"] = playerInfo;
        return script;
    });
    game_->scriptWith("castle/getBadgeCount2", [this](const Json::Value&) {
        testkit::ActionScript script;
        script.response = TownSample::badgeCounts(startup().player);
        std::lock_guard<std::mutex> lock(mutex_);
        script.response["presentCount"] = presentCountLocked();
        return script;
    });
}

}  // namespace devserver
