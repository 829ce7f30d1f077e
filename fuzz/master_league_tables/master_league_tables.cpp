// One master file loaded into the league, raid stage, badge, help and
// tutorial tables, then the lookups that walk what it held (the other town
// tables: master_town_tables).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterFaq.h"
#include "CastleTown/MasterData/MasterTutorial.h"
#include "engine/base/ResetRegistry.h"

using fuzzmaster::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

        m->mMasterLeagueArray.initWithJsonText(begin, end);
        check(m->mMasterLeagueArray.getClassCount() < static_cast<int>(m->mMasterLeagueArray.size()) + 1);
        int low = 0, high = 0;
        m->mMasterLeagueArray.getLeaguePointRange(1, 100, low, high);
        m->mMasterSubdueStageArray.initWithJsonText(begin, end);
        std::vector<int> stages;
        m->mMasterSubdueStageArray.enumerateStageIDWithSubdueID(1, stages);

        m->mMasterBadgeArray.initWithJsonText(begin, end);
        m->mMasterBadgeDispDataArray.initWithJsonText(begin, end);
        check(m->mMasterBadgeDispDataArray.getRecordWithUnitIDAndRank(1, 1) != nullptr);
        MasterFaqArray faq;
        faq.initWithJsonText(begin, end);
        faq.getRecord();
        MasterTutorialArray steps;
        steps.initWithJsonText(begin, end);
        size_t walked = 0;
        for (auto* s = steps.getFirst(); s; s = steps.getNextRecord(s->id)) ++walked;
        check(walked == steps.size());

        // The tables are all an input set.
        engine::runStateReset("DataBase::MasterData");
    });
}
