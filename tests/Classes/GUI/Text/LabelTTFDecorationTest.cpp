/*
 * Checks decorated text (outline, two shadows, gradient) at three levels: the program's fragment
 * function called point by point, the label that uploads its settings as uniforms when drawn, and
 * the cache that renders text into a render texture. Cache tests build a definition, create the
 * cache, which renders at once, and then compare render counts or pixels after further calls. The
 * decoration program is shared through ShaderCache and carries its uniform values from one use to
 * the next, so tests that need a clean start call resetAllState. Setters take a final flag that
 * asks for a render; with false, the setting is only stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "GUI/Text/LabelTTFDecorationTextDefinition.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/FontRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

using liblabelttfdecoration::LabelTTFDecoration;
using liblabelttfdecoration::LabelTTFDecorationCache;
using liblabelttfdecoration::LabelTTFDecorationTextDefinition;

namespace {

// Supplies definitions, pixel counts and the program to the tests. The scene, the frame pump and
// the director come from the base fixture.
class LabelTTFDecorationTest : public testkit::EngineTest {
protected:
    // Text colour and decorations stay at the defaults of create(). A test that judges hues sets
    // m_textColor itself, before it creates the cache, because creation already renders.
    LabelTTFDecorationTextDefinition* definition(const char* text) {
        LabelTTFDecorationTextDefinition* def = LabelTTFDecorationTextDefinition::create();
        def->m_text = text;
        def->m_fontName = "Helvetica-Bold";
        def->m_fontSize = 20.f;
        return def;
    }

    // What the cache drew: its render texture's pixels.
    static engine::Image* picture(LabelTTFDecorationCache* cache) {
        // Null when the cache has no render texture. countRed needs a real image, so it is used
        // only with caches that hold text.
        return cache->getRenderTexture() ? cache->getRenderTexture()->newImage() : nullptr;
    }

    // The counters overlap: opaque, offColour and blueish are all subsets of drawn, and one pixel
    // can add to several of them.
    struct Coverage {
        int opaque = 0;       // pixels with alpha above 200
        int drawn = 0;        // pixels with any alpha
        int offColour = 0;    // drawn pixels that are not the expected hue
        int blueish = 0;      // drawn pixels with more blue than red
    };
    // Counts pixels against a text colour of pure red (what the tests use).
    static Coverage countRed(engine::Image* image) {
        Coverage c;
        for (int y = 0; y < image->getHeight(); ++y) {
            for (int x = 0; x < image->getWidth(); ++x) {
                const engine::Color4B p = image->getPixel(x, y);
                // The colour bytes of a fully transparent pixel say nothing about the picture, so
                // they are not judged.
                if (p.a == 0) continue;
                ++c.drawn;
                if (p.a > 200) ++c.opaque;
                // One step of green or blue is tolerated as rounding. Blue counts as off only when
                // it is at least as strong as red: (150, 0, 60) passes, (100, 0, 100) does not.
                if (p.g > 1 || (p.b > 1 && p.b >= p.r)) ++c.offColour;
                if (p.b > p.r) ++c.blueish;
            }
        }
        return c;
    }

    // The decoration program, registered.
    static engine::ShaderProgram* decorationProgram() {
        // Registering again keeps a program that is already cached, so repeated calls give the
        // same program until a reset drops it. Tests can use this without creating a label first.
        liblabelttfdecoration::shaderRegistration();
        return engine::ShaderCache::getInstance()->programForKey(liblabelttfdecoration::kLabelTTFDecorationShaderKey);
    }

    // The outline ring's nine directions, as the program's source gives them.
    struct Ring {
        float cosAt[9];
        float sinAt[9];
        Ring() {
            for (int i = 0; i < 9; ++i) {
                // The directions lie 40 degrees apart: i = 0 gives (1, 0), i = 1 about (0.766,
                // 0.643). The constant and the float arithmetic matter down to the last bit, since
                // results built on them are compared with != and no tolerance.
                const float t = static_cast<float>(i) * 6.2831853f / 9.f;
                cosAt[i] = std::cos(t);
                sinAt[i] = std::sin(t);
            }
        }
    };
};

TEST_F(LabelTTFDecorationTest, DefinitionsStartFromTheDefaultsOrFromZero) {
    LabelTTFDecorationTextDefinition* def = LabelTTFDecorationTextDefinition::create();
    EXPECT_EQ(def->m_hAlignment, 1);
    EXPECT_EQ(def->m_vAlignment, 1);
    EXPECT_EQ(def->m_fontName, "Arial");
    EXPECT_EQ(def->m_fontSize, 24.f);
    // The direction is preset to vertical although the gradient itself is off, so asking for
    // vertical on a default definition changes nothing.
    EXPECT_TRUE(def->m_gradationVertical);
    EXPECT_FALSE(def->m_strokeEnabled || def->m_shadowEnabled || def->m_shadow2Enabled || def->m_gradationEnabled);
    EXPECT_EQ(def->m_shadowOffset.width, 0.2f);
    EXPECT_EQ(def->m_shadowOffset.height, -0.2f);
    EXPECT_EQ(def->m_shadowColor, engine::Color4F(0, 0, 0, 0.5f));
    EXPECT_EQ(def->m_shadow2Color2, engine::Color4F(1, 1, 1, 0.5f));
    EXPECT_EQ(def->m_strokeSize, 3.f);
    EXPECT_EQ(def->m_strokeRotateStep, 20.f);
    EXPECT_EQ(def->m_strokeColor, engine::Color4F(1, 0, 0, 1));

    // The second factory skips the defaults: numbers are 0, flags false and strings empty, so a
    // caller has to fill in font and colours itself.
    LabelTTFDecorationTextDefinition* zero = LabelTTFDecorationTextDefinition::_create();
    EXPECT_EQ(zero->m_hAlignment, 0);
    EXPECT_TRUE(zero->m_fontName.empty());
    EXPECT_EQ(zero->m_fontSize, 0.f);
    EXPECT_FALSE(zero->m_gradationVertical);
    EXPECT_EQ(zero->m_textColor, engine::Color4F(0, 0, 0, 0));
    EXPECT_EQ(zero->m_strokeStep, 0.f);
    EXPECT_EQ(zero->m_shadowOffset.width, 0.f);
}

TEST_F(LabelTTFDecorationTest, DecorationProgramIsRegisteredOnceWithItsUniforms) {
    // Needs a shader cache that no label has touched yet. The create call on the next line
    // registers the program as a side effect.
    EXPECT_FALSE(engine::ShaderCache::getInstance()->hasProgram("LabelTTFDecorationShader"));
    LabelTTFDecoration* label = LabelTTFDecoration::create("Hi", "Helvetica-Bold", 12.f);
    engine::ShaderProgram* program = engine::ShaderCache::getInstance()->programForKey("LabelTTFDecorationShader");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(label->getGLProgram(), program);
    // Other tests read and set uniforms by these names, and the label uploads through them, so a
    // renamed uniform shows up here by its name.
    for (const char* name : {"bStrokeEnable", "bShadowEnable", "bShadow2Enable", "bGradationColorEnable",
                             "bGradationVertical", "fStrokeSize", "fStrokeStep", "fStrokeRotateStep", "v2TextureStep",
                             "v4StrokeColor", "v4StrokeColor2", "v2ShadowOffset", "v4ShadowColor", "v4ShadowColor2",
                             "v2Shadow2Offset", "v4Shadow2Color", "v4Shadow2Color2", "v4BodyColor", "v4BodyColor2"}) {
        EXPECT_TRUE(program->hasUniform(name)) << name;
    }
    // A second registration must leave the cached program in place, because labels made earlier
    // still point to it.
    liblabelttfdecoration::shaderRegistration();
    EXPECT_EQ(engine::ShaderCache::getInstance()->programForKey("LabelTTFDecorationShader"), program);
    EXPECT_EQ(label->description(), "<LabelTTFDecoration | FontName = Helvetica-Bold, FontSize = 12.0>");
}

// A reset drops the cached program; the next registration gives one as the
// first was, whatever drawing did to the one before.
TEST_F(LabelTTFDecorationTest, AfterAResetTheDecorationProgramIsAsFirstRegisteredWhateverItsUseChanged) {
    engine::ShaderProgram* first = decorationProgram();
    ASSERT_NE(first, nullptr);
    // A copy taken before any draw, so the label's uploads below can't change the values that the
    // new program is compared with.
    const std::vector<float> uniforms = first->getUniformBlock();
    // The programs are told apart by their GL name, kept as a number. Addresses would not do,
    // since a new object may be placed where the old one was.
    const engine::GLuint name = first->getProgram();
    engine::Scene* scene = startScene();
    LabelTTFDecoration* label = LabelTTFDecoration::create("Hi", "Helvetica-Bold", 12.f);
    label->enableStroke(engine::Color3B(0, 0, 255), 2.f, false);
    label->enableShadow(engine::Size(1.f, -1.f), engine::Color4F(0, 1, 0, 1), 0.f, false);
    scene->addChild(label);
    pump.step();
    // Without this the comparison after the reset would prove nothing: an untouched block would
    // equal the first one anyway.
    ASSERT_NE(first->getUniformBlock(), uniforms);  // the draw set the label's values

    engine::resetAllState();
    engine::ShaderProgram* again = decorationProgram();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->getProgram(), name);
    EXPECT_TRUE(again->isLinked());
    // The use count starts again too, so the new program is a fresh one and not the old one put
    // back.
    EXPECT_EQ(again->getUseCount(), 0u);
    EXPECT_EQ(again->getUniformBlock(), uniforms);
    EXPECT_TRUE(again->getFragmentFunction());
    // A label of the new program draws with its own settings.
    scene = startScene();
    LabelTTFDecoration* plain = LabelTTFDecoration::create("Hi", "Helvetica-Bold", 12.f);
    scene->addChild(plain);
    pump.step();
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    // The command is looked up by the node that issued it, so other draws in the frame don't
    // matter.
    const engine::DrawCommand* command = frame.firstFor(plain);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->program, again);
    // The earlier label had switched both flags on. A label without decorations has to draw with
    // them at 0.
    EXPECT_EQ(frame.uniformOf(*command, "bStrokeEnable"), 0.f);
    EXPECT_EQ(frame.uniformOf(*command, "bShadowEnable"), 0.f);
}

TEST_F(LabelTTFDecorationTest, LabelUploadsItsSettingsScaledByTheCounterScale) {
    engine::Scene* scene = startScene();
    LabelTTFDecoration* label = LabelTTFDecoration::create("Hi", "Helvetica-Bold", 12.f);
    label->enableStroke(engine::Color3B(0, 0, 255), 2.f, false);
    label->enableShadow(engine::Size(1.f, -1.f), engine::Color4F(0, 1, 0, 1), 0.f, false);
    // Set after the stroke and shadow, yet it applies to them as well: the scaling shows in the
    // uploaded values, whatever the order of the setters.
    label->setCounterScale(2.f, true);
    scene->addChild(label);
    pump.step();
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    const engine::DrawCommand* command = frame.firstFor(label);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->program, label->getGLProgram());
    EXPECT_EQ(frame.uniformOf(*command, "bStrokeEnable"), 1.f);
    // Lengths in points are multiplied by the counter scale: stroke 2 × 2 = 4, and shadow height
    // -1 × 2 = -2 below. Colours are not scaled; byte 255 becomes 1.
    EXPECT_EQ(frame.uniformOf(*command, "fStrokeSize"), 4.f);
    EXPECT_EQ(frame.uniformOf(*command, "v2ShadowOffset", 1), -2.f);
    EXPECT_EQ(frame.uniformOf(*command, "v4StrokeColor", 2), 1.f);
    // One texel in u: the program multiplies offsets and ring radii by this step to get from
    // points to texture coordinates.
    EXPECT_FLOAT_EQ(frame.uniformOf(*command, "v2TextureStep", 0), 1.f / label->getTextureRect().size.width);
    EXPECT_EQ(label->getScale(), 1.f);
    // The qualified call goes past the override to the scale really applied, 1 / 2 = 0.5. The
    // label's own getter gives the apparent scale, so the larger glyphs appear at their usual
    // size.
    EXPECT_EQ(label->Sprite::getScale(), 0.5f);
}

TEST_F(LabelTTFDecorationTest, CacheRendersOnceAtCreationAndOnlyOnRealChanges) {
    startScene();
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(definition("Castle"));
    EXPECT_EQ(cache->getRenderCount(), 1u);
    ASSERT_NE(cache->getSprite(), nullptr);
    // The cache node itself has no size. Code that lays it out has to ask for the render texture
    // size or the sprite's size.
    EXPECT_EQ(cache->getContentSize().width, 0.f);
    EXPECT_EQ(cache->description(), "<LabelTTFDecorationCache | FontName = Helvetica-Bold, FontSize = 20.0>");

    // Each step: the call, and whether it renders.
    struct Step {
        const char* what;
        // The lambdas run only in the loop below and all act on the same cache, so a row depends
        // on the rows before it. The order can't be changed freely.
        std::function<void()> call;
        // Says whether a real change met a request to render. The first stroke call stores its
        // values without rendering, so repeating them with the flag set finds no difference and
        // renders nothing.
        bool renders;
    } steps[] = {
        {"same text", [&] { cache->setString("Castle"); }, false},
        {"new text", [&] { cache->setString("Castles"); }, true},
        {"stroke without update", [&] { cache->enableStroke(engine::Color3B(0, 0, 255), 2.f, false); }, false},
        {"stroke again, same values", [&] { cache->enableStroke(engine::Color3B(0, 0, 255), 2.f, true); }, false},
        {"stroke size", [&] { cache->enableStroke(engine::Color3B(0, 0, 255), 3.f, true); }, true},
        {"fill colour", [&] { cache->setFontFillColor(engine::Color3B(255, 0, 0), true); }, true},
        {"same fill colour", [&] { cache->setFontFillColor(engine::Color3B(255, 0, 0), true); }, false},
        {"gradient on", [&] { cache->enableGradation(true); }, true},
        {"gradient on again", [&] { cache->enableGradation(true); }, false},
        {"gradient off", [&] { cache->disableGradation(); }, false},
        {"vertical (already set)", [&] { cache->gradationVertical(true); }, false},
        {"horizontal", [&] { cache->gradationHorizon(true); }, true},
        {"shadow off while off", [&] { cache->disableShadow(true); }, false},
        {"shadow 2 on", [&] { cache->enableShadow2(engine::Size(1, 1), engine::Color4F(0, 0, 0, 1), 0, true); }, true},
        {"same font size", [&] { cache->setFontSize(20.f); }, false},
        {"same alignment", [&] { cache->setHorizontalAlignment(1); }, false},
        {"padding", [&] { cache->setForcePadding(engine::Size(4, 4), true); }, true},
    };
    for (const Step& s : steps) {
        // The difference is checked after each step, not just the total, so a call that renders
        // twice can't make up for one that doesn't render.
        const unsigned int before = cache->getRenderCount();
        s.call();
        EXPECT_EQ(cache->getRenderCount() - before, s.renders ? 1u : 0u) << s.what;
    }
    // "gradient off" changed the setting without rendering, so the render count can't show that it
    // took effect; the flag has to be read.
    EXPECT_FALSE(cache->isGradationEnabled());
    EXPECT_FALSE(cache->isGradationVertical());
}

TEST_F(LabelTTFDecorationTest, RenderTextureIsReusedUntilTheDrawnSizeChanges) {
    startScene();
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(definition("Town"));
    engine::RenderTexture* first = cache->getRenderTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), cache);
    const engine::Size size = cache->getRenderTextureSize();
    EXPECT_EQ(cache->getSprite()->getContentSize().width, size.width);

    // A colour change leaves the drawn size alone, so the cache renders again into the texture it
    // has: two renders, still one texture.
    cache->setFontFillColor(engine::Color4F(0, 1, 0, 1), true);
    EXPECT_EQ(cache->getRenderCount(), 2u);
    EXPECT_EQ(cache->getRenderTexture(), first);
    EXPECT_EQ(cache->getRenderTextureCount(), 1u);

    cache->setString("Town hall");
    // Longer text needs a wider texture. From here only the count and the new pointer are used,
    // not `first`, which has been replaced.
    EXPECT_EQ(cache->getRenderTextureCount(), 2u);
    EXPECT_GT(cache->getRenderTextureSize().width, size.width);
    EXPECT_EQ(cache->getRenderTexture()->getParent(), cache);
    // The replaced render texture has left the cache. If it stayed a child, old and new text would
    // be drawn over each other.
    EXPECT_EQ(cache->getChildrenCount(), 1u);

    // The force padding grows the picture by that much.
    const engine::Size before = cache->getRenderTextureSize();
    cache->setForcePadding(engine::Size(10, 6), true);
    // The padding is the total per axis, not per side: 10 wider and 6 higher, not 20 and 12.
    EXPECT_FLOAT_EQ(cache->getRenderTextureSize().width, before.width + 10.f);
    EXPECT_FLOAT_EQ(cache->getRenderTextureSize().height, before.height + 6.f);
    // The padding passes through global state while rendering. Left set, it would enlarge the next
    // text drawn by anyone else.
    EXPECT_EQ(engine::FontRenderer::getForcePadding().width, 0.f);  // only during the render
    EXPECT_EQ(liblabelttfdecoration::__LabelTTFDecoratioForcePadding.width, 0.f);

    // An empty text shows nothing; the next text brings the picture back.
    cache->setString("");
    // getSprite can become null during the cache's life, so a caller must not keep the pointer
    // across setString.
    EXPECT_EQ(cache->getSprite(), nullptr);
    cache->setString("Gate");
    EXPECT_NE(cache->getSprite(), nullptr);
}

TEST_F(LabelTTFDecorationTest, FillColourFromBytesIsOpaque) {
    startScene();
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(definition("A"));
    cache->setFontFillColor(engine::Color3B(255, 128, 0), false);
    // Bytes are divided by 255, so 128 gives about 0.502. The byte form has no alpha, and 1 is
    // filled in.
    EXPECT_EQ(cache->getTextColor(), engine::Color4F(1.f, 128 / 255.f, 0.f, 1.f));
    cache->setFontFillColor(engine::Color3B(0, 0, 0), false);
    // Black is the case to watch: its three channels are 0, but it is still opaque, unlike the
    // all-zero colour of an empty definition.
    EXPECT_EQ(cache->getTextColor(), engine::Color4F(0, 0, 0, 1));
    cache->enableStroke(engine::Color3B(0, 51, 255), 1.f, false);
    // 51 / 255 is 0.2, and the conversion back to bytes below returns the same 51.
    EXPECT_EQ(cache->getStrokeColor(), engine::Color4F(0, 0.2f, 1, 1));
    EXPECT_EQ(cache->getStrokeColor3B(), engine::Color3B(0, 51, 255));
}

TEST_F(LabelTTFDecorationTest, ShadowOpacityFormKeepsAColourSetThroughTheColourForm) {
    startScene();
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(definition("A"));
    // The opacity form means black at that alpha.
    cache->enableShadow(engine::Size(1, -1), 0.6f, 0.f, false);
    EXPECT_EQ(cache->getShadowColor(), engine::Color4F(0, 0, 0, 0.6f));
    // The blue has alpha 1, but the opacity remembered from the call before is still 0.6. The next
    // opacity call is compared with that 0.6, not with the alpha of the current colour.
    cache->enableShadow(engine::Size(1, -1), engine::Color4F(0, 0, 1, 1), 0.f, false);
    const unsigned int before = cache->getRenderCount();
    cache->enableShadow(engine::Size(1, -1), 0.6f, 0.f, true);  // same opacity: colour kept, nothing to draw
    EXPECT_EQ(cache->getShadowColor(), engine::Color4F(0, 0, 1, 1));
    EXPECT_EQ(cache->getRenderCount(), before);
    // 0.3 differs from the remembered 0.6, so the form takes effect: the blue gives way to black
    // at 0.3, and one render follows.
    cache->enableShadow(engine::Size(1, -1), 0.3f, 0.f, true);
    EXPECT_EQ(cache->getShadowColor(), engine::Color4F(0, 0, 0, 0.3f));
    EXPECT_EQ(cache->getRenderCount(), before + 1);
}

TEST_F(LabelTTFDecorationTest, CounterScaleRendersLargerAndKeepsTheApparentScale) {
    startScene();
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(definition("Keep"));
    const engine::Size plain = cache->getRenderTextureSize();
    cache->setCounterScale(2.f, true);
    EXPECT_EQ(cache->getScale(), 1.f);
    // The node is shrunk by 1 / 2 to balance the doubled picture, while the cache's own getter
    // still says 1.
    EXPECT_EQ(cache->Node::getScale(), 0.5f);
    // The bound stays below 2 because the text picture need not grow by exactly the factor.
    EXPECT_GT(cache->getRenderTextureSize().width, plain.width * 1.8f);
    EXPECT_GT(cache->getRenderTextureSize().height, plain.height * 1.8f);

    cache->setScale(3.f);
    EXPECT_FLOAT_EQ(cache->getScale(), 3.f);
    // Setters take the apparent scale and divide it by the counter scale: 3 / 2 = 1.5 reaches the
    // node.
    EXPECT_FLOAT_EQ(cache->Node::getScale(), 1.5f);
    cache->setScaleY(1.f);
    EXPECT_FLOAT_EQ(cache->getScaleY(), 1.f);
}

TEST_F(LabelTTFDecorationTest, ScaleActionsOnACounterScaledCacheSeeItsApparentScale) {
    engine::Scene* scene = startScene();
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(definition("Grow"));
    cache->setCounterScale(2.f, true);
    scene->addChild(cache);
    // The getters have to be virtual. An action only knows Node, and would otherwise read the
    // stored 0.5 instead of 1.
    engine::Node* node = cache;  // as actions and callers hold it
    EXPECT_FLOAT_EQ(node->getScale(), 1.f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.f);
    // The action starts from the scale it reads. Read as 1, it passes about 1.5 half way, which
    // the range 1.4 to 1.7 below allows for; read as 0.5, it would begin with a visible jump.
    node->runAction(engine::ScaleTo::create(1.f, 2.f));
    pump.step(1);
    EXPECT_GE(node->getScaleX(), 1.f) << "no jump to half size when the action starts";
    pump.runSeconds(0.5f);
    EXPECT_GT(node->getScaleX(), 1.4f);
    EXPECT_LT(node->getScaleX(), 1.7f);
    pump.runSeconds(1.f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.f);
    // An apparent 2 is stored as 2 / 2 = 1.
    EXPECT_FLOAT_EQ(cache->Node::getScaleX(), 1.f);
}

TEST_F(LabelTTFDecorationTest, ReturnFromTheBackgroundRedrawsEveryLiveCacheOnTheNextFrame) {
    engine::Scene* scene = startScene();
    LabelTTFDecorationCache* a = LabelTTFDecorationCache::create(definition("One"));
    LabelTTFDecorationCache* b = LabelTTFDecorationCache::create(definition("Two"));
    scene->addChild(a);
    scene->addChild(b);
    {
        // A cache that is gone by then must not be reached.
        LabelTTFDecorationCache* gone = LabelTTFDecorationCache::create(definition("Gone"));
        scene->addChild(gone);
        gone->removeFromParent();
    }
    pump.step();
    // Shows that there is ink before the content is lost; otherwise the zero count after it would
    // say nothing.
    ASSERT_GT(countRed(picture(a)).drawn, 0);

    // Going away loses the render textures' content, as a lost GL context would.
    engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterBackground);
    EXPECT_EQ(countRed(picture(a)).drawn, 0);
    engine::NotificationCenter::getInstance().postNotification(engine::kNotificationEnterForeground);
    // The notification only asks for a redraw, and the next frame carries it out.
    EXPECT_EQ(a->getRenderCount(), 1u);  // not at once
    pump.step();
    EXPECT_EQ(a->getRenderCount(), 2u);
    EXPECT_EQ(b->getRenderCount(), 2u);
    // The size is unchanged, yet the texture is replaced. Reuse at equal size does not apply after
    // a return from the background.
    EXPECT_EQ(a->getRenderTextureCount(), 2u);  // a new render texture
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_GT(countRed(picture(a)).drawn, 0);
    pump.step(3);
    // The request is used up by the first frame. Three more frames must not render again.
    EXPECT_EQ(a->getRenderCount(), 2u);  // once
}

TEST_F(LabelTTFDecorationTest, PlainTextDrawsInTheTextColourOnly) {
    startScene();
    // The colour is set before create, because create renders the first picture with whatever the
    // definition holds.
    LabelTTFDecorationTextDefinition* def = definition("WM");
    def->m_textColor = engine::Color4F(1, 0, 0, 1);
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(def);
    engine::Image* image = picture(cache);
    ASSERT_NE(image, nullptr);
    const Coverage plain = countRed(image);
    EXPECT_GT(plain.opaque, 20);
    // Soft glyph edges are partly transparent but still pure red, so antialiasing must not bring
    // in other hues.
    EXPECT_EQ(plain.offColour, 0);

    // A blue stroke adds blue pixels around the glyphs.
    cache->enableStroke(engine::Color3B(0, 0, 255), 2.f, true);
    const Coverage stroked = countRed(picture(cache));
    // The stroke reaches outside the glyphs, so it covers pixels that were empty before;
    // recolouring alone would leave this count unchanged.
    EXPECT_GT(stroked.drawn, plain.drawn);
    EXPECT_GT(stroked.blueish, 10);
}

TEST_F(LabelTTFDecorationTest, ShadowAndGradientChangeThePicture) {
    startScene();
    LabelTTFDecorationTextDefinition* def = definition("I");
    def->m_fontSize = 30.f;
    // Leaves empty room around the narrow glyph for the shifted shadow to fall on.
    def->m_forcePadding = engine::Size(12, 12);
    def->m_textColor = engine::Color4F(1, 0, 0, 1);
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(def);
    const Coverage plain = countRed(picture(cache));

    cache->enableShadow(engine::Size(4, 0), engine::Color4F(0, 0, 1, 1), 0.f, true);
    const Coverage shadowed = countRed(picture(cache));
    EXPECT_GT(shadowed.drawn, plain.drawn);
    EXPECT_GT(shadowed.blueish, 10);

    // A horizontal gradient from red to blue: the left of the picture is redder than the right.
    cache->disableShadow(false);
    cache->setString("WWWW");
    // Colours and direction are stored without a render. enableGradation(true) then finds the
    // gradient off, switches it on and draws all three settings at once.
    cache->setTextGradationColor(engine::Color4F(1, 0, 0, 1), engine::Color4F(0, 0, 1, 1), false);
    cache->gradationHorizon(false);
    cache->enableGradation(true);
    engine::Image* image = picture(cache);
    ASSERT_NE(image, nullptr);
    // Sums over whole areas, as single pixels may fall into gaps between the strokes of the
    // letters. The middle third is left out because both colours are about equally strong there.
    long redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
    for (int y = 0; y < image->getHeight(); ++y) {
        for (int x = 0; x < image->getWidth(); ++x) {
            const engine::Color4B p = image->getPixel(x, y);
            if (x < image->getWidth() / 3) {
                redLeft += p.r;
                blueLeft += p.b;
            } else if (x >= image->getWidth() * 2 / 3) {
                redRight += p.r;
                blueRight += p.b;
            }
        }
    }
    EXPECT_GT(redLeft, blueLeft);
    EXPECT_GT(blueRight, redRight);
}

// The decoration program's layers, pixel by pixel, over a known coverage:
// texel 0 covered, the others empty; shadow 1 point left, shadow 2 two points left.
TEST_F(LabelTTFDecorationTest, DecorationLayersComposeFromTheBack) {
    // Frame and design size are equal, so one design unit is one pixel. The 4×1 texture scaled by
    // 10 fills the frame, and x = 5, 15, 25, 35 fall into texels 0 to 3.
    director()->setFrameSize(40, 10);
    director()->setDesignResolutionSize(40, 10, engine::ResolutionPolicy::SHOW_ALL);
    engine::Scene* scene = startScene();
    const uint8_t coverage[16] = {255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    engine::Texture2D* glyphs = engine::Texture2D::create();
    ASSERT_TRUE(glyphs->initWithData(coverage, 4, 1, true));
    // Nearest filtering keeps a texel's coverage from spreading into its neighbour; with smoothing
    // the exact colours below would be mixtures.
    glyphs->setAliasTexParameters();

    LabelTTFDecoration* label = LabelTTFDecoration::create("", "Helvetica-Bold", 12.f);
    label->setTexture(glyphs);
    // The label was created with empty text, so its rectangle has to be set to the new texture by
    // hand.
    label->setTextureRect(engine::Rect(0, 0, 4, 1));
    label->setAnchorPoint(engine::Point(0, 0));
    label->setScaleX(10.f);
    label->setScaleY(10.f);
    label->setFontFillColor(engine::Color4F(1, 0, 0, 1), false);
    // The offset is added to the sampling position: at texel 1, 1 - 1 reads the covered texel 0,
    // so the shadow shows in texel 1. Shadow 2 reads two texels back and so also reaches texel 2.
    label->enableShadow(engine::Size(-1, 0), engine::Color4F(0, 0, 1, 1), 0.f, false);
    label->enableShadow2(engine::Size(-2, 0), engine::Color4F(0, 1, 0, 1), 0.f, false);
    scene->addChild(label);
    pump.step();
    engine::Image* shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    // The text goes over the layers channel by channel (its colour times its
    // coverage): a red text keeps the shadow's blue.
    EXPECT_EQ(shot->getPixel(5, 5), engine::Color4B(255, 0, 255, 255));
    // Both shadows cover this texel. The nearer one is fully opaque, so no green of shadow 2 comes
    // through.
    EXPECT_EQ(shot->getPixel(15, 5), engine::Color4B(0, 0, 255, 255));  // shadow over shadow 2
    EXPECT_EQ(shot->getPixel(25, 5), engine::Color4B(0, 255, 0, 255));  // shadow 2 alone
    EXPECT_EQ(shot->getPixel(35, 5), engine::Color4B(0, 0, 0, 255));    // nothing

    // A stroke of one point reaches the neighbouring texel only.
    label->disableShadow(false);
    label->disableShadow2(false);
    label->enableStroke(engine::Color4F(1, 1, 1, 1), 1.f, false);
    // Both ends of the stroke gradient are white, so the ring has one colour wherever it is
    // sampled.
    label->setStrokeGradationColor(engine::Color4F(1, 1, 1, 1), engine::Color4F(1, 1, 1, 1), false);
    // The setters above only stored their values; the label uploads them when this frame draws it.
    pump.step();
    shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    // The ring direction at 160 degrees reaches 0.94 texel to the left. From this pixel, at 1.55
    // texels, that is 0.61, in the covered texel; from the next one, at 2.55, it is 1.61, which is
    // empty.
    EXPECT_EQ(shot->getPixel(15, 5), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(shot->getPixel(25, 5), engine::Color4B(0, 0, 0, 255));

    // A horizontal gradient over fully covered texels: the text colour runs
    // from red to magenta with u, and lands times itself (its coverage colour).
    const uint8_t full[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    engine::Texture2D* solid = engine::Texture2D::create();
    ASSERT_TRUE(solid->initWithData(full, 4, 1, true));
    solid->setAliasTexParameters();
    label->setTexture(solid);
    label->disableStroke(false);
    label->setTextGradationColor(engine::Color4F(1, 0, 0, 1), engine::Color4F(1, 0, 1, 1), false);
    label->gradationHorizon(false);
    label->enableGradation(false);
    pump.step();
    shot = engine::renderLastFrame();
    ASSERT_NE(shot, nullptr);
    for (int x : {5, 15, 25, 35}) {
        // The pixel centre as a fraction of the frame width. At x = 5, u is 5.5 / 40 = 0.1375 and
        // blue is u² · 255, about 4.8; at x = 35 it is about 200.9. The tolerance of 1 covers
        // rounding to a byte.
        const double u = (x + 0.5) / 40.0;
        const engine::Color4B p = shot->getPixel(x, 5);
        EXPECT_EQ(p.r, 255) << x;
        EXPECT_EQ(p.g, 0) << x;
        EXPECT_NEAR(p.b, u * u * 255.0, 1.0) << x;
    }
}

}  // namespace

// The outline ring, sampled or known clear, gives what sampling all nine
// points gives: around lone covered texels (inside, at the edges, at a
// corner), for rings small and large, in both filters, at points inside and
// outside the texture.
TEST_F(LabelTTFDecorationTest, TheOutlineRingIsWhatItsNineSamplesGiveEverywhere) {
    engine::ShaderProgram* program = decorationProgram();
    ASSERT_NE(program, nullptr);
    // The function is called directly, with no label, scene or draw, so single sampling points can
    // be chosen freely.
    const engine::FragmentFunction& fragment = program->getFragmentFunction();
    ASSERT_TRUE(fragment);
    constexpr int kW = 24, kH = 12;
    const struct {
        int x, y;
    } covered[] = {{11, 6}, {0, 0}, {kW - 1, 5}, {7, kH - 1}};
    const Ring ring9;
    for (const auto& texel : covered) {
        std::vector<uint8_t> pixels(kW * kH * 4, 0);
        // Coverage 200 of 255, about 0.784, rather than full: with partial coverage the blend
        // weights show in the result, not just whether a texel was hit.
        std::fill_n(&pixels[(texel.y * kW + texel.x) * 4], 4, uint8_t{200});
        engine::Texture2D* glyphs = engine::Texture2D::create();
        ASSERT_TRUE(glyphs->initWithData(pixels.data(), kW, kH, true));
        for (bool nearest : {false, true}) {
            if (nearest) glyphs->setAliasTexParameters();
            else glyphs->setAntiAliasTexParameters();
            // From a ring that stays within a texel of its centre to one that spans the full 12
            // texel height of the texture.
            for (float r : {0.4f, 1.f, 2.5f, 6.f}) {
                SCOPED_TRACE(testing::Message() << texel.x << "," << texel.y << " nearest " << nearest << " r " << r);
                const float stepU = 1.f / kW, stepV = 1.f / kH;
                program->setUniformLocationWith1i(program->getUniformLocationForName("bStrokeEnable"), 1);
                program->setUniformLocationWith1f(program->getUniformLocationForName("fStrokeSize"), r);
                program->setUniformLocationWith1f(program->getUniformLocationForName("fStrokeStep"), 1.f);
                program->setUniformLocationWith2f(program->getUniformLocationForName("v2TextureStep"), stepU, stepV);
                program->setUniformLocationWith4f(program->getUniformLocationForName("v4StrokeColor"), 0.f, 0.f, 1.f, 1.f);
                // Shadow and gradient flags are not set here, and the expected colour has no term
                // for them. The test relies on the program having them off after registration.
                program->setUniformLocationWith4f(program->getUniformLocationForName("v4BodyColor"), 1.f, 0.f, 0.f, 1.f);
                engine::FragmentInput in;
                in.texture = glyphs;
                in.program = program;
                // A raw pointer, taken after the last uniform is set. No uniform changes while it
                // is in use.
                in.uniforms = program->getUniformBlock().data();
                int mismatches = 0;
                // Steps of half a texel, from six texels before the texture to six past it, since
                // a ring can touch the text from outside.
                for (int j = -12; j < 2 * kH + 12; ++j) {
                    for (int i = -12; i < 2 * kW + 12; ++i) {
                        // The quarter offsets put the points at 0.125 and 0.625 of a texel in u,
                        // and 0.375 and 0.875 in v, away from texel centres and borders.
                        in.texCoord.u = (i + 0.25f) / (2.f * kW);
                        in.texCoord.v = (j + 0.75f) / (2.f * kH);
                        engine::Color4F out;
                        ASSERT_TRUE(fragment(in, out));
                        const float u = in.texCoord.u, v = in.texCoord.v;
                        // The strongest of the nine samples counts, not their sum or mean, so
                        // overlapping hits don't make the outline denser.
                        float ring = 0.f;
                        for (int k = 0; k < 9; ++k)
                            ring = std::max(ring, glyphs->sampleAlpha(u + ring9.cosAt[k] * r * stepU, v + ring9.sinAt[k] * r * stepV));
                        const float glyph = glyphs->sampleAlpha(u, v);
                        const float body[4] = {1.f, 0.f, 0.f, 1.f}, stroke[4] = {0.f, 0.f, 1.f, 1.f};
                        float want[4];
                        for (int c = 0; c < 4; ++c) {
                            float value = 0.f;
                            if (ring != 0.f) value = value * (1.f - ring) + stroke[c] * ring;
                            // The weight is taken per channel. With ring and glyph at 0.784, red
                            // gets 1 · 0.784, while blue has body 0 and so weight 0, and keeps the
                            // stroke's 0.784.
                            const float font = body[c] * glyph;
                            want[c] = value * (1.f - font) + body[c] * font;
                        }
                        // Exact comparison, so the formula above has to keep its order of
                        // operations. Differences are counted, because a message for each of 3456
                        // points would bury the result.
                        if (out.r != want[0] || out.g != want[1] || out.b != want[2] || out.a != want[3]) ++mismatches;
                    }
                }
                EXPECT_EQ(mismatches, 0);
            }
        }
    }
}

// The program keeps what it read of the last glyph texture: with the outline
// and both shadows on, every pixel is what sampling gives, and stays so when
// the texture's pixels change under it.
TEST_F(LabelTTFDecorationTest, TheDecorationFollowsTheGlyphTexturesPixelsWhenTheyChange) {
    engine::ShaderProgram* program = decorationProgram();
    ASSERT_NE(program, nullptr);
    const engine::FragmentFunction& fragment = program->getFragmentFunction();
    constexpr int kW = 20, kH = 10;
    const float stepU = 1.f / kW, stepV = 1.f / kH, r = 1.5f;
    const float shadowOffset[2] = {2.f, -1.f}, shadow2Offset[2] = {-3.f, 2.f};
    const float body[4] = {1.f, 1.f, 0.f, 1.f}, stroke[4] = {0.f, 0.f, 1.f, 1.f};
    const float shadow[4] = {0.f, 0.f, 0.f, 0.5f}, shadow2[4] = {1.f, 1.f, 1.f, 0.5f};
    auto at = [&](const char* name) { return program->getUniformLocationForName(name); };
    program->setUniformLocationWith1i(at("bStrokeEnable"), 1);
    program->setUniformLocationWith1f(at("fStrokeSize"), r);
    program->setUniformLocationWith1f(at("fStrokeStep"), 1.f);
    program->setUniformLocationWith2f(at("v2TextureStep"), stepU, stepV);
    program->setUniformLocationWith1i(at("bShadowEnable"), 1);
    program->setUniformLocationWith2f(at("v2ShadowOffset"), shadowOffset[0], shadowOffset[1]);
    program->setUniformLocationWith1i(at("bShadow2Enable"), 1);
    program->setUniformLocationWith2f(at("v2Shadow2Offset"), shadow2Offset[0], shadow2Offset[1]);
    program->setUniformLocationWith4f(at("v4StrokeColor"), stroke[0], stroke[1], stroke[2], stroke[3]);
    program->setUniformLocationWith4f(at("v4BodyColor"), body[0], body[1], body[2], body[3]);
    program->setUniformLocationWith4f(at("v4ShadowColor"), shadow[0], shadow[1], shadow[2], shadow[3]);
    program->setUniformLocationWith4f(at("v4Shadow2Color"), shadow2[0], shadow2[1], shadow2[2], shadow2[3]);
    // Set explicitly, as the expected colour uses one body colour and has no gradient term.
    program->setUniformLocationWith1i(at("bGradationColorEnable"), 0);

    std::vector<uint8_t> pixels(kW * kH * 4, 0);
    engine::Texture2D* glyphs = engine::Texture2D::create();
    // The texture starts empty, and the first check reads it in that state. What the program keeps
    // from this must not survive the changes below.
    ASSERT_TRUE(glyphs->initWithData(pixels.data(), kW, kH, true));
    engine::FragmentInput in;
    in.texture = glyphs;
    in.program = program;
    // All uniforms are set by now and stay as they are; from here on only the texture's pixels
    // change.
    in.uniforms = program->getUniformBlock().data();
    const Ring ring9;
    auto mismatches = [&]() {
        int count = 0;
        for (int j = -6; j < 2 * kH + 6; ++j) {
            for (int i = -6; i < 2 * kW + 6; ++i) {
                const float u = (i + 0.5f) / (2.f * kW), v = (j + 0.5f) / (2.f * kH);
                in.texCoord.u = u;
                in.texCoord.v = v;
                engine::Color4F out;
                // -1 can't be mistaken for a count, so a refused fragment also fails the
                // comparison with 0.
                if (!fragment(in, out)) return -1;
                float ring = 0.f;
                for (int k = 0; k < 9; ++k)
                    ring = std::max(ring, glyphs->sampleAlpha(u + ring9.cosAt[k] * r * stepU, v + ring9.sinAt[k] * r * stepV));
                const float glyph = glyphs->sampleAlpha(u, v);
                const float s1 = glyphs->sampleAlpha(u + shadowOffset[0] * stepU, v + shadowOffset[1] * stepV);
                const float s2 = glyphs->sampleAlpha(u + shadow2Offset[0] * stepU, v + shadow2Offset[1] * stepV);
                float want[4];
                for (int c = 0; c < 4; ++c) {
                    float value = 0.f;
                    // Shadow 2 is weakened by shadow 1 here and once more on the next line. With
                    // s2 = 1 and s1 = 90 / 255 = 0.353, a white channel becomes 0.647, then 0.647
                    // · 0.647 = 0.419, plus a black shadow's 0.
                    if (s2 != 0.f) value = shadow2[c] * s2 * (1.f - s1);
                    if (s1 != 0.f) value = value * (1.f - s1) + shadow[c] * s1;
                    if (ring != 0.f) value = value * (1.f - ring) + stroke[c] * ring;
                    const float font = body[c] * glyph;
                    want[c] = value * (1.f - font) + body[c] * font;
                }
                if (out.r != want[0] || out.g != want[1] || out.b != want[2] || out.a != want[3]) ++count;
            }
        }
        return count;
    };
    EXPECT_EQ(mismatches(), 0);
    // Ink appears, moves and grows in the same texture.
    for (const auto& texel : {std::pair<int, int>{3, 4}, {kW - 1, 0}, {12, kH - 2}}) {
        // The bytes are changed in place: the texture pointer and its size stay the same, so
        // neither can tell the program that the content is new.
        uint8_t* bytes = glyphs->getMutablePixels();
        // The ink of the round before is wiped, so a remembered covered texel shows up as well as
        // an overlooked new one.
        std::fill_n(bytes, kW * kH * 4, uint8_t{0});
        std::fill_n(&bytes[(texel.second * kW + texel.first) * 4], 4, uint8_t{255});
        // A weaker neighbour to the right, wrapping within the row: for column 19 it is column 0,
        // which puts ink on both side edges at once.
        std::fill_n(&bytes[(texel.second * kW + (texel.first + 1) % kW) * 4], 4, uint8_t{90});
        SCOPED_TRACE(testing::Message() << texel.first << "," << texel.second);
        EXPECT_EQ(mismatches(), 0);
    }
}

// A label drawn again with the same text and settings, among others, copies
// what was drawn before: it must be the picture a fresh draw makes, and a
// setting that differs must draw anew.
TEST_F(LabelTTFDecorationTest, ALabelDrawnAgainIsThePictureAFreshDrawMakes) {
    using Def = LabelTTFDecorationTextDefinition;
    // Each entry edits the same base definition of "Town". Some differ from another entry in one
    // value only, such as the stroke colour, so leaving that value out when looking for an earlier
    // picture would be noticed.
    const std::function<void(Def&)> variants[] = {
        [](Def&) {},
        [](Def& d) { d.m_strokeEnabled = true; },
        [](Def& d) {
            d.m_strokeEnabled = true;
            d.m_strokeColor = engine::Color4F(0, 0, 1, 1);
        },
        [](Def& d) { d.m_shadowEnabled = true; },
        [](Def& d) {
            d.m_shadowEnabled = true;
            d.m_shadowOffset = engine::Size(2.f, -2.f);
        },
        [](Def& d) {
            d.m_dimensions = engine::Size(120.f, 30.f);
            d.m_hAlignment = 0;
        },
        [](Def& d) { d.m_text = "Towns"; },
        [](Def& d) { d.m_fontSize = 22.f; },
    };
    // Taken from the array, so a new variant joins all the loops below.
    const std::size_t count = sizeof variants / sizeof variants[0];
    auto draw = [&](std::size_t i) {
        Def* def = definition("Town");
        variants[i](*def);
        LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(def);
        engine::Image* image = picture(cache);
        std::vector<uint8_t> out;
        // No picture gives an empty result, which the size check on the fresh pictures catches.
        if (!image) return out;
        out.assign(image->getData(), image->getData() + image->getDataLen());
        // The width is added so that pictures with equal bytes but another shape differ, as 40×10
        // and 20×20 have the same length. Only its low 8 bits are kept.
        out.push_back(static_cast<uint8_t>(image->getWidth()));
        return out;
    };
    std::vector<std::vector<uint8_t>> fresh;
    for (std::size_t i = 0; i < count; ++i) {
        // With everything reset before each draw there is nothing earlier to copy from, so these
        // pictures serve as the reference.
        engine::resetAllState();
        fresh.push_back(draw(i));
        // More than 1, because the width byte alone already makes one element.
        ASSERT_GT(fresh.back().size(), 1u) << i;
    }
    // All pairs must differ. If two variants looked alike, a copy taken from the wrong one would
    // go unnoticed.
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j) EXPECT_NE(fresh[i], fresh[j]) << i << " " << j;
    // Starts the rounds with nothing remembered, so the first round builds up what the second can
    // reuse.
    engine::resetAllState();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t n = 0; n < count; ++n) {
            // Forwards, then backwards: the last variant is drawn twice in a row, while the first
            // comes back after 14 other draws. Reuse is thus tried both at once and after many
            // others.
            const std::size_t i = round == 0 ? n : count - 1 - n;
            EXPECT_EQ(draw(i), fresh[i]) << "round " << round << ", variant " << i;
        }
    }
    // A text changed and changed back on one label.
    LabelTTFDecorationCache* cache = LabelTTFDecorationCache::create(definition("Town"));
    cache->setString("Towns");
    // The label returns to text it has drawn before, so the result has to equal variant 0, with no
    // trace of the longer word in between.
    cache->setString("Town");
    engine::Image* image = picture(cache);
    ASSERT_NE(image, nullptr);
    std::vector<uint8_t> back(image->getData(), image->getData() + image->getDataLen());
    // Appended as in draw, otherwise the lengths would differ by one.
    back.push_back(static_cast<uint8_t>(image->getWidth()));
    EXPECT_EQ(back, fresh[0]);
}
