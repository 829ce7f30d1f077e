#include "CastleTown/GrowActCmd.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdGrowth::toJson(Json::Value& out) const {
    if (mMembers.isObject())
        for (const auto& name : mMembers.getMemberNames()) out[name] = mMembers[name];
    out[KeyStr::KEY_ACT] = getCmdString();
}

void ActCmdTreasureSaving::toJson(Json::Value& out) const {
    out[KeyStr::KEY_ACT] = getCmdString();
    out["vaultID"] = mVaultID;
}

}  // namespace CslTown
