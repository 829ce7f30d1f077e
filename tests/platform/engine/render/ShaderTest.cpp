/*
 * Checks shader programs and the cache that holds them by key. makeProgram builds a small custom
 * program whose declared uniforms get locations, values and a revision that tells when values
 * changed. The cache tests then follow ownership and what resetAllState does: custom programs go,
 * built-ins come back as first loaded, and untouched built-ins stay the same objects. Program
 * names, as returned by getProgram, serve to tell a kept object from a replaced one. The cache is
 * shared state, so tests that touch built-ins depend on the reset to undo it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "support/EngineTest.h"

using engine::ShaderCache;
using engine::ShaderProgram;

namespace {

class ShaderTest : public testkit::EngineTest {};

// The declarations vary on purpose: a trailing comment and a precision word stand where a simple
// reader of uniforms could stumble. CC_MVPMatrix is used without being declared, as the engine
// supplies it.
const char* kVertex = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_shadowTexRect;   // rect in uv
uniform highp vec4 u_shadowPosOfs;
varying vec2 v_texCoord;
void main() { gl_Position = CC_MVPMatrix * a_position; v_texCoord = a_texCoord; }
)";

// More forms of declaration: int, bool, two names in one statement, an array, and one uniform
// inside a block comment that must not be found.
const char* kFragment = R"(
uniform vec4 vb_monoColor;
uniform int i_apre;
uniform bool u_enableAlpha;
uniform mediump vec2 u_pair, u_list[3];
/* uniform vec4 u_commentedOut; */
varying vec2 v_texCoord;
void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * vb_monoColor; }
)";

// Attributes are bound before link because a binding takes effect at the next link, and the
// uniforms are looked up only after it. Returns null when the sources are refused, so tests assert
// on the result first.
ShaderProgram* makeProgram() {
    ShaderProgram* p = ShaderProgram::createWithByteArrays(kVertex, kFragment);
    if (!p) return nullptr;
    p->addAttribute(engine::kAttributeNamePosition, engine::kVertexAttribPosition);
    p->addAttribute(engine::kAttributeNameTexCoord, engine::kVertexAttribTexCoords);
    p->link();
    p->updateUniforms();
    return p;
}

}  // namespace

TEST_F(ShaderTest, BuiltInProgramsAreThereWithTheirAttributeSlots) {
    // The flags tell which optional attributes a program takes. Position is in slot 0 for each of
    // these; colour is in slot 1 and texture coordinates in slot 2 when present, and -1 stands for
    // an attribute the program lacks.
    struct Case {
        const char* key;
        bool color;
        bool texCoord;
    };
    for (const Case& c : {Case{engine::kShaderPositionTextureColor, true, true},
                          Case{engine::kShaderPositionColor, true, false},
                          Case{engine::kShaderPositionTextureColorAlphaTest, true, true},
                          Case{engine::kShaderPositionUColor, false, false}}) {
        SCOPED_TRACE(c.key);
        ShaderProgram* p = ShaderCache::getInstance()->programForKey(c.key);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isLinked());
        EXPECT_EQ(p->getAttribLocation("a_position"), 0);
        EXPECT_EQ(p->getAttribLocation("a_color"), c.color ? 1 : -1);
        EXPECT_EQ(p->getAttribLocation("a_texCoord"), c.texCoord ? 2 : -1);
        EXPECT_TRUE(p->hasUniform(engine::kUniformMVPMatrix));
        EXPECT_NE(p->getVertexShaderSource().find("a_position"), std::string::npos);
        EXPECT_TRUE(static_cast<bool>(p->getFragmentFunction()));
    }
    EXPECT_EQ(std::string(engine::kShaderPositionTextureColor), "ShaderPositionTextureColor");
    EXPECT_EQ(std::string(engine::kShaderPositionColor), "ShaderPositionColor");
}

TEST_F(ShaderTest, ProgramKeepsSourcesBindingsAndDeclaredUniforms) {
    ShaderProgram* p = makeProgram();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getVertexShaderSource(), kVertex);
    EXPECT_EQ(p->getFragmentShaderSource(), kFragment);
    // Only the two attributes bound in makeProgram are listed; a_color is declared in the source
    // but was not bound.
    EXPECT_EQ(p->getAttributes().size(), 2u);
    EXPECT_EQ(p->getAttribLocation("a_texCoord"), 2);
    for (const char* name : {"u_shadowTexRect", "u_shadowPosOfs", "vb_monoColor", "i_apre", "u_enableAlpha", "u_pair",
                             "u_list", "CC_Texture0", "CC_MVPMatrix"}) {
        // Any location from 0 up will do, since the numbering is not part of the contract. The two
        // CC_ names must be found as well, though neither source declares them.
        EXPECT_GE(p->getUniformLocationForName(name), 0) << name;
    }
    EXPECT_EQ(p->getUniformLocationForName("u_commentedOut"), -1);
    EXPECT_EQ(p->getUniformLocationForName("u_nothing"), -1);
    // Sizes are counted in floats: an array of three vec2 gives 3 * 2 = 6, a single vec4 gives 4.
    EXPECT_EQ(p->getUniformValues("u_list").size(), 6u);
    EXPECT_EQ(p->getUniformValues("vb_monoColor").size(), 4u);
}

TEST_F(ShaderTest, UniformsKeepTheirLastValues) {
    ShaderProgram* p = makeProgram();
    ASSERT_NE(p, nullptr);
    // A declared uniform has a location from the start but counts as set only after a value has
    // been given.
    EXPECT_FALSE(p->wasUniformSet("vb_monoColor"));
    p->setUniformLocationWith4f(p->getUniformLocationForName("vb_monoColor"), 1.f, 1.f, 1.f, 0.f);
    // The second call replaces all four components of the first, so nothing of 1, 1, 1, 0 may
    // remain.
    p->setUniformLocationWith4f(p->getUniformLocationForName("vb_monoColor"), 0.5f, 0.25f, 0.f, 1.f);
    p->setUniformLocationWith1i(p->getUniformLocationForName("i_apre"), 1);
    p->setUniformLocationWith1i(p->getUniformLocationForName("u_enableAlpha"), 1);
    const float list[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Four pairs into an array of three: the extra one is dropped.
    p->setUniformLocationWith2fv(p->getUniformLocationForName("u_list"), list, 4);
    EXPECT_EQ(p->getUniformValues("vb_monoColor"), (std::vector<float>{0.5f, 0.25f, 0.f, 1.f}));
    EXPECT_EQ(p->getUniformInt("i_apre"), 1);
    EXPECT_EQ(p->getUniformInt("u_enableAlpha"), 1);
    EXPECT_TRUE(p->wasUniformSet("vb_monoColor"));
    EXPECT_EQ(p->getUniformValues("u_list"), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    // The sampler reads 0, its texture unit, although this test did not set it; -1 is passed so
    // that a missing value could not look like 0.
    EXPECT_EQ(p->getUniformInt("CC_Texture0", -1), 0);

    // Location -1 (an unknown name) changes nothing, as in GL.
    const auto revision = p->getUniformRevision();
    p->setUniformLocationWith4f(-1, 9, 9, 9, 9);
    // A location past the end is ignored in the same way as -1, and neither call may move the
    // revision.
    p->setUniformLocationWith1f(9999, 9);
    EXPECT_EQ(p->getUniformRevision(), revision);
    EXPECT_FLOAT_EQ(p->getUniformFloat("vb_monoColor", 0), 0.5f);
}

TEST_F(ShaderTest, OnlyAChangeOfBitsMovesTheRevision) {
    // The recorder copies a program's values again only when the revision
    // moved; the same bits set again keep its copy (and its batch).
    ShaderProgram* p = makeProgram();
    ASSERT_NE(p, nullptr);
    const engine::GLint mono = p->getUniformLocationForName("vb_monoColor");
    const engine::GLint apre = p->getUniformLocationForName("i_apre");
    const engine::GLint list = p->getUniformLocationForName("u_list");
    const float values[] = {1, 2, 3, 4, 5, 6};
    // These first values are the baseline for the table below: the "same" cases repeat them
    // exactly.
    p->setUniformLocationWith4f(mono, 1.f, 0.f, 0.f, 0.f);
    p->setUniformLocationWith1i(apre, 1);
    p->setUniformLocationWith2fv(list, values, 3);
    struct Case {
        const char* what;
        std::function<void()> set;
        bool moves;
    };
    // The cases run in order and build on each other. The zero's sign case repeats the 0.5 set
    // just before it, so the sign of the last component is the only difference.
    const Case cases[] = {
        {"the same vector", [&] { p->setUniformLocationWith4f(mono, 1.f, 0.f, 0.f, 0.f); }, false},
        {"the same scalar", [&] { p->setUniformLocationWith1i(apre, 1); }, false},
        {"the same array", [&] { p->setUniformLocationWith2fv(list, values, 3); }, false},
        {"one component", [&] { p->setUniformLocationWith4f(mono, 1.f, 0.f, 0.5f, 0.f); }, true},
        {"a zero's sign", [&] { p->setUniformLocationWith4f(mono, 1.f, 0.f, 0.5f, -0.f); }, true},
        {"another scalar", [&] { p->setUniformLocationWith1i(apre, 0); }, true},
        {"an array's last", [&] {
             const float other[] = {1, 2, 3, 4, 5, 7};
             p->setUniformLocationWith2fv(list, other, 3);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so a move caused by an earlier case does not count for this
        // one.
        const auto before = p->getUniformRevision();
        c.set();
        EXPECT_EQ(p->getUniformRevision() != before, c.moves);
    }
    EXPECT_EQ(p->getUniformValues("vb_monoColor"), (std::vector<float>{1.f, 0.f, 0.5f, -0.f}));
    // The vector comparison above cannot see the sign, because -0 equals 0 as a float. Only
    // signbit shows that the new bits were really stored.
    EXPECT_TRUE(std::signbit(p->getUniformFloat("vb_monoColor", 3)));
    EXPECT_EQ(p->getUniformInt("i_apre"), 0);
    EXPECT_FLOAT_EQ(p->getUniformFloat("u_list", 5), 7.f);
}

TEST_F(ShaderTest, UnusableSourcesGiveNullAndLinkFailsWithoutThem) {
    rendertest::LogCapture logs;
    EXPECT_EQ(ShaderProgram::createWithByteArrays(nullptr, kFragment), nullptr);
    EXPECT_EQ(ShaderProgram::createWithByteArrays("", kFragment), nullptr);
    // The text is not empty but has no main(), which is enough to refuse it, and the log has to
    // say so.
    EXPECT_EQ(ShaderProgram::createWithByteArrays("void notmain() {}", kFragment), nullptr);
    EXPECT_TRUE(logs.contains("main()"));
    // A program can be created without sources, but then it cannot link, and even the engine's own
    // uniforms have no location.
    ShaderProgram* empty = ShaderProgram::create();
    EXPECT_FALSE(empty->link());
    EXPECT_FALSE(empty->isLinked());
    EXPECT_EQ(empty->getUniformLocationForName("CC_MVPMatrix"), -1);
}

TEST_F(ShaderTest, CacheHoldsOneReferenceAndReplacesByKey) {
    ShaderCache* cache = ShaderCache::getInstance();
    ShaderProgram* first = makeProgram();
    ShaderProgram* second = makeProgram();
    // The count is compared with its value before the cache took part, since others may hold the
    // program too.
    const unsigned before = first->getReferenceCount();
    cache->addProgram(first, "kCustomShaderKeyETC1Alpha");
    EXPECT_EQ(first->getReferenceCount(), before + 1);
    EXPECT_EQ(cache->programForKey("kCustomShaderKeyETC1Alpha"), first);
    // Adding under a key already in use gives up the cache's reference to the old program: its
    // count goes from before + 1 back to before, and the key now finds the second one.
    cache->addProgram(second, "kCustomShaderKeyETC1Alpha");
    EXPECT_EQ(first->getReferenceCount(), before);
    EXPECT_EQ(cache->programForKey("kCustomShaderKeyETC1Alpha"), second);
    // A key that was not added gives null, not a default program.
    EXPECT_EQ(cache->programForKey("MonoShader"), nullptr);
}

TEST_F(ShaderTest, ResetDropsCustomProgramsAndRestoresBuiltIns) {
    ShaderCache* cache = ShaderCache::getInstance();
    // One program too many and one too few: the reset has to put both right.
    cache->addProgram(makeProgram(), "MonoShader");
    cache->removeProgramForKey(engine::kShaderPositionColor);
    EXPECT_FALSE(cache->hasProgram(engine::kShaderPositionColor));
    engine::resetAllState();
    EXPECT_FALSE(cache->hasProgram("MonoShader"));
    EXPECT_TRUE(cache->hasProgram(engine::kShaderPositionColor));
}

TEST_F(ShaderTest, ResetGivesEveryBuiltInBackAsFirstLoadedWhateverItsUseChanged) {
    // Holds copies of everything, not pointers, because a program may be gone once the reset has
    // replaced it.
    struct Loaded {
        std::string key, vertex, fragment;
        std::map<std::string, engine::GLuint> attributes;
        std::vector<float> uniforms;
        engine::GLuint name;
    };
    ShaderCache* cache = ShaderCache::getInstance();
    std::vector<Loaded> first;
    for (const std::string& key : cache->getKeys()) {
        ShaderProgram* p = cache->programForKey(key);
        // The snapshot is taken before the touches below, so it shows the program as loaded.
        first.push_back({key, p->getVertexShaderSource(), p->getFragmentShaderSource(), p->getAttributes(),
                         p->getUniformBlock(), p->getProgram()});
        // What drawing does to a shared program.
        p->use();
        const engine::GLint color = p->getUniformLocationForName("u_color");
        // Not all built-ins need to declare u_color; those without it are still changed by use()
        // and the extra attribute.
        if (color >= 0) p->setUniformLocationWith4f(color, 0.25f, 0.5f, 0.75f, 1.f);
        p->addAttribute("a_extra", 7);
    }
    ASSERT_FALSE(first.empty());
    engine::resetAllState();
    // The key count must match as well, or a built-in added by the reset would go unnoticed in the
    // loop below, which looks up only the old keys.
    ASSERT_EQ(cache->getKeys().size(), first.size());
    for (const Loaded& was : first) {
        ShaderProgram* p = cache->programForKey(was.key);
        ASSERT_NE(p, nullptr) << was.key;
        // A different name shows that the touched program was replaced, not repaired in place. The
        // checks after it show that the replacement matches the snapshot, with a use count of 0.
        EXPECT_NE(p->getProgram(), was.name) << was.key;
        EXPECT_TRUE(p->isLinked()) << was.key;
        EXPECT_EQ(p->getUseCount(), 0u) << was.key;
        EXPECT_EQ(p->getVertexShaderSource(), was.vertex) << was.key;
        EXPECT_EQ(p->getFragmentShaderSource(), was.fragment) << was.key;
        EXPECT_EQ(p->getAttributes(), was.attributes) << was.key;
        EXPECT_EQ(p->getUniformBlock(), was.uniforms) << was.key;
        EXPECT_TRUE(p->getFragmentFunction()) << was.key;
    }
}

// An untouched built-in is kept through a reset (it is what a fresh copy
// would be); one held elsewhere or changed in any way is replaced.
TEST_F(ShaderTest, ResetKeepsOnlyBuiltInsNothingTouched) {
    ShaderCache* cache = ShaderCache::getInstance();
    // A built-in can only be kept if nothing has touched it beforehand, so the test starts from a
    // reset of its own.
    engine::resetAllState();
    // One way of touching a program per built-in, with kept telling whether the same object should
    // still be there after the reset. Each case has its own key, so that one touch cannot hide the
    // effect of another.
    struct Case {
        const char* key;
        std::function<void(ShaderProgram*)> touch;
        bool kept;
    };
    ShaderProgram* held = nullptr;  // the one held elsewhere
    const std::vector<Case> cases = {
        {engine::kShaderPositionColor, [](ShaderProgram*) {}, true},
        {engine::kShaderPositionTexture, [](ShaderProgram* p) { p->use(); }, false},
        {engine::kShaderPositionTextureColor, [](ShaderProgram* p) { p->setUniformsForBuiltins(); }, false},
        {engine::kShaderPositionUColor,
         [](ShaderProgram* p) { p->setUniformLocationWith4f(p->getUniformLocationForName("u_color"), 1, 0, 0, 1); },
         false},
        {engine::kShaderPositionTextureA8Color,
         [](ShaderProgram* p) { p->setFragmentFunction(p->getFragmentFunction(), engine::FragmentKind::Custom); },
         false},
        {engine::kShaderPositionTextureUColor, [](ShaderProgram* p) { p->addAttribute("a_extra", 7); }, false},
        {engine::kShaderPositionTextureColorAlphaTest,
         [&held](ShaderProgram* p) {
             p->retain();
             held = p;
         },
         false},
        // A copy of another program under a built-in's key.
        {engine::kShaderPositionLengthTextureColor,
         [cache](ShaderProgram*) {
             cache->addProgram(cache->programForKey(engine::kShaderPositionColor)->createCopy(),
                               engine::kShaderPositionLengthTextureColor);
         },
         false},
    };
    // Program names are never given twice: the name tells the object.
    std::vector<engine::GLuint> before;
    for (const Case& c : cases) {
        ShaderProgram* p = cache->programForKey(c.key);
        ASSERT_NE(p, nullptr) << c.key;
        c.touch(p);
        // The program is looked up again because the last case puts another object under its key;
        // p would still be the old one there.
        before.push_back(cache->programForKey(c.key)->getProgram());
    }
    ASSERT_NE(held, nullptr);
    // Kept as a string, since the copied program may not outlive the reset. At this point it is
    // the fragment source of the position and colour program.
    const std::string lengthFragment =
        cache->programForKey(engine::kShaderPositionLengthTextureColor)->getFragmentShaderSource();
    engine::resetAllState();
    std::vector<engine::GLuint> after;
    for (size_t i = 0; i < cases.size(); ++i) {
        ShaderProgram* p = cache->programForKey(cases[i].key);
        ASSERT_NE(p, nullptr) << cases[i].key;
        // The names must be equal exactly when the case expects the program to be kept. The held
        // program still exists, but the cache must no longer hand it out.
        EXPECT_EQ(p->getProgram() == before[i], cases[i].kept) << cases[i].key;
        EXPECT_EQ(p->getUseCount(), 0u) << cases[i].key;
        after.push_back(p->getProgram());
    }
    // The key has its own program back, so its source differs from that of the copy.
    EXPECT_NE(cache->programForKey(engine::kShaderPositionLengthTextureColor)->getFragmentShaderSource(),
              lengthFragment);
    // Balances the retain made in the table.
    held->release();
    // The fresh copies are untouched in turn: the next reset keeps them all.
    engine::resetAllState();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cache->programForKey(cases[i].key)->getProgram(), after[i]) << cases[i].key;
}
