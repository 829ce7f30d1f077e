/*
 * Keeps one identity object for the process, made on the first call; the registered reset deletes
 * it, so a pointer held across a reset must not be used again.
 */
#include "Util/DeviceInfo.h"

#include "engine/base/ResetRegistry.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace Util {

namespace {
DeviceInfo* gInstance = nullptr;
}  // namespace

DeviceInfo* DeviceInfo::getInstance() {
    if (!gInstance) {
        gInstance = new DeviceInfo();
        engine::registerStateReset("Util::DeviceInfo", [] {
            delete gInstance;
            gInstance = nullptr;
        });
    }
    return gInstance;
}

const std::string& DeviceInfo::getUUID() {
    if (mUUID.empty()) {
        for (const char* c = secrets::deviceUuidText(); *c; ++c) {
            if (*c != '-') mUUID += *c;
        }
    }
    return mUUID;
}

}  // namespace Util
