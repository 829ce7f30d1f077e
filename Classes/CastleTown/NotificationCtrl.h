#pragma once
// Local notifications of town timers. Scheduling does not need the town's
// controller node: the player state schedules from outside the town too (a
// treasure hunt or the assist points), so the schedule is kept process-wide.

#include <map>

namespace CslTown {

enum ENotificationID : int {
    NOTIFICATION_ID_ASSIST_POINT_FULL = 10000,
    NOTIFICATION_ID_TREASURE_HUNT_END = 10123,
};

class NotificationCtrl {
public:
    // Fires the notification of `id` after `seconds` (a new schedule of the
    // same id replaces the old one).
    static void schedule(ENotificationID id, int seconds);
    static void cancel(ENotificationID id);

    static bool isScheduled(ENotificationID id);
    // The seconds of the pending schedule of `id`, -1 when none.
    static int getScheduledSeconds(ENotificationID id);
    static const std::map<int, int>& getSchedule();
};

}  // namespace CslTown
