// The town's interface pieces over the field: the shared window frame and
// the tutorial's spotlight, on the town controller of the menu tests.
#include <gtest/gtest.h>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltSpotLight.h"
#include "GUI/InputManager.h"
#include "Tutorial/TutorialManager.h"
#include "engine/input/KeypadDispatcher.h"
#include "TownMenuKit.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"

namespace {

class TownInterfaceTest : public apitest::TownMenuTest {
protected:
    CslTownBasisWindow* putFrame() {
        CslTownBasisWindow* frame = CslTownBasisWindow::create();
        if (frame) frame->addTo(gui, 10);
        return frame;
    }
    void release(const char* name) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    void backKey() { engine::Director::getInstance()->getKeypadDispatcher()->dispatchBackClicked(); }
    CsltSpotLight* putSpot(int x, int y, float scale) {
        CsltSpotLight* spot = CsltSpotLight::create(x, y, CsltSpotLight::kZOrder, scale);
        if (spot) gui->addChild(spot, spot->getLocalZOrder());
        return spot;
    }
    static int opacityOf(CsltSpotLight* spot, int tag) {
        engine::Node* child = spot->getRoot()->getChildByTag(tag);
        return child ? child->getOpacity() : -1;
    }
    bool settled(CsltSpotLight* spot) const {
        if (spot->getRoot()->getNumberOfRunningActions() > 0) return false;
        for (int tag = CsltSpotLight::TAG_SPOT; tag <= CsltSpotLight::TAG_UPPER; ++tag)
            if (spot->getRoot()->getChildByTag(tag)->getNumberOfRunningActions() > 0) return false;
        return true;
    }
};

TEST_F(TownInterfaceTest, ASpotlightStartsClearAndLargeOpensOntoItsSpotAndClosesWideAgain) {
    CsltSpotLight* spot = putSpot(200, 150, 2.f);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->getLocalZOrder(), 50000);
    EXPECT_EQ(spot->getRoot()->getPosition(), engine::Point(200.f, 150.f));
    EXPECT_FLOAT_EQ(spot->getRoot()->getScale(), 3.f) << "1.5 times the spot scale until opened";
    for (int tag = CsltSpotLight::TAG_SPOT; tag <= CsltSpotLight::TAG_UPPER; ++tag) EXPECT_EQ(opacityOf(spot, tag), 0);
    spot->open();
    ASSERT_TRUE(pump.runUntil([&] { return settled(spot); }, 300));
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
    EXPECT_EQ(other->getRoot()->getPosition(), engine::Point(10.f, -3.f));
    EXPECT_EQ(other->getLocalZOrder(), 7);
}

TEST_F(TownInterfaceTest, TheStripsMeetAnOddSpotsTruncatedHalvesAndMoveWithTheRoot) {
    // A spot picture of 101 x 77 in place of the sample's.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile(CsltSpotLight::kSheet);
    engine::SpriteFrame* sample = frames->spriteFrameByName(CsltSpotLight::kFrame);
    ASSERT_NE(sample, nullptr);
    engine::SpriteFrame* odd = engine::SpriteFrame::createWithTexture(sample->getTexture(), engine::Rect(0, 0, 101, 77));
    ASSERT_NE(odd, nullptr);
    frames->addSpriteFrame(odd, CsltSpotLight::kFrame);
    CsltSpotLight* spot = putSpot(0, 0, 1.f);
    ASSERT_NE(spot, nullptr);
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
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
    for (const auto& s : strips) {
        SCOPED_TRACE(s.tag);
        auto* strip = dynamic_cast<engine::Sprite*>(root->getChildByTag(s.tag));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getPosition(), s.at);
        EXPECT_EQ(strip->getContentSize(), s.size);
        EXPECT_EQ(strip->getColor(), engine::Color3B(0, 0, 0));
    }
    EXPECT_EQ(root->getChildByTag(CsltSpotLight::TAG_SPOT)->getPosition(), engine::Point(0.f, 0.f));
    spot->move(engine::Point(320.f, 240.f));
    ASSERT_TRUE(pump.runUntil([&] { return root->getNumberOfRunningActions() == 0; }, 300));
    EXPECT_EQ(root->getPosition(), engine::Point(320.f, 240.f));
    for (const auto& s : strips) EXPECT_EQ(root->getChildByTag(s.tag)->getPosition(), s.at) << "the strips ride along";
    frames->removeSpriteFrameByName(CsltSpotLight::kFrame);
}


TEST_F(TownInterfaceTest, TheFramesBackgroundLiesAt10ItselfAt110AndOpeningTakesTheNewestBackKeyLayer) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getBGZ(), 10);
    EXPECT_EQ(frame->getLocalZOrder(), 110);
    ASSERT_NE(frame->getBackgroundNode(), nullptr);
    EXPECT_EQ(frame->getBackgroundNode()->getLocalZOrder(), 10);
    EXPECT_FALSE(frame->isVisible()) << "closed from the start";
    InputManager* input = InputManager::getInstance();
    const size_t layers = input->getLayerIDArr().size();
    frame->open(true, false, true);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->getBackgroundNode()->isVisible()) << "the background by its flag";
    EXPECT_EQ(input->getLayerIDArr().size(), layers + 1);
    EXPECT_TRUE(input->isAllowedBackButton(CslTownBasisWindow::kTouchPriority, frame->getLayerID()));
    frame->open(true, true, true);
    EXPECT_TRUE(frame->getBackgroundNode()->isVisible());
    EXPECT_EQ(input->getLayerIDArr().size(), layers + 1) << "opened again, still one layer";
    frame->close(true);
    EXPECT_EQ(input->getLayerIDArr().size(), layers);
    EXPECT_EQ(frame->getLayerID(), 0);
    EXPECT_FALSE(frame->getBackgroundNode()->isVisible());
}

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
        const char* last = InputManager::getInstance()->getLastReleasedName(false);
        EXPECT_EQ(last != nullptr, c.left);
        InputManager::getInstance()->clearLastReleased();
        frame->close(true);
        EXPECT_EQ(frame->isBackPushed(), c.back) << "the reports stay until the next open";
        EXPECT_EQ(frame->isClosePushed(), c.close);
    }
    frame->open(true, true, true);
    EXPECT_FALSE(frame->isBackPushed());
    EXPECT_FALSE(frame->isClosePushed());
}

TEST_F(TownInterfaceTest, TheBackKeyIsTheFramesOnlyOnTheNewestLayerAndBothButtonsWaitWhileTheTutorialLocksTheFrame) {
    CslTownBasisWindow* frame = putFrame();
    ASSERT_NE(frame, nullptr);
    frame->open(true, true, true);
    InputManager* input = InputManager::getInstance();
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
    frame->open(true, true, true);
    backKey();
    release(CslTownBasisWindow::kBackButtonName);
    pump.step(1);
    EXPECT_FALSE(frame->isBackPushed()) << "the tutorial locks the frame";
    EXPECT_EQ(input->getLastReleasedName(false), nullptr) << "the frame's name is used up all the same";
    release(CslTownBasisWindow::kCloseButtonName);
    pump.step(1);
    EXPECT_FALSE(frame->isClosePushed());
    tutorial.reset();
    release(CslTownBasisWindow::kCloseButtonName);
    pump.step(1);
    EXPECT_TRUE(frame->isClosePushed());
}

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
    engine::Node* label = nullptr;
    for (engine::Node* child : frame->getChildren())
        if (auto* text = dynamic_cast<engine::LabelTTF*>(child); text && text->getString() == wide) label = text;
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), CslTownBasisWindow::kTitleWidth, 0.5f);
    frame->setTitle(0, nullptr, nullptr);
    EXPECT_EQ(frame->getTitleText(), "");
}

}  // namespace
