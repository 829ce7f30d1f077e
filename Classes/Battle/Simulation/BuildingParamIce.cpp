/*
 * Takes an ice block from new through freezing to frozen, one update per frame, and reports each
 * step as a building event.
 */
#include "Battle/Simulation/BuildingParamIce.h"

#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/SaturatingInt.h"
#include "CastleTown/MasterData/MasterBtlField.h"

namespace BtlServer {

void BuildingParamIce::initLocObj(const DataBase::MasterBtlField* master, int arg) {
    variant = arg;
    timer = master ? master->param8 : 0;
}

void BuildingParamIce::updateBuilding(BattleServerFacilitator& room) {
    // This update only announces the timer, so a timer of 3 freezes on the third battle update
    // after it, and a timer of 0 on the first.
    if (state == STATE_NEW) {
        sendBuildingEvent(9, timer, 0, 0);
        state = STATE_FREEZING;
        return;
    }
    if (state != STATE_FREEZING || room.getStepState() != BattleServerFacilitator::kStepStateBattle) return;
    timer = Battle::satAdd(timer, -1);
    if (timer < 1) {
        sendBuildingEvent(10, 0, 0, 0);
        state = STATE_FROZEN;
    }
}

void BuildingParamIce::InitIce(int x, int y, int speedUpPer) {
    slotX = x;
    slotY = y;
    upPer = speedUpPer;
    state = STATE_NEW;
    sendBuildingEvent(8, x, y, 0);
}

}  // namespace BtlServer
