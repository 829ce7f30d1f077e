#pragma once
// The process-wide queue of app messages. Each message is posted at once to
// the listeners of kNotification; one that no listener marked processed is
// kept for a minute, so a controller made later (the town's, after the
// start-up) can still act on it by walking getUnprocessedBuffer. The queue
// is trimmed whenever a message is sent and before it is handed out.

#include <cstddef>
#include <deque>
#include <vector>

#include "engine/base/Ref.h"

namespace LibAppNotification {

class AppNotificationBody;

class AppNotification : public engine::Ref {
public:
    // A message this old (or older) is dropped, processed or not.
    static constexpr double kKeepSeconds = 60.0;
    // A flood of messages nobody takes cannot grow the queue without bound:
    // past this many the oldest goes.
    static constexpr std::size_t kMaxMessages = 256;

    static AppNotification* getInstance();
    static void purge();
    static AppNotification* create();
    bool init() { return true; }
    ~AppNotification() override;

    // Stamps the body with the time, posts it on kNotification (unless
    // `queueOnly`, or before the engine exists), queues it when no listener
    // marked it processed, then trims the queue.
    void sendNotification(AppNotificationBody* body, bool queueOnly);
    // The bodies still waiting, oldest first, after trimming; the queue keeps
    // them (and its references), the caller hands each to its listener.
    std::vector<AppNotificationBody*> getUnprocessedBuffer();
    // Drops every body processed or kKeepSeconds old.
    void updateUnprocessed();
    void cleanUnprocessed();

private:
    AppNotification() = default;
    std::deque<AppNotificationBody*> mQueue;
};

}  // namespace LibAppNotification
