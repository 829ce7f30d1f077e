// Building a deck's unit records: binding a unit kind with crafted items and
// a leader skill, rebuilding its area tables from typical area strings, and
// the per-hit strong-target lookup the damage rules make.
#include <benchmark/benchmark.h>

#include <string>

#include "Battle/Simulation/UnitInfo.h"
#include "CastleTown/MasterData/MasterData.h"

namespace {

// Fills the shared master tables from JSON text built in memory, so these benchmarks need no
// resource files. The IDs written here (units 1 to 40, level table 1, item 5) are the ones the
// benchmarks below ask for; change them together.
DataBase::MasterData* loadMaster() {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    const std::string area = ".........c.|..c.cAA+SS.e|c.c.**A+SS..|..c.cAA+SS.e|.........c.";
    std::string units = "{\"ParamArray\":[";
    for (int id = 1; id <= 40; ++id) {
        if (id > 1) units += ",";
        units += "{\"ID\":" + std::to_string(id) +
                 ",\"levelTableID\":1,\"HP\":1200,\"atk\":300,\"def\":80,\"frmMoveN\":30,\"mvTypeLand\":1,"
                 "\"atkLevelType\":3,\"strongTargetNames\":\"" +
                 std::to_string(id % 40 + 1) + "\",\"searchRect\":[{\"lv\":0,\"tbl\":\"" + area +
                 "\"},{\"lv\":3,\"tbl\":\"" + area + "\"},{\"lv\":100,\"tbl\":\"" + area + "\"}]}";
    }
    units += "]}";
    master->mMasterUnitParameterArray.initWithJsonText(units);
    master->mMasterUnitLevelArray.initWithJsonText(
        "{\"ParamArray\":[{\"ultID\":1,\"ultLevel\":20,\"ultHp\":800,\"ultAtk\":600,\"ultDef\":300,\"ultScale\":1100}]"
        "}");
    master->mMasterUnitBuguArray.initWithJsonText("{\"BuguArray\":[{\"bguID\":5,\"bguHP\":50,\"bguAtk\":50}]}");
    return master;
}

// Each iteration binds a new record, so constructing and destroying it is timed too. The master
// tables and the leader skill are made once outside the loop, and the skill outlives every record
// given its address.
void BM_UnitInfoBind(benchmark::State& state) {
    DataBase::MasterData* master = loadMaster();
    DataBase::MasterLeaderSkill leader;
    leader.leaderSkillID = 1;
    leader.leaderSkillHPUp = 100;
    int id = 0;
    for (auto _ : state) {
        DataBase::UnitInfo info;
        // Walks all 40 units in turn, so the result is not tied to a single record: id 39 binds
        // unit 40, and id 40 starts again at unit 1.
        info.setMasterData(id % 40 + 1, 20, 3, master);
        info.appendMadeBugu(5);
        info.setLeaderSkillData(1, &leader, master);
        info.clearEquipBugu();  // builds the area tables
        // Reading a size from the finished record keeps the compiler from dropping the work as
        // unused.
        benchmark::DoNotOptimize(info.atkOfs.size());
        ++id;
    }
}
BENCHMARK(BM_UnitInfoBind);

void BM_UnitInfoStrongTargetLookup(benchmark::State& state) {
    DataBase::MasterData* master = loadMaster();
    DataBase::UnitInfo info;
    // Bound once before the loop, so only the lookup is timed.
    info.setMasterData(7, 20, 1, master);
    int enemy = 0;
    for (auto _ : state) {
        // Unit 7 names unit 8 as its strong target, so one lookup in 40 asks about the named unit
        // (enemy = 7 gives 8) and the other 39 ask about units it does not name.
        benchmark::DoNotOptimize(info.getEnemyPowAtkRatioWithUnitID(enemy % 40 + 1, false, master));
        ++enemy;
    }
}
BENCHMARK(BM_UnitInfoStrongTargetLookup);

}  // namespace

BENCHMARK_MAIN();
