#pragma once
// The requests of the town's timed jobs: a start or a finish of a level-up,
// a making, a hatching or a skill levelling, each naming its building and
// what it starts. One class for all of them: the action and its members.

#include <json/json.h>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdGrowth : public ActCmdBase {
public:
    ActCmdGrowth(int cmdID, const Json::Value& members) : mCmdID(cmdID), mMembers(members) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return mCmdID; }

private:
    int mCmdID;
    Json::Value mMembers;
};

// Ends the vault's treasure hunt now for rubies.
class ActCmdTreasureSaving : public ActCmdBase {
public:
    static constexpr int kCmdID = 105;  // "vault/castSavingsForLvUpEndTime"
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

    int mVaultID = 1;
};

}  // namespace CslTown
