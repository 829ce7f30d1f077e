// The sound test's list and taps against the audio stand-in, the video
// sharing test with and without the service, and the unit picker:
// its icon rows, a missing picture, the skill names and the overlay's
// results.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/VideoShareCtrl.h"
#include "Debug/DebugLayer.h"
#include "Debug/SoundTest.h"
#include "Debug/UnitSelectLayer.h"
#include "Debug/VideoSharingTest.h"
#include "GUI/Shader/GrayScaleShader.h"
#include "SceneUtil.h"
#include "Util/LabelASFont.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "audio/AtomKitStandIn.h"
#include "engine/input/Touch.h"
#include "engine/io/FileUtils.h"
#include "engine/render/LabelTTF.h"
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

class DevToolScreensTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        scene = startScene();
        sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        scene->addChild(sound);
        sound->loadSoundData();
    }
    void TearDown() override {
        CslTown::VideoShareCtrl::purge();
        java::desktopSettings().videoShare = false;
        DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(std::string());
        EngineTest::TearDown();
    }
    template <class T>
    T* open(engine::Scene* next) {
        EXPECT_NE(next, nullptr);
        director()->replaceScene(next);
        AddChildSystemLayer(next);
        pump.step(1);
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    static std::vector<std::string> commonCues() {
        std::vector<const char*> names;
        Singleton<Sound::SoundManager>::mpInstance->getResourceInfo(names);
        return std::vector<std::string>(names.begin(), names.end());
    }
    static engine::MenuItemFont* row(SoundTest* layer, int index) {
        int i = 0;
        for (engine::Node* child : layer->getListMenu()->getChildren()) {
            if (i++ == index) return dynamic_cast<engine::MenuItemFont*>(child);
        }
        return nullptr;
    }
    static std::string everyplayCalls() {
        std::string methods;
        for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls())
            if (call.className == libeveryplay::kJavaClass && call.methodName != "init")
                methods += call.methodName + " ";
        return methods;
    }
    static std::string argOf(const char* method) {
        for (const java::JavaCall& call : java::JavaRegistry::getInstance().calls())
            if (call.className == libeveryplay::kJavaClass && call.methodName == method && !call.args.empty())
                return call.args[0].asString();
        return "";
    }

    // Unit kinds 1..n with pictures "pick_1.png" ..., each on a frame of 100 x 80.
    void unitKinds(int count, const std::vector<int>& withoutPicture = {}, const std::vector<int>& withSkill = {}) {
        std::string json = R"({"ParamArray":[)";
        for (int id = 1; id <= count; ++id) {
            std::string skill;
            for (int s : withSkill)
                if (s == id) skill = "SKILL_" + std::to_string(id);
            json += (id > 1 ? "," : "") + std::string(R"({"ID":)") + std::to_string(id) + R"(,"iconTex":"pick_)" +
                    std::to_string(id) + R"(.png","nskillNameTID":")" + skill + "\"}";
        }
        json += "]}";
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(json));
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile(UnitSelectLayer::kSheet);
        engine::SpriteFrame* sample = frames->spriteFrameByName(DevListScreen::kBackFrame);
        ASSERT_NE(sample, nullptr);
        for (int id = 1; id <= count; ++id) {
            const std::string name = "pick_" + std::to_string(id) + ".png";
            frames->removeSpriteFrameByName(name);
            bool missing = false;
            for (int w : withoutPicture) missing |= w == id;
            if (!missing)
                frames->addSpriteFrame(
                    engine::SpriteFrame::createWithTexture(sample->getTexture(), engine::Rect(0, 0, 100, 80)), name);
        }
    }
    static std::vector<engine::MenuItemSprite*> icons(UnitSelectLayer* layer) {
        std::vector<engine::MenuItemSprite*> out;
        for (engine::Node* child : layer->getIconMenu()->getChildren())
            if (auto* item = dynamic_cast<engine::MenuItemSprite*>(child)) out.push_back(item);
        return out;
    }
    static std::vector<int> ids(int from, int to) {
        std::vector<int> out;
        for (int id = from; id <= to; ++id) out.push_back(id);
        return out;
    }

    engine::Scene* scene = nullptr;
    Sound::SoundManager* sound = nullptr;
};

// --- The sound test

TEST_F(DevToolScreensTest, TheListHas24ControlRowsThenTheLoadedCuesTaggedFrom1000) {
    const std::vector<std::string> cues = commonCues();
    ASSERT_FALSE(cues.empty());
    SoundTest* layer = open<SoundTest>(SoundTest::scene());
    ASSERT_NE(layer, nullptr);
    const std::vector<std::string>& labels = layer->getLabels();
    ASSERT_EQ(labels.size(), 24u + cues.size());
    EXPECT_EQ(labels[0], "< _STOP_ >");
    EXPECT_EQ(labels[14], "<REL ACB>");
    EXPECT_EQ(labels[15], "<LOAD ACB_DESERT>");
    EXPECT_EQ(labels[22], "<LOAD ACB_AOTEVE>");
    EXPECT_EQ(labels[23], "<LOAD ACB_STADIUM>");
    EXPECT_EQ(std::vector<std::string>(labels.begin() + 24, labels.end()), cues);
    EXPECT_EQ(row(layer, 23)->getTag(), 23);
    EXPECT_EQ(row(layer, 24)->getTag(), 1024);
    EXPECT_EQ(layer->getListMenu()->getParent(), layer);
    EXPECT_EQ(layer->getBackMenu()->getParent(), layer);
}

TEST_F(DevToolScreensTest, LoadingDesertAppendsItsCuesAndReleasingDropsThem) {
    SoundTest* layer = open<SoundTest>(SoundTest::scene());
    ASSERT_NE(layer, nullptr);
    const size_t before = layer->getLabels().size();
    row(layer, 15)->activate();
    ASSERT_EQ(layer->getLabels().size(), before + 2);
    EXPECT_EQ(layer->getLabels()[before], "SE_DESERT_AMBIENT");
    EXPECT_EQ(row(layer, static_cast<int>(before))->getTag(), 1000 + static_cast<int>(before));
    row(layer, static_cast<int>(before) + 1)->activate();
    const auto last = audio::StandIn::lastStarted();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->cueName, "SE_DESERT_GIMMICK");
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
    EXPECT_NE(played[0], played[1]);
    EXPECT_NE(played[1], played[2]);
    EXPECT_NE(played[0], played[2]);
    row(layer, 1)->activate();
    EXPECT_EQ(audio::StandIn::lastStarted()->cueName, played[0]) << "the variant wraps";
}

TEST_F(DevToolScreensTest, InitReloadsTheFixedBanksDroppingAStageBank) {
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
    for (engine::Node* child : director()->getRunningScene()->getChildren())
        if ((menu = dynamic_cast<DebugLayer*>(child))) break;
    ASSERT_NE(menu, nullptr);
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
    java::JavaRegistry::getInstance().clearCalls();
    for (int row : {1, 2, 4, 8, 10, 11}) rows[row]->activate();
    EXPECT_EQ(everyplayCalls(), "startRecording stopRecording showEveryplayUI ") << "blank rows and showWatchView do nothing";
    const std::string before = VideoSharingTest::NowText();
    rows[6]->activate();
    const std::string name = argOf("setUserName");
    ASSERT_EQ(name.size(), 19u) << name;
    EXPECT_EQ(name[4], '-');
    EXPECT_EQ(name[10], ' ');
    EXPECT_EQ(name[13], ':');
    EXPECT_GE(name, before);
    EXPECT_NE(everyplayCalls().find("setUserName showView"), std::string::npos);
    pump.step(1);
    EXPECT_EQ(layer->getClockLabel()->getString().size(), 19u) << "the clock runs";

    rows[0]->activate();
    pump.step(1);
    EXPECT_EQ(CslTown::VideoShareCtrl::getInstance(), nullptr) << "leaving purges the controller";
    EXPECT_EQ(sound->getCurrentBGM(), "") << "and stops the music";
    bool menu = false;
    for (engine::Node* child : director()->getRunningScene()->getChildren()) menu |= dynamic_cast<DebugLayer*>(child) != nullptr;
    EXPECT_TRUE(menu);
}

TEST_F(DevToolScreensTest, WithoutTheServiceOnlyTheNoticeClockAndMarkShow) {
    auto* layer = open<VideoSharingTest>(VideoSharingTest::scene());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getListMenu(), nullptr);
    EXPECT_EQ(layer->getBackMenu(), nullptr);
    ASSERT_NE(layer->getNoticeLabel(), nullptr);
    EXPECT_EQ(layer->getNoticeLabel()->getString(), "Device Not Support [Everyplay] !!");
    EXPECT_FLOAT_EQ(layer->getNoticeLabel()->getPositionY(), kFrameHeight - 72.f);
    ASSERT_NE(layer->getMarkLabel(), nullptr);
    const float angle = layer->getMarkLabel()->getRotation();
    pump.step(20);
    EXPECT_NE(layer->getMarkLabel()->getRotation(), angle) << "the mark turns";
    for (engine::Node* child : layer->getChildren())
        EXPECT_EQ(dynamic_cast<engine::Menu*>(child), nullptr) << "no way back on the screen itself";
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
        EXPECT_FLOAT_EQ(items[i]->getPositionX(), (i % 9) * 80.f);
        EXPECT_FLOAT_EQ(items[i]->getPositionY(), i < 9 ? 0.f : -80.f);
        EXPECT_EQ(items[i]->getTag(), static_cast<int>(i) + 1);
        EXPECT_EQ(items[i]->getLocalZOrder(), static_cast<int>(i));
    }
}

TEST_F(DevToolScreensTest, AMissingPictureLeavesNoGapAndDisabledIconsAreGrey) {
    unitKinds(4, {2});
    UnitSelectLayer* layer =
        UnitSelectLayer::createWithPlayerInfo(nullptr, nullptr, nullptr, {1, 2, 3, 999, 4}, {3});
    ASSERT_NE(layer, nullptr);
    const auto items = icons(layer);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->getTag(), 3);
    EXPECT_FLOAT_EQ(items[1]->getPositionX(), 80.f);
    EXPECT_EQ(items[1]->getLocalZOrder(), 2) << "its place in the given list";
    EXPECT_FLOAT_EQ(items[2]->getPositionX(), 160.f);
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_EQ(items[1]->getDisabledImage()->getShaderProgram(),
              static_cast<engine::Ref*>(engine::ShaderCache::getInstance()->programForKey(kGrayScaleShaderKey)));
    EXPECT_FLOAT_EQ(items[0]->getSelectedImage()->getScale(), 1.2f);
}

TEST_F(DevToolScreensTest, SkillNamesAreAddedOnceAndOnlyOverIcons) {
    unitKinds(3, {}, {1, 3});
    UnitSelectLayer* empty = UnitSelectLayer::createWithPlayerInfo(nullptr, nullptr, nullptr, {}, {});
    ASSERT_NE(empty, nullptr);
    empty->dispSkillName();
    UnitSelectLayer* layer = UnitSelectLayer::createWithPlayerInfo(nullptr, nullptr, nullptr, ids(1, 3), {});
    ASSERT_NE(layer, nullptr);
    const auto items = icons(layer);
    const size_t before = items[0]->getChildrenCount();
    layer->dispSkillName();
    layer->dispSkillName();
    EXPECT_EQ(items[0]->getChildrenCount(), before + 1);
    EXPECT_EQ(items[1]->getChildrenCount(), before) << "no skill name";
    EXPECT_EQ(items[2]->getChildrenCount(), before + 1);
    Util::LabelASFont* label = nullptr;
    for (engine::Node* child : items[2]->getChildren())
        if (auto* l = dynamic_cast<Util::LabelASFont*>(child)) label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getPositionX(), 50.f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 60.f);
}

TEST_F(DevToolScreensTest, TheOverlayRecordsTheTappedUnitClaimsTouchesAndItsBackOnlyCancels) {
    unitKinds(3);
    CslTown::SetCurrentUserID(5);
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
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
    EXPECT_TRUE(picker->ccTouchBegan(nullptr, nullptr));

    engine::MenuItemSprite* icon = engine::MenuItemSprite::create(engine::Node::create(), engine::Node::create());
    icon->setTag(2);
    picker->unitSelectCallback(icon);
    picker->unitSelectCallback(nullptr);
    EXPECT_EQ(picker->getSelectedUnitID(), 2);
    ASSERT_NE(picker->getDebugMenu(), nullptr);
    auto* back = dynamic_cast<engine::MenuItem*>(picker->getDebugMenu()->getChildByTag(CslTownUnitSelLayer::kBackTag));
    ASSERT_NE(back, nullptr);
    back->activate();
    EXPECT_TRUE(picker->isCancel());
    EXPECT_EQ(picker->getSelectedUnitID(), 2) << "cancel keeps the selection";
    pump.step(2);
    EXPECT_GT(picker->getElapsed(), 0.f);
    picker->retain();  // endSelect lets the scene's reference go
    picker->endSelect();
    EXPECT_EQ(picker->getParent(), nullptr);
    picker->release();
    EXPECT_EQ(CslTownUnitSelLayer::create(false)->getDebugMenu(), nullptr);
}

}  // namespace
