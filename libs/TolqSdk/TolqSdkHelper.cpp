/*
 * Connects the game to the Java account SDK and carries out the return to the start-up scene after
 * a log-out. Requests go out as static Java calls, and the answers come back through the extern
 * "C" functions at the end, which bindJavaNatives registers and which forward to the single
 * TolqSdkHelper. Its flags record whether the SDK has started, a request is under way and a player
 * is logged in. A log-out clears the account data at once, while G_UserLogoutEnd, which wipes the
 * player's data, usually follows by way of the scheduler.
 */
#include "libs/TolqSdk/TolqSdkHelper.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "CastleTown/ActCmdGetCreateDate.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/WaitingMark.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/jni/JniHelper.h"
#include "java/JavaRegistry.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

// False means the Java method was not found and nothing was called. login and callChannelFunction
// rely on this to set the busy mark only when a request really went out.
bool callVoid(const char* name, const char* signature, const std::vector<engine::JniValue>& args) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, TolqSdkHelper::kJavaClass, name, signature)) return false;
    engine::JniHelper::callStaticVoidMethod(info, args);
    return true;
}

}  // namespace

// --- GameRole ----------------------------------------------------------------------

void GameRole::setRoleId(unsigned int id) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", id);
    mRoleId = text;
}

void GameRole::setZoneId(const char* text) {
    // strtol sets errno on overflow but does not clear it on success, so an older ERANGE would
    // otherwise turn a good id into 0.
    errno = 0;
    long id = text ? std::strtol(text, nullptr, 10) : 0;
    // The int limits matter where long has 64 bits: "3000000000" is then parsed without ERANGE and
    // still becomes 0. Text without leading digits gives 0 as well.
    if (errno == ERANGE || id > INT_MAX || id < INT_MIN) id = 0;  // not a zone this client knows
    mZoneId = static_cast<int>(id);
    mZoneName = kGameName;
}

void GameRole::reset() {
    mRoleId.clear();
    mRoleName.clear();
    mRoleLevel.clear();
    mRoleParty.clear();
    mZoneId = 0;
    mZoneName.clear();
    mRoleClass.clear();
}

// Writes the role as name=value pairs, each with a tab in front, the same form
// PolyUserInfo::decode reads. Empty fields are sent too: role 7 without a class starts with
// "\troleClass=\troleId=7".
std::string GameRole::encode() const {
    const std::pair<const char*, std::string> pairs[] = {
        {"roleClass", mRoleClass}, {"roleId", mRoleId},     {"roleLevel", mRoleLevel},
        {"roleName", mRoleName},   {"roleParty", mRoleParty}, {"zoneId", std::to_string(mZoneId)},
        {"zoneName", mZoneName},
    };
    std::string out;
    for (const auto& [name, value] : pairs) {
        // A tab inside a value (a player's name) would start a pair of its own.
        std::string safe = value;
        for (char& c : safe)
            if (c == '\t') c = ' ';
        out += std::string("\t") + name + "=" + safe;
    }
    return out;
}

// --- PolyUserInfo --------------------------------------------------------------------

void PolyUserInfo::reset() {
    polyUid.clear();
    polyToken.clear();
    userName.clear();
    values.clear();
}

// Splits the text at tabs and each piece at its first "=", so "userName=a=b" gives the name "a=b".
// Pieces without "=" are skipped, among them the empty one before a leading tab. Everything from
// an earlier log-in is replaced, also when the text is empty.
void PolyUserInfo::decode(const std::string& text) {
    std::map<std::string, std::string> read;
    size_t start = 0;
    while (start < text.size()) {
        size_t tab = text.find('\t', start);
        if (tab == std::string::npos) tab = text.size();
        const std::string piece = text.substr(start, tab - start);
        // After the last piece this is one past the end of the text, which ends the loop.
        start = tab + 1;
        const size_t eq = piece.find('=');
        if (piece.empty() || eq == std::string::npos) continue;
        read.emplace(piece.substr(0, eq), piece.substr(eq + 1));  // the first pair of a name wins
    }
    // operator[] adds an empty entry for a missing name, so these three names are present in
    // values afterwards. The map is moved last because these lines still read from it.
    polyUid = read["polyUid"];
    polyToken = read["polyToken"];
    userName = read["userName"];
    values = std::move(read);
}

// --- TolqSdkHelper -------------------------------------------------------------------

TolqSdkHelper* TolqSdkHelper::getInstance() {
    static TolqSdkHelper* instance = nullptr;
    // The instance is created once and never deleted here. A state reset puts its fields back in
    // place, so pointers to it stay valid.
    if (!instance) {
        instance = new TolqSdkHelper();
        engine::registerStateReset("TolqSdkHelper", [] {
            if (engine::Scheduler* s = engine::Director::getInstance()->getScheduler()) {
                // Drops a log-out end still waiting in the scheduler, which would otherwise run
                // G_UserLogoutEnd after the reset.
                s->unscheduleAllForTarget(instance);
            }
            instance->mUserInfo = PolyUserInfo();
            instance->mGameRole = GameRole();
            instance->mbBusy = instance->mbInitialized = instance->mbLoggedIn = false;
            instance->mbRoleCreated = instance->mbLoginFailed = false;
        });
    }
    return instance;
}

bool TolqSdkHelper::_calStaticVoidMethod(const char* name) { return callVoid(name, "()V", {}); }

void TolqSdkHelper::login() {
    // Before the SDK has started, or while a log-in is on its way, there is nothing to ask.
    if (!mbInitialized || mbBusy) return;
    if (_calStaticVoidMethod("login")) {
        // The mark stays until onLoginCallBack, or another callback that clears it, arrives; until
        // then further calls return at the top.
        mbBusy = true;
    } else {
        mbLoggedIn = false;
    }
}

// Does not wait for Java's answer: the account data goes now and the end is scheduled. A
// successful onLogoutCallBack takes the same steps, and _logoutEnd merges the two while the first
// end is still pending.
void TolqSdkHelper::logout() {
    if (!mbInitialized) return;
    _calStaticVoidMethod("logout");
    clearLoginInfo();
    _logoutEnd();
}

// Schedules no end itself, so the caller has to see to it, for instance with endLogoutNow. A
// successful onLogoutCallBack still schedules one.
void TolqSdkHelper::logoutWithoutEnd() {
    if (!mbInitialized) return;
    _calStaticVoidMethod("logout");
    clearLoginInfo();
}

void TolqSdkHelper::endLogoutNow() {
    // A pending end is taken out first, or G_UserLogoutEnd would run a second time after the
    // delay.
    engine::Director::getInstance()->getScheduler()->unscheduleSelector(
        schedule_selector(TolqSdkHelper::_callLogoutEnd), this);
    clearLoginInfo();
    G_UserLogoutEnd();
}

void TolqSdkHelper::destory() { _calStaticVoidMethod("destory"); }

void TolqSdkHelper::callChannelFunction() {
    if (mbInitialized && mbBusy) return;
    if (_calStaticVoidMethod("callChannelFunction")) mbBusy = true;
}

// Neither checks nor sets the busy mark, so it can run beside a log-in. The signature "(I)V"
// selects the Java overload that takes the function's number.
void TolqSdkHelper::callChannelFunction(int function) { callVoid("callChannelFunction", "(I)V", {function}); }

// A missing Java method counts as not supported, so callers need no separate check.
bool TolqSdkHelper::isChannelFunctionSupported(int function) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kJavaClass, "isChannelFunctionSupported", "(I)Z")) return false;
    return engine::JniHelper::callStaticBooleanMethod(info, function);
}

void TolqSdkHelper::setGameRoleData(int kind) {
    callVoid("setGameRoleData", "(Ljava/lang/String;I)V", {mGameRole.encode(), kind});
    uploadGameRoleCreateDate();
}

// Asks the server for the role's creation date, which _onCreateDate then passes to the SDK. Once
// waitOn has run, each path must reach waitOff: through either answer callback, or directly below
// when requestOne refuses the request. An unsupported function returns before the mark goes up.
void TolqSdkHelper::uploadGameRoleCreateDate() {
    if (!isChannelFunctionSupported(kChannelRoleCreateDate)) return;
    WaitingMark::waitOn();
    HTTPDataMediator::msbAcceptEncodeing = true;
    // Reads the pointer itself, which is null when there is no town; that case takes the separate
    // request below.
    if (CslTown::MainController* town = Singleton<CslTown::MainController>::mpInstance) {
        CslTown::ActCmdGetCreateDate request;
        request.setCallback(this, actcmd_selector(TolqSdkHelper::_onCreateDateAct));
        town->addActCmd(request);
        town->sendActCmdForce();
        return;
    }
    // Outside the town (a rename at the start-up) the request goes on its own,
    // so that its answer always takes the busy mark off.
    if (!HTTPDataMediator::requestOne(CslTown::ActCmdMgr::ActIDToActString(CslTown::ActCmdGetCreateDate::kCmdID),
                                      Json::Value(Json::objectValue), this,
                                      httpcallback_selector(TolqSdkHelper::_onCreateDateHttp), false))
        WaitingMark::waitOff();
}

void TolqSdkHelper::_onCreateDateAct(const Json::Value& response) { _onCreateDate(response); }

// Unpacks the answer of the separate request: a list of results, each with an error code and a
// response. A result without a code counts as failed (-1), and if several succeeded the last one
// is used.
void TolqSdkHelper::_onCreateDateHttp(void* result, int, const char*, void*) {
    const auto* answer = static_cast<const Json::Value*>(result);
    const Json::Value* response = nullptr;
    const Json::Value& results = answer && answer->isObject() ? Util::JsonValue::member(*answer, KeyStr::KEY_ACT_RESULT)
                                                              : Json::Value::nullSingleton();
    if (results.isArray())
        for (const Json::Value& entry : results)
            if (entry.isObject() && Util::JsonValue::getInt(entry, KeyStr::KEY_ERR, -1) == 0)
                response = &Util::JsonValue::member(entry, KeyStr::KEY_RESPONSE);
    // Called even when no result succeeded, with a null value, because _onCreateDate is what takes
    // the busy mark off.
    _onCreateDate(response ? *response : Json::Value::nullSingleton());
}

void TolqSdkHelper::_onCreateDate(const Json::Value& response) {
    // For a response that is no object, date merely refers to the response itself; the isObject
    // test below then keeps it from being used.
    const Json::Value& date = response.isObject() ? Util::JsonValue::member(response, "createDate") : response;
    if (response.isObject() && date.isIntegral() && isChannelFunctionSupported(kChannelRoleCreateDate)) {
        callVoid("callChannelFunction", "(ILjava/lang/String;)V",
                 {kChannelRoleCreateDate, datedRoleJson(date.asLargestInt())});
    }
    WaitingMark::waitOff();
}

// Builds the SDK's role record from mGameRole, so the role must have been filled in before.
// Numbers are written as text: a date of 1500000000 becomes "1500000000" under roleCTime.
std::string TolqSdkHelper::datedRoleJson(long long createDate) const {
    Json::Value role(Json::objectValue);
    role["eventId"] = "1";
    role["roleId"] = mGameRole.mRoleId;
    role["roleName"] = mGameRole.mRoleName;
    role["roleCTime"] = std::to_string(createDate);
    role["roleLevel"] = mGameRole.mRoleLevel;
    role["roleZoneId"] = std::to_string(mGameRole.mZoneId);
    role["roleZoneName"] = mGameRole.mZoneName;
    return role.toStyledString();
}

// Leaves mbInitialized and mbBusy alone: the SDK stays started, and a request under way is ended
// by its callback.
void TolqSdkHelper::clearLoginInfo() {
    mUserInfo.reset();
    mGameRole.reset();
    mbLoggedIn = false;
}

void TolqSdkHelper::_logoutEnd() {
    // A logout and its callback both end here: one end is enough.
    if (isLogoutEndPending()) return;
    // The end runs from the scheduler after kLogoutEndDelay and not inside the caller, which may
    // be a Java callback.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        schedule_selector(TolqSdkHelper::_callLogoutEnd), this, kLogoutEndDelay, false);
}

bool TolqSdkHelper::isLogoutEndPending() const {
    // Selector and target must be the pair that _logoutEnd schedules, or a pending end is not
    // found. The const_cast is there because the scheduler takes a non-const target; this call
    // just asks.
    return engine::Director::getInstance()->getScheduler()->isScheduled(
        schedule_selector(TolqSdkHelper::_callLogoutEnd), const_cast<TolqSdkHelper*>(this));
}

void TolqSdkHelper::_callLogoutEnd(float) { G_UserLogoutEnd(); }

// Until this arrives, login, logout and logoutWithoutEnd return without doing anything.
void TolqSdkHelper::onInitCallBack() { mbInitialized = true; }

// A failure sets mbLoginFailed but leaves the user data and mbLoggedIn as they were. A null
// userInfo is decoded as an empty text, which empties the user fields.
void TolqSdkHelper::onLoginCallBack(bool success, int, const char* userInfo) {
    mbBusy = false;
    if (success) {
        mUserInfo.decode(userInfo ? userInfo : "");
        mbLoginFailed = false;
        mbLoggedIn = true;
    } else {
        mbLoginFailed = true;
    }
}

void TolqSdkHelper::onLogoutCallBack(bool success, int, const char*) {
    mbBusy = false;
    // After a refused log-out the player stays logged in with the data unchanged.
    if (!success) return;
    clearLoginInfo();
    _logoutEnd();
}

void TolqSdkHelper::onSwitchAccountCallBack(const char* userInfo) {
    // Clearing comes first, since it would wipe the new account's data if it ran after decode. The
    // scheduled end does not call clearLoginInfo, so the new log-in is not cleared by that step.
    clearLoginInfo();
    mUserInfo.decode(userInfo ? userInfo : "");
    mbLoggedIn = true;
    _logoutEnd();
}

void TolqSdkHelper::onCheckUserAgeCallBack(bool, int) { mbBusy = false; }

// Removes the old account's data and session, then restarts at the entry scene. The removal comes
// before the check for a running scene, so it happens even when there is no scene to leave.
void G_UserLogoutEnd() {
    CslTown::ClearCurrentPlayerInfo();
    // Every stored record goes, loaded or not: the next account starts clean.
    Util::SaveData::removeAll();
    HTTPDataMediator::mAuthID.clear();
    HTTPDataMediator::mSessionKey = 0;
    TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
    if (tutorial) tutorial->mCurrentStep = 0;
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) return;
    // Only a tutorial attached to a parent node is cleared; the step counter above is set back
    // whenever the manager exists.
    if (tutorial && tutorial->getParent()) {
        tutorial->mbNameCheck = false;
        tutorial->clear();
    }
    engine::log("TolqSdkHelper: logged out, back to the start-up scene");
    // The sound manager keeps its updates on this road too.
    RestartAtEntryScene();
}

namespace TolqSdk {

void bindJavaNatives() {
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    using Args = std::vector<java::JavaValue>;
    const char* const cls = TolqSdkHelper::kJavaClass;
    // These readers stand in for absent arguments with false, 0 or an empty text, so a call
    // carrying just true counts as a successful log-in with code 0 and no user data. The natives
    // capture them by value because they outlive this function.
    auto flag = [](const Args& a, size_t i) { return a.size() > i && a[i].asBool(); };
    auto number = [](const Args& a, size_t i) { return a.size() > i ? a[i].asInt() : 0; };
    auto text = [](const Args& a, size_t i) { return a.size() > i ? a[i].asString() : std::string(); };
    registry.registerNative(cls, "onInitCallBack", [](const Args&) { Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack(); });
    registry.registerNative(cls, "onLoginCallBack", [=](const Args& a) {
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(flag(a, 0), number(a, 1), text(a, 2).c_str());
    });
    registry.registerNative(cls, "onLogoutCallBack", [=](const Args& a) {
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLogoutCallBack(flag(a, 0), number(a, 1), text(a, 2).c_str());
    });
    registry.registerNative(cls, "onSwitchAccountCallBack", [=](const Args& a) {
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onSwitchAccountCallBack(text(a, 0).c_str());
    });
    registry.registerNative(cls, "onCheckUserAgeCallBack", [=](const Args& a) {
        Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onCheckUserAgeCallBack(flag(a, 0), number(a, 1));
    });
}

}  // namespace TolqSdk

extern "C" {
// Each entry point forwards to the one instance, which getInstance creates if a callback is the
// first to need it. The texts are valid only during the call; PolyUserInfo::decode copies what it
// keeps.
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack() { TolqSdkHelper::getInstance()->onInitCallBack(); }
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(bool success, int code, const char* userInfo) {
    TolqSdkHelper::getInstance()->onLoginCallBack(success, code, userInfo);
}
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLogoutCallBack(bool success, int code, const char* message) {
    TolqSdkHelper::getInstance()->onLogoutCallBack(success, code, message);
}
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onSwitchAccountCallBack(const char* userInfo) {
    TolqSdkHelper::getInstance()->onSwitchAccountCallBack(userInfo);
}
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onCheckUserAgeCallBack(bool result, int code) {
    TolqSdkHelper::getInstance()->onCheckUserAgeCallBack(result, code);
}
}
