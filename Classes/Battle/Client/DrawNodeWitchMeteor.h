#pragma once
// The witch's meteor, itself a unit: it falls onto a cell, bursts over an
// area in centre flashes, eight flying fragments and a ring of smoke puffs,
// lies there and finally crumbles away.

#include <cstdint>
#include <string>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

// One flying fragment of the burst; it turns along its path and leaves once
// the fragment is gone.
class WitEffectNode : public BattleEffectNode {
public:
    static constexpr int kFragmentTag = 100;
    static WitEffectNode* create();
    void createEffect(int index, const FXYH& target, int startFrame, int frames, const std::string& model);
    void update(float dt) override;
    int getIndex() const { return index; }
    AEAnm::AnmNode* getFragment() const;

protected:
    WitEffectNode() = default;

private:
    int32_t index = 0;
    engine::Point lastPoint;
    bool lastPointValid = false;
};

class DrawNodeWitchMeteor : public DrawNodeChr {
public:
    static constexpr int kFragmentCount = 8;
    static constexpr int kPuffFrames = 8;
    static constexpr int kCentreBZ = 13;
    static constexpr int kCentreAZ = 14;

    DrawNodeWitchMeteor(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void OnNeoSkillEffect(int step, int a, int b, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    using DrawNodeChr::OnNeoSkillEffect;
    bool isEnableDamageQuakeJump() const override { return false; }
    bool requestAnm_NormalSpecial() override;

    void createEffectExplosion();
    void createCenterEffect();
    void createFlyEffect();
    void playSmoke();
    void playMoveSmokeEff(FXYH& from, FXYH& to, float frames);
    void deleteMeteor();

    // The puff directions of a smoke kind; anything but 1 and 2 is the default.
    static int getSmokeDirections(int kind, const float (**directions)[2]);

    int getSmokeKind() const { return smokeKind; }
    float getAreaWidth() const { return areaWidth; }
    float getAreaDepth() const { return areaDepth; }

private:
    int32_t smokeKind = 0;
    float areaWidth = 0.f;
    float areaDepth = 0.f;
};

}  // namespace BtlClient
