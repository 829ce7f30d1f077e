#pragma once
// The model-creation request of a battle unit.

#include "Animation/CreateInfo.h"

namespace DataBase {
class UnitInfo;
}

namespace Battle {

// Main, Body and Head at 1, the team (1 for team A, else 2), the unit's model
// code, its sex when it is 1 or 2, then its equipment in order (a location
// given again replaces the earlier item). With addDefaultFace, a "HUM",
// "FIT", "ARC" or "MAG" model without a "Face" entry gets ("Face", 99).
// A null unit sets only the items and the team.
void MakeAEAnmCreateInfo(AEAnm::CreateInfo& info, const DataBase::UnitInfo* unit, bool teamA, bool addDefaultFace);

}  // namespace Battle
