// The result requests of the battles the game server keeps
// ("battle/questMultiResult", "battle/subdueResult",
// "battle/subdueSpecialResult", "battle/struggleResult" {"win", "remainSec"}):
// each pays keen and castle experience by its outcome, a win a condition
// item too. The answer's "userData" row is the result screen's, its
// "playerinfo" the player's new totals, which "user/getData" keeps giving.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// The item a win brings: a condition item of the sample's (Resources/MasterItem.json).
constexpr int kWinItemID = 16;

struct Payout {
    int keen;
    int castleExp;
    int items;
};

// By "win": 0 a draw, 1 a win, 2 a loss.
constexpr Payout kPayouts[] = {{1000, 30, 0}, {3000, 60, 1}, {500, 20, 0}};

// The result screen's "battleResult": by a fallen castle (time left) or on points.
int battleResultOf(int win, int remainSec) {
    if (win == 0) return 0;
    const int byWall = remainSec > 0 ? 2 : 3;
    return win == 1 ? byWall : -byWall;
}

}  // namespace

void DevGameServer::scriptBattleResults() {
    for (const char* act : {"battle/questMultiResult", "battle/subdueResult", "battle/subdueSpecialResult",
                            "battle/struggleResult"}) {
        game_->scriptWith(act, [this](const Json::Value& request) {
            testkit::ActionScript script;
            const int win = Util::JsonValue::getInt(request, "win", -1);
            if (!Util::JsonValue::isInt(request, "win") || win < 0 || win > 2) {
                script.err = kBadRequestErr;
                return script;
            }
            const Payout& pay = kPayouts[win];
            std::lock_guard<std::mutex> lock(mutex_);
            keepStockLocked();
            keenKept_ += pay.keen;
            castleExpGained_ += pay.castleExp;
            itemsUsed_[kWinItemID] -= pay.items;

            Json::Value row(Json::objectValue);
            row["userID"] = playerID();
            row["battleResult"] = battleResultOf(win, Util::JsonValue::getInt(request, "remainSec"));
            row["reward"] = pay.keen;
            row["addMoney"] = pay.keen;
            row["totalMoney"] = pay.keen;
            row["addMoneyOrigin"] = pay.keen;
            row["rewardList"] = Json::Value(Json::arrayValue);
            if (pay.items > 0) {
                Json::Value reward(Json::objectValue);
                reward["itemKind"] = 1;
                reward["itemID"] = kWinItemID;
                reward["itemNum"] = pay.items;
                reward["rewardDisplayType"] = 3;
                row["rewardList"].append(reward);
            }
            script.response["userData"].append(row);

            Json::Value& info = script.answerMembers["playerinfo"];
            info["keenCount"] = keenKept_;
            addCastleExp(info);
            Json::Value stock(Json::objectValue);
            addItemStock(stock);
            for (const Json::Value& item : Util::JsonValue::getArray(stock, "item"))
                if (Util::JsonValue::getInt(item, "itemID") == kWinItemID) info["item"].append(item);
            return script;
        });
    }
}

int DevGameServer::castleExpGained() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return castleExpGained_;
}

void DevGameServer::addCastleExp(Json::Value& playerInfo) const {
    if (castleExpGained_ > 0) playerInfo["castleInfo"]["castleExp"] = castleExpGained_;
}

}  // namespace devserver
