#pragma once
// The rename of one of the player's units ("unit/rename"): the unit and the
// name typed for it; the answer's "name" is what the unit is called from then on.

#include <string>
#include <utility>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdUnitRename : public ActCmdBase {
public:
    static constexpr int kCmdID = 165;

    ActCmdUnitRename(int unitID = 0, std::string name = std::string()) : mUnitID(unitID), mName(std::move(name)) {}
    ~ActCmdUnitRename() override = default;

    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    int mUnitID;
    std::string mName;
};

}  // namespace CslTown
