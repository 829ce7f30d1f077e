// An offline battle through a battle scene into its client executor: every
// numbered command runs once, in number order, and the battle's replay,
// watched at speeds 1, 2 and 4, leaves the executor with the same model.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CastleTown/PlayerInfo.h"
#include "EndToEndFixture.h"
#include "ExecutorModel.h"
#include "ScriptedBattle.h"

namespace {

using battlekit::OfflineBattleRun;
using battlekit::PushedCmd;
using battlekit::RecordingScene;

constexpr unsigned kPlayer = 101;

class ExecutorBattleTest : public endtoend::EndToEndFixture {
protected:
    void SetUp() override {
        endtoend::EndToEndFixture::SetUp();
        CslTown::SetCurrentUserID(kPlayer);
        gBattleClientInfo.clear(kPlayer);
    }
};

TEST_F(ExecutorBattleTest, AnOfflineBattleRunsThroughTheSceneAndItsReplayEndsInTheSameModel) {
    gBattleClientInfo.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    BattleSceneBase* scene = endtoend::newBattleScene(kPlayer, Battle::BattleMode::Offline);
    battlekit::OfflineBattlePlan p = plan(7);
    p.nextScene = scene;
    p.onFrame = [scene](BattleServerInstance&, int) { scene->update(1.0f / 30.0f); };
    std::unique_ptr<OfflineBattleRun> run = battlekit::runOfflineBattle(p);
    ASSERT_TRUE(run->closed);
    endtoend::drainScene(*scene);

    // Each numbered command ran once, in order: the numbers came without a
    // gap or a repeat, and the executor's next one is past the last.
    int last = 0;
    for (const PushedCmd& cmd : run->scene.getCmds()) last = std::max(last, cmd.cmdNumber);
    const BtlClient::Facilitator& executor = scene->getExecutor();
    EXPECT_EQ(scene->getPushedServerCmdCount(), 0);
    EXPECT_EQ(executor.nextCmdNumber, last + 1);
    EXPECT_TRUE(executor.isInitialized());  // the scene took the field's readiness
    EXPECT_GT(scene->getTakenDisplayTaskCount(), 0);

    // The model is the battle's: the last team records sent, both users, the finish.
    const PushedCmd* teams = run->scene.find("teamInfo").back();
    const Json::Value sentTeams = RecordingScene::json(*teams);
    Json::Value mine;
    executor.getTeamInfo(1).getToJsonValue(mine);
    EXPECT_EQ(Util::JsonValue::toCompactString(mine),
              Util::JsonValue::toCompactString(Util::JsonValue::member(sentTeams, "tA")));
    ASSERT_NE(CLDB::GetUserInfo(kPlayer), nullptr);
    ASSERT_NE(CLDB::GetUserInfo(202), nullptr);
    EXPECT_EQ(CLDB::GetUserInfo(202)->teamIndex, 2);
    EXPECT_TRUE(executor.battleFinished);
    const int expectedWinLose = run->winTeam == 0 ? 0 : (run->winTeam == 1 ? 1 : 2);
    EXPECT_EQ(gBattleClientInfo.winLose, expectedWinLose);
    const endtoend::ExecutorModel live = endtoend::readModel(executor);
    scene->release();

    for (int speed : {1, 2, 4}) {
        int next = 0;
        const endtoend::ExecutorModel replayed = endtoend::replayThroughExecutor(run->plainReplay, speed, kPlayer, next);
        EXPECT_EQ(replayed, live) << "speed " << speed;
        EXPECT_EQ(next, last + 1) << "speed " << speed;
    }
}

}  // namespace
