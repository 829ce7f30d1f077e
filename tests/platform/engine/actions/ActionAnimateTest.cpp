// Frame animations on sprites.
#include "ActionTestKit.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace actiontest {
namespace {

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::SpriteFrame;

// Gives each test a sprite that starts on an 8x8 picture and four 16x16 frames cut side by side
// from one 64x16 texture.
class ActionAnimateTest : public ActionTest {
protected:
    void SetUp() override {
        ActionTest::SetUp();
        texture = engine::Texture2D::create();
        // Four bytes for each pixel, all 255; tests look only at texture rectangles, so the
        // picture content does not matter.
        std::vector<uint8_t> pixels(64 * 16 * 4, 255);
        texture->initWithData(pixels.data(), 64, 16, true);
        texture->retain();
        for (int i = 0; i < 4; ++i) {
            frames.push_back(SpriteFrame::createWithTexture(texture, Rect(i * 16.f, 0, 16, 16)));
            frames.back()->retain();  // past the frames the test runs
        }
        // This rectangle shares its origin with frame 0, and only its width of 8 tells the two
        // apart in shown().
        sprite = engine::Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8)));
        scene->addChild(sprite);
    }
    void TearDown() override {
        // Balances the retains made in SetUp, before the base class takes its own state down.
        for (SpriteFrame* frame : frames) frame->release();
        texture->release();
        ActionTest::TearDown();
    }
    // Which of the four frames the sprite shows: the x of its texture rectangle / 16; -1 for the first picture.
    int shown() const {
        const Rect r = sprite->getTextureRect();
        return r.size.width == 8.f ? -1 : static_cast<int>(r.origin.x / 16.f);
    }

    engine::Texture2D* texture = nullptr;
    std::vector<SpriteFrame*> frames;
    // Not retained here; the scene holds it as a child.
    engine::Sprite* sprite = nullptr;
};

TEST_F(ActionAnimateTest, EachFrameShowsForItsDelayAndTheLastStays) {
    Animation* animation = Animation::createWithSpriteFrames(frames, 2.f / 30.f);
    Animate* animate = Animate::create(animation);
    ASSERT_NE(animate, nullptr);
    EXPECT_FLOAT_EQ(animate->getDuration(), 8.f / 30.f);
    sprite->runAction(animate);
    std::vector<int> seen;
    // The first step is at time zero, so step i shows the frame for i / 30 s: i = 5 is 5/30 s, in
    // the third frame (index 2). Step 8 reaches the full 8/30 s and ends the action.
    for (int i = 0; i < 10; ++i) {
        pump.step();
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionAnimateTest, LoopsRestoreAndReverse) {
    // With a delay of one step, four frames and two loops fill eight steps, and the ninth entry
    // shows what remains once the action has ended.
    struct Case {
        unsigned loops;
        bool restore;
        bool reversed;
        std::vector<int> seen;  // one entry per frame, from the first step
    } cases[] = {
        {2, false, false, {0, 1, 2, 3, 0, 1, 2, 3, 3}},
        {1, true, false, {0, 1, 2, 3, -1}},
        {1, false, true, {3, 2, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        // Puts back the 8x8 picture left behind by the previous case, so that the restoring case
        // has -1 to return to.
        sprite->setDisplayFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 8, 8)));
        Animation* animation = Animation::createWithSpriteFrames(frames, 1.f / 30.f, c.loops);
        animation->setRestoreOriginalFrame(c.restore);
        Animate* animate = Animate::create(animation);
        sprite->runAction(c.reversed ? animate->reverse() : animate);
        std::vector<int> seen;
        for (size_t i = 0; i < c.seen.size(); ++i) {
            pump.step();
            seen.push_back(shown());
        }
        EXPECT_EQ(seen, c.seen) << c.loops << c.restore << c.reversed;
    }
}

// Covers a null animation, a target that is not a sprite, and an animation without frames. The
// last two must still finish and leave the node's action list.
TEST_F(ActionAnimateTest, NothingToShowOrNoSpriteChangesNothing) {
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    engine::Node* plain = engine::Node::create();
    scene->addChild(plain);
    plain->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 1.f / 30.f)));
    sprite->runAction(Animate::create(Animation::create()));
    // Four frames of 1/30 s end on the fifth step, so six steps are enough for either action to be
    // gone.
    pump.step(6);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), -1);
    Animate* copy = Animate::create(Animation::createWithSpriteFrames(frames, 1.f / 30.f))->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getAnimation()->getFrames().size(), 4u);
}

}  // namespace
}  // namespace actiontest
