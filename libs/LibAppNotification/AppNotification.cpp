#include "libs/LibAppNotification/AppNotification.h"

#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "libs/LibAppNotification/AppNotificationBody.h"

namespace LibAppNotification {

namespace {
AppNotification* gInstance = nullptr;
}  // namespace

AppNotification* AppNotification::getInstance() {
    if (!gInstance) {
        gInstance = new AppNotification();
        engine::registerStateReset("LibAppNotification", [] {
            delete gInstance;
            gInstance = nullptr;
        });
    }
    return gInstance;
}

AppNotification::~AppNotification() {
    for (AppNotificationBody* message : messages_) message->release();
}

void AppNotification::push(AppNotificationBody* message) {
    if (!message) return;
    if (messages_.size() >= kMaxMessages) {
        messages_.front()->release();
        messages_.pop_front();
    }
    message->retain();
    messages_.push_back(message);
}

std::deque<AppNotificationBody*> AppNotification::getUnprocessedBuffer() {
    std::deque<AppNotificationBody*> taken;
    taken.swap(messages_);
    return taken;
}

namespace {
// Only what the player asked for waits for the town: a tap on a notification
// or a link. Trips to the background are about that moment; replayed later
// they would act on a state long gone, and they would push these out.
bool waitsForTheTown(const std::string& name) {
    return name == kAppNotificationLocal || name == kAppNotificationRemote ||
           name == kAppNotificationRemoteFetchCompletionHandler || name == kLaunchWithURIScheme;
}
}  // namespace

bool postAppNotification(const std::string& name, const std::string& payload) {
    auto* body = new AppNotificationBody(name, payload);
    engine::NotificationCenter::getInstance().postNotification(kNotification, body);
    const bool processed = body->isProcessed();
    if (!processed && waitsForTheTown(name)) AppNotification::getInstance()->push(body);
    body->release();
    return processed;
}

}  // namespace LibAppNotification
