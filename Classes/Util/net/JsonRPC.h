#pragma once
// The battle command channel: one TCP connection to a battle server, one
// compact JSON object per line in each direction. A small node in the
// running scene polls the socket once per frame; received bytes are cut into
// complete lines, and each line's "params" and "userID" go to the
// registered handlers. A socket failure ends the channel and replaces the
// running scene with the battle error scene.
//
// The connect does not wait: start() returns at once with the channel
// started (status 1) and the per-frame poll completes the connection
// (status 2). Lines sent meanwhile, and lines the system cannot take yet,
// wait in the socket's outgoing buffer and go out on later polls.

#include <json/json.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace Util {

class BSDSocket2;

using SEL_JsonRPC = void (engine::Ref::*)(Json::Value*, unsigned int);
#define jsonrpc_selector(_SELECTOR) static_cast<::Util::SEL_JsonRPC>(&_SELECTOR)

class JsonRPC {
public:
    using StaticHandler = void (*)(Json::Value*, unsigned int);

    static constexpr int kStatusStopped = 0;
    static constexpr int kStatusStarted = 1;
    static constexpr int kStatusConnected = 2;

    static constexpr unsigned kReceiveSize = 131072;
    // A line longer than this (still without its end) fails the channel.
    static constexpr std::size_t kMaxLineLength = 1u << 20;
    // More than this waiting to go out means the peer stopped reading.
    static constexpr std::size_t kMaxPendingSend = 4u << 20;
    // lastSocketErr codes of the channel itself (the socket's are its own).
    static constexpr int kErrLineTooLong = -30001;
    static constexpr int kErrSendBacklog = -30002;

    class JsonRPCNode : public engine::Node {
    public:
        static JsonRPCNode* create();
        ~JsonRPCNode() override;
        // Polls the channel while it is the channel's current node.
        void update(float dt) override;

        static int msiInstanceCount;

    protected:
        JsonRPCNode();
    };

    static int status;
    static unsigned int currentUserID;
    static JsonRPCNode* currentNode;
    static int lastSocketErr;
    static std::string excessString;
    static std::string msPrevRecvString;
    static bool callJsonRPCFlag;
    static StaticHandler rpcJsonStatic;
    static engine::Ref* rpcObject;
    static SEL_JsonRPC rpcJson;
    // The method each handler was registered for.
    static std::string rpcStaticMethod;
    static std::string rpcMethod;
    static constexpr const char* kBattleCommandMethod = "battleCommand";

    // Opens the channel and adds its polling node to `node` (the scene).
    // Returns the socket holder, or null when the channel was already started.
    static BSDSocket2* start(engine::Node* node, const char* host, int port, int, int, unsigned int userID);
    static BSDSocket2* start(engine::Node* node, const char* host, int port, unsigned int userID);
    // Stops the channel and closes the socket; the polling node stays.
    static void end(engine::Node* node);
    static int getStatus() { return status; }
    static int getLastSocketErr() { return lastSocketErr; }

    // One outgoing line: {"method":..,"params":..[,"userID":..]} and a line feed.
    static const char* makeJson(std::string& out, const char* method, Json::Value* params, unsigned int userID);
    // Sends the line when the channel is connected or connecting; returns 0.
    static int send(const std::string& line);

    // Whether a received line (its params, as handlers get them, and user) is
    // the answer to a request.
    using AnswerTest = std::function<bool(const Json::Value& params, unsigned int userID)>;
    // The request just sent waits for its answer: it is in flight until a
    // received line passes `isAnswer`, the channel ends or `seconds` pass.
    static void awaitAnswer(AnswerTest isAnswer, double seconds);
    // Requests in flight: a connect not yet done (for at most
    // kConnectWaitSeconds) and answers awaited, while the channel is polled.
    static std::size_t getPendingCount();
    static constexpr double kConnectWaitSeconds = 10.0;
    static constexpr std::size_t kMaxAwaitedAnswers = 16;

    // Each handler serves the one method it was registered for.
    static void setRPC(std::string method, engine::Ref* target, SEL_JsonRPC handler);
    static void setRPCStatic(std::string method, StaticHandler handler);
    static void clearRPC();
    static void updateEnable(bool enable);
    static void callRPC(std::string method, Json::Value* params, unsigned int userID);
    // Parses one line and dispatches it to the handlers of its "method"; a
    // line of no registered method (or that does not parse) is dropped.
    static void callJsonRPC(const char* line);
    static void callJsonRPC(const std::string& line);

    // One poll of the socket.
    static void update(float dt);
    static void ReplaceSceneByError();
    static void connectedCallback(Json::Value* params, unsigned int userID);

    // Joins `remainder` and the new bytes and cuts them at line feeds: every
    // piece that begins with "{" and ends with "}\n" goes to `lines`; other
    // finished pieces are dropped, and the unfinished tail becomes the new
    // remainder. False (remainder emptied) when that tail is longer than
    // maxLength.
    static bool cutLines(std::string& remainder, const char* data, std::size_t len, std::vector<std::string>& lines,
                         std::size_t maxLength = kMaxLineLength);

private:
    // Closes the socket, keeps the code and goes to the error scene.
    static void fail(int code);
    static void registerReset();
    // Drops the awaited answers that `params` and `userID` answer, and those out of time.
    static void takeAnswers(const Json::Value& params, unsigned int userID);
    static unsigned long generation;

    struct AwaitedAnswer {
        AnswerTest isAnswer;
        double deadline = 0;
    };
    static std::vector<AwaitedAnswer> awaitedAnswers;
    static double connectStartedAt;
    // The frame of the last poll (or of the start).
    static unsigned long polledFrame;
};

}  // namespace Util
