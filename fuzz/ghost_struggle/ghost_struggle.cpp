// Ghost struggle descriptions from the server, as the placement record reads
// them: the params, the placement text inside "defenseUnits", the equipment
// list. Then every question and the placement writer run over what was read,
// and the written placement must read back with as many units.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Debug/GhostStruggleEditLocData.h"
#include "Util/JsonValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    GhostStruggleEditLocData ghost;
    if (!ghost.setWithJsonString(text)) return 0;
    const int count = ghost.getLocUnitCount();
    std::vector<int> ids;
    ghost.getUnitIDList(ids);
    for (int id : ids) {
        std::vector<int> equip;
        ghost.getUnitEquipList(id, equip);
    }
    int written = 0;
    for (int i = -1; i <= count; ++i) {
        IXYH pos;
        ghost.getUnitMyIPosWithLocIndex(i, pos);
        ghost.isLeaderUnitWithLocIndex(i);
        if (ghost.getUnitIDWithLocIndex(i) > 0) ++written;
    }
    if (ghost.getRemainCost() < 0) std::abort();
    Json::Value out;
    ghost.getToJsonValue(out, false);
    Json::Value back(Json::objectValue);
    back["defenseUnits"] = Util::JsonValue::toCompactString(out);
    GhostStruggleEditLocData again;
    again.setByJson(back);
    if (again.getLocUnitCount() != written) std::abort();
    while (ghost.isEffective()) ghost.editRemoveLocUnit(0);
    return 0;
}
