/*
 * Hands out one shared instance, built on the first call.
 */
#include "Battle/Simulation/BattleConst.h"

BattleConst* BattleConst::sharedBattleConst() {
    static BattleConst* const instance = new BattleConst();
    return instance;
}
