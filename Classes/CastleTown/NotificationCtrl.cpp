/*
 * Schedules and cancels local notifications and reacts to the application messages that the
 * notification centre delivers. A request goes from its ID through the table of kinds to a text
 * and a player option, and then as JSON to the notification library. Messages enter at
 * notificationListener(), which picks a handler by name and marks the message as processed.
 * Resigning active stores the time and leaves a running matching poll; becoming active uses both
 * facts to decide whether the town is entered again. Waiting messages are replayed through the
 * same listener, with re-entry switched off meanwhile.
 */
#include "CastleTown/NotificationCtrl.h"

#include <cctype>
#include <cstdint>
#include <deque>

#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "engine/notifications/NotificationCenter.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibLocalNotification/LocalNotification.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace CslTown {

namespace {

using LibAppNotification::AppNotificationBody;
using Util::JsonValue;

// Ties a notification ID to the ID of its text and to the option that can silence it; option must
// be a name that isOptionOn() knows, or it has no effect.
struct Kind {
    int id;
    const char* tid;
    const char* option;  // "" for none
};

// Several kinds share an option, so one switch silences them all. The login reminders have none
// and are not stopped by the player's options. IDs must be unique, since the search stops at the
// first match.
const Kind kKinds[] = {
    {10000, "PUSH_L_FRIEND_TRAINING", "fullTrainingPoint"},
    {10010, "PUSH_L_ADV_LVUP", "levelup"},
    {10020, "PUSH_L_CANNON_LVUP", "levelup"},
    {10030, "PUSH_L_WALL1_LVUP", "levelup"},
    {10040, "PUSH_L_WALL2_LVUP", "levelup"},
    {10050, "PUSH_L_LABO_LVUP", "levelup"},
    {10060, "PUSH_L_TRN_LVUP", "levelup"},
    {10070, "PUSH_L_STORAGE_LVUP", "levelup"},
    {10080, "PUSH_L_FARM_LVUP", "levelup"},
    {10090, "PUSH_L_EGG_READY", "researchComp"},
    {10100, "PUSH_L_ARMS_LVUP", "researchComp"},
    {10101, "PUSH_L_FARM_FULL", "fullTrainingPoint"},
    {10110, "PUSH_L_SKILL_LVUP", "researchComp"},
    {10120, "PUSH_TRAINING_MAX", "fullTrainingPoint"},
    {10121, "PUSH_TRAINING_BOOST_END", "fullTrainingPoint"},
    {10122, "PUSH_BUGU_KIBI_END", "researchComp"},
    {10123, "PUSH_TREASURE_COMPLETE", "treasureHuntComplete"},
    {10124, "PUSH_L_LEADER_SKILL_LVUP", "researchComp"},
    {10125, "PUSH_TREASURE_COOL_TIME_END", "treasureHuntComplete"},
    {10126, "PUSH_BUGU_CASTLE_WALL_C_END", "researchComp"},
    {10127, "PUSH_BUGU_CASTLE_WALL_S_END", "researchComp"},
    {10128, "PUSH_BUGU_CASTLE_CANNON_END", "researchComp"},
    {11000, "LOCAL_PUSH_LOGIN_ENCOURAGE_3DAY", ""},
    {11001, "LOCAL_PUSH_LOGIN_ENCOURAGE_7DAY", ""},
    {11002, "LOCAL_PUSH_LOGIN_ENCOURAGE_14DAY", ""},
};

// Null for an ID outside the table; the two getters below turn that into an empty string.
const Kind* findKind(int id) {
    for (const Kind& k : kKinds) {
        if (k.id == id) return &k;
    }
    return nullptr;
}

// The player's switch of an option name; on for a name it does not know.
bool isOptionOn(const std::string& option) {
    const OptionInfo& o = GetCurrentPlayerInfo()->mOptionInfo;
    if (option == "levelup") return o.levelup != 0;
    if (option == "researchComp") return o.researchComp != 0;
    if (option == "fullTrainingPoint") return o.fullTrainingPoint != 0;
    if (option == "treasureHuntComplete") return o.treasureHuntComplete != 0;
    return true;
}

int masterValue(const char* key) { return DataBase::MasterData::valueOf(key); }

// A login reminder with the keys of two master values: the switch, which must be exactly 1, and
// the delay in seconds.
struct Encourage {
    ENotificationID id;
    const char* enabledKey;
    const char* secondsKey;
};
const Encourage kEncourage[] = {
    {NOTIFICATION_ID_LOGIN_ENCOURAGE_3DAY, "LOCAL_PUSH_LOGIN_ENCOURAGE_3DAY_ENABLED", "LOCAL_PUSH_LOGIN_ENCOURAGE_3DAY"},
    {NOTIFICATION_ID_LOGIN_ENCOURAGE_7DAY, "LOCAL_PUSH_LOGIN_ENCOURAGE_7DAY_ENABLED", "LOCAL_PUSH_LOGIN_ENCOURAGE_7DAY"},
    {NOTIFICATION_ID_LOGIN_ENCOURAGE_14DAY, "LOCAL_PUSH_LOGIN_ENCOURAGE_14DAY_ENABLED",
     "LOCAL_PUSH_LOGIN_ENCOURAGE_14DAY"},
};

void cancelEncouragements() {
    for (const Encourage& e : kEncourage) NotificationCtrl::cancel(e.id);
}

// Whole seconds, the unit of the stored leaving time and of the limit it is compared with.
int nowSeconds() { return static_cast<int>(engine::Clock::wallMillis() / 1000); }

}  // namespace

NotificationCtrl* NotificationCtrl::create() {
    // An earlier controller may still be owned by its scene: unregister, not delete.
    Singleton<NotificationCtrl>::mpInstance = nullptr;
    auto* ctrl = new NotificationCtrl();
    if (!ctrl->init()) {
        ctrl->release();
        return nullptr;
    }
    // The caller gets no reference of its own, so it must add the controller to a parent or retain
    // it to keep it.
    ctrl->autorelease();
    return ctrl;
}

bool NotificationCtrl::init() {
    if (!engine::Node::init()) return false;
    // Read once here: a master value that changes later does not affect this controller.
    mbLeaveByNotice = masterValue(kLeaveByNoticeKey) != 0;
    engine::NotificationCenter::getInstance().addObserver(
        this, callfuncO_selector(NotificationCtrl::notificationListener), LibAppNotification::kNotification);
    return true;
}

// Unregisters the controller so that no later message is sent to a destroyed object.
NotificationCtrl::~NotificationCtrl() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

const char* NotificationCtrl::getTid(int id) {
    const Kind* k = findKind(id);
    return k ? k->tid : "";
}

// Never null, so schedule() can look at the first character without a test.
const char* NotificationCtrl::getOptionName(int id) {
    const Kind* k = findKind(id);
    return k ? k->option : "";
}

void NotificationCtrl::schedule(ENotificationID id, int seconds) {
    const char* text = Util::TextManager::getInstance()->getText(getTid(id));
    // A missing text becomes an empty body, because a std::string must not be built from null.
    schedule(id, seconds, "OPEN", text ? text : "");
}

// Drops the request without a trace if its option is off or the tutorial manager is enabled;
// nothing is kept to be scheduled later. An ID outside the table has no option and passes that
// test. A delay of 0 is allowed.
void NotificationCtrl::schedule(int id, int seconds, const std::string& action, const std::string& body) {
    if (id < 0 || seconds < 0) return;
    const char* option = getOptionName(id);
    if (option[0] != '\0' && !isOptionOn(option)) return;
    if (TutorialManager::isTutorialManagerEnabled()) return;
    LibLocalNotification::LocalNotification::getInstance()->notification(
        makeNotificationJson(id, seconds, action, body));
}

// The interval is the delay plus a fixed margin, capped at INT32_MAX. The test subtracts the
// margin from the maximum, since adding it first could already overflow. With a positive margin, a
// delay of 2147483647 stays 2147483647.
std::string NotificationCtrl::makeNotificationJson(int id, int seconds, const std::string& action,
                                                   const std::string& body) {
    Json::Value json(Json::objectValue);
    json["id"] = id;
    // A time near INT_MAX must not wrap into the past.
    json["interval"] = seconds > INT32_MAX - kIntervalMargin ? INT32_MAX : seconds + kIntervalMargin;
    json["action"] = action;
    json["body"] = body;
    if (id == NOTIFICATION_ID_FARM_FULL) json["badge"] = 1;
    return JsonValue::toCompactString(json);
}

void NotificationCtrl::cancel(ENotificationID id) { LibLocalNotification::LocalNotification::getInstance()->cancelNotification(id); }

// Cancels what was scheduled under options that are now off. Switching an option on again
// schedules nothing here; that takes a new schedule() call.
void NotificationCtrl::refresh() {
    for (const Kind& k : kKinds) {
        if (k.option[0] != '\0' && !isOptionOn(k.option)) cancel(static_cast<ENotificationID>(k.id));
    }
}

bool NotificationCtrl::isSomeInvationType(int type) {
    switch (type) {
        case 1000:
        case 1010:
        case 1020:
        case 1030:
        case 1040:
        case 2000: return true;
        default: return false;
    }
}

// Text that is not a JSON object gives an untouched Payload. hasType tells a missing type from one
// sent as 0, and a "uri" counts only if it is a string.
NotificationCtrl::Payload NotificationCtrl::readPayload(const std::string& text) {
    Payload payload;
    Json::Value json;
    if (!JsonValue::parse(text, json) || !json.isObject()) return payload;
    if (json.isMember("type")) {
        payload.hasType = true;
        payload.type = JsonValue::getInt(json, "type", 0);
    }
    const Json::Value& uri = JsonValue::member(json, "uri");
    if (uri.isString()) {
        payload.hasUri = true;
        payload.uri = uri.asString();
    }
    return payload;
}

// Returns true only for a link with the application's own scheme. The output is written only then,
// so on false the caller's string is unchanged.
bool NotificationCtrl::acceptLaunchUri(const std::string& uri, std::string& scheme) {
    if (uri.empty() || uri.size() > kMaxLaunchUriLength) return false;
    for (char c : uri) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Bytes 0x21 to 0x7e pass; a single space, control character or non-ASCII byte rejects the
        // whole link.
        if (u <= 0x20 || u >= 0x7f) return false;
    }
    std::string text = uri;
    // Only the scheme's ".main" (the launcher's name for it) goes; the rest
    // of the link is kept as sent.
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos && colon >= 5 && text.compare(colon - 5, 5, ".main") == 0) text.erase(colon - 5, 5);
    const std::string own = secrets::appUrlScheme();
    // The colon must follow directly after the scheme's length, so a longer scheme that merely
    // begins with the application's own is refused.
    if (text.size() <= own.size() || text[own.size()] != ':') return false;
    for (std::size_t i = 0; i < own.size(); ++i) {
        // Only the link's letter is lowered, so the application's scheme has to be in lower case
        // to match. The accepted link keeps its own letter case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != own[i]) return false;
    }
    scheme = std::move(text);
    return true;
}

void NotificationCtrl::notificationListener(engine::Ref* object) {
    // A null object or one of another class gives null and is ignored.
    auto* body = dynamic_cast<AppNotificationBody*>(object);
    if (!body) return;
    const std::string& name = body->getName();
    if (name == LibAppNotification::kAppNotificationLocal) {
        body->setProcessed();
    } else if (name == LibAppNotification::kAppNotificationRemote ||
               name == LibAppNotification::kAppNotificationRemoteFetchCompletionHandler) {
        onRemote(*body);
        body->setProcessed();
    } else if (name == LibAppNotification::kLaunchWithURIScheme) {
        // A launch message can come here both directly and from the replay; the test keeps its
        // link from being handled twice.
        if (body->isProcessed()) return;
        onLaunch(*body);
        body->setProcessed();
    } else if (name == LibAppNotification::kApplicationWillResignActive) {
        onResignActive();
        body->setProcessed();
    } else if (name == LibAppNotification::kApplicationDidEnterBackground) {
        onEnterBackground();
        body->setProcessed();
    } else if (name == LibAppNotification::kApplicationDidBecomeActive) {
        onBecomeActive();
        body->setProcessed();
    }
}

void NotificationCtrl::onRemote(AppNotificationBody& body) {
    const Payload payload = readPayload(body.getPayload());
    // The payload may carry a player's words: only its type goes to the log.
    engine::log("NotificationCtrl: remote notification of type %d", payload.type);
    if (isSomeInvationType(payload.type)) {
        // Without a HUD the invitation is passed over here.
        if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->sendGetHelpRequest(true);
    }
}

void NotificationCtrl::onLaunch(AppNotificationBody& body) {
    const Payload payload = readPayload(body.getPayload());
    if (!payload.hasUri) return;
    std::string scheme;
    if (!acceptLaunchUri(payload.uri, scheme)) {
        engine::log("NotificationCtrl: a launch URI that is not the application's own was ignored");
        return;
    }
    // The link is only stored and flagged at this point; nothing is opened.
    GetCurrentPlayerInfo()->mCollaboEventInfo.saveScheme(scheme.c_str());
    mbURISchemeReceived = true;
}

void NotificationCtrl::onResignActive() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kLastEnterBGKey, nowSeconds());
    // Written out at once, because a suspended application can be ended without another chance to
    // save.
    store->flush();
    if (CslTownBtlEntryPolling* poll = CslTownBtlEntryPolling::mspRunning) {
        if (mbLeaveByNotice) {
            poll->leaveForNoticication();
        } else {
            poll->leave();
        }
        // Makes the next onBecomeActive() that gets as far as the town enter it again, however
        // short the absence was.
        mbLeftMatching = true;
    }
    if (mbCloseEditBoxInBackground) libplatformmisc::closeEditBox();
}

void NotificationCtrl::onEnterBackground() {
    // Old reminders go first, so the delays count from this latest move to the background and a
    // reminder switched off since then does not linger.
    cancelEncouragements();
    for (const Encourage& e : kEncourage) {
        if (masterValue(e.enabledKey) == 1) schedule(e.id, masterValue(e.secondsKey));
    }
}

void NotificationCtrl::onBecomeActive() {
    cancelEncouragements();
    CastleTownMain* town = CastleTownMain::mpInstance;
    // Returning here leaves mbLeftMatching set, so the pending re-entry waits for a later
    // activation.
    if (!town || !town->isEnableForegroundReentry()) return;
    const int left = engine::UserDefault::getInstance()->getIntegerForKey(kLastEnterBGKey, 0);
    const int now = nowSeconds();
    // With a limit of 300 and a leaving time of 1000, 1300 is not due and 1301 is. A clock that
    // now reads earlier than the stored time also counts as due; a stored time below 1 means that
    // none was saved.
    bool due = left >= 1 && (now - left > DataBase::MasterData::valueOf(kAwaySecondsValueID) || now < left);
    if (mbLeftMatching) {
        mbLeftMatching = false;
        due = true;
    }
    const CslTownBtlEntryPolling* poll = CslTownBtlEntryPolling::mspRunning;
    const bool matched = poll && poll->mPollingMode == CslTownBtlEntryPolling::POLLING_MODE_MATCHED;
    // A poll that has found its match blocks the re-entry, which would otherwise interrupt the
    // battle entry.
    if (due && !matched) town->reentry(false, false);
}

void NotificationCtrl::receiveUnprocessedNotifications() {
    CastleTownMain* town = CastleTownMain::mpInstance;
    // Keeps a replayed activation message from entering the town again in the middle of the loop.
    if (town) town->setEnableForegroundReentry(false);
    LibAppNotification::AppNotification* queue = LibAppNotification::AppNotification::getInstance();
    // The loop runs over its own copy of the list, so changes to the queue do not disturb it.
    std::vector<AppNotificationBody*> waiting = queue->getUnprocessedBuffer();
    // A listener may send messages itself, which trims the queue: hold each.
    for (AppNotificationBody* message : waiting) message->retain();
    for (AppNotificationBody* message : waiting) {
        // Tested just before each delivery, since handling an earlier message may have led to this
        // one being processed.
        if (!message->isProcessed()) notificationListener(message);
        // Gives back the reference taken above; the message may be destroyed here and must not be
        // used afterwards.
        message->release();
    }
    queue->updateUnprocessed();
    // The town may have gone meanwhile (a replayed launch).
    if (CastleTownMain* still = CastleTownMain::mpInstance) still->setEnableForegroundReentry(true);
}

}  // namespace CslTown
