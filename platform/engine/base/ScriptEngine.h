#pragma once
// The engine's script engine: callbacks registered under an id that nodes
// keep and call with an event name. On a phone the scripts are the engine's
// script language; here a handler is a native function. Ids are never used
// again, and a removed id calls nothing.

#include <functional>
#include <map>
#include <string>

namespace engine {

class Ref;

class ScriptEngine {
public:
    using Handler = std::function<void(const std::string& event, Ref* sender)>;

    static ScriptEngine* getInstance();
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // A new id above 0; 0 for an empty handler.
    int registerScriptHandler(Handler handler);
    void removeScriptHandler(int id);
    bool hasScriptHandler(int id) const { return handlers_.count(id) != 0; }
    // False when no handler has the id.
    bool executeEvent(int id, const std::string& event, Ref* sender);

private:
    ScriptEngine() = default;
    std::map<int, Handler> handlers_;
    int lastID_ = 0;
};

}  // namespace engine
