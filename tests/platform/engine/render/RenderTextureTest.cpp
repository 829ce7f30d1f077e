/*
 * Checks that sprites visited between begin and end land in a render texture's pixels and stay out
 * of the recorded screen frame. The tests paint small solid squares and read single pixels back,
 * either from the texture or from a rendered screenshot. They also cover content kept between
 * passes, loss of content on entering the background, the deep clear counter, refused calls and
 * saving to PNG. Sprite positions are y up, while pixel reads count rows from the top.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/render/Configuration.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using engine::Color4B;
using engine::RenderTexture;
using engine::Sprite;

namespace {

class RenderTextureTest : public testkit::EngineTest {
protected:
    // The anchor is moved to the corner, so x and y give the square's bottom-left corner and its
    // pixels line up with the texture's grid.
    Sprite* square(int size, Color4B c, float x, float y) {
        Sprite* s = Sprite::createWithTexture(rendertest::solidTexture(size, size, c));
        s->setAnchorPoint(engine::Point(0, 0));
        s->setPosition(x, y);
        return s;
    }
    // Row 0 is the top: in a texture 8 high, a square at y = 0 shows up in rows 4 to 7 if it is 4
    // high.
    Color4B pixel(RenderTexture* rt, int x, int y) { return rt->getTexture()->getPixel(x, y); }
};

}  // namespace

TEST_F(RenderTextureTest, DrawnIntoAndShownAsASprite) {
    director()->setFrameSize(32, 32);
    director()->setDesignResolutionSize(32, 32, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();

    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->getPixelsWide(), 8);
    EXPECT_TRUE(rt->getTexture()->hasPremultipliedAlpha());
    Sprite* green = square(4, Color4B(0, 255, 0, 255), 0, 0);  // bottom-left quarter
    rt->beginWithClear(1, 0, 0, 1);
    EXPECT_TRUE(rt->isDrawing());
    green->visit();
    rt->end();
    EXPECT_EQ(pixel(rt, 0, 7), Color4B(0, 255, 0, 255));  // bottom rows are the last rows
    EXPECT_EQ(pixel(rt, 5, 7), Color4B(255, 0, 0, 255));
    EXPECT_EQ(pixel(rt, 0, 0), Color4B(255, 0, 0, 255));
    // Drawing into it recorded nothing on screen.
    EXPECT_TRUE(engine::DrawRecorder::getInstance().getLastFrame().empty());

    // Centred at 16, the 8 by 8 picture covers 12 to 20 on both axes.
    rt->setPosition(16, 16);  // the sprite is centred on the node
    scene->addChild(rt);
    pump.step();
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].node, rt->getSprite());
    EXPECT_EQ(frame[0].texture, rt->getTexture());
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    // The green quarter takes x 12 to 15 and rows 16 to 19 of the screenshot, so (13, 18) is
    // green. (18, 13) lies in the opposite quarter and shows the red clear colour, which also
    // proves that the picture is not upside down.
    EXPECT_EQ(shot->getPixel(13, 18), Color4B(0, 255, 0, 255));
    EXPECT_EQ(shot->getPixel(18, 13), Color4B(255, 0, 0, 255));
    EXPECT_EQ(shot->getPixel(2, 2), Color4B(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, KeepsContentAcrossPassesAndClearsInOrder) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    // A new texture reads as transparent black before anything is drawn.
    EXPECT_EQ(pixel(rt, 0, 0), Color4B(0, 0, 0, 0));
    Sprite* blue = square(2, Color4B(0, 0, 255, 255), 0, 0);
    rt->begin();
    blue->visit();
    rt->end();
    // White fills the top-right quarter and blue the bottom-left, so the passes do not overlap and
    // each can be checked by itself.
    Sprite* white = square(2, Color4B(255, 255, 255, 255), 2, 2);
    rt->begin();
    white->visit();
    rt->end();
    EXPECT_EQ(pixel(rt, 0, 3), Color4B(0, 0, 255, 255));      // first pass stays
    EXPECT_EQ(pixel(rt, 3, 0), Color4B(255, 255, 255, 255));  // second added

    // A clear in the middle covers what came before it, not what comes after.
    rt->begin();
    blue->visit();
    // Blue is drawn before the clear and must vanish under opaque black; white comes after it and
    // must survive. Applying the clear at the start or the end of the pass would break one of the
    // two checks.
    rt->clear(0, 0, 0, 1);
    white->visit();
    rt->end();
    EXPECT_EQ(pixel(rt, 0, 3), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixel(rt, 3, 0), Color4B(255, 255, 255, 255));
}

TEST_F(RenderTextureTest, NestsInsideAVisitWithoutDisturbingTheFrame) {
    engine::Scene* scene = startScene();
    Sprite* onScreen = square(4, Color4B(), 0, 0);
    scene->addChild(onScreen);
    RenderTexture* rt = RenderTexture::create(4, 4);
    Sprite* inside = square(4, Color4B(), 0, 0);
    // Neither object is a child of the scene, so the test holds its own references until the
    // checks after the step are done.
    rt->retain();
    inside->retain();
    // A node that paints into the texture during its own draw.
    struct Painter : engine::Node {
        RenderTexture* rt = nullptr;
        Sprite* what = nullptr;
        void draw() override {
            rt->begin();
            what->visit();
            rt->end();
        }
    };
    auto* painter = new Painter();
    painter->init();
    painter->autorelease();
    painter->rt = rt;
    painter->what = inside;
    scene->addChild(painter);
    pump.step();
    const auto& frame = engine::DrawRecorder::getInstance().getLastFrame();
    // Only the on-screen sprite is recorded: the painter's nested pass went to the texture, and
    // recording to the frame was not lost through it.
    EXPECT_EQ(frame.size(), 1u);
    EXPECT_NE(frame.firstFor(onScreen), nullptr);
    EXPECT_EQ(frame.firstFor(inside), nullptr);
    // The square was made with a default Color4B, which is expected to come out as opaque white.
    EXPECT_EQ(pixel(rt, 1, 1), Color4B(255, 255, 255, 255));
    inside->release();
    rt->release();
}

TEST_F(RenderTextureTest, ContentIsLostInTheBackground) {
    RenderTexture* rt = RenderTexture::create(2, 2);
    rt->beginWithClear(1, 1, 1, 1);
    rt->end();
    EXPECT_EQ(pixel(rt, 1, 1), Color4B(255, 255, 255, 255));
    // The pixel is read straight after the post, with no step between, so the content has to be
    // dropped while the notification is delivered.
    engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterBackground);
    EXPECT_EQ(pixel(rt, 1, 1), Color4B(0, 0, 0, 0));
}

TEST_F(RenderTextureTest, DeepClearOnlyOnQualcommUnlessCancelled) {
    RenderTexture* rt = RenderTexture::create(2, 2);
    rt->begin();
    rt->end();
    EXPECT_EQ(RenderTexture::getDeepClearCount(), 0u);
    // Set after the texture was created, yet the next pass must already count, so the extension
    // cannot be looked up at creation only.
    engine::Configuration::getInstance()->setGLExtensions("GL_QCOM_binning_control");
    rt->begin();
    rt->end();
    EXPECT_EQ(RenderTexture::getDeepClearCount(), 1u);
    // The cancel flag wins even though the extension is still reported: the counter stays at 1.
    g_isRenderTextureBeginDeepClearCancel = true;
    rt->begin();
    rt->end();
    EXPECT_EQ(RenderTexture::getDeepClearCount(), 1u);
}

TEST_F(RenderTextureTest, BadSizesAndUnbalancedCallsAreRefused) {
    // Created first, so that it is listening before the first refused call.
    rendertest::LogCapture logs;
    EXPECT_EQ(RenderTexture::create(0, 4), nullptr);
    EXPECT_EQ(RenderTexture::create(5000, 4), nullptr);  // above the largest texture size
    RenderTexture* rt = RenderTexture::create(2, 2);
    // An end without a begin is logged and must leave the texture usable for the begin that
    // follows.
    rt->end();
    EXPECT_TRUE(logs.contains("not drawing"));
    rt->begin();
    rt->begin();
    EXPECT_TRUE(logs.contains("already drawing"));
    // The second begin was refused, so a single end must be enough to send drawing back to the
    // screen.
    rt->end();
    EXPECT_FALSE(engine::DrawRecorder::getInstance().isRedirected());
}

TEST_F(RenderTextureTest, SavesItsContentAsPng) {
    // The folder is deleted with this object, so it has to outlive both the save and the load.
    rendertest::TempDir dir;
    RenderTexture* rt = RenderTexture::create(3, 2);
    rt->beginWithClear(0, 1, 0, 1);
    rt->end();
    ASSERT_TRUE(rt->saveToFile(dir.file("rt.png")));
    engine::Image* back = engine::Image::create();
    ASSERT_TRUE(back->initWithImageFile(dir.file("rt.png")));
    EXPECT_EQ(back->getWidth(), 3);
    // The last pixel of a 3 by 2 picture; the uneven size would reveal swapped width and height.
    EXPECT_EQ(back->getPixel(2, 1), Color4B(0, 255, 0, 255));
}
