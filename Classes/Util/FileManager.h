#pragma once
// The file layer: packaged files (the engine's search paths), the data folder
// "data/" in the writable folder, and the cache folder whose "Assets/"
// subfolder holds every downloaded file and archive.
//
// Byte buffers returned here are new[]'d; the caller delete[]s them. A file
// that cannot be read gives null and size 0. Names that may come from a
// server or a downloaded list are checked first (checkFileName): a name that
// could leave its folder is refused with a log line and treated as missing.
// Main thread only.

#include <array>
#include <string>

namespace Util {

class FileManager {
public:
    static FileManager* getInstance();

    // The data folder's name relative to the writable folder: "data/".
    const std::string& getDataFolderName() const { return dataFolder_; }

    // Null when `name` is safe to put below a folder, else why it is not:
    // empty, a NUL byte, a backslash, an absolute path, a ".." component, or
    // (unless `allowFolders`) any "/" or a bare ".".
    static const char* checkFileName(const std::string& name, bool allowFolders);

    // Packaged files; loadInResource asks the asset container first.
    static unsigned char* loadInResource(const char* name, unsigned long* size);
    static unsigned char* loadInResourceForce(const char* name, unsigned long* size);
    static bool isFileExistInResouces(const char* name);
    static bool getFileSizeInResources(const char* name, int& size);

    // The cache folder.
    static unsigned char* loadFromCache(const char* name, unsigned long* size);
    static bool isFolderExistInCache(const char* name);
    static bool isFileExistInCache(const char* name);
    static bool getFileSizeInCache(const char* name, int& size);
    static bool removeInCache(const char* name);
    static unsigned char* loadFromCacheInZip(const char* archive, const char* entry, unsigned long* size);

    // The data folder.
    static unsigned char* load(const char* name, unsigned long* size);
    static unsigned char* loadInZip(const char* archive, const char* entry, unsigned long* size);
    // False (logged) when nothing was written: a bad name, no data, a full disk.
    static bool save(const char* name, const void* data, int len);
    static void remove(const char* name);

    // Folders below the writable folder; removeDir removes only an empty folder.
    static void createDir(const char* name);
    static void removeDir(const char* name);
    // Creates the cache folder's "Assets"; the argument is not used.
    static void createCacheDir(const char* name);
    // At start, before any download is stored: removes the temporary files
    // that writes cut short by a kill left in "Assets/" and in the resource
    // file cache. Returns how many.
    static int removeInterruptedDownloads();

    // Downloads into "Assets/": as they came, or deciphered with the key of
    // the file's listed size. True when the file was stored; nothing is stored
    // for a name the asset list does not hold, a download that does not
    // decipher or an archive whose directory cannot be read.
    static bool saveToCache(const char* name, void* data, int len);
    static bool saveToCache2(const char* name, void* data, int len);
    static bool saveToCacheWithDecryptedSize(const char* name, void* data, int len, int size);

    // What kept the last download of `name` out of "Assets/" when the fault
    // is this device's, not the transfer's: "write:" and the path that cannot
    // be written, or "decipher:" and the name that did not decipher with this
    // build's download key. Empty when it was stored or failed otherwise.
    static std::string storeFaultOf(const char* name);

    // The archive step of a download whose name has no "." and whose bytes
    // begin with "PK": checks that the archive's directory can be read, and
    // logs when it cannot (its entries then fall back to the packaged files).
    static bool updateData(const char* name, const unsigned char* data, int len);

    // The AES-256 key of an enciphered download: the 32 hex digits of the MD5
    // of the download-key text, the bare name, ":" and the listed size.
    static std::array<unsigned char, 32> makeDownloadKey(const std::string& name, int size);

    // Full paths, for the code that hands paths to other libraries.
    static std::string dataPath(const std::string& name);
    static std::string assetCachePath(const std::string& name);

private:
    FileManager() = default;
    std::string dataFolder_ = "data/";
};

// Folders the game makes: readable by all, written by the owner; the data
// folder's records are the owner's alone.
constexpr int kFolderMode = 0755;
constexpr int kPrivateFolderMode = 0700;

// Creates `path` with `mode` and every missing parent with that mode plus
// owner write and search, at most 0755. Returns 0 on
// success, EEXIST when it already is a folder, ENOTDIR when it or a parent is
// not, EIO when its status cannot be read, else the errno of the failure. The
// caller's errno is kept. When `firstCreated` is given it receives a malloc'd
// copy of the first folder created (the caller frees it), or null.
int mkpath_np(const char* path, int mode);
int _mkpath_np(const char* path, int mode, char** firstCreated);

}  // namespace Util
