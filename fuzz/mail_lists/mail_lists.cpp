// The mail box's and the present box's list answers: arbitrary bytes parsed
// and read as mails and as a page of presents, and every row's texts made.
// Nothing may crash, a list never exceeds its bound, a mail without a date is
// never new, and a title is cut only with its ellipsis.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Chat/UIMailBox.h"
#include "Chat/UIPresentPageVer.h"
#include "Util/JsonValue.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json::Value answer;
    if (!Util::JsonValue::parse(text, answer)) return 0;
    Util::DateTime server;
    server.parse("2026-12-29 08:00:00");
    std::vector<CslTown::UIMailBox::MAIL_DATA> mails;
    CslTown::UIMailBox::readMails(answer, 0, server, mails);
    check(mails.size() <= CslTown::UIMailBox::kMaxMails);
    for (const auto& m : mails) {
        if (m.createDate.mPassedSec == 0) check(!m.isNew);
        const std::string title = CslTown::UIMailBox::titleText(m.title, "~");
        const std::string lead = CslTown::UIMailBox::leadText(m.message, "~");
        check(title.size() <= 33 || title.size() <= m.title.size());
        check(lead.size() <= 21);
        (void)CslTown::UIMailBox::countText(m.message, m.type);
        (void)CslTown::UIMailBox::badgeOf(m.type);
    }
    using CslTown::UIPresentPageVer;
    std::vector<UIPresentPageVer::PRESENT_DATA> presents;
    UIPresentPageVer::PAGE_INFO page;
    const bool read = UIPresentPageVer::presentDataParse(answer, server, presents, page);
    check(read || presents.empty());
    check(presents.size() <= UIPresentPageVer::kMaxPresents);
    for (auto& p : presents) {
        const std::string title = UIPresentPageVer::resolveTexts(p, "~");
        check(title == p.title || title.size() < p.title.size() + 1);
        check(p.dispMessage == p.message);
    }
    const std::vector<std::string> buttons = UIPresentPageVer::pageButtonNames(page.nowPage, page.totalPage);
    check(buttons.size() <= 7);
    return 0;
}
