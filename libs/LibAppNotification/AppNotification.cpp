#include "libs/LibAppNotification/AppNotification.h"

#include "engine/base/ResetRegistry.h"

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

void AppNotification::push(const std::string& message) {
    if (messages_.size() >= kMaxMessages) messages_.pop_front();
    messages_.push_back(message);
}

bool AppNotification::pop(std::string& message) {
    if (messages_.empty()) return false;
    message = std::move(messages_.front());
    messages_.pop_front();
    return true;
}

}  // namespace LibAppNotification

#include "libs/LibAppNotification/AppNotificationBody.h"
#include "engine/notifications/NotificationCenter.h"

namespace LibAppNotification {

bool postAppNotification(const std::string& name) {
    auto* body = new AppNotificationBody(name);
    engine::NotificationCenter::getInstance().postNotification(kNotification, body);
    const bool processed = body->isProcessed();
    body->release();
    return processed;
}

}  // namespace LibAppNotification
