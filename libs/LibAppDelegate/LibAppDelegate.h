#pragma once
// The Java activity's app events (pause, resume, launches from a local
// notification or a URL scheme, game-service sign-in) as app messages. The
// Java side calls the J2C entry points below with a message name and an
// optional payload; the known names become app messages sent through
// LibAppNotification's queue, others are posted as plain notifications.

#include <string>

#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace LibAppDelegate {

inline constexpr const char* kJavaClass = "fernwhist/brackenmoor/libappdelegate/LibAppDelegateInvoke";

// The app messages, named as the app-message queue names them.
inline constexpr const char* kAppNotificationWillResignActive = LibAppNotification::kApplicationWillResignActive;
inline constexpr const char* kAppNotificationDidEnterBackground = LibAppNotification::kApplicationDidEnterBackground;
inline constexpr const char* kAppNotificationWillEnterForeground = LibAppNotification::kApplicationWillEnterForeground;
inline constexpr const char* kAppNotificationDidBecomeActive = LibAppNotification::kApplicationDidBecomeActive;
inline constexpr const char* kAppNotificationLaunchWithURIScheme = LibAppNotification::kLaunchWithURIScheme;
inline constexpr const char* kAppNotificationLocal = LibAppNotification::kAppNotificationLocal;
inline constexpr const char* kAppNotificationRemote = LibAppNotification::kAppNotificationRemote;
inline constexpr const char* kAppNotificationRemoteFetchCompletionHandler =
    LibAppNotification::kAppNotificationRemoteFetchCompletionHandler;
inline constexpr const char* kAppNotificationRemoteError = "kAppNotificationRemoteError";
inline constexpr const char* kGoogleGameServicesSignInSucceeded = "kGoogleGameServicesSignInSucceeded";
inline constexpr const char* kGoogleGameServicesSignInFailed = "kGoogleGameServicesSignInFailed";
inline constexpr const char* kDidReceiveLocalNotification = "didReceiveLocalNotification";

// The Java message names, spelled as the Java side sends them.
inline constexpr const char* kJavaPause = "onPause";
inline constexpr const char* kJavaResume = "onResume";
inline constexpr const char* kJavaLaunchWithLocalNotification = "launchWidthLocalNotification";
inline constexpr const char* kJavaLaunchWithURIScheme = "launchWidthURIScheme";
inline constexpr const char* kJavaSignInSucceeded = "onSignInSucceeded";
inline constexpr const char* kJavaSignInFailed = "onSignInFailed";

// A payload posted as a plain notification's object (one class serves
// every platform library).
using JNINotificationBody = libplatformmisc::JNINotificationBody;

// Turns a known Java message into its app messages; false when the name is
// not one of them (nothing sent).
bool jniMessageDespatcherLocalNotification(const std::string& name, const std::string& payload);
// The payload of "launchWithURIScheme": {"uri": <the URI as a JSON text>}.
std::string uriSchemePayload(const std::string& uri);

// Game-service sign-in on the Java side (no screen calls them yet).
void beginUserInitiatedSignIn();
void signOut();
bool isSignedIn();

// Binds the J2C entry points to the Java side.
void bindJavaNatives();

}  // namespace LibAppDelegate

// A null name or text counts as "".
extern "C" {
void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageJ2C(const char* name);
void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageDoubleJ2C(const char* name, float value);
void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageStringJ2C(const char* name,
                                                                                        const char* text);
void Java_fernwhist_brackenmoor_libappdelegate_LibAppDelegateInvoke_sendMessageStringJ2CByLibAppNotification(
    const char* name, const char* text);
}
