// The battle ready sequence of the room.
#include "Battle/Server/BattleServerFacilitator.h"

namespace BtlServer {

// STUB(ready): least forms so the room links; the ready owner replaces them.
bool BattleServerFacilitator::updateReadyBattle(BattleData&) { return true; }
void BattleServerFacilitator::applyBadgeValueEffect() {}
void BattleServerFacilitator::sendDeckIndexForBadgeRestart() {}
void BattleServerFacilitator::sendBadgeDispCmdForRestart() {}

}  // namespace BtlServer
