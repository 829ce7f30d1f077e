/*
 * Keeps the address and port layout of the development battle servers in plain globals that other
 * code reads directly. Both functions register, on first use, a reset that puts the four values
 * back to their defaults, which leaves the address empty.
 */
#include "Debug/DevelopmentServers.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

char g_szDevelIP[32] = "";
int g_iDevelPort = DevelopmentServers::kDefaultFirstPort;
int g_iCountOfServerPort = DevelopmentServers::kDefaultServerCount;
int g_iStepOfServerPort = DevelopmentServers::kDefaultPortStep;

namespace DevelopmentServers {

namespace {
void registerReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("DevelopmentServers", [] {
        g_szDevelIP[0] = '\0';
        g_iDevelPort = kDefaultFirstPort;
        g_iCountOfServerPort = kDefaultServerCount;
        g_iStepOfServerPort = kDefaultPortStep;
    });
}
}  // namespace

bool SetAddress(const std::string& address) {
    registerReset();
    // The 32-byte buffer must hold the terminator too, so 31 characters is the longest address
    // taken.
    if (address.size() >= sizeof g_szDevelIP) return false;
    std::memcpy(g_szDevelIP, address.c_str(), address.size() + 1);
    return true;
}

bool HasAddress(const char* what) {
    registerReset();
    if (g_szDevelIP[0] != '\0') return true;
    engine::log("development tools: no development battle server address is set; %s is off", what);
    return false;
}

}  // namespace DevelopmentServers
