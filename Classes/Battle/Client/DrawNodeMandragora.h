#pragma once
// The mandragora (kind 63): a plant buried in the ground, invisible to the
// opponent and half transparent to its own player, that comes up, looks
// around, goes down again and strikes with a ripple. Every notice carries
// step 0 and its sub-step in the first value; opacity changes fade by 8 a
// frame through the model's override opacity.

#include <cstdint>

#include "Battle/Client/DrawNodeChr.h"

namespace BtlClient {

class DrawNodeMandragora : public DrawNodeChr {
public:
    static constexpr int kFadeStep = 8;
    static constexpr int kHalfOpacity = 127;
    static constexpr int kFullOpacity = 255;
    enum Mode { kHidden = 0, kHalf = 1, kShown = 2 };

    DrawNodeMandragora(Facilitator* facilitator, uint32_t objectID) : DrawNodeChr(facilitator, objectID) {}

    void update(float dt) override;
    void OnNeoSkillEffect(int step, int p1, int p2, const DataBase::UnitInfo* unit, ObjectData* record,
                          const BattleServerCmd::CmdNeoSkillEffect* cmd) override;
    bool requestAnm_NormalSpecial() override;
    void requestAnm_ATK() override;
    using DrawNodeChr::requestAnm_ATK;
    void tryAnmRipple();

    // Buried as it is made: half for its own player, not at all for the other.
    void initBuried();

    bool isFadeIn() const { return fadeIn; }
    bool isFadeOut() const { return fadeOut; }
    int getOpacityValue() const { return opacityValue; }
    int getMode() const { return mode; }
    int getRippleScale() const { return rippleScale; }

private:
    bool isOwn() const;
    void setOverride(int opacity, bool on);
    void showUp();
    void goDown();
    void updateFade();

    bool fadeIn = false;
    bool fadeOut = false;
    int opacityValue = 0;
    int mode = kHidden;
    int rippleScale = 0;
};

}  // namespace BtlClient
