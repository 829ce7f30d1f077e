/*
 * Renders the packaged human model in mid-attack into a small picture and compares pixels with the
 * colours of its sprite sheet, with a saved copy and with a reference picture. The fixture loads
 * the model list and sets the screen size; the test steps to a known frame, renders, and uses the
 * baked quads to find where each layer must appear. The helpers turn a quad into its middle, test
 * whether a later layer hides that point, and map it to a pixel of the picture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Animation/ErrorLog.h"
#include "Animation/QuadArray.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using AEAnm::AnmNode;

namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 60;
// Position of the node in the scene. pixelAt() adds it to points of the node's space, so the two
// must stay the same.
const engine::Point kAt(40.f, 10.f);

// The packaged human model, drawn the way a battle shows it.
class AnmNodeScreenshotTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool_ = std::make_unique<engine::AutoreleasePool>();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        ASSERT_TRUE(creator->appendByJson("AnmSL.json"));
        creator->setUpCrMdlModels();
        // Frame and design size are equal, so one unit of the scene is one pixel; pixelAt() relies
        // on that.
        director()->setFrameSize(kWidth, kHeight);
        director()->setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::SHOW_ALL);
    }
    void TearDown() override {
        // The nodes made by the test are let go while the engine still exists; the base class
        // takes it down afterwards.
        pool_.reset();
        EngineTest::TearDown();
    }

    // The colour at the middle of a sprite frame of the sheet.
    engine::Color4B texelOf(const char* frameName) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
        EXPECT_NE(frame, nullptr) << frameName;
        // The expectation above does not end the function, so a missing frame returns a zero
        // colour here and the pointer is not used.
        if (!frame) return {};
        if (!sheet_) {
            sheet_ = engine::Image::create();
            EXPECT_TRUE(sheet_->initWithImageFile("chr_hum.png"));
            // The sheet is loaded once and kept for later calls. This reference is paired with the
            // release in the destructor, which gtest runs after TearDown() has dropped the pool.
            sheet_->retain();
        }
        const engine::Rect r = frame->getRect();
        return sheet_->getPixel(static_cast<int>(r.getMidX()), static_cast<int>(r.getMidY()));
    }
    ~AnmNodeScreenshotTest() override {
        if (sheet_) sheet_->release();
    }

private:
    std::unique_ptr<engine::AutoreleasePool> pool_;
    engine::Image* sheet_ = nullptr;
};

engine::Point centreOf(const AEAnm::QuadVertices& q) {
    return engine::Point((q.bl.x + q.br.x + q.tl.x + q.tr.x) / 4.f, (q.bl.y + q.br.y + q.tl.y + q.tr.y) / 4.f);
}

// Whether p lies inside the quad (corners bl, br, tr, tl around it).
bool covers(const AEAnm::QuadVertices& q, const engine::Point& p) {
    // The corners are taken in order around the quad, so a point inside lies on the same side of
    // all four edges. For the square (0,0) to (2,2), the point (1,1) gives 2 for each edge; (3,1)
    // gives -2 at the right edge and is outside. Either turning direction works, so mirrored quads
    // do too. A point exactly on an edge line counts as not covered.
    const engine::Vertex2F ring[4] = {q.bl, q.br, q.tr, q.tl};
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const engine::Vertex2F& a = ring[i];
        const engine::Vertex2F& b = ring[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        const int s = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (s == 0) return false;
        if (sign == 0) sign = s;
        if (s != sign) return false;
    }
    return true;
}

// The screen pixel of a point of the node's space.
engine::Color4B pixelAt(engine::Image* shot, const engine::Point& p) {
    const int x = static_cast<int>(std::floor(kAt.x + p.x));
    // Node space counts y upwards and the picture counts rows from the top. Point (-7, 1) lands at
    // x = 33 and row 59 - 11 = 48.
    const int y = kHeight - 1 - static_cast<int>(std::floor(kAt.y + p.y));
    return shot->getPixel(x, y);
}

void expectColour(const engine::Color4B& got, const engine::Color4B& want, const std::string& what) {
    EXPECT_EQ(got.r, want.r) << what;
    EXPECT_EQ(got.g, want.g) << what;
    EXPECT_EQ(got.b, want.b) << what;
}

}  // namespace

TEST_F(AnmNodeScreenshotTest, TheHumanMidAttackShowsItsLayersAndTheFlashingSword) {
    engine::Scene* scene = startScene();
    AEAnm::CreateInfo request;
    request.setModelName("HUM");
    request.addEquipItem("Main", 1);
    request.setTeam(1);
    request.setSex(1);
    AnmNode* node = AnmNode::createUnit(request);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(node->tryAnm("attack"));
    node->setPosition(kAt);
    scene->addChild(node);
    pump.step(8);
    // All that follows looks up quads of frame 8, so a node at another frame has to end the test
    // here.
    ASSERT_EQ(node->getCurrentFrame(), 8);

    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), kWidth);
    const std::string path = writableFolder() + "hum_attack_8.png";
    ASSERT_TRUE(engine::captureScreenshot(path));

    // Back to front: body, arm, sword, head, eye, hat. The middle of a layer
    // that no later layer covers shows that layer's picture.
    const AEAnm::QuadSet* set = node->getQuadSet();
    ASSERT_NE(set, nullptr);
    const AEAnm::QuadArray* attack = set->getQuadArray("attack");
    // check() runs its search for covering layers up to index 5, which needs exactly these six
    // quads.
    ASSERT_EQ(attack->getQuadDataCount(8), 6);
    struct Layer {
        int index;
        const char* frame;
    };
    // Compares the middle of each given layer with the middle of its sprite frame. A layer covered
    // by a later one fails at once, because its pixel would show the other layer's colour. The
    // assertion leaves the lambda and not the whole test.
    auto check = [&](engine::Image* picture, int frame, const std::vector<Layer>& layers) {
        const AEAnm::QuadVertices* quads = attack->getTopQuadVertex(frame);
        for (const Layer& layer : layers) {
            const engine::Point mid = centreOf(quads[layer.index]);
            for (int above = layer.index + 1; above < 6; ++above) {
                ASSERT_FALSE(covers(quads[above], mid)) << layer.frame << " is hidden by layer " << above;
            }
            expectColour(pixelAt(picture, mid), texelOf(layer.frame),
                         std::string(layer.frame) + " at frame " + std::to_string(frame));
        }
    };
    // The hat is the topmost quad, so nothing can hide it. The sword, index 2, is checked against
    // head, eye and hat, and must show the flash picture at this frame.
    check(shot, 8, {{5, "hum_hat"}, {2, "hum_sword_flash"}});
    // Away from the model the picture stays black.
    expectColour(shot->getPixel(2, 2), engine::Color4B(0, 0, 0, 255), "background");
    expectColour(pixelAt(shot, engine::Point(-7.f, 1.f)), texelOf("hum_body"), "body's lower-left corner");

    // The written file holds the same picture.
    engine::Image* back = engine::Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    // Samples 9 rows of 16 pixels, enough to notice a flipped or shifted file; the reference
    // comparison below covers each pixel.
    for (int y = 0; y < kHeight; y += 7) {
        for (int x = 0; x < kWidth; x += 5) {
            expectColour(back->getPixel(x, y), shot->getPixel(x, y), std::to_string(x) + "," + std::to_string(y));
        }
    }

    // Against the reference picture: a change of any layer, of the swap or of
    // the drawing shows here.
    engine::Image* reference = engine::Image::create();
    ASSERT_TRUE(reference->initWithImageFile(TEST_SOURCE_DIR "/fixtures/animation/hum_attack_8.png"));
    ASSERT_EQ(reference->getWidth(), kWidth);
    ASSERT_EQ(reference->getHeight(), kHeight);
    int differing = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const engine::Color4B a = reference->getPixel(x, y), b = shot->getPixel(x, y);
            // A difference of up to 2 in a colour channel is tolerated; 3 makes the pixel count,
            // and not one may count. Alpha is left out.
            if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++differing;
        }
    }
    EXPECT_EQ(differing, 0);

    // Two frames on the flash is over.
    pump.step(2);
    ASSERT_EQ(node->getCurrentFrame(), 10);
    // The same quad index now has to show the plain sword, so the swap changed the picture and not
    // the layer order.
    check(engine::renderLastFrame(), 10, {{2, "hum_sword"}});
}
