// The game server's answer with a user's battle data for an offline room:
// the input is the answer's inner JSON (an array whose element 0 is read).
// Read for a human and for a CPU user of an offline siege; nothing may
// crash, leak or overflow, the room stops waiting, and a CPU user whose data
// was read has a leader.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../FuzzRoom.h"
#include "../FuzzScratch.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reset at the end gives every later input a clean start; one at
    // every start as well only doubled the cost.
    static bool first = true;
    if (first) engine::resetAllState();
    first = false;
    useFuzzScratchFolder();
    Util::InitRand(3u);
    {
        FuzzRoom fixture(true);
        BtlServer::BattleServerFacilitator& room = fixture.room();
        room.setBattleMode(Battle::BattleMode::SiegeOffline);
        room.setSubLeaderLimit(3);
        room.setLeaderAbilityCount(2);
        Json::Value answer;
        if (Util::JsonValue::parse(std::string(reinterpret_cast<const char*>(data), size), answer)) {
            for (unsigned id : {FuzzRoom::kUserA, FuzzRoom::kUserB}) {
                room.setPendingHttp(1);
                room.onHttpToBattleUserInfoForOffline(&answer, 0, "", id);
                check(room.getPendingHttp() == 0);
            }
            const DataBase::UserInfo* cpu = fixture.user(FuzzRoom::kUserB);
            const bool read = answer.isArray() && !answer.empty() && answer[0u].isObject() &&
                              answer[0u].isMember("userID");
            check(cpu && (!read || cpu->leaderUnitID > 0));
        }
    }
    engine::resetAllState();
    return 0;
}
