#include "engine/jni/JniHelper.h"
#include "libs/LibPlatformMisc/DeviceInfo.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace libplatformmisc {

void closeEditBox() {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kPlatformMiscInvokeClass, "closeEditBox", "()V")) return;
    engine::JniHelper::callStaticVoidMethod(info, std::vector<engine::JniValue>{});
}

}  // namespace libplatformmisc
