/*
 * Drives a battle host by hand and checks which command texts reach its client scene, on which
 * host frame, and what its recorder keeps. Commands arrive by one of three ways: handed straight
 * to the host as a server message, read from a replay as update() advances a clock, or sent
 * through a loop-back channel and delivered by frameProcess(). They end in a scene that only notes
 * them, so timing and order can be compared exactly. Recording needs a client scene, then ready(),
 * then a closeJoin command. Starting a replay resets its speed, so tests that want another speed
 * set it after the start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleCommandLayer.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleClientSceneInterface.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"
#include "support/RecordingHost.h"

namespace {

// A battle scene that only notes what it is given and when.
class RecordingScene : public BattleClientSceneInterface {
public:
    // One noted command: its name, the frame it is stamped with, and the host frame that was
    // current when it was pushed. Comparing the last two shows how the playback clock maps onto
    // host frames.
    struct Push {
        std::string name;
        int execFrame;
        int hostFrame;
    };
    // The command is owned here and destroyed on return, so its name and frame are copied out
    // first. With holdPushes set, each push also raises the unexecuted count, which nothing in
    // this class lowers again; a test sets it by hand to play the part of a scene catching up.
    void pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) override {
        pushes.push_back({cmd->getCmdName(), cmd->getExecFrame(), hostFrame});
        if (holdPushes) ++unexecuted;
    }
    // The host asks this before it passes on a forced disconnect, and holds that command back
    // while the answer is above zero.
    int getPushedServerCmdCount() const override { return unexecuted; }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Push& p : pushes) out.push_back(p.name);
        return out;
    }

    std::vector<Push> pushes;
    // Advanced by the fixture's step() only. Tests that let the engine pump run the host leave it
    // at 0, so they check push counts and not frames.
    int hostFrame = 0;
    bool holdPushes = false;
    int unexecuted = 0;
};

// Builds a notice stamped with frame exf. With ev 5 it is the frame-sync notice, and p0 is then
// the frame it announces. The text ends in a newline, as recorded entries do, so it can be
// compared with a recording unchanged.
std::string sys(int exf, int ev = 2, int p0 = 0) {
    return R"({"cmd":"sys","cn":1,"exf":)" + std::to_string(exf) + R"(,"ev":)" + std::to_string(ev) + R"(,"p0":)" +
           std::to_string(p0) + "}\n";
}
std::string nop(int exf) { return R"({"cmd":"nop","exf":)" + std::to_string(exf) + "}\n"; }
// The default op, 100, is the disconnect that playback holds back while the scene has unexecuted
// commands; another value, such as 7, goes through without waiting.
std::string fop(int exf, int op = 100) {
    return R"({"cmd":"fop","exf":)" + std::to_string(exf) + R"(,"cmdIdx":)" + std::to_string(op) + "}\n";
}
// A user list with one user in team 1, so the user's number tells afterwards which list was kept.
// It has no closing newline, and neither has kCloseJoin; the recorder adds one, which is why
// expected texts append it.
std::string join(unsigned firstUser) {
    return R"({"cmd":"joinCBasic","cn":1,"exf":0,"cnt":1,"users":[{"userID":)" + std::to_string(firstUser) +
           R"(,"teamIdx":1}]})";
}
const char* kCloseJoin = R"({"cmd":"closeJoin","cn":2,"exf":0})";

BattleCommand serverMessage(const std::string& param) { return BattleCommand(0, Battle::COMMAND_SERVERCMD, param, 1); }

// Recording must be enabled before texts are appended. Entries are not checked for being commands
// here: "garbage" is accepted too, and is only found to give no command when playback reads it.
Battle::ReplayData replayOf(const std::vector<std::string>& texts) {
    Battle::ReplayData data;
    data.setRecEnabled(true);
    for (const std::string& t : texts) EXPECT_TRUE(data.appendTextProtocolToRec(t));
    return data;
}

// The host is declared after the client scene, so it is destroyed first and its pointer to that
// scene stays valid for its whole life. No scene is set at the start; a test that wants commands
// delivered calls setClientScene itself.
class BattleHostTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = startScene();
    }
    // Hands the text to the host directly, with no channel set up. The message lives on the stack,
    // so it is valid only during the call.
    void receive(const std::string& param) {
        BattleCommand message = serverMessage(param);
        host.callbackClient_ReceiveBattleCommand(&message);
    }
    // One host frame of playback, numbered from 1.
    void step() {
        ++client.hostFrame;
        host.update(1.f / 30.f);
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) step();
    }

    engine::Scene* scene = nullptr;
    RecordingScene client;
    testkit::RecordingHost host;
};

// The recorder is readied and gets the full join and closeJoin sequence, so the missing scene is
// the one thing that keeps the recording from starting.
TEST_F(BattleHostTest, CommandsWithoutASceneAreDroppedAndNotRecorded) {
    host.getRecordReplay().ready();
    receive(join(7));
    receive(kCloseJoin);
    receive(sys(3));
    EXPECT_TRUE(client.pushes.empty());
    EXPECT_FALSE(host.getRecordReplay().isRecording());
    EXPECT_EQ(host.getRecordedReplayDataSize(), 0u);
}

TEST_F(BattleHostTest, MessagesThatGiveNoCommandAreDropped) {
    host.setClientScene(&client);
    host.callbackClient_ReceiveBattleCommand(nullptr);
    for (const char* text : {"", "not json", "[1,2]", R"({"cmd":"noSuchCmd"})", R"({"cmd":5})"}) {
        SCOPED_TRACE(text);
        receive(text);
    }
    EXPECT_TRUE(client.pushes.empty());
    // A good command after the bad ones shows that none of them left the host unable to receive.
    receive(sys(3));
    EXPECT_EQ(client.names(), std::vector<std::string>{"sys"});
}

// Before closeJoin only the latest user list is held, aside from the data, so the size stays 0.
// closeJoin then writes that list and itself, and everything later follows. Of the seven commands
// pushed here, five are recorded: sys(1) and join(7) are lost, and join(9), coming later, is added
// without replacing join(8).
TEST_F(BattleHostTest, RecordingHoldsTheLastUserListThenEverythingFromCloseJoin) {
    host.setClientScene(&client);
    host.getRecordReplay().ready();
    receive(sys(1));
    receive(join(7));
    receive(join(8));  // replaces the earlier list
    EXPECT_EQ(host.getRecordedReplayDataSize(), 0u);
    receive(kCloseJoin);
    receive(sys(5));
    receive(join(9));  // recorded like any command once recording
    receive(nop(6));

    EXPECT_EQ(client.names(), (std::vector<std::string>{"sys", "joinCBasic", "joinCBasic", "closeJoin", "sys",
                                                         "joinCBasic", "nop"}));
    const Battle::ReplayData* data = host.getRecordReplay().getData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(host.getRecordReplay().isRecording());
    const std::vector<std::string> expected = {join(8) + "\n", std::string(kCloseJoin) + "\n", sys(5),
                                               join(9) + "\n", nop(6)};
    ASSERT_EQ(data->getProtocolCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(data->getProtocolString(i), expected[i]) << i;

    // Saved in both forms, the recording loads back to the same texts.
    for (bool compress : {false, true}) {
        SCOPED_TRACE(compress ? "compressed" : "plain");
        // Compression changes the recorder's own data in place, so the plain form has to be saved
        // in the first pass. Byte 6 of the saved data tells the two forms apart.
        if (compress) host.getRecordReplay().getData()->compressAppendedData();
        const unsigned size = host.getRecordedReplayDataSize();
        ASSERT_GT(size, 0u);
        std::vector<uint8_t> bytes(size);
        ASSERT_TRUE(host.getRecordedReplayData(bytes.data(), bytes.size()));
        EXPECT_EQ(bytes[6], compress ? 'z' : 'c');
        Battle::ReplayData loaded;
        ASSERT_TRUE(loaded.setSaveData(bytes.data(), bytes.size())) << loaded.getLastError();
        ASSERT_EQ(loaded.getProtocolCount(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(loaded.getProtocolString(i), expected[i]);
        std::vector<unsigned> team;
        // Both join(8) and join(9) put a user in team 1, yet the lookup gives one user, 8: the
        // list at the head of the recording is the one that counts.
        EXPECT_EQ(loaded.getUserIDWithTeamIndex(team, 1), 1);
        EXPECT_EQ(team, std::vector<unsigned>{8});
    }
}

TEST_F(BattleHostTest, RecorderReadiedButNoCloseJoinRecordsNothing) {
    host.setClientScene(&client);
    host.getRecordReplay().ready();
    receive(join(7));
    receive(sys(1));
    EXPECT_FALSE(host.getRecordReplay().isRecording());
    EXPECT_FALSE(host.getRecordReplay().isEffective());
    EXPECT_EQ(host.getRecordedReplayDataSize(), 0u);
    std::vector<uint8_t> bytes(256);
    // The 256-byte buffer is there to show that the call fails for want of a recording, not for
    // want of room.
    EXPECT_FALSE(host.getRecordedReplayData(bytes.data(), bytes.size()));
    // Without ready() nothing is kept at all.
    BattleServerInstance bare;
    bare.setClientScene(&client);
    BattleCommand close = serverMessage(kCloseJoin);
    bare.callbackClient_ReceiveBattleCommand(&close);
    EXPECT_EQ(bare.getRecordReplay().getData(), nullptr);
    EXPECT_EQ(bare.getRecordedReplayDataSize(), 0u);
}

// The recording is first made effective by a list and closeJoin, so clear() has data, a held list
// and a running state to drop. The command received afterwards must not start a recording again.
TEST_F(BattleHostTest, RecorderClearForgetsEverything) {
    host.setClientScene(&client);
    auto& rec = host.getRecordReplay();
    rec.ready();
    receive(join(7));
    receive(kCloseJoin);
    ASSERT_TRUE(rec.isEffective());
    rec.clear();
    EXPECT_EQ(rec.getData(), nullptr);
    EXPECT_TRUE(rec.getJoinText().empty());
    EXPECT_FALSE(rec.isRecording());
    receive(sys(4));
    EXPECT_EQ(host.getRecordedReplayDataSize(), 0u);
}

// Playback: which commands reach the scene on which host frame.
struct PlaybackCase {
    const char* name;
    std::vector<std::string> texts;
    // Clock steps per host frame. At 0 the clock does not move, so nothing falls due.
    int speed;
    int frames;
    // Host frames on which each expected command is pushed, with its name.
    std::vector<std::pair<std::string, int>> pushes;
};

// A step pushes what is due, then advances the clock. With a first stamp of 120 the clock starts
// at 115, so frame 6 finds it at 120 and pushes; a stamp of 125 follows on frame 11. At speed 3
// frame 2 covers 118 to 120 and frame 6 covers 130 to 132. In the frame-sync case stamps 100 and
// 400 are pushed only 50 host frames apart, and the entry stamped 360 waits behind the one stamped
// 400 because entries keep their order.
TEST_F(BattleHostTest, PlaybackPushesEachCommandOnItsHostFrame) {
    const PlaybackCase cases[] = {
        {"first command at 120 waits five steps", {sys(120), sys(120), sys(125)}, 1, 20,
         {{"sys", 6}, {"sys", 6}, {"sys", 11}}},
        {"nop is never pushed", {sys(120), nop(120), nop(121), sys(121)}, 1, 20, {{"sys", 6}, {"sys", 7}}},
        {"frame-sync notice moves the clock on",
         {sys(100), sys(400, 5, 400), sys(360)},
         1,
         60,
         {{"sys", 6}, {"sys", 56}, {"sys", 56}}},
        {"frame-sync notice never moves the clock back",
         {sys(100), sys(101, 5, 60), sys(102)},
         1,
         20,
         {{"sys", 6}, {"sys", 7}, {"sys", 8}}},
        {"three steps per frame", {sys(120), sys(130)}, 3, 8, {{"sys", 2}, {"sys", 6}}},
        {"speed 0 stands still", {sys(120), sys(120)}, 0, 50, {}},
        // The bad entry costs the step it was read in.
        {"an entry that gives no command is skipped", {sys(120), "garbage", sys(122)}, 1, 20,
         {{"sys", 6}, {"sys", 8}}},
        {"a first entry with no command leaves the clock at 0", {"garbage", sys(3)}, 1, 10, {{"sys", 4}}},
        {"forced disconnect with nothing held goes at once", {sys(120), fop(120)}, 1, 10, {{"sys", 6}, {"fop", 6}}},
    };
    for (const PlaybackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning in place keeps the address the host was given and puts hostFrame back to 0, so
        // each case counts its frames from 1.
        client = RecordingScene();
        host.setClientScene(&client);
        Battle::ReplayData replay = replayOf(c.texts);
        host.startReplayData(&replay);
        // This has to follow startReplayData, which sets the speed back to 1.
        host.setReplaySpeed(c.speed);
        steps(c.frames);
        std::vector<std::pair<std::string, int>> got;
        for (const RecordingScene::Push& p : client.pushes) got.emplace_back(p.name, p.hostFrame);
        EXPECT_EQ(got, c.pushes);
        // The replay data belongs to this pass of the loop and the host keeps only its address, so
        // playback is ended before the data goes out of scope.
        host.endOnlineBattle();
    }
}

// The position counts entries read, not entries pushed: one entry is read ahead and waits as the
// pending command until its frame comes. So the position is 1 while the first command still waits,
// and 2 as soon as it has been pushed and the entry stamped 200 has taken its place.
TEST_F(BattleHostTest, PlaybackClockStartsFiveBeforeTheFirstCommand) {
    host.setClientScene(&client);
    Battle::ReplayData replay = replayOf({sys(120), sys(200)});
    host.setReplaySpeed(7);
    host.startReplayData(&replay);
    EXPECT_EQ(host.getReplaySpeed(), 1);
    EXPECT_EQ(host.getReplaySource(), &replay);
    step();
    EXPECT_EQ(host.getReplayFrame(), 116);  // 115 after the first read, then one step
    EXPECT_EQ(host.getReplayPosition(), 1);
    steps(4);
    EXPECT_TRUE(client.pushes.empty());
    step();
    ASSERT_EQ(client.pushes.size(), 1u);
    EXPECT_EQ(host.getReplayPosition(), 2);
    ASSERT_NE(host.getPendingReplayCmd(), nullptr);
    EXPECT_EQ(host.getPendingReplayCmd()->getExecFrame(), 200);

    host.setReplaySpeed(0);
    const int frozen = host.getReplayFrame();
    steps(10);
    EXPECT_EQ(host.getReplayFrame(), frozen);
    host.setReplaySpeed(1);
    steps(200);
    EXPECT_EQ(client.pushes.size(), 2u);
    // Past the last entry the clock runs on and nothing more is pushed.
    const int after = host.getReplayFrame();
    steps(3);
    EXPECT_EQ(host.getReplayFrame(), after + 3);
    EXPECT_EQ(client.pushes.size(), 2u);
}

// Both sys commands go out on frame 6 and stay unexecuted, so the disconnect due on the same frame
// waits, and sys(121) waits behind it. A count of 1 on frame 12 still holds it; at 0 on frame 13
// the disconnect and sys(121) go out together, in their recorded order.
TEST_F(BattleHostTest, ForcedDisconnectWaitsUntilTheSceneHasRunEverythingBefore) {
    host.setClientScene(&client);
    client.holdPushes = true;
    Battle::ReplayData replay = replayOf({sys(120), sys(120), fop(120), sys(121)});
    host.startReplayData(&replay);
    steps(6);
    EXPECT_EQ(client.names(), (std::vector<std::string>{"sys", "sys"}));
    steps(5);
    EXPECT_EQ(client.pushes.size(), 2u);  // held while two are unexecuted
    ASSERT_NE(host.getPendingReplayCmd(), nullptr);
    EXPECT_NE(host.getPendingReplayCmd()->classCmdForcedOperation(), nullptr);
    client.unexecuted = 1;
    step();
    EXPECT_EQ(client.pushes.size(), 2u);
    client.unexecuted = 0;
    client.holdPushes = false;
    step();
    EXPECT_EQ(client.names(), (std::vector<std::string>{"sys", "sys", "fop", "sys"}));
    EXPECT_EQ(client.pushes[2].hostFrame, 13);
    // A forced operation other than disconnect is not held.
    client = RecordingScene();
    client.holdPushes = true;
    host.setClientScene(&client);
    Battle::ReplayData other = replayOf({sys(120), fop(120, 7)});
    host.startReplayData(&other);
    steps(6);
    EXPECT_EQ(client.names(), (std::vector<std::string>{"sys", "fop"}));
}

// The replay has four entries but three are recorded, since playback never pushes a nop and so has
// none to record. A nop that is received as a message is recorded.
TEST_F(BattleHostTest, PlaybackIsRecordedLikeReceivedCommands) {
    host.setClientScene(&client);
    host.getRecordReplay().ready();
    Battle::ReplayData replay = replayOf({join(4), kCloseJoin, sys(3), nop(3)});
    host.startReplayData(&replay);
    steps(10);
    const Battle::ReplayData* data = host.getRecordReplay().getData();
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->getProtocolCount(), 3u);
    EXPECT_EQ(data->getProtocolString(0), join(4) + "\n");
    EXPECT_EQ(data->getProtocolString(2), sys(3));
}

// After three steps the clock is at 118 and sys(120) is already read and pending. Ending the
// battle must drop that command as well as the source, or it would still be pushed two frames
// later.
TEST_F(BattleHostTest, EndingTheBattleStopsPlayback) {
    host.setClientScene(&client);
    Battle::ReplayData replay = replayOf({sys(120), sys(130)});
    host.startReplayData(&replay);
    steps(3);
    host.endOnlineBattle();
    EXPECT_EQ(host.getReplaySource(), nullptr);
    EXPECT_EQ(host.getPendingReplayCmd(), nullptr);
    steps(20);
    EXPECT_TRUE(client.pushes.empty());
}

// Sending only queues a command; frameProcess delivers it. Unlike playback, the channel passes a
// nop on to the scene. Once the battle has ended there is no channel, and a command sent then
// reaches nobody.
TEST_F(BattleHostTest, LoopBackChannelCarriesSentCommandsToTheScene) {
    host.setClientScene(&client);
    host.initBattleCommandLayerForClientOffline(5);
    BattleCommandLayer* layer = host.getBattleCommandLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), &host);
    EXPECT_FALSE(layer->isOnline());
    // A second set-up keeps the channel.
    host.initBattleCommandLayerForClientOnline(nullptr, 0, 0, 0, 6);
    EXPECT_EQ(host.getBattleCommandLayer(), layer);

    host.sendServerCmd(testkit::parseJson(sys(9)));
    host.sendServerCmd(testkit::parseJson(nop(9)));
    EXPECT_TRUE(client.pushes.empty());  // queued until the next delivery
    host.frameProcess(1.f / 30.f);
    EXPECT_EQ(client.names(), (std::vector<std::string>{"sys", "nop"}));
    EXPECT_EQ(host.getSentServerCmds().size(), 2u);

    host.endOnlineBattle();
    EXPECT_EQ(host.getBattleCommandLayer(), nullptr);
    EXPECT_FALSE(host.hasCommandChannel());
    host.sendServerCmd(testkit::parseJson(sys(10)));
    host.frameProcess(1.f / 30.f);
    EXPECT_EQ(client.pushes.size(), 2u);
}

// Without a server layer there is no room to pause, so setPause(true) has no effect, and no room
// that could keep the battle from closing.
TEST_F(BattleHostTest, WithoutALocalServerTheRoomQueriesAnswerEmpty) {
    EXPECT_TRUE(host.isEnableClose());
    EXPECT_FALSE(host.isPaused());
    host.setPause(true);
    EXPECT_FALSE(host.isPaused());
    EXPECT_EQ(host.getBattleServerFacilitatorPtr(), nullptr);
    EXPECT_EQ(host.getBattleDataPtr(), nullptr);
    EXPECT_EQ(host.getBattleServerLayer(), nullptr);
    EXPECT_NE(host.SVDB(), nullptr);  // the host's own user table
}

TEST_F(BattleHostTest, CreatedHostIsTheProcessWideOneUntilItGoes) {
    // The registered host is cleared first, so the checks below can only see what create() itself
    // registers.
    BattleServerInstance::setInstance(nullptr);
    BattleServerInstance* made = BattleServerInstance::create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(BattleServerInstance::getInstanceQQ(), made);
    made->retain();
    made->release();  // the autorelease pool still holds one
    // The scene becomes a second holder beside the autorelease pool. Removing the host from its
    // parent and letting the pool drain drops both, and the end of the host clears the
    // process-wide pointer.
    scene->addChild(made);
    made->removeFromParent();
    pump.step();  // the pool lets it go
    EXPECT_EQ(BattleServerInstance::getInstanceQQ(), nullptr);
}

// The engine's own frames drive the host here, with the same timing as direct updates: nothing in
// five frames, the first command on the sixth. Attaching to another scene moves the host out of
// the old one, and the playback clock survives both moves, so sys(121) is pushed on the next
// frame.
TEST_F(BattleHostTest, AttachedHostRunsEveryEngineFrameUnderItsScene) {
    BattleServerInstance* made = BattleServerInstance::create();
    ASSERT_NE(made, nullptr);
    made->setClientScene(&client);
    made->attachToScene(scene);
    EXPECT_EQ(made->getParent(), scene);
    Battle::ReplayData replay = replayOf({sys(120), sys(121)});
    made->startReplayData(&replay);
    pump.step(5);
    EXPECT_TRUE(client.pushes.empty());
    pump.step();
    EXPECT_EQ(client.pushes.size(), 1u);
    // Shown under the next scene, it keeps running.
    engine::Scene* next = engine::Scene::create();
    made->attachToScene(next);
    EXPECT_EQ(made->getParent(), next);
    EXPECT_TRUE(scene->getChildren().empty());
    made->attachToScene(scene);
    pump.step();
    EXPECT_EQ(client.pushes.size(), 2u);
    made->setClientScene(nullptr);
    made->removeFromParent();
}

// A scene that leaves the battle when told to disconnect, as battle scenes do.
class LeavingScene : public RecordingScene {
public:
    explicit LeavingScene(BattleServerInstance& h) : host(h) {}
    void pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) override {
        // Read before the command is moved away, as the pointer is empty afterwards. Any forced
        // operation counts as a reason to leave here, not only a disconnect.
        const bool leave = cmd->classCmdForcedOperation() != nullptr;
        RecordingScene::pushServerCmd(std::move(cmd));
        if (leave) host.endOnlineBattle();
    }
    BattleServerInstance& host;
};

// The scene calls endOnlineBattle from inside the push, while the host is still in its playback
// step. The second sys(120) is due in that same step, so the host has to notice after the push
// that its source is gone and must not read on.
TEST_F(BattleHostTest, SceneEndingTheBattleDuringPlaybackStopsItCleanly) {
    LeavingScene leaving(host);
    host.setClientScene(&leaving);
    Battle::ReplayData replay = replayOf({sys(120), fop(120), sys(120), sys(121)});
    host.startReplayData(&replay);
    steps(10);
    EXPECT_EQ(leaving.names(), (std::vector<std::string>{"sys", "fop"}));
    EXPECT_EQ(host.getReplaySource(), nullptr);
}

}  // namespace
