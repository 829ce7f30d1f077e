#pragma once
// The Java side as the native code sees it: static methods found by class,
// method name and JNI signature. On the desktop each method is a C++ function
// (the desktop implementation); tests remove methods, script their answers
// and read the log of calls.
//
// Class names use slashes, as JNI's FindClass does ("java/lang/System").
// Main thread only.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "java/JavaValue.h"

namespace java {

using JavaMethod = std::function<JavaValue(const std::vector<JavaValue>& args)>;
// A native method that Java calls (a "...J2C" entry point), as RegisterNatives binds it.
using NativeMethod = std::function<void(const std::vector<JavaValue>& args)>;

struct JavaCall {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<JavaValue> args;
};

class JavaRegistry {
public:
    static JavaRegistry& getInstance();

    // Adds or replaces the implementation; scripted answers stay.
    void registerMethod(const std::string& className, const std::string& methodName, const std::string& signature,
                        JavaMethod implementation);
    // Makes the method missing (as on a device without that Java class);
    // its scripted answers go with it. False when it was not there.
    bool removeMethod(const std::string& className, const std::string& methodName, const std::string& signature);
    bool hasMethod(const std::string& className, const std::string& methodName, const std::string& signature) const;

    // Every later call returns `answer` instead of running the implementation,
    // until clearAnswers. A missing method is added (doing nothing but answer).
    void scriptAnswer(const std::string& className, const std::string& methodName, const std::string& signature,
                      JavaValue answer);
    // One-shot answers, used up in order before any scripted answer; a
    // missing method is added too.
    void queueAnswer(const std::string& className, const std::string& methodName, const std::string& signature,
                     JavaValue answer);
    void clearAnswers(const std::string& className, const std::string& methodName, const std::string& signature);

    // Calls the method: the next queued answer, else the scripted answer,
    // else the implementation. nullopt (and no log entry) when it is missing.
    std::optional<JavaValue> call(const std::string& className, const std::string& methodName,
                                  const std::string& signature, const std::vector<JavaValue>& args);

    // The log keeps at most this many calls: when full, its older half goes.
    static constexpr std::size_t kMaxLoggedCalls = 8192;
    // Calls that reached a method, oldest first.
    const std::vector<JavaCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Back to the start state: the built-in desktop methods only, no scripted
    // answers, an empty call log.
    void reset();

    // Registers the built-in desktop implementations (DesktopMethods.cpp).
    void registerDesktopDefaults();

    // Native entry points by class and method name, bound by the native
    // library that owns them; they stay bound through reset, as a loaded
    // library's natives do.
    void registerNative(const std::string& className, const std::string& methodName, NativeMethod method);
    // Java calling native code: false (nothing run) when nothing is bound.
    bool callNative(const std::string& className, const std::string& methodName, const std::vector<JavaValue>& args);

    // Java's own threads hand their work back to the main loop through the
    // deferrer (the engine installs its main-thread queue); without one the
    // work runs at once.
    void setDeferrer(std::function<void(std::function<void()>)> deferrer) { deferrer_ = std::move(deferrer); }
    void runLater(std::function<void()> work);
    // What the desktop's Java side says goes to the log sink (the engine's
    // log once installed); nowhere without one.
    void setLogSink(std::function<void(const std::string&)> sink) { logSink_ = std::move(sink); }
    void note(const std::string& line) const;

private:
    JavaRegistry();

    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        JavaMethod implementation;
        std::deque<JavaValue> queued;
        std::optional<JavaValue> scripted;
    };

    std::map<Key, Entry> methods_;
    std::vector<JavaCall> calls_;
    std::map<std::pair<std::string, std::string>, NativeMethod> natives_;
    std::function<void(std::function<void()>)> deferrer_;
    std::function<void(const std::string&)> logSink_;
};

}  // namespace java
