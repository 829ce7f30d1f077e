#pragma once
// The result tests' fixture: the engine with the fake game server behind the
// API client (the castle-town API fixture), the sample resources with the
// result layouts of tests/fixtures/result, the sound manager with the common
// bank, the model lists (for the result logos), the signed-in player in the
// battle's user table and the battle start parameters. A test screen stands
// in for the mode screens: the common set-up, then the left button alone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../CastleTown/ApiFixture.h"
#include "Animation/Creator.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/UIResultBase.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "support/CueLog.h"
#include "engine/io/FileUtils.h"

namespace resulttest {

constexpr unsigned kMe = 101;
constexpr unsigned kEnemy = 202;

// The stand-in mode screen.
class TestScreen : public BtlClient::UIResultBase {
public:
    static constexpr const char* kName = "ResultTest";
    static TestScreen* create(int winLose, int members, const std::string& text, bool watch) {
        auto* screen = new TestScreen();
        if (!screen->init(winLose, members, text, watch)) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }
    const char* getUIBaseName() const override { return kName; }
    const char* getButtonNameToCastle() const override { return "ResultTest.button_castle"; }
    void initWidget() override {
        parsed = commonGetParamFromResJsonStr();
        setupTouchEvent();
        commonVisibilityOff();
        commonSetConstText();
        if (parsed) commonSetParamToLabelAS();
        dispLeftButtonOn();
        scheduleUpdate();
    }
    void update(float dt) override {
        UIResultBase::update(dt);
        InputManager* input = InputManager::getInstance();
        const char* released = input->getLastReleasedName(false);
        if (released && std::string(released) == getButtonNameToCastle()) {
            selectedAction = kActionToCastle;
            input->clearLastReleased();
        }
    }
    void choose(int action) { selectedAction = action; }

    // The base's operations, for the tests.
    using UIResultBase::addGaugeASValueToCountUp;
    using UIResultBase::addLabelASValueToCountUp;
    using UIResultBase::commonSetImageOfChapeterAll;
    using UIResultBase::createBonusItemIcon;
    using UIResultBase::dispChapterAll;
    using UIResultBase::dispChapterBattle;
    using UIResultBase::dispChapterFrameMoney;
    using UIResultBase::dispDetailBaseTorop;
    using UIResultBase::dispLine;
    using UIResultBase::dispRewardGet;
    using UIResultBase::isDispLeftButton;
    using UIResultBase::runActionStartCountUp;
    using UIResultBase::setCountUpSpeed;
    using UIResultBase::setLeftButtonPushEnabled;

    bool parsed = false;

private:
    TestScreen() : UIResultBase(kName, "BTL_result_test.ExportJson") {}
};

// The result layer opening the test screen for every kind, recording the kinds.
class TestLayer : public BattleResultLayer {
public:
    static TestLayer* create(int winLose, bool timesUp) {
        auto* layer = new TestLayer();
        if (!layer->initWithWinLose(winLose, timesUp)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    std::vector<ScreenKind> kinds;
    std::vector<bool> watchFlags;
    TestScreen* screen() const { return static_cast<TestScreen*>(getResultScreen()); }

protected:
    BtlClient::UIResultBase* createResultScreen(ScreenKind kind, int winLose, int members, const std::string& text,
                                                bool watch) override {
        kinds.push_back(kind);
        watchFlags.push_back(watch);
        return TestScreen::create(winLose, members, text, watch);
    }
};

class ResultTest : public apitest::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
        files->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/result/", true);
        files->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/ui/", false);
        scene = startScene();
        InputManager::getInstance();  // made at start-up in the game
        sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        sound->retain();
        scene->addChild(sound);
        sound->loadSoundData();
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
        CslTown::SetCurrentUserID(kMe);
        gBattleClientInfo.clear(kMe);
        addUser(kMe, 1);
        addUser(kEnemy, 2);
        gBattleClientInfo.enemyUserID = kEnemy;
        gBattleClientInfo.setMemberCount(1, 1);
    }
    void TearDown() override {
        if (sound) {
            sound->removeFromParent();
            sound->release();
        }
        CLDB::ClearAllUser();
        ApiTest::TearDown();
    }
    static DataBase::UserInfo* addUser(unsigned id, int team) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        user->leaderUnitID = 10000;
        return CLDB::AppendUser(std::move(user));
    }
    // The cues started since the last call, in order.
    std::vector<std::string> started() { return cues.started(); }
    static int count(const std::vector<std::string>& cues, const std::string& cue) {
        int n = 0;
        for (const auto& c : cues) n += c == cue ? 1 : 0;
        return n;
    }
    // A screen in the scene, kept by the fixture.
    TestScreen* makeScreen(int winLose, const std::string& text, int members = 1) {
        TestScreen* made = TestScreen::create(winLose, members, text, false);
        if (made) scene->addChild(made);
        return made;
    }
    void release(const char* name) { InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED); }

    engine::Scene* scene = nullptr;
    Sound::SoundManager* sound = nullptr;
    testkit::CueLog cues;
};

}  // namespace resulttest
