// The one-action envelopes of the start-up steps and the blocking request.

#include <curl/curl.h>

#include <memory>

#include "CastleTown/ActCmdSaveClashReport.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"

using Util::JsonValue;

namespace {

// Both limits start at the header's defaults, 5 s to connect and 15 s in total. requestImmediately
// reads them afresh for each transfer, so a change counts from the next one.
int gImmediateConnectTimeOutSec = HTTPDataMediator::kImmediateConnectTimeOutSec;
int gImmediateTotalTimeOutSec = HTTPDataMediator::kImmediateTotalTimeOutSec;

// The members registParams may take over from the caller's account value. Anything else in that
// value is not sent.
const char* const kAccountMembers[] = {"openid", "openkey", "userip", "accessToken", "channel", "uid"};

// Builds the action members shared by requestRegist and requestRegist2. A null name becomes an
// empty string, while a null token leaves its member out altogether.
Json::Value registParams(unsigned char type, const char* token, const char* name, const Json::Value& account) {
    Json::Value params(Json::objectValue);
    params[KeyStr::KEY_NAME] = name ? name : "";
    params[KeyStr::KEY_TYPE] = static_cast<int>(type);
    if (token) params[KeyStr::KEY_TOKEN] = token;
    params[KeyStr::KEY_PLATFORM] = HTTPDataMediator::kPlatformNumber;
    params[KeyStr::KEY_RESO] = g_isUseSDResource ? 1 : 2;
    // Copies just the listed members that are present: an account with "openid" and "foo" adds
    // "openid" alone, and an empty one adds nothing.
    for (const char* key : kAccountMembers) {
        if (JsonValue::has(account, key)) params[key] = JsonValue::member(account, key);
    }
    return params;
}

// libcurl aborts a transfer when the write callback returns fewer bytes than it was handed, so the
// full amount is reported: size 1 and count 512 give 512. With no callback set, libcurl would
// write the answer to stdout.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Owns the easy handle and its header list for one blocking transfer. libcurl does not copy the
// list, so the handle is cleaned up before the list is freed.
struct CurlHandle {
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

}  // namespace

// The values go to libcurl as they are. There a total of 0 means no limit at all, which would let
// the calling thread wait without end.
void HTTPDataMediator::setImmediateTimeOutSec(int connectSeconds, int totalSeconds) {
    registerReset();
    gImmediateConnectTimeOutSec = connectSeconds;
    gImmediateTotalTimeOutSec = totalSeconds;
}

// Works on a copy of the parameters, with an empty object in place of anything that is not an
// object. The path and id are written last and so replace members of the same names: "user/rename"
// with a name gives one action holding that name, "id" 1 and "act" "user/rename".
bool HTTPDataMediator::requestOne(const char* path, const Json::Value& params, engine::Ref* target,
                                  Util::SEL_HttpCallBack callback, bool withoutAccount) {
    Json::Value action = params.isObject() ? params : Json::Value(Json::objectValue);
    action[KeyStr::KEY_ID] = 1;
    action[KeyStr::KEY_ACT] = path ? path : "";
    Json::Value envelope(Json::objectValue);
    envelope[KeyStr::KEY_ACTIONS].append(action);
    return requestList(envelope, target, callback, withoutAccount);
}

bool HTTPDataMediator::requestRegist(unsigned char type, const char* token, const char* name, engine::Ref* target,
                                     Util::SEL_HttpCallBack callback, const Json::Value& account) {
    return requestOne("user/regist", registParams(type, token, name, account), target, callback, true);
}

bool HTTPDataMediator::requestRegist(const char* name, engine::Ref* target, Util::SEL_HttpCallBack callback) {
    Json::Value params(Json::objectValue);
    params[KeyStr::KEY_NAME] = name ? name : "";
    params[KeyStr::KEY_PLATFORM] = kPlatformNumber;
    addResolution(params);
    return requestOne("user/regist", params, target, callback, true);
}

bool HTTPDataMediator::requestRegist2(unsigned char type, const char* token, const char* name, engine::Ref* target,
                                      Util::SEL_HttpCallBack callback, const Json::Value& account) {
    return requestOne("user/regist2", registParams(type, token, name, account), target, callback, true);
}

// Runs before login and announce build their parameters. A device text that does not parse, or an
// empty release, leaves the value from an earlier call in place.
void HTTPDataMediator::updateDeviceInfo() {
    Json::Value device;
    if (JsonValue::parse(libplatformmisc::getDeviceIdentifier(), device)) {
        JsonValue::readString(device, "MODEL", msDeviceName);
    }
    // The system version is the device text's "VERSION.RELEASE".
    const std::string release = libplatformmisc::getSystemVersion();
    if (!release.empty()) msSystemVersion = release;
}

bool HTTPDataMediator::requestLogin(engine::Ref* target, Util::SEL_HttpCallBack callback) {
    updateDeviceInfo();
    Json::Value params(Json::objectValue);
    params[KeyStr::KEY_DEVICE_TOKEN] = libplatformmisc::getRemoteNotificationRegistrationID();
    // Name and version are left out while unknown; the device token above is set in every case.
    if (!msDeviceName.empty()) params[KeyStr::KEY_DEVICE_NAME] = msDeviceName;
    if (!msSystemVersion.empty()) params[KeyStr::KEY_OS_VERSION] = msSystemVersion;
    return requestOne("user/login", params, target, callback, false);
}

bool HTTPDataMediator::requestAnnounce(engine::Ref* target, Util::SEL_HttpCallBack callback) {
    updateDeviceInfo();
    Json::Value params(Json::objectValue);
    if (!msDeviceName.empty()) params[KeyStr::KEY_DEVICE_NAME] = msDeviceName;
    if (!msSystemVersion.empty()) params[KeyStr::KEY_OS_VERSION] = msSystemVersion;
    return requestOne("user/billboard", params, target, callback, false);
}

bool HTTPDataMediator::requestIsMaintenance(engine::Ref* target, Util::SEL_HttpCallBack callback) {
    return requestOne("castle/connect", Json::Value(Json::objectValue), target, callback, false);
}

bool HTTPDataMediator::requestAssetsGetList(engine::Ref* target, Util::SEL_HttpCallBack callback) {
    Json::Value params(Json::objectValue);
    addResolution(params);
    // Must be set before requestOne, which posts the request straight away.
    msbAcceptEncodeing = true;
    return requestOne("assets/getList", params, target, callback, false);
}

bool HTTPDataMediator::requestSetUserName(const char* name, engine::Ref* target, Util::SEL_HttpCallBack callback) {
    Json::Value params(Json::objectValue);
    params[KeyStr::KEY_NAME] = name ? name : "";
    return requestOne("user/rename", params, target, callback, false);
}

// --- the blocking request ---------------------------------------------------------

bool HTTPDataMediator::requestImmediately(const Json::Value& action, bool withoutAccount) {
    // Builds its own envelope and sends it once on its own libcurl handle; the manager supplies
    // only the URL and the headers. There is no receiver and no retry.
    registerReset();
    Json::Value sentAction = action.isObject() ? action : Json::Value(Json::objectValue);
    // This action does not pass through the queue, so the running fields are filled in here, with
    // no time elapsed. They replace members of the same names in the copy.
    sentAction[KeyStr::KEY_ID] = 1;
    sentAction[KeyStr::KEY_PAST_SEC] = 0;
    sentAction[KeyStr::KEY_VSVR_TIME] = "0";
    Json::Value envelope(Json::objectValue);
    envelope[KeyStr::KEY_ACTIONS].append(sentAction);
    // With withoutAccount set, the save records are not consulted. An unknown id just leaves the
    // member out, and the request still goes.
    if (!withoutAccount && loadAuthID()) envelope[KeyStr::KEY_AUTH_ID] = mAuthID;
    envelope[KeyStr::KEY_APP_VER] = kAppVersionNumberText;
    envelope[KeyStr::KEY_PLATFORM] = kPlatform;
    addResolution(envelope);

    std::string body;
    makeRequestBody(envelope, body);
    // Has to come before headersFor below, which reads the list rebuilt here.
    makeHeaderOfManager(withoutAccount);
    Util::HttpManager* manager = Util::HttpManager::getInstance();
    std::string url;
    manager->fullURL(kApiPath, url);

    // Runs once per process, at the first blocking request. A failure is remembered as well, and
    // later calls then skip the transfer.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (curlReady) {
        CurlHandle curl;
        bool ready = curl.easy != nullptr;
        for (const std::string& line : manager->headersFor(url)) {
            // A failed append returns null and leaves the old list intact, so the pointer moves on
            // only after success.
            if (curl_slist* grown = curl_slist_append(curl.headers, line.c_str())) curl.headers = grown;
        }
        // No 100-continue round trip.
        if (curl_slist* grown = curl_slist_append(curl.headers, "Expect:")) curl.headers = grown;
        // The first failure, or a null handle, turns ready off and skips all later options.
        // curl_easy_setopt is variadic and value keeps its exact type, so numbers must be passed
        // as long or curl_off_t, not int.
        auto set = [&](CURLoption option, auto value) {
            ready = ready && curl_easy_setopt(curl.easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, body.c_str());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        if (curl.headers) set(CURLOPT_HTTPHEADER, curl.headers);
        // The main thread waits on this transfer: it must end.
        set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(gImmediateConnectTimeOutSec));
        set(CURLOPT_TIMEOUT, static_cast<long>(gImmediateTotalTimeOutSec));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_WRITEFUNCTION, discardBody);
        // libcurl keeps only a pointer to the POST data, so body must stay alive and unchanged
        // until the transfer returns.
        if (ready) {
            CURLcode outcome = curl_easy_perform(curl.easy);
            // Only transport failures show up here. An HTTP status such as 500 still counts as
            // CURLE_OK.
            if (outcome != CURLE_OK) engine::log("HTTPDataMediator: blocking request failed: %s", curl_easy_strerror(outcome));
        }
    }
    // Reached whether or not a transfer ran, so the returned true says nothing about delivery.
    msbEncodeing = false;
    msbAcceptEncodeing = false;
    return true;
}

// A null message is reported as empty text. The caller is blocked until the transfer ends, by
// default for up to 15 s.
void HTTPDataMediator::sendLog(const char* message) {
    CslTown::ActCmdSaveClashReport report(message ? message : "");
    Json::Value action(Json::objectValue);
    report.toJson(action);
    requestImmediately(action, false);
}
