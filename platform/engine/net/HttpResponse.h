#pragma once
// The answer to one HttpRequest, handed to its callback on the main thread.

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request. Autoreleased.
    static HttpResponse* create(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return request_; }

    // The transfer completed and the status is 2xx.
    bool isSucceed() const { return succeed_; }
    void setSucceed(bool succeed) { succeed_ = succeed; }

    // The HTTP status; a negative libcurl error code when the transfer failed
    // (no answer, a time-out, a connection cut mid-body), 0 before any answer.
    int getResponseCode() const { return responseCode_; }
    void setResponseCode(int code) { responseCode_ = code; }

    std::vector<char>* getResponseData() { return &responseData_; }
    void setResponseData(std::vector<char> data) { responseData_ = std::move(data); }

    // Every header line exactly as received, status lines and CRLFs included
    // (one block per answer when redirects were followed).
    std::vector<char>* getResponseHeader() { return &responseHeader_; }
    void setResponseHeader(std::vector<char> header) { responseHeader_ = std::move(header); }

    // libcurl's error text, or "HTTP status N" for a non-2xx answer; empty on success.
    const char* getErrorBuffer() const { return errorBuffer_.c_str(); }
    void setErrorBuffer(const char* text) { errorBuffer_ = text ? text : ""; }

protected:
    HttpResponse() = default;
    bool init(HttpRequest* request);

private:
    friend class HttpClient;
    HttpRequest* request_ = nullptr;
    bool succeed_ = false;
    int responseCode_ = 0;
    std::vector<char> responseData_;
    std::vector<char> responseHeader_;
    std::string errorBuffer_;
};

}  // namespace engine
