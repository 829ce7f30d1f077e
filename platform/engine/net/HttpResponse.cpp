/*
 * Ties an answer to its request: init takes the reference that the destructor gives back, so the
 * request lives at least as long.
 */
#include "engine/net/HttpResponse.h"

#include "engine/net/HttpRequest.h"

namespace engine {

HttpResponse* HttpResponse::create(HttpRequest* request) {
    auto* response = new HttpResponse();
    response->init(request);
    response->autorelease();
    return response;
}

bool HttpResponse::init(HttpRequest* request) {
    safeAssign(request_, request);
    return true;
}

HttpResponse::~HttpResponse() { safeRelease(request_); }

}  // namespace engine
