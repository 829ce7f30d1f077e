// The battle HUD and the battle presentation: castle gauges and their shake,
// the clock's bands, the name plates in matchmaking's order, leader icons,
// the ruin clock ghost, count-down and bonus logos, shouts, ink and the
// dark field's thunder; and the shout panel's buttons and texts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Animation/Creator.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/BattleWidget.h"
#include "Battle/Scene/UIShout.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Text/GUIStFont2Cache.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "GUI/Widgets/UnitIcon.h"
#include "engine/io/FileUtils.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "support/BattleHudKit.h"
#include "support/EngineTest.h"

namespace {

using Task = BtlClient::DisplayLayerTask;
// The local player's ID. SetUp registers it as the current user and puts it on team 1, so team 1
// is the player's own side in these tests and the tests use it wherever the local user is treated
// differently from the others.
constexpr unsigned kMe = 101;

// Fixture shared by all the tests here. SetUp loads the real resources, puts the global user and
// battle state into a known shape and leaves the local user alone in the table. Tests that look at
// plates add their further users before calling hud(), because the plates are filled when the
// widget is made.
class HudTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        testkit::EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->initMasterData());
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        // The animation lists are appended between init() and setUpCrMdlModels(), so the models
        // are set up with all four lists present. The streamed name tells which list failed to
        // load.
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
        CslTown::SetCurrentUserID(kMe);
        gBattleClientInfo.clear(kMe);
        gBattleClientInfo.setMode(Battle::BattleMode::Versus, Battle::SubMode::OneVsOne);
        // The user table and matchmaking's order are global and outlive a test. Clearing them here
        // and again in TearDown keeps users of one test from taking plates in the next.
        CLDB::ClearAllUser();
        clearBattleUserSortedIDs();
        InputManager::getInstance();
        running = startScene();
        addUser(kMe, 1, "me");
    }
    void TearDown() override {
        // The scene is emptied and one frame is run while the users still exist; only then are the
        // user table and the sorted IDs cleared.
        running->removeAllChildren();
        pump.step();
        CLDB::ClearAllUser();
        clearBattleUserSortedIDs();
        testkit::EngineTest::TearDown();
    }
    // Ownership of the user passes to CLDB, so the returned pointer is only borrowed and must not
    // be used after ClearAllUser(). Every user gets leader unit 20010, the value the icon checks
    // compare with.
    DataBase::UserInfo* addUser(unsigned id, int team, const std::string& name, bool audience = false) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        user->name = name;
        user->audience = audience;
        user->leaderUnitID = 20010;
        return CLDB::AppendUser(std::move(user));
    }
    // Makes a HUD under the running scene. It uses EXPECT because gtest's ASSERT macros need a
    // function returning void; a null result is therefore passed on, and the caller has to check
    // it.
    BattleWidget* hud() {
        BattleWidget* widget = BattleWidget::create(false, false);
        EXPECT_NE(widget, nullptr);
        if (widget) running->addChild(widget, 15);
        return widget;
    }
    // Makes a battle scene whose HUD is bound to the scene's own executor. Tests change the state
    // through getExecutor() and read the outcome through getBattleWidget().
    BattleSceneBase* scene() {
        BattleSceneBase* battle = BattleSceneBase::create(kMe, Battle::BattleMode::Versus);
        EXPECT_NE(battle, nullptr);
        running->addChild(battle);
        battle->initBattleWidget(&battle->getExecutor(), false, BattleSceneBase::kZOrderHud, false);
        return battle;
    }
    static engine::ui::Widget* widget(BattleWidget* w, const char* name) {
        return GUIBase::getChildByNameRec(w->getRootWidget(), name);
    }
    // Counts direct children at one z-order. Logos, count-downs and shouts are added at z-orders
    // of their own, so the count tells how many of a kind are on show without holding pointers to
    // nodes that may already be gone.
    int childrenAt(engine::Node* node, int z) const {
        int n = 0;
        for (engine::Node* child : node->getChildren()) n += child->getLocalZOrder() == z ? 1 : 0;
        return n;
    }

    engine::Scene* running = nullptr;
};

TEST_F(HudTest, TheLayoutGivesTheCountersFullGaugesAndAnEmptyClock) {
    BattleWidget* w = hud();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getScreenName(), "BTL");
    EXPECT_EQ(w->getStoredTouchPriority(), -129);
    ASSERT_NE(w->getClockLabel(), nullptr);
    // This is the same text that getClockLook() gives for -1 frames, the clock without a known
    // remaining time.
    EXPECT_STREQ(w->getClockLabel()->getStringValue(), "-:--");
    ASSERT_NE(w->getKeenLabel(), nullptr);
    ASSERT_NE(w->getHpGaugeA().bar, nullptr);
    ASSERT_NE(w->getHpGaugeB().bar, nullptr);
    EXPECT_EQ(w->getHpGaugeA().bar->getPercent(), 100);
    EXPECT_FALSE(widget(w, "BTL.battle_menu")->isVisible());
    EXPECT_FALSE(widget(w, "null_defense")->isVisible());
}

TEST_F(HudTest, CastleGaugesCapAtFullSkipNoMaximumAndShakeFourFramesOnlyWhenShown) {
    BattleWidget* w = hud();
    // The two rows without a positive maximum run first, while the bar still stands at its initial
    // 100, so 100 there means it was left alone. 150 of 100 is capped at 100, and 40 of 100 gives
    // 40.
    const struct {
        int hp, maxHp, percent;
    } cases[] = {{50, 0, 100}, {50, -3, 100}, {150, 100, 100}, {40, 100, 40}, {0, 100, 0}};
    for (const auto& c : cases) {
        w->updateTeamAHp(c.hp, c.maxHp);
        EXPECT_EQ(w->getHpGaugeA().bar->getPercent(), c.percent) << c.hp << "/" << c.maxHp;
    }
    // A shake is at rest after five steps, so six let gauge A, updated in the loop above, settle
    // before gauge B is measured.
    pump.step(6);
    const engine::Point base = w->getHpGaugeB().basePosition;
    w->updateTeamBHp(30, 100);
    EXPECT_EQ(w->getHpGaugeB().shake, BattleWidget::kShakeFrames);
    // For four frames the frame must be off its base by more than nothing and at most 4 units; the
    // extra 0.01 allows for float rounding. The fifth step puts it back exactly on the base, so
    // repeated hits cannot make the gauge drift, and the counter returns to -1, meaning no shake.
    for (int frame = 0; frame < 4; ++frame) {
        pump.step();
        const engine::Point p = w->getHpGaugeB().frame->getPosition();
        EXPECT_GT(std::hypot(p.x - base.x, p.y - base.y), 0.f) << frame;
        EXPECT_LE(std::hypot(p.x - base.x, p.y - base.y), 4.01f) << frame;
    }
    pump.step();
    EXPECT_EQ(w->getHpGaugeB().frame->getPosition(), base);
    EXPECT_EQ(w->getHpGaugeB().shake, -1);

    // A hidden gauge still takes the new percentage, but no shake is started, so the counter stays
    // at -1.
    w->getHpGaugeB().frame->setVisible(false);
    w->updateTeamBHp(10, 100);
    EXPECT_EQ(w->getHpGaugeB().bar->getPercent(), 10);
    EXPECT_EQ(w->getHpGaugeB().shake, -1);
}

TEST_F(HudTest, TheClockChangesScaleAndLaysACopyOnlyForANewText) {
    BattleWidget* w = hud();
    GUIFont* clock = w->getClockLabel();
    engine::Node* parent = clock->getParent();
    // The copy is laid beside the clock under the same parent, so the parent's child count shows
    // whether one was made and when it has gone.
    const size_t before = parent->getChildrenCount();
    w->updateClock("0:59", 1.3f, engine::Color3B(255, 255, 0), true);
    EXPECT_EQ(parent->getChildrenCount(), before + 1);
    pump.step(3);
    EXPECT_FLOAT_EQ(clock->getScale(), 1.3f);
    // Only the colour differs from the first call. It must reach the letters at once, yet the
    // unchanged text may not lay a second copy.
    w->updateClock("0:59", 1.3f, engine::Color3B(255, 0, 0), true);
    EXPECT_EQ(clock->getLabelASFont()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(parent->getChildrenCount(), before + 1);
    // Together with the three steps above this makes 16 frames since the copy was laid, by which
    // time it has removed itself.
    pump.step(13);
    EXPECT_EQ(parent->getChildrenCount(), before);
    // The same text asked again gives back its colour to letters recoloured by anyone else.
    clock->setColor(engine::Color3B(1, 2, 3));
    w->updateClock("0:59", 1.3f, engine::Color3B(255, 0, 0), true);
    EXPECT_EQ(clock->getLabelASFont()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_EQ(parent->getChildrenCount(), before);
}

TEST_F(HudTest, ClockBandsAroundOneMinute) {
    const engine::Color3B white(255, 255, 255), yellow(255, 255, 0), orange(255, 127, 0), red(255, 0, 0);
    // Frames are turned into whole seconds at 30 a second, rounding down, and the band follows the
    // seconds shown. 1830 frames are 61 seconds and stay white, while 1829 already read 1:00 and
    // turn yellow. Likewise 330 read 0:11 in orange and 329 read 0:10 in red. The raised pitch
    // belongs to the orange band alone and ends again in red.
    const struct {
        int frames;
        const char* text;
        engine::Color3B colour;
        float scale;
        bool blink, pitch;
    } cases[] = {
        {-1, "-:--", white, 1.f, false, false},     {3600, "2:00", white, 1.f, false, false},
        {1830, "1:01", white, 1.f, false, false},   {1829, "1:00", yellow, 1.3f, true, false},
        {1800, "1:00", yellow, 1.3f, true, false},  {1799, "0:59", yellow, 1.3f, true, false},
        {930, "0:31", yellow, 1.3f, true, false},   {900, "0:30", orange, 1.3f, true, true},
        {330, "0:11", orange, 1.3f, true, true},    {329, "0:10", red, 1.3f, true, false},
        {0, "0:00", red, 1.3f, true, false},
    };
    for (const auto& c : cases) {
        const BattleSceneBase::ClockLook look = BattleSceneBase::getClockLook(c.frames);
        EXPECT_EQ(look.text, c.text) << c.frames;
        EXPECT_EQ(look.colour, c.colour) << c.frames;
        EXPECT_FLOAT_EQ(look.scale, c.scale) << c.frames;
        EXPECT_EQ(look.blink, c.blink) << c.frames;
        EXPECT_EQ(look.raisePitch, c.pitch) << c.frames;
    }
}

TEST_F(HudTest, TheSceneShowsTheExecutorsClockAndAStartBeyondTheEndAsZero) {
    BattleSceneBase* battle = scene();
    BtlClient::Facilitator& executor = battle->getExecutor();
    executor.clockStartFrame = 100;
    // The battle lasts 5400 frames, three minutes. With 1800 of them gone, 3600 remain, which
    // reads 2:00.
    executor.clockEndFrame = 100 + 1800 * 3;
    executor.execFrame = 100 + 1800;
    battle->updateDispRemainTime();
    EXPECT_STREQ(battle->getBattleWidget()->getClockLabel()->getStringValue(), "2:00");
    EXPECT_FALSE(battle->isPitchRaised());
    // 31 seconds before the end the clock is still in the yellow band; at 30 seconds, checked
    // next, it enters the orange one and the pitch goes up.
    executor.execFrame = executor.clockEndFrame - 31 * 30;
    battle->updateDispRemainTime();
    EXPECT_FALSE(battle->isPitchRaised());
    executor.execFrame = executor.clockEndFrame - 30 * 30;
    battle->updateDispRemainTime();
    EXPECT_TRUE(battle->isPitchRaised());
    // Counting from frame 10 to the end would leave 7990 frames, or 4:26. Zero is expected all the
    // same, because a start later than the end overrides the count.
    executor.clockStartFrame = 9000;
    executor.clockEndFrame = 8000;
    executor.execFrame = 10;
    battle->updateDispRemainTime();
    EXPECT_STREQ(battle->getBattleWidget()->getClockLabel()->getStringValue(), "0:00");
}

TEST_F(HudTest, PlatesFollowMatchmakingsOrderThreePerSideSkippingSpectatorsAndTheReservedBand) {
    addUser(102, 1, "ally2");
    addUser(103, 1, "ally3");
    addUser(104, 1, "ally4");
    addUser(201, 2, "foe1");
    addUser(202, 2, "foe2");
    addUser(203, 2, "foe3");
    addUser(204, 2, "foe4");
    addUser(60000, 2, "band");
    addUser(205, 2, "watcher", true);
    // Listed users come first on their side, the others follow. Team 1 becomes 103, 101, 102, and
    // 104 finds no place left. On team 2 the listed 60000 and the spectator 205 are passed over
    // without using up a plate, so 201, 202 and 203 get plates 4 to 6. Plate 0 means none.
    setBattleUserSortedIDs({103, 60000, 101, 205});
    BattleWidget* w = hud();
    const struct {
        unsigned user;
        int plate;
    } cases[] = {{103, 1}, {101, 2}, {102, 3}, {104, 0}, {201, 4}, {202, 5}, {203, 6}, {204, 0}, {60000, 0}, {205, 0}};
    for (const auto& c : cases) EXPECT_EQ(w->getPlateOfUser(c.user), c.plate) << c.user;
    EXPECT_EQ(w->getNameLabels().at(kMe)->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_EQ(w->getNameLabels().at(103)->getColor(), engine::Color3B(255, 255, 255));
    // 103 and 201 hold plates 1 and 4. The local user is refused although it holds plate 2, and
    // 104 has no plate at all.
    EXPECT_TRUE(w->isEnableFireNKHCannon(103));
    EXPECT_TRUE(w->isEnableLocateLantern(201));
    EXPECT_FALSE(w->isEnableFireNKHCannon(kMe));
    EXPECT_FALSE(w->isEnableFireNKHCannon(104));
    // The leader icon sits in the holder at tag 10, shrunk.
    engine::Node* icon = w->getLeaderMarks().at(kMe)->getChildByTag(BattleWidget::kTagLeaderIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->getScale(), BattleWidget::kLeaderIconScale);
    EXPECT_EQ(static_cast<GUIUnitIcon*>(icon)->getIconPtr()->getUnitID(), 20010);
}

// The leader-skill effect the battle's start shows on a leader icon stays
// through the plates' later refills, which make the icons anew; other
// users' icons stay plain.
TEST_F(HudTest, ALeaderSkillsEffectOutlastsThePlatesRefills) {
    // The faces the icons show, over which the effect plays.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI_BTL.plist");
    addUser(201, 2, "foe1");
    BattleWidget* w = hud();
    auto effectShown = [&](unsigned user) { return testkit::leaderSkillEffectShown(w, user); };
    // Checked before the effect is set, so that the later positive results can only come from the
    // call below.
    EXPECT_FALSE(effectShown(kMe));
    w->setLeaderSkillEffectOnUnitIcon(kMe);
    EXPECT_TRUE(effectShown(kMe));
    // Two rounds, because an effect remembered for just one refill would pass the first and be
    // lost in the second.
    for (int refill = 0; refill < 2; ++refill) {
        w->updatePlayerNames(false);
        EXPECT_TRUE(effectShown(kMe)) << "refill " << refill;
        EXPECT_FALSE(effectShown(201));
    }
}

TEST_F(HudTest, SubdueGivesTheOtherSideNoPlatesAndTrophyBattlesHideOtherLeaders) {
    addUser(201, 2, "foe1");
    // The mode must be set before the HUD is made, as it decides which sides get plates. After the
    // later change to a trophy battle the plates have to be refilled through updatePlayerNames().
    gBattleClientInfo.setMode(Battle::BattleMode::SubdueOffline, Battle::SubMode::OneVsOne);
    BattleWidget* w = hud();
    EXPECT_EQ(w->getPlateOfUser(201), 0);
    EXPECT_FALSE(widget(w, "battle_player4")->isEnabled());
    gBattleClientInfo.setMode(Battle::BattleMode::TrophyOnline, Battle::SubMode::OneVsOne);
    w->updatePlayerNames(false);
    // Looks the icon up anew on each call, since a refill replaces the icons and a kept pointer
    // would go stale. Gives -1 when the holder has no icon.
    auto leader = [&](unsigned user) {
        auto* icon = static_cast<GUIUnitIcon*>(w->getLeaderMarks().at(user)->getChildByTag(BattleWidget::kTagLeaderIcon));
        return icon ? icon->getIconPtr()->getUnitID() : -1;
    };
    EXPECT_EQ(leader(kMe), 20010);
    EXPECT_EQ(leader(201), 2);
    // The change must reach both the icon and the user table; a later refill would otherwise bring
    // back the old leader.
    w->changeLeaderMarkForStadium(kMe, 20020);
    EXPECT_EQ(leader(kMe), 20020);
    EXPECT_EQ(CLDB::GetUserInfo(kMe)->leaderUnitID, 20020);
}

TEST_F(HudTest, UnknownGhostKindsAndMovesWithoutAGhostDoNothing) {
    BattleWidget* w = hud();
    const size_t before = w->getChildrenCount();
    w->dispRuinClockGhost(3);
    w->dispRuinClockGhost(0);
    EXPECT_EQ(w->getRuinGhost(), nullptr);
    w->moveRuinClockGhostWithUserID(kMe, 30);
    EXPECT_EQ(w->getChildrenCount(), before);
}

TEST_F(HudTest, AGhostWithTooFewFramesStillFliesNineFrames) {
    // The rows fit the frames left after the run plus 8, with 9 as the least. 60 - 20 + 8 gives 48
    // and 22 - 20 + 8 gives 10, while 20 - 20 + 8 would be 8 and is raised to 9. Fewer frames than
    // the run also end at 9.
    const struct {
        int frames, run, flight;
    } cases[] = {{0, 20, 9}, {20, 20, 9}, {21, 20, 9}, {22, 20, 10}, {60, 20, 48}, {5, 0, 13}};
    for (const auto& c : cases)
        EXPECT_EQ(BattleWidget::getRuinGhostFlightFrames(c.frames, c.run), c.flight) << c.frames << " " << c.run;
}

TEST_F(HudTest, TrophyBonusesAreTheFourKnownValuesOnly) {
    // The factor is not a plain division by 1000: 4000 and 1000 give 0, as do zero and negative
    // values. A factor of 0 makes dispTrophyBonusBattle() add no node, which the child count below
    // confirms.
    const struct {
        int bonus, factor;
    } cases[] = {{2000, 2}, {3000, 3}, {5000, 5}, {10000, 10}, {4000, 0}, {0, 0}, {1000, 0}, {-2000, 0}};
    for (const auto& c : cases) EXPECT_EQ(BattleSceneBase::getTrophyBonusFactor(c.bonus), c.factor) << c.bonus;
    BattleSceneBase* battle = scene();
    battle->getExecutor().trophyBonus = 4000;
    const size_t before = battle->getChildrenCount();
    battle->dispTrophyBonusBattle();
    EXPECT_EQ(battle->getChildrenCount(), before);
    battle->getExecutor().trophyBonus = 5000;
    battle->dispTrophyBonusBattle();
    EXPECT_EQ(childrenAt(battle, BattleSceneBase::kZOrderStartLogo), 1);
}

TEST_F(HudTest, CountDownShowsItsLabelAndGoesAway) {
    BattleSceneBase* battle = scene();
    // Appending only queues the task in the executor. The scene shows it when
    // doOneDisplayLayerTask() takes it from there.
    battle->getExecutor().appendDisplayTask(Task::MakeCountDown(3));
    battle->doOneDisplayLayerTask();
    EXPECT_EQ(childrenAt(battle, BattleSceneBase::kZOrderCountDown), 1);
    pump.step(40);
    EXPECT_EQ(childrenAt(battle, BattleSceneBase::kZOrderCountDown), 0);
    battle->getExecutor().appendDisplayTask(Task::MakeStartBattleLogo());
    battle->doOneDisplayLayerTask();
    EXPECT_EQ(childrenAt(battle, BattleSceneBase::kZOrderStartLogo), 1);
    // The start logo's task does more than show a logo: it also switches the HUD into its running
    // mode.
    EXPECT_EQ(battle->getBattleWidget()->getMode(), BattleWidget::kModeRunning);
}

TEST_F(HudTest, ShoutColoursAndDecoratedShoutSpeeds) {
    addUser(102, 1, "ally");
    addUser(201, 2, "foe");
    addUser(301, 0, "nobody");
    addUser(205, 2, "watcher", true);
    // Plain shouts are coloured by side, and a user without a team or not in the table gets white.
    // Names in decorated shouts differ: both of those cases share the opponents' blue, and a
    // spectator gets green although the plain shout keeps the team's colour.
    const struct {
        unsigned user;
        engine::Color3B plain, name;
    } cases[] = {
        {kMe, {235, 235, 50}, {255, 255, 0}}, {102, {255, 160, 160}, {255, 64, 64}},
        {201, {160, 160, 255}, {64, 160, 255}}, {301, {255, 255, 255}, {64, 160, 255}},
        {999, {255, 255, 255}, {64, 160, 255}}, {205, {160, 160, 255}, {64, 255, 64}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BattleSceneBase::getShoutColour(c.user), c.plain) << c.user;
        EXPECT_EQ(BattleSceneBase::getDecoratedShoutNameColour(c.user), c.name) << c.user;
    }
    // The time is 5 seconds divided by (speed + 1) / 2, with speed taken as at least 1. Speed 3
    // gives 5 / 2 = 2.5; speed 0 would give 10 but stays at 5.
    const struct {
        int speed;
        float seconds;
    } speeds[] = {{0, 5.f}, {1, 5.f}, {2, 5.f / 1.5f}, {3, 2.5f}, {8, 5.f / 4.5f}};
    for (const auto& c : speeds) EXPECT_FLOAT_EQ(BattleSceneBase::getDecoratedShoutSeconds(c.speed), c.seconds);

    BattleSceneBase* battle = scene();
    battle->appendDecoratedShout(201, "");
    battle->appendDecoratedShout(999, "hello");
    EXPECT_EQ(battle->getChildByTag(BattleSceneBase::kTagDecoratedShout), nullptr);
    // The setting is kept by the scene, so it also applies to a decorated shout appended
    // afterwards, not just to one already flying.
    battle->setDecoratedShoutVisible(false);
    battle->appendDecoratedShout(201, "hello");
    engine::Node* shout = battle->getChildByTag(BattleSceneBase::kTagDecoratedShout);
    ASSERT_NE(shout, nullptr);
    EXPECT_FALSE(shout->isVisible());
    battle->setDecoratedShoutVisible(true);
    EXPECT_TRUE(shout->isVisible());
    battle->appendShout(kMe, "go");
    EXPECT_EQ(childrenAt(battle, BattleSceneBase::kZOrderShout), 2);
    // One frame more than 5 seconds at 30 frames a second, the longest time in the table above.
    // Both kinds of shout share one z-order and must be gone by then.
    pump.step(151);
    EXPECT_EQ(childrenAt(battle, BattleSceneBase::kZOrderShout), 0);
}

TEST_F(HudTest, InkWaitsFromFrame45NeverNegativeAndTheTenthsCentre) {
    // The delay is (n - 45) / 30 seconds and never below zero: 75 gives 1 second and 46 gives one
    // frame. The widget's own inkDelaySeconds() fits the same formula but stops at 0.1, so 90
    // gives 1.5 and 45 gives 0.1.
    const struct {
        int n;
        float delay;
    } cases[] = {{45, 0.f}, {30, 0.f}, {0, 0.f}, {-10, 0.f}, {75, 1.f}, {46, 1.f / 30.f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(BattleSceneBase::getInkRiseDelay(c.n), c.delay) << c.n;
    EXPECT_FLOAT_EQ(BattleWidget::inkDelaySeconds(90), 1.5f);
    EXPECT_FLOAT_EQ(BattleWidget::inkDelaySeconds(45), 0.1f);
    EXPECT_FLOAT_EQ(BattleWidget::inkDelaySeconds(0), 0.1f);

    // Parts of the position are random, so each argument is drawn 20 times to catch a value
    // outside its range. The bounds are 0.001 wider than the range itself to allow for float
    // rounding.
    for (int round = 0; round < 20; ++round) {
        const engine::Point centred = BattleSceneBase::getInkPositionFraction(50);
        EXPECT_GE(centred.x, 0.479f);
        EXPECT_LE(centred.x, 0.521f);
        EXPECT_GE(centred.y, 0.479f);
        EXPECT_LE(centred.y, 0.521f);
        const engine::Point odd = BattleSceneBase::getInkPositionFraction(13);
        EXPECT_FLOAT_EQ(odd.x, 0.1f);
        EXPECT_GE(odd.y, 0.299f);
        EXPECT_LE(odd.y, 0.801f);
        // 0.5 + 1.0 lies outside the window: a random tenth instead.
        const engine::Point wide = BattleSceneBase::getInkPositionFraction(19);
        EXPECT_GE(wide.x, 0.099f);
        EXPECT_LE(wide.x, 1.001f);
    }
}

// An online scene that counts its flashes by frame.
class ThunderScene : public BattleSceneOnline {
public:
    // The scene gets a fresh executor of its own through init(). It is handed to autorelease
    // before it is returned, so the caller should add it to a parent straight away.
    static ThunderScene* make(const testkit::FramePump* pump) {
        auto* scene = new ThunderScene();
        scene->pump = pump;
        EXPECT_TRUE(scene->init(std::make_unique<BtlClient::Facilitator>()));
        scene->autorelease();
        return scene;
    }
    // Replaces the flash with a note of the current frame, leaving the counting and timing in
    // setDraculaThunderEffectWithCount() as the part under test.
    void setDraculaThunderEffect() override { frames.push_back(engine::Director::getInstance()->getTotalFrames()); }
    std::vector<unsigned> frames;
    const testkit::FramePump* pump = nullptr;
};

TEST_F(HudTest, ThunderFlashesOnceNowAndThenOneIntervalApart) {
    ThunderScene* battle = ThunderScene::make(&pump);
    running->addChild(battle);
    EXPECT_FLOAT_EQ(battle->getDraculaThunderNextSec(), 0.2f);
    const unsigned start = engine::Director::getInstance()->getTotalFrames();
    battle->setDraculaThunderEffectWithCount(3);
    // At 0.2 seconds, or 6 frames, apart, three flashes fall at about frames 0, 6 and 12. Twenty
    // steps would also reach a fourth at 18, so a size of exactly 3 proves that the flashing
    // stops.
    pump.step(20);
    ASSERT_EQ(battle->frames.size(), 3u);
    // The first flash happens inside the call itself, before any frame has been stepped. The
    // others come from a timer and may be off by one frame.
    EXPECT_EQ(battle->frames[0], start);
    EXPECT_NEAR(static_cast<int>(battle->frames[1] - start), 6, 1);
    EXPECT_NEAR(static_cast<int>(battle->frames[2] - start), 12, 1);
}

// --- the shout panel

TEST_F(HudTest, ShoutTextsOverSixCharactersAreCutWithTheEllipsis) {
    // Seven characters of three UTF-8 bytes each, 21 bytes in all, so the first 18 bytes are
    // exactly six whole characters.
    const std::string seven = "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c\xe5\x92\x8c\xe5\xb9\xb3\xe5\x95\x8a";
    const std::string ellipsis = BtlClient::UIBase::getConstText("THREE_POINT_LEADER");
    EXPECT_EQ(BtlClient::UIShout::shortenText(seven), seven.substr(0, 18) + ellipsis);
    EXPECT_EQ(BtlClient::UIShout::shortenText(seven.substr(0, 18)), seven.substr(0, 18));
    EXPECT_EQ(BtlClient::UIShout::shortenText("Hello!"), "Hello!");
    // The number of characters decides whether the ellipsis is added, but up to 18 bytes are kept.
    // These ten one-byte characters are over six, so they get the ellipsis, yet all of them
    // remain.
    EXPECT_EQ(BtlClient::UIShout::shortenText("Charge now"), "Charge now" + ellipsis);
}

TEST_F(HudTest, OnlySlotsOneToFourOpenAndADecisionHidesEverything) {
    // Slot 7 still gets a button, which makes five, but that button stays hidden when the panel
    // opens.
    std::vector<BtlClient::UIShout::ShoutParam> params = {{"up", 1}, {"right", 2}, {"down", 3}, {"left", 4}, {"odd", 7}};
    BtlClient::UIShout* panel = BtlClient::UIShout::create(params);
    ASSERT_NE(panel, nullptr);
    running->addChild(panel, 35);
    ASSERT_EQ(panel->getButtons().size(), 5u);
    panel->shoutDispOn(engine::Point(300, 200), engine::Point(180, 100));
    EXPECT_TRUE(panel->isShoutDisp());
    for (const auto& entry : panel->getButtons()) EXPECT_EQ(entry.second->isVisible(), entry.first <= 4) << entry.first;
    // The buttons need a few frames to reach their places. Slot 3 then rests 100 units straight
    // below the panel's origin.
    pump.step(5);
    EXPECT_EQ(panel->getButtons().at(3)->getPosition(), engine::Point(0, -100));
    panel->shoutSelect(3);
    EXPECT_TRUE(panel->getButtons().at(3)->isBright());
    EXPECT_FALSE(panel->getButtons().at(1)->isBright());
    // The panel counts as closed at once, while the chosen button stays in view a little longer.
    // Ten frames later it is hidden too.
    panel->shoutDecideAndDispOff(3);
    EXPECT_FALSE(panel->isShoutDisp());
    EXPECT_TRUE(panel->getButtons().at(3)->isVisible());
    pump.step(10);
    for (const auto& entry : panel->getButtons()) EXPECT_FALSE(entry.second->isVisible()) << entry.first;
}

TEST_F(HudTest, TheCannonsCharacterShoutUsesTheRightFrame) {
    BtlClient::UIShout* panel = BtlClient::UIShout::create({{"up", 1}});
    ASSERT_NE(panel, nullptr);
    running->addChild(panel, 35);
    panel->setPosCharaShoutButton(50000, 0, engine::Point(400, 300));
    // The unit's ID picks the frame: 50000 the right one, 10000 the left and 20010 the centre one.
    // The frame is shown dimmed first and turns bright only when selected.
    engine::ui::Widget* right = panel->getCharaShoutFrame(50000);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->getName(), "Shout.frame_chara_shout_r");
    EXPECT_TRUE(right->isVisible());
    EXPECT_FALSE(right->isBright());
    panel->setSelectedStateCharaShoutButton(50000);
    EXPECT_TRUE(right->isBright());
    EXPECT_EQ(panel->getCharaShoutFrame(10000)->getName(), "Shout.frame_chara_shout_l");
    EXPECT_EQ(panel->getCharaShoutFrame(20010)->getName(), "Shout.frame_chara_shout_c");
    panel->charaShoutDispOff();
    EXPECT_FALSE(right->isVisible());
}

}  // namespace

TEST_F(HudTest, TheLeaderFaceShowsInItsHolderCutByTheSameHeightOnTheScreenInEitherDefinition) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI_BTL.plist");
    // Both values are global and outlive the test, so they are saved here and put back after the
    // last case.
    const bool savedLow = g_isUseSDResource;
    const float savedScale = g_fSDResourceScale;
    const struct {
        bool low;
        float resourceScale;
    } cases[] = {{false, 0.5f}, {true, 1.f}, {true, 0.75f}};
    // A new HUD is built for each case after the globals are set, and removed at the end of the
    // loop so that the next one stands alone. In the first row the 0.5 has no effect, because the
    // scale counts only with low-definition resources.
    for (const auto& c : cases) {
        g_isUseSDResource = c.low;
        g_fSDResourceScale = c.resourceScale;
        BattleWidget* w = hud();
        engine::ui::Widget* holder = w->getLeaderMarks().at(kMe);
        auto* icon = static_cast<GUIUnitIcon*>(holder->getChildByTag(BattleWidget::kTagLeaderIcon));
        ASSERT_NE(icon, nullptr);
        auto* face = static_cast<engine::Sprite*>(icon->getIconPtr()->getFace());
        ASSERT_NE(face, nullptr) << "the face of unit 20010";
        // The sample faces are 96 high; 49 units come off on the screen.
        const float drawnScale = c.low ? c.resourceScale : 1.f;
        // The texture rectangle is measured before drawing, so it is scaled to screen size first.
        // At scale 1 the height left is 96 - 49 = 47; at 0.75 the face is drawn 72 high and 23
        // remain.
        EXPECT_NEAR(face->getTextureRect().size.height * drawnScale, 96.f * drawnScale - BattleWidget::kLeaderIconCut,
                    0.01f)
            << c.low << " " << c.resourceScale;
        // Maps a node's own rectangle into world space, so that face, holder and plate can be
        // compared although they sit under differently scaled parents.
        auto onScreen = [](engine::Node* n, const engine::Size& size) {
            return n->nodeToWorldTransform().applyToRect(engine::Rect(0.f, 0.f, size.width, size.height));
        };
        const engine::Rect box = onScreen(face, face->getContentSize());
        const engine::Rect hold = onScreen(holder, holder->getSize());
        engine::ui::Widget* plate = widget(w, "battle_player1");
        const engine::Rect panel = onScreen(plate, plate->getSize());
        // A face shrunk to nothing would pass the position checks below, so it must have a real
        // height first. Its centre has to lie in the holder, while its whole box only has to stay
        // within the plate.
        EXPECT_GT(box.size.height, 1.f);
        EXPECT_TRUE(hold.containsPoint(engine::Point(box.getMidX(), box.getMidY()))) << c.low << " " << c.resourceScale;
        EXPECT_TRUE(panel.containsPoint(box.origin) &&
                    panel.containsPoint(engine::Point(box.getMaxX(), box.getMaxY())))
            << c.low << " " << c.resourceScale;
        // The name's text starts right of the holder, clear of the face.
        auto* name = dynamic_cast<GUIStFont2Cache*>(w->getNameLabels().at(kMe)->getChildByName(GUIBase::kStFont2Name));
        ASSERT_TRUE(name != nullptr && name->getLabelTTFDecoration() != nullptr);
        engine::Sprite* text = name->getLabelTTFDecoration()->getSprite();
        ASSERT_NE(text, nullptr);
        // The text's picture is centred on its cache.
        const float left = name->convertToWorldSpace(engine::Point(0.f, 0.f)).x -
                           text->getContentSize().width * name->getScaleX() / 2.f;
        EXPECT_GE(left, hold.getMaxX());
        w->removeFromParent();
    }
    g_isUseSDResource = savedLow;
    g_fSDResourceScale = savedScale;
}
