/*
 * Makes autoreleased requests; the destructor drops the one reference kept on the callback target.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    auto* request = new HttpRequest();
    request->init();
    request->autorelease();
    return request;
}

HttpRequest::~HttpRequest() { safeRelease(target_); }

void HttpRequest::setRequestData(const char* data, size_t len) {
    if (data && len > 0) {
        data_.assign(data, data + len);
    } else {
        // Null data or a zero length empties the body, so a reused request keeps no old bytes.
        data_.clear();
    }
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector) {
    safeAssign(target_, target);
    selector_ = selector;
}

}  // namespace engine
