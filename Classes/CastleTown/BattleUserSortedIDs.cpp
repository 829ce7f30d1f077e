/*
 * Holds the ordered user IDs in one global list, replaced whole by either setter and emptied by
 * clearBattleUserSortedIDs() or a state reset.
 */
#include "CastleTown/BattleUserSortedIDs.h"

#include "engine/base/ResetRegistry.h"

std::vector<unsigned> gBattleUserIDArr;

namespace {
// Room for the largest battle's users, so a list is never regrown mid-room.
constexpr size_t kUsersReserved = 16;

// Initialised only for its side effect, registering the reset. Swapping with an empty vector gives
// up the storage too.
const bool kResetRegistered =
    (engine::registerStateReset("gBattleUserIDArr", [] { std::vector<unsigned>().swap(gBattleUserIDArr); }), true);
}  // namespace

const std::vector<unsigned>& getBattleUserSortedIDs() { return gBattleUserIDArr; }

void setBattleUserSortedIDs(const std::vector<unsigned>& ids) { gBattleUserIDArr = ids; }

void setBattleUserSortedIDs(unsigned first, unsigned second) {
    gBattleUserIDArr.clear();
    gBattleUserIDArr.reserve(kUsersReserved);
    gBattleUserIDArr.push_back(first);
    gBattleUserIDArr.push_back(second);
}

void clearBattleUserSortedIDs() { gBattleUserIDArr.clear(); }
