#pragma once
// What the benchmarks of two scripted players share: their summons, and the
// deep gauges that let the room refuse a summon only where a unit's own
// limit says so.
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "ScriptedBattle.h"

namespace scriptedplayers {

// Both players send a unit every `interval` frames until `lastFrame` after
// the start, on the rows in turn, the deck's units in turn (the opponent two
// ahead).
inline void addSummons(battlekit::OfflineBattlePlan& p, int lastFrame, int interval, int rows, const int (&deck)[5]) {
    for (int next = 0, frame = 0; frame < lastFrame; frame += interval, ++next) {
        battlekit::ScriptedSummon a;
        a.afterStart = frame;
        a.unitID = deck[next % 5];
        a.x = 3;
        a.y = next % rows;
        battlekit::ScriptedSummon b = a;
        b.unitID = deck[(next + 2) % 5];
        p.summons.push_back(a);
        p.opponentSummons.push_back(b);
    }
}

// Deep gauges for both users, during the count-down.
inline void deepenGauges(BattleServerInstance& host, unsigned userA, unsigned userB) {
    BtlServer::BattleServerFacilitator* room = host.getBattleServerFacilitatorPtr();
    if (!room || room->getState() != BtlServer::BattleServerFacilitator::kStateCountDown) return;
    for (unsigned id : {userA, userB}) {
        DataBase::UserInfo* user = host.SVDB()->GetUserInfo(id);
        if (user && user->cost.max < 100000) user->cost.init(100000, user->cost.addDec);
    }
}

}  // namespace scriptedplayers
