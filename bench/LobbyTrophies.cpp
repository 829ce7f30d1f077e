// The lobby's trophy list: the conditions and current schedule of 300
// trophies of 16 schedules each (calcTrophyCond), and the sorted copy of one
// list kind and grade (getTrophySortedList), at a server time that puts the
// open schedule of each trophy at a different place in its walk.
#include <benchmark/benchmark.h>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/HTTPDataMediator.h"
#include "engine/base/ResetRegistry.h"

namespace {

constexpr int kTrophies = 300;
constexpr int kSchedules = 16;
constexpr int kNow = 1780000000;  // seconds since the epoch, the server's

CslTown::AuiActCmdCtrl* filledController() {
    engine::resetAllState();
    Util::DateTime server;
    server.setPastSec(kNow);
    HTTPDataMediator::setLastServerTime(server);
    CslTown::AuiActCmdCtrl* ctrl = CslTown::AuiActCmdCtrl::create();
    for (int t = 0; t < kTrophies; ++t) {
        CslTown::AuiTrophyInfo trophy;
        // Scattered IDs (some negative) so that the sort has work to do.
        trophy.mID = (t * 7919) % 100003 - (t % 11 == 0 ? 200000 : 0);
        trophy.mGradeID = t % 3 + 1;
        trophy.mListKind = 1;
        for (int c = 0; c < 8; ++c) trophy.mEntryConds.push_back({c % 3 == 0 ? 0 : 1, "", 0});
        for (int c = 0; c < 4; ++c) trophy.mPointGainConds.push_back({1, "", 0});
        // Past schedules first, then the open one at position t % 16.
        const int open = t % kSchedules;
        for (int s = 0; s < kSchedules; ++s) {
            CslTown::TrophySchedule schedule;
            schedule.mID = s;
            const int offset = (s - open) * 7200;
            schedule.mStartDate.setPastSec(kNow + offset - 3600);
            schedule.mEndDate.setPastSec(kNow + offset + 3600);
            schedule.mFieldID = s + 1;
            trophy.mSchedules.push_back(schedule);
        }
        ctrl->mTrophyAllList.push_back(std::move(trophy));
    }
    return ctrl;
}

void BM_CalcTrophyCond(benchmark::State& state) {
    CslTown::AuiActCmdCtrl* ctrl = filledController();
    for (auto _ : state) {
        ctrl->calcTrophyCond();
        benchmark::DoNotOptimize(ctrl->mTrophyAllList.back().mRemainSec);
    }
    state.SetItemsProcessed(state.iterations() * kTrophies);
    engine::resetAllState();
}
BENCHMARK(BM_CalcTrophyCond);

void BM_TrophySortedList(benchmark::State& state) {
    CslTown::AuiActCmdCtrl* ctrl = filledController();
    ctrl->calcTrophyCond();
    for (auto _ : state) {
        auto& sorted = ctrl->getTrophySortedList(1, 2);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kTrophies);
    engine::resetAllState();
}
BENCHMARK(BM_TrophySortedList);

}  // namespace

BENCHMARK_MAIN();
