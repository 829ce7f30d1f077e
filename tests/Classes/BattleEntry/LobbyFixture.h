#pragma once
// The lobby's fixture: the town's main scene layer is not needed, only a
// running scene with the town controller (and so its request queue) behind
// the fake game server, the lobby request controller, tuning values and the
// virtual server time at a known instant.

#include <string>

#include "../CastleTown/ApiFixture.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "support/JsonText.h"

namespace lobbytest {

using CslTown::AuiActCmdCtrl;
constexpr auto json = testkit::parseJson;

class LobbyTest : public apitest::ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "lobby";
        scene = startScene();
        town = CslTown::MainController::create();
        scene->addChild(town);
        ctrl = AuiActCmdCtrl::create();
        ASSERT_NE(ctrl, nullptr);
        setTuning("");
    }

    void setTuning(const std::string& records) {
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[" + records + "]}"));
    }
    // The virtual server time reads `text` now.
    void serverTimeAt(const char* text) {
        HTTPDataMediator::msLastServerTime.parse(text);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    }
    // Frames until the access has ended.
    bool answered() {
        return waitFor([&] { return ctrl->isAccEnd() && idle(); });
    }
    // The actions of the last envelope the server received.
    std::vector<std::string> lastActs() const {
        const auto all = server.envelopes();
        return all.empty() ? std::vector<std::string>{} : all.back().acts();
    }

    engine::Scene* scene = nullptr;
    CslTown::MainController* town = nullptr;
    AuiActCmdCtrl* ctrl = nullptr;
};

}  // namespace lobbytest
