// The town's interface pieces over the field: the shared window frame, the
// building menu and the tutorial's spotlight, on the town controller of the
// menu tests.
#include <gtest/gtest.h>

#include "CastleTown/BldgUI.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "engine/ui/Label.h"
#include "CastleTown/ui/CsltSpotLight.h"
#include "GUI/InputManager.h"
#include "GUI/BasisIcon.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "support/WidgetTap.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/TextManager.h"
#include "Tutorial/TutorialManager.h"
#include "engine/input/KeypadDispatcher.h"
#include "TownMenuKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

// Drives the town's interface pieces the way a player or the tutorial would and reads back what
// they report. A test makes a frame, a menu or a spotlight, hangs it under the fixture's interface
// layer, sends it a released name, a real tap or the back key, and compares its state, positions
// and opacities. The window frame picks its input up while the pump steps a frame, so its reports
// are read after a step; the menu's back key is read at once. Released names and back key layers
// live in the shared input manager, so tests clear or release what they leave there before the
// next case.
class TownInterfaceTest : public apitest::TownMenuTest {
protected:
    // The interface's models ("AnmETC.json"), which the menu buttons draw.
    static bool loadInterfaceModels() {
        // The order matters: init comes first, the file is appended to what it sets up, and the
        // models are built last from the appended data. The result is false when the file can't be
        // appended, so callers assert on it before they build a button.
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        if (!creator->appendByJson("AnmETC.json")) return false;
        creator->setUpCrMdlModels();
        return true;
    }
    CslTownBasisWindow* putFrame() {
        // A failed create is handed on as null instead of being added, and each caller asserts on
        // it first. The 10 is the order from which the frame places itself and its background.
        CslTownBasisWindow* frame = CslTownBasisWindow::create();
        if (frame) frame->addTo(gui, 10);
        return frame;
    }
    void release(const char* name) {
        // The name goes straight to the input manager as an ended touch, with no widget and no hit
        // test involved. That lets a test release names that no button carries, such as a cut or
        // lengthened one.
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    // The title text in the frame's title place.
    static GUIStFont* titleFont(CslTownBasisWindow* frame) {
        // Null stands for three cases: no title line, no title place in it, or no decorated text
        // in the place. A caller asserts on the result before reading the text.
        if (!frame->getTitleLine()) return nullptr;
        engine::ui::Widget* place = GUIBase::getChildByNameRec(frame->getTitleLine()->getRootWidget(), "center_title");
        if (!place) return nullptr;
        for (engine::Node* child : place->getChildren())
            if (auto* font = dynamic_cast<GUIStFont*>(child)) return font;
        return nullptr;
    }
    // The key takes the director's dispatcher, as a key press would, so the layer rules of the
    // input manager apply to it.
    void backKey() { engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); }
    // The spot is added with the order it was created with, so that order is what decides its
    // place among the layer's children.
    CsltSpotLight* putSpot(int x, int y, float scale) {
        CsltSpotLight* spot = CsltSpotLight::create(x, y, CsltSpotLight::kZOrder, scale);
        if (spot) gui->addChild(spot, spot->getLocalZOrder());
        return spot;
    }
    // A missing child gives -1, which no expected opacity equals, so a strip that was not built
    // fails the check for 0 instead of passing as fully clear.
    static int opacityOf(CsltSpotLight* spot, int tag) {
        engine::Node* child = spot->getRoot()->getChildByTag(tag);
        return child ? child->getOpacity() : -1;
    }
    // The root carries the scaling and the children carry the fading, so both must have run out.
    // The loop relies on the tags from TAG_SPOT to TAG_UPPER being consecutive and on each of
    // those children existing, as it reads them without a null check.
    bool settled(CsltSpotLight* spot) const {
        if (spot->getRoot()->getNumberOfRunningActions() > 0) return false;
        for (int tag = CsltSpotLight::TAG_SPOT; tag <= CsltSpotLight::TAG_UPPER; ++tag)
            if (spot->getRoot()->getChildByTag(tag)->getNumberOfRunningActions() > 0) return false;
        return true;
    }
};

// The whole life of a spot at scale 2: it waits at 2 * 1.5 = 3 with opacity 0, shrinks to 2 while
// it fades in, and returns to 3 and 0 on closing. The picture ends at opacity 224 and the four
// strips at 168, so the two are checked apart.
TEST_F(TownInterfaceTest, ASpotlightStartsClearAndLargeOpensOntoItsSpotAndClosesWideAgain) {
    CsltSpotLight* spot = putSpot(200, 150, 2.f);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->getLocalZOrder(), 50000);
    EXPECT_EQ(spot->getRoot()->getPosition(), engine::Point(200.f, 150.f));
    EXPECT_FLOAT_EQ(spot->getRoot()->getScale(), 3.f) << "1.5 times the spot scale until opened";
    for (int tag = CsltSpotLight::TAG_SPOT; tag <= CsltSpotLight::TAG_UPPER; ++tag) EXPECT_EQ(opacityOf(spot, tag), 0);
    spot->open();
    ASSERT_TRUE(pump.runUntil([&] { return settled(spot); }, 300));
    // Frames are turned into seconds by the pump's frame length. The 0.07 leaves room for the few
    // frames at which the actions start and are seen to have ended.
    EXPECT_NEAR(static_cast<float>(pump.framesStepped()) * testkit::FramePump::kFrameSeconds, 0.5f, 0.07f);
    EXPECT_FLOAT_EQ(spot->getRoot()->getScale(), 2.f);
    EXPECT_EQ(opacityOf(spot, CsltSpotLight::TAG_SPOT), 224);
    for (int tag = CsltSpotLight::TAG_LEFT; tag <= CsltSpotLight::TAG_UPPER; ++tag) EXPECT_EQ(opacityOf(spot, tag), 168);
    spot->close();
    ASSERT_TRUE(pump.runUntil([&] { return settled(spot); }, 300));
    EXPECT_FLOAT_EQ(spot->getRoot()->getScale(), 3.f);
    for (int tag = CsltSpotLight::TAG_SPOT; tag <= CsltSpotLight::TAG_UPPER; ++tag) EXPECT_EQ(opacityOf(spot, tag), 0);
    // A point is truncated to whole numbers.
    CsltSpotLight* other = CsltSpotLight::create(engine::Point(10.9f, -3.7f), 7, 1.f);
    ASSERT_NE(other, nullptr);
    // Truncation goes towards zero: 10.9 becomes 10 and -3.7 becomes -3, where rounding down would
    // give -4.
    EXPECT_EQ(other->getRoot()->getPosition(), engine::Point(10.f, -3.f));
    EXPECT_EQ(other->getLocalZOrder(), 7);
}

// An odd sized picture shows how the halves are taken: 101 / 2 counts as 50 and 77 / 2 as 38, not
// 50.5 and 38.5. The strips start at those whole numbers, so they overlap the picture's edge by
// half a unit instead of leaving a gap.
TEST_F(TownInterfaceTest, TheStripsMeetAnOddSpotsTruncatedHalvesAndMoveWithTheRoot) {
    // A spot picture of 101 x 77 in place of the sample's.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet is read before the picture is exchanged, so the name already has its sample frame,
    // whose texture the odd frame borrows. Adding a frame under the same name then puts the odd
    // one in its place for the spot made below.
    frames->addSpriteFramesWithFile(CsltSpotLight::kSheet);
    engine::SpriteFrame* sample = frames->spriteFrameByName(CsltSpotLight::kFrame);
    ASSERT_NE(sample, nullptr);
    engine::SpriteFrame* odd = engine::SpriteFrame::createWithTexture(sample->getTexture(), engine::Rect(0, 0, 101, 77));
    ASSERT_NE(odd, nullptr);
    frames->addSpriteFrame(odd, CsltSpotLight::kFrame);
    CsltSpotLight* spot = putSpot(0, 0, 1.f);
    ASSERT_NE(spot, nullptr);
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // Strips are twice the frame size, so they still reach past the window's edge when the spot
    // stands near a corner. With a frame 960 wide W is 1920, and the left strip's middle lies at
    // -50 - 960 = -1010, its right edge at -50.
    const float W = frame.width * 2.f, H = frame.height * 2.f;
    engine::Node* root = spot->getRoot();
    const struct {
        int tag;
        engine::Point at;
        engine::Size size;
    } strips[] = {{CsltSpotLight::TAG_LEFT, {-50.f - W / 2.f, 0.f}, {W, 77.f}},
                  {CsltSpotLight::TAG_LOWER, {0.f, -38.f - H / 2.f}, {W, H}},
                  {CsltSpotLight::TAG_RIGHT, {50.f + W / 2.f, 0.f}, {W, 77.f}},
                  {CsltSpotLight::TAG_UPPER, {0.f, 38.f + H / 2.f}, {W, H}}};
    // The left and right strips are as high as the picture, 77, while the lower and upper ones
    // take the full W by H. Together they leave just the picture's own rectangle open.
    for (const auto& s : strips) {
        SCOPED_TRACE(s.tag);
        auto* strip = dynamic_cast<engine::Sprite*>(root->getChildByTag(s.tag));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getPosition(), s.at);
        EXPECT_EQ(strip->getContentSize(), s.size);
        EXPECT_EQ(strip->getColor(), engine::Color3B(0, 0, 0));
    }
    EXPECT_EQ(root->getChildByTag(CsltSpotLight::TAG_SPOT)->getPosition(), engine::Point(0.f, 0.f));
    // The move runs as an action on the root alone. The strips' positions are relative to the
    // root, so they must read the same afterwards as before.
    spot->move(engine::Point(320.f, 240.f));
    ASSERT_TRUE(pump.runUntil([&] { return root->getNumberOfRunningActions() == 0; }, 300));
    EXPECT_EQ(root->getPosition(), engine::Point(320.f, 240.f));
    for (const auto& s : strips) EXPECT_EQ(root->getChildByTag(s.tag)->getPosition(), s.at) << "the strips ride along";
    // The cache is a singleton, so the odd picture is taken out again; otherwise a spot made later
    // could be built from 101 x 77.
    frames->removeSpriteFrameByName(CsltSpotLight::kFrame);
}


// The background is a node of its own, 100 below the frame, which leaves room for content between
// the two. Opening takes a back key layer and closing gives it back, so a frame opened twice must
// not hold two layers: one close would then leave one behind and block the key for whatever lies
// beneath.
TEST_F(TownInterfaceTest, TheFramesBackgroundLiesAt10ItselfAt110AndOpeningTakesTheNewestBackKeyLayer) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getBGZ(), 10);
    EXPECT_EQ(frame->getLocalZOrder(), 110);
    ASSERT_NE(frame->getBackgroundNode(), nullptr);
    EXPECT_EQ(frame->getBackgroundNode()->getLocalZOrder(), 10);
    EXPECT_FALSE(frame->isVisible()) << "closed from the start";
    InputManager* input = InputManager::getInstance();
    // Layers are counted against the number found here, so the check does not depend on how many
    // the town already holds.
    const size_t layers = input->getLayerIDArr().size();
    frame->open(true, false, true);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->getBackgroundNode()->isVisible()) << "the background by its flag";
    EXPECT_EQ(input->getLayerIDArr().size(), layers + 1);
    // Being allowed the back key needs both the frame's priority and its layer id, and the layer
    // just taken is the newest one.
    EXPECT_TRUE(input->isAllowedBackButton(CslTownBasisWindow::kTouchPriority, frame->getLayerID()));
    frame->open(true, true, true);
    EXPECT_TRUE(frame->getBackgroundNode()->isVisible());
    EXPECT_EQ(input->getLayerIDArr().size(), layers + 1) << "opened again, still one layer";
    frame->close(true);
    EXPECT_EQ(input->getLayerIDArr().size(), layers);
    // An id of 0 means that no layer is held.
    EXPECT_EQ(frame->getLayerID(), 0);
    EXPECT_FALSE(frame->getBackgroundNode()->isVisible());
}

// The frame compares the beginning of a released name: 20 characters for "CsltBWin.window_back"
// and 21 for "CsltBWin.window_close". A longer name such as "CsltBWin.window_closeX" therefore
// counts as close, while "CsltBWin.window_clos", one character short, belongs to neither button
// and stays for the screen that owns the frame.
TEST_F(TownInterfaceTest, ReleasedNamesAreTheFramesByTheirFirst20And21Characters) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    const struct {
        const char* name;
        bool back, close, left;  // left: the name stays for the screen
    } cases[] = {{"CsltBWin.window_back", true, false, false},
                 {"CsltBWin.window_back_2", true, false, false},
                 {"CsltBWin.window_close", false, true, false},
                 {"CsltBWin.window_closeX", false, true, false},
                 {"CsltBWin.window_clos", false, false, true},
                 {"CsltBWin.window_bac", false, false, true},
                 {"CsltLab.window_back", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame->open(true, true, true);
        release(c.name);
        pump.step(1);
        EXPECT_EQ(frame->isBackPushed(), c.back);
        EXPECT_EQ(frame->isClosePushed(), c.close);
        // Asked with false, the input manager keeps the name, so this look does not change what is
        // left. Null means that the frame has used the name up.
        const char* last = InputManager::getInstance()->getLastReleasedName(false);
        EXPECT_EQ(last != nullptr, c.left);
        // A name that the frame left alone is dropped here, or it would still be there in the next
        // case and be taken for that case's result.
        InputManager::getInstance()->clearLastReleased();
        frame->close(true);
        EXPECT_EQ(frame->isBackPushed(), c.back) << "the reports stay until the next open";
        EXPECT_EQ(frame->isClosePushed(), c.close);
    }
    // Closing keeps the reports so that a screen can still read which button closed the frame;
    // opening is what resets them.
    frame->open(true, true, true);
    EXPECT_FALSE(frame->isBackPushed());
    EXPECT_FALSE(frame->isClosePushed());
}

// Two separate conditions decide whether the frame reports a button: the back key must find the
// frame's layer on top, and the tutorial must not hold its lock. The released buttons are held
// back by the lock as well, which is why both ways of leaving are tried under it.
TEST_F(TownInterfaceTest, TheBackKeyIsTheFramesOnlyOnTheNewestLayerAndBothButtonsWaitWhileTheTutorialLocksTheFrame) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    frame->open(true, true, true);
    InputManager* input = InputManager::getInstance();
    // A layer taken here stands for a dialog opened above the frame. It is released with the same
    // priority and id, after which the frame's layer is the newest again.
    const int dialog = input->getLayerID(5);
    backKey();
    pump.step(1);
    EXPECT_FALSE(frame->isBackPushed()) << "a layer over the frame owns the key";
    input->releaseLayerID(5, dialog);
    backKey();
    pump.step(1);
    EXPECT_TRUE(frame->isBackPushed());

    useTutorial(5, false);
    ASSERT_TRUE(tutorial->isBasisLocked());
    // The frame is opened again to reset the back report left true by the step above; without this
    // the check under the lock would read the old press.
    frame->open(true, true, true);
    backKey();
    release(CslTownBasisWindow::kBackButtonName);
    pump.step(1);
    EXPECT_FALSE(frame->isBackPushed()) << "the tutorial locks the frame";
    // A locked frame still takes its own name away, so the press can't reach the screen behind and
    // can't count later, when the lock is gone.
    EXPECT_EQ(input->getLastReleasedName(false), nullptr) << "the frame's name is used up all the same";
    release(CslTownBasisWindow::kCloseButtonName);
    pump.step(1);
    EXPECT_FALSE(frame->isClosePushed());
    // Dropping the tutorial ends the lock. The same release on the same open frame now counts,
    // which shows that the lock alone had held it back.
    tutorial.reset();
    release(CslTownBasisWindow::kCloseButtonName);
    pump.step(1);
    EXPECT_TRUE(frame->isClosePushed());
}

// A long title stays on one line and is narrowed by its horizontal scale. A text twice as wide as
// kTitleWidth would get a scale of 0.5, and one that fits keeps 1.
TEST_F(TownInterfaceTest, ATitleWiderThanItsRoomIsSqueezedNeverWrappedAndANullTitleIsEmpty) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    frame->setTitleDirect(0, "Short", "");
    EXPECT_FLOAT_EQ(frame->getTitleScaleX(), 1.f);
    EXPECT_EQ(frame->getTitleIcon(), nullptr);
    const std::string wide(60, 'W');
    frame->setTitleDirect(0, wide, "");
    EXPECT_EQ(frame->getTitleText(), wide) << "not wrapped";
    EXPECT_LT(frame->getTitleScaleX(), 1.f);
    GUIStFont* title = titleFont(frame);
    ASSERT_NE(title, nullptr) << "the title is written in the layout's title place";
    EXPECT_EQ(std::string(title->getStringValue()), wide);
    // The renderer's size is the width before scaling, so the product is the width on screen. It
    // must fill the room, not merely stay inside it, or a title squeezed too far would pass.
    EXPECT_NEAR(title->getVirtualRendererSize().width * title->getScaleX(), CslTownBasisWindow::kTitleWidth, 0.5f);
    // Null ids for title and lead are allowed and give empty text, here replacing the long title
    // set before.
    frame->setTitle(0, nullptr, nullptr);
    EXPECT_EQ(frame->getTitleText(), "");
}

// The lead is written into a label of its own, so its length does not enter the title's width: 40
// letters of lead leave "Versus" at scale 1.
TEST_F(TownInterfaceTest, TheLeadTextHasItsOwnLabelAndLeavesTheTitleItsRoom) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    const std::string lead(40, 'L');
    frame->setTitleDirect(0, "Versus", lead);
    EXPECT_EQ(frame->getTitleText(), "Versus");
    EXPECT_FLOAT_EQ(frame->getTitleScaleX(), 1.f) << "the lead does not squeeze the title";
    ASSERT_NE(frame->getTitleLine(), nullptr);
    auto* label = dynamic_cast<engine::ui::Label*>(
        GUIBase::getChildByNameRec(frame->getTitleLine()->getRootWidget(), CslTownBasisWindow::kLeadName));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getStringValue(), lead);
    // The label pointer from above is still read after this call: the label stays in the layout
    // and just its text is emptied, so no earlier lead remains beside a new title.
    frame->setTitle(0, "Versus", nullptr);
    EXPECT_EQ(label->getStringValue(), "") << "no lead id, an empty lead";
}

// The frame's title line and back layer are their layouts: a tap on the
// drawn buttons is the frame's report, buttons switched off take no tap, and
// the back layer's panel covers the window.
TEST_F(TownInterfaceTest, TheFramesLayoutButtonsReportTheirTapsAndItsPanelCoversTheWindow) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getTitleLine(), nullptr) << "window_high is read";
    frame->open(true, true, true);
    engine::ui::Widget* root = frame->getTitleLine()->getRootWidget();
    engine::ui::Widget* back = GUIBase::getChildByNameRec(root, CslTownBasisWindow::kBackButtonName);
    engine::ui::Widget* close = GUIBase::getChildByNameRec(root, CslTownBasisWindow::kCloseButtonName);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(close, nullptr);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_GT(close->getWorldPosition().x, win.width - 180.f) << "the close button keeps to the window's right end";
    EXPECT_LT(back->getWorldPosition().x, 180.f);
    pump.step(1);
    const struct {
        bool enabled;
        engine::ui::Widget* button;
        bool back, close;
    } cases[] = {{true, back, true, false}, {true, close, false, true}, {false, back, false, false},
                 {false, close, false, false}};
    // Each case opens the frame first, which clears the reports of the case before, and then sets
    // the switches. A tap on a button switched off must leave both reports false, and the button
    // must be hidden as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button->getName() << (c.enabled ? " on" : " off"));
        frame->open(true, true, true);
        frame->setBackCloseEnabled(c.enabled, c.enabled);
        EXPECT_EQ(c.button->isVisible(), c.enabled);
        // Unlike a name released by hand, this tap goes to the drawn button, so it also proves
        // that the layout's button carries the name that the frame listens for.
        testkit::tapWidget(c.button);
        pump.step(1);
        EXPECT_EQ(frame->isBackPushed(), c.back);
        EXPECT_EQ(frame->isClosePushed(), c.close);
        InputManager::getInstance()->clearLastReleased();
        frame->close(true);
    }
    frame->close(true);
    testkit::tapWidget(close);
    pump.step(1);
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr) << "a closed frame takes no tap";

    auto* backLayer = dynamic_cast<GUIBase*>(frame->getBackgroundNode());
    ASSERT_NE(backLayer, nullptr);
    EXPECT_EQ(backLayer->getScreenName(), "CsltBWinBack");
    engine::ui::Widget* panel = GUIBase::getChildByNameRec(backLayer->getRootWidget(), "window_panel");
    ASSERT_NE(panel, nullptr) << "window_low is read";
    // The panel's size on screen is its layout size times its own scale times the scale for
    // widgets. A panel 480 wide with scales 2 and 1 covers 960. The half unit in the checks below
    // allows for rounding.
    const engine::Size shown(panel->getSize().width * panel->getScaleX() * getWidgetScaleOnScreen(),
                             panel->getSize().height * panel->getScaleY() * getWidgetScaleOnScreen());
    EXPECT_GE(shown.width + 0.5f, win.width);
    EXPECT_GE(shown.height + 0.5f, win.height);
}

// A title with an icon keeps the icon while the icon stays the same, puts it
// left of the text, and a picture title in between makes the next icon anew.
TEST_F(TownInterfaceTest, TheTitleIconIsReusedForTheSameIconAndMadeAnewAfterAPictureTitle) {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(CsltSpotLight::kSheet);
    engine::SpriteFrame* sample = frames->spriteFrameByName(CsltSpotLight::kFrame);
    ASSERT_NE(sample, nullptr);
    const int icon = 17;
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sample->getTexture(), engine::Rect(0, 0, 40, 40)),
                           getIconTextureName(icon));
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sample->getTexture(), engine::Rect(0, 0, 200, 40)),
                           "title_picture");
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    frame->setTitleDirect(icon, "Castle", "");
    engine::Node* first = frame->getTitleIcon();
    ASSERT_NE(first, nullptr);
    GUIStFont* title = titleFont(frame);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(first->getParent(), title->getParent()) << "the icon stands in the title place";
    // The icon is placed from the drawn, already squeezed width. For a title centred at 0 and
    // drawn 100 wide, it stands at 0 - 50 - 20 = -70.
    EXPECT_NEAR(first->getPositionX(),
                title->getPositionX() - title->getVirtualRendererSize().width * title->getScaleX() / 2.f - 20.f, 0.01f);
    frame->setTitleDirect(icon, "Castle again", "");
    // The pointers are compared, so the node itself must survive a change of text; an equal
    // looking new icon would not do.
    EXPECT_EQ(frame->getTitleIcon(), first) << "the same icon is reused";
    // Picture, icon and text exclude one another here: the picture title removes the icon and
    // empties the text, and the next text title removes the picture and builds an icon again.
    frame->setTitleWithSprite("title_picture", nullptr);
    EXPECT_EQ(frame->getTitleIcon(), nullptr);
    ASSERT_NE(frame->getTitlePicture(), nullptr);
    EXPECT_EQ(frame->getTitleText(), "") << "the picture stands in for the text";
    frame->setTitleDirect(icon, "Castle", "");
    EXPECT_EQ(frame->getTitlePicture(), nullptr);
    EXPECT_NE(frame->getTitleIcon(), nullptr);
    frame->setTitleVisible(false);
    EXPECT_FALSE(GUIBase::getChildByNameRec(frame->getTitleLine()->getRootWidget(), "window_title")->isVisible());
}

// A button's place is its index less the middle index, times the width. Three buttons of 150 have
// the middle index 1 and stand at -150, 0 and 150; two of 120 have 0.5 and stand at -60 and 60.
// The width is cut to a whole number first, so 120.7 gives the same row as 120.
TEST_F(TownInterfaceTest, TheMenusRowStandsTemplateWidthsApartFromTheCentreWithTheWidthTruncated) {
    const struct {
        int width, count;
        std::vector<float> xs;
    } cases[] = {{120, 2, {-60.f, 60.f}}, {static_cast<int>(120.7f), 2, {-60.f, 60.f}},
                 {120, 1, {0.f}}, {150, 3, {-150.f, 0.f, 150.f}}};
    for (const auto& c : cases) {
        for (int i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(CslTown::BldgUI::rowX(c.width, c.count, i), c.xs[i]);
    }
    CslTown::BldgUI* menu =
        CslTown::BldgUI::create("CsltBar", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    engine::ui::Widget* list = CslTown::BldgUI::getChildByNameRec(menu->getRootWidget(), CslTown::BldgUI::kButtonList);
    ASSERT_NE(list, nullptr);
    // The template button is part of the layout file but must be gone from the row after create,
    // or it would show as a button without a function.
    EXPECT_EQ(CslTown::BldgUI::getChildByNameRec(list, "CsltBar.func_button"), nullptr) << "the template leaves the row";
    // An empty list is valid input and leaves an empty row, and the same menu can be filled by a
    // later call.
    menu->setupButtonList({});
    EXPECT_TRUE(list->getWidgetChildren().empty()) << "an empty list builds no button";
    menu->setupButtonList(CslTown::BldgUI::copyButtons(CslTown::BldgUI::TABLE_BAR, {19, 20}));
    engine::ui::Widget* chat = menu->getButton("CsltBar.bar_chatto_Button");
    engine::ui::Widget* friends = menu->getButton("CsltBar.bar_fure_Button");
    ASSERT_TRUE(chat && friends);
    // The expected distance is truncated in the same way as the row's, so a template with a
    // fractional width still matches.
    const float w = static_cast<float>(static_cast<int>(chat->getContentSize().width));
    EXPECT_FLOAT_EQ(friends->getPositionX() - chat->getPositionX(), w);
    // Positions count from the list's edge, so two buttons lie evenly about the middle when their
    // sum is the list's width: in a list of 600 with buttons of 120 they stand at 240 and 360.
    EXPECT_FLOAT_EQ(chat->getPositionX() + friends->getPositionX(), list->getContentSize().width)
        << "centred in the row";
}

// The lock level chooses the notice: 0 uses the lock panel, 1 the treasure panel without a level,
// and from 2 on the treasure panel also names the level. Level 5 reads "Lv5", put together from
// the text for "UI_TXT_LV" and the number.
TEST_F(TownInterfaceTest, ALockedButtonsNoticeGoesByItsLockLevelAndLevelsFromTwoShowInRed) {
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        std::string(R"({"ParamArray": [{"tid": "UI_TXT_LV", "txtString": "Lv"}]})")));
    const struct {
        int lockLevel;
        const char* panel;
        const char* level;
    } cases[] = {{0, CslTown::BldgUI::kNoticeLockPanel, ""},
                 {1, CslTown::BldgUI::kNoticeTreasurePanel, ""},
                 {5, CslTown::BldgUI::kNoticeTreasurePanel, "Lv5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockLevel);
        CslTown::BldgUI* menu =
            CslTown::BldgUI::create("CsltBar", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
        ASSERT_NE(menu, nullptr);
        gui->addChild(menu);
        // The rows are copies of the table's entries, so a test can change the lock, the icon or
        // the badges without changing the table for other menus.
        CslTown::BldgUI::ButtonInfoList rows = CslTown::BldgUI::copyButtons(CslTown::BldgUI::TABLE_BAR, {19});
        rows[0].locked = true;
        rows[0].lockLevel = c.lockLevel;
        rows[0].note = "Opens later";
        menu->setupButtonList(rows);
        engine::ui::Widget* button = menu->getButton("CsltBar.bar_chatto_Button");
        ASSERT_NE(button, nullptr);
        // Both panels are looked at in each case: the chosen one must be visible with the note,
        // the other hidden and without text.
        for (const char* panel : {CslTown::BldgUI::kNoticeLockPanel, CslTown::BldgUI::kNoticeTreasurePanel}) {
            engine::ui::Widget* holder = CslTown::BldgUI::getChildByNameRec(button, panel);
            ASSERT_NE(holder, nullptr) << panel;
            const bool used = std::string(panel) == c.panel;
            EXPECT_EQ(holder->isVisible(), used) << panel;
            // The panel's label of its own name carries the notice as decorated text.
            engine::ui::Widget* label = nullptr;
            // Holder and label share one name, and a recursive search from the button has just
            // found the holder. The label is therefore looked for among the holder's direct
            // children.
            for (engine::ui::Widget* child : holder->getWidgetChildren())
                if (child->getName() == panel) label = child;
            ASSERT_NE(label, nullptr) << panel;
            auto* text = dynamic_cast<GUIStFont2Cache*>(label->getChildByName(GUIBase::kStFont2Name));
            // A label without decorated text counts as empty, so the unused panel passes whether
            // its text was never made or is blank.
            EXPECT_EQ(text ? text->getTextDefinition()->m_text : std::string(), used ? "Opens later" : "") << panel;
        }
        // The level in sprite letters: "UI_TXT_LV" and the number, both red.
        std::string shown;
        for (const char* place : {CslTown::BldgUI::kLockLvLabel, CslTown::BldgUI::kLockNumberLabel}) {
            engine::ui::Widget* holder = CslTown::BldgUI::getChildByNameRec(button, place);
            ASSERT_NE(holder, nullptr) << place;
            GUIFont* letters = nullptr;
            for (engine::Node* child : holder->getChildren())
                if (auto* f = dynamic_cast<GUIFont*>(child)) letters = f;
            // Without a level the letters may be missing altogether or lie under a hidden holder;
            // either way nothing is seen, so both are accepted.
            if (!*c.level) {
                EXPECT_TRUE(letters == nullptr || !holder->isVisible()) << place;
                continue;
            }
            ASSERT_NE(letters, nullptr) << place;
            EXPECT_TRUE(holder->isVisible()) << place;
            ASSERT_NE(letters->getLabelASFont(), nullptr) << place;
            EXPECT_EQ(letters->getLabelASFont()->getColor(), engine::Color3B(255, 0, 0)) << place;
            // The loop visits the "Lv" place before the number's, so the joined string reads in
            // the order shown on screen.
            shown += letters->getStringValue();
        }
        EXPECT_EQ(shown, c.level);
        engine::ui::Widget* lock = CslTown::BldgUI::getChildByNameRec(button, "lock");
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->isVisible());
        // The lock picture lies on the button. If it took touches itself, the release would carry
        // the lock's name and the menu could not tell which locked button was tapped.
        EXPECT_FALSE(lock->isTouchEnabled()) << "the lock leaves the button its release";
        // The rule that names the panel is asked directly too, so it can't drift apart from what
        // the button displays.
        EXPECT_EQ(CslTown::BldgUI::noticePanelOf(rows[0]), std::string(c.panel));
        menu->removeFromParent();
    }
}


// A button is dressed from its row: the function's icon over "icon_root",
// the count badge (or, without a count, the exclamation mark) at its place
// and the second badge beside it; the title's info button turns its mark.
TEST_F(TownInterfaceTest, AMenuButtonShowsItsIconAndItsBadgesOrMarkAtTheirPlaces) {
    using CslTown::BldgUI;
    ASSERT_TRUE(loadInterfaceModels());
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(CsltSpotLight::kSheet);
    engine::SpriteFrame* sample = frames->spriteFrameByName(CsltSpotLight::kFrame);
    ASSERT_NE(sample, nullptr);
    const BldgUI::ButtonInfo* chat = BldgUI::findButton(BldgUI::TABLE_BAR, 19);
    ASSERT_NE(chat, nullptr);
    const int icon = 130;  // a function icon of the icon table
    ASSERT_NE(getIconTextureName(icon), nullptr);
    frames->addSpriteFrame(engine::SpriteFrame::createWithTexture(sample->getTexture(), engine::Rect(0, 0, 32, 32)),
                           getIconTextureName(icon));
    // The count wins over the mark: a count of 3 with mark 2 shows just the badge, a count of 0
    // with mark 2 shows the mark, and two zeros show neither.
    const struct {
        int badgeCount, exclamation;
        bool badge, mark;
    } cases[] = {{3, 2, true, false}, {0, 2, false, true}, {0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.badgeCount << "/" << c.exclamation);
        BldgUI* menu = BldgUI::create("CsltBar", BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
        ASSERT_NE(menu, nullptr);
        gui->addChild(menu);
        BldgUI::ButtonInfoList rows = BldgUI::copyButtons(BldgUI::TABLE_BAR, {19});
        rows[0].icon = icon;
        rows[0].badgeCount = c.badgeCount;
        rows[0].badgeType = 1;
        rows[0].exclamation = c.exclamation;
        menu->setupButtonList(rows);
        engine::ui::Widget* button = menu->getButton(chat->widgetName.c_str());
        ASSERT_NE(button, nullptr);
        engine::ui::Widget* caption = BldgUI::getChildByNameRec(button, BldgUI::kCaption);
        ASSERT_NE(caption, nullptr);
        auto* captionText = dynamic_cast<GUIStFont2Cache*>(caption->getChildByName(GUIBase::kStFont2Name));
        ASSERT_NE(captionText, nullptr) << "the caption is decorated text";
        engine::Sprite* letters =
            captionText->getLabelTTFDecoration() ? captionText->getLabelTTFDecoration()->getSprite() : nullptr;
        ASSERT_NE(letters, nullptr);
        // The letters' width times the text's horizontal scale is the width drawn, which must fit
        // the caption's label. The half unit allows for rounding.
        EXPECT_LE(letters->getContentSize().width * captionText->getScaleX(), caption->getSize().width + 0.5f)
            << "squeezed into its label";
        engine::ui::Widget* iconRoot = BldgUI::getChildByNameRec(button, "icon_root");
        ASSERT_NE(iconRoot, nullptr);
        // The qualified call uses the node's own search by name and not one that the widget class
        // may declare, as the icon is looked up here as a plain node under the placeholder.
        EXPECT_NE(iconRoot->engine::Node::getChildByName(BldgUI::kIconImage), nullptr) << "the row's icon is drawn";
        EXPECT_EQ(iconRoot->getOpacity(), 0) << "over a placeholder that stays unseen";
        engine::Node* badge = button->getChildByName(BldgUI::kBadgeName);
        EXPECT_EQ(badge != nullptr, c.badge);
        if (badge) {
            EXPECT_EQ(badge->getPosition(), engine::Point(64.f, 96.f));
        }
        GUIExclamation* mark = nullptr;
        for (engine::Node* child : button->getChildren())
            if (auto* m = dynamic_cast<GUIExclamation*>(child)) mark = m;
        EXPECT_EQ(mark != nullptr, c.mark) << "a count badge stands in for the mark";
        if (mark) {
            EXPECT_EQ(mark->getPosition(), engine::Point(64.f, 64.f));
        }
        // The last argument selects the second badge. It is made even in the cases where the row
        // gave no first badge, and its place at x 32 does not depend on the first one at x 64.
        EXPECT_TRUE(menu->refreshButtonBadge(chat->widgetName.c_str(), 2, 1, true));
        engine::Node* second = button->getChildByName(BldgUI::kBadge2Name);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->getPosition(), engine::Point(32.f, 96.f));
        // Neither an icon, a name nor a level is given, yet the call still matters: it gives the
        // info button the name by which the next line finds it.
        menu->setTitle(0, nullptr, "CsltBar.INF_bar_info", 0);
        engine::ui::Widget* info = BldgUI::getChildByNameRec(menu->getRootWidget(), "CsltBar.INF_bar_info");
        ASSERT_NE(info, nullptr);
        auto* anm = dynamic_cast<GUIAEAnm*>(info->getChildByName(BldgUI::kInfoAnm));
        ASSERT_NE(anm, nullptr) << "the info button turns its mark";
        EXPECT_FLOAT_EQ(anm->getScale(), 1.5f);
        EXPECT_EQ(anm->getPosition(), engine::Point(0.f, 8.f));
        menu->removeFromParent();
    }
}

// The reset mark, the unit icon picture and the dark look are independent fields of a row, so the
// cases mix them. The unit icon picture is darkened by a grey tint, because black would turn the
// unit's face into a bare outline.
TEST_F(TownInterfaceTest, TheResetMarkAndTheUnitIconPictureFollowTheirRowsAndADarkUnitIconIsTintedNotBlackened) {
    using CslTown::BldgUI;
    ASSERT_TRUE(loadInterfaceModels());
    // Both units must be in the master data before a button is built: 10001 for the first picture
    // and 10002 for the redraw further down.
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(std::string(
        R"({"ParamArray":[{"ID":10001,"nameE":"UNIT_NAME_A","iconTex":"icon_a.png","mcode":"FIT"},
                          {"ID":10002,"nameE":"UNIT_NAME_B","iconTex":"icon_b.png","mcode":"FIT"}]})")));
    const struct {
        bool reset, unitIcon, dark;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reset << c.unitIcon << c.dark);
        BldgUI* menu = BldgUI::create("CsltTrn", BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
        ASSERT_NE(menu, nullptr);
        gui->addChild(menu);
        BldgUI::ButtonInfoList rows = BldgUI::copyButtons(BldgUI::TABLE_TRAINING, {24});
        ASSERT_EQ(rows.size(), 1u);
        rows[0].showResetIcon = c.reset;
        rows[0].showUnitIcon = c.unitIcon ? 1 : 0;
        rows[0].unitIconID = 10001;
        rows[0].dimmed = c.dark;
        rows[0].workerFlag = -1;  // named as the row, whatever the workers
        rows[0].anmModel = "UI_CST";  // a packaged model with a speech bubble
        rows[0].anmName = "BT_bubble";
        menu->setupButtonList(rows);
        engine::ui::Widget* button = menu->getButton(rows[0].widgetName.c_str());
        ASSERT_NE(button, nullptr);

        engine::ui::Widget* reset = BldgUI::getChildByNameRec(button, "CsltTrn.button_reset");
        engine::ui::Widget* pivot = BldgUI::getChildByNameRec(button, "pivot_reset");
        ASSERT_TRUE(reset && pivot);
        EXPECT_EQ(reset->isVisible(), c.reset);
        EXPECT_EQ(reset->isEnabled(), c.reset);
        int marks = 0;
        // Each matching child adds one, so the check demands exactly one mark and would also catch
        // a mark added twice. The button has to be enabled as well as visible, or it would be seen
        // but take no tap.
        for (engine::Node* child : pivot->getChildren()) marks += dynamic_cast<GUICoolTimeResetIcon*>(child) != nullptr;
        EXPECT_EQ(marks, c.reset ? 1 : 0);

        engine::ui::Widget* picture = BldgUI::getChildByNameRec(button, BldgUI::kCharacterPlace);
        ASSERT_NE(picture, nullptr);
        // The cast gives null both when the picture is missing and when it is of another kind,
        // which is what a row without the unit icon flag should lead to.
        auto* withIcon = dynamic_cast<GUIAEAnmWithUnitIcon*>(BldgUI::getChildByNameRec(picture, BldgUI::kUnitIconPicture));
        EXPECT_EQ(withIcon != nullptr, c.unitIcon);
        if (withIcon) {
            EXPECT_EQ(withIcon->getUnitID(), 10001);
            ASSERT_NE(withIcon->getAnmNode(), nullptr);
            EXPECT_EQ(withIcon->getAnmNode()->getColor(), c.dark ? BldgUI::kDarkUnitIconTint : engine::Color3B::white())
                << "grey, not the silhouette's black";
            // The redraw changes the unit inside the existing picture. The pointer taken before
            // the call is read again after it, so the picture must not be replaced by a new one.
            EXPECT_TRUE(menu->refreshGUIAEAnmWithUnitIcon(rows[0].widgetName.c_str(), 10002, "Other"));
            EXPECT_EQ(withIcon->getUnitID(), 10002) << "the same picture shows the new unit";
        } else {
            EXPECT_FALSE(menu->refreshGUIAEAnmWithUnitIcon(rows[0].widgetName.c_str(), 10002, "Other"))
                << "no unit icon picture, nothing to redraw";
        }
        menu->removeFromParent();
    }
}

// The menu's "close" lies under it as large as the window: a tap beside the
// buttons is released on it, a tap on a button still on the button.
TEST_F(TownInterfaceTest, ATapBesideTheMenusButtonsIsReleasedOnItsCloseCatcher) {
    using CslTown::BldgUI;
    BldgUI* menu = BldgUI::create("CsltBar", BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    menu->setupButtonList(BldgUI::copyButtons(BldgUI::TABLE_BAR, {19, 20}));
    engine::ui::Widget* close = BldgUI::getChildByNameRec(menu->getRootWidget(), "CsltBar.close");
    ASSERT_NE(close, nullptr);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // The catcher's own rectangle is carried through its transform into world space, so the scales
    // and positions of its parents are included. A rectangle that holds two opposite corners of
    // the window holds all that lies between them.
    const engine::Rect covered = close->nodeToWorldTransform().applyToRect(close->getLocalRect());
    EXPECT_TRUE(covered.containsPoint(engine::Point(1.f, 1.f)) &&
                covered.containsPoint(engine::Point(win.width - 1.f, win.height - 1.f)))
        << "the catcher covers the window";
    InputManager* input = InputManager::getInstance();
    // Any name left from building the menu is cleared first, so the one read below can come from
    // this touch alone. The same is done before the second tap.
    input->clearLastReleased();
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // The touch is sent by coordinates through the dispatcher, so the hit test decides who gets
    // it. This is what shows that the catcher takes the empty space and still gives way to the
    // buttons.
    touches->handleTouchBegin(0, 20.f, 20.f);  // the window's top left, far from the row
    touches->handleTouchEnd(0, 20.f, 20.f);
    ASSERT_NE(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastReleasedName(false), "CsltBar.close");
    input->clearLastReleased();
    testkit::tapWidget(menu->getButton("CsltBar.bar_fure_Button"));
    ASSERT_NE(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastReleasedName(false), "CsltBar.bar_fure_Button");
    input->clearLastReleased();
}

// A button's character: the big base "MENU_main" "def01" and the unit's own
// model over it on a big button; the row's model at (0, -56) on a plain one.
TEST_F(TownInterfaceTest, AMenuButtonsCharacterStandsAtItsPlaceAndABigOneOnTheMainBase) {
    using CslTown::BldgUI;
    ASSERT_TRUE(loadInterfaceModels());
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    // The units' file is appended after the interface models are loaded, since that helper begins
    // with init. The models are then set up once more so that the new data is taken in.
    ASSERT_TRUE(creator->appendByJson("AnmM01.json"));  // the units' models
    creator->setUpCrMdlModels();
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(
        std::string(R"({"ParamArray":[{"ID":10000,"nameE":"UNIT_NAME_A","iconTex":"icon_a.png","mcode":"FIT"}]})")));
    BldgUI* menu = BldgUI::create("CsltHQ", BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    BldgUI::ButtonInfoList rows = BldgUI::copyButtons(BldgUI::TABLE_CASTLE, {2, 3});
    ASSERT_EQ(rows.size(), 2u);
    // The checks below rest on the table's own values, so this states them first: the first row
    // must be large and name a unit, or there would be no second model to find.
    ASSERT_TRUE(rows[0].large && rows[0].unitPictureID > 0) << "the defence button is the big one";
    menu->setupButtonList(rows);
    // Collects the animations under a button's character place in child order. It returns a value,
    // so the fatal assertions of the test library can't be used inside; a missing place is
    // recorded as a failure and answered with an empty list, which the size checks then stop on.
    auto anms = [&](const BldgUI::ButtonInfo& row) {
        std::vector<GUIAEAnm*> out;
        engine::ui::Widget* button = menu->getButton(row.widgetName.c_str());
        engine::ui::Widget* place = button ? BldgUI::getChildByNameRec(button, BldgUI::kCharacterPlace) : nullptr;
        EXPECT_NE(place, nullptr) << row.widgetName;
        if (!place) return out;
        EXPECT_EQ(place->getOpacity(), 0) << "the place itself stays unseen";
        for (engine::Node* child : place->getChildren())
            if (auto* anm = dynamic_cast<GUIAEAnm*>(child)) out.push_back(anm);
        return out;
    };
    const std::vector<GUIAEAnm*> big = anms(rows[0]);
    ASSERT_EQ(big.size(), 2u) << "the main base and the unit";
    // The order of the children is the order of drawing: the base is first and the unit second, so
    // the unit stands on top of its base.
    EXPECT_EQ(big[0]->getPosition(), BldgUI::kCharacterPoint);
    ASSERT_NE(big[0]->getAnmNode(), nullptr);
    // One side is made a string so that the names are compared by their letters and not by their
    // addresses.
    EXPECT_EQ(big[0]->getAnmNode()->getCurrentAnmName(), std::string(BldgUI::kBigCharacterAnm));
    EXPECT_EQ(big[1]->getPosition(), BldgUI::kUnitModelPoint);
    EXPECT_FLOAT_EQ(big[1]->getScale(), 1.4f);
    const std::vector<GUIAEAnm*> plain = anms(rows[1]);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0]->getName(), BldgUI::kPlainCharacter);
    EXPECT_EQ(plain[0]->getPosition(), BldgUI::kCharacterPoint);
    EXPECT_FLOAT_EQ(plain[0]->getScale(), 1.f);
}

// The title line is made of up to four pieces, and those without a value are left out: no icon for
// 0, no name for null and no level for 0. The pieces present are set side by side and then centred
// on the head as one line.
TEST_F(TownInterfaceTest, TheMenusTitleLineIsCentredOnItsHeadAndEvenAnEmptyOneRenamesTheInfoButton) {
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(std::string(
        R"({"ParamArray": [{"tid": "UI_TXT_LV", "txtString": "Lv"}, {"tid": "MTL_BAR", "txtString": "Bar"}]})")));
    CslTown::BldgUI* menu =
        CslTown::BldgUI::create("CsltBar", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    engine::ui::Widget* head = CslTown::BldgUI::getChildByNameRec(menu->getRootWidget(), CslTown::BldgUI::kTitleHead);
    ASSERT_NE(head, nullptr);
    // Counts by tag, so other children of the head do not matter. It relies on the tags from
    // TAG_TITLE_ICON to TAG_TITLE_LEVEL being consecutive.
    auto pieces = [&] {
        int n = 0;
        for (engine::Node* child : head->getChildren())
            n += child->getTag() >= CslTown::BldgUI::TAG_TITLE_ICON && child->getTag() <= CslTown::BldgUI::TAG_TITLE_LEVEL;
        return n;
    };
    menu->setTitle(0, nullptr, "CsltBar.INF_bar_info", 0);
    EXPECT_EQ(pieces(), 0) << "nothing to place";
    EXPECT_NE(CslTown::BldgUI::getChildByNameRec(menu->getRootWidget(), "CsltBar.INF_bar_info"), nullptr);

    menu->setTitle(0, "MTL_BAR", "CsltBar.INF_bar_info", 5);
    engine::Node* name = head->getChildByTag(CslTown::BldgUI::TAG_TITLE_NAME);
    engine::Node* lv = head->getChildByTag(CslTown::BldgUI::TAG_TITLE_LV);
    engine::Node* number = head->getChildByTag(CslTown::BldgUI::TAG_TITLE_LEVEL);
    ASSERT_TRUE(name && lv && number);
    EXPECT_EQ(head->getChildByTag(CslTown::BldgUI::TAG_TITLE_ICON), nullptr);
    EXPECT_EQ(pieces(), 3) << "a second title replaces the first";
    for (engine::Node* piece : {name, lv, number}) EXPECT_FLOAT_EQ(piece->getPositionY(), 30.f);
    // The gaps are 16 after the name and 4 between "Lv" and the number. With widths of 60, 30 and
    // 12 the line is 60 + 16 + 30 + 4 + 12 = 122 long: the name stands at -61, "Lv" at 15 and the
    // number at 49, which ends at 61.
    EXPECT_FLOAT_EQ(lv->getPositionX() - name->getPositionX(), name->getContentSize().width + 16.f);
    EXPECT_FLOAT_EQ(number->getPositionX() - lv->getPositionX(), lv->getContentSize().width + 4.f);
    EXPECT_FLOAT_EQ(name->getPositionX(), -(number->getPositionX() + number->getContentSize().width))
        << "the line is centred";
    // "Lv" and the number share one height but have different vertical anchors, so each is shifted
    // by its own amount against the line.
    EXPECT_FLOAT_EQ(lv->getAnchorPoint().y, 0.625f);
    EXPECT_FLOAT_EQ(number->getAnchorPoint().y, 0.515f);
}

// The menu keeps the press until it is read with true, which clears it. A press made while a newer
// layer or the tutorial's lock is in force must not be kept, or it would close the menu as soon as
// the block is gone.
TEST_F(TownInterfaceTest, TheMenusBackKeyCountsOnlyOnTheNewestLayerAndOutsideTheTutorialsBasisLock) {
    CslTown::BldgUI* menu =
        CslTown::BldgUI::create("CsltBar", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    backKey();
    EXPECT_TRUE(menu->isKeyBackPushed(true));
    EXPECT_FALSE(menu->isKeyBackPushed(false)) << "read with clearing";
    InputManager* input = InputManager::getInstance();
    // The layer stands for a dialog above the menu; releasing it by the same priority and id makes
    // the menu's layer the newest again.
    const int dialog = input->getLayerID(5);
    backKey();
    EXPECT_FALSE(menu->isKeyBackPushed(true)) << "a layer over the menu owns the key";
    input->releaseLayerID(5, dialog);
    useTutorial(5, false);
    ASSERT_TRUE(tutorial->isBasisLocked());
    backKey();
    EXPECT_FALSE(menu->isKeyBackPushed(true)) << "the tutorial locks the town's basics";
    tutorial.reset();
    backKey();
    EXPECT_TRUE(menu->isKeyBackPushed(true));
}


// The tutorial finds the button by its widget name, so the menu has to stand in the interface
// layer with its buttons built. Before that the call returns false and sets no spot.
TEST_F(TownInterfaceTest, TheTutorialSpotsAMenusButtonOnTheInterfaceLayerAndDropsTheSpotAtASceneChange) {
    useTutorial(TutorialManager::kStateRunning, false);
    EXPECT_FALSE(tutorial->setupSpotLight("CsltBar.bar_chatto_Button", 1.f)) << "no menu, no widget";
    CslTown::BldgUI* menu =
        CslTown::BldgUI::create("CsltBar", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(menu, nullptr);
    gui->addChild(menu);
    menu->setupButtonList(CslTown::BldgUI::copyButtons(CslTown::BldgUI::TABLE_BAR, {19, 20}));
    engine::ui::Widget* button = menu->getButton("CsltBar.bar_fure_Button");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(tutorial->setupSpotLight("CsltBar.bar_fure_Button", 2.f));
    CsltSpotLight* spot = tutorial->getSpotLight();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->getParent(), gui);
    EXPECT_EQ(spot->getLocalZOrder(), CsltSpotLight::kZOrder);
    float scale = 1.f;
    // The button's scale on screen is the product of its own and those of all its parents. With
    // scales of 1.5 and 0.5 above an unscaled button, a wanted scale of 2 opens at 2 * 0.75 = 1.5.
    for (engine::Node* n = button; n; n = n->getParent()) scale *= n->getScale();
    EXPECT_FLOAT_EQ(spot->getOpenScale(), 2.f * scale);
    // The point is measured from the button's anchor, so the way to its middle depends on where
    // the anchor lies: a button 128 wide needs 0 with its anchor at 0.5 and 64 with its anchor at
    // 0.
    const engine::Point centre = button->convertToWorldSpace(
        engine::Point(button->getContentSize().width * (0.5f - button->getAnchorPoint().x),
                      button->getContentSize().height * (0.5f - button->getAnchorPoint().y)));
    // The spot takes whole numbers, so the expected centre is truncated in the same way; comparing
    // with the exact centre would fail for a fractional one.
    EXPECT_EQ(spot->getRoot()->getPosition(),
              engine::Point(static_cast<float>(static_cast<int>(centre.x)), static_cast<float>(static_cast<int>(centre.y))));
    // The tutorial lets go of the spot at once, while the node stays in the layer until it has
    // faded and is then removed. Code that asks the tutorial for its spot may thus get null while
    // one is still on screen.
    tutorial->closeSpotLight();
    EXPECT_EQ(tutorial->getSpotLight(), nullptr);
    ASSERT_TRUE(pump.runUntil([&] { return gui->getChildrenOfType<CsltSpotLight>().empty(); }, 300))
        << "gone once faded";
    ASSERT_TRUE(tutorial->setupSpotLight("CsltBar.bar_chatto_Button", 1.f));
    // A scene change does not wait for the fade: with no frame stepped in between, the spot must
    // be gone from both the tutorial and the layer.
    tutorial->sceneChangeProc();
    EXPECT_EQ(tutorial->getSpotLight(), nullptr);
    EXPECT_TRUE(gui->getChildrenOfType<CsltSpotLight>().empty());
}

}  // namespace
