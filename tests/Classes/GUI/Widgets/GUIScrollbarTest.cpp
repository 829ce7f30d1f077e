#include "GUI/GUIScrollbar.h"

#include <gtest/gtest.h>

#include "GUI/GUINode.h"
#include "WidgetsTestKit.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Point;
using engine::Size;

class GUIScrollbarTest : public widgetstest::WidgetsTest {
protected:
    // A view of `viewHeight` over content of `contentHeight` beside a track
    // of `trackLength` (centred, as the layouts' "scrol_bar" is), in a screen.
    GUIScrollbar* build(float viewHeight, float contentHeight, float trackLength) {
        engine::ui::Layout* root = engine::ui::Layout::create();
        root->setSize(Size(1136, 640));
        view = engine::ui::ScrollView::create();
        view->setSize(Size(200, viewHeight));
        view->setPosition(Point(100, 20));
        view->setInnerContainerSize(Size(200, contentHeight));
        root->addChild(view);
        track = engine::ui::Widget::create();
        track->setSize(Size(20, trackLength));
        track->setPosition(Point(400, 320));
        root->addChild(track);
        GUIScrollbar* bar = GUIScrollbar::create(track, view);
        if (bar) track->addChild(bar);
        host(root);
        return bar;
    }
    // How far the knob's bottom edge sits above the track's bottom edge.
    float knobBottom(GUIScrollbar* bar) const {
        const float trackBottom = track->convertToWorldSpace(Point(0, track->getLocalRect().origin.y)).y;
        return bar->getKnob()->convertToWorldSpace(Point(0, 0)).y - trackBottom;
    }
    float knobTop(GUIScrollbar* bar) const { return knobBottom(bar) + bar->getKnobLength(); }
    void scrollTo(float innerY) {
        view->getInnerContainer()->setPositionY(innerY);
        pump.step();
    }

    engine::ui::ScrollView* view = nullptr;
    engine::ui::Widget* track = nullptr;
};

TEST_F(GUIScrollbarTest, NeedsTheKnobFrameATrackAndAView) {
    engine::ui::Widget* bar = engine::ui::Widget::create();
    engine::ui::ScrollView* v = engine::ui::ScrollView::create();
    EXPECT_EQ(GUIScrollbar::create(nullptr, v), nullptr);
    EXPECT_EQ(GUIScrollbar::create(bar, nullptr), nullptr);
    EXPECT_NE(GUIScrollbar::create(bar, v), nullptr);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(GUIScrollbar::kKnobFrameName);
    EXPECT_EQ(GUIScrollbar::create(bar, v), nullptr);
}

TEST_F(GUIScrollbarTest, KnobLengthIsTheVisibleShareOfTheTrack) {
    struct Case {
        float view, content, track;
        float knob;
        bool shown;
    } cases[] = {
        {300, 1200, 400, 100, true},
        {300, 600, 400, 200, true},
        {300, 30000, 400, 18, true},  // never shorter than 18
        {300, 301, 400, 400 * 300.f / 301.f, true},
        {300, 300, 400, 400, false},  // everything fits
        {300, 100, 400, 400, false},  // the view's inner container is at least the view
        {300, 1200, 10, 18, true},    // a short track still gets an 18-point knob
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        GUIScrollbar* bar = build(c.view, c.content, c.track);
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->getTrackLength(), c.track);
        EXPECT_FLOAT_EQ(bar->getKnobLength(), c.knob);
        EXPECT_EQ(bar->isKnobShown(), c.shown);
        // The knob keeps the frame's width and hangs from its bottom centre.
        EXPECT_FLOAT_EQ(bar->getKnob()->getContentSize().width, 14.f);
        EXPECT_EQ(bar->getKnob()->getAnchorPoint(), Point(0.5f, 0.f));
        EXPECT_EQ(bar->getKnobNode()->getParent(), bar);
    }
}

TEST_F(GUIScrollbarTest, KnobFollowsTheViewFrameByFrame) {
    GUIScrollbar* bar = build(300, 1200, 400);
    ASSERT_NE(bar, nullptr);
    const float range = 900.f;
    pump.step();
    // A fresh view shows the top of its content: the knob touches the track's top.
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -range);
    EXPECT_NEAR(knobTop(bar), 400.f, 1e-3);
    scrollTo(-range / 2);
    EXPECT_NEAR(knobBottom(bar), 150.f, 1e-3);
    scrollTo(0.f);
    EXPECT_NEAR(knobBottom(bar), 0.f, 1e-3);
    view->jumpToTop();
    pump.step();
    EXPECT_NEAR(knobTop(bar), 400.f, 1e-3);
    // Taller content later moves the knob but keeps its length.
    view->setInnerContainerSize(Size(200, 2100));
    scrollTo(-900.f);
    EXPECT_FLOAT_EQ(bar->getKnobLength(), 100.f);
    EXPECT_NEAR(knobBottom(bar), 150.f, 1e-3);
}

TEST_F(GUIScrollbarTest, AHiddenKnobNeverMoves) {
    GUIScrollbar* bar = build(300, 300, 400);
    ASSERT_NE(bar, nullptr);
    const Point start = bar->getKnob()->getPosition();
    view->setInnerContainerSize(Size(200, 1200));  // grows after the set-up
    scrollTo(-450.f);
    EXPECT_FALSE(bar->isKnobShown());
    EXPECT_EQ(bar->getKnob()->getPosition(), start);
}

TEST_F(GUIScrollbarTest, MeasuresOnlyALayoutScrollView) {
    engine::ui::Widget* t = engine::ui::Widget::create();
    t->setSize(Size(20, 400));
    GUIScrollbar* bar = GUIScrollbar::create(t, engine::Node::create());
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getScrollViewHeight(), 0.f);
    EXPECT_FLOAT_EQ(bar->getScrollViewContentHeight(), 0.f);
    EXPECT_FLOAT_EQ(bar->getScrollViewContentPositionY(), 0.f);
    EXPECT_FALSE(bar->isKnobShown());
}

}  // namespace
