#pragma once
// What the town asked of the device's local notifications, read back from
// the Java call log: the pending notification of an ID is the last
// "notification" call for it, unless a "cancelNotification" came later.

#include <json/json.h>

#include <memory>
#include <string>

#include "java/JavaRegistry.h"

namespace testkit {

inline constexpr const char* kLocalNotificationClass = "fernwhist/brackenmoor/liblocalnotification/LocalNotification";

// The JSON of the pending notification of `id`; null when none is pending.
inline Json::Value pendingNotification(int id) {
    Json::Value pending;
    for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls()) {
        if (call.className != kLocalNotificationClass || call.args.size() != 1) continue;
        if (call.methodName == "cancelNotification" && call.args[0].asInt() == id) pending = Json::Value();
        if (call.methodName != "notification") continue;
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
