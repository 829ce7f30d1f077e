// The room's CPU opponent.
#include "Battle/Server/BattleServerFacilitator.h"

namespace BtlServer {

// STUB(cpu): least form so the room links; the CPU owner replaces it.
void BattleServerFacilitator::thinkCpuClient(BattleData&) {}

}  // namespace BtlServer
