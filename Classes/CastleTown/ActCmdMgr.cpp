#include "CastleTown/ActCmdMgr.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "CastleTown/ActCmdFriend.h"
#include "CastleTown/ActCmdTable.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

using Util::JsonValue;

namespace CslTown {

int ActCmdMgr::msLastErr = 0;
int ActCmdMgr::msLastCmdID = 0;
bool ActCmdMgr::msbLastAnswerHadRubies = false;

namespace {

// The members of one action result that routing reads, found in one pass
// over the result instead of a lookup each (null where missing).
struct ActResult {
    explicit ActResult(const Json::Value* none) : act(none), id(none), err(none), response(none) {}
    const Json::Value* act;
    const Json::Value* id;
    const Json::Value* err;
    const Json::Value* response;
};

bool isName(const char* name, std::size_t length, const char* key) {
    return std::strlen(key) == length && std::memcmp(name, key, length) == 0;
}

// `none`: the null value a missing member reads as.
ActResult readActResult(const Json::Value& result, const Json::Value* none) {
    ActResult parts(none);
    if (!result.isObject()) return parts;
    // Counted rather than compared with end() at every step.
    auto it = result.begin();
    for (Json::ArrayIndex left = result.size(); left != 0; --left, ++it) {
        const char* nameEnd = nullptr;
        const char* name = it.memberName(&nameEnd);
        const auto length = static_cast<std::size_t>(nameEnd - name);
        if (isName(name, length, KeyStr::KEY_ACT)) {
            parts.act = &*it;
        } else if (isName(name, length, KeyStr::KEY_ID)) {
            parts.id = &*it;
        } else if (isName(name, length, KeyStr::KEY_ERR)) {
            parts.err = &*it;
        } else if (isName(name, length, KeyStr::KEY_RESPONSE)) {
            parts.response = &*it;
        }
    }
    return parts;
}

// Codes a request answers with for an ordinary outcome, which its callback
// reads: a friend search's "nobody found" ends no session.
bool isAnswerErr(int actionID, int err) {
    return actionID == ActCmdFriendSearch::kCmdID && err == ActCmdFriendSearch::kErrNobodyFound;
}

}  // namespace

void ActCmdMgr::registerReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("CslTown::ActCmdMgr", [] {
        msLastErr = 0;
        msLastCmdID = 0;
        msbLastAnswerHadRubies = false;
    });
}

ActCmdMgr* ActCmdMgr::create() {
    auto* queue = new ActCmdMgr();
    if (!queue->init()) {
        delete queue;
        return nullptr;
    }
    queue->autorelease();
    return queue;
}

bool ActCmdMgr::init() {
    if (!engine::Node::init()) return false;
    registerReset();
    scheduleUpdate();
    return true;
}

ActCmdMgr::~ActCmdMgr() {
    HTTPDataMediator::forgetReceiver(this);
    releaseEntries(mReqCmdArr);
}

void ActCmdMgr::releaseEntries(std::vector<ReqCmd>& entries) {
    std::vector<ReqCmd> dropped;
    dropped.swap(entries);
    for (ReqCmd& entry : dropped) engine::safeRelease(entry.target);
}

const char* ActCmdMgr::ActIDToActString(int id) {
    if (id < 0 || id >= kActCmdTableSize) return "";
    return cpActCmdTable[id];
}

namespace {

// The action paths by text, for routing every answered action: open
// addressing over a hash of whole words, no string made, the first ID of a
// path winning.
class ActPathIndex {
public:
    ActPathIndex() {
        for (int id = 0; id < kActCmdTableSize; ++id) {
            const char* path = cpActCmdTable[id];
            const std::size_t length = std::strlen(path);
            Slot& slot = slots_[slotOf(path, length)];
            if (slot.path) continue;
            slot.path = path;
            slot.length = length;
            slot.id = id;
        }
    }
    int idOf(const char* path) const {
        const Slot& slot = slots_[slotOf(path, std::strlen(path))];
        return slot.path ? slot.id : -1;
    }

private:
    static constexpr std::size_t kSlots = 1024;  // a power of two, under a quarter full
    static_assert(kActCmdTableSize * 4 <= kSlots, "the path index fills up");

    struct Slot {
        const char* path = nullptr;
        std::size_t length = 0;
        int id = -1;
    };
    Slot slots_[kSlots];

    static std::size_t hashOf(const char* text, std::size_t length) {
        uint64_t mix = length;
        std::size_t i = 0;
        for (; i + 8 <= length; i += 8) {
            uint64_t word;
            std::memcpy(&word, text + i, 8);
            mix = (mix ^ word) * 0x9E3779B97F4A7C15ull;
        }
        uint64_t tail = 0;
        for (; i < length; ++i) tail = tail << 8 | static_cast<unsigned char>(text[i]);
        mix = (mix ^ tail) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mix >> 40);
    }
    // The path's slot, or the empty one where it would go.
    std::size_t slotOf(const char* path, std::size_t length) const {
        for (std::size_t i = hashOf(path, length) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
            const Slot& slot = slots_[i];
            if (!slot.path || (slot.length == length && std::memcmp(slot.path, path, length) == 0)) return i;
        }
    }
};

}  // namespace

int ActCmdMgr::ActStringToActID(const char* path) {
    if (!path) return -1;
    static const ActPathIndex index;
    return index.idOf(path);
}

int ActCmdMgr::getCmdID() {
    int id = mNextID;
    mNextID = id >= kMaxCmdID ? 1 : id + 1;
    return id;
}

int ActCmdMgr::add(const ActCmdBase& cmd) {
    if (!mbEnable) return 0;
    int id = getCmdID();
    // The running fields ("id", "pastSec", "vsvrTime") are written beside
    // the request's own members.
    cmd.queue(id, mActions[id]);
    ReqCmd entry;
    entry.id = id;
    entry.actionID = cmd.getCmdID();
    engine::safeAssign(entry.target, cmd.getTarget());
    entry.callback = cmd.getCallback();
    mReqCmdArr.push_back(entry);
    mBatchTimer = kBatchDelay;
    return id;
}

int ActCmdMgr::sendImmediately() {
    if (!mActions.empty()) mbForced = true;
    return getCmdCount();
}

bool ActCmdMgr::isIncludeActCmd(int actionID) const {
    return std::any_of(mReqCmdArr.begin(), mReqCmdArr.end(),
                       [actionID](const ReqCmd& entry) { return entry.actionID == actionID; });
}

bool ActCmdMgr::isIncludeActCmd(const std::vector<int>& actionIDs) const {
    return std::any_of(actionIDs.begin(), actionIDs.end(), [this](int id) { return isIncludeActCmd(id); });
}

void ActCmdMgr::removeByTarget(engine::Ref* target) {
    std::vector<ReqCmd> dropped;
    auto keep = std::stable_partition(mReqCmdArr.begin(), mReqCmdArr.end(),
                                      [target](const ReqCmd& entry) { return entry.target != target; });
    dropped.assign(keep, mReqCmdArr.end());
    mReqCmdArr.erase(keep, mReqCmdArr.end());
    releaseEntries(dropped);
}

void ActCmdMgr::clearReqCmdArr() { releaseEntries(mReqCmdArr); }

void ActCmdMgr::update(float dt) {
    if (mbInFlight) return;
    if (mbForced) {
        mbForced = false;
        send();
        return;
    }
    if (mActions.empty()) return;
    mBatchTimer -= dt;
    if (mBatchTimer <= 0.f) {
        mBatchTimer = 0.f;
        send();
    }
}

void ActCmdMgr::cleanup() {
    // The scene that ran this queue is ending: nothing it asked for may
    // reach its screens any more.
    HTTPDataMediator::forgetReceiver(this);
    mbInFlight = false;
    releaseEntries(mReqCmdArr);
    engine::Node::cleanup();
}

void ActCmdMgr::send() {
    if (mActions.empty()) return;
    int64_t now = Util::DateTime::millisecNow();
    std::map<int, ActCmdBase::Queued> sending;
    sending.swap(mActions);
    std::vector<HTTPDataMediator::BatchAction> batch;
    batch.reserve(sending.size());
    mSentIDs.clear();
    bool acceptEncoding = false;
    for (const auto& queued : sending) {
        const ActCmdBase::Queued& action = queued.second;
        batch.push_back(action.batchAction(queued.first, static_cast<int>((now - action.createMsec) / 1000)));
        mSentIDs.push_back(queued.first);
        acceptEncoding = acceptEncoding || action.acceptEncoding;
    }
    mbInFlight = true;
    // Set just before the post that clears it, so no other request takes it.
    if (acceptEncoding) HTTPDataMediator::msbAcceptEncodeing = true;
    HTTPDataMediator::requestBatch(batch.data(), batch.size(), this, httpcallback_selector(ActCmdMgr::onHttp), false);
}

void ActCmdMgr::onHttp(void* answer, int, const char*, void*) {
    retain();  // a callback may remove this queue from its scene
    auto* value = static_cast<Json::Value*>(answer);
    if (value) {
        const Json::Value& a = *value;
        const Json::Value& playerInfo = JsonValue::member(a, KeyStr::KEY_PLAYER_INFO);
        if (JsonValue::has(a, KeyStr::KEY_PLAYER_INFO)) UpdateCurrentUserWithJson(playerInfo);
        msbLastAnswerHadRubies = JsonValue::has(playerInfo, KeyStr::KEY_RUBY_COUNT);

        // Routed from the answer itself: its owner (the HTTP manager's
        // delivery) outlives this call, and callbacks only read their part.
        const Json::Value& results = JsonValue::getArray(a, KeyStr::KEY_ACT_RESULT);
        const Json::Value* const none = &JsonValue::null();
        for (const Json::Value& result : results) {
            const ActResult parts = readActResult(result, none);
            int err = JsonValue::toInt(*parts.err, 0);
            int id = JsonValue::toInt(*parts.id, 0);
            int actionID = ActStringToActID(parts.act->isString() ? parts.act->asCString() : "");
            auto it = std::find_if(mReqCmdArr.begin(), mReqCmdArr.end(), [id, actionID](const ReqCmd& entry) {
                return entry.id == id && entry.actionID == actionID;
            });
            // A code the request itself answers with (a search's "nobody
            // found") goes to its callback alone.
            const bool answered = it != mReqCmdArr.end() && isAnswerErr(actionID, err);
            if (!answered) handleErr(err);
            msLastErr = err;
            msLastCmdID = actionID;
            if (it == mReqCmdArr.end()) continue;
            ReqCmd entry = *it;  // owns the target's reference from here
            mReqCmdArr.erase(it);
            decodeActResponse(entry, err, *parts.response);
            engine::safeRelease(entry.target);
        }
        if (playerInfo.isObject() && !playerInfo.empty() && mReqCmdArr.empty()) kickCounterEffects(playerInfo);
    } else {
        // No answer will ever come for this batch: let its requests and
        // their screens go.
        releaseSentEntries();
    }
    mSentIDs.clear();
    mbInFlight = false;
    release();
}

void ActCmdMgr::releaseSentEntries() {
    std::vector<ReqCmd> dropped;
    auto keep = std::stable_partition(mReqCmdArr.begin(), mReqCmdArr.end(), [this](const ReqCmd& entry) {
        return std::find(mSentIDs.begin(), mSentIDs.end(), entry.id) == mSentIDs.end();
    });
    dropped.assign(keep, mReqCmdArr.end());
    mReqCmdArr.erase(keep, mReqCmdArr.end());
    releaseEntries(dropped);
}

void ActCmdMgr::kickCounterEffects(const Json::Value& playerInfo) {
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (!hud) return;
    if (JsonValue::has(playerInfo, "keenCount")) hud->kickKeenEffect();
    if (JsonValue::has(playerInfo, "foodCount")) hud->kickFoodEffect(kCropSEKind);
    if (JsonValue::has(playerInfo, "rubyCount")) hud->kickRubyEffect();
    if (JsonValue::has(playerInfo, "dragonMedalCount")) hud->kickDMedalEffect();
}

void ActCmdMgr::decodeActResponse(ReqCmd& entry, int err, const Json::Value& response) {
    if (entry.target && entry.callback) {
        (entry.target->*(entry.callback))(response);
    } else if (err != 0) {
        ErrorDialog::createForCurScene("DLT_ERR_CONNECT", err, nullptr, nullptr);
    }
}

void ActCmdMgr::handleErr(int err) {
    // Nearly every result: no error, nothing to look up.
    if (err == 0 || !HTTPDataMediator::isFatalPhpErrCode(err)) return;
    // Closing it re-enters the town; outside the town it only reports.
    CastleTownMain* town = CastleTownMain::mpInstance;
    ErrorDialog::createForCurScene("DLT_ERR_CONNECT", err, town,
                                   town ? dialogbutton_selector(CastleTownMain::reentryDialogCallback) : nullptr);
}

}  // namespace CslTown
