// Feeds arbitrary JSON to the town's record readers that take server answers
// outside the player record, then runs their queries over what was read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "CastleTown/ShopItem.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Json::Value value;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, value);

    CslTown::InitShopItemListWithJson(value);
    CslTown::GetShopItemListCount(0);
    std::vector<int> eggs;
    CslTown::GetEggNewList(eggs);
    CslTown::GetWorkerShopItemPtr(1);
    CslTown::RemoveShopItemKindFull();
    CslTown::GetShopItemList().clear();
    return 0;
}
