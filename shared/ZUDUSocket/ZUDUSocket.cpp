#include "shared/ZUDUSocket/ZUDUSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace {

int64_t nowMillis() { return engine::Clock::wallMillis(); }
time_t nowSeconds() { return static_cast<time_t>(engine::Clock::wallMillis() / 1000); }

bool setIntOption(int fd, int level, int name, int value) {
    return ::setsockopt(fd, level, name, &value, sizeof value) == 0;
}

bool setTimeoutOption(int fd, int name, int seconds) {
    timeval tv{};
    tv.tv_sec = seconds;
    return ::setsockopt(fd, SOL_SOCKET, name, &tv, sizeof tv) == 0;
}

bool setNonBlocking(int fd) {
    int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

std::string addressText(const sockaddr* sa) {
    char text[INET6_ADDRSTRLEN] = {0};
    if (sa->sa_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, text, sizeof text);
    } else if (sa->sa_family == AF_INET6) {
        ::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, text, sizeof text);
    }
    return text;
}

unsigned short addressPort(const sockaddr* sa) {
    if (sa->sa_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(sa)->sin_port);
    if (sa->sa_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(sa)->sin6_port);
    return 0;
}

// Hexadecimal dump rows, 16 bytes a row, as the diagnostics print them.
std::string dumpRows(const void* data, unsigned len) {
    std::string out;
    const auto* bytes = static_cast<const unsigned char*>(data);
    char cell[32];
    for (unsigned row = 0; bytes && row < len; row += 16) {
        std::snprintf(cell, sizeof cell, "  0x%08X: ", row);
        out += cell;
        for (unsigned i = 0; i < 16; ++i) {
            if (row + i < len) {
                std::snprintf(cell, sizeof cell, "%02x ", bytes[row + i]);
                out += cell;
            } else {
                out += "   ";
            }
        }
        for (unsigned i = 0; i < 16 && row + i < len; ++i) {
            unsigned char c = bytes[row + i];
            out += (c >= 33 && c <= 126) ? static_cast<char>(c) : '.';
        }
        out += "]\n";
    }
    return out;
}

}  // namespace

ZUDUSocket::ZUDUSocket() : lastSendAt_(nowSeconds()), lastRecvAt_(lastSendAt_) {}

ZUDUSocket::ZUDUSocket(int fd) : ZUDUSocket() {
    socket_ = fd;
    socketCopy_ = fd;
}

ZUDUSocket::~ZUDUSocket() {
    // The descriptor goes with the object; nothing else would close it.
    closeDescriptor();
    terminate();
}

int ZUDUSocket::initialize(unsigned recvBufSize, unsigned sendBufSize, bool flag) {
    recvBufSize_ = recvBufSize;
    sendBufSize_ = sendBufSize;
    initFlag_ = flag;
    return 0;
}

int ZUDUSocket::terminate() {
    outgoing_.clear();
    fragmentScratch_.clear();
    return 0;
}

void ZUDUSocket::setSocket(int fd) {
    socket_ = fd;
    socketCopy_ = fd;
}

void ZUDUSocket::closeDescriptor() {
    if (socket_ < 0) return;
    int on = 1;
    ::ioctl(socket_, FIONBIO, &on);
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    socket_ = -1;
}

void ZUDUSocket::clearConnection() {
    stickySendError_ = 0;
    outgoing_.clear();
    fragmentScratch_.clear();
    lastSendLength_ = 0;
    sentSize_ = 0;
    connecting_ = false;
    candidates_.clear();
    nextCandidate_ = 0;
}

int ZUDUSocket::tuneSocket(int fd) {
    if (!setIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, 1) ||
        !setIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, kKeepIdleSeconds) ||
        !setIntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, kKeepIntervalSeconds) ||
        !setIntOption(fd, IPPROTO_TCP, TCP_KEEPCNT, kKeepCount)) {
        return -6;
    }
    if (!setTimeoutOption(fd, SO_RCVTIMEO, kIoTimeoutSeconds)) return -90;
    if (!setTimeoutOption(fd, SO_SNDTIMEO, kIoTimeoutSeconds)) return -91;
    if (!setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1)) return -92;
    return 0;
}

int ZUDUSocket::connectV4V6(std::string host, unsigned short port, bool async) {
    if (host.empty()) return kConnectBadHost;
    if (port == 0) return kConnectBadPort;

    closeDescriptor();
    clearConnection();

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    if (rc != 0 || list == nullptr) {
        engine::log("ZUDUSocket: cannot resolve %s (%s)", host.c_str(), ::gai_strerror(rc));
        if (list) ::freeaddrinfo(list);
        return kConnectBadHost;
    }
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_family != AF_INET && ai->ai_family != AF_INET6) continue;
        Candidate c;
        c.family = ai->ai_family;
        const auto* begin = reinterpret_cast<const unsigned char*>(ai->ai_addr);
        c.address.assign(begin, begin + ai->ai_addrlen);
        candidates_.push_back(std::move(c));
    }
    ::freeaddrinfo(list);

    nonBlockingRequested_ = async;
    int result = connectNextCandidate();
    if (result < 0) {
        candidates_.clear();
        return result;
    }
    return 0;
}

int ZUDUSocket::connectNextCandidate() {
    const bool async = nonBlockingRequested_;
    while (nextCandidate_ < candidates_.size()) {
        const Candidate& c = candidates_[nextCandidate_++];
        int fd = ::socket(c.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return kConnectNoSocket;
        if (!setIntOption(fd, SOL_SOCKET, SO_SNDBUF, static_cast<int>(sendBufSize_))) {
            ::close(fd);
            return kConnectSendBufOrNonBlock;
        }
        if (!setIntOption(fd, SOL_SOCKET, SO_RCVBUF, static_cast<int>(recvBufSize_))) {
            ::close(fd);
            return kConnectRecvBuf;
        }
        // Tuned before connecting: the options hold for the connection to come,
        // and the send time-out also bounds a blocking connect.
        int tuning = tuneSocket(fd);
        if (tuning != 0) {
            engine::log("ZUDUSocket: tuning failed (%d)", tuning);
            ::close(fd);
            return kConnectTuningFailed;
        }
        if (async && !setNonBlocking(fd)) {
            ::close(fd);
            return kConnectSendBufOrNonBlock;
        }
        const auto* sa = reinterpret_cast<const sockaddr*>(c.address.data());
        int rc = ::connect(fd, sa, static_cast<socklen_t>(c.address.size()));
        if (rc == 0) {
            if (!async && !setNonBlocking(fd)) {
                ::close(fd);
                return kConnectSendBufOrNonBlock;
            }
            setSocket(fd);
            connecting_ = false;
            return 1;
        }
        if (async && errno == EINPROGRESS) {
            setSocket(fd);
            connecting_ = true;
            return 0;
        }
        ::close(fd);
    }
    connecting_ = false;
    return kConnectTuningFailed;
}

int ZUDUSocket::pollConnect() {
    if (!connecting_) return socket_ >= 0 ? 1 : kConnectTuningFailed;
    pollfd p{};
    p.fd = socket_;
    p.events = POLLOUT;
    int n = ::poll(&p, 1, 0);
    if (n == 0 || (n < 0 && errno == EINTR)) return 0;
    int err = 0;
    socklen_t errLen = sizeof err;
    if (n > 0 && ::getsockopt(socket_, SOL_SOCKET, SO_ERROR, &err, &errLen) == 0 && err == 0 &&
        (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0) {
        connecting_ = false;
        candidates_.clear();
        return 1;
    }
    // This address refused: try the resolver's next one.
    closeDescriptor();
    int result = connectNextCandidate();
    if (result < 0) {
        candidates_.clear();
        connecting_ = false;
    }
    return result;
}

int ZUDUSocket::send(const void* data, unsigned len, unsigned& fragment, const char* where) {
    (void)where;
    fragment = 0;
    if (stickySendError_ != 0) return kSendStickyError;
    if (socket_ < 1 || socket_ > 65535) return kSendNoDescriptor;
    if (data != nullptr && len > 0) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        outgoing_.insert(outgoing_.end(), bytes, bytes + len);
    }
    return sendOutgoing(fragment);
}

int ZUDUSocket::proceed() {
    if (stickySendError_ != 0) return kProceedStickyError;
    if (socket_ < 0) return kProceedNoDescriptor;
    unsigned fragment = 0;
    int result = sendOutgoing(fragment);
    return result < 0 ? result : 0;
}

int ZUDUSocket::sendOutgoing(unsigned& fragment) {
    fragment = 0;
    if (outgoing_.empty()) return 0;
    if (connecting_) {
        // Held back until the handshake completes.
        fragment = static_cast<unsigned>(outgoing_.size());
        return 0;
    }
    const std::size_t total = outgoing_.size();
    sentSize_ = 0;
    lastSendLength_ = static_cast<unsigned>(total);

    std::size_t accepted = 0;
    int result = 0;
    ssize_t n = systemSend(socket_, outgoing_.data(), total, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0) {
        int e = errno;
        if (e == ENOENT || e == EBADF) {
            stickySendError_ = kSendBadDescriptor;
            return kSendBadDescriptor;
        }
        if (e == ECONNRESET) {
            stickySendError_ = kSendReset;
            return kSendReset;
        }
        if (e == EPIPE) return kSendBrokenPipe;
        if (e == EAGAIN || e == EWOULDBLOCK) {
            result = kSendWouldBlock;
        } else if (e == ENOBUFS) {
            result = 0;
        } else {
            engine::log("ZUDUSocket: send failed: %s", getSocketErrorString(e).c_str());
            stickySendError_ = kSendFailed;
            return kSendFailed;
        }
    } else {
        accepted = static_cast<std::size_t>(n) < total ? static_cast<std::size_t>(n) : total;
        result = accepted > INT_MAX ? INT_MAX : static_cast<int>(accepted);
        if (accepted > 0) {
            lastSendAt_ = nowSeconds();
            lastProgressAt_ = nowMillis();
        }
    }

    sentSize_ += static_cast<unsigned>(accepted);
    if (accepted == total) {
        outgoing_.clear();
        return result;
    }
    // Keep the tail that the system did not take at the front.
    fragmentScratch_.assign(outgoing_.begin() + static_cast<std::ptrdiff_t>(accepted), outgoing_.end());
    outgoing_.swap(fragmentScratch_);
    fragmentScratch_.clear();
    ++fragmentCount_;
    lastFragmentLength_ = static_cast<unsigned>(total);
    fragment = static_cast<unsigned>(outgoing_.size());
    return result;
}

int ZUDUSocket::recv(void* buf, unsigned size) {
    if (buf == nullptr) return kRecvNullBuffer;
    if (size == 0) return kRecvZeroSize;
    if (socket_ < 0) return kRecvNoDescriptor;
    if (connecting_) return 0;
    const std::size_t want = size > static_cast<unsigned>(INT_MAX) ? static_cast<std::size_t>(INT_MAX) : size;
    ssize_t n = systemRecv(socket_, buf, want, MSG_DONTWAIT);
    if (n > 0) {
        lastRecvAt_ = nowSeconds();
        return static_cast<int>(n);
    }
    // A zero-byte receive is the peer's orderly close, whatever errno says.
    if (n == 0) return kRecvPeerClosed;
    int e = errno;
    if (e == EAGAIN || e == EWOULDBLOCK) return 0;
    if (e == ECONNRESET) return kRecvReset;
    if (e == 60) return kRecvErrno60;
    if (e == ETIMEDOUT) return kRecvTimedOut;
    engine::log("ZUDUSocket: recv failed: %s", getSocketErrorString(e).c_str());
    return kRecvFailed;
}

int ZUDUSocket::close(const char* where) {
    (void)where;
    closeDescriptor();
    lastSendLength_ = 0;
    sentSize_ = 0;
    fragmentScratch_.clear();
    connecting_ = false;
    candidates_.clear();
    nextCandidate_ = 0;
    return 0;
}

ssize_t ZUDUSocket::systemSend(int fd, const void* data, std::size_t len, int flags) {
    return ::send(fd, data, len, flags);
}

ssize_t ZUDUSocket::systemRecv(int fd, void* buf, std::size_t len, int flags) {
    return ::recv(fd, buf, len, flags);
}

// --- server-side and diagnostic operations ----------------------------------

int ZUDUSocket::connect(std::string host, unsigned short port, bool async) {
    if (host.empty()) return -1;
    if (port == 0) return -2;
    closeDescriptor();
    clearConnection();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -3;

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // A dotted address is used as it stands (a reverse lookup would give the
    // same address back); anything else is resolved as a name.
    if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) {
            if (list) ::freeaddrinfo(list);
            ::close(fd);
            return -4;
        }
        addr.sin_addr = reinterpret_cast<const sockaddr_in*>(list->ai_addr)->sin_addr;
        ::freeaddrinfo(list);
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -5;
    }
    if (tuneSocket(fd) != 0) {
        ::close(fd);
        return -6;
    }
    if (!setNonBlocking(fd)) {
        ::close(fd);
        return -7;
    }
    nonBlockingRequested_ = async;
    setSocket(fd);
    return 0;
}

int ZUDUSocket::listen(unsigned short port, int backlog, bool async) {
    if (port == 0) return -1;
    closeDescriptor();
    clearConnection();
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -2;
    auto fail = [fd](int code) {
        ::close(fd);
        return code;
    };
    if (!setIntOption(fd, SOL_SOCKET, SO_SNDBUF, static_cast<int>(sendBufSize_))) return fail(-7);
    if (!setIntOption(fd, SOL_SOCKET, SO_RCVBUF, static_cast<int>(recvBufSize_))) return fail(-8);
    if (!setNonBlocking(fd)) return fail(-3);
    if (!setIntOption(fd, SOL_SOCKET, SO_REUSEADDR, 1)) return fail(-5);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) return fail(-4);
    if (!setIntOption(fd, IPPROTO_TCP, TCP_LINGER2, 1)) return fail(-9);
    if (!setIntOption(fd, SOL_SOCKET, SO_REUSEADDR, 1)) return fail(-10);
    if (::listen(fd, backlog) != 0) return fail(-5);
    nonBlockingRequested_ = async;
    setSocket(fd);
    return 0;
}

int ZUDUSocket::accept(bool async) {
    (void)async;
    if (socket_ < 0) return -1;
    int fd = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        if (e == EAGAIN || e == EWOULDBLOCK || e == EINTR || e == ENOTCONN) return 0;
        if (e == EMFILE || e == ENFILE) return -3;
        return -326;
    }
    if (tuneSocket(fd) != 0) {
        ::close(fd);
        return -326;
    }
    if (!setNonBlocking(fd)) {
        ::close(fd);
        return -327;
    }
    return fd;
}

int ZUDUSocket::forwardLookup(std::vector<std::string>& v4, std::vector<std::string>& v6,
                              const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0 || list == nullptr) {
        if (list) ::freeaddrinfo(list);
        return -1;
    }
    int count = 0;
    for (addrinfo* ai = list; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET) {
            v4.push_back(addressText(ai->ai_addr));
            ++count;
        } else if (ai->ai_family == AF_INET6) {
            v6.push_back(addressText(ai->ai_addr));
            ++count;
        }
    }
    ::freeaddrinfo(list);
    return count;
}

int ZUDUSocket::reverseLookup(std::string& name, const std::string& address) {
    sockaddr_storage ss{};
    socklen_t len = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&ss);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&ss);
    if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        len = sizeof(sockaddr_in);
    } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        len = sizeof(sockaddr_in6);
    } else {
        return -1;
    }
    char host[NI_MAXHOST] = {0};
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&ss), len, host, sizeof host, nullptr, 0,
                      NI_NAMEREQD) != 0) {
        return -2;
    }
    name = host;
    return 0;
}

std::string ZUDUSocket::getHostNameStr() {
    char name[256] = {0};
    if (::gethostname(name, sizeof name - 1) != 0) return std::string();
    return name;
}

std::string ZUDUSocket::getIPAddrStr() const {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    if (socket_ < 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return std::string();
    return addressText(reinterpret_cast<const sockaddr*>(&ss));
}

unsigned short ZUDUSocket::getPort() const {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    if (socket_ < 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return 0;
    return addressPort(reinterpret_cast<const sockaddr*>(&ss));
}

unsigned short ZUDUSocket::getRemotePort() const {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    if (socket_ < 0 || ::getpeername(socket_, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return 0;
    return addressPort(reinterpret_cast<const sockaddr*>(&ss));
}

std::string ZUDUSocket::getRemoteIPAddrStr() const {
    sockaddr_storage ss{};
    socklen_t len = sizeof ss;
    if (socket_ < 0 || ::getpeername(socket_, reinterpret_cast<sockaddr*>(&ss), &len) != 0) return std::string();
    return addressText(reinterpret_cast<const sockaddr*>(&ss));
}

void ZUDUSocket::v4v6_host_lookup_test() {
    static const char* const kHosts[] = {"example.com", "example.org"};
    static const char* const kAddresses[] = {"1.1.1.1", "8.8.8.8", "9.9.9.9", "2606:4700:4700::1111",
                                             "2001:4860:4860::8888"};
    for (const char* host : kHosts) {
        std::vector<std::string> v4, v6;
        forwardLookup(v4, v6, host);
    }
    for (const char* address : kAddresses) {
        std::string name;
        reverseLookup(name, address);
    }
}

void ZUDUSocket::odumpf(const void* data, unsigned len, const char* format, ...) {
    char title[256] = {0};
    if (format) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(title, sizeof title, format, args);
        va_end(args);
    }
    engine::log("--- %s(%u):", title, len);
    const std::string rows = dumpRows(data, len);
    std::size_t start = 0;
    while (start < rows.size()) {
        std::size_t end = rows.find('\n', start);
        engine::log("%.*s", static_cast<int>(end - start), rows.c_str() + start);
        start = end + 1;
    }
}

std::string getSocketErrorString(int err) {
    struct Name {
        int number;
        const char* format;
    };
    static const Name kNames[] = {
        {1, "EPERM(%d)"},         {2, "ENOENT(%d)"},          {4, "EINTR(%d)"},
        {9, "EBADF(%d)"},         {11, "EAGAIN(EWOULDBLOCK)(%d)"}, {12, "ENOMEM(%d)"},
        {13, "EACCES(%d)"},       {14, "EFAULT(%d)"},         {19, "ENODEV(%d)"},
        {22, "EINVAL(%d)"},       {23, "ENFILE(%d)"},         {24, "EMFILE(%d)"},
        {32, "EPIPE(%d)"},        {63, "ENOSR(%d)"},          {65, "ENOPKG(%d)"},
        {71, "EPROTO(%d)"},       {88, "ENOTSOCK(%d)"},       {90, "EMSGSIZE(%d)"},
        {92, "ENOPROTOOPT(%d)"},  {93, "EPROTONOSUPPORT(%d)"}, {94, "ESOCKTNOSUPPORT(%d)"},
        {95, "EOPNOTSUPP(%d)"},   {98, "EADDRINUSE(%d)"},     {99, "EADDRNOTAVAIL(%d)"},
        {103, "ECONNABORTED(%d)"}, {105, "ENOBUFS(%d)"},      {106, "EISCONN(%d)"},
        {107, "ENOTCONN(%d)"},    {110, "ETIMEDOUT(%d)"},     {113, "EHOSTUNREACH(%d)"},
        {114, "EALREADY(%d)"},
    };
    const char* format = "unknown(%d)";
    for (const Name& n : kNames) {
        if (n.number == err) {
            format = n.format;
            break;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, format, err);
    return text;
}
