#pragma once
// A writable folder of the fuzz process's own, removed at exit, so targets
// that store data never reach the user's folders. It is emptied for every
// input: what one input stored must not meet the next.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"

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
    // Most inputs store nothing: our own folder, when empty, is taken away
    // and made anew in two calls, where walking it took a good share of a
    // short input.
    const bool own = std::strcmp(folder, "/tmp") != 0;
    if (!own || ::rmdir(folder) != 0 || ::mkdir(folder, 0700) != 0) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code ignored;
            std::filesystem::remove_all(it->path(), ignored);
        }
    }
    engine::FileUtils::getInstance()->setWritablePath(folder);
}
