#include "CastleTown/MainController.h"

#include "ApiFixture.h"

namespace apitest {
namespace {

using CslTown::MainController;

class MainControllerTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        scene = startScene();
        controller = MainController::create();
        scene->addChild(controller);
        screen = new Receiver();
    }
    void TearDown() override {
        ApiTest::TearDown();
        screen->release();
    }

    engine::Scene* scene = nullptr;
    MainController* controller = nullptr;
    Receiver* screen = nullptr;
};

TEST_F(MainControllerTest, TownRequestsGoThroughItsQueueAndAForcedSendGoesAtOnce) {
    EXPECT_EQ(Singleton<MainController>::mpInstance, controller);
    ASSERT_NE(controller->getActCmdMgr(), nullptr);
    TestCmd cmd(22);
    cmd.setCallback(screen, actcmd_selector(Receiver::onResponse));
    server.script("food/crop", parse(R"({"crop":5})"));
    controller->addActCmd(cmd);
    EXPECT_EQ(controller->getActCmdMgr()->getCmdCount(), 1);
    controller->sendActCmdForce();
    net.step();
    EXPECT_TRUE(controller->getActCmdMgr()->isInFlight());  // no 0.3 s wait
    ASSERT_TRUE(waitFor([&] { return screen->responses.size() == 1; }));
    EXPECT_EQ(screen->responses[0], parse(R"({"crop":5})"));
    EXPECT_EQ(server.envelopes()[0].acts(), std::vector<std::string>{"food/crop"});
}

TEST_F(MainControllerTest, ABatchWhoseRetriesRanOutLetsTheTownQueueSendAgain) {
    server.dropConnections(4);
    TestCmd lost(3);
    controller->addActCmd(lost);
    controller->sendActCmdForce();
    ASSERT_TRUE(waitFor([&] { return idle() && server.envelopeCount() == 4; }));
    net.step(3);
    EXPECT_FALSE(controller->getActCmdMgr()->isInFlight());
    TestCmd next(22);
    next.setCallback(screen, actcmd_selector(Receiver::onResponse));
    controller->addActCmd(next);
    ASSERT_TRUE(waitFor([&] { return screen->responses.size() == 1; }));
    EXPECT_EQ(server.envelopes().back().acts(), std::vector<std::string>{"food/crop"});
}

TEST_F(MainControllerTest, VirtualServerTimeIsTheApiClients) {
    Util::DateTime server;
    server.parse("2030-02-03 04:05:06");
    HTTPDataMediator::setLastServerTime(server);
    clock.advanceSeconds(60);
    EXPECT_EQ(controller->getVServerTime().toString(0), "2030-02-03 04:06:06");
    EXPECT_EQ(&controller->getVServerTime(), &HTTPDataMediator::getVirtualServerTime());
}

TEST_F(MainControllerTest, ANewTownControllerTakesOverWithoutDestroyingTheOldOne) {
    MainController* next = MainController::create();
    EXPECT_EQ(Singleton<MainController>::mpInstance, next);
    EXPECT_EQ(controller->getParent(), scene);  // still owned by its scene
    scene->addChild(next);
    controller->removeFromParent();
    EXPECT_EQ(Singleton<MainController>::mpInstance, next);  // the old one's end leaves the new registration
}

}  // namespace
}  // namespace apitest
