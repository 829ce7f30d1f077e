#pragma once
// The draw classes of the unit kinds with pictures of their own, one per
// kind number of the factory's table. Each is a unit draw node that
// overrides the hooks its kind changes.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace DataBase {
class UnitInfo;
}

namespace BattleServerCmd {
class CmdNeoSkillEffect;
}

namespace BtlClient {

class DrawNodePrefixedSpeed : public DrawNodeChr {
public:
    DrawNodePrefixedSpeed(Facilitator* facilitator, uint32_t objectID, const char* speedPrefix)
        : DrawNodeChr(facilitator, objectID), speedPrefix(speedPrefix) {}
    void setSlowModel(bool on, int percent) override;
    void setSpeedupModel(bool on, int percent) override;

private:
    const char* speedPrefix;
};

// Its skill attacks slow down with the rest of it.
class DrawNodePenguin : public DrawNodeChr {
public:
    DrawNodePenguin(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void setSlowModel(bool on, int percent) override;
};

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

// Kinds with an animation prefix: their slow and speed-up also reach the prefixed names.
#define BTL_CLIENT_PREFIXED_KIND_DRAW_NODE(Name, prefix)                                               \
    class DrawNode##Name : public DrawNodePrefixedSpeed {                                             \
    public:                                                                                           \
        DrawNode##Name(Facilitator* facilitator, uint32_t objectID)                                   \
            : DrawNodePrefixedSpeed(facilitator, objectID, prefix) {}                                 \
    };

BTL_CLIENT_PREFIXED_KIND_DRAW_NODE(Rabbit, "bsk:")
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Cerberus, 1, 0)
BTL_CLIENT_KIND_DRAW_NODE(Zeus)
BTL_CLIENT_KIND_DRAW_NODE(Cyclops)
BTL_CLIENT_PREFIXED_KIND_DRAW_NODE(Ghost, "inv:")
BTL_CLIENT_PREFIXED_KIND_DRAW_NODE(Berserker, "bsk:")
BTL_CLIENT_KIND_DRAW_NODE(UncleHouse)
BTL_CLIENT_KIND_DRAW_NODE(Nyanko)
BTL_CLIENT_KIND_DRAW_NODE(Succubus)
BTL_CLIENT_KIND_DRAW_NODE(RedDragon)
BTL_CLIENT_KIND_DRAW_NODE(Troll)
BTL_CLIENT_KIND_DRAW_NODE(Mandragora)
BTL_CLIENT_KIND_DRAW_NODE(Owl)
BTL_CLIENT_KIND_DRAW_NODE(GiantRobot)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(ChibiDragon, -1, 0)
BTL_CLIENT_KIND_DRAW_NODE(CrazyFlower)
BTL_CLIENT_KIND_DRAW_NODE(Bat)
BTL_CLIENT_KIND_DRAW_NODE(Rhino)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(GoblinBike, -1, 0)
BTL_CLIENT_KIND_DRAW_NODE(Valkyrie)
BTL_CLIENT_KIND_DRAW_NODE(FattySwordMan)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(BommerFather, -1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(SnowChild, 1, 0)
BTL_CLIENT_KIND_DRAW_NODE(SnowMan)
BTL_CLIENT_KIND_DRAW_NODE(Fox)
BTL_CLIENT_KIND_DRAW_NODE(GiantBaby)
BTL_CLIENT_KIND_DRAW_NODE(GiantPanda)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(ChibiClops, 1, 0)
BTL_CLIENT_KIND_DRAW_NODE(ChibiClopsFuusen)
BTL_CLIENT_KIND_DRAW_NODE(Sgk)
BTL_CLIENT_KIND_DRAW_NODE(BlueDragon)
BTL_CLIENT_KIND_DRAW_NODE(aGLM)
BTL_CLIENT_KIND_DRAW_NODE(Korpokkur)
BTL_CLIENT_KIND_DRAW_NODE(Nmk)
BTL_CLIENT_KIND_DRAW_NODE(NmkChild)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Stn, 1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Witch, 1, 50)
BTL_CLIENT_KIND_DRAW_NODE(WitchMeteor)
BTL_CLIENT_KIND_DRAW_NODE(Kng)
BTL_CLIENT_KIND_DRAW_NODE(Qbe)
BTL_CLIENT_KIND_DRAW_NODE(Gat)
BTL_CLIENT_KIND_DRAW_NODE(Nbb)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Cap, 1, 0)
BTL_CLIENT_OPENING_KIND_DRAW_NODE(Lilith, 1, 0)
BTL_CLIENT_KIND_DRAW_NODE(LilithChild)
BTL_CLIENT_KIND_DRAW_NODE(Oni)
BTL_CLIENT_KIND_DRAW_NODE(ChibiBlue)

#undef BTL_CLIENT_OPENING_KIND_DRAW_NODE
#undef BTL_CLIENT_PREFIXED_KIND_DRAW_NODE
#undef BTL_CLIENT_KIND_DRAW_NODE

// In a duel the beetle's own gauge also shows its opponent's HP.
class DrawNodeSamuraiBeetle : public DrawNodeChr {
public:
    DrawNodeSamuraiBeetle(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void setDuelEnemyHpGauge(int hp, int maxHp) {
        duelEnemyHp = hp;
        duelEnemyMaxHp = maxHp;
    }
    int getDuelEnemyHp() const { return duelEnemyHp; }
    int getDuelEnemyMaxHp() const { return duelEnemyMaxHp; }

private:
    int duelEnemyHp = 0;
    int duelEnemyMaxHp = 0;
};

// Its HP shows in three segments, one per neck.
class DrawNodeHydra : public DrawNodeChr {
public:
    DrawNodeHydra(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    int getCreateHpGaugeType() override { return 1; }
};

}  // namespace BtlClient
