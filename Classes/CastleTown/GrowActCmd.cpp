/*
 * Turns growth commands into JSON: writeAct adds the part common to actions, and each command adds
 * its own members beside it.
 */
#include "CastleTown/GrowActCmd.h"

#include "CastleTown/KeyStr.h"

namespace CslTown {

void ActCmdGrowth::toJson(Json::Value& out) const {
    if (mMembers.isObject())
        for (const auto& name : mMembers.getMemberNames()) out[name] = mMembers[name];
    writeAct(out);
}

void ActCmdTreasureSaving::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("vaultID")] = mVaultID;
}

}  // namespace CslTown
