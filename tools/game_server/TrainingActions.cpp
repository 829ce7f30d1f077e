// The development server's answers to the training ground and the friend
// training: "training/crop" {"position", "timestamp", "exp"}, the friends'
// help for the trainee "castle/assistReceive" {"unitID"} ("traAssist"), the
// friend training's dispatch "castle/assistDispatch" and
// "castle/assistDispatch2" {"assistUserID", "assistUnitID", "unitID"(,
// "fullAssistPtFlg")} with its "winLoseData", and the collection of its
// experience ball "castle/getFriendTrainingExp" and
// "castle/getFriendTrainingExp2" (the same three members). The outcome of a
// bout follows a fixed rule on the friend, the unit and the bouts so far, so
// a road plays the same every time. A request whose members are not whole
// numbers is refused (1).

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// Bouts of a full-assist dispatch.
constexpr int kFullAssistBouts = 3;
// The sample friend's castle level and the experience of a lost, won and perfect bout.
constexpr int kFriendCastleLv = 5;
constexpr int kBoutExp[] = {60, 120, 180};

bool isID(const Json::Value& request, const char* key) {
    return Util::JsonValue::isInt(request, key) && Util::JsonValue::getInt(request, key) >= 1;
}

bool isDispatch(const Json::Value& request) {
    return isID(request, "assistUserID") && isID(request, "assistUnitID") && isID(request, "unitID");
}

}  // namespace

Json::Value DevGameServer::boutResults(const Json::Value& request, int bouts) {
    // 0 lost (flag 1), 1 won (2), 2 perfect (3), by the bout's number.
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < bouts; ++i) {
        const int64_t seed = Util::JsonValue::getInt64(request, "assistUserID") +
                             Util::JsonValue::getInt64(request, "unitID") + dispatches_ + i;
        const int kind = static_cast<int>(seed % 3);
        Json::Value result(Json::objectValue);
        result["resultFlg"] = kind + 1;
        result["resultExp"] = kBoutExp[kind];
        result["rawResultExp"] = kBoutExp[kind];
        list.append(result);
    }
    return list;
}

void DevGameServer::scriptTrainingActions() {
    game_->scriptWith("training/crop", [](const Json::Value& request) {
        if (!isID(request, "position") || !Util::JsonValue::isString(request, "timestamp") ||
            !Util::JsonValue::isInt(request, "exp") || Util::JsonValue::getInt(request, "exp") < 0)
            return refused();
        // The town has applied it already: the training starts again now.
        testkit::ActionScript script;
        Json::Value training(Json::objectValue);
        training["position"] = Util::JsonValue::getInt(request, "position");
        training["startTime"] = sampleTimeFromNow(0);
        script.answerMembers["playerinfo"]["training"].append(training);
        return script;
    });
    game_->scriptWith("castle/assistReceive", [this](const Json::Value& request) {
        if (!isID(request, "unitID")) return refused();
        testkit::ActionScript script;
        Json::Value& list = script.response["traAssist"] = Json::Value(Json::arrayValue);
        std::lock_guard<std::mutex> lock(mutex_);
        // The sample friend's help waits for the first collection only.
        if (startup_.player != "new" && !assistReceived_) {
            for (const char* name : {"ALDER", "BIRCH"}) {
                Json::Value thanks(Json::objectValue);
                thanks["userName"] = name;
                thanks["resultExp"] = 20;
                list.append(thanks);
            }
            assistReceived_ = true;
        }
        return script;
    });
    for (const char* path : {"castle/assistDispatch", "castle/assistDispatch2"}) {
        game_->scriptWith(path, [this](const Json::Value& request) {
            if (!isDispatch(request)) return refused();
            testkit::ActionScript script;
            std::lock_guard<std::mutex> lock(mutex_);
            const bool full = Util::JsonValue::getBool(request, "fullAssistPtFlg");
            Json::Value results = boutResults(request, full ? kFullAssistBouts : 1);
            // The tutorial's bout is always won.
            if (Util::JsonValue::getInt(request, "winner") == 1) results[0]["resultFlg"] = 2;
            ++dispatches_;
            Json::Value& data = script.response["winLoseData"];
            data = results[0];
            data["castleLv"] = kFriendCastleLv;
            data["resultList"] = results;
            lastBouts_ = results;
            return script;
        });
    }
    for (const char* path : {"castle/getFriendTrainingExp", "castle/getFriendTrainingExp2"}) {
        game_->scriptWith(path, [this](const Json::Value& request) {
            if (!isDispatch(request)) return refused();
            testkit::ActionScript script;
            std::lock_guard<std::mutex> lock(mutex_);
            // The results of the last dispatch, as the ball collects them.
            if (lastBouts_.isArray() && !lastBouts_.empty()) script.response["winLoseData"] = lastBouts_;
            lastBouts_ = Json::Value(Json::arrayValue);
            return script;
        });
    }
}

}  // namespace devserver
