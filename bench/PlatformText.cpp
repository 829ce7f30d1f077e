// The platform library's text helpers over 1 MB of mixed text: ASCII words
// and punctuation, Chinese (three-byte UTF-8), accented letters, emoji
// (four-byte sequences the filter drops) and the combining marks it removes.
// BM_EmojiFilter filters it, BM_UriEncode percent-encodes it, BM_Crc32 checks it.
#include <benchmark/benchmark.h>

#include <string>

#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace {

const std::string& mixedText() {
    static const std::string text = [] {
        const char* const pieces[] = {"Castle town ", "\xE5\x9F\x8E\xE9\x95\x87", " level 12, ", "caf\xC3\xA9 ",
                                      "\xF0\x9F\x98\x80", "(ok) ", "wo\xCD\x9Crd ", "\xE8\x8B\xB1\xE9\x9B\x84 ",
                                      "https://vornhall.example/?a=1&b=2 ", "\xF0\x9F\x8F\xB0!"};
        std::string out;
        out.reserve((1u << 20) + 64);
        for (size_t i = 0; out.size() < (1u << 20); ++i) out += pieces[(i * 7) % 10];
        out.resize(1u << 20);
        return out;
    }();
    return text;
}

void BM_EmojiFilter(benchmark::State& state) {
    const std::string& text = mixedText();
    for (auto _ : state) benchmark::DoNotOptimize(libplatformmisc::emojiFilter(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EmojiFilter)->Unit(benchmark::kMillisecond);

void BM_UriEncode(benchmark::State& state) {
    const std::string& text = mixedText();
    for (auto _ : state) benchmark::DoNotOptimize(libplatformmisc::uriEncode(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_UriEncode)->Unit(benchmark::kMillisecond);

void BM_Crc32(benchmark::State& state) {
    const std::string& text = mixedText();
    for (auto _ : state) benchmark::DoNotOptimize(libplatformmisc::crc32(0, text.data(), text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Crc32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
