#pragma once
// TCP client socket over the BSD interface, shared with other titles. It
// resolves IPv4 and IPv6 hosts, tunes the connection (keep-alive, time-outs,
// no-delay, buffer sizes), and then works without waiting: sends go through
// an outgoing buffer that keeps what the system did not take yet, receives
// return 0 when nothing is there. Failures are negative return codes.
//
// A connect asked for as async does not wait for the handshake: it returns 0
// while the connection is still being made, and pollConnect() (once per
// frame) finishes it, falling back to the resolver's next address on failure.
// Data sent meanwhile waits in the outgoing buffer.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class ZUDUSocket {
public:
    // --- return codes -------------------------------------------------------
    // connectV4V6
    static constexpr int kConnectBadHost = -1;
    static constexpr int kConnectBadPort = -2;
    static constexpr int kConnectNoSocket = -3;
    static constexpr int kConnectTuningFailed = -6;
    static constexpr int kConnectSendBufOrNonBlock = -7;
    static constexpr int kConnectRecvBuf = -8;
    // send / proceed
    static constexpr int kSendBadDescriptor = -1;   // ENOENT, EBADF (sticky)
    static constexpr int kSendWouldBlock = -1;      // EAGAIN: nothing taken, all kept
    static constexpr int kSendFailed = -4;          // other errors (sticky)
    static constexpr int kSendReset = -1023;        // ECONNRESET (sticky)
    static constexpr int kSendBrokenPipe = -20000;  // EPIPE
    static constexpr int kSendStickyError = -65534;
    static constexpr int kSendNoDescriptor = -65535;
    static constexpr int kProceedNoDescriptor = -3;
    static constexpr int kProceedStickyError = -65535;
    // recv
    static constexpr int kRecvNullBuffer = -2048;
    static constexpr int kRecvZeroSize = -2047;
    static constexpr int kRecvNoDescriptor = -2046;
    static constexpr int kRecvReset = -101;
    static constexpr int kRecvErrno60 = -102;
    static constexpr int kRecvTimedOut = -103;
    static constexpr int kRecvFailed = -4;
    static constexpr int kRecvPeerClosed = -1440;

    static constexpr unsigned kDefaultBufferSize = 65536;
    static constexpr int kKeepIdleSeconds = 50;
    static constexpr int kKeepIntervalSeconds = 30;
    static constexpr int kKeepCount = 4;
    static constexpr int kIoTimeoutSeconds = 15;

    ZUDUSocket();
    explicit ZUDUSocket(int fd);
    virtual ~ZUDUSocket();
    ZUDUSocket(const ZUDUSocket&) = delete;
    ZUDUSocket& operator=(const ZUDUSocket&) = delete;

    int initialize(unsigned recvBufSize, unsigned sendBufSize, bool flag);
    int terminate();

    // 0 when connected or (async) when the handshake is under way; a negative
    // code otherwise (see the constants above). Any earlier connection is
    // closed first, and a new connection starts with no send error and no
    // bytes left over from the previous one.
    int connectV4V6(std::string host, unsigned short port, bool async);
    // Finishes an async connect: 1 connected, 0 still under way,
    // kConnectTuningFailed when no address accepted the connection.
    int pollConnect();
    bool isConnecting() const { return connecting_; }

    // Appends the data to the outgoing buffer and sends what the system takes
    // now; `fragment` receives the length left over. Returns the bytes taken,
    // or a negative code (kSendWouldBlock when the system took nothing).
    int send(const void* data, unsigned len, unsigned& fragment, const char* where);
    // Sends what is left in the outgoing buffer.
    int proceed();
    // Bytes received, 0 for nothing waiting, or a negative code;
    // kRecvPeerClosed when the peer closed the connection.
    int recv(void* buf, unsigned size);
    int close(const char* where);

    int getSocket() const { return socket_; }
    void setSocket(int fd);
    time_t getLastSendAt() const { return lastSendAt_; }
    time_t getLastRecvAt() const { return lastRecvAt_; }
    time_t getLastActionAt() const { return lastSendAt_ > lastRecvAt_ ? lastSendAt_ : lastRecvAt_; }
    void getSendSize(unsigned& lastLength, unsigned& sent) const {
        lastLength = lastSendLength_;
        sent = sentSize_;
    }
    void setSentSize(unsigned size) { sentSize_ = size; }
    void addSentSize(unsigned size) { sentSize_ += size; }
    int readySend() const { return 1; }
    int readyRecv() const { return socket_ > 0 ? 1 : -1; }

    // Bytes handed to send and not yet taken by the system.
    std::size_t getPendingSendSize() const { return outgoing_.size(); }
    // 0, or the code of the failure that ended sending on this connection.
    int getSendError() const { return stickySendError_; }
    unsigned getRecvBufferSize() const { return recvBufSize_; }
    unsigned getSendBufferSize() const { return sendBufSize_; }
    int getFragmentCount() const { return fragmentCount_; }
    unsigned getLastFragmentLength() const { return lastFragmentLength_; }
    int64_t getLastProgressAt() const { return lastProgressAt_; }

    // --- server-side and diagnostic operations (unused by the game) ----------
    // IPv4 only, blocking connect: -1 empty host, -2 port 0, -3 no socket,
    // -4 name not resolved, -5 refused, then -6 / -7 as connectV4V6.
    int connect(std::string host, unsigned short port, bool async);
    int listen(unsigned short port, int backlog, bool async);
    // The accepted descriptor, 0 when nothing is waiting, or a negative code.
    int accept(bool async);
    static int forwardLookup(std::vector<std::string>& v4, std::vector<std::string>& v6,
                             const std::string& host);
    static int reverseLookup(std::string& name, const std::string& address);
    static std::string getHostNameStr();
    static std::string getDomainNameStr() { return std::string(); }
    static std::string getHostByNameStr() { return std::string(); }
    std::string getIPAddrStr() const;
    unsigned short getPort() const;
    unsigned short getRemotePort() const;
    std::string getRemoteIPAddrStr() const;
    static void v4v6_host_lookup_test();
    static void odumpf(const void* data, unsigned len, const char* format, ...)
        __attribute__((format(printf, 3, 4)));

protected:
    // The system calls, so that tests can stand in for the kernel.
    virtual ssize_t systemSend(int fd, const void* data, std::size_t len, int flags);
    virtual ssize_t systemRecv(int fd, void* buf, std::size_t len, int flags);

private:
    int sendOutgoing(unsigned& fragment);
    int tuneSocket(int fd);
    void closeDescriptor();
    // Starts connecting to candidates_[nextCandidate_...]; 1 connected,
    // 0 under way, negative when none is left.
    int connectNextCandidate();
    void clearConnection();

    struct Candidate {
        int family = 0;
        std::vector<unsigned char> address;  // a sockaddr of `family`
    };

    int socket_ = -1;
    int socketCopy_ = -1;
    bool nonBlockingRequested_ = false;
    std::vector<unsigned char> fragmentScratch_;
    std::vector<unsigned char> outgoing_;
    time_t lastSendAt_ = 0;
    time_t lastRecvAt_ = 0;
    unsigned recvBufSize_ = kDefaultBufferSize;
    unsigned sendBufSize_ = kDefaultBufferSize;
    bool initFlag_ = false;
    unsigned lastSendLength_ = 0;
    unsigned sentSize_ = 0;
    int stickySendError_ = 0;
    unsigned lastFragmentLength_ = 0;
    int64_t lastProgressAt_ = 0;
    int fragmentCount_ = 0;

    bool connecting_ = false;
    std::vector<Candidate> candidates_;
    std::size_t nextCandidate_ = 0;
};

// The name of a system error number, such as "EAGAIN(EWOULDBLOCK)(11)".
std::string getSocketErrorString(int err);
