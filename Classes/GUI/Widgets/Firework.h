#pragma once
// One firework: on its first update the effect "hanabi01" goes off at the
// point with the sound "SE_FIREWORK"; 3 s later the node removes itself
// (also when the effect could not be made, then silently).

#include "engine/scene/Node.h"

class Firework : public engine::Node {
public:
    static constexpr float kLifeSeconds = 3.f;

    static Firework* create(const engine::Point& position, float scale, int depth);
    ~Firework() override;
    virtual bool init(const engine::Point& position, float scale, int depth);
    void update(float dt) override;

    int getStage() const { return mStage; }

protected:
    Firework() = default;

    int mStage = 0;
    int mDepth = 0;
    float mTimer = 0.f;
    engine::Point mPosition;
    float mScale = 1.f;

private:
    using engine::Node::init;
};
