/*
 * Checks how InputManager turns widget touches into names that can be polled. Registering a widget
 * tree prefixes the buttons in it and starts listening; a tap on one then stores its name as the
 * last touched and, on release, as the last released. Both stay until they are cleared or replaced
 * by a newer one. The fixture builds a small panel, puts it into the scene and taps it across
 * frames, while maintenance and tutorial state decide whether a release is kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CastleTown/MaintenanceInfo.h"
#include "GUI/GUIBase.h"
#include "GUI/InputManager.h"
#include "ScreenTestKit.h"
#include "Tutorial/TutorialManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

using engine::Point;
using engine::Size;
using engine::ui::Button;
using engine::ui::Layout;
using engine::ui::Widget;

namespace {

class InputPollingTest : public screentest::ScreenTest {
protected:
    // The maintenance state is shared and lets releases bypass the tutorial lock, so it is cleared
    // before and after each test.
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        input = InputManager::getInstance();
        MaintenanceInfo::getInstance()->clear();
    }
    void TearDown() override {
        MaintenanceInfo::getInstance()->clear();
        // The tutorial test leaves its manager to be deleted here; where none was created,
        // deleting a null pointer does nothing.
        delete Singleton<TutorialManager>::mpInstance;
        screentest::ScreenTest::TearDown();
    }

    // panel "board" { button "a" { button "inner" }, panel "box" { button "b" }, label-less widget "plain" }
    Layout* board() {
        Layout* root = Layout::create();
        root->setName("board");
        root->setSize(Size(1136, 640));
        Button* a = button("a", Point(200, 200));
        root->addChild(a);
        Button* inner = button("inner", Point(40, 15));  // a's top-right corner
        // Measured from the middle of a, inner covers x 30 to 50 and y 5 to 25, so a tap on the
        // middle of a misses it.
        inner->setSize(Size(20, 20));
        a->addChild(inner);
        Layout* box = Layout::create();
        box->setName("box");
        box->setSize(Size(300, 300));
        box->setPosition(Point(500, 100));
        root->addChild(box);
        box->addChild(button("b", Point(100, 100)));
        Widget* plain = Widget::create();
        plain->setName("plain");
        root->addChild(plain);
        return root;
    }
    static Button* button(const std::string& name, const Point& at) {
        Button* b = Button::create();
        b->setName(name);
        b->setSize(Size(100, 50));
        b->setPosition(at);
        return b;
    }
    // A touch group in the scene hosting `root`.
    void host(Widget* root) {
        auto* layer = GuiLayer::create();
        layer->addWidget(root);
        scene->addChild(layer);
        pump.step();
    }
    // Walks the tree with an explicit stack, root included. Sorting frees the expected lists from
    // the order in which children are visited; upper case sorts before lower case, so Scr.a comes
    // ahead of board.
    static std::vector<std::string> names(Widget* root) {
        std::vector<std::string> out;
        std::vector<Widget*> open{root};
        while (!open.empty()) {
            Widget* w = open.back();
            open.pop_back();
            out.push_back(w->getName());
            for (engine::Node* child : w->getChildren())
                if (auto* cw = dynamic_cast<Widget*>(child)) open.push_back(cw);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    InputManager* input = nullptr;
};

// Each registration puts the prefix on again, so two calls turn a into Scr.Scr.a and a tree should
// be registered once. A null prefix leaves the names as they are.
TEST_F(InputPollingTest, RegistrationRenamesEveryButtonAndOnlyButtons) {
    struct Case {
        const char* name;
        const char* prefix;
        int registrations;
        std::vector<std::string> expected;
    } cases[] = {
        {"screen prefix", "Scr", 1, {"Scr.a", "Scr.b", "Scr.inner", "board", "box", "plain", "text"}},
        {"registered twice", "Scr", 2, {"Scr.Scr.a", "Scr.Scr.b", "Scr.Scr.inner", "board", "box", "plain", "text"}},
        {"no prefix", nullptr, 1, {"a", "b", "board", "box", "inner", "plain", "text"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layout* root = board();
        static_cast<Button*>(root->getChildByName("a"))->setTitleText("A");  // a "text" label, not a button
        for (int i = 0; i < c.registrations; ++i) input->setupTouchEvent(static_cast<Widget*>(root), c.prefix);
        EXPECT_EQ(names(root), c.expected);
    }
}

TEST_F(InputPollingTest, TapsThroughTheFramePumpRecordTouchedAndReleasedNames) {
    Layout* root = board();
    input->setupTouchEvent(static_cast<Widget*>(root), "Scr");
    host(root);
    Widget* a = root->getChildByName("Scr.a");
    // b sits inside box, and getChildByName would search only the direct children of root.
    Widget* b = engine::ui::seekWidgetByName(root, "Scr.b");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);

    tap(a);
    tap(a);  // released twice before anyone polls: once
    EXPECT_STREQ(input->getLastReleasedName(false), "Scr.a");
    EXPECT_STREQ(input->getLastReleasedName(false), "Scr.a");  // kept until cleared
    EXPECT_TRUE(input->isReleased(a, false));
    EXPECT_FALSE(input->isReleased(b, false));
    tap(b);  // a newer release replaces it
    EXPECT_STREQ(input->getLastTouchedName(false), "Scr.b");
    // Passing true clears the name once it has matched, so the lookup after it finds none.
    EXPECT_TRUE(input->isTouched(b, true));
    EXPECT_EQ(input->getLastTouchedName(false), nullptr);
    EXPECT_TRUE(input->isReleased(b, true));
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);

    // Pressed, then lifted outside: touched but never released.
    down(a->getWorldPosition());
    pump.step();
    // a spans x 150 to 250 and y 175 to 225, so this point is well outside it.
    up(Point(1100, 600));
    pump.step();
    EXPECT_STREQ(input->getLastTouchedName(false), "Scr.a");
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);

    // No longer listened to: taps leave no trace, names stay.
    input->reset();
    input->removeTouchEvent(root);
    tap(a);
    EXPECT_EQ(input->getLastTouchedName(false), nullptr);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_EQ(a->getName(), "Scr.a");
}

// Events are handed to touchEvent directly, without the dispatcher. Nothing is recorded for a
// disabled widget, a plain node or null, nor for MOVED and CANCELED on an enabled one; its ENDED
// event does leave a name.
TEST_F(InputPollingTest, OnlyEnabledWidgetsAreRecorded) {
    Button* enabled = button("Scr.on", Point());
    Button* disabled = button("Scr.off", Point());
    disabled->setEnabled(false);
    engine::Node* node = engine::Node::create();
    node->setName("Scr.node");
    input->touchEvent(disabled, engine::ui::TouchEventType::ENDED);
    input->touchEvent(node, engine::ui::TouchEventType::ENDED);
    input->touchEvent(static_cast<engine::Ref*>(nullptr), engine::ui::TouchEventType::ENDED);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    input->touchEvent(enabled, engine::ui::TouchEventType::MOVED);
    input->touchEvent(enabled, engine::ui::TouchEventType::CANCELED);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_EQ(input->getLastTouchedName(false), nullptr);
    input->touchEvent(enabled, engine::ui::TouchEventType::ENDED);
    EXPECT_STREQ(input->getLastReleasedName(false), "Scr.on");
}

// The widget passed in takes the prefix even when it is a panel, while below it only buttons do.
TEST_F(InputPollingTest, RegisteringOneWidgetNamesItWhateverItsKind) {
    Layout* root = board();
    root->setTouchEnabled(true);
    EXPECT_EQ(input->_setupTouchEventOne(root, 0, "Topics"), "Topics.board");
    EXPECT_EQ(root->getChildByName("box")->getName(), "box");  // only buttons below it
    EXPECT_NE(root->getChildByName("Topics.a"), nullptr);
    host(root);
    tap(Point(1000, 600));  // the panel itself, away from its buttons
    EXPECT_STREQ(input->getLastReleasedName(true), "Topics.board");

    Button* lone = button("lone", Point());
    EXPECT_EQ(input->_setupTouchEventOne(lone, 0, "Mnt"), "Mnt.lone");
    // The call returned Mnt.lone, so for a button the returned string is not the name it ends up
    // with; for a panel such as board the two agree.
    EXPECT_EQ(lone->getName(), "Mnt.Mnt.lone");  // a button is prefixed twice
    EXPECT_EQ(input->_setupTouchEventOne(nullptr, 0, "Mnt"), "");
    EXPECT_EQ(input->_setupTouchEventOne(button("keep", Point()), 0, nullptr), "keep");
}

// While the tutorial waits, a release is kept only if its name is in mAllowedNames. A permitted
// release empties the list and moves the script on, after which b is free as well. During
// maintenance the lock is skipped, so b passes and the list keeps its one entry.
TEST_F(InputPollingTest, TheTutorialDropsReleasesOfLockedButtonsUnlessTheServerIsDown) {
    Layout* root = board();
    input->setupTouchEvent(static_cast<Widget*>(root), "Scr");
    host(root);
    Widget* a = root->getChildByName("Scr.a");
    Widget* b = engine::ui::seekWidgetByName(root, "Scr.b");

    auto* tutorial = new TutorialManager();
    tutorial->mWaitState = 5;
    tutorial->mAllowedNames = {"Scr.a"};
    tutorial->mbAwaiting = true;
    tap(b);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastTouchedName(false), "Scr.b");  // touches are not locked

    MaintenanceInfo::getInstance()->mbMainte = true;
    tap(b);
    EXPECT_STREQ(input->getLastReleasedName(true), "Scr.b");
    EXPECT_EQ(tutorial->mAllowedNames.size(), 1u);  // the lock was not even asked
    MaintenanceInfo::getInstance()->mbMainte = false;

    tap(a);  // the awaited button: taken, and the tutorial moves on
    EXPECT_STREQ(input->getLastReleasedName(true), "Scr.a");
    EXPECT_TRUE(tutorial->mAllowedNames.empty());
    EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateEnded) << "the script went on (here to its end)";
    tap(b);
    EXPECT_STREQ(input->getLastReleasedName(true), "Scr.b");

    tutorial->mWaitState = 5;  // a later step waits again, with everything locked
    // This flag locks even a, whose release was taken a moment ago.
    tutorial->mbLockAll = true;
    tap(a);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
}

}  // namespace
