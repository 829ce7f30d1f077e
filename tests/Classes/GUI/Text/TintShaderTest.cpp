/*
 * Checks the tint and grey shaders from the settings on a node down to the pixels.
 * MonochromaticProtocol keeps a node's tint factors and shadow rectangle, and MonochromaticSprite
 * and MonochromaticSpriteBatchNode write them into one shared program when they draw. Most checks
 * build a scene, step the pump and read the recorded draw commands, with their program, uniform
 * values and quads, while the last two render the recorded frame to an image. Because the program
 * is shared, what counts is the value recorded with each command, not what the program holds
 * afterwards. The resource flag g_isUseSDResource is global state that selects the premultiplied
 * path and has to be reset between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GUI/Shader/GrayScaleShader.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "GUI/Shader/MonochromaticProtocol.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Shader/MonochromaticSpriteBatchNode.h"
#include "GUI/Shader/ShaderRebuild.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/ui/SceneReader.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

// Read when the settings are written to a program, where it becomes the uniform i_apre. Tests set
// it directly to switch between the straight and the premultiplied path.
extern bool g_isUseSDResource;

using engine::Color4B;

namespace {

// A texture of one colour; `rightHalf` fills the right half (an ETC alpha mask).
engine::Texture2D* solidTexture(int w, int h, Color4B c, bool premultiplied = false, const Color4B* rightHalf = nullptr) {
    // The cast comes before the multiplication so that the product is computed in size_t and not
    // in int. A 4 x 4 texture takes 64 bytes.
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // In a texture 16 wide the columns 8 to 15 take the second colour. With no second
            // colour given, the whole texture is c.
            const Color4B& p = (rightHalf && x >= w / 2) ? *rightHalf : c;
            uint8_t* q = &px[(static_cast<std::size_t>(y) * w + x) * 4];
            q[0] = p.r;
            q[1] = p.g;
            q[2] = p.b;
            q[3] = p.a;
        }
    }
    auto* texture = engine::Texture2D::create();
    texture->initWithData(px.data(), w, h, premultiplied);
    // Texels must not be blended with their neighbours, or pixels near the border of the two
    // halves would take on a mix of both colours.
    texture->setAliasTexParameters();
    return texture;
}

// A texture of one colour with an ETC alpha mask of `alpha` in its right half.
engine::Texture2D* etcAlphaTexture(int w, int h, Color4B colour, uint8_t alpha) {
    // The mask carries the alpha value in its colour channels and is itself opaque.
    const Color4B mask(alpha, alpha, alpha, 255);
    // The texture is made twice as wide as asked: w is the width of the colour half, so 8 x 8
    // gives 16 x 8 with the mask in the columns from 8 on. Sprites then use a rectangle of w x h.
    // The pointer to the local mask is used only during this call.
    engine::Texture2D* texture = solidTexture(w * 2, h, colour, false, &mask);
    texture->setETC1Alpha(true);
    return texture;
}

// Adds to the engine fixture the sprite maker, access to the last recorded frame and the reset of
// the global flag.
class TintShaderTest : public testkit::EngineTest {
protected:
    // The flag outlives the fixture, so without this reset a test that sets it would make later
    // ones record i_apre = 1.
    void TearDown() override {
        g_isUseSDResource = false;
        testkit::EngineTest::TearDown();
    }

    MonochromaticSprite* tintSprite(engine::Texture2D* texture, const engine::Rect& rect) {
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, rect);
        MonochromaticSprite* sprite = MonochromaticSprite::createWithSpriteFrame(frame);
        // With the anchor in the lower left corner a sprite's position is also the corner of its
        // quad, which lets the expected coordinates and pixel columns be read off directly.
        sprite->setAnchorPoint(engine::Point(0, 0));
        return sprite;
    }

    // Refers to the latest frame, so its contents follow each pump step. Tests that compare two
    // frames copy the quad first.
    const engine::CommandList& frame() const { return engine::DrawRecorder::getInstance().getLastFrame(); }

    static std::vector<float> factors(const MonochromaticProtocol& p) {
        // The node hands out a bare pointer to four floats; copying them into a vector allows
        // comparison by value and keeps them when the node changes later.
        return std::vector<float>(p.getMonoColorFactors(), p.getMonoColorFactors() + 4);
    }
};

// Byte from a 0..1 value, as the rasteriser stores it.
int byteOf(double v) { return static_cast<int>(std::lround(std::min(1.0, std::max(0.0, v)) * 255.0)); }

// Allows a difference of one per channel for rounding. Alpha is not compared.
void expectNear(const Color4B& got, int r, int g, int b, const char* what) {
    EXPECT_NEAR(got.r, r, 1) << what;
    EXPECT_NEAR(got.g, g, 1) << what;
    EXPECT_NEAR(got.b, b, 1) << what;
}

TEST_F(TintShaderTest, MonoColourFactorsAreTintTimesAlphaAndOneMinusAlpha) {
    startScene();
    MonochromaticSprite* sprite = tintSprite(solidTexture(4, 4, Color4B(255, 255, 255, 255)), engine::Rect(0, 0, 4, 4));
    // Before any setMonoColor the factors draw the texture untouched.
    EXPECT_EQ(factors(*sprite), (std::vector<float>{1, 1, 1, 1}));
    // The start colour has alpha 0, and passing it through setMonoColor would give the factors 0,
    // 0, 0, 1. The start factors above are thus values of their own and not the result of the
    // formula.
    EXPECT_EQ(sprite->getMonoColor(), Color4B(255, 255, 255, 0));

    struct Case {
        Color4B colour;
        std::vector<float> expected;
    } cases[] = {
        {Color4B(255, 0, 0, 0), {0, 0, 0, 1}},
        {Color4B(255, 0, 0, 255), {1, 0, 0, 0}},
        {Color4B(255, 255, 255, 51), {0.2f, 0.2f, 0.2f, 0.8f}},
        {Color4B(51, 102, 0, 255), {0.2f, 0.4f, 0, 0}},
    };
    // Red, green and blue are each multiplied by alpha and the fourth factor is what remains for
    // the texture. For 255, 255, 255, 51 alpha is 51 / 255 = 0.2, which gives 0.2 three times and
    // 0.8. For 51, 102, 0, 255 it gives 0.2, 0.4, 0 and 0.
    for (const Case& c : cases) {
        sprite->setMonoColor(c.colour);
        const std::vector<float> got = factors(*sprite);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6) << int(c.colour.a) << " component " << i;
        EXPECT_EQ(sprite->getMonoColor(), c.colour);
    }

    MonochromaticSprite* other = tintSprite(solidTexture(4, 4, Color4B(0, 0, 0, 255)), engine::Rect(0, 0, 4, 4));
    // Copying takes the colour together with its factors; the source still holds the colour of the
    // last case.
    other->copyMonoColor(*sprite);
    EXPECT_EQ(other->getMonoColor(), Color4B(51, 102, 0, 255));
    EXPECT_EQ(factors(*other), factors(*sprite));
}

TEST_F(TintShaderTest, TintProgramIsBuiltOnceWithItsStartValues) {
    // Asking for the program does not build it. Until InitShader has run there is none, and
    // callers get null.
    EXPECT_EQ(MonochromaticProtocol::GetShader(), nullptr);
    MonochromaticProtocol::InitShader();
    engine::ShaderProgram* program = MonochromaticProtocol::GetShader();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(engine::ShaderCache::getInstance()->programForKey("MonoShader"), program);
    // The slots 0, 1 and 2 are fixed by binding them before the link, and the vertex data is
    // supplied by these numbers.
    EXPECT_EQ(program->getAttribLocation("a_position"), 0);
    EXPECT_EQ(program->getAttribLocation("a_color"), 1);
    EXPECT_EQ(program->getAttribLocation("a_texCoord"), 2);
    // These are the program's own start values. The fourth is 0, while an untouched node has 1
    // there, so a draw cannot rely on them and must write the node's factors.
    EXPECT_EQ(program->getUniformValues("vb_monoColor"), (std::vector<float>{1, 1, 1, 0}));
    EXPECT_EQ(program->getUniformValues("u_shadowTexRect"), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(program->getUniformValues("u_shadowPosOfs"), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(program->getUniformInt("i_apre", -1), 0);
    EXPECT_EQ(program->getUniformInt("u_enableAlpha", -1), 0);
    EXPECT_EQ(MonochromaticProtocol::msiUniLoc_MonoColor, program->getUniformLocationForName("vb_monoColor"));
    EXPECT_GE(MonochromaticProtocol::msiUniLoc_AlphaPremultiplied, 0);

    // A second call must leave the existing program in place, since nodes and the cached locations
    // refer to it.
    MonochromaticProtocol::InitShader();
    EXPECT_EQ(MonochromaticProtocol::GetShader(), program);
}

// Losing the graphics context is imitated by resetting the programs. The foreground notification
// must then build them again inside the same objects.
TEST_F(TintShaderTest, TheGamesProgramsAreRebuiltOnReturningToTheForeground) {
    MonochromaticProtocol::InitShader();
    GrayScaleShader::InitShader();
    liblabelttfdecoration::shaderRegistration();
    engine::ShaderCache* cache = engine::ShaderCache::getInstance();
    // The order is used below: index 0 is the tint program and index 3 the decoration program.
    const char* keys[] = {"MonoShader", "GrayScaleShader", "GrayScaleShaderETC1Alpha", "LabelTTFDecorationShader"};
    std::vector<engine::ShaderProgram*> programs;
    for (const char* key : keys) {
        programs.push_back(cache->programForKey(key));
        ASSERT_NE(programs.back(), nullptr) << key;
        programs.back()->reset();  // what the lost context leaves
    }
    // Spoiled on purpose: the check for a location of 0 or more can then pass only if the rebuild
    // looked it up again.
    MonochromaticProtocol::msiUniLoc_MonoColor = -1;
    engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterForeground);
    for (size_t i = 0; i < programs.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(cache->programForKey(keys[i]), programs[i]) << "the same program object, so nodes keep it";
        EXPECT_TRUE(programs[i]->isLinked());
        // A new link could hand out other attribute slots, so the rebuild has to bind them again
        // just as the first build did.
        EXPECT_EQ(programs[i]->getAttribLocation("a_position"), 0);
        EXPECT_EQ(programs[i]->getAttribLocation("a_texCoord"), 2);
    }
    engine::ShaderProgram* mono = programs[0];
    EXPECT_GE(MonochromaticProtocol::msiUniLoc_MonoColor, 0);
    EXPECT_EQ(MonochromaticProtocol::msiUniLoc_MonoColor, mono->getUniformLocationForName("vb_monoColor"));
    EXPECT_EQ(mono->getUniformValues("vb_monoColor"), (std::vector<float>{1, 1, 1, 0}));
    EXPECT_GE(programs[3]->getUniformLocationForName("v4BodyColor"), 0);

    // A tinted sprite still draws through the rebuilt program with its tint.
    engine::Scene* scene = startScene();
    MonochromaticSprite* sprite = tintSprite(solidTexture(8, 8, Color4B(255, 255, 255, 255)), engine::Rect(0, 0, 8, 8));
    ASSERT_NE(sprite, nullptr);
    sprite->setMonoColor(Color4B(255, 0, 0, 255));
    scene->addChild(sprite);
    pump.step();
    const engine::DrawCommand* drawn = frame().firstFor(sprite);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->program, mono);
    // Opaque red has the factors 1, 0, 0, 0, so the first component is 1 and the share of the
    // texture, the fourth, is 0.
    EXPECT_EQ(frame().uniformOf(*drawn, "vb_monoColor", 0), 1.f);
    EXPECT_EQ(frame().uniformOf(*drawn, "vb_monoColor", 3), 0.f);
}

TEST_F(TintShaderTest, SpritesOfExportedScenesTakeTints) {
    // The frame must be registered before the scene is read, because the scene text refers to it
    // by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(solidTexture(8, 8, Color4B(255, 255, 255, 255)), engine::Rect(0, 0, 8, 8)),
        "scene_piece.png");
    engine::Node* root = engine::SceneReader::getInstance()->createNodeWithSceneString(
        R"({"root":{"children":[{"type":"sprite","frame":"scene_piece.png","tag":5}]}})");
    ASSERT_NE(root, nullptr);
    // The cast fails if the reader makes a plain engine sprite, and a node from an exported scene
    // could then not be tinted.
    auto* piece = dynamic_cast<MonochromaticSprite*>(root->getChildByTag(5));
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->isMonochromaticShaderActive());
}

// Two sprites with different settings are drawn in one frame through the same program. This shows
// that the commands carry their own values.
TEST_F(TintShaderTest, SpriteDrawRecordsTheTintProgramWithItsSettings) {
    engine::Scene* scene = startScene();
    engine::Texture2D* etc = etcAlphaTexture(8, 8, Color4B(10, 20, 30, 255), 200);
    MonochromaticSprite* plain = tintSprite(solidTexture(8, 8, Color4B(255, 255, 255, 255)), engine::Rect(0, 0, 8, 8));
    MonochromaticSprite* packed = tintSprite(etc, engine::Rect(0, 0, 8, 8));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getBlendFunc().src, engine::GL_SRC_ALPHA);
    EXPECT_EQ(plain->getBlendFunc().dst, engine::GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_TRUE(plain->isMonochromaticShaderActive());
    EXPECT_FALSE(plain->hasETC1Alpha());
    EXPECT_TRUE(packed->hasETC1Alpha());
    plain->setMonoColor(Color4B(0, 255, 0, 255));
    plain->setMove1QuadTexSTRQ(0.1f, 0.2f, 0.3f, 0.4f);
    plain->setMove1QuadPosOffset(3, 4);
    // Set after both sprites exist: the flag is looked up while drawing, not when the sprite is
    // created.
    g_isUseSDResource = true;
    scene->addChild(plain);
    scene->addChild(packed);
    pump.step();

    const engine::DrawCommand* first = frame().firstFor(plain);
    const engine::DrawCommand* second = frame().firstFor(packed);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->program, MonochromaticProtocol::GetShader());
    EXPECT_EQ(frame().uniformOf(*first, "vb_monoColor", 1), 1.f);
    EXPECT_EQ(frame().uniformOf(*first, "vb_monoColor", 3), 0.f);
    // Index 2 is the third argument of setMove1QuadTexSTRQ, the right bound of the rectangle.
    // Index 1 of the offset below is its y value.
    EXPECT_FLOAT_EQ(frame().uniformOf(*first, "u_shadowTexRect", 2), 0.3f);
    EXPECT_EQ(frame().uniformOf(*first, "u_shadowPosOfs", 1), 4.f);
    EXPECT_EQ(frame().uniformOf(*first, "u_enableAlpha"), 0.f);
    EXPECT_EQ(frame().uniformOf(*first, "i_apre"), 1.f);
    // Each command keeps the values of its own node.
    EXPECT_EQ(frame().uniformOf(*second, "vb_monoColor", 3), 1.f);
    EXPECT_EQ(frame().uniformOf(*second, "u_enableAlpha"), 1.f);
}

// Tinted nodes share the tint program and draw in turn, frame after frame:
// whatever changed (a node's settings, the texture's alpha mask, the
// resources' alpha, the program itself), each draw records its own node's.
TEST_F(TintShaderTest, EveryDrawRecordsItsOwnNodesSettingsWhateverChangedBetweenFrames) {
    MonochromaticProtocol::InitShader();
    engine::Scene* scene = startScene();
    engine::Texture2D* white = solidTexture(8, 8, Color4B(255, 255, 255, 255));
    MonochromaticSprite* a = tintSprite(white, engine::Rect(0, 0, 8, 8));
    MonochromaticSprite* b = tintSprite(white, engine::Rect(0, 0, 8, 8));
    MonochromaticSprite* c = tintSprite(white, engine::Rect(0, 0, 8, 8));
    MonochromaticSpriteBatchNode* batch = MonochromaticSpriteBatchNode::createWithTexture(white, 1);
    ASSERT_TRUE(a && b && c && batch);
    // The batch needs at least one sprite, because an empty batch records no draw and the loop
    // below would find no command for it.
    batch->addChild(engine::Sprite::createWithTexture(white, engine::Rect(0, 0, 8, 8)));
    // a and c alike, b and the batch apart.
    for (MonochromaticProtocol* p : {static_cast<MonochromaticProtocol*>(a), static_cast<MonochromaticProtocol*>(c)}) {
        p->setMonoColor(Color4B(0, 0, 255, 128));
        p->setMove1QuadPosOffset(1, 2);
    }
    batch->setMonoColor(Color4B(255, 0, 0, 64));
    // The nodes are drawn in this order, which puts b between the equal nodes a and c. The
    // settings of a must be written again for c even though neither of the two changed. The casts
    // give the list a single element type.
    for (engine::Node* n : {static_cast<engine::Node*>(a), static_cast<engine::Node*>(b), static_cast<engine::Node*>(c),
                            static_cast<engine::Node*>(batch)}) {
        scene->addChild(n);
    }
    const engine::Node* const nodes[] = {a, b, c, batch};
    // The same four objects in the same order as in nodes, seen through their other base class;
    // the loop pairs the two arrays by index.
    MonochromaticProtocol* const tints[] = {a, b, c, batch};
    engine::ShaderProgram* mono = MonochromaticProtocol::GetShader();

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other: each starts from what the previous ones left, so moving or
    // removing one changes the meaning of those after it.
    const Step steps[] = {
        {"the first frame", [] {}},
        {"the same again", [] {}},
        {"one node's tint", [&] { a->setMonoColor(Color4B(0, 255, 0, 255)); }},
        {"another's shadow", [&] { b->setMove1QuadPosOffset(5, 6); }},
        {"a tint copied", [&] { c->copyMonoColor(*batch); }},
        {"a shadow rectangle", [&] { batch->setMove1QuadTexSTRQ(0.f, 0.f, 0.5f, 0.5f); }},
        {"a shadow cleared", [&] { b->clearMove1Quad(); }},
        // From here on a change reaches one node of settings like those just written.
        {"all alike",
         [&] {
             for (MonochromaticProtocol* p : tints) {
                 p->setMonoColor(Color4B(9, 9, 9, 200));
                 // A right bound of -1 lies left of every texture coordinate, so the rectangle is
                 // empty and the offset of 7, 7 moves nothing. clearMove1Quad leaves the same
                 // bound.
                 p->setMove1QuadTexSTRQ(0.f, 0.f, -1.f, -1.f);
                 p->setMove1QuadPosOffset(7, 7);
             }
         }},
        {"premultiplied resources", [] { g_isUseSDResource = true; }},
        {"an alpha-masked texture", [&] { c->setTexture(etcAlphaTexture(8, 8, Color4B(255, 255, 255, 255), 100)); }},
        {"the program rebuilt", [&] {
             // After the rebuild the uniforms are back at their start values although no node has
             // changed. An upload that skipped values it had already written would leave the wrong
             // ones in place here.
             mono->reset();
             engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterForeground);
         }},
        {"the same once more", [] {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        pump.step();
        for (int n = 0; n < 4; ++n) {
            const MonochromaticProtocol* tint = tints[n];
            const engine::DrawCommand* drawn = frame().firstFor(nodes[n]);
            ASSERT_NE(drawn, nullptr);
            // The program object has to stay the same even after the rebuild step, since mono was
            // fetched once before the loop.
            ASSERT_EQ(drawn->program, mono);
            for (int i = 0; i < 4; ++i) {
                // The expected values are read from the node after the change, so a step needs no
                // numbers of its own. All four nodes are checked each time, not only the changed
                // one.
                EXPECT_EQ(frame().uniformOf(*drawn, "vb_monoColor", i), tint->getMonoColorFactors()[i]);
                EXPECT_EQ(frame().uniformOf(*drawn, "u_shadowTexRect", i), tint->getMove1QuadTexRect()[i]);
                EXPECT_EQ(frame().uniformOf(*drawn, "u_shadowPosOfs", i), tint->getMove1QuadPosOffset()[i]);
            }
            EXPECT_EQ(frame().uniformOf(*drawn, "u_enableAlpha"), tint->hasETC1Alpha() ? 1.f : 0.f);
            EXPECT_EQ(frame().uniformOf(*drawn, "i_apre"), g_isUseSDResource ? 1.f : 0.f);
        }
    }
}

TEST_F(TintShaderTest, AnotherProgramStopsTheUploadUntilTheTintComesBack) {
    engine::Scene* scene = startScene();
    MonochromaticSprite* sprite = tintSprite(solidTexture(8, 8, Color4B(255, 255, 255, 255)), engine::Rect(0, 0, 8, 8));
    scene->addChild(sprite);
    // Changing the program by hand makes the node stop writing tint settings, and
    // isMonochromaticShaderActive reports it.
    ASSERT_TRUE(GrayScaleShader::SetGrayScaleShaderToCCSprite(sprite));
    EXPECT_FALSE(sprite->isMonochromaticShaderActive());
    // The tint is stored in the node even while the grey program is in use, and it takes effect
    // once the tint program is back.
    sprite->setMonoColor(Color4B(255, 0, 0, 255));
    pump.step();
    const engine::DrawCommand* grey = frame().firstFor(sprite);
    ASSERT_NE(grey, nullptr);
    EXPECT_EQ(grey->program, engine::ShaderCache::getInstance()->programForKey("GrayScaleShader"));
    // Nothing reached the tint program while grey.
    EXPECT_EQ(MonochromaticProtocol::GetShader()->getUniformValues("vb_monoColor"), (std::vector<float>{1, 1, 1, 0}));

    // Only the program is set again here. The red tint comes from the call made while the sprite
    // was grey.
    sprite->setMonochromaticShader();
    pump.step();
    const engine::DrawCommand* tinted = frame().firstFor(sprite);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->program, MonochromaticProtocol::GetShader());
    EXPECT_EQ(frame().uniformOf(*tinted, "vb_monoColor", 0), 1.f);  // the kept tint
    EXPECT_EQ(frame().uniformOf(*tinted, "vb_monoColor", 3), 0.f);
}

// The tint program's locations are kept from its link; a program built
// apart (its uniforms elsewhere) still gets the settings by name.
TEST_F(TintShaderTest, SettingsReachAProgramBuiltApartByName) {
    MonochromaticProtocol::InitShader();
    engine::ShaderProgram* mono = MonochromaticProtocol::GetShader();
    ASSERT_NE(mono, nullptr);
    // One more uniform is declared ahead of the others so that their locations shift. Using the
    // locations kept from the tint program would then write to the wrong uniforms.
    const std::string fragment = "uniform vec4 u_first;\n" + mono->getFragmentShaderSource();
    engine::ShaderProgram* apart =
        engine::ShaderProgram::createWithByteArrays(mono->getVertexShaderSource().c_str(), fragment.c_str());
    ASSERT_NE(apart, nullptr);
    // The program is linked with the same attribute slots as the others. Uniform locations can be
    // asked for only after the link.
    ShaderRebuild::linkWithStandardAttributes(*apart);
    // Without this difference the test would prove nothing, as the kept locations would happen to
    // fit the second program too.
    ASSERT_NE(apart->getUniformLocationForName("vb_monoColor"), MonochromaticProtocol::msiUniLoc_MonoColor);

    MonochromaticSprite* sprite = tintSprite(solidTexture(8, 8, Color4B(255, 255, 255, 255)), engine::Rect(0, 0, 8, 8));
    ASSERT_NE(sprite, nullptr);
    sprite->setMonoColor(Color4B(0, 255, 0, 255));
    sprite->setMove1QuadTexSTRQ(0.1f, 0.2f, 0.3f, 0.4f);
    sprite->setMove1QuadPosOffset(3, 4);
    g_isUseSDResource = true;
    // The upload is called directly, with no scene and no drawing, so only this one program is
    // written to.
    sprite->setMonoColorToUniformOfShader(apart);
    EXPECT_EQ(apart->getUniformValues("vb_monoColor"), factors(*sprite));
    EXPECT_EQ(apart->getUniformValues("u_shadowPosOfs"), (std::vector<float>{3, 4, 0, 0}));
    EXPECT_EQ(apart->getUniformInt("i_apre"), 1);
    // The added uniform must stay zero; a value here would mean that the upload had used a
    // location belonging to the other program.
    EXPECT_EQ(apart->getUniformValues("u_first"), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_EQ(mono->getUniformValues("vb_monoColor"), (std::vector<float>{1, 1, 1, 0})) << "the tint program untouched";

    // The same call with the tint program itself covers the other branch, where the kept locations
    // are valid.
    sprite->setMonoColorToUniformOfShader(mono);
    EXPECT_EQ(mono->getUniformValues("vb_monoColor"), factors(*sprite));
    EXPECT_FLOAT_EQ(mono->getUniformFloat("u_shadowTexRect", 2), 0.3f);
    EXPECT_EQ(mono->getUniformInt("i_apre"), 1);
    EXPECT_EQ(mono->getUniformInt("u_enableAlpha"), 0);
}

// A vertex moves when its texture coordinate lies inside the rectangle, whatever its position on
// screen. The expected movement therefore follows from the u range of the sprite, 0 to 0.5 for the
// left half of the 16 wide texture.
TEST_F(TintShaderTest, ShadowRectangleMovesOnlyTheVerticesInsideIt) {
    engine::Scene* scene = startScene();
    engine::Texture2D* texture = solidTexture(16, 8, Color4B(255, 255, 255, 255));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(8, 0, 8, 8)), "shadow.png");
    MonochromaticSprite* body = tintSprite(texture, engine::Rect(0, 0, 8, 8));
    body->setPosition(20, 20);
    scene->addChild(body);
    pump.step();
    // Copied by value from the frame drawn before any offset was set; every later quad is measured
    // against it.
    const engine::V3F_C4B_T2F_Quad still = frame().quadOf(*frame().firstFor(body));

    // The body's texture coordinates: u 0 (left) to 0.5 (right), v 0 to 1.
    struct Case {
        const char* what;
        float s, r;  // the rectangle's u range (v 0..1)
        bool left, right;  // which corners move
    } cases[] = {
        {"rect over the body", 0.f, 0.5f, true, true},
        {"rect past the body", 0.51f, 1.f, false, false},
        {"bounds are inclusive", 0.5f, 0.5f, false, true},
    };
    // With the offset 5, -3 a moving corner gains 5 in x and loses 3 in y. In the last case both
    // bounds are 0.5, so the right corners at u = 0.5 move and the left ones at u = 0 stay.
    for (const Case& c : cases) {
        body->setMove1QuadTexSTRQ(c.s, 0.f, c.r, 1.f);
        body->setMove1QuadPosOffset(5, -3);
        pump.step();
        const engine::V3F_C4B_T2F_Quad moved = frame().quadOf(*frame().firstFor(body));
        EXPECT_FLOAT_EQ(moved.tr.vertices.x, still.tr.vertices.x + (c.right ? 5.f : 0.f)) << c.what;
        EXPECT_FLOAT_EQ(moved.br.vertices.y, still.br.vertices.y + (c.right ? -3.f : 0.f)) << c.what;
        EXPECT_FLOAT_EQ(moved.tl.vertices.x, still.tl.vertices.x + (c.left ? 5.f : 0.f)) << c.what;
        EXPECT_FLOAT_EQ(moved.bl.vertices.y, still.bl.vertices.y + (c.left ? -3.f : 0.f)) << c.what;
    }

    // An unknown frame keeps the rectangle; a known one takes its corners.
    body->setMove1QuadTexSTRQ(0.f, 0.f, 0.5f, 1.f);
    // The right bound of 0.5 set just before must survive, which shows that a missing frame
    // neither clears nor alters the rectangle.
    body->setMove1QuadTex("missing.png");
    EXPECT_FLOAT_EQ(body->getMove1QuadTexRect()[2], 0.5f);
    body->setMove1QuadTex("shadow.png");
    // The frame covers the columns 8 to 16 of a texture 16 wide, so u runs from 8 / 16 = 0.5 to 1.
    // Its full height gives v from 0 to 1.
    EXPECT_FLOAT_EQ(body->getMove1QuadTexRect()[0], 0.5f);
    EXPECT_FLOAT_EQ(body->getMove1QuadTexRect()[1], 0.f);
    EXPECT_FLOAT_EQ(body->getMove1QuadTexRect()[2], 1.f);
    EXPECT_FLOAT_EQ(body->getMove1QuadTexRect()[3], 1.f);

    // The rectangle is spread over the whole texture first and the offset 5, -3 is still set.
    // Without the clearing the body would move, so the test cannot pass by accident.
    body->setMove1QuadTexSTRQ(0.f, 0.f, 1.f, 1.f);
    body->clearMove1Quad();
    pump.step();
    const engine::V3F_C4B_T2F_Quad cleared = frame().quadOf(*frame().firstFor(body));
    EXPECT_FLOAT_EQ(cleared.tl.vertices.x, still.tl.vertices.x);
    EXPECT_FLOAT_EQ(cleared.br.vertices.y, still.br.vertices.y);
    // Clearing sets the right bound to -1, below any texture coordinate, and the offset to zero.
    EXPECT_EQ(frame().uniformOf(*frame().firstFor(body), "u_shadowTexRect", 2), -1.f);
    EXPECT_EQ(frame().uniformOf(*frame().firstFor(body), "u_shadowPosOfs", 0), 0.f);
}

TEST_F(TintShaderTest, BatchRecordsItsAtlasThroughTheTintProgram) {
    engine::Scene* scene = startScene();
    engine::Texture2D* texture = solidTexture(16, 8, Color4B(255, 255, 255, 255));
    MonochromaticSpriteBatchNode* batch = MonochromaticSpriteBatchNode::createWithTexture(texture, 4);
    ASSERT_NE(batch, nullptr);
    EXPECT_TRUE(batch->isMonochromaticShaderActive());
    scene->addChild(batch);
    pump.step();
    EXPECT_EQ(frame().firstFor(batch), nullptr);  // no quads, no draw

    engine::Sprite* body = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 8));
    engine::Sprite* shadow = engine::Sprite::createWithTexture(texture, engine::Rect(8, 0, 8, 8));
    // The order of adding is the order of the quads: 0 is the body and 1 the shadow. The checks
    // below depend on it.
    batch->addChild(body);
    batch->addChild(shadow);
    batch->setMonoColor(Color4B(0, 0, 255, 255));
    // The rectangle starts at u = 0.5, which is also the right edge of the body. As the bounds are
    // inclusive, only the left corners of the body stay put, so its top left corner is the one
    // checked.
    batch->setMove1QuadTexSTRQ(0.5f, 0.f, 1.f, 1.f);
    batch->setMove1QuadPosOffset(0, 10);
    pump.step();
    const engine::DrawCommand* command = frame().firstFor(batch);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->program, MonochromaticProtocol::GetShader());
    EXPECT_EQ(command->texture, texture);
    ASSERT_EQ(command->primitiveCount(), 2u);
    // Opaque blue has the factors 0, 0, 1, 0, so its third component is 1.
    EXPECT_EQ(frame().uniformOf(*command, "vb_monoColor", 2), 1.f);
    // The atlas keeps the undisplaced quads; the recorded shadow quad is lifted by 10.
    const engine::V3F_C4B_T2F_Quad* atlas = batch->getTextureAtlas()->getQuads();
    EXPECT_FLOAT_EQ(frame().quadOf(*command, 0).tl.vertices.y - atlas[0].tl.vertices.y, 0.f);
    EXPECT_FLOAT_EQ(frame().quadOf(*command, 1).tl.vertices.y - atlas[1].tl.vertices.y, 10.f);
    EXPECT_FLOAT_EQ(frame().quadOf(*command, 1).br.vertices.y - atlas[1].br.vertices.y, 10.f);
}

// Once the batch has been drawn unchanged, a later change to a sprite must still show up in the
// next frame. Quads kept from a quiet frame may not hide a move, a hidden sprite or a new
// grandchild.
TEST_F(TintShaderTest, BatchPicksUpEverySpriteChangeAfterQuietFrames) {
    engine::Scene* scene = startScene();
    engine::Texture2D* texture = solidTexture(16, 8, Color4B(255, 255, 255, 255));
    struct Case {
        const char* what;
        std::function<void(engine::Sprite* first, engine::Sprite* second)> change;
        // Left x of the two recorded quads after the change.
        float firstX, secondX;
    } cases[] = {
        {"nothing", [](engine::Sprite*, engine::Sprite*) {}, 0.f, 20.f},
        {"moved", [](engine::Sprite* a, engine::Sprite*) { a->setPosition(engine::Point(5, 0)); }, 5.f, 20.f},
        {"second moved", [](engine::Sprite*, engine::Sprite* b) { b->setPositionX(30); }, 0.f, 30.f},
        {"hidden", [](engine::Sprite*, engine::Sprite* b) { b->setVisible(false); }, 0.f, 0.f},
        {"grandchild",
         [&](engine::Sprite*, engine::Sprite* b) {
             // The inner sprite is placed at x = 3 inside a parent at x = 20, and both have their
             // anchor in the corner. Its quad is the third one and starts at 20 + 3 = 23.
             engine::Sprite* inner = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 8));
             inner->setAnchorPoint(engine::Point(0, 0));
             inner->setPosition(engine::Point(3, 0));
             b->addChild(inner);
         },
         0.f, 20.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a batch of its own, so that no change carries over into the next one.
        MonochromaticSpriteBatchNode* batch = MonochromaticSpriteBatchNode::createWithTexture(texture, 4);
        ASSERT_NE(batch, nullptr);
        engine::Sprite* sprites[2];
        for (int i = 0; i < 2; ++i) {
            sprites[i] = engine::Sprite::createWithTexture(texture, engine::Rect(0, 0, 8, 8));
            sprites[i]->setAnchorPoint(engine::Point(0, 0));
            sprites[i]->setPosition(engine::Point(20.f * i, 0));
            batch->addChild(sprites[i]);
        }
        scene->addChild(batch);
        // Quiet frames first: nothing of the batch changes between them.
        pump.step();
        // The second step is the quiet one: the first still has newly added sprites to take in,
        // and this one finds nothing new.
        pump.step();
        c.change(sprites[0], sprites[1]);
        pump.step();
        const engine::DrawCommand* command = frame().firstFor(batch);
        ASSERT_NE(command, nullptr);
        // At least two, because the grandchild adds a third. A hidden sprite keeps its place in
        // the count, and its quad is recorded with x = 0, which is the 0 expected in that case.
        ASSERT_GE(command->primitiveCount(), 2u);
        EXPECT_FLOAT_EQ(frame().quadOf(*command, 0).bl.vertices.x, c.firstX);
        EXPECT_FLOAT_EQ(frame().quadOf(*command, 1).bl.vertices.x, c.secondX);
        if (std::string(c.what) == "grandchild") {
            ASSERT_EQ(command->primitiveCount(), 3u);
            EXPECT_FLOAT_EQ(frame().quadOf(*command, 2).bl.vertices.x, 23.f);
        }
        // The batch leaves the scene before the next case, so that the recorded frame holds the
        // draw of a single batch.
        batch->removeFromParent();
    }
}

// Every arrangement is tried with every offset. The shadows are found by their texture coordinates
// and not by their place in the batch, so shadows on both sides of a body must move while the body
// stays.
TEST_F(TintShaderTest, BatchLiftsOnlyTheShadowQuadsWhereverTheyStand) {
    engine::Scene* scene = startScene();
    engine::Texture2D* texture = solidTexture(16, 8, Color4B(255, 255, 255, 255));
    struct Case {
        const char* what;
        // Per child: the shadow half of the texture, else the body half (whose right
        // edge, u 0.5, is on the rectangle's bound: its left corners show the difference).
        std::vector<bool> shadows;
    } cases[] = {
        {"shadow last", {false, true}},
        {"shadow first", {true, false}},
        {"shadows apart", {true, false, true}},
        {"no shadow", {false, false}},
    };
    // Up, sideways only, and none at all (every quad as the atlas holds it).
    const engine::Point offsets[] = {engine::Point(0, 10), engine::Point(7, 0), engine::Point(0, 0)};
    for (const engine::Point& offset : offsets) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " by " + std::to_string(offset.x) + ", " + std::to_string(offset.y));
            MonochromaticSpriteBatchNode* batch = MonochromaticSpriteBatchNode::createWithTexture(texture, 4);
            ASSERT_NE(batch, nullptr);
            for (bool shadow : c.shadows) {
                // The column 8 picks the right half of the texture, with u from 0.5 to 1, and 0
                // picks the left half, with u from 0 to 0.5.
                batch->addChild(engine::Sprite::createWithTexture(texture, engine::Rect(shadow ? 8 : 0, 0, 8, 8)));
            }
            batch->setMove1QuadTexSTRQ(0.5f, 0.f, 1.f, 1.f);
            batch->setMove1QuadPosOffset(offset.x, offset.y);
            scene->addChild(batch);
            pump.step();
            const engine::DrawCommand* command = frame().firstFor(batch);
            ASSERT_NE(command, nullptr);
            // Moving quads must neither add nor drop any; one draw holds exactly one quad per
            // child.
            ASSERT_EQ(command->primitiveCount(), c.shadows.size());
            const engine::V3F_C4B_T2F_Quad* atlas = batch->getTextureAtlas()->getQuads();
            for (std::size_t i = 0; i < c.shadows.size(); ++i) {
                // The expected shift is the whole offset for a shadow and zero for a body. With
                // the offset 0, 0 the two are the same, and each quad must equal the one in the
                // atlas.
                const engine::Point lift = c.shadows[i] ? offset : engine::Point(0, 0);
                const engine::V3F_C4B_T2F_Quad drawn = frame().quadOf(*command, i);
                // The atlas is the reference because it is not changed by the offset. Top and
                // bottom are both checked, since a quad with only one moved edge would be
                // stretched rather than shifted.
                EXPECT_FLOAT_EQ(drawn.tl.vertices.y - atlas[i].tl.vertices.y, lift.y) << i;
                EXPECT_FLOAT_EQ(drawn.bl.vertices.y - atlas[i].bl.vertices.y, lift.y) << i;
                EXPECT_FLOAT_EQ(drawn.tl.vertices.x - atlas[i].tl.vertices.x, lift.x) << i;
                EXPECT_FLOAT_EQ(drawn.bl.vertices.x - atlas[i].bl.vertices.x, lift.x) << i;
            }
            batch->removeFromParent();
        }
    }
}

TEST_F(TintShaderTest, SlashFadeIsClamped) {
    startScene();
    MonochromaticSprite* sprite = tintSprite(solidTexture(4, 4, Color4B(0, 0, 0, 255)), engine::Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->getSlashFade(), 255);
    // Pairs of the value set and the value read back: above 255 it becomes 255, below zero it
    // becomes 0, and the bounds themselves pass unchanged.
    const std::pair<int, int> cases[] = {{300, 255}, {-5, 0}, {128, 128}, {0, 0}, {255, 255}};
    for (const auto& c : cases) {
        sprite->setSlashFade(c.first);
        EXPECT_EQ(sprite->getSlashFade(), c.second) << c.first;
    }
}

// Runs two colour actions one after the other, to show that values are cut to whole numbers and
// that an action starts from the colour the sprite has at that moment.
TEST_F(TintShaderTest, ColourActionTruncatesAndContinuesFromWhereItIs) {
    engine::Scene* scene = startScene();
    MonochromaticSprite* sprite = tintSprite(solidTexture(4, 4, Color4B(0, 0, 0, 255)), engine::Rect(0, 0, 4, 4));
    scene->addChild(sprite);
    sprite->setMonoColor(Color4B(0, 0, 0, 0));
    sprite->runAction(MonochromaticColorTo::create(1.f, 255, 255, 255, 255));
    pump.step();  // time zero
    EXPECT_EQ(sprite->getMonoColor(), Color4B(0, 0, 0, 0));
    // Fifteen steps are half a second. Half of 255 is 127.5, which is cut to 127 and not rounded
    // to 128.
    pump.step(15);  // t = 0.5
    EXPECT_EQ(sprite->getMonoColor(), Color4B(127, 127, 127, 127));
    sprite->stopAllActions();

    // A second action starts from the half-way colour.
    MonochromaticColorTo* back = MonochromaticColorTo::create(0.5f, Color4B(0, 255, 0, 127));
    back->retain();  // read after it is done
    sprite->runAction(back);
    pump.step();
    // The action was created without a start colour. It reads one from the sprite when it begins
    // to run, here the colour the stopped action left behind.
    EXPECT_EQ(back->getStartColor(), Color4B(127, 127, 127, 127));
    pump.step(15);
    // At the end the target is reached exactly, with nothing lost to truncation, and the finished
    // action is removed from the sprite.
    EXPECT_EQ(sprite->getMonoColor(), Color4B(0, 255, 0, 127));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // The copy takes over duration and target, so it can be run by itself.
    auto* copy = static_cast<MonochromaticColorTo*>(back->copyWithZone(nullptr));
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    EXPECT_EQ(copy->getTargetColor(), Color4B(0, 255, 0, 127));
    back->release();
}

// Both actions need a node that can be tinted. On a plain sprite they must still run to their end
// and leave the sprite's own colour alone.
TEST_F(TintShaderTest, ActionsOnOtherNodesRunAndChangeNothing) {
    engine::Scene* scene = startScene();
    engine::Sprite* plain = engine::Sprite::createWithTexture(solidTexture(4, 4, Color4B(9, 9, 9, 255)));
    scene->addChild(plain);
    plain->runAction(MonochromaticColorTo::create(0.2f, 255, 0, 0, 255));
    plain->runAction(SlashFadeTo::create(0.2f, 0));
    // The actions last 0.2 seconds, which is six steps. Eight leave room for the first step at
    // time zero.
    pump.step(8);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(plain->getColor(), engine::Color3B::white());
}

// The fade starts from the level in force when the action begins, here 100 and not the full 255.
TEST_F(TintShaderTest, SlashFadeActionTruncatesFromTheCurrentLevel) {
    engine::Scene* scene = startScene();
    MonochromaticSprite* sprite = tintSprite(solidTexture(4, 4, Color4B(0, 0, 0, 255)), engine::Rect(0, 0, 4, 4));
    scene->addChild(sprite);
    sprite->setSlashFade(100);
    sprite->runAction(SlashFadeTo::create(1.f, 0));
    pump.step();
    pump.step(10);  // t = 1/3: 100 - 33.3
    EXPECT_EQ(sprite->getSlashFade(), 66);
    // Together with the ten steps before it this completes the second, so the level reaches its
    // target of 0.
    pump.step(20);
    EXPECT_EQ(sprite->getSlashFade(), 0);
}

// The presence of an alpha mask in the texture decides which grey program is used.
TEST_F(TintShaderTest, GreyProgramsFollowTheTexture) {
    startScene();
    EXPECT_FALSE(GrayScaleShader::SetGrayScaleShaderToCCSprite(nullptr));
    // Must be checked before the first successful call: it shows that refusing a null node does
    // not build the programs either.
    EXPECT_FALSE(engine::ShaderCache::getInstance()->hasProgram("GrayScaleShader"));
    EXPECT_FALSE(GrayScaleShader::SetDefaultShaderCCSprite(nullptr));

    engine::Sprite* plain = engine::Sprite::createWithTexture(solidTexture(4, 4, Color4B(9, 9, 9, 255)));
    engine::Sprite* packed = engine::Sprite::createWithTexture(etcAlphaTexture(4, 4, Color4B(9, 9, 9, 255), 9));
    engine::Node* bare = engine::Node::create();
    struct Case {
        engine::Node* node;
        const char* key;
    } cases[] = {{plain, "GrayScaleShader"}, {packed, "GrayScaleShaderETC1Alpha"}, {bare, "GrayScaleShader"}};
    // A node without a texture takes the ordinary grey program. Going back gives every kind of
    // node the same standard program, including the one with the alpha mask.
    for (const Case& c : cases) {
        ASSERT_TRUE(GrayScaleShader::SetGrayScaleShaderToCCSprite(c.node)) << c.key;
        EXPECT_EQ(c.node->getGLProgram(), engine::ShaderCache::getInstance()->programForKey(c.key)) << c.key;
        ASSERT_TRUE(GrayScaleShader::SetDefaultShaderCCSprite(c.node));
        EXPECT_EQ(c.node->getGLProgram(), engine::ShaderCache::getInstance()->programForKey("ShaderPositionTextureColor"));
    }
    engine::ShaderProgram* grey = engine::ShaderCache::getInstance()->programForKey("GrayScaleShader");
    EXPECT_EQ(grey->getAttribLocation("a_texCoord"), 2);
    // Calling it again must keep the object that nodes may already be using.
    GrayScaleShader::InitShader();
    EXPECT_EQ(engine::ShaderCache::getInstance()->programForKey("GrayScaleShader"), grey);
}

// The picture a device shows: the tint mix, grey weights and ETC alpha, pixel by pixel.
TEST_F(TintShaderTest, ScreenshotShowsTintedAndGreySprites) {
    // Frame and design size are equal, so one unit is one pixel. The width of 60 gives six slots
    // of 10 pixels, one for each sprite.
    director()->setFrameSize(60, 10);
    director()->setDesignResolutionSize(60, 10, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    const Color4B colour(200, 100, 50, 255);
    // Slot n covers the columns from n x 10 on, and the checks below read the pixel in the middle,
    // at n x 10 + 5. This needs the anchor in the lower left corner.
    auto place = [&](engine::Node* node, int slot) {
        node->setPosition(static_cast<float>(slot * 10), 0.f);
        scene->addChild(node);
    };
    MonochromaticSprite* untinted = tintSprite(solidTexture(10, 10, colour), engine::Rect(0, 0, 10, 10));
    MonochromaticSprite* red = tintSprite(solidTexture(10, 10, colour), engine::Rect(0, 0, 10, 10));
    red->setMonoColor(Color4B(255, 0, 0, 255));
    MonochromaticSprite* half = tintSprite(solidTexture(10, 10, colour), engine::Rect(0, 0, 10, 10));
    half->setMonoColor(Color4B(0, 0, 255, 128));
    MonochromaticSprite* grey = tintSprite(solidTexture(10, 10, colour), engine::Rect(0, 0, 10, 10));
    grey->setMonoColor(Color4B(0, 255, 0, 255));  // kept, not shown while grey
    GrayScaleShader::SetGrayScaleShaderToCCSprite(grey);
    engine::Sprite* greyEtc = engine::Sprite::createWithTexture(etcAlphaTexture(10, 10, colour, 128));
    // An ordinary engine sprite does not come from tintSprite, so its anchor has to be moved to
    // the corner here.
    greyEtc->setAnchorPoint(engine::Point(0, 0));
    GrayScaleShader::SetGrayScaleShaderToCCSprite(greyEtc);
    MonochromaticSprite* tintEtc = tintSprite(etcAlphaTexture(10, 10, colour, 64), engine::Rect(0, 0, 10, 10));
    // White with full alpha replaces the colour of the texture completely, so the pixel depends on
    // the mask's alpha alone.
    tintEtc->setMonoColor(Color4B(255, 255, 255, 255));
    place(untinted, 0);
    place(red, 1);
    place(half, 2);
    place(grey, 3);
    place(greyEtc, 4);
    place(tintEtc, 5);
    pump.step();

    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    expectNear(shot->getPixel(5, 5), 200, 100, 50, "alpha 0 leaves the texture");
    expectNear(shot->getPixel(15, 5), 255, 0, 0, "full tint paints the tint colour");
    // colour x (1 - a) + tint x a, a = 128 / 255
    const double a = 128 / 255.0;
    // This works out to about 100, 50 and 153: the red and green of the texture are halved, while
    // blue gets half the texture plus 128 from the tint.
    expectNear(shot->getPixel(25, 5), byteOf(200 / 255.0 * (1 - a)), byteOf(100 / 255.0 * (1 - a)),
               byteOf(50 / 255.0 * (1 - a) + a), "half tint");
    const double g = (200 * 0.298912 + 100 * 0.586611 + 50 * 0.114478) / 255.0;
    // The weighted sum is 59.8 + 58.7 + 5.7, about 124. The green tint set on this sprite has no
    // part in it.
    expectNear(shot->getPixel(35, 5), byteOf(g), byteOf(g), byteOf(g), "grey weights");
    // Grey premultiplied by the mask's alpha, then blended with that alpha again.
    const double m = 128 / 255.0;
    // Applying the alpha twice takes a factor of about 0.25, which brings the grey of 124 down to
    // about 31.
    expectNear(shot->getPixel(45, 5), byteOf(g * m * m), byteOf(g * m * m), byteOf(g * m * m), "grey ETC alpha");
    // White tint, alpha from the mask (64): white x 64/255 over black.
    const int w = byteOf(64 / 255.0);
    expectNear(shot->getPixel(55, 5), w, w, w, "tint with ETC alpha");

    // The written screenshot holds the same pixels.
    const std::string path = writableFolder() + "tint.png";
    ASSERT_TRUE(engine::captureScreenshot(path));
    engine::Image* back = engine::Image::create();
    ASSERT_TRUE(back->initWithImageFile(path));
    // Compared exactly, without the tolerance used above: a picture that has been written and read
    // again must not lose anything.
    EXPECT_EQ(back->getPixel(15, 5), shot->getPixel(15, 5));
    EXPECT_EQ(back->getPixel(35, 5), shot->getPixel(35, 5));
}

// The same sprite is drawn twice and only the global flag changes in between, so any difference
// between the two pictures comes from the path chosen by i_apre.
TEST_F(TintShaderTest, PremultipliedTintKeepsTransparentTexelsTransparent) {
    director()->setFrameSize(20, 10);
    director()->setDesignResolutionSize(20, 10, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    // Left half fully transparent, right half half-covered (premultiplied bytes).
    const Color4B halfCover(100, 50, 0, 128);
    engine::Texture2D* texture = solidTexture(20, 10, Color4B(0, 0, 0, 0), true, &halfCover);
    MonochromaticSprite* sprite = tintSprite(texture, engine::Rect(0, 0, 20, 10));
    // This blending adds the colour as it is, without multiplying it by alpha first, as
    // premultiplied colours require. Any colour written for an empty texel therefore becomes
    // visible.
    sprite->setBlendFunc(engine::BlendFunc{engine::GL_ONE, engine::GL_ONE_MINUS_SRC_ALPHA});
    sprite->setMonoColor(Color4B(0, 255, 0, 255));
    scene->addChild(sprite);

    struct Case {
        bool premultiplied;
        Color4B transparentPixel;
        int halfGreen;
    } cases[] = {
        // Straight path: the tint colour lands even where the texel is empty.
        {false, Color4B(0, 255, 0, 255), 255},
        // Premultiplied path: empty stays empty, covered texels get tint x alpha.
        {true, Color4B(0, 0, 0, 255), byteOf(128 / 255.0)},
    };
    // The tint is opaque green, so nothing of the texture's own colour remains. On the straight
    // path full green is added everywhere, 255 even where alpha is 0. On the premultiplied path it
    // is scaled by the texel's alpha, giving 0 on the left and 128 on the right.
    for (const Case& c : cases) {
        g_isUseSDResource = c.premultiplied;
        pump.step();
        engine::Image* shot = engine::renderLastFrame();
        ASSERT_NE(shot, nullptr);
        // The halves meet at column 10, so column 4 lies in the empty half and column 15 in the
        // half that is partly covered.
        EXPECT_EQ(shot->getPixel(4, 5), c.transparentPixel) << c.premultiplied;
        expectNear(shot->getPixel(15, 5), 0, c.halfGreen, 0, c.premultiplied ? "premultiplied" : "straight");
    }
}

}  // namespace
