// Join declarations and other client requests arriving at a fresh room of an
// offline battle: each input line is one message's text. A declaration is
// handed to the room's declaration handler, any other line goes through the
// channel; the room takes a frame after each line. Nothing may crash, leak or
// overflow; the room stays in one of its states, no audience is also a user,
// and every join answer is an acceptance or a refusal of one user.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../FuzzRoom.h"
#include "../FuzzScratch.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "engine/base/ResetRegistry.h"
#include "Util/Rand.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr size_t kMaxLines = 64;

}  // namespace

// Each input ends with the reset (all but the master data, which stays
// empty), so the one before the first input is all an input needs to start
// as every other does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::resetAllState();
    keepRoomMasterData([](DataBase::MasterData&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    useFuzzScratchFolder();
    Util::InitRand(3u);
    {
        BattleServerInstance host;
        std::vector<Json::Value> accepts;
        host.setSentServerCmdObserver([&accepts](const Json::Value& json) {
            if (json["cmd"].asString() == "acceptJoin") accepts.push_back(json);
        });
        auto* server = new BattleServerLayer(&host);
        check(server->init(nullptr));
        host.setBattleServerLayer(server);
        BtlServer::BattleServerFacilitator& room = server->getFacilitator();
        BattleData& world = *server->getBattleData();

        const std::string text(reinterpret_cast<const char*>(data), size);
        size_t start = 0;
        for (size_t line = 0; start <= text.size() && line < kMaxLines; ++line) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string piece = text.substr(start, end - start);
            std::unique_ptr<BattleClientReqCmd::ReqCmdBase> request = BattleClientReqCmd::ReqCmdBase::recvCmd(piece);
            if (request && request->classReqCmdDeclareJoinBattle()) {
                check(room.execReqCmdDeclareJoinBattle(request.get(), world) == 1);
            } else {
                // Sender 0 is the loop-back: the request's own user stands.
                BattleCommand message(0, Battle::COMMAND_CLIENTCMD, piece, 1);
                server->callback_ClientCmd(&message);
            }
            room.update(1.0f / 30.0f, world);
            check(room.getState() >= 0 && room.getState() <= 29);
            for (const auto& audience : room.getAudiences()) check(!host.SVDB()->IsExistUser(audience.userID));
            start = end + 1;
        }
        for (int i = 0; i < 5; ++i) room.update(1.0f / 30.0f, world);
        check(room.getState() >= 0 && room.getState() <= 29);
        for (const Json::Value& answer : accepts) {
            const int accept = answer["accept"].asInt();
            check(accept == 0 || accept == 1);
        }
        room.isJoinAllClient();
        room.isReadyToStartBattleAllClient();
        room.isEnableStartBattleBySubMode();
        host.setBattleServerLayer(nullptr);
        server->release();
    }
    engine::resetAllStateKeepingMemos();
    return 0;
}
