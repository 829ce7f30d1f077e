// The library's folders, the packaged-file cache, the directory listing and
// the device's memory figures.

#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysinfo.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/FileSetRevision.h"
#include "engine/io/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"

namespace libplatformmisc {

namespace {

// Makes one level only, so the parent has to exist. The engine is told of a change only when mkdir
// really made something; a failure passes silently and the callers go on.
void makeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) engine::noteFileSetChanged();
}

// The folder is joined without a separator, so the writable path has to end in one. Only the
// folder is created: "tmp" with "a.txt" gives a path ending in "tmp/a.txt", whether or not that
// file exists. The path comes back even when the folder could not be made.
std::string writableFolder(const char* folder, const char* name) {
    std::string path = engine::FileUtils::getInstance()->getWritablePath() + folder;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) makeFolder(path);
    if (name) {
        path += "/";
        path += name;
    }
    return path;
}

bool sameContent(const std::string& path, const std::vector<unsigned char>& data) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The size is compared first, so a copy of another length is rejected without being read.
    if (static_cast<unsigned long long>(st.st_size) != data.size()) return false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<unsigned char> held(data.size());
    // An empty vector may have a null data(), so fread is skipped; an empty copy of an empty
    // packaged file then counts as equal.
    const size_t read = held.empty() ? 0 : std::fread(held.data(), 1, held.size(), file);
    std::fclose(file);
    return read == held.size() && held == data;
}

const char* typeOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "IFO";
    if (S_ISCHR(mode)) return "CHR";
    if (S_ISDIR(mode)) return "DIR";
    if (S_ISBLK(mode)) return "BLK";
    if (S_ISREG(mode)) return "REG";
    if (S_ISLNK(mode)) return "LNK";
    if (S_ISSOCK(mode)) return "SCK";
    return "UNK";
}

std::string modeText(mode_t mode) {
    // Only directories get a letter of their own; a link or device starts with "-" and is told
    // apart by typeOf. A directory of mode 0755 gives "drwxr-xr-x".
    std::string text = S_ISDIR(mode) ? "d" : "-";
    const mode_t bits[] = {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH};
    const char letters[] = "rwxrwxrwx";
    for (size_t i = 0; i < 9; ++i) text += (mode & bits[i]) ? letters[i] : '-';
    return text;
}

// Depth-first, in name order. Entries are looked at with lstat: a link is
// listed as a link and never entered, so a cycle of links cannot loop.
void collect(const std::string& directory, bool recursive, std::vector<std::string>& paths) {
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) {
        engine::log("failed opendir : %s", directory.c_str());
        return;
    }
    // All names are read and the handle closed before descending, so a deep tree holds only one
    // directory open at a time.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const std::string path = directory + "/" + name;
        paths.push_back(path);
        // "." and ".." are listed like other entries but not entered, since entering them would
        // recurse without end.
        if (!recursive || name == "." || name == "..") continue;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) collect(path, recursive, paths);
    }
}

}  // namespace

std::string getHomeDirectory() { return "/data/data/" + engine::JniHelper::getPackageName(); }
std::string getResourceDirectory() { return std::string(); }
bool isMultipleTouchEnabled() { return true; }
void setMultipleTouchEnabled(bool) {}

int64_t getFreeMemorySize() {
    struct sysinfo info;
    if (::sysinfo(&info) != 0) return -1;
    // Widened before multiplying: where unsigned long has 32 bits, the product of unit count and
    // unit size could overflow.
    return static_cast<int64_t>(info.freeram) * static_cast<int64_t>(info.mem_unit);
}

int64_t getTotalMemorySize() {
    struct sysinfo info;
    if (::sysinfo(&info) != 0) return -1;
    return static_cast<int64_t>(info.totalram) * static_cast<int64_t>(info.mem_unit);
}

std::string getFilePathDocuments(const char* name) { return writableFolder("Documents", name); }
std::string getFilePathCaches(const char* name) { return writableFolder("cache", name); }
std::string getFilePathTemporary(const char* name) { return writableFolder("tmp", name); }

// Gives each accepted name its own flat name. "%" is escaped too, or two names could meet: "a/b"
// becomes "a%2Fb", while a literal "a%2Fb" becomes "a%252Fb".
std::string resourceCacheFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return std::string();
    std::string flat;
    flat.reserve(name.size());
    for (char c : name) {
        if (c == '/') {
            flat += "%2F";
        } else if (c == '\\') {
            flat += "%5C";
        } else if (c == '%') {
            flat += "%25";
        } else if (c == '\0') {
            // A C path ends at the first NUL, so the rest of such a name would be lost.
            return std::string();
        } else {
            flat += c;
        }
    }
    return flat;
}

std::string resourceFileCache(const char* name) {
    const std::string flat = resourceCacheFileName(name ? name : "");
    if (flat.empty()) return std::string();
    // getFilePathCaches creates "cache" but not the name below it, so the subfolder needs its own
    // check.
    const std::string folder = getFilePathCaches(".resourceFileCache");
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) makeFolder(folder);
    const std::string target = folder + "/" + flat;
    auto packaged = engine::FileUtils::getInstance()->getDataFromFile(name);
    if (!packaged) {
        engine::log("resourceFileCache: the packaged file %s is not there", name);
        return std::string();
    }
    // Equal content is left untouched, so a repeated call costs reads but no write.
    if (sameContent(target, *packaged)) return target;
    // Written whole or not at all: a copy cut short is never taken for the file.
    if (!engine::writeFileAtomically(target, packaged->data(), packaged->size(), nullptr, 0600)) return std::string();
    return target;
}

std::string getFileList(const char* directory, bool recursive) {
    std::vector<std::string> paths;
    // A null directory becomes "", which opendir refuses, so the list comes back empty.
    collect(directory ? directory : "", recursive, paths);
    std::string text;
    for (const std::string& path : paths) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;  // gone meanwhile: not listed
        text += path + "," + modeText(st.st_mode) + "," + typeOf(st.st_mode) + "\n";
    }
    return text;
}

}  // namespace libplatformmisc
