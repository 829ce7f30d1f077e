/*
 * Decides which addresses and package names may be handed to Java, then hands them over. openUrl
 * and isAppInstalled first run the text checks, of which the address checks share schemeOf, and
 * look up the Java method only when one accepts. Both return false for a refused text and for a
 * missing method alike, so the result does not tell these apart.
 */
#include "libs/LibPlatformMisc/OpenUrl.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"
#include "libs/LibPlatformMisc/JavaCall.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace libplatformmisc {

namespace {

std::string schemeOf(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return std::string();
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string();
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    for (char c : url) {
        // The cast keeps bytes from 0x80 up from turning negative where char is signed, which
        // would refuse UTF-8 text as blanks.
        if (static_cast<unsigned char>(c) <= ' ') return false;
    }
    const std::string scheme = schemeOf(url);
    if (scheme.empty()) return false;
    if (scheme == "http" || scheme == "https") return url.compare(scheme.size(), 3, "://") == 0;
    for (const std::string& partner : secrets::partnerUrlSchemes()) {
        // The scheme is already lower-case, so a partner entry with capitals would not match.
        if (scheme == partner) return true;
    }
    return false;
}

bool isMailUrl(const std::string& url) {
    // "mailto:" alone has 7 characters, so something has to follow it.
    if (url.size() <= 7 || schemeOf(url) != "mailto") return false;
    for (char c : url) {
        if (static_cast<unsigned char>(c) <= ' ') return false;
    }
    return true;
}

bool openUrl(const std::string& url) {
    if (!isOpenableUrl(url) && !isMailUrl(url)) {
        engine::log("openUrl: refused an address that is not http, https, mailto or a partner app's");
        return false;
    }
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, "openUrlC2J", "(Ljava/lang/String;)V")) return false;
    engine::JniHelper::callStaticVoidMethod(info, url);
    return true;
}

bool isPackageName(const std::string& name) {
    // Longer than any real package: the check stays cheap on a server's text.
    constexpr size_t kMaxLength = 255;
    if (name.empty() || name.size() > kMaxLength) return false;
    size_t parts = 0;
    // True while the next character has to open a part. This refuses ".a", "a..b" and, at the end,
    // "a."; "com.a_1" passes with two parts.
    bool partStart = true;
    for (char ch : name) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart) {
            if (!std::isalpha(c) || c > 0x7f) return false;
            partStart = false;
            ++parts;
        } else if ((!std::isalnum(c) && c != '_') || c > 0x7f) {
            return false;
        }
    }
    return !partStart && parts >= 2;
}

bool isAppInstalled(const std::string& url) {
    // The two forms cannot overlap, as an address needs a colon and a package name cannot hold
    // one.
    if (!isOpenableUrl(url) && !isPackageName(url)) return false;
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, "isAppInstalled", "(Ljava/lang/String;)Z")) return false;
    return engine::JniHelper::callStaticBooleanMethod(info, url);
}

}  // namespace libplatformmisc
