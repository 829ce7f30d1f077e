#include "CastleTown/ObjLocator.h"

#include <vector>

#include "Animation/BattleCreateInfo.h"
#include "Animation/CreateInfo.h"
#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitInfo.h"

namespace CslTown {

void ObjLocator::initMyUnitCreateInfo(AEAnm::CreateInfo& request, int unitID) {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const UnitInfo* mine = player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
    DataBase::UnitInfo record;
    const int level = mine && mine->mLv > 0 ? mine->mLv : 1;
    if (!record.setMasterData(unitID, level, mine ? mine->mSkillLevel : 1, master) ||
        !master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false)) {
        Battle::MakeAEAnmCreateInfo(request, nullptr, true, true);
        return;
    }
    if (mine) {
        record.clearMadeBugu();
        record.clearEquipBugu();
        std::vector<const DataBase::MasterUnitBugu*> worn;
        mine->getEquipBuguList(worn);
        for (const DataBase::MasterUnitBugu* bugu : worn) {
            if (bugu) record.appendEquipBugu(bugu->bguID);
        }
    }
    Battle::MakeAEAnmCreateInfo(request, &record, true, true);
}

}  // namespace CslTown
