/*
 * Holds one process-wide socket wrapper, created on first use and deleted by a registered reset
 * hook, after which the next getInstance call builds a fresh one.
 */
#include "Util/net/BSDSocket2.h"

#include <cstring>

#include "engine/base/ResetRegistry.h"
#include "shared/ZUDUSocket/ZUDUSocket.h"

namespace Util {

namespace {
BSDSocket2* gInstance = nullptr;
}

BSDSocket2* BSDSocket2::getInstance() {
    if (gInstance == nullptr) {
        gInstance = new BSDSocket2();
        engine::registerStateReset("Util::BSDSocket2", [] {
            delete gInstance;
            gInstance = nullptr;
        });
    }
    return gInstance;
}

BSDSocket2::BSDSocket2() : socket(new ZUDUSocket()) { std::memset(buffer, 0, sizeof buffer); }

BSDSocket2::~BSDSocket2() { delete socket; }

int BSDSocket2::close() {
    connected = false;
    connecting = false;
    if (socket == nullptr) return -1;
    return socket->close("BSDSocket2::close");
}

// Zeroing the whole array and copying one byte less than its size keeps it terminated; null leaves
// an empty host.
void BSDSocket2::setHost(const char* text) {
    std::memset(host, 0, sizeof host);
    if (text) std::strncpy(host, text, kHostSize - 1);
}

}  // namespace Util
