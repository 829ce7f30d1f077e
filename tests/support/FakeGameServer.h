#pragma once
// A game server on a loopback port, for tests and the development server.
// It takes envelopes posted to "/api/dataMediator" as "data=" + the
// percent-encoded JSON, records every one, and answers each action from
// scripted JSON by its path ("act"): the action result {"act", "id", "err",
// "response"} and any members the script adds to the answer (such as
// "playerinfo"), wrapped as {"status": 1, "data": ...}. It keeps a window of
// the latest envelopes (kEnvelopeWindow of them, kEnvelopeWindowBytes of
// what they hold: bodies, forms and parsed trees), as its HTTP server does
// of requests. Scripts can hold an
// answer back, gzip it, cut the connection or answer with raw bytes. Other
// paths are served by the underlying LoopbackHttpServer (http()).
//
// Safe to use from any thread while it runs; handlers run on its threads.

#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace testkit {

// How one action is answered.
struct ActionScript {
    Json::Value response{Json::objectValue};
    int err = 0;
    // Members merged into the answer object ("playerinfo", "serverTime", ...).
    Json::Value answerMembers{Json::objectValue};
    // The envelope's answer is held back at least this long.
    int delayMs = 0;
    // The envelope's answer starts and then breaks off.
    bool dropConnection = false;
    // The envelope's answer is gzip-encoded whether asked or not.
    bool gzip = false;
    // How many envelopes this script serves before the next one queued for
    // the same path (or the default) takes over; -1 without end.
    int times = -1;
};

// One envelope as the server received it.
struct GameEnvelope {
    RecordedRequest request;
    std::string form;       // the text of "data=", percent-decoded
    bool decoded = false;   // the body was "data=" + valid encoding of a JSON object
    Json::Value envelope;   // the parsed object; null when not decoded

    const Json::Value& actions() const { return envelope["actions"]; }
    std::vector<std::string> acts() const;
    // The first action with that path, or null.
    const Json::Value& action(const std::string& act) const;
};

class FakeGameServer {
public:
    static constexpr const char* kPath = "/api/dataMediator";

    enum class Wrapper {
        Status,      // {"status": 1, "data": answer}
        ResultCode,  // {"resultCode": 0, "errorCode": 0, "response": answer}
    };
    enum class Gzip { Never, WhenAsked, Always };

    using Handler = std::function<ActionScript(const Json::Value& action)>;
    // Sees a whole envelope's actions before any is answered and may answer
    // some of them itself (by index); the rest go to their scripts, in order.
    using BatchHandler = std::function<std::map<Json::ArrayIndex, ActionScript>(const Json::Value& actions)>;
    using Listener = std::function<void(const GameEnvelope&)>;

    static constexpr std::size_t kEnvelopeWindow = 1000;
    static constexpr std::size_t kEnvelopeWindowBytes = 64u << 20;
    // The client's batches hold a few actions; an envelope of more is
    // answered 413 with a reason and its actions are not kept.
    static constexpr Json::ArrayIndex kMaxActions = 256;

    FakeGameServer();
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    int port() const { return http_->port(); }
    // "127.0.0.1:PORT", what the HTTP manager takes as its domain.
    std::string domain() const;
    LoopbackHttpServer& http() { return *http_; }

    // Scripts for an action path. script() replaces everything queued for
    // the path; then() queues one more after those (use `times` on the
    // earlier ones). A handler builds the script from the action itself.
    void script(const std::string& act, ActionScript script);
    void script(const std::string& act, Json::Value response, int err = 0);
    void then(const std::string& act, ActionScript script);
    void scriptWith(const std::string& act, Handler handler);
    // For actions without a script: by default err 0 and an empty object.
    void setDefault(ActionScript script);
    // Runs on the server's threads, outside the server's lock.
    void setBatchHandler(BatchHandler handler);
    void clearScripts();

    // Members merged into every answer object, before the scripts' own.
    void setAnswerMembers(Json::Value members);
    void setWrapper(Wrapper wrapper);
    // WhenAsked (the default) compresses when the request says
    // Accept-Encoding: gzip. A trailer override writes that size instead of
    // the true one (a damaged answer); -1 writes the true size.
    void setGzip(Gzip mode, int64_t trailerOverride = -1);
    // Held back before every answer.
    void setDelay(int milliseconds);
    // The next `count` envelopes are cut off after the headers.
    void dropConnections(int count);
    // Every later envelope gets exactly this reply instead (status, body,
    // headers); clearRawReply returns to scripted answers.
    void setRawReply(Reply reply);
    void clearRawReply();

    // The offline battle's user data ("gameApi/battle", action userInfo):
    // the body "userID=%d&btlMode=%d" is answered with the user's canned
    // data as element 0 of the wrapped array, an empty array for a user
    // without data, gzip-encoded when the request accepts it.
    static constexpr const char* kBattlePath = "/gameApi/battle";
    void scriptBattleUserInfo(uint32_t userID, Json::Value data);
    // For a user without scripted data: the data `source` gives (a null
    // value: none, an empty array as without it). Runs on the server's threads.
    using BattleUserInfoSource = std::function<Json::Value(uint32_t userID)>;
    void setBattleUserInfoSource(BattleUserInfoSource source);
    // Every later user-data request gets exactly this reply instead.
    void setBattleUserInfoReply(Reply reply);
    std::vector<RecordedRequest> battleUserInfoRequests() const { return http_->requestsTo(kBattlePath); }

    // The window, oldest first.
    std::vector<GameEnvelope> envelopes() const;
    // Envelopes arrived since the start or the last clearEnvelopes().
    std::size_t envelopeCount() const;
    // Waits until at least n envelopes arrived; false on time-out.
    bool waitForEnvelopes(std::size_t n, std::chrono::milliseconds timeout) const;
    void clearEnvelopes();
    // Called with every envelope as it arrives, on the server's threads.
    void setEnvelopeListener(Listener listener);
    // While an action's handler runs: the envelope it came in (its account
    // fields), null elsewhere. Per server thread.
    static const Json::Value* answeringEnvelope();

    // "data=..." -> the decoded text; false when the body is not such a
    // form or its encoding is broken.
    static bool decodeForm(const std::string& body, std::string& text);
    static std::string gzip(const std::string& data, int64_t trailerOverride = -1);

private:
    struct Route {
        std::vector<ActionScript> queue;
        Handler handler;
    };

    Reply answer(const RecordedRequest& request);
    ActionScript next(const std::string& act, const Json::Value& action);
    bool sleepUnlessStopping(int milliseconds);

    // Stopped first on destruction: its threads call back into this object.
    std::unique_ptr<LoopbackHttpServer> http_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    ActionScript default_;
    Json::Value answerMembers_{Json::objectValue};
    Wrapper wrapper_ = Wrapper::Status;
    Gzip gzip_ = Gzip::WhenAsked;
    int64_t trailerOverride_ = -1;
    int delayMs_ = 0;
    int dropCount_ = 0;
    bool hasRawReply_ = false;
    Reply rawReply_;
    std::deque<std::shared_ptr<const GameEnvelope>> envelopes_;
    std::size_t envelopeBytes_ = 0;
    std::size_t envelopesArrived_ = 0;
    Listener listener_;
    BatchHandler batchHandler_;
    std::map<uint32_t, Json::Value> battleUserInfo_;
    BattleUserInfoSource battleUserInfoSource_;
    bool hasBattleUserInfoReply_ = false;
    Reply battleUserInfoReply_;

    Reply answerBattleUserInfo(const RecordedRequest& request);
};

}  // namespace testkit
