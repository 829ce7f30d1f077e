#pragma once
// The draw classes of the unit kinds with pictures of their own, one per
// kind number of the factory's table. Each is a unit draw node that
// overrides the hooks its kind changes.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeCrazyFlower.h"
#include "Battle/Client/DrawNodeFlightKinds.h"
#include "Battle/Client/DrawNodeGat.h"
#include "Battle/Client/DrawNodeGiantRobot.h"
#include "Battle/Client/DrawNodeGrabKinds.h"
#include "Battle/Client/DrawNodeMandragora.h"
#include "Battle/Client/DrawNodeModeKinds.h"
#include "Battle/Client/DrawNodeOverlayKinds.h"
#include "Battle/Client/DrawNodeSamuraiBeetle.h"
#include "Battle/Client/DrawNodeSgk.h"
#include "Battle/Client/DrawNodeSummonedKinds.h"
#include "Battle/Client/DrawNodeTroll.h"
#include "Battle/Client/DrawNodeWitchMeteor.h"
#include "Battle/Client/DrawNodeZeus.h"

namespace DataBase {
class UnitInfo;
}

namespace BattleServerCmd {
class CmdNeoSkillEffect;
}

namespace BtlClient {

#define BTL_CLIENT_KIND_DRAW_NODE(Name)                                                               \
    class DrawNode##Name : public DrawNodeChr {                                                       \
    public:                                                                                           \
        DrawNode##Name(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {} \
    };

// Kinds whose skill is only the standard opening: on one step (or any, -1),
// with the name label raised by `labelDy`.
#define BTL_CLIENT_OPENING_KIND_DRAW_NODE(Name, openingStep, labelDy)                                  \
    class DrawNode##Name : public DrawNodeChr {                                                       \
    public:                                                                                           \
        DrawNode##Name(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {} \
        void OnNeoSkillEffect(int step, int, int, const DataBase::UnitInfo* unit, ObjectData*,         \
                              const BattleServerCmd::CmdNeoSkillEffect*) override {                    \
            if (openingStep < 0 || step == openingStep) runNeoSkillOpening(unit, 0, labelDy);         \
        }                                                                                             \
    };

BTL_CLIENT_OPENING_KIND_DRAW_NODE(Cerberus, 1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(ChibiDragon, -1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(GoblinBike, -1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(BommerFather, -1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(SnowChild, 1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(ChibiClops, 1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Stn, 1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Witch, 1, 50)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Cap, 1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Lilith, 1, 0)
BTL_CLIENT_KIND_DRAW_NODE(ChibiBlue)

#undef BTL_CLIENT_OPENING_KIND_DRAW_NODE
#undef BTL_CLIENT_KIND_DRAW_NODE

}  // namespace BtlClient
