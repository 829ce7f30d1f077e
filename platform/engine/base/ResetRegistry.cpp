#include "engine/base/ResetRegistry.h"

#include <cstddef>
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
    // A reset may touch state that registers itself for the first time: the
    // list may grow (and move) meanwhile, so each reset runs from a copy of
    // its function, and newcomers, which start clean anyway, are not run.
    // Copying the whole list with its names was a good share of a reset.
    const std::vector<Entry>& list = entries();
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i].reset || (!memos && list[i].memo)) continue;
        const std::function<void()> reset = list[i].reset;
        reset();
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
