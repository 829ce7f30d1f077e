// The sound test's list and taps against the audio stand-in, the video
// sharing test with and without the service, the texture, scroll and
// particle tests (a rasterised frame of the clipping test), and the unit picker:
// its icon rows, a missing picture, the skill names and the overlay's
// results.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/VideoShareCtrl.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "Animation/QuadSet.h"
#include "Debug/DebugLayer.h"
#include "Debug/ETC1TestScene.h"
#include "Debug/ParticleTest04.h"
#include "Debug/ScrollTest03.h"
#include "Debug/TrapezoidNode.h"
#include "Debug/SoundTest.h"
#include "Debug/UnitSelectLayer.h"
#include "Debug/VideoSharingTest.h"
#include "GUI/Shader/GrayScaleShader.h"
#include "SceneUtil.h"
#include "Util/LabelASFont.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/Singleton.h"
#include "Util/SpreadMass.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "java/DesktopSettings.h"
#include "java/JavaRegistry.h"
#include "libs/LibEveryplay/Everyplay.h"
#include "support/EngineTest.h"

namespace {

// The fixture builds a started scene with a live SoundManager in it before each test. The helpers
// below then open screens, read menu rows, read the recorded Java calls and make up unit data, so
// the tests can concentrate on what a screen does.
class DevToolScreensTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The resource root must be set before the sound data is loaded further down. One test
        // points it at the writable folder later, when the sounds are already in.
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        scene = startScene();
        sound = Sound::SoundManager::create();
        // A fatal failure here skips the test body, though TearDown still runs, so TearDown must
        // not use the sound pointer.
        ASSERT_NE(sound, nullptr);
        scene->addChild(sound);
        sound->loadSoundData();
    }
    // The sharing controller, the desktop setting and the unit table are reached through globals
    // and outlive the fixture object. They are put back here, before the engine goes down, so that
    // one test's values don't reach the next.
    void TearDown() override {
        CslTown::VideoShareCtrl::purge();
        java::desktopSettings().videoShare = false;
        DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(std::string());
        EngineTest::TearDown();
    }
    // Makes the given scene the running one and returns its first direct child of type T, or null
    // if there is none. It uses EXPECT because a fatal assertion can only stand in a function
    // returning void, so callers have to check the result themselves.
    template <class T>
    T* open(engine::Scene* next) {
        EXPECT_NE(next, nullptr);
        director()->replaceScene(next);
        // Brings the system nodes, the sound manager among them, into the new scene. Without this
        // the manager would stay behind with the scene being replaced.
        AddChildSystemLayer(next);
        // The search below goes through the running scene, so a frame has to pass first for the
        // replacement to take effect.
        pump.step(1);
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // Returns the names of the cues loaded right now. They are copied into strings because the
    // manager hands out bare pointers, and opening the sound test reloads its banks.
    static std::vector<std::string> commonCues() {
        std::vector<const char*> names;
        Singleton<Sound::SoundManager>::mpInstance->getResourceInfo(names);
        return std::vector<std::string>(names.begin(), names.end());
    }
    // Finds a row by its position among the list menu's children, not by its tag: the row at index
    // 24 carries tag 1024. Returns null when the index is past the end or the child is no
    // MenuItemFont.
    static engine::MenuItemFont* row(SoundTest* layer, int index) {
        int i = 0;
        for (engine::Node* child : layer->getListMenu()->getChildren()) {
            if (i++ == index) return dynamic_cast<engine::MenuItemFont*>(child);
        }
        return nullptr;
    }
    // Joins the names of the recorded Everyplay calls in call order, leaving out init. A space
    // follows each name, the last one included, so two calls give "startRecording stopRecording "
    // and expected strings must end in a space too.
    static std::string everyplayCalls() {
        std::string methods;
        for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls())
            if (call.className == libeveryplay::kJavaClass && call.methodName != "init")
                methods += call.methodName + " ";
        return methods;
    }
    // Returns the first argument of the earliest recorded call of that method, or an empty string
    // if there is no such call with arguments. As the earliest one wins, calls from before the
    // step under test have to be cleared.
    static std::string argOf(const char* method) {
        for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls())
            if (call.className == libeveryplay::kJavaClass && call.methodName == method && !call.args.empty())
                return call.args[0].asString();
        return "";
    }

    // Unit kinds 1..n with pictures "pick_1.png" ..., each on a frame of 100 x 80.
    void unitKinds(int count, const std::vector<int>& withoutPicture = {}, const std::vector<int>& withSkill = {}) {
        // Builds the parameter table as JSON text. Units listed in withSkill get the text id
        // "SKILL_" plus their number, so {1, 3} gives SKILL_1 and SKILL_3, and the field stays
        // empty for the rest.
        std::string json = R"({"ParamArray":[)";
        for (int id = 1; id <= count; ++id) {
            std::string skill;
            for (int s : withSkill)
                if (s == id) skill = "SKILL_" + std::to_string(id);
            json += (id > 1 ? "," : "") + std::string(R"({"ID":)") + std::to_string(id) + R"(,"iconTex":"pick_)" +
                    std::to_string(id) + R"(.png","nskillNameTID":")" + skill + "\"}";
        }
        json += "]}";
        // A fatal assertion in a helper only leaves the helper, and the calling test goes on. The
        // later checks on the icons then fail as well.
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(json));
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        // The sheet is loaded only to borrow a texture: each made-up picture is a 100 x 80 cut of
        // the texture behind the back button's frame, so no image files are needed.
        frames->addSpriteFramesWithFile(UnitSelectLayer::kSheet);
        engine::SpriteFrame* sample = frames->spriteFrameByName(DevListScreen::kBackFrame);
        ASSERT_NE(sample, nullptr);
        for (int id = 1; id <= count; ++id) {
            const std::string name = "pick_" + std::to_string(id) + ".png";
            // Removed even when it is not added again. A frame left under this name by an earlier
            // call would make a picture from withoutPicture look present.
            frames->removeSpriteFrameByName(name);
            bool missing = false;
            for (int w : withoutPicture) missing |= w == id;
            if (!missing)
                frames->addSpriteFrame(
                    engine::SpriteFrame::createWithTexture(sample->getTexture(), engine::Rect(0, 0, 100, 80)), name);
        }
    }
    // Collects the icons in the menu's child order, which the tests use as the order of units.
    // Children of other types are skipped.
    static std::vector<engine::MenuItemSprite*> icons(UnitSelectLayer* layer) {
        std::vector<engine::MenuItemSprite*> out;
        for (engine::Node* child : layer->getIconMenu()->getChildren())
            if (auto* item = dynamic_cast<engine::MenuItemSprite*>(child)) out.push_back(item);
        return out;
    }
    // The running scene's layer of that kind, or null.
    template <class T>
    T* running() const {
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // Both ends are included, so ids(1, 12) gives twelve numbers. The result is empty when from is
    // greater than to.
    static std::vector<int> ids(int from, int to) {
        std::vector<int> out;
        for (int id = from; id <= to; ++id) out.push_back(id);
        return out;
    }

    // The scene started in SetUp. Opening a screen replaces it without updating this pointer, so
    // tests that have opened one ask the director for the running scene instead.
    engine::Scene* scene = nullptr;
    // Held by the scene it is a child of, not by the fixture. It stays usable across open because
    // the system nodes move along to the new scene.
    Sound::SoundManager* sound = nullptr;
};

// --- The sound test

TEST_F(DevToolScreensTest, TheListHas24ControlRowsThenTheLoadedCuesTaggedFrom1000) {
    // Read before the screen opens, because the list shows the cues loaded at that moment and
    // opening it reloads the banks.
    const std::vector<std::string> cues = commonCues();
    ASSERT_FALSE(cues.empty());
    SoundTest* layer = open<SoundTest>(SoundTest::scene());
    ASSERT_NE(layer, nullptr);
    const std::vector<std::string>& labels = layer->getLabels();
    // The first 24 labels are fixed control rows, at indexes 0 to 23. The cue names follow with no
    // separator, so index 24 is the first cue.
    ASSERT_EQ(labels.size(), 24u + cues.size());
    EXPECT_EQ(labels[0], "< _STOP_ >");
    EXPECT_EQ(labels[14], "<REL ACB>");
    EXPECT_EQ(labels[15], "<LOAD ACB_DESERT>");
    EXPECT_EQ(labels[22], "<LOAD ACB_AOTEVE>");
    EXPECT_EQ(labels[23], "<LOAD ACB_STADIUM>");
    // Compares names and order at once, so a cue row has to sit where the manager lists it.
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 24, labels.end()), cues);
    EXPECT_EQ(row(layer, 23)->getTag(), 23);
    // A cue row's tag is 1000 plus its index in the whole list, not among the cues, so the first
    // cue is tagged 1000 + 24 = 1024. Control rows are tagged with the plain index, which keeps
    // the two kinds apart.
    EXPECT_EQ(row(layer, 24)->getTag(), 1024);
    EXPECT_EQ(layer->getListMenu()->getParent(), layer);
    EXPECT_EQ(layer->getBackMenu()->getParent(), layer);
}

TEST_F(DevToolScreensTest, LoadingDesertAppendsItsCuesAndReleasingDropsThem) {
    SoundTest* layer = open<SoundTest>(SoundTest::scene());
    ASSERT_NE(layer, nullptr);
    const size_t before = layer->getLabels().size();
    // Row 15 is "<LOAD ACB_DESERT>". The list is rebuilt by the tap, so rows are looked up afresh
    // after it and not kept from before.
    row(layer, 15)->activate();
    ASSERT_EQ(layer->getLabels().size(), before + 2);
    EXPECT_EQ(layer->getLabels()[before], "SE_DESERT_AMBIENT");
    // With the old size as the index, this is the first of the two new rows. The tag follows the
    // same rule as the rows present from the start.
    EXPECT_EQ(row(layer, static_cast<int>(before))->getTag(), 1000 + static_cast<int>(before));
    // Taps the second new cue, which shows that an appended row really plays its own cue and isn't
    // just a label.
    row(layer, static_cast<int>(before) + 1)->activate();
    const auto last = audio::StandIn::lastStarted();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->cueName, "SE_DESERT_GIMMICK");
    // Row 14 is "<REL ACB>". The list must come back to exactly its old length, so neither desert
    // cue may stay behind.
    row(layer, 14)->activate();
    EXPECT_EQ(layer->getLabels().size(), before);
}

TEST_F(DevToolScreensTest, ThreeTapsOnTapPlayThreeVariants) {
    SoundTest* layer = open<SoundTest>(SoundTest::scene());
    ASSERT_NE(layer, nullptr);
    std::vector<std::string> played;
    for (int i = 0; i < 3; ++i) {
        row(layer, 1)->activate();
        const auto last = audio::StandIn::lastStarted();
        ASSERT_TRUE(last.has_value());
        played.push_back(last->cueName);
    }
    // All three pairs are compared. Checking neighbours alone would also pass for two variants
    // played in turn.
    EXPECT_NE(played[0], played[1]);
    EXPECT_NE(played[1], played[2]);
    EXPECT_NE(played[0], played[2]);
    row(layer, 1)->activate();
    EXPECT_EQ(audio::StandIn::lastStarted()->cueName, played[0]) << "the variant wraps";
}

TEST_F(DevToolScreensTest, InitReloadsTheFixedBanksDroppingAStageBank) {
    // The stage bank is loaded before the screen opens. The two checks below then fix the order
    // inside the screen's init: the list is taken first and the banks are reloaded after it. The
    // other way round, the forest row would not be there.
    ASSERT_TRUE(sound->loadStageSoundData("forest.acb"));
    SoundTest* layer = open<SoundTest>(SoundTest::scene());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLabels().back(), "SE_FOREST_GIMMICK") << "listed as loaded before";
    EXPECT_EQ(Sound::SoundManager::getCueIDByName("SE_FOREST_GIMMICK"), -1) << "no longer loaded";
}

TEST_F(DevToolScreensTest, TheDebugMenuOpensItAndItsBackButtonReturns) {
    engine::Scene* menuScene = DebugLayer::scene();
    director()->replaceScene(menuScene);
    AddChildSystemLayer(menuScene);
    pump.step(1);
    DebugLayer* menu = nullptr;
    // Every failed cast writes null back into menu, so after the loop it holds either the layer
    // found or null, never a stale pointer.
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if ((menu = dynamic_cast<DebugLayer*>(child))) break;
    ASSERT_NE(menu, nullptr);
    // Calls the menu handler directly with no sender. It replaces the scene, hence the frame
    // stepped before the new layer is looked for.
    menu->menuSoundTest(nullptr);
    pump.step(1);
    SoundTest* layer = nullptr;
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if ((layer = dynamic_cast<SoundTest*>(child))) break;
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(sound->getParent(), director()->getRunningScene()) << "the system nodes came along";
    layer->menuBackButton(nullptr);
    pump.step(1);
    bool back = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren()) back |= dynamic_cast<DebugLayer*>(child) != nullptr;
    EXPECT_TRUE(back);
}

// --- The video sharing test

TEST_F(DevToolScreensTest, WithTheServiceTheListRunsTheControllerAndShowViewPassesTheTime) {
    // Has to be set before the screen opens, as the screen decides while it is being built whether
    // to show the list or only the notice. TearDown switches it off again.
    java::desktopSettings().videoShare = true;
    auto* layer = open<VideoSharingTest>(VideoSharingTest::scene());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(CslTown::VideoShareCtrl::getInstance(), nullptr);
    EXPECT_EQ(layer->getNoticeLabel(), nullptr);
    ASSERT_NE(layer->getListMenu(), nullptr);
    ASSERT_EQ(layer->getLabels().size(), 12u);
    EXPECT_EQ(sound->getCurrentBGM(), "BGM_TITLE");
    std::vector<engine::MenuItem*> rows;
    for (engine::Node* child : layer->getListMenu()->getChildren()) rows.push_back(dynamic_cast<engine::MenuItem*>(child));
    // Forgets the calls made while the screen opened, so that the text compared below comes from
    // the taps alone.
    java::JavaRegistry::getInstance().clearCalls();
    // Six rows are tapped but just three calls may show up, in tapping order. Rows 0 and 6 are
    // left for later because they leave the screen and pass the time.
    for (int row : {1, 2, 4, 8, 10, 11}) rows[row]->activate();
    EXPECT_EQ(everyplayCalls(), "startRecording stopRecording showEveryplayUI ") << "blank rows and showWatchView do nothing";
    // The text is year first with fixed widths, 19 characters long, so comparing two of them as
    // strings orders them by time. Taken before the tap, it has to be less than or equal to the
    // name that is sent, even if a second passes in between.
    const std::string before = VideoSharingTest::NowText();
    rows[6]->activate();
    const std::string name = argOf("setUserName");
    ASSERT_EQ(name.size(), 19u) << name;
    EXPECT_EQ(name[4], '-');
    EXPECT_EQ(name[10], ' ');
    EXPECT_EQ(name[13], ':');
    EXPECT_GE(name, before);
    // The two names must stand side by side: the user name is set before the view opens, with no
    // other call between them.
    EXPECT_NE(everyplayCalls().find("setUserName showView"), std::string::npos);
    pump.step(1);
    EXPECT_EQ(layer->getClockLabel()->getString().size(), 19u) << "the clock runs";

    // Row 0 goes back to the debug menu. The purge and the end of the music are checked after a
    // frame, when the old scene has been replaced.
    rows[0]->activate();
    pump.step(1);
    EXPECT_EQ(CslTown::VideoShareCtrl::getInstance(), nullptr) << "leaving purges the controller";
    EXPECT_EQ(sound->getCurrentBGM(), "") << "and stops the music";
    bool menu = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren()) menu |= dynamic_cast<DebugLayer*>(child) != nullptr;
    EXPECT_TRUE(menu);
}

TEST_F(DevToolScreensTest, WithoutTheServiceOnlyTheNoticeClockAndMarkShow) {
    // Opened without switching the desktop setting on, unlike the test above.
    auto* layer = open<VideoSharingTest>(VideoSharingTest::scene());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getListMenu(), nullptr);
    EXPECT_EQ(layer->getBackMenu(), nullptr);
    ASSERT_NE(layer->getNoticeLabel(), nullptr);
    EXPECT_EQ(layer->getNoticeLabel()->getString(), "Device Not Support [Everyplay] !!");
    EXPECT_FLOAT_EQ(layer->getNoticeLabel()->getPositionY(), kFrameHeight - 72.f);
    ASSERT_NE(layer->getMarkLabel(), nullptr);
    // The starting angle is kept because the check is only that the mark has moved after 20
    // frames, not by how much.
    const float angle = layer->getMarkLabel()->getRotation();
    pump.step(20);
    EXPECT_NE(layer->getMarkLabel()->getRotation(), angle) << "the mark turns";
    // The getters returning null would not rule out a menu that was added without being stored, so
    // the children are searched as well.
    for (engine::Node* child : layer->getChildren())
        EXPECT_EQ(dynamic_cast<engine::Menu*>(child), nullptr) << "no way back on the screen itself";
}

// --- The texture test

TEST_F(DevToolScreensTest, TheTextureTestShowsBothTexturesOverGreenUntilTheFirstTap) {
    // Leaves a different blend function in place first, so that the values read below can only
    // come from opening the screen.
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::additive());
    auto* layer = open<ETC1TestScene>(ETC1TestScene::scene());
    ASSERT_NE(layer, nullptr);
    const engine::BlendFunc blend = engine::DrawPrimitives::getBlendFunc();
    EXPECT_EQ(blend.src, 770u);
    EXPECT_EQ(blend.dst, 771u);
    EXPECT_TRUE(layer->isTouchEnabled());
    EXPECT_EQ(layer->getTouchMode(), engine::TouchMode::ONE_BY_ONE);
    ASSERT_NE(ETC1TestScene::mspBgColorLayer, nullptr);
    EXPECT_TRUE(ETC1TestScene::mspBgColorLayer->isVisible());
    EXPECT_EQ(ETC1TestScene::mspBgColorLayer->getColor(), engine::Color3B(0, 255, 0));
    ASSERT_NE(ETC1TestScene::mspBgPicture, nullptr) << "the sample's background picture";
    EXPECT_TRUE(ETC1TestScene::mspBgPicture->isVisible());
    EXPECT_EQ(ETC1TestScene::mspBgPicture->getPosition(), engine::Point(kFrameWidth / 2.f, kFrameHeight / 2.f));

    std::vector<engine::Sprite*> textures;
    // The background picture is a Sprite child too and must be left out, or the count of two and
    // the left and right order would be off.
    for (engine::Node* child : layer->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child); sprite && sprite != ETC1TestScene::mspBgPicture)
            textures.push_back(sprite);
    ASSERT_EQ(textures.size(), 2u) << "the ETC1 texture and the PNG from the sample";
    const struct {
        float x;
        bool etc;
    } kSides[] = {{0.f, true}, {480.f, false}};
    // The sprites are taken in child order, so the ETC1 texture has to be added before the PNG.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        engine::Sprite* sprite = textures[i];
        EXPECT_EQ(sprite->getPosition(), engine::Point(kSides[i].x, 100.f));
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Point(0.f, 0.f));
        // 512 x 0.9375 = 480, so the left texture ends exactly where the right one starts, and the
        // right one ends at 960.
        EXPECT_FLOAT_EQ(sprite->getScale(), 0.9375f);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(512.f, 512.f)) << "the colour half of the ETC1 texture";
        ASSERT_NE(sprite->getTexture(), nullptr);
        // Compared as a yes or no for both sides: the left texture must be ETC1 and the right one
        // must not be.
        EXPECT_EQ(sprite->getTexture()->getPixelFormat() == engine::PixelFormat::ETC1, kSides[i].etc);
    }
    EXPECT_FLOAT_EQ(textures[0]->getBoundingBox().getMaxX(), textures[1]->getBoundingBox().getMinX()) << "side by side";
}

TEST_F(DevToolScreensTest, TapsGoWhitePictureBlackAndANewLayerGoesOnFromTheLastMode) {
    auto* layer = open<ETC1TestScene>(ETC1TestScene::scene());
    ASSERT_NE(layer, nullptr);
    auto* touches = director()->getTouchDispatcher();
    // The mode goes up by one per tap and wraps after 2. The first entry expects mode 1, so the
    // class-wide mode has to be 0 when this test starts.
    const struct {
        int mode;
        bool picture;
        engine::Color3B colour;
    } kTaps[] = {{1, false, {255, 255, 255}}, {2, true, {255, 255, 255}}, {0, false, {0, 0, 0}}};
    for (const auto& tap : kTaps) {
        SCOPED_TRACE(tap.mode);
        touches->handleTouchBegin(0, 500.f, 300.f);
        // Checked straight after the touch begins, before it moves or ends, which shows that the
        // press itself switches the mode.
        EXPECT_EQ(ETC1TestScene::msBgMode, tap.mode);
        // Moving, lifting or cancelling changes nothing.
        touches->handleTouchMove(0, 520.f, 320.f);
        touches->handleTouchEnd(0, 520.f, 320.f);
        EXPECT_EQ(ETC1TestScene::msBgMode, tap.mode);
        EXPECT_EQ(ETC1TestScene::mspBgPicture->isVisible(), tap.picture);
        // Exactly one of the two backgrounds shows at a time.
        EXPECT_EQ(ETC1TestScene::mspBgColorLayer->isVisible(), !tap.picture);
        // In the picture mode the colour layer is hidden, so its colour is not compared and the
        // white in that table entry has no effect.
        if (!tap.picture) {
            EXPECT_EQ(ETC1TestScene::mspBgColorLayer->getColor(), tap.colour);
        }
    }
    // The table ended at mode 0, so this tap leads to 1. The cancel that follows must not take it
    // back.
    touches->handleTouchBegin(0, 500.f, 300.f);
    touches->handleTouchCancel(0, 500.f, 300.f);
    EXPECT_EQ(ETC1TestScene::msBgMode, 1);

    // A new layer starts out green whatever the mode is, but the mode itself carries over. With 1
    // kept from the old layer, the next tap goes to 2 and shows the picture, not white.
    auto* next = open<ETC1TestScene>(ETC1TestScene::scene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ETC1TestScene::mspBgColorLayer->getColor(), engine::Color3B(0, 255, 0)) << "green until its first tap";
    EXPECT_EQ(ETC1TestScene::msBgMode, 1);
    touches->handleTouchBegin(1, 500.f, 300.f);
    EXPECT_EQ(ETC1TestScene::msBgMode, 2);
    EXPECT_TRUE(ETC1TestScene::mspBgPicture->isVisible());
}

TEST_F(DevToolScreensTest, TheTextureTestsTenValuesAreFlushedAndReadBackUnderKeysOfItsOwn) {
    // Opening the screen is enough, as the values are written while it is set up.
    ASSERT_NE(open<ETC1TestScene>(ETC1TestScene::scene()), nullptr);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Reads the store's file from disk, since a value that had only reached memory would still be
    // returned by the store itself.
    std::ifstream file(store->getStoreFilePath(), std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would be
    // parsed as the declaration of a function.
    const std::string flushed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> keys;
    for (int i = 0; i < ETC1TestScene::kStoreChecks; ++i) {
        SCOPED_TRACE(i);
        const std::string key = ETC1TestScene::StoreKey(i);
        keys.insert(key);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // the prefix.
        EXPECT_EQ(key.rfind("devtool_", 0), 0u) << "never one of the game's keys";
        EXPECT_EQ(store->getStringForKey(key), "data - " + std::to_string(i));
        EXPECT_NE(flushed.find(key), std::string::npos) << "flushed";
    }
    // A set drops duplicates, so a size of 10 also means that no two checks share a key.
    EXPECT_EQ(keys.size(), 10u);
    EXPECT_NE(flushed.find("data - 9"), std::string::npos);
}

TEST_F(DevToolScreensTest, WithoutItsPicturesTheTextureTestShowsOnlyColourAndOutlivesItsLayer) {
    // Moves the resource root after SetUp has loaded the sounds, so just the screen's pictures
    // can't be found.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(writableFolder());
    auto* layer = open<ETC1TestScene>(ETC1TestScene::scene());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(ETC1TestScene::mspBgPicture, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u) << "only the colour layer";
    director()->getTouchDispatcher()->handleTouchBegin(0, 10.f, 10.f);
    EXPECT_EQ(ETC1TestScene::mspBgColorLayer->getColor(), engine::Color3B(255, 255, 255));
    // Once the layer is gone the class-wide background is too.
    director()->replaceScene(engine::Scene::create());
    // Two frames, so that the replacement happens and the old scene with its layer is released
    // before the pointer is checked.
    pump.step(2);
    EXPECT_EQ(ETC1TestScene::mspBgColorLayer, nullptr);
    // Mode 2 asks for the picture while neither background node exists any more. There is no
    // expectation here: the call has to get through without touching them.
    ETC1TestScene::msBgMode = 2;
    ETC1TestScene::updateBgMode();
}

// --- The scroll and particle tests

TEST_F(DevToolScreensTest, TheScrollTestIsDarkGreenWithTouchOffAndHandsTouchSetsToItsController) {
    auto* layer = open<ScrollTest03>(ScrollTest03::scene());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 100, 0));
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_EQ(layer->mWinSize, engine::Size(kFrameWidth, kFrameHeight));
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // The controller is set up by hand, as the screen itself adds no content and is not receiving
    // touches.
    layer->mTouchesController.init(engine::Rect(0, 0, 2000, 2000), engine::Rect(0, 0, kFrameWidth, kFrameHeight));
    engine::Touch* touch = engine::Touch::create(0);
    touch->setTouchInfo(engine::Point(100, 540), engine::Point(100, 100));
    const engine::TouchList set = {touch};
    // The handlers are called directly because touch is off for this layer, so the dispatcher
    // would not deliver anything to it.
    layer->ccTouchesBegan(set, nullptr);
    EXPECT_EQ(layer->mTouchesController.countTouchesPoint(), 1);
    layer->ccTouchesCancelled(set, nullptr);
    EXPECT_EQ(layer->mTouchesController.countTouchesPoint(), 0) << "a cancelled set ends like an ended one";
    // Starts over, since the cancelled set has already emptied the controller and the normal end
    // has to be seen removing a point by itself.
    layer->ccTouchesBegan(set, nullptr);
    layer->ccTouchesEnded(set, nullptr);
    EXPECT_EQ(layer->mTouchesController.countTouchesPoint(), 0);

    layer->debugMenuExit(nullptr);
    // The transition takes several frames, so this waits until the menu is running and gives up
    // after 120 frames, leaving the failure to the check below.
    for (int i = 0; i < 120 && !running<DebugLayer>(); ++i) pump.step(1);
    EXPECT_NE(running<DebugLayer>(), nullptr) << "back through the transition";
}

TEST_F(DevToolScreensTest, TheMenusParticleEntryOpensTheTestWithStatisticsOnAndNoTestRun) {
    auto* menu = open<DebugLayer>(DebugLayer::scene());
    ASSERT_NE(menu, nullptr);
    // Goes through the menu's handler and not open, so that handing over the system nodes is the
    // menu's own work here.
    menu->menuPevraTestParticle(nullptr);
    pump.step(1);
    ParticleTest04* layer = running<ParticleTest04>();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 160, 0));
    EXPECT_TRUE(director()->isDisplayStats());
    EXPECT_EQ(layer->getChildrenCount(), 0u) << "init runs none of the checks";
    EXPECT_EQ(sound->getParent(), director()->getRunningScene()) << "the system nodes came along";
    layer->debugMenuExit(nullptr);
    pump.step(1);
    EXPECT_NE(running<DebugLayer>(), nullptr) << "at once, no transition";
}

TEST_F(DevToolScreensTest, APictureWiderOrTallerThanTheWindowIsFittedByTheSmallerRatio) {
    auto* layer = open<ParticleTest04>(ParticleTest04::scene());
    ASSERT_NE(layer, nullptr);
    // The scales fit a window of 1136 x 640. For 2272 x 320 the ratios are 0.5 and 2, for 200 x
    // 1280 they are 5.68 and 0.5, and the smaller one wins each time. The last picture, with 2 and
    // 10, is enlarged to 2.
    const struct {
        int w, h;
        float angle;
        float scale;
    } kPictures[] = {{2272, 320, 0.f, 0.5f}, {200, 1280, 30.f, 0.5f}, {1420, 800, 90.f, 0.8f}, {568, 64, 0.f, 2.f}};
    int z = 0;
    for (const auto& p : kPictures) {
        SCOPED_TRACE(p.w);
        const std::string path = writableFolder() + "picture_" + std::to_string(p.w) + "x" + std::to_string(p.h) + ".png";
        // Four bytes per pixel of one flat value, as only the size matters. The cast comes first
        // so that the product is worked out in size_t.
        std::vector<uint8_t> rgba(static_cast<std::size_t>(p.w) * p.h * 4, 200), png;
        std::string error;
        ASSERT_TRUE(engine::encodePng(rgba.data(), p.w, p.h, true, png, error)) << error;
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the sprite is made from it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        // The order is raised before it is passed, so the pictures get 1 to 4 and the check on the
        // z order below compares with the same value.
        engine::Sprite* sprite = layer->createSimplePng(path, ++z, p.angle);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getScale(), p.scale);
        EXPECT_FLOAT_EQ(sprite->getRotation(), p.angle) << "the turn leaves the scale";
        EXPECT_LE(p.w * p.scale, kFrameWidth);
        EXPECT_LE(p.h * p.scale, kFrameHeight);
        EXPECT_EQ(sprite->getPosition(), engine::Point(kFrameWidth / 2.f, kFrameHeight / 2.f));
        EXPECT_EQ(sprite->getParent(), layer);
        EXPECT_EQ(sprite->getLocalZOrder(), z);
    }
    // A picture that can't be read gives null and adds no child, which is why the count below
    // stays at the four from the table.
    EXPECT_EQ(layer->createSimplePng("no_such_picture.png", 0, 0.f), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 4u);
}

TEST_F(DevToolScreensTest, SpreadMarkersAreMadeOnceAndMovedWithTheirPoints) {
    auto* layer = open<ParticleTest04>(ParticleTest04::scene());
    ASSERT_NE(layer, nullptr);
    // A separate holder keeps the markers countable on their own.
    engine::Node* holder = engine::Node::create();
    layer->addChild(holder);
    Util::SpreadMass spread;
    spread.mPos = {{10.f, 20.f}, {30.f, 40.f}, {50.f, 60.f}};
    // Without the marker's frame, no marker.
    ParticleTest04::setSpriteWithSpreadMass(holder, spread);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // Brings in the frame the markers are drawn with. The same call that made nothing before now
    // makes one marker per point.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("EFF.plist");
    ParticleTest04::setSpriteWithSpreadMass(holder, spread);
    ASSERT_EQ(holder->getChildrenCount(), 3u);
    std::vector<engine::Node*> first;
    for (int i = 0; i < 3; ++i) {
        // A marker is found again by the index of its point: the base tag plus 0, 1 or 2. This
        // link is what lets a second call move markers and not add new ones.
        engine::Node* marker = holder->getChildByTag(ParticleTest04::kMarkerTagBase + i);
        ASSERT_NE(marker, nullptr);
        EXPECT_FLOAT_EQ(marker->getScale(), 0.1f);
        EXPECT_EQ(marker->getPosition(), engine::Point(spread.mPos[i].x, spread.mPos[i].y));
        first.push_back(marker);
    }
    // Shifts the three old points and adds a fourth, so the next call has to do both things at
    // once: move the existing markers and make one more.
    for (auto& p : spread.mPos) p.x += 100.f;
    spread.mPos.push_back({7.f, 8.f});
    ParticleTest04::setSpriteWithSpreadMass(holder, spread);
    ASSERT_EQ(holder->getChildrenCount(), 4u) << "moved, and one more for the new point";
    for (int i = 0; i < 4; ++i) {
        engine::Node* marker = holder->getChildByTag(ParticleTest04::kMarkerTagBase + i);
        ASSERT_NE(marker, nullptr);
        // Only the first three markers were remembered; the fourth is new and has nothing to be
        // compared with.
        if (i < 3) {
            EXPECT_EQ(marker, first[i]) << "the same marker";
        }
        EXPECT_EQ(marker->getPosition(), engine::Point(spread.mPos[i].x, spread.mPos[i].y));
    }
}

TEST_F(DevToolScreensTest, AtAngleZeroATrapezoidNodeDrawsAsAPlainNodeAndTiltedItNarrowsUpwards) {
    auto* layer = open<ParticleTest04>(ParticleTest04::scene());
    ASSERT_NE(layer, nullptr);
    TrapezoidNode* trapezoid = layer->initTrapezoidTest();
    ASSERT_NE(trapezoid, nullptr);
    EXPECT_FLOAT_EQ(trapezoid->mAngle, -40.f);
    EXPECT_EQ(trapezoid->getPosition(), engine::Point(kFrameWidth / 2.f, kFrameHeight / 2.f));
    ASSERT_EQ(trapezoid->getChildrenCount(), 5u);
    // The width of each line's quad (the labels from the top down).
    const auto widths = [&](engine::Node* block) {
        std::vector<float> out;
        // Reads the last recorded frame, so a frame must be stepped after any change before the
        // widths are taken.
        const engine::CommandList& list = engine::DrawRecorder::getInstance().getLastFrame();
        for (engine::Node* label : block->getChildren()) {
            // A label that drew nothing is left out, so the result can be shorter than the number
            // of labels. The size is therefore checked before the widths are compared.
            const engine::DrawCommand* c = list.firstFor(label);
            if (!c) continue;
            const engine::V3F_C4B_T2F_Quad q = list.quadOf(*c);
            out.push_back(q.tr.vertices.x - q.tl.vertices.x);
        }
        return out;
    };
    pump.step(1);
    const std::vector<float> tilted = widths(trapezoid);
    ASSERT_EQ(tilted.size(), 5u);
    // The labels are stored from the top down, so each one must be narrower than the next one
    // below it.
    for (int i = 0; i + 1 < 5; ++i) EXPECT_LT(tilted[i], tilted[i + 1]) << "farther lines look narrower";

    // A plain node with the same labels beside it, both at angle 0: the same vertices.
    trapezoid->mAngle = 0.f;
    engine::Node* plain = engine::Node::create();
    plain->setPosition(trapezoid->getPosition());
    for (engine::Node* label : trapezoid->getChildren()) {
        auto* text = dynamic_cast<engine::LabelTTF*>(label);
        ASSERT_NE(text, nullptr);
        // Font and size must be those of the trapezoid's labels. Any other value would change the
        // glyph quads and fail the comparison for a reason that has nothing to do with the tilt.
        engine::LabelTTF* copy = engine::LabelTTF::create(text->getString(), "HiraKakuProN-W6", 50.f);
        copy->setPosition(text->getPosition());
        plain->addChild(copy);
    }
    layer->addChild(plain, 1);
    pump.step(1);
    const engine::CommandList& list = engine::DrawRecorder::getInstance().getLastFrame();
    // The labels are paired by index, which works because the copies were added in the order of
    // the originals.
    for (std::size_t i = 0; i < 5; ++i) {
        const engine::DrawCommand* a = list.firstFor(trapezoid->getChildren()[i]);
        const engine::DrawCommand* b = list.firstFor(plain->getChildren()[i]);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->vertexCount, b->vertexCount);
        for (uint32_t v = 0; v < a->vertexCount; ++v) {
            // Compared exactly and not approximately: at angle 0 the node may not add even a
            // rounding error to the coordinates.
            EXPECT_EQ(list.verticesOf(*a)[v].vertices.x, list.verticesOf(*b)[v].vertices.x);
            EXPECT_EQ(list.verticesOf(*a)[v].vertices.y, list.verticesOf(*b)[v].vertices.y);
            EXPECT_EQ(list.verticesOf(*a)[v].vertices.z, list.verticesOf(*b)[v].vertices.z);
        }
    }
    // No tilt may be left in the recorder after the frame, or it would bend whatever is drawn
    // next.
    EXPECT_EQ(engine::DrawRecorder::getInstance().getTiltDepth(), 0);
}

TEST_F(DevToolScreensTest, TheClippingTestShowsTheWalkerOnlyThroughTheSweepingStencil) {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    // The animation lists have to be loaded and the models set up before the clipping test is
    // built, as its stencil and walker are made from them.
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
        ASSERT_TRUE(creator->appendByJson(list)) << list;
    creator->setUpCrMdlModels();
    auto* layer = open<ParticleTest04>(ParticleTest04::scene());
    ASSERT_NE(layer, nullptr);
    engine::ClippingNode* clip = layer->initTestClipping();
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.01f);
    EXPECT_EQ(clip->getPosition(), engine::Point(kFrameWidth / 2.f, kFrameHeight / 2.f));
    EXPECT_EQ(clip->getLocalZOrder(), 1);
    engine::Node* stencil = clip->getStencil();
    ASSERT_NE(stencil, nullptr) << "the sample's UI_BTL_can01";
    EXPECT_FLOAT_EQ(stencil->getScale(), 2.f);
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    auto* walker = dynamic_cast<AEAnm::AnmNode*>(clip->getChildren()[0]);
    ASSERT_NE(walker, nullptr) << "ARC walking";
    EXPECT_EQ(walker->getCurrentAnmName(), "walk");
    EXPECT_EQ(walker->getPosition(), engine::Point(0.f, -150.f));
    EXPECT_FLOAT_EQ(walker->getScale(), 4.f);

    const engine::Color4B green(0, 160, 0, 255);
    // At scale 2 the stencil is drawn twice its content width across, so half of that, the radius,
    // is the content width itself.
    const float radius = stencil->getContentSize().width;  // scaled 2: the disc's radius
    // Every pixel outside the stencil's disc is the layer's; inside, the walker shows.
    // After a frame, with the stencil where that frame drew it; its x.
    const auto check = [&]() {
        // The frame comes first and the stencil's place is read after it, so that the disc below
        // lies where the recorded frame drew it.
        pump.step(1);
        const float stencilX = stencil->getPositionX();
        engine::Framebuffer fb(static_cast<int>(kFrameWidth), static_cast<int>(kFrameHeight));
        engine::rasterize(engine::DrawRecorder::getInstance().getLastFrame(), fb);
        // The stencil's x is relative to the clipping node, which sits in the middle of the
        // window, hence the offset.
        const float cx = kFrameWidth / 2.f + stencilX, cy = kFrameHeight / 2.f;
        int inside = 0, outsideOther = 0;
        // Every second pixel in both directions is enough and makes the pass over a full frame
        // four times shorter.
        for (int y = 0; y < fb.getHeight(); y += 2)
            for (int x = 0; x < fb.getWidth(); x += 2) {
                // Framebuffer rows count down from the top while the scene counts up from the
                // bottom, so y is turned over: in a frame 640 high, row 0 becomes 639.5. The 0.5
                // moves to the centre of the pixel.
                const float dx = x + 0.5f - cx, dy = (kFrameHeight - 1 - y) + 0.5f - cy;
                const float d = std::sqrt(dx * dx + dy * dy);
                const bool other = fb.getPixel(x, y) != green;
                // Pixels within 2 of the disc's edge are counted on neither side, because the
                // rounded edge may be partly covered there.
                if (d > radius + 2.f) outsideOther += other ? 1 : 0;
                if (d < radius - 2.f) inside += other ? 1 : 0;
            }
        EXPECT_EQ(outsideOther, 0) << "nothing of the walker outside the stencil at " << stencilX;
        return inside;
    };
    // Counted near the start of the sweep, this serves as the measure for the two counts at the
    // ends.
    const int centred = check();
    EXPECT_GT(centred, 0) << "the walker shows through the stencil";
    // The stencil sweeps to -200 in a second, then to 200, and again.
    // (A frame moves it 400 / 30 points; where a leg ends inside a frame the next one goes on.)
    const float frameStep = 400.f / 30.f + 0.01f;
    float previous = stencil->getPositionX();
    // Runs while the stencil still moves left. When x first grows, previous holds the last value
    // before the turn, which is the left end. A leg of 400 points takes 30 frames, so 40 is enough
    // and keeps the loop from running on.
    for (int i = 0; i < 40 && stencil->getPositionX() <= previous; ++i) {
        previous = stencil->getPositionX();
        pump.step(1);
    }
    EXPECT_NEAR(previous, -200.f, frameStep) << "the left end of the sweep";
    // Less than a quarter of the first count may remain at the end of the sweep. Note that check
    // steps one more frame, so the stencil is already on its way back.
    EXPECT_LT(check() * 4, centred) << "the stencil moved off the walker, which it hides";
    // Starts again from the present place, as check has moved the stencil since the loop ended.
    // Now the loop follows the rightward leg until x drops.
    previous = stencil->getPositionX();
    for (int i = 0; i < 40 && stencil->getPositionX() >= previous; ++i) {
        previous = stencil->getPositionX();
        pump.step(1);
    }
    EXPECT_NEAR(previous, 200.f, frameStep) << "the right end";
    EXPECT_LT(check() * 4, centred);
}

TEST_F(DevToolScreensTest, AnEffectIsPlacedButAddedNowhereAFileThatCannotBeReadMakesNoneAndTheCacheIsListed) {
    auto* layer = open<ParticleTest04>(ParticleTest04::scene());
    ASSERT_NE(layer, nullptr);
    engine::ParticleSystemQuad* effect =
        layer->createEffect(std::string(TEST_SOURCE_DIR) + "/../fuzz/particle_file/corpus/radius.plist",
                            engine::Point(300, 200));
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getPosition(), engine::Point(300, 200));
    // The effect is handed back without a parent, so it is up to the caller to add it to a node.
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(layer->createEffect("no_such_effect.plist", engine::Point(10, 10)), nullptr);
    // Earlier output still in the buffer would otherwise be written into the capture. The second
    // flush, before the capture ends, makes sure that the whole listing is in it.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    layer->initTestQuadSetCache();
    std::fflush(stdout);
    const std::string listing = testing::internal::GetCapturedStdout();
    EXPECT_NE(listing.find("initTestQuadSetCache ("), std::string::npos) << listing;
    // The expected count is taken from the cache itself, so the check holds however many sets
    // happen to be cached.
    EXPECT_NE(listing.find("QSC(Last) Count=" + std::to_string(AEAnm::QuadSetCache::sharedCache()->getQuadSetCount())),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("AEAnm::QuadSetCache::debugDisp"), std::string::npos) << "the cache's own listing";
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// --- The unit picker

TEST_F(DevToolScreensTest, TwelveUnitsMakeARowOfNineAndOneOfThree) {
    unitKinds(12);
    UnitSelectLayer* layer = UnitSelectLayer::createWithPlayerInfo(nullptr, nullptr, nullptr, ids(1, 12), {});
    ASSERT_NE(layer, nullptr);
    const auto items = icons(layer);
    ASSERT_EQ(items.size(), 12u);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        // Nine icons go in a row, 80 apart, and the second row lies 80 lower. Index 10, for
        // example, lands at x = 80 and y = -80.
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), (i % 9) * 80.f);
        EXPECT_FLOAT_EQ(items[i]->getPositionY(), i < 9 ? 0.f : -80.f);
        // The tag is the unit's id, counted from 1 here, while the z order is the index in the
        // list, counted from 0.
        EXPECT_EQ(items[i]->getTag(), static_cast<int>(i) + 1);
        EXPECT_EQ(items[i]->getLocalZOrder(), static_cast<int>(i));
    }
}

TEST_F(DevToolScreensTest, AMissingPictureLeavesNoGapAndDisabledIconsAreGrey) {
    unitKinds(4, {2});
    // Two of the five ids yield no icon: 2 has no picture and 999 is not in the table. Units 1, 3
    // and 4 remain.
    UnitSelectLayer* layer =
        UnitSelectLayer::createWithPlayerInfo(nullptr, nullptr, nullptr, {1, 2, 3, 999, 4}, {3});
    ASSERT_NE(layer, nullptr);
    const auto items = icons(layer);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->getTag(), 3);
    // The column comes from the number of icons placed so far, so unit 3 moves up to the second
    // place, while its z order still counts the skipped unit 2.
    EXPECT_FLOAT_EQ(items[1]->getPositionX(), 80.f);
    EXPECT_EQ(items[1]->getLocalZOrder(), 2) << "its place in the given list";
    EXPECT_FLOAT_EQ(items[2]->getPositionX(), 160.f);
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[0]->isEnabled());
    // A disabled icon is greyed by the shader on its disabled image, which is compared with the
    // cached program itself.
    EXPECT_EQ(items[1]->getDisabledImage()->getShaderProgram(),
              static_cast<engine::Ref*>(engine::ShaderCache::getInstance()->programForKey(kGrayScaleShaderKey)));
    EXPECT_FLOAT_EQ(items[0]->getSelectedImage()->getScale(), 1.2f);
}

TEST_F(DevToolScreensTest, SkillNamesAreAddedOnceAndOnlyOverIcons) {
    unitKinds(3, {}, {1, 3});
    UnitSelectLayer* empty = UnitSelectLayer::createWithPlayerInfo(nullptr, nullptr, nullptr, {}, {});
    ASSERT_NE(empty, nullptr);
    // With no icons at all the call has nothing to put a name on and must simply return.
    empty->dispSkillName();
    UnitSelectLayer* layer = UnitSelectLayer::createWithPlayerInfo(nullptr, nullptr, nullptr, ids(1, 3), {});
    ASSERT_NE(layer, nullptr);
    const auto items = icons(layer);
    // An item already has children, its images among them, so the names are counted as a
    // difference from here.
    const size_t before = items[0]->getChildrenCount();
    // Called twice on purpose: the second call has to notice the names already there and add none.
    layer->dispSkillName();
    layer->dispSkillName();
    EXPECT_EQ(items[0]->getChildrenCount(), before + 1);
    EXPECT_EQ(items[1]->getChildrenCount(), before) << "no skill name";
    EXPECT_EQ(items[2]->getChildrenCount(), before + 1);
    Util::LabelASFont* label = nullptr;
    for (engine::Node* child : items[2]->getChildren())
        if (auto* l = dynamic_cast<Util::LabelASFont*>(child)) label = l;
    ASSERT_NE(label, nullptr);
    // The frame is 100 x 80, so the name is centred across at 50 and sits 20 below the top edge at
    // 60.
    EXPECT_FLOAT_EQ(label->getPositionX(), 50.f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 60.f);
}

TEST_F(DevToolScreensTest, TheOverlayRecordsTheTappedUnitClaimsTouchesAndItsBackOnlyCancels) {
    unitKinds(3);
    CslTown::SetCurrentUserID(5);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    // The expected list comes from the shared helper for the same player, so the test doesn't
    // depend on which units that user owns.
    std::vector<int> expected = UnitSelectLayer::PlayerUnitIDs(player);
    CslTownUnitSelLayer* picker = CslTownUnitSelLayer::create(true);
    ASSERT_NE(picker, nullptr);
    scene->addChild(picker);
    std::vector<int> listed;
    std::vector<int> disabled;
    picker->getUnitIDList(listed, disabled);
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(disabled.empty());
    EXPECT_EQ(picker->getTitleStr(), "【ユニット選択】");
    EXPECT_EQ(picker->getTouchMode(), engine::TouchMode::ONE_BY_ONE);
    // Returning true claims the touch, which keeps it from going on to the screen under the
    // overlay.
    EXPECT_TRUE(picker->ccTouchBegan(nullptr, nullptr));

    // A bare item stands in for a tapped icon. The callback reads the unit from the sender's tag
    // and nothing else is needed.
    engine::MenuItemSprite* icon = engine::MenuItemSprite::create(engine::Node::create(), engine::Node::create());
    icon->setTag(2);
    picker->unitSelectCallback(icon);
    // A call without a sender must leave the selection at 2.
    picker->unitSelectCallback(nullptr);
    EXPECT_EQ(picker->getSelectedUnitID(), 2);
    ASSERT_NE(picker->getDebugMenu(), nullptr);
    // The back item is found by its tag among the debug menu's children. It exists because the
    // picker was created with true.
    auto* back = dynamic_cast<engine::MenuItem*>(picker->getDebugMenu()->getChildByTag(CslTownUnitSelLayer::kBackTag));
    ASSERT_NE(back, nullptr);
    back->activate();
    EXPECT_TRUE(picker->isCancel());
    EXPECT_EQ(picker->getSelectedUnitID(), 2) << "cancel keeps the selection";
    // Time only passes for a node in the running scene, so this relies on the picker having been
    // added above.
    pump.step(2);
    EXPECT_GT(picker->getElapsed(), 0.f);
    picker->retain();  // endSelect lets the scene's reference go
    // Takes the overlay out of its parent. The extra reference from the line above keeps the
    // object alive for the next check, and the release after it gives that reference back.
    picker->endSelect();
    EXPECT_EQ(picker->getParent(), nullptr);
    picker->release();
    // Created with false, the picker has no debug menu, so there is no back item to cancel with.
    EXPECT_EQ(CslTownUnitSelLayer::create(false)->getDebugMenu(), nullptr);
}

}  // namespace
