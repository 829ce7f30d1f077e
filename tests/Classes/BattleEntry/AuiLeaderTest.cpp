#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "BattleEntry/AuiLeader.h"
#include "BattleEntry/AuiScreens.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "Util/SaveData.h"
#include "Tutorial/TutorialManager.h"
#include "support/TutorialScript.h"
#include "Util/TextManager.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Label.h"
#include "LobbyFixture.h"

namespace lobbytest {
namespace {

// The tutorial's wait for a chosen leader.
constexpr int kStateLeader = 3;

using CslTown::AuiCtrl;
using CslTown::AuiLeader;
using CslTown::AuiScreen;
using CslTown::ShopCtrl;
using CslTown::UISelectUnit;
using CslTown::UIUtil;

constexpr int kLeader = static_cast<int>(AuiScreen::Leader);
// Three units, not in ID order, with their leader-skill levels.
constexpr const char* kUnits =
    R"({"unitID":10005,"lv":7,"leaderSkillLevel":2},{"unitID":10001,"lv":3,"leaderSkillLevel":0},)"
    R"({"unitID":10003,"lv":9,"leaderSkillLevel":5})";
// The remembered-leader switch is on.
constexpr const char* kRememberLeader = R"({"id":522,"key":"SAVE_LEADER","value":1})";

class LeaderTest : public LobbyTest {
protected:
    // The lobby at the battle top, then in `mode`, with the real leader screen.
    AuiCtrl* openLeader(int mode) {
        if (!frame) openTownFrame();
        useLeaderScreen();
        ownUnits(kUnits);
        AuiCtrl* lobby = AuiCtrl::create(7, 0, 0);
        if (!lobby) return nullptr;
        lobby->setMode(mode, 0);
        pump.step(1);
        return lobby;
    }
    static std::string labelText(const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(selectorWidget(name));
        return label ? label->getStringValue() : "<none>";
    }
    // The detail panel's condition button released (it shows only with a
    // condition item at hand), read by the selector on the next frame.
    bool pushCondition() {
        if (!UISelectUnit::mpInstance || !UISelectUnit::mpInstance->getDetailPanel()) return false;
        InputManager::getInstance()->touchEvent("CsltUnitDtl.btn_condition", InputManager::TOUCH_EVENT_ENDED);
        pump.step(2);
        return true;
    }
    // Checks the unit, then decides with the detail panel's button (the
    // panel reports it, the selector reads it on the next frame).
    bool pushUnit(int unitID) {
        if (!tapSelector(UISelectUnit::unitButtonName(unitID))) return false;
        if (UISelectUnit::mpInstance && UISelectUnit::mpInstance->getPushedUnitID() == 0) {
            pump.step(3);  // past the panel's tap guard
            if (!tapSelector(testkit::unitSelectorDecide())) return false;
            pump.step(1);
        }
        return true;
    }
};

TEST_F(LeaderTest, TheSelectorListsThePlayersUnitsInTheirOrderWithTheirLeaderSkills) {
    ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray":[{"tid":"UI_TXT_UNI_LEADER_EXPLAIN0","txtString":"first"},)"
        R"({"tid":"UI_TXT_UNI_LEADER_EXPLAIN1","txtString":"second"},)"
        R"({"tid":"UI_TXT_UNI_LEADER_EXPLAIN3","txtString":"past a gap"}]})"));
    AuiCtrl* lobby = openLeader(10);
    ASSERT_NE(lobby, nullptr);
    ASSERT_EQ(screenOf(lobby), kLeader);
    UISelectUnit* selector = UISelectUnit::mpInstance;
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getParent(), lobby->getCurrentScreen());
    EXPECT_TRUE(selector->isVisible());
    EXPECT_FALSE(lobby->getCurrentScreen()->ccTouchBegan(nullptr, nullptr)) << "the screen claims no touch";

    // One button per unit, in the player's order along the first row.
    const int order[] = {10005, 10001, 10003};
    float lastX = -1.f;
    for (const int unit : order) {
        engine::ui::Widget* button = selectorWidget(UISelectUnit::unitButtonName(unit));
        ASSERT_NE(button, nullptr) << unit;
        EXPECT_GT(button->getWorldPosition().x, lastX) << unit;
        EXPECT_FLOAT_EQ(button->getWorldPosition().y, selectorWidget("unt10005")->getWorldPosition().y);
        lastX = button->getWorldPosition().x;
    }
    // Each unit checked shows in the detail panel.
    ASSERT_NE(selector->getDetailPanel(), nullptr);
    for (const int unit : {10003, 10005, 10001}) {
        ASSERT_TRUE(tapSelector(UISelectUnit::unitButtonName(unit)));
        EXPECT_EQ(selector->getTemporaryUnitID(), unit);
        EXPECT_EQ(selector->getDetailPanel()->getUnitID(), unit);
        EXPECT_EQ(selector->getPushedUnitID(), 0) << "checking is no choice yet";
    }
    EXPECT_EQ(lobby->getMode(), 10);

    // The leader explanations, as far as they run without a gap, in turn.
    EXPECT_EQ(selector->getExplainTexts(),
              (std::vector<std::string>{"UI_TXT_UNI_LEADER_EXPLAIN0", "UI_TXT_UNI_LEADER_EXPLAIN1"}));
    EXPECT_EQ(labelText("rede_text"), "first");
}

TEST_F(LeaderTest, APushedUnitLeadsAndTheLobbyGoesOnToTheStoredMode) {
    setTuning(kRememberLeader);
    struct Case {
        int mode, next;
        bool battleSide;  // the next mode takes the leader into the battle's side
    } cases[] = {
        {10, 11, true}, {13, 14, true}, {17, 18, false}, {67, 68, false}, {28, 29, false}, {38, 39, false},
        {101, 102, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        gBattleClientInfo.clear(0);
        gBattleClientInfo.myTeam = 2;
        ctrl->setLeaderUnitID(AuiActCmdCtrl::kDefaultLeaderUnitID);
        Util::SaveData::remove(UIUtil::kSelectLeaderRecord);
        AuiCtrl* lobby = openLeader(c.mode);
        ASSERT_NE(lobby, nullptr);
        ASSERT_EQ(screenOf(lobby), kLeader);
        EXPECT_EQ(lobby->mLeaderNextMode, c.next);

        ASSERT_TRUE(pushUnit(10003));
        EXPECT_EQ(ctrl->getLeaderUnitID(), 10003);
        EXPECT_EQ(lobby->getMode(), c.next);
        EXPECT_EQ(gBattleClientInfo.leaderUnitID == 10003 && gBattleClientInfo.myTeam == 1, c.battleSide);
        EXPECT_EQ(UIUtil::loadSelectLeader(AuiLeader::kSaveMode), 10003) << "remembered for the next lobby";
        EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr);
        // A next mode that sends a request waits for its answer (this server
        // has none: the lobby shows the error and goes to the town).
        ASSERT_TRUE(answered());
        dismissErrors();
        // The busy mark fades and gives the touches back.
        pump.step(30);
        if (AuiCtrl* live = AuiCtrl::getInstance()) live->setMode(3, 0);
        pump.step(1);
        EXPECT_EQ(UISelectUnit::mpInstance, nullptr) << "the selector went with its screen";
    }
}

TEST_F(LeaderTest, TheScreenActsOnce) {
    AuiCtrl* lobby = openLeader(10);
    ASSERT_NE(lobby, nullptr);
    // A next mode that keeps the screen shows what a second push would do.
    lobby->mLeaderNextMode = 122;
    ASSERT_TRUE(pushUnit(10003));
    EXPECT_EQ(lobby->getMode(), 122);
    ASSERT_EQ(screenOf(lobby), kLeader);
    lobby->mLeaderNextMode = 11;
    ASSERT_TRUE(pushUnit(10005));
    EXPECT_EQ(ctrl->getLeaderUnitID(), 10003);
    EXPECT_EQ(lobby->getMode(), 122);
}

TEST_F(LeaderTest, TheGamesScreensMakeTheLeaderScreenInEveryLeaderStep) {
    openTownFrame();
    ownUnits(kUnits);
    CslTown::registerEntryScreens();
    for (const int mode : {10, 13, 17, 28, 31, 67, 86, 110}) {
        SCOPED_TRACE(mode);
        AuiCtrl* lobby = AuiCtrl::create(mode, 0, 0);
        ASSERT_NE(lobby, nullptr);
        EXPECT_NE(dynamic_cast<AuiLeader*>(lobby->getCurrentScreen()), nullptr);
        ASSERT_NE(UISelectUnit::mpInstance, nullptr);
        EXPECT_NE(selectorWidget(UISelectUnit::unitButtonName(10005)), nullptr);
        lobby->setMode(3, 0);
        pump.step(1);
    }
}

TEST_F(LeaderTest, ASecondLeaderScreenTakesOverFromOneStillShown) {
    AuiCtrl* lobby = openLeader(10);
    ASSERT_NE(lobby, nullptr);
    CslTown::BuiBase* first = lobby->getCurrentScreen();
    ASSERT_EQ(first, AuiLeader::mpInstance);
    AuiLeader* second = AuiLeader::create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(AuiLeader::mpInstance, second);
    EXPECT_EQ(first->getParent(), nullptr) << "the first left the scene";
    EXPECT_EQ(second->getParent(), gui);
    lobby->releaseGUI();  // the lobby still held the first
    pump.step(1);
    EXPECT_EQ(AuiLeader::mpInstance, second);
    second->removeFromParent();
}

TEST_F(LeaderTest, TheTutorialIsToldOfTheChoiceWhichOnlyOutsideItIsRemembered) {
    setTuning(kRememberLeader);
    struct Case {
        bool manager, running;
        int advances;
        bool remembered;
    } cases[] = {
        {false, false, 0, true},
        {true, true, 1, false},
        {true, false, 0, true},  // a manager whose script has ended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.manager) + std::to_string(c.running));
        Util::SaveData::remove(UIUtil::kSelectLeaderRecord);
        std::unique_ptr<TutorialManager> tutorial;
        if (c.manager) {
            // Waiting for the leader at step 1, or ended.
            testkit::useTutorialScript(testkit::tutorialScriptFolder(),
                                       R"({"ParamArray": [{"id": 1, "cmd": "selLeader", "wait": "w"},
                                                          {"id": 2, "cmd": "setFlag", "wait": "w"}]})");
            tutorial = std::make_unique<TutorialManager>();
            ASSERT_TRUE(tutorial->ready(1));
            if (c.running) tutorial->mWaitState = kStateLeader;
            else tutorial->theEnd();
        }
        AuiCtrl* lobby = openLeader(17);
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(pushUnit(10001));
        EXPECT_EQ(lobby->getMode(), 18);
        if (tutorial) {
            EXPECT_EQ(tutorial->mCurrentStep, c.advances == 1 ? 2 : 0) << "the script went on past the choice";
        }
        EXPECT_EQ(UIUtil::loadSelectLeader(AuiLeader::kSaveMode), c.remembered ? 10001 : 0);
        // 18 sent the revenge attack; its error leads to the town.
        ASSERT_TRUE(answered());
        dismissErrors();
        pump.step(30);
        if (AuiCtrl* live = AuiCtrl::getInstance()) live->setMode(3, 0);
        pump.step(1);
    }
}

TEST_F(LeaderTest, TheConditionButtonOpensTheConditionShopOnlyForAHeldUnit) {
    setTuning(kRememberLeader);
    AuiCtrl* lobby = openLeader(10);
    ASSERT_NE(lobby, nullptr);
    UISelectUnit* selector = UISelectUnit::mpInstance;
    ASSERT_NE(selector, nullptr);

    // Nothing held: nothing happens, and the push is not kept for later.
    ASSERT_TRUE(pushCondition());
    pump.step(1);
    EXPECT_EQ(lobby->getMode(), 10);
    EXPECT_EQ(screenOf(lobby), kLeader);
    EXPECT_FALSE(selector->isCondUpperBtnPushed(false));
    EXPECT_EQ(ShopCtrl::mpInstance, nullptr);
    ASSERT_TRUE(tapSelector("unt10005"));
    EXPECT_EQ(lobby->getMode(), 10) << "the earlier push is gone";

    ASSERT_TRUE(pushCondition());
    EXPECT_EQ(lobby->getMode(), 6);
    EXPECT_EQ(lobby->mConditionUnit, 10005);
    ASSERT_NE(ShopCtrl::mpInstance, nullptr);
    EXPECT_EQ(ShopCtrl::mpInstance->getCondUnitID(), 10005);
    EXPECT_EQ(UIUtil::loadSelectLeader(AuiLeader::kSaveMode), 10005);
    EXPECT_EQ(ctrl->getLeaderUnitID(), AuiActCmdCtrl::kDefaultLeaderUnitID) << "no leader chosen";

    // The shop closed, the lobby is back at the leader choice with its next mode.
    ShopCtrl::mpInstance->externalClose();
    pump.step(2);
    EXPECT_EQ(lobby->getMode(), 10);
    EXPECT_EQ(screenOf(lobby), kLeader);
    EXPECT_EQ(lobby->mLeaderNextMode, 11);
    ASSERT_NE(UISelectUnit::mpInstance, nullptr);
    ASSERT_TRUE(pushUnit(10001));
    EXPECT_EQ(ctrl->getLeaderUnitID(), 10001);

    // (11's attack finds no answer here: the error leads to the town.)
    ASSERT_TRUE(answered());
    dismissErrors();
    pump.step(30);
    ASSERT_EQ(AuiCtrl::getInstance(), nullptr);

    // In a tutorial the held unit is not remembered.
    Util::SaveData::remove(UIUtil::kSelectLeaderRecord);
    TutorialManager tutorial;
    lobby = openLeader(10);
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(tapSelector("unt10003"));
    ASSERT_TRUE(pushCondition());
    EXPECT_EQ(lobby->getMode(), 6);
    EXPECT_EQ(UIUtil::loadSelectLeader(AuiLeader::kSaveMode), 0);
    tutorial.mWaitState = kStateLeader;
    EXPECT_EQ(tutorial.mWaitState, kStateLeader) << "no leader was chosen";
}

TEST_F(LeaderTest, BackAndCloseLeaveTheLeaderScreenAlsoWithoutItsSelector) {
    for (const bool layout : {true, false}) {
        SCOPED_TRACE(layout ? "with the selector" : "without the selector's layout");
        const std::vector<std::string> paths = engine::FileUtils::getInstance()->getSearchPaths();
        AuiCtrl* lobby = nullptr;
        if (!layout) {
            if (!frame) openTownFrame();
            engine::FileUtils::getInstance()->setSearchPaths({});
        }
        lobby = layout ? openLeader(13) : (useLeaderScreen(), AuiCtrl::create(13, 0, 0));
        ASSERT_NE(lobby, nullptr);
        ASSERT_EQ(screenOf(lobby), kLeader);
        EXPECT_EQ(UISelectUnit::mpInstance != nullptr, layout);
        pump.step(3);
        EXPECT_EQ(lobby->getMode(), 13) << "nothing chosen";

        frame->pushBack();
        pump.step(1);
        EXPECT_EQ(lobby->getMode(), 12) << "back";
        EXPECT_EQ(UISelectUnit::mpInstance, nullptr);

        lobby->setMode(13, 0);
        frame->pushClose();
        pump.step(1);
        EXPECT_FALSE(frame->isOpen()) << "close leaves to the town";
        pump.step(1);
        EXPECT_EQ(AuiCtrl::getInstance(), nullptr);
        engine::FileUtils::getInstance()->setSearchPaths(paths);
    }
}

TEST_F(LeaderTest, APlayerWithoutUnitsChoosesNothing) {
    openTownFrame();
    useLeaderScreen();
    ownUnits("");
    AuiCtrl* lobby = AuiCtrl::create(10, 0, 0);
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(UISelectUnit::mpInstance, nullptr);
    engine::ui::Widget* templ = selectorWidget("unit_button");
    EXPECT_TRUE(!templ || !templ->isEnabled()) << "no template left to tap";
    InputManager::getInstance()->touchEvent(testkit::unitSelectorDecide(), InputManager::TOUCH_EVENT_ENDED);
    pump.step(2);
    ASSERT_TRUE(pushCondition());
    pump.step(1);
    EXPECT_EQ(lobby->getMode(), 10);
    EXPECT_EQ(ctrl->getLeaderUnitID(), AuiActCmdCtrl::kDefaultLeaderUnitID);
}

}  // namespace
}  // namespace lobbytest
