/*
 * Answers file lookups from an asset list, a host list and an index that maps each archive entry
 * to the archive holding it. Content reads go through the index to a cached archive, while size
 * and number queries search the list by bare name. The free functions reach the container through
 * its singleton pointer and cope with its absence. The version functions don't use the container;
 * they read and write one save record.
 */
#include "Util/AssetContainer.h"

#include <cstring>

#include "Util/FileManager.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"
#include "engine/crypto/MD5.h"
#include "engine/io/FileUtils.h"
#include "libs/LibPlatformMisc/Secrets.h"

std::string AssetContainer::sInfoHash;

namespace {
constexpr int kVersionRecord = 11;
}  // namespace

AssetContainer::AssetContainer() : Singleton<AssetContainer>(this) {
    assets_.reserve(64);
    hosts_.reserve(2);
    // The hash is static and outlives the container, so the reset clears it separately.
    engine::registerStateReset("AssetContainer", [] {
        delete Singleton<AssetContainer>::mpInstance;
        AssetContainer::sInfoHash.clear();
    });
}

AssetContainer::~AssetContainer() = default;

// "ui/town/a.png" gives "a.png", and a name ending in "/" gives an empty string.
std::string AssetContainer::bareName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

const char* AssetContainer::panelArchiveName() { return "7c1e5b0a93d24f6e8b05a1c4d9e27f38"; }
const char* AssetContainer::infoArchiveName() { return "2f8d6a41c07e93b5d1a4e68f0b3c7925"; }
const char* AssetContainer::localizeArchiveName() { return "e94b07c3a1d25f68b3e0c7a9415d2f86"; }

// The result points into `assets_`, so adding an entry or clearing the list can invalidate it.
const AssetInfo* AssetContainer::findByName(const std::string& name) const {
    for (const auto& info : assets_) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

unsigned char* AssetContainer::fileLoad(const char* name, unsigned long* size) {
    if (size) *size = 0;
    if (!name) return nullptr;
    auto it = archiveIndex_.find(bareName(name));
    if (it != archiveIndex_.end()) {
        return Util::FileManager::loadFromCacheInZip(it->second.c_str(), it->first.c_str(), size);
    }
    // The two banner files are found without the index, so they can be requested before any
    // archive is indexed. The comparison uses the whole name, so a path in front of it doesn't
    // match.
    if (std::strcmp(name, "mainte_cmn_banner.plist") == 0 || std::strcmp(name, "mainte_cmn_banner.png") == 0) {
        return Util::FileManager::loadFromCacheInZip(panelArchiveName(), name, size);
    }
    return nullptr;
}

bool AssetContainer::isFileExsist(const char* name) {
    return name && archiveIndex_.count(bareName(name)) != 0;
}

int AssetContainer::getZipFileSize(const char* name) {
    if (!name) return 0;
    const AssetInfo* info = findByName(name);
    return info ? info->size : 0;
}

bool AssetContainer::getAcbFilePath(const char* name, std::string& path) {
    if (!name) return false;
    // The cache wins over the package, so a downloaded sound bank replaces the packaged one.
    if (Util::FileManager::isFileExistInCache(name)) {
        path = Util::FileManager::assetCachePath(name);
        return true;
    }
    if (Util::FileManager::isFileExistInResouces(bareName(name).c_str())) {
        // The caller's name is returned with its directories, though only the bare name was
        // tested.
        path = name;
        return true;
    }
    return false;
}

// Sizes come from the list, not from the files on disk. With a (10) and b (20) cached, the text is
// "cache:a=10,b=20,END" and the result 2.
int AssetContainer::getAssetLog(std::string& log) {
    log = "cache:";
    int count = 0;
    for (const auto& info : assets_) {
        if (!Util::FileManager::isFileExistInCache(info.name.c_str())) continue;
        log += info.name + "=" + std::to_string(info.size) + ",";
        ++count;
    }
    log += "END";
    return count;
}

int AssetContainer::getIndex(const char* name) {
    if (!name) return 0;
    const AssetInfo* info = findByName(name);
    return info ? info->index : 0;
}

bool AssetContainer::getFilePath(const char* name, std::string& path) {
    if (!name) return false;
    auto it = archiveIndex_.find(bareName(name));
    if (it == archiveIndex_.end()) return false;
    path = Util::FileManager::assetCachePath(it->second);
    return true;
}

bool AssetContainer::isDownloadFile(const char* name) {
    if (!name) return false;
    auto it = archiveIndex_.find(name);
    if (it == archiveIndex_.end()) return false;
    // Two lookups: the entry gives its archive's name, and that name gives the list entry with the
    // flag.
    const AssetInfo* info = findByName(it->second);
    return info && info->downloaded;
}

int AssetContainer::getFileSize(const char* name) {
    if (!name) return 0;
    auto it = archiveIndex_.find(bareName(name));
    if (it == archiveIndex_.end()) return 0;
    // This is the size of the whole archive, not of the entry inside it.
    return getZipFileSize(it->second.c_str());
}

void AssetContainer::addAssetInfo(const AssetInfo& info) { assets_.push_back(info); }

void AssetContainer::addArchiveEntry(const std::string& entry, const std::string& archive) {
    // `emplace` leaves an existing key alone, so the order of indexing decides which archive
    // serves a repeated name.
    archiveIndex_.emplace(entry, archive);
}

// Pointers and positions into the old lists are void after this.
void AssetContainer::clearAll() {
    assets_.clear();
    hosts_.clear();
    archiveIndex_.clear();
}

unsigned char* assetFileLoad(const char* name, unsigned long* size) {
    if (size) *size = 0;
    AssetContainer* container = Singleton<AssetContainer>::mpInstance;
    return container ? container->fileLoad(name, size) : nullptr;
}

bool assetIsExistFile(const char* name) {
    AssetContainer* container = Singleton<AssetContainer>::mpInstance;
    return container && container->isFileExsist(name);
}

void installAssetProvider() { engine::FileUtils::getInstance()->setAssetProvider(&assetFileLoad); }

bool getXeqCodeIndex(const char*, std::string& password, int mode) {
    if (mode <= 1 && !Singleton<AssetContainer>::mpInstance) return false;
    // Appended, so text already in `password` stays in front.
    password += engine::md5Hex(std::string(secrets::archivePasswordText()));
    return true;
}

namespace {

// Writes the records out at once, so callers needn't save afterwards.
void saveVersion(const char* key, int version) {
    Util::SaveData::setInt(kVersionRecord, key, version);
    Util::SaveData::save();
}

}  // namespace

int getCurrentAssetVersion() { return Util::SaveData::getInt(kVersionRecord, "ASSET_VERSION", 0); }
int getCurrentInfoVersion() { return Util::SaveData::getInt(kVersionRecord, "INFO_VERSION", 0); }
int getCurrentTopicsVersion() { return Util::SaveData::getInt(kVersionRecord, "TOPICS_VERSION", 0); }
void saveCurrentAssetVersion(int version) { saveVersion("ASSET_VERSION", version); }
void saveCurrentInfoVersion(int version) { saveVersion("INFO_VERSION", version); }
void saveCurrentTopicsVersion(int version) { saveVersion("TOPICS_VERSION", version); }
