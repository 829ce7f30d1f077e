// Asset list answers from the game server: the answer's text goes through the
// loader's list reader, then every listed file through the cache check and
// the container's lookups, with a few files present in the asset cache.
// Nothing may crash, leak, read out of bounds or write outside the cache.
#include <json/json.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../FuzzScratch.h"
#include "Util/AssetContainer.h"
#include "Util/AssetLoader.h"
#include "Util/FileManager.h"
#include "Util/JsonValue.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    useFuzzScratchFolder();
    Json::Value answer;
    const char* text = reinterpret_cast<const char*>(data);
    Util::JsonValue::parse(text, text + size, answer);

    Util::FileManager::createCacheDir("Assets");
    const char cached[] = "cached";
    Util::FileManager::saveToCache("a1", const_cast<char*>(cached), 6);
    {
        engine::AutoreleasePool pool;
        AssetLoader* loader = AssetLoader::create();
        loader->assetsGetListCallback(answer);
        AssetContainer* container = Singleton<AssetContainer>::mpInstance;
        for (const AssetInfo& info : container->getAssetList()) {
            std::string hash;
            loader->getFileHash(info.file.c_str(), hash, info.size);
            loader->addFileList(info.file);
            unsigned long length = 0;
            delete[] container->fileLoad(info.name.c_str(), &length);
            (void)container->getZipFileSize(info.name.c_str());
            (void)container->getIndex(info.name.c_str());
            (void)container->isDownloadFile(info.file.c_str());
        }
        std::string log;
        container->getAssetLog(log);
        (void)loader->getProgressPercent();
    }
    engine::resetAllState();
    return 0;
}
