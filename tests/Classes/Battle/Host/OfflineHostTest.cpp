/*
 * Runs a battle host in offline mode, where it opens both a command channel and a server room of
 * its own. Each frameProcess() call steps the room and delivers queued commands, so what the room
 * sends comes back through the channel to the client scene. Master data has to be loaded before
 * the host is made, and ending the battle takes down both the room and the channel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../CastleTown/MasterData/MasterDataFixture.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleCommandLayer.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Scene/BattleClientSceneInterface.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "support/RecordingHost.h"

namespace {

// Keeps only the names of pushed commands, in order. It reports nothing unexecuted, so the host
// never has a reason to hold a command back for it.
class CountingScene : public BattleClientSceneInterface {
public:
    void pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) override { names.push_back(cmd->getCmdName()); }
    int getPushedServerCmdCount() const override { return 0; }
    std::vector<std::string> names;
};

class OfflineHostTest : public mastertest::MasterFixture {
protected:
    // If the master data fails to load, the assertion leaves before the host is made and the test
    // body is skipped. TearDown still runs, and resetting an empty host pointer does nothing.
    void SetUp() override {
        mastertest::MasterFixture::SetUp();
        useSampleResources();
        ASSERT_TRUE(master()->initMasterData());
        host = std::make_unique<testkit::RecordingHost>();
        host->setClientScene(&scene);
    }
    void TearDown() override {
        // The host and its room go first, while the master data fixture they were set up on still
        // stands.
        host.reset();
        mastertest::MasterFixture::TearDown();
    }

    CountingScene scene;
    std::unique_ptr<testkit::RecordingHost> host;
};

// The channel and the room are both children of the host, and its facilitator and battle data
// queries answer from the room. An open room blocks closing, and pausing the host pauses the
// room's facilitator. The second set-up names another user, 102, yet the same room stays.
TEST_F(OfflineHostTest, OfflineBattleOpensTheLoopBackChannelAndTheLocalRoom) {
    host->preBattleInitForOffline(101);
    BattleServerLayer* server = host->getBattleServerLayer();
    ASSERT_NE(server, nullptr);
    ASSERT_NE(host->getBattleCommandLayer(), nullptr);
    EXPECT_EQ(server->getParent(), host.get());
    EXPECT_EQ(host->getBattleCommandLayer()->getParent(), host.get());
    EXPECT_EQ(host->getBattleServerFacilitatorPtr(), &server->getFacilitator());
    EXPECT_EQ(host->getBattleDataPtr(), server->getBattleData());
    EXPECT_NE(host->getBattleDataPtr(), nullptr);
    EXPECT_FALSE(host->isEnableClose());  // the room has not closed

    host->setPause(true);
    EXPECT_TRUE(host->isPaused());
    EXPECT_TRUE(server->getFacilitator().isPaused());
    host->setPause(false);
    EXPECT_FALSE(host->isPaused());

    // A second set-up keeps both.
    host->preBattleInitForOffline(102);
    EXPECT_EQ(host->getBattleServerLayer(), server);

    host->endOnlineBattle();
    EXPECT_EQ(host->getBattleServerLayer(), nullptr);
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    EXPECT_EQ(host->getBattleServerFacilitatorPtr(), nullptr);
    EXPECT_TRUE(host->isEnableClose());
    EXPECT_TRUE(host->getChildren().empty());
}

TEST_F(OfflineHostTest, RoomCommandsLoopBackThroughTheChannelToTheScene) {
    host->preBattleInitForOffline(101);
    BattleServerLayer* server = host->getBattleServerLayer();
    ASSERT_NE(server, nullptr);
    int frames = 0;
    // The limit of 60 frames turns a silent room into a failed check instead of an endless loop.
    while (scene.names.empty() && frames < 60) {
        host->frameProcess(1.f / 30.f);
        ++frames;
    }
    // The room's keep-alive, sent in one frame, reaches the scene at the next delivery.
    ASSERT_FALSE(scene.names.empty());
    EXPECT_EQ(scene.names.front(), "nop");
    EXPECT_GT(server->getStepCount(), 0);
    EXPECT_EQ(server->getStepCount(), frames);  // one room step per 1/30 s frame
    ASSERT_FALSE(host->getSentServerCmds().empty());
    EXPECT_EQ(host->getSentServerCmds().front().name, "nop");

    // Ending the battle stops everything.
    host->endOnlineBattle();
    // The count is taken after the end, so a command still queued in the channel at that moment
    // would show up as an extra name in the next 40 frames.
    const size_t seen = scene.names.size();
    for (int i = 0; i < 40; ++i) host->frameProcess(1.f / 30.f);
    EXPECT_EQ(scene.names.size(), seen);
}

// With no channel the layer has no parent to hold it, so the host's own hold is what keeps it
// alive, and setting the layer to null must give that hold up. A second call while a layer exists
// keeps the first.
TEST_F(OfflineHostTest, ServerLayerMadeWithoutAChannelIsNotAChild) {
    host->initBattleServerLayer(nullptr);
    BattleServerLayer* server = host->getBattleServerLayer();
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->getParent(), nullptr);
    host->initBattleServerLayer(nullptr);
    EXPECT_EQ(host->getBattleServerLayer(), server);
    // Letting go of it for one set from outside releases it (leak-checked).
    host->setBattleServerLayer(nullptr);
    EXPECT_EQ(host->getBattleServerLayer(), nullptr);
}

}  // namespace
