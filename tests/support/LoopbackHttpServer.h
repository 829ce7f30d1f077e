#pragma once
// An HTTP server on 127.0.0.1 for tests and local servers: scripted answers
// per method and path, the latest requests recorded. It listens on an
// ephemeral port from construction to destruction and serves on its own
// threads; all methods are safe to call from any thread while it runs.
//
// It holds against bad clients: a body over its limit is answered 413 and
// never kept (form-encoded bodies included), a request must arrive whole
// by a deadline, and up to kMaxWorkers connections are served at once, so a
// few slow clients cannot keep the others waiting. Only a window of the
// latest requests is kept (Limits).

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testkit {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string path;   // decoded, without the query
    std::string query;  // raw text after '?', empty when there is none
    HttpHeaders headers;  // as sent, names in their case; grouped by name
    std::string body;

    // First value of a header, names compared without case; "" when absent.
    std::string header(const std::string& name) const;
    bool hasHeader(const std::string& name) const;
};

struct Reply {
    int status = 200;
    std::string body;
    HttpHeaders headers;  // a Content-Type here replaces the text/plain default
    // Sends the status and headers, then cuts the connection before the body.
    bool dropConnection = false;
    // When set, the body goes out in pieces of this size with a pause between them.
    std::size_t chunkSize = 0;
    int chunkDelayMs = 0;
};

class LoopbackHttpServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;
    using Listener = std::function<void(const RecordedRequest&)>;

    static constexpr std::size_t kMaxWorkers = 64;

    struct Limits {
        // A longer body is answered 413.
        std::size_t bodyBytes = 16u << 20;
        // The whole request (line, headers, body) must have arrived by then,
        // counted from its connection's accept (time queued for a worker included).
        std::chrono::milliseconds requestDeadline{5000};
        // The recorded window: this many requests, this many body bytes.
        std::size_t recordCount = 1000;
        std::size_t recordBytes = 64u << 20;
    };

    // Throws std::runtime_error when no port can be bound.
    LoopbackHttpServer();
    explicit LoopbackHttpServer(const Limits& limits);
    // Wakes delayed answers and stops serving before returning.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" + path (path should start with '/').
    std::string url(const std::string& path) const;

    // Scripts the answer for a method ("GET", "POST", "PUT", "DELETE", ... or
    // "*" for any) and an exact path. Later scripts replace earlier ones;
    // unscripted paths answer 404.
    void respond(const std::string& method, const std::string& path, int status, std::string body,
                 HttpHeaders headers = {});
    void respondWith(const std::string& method, const std::string& path, Handler handler);
    // Holds every answer on this path back for the given time (0 removes it).
    void setDelay(const std::string& path, int milliseconds);
    // Answers on this path start and then break off: a transport failure.
    void closeConnection(const std::string& path);
    // Forgets scripts and delays (not the recorded requests).
    void clearScripts();

    // The recorded window, oldest first.
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    // Requests arrived since the start or the last clearRequests(), the
    // window's or not.
    std::size_t requestCount() const;
    // Waits until at least n requests have arrived in all; false on time-out.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const;
    void clearRequests();
    // Called with every request as it arrives, on the server's threads
    // (one call at a time per request, calls of requests may overlap).
    void setRequestListener(Listener listener);

private:
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
    };

    Reply answer(const RecordedRequest& request);
    bool sleepUnlessStopping(std::chrono::milliseconds duration);
    void record(const RecordedRequest& request, int& delayMs);

    const Limits limits_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;  // a request arrived or the server stops
    bool stopping_ = false;
    std::vector<Route> routes_;
    std::map<std::string, int> delays_;
    std::deque<RecordedRequest> recorded_;
    std::size_t recordedBytes_ = 0;
    std::size_t arrived_ = 0;
    Listener listener_;
};

// Keeps the latest entries of a record: at most `count` of them and,
// beyond the newest one, at most `bytes` by `size`.
template <typename T, typename Size>
void trimWindow(std::deque<T>& window, std::size_t& held, std::size_t count, std::size_t bytes, Size size) {
    while (window.size() > 1 && (window.size() > count || held > bytes)) {
        held -= size(window.front());
        window.pop_front();
    }
}

// A local port that refuses connections: bound, never listening, so no one
// else can take it while this object lives.
class RefusingPort {
public:
    // Throws std::runtime_error when no port can be bound.
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;

private:
    int socket_ = -1;
    int port_ = -1;
};

}  // namespace testkit
