/*
 * Drives engine::ScrollView with touches and clock steps and checks where its content ends up.
 * build() puts a view into the scene with the fixture's counting delegate; a test then moves the
 * content by setContentOffset() or by down(), move() and up(), and reads back the offset, the drag
 * and animation state and the delegate's counts. Time passes through pump.step(), so an animated
 * move stays at its start until the first step. An offset is the position of the view's container,
 * which is why it is zero or negative for content larger than the view.
 */
#include "engine/ui/PlainScrollView.h"

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/DrawRecorder.h"

using engine::Point;
using engine::Size;

namespace {

// Counts calls and nothing else. One instance serves the views of a test, so the counts add up
// across them unless a test sets them back.
struct CountingDelegate : engine::ScrollViewDelegate {
    void scrollViewDidScroll(engine::ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(engine::ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

// A targeted handler asked after the view: sees whether the view let the touch through.
struct LaterHandler : engine::TouchDelegate {
    bool ccTouchBegan(engine::Touch*, engine::Event*) override {
        // Returning true claims the touch. As the handler is registered with swallowing on,
        // handlers asked after it do not get that touch.
        ++began;
        return true;
    }
    int began = 0;
};

// The view covers world x 100 ... 400, y 100 ... 300 over 600 x 800 of
// content: offsets run from (-300, -600) to (0, 0).
class PlainScrollViewTest : public uitest::UiTest {
protected:
    // The defaults give the freest view, with bounce and both directions, so a test that wants
    // clamped offsets has to pass false. Nothing in here may count as a scroll: tests expect the
    // first offset they set to bring the count to 1.
    engine::ScrollView* build(bool bounceable = true,
                              engine::ScrollViewDirection direction = engine::ScrollViewDirection::BOTH) {
        engine::ScrollView* v = engine::ScrollView::create(Size(300, 200));
        v->setPosition(Point(100, 100));
        v->setContentSize(Size(600, 800));
        v->setBounceable(bounceable);
        v->setDirection(direction);
        v->setDelegate(&delegate);
        scene->addChild(v);
        return v;
    }

    CountingDelegate delegate;
};

TEST_F(PlainScrollViewTest, MakesItsOwnContainerOrTakesTheGivenOne) {
    engine::ScrollView* made = engine::ScrollView::create(Size(300, 200));
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->getContainer(), nullptr);
    EXPECT_EQ(made->getContainer()->getParent(), made);
    EXPECT_EQ(made->getContainer()->getAnchorPoint(), Point(0, 0));
    EXPECT_EQ(made->getViewSize(), Size(300, 200));
    // The view's own node size is the view; "content size" is the container's.
    EXPECT_EQ(static_cast<engine::Node*>(made)->getContentSize(), Size(300, 200));
    made->setContentSize(Size(640, 900));
    EXPECT_EQ(made->getContainer()->getContentSize(), Size(640, 900));
    EXPECT_EQ(made->getContentSize(), Size(640, 900));
    // Shrinking the view leaves the content size alone; the two are set separately.
    made->setViewSize(Size(100, 50));
    EXPECT_EQ(made->getViewSize(), Size(100, 50));
    EXPECT_EQ(made->getContentSize(), Size(640, 900));

    engine::Node* mine = engine::Node::create();
    mine->setContentSize(Size(500, 500));
    // A given container keeps the size it came with, and the view reports that as its content size
    // without a call to setContentSize().
    engine::ScrollView* given = engine::ScrollView::create(Size(300, 200), mine);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->getContainer(), mine);
    EXPECT_EQ(mine->getParent(), given);
    EXPECT_EQ(given->getContentSize(), Size(500, 500));
    EXPECT_EQ(given->getContentOffset(), Point(0, 0));
}

TEST_F(PlainScrollViewTest, OffsetRangeFollowsViewContentAndZoom) {
    struct Case {
        Size content;
        float zoom;
        Point min, max;
    } cases[] = {
        {Size(600, 800), 1.f, Point(-300, -600), Point(0, 0)},
        {Size(300, 200), 1.f, Point(0, 0), Point(0, 0)},
        // Smaller content has one place: its top-left corner at the view's.
        {Size(100, 50), 1.f, Point(0, 150), Point(0, 150)},
        {Size(600, 800), 0.5f, Point(0, -200), Point(0, 0)},
        {Size(600, 800), 2.f, Point(-900, -1400), Point(0, 0)},
    };
    // For content larger than the view the minimum is the view size less the zoomed content size:
    // at zoom 2 the content is 1200 x 1600, giving 300 - 1200 = -900 and 200 - 1600 = -1400. For
    // the small content both ends are 200 - 50 = 150 in y.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        engine::ScrollView* v = engine::ScrollView::create(Size(300, 200));
        v->setContentSize(c.content);
        // Scales the container directly, so the range has to be worked out from its scale at the
        // time of asking and not from a value stored by setZoomScale().
        v->getContainer()->setScale(c.zoom);
        EXPECT_EQ(v->minContainerOffset(), c.min);
        EXPECT_EQ(v->maxContainerOffset(), c.max);
    }
}

TEST_F(PlainScrollViewTest, OffsetsStayInRangeUnlessBounceable) {
    struct Case {
        Point asked, fixed;
    } cases[] = {
        {Point(-120, -300), Point(-120, -300)},
        {Point(50, 70), Point(0, 0)},
        {Point(-1000, -1000), Point(-300, -600)},
        {Point(-300, 10), Point(-300, 0)},
        {Point(0, -600), Point(0, -600)},
    };
    // Each axis is clamped by itself: (-300, 10) keeps its x and has just its y pulled back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.x);
        engine::ScrollView* v = build(false);
        v->setContentOffset(c.asked);
        EXPECT_EQ(v->getContentOffset(), c.fixed);
        EXPECT_EQ(v->getContainer()->getPosition(), c.fixed);
        // The same offset is asked for again with bounce on, so the one thing that changed between
        // the two results is the clamping.
        v->setBounceable(true);
        v->setContentOffset(c.asked);
        EXPECT_EQ(v->getContentOffset(), c.asked);
    }
}

TEST_F(PlainScrollViewTest, AnAnimatedMoveLandsExactlyAfterItsDuration) {
    engine::ScrollView* v = build(false);
    v->setContentOffset(Point(-600, -900), true);  // clamped to (-300, -600)
    EXPECT_TRUE(v->isAnimating());
    EXPECT_EQ(v->getContentOffset(), Point(0, 0));
    pump.step(3);  // half of 0.2 s
    // Halfway in time is halfway in distance: half of (-300, -600). Six steps make up the 0.2 s,
    // so one step is 1/30 s.
    EXPECT_NEAR(v->getContentOffset().x, -150.f, 1e-3);
    EXPECT_NEAR(v->getContentOffset().y, -300.f, 1e-3);
    pump.step(3);
    EXPECT_FALSE(v->isAnimating());
    // Compared exactly, unlike the halfway point: the last step must set the target itself and not
    // add up to something near it.
    EXPECT_EQ(v->getContentOffset(), Point(-300, -600));
    // One report for each of the six steps that moved the content. The three further steps below
    // must add none, as the animation is over.
    EXPECT_EQ(delegate.scrolls, 6);
    pump.step(3);
    EXPECT_EQ(delegate.scrolls, 6);
    // A plain move stops a running animation where it is told.
    v->setContentOffset(Point(0, 0), true);
    pump.step();
    v->setContentOffset(Point(-10, -10));
    pump.step(6);
    EXPECT_EQ(v->getContentOffset(), Point(-10, -10));
}

TEST_F(PlainScrollViewTest, ADragMovesTheContentAlongTheAllowedDirections) {
    using D = engine::ScrollViewDirection;
    struct Case {
        D direction;
        Point moved;
        bool taken;
    } cases[] = {
        {D::BOTH, Point(-40, -30), true},
        {D::HORIZONTAL, Point(-40, 0), true},
        {D::VERTICAL, Point(0, -30), true},
        {D::NONE, Point(0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        engine::ScrollView* v = build(false, c.direction);
        // Starts well inside the range, so the drag to (-140, -230) is not clamped and the cases
        // differ by direction alone.
        v->setContentOffset(Point(-100, -200));
        LaterHandler later;
        touches()->addTargetedDelegate(&later, 10, true);
        // Clears the report of the offset just set and those of earlier cases, leaving the two
        // moves below to be counted.
        delegate.scrolls = 0;
        down(Point(250, 200));
        EXPECT_EQ(v->isDragging(), c.taken);
        // Two moves of (-20, -15) make the (-40, -30) of the table. They also show that each move
        // counts from the one before and not from the first touch.
        move(Point(230, 185));
        move(Point(210, 170));
        EXPECT_EQ(v->getContentOffset(), Point(-100, -200) + c.moved);
        EXPECT_EQ(v->isTouchMoved(), c.taken);
        EXPECT_EQ(delegate.scrolls, c.taken ? 2 : 0);
        up(Point(210, 170));
        EXPECT_FALSE(v->isDragging());
        // The view does not swallow: a handler asked after it still sees the touch.
        EXPECT_EQ(later.began, 1);
        // The handler is a local of this loop pass, so it must be taken off the list before it
        // goes out of scope; otherwise the next touch would be sent to a dead object.
        touches()->removeDelegate(&later);
        // Takes the old view away, as the next case builds one at the same place that would
        // compete with it for touches.
        v->removeFromParent();
    }
}

TEST_F(PlainScrollViewTest, TakesOnlyTouchesOnTheVisibleViewOneAtATime) {
    engine::ScrollView* v = build();
    v->setContentOffset(Point(-100, -200));
    down(Point(450, 200));  // right of the view
    // The finger moves onto the view's edge, but a touch that began outside is not picked up
    // later.
    move(Point(400, 150));
    EXPECT_FALSE(v->isDragging());
    up(Point(400, 150));
    EXPECT_EQ(v->getContentOffset(), Point(-100, -200));

    // A second finger leaves the first one's drag alone.
    down(Point(200, 200), 0);
    down(Point(300, 250), 1);
    move(Point(320, 290), 1);
    EXPECT_EQ(v->getContentOffset(), Point(-100, -200));
    move(Point(190, 190), 0);
    EXPECT_EQ(v->getContentOffset(), Point(-110, -210));
    up(Point(190, 190), 0);
    up(Point(320, 290), 1);

    // Hidden through a parent, the view takes nothing.
    engine::Node* parent = engine::Node::create();
    scene->addChild(parent);
    // Holds the view while it has no parent: leaving the scene gives up the scene's reference, and
    // the view could be destroyed before the new parent takes it.
    v->retain();
    v->removeFromParent();
    parent->addChild(v);
    v->release();
    // The view's own flag stays on, so it has to look at its ancestors to know that it cannot be
    // seen.
    parent->setVisible(false);
    down(Point(200, 200));
    EXPECT_FALSE(v->isDragging());
    up(Point(200, 200));
}

TEST_F(PlainScrollViewTest, EdgesHoldWithoutBounceAndPullBackWithIt) {
    struct Case {
        bool bounceable;
        Point whileHeld;
    } cases[] = {
        {false, Point(0, 0)},
        {true, Point(30, 50)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounceable);
        engine::ScrollView* v = build(c.bounceable);
        down(Point(200, 200));
        // The content already sits at its maximum of (0, 0), so this move of (30, 50) goes
        // straight past the edge. Without bounce the content does not follow at all.
        move(Point(230, 250));  // pulls the bottom-left corner into the view
        EXPECT_EQ(v->getContentOffset(), c.whileHeld);
        up(Point(230, 250));
        EXPECT_EQ(v->isAnimating(), c.bounceable);
        // Six steps are the full 0.2 s of the pull-back. Without bounce nothing is running and the
        // offset just stays.
        pump.step(6);
        EXPECT_EQ(v->getContentOffset(), Point(0, 0));
        EXPECT_FALSE(v->isAnimating());
        v->removeFromParent();
    }
    // A finger that goes down during the pull-back holds the content there.
    engine::ScrollView* v = build(true);
    down(Point(200, 200));
    move(Point(200, 260));
    up(Point(200, 260));
    pump.step(3);
    // The offset is read, not written down as a number, so the check holds whatever the curve of
    // the pull-back is. It must still be above 0, or there would be no motion left to stop.
    const Point held = v->getContentOffset();
    EXPECT_GT(held.y, 0.f);
    down(Point(200, 200));
    EXPECT_FALSE(v->isAnimating());
    pump.step(6);
    EXPECT_EQ(v->getContentOffset(), held);
    up(Point(200, 200));
}

TEST_F(PlainScrollViewTest, TellsTheDelegateAboutRealChangesOnly) {
    engine::ScrollView* v = build();
    v->setContentOffset(Point(-100, -200));
    EXPECT_EQ(delegate.scrolls, 1);
    v->setContentOffset(Point(-100, -200));
    EXPECT_EQ(delegate.scrolls, 1);
    // A zoom keeps the content point at the view's centre there:
    // (250, 300) of the content sits at (150, 100) of the view.
    v->setZoomScale(2.f);
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_EQ(delegate.scrolls, 2);
    EXPECT_FLOAT_EQ(v->getZoomScale(), 2.f);
    // The point (250, 300) moves to (500, 600) at twice the scale. To stay at (150, 100) in the
    // view, the offset must be 150 - 500 = -350 and 100 - 600 = -500, which is inside the range
    // for this zoom.
    EXPECT_EQ(v->getContentOffset(), Point(-350, -500));
    v->setZoomScale(2.f);
    v->setZoomScale(0.f);
    v->setZoomScale(-1.f);
    // The scale already set, zero and a negative scale are all ignored: no report, and the zoom
    // stays at 2.
    EXPECT_EQ(delegate.zooms, 1);
    EXPECT_FLOAT_EQ(v->getZoomScale(), 2.f);
    v->setDelegate(nullptr);
    // The content still moves, but with the delegate taken off nobody is told.
    v->setContentOffset(Point(0, 0));
    EXPECT_EQ(delegate.scrolls, 2);
}

TEST_F(PlainScrollViewTest, DrawsOnlyInsideTheView) {
    engine::ScrollView* v = build();
    engine::LayerColor* fill = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 600, 800);
    v->getContainer()->addChild(fill);
    v->setContentOffset(Point(-100, -200));
    // The recorder holds what was drawn, so a frame has to run before its commands can be looked
    // up.
    pump.step();
    const engine::DrawCommand* command = engine::DrawRecorder::getInstance().getLastFrame().firstFor(fill);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->scissorEnabled);
    // The clip rectangle is in world coordinates, the view's position and size, and does not move
    // with the content.
    EXPECT_EQ(command->scissor, engine::Rect(100, 100, 300, 200));
    v->setClippingToBounds(false);
    pump.step();
    // Looked up again because the pointer from before belongs to the earlier frame's commands.
    command = engine::DrawRecorder::getInstance().getLastFrame().firstFor(fill);
    ASSERT_NE(command, nullptr);
    EXPECT_FALSE(command->scissorEnabled);
}

TEST_F(PlainScrollViewTest, LeavingTheSceneEndsTheDrag) {
    engine::ScrollView* v = build();
    // Keeps the view alive after it leaves the scene, so that its state can still be read. The
    // release at the end of the test balances it.
    v->retain();
    down(Point(200, 200));
    ASSERT_TRUE(v->isDragging());
    v->removeFromParent();
    EXPECT_FALSE(v->isDragging());
    move(Point(150, 150));
    up(Point(150, 150));
    // The finger moved by (-50, -50) after the removal. An offset of (0, 0) shows that the rest of
    // that touch no longer reaches the view.
    EXPECT_EQ(v->getContentOffset(), Point(0, 0));
    v->release();
}

TEST_F(PlainScrollViewTest, ATouchPriorityPutsItBeforeOrAfterOtherHandlers) {
    engine::ScrollView* v = build();
    // Lower numbers are asked first, so -20 puts the view before the handler at -10. Since it now
    // swallows, the handler does not see the touch.
    v->setTouchPriority(-20);
    v->setSwallowsTouches(true);
    LaterHandler other;
    touches()->addTargetedDelegate(&other, -10, true);
    down(Point(200, 200));
    EXPECT_TRUE(v->isDragging());
    EXPECT_EQ(other.began, 0);
    up(Point(200, 200));
    // Now the handler at -10 comes first, claims the touch and swallows it, so the view does not
    // start a drag.
    v->setTouchPriority(0);
    down(Point(200, 200));
    EXPECT_FALSE(v->isDragging());
    EXPECT_EQ(other.began, 1);
    up(Point(200, 200));
    touches()->removeDelegate(&other);
}

}  // namespace
