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
    // list grows (and may move) meanwhile, so the entries there were are
    // walked by place, each reset run from a copy. Newcomers start clean
    // anyway. A copy of the whole list, names and all, cost more than many
    // of the resets.
    for (std::size_t i = entries().size(); i-- > 0;) {
        const Entry& e = entries()[i];
        if (!e.reset || (!memos && e.memo)) continue;
        const std::function<void()> reset = e.reset;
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
