#pragma once
// The buffer of app messages (a tap on a notification, an app link) that no
// node handled when they were posted: the town takes them when it is ready.
// The application's trips to the background are delivered live only. Made on first use and
// kept for the process. Bounded: the oldest messages go first when full.

#include <cstddef>
#include <deque>

namespace LibAppNotification {

class AppNotificationBody;

class AppNotification {
public:
    static constexpr std::size_t kMaxMessages = 64;

    static AppNotification* getInstance();
    ~AppNotification();

    // Keeps (retains) a message that was not processed.
    void push(AppNotificationBody* message);
    // The messages waiting, oldest first; taking them leaves the buffer
    // empty and hands their references to the caller.
    std::deque<AppNotificationBody*> getUnprocessedBuffer();
    std::size_t size() const { return messages_.size(); }

private:
    AppNotification() = default;
    std::deque<AppNotificationBody*> messages_;
};

}  // namespace LibAppNotification
