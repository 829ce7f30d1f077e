#pragma once
// One HTTP request for HttpClient: method, URL, body bytes, header lines, a
// tag and user data to tell answers apart, and where the answer goes.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Ref::*)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(_SEL) static_cast<::engine::SEL_HttpResponse>(&_SEL)

class HttpRequest : public Ref {
public:
    // UNKNOWN is answered with a failure without any transfer.
    // GET by default; UNKNOWN is answered with a failure and no transfer.
    enum class Type { GET, POST, PUT, DELETE, UNKNOWN };
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static HttpRequest* create();  // autoreleased
    ~HttpRequest() override;

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }

    void setUrl(const char* url) { url_ = url ? url : ""; }
    const char* getUrl() const { return url_.c_str(); }

    // Copies `len` bytes; the body may hold NUL bytes.
    void setRequestData(const char* data, size_t len);
    const char* getRequestData() const { return data_.data(); }
    size_t getRequestDataSize() const { return data_.size(); }

    // Whole "Name: value" lines, sent as given.
    void setHeaders(std::vector<std::string> lines) { headers_ = std::move(lines); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setTag(const char* tag) { tag_ = tag ? tag : ""; }
    const char* getTag() const { return tag_.c_str(); }

    // Not owned; the request only carries it to the answer.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // The target stays retained while the request holds it (the client keeps
    // the request until it is answered), so a sender lives to see its answer.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    Ref* getTarget() const { return target_; }
    SEL_HttpResponse getSelector() const { return selector_; }
    const ResponseCallback& getResponseCallback() const { return callback_; }

    // Downloads report their progress through HttpClient.
    void setDownload(bool download) { download_ = download; }
    bool isDownload() const { return download_; }

    // Limits of this request alone, in seconds; 0 (the default) takes the
    // client's at the moment it is sent.
    void setTimeoutForConnect(int seconds) { connectTimeout_ = seconds; }
    int getTimeoutForConnect() const { return connectTimeout_; }
    void setTimeoutForRead(int seconds) { readTimeout_ = seconds; }
    int getTimeoutForRead() const { return readTimeout_; }

    // Redirects are not followed unless asked: a 3xx comes back as the answer.
    void setFollowRedirects(bool follow) { followRedirects_ = follow; }
    bool isFollowRedirects() const { return followRedirects_; }

protected:
    HttpRequest() = default;
    bool init() { return true; }

private:
    Type type_ = Type::GET;
    std::string url_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    std::string tag_;
    void* userData_ = nullptr;
    Ref* target_ = nullptr;
    SEL_HttpResponse selector_ = nullptr;
    ResponseCallback callback_;
    bool download_ = false;
    bool followRedirects_ = false;
    int connectTimeout_ = 0;
    int readTimeout_ = 0;
};

}  // namespace engine
