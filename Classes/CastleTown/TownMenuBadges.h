#pragma once
// What the building menus count and mark from the player state: the
// closet's unseen equipment, what the laboratory could start now, the
// training ground's unseen trainees and sub-leader room, and the
// exclamation of a price. Plain functions over the current player and the
// master data, so that the menus and the field's badges agree.

#include <string>
#include <utility>
#include <vector>

#include "CastleTown/BldgUI.h"
#include "Util/DateTime.h"

namespace CslTown {

// Resource kinds of a price.
constexpr int kResMoney = 1;
constexpr int kResFood = 2;

// The exclamation of paying these (kind, amount) batches: 0 none is within
// the storage maximum, 1 some is but the player is short, 2 some is
// affordable now. Batches with no positive price are skipped.
int exclamationForBatches(const std::vector<std::vector<std::pair<int, int>>>& batches);
int exclamationForPrice(int kind, int amount);

// Equipment records not yet seen whose master record exists and whose unit
// kind the player owns.
int calcEquipBadgeCount();
// Castle skins not yet seen.
int calcBuguCastleBadgeCount();
// What the laboratory at `labLevel` could start now for the player's units:
// equipment (rare only with item 20), skills, kibidango (only with item 40)
// and leader skills.
int calcBuguMakeBadgeCount(int labLevel);
// The same for one unit of the player (0 for a unit not owned).
int calcBuguMakeCountOfUnit(int unitID, int labLevel);
// Eggs the player holds.
int calcEggHatchBadgeCount();

// The sub-leaders need at least this many units.
constexpr int kSubLeaderUnitCount = 8;
bool hasSubLeaderUnits();
// Units without the seen-at-training mark.
int calcUncheckCountAtTraining();
// 0 below eight units; else the room for more sub-leaders, never below 0.
int calcAbleSubLeaderCount(const Util::DateTime& now);
// The sub-leader of the smallest index (the first on a tie) when the
// sub-leaders are on (tuning 537) and any is allowed; else 0.
int getSubLeaderUnitIconID(const Util::DateTime& now);

// What the building menus read: a tuning value by ID (0 when missing), a
// text (empty when missing), a text with its first "%d" filled.
int menuTuning(int valueID);
std::string menuText(const char* textID);
std::string menuTextWith(const char* textID, int n);
// A row offering a worker that is not hired: drawn large with the worker's
// picture and text; marked 2 or 1 when it can be bought now (affordable or
// not), else dimmed and locked at the worker's castle level.
void setupWorkerOffer(BldgUI::ButtonInfo& row, int workerType, const char* model, const char* anm,
                      const char* textID);

}  // namespace CslTown
