/*
 * Turns one- and two-finger touches into scrolling, zooming, taps and long-press flicks over a
 * picture. mScrRect, the part of the picture in view, is what the gestures change;
 * calcScrPosAndScale() then derives the scroll position and scale from it, so it has to follow
 * each change. began(), moved() and ended() take the touch events, and update(), run once per
 * frame, carries on the glide, pulls the view back inside mLimitRect and advances the tap and
 * flick states. A detected tap or a released flick lasts until the next update().
 */
#include "Util/TouchesController.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Touch.h"
#include "engine/scene/Director.h"

namespace Util {

namespace {

engine::Point centreOf(const engine::Rect& r) { return engine::Point(r.getMidX(), r.getMidY()); }

// Finger ids the controller follows: 0 and 1.
bool trackedId(const engine::Touch* touch) { return touch && touch->getID() >= 0 && touch->getID() <= 1; }

}  // namespace

TouchesController::TouchesController() = default;

TouchesController::~TouchesController() = default;

void TouchesController::init(const engine::Rect& limit, const engine::Rect& view) {
    mLimitRect = limit;
    mScrRect = view;
    mWinRect = view;
    mMaxScale = 2.f;
    // Kept with the maximum scale it derives from.
    mMinViewRatio = 1.f / mMaxScale;
    if (limit.size.width > 0.f && limit.size.height > 0.f) {
        // The smallest scale at which the view still fits inside the limit on both axes. A 960x640
        // window over a 1920x960 limit gives max(0.5, 0.667) = 0.667, a view of 1440x960.
        mMinScale = std::max(mWinRect.size.width / limit.size.width, mWinRect.size.height / limit.size.height);
    } else {
        mMinScale = 1.f;
    }
    calcScrPosAndScale();
    clearTouchAndInertiaVelocity();
    mWinSize = engine::Director::getInstance()->getWinSize();
    mMoving = false;
    mInertia = engine::Point();
    mTapState = TAP_NONE;
    mTapPoint = engine::Point();
    mScrollAndZoomByUserEnabled = true;
    mMoveLock = false;
}

void TouchesController::setMaxScale(float s) {
    if (!(s > 0.f)) return;
    mMaxScale = s;
    // The narrowest view a pinch may reach, as a share of the window's width; it must change
    // together with mMaxScale. The current scale is not touched.
    mMinViewRatio = 1.f / s;
}

void TouchesController::_setScrollPos(const engine::Point& p) {
    if (!(mScale > 0.f)) return;
    // The inverse of the position formula in calcScrPosAndScale(). It divides by mScale, so when
    // both change, the scale has to be set first.
    mScrRect.origin = (mWinRect.origin - p) / mScale;
}

void TouchesController::setScrollPos(const engine::Point& p) {
    _setScrollPos(p);
    calcScrPosAndScale();
}

void TouchesController::_setScale(float s) {
    // A scale of zero or less would give the view no size at all.
    if (!(s > 0.f)) return;
    // Changes the size only, so the view's origin stays put, not its centre. mScale is out of date
    // until calcScrPosAndScale() runs.
    mScrRect.size = mWinRect.size / s;
}

void TouchesController::setScale(float s) {
    _setScale(s);
    calcScrPosAndScale();
}

// The scale comes from the width alone, which holds for the height only while mScrRect keeps the
// window's aspect. With the window rectangle at 0, a view origin of 100 at scale 2 gives a scroll
// position of -200.
void TouchesController::calcScrPosAndScale() {
    if (mScrRect.size.width > 0.f) mScale = mWinRect.size.width / mScrRect.size.width;
    mScrPos = mScrRect.origin * (-mScale) + mWinRect.origin;
}

void TouchesController::resetPointAndStartRect() {
    mStartPoint[0] = mCurPoint[0];
    mStartPoint[1] = mCurPoint[1];
    mStartRect = mScrRect;
}

// Maps by proportion from the window rectangle to the view. With a 960 wide rectangle at 0 and a
// view that starts at 100 and is 480 wide, window x 480 gives 100 + 0.5 * 480 = 340. An axis on
// which the rectangle has no size gives the view's origin.
void TouchesController::getPicturePointWithWinPoint(engine::Point& out, const engine::Point& win) const {
    out = mScrRect.origin;
    if (mWinRect.size.width != 0.f) {
        out.x += (win.x - mWinRect.origin.x) / mWinRect.size.width * mScrRect.size.width;
    }
    if (mWinRect.size.height != 0.f) {
        out.y += (win.y - mWinRect.origin.y) / mWinRect.size.height * mScrRect.size.height;
    }
}

void TouchesController::getTapPicturePoint(engine::Point& out) const { getPicturePointWithWinPoint(out, mTapPoint); }

engine::Point TouchesController::getPicturePosWithWinAnchor(const engine::Point& anchor) const {
    engine::Point out;
    // The anchor is a share of the whole window, not of mWinRect: 0.5, 0.5 is the window's middle.
    getPicturePointWithWinPoint(out, engine::Point(mWinSize.width * anchor.x, mWinSize.height * anchor.y));
    return out;
}

engine::Point TouchesController::getScreenPoint(const engine::Point& picture) const {
    engine::Rect r = mScrRect;
    // The window rectangle's margin left of and below it shows picture too.
    if (mWinRect.origin.x != 0.f && mWinRect.size.width != 0.f) {
        // The margin in picture units. For a rectangle at x 160, 800 wide, in a 960 wide window
        // with a 400 wide view, it is 80: the view's left edge then maps to 80 / 480 * 960 = 160,
        // where the rectangle starts.
        const float widen = mWinRect.origin.x * mScrRect.size.width / mWinRect.size.width;
        r.origin.x -= widen;
        r.size.width += widen;
    }
    if (mWinRect.origin.y != 0.f && mWinRect.size.height != 0.f) {
        const float widen = mWinRect.origin.y * mScrRect.size.height / mWinRect.size.height;
        r.origin.y -= widen;
        r.size.height += widen;
    }
    engine::Point out;
    if (r.size.width > 0.f) out.x = (picture.x - r.origin.x) / r.size.width * mWinSize.width;
    if (r.size.height > 0.f) out.y = (picture.y - r.origin.y) / r.size.height * mWinSize.height;
    return out;
}

// Finds the scroll position that shows the given picture point at the anchor under scale s,
// without changing the view or applying the limits. For a 960 wide window filled by its rectangle,
// s = 2, anchor 0.5 and picture x 500, the view is 480 wide, starts at 260 and gives -520; 500 * 2
// - 520 is 480, the window's middle. Input it cannot use gives the current position.
engine::Point TouchesController::calcScrollPosWithWinAnchorAndScale(const engine::Point& anchor,
                                                                   const engine::Point& picture, float s) const {
    if (!(s > 0.f) || mWinRect.size.width == 0.f || mWinRect.size.height == 0.f) return mScrPos;
    const engine::Point f((mWinSize.width * anchor.x - mWinRect.origin.x) / mWinRect.size.width,
                          (mWinSize.height * anchor.y - mWinRect.origin.y) / mWinRect.size.height);
    const engine::Point origin(picture.x - mWinRect.size.width / s * f.x, picture.y - mWinRect.size.height / s * f.y);
    return origin * (-s) + mWinRect.origin;
}

void TouchesController::adjustScrollPosAndScaleInScrollRange(engine::Point& pos, float& scale) {
    // The setters below work on the live members, so these are saved and put back: the caller gets
    // the limited values and the view itself stays as it was.
    const engine::Rect savedRect = mScrRect;
    const engine::Point savedPos = mScrPos;
    const float savedScale = mScale;
    if (scale > mMaxScale) scale = mMaxScale;
    // Scale before position, as setScrollPos() divides by the scale. A scale of zero or less is
    // ignored and the current one used instead.
    setScale(scale);
    setScrollPos(pos);
    // Called directly and not through limitRect(), so the limits count even while the move lock is
    // on. A view larger than the limit is shrunk, which raises the scale handed back.
    calcLimitRectWithRectScr(mScrRect, engine::Point(1.f, 1.f));
    calcScrPosAndScale();
    pos = mScrPos;
    scale = mScale;
    mScrRect = savedRect;
    mScrPos = savedPos;
    mScale = savedScale;
}

void TouchesController::setMoveLockOn() {
    // Forgets the fingers as well as the speed: one that is still held scrolls nothing, even after
    // the lock is lifted, until a new touch begins.
    if (!mMoveLock) clearTouchAndInertiaVelocity();
    mMoveLock = true;
}

void TouchesController::setMoveLockOff() { mMoveLock = false; }

void TouchesController::setScrollAndZoomByUserEnabled(bool enabled) {
    if (mScrollAndZoomByUserEnabled && !enabled) clearTouchAndInertiaVelocity();
    mScrollAndZoomByUserEnabled = enabled;
}

void TouchesController::clearTouchInfo() {
    mTouchCount = 0;
    mTouchDown[0] = mTouchDown[1] = false;
}

void TouchesController::clearTouchAndInertiaVelocity() {
    clearTouchInfo();
    mTapFrames = 0;
    mInertia = engine::Point();
}

int TouchesController::countTouchesPoint() const { return (mTouchDown[0] ? 1 : 0) + (mTouchDown[1] ? 1 : 0); }

void TouchesController::startFlickWaiting(const engine::Point& win) {
    mFlickState = FLICK_PENDING;
    mFlickTime = 0.f;
    mFlickStartPoint = win;
    mFlickDirection = FLICK_DIR_NONE;
}

void TouchesController::beganSet(const engine::TouchList& touches) {
    for (engine::Touch* touch : touches) began(touch);
}

void TouchesController::movedSet(const engine::TouchList& touches) {
    for (engine::Touch* touch : touches) moved(touch);
}

void TouchesController::endedSet(const engine::TouchList& touches) {
    for (engine::Touch* touch : touches) ended(touch);
}

bool TouchesController::began(engine::Touch* touch) {
    if (!trackedId(touch)) return false;
    const int id = touch->getID();
    const engine::Point point = touch->getLocation();
    mCurPoint[id] = point;
    // Both fingers start afresh here, so a second finger does not make the view jump and the pinch
    // is measured from the moment it lands.
    resetPointAndStartRect();
    mTouchDown[id] = true;
    mTouchCount = countTouchesPoint();
    if (mTouchCount == 1) {
        mMoving = false;
        // A touch that stops a glide does not start a tap.
        if (mInertia == engine::Point()) {
            // The view was at rest: this may be a tap.
            mTapState = TAP_POSSIBLE;
            mTapPoint = point;
            mTapFrames = 0;
        }
        if (mSetting.longPressTime > 0.f) startFlickWaiting(point);
    } else {
        // A second finger rules out both the tap and the flick of the first.
        mTapState = TAP_NONE;
        if (mSetting.longPressTime > 0.f) {
            mFlickState = FLICK_NONE;
            mFlickDirection = FLICK_DIR_NONE;
        }
    }
    // The touch stops the glide. This has to follow the test above, which needs the speed the
    // touch found.
    mInertia = engine::Point();
    return true;
}

void TouchesController::moved(engine::Touch* touch) {
    if (!trackedId(touch)) return;
    const int id = touch->getID();
    mCurPoint[id] = touch->getLocation();

    if (mSetting.longPressTime > 0.f && mFlickState == FLICK_CHOOSING) {
        // The finger chooses a direction instead of scrolling.
        moveFlickSelecting(mCurPoint[id]);
        // Makes the distance test below start over on each move. It either returns or takes the
        // current point as the new start, so the scroll distance stays zero while a direction is
        // chosen.
        mMoving = false;
    }
    if (!mMoving) {
        const engine::Point d = mStartPoint[id] - mCurPoint[id];
        if (d.lengthSquared() < mSetting.moveStartDistanceSq) return;
        // The scroll begins from here, without a jump by the distance moved so far.
        mMoving = true;
        resetPointAndStartRect();
        mInertia = engine::Point();
    }
    // Stands before the tap is dropped, so with scrolling off or locked a finger that has moved
    // can still end as a tap.
    if (!mScrollAndZoomByUserEnabled || mMoveLock) return;

    mTapState = TAP_NONE;
    const engine::Point before = centreOf(mScrRect);
    if (mTouchCount == 1) {
        // The view moves against the finger, and window distance becomes picture distance through
        // the scale: at scale 2, a finger going 100 to the right takes the origin 50 to the left.
        mScrRect.origin = mStartRect.origin - (mCurPoint[id] - mStartPoint[id]) / mScale;
        if (mLockX) mScrRect.origin.x = mStartRect.origin.x;
        limitRect(mSetting.limitRatioMoving);
    } else if (mTouchCount == 2 && !mPinchDisabled) {
        const float startDistance = mStartPoint[0].distance(mStartPoint[1]);
        const float curDistance = mCurPoint[0].distance(mCurPoint[1]);
        if (curDistance > 0.f && mStartRect.size.width > 0.f) {
            // Fingers moving apart give r below 1, a smaller view and so a larger scale.
            float r = startDistance / curDistance;
            const float minWidth = mWinRect.size.width * mMinViewRatio;
            // Holds the view at the maximum scale. With a 960 wide window and a ratio of 0.5 the
            // least width is 480, so a 600 wide view with r = 0.5 gets r = 480 / 600 = 0.8.
            if (mStartRect.size.width * r < minWidth) r = minWidth / mStartRect.size.width;
            const engine::Size size = mStartRect.size * r;
            const float dw = size.width - mStartRect.size.width;
            const float dh = size.height - mStartRect.size.height;
            const engine::Point mid = (mCurPoint[0] + mCurPoint[1]) * 0.5f;
            // The picture point under the fingers stays in place.
            if (mWinSize.width > 0.f) {
                // The share of the size change that falls left of the fingers. Going from 600 to
                // 480 with the fingers at a quarter of the window gives -30, so the origin moves
                // right by 30 and the point stays at a quarter: 150 = 30 + 120.
                const float shift = dw * mid.x / mWinSize.width;
                mScrRect.origin.x -= shift;
                // The start rectangle has to shift too, because the origin is computed again from
                // it below.
                mStartRect.origin.x -= shift;
            }
            if (mWinSize.height > 0.f) {
                const float shift = dh * mid.y / mWinSize.height;
                mScrRect.origin.y -= shift;
                mStartRect.origin.y -= shift;
            }
            mScrRect.size = size;
        }
        const engine::Point startMid = (mStartPoint[0] + mStartPoint[1]) * 0.5f;
        const engine::Point curMid = (mCurPoint[0] + mCurPoint[1]) * 0.5f;
        mScrRect.origin = mStartRect.origin - (curMid - startMid) / mScale;
        // One ratio for both axes, so that width and height are corrected alike; unequal ones
        // would distort the view's aspect.
        const float k = std::max(mSetting.limitRatioMoving.x, mSetting.limitRatioMoving.y);
        limitRect(engine::Point(k, k));
    }
    calcScrPosAndScale();
    // Each move is applied relative to the one before.
    resetPointAndStartRect();
    // The speed is the travel of the centre, not of the origin, so a pinch that only resizes the
    // view about its middle leaves no glide.
    mInertia = (centreOf(mScrRect) - before) * mSetting.inertiaScale;
}

void TouchesController::ended(engine::Touch* touch) {
    if (!trackedId(touch)) return;
    mTouchDown[touch->getID()] = false;
    mTouchCount = countTouchesPoint();
    if (mTouchCount > 0) {
        // The remaining finger continues without a jump.
        resetPointAndStartRect();
    } else if (mTapState == TAP_POSSIBLE && mTapFrames < mSetting.tapFrames) {
        mTapState = TAP_DETECTED;
    }
    // The chosen direction is kept with the released state, so it can be read until the next
    // update() clears both.
    if (mSetting.longPressTime > 0.f && mFlickState == FLICK_CHOOSING) mFlickState = FLICK_RELEASED;
}

void TouchesController::update(float dt) {
    if (mTapState == TAP_POSSIBLE) {
        // A tap is limited by the number of update() calls, while the long press below is timed
        // with dt.
        ++mTapFrames;
    } else if (mTapState == TAP_DETECTED) {
        mTapState = TAP_NONE;
    }
    if (mSetting.longPressTime > 0.f && mFlickState == FLICK_RELEASED) {
        mFlickState = FLICK_NONE;
        mFlickDirection = FLICK_DIR_NONE;
    }
    if (countTouchesPoint() > 0) {
        // Lets the speed fade while a finger rests, so that holding still before lifting does not
        // send the view gliding.
        attenuateInertia(mSetting.inertiaAttenuationTouching);
        if (mSetting.longPressTime > 0.f && mFlickState == FLICK_PENDING) {
            // Only a touch that could still be a tap can become a long press; one that stopped a
            // glide ends up in the branch below.
            if (mTapState == TAP_POSSIBLE && !mMoving) {
                mFlickTime += dt;
                if (mFlickTime > mSetting.longPressTime) {
                    mMoving = false;
                    mFlickState = FLICK_CHOOSING;
                    // Once a direction is being chosen, lifting the finger is no longer a tap.
                    mTapState = TAP_NONE;
                }
            } else {
                // The finger moved or a second one came.
                mFlickState = FLICK_NONE;
                mFlickDirection = FLICK_DIR_NONE;
            }
        }
        // With a finger down only moved() shifts the view; gliding and pulling back wait for the
        // release.
        return;
    }
    attenuateInertia(mSetting.inertiaAttenuation);
    const bool glided = mInertia != engine::Point();
    if (glided) mScrRect.origin += mInertia;
    // Runs without a glide too, so a view dragged past its limit comes back after release. A ratio
    // of 0.5 takes an overshoot of 40 to 20, then 10, and so on frame by frame.
    const int flags = limitRect(mSetting.limitRatioReleased);
    if (flags != 0) {
        // An axis that is not at its limit gets 0, which attenuateInertia() takes as "leave
        // alone", so the view can go on gliding along an edge.
        attenuateInertia(engine::Point((flags & kLimitX) ? mSetting.inertiaAttenuationAtLimit.x : 0.f,
                                       (flags & kLimitY) ? mSetting.inertiaAttenuationAtLimit.y : 0.f));
    }
    if (!glided && flags == 0) return;
    calcScrPosAndScale();
}

// A factor of 0 skips the axis and does not stop it. Speeds at or below inertiaStop are set to
// zero, as multiplying alone would let them creep on.
void TouchesController::attenuateInertia(const engine::Point& factors) {
    if (factors.x != 0.f && mInertia.x != 0.f) {
        mInertia.x *= factors.x;
        if (std::fabs(mInertia.x) <= mSetting.inertiaStop.x) mInertia.x = 0.f;
    }
    if (factors.y != 0.f && mInertia.y != 0.f) {
        mInertia.y *= factors.y;
        if (std::fabs(mInertia.y) <= mSetting.inertiaStop.y) mInertia.y = 0.f;
    }
}

int TouchesController::limitRect(const engine::Point& ratios) {
    // Under the move lock the view stays where it is, even outside the limits.
    if (mMoveLock) return 0;
    return calcLimitRectWithRectScr(mScrRect, ratios);
}

// Builds t, the nearest rectangle that satisfies the limits, and moves r towards it by the given
// share on each axis. The result has a bit for each axis that broke its limit, whatever that
// axis's ratio; 0 means r is unchanged.
int TouchesController::calcLimitRectWithRectScr(engine::Rect& r, const engine::Point& ratios) const {
    if (ratios.x <= 0.f && ratios.y <= 0.f) return 0;
    engine::Rect t = r;
    int flags = 0;
    // A view larger than the limit has to shrink to it; one that fits is only shifted back from
    // the edge it crossed.
    if (mLimitRect.size.width < t.size.width) {
        t.size.width = mLimitRect.size.width;
        t.origin.x = mLimitRect.origin.x;
        flags |= kLimitX;
    } else if (t.origin.x < mLimitRect.origin.x) {
        t.origin.x = mLimitRect.origin.x;
        flags |= kLimitX;
    } else if (t.getMaxX() > mLimitRect.getMaxX()) {
        t.origin.x = mLimitRect.getMaxX() - t.size.width;
        flags |= kLimitX;
    }
    if (mLimitRect.size.height < t.size.height) {
        t.size.height = mLimitRect.size.height;
        t.origin.y = mLimitRect.origin.y;
        flags |= kLimitY;
    } else if (t.origin.y < mLimitRect.origin.y) {
        t.origin.y = mLimitRect.origin.y;
        flags |= kLimitY;
    } else if (t.getMaxY() > mLimitRect.getMaxY()) {
        t.origin.y = mLimitRect.getMaxY() - t.size.height;
        flags |= kLimitY;
    }
    if (flags == 0) return 0;

    // Keep the window's aspect.
    if (t.size.width > 0.f && mWinRect.size.width > 0.f) {
        const float aspect = mWinRect.size.height / mWinRect.size.width;
        // Shrinks the side that is too long, about its middle, so the result still fits. With a
        // window aspect of 2/3, a target of 1200x600 becomes 900x600 and starts 150 further right.
        if (t.size.height / t.size.width < aspect) {
            const float width = t.size.height / aspect;
            t.origin.x -= (width - t.size.width) * 0.5f;
            t.size.width = width;
        } else if (t.size.height / t.size.width > aspect) {
            const float height = t.size.width * aspect;
            t.origin.y -= (height - t.size.height) * 0.5f;
            t.size.height = height;
        }
    }

    // A negative ratio would push away from the limits; it counts as none.
    const float kx = std::max(ratios.x, 0.f);
    const float ky = std::max(ratios.y, 0.f);
    // Copied, not computed, so that rounding cannot leave r just outside the limit, and a ratio
    // above 1 does not overshoot.
    if (kx >= 1.f) {
        r.origin.x = t.origin.x;
        r.size.width = t.size.width;
    } else {
        // An origin of -40 with the limit at 0 and a ratio of 0.25 becomes -30.
        r.origin.x += (t.origin.x - r.origin.x) * kx;
        r.size.width += (t.size.width - r.size.width) * kx;
    }
    if (ky >= 1.f) {
        r.origin.y = t.origin.y;
        r.size.height = t.size.height;
    } else {
        r.origin.y += (t.origin.y - r.origin.y) * ky;
        r.size.height += (t.size.height - r.size.height) * ky;
    }
    return flags;
}

void TouchesController::moveFlickSelecting(const engine::Point& win) {
    const engine::Point d = win - mFlickStartPoint;
    int direction = FLICK_DIR_NONE;
    // The two diagonals through the start point cut the plane into four quarters, one per
    // direction. An offset of (30, 10) lies below the first and above the second, so it is right.
    // Points with equal x and y, the start itself included, choose nothing.
    if (d.x != d.y) {
        if (d.y > d.x) {
            direction = d.y > -d.x ? FLICK_DIR_UP : FLICK_DIR_LEFT;
        } else {
            direction = d.y > -d.x ? FLICK_DIR_RIGHT : FLICK_DIR_DOWN;
        }
        const float need = mSetting.flickDistance;
        const bool far = (direction == FLICK_DIR_UP && d.y > need) || (direction == FLICK_DIR_RIGHT && d.x > need) ||
                         (direction == FLICK_DIR_DOWN && d.y < -need) || (direction == FLICK_DIR_LEFT && d.x < -need);
        // Judged anew on each move, so bringing the finger back near its start takes the choice
        // back.
        if (!far) direction = FLICK_DIR_NONE;
    }
    mFlickDirection = direction;
}

}  // namespace Util
