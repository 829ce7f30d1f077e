#include "Battle/Simulation/RandomSelection.h"

#include <climits>

#include "Util/Rand.h"

namespace Battle {

RandomSelection::~RandomSelection() = default;

void RandomSelection::addItem(int number, int weight) {
    Item item;
    item.number = number;
    item.weight = weight < 0 ? 0 : weight;
    items_.push_back(item);
}

void RandomSelection::clearItem() { items_.clear(); }

bool RandomSelection::getResult(int& out) {
    int64_t sum = 0;
    for (const Item& item : items_) {
        if (!item.drawn) sum += item.weight;
    }
    if (sum <= 0) return false;
    // Weights past the int range in total are drawn over the first INT_MAX
    // of the running total; the random source counts in ints.
    const int r = Util::Rand(sum > INT_MAX ? INT_MAX : static_cast<int>(sum));
    int64_t total = 0;
    for (Item& item : items_) {
        if (item.drawn) continue;
        if (total <= r && r < total + item.weight) {
            item.drawn = true;
            out = item.number;
            return true;
        }
        total += item.weight;
    }
    return false;
}

int RandomSelection::getResultNumber(int fallback) {
    int out = fallback;
    return getResult(out) ? out : fallback;
}

}  // namespace Battle
