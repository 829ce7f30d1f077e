#pragma once
// The device's local notifications, scheduled on the Java side: a JSON text
// {"id", "interval" (seconds from now), "action", "body"[, "badge"]} and a
// cancel by ID. A new schedule of an ID replaces the pending one there.
// Without the Java methods nothing is scheduled. One per process; main
// thread only.

#include <string>

namespace LibLocalNotification {

class LocalNotification {
public:
    static constexpr const char* kJavaClass = "fernwhist/brackenmoor/liblocalnotification/LocalNotification";
    static constexpr const char* kNotifySignature = "(Ljava/lang/String;)V";
    static constexpr const char* kCancelSignature = "(I)V";

    static LocalNotification* getInstance();

    void notification(const std::string& jsonText);
    void cancelNotification(int id);
};

}  // namespace LibLocalNotification
