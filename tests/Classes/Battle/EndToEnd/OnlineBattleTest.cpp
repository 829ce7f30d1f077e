// An online battle against the development battle server, client and room in
// two processes with only the loopback socket between them: the client host
// connects with preBattleInitForOnline, declares its join (the server seats a
// CPU user beside it), reports ready, summons, and receives every command
// until the battle is finished; leaving lets the room close and the server
// exit. The client's recording of the battle plays back the same commands.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/ReplayData.h"
#include "CastleTown/PlayerInfo.h"
#include "EndToEndFixture.h"
#include "ExecutorModel.h"
#include "ScriptedBattle.h"
#include "Util/JsonValue.h"
#include "Util/net/JsonRPC.h"
#include "support/ChildProcess.h"
#include "support/RecordingHost.h"

namespace {

using battlekit::PushedCmd;
using battlekit::RecordingScene;

constexpr unsigned kPlayer = 101;
constexpr unsigned kCpu = 202;

class OnlineBattleTest : public endtoend::EndToEndFixture {};

TEST_F(OnlineBattleTest, AClientPlaysABattleAgainstTheBattleServerToItsEnd) {
    testkit::ChildProcess process(BATTLE_SERVER_PROGRAM);
    ASSERT_TRUE(
        process.start({"--port", "0", "--rate", "300", "--cpu", std::to_string(kCpu), "--count-down", "1", "--seed",
                       "5", "--deck", "10000,10010,10020,20010,20020", "--sample-areas", "--resources", packaged}));
    const std::string banner = process.readLine();
    ASSERT_EQ(banner.rfind("port ", 0), 0u) << banner;
    const int port = std::stoi(banner.substr(5));
    ASSERT_GT(port, 0);

    // The commands go on to a battle scene and its executor, as the viewer.
    CslTown::SetCurrentUserID(kPlayer);
    gBattleClientInfo.clear(kPlayer);
    gBattleClientInfo.setMode(Battle::BattleMode::Versus, Battle::SubMode::OneVsOne);
    BattleSceneBase* battleScene = endtoend::newBattleScene(kPlayer, Battle::BattleMode::Versus);
    RecordingScene scene;
    scene.setNext(battleScene);
    auto host = std::make_unique<testkit::RecordingHost>();
    BattleServerInstance::setInstance(host.get());
    host->setClientScene(&scene);
    host->getRecordReplay().ready();
    host->preBattleInitForOnline("127.0.0.1", port, 1, 1, kPlayer);
    ASSERT_NE(host->getBattleCommandLayer(), nullptr);
    EXPECT_EQ(host->getBattleServerLayer(), nullptr) << "online there is no local server";

    BattleClientReqCmd::ReqCmdDeclareJoinBattle join;
    join.userID = kPlayer;
    join.joinUserID = kPlayer;
    join.btlID = 1;
    join.roomID = 1;
    join.btlMode = 8;  // versus
    join.subMode = 1;
    join.teamIdx = 1;
    join.real = true;
    join.dmyUserName = "Player";
    join.leadUnitID = 10000;
    join.memA = 1;
    join.memB = 1;
    join.sendCmd();

    // The client's frames, until the server sends it away. Each frame
    // delivers what has arrived, then polls the socket.
    std::vector<int> deck;
    bool readySent = false;
    int startExecFrame = -1;
    const int summonsAfter[] = {3, 30, 60, 90};
    size_t nextSummon = 0;
    size_t seen = 0;
    bool leaving = false;
    for (int frame = 0; frame < 200000 && !leaving; ++frame) {
        scene.setFrame(frame);
        host->update(1.0f / 30.0f);
        battleScene->update(1.0f / 30.0f);
        const std::vector<PushedCmd>& cmds = scene.getCmds();
        int lastExec = 0;
        for (; seen < cmds.size(); ++seen) {
            const PushedCmd& cmd = cmds[seen];
            const Json::Value json = RecordingScene::json(cmd);
            lastExec = std::max(lastExec, cmd.execFrame);
            if (cmd.name == "buildDeck" && cmd.userID == kPlayer) {
                for (const Json::Value& id : Util::JsonValue::member(json, "units")) deck.push_back(id.asInt());
            } else if (cmd.name == "sys" && Util::JsonValue::getInt(json, "ev") == 1 && !readySent) {
                readySent = true;
                BattleClientReqCmd::ReqCmdSystem ready;
                ready.userID = kPlayer;
                ready.cmdIdx = 200;
                ready.sendCmd();
            } else if (cmd.name == "sys" && Util::JsonValue::getInt(json, "ev") == 2) {
                startExecFrame = cmd.execFrame;
            } else if (cmd.name == "fop") {
                leaving = true;
            }
        }
        while (startExecFrame >= 0 && !deck.empty() && nextSummon < std::size(summonsAfter) &&
               lastExec >= startExecFrame + summonsAfter[nextSummon]) {
            BattleClientReqCmd::ReqCmdSummonUnit summon;
            summon.userID = kPlayer;
            summon.id = deck[nextSummon % deck.size()];
            summon.pos = {3, static_cast<int32_t>(1 + nextSummon % 3), 0, 0};
            summon.sendCmd();
            ++nextSummon;
        }
        ASSERT_NE(Util::JsonRPC::getStatus(), Util::JsonRPC::kStatusStopped) << "the channel failed";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(leaving) << "the server never sent the client away";
    // The battle scene leaves on the forced disconnect: the room sees the
    // client go, closes, and the server leaves.
    host->setClientScene(nullptr);
    host->endOnlineBattle();
    EXPECT_EQ(process.waitExit(), 0);
    const std::string closing = process.readLine();
    EXPECT_EQ(closing.rfind("closed", 0), 0u) << closing;

    const std::vector<PushedCmd>& cmds = scene.getCmds();
    // Every numbered command came, 1, 2, 3 ... in order, the CPU user's too.
    int expected = 1;
    for (const PushedCmd& cmd : cmds) {
        if (cmd.cmdNumber == 0) continue;
        ASSERT_EQ(cmd.cmdNumber, expected) << cmd.text;
        ++expected;
    }
    EXPECT_GT(expected, 100);

    auto first = [&](auto pred) {
        for (size_t i = 0; i < cmds.size(); ++i) {
            if (pred(cmds[i], RecordingScene::json(cmds[i]))) return static_cast<int>(i);
        }
        return -1;
    };
    auto notice = [&](int ev) {
        return first([ev](const PushedCmd& c, const Json::Value& j) {
            return c.name == "sys" && Util::JsonValue::getInt(j, "ev") == ev;
        });
    };
    auto named = [&](const char* name) {
        return first([name](const PushedCmd& c, const Json::Value&) { return c.name == name; });
    };
    const std::vector<int> road = {
        first([](const PushedCmd& c, const Json::Value&) { return c.name == "acceptJoin" && c.userID == kPlayer; }),
        named("closeJoin"),
        named("buildDeck"),
        notice(1),
        notice(2),
        first([](const PushedCmd& c, const Json::Value& j) {
            return c.name == "smnU" && c.userID == kPlayer && Util::JsonValue::getUInt(j, "chrID") != 0;
        }),
        first([](const PushedCmd& c, const Json::Value& j) {
            return c.name == "smnU" && c.userID == kCpu && Util::JsonValue::getUInt(j, "chrID") != 0;
        }),
        notice(3),
        named("finishBtl"),
        named("fop")};
    for (size_t i = 0; i < road.size(); ++i) ASSERT_GE(road[i], 0) << "landmark " << i << " never arrived";
    EXPECT_TRUE(std::is_sorted(road.begin(), road.begin() + 6));
    EXPECT_LT(road[6], road[7]);
    EXPECT_TRUE(std::is_sorted(road.begin() + 7, road.end()));

    // What the client recorded plays back as it arrived.
    const unsigned size = host->getRecordedReplayDataSize();
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> bytes(size);
    ASSERT_TRUE(host->getRecordedReplayData(bytes.data(), bytes.size()));
    RecordingScene replayed;
    ASSERT_TRUE(battlekit::playReplay(bytes, replayed));
    std::vector<const PushedCmd*> live;
    int from = road[1];
    while (from > 0 && cmds[static_cast<size_t>(from)].name != "joinCBasic") --from;
    for (size_t i = static_cast<size_t>(from); i < cmds.size(); ++i) {
        if (cmds[i].name != "nop") live.push_back(&cmds[i]);
    }
    ASSERT_EQ(replayed.getCmds().size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(replayed.getCmds()[i].text, live[i]->text) << i;

    // The executor ran every numbered command once, in order, to the finish;
    // the recording watched through an executor ends in the same model.
    endtoend::drainScene(*battleScene);
    EXPECT_EQ(battleScene->getExecutor().nextCmdNumber, expected);
    EXPECT_TRUE(battleScene->getExecutor().battleFinished);
    EXPECT_NE(gBattleClientInfo.winLose, -1);
    const endtoend::ExecutorModel model = endtoend::readModel(battleScene->getExecutor());
    battleScene->release();
    host.reset();
    for (int speed : {1, 4}) {
        int next = 0;
        EXPECT_EQ(endtoend::replayThroughExecutor(bytes, speed, kPlayer, next), model) << speed;
        EXPECT_EQ(next, expected);
    }
}

}  // namespace
