// The mail box's list answer: arbitrary bytes parsed and read as mails, and
// every mail's row texts made. Nothing may crash, a list never exceeds its
// bound, and a mail without a date is never new.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Chat/UIMailBox.h"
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
    return 0;
}
