// One master file: arbitrary bytes loaded into the stadium unit, stadium
// mulligan, ruby and subdue tables, then the lookups that read what the loads
// derived (the value and dialog tables are master_value_tables').
#include <cstdint>
#include <string>
#include <vector>

#include "../MasterText.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterStadiumMulliganRule.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace {

void quiet(const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzzmaster::loadInput(data, size, [](DataBase::MasterData* m, const char* begin, const char* end) {
        using namespace DataBase;

        m->mMasterStadiumUnitArray.initWithJsonText(begin, end);
        MasterStadiumMulliganRuleArray rules;
        rules.initWithJsonText(begin, end);
        std::vector<int> ids;
        rules.setMasterStadiumMulligunRuleID(ids, 0);

        MasterRubyArray& ruby = m->mMasterRubyArray;
        ruby.initWithJsonText(begin, end);
        // Each amount without a curve logs a line: written to the terminal, the
        // lines took a good part of an input. The other tables still log there.
        engine::setLogSink(quiet);
        for (int amount : {-2147483647 - 1, -1, 0, 1, 99, 100000, 2147483647}) {
            ruby.calcRubyForKeen(amount);
            ruby.calcRubyForFood(amount);
            ruby.calcRubyForTime(amount);
            ruby.calcRubyForCastlePt(amount);
            ruby.calcRubyForDragonMedal(amount);
        }
        engine::setLogSink(nullptr);
        m->mMasterSubdueArray.initWithJsonText(begin, end);

        // The tables are all an input set.
        engine::runStateReset("DataBase::MasterData");
    });
}
