// The whole drawn battle scene's frame at 40, 150 and 300 live units: a real
// offline battle (two scripted players with the sample deck and its small
// areas, deep gauges, each side asking for a unit every frame on the rows in
// turn while the field holds fewer than the argument) played by the room,
// every command handed to the stand-alone battle scene the development start
// shows (its executor, draw nodes, bullets, effects, HUD and summon bar),
// which the director steps, visits and records once a host frame.
//
// Timed by hand: one director frame (the client's whole frame, not the room's
// step) for every frame the field holds at least 90 % of the argument. One
// iteration is one battle; its time is the median held frame (a shared
// machine's stalls stay out of it; the 95th percentile shows them). Reported: the
// held frames' median and 95th percentile, the live units, the draw nodes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleSceneStandAlone.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UserInfo.h"
#include "DrawnBattleBench.h"
#include "ScriptedBattle.h"
#include "ScriptedPlayersBench.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/scene/Director.h"

namespace {

constexpr unsigned kPlayer = 101;
constexpr unsigned kOpponent = 202;
constexpr int kBattleSeconds = 75;
constexpr int kRows = 22;
const int kDeck[] = {10000, 10010, 10020, 20010, 20020};

bool setUp() {
    if (!drawnbattle::setUp(kPlayer, "BattleSceneFrame")) return false;
    gBattleClientInfo.name = "UserName";
    gBattleClientInfo.setMemberCount(1, 1);
    return true;
}

int liveUnits(BattleServerInstance& host) {
    const BattleData* world = host.getBattleDataPtr();
    return world ? world->getLiveUnitCount(1) + world->getLiveUnitCount(2) : 0;
}

battlekit::OfflineBattlePlan makePlan(int units) {
    battlekit::OfflineBattlePlan p;
    p.seed = 20261230u;
    p.playerID = kPlayer;
    p.opponentID = kOpponent;
    p.opponentIsCpu = false;
    p.battleSeconds = kBattleSeconds;
    p.deck.assign(std::begin(kDeck), std::end(kDeck));
    p.sampleAreas = true;
    p.record = false;
    p.deferTexts = true;
    // A unit a frame a side: the gate holds the count.
    scriptedplayers::addSummons(p, kBattleSeconds * 30 - 60, 1, kRows, kDeck);
    p.summonGate = [units](BattleServerInstance& host, unsigned) { return liveUnits(host) < units; };
    return p;
}

struct Held {
    std::vector<double> frames;  // seconds
    double live = 0.0;
    double drawCommands = 0.0;
    // Frames held with the HUD and the summon bar shown.
    int withHud = 0;
};

// One battle; false when it did not close or no frame held the count.
bool playOnce(int units, Held& held) {
    if (!setUp()) return false;
    // Made while no host is current, so the recording scene stays the host's
    // client and hands every command on to it.
    BattleSceneStandAlone* scene = BattleSceneStandAlone::create(std::make_unique<BtlClient::Facilitator>());
    if (scene == nullptr) return false;
    scene->retain();
    drawnbattle::show(scene);
    engine::Director* director = engine::Director::getInstance();

    battlekit::OfflineBattlePlan p = makePlan(units);
    p.nextScene = scene;
    const int threshold = units * 9 / 10;
    p.onFrame = [&](BattleServerInstance& host, int) {
        scriptedplayers::deepenGauges(host, kPlayer, kOpponent);
        BtlServer::BattleServerFacilitator* room = host.getBattleServerFacilitatorPtr();
        const int live = liveUnits(host);
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(1.f / 30.f);
        const auto end = std::chrono::steady_clock::now();
        if (live >= threshold && room && room->getState() == BtlServer::BattleServerFacilitator::kStateBattle) {
            held.frames.push_back(std::chrono::duration<double>(end - start).count());
            held.live += live;
            held.drawCommands +=
                static_cast<double>(engine::DrawRecorder::getInstance().getLastFrame().commands().size());
            if (scene->getBattleWidget() && scene->getUnitSelectLayer()) ++held.withHud;
        }
    };
    std::unique_ptr<battlekit::OfflineBattleRun> run = battlekit::runOfflineBattle(p);
    drawnbattle::drop(scene);
    const bool closed = run->closed;
    run.reset();
    engine::resetAllState();
    return closed && !held.frames.empty();
}

void BM_BattleSceneFrame(benchmark::State& state) {
    engine::setLogSink(drawnbattle::quiet);
    const int units = static_cast<int>(state.range(0));
    std::vector<double> all;
    double live = 0.0;
    double commands = 0.0;
    double withHud = 0.0;
    for (auto _ : state) {
        Held held;
        if (!playOnce(units, held)) {
            engine::setLogSink(nullptr);
            state.SkipWithError("the battle did not close or never held the count");
            return;
        }
        std::vector<double> sorted = held.frames;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2), sorted.end());
        state.SetIterationTime(sorted[sorted.size() / 2]);
        all.insert(all.end(), held.frames.begin(), held.frames.end());
        live += held.live;
        commands += held.drawCommands;
        withHud += held.withHud;
    }
    engine::setLogSink(nullptr);
    std::sort(all.begin(), all.end());
    const double n = static_cast<double>(all.size());
    state.counters["heldFrames"] = benchmark::Counter(n, benchmark::Counter::kAvgIterations);
    state.counters["medianUs"] = all[all.size() / 2] * 1e6;
    state.counters["p95Us"] = all[std::min(all.size() - 1, all.size() * 95 / 100)] * 1e6;
    state.counters["liveUnits"] = live / n;
    state.counters["drawCommands"] = commands / n;
    state.counters["hudShare"] = withHud / n;
}
BENCHMARK(BM_BattleSceneFrame)->Arg(40)->Arg(150)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
