/*
 * Builds screens from one small layout and checks their scaling, placeholders, timer icons,
 * opening effect, touch naming and closing. TestScreen::create sets the switches and runs init,
 * which loads the layout and puts the screen's name in front of its buttons' names; a test then
 * adds the screen to the scene, steps frames and sends taps. Released buttons are read back by
 * name from the InputManager, which the screens of a test share, so a name left unread can leak
 * into a later check. The window has to be chosen before a screen is created, because the screen
 * fits itself to the window it finds.
 */
#include "GUI/GUIBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/ChrNode.h"
#include "Animation/Creator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/ui/CsltTimerIcon.h"
#include "GUI/GUINode.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "ScreenTestKit.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

using engine::Point;
using engine::Size;
using engine::ui::Widget;
using screentest::kDesignWindows;
using screentest::Window;

namespace {

constexpr const char* kLayout = "screen_base.ExportJson";

// A screen as the game's screens are made: its own constructor arguments,
// an update that runs, and the switches a subclass sets before init.
class TestScreen : public GUIBase {
public:
    // The swap switch is set between construction and init because init is where the timer icons
    // are replaced. A failed init releases the object's only reference and returns null. A
    // successful one hands it to the autorelease pool, so a test must add the screen to the scene
    // or retain it before stepping frames.
    static TestScreen* create(const std::string& name, int zOrder, int touchPriority, EGUIOpenEffect effect,
                              bool timerIconSwap = true, const std::string& layout = kLayout) {
        auto* screen = new TestScreen(name, layout, zOrder, touchPriority, effect);
        screen->setTimerIconSwapEnabled(timerIconSwap);
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    // Base init comes first, since it loads the widgets whose buttons setupTouchEvent renames. The
    // result of setupTouchEvent is ignored, so a screen is created even when no input manager
    // exists.
    bool init() override {
        if (!GUIBase::init()) return false;
        setupTouchEvent();
        scheduleUpdate();
        return true;
    }
    // Returns null for an unknown name. Once init has renamed the buttons, they are found as
    // "Scr.btn_ok" and no longer as "btn_ok".
    Widget* find(const std::string& name) const { return engine::ui::seekWidgetByName(getRootWidget(), name); }
    using GUIBase::mNumberFonts;

private:
    TestScreen(const std::string& name, const std::string& layout, int zOrder, int touchPriority,
               EGUIOpenEffect effect)
        : GUIBase(name, layout, Point(0.f, 0.f), zOrder, touchPriority, effect) {}
};

class GUIBaseTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        screentest::ScreenTest::SetUp();
        input = InputManager::getInstance();
    }
    // The root widget covers the window exactly: scale x fitted size.
    void expectCoversWindow(const GUIBase* screen, float scale) {
        const Size win = director()->getWinSize();
        Widget* root = screen->getRootWidget();
        // The tolerance is relative: a width of 2048 may be off by about 0.02, a scale of 1 by
        // 0.00001. The wanted value must be positive, or the tolerance would be negative.
        auto near = [](float got, float want) { EXPECT_NEAR(got, want, 1e-5f * want); };
        near(root->getScaleX(), scale);
        near(root->getScaleY(), scale);
        // The fitted size is the window measured in the root's own units: 2048x1536 at scale
        // 2048/960 gives 960x720. Size and scale must change together, or the root would no longer
        // match the window.
        near(screen->getFittedSize().width, win.width / scale);
        near(screen->getFittedSize().height, win.height / scale);
        near(root->getSize().width * scale, win.width);
        near(root->getSize().height * scale, win.height);
    }
    InputManager* input = nullptr;
};

TEST_F(GUIBaseTest, ScalesFollowTheWindowShape) {
    struct Case {
        float w, h;
        float widget, tablet, bg;
    } cases[] = {
        {960, 640, 1.f, 1.f, 1.f},
        {1136, 640, 1.f, 1.f, 1136.f / 960.f},
        {2048, 1536, 2048.f / 960.f, 1.5f, 2.4f},
        {1200, 700, 700.f / 640.f, 700.f / 640.f, 1.25f},
        {1920, 640, 1.f, 1.f, 2.f},          // 640 high: 1 whatever the width
        {960, 1280, 1.f, 1.f, 2.f},          // 960 wide: 1 whatever the height
        {1024, 768, 1024.f / 960.f, 1024.f / 960.f, 1.2f},
        {1280, 720, 720.f / 640.f, 720.f / 640.f, 1280.f / 960.f},
        {1440, 960, 1.5f, 1.5f, 1.5f},       // exactly 3:2 counts as narrow
        {6, 4, 1.f, 1.f, 1.f},               // vanishing scales fall back to 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        useWindow(Window{c.w, c.h});
        EXPECT_FLOAT_EQ(getWidgetScaleOnScreen(), c.widget);
        EXPECT_FLOAT_EQ(getSplashScale(), c.widget);
        EXPECT_FLOAT_EQ(getTabletWidgetScaleOnScreen(), c.tablet);
        EXPECT_FLOAT_EQ(getBgScaleOnScreen(), c.bg);
    }
}

TEST_F(GUIBaseTest, LayoutIsLoadedAndFittedAtEachDesignWindow) {
    // Entry i belongs to kDesignWindows[i], so both arrays have to keep the same order.
    const float expectedScale[] = {1.f, 1.f, 2048.f / 960.f};
    for (int i = 0; i < 3; ++i) {
        const Window& window = kDesignWindows[i];
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        useWindow(window);
        TestScreen* screen = TestScreen::create("CsltTown", 7, 10, GUI_OPEN_EFFECT_NONE);
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        Widget* root = screen->getRootWidget();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getName(), "screen_root");
        EXPECT_EQ(root->getLocalZOrder(), 7);
        EXPECT_EQ(screen->getTouchPriority(), 10);
        EXPECT_EQ(root->getPosition(), Point(0.f, 0.f));
        expectCoversWindow(screen, expectedScale[i]);
        // The layout's 960x640 design sits inside the window: its far button
        // stays on screen.
        const Point farButton = screen->find("CsltTown.btn_close")->getWorldPosition();
        EXPECT_LT(farButton.x, window.width);
        EXPECT_LT(farButton.y, window.height);
        // At 2048x1536 this is 880 * 2048 / 960 = 1877.33, still left of the edge at 2048.
        EXPECT_FLOAT_EQ(farButton.x, 880.f * expectedScale[i]);
        screen->removeFromParent();
    }
}

TEST_F(GUIBaseTest, EveryLabelGetsTheDefaultFont) {
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(screen, nullptr);
    for (const char* name : {"title", "text", "centre_count"}) {
        SCOPED_TRACE(name);
        auto* label = dynamic_cast<engine::ui::Label*>(screen->find(name));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    }
}

// A placeholder name starts with NL_, NR_, NC_, SL_, SR_, SC_, null or bg_null. The match is
// case-sensitive and bound to the start, so nl_lower and xNL_ are ordinary names, and NL fails for
// want of the underscore.
TEST_F(GUIBaseTest, PlaceholderRuleClearsOnlyPlaceholdersOwnDrawing) {
    struct Case {
        const char* name;
        bool placeholder;
    } cases[] = {
        {"NL_left", true},   {"NR_right", true},   {"NC_centre", true}, {"SL_small", true},
        {"SR_small", true},  {"SC_small", true},   {"null", true},      {"null_area", true},
        {"bg_null", true},   {"bg_null_frame", true},
        {"NL", false},       {"nul", false},       {"bg_nul", false},   {"nl_lower", false},
        {"xNL_", false},     {"title", false},     {"icon_frame", false},
    };
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GUIBase::isPlaceholderName(c.name), c.placeholder);
        Widget* w = screen->find(c.name);
        ASSERT_NE(w, nullptr);
        if (c.placeholder) {
            EXPECT_EQ(w->getOpacity(), 0);
            EXPECT_TRUE(w->isVisible());  // kept as an anchor and hit area
        } else {
            // xNL_ has an opacity of 200 in the layout, so this also checks that a widget the rule
            // passes over keeps its own value instead of being set to 255.
            EXPECT_EQ(w->getOpacity(), std::string(c.name) == "xNL_" ? 200 : 255);
        }
    }
    // A text inside a placeholder still shows.
    EXPECT_EQ(screen->find("centre_count")->getOpacity(), 255);

    // The rule on its own, with short and empty names.
    for (const char* name : {"", "N", "NL", "nu", "nul", "bg_", "bg_nul"}) {
        SCOPED_TRACE(name);
        engine::ui::Widget* w = Widget::create();
        w->setName(name);
        EXPECT_FALSE(GUIBase::clearRectOpacity(w));
        EXPECT_EQ(w->getOpacity(), 255);
    }
    EXPECT_FALSE(GUIBase::clearRectOpacity(nullptr));
}

// The swap needs both graphicRender at 0 and the switch on. An image that qualifies receives a
// CsltTimerIcon child under a fixed name and stays in place as its parent.
TEST_F(GUIBaseTest, StaticTimerIconsBecomeTheTownClockUnlessSwitchedOff) {
    struct Case {
        const char* name;
        int graphicRender;
        bool swap;
        bool replaced;
    } cases[] = {
        {"default", 0, true, true},
        {"graphics option set", 1, true, false},
        {"swap off before init", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The player info outlives each pass of the loop and is read during create, so every case
        // writes it first.
        CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = c.graphicRender;
        TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE, c.swap);
        ASSERT_NE(screen, nullptr);
        for (const char* name : {"icon_time", "icon_time_inner", "icon_time_list"}) {
            SCOPED_TRACE(name);
            Widget* image = screen->find(name);
            ASSERT_NE(image, nullptr);
            auto* icon = dynamic_cast<CsltTimerIcon*>(image->getChildByName(CsltTimerIcon::kName));
            EXPECT_EQ(icon != nullptr, c.replaced);
            if (icon) {
                EXPECT_EQ(icon->getImageView(), image);
            }
        }
        EXPECT_EQ(screen->find("icon_frame")->getChildByName(CsltTimerIcon::kName), nullptr);
        EXPECT_EQ(screen->getRootWidget()->getChildByName(CsltTimerIcon::kName), nullptr);
    }
}

// The animation is reached link by link: the image holds a CsltTimerIcon, whose single child is a
// GUINode wrapping a CslTown::ObjNode, which gives access to the ChrNode. Each link is asserted
// before the next is followed, because a null one would crash the test.
TEST_F(GUIBaseTest, TheClockPictureBecomesTheTurningClockAnimationThatCanStandStill) {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    // The models have to be ready before the screen exists, since its init puts in the icons that
    // use them.
    creator->init();
    ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
    creator->setUpCrMdlModels();
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 0;
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    Widget* image = screen->find("icon_time");
    ASSERT_NE(image, nullptr);
    auto* icon = dynamic_cast<CsltTimerIcon*>(image->getChildByName(CsltTimerIcon::kName));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(image->getOpacity(), 0) << "the still picture gives way";
    ASSERT_EQ(icon->getChildrenCount(), 1u);
    auto* wrapped = dynamic_cast<GUINode*>(icon->getChildren().front());
    ASSERT_NE(wrapped, nullptr);
    auto* clock = dynamic_cast<CslTown::ObjNode*>(wrapped->getNode());
    ASSERT_NE(clock, nullptr);
    AEAnm::ChrNode* anm = clock->getAnmNode();
    ASSERT_NE(anm, nullptr);
    EXPECT_EQ(anm->getCurrentAnmName(), "clock");
    ASSERT_GT(anm->getAnmFrameCount(), 2);
    const int first = anm->getCurrentFrame();
    // Waits for a change instead of counting steps, as one animation frame may last longer than
    // one step of the pump.
    ASSERT_TRUE(pump.runUntil([&] { return anm->getCurrentFrame() != first; }, 5)) << "the hand turns";
    icon->setAnmEnabled(false);
    pump.step();
    // The reference frame is read one step after the switch, so the three steps that follow all
    // start with the animation already off.
    const int held = anm->getCurrentFrame();
    pump.step(3);
    EXPECT_EQ(anm->getCurrentFrame(), held) << "stands still";
    icon->setAnmEnabled(true);
    ASSERT_TRUE(pump.runUntil([&] { return anm->getCurrentFrame() != held; }, 5)) << "and turns again";
}

// replaceTimerIcon searches below the widget it is given and does not consider that widget itself.
// Passing icon_time therefore changes nothing, while passing panel_timer converts the
// icon_time_inner inside it.
TEST_F(GUIBaseTest, TheWidgetPassedToTheSwapIsOnlySearched) {
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE, false);
    ASSERT_NE(screen, nullptr);
    Widget* image = screen->find("icon_time");
    screen->setTimerIconSwapEnabled(true);
    screen->replaceTimerIcon(image);
    EXPECT_EQ(image->getChildByName(CsltTimerIcon::kName), nullptr);
    screen->replaceTimerIcon(screen->find("panel_timer"));
    EXPECT_NE(screen->find("icon_time_inner")->getChildByName(CsltTimerIcon::kName), nullptr);
}

TEST_F(GUIBaseTest, MissingLayoutFailsAndAnEmptyOneHasNoRoot) {
    EXPECT_EQ(GUIBase::create("Scr", "no_such_layout.ExportJson", Point(), 0, 10), nullptr);
    GUIBase* empty = GUIBase::create("Scr", "", Point(), 0, 10);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getRootWidget(), nullptr);
    // Having no root is not a failure: nothing can be registered, yet the call reports true. With
    // no input manager it reports false.
    EXPECT_TRUE(empty->setupTouchEvent());
    empty->updateScale();  // nothing to scale
    GUIBase* plain = GUIBase::create("Scr", kLayout, Point(30.f, 40.f), 3, 20);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRootWidget()->getPosition(), Point(30.f, 40.f));
    EXPECT_EQ(plain->getOpenEffectState(), GUIBase::OPEN_EFFECT_IDLE);
}

// The effect starts at 0.85 of the window scale and grows to 1 over 0.2 s, which is 0.025 per pump
// step and about six steps. At 2048x1536 the first step takes the scale from 1.8133 to 1.8667 and
// the fitted width from 1129.4 down to 1097.1, so their product stays 2048.
TEST_F(GUIBaseTest, OpenEffectGrowsTheScreenFrameByFrameAndKeepsItCovered) {
    for (const Window& window : kDesignWindows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        useWindow(window);
        const float s = getWidgetScaleOnScreen();
        TestScreen* screen = TestScreen::create("Opening", 0, 10, GUI_OPEN_EFFECT_SCALE);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getOpenEffectState(), GUIBase::OPEN_EFFECT_OPENING);
        expectCoversWindow(screen, 0.85f * s);  // already small before the first frame
        scene->addChild(screen);
        screen->setTouchEnabled(false);  // the end of the effect gives touch back

        const float expected[] = {0.875f, 0.9f, 0.925f, 0.95f, 0.975f};
        for (float factor : expected) {
            pump.step();
            SCOPED_TRACE(factor);
            expectCoversWindow(screen, factor * s);
            EXPECT_EQ(screen->getOpenEffectState(), GUIBase::OPEN_EFFECT_OPENING);
        }
        // The frame at (or just after) 0.2 s lands exactly on the window scale.
        pump.runUntil([&] { return screen->getOpenEffectState() == GUIBase::OPEN_EFFECT_IDLE; }, 2);
        // Compared exactly, unlike the steps before: the last frame has to assign the window scale
        // itself, because a sum of small steps could miss it by a rounding error.
        EXPECT_EQ(screen->getRootWidget()->getScaleX(), s);
        expectCoversWindow(screen, s);
        EXPECT_TRUE(screen->isTouchEnabled());
        pump.step(3);
        expectCoversWindow(screen, s);
        screen->removeFromParent();
    }
}

TEST_F(GUIBaseTest, UpdateScaleMultipliesTheExtraFactorIn) {
    useWindow(kDesignWindows[2]);
    const float s = getWidgetScaleOnScreen();
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(screen, nullptr);
    // The window scale is 2048 / 960 = 2.1333 and the factor 1.8 / 2.1333 = 0.84375, so the root
    // ends at 1.8 and the fitted size becomes about 1137.8x853.3.
    screen->setExtraScaleFactor(1.8f / s);  // the defence editors' cap
    screen->updateScale();
    expectCoversWindow(screen, 1.8f);
}

// A frame runs after each press and each release before the names are read. A press alone fills
// only the touched name; the released name appears once the finger lifts on the same button.
TEST_F(GUIBaseTest, ButtonsAreNamedAfterTheScreenAndReleasesArePolled) {
    for (const Window& window : kDesignWindows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        useWindow(window);
        // Drops names recorded in the previous window, which could otherwise upset the checks of
        // this one.
        input->reset();
        TestScreen* screen = TestScreen::create("CsltShop", 0, 10, GUI_OPEN_EFFECT_NONE);
        ASSERT_NE(screen, nullptr);
        scene->addChild(screen);
        pump.step();
        for (const char* name : {"CsltShop.btn_ok", "CsltShop.btn_close", "CsltShop.item_btn", "CsltShop.btn_deep"}) {
            SCOPED_TRACE(name);
            Widget* button = screen->find(name);
            ASSERT_NE(button, nullptr);
            down(button->getWorldPosition());
            pump.step();
            EXPECT_STREQ(input->getLastTouchedName(false), name);
            EXPECT_EQ(input->getLastReleasedName(false), nullptr);
            up(button->getWorldPosition());
            pump.step();
            EXPECT_STREQ(input->getLastReleasedName(false), name);
            // Passing false only looks at the name, passing true also clears it. Clearing here is
            // what lets the next button start with no released name.
            EXPECT_STREQ(input->getLastReleasedName(true), name);
            EXPECT_EQ(input->getLastReleasedName(true), nullptr);
        }
        // Widgets that are not buttons keep their names.
        EXPECT_NE(screen->find("title"), nullptr);
        EXPECT_NE(screen->find("text"), nullptr);
        EXPECT_NE(screen->find("icon_time"), nullptr);
        screen->removeFromParent();
        pump.step();
    }
}

// Both screens come from one layout, so their btn_ok buttons share a spot and priority decides who
// gets the tap: -200 is asked before 10. The prefix in the released name tells which screen
// answered.
TEST_F(GUIBaseTest, SmallerTouchPriorityIsAskedFirstAndScreensKeepToTheirNames) {
    TestScreen* town = TestScreen::create("CsltTown", 0, 10, GUI_OPEN_EFFECT_NONE);
    TestScreen* dialog = TestScreen::create("ErrorDlg", 0, -200, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(town, nullptr);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(town);
    scene->addChild(dialog);
    pump.step();
    // The same layout button under both: the dialog's priority takes it.
    tap(town->find("CsltTown.btn_ok"));
    EXPECT_STREQ(input->getLastReleasedName(true), "ErrorDlg.btn_ok");

    // A screen whose touch is off passes every touch on.
    dialog->setTouchEnabled(false);
    EXPECT_FALSE(dialog->ccTouchBegan(nullptr, nullptr));
    tap(town->find("CsltTown.btn_ok"));
    EXPECT_STREQ(input->getLastReleasedName(true), "CsltTown.btn_ok");

    // Hidden behind priority 1000 and shown again at the stored priority.
    dialog->setTouchEnabled(true);
    // 1000 is larger than the town's 10, so the town is now asked first although the dialog was
    // added to the scene later. restoreTouchPrio then brings back the -200 given at creation.
    dialog->setTouchPriority(1000);
    tap(town->find("CsltTown.btn_ok"));
    EXPECT_STREQ(input->getLastReleasedName(true), "CsltTown.btn_ok");
    dialog->restoreTouchPrio();
    EXPECT_EQ(dialog->getTouchPriority(), -200);
    tap(town->find("CsltTown.btn_ok"));
    EXPECT_STREQ(input->getLastReleasedName(true), "ErrorDlg.btn_ok");
}

// The screens are created in a different order from the one expected, and the one that answers is
// closed after its tap, so each round uncovers the next priority. This checks how the touch
// constants rank, not their values.
TEST_F(GUIBaseTest, ScreensMadeByTheConventionsTakeTouchesInPriorityOrder) {
    struct Kind {
        const char* name;
        int z;
        int priority;
        EGUIOpenEffect effect;
    } kinds[] = {
        {"FieldBar", 0, GUIBase::kTouchPriorityFieldBar, GUI_OPEN_EFFECT_NONE},
        {"Window", 0, GUIBase::kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE},
        {"ErrorDlg", GUIBase::kZOrderErrorDialog, GUIBase::kTouchPriorityTopDialog, GUI_OPEN_EFFECT_SCALE},
        {"Tips", 0, GUIBase::kTouchPriorityTips, GUI_OPEN_EFFECT_NONE},
        {"Dialog", GUIBase::kZOrderDialog, GUIBase::kTouchPriorityDialog, GUI_OPEN_EFFECT_SCALE},
        {"Shuffle", 0, GUIBase::kTouchPriorityBattlePiece, GUI_OPEN_EFFECT_SCALE},
    };
    std::vector<TestScreen*> screens;
    for (const Kind& k : kinds) {
        TestScreen* screen = TestScreen::create(k.name, k.z, k.priority, k.effect);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getRootWidget()->getLocalZOrder(), k.z);
        EXPECT_EQ(screen->getOpenEffectState(), k.effect == GUI_OPEN_EFFECT_SCALE ? 1 : 0);
        scene->addChild(screen);
        screens.push_back(screen);
    }
    // An opening takes about six steps, so ten are enough.
    pump.step(10);  // every open effect is over
    const char* expectedOrder[] = {"ErrorDlg", "Shuffle", "Dialog", "Window", "Tips", "FieldBar"};
    for (const char* expected : expectedOrder) {
        SCOPED_TRACE(expected);
        tap(Point(200.f, 100.f));  // every screen's btn_ok is there
        EXPECT_EQ(input->getLastReleasedName(true), std::string(expected) + ".btn_ok");
        for (auto it = screens.begin(); it != screens.end(); ++it) {
            // The name is compared before guiClose, because the pointer must not be used once the
            // screen is gone. Erasing invalidates the iterator, hence the break. A screen left
            // open would take the next tap again and fail that round.
            if ((*it)->getScreenName() != expected) continue;
            (*it)->guiClose();  // the scene held the last reference
            screens.erase(it);
            break;
        }
    }
}

// These calls have to clear the released name, otherwise a screen that polls it without clearing
// would handle the same release again on the next frame.
TEST_F(GUIBaseTest, AcknowledgingAButtonClearsTheReleasedName) {
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(screen, nullptr);
    using Ack = void (*)(GUIBase*);
    const Ack acks[] = {
        [](GUIBase* s) { s->accept(true); },  [](GUIBase* s) { s->accept(false); },
        [](GUIBase* s) { s->acceptCloseVoice2(); }, [](GUIBase* s) { s->cancel(); },
        [](GUIBase* s) { s->refuse(); },
    };
    for (Ack ack : acks) {
        // Records the release by name alone, without a widget or a frame, so each pass has a name
        // to clear.
        input->touchEvent("Scr.btn_ok", InputManager::TOUCH_EVENT_ENDED);
        ack(screen);
        EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    }
}

TEST_F(GUIBaseTest, WithoutAnInputManagerNothingIsRegistered) {
    delete Singleton<InputManager>::mpInstance;
    // The fixture's pointer would dangle after the delete.
    input = nullptr;
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->setupTouchEvent());
    EXPECT_NE(screen->find("btn_ok"), nullptr);  // not renamed
    screen->accept(true);                        // harmless
}

// Positions are summed in design units and then stretched by width/1136 and height/640 separately.
// At 2048x1536 btn_deep sums to (660, 250) and becomes about (1189.9, 600). The null-stop version
// leaves out null_group at (600, 200), which gives (60, 50) before stretching; a widget with null
// in its own name yields (0, 0).
TEST_F(GUIBaseTest, ScreenPositionsScaleToA1136By640Design) {
    for (const Window& window : kDesignWindows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        useWindow(window);
        TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
        ASSERT_NE(screen, nullptr);
        const float sx = window.width / 1136.f;
        const float sy = window.height / 640.f;
        struct Case {
            const char* name;
            Point full;      // design-unit sum up the widget parents
            Point nullStop;  // the same, stopping at a name with "null"
        } cases[] = {
            {"Scr.btn_ok", Point(200, 100), Point(200, 100)},
            {"Scr.btn_deep", Point(660, 250), Point(60, 50)},
            {"inner", Point(610, 220), Point(10, 20)},
            {"null_group", Point(600, 200), Point(0, 0)},
            {"null_area", Point(370, 20), Point(0, 0)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Widget* w = screen->find(c.name);
            ASSERT_NE(w, nullptr);
            const Point full = GUIBase::getScreenPos(w);
            const Point stop = GUIBase::getScreenPosNullReturn(w);
            EXPECT_FLOAT_EQ(full.x, c.full.x * sx);
            EXPECT_FLOAT_EQ(full.y, c.full.y * sy);
            EXPECT_FLOAT_EQ(stop.x, c.nullStop.x * sx);
            EXPECT_FLOAT_EQ(stop.y, c.nullStop.y * sy);
        }
    }
    EXPECT_EQ(GUIBase::getScreenPos(nullptr), Point(0.f, 0.f));
}

TEST_F(GUIBaseTest, CloseRemovesTheScreenAtOnceAndLayoutActionsAreHooks) {
    TestScreen* screen = TestScreen::create("Scr", 0, 10, GUI_OPEN_EFFECT_NONE);
    ASSERT_NE(screen, nullptr);
    scene->addChild(screen);
    // The base playAction answers true without starting an action, so stopAction has nothing to
    // stop.
    EXPECT_TRUE(screen->playAction("stay"));
    EXPECT_FALSE(screen->stopAction());  // nothing is playing

    // A layout action it runs is stopped where it stands.
    ASSERT_TRUE(screen->runLayoutAction(engine::MoveBy::create(1.f, Point(100.f, 0.f))));
    pump.step(3);
    const float x = screen->getPositionX();
    EXPECT_GT(x, 0.f);
    EXPECT_EQ(screen->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(screen->stopAction());
    EXPECT_EQ(screen->getNumberOfRunningActions(), 0u);
    pump.step(3);
    EXPECT_FLOAT_EQ(screen->getPositionX(), x);
    EXPECT_FALSE(screen->stopAction()) << "forgotten once stopped";
    // One that has ended is not reported as stopped.
    screen->runLayoutAction(engine::DelayTime::create(0.05f));
    // Five steps outlast the 0.05 s delay. The screen has to notice that the action it remembers
    // is over, or stopAction would claim to have stopped it.
    pump.step(5);
    EXPECT_FALSE(screen->stopAction());
    // Without this reference guiClose would destroy the screen, and the getParent check after it
    // would read freed memory; the release at the end gives the reference back.
    screen->retain();  // past the frames its scene is its only owner
    screen->guiClose();
    EXPECT_EQ(screen->getParent(), nullptr);
    screen->release();
}

}  // namespace
