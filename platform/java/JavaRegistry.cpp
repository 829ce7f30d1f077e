#include "java/JavaRegistry.h"

namespace java {

JavaRegistry& JavaRegistry::getInstance() {
    static JavaRegistry* registry = new JavaRegistry();  // never destroyed: callers may run during exit
    return *registry;
}

JavaRegistry::JavaRegistry() { registerDesktopDefaults(); }

void JavaRegistry::registerMethod(const std::string& className, const std::string& methodName,
                                  const std::string& signature, JavaMethod implementation) {
    // operator[] finds or creates the entry, and only this one field is assigned, which is how
    // queued and scripted answers survive.
    methods_[Key(className, methodName, signature)].implementation = std::move(implementation);
}

bool JavaRegistry::removeMethod(const std::string& className, const std::string& methodName,
                                const std::string& signature) {
    return methods_.erase(Key(className, methodName, signature)) > 0;
}

bool JavaRegistry::hasMethod(const std::string& className, const std::string& methodName,
                             const std::string& signature) const {
    return methods_.count(Key(className, methodName, signature)) > 0;
}

void JavaRegistry::scriptAnswer(const std::string& className, const std::string& methodName,
                                const std::string& signature, JavaValue answer) {
    methods_[Key(className, methodName, signature)].scripted = std::move(answer);
}

void JavaRegistry::queueAnswer(const std::string& className, const std::string& methodName,
                               const std::string& signature, JavaValue answer) {
    methods_[Key(className, methodName, signature)].queued.push_back(std::move(answer));
}

void JavaRegistry::clearAnswers(const std::string& className, const std::string& methodName,
                                const std::string& signature) {
    auto it = methods_.find(Key(className, methodName, signature));
    if (it == methods_.end()) return;
    // The entry itself stays, so a method that existed only through its answers is still found and
    // now returns a default value.
    it->second.queued.clear();
    it->second.scripted.reset();
}

std::optional<JavaValue> JavaRegistry::call(const std::string& className, const std::string& methodName,
                                            const std::string& signature, const std::vector<JavaValue>& args) {
    auto it = methods_.find(Key(className, methodName, signature));
    if (it == methods_.end()) return std::nullopt;
    // The game calls Java for as long as it runs: the log must not grow with it.
    if (calls_.size() >= kMaxLoggedCalls) {
        // At 8192 entries the oldest 4096 go, leaving 4097 after the push below. Dropping half at
        // once avoids shifting the whole vector on every call.
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kMaxLoggedCalls / 2));
    }
    // Logged before the answer is worked out, so calls made by the implementation come after this
    // one.
    calls_.push_back({className, methodName, signature, args});
    Entry& entry = it->second;
    if (!entry.queued.empty()) {
        JavaValue answer = std::move(entry.queued.front());
        entry.queued.pop_front();
        return answer;
    }
    if (entry.scripted) return *entry.scripted;
    if (!entry.implementation) return JavaValue();
    // A copy: the implementation may register or remove methods, which can
    // replace or destroy this entry while it runs.
    JavaMethod implementation = entry.implementation;
    return implementation(args);
}

void JavaRegistry::registerNative(const std::string& className, const std::string& methodName,
                                  NativeMethod method) {
    natives_[{className, methodName}] = std::move(method);
}

bool JavaRegistry::callNative(const std::string& className, const std::string& methodName,
                              const std::vector<JavaValue>& args) {
    auto it = natives_.find({className, methodName});
    // An empty function counts as unbound, since calling it would throw.
    if (it == natives_.end() || !it->second) return false;
    NativeMethod method = it->second;  // a copy: the native may bind others meanwhile
    method(args);
    return true;
}

void JavaRegistry::runLater(std::function<void()> work) {
    if (!work) return;
    if (deferrer_) {
        deferrer_(std::move(work));
    } else {
        work();
    }
}

void JavaRegistry::note(const std::string& line) const {
    if (logSink_) logSink_(line);
}

void JavaRegistry::reset() {
    // Clearing comes first because registering again would leave added methods and scripted
    // answers in place. The natives, the deferrer and the log sink are left alone.
    methods_.clear();
    calls_.clear();
    registerDesktopDefaults();
}

}  // namespace java
