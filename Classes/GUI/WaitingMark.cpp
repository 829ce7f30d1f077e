/*
 * Covers the running scene with a transparent, touch-taking layer on which a row of small animated
 * figures runs round the screen's centre. waitOn creates the single overlay when needed, moves it
 * into the running scene and starts the marks; waitOff only begins a fade, and the overlay's
 * update later hides it and stops the schedules. The marks animate themselves in their own
 * updates, led by the state and target speed the overlay gives them. Timing is mixed: the overlay
 * counts seconds, the marks count frames.
 */
#include "GUI/WaitingMark.h"

#include <cmath>

#include "CastleTown/HTTPDataMediator.h"
#include "GUI/GUIBase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kTwoPi = 6.28318530718f;

float resourceFactor() { return g_isUseSDResource ? 2.f : 1.f; }

}  // namespace

// --- WTMark --------------------------------------------------------------------

WTMark* WTMark::create(float angle, const char* const* frames, int count, int framesPerImage, float, float scale) {
    auto* mark = new WTMark();
    if (!mark->init(angle, frames, count, framesPerImage, scale)) {
        mark->release();
        return nullptr;
    }
    mark->autorelease();
    return mark;
}

WTMark::~WTMark() = default;

bool WTMark::init(float angle, const char* const* frames, int count, int framesPerImage, float scale) {
    if (!engine::Node::init()) return false;
    mScale = scale;
    mFramesPerImage = framesPerImage;
    mAlpha = 0.f;
    mRadius = 100.f * getWidgetScaleOnScreen();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; frames && i < count; ++i) {
        // Frames missing from the cache are skipped, so mImages can be shorter than count or even
        // empty. init still succeeds, and update has to check for the empty list.
        if (!frames[i] || !cache->hasSpriteFrame(frames[i])) continue;
        engine::Sprite* image = engine::Sprite::createWithSpriteFrameName(frames[i]);
        if (!image) continue;
        image->setAnchorPoint(engine::Point(0.5f, 0.5f));
        image->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
        image->setVisible(i == 0);
        image->setScale(getWidgetScaleOnScreen() * resourceFactor());
        addChild(image);
        mImages.push_back(image);
    }
    mAngle = angle;
    return true;
}

void WTMark::update(float) {
    if (mState == STATE_IDLE) return;
    if (mState == STATE_SHOWING) {
        // Fixed steps per update, whatever the frame time: showing goes 0.4, 0.8, 1 in three
        // updates, while hiding takes about ten steps of 0.1.
        mAlpha = mAlpha + 0.4f > 1.f ? 1.f : mAlpha + 0.4f;
    } else if (mState == STATE_HIDING) {
        mAlpha = mAlpha - 0.1f < 0.f ? 0.f : mAlpha - 0.1f;
    }

    if (!mImages.empty() && ++mFrameCounter >= mFramesPerImage) {
        mFrameCounter = 0;
        // Hides only the old image; the new one is shown further down, once its rotation is set.
        // With framesPerImage 3 the image changes on every third update.
        mImages[static_cast<std::size_t>(mCurrentImage)]->setVisible(false);
        mCurrentImage = (mCurrentImage + 1) % static_cast<int>(mImages.size());
    }

    if (mSpeed < mTargetSpeed) {
        // The last step is cut to land exactly on the target, otherwise the speed would swing
        // around it for ever.
        mSpeed = mTargetSpeed - mSpeed > kSpeedStep ? mSpeed + kSpeedStep : mTargetSpeed;
    } else if (mSpeed > mTargetSpeed) {
        mSpeed = mSpeed - mTargetSpeed > kSpeedStep ? mSpeed - kSpeedStep : mTargetSpeed;
    }

    engine::Sprite* image = mImages.empty() ? nullptr : mImages[static_cast<std::size_t>(mCurrentImage)];
    if (image) {
        // The tilt comes from the present speed and does not add up, so a faster figure leans
        // further. fmod keeps the sign of its input, hence the correction: -0.1 becomes about
        // 6.18, or 354.3 degrees.
        float rotation = std::fmod(mRotationBase + mSpeed * mDirection, kTwoPi);
        if (rotation < 0.f) rotation += kTwoPi;
        image->setRotation(rotation * 180.f / 3.14159265359f);
        image->setVisible(true);
        image->setOpacity(static_cast<uint8_t>(mAlpha * 255.f));
    }

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The path is an ellipse 1.2 times as wide as it is high: a radius of 100 gives 120 sideways
    // and 100 upwards.
    const float x = win.width / 2.f + std::cos(mAngle) * 1.2f * mRadius;
    const float y = win.height / 2.f + std::sin(mAngle) * mRadius;
    mAngle += mSpeed * mDirection;
    // Compares with the previous position, so it has to come before mPosX is overwritten. A
    // negative horizontal scale then mirrors the figure while it moves left.
    const bool runningLeft = x < mPosX;
    mPosX = x;
    mPosY = y;

    if (image) {
        const float s = getWidgetScaleOnScreen() * mScale * resourceFactor();
        image->setScaleX(runningLeft ? -s : s);
        image->setScaleY(s);
        image->setPosition(engine::Point(mPosX, mPosY));
    }
}

// --- WaitingMark -------------------------------------------------------------------

const WaitingMark::ChrRow WaitingMark::chrList[kMarkCount] = {
    {{"CKN_grow03_std01", "CKN_grow03_walk01", "CKN_grow03_std01", "CKN_grow03_walk01_02"}, 4, 3, 1.0f, 0.5f},
    {{"CKN_grow02_std01", "CKN_grow02_walk01", "CKN_grow02_std01", "CKN_grow02_std01_02"}, 4, 3, 1.0f, 0.44f},
    {{"CKN_grow02_std01", "CKN_grow02_walk01", "CKN_grow02_std01", "CKN_grow02_std01_02"}, 4, 3, 1.0f, 0.44f},
    {{"CKN_grow02_std01", "CKN_grow02_walk01", "CKN_grow02_std01", "CKN_grow02_std01_02"}, 4, 3, 1.0f, 0.44f},
    {{"CKN_grow02_std01", "CKN_grow02_walk01", "CKN_grow02_std01", "CKN_grow02_std01_02"}, 4, 3, 1.0f, 0.44f},
    {{"CKN_grow02_std01", "CKN_grow02_walk01", "CKN_grow02_std01", "CKN_grow02_std01_02"}, 4, 3, 1.0f, 0.6f},
    {{"CKN_grow02_std01", "CKN_grow02_walk01", "CKN_grow02_std01", "CKN_grow02_std01_02"}, 4, 3, 0.7f, 0.4f},
};

WaitingMark::WaitingMark() : Singleton<WaitingMark>(this) {}

WaitingMark* WaitingMark::create() {
    if (mpInstance) return mpInstance;
    // The sheet has to be loaded before the marks are made, because WTMark::init skips frames the
    // cache does not know.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheetFile);
    auto* overlay = new WaitingMark();
    float angle = 0.f;
    for (const ChrRow& row : chrList) {
        if (WTMark* mark = WTMark::create(angle, row.frames, row.count, row.framesPerImage, 150.f, row.scale)) {
            overlay->addChild(mark, kMarkZOrder);
            overlay->mMarks.push_back(mark);
        }
        // Added even if the mark could not be made, which leaves a gap and keeps the following
        // marks at their own angles.
        angle += row.angleStep;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (!overlay->initWithColor(engine::Color4B(0, 0, 0, 0), win.width, win.height)) {
        overlay->release();
        return nullptr;
    }
    // Nothing holds the overlay yet, so it has to be given a parent before the autorelease pool is
    // drained. _waitOn does this with the running scene.
    overlay->autorelease();
    return overlay;
}

bool WaitingMark::initWithColor(const engine::Color4B& colour, float width, float height) {
    if (!engine::LayerColor::initWithColor(colour, width, height)) return false;
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setTouchPriority(kTouchPriority);
    setVisible(false);
    mState = STATE_OFF;
    return true;
}

void WaitingMark::waitOn() {
    if (WaitingMark* mark = create()) mark->_waitOn();
}

bool WaitingMark::waitOff() { return mpInstance ? mpInstance->_waitOff() : false; }

void WaitingMark::waitDelete() {
    if (mpInstance) mpInstance->removeFromParent();
}

bool WaitingMark::_waitOn() {
    if (mState == STATE_ON) return true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene && getParent() != scene) {
        // The old parent may hold the only reference, so the overlay is kept alive across the
        // move. Removing it without cleanup leaves its schedules and actions in place.
        retain();
        removeFromParentAndCleanup(false);
        scene->addChild(this, kZOrder);
        release();
    }
    for (WTMark* mark : mMarks) {
        mark->setState(WTMark::STATE_SHOWING);
        mark->setTargetSpeed(kOnSpeed);
        // Also after a replaced scene's cleanup took the schedules.
        mark->scheduleUpdate();
    }
    setVisible(true);
    setTouchEnabled(true);
    scheduleUpdate();
    mState = STATE_ON;
    // A call during the fade also ends up here, which cancels the fade and takes touches again.
    mTimer = 0.f;
    setOpacity(0);
    return true;
}

bool WaitingMark::_waitOff() {
    // Only a shown overlay starts to fade; a second call during the fade does not restart the
    // timer.
    if (mState != STATE_ON) return true;
    for (WTMark* mark : mMarks) {
        mark->setState(WTMark::STATE_HIDING);
        mark->setTargetSpeed(kOffSpeed);
    }
    mTimer = kFadeSeconds;
    mState = STATE_FADING;
    return true;
}

void WaitingMark::update(float dt) {
    if (mState == STATE_OFF) return;
    mTimer = mTimer - dt > 0.f ? mTimer - dt : 0.f;
    if (mState != STATE_FADING) return;
    if (mTimer <= 0.f) {
        // Stops the marks as well, so hidden figures cost nothing until _waitOn schedules them
        // again.
        for (WTMark* mark : mMarks) mark->unscheduleUpdate();
        setVisible(false);
        unscheduleUpdate();
        setTouchEnabled(false);
        mState = STATE_OFF;
    } else if (mTimer < kTouchFreeSeconds) {
        // Gives touches back shortly before the fade ends, so the player need not wait for the
        // last of it. A long frame can skip this branch, which is why the one above switches touch
        // off too.
        setTouchEnabled(false);
    }
}

// Claims each touch it is handed, so whether the screen is blocked depends only on
// setTouchEnabled, switched in _waitOn and update.
bool WaitingMark::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }
