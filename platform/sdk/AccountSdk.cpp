#include "sdk/AccountSdk.h"

#include <vector>

#include "java/JavaRegistry.h"

namespace sdk {

namespace {

using Args = std::vector<java::JavaValue>;

bool callBack(const char* method, const Args& args) {
    return java::JavaRegistry::getInstance().callNative(kAccountSdkClass, method, args);
}

void later(std::function<void()> work) { java::JavaRegistry::getInstance().runLater(std::move(work)); }

}  // namespace

std::string desktopUserText(const std::string& user) {
    return "polyUid=" + user + "\tpolyToken=desktop-token-" + user + "\tuserName=" + user;
}

void installDesktopAccountSdk(const std::string& user) {
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    auto nothing = [](const Args&) { return java::JavaValue(); };
    registry.registerMethod(kAccountSdkClass, "login", "()V", [user, &registry](const Args&) {
        later([user, &registry] {
            if (user == kDesktopFailure) {
                registry.note("desktop SDK: log-in failed");
                callBack("onLoginCallBack", {java::JavaValue(false), java::JavaValue(-1), java::JavaValue("")});
            } else {
                registry.note("desktop SDK: signed in as " + user);
                callBack("onLoginCallBack",
                         {java::JavaValue(true), java::JavaValue(0), java::JavaValue(desktopUserText(user).c_str())});
            }
        });
        return java::JavaValue();
    });
    registry.registerMethod(kAccountSdkClass, "logout", "()V", [&registry](const Args&) {
        later([&registry] {
            registry.note("desktop SDK: signed out");
            callBack("onLogoutCallBack", {java::JavaValue(true), java::JavaValue(0), java::JavaValue("")});
        });
        return java::JavaValue();
    });
    registry.registerMethod(kAccountSdkClass, "destory", "()V", nothing);
    registry.registerMethod(kAccountSdkClass, "callChannelFunction", "()V", nothing);
    registry.registerMethod(kAccountSdkClass, "callChannelFunction", "(I)V", nothing);
    registry.registerMethod(kAccountSdkClass, "callChannelFunction", "(ILjava/lang/String;)V",
                            [&registry](const Args& args) {
                                const int function = args.empty() ? -1 : args[0].asInt();
                                registry.note("desktop SDK: channel function " + std::to_string(function) + " with " +
                                              std::to_string(args.size() > 1 ? args[1].asString().size() : 0) +
                                              " bytes");
                                return java::JavaValue();
                            });
    registry.registerMethod(kAccountSdkClass, "isChannelFunctionSupported", "(I)Z", [](const Args& args) {
        return java::JavaValue(!args.empty() && args[0].asInt() == kRoleCreateDateFunction);
    });
    registry.registerMethod(kAccountSdkClass, "setGameRoleData", "(Ljava/lang/String;I)V", [&registry](const Args& args) {
        // The kind only: the role text names the player.
        registry.note("desktop SDK: role data of kind " + std::to_string(args.size() > 1 ? args[1].asInt() : -1));
        return java::JavaValue();
    });
    later([] { callBack("onInitCallBack", {}); });
}

bool switchAccount(const std::string& user) {
    java::JavaRegistry::getInstance().note("desktop SDK: switched to " + user);
    return callBack("onSwitchAccountCallBack", {java::JavaValue(desktopUserText(user).c_str())});
}

bool logoutFromSdk() {
    java::JavaRegistry::getInstance().note("desktop SDK: signed out from its screen");
    return callBack("onLogoutCallBack", {java::JavaValue(true), java::JavaValue(0), java::JavaValue("")});
}

}  // namespace sdk
