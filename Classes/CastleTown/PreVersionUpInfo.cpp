/*
 * Keeps the installed version number, parsed from the app's version text, beside the announced
 * one, which equals it until decode reads another from the release information.
 */
#include "CastleTown/PreVersionUpInfo.h"

#include <cstdlib>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

PreVersionUpInfo::PreVersionUpInfo()
    : mInstalledVersion(std::atoi(HTTPDataMediator::kAppVersionNumberText)), mAnnouncedVersion(mInstalledVersion) {}

PreVersionUpInfo* PreVersionUpInfo::getInstance() {
    static PreVersionUpInfo* instance = nullptr;
    if (!instance) {
        instance = new PreVersionUpInfo();
        // A reset deletes the object, so callers should fetch it anew; the next getInstance builds
        // and registers another.
        engine::registerStateReset("PreVersionUpInfo", [] {
            delete instance;
            instance = nullptr;
        });
    }
    return instance;
}

void PreVersionUpInfo::decode(const Json::Value& releaseInfo) {
    Util::JsonValue::readInt(releaseInfo, KeyStr::KEY_VALUE, mAnnouncedVersion);
}
