// Result texts as a result answer or the battle host hands them over: read
// into the result screen's parameters and into the player's unit
// conditions. Nothing may crash or read out of bounds; a text that does not
// parse leaves the defaults.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Battle/Scene/BattleResultLayer.h"
#include "Battle/Scene/UIResultBase.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitInfo.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    const std::string text(reinterpret_cast<const char*>(data), size);
    BtlClient::UIResultBase::Param param;
    int rank = 0;
    bool split = false;
    const bool parsed = BtlClient::UIResultBase::ParseResultText(text, param, rank, split);
    if (!parsed && (rank != -1 || split || param.addMoney != 0 || !param.rewardList.empty())) std::abort();
    if (rank < -1 || rank > 8) std::abort();
    if (param.starList.size() != 0 && param.starList.size() != 3) std::abort();
    (void)param.isAllRewardNeoGet();

    auto* unit = new CslTown::UnitInfo();
    unit->mUnitID = 1;
    CslTown::GetCurrentPlayerInfo()->getDeckInfo().mUnits.push_back(unit);
    BattleResultLayer::setUnitConditionToCslTownPlayerInfo(text);
    engine::resetAllState();
    return 0;
}
