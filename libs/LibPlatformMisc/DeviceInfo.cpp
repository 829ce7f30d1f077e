#include "libs/LibPlatformMisc/DeviceInfo.h"

#include <json/json.h>

#include "engine/base/JsonParse.h"
#include "libs/LibPlatformMisc/JavaCall.h"

namespace libplatformmisc {

const char* const kPlatformMiscInvokeClass = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";

namespace {

std::string callStringMethod(const char* method) {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, method, "()Ljava/lang/String;")) return std::string();
    return engine::JniHelper::callStaticStringMethod(info, std::vector<engine::JniValue>{});
}

}  // namespace

std::string getDeviceIdentifier() { return callStringMethod("getDeviceInfoC2J"); }

std::string getSystemVersion() {
    Json::Value device;
    if (!engine::parseJson(getDeviceIdentifier(), device) || !device.isObject()) return std::string();
    const Json::Value& release = device["VERSION.RELEASE"];
    return release.isString() ? release.asString() : std::string();
}

std::string getRemoteNotificationRegistrationID() { return callStringMethod("getRemoteNotificationRegistrationIDC2J"); }

}  // namespace libplatformmisc
