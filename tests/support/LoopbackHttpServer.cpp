#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <stdexcept>

namespace testkit {

namespace {

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// httplib files the peer's addresses among the request headers; they never came over the wire.
bool isAddedByServer(const std::string& name) {
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

std::string baseUrl(int port) { return "http://127.0.0.1:" + std::to_string(port); }

}  // namespace

std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& h : headers) {
        if (sameName(h.first, name)) return h.second;
    }
    return std::string();
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {
    server_->new_task_queue = [] { return new httplib::ThreadPool(4); };
    // One request per connection: nothing idles in keep-alive when the server stops.
    server_->set_keep_alive_max_count(1);
    server_->set_keep_alive_timeout(1);
    server_->set_read_timeout(2, 0);
    server_->set_write_timeout(2, 0);

    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        RecordedRequest recorded;
        recorded.method = req.method;
        recorded.path = req.path;
        size_t question = req.target.find('?');
        if (question != std::string::npos) recorded.query = req.target.substr(question + 1);
        for (const auto& h : req.headers) {
            if (!isAddedByServer(h.first)) recorded.headers.emplace_back(h.first, h.second);
        }
        recorded.body = req.body;

        int delayMs = 0;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            recorded_.push_back(recorded);
            auto it = delays_.find(recorded.path);
            if (it != delays_.end()) delayMs = it->second;
        }
        changed_.notify_all();
        if (delayMs > 0 && !sleepUnlessStopping(std::chrono::milliseconds(delayMs))) {
            res.status = 503;
            return;
        }

        Reply reply = answer(recorded);
        res.status = reply.status;
        std::string contentType = "text/plain";
        for (const auto& h : reply.headers) {
            if (sameName(h.first, "Content-Type")) {
                contentType = h.second;
            } else {
                res.set_header(h.first, h.second);
            }
        }
        if (reply.dropConnection) {
            res.set_content_provider(reply.body.size() + 1, contentType,
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
        } else if (reply.chunkSize > 0 && !reply.body.empty()) {
            auto body = std::make_shared<std::string>(std::move(reply.body));
            size_t chunk = reply.chunkSize;
            auto pause = std::chrono::milliseconds(std::max(0, reply.chunkDelayMs));
            res.set_content_provider(body->size(), contentType,
                                     [this, body, chunk, pause](size_t offset, size_t length, httplib::DataSink& sink) {
                                         if (offset > 0 && !sleepUnlessStopping(pause)) return false;
                                         return sink.write(body->data() + offset, std::min(chunk, length));
                                     });
        } else {
            res.set_content(reply.body, contentType);
        }
    };
    server_->Get(".*", serve);
    server_->Post(".*", serve);
    server_->Put(".*", serve);
    server_->Patch(".*", serve);
    server_->Delete(".*", serve);
    server_->Options(".*", serve);

    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind a port on 127.0.0.1");

    auto finished = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, finished] {
        server_->listen_after_bind();
        *finished = true;
    });
    // stop() only works once the accept loop runs.
    while (!server_->is_running() && !*finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*finished) {
        thread_.join();
        throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    }
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    thread_.join();
}

std::string LoopbackHttpServer::url(const std::string& path) const { return baseUrl(port_) + path; }

void LoopbackHttpServer::respond(const std::string& method, const std::string& path, int status, std::string body,
                                 HttpHeaders headers) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers = std::move(headers);
    respondWith(method, path, [reply](const RecordedRequest&) { return reply; });
}

void LoopbackHttpServer::respondWith(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.erase(std::remove_if(routes_.begin(), routes_.end(),
                                 [&](const Route& r) { return r.method == method && r.path == path; }),
                  routes_.end());
    routes_.push_back({method, path, std::move(handler)});
}

void LoopbackHttpServer::setDelay(const std::string& path, int milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (milliseconds > 0) {
        delays_[path] = milliseconds;
    } else {
        delays_.erase(path);
    }
}

void LoopbackHttpServer::closeConnection(const std::string& path) {
    respondWith("*", path, [](const RecordedRequest&) {
        Reply reply;
        reply.dropConnection = true;
        return reply;
    });
}

void LoopbackHttpServer::clearScripts() {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.clear();
    delays_.clear();
}

Reply LoopbackHttpServer::answer(const RecordedRequest& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The latest script wins, so one for a method beats an older "*".
        for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
            if (it->path == request.path && (it->method == "*" || it->method == request.method)) {
                handler = it->handler;
                break;
            }
        }
    }
    if (!handler) {
        Reply missing;
        missing.status = 404;
        missing.body = "no script for " + request.method + " " + request.path;
        return missing;
    }
    return handler(request);  // outside the lock: handlers may read the records
}

bool LoopbackHttpServer::sleepUnlessStopping(std::chrono::milliseconds duration) {
    std::unique_lock<std::mutex> lock(mutex_);
    return !changed_.wait_for(lock, duration, [this] { return stopping_; });
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return recorded_;
}

std::vector<RecordedRequest> LoopbackHttpServer::requestsTo(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RecordedRequest> matching;
    for (const auto& r : recorded_) {
        if (r.path == path) matching.push_back(r);
    }
    return matching;
}

std::size_t LoopbackHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return recorded_.size();
}

bool LoopbackHttpServer::waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return recorded_.size() >= n; });
}

void LoopbackHttpServer::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    recorded_.clear();
}

RefusingPort::RefusingPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("RefusingPort: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(socket_);
        throw std::runtime_error("RefusingPort: cannot bind a port on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() { ::close(socket_); }

std::string RefusingPort::url(const std::string& path) const { return baseUrl(port_) + path; }

}  // namespace testkit
