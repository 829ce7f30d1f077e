/*
 * Counts updates until the lantern's lifetime is used up, then sends one effect notice and marks
 * the floor erased.
 */
#include "Battle/Simulation/Kinds/DamageFloorLantern.h"

#include "Battle/Simulation/BattleData.h"
#include "CastleTown/MasterData/MasterBtlField.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlServer {

void DamageFloorLantern::update() {
    if (isErase) return;
    if (lifeFrames < 0) {
        const DataBase::MasterData* md = BattleData::MDPtr();
        const DataBase::MasterBtlField* field =
            md && battleData ? md->mMasterBtlFieldArray.getMasterBtlField(battleData->getFieldInfo().btlFldID)
                             : nullptr;
        // The negative marker makes this lookup run once; a missing or invalid record, or a param5
        // below 1, gives 30 updates, the last of which erases the floor.
        lifeFrames = field && field->isValid() && field->param5 >= 1 ? field->param5 : kDefaultLifeFrames;
    }
    if (++frameCount >= lifeFrames) {
        sendOut();
        isErase = true;
    }
}

void DamageFloorLantern::sendOut() { noticeDamageFloorEffect(1, 0, 0, 0); }

}  // namespace BtlServer
