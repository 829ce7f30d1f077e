/*
 * Resolves a class, method name and signature against the Java registry, then calls the method
 * with arguments fitted to that signature. A lookup parses the signature into one letter per
 * parameter plus a return letter and stores them in the handle, and the typed call methods all go
 * through invoke, which checks the handle, return type, argument count and each argument before it
 * reaches the registry. A refusal is logged and comes back as a Void value, which the typed
 * methods turn into their default. The registry hooks and the package name's reset are set up on
 * first use, so the public entry points pass through ensureResetRegistered first.
 */
#include "engine/jni/JniHelper.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/ResetRegistry.h"
#include "java/JavaRegistry.h"

namespace engine {

namespace {

const char* const kDefaultPackageName = "com.example.vornhall";

// Living inside a function, the string is built on first use, so it does not depend on the order
// in which other files' statics are initialised.
std::string& packageName() {
    static std::string name = kDefaultPackageName;
    return name;
}

// The Java side and the package name go back to their start state together.
void ensureResetRegistered() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations below, so a nested call that comes back here returns at once
    // instead of registering twice.
    registered = true;
    // Java's replies run on the main loop, and what its desktop side says goes to the engine's log.
    java::JavaRegistry& registry = java::JavaRegistry::getInstance();
    registry.setDeferrer([](std::function<void()> work) { MainThreadQueue::shared().post(std::move(work)); });
    registry.setLogSink([](const std::string& line) { log("%s", line.c_str()); });
    registerStateReset("engine.jni", [] {
        java::JavaRegistry::getInstance().reset();
        packageName() = kDefaultPackageName;
    });
}

// One field type at `pos`; appends its letter to `out` and moves `pos` past it.
bool parseFieldType(const std::string& s, size_t& pos, std::string* out) {
    if (pos >= s.size()) return false;
    const char c = s[pos];
    switch (c) {
        case 'Z': case 'B': case 'C': case 'S': case 'I': case 'J': case 'F': case 'D':
            ++pos;
            if (out) out->push_back(c);
            return true;
        case 'L': {
            // The name runs from after 'L' up to the ';'. An empty name ("L;") or a missing ';' is
            // malformed.
            const size_t end = s.find(';', pos + 1);
            if (end == std::string::npos || end == pos + 1) return false;
            const std::string name = s.substr(pos + 1, end - pos - 1);
            // JNI writes class names with slashes, so a dotted "java.lang.String" is refused here,
            // as is a name that swallowed a bracket because its own ';' was missing.
            if (name.find_first_of("()[.") != std::string::npos) return false;
            pos = end + 1;
            if (out) out->push_back(name == "java/lang/String" ? 'T' : 'L');
            return true;
        }
        // A whole array type counts as one parameter: "[[I" appends a single '['. The element is
        // parsed with a null `out` so its letter is not added too, and since the loop has eaten
        // the brackets the recursion goes only one level deep.
        case '[': {
            size_t depth = 0;
            while (pos < s.size() && s[pos] == '[') {
                ++pos;
                if (++depth > 255) return false;  // the JVM's limit on array dimensions
            }
            if (!parseFieldType(s, pos, nullptr)) return false;
            if (out) out->push_back('[');
            return true;
        }
        default:
            return false;
    }
}

// "(Ljava/lang/String;I)V" gives parameterTypes "TI" and returnType 'V'. On failure the handle may
// be half filled, so the caller must discard it.
bool parseSignature(const std::string& s, JniMethodInfo::Handle& handle) {
    handle.parameterTypes.clear();
    size_t pos = 0;
    if (s.empty() || s[pos++] != '(') return false;
    while (pos < s.size() && s[pos] != ')') {
        if (!parseFieldType(s, pos, &handle.parameterTypes)) return false;
    }
    if (pos >= s.size()) return false;
    ++pos;  // ')'
    // 'V' is handled here because parseFieldType does not accept it, which keeps void out of the
    // parameter list and out of arrays.
    if (pos < s.size() && s[pos] == 'V') {
        handle.returnType = 'V';
        ++pos;
    } else {
        std::string ret;
        if (!parseFieldType(s, pos, &ret)) return false;
        handle.returnType = ret[0];
    }
    // Text left over after the return type, as in "()VI", makes the signature malformed.
    return pos == s.size();
}

// The argument as the parameter type `code`; Void when it cannot be one.
JniValue convertArgument(const JniValue& v, char code) {
    // Void doubles as the failure mark, so a Void argument can never be passed on to Java.
    if (v.isVoid()) return JniValue();
    if (code == 'T') return v.isString() ? v : JniValue();
    if (v.isString()) return JniValue();
    switch (code) {
        case 'Z': return JniValue(v.asBool());
        case 'S': return JniValue(v.asShort());
        case 'I': return JniValue(v.asInt());
        case 'J': return JniValue(v.asLong());
        case 'F': return JniValue(v.asFloat());
        case 'D': return JniValue(v.asDouble());
        // The parser accepts 'B', 'C', 'L' and '[', so a lookup with them can succeed, but an
        // argument for such a parameter ends here and the call is refused.
        default: return JniValue();
    }
}

}  // namespace

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    ensureResetRegistered();
    info.className = className ? className : "";
    info.methodName = methodName ? methodName : "";
    info.signature = signature ? signature : "";
    // Clears what an earlier lookup left in a reused info; otherwise a failed lookup would still
    // look callable.
    info.handle = JniMethodInfo::Handle();
    if (!className || !methodName || !signature || info.methodName.empty()) {
        log("jni: lookup needs a class, a method name and a signature");
        return false;
    }
    JniMethodInfo::Handle handle;
    if (!parseSignature(info.signature, handle)) {
        log("jni: malformed signature %s for %s.%s", signature, className, methodName);
        return false;
    }
    if (!java::JavaRegistry::getInstance().hasMethod(info.className, info.methodName, info.signature)) {
        log("jni: no static method %s.%s%s", className, methodName, signature);
        return false;
    }
    // The handle is marked and handed over only after both the parse and the registry check have
    // passed, so `found` implies that the letters match the signature.
    handle.found = true;
    info.handle = std::move(handle);
    return true;
}

JniValue JniHelper::invoke(const JniMethodInfo& info, char returnType, const std::vector<JniValue>& args) {
    ensureResetRegistered();
    const auto& h = info.handle;
    const char* cls = info.className.c_str();
    const char* method = info.methodName.c_str();
    const char* sig = info.signature.c_str();
    if (!h.found) {
        log("jni: call to %s.%s%s without a successful lookup", cls, method, sig);
        return JniValue();
    }
    // The letters must match exactly: asking for 'I' from a method that returns 'J' is refused,
    // not narrowed. 'V' skips the check because the caller discards the result.
    if (returnType != 'V' && returnType != h.returnType) {
        log("jni: %s.%s%s does not return '%c'", cls, method, sig, returnType);
        return JniValue();
    }
    // This has to come before the loop, which indexes parameterTypes with the positions of args.
    if (args.size() != h.parameterTypes.size()) {
        log("jni: %s.%s%s takes %zu arguments, got %zu", cls, method, sig, h.parameterTypes.size(), args.size());
        return JniValue();
    }
    std::vector<JniValue> converted;
    converted.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        converted.push_back(convertArgument(args[i], h.parameterTypes[i]));
        if (converted.back().isVoid()) {
            log("jni: %s.%s%s argument %zu (%s) does not fit the signature", cls, method, sig, i + 1,
                args[i].describe().c_str());
            return JniValue();
        }
    }
    // The registry is asked again by name, so a method removed since the lookup gives an empty
    // result here rather than a stale call.
    auto result = java::JavaRegistry::getInstance().call(info.className, info.methodName, info.signature, converted);
    if (!result) {
        log("jni: %s.%s%s is no longer there", cls, method, sig);
        return JniValue();
    }
    return *result;
}

void JniHelper::callStaticVoidMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    invoke(info, 'V', args);
}

bool JniHelper::callStaticBooleanMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    return invoke(info, 'Z', args).asBool();
}

int JniHelper::callStaticIntMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    return invoke(info, 'I', args).asInt();
}

int64_t JniHelper::callStaticLongMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    return invoke(info, 'J', args).asLong();
}

short JniHelper::callStaticShortMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    return invoke(info, 'S', args).asShort();
}

float JniHelper::callStaticFloatMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    return invoke(info, 'F', args).asFloat();
}

double JniHelper::callStaticDoubleMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    return invoke(info, 'D', args).asDouble();
}

std::string JniHelper::callStaticStringMethod(const JniMethodInfo& info, const std::vector<JniValue>& args) {
    return invoke(info, 'T', args).asString();
}

// The reference is to the shared string itself, so its text changes with a later setPackageName or
// state reset. Copy it to keep the old name.
const std::string& JniHelper::getPackageName() {
    ensureResetRegistered();
    return packageName();
}

void JniHelper::setPackageName(const std::string& name) {
    ensureResetRegistered();
    packageName() = name;
}

}  // namespace engine
