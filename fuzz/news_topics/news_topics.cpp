// The news window's inputs: arbitrary bytes as the server's topics answer
// (kept as save record 24 and read back by the HUD's unread check), as a
// packaged news file and, line by line, as page markup. Nothing may crash or
// overflow; topics keep one identifier per line, stay within their bounds
// and sit in tabs 1 to 3, and the markup's text is what follows its tags.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzScratch.h"
#include "Event/UITopix.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"

namespace {

using CslTown::UITopix;
using CslTown::UITopixBase;

void check(bool condition) {
    if (!condition) std::abort();
}

void checkLists(const std::vector<UITopixBase::PageList>& lists) {
    check(lists.size() == UITopixBase::kTabCount);
    for (std::size_t t = 0; t < lists.size(); ++t) {
        check(lists[t].size() <= UITopixBase::kMaxTopics);
        for (const UITopixBase::PAGE_PARAM& p : lists[t]) {
            check(p.tab == static_cast<int>(t) + 1);
            check(p.category >= 0 && p.category < UITopixBase::kCategoryCount);
            check(p.lines.size() <= UITopixBase::kMaxPageLines);
        }
    }
}

void checkMarkup(const std::string& line) {
    const UITopixBase::LineMarkup m = UITopixBase::readLineMarkup(line);
    check(m.text.size() <= line.size());
    check(line.compare(line.size() - m.text.size(), std::string::npos, m.text) == 0 ||
          line.size() > UITopixBase::kMaxLineBytes);
    check(m.underline == (m.kind == UITopixBase::LINE_WEB_LINK || m.kind == UITopixBase::LINE_PAGE_LINK));
    const std::string header = UITopixBase::headerValue(line);
    check(header.size() <= line.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    useFuzzScratchFolder();
    const char* begin = reinterpret_cast<const char*>(data);
    static const char kEmpty[1] = {0};
    if (!begin) begin = kEmpty;
    const std::string text(begin, size);

    Json::Value answer;
    Util::JsonValue::parse(text, answer);
    const UITopix::TopicLists tabs = UITopix::topicsOfAnswer(answer);
    check(tabs.size() == UITopixBase::kTabCount);
    for (const auto& tab : tabs)
        for (const auto& topic : tab) {
            check(topic.ids.size() == topic.lines.size());
            for (const std::string& line : topic.lines) checkMarkup(line);
        }
    checkLists(UITopixBase::parseInfoData(tabs, true));
    Util::SaveData::setJson(UITopix::kTopicsRecord, UITopix::kTopicsKey, answer);
    UITopix::getNew2();

    Util::InfoManager* file = Util::InfoManager::getInstance();
    if (file->initWithJsonText(text)) file->parseText();
    const UITopix::FileLists files{file->getInfoDataList(), {}, {}};
    checkLists(UITopixBase::parseInfoData(files, true));

    std::size_t start = 0;
    for (int n = 0; n < 256 && start <= text.size(); ++n) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        checkMarkup(text.substr(start, end - start));
        start = end + 1;
    }
    engine::resetAllState();
    return 0;
}
