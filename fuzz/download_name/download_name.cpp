// A download as the asset host hands it over: the name the asset list gave
// (up to the first NUL), then the bytes, stored plain and through the
// decipher path (once as they came, once enciphered under the name's key).
// Whatever the name, nothing may be written outside the asset cache, and a
// stored file holds exactly what was handed over or deciphered.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "../FuzzScratch.h"
#include "Util/AssetContainer.h"
#include "Util/FileManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/crypto/AES.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace fs = std::filesystem;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// Every regular file below the scratch folder lies in the asset cache.
void checkOnlyTheCacheWasWritten(const std::string& assets) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(fuzzScratchFolder(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string path = it->path().string();
        check(path.rfind(assets, 0) == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    engine::resetAllState();
    useFuzzScratchFolder();
    const void* nul = size > 0 ? std::memchr(data, 0, size) : nullptr;
    const size_t nameLength = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - data) : size;
    const char* text = size > 0 ? reinterpret_cast<const char*>(data) : "";
    const std::string name(text, nameLength);
    std::string bytes(text + nameLength, size - nameLength);
    if (!bytes.empty()) bytes.erase(0, 1);

    const std::string assets = libplatformmisc::getFilePathCaches(nullptr) + "/Assets/";
    auto* container = new AssetContainer();
    AssetInfo info;
    info.name = name;
    info.file = "/Assets/1/" + name;
    info.size = static_cast<int>(bytes.size());
    container->addAssetInfo(info);

    if (Util::FileManager::saveToCache(name.c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
        unsigned long got = 0;
        unsigned char* stored = Util::FileManager::loadFromCache(("Assets/" + name).c_str(), &got);
        check(stored && std::string(reinterpret_cast<char*>(stored), got) == bytes);
        delete[] stored;
    }
    Util::FileManager::saveToCache2(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    // The same bytes as the host enciphers them: they decipher back exactly.
    auto keyBytes = Util::FileManager::makeDownloadKey(name, info.size);
    engine::AesKey256 key;
    std::memcpy(key.data(), keyBytes.data(), key.size());
    auto cipher =
        engine::aes256EcbEncrypt(key, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), true);
    if (cipher && !bytes.empty() &&
        Util::FileManager::saveToCache2(name.c_str(), cipher->data(), static_cast<int>(cipher->size()))) {
        unsigned long got = 0;
        unsigned char* stored = Util::FileManager::loadFromCache(("Assets/" + name).c_str(), &got);
        check(stored && std::string(reinterpret_cast<char*>(stored), got) == bytes);
        delete[] stored;
    }
    checkOnlyTheCacheWasWritten(assets);

    std::error_code ec;
    fs::remove_all(assets, ec);
    engine::resetAllState();
    engine::setLogSink(nullptr);
    return 0;
}
