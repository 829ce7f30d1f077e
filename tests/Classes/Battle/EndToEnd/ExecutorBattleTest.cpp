// An offline battle through a battle scene into its client executor: every
// numbered command runs once, in number order, and the battle's replay,
// watched at speeds 1, 2 and 4, leaves the executor with the same model.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>
#include <memory>

#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "Battle/Client/DrawNodeBuilding.h"
#include "Battle/Client/DrawNodeBullet.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/DrawNodeRecallRing.h"
#include "CastleTown/PlayerInfo.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FramePump.h"
#include "EndToEndFixture.h"
#include "ExecutorModel.h"
#include "ScriptedBattle.h"

namespace {

using battlekit::OfflineBattleRun;
using battlekit::PushedCmd;
using battlekit::RecordingScene;

constexpr unsigned kPlayer = 101;

// The room's living units and buildings as the executor keeps them: "ID:team:HP;" in ID order.
std::string livingObjects(const BattleData& world) {
    std::vector<unsigned> ids;
    world.getChrIDOfAllObject(ids);
    std::ostringstream list;
    for (unsigned id : ids) {
        if (const BtlServer::ChrParam* chr = world.getChrParam(id)) {
            if (!chr->isEnableErase() && chr->hp > 0) list << id << ":" << chr->getTeamIndexOfObj() << ":" << chr->hp << ";";
        } else if (const BtlServer::BuildingParam* building = world.getBuildingParam(id)) {
            if (!building->isEnableErase())
                list << id << ":" << building->getTeamIndexOfObj() << ":" << building->getHp() << ";";
        }
    }
    return list.str();
}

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
    std::string living;
    p.onFrame = [scene, &living](BattleServerInstance& host, int) {
        scene->update(1.0f / 30.0f);
        const BattleServerLayer* server = host.getBattleServerLayer();
        if (server && server->getBattleData() && !scene->getExecutor().battleFinished)
            living = livingObjects(*server->getBattleData());
    };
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
    // The executor's live records are the room's living units and buildings.
    EXPECT_FALSE(living.empty());
    EXPECT_EQ(live.records, living);

    scene->release();

    for (int speed : {1, 2, 4}) {
        int next = 0;
        const endtoend::ExecutorModel replayed = endtoend::replayThroughExecutor(run->plainReplay, speed, kPlayer, next);
        EXPECT_EQ(replayed, live) << "speed " << speed;
        EXPECT_EQ(next, last + 1) << "speed " << speed;
    }
}

// Whether the picture shows something other than the black background
// within a few pixels of a node's point.
bool drawnAt(const engine::Image& shot, const engine::Node* node, const engine::Point& local) {
    constexpr int kReach = 6;
    const engine::Point p = node->convertToWorldSpace(local);
    const int cx = static_cast<int>(p.x);
    const int cy = shot.getHeight() - 1 - static_cast<int>(p.y);
    for (int y = cy - kReach; y <= cy + kReach; ++y) {
        for (int x = cx - kReach; x <= cx + kReach; ++x) {
            if (x < 0 || y < 0 || x >= shot.getWidth() || y >= shot.getHeight()) continue;
            const engine::Color4B c = shot.getPixel(x, y);
            if (c.r + c.g + c.b > 0) return true;
        }
    }
    return false;
}

TEST_F(ExecutorBattleTest, ADrawnBattleShowsUnitsABulletCastlesAndRingsAndRecordsTheSameReplayAsAnUndrawnOne) {
    gBattleClientInfo.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(1136.f, 640.f);
    director->setDesignResolutionSize(1136.f, 640.f, engine::ResolutionPolicy::SHOW_ALL);
    director->setAnimationInterval(1.0 / 30);
    BattleSceneBase* scene = endtoend::newBattleScene(kPlayer, Battle::BattleMode::Offline);
    engine::Scene* root = engine::Scene::create();
    root->addChild(scene);
    director->runWithScene(root);
    testkit::FramePump pump;
    battlekit::OfflineBattlePlan p = plan(11);
    p.nextScene = scene;
    bool shown = false;
    int ringFrames = 0;
    p.onFrame = [&](BattleServerInstance&, int) {
        pump.step();  // the scene, its executor and every draw node, as a frame of the game
        BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
        // Summons flash their rings.
        if (engine::Node* layer = registry->getDrawNodeParent()) {
            for (engine::Node* child : layer->getChildren()) {
                if (dynamic_cast<BtlClient::DrawNodeRecallRing*>(child)) {
                    ++ringFrames;
                    break;
                }
            }
        }
        if (shown) return;
        std::vector<BtlClient::DrawNodeBase*> nodes;
        registry->getAllDrawNode(nodes);
        const BtlClient::DrawNodeBullet* flying = nullptr;
        const BtlClient::DrawNodeChr* unit = nullptr;
        for (const BtlClient::DrawNodeBase* node : nodes) {
            auto* bullet = dynamic_cast<const BtlClient::DrawNodeBullet*>(node);
            if (bullet && !bullet->isLanded() && bullet->getElapsedSec() > 0.f && bullet->getEffectNode()) flying = bullet;
            if (!unit) unit = dynamic_cast<const BtlClient::DrawNodeChr*>(node);
        }
        const BtlClient::DrawNodeBuilding* castle = registry->getCastleWall(1);
        if (!flying || !unit || !castle || !registry->getCastleWall(2)) return;
        pump.step();  // drawn as it now stands
        engine::Image* shot = engine::renderLastFrame();
        ASSERT_NE(shot, nullptr);
        ASSERT_TRUE(engine::captureScreenshot(engine::FileUtils::getInstance()->getWritablePath() + "battle_mid.png"));
        if (!flying->getParent()) return;  // landed in that frame: the next one
        EXPECT_TRUE(drawnAt(*shot, flying, engine::Point()));
        EXPECT_TRUE(drawnAt(*shot, unit, engine::Point(0.f, 5.f)));
        // Just under the top of each wall.
        EXPECT_TRUE(drawnAt(*shot, castle, engine::Point(0.f, 110.f)));
        EXPECT_TRUE(drawnAt(*shot, registry->getCastleWall(2), engine::Point(0.f, 110.f)));
        shown = true;
    };
    std::unique_ptr<OfflineBattleRun> drawn;
    std::vector<std::string> unknown;
    {
        mastertest::LogCapture log;
        drawn = battlekit::runOfflineBattle(p);
        for (const std::string& line : log.lines())
            if (line.find("BCF **** unknown Cmd") != std::string::npos) unknown.push_back(line);
    }
    ASSERT_TRUE(drawn->closed);
    // Every command of the battle found its handler.
    EXPECT_EQ(unknown, std::vector<std::string>());
    EXPECT_TRUE(shown) << "no frame held a unit, a flying bullet and both castles";
    EXPECT_GT(ringFrames, 0) << "no summon showed its ring";
    scene->removeFromParent();
    scene->release();
    director->end();
    pump.step();

    // The same seed through a scene whose field is never drawn nor stepped
    // records the same battle byte for byte.
    CLDB::ClearAllUser();
    gBattleClientInfo.clear(kPlayer);
    gBattleClientInfo.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    BattleSceneBase* still = endtoend::newBattleScene(kPlayer, Battle::BattleMode::Offline);
    battlekit::OfflineBattlePlan q = plan(11);
    q.nextScene = still;
    q.onFrame = [still](BattleServerInstance&, int) { still->update(1.0f / 30.0f); };
    std::unique_ptr<OfflineBattleRun> undrawn = battlekit::runOfflineBattle(q);
    still->release();
    ASSERT_TRUE(undrawn->closed);
    EXPECT_EQ(drawn->plainReplay, undrawn->plainReplay);
}

}  // namespace
