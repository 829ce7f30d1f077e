#include "libs/LibLocalNotification/LocalNotification.h"

#include "engine/jni/JniHelper.h"

namespace LibLocalNotification {

LocalNotification* LocalNotification::getInstance() {
    static LocalNotification instance;
    return &instance;
}

void LocalNotification::notification(const std::string& jsonText) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kJavaClass, "notification", kNotifySignature)) return;
    engine::JniHelper::callStaticVoidMethod(info, std::vector<engine::JniValue>{engine::JniValue(jsonText)});
}

void LocalNotification::cancelNotification(int id) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kJavaClass, "cancelNotification", kCancelSignature)) return;
    engine::JniHelper::callStaticVoidMethod(info, std::vector<engine::JniValue>{engine::JniValue(id)});
}

}  // namespace LibLocalNotification
