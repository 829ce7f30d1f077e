/*
 * Delivers app messages and holds the unprocessed ones for listeners that come later. A body is
 * stamped, posted and, if still unprocessed, queued with one reference that belongs to the queue.
 * That reference is given up when the body is processed, too old, pushed out by the size limit or
 * cleaned away with the queue. The shared instance is made on first use and dropped by purge,
 * which a state reset also runs.
 */
#include "libs/LibAppNotification/AppNotification.h"

#include "engine/base/Clock.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "libs/LibAppNotification/AppNotificationBody.h"

namespace LibAppNotification {

int _id_numbering = 0;

namespace {

AppNotification* gInstance = nullptr;

double nowSeconds() { return static_cast<double>(engine::Clock::wallMillis()) / 1000.0; }

// Before the engine runs a scene there is nobody to post to.
bool engineStarted() {
    engine::Director* director = engine::Director::getInstance();
    return director->getRunningScene() || director->getSceneCount() > 0;
}

}  // namespace

// --- AppNotificationBody ----------------------------------------------------------------

AppNotificationBody::AppNotificationBody(std::string name, std::string payload)
    : mId(_id_numbering++), mName(std::move(name)), mPayload(std::move(payload)) {}

AppNotificationBody::~AppNotificationBody() {
    if (mpObject) mpObject->release();
}

AppNotificationBody* AppNotificationBody::create(const std::string& name, const std::string& payload) {
    auto* body = new AppNotificationBody(name, payload);
    body->autorelease();
    return body;
}

// Retains the new object before releasing the old one: if both are the same object, the other
// order could destroy it in between.
void AppNotificationBody::setObject(engine::Ref* object) {
    if (object) object->retain();
    if (mpObject) mpObject->release();
    mpObject = object;
}

bool postAppNotification(const std::string& name, const std::string& payload) {
    // Made with new, not create, so this function owns a reference and can read the flag after the
    // send, whatever listeners or the queue have done with theirs.
    auto* body = new AppNotificationBody(name, payload);
    AppNotification::getInstance()->sendNotification(body, false);
    const bool processed = body->isProcessed();
    body->release();
    return processed;
}

// --- AppNotification --------------------------------------------------------------------

AppNotification* AppNotification::create() {
    auto* queue = new AppNotification();
    if (!queue->init()) {
        delete queue;
        return nullptr;
    }
    queue->autorelease();
    return queue;
}

AppNotification* AppNotification::getInstance() {
    if (!gInstance) {
        // The static makes the registration happen once, even when purge and getInstance
        // alternate.
        static const bool registered = [] {
            engine::registerStateReset("LibAppNotification", [] {
                purge();
                _id_numbering = 0;
            });
            return true;
        }();
        (void)registered;
        gInstance = new AppNotification();
    }
    return gInstance;
}

void AppNotification::purge() {
    if (!gInstance) return;
    AppNotification* queue = gInstance;
    // Cleared before the release, so code reached from the destructor cannot pick up the dying
    // queue.
    gInstance = nullptr;
    queue->release();
}

AppNotification::~AppNotification() { cleanUnprocessed(); }

void AppNotification::sendNotification(AppNotificationBody* body, bool queueOnly) {
    if (!body) return;
    body->retain();  // a listener may drop the last other reference
    body->setTime(nowSeconds());
    if (!queueOnly && engineStarted())
        engine::NotificationCenter::getInstance().postNotification(kNotification, body);
    if (!body->isProcessed()) {
        // With 256 waiting, the oldest goes first and the push brings the count back to 256.
        if (mQueue.size() >= kMaxMessages) {
            mQueue.front()->release();
            mQueue.pop_front();
        }
        body->retain();
        mQueue.push_back(body);
    }
    // Also removes older bodies that a listener marked processed during this post.
    updateUnprocessed();
    body->release();
}

std::vector<AppNotificationBody*> AppNotification::getUnprocessedBuffer() {
    updateUnprocessed();
    // The pointers are copied without a retain. A later send or trim may release a body, so a
    // caller that does either while walking the list must retain it.
    return std::vector<AppNotificationBody*>(mQueue.begin(), mQueue.end());
}

void AppNotification::updateUnprocessed() {
    const double now = nowSeconds();
    for (auto it = mQueue.begin(); it != mQueue.end();) {
        AppNotificationBody* body = *it;
        // A body sent at 100.0 is still kept at 159.9 and dropped at 160.0.
        if (body->isProcessed() || now - body->getTime() >= kKeepSeconds) {
            it = mQueue.erase(it);
            body->release();
        } else {
            ++it;
        }
    }
}

void AppNotification::cleanUnprocessed() {
    std::deque<AppNotificationBody*> queue;
    // Emptied before the releases, so code that a release triggers finds no half-released entries
    // in mQueue.
    queue.swap(mQueue);
    for (AppNotificationBody* body : queue) body->release();
}

}  // namespace LibAppNotification
