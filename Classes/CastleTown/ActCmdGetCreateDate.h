#pragma once
// The creation date of the player's account ("user/getCreateDate"), which
// the account SDK reports with the role.

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdGetCreateDate : public ActCmdBase {
public:
    static constexpr int kCmdID = 15;

    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
