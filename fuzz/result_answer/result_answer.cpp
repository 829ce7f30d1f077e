// Answers to a battle result request: the first byte picks the battle mode
// (an offline siege that records its replay, or a versus battle), the rest is
// the answer's JSON (a text that does not parse arrives as a JSON string).
// The layer's answer handler takes the player's result text and the replay
// ID; nothing may crash, the text is never empty and a text other than "-"
// is an object of the player.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/UIResultBase.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    engine::resetAllState();
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Json::Value answer;
    if (!Util::JsonValue::parse(text, answer)) answer = Json::Value(text);
    CslTown::SetCurrentUserID(101);
    gBattleClientInfo.clear(101);
    gBattleClientInfo.setMode((data[0] & 1) ? Battle::BattleMode::SiegeOffline : Battle::BattleMode::Versus,
                              Battle::SubMode::OneVsOne);
    {
        engine::AutoreleasePool pool;
        BattleResultLayer* layer = BattleResultLayer::createWithWinLose(data[0] >> 1 & 3, false);
        if (layer == nullptr) std::abort();
        layer->callbackPhpResult(answer);
        const std::string& result = layer->getResultText();
        if (result.empty()) std::abort();
        if (result != "-") {
            Json::Value mine;
            if (!Util::JsonValue::parse(result, mine) || !mine.isObject()) std::abort();
            if (Util::JsonValue::getUInt(mine, "userID") != 101) std::abort();
        }
        if (!(data[0] & 1) && layer->getReplayID() != 0) std::abort();
        BtlClient::UIResultBase::Param param;
        int rank = 0;
        bool split = false;
        BtlClient::UIResultBase::ParseResultText(result, param, rank, split);
        layer->onExit();
    }
    engine::resetAllState();
    return 0;
}
