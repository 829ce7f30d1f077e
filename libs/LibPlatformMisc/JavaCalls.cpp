// The library's calls of its Java class, one per row of its table.

#include "engine/base/Log.h"
#include "libs/LibPlatformMisc/JavaCall.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace libplatformmisc {

namespace detail {

// Every lookup in this file ends here, so bindJavaNatives runs before each one and has to bear
// being repeated.
bool findMethodOf(engine::JniMethodInfo& info, const char* className, const char* method, const char* signature) {
    bindJavaNatives();
    return engine::JniHelper::getStaticMethodInfo(info, className, method, signature);
}

bool findMethod(engine::JniMethodInfo& info, const char* method, const char* signature) {
    return findMethodOf(info, kPlatformMiscInvokeClass, method, signature);
}

// Only logs and returns, so the caller has to leave by itself; going on would use a method info
// that the lookup did not fill.
void assertionFailure(const char* file, const char* function, int line, const char* what) {
    engine::log("E/libplatformmisc: assertion failed: %s: %s: %d: %s", file, function, line, what);
}

}  // namespace detail

namespace {

using Args = std::vector<engine::JniValue>;

// The signature means no arguments and a String result. It has to match the Java declaration
// exactly, or the lookup fails and "" is returned.
std::string stringOf(const char* method) {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, method, "()Ljava/lang/String;")) return std::string();
    return engine::JniHelper::callStaticStringMethod(info, Args{});
}

// A missing method gives 0, which a caller cannot tell from a real 0, such as no free storage.
int64_t longOf(const char* method) {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, method, "()J")) return 0;
    return engine::JniHelper::callStaticLongMethod(info, Args{});
}

// Nothing here compares the signature with the arguments, so the two have to be changed together:
// "(I)V" goes with exactly one int.
void callVoid(const char* method, const char* signature, const Args& args) {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, method, signature)) return;
    engine::JniHelper::callStaticVoidMethod(info, args);
}

}  // namespace

std::string getCurrentLanguage() { return stringOf("getLanguageC2J"); }
std::string getCurrentLocaleIdentifier() { return stringOf("getLocaleC2J"); }
std::string getCurrentLocale() { return stringOf("getCountryC2J"); }
std::string getPackageInfo() { return stringOf("getPackageInfoC2J"); }
// Forwards to getPackageInfo without keeping the text, so each call makes its own trip to Java.
std::string getAppID() { return getPackageInfo(); }
std::string getAppVersion() { return getPackageInfo(); }
int64_t getFreeStorageSize() { return longOf("getFreeStorageSizeC2J"); }
int64_t getTotalStorageSize() { return longOf("getTotalStorageSizeC2J"); }

float getBatteryLevel() {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, "getBatteryLevelC2J", "()I")) return 0.0f;
    const int percent = engine::JniHelper::callStaticIntMethod(info, Args{});
    // A Java value of 85 gives 0.85. The cast comes before the division, since in ints 85 / 100
    // would be 0.
    return percent < 0 ? 0.0f : static_cast<float>(percent) / 100.0f;
}

int alertDialog(const std::string& description) {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, "alertDialogC2J", "(Ljava/lang/String;)I")) {
        detail::assertionFailure(__FILE__, __func__, __LINE__, kFailedToGetJniMethodInfoMessage);
        return 0;
    }
    // Java's int result is dropped, so the 0 returned below does not say whether the alert was
    // shown.
    engine::JniHelper::callStaticIntMethod(info, Args{engine::JniValue(description)});
    return 0;
}

void setClipboardString(const std::string& text) {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, "setClipboardStringC2J", "(Ljava/lang/String;)V")) {
        detail::assertionFailure(__FILE__, __func__, __LINE__, kFailedToGetJniMethodInfoMessage);
        return;
    }
    engine::JniHelper::callStaticVoidMethod(info, Args{engine::JniValue(text)});
}

std::string getClipboardString() {
    detail::assertionFailure(__FILE__, __func__, __LINE__, "getClipboardString is not available; use getClipboardStringAsync");
    return std::string();
}

// callVoid logs nothing when the method is missing; the caller then simply gets no reply.
void getClipboardStringAsync() { callVoid("getClipboardStringC2J", "()V", Args{}); }
void restartApp(int code) { callVoid("restartAppC2J", "(I)V", Args{engine::JniValue(code)}); }
void exitApp(int code) { callVoid("exitAppC2J", "(I)V", Args{engine::JniValue(code)}); }
void gc() { callVoid("gcC2J", "()V", Args{}); }

void endianTestOnCall() { callVoid("endianTestOnCall", "()V", Args{}); }

int64_t endianTestGetLong() { return longOf("endianTestGetLong"); }

int endianTestGetInt() {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, "endianTestGetInt", "()I")) return 0;
    return engine::JniHelper::callStaticIntMethod(info, Args{});
}

short endianTestGetShort() {
    engine::JniMethodInfo info;
    if (!detail::findMethod(info, "endianTestGetShort", "()S")) return 0;
    return engine::JniHelper::callStaticShortMethod(info, Args{});
}

std::string endianTestGetString() { return stringOf("endianTestGetString"); }

void endianTestPutLong() {
    // The bytes all differ, so a wrong order shows: reversed, the value reads 0x8877665544332211.
    // The cast fixes the type, since the bare literal is long on 64-bit builds and long long on
    // 32-bit ones.
    callVoid("endianTestPutLong", "(J)V", Args{engine::JniValue(static_cast<long long>(0x1122334455667788LL))});
}
void endianTestPutInt() { callVoid("endianTestPutInt", "(I)V", Args{engine::JniValue(0x11223344)}); }
void endianTestPutShort() {
    // Without the cast the literal is an int, while the signature announces a short.
    callVoid("endianTestPutShort", "(S)V", Args{engine::JniValue(static_cast<short>(0x1122))});
}
void endianTestPutString() {
    callVoid("endianTestPutString", "(Ljava/lang/String;)V", Args{engine::JniValue("0123456789abcdefghijklmn")});
}

}  // namespace libplatformmisc
