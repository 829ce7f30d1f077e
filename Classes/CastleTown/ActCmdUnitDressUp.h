#pragma once
// A unit's change of equipment ("unit/dressUp"): the unit and the pieces it
// put on, each sent with its equip position from the equipment table.

#include <utility>
#include <vector>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdUnitDressUp : public ActCmdBase {
public:
    static constexpr int kCmdID = 55;

    ActCmdUnitDressUp(int unitID = 0, std::vector<int> buguIDs = {}) : mUnitID(unitID), mBuguIDs(std::move(buguIDs)) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    int mUnitID;
    std::vector<int> mBuguIDs;  // in the order sent; IDs below 1 are left out
};

}  // namespace CslTown
