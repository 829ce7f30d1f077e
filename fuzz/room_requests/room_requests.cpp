// Client requests as the channel delivers them to the local server of an
// offline battle: each input line is one message's text, from one of the two
// users in turn, and the room takes a frame after each. Nothing may crash,
// leak or overflow, and the room must stay in one of its states.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "../FuzzRoom.h"
#include "../FuzzScratch.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr unsigned kUsers[] = {101, 202};
constexpr int kUnits[] = {100, 200};
constexpr size_t kMaxLines = 64;

void loadMaster(DataBase::MasterData& master) {
    check(master.mMasterUnitParameterArray.initWithJsonText(
        "{\"ParamArray\":[{\"ID\":100,\"levelTableID\":1,\"HP\":5000,\"atk\":3000,\"def\":2000,\"cost\":1},"
        "{\"ID\":200,\"levelTableID\":1,\"HP\":3000,\"atk\":2000,\"def\":1000,\"atkType\":2,\"cost\":2}]}"));
    check(master.mMasterUnitLevelArray.initWithJsonText(
        "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":1,\"ultHp\":1000,\"ultAtk\":1000,\"ultDef\":1000}]}"));
}

}  // namespace

// Each input ends with the reset (all but the master data), so the one
// before the first input is all an input needs to start as every other does.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::resetAllState();
    keepRoomMasterData(loadMaster);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    useFuzzScratchFolder();
    Util::InitRand(3u);
    {
        BattleServerInstance host;
        auto* server = new BattleServerLayer(&host);
        check(server->init(nullptr));
        host.setBattleServerLayer(server);
        BtlServer::BattleServerFacilitator& room = server->getFacilitator();
        BattleData& world = *server->getBattleData();
        // The first frame empties the user table; then two users in battle.
        room.update(1.0f / 30.0f, world);
        room.setBattleMode(Battle::BattleMode::Offline);
        room.setTeamMemberCounts(1, 1);
        for (unsigned i = 0; i < 2; ++i) {
            auto user = std::make_unique<DataBase::UserInfo>();
            user->userID = kUsers[i];
            user->teamIndex = static_cast<int>(i) + 1;
            user->connectState = DataBase::USER_STATE_CONNECTING;
            for (int unit : kUnits) user->deck.appendUnitWithUnitID(unit, DataBase::MasterData::sharedMasterData());
            host.SVDB()->AppendUser(std::move(user));
        }
        Battle::FrameParam frame = world.getFrameParam();
        frame.tmS = frame.tmC;
        frame.tmF = frame.tmC + 600;
        world.setFrameParam(frame);
        room.changeState(BtlServer::BattleServerFacilitator::kStateBattle);

        const std::string text(reinterpret_cast<const char*>(data), size);
        size_t start = 0;
        for (size_t line = 0; start <= text.size() && line < kMaxLines; ++line) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            BattleCommand message(kUsers[line % 2], Battle::COMMAND_CLIENTCMD, text.substr(start, end - start), 1);
            server->callback_ClientCmd(&message);
            server->update(1.0f / 30.0f);
            check(room.getState() >= 0 && room.getState() <= 29);
            start = end + 1;
        }
        for (int i = 0; i < 5; ++i) server->update(1.0f / 30.0f);
        check(room.getState() >= 0 && room.getState() <= 29);
        host.setBattleServerLayer(nullptr);
        server->release();
    }
    engine::resetAllStateKeepingMemos();
    return 0;
}
