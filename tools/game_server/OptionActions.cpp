// The development server's option actions: "option/setOptions" keeps the
// options the client sends, so that "option/getOptions" reads them back at
// the next start; the shout texts of both kinds, refusing a text longer
// than kShoutLength characters (10500), one holding a banned word (10501)
// and a slot or kind that does not exist (10502); the rubies' split into
// paid and free; the trophy points, the solo total past the sample limit.

#include <algorithm>
#include <cctype>
#include <iterator>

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

namespace devserver {

namespace {

// A transfer password: 4 to 14 ASCII letters and digits.
bool goodTransferPassword(const std::string& password) {
    if (password.size() < 4 || password.size() > 14) return false;
    for (unsigned char c : password)
        if (!std::isalnum(c)) return false;
    return true;
}

std::string textOf(const Json::Value& action, const char* key) {
    return action.isObject() && action[key].isString() ? action[key].asString() : "";
}

// The auth ID the answering envelope carries ("" for none).
std::string askingAuthID() {
    const Json::Value* envelope = testkit::FakeGameServer::answeringEnvelope();
    return envelope && envelope->isObject() && (*envelope)["authID"].isString() ? (*envelope)["authID"].asString()
                                                                                 : "";
}

}  // namespace

// The account data transfer: the asking account gets a code for a password
// (10112 a password of the wrong form, 10113 the two differ); a code and its
// password find that account (10110 when they do not match one, 10111 when
// it is the asking account itself) and move it to the asking device, which
// then signs in with the account's auth ID: the device's SDK user registers
// as that account from then on. A code moves its account once.
void DevGameServer::scriptTransfer() {
    game_->scriptWith("user/getDataReplacementPassword2", [this](const Json::Value& action) {
        testkit::ActionScript script;
        script.response = Json::Value(Json::objectValue);
        const std::string password = textOf(action, "password");
        if (!goodTransferPassword(password)) {
            script.err = 10112;
            return script;
        }
        if (password != textOf(action, "rePassword")) {
            script.err = 10113;
            return script;
        }
        const std::string authID = askingAuthID();
        std::lock_guard<std::mutex> lock(mutex_);
        const auto known = users_.find(authID);
        const unsigned int id = known != users_.end() ? known->second : playerID();
        // An account the server has not met in this run is the sample player.
        const std::string owner = authID.empty() ? "dev-auth-" + std::to_string(id) : authID;
        users_.emplace(owner, id);
        for (auto it = transferCodes_.begin(); it != transferCodes_.end();)
            it = it->second.userID == id ? transferCodes_.erase(it) : std::next(it);
        const std::string code = "DV" + std::to_string(100000 + (++transferCodesIssued_ * 7919u + id) % 900000u);
        transferCodes_[code] = TransferCode{password, id, owner};
        script.response["code"] = code;
        script.response["password"] = password;
        return script;
    });
    // Both the look-up and the move check the code the same way.
    auto check = [this](const Json::Value& action, testkit::ActionScript& script) -> const TransferCode* {
        script.response = Json::Value(Json::objectValue);
        const auto found = transferCodes_.find(textOf(action, "code"));
        if (found == transferCodes_.end() || found->second.password != textOf(action, "password")) {
            script.err = 10110;
            return nullptr;
        }
        const auto asking = users_.find(askingAuthID());
        if (asking != users_.end() && asking->second == found->second.userID) {
            script.err = 10111;
            return nullptr;
        }
        return &found->second;
    };
    game_->scriptWith("user/getReplacementUserInfo2", [this, check](const Json::Value& action) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const TransferCode* account = check(action, script);
        if (!account) return script;
        script.response["name"] = renamed_.empty() ? accountName(account->userID) : renamed_;
        script.response["accessTime"] = sampleTimeFromNow(0);
        return script;
    });
    game_->scriptWith("user/dataReplacement2", [this, check](const Json::Value& action) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        const TransferCode* account = check(action, script);
        if (!account) return script;
        script.response["authID"] = account->authID;
        script.response["name"] = renamed_.empty() ? accountName(account->userID) : renamed_;
        playerID_ = account->userID;
        const auto uid = registeredUids_.find(askingAuthID());
        if (uid != registeredUids_.end()) transferredUids_[uid->second] = account->authID;
        transferCodes_.erase(textOf(action, "code"));
        return script;
    });
}

}  // namespace devserver
