// The battle-room closing tool over development battle servers: each server
// on the list is connected, told to close its room and left, in list order;
// a port where nothing listens gets a red line and is passed over.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "BattleEntry/CslTownBtlCloseBattleRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/net/JsonRPC.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "support/ChildProcess.h"
#include "support/EngineTest.h"
#include "support/LoopbackPort.h"

namespace {

using Tool = CslTownBtlCloseBattleRoom;

using testkit::LoopbackPort;

// The fixture keeps its own reference on the battle host, because the tool takes the host as a
// child; with that reference the host outlives the tool and TearDown can still end the battle and
// detach it.
class CloseBattleRoomTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CslTown::SetCurrentUserID(4242);
        host = BattleServerInstance::create();
        ASSERT_NE(host, nullptr);
        host->retain();
        scene = startScene();
    }
    void TearDown() override {
        host->endOnlineBattle();
        host->removeFromParent();
        host->release();
        EngineTest::TearDown();
    }
    // Starts a battle server; its port, 0 when it did not come up.
    static int startServer(testkit::ChildProcess& server) {
        // The server is asked for port 0 and names the port it really took in its first output
        // line, so two servers can run side by side. A banner "port 40123" gives 40123; any other
        // first line gives 0.
        if (!server.start({"--port", "0"})) return 0;
        const std::string banner = server.readLine();
        return banner.rfind("port ", 0) == 0 ? std::stoi(banner.substr(5)) : 0;
    }
    // The tool's labels: the green progress line, the red error lines.
    static std::string progress(Tool* tool) {
        // The first pure green label counts as the progress line, and an empty string means that
        // none is there.
        for (engine::Node* child : tool->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            if (label && label->getColor() == engine::Color3B(0, 255, 0)) return label->getString();
        }
        return std::string();
    }
    static std::vector<engine::LabelTTF*> errors(Tool* tool) {
        // The labels are borrowed from the tool, so they may be read only while the tool is alive.
        std::vector<engine::LabelTTF*> out;
        for (engine::Node* child : tool->getChildren()) {
            auto* label = dynamic_cast<engine::LabelTTF*>(child);
            if (label && label->getColor() == engine::Color3B(255, 0, 0)) out.push_back(label);
        }
        return out;
    }

    BattleServerInstance* host = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(CloseBattleRoomTest, TwoServersAndAClosedPortAreVisitedInOrder) {
#ifdef NDEBUG
    EXPECT_EQ(Tool::create({{"127.0.0.1", 1}}), nullptr) << "release builds have no closing tool";
    GTEST_SKIP() << "a development tool";
#endif
    testkit::ChildProcess first(BATTLE_SERVER_PROGRAM), second(BATTLE_SERVER_PROGRAM);
    const int p1 = startServer(first);
    const int p2 = startServer(second);
    ASSERT_GT(p1, 0);
    ASSERT_GT(p2, 0);
    const LoopbackPort closed(false);
    const std::string a = "127.0.0.1";

    ASSERT_EQ(Tool::create({}), nullptr) << "an empty list";
    Tool* tool = Tool::create({{a, p1}, {a, closed.port}, {a, p2}});
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(Tool::IsRunning());
    EXPECT_EQ(Tool::create({{a, p1}}), nullptr) << "one at a time";
    // The tool takes itself out of the scene when it is done. This reference keeps it and its
    // labels readable after that, for the red line checks further down.
    tool->retain();
    scene->addChild(tool);
    EXPECT_EQ(host->getParent(), tool) << "the battle host runs under the tool";

    std::vector<std::string> lines;
    // The start value differs from a clean exit of 0, so the check below also fails when the line
    // for the closed port is never seen.
    int firstExit = -2;
    bool secondRanOn = false;
    const bool done = pump.runUntilRealTime(
        [&] {
            const std::string line = progress(tool);
            // The condition looks at the same line again and again; storing it only when it
            // differs from the last one counts a line shown for many frames once.
            if (!line.empty() && (lines.empty() || lines.back() != line)) {
                lines.push_back(line);
                // Past the first server: it has closed its room and left; the
                // second still waits for its turn.
                if (line == "Connect " + a + " " + std::to_string(closed.port)) {
                    // Waiting inside the condition holds up the pump, so the tool cannot move on
                    // to the second server before its state is read on the next line.
                    firstExit = first.waitExit(10000);
                    secondRanOn = second.running();
                }
            }
            return tool->getParent() == nullptr;
        },
        std::chrono::seconds(60));
    ASSERT_TRUE(done) << (lines.empty() ? "" : lines.back());
    // The closed port gives two lines instead of three, as no "Close Room" comes between its
    // connect and disconnect: 3 + 2 + 3 lines in all.
    const std::vector<std::string> expected = {
        "Connect " + a + " " + std::to_string(p1), "Close Room", "Disconnect",
        "Connect " + a + " " + std::to_string(closed.port), "Disconnect",
        "Connect " + a + " " + std::to_string(p2), "Close Room", "Disconnect"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(firstExit, 0) << "the first server closed its room and left";
    EXPECT_TRUE(secondRanOn) << "the second waited for its turn";
    EXPECT_EQ(second.waitExit(10000), 0);

    const std::vector<engine::LabelTTF*> red = errors(tool);
    ASSERT_EQ(red.size(), 1u);
    EXPECT_EQ(red[0]->getString(), "Error " + a + " " + std::to_string(closed.port));
    EXPECT_FLOAT_EQ(red[0]->getPositionY(), -30.f);
    EXPECT_EQ(Util::JsonRPC::getStatus(), Util::JsonRPC::kStatusStopped);
    // The reference taken above kept the tool alive past its removal, so the running state is
    // checked after it is given back and one more step has run.
    tool->release();
    pump.step(1);
    EXPECT_FALSE(Tool::IsRunning());
}

TEST_F(CloseBattleRoomTest, NoneIsMadeWhileABattleConnectionIsOpen) {
#ifdef NDEBUG
    GTEST_SKIP() << "a development tool";
#endif
    const LoopbackPort listening(true);
    host->preBattleInitForOnline("127.0.0.1", listening.port, 0, 0, 0);
    scene->addChild(host);
    ASSERT_TRUE(pump.runUntilRealTime([] { return Util::JsonRPC::getStatus() == Util::JsonRPC::kStatusConnected; },
                                      std::chrono::seconds(10)));
    // The list is a valid one and no tool is running, which leaves the open connection as the
    // reason for the refusal.
    EXPECT_EQ(Tool::create({{"127.0.0.1", listening.port}}), nullptr);
    EXPECT_FALSE(Tool::IsRunning());
}

}  // namespace
