// The battle scene's side of the host: what it does with each command handed
// to it, the requests it sends, and leaving the battle with or without the
// local server's replay.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"
#include "support/JsonText.h"
#include "support/RecordingHost.h"

namespace {

using Mode = Battle::BattleMode;
using CmdPtr = std::unique_ptr<BattleServerCmd::CmdBase>;

// Drives real BattleSceneBase objects against a process-wide RecordingHost and checks the state
// they end up in. Small helpers build commands from JSON text, and the tests push them into a
// scene by hand, so no room or network takes part. SceneIntakeTest installs the host, registers
// one scene with it and collects the requests sent through the command channel.
// SceneLocalReplayTest adds a local server with a short recording, to follow what disconnect()
// does with the replay. Both fixtures share the host as global state, so the order of setup and
// teardown matters.
constexpr unsigned kUser = 101;
constexpr unsigned kOther = 202;

// A command as a battle server would send it.
CmdPtr cmd(const std::string& json) {
    // EXPECT rather than ASSERT, because gtest's fatal assertions work only in functions returning
    // void. A text that cannot be turned into a command is reported with its JSON, and the null
    // still goes on to the caller.
    CmdPtr made = BattleServerCmd::CmdBase::recvCmd(json);
    EXPECT_NE(made, nullptr) << json;
    return made;
}
// The number goes into both cn and p0, so numbered(4) yields "cn":4,"exf":10,"p0":4. The queue
// tests read it back through getCmdNumber().
CmdPtr numbered(int number, int frame = 10) {
    return cmd(R"({"cmd":"sys","userID":0,"cn":)" + std::to_string(number) + R"(,"exf":)" + std::to_string(frame) +
               R"(,"ev":6,"p0":)" + std::to_string(number) + "}");
}
// The text has no cn, so the scene handles the command at once instead of queueing it. The meaning
// of the code depends on accept: code 1 with accept 1 can mark a re-entry, while with accept 0 it
// selects an error text.
CmdPtr acceptJoin(unsigned user, int accept, int code) {
    return cmd(R"({"cmd":"acceptJoin","userID":)" + std::to_string(user) + R"(,"accept":)" + std::to_string(accept) +
               R"(,"errCode":)" + std::to_string(code) + "}");
}
// The operation travels as cmdIdx, and like acceptJoin the command is unnumbered. Only operation
// 100 disconnects in these tests.
CmdPtr fop(unsigned user, int operation) {
    return cmd(R"({"cmd":"fop","userID":)" + std::to_string(user) + R"(,"cmdIdx":)" + std::to_string(operation) +
               R"(,"0":0,"1":0,"2":0})");
}

// The compact text of a JSON value (the same for signed and unsigned numbers).
std::string text(const Json::Value& json) { return Util::JsonValue::toCompactString(json); }
// Sending the expected literal through the parser and back makes spacing and key order irrelevant,
// since Json::Value keeps its members sorted by key.
std::string text(const char* json) { return text(testkit::parseJson(json)); }

// Holds copies, because the channel callback is handed only a pointer and a reference, while the
// tests look at the requests after the call has returned.
struct SentRequest {
    std::string tag;
    Json::Value json;
    unsigned userID;
};

// A process-wide host without a battle, a scene of the user registered with
// it, and the requests the host was asked to send.
class SceneIntakeTest : public ::testing::Test {
protected:
    // Global state is reset before the host is installed, so that nothing left by an earlier test
    // is seen and the reset cannot undo this setup.
    void SetUp() override {
        engine::resetAllState();
        host = std::make_unique<testkit::RecordingHost>();
        BattleServerInstance::setInstance(host.get());
        // The callback captures the fixture and is held by the host, so the host must not outlive
        // the fixture's members. TearDown() destroys it in time.
        host->setCommandChannel([this](const char* tag, const Json::Value& json, unsigned userID) {
            sent.push_back({tag, json, userID});
        });
        scene = makeScene(Mode::SiegeOffline);
        scene->setClientSceneToServerInstance();
    }
    // The scene goes first, while the host is still alive, because a scene that goes also takes
    // back its registration with the host.
    void TearDown() override {
        if (scene) scene->release();
        scene = nullptr;
        host.reset();
        engine::resetAllState();
    }
    // User and mode are set before init(). The caller owns the returned reference and has to
    // release() it. The scene is not yet registered with the host, so a test that needs this calls
    // setClientSceneToServerInstance() itself.
    static BattleSceneBase* makeScene(Mode mode) {
        auto* made = new BattleSceneBase();
        made->setUserID(kUser);
        made->setBattleMode(mode);
        EXPECT_TRUE(made->init());
        return made;
    }
    // The numbers of the queued commands, drained in the executor's order.
    std::vector<int> drain() {
        // An empty queue pops as null, which ends the loop. Each popped command is owned by the
        // loop variable and freed after its number is read.
        std::vector<int> numbers;
        while (CmdPtr next = scene->popPushedServerCmd()) numbers.push_back(next->getCmdNumber());
        return numbers;
    }

    // The fixture owns the host, and the global instance is only a raw pointer to it. Setting that
    // instance to null therefore detaches the host without destroying it.
    std::unique_ptr<testkit::RecordingHost> host;
    BattleSceneBase* scene = nullptr;
    std::vector<SentRequest> sent;
};

TEST_F(SceneIntakeTest, RegistrationFollowsTheSceneAndIsClearedOnlyForItself) {
    EXPECT_EQ(host->getClientScene(), scene);
    EXPECT_TRUE(scene->isRegisteredToServerInstance());
    // A later scene takes over; the old one clearing does not touch it.
    BattleSceneBase* next = makeScene(Mode::Versus);
    next->setClientSceneToServerInstance();
    scene->clearClientSceneFromServerInstance();
    EXPECT_EQ(host->getClientScene(), next);
    // A scene that goes never stays registered.
    next->release();
    EXPECT_EQ(host->getClientScene(), nullptr);
    // Without a host nothing happens.
    BattleServerInstance::setInstance(nullptr);
    scene->setClientSceneToServerInstance();
    EXPECT_FALSE(scene->isRegisteredToServerInstance());
}

// Command 4 is pushed before 3 yet comes out after it, so the order follows the numbers and not
// the arrival. The second 5 is kept rather than dropped, which gives a count of 6 with a highest
// number of 5.
TEST_F(SceneIntakeTest, NumberedCommandsWaitInNumberOrderForTheExecutor) {
    for (int number : {1, 2, 4, 3, 5, 5}) scene->pushServerCmd(numbered(number));
    EXPECT_EQ(scene->getPushedServerCmdCount(), 6);
    EXPECT_EQ(scene->getMaxPushedCmdNumber(), 5);
    ASSERT_NE(scene->peekPushedServerCmd(), nullptr);
    // Peeking leaves the command in the queue: the drain below still starts with 1.
    EXPECT_EQ(scene->peekPushedServerCmd()->getCmdNumber(), 1);
    EXPECT_EQ(drain(), (std::vector<int>{1, 2, 3, 4, 5, 5}));
    EXPECT_EQ(scene->getPushedServerCmdCount(), 0);
    EXPECT_EQ(scene->popPushedServerCmd(), nullptr);
    // The highest number seen stays after the queue has been drained.
    EXPECT_EQ(scene->getMaxPushedCmdNumber(), 5);
}

TEST_F(SceneIntakeTest, UnnumberedCommandsAreAnsweredAndNeverQueued) {
    for (int i = 0; i < 7; ++i) scene->update(1.f / 30.f);
    // Each update adds one to the silence count, so seven updates give 7, and the nop that follows
    // sets it back to 0.
    EXPECT_EQ(scene->getSilenceCount(), 7);
    scene->pushServerCmd(cmd(R"({"cmd":"nop","userID":0})"));
    EXPECT_EQ(scene->getSilenceCount(), 0);
    // The accepted join shows up as entry step 1 at the end, which proves that it was acted on.
    // The fop is meant for another user and has no effect, and a null command is tolerated.
    scene->pushServerCmd(acceptJoin(kUser, 1, 0));
    scene->pushServerCmd(fop(kOther, 100));
    scene->pushServerCmd(nullptr);
    EXPECT_EQ(scene->getPushedServerCmdCount(), 0);
    EXPECT_EQ(scene->getMaxPushedCmdNumber(), 0);
    EXPECT_EQ(scene->getEntryStep(), 1);
    EXPECT_FALSE(scene->isDisconnected());
}

TEST_F(SceneIntakeTest, AnAcceptedJoinMovesTheEntryStepOnlyForTheScenesUser) {
    struct Case {
        unsigned user;
        int code;
        Mode mode;
        int entryStep;
        bool reEntry;
    };
    // A re-entry needs three things together: the scene's user, code 1 and the tournament mode.
    // User 0 does not stand for everyone here, unlike in a forced disconnect, so the last row
    // stays at step 0.
    const Case cases[] = {
        {kUser, 0, Mode::SiegeOffline, 1, false},
        {kUser, 1, Mode::SiegeOffline, 1, false},  // a re-entry only means one in a tournament
        {kUser, 1, Mode::GroupChatTournament, 1, true},
        {kUser, 0, Mode::GroupChatTournament, 1, false},
        {kOther, 0, Mode::SiegeOffline, 0, false},
        {kOther, 1, Mode::GroupChatTournament, 0, false},
        {0, 0, Mode::SiegeOffline, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << " code " << c.code);
        // Each row gets its own scene, because entry step and re-entry flag would otherwise carry
        // over from the row before. It also takes the registration over from the fixture's scene.
        BattleSceneBase* fresh = makeScene(c.mode);
        fresh->setClientSceneToServerInstance();
        fresh->pushServerCmd(acceptJoin(c.user, 1, c.code));
        EXPECT_EQ(fresh->getEntryStep(), c.entryStep);
        EXPECT_EQ(fresh->isReEntryAccepted(), c.reEntry);
        EXPECT_TRUE(fresh->getErrorDialogTextID().empty());
        EXPECT_FALSE(fresh->isLeftBattle());
        EXPECT_TRUE(fresh->isRegisteredToServerInstance());
        fresh->release();
    }
}

// Code 1 and the codes 10 to 16 have texts of their own, and the other codes tried share the
// general refusal text. The rows 9 and 17 check both edges of that range, and -1 a negative code.
TEST_F(SceneIntakeTest, ARefusalKeepsTheDialogTextOfItsCodeAndLeavesTheBattle) {
    const struct {
        int code;
        const char* textID;
    } cases[] = {
        {1, "DLT_BTLERR_DIFFERENT_BATTLE_VERSION"},
        {10, "DLT_MSG_btl_tmt_not_this_tmt"},
        {11, "DLT_MSG_btl_tmt_double_parent_user"},
        {12, "DLT_MSG_btl_tmt_closed_entry"},
        {13, "DLT_MSG_btl_tmt_full_users"},
        {14, "DLT_MSG_btl_tmt_reject_by_parent"},
        {15, "DLT_MSG_btl_tmt_leave_parent"},
        {16, "DLT_MSG_btl_tmt_entry_time_over"},
        {0, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {3, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {2, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {9, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {17, "DLT_BTLERR_REJECT_TO_CONNECT"},
        {-1, "DLT_BTLERR_REJECT_TO_CONNECT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        BattleSceneBase* fresh = makeScene(Mode::GroupChatTournament);
        fresh->setClientSceneToServerInstance();
        // Opened again for every row, since the refusal closes the command layer. The assertion
        // after it makes sure that the null found at the end comes from the refusal.
        host->initBattleCommandLayerForClientOffline(kUser);
        ASSERT_NE(host->getBattleCommandLayer(), nullptr);
        fresh->pushServerCmd(acceptJoin(kUser, 0, c.code));
        EXPECT_EQ(fresh->getErrorDialogTextID(), c.textID);
        // The raw code is kept beside the text, so refusals that share the general text can still
        // be told apart.
        EXPECT_EQ(fresh->getJoinErrorCode(), c.code);
        EXPECT_EQ(fresh->getEntryStep(), 0);
        EXPECT_TRUE(fresh->isLeftBattle());
        EXPECT_FALSE(fresh->isRegisteredToServerInstance());
        EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
        fresh->release();
    }
}

// Neither another user's refusal nor one for user 0 may end this scene's battle, so the command
// layer and the registration must both survive.
TEST_F(SceneIntakeTest, ARefusalForAnotherUserIsIgnored) {
    host->initBattleCommandLayerForClientOffline(kUser);
    scene->pushServerCmd(acceptJoin(kOther, 0, 3));
    scene->pushServerCmd(acceptJoin(0, 0, 3));
    EXPECT_TRUE(scene->getErrorDialogTextID().empty());
    EXPECT_FALSE(scene->isLeftBattle());
    EXPECT_TRUE(scene->isRegisteredToServerInstance());
    EXPECT_NE(host->getBattleCommandLayer(), nullptr);
    // No refusal has ended the battle here, so the test ends it itself.
    host->endOnlineBattle();
}

// User and operation must both fit. User 0 reaches the scene with operation 100 but not with
// operation 0, and the scene's own user is not disconnected by 101.
TEST_F(SceneIntakeTest, AForcedDisconnectMarksTheSceneOnlyForItsUserOrAll) {
    const struct {
        unsigned user;
        int operation;
        bool disconnected;
    } cases[] = {
        {kUser, 100, true}, {0, 100, true}, {kOther, 100, false}, {kUser, 101, false}, {0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << " operation " << c.operation);
        BattleSceneBase* fresh = makeScene(Mode::Versus);
        fresh->pushServerCmd(fop(c.user, c.operation));
        EXPECT_EQ(fresh->isDisconnected(), c.disconnected);
        EXPECT_EQ(fresh->getPushedServerCmdCount(), 0);
        fresh->release();
    }
}

// The user is read when a request is sent, not when the scene is made: after setUserID(kOther) the
// third request carries 202, both in its JSON and as the channel's argument.
TEST_F(SceneIntakeTest, KeepAliveAndDebugRequestsAreSentForTheScenesUser) {
    scene->sendReqCmdNop();
    scene->sendReqCmdDebug(403, 10000, 3, -2);
    scene->setUserID(kOther);
    scene->sendReqCmdDebug(0, 0, 0, 0);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].tag, "ClientCmd");
    EXPECT_EQ(sent[0].userID, kUser);
    // The keep-alive goes out as a "sys" command with index 0, not under the name "nop" that the
    // server's own keep-alive uses.
    EXPECT_EQ(text(sent[0].json), text(R"({"cmd":"sys","userID":101,"cmdIdx":0,"prm0":0})"));
    EXPECT_EQ(sent[1].userID, kUser);
    EXPECT_EQ(text(sent[1].json), text(R"({"cmd":"debug","userID":101,"cmdIdx":403,"p0":10000,"p1":3,"p2":-2})"));
    EXPECT_EQ(sent[2].userID, kOther);
    EXPECT_EQ(text(sent[2].json), text(R"({"cmd":"debug","userID":202,"cmdIdx":0,"p0":0,"p1":0,"p2":0})"));
}

// A local server the test holds, with a recording of three texts.
class SceneLocalReplayTest : public SceneIntakeTest {
protected:
    void SetUp() override {
        SceneIntakeTest::SetUp();
        // The test keeps its own reference, so it can still inspect the server's recording after a
        // disconnect has made the host let go of the server.
        server = new BattleServerLayer(host.get());
        host->setBattleServerLayer(server);
        Battle::ReplayData& rec = server->getReplayData();
        rec.setRecEnabled(true);
        for (const char* text : {R"({"cmd":"joinCBasic","cnt":0,"users":[]})", R"({"cmd":"closeJoin","cn":1})",
                                 R"({"cmd":"sys","cn":2,"exf":3,"ev":2,"p0":0})"}) {
            ASSERT_TRUE(rec.appendTextProtocolToRec(std::string(text) + "\n"));
        }
        host->initBattleCommandLayerForClientOffline(kUser);
    }
    void TearDown() override {
        // The host lets go of the server before the test's reference is released, and both happen
        // before the base class destroys the host that the server was built with.
        host->setBattleServerLayer(nullptr);
        if (server) server->release();
        server = nullptr;
        SceneIntakeTest::TearDown();
    }
    BattleServerLayer* server = nullptr;
};

// Being offline is not enough: Offline, TrophyOffline and DevelopOffline keep nothing, while
// Struggle does. The check is static and needs no running battle.
TEST_F(SceneLocalReplayTest, OnlyOfflineSiegeSubdueAndStruggleBattlesKeepTheLocalReplay) {
    const struct {
        Mode mode;
        bool kept;
    } cases[] = {
        {Mode::SiegeOffline, true},   {Mode::SubdueOffline, true},  {Mode::SubdueSpecialOffline, true},
        {Mode::Struggle, true},       {Mode::SiegeOnline, false},   {Mode::SubdueOnline, false},
        {Mode::SubdueSpecialOnline, false}, {Mode::Offline, false}, {Mode::Versus, false},
        {Mode::TrophyOffline, false}, {Mode::DevelopOffline, false}, {Mode::Replay, false},
        {Mode::League, false},        {Mode::None, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        EXPECT_EQ(BattleSceneBase::isModeKeepingLocalReplay(c.mode), c.kept);
    }
}

TEST_F(SceneLocalReplayTest, DisconnectAfterAnOfflineSiegeHandsOverTheCompressedReplay) {
    // A copy, taken before leaving, because disconnect() empties the server's recording and
    // nothing would remain to compare with.
    const Battle::ReplayData recorded = server->getReplayData();
    scene->disconnect();
    EXPECT_FALSE(scene->isRegisteredToServerInstance());
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    EXPECT_EQ(host->getBattleServerLayer(), nullptr);
    EXPECT_FALSE(server->getReplayData().isEffective());
    ASSERT_TRUE(scene->hasReplayBinData());
    // Taking the bytes hands them over for good: the scene then reports none and a size of 0.
    std::vector<uint8_t> bytes = scene->takeReplayBinData();
    EXPECT_FALSE(scene->hasReplayBinData());
    EXPECT_EQ(scene->getReplayBinDataSize(), 0u);
    // Must stop the test on failure, since bytes 6 and 7 are indexed next.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(bytes[6], 'z');
    EXPECT_EQ(bytes[7], 'c');
    Battle::ReplayData loaded;
    // Loading the bytes back and comparing every text proves that the replay survives compression,
    // which the two marker bytes alone would not.
    ASSERT_TRUE(loaded.setSaveData(bytes.data(), bytes.size())) << loaded.getLastError();
    ASSERT_EQ(loaded.getProtocolCount(), recorded.getProtocolCount());
    for (size_t i = 0; i < recorded.getProtocolCount(); ++i) {
        EXPECT_EQ(loaded.getProtocolString(i), recorded.getProtocolString(i));
    }
    // Leaving again finds no server and keeps nothing new.
    scene->disconnect();
    EXPECT_FALSE(scene->hasReplayBinData());
}

TEST_F(SceneLocalReplayTest, AnEmptyRecordingOrAnotherModeHandsOverNothing) {
    // Another mode: the recording is not the scene's to take.
    BattleSceneBase* versus = makeScene(Mode::Versus);
    versus->setClientSceneToServerInstance();
    versus->disconnect();
    EXPECT_FALSE(versus->hasReplayBinData());
    // All three texts are still there, so leaving in versus mode did not touch the recording.
    EXPECT_EQ(server->getReplayData().getProtocolCount(), 3u);
    EXPECT_FALSE(versus->isRegisteredToServerInstance());
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    versus->release();

    // An empty recording has no saved form: the copy fails and is dropped.
    host->setBattleServerLayer(server);
    server->getReplayData().clearData();
    // The versus scene took the registration over and then cleared it, so this scene leaves
    // unregistered. The mode decides about the replay, not the registration, so the empty
    // recording is what is tested here.
    scene->disconnect();
    EXPECT_FALSE(scene->hasReplayBinData());
    EXPECT_TRUE(scene->takeReplayBinData().empty());
}

// A scene whose result layer takes the replay it is offered.
class OfferingScene : public BattleSceneBase {
public:
    // Returns true to accept the offer, and counts the calls so a repeated offer would be noticed.
    // Accepting does not remove the bytes from the scene, as the test below checks.
    bool giveReplayDataToResultLayer() override {
        ++offers;
        return true;
    }
    int offers = 0;
};

TEST_F(SceneLocalReplayTest, TheReplayIsOfferedAndOnlyTheRegisteredSceneEndsTheBattle) {
    // Built by hand because makeScene() creates only the base class. It is deliberately never
    // registered, so the fixture's scene remains the host's client scene.
    auto* stale = new OfferingScene();
    stale->setUserID(kUser);
    stale->setBattleMode(Mode::SiegeOffline);
    ASSERT_TRUE(stale->init());
    // The stale scene is not registered: it keeps and offers the replay but
    // leaves the registered scene's channel open.
    stale->disconnect();
    EXPECT_EQ(stale->offers, 1);
    EXPECT_TRUE(stale->hasReplayBinData());
    EXPECT_EQ(host->getClientScene(), scene);
    EXPECT_NE(host->getBattleCommandLayer(), nullptr);
    // With nothing left to keep, no offer, and the kept bytes stay.
    stale->disconnect();
    EXPECT_EQ(stale->offers, 1);
    EXPECT_TRUE(stale->hasReplayBinData());
    // The registered scene has no recording left to take, but its disconnect still clears the
    // registration and closes the command layer.
    scene->disconnect();
    EXPECT_EQ(host->getClientScene(), nullptr);
    EXPECT_EQ(host->getBattleCommandLayer(), nullptr);
    stale->release();
}

}  // namespace
