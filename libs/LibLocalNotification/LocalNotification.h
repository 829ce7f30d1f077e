#pragma once
// The device's local notifications, scheduled and shown by the Java side.
// The caller describes one as a JSON object text {"id", "interval",
// "action", "body"[, "badge"]}; the whole text goes to Java with the id and
// interval read from it, and a cancel goes by id. Without the Java methods
// nothing is scheduled, and the results still read success: no result says
// whether Java did anything. One per process; main thread only.

#include <string>

#include "engine/base/Ref.h"

namespace LibLocalNotification {

inline constexpr int kStatusSuccess = 0;

class LocalNotification : public engine::Ref {
public:
    // The Java class is in the game's own package, joined at run time.
    static constexpr const char* kGamePackagePath = "com/qorv/vornhall";
    static constexpr const char* kClassPath = "/liblocalnotification/LibLocalNotificationInvoke";
    static constexpr const char* kShowMethod = "showLocalNotification";
    static constexpr const char* kShowSignature = "(Ljava/lang/String;II)V";
    static constexpr const char* kCancelMethod = "cancxelLocalNotification";  // spelled so on the Java side
    static constexpr const char* kCancelSignature = "(I)V";

    static std::string javaClassName();

    // Made and retained on first use; purge releases and forgets it.
    static LocalNotification* getInstance();
    static void purge();
    static LocalNotification* create();
    bool init() { return true; }

    // What a description holds for the call: "id" and "interval" as whole
    // numbers (fractions cut, a missing or non-number member, or a text that
    // is not a JSON object, reads 0).
    struct Description {
        int id = 0;
        int interval = 0;
    };
    static Description readDescription(const std::string& description);

    // Calls showLocalNotification(description, interval, id).
    int notification(const std::string& description);
    int cancelNotification(int id);

private:
    LocalNotification() = default;
};

}  // namespace LibLocalNotification
