#pragma once
// Kinds that show their attacks and skills by laying extra models over
// their own: the water dragon (86) and the fire dragon (60) breathe with
// timed overlays and mark the field, Owl (64) and Qbe (96) show one skill
// overlay, Nyanko (58) and Cyclops (49) fire beams drawn as two half
// transparent copies of a beam model, the second one added. Overlays are
// children of the unit's node, removed by a timer, or by their tag when the
// skill is cancelled or the unit dies.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace AEAnm {
class AnmNode;
}

namespace BtlClient {

// The beam copies last at least this many frames before they fade.
constexpr int kBeamMinFrames = 3;

class DrawNodeBlueDragon : public DrawNodeChr {
public:
    static constexpr int kOverlayTag = 1390;
    static constexpr int kLowAttackTag = 1391;
    static constexpr int kHighAttackTag = 1392;
    static constexpr int kRingTag = 1393;
    DrawNodeBlueDragon(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void requestAnm_ATK(int high) override;
    using DrawNodeChr::requestAnm_ATK;
    void OnRequestAnm_DEAD() override { cancelWater(); }
    void cancelWater();

    // The vertical scales of the ring's two halves at row `row`, reaching
    // `reach` rows each way, kept within the field.
    static float getRingScaleA(float row, int reach);
    static float getRingScaleB(float row, int reach, int rows);
};

class DrawNodeRedDragon : public DrawNodeChr {
public:
    static constexpr int kOverlayTag = 1311;
    static constexpr int kLowAttackTag = 1312;
    static constexpr int kHighAttackTag = 1313;
    static constexpr int kSkillTag = 1314;
    static constexpr int kFirstFires = 12;
    DrawNodeRedDragon(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void requestAnm_ATK(int high) override;
    using DrawNodeChr::requestAnm_ATK;
    void OnRequestAnm_DEAD() override { cancelFire(); }
    void cancelFire();

    // 2 from level 10, 1 from 5, else 0; the scale range of each size.
    static int getFireSize(int level);
    static float getFireMaxScale(int size);
    static float getFireMinScale(int size);
    int getFireSize() const { return fireSize; }
    int getFirstFireIndex() const { return firstFireIndex; }

private:
    void burnFirstFire();
    int fireSize = 0;
    int firstFireIndex = 0;
};

class DrawNodeOwl : public DrawNodeChr {
public:
    static constexpr int kOverlayTag = 1331;
    DrawNodeOwl(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void requestAnm_SHOT_SKILL(int aim) override;
};

class DrawNodeQbe : public DrawNodeChr {
public:
    static constexpr int kOverlayTag = 1410;
    DrawNodeQbe(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_DEAD() override { stopEff(); }
    void stopEff();
};

class DrawNodeNyanko : public DrawNodeChr {
public:
    DrawNodeNyanko(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    ~DrawNodeNyanko() override;

    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    void OnRequestAnm_SKILL(int frames) override;
    void OnRequestAnm_DEAD() override { cancelBeam(); }
    void cancelBeam();
    int getBeamStrength() const { return beamStrength; }

private:
    int beamStrength = 1;
};

class DrawNodeCyclops : public DrawNodeChr {
public:
    static constexpr int kRuinsUnitID = 60203;
    DrawNodeCyclops(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}
    void OnRequestAnm_SKILL(int frames) override;
};

}  // namespace BtlClient
