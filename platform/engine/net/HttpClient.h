#pragma once
// The shared HTTP client. Requests queue for one worker thread that runs them
// one at a time with libcurl, in the order they were sent; every answer comes
// back through the main-thread queue, so callbacks run on the main thread
// during a frame and never on the worker.
//
// Transfers check certificates (peer and host name), speak only http and
// https, and follow no redirects unless the request asks for it
// (HttpRequest::setFollowRedirects, at most 5 hops).
//
// destroyInstance() (also run by engine::resetAllState) aborts the running
// transfer, drops unanswered requests and joins the worker. Nothing destroys
// the client at process exit: a worker still running then is left alone on
// purpose, since joining it from a static destructor could hang or touch
// state already torn down.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace engine {

class HttpRequest;
class HttpResponse;

class HttpClient {
public:
    using ProgressCallback = std::function<void(HttpRequest* request, double received, double total)>;

    static HttpClient* getInstance();
    static void destroyInstance();

    // Retains the request until its answer has been handed to its callback.
    // Starts the worker on first use. Main thread only.
    void send(HttpRequest* request);

    // Client-wide, in seconds, read by each transfer when it starts; 0 means no limit.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    // The whole transfer, connection included.
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }

    // For requests marked as downloads: (received, total) bytes, reported on
    // the main thread at most about every 100 ms and once when the transfer
    // ends. Total is 0 while the size is unknown.
    void setDownloadProgressCallback(ProgressCallback callback) { progressCallback_ = std::move(callback); }
    // The last pair reported.
    void getDownloadProgress(double& received, double& total) const;

    // Requests sent and not yet answered on the main thread.
    std::size_t getPendingCount() const { return inFlight_.size(); }
    // Of those, the ones whose answer has not come back yet (not even queued
    // for the main thread): what a frame that waits for the network waits for.
    std::size_t getUnansweredCount() const {
        const std::size_t queued = answersQueued_.load();
        return inFlight_.size() > queued ? inFlight_.size() - queued : 0;
    }

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Job;
    struct Result;
    struct Worker;

    HttpClient();
    ~HttpClient();

    void startWorker();
    void stopWorker();
    void workerLoop();
    Result perform(const Job& job);

    static void deliverAnswer(uint64_t generation, uint64_t id, Result& result);
    static void deliverProgress(uint64_t generation, uint64_t id, double received, double total);
    void postProgress(uint64_t id, double received, double total);

    const uint64_t generation_;
    std::atomic<int> connectTimeout_{30};
    std::atomic<int> readTimeout_{60};
    std::unique_ptr<Worker> worker_;
    // Answers the worker has queued for the main thread and it has not taken
    // yet; raised in the same step as the answer enters the queue.
    std::atomic<std::size_t> answersQueued_{0};

    // Main thread only.
    std::map<uint64_t, HttpRequest*> inFlight_;
    uint64_t nextId_ = 1;
    ProgressCallback progressCallback_;
    double lastReceived_ = 0.0;
    double lastTotal_ = 0.0;
};

}  // namespace engine
