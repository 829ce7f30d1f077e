// The development server's league: "league/info" answers a period that is
// open for a week from the time of asking, with the next one announced, and
// the sample player's standing and league tickets. The league's matching
// actions (the single league's random rooms with their bot, the league
// start and the re-match) are the room model's.

#include "DevGameServer.h"

namespace devserver {

namespace {

constexpr int64_t kDaySec = 24 * 60 * 60;
const auto timeFromNow = &sampleTimeFromNow;

}  // namespace

Json::Value LeagueSample::info() {
    Json::Value answer = parseSample(R"({"leagueInfo": {"class": 1, "rank": 12, "umap": 40, "requirement": 1,
        "min": 0, "max": 100}, "entryPossibleSingle": 1, "entryPossibleTag": 1, "entryPossibleTrio": 1,
        "nextEntryPossibleSingle": 1, "nextEntryPossibleTag": 1, "nextEntryPossibleTrio": 1,
        "sLeaguePayCount": 3, "mLeaguePayCount": 3, "entryLimitSingle": 10, "entryLimitMulti": 10})");
    Json::Value& league = answer["leagueInfo"];
    league["endDate"] = timeFromNow(7 * kDaySec);
    league["nextStartDate"] = timeFromNow(8 * kDaySec);
    league["nextEndDate"] = timeFromNow(15 * kDaySec);
    return answer;
}

Json::Value LeagueSample::standing() {
    return parseSample(R"({"leagueClass": 1, "leagueRank": 12, "leaguePt": 340, "umapCount": 40, "tsuyoPt": 0,
        "leagueTicketCount": 5, "leagueTeamTicketCount": 5})");
}

void DevGameServer::scriptLeague() {
    game_->scriptWith("league/info", [](const Json::Value&) {
        testkit::ActionScript script;
        script.response = LeagueSample::info();
        script.answerMembers["playerinfo"] = LeagueSample::standing();
        return script;
    });
}

}  // namespace devserver
