#pragma once
// The game's one HTTP client, over the engine's asynchronous client: one
// domain for every API request, a shared list of extra header lines,
// completion callbacks on a target or a plain function, JSON answers unwrapped
// from the server's wrapper, gzip answers inflated, failed transfers re-sent
// (three times by default) with a report to the error delegate when the
// re-sends run out, downloads written to the asset cache, and a small
// link-stability score. Main thread only.
//
// Lifetimes: a callback target is retained from the request until its
// callback has run or the request was given up, so a target is never called
// after it was destroyed. Header lines added with addAccountHeader go only to
// the host that was the domain when they were added: never to asset hosts or
// a server-list host.

#include <json/json.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace engine

namespace Util {

// (result, body length, tag, user data). For a JSON answer the result is a
// Json::Value* (or null); for a raw answer the body bytes, followed by a NUL
// that the length does not count. Both are valid only during the call.
using SEL_HttpCallBack = void (engine::Ref::*)(void* result, int length, const char* tag, void* userData);
#define httpcallback_selector(_SEL) static_cast<::Util::SEL_HttpCallBack>(&_SEL)

class HttpErrDelegate {
public:
    enum ErrReason { kReasonNone = 0, kReasonRetryMax = 1, kReasonOther = 2 };

    // A delegate that goes away stops being the HTTP manager's.
    virtual ~HttpErrDelegate();
    virtual void onErrRetryMax(const char* tag, void* userData, ErrReason reason) {
        (void)tag;
        (void)userData;
        (void)reason;
    }
    virtual void onDownloadErrRetryMax(const char* tag, void* userData, ErrReason reason) {
        (void)tag;
        (void)userData;
        (void)reason;
    }
};

class HttpManager : public engine::Ref {
public:
    using StaticCallback = void (*)(void* result, int length, const char* tag, void* userData);

    enum RequestKind { kRequestPlain = 1, kRequestDownload = 3, kRequestDownload2 = 4 };
    enum AnswerKind { kAnswerRaw = 1, kAnswerJson = 3 };

    static constexpr int kDefaultRetryCount = 3;
    static constexpr int kDownloadReadTimeOutSec = 1200;
    static constexpr int kScoreMax = 10;
    // Inflated answers larger than this are refused as failed transfers,
    // whatever their gzip trailer claims.
    static constexpr std::size_t kMaxInflatedSize = 64u << 20;

    struct HttpRequestData {
        engine::Ref* target = nullptr;  // retained
        SEL_HttpCallBack memberCallback = nullptr;
        StaticCallback staticCallback = nullptr;
        std::string name;
        int requestKind = kRequestPlain;
        int answerKind = kAnswerRaw;
        void* userData = nullptr;
        int retriesDone = 0;
        // The callback also hears of a give-up, with a null result.
        bool callbackOnGiveUp = false;

        HttpRequestData() = default;
        HttpRequestData(const HttpRequestData&) = delete;
        HttpRequestData& operator=(const HttpRequestData&) = delete;
        ~HttpRequestData();
    };

    static HttpManager* getInstance();
    // The singleton when it exists; never creates it.
    static HttpManager* existingInstance();

    // The game host, optionally with its scheme ("https://host:port");
    // without one it is reached over http.
    void setDomain(const std::string& domain) { domain_ = domain; }
    const std::string& getDomain() const { return domain_; }
    // The domain with its scheme ("http://" when it names none) + "/" + path.
    void fullURL(const char* path, std::string& out) const;

    // Header lines copied into every later request until clearHeader.
    void addHeader(const char* name, const char* value);
    // name + ": " + value, sent only to the current domain's host.
    void addAccountHeader(const char* name, const char* value);
    void addOption(const char* line);
    void addOption_AcceptEncording();
    void addOption_Encording();
    void clearHeader();
    // Clears every line but the account lines (addAccountHeader).
    void clearHeaderExceptAccount();
    // Every line, in the order added.
    const std::vector<std::string>& getHeader() const { return headerText_; }
    // The lines that may go to `url`.
    std::vector<std::string> headersFor(const std::string& url) const;

    void get(const char* path, engine::Ref* target, SEL_HttpCallBack callback, const char* tag, void* userData);
    void get(const char* path, StaticCallback callback, const char* tag, void* userData);
    void getJson(const char* path, engine::Ref* target, SEL_HttpCallBack callback, const char* tag, void* userData);
    void getJson(const char* path, StaticCallback callback, const char* tag, void* userData);
    // The body up to its terminating NUL. The flag has no effect.
    void post(const char* path, const char* body, engine::Ref* target, SEL_HttpCallBack callback, const char* tag,
              void* userData, bool flag = false);
    void post(const char* path, const char* body, StaticCallback callback, const char* tag, void* userData,
              bool flag = false);
    // A post whose callback is also called, with a null result and length 0,
    // when the transfer is given up (after the error delegate heard of it).
    void postCallingBackOnFailure(const char* path, const char* body, StaticCallback callback, const char* tag,
                                  void* userData);
    // GET of url + name (over http unless url names its scheme), stored in the cache under the name's
    // last part (saveToCache for download, saveToCache2 for download2).
    void download(const char* url, engine::Ref* target, SEL_HttpCallBack callback, const char* name, void* userData);
    void download(const char* url, StaticCallback callback, const char* name, void* userData);
    void download2(const char* url, engine::Ref* target, SEL_HttpCallBack callback, const char* name, void* userData);
    void download2(const char* url, StaticCallback callback, const char* name, void* userData);

    // Re-sends of a failed transfer: 3 initially, 0 never, -1 without limit.
    void setEnableAutoRetry(bool enable) { autoRetryCount_ = enable ? kDefaultRetryCount : 0; }
    bool isEnableAutoRetry() const { return autoRetryCount_ > 0; }
    void setAutoRetryCount(int count) { autoRetryCount_ = count; }
    int getAutoRetryCount() const { return autoRetryCount_; }
    void setAutoRetryInfinity() { autoRetryCount_ = -1; }
    void clearAutoRetry() { autoRetryCount_ = kDefaultRetryCount; }
    void clearAutoRetryCount() { autoRetryCount_ = kDefaultRetryCount; }

    // 1 when the success score is above 5, else 2 when the error score is 3
    // or more, else 0; `success` receives the success score.
    int getStableStatus(int& success) const;
    void getDownloadProgressSize(float& received, float& total) const;
    float getDownLoadProgressPercent() const;

    void setErrDelegate(HttpErrDelegate* delegate) { errDelegate_ = delegate; }
    HttpErrDelegate* getErrDelegate() const { return errDelegate_; }

    // Requests sent and neither answered nor given up.
    std::size_t getPendingCount() const { return pending_.size(); }

    // The engine client's completion of every transfer.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // Inflates a gzip (or zlib) body. The trailer's size is only a hint for
    // the first buffer; false when the data does not inflate, is shorter than
    // the trailer, inflates to more than kMaxInflatedSize, or its length
    // differs from the trailer's.
    static bool inflateBody(const char* data, std::size_t length, std::vector<char>& out);
    // Parses `body` into `root` and returns the wrapped answer inside it, or
    // null: {"status": 1, "data": X} gives X, {"resultCode", "errorCode": 0,
    // "response": X} gives X, anything else null.
    static Json::Value* unwrapAnswer(const char* body, std::size_t length, Json::Value& root);
    // The host part of a URL ("a.b:8080" of "http://a.b:8080/x"), lower case.
    static std::string hostOf(const std::string& url);
    // The address as given when it names http or https, else "http://" + it.
    static std::string withScheme(const std::string& address);

    HttpManager(const HttpManager&) = delete;
    HttpManager& operator=(const HttpManager&) = delete;

private:
    struct HeaderLine {
        std::string text;
        bool account = false;
        std::string host;  // of the domain when an account line was added
    };

    HttpManager();
    ~HttpManager() override;

    std::unique_ptr<HttpRequestData> makeData(engine::Ref* target, SEL_HttpCallBack member, StaticCallback function,
                                              int requestKind, int answerKind, void* userData);
    void request(bool post, const char* path, const char* body, std::unique_ptr<HttpRequestData> data,
                 const char* tag);
    void startDownload(const char* url, const char* name, std::unique_ptr<HttpRequestData> data);
    void send(engine::HttpRequest* request, std::unique_ptr<HttpRequestData> data);
    void retryOrGiveUp(engine::HttpRequest* request, bool reportAsPlain);
    void complete(engine::HttpRequest* request, std::vector<char>& body);
    void addLine(const std::string& text, bool account);
    void dropPending();

    std::string domain_;
    std::vector<HeaderLine> headers_;
    std::vector<std::string> headerText_;
    HttpErrDelegate* errDelegate_ = nullptr;
    int autoRetryCount_ = kDefaultRetryCount;
    int errorScore_ = 0;
    int successScore_ = 0;

    // Each request sent and not finished, with its data; the request is retained.
    std::map<engine::HttpRequest*, std::unique_ptr<HttpRequestData>> pending_;
};

// Both set the connect time-out (seconds) of the requests made after the call.
void setHttpClientConnectTimeOutSec(int seconds);
void setHttpClientReadTimeOutSecForDownload(int seconds);
int getHttpClientConnectTimeOutSec();

}  // namespace Util
