#pragma once
// The castle's change of equipment ("BuguCastle/dressUp"): the pieces chosen
// for the gate, the side walls and the cannon.

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdCastleDressUp : public ActCmdBase {
public:
    static constexpr int kCmdID = 212;

    ActCmdCastleDressUp(int centre = 0, int side = 0, int cannon = 0) : mCentre(centre), mSide(side), mCannon(cannon) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    int mCentre;
    int mSide;
    int mCannon;
};

}  // namespace CslTown
