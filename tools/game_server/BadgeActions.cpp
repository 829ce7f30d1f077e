// The development server's answers to the badge exchange. The sample badges
// of three units stand in a fixed book with their coin prices (as the
// sample "MasterBadge.json" has them), their effects and their gain
// conditions, some met and some not. The sample player's owned badges and
// exchange coins (item 100) are kept, so that an exchange shows in the next
// "exchange/info" and in the coins the answers carry.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

using Util::JsonValue;

constexpr int kErrOwned = 10301;
constexpr int kErrGradeBelow = 10302;
constexpr int kErrConditions = 10303;
constexpr int kErrCoins = 10304;
constexpr int kCoinItemID = 100;

struct SampleBadge {
    int badgeID;
    int unitID;
    int rank;
    int price;
    const char* effect;
    // Each condition: met, then its text.
    std::vector<std::pair<bool, const char*>> conditions;
};

const std::vector<SampleBadge>& book() {
    static const std::vector<SampleBadge> kBook = {
        {1, 10000, 1, 1000, "攻击力 +5%", {{true, "城堡等级达到2"}}},
        {2, 10000, 2, 2000, "攻击力 +10%", {{true, "城堡等级达到2"}, {true, "赢得5场战斗"}}},
        {4, 10000, 3, 3000, "攻击力 +15%", {{true, "赢得5场战斗"}, {false, "赢得50场战斗"}}},
        {3, 20010, 1, 1000, "防御力 +5%", {{true, "拥有骑士"}}},
        {5, 20010, 2, 1500, "防御力 +10%", {{false, "骑士达到等级20"}}},
        {6, 20010, 3, 2500, "防御力 +15%", {{false, "骑士达到等级40"}}},
        {7, 20020, 1, 500, "体力 +5%", {{false, "拥有法师"}}},
        {8, 20020, 2, 1000, "体力 +10%", {{false, "法师达到等级20"}}},
        {9, 20020, 3, 2000, "体力 +15%", {{false, "法师达到等级40"}}},
    };
    return kBook;
}

const SampleBadge* findBadge(int badgeID) {
    for (const SampleBadge& b : book())
        if (b.badgeID == badgeID) return &b;
    return nullptr;
}

bool conditionsMet(const SampleBadge& badge) {
    for (const auto& c : badge.conditions)
        if (!c.first) return false;
    return true;
}

}  // namespace

void DevGameServer::addBadgeCoins(Json::Value& playerInfo) const {
    Json::Value coin(Json::objectValue);
    coin["itemID"] = kCoinItemID;
    coin["count"] = badgeCoins_;
    playerInfo["item_exchange"] = Json::Value(Json::arrayValue);
    playerInfo["item_exchange"].append(coin);
}

void DevGameServer::scriptBadges() {
    game_->scriptWith("exchange/info", [this](const Json::Value&) {
        testkit::ActionScript script;
        std::lock_guard<std::mutex> lock(mutex_);
        int byRank[3] = {0, 0, 0};
        Json::Value badges(Json::arrayValue);
        for (const SampleBadge& b : book()) {
            const bool owned = ownedBadges_.count(b.badgeID) != 0;
            if (owned) ++byRank[b.rank - 1];
            Json::Value e(Json::objectValue);
            e["bdgID"] = b.badgeID;
            e["haveBadge"] = owned ? 1 : 0;
            e["effectTextList"].append(b.effect);
            e["gainCond"] = Json::Value(Json::arrayValue);
            for (const auto& c : b.conditions) {
                Json::Value cond(Json::objectValue);
                cond["flag"] = c.first ? 1 : 0;
                cond["text"] = c.second;
                e["gainCond"].append(cond);
            }
            badges.append(e);
        }
        for (const int n : byRank) script.response["haveBadgeByRank"].append(n);
        script.response["badge"] = badges;
        addBadgeCoins(script.answerMembers["playerinfo"]);
        return script;
    });
    // "exchange/exchangeBadge" {"badgeID"}: a badge of the book, not owned,
    // its grade below owned, its conditions met and its price held.
    game_->scriptWith("exchange/exchangeBadge", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& id = JsonValue::member(request, "badgeID");
        const SampleBadge* badge = id.isInt() ? findBadge(id.asInt()) : nullptr;
        if (!badge) {
            script.err = kBadRequestErr;
            return script;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        bool below = badge->rank == 1;
        for (const SampleBadge& b : book())
            if (b.unitID == badge->unitID && b.rank == badge->rank - 1 && ownedBadges_.count(b.badgeID)) below = true;
        if (ownedBadges_.count(badge->badgeID)) script.err = kErrOwned;
        else if (!below) script.err = kErrGradeBelow;
        else if (!conditionsMet(*badge)) script.err = kErrConditions;
        else if (badgeCoins_ < badge->price) script.err = kErrCoins;
        if (script.err != 0) return script;
        ownedBadges_.insert(badge->badgeID);
        badgeCoins_ -= badge->price;
        script.response["badgeID"] = badge->badgeID;
        addBadgeCoins(script.answerMembers["playerinfo"]);
        return script;
    });
}

}  // namespace devserver
