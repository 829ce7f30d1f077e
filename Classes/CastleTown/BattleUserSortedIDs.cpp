#include "CastleTown/BattleUserSortedIDs.h"

namespace {
std::vector<unsigned>& sortedIDs() {
    static std::vector<unsigned> ids;
    return ids;
}
}  // namespace

const std::vector<unsigned>& getBattleUserSortedIDs() { return sortedIDs(); }

void setBattleUserSortedIDs(const std::vector<unsigned>& ids) { sortedIDs() = ids; }

void clearBattleUserSortedIDs() { sortedIDs().clear(); }
