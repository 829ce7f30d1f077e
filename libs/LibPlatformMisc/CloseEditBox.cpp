#include "libs/LibPlatformMisc/JavaCall.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace libplatformmisc {

namespace {
// The engine's Java dialog that holds the multi-line edit box.
const char* const kEditBoxDialogClass = "vornhall/engine/lib/EngineEditBoxDialog";
}  // namespace

void closeEditBox() {
    engine::JniMethodInfo info;
    if (!detail::findMethodOf(info, kEditBoxDialogClass, "closeEditBox", "()V")) return;
    engine::JniHelper::callStaticVoidMethod(info, std::vector<engine::JniValue>{});
}

}  // namespace libplatformmisc
