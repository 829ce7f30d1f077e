#pragma once
// The requests of a building's level-up: its start, its end, and its end
// after a ruby payment (finish-now), each naming the building under its
// record's ID key. The finish-now request of a building is its end request
// with another action.

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdBldgLvUp : public ActCmdBase {
public:
    void toJson(Json::Value& out) const override;
    int getBldgID() const { return mBldgID; }

protected:
    ActCmdBldgLvUp(int bldgID, const char* idKey) : mBldgID(bldgID), mIDKey(idKey) {}

private:
    int mBldgID;
    const char* mIDKey;
};

// One request class of an action and ID key.
#define CSLTOWN_BLDG_LVUP_CMD(Name, Base, CmdID, IDKey)                 \
    class Name : public Base {                                          \
    public:                                                             \
        static constexpr int kCmdID = CmdID;                            \
        explicit Name(int bldgID) : Base(bldgID, IDKey) {}              \
        int getCmdID() const override { return kCmdID; }                \
                                                                        \
    protected:                                                          \
        Name(int bldgID, const char* idKey) : Base(bldgID, idKey) {}    \
    };

CSLTOWN_BLDG_LVUP_CMD(ActCmdStLabLvUp, ActCmdBldgLvUp, 43, "labID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdLabLvUp, ActCmdBldgLvUp, 44, "labID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdLabLvUpImmediately, ActCmdEdLabLvUp, 108, "labID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdStTrnLvUp, ActCmdBldgLvUp, 31, "position")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdTrnLvUp, ActCmdBldgLvUp, 32, "position")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdTrnLvUpImmediately, ActCmdEdTrnLvUp, 106, "position")
CSLTOWN_BLDG_LVUP_CMD(ActCmdStStrgLvUp, ActCmdBldgLvUp, 33, "storageID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdStrgLvUp, ActCmdBldgLvUp, 34, "storageID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdStrgLvUpImmediately, ActCmdEdStrgLvUp, 107, "storageID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdStVaultLvUp, ActCmdBldgLvUp, 29, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdVaultLvUp, ActCmdBldgLvUp, 30, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdVaultLvUpImmediately, ActCmdEdVaultLvUp, 105, "vaultID")
// The castle's walls and cannon are levelled up as jobs of the vault.
CSLTOWN_BLDG_LVUP_CMD(ActCmdStSideWallLvUp, ActCmdBldgLvUp, 117, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdSideWallLvUp, ActCmdBldgLvUp, 118, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdStCenterWallLvUp, ActCmdBldgLvUp, 119, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdCenterWallLvUp, ActCmdBldgLvUp, 120, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdStCannonLvUp, ActCmdBldgLvUp, 121, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdCannonLvUp, ActCmdBldgLvUp, 122, "vaultID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdStFarmLvUp, ActCmdBldgLvUp, 45, "farmID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdFarmLvUp, ActCmdBldgLvUp, 46, "farmID")
CSLTOWN_BLDG_LVUP_CMD(ActCmdEdFarmLvUpImmediately, ActCmdEdFarmLvUp, 109, "farmID")

#undef CSLTOWN_BLDG_LVUP_CMD

}  // namespace CslTown
