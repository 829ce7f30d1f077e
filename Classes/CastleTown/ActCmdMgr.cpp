#include "CastleTown/ActCmdMgr.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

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
    const Json::Value* act = &JsonValue::null();
    const Json::Value* id = &JsonValue::null();
    const Json::Value* err = &JsonValue::null();
    const Json::Value* response = &JsonValue::null();
};

bool isName(const char* name, std::size_t length, const char* key) {
    return std::strlen(key) == length && std::memcmp(name, key, length) == 0;
}

ActResult readActResult(const Json::Value& result) {
    ActResult parts;
    if (!result.isObject()) return parts;
    const auto end = result.end();
    for (auto it = result.begin(); it != end; ++it) {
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

int ActCmdMgr::ActStringToActID(const char* path) {
    if (!path) return -1;
    // Every answered action asks: the table is indexed once, the first ID of a path winning.
    static const std::unordered_map<std::string_view, int> ids = [] {
        std::unordered_map<std::string_view, int> index;
        index.reserve(kActCmdTableSize);
        for (int id = 0; id < kActCmdTableSize; ++id) index.emplace(cpActCmdTable[id], id);
        return index;
    }();
    auto it = ids.find(path);
    return it == ids.end() ? -1 : it->second;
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
        for (const Json::Value& result : results) {
            const ActResult parts = readActResult(result);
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
    if (!HTTPDataMediator::isFatalPhpErrCode(err)) return;
    // Closing it re-enters the town; outside the town it only reports.
    CastleTownMain* town = CastleTownMain::mpInstance;
    ErrorDialog::createForCurScene("DLT_ERR_CONNECT", err, town,
                                   town ? dialogbutton_selector(CastleTownMain::reentryDialogCallback) : nullptr);
}

}  // namespace CslTown
