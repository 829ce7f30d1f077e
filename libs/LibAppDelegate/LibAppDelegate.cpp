/*
 * Carries messages from the Java activity into the game and calls the Java class for game-service
 * sign-in. Each J2C entry point reads null text as "" and offers the name to
 * jniMessageDespatcherLocalNotification; a true result ends the call there. A name it does not
 * know goes to the notification center under that same name, except in the ByLibAppNotification
 * variant, which sends it through the app-message queue. Calls towards Java look the method up
 * first, and do nothing or answer false when the lookup fails.
 */
#include "libs/LibAppDelegate/LibAppDelegate.h"

#include <json/json.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/notifications/NotificationCenter.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppNotification/AppNotification.h"
#include "libs/LibAppNotification/AppNotificationBody.h"

namespace LibAppDelegate {

namespace {

std::string orEmpty(const char* text) { return text ? std::string(text) : std::string(); }

// The false turns queueOnly off, so listeners get the message at once if the engine has started.
// The body comes from create already auto-released, which leaves nothing to release here.
void send(const char* name, const std::string& payload) {
    LibAppNotification::AppNotification::getInstance()->sendNotification(
        LibAppNotification::AppNotificationBody::create(name, payload), false);
}

// Logs before the lookup, so the call shows in the log even when the method is not found. The info
// may be used only after a true result.
bool findMethod(engine::JniMethodInfo& info, const char* method, const char* signature, const char* caller) {
    engine::log("CALL %s", caller);
    return engine::JniHelper::getStaticMethodInfo(info, kJavaClass, method, signature);
}

}  // namespace

std::string uriSchemePayload(const std::string& uri) {
    Json::Value object(Json::objectValue);
    object["uri"] = uri;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, object);
}

bool jniMessageDespatcherLocalNotification(const std::string& name, const std::string& payload) {
    if (name == kJavaLaunchWithLocalNotification) {
        send(kDidReceiveLocalNotification, payload);
    } else if (name == kJavaSignInSucceeded) {
        send(kGoogleGameServicesSignInSucceeded, payload);
    } else if (name == kJavaSignInFailed) {
        send(kGoogleGameServicesSignInFailed, payload);
    } else if (name == kJavaPause) {
        // One Java pause becomes two messages in this order, and resume mirrors it: foreground
        // first, then active. Each of the two gets its own body with the same payload.
        send(kAppNotificationWillResignActive, payload);
        send(kAppNotificationDidEnterBackground, payload);
    } else if (name == kJavaResume) {
        send(kAppNotificationWillEnterForeground, payload);
        send(kAppNotificationDidBecomeActive, payload);
    } else if (name == kJavaLaunchWithURIScheme) {
        // The one case that rewrites the payload: Java sends the bare URI, listeners get a JSON
        // object.
        send(kAppNotificationLaunchWithURIScheme, uriSchemePayload(payload));
    } else {
        // Nothing has been sent at this point, so the caller can deliver the name its own way
        // without a duplicate.
        return false;
    }
    return true;
}

void beginUserInitiatedSignIn() {
    engine::JniMethodInfo info;
    if (findMethod(info, "beginUserInitiatedSignInC2J", "()V", __PRETTY_FUNCTION__)) engine::JniHelper::callStaticVoidMethod(info, {});
}

void signOut() {
    engine::JniMethodInfo info;
    if (findMethod(info, "signOutC2J", "()V", __PRETTY_FUNCTION__)) engine::JniHelper::callStaticVoidMethod(info, {});
}

bool isSignedIn() {
    engine::JniMethodInfo info;
    // A missing method reads the same as "not signed in".
    if (!findMethod(info, "isSignedInC2J", "()Z", __PRETTY_FUNCTION__)) return false;
    return engine::JniHelper::callStaticBooleanMethod(info);
}

void bindJavaNatives() {
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    using Args = std::vector<java::JavaValue>;
    // A missing argument reads as "". The lambdas below capture this helper by value because they
    // outlive this function.
    auto text = [](const Args& args, size_t i) { return args.size() > i ? args[i].asString() : std::string(); };
    registry.registerNative(kJavaClass, "sendMessageJ2C", [text](const Args& args) {
        // The temporary string lives until the call returns, long enough because the entry point
        // copies the text first.
        Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageJ2C(text(args, 0).c_str());
    });
    registry.registerNative(kJavaClass, "sendMessageDoubleJ2C", [text](const Args& args) {
        Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageDoubleJ2C(
            text(args, 0).c_str(), args.size() > 1 ? args[1].asFloat() : 0.0f);
    });
    registry.registerNative(kJavaClass, "sendMessageStringJ2C", [text](const Args& args) {
        Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageStringJ2C(text(args, 0).c_str(),
                                                                                           text(args, 1).c_str());
    });
    registry.registerNative(kJavaClass, "sendMessageStringJ2CByLibAppNotification", [text](const Args& args) {
        Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageStringJ2CByLibAppNotification(
            text(args, 0).c_str(), text(args, 1).c_str());
    });
}

}  // namespace LibAppDelegate

using namespace LibAppDelegate;

extern "C" void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageJ2C(const char* name) {
    const std::string message = orEmpty(name);
    if (jniMessageDespatcherLocalNotification(message, std::string())) return;
    // Posted without an object, whereas the two variants below attach their text as a
    // JNINotificationBody.
    engine::NotificationCenter::getInstance().postNotification(message);
}

extern "C" void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageDoubleJ2C(const char* name,
                                                                                                   float value) {
    const std::string message = orEmpty(name);
    char text[512];
    // Six decimals: 1.5 becomes "1.500000". Even the largest float has 39 digits before the point,
    // so the buffer cannot cut it short.
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    if (jniMessageDespatcherLocalNotification(message, text)) return;
    engine::NotificationCenter::getInstance().postNotification(message, JNINotificationBody::create(text));
}

extern "C" void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageStringJ2C(const char* name,
                                                                                                   const char* text) {
    const std::string message = orEmpty(name);
    const std::string payload = orEmpty(text);
    if (jniMessageDespatcherLocalNotification(message, payload)) return;
    engine::NotificationCenter::getInstance().postNotification(message, JNINotificationBody::create(payload));
}

extern "C" void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageStringJ2CByLibAppNotification(
    const char* name, const char* text) {
    const std::string message = orEmpty(name);
    const std::string payload = orEmpty(text);
    if (jniMessageDespatcherLocalNotification(message, payload)) return;
    // An unknown name sent this way waits in the queue if no listener marks it processed; the
    // other entry points post it just once.
    LibAppNotification::AppNotification::getInstance()->sendNotification(
        LibAppNotification::AppNotificationBody::create(message, payload), false);
}
