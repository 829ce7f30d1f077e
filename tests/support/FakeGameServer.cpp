/*
 * Answers game requests over loopback HTTP with what the test has scripted, and records what was
 * asked. answer() decodes the form body into a JSON envelope, records it, wakes waiters and calls
 * the listener; it then builds one result per action from the batch handler, the action's route or
 * the default, and wraps and perhaps compresses them. Battle user info has its own path and
 * precedence in answerBattleUserInfo(). Scripts, settings and records are shared under mutex_,
 * while handlers, sources and the listener run with it released, so they can call back into the
 * server.
 */
#include "support/FakeGameServer.h"

#include <cstdlib>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/base/JsonParse.h"

namespace testkit {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Accepts an object and nothing else: on a parse error, or for an array or a number, `out` is left
// null, so callers can test isObject() afterwards.
bool parseObject(const std::string& text, Json::Value& out) {
    if (!engine::parseJson(text, out) || !out.isObject()) {
        out = Json::Value();
        return false;
    }
    return true;
}

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

// Objects merge member by member (two actions of a batch may each add to the
// one "playerinfo"); anything else the later one gives replaces.
void mergeMembers(Json::Value& into, const Json::Value& members) {
    if (!members.isObject()) return;
    for (const auto& name : members.getMemberNames()) {
        // A name not there yet is added as null by this lookup; null is no object, so the value is
        // then simply assigned.
        Json::Value& had = into[name];
        if (had.isObject() && members[name].isObject()) mergeMembers(had, members[name]);
        else had = members[name];
    }
}

bool asksForGzip(const RecordedRequest& request) {
    std::string value = request.header("Accept-Encoding");
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return value.find("gzip") != std::string::npos;
}

// A static value, so that functions returning a reference have something to refer to when there is
// no match.
const Json::Value& nullValue() {
    static const Json::Value value;
    return value;
}

// What a parsed value holds in memory, near enough: each value, each member's
// node and name, each string's bytes.
size_t treeBytes(const Json::Value& value) {
    constexpr size_t kNodeBytes = 48;  // a map node's links and index beside its value
    // For {"a":"xy"} this comes to two values, one node of 48 bytes, 1 byte of name and 2 of text:
    // 2 * sizeof(Json::Value) + 51.
    size_t bytes = sizeof(Json::Value);
    if (value.isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (value.getString(&begin, &end)) bytes += static_cast<size_t>(end - begin);
    } else if (value.isArray() || value.isObject()) {
        for (auto it = value.begin(); it != value.end(); ++it) {
            bytes += kNodeBytes;
            if (value.isObject()) {
                const char* end = nullptr;
                const char* name = it.memberName(&end);
                if (name) bytes += static_cast<size_t>(end - name);
            }
            bytes += treeBytes(*it);
        }
    }
    return bytes;
}

// The weight of a record in the window: the body as sent, the decoded form and the parsed tree are
// all kept, so all three count.
size_t envelopeSize(const GameEnvelope& envelope) {
    return envelope.request.body.size() + envelope.form.size() + treeBytes(envelope.envelope);
}

// Lets trimWindow weigh the shared pointers in envelopes_. It must give the same size that
// answer() adds to envelopeBytes_, or the running total would drift.
size_t recordSize(const std::shared_ptr<const GameEnvelope>& envelope) { return envelopeSize(*envelope); }

// The elements of the object's top-level "actions" array(s), counted in the
// text without building a tree, and no further than `limit` + 1: an envelope
// of a million empty actions costs nothing to refuse.
size_t countActions(const std::string& text, size_t limit) {
    // depth is 1 directly inside the top-level object and 2 directly inside one of its arrays.
    // Elements are counted by the commas at depth 2, plus one for the last: {"actions":[{},{}]}
    // has one comma and a seen element, which gives 2, while [] has neither and gives 0.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool expectKey = false;
    bool keyIsActions = false;
    size_t keyStart = 0;
    bool inActions = false;
    bool element = false;
    size_t count = 0;
    size_t most = 0;
    for (size_t i = 0; i < text.size() && most <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
                // A string that closes at depth 1 is a key only if a '{' or ',' came before it;
                // otherwise it is a value, and {"x":"actions"} must not match.
                if (depth == 1 && expectKey) {
                    keyIsActions = text.compare(keyStart, i - keyStart, "actions") == 0;
                    expectKey = false;
                }
            }
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // Tells [] from [x], which have no comma between them to count.
        if (inActions && depth == 2 && c != ',' && c != ']') element = true;
        switch (c) {
            case '"':
                inString = true;
                keyStart = i + 1;
                break;
            case '{':
            case '[':
                if (depth == 0 && c == '{') expectKey = true;
                if (depth == 1 && c == '[' && keyIsActions) {
                    inActions = true;
                    element = false;
                    // Each "actions" array is counted afresh, and `most` keeps the largest, so a
                    // repeated key cannot hide a long array behind a short one.
                    count = 0;
                }
                ++depth;
                break;
            case '}':
            case ']':
                --depth;
                if (inActions && depth == 1) {
                    inActions = false;
                    most = std::max(most, count + (element ? 1 : 0));
                }
                break;
            case ',':
                if (depth == 1) {
                    expectKey = true;
                    keyIsActions = false;
                } else if (inActions && depth == 2) {
                    ++count;
                    // Updated at each comma, not just at the closing bracket, so the loop can stop
                    // as soon as the limit is passed.
                    most = std::max(most, count);
                }
                break;
            default: break;
        }
    }
    return most;
}

}  // namespace

// Keeps positions: an action without a string "act" gives an empty entry, so index i here is
// action i of the envelope.
std::vector<std::string> GameEnvelope::acts() const {
    std::vector<std::string> out;
    const Json::Value& list = actions();
    if (!list.isArray()) return out;
    for (const auto& action : list) {
        out.push_back(action.isObject() && action["act"].isString() ? action["act"].asString() : std::string());
    }
    return out;
}

// The first action of that name, or a null value without one. A match refers into this envelope,
// so the envelope must outlive the reference.
const Json::Value& GameEnvelope::action(const std::string& act) const {
    const Json::Value& list = actions();
    if (!list.isArray()) return nullValue();
    for (const auto& action : list) {
        if (action.isObject() && action["act"].isString() && action["act"].asString() == act) return action;
    }
    return nullValue();
}

// Both replies capture `this`, so the HTTP server has to be gone before the members they use; the
// destructor sees to that.
FakeGameServer::FakeGameServer() : http_(std::make_unique<LoopbackHttpServer>()) {
    http_->respondWith("POST", kPath, [this](const RecordedRequest& request) { return answer(request); });
    http_->respondWith("POST", kBattlePath,
                       [this](const RecordedRequest& request) { return answerBattleUserInfo(request); });
}

void FakeGameServer::scriptBattleUserInfo(uint32_t userID, Json::Value data) {
    std::lock_guard<std::mutex> lock(mutex_);
    battleUserInfo_[userID] = std::move(data);
}

// Asked for users without data from scriptBattleUserInfo(), which comes first.
void FakeGameServer::setBattleUserInfoSource(BattleUserInfoSource source) {
    std::lock_guard<std::mutex> lock(mutex_);
    battleUserInfoSource_ = std::move(source);
}

void FakeGameServer::setBattleUserInfoReply(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    hasBattleUserInfoReply_ = true;
    battleUserInfoReply_ = std::move(reply);
}

// A fixed reply wins over everything, then the data scripted for the user, then the source. With
// none of them the answer still succeeds, with an empty list.
Reply FakeGameServer::answerBattleUserInfo(const RecordedRequest& request) {
    unsigned userID = 0;
    const std::string& body = request.body;
    // "userID=42" gives 42, and strtoul stops at the first character that is no digit. A body that
    // begins otherwise leaves 0, which is looked up like any other id.
    if (body.compare(0, 7, "userID=") == 0) userID = static_cast<unsigned>(std::strtoul(body.c_str() + 7, nullptr, 10));
    Json::Value list(Json::arrayValue);
    BattleUserInfoSource source;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (hasBattleUserInfoReply_) return battleUserInfoReply_;
        const auto found = battleUserInfo_.find(userID);
        if (found != battleUserInfo_.end()) {
            list.append(found->second);
        } else {
            source = battleUserInfoSource_;
        }
    }
    // Outside the lock: the source may take locks of its own.
    if (source) {
        Json::Value data = source(userID);
        // A null from the source means no such user, and the list stays empty.
        if (!data.isNull()) list.append(std::move(data));
    }
    Json::Value wrapped(Json::objectValue);
    wrapped["status"] = 1;
    wrapped["data"] = list;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    std::string text = Json::writeString(builder, wrapped);
    Reply reply;
    // Compression here follows the request's header alone; the modes of setGzip() apply to
    // answer().
    if (request.header("Accept-Encoding").find("gzip") != std::string::npos) {
        reply.body = gzip(text);
        reply.headers = {{"Content-Encoding", "gzip"}, {"Content-Type", "application/octet-stream"}};
    } else {
        reply.body = std::move(text);
        reply.headers = {{"Content-Type", "application/octet-stream"}};
    }
    return reply;
}

// stopping_ is set and announced first, so an answer sleeping out its delay wakes up and returns.
// http_ then goes while the mutex, the condition variable and the scripts still exist.
FakeGameServer::~FakeGameServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    http_.reset();
}

std::string FakeGameServer::domain() const { return "127.0.0.1:" + std::to_string(port()); }

// --- scripts ---------------------------------------------------------------------

void FakeGameServer::script(const std::string& act, ActionScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaces whatever the act had, a handler included, since next() prefers a handler to the
    // queue.
    Route& route = routes_[act];
    route.handler = nullptr;
    route.queue.assign(1, std::move(script));
}

void FakeGameServer::script(const std::string& act, Json::Value response, int err) {
    ActionScript s;
    s.response = std::move(response);
    s.err = err;
    script(act, std::move(s));
}

// Adds to the end of the queue. The new script is reached once those before it are used up, so
// each of them needs a `times` above 0: script() with times 1, then then(), answers the first
// request one way and later ones another.
void FakeGameServer::then(const std::string& act, ActionScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route& route = routes_[act];
    route.handler = nullptr;
    route.queue.push_back(std::move(script));
}

void FakeGameServer::scriptWith(const std::string& act, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    Route& route = routes_[act];
    route.queue.clear();
    route.handler = std::move(handler);
}

void FakeGameServer::setDefault(ActionScript script) {
    std::lock_guard<std::mutex> lock(mutex_);
    default_ = std::move(script);
}

// Returns routes, default and reply settings to their starting values. The batch handler, the
// listener, the battle user info and the recorded envelopes stay.
void FakeGameServer::clearScripts() {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.clear();
    default_ = ActionScript();
    answerMembers_ = Json::Value(Json::objectValue);
    wrapper_ = Wrapper::Status;
    gzip_ = Gzip::WhenAsked;
    trailerOverride_ = -1;
    delayMs_ = 0;
    dropCount_ = 0;
    hasRawReply_ = false;
}

// These go into the data of each scripted answer before the actions' own members, so an action
// that gives the same member adds to it or replaces it.
void FakeGameServer::setAnswerMembers(Json::Value members) {
    std::lock_guard<std::mutex> lock(mutex_);
    answerMembers_ = std::move(members);
}

void FakeGameServer::setWrapper(Wrapper wrapper) {
    std::lock_guard<std::mutex> lock(mutex_);
    wrapper_ = wrapper;
}

// A trailerOverride of 0 or more is written as the size in the gzip trailer; a negative one keeps
// the true size.
void FakeGameServer::setGzip(Gzip mode, int64_t trailerOverride) {
    std::lock_guard<std::mutex> lock(mutex_);
    gzip_ = mode;
    trailerOverride_ = trailerOverride;
}

void FakeGameServer::setDelay(int milliseconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    delayMs_ = std::max(0, milliseconds);
}

void FakeGameServer::dropConnections(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    dropCount_ = std::max(0, count);
}

// Sent in place of the scripted answer until cleared. Scripts are not consulted meanwhile, so
// their queues do not advance, but the envelope is still recorded.
void FakeGameServer::setRawReply(Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    hasRawReply_ = true;
    rawReply_ = std::move(reply);
}

void FakeGameServer::clearRawReply() {
    std::lock_guard<std::mutex> lock(mutex_);
    hasRawReply_ = false;
}

// --- records ---------------------------------------------------------------------

std::vector<GameEnvelope> FakeGameServer::envelopes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<GameEnvelope> out;
    out.reserve(envelopes_.size());
    for (const auto& envelope : envelopes_) out.push_back(*envelope);
    return out;
}

// Counts arrivals since the last clear, including envelopes already trimmed from the window, so it
// can exceed the size of envelopes().
std::size_t FakeGameServer::envelopeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return envelopesArrived_;
}

bool FakeGameServer::waitForEnvelopes(std::size_t n, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    // Shutdown also ends the wait, so the count is checked again: being woken by stopping_ alone
    // yields false.
    return changed_.wait_for(lock, timeout, [&] { return envelopesArrived_ >= n || stopping_; }) &&
           envelopesArrived_ >= n;
}

void FakeGameServer::clearEnvelopes() {
    std::lock_guard<std::mutex> lock(mutex_);
    envelopes_.clear();
    envelopeBytes_ = 0;
    // The count starts over as well, so a later waitForEnvelopes(1) waits for a new envelope.
    envelopesArrived_ = 0;
}

void FakeGameServer::setBatchHandler(BatchHandler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    batchHandler_ = std::move(handler);
}

// Called after the envelope is recorded and before the scripts are read, so a listener can still
// script the answer to the envelope it is given. A raw reply it sets holds from the next request,
// since that choice is made earlier.
void FakeGameServer::setEnvelopeListener(Listener listener) {
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

// --- answering -------------------------------------------------------------------

bool FakeGameServer::decodeForm(const std::string& body, std::string& text) {
    static const std::string kField = "data=";
    text.clear();
    if (body.compare(0, kField.size(), kField) != 0) return false;
    text.reserve(body.size());
    for (size_t i = kField.size(); i < body.size(); ++i) {
        char c = body[i];
        // Only %XX is decoded; a '+' stays a plus sign. "%7B" gives 7 * 16 + 11 = 123, which is
        // '{', and i then skips the two digits.
        if (c != '%') {
            text.push_back(c);
            continue;
        }
        // An escape cut off by the end of the body, such as "data=%7", refuses the whole form and
        // leaves no partial text.
        if (i + 2 >= body.size()) {
            text.clear();
            return false;
        }
        int high = hexValue(body[i + 1]);
        int low = hexValue(body[i + 2]);
        if (high < 0 || low < 0) {
            text.clear();
            return false;
        }
        text.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return true;
}

std::string FakeGameServer::gzip(const std::string& data, int64_t trailerOverride) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip header and trailer instead
    // of its own.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("FakeGameServer: deflateInit2 failed");
    }
    // deflate is called once with Z_FINISH, so the buffer must hold the whole result; deflateBound
    // gives the upper limit for that.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    int status = deflate(&stream, Z_FINISH);
    size_t produced = out.size() - stream.avail_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("FakeGameServer: deflate failed");
    out.resize(produced);
    if (trailerOverride >= 0 && out.size() >= 4) {
        // The last four bytes of a gzip stream hold the uncompressed size, lowest byte first: 1000
        // (0x3E8) is written as E8 03 00 00.
        auto size = static_cast<uint32_t>(trailerOverride);
        for (int i = 0; i < 4; ++i) out[out.size() - 4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
    return out;
}

// A handler comes first, then the front of the queue, then the default, which also answers once a
// queue has run empty.
ActionScript FakeGameServer::next(const std::string& act, const Json::Value& action) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = routes_.find(act);
        if (it == routes_.end()) return default_;
        Route& route = it->second;
        if (route.handler) {
            handler = route.handler;
        } else {
            if (route.queue.empty()) return default_;
            ActionScript script = route.queue.front();
            // A script with times 2 goes 2, 1, 0 and is removed with its second use. With times 0
            // or less it stays at the front for good. The copy is taken before, as erase destroys
            // the original.
            if (script.times > 0 && --route.queue.front().times == 0) route.queue.erase(route.queue.begin());
            return script;
        }
    }
    return handler(action);  // outside the lock: handlers may script more
}

bool FakeGameServer::sleepUnlessStopping(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    // True after the full delay, false when shutdown cuts it short. Arriving envelopes notify
    // changed_ too; the predicate sends the wait back to sleep for them.
    return !changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping_; });
}

namespace {
// One pointer per thread, so answers given at the same time on different threads each see their
// own envelope.
thread_local const Json::Value* gAnsweringEnvelope = nullptr;
// The envelope an action's handler may read, for as long as it is answered.
struct AnsweringEnvelope {
    explicit AnsweringEnvelope(const Json::Value& envelope) { gAnsweringEnvelope = &envelope; }
    // Runs also when a handler throws, so no pointer to a finished envelope is left on the thread.
    ~AnsweringEnvelope() { gAnsweringEnvelope = nullptr; }
    AnsweringEnvelope(const AnsweringEnvelope&) = delete;
    AnsweringEnvelope& operator=(const AnsweringEnvelope&) = delete;
};
}  // namespace

// Null unless the calling thread is inside a handler or batch handler. The pointer must not be
// kept beyond that call.
const Json::Value* FakeGameServer::answeringEnvelope() { return gAnsweringEnvelope; }

// Works in two locked steps with the listener between them: the first records the envelope and
// takes the drop and the raw reply, the second copies the settings for building the answer.
Reply FakeGameServer::answer(const RecordedRequest& request) {
    auto recorded = std::make_shared<GameEnvelope>();
    recorded->request = request;
    Reply refused;
    if (decodeForm(request.body, recorded->form)) {
        // Counted in the text first; the parsed count too, for what the text
        // scan cannot see (comments, which the lenient reader skips).
        const bool tooMany = countActions(recorded->form, kMaxActions) > kMaxActions ||
                             (parseObject(recorded->form, recorded->envelope) && recorded->actions().isArray() &&
                              recorded->actions().size() > kMaxActions);
        if (tooMany) {
            refused.status = 413;
            refused.body = "an envelope holds at most " + std::to_string(kMaxActions) + " actions; this one has more";
        } else {
            recorded->decoded = recorded->envelope.isObject();
        }
    }
    // Also drops the tree of an envelope refused for its number of actions, so the record does not
    // keep it in memory.
    if (!recorded->decoded) recorded->envelope = Json::Value();
    // The window and this answer share the one record.
    const std::shared_ptr<const GameEnvelope> shared = recorded;
    const GameEnvelope& envelope = *shared;
    bool drop = false;
    bool raw = false;
    Reply rawReply;
    Listener listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        envelopeBytes_ += envelopeSize(envelope);
        envelopes_.push_back(shared);
        // Trimming may remove even the record just added; `shared` keeps it alive for the rest of
        // this answer.
        trimWindow(envelopes_, envelopeBytes_, kEnvelopeWindow, kEnvelopeWindowBytes, recordSize);
        ++envelopesArrived_;
        // Taken in the same lock as the record, so each request uses up one drop, even if a
        // refusal or raw reply is then sent.
        if (dropCount_ > 0) {
            --dropCount_;
            drop = true;
        }
        raw = hasRawReply_;
        if (raw) rawReply = rawReply_;
        listener = listener_;
    }
    changed_.notify_all();
    if (listener) listener(envelope);
    // Checked after recording, so a refused envelope still counts for waiters and reaches the
    // listener.
    if (refused.status != 200) return refused;
    if (raw) return rawReply;

    Json::Value data(Json::objectValue);
    Json::Value results(Json::arrayValue);
    int delayMs = 0;
    bool forceGzip = false;
    Wrapper wrapper;
    Gzip gzipMode;
    int64_t trailer;
    BatchHandler batchHandler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batchHandler = batchHandler_;
        mergeMembers(data, answerMembers_);
        delayMs = delayMs_;
        wrapper = wrapper_;
        gzipMode = gzip_;
        trailer = trailerOverride_;
    }
    if (envelope.decoded && envelope.actions().isArray()) {
        // Must live through the whole loop: both the batch handler and the handlers called by
        // next() may ask for the envelope.
        const AnsweringEnvelope answering(envelope.envelope);
        std::map<Json::ArrayIndex, ActionScript> answered;
        if (batchHandler) answered = batchHandler(envelope.actions());
        for (Json::ArrayIndex i = 0; i < envelope.actions().size(); ++i) {
            const Json::Value& action = envelope.actions()[i];
            std::string act = action.isObject() && action["act"].isString() ? action["act"].asString() : "";
            auto own = answered.find(i);
            // An action the batch handler answered does not call next(), so its route's queue is
            // not used up.
            ActionScript script = own != answered.end() ? own->second : next(act, action);
            mergeMembers(data, script.answerMembers);
            // The batch has one reply, so the longest delay counts, not the sum: 100 and 250 wait
            // 250 ms.
            delayMs = std::max(delayMs, script.delayMs);
            // One action that drops the connection drops it for the whole batch, yet the remaining
            // actions still use up their scripts.
            drop = drop || script.dropConnection;
            forceGzip = forceGzip || script.gzip;
            Json::Value result(Json::objectValue);
            result["act"] = act;
            // Echoes the id as it came, whatever its type; null when the action has none or is no
            // object.
            result["id"] = action.isObject() ? action["id"] : Json::Value();
            result["err"] = script.err;
            result["response"] = std::move(script.response);
            results.append(std::move(result));
        }
    }
    data["actResult"] = std::move(results);

    // The delay comes before the drop, so a connection can also be made to break late.
    if (delayMs > 0 && !sleepUnlessStopping(delayMs)) {
        Reply stopped;
        stopped.status = 503;
        return stopped;
    }
    Reply reply;
    if (drop) {
        reply.dropConnection = true;
        return reply;
    }
    Json::Value wrapped(Json::objectValue);
    // An envelope that could not be decoded gets status 0 and no data, whichever wrapper is set.
    if (!envelope.decoded) {
        wrapped["status"] = 0;
    } else if (wrapper == Wrapper::Status) {
        wrapped["status"] = 1;
        wrapped["data"] = std::move(data);
    } else {
        wrapped["resultCode"] = 0;
        wrapped["errorCode"] = 0;
        wrapped["response"] = std::move(data);
    }
    std::string text = compact(wrapped);
    // A script's own gzip flag compresses whatever the mode or the request says.
    bool compress =
        forceGzip || gzipMode == Gzip::Always || (gzipMode == Gzip::WhenAsked && asksForGzip(request));
    if (compress) {
        reply.body = gzip(text, trailer);
        reply.headers = {{"Content-Encoding", "gzip"}, {"Content-Type", "application/octet-stream"}};
    } else {
        reply.body = std::move(text);
        reply.headers = {{"Content-Type", "application/octet-stream"}};
    }
    return reply;
}

}  // namespace testkit
