#pragma once
// The busy overlay shown while a request is on its way: a transparent
// full-window layer on the running scene that takes every touch, with seven
// chick figures (WTMark) running round the screen's centre on an ellipse.
// waitOn shows it (however often it is called, one waitOff ends the wait);
// waitOff lets the figures slow down and fade and gives the touches back for
// the last 0.3 s of a 0.6 s fade. Main thread only.

#include <string>
#include <vector>

#include "Util/Singleton.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// One running figure: a few frames shown in turn, moving on an ellipse 1.2
// times wider than high, mirrored while it runs left, fading in and out.
class WTMark : public engine::Node {
public:
    enum State { STATE_IDLE = 0, STATE_SHOWING = 1, STATE_HIDING = 2 };
    static constexpr float kSpeedStep = 0.01f;  // radians per frame, per frame

    // Frames missing from the sprite-frame cache are left out; a figure with
    // none still moves (unseen). `unused` is kept for callers' sake.
    static WTMark* create(float angle, const char* const* frames, int count, int framesPerImage, float unused,
                          float scale);
    ~WTMark() override;

    void update(float dt) override;

    void setState(int state) { mState = state; }
    int getState() const { return mState; }
    void setTargetSpeed(float speed) { mTargetSpeed = speed; }
    float getTargetSpeed() const { return mTargetSpeed; }
    float getSpeed() const { return mSpeed; }
    float getAngle() const { return mAngle; }
    float getAlpha() const { return mAlpha; }
    float getRadius() const { return mRadius; }
    float getMarkScale() const { return mScale; }
    const std::vector<engine::Sprite*>& getImages() const { return mImages; }
    int getCurrentImage() const { return mCurrentImage; }

protected:
    WTMark() = default;
    bool init(float angle, const char* const* frames, int count, int framesPerImage, float scale);

private:
    std::vector<engine::Sprite*> mImages;  // children
    int mFrameCounter = 0;
    int mCurrentImage = 0;
    int mFramesPerImage = 1;
    float mRadius = 0.f;
    float mAngle = 0.f;
    float mPosX = 0.f;
    float mPosY = 0.f;
    float mRotationBase = 0.f;
    float mDirection = -1.f;
    float mSpeed = 0.01f;
    float mTargetSpeed = 0.01f;
    float mAlpha = 0.f;
    float mScale = 1.f;
    int mState = STATE_IDLE;
};

class WaitingMark : public engine::LayerColor, public Singleton<WaitingMark> {
public:
    enum State { STATE_OFF = 0, STATE_ON = 1, STATE_FADING = 2 };
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kTouchFreeSeconds = 0.3f;
    static constexpr int kZOrder = 60000;
    static constexpr int kTouchPriority = -1000;
    static constexpr int kMarkZOrder = 5000;
    static constexpr int kMarkCount = 7;
    static constexpr const char* kSheetFile = "MENU03.plist";
    static constexpr float kOnSpeed = 0.5f;
    static constexpr float kOffSpeed = 0.05f;

    // The figures: four frames each, three frames per image; a figure starts
    // at the sum of the angle steps of the rows before it.
    struct ChrRow {
        const char* frames[4];
        int count;
        int framesPerImage;
        float scale;
        float angleStep;
    };
    static const ChrRow chrList[kMarkCount];

    // The live instance, or a new one (auto-released) that becomes it.
    static WaitingMark* create();
    // The live instance (made when none exists), switched on.
    static void waitOn();
    // False when no instance exists.
    static bool waitOff();
    // Removes the live instance from its parent.
    static void waitDelete();

    bool _waitOn();
    bool _waitOff();
    int getState() const { return mState; }
    float getTimer() const { return mTimer; }
    // It takes touches now.
    bool isTakingTouches() const { return isTouchEnabled(); }
    const std::vector<WTMark*>& getMarks() const { return mMarks; }

    using engine::LayerColor::initWithColor;
    bool initWithColor(const engine::Color4B& colour, float width, float height) override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

protected:
    WaitingMark();

private:
    std::vector<WTMark*> mMarks;  // children
    int mState = STATE_OFF;
    float mTimer = 0.f;
};
