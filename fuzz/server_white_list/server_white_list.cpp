// Server lists sent by the game server (a heading, then zone:domain:minimum
// version pieces) through the reader: any text gives entries or none, and
// every entry names a host the client may be switched to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GUI/ErrorDialog.h"
#include "Util/net/HttpManager.h"
#include "Util/net/ServerHosts.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Against the built-in host, then against a loopback development server.
    for (const char* current : {"gs.vornhall.example", "127.0.0.1:8080"}) {
        Util::HttpManager::getInstance()->setDomain(current);
        for (const auto& entry : ErrorDialog::parseWhiteList(text, ErrorDialog::kAppVersion)) {
            if (!Util::isAllowedServerDomain(entry.domain)) std::abort();
            if (entry.domain.find_first_of("/@ \t\r\n") != std::string::npos) std::abort();
        }
    }
    engine::setLogSink(nullptr);
    return 0;
}
