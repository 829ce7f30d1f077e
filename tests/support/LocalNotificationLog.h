#pragma once
// What the town asked of the device's local notifications, read back from
// the Java call log: the pending notification of an ID is the last
// "showLocalNotification" call for it, unless a "cancxelLocalNotification"
// came later.

#include <json/json.h>

#include <memory>
#include <string>

#include "java/JavaRegistry.h"

namespace testkit {

inline constexpr const char* kLocalNotificationClass = "com/qorv/vornhall/liblocalnotification/LibLocalNotificationInvoke";
inline constexpr const char* kShowNotification = "showLocalNotification";
inline constexpr const char* kCancelNotification = "cancxelLocalNotification";

// The JSON of the pending notification of `id`; null when none is pending.
inline Json::Value pendingNotification(int id) {
    Json::Value pending;
    for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls()) {
        if (call.className != kLocalNotificationClass || call.args.empty()) continue;
        if (call.methodName == kCancelNotification && call.args[0].asInt() == id) pending = Json::Value();
        if (call.methodName != kShowNotification || call.args.size() != 3 || call.args[2].asInt() != id) continue;
        Json::Value json;
        Json::CharReaderBuilder builder;
        std::string errors;
        const std::string& text = call.args[0].asString();
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        if (reader->parse(text.data(), text.data() + text.size(), &json, &errors) && json.isObject() &&
            json["id"].asInt() == id) {
            pending = json;
        }
    }
    return pending;
}

inline bool isNotificationPending(int id) { return !pendingNotification(id).isNull(); }

// The pending notification's "interval", -1 when none is pending.
inline int pendingInterval(int id) {
    const Json::Value json = pendingNotification(id);
    return json.isNull() ? -1 : json["interval"].asInt();
}

// Calls of the local-notification library of one method.
inline int localNotificationCalls(const std::string& method) {
    int n = 0;
    for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls()) {
        n += call.className == kLocalNotificationClass && call.methodName == method;
    }
    return n;
}

}  // namespace testkit
