/*
 * Runs a one-client-at-a-time TCP server on its own thread. Test threads queue steps and wait on
 * recorded results; the peer thread accepts a client, then in each pass plays the steps that are
 * due, flushes queued output, reads input and wakes the waiters. One mutex guards the shared
 * script, output and records, and is released while the thread polls or runs the responder. Steps
 * left over when a connection ends stay queued for the next client.
 */
#include "support/BattlePeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace testkit {

namespace {

// A steady clock, so that changes to the system time cannot stretch or cut short a step's
// deadline.
std::int64_t steadyMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void setIntOption(int fd, int level, int name, int value) { ::setsockopt(fd, level, name, &value, sizeof value); }

}  // namespace

BattlePeer::BattlePeer(Family family)
    : family_(family), host_(family == Family::IPv4 ? "127.0.0.1" : "::1") {}

BattlePeer::~BattlePeer() { stop(); }

bool BattlePeer::start() {
    // A peer that is already listening is left as it is, with no second thread.
    if (listenFd_ >= 0) return true;
    const int domain = family_ == Family::IPv4 ? AF_INET : AF_INET6;
    int fd = ::socket(domain, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    setIntOption(fd, SOL_SOCKET, SO_REUSEADDR, 1);
    if (receiveBufferSize_ > 0) setIntOption(fd, SOL_SOCKET, SO_RCVBUF, receiveBufferSize_);

    sockaddr_storage ss{};
    socklen_t len = 0;
    if (family_ == Family::IPv4) {
        auto* a = reinterpret_cast<sockaddr_in*>(&ss);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        len = sizeof(sockaddr_in);
    } else {
        setIntOption(fd, IPPROTO_IPV6, IPV6_V6ONLY, 1);
        auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        len = sizeof(sockaddr_in6);
    }
    // The port field is still zero from the initialisation above, which asks the kernel for a free
    // port; getsockname reads the chosen one back.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&ss), len) != 0 || ::listen(fd, backlog_) != 0) {
        ::close(fd);
        return false;
    }
    socklen_t got = sizeof ss;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &got);
    port_ = family_ == Family::IPv4 ? ntohs(reinterpret_cast<sockaddr_in*>(&ss)->sin_port)
                                    : ntohs(reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
    // The descriptor and the cleared stop flag must be in place before the thread starts, since
    // run() uses both at once.
    listenFd_ = fd;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void BattlePeer::stop() {
    {
        // The lock must be released before the join: the thread needs it to see the flag and leave
        // its loop. Its polls last at most 5 ms, so the join is short.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (thread_.joinable()) thread_.join();
    // With the thread ended, nothing else changes the descriptors. A second stop finds no thread
    // and both values at -1, and does nothing.
    if (clientFd_ >= 0) {
        ::close(clientFd_);
        clientFd_ = -1;
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

void BattlePeer::setAccepting(bool accepting) {
    std::lock_guard<std::mutex> lock(mutex_);
    accepting_ = accepting;
}

void BattlePeer::setResponder(Responder responder) {
    std::lock_guard<std::mutex> lock(mutex_);
    responder_ = std::move(responder);
}

// --- script -----------------------------------------------------------------------

BattlePeer& BattlePeer::addStep(Step step) {
    std::lock_guard<std::mutex> lock(mutex_);
    steps_.push_back(std::move(step));
    return *this;
}

BattlePeer& BattlePeer::sendLine(const std::string& json) { return sendBytes(json + "\n"); }

BattlePeer& BattlePeer::sendBytes(const std::string& bytes) {
    Step s{Step::Kind::Send};
    s.bytes = bytes;
    return addStep(std::move(s));
}

BattlePeer& BattlePeer::sendSplit(const std::string& bytes, const std::vector<std::size_t>& cuts, int pauseMs) {
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        // Skips cuts that would make an empty piece. For "abcdef" with cuts 2, 2, 9, 4 the
        // repeated 2 and the 9 are passed over, and "ab", "cd" and "ef" are sent with a pause
        // after each of the first two.
        if (cut <= from || cut >= bytes.size()) continue;
        sendBytes(bytes.substr(from, cut - from));
        pause(pauseMs);
        from = cut;
    }
    return sendBytes(bytes.substr(from));
}

BattlePeer& BattlePeer::pause(int ms) {
    Step s{Step::Kind::Pause};
    s.ms = ms;
    return addStep(std::move(s));
}

BattlePeer& BattlePeer::waitForLines(std::size_t count, int timeoutMs) {
    Step s{Step::Kind::WaitLines};
    s.count = count;
    s.ms = timeoutMs;
    return addStep(std::move(s));
}

BattlePeer& BattlePeer::stallReading() { return addStep(Step{Step::Kind::Stall}); }
BattlePeer& BattlePeer::resumeReading() { return addStep(Step{Step::Kind::Resume}); }
BattlePeer& BattlePeer::closeConnection() { return addStep(Step{Step::Kind::Close}); }
BattlePeer& BattlePeer::resetConnection() { return addStep(Step{Step::Kind::Reset}); }

// --- observation ------------------------------------------------------------------

template <class Pred>
bool BattlePeer::waitFor(int timeoutMs, Pred pred) const {
    // The predicate is evaluated with the lock held, so it reads the fields directly; calling a
    // locking observer such as receivedLines() from it would deadlock. On timeout the result is
    // the predicate's last value.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), pred);
}

bool BattlePeer::waitForClient(int timeoutMs) {
    return waitFor(timeoutMs, [this] { return clientFd_ >= 0; });
}

bool BattlePeer::waitForReceivedLines(std::size_t count, int timeoutMs) {
    return waitFor(timeoutMs, [this, count] { return lines_.size() >= count; });
}

bool BattlePeer::waitForReceivedBytes(std::size_t count, int timeoutMs) {
    return waitFor(timeoutMs, [this, count] { return received_.size() >= count; });
}

bool BattlePeer::waitForScript(int timeoutMs) {
    // An empty script is not enough: a send step is removed even when the kernel took only part of
    // its bytes, and the rest waits in out_.
    return waitFor(timeoutMs, [this] { return steps_.empty() && out_.empty(); });
}

bool BattlePeer::waitForClientClosed(int timeoutMs) {
    return waitFor(timeoutMs, [this] { return clientClosed_; });
}

std::vector<std::string> BattlePeer::receivedLines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

std::string BattlePeer::receivedBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

std::size_t BattlePeer::receivedByteCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

int BattlePeer::connectionCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return connections_;
}

bool BattlePeer::isClientConnected() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return clientFd_ >= 0;
}

bool BattlePeer::scriptTimedOut() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return scriptTimedOut_;
}

// --- the peer's thread --------------------------------------------------------------
// Only this thread changes the descriptors; it does so under the lock, so
// observers read them consistently, and it may read them unlocked itself.

void BattlePeer::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        if (clientFd_ < 0) {
            // Copied under the lock because setAccepting can change it during the poll. When it is
            // false, revents stays 0 and no accept is tried.
            const bool accepting = accepting_;
            lock.unlock();
            pollfd p{listenFd_, POLLIN, 0};
            if (accepting) {
                ::poll(&p, 1, 5);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            lock.lock();
            if (accepting && (p.revents & POLLIN)) acceptClient();
            changed_.notify_all();
            continue;
        }

        // The script comes before reading, so a stall step that is due takes effect before any
        // more input is taken in this pass.
        runSteps(lock);
        if (clientFd_ >= 0) flushOut();
        if (clientFd_ < 0) {
            changed_.notify_all();
            continue;
        }

        const bool stalled = stalled_;
        const int fd = clientFd_;
        lock.unlock();
        // While stalled no input is asked for, so waiting data does not wake the poll; it then
        // mainly paces the loop, 2 ms a pass.
        pollfd p{fd, static_cast<short>(stalled ? 0 : POLLIN), 0};
        ::poll(&p, 1, 2);
        lock.lock();
        if (!stalled_) readClient(lock);
        changed_.notify_all();
    }
}

void BattlePeer::acceptClient() {
    int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // The listener does not block, so a connection that vanished after the poll ends here instead
    // of hanging the thread.
    if (fd < 0) return;
    setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    clientFd_ = fd;
    ++connections_;
    clientClosed_ = false;
    // A waiting step that the last client left unfinished starts its time afresh for this one. The
    // recorded bytes and lines are kept, so the totals run across connections.
    stepStarted_ = false;
    partialLine_.clear();
}

void BattlePeer::runSteps(std::unique_lock<std::mutex>& lock) {
    (void)lock;
    while (!steps_.empty() && clientFd_ >= 0) {
        Step& step = steps_.front();
        const std::int64_t now = steadyMillis();
        switch (step.kind) {
            case Step::Kind::Send:
                out_ += step.bytes;
                // One write per step, so that paused pieces travel apart.
                flushOut();
                break;
            case Step::Kind::Pause:
                // The pause is not timed until earlier output has gone to the kernel. If some
                // remains, the step stays in front and is tried again on the next pass.
                if (!out_.empty()) {
                    flushOut();
                    if (!out_.empty()) return;
                }
                // The deadline is fixed on the first visit only. A 20 ms pause first seen at 1000
                // ends at 1020, however many passes come between.
                if (!stepStarted_) {
                    stepStarted_ = true;
                    stepDeadline_ = now + step.ms;
                }
                if (now < stepDeadline_) return;
                break;
            case Step::Kind::WaitLines:
                if (!stepStarted_) {
                    stepStarted_ = true;
                    stepDeadline_ = now + step.ms;
                }
                // lines_ is never cleared, so lines that arrived before this step count too.
                // Running out of time sets the flag, and the script still goes on.
                if (lines_.size() < step.count) {
                    if (now < stepDeadline_) return;
                    scriptTimedOut_ = true;
                }
                break;
            case Step::Kind::Stall:
                stalled_ = true;
                break;
            case Step::Kind::Resume:
                stalled_ = false;
                break;
            case Step::Kind::Close:
                flushOut();
                if (!out_.empty()) return;
                dropClient(false);
                break;
            case Step::Kind::Reset:
                // Unsent output is dropped, whereas a close step waits for it to leave.
                out_.clear();
                dropClient(true);
                break;
        }
        steps_.pop_front();
        stepStarted_ = false;
    }
}

void BattlePeer::flushOut() {
    while (!out_.empty() && clientFd_ >= 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process.
        ssize_t n = ::send(clientFd_, out_.data(), out_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0) {
            // A partial write keeps the rest: if 3 of 5 bytes are taken, 2 stay in front for the
            // next try.
            out_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        // The client is gone; what was queued for it is lost.
        out_.clear();
        return;
    }
}

void BattlePeer::readClient(std::unique_lock<std::mutex>& lock) {
    char buffer[65536];
    while (clientFd_ >= 0) {
        ssize_t n = ::recv(clientFd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n <= 0) {
            // Set for a receive error as well as for the end of the stream.
            clientClosed_ = true;
            dropClient(false);
            return;
        }
        record(buffer, static_cast<std::size_t>(n), &lock);
        flushOut();
    }
}

void BattlePeer::record(const char* data, std::size_t len, std::unique_lock<std::mutex>* lock) {
    // Bytes are stored twice: whole in received_, and in partialLine_ until a line feed completes
    // them. "ab\ncd" yields the line "ab" and leaves "cd" waiting.
    received_.append(data, len);
    partialLine_.append(data, len);
    std::size_t lf;
    while ((lf = partialLine_.find('\n')) != std::string::npos) {
        std::string line = partialLine_.substr(0, lf);
        partialLine_.erase(0, lf + 1);
        lines_.push_back(line);
        if (responder_ && lock) {
            // Copied while locked, since setResponder may replace it during the call. The lock is
            // released so that the responder can use the peer's own locking methods.
            Responder responder = responder_;
            lock->unlock();
            std::vector<std::string> answers = responder(line);
            lock->lock();
            for (const std::string& answer : answers) out_ += answer + "\n";
        }
    }
}

void BattlePeer::dropClient(bool reset) {
    if (clientFd_ < 0) return;
    if (reset) {
        // Lingering for zero seconds makes close() abort the connection with a reset.
        linger l{1, 0};
        ::setsockopt(clientFd_, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    } else {
        // Whatever already arrived is recorded, so the close stays orderly (a
        // close over unread bytes would reset the connection instead).
        char buffer[65536];
        ssize_t n;
        while ((n = ::recv(clientFd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
            // No lock is passed, so these last lines are recorded but not answered.
            record(buffer, static_cast<std::size_t>(n), nullptr);
        }
        ::shutdown(clientFd_, SHUT_WR);
    }
    ::close(clientFd_);
    clientFd_ = -1;
    // Output and stall belong to the connection that ended; the next client starts without them.
    out_.clear();
    stalled_ = false;
}

}  // namespace testkit
