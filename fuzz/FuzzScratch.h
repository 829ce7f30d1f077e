#pragma once
// A writable folder of the fuzz process's own, removed at exit, so targets
// that store data never reach the user's folders.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/io/FileUtils.h"

inline const char* fuzzScratchFolder() {
    static char folder[] = "/tmp/vornhall-fuzz-XXXXXX";
    static const bool made = [] {
        if (!::mkdtemp(folder)) return false;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    return made ? folder : "/tmp";
}

// Points the engine's writable folder there; call after every state reset.
inline void useFuzzScratchFolder() { engine::FileUtils::getInstance()->setWritablePath(fuzzScratchFolder()); }
