#pragma once
// Builds zip archives for tests: stored or deflated entries, optionally
// encrypted with the traditional PKWARE cipher.

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

struct ZipEntrySpec {
    std::string name;
    std::string data;
    const char* password = nullptr;
    int method = Z_DEFLATED;  // or 0 for stored
};

// Traditional PKWARE encryption, the writing half. What Debian's minizip
// writes with a password does not decrypt with other zip tools, so the tests
// encrypt themselves and hand minizip the finished bytes.
class ZipCryptoWriter {
public:
    explicit ZipCryptoWriter(const char* password) {
        for (const char* p = password; *p; ++p) update(static_cast<uint8_t>(*p));
    }
    uint8_t encrypt(uint8_t plain) {
        uint32_t t = (k_[2] & 0xFFFFu) | 2u;
        uint8_t c = plain ^ static_cast<uint8_t>((t * (t ^ 1u)) >> 8);
        update(plain);
        return c;
    }

private:
    void update(uint8_t c) {
        k_[0] = crc(k_[0], c);
        k_[1] = (k_[1] + (k_[0] & 0xFFu)) * 134775813u + 1u;
        k_[2] = crc(k_[2], static_cast<uint8_t>(k_[1] >> 24));
    }
    static uint32_t crc(uint32_t value, uint8_t c) {
        return static_cast<uint32_t>(get_crc_table()[(value ^ c) & 0xFFu]) ^ (value >> 8);
    }
    uint32_t k_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

inline std::string rawDeflate(const std::string& data) {
    z_stream zs{};
    deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&zs, data.size()), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(&out[0]);
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// Writes the entries into an open archive and closes it; true on success.
inline bool writeZipEntries(zipFile zf, const std::vector<ZipEntrySpec>& entries) {
    if (!zf) return false;
    bool ok = true;
    for (const auto& e : entries) {
        zip_fileinfo info{};
        info.dosDate = 0x5A218C45;  // a fixed time keeps archives identical between runs
        uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size()));
        const int level = e.method == 0 ? 0 : Z_DEFAULT_COMPRESSION;
        if (!e.password) {
            ok = ok && zipOpenNewFileInZip3(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.method,
                                            level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                            0) == ZIP_OK;
            ok = ok && zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size())) == ZIP_OK;
            ok = ok && zipCloseFileInZip(zf) == ZIP_OK;
            continue;
        }
        // Encrypted: 12 header bytes ending with the CRC's top byte, then the
        // (compressed) data, all through the cipher; written raw with flag bit 0.
        std::string plain = e.method == 0 ? e.data : rawDeflate(e.data);
        std::string header = "0123456789";
        header += static_cast<char>((crc >> 16) & 0xFF);
        header += static_cast<char>((crc >> 24) & 0xFF);
        ZipCryptoWriter cipher(e.password);
        std::string sealed;
        for (char c : header + plain) sealed += static_cast<char>(cipher.encrypt(static_cast<uint8_t>(c)));
        ok = ok && zipOpenNewFileInZip4(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.method, level,
                                        1, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                        1) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zf, sealed.data(), static_cast<unsigned>(sealed.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZipRaw(zf, static_cast<uLong>(e.data.size()), crc) == ZIP_OK;
    }
    return zipClose(zf, nullptr) == ZIP_OK && ok;
}

// Writes a zip archive with minizip's writer; true on success.
inline bool writeZip(const std::string& path, const std::vector<ZipEntrySpec>& entries) {
    return writeZipEntries(zipOpen64(path.c_str(), APPEND_STATUS_CREATE), entries);
}

// minizip's file functions over a string: an archive built in memory
// leaves no file behind, whatever stops the process.
struct ZipMemoryFile {
    std::string bytes;
    std::size_t at = 0;

    static voidpf ZCALLBACK open(voidpf opaque, const void*, int) { return opaque; }
    static uLong ZCALLBACK read(voidpf, voidpf stream, void* buffer, uLong size) {
        auto& f = *static_cast<ZipMemoryFile*>(stream);
        const std::size_t n = f.at < f.bytes.size() ? std::min<std::size_t>(size, f.bytes.size() - f.at) : 0;
        std::copy_n(f.bytes.data() + f.at, n, static_cast<char*>(buffer));
        f.at += n;
        return static_cast<uLong>(n);
    }
    static uLong ZCALLBACK write(voidpf, voidpf stream, const void* buffer, uLong size) {
        auto& f = *static_cast<ZipMemoryFile*>(stream);
        if (f.at + size > f.bytes.size()) f.bytes.resize(f.at + size);
        std::copy_n(static_cast<const char*>(buffer), size, &f.bytes[f.at]);
        f.at += size;
        return size;
    }
    static ZPOS64_T ZCALLBACK tell(voidpf, voidpf stream) { return static_cast<ZipMemoryFile*>(stream)->at; }
    static long ZCALLBACK seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
        auto& f = *static_cast<ZipMemoryFile*>(stream);
        const std::size_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
                                 : origin == ZLIB_FILEFUNC_SEEK_CUR ? f.at
                                                                    : f.bytes.size();
        if (base + offset > f.bytes.size()) return -1;
        f.at = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static int ZCALLBACK close(voidpf, voidpf) { return 0; }
    static int ZCALLBACK error(voidpf, voidpf) { return 0; }
};

// The archive as bytes, built in memory; true on success.
inline bool zipToMemory(const std::vector<ZipEntrySpec>& entries, std::string& out) {
    ZipMemoryFile file;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = ZipMemoryFile::open;
    functions.zread_file = ZipMemoryFile::read;
    functions.zwrite_file = ZipMemoryFile::write;
    functions.ztell64_file = ZipMemoryFile::tell;
    functions.zseek64_file = ZipMemoryFile::seek;
    functions.zclose_file = ZipMemoryFile::close;
    functions.zerror_file = ZipMemoryFile::error;
    functions.opaque = &file;
    if (!writeZipEntries(zipOpen2_64("memory", APPEND_STATUS_CREATE, nullptr, &functions), entries)) return false;
    out = std::move(file.bytes);
    return true;
}

// Deterministic bytes that do not compress.

}  // namespace testkit
