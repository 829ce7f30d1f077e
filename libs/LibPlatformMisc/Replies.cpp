// Java's replies: the J2C entry points, the library's own three replies and
// the notification bodies they are posted with.

#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <json/json.h>

#include "engine/base/JsonParse.h"
#include "engine/notifications/NotificationCenter.h"
#include "java/JavaRegistry.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace libplatformmisc {

// postCommon fills mPayload before it posts the body. The pointer comes back already handed to
// autorelease, so a caller uses it and does not delete it.
CommonNotificationBody* CommonNotificationBody::create(const std::string& kind) {
    auto* body = new CommonNotificationBody();
    body->mKind = kind;
    body->mTime = getMicroTimeCS();
    body->autorelease();
    return body;
}

JNINotificationBody* JNINotificationBody::create(const std::string& text) {
    auto* body = new JNINotificationBody();
    body->mText = text;
    body->autorelease();
    return body;
}

// Wall-clock seconds with the microseconds as the fraction: 12 s and 500000 us give 12.5. The
// clock can be set while the game runs, so the difference of two readings may be negative.
double getMicroTimeCS() {
    struct timeval now;
    ::gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) * 0.000001;
}

namespace {

// Posts every common reply under the one name kCommonNotificationName, so listeners tell replies
// apart by the body's kind and not by the notification's name.
void postCommon(const char* kind, const std::string& payload) {
    CommonNotificationBody* body = CommonNotificationBody::create(kind);
    body->mPayload = payload;
    engine::NotificationCenter::getInstance().postNotification(kCommonNotificationName, body);
}

// A number member as Java wrote it; anything else is 0.
double numberOf(const Json::Value& object, const char* name) {
    if (!object.isObject()) return 0.0;
    // Json::Value::find takes the name as a begin and end pointer, and returns null for a missing
    // member without adding it.
    const Json::Value* member = object.find(name, name + std::char_traits<char>::length(name));
    if (!member || !member->isNumeric() || member->isBool()) return 0.0;
    return member->asDouble();
}

// Reads the dialog handle back as an unsigned number. A missing, boolean or non-numeric member
// gives 0, as does a number too large for 64 bits.
unsigned long handleOf(const Json::Value& object) {
    if (!object.isObject()) return 0;
    static const char kHandle[] = "handle";
    const Json::Value* member = object.find(kHandle, kHandle + sizeof kHandle - 1);
    if (!member || member->isBool()) return 0;
    // JsonCpp counts a double with a whole value in range as an integer too, so 7.0 is taken here.
    // The unsigned test below serves values above the signed maximum.
    if (member->isInt64()) return static_cast<unsigned long>(member->asInt64());  // wraps as C would
    if (member->isUInt64()) return static_cast<unsigned long>(member->asUInt64());
    if (!member->isDouble()) return 0;
    // What reaches this line has a fraction or is out of range: 7.9 becomes 7. The bound is 2 to
    // the 64th, and converting a value at or above it, or a negative one, would be undefined, so
    // those give 0.
    const double v = std::trunc(member->asDouble());
    if (!std::isfinite(v) || v < 0.0 || v >= 18446744073709551616.0) return 0;
    return static_cast<unsigned long>(v);
}

int buttonIndexOf(double button) {
    if (button == -1.0) return 0;  // the positive button
    if (button == -3.0) return 1;  // the neutral button
    return -1;
}

// A std::string must not be built from a null pointer, so the entry points pass their C strings
// through here.
const char* orEmpty(const char* text) { return text ? text : ""; }

}  // namespace

// Rewrites Java's reply in the form the dialog's listeners get: handle 7 with button -3 becomes {
// "handle": 7 , "buttonIndex": 1 }. A reply that is no JSON object is replaced by a null value,
// which yields handle 0 and index -1, so a notification still goes out.
std::string alertReplyPayload(const std::string& reply) {
    Json::Value object;
    if (!engine::parseJson(reply, object) || !object.isObject()) object = Json::Value();
    // The longest text, a 20-digit handle with index -1, takes 54 characters and fits.
    char text[96];
    std::snprintf(text, sizeof text, "{ \"handle\": %lu , \"buttonIndex\": %d }", handleOf(object),
                  buttonIndexOf(numberOf(object, "button")));
    return text;
}

// Posts the library's own replies as common notifications. True means the message is used up, and
// the entry points then skip the plain notification under the message's own name.
bool exclusivelisteners(const std::string& name, const std::string& payload) {
    if (name == kOpenUrlExceptionMessage) {
        postCommon(KNSNExceptionOpenUrlExceptionAndroid, payload);
        return false;  // the plain notification follows
    }
    if (name == kAlertClickMessage) {
        postCommon(kNSNAlertDialogDidDismissWithButtonIndex, alertReplyPayload(payload));
        return true;
    }
    if (name == kClipboardMessage) {
        postCommon(kNSNGetClipboardAsyncReceive, payload);
        return true;
    }
    return false;
}

void bindJavaNatives() {
    // The flag makes a repeated call do nothing, so each native is registered once.
    static bool bound = false;
    if (bound) return;
    bound = true;
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    const char* const cls = kPlatformMiscInvokeClass;
    using Args = std::vector<java::JavaValue>;
    // Absent arguments become an empty text or 0. The strings behind c_str() are temporaries that
    // live until the call returns, so the entry points copy what they keep.
    registry.registerNative(cls, "sendMessageJ2C", [](const Args& args) {
        Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageJ2C(
            args.empty() ? "" : args[0].asString().c_str());
    });
    registry.registerNative(cls, "sendMessageDoubleJ2C", [](const Args& args) {
        Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageDoubleJ2C(
            args.empty() ? "" : args[0].asString().c_str(), args.size() > 1 ? args[1].asFloat() : 0.0f);
    });
    registry.registerNative(cls, "sendMessageStringJ2C", [](const Args& args) {
        Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageStringJ2C(
            args.empty() ? "" : args[0].asString().c_str(), args.size() > 1 ? args[1].asString().c_str() : "");
    });
    registry.registerNative(cls, "endianTestOnCallJ2C",
                            [](const Args&) { Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_endianTestOnCallJ2C(); });
}

}  // namespace libplatformmisc

using namespace libplatformmisc;

extern "C" void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageJ2C(const char* name) {
    const std::string message = orEmpty(name);
    if (exclusivelisteners(message, std::string())) return;
    engine::NotificationCenter::getInstance().postNotification(message);
}

extern "C" void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageDoubleJ2C(const char* name,
                                                                                                   float value) {
    const std::string message = orEmpty(name);
    char text[512];
    // The number travels as text, with six decimals: 1.5 is sent as "1.500000".
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    if (exclusivelisteners(message, text)) return;
    engine::NotificationCenter::getInstance().postNotification(message, JNINotificationBody::create(text));
}

extern "C" void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_sendMessageStringJ2C(const char* name,
                                                                                                   const char* text) {
    const std::string message = orEmpty(name);
    const std::string payload = orEmpty(text);
    if (exclusivelisteners(message, payload)) return;
    engine::NotificationCenter::getInstance().postNotification(message, JNINotificationBody::create(payload));
}

extern "C" void Java_fernwhist_brackenmoor_libplatformmisc_PlatformMiscInvoke_endianTestOnCallJ2C() {}
