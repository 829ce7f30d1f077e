/*
 * Runs HTTP transfers on one worker thread and hands progress and answers back to the main thread.
 * send copies a request into a Job, records the request in inFlight_ under a new id and queues the
 * job; workerLoop takes jobs one by one, lets perform drive libcurl, and posts the Result to
 * MainThreadQueue, where deliverAnswer finds the request by id and calls its callbacks. The worker
 * works only on Job copies, so request objects and inFlight_ stay with the main thread. Posted
 * work carries the client's generation and is ignored if that client has since been destroyed.
 * Shutdown must join the worker before the curl multi handle is freed.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/ResetRegistry.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(100);
constexpr long kMaxRedirects = 5;
// Longest the worker sleeps in curl before looking at its stop flag again;
// a stop also wakes it at once.
constexpr int kPollMillis = 1000;

HttpClient* gInstance = nullptr;
// Counts up across clients and is never set back. Job ids restart at 1 in each client, so an id
// alone could match a request of a newer client; the generation tells them apart.
uint64_t gLastGeneration = 0;

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::GET: return "GET";
        case HttpRequest::Type::POST: return "POST";
        case HttpRequest::Type::PUT: return "PUT";
        case HttpRequest::Type::DELETE: return "DELETE";
        case HttpRequest::Type::UNKNOWN: break;
    }
    return "?";
}

// The path alone: queries carry session keys and must not reach the log.
std::string pathForLog(const std::string& url) {
    size_t start = 0;
    size_t scheme = url.find("://");
    if (scheme != std::string::npos) {
        size_t slash = url.find_first_of("/?#", scheme + 3);
        // No path before the query or fragment: host?k=1 logs as "/", while host/a/b?k=1 logs as
        // "/a/b".
        if (slash == std::string::npos || url[slash] != '/') return "/";
        start = slash;
    }
    size_t end = url.find_first_of("?#", start);
    std::string path = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    constexpr size_t kMaxLogged = 160;
    if (path.size() > kMaxLogged) path = path.substr(0, kMaxLogged) + "...";
    return path;
}

bool hasHeaderNamed(const std::vector<std::string>& lines, const char* name) {
    size_t n = std::char_traits<char>::length(name);
    for (const auto& line : lines) {
        // The colon must follow the name directly, so "Expect-Foo: x" does not count as "Expect".
        // The size check keeps line[n] in range.
        if (line.size() < n + 1 || line[n] != ':') continue;
        bool same = true;
        for (size_t i = 0; i < n && same; ++i) {
            same = std::tolower(static_cast<unsigned char>(line[i])) ==
                   std::tolower(static_cast<unsigned char>(name[i]));
        }
        if (same) return true;
    }
    return false;
}

// Serves as libcurl's write callback for both body and headers. Returning anything other than the
// number of bytes given would make libcurl fail the transfer.
size_t appendBytes(char* data, size_t size, size_t count, void* userdata) {
    auto* out = static_cast<std::vector<char>*>(userdata);
    size_t n = size * count;
    out->insert(out->end(), data, data + n);
    return n;
}

}  // namespace

// A self-contained copy of what the transfer needs, so later changes to the HttpRequest on the
// main thread cannot race with the worker.
struct HttpClient::Job {
    uint64_t id = 0;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> body;
    std::vector<std::string> headers;
    bool download = false;
    bool followRedirects = false;
    int connectTimeout = 30;
    int readTimeout = 60;
};

// `code` is the HTTP status when the transfer completed and a negated CURLcode when it did not, so
// a timeout (28) becomes -28. An unknown request type gives -1 with curlCode left at 0, which is
// how deliverAnswer tells it from a libcurl failure.
struct HttpClient::Result {
    int code = 0;
    int curlCode = 0;
    bool succeed = false;
    std::vector<char> body;
    std::vector<char> header;
    std::string error;
    // Kept for the log line.
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string path;
};

// `mutex` guards the queue. `stopping` is atomic because the transfer loop and the progress
// callback read it without the lock. While the thread runs, other threads may touch `multi` only
// through curl_multi_wakeup.
struct HttpClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> queue;
    std::atomic<bool> stopping{false};
    std::thread thread;
    CURLM* multi = nullptr;
};

namespace {

struct ProgressState {
    bool download = false;
    const std::atomic<bool>* stopping = nullptr;
    std::chrono::steady_clock::time_point lastReport;
    // -1 is no real byte count, so the first pair always differs from the stored one.
    curl_off_t lastReceived = -1;
    curl_off_t lastTotal = -1;
    std::function<void(double, double)> report;
};

int onTransferProgress(void* userdata, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* state = static_cast<ProgressState*>(userdata);
    // Checked before the download test, so a stop also aborts transfers that report no progress.
    if (state->stopping->load()) return 1;  // aborts the transfer
    if (!state->download) return 0;
    auto now = std::chrono::steady_clock::now();
    // Reports between intervals are dropped, not saved up. The final figures still arrive, because
    // perform posts them itself when the transfer ends.
    if (now - state->lastReport < kProgressInterval) return 0;
    if (dlnow == state->lastReceived && dltotal == state->lastTotal) return 0;
    state->lastReport = now;
    state->lastReceived = dlnow;
    state->lastTotal = dltotal;
    state->report(static_cast<double>(dlnow), static_cast<double>(dltotal));
    return 0;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!gInstance) {
        gInstance = new HttpClient();
        registerStateReset("engine.HttpClient", [] { HttpClient::destroyInstance(); });
    }
    return gInstance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = gInstance;
    // Cleared before the delete, so code that runs during destruction does not reach the dying
    // client through gInstance.
    gInstance = nullptr;  // answers still queued for it now find no client
    delete client;
}

HttpClient::HttpClient() : generation_(++gLastGeneration), worker_(std::make_unique<Worker>()) {
    // A static local, so libcurl's global setup runs once per process, however many clients are
    // created. If it failed, multi stays null and perform answers each job with CURLE_FAILED_INIT.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!curlReady) log("HttpClient: libcurl failed to start; every request will fail");
    worker_->multi = curlReady ? curl_multi_init() : nullptr;
}

HttpClient::~HttpClient() {
    // The join comes first: until then the worker may still be using the multi handle and the
    // client's members.
    stopWorker();
    if (worker_->multi) curl_multi_cleanup(worker_->multi);
    std::map<uint64_t, HttpRequest*> dropped;
    // Swapped out first, so inFlight_ is already empty while the releases run. Each release
    // balances the retain in send; these requests get no callback.
    dropped.swap(inFlight_);
    for (auto& entry : dropped) entry.second->release();
}

// Both values are 0 until the first report. deliverProgress writes them on the main thread, so no
// lock is needed.
void HttpClient::getDownloadProgress(double& received, double& total) const {
    received = lastReceived_;
    total = lastTotal_;
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    // Balanced by the release at the end of deliverAnswer, or by the destructor if the answer
    // never comes.
    request->retain();
    Job job;
    job.id = nextId_++;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    job.body.assign(request->getRequestData(), request->getRequestData() + request->getRequestDataSize());
    job.headers = request->getHeaders();
    job.download = request->isDownload();
    job.followRedirects = request->isFollowRedirects();
    // A request's own limits; the client's for the rest.
    job.connectTimeout = request->getTimeoutForConnect() > 0 ? request->getTimeoutForConnect() : connectTimeout_.load();
    job.readTimeout = request->getTimeoutForRead() > 0 ? request->getTimeoutForRead() : readTimeout_.load();
    inFlight_[job.id] = request;
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        worker_->queue.push_back(std::move(job));
    }
    // Notifying before the thread exists loses nothing: a new worker checks the queue before it
    // sleeps.
    worker_->wake.notify_one();
    startWorker();
}

void HttpClient::startWorker() {
    // The thread stays joinable from its start until stopWorker joins it, so later sends reuse the
    // same worker.
    if (worker_->thread.joinable()) return;
    worker_->thread = std::thread([this] { workerLoop(); });
}

void HttpClient::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(worker_->mutex);
        // Set under the mutex, so the change cannot fall between the worker's check of its wait
        // condition and its going to sleep, where the notify would be missed.
        worker_->stopping = true;
        worker_->queue.clear();
    }
    worker_->wake.notify_all();
    // The condition variable wakes only an idle worker. One that is waiting inside curl_multi_poll
    // needs this call.
    if (worker_->multi) curl_multi_wakeup(worker_->multi);
    if (worker_->thread.joinable()) worker_->thread.join();
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(worker_->mutex);
            worker_->wake.wait(lock, [this] { return worker_->stopping || !worker_->queue.empty(); });
            // Stopping wins over queued work, so jobs not yet started are dropped.
            if (worker_->stopping) return;
            job = std::move(worker_->queue.front());
            worker_->queue.pop_front();
        }
        // Shared because a std::function must be copyable. It also lets deliverAnswer move the
        // body and headers out instead of copying them.
        auto result = std::make_shared<Result>(perform(job));
        if (worker_->stopping) return;  // nobody is left to answer
        // The posted work captures plain values instead of `this`, since the client may be gone by
        // the time the main thread runs it.
        uint64_t generation = generation_;
        uint64_t id = job.id;
        // Counted with the push: counted before it, the answer could miss the frame the host let start.
        MainThreadQueue::shared().post([generation, id, result] { deliverAnswer(generation, id, *result); },
                                       answersQueued_);
    }
}

void HttpClient::postProgress(uint64_t id, double received, double total) {
    uint64_t generation = generation_;
    MainThreadQueue::shared().post(
        [generation, id, received, total] { deliverProgress(generation, id, received, total); });
}

HttpClient::Result HttpClient::perform(const Job& job) {
    Result result;
    result.type = job.type;
    result.path = pathForLog(job.url);
    if (job.type == HttpRequest::Type::UNKNOWN) {
        result.code = -1;
        result.error = "unknown request type";
        return result;
    }
    CURL* easy = worker_->multi ? curl_easy_init() : nullptr;
    if (!easy) {
        result.code = -CURLE_FAILED_INIT;
        result.curlCode = CURLE_FAILED_INIT;
        result.error = "cannot start a transfer";
        return result;
    }

    char errorText[CURL_ERROR_SIZE] = {0};
    curl_slist* headerList = nullptr;
    auto addHeader = [&headerList](const char* line) {
        // curl_slist_append returns null on failure and leaves the old list intact, so the lines
        // gathered so far are kept and can still be freed.
        if (curl_slist* grown = curl_slist_append(headerList, line)) headerList = grown;
    };
    for (const auto& line : job.headers) addHeader(line.c_str());
    // No 100-continue round trip before bodies unless the caller wants one.
    if (!hasHeaderNamed(job.headers, "Expect")) addHeader("Expect:");

    ProgressState progress;
    progress.download = job.download;
    progress.stopping = &worker_->stopping;
    progress.lastReport = std::chrono::steady_clock::now();
    // Capturing `job` by reference works because the callback runs only while this function is
    // driving the transfer.
    progress.report = [this, &job](double received, double total) { postProgress(job.id, received, total); };

    curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str());
    // Keeps libcurl from using signals for timeouts, which does not go well with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, job.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
    // libcurl keeps the pointers to errorText, result and progress, so these locals must stay in
    // place until the handle is cleaned up.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendBytes);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &result.header);
    // libcurl calls the progress function only when NOPROGRESS is 0. It is on for all transfers
    // because the same callback checks the stop flag.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onTransferProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);

    static const char kNoBody[] = "";
    // The data of an empty vector may be null, and null POSTFIELDS would make libcurl fetch the
    // body from its read callback. libcurl does not copy this buffer, so the job must outlive the
    // transfer.
    const char* body = job.body.empty() ? kNoBody : job.body.data();
    auto bodySize = static_cast<curl_off_t>(job.body.size());
    switch (job.type) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::POST:
        case HttpRequest::Type::PUT:
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
            // The body options turn the transfer into a POST; this replaces just the method name
            // that is sent.
            if (job.type == HttpRequest::Type::PUT) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            // A DELETE without a body must not set these options, or it would go out with a
            // Content-Length and a form content type.
            if (!job.body.empty()) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body);
            }
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        case HttpRequest::Type::UNKNOWN:
            break;
    }

    // Driven through the multi handle so that a stop can wake the worker at once.
    CURLcode outcome = CURLE_OK;
    if (curl_multi_add_handle(worker_->multi, easy) != CURLM_OK) {
        outcome = CURLE_FAILED_INIT;
    } else {
        bool done = false;
        while (!done) {
            int running = 0;
            if (curl_multi_perform(worker_->multi, &running) != CURLM_OK) {
                outcome = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            // Results appear only in the message queue. It is drained before the stop check, so a
            // transfer that has just finished keeps its real outcome.
            while (CURLMsg* message = curl_multi_info_read(worker_->multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                    outcome = message->data.result;
                    done = true;
                }
            }
            if (done) break;
            if (worker_->stopping) {
                // This outcome is never delivered, as workerLoop returns without posting once it
                // sees the stop flag.
                outcome = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (running == 0) {  // cannot happen without a DONE message; do not spin
                outcome = CURLE_FAILED_INIT;
                break;
            }
            if (curl_multi_poll(worker_->multi, nullptr, 0, kPollMillis, nullptr) != CURLM_OK) {
                outcome = CURLE_FAILED_INIT;
                break;
            }
        }
        // Also reached after a break: the easy handle has to leave the multi handle before it is
        // cleaned up, and the multi handle is reused for the next job.
        curl_multi_remove_handle(worker_->multi, easy);
    }

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.curlCode = outcome;
    // A completed transfer can still be unsuccessful: status 404 gives code 404, curlCode 0,
    // succeed false and the error "HTTP status 404".
    if (outcome == CURLE_OK) {
        result.code = static_cast<int>(status);
        result.succeed = status >= 200 && status < 300;
        if (!result.succeed) result.error = "HTTP status " + std::to_string(status);
    } else {
        result.code = -static_cast<int>(outcome);
        result.error = errorText[0] ? errorText : curl_easy_strerror(outcome);
    }

    if (job.download && !worker_->stopping) {
        curl_off_t received = 0;
        curl_off_t total = -1;
        curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received);
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        // With no announced length, 5000 bytes received are reported as (5000, 5000) on success,
        // so a progress bar ends full, and as (5000, 0) on failure.
        if (total < 0) total = outcome == CURLE_OK ? received : 0;  // size was never announced
        postProgress(job.id, static_cast<double>(received), static_cast<double>(total));
    }

    curl_easy_cleanup(easy);
    // libcurl does not copy the header list, so it is freed only after the handle that refers to
    // it.
    curl_slist_free_all(headerList);
    return result;
}

void HttpClient::deliverProgress(uint64_t generation, uint64_t id, double received, double total) {
    HttpClient* client = gInstance;
    if (!client || client->generation_ != generation) return;
    auto it = client->inFlight_.find(id);
    // The request has already been answered, so there is nobody to report to.
    if (it == client->inFlight_.end()) return;
    HttpRequest* request = it->second;
    // Stored before the callback, so getDownloadProgress called from inside it returns the same
    // pair.
    client->lastReceived_ = received;
    client->lastTotal_ = total;
    if (client->progressCallback_) {
        ProgressCallback callback = client->progressCallback_;  // may be replaced from inside
        callback(request, received, total);
    }
}

void HttpClient::deliverAnswer(uint64_t generation, uint64_t id, Result& result) {
    HttpClient* client = gInstance;
    if (!client || client->generation_ != generation) return;  // dropped by destroyInstance
    // Takes back the count added when the answer was queued. It follows the generation check so
    // that an old client's answer cannot lower a new client's counter.
    --client->answersQueued_;
    auto it = client->inFlight_.find(id);
    if (it == client->inFlight_.end()) return;
    HttpRequest* request = it->second;
    // From here this function alone holds the reference taken in send. If a callback destroys the
    // client, the destructor no longer finds the request and does not release it a second time.
    client->inFlight_.erase(it);

    // libcurl's generic text, not the error buffer: that one may quote the URL.
    if (result.curlCode != CURLE_OK) {
        log("HttpClient: %s %s failed: %s", methodName(result.type), result.path.c_str(),
            curl_easy_strerror(static_cast<CURLcode>(result.curlCode)));
    } else if (result.code < 0) {
        log("HttpClient: %s %s failed: %s", methodName(result.type), result.path.c_str(), result.error.c_str());
    } else {
        log("HttpClient: %s %s -> %d", methodName(result.type), result.path.c_str(), result.code);
    }

    auto* response = new HttpResponse();
    response->init(request);
    response->succeed_ = result.succeed;
    response->responseCode_ = result.code;
    response->responseData_ = std::move(result.body);
    response->responseHeader_ = std::move(result.header);
    response->errorBuffer_ = std::move(result.error);

    // The callback may send more requests or even destroy the client: only
    // locals are touched after it.
    Ref* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    // Target, selector and callback are all read before either is called, so changes the selector
    // makes to the request do not affect this delivery.
    HttpRequest::ResponseCallback callback = request->getResponseCallback();
    if (target && selector) {
        target->retain();  // survives the callback clearing its own registration
        (target->*selector)(client, response);
        target->release();
    }
    // The selector may have destroyed the client, or destroyed it and had a new one created; in
    // both cases the callback gets null instead of a dangling pointer.
    if (callback) callback(gInstance == client ? client : nullptr, response);

    // Gives up the reference from creation, so a callback that wants to keep the response must
    // retain it.
    response->release();
    request->release();
}

}  // namespace engine
