/*
 * Drives one battle connection at a time through static state and the single BSDSocket2 holder.
 * start opens the socket and hangs a polling node on the scene. From then on each frame's update
 * finishes the connect, flushes queued bytes, receives once, cuts the bytes with cutLines and
 * hands every line to callJsonRPC. That function first settles awaited answers and then calls the
 * registered handlers. Failures after the connect go through fail, which ends the channel, so any
 * handler or send may leave it stopped. A new start is accepted only once end has run.
 */
#include "Util/net/JsonRPC.h"

#include <algorithm>
#include <cstring>

#include "Battle/Scene/BattleSceneError.h"
#include "SceneUtil.h"
#include "Util/JsonValue.h"
#include "Util/net/BSDSocket2.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/net/SocketWaits.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "shared/ZUDUSocket/ZUDUSocket.h"

namespace Util {

int JsonRPC::status = JsonRPC::kStatusStopped;
unsigned int JsonRPC::currentUserID = 0;
JsonRPC::JsonRPCNode* JsonRPC::currentNode = nullptr;
int JsonRPC::lastSocketErr = 0;
std::string JsonRPC::excessString;
// Raw bytes of the latest receive only, cut anywhere, so it may hold half a line or several.
std::string JsonRPC::msPrevRecvString;
bool JsonRPC::callJsonRPCFlag = true;
JsonRPC::StaticHandler JsonRPC::rpcJsonStatic = nullptr;
engine::Ref* JsonRPC::rpcObject = nullptr;
SEL_JsonRPC JsonRPC::rpcJson = nullptr;
std::string JsonRPC::rpcStaticMethod;
std::string JsonRPC::rpcMethod;
// Raised by end and by the state reset and not set back to zero, so a running dispatch loop can
// tell that its channel is gone.
unsigned long JsonRPC::generation = 0;
std::vector<JsonRPC::AwaitedAnswer> JsonRPC::awaitedAnswers;
double JsonRPC::connectStartedAt = 0;
unsigned long JsonRPC::polledFrame = 0;
// Live polling nodes. It can exceed one, because end leaves its node in the scene while a later
// start adds another.
int JsonRPC::JsonRPCNode::msiInstanceCount = 0;

namespace {

// Would-block counts as harmless only while the socket reports no send error; the same result with
// an error set, or any other negative result, fails the channel.
bool isSendFailure(int result, const ZUDUSocket& socket) {
    if (result >= 0) return false;
    // A full system buffer is not a failure: the bytes wait for later polls.
    return !(result == ZUDUSocket::kSendWouldBlock && socket.getSendError() == 0);
}

unsigned long currentFrame() { return engine::Director::getInstance()->getTotalFrames(); }

// The channel's requests in flight, for the host's frames to wait on.
class ChannelWaits : public engine::SocketWaits::Source {
public:
    std::size_t getPendingCount() const override { return JsonRPC::getPendingCount(); }
    // -1 stands for no socket; `connecting` is filled in either case.
    int getWaitDescriptor(bool& connecting) const override {
        const BSDSocket2* holder = BSDSocket2::getInstance();
        connecting = holder->connecting;
        return holder->socket ? holder->socket->getSocket() : -1;
    }
};

}  // namespace

// --- polling node -------------------------------------------------------------

JsonRPC::JsonRPCNode::JsonRPCNode() { ++msiInstanceCount; }

// A node of an earlier channel may die after a new start, so it clears currentNode only when that
// still points to itself.
JsonRPC::JsonRPCNode::~JsonRPCNode() {
    --msiInstanceCount;
    if (JsonRPC::currentNode == this) JsonRPC::currentNode = nullptr;
}

// The node comes back autoreleased: add it to a parent before the pool drains, or it is destroyed.
JsonRPC::JsonRPCNode* JsonRPC::JsonRPCNode::create() {
    auto* node = new JsonRPCNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void JsonRPC::JsonRPCNode::update(float dt) {
    // A node left behind by an earlier channel must not poll a second time.
    if (JsonRPC::currentNode == this) JsonRPC::update(dt);
}

// --- channel ------------------------------------------------------------------

void JsonRPC::registerReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Nulling currentNode also silences a node that outlives the reset, since its update compares
    // itself with that pointer.
    engine::registerStateReset("Util::JsonRPC", [] {
        status = kStatusStopped;
        currentUserID = 0;
        currentNode = nullptr;
        lastSocketErr = 0;
        excessString.clear();
        excessString.shrink_to_fit();
        msPrevRecvString.clear();
        msPrevRecvString.shrink_to_fit();
        callJsonRPCFlag = true;
        rpcJsonStatic = nullptr;
        rpcObject = nullptr;
        rpcJson = nullptr;
        rpcStaticMethod.clear();
        rpcMethod.clear();
        ++generation;
        awaitedAnswers.clear();
        awaitedAnswers.shrink_to_fit();
        connectStartedAt = 0;
        polledFrame = 0;
    });
    // Static, so that the address handed to SocketWaits stays valid after this function returns.
    static ChannelWaits waits;
    engine::SocketWaits::add(&waits);
}

// The two unnamed integers are ignored. A returned holder does not mean success: when the connect
// fails at once, the status stays started and only lastSocketErr tells.
BSDSocket2* JsonRPC::start(engine::Node* node, const char* host, int port, int, int, unsigned int userID) {
    lastSocketErr = 0;
    if (status != kStatusStopped) return nullptr;
    registerReset();

    currentUserID = userID;
    // Replaces whatever static handler was set before, so call setRPCStatic after start. A member
    // handler from setRPC is left alone and survives.
    rpcJsonStatic = &JsonRPC::connectedCallback;
    rpcStaticMethod = kBattleCommandMethod;
    callJsonRPCFlag = true;
    status = kStatusStarted;
    excessString.clear();
    msPrevRecvString.clear();
    awaitedAnswers.clear();
    // Counts as a poll, so the connect shows as pending even before the node's first update.
    polledFrame = currentFrame();

    BSDSocket2* holder = BSDSocket2::getInstance();
    // A holder that is already connected or connecting is kept as it is, and host and port are
    // then ignored.
    if (!holder->connected && !holder->connecting) {
        holder->socket->initialize(BSDSocket2::kBufferSize, BSDSocket2::kBufferSize, false);
        if (host != nullptr && host[0] != '\0') {
            holder->setHost(host);
            // An out-of-range port is no port at all, not a truncated one.
            holder->port = (port > 0 && port <= 65535) ? static_cast<uint16_t>(port) : 0;
            int result = holder->socket->connectV4V6(holder->host, holder->port, true);
            if (result >= 0) {
                // A connect may finish at once, in which case no later poll has to complete it and
                // the status is raised at the end of this function.
                if (holder->socket->isConnecting()) {
                    holder->connecting = true;
                    connectStartedAt = engine::Clock::monotonicSeconds();
                } else {
                    holder->connected = true;
                }
            } else {
                lastSocketErr = result;
                engine::log("JsonRPC: cannot connect to %s:%d (%d)", holder->host, port, result);
            }
        }
    }

    if (node != nullptr) {
        JsonRPCNode* poller = JsonRPCNode::create();
        currentNode = poller;
        poller->scheduleUpdate();
        node->addChild(poller);
    } else {
        engine::log("JsonRPC: started without a scene; nothing polls the channel");
    }

    if (holder->connected) status = kStatusConnected;
    return holder;
}

BSDSocket2* JsonRPC::start(engine::Node* node, const char* host, int port, unsigned int userID) {
    return start(node, host, port, 0, 0, userID);
}

// Repeated calls do nothing. The registered handlers stay until clearRPC or a replacement.
void JsonRPC::end(engine::Node* node) {
    (void)node;
    if (status == kStatusStopped) return;
    status = kStatusStopped;
    callJsonRPCFlag = false;
    lastSocketErr = 0;
    // Stops the dispatch loop in update even when a handler calls end and then start, which turns
    // callJsonRPCFlag on again.
    ++generation;
    BSDSocket2* holder = BSDSocket2::getInstance();
    // Last chance for lines still queued; nothing waits for them.
    if (holder->connected) holder->socket->proceed();
    holder->close();
    msPrevRecvString.clear();
    // A half line of this battle must not prefix the next battle's first line.
    excessString.clear();
    awaitedAnswers.clear();
}

// A userID of 0 falls back to currentUserID, and the member is left out when both are 0. With
// method "m", null params and currentUserID 7 the line is {"method":"m","params":null,"userID":7}.
// The returned pointer belongs to `out` and dies with its next change.
const char* JsonRPC::makeJson(std::string& out, const char* method, Json::Value* params, unsigned int userID) {
    Json::Value root(Json::objectValue);
    root["method"] = method ? method : "";
    root["params"] = params ? *params : Json::Value();
    unsigned int id = userID != 0 ? userID : currentUserID;
    if (id != 0) root["userID"] = id;
    out = JsonValue::toCompactString(root);
    // The line feed is the protocol's separator, so none may remain inside the object. Line feeds
    // within strings are already escaped and are not touched.
    out.erase(std::remove(out.begin(), out.end(), '\n'), out.end());
    out += '\n';
    return out.c_str();
}

// Adds no line feed, so pass a line finished by makeJson. The result is 0 even when the line was
// dropped for lack of a connection or the channel failed; read the status and lastSocketErr
// instead.
int JsonRPC::send(const std::string& line) {
    BSDSocket2* holder = BSDSocket2::getInstance();
    if (!holder->connected && !holder->connecting) return 0;
    // Stops at the first NUL, so nothing after an embedded one is sent.
    const std::size_t len = ::strnlen(line.c_str(), line.size());
    unsigned fragment = 0;
    int result = holder->socket->send(line.data(), static_cast<unsigned>(len), fragment, "JsonRPC::send");
    if (isSendFailure(result, *holder->socket)) {
        fail(result);
        return 0;
    }
    lastSocketErr = 0;
    // Checked after queuing, so the line just added counts towards the 4 MiB limit.
    if (holder->socket->getPendingSendSize() > kMaxPendingSend) fail(kErrSendBacklog);
    return 0;
}

// Call it after send: if that send failed, the channel is stopped and nothing is recorded. With 16
// entries waiting, the oldest makes room.
void JsonRPC::awaitAnswer(AnswerTest isAnswer, double seconds) {
    const BSDSocket2* holder = BSDSocket2::getInstance();
    if (!isAnswer || status == kStatusStopped || (!holder->connected && !holder->connecting)) return;
    // A peer that answers nothing must not grow the list.
    if (awaitedAnswers.size() >= kMaxAwaitedAnswers) awaitedAnswers.erase(awaitedAnswers.begin());
    awaitedAnswers.push_back({std::move(isAnswer), engine::Clock::monotonicSeconds() + seconds});
}

// One frame of slack is allowed: a channel last polled in frame 100 still counts in frame 101 and
// reports 0 from frame 102.
std::size_t JsonRPC::getPendingCount() {
    if (status == kStatusStopped) return 0;
    // A channel nobody polls any more gets no answer to wait for.
    if (currentFrame() > polledFrame + 1) return 0;
    const BSDSocket2* holder = BSDSocket2::getInstance();
    const double now = engine::Clock::monotonicSeconds();
    std::size_t count = 0;
    // Past the limit the connect merely stops being counted; update goes on polling it.
    if (holder->connecting && now < connectStartedAt + kConnectWaitSeconds) ++count;
    if (holder->connected || holder->connecting) {
        // Overdue entries are skipped here and removed later by takeAnswers.
        for (const AwaitedAnswer& awaited : awaitedAnswers) count += now < awaited.deadline ? 1 : 0;
    }
    return count;
}

// One line can settle several requests, as every unexpired test sees it. The tests run while the
// list is being compacted, so they must not call awaitAnswer, end or anything else that changes
// it.
void JsonRPC::takeAnswers(const Json::Value& params, unsigned int userID) {
    if (awaitedAnswers.empty()) return;
    const double now = engine::Clock::monotonicSeconds();
    awaitedAnswers.erase(std::remove_if(awaitedAnswers.begin(), awaitedAnswers.end(),
                                        [&](const AwaitedAnswer& awaited) {
                                            return now >= awaited.deadline || awaited.isAnswer(params, userID);
                                        }),
                         awaitedAnswers.end());
}

// There is a single member slot, so a second call replaces the first. The target is kept as a
// plain pointer and not retained: call clearRPC before it is destroyed.
void JsonRPC::setRPC(std::string method, engine::Ref* target, SEL_JsonRPC handler) {
    rpcMethod = std::move(method);
    rpcObject = target;
    rpcJson = handler;
}

void JsonRPC::setRPCStatic(std::string method, StaticHandler handler) {
    rpcStaticMethod = std::move(method);
    rpcJsonStatic = handler;
}

void JsonRPC::clearRPC() {
    rpcJsonStatic = nullptr;
    rpcObject = nullptr;
    rpcJson = nullptr;
    rpcStaticMethod.clear();
    rpcMethod.clear();
}

// While disabled, update still receives and cuts lines, and the complete ones are lost rather than
// kept for later.
void JsonRPC::updateEnable(bool enable) { callJsonRPCFlag = enable; }

// When both handlers are registered for the same method both run, the static one first, on the
// same params object.
void JsonRPC::callRPC(std::string method, Json::Value* params, unsigned int userID) {
    // The static handler may replace the member handler: test each as it is then.
    if (rpcJsonStatic && method == rpcStaticMethod) rpcJsonStatic(params, userID);
    if (rpcObject && rpcJson && method == rpcMethod) (rpcObject->*rpcJson)(params, userID);
}

void JsonRPC::callJsonRPC(const char* line) {
    callJsonRPC(std::string(line ? line : ""));
}

// Awaited answers are matched only against lines of a registered method; a reply under another
// name leaves its request pending until the deadline.
void JsonRPC::callJsonRPC(const std::string& line) {
    Json::Value root;
    JsonValue::parse(line.data(), line.data() + line.size(), root);
    // Only a method someone registered is dispatched; anything else (an
    // unreadable line among them) is dropped.
    const std::string method = JsonValue::getString(root, "method");
    if (method.empty() || (method != rpcStaticMethod && method != rpcMethod)) {
        engine::log("JsonRPC: a line of no registered method was dropped");
        return;
    }
    Json::Value params = JsonValue::member(root, "params");
    const unsigned int userID = JsonValue::getUInt(root, "userID");
    if (params.isObject()) {
        // {"0": a, "1": b} is the array [a, b]: members by decimal index.
        Json::Value array(Json::arrayValue);
        // Keys must run from 0 without gaps. {"0": a, "2": c} has two members, so "0" and "1" are
        // looked up and c is lost; an empty object becomes an empty array.
        const Json::ArrayIndex count = params.size();
        for (Json::ArrayIndex i = 0; i < count; ++i) array.append(JsonValue::member(params, std::to_string(i)));
        params = std::move(array);
    }
    // Comes before the handlers, so that a request sent by one of them cannot be taken as answered
    // by this same line.
    takeAnswers(params, userID);
    callRPC(method, &params, userID);
}

// With remainder {"a" and new bytes :1}, line feed, xx, line feed, {"b the result is one line
// {"a":1}, one dropped piece xx and the new remainder {"b.
bool JsonRPC::cutLines(std::string& remainder, const char* data, std::size_t len, std::vector<std::string>& lines,
                       std::size_t maxLength) {
    std::string text;
    text.reserve(remainder.size() + len);
    text.append(remainder);
    if (data != nullptr) text.append(data, len);
    remainder.clear();

    std::size_t start = 0;
    std::size_t dropped = 0;
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            // Only the unfinished tail is measured; a longer line whose end has arrived is still
            // accepted. Lines cut before this point stay in `lines` despite the false result.
            if (text.size() - start > maxLength) return false;
            remainder.assign(text, start, std::string::npos);
            break;
        }
        const std::size_t pieceLength = lf - start + 1;
        // The shortest accepted piece is {} with its line feed, 3 bytes. A line ending in a
        // carriage return and line feed is dropped, because the byte before the line feed is not a
        // brace.
        if (text[start] == '{' && pieceLength >= 3 && text[lf - 1] == '}') {
            lines.emplace_back(text, start, pieceLength);
        } else {
            // Not a line of the protocol; keeping it would only grow the buffer.
            ++dropped;
        }
        start = lf + 1;
    }
    if (dropped > 0) engine::log("JsonRPC: dropped %zu malformed line(s)", dropped);
    return true;
}

void JsonRPC::update(float dt) {
    (void)dt;
    BSDSocket2* holder = BSDSocket2::getInstance();
    ZUDUSocket& socket = *holder->socket;
    // Set before the early returns, so a channel that is still connecting also counts as polled.
    polledFrame = currentFrame();

    if (holder->connecting) {
        // 0 means still in progress, a negative result is a failure and a positive one is success.
        int result = socket.pollConnect();
        if (result == 0) return;
        holder->connecting = false;
        if (result < 0) {
            // Stays started and unconnected; callers watch getStatus.
            lastSocketErr = result;
            awaitedAnswers.clear();
            socket.close("JsonRPC::update");
            socket.terminate();
            engine::log("JsonRPC: connect to %s:%u failed (%d)", holder->host, holder->port, result);
            return;
        }
        holder->connected = true;
        if (status == kStatusStarted) status = kStatusConnected;
    }
    if (!holder->connected) return;

    if (socket.getPendingSendSize() > 0) {
        int result = socket.proceed();
        if (isSendFailure(result, socket)) {
            fail(result);
            return;
        }
    }

    // One receive per poll; whatever exceeds the buffer waits for the next frame.
    int received = socket.recv(holder->buffer, BSDSocket2::kBufferSize);
    lastSocketErr = received < 0 ? received : 0;
    if (received < 0) {
        fail(received);
        return;
    }
    if (received == 0) return;

    // Every receive counts, even one identical to the previous.
    msPrevRecvString.assign(holder->buffer, static_cast<std::size_t>(received));
    std::vector<std::string> lines;
    // On failure the complete lines of this same receive are discarded too, without being
    // dispatched.
    if (!cutLines(excessString, holder->buffer, static_cast<std::size_t>(received), lines)) {
        engine::log("JsonRPC: a line exceeds %zu bytes", kMaxLineLength);
        fail(kErrLineTooLong);
        return;
    }
    // Remembered before dispatch, since a handler may end the channel and the remaining lines
    // belong to the old one.
    const unsigned long channel = generation;
    for (const std::string& line : lines) {
        if (!callJsonRPCFlag || generation != channel) break;
        callJsonRPC(line);
    }
}

// The code must be stored first, because ReplaceSceneByError reads it and carries it across end.
void JsonRPC::fail(int code) {
    lastSocketErr = code;
    engine::log("JsonRPC: channel failed (%d)", code);
    BSDSocket2::getInstance()->close();
    ReplaceSceneByError();
}

void JsonRPC::ReplaceSceneByError() {
    const int code = lastSocketErr;
    engine::Director::getInstance()->replaceScene(CreateTransition(BattleSceneError::scene(true)));
    end(nullptr);
    // end clears the code, but the error scene and the callers need it.
    lastSocketErr = code;
}

// Placeholder handler installed by start: until setRPCStatic replaces it, a battleCommand line
// only confirms the connected status.
void JsonRPC::connectedCallback(Json::Value* params, unsigned int userID) {
    (void)params;
    (void)userID;
    status = kStatusConnected;
}

}  // namespace Util
