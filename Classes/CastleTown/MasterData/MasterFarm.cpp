/*
 * Loads the farm levels, keyed by lv, and lists the crops a level grows. The plain fields go
 * through the macro list, but the fixed hvst array is outside it, so clear() and initWithJson()
 * each handle it by hand.
 */
#include "CastleTown/MasterData/MasterFarm.h"

#include "Util/JsonValue.h"

namespace DataBase {

MasterFarm::MasterFarm() { clear(); }

MasterFarm::~MasterFarm() = default;

void MasterFarm::clear() {
    DATABASE_MASTER_FARM_FIELDS(DATABASE_MASTER_CLEAR_INT, DATABASE_MASTER_CLEAR_STRING)
    for (int& slot : hvst) slot = 0;
}

bool MasterFarm::initWithJson(const Json::Value& element) {
    DATABASE_MASTER_FARM_FIELDS(DATABASE_MASTER_READ_INT, DATABASE_MASTER_READ_STRING)
    // Every slot is rewritten: a missing key or a short array leaves zeros.
    const Json::Value& crops = Util::JsonValue::member(element, "hvst");
    for (int i = 0; i < kCropSlots; ++i) {
        hvst[i] = 0;
        // The size test comes before the index: an array of 3 fills slots 0 to 2 and leaves 3 to
        // 11 at zero, while entries past the twelfth are ignored.
        if (crops.isArray() && static_cast<Json::ArrayIndex>(i) < crops.size())
            MasterLoad::readValue(crops[static_cast<Json::ArrayIndex>(i)], hvst[i]);
    }
    return true;
}

const MasterFarm& MasterFarm::empty() {
    static const MasterFarm record;
    return record;
}

MasterFarmArray::MasterFarmArray() = default;

MasterFarmArray::~MasterFarmArray() { releaseAll(); }

bool MasterFarmArray::initWithJsonText(const char* begin, const char* end) {
    return loadRecords<MasterFarm>(begin, end, [](const MasterFarm& r) { return r.lv; }, nullptr);
}

std::vector<int> MasterFarm::getCrop() const {
    // Gaps are closed up, so a position in the result is not a slot number: slots 3, 0, 5 followed
    // by zeros give {3, 5}.
    std::vector<int> crops;
    for (int kind : hvst)
        if (kind > 0) crops.push_back(kind);
    return crops;
}

}  // namespace DataBase
