#pragma once
// Master-data tests start from a reset engine whose packaged files are a
// private folder (or the sample Resources/), and end by resetting again, so
// no table, text or hook outlives a test.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterStadiumMulliganRule.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace mastertest {

// {"ParamArray":[ ... ]} around comma-separated records.
inline std::string table(const std::string& records, const char* array = "ParamArray") {
    return std::string("{\"") + array + "\":[" + records + "]}";
}

// The engine log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        store().clear();
        engine::setLogSink(&record);
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return store(); }

private:
    static std::vector<std::string>& store() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void record(const char* line) { store().emplace_back(line); }
};

class MasterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        char pattern[] = "/tmp/masterdata-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        packaged = root + "/packaged/";
        std::filesystem::create_directories(packaged);
        std::filesystem::create_directories(root + "/writable/");
        engine::FileUtils::getInstance()->setWritablePath(root + "/writable/");
        usePackaged(packaged);
    }
    void TearDown() override {
        engine::resetAllState();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    void usePackaged(const std::string& dir) { engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir); }
    void useSampleResources() { usePackaged(std::string(PROJECT_RESOURCES_DIR) + "/"); }
    // Copies the sample files into the private folder, so a test can remove or
    // replace some of them.
    void copySampleResources() {
        for (const auto& entry : std::filesystem::directory_iterator(PROJECT_RESOURCES_DIR))
            std::filesystem::copy_file(entry.path(), packaged + entry.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    void writeResource(const std::string& name, const std::string& text) {
        std::ofstream out(packaged + name, std::ios::binary | std::ios::trunc);
        out << text;
    }
    void removeResource(const std::string& name) { std::filesystem::remove(packaged + name); }

    DataBase::MasterData* master() const { return DataBase::MasterData::sharedMasterData(); }

    std::string root, packaged;
};

}  // namespace mastertest
