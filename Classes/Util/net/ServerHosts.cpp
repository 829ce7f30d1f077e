/*
 * Decides whether an address given to the client may become its game server. The one-argument
 * check collects the built-in host and the HTTP manager's current domain and hands them to the
 * three-argument one. There the candidate must pass the strict parser, while the two reference
 * values go through the lenient hostOf, as they may carry a scheme or path. All comparisons are
 * made on lower-case hosts, and no state is kept.
 */
#include "Util/net/ServerHosts.h"

#include <cctype>

#include "Util/net/HttpManager.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace Util {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The host part of "scheme://host:port/...", lower case.
std::string hostOf(std::string address) {
    const std::size_t scheme = address.find("://");
    if (scheme != std::string::npos) address.erase(0, scheme + 3);
    const std::size_t end = address.find_first_of(":/");
    if (end != std::string::npos) address.erase(end);
    return lower(address);
}

}  // namespace

bool isPlainHostAndPort(const std::string& text, std::string* hostOut) {
    if (text.empty() || text.size() > 261) return false;
    const std::size_t colon = text.find(':');
    const std::string host = text.substr(0, colon);
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.') return false;
    char previous = '.';
    for (char c : host) {
        const bool alnum = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (!alnum && c != '-' && c != '.') return false;
        if (c == '.' && previous == '.') return false;
        previous = c;
    }
    if (colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        // At most five digits keep value below 100000, so it cannot overflow before the range
        // check. "00080" passes as 80; a second colon fails the digit test.
        if (port.empty() || port.size() > 5) return false;
        long value = 0;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return false;
    }
    if (hostOut) *hostOut = lower(host);
    return true;
}

bool isLoopbackHost(const std::string& host) {
    const std::string h = lower(host);
    return h == "localhost" || h == "127.0.0.1" || h == "::1" || h == "[::1]";
}

bool isAllowedServerDomain(const std::string& domain, const std::string& builtInHost,
                           const std::string& currentDomain) {
    std::string host;
    if (!isPlainHostAndPort(domain, &host)) return false;
    const std::string builtIn = hostOf(builtInHost);
    if (!builtIn.empty()) {
        if (host == builtIn) return true;
        // The character before the matching tail must be a dot. With built-in "example.com",
        // "eu.example.com" passes, while "myexample.com" has "y" there and fails.
        if (host.size() > builtIn.size() + 1 && host.compare(host.size() - builtIn.size(), builtIn.size(), builtIn) == 0 &&
            host[host.size() - builtIn.size() - 1] == '.') {
            return true;
        }
    }
    return isLoopbackHost(host) && isLoopbackHost(hostOf(currentDomain));
}

bool isAllowedServerDomain(const std::string& domain) {
    HttpManager* http = HttpManager::existingInstance();
    // Without an HTTP manager the current domain is empty, so no loopback host is accepted.
    return isAllowedServerDomain(domain, secrets::gameServerHost(), http ? http->getDomain() : std::string());
}

}  // namespace Util
