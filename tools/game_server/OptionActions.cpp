// The development server's option actions: "option/setOptions" keeps the
// options the client sends, so that "option/getOptions" reads them back at
// the next start; the shout texts of both kinds, refusing a text longer
// than kShoutLength characters (10500), one holding a banned word (10501)
// and a slot or kind that does not exist (10502); the rubies' split into
// paid and free; the trophy points, the solo total past the sample limit.

#include <algorithm>

#include "DevGameServer.h"

namespace devserver {

namespace {

constexpr std::size_t kShoutLength = 16;   // the sample's master value 464
const char* const kBannedWords[] = {"笨蛋", "idiot"};
constexpr int kFreeRubies = 120;           // of the sample player's rubies

// Characters of a UTF-8 text (its bytes that start one).
std::size_t characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

int intOf(const Json::Value& action, const char* key, int fallback) {
    return action.isObject() && action[key].isInt() ? action[key].asInt() : fallback;
}

}  // namespace

int DevGameServer::presentCodeErr(const std::string& code) {
    static const struct {
        const char* code;
        int err;
    } kCodes[] = {
        {"GIFT0000001", 0},     {"NOEVENT0001", 10901}, {"ENDED000001", 10902},
        {"GOTTEN00001", 10903}, {"USED0000001", 10904}, {"BROKEN00001", 10906},
    };
    if (code.size() != kPresentCodeLength) return 10900;
    for (const auto& c : kCodes)
        if (code == c.code) return c.err;
    return 10905;
}

void DevGameServer::scriptOptions() {
    game_->scriptWith("option/getOptions", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        script.response["optionList"] = options_;
        return script;
    });
    game_->scriptWith("option/setOptions", [this](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = Json::Value(Json::objectValue);
        if (!action.isObject() || !action["options"].isObject()) {
            script.err = 10502;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& key : action["options"].getMemberNames())
            if (action["options"][key].isInt()) options_[key] = action["options"][key].asInt();
        return script;
    });
    game_->scriptWith("option/getShoutMessage", [this](const Json::Value& action) {
        testkit::ActionScript script;
        const int kind = intOf(action, "kind", 0);
        if (kind != 1 && kind != 2) {
            script.err = 10502;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        script.response = Json::Value(Json::arrayValue);
        for (int n = 1; n <= 4; ++n) {
            Json::Value slot(Json::objectValue);
            slot["shoutID"] = n;
            slot["message"] = shouts_[static_cast<std::size_t>(kind - 1)][static_cast<std::size_t>(n - 1)];
            script.response.append(slot);
        }
        return script;
    });
    game_->scriptWith("option/setShoutMessage", [this](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = Json::Value(Json::objectValue);
        const int kind = intOf(action, "kind", 0);
        const int id = action.isObject() && action["shoutID"].isUInt() ? action["shoutID"].asInt() : 0;
        const bool hasText = action.isObject() && action["message"].isString();
        if ((kind != 1 && kind != 2) || id < 1 || id > 4 || !hasText) {
            script.err = 10502;
            return script;
        }
        const std::string message = action["message"].asString();
        if (characters(message) > kShoutLength) {
            script.err = 10500;
            return script;
        }
        for (const char* word : kBannedWords)
            if (message.find(word) != std::string::npos) {
                script.err = 10501;
                return script;
            }
        std::lock_guard<std::mutex> lock(mutex_);
        shouts_[static_cast<std::size_t>(kind - 1)][static_cast<std::size_t>(id - 1)] = message;
        return script;
    });
    game_->scriptWith("user/getRubyBreakdown", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const int held = std::max(0, shopRubiesHeld());
        const int free = std::min(held, kFreeRubies);
        script.response["rubyCount"] = held - free;
        script.response["freeRubyCount"] = free;
        return script;
    });
    // Present codes: one sample code per answer; a good code redeems once.
    game_->scriptWith("option/inputEventCode", [this](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = Json::Value(Json::objectValue);
        const std::string code =
            action.isObject() && action["serialCode"].isString() ? action["serialCode"].asString() : "";
        script.err = presentCodeErr(code);
        if (script.err == 0) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!presentCodesUsed_.insert(code).second) script.err = 10904;
        }
        return script;
    });
    // The solo total is past the sample limit (3000): its remaining points show 0.
    game_->script("option/getTotalTrophyPoint", parseSample(R"({
        "totalTrophyPointList": {"1": 3250, "2": 1180},
        "trophyCountD1": 7, "trophyCountD2": 3, "trophyCountD3": 1})"));
}

}  // namespace devserver
