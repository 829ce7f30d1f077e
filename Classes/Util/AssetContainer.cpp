#include "Util/AssetContainer.h"

#include <cstring>

#include "Util/FileManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/crypto/MD5.h"
#include "libs/LibPlatformMisc/Secrets.h"

std::string AssetContainer::sInfoHash;

AssetContainer::AssetContainer() : Singleton<AssetContainer>(this) {
    assets_.reserve(64);
    hosts_.reserve(2);
    engine::registerStateReset("AssetContainer", [] {
        delete Singleton<AssetContainer>::mpInstance;
        AssetContainer::sInfoHash.clear();
    });
}

AssetContainer::~AssetContainer() = default;

std::string AssetContainer::bareName(const std::string& name) {
    size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

const char* AssetContainer::panelArchiveName() { return "7c1e5b0a93d24f6e8b05a1c4d9e27f38"; }

unsigned char* AssetContainer::fileLoad(const char* name, unsigned long* size) {
    if (size) *size = 0;
    if (!name) return nullptr;
    auto it = archiveIndex_.find(bareName(name));
    if (it != archiveIndex_.end()) {
        return Util::FileManager::loadFromCacheInZip(it->second.c_str(), it->first.c_str(), size);
    }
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
    for (const auto& info : assets_) {
        if (info.name == name) return info.size;
    }
    return 0;
}

void AssetContainer::addAssetInfo(const AssetInfo& info) { assets_.push_back(info); }

void AssetContainer::addArchiveEntry(const std::string& entry, const std::string& archive) {
    archiveIndex_.emplace(entry, archive);
}

void AssetContainer::clearAll() {
    assets_.clear();
    hosts_.clear();
    archiveIndex_.clear();
}

bool getXeqCodeIndex(const char*, std::string& password, int mode) {
    if (mode <= 1 && !Singleton<AssetContainer>::mpInstance) return false;
    password += engine::md5Hex(std::string(secrets::archivePasswordText()));
    return true;
}
