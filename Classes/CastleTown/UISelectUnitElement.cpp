#include "CastleTown/UISelectUnitElement.h"

#include "Util/SaveData.h"

namespace CslTown {

namespace {
constexpr const char* kSortKey = "LAST_SORT_TYPE";
}

int UISelectUnitElement::getDefaultSortType() { return Util::SaveData::getInt(kSortRecord, kSortKey, 0); }

void UISelectUnitElement::saveDefaultSortType(int type) { Util::SaveData::setInt(kSortRecord, kSortKey, type); }

}  // namespace CslTown
