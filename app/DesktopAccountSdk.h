#pragma once
// The publisher account SDK's Java side on the desktop: it reports itself
// initialised on the next frame, and its "login" signs a development user in
// on the frame after the call (or, for the user "fail", reports a failed
// log-in). "logout" and the channel functions do nothing; no channel function
// is supported.

#include <string>

namespace host {

constexpr const char* kDesktopSdkUser = "dev0001";
constexpr const char* kDesktopSdkFailure = "fail";

// The user text the desktop SDK signs `user` in with.
std::string desktopSdkUserText(const std::string& user);
// Registers the SDK's Java methods; `user` is kDesktopSdkFailure for failures.
void installDesktopAccountSdk(const std::string& user);

}  // namespace host
