/*
 * Keeps event callbacks in a map under integer ids that callers hold to run or drop them; the
 * single instance is made on first use.
 */
#include "engine/base/ScriptEngine.h"

#include "engine/base/ResetRegistry.h"

namespace engine {

ScriptEngine* ScriptEngine::getInstance() {
    static ScriptEngine* engine = nullptr;
    if (!engine) {
        engine = new ScriptEngine();
        // Clears the handlers but leaves lastID_ alone, so an id handed out before a reset cannot
        // reach a handler registered after it.
        registerStateReset("engine.scriptEngine", [] { ScriptEngine::getInstance()->handlers_.clear(); });
    }
    return engine;
}

int ScriptEngine::registerScriptHandler(Handler handler) {
    if (!handler) return 0;
    handlers_[++lastID_] = std::move(handler);
    return lastID_;
}

void ScriptEngine::removeScriptHandler(int id) { handlers_.erase(id); }

bool ScriptEngine::executeEvent(int id, const std::string& event, Ref* sender) {
    auto found = handlers_.find(id);
    if (found == handlers_.end()) return false;
    // The handler may remove itself (or others) while it runs.
    const Handler handler = found->second;
    handler(event, sender);
    return true;
}

}  // namespace engine
