#pragma once
// A battle server stand-in on a loopback port (127.0.0.1 or ::1, ephemeral
// port) that speaks the battle channel's line protocol. It runs on its own
// thread, records everything it receives, answers received lines through an
// optional responder, and plays a per-test script: lines and raw bytes to
// send, pauses between them (so one line can arrive split across packets
// and frames), reading stalls, and orderly or abortive closes.
//
// Script steps run in order while a client is connected; a step that waits
// (a pause, a wait for lines, a close) holds back the steps after it but
// never stops the peer from reading and answering.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <condition_variable>
#include <string>
#include <thread>
#include <vector>

namespace testkit {

class BattlePeer {
public:
    enum class Family { IPv4, IPv6 };
    // Gets a received line (without its line feed) and returns the lines to
    // send back (line feeds are added).
    using Responder = std::function<std::vector<std::string>(const std::string& line)>;

    explicit BattlePeer(Family family = Family::IPv4);
    ~BattlePeer();
    BattlePeer(const BattlePeer&) = delete;
    BattlePeer& operator=(const BattlePeer&) = delete;

    // --- before start -------------------------------------------------------
    // A small receive buffer makes a stalled peer push back on the sender
    // soon (the accepted connection inherits it).
    void setReceiveBufferSize(int bytes) { receiveBufferSize_ = bytes; }
    // listen() backlog; with 0 and accepting off, one waiting connection
    // fills the queue and later connects stay in their handshake.
    void setBacklog(int backlog) { backlog_ = backlog; }

    // Binds the loopback address of the family on an ephemeral port and
    // starts the thread; false when that cannot be done (no IPv6, say).
    bool start();
    void stop();
    const std::string& host() const { return host_; }
    uint16_t port() const { return port_; }

    // While off, connections wait in the listen queue.
    void setAccepting(bool accepting);
    void setResponder(Responder responder);

    // --- script ---------------------------------------------------------------
    BattlePeer& sendLine(const std::string& json);
    BattlePeer& sendBytes(const std::string& bytes);
    // Sends `bytes` in pieces cut at the given offsets, pausing between them.
    BattlePeer& sendSplit(const std::string& bytes, const std::vector<std::size_t>& cuts, int pauseMs);
    // Waits (after what was sent before has left) for the given time.
    BattlePeer& pause(int ms);
    // Waits until this many lines have arrived in total (or the time is up).
    BattlePeer& waitForLines(std::size_t count, int timeoutMs = 1000);
    BattlePeer& stallReading();
    BattlePeer& resumeReading();
    // Orderly close (FIN) once everything queued has been sent.
    BattlePeer& closeConnection();
    // Abortive close (RST).
    BattlePeer& resetConnection();

    // --- observation (any thread) --------------------------------------------
    bool waitForClient(int timeoutMs = 1000);
    bool waitForReceivedLines(std::size_t count, int timeoutMs = 1000);
    bool waitForReceivedBytes(std::size_t count, int timeoutMs = 1000);
    // Every script step has run.
    bool waitForScript(int timeoutMs = 1000);
    // The client closed its side (the peer read the end of the stream).
    bool waitForClientClosed(int timeoutMs = 1000);

    std::vector<std::string> receivedLines() const;
    std::string receivedBytes() const;
    std::size_t receivedByteCount() const;
    int connectionCount() const;
    bool isClientConnected() const;
    // A waitForLines step ran out of time.
    bool scriptTimedOut() const;

private:
    struct Step {
        enum class Kind { Send, Pause, WaitLines, Stall, Resume, Close, Reset };
        explicit Step(Kind k) : kind(k) {}
        Kind kind;
        std::string bytes;
        int ms = 0;
        std::size_t count = 0;
    };

    BattlePeer& addStep(Step step);
    void run();
    void acceptClient();
    // Runs steps until one has to wait; called with the lock held.
    void runSteps(std::unique_lock<std::mutex>& lock);
    void readClient(std::unique_lock<std::mutex>& lock);
    // Records received bytes and their lines; answers them when given the lock
    // (the responder runs without it).
    void record(const char* data, std::size_t len, std::unique_lock<std::mutex>* lock);
    void flushOut();
    void dropClient(bool reset);
    template <class Pred>
    bool waitFor(int timeoutMs, Pred pred) const;

    Family family_;
    std::string host_;
    uint16_t port_ = 0;
    int receiveBufferSize_ = 0;
    int backlog_ = 4;
    int listenFd_ = -1;
    int clientFd_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::thread thread_;
    bool stopping_ = false;
    bool accepting_ = true;
    bool stalled_ = false;
    Responder responder_;

    std::deque<Step> steps_;
    bool stepStarted_ = false;
    std::int64_t stepDeadline_ = 0;
    bool scriptTimedOut_ = false;

    std::string out_;
    std::string received_;
    std::string partialLine_;
    std::vector<std::string> lines_;
    int connections_ = 0;
    bool clientClosed_ = false;
};

}  // namespace testkit
