// A whole battle on the sample master data, played to its end by the room:
// two users, castles and bases, both sides sending a unit every 12 frames
// for most of the time limit. Reports simulated frames per second and the
// most units on the field at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/Rand.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr unsigned kUserA = 101;
constexpr unsigned kUserB = 202;
constexpr int kTimeLimitFrames = 90 * 30;
constexpr int kSummonInterval = 12;
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

std::string resourcesDir() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "Resources").string() + "/";
}

std::unique_ptr<DataBase::UserInfo> makeUser(unsigned id, int team, DataBase::MasterData* master) {
    auto user = std::make_unique<DataBase::UserInfo>();
    user->userID = id;
    user->teamIndex = team;
    for (int unit : kDeck) {
        DataBase::UnitInfo* info = user->deck.appendUnitWithUnitID(unit, master);
        const DataBase::MasterUnitParameter* m = info ? info->getMasterUnitParameter() : nullptr;
        if (!m) continue;
        // The sample's area texts carry no grid; the same small areas as the whole-battle test.
        info->setOfsArrayWithStr(0, (m->atkType & 2) ? ".SSSScc|*SSSScc|.SSSScc" : "..ccc|*AAcc|..ccc",
                                 m->mvTypeLand, m->atkLevelType);
    }
    return user;
}

void BM_BattlePlay(benchmark::State& state) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir());
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (!master->initMasterData()) {
        state.SkipWithError("the sample master data did not load");
        return;
    }
    int64_t frames = 0;
    int peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Util::InitRand(20261227u);
        BattleServerInstance host;
        DataBase::AllUsers users;
        host.setAllUsers(&users);
        users.AppendUser(makeUser(kUserA, DataBase::TEAM_INDEX_A, master));
        users.AppendUser(makeUser(kUserB, DataBase::TEAM_INDEX_B, master));
        BtlServer::BattleServerFacilitator room;
        auto world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(&room);
        world->setBtlFieldID(1);
        BattleData::CastleWallInfo a, b;
        a.userID = static_cast<int>(kUserA);
        b.userID = static_cast<int>(kUserB);
        world->buildCastle(a, b, false);
        world->buildBase();
        world->setNoDrawEnabled(true);
        Battle::FrameParam frameParam;
        frameParam.tmF = kTimeLimitFrames;
        world->setFrameParam(frameParam);
        room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
        const int depth = world->getFieldInfo().iDepth;
        state.ResumeTiming();

        int next = 0;
        for (int frame = 0; frame < kTimeLimitFrames + 10 && !world->isFinished(); ++frame) {
            if (frame % kSummonInterval == 0 && frame < kTimeLimitFrames - 300) {
                const IXYH cell(3, next % depth, 0);
                world->summonUnit(kUserA, kDeck[next % 5], cell, false, false, 0);
                world->summonUnit(kUserB, kDeck[(next + 2) % 5], cell, false, false, 0);
                ++next;
            }
            room.updateBattleFrame(world.get());
            if (frame % 30 == 0) peak = std::max(peak, world->getLiveUnitCount(1) + world->getLiveUnitCount(2));
        }
        frames += world->getCurrentFrame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["peakUnits"] = peak;
}
BENCHMARK(BM_BattlePlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
