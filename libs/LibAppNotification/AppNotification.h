#pragma once
// The queue of app messages that the Java side hands to the game (a tap on a
// notification, an app link). Made on first use and kept for the process;
// the main loop drains it. Bounded: the oldest messages go first when full.

#include <cstddef>
#include <deque>
#include <string>

namespace LibAppNotification {

class AppNotification {
public:
    static constexpr std::size_t kMaxMessages = 64;

    static AppNotification* getInstance();

    void push(const std::string& message);
    // False when the queue is empty.
    bool pop(std::string& message);
    std::size_t size() const { return messages_.size(); }

private:
    AppNotification() = default;
    std::deque<std::string> messages_;
};

}  // namespace LibAppNotification
