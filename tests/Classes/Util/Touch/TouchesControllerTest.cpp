/*
 * Drives a TouchesController with scripted fingers and checks the view rectangle, scroll position,
 * inertia, taps and flick states that result. The view is held in mScrRect, in picture units, and
 * the scroll position is its origin times minus the scale, so (500, 300) at scale 2 reads as
 * (-1000, -600). The calls began, moved and ended act at once, while gliding, the pull back at the
 * limits, the end of a tap and the long press advance in update, which the tests step by 1/30 s.
 * The last test sends its touches through the engine's dispatcher and frames instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Battle/Client/BattleFieldLayer.h"
#include "support/FieldLayerKit.h"
#include "Util/TouchesController.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Point;
using engine::Rect;
using Util::TouchesController;

// The window's size. Expected values are worked out from it: its middle is (568, 320), and at
// scale 1 the view covers 1136 x 640 picture units.
constexpr float kW = 1136.f;
constexpr float kH = 640.f;

// One finger, in GL window coordinates.
class Finger {
public:
    // Holds a reference of its own for the life of the Finger, given back in the destructor.
    // Copying is deleted because a copy would release the same touch twice. The id decides whether
    // the controller accepts the finger: the tests use 0 and 1, and 2 is refused.
    explicit Finger(int id) : touch_(engine::Touch::create(id)) { touch_->retain(); }
    ~Finger() { touch_->release(); }
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    engine::Touch* down(float x, float y) {
        // The same point goes in twice, first with y counted down from the top and then with y
        // counted up, so GL (100, 100) is passed as (100, 540) and (100, 100).
        touch_->setTouchInfo(Point(x, kH - y), Point(x, y));
        return touch_;
    }
    engine::Touch* to(float x, float y) {
        touch_->moveTo(Point(x, kH - y), Point(x, y));
        return touch_;
    }
    engine::Touch* get() const { return touch_; }

private:
    engine::Touch* touch_;
};

class TouchesControllerTest : public testkit::EngineTest {
protected:
    // Tests start with the view's origin at (500, 300). That leaves 500 units of picture to the
    // left, 636 to the right, 300 below and 340 above, so short drags stay clear of the limits.
    void SetUp() override {
        EngineTest::SetUp();
        // A picture twice the window in each direction, shown from its middle.
        c.init(Rect(0.f, 0.f, 2 * kW, 2 * kH), Rect(0.f, 0.f, kW, kH));
        c.setScrollPos(Point(-500.f, -300.f));
    }
    void updates(int n) {
        for (int i = 0; i < n; ++i) c.update(1.f / 30);
    }
    // Down at a point and moved past the start distance, so scrolling has begun there.
    void startDrag(Finger& f, float x, float y) {
        // The 30 units pass the start distance of 24 but do not shift the view. Scrolling counts
        // from x + 30, so a following move to x + 80 scrolls by 50.
        c.began(f.down(x, y));
        c.moved(f.to(x + 30.f, y));
        ASSERT_TRUE(c.isMoving());
    }

    TouchesController c;
};

TEST_F(TouchesControllerTest, InitSetsTheViewAndItsLimits) {
    TouchesController fresh;
    EXPECT_FLOAT_EQ(fresh.getScale(), 1.f);
    EXPECT_FLOAT_EQ(fresh.mMinViewRatio, 0.5f);
    EXPECT_FLOAT_EQ(fresh.getMinScale(), 1.f);
    EXPECT_EQ(fresh.getFlickState(), 0);
    fresh.init(Rect(0.f, 0.f, 2 * kW, 4 * kH), Rect(0.f, 0.f, kW, kH));
    EXPECT_FLOAT_EQ(fresh.getScale(), 1.f);
    EXPECT_EQ(fresh.getScrollPos(), Point());
    // The picture is 2 windows wide and 4 high, which would allow 1/2 and 1/4. The larger ratio
    // wins, so that the view does not outgrow the picture in either direction.
    EXPECT_FLOAT_EQ(fresh.getMinScale(), 0.5f);
    EXPECT_FLOAT_EQ(fresh.getMaxScale(), 2.f);
    EXPECT_EQ(fresh.mTapState, TouchesController::TAP_NONE);
    EXPECT_TRUE(fresh.isScrollAndZoomByUserEnabled());
    EXPECT_FALSE(fresh.isMoveLock());
    EXPECT_EQ(fresh.mWinSize, engine::Size(kW, kH));

    EXPECT_EQ(c.mScrRect, Rect(500.f, 300.f, kW, kH));
    EXPECT_EQ(c.getScrollPos(), Point(-500.f, -300.f));
    // Scaling keeps the view's origin and halves its size. The scroll position changes with it,
    // from (-500, -300) to (-1000, -600).
    c.setScale(2.f);
    EXPECT_EQ(c.mScrRect.size, engine::Size(kW / 2, kH / 2));
    EXPECT_FLOAT_EQ(c.getScale(), 2.f);
    EXPECT_EQ(c.getScrollPos(), Point(-1000.f, -600.f));
    c.setScale(0.f);
    c.setScale(-1.f);
    EXPECT_FLOAT_EQ(c.getScale(), 2.f) << "a scale of 0 or less changes nothing";
}

TEST_F(TouchesControllerTest, AThirdFingerIsIgnored) {
    Finger third(2);
    EXPECT_FALSE(c.began(third.down(100.f, 100.f)));
    EXPECT_EQ(c.countTouchesPoint(), 0);
    // The later calls for a refused finger must be harmless too, as the sender goes on reporting
    // it. The same holds for null touches.
    c.moved(third.to(400.f, 100.f));
    c.ended(third.get());
    EXPECT_EQ(c.mScrRect, Rect(500.f, 300.f, kW, kH));
    EXPECT_FALSE(c.began(nullptr));
    c.moved(nullptr);
    c.ended(nullptr);
}

TEST_F(TouchesControllerTest, AFingerScrollsOnlyAfter24UnitsAndWithoutAJump) {
    Finger f(0);
    EXPECT_TRUE(c.began(f.down(300.f, 300.f)));
    // 23 units are still a resting finger and 24 start the scroll. Counting then begins at 324, so
    // the move to 334 shifts the view by 10, not by 34.
    c.moved(f.to(323.f, 300.f));
    EXPECT_FALSE(c.isMoving());
    EXPECT_EQ(c.mScrRect.origin, Point(500.f, 300.f));
    c.moved(f.to(324.f, 300.f));
    EXPECT_TRUE(c.isMoving());
    EXPECT_EQ(c.mScrRect.origin, Point(500.f, 300.f)) << "the first 24 units do not move the view";
    c.moved(f.to(334.f, 295.f));
    EXPECT_EQ(c.mScrRect.origin, Point(490.f, 305.f));
    EXPECT_EQ(c.getScrollPos(), Point(-490.f, -305.f));
    // Inertia is the view's own last step, opposite in sign to the finger's: the finger went (+10,
    // -5), the view (-10, +5).
    EXPECT_EQ(c.mInertia, Point(-10.f, 5.f));

    c.setLockX(true);
    // The finger moves 100 in x and 10 in y. With x locked just the 10 arrive, taking the origin's
    // y from 305 to 295.
    c.moved(f.to(434.f, 305.f));
    EXPECT_EQ(c.mScrRect.origin, Point(490.f, 295.f)) << "x is locked";
}

TEST_F(TouchesControllerTest, AShortStillTouchIsATapUntilTheNextUpdate) {
    const struct {
        int updatesHeld;
        bool tap;
    } cases[] = {{0, true}, {7, true}, {8, false}, {20, false}};
    // Seven updates, about 0.23 s, still make a tap and eight, about 0.27 s, do not. The tapped
    // picture point is the view's origin plus the finger: 500 + 200 and 300 + 150. The update at
    // the end of a round clears the tap before the next round begins.
    for (const auto& cs : cases) {
        Finger f(0);
        c.began(f.down(200.f, 150.f));
        updates(cs.updatesHeld);
        c.ended(f.get());
        EXPECT_EQ(c.isTapped(), cs.tap) << cs.updatesHeld;
        if (cs.tap) {
            Point p;
            c.getTapPicturePoint(p);
            EXPECT_EQ(p, Point(700.f, 450.f));
        }
        c.update(1.f / 30);
        EXPECT_FALSE(c.isTapped()) << cs.updatesHeld;
    }
}

TEST_F(TouchesControllerTest, ScrollingOrASecondFingerIsNoTap) {
    Finger f(0), g(1);
    c.began(f.down(200.f, 150.f));
    c.moved(f.to(260.f, 150.f));
    c.moved(f.to(262.f, 150.f));
    c.ended(f.get());
    EXPECT_FALSE(c.isTapped());
    // Lets the glide of the first drag run out. A touch that stops a glide is no tap either, so
    // without this wait the second half could pass without the second finger mattering.
    updates(60);

    c.began(f.down(200.f, 150.f));
    c.began(g.down(400.f, 150.f));
    c.ended(g.get());
    c.ended(f.get());
    EXPECT_FALSE(c.isTapped());
}

TEST_F(TouchesControllerTest, ATouchWhileTheViewGlidesStopsItAndIsNoTap) {
    Finger f(0);
    startDrag(f, 300.f, 300.f);
    c.moved(f.to(380.f, 300.f));
    c.ended(f.get());
    c.update(1.f / 30);
    // Makes sure that there is a glide to stop; otherwise the checks below would prove nothing.
    ASSERT_NE(c.mInertia, Point());
    c.began(f.down(600.f, 300.f));
    EXPECT_EQ(c.mInertia, Point());
    c.ended(f.get());
    EXPECT_FALSE(c.isTapped());
    const Point resting = c.mScrRect.origin;
    c.update(1.f / 30);
    EXPECT_EQ(c.mScrRect.origin, resting);
}

TEST_F(TouchesControllerTest, AReleasedFlickGlidesAndDecays) {
    // Begins far to the right because the glide is long. From an inertia of -35 the view travels
    // about 625 units, from 950 to roughly 325; from the usual start it would run into the left
    // limit and the plain decay would no longer hold.
    c.setScrollPos(Point(-1000.f, -300.f));
    Finger f(0);
    startDrag(f, 300.f, 300.f);
    c.moved(f.to(380.f, 300.f));
    EXPECT_EQ(c.mInertia, Point(-50.f, 0.f));
    c.update(1.f / 30);
    EXPECT_FLOAT_EQ(c.mInertia.x, -35.f) << "0.7 per update while the finger is down";
    c.ended(f.get());
    float x = c.mScrRect.origin.x;
    float inertia = -35.f;
    for (int i = 0; i < 200 && inertia != 0.f; ++i) {
        c.update(1.f / 30);
        // The order matters: the inertia is damped first, cut to zero once its size is 2 or less,
        // and then added to the origin. From -35 the cut comes at the 56th update, well within the
        // 200 rounds allowed.
        inertia *= 0.95f;
        if (inertia >= -2.f) inertia = 0.f;
        x += inertia;
        ASSERT_FLOAT_EQ(c.mInertia.x, inertia) << i;
        ASSERT_FLOAT_EQ(c.mScrRect.origin.x, x) << i;
    }
    EXPECT_EQ(c.mInertia, Point());
    EXPECT_FLOAT_EQ(c.getScrollPos().x, -c.mScrRect.origin.x);
}

TEST_F(TouchesControllerTest, PastTheLimitTheViewComesBackSixtyPercentPerUpdate) {
    c.setScrollPos(Point(100.f, -300.f));
    ASSERT_FLOAT_EQ(c.mScrRect.origin.x, -100.f);
    // Each value is 0.4 times the one before, since 60 percent of the overshoot is taken back per
    // update: -100, -40, -16 and so on. The y origin lies inside its range and must stay at 300.
    const float expected[] = {-40.f, -16.f, -6.4f, -2.56f};
    for (float e : expected) {
        c.update(1.f / 30);
        EXPECT_NEAR(c.mScrRect.origin.x, e, 1e-4);
        EXPECT_NEAR(c.getScrollPos().x, -e, 1e-4);
    }
    EXPECT_FLOAT_EQ(c.mScrRect.origin.y, 300.f);
}

TEST_F(TouchesControllerTest, InertiaIntoTheLimitShrinksByThePullFactorEachUpdate) {
    c.setScrollPos(Point(0.f, -300.f));
    Finger f(0);
    startDrag(f, 300.f, 300.f);
    // Scrolling counts from 330, so this is a drag of 100.
    c.moved(f.to(430.f, 300.f));
    // Dragged 100 past the left edge, 40 % pulled back while dragging.
    EXPECT_NEAR(c.mScrRect.origin.x, -60.f, 1e-4);
    EXPECT_NEAR(c.mInertia.x, -60.f, 1e-4);
    c.ended(f.get());
    // Outside the limit the usual 0.95 is joined by a factor of 0.3: -60 becomes -17.1 and then
    // about -4.87. The next value would be about -1.39, below the cut at 2, and so is zero.
    const float inertia[] = {-60.f * 0.95f * 0.3f, -60.f * 0.95f * 0.3f * 0.95f * 0.3f, 0.f};
    for (float e : inertia) {
        c.update(1.f / 30);
        EXPECT_NEAR(c.mInertia.x, e, 1e-3);
        EXPECT_LT(c.mScrRect.origin.x, 0.f);
    }
    EXPECT_FLOAT_EQ(c.mInertia.y, 0.f);
    updates(40);
    EXPECT_NEAR(c.mScrRect.origin.x, 0.f, 1e-3);
}

TEST_F(TouchesControllerTest, APinchZoomsAroundTheFingersAndStopsAtTheMaximumScale) {
    Finger f(0), g(1);
    c.began(f.down(468.f, 320.f));
    c.began(g.down(668.f, 320.f));
    EXPECT_EQ(c.countTouchesPoint(), 2);
    // Starts the pinch without zooming. The spread of 250 between 418 and 668 becomes the
    // reference, and the point between the fingers is 543.
    c.moved(f.to(418.f, 320.f));
    ASSERT_TRUE(c.isMoving());
    c.moved(g.to(718.f, 320.f));
    // Spread from 250 to 300 units: the view narrows by 250/300.
    EXPECT_NEAR(c.mScrRect.size.width, kW * 250.f / 300.f, 1e-2);
    EXPECT_NEAR(c.getScale(), 300.f / 250.f, 1e-4);
    Point under;
    c.getPicturePointWithWinPoint(under, Point(568.f, 320.f));
    // The picture point that was between the fingers (500 + 543) is between them again.
    EXPECT_NEAR(under.x, 1043.f, 1e-2);
    EXPECT_NEAR(under.y, 620.f, 1e-2);

    // The fingers end up 1100 apart, which would ask for a scale beyond 2. The view's width stops
    // at 568.
    c.moved(f.to(18.f, 320.f));
    c.moved(g.to(1118.f, 320.f));
    EXPECT_NEAR(c.mScrRect.size.width, kW / 2, 1e-3) << "at most the maximum scale";
    EXPECT_NEAR(c.getScale(), 2.f, 1e-5);

    c.setPinchDisabled(true);
    const Rect before = c.mScrRect;
    c.moved(f.to(400.f, 320.f));
    EXPECT_EQ(c.mScrRect, before);
}

TEST_F(TouchesControllerTest, PinchingInBeyondTheLimitsIsPulledBack) {
    c.setScrollPos(Point(0.f, 0.f));
    c.setScale(0.6f);  // the view already shows almost all the picture
    Finger f(0), g(1);
    c.began(f.down(368.f, 320.f));
    c.began(g.down(768.f, 320.f));
    c.moved(f.to(418.f, 320.f));
    c.moved(g.to(718.f, 320.f));
    // The spread has shrunk from the reference of 350 to 150, which would widen the view from
    // about 1893 to 4418 units. The pull keeps it below that, yet it may still exceed the
    // picture's 2272 while the fingers are down.
    c.moved(g.to(568.f, 320.f));
    // Unpulled the view would be wider than the picture (2272).
    EXPECT_LT(c.mScrRect.size.width, kW / 0.6f * (350.f / 300.f) * 2.f - 1.f);
    EXPECT_GT(c.mScrRect.size.width, 2 * kW);
    c.ended(f.get());
    c.ended(g.get());
    // The limits are restored by updates after the release, not by the release itself.
    updates(60);
    EXPECT_LE(c.mScrRect.size.width, 2 * kW + 1e-2f);
    EXPECT_GE(c.mScrRect.origin.x, -1e-3f);
    EXPECT_LE(c.mScrRect.getMaxX(), 2 * kW + 1e-2f);
    EXPECT_NEAR(c.mScrRect.size.height / c.mScrRect.size.width, kH / kW, 1e-4) << "the window's aspect is kept";
}

TEST_F(TouchesControllerTest, ALiftedFingerLetsTheOtherContinueWithoutAJump) {
    Finger f(0), g(1);
    c.began(f.down(400.f, 300.f));
    c.began(g.down(700.f, 300.f));
    c.moved(f.to(370.f, 300.f));
    c.ended(g.get());
    const Rect before = c.mScrRect;
    c.moved(f.to(360.f, 300.f));
    // The remaining finger counts on from its own last position, 370, so the view moves by 10
    // window units. Dividing by the scale turns these into picture units.
    EXPECT_NEAR(c.mScrRect.origin.x, before.origin.x + 10.f / c.getScale(), 1e-3);
    EXPECT_EQ(c.countTouchesPoint(), 1);
}

TEST_F(TouchesControllerTest, MaxScaleIgnoresZeroAndNegativeValues) {
    c.setMaxScale(0.f);
    c.setMaxScale(-3.f);
    EXPECT_FLOAT_EQ(c.getMaxScale(), 2.f);
    EXPECT_FLOAT_EQ(c.mMinViewRatio, 0.5f);
    c.setMaxScale(4.f);
    EXPECT_FLOAT_EQ(c.getMaxScale(), 4.f);
    // The smallest view ratio is the inverse of the maximum scale, so the two have to change
    // together: 4 gives 0.25.
    EXPECT_FLOAT_EQ(c.mMinViewRatio, 0.25f);
}

TEST_F(TouchesControllerTest, AdjustingToTheRangeLeavesTheControllerAsItWas) {
    // Set to something other than zero so that a call that lost the inertia on the way would show.
    c.mInertia = Point(3.f, 4.f);
    const Rect rect = c.mScrRect;
    const Point pos = c.getScrollPos();
    Point p(400.f, 200.f);  // would show beyond the picture's lower left
    float s = 3.f;
    c.adjustScrollPosAndScaleInScrollRange(p, s);
    // The scale is brought into range along with the position: 3 becomes 2, and a positive scroll
    // position, which would put the view's origin below zero, becomes 0.
    EXPECT_FLOAT_EQ(s, 2.f);
    EXPECT_NEAR(p.x, 0.f, 1e-4);
    EXPECT_NEAR(p.y, 0.f, 1e-4);
    EXPECT_EQ(c.mScrRect, rect);
    EXPECT_EQ(c.getScrollPos(), pos);
    EXPECT_FLOAT_EQ(c.getScale(), 1.f);
    EXPECT_EQ(c.mInertia, Point(3.f, 4.f));

    Point far(-5000.f, -5000.f);
    // At scale 0.5 the view is exactly as large as the picture, which leaves (0, 0) as its one
    // possible position.
    float half = 0.5f;
    c.adjustScrollPosAndScaleInScrollRange(far, half);
    EXPECT_FLOAT_EQ(half, 0.5f);
    EXPECT_NEAR(far.x, 0.f, 1e-3);
    EXPECT_NEAR(far.y, 0.f, 1e-3);
}

TEST_F(TouchesControllerTest, WithTheMoveLockOnTouchesAndLimitsDoNothing) {
    Finger f(0);
    startDrag(f, 300.f, 300.f);
    c.moved(f.to(350.f, 300.f));
    c.setMoveLockOn();
    EXPECT_EQ(c.countTouchesPoint(), 0);
    EXPECT_EQ(c.mInertia, Point());
    const Rect before = c.mScrRect;
    c.moved(f.to(500.f, 400.f));
    EXPECT_EQ(c.mScrRect, before);
    // Puts the view 500 units past the left edge, with y just on its limit. Under the lock
    // limitRect reports nothing; once unlocked it reports the x limit alone.
    c._setScrollPos(Point(500.f, 0.f));
    EXPECT_EQ(c.limitRect(Point(1.f, 1.f)), 0);
    c.setMoveLockOff();
    EXPECT_EQ(c.limitRect(Point(1.f, 1.f)), TouchesController::kLimitX);
}

TEST_F(TouchesControllerTest, WithUserScrollingOffMovesDoNotScroll) {
    Finger f(0);
    c.began(f.down(300.f, 300.f));
    c.setScrollAndZoomByUserEnabled(false);
    // Switching user scrolling off also drops the finger that was down. After switching it on
    // again a new began is needed, and the start distance applies afresh.
    EXPECT_EQ(c.countTouchesPoint(), 0);
    c.moved(f.to(400.f, 300.f));
    c.moved(f.to(450.f, 300.f));
    EXPECT_EQ(c.mScrRect.origin, Point(500.f, 300.f));
    c.setScrollAndZoomByUserEnabled(true);
    c.began(f.down(300.f, 300.f));
    c.moved(f.to(330.f, 300.f));
    c.moved(f.to(340.f, 300.f));
    EXPECT_EQ(c.mScrRect.origin, Point(490.f, 300.f));
}

class FlickTest : public TouchesControllerTest {
protected:
    void SetUp() override {
        TouchesControllerTest::SetUp();
        // The time is set after the base fixture's init. Flicks depend on it: the test without a
        // long-press time sees none even after two seconds.
        c.mSetting.longPressTime = 0.5f;
    }
    // Down and held still past the long-press time.
    void longPress(Finger& f) {
        c.began(f.down(500.f, 300.f));
        EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_PENDING);
        // 14 updates make about 0.47 s and 16 about 0.53 s, one on either side of 0.5 s. The exact
        // limit of 15 is avoided, as summed floats may fall to either side of it.
        updates(14);
        EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_PENDING) << "not yet held long enough";
        updates(2);
        ASSERT_EQ(c.getFlickState(), TouchesController::FLICK_CHOOSING);
        EXPECT_EQ(c.mTapState, TouchesController::TAP_NONE);
    }
};

TEST_F(FlickTest, ALongPressThenAMoveChoosesADirectionWithoutScrolling) {
    const struct {
        float dx, dy;
        int direction;
    } cases[] = {
        {30.f, 0.f, 2},  {0.f, 30.f, 1},   {-30.f, 0.f, 4}, {0.f, -30.f, 3},  {20.f, 20.f, 0}, {24.f, 5.f, 0},
        {26.f, -25.f, 2}, {-5.f, -40.f, 3}, {-26.f, 26.f, 4}, {-40.f, 39.f, 4}, {0.f, 25.f, 0},
    };
    // Directions are 1 up, 2 right, 3 down and 4 left. One axis alone must exceed 25: (20, 20) is
    // about 28 long and still chooses nothing, and (0, 25) falls just short. The axis with the
    // larger offset decides, and a tie such as (-26, 26) goes to x.
    for (const auto& cs : cases) {
        Finger f(0);
        longPress(f);
        c.moved(f.to(500.f + cs.dx, 300.f + cs.dy));
        EXPECT_EQ(c.getFlickDirection(), cs.direction) << cs.dx << "," << cs.dy;
        c.moved(f.to(500.f + cs.dx * 3, 300.f + cs.dy * 3));
        EXPECT_EQ(c.mScrRect.origin, Point(500.f, 300.f)) << "choosing does not scroll";
        c.ended(f.get());
        EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_RELEASED);
        EXPECT_FALSE(c.isTapped());
        // The released state and its direction last until the next update, so the owner has to
        // read them before that.
        c.update(1.f / 30);
        EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_NONE);
        EXPECT_EQ(c.getFlickDirection(), 0);
    }
}

TEST_F(FlickTest, MovingBeforeTheTimeOrASecondFingerEndsTheWait) {
    Finger f(0), g(1);
    c.began(f.down(500.f, 300.f));
    updates(5);
    c.moved(f.to(540.f, 300.f));
    c.update(1.f / 30);
    EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_NONE);
    c.ended(f.get());

    c.began(f.down(500.f, 300.f));
    updates(5);
    // The second finger ends the wait at once, and a further second of holding does not start it
    // again.
    c.began(g.down(700.f, 300.f));
    EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_NONE);
    updates(30);
    EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_NONE);
}

TEST_F(TouchesControllerTest, WithoutALongPressTimeThereAreNoFlicks) {
    Finger f(0);
    c.began(f.down(500.f, 300.f));
    updates(60);
    EXPECT_EQ(c.getFlickState(), TouchesController::FLICK_NONE);
}

TEST_F(TouchesControllerTest, ScreenAndPicturePointsConvertBothWays) {
    EXPECT_EQ(c.getScreenPoint(Point(500.f, 300.f)), Point(0.f, 0.f));
    EXPECT_EQ(c.getScreenPoint(Point(1068.f, 620.f)), Point(568.f, 320.f));
    EXPECT_EQ(c.getPicturePosWithWinAnchor(Point(0.5f, 0.5f)), Point(1068.f, 620.f));
    // Asks where the view must be for picture point (300, 200) to sit in the middle of the window
    // at scale 1.5. That is 568 - 450 = 118 and 320 - 300 = 20.
    const Point target = c.calcScrollPosWithWinAnchorAndScale(Point(0.5f, 0.5f), Point(300.f, 200.f), 1.5f);
    EXPECT_EQ(c.mScrRect.origin, Point(500.f, 300.f)) << "only computed";
    // The scale has to go first. Changing it keeps the view's origin and so alters the scroll
    // position, which would undo a target set before it.
    c.setScale(1.5f);
    c.setScrollPos(target);
    const Point shown = c.getScreenPoint(Point(300.f, 200.f));
    EXPECT_NEAR(shown.x, 568.f, 1e-3);
    EXPECT_NEAR(shown.y, 320.f, 1e-3);

    // A window rectangle with a margin shows picture in the margin too.
    TouchesController inset;
    inset.init(Rect(0.f, 0.f, 4000.f, 2000.f), Rect(100.f, 0.f, kW - 100.f, kH));
    EXPECT_EQ(inset.getScreenPoint(Point(0.f, 0.f)), Point(0.f, 0.f));
    EXPECT_NEAR(inset.getScreenPoint(Point(kW, 0.f)).x, kW, 1e-3);
    TouchesController empty;
    EXPECT_EQ(empty.getScreenPoint(Point(10.f, 10.f)), Point()) << "a view of zero size";
}

TEST_F(TouchesControllerTest, ScriptedTouchesScrollTheBattleFieldAndTapIt) {
    engine::Scene* scene = startScene();
    BattleFieldLayer* field = testkit::createPicturelessFieldLayer();
    scene->addChild(field);
    TouchesController& t = field->getTouchesController();
    // Replaces whatever area the field set up with the fixture's one, so that the same numbers
    // apply.
    t.init(Rect(0.f, 0.f, 2 * kW, 2 * kH), Rect(0.f, 0.f, kW, kH));
    t.setScrollPos(Point(-500.f, -300.f));
    engine::TouchDispatcher* touches = director()->getTouchDispatcher();

    touches->tap(300.f, 340.f);
    EXPECT_TRUE(t.isTapped());
    pump.step();
    EXPECT_FALSE(t.isTapped());

    touches->handleTouchBegin(0, 300.f, 340.f);
    pump.step();
    // Uses up the start distance, 40 units against 24. The next move then counts in full: x by
    // +100, and view y from 340 to 240, which is 100 upwards in GL. The origin goes from (500,
    // 300) to (400, 200).
    touches->handleTouchMove(0, 340.f, 340.f);
    pump.step();
    touches->handleTouchMove(0, 440.f, 240.f);
    pump.step();
    EXPECT_EQ(t.mScrRect.origin, Point(400.f, 200.f)) << "view y runs down, GL y up";
    touches->handleTouchEnd(0, 440.f, 240.f);
    pump.step(3);
    EXPECT_LT(t.mScrRect.origin.x, 400.f) << "the flick glides on";
    EXPECT_FALSE(t.isTapped());
}

}  // namespace
