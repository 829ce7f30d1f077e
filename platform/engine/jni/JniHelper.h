#pragma once
// The seam to the Java side, shaped like JNI's static-method calls: look a
// method up by class, name and signature, then call it with a list of values.
// On Linux the lookup reaches the registry in platform/java, where tests can
// remove methods, script answers and read the calls.
//
//     JniMethodInfo info;
//     if (JniHelper::getStaticMethodInfo(info, "com/example/vornhall/Lib", "share", "(Ljava/lang/String;I)V"))
//         JniHelper::callStaticVoidMethod(info, "text", 3);   // or {JniValue("text"), JniValue(3)}
//
// Arguments are converted to the parameter types of the signature (numbers
// and booleans into each other, as a C cast would); a string where a number
// is expected, a number where a String is expected, an unsupported parameter
// type (byte, char, arrays, other objects) or the wrong count refuses the
// call: it is logged, the method is not called and the default (0, false,
// "") is returned. So is a call whose return type differs from the
// signature's, except callStaticVoidMethod, which may ignore any result.
// Main thread only.

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "java/JavaValue.h"

namespace engine {

using JniValue = java::JavaValue;

struct JniMethodInfo {
    std::string className;
    std::string methodName;
    std::string signature;

    // What the lookup found; calls through an info without it do nothing.
    struct Handle {
        bool found = false;
        // One letter per parameter: the JNI type letter, 'T' for
        // java.lang.String, 'L' for other objects, '[' for arrays.
        std::string parameterTypes;
        char returnType = 'V';
    } handle;
};

class JniHelper {
public:
    // False when the signature is malformed or the Java side has no such
    // static method (callers then skip the call). The names are copied into
    // `info` either way.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);

    static void callStaticVoidMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);
    static bool callStaticBooleanMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);
    static int callStaticIntMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);
    static int64_t callStaticLongMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);
    static short callStaticShortMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);
    static float callStaticFloatMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);
    static double callStaticDoubleMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);
    // Java's null string arrives as "".
    static std::string callStaticStringMethod(const JniMethodInfo& info, const std::vector<JniValue>& args);

    // The same calls with the arguments written out: callStaticIntMethod(info, "key", 7).
    template <typename... Args>
    using EnableIfValues = std::enable_if_t<(std::is_constructible_v<JniValue, Args&&> && ...), int>;

    template <typename... Args, EnableIfValues<Args...> = 0>
    static void callStaticVoidMethod(const JniMethodInfo& info, Args&&... args) {
        callStaticVoidMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args, EnableIfValues<Args...> = 0>
    static bool callStaticBooleanMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticBooleanMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args, EnableIfValues<Args...> = 0>
    static int callStaticIntMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticIntMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args, EnableIfValues<Args...> = 0>
    static int64_t callStaticLongMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticLongMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args, EnableIfValues<Args...> = 0>
    static short callStaticShortMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticShortMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args, EnableIfValues<Args...> = 0>
    static float callStaticFloatMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticFloatMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args, EnableIfValues<Args...> = 0>
    static double callStaticDoubleMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticDoubleMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }
    template <typename... Args, EnableIfValues<Args...> = 0>
    static std::string callStaticStringMethod(const JniMethodInfo& info, Args&&... args) {
        return callStaticStringMethod(info, std::vector<JniValue>{JniValue(std::forward<Args>(args))...});
    }

    // The application's Java package ("com.example.vornhall" until set).
    static const std::string& getPackageName();
    static void setPackageName(const std::string& packageName);

private:
    // The result of the call, or Void when it was refused or the method is missing.
    static JniValue invoke(const JniMethodInfo& info, char returnType, const std::vector<JniValue>& args);
};

}  // namespace engine
