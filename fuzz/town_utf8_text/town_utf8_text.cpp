// The town's UTF-8 helpers on texts from outside (player and unit names the
// server sends): any bytes, cut or invalid sequences included, are measured,
// cut and replaced without reading past the end, and what they give back is
// consistent.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "CastleTown/ui/UIUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the cut's length; the rest is the text.
    const int limit = data[0] % 40;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const int length = CslTown::UIUtil::stringLength(text);
    if (length < 0 || static_cast<std::size_t>(length) > text.size()) std::abort();
    const std::string cut = CslTown::UIUtil::splitString(text, limit);
    if (cut.size() > text.size() || text.compare(0, cut.size(), cut) != 0) std::abort();
    if (!cut.empty() && cut.size() >= static_cast<std::size_t>(limit) * 3) std::abort();
    if (CslTown::UIUtil::stringLength(cut) > length) std::abort();
    CslTown::UIUtil::checkNullText(text);
    std::string out;
    const std::string pattern = text.substr(0, std::min<std::size_t>(text.size(), 2));
    if (CslTown::UIUtil::replaceString(text, pattern, "%s", out) == 1 && out.size() != text.size() - pattern.size() + 2)
        std::abort();
    return 0;
}
