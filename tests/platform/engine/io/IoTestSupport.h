#pragma once
// Shared pieces of the io tests: a scratch folder per test, captured log
// lines, zip archives built at run time, and running code in a child process.

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "support/ZipWriter.h"

namespace iotest {

namespace fs = std::filesystem;

inline std::vector<std::string>& logLines() {
    static std::vector<std::string> lines;
    return lines;
}

inline void captureLog(const char* line) { logLines().push_back(line); }

inline bool logMentions(const std::string& text) {
    for (const auto& line : logLines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

inline void writeRaw(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `body` in a forked child and returns its exit status (-1 when it did
// not exit normally). The child leaves with _exit, skipping the test runner.
inline int runInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using testkit::ZipEntrySpec;
using testkit::writeZip;

inline std::string noise(std::size_t size, uint32_t seed = 12345) {
    std::string s(size, '\0');
    for (auto& c : s) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return s;
}

// Every test starts from a clean engine with a fresh scratch folder as the
// resource root and writable folder parent.
class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        logLines().clear();
        engine::setLogSink(captureLog);
        char pattern[] = "/tmp/vornhall-io-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        engine::FileUtils::getInstance()->setWritablePath(root_ + "/writable");
        writable_ = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(root_ + "/res");
    }
    void TearDown() override {
        engine::resetAllState();
        engine::setLogSink(nullptr);
        std::error_code ec;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }

    engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    std::string res(const std::string& name) const { return root_ + "/res/" + name; }

    std::string root_;      // scratch folder, no trailing "/"
    std::string writable_;  // ends with "/"
};

}  // namespace iotest
