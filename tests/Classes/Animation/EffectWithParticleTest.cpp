// The effect catalogue and effect nodes: reading "EffectList.json", the
// parts an effect is made of, its life time frame by frame, disappearing,
// floor and back nodes, tints and the resource check.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "ParticleTestKit.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "support/EngineTest.h"
#include "engine/scene/Scene.h"

namespace {

// Animation a10 has 10 frames, c31 has 31, and they run at 30 a second. Nine effects have a name
// and are kept, while the nameless entry and the bare string are skipped. "broken" stays in the
// catalogue although its animation "gone" does not exist, because only the resource check looks
// for that.
const char* const kCatalogue = R"({
 "EffectArray": [
  {"name": "hit", "chrName": "PTC", "anmName": "c31", "scale": 1.5},
  {"name": "smoke", "chrName": "PTC", "zunoticle": "puff", "anmName": "a10", "particleNear": 1, "scale": 1},
  {"name": "aura", "chrName": "PTC", "zunoticle": "forever", "anmName": "a10", "nearName": "b3", "scale": 1},
  {"name": "looped", "chrName": "PTC", "anmName": "a10", "loop": 1, "scale": 1, "anmOrder": 2},
  {"name": "nearOnly", "chrName": "PTC", "nearName": "b3", "nearAdd": 1, "scale": 1},
  {"name": "tinted", "chrName": "PTC", "anmName": "a10", "RandColTbl": "255,0,0,3,0,0,255,1", "randomRot": 1},
  {"name": "floor", "chrName": "PTC", "anmName": "c31", "anmOrder": 2, "scale": 2},
  {"name": "back", "chrName": "PTC", "anmName": "a10", "nearName": "b3"},
  {"name": "broken", "chrName": "PTC", "anmName": "a10,gone"},
  {"chrName": "PTC", "anmName": "a10"},
  "not an object"
 ],
 "ParticleArray": [
  {"name": "puff", "chrName": "PTC", "anmNames": "a10", "lifeFrame": 60},
  {"name": "forever", "chrName": "PTC", "anmNames": "a10=2,b3", "lifeFrame": -1, "density": 0.5,
   "rectType": 1, "rectW": 30, "rectH": 20, "ptclSclMin": 3, "ptclSclMax": 2, "mvSprDgr": 15,
   "mvSpdMin": 1, "reverse": 1, "nrmAdd": 1, "RandColTbl": "1,2,3,1"},
  {"lifeFrame": 4}
 ]
})";

class EffectWithParticleTest : public animtest::ParticleModelTest {
protected:
    // The catalogue is written before it is read, and after the base class has set up its models.
    // A failed assertion here keeps the test body from running.
    void SetUp() override {
        ParticleModelTest::SetUp();
        scene = startScene();
        writeText("EffectList.json", kCatalogue);
        ASSERT_TRUE(cache()->initByJson("EffectList.json"));
    }
    static EffectWithParticleCache* cache() { return EffectWithParticleCache::sharedCache(); }

    // The effect, added to the scene and watched while the pump runs.
    EffectWithParticle* show(const std::string& name) {
        EffectWithParticle* effect = cache()->createEffect(name);
        if (!effect) return nullptr;
        scene->addChild(effect);
        // Effects leave the scene by themselves when their life ends. This extra reference keeps
        // the object alive, so a test can still ask for its parent afterwards.
        effect->retain();
        kept_.push_back(effect);
        return effect;
    }
    // Frames stepped until `done` holds (-1 when it did not within `limit`).
    // An action run during a frame takes its first, timeless step in the
    // next one, so a wait of n frames ends n + 1 frames on.
    int framesUntil(const std::function<bool()>& done, int limit) {
        // The condition is tested before each step, so one that already holds gives 0 and the
        // result equals the frames stepped.
        for (int i = 0; i <= limit; ++i) {
            if (done()) return i;
            pump.step();
        }
        return -1;
    }
    void TearDown() override {
        // Drops the references taken in show, before the base class takes the engine down.
        for (engine::Node* node : kept_) node->release();
        kept_.clear();
        ParticleModelTest::TearDown();
    }

    engine::Scene* scene = nullptr;

private:
    std::vector<engine::Node*> kept_;
};

TEST_F(EffectWithParticleTest, CatalogueEntriesAndDefaults) {
    // The list is replaced, not extended: "stale" would otherwise still be in front.
    // Creator::getChrNames, by contrast, appends.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(cache()->getEffectNames(names), 9);
    EXPECT_EQ(names.front(), "aura");  // in name order; the nameless entry is skipped
    EXPECT_TRUE(cache()->isLoop("looped"));
    EXPECT_FALSE(cache()->isLoop("hit"));
    EXPECT_FALSE(cache()->isLoop("nope"));
    EXPECT_EQ(cache()->getAnmOrder("floor"), 2);
    EXPECT_EQ(cache()->getAnmOrder("nope"), 0);
    EXPECT_FLOAT_EQ(cache()->getScale("hit"), 1.5f);
    EXPECT_FLOAT_EQ(cache()->getScale("back"), 0.f);  // a missing scale reads as 0
    EXPECT_FLOAT_EQ(cache()->getScale("nope"), 0.f);
    // Loading only splits the text at commas. The missing "gone" is kept, and this entry alone
    // feeds the failure case of the resource check.
    EXPECT_EQ(cache()->getEffectInfo("broken")->anmNames, (std::vector<std::string>{"a10", "gone"}));

    const auto* puff = cache()->getParticleInfo("puff");
    ASSERT_NE(puff, nullptr);
    // puff gives little more than its life, so the density, area and scale values below are the
    // defaults, all 1.
    EXPECT_EQ(puff->param.life, 60);
    EXPECT_FLOAT_EQ(puff->param.density, 1.f);
    EXPECT_FLOAT_EQ(puff->param.areaWidth, 1.f);
    EXPECT_FLOAT_EQ(puff->param.particleScale.min, 1.f);
    EXPECT_EQ(cache()->getParticleInfo("nope"), nullptr);

    const auto* forever = cache()->getParticleInfo("forever");
    ASSERT_NE(forever, nullptr);
    EXPECT_EQ(forever->anmNames, "a10=2,b3");
    EXPECT_EQ(forever->param.areaType, 1);
    EXPECT_FLOAT_EQ(forever->param.areaHeight, 20.f);
    EXPECT_FLOAT_EQ(forever->param.particleScale.min, 2.f);  // stored smaller first
    EXPECT_FLOAT_EQ(forever->param.particleScale.max, 3.f);
    EXPECT_FLOAT_EQ(forever->param.speed.max, 0.f);  // only one bound given: the default stays
    EXPECT_EQ(forever->param.spreadDegree, 15);
    EXPECT_TRUE(forever->param.reverse);
    EXPECT_TRUE(forever->param.normalAndAdditive);
    EXPECT_EQ(forever->param.colorTable, (std::vector<engine::Color3B>{{1, 2, 3}}));
}

TEST_F(EffectWithParticleTest, UnreadableCatalogueLeavesTheTablesAlone) {
    // A catalogue nested past the parser's depth limit is refused, not thrown.
    const std::string deep = "{\"EffectArray\": " + std::string(1001, '[') + std::string(1001, ']') + "}";
    // Five texts that are not a usable catalogue: empty, an array, cut off, a bare string, and too
    // deeply nested. Each must fail before the tables are touched, which "hit" proves by still
    // being found.
    for (const std::string& text : {std::string(), std::string("[1,2]"), std::string("{\"EffectArray\": ["),
                                    std::string("\"text\""), deep}) {
        writeText("bad.json", text);
        EXPECT_FALSE(cache()->initByJson("bad.json")) << text.substr(0, 40);
        EXPECT_NE(cache()->getEffectInfo("hit"), nullptr) << text.substr(0, 40);
    }
    EXPECT_FALSE(cache()->initByJson("missing.json"));
    // An object whose lists have the wrong type is accepted all the same. It empties the tables,
    // unlike the refused texts above.
    writeText("odd.json", R"({"EffectArray": {"name": "x"}, "ParticleArray": 3})");
    EXPECT_TRUE(cache()->initByJson("odd.json"));
    std::vector<std::string> names;
    EXPECT_EQ(cache()->getEffectNames(names), 0);
}

TEST_F(EffectWithParticleTest, TintTables) {
    // A group is red, green, blue and a weight, and the weight says how many copies go into the
    // table. 255,0,0,3 gives three reds, and weight 0 gives none.
    struct Case {
        const char* text;
        std::vector<engine::Color3B> colours;
    };
    const engine::Color3B red{255, 0, 0}, blue{0, 0, 255};
    const std::vector<Case> cases = {
        {"255,0,0,3,0,0,255,1", {red, red, red, blue}},
        {"255,0,0,1,0,0,255", {red}},  // an incomplete last group is ignored
        {",,255,2", {blue, blue}},     // empty pieces read as 0
        {"255,0,0,0", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The output starts with one colour to show that reading replaces the old contents, even
        // when the text is empty.
        std::vector<engine::Color3B> out{engine::Color3B{1, 1, 1}};
        EffectWithParticleCache::readColorTable(out, c.text);
        EXPECT_EQ(out, c.colours) << c.text;
    }
    // Red three times as often as blue.
    int reds = 0;
    // Three of four table entries are red, so 400 draws should give about 300. The standard
    // deviation is below 9, which makes the margin of 30 more than three times as wide.
    for (int i = 0; i < 400; ++i) {
        EffectWithParticle* effect = cache()->createEffect("tinted");
        ASSERT_NE(effect, nullptr);
        const engine::Color3B& c = effect->getMainNode()->getVertexColor();
        EXPECT_TRUE(c == red || c == blue);
        reds += c == red;
        // randomRot turns the effect by a whole number of degrees from 0 to 359.
        const float rotation = effect->getRotation();
        EXPECT_TRUE(rotation >= 0.f && rotation <= 359.f && rotation == static_cast<int>(rotation));
    }
    EXPECT_NEAR(reds, 300, 30);
}

TEST_F(EffectWithParticleTest, AThirtyOneFrameAnmHidesAndLeavesAfterOneSecond) {
    EffectWithParticle* effect = show("hit");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getParticle(), nullptr);
    EXPECT_FLOAT_EQ(effect->getScale(), 1.5f);
    // The first frame is shown at time zero, so 31 frames span 30 steps, which is one second.
    EXPECT_NEAR(effect->getLifeTime(), 1.f, 1e-5);
    AEAnm::AnmNode* main = effect->getMainNode();
    const int hidden = framesUntil([main] { return !main->isVisible(); }, 40);
    EXPECT_EQ(hidden, 30 + 1);
    EXPECT_EQ(effect->getParent(), nullptr);  // released in the same frame
}

TEST_F(EffectWithParticleTest, ParticleLifeSetsTheEffectLife) {
    EffectWithParticle* effect = show("smoke");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->getParticle(), nullptr);
    EXPECT_EQ(effect->getParticle()->getLocalZOrder(), 3);  // in front
    EXPECT_EQ(effect->getMainNode()->getLocalZOrder(), 1);
    EXPECT_TRUE(effect->getParticle()->isFollowParent());
    // The particle life decides, not the animation: a10 alone would end after 9 / 30 = 0.3
    // seconds.
    EXPECT_NEAR(effect->getLifeTime(), 4.f, 1e-5);  // 2 + 60 / 30
    AEAnm::AnmNode* main = effect->getMainNode();
    EXPECT_EQ(framesUntil([main] { return !main->isVisible(); }, 40), 9 + 1);  // 0.3 s
    EXPECT_NE(effect->getParent(), nullptr);
    // Four seconds are 120 frames plus the starting one, 121 in all. Ten have already passed while
    // waiting for the main node to hide, which leaves 111.
    EXPECT_EQ(framesUntil([effect] { return effect->getParent() == nullptr; }, 200), 120 - 9);  // 4 s in all
}

TEST_F(EffectWithParticleTest, EndlessParticlesLoopEverythingUntilDisappear) {
    EffectWithParticle* effect = show("aura");
    ASSERT_NE(effect, nullptr);
    // A life time of 0 means that the effect never removes itself. Here it comes from the particle
    // life of -1.
    EXPECT_EQ(effect->getLifeTime(), 0.f);
    EXPECT_EQ(effect->getParticle()->getLocalZOrder(), 0);  // behind
    // The entry does not ask for looping. The endless particles force it on both nodes, or the
    // animations would stop long before the particles do.
    EXPECT_TRUE(effect->getMainNode()->isEnableAnmLoop());
    EXPECT_TRUE(effect->getNearNode()->isEnableAnmLoop());
    pump.step(300);
    EXPECT_EQ(effect->getParent(), scene);
    EXPECT_TRUE(effect->getMainNode()->isVisible());

    effect->disappear(0.5f);
    // Emission stops at once, while the effect stays in the scene so that particles already out
    // can finish.
    EXPECT_EQ(effect->getParticle()->getEmitterParam().life, 0);
    pump.step(16);  // 0.5 s, the first frame starting the action
    EXPECT_NEAR(effect->getMainNode()->getScale(), 0.f, 1e-5);
    // Removal comes two seconds after the call, whatever time the shrinking takes: 61 frames in
    // all, of which 16 have been stepped.
    EXPECT_EQ(framesUntil([effect] { return effect->getParent() == nullptr; }, 100), 60 + 1 - 16);  // 2 s
}

TEST_F(EffectWithParticleTest, NearNamesStandInForAMissingMainAnm) {
    EffectWithParticle* effect = cache()->createEffect("nearOnly");
    ASSERT_NE(effect, nullptr);
    ASSERT_NE(effect->getMainNode(), nullptr);
    // The near animation has moved into the main slot, so it must not be created a second time as
    // a near node.
    EXPECT_EQ(effect->getNearNode(), nullptr);
    EXPECT_TRUE(effect->getMainNode()->isCurrentAnm("b3"));
    // Additive goes to the main node when there is no near one.
    EXPECT_EQ(effect->getMainNode()->getBlendFunc(), (engine::BlendFunc{engine::GL_SRC_ALPHA, engine::GL_ONE}));

    EffectWithParticle* both = cache()->createEffect("back");
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->getNearNode()->isCurrentAnm("b3"));
    // The near variant plays b3 on its main node and drops a10, the opposite choice to
    // createBackEffectAnmNode.
    EffectWithParticle* nearVariant = cache()->creatNearEffect("back");
    ASSERT_NE(nearVariant, nullptr);
    EXPECT_TRUE(nearVariant->getMainNode()->isCurrentAnm("b3"));
    EXPECT_EQ(nearVariant->getNearNode(), nullptr);
}

TEST_F(EffectWithParticleTest, UnknownOrEmptyEffectsGiveNone) {
    EXPECT_EQ(cache()->createEffect("nope"), nullptr);
    EXPECT_EQ(cache()->createEffect(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(cache()->creatNearEffect("nope"), nullptr);
    // An empty animation name and an unknown model both fail the creation, so callers have to
    // check for null.
    EXPECT_EQ(EffectWithParticle::create("PTC", "", false, false), nullptr);
    EXPECT_EQ(EffectWithParticle::create("NOPE", "a10", false, false), nullptr);
    EffectWithParticle* plain = EffectWithParticle::create("PTC", "a10", false, true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getLifeTime(), 0.f);  // looping: lives until removed
}

TEST_F(EffectWithParticleTest, FloorAndBackNodes) {
    EXPECT_EQ(cache()->createFloorEffectAnmNode("hit"), nullptr);  // anm order 0
    AEAnm::AnmNode* floor = cache()->createFloorEffectAnmNode("floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_FLOAT_EQ(floor->getScaleX(), 2.f);
    // Floor effects are squashed to a fifth of their height to look flat: 2 * 0.2 = 0.4.
    EXPECT_FLOAT_EQ(floor->getScaleY(), 0.4f);
    scene->addChild(floor);
    // This node also removes itself at the end of its animation. Without the reference, the parent
    // check could read a deleted object.
    floor->retain();
    EXPECT_EQ(framesUntil([floor] { return floor->getParent() == nullptr; }, 40), 30 + 1);
    floor->release();

    AEAnm::AnmNode* looped = cache()->createFloorEffectAnmNode("looped");
    ASSERT_NE(looped, nullptr);
    scene->addChild(looped);
    // 60 frames is well past the 10 of a10, so only the loop flag can explain that the node is
    // still there.
    pump.step(60);
    EXPECT_EQ(looped->getParent(), scene);

    EXPECT_EQ(cache()->createBackEffectAnmNode("hit"), nullptr);  // no near anm
    AEAnm::AnmNode* back = cache()->createBackEffectAnmNode("back");
    ASSERT_NE(back, nullptr);
    // The back node plays the main animation, although it is created only for effects that have a
    // near one.
    EXPECT_TRUE(back->isCurrentAnm("a10"));
}

TEST_F(EffectWithParticleTest, MoveAndDisappear) {
    EffectWithParticle* effect = show("aura");
    ASSERT_NE(effect, nullptr);
    effect->moveAndDisappear(1.f, engine::Point(90, 30));
    // One second of movement is 30 frames plus the starting one.
    pump.step(31);
    EXPECT_EQ(effect->getPosition(), engine::Point(90, 30));
    EXPECT_EQ(effect->getParticle()->getEmitterParam().life, 0);
    // The two-second wait begins on arrival, not at the call, so the effect lives about three
    // seconds altogether.
    EXPECT_EQ(framesUntil([effect] { return effect->getParent() == nullptr; }, 100), 60 + 1);
}

TEST_F(EffectWithParticleTest, ResourceCheckListsMissingAnms) {
    std::vector<std::string> lines;
    // One missing animation makes the whole check fail, but the remaining effects are still
    // examined and reported. An effect that lacks even one of its animations gets no OK line.
    EXPECT_FALSE(cache()->checkAllEffectResource(lines));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*** Unfind, Chr=PTC Anm=gone in broken"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "OK, hit"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "OK, broken"), lines.end());
}

TEST_F(EffectWithParticleTest, SizedParticlesFromTheCatalogue) {
    AEAnm::ParticleBatchNode* sized =
        AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("forever", engine::Size(300, 200), 2.f);
    ASSERT_NE(sized, nullptr);
    // The given size replaces the catalogue's 30 by 20 area, and the ratio multiplies the particle
    // scale: 3 * 2 = 6.
    EXPECT_FLOAT_EQ(sized->getEmitterParam().areaWidth, 300.f);
    EXPECT_FLOAT_EQ(sized->getEmitterParam().particleScale.max, 6.f);
    EXPECT_EQ(AEAnm::ParticleBatchNode::createSimple("nope"), nullptr);
}

TEST_F(EffectWithParticleTest, TheCatalogueIsResetWithTheEngine) {
    // The cache is a shared object, so without this reset the effects of one test would still be
    // found by the next.
    engine::resetAllState();
    EXPECT_EQ(cache()->getEffectInfo("hit"), nullptr);
}

// Uses the plain engine fixture, because this test reads the project's real resources instead of
// the small models and catalogue written for the tests above.
class EffectSampleTest : public testkit::EngineTest {};

TEST_F(EffectSampleTest, PackagedCatalogueNamesModelsThatExist) {
    // Read as the start-up scene does, after the model lists.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    // The models must be registered before the check, which looks up each effect's model and
    // animations. With an empty registry the packaged effects could not be found.
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
        ASSERT_TRUE(creator->appendByJson(list)) << list;
    }
    creator->setUpCrMdlModels();
    EffectWithParticleCache* cache = EffectWithParticleCache::sharedCache();
    ASSERT_TRUE(cache->initByJson("EffectList.json"));
    std::vector<std::string> lines;
    EXPECT_TRUE(cache->checkAllEffectResource(lines)) << (lines.empty() ? "" : lines[0]);
    std::vector<std::string> names;
    ASSERT_GE(cache->getEffectNames(names), 2);
    // Creating every effect goes further than the check, since it also builds the nodes.
    for (const std::string& name : names) EXPECT_NE(cache->createEffect(name), nullptr) << name;
}

}  // namespace
