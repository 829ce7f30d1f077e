#pragma once
// A writable folder of the fuzz process's own, removed at exit, so targets
// that store data never reach the user's folders. It is emptied for every
// input: what one input stored must not meet the next.

#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"

// The size of our own folder while empty, where it is on a tmpfs (whose
// folders' sizes count their entries); -1 elsewhere.
inline off_t& fuzzScratchEmptySize() {
    static off_t size = -1;
    return size;
}

// In memory where the system has a tmpfs: the stores sync what they write,
// and on a disk the syncs took most of an input.
inline const char* fuzzScratchFolder() {
    static char folder[] = "/dev/shm/vornhall-fuzz-XXXXXX";
    static const bool made = [] {
        if (!::mkdtemp(folder)) {
            static constexpr char kOnDisk[] = "/tmp/vornhall-fuzz-XXXXXX";
            static_assert(sizeof kOnDisk <= sizeof folder);
            std::copy(kOnDisk, kOnDisk + sizeof kOnDisk, folder);
            if (!::mkdtemp(folder)) return false;
        }
        constexpr long kTmpfsMagic = 0x01021994;
        struct statfs fs;
        struct stat st;
        if (::statfs(folder, &fs) == 0 && fs.f_type == kTmpfsMagic && ::stat(folder, &st) == 0)
            fuzzScratchEmptySize() = st.st_size;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    return made ? folder : "/tmp";
}

// Empties the folder and points the engine's writable folder there; call
// after every state reset.
inline void useFuzzScratchFolder() {
    const char* folder = fuzzScratchFolder();
    // Most inputs store nothing: our own folder, told empty by one look at
    // its size on a tmpfs, stays; elsewhere, when empty, it is taken away and
    // made anew in two calls, where walking it took a good share of a short
    // input.
    const bool own = std::strcmp(folder, "/tmp") != 0;
    struct stat st;
    if (own && fuzzScratchEmptySize() >= 0 && ::stat(folder, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_size == fuzzScratchEmptySize()) {
        // Empty already.
    } else if (!own || ::rmdir(folder) != 0 || ::mkdir(folder, 0700) != 0) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }
    engine::FileUtils::getInstance()->setWritablePath(folder);
}
