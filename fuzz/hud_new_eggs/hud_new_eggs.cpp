// The shop's new-egg record of the town HUD: arbitrary bytes as the stored
// list of egg IDs already shown, read back, merged with a new egg and stored
// again. Nothing may crash, and the list read back stays bounded.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../FuzzScratch.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/ShopItem.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    useFuzzScratchFolder();
    const std::string stored(reinterpret_cast<const char*>(data), size);
    Util::SaveData::setString(CslTownWidget::kNewEggSaveRecord, CslTownWidget::kNewEggSaveKey, stored);
    std::vector<int> ids;
    CslTownWidget::loadShopNewEggIconFlag(ids);
    if (ids.size() > CslTownWidget::kMaxStoredEggs) std::abort();
    CslTown::ShopItem egg;
    egg.id = 7;
    egg.itemKind = 5;
    egg.newIconFlg = 1;
    CslTown::gShopItemList.push_back(egg);
    CslTownWidget hud;
    hud.checkShopNewEggIconVisible(false);
    CslTownWidget::saveShopNewEggIconFlag();
    CslTownWidget::loadShopNewEggIconFlag(ids);
    bool seven = false;
    for (int id : ids) seven = seven || id == 7;
    if (!seven && ids.size() < CslTownWidget::kMaxStoredEggs) std::abort();
    if (hud.checkShopNewEggIconVisible(true)) std::abort();
    CslTown::gShopItemList.clear();
    return 0;
}
