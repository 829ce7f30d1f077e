// A downloaded archive as it lies in the asset cache: bytes written to the
// cache and opened from disk, listed, and every entry read through the file
// manager (with the archive password) and through the engine's reader. What
// the file manager reads must be what the archive holds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "../FuzzScratch.h"
#include "Util/AssetContainer.h"
#include "Util/FileManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ZipFile.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

constexpr const char* kArchive = "a1b2c3";
constexpr size_t kMaxEntries = 16;
// An entry may claim more; a fuzz input must not eat the memory limit.
constexpr uint64_t kMaxEntryBytes = 4u << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    static bool setUp = false;
    if (!setUp) {
        setUp = true;
        useFuzzScratchFolder();
        Util::FileManager::createCacheDir(nullptr);
    }
    const std::string path = Util::FileManager::assetCachePath(kArchive);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string password;
    getXeqCodeIndex(kArchive, password, 2);
    if (auto zip = engine::ZipFile::open(path)) {
        zip->setMaxEntrySize(kMaxEntryBytes);
        size_t n = 0;
        for (const std::string& entry : zip->listEntries()) {
            if (++n > kMaxEntries) break;
            const auto claimed = zip->getEntrySize(entry);
            if (!claimed || *claimed > kMaxEntryBytes) continue;
            const auto direct = zip->getFileData(entry, password.c_str());
            unsigned long got = 0;
            unsigned char* bytes = Util::FileManager::loadFromCacheInZip(kArchive, entry.c_str(), &got);
            if (bytes) check(direct && direct->size() == got && std::equal(direct->begin(), direct->end(), bytes));
            delete[] bytes;
            unsigned long plain = 0;
            delete[] engine::FileUtils::getInstance()->getFileDataFromZip(path, entry, &plain);
        }
    }
    unsigned long missing = 0;
    check(Util::FileManager::loadFromCacheInZip(kArchive, "not in the archive", &missing) == nullptr && missing == 0);
    engine::setLogSink(nullptr);
    return 0;
}
