// The game-server envelope of a 20-action batch: building it (each request
// made and queued as the queue keeps it, with its members and running fields,
// then the account fields, the compact text and its URL-encoding behind
// "data="), and taking its answer apart (unwrapping the
// wrapper, reading its global parts and routing the 20 action results to
// their callbacks; the 20 requests are queued first, outside the timed
// part, a batch of queues at a time). BM_QueueRequests times that queueing
// on its own: a request queue made and the 20 requests added (dropping it is
// outside the timed part).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#if BENCH_SIMDJSON
#include <simdjson.h>
#endif

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "Util/JsonValue.h"
#include "Util/net/HttpManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/JsonFastParse.h"
#include "engine/base/ResetRegistry.h"

namespace {

constexpr int kActions = 20;
const int kActionIDs[] = {3, 22, 23, 24, 28, 50, 63, 72, 125, 171};

class BatchRequest : public CslTown::ActCmdBase {
public:
    BatchRequest(int id, int n) : id_(id), n_(n) {}
    void toJson(Json::Value& out) const override {
        writeAct(out);
        out[Json::StaticString("position")] = n_;
        out[Json::StaticString("unitID")] = 10000 + n_;
        Json::Value& items = out[Json::StaticString("itemList")];
        items.append(n_ * 3);
        items.append(n_ * 5);
        out[Json::StaticString(KeyStr::KEY_NAME)] = name();
    }
    int getCmdID() const override { return id_; }

protected:
    // As a request sent often writes its members: the same ones, in name order.
    bool writeMembers(CslTown::ActCmdText& out) const override {
        const int items[] = {n_ * 3, n_ * 5};
        out.member(KeyStr::KEY_ACT, getCmdString());
        out.member("itemList", items, 2);
        out.member(KeyStr::KEY_NAME, name());
        out.member("position", n_);
        out.member("unitID", 10000 + n_);
        return true;
    }

private:
    std::string name() const { return "request name " + std::to_string(n_); }

    int id_;
    int n_;
};

class Sink : public engine::Ref {
public:
    void onResponse(const Json::Value& response) { total += response.size(); }
    Json::ArrayIndex total = 0;
};

void BM_EnvelopeBuild(benchmark::State& state) {
    engine::resetAllState();
    HTTPDataMediator::mAuthID = "0123456789abcdef";
    HTTPDataMediator::mSessionKey = 123456789u;
    std::string body;
    for (auto _ : state) {
        // As the queue adds and sends them (ActCmdMgr::add and send); the
        // request writes its members straight, as the town's frequent ones do.
        CslTown::ActCmdBase::Queued queued[kActions];
        HTTPDataMediator::BatchAction actions[kActions];
        for (int i = 0; i < kActions; ++i) {
            BatchRequest request(kActionIDs[i % 10], i);
            request.queue(i + 1, queued[i]);
            actions[i] = queued[i].batchAction(i + 1, 0);
        }
        HTTPDataMediator::makeBatchBody(actions, kActions, false, body);
        benchmark::DoNotOptimize(body.data());
    }
    state.counters["body_bytes"] = static_cast<double>(body.size());
    engine::resetAllState();
}
BENCHMARK(BM_EnvelopeBuild);

std::string answerText() {
    Json::Value results(Json::arrayValue);
    for (int i = 0; i < kActions; ++i) {
        Json::Value result(Json::objectValue);
        result[KeyStr::KEY_ACT] = CslTown::ActCmdMgr::ActIDToActString(kActionIDs[i % 10]);
        result[KeyStr::KEY_ID] = i + 1;
        result[KeyStr::KEY_ERR] = 0;
        Json::Value response(Json::objectValue);
        response["position"] = i;
        response["endTime"] = "2026-01-01 00:10:00";
        for (int k = 0; k < 5; ++k) response["list"].append(k * i);
        result[KeyStr::KEY_RESPONSE] = response;
        results.append(result);
    }
    Json::Value data(Json::objectValue);
    data[KeyStr::KEY_ACT_RESULT] = results;
    data[KeyStr::KEY_SERVER_TIME] = "2026-01-01 00:00:00";
    data[KeyStr::KEY_PLAYER_INFO]["keenCount"] = 12345;
    Json::Value wrapped(Json::objectValue);
    wrapped["status"] = 1;
    wrapped["data"] = data;
    return Util::JsonValue::toCompactString(wrapped);
}

// A new (autoreleased) queue holding the 20 requests, each answered to `sink`.
CslTown::ActCmdMgr* queueRequests(Sink* sink) {
    CslTown::ActCmdMgr* queue = CslTown::ActCmdMgr::create();
    for (int i = 0; i < kActions; ++i) {
        BatchRequest request(kActionIDs[i % 10], i);
        request.setCallback(sink, actcmd_selector(Sink::onResponse));
        queue->add(request);
    }
    return queue;
}

void BM_AnswerParseAndRoute(benchmark::State& state) {
    engine::resetAllState();
    const std::string text = answerText();
    auto* sink = new Sink();
    // Each iteration answers a queue of its own; the queues of a batch are
    // made and dropped with the clock stopped once per batch, not twice per
    // answer, so that the clock's own pauses stay out of the figure.
    constexpr int kBatch = 32;
    CslTown::ActCmdMgr* queues[kBatch];
    while (state.KeepRunningBatch(kBatch)) {
        state.PauseTiming();
        auto pool = std::make_unique<engine::AutoreleasePool>();
        for (CslTown::ActCmdMgr*& queue : queues) queue = queueRequests(sink);
        state.ResumeTiming();
        for (CslTown::ActCmdMgr* queue : queues) {
            Json::Value root;
            Json::Value* answer = Util::HttpManager::unwrapAnswer(text.data(), text.size(), root);
            HTTPDataMediator::onHttp(answer, static_cast<int>(text.size()), "", nullptr);
            queue->onHttp(answer, static_cast<int>(text.size()), "", nullptr);
        }
        state.PauseTiming();
        pool.reset();
        state.ResumeTiming();
    }
    state.counters["answer_bytes"] = static_cast<double>(text.size());
    benchmark::DoNotOptimize(sink->total);
    sink->release();
    engine::resetAllState();
}
BENCHMARK(BM_AnswerParseAndRoute);

// The answer's text read into a tree, three ways side by side: jsoncpp's own
// reader alone, the quick plain reader every answer goes through, and
// simdjson's tokeniser with the tree built member by member from its
// document (kept names as static strings, as the quick reader keeps them).
void BM_AnswerReadJsoncpp(benchmark::State& state) {
    const std::string text = answerText();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        Json::Value root;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors)) state.SkipWithError("not read");
        benchmark::DoNotOptimize(root.size());
    }
}
BENCHMARK(BM_AnswerReadJsoncpp);

void BM_AnswerReadPlain(benchmark::State& state) {
    const std::string text = answerText();
    for (auto _ : state) {
        Json::Value root;
        if (!engine::detail::parsePlainJson(text.data(), text.data() + text.size(), root, 1000, false))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(root.size());
    }
}
BENCHMARK(BM_AnswerReadPlain);

#if BENCH_SIMDJSON
class SimdTreeBuilder {
public:
    void build(simdjson::dom::element e, Json::Value& out) {
        switch (e.type()) {
            case simdjson::dom::element_type::OBJECT: {
                Json::Value object(Json::objectValue);
                for (simdjson::dom::key_value_pair field : simdjson::dom::object(e)) {
                    const std::string_view key = field.key;
                    Json::Value* slot = nullptr;
                    if (const char* name = intern(key)) {
                        slot = &object[Json::StaticString(name)];
                    } else {
                        slot = object.demand(key.data(), key.data() + key.size());
                    }
                    build(field.value, *slot);
                }
                out.swapPayload(object);
                break;
            }
            case simdjson::dom::element_type::ARRAY: {
                const simdjson::dom::array items(e);
                Json::Value array(Json::arrayValue);
                array.resize(static_cast<Json::ArrayIndex>(items.size()));
                Json::ArrayIndex i = 0;
                for (simdjson::dom::element item : items) build(item, array[i++]);
                out.swapPayload(array);
                break;
            }
            case simdjson::dom::element_type::INT64:
                put(out, Json::Value(static_cast<Json::Int64>(int64_t(e))));
                break;
            case simdjson::dom::element_type::UINT64:
                put(out, Json::Value(static_cast<Json::UInt64>(uint64_t(e))));
                break;
            case simdjson::dom::element_type::DOUBLE:
                put(out, Json::Value(double(e)));
                break;
            case simdjson::dom::element_type::STRING: {
                const std::string_view text = e;
                put(out, Json::Value(text.data(), text.data() + text.size()));
                break;
            }
            case simdjson::dom::element_type::BOOL:
                put(out, Json::Value(bool(e)));
                break;
            case simdjson::dom::element_type::NULL_VALUE:
                break;
        }
    }

private:
    std::unordered_set<std::string> names_;
    static void put(Json::Value& out, Json::Value&& value) { out.swapPayload(value); }
    const char* intern(std::string_view key) {
        if (key.empty() || key.size() > 64 || (key[0] >= '0' && key[0] <= '9')) return nullptr;
        return names_.emplace(key).first->c_str();
    }
};

void BM_AnswerReadSimdjson(benchmark::State& state) {
    const std::string text = answerText();
    simdjson::dom::parser parser;
    SimdTreeBuilder builder;
    for (auto _ : state) {
        simdjson::dom::element doc;
        // The answer arrives in a buffer of its own, without simdjson's padding: copied.
        if (parser.parse(text.data(), text.size(), true).get(doc)) {
            state.SkipWithError("not read");
            break;
        }
        Json::Value root;
        builder.build(doc, root);
        benchmark::DoNotOptimize(root.size());
    }
}
BENCHMARK(BM_AnswerReadSimdjson);

// simdjson's tokenising alone, no tree: the least its reading could cost.
void BM_AnswerTokeniseSimdjson(benchmark::State& state) {
    const std::string text = answerText();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element doc;
        if (parser.parse(text.data(), text.size(), true).get(doc)) {
            state.SkipWithError("not read");
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_AnswerTokeniseSimdjson);
#endif

void BM_QueueRequests(benchmark::State& state) {
    engine::resetAllState();
    auto* sink = new Sink();
    for (auto _ : state) {
        auto pool = std::make_unique<engine::AutoreleasePool>();
        benchmark::DoNotOptimize(queueRequests(sink));
        state.PauseTiming();
        pool.reset();
        state.ResumeTiming();
    }
    sink->release();
    engine::resetAllState();
}
BENCHMARK(BM_QueueRequests);

}  // namespace

BENCHMARK_MAIN();
