#include "libs/TolqSdk/TolqSdkHelper.h"

#include <climits>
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
    long id = text ? std::strtol(text, nullptr, 10) : 0;
    if (id > INT_MAX || id < INT_MIN) id = 0;  // not a zone this client knows
    mZoneId = static_cast<int>(id);
    mZoneName = kGameName;
}
