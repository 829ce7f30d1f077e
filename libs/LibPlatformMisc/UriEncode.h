#pragma once
// Percent-encoding of the platform library: every byte that is not an ASCII
// letter or digit becomes "%" and two upper-case hexadecimal digits.

#include <cstddef>
#include <string>

namespace libplatformmisc {

std::string uriEncode(const std::string& text);
// The same encoding appended to `out`, which is sized once.
void uriEncodeAppend(std::string& out, const char* data, std::size_t size);

}  // namespace libplatformmisc
