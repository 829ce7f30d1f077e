#include "CastleTown/NotificationCtrl.h"

#include "engine/base/ResetRegistry.h"

namespace CslTown {
namespace {

std::map<int, int>& pending() {
    static std::map<int, int>* table = nullptr;
    if (!table) {
        table = new std::map<int, int>();
        engine::registerStateReset("CslTown::NotificationCtrl", [] { table->clear(); });
    }
    return *table;
}

}  // namespace

void NotificationCtrl::schedule(ENotificationID id, int seconds) { pending()[id] = seconds; }

void NotificationCtrl::cancel(ENotificationID id) { pending().erase(id); }

bool NotificationCtrl::isScheduled(ENotificationID id) { return pending().count(id) != 0; }

int NotificationCtrl::getScheduledSeconds(ENotificationID id) {
    auto it = pending().find(id);
    return it == pending().end() ? -1 : it->second;
}

const std::map<int, int>& NotificationCtrl::getSchedule() { return pending(); }

}  // namespace CslTown
