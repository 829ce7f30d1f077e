#pragma once
// The asset list and the index of downloaded archives, as far as file reads
// need them: a name indexed here is served from the cached archive that holds
// it, ahead of the packaged file of the same name. With nothing indexed, every
// read falls through to the packaged files.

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

    // Filled from the asset list answer and the archive indexing.
    void addAssetInfo(const AssetInfo& info);
    // The first archive to list an entry keeps it.
    void addArchiveEntry(const std::string& entry, const std::string& archive);
    void clearAll();
    const std::vector<AssetInfo>& getAssetList() const { return assets_; }

    // The text after the last "/", or the whole text.
    static std::string bareName(const std::string& name);

    // The fixed name of the archive that holds the maintenance banners.
    static const char* panelArchiveName();

    static std::string sInfoHash;

private:
    std::vector<AssetInfo> assets_;
    std::vector<std::string> hosts_;
    std::map<std::string, std::string> archiveIndex_;
};

// Appends the password of downloaded archives (the MD5 of a built-in text, as
// 32 lower-case hex digits) to `password`; false, with nothing appended, when
// `mode` <= 1 and no container exists. The archive name does not enter it.
bool getXeqCodeIndex(const char* archive, std::string& password, int mode);
