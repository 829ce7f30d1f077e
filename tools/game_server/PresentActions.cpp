// The development server's present box: "presentBox/info2" {"pageNum"}
// answers one page of the sample presents (six a page over three pages:
// food, keen, an equipment set, an exchange item, item 36, a present titled
// from a master dialog with its options, and one whose limit has passed);
// "presentBox/receive" {"presentID"} takes one out (10604 for the expired
// one, err 1 for one not there) and "presentBox/receiveAll" {"pageNum"}
// those of a page (10605 with the counts when the expired one stays). A
// received present's food, keen or item count comes back in the answer's
// "playerinfo"; "castle/getBadgeCount2" counts the presents left. The box
// holds its presents for the server's life.

#include "DevGameServer.h"

#include <algorithm>

#include "Util/JsonValue.h"

namespace devserver {

namespace {

// Keeps a list of present IDs in presents_ and looks their contents up in a fixed table, so taking
// a present out only removes its ID. scriptPresents fills the list and registers three handlers.
// Each handler takes mutex_ first and then calls the Locked helpers, which rely on that lock and
// must not take it again. Paging goes by the current position in the list, so presents move to
// earlier pages as others are received. Expiry is checked in the handlers, not in
// receivePresentLocked.
constexpr int kErrBadRequest = 1;
constexpr int kErrExpired = 10604;
constexpr int kErrPartial = 10605;
constexpr int kPageSize = 6;
constexpr int kKindItem = 1;
constexpr int kKindBuguSet = 4;
constexpr int kKindExchange = 6;
constexpr int kItemKeen = 1;
constexpr int kItemFood = 2;

// The kind decides what receiving does: only kKindItem changes a stock, and there itemID separates
// keen and food from held items. The value is the amount granted.
struct SamplePresent {
    unsigned presentID;
    int kind;
    int itemID;
    int value;
    int hoursAgo;
    int limitHours;  // from now; negative: expired
    const char* title;
    const char* message;
    int messageTid;  // with an empty title: the master dialog of title and message
};
// The rows run from newest to oldest by hoursAgo, and the box keeps this order. findPresent
// returns the first match, so presentID must stay unique.
const SamplePresent kPresents[] = {
    {7001, kKindItem, kItemFood, 500, 1, 72, "Welcome to the town", "Food for your first crops.", 0},
    {7002, kKindItem, kItemKeen, 1000, 2, 72, "Starter keen", "Keen to build with.", 0},
    {7003, kKindBuguSet, 1, 1, 3, 240, "Hero's equipment set", "A sword and an armour for your hero.", 0},
    {7004, kKindExchange, 1, 2, 5, 240, "Exchange tickets", "Trade them at the exchange.", 0},
    {7005, kKindItem, 36, 3, 8, 120, "Tickets for the festival of the spring season", "Three tickets.", 0},
    {7006, kKindItem, kItemFood, 200, 30, -2, "Yesterday's food", "This present has expired.", 0},
    {7007, kKindItem, kItemKeen, 500, 40, 96, "", "", 89169},
    {7008, kKindItem, kItemFood, 300, 50, 96, "Apology for the login trouble", "Food for the wait.", 0},
    {7009, kKindItem, kItemKeen, 300, 60, 96, "Weekly keen", "See you next week.", 0},
    {7010, kKindItem, kItemFood, 100, 70, 96, "Harvest bonus", "Food from the farms.", 0},
    {7011, kKindItem, kItemKeen, 200, 80, 96, "Builder's keen", "For the next level.", 0},
    {7012, kKindItem, kItemFood, 150, 90, 96, "Market day", "Fresh food.", 0},
    {7013, kKindItem, kItemKeen, 100, 100, 96, "Lucky keen", "Found on the road.", 0},
};

Json::Value presentRecord(const SamplePresent& p) {
    Json::Value r(Json::objectValue);
    r["presentID"] = p.presentID;
    r["kind"] = p.kind;
    r["itemID"] = p.itemID;
    r["value"] = p.value;
    r["title"] = p.title;
    r["message"] = p.message;
    r["messageTid"] = p.messageTid;
    r["messageTidOption"] = Json::Value(Json::arrayValue);
    // Only a present with a master dialog gets options, and their order matters as they are
    // appended to an array: first a key of type 1, then a literal of type 0. Present 7007 gives
    // "500 keen" as the second; the others send an empty array.
    if (p.messageTid != 0) {
        Json::Value looked(Json::objectValue);
        looked["type"] = 1;
        looked["value"] = "PRESENT_OPTION_TOWN";
        Json::Value literal(Json::objectValue);
        literal["type"] = 0;
        literal["value"] = std::to_string(p.value) + " keen";
        r["messageTidOption"].append(looked);
        r["messageTidOption"].append(literal);
    }
    // Both dates are worked out anew for each answer, so they move with the clock: present 7006
    // with limitHours -2 always shows a limit 7200 seconds in the past, and no sample expires
    // while the server runs.
    r["createDate"] = sampleTimeFromNow(-p.hoursAgo * 3600LL);
    r["limitDate"] = sampleTimeFromNow(p.limitHours * 3600LL);
    return r;
}

// Searches the table and not the box, so a present already received is still found; callers that
// care must check presents_ too. The pointer stays valid because the table is static.
const SamplePresent* findPresent(unsigned id) {
    for (const SamplePresent& p : kPresents)
        if (p.presentID == id) return &p;
    return nullptr;
}

}  // namespace

// Returns a copy of the IDs, which lets receiveAll erase from presents_ while walking the page. A
// page below 1 counts as 1, and one just past the end gives an empty list. With 13 presents, page
// 3 starts at index 12 and holds only 7013.
std::vector<unsigned> DevGameServer::presentPageLocked(int page) const {
    std::vector<unsigned> ids;
    const int first = (std::max(1, page) - 1) * kPageSize;
    for (int i = first; i < static_cast<int>(presents_.size()) && i < first + kPageSize; ++i)
        ids.push_back(presents_[static_cast<size_t>(i)]);
    return ids;
}

int DevGameServer::presentCountLocked() const { return static_cast<int>(presents_.size()); }

// Removes the present and writes the resulting stock into playerInfo. It does not test the limit,
// so the caller must do that first. An equipment set or exchange present leaves the box without
// adding anything to playerInfo.
void DevGameServer::receivePresentLocked(unsigned id, Json::Value& playerInfo) {
    const SamplePresent* p = findPresent(id);
    presents_.erase(std::remove(presents_.begin(), presents_.end(), id), presents_.end());
    if (!p || p->kind != kKindItem) return;
    if (p->itemID == kItemFood || p->itemID == kItemKeen) {
        keepStockLocked();
        int& stock = p->itemID == kItemFood ? foodKept_ : keenKept_;
        stock += p->value;
        // This is the new total and not the amount granted, so when one page holds several food
        // presents the last write carries the sum of them all.
        playerInfo[p->itemID == kItemFood ? "foodCount" : "keenCount"] = stock;
        return;
    }
    // Held items are what the start gives less what was used: a present is a negative use.
    itemsUsed_[p->itemID] -= p->value;
    // The stock is read back after itemsUsed_ has changed, so the count sent includes this
    // present. It stays 0 if the item is not listed.
    Json::Value stock(Json::objectValue);
    addItemStock(stock);
    int held = 0;
    for (const Json::Value& item : Util::JsonValue::getArray(stock, "item"))
        if (Util::JsonValue::getInt(item, "itemID") == p->itemID) held = Util::JsonValue::getInt(item, "count");
    Json::Value item(Json::objectValue);
    item["itemID"] = p->itemID;
    item["count"] = held;
    playerInfo["item"].append(item);
}

// Each call refills the box with all the samples. The handlers capture this, so the server must
// outlive their use.
void DevGameServer::scriptPresents() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        presents_.clear();
        for (const SamplePresent& p : kPresents) presents_.push_back(p.presentID);
    }
    game_->scriptWith("presentBox/info2", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const int asked = Util::JsonValue::getInt(request, "pageNum", 1);
        std::lock_guard<std::mutex> lock(mutex_);
        const int total = presentCountLocked();
        // Rounds up, and keeps one page for an empty box: 13 presents give (13 + 5) / 6 = 3 pages,
        // none gives 1.
        const int pages = std::max(1, (total + kPageSize - 1) / kPageSize);
        // A page beyond the last is brought back to it, as can happen after presents were taken:
        // asking for 9 of 3 answers page 3.
        const int page = std::min(std::max(1, asked), pages);
        Json::Value list(Json::arrayValue);
        for (unsigned id : presentPageLocked(page))
            if (const SamplePresent* p = findPresent(id)) list.append(presentRecord(*p));
        script.response["itemList"] = list;
        script.response["totalNum"] = total;
        script.response["nowPageNum"] = page;
        script.response["totalPageNum"] = pages;
        return script;
    });
    game_->scriptWith("presentBox/receive", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& id = request["presentID"];
        std::lock_guard<std::mutex> lock(mutex_);
        // An ID that is missing or not an unsigned integer becomes a null pointer here and ends as
        // err 1 below, like one that was already received.
        const SamplePresent* p = id.isUInt() ? findPresent(id.asUInt()) : nullptr;
        if (!p || std::find(presents_.begin(), presents_.end(), p->presentID) == presents_.end()) {
            script.err = kErrBadRequest;
            return script;
        }
        // Tested after the presence check and before anything is removed, so an expired present
        // stays in the box and gives the same error again.
        if (p->limitHours < 0) {
            script.err = kErrExpired;
            return script;
        }
        Json::Value playerInfo(Json::objectValue);
        receivePresentLocked(p->presentID, playerInfo);
        script.response = Json::Value(Json::objectValue);
        if (!playerInfo.empty()) script.answerMembers["playerinfo"] = playerInfo;
        return script;
    });
    game_->scriptWith("presentBox/receiveAll", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const int page = Util::JsonValue::getInt(request, "pageNum", 1);
        std::lock_guard<std::mutex> lock(mutex_);
        int received = 0;
        int kept = 0;
        Json::Value playerInfo(Json::objectValue);
        // Unlike info2, the page is not brought back to the last one, so a page just past the end
        // receives nothing. On the full box, page 1 receives five presents and keeps 7006, which
        // gives receiptNum 5, noReceiptNum 1 and the partial error.
        for (unsigned id : presentPageLocked(page)) {
            const SamplePresent* p = findPresent(id);
            if (p && p->limitHours < 0) {
                ++kept;
                continue;
            }
            receivePresentLocked(id, playerInfo);
            ++received;
        }
        script.response["receiptNum"] = received;
        if (kept > 0) {
            script.err = kErrPartial;
            script.response["noReceiptNum"] = kept;
        }
        if (!playerInfo.empty()) script.answerMembers["playerinfo"] = playerInfo;
        return script;
    });
}

}  // namespace devserver
