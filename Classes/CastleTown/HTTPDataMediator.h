#pragma once
// The client of the game server's one HTTP API. An envelope of actions gets
// the account fields, goes out as "data=" + the URL-encoded compact JSON to
// "api/dataMediator" through the HTTP manager, and its answer is read for the
// global parts (server time, maintenance, released version, result code,
// asset and news versions) before it goes to the receiver that sent that
// envelope. Scenes that react to global events register as the result
// delegate. Also keeps the virtual server time that every timer reads.
//
// Every envelope keeps its own receiver: an answer always goes back to the
// sender of its envelope, whatever was sent after it. The receiver is
// retained until its answer arrived or the retries ran out; forgetReceiver
// drops it earlier. The account header goes only to the game-server host.
//
// State is class-wide; one instance (made by the start-up code) is the HTTP
// manager's error delegate. Main thread only.

#include <json/json.h>

#include <cstddef>
#include <string>

#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "Util/net/HttpManager.h"
#include "engine/base/Ref.h"

class MaintenanceInfo;

// A server error code, as "err" and "result" carry it.
typedef int EPhpErrCode;

// Low-definition resources are in use; set by the start-up code.
extern bool g_isUseSDResource;
// The low-definition picture scale: master value 320 / 100, or 0.75 when that
// is not above 0; set after each master data load.
extern float g_fSDResourceScale;

class HTTPDataMediator : public Singleton<HTTPDataMediator>, public engine::Ref, public Util::HttpErrDelegate {
public:
    class ResultDelegate {
    public:
        // A delegate that goes away is never called again.
        virtual ~ResultDelegate();
        virtual void onErrRetryMax(EPhpErrCode code) { (void)code; }
        virtual void onResultMaintenance() = 0;
        virtual void onResultBattleMaintenance() = 0;
        virtual void onResultAppVersion() = 0;
        virtual void onResultAssetBundleVersion() = 0;
        virtual void onResultUnknown() {}
        virtual void onDownloadErrRetryMax(EPhpErrCode code) { (void)code; }
    };

    static constexpr const char* kApiPath = "api/dataMediator";
    // The envelope's "AppVer" and the header's.
    static constexpr const char* kAppVersionNumberText = "3080000";
    static constexpr int kAppVersionNumber = 3080000;
    static constexpr const char* kAppVersionText = "3.8.0.0";
    static constexpr const char* kPlatform = "2";
    static constexpr int kPlatformNumber = 2;

    HTTPDataMediator();
    ~HTTPDataMediator() override;

    // Adds the account fields to `envelope` (whose "actions" the caller set;
    // it is taken, and left empty) and posts it; the answer goes to
    // `callback` on `target` as the unwrapped Json::Value*, or null. Returns true.
    static bool requestList(Json::Value& envelope, engine::Ref* target, Util::SEL_HttpCallBack callback,
                            bool withoutAccount);
    // One action of a batch: its own members and the running fields the
    // queue adds ("id", "pastSec", "vsvrTime"), which take the place of
    // members of the same names.
    struct BatchAction {
        const Json::Value* members;
        int id;
        int pastSec;
        const char* vsvrTime;
        // Or the action's compact text written already, with the running
        // fields, but for the value of "pastSec", which goes at `pastSecAt`.
        const std::string* text = nullptr;
        std::size_t pastSecAt = 0;
    };
    // Posts the envelope of these actions (in this order) with the account
    // fields, byte for byte what requestList sends for the same actions.
    static bool requestBatch(const BatchAction* actions, std::size_t count, engine::Ref* target,
                             Util::SEL_HttpCallBack callback, bool withoutAccount);
    // Drops `target` from every envelope still waiting for its answer.
    static void forgetReceiver(engine::Ref* target);
    // Envelopes sent whose answer has not arrived and was not given up.
    static std::size_t getOutstandingCount();

    // One-action envelopes: "id" 1 and "act" added to the parameters.
    static bool requestOne(const char* path, const Json::Value& params, engine::Ref* target,
                           Util::SEL_HttpCallBack callback, bool withoutAccount);
    static bool requestRegist(unsigned char type, const char* token, const char* name, engine::Ref* target,
                              Util::SEL_HttpCallBack callback, const Json::Value& account);
    static bool requestRegist(const char* name, engine::Ref* target, Util::SEL_HttpCallBack callback);
    static bool requestRegist2(unsigned char type, const char* token, const char* name, engine::Ref* target,
                               Util::SEL_HttpCallBack callback, const Json::Value& account);
    static bool requestLogin(engine::Ref* target, Util::SEL_HttpCallBack callback);
    static bool requestAnnounce(engine::Ref* target, Util::SEL_HttpCallBack callback);
    static bool requestIsMaintenance(engine::Ref* target, Util::SEL_HttpCallBack callback);
    // Asks for a gzip-encoded answer.
    static bool requestAssetsGetList(engine::Ref* target, Util::SEL_HttpCallBack callback);
    static bool requestSetUserName(const char* name, engine::Ref* target, Util::SEL_HttpCallBack callback);

    // A blocking transfer of one action on the calling thread, bounded by
    // the connect and total time-outs; the answer is not read. Returns true.
    static bool requestImmediately(const Json::Value& action, bool withoutAccount);
    // The log report through requestImmediately, with the account.
    static void sendLog(const char* message);
    static constexpr int kImmediateConnectTimeOutSec = 5;
    static constexpr int kImmediateTotalTimeOutSec = 15;
    static void setImmediateTimeOutSec(int connectSeconds, int totalSeconds);

    static void setResultDelegate(ResultDelegate* delegate) { mpResultDelegate = delegate; }
    static void clearResultDelegate(ResultDelegate* delegate) {
        if (mpResultDelegate == delegate) mpResultDelegate = nullptr;
    }
    // The local time plus the last server time's lead over the local time
    // when it arrived. One static value, overwritten by the next call.
    static const Util::DateTime& getVirtualServerTime();
    static void setLastServerTime(const Util::DateTime& serverTime);
    static bool isFatalPhpErrCode(EPhpErrCode code);
    static void resetInfoVersion();
    static bool isNextInfo(bool topics);
    static void handleMaintenance(MaintenanceInfo& info);
    static void handleResult(int code);
    static EPhpErrCode toPhpErrCode(Util::HttpErrDelegate::ErrReason reason);

    // The global parts of an answer, then delivery to the envelope's receiver
    // (`userData`, when it is one).
    static void onHttp(void* answer, int length, const char* tag, void* userData);
    // Rebuilds the HTTP manager's header list; false when an account header
    // was wanted and no account id is known.
    static bool makeHeaderOfManager(bool withoutAccount);
    // "data=" + the URL-encoded compact JSON of the envelope (with its line feed).
    static void makeRequestBody(const Json::Value& envelope, std::string& out);
    // The body of `envelope` taken (left empty) with the account fields added:
    // the authID unless `withoutAccount` or none is known, the session key,
    // "AppVer", "platform" and "reso".
    static void makeEnvelopeBody(Json::Value& envelope, bool withoutAccount, std::string& out);
    // The body of requestBatch, written straight from the actions.
    static void makeBatchBody(const BatchAction* actions, std::size_t count, bool withoutAccount, std::string& out);
    // Fills mAuthID from the save records while it is empty; whether it is known.
    static bool loadAuthID();

    void onErrRetryMax(const char* tag, void* userData, Util::HttpErrDelegate::ErrReason reason) override;
    void onDownloadErrRetryMax(const char* tag, void* userData, Util::HttpErrDelegate::ErrReason reason) override;

    static std::string mAuthID;
    static unsigned int mSessionKey;
    static bool mbIsReview;
    static ResultDelegate* mpResultDelegate;
    static bool msbAcceptEncodeing;
    static bool msbEncodeing;
    static int msiAssetVersion;
    static bool msbRequireAssetDownload;
    static int msiInfoVersion;
    static int msiTopicsVersion;
    static int msiInfoVersionFuture;
    static int msiTopicsVersionFuture;
    static Util::DateTime msLastServerTime;
    static Util::DateTime msLastLocalTime;
    static Util::DateTime msVirtualServerTime;
    static std::string msDeviceName;
    static std::string msSystemVersion;

private:
    class Envelope;

    static void registerReset();
    // Registered when the program starts: tests may set the static state
    // directly, before any mediator exists.
    static const bool msResetRegistered;
    static void updateDeviceInfo();
    static void addResolution(Json::Value& object);
    // "data=" + the URL-encoded `text`.
    static void encodeBody(const std::string& text, std::string& out);
    static void post(const std::string& body, engine::Ref* target, Util::SEL_HttpCallBack callback,
                     bool withoutAccount);
};
