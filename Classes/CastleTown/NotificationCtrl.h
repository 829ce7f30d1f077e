#pragma once
// Local notifications of town timers, and the application events the
// platform side posts (the trips to the background, remote notifications,
// URI-scheme launches), turned into town actions.
//
// Scheduling does not need the controller node: the player state schedules
// from outside the town too (a treasure hunt or the assist points). It
// honours the player's notification options and stays silent while the
// tutorial runs. The node (one live instance, the town's or the start-up's
// first child) listens to the events and carries the request of a URI-scheme
// launch to go back to the start-up scene.

#include <string>

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace LibAppNotification {
class AppNotificationBody;
}

namespace CslTown {

enum ENotificationID : int {
    NOTIFICATION_ID_ASSIST_POINT_FULL = 10000,
    NOTIFICATION_ID_ADV_LVUP = 10010,
    NOTIFICATION_ID_CANNON_LVUP = 10020,
    NOTIFICATION_ID_WALL1_LVUP = 10030,
    NOTIFICATION_ID_WALL2_LVUP = 10040,
    NOTIFICATION_ID_LABO_LVUP = 10050,
    NOTIFICATION_ID_TRN_LVUP = 10060,
    NOTIFICATION_ID_STORAGE_LVUP = 10070,
    NOTIFICATION_ID_FARM_LVUP = 10080,
    NOTIFICATION_ID_EGG_READY = 10090,
    NOTIFICATION_ID_ARMS_LVUP = 10100,
    NOTIFICATION_ID_FARM_FULL = 10101,
    NOTIFICATION_ID_SKILL_LVUP = 10110,
    NOTIFICATION_ID_TRAINING_MAX = 10120,
    NOTIFICATION_ID_TRAINING_BOOST_END = 10121,
    NOTIFICATION_ID_BUGU_KIBI_END = 10122,
    NOTIFICATION_ID_TREASURE_HUNT_END = 10123,
    NOTIFICATION_ID_LEADER_SKILL_LVUP = 10124,
    NOTIFICATION_ID_TREASURE_COOL_TIME_END = 10125,
    NOTIFICATION_ID_BUGU_CASTLE_WALL_C_END = 10126,
    NOTIFICATION_ID_BUGU_CASTLE_WALL_S_END = 10127,
    NOTIFICATION_ID_BUGU_CASTLE_CANNON_END = 10128,
    NOTIFICATION_ID_LOGIN_ENCOURAGE_3DAY = 11000,
    NOTIFICATION_ID_LOGIN_ENCOURAGE_7DAY = 11001,
    NOTIFICATION_ID_LOGIN_ENCOURAGE_14DAY = 11002,
};

class NotificationCtrl : public engine::Node, public Singleton<NotificationCtrl> {
public:
    // Added to every scheduled interval.
    static constexpr int kIntervalMargin = 10;
    static constexpr const char* kLastEnterBGKey = "lastEnterBGSec";
    static constexpr const char* kLeaveByNoticeKey = "SEND_MATCHING_LEAVE_WHEN_ENTERING_BACKGROUND";
    // Seconds away after which the town is built again on return.
    static constexpr int kAwaySecondsValueID = 89;
    // A launch URI longer than this is not acted on.
    static constexpr std::size_t kMaxLaunchUriLength = 512;

    // Auto-released; it becomes the live controller and listens to the
    // application events.
    static NotificationCtrl* create();
    ~NotificationCtrl() override;

    // The text id of a kind ("" for an ID not in the table).
    static const char* getTid(int id);
    // The player's option that must be on for the kind ("" for none).
    static const char* getOptionName(int id);

    // Fires the kind's notification after `seconds` (a new schedule of the
    // same id replaces the old one), with its text.
    static void schedule(ENotificationID id, int seconds);
    // Nothing for a negative ID or time, a kind whose option is off, or while
    // the tutorial runs.
    static void schedule(int id, int seconds, const std::string& action, const std::string& body);
    // The compact JSON text handed to the platform.
    static std::string makeNotificationJson(int id, int seconds, const std::string& action, const std::string& body);
    static void cancel(ENotificationID id);
    // Cancels the kinds whose option is off (the option window closed).
    static void refresh();
    static void setIconBadgeNumber(int) {}
    // Invitations to a room, a cannon or an event battle.
    static bool isSomeInvationType(int type);

    // What a message's payload holds; a payload that is not a JSON object
    // holds neither.
    struct Payload {
        bool hasType = false;
        int type = 0;
        bool hasUri = false;
        std::string uri;
    };
    static Payload readPayload(const std::string& text);
    // The launch URI with a ".main" ending its scheme removed, when it is of the
    // application's own scheme, bounded and printable; else false.
    static bool acceptLaunchUri(const std::string& uri, std::string& scheme);

    // One application message (an AppNotificationBody; other objects are
    // ignored).
    void notificationListener(engine::Ref* object);
    // Hands the messages nobody handled to notificationListener, oldest
    // first, with the town's foreground re-entry off meanwhile.
    void receiveUnprocessedNotifications();

    // The application was opened through a URI scheme: the town goes back
    // to the start-up scene, which sends the scheme with the player data and
    // then clears this too. One flag, the start-up's and the town's request.
    bool mbURISchemeReceived = false;
    void setRequestGotoEntry(bool request) { mbURISchemeReceived = request; }
    bool isRequestGotoEntry() const { return mbURISchemeReceived; }
    void clearRequestGotoEntry() { mbURISchemeReceived = false; }

    void setEnableCloseEditBoxForciblyIfBackground(bool on) { mbCloseEditBoxInBackground = on; }
    bool isEnableCloseEditBoxForciblyIfBackground() const { return mbCloseEditBoxInBackground; }

protected:
    NotificationCtrl() : Singleton<NotificationCtrl>(this) {}
    bool init() override;

private:
    void onRemote(LibAppNotification::AppNotificationBody& body);
    void onLaunch(LibAppNotification::AppNotificationBody& body);
    void onResignActive();
    void onEnterBackground();
    void onBecomeActive();

    bool mbLeaveByNotice = false;
    bool mbLeftMatching = false;
    bool mbCloseEditBoxInBackground = true;
};

}  // namespace CslTown
