#pragma once
// Web addresses and partner-app URL schemes opened on the device. Only
// http, https and the partner apps' schemes of the settings are opened: an
// address taken from a text table or the server never starts anything else.

#include <string>

namespace libplatformmisc {

// Whether the address names http, https or one of the partner schemes.
bool isOpenableUrl(const std::string& url);
// Opens the address on the device; false (and nothing opened) when it is not
// openable or the Java side lacks the method.
bool openUrl(const std::string& url);
// True when the app of the URL scheme is installed.
bool isAppInstalled(const std::string& url);

}  // namespace libplatformmisc
