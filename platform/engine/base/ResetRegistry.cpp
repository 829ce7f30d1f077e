#include "engine/base/ResetRegistry.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {
// Shared, so that a walk holds what it runs without copying names and
// functions on every reset.
using Reset = std::shared_ptr<const std::function<void()>>;

struct Entry {
    std::string name;
    Reset reset;
    bool memo = false;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

void add(const char* name, std::function<void()> reset, bool memo) {
    Reset shared = reset ? std::make_shared<const std::function<void()>>(std::move(reset)) : nullptr;
    for (auto& e : entries()) {
        if (e.name == name) {
            e.reset = std::move(shared);
            e.memo = memo;
            return;
        }
    }
    entries().push_back({name, std::move(shared), memo});
}

void runResets(bool memos) {
    // A reset may touch state that registers itself for the first time; walk
    // a snapshot so the list can grow meanwhile. Newcomers start clean anyway.
    std::vector<Reset> snapshot;
    snapshot.reserve(entries().size());
    for (auto it = entries().rbegin(); it != entries().rend(); ++it) {
        if (it->reset && (memos || !it->memo)) snapshot.push_back(it->reset);
    }
    for (const Reset& reset : snapshot) (*reset)();
}
}  // namespace

void registerStateReset(const char* name, std::function<void()> reset) { add(name, std::move(reset), false); }

void registerMemoReset(const char* name, std::function<void()> clear) { add(name, std::move(clear), true); }

void resetAllState() { runResets(true); }

void resetAllStateKeepingMemos() { runResets(false); }

void runStateReset(const char* name) {
    Reset reset;
    for (const auto& e : entries()) {
        if (e.name == name) reset = e.reset;
    }
    if (reset) (*reset)();
}

}  // namespace engine
