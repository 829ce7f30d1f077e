#include "libs/LibPlatformMisc/DeviceInfo.h"

#include "engine/jni/JniHelper.h"

namespace libplatformmisc {

const char* const kPlatformMiscInvokeClass = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";

namespace {

std::string callStringMethod(const char* method) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kPlatformMiscInvokeClass, method, "()Ljava/lang/String;")) {
        return std::string();
    }
    return engine::JniHelper::callStaticStringMethod(info, std::vector<engine::JniValue>{});
}

}  // namespace

std::string getDeviceIdentifier() { return callStringMethod("getDeviceInfoC2J"); }

std::string getSystemVersion() { return callStringMethod("getDeviceInfoC2J"); }

std::string getRemoteNotificationRegistrationID() { return callStringMethod("getRemoteNotificationRegistrationIDC2J"); }

}  // namespace libplatformmisc
