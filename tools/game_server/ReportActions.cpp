// The development server's battle reports: the ten "news/" lists answer
// the sample player's reports of every kind (the league's two: a two-player
// match with every reward and a rematch, and an older three against three),
// dated back from the time of asking, each with "badgeCount" (the new reports by kind); a report's
// replay ("battle/getReplayData" {"replayID"}) is the recorded sample
// battle (Resources/replay.txt, an offline battle); "news/getRuby"
// {"defenseReportID"} pays a defence report's rubies once (err 1 for a
// report without a reward or one paid before), "news/getStruggleReward" the
// struggle report's rewards once, and "news/getUserData" {"userID"} answers
// a reporting player's card (err 1 for a player not in the reports).

#include "DevGameServer.h"

#include <fstream>
#include <iterator>

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// Answers battle reports from constants and small builders, with dates worked out at each request.
// The lists go through listAnswer, which puts the kind's array beside the badge counts. The only
// state that changes is reportsPaid_ and the ruby counter, both used under mutex_: the two reward
// handlers record a report's ID there, and the defence list reads it to show whether the reward is
// still open. Handlers that touch neither take no lock. The replay comes from a file that is
// loaded on first use and kept.
constexpr int kErrBadRequest = 1;
// The report and replay IDs are larger than 32 bits can hold (4294967295), so they must stay
// uint64_t and be read from requests with getUInt64.
constexpr uint64_t kReplayID = 9100000001ULL;
constexpr uint64_t kRubyReportID = 7000000101ULL;
constexpr uint64_t kStruggleReportID = 7000000102ULL;
constexpr int kRubies = 30;

// The players of the sample reports (IDs from 1000000 on have cards).
struct ReportPlayer {
    // The table is used by index as well as by ID: the lists pick their enemy by position, and the
    // three against three match needs all three entries.
    unsigned userID;
    const char* name;
    int leaderUnitID;
    int castleLv;
};
const ReportPlayer kPlayers[] = {
    {1000101, "GORSE", 10010, 6}, {1000102, "HAZEL", 10020, 4}, {1000103, "IVY", 10000, 8}};

// A side of one member, as the lists write them.
Json::Value side(unsigned userID, const char* name, int unitID) {
    // Returns an array even for a single member, the same shape teamLeagueReport fills with three.
    // The unit name is left empty.
    Json::Value members(Json::arrayValue);
    Json::Value m(Json::objectValue);
    m["userID"] = userID;
    m["userName"] = name;
    m["unitID"] = unitID;
    m["unitName"] = "";
    members.append(m);
    return members;
}

// The fields every battle kind but defence and assist begins with.
Json::Value battleReport(uint64_t id, int hoursAgo, int result, bool replay, int isRead) {
    Json::Value r(Json::objectValue);
    // The cast selects the JSON library's 64-bit unsigned type explicitly, whatever type uint64_t
    // is on the platform.
    r["battleReportID"] = Json::Value(static_cast<Json::UInt64>(id));
    r["battleDate"] = sampleTimeFromNow(-hoursAgo * 3600LL);
    r["resultNumber"] = result;
    // A report without a replay carries the ID 0; all those with one share the same recorded
    // battle.
    r["replayID"] = Json::Value(static_cast<Json::UInt64>(replay ? kReplayID : 0));
    r["isRead"] = isRead;
    r["battleType"] = 1;
    r["money"] = 1200;
    r["food"] = 300;
    return r;
}

// Takes the report by value and returns the extended copy, so it can wrap a battleReport call
// directly. The player's side is always the same single member.
Json::Value teams(Json::Value r, const ReportPlayer& enemy) {
    r["myTeamMember"] = side(100001, "YOU", 10000);
    r["enemyTeamMember"] = side(enemy.userID, enemy.name, enemy.leaderUnitID);
    return r;
}

// These counts are constants: neither asking for a list nor taking a reward changes them.
Json::Value badgeCounts() {
    return parseSample(R"({"defense": 2, "attack": 1, "subdue": 1, "league": 1, "trophy": 1, "versus": 1,
        "tournament": 0, "stadium": 1, "stversus": 0, "assist": 1})");
}

// The list answer of one kind: the kind's array under its key, and the counts.
Json::Value listAnswer(const char* key, Json::Value list) {
    // The key is passed separately because it need not match the badge name: the assist list is
    // sent as assistTraining but counted as assist.
    Json::Value answer(Json::objectValue);
    answer[key] = std::move(list);
    answer["badgeCount"] = badgeCounts();
    return answer;
}

// The order is newest first, two hours and thirty hours old. The flags come in as plain values, so
// the caller reads reportsPaid_ under the lock and this function needs none.
Json::Value defenseList(bool rubyPaid, bool strugglePaid) {
    Json::Value list(Json::arrayValue);
    Json::Value d(Json::objectValue);
    d["defenseReportID"] = Json::Value(static_cast<Json::UInt64>(kRubyReportID));
    d["defenseDate"] = sampleTimeFromNow(-2 * 3600);
    d["defenseResult"] = 1;
    d["atkUserID"] = kPlayers[0].userID;
    d["atkUserName"] = kPlayers[0].name;
    d["atkUserUnitID"] = kPlayers[0].leaderUnitID;
    d["money"] = -800;
    d["food"] = -200;
    // Goes from 1 to 0 once news/getRuby has paid the report, so the next list no longer offers
    // the reward.
    d["receiveReward"] = rubyPaid ? 0 : 1;
    d["revengePossibleFlag"] = 1;
    d["replayID"] = Json::Value(static_cast<Json::UInt64>(kReplayID));
    d["isRead"] = 0;
    d["memberType"] = 1;
    d["cannonMember"] = parseSample(R"({"count": 1, "member": [{"assistUserID": 200001, "name": "ALDER"}]})");
    list.append(d);
    Json::Value s(Json::objectValue);
    s["defenseReportID"] = Json::Value(static_cast<Json::UInt64>(kStruggleReportID));
    s["defenseDate"] = sampleTimeFromNow(-30 * 3600);
    s["defenseResult"] = 2;
    // This ID is not in kPlayers, so news/getUserData answers err 1 for it.
    s["atkUserID"] = 999999;
    s["atkUserName"] = "RAIDERS";
    s["isStruggle"] = 1;
    s["receiveReward"] = strugglePaid ? 0 : 1;
    s["isRead"] = 1;
    list.append(s);
    return list;
}

Json::Value one(Json::Value record) {
    Json::Value list(Json::arrayValue);
    list.append(std::move(record));
    return list;
}

// An older league match of three against three, without a rematch.
Json::Value teamLeagueReport() {
    // 26 hours old, result 4, no replay and already read. It has no isRevenge member, unlike the
    // newer league report.
    Json::Value r = battleReport(7200000002ULL, 26, 4, false, 1);
    r["resultOption"] = 2;
    r["umap"] = -3;
    r["leaguePt"] = 0;
    r["teamPt"] = 6;
    r["leaderUnitID"] = 10010;
    Json::Value mine(Json::arrayValue), theirs(Json::arrayValue);
    const char* const kMine[] = {"YOU", "ALDER", "BIRCH"};
    // One pass fills both sides, so they always have equal numbers. The own members get the IDs
    // 100001 to 100003.
    for (int i = 0; i < 3; ++i) {
        Json::Value m(Json::objectValue);
        m["userID"] = 100001 + i;
        m["userName"] = kMine[i];
        m["unitID"] = 10000;
        mine.append(m);
        Json::Value e(Json::objectValue);
        e["userID"] = kPlayers[i].userID;
        e["userName"] = kPlayers[i].name;
        e["unitID"] = kPlayers[i].leaderUnitID;
        theirs.append(e);
    }
    r["myTeamMember"] = mine;
    r["enemyTeamMember"] = theirs;
    return r;
}

// Returns null for an ID outside the table, which includes the player's own and that of ALDER; the
// caller turns this into an error.
const ReportPlayer* findPlayer(unsigned userID) {
    for (const ReportPlayer& p : kPlayers)
        if (p.userID == userID) return &p;
    return nullptr;
}

// The recorded sample battle's Base64 text, read once; empty when it cannot be read.
const std::string& replayText() {
    // A static local is initialised once even when several threads arrive together, so no lock is
    // needed. A failed read is kept as well: the text then stays empty until the program is
    // restarted.
    static const std::string text = [] {
        std::ifstream in(std::string(GAME_SERVER_RESOURCES_DIR) + "/replay.txt", std::ios::binary);
        std::string t((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
        // The line ends at the end of the file are removed by now, so the answer holds only the
        // text itself.
        return t;
    }();
    return text;
}

}  // namespace

void DevGameServer::scriptReports() {
    game_->scriptWith("news/defenseInfo", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        // Both lookups happen under the lock, so the list never shows a half-made change to
        // reportsPaid_.
        script.response = listAnswer("defense", defenseList(reportsPaid_.count(kRubyReportID) != 0,
                                                            reportsPaid_.count(kStruggleReportID) != 0));
        return script;
    });
    game_->scriptWith("news/attackInfo", [](const Json::Value&) {
        testkit::ActionScript script;
        Json::Value r = battleReport(7100000001ULL, 3, 1, true, 0);
        r["attackMember"] = side(100001, "YOU", 10000);
        r["defenseMember"] = side(kPlayers[1].userID, kPlayers[1].name, kPlayers[1].leaderUnitID);
        script.response = listAnswer("attack", one(r));
        return script;
    });
    // One row for each list that shares the common report fields. player is an index into
    // kPlayers, and extra is JSON with the members peculiar to that kind.
    const struct {
        const char* act;
        const char* key;
        uint64_t id;
        int hoursAgo;
        int player;
        const char* extra;
    } kinds[] = {
        {"news/leagueInfo", "league", 7200000001ULL, 1, 2,
         R"({"umap": 12, "leaguePt": 30, "teamPt": 8, "isTsuyoPt": 1, "tsuyoPt": 5, "isCharaLeague": 1,
             "charaPt": 4, "isGroupChat": 1, "groupChatPt": 2, "leaderUnitID": 10000, "battleCount": 3,
             "isRevenge": 1, "myTeamMember": [{"userID": 100001, "userName": "YOU", "unitID": 10000}]})"},
        {"news/trophyInfo", "trophy", 7300000001ULL, 5, 0,
         R"({"trophyPt": 15, "trophyID": 1, "gradeID": 3, "trophyTitle": "BRONZE CUP", "umap": 5})"},
        {"news/subdueInfo", "subdue", 7400000001ULL, 8, 1, R"({"stageID": 101, "starList": [1, 1, 0]})"},
        {"news/versusInfo", "versus", 7500000001ULL, 4, 1, R"({"realEvent": 0})"},
        {"news/tournamentInfo", "tournament", 7600000001ULL, 30, 2, R"({"panel": 2, "battleCount": 1})"},
        {"news/stadiumInfo", "stadium", 7700000001ULL, 6, 0,
         R"({"badgeCoin": 3, "winCount": 2, "loseCount": 1, "usePass": 60, "leaderUnitID": 10000})"},
        {"news/stVersusInfo", "stversus", 7800000001ULL, 50, 2, R"({})"},
    };
    for (const auto& k : kinds) {
        // The handlers run after this function has returned and kinds is gone, so they capture
        // copies instead of k. The player pointer may be kept because kPlayers is static.
        const std::string key = k.key;
        const uint64_t id = k.id;
        const int hours = k.hoursAgo;
        const ReportPlayer* player = &kPlayers[k.player];
        // Parsed once at registration and then copied into the handler, not parsed again for each
        // request.
        const Json::Value extra = parseSample(k.extra);
        game_->scriptWith(k.act, [key, id, hours, player, extra](const Json::Value&) {
            testkit::ActionScript script;
            // The result is spread over 1 to 3 by the ID: 7200000001 leaves 1 when divided by 3
            // and gives 2, 7400000001 leaves 0 and gives 1. Reports more than four hours old count
            // as read, so the versus report at exactly four is still unread.
            Json::Value r = teams(battleReport(id, hours, 1 + static_cast<int>(id % 3), true, hours > 4), *player);
            // Runs after the common fields are set, so a member in extra replaces one of the same
            // name, as myTeamMember does for the league.
            for (const std::string& name : extra.getMemberNames()) r[name] = extra[name];
            Json::Value list = one(r);
            if (key == "league") list.append(teamLeagueReport());
            script.response = listAnswer(key.c_str(), list);
            return script;
        });
    }
    game_->scriptWith("news/assistInfo", [](const Json::Value&) {
        testkit::ActionScript script;
        Json::Value a(Json::objectValue);
        a["assistID"] = Json::Value(static_cast<Json::UInt64>(7900000001ULL));
        a["assistUserID"] = kPlayers[2].userID;
        a["name"] = kPlayers[2].name;
        a["assistUnitID"] = 10000;
        a["createDate"] = sampleTimeFromNow(-7 * 3600);
        a["resultExp"] = 40;
        a["resultFlg"] = 1;
        a["isRead"] = 0;
        script.response = listAnswer("assistTraining", one(a));
        return script;
    });
    game_->scriptWith("battle/getReplayData", [](const Json::Value& request) {
        testkit::ActionScript script;
        // A replay file that could not be read gives the same error as an unknown ID, so an empty
        // text is never sent as a replay.
        if (Util::JsonValue::getUInt64(request, "replayID") != kReplayID || replayText().empty()) {
            script.err = kErrBadRequest;
            return script;
        }
        script.response = replayText();
        return script;
    });
    game_->scriptWith("news/getRuby", [this](const Json::Value& request) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const uint64_t id = Util::JsonValue::getUInt64(request, "defenseReportID");
        // The ID is compared first, so an unknown one never enters reportsPaid_. The insert then
        // both tests and marks the report in one step: its second value is false when the ID was
        // already there, which refuses a repeated payment.
        if (id != kRubyReportID || !reportsPaid_.insert(id).second) {
            script.err = kErrBadRequest;
            return script;
        }
        // Rubies are credited by lowering the spent counter, which may go below zero. It must
        // happen before shopRubiesHeld is read for the answer.
        shopRubiesSpent_ -= kRubies;
        // The response is the bare number paid, 30, while the total held travels separately in
        // playerinfo.
        script.response = kRubies;
        script.answerMembers["playerinfo"]["rubyCount"] = shopRubiesHeld();
        return script;
    });
    game_->scriptWith("news/getStruggleReward", [this](const Json::Value& request) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const uint64_t id = Util::JsonValue::getUInt64(request, "defenseReportID");
        // Uses the same set as the rubies; the two report IDs differ, so paying one leaves the
        // other open.
        if (id != kStruggleReportID || !reportsPaid_.insert(id).second) {
            script.err = kErrBadRequest;
            return script;
        }
        script.response = parseSample(R"({"rewardList": [{"kind": 1, "itemID": 1, "count": 2}]})");
        return script;
    });
    game_->scriptWith("news/getUserData", [](const Json::Value& request) {
        testkit::ActionScript script;
        // Only players in kPlayers can be found. GORSE, for example, is answered with the
        // friendCode DEV1000101.
        const ReportPlayer* p = findPlayer(Util::JsonValue::getUInt(request, "userID"));
        if (!p) {
            script.err = kErrBadRequest;
            return script;
        }
        Json::Value r(Json::objectValue);
        r["userID"] = p->userID;
        r["name"] = p->name;
        r["friendCode"] = "DEV" + std::to_string(p->userID);
        r["leaderUnitID"] = p->leaderUnitID;
        r["castleLv"] = p->castleLv;
        r["status"] = 0;
        r["accessTime"] = sampleTimeFromNow(-3600);
        script.response = r;
        return script;
    });
}

}  // namespace devserver
