#pragma once
// A battle room as an offline battle runs it: a bare battle host, its local
// server (which owns the world and the room) on the sample master data, and
// helpers to add users, feed client requests the way the channel delivers
// them, step the room frame by frame and read back the commands it sent.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "../../CastleTown/MasterData/MasterDataFixture.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "support/RecordingHost.h"

namespace roomtest {

// The sample unit kinds: sword, bow, magic, goblin, knight.
constexpr int kSampleDeck[] = {10000, 10010, 10020, 20010, 20020};

class RoomFixture : public mastertest::MasterFixture {
protected:
    static constexpr unsigned kUserA = 101;
    static constexpr unsigned kUserB = 202;
    static constexpr float kFrameSeconds = 1.0f / 30.0f;

    void SetUp() override {
        mastertest::MasterFixture::SetUp();
        useSampleResources();
        ASSERT_TRUE(master()->initMasterData());
        Util::InitRand(7u);
        host = std::make_unique<testkit::RecordingHost>();
        server = new BattleServerLayer(host.get());
        ASSERT_TRUE(server->init(nullptr));
        host->setBattleServerLayer(server);
    }

    void TearDown() override {
        if (host) host->setBattleServerLayer(nullptr);
        if (server) server->release();
        server = nullptr;
        host.reset();
        mastertest::MasterFixture::TearDown();
    }

    BtlServer::BattleServerFacilitator& room() { return server->getFacilitator(); }
    BattleData& world() { return *server->getBattleData(); }
    DataBase::AllUsers& users() { return *host->SVDB(); }

    // A user in the host's table with the sample deck, connected (1), or
    // disconnected (2) or played by the room (3).
    DataBase::UserInfo* addUser(unsigned id, int team, int connectState = DataBase::USER_STATE_CONNECTING) {
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = id;
        user->teamIndex = team;
        user->connectState = connectState;
        user->name = "User" + std::to_string(id);
        for (int unit : kSampleDeck) user->deck.appendUnitWithUnitID(unit, master());
        return users().AppendUser(std::move(user));
    }

    // One room frame, as the local server's fixed step runs it.
    void frame() { room().update(kFrameSeconds, world()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the room is in `state`; the frames taken, or -1 when it
    // is not there within `limit`.
    int runToState(int state, int limit) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (room().getState() == state) return n;
        }
        return -1;
    }

    // A client request as the channel delivers it: its JSON text under
    // "ClientCmd" from the user, to the local server's handler.
    void feed(const BattleClientReqCmd::ReqCmdBase& request) { feedJson(request.getUserID(), request.toJson()); }
    void feedJson(unsigned userID, const Json::Value& json) {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        BattleCommand message(userID, Battle::COMMAND_CLIENTCMD, Json::writeString(builder, json), 1);
        server->callback_ClientCmd(&message);
    }

    // The commands sent since the last clear.
    void clearSent() { host->clearSentServerCmds(); }
    std::vector<std::string> sentNames() const {
        std::vector<std::string> names;
        for (const auto& cmd : host->getSentServerCmds()) names.push_back(cmd.name);
        return names;
    }
    std::vector<Json::Value> sent(const std::string& name) const { return host->getSentServerCmds(name); }
    int countSent(const std::string& name) const { return static_cast<int>(sent(name).size()); }
    // The values ("p0") of the system notices of that event, in sending order.
    std::vector<int> notices(int event) const {
        std::vector<int> values;
        for (const Json::Value& json : sent("sys")) {
            if (Util::JsonValue::getInt(json, "ev") == event) values.push_back(Util::JsonValue::getInt(json, "p0"));
        }
        return values;
    }
    // The users the notices of that event were addressed to.
    std::vector<unsigned> noticeUsers(int event) const {
        std::vector<unsigned> ids;
        for (const Json::Value& json : sent("sys")) {
            if (Util::JsonValue::getInt(json, "ev") == event) ids.push_back(Util::JsonValue::getUInt(json, "userID"));
        }
        return ids;
    }

    std::unique_ptr<testkit::RecordingHost> host;
    BattleServerLayer* server = nullptr;
};

}  // namespace roomtest
