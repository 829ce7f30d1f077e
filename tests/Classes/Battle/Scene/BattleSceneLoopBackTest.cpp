// A battle scene in an offline battle through the real path: the process-wide
// host's loop-back channel, its local server and the room, joined by the
// player and a computer-played user the way the waiting scene declares them.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../CastleTown/MasterData/MasterDataFixture.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace {

using Mode = Battle::BattleMode;
using Room = BtlServer::BattleServerFacilitator;

constexpr unsigned kPlayer = 101;
constexpr unsigned kCpu = 202;
constexpr float kFrame = 1.f / 30.f;

class SceneLoopBackTest : public mastertest::MasterFixture {
protected:
    void SetUp() override {
        mastertest::MasterFixture::SetUp();
        useSampleResources();
        ASSERT_TRUE(master()->initMasterData());
        Util::InitRand(11u);
        host = std::make_unique<testkit::RecordingHost>();
        BattleServerInstance::setInstance(host.get());
    }
    void TearDown() override {
        if (scene) scene->release();
        scene = nullptr;
        if (server) server->release();
        server = nullptr;
        host.reset();
        mastertest::MasterFixture::TearDown();
    }

    // The scene of `mode` registered, the offline battle opened and both users
    // declared in siege offline mode; the local server is held by the test.
    void open(Mode sceneMode, bool declareBoth = true) {
        scene = new BattleSceneBase();
        scene->setUserID(kPlayer);
        scene->setBattleMode(sceneMode);
        ASSERT_TRUE(scene->init());
        scene->setClientSceneToServerInstance();
        host->preBattleInitForOffline(kPlayer);
        server = host->getBattleServerLayer();
        ASSERT_NE(server, nullptr);
        server->retain();
        if (!declareBoth) return;
        declare(kPlayer, 1, true);
        declare(kCpu, 2, false);
    }
    static void declare(unsigned user, unsigned team, bool real, int roomID = 3) {
        BattleClientReqCmd::ReqCmdDeclareJoinBattle d;
        d.userID = user;
        d.btlVer = 20150220;
        d.platform = 2;
        d.joinUserID = user;
        d.btlID = 900;
        d.roomID = roomID;
        d.btlMode = static_cast<uint32_t>(Mode::SiegeOffline);
        d.subMode = 1;
        d.teamIdx = team;
        d.dmyUserName = real ? "Player" : "CPU";
        d.real = real;
        d.leadUnitID = 10000;
        d.memA = 1;
        d.memB = 1;
        d.sendCmd();
    }
    // Host frames (the scene's frame beside each) until the room has closed
    // the join and recorded for a while; false when it never does.
    bool runPastJoin() {
        for (int n = 0; n < 600; ++n) {
            host->frameProcess(kFrame);
            scene->update(kFrame);
            if (server->getFacilitator().getState() >= Room::kStateJoinClosed &&
                server->getReplayData().getProtocolCount() >= 3) {
                for (int i = 0; i < 30; ++i) {
                    host->frameProcess(kFrame);
                    scene->update(kFrame);
                }
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<testkit::RecordingHost> host;
    BattleSceneBase* scene = nullptr;
    BattleServerLayer* server = nullptr;
};

TEST_F(SceneLoopBackTest, TheRoomsCommandsReachTheSceneThroughTheChannel) {
    open(Mode::SiegeOffline);
    // Longer than the room ever stays silent.
    for (int i = 0; i < 100; ++i) scene->update(kFrame);
    ASSERT_TRUE(runPastJoin());
    // Only the player's own answer counts; the computer user's is not ours.
    EXPECT_EQ(scene->getEntryStep(), 1);
    EXPECT_TRUE(scene->getErrorDialogTextID().empty());
    EXPECT_FALSE(scene->isDisconnected());
    EXPECT_TRUE(scene->isRegisteredToServerInstance());
    // The room's keep-alives reset the silence count.
    EXPECT_LT(scene->getSilenceCount(), 100);

    // Numbered commands only reach the executor, which has run them in
    // number order from the join on: the user list and the close of the join
    // are behind it, and what is still queued follows on without a gap.
    const BtlClient::Facilitator& executor = scene->getExecutor();
    EXPECT_TRUE(executor.preBattleOver);
    EXPECT_TRUE(executor.runEnabled);
    ASSERT_NE(CLDB::GetUserInfo(kPlayer), nullptr);
    ASSERT_NE(CLDB::GetUserInfo(kCpu), nullptr);
    EXPECT_EQ(CLDB::GetUserInfo(kCpu)->name, "CPU");
    EXPECT_EQ(CLDB::GetUserInfo(kCpu)->teamIndex, 2);
    int last = executor.nextCmdNumber - 1;
    ASSERT_GT(last, 1);
    std::set<std::string> names;
    while (std::unique_ptr<BattleServerCmd::CmdBase> next = scene->popPushedServerCmd()) {
        EXPECT_EQ(next->getCmdNumber(), last + 1) << next->getCmdName();
        last = next->getCmdNumber();
        names.insert(next->getCmdName());
    }
    EXPECT_EQ(last, scene->getMaxPushedCmdNumber());
    EXPECT_EQ(names.count("nop"), 0u);
    EXPECT_EQ(names.count("acceptJoin"), 0u);

    // The scene's keep-alive reaches the room for the player.
    DataBase::UserInfo* player = host->SVDB()->GetUserInfo(kPlayer);
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 20; ++i) host->frameProcess(kFrame);
    const int idle = player->idleFrames;
    ASSERT_GE(idle, 20);
    scene->sendReqCmdNop();
    for (int i = 0; i < 3; ++i) host->frameProcess(kFrame);
    EXPECT_LT(player->idleFrames, 5);
}

TEST_F(SceneLoopBackTest, ARefusedDeclarationLeavesTheBattleFromInsideTheChannelsDelivery) {
    open(Mode::SiegeOffline, false);
    // The computer user's declaration fixes the room; the player's names another.
    declare(kCpu, 2, false, 3);
    declare(kPlayer, 1, true, 4);
    int frames = 0;
    while (!scene->isLeftBattle() && frames < 120) {
        host->frameProcess(kFrame);
        ++frames;
    }
    ASSERT_TRUE(scene->isLeftBattle());
    EXPECT_EQ(scene->getJoinErrorCode(), 3);
    EXPECT_EQ(scene->getErrorDialogTextID(), "DLT_BTLERR_REJECT_TO_CONNECT");
    EXPECT_EQ(scene->getEntryStep(), 0);
    EXPECT_FALSE(scene->isRegisteredToServerInstance());
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    EXPECT_EQ(host->getBattleServerLayer(), nullptr);
    // A refused join recorded nothing to hand over.
    EXPECT_FALSE(scene->hasReplayBinData());
    for (int i = 0; i < 10; ++i) host->frameProcess(kFrame);
}

TEST_F(SceneLoopBackTest, DisconnectAfterAnOfflineSiegeHandsOverAReplayThatLoadsBack) {
    open(Mode::SiegeOffline);
    ASSERT_TRUE(runPastJoin());
    const Battle::ReplayData recorded = server->getReplayData();
    ASSERT_GE(recorded.getProtocolCount(), 3u);

    scene->disconnect();
    EXPECT_FALSE(scene->isRegisteredToServerInstance());
    EXPECT_EQ(host->getBattleServerLayer(), nullptr);
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    EXPECT_FALSE(server->getReplayData().isEffective());
    EXPECT_EQ(server->getReplayData().getSaveDataSize(), 0u);

    const std::vector<uint8_t> bytes = scene->takeReplayBinData();
    Battle::ReplayData loaded;
    ASSERT_TRUE(loaded.setSaveData(bytes.data(), bytes.size())) << loaded.getLastError();
    ASSERT_EQ(loaded.getProtocolCount(), recorded.getProtocolCount());
    for (size_t i = 0; i < recorded.getProtocolCount(); ++i) {
        EXPECT_EQ(loaded.getProtocolString(i), recorded.getProtocolString(i)) << i;
    }
    // It names the battle's users first, as every replay does.
    std::vector<unsigned> team;
    EXPECT_EQ(loaded.getUserIDWithTeamIndex(team, 1), 1);
    EXPECT_EQ(team, std::vector<unsigned>{kPlayer});
    EXPECT_EQ(loaded.getUserIDWithTeamIndex(team, 2), 1);
    EXPECT_EQ(team, std::vector<unsigned>{kCpu});

    // Nothing reaches the scene after it left.
    const int before = scene->getPushedServerCmdCount();
    for (int i = 0; i < 10; ++i) host->frameProcess(kFrame);
    EXPECT_EQ(scene->getPushedServerCmdCount(), before);
}

TEST_F(SceneLoopBackTest, AVersusBattleHandsOverNothing) {
    open(Mode::Versus);
    ASSERT_TRUE(runPastJoin());
    const size_t recorded = server->getReplayData().getProtocolCount();
    scene->disconnect();
    EXPECT_FALSE(scene->hasReplayBinData());
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    // The recording was not the scene's to take.
    EXPECT_EQ(server->getReplayData().getProtocolCount(), recorded);
}

}  // namespace
