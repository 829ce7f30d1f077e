// The development server's answers to the use of an item: "item/useItem"
// {"itemID", "unitID", optional "fastFriendTraining"} for the cool-time reset
// items (12 to 14), the assist-point recoveries (15 full, 26 single), the
// treasure hunt's reset (46), and the condition items (16 to 18 raise a
// unit's condition level, 19 its mode; the client applies the change). The
// item is taken from what the sample player holds and the server keeps the
// count from then on; an item the player does not hold is
// refused (11004), any other item (11000). It also gives the sample player
// its friend-training club card, condition items, treasure tickets
// (47) and kibidango (40, for the laboratory's kibidango crafts), and, with --treasure-cool, an idle vault
// whose treasure hunt cools down for an hour and three reset items. A
// challenge letter (--challenge) is taken once: its use decides the letters.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kIllegalItemErr = 11000;
constexpr int kNotEnoughErr = 11004;
constexpr int kChallengeDecidedErr = 11010;
constexpr int kTreasureReset = 46;
constexpr int kTreasureResetsHeld = 3;
constexpr int kConditionItemFirst = 16;
constexpr int kConditionItemLast = 19;
constexpr int kConditionItemsHeld = 3;
constexpr int kTreasureTicket = 47;
constexpr int kTreasureTicketsHeld = 2;
constexpr int kKibidango = 40;
constexpr int kKibidangosHeld = 3;

// The single assist-point recovery.
constexpr int kAssistSingle = 26;
constexpr int kAssistFull = 15;

bool usable(int itemID) {
    return (itemID >= 12 && itemID <= 15) || itemID == kTreasureReset || itemID == kAssistSingle ||
           (itemID >= kConditionItemFirst && itemID <= kConditionItemLast) ||
           isChallengeLetter(itemID);
}

// The count the answer to "user/getData" gives the item, before any use.
int heldAtStart(const Json::Value& playerInfo, int itemID) {
    for (const Json::Value& item : Util::JsonValue::getArray(playerInfo, "item"))
        if (Util::JsonValue::getInt(item, "itemID") == itemID) return Util::JsonValue::getInt(item, "count");
    return 0;
}

void setHeld(Json::Value& playerInfo, int itemID, int count) {
    Json::Value& items = playerInfo["item"];
    if (!items.isArray()) items = Json::Value(Json::arrayValue);
    for (Json::Value& item : items) {
        if (Util::JsonValue::getInt(item, "itemID") == itemID) {
            item["count"] = count;
            return;
        }
    }
    Json::Value item(Json::objectValue);
    item["itemID"] = itemID;
    item["count"] = count;
    items.append(item);
}

}  // namespace

void DevGameServer::addItemStock(Json::Value& playerInfo) const {
    if (startup_.player == "new") return;
    // The friend-training club card of the sample shop (Resources/MasterShop.json), valid three more days.
    Json::Value card(Json::objectValue);
    card["id"] = 1;
    card["cardKind"] = 1;
    card["endTime"] = sampleTimeFromNow(3 * 24 * 3600);
    playerInfo["membersCard"] = Json::Value(Json::arrayValue);
    playerInfo["membersCard"].append(card);
    // Assist-point recoveries for the friend training: three singles and one full.
    if (heldAtStart(playerInfo, kAssistSingle) == 0) setHeld(playerInfo, kAssistSingle, 3);
    if (heldAtStart(playerInfo, kAssistFull) == 0) setHeld(playerInfo, kAssistFull, 1);
    for (int itemID = kConditionItemFirst; itemID <= kConditionItemLast; ++itemID)
        setHeld(playerInfo, itemID, kConditionItemsHeld);
    setHeld(playerInfo, kTreasureTicket, kTreasureTicketsHeld);
    if (heldAtStart(playerInfo, kKibidango) == 0) setHeld(playerInfo, kKibidango, kKibidangosHeld);
    if (startup_.treasureIdle) {
        Json::Value& vault = playerInfo["vault"][0];
        if (vault.isObject()) {
            vault.removeMember("isBuild");
            vault.removeMember("vaultState");
        }
    }
    if (startup_.treasureCool) {
        setHeld(playerInfo, kTreasureReset, kTreasureResetsHeld);
        Json::Value& vault = playerInfo["vault"][0];
        if (vault.isObject()) {
            vault.removeMember("isBuild");
            vault.removeMember("vaultState");
            vault.removeMember("lvUpEndTime");
            if (!treasureReset_) vault["treasureHuntCoolTime"] = sampleTimeFromNow(3600);
        }
    }
    addChallengeLetters(playerInfo);
    for (const auto& [itemID, used] : itemsUsed_) setHeld(playerInfo, itemID, heldAtStart(playerInfo, itemID) - used);
}

void DevGameServer::scriptItems() {
    // The rewards of any struggle report: keen and a treasure ticket.
    game_->script("news/getStruggleReward",
                  parseSample(R"({"rewardList": [{"kind": 1, "itemID": 1, "count": 500},
                                                 {"kind": 1, "itemID": 47, "count": 1}]})"));
    game_->scriptWith("item/useItem", [this](const Json::Value& request) {
        testkit::ActionScript script;
        if (!Util::JsonValue::isInt(request, "itemID") || !Util::JsonValue::isInt(request, "unitID")) {
            script.err = kBadRequestErr;
            return script;
        }
        const int itemID = Util::JsonValue::getInt(request, "itemID");
        if (!usable(itemID)) {
            script.err = kIllegalItemErr;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        Json::Value stock(Json::objectValue);
        addItemStock(stock);
        const int held = heldAtStart(stock, itemID);
        if (held < 1) {
            script.err = kNotEnoughErr;
            return script;
        }
        if (isChallengeLetter(itemID) && challengeDecided_) {
            script.err = kChallengeDecidedErr;
            return script;
        }
        ++itemsUsed_[itemID];
        if (itemID == kTreasureReset) treasureReset_ = true;
        Json::Value& info = script.answerMembers["playerinfo"];
        setHeld(info, itemID, held - 1);
        if (isChallengeLetter(itemID)) {
            challengeDecided_ = true;
            info["showChallengeItem"] = 0;
        }
        return script;
    });
}

}  // namespace devserver
