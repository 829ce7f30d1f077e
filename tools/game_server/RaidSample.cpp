// The development server's raid answers: the raid of the packaged tables
// open around the time of asking (solo and multi) and the states of its
// stages (the first cleared, the second challenged, the third new); the
// battle event schedule also opens the trophy battles, single and team.

#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

const auto parse = &parseSample;

Json::Value stageState(int stageID, int index) {
    Json::Value s(Json::objectValue);
    s["stageID"] = stageID;
    s["enemyID"] = stageID;
    s["isClear"] = index == 0 ? 1 : 0;
    s["isCharenge"] = index <= 1 ? 1 : 0;
    s["rewardCount"] = 0;
    s["money"] = 300 + 100 * index;
    for (const char* key : {"atkCost1", "atkCost2", "atkCost3"}) s[key] = 8 + index;
    for (const char* key : {"startCost1", "startCost2", "startCost3"}) s[key] = 2;
    s["btlFldID"] = 1;
    s["timeLimit"] = 180 + 30 * index;
    s["starList"] = parse(index == 0 ? "[1, 1, 1]" : index == 1 ? "[1, 0, 0]" : "[0, 0, 0]");
    s["rewardList"] = parse(R"([{"itemKind": 1, "itemID": 1, "itemNum": 100}, {"itemKind": 1, "itemID": 1,
        "itemNum": 200}, {"itemKind": 1, "itemID": 27, "itemNum": 1}])");
    return s;
}

}  // namespace

Json::Value RaidSample::schedule() {
    Json::Value answer = parse(R"({"openSchedule": [], "nextSchedule": []})");
    // The raid (event 2000) for solo and multi, the first raid of the tables.
    Json::Value raid = parse(R"({"id": 1, "eid": 2000, "signboard": 1, "param1": 1, "param2": 0, "param3": 0,
        "open": [0, 0, 0, 0, 0, 0, 0, 0, 1, 1]})");
    raid["startDate"] = sampleTimeFromNow(-3600);
    raid["endDate"] = sampleTimeFromNow(86400 * 3);
    answer["openSchedule"].append(raid);
    // Two events on the solo entry's attack spot, whose boards take turns.
    for (int board : {1, 2}) {
        Json::Value event = parse(R"({"eid": 0, "param1": 0, "param2": 0, "param3": 0, "open": [1]})");
        event["id"] = 1 + board;
        event["eid"] = 2000 + board;
        event["signboard"] = board;
        event["startDate"] = sampleTimeFromNow(-3600);
        event["endDate"] = sampleTimeFromNow(86400 * 3);
        answer["openSchedule"].append(event);
    }
    // The trophy battles, single and team, open as long as the raid.
    for (const char* kind : {"single", "multi"}) {
        answer["trophyOpenSchedule"][kind]["startDate"] = sampleTimeFromNow(-3600);
        answer["trophyOpenSchedule"][kind]["endDate"] = sampleTimeFromNow(86400 * 3);
    }
    return answer;
}

Json::Value RaidSample::stageStates(bool multi) {
    Json::Value answer(Json::objectValue);
    answer["subdueStatusList"] = Json::Value(Json::arrayValue);
    const int first = multi ? 201 : 101;
    const int count = 3;
    for (int i = 0; i < count; ++i) answer["subdueStatusList"].append(stageState(first + i, i));
    return answer;
}

void DevGameServer::scriptRaid() {
    game_->scriptWith("battle/eventSchedule", [](const Json::Value&) {
        testkit::ActionScript script;
        script.response = RaidSample::schedule();
        return script;
    });
    for (const char* solo : {"subdue/info", "subdueSpecial/info"}) game_->script(solo, RaidSample::stageStates(false));
    for (const char* multi : {"subdue/infoMulti", "subdueSpecial/infoMulti"}) {
        game_->script(multi, RaidSample::stageStates(true));
    }
}

}  // namespace devserver
