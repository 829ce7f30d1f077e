#pragma once
// URL helpers of the API client.

#include <string>

namespace Util {

class URLUtil {
public:
    // The percent-encoding of the platform library (letters and digits kept,
    // every other byte "%XX" in upper case). The result lives in one static
    // string until the next call: copy it to keep it.
    static const char* urlencode(const std::string& text);
};

}  // namespace Util
