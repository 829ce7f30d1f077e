#include "libs/LibLocationSensing/LocationSensing.h"

#include <cstdint>

#include "engine/jni/JniHelper.h"
#include "engine/notifications/NotificationCenter.h"
#include "java/JavaRegistry.h"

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

void LocationSensing::bindJavaNatives() {
    static bool bound = false;
    if (bound) return;
    bound = true;
    java::JavaRegistry::getInstance().registerNative(
        kJavaLocationClass, "onLocationChangedJ2C", [](const std::vector<java::JavaValue>& args) {
            // A call without the time and both degrees is no fix.
            if (args.size() < 4) return;
            const uint64_t high = static_cast<uint32_t>(args[0].asInt());
            const uint64_t low = static_cast<uint32_t>(args[1].asInt());
            auto* fix = new Location(args[2].asDouble(), args[3].asDouble(), static_cast<double>((high << 32) | low));
            fix->autorelease();
            engine::NotificationCenter::getInstance().postNotification(kEventUpdate, fix);
        });
}

}  // namespace LibLocationSensing
