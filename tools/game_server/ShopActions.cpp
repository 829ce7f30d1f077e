// The development server's answers to the purchases of what a spending
// screen lacks: "shop/buyShortageMoney", "shop/buyShortageFood" and
// "shop/buyShortageCP" {"count"}. Each is priced on the sample ruby table
// (Resources/MasterRuby.json) and paid from the sample player's rubies,
// which the server keeps from then on; the keen and food bought join the
// stock the level-ups take their costs from (LevelUpActions.cpp). A purchase
// the rubies do not cover is refused and changes nothing.

#include <fstream>
#include <sstream>

#include "CastleTown/MasterData/MasterRuby.h"
#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

constexpr int kBadRequestErr = 1;

}  // namespace

const DataBase::MasterRubyArray* sampleRubyTable() {
    static const DataBase::MasterRubyArray* table = [] {
        auto* rubies = new DataBase::MasterRubyArray();
        std::ifstream file(std::string(GAME_SERVER_RESOURCES_DIR) + "/MasterRuby.json", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        const std::string json = text.str();
        if (!file || !rubies->initWithJsonText(json.data(), json.data() + json.size())) {
            delete rubies;
            return static_cast<DataBase::MasterRubyArray*>(nullptr);
        }
        return rubies;
    }();
    return table;
}

int DevGameServer::shopRubiesHeld() const {
    return (EntrySample::holdsStock(startup_.player) ? EntrySample::kRubies : 0) - shopRubiesSpent_;
}

void DevGameServer::scriptShop() {
    struct Shortage {
        const char* act;
        int (DataBase::MasterRubyArray::*price)(int) const;
        int DevGameServer::*stock;  // what the purchase adds to, when the server keeps it
    };
    static const Shortage kShortages[] = {
        {"shop/buyShortageMoney", &DataBase::MasterRubyArray::calcRubyForKeen, &DevGameServer::keenKept_},
        {"shop/buyShortageFood", &DataBase::MasterRubyArray::calcRubyForFood, &DevGameServer::foodKept_},
        {"shop/buyShortageCP", &DataBase::MasterRubyArray::calcRubyForCastlePt, nullptr},
    };
    for (const Shortage& shortage : kShortages) {
        game_->scriptWith(shortage.act, [this, shortage](const Json::Value& request) {
            testkit::ActionScript script;
            const DataBase::MasterRubyArray* table = sampleRubyTable();
            if (!table || !Util::JsonValue::isInt(request, "count") || Util::JsonValue::getInt(request, "count") < 1) {
                script.err = kBadRequestErr;
                return script;
            }
            const int price = (table->*shortage.price)(Util::JsonValue::getInt(request, "count"));
            std::lock_guard<std::mutex> lock(mutex_);
            if (price > shopRubiesHeld()) {
                script.err = kRubyShortErr;
                return script;
            }
            shopRubiesSpent_ += price;
            if (shortage.stock) {
                keepStockLocked();
                this->*shortage.stock += Util::JsonValue::getInt(request, "count");
            }
            script.response["rubyCount"] = shopRubiesHeld();
            script.answerMembers["playerinfo"]["rubyCount"] = shopRubiesHeld();
            return script;
        });
    }
}

}  // namespace devserver
