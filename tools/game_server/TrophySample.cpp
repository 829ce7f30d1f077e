// The development server's trophy battles: the release version and the
// trophy lists of both kinds, each trophy with a schedule dated from the
// time of asking (open now, opening within the day, opening later, past),
// conditions met and unmet, rewards, and a grade-3 trophy that requires two
// others; and the team trophy rooms offered to join, whose bot hosts wait in
// them (the room model hosts every trophy room).

#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

const auto parse = &parseSample;

struct Row {
    int id;
    int kind;  // 1 single, 2 multi
    int grade;
    int icon;
    int64_t start, end;  // seconds from now
    int point;
    bool won;
    bool entryMet;
    const char* gain;  // the point-gain conditions
};

constexpr const char* kGainWin = R"([{"flag": 1, "text": "TRP_SAMPLE_COND_WIN"}])";
constexpr const char* kGainRequired =
    R"([{"flag": 1, "text": "TRP_SAMPLE_COND_TROPHY", "trophyIconID": 1},
        {"flag": 0, "text": "TRP_SAMPLE_COND_TROPHY", "trophyIconID": 2}])";

const Row kRows[] = {
    {10000, 1, 1, 1, -3600, 82800, 10, false, true, kGainWin},
    {10010, 1, 1, 2, 7200, 93600, 0, false, false, kGainWin},
    {10020, 1, 2, 1, 172800, 259200, 0, false, true, kGainWin},
    {10100, 1, 3, 2, -172800, -86400, 30, true, true, kGainRequired},
    {10030, 1, 2, 2, -600, 7200, 30, true, true, kGainWin},
    {20000, 2, 1, 2, -1800, 43200, 5, false, true, kGainWin},
    {20010, 2, 2, 1, 10800, 97200, 0, false, true, kGainWin},
};

Json::Value trophy(const Row& row) {
    Json::Value t(Json::objectValue);
    t["id"] = row.id;
    t["pointMax"] = 30;
    t["matchingSystem"] = 1;
    t["gradeID"] = row.grade;
    t["payTicket"] = 1;
    t["point"] = row.point;
    t["isEntry"] = 0;
    t["leaderUnitID"] = 0;
    t["icon"] = row.icon;
    t["isGetReward"] = row.won ? 1 : 0;
    t["nameTid"] = "TRP_SAMPLE_NAME_" + std::to_string(row.id);
    t["reward"] = parse(R"([{"itemID": 36, "value": 1, "kind": 1}, {"itemID": 42, "value": 2, "kind": 1}])");
    t["entryCond"] = parse(row.entryMet ? R"([{"flag": 1, "text": "TRP_SAMPLE_COND_CASTLE"}])"
                                        : R"([{"flag": 0, "text": "TRP_SAMPLE_COND_CASTLE"}])");
    t["pointGainCond"] = parse(row.gain);
    Json::Value schedule(Json::objectValue);
    schedule["id"] = 1;
    schedule["startDate"] = sampleTimeFromNow(row.start);
    schedule["endDate"] = sampleTimeFromNow(row.end);
    schedule["fieldID"] = 1;
    t["schedule"].append(schedule);
    return t;
}

}  // namespace

Json::Value TrophySample::rooms() {
    return parse(R"([
        {"userID": 200011, "unitID": 10000, "mode": 72, "token": 7000000011, "restriction": 0,
         "joinMemberCount": 1, "fullMemberCount": 2, "name": "HAZEL", "unitName": ""},
        {"userID": 200012, "unitID": 10020, "isFriend": 1, "mode": 73, "token": 7000000012, "restriction": 0,
         "joinMemberCount": 2, "fullMemberCount": 3, "name": "IVY", "unitName": ""}])");
}

Json::Value TrophySample::list(int kind) {
    Json::Value answer = parse(R"({"remainRubyEntry": 3, "remainSubReward": 2, "remainEventCount": 5,
        "maxCountSubReward": 3, "maxCountRubyEntry": 3, "trophyCountD1": 1, "trophyCountD2": 1, "trophyCountD3": 1,
        "subRewardList": [{"itemID": 36, "value": 1, "gradeID": 1}, {"itemID": 42, "value": 1, "gradeID": 2}],
        "entryBonusTrophyPt": [{"trophyBonusPt": 10, "gradeID": 1}, {"trophyBonusPt": 20, "gradeID": 2}]})");
    answer["trophyList"] = Json::Value(Json::arrayValue);
    for (const Row& row : kRows)
        if (row.kind == kind) answer["trophyList"].append(trophy(row));
    return answer;
}

void DevGameServer::scriptTrophy() {
    game_->scriptWith("trophy/getList", [](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = TrophySample::list(Util::JsonValue::getInt(action, "kind") == 2 ? 2 : 1);
        return script;
    });
    // The room list of the team trophy battles (select mode 1); the others as the lobby's.
    game_->scriptWith("gps/info2", [](const Json::Value& action) {
        testkit::ActionScript script;
        const bool trophy = Util::JsonValue::getInt(action, "selectMode") == 1;
        script.response = trophy ? TrophySample::rooms() : LobbySample::roomsFor(action);
        return script;
    });
    Json::Value version(Json::objectValue);
    version["version"] = TrophySample::kReleaseVersion;
    game_->script("trophy/releaseVersion", version);
}

}  // namespace devserver
