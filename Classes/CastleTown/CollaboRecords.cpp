/*
 * Turns the collaboration answers from JSON into plain records. readReceiveList and readSendMap
 * build new containers, filling one fresh record per element through its initWithJson.
 * readEventAnswer instead updates an EventAnswer the caller keeps, so members absent from a
 * response keep their earlier values there.
 */
#include "CastleTown/CollaboRecords.h"

#include "Util/JsonValue.h"

namespace CslTown {
namespace CollaboRecords {

using Util::JsonValue;

void ItemList::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "kind", kind);
    JsonValue::readInt(json, "itemID", itemID);
    JsonValue::readInt(json, "value", value);
}

void ReceiveList::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "id", id);
    JsonValue::readInt(json, "eventID", eventID);
    JsonValue::readString(json, "scheme", scheme);
    JsonValue::readString(json, "code", code);
    JsonValue::readBool(json, "missionComplete", missionComplete);
    JsonValue::readInt(json, "productFlg", productFlg);
    // Rewards are appended, so a record initialised twice would hold both lists; readReceiveList
    // starts from a new record for each element.
    for (const Json::Value& item : JsonValue::getArray(json, "itemList")) {
        ItemList reward;
        reward.initWithJson(item);
        itemList.push_back(reward);
    }
}

void SendList::initWithJson(const Json::Value& json) {
    JsonValue::readInt(json, "id", id);
    JsonValue::readInt(json, "eventID", eventID);
    JsonValue::readInt(json, "sendID", sendID);
    JsonValue::readString(json, "scheme", scheme);
    JsonValue::readString(json, "code", code);
    JsonValue::readString(json, "urlScheme", urlScheme);
    JsonValue::readBool(json, "missionComplete", missionComplete);
    JsonValue::readInt(json, "productFlg", productFlg);
}

std::vector<ReceiveList> readReceiveList(const Json::Value& list) {
    std::vector<ReceiveList> out;
    // Iterating a JSON object would walk its member values, so anything but an array is turned
    // away first.
    if (!list.isArray()) return out;
    for (const Json::Value& element : list) {
        ReceiveList record;
        record.initWithJson(element);
        out.push_back(std::move(record));
    }
    return out;
}

SendMap readSendMap(const Json::Value& list) {
    SendMap out;
    if (!list.isArray()) return out;
    for (const Json::Value& group : list) {
        // Groups read before this one stay in the result.
        if (!group.isArray()) break;
        for (const Json::Value& element : group) {
            // A fresh record each: an entry lacking a member must not show
            // the scheme or the completion of the entry before it.
            SendList record;
            record.initWithJson(element);
            // Entries with the same send ID gather in reading order: ID 5 in two groups gives
            // out[5] two records, the first group's in front. The key is read before push_back
            // moves the record away.
            out[record.sendID].push_back(std::move(record));
        }
    }
    return out;
}

void readEventAnswer(const Json::Value& response, EventAnswer& answer) {
    if (JsonValue::has(response, "receiveList")) {
        // Emptied just when the response brings a list; otherwise the earlier rewards stay. Two
        // elements with missionComplete 1 then 0, and with two items and one, leave receiveFlag 0
        // and three rewards.
        answer.receiveItems.clear();
        for (const Json::Value& element : JsonValue::getArray(response, "receiveList")) {
            JsonValue::readInt(element, "missionComplete", answer.receiveFlag);
            for (const Json::Value& item : JsonValue::getArray(element, "itemList")) {
                ReceiveItem reward;
                JsonValue::readInt(item, "itemID", reward.itemID);
                JsonValue::readInt(item, "value", reward.value);
                JsonValue::readInt(item, "kind", reward.kind);
                answer.receiveItems.push_back(reward);
            }
        }
    }
    if (JsonValue::has(response, "sendList")) {
        for (const Json::Value& element : JsonValue::getArray(JsonValue::member(response, "sendList"), "2")) {
            // Fields are overwritten one by one: if the first element has urlScheme and store and
            // the second just urlScheme, the result pairs the second's urlScheme with the first's
            // store.
            JsonValue::readInt(element, "missionComplete", answer.send.missionComplete);
            JsonValue::readString(element, "urlScheme", answer.send.urlScheme);
            JsonValue::readString(element, "packageName", answer.send.packageName);
            JsonValue::readString(element, "store", answer.send.store);
        }
    }
    if (JsonValue::has(response, "login")) {
        const Json::Value& login = JsonValue::member(response, "login");
        JsonValue::readString(login, "urlScheme", answer.login.urlScheme);
        JsonValue::readString(login, "packageName", answer.login.packageName);
        JsonValue::readString(login, "store", answer.login.store);
    }
}

}  // namespace CollaboRecords
}  // namespace CslTown
