#include "Battle/Client/DrawNodeBullet.h"

#include <algorithm>

#include "Battle/Client/FieldActions.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

DrawNodeBullet* DrawNodeBullet::create(Facilitator* facilitator, uint32_t bulletID, int bulletType, int team,
                                       int level, int resourceIndex, uint32_t targetID,
                                       const DrawBulletNodeCreateInfo&) {
    auto* node = new DrawNodeBullet(facilitator, bulletID);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->bulletType = bulletType;
    node->team = team;
    node->level = level;
    node->resourceIndex = resourceIndex;
    node->targetID = targetID;
    node->autorelease();
    return node;
}

void DrawNodeBullet::setTarget(uint32_t id, const FXYH& pos, float seconds, bool flying) {
    targetID = id;
    targetPos = pos;
    flightSec = std::max(0.f, seconds);
    targetFlying = flying;
    stopAllActions();
    runAction(engine::Sequence::create(MoveTo::create(flightSec, targetPos), engine::RemoveSelf::create(), nullptr));
}

void DrawNodeBullet::setParams(const int* values, int count) {
    if (!values) return;
    const int n = std::min(std::max(count, 0), kParamCount);
    for (int i = 0; i < n; ++i) params[i] = values[i];
}

}  // namespace BtlClient
