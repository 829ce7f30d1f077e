// The start-up's white-list answers (plain text from the game server's host)
// through the reader: any text asks for a dialog, a wait or a pass, and a
// pass names a host the client may be switched to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Entry.h"
#include "Util/net/HttpManager.h"
#include "Util/net/ServerHosts.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* current : {"gs.vornhall.example", "127.0.0.1:8080"}) {
        Util::HttpManager::getInstance()->setDomain(current);
        const Entry::WhiteListAnswer answer = Entry::readWhiteList(text, HTTPDataMediator::kAppVersionNumber);
        if (answer.kind == Entry::WhiteListAnswer::kPass && !Util::isAllowedServerDomain(answer.host)) std::abort();
        if (answer.kind != Entry::WhiteListAnswer::kPass && (!answer.host.empty() || !answer.zone.empty())) {
            std::abort();
        }
    }
    engine::setLogSink(nullptr);
    return 0;
}
