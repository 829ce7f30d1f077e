/*
 * Runs the crafting of castle equipment on the vault's own record. tryMakeBugu marks the vault as
 * building, with item and end time, and endGrowth takes the building marks off again. Both change
 * the record first and then send their request, without waiting for an answer.
 */
#include "CastleTown/VaultGrowCtrls.h"

#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"

namespace CslTown {

namespace {
constexpr int kBuguCastleCreate = 213;  // "BuguCastle/buguCastleCreate"
constexpr int kBuguCastleReceipt = 214;
}  // namespace

int BuguCastleMakeCtrl::getMakingType() const {
    if (!isMaking()) return 0;
    const auto* skin = DataBase::MasterData::sharedMasterData()->mMasterBuguCastleArray.getMasterBuguCastleWithID(
        getRecord()->mBuguCastleID, false);
    // An unknown item or a type outside 1 to 3 gives 0, the same as when nothing is being made.
    return skin && skin->type >= 1 && skin->type <= 3 ? skin->type : 0;
}

bool BuguCastleMakeCtrl::tryMakeBugu(int itemID, bool useRuby) {
    VaultInfo* vault = getRecord();
    const auto* skin =
        DataBase::MasterData::sharedMasterData()->mMasterBuguCastleArray.getMasterBuguCastleWithID(itemID, false);
    // A vault builds one thing at a time; a refusal here leaves the record untouched.
    if (!skin || vault->isBuild()) return false;
    Util::DateTime end = now();
    // Multiplied in 64 bits so that the product cannot overflow an int. 90 minutes add 5400
    // seconds; a negative duration counts as 0.
    end.setPastSec(static_cast<int32_t>(end.mPassedSec + static_cast<int64_t>(skin->minutes > 0 ? skin->minutes : 0) * 60));
    vault->mIsBuild = 1;
    vault->mVaultState = VaultInfo::STATE_MAKE_BUGU_CASTLE;
    vault->mBuguCastleID = itemID;
    vault->mBuguCastleEndTime = end;
    Json::Value members(Json::objectValue);
    members["vaultID"] = vault->getID();
    members["buguID"] = itemID;
    members["useRuby"] = useRuby ? 1 : 0;
    sendGrowth(kBuguCastleCreate, members);
    return true;
}

bool BuguCastleMakeCtrl::endGrowth(bool immediately, engine::Ref* target, SEL_ActCmdCallback callback) {
    if (!isMaking()) return false;
    VaultInfo* vault = getRecord();
    Json::Value members(Json::objectValue);
    members["vaultID"] = vault->getID();
    members["buguID"] = vault->mBuguCastleID;
    if (immediately) members["immediately"] = 1;
    vault->mIsBuild = 0;
    vault->mVaultState = 0;
    sendGrowth(kBuguCastleReceipt, members, target, callback);
    return true;
}

}  // namespace CslTown
