#pragma once
// The sprite sheets of the castle town that its loading scene reads ahead, a
// few each frame while it waits for the town's data, so that the frame that
// builds the town's main scene finds every picture decoded in the caches.
// It holds the pictures and frames of what it read (so the loading scene's
// own trim of unused pictures keeps them decoded and their sheets read)
// until it goes with the loading scene, when the town holds what it shows.

#include <cstddef>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class Ref;
class Texture2D;
}

namespace CslTown {

class TownPreload {
public:
    TownPreload() = default;
    ~TownPreload();
    TownPreload(const TownPreload&) = delete;
    TownPreload& operator=(const TownPreload&) = delete;

    // The sheets every town shows: ground and sky, the houses, the workers,
    // the town's effects and badges, its widgets and number font, the
    // screens' models.
    static std::vector<std::string> commonSheets();
    // The sheets the current player's town adds: its buildings at their
    // levels (every lab and training ground), the signboard, the bar, and the
    // equipped castle skins.
    static std::vector<std::string> playerSheets();

    // Queues the sheets not queued before.
    void add(const std::vector<std::string>& sheets);
    // Reads queued sheets until `budgetSeconds` of this call have passed
    // (always at least one); true once none is left.
    bool step(double budgetSeconds);
    bool done() const { return next_ >= queue_.size(); }
    std::size_t queuedCount() const { return queue_.size(); }

private:
    std::vector<std::string> queue_;
    std::set<std::string> queued_;
    std::size_t next_ = 0;
    void hold(engine::Ref* object);

    std::unordered_set<engine::Ref*> held_;
};

}  // namespace CslTown
