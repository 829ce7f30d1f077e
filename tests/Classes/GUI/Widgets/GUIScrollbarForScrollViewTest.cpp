/*
 * Checks the scrollbar that watches a plain engine::ScrollView, where the content offset tells how
 * far the view has scrolled. build() puts the view in the scene and the bar on a track beside it;
 * a case then moves the content, by call or by touch, pumps a frame and measures the knob against
 * the track. The knob's length is settled when the bar is made, so the view and the track get
 * their sizes before that.
 */
#include <gtest/gtest.h>

#include "GUI/GUIScrollbar.h"
#include "WidgetsTestKit.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PlainScrollView.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Point;
using engine::Size;

// create() takes only a plain view; init() takes any node.
struct AnyNodeBar : GUIScrollbarForScrollView {
    // The bar goes into the pool before init() runs, so a failed init() can return null without
    // leaking it.
    static GUIScrollbarForScrollView* watching(engine::ui::Widget* bar, engine::Node* node) {
        auto* made = new AnyNodeBar();
        made->autorelease();
        return made->init(bar, node) ? made : nullptr;
    }
};

class GUIScrollbarForScrollViewTest : public widgetstest::WidgetsTest {
protected:
    // A plain view of `viewHeight` over content of `contentHeight` at world
    // (100, 20), and a track of `trackLength` (centred) in a screen.
    GUIScrollbarForScrollView* build(float viewHeight, float contentHeight, float trackLength) {
        view = engine::ScrollView::create(Size(200, viewHeight));
        view->setPosition(Point(100, 20));
        view->setContentSize(Size(200, contentHeight));
        scene->addChild(view);
        engine::ui::Layout* root = engine::ui::Layout::create();
        root->setSize(Size(1136, 640));
        track = engine::ui::Widget::create();
        track->setSize(Size(20, trackLength));
        track->setPosition(Point(400, 320));
        root->addChild(track);
        GUIScrollbarForScrollView* bar = GUIScrollbarForScrollView::create(track, view);
        // The bar must hang in the scene tree to be stepped with the frames. After a failed
        // create() the screen is still built and the caller gets the null to assert on.
        if (bar) track->addChild(bar);
        host(root);
        return bar;
    }
    // Knob and track have different coordinate systems, so both edges are compared in world space.
    // The track's local rect gives its bottom edge relative to its origin, which spares the helper
    // any assumption about the anchor.
    float knobBottom(GUIScrollbar* bar) const {
        const float trackBottom = track->convertToWorldSpace(Point(0, track->getLocalRect().origin.y)).y;
        return bar->getKnob()->convertToWorldSpace(Point(0, 0)).y - trackBottom;
    }
    float knobTop(GUIScrollbar* bar) const { return knobBottom(bar) + bar->getKnobLength(); }

    engine::ScrollView* view = nullptr;
    engine::ui::Widget* track = nullptr;
};

TEST_F(GUIScrollbarForScrollViewTest, NeedsTheKnobFrameATrackAndAView) {
    engine::ui::Widget* t = engine::ui::Widget::create();
    engine::ScrollView* v = engine::ScrollView::create(Size(200, 300));
    EXPECT_EQ(GUIScrollbarForScrollView::create(nullptr, v), nullptr);
    EXPECT_EQ(GUIScrollbarForScrollView::create(t, nullptr), nullptr);
    EXPECT_NE(GUIScrollbarForScrollView::create(t, v), nullptr);
    // This comes last because it makes every later create() fail. The same track and view worked
    // just before, so the frame alone makes the difference.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(GUIScrollbar::kKnobFrameName);
    EXPECT_EQ(GUIScrollbarForScrollView::create(t, v), nullptr);
}

TEST_F(GUIScrollbarForScrollViewTest, KnobLengthIsTheVisibleShareOfTheTrack) {
    // The knob is view / content * track: 300 / 1200 * 400 = 100. For 30000 that would be 4, so
    // the minimum of 18 applies. Content no higher than the view, zero height included, gives a
    // knob as long as the track, and it is hidden.
    struct Case {
        float view, content, track;
        float knob;
        bool shown;
    } cases[] = {
        {300, 1200, 400, 100, true},
        {300, 30000, 400, 18, true},
        {300, 300, 400, 400, false},
        // Unlike the layout view's, this content may be lower than the view.
        {300, 100, 400, 400, false},
        {300, 0, 400, 400, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        GUIScrollbarForScrollView* bar = build(c.view, c.content, c.track);
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getScrollViewHeight(), c.view);
        EXPECT_FLOAT_EQ(bar->getScrollViewContentHeight(), c.content);
        EXPECT_FLOAT_EQ(bar->getKnobLength(), c.knob);
        EXPECT_EQ(bar->isKnobShown(), c.shown);
    }
}

TEST_F(GUIScrollbarForScrollViewTest, KnobFollowsTheContentOffsetFrameByFrame) {
    GUIScrollbarForScrollView* bar = build(300, 1200, 400);
    ASSERT_NE(bar, nullptr);
    // The range is content less view, 1200 - 300 = 900, and the knob has 400 - 100 = 300 points to
    // travel. Its bottom is therefore 300 * -offset / 900: an offset of -450 gives 150, and -300
    // gives 100.
    const float range = 900.f;
    struct Step {
        float offsetY;
        float bottom;
    } steps[] = {
        {-range, 300.f},  // the top of the content: knob against the track's top
        {-range / 2, 150.f},
        {0.f, 0.f},
        {-range / 3, 100.f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.offsetY);
        view->setContentOffset(Point(0, s.offsetY));
        pump.step();
        EXPECT_FLOAT_EQ(bar->getScrollViewContentPositionY(), s.offsetY);
        EXPECT_NEAR(knobBottom(bar), s.bottom, 1e-3);
    }
    view->setContentOffset(Point(0, -range));
    pump.step();
    EXPECT_NEAR(knobTop(bar), 400.f, 1e-3);
    // A finger dragging the content up by 450 brings the knob half way down.
    down(Point(200, 100));
    move(Point(200, 325));
    // The move ends above the view's top edge at 320 and still scrolls, because the touch began
    // inside the view. In all the finger travels 550 - 100 = 450, taking the offset from -900 to
    // -450.
    move(Point(200, 550));
    up(Point(200, 550));
    pump.step();
    EXPECT_FLOAT_EQ(view->getContentOffset().y, -range / 2);
    EXPECT_NEAR(knobBottom(bar), 150.f, 1e-3);
    EXPECT_FLOAT_EQ(bar->getKnobLength(), 100.f);
}

TEST_F(GUIScrollbarForScrollViewTest, EachBarMeasuresOnlyItsOwnKindOfView) {
    engine::ui::Widget* t = engine::ui::Widget::create();
    t->setSize(Size(20, 400));
    engine::ScrollView* plain = engine::ScrollView::create(Size(200, 300));
    plain->setContentSize(Size(200, 1200));
    plain->setContentOffset(Point(0, -450));
    engine::ui::ScrollView* layout = engine::ui::ScrollView::create();
    layout->setSize(Size(200, 300));
    layout->setInnerContainerSize(Size(200, 1200));

    // Three mismatched pairs: the plain view's bar on a layout view and on a bare node, and the
    // layout view's bar on a plain view. Each bar is still made, but it measures zeros and hides
    // its knob instead of reading a view of the wrong kind.
    GUIScrollbar* bars[] = {
        AnyNodeBar::watching(t, layout),
        AnyNodeBar::watching(t, engine::Node::create()),
        GUIScrollbar::create(t, plain),
    };
    for (GUIScrollbar* bar : bars) {
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getScrollViewHeight(), 0.f);
        EXPECT_FLOAT_EQ(bar->getScrollViewContentHeight(), 0.f);
        EXPECT_FLOAT_EQ(bar->getScrollViewContentPositionY(), 0.f);
        EXPECT_FALSE(bar->isKnobShown());
    }
    // The matching bar on the same track and view reads real values, so the zeros above come from
    // the kind of view and not from the set-up.
    GUIScrollbarForScrollView* own = GUIScrollbarForScrollView::create(t, plain);
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->getScrollViewHeight(), 300.f);
    EXPECT_FLOAT_EQ(own->getScrollViewContentHeight(), 1200.f);
    EXPECT_FLOAT_EQ(own->getScrollViewContentPositionY(), -450.f);
    EXPECT_TRUE(own->isKnobShown());
}

}  // namespace
