#pragma once
// Objects flown from one point to another: a pattern-animation sprite
// (kind 0, each with a small random start offset and delay), an animated
// model (kind 1) or a particle effect shown in the town's interface layer
// (kind 2), along a straight line (path 0), an accelerating line (path 1) or
// a curve (path 2: x at t squared, y at t), with an optional scale action.
// The flying node removes itself once its last object has gone.
//
// The flying node keeps its objects retained, so that an object that left
// (an arrived particle removes itself) is never touched again; a particle
// keeps its effect retained for the same reason and takes it away with it.

#include <vector>

#include "Animation/AnmNode.h"
#include "Util/PatAnim.h"
#include "engine/scene/Node.h"

class EffectWithParticle;

enum EFlyingObjOrbit { FLYING_ORBIT_LINE = 0, FLYING_ORBIT_ACCELERATE = 1, FLYING_ORBIT_CURVE = 2 };
enum EFlyingScaleAction { FLYING_SCALE_CONSTANT = 0, FLYING_SCALE_SWELL = 1, FLYING_SCALE_POP = 2 };

struct FlyingObjInfo {
    int kind = 0;
    const char* const* frameNames = nullptr;
    int frameCount = 0;
    const char* modelOrEffectName = nullptr;
    const char* anmName = nullptr;
    float frameTime = 0.f;
    int count = 0;
    float baseScale = 1.f;
    int scaleAction = FLYING_SCALE_CONSTANT;
};

// The flight state every flying object keeps, and its step.
class FlyingObjMotion {
public:
    virtual ~FlyingObjMotion() = default;

    virtual void setMoveAction(const engine::Point& from, const engine::Point& to, int path, float duration);
    void setScaleAction(int action) { mScaleAction = action; }
    void setBaseScale(float scale) { mBaseScale = scale; }
    virtual void setFlyingZOrder(int z) { mpSelf->setLocalZOrder(z); }

    bool isMoving() const { return mMoving; }
    float getElapsed() const { return mFlyElapsed; }
    float getDelay() const { return mFlyDelay; }
    const engine::Point& getStartPoint() const { return mStart; }
    engine::Node* getNode() const { return mpSelf; }

    // The point at t (0..1) of the path.
    static engine::Point pathPoint(int path, const engine::Point& from, const engine::Point& to, float t);

protected:
    FlyingObjMotion(int kind, engine::Node* self) : mKind(kind), mpSelf(self) {}

    // One frame of flight.
    void stepFlight(float dt);
    virtual void arrive();
    virtual void place(const engine::Point& point) { mpSelf->setPosition(point); }
    // The node whose scale a pop grows and shrinks.
    virtual engine::Node* scaledNode() const { return mpSelf; }
    virtual void applyScale(float scale) { mpSelf->setScale(scale); }
    virtual bool canPop() const { return true; }

    int mKind;
    engine::Node* mpSelf;
    int mPath = FLYING_ORBIT_LINE;
    engine::Point mStart;
    engine::Point mEnd;
    float mFlyElapsed = 0.f;
    float mFlyDuration = 0.f;
    float mBaseScale = 1.f;
    float mFlyDelay = 0.f;
    bool mMoving = false;
    int mScaleAction = FLYING_SCALE_CONSTANT;
};

class FlyingObj : public Util::PatAnim, public FlyingObjMotion {
public:
    static FlyingObj* create(const FlyingObjInfo& info, const char* const* frames, int frameCount, float frameTime);
    ~FlyingObj() override;
    void update(float dt) override;
    void setMoveAction(const engine::Point& from, const engine::Point& to, int path, float duration) override;

protected:
    FlyingObj() : FlyingObjMotion(0, this) {}
    bool canPop() const override { return false; }
};

class FlyingObjAEAnm : public AEAnm::AnmNode, public FlyingObjMotion {
public:
    static FlyingObjAEAnm* create(const FlyingObjInfo& info);
    ~FlyingObjAEAnm() override;
    void update(float dt) override;

protected:
    FlyingObjAEAnm() : FlyingObjMotion(1, this) {}
};

class FlyingObjParticle : public engine::Node, public FlyingObjMotion {
public:
    static constexpr float kFadeSeconds = 1.f;

    static FlyingObjParticle* create(const FlyingObjInfo& info);
    ~FlyingObjParticle() override;
    void update(float dt) override;
    void setLocalZOrder(int z) override;
    void setFlyingZOrder(int z) override { setLocalZOrder(z); }

    EffectWithParticle* getEffect() const { return mpEffect; }
    bool isEnding() const { return mbEnding; }

protected:
    FlyingObjParticle() : FlyingObjMotion(2, this) {}
    void arrive() override;
    void place(const engine::Point& point) override;
    engine::Node* scaledNode() const override;
    void applyScale(float scale) override;

    bool mbEnding = false;
    EffectWithParticle* mpEffect = nullptr;  // retained
};

class FlyingNode : public engine::Node {
public:
    // Null for a count of 0 (or when no object could be made).
    static FlyingNode* create(const FlyingObjInfo& info);
    ~FlyingNode() override;
    bool init() override;
    void update(float dt) override;

    void setMoveAction(const engine::Point& from, const engine::Point& to, int path, float duration);
    // The objects' depth; the node's own stays.
    void setZOrder(int z);
    // A town-field point on the screen (unchanged outside the town).
    static engine::Point convertToScreenPosition(const engine::Point& point);

    // The objects still flying under this node.
    std::vector<FlyingObjMotion*> getObjects() const;

protected:
    explicit FlyingNode(const FlyingObjInfo& info) : mInfo(info) {}
    FlyingObjMotion* makeObject();

    struct Entry {
        engine::Node* node;  // retained
        FlyingObjMotion* motion;
    };
    std::vector<Entry> mObjects;
    FlyingObjInfo mInfo;
    float mBaseScale = 1.f;
};
