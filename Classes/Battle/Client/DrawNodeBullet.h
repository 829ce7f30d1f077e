#pragma once
// A bullet in flight on the battle field. The registry makes it from the
// executor's creation record, places it at the shooter's shot point and
// gives it its target; from then on it flies on its own, frame by frame: a
// straight line to the target's current position (plus a hit offset),
// raised by an arc, turned along its movement, until its flight time has
// passed; then it lands (sound, hit effect) and removes itself. Hits and
// damage are the simulation's; the bullet only shows them on the same time.
//
// Variants by bullet type: a trail of effects (34), a bomb that launches a
// second one (37 → 38, 49 → 50), and two scaled effects (46, 47).

#include <cstdint>
#include <string>

#include "Battle/Client/DrawBulletNodeCreateInfo.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"

class EffectWithParticle;

namespace DataBase {
class MasterBullet;
}

namespace BtlClient {

class Facilitator;

class DrawNodeBullet : public DrawNodeBase {
public:
    static constexpr int kPictureZOrder = 10;
    static constexpr float kSecondBulletDelaySec = 0.1f;
    static constexpr int kParamCount = 4;

    // The class of the bullet type, initialised; null when it cannot be drawn.
    static DrawNodeBullet* create(Facilitator* facilitator, unsigned objectID, int bulletType, int teamIndex,
                                  int bulletLevel, int equipResIndex, unsigned targetID,
                                  const DrawBulletNodeCreateInfo& info);

    virtual bool init(int bulletType, int teamIndex, int bulletLevel, int equipResIndex, unsigned targetID,
                      const DrawBulletNodeCreateInfo& info);
    virtual void updateFirst(DrawNodeBase* target);
    virtual bool addDrawNode(int bulletType, int teamIndex, int bulletLevel, int equipResIndex, unsigned targetID,
                             const DrawBulletNodeCreateInfo& info);
    virtual void removeDrawNode();
    virtual void delayRemoveThis(float seconds);
    virtual void land(const FXYH& pos);

    void update(float dt) override;
    int calcZOrder() const override { return DrawNodeBase::calcZOrder() + 10; }

    void setTarget(unsigned targetID, const FXYH& aim, float flightSec, bool targetInAir);
    // Keeps up to kParamCount values.
    void setParams(const int* values, int count);
    void setBeachCoconut(DrawNodeBase* thrower);
    void setCellOffset(const FXYH& offset) { cellOffset = offset; }
    const FXYH& getCellOffset() const { return cellOffset; }
    void setSecondTargetOffset(const FXYH& offset) { secondTargetOffset = offset; }
    DrawNodeBase* getShooterChr() const;
    int getShooterUnitID() const { return shooterUnitID; }
    const std::string& getShooterModelCode(const std::string& fallback) const {
        return shooterModelCode.empty() ? fallback : shooterModelCode;
    }
    void dispOnBeachCoconut();
    void moveShadowToGround();
    void playShotSE();

    // The arc's extra height at flight fraction t.
    static float arcRaise(float t, float arcHeight) { return 4.f * t * (1.f - t) * arcHeight; }
    // The hit effect name with the two-digit equipment number ("name01" for
    // index 0), or one of the fixed replacements; empty stays empty.
    static std::string numberedHitEffectName(const std::string& name, int equipResIndex);

    const DataBase::MasterBullet* getMasterBullet() const { return masterBullet; }
    bool isLanded() const { return landed != 0; }
    int getBulletType() const { return bulletType; }
    unsigned getTargetID() const { return targetID; }
    unsigned getShooterID() const { return shooterID; }
    const FXYH& getStartPos() const { return startPos; }
    const FXYH& getTargetPosNow() const { return targetPosNow; }
    const FXYH& getTargetOffset() const { return targetOffset; }
    float getFlightSec() const { return flightSec; }
    float getElapsedSec() const { return elapsedSec; }
    float getInvFlightSec() const { return invFlightSec; }
    float getArcHeight() const { return arcHeight; }
    int getEquipResIndex() const { return equipResIndex; }
    bool isNumberedHitEff() const { return numberedHitEff != 0; }
    bool isOwnSide() const { return ownSide != 0; }
    const int32_t* getParams() const { return params; }
    engine::Node* getMainNode() const { return mainNode; }
    EffectWithParticle* getEffectNode() const { return effectNode; }

protected:
    DrawNodeBullet(Facilitator* facilitator, uint32_t id) : DrawNodeBase(facilitator, id) {}
    // The catalogue effect as the picture, particle-linked; false without it.
    bool addEffectPicture(const std::string& name, int zOrder = kPictureZOrder);
    void removeSelf();

    const DataBase::MasterBullet* masterBullet = nullptr;
    uint8_t landed = 0;
    int32_t bulletType = 0;
    uint32_t targetID = 0;
    uint32_t shooterID = 0;
    int32_t shooterUnitID = 0;
    std::string shooterModelCode;
    FXYH startPos;
    FXYH targetPosNow;
    FXYH targetOffset;
    float flightSec = 0.f;
    float elapsedSec = 0.f;
    float invFlightSec = 0.f;
    float arcHeight = 0.f;
    int32_t equipResIndex = 0;
    uint8_t numberedHitEff = 0;
    FXYH cellOffset;
    uint8_t ownSide = 0;
    int32_t params[kParamCount] = {0, 0, 0, 0};
    engine::Node* mainNode = nullptr;
    EffectWithParticle* effectNode = nullptr;
    // x = -1000: unset. Read by the second bomb of a pair.
    FXYH secondTargetOffset{-1000.f, 0.f, 0.f};
};

// A bomb that launches a second one 0.1 s after it (37 then 38, 49 then 50);
// the second lands half a cell beside the first.
class DrawNodeBulletBOM : public DrawNodeBullet {
public:
    bool addDrawNode(int bulletType, int teamIndex, int bulletLevel, int equipResIndex, unsigned targetID,
                     const DrawBulletNodeCreateInfo& info) override;
    void updateFirst(DrawNodeBase* target) override;

    const DrawBulletNodeCreateInfo& getCreateInfo() const { return createInfo; }

protected:
    friend class DrawNodeBullet;
    DrawNodeBulletBOM(Facilitator* facilitator, uint32_t id, int firstType, int secondType)
        : DrawNodeBullet(facilitator, id), firstType(firstType), secondType(secondType) {}
    void launchSecond();

    DrawBulletNodeCreateInfo createInfo;
    int firstType;
    int secondType;
};

class DrawNodeBulletCDB : public DrawNodeBulletBOM {
protected:
    friend class DrawNodeBullet;
    DrawNodeBulletCDB(Facilitator* facilitator, uint32_t id) : DrawNodeBulletBOM(facilitator, id, 49, 50) {}
};

// A trail of "_back" effects during flight, a "_hit" effect on landing.
class DrawNodeBulletGBC : public DrawNodeBullet {
public:
    void update(float dt) override;
    void land(const FXYH& pos) override;
    float getTrailTimerSec() const { return trailTimerSec; }

protected:
    friend class DrawNodeBullet;
    DrawNodeBulletGBC(Facilitator* facilitator, uint32_t id) : DrawNodeBullet(facilitator, id) {}
    float trailIntervalSec() const;
    void createTrailEffect(const std::string& suffix);

    float trailTimerSec = 0.f;
};

class DrawNodeBulletCYCM : public DrawNodeBullet {
protected:
    friend class DrawNodeBullet;
    DrawNodeBulletCYCM(Facilitator* facilitator, uint32_t id) : DrawNodeBullet(facilitator, id) {}
};

// The effect scaled by "bltParam1" percent.
class DrawNodeBulletNbbMyself : public DrawNodeBullet {
public:
    bool addDrawNode(int bulletType, int teamIndex, int bulletLevel, int equipResIndex, unsigned targetID,
                     const DrawBulletNodeCreateInfo& info) override;

protected:
    friend class DrawNodeBullet;
    DrawNodeBulletNbbMyself(Facilitator* facilitator, uint32_t id) : DrawNodeBullet(facilitator, id) {}
};

class DrawNodeBulletNbbFriend : public DrawNodeBulletNbbMyself {
protected:
    friend class DrawNodeBullet;
    DrawNodeBulletNbbFriend(Facilitator* facilitator, uint32_t id) : DrawNodeBulletNbbMyself(facilitator, id) {}
};

}  // namespace BtlClient
