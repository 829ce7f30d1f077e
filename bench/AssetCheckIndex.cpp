// The asset loader's check and index steps over an asset list of 500 files,
// 50 of them archives of 20 entries and the rest sound banks: the check
// compares each cached file's size and stored hash with the list (as a second
// start-up does), the index reads the directory of every listed archive into
// the container and passes the sound banks over.
#include <benchmark/benchmark.h>
#include <minizip/zip.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Util/AssetContainer.h"
#include "Util/AssetLoader.h"
#include "Util/FileManager.h"
#include "Util/SaveData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/crypto/MD5.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr int kFiles = 500;
constexpr int kArchives = 50;
constexpr int kEntries = 20;

std::string folder() {
    static std::string made = [] {
        char pattern[] = "/tmp/vornhall-bench-XXXXXX";
        std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp/vornhall-bench";
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return dir;
    }();
    return made;
}

void writeArchive(const std::string& path, int number) {
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (int e = 0; e < kEntries; ++e) {
        const std::string name = "entry_" + std::to_string(number) + "_" + std::to_string(e) + ".json";
        const std::string data(200, static_cast<char>('a' + e % 26));
        zip_fileinfo info{};
        zipOpenNewFileInZip(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
}

// The container listing every file, each cached and current as a finished run leaves it.
void prepare() {
    engine::resetAllState();
    engine::FileUtils::getInstance()->setWritablePath(folder());
    Util::FileManager::createCacheDir("Assets");
    auto* container = new AssetContainer();
    for (int i = 0; i < kFiles; ++i) {
        AssetInfo info;
        // The files that are not archives are sound banks, as in a real list.
        info.name = i < kArchives ? "archive" + std::to_string(i) : "bank" + std::to_string(i) + ".acb";
        info.file = "/Assets/1/android/" + info.name;
        const std::string path = Util::FileManager::assetCachePath(info.name);
        if (i < kArchives) {
            writeArchive(path, i);
        } else {
            const std::string data(1000 + i, 'x');
            engine::FileUtils::getInstance()->writeStringToFile(data, path);
        }
        info.size = static_cast<int>(engine::FileUtils::getInstance()->getFileSize(path));
        info.hash = *engine::md5HexOfFile(path);
        Util::SaveData::setString(AssetLoader::kHashRecord, info.name.c_str(), info.hash);
        container->addAssetInfo(info);
    }
}

void BM_CheckListedFiles(benchmark::State& state) {
    prepare();
    engine::AutoreleasePool pool;
    AssetLoader* loader = AssetLoader::create();
    const auto& list = Singleton<AssetContainer>::mpInstance->getAssetList();
    for (auto _ : state) {
        int current = 0;
        for (const auto& info : list) {
            std::string hash;
            current += loader->getFileHash(info.file.c_str(), hash, info.size) && hash == info.hash;
        }
        if (current != kFiles) state.SkipWithError("a listed file was not current");
        benchmark::DoNotOptimize(current);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_CheckListedFiles)->Unit(benchmark::kMillisecond);

void BM_IndexListedArchives(benchmark::State& state) {
    prepare();
    engine::AutoreleasePool pool;
    AssetLoader* loader = AssetLoader::create();
    AssetContainer* container = Singleton<AssetContainer>::mpInstance;
    for (auto _ : state) {
        for (const auto& info : container->getAssetList()) loader->addFileList(info.file);
        if (container->getIndexedCount() != static_cast<std::size_t>(kArchives * kEntries)) {
            state.SkipWithError("entries missing from the index");
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_IndexListedArchives)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
