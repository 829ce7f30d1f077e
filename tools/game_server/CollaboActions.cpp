// The development server's sample collaboration (docs/dev-game-server.md).
// With the start-up setting `collabo` the sample player's town holds a
// running collaboration event behind the HUD's event button: "general"
// event 1 of Resources/MasterCollaboEvent.json (its shop, subdue and special
// subdue buttons), "aot" event 9, "promo" event 7 (the promotion window).
// "mutualEvent/mutualEventInfo" answers the missions of the partner apps
// Skarrow and Ostelle: one received mission done, mission 1 done in both
// apps and mission 2 in Skarrow only; "mutualEvent/setUrlScheme" takes any
// scheme text. "error" is the general event whose mission lists answer err
// 13000, "scheme-error" the same with the scheme report refused (13002).

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kErrCollabo = 13000;
constexpr int kErrScheme = 13002;

Json::Value sendEntry(int id, int sendID, const char* app, bool complete) {
    Json::Value e(Json::objectValue);
    e["id"] = id;
    e["eventID"] = 1;
    e["sendID"] = sendID;
    e["scheme"] = app;
    e["code"] = "M" + std::to_string(sendID);
    e["urlScheme"] = std::string(app) + "://mission/" + std::to_string(sendID);
    e["missionComplete"] = complete;
    e["productFlg"] = 0;
    return e;
}

// The collaboration list reads the completion as a bool, the event windows as 0 or 1.
Json::Value receiveEntry(int id, bool complete, bool asNumber) {
    Json::Value e(Json::objectValue);
    e["id"] = id;
    e["eventID"] = 1;
    e["scheme"] = "vornhall";
    e["code"] = "R" + std::to_string(id);
    e["missionComplete"] = asNumber ? Json::Value(complete ? 1 : 0) : Json::Value(complete);
    e["productFlg"] = 0;
    Json::Value item(Json::objectValue);
    item["kind"] = 1;
    item["itemID"] = 1;
    item["value"] = 500 * id;
    e["itemList"].append(item);
    return e;
}

}  // namespace

int CollaboSample::eventID(const std::string& collabo) {
    if (collabo == "general" || collabo == "error" || collabo == "scheme-error") return kGeneralEventID;
    if (collabo == "aot") return kAOTEventID;
    if (collabo == "promo") return kPromotionEventID;
    return 0;
}

void CollaboSample::addTownData(const std::string& collabo, Json::Value& response) {
    const int id = eventID(collabo);
    if (id == 0) return;
    Json::Value event(Json::objectValue);
    event["id"] = id;
    event["startDate"] = sampleTimeFromNow(-86400);
    event["endDate"] = sampleTimeFromNow(13 * 86400);
    event["fesLeagueID"] = 0;
    event["missionCompleteView"] = 0;
    response["eventData"] = event;
}

Json::Value CollaboSample::info(bool promotion) {
    Json::Value answer(Json::objectValue);
    Json::Value& received = answer["receiveList"] = Json::Value(Json::arrayValue);
    received.append(receiveEntry(1, true, promotion));
    received.append(receiveEntry(2, promotion, promotion));
    if (promotion) {
        // The promotion window reads the partner's mission under "sendList"."2".
        Json::Value promoted(Json::objectValue);
        promoted["missionComplete"] = 1;
        promoted["urlScheme"] = "ostelle://reward";
        // The install check goes by the partner's package name.
        promoted["packageName"] = kOstellePackage;
        promoted["store"] = kOstelleStore;
        answer["sendList"]["2"].append(promoted);
    } else {
        Json::Value& sent = answer["sendList"] = Json::Value(Json::arrayValue);
        for (int s = 0; s < 3; ++s) {
            Json::Value group(Json::arrayValue);
            group.append(sendEntry(10 + s, s, "skarrow", s < 2));
            group.append(sendEntry(20 + s, s, "ostelle", s < 1));
            sent.append(group);
        }
    }
    Json::Value& login = answer["login"] = Json::Value(Json::objectValue);
    login["urlScheme"] = "ostelle://login";
    login["packageName"] = kOstellePackage;
    login["store"] = kOstelleStore;
    return answer;
}

void DevGameServer::scriptCollabo() {
    game_->scriptWith("mutualEvent/mutualEventInfo", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        if (startup_.collabo == "error") {
            script.err = kErrCollabo;
            return script;
        }
        script.response = CollaboSample::info(startup_.collabo == "promo");
        return script;
    });
    game_->scriptWith("mutualEvent/setUrlScheme", [this](const Json::Value& request) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        if (startup_.collabo == "scheme-error" || !Util::JsonValue::isString(request, "urlScheme")) script.err = kErrScheme;
        return script;
    });
}

}  // namespace devserver
