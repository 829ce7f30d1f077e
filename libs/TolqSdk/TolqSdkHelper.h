#pragma once
// The native side of the publisher's account SDK, which lives on the Java
// side ("com/qorv/TolqSdk/QorvTolqSdkHelper"): it starts the SDK log-in,
// logs out, takes the SDK's callbacks (initialised, logged in, logged out,
// account switched, age checked), keeps the signed-in user's information and
// reports the player's role. One per process; main thread only (the Java side
// calls back on the main loop's thread).
//
// A logout or an account switch ends one second later in G_UserLogoutEnd,
// which clears the player's state, the save records and the game-server
// client's identity and returns to the start-up scene. The start-up scene's
// own error restart signs out with logoutWithoutEnd and restarts itself.

#include <json/json.h>

#include <map>
#include <string>

#include "engine/base/Ref.h"

// The role the account SDK reports.
class GameRole {
public:
    static constexpr const char* kGameName = "Vornhall";

    // "%u" of the game's user id.
    void setRoleId(unsigned int id);
    // The zone id becomes the text read as an integer (0 when it holds no
    // number or one out of range) and the zone name the game's name.
    void setZoneId(const char* text);
    void reset();

    int getZoneId() const { return mZoneId; }
    const std::string& getZoneName() const { return mZoneName; }

    // The pairs roleClass, roleId, roleLevel, roleName, roleParty, zoneId,
    // zoneName in that order, each as a tab, the name, "=" and the value.
    std::string encode() const;

    std::string mRoleId;
    std::string mRoleName;
    std::string mRoleLevel = "1";
    std::string mRoleParty = "None";
    int mZoneId = 0;
    std::string mZoneName;
    std::string mRoleClass = "None";
};

// The SDK's log-in result.
struct PolyUserInfo {
    std::string polyUid;
    std::string polyToken;
    std::string userName;
    std::map<std::string, std::string> values;

    void reset();
    // Tab-separated "name=value" pairs: a trailing empty piece is dropped,
    // other empty pieces and pieces without "=" are skipped, the first "="
    // splits, the first pair of a name wins; the three named fields are
    // copied (an absent one enters the map with an empty value) and the map
    // replaces the stored one.
    void decode(const std::string& text);
};

class TolqSdkHelper : public engine::Ref {
public:
    static constexpr const char* kJavaClass = "com/qorv/TolqSdk/QorvTolqSdkHelper";
    static constexpr float kLogoutEndDelay = 1.0f;
    // The kinds of role data.
    static constexpr int kRoleDataNewRole = 0;
    static constexpr int kRoleDataEnterTown = 1;
    static constexpr int kRoleDataLevelUp = 2;
    // The channel function that takes the role's creation date.
    static constexpr int kChannelRoleCreateDate = 111;

    static TolqSdkHelper* getInstance();

    // Asks the Java side to log in, unless a log-in is already on its way.
    void login();
    // Signs out and, one second later, ends the logout (G_UserLogoutEnd).
    void logout();
    // Signs out of the SDK and clears the log-in information, without the
    // logout's end: for a caller that restarts the start-up scene itself.
    void logoutWithoutEnd();
    // Ends a logout now, for a caller that cannot wait for the SDK: an end
    // still scheduled is dropped, so the logout ends once.
    void endLogoutNow();
    void destory();
    void callChannelFunction();
    void callChannelFunction(int function);
    bool isChannelFunctionSupported(int function);
    // Sends the encoded role and the kind (0 new role, 1 town entered, 2 level-up or rename),
    // then the role's creation date.
    void setGameRoleData(int kind);
    // Where the SDK takes it (channel function 111): asks the game server for
    // the account's creation date and hands the SDK the dated role.
    void uploadGameRoleCreateDate();
    // The dated role the SDK's channel function 111 takes, in styled JSON.
    std::string datedRoleJson(long long createDate) const;
    void clearLoginInfo();

    // The SDK's callbacks.
    void onInitCallBack();
    void onLoginCallBack(bool success, int code, const char* userInfo);
    void onLogoutCallBack(bool success, int code, const char* message);
    void onSwitchAccountCallBack(const char* userInfo);
    void onCheckUserAgeCallBack(bool result, int code);

    void setRoleLevel(const std::string& level) { mGameRole.mRoleLevel = level; }
    const std::string& getRoleLevel() const { return mGameRole.mRoleLevel; }
    GameRole& getGameRole() { return mGameRole; }
    const PolyUserInfo& getUserInfo() const { return mUserInfo; }
    bool isLogoutEndPending() const;

    PolyUserInfo mUserInfo;
    GameRole mGameRole;
    bool mbBusy = false;
    bool mbInitialized = false;
    bool mbLoggedIn = false;
    bool mbRoleCreated = false;  // a role was named: the town sends its role data
    bool mbLoginFailed = false;

private:
    TolqSdkHelper() = default;
    bool _calStaticVoidMethod(const char* name);
    void _logoutEnd();
    void _callLogoutEnd(float dt);
    void _onCreateDateAct(const Json::Value& response);
    void _onCreateDateHttp(void* result, int length, const char* tag, void* userData);
    void _onCreateDate(const Json::Value& response);
};

// The common end of a logout and an account switch.
void G_UserLogoutEnd();

namespace TolqSdk {
// Binds the SDK's J2C entry points to the Java side.
void bindJavaNatives();
}  // namespace TolqSdk

// The SDK's Java-to-native entry points.
extern "C" {
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack();
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(bool success, int code, const char* userInfo);
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLogoutCallBack(bool success, int code, const char* message);
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onSwitchAccountCallBack(const char* userInfo);
void Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onCheckUserAgeCallBack(bool result, int code);
}
