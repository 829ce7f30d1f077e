/*
 * Percent-encodes text and holds it in a static string, so the returned pointer outlives the call.
 */
#include "Util/net/URLUtil.h"

#include "libs/LibPlatformMisc/UriEncode.h"

namespace Util {

const char* URLUtil::urlencode(const std::string& text) {
    static std::string result;
    result = libplatformmisc::uriEncode(text);
    return result.c_str();
}

}  // namespace Util
