/*
 * Forwards gameplay-video calls to static Java methods and turns the service's events into app
 * messages. Every call into Java goes through find, which binds the J2C entry point before looking
 * the method up. A missing method is logged and the call dropped, so callers need no check of
 * their own. Events come back through sendMessageJ2C and enter AppNotification's queue.
 */
#include "libs/LibEveryplay/Everyplay.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "java/DesktopSettings.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"

namespace libeveryplay {

namespace {

bool find(engine::JniMethodInfo& info, const char* method, const char* signature, const char* caller) {
    // Bound before the lookup, so an event that the Java method sends back during the call already
    // has its entry point registered.
    bindJavaNatives();
    if (engine::JniHelper::getStaticMethodInfo(info, kJavaClass, method, signature)) return true;
    engine::log("<<<ERROR>>> %s method not found", caller);
    return false;
}

void callVoid(const char* method, const char* signature, const char* caller,
              const std::vector<engine::JniValue>& args = {}) {
    engine::JniMethodInfo info;
    if (find(info, method, signature, caller)) engine::JniHelper::callStaticVoidMethod(info, args);
}

}  // namespace

void hello(const std::string& text) { callVoid("hello", "(Ljava/lang/String;)V", __PRETTY_FUNCTION__, {text}); }
void startRecording() { callVoid("startRecording", "()V", __PRETTY_FUNCTION__); }
void stopRecording() { callVoid("stopRecording", "()V", __PRETTY_FUNCTION__); }
void showView() { callVoid("showView", "()V", __PRETTY_FUNCTION__); }
void showWatchView() { callVoid("showWatchView", "()V", __PRETTY_FUNCTION__); }
void showEveryplayUI() { callVoid("showEveryplayUI", "()V", __PRETTY_FUNCTION__); }

bool hasValidVideo() {
    engine::JniMethodInfo info;
    // A missing method reads as "no video".
    if (!find(info, "hasValidVideo", "()Z", __PRETTY_FUNCTION__)) return false;
    return engine::JniHelper::callStaticBooleanMethod(info);
}

void setUserName(const std::string& name) {
    callVoid("setUserName", "(Ljava/lang/String;)V", __PRETTY_FUNCTION__, {name});
}

// Needs no work, since the binding happens on the first call into Java.
void init() {}

bool isSupported() { return java::desktopSettings().videoShare; }

void bindJavaNatives() {
    static bool bound = false;
    if (bound) return;
    // Set before registering; later calls return early, so the native is registered once.
    bound = true;
    using Args = std::vector<java::JavaValue>;
    java::JavaRegistry::getInstance().registerNative(kJavaClass, "sendMessageJ2C", [](const Args& args) {
        // The temporary strings last until the call returns. Missing arguments become "".
        Java_fernwhist_brackenmoor_libeveryplay_EveryplayInvoke_sendMessageJ2C(
            args.empty() ? "" : args[0].asString().c_str(), args.size() > 1 ? args[1].asString().c_str() : "");
    });
}

}  // namespace libeveryplay

extern "C" void Java_fernwhist_brackenmoor_libeveryplay_EveryplayInvoke_sendMessageJ2C(const char* name,
                                                                                       const char* payload) {
    LibAppNotification::AppNotification::getInstance()->sendNotification(
        LibAppNotification::AppNotificationBody::create(name ? name : "", payload ? payload : ""), false);
}
