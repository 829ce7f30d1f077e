// The battle result layer frame by frame against the fake game server: the
// request of each mode and its body, the answer's result text and replay
// ID, the upload, the logos with their sounds, the screen by mode after its
// wait, the leader choice, and the roads through errors; and the scene that
// makes the layer at the finish.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Animation/AnmNode.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/UISelectLeader.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/UnitInfo.h"
#include "GUI/ErrorDialog.h"
#include "ResultFixture.h"
#include "Util/SaveData.h"
#include "libs/LibPlatformMisc/UriEncode.h"

namespace resulttest {
namespace {

using Mode = Battle::BattleMode;
using BtlClient::UIResultBase;
using Kind = BattleResultLayer::ScreenKind;

// Runs the result layer from its opening to the player's exit and checks its steps, logos, screens
// and the requests that reach the fake server. A test sets up gBattleClientInfo and the server's
// answers, calls open, hands over a result text or replay bytes, then runs frames or real time
// until getStep reaches a number. In these tests step 3 follows the request, 5 and 6 belong to the
// logos, 7 has the screen open, 8 is the leader choice and 10 is the end. The second fixture
// checks that the battle scene makes the layer and passes it the text.
class ResultLayerTest : public ResultTest {
protected:
    void TearDown() override {
        // Gives back the reference taken in open, and does so before the base fixture takes the
        // engine down.
        if (layer) layer->release();
        layer = nullptr;
        ResultTest::TearDown();
    }
    TestLayer* open(Mode mode, int winLose, bool timesUp = false) {
        gBattleClientInfo.setMode(mode, Battle::SubMode::OneVsOne);
        layer = TestLayer::create(winLose, timesUp);
        EXPECT_NE(layer, nullptr);
        // The test's own reference keeps the layer valid after it has left the scene, as when a
        // test calls removeFromParent.
        layer->retain();
        scene->addChild(layer, 25);
        return layer;
    }
    // Waits in real time, for steps that depend on an answer from the server. It compares with >=
    // because the layer may pass over a number, as when it goes from 1 to 3.
    bool untilStep(int step, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return net.runUntilRealTime([&] { return layer->getStep() >= step; }, limit);
    }
    // Frames, one by one, until the step; the frames it took, -1 past `max`.
    int framesUntilStep(int step, int max = 400) {
        // The step is read before each frame, so a step already reached costs 0 frames. When the
        // limit runs out, max + 1 frames have run, and the -1 fails the callers' checks against 0.
        for (int n = 0; n <= max; ++n) {
            if (layer->getStep() >= step) return n;
            pump.step();
        }
        return -1;
    }
    std::vector<testkit::GameEnvelope> withAct(const std::string& act) const {
        std::vector<testkit::GameEnvelope> found;
        // Only envelopes with a body for the named action are taken, so other traffic does not
        // disturb the counts the tests make.
        for (const auto& e : server.envelopes())
            if (!e.action(act).isNull()) found.push_back(e);
        return found;
    }
    std::vector<ErrorDialog*> layerDialogs() const { return layer->getChildrenOfType<ErrorDialog>(); }
    // The zero byte would cut the recording short if it were handled as a C string. Ten bytes also
    // make base64 text that ends in two equals signs, so the upload shows whether the text is
    // escaped afterwards.
    static std::vector<uint8_t> replayBytes() { return {'c', 'd', 0x00, 0xff, 0xfb, '+', '/', '=', ' ', '&'}; }

    TestLayer* layer = nullptr;
};

TEST_F(ResultLayerTest, AnOnlineSiegeSendsNothingAndOpensItsScreenThirtyFourUpdatesIntoTheResult) {
    open(Mode::SiegeOnline, 1);
    // An online siege does not ask the server for its result, so the text must be handed in before
    // the layer needs it.
    layer->setResultText(R"({"userID":101,"battleResult":3})");
    EXPECT_EQ(framesUntilStep(3), 2);  // 0 -> 1 -> 3: the request step sends nothing
    // 2.3 s at 30 frames a second is 69 frames. One frame of slack allows for rounding while the
    // frame times add up.
    EXPECT_NEAR(framesUntilStep(4), 69, 1);  // 2.3 s
    ASSERT_GE(framesUntilStep(6), 0);
    EXPECT_EQ(framesUntilStep(7), 34);
    EXPECT_EQ(layer->kinds, std::vector<Kind>{Kind::Siege});
    ASSERT_NE(layer->screen(), nullptr);
    EXPECT_EQ(layer->screen()->getResultText(), R"({"userID":101,"battleResult":3})");
    // Battle result 3 maps to rank index 4.
    EXPECT_EQ(layer->getRankIndex(), 4);
    EXPECT_EQ(layer->getWinLose(), 1);
    EXPECT_EQ(CastleTownEntry::getPrevBattleWinLose(), 1);
    EXPECT_EQ(CastleTownEntry::getPrevBattleMode(), static_cast<int>(Mode::SiegeOnline));
    // The condition never holds, so this simply runs for 50 ms and gives a stray request time to
    // arrive before the count is taken.
    net.runUntilRealTime([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(server.envelopeCount(), 0u);
}

TEST_F(ResultLayerTest, APerfectWinRaisesWinLoseAndPlaysTheHappySoundLater) {
    open(Mode::Versus, 1);
    layer->setResultText(R"({"battleResult":1})");
    ASSERT_GE(framesUntilStep(5), 0);
    AEAnm::AnmNode* first = layer->getLogoNode();
    ASSERT_NE(first, nullptr);
    // The first logo follows the winLose given at creation, 1, even though the text already tells
    // of a perfect win.
    EXPECT_EQ(first->getCurrentAnmName(), "victory01");
    ASSERT_GE(framesUntilStep(6), 0);
    // Empties the cue log, so that the counts below see only sounds started from here on.
    started();
    pump.step();  // the first update of the result
    // Battle result 1 has rank 6, the perfect win. The first update of this step raises winLose
    // from 1 to 3 and swaps the logo for the rank's own.
    EXPECT_EQ(layer->getWinLose(), 3);
    ASSERT_NE(layer->getLogoNode(), nullptr);
    EXPECT_EQ(layer->getLogoNode()->getCurrentAnmName(), "perfect02");
    EXPECT_EQ(count(started(), "SE_HAPPY"), 0);
    // The sound is held back: it is missing after the first update and has played once by the
    // twenty-second.
    pump.step(21);
    EXPECT_EQ(count(started(), "SE_HAPPY"), 1);
    // The logo rises and the layer darkens.
    pump.step(20);
    // 320 is half of the 640 screen height, and the rise of 244 is scaled with the widgets. By now
    // 42 updates of the result have passed.
    EXPECT_NEAR(layer->getLogoNode()->getPositionY(), 320 + 244 * getWidgetScaleOnScreen(), 0.5);
    EXPECT_EQ(layer->getOpacity(), 120);
}

TEST_F(ResultLayerTest, ASpectatorSeesNoLogoAndWaitsFiveUpdates) {
    // Set before the layer opens; open changes the mode but leaves this flag alone.
    gBattleClientInfo.setAudience(true);
    open(Mode::Versus, 2);
    layer->setResultText("-");
    ASSERT_GE(framesUntilStep(6), 0);
    EXPECT_EQ(layer->getLogoNode(), nullptr);
    // A spectator waits 5 updates where the player of the siege test waits 34.
    EXPECT_EQ(framesUntilStep(7), 5);
    EXPECT_EQ(layer->kinds, std::vector<Kind>{Kind::Audience});
    EXPECT_EQ(CastleTownEntry::getPrevBattleMode(), 0);  // spectators tell the town nothing
}

TEST_F(ResultLayerTest, TheTimeUpLogoComesFirstAndGoesAway) {
    open(Mode::Versus, 0, true);
    layer->setResultText("-");
    pump.step(2);
    std::vector<AEAnm::AnmNode*> logos = layer->getChildrenOfType<AEAnm::AnmNode>();
    // Only the time-up logo may be there at this point. It sits at three quarters of the screen
    // height, 480.
    ASSERT_EQ(logos.size(), 1u);
    EXPECT_EQ(logos[0]->getCurrentAnmName(), "timeup");
    EXPECT_FLOAT_EQ(logos[0]->getPositionY(), 640 * 0.75f);
    // Another 60 frames, 2 s, and the logo must have removed itself, so that it does not stand
    // behind the win, lose or draw logo that follows.
    pump.step(60);
    EXPECT_TRUE(layer->getChildrenOfType<AEAnm::AnmNode>().empty());
    ASSERT_GE(framesUntilStep(5), 0);
    EXPECT_EQ(layer->getLogoNode()->getCurrentAnmName(), "draw01");
}

TEST_F(ResultLayerTest, AnOfflineSiegeSendsItsBodyTakesItsTextAndUploadsTheReplayOnce) {
    Battle::KeenActionCounter counter;
    // The body carries damage in whole thousands with the rest cut off, not rounded: 12345 becomes
    // 12, 2999 becomes 2 and the enemy's 7500 becomes 7.
    counter.dmgWall = 12345;
    counter.dmgBase = 2999;
    counter.costUnit = 40;
    gBattleClientInfo.setKeenActionCounter(&counter);
    gBattleClientInfo.winLose = 1;
    gBattleClientInfo.fortCount = 2;
    gBattleClientInfo.enemyDmgWall = 7500;
    gBattleClientInfo.summonUnitCount = 9;
    // Puts a restart record in place, so that the checks after step 3 can show that the layer has
    // removed it and turned saving off.
    Util::SaveData::set(BtlClient::RestartData::kFlagRecord, R"({"enable":1,"ver":1,"edi":0})");
    BtlClient::RestartData::setSaveEnabled(true);
    // The other player's entry comes first, so the text has to be picked by user ID and not by
    // position.
    Json::Value answer = apitest::ApiTest::parse(
        R"({"replayID":555,"userData":[{"userID":202,"battleResult":-1},{"userID":101,"battleResult":3,"addMoney":10}]})");
    server.script("battle/questMultiResult", answer);
    server.script("battle/setReplayData", Json::Value(Json::objectValue));
    open(Mode::SiegeOffline, 1);
    // The ID given with the bytes, 303, is the one the upload must carry, not the signed-in
    // player's 101.
    EXPECT_TRUE(layer->giveReplayBinDataPtr(303, replayBytes()));
    ASSERT_TRUE(untilStep(3));
    // The layer moves on to step 3 without waiting for the upload, which is still open here.
    EXPECT_FALSE(layer->isReplayUploadDone());
    EXPECT_FALSE(BtlClient::RestartData::isSaveEnabled());
    EXPECT_FALSE(BtlClient::RestartData::isExistRestartData());
    ASSERT_TRUE(waitFor([&] { return !withAct("battle/setReplayData").empty(); }));

    const Json::Value body = withAct("battle/questMultiResult").at(0).action("battle/questMultiResult");
    EXPECT_EQ(body["userID"].asUInt(), kEnemy);
    EXPECT_EQ(body["win"].asInt(), 1);
    EXPECT_EQ(body["fort"].asInt(), 2);
    EXPECT_EQ(body["enemyCost"].asInt(), 40);
    EXPECT_EQ(body["castleAttack"].asInt(), 12);
    EXPECT_EQ(body["fortAttack"].asInt(), 2);
    EXPECT_EQ(body["castleDamage"].asInt(), 7);
    EXPECT_EQ(body["tutorial"].asInt(), 0);
    EXPECT_EQ(body["suc"].asInt(), 9);
    EXPECT_EQ(body["NEWFORMAT"].asInt(), 1);
    EXPECT_TRUE(body["defeatUnitList"].isNull());
    // A missing key also reads as null, so isMember is needed to show that the list is sent, with
    // null as its value.
    ASSERT_TRUE(body.isMember("defeatUnitList"));
    EXPECT_TRUE(body["pick"].isArray());
    EXPECT_EQ(body["pick"].size(), 0u);
    EXPECT_TRUE(body["skillInfo"].isArray());
    // Neither player wears a badge here, so the key is left out altogether and not sent as an
    // empty list.
    EXPECT_FALSE(body.isMember("usedBadgeList"));
    EXPECT_FALSE(body.isMember("stageID"));

    const Json::Value upload = withAct("battle/setReplayData").at(0).action("battle/setReplayData");
    EXPECT_EQ(upload["replayID"].asUInt64(), 555u);
    EXPECT_EQ(upload["userID"].asUInt(), 303u);
    EXPECT_EQ(upload["playMode"].asInt(), 31);
    const std::vector<uint8_t> bytes = replayBytes();
    // The bytes are turned into base64 first and escaped second, so a receiver has to undo the two
    // in the opposite order.
    EXPECT_EQ(upload["replayData"].asString(),
              libplatformmisc::uriEncode(base64_encode(bytes.data(), bytes.size())));
    // Only this player's entry is kept, written out again with its keys in sorted order.
    EXPECT_EQ(layer->getResultText(), R"({"addMoney":10,"battleResult":3,"userID":101})");
    ASSERT_TRUE(waitFor([&] { return layer->isReplayUploadDone(); }));

    // The same answer again stores nothing twice.
    layer->callbackPhpResult(answer);
    // Leaves 100 ms for a second upload to show up before the count is checked.
    net.runUntilRealTime([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(withAct("battle/setReplayData").size(), 1u);

    ASSERT_TRUE(untilStep(7));
    // The action stands in for a press on the screen's button. The screen exists only from step 7
    // on, so the wait above has to come first.
    layer->screen()->choose(UIResultBase::kActionToCastle);
    ASSERT_TRUE(untilStep(10));
    EXPECT_TRUE(layer->isReturnToCastle());
    EXPECT_FALSE(layer->isWatchReplayOfLastBattle());
    EXPECT_EQ(layer->watchFlags, std::vector<bool>{false});
}

TEST_F(ResultLayerTest, AStruggleSendsItsRequestAndWithoutARecordingWaitsForNoUpload) {
    gBattleClientInfo.noReplay = true;
    gBattleClientInfo.struggleEventID = 44;
    gBattleClientInfo.struggleBattleID = 45;
    server.script("battle/struggleResult", apitest::ApiTest::parse(R"({"replayID":9,"userData":[{"userID":101}]})"));
    open(Mode::Struggle, 2);
    // The bytes are handed over although nothing is recorded, to show that noReplay alone decides:
    // no upload is sent, and it counts as done by step 3.
    layer->giveReplayBinDataPtr(303, replayBytes());
    ASSERT_TRUE(untilStep(3));
    EXPECT_TRUE(layer->isReplayUploadDone());
    ASSERT_TRUE(untilStep(7));
    const Json::Value body = withAct("battle/struggleResult").at(0).action("battle/struggleResult");
    EXPECT_EQ(body["struggleEventID"].asInt(), 44);
    EXPECT_EQ(body["struggleBattleID"].asInt(), 45);
    EXPECT_EQ(layer->getReplayID(), 0u);  // not taken without a recording
    EXPECT_EQ(layer->kinds, std::vector<Kind>{Kind::Struggle});
    layer->screen()->choose(UIResultBase::kActionToCastle);
    ASSERT_TRUE(untilStep(10));
    EXPECT_TRUE(withAct("battle/setReplayData").empty());
}

TEST_F(ResultLayerTest, ARaidSendsTheSpecialRequestWithItsStageAndBoss) {
    Battle::KeenActionCounter counter;
    // Two bosses are beaten out of two, yet "defeatBoss" goes out as 1 and not as the count.
    counter.defeatBossC = 2;
    // The counter maps a unit ID to a number, while the body carries a list of objects, each with
    // a "unitID" and a "count".
    counter.defeatUnitList[10100] = 3;
    gBattleClientInfo.setKeenActionCounter(&counter);
    gBattleClientInfo.subdueStageID = 12;
    gBattleClientInfo.subdueBossCount = 2;
    gBattleClientInfo.noReplay = true;
    server.script("battle/subdueSpecialResult", apitest::ApiTest::parse(R"({"userData":[]})"));
    open(Mode::SubdueSpecialOffline, 1);
    ASSERT_TRUE(untilStep(7));
    const Json::Value body = withAct("battle/subdueSpecialResult").at(0).action("battle/subdueSpecialResult");
    EXPECT_EQ(body["stageID"].asInt(), 12);
    EXPECT_EQ(body["defeatBoss"].asInt(), 1);
    ASSERT_EQ(body["defeatUnitList"].size(), 1u);
    EXPECT_EQ(body["defeatUnitList"][0]["unitID"].asInt(), 10100);
    EXPECT_EQ(body["defeatUnitList"][0]["count"].asInt(), 3);
    // The user list in the answer is empty, so no entry is found for the player and the text
    // becomes "-".
    EXPECT_EQ(layer->getResultText(), "-");
    // A raid without a rank of its own follows winLose.
    EXPECT_EQ(layer->getRankIndex(), 10);
}

TEST_F(ResultLayerTest, AnAnswerThatIsNotAResultGivesNoRankAndOnlyTheLeftButton) {
    gBattleClientInfo.noReplay = true;
    server.script("battle/questMultiResult", apitest::ApiTest::parse(R"({"userData":"nobody"})"));
    open(Mode::SiegeOffline, 2);
    ASSERT_TRUE(untilStep(7));
    EXPECT_EQ(layer->getResultText(), "-");
    // Without a rank in the text a loss falls back to 11, whose logo is "lose05". A win falls back
    // to 10 in the same way.
    EXPECT_EQ(layer->getRankIndex(), 11);
    EXPECT_EQ(layer->getLogoNode()->getCurrentAnmName(), "lose05");
    ASSERT_NE(layer->screen(), nullptr);
    // The text "-" cannot be read, so no labels are filled and nothing counts up, but the left
    // button must still appear or the player could not leave.
    EXPECT_FALSE(layer->screen()->parsed);
    EXPECT_TRUE(layer->screen()->getCountUps().empty());
    EXPECT_TRUE(layer->screen()->isDispLeftButton());
}

TEST_F(ResultLayerTest, ARecordedReplayWithoutAReplayIDDoesNotHoldThePlayer) {
    server.script("battle/questMultiResult", apitest::ApiTest::parse(R"({"userData":[{"userID":101}]})"));
    open(Mode::SiegeOffline, 1);
    layer->giveReplayBinDataPtr(303, replayBytes());
    ASSERT_TRUE(untilStep(7));
    // The answer has no replay ID, so no upload can start and the flag stays false. Reaching step
    // 10 below shows that leaving does not depend on this flag alone.
    EXPECT_FALSE(layer->isReplayUploadDone());
    layer->screen()->choose(UIResultBase::kActionToCastle);
    ASSERT_TRUE(untilStep(10));
    EXPECT_TRUE(withAct("battle/setReplayData").empty());
}

TEST_F(ResultLayerTest, ARecordedReplayWithoutBytesDoesNotHoldThePlayer) {
    server.script("battle/questMultiResult", apitest::ApiTest::parse(R"({"replayID":7,"userData":[{"userID":101}]})"));
    open(Mode::SiegeOffline, 1);
    // Empty data is refused with false. The replay ID in the answer then has no bytes to go with
    // it, and the player must still get out.
    EXPECT_FALSE(layer->giveReplayBinDataPtr(303, {}));
    ASSERT_TRUE(untilStep(7));
    layer->screen()->choose(UIResultBase::kActionToCastle);
    ASSERT_TRUE(untilStep(10));
}

TEST_F(ResultLayerTest, ARefusedUploadIsReportedAndThePlayerStillLeaves) {
    server.script("battle/questMultiResult", apitest::ApiTest::parse(R"({"replayID":8,"userData":[{"userID":101}]})"));
    testkit::ActionScript refused;
    refused.err = 12;
    server.script("battle/setReplayData", refused);
    open(Mode::SiegeOffline, 1);
    layer->giveReplayBinDataPtr(303, replayBytes());
    ASSERT_TRUE(waitFor([&] { return !layerDialogs().empty(); }));
    EXPECT_EQ(layerDialogs()[0]->getDialogID(), "DLT_ERR_CNCT_FAILED_2");
    EXPECT_EQ(layerDialogs()[0]->getErrorCode(), 12);
    // A refused upload counts as done as well. The dialog reports the error, but the layer does
    // not wait for a success that will not come.
    EXPECT_TRUE(layer->isReplayUploadDone());
    ASSERT_TRUE(untilStep(7));
    layer->screen()->choose(UIResultBase::kActionToCastle);
    ASSERT_TRUE(untilStep(10));
}

TEST_F(ResultLayerTest, ExhaustedRetriesOpenTheDialogWhoseButtonSendsTheRequestAgain) {
    gBattleClientInfo.noReplay = true;
    testkit::ActionScript held;
    held.response = apitest::ApiTest::parse(R"({"userData":[{"userID":101}]})");
    server.script("battle/questMultiResult", held);
    open(Mode::SiegeOffline, 1);
    // Waits until the first request has been sent and the client is idle again, so that the error
    // below does not meet a request still under way.
    ASSERT_TRUE(waitFor([&] { return withAct("battle/questMultiResult").size() == 1 && idle(); }));
    ASSERT_EQ(HTTPDataMediator::mpResultDelegate, layer);
    // Called by hand in place of real retries running out, through the same delegate pointer the
    // API client uses.
    HTTPDataMediator::mpResultDelegate->onErrRetryMax(2);
    ASSERT_EQ(layerDialogs().size(), 1u);
    EXPECT_EQ(layerDialogs()[0]->getDialogID(), "DLT_ERR_CNCT_FAILED_2");
    const int stepBefore = layer->getStep();
    // Releasing the dialog's button sends the same request a second time, and the layer must not
    // fall back to an earlier step for it.
    release("ErrorDlg.dialog_yes");
    ASSERT_TRUE(waitFor([&] { return withAct("battle/questMultiResult").size() == 2; }));
    EXPECT_GE(layer->getStep(), stepBefore);
    // A maintenance notice ends any upload.
    layer->onResultMaintenance();
    EXPECT_TRUE(layer->isReplayUploadDone());
    EXPECT_FALSE(layer->isReplayUploading());
}

TEST_F(ResultLayerTest, LeavingTheSceneTakesTheDelegateBack) {
    open(Mode::Versus, 1);
    EXPECT_EQ(HTTPDataMediator::mpResultDelegate, layer);
    // The delegate is a plain static pointer. If it were not cleared when the layer leaves the
    // scene, a late answer could reach a layer that no longer exists.
    layer->removeFromParent();
    EXPECT_EQ(HTTPDataMediator::mpResultDelegate, nullptr);
}

TEST_F(ResultLayerTest, ALostLeagueGameThatGoesOnOpensTheLeaderChoiceAndATimeOutKeepsTheLeader) {
    open(Mode::League, 2);
    layer->setResultText(R"({"userID":101})");
    // A countdown that is still running leaves the choice open. Only the -1 further down closes
    // it.
    layer->setContinuanceCountDown(9);
    ASSERT_GE(framesUntilStep(7), 0);
    EXPECT_EQ(layer->kinds, std::vector<Kind>{Kind::League});
    layer->screen()->choose(UIResultBase::kActionContinue);
    pump.step();
    ASSERT_EQ(layer->getStep(), 8);
    EXPECT_TRUE(layer->isSelectingLeader());
    EXPECT_TRUE(layer->isContinuancOk());
    ASSERT_NE(layer->getLeaderPanel(), nullptr);
    // The panel starts on the current leader, unit 10000, which addUser gives to each player of
    // the fixture.
    EXPECT_EQ(layer->getLeaderPanel()->getSelectedUnitID(), 10000);
    // Nobody decides and the time has not run out, so the layer must stay at step 8 however many
    // frames pass.
    pump.step(5);
    EXPECT_EQ(layer->getStep(), 8);
    layer->setContinuanceCountDown(-1);  // the time ran out undecided
    EXPECT_FALSE(layer->getLeaderPanel()->isDecided());
    EXPECT_GE(framesUntilStep(10, 5), 0);
    // Running out of time is not a decision, so the leader is not reported as changed although the
    // player's part is over.
    EXPECT_FALSE(layer->takeLeaderChanged());
    EXPECT_TRUE(layer->isEndUserOperation());
}

TEST_F(ResultLayerTest, TheLeaderChoiceEndsWithTheDecideButton) {
    open(Mode::League, 2);
    layer->setResultText(R"({"userID":101})");
    ASSERT_GE(framesUntilStep(7), 0);
    layer->screen()->choose(UIResultBase::kActionContinue);
    pump.step(2);
    ASSERT_EQ(layer->getStep(), 8);
    // The press goes in by widget name through the input manager. No countdown has been set here,
    // so only the button can end the choice.
    release("SelectLeader.button_enter");
    EXPECT_GE(framesUntilStep(10, 5), 0);
    EXPECT_TRUE(layer->getLeaderPanel()->isDecided());
}

TEST_F(ResultLayerTest, AWonLeagueGameThatGoesOnGoesStraightToTheEnd) {
    open(Mode::League, 1);
    layer->setResultText("-");
    ASSERT_GE(framesUntilStep(7), 0);
    // The same action as after a loss, but a winner gets no leader choice: no panel is made, and
    // continuing is still agreed to.
    layer->screen()->choose(UIResultBase::kActionContinue);
    EXPECT_GE(framesUntilStep(10, 5), 0);
    EXPECT_EQ(layer->getLeaderPanel(), nullptr);
    EXPECT_TRUE(layer->isContinuancOk());
}

TEST_F(ResultLayerTest, AReplayShowsItsRankLogoAndAsksForTheVideoSteps) {
    gBattleClientInfo.setMode(Mode::Replay, Battle::SubMode::OneVsOne);
    // This value is a rank index, not a battle result: index 5 is "victory02", while a battle
    // result of 5 has no rank. The replay takes its logo from here, since its text is "-".
    gBattleClientInfo.setReplayResultRankValue(5);
    open(Mode::Replay, 1);
    layer->setResultText("-");
    ASSERT_GE(framesUntilStep(5), 0);
    EXPECT_EQ(layer->getLogoNode()->getCurrentAnmName(), "victory02");
    ASSERT_GE(framesUntilStep(6), 0);
    pump.step();
    EXPECT_EQ(layer->takeVideoShareRequest(), 1);
    // Taking the request also clears it, so each video step is handed out once. Step 1 comes with
    // the first update of the result, step 2 by the time the screen would open.
    EXPECT_EQ(layer->takeVideoShareRequest(), 0);
    ASSERT_GE(framesUntilStep(7), 0);
    EXPECT_EQ(layer->takeVideoShareRequest(), 2);
    // A replay has no screen kind, so createResultScreen is never called. The layer still reaches
    // step 7, and code that uses the screen there must allow for null.
    EXPECT_TRUE(layer->kinds.empty());
    EXPECT_EQ(layer->getResultScreen(), nullptr);
}

TEST_F(ResultLayerTest, UnitConditionsOfTheTextReachThePlayersUnits) {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    auto* unit = new CslTown::UnitInfo();
    unit->mUnitID = 11;
    player->getDeckInfo().mUnits.push_back(unit);
    // The entries are matched by unit ID. Unit 99 is not in the deck and is passed over without
    // disturbing unit 11.
    BattleResultLayer::setUnitConditionToCslTownPlayerInfo(
        R"({"unitList":[{"unitID":11,"unitConditionMode":2,"unitConditionLv":3},{"unitID":99,"unitConditionLv":1}]})");
    EXPECT_EQ(unit->mUnitConditionMode, 2);
    EXPECT_EQ(unit->mUnitConditionLv, 3);
    // No JSON, a unit list that is not a list, and a root that is not an object: each must leave
    // the values set above as they are.
    for (const char* text : {"-", "not json", R"({"unitList":5})", R"([{"unitID":11}])"})
        BattleResultLayer::setUnitConditionToCslTownPlayerInfo(text);
    EXPECT_EQ(unit->mUnitConditionMode, 2);
    EXPECT_EQ(unit->mUnitConditionLv, 3);
}

TEST_F(ResultLayerTest, UsedBadgesComeFromTheBadgeTableAndOnlyTheQuestSendsTheOpponents) {
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterBadgeArray.initWithJsonText(
        R"({"ParamArray":[{"bdgID":31,"bdgUnitID":500,"bdgRank":2},{"bdgID":32,"bdgUnitID":501,"bdgRank":1}]})"));
    DataBase::UserInfo* me = CLDB::GetUserInfo(kMe);
    DataBase::UserInfo* enemy = CLDB::GetUserInfo(kEnemy);
    // A badge is found by unit and rank together: 500 with rank 2 is badge 31, and 501 with rank 1
    // is badge 32.
    me->badgeUnitID = 500;
    me->badgeRank = 2;
    enemy->badgeUnitID = 501;
    enemy->badgeRank = 1;
    EXPECT_EQ(BattleResultLayer::getUsedBadgeIDForResult(), 31);
    EXPECT_EQ(BattleResultLayer::getEnemyUsedBadgeIDForResult(kEnemy), 32);
    // User 0, a user who is not in the table and a badge rank of 0 all give 0, which stands for no
    // badge.
    EXPECT_EQ(BattleResultLayer::getEnemyUsedBadgeIDForResult(0), 0);
    EXPECT_EQ(BattleResultLayer::getEnemyUsedBadgeIDForResult(999), 0);
    enemy->badgeRank = 0;
    EXPECT_EQ(BattleResultLayer::getEnemyUsedBadgeIDForResult(kEnemy), 0);
    // Put back so that the request below has a badge to send for the opponent.
    enemy->badgeRank = 1;

    gBattleClientInfo.noReplay = true;
    server.script("battle/questMultiResult", apitest::ApiTest::parse(R"({"userData":[]})"));
    open(Mode::SiegeOffline, 1);
    ASSERT_TRUE(waitFor([&] { return withAct("battle/questMultiResult").size() == 1; }));
    const Json::Value body = withAct("battle/questMultiResult").at(0).action("battle/questMultiResult");
    const Json::Value& list = body["usedBadgeList"];
    // One entry for each player, this player first, with the badge ID wrapped in a list of its
    // own.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["userID"].asUInt(), kMe);
    EXPECT_EQ(list[0]["usedBadgeID"][0].asInt(), 31);
    EXPECT_EQ(list[1]["userID"].asUInt(), kEnemy);
    EXPECT_EQ(list[1]["usedBadgeID"][0].asInt(), 32);
}

// --- the scene's side

class ResultSceneTest : public ResultTest {
protected:
    void TearDown() override {
        // Gives back the test's reference before the base fixture clears the users and the engine.
        if (battle) battle->release();
        battle = nullptr;
        ResultTest::TearDown();
    }
    BattleSceneOnline* battle = nullptr;
};

TEST_F(ResultSceneTest, TheFinishLogoMakesTheLayerOnceWithTheOutcome) {
    gBattleClientInfo.setMode(Mode::Versus, Battle::SubMode::OneVsOne);
    // Set before the scene is made, so the player's team is known by the time the battle ends.
    gBattleClientInfo.myTeam = 1;
    battle = BattleSceneOnline::create();
    ASSERT_NE(battle, nullptr);
    battle->retain();
    battle->setBattleMode(Mode::Versus);
    scene->addChild(battle);
    battle->dispFinishBattleLogo(2, true);
    BattleResultLayer* made = battle->getResultLayer();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getParent(), battle);
    EXPECT_EQ(made->getLocalZOrder(), 25);
    EXPECT_EQ(made->getWinLose(), 2);
    // A second finish with another outcome must not make a second layer: the pointer stays the
    // same, and with it the result already on its way.
    battle->dispFinishBattleLogo(1, false);
    EXPECT_EQ(battle->getResultLayer(), made);
    // The result step's entry hands over this player's end response, or "-".
    battle->requestStep(BattleSceneOnline::kStepResult);
    // The requested step is entered on the next frame, so the text can only be checked after it.
    // No end response has been set yet, which gives the "-".
    pump.step();
    EXPECT_EQ(made->getResultText(), "-");
    battle->getExecutor().myEndResponse = R"({"userID":101})";
    // A response that comes in after the result step still reaches the layer, because entering
    // this step hands the text over again.
    battle->requestStep(BattleSceneOnline::kStepContinuance);
    pump.step();
    EXPECT_EQ(made->getResultText(), R"({"userID":101})");
}

}  // namespace
}  // namespace resulttest
