// The development server's sample festival (docs/dev-game-server.md). With
// the start-up setting `festival` "qualify" the sample player's town holds a
// collaboration event that is the festival's qualifying league (id 2 of
// Resources/MasterCollaboEvent.json), its entries open: "festival/info"
// answers the league's dates and the entries kept, "festival/setOption"
// {"fesJoinSingle", "fesJoinMulti"} keeps them ("isUpdate" 1; a value out of
// range is refused, err 1), and the three rankings answer entrants, the
// overall list and the player's own row or teams. "closed" is the same
// league with its entries closed and the player's tag team passed. With
// "entry" the town holds the festival's entry window (event 1 of
// Resources/MasterFestivalEventRes.json) and "battle/festivalEntryPage"
// answers the page's address.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kErrBadRequest = 1;
constexpr unsigned kPlayerID = 100001;

Json::Value member(unsigned userID, const char* name, int unitID) {
    Json::Value m(Json::objectValue);
    m["userID"] = userID;
    m["name"] = name;
    m["unitID"] = unitID;
    m["unitName"] = "";
    return m;
}

Json::Value singleRow(int rank, unsigned userID, const char* name, int points, int battles) {
    Json::Value row = member(userID, name, 10000 + rank * 10);
    row["rank"] = rank;
    row["umap"] = 1200 - rank * 50;
    row["castleLv"] = 10 - rank;
    row["unitCount"] = 20 + rank;
    row["tsuyoPt"] = points;
    if (battles >= 0) row["battleJoinCount"] = battles;
    return row;
}

Json::Value team(int rank, int teamID, int points, std::initializer_list<Json::Value> members) {
    Json::Value t(Json::objectValue);
    t["rank"] = rank;
    t["teamID"] = teamID;
    t["teamPt"] = points;
    t["battleJoinCount"] = 4 + rank;
    t["memberList"] = Json::Value(Json::arrayValue);
    for (const Json::Value& m : members) t["memberList"].append(m);
    return t;
}

}  // namespace

void FestivalSample::addTownData(const std::string& festival, Json::Value& response) {
    if (festival == "qualify" || festival == "closed") {
        Json::Value event(Json::objectValue);
        event["id"] = kQualifyEventID;
        event["startDate"] = sampleTimeFromNow(-86400);
        event["endDate"] = sampleTimeFromNow(7 * 86400);
        event["fesLeagueID"] = 1;
        event["missionCompleteView"] = 0;
        response["eventData"] = event;
    } else if (festival == "entry") {
        Json::Value info(Json::objectValue);
        info["eventID"] = kEntryEventID;
        info["entryStartDate"] = sampleTimeFromNow(-3600);
        info["entryEndDate"] = sampleTimeFromNow(3 * 86400);
        response["festivalInfo"] = info;
    }
}

Json::Value FestivalSample::info(const std::string& festival, int single, int multi) {
    Json::Value answer(Json::objectValue);
    answer["leagueStartDate"] = sampleTimeFromNow(-86400);
    answer["leagueEndDate"] = sampleTimeFromNow(7 * 86400);
    const bool closed = festival == "closed";
    answer["isSettingTime"] = closed ? 0 : 1;
    answer["fesJoinSingle"] = single;
    answer["fesJoinMulti"] = multi;
    answer["passedSingleInfo"] = 0;
    answer["passedMultiInfo"] = closed ? 1 : 0;
    return answer;
}

Json::Value FestivalSample::rankingSingle(int single) {
    Json::Value answer(Json::objectValue);
    answer["batchTime"] = sampleTimeFromNow(-600);
    answer["fesJoinSingle"] = single;
    answer["battleJoinCount"] = 6;
    Json::Value& entrants = answer["rankingJoinData"] = Json::Value(Json::arrayValue);
    entrants.append(singleRow(1, 200001, "ALDER", 1840, 12));
    entrants.append(singleRow(2, 200002, "BRIAR", 1625, 11));
    entrants.append(singleRow(3, kPlayerID, "YOU", 1490, 6));
    entrants.append(singleRow(4, 200003, "CEDAR", 1210, -1));
    Json::Value& all = answer["rankingAllData"] = Json::Value(Json::arrayValue);
    all.append(singleRow(1, 200009, "DAMSON", 2210, 20));
    for (const Json::Value& row : entrants) all.append(row);
    answer["myData"] = singleRow(3, kPlayerID, "YOU", 1490, 6);
    return answer;
}

Json::Value FestivalSample::rankingMulti(bool tag, int multi) {
    Json::Value answer(Json::objectValue);
    answer["batchTime"] = sampleTimeFromNow(-600);
    answer["fesJoinMulti"] = multi;
    answer["battleJoinCount"] = 3;
    const Json::Value you = member(kPlayerID, "YOU", 10000);
    Json::Value& entrants = answer["rankingJoinData"] = Json::Value(Json::arrayValue);
    Json::Value& own = answer["myTeamData"] = Json::Value(Json::arrayValue);
    if (tag) {
        entrants.append(team(1, 31, 3100, {member(200001, "ALDER", 10010), member(200002, "BRIAR", 10020)}));
        entrants.append(team(2, 32, 2600, {you, member(200003, "CEDAR", 10030)}));
        own.append(team(5, 33, 900, {you, member(200004, "ELDER", 10040)}));
        own.append(team(2, 32, 2600, {you, member(200003, "CEDAR", 10030)}));
    } else {
        // No trio has entered yet; the player's own team stands alone.
        own.append(team(7, 41, 700, {you, member(200001, "ALDER", 10010), member(200005, "FERN", 10050)}));
    }
    answer["rankingAllData"] = entrants;
    return answer;
}

void DevGameServer::scriptFestival() {
    game_->scriptWith("festival/info", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        script.response = FestivalSample::info(startup_.festival, festivalSingle_, festivalMulti_);
        return script;
    });
    game_->scriptWith("festival/setOption", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& single = Util::JsonValue::member(request, "fesJoinSingle");
        const Json::Value& multi = Util::JsonValue::member(request, "fesJoinMulti");
        if (!single.isInt() || !multi.isInt() || single.asInt() < 0 || single.asInt() > 1 || multi.asInt() < 0 ||
            multi.asInt() > 2) {
            script.err = kErrBadRequest;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        festivalSingle_ = single.asInt();
        festivalMulti_ = multi.asInt();
        script.response["isUpdate"] = 1;
        return script;
    });
    game_->scriptWith("festival/rankingSingle", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        script.response = FestivalSample::rankingSingle(festivalSingle_);
        return script;
    });
    for (const bool tag : {true, false}) {
        game_->scriptWith(tag ? "festival/rankingTag" : "festival/rankingTrio", [this, tag](const Json::Value&) {
            testkit::ActionScript script;
            std::lock_guard<std::mutex> lock(mutex_);
            script.response = FestivalSample::rankingMulti(tag, festivalMulti_);
            return script;
        });
    }
    Json::Value page(Json::objectValue);
    page["url"] = FestivalSample::kPageUrl;
    game_->script("battle/festivalEntryPage", page);
}

}  // namespace devserver
