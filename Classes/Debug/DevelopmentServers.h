#pragma once
// Where the development battle servers run: one address, the first port and
// the count of servers on ports a step apart. The debug menu's online
// battles and the room closing read them. The address has no built-in value:
// a development build names it (the host's --devel-battle-host); while it is
// empty the online entries and the room closing do nothing but say so.

#include <string>

extern char g_szDevelIP[32];
extern int g_iDevelPort;
extern int g_iCountOfServerPort;
extern int g_iStepOfServerPort;

namespace DevelopmentServers {

constexpr int kDefaultFirstPort = 60000;
constexpr int kDefaultServerCount = 10;
constexpr int kDefaultPortStep = 100;
// The development battle port of the debug menu's online battles.
constexpr int kDevelopmentBattlePort = 60900;

// False (nothing changed) for a text of 32 characters or more.
bool SetAddress(const std::string& address);
// The address is set; otherwise logs that `what` is off.
bool HasAddress(const char* what);

}  // namespace DevelopmentServers
