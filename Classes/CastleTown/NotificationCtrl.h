#pragma once
// Local notifications of town timers. Scheduling does not need the town's
// controller node: the player state schedules from outside the town too (a
// treasure hunt or the assist points), so the schedule is kept process-wide.
// The controller node (one live instance) handles the notifications that
// opened the application, those that arrived before it existed first, and
// carries the flag of an opening through a URI scheme until the start-up
// has the player data.

#include <map>
#include <vector>

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace CslTown {

enum ENotificationID : int {
    NOTIFICATION_ID_ASSIST_POINT_FULL = 10000,
    NOTIFICATION_ID_TREASURE_HUNT_END = 10123,
};

class NotificationCtrl : public engine::Node, public Singleton<NotificationCtrl> {
public:
    // At most this many notifications wait for a controller; older ones go.
    static constexpr std::size_t kMaxUnprocessed = 32;

    // Auto-released; it becomes the live controller.
    static NotificationCtrl* create();
    ~NotificationCtrl() override = default;

    // Fires the notification of `id` after `seconds` (a new schedule of the
    // same id replaces the old one).
    static void schedule(ENotificationID id, int seconds);
    static void cancel(ENotificationID id);

    static bool isScheduled(ENotificationID id);
    // The seconds of the pending schedule of `id`, -1 when none.
    static int getScheduledSeconds(ENotificationID id);
    static const std::map<int, int>& getSchedule();

    // A notification opened the application: the live controller handles it,
    // else it waits for one.
    static void notificationReceived(int id);
    static const std::vector<int>& getUnprocessed();
    // Handles the waiting ones, oldest first, and forgets them.
    void receiveUnprocessedNotifications();
    int getLastReceived() const { return mLastReceived; }
    int getReceivedCount() const { return mReceivedCount; }

    // The application was opened through a URI scheme: the town goes back
    // to the start-up scene, which sends the scheme with the player data and
    // then clears this too. One flag, the start-up's and the town's request.
    bool mbURISchemeReceived = false;
    void setRequestGotoEntry(bool request) { mbURISchemeReceived = request; }
    bool isRequestGotoEntry() const { return mbURISchemeReceived; }
    void clearRequestGotoEntry() { mbURISchemeReceived = false; }

protected:
    NotificationCtrl() : Singleton<NotificationCtrl>(this) {}

private:
    void handle(int id);

    int mLastReceived = 0;
    int mReceivedCount = 0;
};

}  // namespace CslTown
