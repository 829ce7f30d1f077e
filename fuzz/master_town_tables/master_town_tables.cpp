// One master file loaded into the farm, food, lab, tips and storage box
// tables, then the lookups that walk what it held. The shop, event and league
// tables take the same files in master_shop_tables, master_event_tables and
// master_league_tables: one target loading them all touched so much code per
// input that libFuzzer's own bookkeeping took most of its time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterTownStgBoxPos.h"
#include "CastleTown/MasterData/MasterTownTips.h"
#include "engine/base/ResetRegistry.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char kEmpty[1] = {0};
    const char* begin = data ? reinterpret_cast<const char*>(data) : kEmpty;
    const char* end = data ? begin + size : kEmpty;
    using namespace DataBase;
    MasterData* m = MasterData::sharedMasterData();

    m->mMasterFarmArray.initWithJsonText(begin, end);
    for (const auto& e : m->mMasterFarmArray.getRecordMap()) static_cast<const MasterFarm&>(*e.second).getCrop();
    m->mMasterFoodAnmArray.initWithJsonText(begin, end);
    std::vector<const MasterFoodAnm*> anims;
    m->mMasterFoodAnmArray.getRecordsByFoodType(0, anims);
    m->mMasterLabArray.initWithJsonText(begin, end);
    check(m->mMasterLabArray.getRecordBySkillLevel(3, true) != nullptr);
    MasterTownTipsArray tips;
    tips.initWithJsonText(begin, end);
    for (const auto& e : tips.getRecordMap()) static_cast<const MasterTownTips&>(*e.second).isThankyouTips();
    MasterTownStgBoxPosArray boxes;
    boxes.initWithJsonText(begin, end);
    boxes.getBoxCount(1);
    boxes.getAreaCount();

    // The tables are all an input set.
    engine::runStateReset("DataBase::MasterData");
    return 0;
}
