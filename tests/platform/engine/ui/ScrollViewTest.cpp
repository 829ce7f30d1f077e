#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

using engine::Point;
using engine::Size;
using namespace engine::ui;

namespace {

// The view covers world x 100 ... 400, y 100 ... 300; its 800-high content
// starts scrolled to the top (inner y = -600).
class ScrollViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        root = load("scroll.ExportJson");
        ASSERT_NE(root, nullptr);
        host(root);
        view = dynamic_cast<ScrollView*>(root->getChildByName("ScrollView"));
        ASSERT_NE(view, nullptr);
        view->addEventListenerScrollView([this](engine::Ref*, ScrollviewEventType type) {
            if (type != ScrollviewEventType::SCROLLING) events.push_back(type);
        });
    }
    float innerY() const { return view->getInnerContainer()->getPositionY(); }

    Widget* root = nullptr;
    ScrollView* view = nullptr;
    std::vector<ScrollviewEventType> events;
};

}  // namespace

TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerUpToTheEdges) {
    // (120, y) is on the view, left of the buttons.
    down(Point(120, 150));
    move(Point(120, 190));
    EXPECT_FLOAT_EQ(innerY(), -560.f);
    // Sideways moves do nothing in a vertical view.
    move(Point(300, 190));
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), 0.f);
    // Back down past the top edge: clamped, and the top is reported once.
    move(Point(120, 100));
    EXPECT_FLOAT_EQ(innerY(), -600.f);
    move(Point(120, 50));
    EXPECT_EQ(events, std::vector<ScrollviewEventType>{ScrollviewEventType::SCROLL_TO_TOP});
    // A finger that rests before lifting leaves nothing to glide on.
    pump.step(3);
    up(Point(120, 50));
    pump.step(5);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerY(), -600.f);
}

TEST_F(ScrollViewTest, InertiaCarriesTheContentOnAndSlowsItDown) {
    down(Point(120, 110));
    for (int i = 1; i <= 5; ++i) {
        move(Point(120, 110 + 30.f * i));
        pump.step();
    }
    up(Point(120, 260));
    EXPECT_FLOAT_EQ(innerY(), -450.f);
    ASSERT_TRUE(view->isAutoScrolling());
    // 900 units/s losing 1000 units/s every second, stepped at 1/30 s.
    pump.step();
    EXPECT_NEAR(innerY(), -450.f + (900.f + 900.f - 1000.f / 30.f) / 2.f / 30.f, 1e-3);
    pump.step(26);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_NEAR(innerY(), -450.f + 900.f * 900.f / 2000.f, 0.05);
    const float resting = innerY();
    pump.step(10);
    EXPECT_FLOAT_EQ(innerY(), resting);
    EXPECT_TRUE(events.empty());

    // Fast enough to reach the bottom: it stops there and says so.
    down(Point(120, 110));
    for (int i = 1; i <= 3; ++i) {
        move(Point(120, 110 + 60.f * i));
        pump.step();
    }
    up(Point(120, 290));
    pump.step(60);
    EXPECT_FLOAT_EQ(innerY(), 0.f);
    EXPECT_EQ(events, std::vector<ScrollviewEventType>{ScrollviewEventType::SCROLL_TO_BOTTOM});
}

TEST_F(ScrollViewTest, EasedScrollsReachThePercentOnTime) {
    struct Case {
        bool attenuated;
        float halfway;  // inner y after 0.5 s
    } cases[] = {{false, -450.f}, {true, -375.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attenuated);
        view->jumpToTop();
        view->scrollToPercentVertical(50.f, 1.f, c.attenuated);
        pump.step(15);
        EXPECT_NEAR(innerY(), c.halfway, 1e-3);
        EXPECT_TRUE(view->isAutoScrolling());
        pump.step(15);
        EXPECT_FLOAT_EQ(innerY(), -300.f);
        EXPECT_FALSE(view->isAutoScrolling());
    }
    // To the bottom, with the event on arrival; a touch stops a scroll.
    view->scrollToPercentVertical(100.f, 0.5f, true);
    pump.step(15);
    EXPECT_FLOAT_EQ(innerY(), 0.f);
    EXPECT_EQ(events, std::vector<ScrollviewEventType>{ScrollviewEventType::SCROLL_TO_BOTTOM});
    view->scrollToTop(1.f, false);
    pump.step(3);
    down(Point(120, 150));
    const float stopped = innerY();
    pump.step(10);
    EXPECT_FLOAT_EQ(innerY(), stopped);
    up(Point(120, 150));
    // No time: at once.
    view->scrollToPercentVertical(25.f, 0.f, false);
    EXPECT_FLOAT_EQ(innerY(), -450.f);
}

TEST_F(ScrollViewTest, JumpsAndInnerSizes) {
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(innerY(), 0.f);
    view->jumpToTop();
    EXPECT_FLOAT_EQ(innerY(), -600.f);
    view->jumpToPercentVertical(25.f);
    EXPECT_FLOAT_EQ(innerY(), -450.f);
    view->jumpToPercentVertical(250.f);
    EXPECT_FLOAT_EQ(innerY(), 0.f);
    EXPECT_TRUE(events.empty());
    // Growing keeps the top edge where it is; shrinking below the view stops at the view.
    view->jumpToTop();
    view->setInnerContainerSize(Size(300, 1000));
    EXPECT_FLOAT_EQ(innerY(), -800.f);
    view->setInnerContainerSize(Size(100, 50));
    EXPECT_EQ(view->getInnerContainerSize(), Size(300, 200));
    EXPECT_FLOAT_EQ(innerY(), 0.f);
    // Horizontal: the left end is 0, the right end is view - inner.
    view->setDirection(ScrollViewDirection::HORIZONTAL);
    view->setInnerContainerSize(Size(900, 200));
    view->jumpToRight();
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), -600.f);
    view->jumpToPercentHorizontal(50.f);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionX(), -300.f);
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonScrollsAndTakesThePressAway) {
    auto* button = dynamic_cast<Button*>(view->getChildByName("item_second"));
    ASSERT_NE(button, nullptr);
    std::vector<int> types;
    button->addTouchEventListener(
        [&types](engine::Ref*, TouchEventType type) { types.push_back(static_cast<int>(type)); });
    down(Point(250, 180));
    move(Point(250, 183));
    // A small wobble is still a press.
    EXPECT_TRUE(button->isFocused());
    EXPECT_FLOAT_EQ(innerY(), -600.f);
    move(Point(250, 230));
    EXPECT_FALSE(button->isFocused());
    EXPECT_FLOAT_EQ(innerY(), -550.f);
    // Even back over the button it stays released.
    move(Point(250, 230));
    up(Point(250, 230));
    EXPECT_EQ(types, (std::vector<int>{0, 1, 1, 1, 3}));

    // A clean tap on it still works.
    types.clear();
    view->jumpToTop();
    tap(Point(250, 180));
    EXPECT_EQ(types, (std::vector<int>{0, 2}));
}

TEST_F(ScrollViewTest, ContentOutsideTheViewIsNeitherTouchedNorDrawn) {
    auto* top = dynamic_cast<Button*>(view->getChildByName("item_top"));
    ASSERT_NE(top, nullptr);
    int touched = 0;
    top->addTouchEventListener([&touched](engine::Ref*, TouchEventType) { ++touched; });
    // Its 60-high button now spans world y 260 ... 320; the view ends at 300.
    view->jumpToPercentVertical(5.f);
    EXPECT_FLOAT_EQ(innerY(), -570.f);
    tap(Point(250, 310));
    EXPECT_EQ(touched, 0);
    tap(Point(250, 280));
    EXPECT_EQ(touched, 2);
    // Drawing inside the view is cut to its rectangle.
    pump.step();
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    auto* picture = dynamic_cast<engine::Scale9Sprite*>(top->getVirtualRenderer());
    ASSERT_NE(picture, nullptr);
    const engine::DrawCommand* command = frame.firstFor(picture->getBatchNode());
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->scissorEnabled);
    EXPECT_EQ(command->scissor, engine::Rect(100, 100, 300, 200));
}

TEST_F(ScrollViewTest, AListViewStacksItsItemsFromTheTop) {
    auto* list = dynamic_cast<ListView*>(root->getChildByName("list"));
    ASSERT_NE(list, nullptr);
    // Inner 470 high in a 300-high view, scrolled to the top.
    EXPECT_FLOAT_EQ(list->getInnerContainer()->getPositionY(), -170.f);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list->getItem(i)->getPosition(), Point(100, 445 - 60.f * i));
    }
    EXPECT_EQ(list->getItem(8), nullptr);
    EXPECT_EQ(list->getItem(-1), nullptr);
    // Removing one closes the gap; the inner container shrinks.
    list->removeItem(0);
    EXPECT_EQ(list->getItems().size(), 7u);
    EXPECT_EQ(list->getItem(0)->getName(), "row_1");
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 410));
    EXPECT_EQ(list->getItem(0)->getPosition(), Point(100, 385));
    // Copies of the model go to the end.
    list->setItemModel(list->getItem(0));
    list->pushBackDefaultItem();
    EXPECT_EQ(list->getItems().size(), 8u);
    EXPECT_EQ(list->getItem(7)->getName(), "row_1");
    EXPECT_NE(list->getItem(7), list->getItem(0));
    // A tap on an item selects it.
    int selected = 0;
    list->addEventListenerListView([&selected](engine::Ref*, ListViewEventType) { ++selected; });
    list->jumpToTop();
    tap(list->getItem(1)->getWorldPosition());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(list->getCurSelectedIndex(), 1);
}
