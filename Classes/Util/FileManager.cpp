/*
 * Loads, stores and removes game files by relative name in three places: the app's resources, a
 * data folder under the writable path, and the caches folder, whose "Assets" part holds the
 * downloads. A file name passes checkFileName before it is joined to a folder. A download is
 * deciphered if need be, checked when it looks like an archive, and written atomically; a failure
 * of the device itself is kept in one process-wide record. The readers here hand out new[]
 * buffers, which the caller frees, or null. Steps that change the set of files report it through
 * engine::noteFileSetChanged.
 */
#include "Util/FileManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Util/AssetContainer.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/crypto/MD5.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileSetRevision.h"
#include "engine/io/FileUtils.h"
#include "engine/io/ZipFile.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace Util {

namespace {

FileManager* gInstance = nullptr;

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// A name as it can safely appear in a log line.
std::string printable(const std::string& name) {
    std::string out;
    // The unsigned type keeps each escape at two hex digits, which with the prefix and terminator
    // fills hex[5]. The backslash is escaped too, so a newline (\x0a) and the typed text "\x0a"
    // stay distinct in the log.
    for (unsigned char c : name) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

// True when the name may be used; logs the refusal otherwise.
bool acceptName(const char* what, const std::string& name, bool allowFolders) {
    const char* why = FileManager::checkFileName(name, allowFolders);
    if (!why) return true;
    engine::log("FileManager: %s: refused the file name \"%s\": %s", what, printable(name).c_str(), why);
    return false;
}

// Null is caught before a std::string is built from it; after a true result the callers may use
// the name without testing it again.
bool acceptName(const char* what, const char* name, bool allowFolders) {
    if (!name) {
        engine::log("FileManager: %s: no file name", what);
        return false;
    }
    return acceptName(what, std::string(name), allowFolders);
}

// An empty file gives a one-byte buffer with size 0, so null is left to mean failure.
unsigned char* toNewBuffer(const std::vector<unsigned char>& bytes, unsigned long* size) {
    auto* out = new unsigned char[bytes.empty() ? 1 : bytes.size()];
    if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
    if (size) *size = static_cast<unsigned long>(bytes.size());
    return out;
}

// Reads a file by full path without a notice when it is missing.
unsigned char* readQuietly(const std::string& fullPath, unsigned long* size) {
    auto bytes = files()->getDataFromFile(fullPath);
    return bytes ? toNewBuffer(*bytes, size) : nullptr;
}

bool statRegular(const std::string& path, struct stat* st) {
    return ::stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

// Ends in a slash, so callers append a name directly.
std::string cacheFolder() { return libplatformmisc::getFilePathCaches(nullptr) + "/"; }

// One entry of an archive, with the archive password (ignored by the reader
// for entries that are not encrypted). A missing archive is not reported:
// callers ask for files that may simply not have been downloaded.
unsigned char* readZipEntry(const std::string& archivePath, const std::string& archiveName, const std::string& entry,
                            unsigned long* size) {
    struct stat st;
    if (!statRegular(archivePath, &st)) return nullptr;
    engine::ZipError error = engine::ZipError::None;
    auto zip = engine::ZipFile::open(archivePath, &error);
    if (!zip) {
        engine::log("FileManager: cannot read the archive %s: %s", printable(archiveName).c_str(),
                    engine::zipErrorName(error));
        return nullptr;
    }
    // A missing entry is as quiet as a missing archive; only an archive or entry that exists but
    // cannot be read is logged.
    if (!zip->hasEntry(entry)) return nullptr;
    std::string password;
    // The password is looked up by the archive name as the caller gave it, not by the full path.
    // An empty result is passed on as null, meaning no password.
    getXeqCodeIndex(archiveName.c_str(), password, 2);
    auto bytes = zip->getFileData(entry, password.empty() ? nullptr : password.c_str());
    if (!bytes) {
        engine::log("FileManager: cannot read %s from %s: %s", printable(entry).c_str(),
                    printable(archiveName).c_str(), engine::zipErrorName(zip->getLastError()));
        return nullptr;
    }
    return toNewBuffer(*bytes, size);
}

bool writeFile(const std::string& fullPath, const void* data, size_t len) {
    // Atomic, so a crash never leaves half a file where a whole one was; a failure is logged.
    return files()->writeDataToFile(data, len, fullPath);
}

// The length is tested first, so data[0] and data[1] are read only when they exist. A name with a
// dot never counts as an archive, whatever its bytes.
bool looksLikeArchive(const char* name, const unsigned char* data, int len) {
    return len > 2 && std::strchr(name, '.') == nullptr && data[0] == 'P' && data[1] == 'K';
}

}  // namespace

FileManager* FileManager::getInstance() {
    if (!gInstance) {
        gInstance = new FileManager();
        engine::registerStateReset("Util::FileManager", [] {
            delete gInstance;
            gInstance = nullptr;
        });
    }
    return gInstance;
}

// Returns null for a usable name, else the reason for the log. Whole components are compared, so
// "a/../b" is refused while "a..b" passes.
const char* FileManager::checkFileName(const std::string& name, bool allowFolders) {
    if (name.empty()) return "empty name";
    // The system calls stop at a NUL, so the path they used would differ from the one checked
    // here.
    if (name.find('\0') != std::string::npos) return "NUL byte in the name";
    if (name.find('\\') != std::string::npos) return "backslash in the name";
    if (name[0] == '/') return "absolute path";
    if (!allowFolders && name.find('/') != std::string::npos) return "folder separator in a bare name";
    size_t start = 0;
    // With <= a name ending in a slash gets one last, empty component; comparing at position
    // size() is still valid.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return "parent folder (..) in the name";
        start = end + 1;
    }
    if (!allowFolders && name == ".") return "the folder itself (.)";
    return nullptr;
}

// The folder and the name are joined as they are, so dataFolder_ must be empty or end in a slash.
std::string FileManager::dataPath(const std::string& name) {
    return files()->getWritablePath() + getInstance()->dataFolder_ + name;
}

std::string FileManager::assetCachePath(const std::string& name) { return cacheFolder() + "Assets/" + name; }

unsigned char* FileManager::loadInResource(const char* name, unsigned long* size) {
    if (size) *size = 0;
    if (!acceptName("loadInResource", name, true)) return nullptr;
    // An existing container is asked first, but none is created here. When it has no such file the
    // size is zeroed again, since the failed attempt may have changed it, and the plain resources
    // are tried.
    if (AssetContainer* container = Singleton<AssetContainer>::mpInstance) {
        if (unsigned char* bytes = container->fileLoad(name, size)) return bytes;
        if (size) *size = 0;
    }
    return loadInResourceForce(name, size);
}

unsigned char* FileManager::loadInResourceForce(const char* name, unsigned long* size) {
    if (size) *size = 0;
    if (!acceptName("loadInResourceForce", name, true)) return nullptr;
    std::string full = files()->fullPathForFilename(name);
    if (full.empty()) return nullptr;
    return readQuietly(full, size);
}

bool FileManager::isFileExistInResouces(const char* name) {
    if (!acceptName("isFileExistInResouces", name, true)) return false;
    std::string full = files()->fullPathForFilename(name);
    struct stat st;
    return !full.empty() && ::stat(full.c_str(), &st) == 0;
}

bool FileManager::getFileSizeInResources(const char* name, int& size) {
    size = 0;
    if (!acceptName("getFileSizeInResources", name, true)) return false;
    std::string full = files()->fullPathForFilename(name);
    struct stat st;
    if (full.empty() || ::stat(full.c_str(), &st) != 0) return false;
    // True tells only that something exists under the name: a folder, an unreadable file or one
    // above INT_MAX bytes gives true with size 0. getFileSizeInCache returns false for a folder or
    // such a large file.
    if (S_ISREG(st.st_mode) && st.st_size <= INT_MAX && ::access(full.c_str(), R_OK) == 0) {
        size = static_cast<int>(st.st_size);
    }
    return true;
}

// Names here and in isFolderExistInCache start at the caches folder itself, so a download is
// reached as "Assets/name"; the other cache calls add that folder and take bare names.
unsigned char* FileManager::loadFromCache(const char* name, unsigned long* size) {
    if (size) *size = 0;
    if (!acceptName("loadFromCache", name, true)) return nullptr;
    return readQuietly(cacheFolder() + name, size);
}

bool FileManager::isFolderExistInCache(const char* name) {
    if (!acceptName("isFolderExistInCache", name, true)) return false;
    struct stat st;
    return ::stat((cacheFolder() + name).c_str(), &st) == 0;
}

bool FileManager::isFileExistInCache(const char* name) {
    if (!acceptName("isFileExistInCache", name, false)) return false;
    struct stat st;
    return ::stat(assetCachePath(name).c_str(), &st) == 0;
}

bool FileManager::getFileSizeInCache(const char* name, int& size) {
    size = 0;
    if (!acceptName("getFileSizeInCache", name, false)) return false;
    struct stat st;
    if (!statRegular(assetCachePath(name), &st) || st.st_size > INT_MAX) return false;
    size = static_cast<int>(st.st_size);
    return true;
}

bool FileManager::removeInCache(const char* name) {
    if (!acceptName("removeInCache", name, false)) return false;
    std::string path = assetCachePath(name);
    struct stat st;
    // lstat: a link is removed itself, never what it points to; folders stay.
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    const bool removed = ::unlink(path.c_str()) == 0;
    engine::noteFileSetChanged();
    return removed;
}

unsigned char* FileManager::loadFromCacheInZip(const char* archive, const char* entry, unsigned long* size) {
    if (size) *size = 0;
    // Only the archive name is checked: the entry never becomes a path on disk, it is just looked
    // up inside the archive.
    if (!acceptName("loadFromCacheInZip", archive, false) || !entry) return nullptr;
    return readZipEntry(assetCachePath(archive), archive, entry, size);
}

unsigned char* FileManager::load(const char* name, unsigned long* size) {
    if (size) *size = 0;
    if (!acceptName("load", name, true)) return nullptr;
    return readQuietly(dataPath(name), size);
}

unsigned char* FileManager::loadInZip(const char* archive, const char* entry, unsigned long* size) {
    if (size) *size = 0;
    if (!acceptName("loadInZip", archive, true) || !entry) return nullptr;
    return readZipEntry(dataPath(archive), archive, entry, size);
}

bool FileManager::save(const char* name, const void* data, int len) {
    // Length 0 is allowed and writes an empty file, but data must still be non-null.
    if (!data || len < 0 || !acceptName("save", name, true)) return false;
    std::string path = dataPath(name);
    size_t slash = path.find_last_of('/');
    // For "a/b.dat" this makes the folder "a" below the data folder. The result is not needed: an
    // existing folder gives EEXIST, and if the folder is really missing the write fails and save
    // returns false.
    mkpath_np(path.substr(0, slash).c_str(), kPrivateFolderMode);
    return writeFile(path, data, static_cast<size_t>(len));
}

void FileManager::remove(const char* name) {
    if (!acceptName("remove", name, true)) return;
    std::string path = dataPath(name);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
        ::unlink(path.c_str());
        engine::noteFileSetChanged();
    }
}

// This and removeDir work directly under the writable path, without dataFolder_, so a name meant
// for the place where save writes must contain that folder.
void FileManager::createDir(const char* name) {
    if (!acceptName("createDir", name, true)) return;
    // Permission bits only: the set-id and sticky bits have no business here.
    mkpath_np((files()->getWritablePath() + name).c_str(), kFolderMode);
}

void FileManager::removeDir(const char* name) {
    if (!acceptName("removeDir", name, true)) return;
    // rmdir takes empty folders only; one with contents stays and nothing is reported.
    if (::rmdir((files()->getWritablePath() + name).c_str()) == 0) engine::noteFileSetChanged();
}

// The argument is ignored: the folder made is "Assets", one level only, so the caches folder must
// exist already.
void FileManager::createCacheDir(const char*) {
    if (::mkdir((cacheFolder() + "Assets").c_str(), kFolderMode) == 0) engine::noteFileSetChanged();
}

int FileManager::removeInterruptedDownloads() {
    const int removed = engine::removeAtomicWriteLeftoversIn(cacheFolder() + "Assets") +
                        engine::removeAtomicWriteLeftoversIn(libplatformmisc::getFilePathCaches(".resourceFileCache"));
    if (removed > 0) engine::log("FileManager: removed %d temporary file(s) of interrupted downloads", removed);
    return removed;
}

// Writes nothing: it opens the archive in memory, drops it again and tells whether that worked.
// The name serves the log only.
bool FileManager::updateData(const char* name, const unsigned char* data, int len) {
    if (!data || len <= 0) return false;
    engine::ZipError error = engine::ZipError::None;
    auto zip = engine::ZipFile::openFromMemory(data, static_cast<size_t>(len), &error);
    if (!zip) {
        engine::log("FileManager: the downloaded archive %s cannot be read: %s", printable(name ? name : "").c_str(),
                    engine::zipErrorName(error));
        return false;
    }
    return true;
}

namespace {

// The last download kept out of the cache by this device itself.
struct StoreFault {
    std::string name;
    std::string why;
};
// There is one record for all downloads, and the next store replaces it, so storeFaultOf must be
// asked before another download is saved.
StoreFault& storeFault() {
    static StoreFault fault;
    return fault;
}
void setStoreFault(const char* name, std::string why) { storeFault() = {name ? name : "", std::move(why)}; }

// A download as it will be cached: an archive whose directory cannot be read
// is not kept (a later check finds it missing and fetches it again).
bool storeDownload(const char* name, const unsigned char* bytes, int len) {
    // An empty reason means no fault of the device. A broken archive leaves it empty, because
    // there the bytes are bad and not the storage; a failed write records "write:" and the path.
    setStoreFault(name, "");
    if (looksLikeArchive(name, bytes, len) && !FileManager::updateData(name, bytes, len)) {
        engine::log("FileManager: the download %s is not stored", printable(name).c_str());
        return false;
    }
    mkpath_np((cacheFolder() + "Assets/").c_str(), kFolderMode);
    const std::string path = FileManager::assetCachePath(name);
    if (writeFile(path, bytes, static_cast<size_t>(len))) return true;
    setStoreFault(name, "write:" + path);
    return false;
}

}  // namespace

bool FileManager::saveToCache(const char* name, void* data, int len) {
    // Cleared before the checks, so a refused call does not leave the reason of an earlier attempt
    // standing.
    setStoreFault(name, "");
    if (!data || len < 0 || !acceptName("saveToCache", name, false)) return false;
    return storeDownload(name, static_cast<unsigned char*>(data), len);
}

bool FileManager::saveToCache2(const char* name, void* data, int len) {
    AssetContainer* container = Singleton<AssetContainer>::mpInstance;
    if (!data || !container || !name) return false;
    // The size comes from the container because the key depends on it; a size of 0 or less is
    // refused by the callee.
    return saveToCacheWithDecryptedSize(name, data, len, container->getZipFileSize(name));
}

bool FileManager::saveToCacheWithDecryptedSize(const char* name, void* data, int len, int size) {
    setStoreFault(name, "");
    if (!data || len < 0 || size <= 0 || !acceptName("saveToCache2", name, false)) return false;
    // The key is made from name and size, so both must match those the data was enciphered with.
    // The size serves nothing else: the number of bytes written is plainLen.
    std::array<unsigned char, 32> key = makeDownloadKey(name, size);
    unsigned char* plain = nullptr;
    const int plainLen = libplatformmisc::mixPie(static_cast<const unsigned char*>(data), len, key.data(), &plain);
    if (!plain) {
        // An empty file in the cache would read as a real (empty) asset.
        engine::log("FileManager: cannot decipher the download %s; not stored", printable(name).c_str());
        setStoreFault(name, std::string("decipher:") + name);
        return false;
    }
    const bool stored = storeDownload(name, plain, plainLen);
    // This buffer is released with free, unlike the new[] buffers of the loaders.
    std::free(plain);
    return stored;
}

// An empty answer does not prove that the file was stored: it also comes for a null name, a name
// other than the last one, a refused call or a broken archive.
std::string FileManager::storeFaultOf(const char* name) {
    const StoreFault& fault = storeFault();
    return name && fault.name == name ? fault.why : std::string();
}

std::array<unsigned char, 32> FileManager::makeDownloadKey(const std::string& name, int size) {
    // For the name "bg01" and size 2048 the hashed text is the key text followed by "bg01:2048".
    // The 32 hex characters themselves form the key, not the 16 bytes they stand for.
    std::string text = std::string(secrets::downloadKeyText()) + name + ":" + std::to_string(size);
    std::string hex = engine::md5Hex(text);
    std::array<unsigned char, 32> key{};
    std::memcpy(key.data(), hex.data(), key.size());
    return key;
}

// ---------------------------------------------------------------------------

namespace {

// 0 when `path` is a folder, EIO when it cannot be examined, ENOTDIR otherwise.
int examineExisting(const std::string& path) {
    // stat follows links, so a link to a folder counts as a folder, and a link to nothing gives
    // EIO.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return EIO;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// A created parent must stay usable for the folders below it.
void ensureOwnerCanEnter(const std::string& path) {
    struct stat st;
    // The process umask can strip bits from the mode given to mkdir: 0755 under umask 0300 becomes
    // 0455, and this restores 0755. Without owner write and search the next mkdir below would
    // fail.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 0300) != 0300) {
        ::chmod(path.c_str(), (st.st_mode & 07777) | 0300);
    }
}

}  // namespace

int mkpath_np(const char* path, int mode) { return _mkpath_np(path, mode, nullptr); }

// Returns 0 when the target was created, EEXIST when it already was a folder, else an error
// number; errno itself keeps its old value. *firstCreated gets the topmost folder made, even if a
// later step failed, as a strdup copy the caller must free.
int _mkpath_np(const char* path, int mode, char** firstCreated) {
    const int savedErrno = errno;
    if (firstCreated) *firstCreated = nullptr;
    std::string first;
    // Every return goes through here. errno is restored last, because the calls before it may
    // change it.
    auto finish = [&](int result) {
        if (!first.empty()) engine::noteFileSetChanged();
        if (firstCreated && !first.empty()) *firstCreated = ::strdup(first.c_str());
        errno = savedErrno;
        return result;
    };
    if (!path || !*path) return finish(ENOENT);
    std::string target(path);
    while (target.size() > 1 && target.back() == '/') target.pop_back();
    const mode_t folderMode = static_cast<mode_t>(mode) & 07777;
    // Missing parents are no more open than the folder asked for, and never
    // writable by others.
    const mode_t parentMode = (folderMode | 0300) & kFolderMode;

    // The target is tried first, so the usual cases of an existing folder or parent need no walk.
    if (::mkdir(target.c_str(), folderMode) == 0) {
        first = target;
        return finish(0);
    }
    int err = errno;
    // Some systems answer EISDIR instead of EEXIST for the root.
    if (err == EEXIST || err == EISDIR) {
        int kind = examineExisting(target);
        return finish(kind == 0 ? EEXIST : kind);
    }
    // Only ENOENT points to a missing parent; creating parents would not cure another error.
    if (err != ENOENT) return finish(err);

    // Cut components off the end until a prefix is created or already exists.
    std::vector<size_t> cuts;  // lengths of the prefixes still to create, deepest first
    std::string prefix = target;
    // For "/w/a/b/c" with only "/w" present, cuts becomes 8, 6 while "/w/a/b" fails; then "/w/a"
    // is created and becomes `first`. The loop below makes "/w/a/b", and the last mkdir makes the
    // target.
    for (;;) {
        size_t slash = prefix.find_last_of('/');
        if (slash == std::string::npos) return finish(ENOENT);
        // A run of slashes is cut as one: "/w//a" shortens to "/w", not "/w/".
        size_t end = slash;
        while (end > 0 && prefix[end - 1] == '/') --end;
        cuts.push_back(prefix.size());
        if (end == 0) break;  // reached the root, which exists
        prefix.resize(end);
        if (::mkdir(prefix.c_str(), parentMode) == 0) {
            first = prefix;
            ensureOwnerCanEnter(prefix);
            break;
        }
        err = errno;
        if (err == EEXIST || err == EISDIR) {
            int kind = examineExisting(prefix);
            if (kind != 0) return finish(kind);
            break;
        }
        if (err != ENOENT) return finish(err);
    }
    // cuts[0] is the target itself; the others are its missing parents.
    for (size_t i = cuts.size(); i-- > 1;) {
        std::string part = target.substr(0, cuts[i]);
        if (::mkdir(part.c_str(), parentMode) == 0) {
            if (first.empty()) first = part;
            ensureOwnerCanEnter(part);
        } else {
            int e = errno;
            if (e != EEXIST) return finish(e);
            // Another thread or process may have made this folder in the meantime; that is fine as
            // long as it is a folder.
            int kind = examineExisting(part);
            if (kind != 0) return finish(kind);
        }
    }
    if (::mkdir(target.c_str(), folderMode) != 0) {
        err = errno;
        if (err == EEXIST) {
            int kind = examineExisting(target);
            return finish(kind == 0 ? EEXIST : kind);
        }
        return finish(err);
    }
    // Still empty when no parent had to be made by this call, so the target is the topmost new
    // folder.
    if (first.empty()) first = target;
    return finish(0);
}

}  // namespace Util
