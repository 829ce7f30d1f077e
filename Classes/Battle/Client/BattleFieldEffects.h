#pragma once
// Self-updating field nodes that cover an area with one-shot effects over
// some frames, placed by the draw-node registry at a field position:
// - BattleSpreadEffectEmitter: a ring of effects widening to an ellipse of
//   half-axes w and h (cells) in `steps` updates;
// - BattleSpreadBalloonEffectEmitter and BattleSpreadUncleEffectEmitter:
//   sparser, slower rings of explosions (the uncle ring by its kinds);
// - BattleSpreadFrogEffectEmitter: eight smokes that run outwards;
// - BattleArrowRainEffectEmitter: a volley of BattleOneArrowRain arrows that
//   leave one after the other and land in a spread around the position;
// - RuinUrouroObjectInField: a ghost or fog ball wandering the ruin field;
// - BtlClient::BattleFieldActor: a plain field node other nodes anchor to.
// Their random choices are only seen, so they draw from the presentation's
// random source, never the game-wide one.

#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Simulation/GridVector.h"
#include "engine/base/Geometry.h"

namespace AEAnm {
class AnmNode;
}

class BattleSpreadEffectEmitter : public BtlClient::BattleFieldPosNode {
public:
    static constexpr float kFullTurn = 6.283184f;

    // Null when steps < 1, w <= 0 or h <= 0.
    static BattleSpreadEffectEmitter* create(const engine::Point& area, int steps, const std::string& name);
    ~BattleSpreadEffectEmitter() override;
    void update(float dt) override;

    float getRadius() const { return radius; }
    float getRadiusStep() const { return radiusStep; }
    int getStepsDone() const { return stepsDone; }
    int getStepsTotal() const { return stepsTotal; }

protected:
    BattleSpreadEffectEmitter() = default;
    // r = min(w, 0.1); the ring reaches w in `total` steps of (w - r) / total.
    bool initSpread(const engine::Point& size, int total);
    // n effects round the ring at the radius, then one step out; leaves at the last step.
    void spawnRing(int count);

public:
    virtual std::string nextEffectName() { return effectName; }

protected:

    engine::Point area;
    float radius = 0.f;
    float radiusStep = 0.f;
    float aspect = 1.f;
    int stepsDone = 0;
    int stepsTotal = 0;
    std::string effectName;
};

class BattleSpreadBalloonEffectEmitter : public BattleSpreadEffectEmitter {
public:
    static BattleSpreadBalloonEffectEmitter* create(const engine::Point& area, int steps);
    ~BattleSpreadBalloonEffectEmitter() override;
    void update(float dt) override;

protected:
    BattleSpreadBalloonEffectEmitter() = default;
};

class BattleSpreadUncleEffectEmitter : public BattleSpreadBalloonEffectEmitter {
public:
    static constexpr int kKindCount = 7;

    static BattleSpreadUncleEffectEmitter* create(const engine::Point& area, int steps, int uncleType, int kinds);
    ~BattleSpreadUncleEffectEmitter() override;
    void update(float dt) override;

    // The effect of one kind: 2 charm, 3 paralysis, 4 poison, 5 sleep, 6 skill, else the plain explosion.
    static const char* getKindEffectName(int kind);
    int getCurrentKind() const { return currentKind; }
    // The effect the next explosion shows. Type 1: always the plain one.
    // Otherwise the next kind round the cycle whose digit is set; with no
    // digit set, one turn finds none and the plain explosion shows.
    std::string nextEffectName() override;

protected:
    BattleSpreadUncleEffectEmitter() = default;

    int uncleType = 0;
    int kindDigits[kKindCount] = {0, 0, 0, 0, 0, 0, 0};
    int currentKind = 1;
};

class BattleSpreadFrogEffectEmitter : public BtlClient::BattleFieldPosNode {
public:
    static BattleSpreadFrogEffectEmitter* create(float w, float h);
    ~BattleSpreadFrogEffectEmitter() override;
    void update(float dt) override;

    void InitMovingEffect();
    // A smoke moving (dx, dy) cells from the emitter while it grows in, then fading.
    void AddMovingffect(const std::string& name, float dx, float dy, float moveSeconds, float extraSeconds,
                        float scale, bool flipX);

    int getUpdatesTotal() const { return updatesTotal; }
    int getUpdatesDone() const { return updatesDone; }

protected:
    BattleSpreadFrogEffectEmitter() = default;

    float width = 0.f;
    float height = 0.f;
    engine::Point area;
    int updatesDone = 0;
    int updatesTotal = 0;
    int speedFactor = 2;
};

class BattleArrowRainEffectEmitter : public BtlClient::BattleFieldPosNode {
public:
    static constexpr float kDefaultInterval = 0.035f;
    static constexpr float kVolleySeconds = 0.45f;

    // Null for fewer than one arrow.
    static BattleArrowRainEffectEmitter* create(const std::string& model, const std::string& flyAnm,
                                                const std::string& landAnm, float spread, float depth,
                                                int startDelay, int arrows, int flightFrames);
    ~BattleArrowRainEffectEmitter() override;
    bool init(const std::string& model, const std::string& flyAnm, const std::string& landAnm, float spread,
              float depth, int startDelay, int arrows, int flightFrames);
    void update(float dt) override;

    const std::vector<FXYH>& getTargets() const { return targets; }
    int getArrowsLeft() const { return arrowsLeft; }
    float getInterval() const { return interval; }
    int getStartDelay() const { return startDelay; }

protected:
    BattleArrowRainEffectEmitter() = default;
    void initArrowTargetPos(int arrows);
    void shootOneArrow();

    std::string modelName;
    std::string flyAnm;
    std::string landAnm;
    float spread = 3.f;
    float depth = 3.f;
    float flightSec = 0.5f;
    int startDelay = 0;
    int arrowsLeft = 0;
    std::vector<FXYH> targets;
    float interval = kDefaultInterval;
    float accumulator = 0.f;
    int fieldDepth = 0;
};

class BattleOneArrowRain : public BtlClient::BattleFieldPosNode {
public:
    static BattleOneArrowRain* create(const std::string& model, const std::string& flyAnm,
                                      const std::string& landAnm, const FXYH& start, const FXYH& goal,
                                      float seconds);
    ~BattleOneArrowRain() override;
    void update(float dt) override;

    const FXYH& getGoal() const { return goal; }
    bool isLanded() const { return elapsed >= duration; }
    AEAnm::AnmNode* getModel() const { return model; }

protected:
    BattleOneArrowRain() = default;
    bool initArrow(const std::string& model, const std::string& flyAnm, const std::string& landAnm,
                   const FXYH& start, const FXYH& goal, float seconds);

    AEAnm::AnmNode* model = nullptr;
    FXYH start;
    FXYH delta;
    FXYH goal;
    float duration = 0.01f;
    float elapsed = 0.f;
};

class RuinUrouroObjectInField : public BtlClient::BattleFieldPosNode {
public:
    // Null when the model cannot be made.
    static RuinUrouroObjectInField* create(const std::string& model, const std::string& anm, float scale,
                                           const IRange& columns, const IRange& rows);
    ~RuinUrouroObjectInField() override;

    // A new start in the range, a walk of 3 to 6 columns that stays in it, and the wait before it.
    void resetMove();
    void callbackAppear();

    const FXYH& getRangeStart() const { return rangeStart; }
    const FXYH& getRangeEnd() const { return rangeEnd; }
    const FXYH& getMoveGoal() const { return moveGoal; }

protected:
    RuinUrouroObjectInField() = default;

    AEAnm::AnmNode* model = nullptr;
    FXYH rangeStart;
    FXYH rangeEnd;
    FXYH moveGoal;
    std::string anmName;
};

namespace BtlClient {

class BattleFieldActor : public BattleFieldPosNode {
public:
    static BattleFieldActor* create();
    ~BattleFieldActor() override;

    unsigned getActorID() const { return actorID; }
    void setActorID(unsigned id) { actorID = id; }

protected:
    BattleFieldActor() = default;

    unsigned actorID = 0;
};

}  // namespace BtlClient
