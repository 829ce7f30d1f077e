// Player-state requests that travel through the town's queue or straight to
// the game server: the set-options request and the user log.

#include "ApiFixture.h"
#include "CastleTown/LogInBonusInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/WaitingMark.h"

namespace apitest {
namespace {

using CslTown::MainController;
using CslTown::OptionInfo;
using testkit::GameEnvelope;

// Each test runs with a town controller in the scene, since the requests go through its command
// queue. The fixture keeps plain pointers to both.
class PlayerRequestsTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        scene = startScene();
        controller = MainController::create();
        scene->addChild(controller);
    }
    void TearDown() override {
        // This error value is static and outlives the test, so it is cleared to keep one test's
        // failure out of the next.
        CslTown::ActCmdMgr::msLastErr = 0;
        // The queue holds the options record, which lives in the player
        // state: empty it while that state still exists.
        if (controller) controller->removeFromParent();
        ApiTest::TearDown();
    }
    OptionInfo& options() { return CslTown::GetCurrentPlayerInfo()->mOptionInfo; }

    engine::Scene* scene = nullptr;
    MainController* controller = nullptr;
};

TEST_F(PlayerRequestsTest, SetOptionsGoesAtOnceAndAStoredAnswerConfirmsTheValues) {
    options().initWithJson(parse(R"({"music":1,"wanted":1})"));
    // One field changes from the loaded pair, yet both are checked in the request: wanted as 0 and
    // music still as 1. The whole record travels, not the difference.
    options().wanted = 0;
    server.script("option/setOptions", parse("{}"));
    options().sendCmd_setOption();
    ASSERT_TRUE(waitFor([&] { return server.envelopeCount() >= 1; }));
    // The envelope count rises as soon as the request arrives. The answer has been handled when
    // the queue is empty and nothing is in flight, and the failure flag means something from then
    // on.
    ASSERT_TRUE(waitFor([&] { return idle() && controller->getActCmdMgr()->getCmdCount() == 0; }));
    ASSERT_TRUE(waitFor([&] { return !controller->getActCmdMgr()->isInFlight(); }));

    const GameEnvelope envelope = server.envelopes()[0];
    EXPECT_EQ(envelope.acts(), std::vector<std::string>{"option/setOptions"});
    const Json::Value& sent = envelope.action("option/setOptions")["options"];
    EXPECT_EQ(sent["wanted"].asInt(), 0);
    EXPECT_EQ(sent["music"].asInt(), 1);
    EXPECT_FALSE(options().isLastSaveFailed());

    // A refused save afterwards brings back what the server confirmed.
    options().wanted = 1;
    // Both fields now differ from the confirmed pair of wanted 0 and music 1, so a rollback that
    // missed one of them would show.
    options().music = 0;
    server.script("option/setOptions", parse("{}"), 500);
    options().sendCmd_setOption();
    ASSERT_TRUE(waitFor([&] { return server.envelopeCount() >= 2; }));
    ASSERT_TRUE(waitFor([&] { return options().isLastSaveFailed(); }));
    EXPECT_EQ(options().wanted, 0);
    EXPECT_EQ(options().music, 1);
}

TEST_F(PlayerRequestsTest, SetOptionsOutsideTheTownLeavesNoBusyMark) {
    controller->removeFromParent();
    // TearDown removes any controller still set here, so the pointer is cleared along with the
    // removal.
    controller = nullptr;
    net.step();  // the town controller goes
    ASSERT_EQ(MainController::mpInstance, nullptr);
    options().sendCmd_setOption();
    net.step(3);
    WaitingMark* mark = Singleton<WaitingMark>::mpInstance;
    // The mark may not have been created at all, which counts as off.
    EXPECT_TRUE(mark == nullptr || mark->getState() == WaitingMark::STATE_OFF);
    EXPECT_EQ(server.envelopeCount(), 0u);
}

TEST_F(PlayerRequestsTest, UserLogIsSentOnlyWhileThePlayerAsksForIt) {
    CslTown::GetCurrentPlayerInfo()->mSendLogFlag = 0;
    CslTown::sendUserLog("quiet");
    CslTown::sendUserLog(nullptr);
    net.step();

    CslTown::GetCurrentPlayerInfo()->mSendLogFlag = 1;
    CslTown::sendUserLog("start-up took long");
    ASSERT_TRUE(waitFor([&] { return server.envelopeCount() >= 1; }));
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    const std::vector<GameEnvelope> envelopes = server.envelopes();
    // A single envelope with a single action shows that the two earlier calls were neither sent
    // nor kept back for later.
    ASSERT_EQ(envelopes.size(), 1u) << "nothing went while the flag was off";
    ASSERT_EQ(envelopes[0].actions().size(), 1u);
    EXPECT_EQ(envelopes[0].actions()[0][KeyStr::KEY_MESSAGE].asString(), "start-up took long");
}

}  // namespace
}  // namespace apitest
