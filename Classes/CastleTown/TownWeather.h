#pragma once
// The town's sky and weather: a dozen clouds drifting across the top of the
// field and, by season (master value 543: 1 snow, 2 cherry blossoms, 3
// autumn leaves), master value 544 falling sprites in one batch in front of
// everything on the field. Every sprite restarts itself for ever, so the
// weather needs no controller; the light graphics option shows none of it.
//
// The sway of the falling sprites is added once a frame, not scaled by the
// frame's length: their swing (and the blossoms' and leaves' drift to the
// right) follows the frame rate, as the season's look was made.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Sprite.h"

namespace CslTown {

class MainController;

class CloudSprite : public engine::Sprite {
public:
    static constexpr int kCount = 12;
    static constexpr float kLowestY = 800.f;

    // Null when the frame is not in the frame cache.
    static CloudSprite* createWithSpriteFrameName(const std::string& frameName);
    // The current position becomes home; the first drift starts.
    void startMove();
    // One drift through home from right to left, fading in and out, then
    // the next.
    void resetMove();
    const engine::Point& getHome() const { return mHome; }

protected:
    CloudSprite() = default;

private:
    engine::Point mHome;
};

// What the three kinds of falling sprite share: a home point near the top,
// a fall that fades in and out, and a sway added every frame.
class FallingSprite : public engine::Sprite {
public:
    // Hidden; the first fall starts after 1 to 5 seconds. False when the
    // frame is missing.
    bool initWithSpriteFrameName(const std::string& frameName, const engine::Point& home);
    using engine::Sprite::initWithSpriteFrameName;
    // One fall from near home, then the next.
    virtual void resetMove() = 0;

    const engine::Point& getHome() const { return mHome; }
    const engine::Point& getVelocity() const { return mVelocity; }
    float getSwayAngle() const { return mSwayAngle; }
    float getSwayAmplitude() const { return mSwayAmplitude; }
    // The length of the current fall in seconds (0 before the first).
    float getFallSeconds() const { return mFallSeconds; }

protected:
    FallingSprite() = default;
    // Starts a fall of `seconds` from `start` at scale `scale`.
    void startFall(const engine::Point& start, float scale, float seconds);

    engine::Point mHome;
    engine::Point mVelocity;
    float mSwayAngle = 0.f;
    float mSwayAmplitude = 0.f;
    float mFallSeconds = 0.f;
};

class SnowSprite : public FallingSprite {
public:
    static SnowSprite* createWithSpriteFrameName(const std::string& frameName, const engine::Point& home);
    void resetMove() override;
    void update(float seconds) override;

protected:
    SnowSprite() = default;
};

// A blossom or a leaf: it turns as it falls and drifts to the right.
class PetalSprite : public FallingSprite {
public:
    void resetMove() override;
    void update(float seconds) override;
    float getTurn() const { return mRotation; }
    float getTurnSpeed() const { return mRotationSpeed; }

protected:
    explicit PetalSprite(float smallestScale) : mSmallestScale(smallestScale) {}

private:
    float mSmallestScale;
    float mRotation = 0.f;       // degrees
    float mRotationSpeed = 0.f;  // degrees a frame
};

class SakuraSprite : public PetalSprite {
public:
    static SakuraSprite* createWithSpriteFrameName(const std::string& frameName, const engine::Point& home);

protected:
    SakuraSprite() : PetalSprite(0.4f) {}
};

class MomijiSprite : public PetalSprite {
public:
    static MomijiSprite* createWithSpriteFrameName(const std::string& frameName, const engine::Point& home);

protected:
    MomijiSprite() : PetalSprite(0.8f) {}
};

// The town's set-up, once, after the ground strips: each does nothing in the
// light graphics mode or outside its season.
void setupCloud(MainController& controller);
void setupSnow(MainController& controller);
void setupSakura(MainController& controller);
void setupMomiji(MainController& controller);

}  // namespace CslTown
