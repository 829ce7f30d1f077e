#pragma once
// The bases of every picture that stands on the battle field:
// - BattleFieldPosNode: a node placed by a field position, whose drawing
//   order follows its row (nearer the front draws later);
// - DrawNodeBase: a field node that shows one simulation object, registered
//   under the object's ID for as long as it lives, with an optional HP gauge;
// - BattleEffectNode: a holder of one-shot effects that leaves once empty,
//   with a drawing-order offset that can glide over some frames;
// - BattleDelayEffectNode: a holder that waits some frames before it shows
//   its effect.

#include <cstdint>
#include <string>

#include "Battle/Simulation/GridVector.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace BtlClient {

class Facilitator;
class HpGauge;

class BattleFieldPosNode : public engine::Node {
public:
    static constexpr int kFloorZOrder = 9;

    virtual void setBattleFieldPos(const FXYH& pos);
    virtual void setBattleFieldPos(const FXYH& pos, const engine::Point& offset);
    virtual const FXYH& getBattleFieldPos() const { return battleFieldPos; }
    // Sets calcZOrder() as the node's order when it differs.
    virtual void updateZOrder();
    virtual int calcZOrder() const { return GetZOrder(battleFieldPos); }

    // The layer point of the centre of the cell `pos` names, through the
    // registry's field coordinates.
    static void GetPointFromBattleFieldPos(engine::Point& out, const FXYH& pos);
    static int GetZOrder(const FXYH& pos);
    static int GetZOrderOnFloor() { return kFloorZOrder; }

protected:
    BattleFieldPosNode() = default;
    // Off the field; kept alive until the frame ends, so a node may leave
    // from inside its own update.
    void leaveField();

    FXYH battleFieldPos;
};

class DrawNodeBase : public BattleFieldPosNode {
public:
    // The gauge's timed showing.
    static constexpr int kHpGaugeActionTag = 10000;
    static constexpr float kHpGaugeShowSec = 3.1f;

    ~DrawNodeBase() override;

    virtual bool setDrawNodeParent(unsigned parentID, int connectType);
    virtual bool isExistDrawNodeParent() const { return parentID != 0; }
    virtual bool getBulletShotPos(FXYH& out) const;
    virtual bool getBulletShotPos(FXYH& out, const std::string& nodePointName) const;
    virtual bool getBulletHitOffset(FXYH& out, const FXYH& from) const;
    // Money taken from the enemy: a coin flying up in an arc, and the amount.
    virtual void createCoinEffect(const engine::Point& point, int zOrder, int keen);
    virtual void createLabelKeen(const engine::Point& point, int zOrder, int keen);
    virtual bool isSwitchSide() const { return false; }
    virtual int getMainEquipmentResourceIndex() const { return 0; }
    virtual int getBulletMainEquipmentResourceIndex(int bulletType) const;
    virtual int getEquipIndex(int equipIndexType) const;
    // 0: no light spot in darkness.
    virtual int getDarknessMaskPointAndSize(engine::Point& point, engine::Size& size) const;
    virtual int getExtendDarknessMaskPointAndSize(int index, engine::Point& point, engine::Size& size) const;
    // 1: a gauge split in three; 0: a plain gauge.
    virtual int getCreateHpGaugeType() { return 0; }
    // Refreshes the gauge and shows it for 3.1 s, restarted by each call.
    virtual void setHpGauge(int hp, int maxHp, int teamIndex);

    void initHpGauge(const engine::Point& point, int zOrder);
    void visibleOffHpGauge();
    void cancelHpGauge();

    Facilitator* getFacilitator() const { return facilitator; }
    uint32_t getObjectID() const { return objectID; }
    unsigned getParentID() const { return parentID; }
    int getParentConnectType() const { return parentConnectType; }
    HpGauge* getHpGauge() const { return hpGauge; }

protected:
    // Registers the node under `id`.
    DrawNodeBase(Facilitator* facilitator, uint32_t id);

    Facilitator* facilitator = nullptr;
    uint32_t objectID = 0;
    unsigned parentID = 0;
    int parentConnectType = 0;
    HpGauge* hpGauge = nullptr;
};

class BattleEffectNode : public BattleFieldPosNode {
public:
    static BattleEffectNode* create();
    bool init() override;
    void update(float dt) override;
    void setBattleFieldPos(const FXYH& pos) override;
    void setBattleFieldPos(const FXYH& pos, const engine::Point& offset) override;
    int calcZOrder() const override { return GetZOrder(zOrderPos); }

    // Moves the row offset of the drawing order to `target` over `frames` updates.
    void startZOrderOffsetGlide(float target, int frames);
    float getZOrderOffsetY() const { return zOrderOffsetY; }

protected:
    BattleEffectNode() = default;

    float zOrderOffsetY = 0.f;
    float zOrderOffsetTarget = 0.f;
    float zOrderOffsetStep = 0.f;
    int zOrderOffsetFrames = 0;
    FXYH zOrderPos;
    bool zOrderPosDirty = true;
};

class BattleDelayEffectNode : public BattleEffectNode {
public:
    static BattleDelayEffectNode* create();
    bool init() override;
    void update(float dt) override;

    void initDelayEffect(const std::string& name, const engine::Point& point, int zOrder, float scaleX, float scaleY,
                         int frames, float glideTarget, int glideFrames);
    // Shows the effect; nothing when the catalogue has none of that name.
    void createDelayEffect();

    int getDelayFrames() const { return delayFrames; }

protected:
    BattleDelayEffectNode() = default;

    std::string effectName;
    engine::Point effectPoint;
    int effectZOrder = 0;
    float effectScaleX = 1.f;
    float effectScaleY = 1.f;
    int delayFrames = 30;
    float zOrderOffsetGlideTarget = 0.f;
    int zOrderOffsetGlideFrames = 0;
};

}  // namespace BtlClient
