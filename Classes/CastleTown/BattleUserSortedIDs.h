#pragma once
// The room's user IDs in the order matchmaking shows them (the HUD's name
// plates, the league member rows). Kept from the last matching answer; one
// list, replaced whole, emptied when a battle entry starts over.

#include <vector>

const std::vector<unsigned>& getBattleUserSortedIDs();
void setBattleUserSortedIDs(const std::vector<unsigned>& ids);
void clearBattleUserSortedIDs();
