#pragma once
// Reads entries of a zip archive, from a file or from bytes in memory (a
// downloaded archive). The archive's directory is read once when it is opened.
// Entries may be stored or deflated, and encrypted with the traditional PKWARE
// scheme (what "zip -P" writes; AES is not supported). Every read is checked
// against the entry's size and CRC, so damaged data and wrong passwords are
// refused rather than returned as garbage.
// Not thread-safe: one ZipFile reads one entry at a time.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ZipError {
    None,
    CannotOpen,        // the file cannot be read
    Corrupt,           // not a zip archive, truncated, or the entry's data is damaged
    EntryMissing,
    Unsupported,       // a compression method other than stored or deflated
    PasswordRequired,  // the entry is encrypted and no password was given
    WrongPassword,     // the entry is encrypted and did not decrypt with the password given
    TooLarge,          // the entry is bigger than the limit set with setMaxEntrySize
};

const char* zipErrorName(ZipError error);

class ZipFile {
public:
    static std::unique_ptr<ZipFile> open(const std::string& path, ZipError* error = nullptr);
    // The archive keeps its own copy of the bytes.
    static std::unique_ptr<ZipFile> openFromMemory(std::vector<unsigned char> bytes, ZipError* error = nullptr);
    static std::unique_ptr<ZipFile> openFromMemory(const void* data, std::size_t size, ZipError* error = nullptr);

    ~ZipFile();
    ZipFile(const ZipFile&) = delete;
    ZipFile& operator=(const ZipFile&) = delete;

    // Entry names in archive order (folders end with "/"); a name that occurs
    // twice is listed and read as its first occurrence.
    const std::vector<std::string>& listEntries() const { return names_; }
    bool hasEntry(const std::string& name) const { return entries_.count(name) != 0; }
    bool isEncrypted(const std::string& name) const;
    // The uncompressed size the archive claims for the entry.
    std::optional<uint64_t> getEntrySize(const std::string& name) const;

    // The entry's bytes; nullopt on failure, with the reason in getLastError().
    // The password is ignored for entries that are not encrypted.
    std::optional<std::vector<unsigned char>> getFileData(const std::string& name, const char* password = nullptr);
    ZipError getLastError() const { return lastError_; }

    // Entries claiming more bytes than this are refused (default 256 MiB).
    void setMaxEntrySize(uint64_t bytes) { maxEntrySize_ = bytes; }

    struct MemorySource {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
    };

private:
    ZipFile() = default;
    static std::unique_ptr<ZipFile> finishOpen(std::unique_ptr<ZipFile> zip, ZipError* error);
    bool readDirectory();

    struct Entry {
        uint64_t posInCentralDir = 0;
        uint64_t numFile = 0;
        uint64_t compressedSize = 0;
        uint64_t uncompressedSize = 0;
        uint32_t crc = 0;
        bool encrypted = false;
        uint8_t checkByte = 0;
        unsigned long method = 0;
    };
    bool readRawEntry(const Entry& entry, std::vector<unsigned char>* raw);

    void* handle_ = nullptr;  // unzFile
    std::vector<unsigned char> bytes_;
    MemorySource source_;
    std::vector<std::string> names_;
    std::map<std::string, Entry> entries_;
    ZipError lastError_ = ZipError::None;
    uint64_t maxEntrySize_ = 256ull * 1024 * 1024;
};

}  // namespace engine
