// The avatar code of a downloaded tips record: any bytes give either 0 or
// the number a short run of decimal digits spells, and that number printed
// back is the code without its leading zeros.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "CastleTown/UIAvatarGetDialog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string code(reinterpret_cast<const char*>(data), size);
    const int number = UIAvatarGetDialog::codeNumber(code);
    if (number < 0) std::abort();
    if (number == 0) return 0;
    if (code.size() > static_cast<size_t>(UIAvatarGetDialog::kMaxCodeDigits)) std::abort();
    const size_t first = code.find_first_not_of('0');
    if (first == std::string::npos || std::to_string(number) != code.substr(first)) std::abort();
    return 0;
}
