#pragma once
// Scrolling and pinch zooming of a large picture seen through a window
// rectangle, from the raw touches of the layer that owns it: soft limits that
// pull the view back, a flick that glides on as decaying inertia, taps, and an
// optional long press followed by a flick in one of four directions.
//
// Window points are the engine's GL coordinates (bottom-left origin), picture
// points are in the picture's own units, and the scale is window units per
// picture unit. The controller draws nothing: after each change its owner
// reads mScrPos and mScale and places the picture node with them. Owners
// embed it by value, tune mSetting after construction, call update once per
// frame and hand it their touches (cancelled ones through endedSet).

#include "engine/base/Geometry.h"
#include "engine/input/TouchDelegate.h"

namespace engine {
class Touch;
}

namespace Util {

class TouchesController {
public:
    struct Setting {
        // Per update with no finger down, the fraction of the way back into the limits.
        engine::Point limitRatioReleased{0.6f, 0.6f};
        // The same while dragging (a pinch uses the larger of the two for both axes).
        engine::Point limitRatioMoving{0.4f, 0.4f};
        engine::Point inertiaAttenuation{0.95f, 0.95f};
        engine::Point inertiaAttenuationTouching{0.7f, 0.7f};
        // Extra factor for an axis whose limit was hit in that update.
        engine::Point inertiaAttenuationAtLimit{0.3f, 0.3f};
        // An inertia component at most this large (absolute) stops.
        engine::Point inertiaStop{2.f, 2.f};
        // Squared window units a finger moves before scrolling begins (24 units).
        float moveStartDistanceSq = 576.f;
        float inertiaScale = 1.f;
        // A release within fewer updates than this after the touch began is a tap.
        int tapFrames = 8;
        // Seconds a still finger is held before a flick direction is chosen; 0 is off.
        float longPressTime = 0.f;
        // Window units along the dominant axis that choose a flick direction.
        float flickDistance = 25.f;
    };

    enum TapState { TAP_POSSIBLE = 0, TAP_DETECTED = 1, TAP_NONE = 2 };
    enum FlickState { FLICK_NONE = 0, FLICK_PENDING = 1, FLICK_CHOOSING = 2, FLICK_RELEASED = 3 };
    enum FlickDirection { FLICK_DIR_NONE = 0, FLICK_DIR_UP = 1, FLICK_DIR_RIGHT = 2, FLICK_DIR_DOWN = 3, FLICK_DIR_LEFT = 4 };
    // Bits of limitRect's result.
    static constexpr int kLimitX = 1;
    static constexpr int kLimitY = 2;

    TouchesController();
    virtual ~TouchesController();
    TouchesController(const TouchesController&) = default;
    TouchesController& operator=(const TouchesController&) = default;

    // limit: the part of the picture that may be shown (picture units); view:
    // the window area that shows it (window units), which also starts as the
    // part shown.
    virtual void init(const engine::Rect& limit, const engine::Rect& view);
    // Once per frame: tap timing, the flick's long press, inertia and the pull
    // back into the limits.
    virtual void update(float dt);
    virtual void beganSet(const engine::TouchList& touches);
    virtual void movedSet(const engine::TouchList& touches);
    virtual void endedSet(const engine::TouchList& touches);
    virtual void resetPointAndStartRect();
    virtual void calcScrPosAndScale();
    // Pulls mScrRect towards the limits by the ratios; bits kLimitX and kLimitY
    // tell which axes were out. 0 while the move lock is on.
    virtual int limitRect(const engine::Point& ratios);
    virtual void attenuateInertia(const engine::Point& factors);
    // One touch each; ids 2 and up are ignored.
    virtual bool began(engine::Touch* touch);
    virtual void moved(engine::Touch* touch);
    virtual void ended(engine::Touch* touch);

    // s > 0 only.
    void setMaxScale(float s);
    // The window point at which the picture origin is placed.
    void setScrollPos(const engine::Point& p);
    void setScale(float s);
    // The same without recomputing mScrPos and mScale.
    void _setScrollPos(const engine::Point& p);
    void _setScale(float s);

    void getPicturePointWithWinPoint(engine::Point& out, const engine::Point& win) const;
    void getTapPicturePoint(engine::Point& out) const;
    // The picture point under a window anchor (fractions of the window size).
    engine::Point getPicturePosWithWinAnchor(const engine::Point& anchor) const;
    // The window point of a picture point; 0 on an axis of zero size.
    engine::Point getScreenPoint(const engine::Point& picture) const;
    // The mScrPos that would show `picture` at the window anchor with scale s; changes nothing.
    engine::Point calcScrollPosWithWinAnchorAndScale(const engine::Point& anchor, const engine::Point& picture,
                                                    float s) const;
    // What position and scale the view would take fully inside the limits
    // (the scale at most mMaxScale); the controller is left as it was.
    void adjustScrollPosAndScaleInScrollRange(engine::Point& pos, float& scale);

    void setMoveLockOn();
    void setMoveLockOff();
    bool isMoveLock() const { return mMoveLock; }
    void setScrollAndZoomByUserEnabled(bool enabled);
    bool isScrollAndZoomByUserEnabled() const { return mScrollAndZoomByUserEnabled; }
    void clearTouchInfo();
    void clearTouchAndInertiaVelocity();
    int countTouchesPoint() const;
    void startFlickWaiting(const engine::Point& win);

    // The owner's reads.
    const engine::Point& getScrollPos() const { return mScrPos; }
    float getScale() const { return mScale; }
    bool isTapped() const { return mTapState == TAP_DETECTED; }
    // The window point of the last tap.
    const engine::Point& getTapWinPoint() const { return mTapPoint; }
    bool isMoving() const { return mMoving; }
    int getFlickState() const { return mFlickState; }
    int getFlickDirection() const { return mFlickDirection; }
    float getMinScale() const { return mMinScale; }
    float getMaxScale() const { return mMaxScale; }
    void setLockX(bool lock) { mLockX = lock; }
    void setPinchDisabled(bool disabled) { mPinchDisabled = disabled; }

    engine::Point mScrPos;
    float mScale = 1.f;
    engine::Rect mLimitRect;
    engine::Rect mScrRect;
    engine::Rect mWinRect;
    engine::Rect mStartRect;
    engine::Point mStartPoint[2];
    engine::Point mCurPoint[2];
    engine::Size mWinSize;
    float mMinViewRatio = 0.5f;
    int mTouchCount = 0;
    int mTapFrames = 0;
    bool mMoving = false;
    bool mTouchDown[2] = {false, false};
    engine::Point mInertia;
    int mTapState = TAP_NONE;
    engine::Point mTapPoint;
    bool mScrollAndZoomByUserEnabled = false;
    bool mMoveLock = false;
    float mMinScale = 1.f;
    float mMaxScale = 2.f;
    bool mLockX = false;
    bool mPinchDisabled = false;
    int mFlickState = FLICK_NONE;
    float mFlickTime = 0.f;
    engine::Point mFlickStartPoint;
    int mFlickDirection = FLICK_DIR_NONE;
    Setting mSetting;

private:
    int calcLimitRectWithRectScr(engine::Rect& r, const engine::Point& ratios) const;
    void moveFlickSelecting(const engine::Point& win);
};

}  // namespace Util
