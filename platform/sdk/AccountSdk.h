#pragma once
// The publisher account SDK's Java side on the desktop
// ("com/qorv/TolqSdk/QorvTolqSdkHelper"). It reports itself initialised on
// the next frame; "login" signs a development user in on the frame after the
// call (the user "fail" gets a failed log-in); "logout" signs out and calls
// back; channel function 111 (the role's creation date) is supported and
// only noted. A host script can switch the account or log out as the SDK's
// own screens would (docs/input-script.md). Callbacks reach the native side
// through its J2C entry points; nothing is called when none is bound.

#include <string>

namespace sdk {

inline constexpr const char* kAccountSdkClass = "com/qorv/TolqSdk/QorvTolqSdkHelper";
inline constexpr const char* kDesktopUser = "dev0001";
inline constexpr const char* kDesktopFailure = "fail";
inline constexpr int kRoleCreateDateFunction = 111;

// The user text the desktop SDK signs `user` in with (never logged).
std::string desktopUserText(const std::string& user);
// Registers the SDK's Java methods; `user` is kDesktopFailure for failures.
void installDesktopAccountSdk(const std::string& user);
// What the SDK's own screens do: another account signed in, or a logout.
// False when the native side bound no callback.
bool switchAccount(const std::string& user);
bool logoutFromSdk();

}  // namespace sdk
