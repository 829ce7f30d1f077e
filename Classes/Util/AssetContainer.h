#pragma once
// The asset list and the index of downloaded archives: a name indexed here is
// served from the cached archive that holds it, ahead of the packaged file of
// the same name. With nothing indexed, every read falls through to the
// packaged files. Refilled by every list answer; lives for the process.

#include <map>
#include <string>
#include <vector>

#include "Util/Singleton.h"

// One entry of the asset list.
struct AssetInfo {
    std::string file;  // the listed path, beginning with "/"
    std::string name;  // its bare file name: the name in the asset cache
    std::string hash;  // MD5, 32 lower-case hex digits
    int state = 0;     // 0 not examined, 1 to download, 4 present and current
    int size = 0;
    int index = 0;
    bool current = false;
    bool downloaded = false;
    int service = 0;  // 1: enciphered on the host, deciphered when stored
};

class AssetContainer : public Singleton<AssetContainer> {
public:
    AssetContainer();
    ~AssetContainer() override;

    // Size set to 0 first; the entry of the bare name from the cached archive
    // that holds it, else the maintenance banner from the panel archive, else null.
    unsigned char* fileLoad(const char* name, unsigned long* size);
    // Whether the bare name is in the archive index.
    bool isFileExsist(const char* name);
    // The listed size of the first entry whose bare name is `name`; 0 when none.
    int getZipFileSize(const char* name);
    // The cached sound bank's full path, else the name when the package holds
    // the bare name; false when neither exists.
    bool getAcbFilePath(const char* name, std::string& path);
    // "cache:" + "name=size," for every listed file in the asset cache + "END";
    // returns how many there are.
    int getAssetLog(std::string& log);
    // The listed "index" of the entry with that bare name; 0 when none.
    int getIndex(const char* name);
    // The cache path of the archive that holds the bare name; false when unindexed.
    bool getFilePath(const char* name, std::string& path);
    // For a name indexed as it stands, whether its archive was downloaded in this process.
    bool isDownloadFile(const char* name);
    // The listed size of the archive that holds the bare name; 0 when unindexed.
    int getFileSize(const char* name);

    // Filled from the asset list answer and the archive indexing.
    void addAssetInfo(const AssetInfo& info);
    void addHost(const std::string& host) { hosts_.push_back(host); }
    // The first archive to list an entry keeps it.
    void addArchiveEntry(const std::string& entry, const std::string& archive);
    void clearAll();
    const std::vector<AssetInfo>& getAssetList() const { return assets_; }
    std::vector<AssetInfo>& assetList() { return assets_; }
    const std::vector<std::string>& getHostList() const { return hosts_; }
    std::size_t getIndexedCount() const { return archiveIndex_.size(); }

    // The text after the last "/", or the whole text.
    static std::string bareName(const std::string& name);

    // The fixed names of the archives that hold the maintenance banners, the
    // notices and the localised texts.
    static const char* panelArchiveName();
    static const char* infoArchiveName();
    static const char* localizeArchiveName();

    static std::string sInfoHash;

private:
    const AssetInfo* findByName(const std::string& name) const;

    std::vector<AssetInfo> assets_;
    std::vector<std::string> hosts_;
    std::map<std::string, std::string> archiveIndex_;
};

// The container's fileLoad; null without a container. The engine's file,
// sheet and texture reads ask this first (see installAssetProvider).
unsigned char* assetFileLoad(const char* name, unsigned long* size);
// The container's isFileExsist; false without a container.
bool assetIsExistFile(const char* name);
// Hands assetFileLoad to the engine's file layer as its provider of
// downloaded files.
void installAssetProvider();

// Appends the password of downloaded archives (the MD5 of a built-in text, as
// 32 lower-case hex digits) to `password`; false, with nothing appended, when
// `mode` <= 1 and no container exists. The archive name does not enter it.
bool getXeqCodeIndex(const char* archive, std::string& password, int mode);

// The versions kept in save record 11 (0 when missing); the setters save the
// records at once.
int getCurrentAssetVersion();
int getCurrentInfoVersion();
int getCurrentTopicsVersion();
void saveCurrentAssetVersion(int version);
void saveCurrentInfoVersion(int version);
void saveCurrentTopicsVersion(int version);
