/*
 * Sends touches through hosted touch groups and checks which widget receives them, which events it
 * reports and what is drawn as a result. A test builds a window-sized panel or loads a layout,
 * hosts it in the running scene and then presses, moves and lifts in design coordinates. Buttons
 * made by the fixture write to one shared log, which is cleared wherever a new scenario starts
 * within a test. Drawing is read from the last recorded frame, so a step of the pump has to come
 * between a change and the check of its picture.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "UiTestKit.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

using engine::Node;
using engine::Point;
using engine::Size;
using namespace engine::ui;

namespace {

// Touch events as "name:type".
struct EventLog {
    // The number is the raw TouchEventType: in the cases below 0 is the press, 1 a move, 2 a
    // release inside the widget and 3 a release outside it or a cancelled touch.
    std::vector<std::string> events;
    void watch(Widget* w) {
        // The listener keeps a pointer to this log, so the log must outlive every touch event the
        // widget can still send.
        w->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
            events.push_back(static_cast<Widget*>(sender)->getName() + ":" + std::to_string(static_cast<int>(type)));
        });
    }
};

class TouchGroupTest : public uitest::UiTest {
protected:
    // A button of `size` centred at `at`, inside a window-sized panel.
    Button* button(Layout* parent, const std::string& name, const Point& at, const Size& size = Size(100, 50)) {
        Button* b = Button::create("btn_normal.png", "btn_pressed.png", "btn_disabled.png");
        b->setName(name);
        b->setSize(size);
        b->setPosition(at);
        parent->addChild(b);
        // Watched before it is returned, so the log holds the button's events from its first touch
        // on.
        log.watch(b);
        return b;
    }
    Layout* panel() {
        // The panel is left at its default position, so a direct child's position is also the
        // design point to touch: a 100 x 50 button at (300, 300) covers x 250 ... 350 and y 275
        // ... 325.
        Layout* p = Layout::create();
        p->setSize(Size(1136, 640));
        return p;
    }
    // Whether the widget's picture was drawn in the last frame.
    static bool drawn(Node* picture) {
        if (!picture) return false;
        const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
        // A Scale9Sprite's draw commands are recorded under its batch node, so asking for the
        // sprite itself would miss them. Other pictures are looked up directly.
        if (auto* s9 = dynamic_cast<engine::Scale9Sprite*>(picture)) return !frame.commandsFor(s9->getBatchNode()).empty();
        return !frame.commandsFor(picture).empty();
    }
    EventLog log;
};

}  // namespace

TEST_F(TouchGroupTest, ButtonsReportEndedOnlyWhenReleasedInside) {
    struct Case {
        const char* name;
        std::vector<Point> moves;
        Point release;
        bool cancelled;
        std::vector<std::string> events;
        // Focus just before the finger lifts. It follows the moves only, so "lifted elsewhere" is
        // still pressed here although its release at (500, 300) ends in 3. Moves are reported
        // outside the button too, and coming back restores the press, so "out and back" ends in 2.
        bool pressedAfterMoves;
    } cases[] = {
        {"tap", {}, Point(300, 300), false, {"b:0", "b:2"}, true},
        {"slide inside", {Point(320, 310)}, Point(320, 310), false, {"b:0", "b:1", "b:2"}, true},
        {"slide out", {Point(500, 300)}, Point(500, 300), false, {"b:0", "b:1", "b:3"}, false},
        {"out and back", {Point(500, 300), Point(301, 301)}, Point(301, 301), false, {"b:0", "b:1", "b:1", "b:2"}, true},
        {"cancelled", {}, Point(300, 300), true, {"b:0", "b:3"}, true},
        {"lifted elsewhere", {}, Point(500, 300), false, {"b:0", "b:3"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout* root = panel();
        Button* b = button(root, "b", Point(300, 300));
        TouchGroup* group = host(root);
        log.events.clear();

        down(Point(300, 300));
        EXPECT_TRUE(b->isFocused());
        // The touch helpers use id 0 unless told otherwise, so this finds the touch that has just
        // begun.
        EXPECT_EQ(group->getTouchedWidget(touches()->findTouch(0)), b);
        pump.step();
        EXPECT_TRUE(drawn(b->getVirtualRenderer()));
        EXPECT_EQ(b->getVirtualRenderer()->isVisible(), true);
        for (const Point& p : c.moves) move(p);
        EXPECT_EQ(b->isFocused(), c.pressedAfterMoves);
        if (c.cancelled) {
            cancel(c.release);
        } else {
            up(c.release);
        }
        EXPECT_FALSE(b->isFocused());
        EXPECT_EQ(log.events, c.events);
        // Without this, the group of an earlier case would stay in the scene with the same
        // priority and a button at the same point, and could take the next case's touch.
        scene->removeChild(group);
    }
}

TEST_F(TouchGroupTest, PressedButtonShowsItsPressedPicture) {
    Layout* root = panel();
    Button* b = button(root, "b", Point(300, 300));
    host(root);
    down(Point(300, 300));
    pump.step();
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    // The pressed picture is a plain sprite here, so its commands can be looked up by the renderer
    // itself, without the batch node that drawn() allows for.
    ASSERT_EQ(frame.commandsFor(b->getVirtualRenderer()).size(), 1u);
    EXPECT_EQ(frame.firstFor(b->getVirtualRenderer())->texture->getName(),
              static_cast<engine::Sprite*>(b->getVirtualRenderer())->getTexture()->getName());
    EXPECT_EQ(b->getPressedTextureName().find("btn_pressed.png") != std::string::npos, true);
    up(Point(300, 300));
    pump.step();
    // Normal again: one picture drawn, the pressed one hidden.
    std::size_t drawnPictures = 0;
    for (Node* child : b->getChildren()) drawnPictures += drawn(child) ? 1 : 0;
    EXPECT_EQ(drawnPictures, 1u);
    // Not bright: the disabled picture, still touchable.
    b->setBright(false);
    pump.step();
    log.events.clear();
    tap(Point(300, 300));
    EXPECT_EQ(log.events, (std::vector<std::string>{"b:0", "b:2"}));
}

TEST_F(TouchGroupTest, TheWidgetOnTopTakesTheTouch) {
    Layout* root = panel();
    Button* under = button(root, "under", Point(300, 300));
    // At 100 wide the buttons cover x 250 ... 350 and 280 ... 380, so the taps at x = 320 hit both
    // and only the order decides.
    Button* over = button(root, "over", Point(330, 300));
    host(root);
    // Overlap: the later sibling draws on top and is asked first.
    tap(Point(320, 300));
    EXPECT_EQ(log.events, (std::vector<std::string>{"over:0", "over:2"}));
    // A higher z wins over arrival.
    log.events.clear();
    under->setLocalZOrder(3);
    tap(Point(320, 300));
    EXPECT_EQ(log.events, (std::vector<std::string>{"under:0", "under:2"}));
    // Outside both: nobody, and the touch is left to the layers behind.
    log.events.clear();
    down(Point(900, 600));
    EXPECT_TRUE(log.events.empty());
    up(Point(900, 600));
    (void)over;
}

TEST_F(TouchGroupTest, LowerPriorityValuesAreAskedFirst) {
    Layout* screenRoot = panel();
    Layout* dialogRoot = panel();
    button(screenRoot, "screen", Point(300, 300));
    Button* dialog = button(dialogRoot, "dialog", Point(300, 300));
    // The dialog's group comes first in the scene but has the smaller value.
    host(dialogRoot, 5, 10);
    // The arguments are priority, then z: the dialog has priority 5 at z 10, the screen priority
    // 10 at z 0.
    host(screenRoot, 10, 0);
    tap(Point(300, 300));
    EXPECT_EQ(log.events, (std::vector<std::string>{"dialog:0", "dialog:2"}));
    // A touch no widget of the first group takes goes on to the next.
    log.events.clear();
    // The dialog button stays visible and on the same spot; it only stops taking touches, which is
    // enough to let the touch through to the screen.
    dialog->setTouchEnabled(false);
    tap(Point(300, 300));
    EXPECT_EQ(log.events, (std::vector<std::string>{"screen:0", "screen:2"}));
}

TEST_F(TouchGroupTest, HiddenDisabledUntouchableAndClippedWidgetsGetNoTouch) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and get the widgets
        // as arguments.
        void (*apply)(Layout* outer, Layout* inner, Button* b);
        bool touched;
    } cases[] = {
        {"as loaded", [](Layout*, Layout*, Button*) {}, true},
        {"hidden", [](Layout*, Layout*, Button* b) { b->setVisible(false); }, false},
        {"parent hidden", [](Layout*, Layout* inner, Button*) { inner->setVisible(false); }, false},
        {"disabled", [](Layout*, Layout*, Button* b) { b->setEnabled(false); }, false},
        {"parent disabled", [](Layout* outer, Layout*, Button*) { outer->setEnabled(false); }, false},
        {"untouchable", [](Layout*, Layout*, Button* b) { b->setTouchEnabled(false); }, false},
        {"clipped away", [](Layout*, Layout* inner, Button*) { inner->setClippingEnabled(true); }, false},
        {"transparent", [](Layout*, Layout*, Button* b) { b->setOpacity(0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout* outer = panel();
        Layout* inner = Layout::create();
        inner->setSize(Size(200, 200));
        inner->setPosition(Point(100, 100));
        outer->addChild(inner);
        // Inside the inner panel's own space, but outside its 200 x 200 area.
        Button* b = button(inner, "b", Point(250, 100));
        c.apply(outer, inner, b);
        TouchGroup* group = host(outer);
        log.events.clear();
        tap(Point(350, 200));
        EXPECT_EQ(!log.events.empty(), c.touched);
        scene->removeChild(group);
    }
}

TEST_F(TouchGroupTest, ADisabledWidgetIsNotDrawnAndNeitherAreItsChildren) {
    Widget* root = load("dialog.ExportJson");
    ASSERT_NE(root, nullptr);
    host(root);
    pump.step();
    Widget* frame = root->getChildByName("dialog_frame");
    auto* ok = dynamic_cast<Button*>(frame->getChildByName("dialog_ok"));
    auto* no = dynamic_cast<Button*>(frame->getChildByName("dialog_no"));
    ASSERT_TRUE(ok && no);
    EXPECT_TRUE(drawn(ok->getVirtualRenderer()));
    EXPECT_TRUE(drawn(ok->getTitleLabel()->getVirtualRenderer()));
    EXPECT_FALSE(drawn(no->getVirtualRenderer()));
    EXPECT_FALSE(drawn(no->getTitleLabel()->getVirtualRenderer()));
    // Loaded widgets do not come from the button() helper, so this one has to be watched by hand.
    log.watch(no);
    tap(no->getWorldPosition());
    EXPECT_TRUE(log.events.empty());
    // Enabled again, it draws and takes touches.
    no->setEnabled(true);
    pump.step();
    EXPECT_TRUE(drawn(no->getVirtualRenderer()));
    tap(no->getWorldPosition());
    EXPECT_EQ(log.events, (std::vector<std::string>{"dialog_no:0", "dialog_no:2"}));
    // A transparent placeholder clears only its own drawing.
    Widget* ruby = frame->getChildByName("NC_ruby");
    EXPECT_EQ(engine::DrawRecorder::getInstance().getLastFrame().commandsFor(ruby).size(), 0u);
    // The count is drawn although its parent is fully transparent: opacity 0 is not passed down,
    // unlike the disabled state above, which hides the title too.
    EXPECT_TRUE(drawn(ruby->getChildByName("ruby_count")->getVirtualRenderer()));
    ruby->setOpacity(255);
    pump.step();
    bool backgroundDrawn = false;
    for (Node* child : ruby->getChildren()) backgroundDrawn = backgroundDrawn || drawn(child);
    EXPECT_TRUE(backgroundDrawn);
}

TEST_F(TouchGroupTest, AWidgetRemovedDuringItsTouchStaysSafe) {
    Layout* root = panel();
    Button* b = button(root, "b", Point(300, 300));
    b->addTouchEventListener([](engine::Ref* sender, TouchEventType type) {
        if (type == TouchEventType::BEGAN) static_cast<Widget*>(sender)->removeFromParent();
    });
    TouchGroup* group = host(root);
    down(Point(300, 300));
    EXPECT_EQ(b->getParent(), nullptr);
    // The touch goes on after its widget has left the tree, so the group has to get through a move
    // and a release for a button without a parent.
    move(Point(310, 300));
    up(Point(310, 300));
    EXPECT_EQ(group->getTouchedWidget(nullptr), nullptr);
    // Leaving the scene mid-touch cancels the press.
    Button* held = button(root, "held", Point(600, 300));
    log.events.clear();
    down(Point(600, 300));
    scene->removeChild(group);
    EXPECT_FALSE(held->isFocused());
    // Checked before the finger lifts, so the 3 can only come from the group leaving the scene.
    EXPECT_EQ(log.events, (std::vector<std::string>{"held:0", "held:3"}));
    // The release then arrives for a touch whose group is no longer in the scene.
    up(Point(600, 300));
}
