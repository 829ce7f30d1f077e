/*
 * Builds the game's API requests, posts them through the HTTP manager and reads the global parts
 * of each answer before its receiver sees it. requestList and requestBatch make a body and call
 * post, which wraps the receiver in an Envelope; the answer returns through Envelope::onAnswer to
 * onHttp, which updates clock, maintenance and version state, tells the result delegate and then
 * delivers. Nearly all state is static and shared by these steps, so a registered reset has to put
 * it back by hand. The header options set for a request last for one post.
 */
#include "CastleTown/HTTPDataMediator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CastleTown/KeyStr.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/PreVersionUpInfo.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"
#include "libs/LibPlatformMisc/UriEncode.h"

using Util::JsonValue;

bool g_isUseSDResource = false;
float g_fSDResourceScale = 0.75f;

// Empty until loadAuthID has found an ID in the save data; from then on the copy here is used.
std::string HTTPDataMediator::mAuthID;
unsigned int HTTPDataMediator::mSessionKey = 0;
bool HTTPDataMediator::mbIsReview = false;
HTTPDataMediator::ResultDelegate* HTTPDataMediator::mpResultDelegate = nullptr;
// This flag and the next apply to the coming post alone, which clears both once the request is
// handed over.
bool HTTPDataMediator::msbAcceptEncodeing = false;
bool HTTPDataMediator::msbEncodeing = false;
int HTTPDataMediator::msiAssetVersion = 0;
bool HTTPDataMediator::msbRequireAssetDownload = false;
// The plain versions are those already seen, the Future ones those last announced by the server; a
// Future of 0 means that nothing is waiting.
int HTTPDataMediator::msiInfoVersion = 0;
int HTTPDataMediator::msiTopicsVersion = 0;
int HTTPDataMediator::msiInfoVersionFuture = 0;
int HTTPDataMediator::msiTopicsVersionFuture = 0;
// This and the local time below are set as a pair at one moment. Their difference is the server's
// lead, so neither may be changed alone.
Util::DateTime HTTPDataMediator::msLastServerTime;
Util::DateTime HTTPDataMediator::msLastLocalTime;
Util::DateTime HTTPDataMediator::msVirtualServerTime;
std::string HTTPDataMediator::msDeviceName;
std::string HTTPDataMediator::msSystemVersion;

namespace {

// Record 11 keeps the versions the player has seen.
constexpr int kVersionRecord = 11;

const int kFatalCodes[] = {1000,  1002,  9999,  10000, 10001, 10002, 10003, 10004, 10025, 10026, 10028,
                           10200, 10201, 10202, 10223, 10225, 10226, 10227, 10229, 10233, 10235};

// The global parts of an answer, found in one pass over its members instead
// of a lookup or two each (null where missing).
struct GlobalParts {
    const Json::Value* serverTime = nullptr;
    const Json::Value* maintenance = nullptr;
    const Json::Value* appReleaseInfo = nullptr;
    const Json::Value* result = nullptr;
    const Json::Value* assetsInfo = nullptr;
};

// The pointers returned lead into the answer itself, so they hold only while that value lives
// unchanged. An answer that is not an object gives all nulls.
GlobalParts readGlobalParts(const Json::Value& answer) {
    GlobalParts parts;
    if (!answer.isObject()) return parts;
    // The lengths are taken once per answer, so that most names can be ruled out by length before
    // any bytes are compared.
    const struct {
        const char* name;
        std::size_t length;
        const Json::Value* GlobalParts::*part;
    } kParts[] = {
        {KeyStr::KEY_SERVER_TIME, std::strlen(KeyStr::KEY_SERVER_TIME), &GlobalParts::serverTime},
        {KeyStr::KEY_MAINTENANCE, std::strlen(KeyStr::KEY_MAINTENANCE), &GlobalParts::maintenance},
        {KeyStr::KEY_APP_RELEASE_INFO, std::strlen(KeyStr::KEY_APP_RELEASE_INFO), &GlobalParts::appReleaseInfo},
        {KeyStr::KEY_RESULT, std::strlen(KeyStr::KEY_RESULT), &GlobalParts::result},
        {KeyStr::KEY_ASSETS_INFO, std::strlen(KeyStr::KEY_ASSETS_INFO), &GlobalParts::assetsInfo},
    };
    auto it = answer.begin();
    for (Json::ArrayIndex left = answer.size(); left != 0; --left, ++it) {
        const char* nameEnd = nullptr;
        // The name is read in place with its end, which avoids building a string for each member.
        const char* name = it.memberName(&nameEnd);
        const auto length = static_cast<std::size_t>(nameEnd - name);
        for (const auto& known : kParts) {
            if (known.length == length && std::memcmp(known.name, name, length) == 0) {
                parts.*known.part = &*it;
                break;
            }
        }
    }
    return parts;
}

}  // namespace

// One envelope on its way: the HTTP manager holds it (as the callback
// target) until the answer came or the retries ran out, and it holds the
// receiver of that answer.
class HTTPDataMediator::Envelope : public engine::Ref {
public:
    static Envelope* create(engine::Ref* target, Util::SEL_HttpCallBack callback) {
        auto* envelope = new Envelope(target, callback);
        envelope->autorelease();
        return envelope;
    }

    // The receiver is let go while this envelope is still listed; only then does the raw pointer
    // leave the list, which would otherwise dangle.
    ~Envelope() override {
        forget();
        auto& all = live();
        all.erase(std::remove(all.begin(), all.end(), this), all.end());
    }

    // Passes itself on as the user data, which is how onHttp finds the receiver to deliver to.
    void onAnswer(void* answer, int length, const char* tag, void*) {
        HTTPDataMediator::onHttp(answer, length, tag, this);
    }

    // Calls the receiver once, then lets it go.
    void deliver(void* answer, int length, const char* tag) {
        // The members are emptied before the call, so a callback that asks for this receiver to be
        // forgotten finds nothing here and cannot release it twice. The reference in the local
        // variable keeps the receiver alive until the callback has returned.
        engine::Ref* target = target_;
        Util::SEL_HttpCallBack callback = callback_;
        target_ = nullptr;
        callback_ = nullptr;
        if (target && callback) (target->*callback)(answer, length, tag, nullptr);
        engine::safeRelease(target);
    }

    // The receiver's pointer is cleared before it is let go: its destructor
    // may ask every envelope to forget it again.
    void forget() {
        engine::Ref* target = target_;
        target_ = nullptr;
        callback_ = nullptr;
        if (target) target->release();
    }

    engine::Ref* target() const { return target_; }

    static std::vector<Envelope*>& live() {
        static std::vector<Envelope*> envelopes;
        return envelopes;
    }

private:
    Envelope(engine::Ref* target, Util::SEL_HttpCallBack callback) : callback_(callback) {
        engine::safeAssign(target_, target);
        // The list holds plain pointers and no references: it must not keep an envelope alive,
        // only make it findable.
        live().push_back(this);
    }

    engine::Ref* target_ = nullptr;
    Util::SEL_HttpCallBack callback_ = nullptr;
};

HTTPDataMediator::ResultDelegate::~ResultDelegate() { HTTPDataMediator::clearResultDelegate(this); }

// May be called from any entry point; the static flag lets only the first call register. A static
// added to this class also needs its line in the reset below, or its value would survive into the
// next run of the state.
void HTTPDataMediator::registerReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("HTTPDataMediator", [] {
        delete Singleton<HTTPDataMediator>::mpInstance;
        // What the HTTP manager still holds goes with its own reset; none of
        // it may reach a receiver any more.
        for (Envelope* envelope : Envelope::live()) envelope->forget();
        mAuthID.clear();
        mSessionKey = 0;
        mbIsReview = false;
        mpResultDelegate = nullptr;
        msbAcceptEncodeing = false;
        msbEncodeing = false;
        msiAssetVersion = 0;
        msbRequireAssetDownload = false;
        msiInfoVersion = 0;
        msiTopicsVersion = 0;
        msiInfoVersionFuture = 0;
        msiTopicsVersionFuture = 0;
        msLastServerTime.clear();
        msLastLocalTime.clear();
        msVirtualServerTime.clear();
        msDeviceName.clear();
        msSystemVersion.clear();
        setImmediateTimeOutSec(kImmediateConnectTimeOutSec, kImmediateTotalTimeOutSec);
        g_isUseSDResource = false;
        g_fSDResourceScale = 0.75f;
    });
}

// The comma expression registers the reset during static initialisation, before any object of the
// class is needed.
const bool HTTPDataMediator::msResetRegistered = (HTTPDataMediator::registerReset(), true);

HTTPDataMediator::HTTPDataMediator() : Singleton<HTTPDataMediator>(this) {
    registerReset();
    // Requests that run out of retries are then reported to onErrRetryMax or onDownloadErrRetryMax
    // of this object.
    Util::HttpManager::getInstance()->setErrDelegate(this);
    mpResultDelegate = nullptr;
    msbAcceptEncodeing = false;
    msbEncodeing = false;
    // 0 stands for not loaded yet. A version already taken from an answer is therefore kept when
    // the object is made anew, and the saved one is not read over it.
    if (msiAssetVersion == 0) msiAssetVersion = Util::SaveData::getInt(kVersionRecord, "ASSET_VERSION", 0);
    if (msiInfoVersion == 0) {
        msiInfoVersion = Util::SaveData::getInt(kVersionRecord, "INFO_VERSION", 0);
        msiInfoVersionFuture = 0;
    }
    if (msiTopicsVersion == 0) {
        msiTopicsVersion = Util::SaveData::getInt(kVersionRecord, "TOPICS_VERSION", 0);
        msiTopicsVersionFuture = 0;
    }
}

HTTPDataMediator::~HTTPDataMediator() {
    Util::HttpManager* manager = Util::HttpManager::existingInstance();
    // Takes back only its own registration; a delegate set by someone else in the meantime stays.
    if (manager && manager->getErrDelegate() == this) manager->setErrDelegate(nullptr);
}

// --- envelopes -------------------------------------------------------------------

void HTTPDataMediator::addResolution(Json::Value& object) {
    object[Json::StaticString(KeyStr::KEY_RESO)] = g_isUseSDResource ? 1 : 2;
}

bool HTTPDataMediator::loadAuthID() {
    registerReset();
    if (mAuthID.empty()) {
        // Read into a local string first, so a failed read leaves mAuthID empty and the next call
        // tries again.
        std::string id;
        if (Util::SaveData::getAuthID(id)) mAuthID = id;
    }
    return !mAuthID.empty();
}

namespace {

// The compact text is written into a buffer kept between requests (only the
// main thread posts); one far larger than usual is let go afterwards.
std::string& keptText() {
    static std::string text;
    // Clearing keeps the capacity, which is the point of the buffer. Each call returns the same
    // string, so the text of an earlier call is gone.
    text.clear();
    return text;
}

}  // namespace

void HTTPDataMediator::encodeBody(const std::string& text, std::string& out) {
    constexpr std::size_t kKeptTextCapacity = 64 * 1024;
    out = "data=";
    libplatformmisc::uriEncodeAppend(out, text.data(), text.size());
    // Must come after the encoding, since text can be this very buffer. Swapping with an empty
    // string gives up the memory, where clear would keep it.
    if (text.capacity() > kKeptTextCapacity) std::string().swap(keptText());
}

void HTTPDataMediator::makeRequestBody(const Json::Value& envelope, std::string& out) {
    std::string& text = keptText();
    JsonValue::appendCompactString(text, envelope, true);
    encodeBody(text, out);
}

void HTTPDataMediator::makeEnvelopeBody(Json::Value& envelope, bool withoutAccount, std::string& out) {
    // Taken rather than copied: a batch's envelope is large, and no caller
    // reads it again. Its keys are the program's own constants, not copied.
    Json::Value sent(Json::objectValue);
    // The caller's envelope is left as an empty object. One that is not an object is ignored, and
    // the request then carries the common members alone.
    if (envelope.isObject()) sent.swap(envelope);
    if (!withoutAccount && loadAuthID()) sent[Json::StaticString(KeyStr::KEY_AUTH_ID)] = mAuthID;
    // The common members are set after the swap, so they replace any of the same name that the
    // caller had put in.
    sent[Json::StaticString(KeyStr::KEY_SESSION_KEY)] = mSessionKey;
    sent[Json::StaticString(KeyStr::KEY_APP_VER)] = Json::StaticString(kAppVersionNumberText);
    sent[Json::StaticString(KeyStr::KEY_PLATFORM)] = Json::StaticString(kPlatform);
    addResolution(sent);
    makeRequestBody(sent, out);
}

void HTTPDataMediator::makeBatchBody(const BatchAction* actions, std::size_t count, bool withoutAccount,
                                     std::string& out) {
    // The body makeEnvelopeBody gives for an envelope of these actions, with
    // no tree built for it and no text of its own: each piece is encoded as
    // it is written, the envelope's members in the library's order of names.
    constexpr std::size_t kBytesPerAction = 320;  // a first guess, grown as needed
    out.clear();
    // For 3 actions this reserves 128 + 3 * 320 = 1088 bytes up front.
    out.reserve(128 + count * kBytesPerAction);
    // Written before the writer starts, because the form field's name and its equals sign must not
    // be percent-encoded. Assigning keeps the capacity reserved above.
    out = "data=";
    JsonValue::Writer text(out, JsonValue::TextForm::kPercentEncoded);
    const auto key = [&text](const char* name) {
        text.quoted(name);
        text.text(":", 1);
    };
    text.text("{", 1);
    // The order of the members is fixed by hand from here on. A new or renamed key has to go to
    // its sorted place, and into makeEnvelopeBody too, or the two bodies differ.
    key(KeyStr::KEY_APP_VER);
    text.quoted(kAppVersionNumberText);
    text.text(",", 1);
    key(KeyStr::KEY_ACTIONS);
    text.text("[", 1);
    for (std::size_t i = 0; i < count; ++i) {
        const BatchAction& action = actions[i];
        if (i > 0) text.text(",", 1);
        // An action with prepared text lacks only its seconds, which are written in at pastSecAt.
        // With 20 characters, pastSecAt 8 and pastSec 5, the output is the first 8, then 5, then
        // the other 12. The action's id, members and vsvrTime are not read in this case.
        if (action.text) {
            const std::string& written = *action.text;
            // An offset beyond the text is cut to its length, so the number goes to the end
            // instead of the copy reading past it.
            const std::size_t at = std::min(action.pastSecAt, written.size());
            text.text(written.data(), at);
            text.integer(action.pastSec);
            text.text(written.data() + at, written.size() - at);
            continue;
        }
        const Json::Value id(action.id);
        const Json::Value pastSec(action.pastSec);
        // A missing time is sent as an empty string. StaticString does not copy, so the action's
        // text must last until the object is written below.
        const Json::Value vsvrTime(Json::StaticString(action.vsvrTime ? action.vsvrTime : ""));
        const JsonValue::Member running[] = {
            {KeyStr::KEY_ID, &id}, {KeyStr::KEY_PAST_SEC, &pastSec}, {KeyStr::KEY_VSVR_TIME, &vsvrTime}};
        text.object(action.members ? *action.members : JsonValue::null(), running, sizeof running / sizeof running[0]);
    }
    text.text("]", 1);
    // Without an ID the member is left out altogether rather than sent empty.
    if (!withoutAccount && loadAuthID()) {
        text.text(",", 1);
        key(KeyStr::KEY_AUTH_ID);
        text.quoted(mAuthID.data(), mAuthID.size());
    }
    text.text(",", 1);
    key(KeyStr::KEY_PLATFORM);
    text.quoted(kPlatform);
    text.text(",", 1);
    key(KeyStr::KEY_RESO);
    text.text(g_isUseSDResource ? "1" : "2", 1);
    text.text(",", 1);
    key(KeyStr::KEY_SESSION_KEY);
    text.value(Json::Value(mSessionKey));
    text.text("}\n", 2);
}

bool HTTPDataMediator::makeHeaderOfManager(bool withoutAccount) {
    Util::HttpManager* manager = Util::HttpManager::getInstance();
    // The manager is shared, so headers of the previous request would otherwise go out again with
    // this one.
    manager->clearHeader();
    manager->addHeader(KeyStr::KEY_APP_VER, kAppVersionText);
    manager->addHeader(KeyStr::KEY_PLATFORM, kPlatform);
    manager->addHeader(KeyStr::KEY_RESO, g_isUseSDResource ? "1" : "2");
    if (msbAcceptEncodeing) manager->addOption_AcceptEncording();
    if (msbEncodeing) manager->addOption_Encording();
    if (withoutAccount) return true;
    // The general headers are already in place here; false means only that the account header is
    // missing.
    if (!loadAuthID()) return false;
    manager->addAccountHeader(KeyStr::KEY_HEADER_AUTH_ID, mAuthID.c_str());
    return true;
}

void HTTPDataMediator::post(const std::string& body, engine::Ref* target, Util::SEL_HttpCallBack callback,
                            bool withoutAccount) {
    makeHeaderOfManager(withoutAccount);  // without an id the envelope goes without the header
    Envelope* receiver = Envelope::create(target, callback);
    Util::HttpManager::getInstance()->post(kApiPath, body.c_str(), receiver,
                                           httpcallback_selector(Envelope::onAnswer), "", nullptr);
    msbEncodeing = false;
    msbAcceptEncodeing = false;
}

bool HTTPDataMediator::requestList(Json::Value& envelope, engine::Ref* target, Util::SEL_HttpCallBack callback,
                                   bool withoutAccount) {
    registerReset();
    std::string body;
    // Empties the caller's envelope, so it cannot be sent a second time.
    makeEnvelopeBody(envelope, withoutAccount, body);
    post(body, target, callback, withoutAccount);
    return true;
}

bool HTTPDataMediator::requestBatch(const BatchAction* actions, std::size_t count, engine::Ref* target,
                                    Util::SEL_HttpCallBack callback, bool withoutAccount) {
    registerReset();
    std::string body;
    makeBatchBody(actions, count, withoutAccount, body);
    post(body, target, callback, withoutAccount);
    return true;
}

void HTTPDataMediator::forgetReceiver(engine::Ref* target) {
    if (!target) return;
    // Goes through the whole list, as one receiver can wait for several answers. A forgotten
    // envelope stays listed until it is destroyed, and getOutstandingCount still counts it.
    for (Envelope* envelope : Envelope::live()) {
        if (envelope->target() == target) envelope->forget();
    }
}

std::size_t HTTPDataMediator::getOutstandingCount() { return Envelope::live().size(); }

// --- answers ---------------------------------------------------------------------

void HTTPDataMediator::onHttp(void* answer, int length, const char* tag, void* userData) {
    registerReset();
    auto* value = static_cast<Json::Value*>(answer);
    // A null answer skips the global parts but still reaches the receiver at the end, which has to
    // cope with it.
    if (value && !value->isNull()) {
        const GlobalParts parts = readGlobalParts(*value);
        if (parts.serverTime) {
            // A time that does not read would move every timer to 1970.
            Util::DateTime serverTime;
            serverTime.parse(parts.serverTime->isString() ? parts.serverTime->asCString() : nullptr);
            // Zero seconds counts as unread, and the former pair of times then stays in force.
            if (serverTime.mPassedSec != 0) setLastServerTime(serverTime);
        }
        if (parts.maintenance) {
            MaintenanceInfo* info = MaintenanceInfo::getInstance();
            // A member of another type leaves the stored information as it was, and the delegate
            // is told from that.
            if (parts.maintenance->isObject()) info->decode(*parts.maintenance);
            handleMaintenance(*info);
        }
        if (parts.appReleaseInfo) PreVersionUpInfo::getInstance()->decode(*parts.appReleaseInfo);
        // Lets the answer's own result go before the asset notice. With result 5 and a new asset
        // version the delegate hears only of the app version, yet the asset version is stored and
        // the download flag set all the same.
        bool resultHandled = false;
        if (parts.result && parts.result->isInt()) {
            int result = JsonValue::toInt(*parts.result);
            if (result != 0) {
                handleResult(result);
                resultHandled = true;
            }
        }
        if (parts.assetsInfo) {
            const Json::Value& assets = *parts.assetsInfo;
            if (JsonValue::isInt(assets, KeyStr::KEY_RELEASE_VERSION)) {
                int release = JsonValue::getInt(assets, KeyStr::KEY_RELEASE_VERSION);
                // Any difference counts, a lower number too. If 120 is held and 121 arrives, 121
                // is stored at once, so the next answer with 121 raises no further notice.
                if (release != msiAssetVersion) {
                    msiAssetVersion = release;
                    msbRequireAssetDownload = true;
                    if (!resultHandled) handleResult(4);
                }
            }
            // These only wait in the Future fields; resetInfoVersion makes them the seen versions.
            JsonValue::readInt(assets, KeyStr::KEY_INFO_VERSION, msiInfoVersionFuture);
            JsonValue::readInt(assets, KeyStr::KEY_TOPICS_VERSION, msiTopicsVersionFuture);
        }
    }
    auto* envelope = static_cast<Envelope*>(userData);
    // Delivered last, so that the receiver already finds the new server time and versions.
    if (envelope) envelope->deliver(answer, length, tag);
}

void HTTPDataMediator::onErrRetryMax(const char*, void*, Util::HttpErrDelegate::ErrReason reason) {
    if (mpResultDelegate) mpResultDelegate->onErrRetryMax(toPhpErrCode(reason));
}

void HTTPDataMediator::onDownloadErrRetryMax(const char*, void*, Util::HttpErrDelegate::ErrReason reason) {
    if (mpResultDelegate) mpResultDelegate->onDownloadErrRetryMax(toPhpErrCode(reason));
}

EPhpErrCode HTTPDataMediator::toPhpErrCode(Util::HttpErrDelegate::ErrReason reason) {
    // kReasonOther becomes 3 and each other reason becomes 2.
    return reason == Util::HttpErrDelegate::kReasonOther ? 3 : 2;
}

void HTTPDataMediator::handleMaintenance(MaintenanceInfo& info) {
    if (!mpResultDelegate) return;
    if (info.mbMainte) mpResultDelegate->onResultMaintenance();
    // The first call may have cleared the delegate.
    if (info.mbBattleMainte && mpResultDelegate) mpResultDelegate->onResultBattleMaintenance();
}

void HTTPDataMediator::handleResult(int code) {
    if (!mpResultDelegate) return;
    switch (code) {
        case 4: mpResultDelegate->onResultAssetBundleVersion(); break;
        case 5: mpResultDelegate->onResultAppVersion(); break;
        case 10000: mpResultDelegate->onResultUnknown(); break;
        // Other codes cause no call here, although onHttp still counts them as handled.
        default: break;
    }
}

bool HTTPDataMediator::isFatalPhpErrCode(EPhpErrCode code) {
    return std::find(std::begin(kFatalCodes), std::end(kFatalCodes), code) != std::end(kFatalCodes);
}

// --- versions and time -----------------------------------------------------------

void HTTPDataMediator::resetInfoVersion() {
    registerReset();
    // With 7 seen and 9 waiting, 9 becomes the seen version and the waiting one returns to 0. With
    // nothing waiting the seen version stays.
    if (msiInfoVersionFuture != 0) msiInfoVersion = msiInfoVersionFuture;
    if (msiTopicsVersionFuture != 0) msiTopicsVersion = msiTopicsVersionFuture;
    msiInfoVersionFuture = 0;
    msiTopicsVersionFuture = 0;
}

bool HTTPDataMediator::isNextInfo(bool topics) {
    int future = topics ? msiTopicsVersionFuture : msiInfoVersionFuture;
    int seen = topics ? msiTopicsVersion : msiInfoVersion;
    // With 7 seen, a waiting 9 gives true, while a waiting 7 or 0 gives false.
    return future != 0 && future != seen;
}

void HTTPDataMediator::setLastServerTime(const Util::DateTime& serverTime) {
    registerReset();
    msLastServerTime = serverTime;
    // The local clock is read right here, so that both times describe the same moment.
    msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
}

const Util::DateTime& HTTPDataMediator::getVirtualServerTime() {
    // If the server said 10000 ms when the local clock stood at 4000, the lead is 6000, and at
    // local 4500 the result is 10500. Before any server time has come the two dates are equal, so
    // the result is the local time.
    int64_t lead = msLastServerTime.getPastMsec() - msLastLocalTime.getPastMsec();
    msVirtualServerTime.setPastMsec(Util::DateTime::millisecNow() + lead);
    // The reference is to one shared date that the next call overwrites; a caller that wants to
    // keep the time must copy it.
    return msVirtualServerTime;
}
