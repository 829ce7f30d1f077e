// The development server's sample player stock for the battle entry (see
// EntrySample in DevGameServer.h).

#include "DevGameServer.h"

namespace devserver {

constexpr int EntrySample::kTicketItems[];

void EntrySample::addStock(const std::string& player, Json::Value& playerInfo) {
    if (!holdsStock(player)) return;
    playerInfo["foodCount"] = kFood;
    playerInfo["rubyCount"] = kRubies;
    Json::Value& items = playerInfo["item"];
    if (!items.isArray()) items = Json::Value(Json::arrayValue);
    for (int id : kTicketItems) {
        Json::Value item(Json::objectValue);
        item["itemID"] = id;
        item["count"] = kTicketsEach;
        items.append(item);
    }
}

}  // namespace devserver
