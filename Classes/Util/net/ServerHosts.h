#pragma once
// Which game-server addresses the client may be switched to from outside
// (a server list sent by the game server): a plain host or host:port, the
// built-in host or one of its subdomains, and a loopback host only while the
// client already talks to a loopback development server.

#include <string>

namespace Util {

// "host" or "host:port" with a host of letters, digits, "-" and "." in
// non-empty labels and a port of 1 to 65535; no scheme, path, user or space.
bool isPlainHostAndPort(const std::string& text, std::string* host = nullptr);
bool isLoopbackHost(const std::string& host);
// The rule above against the given built-in host and current domain (either
// may carry a scheme or a port).
bool isAllowedServerDomain(const std::string& domain, const std::string& builtInHost,
                           const std::string& currentDomain);
// Against the build's game-server host and the HTTP manager's domain.
bool isAllowedServerDomain(const std::string& domain);

}  // namespace Util
