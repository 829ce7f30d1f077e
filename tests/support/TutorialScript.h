#pragma once
// A tutorial script of the test's own: written as "MasterTutorial2.json"
// into a folder that the file search tries first, so a tutorial manager made
// or readied afterwards reads it instead of the sample script.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "engine/io/FileUtils.h"

namespace testkit {

inline void useTutorialScript(const std::string& folder, const std::string& json) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/MasterTutorial2.json", std::ios::binary | std::ios::trunc) << json;
    engine::FileUtils::getInstance()->addSearchPath(folder, true);
}

// A folder of this process's own for such scripts, removed when the process ends.
inline std::string tutorialScriptFolder() {
    // Never destroyed: the removal at exit runs after static destructors.
    static const std::string* folder = [] {
        auto* path = new std::string(
            (std::filesystem::temp_directory_path() / ("tutorial-script-" + std::to_string(::getpid()))).string());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*folder, ec);
        });
        return path;
    }();
    return *folder;
}

}  // namespace testkit
