// A local notification's description as the caller writes it: any text goes
// to Java unchanged, with an id and interval read from it (0 when it holds
// no such number), in the order text, interval, id.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "java/JavaRegistry.h"
#include "libs/LibLocalNotification/LocalNotification.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The Java side's record of calls is all an input leaves behind.
    engine::runStateReset("engine.jni");
    const std::string description(reinterpret_cast<const char*>(data), size);
    using LibLocalNotification::LocalNotification;

    // The instance is autoreleased; the frame's pool never drains here.
    engine::AutoreleasePool pool;
    const LocalNotification::Description read = LocalNotification::readDescription(description);
    check(LocalNotification::getInstance()->notification(description) == LibLocalNotification::kStatusSuccess);
    const auto& calls = java::JavaRegistry::getInstance().calls();
    check(calls.size() == 1);
    check(calls[0].methodName == LocalNotification::kShowMethod && calls[0].args.size() == 3);
    check(calls[0].args[0].asString() == description);
    check(calls[0].args[1].asInt() == read.interval && calls[0].args[2].asInt() == read.id);
    LocalNotification::purge();
    pool.clear();
    return 0;
}
