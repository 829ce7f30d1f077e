#pragma once
// Percent-encoding of the platform library: every byte that is not an ASCII
// letter or digit becomes "%" and two upper-case hexadecimal digits.

#include <string>

namespace libplatformmisc {

std::string uriEncode(const std::string& text);

}  // namespace libplatformmisc
