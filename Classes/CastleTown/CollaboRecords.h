#pragma once
// The answers of the collaboration with the partner apps (Skarrow, Ostelle):
// the mission lists of "mutualEvent/mutualEventInfo" as the collaboration
// list reads them, and the send, login and receive parts the event windows
// take from the same answer. Every reader takes a member only when it holds
// the expected type; anything else leaves the default.

#include <json/json.h>

#include <map>
#include <string>
#include <vector>

namespace CslTown {
namespace CollaboRecords {

// One reward.
struct ItemList {
    int kind = 0;
    int itemID = 0;
    int value = 0;
    void initWithJson(const Json::Value& json);
};

// A mission rewarded in this game; its ID is the number of its frame.
struct ReceiveList {
    int id = 0;
    int eventID = 0;
    std::string scheme;
    std::string code;
    bool missionComplete = false;
    int productFlg = 0;
    std::vector<ItemList> itemList;
    void initWithJson(const Json::Value& json);
};

// A mission in a partner app; the send ID is its mission number.
struct SendList {
    int id = 0;
    int eventID = 0;
    int sendID = 0;
    std::string scheme;
    std::string code;
    std::string urlScheme;
    bool missionComplete = false;
    int productFlg = 0;
    void initWithJson(const Json::Value& json);
};

// Send ID -> the partner apps' entries (0 Skarrow, 1 Ostelle).
using SendMap = std::map<int, std::vector<SendList>>;

// The answer's "receiveList" elements, in order.
std::vector<ReceiveList> readReceiveList(const Json::Value& list);
// The answer's "sendList": each element an array of entries, each entry a
// record of its own. The first element that is no array ends the reading.
SendMap readSendMap(const Json::Value& list);

// What the event windows take from the same answer.
struct SendParam {
    int missionComplete = 0;
    std::string urlScheme;
    std::string packageName;
    std::string store;
};
struct LoginParam {
    std::string urlScheme;
    std::string packageName;
    std::string store;
};
struct ReceiveItem {
    int itemID = 0;
    int value = 0;
    int kind = 0;
};
struct EventAnswer {
    SendParam send;
    LoginParam login;
    int receiveFlag = 0;
    std::vector<ReceiveItem> receiveItems;
};
// "sendList"."2": each element overwrites the fields it has, so the last
// one wins; "login"; "receiveList": the last "missionComplete" and every
// element's "itemList". A missing part leaves what `answer` held.
void readEventAnswer(const Json::Value& response, EventAnswer& answer);

}  // namespace CollaboRecords
}  // namespace CslTown
