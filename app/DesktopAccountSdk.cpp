/*
 * Registers C++ handlers for the account SDK's Java methods in the Java registry, each under
 * class, name and signature. Log-in and initialisation answer through the exported Java_
 * callbacks, which are posted to the main thread instead of being called directly. The other
 * handlers return at once, with an empty value or false.
 */
#include "app/DesktopAccountSdk.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "java/JavaRegistry.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

namespace host {

std::string desktopSdkUserText(const std::string& user) {
    // Three key=value fields separated by tabs; user is inserted as it is, without escaping.
    return "polyUid=" + user + "\tpolyToken=desktop-token-" + user + "\tuserName=" + user;
}

void installDesktopAccountSdk(const std::string& user) {
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    const char* cls = TolqSdkHelper::kJavaClass;
    auto nothing = [](const std::vector<java::JavaValue>&) { return java::JavaValue(); };
    registry.registerMethod(cls, "login", "()V", [user](const std::vector<java::JavaValue>&) {
        // Posted so that "login" returns before its callback runs. user is captured by value
        // because the handler outlives the install call.
        engine::Director::performFunctionInMainThread([user] {
            if (user == kDesktopSdkFailure) {
                engine::log("desktop SDK: log-in failed");
                Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(false, -1, "");
            } else {
                engine::log("desktop SDK: signed in as %s", user.c_str());
                Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onLoginCallBack(true, 0, desktopSdkUserText(user).c_str());
            }
        });
        return java::JavaValue();
    });
    registry.registerMethod(cls, "logout", "()V", nothing);
    registry.registerMethod(cls, "destory", "()V", nothing);
    // Overloads are told apart by signature, so each one needs its own entry.
    registry.registerMethod(cls, "callChannelFunction", "()V", nothing);
    registry.registerMethod(cls, "callChannelFunction", "(I)V", nothing);
    registry.registerMethod(cls, "callChannelFunction", "(ILjava/lang/String;)V", nothing);
    registry.registerMethod(cls, "isChannelFunctionSupported", "(I)Z",
                            [](const std::vector<java::JavaValue>&) { return java::JavaValue(false); });
    registry.registerMethod(cls, "setGameRoleData", "(Ljava/lang/String;I)V", [](const std::vector<java::JavaValue>& args) {
        // The kind only: the role text names the player.
        engine::log("desktop SDK: role data of kind %d", args.size() > 1 ? args[1].asInt() : -1);
        return java::JavaValue();
    });
    // Posted after the registrations, so a log-in started from this callback finds its handler.
    engine::Director::performFunctionInMainThread([] { Java_com_qorv_TolqSdk_QorvTolqSdkHelper_onInitCallBack(); });
}

}  // namespace host
