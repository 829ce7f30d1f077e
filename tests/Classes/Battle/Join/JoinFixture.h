#pragma once
// A room with a recording host and an empty user table, and a maker of join
// declarations for room 7 of battle 500 in offline mode, one player a side.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../Simulation/MasterFixture.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UserInfo.h"
#include "support/RecordingHost.h"

namespace jointest {

using Room = BtlServer::BattleServerFacilitator;
using Decl = BattleClientReqCmd::ReqCmdDeclareJoinBattle;

class JoinFixture : public battletest::MasterFixture {
public:
    static constexpr unsigned kPlayer = 11;
    static constexpr unsigned kCpu = 22;
    static constexpr unsigned kViewer = 33;
    static constexpr int kBattleID = 500;
    static constexpr int kRoomID = 7;

    void SetUp() override {
        host.setAllUsers(&users);
        world.setServerInstance(&host);
        world.setFacilitator(room.get());
    }

    void TearDown() override {
        room.reset();
        users.ClearAllUser();
        battletest::MasterFixture::TearDown();
    }

    // A player's declaration; change members before passing it on.
    static std::unique_ptr<Decl> decl(unsigned user, unsigned team, bool real = true) {
        auto d = std::make_unique<Decl>();
        d->userID = user;
        d->btlVer = 20150220;
        d->joinUserID = user;
        d->btlID = kBattleID;
        d->roomID = kRoomID;
        d->btlMode = static_cast<uint32_t>(Battle::BattleMode::Offline);
        d->subMode = 1;
        d->teamIdx = team;
        d->dmyUserName = "User " + std::to_string(user);
        d->real = real;
        d->leadUnitID = 10100 + static_cast<int>(user);
        d->memA = 1;
        d->memB = 1;
        d->tmIDA = 1;
        d->tmIDB = 2;
        return d;
    }
    static std::unique_ptr<Decl> audience(unsigned user) {
        auto d = decl(user, 0);
        d->audience = true;
        return d;
    }

    int declare(const Decl& d) { return room->execReqCmdDeclareJoinBattle(&d, world); }
    // The join work of one frame in the states that take joins.
    void joinFrame() {
        room->askDeclareUserInfo();
        room->joinUserInfo();
    }

    // Names of the commands sent since the last call.
    std::vector<std::string> sentNames() {
        std::vector<std::string> names;
        for (const auto& cmd : host.getSentServerCmds()) names.push_back(cmd.name);
        host.clearSentServerCmds();
        return names;
    }

    DataBase::UserInfo* user(unsigned id) { return users.IsExistUser(id) ? users.GetUserInfo(id) : nullptr; }

    testkit::RecordingHost host;
    DataBase::AllUsers users;
    std::unique_ptr<Room> room = std::make_unique<Room>(&host);
    BattleData world;
};

}  // namespace jointest
