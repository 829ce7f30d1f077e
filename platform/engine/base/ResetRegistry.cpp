#include "engine/base/ResetRegistry.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
    bool memo = false;
};
// In registration order, with each name's place: state registers at its
// first use, and dialogs register each time they are made.
struct Registry {
    std::vector<Entry> list;
    std::unordered_map<std::string, std::size_t> places;
};
Registry& registry() {
    static Registry r;
    return r;
}
std::vector<Entry>& entries() { return registry().list; }

void add(const char* name, std::function<void()> reset, bool memo) {
    Registry& r = registry();
    const auto [place, added] = r.places.try_emplace(name, r.list.size());
    if (!added) {
        Entry& e = r.list[place->second];
        e.reset = std::move(reset);
        e.memo = memo;
        return;
    }
    r.list.push_back({name, std::move(reset), memo});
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
    const Registry& r = registry();
    const auto place = r.places.find(name);
    if (place == r.places.end()) return;
    // A copy: the reset may register state anew and move the list.
    const std::function<void()> reset = r.list[place->second].reset;
    if (reset) reset();
}

}  // namespace engine
