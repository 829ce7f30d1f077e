// Loading master data: the whole sample set through initMasterData, and a
// generated unit table of 10,000 kinds (the largest table, with derived
// strong-target lists). Reports time, heap peak and the process's peak RSS.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include "CastleTown/MasterData/MasterData.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

// Heap accounting for this program only: bytes in use and their peak.
namespace {
std::atomic<size_t> gHeapInUse{0};
std::atomic<size_t> gHeapPeak{0};

void noteAlloc(void* p) {
    if (!p) return;
    const size_t now = gHeapInUse += malloc_usable_size(p);
    size_t peak = gHeapPeak.load();
    while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
    }
}
void noteFree(void* p) {
    if (p) gHeapInUse -= malloc_usable_size(p);
}
}  // namespace

// Kept out of line: inlined into a caller, GCC pairs the caller's new with
// this free and warns of a mismatch that is not there.
__attribute__((noinline)) void* operator new(size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    noteAlloc(p);
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept {
    noteFree(p);
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

std::string resourcesDir() {
    return std::string(BENCH_RESOURCES_DIR) + "/";
}

// Resets the kernel's peak-RSS mark, so VmHWM then measures this benchmark.
void resetPeakRss() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double peakRssMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

void reportMemory(benchmark::State& state, size_t heapBefore) {
    state.counters["heap_peak_MB"] = static_cast<double>(gHeapPeak.load() - heapBefore) / (1024.0 * 1024.0);
    state.counters["rss_peak_MB"] = peakRssMB();
}

void BM_LoadSampleMasterData(benchmark::State& state) {
    engine::resetAllState();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(resourcesDir());
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (!master->initMasterData()) state.SkipWithError("the sample master data did not load");
    resetPeakRss();
    const size_t heapBefore = gHeapInUse.load();
    gHeapPeak = heapBefore;
    for (auto _ : state) {
        benchmark::DoNotOptimize(master->initMasterData());
    }
    reportMemory(state, heapBefore);
    state.SetItemsProcessed(state.iterations() * DataBase::MasterData::kLoadStepCount);
    engine::resetAllState();
}
BENCHMARK(BM_LoadSampleMasterData)->Unit(benchmark::kMillisecond);

// 10,000 unit kinds with the fields of a real record, each strong against a
// few others, some special-made.
std::string generatedUnitTable(int count) {
    std::string text = "{\"ParamArray\":[";
    for (int i = 0; i < count; ++i) {
        const int id = 10000 + i;
        if (i) text += ',';
        text += "{\"ID\":" + std::to_string(id) + ",\"nameE\":\"UNIT_" + std::to_string(id) + "\",\"mcode\":\"M" +
                std::to_string(i % 500) + "\",\"levelTableID\":" + std::to_string(1 + i % 3) +
                ",\"cost\":" + std::to_string(1 + i % 9) + ",\"atk\":" + std::to_string(50 + i % 200) +
                ",\"def\":40,\"HP\":600,\"size\":1,\"frmMoveN\":30,\"frmAtkInter\":45,\"bulletType\":" +
                std::to_string(i % 3) + ",\"cnd01Atk\":110,\"cnd02Atk\":105,\"cnd03Def\":100,\"cnd04Hp\":95" +
                ",\"antiPoisonPer\":10,\"antiStunPer\":20,\"dsrtAtk\":100,\"frstDef\":100,\"iceHp\":100" +
                ",\"saleStartTime\":\"2015-01-01 00:00:00\",\"iconTex\":\"icon_" + std::to_string(id) +
                ".png\",\"soundBank\":\"Sub" + std::to_string(i % 7 + 1) + "\",\"szFBNF\":\"0,1,0,1\"" +
                ",\"drawOfsXYH\":\"0,0.25,0\",\"strongTargetNames150\":\"" + std::to_string(10000 + (i + 1) % count) +
                "," + std::to_string(10000 + (i + 7) % count) + "\",\"strongTargetNames\":\"" +
                std::to_string(10000 + (i + 13) % count) + "\",\"antiDmgValTargetNames050\":\"" +
                std::to_string(10000 + (i + 3) % count) + "\"" +
                (i % 50 == 0 ? ",\"useUnitNames\":\"" + std::to_string(10000 + (i + 1) % count) + "\"" : "") +
                ",\"searchRect\":[{\"lv\":0,\"tbl\":\"1,0,0,0\"},{\"lv\":3,\"tbl\":\"2,0,1,1\"}]}";
    }
    text += "]}";
    return text;
}

void BM_LoadGeneratedUnitTable(benchmark::State& state) {
    engine::resetAllState();
    const int count = static_cast<int>(state.range(0));
    const std::string text = generatedUnitTable(count);
    DataBase::MasterUnitParameterArray units;
    resetPeakRss();
    const size_t heapBefore = gHeapInUse.load();
    gHeapPeak = heapBefore;
    for (auto _ : state) {
        if (!units.initWithJsonText(text)) state.SkipWithError("the generated table did not load");
        benchmark::DoNotOptimize(units.size());
    }
    reportMemory(state, heapBefore);
    state.counters["text_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    engine::resetAllState();
}
BENCHMARK(BM_LoadGeneratedUnitTable)->Arg(10000)->Unit(benchmark::kMillisecond);

// The JSON parse alone of the same text, for the share of the load that is
// jsoncpp's.
void BM_ParseGeneratedUnitText(benchmark::State& state) {
    const std::string text = generatedUnitTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Json::Value root;
        benchmark::DoNotOptimize(DataBase::MasterLoad::parseText(text.data(), text.data() + text.size(), root));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseGeneratedUnitText)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
