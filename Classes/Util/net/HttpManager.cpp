/*
 * Turns API calls and downloads into engine requests and routes each answer to the caller's
 * callback. The request functions build an HttpRequestData and go through send, which files it in
 * pending_ under its request and holds one reference to that request. onHttpRequestCompleted looks
 * the request up there and goes on to complete, or to retryOrGiveUp, which sends the same request
 * again while attempts remain. An entry leaves pending_ before its callback runs, and the
 * reference is released after it. Headers, domain and connect time-out are read when a request is
 * built, so they must be set beforehand.
 */
#include "Util/net/HttpManager.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "Util/FileManager.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

// The game-server host of this build; a build may pass its own.
#ifndef VORNHALL_GAME_SERVER_HOST
#define VORNHALL_GAME_SERVER_HOST "127.0.0.1:8080"
#endif

namespace Util {

namespace {

constexpr int kDefaultConnectTimeOutSec = 30;

HttpManager* gInstance = nullptr;
int gConnectTimeOutSec = kDefaultConnectTimeOutSec;

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether the answer's header lines name an encoding of the body: a
// "Content-Encoding" field (any case) other than "identity". Only field
// names count, not the name written inside some other field's value.
bool hasContentEncoding(const std::vector<char>& header) {
    std::string text(header.begin(), header.end());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // For a last line without a newline, end is the text size, so start moves past it and the
        // loop stops.
        start = end + 1;
        size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (lowerCase(line.substr(0, colon)) != "content-encoding") continue;
        std::string value = lowerCase(line.substr(colon + 1));
        // A blank value survives both trims: find_first_not_of gives npos and everything is
        // erased, then find_last_not_of gives npos, which plus 1 wraps to 0. For " GZIP\r" the
        // result is "gzip".
        value.erase(0, value.find_first_not_of(" \t"));
        value.erase(value.find_last_not_of(" \t\r") + 1);
        if (!value.empty() && value != "identity") return true;
    }
    return false;
}

bool startsWithScheme(const std::string& text) {
    std::string head = lowerCase(text.substr(0, 8));
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// "img/a.png" gives "a.png"; a name that ends in a slash gives an empty string.
std::string lastPathPart(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

// Clears the manager's pointer only if it still names this delegate, so a later replacement stays
// registered. It asks existingInstance because getInstance would create a manager just to destroy
// a delegate.
HttpErrDelegate::~HttpErrDelegate() {
    HttpManager* manager = HttpManager::existingInstance();
    if (manager && manager->getErrDelegate() == this) manager->setErrDelegate(nullptr);
}

HttpManager::HttpRequestData::~HttpRequestData() { engine::safeRelease(target); }

HttpManager* HttpManager::getInstance() {
    if (!gInstance) {
        gInstance = new HttpManager();
        // Static, so the hook is registered once even though a reset lets getInstance build
        // another manager.
        static bool registered = false;
        if (!registered) {
            registered = true;
            engine::registerStateReset("Util::HttpManager", [] {
                HttpManager* manager = gInstance;
                // Cleared before the pending requests are dropped, so destructors that run
                // meanwhile find no manager through existingInstance instead of one being torn
                // down.
                gInstance = nullptr;
                gConnectTimeOutSec = kDefaultConnectTimeOutSec;
                if (manager) {
                    manager->dropPending();
                    // Engine requests still waiting may hold it a little longer.
                    manager->release();
                }
            });
        }
    }
    return gInstance;
}

HttpManager* HttpManager::existingInstance() { return gInstance; }

HttpManager::HttpManager() : domain_(VORNHALL_GAME_SERVER_HOST) {}

HttpManager::~HttpManager() { dropPending(); }

// Swapping into a local map leaves pending_ empty before the first release, so code run by a
// destructor cannot disturb this loop. An answer that still arrives for a dropped request finds no
// entry and is ignored.
void HttpManager::dropPending() {
    std::map<engine::HttpRequest*, std::unique_ptr<HttpRequestData>> dropped;
    dropped.swap(pending_);
    for (auto& entry : dropped) entry.first->release();
}

std::string HttpManager::withScheme(const std::string& address) {
    return startsWithScheme(address) ? address : "http://" + address;
}

void HttpManager::fullURL(const char* path, std::string& out) const {
    out = withScheme(domain_) + "/" + (path ? path : "");
}

// --- headers ---------------------------------------------------------------------

void HttpManager::addLine(const std::string& text, bool account) {
    // An account line remembers the host of the domain in force now, so changing the domain later
    // does not carry it to the new host; it must be added again. headerText_ repeats the texts in
    // the same order, and the two lists have to change together.
    headers_.push_back({text, account, account ? hostOf(withScheme(domain_)) : std::string()});
    headerText_.push_back(text);
}

void HttpManager::addHeader(const char* name, const char* value) {
    addLine(std::string(name ? name : "") + ": " + (value ? value : ""), false);
}

void HttpManager::addAccountHeader(const char* name, const char* value) {
    addLine(std::string(name ? name : "") + ": " + (value ? value : ""), true);
}

void HttpManager::addOption(const char* line) { addLine(line ? line : "", false); }

void HttpManager::addOption_AcceptEncording() { addOption("Accept-Encoding:gzip"); }

void HttpManager::addOption_Encording() { addOption("Encoding:gzip"); }

void HttpManager::clearHeader() {
    headers_.clear();
    headerText_.clear();
}

void HttpManager::clearHeaderExceptAccount() {
    std::vector<HeaderLine> kept;
    headerText_.clear();
    for (auto& line : headers_) {
        if (!line.account) continue;
        // The text is copied before the line is moved from, as the move may leave it empty.
        headerText_.push_back(line.text);
        kept.push_back(std::move(line));
    }
    headers_ = std::move(kept);
}

std::string HttpManager::hostOf(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string host = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = host.rfind('@');  // user information is not part of the host
    if (at != std::string::npos) host.erase(0, at + 1);
    return lowerCase(host);
}

// Plain lines go with every URL, account lines only to the host recorded with them. A download
// from another host therefore goes out without the account lines, and an account line with an
// empty host is not sent at all.
std::vector<std::string> HttpManager::headersFor(const std::string& url) const {
    std::string host = hostOf(url);
    std::vector<std::string> lines;
    lines.reserve(headers_.size());
    for (const auto& line : headers_) {
        if (!line.account || (!line.host.empty() && line.host == host)) lines.push_back(line.text);
    }
    return lines;
}

// --- requests --------------------------------------------------------------------

std::unique_ptr<HttpManager::HttpRequestData> HttpManager::makeData(engine::Ref* target, SEL_HttpCallBack member,
                                                                    StaticCallback function, int requestKind,
                                                                    int answerKind, void* userData) {
    auto data = std::make_unique<HttpRequestData>();
    engine::safeAssign(data->target, target);
    data->memberCallback = member;
    data->staticCallback = function;
    data->requestKind = requestKind;
    data->answerKind = answerKind;
    data->userData = userData;
    return data;
}

void HttpManager::send(engine::HttpRequest* request, std::unique_ptr<HttpRequestData> data) {
    // The raw pointer stays good after the move below, because moving a unique_ptr leaves its
    // object where it is; pending_ owns it from then on.
    request->setUserData(data.get());
    request->setResponseCallback(this, httpresponse_selector(HttpManager::onHttpRequestCompleted));
    // Balanced by one release in complete, in the give-up part of retryOrGiveUp or in dropPending.
    request->retain();
    // Has to be filed before the request is sent, since onHttpRequestCompleted ignores a request
    // that is not in the map.
    pending_[request] = std::move(data);
    engine::HttpClient::getInstance()->send(request);
}

void HttpManager::request(bool post, const char* path, const char* body, std::unique_ptr<HttpRequestData> data,
                          const char* tag) {
    std::string url;
    fullURL(path, url);
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(post ? engine::HttpRequest::Type::POST : engine::HttpRequest::Type::GET);
    request->setUrl(url.c_str());
    request->setTag(tag);
    // strlen ends the body at its first zero byte, so this path carries text, not binary data.
    if (post && body) request->setRequestData(body, std::strlen(body));
    request->setHeaders(headersFor(url));
    request->setTimeoutForConnect(gConnectTimeOutSec);
    send(request, std::move(data));
}

void HttpManager::startDownload(const char* url, const char* name, std::unique_ptr<HttpRequestData> data) {
    data->name = name ? name : "";
    std::string full = withScheme(url ? url : "") + data->name;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(full.c_str());
    request->setTag(data->name.c_str());
    request->setDownload(true);
    request->setHeaders(headersFor(full));
    // This download's own limits: later API calls keep the client's.
    request->setTimeoutForConnect(gConnectTimeOutSec);
    request->setTimeoutForRead(kDownloadReadTimeOutSec);
    send(request, std::move(data));
}

// The callback gets the body's bytes followed by a zero byte; getJson and post instead hand over a
// Json::Value pointer, or null when unwrapAnswer rejects the answer.
void HttpManager::get(const char* path, engine::Ref* target, SEL_HttpCallBack callback, const char* tag,
                      void* userData) {
    request(false, path, nullptr, makeData(target, callback, nullptr, kRequestPlain, kAnswerRaw, userData), tag);
}

void HttpManager::get(const char* path, StaticCallback callback, const char* tag, void* userData) {
    request(false, path, nullptr, makeData(nullptr, nullptr, callback, kRequestPlain, kAnswerRaw, userData), tag);
}

void HttpManager::getJson(const char* path, engine::Ref* target, SEL_HttpCallBack callback, const char* tag,
                          void* userData) {
    request(false, path, nullptr, makeData(target, callback, nullptr, kRequestPlain, kAnswerJson, userData), tag);
}

void HttpManager::getJson(const char* path, StaticCallback callback, const char* tag, void* userData) {
    request(false, path, nullptr, makeData(nullptr, nullptr, callback, kRequestPlain, kAnswerJson, userData), tag);
}

void HttpManager::post(const char* path, const char* body, engine::Ref* target, SEL_HttpCallBack callback,
                       const char* tag, void* userData, bool) {
    request(true, path, body, makeData(target, callback, nullptr, kRequestPlain, kAnswerJson, userData), tag);
}

void HttpManager::post(const char* path, const char* body, StaticCallback callback, const char* tag, void* userData,
                       bool) {
    request(true, path, body, makeData(nullptr, nullptr, callback, kRequestPlain, kAnswerJson, userData), tag);
}

// Other requests tell a give-up only to the error delegate. Here the callback also runs then, with
// a null result and length 0, so it must be ready for null.
void HttpManager::postCallingBackOnFailure(const char* path, const char* body, StaticCallback callback,
                                           const char* tag, void* userData) {
    std::unique_ptr<HttpRequestData> data = makeData(nullptr, nullptr, callback, kRequestPlain, kAnswerJson, userData);
    data->callbackOnGiveUp = true;
    request(true, path, body, std::move(data), tag);
}

void HttpManager::download(const char* url, engine::Ref* target, SEL_HttpCallBack callback, const char* name,
                           void* userData) {
    startDownload(url, name, makeData(target, callback, nullptr, kRequestDownload, kAnswerRaw, userData));
}

void HttpManager::download(const char* url, StaticCallback callback, const char* name, void* userData) {
    startDownload(url, name, makeData(nullptr, nullptr, callback, kRequestDownload, kAnswerRaw, userData));
}

// Differs from download in two places: complete stores the body with saveToCache2, and a give-up
// is reported through onErrRetryMax.
void HttpManager::download2(const char* url, engine::Ref* target, SEL_HttpCallBack callback, const char* name,
                            void* userData) {
    startDownload(url, name, makeData(target, callback, nullptr, kRequestDownload2, kAnswerRaw, userData));
}

void HttpManager::download2(const char* url, StaticCallback callback, const char* name, void* userData) {
    startDownload(url, name, makeData(nullptr, nullptr, callback, kRequestDownload2, kAnswerRaw, userData));
}

// --- status ----------------------------------------------------------------------

int HttpManager::getStableStatus(int& success) const {
    success = successScore_;
    // Success is tested first, so scores of 6 and 3 give 1, not 2. From 6 successes and 0 errors,
    // one failure leaves 4 and 1, which reads as 0.
    if (successScore_ > 5) return 1;
    if (errorScore_ >= 3) return 2;
    return 0;
}

void HttpManager::getDownloadProgressSize(float& received, float& total) const {
    double r = 0.0;
    double t = 0.0;
    engine::HttpClient::getInstance()->getDownloadProgress(r, t);
    received = static_cast<float>(r);
    total = static_cast<float>(t);
}

float HttpManager::getDownLoadProgressPercent() const {
    float received = 0.f;
    float total = 0.f;
    getDownloadProgressSize(received, total);
    // While no total is known the answer is 0, which also avoids dividing by zero; 25 of 200 gives
    // 12.5.
    return total > 0.f ? received / total * 100.f : 0.f;
}

// --- completion ------------------------------------------------------------------

void HttpManager::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    engine::HttpRequest* request = response ? response->getHttpRequest() : nullptr;
    if (!request || pending_.find(request) == pending_.end()) return;  // dropped by a reset
    // A callback may destroy the last outside reference to the manager.
    retain();
    if (!response->isSucceed()) {
        // A failure costs two success points while a success earns one, so the status leaves 1
        // faster than it gets there. Both scores stay between 0 and kScoreMax.
        errorScore_ = std::min(errorScore_ + 1, kScoreMax);
        successScore_ = std::max(successScore_ - 2, 0);
        retryOrGiveUp(request, false);
    } else {
        std::vector<char> body = std::move(*response->getResponseData());
        bool inflated = true;
        if (hasContentEncoding(*response->getResponseHeader())) {
            std::vector<char> plain;
            inflated = inflateBody(body.data(), body.size(), plain);
            if (inflated) body.swap(plain);
        }
        if (!inflated) {
            // A body that does not inflate is retried like a failed transfer but changes neither
            // score. The true flag sends a final give-up to onErrRetryMax, even for a download.
            retryOrGiveUp(request, true);
        } else {
            successScore_ = std::min(successScore_ + 1, kScoreMax);
            errorScore_ = std::max(errorScore_ - 1, 0);
            complete(request, body);
        }
    }
    release();
}

void HttpManager::retryOrGiveUp(engine::HttpRequest* request, bool reportAsPlain) {
    auto it = pending_.find(request);
    if (it == pending_.end()) return;
    HttpRequestData& data = *it->second;
    // A negative count re-sends without end, 0 gives up at once, and 2 allows three sends in all.
    // The tally is kept per request, and a re-send keeps the map entry and the held reference.
    if (autoRetryCount_ < 0 || data.retriesDone < autoRetryCount_) {
        if (autoRetryCount_ >= 0) ++data.retriesDone;
        engine::HttpClient::getInstance()->send(request);
        return;
    }
    // Taken out of the map before the delegate and the callback run, so if they reset the manager
    // or start requests, this entry is no longer affected.
    std::unique_ptr<HttpRequestData> finished = std::move(it->second);
    pending_.erase(it);
    std::string tag = request->getTag();
    bool download = !reportAsPlain && finished->requestKind == kRequestDownload;
    // The caller's retry setting stays: a purchase sent with re-sends off
    // must not be re-sent later because a give-up restored the default.
    if (HttpErrDelegate* delegate = errDelegate_) {
        if (download) {
            delegate->onDownloadErrRetryMax(tag.c_str(), finished->userData, HttpErrDelegate::kReasonRetryMax);
        } else {
            delegate->onErrRetryMax(tag.c_str(), finished->userData, HttpErrDelegate::kReasonRetryMax);
        }
    }
    if (finished->callbackOnGiveUp && finished->staticCallback)
        finished->staticCallback(nullptr, 0, tag.c_str(), finished->userData);
    finished.reset();
    request->release();
}

void HttpManager::complete(engine::HttpRequest* request, std::vector<char>& body) {
    auto it = pending_.find(request);
    if (it == pending_.end()) return;
    std::unique_ptr<HttpRequestData> data = std::move(it->second);
    pending_.erase(it);
    std::string tag = request->getTag();

    // Measured before the zero byte is appended below, so callbacks see the body's own size,
    // capped to what an int holds. For JSON answers it is still the body's size, not the value's.
    int length = static_cast<int>(std::min<std::size_t>(body.size(), 0x7fffffff));
    // Declared out here because result may point into it until the callback returns. A callback
    // that wants to keep the answer must copy it, as root and body both end with this call.
    Json::Value root;
    void* result = nullptr;
    if (data->answerKind == kAnswerJson) {
        result = unwrapAnswer(body.data(), body.size(), root);
    }
    // Saved before the zero byte is appended, so the cached file holds exactly the body.
    if (data->requestKind == kRequestDownload || data->requestKind == kRequestDownload2) {
        std::string cacheName = lastPathPart(data->name);
        if (data->requestKind == kRequestDownload) {
            FileManager::saveToCache(cacheName.c_str(), body.data(), length);
        } else {
            FileManager::saveToCache2(cacheName.c_str(), body.data(), length);
        }
    }
    if (data->answerKind != kAnswerJson) {
        body.push_back('\0');  // raw answers are often read as text
        result = body.data();
    }

    // A target with a member callback comes first; the static one is used otherwise. The data, and
    // with it the target, is let go only after the call.
    if (data->target && data->memberCallback) {
        (data->target->*(data->memberCallback))(result, length, tag.c_str(), data->userData);
    } else if (data->staticCallback) {
        data->staticCallback(result, length, tag.c_str(), data->userData);
    }
    data.reset();
    request->release();
}

// --- answers ---------------------------------------------------------------------

bool HttpManager::inflateBody(const char* data, std::size_t length, std::vector<char>& out) {
    out.clear();
    if (!data || length < 4) return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    // In gzip data the last four bytes hold the unpacked size, lowest byte first: 10 27 00 00 is
    // 0x2710, or 10000. It sets the first buffer size and is checked against the real output at
    // the end.
    uint32_t trailer = static_cast<uint32_t>(bytes[length - 4]) | static_cast<uint32_t>(bytes[length - 3]) << 8 |
                       static_cast<uint32_t>(bytes[length - 2]) << 16 | static_cast<uint32_t>(bytes[length - 1]) << 24;
    // Refuses an oversized claim before memory is reserved for it.
    if (trailer > kMaxInflatedSize) return false;

    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;  // gzip or zlib header
    // At least 256 bytes, so a trailer of 0 still leaves inflate room to write.
    std::size_t capacity = std::max<std::size_t>(trailer, 256);
    out.resize(capacity);
    stream.next_in = const_cast<Bytef*>(bytes);
    std::size_t consumed = 0;
    std::size_t produced = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (produced == out.size()) {
            if (out.size() >= kMaxInflatedSize) {
                status = Z_BUF_ERROR;
                break;
            }
            // Reached when the buffer is full but the stream has not ended; it doubles, 256 to 512
            // and so on, up to kMaxInflatedSize.
            out.resize(std::min(out.size() * 2, kMaxInflatedSize));
        }
        // zlib counts in uInt, which can be narrower than size_t, so each pass offers at most 1
        // GiB of input and output.
        std::size_t inChunk = std::min<std::size_t>(length - consumed, 1u << 30);
        std::size_t outChunk = std::min<std::size_t>(out.size() - produced, 1u << 30);
        stream.next_in = const_cast<Bytef*>(bytes + consumed);
        stream.avail_in = static_cast<uInt>(inChunk);
        // Set again on every pass, because a resize may have moved the buffer.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out = static_cast<uInt>(outChunk);
        status = inflate(&stream, Z_NO_FLUSH);
        consumed += inChunk - stream.avail_in;
        produced += outChunk - stream.avail_out;
        if (status == Z_STREAM_END) break;
        // Z_BUF_ERROR alone is not fatal: with the output full, the next pass grows the buffer.
        // Input cut short ends the loop below instead, as inflate then has room left but nothing
        // to read.
        if (status != Z_OK && status != Z_BUF_ERROR) break;
        // No progress with input left and room to write: the data is damaged.
        if (status == Z_BUF_ERROR && stream.avail_out != 0) break;
    }
    // Every way out of the loop is a break, so zlib's state is freed on failure too.
    inflateEnd(&stream);
    out.resize(produced);
    if (status != Z_STREAM_END || produced != trailer) {
        // Leaves no partial output behind for the caller.
        out.clear();
        return false;
    }
    return true;
}

// Accepts two envelopes: {"status":1,"data":X} and {"resultCode":0,"errorCode":0,"response":X}
// both yield X, as a pointer into root that lives only as long as root. Anything else gives null.
// In the second form resultCode only has to be present; its value is not read.
Json::Value* HttpManager::unwrapAnswer(const char* body, std::size_t length, Json::Value& root) {
    if (!body || !JsonValue::parse(body, body + length, root) || !root.isObject()) return nullptr;
    static const char kStatus[] = "status";
    if (const Json::Value* status = root.find(kStatus, kStatus + sizeof kStatus - 1)) {
        // Once "status" exists it decides alone; the second form is not tried after a mismatch.
        if (JsonValue::toInt(*status, -1) != 1) return nullptr;
        // operator[] adds a null member when the key is missing, so a successful answer without
        // data gives a pointer to a JSON null, not a null pointer.
        return &root["data"];
    }
    if (!root.isMember("resultCode") || !root.isMember("errorCode")) return nullptr;
    if (JsonValue::getInt(root, "errorCode", -1) != 0) return nullptr;
    return &root["response"];
}

// --- time-outs -------------------------------------------------------------------

void setHttpClientConnectTimeOutSec(int seconds) { gConnectTimeOutSec = seconds; }

void setHttpClientReadTimeOutSecForDownload(int seconds) { gConnectTimeOutSec = seconds; }

// Each request copies this value when it is built, so a change reaches later requests only;
// re-sends keep the one they started with.
int getHttpClientConnectTimeOutSec() { return gConnectTimeOutSec; }

}  // namespace Util
