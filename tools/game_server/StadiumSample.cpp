// The development server's stadium: the sample player's schedule and passes
// (read with "user/getData"), the stadium information, the use of a pass,
// the battle check and the reward that ends a run.

#include <chrono>

#include "DevGameServer.h"
#include "Util/DateTime.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

// The clock is read on each call, so a negative offset gives a time before the request and a
// positive one a time after it.
std::string timeFromNow(int64_t offsetSec) {
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    Util::DateTime t;
    t.setPastSec(static_cast<int32_t>(now + offsetSec));
    return t.toString(0);
}

Json::Value sideJson(const StadiumSample::Side& side) {
    Json::Value out(Json::objectValue);
    out["ticketID"] = side.ticketID;
    out["winCount"] = side.winCount;
    out["loseCount"] = side.loseCount;
    out["isBattleEntry"] = side.isBattleEntry;
    return out;
}

// 0 single, 1 multi, -1 a pass of neither list.
int sideOfPass(int pass) {
    // The result indexes the two sides. Both single passes map to side 0, so they share one run
    // slot.
    if (pass == StadiumSample::kSinglePass || pass == StadiumSample::kSinglePass2) return 0;
    if (pass == StadiumSample::kMultiPass) return 1;
    return -1;
}

}  // namespace

Json::Value StadiumSample::schedule() {
    Json::Value out = parseSample(R"({"castleLv": 1, "passWinMax": 5, "passLoseMax": 3,
                                      "viewPass": {"single": [61, 60], "multi": [70]}})");
    // The window moves with the clock: it opens one day (86400 seconds) before the call and closes
    // 30 days after it, so the stadium is open whenever this is read.
    out["startDate"] = timeFromNow(-86400);
    out["endDate"] = timeFromNow(86400 * 30);
    return out;
}

// The whole stock is listed, including a pass whose count has dropped to 0, because using a pass
// lowers its count without erasing the entry.
Json::Value StadiumSample::items() const {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, count] : held) {
        Json::Value item(Json::objectValue);
        item["itemID"] = id;
        item["count"] = count;
        list.append(item);
    }
    return list;
}

Json::Value StadiumSample::passInfo() const {
    Json::Value out(Json::objectValue);
    out["passInfo"]["single"] = sideJson(sides[0]);
    out["passInfo"]["multi"] = sideJson(sides[1]);
    return out;
}

// Each handler takes mutex_ before it touches stadium_, since the helpers it calls take no lock
// themselves.
void DevGameServer::scriptStadium() {
    game_->scriptWith("stadium/getInfo", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        script.response = stadium_.passInfo();
        return script;
    });
    game_->scriptWith("stadium/usePass", [this](const Json::Value& action) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const int pass = Util::JsonValue::getInt(action, "stadiumPass");
        const int side = sideOfPass(pass);
        auto held = stadium_.held.find(pass);
        // The order matters: a pass of neither list gives side -1, which must be caught before it
        // indexes sides, and the end check must come before held->second is read. A side already
        // in a run refuses a second pass, and a refusal leaves the stock as it was.
        if (side < 0 || held == stadium_.held.end() || held->second < 1 || stadium_.sides[side].ticketID != 0) {
            script.err = StadiumSample::kNoPass;
            return script;
        }
        --held->second;
        stadium_.sides[side] = StadiumSample::Side{pass, 0, 0, 1};
        script.answerMembers["playerinfo"]["item"] = stadium_.items();
        return script;
    });
    game_->scriptWith("stadium/checkJoinBattle", [this](const Json::Value& action) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        // Mode 2 picks the multi side and any other value the single one; the reward request below
        // marks multi with kind 1 instead.
        const int side = Util::JsonValue::getInt(action, "battleMode") == 2 ? 1 : 0;
        if (stadium_.sides[side].ticketID == 0 || stadium_.sides[side].isBattleEntry == 0)
            script.err = StadiumSample::kNoPass;
        return script;
    });
    game_->scriptWith("stadium/receiveReward", [this](const Json::Value& action) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        StadiumSample::Side& side = stadium_.sides[Util::JsonValue::getInt(action, "kind") == 1 ? 1 : 0];
        // Set before the early return, so a side without a run answers an empty list and no error.
        script.response = Json::Value(Json::arrayValue);
        if (side.ticketID == 0) return script;
        // Money by the wins, and one pass back after a run without a loss.
        Json::Value money = parseSample(R"({"rewardNum": 1, "itemKind": 1, "itemID": 0})");
        // No wins pay 500, and five wins pay 500 * 6 = 3000.
        money["itemCount"] = 500 * (side.winCount + 1);
        script.response.append(money);
        if (side.loseCount == 0) {
            Json::Value pass = parseSample(R"({"rewardNum": 2, "itemKind": 2, "itemCount": 1})");
            pass["itemID"] = side.ticketID;
            script.response.append(pass);
            ++stadium_.held[side.ticketID];
            script.answerMembers["playerinfo"]["item"] = stadium_.items();
        }
        // The reset comes last because side is a reference into stadium_, and the money and the
        // returned pass are worked out from its old values.
        side = StadiumSample::Side();
        return script;
    });
}

}  // namespace devserver
