#pragma once
// The battle world the battle benchmarks share: the sample master data, two
// users with the sample deck and its small areas, castles and bases on sample
// field 1, stepped by a room in its battle state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

namespace battlebench {

constexpr unsigned kUserA = 101;
constexpr unsigned kUserB = 202;
constexpr int kTimeLimitFrames = 90 * 30;
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

inline std::string resourcesDir() {
    return std::string(BENCH_RESOURCES_DIR) + "/";
}

// False when the sample master data does not load.
inline bool loadMasterData() {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir());
    return DataBase::MasterData::sharedMasterData()->initMasterData();
}

inline std::unique_ptr<DataBase::UserInfo> makeUser(unsigned id, int team) {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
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

// Adds up the spans it is started and stopped around, for manual timing.
class Stopwatch {
public:
    void start() { startedAt = std::chrono::steady_clock::now(); }
    void stop() { total += std::chrono::steady_clock::now() - startedAt; }
    // The seconds added up since the last take.
    double take() {
        const double seconds = std::chrono::duration<double>(total).count();
        total = std::chrono::steady_clock::duration::zero();
        return seconds;
    }

private:
    std::chrono::steady_clock::time_point startedAt;
    std::chrono::steady_clock::duration total = std::chrono::steady_clock::duration::zero();
};

// One battle: host, users, room and world, ready for its first frame.
struct Battle {
    explicit Battle(int timeLimitFrames = kTimeLimitFrames) {
        Util::InitRand(20261227u);
        host.setAllUsers(&users);
        users.AppendUser(makeUser(kUserA, DataBase::TEAM_INDEX_A));
        users.AppendUser(makeUser(kUserB, DataBase::TEAM_INDEX_B));
        world = std::make_unique<BattleData>();
        world->setServerInstance(&host);
        world->setFacilitator(&room);
        world->setBtlFieldID(1);
        BattleData::CastleWallInfo a, b;
        a.userID = static_cast<int>(kUserA);
        b.userID = static_cast<int>(kUserB);
        world->buildCastle(a, b, false);
        world->buildBase();
        world->setNoDrawEnabled(true);
        ::Battle::FrameParam frameParam;
        frameParam.tmF = timeLimitFrames;
        world->setFrameParam(frameParam);
        room.setStepState(BtlServer::BattleServerFacilitator::kStepStateBattle);
        depth = world->getFieldInfo().iDepth;
    }

    int liveUnits() const {
        int live[BattleData::kTeamCount];
        world->getLiveUnitCounts(live);
        return live[1] + live[2];
    }

    // Sends units in turn, team A then B, on the rows in turn, until `units`
    // live ones stand on the field (or a round places none). With a
    // stopwatch, only the summons run on its time, not the counting.
    void topUp(int units, Stopwatch* timed = nullptr) {
        for (int tries = 0; liveUnits() < units && tries < units * 2; ++tries) {
            if (timed) timed->start();
            sendNext();
            if (timed) timed->stop();
        }
    }

    void sendNext() {
        const bool teamA = next % 2 == 0;
        const IXYH cell(3, (next / 2) % depth, 0);
        world->summonUnit(teamA ? kUserA : kUserB, kDeck[(next / 2 + (teamA ? 0 : 2)) % 5], cell, false, false, 0);
        ++next;
    }

    void frame() { room.updateBattleFrame(world.get()); }

    BattleServerInstance host;
    DataBase::AllUsers users;
    BtlServer::BattleServerFacilitator room;
    std::unique_ptr<BattleData> world;
    int depth = 1;
    int next = 0;
};

// A battle with `units` live units standing, its first summons placed.
inline std::unique_ptr<Battle> warmBattle(int units) {
    auto battle = std::make_unique<Battle>(1 << 28);
    for (int f = 0; f < 90; ++f) {
        battle->topUp(units);
        battle->frame();
    }
    return battle;
}

// One real frame per iteration with `units` live units (as many as the
// field's rows and the units' own limits allow: reported as liveUnits, from
// every 32nd frame, counted outside the timed part).
// Fallen units are replaced before each frame; a battle that ends (a castle
// taken) is set up again outside the timed part, as is the last teardown.
// Timed by hand (register with UseManualTime): the frame and the summons
// replacing the fallen are timed, the live counts deciding them are not.
inline void steadyFrames(benchmark::State& state, int units) {
    if (!loadMasterData()) {
        state.SkipWithError("the sample master data did not load");
        return;
    }
    constexpr int64_t kCountEvery = 32;
    std::unique_ptr<Battle> battle = warmBattle(units);
    int64_t live = 0;
    int64_t counted = 0;
    int64_t frames = 0;
    Stopwatch timed;
    for (auto _ : state) {
        battle->topUp(units, &timed);
        timed.start();
        battle->frame();
        timed.stop();
        state.SetIterationTime(timed.take());
        if (battle->world->isFinished()) {
            state.PauseTiming();
            battle.reset();
            battle = warmBattle(units);
            state.ResumeTiming();
        }
        if (++frames % kCountEvery == 0) {
            state.PauseTiming();
            live += battle->liveUnits();
            ++counted;
            state.ResumeTiming();
        }
    }
    battle.reset();  // after the timed loop
    state.counters["liveUnits"] = counted ? static_cast<double>(live) / static_cast<double>(counted) : 0.0;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// BattlePlay's battle: both sides sending a unit every 12 frames for most of
// the time limit, a side's summon skipped while the field holds `cap` live
// units, played to its end by the room. Returns the simulated frames; `peak`
// grows to the most units on the field at once (looked at every 30 frames).
inline int64_t playBattle(Battle& battle, int cap, int& peak) {
    constexpr int kSummonInterval = 12;
    BattleData* world = battle.world.get();
    int next = 0;
    for (int frame = 0; frame < kTimeLimitFrames + 10 && !world->isFinished(); ++frame) {
        if (frame % kSummonInterval == 0 && frame < kTimeLimitFrames - 300) {
            const IXYH cell(3, next % battle.depth, 0);
            if (battle.liveUnits() < cap) world->summonUnit(kUserA, kDeck[next % 5], cell, false, false, 0);
            if (battle.liveUnits() < cap) world->summonUnit(kUserB, kDeck[(next + 2) % 5], cell, false, false, 0);
            ++next;
        }
        battle.frame();
        if (frame % 30 == 0) peak = std::max(peak, battle.liveUnits());
    }
    return world->getCurrentFrame();
}

}  // namespace battlebench
