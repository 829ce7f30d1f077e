/*
 * Turns names into full paths and does the file work on them. Reads of relative names walk the
 * effective search list, after the asset provider where whole files are read; writes land under
 * the writable folder; absolute paths bypass both. An empty resolved path means "refused or not
 * found", and the callers rely on the later stat, open or explicit check to fail on it. Renames,
 * removals and folder creation move the file-set revision, which makes remembered lookups stale.
 */
#include "engine/io/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileSetRevision.h"
#include "engine/io/ZipFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Made by the first getInstance() and deleted by the state reset, so a pointer kept across a reset
// dangles.
FileUtils* gInstance = nullptr;

// An empty string becomes "/", so the result is never empty and a name can be appended directly.
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string currentDirectory() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("/") : withSlash(cwd.string());
}

// `dir` made absolute against `base` (which ends with "/"), tidied, ending with "/".
std::string absoluteFolder(const std::string& dir, const std::string& base) {
    // The tidying works on the text alone and asks nothing of the disk: "res/../img" against
    // "/game/" gives "/game/img/", even if "res" does not exist or is a link.
    fs::path p = FileUtils::isAbsolutePath(dir) ? fs::path(dir) : fs::path(base + dir);
    return withSlash(p.lexically_normal().string());
}

// `dir` made absolute against the working directory, which is only asked for
// when `dir` is relative.
std::string absoluteFolderFromHere(const std::string& dir) {
    return absoluteFolder(dir, FileUtils::isAbsolutePath(dir) ? std::string() : currentDirectory());
}

// The components of a relative name joined by "/" with "." and empty parts
// dropped and ".." applied; nullopt when ".." climbs above the start.
std::optional<std::string> normalizeRelative(const std::string& name) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= a name ending in "/" gets one more turn with an empty part, which is dropped.
    // "a/./b//../c" keeps a, adds b, removes it at ".." and ends as "a/c".
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..") {
            // Tested at each "..", not on the end result, so "../a" and "a/../../b" are both
            // refused although more parts follow.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty()) joined.push_back('/');
        joined += part;
    }
    return joined;
}

// stat follows links, so a link counts as what it points to, and a dangling one as missing.
bool statPath(const std::string& path, struct stat* st) { return !path.empty() && ::stat(path.c_str(), st) == 0; }

bool isRegularFile(const std::string& path) {
    struct stat st;
    return statPath(path, &st) && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return statPath(path, &st) && S_ISDIR(st.st_mode);
}

std::optional<std::vector<unsigned char>> readWholeFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st;
    // Asked of the open descriptor, so the kind tested belongs to the very file that is read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    // The size is only a reservation. The loop reads until end of file, so a file that grew or
    // shrank still comes back as it was read.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    unsigned char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the read before it gave any data; trying again loses nothing.
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    return bytes;
}

unsigned char* toNewBuffer(const std::vector<unsigned char>& bytes, unsigned long* size) {
    // One spare byte so an empty file still gives a buffer to delete[].
    auto* buffer = new unsigned char[bytes.size() + 1];
    std::copy(bytes.begin(), bytes.end(), buffer);
    // The closing zero is not counted in `size`: a 3-byte file gives a 4-byte buffer and size 3.
    buffer[bytes.size()] = 0;
    if (size) *size = static_cast<unsigned long>(bytes.size());
    return buffer;
}

}  // namespace

std::string FileUtils::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over, so the folder never depends on the working
    // directory through this variable.
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "vornhall/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withSlash(home) + ".local/share/vornhall/";
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    // The user id in the name keeps users who share one temporary folder apart.
    return withSlash(tmp.string()) + "vornhall-" + std::to_string(::getuid()) + "/";
}

FileUtils* FileUtils::getInstance() {
    if (!gInstance) {
        gInstance = new FileUtils();
        // Runs once per instance made: the callback clears gInstance, so the next getInstance()
        // builds a new object with default paths and registers again.
        registerStateReset("engine.FileUtils", [] {
            delete gInstance;
            gInstance = nullptr;
        });
    }
    return gInstance;
}

// The writable folder is only named here; getWritablePath() creates it when first asked. The
// search list must be built in the body, once resourceRoot_ is set.
FileUtils::FileUtils() : resourceRoot_(currentDirectory()), writablePath_(defaultWritablePath()) {
    updateSearchPaths();
}

void FileUtils::setDefaultResourceRootPath(const std::string& dir) {
    // searchPaths_ keeps the relative paths as given, so the update that follows resolves them
    // against the new root.
    resourceRoot_ = dir.empty() ? currentDirectory() : absoluteFolderFromHere(dir);
    updateSearchPaths();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    updateSearchPaths();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), path);
    } else {
        searchPaths_.push_back(path);
    }
    updateSearchPaths();
}

void FileUtils::updateSearchPaths() {
    std::vector<std::string> result;
    // Compared after tidying, so "res" and "./res/" become one entry. The first occurrence keeps
    // its place: a root that is also listed explicitly is searched at that earlier position, not
    // last.
    auto addOnce = [&](const std::string& p) {
        if (std::find(result.begin(), result.end(), p) == result.end()) result.push_back(p);
    };
    for (const auto& p : searchPaths_) addOnce(absoluteFolder(p, resourceRoot_));
    addOnce(resourceRoot_);
    effectiveSearchPaths_ = std::move(result);
    // Remembered paths came from the old list, and the file-set revision does not move when only
    // the list changes.
    found_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const { return effectiveSearchPaths_; }

std::string FileUtils::findInSearchPaths(const std::string& name, Kind kind) const {
    if (name.empty()) return {};
    auto relative = normalizeRelative(name);
    // Names such as "." or "a/.." come down to nothing and are refused too, so the search folder
    // itself cannot be looked up.
    if (!relative || relative->empty()) return {};
    for (const auto& dir : effectiveSearchPaths_) {
        std::string candidate = dir + *relative;
        struct stat st;
        if (!statPath(candidate, &st)) continue;
        // An entry of the wrong kind does not end the search: when a file is wanted, a folder "a"
        // in the first path does not hide a file "a" in the second.
        if (kind == Kind::Any || (kind == Kind::File && S_ISREG(st.st_mode)) ||
            (kind == Kind::Directory && S_ISDIR(st.st_mode))) {
            return candidate;
        }
    }
    return {};
}

std::string FileUtils::resolveForReading(const std::string& path, Kind kind) const {
    // An absolute path is returned without a look at the disk, so callers must still test that it
    // exists and is of the right kind.
    return isAbsolutePath(path) ? path : findInSearchPaths(path, kind);
}

std::string FileUtils::resolveForWriting(const std::string& path) const {
    if (isAbsolutePath(path)) return path;
    auto relative = normalizeRelative(path);
    if (!relative || relative->empty()) return {};
    // Resolving a relative path has a side effect: getWritablePath() creates the writable folder
    // if it is missing.
    return getWritablePath() + *relative;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (isAbsolutePath(filename)) return filename;
    // Looking again costs a stat per search path; what was found stays right
    // until a file or folder changes or the search paths do.
    const uint64_t revision = fileSetRevision();
    // The whole table is dropped at any change, since a new file in an earlier search path can
    // take over a name found in a later one.
    if (revision != foundRevision_) {
        found_.clear();
        foundRevision_ = revision;
    }
    if (auto it = found_.find(filename); it != found_.end()) return it->second;
    std::string full = findInSearchPaths(filename, Kind::Any);
    // Misses are not remembered, so a file that another process adds is found by the next call.
    if (full.empty()) return full;
    // A full table is emptied and refilled by later lookups; no single entry is picked to go.
    if (found_.size() >= kFoundLimit) found_.clear();
    found_.emplace(filename, full);
    return full;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return isRegularFile(resolveForReading(path, Kind::File));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    return isDirectory(resolveForReading(path, Kind::Directory));
}

void FileUtils::setWritablePath(const std::string& dir) {
    // Only the name is stored. The folder is checked at each getWritablePath(), so one that was
    // deleted meanwhile is made again.
    writablePath_ = dir.empty() ? defaultWritablePath() : absoluteFolderFromHere(dir);
}

std::string FileUtils::getWritablePath() const {
    if (!isDirectory(writablePath_)) {
        std::error_code ec;
        fs::create_directories(writablePath_, ec);
        // Counted on failure too, because some parent folders may have been made before the error.
        noteFileSetChanged();
        if (ec) log("FileUtils: cannot create the writable folder %s: %s", writablePath_.c_str(), ec.message().c_str());
    }
    // Returned even when it could not be created; the write that follows then reports its own
    // failure.
    return writablePath_;
}

unsigned char* FileUtils::getFileData(const std::string& filename, const char*, unsigned long* size) const {
    if (size) *size = 0;
    auto bytes = getDataFromFile(filename);
    return bytes ? toNewBuffer(*bytes, size) : nullptr;
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& filename) const {
    // The provider wins over the search paths; when it has nothing, the read falls through to
    // disk.
    if (auto provided = getProvidedData(filename)) return provided;
    return readWholeFile(resolveForReading(filename, Kind::File));
}

std::optional<std::vector<unsigned char>> FileUtils::getProvidedData(const std::string& filename) const {
    if (!assetProvider_ || filename.empty() || isAbsolutePath(filename)) return std::nullopt;
    unsigned long size = 0;
    unsigned char* bytes = assetProvider_(filename.c_str(), &size);
    if (!bytes) return std::nullopt;
    // The provider hands over its buffer: the bytes are copied, then freed here. A non-null buffer
    // with size 0 counts as an empty file, not as a miss.
    std::vector<unsigned char> out(bytes, bytes + size);
    delete[] bytes;
    return out;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto bytes = getDataFromFile(filename);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path) const {
    return writeDataToFile(data.data(), data.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path) const {
    return writeDataToFile(data.data(), data.size(), path);
}

bool FileUtils::writeDataToFile(const void* data, std::size_t size, const std::string& path) const {
    std::string full = resolveForWriting(path);
    // Empty means that the name climbed above the writable folder or came down to nothing, as ""
    // and "." do.
    if (full.empty()) {
        log("FileUtils: refusing to write to \"%s\"", path.c_str());
        return false;
    }
    std::string error;
    if (!writeFileAtomically(full, data, size, &error)) {
        log("FileUtils: %s", error.c_str());
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::string full = resolveForWriting(path);
    if (full.empty()) return false;
    std::error_code ec;
    fs::create_directories(full, ec);
    noteFileSetChanged();
    // Judged by the folder itself, because create_directories reports no creation when it was
    // already there.
    return isDirectory(full);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::string full = resolveForWriting(path);
    struct stat st;
    // lstat: a link is removed itself, never what it points to.
    if (full.empty() || ::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    const bool removed = ::unlink(full.c_str()) == 0;
    noteFileSetChanged();
    return removed;
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::string full = resolveForWriting(path);
    // Tidying first also catches "/a/..", which is the root in another spelling. The writable
    // folder itself cannot be removed by a relative name, as resolveForWriting() gives "" for ".".
    if (full.empty() || fs::path(full).lexically_normal() == "/" || !isDirectory(full)) return false;
    std::error_code ec;
    fs::remove_all(full, ec);
    // Moved on an error too: part of the tree may already be gone.
    noteFileSetChanged();
    return !ec;
}

bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const {
    std::string from = resolveForWriting(oldPath);
    std::string to = resolveForWriting(newPath);
    if (from.empty() || to.empty()) return false;
    // An existing file at the new path is replaced in one step. The call fails when the two paths
    // lie on different file systems.
    const bool renamed = ::rename(from.c_str(), to.c_str()) == 0;
    noteFileSetChanged();
    return renamed;
}

bool FileUtils::renameFile(const std::string& dir, const std::string& oldName, const std::string& newName) const {
    std::string folder = withSlash(dir);
    return renameFile(folder + oldName, folder + newName);
}

std::vector<std::string> FileUtils::listFilesRecursively(const std::string& dir) const {
    std::vector<std::string> files;
    std::string root = resolveForReading(dir, Kind::Directory);
    if (!isDirectory(root)) return files;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    // A failed step ends the walk and keeps the files found so far.
    for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so an entry whose type cannot be read is skipped without stopping
        // the loop.
        std::error_code typeEc;
        if (it->is_regular_file(typeEc)) files.push_back(it->path().lexically_normal().string());
    }
    // The iterator gives entries in no fixed order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

long FileUtils::getFileSize(const std::string& path) const {
    struct stat st;
    std::string full = resolveForReading(path, Kind::File);
    // Looks at the disk only; the asset provider is not asked.
    if (!statPath(full, &st) || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long>(st.st_size);
}

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& entryName,
                                             unsigned long* size) const {
    return getFileDataFromZip(zipFilePath, entryName, size, std::string());
}

unsigned char* FileUtils::getFileDataFromZip(const std::string& zipFilePath, const std::string& entryName,
                                             unsigned long* size, const std::string& password) const {
    if (size) *size = 0;
    std::string full = resolveForReading(zipFilePath, Kind::File);
    // Preset as the reason to log when the archive's name is not found, since ZipFile::open() is
    // then never called.
    ZipError error = ZipError::CannotOpen;
    std::unique_ptr<ZipFile> zip = full.empty() ? nullptr : ZipFile::open(full, &error);
    if (!zip) {
        log("FileUtils: cannot read the archive %s: %s", zipFilePath.c_str(), zipErrorName(error));
        return nullptr;
    }
    auto bytes = zip->getFileData(entryName, password.empty() ? nullptr : password.c_str());
    if (!bytes) {
        log("FileUtils: cannot read %s from %s: %s", entryName.c_str(), zipFilePath.c_str(),
            zipErrorName(zip->getLastError()));
        return nullptr;
    }
    return toNewBuffer(*bytes, size);
}

}  // namespace engine
