#pragma once
// Interval actions that move a field node in field coordinates (cells), and
// one that moves any node along a sine arc in layer points.
//
// The moves stack: each step first takes into its start whatever moved the
// node since the position it set last, so two moves running on one node add
// up instead of fighting. A move on a node that is not a field node changes
// nothing.

#include "Battle/Simulation/GridVector.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace BtlClient {

class BattleFieldPosNode;

// An action's target as a field node, cast again only when the target
// changes: the actions step every frame for every moving unit.
class FieldTarget {
public:
    // Cast afresh: an action starting again may have a new node at an old address.
    BattleFieldPosNode* start(engine::Node* target);
    BattleFieldPosNode* of(engine::Node* target) const;

private:
    mutable engine::Node* castFrom_ = nullptr;
    mutable BattleFieldPosNode* node_ = nullptr;
};

class MoveBy : public engine::ActionInterval {
public:
    static MoveBy* create(float seconds, const FXYH& delta);
    bool initWithDuration(float seconds, const FXYH& delta);

    engine::Action* copyWithZone(void* zone = nullptr) const override;
    engine::ActionInterval* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    BattleFieldPosNode* fieldTarget() const;
    // Sets the position and remembers it as the last one set.
    void place(BattleFieldPosNode* node, const FXYH& pos);

    FXYH delta;
    FXYH startPos;
    FXYH lastPos;
    FieldTarget field;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float seconds, const FXYH& end);
    bool initWithDuration(float seconds, const FXYH& end);

    engine::Action* copyWithZone(void* zone = nullptr) const override;
    void startWithTarget(engine::Node* target) override;
    // Lands exactly on the end at t = 1.
    void update(float t) override;

protected:
    MoveTo() = default;

    FXYH endPos;
};

// x and y linear, the height settling fast: h = start + (1 - (1 - t)^4) x delta h.
class DownTo : public MoveTo {
public:
    static DownTo* create(float seconds, const FXYH& end);
    engine::Action* copyWithZone(void* zone = nullptr) const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    DownTo() = default;
};

// Rises first (height as DownTo), then moves: x and y stay until half time.
class MoveUp : public MoveTo {
public:
    static MoveUp* create(float seconds, const FXYH& end);
    engine::Action* copyWithZone(void* zone = nullptr) const override;
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

protected:
    MoveUp() = default;
};

class JumpBy : public engine::ActionInterval {
public:
    static JumpBy* create(float seconds, const FXYH& delta, float height, unsigned jumps);
    bool initWithDuration(float seconds, const FXYH& delta, float height, unsigned jumps);

    engine::Action* copyWithZone(void* zone = nullptr) const override;
    engine::ActionInterval* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    // Each jump a parabola peaking `height` cells above the straight line.
    void update(float t) override;

protected:
    JumpBy() = default;

    FXYH startPos;
    FXYH delta;
    float height = 0.f;
    unsigned jumps = 0;
    FXYH lastPos;
    FieldTarget field;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float seconds, const FXYH& end, float height, int jumps);
    engine::Action* copyWithZone(void* zone = nullptr) const override;
    void startWithTarget(engine::Node* target) override;

protected:
    JumpTo() = default;
    // The target until start; then the delta towards it.
    FXYH endPos;
};

// Layer points: x moves by xStep every step, y follows sin(t x pi) x arcHeight.
class ActParabola : public engine::ActionInterval {
public:
    static ActParabola* create(float seconds, const engine::Point& start, float arcHeight, float yOffset, float xStep);
    bool initWithDuration(float seconds, const engine::Point& start, float arcHeight, float yOffset, float xStep);

    engine::Action* copyWithZone(void* zone = nullptr) const override;
    void update(float t) override;

protected:
    ActParabola() = default;

    engine::Point start;
    engine::Point point;
    float arcHeight = 0.f;
    float yOffset = 0.f;
    float xStep = 0.f;
};

}  // namespace BtlClient
