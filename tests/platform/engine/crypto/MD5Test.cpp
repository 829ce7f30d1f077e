/*
 * Checks the MD5 helpers against known digests, then checks the file variant against the in-memory
 * one. The table test needs no files; the fixture gives the file tests a scratch folder that is
 * made before and removed after each test. A path that cannot be read as a file must yield an
 * empty optional, not a digest.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/crypto/MD5.h"

namespace {

// RFC 1321, appendix A.5.
TEST(MD5, RfcTestSuite) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [input, hex] : suite) {
        SCOPED_TRACE(input);
        EXPECT_EQ(engine::md5Hex(input), hex);
        // Takes the raw digest as well, so md5 followed by toHex has to agree with the one-step
        // md5Hex.
        const auto d = engine::md5(input.data(), input.size());
        EXPECT_EQ(engine::toHex(d.data(), d.size()), hex);
    }
}

class MD5File : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique per process: other builds may run the same test at the same time.
        dir_ = std::filesystem::temp_directory_path() / ("md5test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& content) {
        const auto path = dir_ / name;
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before the caller opens the path for reading.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }

    std::filesystem::path dir_;
};

TEST_F(MD5File, FileDigestMatchesDigestOfItsBytesAcrossReadChunks) {
    std::string content;
    // Makes 204817 bytes, 17 more than a multiple of 1024, so the last block is a partial one. i *
    // 31 alone repeats every 256 bytes; adding i >> 9 shifts the pattern after each 512, so
    // neighbouring blocks differ.
    for (int i = 0; i < 200 * 1024 + 17; ++i) content.push_back(static_cast<char>(i * 31 + (i >> 9)));
    EXPECT_EQ(engine::md5HexOfFile(write("big.bin", content)), engine::md5Hex(content));
    EXPECT_EQ(engine::md5HexOfFile(write("empty.bin", "")), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(MD5File, MissingFileOrDirectoryGivesNothing) {
    EXPECT_EQ(engine::md5HexOfFile((dir_ / "absent.bin").string()), std::nullopt);
    // On Linux a folder can be opened for reading and only the read fails, so a successful open
    // does not prove there is a file.
    EXPECT_EQ(engine::md5HexOfFile(dir_.string()), std::nullopt);
    EXPECT_EQ(engine::md5HexOfFile(""), std::nullopt);
}

}  // namespace
