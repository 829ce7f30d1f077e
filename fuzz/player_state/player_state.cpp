// Merges arbitrary "playerinfo" JSON into the player state, then runs the
// read-only operations over what was merged.
#include <cstddef>
#include <cstdint>

#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);
    CslTown::InitCurrentUserWithJson(value);
    CslTown::UpdateCurrentUserWithJson(value);
    CslTown::PlayerInfo* p = CslTown::GetCurrentPlayerInfo();
    p->getDragonMedalPerCharacter();
    p->getAssistPt();
    p->getOneAssistPtRecoveryTime();
    p->getOnHoldUnitMax();
    p->getItemCount(50);
    p->mDeck.hatchEgg(p->mDeck.mEggs.empty() ? 0 : p->mDeck.mEggs[0]->mUnitID);
    p->mVault.checkStartTreasure();
    CslTown::ClearCurrentPlayerInfo();
    return 0;
}
