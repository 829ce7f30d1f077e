#include "CastleTown/LabGrowCtrls.h"

#include "Util/SaveData.h"

namespace CslTown {

int EggHatchCtrl::getLastHatchUnitID(int i) {
    const Json::Value* list = Util::SaveData::get(kLastHatchSaveRecord);
    if (!list || !list->isArray() || list->empty() || i < 0 || i >= static_cast<int>(list->size())) return 0;
    const Json::Value& first = (*list)[0];
    const Json::Value& entry = (*list)[static_cast<Json::ArrayIndex>(i)];
    return first.isInt() && entry.isInt() ? entry.asInt() : 0;
}

}  // namespace CslTown
