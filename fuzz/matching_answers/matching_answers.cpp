// Feeds an arbitrary answer to the matchmaking poller of every entry kind,
// in and out of a room, as a player and as a spectator, and as the whole
// answer and as each of its members: whatever comes, the poller ends in one
// of its modes and the battle start parameters hold an address it accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Battle/Scene/BattleClientInfo.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace {

void feed(const Json::Value& answer) {
    for (int kind = 0; kind < CslTownBtlEntryPolling::kEntryKindCount; ++kind) {
        for (int variant = 0; variant < 4; ++variant) {
            CslTownBtlEntryPolling* poller = CslTownBtlEntryPolling::createCommon(kind, 0, 1, 1, 1, false);
            if (!poller) continue;
            poller->mPollingMode = CslTownBtlEntryPolling::POLLING_MODE_POLLING;
            poller->mbInRoom = (variant & 1) != 0;
            poller->mViewer = (variant & 2) != 0 ? 1 : 0;
            poller->callbackActCmd(answer);
            poller->callbackActCmd(answer);
            poller->callbackActCmdNoResponse(answer);
            poller->update(1.f / 30);
            if (poller->mPollingMode < CslTownBtlEntryPolling::POLLING_MODE_ENTRY ||
                poller->mPollingMode > CslTownBtlEntryPolling::POLLING_MODE_FAILED)
                std::abort();
            if (poller->mRequestsInFlight < 0 || poller->mAnswerCount > CslTownBtlEntryPolling::kAnswerCountMax)
                std::abort();
            if (std::strlen(gBattleClientInfo.ipAddr) >= BattleClientInfo::kIpAddrSize) std::abort();
            if (gBattleClientInfo.hasServerAddress() && (gBattleClientInfo.port < 1 || gBattleClientInfo.port > 65535))
                std::abort();
            // Ends as a matched room would, without leaving through a town.
            poller->mPollingMode = CslTownBtlEntryPolling::POLLING_MODE_END;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    CslTown::SetCurrentUserID(100001);
    engine::AutoreleasePool pool;
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    feed(value);
    for (const auto& name : Util::JsonValue::memberNames(value)) feed(value[name]);
    gBattleClientInfo.clear(0);
    return 0;
}
