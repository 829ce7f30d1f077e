// The game server's answer with a user's battle data for an offline room:
// the input is the answer's inner JSON (an array whose element 0 is read).
// Read for a human and for a CPU user of an offline siege; nothing may
// crash, leak or overflow, the room stops waiting, and a CPU user whose data
// was read has a leader.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "../FuzzScratch.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/UserInfo.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    useFuzzScratchFolder();
    Util::InitRand(3u);
    {
        BattleServerInstance host;
        auto* server = new BattleServerLayer(&host);
        check(server->init(nullptr));
        host.setBattleServerLayer(server);
        BtlServer::BattleServerFacilitator& room = server->getFacilitator();
        room.setBattleMode(Battle::BattleMode::SiegeOffline);
        room.setSubLeaderLimit(3);
        room.setLeaderAbilityCount(2);
        for (unsigned id : {11u, 22u}) {
            auto user = std::make_unique<DataBase::UserInfo>();
            user->userID = id;
            user->teamIndex = id == 11u ? DataBase::TEAM_INDEX_A : DataBase::TEAM_INDEX_B;
            user->connectState = id == 11u ? DataBase::USER_STATE_CONNECTING : DataBase::USER_STATE_CPU;
            host.SVDB()->AppendUser(std::move(user));
        }
        Json::Value answer;
        if (Util::JsonValue::parse(std::string(reinterpret_cast<const char*>(data), size), answer)) {
            for (unsigned id : {11u, 22u}) {
                room.setPendingHttp(1);
                room.onHttpToBattleUserInfoForOffline(&answer, 0, "", id);
                check(room.getPendingHttp() == 0);
            }
            const DataBase::UserInfo* cpu = host.SVDB()->GetUserInfo(22u);
            const bool read = answer.isArray() && !answer.empty() && answer[0u].isObject() &&
                              answer[0u].isMember("userID");
            check(cpu && (!read || cpu->leaderUnitID > 0));
        }
        host.setBattleServerLayer(nullptr);
        server->release();
    }
    engine::resetAllState();
    return 0;
}
