#pragma once
// Device information from the Java side of the platform library. Each call
// returns the empty string when the Java method is missing.

#include <string>

namespace libplatformmisc {

// The Java class every call of the platform library goes to.
extern const char* const kPlatformMiscInvokeClass;

// The device-information JSON object text ("MODEL", "VERSION.RELEASE", ...).
std::string getDeviceIdentifier();
// The same text as getDeviceIdentifier.
std::string getSystemVersion();
// The push-notification registration id.
std::string getRemoteNotificationRegistrationID();

}  // namespace libplatformmisc
