#pragma once
// A fresh offline room behind a bare host and its local server, with two
// users in its table (11 on team 1, 22 on team 2, the second optionally a
// CPU user), for the targets that feed a room outside input. Made after the
// engine state is reset; released before it is reset again.

#include <cstdlib>
#include <memory>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"

// The master data of the room targets, loaded once (by `load`, before the
// first input) and kept through engine::resetAllStateKeepingMemos, which
// they reset with: the room only reads it, and taking every master table
// apart and making it again, with the load, was a third of an input.
// engine::resetAllState still drops it.
template <typename Load>
void keepRoomMasterData(Load load) {
    load(*DataBase::MasterData::sharedMasterData());
    engine::registerMemoReset("DataBase::MasterData", [] { delete DataBase::MasterData::existingMasterData(); });
}

class FuzzRoom {
public:
    static constexpr unsigned kUserA = 11;
    static constexpr unsigned kUserB = 22;

    explicit FuzzRoom(bool secondIsCpu) : server(new BattleServerLayer(&host)) {
        if (!server->init(nullptr)) std::abort();
        host.setBattleServerLayer(server);
        for (unsigned id : {kUserA, kUserB}) {
            auto user = std::make_unique<DataBase::UserInfo>();
            user->userID = id;
            user->teamIndex = id == kUserA ? DataBase::TEAM_INDEX_A : DataBase::TEAM_INDEX_B;
            user->connectState = id == kUserB && secondIsCpu ? DataBase::USER_STATE_CPU : DataBase::USER_STATE_CONNECTING;
            host.SVDB()->AppendUser(std::move(user));
        }
    }
    ~FuzzRoom() {
        host.setBattleServerLayer(nullptr);
        server->release();
    }
    FuzzRoom(const FuzzRoom&) = delete;
    FuzzRoom& operator=(const FuzzRoom&) = delete;

    BtlServer::BattleServerFacilitator& room() { return server->getFacilitator(); }
    BattleData& world() { return *server->getBattleData(); }
    DataBase::UserInfo* user(unsigned id) { return host.SVDB()->GetUserInfo(id); }

private:
    BattleServerInstance host;
    BattleServerLayer* server;
};
