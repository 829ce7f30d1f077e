#include "engine/base/ResetRegistry.h"

#include <string>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
    bool memo = false;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

void add(const char* name, std::function<void()> reset, bool memo) {
    for (auto& e : entries()) {
        if (e.name == name) {
            e.reset = std::move(reset);
            e.memo = memo;
            return;
        }
    }
    entries().push_back({name, std::move(reset), memo});
}

void runResets(bool memos) {
    // A reset may touch state that registers itself for the first time; walk
    // a snapshot so the list can grow meanwhile. Newcomers start clean anyway.
    const std::vector<Entry> snapshot = entries();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (it->reset && (memos || !it->memo)) it->reset();
    }
}
}  // namespace

void registerStateReset(const char* name, std::function<void()> reset) { add(name, std::move(reset), false); }

void registerMemoReset(const char* name, std::function<void()> clear) { add(name, std::move(clear), true); }

void resetAllState() { runResets(true); }

void resetAllStateKeepingMemos() { runResets(false); }

void runStateReset(const char* name) {
    std::function<void()> reset;
    for (const auto& e : entries()) {
        if (e.name == name) reset = e.reset;
    }
    if (reset) reset();
}

}  // namespace engine
