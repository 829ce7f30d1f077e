// The scrolling menu and the summon bar's shout gesture, driven through the
// engine's touch dispatch (GL coordinates here; the dispatcher gets view ones).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Battle/Scene/BattleUnitSelectComponent.h"
#include "Util/MenuExclusiveBattle.h"
#include "Util/MenuMyAdvanced.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::MenuItem;
using engine::Point;
using engine::Rect;
using engine::Size;
using Util::MenuExclusiveBattle;
using Util::MenuMyAdvanced;

constexpr float kH = 640.f;

class MenusTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
    }
    engine::TouchDispatcher* touches() const { return director()->getTouchDispatcher(); }
    void down(float x, float y) { touches()->handleTouchBegin(1, x, kH - y); }
    void to(float x, float y) { touches()->handleTouchMove(1, x, kH - y); }
    void up(float x, float y) { touches()->handleTouchEnd(1, x, kH - y); }
    // Moves up from (x, y) in steps; returns the end point's y.
    float dragUp(float x, float y, const std::vector<float>& steps) {
        for (float step : steps) to(x, y += step);
        return y;
    }

    // An item of 100 x 40 with its lower-left corner at `at` (menu space), counting activations.
    MenuItem* item(const Point& at) {
        MenuItem* made = MenuItem::create([this](engine::Ref*) { ++activations; });
        made->setContentSize(Size(100, 40));
        made->setAnchorPoint(Point(0, 0));
        made->setPosition(at);
        return made;
    }
    // A list 1000 high in a boundary 400 high at the origin: it starts scrolled to its top,
    // so the item at menu y 900 shows at y 300.
    MenuMyAdvanced* list() {
        pressed = item(Point(0, 900));
        MenuMyAdvanced* menu = MenuMyAdvanced::create(pressed);
        menu->setContentSize(Size(200, 1000));
        menu->setPosition(Point(0, 0));
        menu->setBoundaryRect(Rect(0, 0, 200, 400));
        scene->addChild(menu);
        return menu;
    }

    engine::Scene* scene = nullptr;
    MenuItem* pressed = nullptr;
    int activations = 0;
};

TEST_F(MenusTest, APressBecomesADragAfterThirtyUnitsInTotal) {
    struct Case {
        std::vector<float> steps;
        bool activated;
        float menuY;
    } cases[] = {
        {{10, 10, 9}, true, -600.f},   // 29 in total: still a press
        {{10, 10, 10}, false, -590.f}, // 30: released; only the move that crossed scrolls
        {{25, 25}, false, -575.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.size());
        activations = 0;
        MenuMyAdvanced* menu = list();
        ASSERT_FLOAT_EQ(menu->getPositionY(), -600.f);
        down(50, 310);
        EXPECT_TRUE(pressed->isSelected());
        const float y = dragUp(50, 310, c.steps);
        EXPECT_EQ(pressed->isSelected(), c.activated);
        EXPECT_FLOAT_EQ(menu->getPositionY(), c.menuY);
        up(50, y);
        EXPECT_EQ(activations, c.activated ? 1 : 0);
        menu->removeFromParent();
    }
}

TEST_F(MenusTest, AGlideShrinksToZeroAndATouchOnAGlidingMenuPressesNothing) {
    MenuMyAdvanced* menu = list();
    down(50, 310);
    up(50, dragUp(50, 310, {10, 10, 10}));
    EXPECT_EQ(menu->getInertia(), Point(0, 10));
    // 10 x 0.95^n stays above 0.5 for 58 updates and is 0 at the 59th.
    float y = menu->getPositionY();
    for (int n = 1; n <= 59; ++n) {
        pump.step();
        const float expected = n < 59 ? 10.f * std::pow(0.95f, static_cast<float>(n)) : 0.f;
        ASSERT_NEAR(menu->getInertia().y, expected, 1e-3) << n;
        EXPECT_NEAR(menu->getPositionY(), y + expected, 1e-3) << n;
        y = menu->getPositionY();
    }
    // A new glide, stopped by a touch on the item.
    down(50, 310);
    up(50, dragUp(50, 310, {20, 20}));
    pump.step();
    ASSERT_NE(menu->getInertia(), Point());
    const float gliding = menu->getPositionY();
    down(50, pressed->convertToWorldSpace(Point(50, 20)).y);
    EXPECT_EQ(menu->getInertia(), Point());
    EXPECT_FALSE(pressed->isSelected());
    up(50, pressed->convertToWorldSpace(Point(50, 20)).y);
    pump.step();
    EXPECT_EQ(activations, 0);
    EXPECT_FLOAT_EQ(menu->getPositionY(), gliding);
}

TEST_F(MenusTest, AnOvershootIsCutTo300BeforeTheSnap) {
    MenuMyAdvanced* menu = list();
    menu->setInertiaEnabled(false);
    struct Case {
        float to;
        float first;
        float afterUpdate;
    } cases[] = {
        {500.f, 300.f, 0.f},      // above the top end (0) by 500: cut to 300, snapped next
        {100.f, 0.f, 0.f},        // within 300: snapped at once
        {-1000.f, -900.f, -600.f},  // below the bottom end (-600)
        {-300.f, -300.f, -300.f},   // inside
    };
    menu->setInertiaEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        menu->setScrollPosition(Point(0, c.to));
        EXPECT_FLOAT_EQ(menu->getPositionY(), c.first);
        pump.step();
        EXPECT_FLOAT_EQ(menu->getPositionY(), c.afterUpdate);
    }
    // Scrolling off: setScrollPosition does nothing.
    menu->setScrollEnabled(false);
    menu->setScrollPosition(Point(0, -100));
    EXPECT_FLOAT_EQ(menu->getPositionY(), -300.f);
}

TEST_F(MenusTest, WithoutABoundaryItIsThePlainMenu) {
    MenuItem* a = item(Point(100, 100));
    MenuMyAdvanced* menu = MenuMyAdvanced::create(a);
    menu->setPosition(Point(0, 0));
    scene->addChild(menu);
    EXPECT_FALSE(MenuMyAdvanced::IsEffectiveCCRect(menu->getBoundaryRect()));
    down(150, 120);
    EXPECT_TRUE(a->isSelected());
    to(150, 125);
    to(150, 135);  // 15 in total and still on the item
    to(150, 136);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    to(150, 300);  // off the item: unselected, as the engine's menu does
    EXPECT_FALSE(a->isSelected());
    up(150, 300);
    pump.step(5);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(menu->getPosition(), Point(0, 0));
    EXPECT_EQ(menu->getInertia(), Point());
    // A touch beside the items is not taken.
    down(600, 500);
    EXPECT_EQ(menu->getState(), engine::MenuState::WAITING);
    up(600, 500);
    down(150, 120);
    up(150, 120);
    EXPECT_EQ(activations, 1);
}

TEST_F(MenusTest, DebugMenuWidthsAndPlaces) {
    const MenuMyAdvanced::DebugMenuParam entries[] = {{"one", 1}, {nullptr, 0}, {"two", 2}, {"three", 3}};
    struct Case {
        int count;
        bool right;
        float width;
        float x;
    } cases[] = {{2, false, 34.f, 0.f}, {2, true, 34.f, 1136.f - 120.f}, {3, false, 380.f, 0.f},
                 {4, true, 380.f, 1136.f - 380.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        MenuMyAdvanced* menu = MenuMyAdvanced::createDebugMenu(entries, c.count, nullptr, nullptr, "Helvetica", 20.f,
                                                               c.right);
        ASSERT_NE(menu, nullptr);
        EXPECT_FLOAT_EQ(menu->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(menu->getBoundaryRect().size.width, c.width);
        EXPECT_FLOAT_EQ(menu->getBoundaryRect().size.height, kH - 200.f);
        EXPECT_FLOAT_EQ(menu->getPositionX(), c.x);
        // Entries go upwards from the last; a gap is 15 high.
        const auto* first = menu->getChildByTag(1);
        ASSERT_NE(first, nullptr);
        if (c.count >= 3) {
            const auto* second = menu->getChildByTag(2);
            EXPECT_FLOAT_EQ(first->getPositionY(), second->getPositionY() + second->getContentSize().height + 15.f);
        }
        EXPECT_EQ(first->getAnchorPoint(), c.right ? Point(1, 0) : Point(0, 0));
        EXPECT_FLOAT_EQ(first->getPositionX(), c.right ? 380.f - 10.f - (c.width == 34.f ? 260.f : 0.f) : 96.f);
    }
    EXPECT_EQ(engine::MenuItemFont::fontName(), "Marker Felt") << "the default font comes back";
}

// Unit buttons of 80 x 80 at (100, 500) and (300, 500); the shout's hit test
// reads a button's position as a view point.
class ShoutTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        auto button = [](int unit, float x) {
            auto* icon = BattleUnitSelectComponent::MenuItemUnitIcon::create(unit, engine::Node::create(), nullptr);
            icon->setContentSize(Size(80, 80));
            icon->setPosition(Point(x, 500));
            return icon;
        };
        menu = MenuExclusiveBattle::create(button(20010, 100), button(20020, 300));
        menu->setPosition(Point(0, 0));
        menu->setBoundaryRect(Rect(0, 0, 1136, 640));
        menu->setLongTapEnabled(true);
        scene->addChild(menu);
    }
    MenuExclusiveBattle* menu = nullptr;
};

TEST_F(ShoutTest, ALongPressIsMoreThanSevenTenths) {
    down(120, kH - 100);  // view (120, 100): on the first button
    EXPECT_EQ(menu->getShoutState(), 1);
    menu->updateCharaShout(0.7f);
    EXPECT_EQ(menu->getShoutState(), 1) << "exactly 0.7 s is not yet a long press";
    menu->updateCharaShout(0.001f);
    EXPECT_EQ(menu->getShoutState(), 2);
    EXPECT_EQ(menu->getLongTappedUnitIDOfPress(), 20010);
    EXPECT_TRUE(menu->isLongTapped());
    EXPECT_FLOAT_EQ(menu->getPressTime(), 0.f);
    EXPECT_EQ(menu->getLongTappedIconPos(), Point(100, 500));
    EXPECT_EQ(menu->getIconSize(), Size(80, 80));
    to(120, kH - 150);  // 50 down in the view: not yet
    EXPECT_EQ(menu->getShoutState(), 2);
    to(120, kH - 151);
    EXPECT_EQ(menu->getShoutState(), 3);
    EXPECT_TRUE(menu->isShoutDragged());
    up(120, kH - 151);
    EXPECT_EQ(menu->getShoutState(), 4);
    menu->clearShoutStateAfterShot();
    EXPECT_EQ(menu->getShoutState(), 0);
    EXPECT_EQ(menu->getLongTappedUnitIDOfPress(), 0);
}

TEST_F(ShoutTest, PressesThatEndWithoutTheGesture) {
    struct Case {
        Point view;      // where the press begins
        float held;      // seconds
        int heldState;   // the state after holding
        bool without;    // released without a shout
    } cases[] = {
        {{320, 100}, 0.3f, 1, false},   // a short press on the second button
        {{220, 100}, 0.8f, 0, true},    // a long press between the buttons
        {{320, 100}, 0.8f, 2, true},    // a long press released without the drag
        {{320, 30}, 0.8f, 0, true},     // above the buttons
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view.x + c.view.y * 1000);
        menu->setReleasedWithoutShout(false);
        down(c.view.x, kH - c.view.y);
        ASSERT_EQ(menu->getShoutState(), 1);
        menu->updateCharaShout(c.held);
        EXPECT_EQ(menu->getShoutState(), c.heldState);
        up(c.view.x, kH - c.view.y);
        EXPECT_EQ(menu->getShoutState(), 0);
        EXPECT_FLOAT_EQ(menu->getPressTime(), 0.f);
        EXPECT_EQ(menu->isReleasedWithoutShout(), c.without);
    }
    // Frames count the press time too (the menu's update).
    down(320, kH - 100);
    pump.step(23);
    EXPECT_EQ(menu->getShoutState(), 2);
    EXPECT_EQ(menu->getLongTappedUnitIDOfPress(), 20020);
    up(320, kH - 100);
    // Long presses off: no state at all.
    menu->setLongTapEnabled(false);
    down(320, kH - 100);
    EXPECT_EQ(menu->getShoutState(), 0);
    up(320, kH - 100);
}

}  // namespace
