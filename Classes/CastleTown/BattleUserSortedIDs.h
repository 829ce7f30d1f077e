#pragma once
// The room's user IDs in the order matchmaking shows them (the HUD's name
// plates, the league member rows). Kept from the last matching answer; one
// list, replaced whole, emptied when a battle entry starts over.

#include <vector>

// The list itself; the functions below are its writers.
extern std::vector<unsigned> gBattleUserIDArr;

const std::vector<unsigned>& getBattleUserSortedIDs();
void setBattleUserSortedIDs(const std::vector<unsigned>& ids);
// The player first, then the opponent, of a battle between two.
void setBattleUserSortedIDs(unsigned first, unsigned second);
void clearBattleUserSortedIDs();
