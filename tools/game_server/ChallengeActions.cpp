// The development server's challenge letters (--challenge): the sample
// player arrives with a decision pending ("showChallengeItem" 1) and holds
// two copper letters (item 56) and a silver one (57); the gold letter (58)
// is listed as used up. "challengeItem/Info" lists the three with their
// counts, the player's league class 3 and the single league's top rewards
// (300 dragon medals, item 11, and 5 kibidango, item 40).
// "challengeItem/notUse" declines them; once the letters are decided (used
// through "item/useItem" or declined) the flag reads 0 and a second
// decision answers err 11010.

#include "DevGameServer.h"

namespace devserver {

namespace {

constexpr int kDecidedErr = 11010;
constexpr int kSampleClass = 3;

struct Letter {
    int itemID;
    int held;
};
constexpr Letter kLetters[] = {{56, 2}, {57, 1}, {58, 0}};

}  // namespace

void DevGameServer::addChallengeLetters(Json::Value& playerInfo) const {
    if (!startup_.challengeLetters || startup_.player == "new") return;
    Json::Value& items = playerInfo["item"];
    if (!items.isArray()) items = Json::Value(Json::arrayValue);
    for (const Letter& letter : kLetters) {
        if (letter.held < 1) continue;
        Json::Value item(Json::objectValue);
        item["itemID"] = letter.itemID;
        item["count"] = letter.held;
        items.append(item);
    }
    playerInfo["showChallengeItem"] = challengeDecided_ ? 0 : 1;
}

void DevGameServer::scriptChallengeLetters() {
    game_->scriptWith("challengeItem/Info", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        Json::Value stock(Json::objectValue);
        addItemStock(stock);
        Json::Value list(Json::arrayValue);
        for (const Letter& letter : kLetters) {
            int count = 0;
            for (const Json::Value& item : stock["item"])
                if (item["itemID"].asInt() == letter.itemID) count = item["count"].asInt();
            Json::Value entry(Json::objectValue);
            entry["itemID"] = letter.itemID;
            entry["itemCount"] = count;
            list.append(entry);
        }
        Json::Value& response = script.response;
        response["challengeItemList"] = list;
        response["class"] = kSampleClass;
        response["rewardList"] = parseSample(R"({"item1": 11, "number1": 300, "item2": 40, "number2": 5})");
        return script;
    });
    game_->scriptWith("challengeItem/notUse", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        if (challengeDecided_) {
            script.err = kDecidedErr;
            return script;
        }
        challengeDecided_ = true;
        script.answerMembers["playerinfo"]["showChallengeItem"] = 0;
        return script;
    });
}

}  // namespace devserver
