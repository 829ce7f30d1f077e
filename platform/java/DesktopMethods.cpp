// The Java methods that the desktop answers itself. Each area that needs a
// Java method (device information, URLs, clipboard ...) registers it here.
// docs/java-side.md lists them and what they answer.

#include <sys/statvfs.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "java/DesktopSettings.h"
#include "java/JavaRegistry.h"

namespace java {

namespace {

using Args = std::vector<JavaValue>;

// This name serves both directions: the methods registered under it answer native calls, and
// replyLater passes it to callNative to reach sendMessageStringJ2C. Lookups compare the whole
// string, so it has to match what the native side uses.
const char* const kPlatformMiscClass = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";
const char* const kEditBoxDialogClass = "vornhall/engine/lib/EngineEditBoxDialog";
const char* const kSocialClass = "fernwhist/brackenmoor/libsocial/LibSocialInvoke";
const char* const kLocalNotificationClass = "com/qorv/vornhall/liblocalnotification/LibLocalNotificationInvoke";

// Shared by void methods that need no effect. Registering it still matters: call() then logs the
// call and returns a default value, where a missing method would give nullopt.
JavaValue nothing(const Args&) { return JavaValue(); }

// Returns a reference, so a missing argument needs the static empty string to refer to. Otherwise
// the reference points into args and is good only as long as they are.
const std::string& textArg(const Args& args, size_t i) {
    static const std::string empty;
    return i < args.size() ? args[i].asString() : empty;
}

// A missing argument reads as 0, the same answer asInt gives for a value that is not a number.
int intArg(const Args& args, size_t i) { return i < args.size() ? args[i].asInt() : 0; }

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Without the backslash a quote inside a value would end the JSON string early: a"b is
        // written as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The scheme and host of an address: enough to see what was opened, never
// its query (which may carry an account).
std::string addressForLog(const std::string& url) {
    const size_t scheme = url.find(':');
    if (scheme == std::string::npos) return "(no scheme)";
    size_t end = scheme + 1;
    // With "//" the search starts behind both slashes, or it would stop at the first of them; the
    // host then ends at the next '/', '?' or '#', or at the end of the text. Without "//" only the
    // scheme is kept, so mailto:someone is logged as "mailto:".
    if (url.compare(end, 2, "//") == 0) end = url.find_first_of("/?#", end + 2);
    return url.substr(0, end == std::string::npos ? url.size() : end);
}

// java.lang.System.getProperty: the few properties native code asks about.
void registerSystemProperties(JavaRegistry& registry) {
    registry.registerMethod("java/lang/System", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                            [](const Args& args) -> JavaValue {
                                // Property names are matched exactly and with case: "OS.NAME"
                                // falls through to the last return, as a missing argument does.
                                const std::string& key = textArg(args, 0);
                                if (key == "os.name") return "Linux";
                                if (key == "line.separator") return "\n";
                                if (key == "file.separator") return "/";
                                return "";  // Java's null reaches native code as an empty string
                            });
}

// The location library's provider check: the desktop has no location
// provider (2, not available).
const char* const kLocationClass = "fernwhist/brackenmoor/location/LocationManagerJNIInvoke";

void registerLocationSensing(JavaRegistry& registry) {
    registry.registerMethod(kLocationClass, "connectC2J", "(JJFI)Z", [](const Args&) { return JavaValue(true); });
    // Whether to send a fix is decided now, but the coordinates are read when the deferred work
    // runs, so a change in between is what gets sent. With a deferrer that queues, native code has
    // its 0 back before the fix arrives; with none, the fix arrives inside this call.
    registry.registerMethod(kLocationClass, "startUpdateLocationC2J", "()I", [&registry](const Args&) {
        if (desktopSettings().hasLocation) {
            registry.runLater([] { sendLocationFix(desktopSettings().latitude, desktopSettings().longitude); });
        }
        return JavaValue(0);
    });
    registry.registerMethod(kLocationClass, "stopUpdateLocationC2J", "()I", [](const Args&) { return JavaValue(0); });
    // Tests the same hasLocation flag as startUpdateLocationC2J, so providers are reported exactly
    // when a start would send a fix.
    registry.registerMethod(kLocationClass, "getLocationProvidersAllowdC2J", "()Ljava/lang/String;", [](const Args&) {
        return JavaValue(desktopSettings().hasLocation ? "gps,network" : "");
    });
    registry.registerMethod(kLocationClass, "test", "()F", [](const Args&) { return JavaValue(0.0f); });
}

// The desktop shows no notification: each schedule and cancel is logged as
// the Java call it is (the texts stay out: they are the player's reminders).
void registerLocalNotifications(JavaRegistry& registry) {
    registry.registerMethod(kLocalNotificationClass, "showLocalNotification", "(Ljava/lang/String;II)V",
                            [&registry](const Args& args) {
                                // The arguments are text, interval, id in that order, so the id is
                                // index 2 and the interval index 1.
                                registry.note("java: LibLocalNotificationInvoke.showLocalNotification id " +
                                              std::to_string(intArg(args, 2)) + " interval " +
                                              std::to_string(intArg(args, 1)));
                                return JavaValue();
                            });
    // Methods are found by their exact name, so native code has to ask with this spelling to reach
    // it.
    registry.registerMethod(kLocalNotificationClass, "cancxelLocalNotification", "(I)V", [&registry](const Args& args) {
        registry.note("java: LibLocalNotificationInvoke.cancxelLocalNotification id " + std::to_string(intArg(args, 0)));
        return JavaValue();
    });
}

// Replies of the platform library come back through its J2C entry points,
// later, on the main loop, as Java's UI thread would post them.
void replyLater(JavaRegistry& registry, std::string name, std::string payload) {
    // The strings are moved into the closure because the work may run after the caller's own
    // strings are gone. The registry can be held by reference, as the single instance is never
    // destroyed.
    registry.runLater([&registry, name = std::move(name), payload = std::move(payload)] {
        // The entry point is looked up when the reply is delivered, so a native bound after the
        // request still receives it. If none is bound the reply is dropped and only its name is
        // logged, not the payload, which may be the clipboard.
        if (!registry.callNative(kPlatformMiscClass, "sendMessageStringJ2C", {JavaValue(name), JavaValue(payload)})) {
            registry.note("java: nothing native takes the reply " + name);
        }
    });
}

int64_t storageBytes(bool free) {
    // The word struct is needed here: statvfs is also a function, and the function's name hides
    // the type's.
    struct statvfs fs;
    // A failed query is reported as 0 bytes, which a caller can't tell from a full disk.
    if (::statvfs("/", &fs) != 0) return 0;
    // f_bavail counts the blocks an unprivileged process may still use. Both counts are in units
    // of f_frsize, so 1000 blocks of 4096 bytes give 4096000. The 64-bit type keeps the product
    // from overflowing where the system's own fields are narrower.
    const uint64_t blocks = free ? fs.f_bavail : fs.f_blocks;
    return static_cast<int64_t>(blocks * fs.f_frsize);
}

void registerPlatformMisc(JavaRegistry& registry) {
    const char* const cls = kPlatformMiscClass;
    // Registers a text getter without arguments. The stored lambda keeps just the function pointer
    // and reads desktopSettings() at each call, so a setting changed by a test shows in the next
    // answer without registering again. Passing a plain pointer means the getters below can't
    // capture anything.
    auto text = [&registry, cls](const char* method, std::string (*answer)(const DesktopSettings&)) {
        registry.registerMethod(cls, method, "()Ljava/lang/String;",
                                [answer](const Args&) -> JavaValue { return answer(desktopSettings()); });
    };
    text("getLanguageC2J", [](const DesktopSettings& s) { return s.language; });
    text("getLocaleC2J", [](const DesktopSettings& s) { return s.locale; });
    text("getCountryC2J", [](const DesktopSettings& s) { return s.country; });
    text("getDeviceInfoC2J", desktopDeviceInfoText);
    text("getPackageInfoC2J", desktopPackageInfoText);
    text("getRemoteNotificationRegistrationIDC2J", [](const DesktopSettings&) { return std::string(); });
    registry.registerMethod(cls, "getFreeStorageSizeC2J", "()J",
                            [](const Args&) -> JavaValue { return static_cast<long long>(storageBytes(true)); });
    registry.registerMethod(cls, "getTotalStorageSizeC2J", "()J",
                            [](const Args&) -> JavaValue { return static_cast<long long>(storageBytes(false)); });
    registry.registerMethod(cls, "getBatteryLevelC2J", "()I",
                            [](const Args&) -> JavaValue { return desktopSettings().batteryPercent; });

    // The player presses the button of the settings a moment later.
    registry.registerMethod(cls, "alertDialogC2J", "(Ljava/lang/String;)I", [&registry](const Args&) -> JavaValue {
        // The counter lives as long as the program and is not touched by a registry reset, so
        // handles go on rising and a late reply can't be mistaken for one to a newer dialog. The
        // first handle is 1.
        static int handles = 0;
        const int handle = ++handles;
        const DesktopSettings& s = desktopSettings();
        registry.note("java: PlatformMiscInvoke.alertDialogC2J handle " + std::to_string(handle));
        // With the default button, the dialog with handle 3 gets the payload {"button": -1,
        // "handle": 3}. The reply names the handle because native code learns it only from the
        // return value; without a deferrer the reply even comes before that return.
        if (s.alertAnswers) {
            replyLater(registry, "alertDialogC2J:OnClickListener",
                       "{\"button\": " + std::to_string(s.alertButton) + ", \"handle\": " + std::to_string(handle) +
                           "}");
        }
        return handle;
    });
    registry.registerMethod(cls, "setClipboardStringC2J", "(Ljava/lang/String;)V", [](const Args& args) {
        desktopSettings().clipboard = textArg(args, 0);
        return JavaValue();
    });
    // The Java method returns nothing; the text travels back through the J2C entry point. It is
    // copied at this moment, so a setClipboardStringC2J before the reply runs does not change it.
    registry.registerMethod(cls, "getClipboardStringC2J", "()V", [&registry](const Args&) {
        replyLater(registry, "getClipboardStringC2J", desktopSettings().clipboard);
        return JavaValue();
    });
    registry.registerMethod(cls, "isAppInstalled", "(Ljava/lang/String;)Z", [](const Args& args) -> JavaValue {
        const std::string& asked = textArg(args, 0);
        for (const std::string& app : desktopSettings().installedApps) {
            // An empty entry would match an empty question and anything that starts with ':'. The
            // environment parser drops such entries, but tests fill the list directly.
            if (app.empty()) continue;
            // Matches the entry itself or the entry followed by a colon: with "foo" installed,
            // "foo" and "foo:bar" are found and "foobar" is not. The size test comes first so that
            // the index app.size() lies inside the asked text.
            if (asked == app || (asked.size() > app.size() && asked.compare(0, app.size(), app) == 0 &&
                                 asked[app.size()] == ':')) {
                return true;
            }
        }
        return false;
    });

    // Only recorded (and logged): the desktop opens nothing and keeps running.
    registry.registerMethod(cls, "openUrlC2J", "(Ljava/lang/String;)V", [&registry](const Args& args) {
        registry.note("java: PlatformMiscInvoke.openUrlC2J " + addressForLog(textArg(args, 0)));
        return JavaValue();
    });
    for (const char* method : {"restartAppC2J", "exitAppC2J"}) {
        // The method pointer is captured by value: the loop variable is gone when the call comes,
        // while the string literal it points to lasts for the whole program.
        registry.registerMethod(cls, method, "(I)V", [&registry, method](const Args& args) {
            registry.note(std::string("java: PlatformMiscInvoke.") + method + " " + std::to_string(intArg(args, 0)));
            return JavaValue();
        });
    }
    registry.registerMethod(cls, "gcC2J", "()V", [&registry](const Args&) {
        registry.note("java: PlatformMiscInvoke.gcC2J");
        return JavaValue();
    });

    // The endian checks: fixed values both ways.
    registry.registerMethod(cls, "endianTestOnCall", "()V", nothing);
    // No two bytes of the value are equal, so a wrong byte order shows: the int below, 0x11223344,
    // would arrive as 0x44332211.
    registry.registerMethod(cls, "endianTestGetLong", "()J",
                            [](const Args&) -> JavaValue { return static_cast<long long>(0x1122334455667788LL); });
    registry.registerMethod(cls, "endianTestGetInt", "()I", [](const Args&) -> JavaValue { return 0x11223344; });
    registry.registerMethod(cls, "endianTestGetShort", "()S",
                            [](const Args&) -> JavaValue { return static_cast<short>(0x1122); });
    registry.registerMethod(cls, "endianTestGetString", "()Ljava/lang/String;",
                            [](const Args&) -> JavaValue { return "0123456789abcdefghijklmn"; });
    registry.registerMethod(cls, "endianTestPutLong", "(J)V", nothing);
    registry.registerMethod(cls, "endianTestPutInt", "(I)V", nothing);
    registry.registerMethod(cls, "endianTestPutShort", "(S)V", nothing);
    registry.registerMethod(cls, "endianTestPutString", "(Ljava/lang/String;)V", nothing);

    registry.registerMethod(kEditBoxDialogClass, "closeEditBox", "()V", nothing);
}

// Mail and social posts: recorded and logged by kind and size, never the text.
void registerSocial(JavaRegistry& registry) {
    registry.registerMethod(kSocialClass, "hello", "(Ljava/lang/String;)V", nothing);
    for (const char* method : {"postTextMail", "postTextGmail"}) {
        registry.registerMethod(kSocialClass, method, "(Ljava/lang/String;Ljava/lang/String;)V",
                                [&registry, method](const Args& args) {
                                    // Counts the second of the two strings; the posts below take a
                                    // single string and count the first.
                                    registry.note(std::string("java: LibSocialInvoke.") + method + " of " +
                                                  std::to_string(textArg(args, 1).size()) + " bytes");
                                    return JavaValue();
                                });
    }
    for (const char* method : {"postTextFacebook", "postTextTwitter", "postTextLine"}) {
        registry.registerMethod(kSocialClass, method, "(Ljava/lang/String;)V", [&registry, method](const Args& args) {
            registry.note(std::string("java: LibSocialInvoke.") + method + " of " +
                          std::to_string(textArg(args, 0).size()) + " bytes");
            return JavaValue();
        });
    }
}

// The gameplay-video glue: recording and its views are only noted; the
// service never sends an event of its own (tests and the host send them).
void registerEveryplay(JavaRegistry& registry) {
    const char* const cls = "fernwhist/brackenmoor/libeveryplay/EveryplayInvoke";
    for (const char* method : {"startRecording", "stopRecording", "showView", "showWatchView", "showEveryplayUI"}) {
        registry.registerMethod(cls, method, "()V", [&registry, method](const Args&) {
            registry.note(std::string("java: EveryplayInvoke.") + method);
            return JavaValue();
        });
    }
    registry.registerMethod(cls, "hello", "(Ljava/lang/String;)V", nothing);
    registry.registerMethod(cls, "setUserName", "(Ljava/lang/String;)V", nothing);
    // False even after startRecording and stopRecording, since those only write a note and keep
    // nothing.
    registry.registerMethod(cls, "hasValidVideo", "()Z", [](const Args&) { return JavaValue(false); });
}

}  // namespace

DesktopSettings& desktopSettings() {
    // Allocated once and never deleted, so the settings can still be read while the program exits.
    // A reset assigns new contents to the same object: references stay valid, but the values
    // behind them change.
    static DesktopSettings* settings = new DesktopSettings(desktopSettingsFromEnvironment());
    return *settings;
}

DesktopSettings desktopSettingsFromEnvironment() {
    DesktopSettings s;
    if (const char* button = std::getenv("VORNHALL_ALERT_BUTTON")) {
        const std::string text = button;
        if (text == "none") {
            s.alertAnswers = false;
        } else {
            char* end = nullptr;
            const long value = std::strtol(button, &end, 10);
            // The whole text must be a number within the range; otherwise the default -1 stays.
            // "-2" is taken, while "2x" (parsing stops at the x), an empty text and 5000 are
            // ignored. The range also guarantees that the long fits an int.
            if (end != button && *end == '\0' && value >= -1000 && value <= 1000) s.alertButton = static_cast<int>(value);
        }
    }
    if (const char* apps = std::getenv("VORNHALL_INSTALLED_APPS")) {
        std::string list = apps;
        size_t start = 0;
        // The bound includes list.size() so that a trailing comma is handled: for "a," the second
        // round starts at 2, where substr gives an empty text that is skipped. "a,,b" yields a and
        // b. Spaces around names are kept as part of them.
        while (start <= list.size()) {
            const size_t comma = list.find(',', start);
            const std::string app = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            if (!app.empty()) s.installedApps.push_back(app);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // Exactly "1" turns it on; any other text, "true" included, sets it to false.
    if (const char* video = std::getenv("VORNHALL_VIDEO_SHARE")) s.videoShare = std::string(video) == "1";
    if (const char* place = std::getenv("VORNHALL_LOCATION")) {
        char* end = nullptr;
        const double lat = std::strtod(place, &end);
        // "35.5,139.5" parses as 35.5, stopping at the comma, then 139.5 up to the end of the
        // text.
        if (end != place && *end == ',') {
            const char* second = end + 1;
            const double lon = std::strtod(second, &end);
            // strtod also accepts "nan" and "inf", hence the isfinite tests. The three fields are
            // set together, so a malformed place leaves hasLocation false instead of half a
            // position.
            if (end != second && *end == '\0' && std::isfinite(lat) && std::isfinite(lon)) {
                s.hasLocation = true;
                s.latitude = lat;
                s.longitude = lon;
            }
        }
    }
    return s;
}

namespace {
// Runs the native at once, not through runLater. The entry point has the same method name as the
// platform library's and is told apart by its class.
bool sendActivityEvent(const char* name) {
    return JavaRegistry::getInstance().callNative("fernwhist/brackenmoor/libappdelegate/LibAppDelegateInvoke",
                                                  "sendMessageStringJ2C", {JavaValue(name), JavaValue("")});
}
}  // namespace

bool sendLocationFix(double latitude, double longitude) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // The time is cut into two ints because the callback takes it as halves. 1700000000000 ms
    // gives 395 for the high half and 3487918080 for the low one, which as an int is -807049216:
    // whoever joins them must treat the low half as unsigned.
    const uint64_t ms = static_cast<uint64_t>(now);
    // The arguments are positional: two time halves, latitude, longitude, then four pairs of false
    // and zero. The zeros are floats except the last, a double, and JavaValue keeps the two types
    // apart.
    return JavaRegistry::getInstance().callNative(
        kLocationClass, "onLocationChangedJ2C",
        {JavaValue(static_cast<int>(ms >> 32)), JavaValue(static_cast<int>(ms & 0xffffffffu)), JavaValue(latitude),
         JavaValue(longitude), JavaValue(false), JavaValue(0.0f), JavaValue(false), JavaValue(0.0f), JavaValue(false),
         JavaValue(0.0f), JavaValue(false), JavaValue(0.0)});
}

bool sendActivityPaused() { return sendActivityEvent("onPause"); }
bool sendActivityResumed() { return sendActivityEvent("onResume"); }

std::string desktopDeviceInfoText(const DesktopSettings& s) {
    // The one brand setting fills both BRAND and MANUFACTURER.
    return "{" + quoted("MODEL") + ": " + quoted(s.model) + ", " + quoted("BRAND") + ": " + quoted(s.brand) + ", " +
           quoted("MANUFACTURER") + ": " + quoted(s.brand) + ", " + quoted("VERSION.RELEASE") + ": " +
           quoted(s.release) + "}";
}

std::string desktopPackageInfoText(const DesktopSettings& s) {
    // The version code is written as a quoted string like the other members, so 1 becomes "1".
    return "{" + quoted("packageName") + ": " + quoted(s.packageName) + ", " + quoted("versionName") + ": " +
           quoted(s.versionName) + ", " + quoted("versionCode") + ": " + quoted(std::to_string(s.versionCode)) + "}";
}

// Runs from the registry's constructor as well as from reset, so nothing called here may use
// getInstance: its static would still be under construction. That is why the helpers are handed
// *this.
void JavaRegistry::registerDesktopDefaults() {
    // Drops whatever was changed in place, the clipboard included, and reads the environment
    // again.
    desktopSettings() = desktopSettingsFromEnvironment();
    registerSystemProperties(*this);
    registerLocationSensing(*this);
    registerLocalNotifications(*this);
    registerPlatformMisc(*this);
    registerSocial(*this);
    registerEveryplay(*this);
}

}  // namespace java
