// The development server's treasure hunt: the fields "treasureHunt/getMapInfo"
// offers (one of each cost item, one locked above the sample castle level and
// one whose hunt ends at once), the start of a hunt on one of them, and its
// completion with keen, a ticket and dragon medals. With --treasure-err CODE
// all three answer that code instead (16002 to 16006 name the hunt's own
// errors); with --treasure-idle the sample vault stands idle, ready to hunt.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// The next hunt may start this long after a completion.
constexpr int kCoolDownSec = 10 * 60;

// fieldID, cost item, cost, minutes, castle level.
struct SampleField {
    int fieldID, item, count, minutes, castleLv;
};
// Map IDs are the list's positions from 1.
constexpr SampleField kFields[] = {
    {1, 1, 100, 30, 1},    // keen
    {2, 47, 1, 0, 1},      // a treasure ticket, a hunt that ends at once
    {3, 1, 3000, 60, 10},  // keen, locked below castle level 10
};

}  // namespace

Json::Value TreasureSample::mapInfo() {
    Json::Value list(Json::arrayValue);
    int mapID = 0;
    for (const SampleField& f : kFields) {
        Json::Value entry(Json::objectValue);
        entry["mapID"] = ++mapID;
        entry["fieldID"] = f.fieldID;
        entry["itemID1"] = f.item;
        entry["itemCount1"] = f.count;
        entry["waitMinute"] = f.minutes;
        entry["cstLv"] = f.castleLv;
        list.append(entry);
    }
    return list;
}

Json::Value TreasureSample::completion() {
    Json::Value answer = parseSample(R"({"rareBoxFlg": 0,
        "rewardData": [{"itemID": 1, "itemCount": 500, "itemKind": 1}, {"itemID": 47, "itemCount": 1, "itemKind": 1}],
        "rewardSpData": [{"itemCount": 12}]})");
    answer["coolTimeDate"] = sampleTimeFromNow(kCoolDownSec);
    return answer;
}

void DevGameServer::scriptTreasure() {
    game_->scriptWith("treasureHunt/getMapInfo", [this](const Json::Value&) {
        const int err = startup().treasureErr;
        if (err) return refused(err);
        testkit::ActionScript script;
        script.response = TreasureSample::mapInfo();
        return script;
    });
    game_->scriptWith("treasureHunt/start", [this](const Json::Value& request) {
        if (const int err = startup().treasureErr) return refused(err);
        const int mapID = Util::JsonValue::getInt(request, "mapID");
        if (!Util::JsonValue::isInt(request, "mapID") || !Util::JsonValue::isInt(request, "vaultID") ||
            !Util::JsonValue::isInt(request, "rareFlg") || mapID < 1 ||
            mapID > static_cast<int>(sizeof kFields / sizeof kFields[0]))
            return refused();
        testkit::ActionScript script;
        script.response["mapID"] = mapID;
        return script;
    });
    game_->scriptWith("treasureHunt/complete", [this](const Json::Value& request) {
        if (const int err = startup().treasureErr) return refused(err);
        if (!Util::JsonValue::isInt(request, "vaultID")) return refused();
        testkit::ActionScript script;
        script.response = TreasureSample::completion();
        return script;
    });
}

}  // namespace devserver
