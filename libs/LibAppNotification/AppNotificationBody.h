#pragma once
// App messages as the game's nodes receive them: the platform side posts
// each on the notification-centre topic kNotification as an
// AppNotificationBody, a name and a processed flag that a handler sets.
// One constant per message name, so senders and handlers never spell a
// name twice.

#include <string>

#include "engine/base/Ref.h"

namespace LibAppNotification {

inline constexpr const char* kNotification = "kNotification";

inline constexpr const char* kApplicationWillResignActive = "applicationWillResignActive";
inline constexpr const char* kApplicationDidBecomeActive = "applicationDidBecomeActive";
inline constexpr const char* kLaunchWithURIScheme = "launchWithURIScheme";

class AppNotificationBody : public engine::Ref {
public:
    explicit AppNotificationBody(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const { return name_; }
    bool isProcessed() const { return processed_; }
    void setProcessed() { processed_ = true; }

private:
    std::string name_;
    bool processed_ = false;
};

// Posts one message on kNotification; whether a handler marked it processed.
bool postAppNotification(const std::string& name);

}  // namespace LibAppNotification
