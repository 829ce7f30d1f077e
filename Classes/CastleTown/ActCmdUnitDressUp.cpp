/*
 * Turns a unit and its equipment IDs into the action entry plus an array with one object for each
 * valid ID.
 */
#include "CastleTown/ActCmdUnitDressUp.h"

#include "CastleTown/KeyStr.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"

namespace CslTown {

void ActCmdUnitDressUp::toJson(Json::Value& out) const {
    writeAct(out);
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    Json::Value list(Json::arrayValue);
    for (int id : mBuguIDs) {
        // For unit 7 with IDs {0, 12} the array holds one object, for 12.
        if (id < 1) continue;
        const DataBase::MasterUnitBugu* bugu = master ? master->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false) : nullptr;
        Json::Value piece(Json::objectValue);
        piece["unitID"] = mUnitID;
        piece["buguID"] = id;
        // Without master data or a record for the ID the piece still goes out, with position 0.
        piece["pos"] = bugu ? bugu->bguEqPos : 0;
        list.append(piece);
    }
    out[Json::StaticString("unitEquipList")] = list;
}

}  // namespace CslTown
