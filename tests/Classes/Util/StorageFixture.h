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

namespace utiltest {

// Log lines written while it lives.
class LogRecorder {
public:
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

struct ZipEntrySpec {
    std::string name;
    std::string data;
    const char* password = nullptr;
};

// Traditional zip encryption, the writing side (the library's writer cannot
// encrypt).
class ZipCryptoWriter {
public:
    explicit ZipCryptoWriter(const char* password) {
        for (const char* p = password; *p; ++p) update(static_cast<uint8_t>(*p));
    }
    uint8_t encrypt(uint8_t plain) {
        uint32_t t = (k_[2] | 2u) & 0xFFFFu;
        uint8_t out = static_cast<uint8_t>(plain ^ static_cast<uint8_t>(((t * (t ^ 1u)) >> 8) & 0xFFu));
        update(plain);
        return out;
    }

private:
    uint32_t crc(uint32_t value, uint8_t c) const {
        return static_cast<uint32_t>(table_[(value ^ c) & 0xFFu]) ^ (value >> 8);
    }
    void update(uint8_t c) {
        k_[0] = crc(k_[0], c);
        k_[1] = (k_[1] + (k_[0] & 0xFFu)) * 134775813u + 1u;
        k_[2] = crc(k_[2], static_cast<uint8_t>(k_[1] >> 24));
    }
    const z_crc_t* table_ = get_crc_table();
    uint32_t k_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

inline std::string rawDeflate(const std::string& data) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// A zip archive in a file, entries deflated, encrypted when a password is given.
inline bool writeZip(const std::string& path, const std::vector<ZipEntrySpec>& entries) {
    zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zf) return false;
    bool ok = true;
    for (const auto& e : entries) {
        zip_fileinfo info{};
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
        if (!e.password) {
            ok = ok && zipOpenNewFileInZip3(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                            Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                            nullptr, 0) == ZIP_OK;
            ok = ok && zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
            ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
            continue;
        }
        // 12 header bytes ending with the CRC's top byte, then the deflated
        // data, all enciphered, written raw with the encryption flag.
        std::string header = "0123456789";
        header += static_cast<char>((crc >> 16) & 0xFF);
        header += static_cast<char>((crc >> 24) & 0xFF);
        ZipCryptoWriter cipher(e.password);
        std::string sealed;
        for (char c : header + rawDeflate(e.data)) sealed += static_cast<char>(cipher.encrypt(static_cast<uint8_t>(c)));
        ok = ok && zipOpenNewFileInZip4(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                        nullptr, 0, 0, 1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, sealed.data(), static_cast<unsigned>(sealed.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZipRaw(zf, static_cast<uLong>(e.data.size()), crc) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

inline std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& data) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline std::string bytesToString(const unsigned char* bytes, unsigned long size) {
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        char pattern[] = "/tmp/utilb-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        writable = root + "/writable/";
        resources = root + "/packaged/";
        std::filesystem::create_directories(writable);
        std::filesystem::create_directories(resources);
        useFolders();
    }
    void TearDown() override {
        engine::resetAllState();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Points the engine at this test's folders again (after a reset).
    void useFolders() {
        engine::FileUtils::getInstance()->setWritablePath(writable);
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(resources);
    }
    std::string cacheDir() const { return writable + "cache/"; }
    std::string assetsDir() const { return writable + "cache/Assets/"; }
    std::string dataDir() const { return writable + "data/"; }

    std::string root, writable, resources;
};

}  // namespace utiltest
