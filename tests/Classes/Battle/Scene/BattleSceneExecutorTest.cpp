// A battle scene shown by the engine steps its executor every frame, takes
// its display tasks one a frame (the field's readiness sets the executor's
// width), and answers the calls the executor makes of a running online scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/BattleDarknessFilter.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

// Runs BattleSceneOnline inside a running engine scene and lets the test pump advance it frame by
// frame, instead of calling update() by hand. Commands are pushed with a number and a frame, the
// scene's executor carries them out as the frames pass, and the tests then read executor, field
// and user data. The darkness filter tests skip the commands and ready the field directly. The
// viewer and battle mode are global state, which the fixture sets before a scene is created.
constexpr unsigned kViewer = 101;

// Takes ownership of the raw command. The number gives its place in the queue and the frame when
// it is due: framed(field, 2, 1) is the second command, for frame 1.
template <class Cmd>
std::unique_ptr<BattleServerCmd::CmdBase> framed(Cmd* cmd, int number, int frame) {
    cmd->setCmdNumber(number);
    cmd->setExecFrame(frame);
    return std::unique_ptr<BattleServerCmd::CmdBase>(cmd);
}

class BattleSceneExecutorTest : public testkit::EngineTest {
protected:
    // The viewer is set both as current user and in the client info, so the two agree when a test
    // creates its scene.
    void SetUp() override {
        testkit::EngineTest::SetUp();
        CslTown::SetCurrentUserID(kViewer);
        gBattleClientInfo.clear(kViewer);
        gBattleClientInfo.setMode(Battle::BattleMode::Versus, Battle::SubMode::OneVsOne);
    }
};

TEST_F(BattleSceneExecutorTest, TheShownSceneStepsItsExecutorAndTakesTheFieldsReadiness) {
    engine::Scene* running = startScene();
    BattleSceneOnline* scene = BattleSceneOnline::create();
    ASSERT_NE(scene, nullptr);
    running->addChild(scene);

    auto* field = new BattleServerCmd::CmdFieldBasicInfo();
    // A copy is edited and has to be set back on the command. The three widths 9, 12 and 9 add up
    // to the 30 expected as the executor's field width.
    Battle::FieldInfo info = field->getFieldInfo();
    info.iLTrr = 9;
    info.iGlac = 12;
    info.iRTrr = 9;
    Battle::SetResFileName(info.sLResFile, Battle::FieldInfo::kDefaultResFile);
    Battle::SetResFileName(info.sRResFile, Battle::FieldInfo::kDefaultResFile);
    field->setFieldInfo(info);
    scene->pushServerCmd(framed(new BattleServerCmd::CmdCloseJoin(0u), 1, 0));
    scene->pushServerCmd(framed(field, 2, 1));
    scene->pushServerCmd(framed(new BattleServerCmd::CmdSystemNotice(0u, BattleServerCmd::CmdSystemNotice::StartBattle, 0), 3, 2));
    // Pushing only queues: nothing runs and the executor stays uninitialized until the pump steps.
    EXPECT_EQ(scene->getPushedServerCmdCount(), 3);
    EXPECT_FALSE(scene->getExecutor().isInitialized());

    pump.step(4);  // the join closes, then a frame step each
    EXPECT_EQ(scene->getPushedServerCmdCount(), 0);
    EXPECT_TRUE(scene->getExecutor().battleStarted);
    // Commands 1 to 3 have run, so the executor now waits for number 4, which is the number the
    // next push has to carry.
    EXPECT_EQ(scene->getExecutor().nextCmdNumber, 4);
    // Ready field, ready sound bank, start logo: the first taken set the width.
    EXPECT_TRUE(scene->getExecutor().isInitialized());
    EXPECT_EQ(scene->getExecutor().fieldWidth, 30);
    EXPECT_EQ(scene->getExecutor().startDelayFrames, BattleSceneBase::kExecutorStartDelay);
    EXPECT_GE(scene->getTakenDisplayTaskCount(), 1);
    // The first frame is step 0, which counts no NOP frames.
    EXPECT_EQ(scene->getSilenceCount(), 3);

    // The viewer's Korpokkur range flashes on the running online scene.
    ASSERT_TRUE(CLDB::AppendDummyUser(kViewer));
    scene->pushServerCmd(
        framed(new BattleServerCmd::CmdSystemNotice(kViewer, BattleServerCmd::CmdSystemNotice::KorSummonRangeMin, 4), 4, 3));
    pump.step(2);
    EXPECT_EQ(scene->getFlashedSummonKorAreaCount(), 1);
    EXPECT_EQ(CLDB::GetUserInfo(kViewer)->korSummonRange.min, 4);
}

TEST_F(BattleSceneExecutorTest, TheSceneHoldsOneDarknessFilterOverItsFieldAndFadesItAtTheFinish) {
    engine::Scene* running = startScene();
    BattleSceneOnline* scene = BattleSceneOnline::create();
    ASSERT_NE(scene, nullptr);
    running->addChild(scene);
    // No field yet: no filter.
    scene->initDarknessFilter(0.4f, 1.f, 0.9f, 255, 255);
    EXPECT_EQ(scene->getDarknessFilterNode(), nullptr);
    scene->finishDarknessFilter();
    scene->setToDarknessFilterCastleFrontSpotPlusCellX(30, 20, 20);

    Battle::FieldInfo info;
    ASSERT_TRUE(scene->readyBattleField(info));
    scene->initDarknessFilter(0.4f, 1.f, 0.9f, 255, 255);
    // The scene hands the filter out as a plain node, so the cast also checks that it is of the
    // expected type.
    auto* filter = dynamic_cast<BattleFieldLayerComponent::BattleDarknessFilter*>(scene->getDarknessFilterNode());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->getParent(), scene);
    EXPECT_EQ(filter->getLocalZOrder(), scene->getFieldLayer()->getLocalZOrder());
    EXPECT_FLOAT_EQ(filter->getBrightness(), 0.4f);
    scene->initDarknessFilter(0.8f, 1.f, 0.9f, 255, 255);  // only once
    EXPECT_EQ(scene->getDarknessFilterNode(), filter);
    // The second call asked for 0.8, so an unchanged 0.4 shows that the existing filter was
    // neither replaced nor adjusted.
    EXPECT_FLOAT_EQ(filter->getBrightness(), 0.4f);

    scene->finishDarknessFilter();
    // Two seconds are 60 frames at 30 a second. Checking after 58 and again after 62 leaves a
    // margin of two frames on either side.
    pump.step(58);
    EXPECT_FALSE(filter->isFadingOut());
    pump.step(4);  // 2 s after the finish the field lights up
    EXPECT_TRUE(filter->isFadingOut());
}

TEST_F(BattleSceneExecutorTest, TheDarknessFilterLightsTheCandlesOfTheDarkFieldsPicture) {
    // Has to come before the field is readied, because the field's picture is loaded from the
    // project's real resources.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
    engine::Scene* running = startScene();
    BattleSceneOnline* scene = BattleSceneOnline::create();
    running->addChild(scene);
    Battle::FieldInfo info;
    Battle::SetResFileName(info.sLResFile, "bf_dracula.json");
    Battle::SetResFileName(info.sRResFile, "bf_dracula.json");
    ASSERT_TRUE(scene->readyBattleField(info));
    std::vector<BattleFieldLayerComponent::ConstSpotInfoData> records;
    scene->getFieldLayer()->getConstSpotInfoData(records);
    // Without this check a field with no spots would give a candle count of 0, and the comparison
    // at the end would pass without proving anything.
    ASSERT_FALSE(records.empty()) << "the candles carry light spots";
    size_t candles = 0;
    for (const auto& record : records) candles += record.spots->size();
    scene->initDarknessFilter(0.4f, 1.f, 0.9f, 255, 255);
    auto* filter = dynamic_cast<BattleFieldLayerComponent::BattleDarknessFilter*>(scene->getDarknessFilterNode());
    ASSERT_NE(filter, nullptr);
    // One frame has to be drawn before the filter can report a spot count. That count may be
    // higher than the number of candles, so it is only checked as a minimum.
    pump.step();
    EXPECT_GE(static_cast<size_t>(filter->getDrawnSpotCount()), candles);
}

}  // namespace
