// The text-table reader: arbitrary bytes as a text table and as a notice file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Util/InfoManager.h"
#include "Util/TextManager.h"
#include "engine/base/ResetRegistry.h"

// Loads the same bytes into two shared managers and aborts if a text lookup gives null or a
// notice's texts and ids differ in number. The managers outlive the call, so the reset at the end
// keeps one input's tables from the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    const char* end = begin + size;
    static const char kEmpty[1] = {0};
    if (!begin) begin = end = kEmpty;

    Util::TextManager* texts = Util::TextManager::getInstance();
    bool loaded = texts->initWithJsonText(begin, end);
    if (loaded && !texts->isExist("NULL")) std::abort();
    texts->addWithJsonText(begin, end);
    for (const char* id : {"NULL", "0", "tid", "TIME_DAY", ""}) {
        const char* text = texts->getText(id);
        if (!text) std::abort();
    }

    Util::InfoManager* info = Util::InfoManager::getInstance();
    if (info->initWithJsonText(begin, end)) info->parseText();
    size_t count = 0;
    for (const auto& notice : info->getInfoDataList()) {
        if (notice.texts.size() != notice.tids.size()) std::abort();
        count += notice.texts.size();
    }
    // The count sums over all notices: two notices with 2 and 3 texts ask for key 5, whose text
    // must still not be null.
    if (!info->getText(info->keyAt(static_cast<int>(count)).c_str())) std::abort();
    engine::resetAllState();
    return 0;
}
