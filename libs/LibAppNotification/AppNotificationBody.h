#pragma once
// App messages as the game's nodes receive them: the platform side posts
// each on the notification-centre topic kNotification as an
// AppNotificationBody, a name, a payload text (JSON for remote notifications
// and URI-scheme launches, else empty) and a processed flag that a handler
// sets. One constant per message name, so senders and handlers never spell
// a name twice.

#include <string>

#include "engine/base/Ref.h"

namespace LibAppNotification {

inline constexpr const char* kNotification = "kNotification";

inline constexpr const char* kAppNotificationLocal = "kAppNotificationLocal";
inline constexpr const char* kAppNotificationRemote = "kAppNotificationRemote";
inline constexpr const char* kAppNotificationRemoteFetchCompletionHandler =
    "kAppNotificationRemoteFetchCompletionHandler";
inline constexpr const char* kLaunchWithURIScheme = "launchWithURIScheme";
inline constexpr const char* kApplicationWillResignActive = "applicationWillResignActive";
inline constexpr const char* kApplicationDidEnterBackground = "applicationDidEnterBackground";
inline constexpr const char* kApplicationWillEnterForeground = "applicationWillEnterForeground";
inline constexpr const char* kApplicationDidBecomeActive = "applicationDidBecomeActive";

class AppNotificationBody : public engine::Ref {
public:
    explicit AppNotificationBody(std::string name, std::string payload = std::string())
        : name_(std::move(name)), payload_(std::move(payload)) {}
    const std::string& getName() const { return name_; }
    const std::string& getPayload() const { return payload_; }
    bool isProcessed() const { return processed_; }
    void setProcessed() { processed_ = true; }

private:
    std::string name_;
    std::string payload_;
    bool processed_ = false;
};

// Posts one message on kNotification; one that no handler marked processed
// waits in AppNotification's buffer. Returns whether a handler marked it.
bool postAppNotification(const std::string& name, const std::string& payload = std::string());

}  // namespace LibAppNotification
