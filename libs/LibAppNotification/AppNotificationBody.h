#pragma once
// App messages as the game's nodes receive them: the platform side posts
// each on the notification-centre topic kNotification as an
// AppNotificationBody, a name, a payload text (as a rule a JSON object; may
// be empty) and a processed flag that a listener sets once it has acted.
// One constant per message name, so senders and listeners never spell a
// name twice.

#include <string>

#include "engine/base/Ref.h"

namespace LibAppNotification {

inline constexpr const char* kNotification = "kNotification";
inline constexpr int kStatusSuccess = 0;
inline constexpr int kStatusFail = -1;
inline constexpr int EMPTY_INT = static_cast<int>(0xDEADDEAD);
inline constexpr const char* EMPTY_JSON_OBJECT = "{}";
inline constexpr const char* EMPTY_STRING = "";

inline constexpr const char* kAppNotificationLocal = "kAppNotificationLocal";
inline constexpr const char* kAppNotificationRemote = "kAppNotificationRemote";
inline constexpr const char* kAppNotificationRemoteFetchCompletionHandler =
    "kAppNotificationRemoteFetchCompletionHandler";
inline constexpr const char* kLaunchWithURIScheme = "launchWithURIScheme";
inline constexpr const char* kApplicationWillResignActive = "applicationWillResignActive";
inline constexpr const char* kApplicationDidEnterBackground = "applicationDidEnterBackground";
inline constexpr const char* kApplicationWillEnterForeground = "applicationWillEnterForeground";
inline constexpr const char* kApplicationDidBecomeActive = "applicationDidBecomeActive";

// The running number of the bodies made in this process.
extern int _id_numbering;

class AppNotificationBody : public engine::Ref {
public:
    // An auto-released body, not processed.
    static AppNotificationBody* create(const std::string& name, const std::string& payload);
    ~AppNotificationBody() override;

    int getId() const { return mId; }
    const std::string& getName() const { return mName; }
    const std::string& getPayload() const { return mPayload; }
    // Seconds since the epoch, set when the body is sent.
    double getTime() const { return mTime; }
    void setTime(double seconds) { mTime = seconds; }
    const std::string& getText2() const { return mText2; }
    bool isProcessed() const { return mbProcessed; }
    void setProcessed(bool processed = true) { mbProcessed = processed; }
    // An object a sender hangs on the message; retained until the body goes.
    engine::Ref* getObject() const { return mpObject; }
    void setObject(engine::Ref* object);

    AppNotificationBody(std::string name, std::string payload);

private:
    int mId;
    std::string mName;
    std::string mPayload;
    double mTime = 0.0;
    std::string mText2;
    bool mbProcessed = false;
    engine::Ref* mpObject = nullptr;
};

// Sends one message through AppNotification's queue (posted at once);
// returns whether a listener marked it processed.
bool postAppNotification(const std::string& name, const std::string& payload = std::string());

}  // namespace LibAppNotification
