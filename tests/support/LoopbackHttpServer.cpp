#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <list>
#include <stdexcept>

namespace testkit {

namespace {

// Header names compare without regard to case. The sizes are compared first because std::equal
// reads b for as long as a lasts, and the casts are needed because tolower is undefined for
// negative char values.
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

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kIoTimeout{2000};

// A connection's socket whose reads all end by one deadline: a client that
// trickles its request (a header line a second) loses its connection when
// the deadline passes instead of holding a worker for as long as it likes.
class DeadlineStream : public httplib::Stream {
public:
    DeadlineStream(int sock, Clock::time_point deadline) : sock_(sock), deadline_(deadline) {}

    // Buffered bytes count as readable without a poll: the rest of a request may already sit in
    // buffer_ while the socket itself has nothing more to give.
    bool is_readable() const override { return pending_ < filled_ || wait(POLLIN, true); }
    bool is_writable() const override { return wait(POLLOUT, false); }

    // Goes to the socket only when the buffer is used up, so a call can return less than asked:
    // with 96 bytes left, a read of 200 gives 96. Returns -1 once the deadline has passed and 0
    // when the peer has closed.
    ssize_t read(char* ptr, size_t size) override {
        if (pending_ == filled_) {
            if (!wait(POLLIN, true)) return -1;
            ssize_t n;
            do {
                n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            pending_ = 0;
            filled_ = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, filled_ - pending_);
        std::copy(buffer_ + pending_, buffer_ + pending_ + n, ptr);
        pending_ += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        ssize_t n;
        do {
            // One send may take fewer bytes than size; the count returned tells the caller.
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE, which by default ends the process.
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(false, ip, port); }
    socket_t socket() const override { return sock_; }

private:
    // Reads wait until the deadline; writes (the answer, which the server
    // paces itself) kIoTimeout each.
    bool wait(short events, bool reading) const {
        const auto limit = reading ? deadline_ : Clock::now() + kIoTimeout;
        for (;;) {
            // Worked out anew on each turn, so a signal that interrupts poll does not lengthen the
            // wait. The check below also keeps a negative time from reaching poll, which would
            // take it as no time limit.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
            if (left <= 0) return false;
            pollfd fd{sock_, events, 0};
            const int ready = ::poll(&fd, 1, static_cast<int>(left));
            // Also true for a hang-up or a socket error; the recv or send that follows reports it.
            if (ready > 0) return true;
            if (ready == 0 || errno != EINTR) return false;
        }
    }

    void address(bool peer, std::string& ip, int& port) const {
        sockaddr_in addr{};
        socklen_t length = sizeof addr;
        const int rc = peer ? ::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &length)
                            : ::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &length);
        char text[INET_ADDRSTRLEN] = "";
        // When the lookup fails, the caller gets an empty address and port 0.
        if (rc == 0) ::inet_ntop(AF_INET, &addr.sin_addr, text, sizeof text);
        ip = text;
        port = rc == 0 ? ntohs(addr.sin_port) : 0;
    }

    // Not owned: process_and_close_socket closes it after the stream is gone.
    int sock_;
    Clock::time_point deadline_;
    char buffer_[4096];
    // The unread bytes are buffer_[pending_, filled_); equal values mean the buffer is empty.
    size_t pending_ = 0;
    size_t filled_ = 0;
};

// When the connection a worker serves was accepted: the library hands each
// accepted socket to the worker pool at once, which stamps it there.
thread_local Clock::time_point tAcceptedAt;

// One request per connection, read under the whole-request deadline, which
// runs from the accept: a connection that waited its whole deadline in the
// queue behind busy workers is closed unread.
class DeadlineServer : public httplib::Server {
public:
    explicit DeadlineServer(std::chrono::milliseconds deadline) : deadline_(deadline) {}

    // The library listens with a queue of 5: a burst of clients overflows it
    // and some lose their connection. Listening again only lengthens it.
    void lengthenListenQueue() { ::listen(svr_sock_, SOMAXCONN); }

private:
    bool process_and_close_socket(socket_t sock) override {
        // The worker that runs this set tAcceptedAt on its own thread just before. With a deadline
        // of 5000 ms and 3000 ms spent in the queue, 2000 ms remain for reading.
        const auto deadline = tAcceptedAt + deadline_;
        bool ok = false;
        if (Clock::now() < deadline) {
            DeadlineStream stream(sock, deadline);
            bool closed = false;
            ok = process_request(stream, true, closed, [](httplib::Request&) {});
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }

    const std::chrono::milliseconds deadline_;
};

// Workers made as connections need them, up to a bound: an idle server
// holds few threads, a busy one serves many connections at once.
class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(size_t maxWorkers) : max_(maxWorkers) {}
    ~WorkerPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back({Clock::now(), std::move(fn)});
            // A thread is added only when no worker is idle and the bound is not reached;
            // otherwise the job waits in jobs_. A new thread blocks on mutex_ until this scope
            // ends.
            if (idle_ == 0 && threads_.size() < max_) threads_.emplace_back([this] { work(); });
        }
        cond_.notify_one();
    }

    // Returns after the workers have also run the jobs still queued. The joins happen without the
    // lock, which the workers need in order to finish; joinable() lets the destructor call this a
    // second time.
    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        cond_.notify_all();
        for (auto& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

private:
    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            ++idle_;
            // The predicate is checked before sleeping, so a new worker finds its job even if the
            // notify came before it began to wait.
            cond_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;  // stopping, nothing left
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            // Jobs run unlocked, so that workers serve in parallel and enqueue is not held up.
            lock.unlock();
            tAcceptedAt = job.queued;
            job.run();
            lock.lock();
        }
    }

    const size_t max_;
    std::mutex mutex_;
    std::condition_variable cond_;
    struct Job {
        Clock::time_point queued;
        std::function<void()> run;
    };
    std::list<Job> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    bool stopping_ = false;
};

// Has to stay the same measure that record() adds to recordedBytes_, since trimWindow is given
// both.
size_t bodySize(const RecordedRequest& request) { return request.body.size(); }

}  // namespace

// Gives the first match. A missing header and one with an empty value both read as an empty
// string; hasHeader tells them apart.
std::string RecordedRequest::header(const std::string& name) const {
    for (const auto& h : headers) {
        if (sameName(h.first, name)) return h.second;
    }
    return std::string();
}

bool RecordedRequest::hasHeader(const std::string& name) const {
    return std::any_of(headers.begin(), headers.end(), [&](const auto& h) { return sameName(h.first, name); });
}

LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(Limits()) {}

// Binds and starts the accept loop before returning, so port() and url() can be used at once.
// Throws when either step fails.
LoopbackHttpServer::LoopbackHttpServer(const Limits& limits)
    : limits_(limits), server_(std::make_unique<DeadlineServer>(limits.requestDeadline)) {
    server_->new_task_queue = [] { return new WorkerPool(kMaxWorkers); };
    const std::size_t bodyLimit = limits.bodyBytes;
    // A body announced longer than the limit is answered 413 and skipped unread.
    server_->set_payload_max_length(bodyLimit);

    // The common end of all routes. The body comes as its own argument because readThenServe
    // collects it outside req.
    auto serveBody = [this](const httplib::Request& req, std::string body, httplib::Response& res) {
        RecordedRequest recorded;
        recorded.method = req.method;
        recorded.path = req.path;
        size_t question = req.target.find('?');
        if (question != std::string::npos) recorded.query = req.target.substr(question + 1);
        for (const auto& h : req.headers) {
            if (!isAddedByServer(h.first)) recorded.headers.emplace_back(h.first, h.second);
        }
        recorded.body = std::move(body);

        int delayMs = 0;
        // Recorded before the delay and the answer, so a test can see a request whose answer is
        // still held back.
        record(recorded, delayMs);
        if (delayMs > 0 && !sleepUnlessStopping(std::chrono::milliseconds(delayMs))) {
            res.status = 503;
            return;
        }

        // Looked up after the delay, so a script set while the request was waiting is the one that
        // answers it.
        Reply reply = answer(recorded);
        res.status = reply.status;
        std::string contentType = "text/plain";
        for (const auto& h : reply.headers) {
            // The content type is handed over together with the body below, so it is kept out of
            // set_header.
            if (sameName(h.first, "Content-Type")) {
                contentType = h.second;
            } else {
                res.set_header(h.first, h.second);
            }
        }
        if (reply.dropConnection) {
            // Announces one byte more than the body and then fails without writing any: a body of
            // 10 is announced as 11. The extra byte keeps the length above zero for an empty body,
            // so there is still something to break off.
            res.set_content_provider(reply.body.size() + 1, contentType,
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
        } else if (reply.chunkSize > 0 && !reply.body.empty()) {
            // Shared because the library calls the provider after this function has returned.
            auto body = std::make_shared<std::string>(std::move(reply.body));
            size_t chunk = reply.chunkSize;
            auto pause = std::chrono::milliseconds(std::max(0, reply.chunkDelayMs));
            res.set_content_provider(body->size(), contentType,
                                     [this, body, chunk, pause](size_t offset, size_t length, httplib::DataSink& sink) {
                                         // Pauses before each piece but the first: a body of 10
                                         // with chunks of 4 goes out as 4, 4 and 2 with two
                                         // pauses. Stopping the server breaks the answer off.
                                         if (offset > 0 && !sleepUnlessStopping(pause)) return false;
                                         return sink.write(body->data() + offset, std::min(chunk, length));
                                     });
        } else {
            res.set_content(reply.body, contentType);
        }
    };
    auto serve = [serveBody](const httplib::Request& req, httplib::Response& res) { serveBody(req, req.body, res); };
    // Bodies are read here rather than by the library, which refuses
    // form-encoded ones over a small limit of its own (the client posts
    // every envelope form-encoded) and keeps chunked ones without a limit.
    auto readThenServe = [serveBody, bodyLimit](const httplib::Request& req, httplib::Response& res,
                                                const httplib::ContentReader& reader) {
        if (req.is_multipart_form_data()) {
            res.status = 415;
            return;
        }
        std::string body;
        bool tooLarge = false;
        // Past the limit the rest is read and dropped (until the request's
        // deadline), so the client is there to hear the 413.
        const bool read = reader([&](const char* data, size_t length) {
            // The kept body never exceeds the limit, so the subtraction cannot wrap. With a limit
            // of 100 and 90 bytes held, 10 more fit and 11 do not. The flag comes first because
            // the emptied body would otherwise accept later pieces again.
            if (tooLarge || length > bodyLimit - body.size()) {
                tooLarge = true;
                // The swap gives the memory back at once, where clear() could keep it allocated.
                std::string().swap(body);
                return true;
            }
            body.append(data, length);
            return true;
        });
        if (!read || tooLarge) {
            // An oversized body is 413 even if the read then failed. Otherwise an error status
            // already set by the library stands, and anything else becomes 400. Such requests are
            // not recorded.
            res.status = tooLarge ? 413 : res.status >= 400 ? res.status : 400;
            return;
        }
        serveBody(req, std::move(body), res);
    };
    server_->Get(".*", serve);
    server_->Post(".*", readThenServe);
    server_->Put(".*", readThenServe);
    server_->Patch(".*", readThenServe);
    server_->Delete(".*", readThenServe);
    server_->Delete(".*", serve);
    server_->Options(".*", serve);

    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LoopbackHttpServer: cannot bind a port on 127.0.0.1");
    // The cast holds because the initializer list made server_ a DeadlineServer. It must follow
    // the bind, which creates the socket.
    static_cast<DeadlineServer&>(*server_).lengthenListenQueue();

    // Lets the wait below end when listening fails, as is_running() would then stay false. Shared
    // because the thread writes it when the server stops, long after this constructor has
    // returned.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, finished] {
        server_->listen_after_bind();
        *finished = true;
    });
    // stop() only works once the accept loop runs.
    while (!server_->is_running() && !*finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*finished) {
        // Joined before the throw: the destructor does not run for a constructor that fails, and
        // destroying a joinable thread ends the process.
        thread_.join();
        throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    }
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that no sleeper can check the flag and then miss the notify.
        // Waking the sleepers before stop() keeps a long scripted delay from holding up the join.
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

// Replaces the script with the same method text and path; "*" and "GET" for one path exist side by
// side. The new one goes to the back because answer() treats order as priority: "*" set after
// "GET" also answers GET.
void LoopbackHttpServer::respondWith(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.erase(std::remove_if(routes_.begin(), routes_.end(),
                                 [&](const Route& r) { return r.method == method && r.path == path; }),
                  routes_.end());
    routes_.push_back({method, path, std::move(handler)});
}

// Applies to the path whatever the method; zero or less removes the delay.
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

// Records and the listener stay. A request still waiting out its delay will find no script and get
// the 404.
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
                // Copied, so that it can run unlocked and survives being replaced in the meantime.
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
    // True when the whole time passed, false as soon as the server is stopping. Notifies for new
    // requests merely recheck the flag.
    return !changed_.wait_for(lock, duration, [this] { return stopping_; });
}

// Leaves delayMs untouched when the path has no delay, so the caller sets it to 0 first.
void LoopbackHttpServer::record(const RecordedRequest& request, int& delayMs) {
    Listener listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        recorded_.push_back(request);
        recordedBytes_ += request.body.size();
        trimWindow(recorded_, recordedBytes_, limits_.recordCount, limits_.recordBytes, bodySize);
        // Not reduced by trimming: after 1500 requests with room for 1000, the count is 1500.
        ++arrived_;
        auto it = delays_.find(request.path);
        if (it != delays_.end()) delayMs = it->second;
        // Copied and called after the lock is released, so a listener may itself call requests().
        // One replaced meanwhile can therefore still be running.
        listener = listener_;
    }
    changed_.notify_all();
    if (listener) listener(request);
}

void LoopbackHttpServer::setRequestListener(Listener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

std::vector<RecordedRequest> LoopbackHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<RecordedRequest>(recorded_.begin(), recorded_.end());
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
    return arrived_;
}

bool LoopbackHttpServer::waitForRequests(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Counts arrivals since the start or the last clearRequests(), including those already trimmed
    // from the window; n of 0 returns at once.
    return changed_.wait_for(lock, timeout, [&] { return arrived_ >= n; });
}

void LoopbackHttpServer::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    recorded_.clear();
    recordedBytes_ = 0;
    arrived_ = 0;
}

// Binds but never listens, so connections are refused, while the open socket keeps the port from
// being given to someone else.
RefusingPort::RefusingPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket_ < 0) throw std::runtime_error("RefusingPort: no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname reads the choice back.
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
