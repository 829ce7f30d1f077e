// The development server's answers to the town menus' actions, sent through
// the town controller's queue as the town sends them.
#include "../Classes/CastleTown/ApiFixture.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ShopCtrl.h"
#include "DevGameServer.h"

namespace apitest {
namespace {

class DevTownActionsTest : public ApiTest {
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

    devserver::DevGameServer dev;
    engine::Scene* scene = nullptr;
    CslTown::MainController* town = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(DevTownActionsTest, TrainingFarmAndShopAreAnsweredAndRequestsWithoutTheirIDsRefused) {
    EXPECT_EQ(send(CslTown::ActCmdChgUnit(1, 10000)), 0);
    EXPECT_EQ(send(CslTown::ActCmdChgUnit(0, 10000)), 1);
    EXPECT_EQ(send(CslTown::ActCmdFarmBoost(1)), 0);
    EXPECT_EQ(send(CslTown::ActCmdFarmBoost(-2)), 1);
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(801, true)), 0);
    EXPECT_EQ(receiver->responses.back()["itemID"], 801) << "the bought item";
    EXPECT_EQ(send(CslTown::ActCmdShopBuy(0, false)), 1);
    EXPECT_FALSE(receiver->responses.back().isMember("itemID"));
    const auto envelopes = dev.game().envelopes();
    const Json::Value sent = envelopes.back().action("shop/buy");
    EXPECT_EQ(sent["rubyUseFlg"], 0);
    EXPECT_EQ(sent["trainingPosition"], 1);
}

}  // namespace
}  // namespace apitest
