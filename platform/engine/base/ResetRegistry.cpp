#include "engine/base/ResetRegistry.h"

#include <string>
#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string name;
    std::function<void()> reset;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

void registerStateReset(const char* name, std::function<void()> reset) {
    for (auto& e : entries()) {
        if (e.name == name) {
            e.reset = std::move(reset);
            return;
        }
    }
    entries().push_back({name, std::move(reset)});
}

void resetAllState() {
    // A reset may touch state that registers itself for the first time; walk
    // a snapshot so the list can grow meanwhile. Newcomers start clean anyway.
    const std::vector<Entry> snapshot = entries();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        if (it->reset) it->reset();
    }
}

void runStateReset(const char* name) {
    std::function<void()> reset;
    for (const auto& e : entries()) {
        if (e.name == name) reset = e.reset;
    }
    if (reset) reset();
}

}  // namespace engine
