// Feeds an arbitrary answer to the matchmaking poller of an entry kind (the
// first byte picks it; the rest is the answer), in and out of a room, as a
// player and as a spectator, and as the whole answer and as each of its
// members: whatever comes, the poller ends in one of its modes and the
// battle start parameters hold an address it accepted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Battle/Scene/BattleClientInfo.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr size_t kMembersFed = 8;

void feed(int kind, const Json::Value& answer) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    {
        // Each poller goes before the next comes, and a tick lets the
        // scheduler forget it: its list would grow by every poller.
        engine::AutoreleasePool pool;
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
            pool.clear();
            scheduler->update(0.f);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::setLogSink([](const char*) {});
    CslTown::SetCurrentUserID(100001);
    engine::AutoreleasePool pool;
    const int kind = data[0] % CslTownBtlEntryPolling::kEntryKindCount;
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data + 1);
    Util::JsonValue::parse(text, text + size - 1, value);
    feed(kind, value);
    // The first members are enough to reach every reader; more only repeat it.
    const std::vector<std::string> names = Util::JsonValue::memberNames(value);
    for (size_t i = 0; i < names.size() && i < kMembersFed; ++i) feed(kind, value[names[i]]);
    gBattleClientInfo.clear(0);
    return 0;
}
