/*
 * Hands local notifications to Java and cancels them by id. A description is parsed only for its
 * id and interval, while the text itself is passed on unchanged. The shared instance holds no data
 * of its own; it is made on first use and released by purge, also on a state reset.
 */
#include "libs/LibLocalNotification/LocalNotification.h"

#include <json/json.h>

#include <cmath>

#include "engine/base/JsonParse.h"
#include "engine/base/ResetRegistry.h"
#include "engine/jni/JniHelper.h"

namespace LibLocalNotification {

namespace {

LocalNotification* gInstance = nullptr;

// A number member cut to its whole part; 0 for anything else or out of range.
int wholeNumber(const Json::Value& object, const char* name) {
    // Reading a const jsoncpp object gives a null value for a missing name, which then fails the
    // number test and reads 0.
    const Json::Value& member = object[name];
    if (!member.isNumeric() || member.isBool()) return 0;
    if (member.isInt()) return member.asInt();
    // Cuts towards zero: 2.9 gives 2 and -2.9 gives -2. The range test comes before the cast
    // because casting a double that does not fit an int is undefined; 3000000000 gives 0.
    const double value = std::trunc(member.asDouble());
    if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) return 0;
    return static_cast<int>(value);
}

}  // namespace

std::string LocalNotification::javaClassName() { return std::string(kGamePackagePath) + kClassPath; }

LocalNotification* LocalNotification::create() {
    auto* made = new LocalNotification();
    if (!made->init()) {
        made->release();
        return nullptr;
    }
    made->autorelease();
    return made;
}

LocalNotification* LocalNotification::getInstance() {
    if (!gInstance) {
        static bool registered = false;
        if (!registered) {
            registered = true;
            engine::registerStateReset("LibLocalNotification", [] { purge(); });
        }
        gInstance = create();
        // create returns an auto-released object, so without this retain gInstance would dangle
        // once the pool drains.
        gInstance->retain();
    }
    return gInstance;
}

void LocalNotification::purge() {
    if (!gInstance) return;
    gInstance->release();
    gInstance = nullptr;
}

LocalNotification::Description LocalNotification::readDescription(const std::string& description) {
    Description read;
    Json::Value object;
    if (!engine::parseJson(description, object) || !object.isObject()) return read;
    read.id = wholeNumber(object, "id");
    read.interval = wholeNumber(object, "interval");
    return read;
}

int LocalNotification::notification(const std::string& description) {
    const Description read = readDescription(description);
    engine::JniMethodInfo info;
    const std::string cls = javaClassName();
    if (!engine::JniHelper::getStaticMethodInfo(info, cls.c_str(), kShowMethod, kShowSignature)) return kStatusSuccess;
    // Interval comes before id: {"id":7,"interval":60} passes the text, 60, 7. Both are ints, so a
    // swap would still compile.
    engine::JniHelper::callStaticVoidMethod(info, description, read.interval, read.id);
    return kStatusSuccess;
}

int LocalNotification::cancelNotification(int id) {
    engine::JniMethodInfo info;
    const std::string cls = javaClassName();
    if (!engine::JniHelper::getStaticMethodInfo(info, cls.c_str(), kCancelMethod, kCancelSignature)) {
        return kStatusSuccess;
    }
    engine::JniHelper::callStaticVoidMethod(info, id);
    return kStatusSuccess;
}

}  // namespace LibLocalNotification
