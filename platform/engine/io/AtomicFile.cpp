/*
 * Replaces a file as a whole: the new content goes to a freshly named temporary file beside the
 * target, is synced, and is then renamed over it; last, the folder is synced. A failure up to the
 * rename removes the temporary file and leaves the target as it was. A failure of the folder sync
 * also returns false, but by then the new content is in place. The removal functions collect
 * temporary files that an interrupted write left behind.
 */
#include "engine/io/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/base/ResetRegistry.h"
#include "engine/io/FileSetRevision.h"

namespace engine {

namespace {

AtomicWriteHook& hook() {
    static AtomicWriteHook h;
    return h;
}

// False (with errno set) when a test hook refuses the step.
bool stepAllowed(AtomicWriteStep step) {
    auto& h = hook();
    if (h && !h(step)) {
        // EIO lets callers treat a refusal like a failed system call, reading the reason from
        // errno.
        errno = EIO;
        return false;
    }
    return true;
}

bool fail(std::string* error, AtomicWriteStep step, const std::string& path, int err) {
    if (error) {
        *error = std::string(atomicWriteStepName(step)) + " failed for " + path + ": " + std::strerror(err);
    }
    return false;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // Cutting "/name" at slash 0 would leave an empty folder name.
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool writeAll(int fd, const unsigned char* p, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part: with 10 bytes asked and 4 written, the next round starts at p
        // + 4 with 6 left.
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// mkostemp's six characters: letters and digits.
bool isTempSuffix(const char* text) {
    for (int i = 0; i < 6; ++i) {
        // A shorter text stops here at its NUL, so nothing beyond it is read.
        if (!std::isalnum(static_cast<unsigned char>(text[i]))) return false;
    }
    return text[6] == '\0';
}

}  // namespace

namespace {

// Removes the regular files of `folder` whose names `matches` takes.
template <typename Matches>
int removeMatching(const std::string& folder, Matches matches) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (!matches(entry->d_name)) continue;
        const std::string file = folder + "/" + entry->d_name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link with a matching name stays, as does a
        // folder. Only successful unlinks count.
        if (::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(file.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) noteFileSetChanged();
    return removed;
}

}  // namespace

int removeAtomicWriteLeftovers(const std::string& path) {
    if (path.empty() || path.back() == '/') return 0;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    const std::string temp = path.substr(path.find_last_of('/') + 1) + ".tmp";
    return removeMatching(folderOf(path), [&](const char* name) {
        if (std::strncmp(name, temp.c_str(), temp.size()) != 0) return false;
        const char* rest = name + temp.size();
        // For save.dat this takes save.dat.tmp and save.dat.tmp.a1B2c3, but not save.dat.tmp.bak.
        return *rest == '\0' || (*rest == '.' && isTempSuffix(rest + 1));
    });
}

int removeAtomicWriteLeftoversIn(const std::string& folder) {
    if (folder.empty()) return 0;
    return removeMatching(folder, [](const char* name) {
        // The 11 is 5 for ".tmp." plus 6: x.tmp.a1B2c3 has 12 characters and matches, .tmp.a1B2c3
        // has 11 and does not.
        const size_t length = std::strlen(name);
        // A name of its own before ".tmp." and the six characters.
        return length > 11 && std::strncmp(name + length - 11, ".tmp.", 5) == 0 && isTempSuffix(name + length - 6);
    });
}

const char* atomicWriteStepName(AtomicWriteStep step) {
    switch (step) {
        case AtomicWriteStep::OpenTemp: return "opening the temporary file";
        case AtomicWriteStep::WriteTemp: return "writing the temporary file";
        case AtomicWriteStep::SyncTemp: return "syncing the temporary file";
        case AtomicWriteStep::Rename: return "renaming the temporary file";
        case AtomicWriteStep::SyncFolder: return "syncing the folder";
    }
    return "?";
}

void setAtomicWriteHookForTesting(AtomicWriteHook h) {
    // The reset is registered once, however often tests swap the hook.
    static bool registered = false;
    if (!registered) {
        registered = true;
        registerStateReset("engine.AtomicWriteHook", [] { hook() = nullptr; });
    }
    hook() = std::move(h);
}

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size, std::string* error,
                         unsigned mode) {
    if (path.empty() || path.back() == '/') return fail(error, AtomicWriteStep::OpenTemp, path, EINVAL);
    if (size > 0 && data == nullptr) return fail(error, AtomicWriteStep::WriteTemp, path, EINVAL);
    // In the same folder as the target, since rename cannot cross file systems.
    std::string temp = path + ".tmp.XXXXXX";

    if (!stepAllowed(AtomicWriteStep::OpenTemp)) return fail(error, AtomicWriteStep::OpenTemp, path + ".tmp", errno);
    // mkostemp makes a new file of a fresh name (O_EXCL: never a planted one), mode 0600.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return fail(error, AtomicWriteStep::OpenTemp, path + ".tmp", errno);
    // fchmod sets the mode exactly; the process umask does not reduce it.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, AtomicWriteStep::OpenTemp, temp, err);
    }

    auto abandon = [&](AtomicWriteStep step) {
        // Saved first, since close and unlink may overwrite errno.
        int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(error, step, temp, err);
    };
    if (!stepAllowed(AtomicWriteStep::WriteTemp) ||
        !writeAll(fd, static_cast<const unsigned char*>(data), size)) {
        return abandon(AtomicWriteStep::WriteTemp);
    }
    // The data must reach the disk before the rename, or a power loss could leave path naming an
    // incomplete file.
    if (!stepAllowed(AtomicWriteStep::SyncTemp) || ::fsync(fd) != 0) return abandon(AtomicWriteStep::SyncTemp);
    if (::close(fd) != 0) {
        // abandon is not used here, because it would close fd a second time.
        int err = errno;
        ::unlink(temp.c_str());
        return fail(error, AtomicWriteStep::SyncTemp, temp, err);
    }

    if (!stepAllowed(AtomicWriteStep::Rename) || ::rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return fail(error, AtomicWriteStep::Rename, path, err);
    }
    // Noted before the folder sync, because path has changed even if that step fails.
    noteFileSetChanged();

    // The fixed temporary name of earlier versions, left by an interrupted write.
    const std::string legacy = path + ".tmp";
    struct stat st {};
    if (::lstat(legacy.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(legacy.c_str());

    // Without this the rename itself may not survive a power loss.
    const std::string folder = folderOf(path);
    if (!stepAllowed(AtomicWriteStep::SyncFolder)) return fail(error, AtomicWriteStep::SyncFolder, folder, errno);
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return fail(error, AtomicWriteStep::SyncFolder, folder, errno);
    int rc = ::fsync(dirFd);
    int err = errno;
    ::close(dirFd);
    // Some file systems cannot sync a folder at all; that is not a failed write.
    if (rc != 0 && err != EINVAL && err != ENOTSUP) return fail(error, AtomicWriteStep::SyncFolder, folder, err);
    return true;
}

}  // namespace engine
