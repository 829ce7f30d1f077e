// Game-server answers from the wire: the first byte picks whether the rest
// is a gzip body (inflated first, as when the answer names Content-Encoding)
// or plain text. The unwrapped answer then goes through the API client's
// global parts and a request queue holding three waiting requests, so every
// reader of an answer sees the bytes. Nothing may crash, leak or read out of
// bounds; an inflated body never exceeds the bound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "Util/net/HttpManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"

namespace {

class Request : public CslTown::ActCmdBase {
public:
    explicit Request(int id) : id_(id) {}
    void toJson(Json::Value& out) const override { out[KeyStr::KEY_ACT] = getCmdString(); }
    int getCmdID() const override { return id_; }

private:
    int id_;
};

class Sink : public engine::Ref {
public:
    void onResponse(const Json::Value& response) { count += response.size() + 1; }
    Json::ArrayIndex count = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::resetAllState();
    const char* body = reinterpret_cast<const char*>(data + 1);
    size_t length = size - 1;
    std::vector<char> inflated;
    if (data[0] & 1) {
        if (!Util::HttpManager::inflateBody(body, length, inflated)) return 0;
        if (inflated.size() > Util::HttpManager::kMaxInflatedSize) std::abort();
        body = inflated.data();
        length = inflated.size();
    }

    Json::Value root;
    Json::Value* answer = Util::HttpManager::unwrapAnswer(body, length, root);
    HTTPDataMediator::onHttp(answer, static_cast<int>(length), "", nullptr);
    (void)HTTPDataMediator::getVirtualServerTime();

    {
        engine::AutoreleasePool pool;
        auto* sink = new Sink();
        CslTown::ActCmdMgr* queue = CslTown::ActCmdMgr::create();
        for (int id : {3, 22, 50}) {
            Request request(id);
            request.setCallback(sink, actcmd_selector(Sink::onResponse));
            queue->add(request);
        }
        queue->onHttp(answer, static_cast<int>(length), "", nullptr);
        sink->release();
    }
    engine::resetAllState();
    return 0;
}
