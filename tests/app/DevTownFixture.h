#pragma once
// A town controller against the development game server: requests go through
// the town's queue as the town sends them, and each waits for its answer.
#include "../Classes/CastleTown/ApiFixture.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/MainController.h"
#include "DevGameServer.h"

namespace apitest {

class DevTownFixture : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        scene = startScene();
        town = CslTown::MainController::create();
        scene->addChild(town);
        receiver = new Receiver();
    }
    void TearDown() override {
        ApiTest::TearDown();
        receiver->release();
    }
    // Sends the request at once and waits for its answer; the error code.
    int send(CslTown::ActCmdBase&& cmd) {
        cmd.setCallback(receiver, actcmd_selector(Receiver::onResponse));
        const size_t before = receiver->responses.size();
        town->addActCmd(cmd);
        town->sendActCmdForce();
        EXPECT_TRUE(waitFor([&] { return receiver->responses.size() > before; }));
        return receiver->errs.empty() ? -1 : receiver->errs.back();
    }
    const Json::Value& last() const { return receiver->responses.back(); }

    devserver::DevGameServer dev;
    engine::Scene* scene = nullptr;
    CslTown::MainController* town = nullptr;
    Receiver* receiver = nullptr;
};

}  // namespace apitest
