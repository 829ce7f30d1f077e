#include "libs/TolqSdk/TolqSdkHelper.h"

#include <cstdlib>

#include "engine/base/ResetRegistry.h"

TolqSdkHelper* TolqSdkHelper::getInstance() {
    static TolqSdkHelper* instance = nullptr;
    if (!instance) {
        instance = new TolqSdkHelper();
        engine::registerStateReset("TolqSdkHelper", [] { *instance = TolqSdkHelper(); });
    }
    return instance;
}

void TolqSdkHelper::setGameRoleData(int kind) { mReported.push_back(kind); }

void GameRole::setZoneId(const char* text) {
    mZoneId = text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0;
    mZoneName = kGameName;
}
