#include "CastleTown/VideoShareCtrl.h"

#include <memory>

#include "engine/base/ResetRegistry.h"
#include "engine/jni/JniHelper.h"

namespace CslTown {

namespace {

std::unique_ptr<VideoShareCtrl>& instance() {
    static std::unique_ptr<VideoShareCtrl> live;
    static const bool registered = [] {
        engine::registerStateReset("CslTown::VideoShareCtrl", [] { VideoShareCtrl::purge(); });
        return true;
    }();
    (void)registered;
    return live;
}

}  // namespace

VideoShareCtrl* VideoShareCtrl::create() {
    std::unique_ptr<VideoShareCtrl>& live = instance();
    if (!live) live.reset(new VideoShareCtrl());
    return live.get();
}

VideoShareCtrl* VideoShareCtrl::getInstance() { return instance().get(); }

void VideoShareCtrl::purge() { instance().reset(); }

bool VideoShareCtrl::isUploadStarted() const {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kJavaClass, "isUploadStartedC2J", "()Z")) return false;
    return engine::JniHelper::callStaticBooleanMethod(info);
}

}  // namespace CslTown
