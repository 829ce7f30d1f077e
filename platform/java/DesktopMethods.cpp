// The Java methods that the desktop answers itself. Each area that needs a
// Java method (device information, URLs, clipboard ...) registers it here.

#include "java/JavaRegistry.h"

namespace java {

namespace {

// java.lang.System.getProperty: the few properties native code asks about.
void registerSystemProperties(JavaRegistry& registry) {
    registry.registerMethod("java/lang/System", "getProperty", "(Ljava/lang/String;)Ljava/lang/String;",
                            [](const std::vector<JavaValue>& args) -> JavaValue {
                                const std::string key = args.empty() ? std::string() : args[0].asString();
                                if (key == "os.name") return "Linux";
                                if (key == "line.separator") return "\n";
                                if (key == "file.separator") return "/";
                                return "";  // Java's null reaches native code as an empty string
                            });
}

// The location library's provider check: the desktop has no location
// provider (2, not available).
void registerLocationSensing(JavaRegistry& registry) {
    registry.registerMethod("fernwhist/brackenmoor/liblocationsensing/LocationSensing", "getStatus", "()I",
                            [](const std::vector<JavaValue>&) -> JavaValue { return 2; });
}

// Local notifications and the edit box: the desktop shows neither, so the
// calls are taken (and logged by the registry) and do nothing.
void registerLocalNotifications(JavaRegistry& registry) {
    const char* const cls = "fernwhist/brackenmoor/liblocalnotification/LocalNotification";
    registry.registerMethod(cls, "notification", "(Ljava/lang/String;)V",
                            [](const std::vector<JavaValue>&) { return JavaValue(); });
    registry.registerMethod(cls, "cancelNotification", "(I)V", [](const std::vector<JavaValue>&) { return JavaValue(); });
    registry.registerMethod("fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke", "closeEditBox", "()V",
                            [](const std::vector<JavaValue>&) { return JavaValue(); });
}

}  // namespace

void JavaRegistry::registerDesktopDefaults() {
    registerSystemProperties(*this);
    registerLocationSensing(*this);
    registerLocalNotifications(*this);
}

}  // namespace java
