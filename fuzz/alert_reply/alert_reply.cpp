// The alert dialog's reply from Java, as the entry point receives it: any
// text becomes the one payload form, with a button index of -1, 0 or 1, and
// is posted once under the library's notification name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    const std::string reply(reinterpret_cast<const char*>(data), size);

    // Java hands over a C string: the entry point reads up to a NUL.
    const std::string payload = libplatformmisc::alertReplyPayload(reply.c_str());
    unsigned long handle = 0;
    int index = 0;
    int consumed = 0;
    check(std::sscanf(payload.c_str(), "{ \"handle\": %lu , \"buttonIndex\": %d }%n", &handle, &index, &consumed) == 2);
    check(static_cast<size_t>(consumed) == payload.size());
    check(index >= -1 && index <= 1);

    int posts = 0;
    static int owner;
    // The notification body is autoreleased, as between two frames; the
    // frame's pool never drains here, so each input drains its own.
    engine::AutoreleasePool pool;
    engine::NotificationCenter::getInstance().addHandler(
        &owner, libplatformmisc::kCommonNotificationName, [&](engine::Ref* object) {
            auto* body = dynamic_cast<libplatformmisc::CommonNotificationBody*>(object);
            check(body && body->mKind == libplatformmisc::kNSNAlertDialogDidDismissWithButtonIndex &&
                  body->mPayload == payload);
            ++posts;
        });
    Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageStringJ2C(
        libplatformmisc::kAlertClickMessage, reply.c_str());
    check(posts == 1);
    engine::NotificationCenter::getInstance().removeAllHandlers(&owner);
    engine::resetAllState();
    return 0;
}
