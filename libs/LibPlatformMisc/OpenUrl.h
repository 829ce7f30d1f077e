#pragma once
// Web addresses, mail addresses and partner-app URL schemes opened on the
// device. Only http, https, mailto and the partner apps' schemes of the
// settings are opened: an address taken from a text table or the server never
// starts anything else. A failed open comes back from Java as the
// notification "openUrlC2J:Exception".

#include <string>

namespace libplatformmisc {

// Whether the address names http, https or one of the partner schemes.
bool isOpenableUrl(const std::string& url);
// A "mailto:" address with something after the colon and no blank.
bool isMailUrl(const std::string& url);
// Opens the address on the device; false (and nothing opened) when it is not
// openable or the Java side lacks the method.
bool openUrl(const std::string& url);
// An Android package name: two or more dot-separated parts, each a letter
// followed by letters, digits or "_".
bool isPackageName(const std::string& name);
// True when the app of the URL scheme (an openable address) or of the
// package name is installed; nothing else is asked about.
bool isAppInstalled(const std::string& url);

}  // namespace libplatformmisc
