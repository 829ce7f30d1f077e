#include "Battle/Client/DrawNodeDamageFloor.h"

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"

namespace BtlClient {

DrawNodeDamageFloor* DrawNodeDamageFloor::create(Facilitator* facilitator, unsigned id, int type, int team,
                                                 int frames, int makerUnitID, unsigned makerObjectID) {
    auto* node = new DrawNodeDamageFloor(facilitator, id);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    node->floorType = type;
    node->team = team;
    node->frames = frames;
    node->makerUnitID = makerUnitID;
    node->makerObjectID = makerObjectID;
    return node;
}

void DrawNodeDamageFloor::record(const std::string& call) {
    if (calls.size() >= kMaxCalls) calls.erase(calls.begin());
    calls.push_back(call);
}

void DrawNodeDamageFloor::OnCreate() { record("OnCreate()"); }

void DrawNodeDamageFloor::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    record(strform("OnDamageFloorEffect(%d,%d,%d,%d)", cmd->p1, cmd->p2, cmd->p3, cmd->p4));
}

}  // namespace BtlClient
