// The development server's shop. "shop/itemList" answers the sample
// line-up: the worker the player has not hired (--unhired), three eggs (one
// for castle points, one for rubies, a special one), two training boosts, a
// keen refill, a unit-holding increase and a club card, each from the sample
// shop table (Resources/MasterShop.json); what is sold once leaves the
// line-up when bought.
//
// The purchases of what a spending screen lacks: "shop/buyShortageMoney",
// "shop/buyShortageFood" and "shop/buyShortageCP" {"count"}. Each is priced
// on the sample ruby table (Resources/MasterRuby.json) and paid from the
// sample player's rubies, which the server keeps from then on; a purchase the
// rubies do not cover is refused and changes nothing. The keen and food bought
// join the stock the level-ups take their costs from (LevelUpActions.cpp).
//
// A batch with a purchase ("shop/buy", "shop/buyspecial", "shop/buyCastle")
// is applied all or nothing: when the purchase is refused (10401 not for
// sale, 10404 bought already, 10400 the rubies do not cover the shortage
// purchases ahead of it together with the item's own ruby price, for an item
// priced in rubies) the shortage purchases of the batch are not applied
// either, so no ruby is spent for a refused purchase. A purchase taken
// answers its "rubyUseFlg" (1 when the shortage was bought with rubies).

#include <fstream>
#include <sstream>

#include "CastleTown/MasterData/MasterRuby.h"
#include "CastleTown/MasterData/MasterShop.h"
#include "DevGameServer.h"
#include "Util/JsonValue.h"

namespace devserver {

namespace {

// A sample master table, read once; null when it cannot be read.
template <class Table>
const Table* sampleTable(const char* file) {
    auto* table = new Table();
    std::ifstream in(std::string(GAME_SERVER_RESOURCES_DIR) + "/" + file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    if (!in || !table->initWithJsonText(json.data(), json.data() + json.size())) {
        delete table;
        return nullptr;
    }
    return table;
}

const DataBase::MasterShopArray* sampleShopTable() {
    static const DataBase::MasterShopArray* table = sampleTable<DataBase::MasterShopArray>("MasterShop.json");
    return table;
}

constexpr int kErrCantBuy = 10400;
constexpr int kErrNoItem = 10401;
constexpr int kErrBought = 10404;

// The offers besides the unhired worker, by shop ID, with what the table does
// not hold.
struct Offer {
    int id;
    bool once;  // leaves the line-up when bought
};
const Offer kOffers[] = {{201, false}, {202, false}, {203, false}, {401, false}, {402, false},
                         {501, false}, {601, true},  {701, true}};

bool isPurchase(const std::string& act) {
    return act == "shop/buy" || act == "shop/buyspecial" || act == "shop/buyCastle";
}

int shortagePrice(const std::string& act, int count) {
    const DataBase::MasterRubyArray* table = sampleRubyTable();
    if (!table || count < 1) return -1;
    if (act == "shop/buyShortageMoney") return table->calcRubyForKeen(count);
    if (act == "shop/buyShortageFood") return table->calcRubyForFood(count);
    if (act == "shop/buyShortageCP") return table->calcRubyForCastlePt(count);
    return -1;
}

}  // namespace

const DataBase::MasterRubyArray* sampleRubyTable() {
    static const DataBase::MasterRubyArray* table = sampleTable<DataBase::MasterRubyArray>("MasterRuby.json");
    return table;
}

int DevGameServer::workerFlagWord() const {
    int word = 255 | hiredWorkers_;
    const int unhired = unhiredWorkerType();
    if (unhired >= 1 && unhired <= 8 && !(hiredWorkers_ & (1 << (unhired - 1)))) word &= ~(1 << (unhired - 1));
    return word;
}

int DevGameServer::unhiredWorkerType() const {
    constexpr int kTrainer = 3;
    if (startup_.unhiredWorker != 0) return startup_.unhiredWorker;
    return startup_.player == "new" ? kTrainer : 0;
}

Json::Value DevGameServer::shopLineUp() const {
    Json::Value list(Json::arrayValue);
    const DataBase::MasterShopArray* table = sampleShopTable();
    if (!table) return list;
    auto add = [&](const DataBase::MasterShop* r) {
        Json::Value item(Json::objectValue);
        item["id"] = r->id;
        item["cat1"] = r->cat1;
        item["cat2"] = r->cat2;
        item["skey1"] = r->skey1;
        item["nameTid"] = r->nameTid;
        item["detailTid"] = r->detailTid;
        item["unitType"] = r->unitType;
        item["prime"] = r->prime;
        item["unitType2"] = r->unitType2;
        item["prime2"] = r->prime2;
        item["itemKind"] = r->itemKind;
        item["itemNum"] = r->itemNum;
        item["cstLv"] = r->cstLv;
        item["mdl"] = r->mdl;
        item["anm"] = r->anm;
        item["saleFlg"] = 1;
        if (r->cat1 == 2) item["newMark"] = 1;
        if (r->cat1 == 5) item["percent"] = 100;
        if (r->itemKind == 11) {
            item["specialEgg"] = 1;
            item["eggExchange"] = 1;
            // A limited egg: the page shows the purchases left in a balloon.
            item["buyRemainCount"] = 3;
        }
        if (r->itemKind == 13) item["memberCardInfo"]["membersCardEffectTime"] = 43200;
        list.append(item);
    };
    const int unhired = unhiredWorkerType();
    if (unhired >= 1 && (workerFlagWord() & (1 << (unhired - 1))) == 0) {
        if (const DataBase::MasterShop* worker = table->getWorkerRecord(unhired, false)) add(worker);
    }
    for (const Offer& offer : kOffers) {
        const DataBase::MasterShop* record = table->getRecord(offer.id, false);
        if (record && !(offer.once && shopBought_.count(offer.id))) add(record);
    }
    return list;
}

std::map<Json::ArrayIndex, testkit::ActionScript> DevGameServer::answerPurchaseBatch(const Json::Value& actions) {
    std::map<Json::ArrayIndex, testkit::ActionScript> answers;
    if (!actions.isArray()) return answers;
    Json::ArrayIndex purchase = actions.size();
    for (Json::ArrayIndex i = 0; i < actions.size(); ++i) {
        const std::string act = Util::JsonValue::getString(actions[i], "act");
        if (isPurchase(act)) {
            purchase = i;
            break;
        }
    }
    if (purchase == actions.size()) return answers;
    const Json::Value& buy = actions[purchase];
    // The item must be in the line-up as it stands.
    const int itemID = Util::JsonValue::isInt(buy, "itemID") ? Util::JsonValue::getInt(buy, "itemID") : 0;
    int err = 0;
    const DataBase::MasterShopArray* table = sampleShopTable();
    const DataBase::MasterShop* record = table && itemID > 0 ? table->getRecord(itemID, false) : nullptr;
    bool listed = false;
    for (const Json::Value& offer : shopLineUp()) listed = listed || offer["id"].asInt() == itemID;
    const bool worker = record && record->itemKind == 8 && record->itemNum >= 1 && record->itemNum <= 8;
    if (itemID < 1) err = kBadRequestErr;
    else if (worker && (workerFlagWord() & (1 << (record->itemNum - 1)))) err = kErrBought;
    else if (shopBought_.count(itemID)) err = kErrBought;
    else if (!listed || !record) err = kErrNoItem;
    // The shortage purchases ahead of it, paid together.
    int rubies = 0;
    std::vector<Json::ArrayIndex> shortages;
    for (Json::ArrayIndex i = 0; i < purchase; ++i) {
        const std::string act = Util::JsonValue::getString(actions[i], "act");
        const int price = shortagePrice(act, Util::JsonValue::getInt(actions[i], "count"));
        if (price < 0) continue;
        shortages.push_back(i);
        rubies += price;
    }
    // An item priced in rubies (kinds 5 and 6) is paid from the same rubies.
    if (err == 0 && record) {
        if (record->unitType == 5 || record->unitType == 6) rubies += record->prime;
        if (record->unitType2 == 5 || record->unitType2 == 6) rubies += record->prime2;
    }
    if (err == 0 && rubies > shopRubiesHeld()) err = kErrCantBuy;
    for (Json::ArrayIndex i : shortages) {
        testkit::ActionScript script;
        // Refused with its purchase: nothing was bought.
        script.response["applied"] = err == 0;
        answers[i] = script;
    }
    testkit::ActionScript answer;
    answer.err = err;
    if (err == 0) {
        shopRubiesSpent_ += rubies;
        answer.response["itemID"] = itemID;
        // Whether the shortage was paid in rubies, as the request asked.
        answer.response["rubyUseFlg"] = Util::JsonValue::getInt(buy, "rubyUseFlg") == 1 ? 1 : 0;
        if (worker) hiredWorkers_ |= 1 << (record->itemNum - 1);
        // An egg of a unit (the special egg's unit is drawn elsewhere).
        if (record->cat1 == 2 && record->itemNum >= 1) keepEggBoughtLocked(record->itemNum);
        for (const Offer& offer : kOffers)
            if (offer.id == itemID && offer.once) shopBought_.insert(itemID);
        Json::Value& info = answer.answerMembers["playerinfo"];
        info["rubyCount"] = shopRubiesHeld();
        info["castleInfo"]["workerFlag"] = workerFlagWord();
    }
    answers[purchase] = answer;
    return answers;
}

int DevGameServer::shopRubiesHeld() const {
    return (EntrySample::holdsStock(startup_.player) ? EntrySample::kRubies : EntrySample::kNewPlayerRubies) -
           shopRubiesSpent_;
}

void DevGameServer::scriptShop() {
    game_->setBatchHandler([this](const Json::Value& actions) {
        std::lock_guard<std::mutex> lock(mutex_);
        return answerPurchaseBatch(actions);
    });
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
