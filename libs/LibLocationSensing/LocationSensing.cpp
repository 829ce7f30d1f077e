#include "libs/LibLocationSensing/LocationSensing.h"

#include "engine/jni/JniHelper.h"

namespace LibLocationSensing {

LocationSensing* LocationSensing::getInstance() {
    static LocationSensing instance;
    return &instance;
}

int LocationSensing::getStatus() const {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kJavaClass, "getStatus", "()I")) return kStatusUnavailable;
    return engine::JniHelper::callStaticIntMethod(info, std::vector<engine::JniValue>{}) == kStatusAvailable ? kStatusAvailable
                                                                                 : kStatusUnavailable;
}

}  // namespace LibLocationSensing
