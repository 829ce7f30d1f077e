// The local battle server: the fixed step, the command numbering and frame,
// the replay record, the client requests from the channel and the world
// rebuilt for a next match.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../Room/RoomFixture.h"
#include "Battle/Protocol/BattleCommandLayer.h"
#include "engine/base/AutoreleasePool.h"

namespace {

using Room = BtlServer::BattleServerFacilitator;
// One simulation step in seconds; the limits below are multiples of it, so 0.1f is three steps.
constexpr float kStep = 1.0f / 30.0f;

// Gives the shared room fixture its own suite name; server, host, room() and world() are inherited
// from it.
class LocalServerTest : public roomtest::RoomFixture {};

// Each case feeds a list of frame times and checks the steps taken and the time carried over. Two
// steps need three steps of time in hand: at 15 per second the first frame holds 2 and runs 1,
// leaving 1, then 1 + 2 = 3 runs 2 and again leaves 1. The 0.2 frame holds six steps, runs two and
// keeps two, so the excess is dropped. With no time a step still runs, and the debt stops at one
// step.
TEST_F(LocalServerTest, TheFixedStepTakesOneOrTwoStepsAsTheAccumulatorDecides) {
    struct Case {
        const char* name;
        std::vector<float> dts;
        std::vector<int> steps;
        std::vector<float> left;  // the accumulator after each frame
    };
    const Case cases[] = {
        {"steady 30 per second", {kStep, kStep, kStep}, {1, 1, 1}, {0.f, 0.f, 0.f}},
        {"one long frame", {0.2f, kStep, kStep, kStep}, {2, 2, 1, 1}, {2 * kStep, kStep, kStep, kStep}},
        {"no time at all", {0.f, 0.f}, {1, 1}, {-kStep, -kStep}},
        {"15 per second", {2 * kStep, 2 * kStep, 2 * kStep}, {1, 2, 2}, {kStep, kStep, kStep}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilds the room by hand so that no accumulator or frame count passes from one case to
        // the next; the pair leaves a set-up fixture for the framework's own TearDown.
        TearDown();
        SetUp();
        const int framesBefore = world().getCurrentFrame();
        int total = 0;
        for (size_t i = 0; i < c.dts.size(); ++i) {
            EXPECT_EQ(server->updateBattle(c.dts[i]), c.steps[i]) << i;
            EXPECT_NEAR(server->getTimeAccumulator(), c.left[i], 1e-6f) << i;
            total += c.steps[i];
        }
        EXPECT_EQ(server->getStepCount(), total);
        EXPECT_EQ(world().getCurrentFrame(), framesBefore + total) << "one room frame per step";
    }
}

// The three frames run on the same server, so the later ones also start with time carried over
// from the earlier ones.
TEST_F(LocalServerTest, AtMostTwoStepsHoweverLongTheFrame) {
    for (float dt : {0.5f, 3.0f, 100.0f}) {
        EXPECT_EQ(server->updateBattle(dt), 2) << dt;
        EXPECT_LE(server->getTimeAccumulator(), 0.1f);
    }
}

TEST_F(LocalServerTest, CommandsAreNumberedFromOneAndStampedWithTheRoomFrame) {
    server->update(kStep);
    server->update(kStep);
    // Drops what the two updates sent, so the indices below count from the start command.
    clearSent();
    room().sendStartBattle();
    room().sendCountDown(3);
    room().sendNop();
    const auto& cmds = host->getSentServerCmds();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(Util::JsonValue::getInt(cmds[0].json, "cn"), 1);
    EXPECT_EQ(Util::JsonValue::getInt(cmds[1].json, "cn"), 2);
    EXPECT_EQ(Util::JsonValue::getInt(cmds[2].json, "cn"), 0) << "the heartbeat takes no number";
    for (const auto& cmd : cmds) EXPECT_EQ(Util::JsonValue::getInt(cmd.json, "exf"), 2) << cmd.name;
    // The counter holds the next number to give: after 1 and 2 it stands at 3, and the heartbeat
    // did not move it.
    EXPECT_EQ(server->getCmdNumber(), 3);
    // Resets both the numbering, to 1, and the frame, to 0.
    room().initServerCmdIndex();
    EXPECT_EQ(server->getCmdNumber(), 1);
    EXPECT_EQ(server->getCurrentFrame(), 0);
}

TEST_F(LocalServerTest, TheReplayRecordTakesCommandsOnlyWhileItRecords) {
    // Sent before recording is switched on, so it must not turn up in the record later either: the
    // count below is 2, not 3.
    room().sendStartBattle();
    EXPECT_EQ(server->getReplayData().getProtocolCount(), 0u);
    server->getReplayData().setRecEnabled(true);
    room().sendCountDown(2);
    room().sendCountDown(1);
    ASSERT_EQ(server->getReplayData().getProtocolCount(), 2u);
    EXPECT_NE(server->getReplayData().getProtocolString(0).find("\"sys\""), std::string::npos);
}

// Follows a request from the channel's queue, through update(), into the room's request count.
TEST_F(LocalServerTest, ClientRequestsFromTheChannelReachTheRoom) {
    BattleCommandLayer* channel = BattleCommandLayer::createForClientOffline(kUserA);
    ASSERT_NE(channel, nullptr);
    channel->retain();
    BattleServerLayer* local = BattleServerLayer::createWithBattleCommandLayer(host.get(), channel);
    ASSERT_NE(local, nullptr);
    local->retain();
    // Both objects were retained first, so they outlive the pool's references, and the release
    // further down can then end the layer.
    engine::AutoreleasePool::current().clear();
    EXPECT_TRUE(local->getFacilitator().isActive());

    BattleClientReqCmd::ReqCmdSystem request;
    request.userID = kUserA;
    channel->addCommand(Battle::COMMAND_CLIENTCMD, request.toJson(), 1, kUserA);
    // Not a request: dropped.
    channel->addCommand(Battle::COMMAND_CLIENTCMD, Json::Value("nonsense"), 2, kUserA);
    channel->update(0);
    EXPECT_EQ(local->getFacilitator().getRequestCount(), 1);
    // A null message must leave the count alone.
    local->callback_ClientCmd(nullptr);
    EXPECT_EQ(local->getFacilitator().getRequestCount(), 1);

    // Gone, it is no longer called.
    local->release();
    // Nothing is asserted here: the test passes if delivering to the departed layer does no harm.
    channel->addCommand(Battle::COMMAND_CLIENTCMD, request.toJson(), 3, kUserA);
    channel->update(0);
    channel->release();
}

TEST_F(LocalServerTest, ANextMatchGetsANewWorldWhoseFrameCounterRunsOn) {
    for (int i = 0; i < 40; ++i) server->update(kStep);
    const int frame = world().getCurrentFrame();
    // Taken by value, because the world it is read from is about to be replaced.
    const Battle::FieldInfo field = world().getFieldInfo();
    server->setContinuanceReset(true);
    // This one update consumes the flag, replaces the world and still takes its step, so the
    // counter goes from 40 steps' worth to one more instead of restarting.
    server->update(kStep);
    EXPECT_FALSE(server->isContinuanceReset());
    EXPECT_EQ(world().getCurrentFrame(), frame + 1);
    EXPECT_EQ(world().getFieldInfo().iGlac, field.iGlac);
    EXPECT_EQ(world().getFieldInfo().btlSec, field.btlSec);
    // The new world must be tied to the same host and room as the old one.
    EXPECT_EQ(world().getServerInstance(), host.get());
    EXPECT_EQ(world().getFacilitator(), &room());
    server->update(kStep);
    EXPECT_EQ(world().getCurrentFrame(), frame + 2);
}

}  // namespace
