#pragma once
// A weighted draw without replacement from the game-wide random source: each
// draw picks one undrawn item with probability proportional to its weight,
// and a drawn item waits until the list is cleared.

#include <cstdint>
#include <vector>

namespace Battle {

class RandomSelection {
public:
    struct Item {
        int32_t number = 0;
        int32_t weight = 0;
        bool drawn = false;
    };

    RandomSelection() = default;
    virtual ~RandomSelection();

    // A negative weight is kept as 0, which is never drawn.
    void addItem(int number, int weight);
    void clearItem();

    // One Util::Rand(sum of undrawn weights) draw; the first undrawn item, in
    // insertion order, whose share of the running total holds the draw wins.
    // False, with `out` untouched and nothing drawn, when the undrawn weights
    // sum to 0.
    bool getResult(int& out);
    int getResultNumber(int fallback);

    const std::vector<Item>& getItems() const { return items_; }

private:
    std::vector<Item> items_;
};

}  // namespace Battle
