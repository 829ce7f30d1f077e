// The development server's sample player stock for the battle entry (see
// EntrySample in DevGameServer.h).

#include "DevGameServer.h"

namespace devserver {

constexpr int EntrySample::kTicketItems[];
constexpr int EntrySample::kRaidPurchaseItems[];

void EntrySample::addStock(const StartupSettings& startup, Json::Value& playerInfo) {
    if (!holdsStock(startup.player)) return;
    playerInfo["foodCount"] = kFood;
    playerInfo["rubyCount"] = kRubies;
    Json::Value& items = playerInfo["item"];
    if (!items.isArray()) items = Json::Value(Json::arrayValue);
    auto hold = [&items](int id, int count) {
        Json::Value item(Json::objectValue);
        item["itemID"] = id;
        item["count"] = count;
        items.append(item);
    };
    if (startup.noTickets) {
        // The raid and trophy tickets gone (the event versus keeps its own).
        for (int id : kRaidPurchaseItems) hold(id, kTicketsEach);
        hold(kTicketItems[6], kTicketsEach);
        return;
    }
    for (int id : kTicketItems) hold(id, kTicketsEach);
}

}  // namespace devserver
