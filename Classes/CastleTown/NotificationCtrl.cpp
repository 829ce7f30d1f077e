#include "CastleTown/NotificationCtrl.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace CslTown {
namespace {

struct State {
    std::map<int, int> pending;
    std::vector<int> unprocessed;
};

State& state() {
    static State* s = nullptr;
    if (!s) {
        s = new State();
        engine::registerStateReset("CslTown::NotificationCtrl", [] {
            s->pending.clear();
            s->unprocessed.clear();
        });
    }
    return *s;
}

}  // namespace

NotificationCtrl* NotificationCtrl::create() {
    // An earlier controller may still be owned by its scene: unregister, not delete.
    Singleton<NotificationCtrl>::mpInstance = nullptr;
    auto* ctrl = new NotificationCtrl();
    if (!ctrl->init()) {
        ctrl->release();
        return nullptr;
    }
    ctrl->autorelease();
    return ctrl;
}

void NotificationCtrl::schedule(ENotificationID id, int seconds) { state().pending[id] = seconds; }

void NotificationCtrl::cancel(ENotificationID id) { state().pending.erase(id); }

bool NotificationCtrl::isScheduled(ENotificationID id) { return state().pending.count(id) != 0; }

int NotificationCtrl::getScheduledSeconds(ENotificationID id) {
    auto it = state().pending.find(id);
    return it == state().pending.end() ? -1 : it->second;
}

const std::map<int, int>& NotificationCtrl::getSchedule() { return state().pending; }

void NotificationCtrl::notificationReceived(int id) {
    if (NotificationCtrl* live = mpInstance) {
        live->handle(id);
        return;
    }
    std::vector<int>& waiting = state().unprocessed;
    if (waiting.size() >= kMaxUnprocessed) waiting.erase(waiting.begin());
    waiting.push_back(id);
}

const std::vector<int>& NotificationCtrl::getUnprocessed() { return state().unprocessed; }

void NotificationCtrl::receiveUnprocessedNotifications() {
    std::vector<int> waiting;
    waiting.swap(state().unprocessed);
    for (int id : waiting) handle(id);
}

void NotificationCtrl::handle(int id) {
    mLastReceived = id;
    ++mReceivedCount;
    engine::log("NotificationCtrl: notification %d received", id);
}

}  // namespace CslTown
