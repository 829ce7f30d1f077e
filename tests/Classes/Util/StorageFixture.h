/*
 * Gives storage tests a throwaway directory tree: SetUp resets the engine, creates the folders
 * under /tmp and points FileUtils at them, and TearDown resets again before deleting them. The
 * file helpers use standard streams and not the engine's file layer, so tests can prepare input
 * and check results independently.
 */
#pragma once
// A fresh engine state with a private writable folder and packaged-files
// folder per test, a log recorder, and a zip writer for archive fixtures.

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "support/ZipWriter.h"

namespace utiltest {

// Log lines written while it lives.
class LogRecorder {
public:
    // The lines live in one static list, which lets the sink work without capturing the recorder.
    // Use one recorder at a time: a second one clears the first one's lines, and its destructor
    // removes the sink for both.
    LogRecorder() {
        lines().clear();
        engine::setLogSink([](const char* line) { lines().emplace_back(line); });
    }
    ~LogRecorder() { engine::setLogSink(nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<std::string>& all() const { return lines(); }
    bool contains(const std::string& part) const {
        for (const auto& line : lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> recorded;
        return recorded;
    }
};

using testkit::ZipEntrySpec;
using testkit::writeZip;

// No value means the file could not be opened; an empty file gives an empty string.
inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates missing parent folders and replaces existing content.
inline void writeFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// Takes the size explicitly, so zero bytes inside the data survive. Null gives an empty string,
// and the buffer stays with the caller.
inline std::string bytesToString(const unsigned char* bytes, unsigned long size) {
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        // mkdtemp writes the final name into this array, so it can't be a string literal.
        char pattern[] = "/tmp/utilb-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        writable = root + "/writable/";
        resources = root + "/packaged/";
        std::filesystem::create_directories(writable);
        std::filesystem::create_directories(resources);
        // Comes after the reset, which would otherwise drop the paths.
        useFolders();
    }
    void TearDown() override {
        engine::resetAllState();
        // With an error code, remove_all reports a failed deletion without throwing out of
        // TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Points the engine at this test's folders again (after a reset).
    void useFolders() {
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(resources);
    }
    // These rely on the trailing slash of writable and only build names; SetUp does not create the
    // folders.
    std::string cacheDir() const { return writable + "cache/"; }
    std::string assetsDir() const { return writable + "cache/Assets/"; }
    std::string dataDir() const { return writable + "data/"; }

    std::string root, writable, resources;
};

}  // namespace utiltest
