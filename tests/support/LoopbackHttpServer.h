#pragma once
// An HTTP server on 127.0.0.1 for tests and local servers: scripted answers
// per method and path, every request recorded. It listens on an ephemeral
// port from construction to destruction and serves on its own threads; all
// methods are safe to call from any thread while it runs.

#include <chrono>
#include <condition_variable>
#include <cstddef>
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

    // Throws std::runtime_error when no port can be bound.
    LoopbackHttpServer();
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

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& path) const;
    std::size_t requestCount() const;
    // Waits until at least n requests have arrived in all; false on time-out.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const;
    void clearRequests();

private:
    struct Route {
        std::string method;
        std::string path;
        Handler handler;
    };

    Reply answer(const RecordedRequest& request);
    bool sleepUnlessStopping(std::chrono::milliseconds duration);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = -1;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;  // a request arrived or the server stops
    bool stopping_ = false;
    std::vector<Route> routes_;
    std::map<std::string, int> delays_;
    std::vector<RecordedRequest> recorded_;
};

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
