// The development server's rankings: the eight answers of the ranking
// window from the sample league's players (the sample friends and a few
// strangers around the player). The periods run for a day from the time of
// asking, or ended an hour ago with the next one a day away
// (StartupSettings::rankingPeriodsOver); the sub-league open beside the
// single league is the group chat's or the defence league's
// (StartupSettings::subLeagueType), and the character league is open.

#include "DevGameServer.h"

namespace devserver {

namespace {

// Builds every ranking answer from one fixed table of players, with the asking player inserted at
// rank 3. The rows helper makes the common list and hands each row with its rank to a callback,
// which adds the points of that league. RankingSample::answer picks the branch by the action name
// and may reshape the rows into teams or a shorter list. scriptRanking registers one handler per
// action, and each request builds its answer afresh, so the dates and startup settings are those
// of the moment. Scores are simple formulas that fall as the rank number grows.
constexpr int64_t kHourSec = 60 * 60;
constexpr int64_t kDaySec = 24 * kHourSec;

// The userID also decides who appears in the friend ranking: those below 300000 are kept there,
// the others are left out.
struct SamplePlayer {
    unsigned userID;
    const char* name;
    int unitID;
    const char* unitName;
    int castleLv;
};
// The league's others, best first; the player stands between the second and the third.
const SamplePlayer kOthers[] = {
    {200001, "ALDER", 10010, "剑士", 4}, {200002, "BRIAR", 10000, "士兵", 2}, {200003, "CEDAR", 10020, "弓手", 3},
    {300101, "DUNE", 10000, "士兵", 5},  {300102, "EMBER", 10010, "剑士", 3},
};

// The umap value comes from the rank passed in, 90 for rank 1 down to 40 for rank 6, and is not
// recalculated if a caller changes the rank later.
Json::Value player(const SamplePlayer& p, int rank) {
    Json::Value row(Json::objectValue);
    row["rank"] = rank;
    row["userID"] = p.userID;
    row["name"] = p.name;
    row["unitID"] = p.unitID;
    row["unitName"] = p.unitName;
    row["castleLv"] = p.castleLv;
    row["umap"] = 100 - rank * 10;
    return row;
}

// The list of rows: the others with the player third; `extra` adds each row's own members.
template <class Extra>
Json::Value rows(unsigned me, Extra extra) {
    // Five others and the player make six rows: ALDER, BRIAR, YOU, CEDAR, DUNE, EMBER.
    Json::Value list(Json::arrayValue);
    int rank = 1;
    for (std::size_t i = 0; i < sizeof kOthers / sizeof kOthers[0]; ++i) {
        // The own row goes in just before the third of the others. The table must therefore keep
        // at least three entries, or the player would be missing from every list built here.
        if (i == 2) {
            Json::Value own = player({me, "YOU", 10000, "士兵", 5}, rank);
            // The callback gets the current rank and the increment follows, so the row and its
            // extra members agree on the rank.
            extra(own, rank++);
            list.append(own);
        }
        Json::Value row = player(kOthers[i], rank);
        extra(row, rank++);
        list.append(row);
    }
    return list;
}

// Team points depend only on the team's rank, 460 for the first and 420 for the second. The member
// rows keep their own individual ranks.
Json::Value team(const Json::Value& members, int rank) {
    Json::Value t(Json::objectValue);
    t["rank"] = rank;
    t["teamPt"] = 500 - rank * 40;
    t["memberList"] = members;
    return t;
}

// The member names are parameters because the character league calls them itemID and itemValue,
// while the other leagues use item1 and number1. Each row of limits is highest rank, lowest rank
// and amount, and the bands join without a gap: 1, 2 to 3, 4 to 10.
Json::Value bands(const char* itemKey, const char* valueKey) {
    Json::Value list(Json::arrayValue);
    const int limits[][3] = {{1, 1, 300}, {2, 3, 150}, {4, 10, 50}};
    for (const auto& l : limits) {
        Json::Value b(Json::objectValue);
        b["highestRank"] = l[0];
        b["lowestRank"] = l[1];
        b[itemKey] = 3;
        b[valueKey] = l[2];
        list.append(b);
    }
    return list;
}

}  // namespace

// An action that matches no branch gets an empty object. The subLeague number decides which
// sub-league is open: 1 the group chat's, 2 the defence league's, any other value neither.
Json::Value RankingSample::answer(const std::string& act, unsigned me, bool over, int subLeague) {
    // The two times stay a day or more apart in both cases: end in one day and next in two, or end
    // an hour ago and next in one day.
    const std::string end = sampleTimeFromNow(over ? -kHourSec : kDaySec);
    const std::string next = sampleTimeFromNow(over ? kDaySec : 2 * kDaySec);
    Json::Value a(Json::objectValue);
    auto plain = [](Json::Value&, int) {};
    if (act == "league/rankingSingle") {
        a["leagueInfo"] = parseSample(R"({"class": 2, "rank": 3, "umap": 170, "requirement": 2, "min": 100,
            "max": 299, "leaguePt": 340, "tsuyoPt": 820, "maxTsuyoPt": 900})");
        a["leagueInfo"]["endDate"] = end;
        a["lastLeagueInfo"] = parseSample(R"({"class": 2, "rank": 5})");
        // The top two win dragons, the rest rubies and dango, and one is still
        // short of the battles the reward asks for.
        auto rewards = [](Json::Value& r, int rank) {
            // Rank 1 has 540 points and the player at rank 3 has 420. Rank 5 gets battleJoin in
            // place of a rewardList, so a row carries one or the other, never both.
            r["leaguePt"] = 600 - rank * 60;
            if (rank == 5) {
                r["battleJoin"] = 3;
            } else if (rank <= 2) {
                r["rewardList"] = parseSample(R"([{"itemID": 11, "value": 1}])");
            } else {
                r["rewardList"] = parseSample(R"([{"itemID": 5, "value": 50}, {"itemID": 40, "value": 2}])");
            }
        };
        a["rankingData"] = rows(me, rewards);
        // The player's neighbours again, behind the separator.
        const Json::Value around = rows(me, rewards);
        a["myVicinity"] = Json::Value(Json::arrayValue);
        // Indexes 1 to 3 are ranks 2 to 4, so the player stands in the middle between BRIAR and
        // CEDAR. Moving the player in rows means moving this window too.
        for (Json::ArrayIndex i = 1; i < 4 && i < around.size(); ++i) a["myVicinity"].append(around[i]);
        a["openSubLeagueType"] = subLeague;
        a["openCharaLeague"] = 1;
        a["openCharaLeagueUnitList"] = parseSample("[10000, 10010, 10020]");
    } else if (act == "league/rankingFriend") {
        // This answer is a bare array, so the object made above is replaced.
        a = Json::Value(Json::arrayValue);
        int rank = 1;
        for (const Json::Value& r : rows(me, plain))
            if (r["userID"].asUInt() == me || r["userID"].asUInt() < 300000) {
                Json::Value row = r;
                // Ranks are counted again over the rows that remain, so they run from 1 without
                // gaps whoever is left out. Here four rows are kept: three friends and the player.
                row["rank"] = rank++;
                a.append(row);
            }
    } else if (act == "league/rankingTsuyop") {
        a["open"] = 1;
        a["tidList"] = parseSample(R"(["RANKING_TSUYOP"])");
        a["rankingData"] = rows(me, [](Json::Value& r, int rank) {
            r["tsuyoPt"] = 1200 - rank * 100;
            r["unitCount"] = 12 - rank;
        });
    } else if (act == "league/rankingTag" || act == "league/rankingTrio") {
        const int size = act == "league/rankingTag" ? 2 : 3;
        const Json::Value everyone = rows(me, plain);
        Json::Value teams(Json::arrayValue), join(Json::arrayValue);
        // Cuts the six rows into neighbouring groups, and the condition drops a last group that
        // would be short. Pairs give three teams with the player in the second; threes give two
        // teams with the player in the first.
        for (Json::ArrayIndex first = 0; first + size <= everyone.size(); first += size) {
            Json::Value members(Json::arrayValue);
            for (int m = 0; m < size; ++m) members.append(everyone[first + m]);
            // The rank is taken from the number of teams already appended, so it must be read
            // before this team is added.
            Json::Value t = team(members, static_cast<int>(teams.size()) + 1);
            teams.append(t);
            for (const Json::Value& m : members)
                if (m["userID"].asUInt() == me) join.append(t);
        }
        a["open"] = 1;
        a["leagueInfo"]["endDate"] = end;
        a["leagueInfo"]["rewardList"] = bands("item1", "number1");
        a["rankingData"] = teams;
        a["myVicinity"] = Json::Value(Json::arrayValue);
        a["joinTeamInfo"] = join;
    } else if (act == "league/rankingGroupChat" || act == "league/rankingDefense") {
        const bool chat = act == "league/rankingGroupChat";
        // Only the flag changes with the setting; the rankings below are filled in even when the
        // league is closed.
        a["open"] = (chat ? subLeague == 1 : subLeague == 2) ? 1 : 0;
        a["rankingRewardDisplayType"] = 0;
        a["leagueInfo"]["endDate"] = end;
        a["leagueInfo"]["nextStartDate"] = next;
        a["leagueInfo"]["rewardList"] = bands("item1", "number1");
        a["tidList"] = parseSample(chat ? R"(["RANKING_GROUP_CHAT"])" : R"(["RANKING_DEFENSE"])");
        if (chat) {
            Json::Value teams(Json::arrayValue);
            const char* names[] = {"龙骑团", "YOU的群", "夜猫子"};
            for (int i = 0; i < 3; ++i) {
                Json::Value t(Json::objectValue);
                t["rank"] = i + 1;
                t["name"] = names[i];
                t["chatRoomID"] = "room" + std::to_string(i + 1);
                t["teamPt"] = 900 - i * 200;
                t["class"] = 1;
                t["group"] = 1;
                t["highlightUser"] = player(kOthers[i], i + 1);
                t["mostLowestRewardRank"] = 10;
                // A team's expected reward: rubies, a dragon, none yet.
                const int items[] = {5, 11, 0};
                // The third team gets no rewardList member at all, which differs from an empty
                // list. The first two get 100 of item 5 and 50 of item 11.
                if (items[i] != 0) {
                    t["rewardList"] = Json::Value(Json::arrayValue);
                    t["rewardList"][0]["item1"] = items[i];
                    t["rewardList"][0]["number1"] = 100 / (i + 1);
                }
                teams.append(t);
            }
            a["rankingData"] = teams;
            a["joinTeamInfo"] = Json::Value(Json::arrayValue);
            // The second team is the player's own, so this index must follow its place in names.
            a["joinTeamInfo"].append(teams[1]);
        } else {
            a["rankingData"] = rows(me, [](Json::Value& r, int rank) {
                r["defensePt"] = 400 - rank * 30;
                // Wins and losses add up to 10 at every rank, and the one draw makes the
                // battleCount of 11. Change these together.
                r["winCount"] = 10 - rank;
                r["loseCount"] = rank;
                r["drawCount"] = 1;
                r["battleCount"] = 11;
            });
            a["myVicinity"] = Json::Value(Json::arrayValue);
        }
    } else if (act == "league/rankingChara") {
        a["open"] = 1;
        a["leagueInfo"]["rewardList"] = bands("itemID", "itemValue");
        a["rankingData"] = rows(me, [](Json::Value& r, int rank) { r["charaPt"] = 800 - rank * 70; });
        a["myVicinity"] = Json::Value(Json::arrayValue);
        a["openCharaLeagueUnitList"] = parseSample("[10000, 10010, 10020]");
    }
    return a;
}

void DevGameServer::scriptRanking() {
    for (const char* act : {"league/rankingSingle", "league/rankingFriend", "league/rankingTsuyop", "league/rankingTag",
                            "league/rankingTrio", "league/rankingGroupChat", "league/rankingDefense",
                            "league/rankingChara"}) {
        // The pointer act is copied into the handler, which is sound because it points to a string
        // literal that lives as long as the program.
        game_->scriptWith(act, [this, act](const Json::Value&) {
            testkit::ActionScript script;
            // Held while the player's ID and the startup settings are read, so one answer uses a
            // consistent set of them.
            std::lock_guard<std::mutex> lock(mutex_);
            const unsigned me = playerID();
            script.response = RankingSample::answer(act, me, startup_.rankingPeriodsOver, startup_.subLeagueType);
            return script;
        });
    }
}

}  // namespace devserver
