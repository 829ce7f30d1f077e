#pragma once
// Type 22: a handful of beans thrown by the oni. They land with a cursor
// under them and wait; a unit may eat them, they may blink before bursting,
// and when a unit that ate beans dies they explode out of it: a burst, a
// cloud and six beans flying apart. The floor's team may swap on the way.

#include <cstdint>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeDamageFloor.h"

namespace BtlClient {

class OniBeansEffectNode : public BattleEffectNode {
public:
    static constexpr int kBeanTag = 10002;
    static OniBeansEffectNode* create();
    // The flying bean half fades.
    void fadeFlyingBeans();

protected:
    OniBeansEffectNode() = default;
};

class DrawNodeDamageFloorOniBeans : public DrawNodeDamageFloor {
public:
    static constexpr int kCursorTag = 10001;
    static constexpr int kCursorZOrder = 13;
    static constexpr int kBlinkActionTag = 80003;
    static constexpr int kFlyingBeanCount = 6;

    DrawNodeDamageFloorOniBeans(Facilitator* facilitator, uint32_t chrID) : DrawNodeDamageFloor(facilitator, chrID) {}

    bool addDrawNode(int type) override;
    void OnSetIntroAnm() override {}
    void OnSetEndAnm() override;
    void OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) override;

    void setVisibleOniBeansAndCursor(bool beans, bool cursor);
    void dispOffBeansAfterEaten() { setVisibleOniBeansAndCursor(false, false); }
    // Where the blast sits on the unit that ate the beans, and the flying
    // beans' size for that unit's size.
    void setExplosionOffsetOnFloor(const engine::Point& point, int unitSize);
    // The cloud's size and the beans' spread for an explosion level.
    static float effectScaleOfLevel(int level);

    const engine::Point& getExplosionOffset() const { return explosionOffset; }
    float getBulletScale() const { return bulletScale; }
    float getEffectScale() const { return effectScale; }
    float getExplosionScale() const { return explosionScale; }
    engine::Node* getCursor() const { return getChildByTag(kCursorTag); }

private:
    void swapTeam() { team = team == 1 ? 2 : team == 2 ? 1 : team; }
    void explode(int column, int row, int level);

    engine::Point explosionOffset;
    float bulletScale = 1.f;
    float effectScale = 1.f;
    float explosionScale = 1.f;
};

}  // namespace BtlClient
