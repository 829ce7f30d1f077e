#include "Battle/Protocol/BattleServerLayer.h"

void BattleServerLayer::reset() {
    nextCmdNumber = 1;
    frame = 0;
    record.clear();
}
