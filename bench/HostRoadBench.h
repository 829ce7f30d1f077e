// What the host's road benchmarks (TownRoad, BattleStart) share: their clocks,
// a walk's fresh data folder, and the print of a walk's worst frames.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace roadbench {

inline double monotonicMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The main thread's CPU time: the host's own waits for answers sleep, and
// other programs on the machine add nothing.
inline double threadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A fresh data folder under /tmp for one walk, removed with what it holds
// when the walk ends. path() is empty when none could be made.
class WalkFolder {
public:
    explicit WalkFolder(const char* prefix) {
        std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern + "/";
    }
    ~WalkFolder() {
        if (path_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    WalkFolder(const WalkFolder&) = delete;
    WalkFolder& operator=(const WalkFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct FrameCost {
    long at;
    double ms;
    double from;  // monotonic window
    double to;
    std::string scene;
};

// Every frame of a walk in order, on standard error: its cost, the wall time
// from its start to the next frame's (the host's wait for answers and
// decodes included) and the scene.
inline void printAllFrames(const std::vector<FrameCost>& frames) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const FrameCost& f = frames[i];
        const double wall = i + 1 < frames.size() ? frames[i + 1].from - f.from : f.to - f.from;
        fprintf(stderr, "frame %4ld %7.2f ms wall %7.2f ms at %8.2f ms %s mono %.3f s\n", f.at, f.ms, wall,
                f.from - frames.front().from, f.scene.c_str(), f.from / 1e3);
    }
    fprintf(stderr, "--\n");
}

// The ten worst of a walk's frames, on standard error; every frame in order
// when `all`.
inline void printWorstFrames(std::vector<FrameCost>& frames, bool all = false) {
    if (all) {
        printAllFrames(frames);
        return;
    }
    std::sort(frames.begin(), frames.end(), [](const FrameCost& a, const FrameCost& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < frames.size() && i < 10; ++i)
        fprintf(stderr, "frame %4ld %7.2f ms %-44s mono %.3f..%.3f s\n", frames[i].at, frames[i].ms,
                frames[i].scene.c_str(), frames[i].from / 1e3, frames[i].to / 1e3);
    fprintf(stderr, "--\n");
}

// What one walk measured: each named figure is reported as its worst over
// the walks, `wallMs` as the median of the walks.
struct WalkFigures {
    std::vector<std::pair<const char*, double>> worst;
    double wallMs = 0.0;
};

// One walk an iteration: `walk(figures, error)` is false with `error` set
// when the road could not be walked, which ends the benchmark with it.
template <class Walk>
void reportWalks(benchmark::State& state, const char* wallCounter, Walk&& walk) {
    std::map<std::string, double> worst;
    std::vector<double> walls;
    for (auto _ : state) {
        WalkFigures figures;
        std::string error;
        if (!walk(figures, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (const auto& [name, value] : figures.worst) worst[name] = std::max(worst[name], value);
        walls.push_back(figures.wallMs);
    }
    if (walls.empty()) return;
    std::sort(walls.begin(), walls.end());
    state.counters[wallCounter] = walls[walls.size() / 2];
    for (const auto& [name, value] : worst) state.counters[name] = value;
}

}  // namespace roadbench
