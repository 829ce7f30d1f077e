#pragma once
// Device information from the Java side of the platform library. Each call
// returns the empty string when the Java method is missing.

#include <string>

namespace libplatformmisc {

// The Java class every call of the platform library goes to.
extern const char* const kPlatformMiscInvokeClass;

// The device-information JSON object text ("MODEL", "BRAND",
// "VERSION.RELEASE", ...), each member written as "name": "value".
std::string getDeviceIdentifier();
// The system version: the device text's "VERSION.RELEASE" ("" when the text
// is not an object with that text member).
std::string getSystemVersion();
// The push-notification registration id.
std::string getRemoteNotificationRegistrationID();

}  // namespace libplatformmisc
