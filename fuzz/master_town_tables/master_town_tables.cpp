// One master file loaded into the farm, food, lab, tips and storage box
// tables, then the lookups that walk what it held. The shop, event and league
// tables take the same files in master_shop_tables, master_event_tables and
// master_league_tables: one target loading them all touched so much code per
// input that libFuzzer's own bookkeeping took most of its time.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterTownStgBoxPos.h"
#include "CastleTown/MasterData/MasterTownTips.h"
#include "engine/base/ResetRegistry.h"

using fuzzmaster::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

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
    });
}
