/*
 * Checks the ZUDUSocket class at two levels. The scripted tests replace its two system calls with
 * queued answers, so each errno or partial count can be produced at will; the others connect real
 * sockets to a BattlePeer on loopback. Progress is polled: a test starts a connect, send or
 * receive, then calls pollConnect, proceed or recv through eventually until the state it expects
 * appears. A BattlePeer has its script queued and its options set before the client connects, and
 * it plays the script on its own thread.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "shared/ZUDUSocket/ZUDUSocket.h"
#include "support/BattlePeer.h"

namespace {

using testkit::BattlePeer;

// Stands in for the kernel: each scripted result answers one system call
// (a byte count, or -1 with an errno); with nothing scripted the real call runs.
class ScriptedSocket : public ZUDUSocket {
public:
    struct Result {
        ssize_t value;
        int error;
    };
    // A connected socket pair gives the base class a real descriptor, so unscripted calls work on
    // a live stream. The far end stays open in other_; if it were closed, an unscripted receive
    // would meet the end of the stream instead of silence.
    ScriptedSocket() {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) {
            setSocket(fds[0]);
            other_ = fds[1];
        }
    }
    ~ScriptedSocket() override {
        if (other_ >= 0) ::close(other_);
    }
    std::deque<Result> sends, recvs;
    std::vector<std::string> offered;  // what each scripted send was handed

protected:
    ssize_t systemSend(int fd, const void* data, std::size_t len, int flags) override {
        // A call that goes to the real socket is not added to offered, so its indexes match the
        // scripted sends only.
        if (sends.empty()) return ZUDUSocket::systemSend(fd, data, len, flags);
        offered.emplace_back(static_cast<const char*>(data), len);
        return answer(sends);
    }
    ssize_t systemRecv(int fd, void* buf, std::size_t len, int flags) override {
        if (recvs.empty()) return ZUDUSocket::systemRecv(fd, buf, len, flags);
        // The front answer is only looked at here, because the buffer has to be filled before
        // answer() removes it. A value of 5 puts "xxxxx" in the buffer, and the fill stops at len.
        Result r = recvs.front();
        if (r.value > 0) std::memset(buf, 'x', static_cast<std::size_t>(r.value) < len ? r.value : len);
        return answer(recvs);
    }

private:
    // The queue must not be empty; both callers test that first. errno is set after the pop, so
    // nothing done to the queue can change it before the caller reads it.
    static ssize_t answer(std::deque<Result>& queue) {
        Result r = queue.front();
        queue.pop_front();
        errno = r.error;
        return r.value;
    }
    int other_ = -1;
};

// Polls with short sleeps until the predicate holds or a second has passed.
template <class Pred>
bool eventually(Pred pred, int timeoutMs = 1000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // The predicate runs at least once and is not called again after it holds. That matters
    // because many predicates here do work: recv consumes bytes, and pollConnect and proceed drive
    // the socket forward.
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

int intOption(int fd, int level, int name) {
    // Stays -1 when the call fails, so the exact checks in expectTuned fail instead of comparing
    // an uninitialised value.
    int value = -1;
    socklen_t len = sizeof value;
    ::getsockopt(fd, level, name, &value, &len);
    return value;
}

long timeoutSeconds(int fd, int name) {
    // Zeroed first, so a failed call reads as 0 seconds. The microsecond part is left out of the
    // result.
    timeval tv{};
    socklen_t len = sizeof tv;
    ::getsockopt(fd, SOL_SOCKET, name, &tv, &len);
    return tv.tv_sec;
}

// --- sending --------------------------------------------------------------------

TEST(ZUDUSocketSend, KeepsTheUnacceptedTailAndSendsItFirstNextTime) {
    ScriptedSocket s;
    // The first call takes 4 of 10 bytes, which leaves the 6 bytes "456789". The second is offered
    // those 6 plus the 5 new ones and takes all 11.
    s.sends = {{4, 0}, {11, 0}};
    // Starts at a value no step expects, which shows that send overwrites it.
    unsigned fragment = 99;
    EXPECT_EQ(s.send("0123456789", 10, fragment, "test"), 4);
    EXPECT_EQ(fragment, 6u);
    EXPECT_EQ(s.getPendingSendSize(), 6u);
    EXPECT_EQ(s.getFragmentCount(), 1);
    EXPECT_EQ(s.getLastFragmentLength(), 10u);

    // The result counts the bytes the system took, old tail included, so it can exceed the length
    // passed in: 11 for a 5-byte send.
    EXPECT_EQ(s.send("abcde", 5, fragment, "test"), 11);
    EXPECT_EQ(fragment, 0u);
    ASSERT_EQ(s.offered.size(), 2u);
    EXPECT_EQ(s.offered[1], "456789abcde");
    EXPECT_EQ(s.getPendingSendSize(), 0u);
    unsigned last = 0, sent = 0;
    // Both figures describe the latest send alone; a running total would be 4 + 11 = 15.
    s.getSendSize(last, sent);
    EXPECT_EQ(last, 11u);
    EXPECT_EQ(sent, 11u);
}

TEST(ZUDUSocketSend, SystemErrorsGiveThePartsCodes) {
    struct Case {
        int error;
        int result;
        // Expected getSendError() value; 0 means the error is not remembered and the next send
        // reaches the system again.
        int sticky;
        // Bytes still pending after the failure. It is 3 in each row: no error, sticky or not,
        // throws away the data.
        std::size_t kept;
    };
    const Case cases[] = {
        {EAGAIN, ZUDUSocket::kSendWouldBlock, 0, 3},
        {ENOBUFS, 0, 0, 3},
        {EPIPE, ZUDUSocket::kSendBrokenPipe, 0, 3},
        {ENOENT, ZUDUSocket::kSendBadDescriptor, ZUDUSocket::kSendBadDescriptor, 3},
        {EBADF, ZUDUSocket::kSendBadDescriptor, ZUDUSocket::kSendBadDescriptor, 3},
        {ECONNRESET, ZUDUSocket::kSendReset, ZUDUSocket::kSendReset, 3},
        {EINVAL, ZUDUSocket::kSendFailed, ZUDUSocket::kSendFailed, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ScriptedSocket s;
        // The second answer serves the retry. After a non-sticky error the next send gets EAGAIN
        // and reports kSendWouldBlock.
        s.sends = {{-1, c.error}, {-1, EAGAIN}};
        unsigned fragment = 0;
        EXPECT_EQ(s.send("abc", 3, fragment, "test"), c.result);
        EXPECT_EQ(s.getSendError(), c.sticky);
        EXPECT_EQ(s.getPendingSendSize(), c.kept);
        // A sticky error ends sending; anything else tries again.
        EXPECT_EQ(s.send("d", 1, fragment, "test"),
                  c.sticky ? ZUDUSocket::kSendStickyError : ZUDUSocket::kSendWouldBlock);
        // In the non-sticky cases both scripted answers are used up by now, so proceed writes to
        // the real socket pair and returns 0.
        EXPECT_EQ(s.proceed(), c.sticky ? ZUDUSocket::kProceedStickyError : 0);
    }
}

TEST(ZUDUSocketSend, WithoutDescriptor) {
    ZUDUSocket s;
    unsigned fragment = 0;
    // A send refused for want of a descriptor queues nothing, unlike one that the system call
    // fails, which keeps its bytes.
    EXPECT_EQ(s.send("abc", 3, fragment, "test"), ZUDUSocket::kSendNoDescriptor);
    EXPECT_EQ(s.getPendingSendSize(), 0u);
    EXPECT_EQ(s.proceed(), ZUDUSocket::kProceedNoDescriptor);
    EXPECT_EQ(s.readyRecv(), -1);
    EXPECT_EQ(s.readySend(), 1);
}

TEST(ZUDUSocketSend, CloseKeepsOutgoingBytesAndTerminateDropsThem) {
    ScriptedSocket s;
    // One EAGAIN leaves all 3 bytes pending. Closing gives up the descriptor but not the queue;
    // terminate empties it.
    s.sends = {{-1, EAGAIN}};
    unsigned fragment = 0;
    s.send("abc", 3, fragment, "test");
    s.close("test");
    EXPECT_EQ(s.getSocket(), -1);
    EXPECT_EQ(s.getPendingSendSize(), 3u);
    s.terminate();
    EXPECT_EQ(s.getPendingSendSize(), 0u);
}

// --- receiving --------------------------------------------------------------------

TEST(ZUDUSocketRecv, ArgumentChecks) {
    // This socket has no descriptor in any of the calls, yet the first two report their bad
    // argument, so the arguments are checked before the descriptor.
    ZUDUSocket none;
    char buf[8];
    EXPECT_EQ(none.recv(nullptr, 8), ZUDUSocket::kRecvNullBuffer);
    EXPECT_EQ(none.recv(buf, 0), ZUDUSocket::kRecvZeroSize);
    EXPECT_EQ(none.recv(buf, 8), ZUDUSocket::kRecvNoDescriptor);
}

// A result of 0 means nothing is waiting, so the system's own 0, the end of the stream, has to
// become a code of its own. Error 60 is likewise kept apart from ETIMEDOUT.
TEST(ZUDUSocketRecv, SystemResultsGiveThePartsCodes) {
    struct Case {
        ssize_t value;
        int error;
        int result;
    };
    const Case cases[] = {
        {5, 0, 5},
        {-1, EAGAIN, 0},
        {-1, ECONNRESET, ZUDUSocket::kRecvReset},
        {-1, 60, ZUDUSocket::kRecvErrno60},
        {-1, ETIMEDOUT, ZUDUSocket::kRecvTimedOut},
        {-1, EINVAL, ZUDUSocket::kRecvFailed},
        // The peer's close, whatever errno happens to hold.
        {0, 0, ZUDUSocket::kRecvPeerClosed},
        {0, EAGAIN, ZUDUSocket::kRecvPeerClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        ScriptedSocket s;
        s.recvs = {{c.value, c.error}};
        char buf[16];
        EXPECT_EQ(s.recv(buf, sizeof buf), c.result);
    }
}

TEST(ZUDUSocketRecv, NothingWaitingIsZero) {
    // Nothing is scripted, so the real call runs on a pair whose far end is open but silent. A
    // blocking receive would stall here.
    ScriptedSocket s;
    char buf[16];
    EXPECT_EQ(s.recv(buf, sizeof buf), 0);
}

// --- error names ------------------------------------------------------------------

TEST(ZUDUSocketErrors, Names) {
    // The numbers are Linux errno values. A number without an entry, such as 5 or -1, falls back
    // to "unknown" with the number in brackets.
    const std::pair<int, const char*> cases[] = {
        {11, "EAGAIN(EWOULDBLOCK)(11)"}, {5, "unknown(5)"},      {1, "EPERM(1)"},
        {110, "ETIMEDOUT(110)"},         {114, "EALREADY(114)"}, {32, "EPIPE(32)"},
        {-1, "unknown(-1)"},             {105, "ENOBUFS(105)"},
    };
    for (const auto& c : cases) EXPECT_EQ(getSocketErrorString(c.first), c.second);
}

// --- against a loopback peer ------------------------------------------------------

void expectTuned(int fd) {
    // Used on connected clients and on accepted descriptors alike. The three keepalive values mean
    // that a silent peer is given up after about 50 + 4 * 30 = 170 seconds.
    EXPECT_EQ(intOption(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPIDLE), 50);
    EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPINTVL), 30);
    EXPECT_EQ(intOption(fd, IPPROTO_TCP, TCP_KEEPCNT), 4);
    EXPECT_EQ(timeoutSeconds(fd, SO_RCVTIMEO), 15);
    EXPECT_EQ(timeoutSeconds(fd, SO_SNDTIMEO), 15);
    EXPECT_NE(intOption(fd, IPPROTO_TCP, TCP_NODELAY), 0);
    // The kernel doubles what it is asked for.
    EXPECT_GE(intOption(fd, SOL_SOCKET, SO_SNDBUF), 131072);
    EXPECT_GE(intOption(fd, SOL_SOCKET, SO_RCVBUF), 131072);
    EXPECT_NE(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
}

TEST(ZUDUSocketConnect, RefusesEmptyHostAndPortZero) {
    ZUDUSocket s;
    EXPECT_EQ(s.connectV4V6("", 1234, true), ZUDUSocket::kConnectBadHost);
    EXPECT_EQ(s.connectV4V6("127.0.0.1", 0, true), ZUDUSocket::kConnectBadPort);
    // Neither refusal leaves a descriptor behind.
    EXPECT_EQ(s.getSocket(), -1);
}

TEST(ZUDUSocketConnect, TunedNonBlockingConnectionOverIPv4AndIPv6) {
    for (BattlePeer::Family family : {BattlePeer::Family::IPv4, BattlePeer::Family::IPv6}) {
        for (bool async : {false, true}) {
            SCOPED_TRACE(std::string(family == BattlePeer::Family::IPv4 ? "v4" : "v6") + (async ? " async" : " sync"));
            BattlePeer peer(family);
            if (!peer.start()) {
                // Recorded as a failure without leaving the test, so the remaining combinations of
                // family and mode still run.
                ADD_FAILURE() << "loopback unavailable";
                continue;
            }
            ZUDUSocket s;
            s.initialize(131072, 131072, false);
            ASSERT_EQ(s.connectV4V6(peer.host(), peer.port(), async), 0);
            // pollConnect gives 0 while the connect is pending and 1 once it is established. The
            // synchronous mode goes through the same check.
            ASSERT_TRUE(eventually([&] { return s.pollConnect() == 1; }));
            EXPECT_FALSE(s.isConnecting());
            EXPECT_EQ(s.getRemotePort(), peer.port());
            EXPECT_EQ(s.getRemoteIPAddrStr(), peer.host());
            expectTuned(s.getSocket());
            ASSERT_TRUE(peer.waitForClient());
        }
    }
}

TEST(ZUDUSocketConnect, ByNameTriesTheResolvedAddressesInTurn) {
    BattlePeer peer;
    ASSERT_TRUE(peer.start());
    ZUDUSocket s;
    // "localhost" may resolve to ::1 first, where this IPv4 peer does not listen; the connect then
    // has to move on to 127.0.0.1.
    ASSERT_EQ(s.connectV4V6("localhost", peer.port(), true), 0);
    ASSERT_TRUE(eventually([&] { return s.pollConnect() == 1; }));
    EXPECT_TRUE(peer.waitForClient());
}

TEST(ZUDUSocketConnect, NoListenerFailsWithMinusSix) {
    int port;
    {
        // The peer's destructor closes its listener at the end of this block, which leaves a port
        // number that was just free and has no listener.
        BattlePeer gone;
        ASSERT_TRUE(gone.start());
        port = gone.port();
    }
    for (bool async : {false, true}) {
        ZUDUSocket s;
        int result = s.connectV4V6("127.0.0.1", static_cast<unsigned short>(port), async);
        // An asynchronous connect may fail at once or only under pollConnect. Both ways must end
        // in the same code, with the descriptor given up.
        if (async && result == 0) {
            ASSERT_TRUE(eventually([&] { return (result = s.pollConnect()) != 0; }));
        }
        EXPECT_EQ(result, ZUDUSocket::kConnectTuningFailed);
        EXPECT_EQ(s.getSocket(), -1);
    }
}

TEST(ZUDUSocketConnect, AsyncConnectDoesNotWaitForTheHandshake) {
    // A full listen queue: the server never answers the handshake.
    BattlePeer peer;
    peer.setBacklog(0);
    peer.setAccepting(false);
    ASSERT_TRUE(peer.start());
    ZUDUSocket filler;
    ASSERT_EQ(filler.connectV4V6(peer.host(), peer.port(), true), 0);
    // The filler has to be fully connected before the second connect starts, or that one could
    // take the only place in the queue and complete.
    ASSERT_TRUE(eventually([&] { return filler.pollConnect() == 1; }));

    ZUDUSocket s;
    ASSERT_EQ(s.connectV4V6(peer.host(), peer.port(), true), 0);
    EXPECT_TRUE(s.isConnecting());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.pollConnect(), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Sends wait for the connection.
    unsigned fragment = 0;
    // Returns 0 because no byte has reached the system; fragment reports all 6 as still queued.
    EXPECT_EQ(s.send("hello\n", 6, fragment, "test"), 0);
    EXPECT_EQ(fragment, 6u);
    EXPECT_EQ(s.getPendingSendSize(), 6u);
    char buf[8];
    EXPECT_EQ(s.recv(buf, sizeof buf), 0);
    s.close("test");
    EXPECT_FALSE(s.isConnecting());
}

TEST(ZUDUSocketConnect, BytesSentWhileConnectingGoOutOnceConnected) {
    BattlePeer peer;
    ASSERT_TRUE(peer.start());
    ZUDUSocket s;
    ASSERT_EQ(s.connectV4V6(peer.host(), peer.port(), true), 0);
    unsigned fragment = 0;
    s.send("early\n", 6, fragment, "test");
    ASSERT_TRUE(eventually([&] { return s.pollConnect() == 1; }));
    // An established connection does not prove that the queue is empty, so proceed is called until
    // nothing is pending.
    ASSERT_TRUE(eventually([&] { return s.proceed() == 0 && s.getPendingSendSize() == 0; }));
    ASSERT_TRUE(peer.waitForReceivedLines(1));
    EXPECT_EQ(peer.receivedLines()[0], "early");
}

TEST(ZUDUSocketConnect, NewConnectionStartsWithoutTheOldSendErrorOrBytes) {
    BattlePeer peer;
    ASSERT_TRUE(peer.start());
    ScriptedSocket s;
    // The one scripted reset makes the error sticky with "stale" still queued. The script is then
    // empty, so "fresh" travels over the real connection.
    s.sends = {{-1, ECONNRESET}};
    unsigned fragment = 0;
    s.send("stale", 5, fragment, "test");
    ASSERT_EQ(s.getSendError(), ZUDUSocket::kSendReset);

    ASSERT_EQ(s.connectV4V6(peer.host(), peer.port(), false), 0);
    EXPECT_EQ(s.getSendError(), 0);
    EXPECT_EQ(s.getPendingSendSize(), 0u);
    EXPECT_EQ(s.send("fresh\n", 6, fragment, "test"), 6);
    ASSERT_TRUE(peer.waitForReceivedLines(1));
    // Comparing the whole stream would expose any "stale" bytes sent ahead of the new ones.
    EXPECT_EQ(peer.receivedBytes(), "fresh\n");
}

TEST(ZUDUSocketTraffic, FullSystemBufferKeepsBytesUntilThePeerReadsAgain) {
    BattlePeer peer;
    peer.setReceiveBufferSize(4096);
    ASSERT_TRUE(peer.start());
    peer.stallReading();
    ZUDUSocket s;
    s.initialize(131072, 131072, false);
    ASSERT_EQ(s.connectV4V6(peer.host(), peer.port(), false), 0);
    // The stall step runs only once the client is accepted. Without this wait the peer could still
    // be reading while the loop below tries to fill the buffers.
    ASSERT_TRUE(peer.waitForScript());

    std::string sent;
    const std::string chunk(16384, 'q');
    bool blocked = false;
    // Offers at most 256 * 16384 bytes, 4 MiB, before giving up on a full buffer.
    for (int i = 0; i < 256 && !blocked; ++i) {
        std::string piece = chunk;
        // Chunks start with 'a' to 'z' in turn, so neighbouring chunks that are swapped, lost or
        // repeated change the comparison at the end.
        piece[0] = static_cast<char>('a' + i % 26);
        // The whole piece counts as sent even when the system takes part of it, since the socket
        // keeps the rest for proceed.
        sent += piece;
        unsigned fragment = 0;
        int result = s.send(piece.data(), static_cast<unsigned>(piece.size()), fragment, "test");
        ASSERT_TRUE(result >= 0 || result == ZUDUSocket::kSendWouldBlock) << result;
        blocked = result == ZUDUSocket::kSendWouldBlock || fragment > 0;
    }
    ASSERT_TRUE(blocked);
    EXPECT_GT(s.getPendingSendSize(), 0u);
    EXPECT_EQ(s.getSendError(), 0);

    peer.resumeReading();
    ASSERT_TRUE(eventually([&] { return s.proceed() == 0 && s.getPendingSendSize() == 0; }));
    ASSERT_TRUE(peer.waitForReceivedBytes(sent.size()));
    // Compared inside EXPECT_TRUE, so a mismatch does not print both long strings.
    EXPECT_TRUE(peer.receivedBytes() == sent);
}

TEST(ZUDUSocketTraffic, PeerCloseAndResetAreReported) {
    struct Case {
        bool reset;
        int result;
    };
    for (const Case& c : {Case{false, ZUDUSocket::kRecvPeerClosed}, Case{true, ZUDUSocket::kRecvReset}}) {
        SCOPED_TRACE(c.reset);
        BattlePeer peer;
        ASSERT_TRUE(peer.start());
        peer.sendLine("{\"a\":1}");
        if (c.reset) {
            // The pause gives the client time to read the line first, as a reset can discard data
            // that has arrived but was not read.
            peer.pause(20).resetConnection();
        } else {
            peer.closeConnection();
        }
        ZUDUSocket s;
        ASSERT_EQ(s.connectV4V6(peer.host(), peer.port(), false), 0);
        char buf[64];
        std::string got;
        int result = 0;
        // The line may come in several pieces, with zero results between them. Bytes are gathered
        // until a negative code ends the loop.
        ASSERT_TRUE(eventually([&] {
            result = s.recv(buf, sizeof buf);
            if (result > 0) got.append(buf, static_cast<std::size_t>(result));
            return result < 0;
        }));
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(got, "{\"a\":1}\n");
    }
}

// --- the server-side and diagnostic operations ---------------------------------------

TEST(ZUDUSocketServer, ListenAcceptAndIPv4Connect) {
    int port;
    {
        BattlePeer probe;  // borrows a free port
        ASSERT_TRUE(probe.start());
        port = probe.port();
    }
    ZUDUSocket server;
    // Neither an accept before listening nor a listen on port 0 stops the valid listen that
    // follows.
    EXPECT_EQ(server.accept(false), -1);
    EXPECT_EQ(server.listen(0, 4, true), -1);
    ASSERT_EQ(server.listen(static_cast<unsigned short>(port), 4, true), 0);
    EXPECT_EQ(server.getPort(), port);
    EXPECT_EQ(server.accept(false), 0);  // nothing waiting

    ZUDUSocket client;
    EXPECT_EQ(client.connect("", 1, false), -1);
    EXPECT_EQ(client.connect("127.0.0.1", 0, false), -2);
    ASSERT_EQ(client.connect("127.0.0.1", static_cast<unsigned short>(port), false), 0);
    EXPECT_EQ(client.getRemotePort(), port);
    EXPECT_EQ(client.getIPAddrStr(), "127.0.0.1");
    int fd = 0;
    // accept returns 0 for nothing waiting and a negative value for failure, so the loop ends on
    // either outcome and the next check tells them apart.
    ASSERT_TRUE(eventually([&] { return (fd = server.accept(false)) != 0; }));
    ASSERT_GT(fd, 0);
    expectTuned(fd);
    ZUDUSocket accepted(fd);
    unsigned fragment = 0;
    EXPECT_EQ(accepted.send("hi", 2, fragment, "test"), 2);
    char buf[4];
    int n = 0;
    ASSERT_TRUE(eventually([&] { return (n = client.recv(buf, sizeof buf)) != 0; }));
    EXPECT_EQ(std::string(buf, static_cast<std::size_t>(n)), "hi");
}

TEST(ZUDUSocketServer, LookupsRefuseWhatIsNotAnAddress) {
    std::string name = "unchanged";
    EXPECT_EQ(ZUDUSocket::reverseLookup(name, "not an address"), -1);
    // A failed lookup leaves the caller's string as it was.
    EXPECT_EQ(name, "unchanged");
    std::vector<std::string> v4, v6;
    EXPECT_EQ(ZUDUSocket::forwardLookup(v4, v6, ""), -1);
    EXPECT_GE(ZUDUSocket::forwardLookup(v4, v6, "127.0.0.1"), 1);
    EXPECT_EQ(v4.front(), "127.0.0.1");
    EXPECT_EQ(ZUDUSocket::getDomainNameStr(), "");
    EXPECT_EQ(ZUDUSocket::getHostByNameStr(), "");
}

// The log sink is a plain function and carries no state, so it finds its vector through this
// pointer, which must be set before the sink is installed.
std::vector<std::string>* gLines = nullptr;
void captureLine(const char* line) { gLines->push_back(line); }

TEST(ZUDUSocketServer, OdumpfPrintsATitledDump) {
    std::vector<std::string> lines;
    gLines = &lines;
    engine::setLogSink(captureLine);
    ZUDUSocket::odumpf("AB\x01", 3, "pkt %d", 1);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // sink writing to a destroyed vector.
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 2u);
    // The title is the formatted text followed by the byte count: "pkt %d" with 1 and 3 bytes
    // gives "pkt 1(3)".
    EXPECT_EQ(lines[0], "--- pkt 1(3):");
    EXPECT_EQ(lines[1], "  0x00000000: 41 42 01                                        AB.]");
}

}  // namespace
