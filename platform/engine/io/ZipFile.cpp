/*
 * Opens a zip archive through minizip, with I/O callbacks over either a file or a byte buffer, and
 * indexes its directory by name. Both ways of opening end in finishOpen, which reads that
 * directory once. To read an entry, getFileData looks it up, checks its claimed sizes, has minizip
 * deliver the stored bytes untouched, then decrypts, inflates and verifies them here. All reads
 * share one minizip handle with a single current entry, so one read must end before the next
 * begins.
 */
#include "engine/io/ZipFile.h"

#include <fcntl.h>
#include <minizip/unzip.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// minizip's I/O callbacks over a byte buffer; each open gets its own cursor.
struct MemoryCursor {
    // Not owned: points at the source_ of the ZipFile, which has to outlive the minizip handle.
    const ZipFile::MemorySource* source;
    // Stays within 0..size, since reads clamp and seeks past the end are refused; the subtractions
    // below rely on that to not wrap.
    std::size_t pos;
};

voidpf ZCALLBACK memoryOpen(voidpf opaque, const void*, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
    // Owned by minizip's stream from here on and deleted in memoryClose.
    return new MemoryCursor{static_cast<const ZipFile::MemorySource*>(opaque), 0};
}

uLong ZCALLBACK memoryRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* cursor = static_cast<MemoryCursor*>(stream);
    std::size_t left = cursor->source->size - cursor->pos;
    std::size_t n = std::min<std::size_t>(left, size);
    // An empty buffer may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n > 0) std::memcpy(buf, cursor->source->data + cursor->pos, n);
    cursor->pos += n;
    return static_cast<uLong>(n);
}

uLong ZCALLBACK memoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK memoryTell(voidpf, voidpf stream) { return static_cast<MemoryCursor*>(stream)->pos; }

long ZCALLBACK memorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* cursor = static_cast<MemoryCursor*>(stream);
    const uint64_t size = cursor->source->size;
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = cursor->pos; break;
        case ZLIB_FILEFUNC_SEEK_END: base = size; break;
        default: return -1;
    }
    // Offsets are unsigned here; anything past the end is refused.
    if (offset > size - base) return -1;
    // With size 100 and pos 40, a relative offset of 60 lands on the end and 61 is refused. A
    // negative offset arrives as a huge unsigned number and is refused too.
    cursor->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

int ZCALLBACK memoryClose(voidpf, voidpf stream) {
    delete static_cast<MemoryCursor*>(stream);
    return 0;
}

int ZCALLBACK memoryError(voidpf, voidpf) { return 0; }

// minizip's I/O callbacks over a file: reads go through a window of the
// file's bytes read with pread. Over stdio each of minizip's seeks dropped
// the buffer, so listing a small archive took a read and a seek per field.
struct FileCursor {
    // Also the threshold for large reads: when at least this much is still wanted, the window is
    // bypassed.
    static constexpr std::size_t kWindow = 4096;
    int fd = -1;
    // Taken once at open; reads starting at or beyond it return nothing.
    uint64_t size = 0;
    // May lie past size after a seek, unlike the memory cursor's position.
    uint64_t pos = 0;
    // The window holds the file's bytes from windowStart up to windowStart + windowLength; a
    // length of 0 means it holds nothing.
    uint64_t windowStart = 0;
    std::size_t windowLength = 0;
    // Set by a failed pread and not cleared again, so fileError keeps reporting it for as long as
    // the stream is open.
    bool failed = false;
    std::vector<unsigned char> window;
};

voidpf ZCALLBACK fileOpen(voidpf, const void* filename, int mode) {
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ || !filename) return nullptr;
    const int fd = ::open(static_cast<const char*>(filename), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    // Checks the descriptor really opened, not the path again. Folders and pipes are refused
    // because the cursor needs a fixed size and reads at arbitrary offsets.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto* cursor = new FileCursor();
    cursor->fd = fd;
    cursor->size = static_cast<uint64_t>(st.st_size);
    return cursor;
}

// pread until `size` bytes or the file's end; -1 on an error.
long long preadFully(int fd, unsigned char* buf, std::size_t size, uint64_t offset) {
    // pread may deliver less than asked or be interrupted by a signal, hence the loop. It takes an
    // explicit offset, so the descriptor's own file position plays no part.
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buf + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

// The window empty or left behind: fills it, or reads a large run straight
// into the caller's buffer.
uLong fileReadPastWindow(FileCursor* cursor, unsigned char* out, uLong size) {
    // Each round copies from the window, reads directly, or refills the window for the next round
    // to copy. With the window at 0..4096, a read of 5000 bytes at 100 copies 3996, finds 1004
    // left, refills from 4096 and copies those.
    std::size_t done = 0;
    while (done < size) {
        const uint64_t end = cursor->windowStart + cursor->windowLength;
        if (cursor->pos >= cursor->windowStart && cursor->pos < end) {
            const std::size_t n = std::min<uint64_t>(end - cursor->pos, size - done);
            std::memcpy(out + done, cursor->window.data() + (cursor->pos - cursor->windowStart), n);
            done += n;
            cursor->pos += n;
            continue;
        }
        // At the end there is nothing to read: a damaged directory may send
        // minizip on reading there many times over.
        if (cursor->pos >= cursor->size) break;
        if (size - done >= FileCursor::kWindow) {
            // The window is left as it is: it still matches its own range of the file and may
            // serve a later seek back.
            const long long n = preadFully(cursor->fd, out + done, size - done, cursor->pos);
            if (n < 0) cursor->failed = true;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
            cursor->pos += static_cast<uint64_t>(n);
            continue;
        }
        if (cursor->window.empty()) cursor->window.resize(FileCursor::kWindow);
        const long long n = preadFully(cursor->fd, cursor->window.data(), FileCursor::kWindow, cursor->pos);
        cursor->windowStart = cursor->pos;
        // A failed or empty read leaves the length at 0, so the buffer's old contents cannot be
        // taken for bytes at the new start.
        cursor->windowLength = n > 0 ? static_cast<std::size_t>(n) : 0;
        if (n < 0) cursor->failed = true;
        if (n <= 0) break;
    }
    return static_cast<uLong>(done);
}

uLong ZCALLBACK fileRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* cursor = static_cast<FileCursor*>(stream);
    // minizip reads headers a byte or two at a time: a read the window holds
    // whole is a copy and nothing else.
    const uint64_t offset = cursor->pos - cursor->windowStart;
    // A position before the window wraps to a huge offset and fails the first test: pos 4000 with
    // the window at 4096 gives 2^64 - 96. Comparing size with the remainder avoids an addition
    // that could overflow.
    if (offset < cursor->windowLength && size <= cursor->windowLength - offset) {
        std::memcpy(buf, cursor->window.data() + offset, size);
        cursor->pos += size;
        return size;
    }
    if (cursor->pos >= cursor->size) return 0;
    return fileReadPastWindow(cursor, static_cast<unsigned char*>(buf), size);
}

uLong ZCALLBACK fileWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK fileTell(voidpf, voidpf stream) { return static_cast<FileCursor*>(stream)->pos; }

long ZCALLBACK fileSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* cursor = static_cast<FileCursor*>(stream);
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = cursor->pos; break;
        case ZLIB_FILEFUNC_SEEK_END: base = cursor->size; break;
        default: return -1;
    }
    // As lseek: past the end is allowed (reads there find nothing), before the start is not.
    const int64_t signedOffset = static_cast<int64_t>(offset);
    // Adding 1 before negating keeps the most negative value from overflowing. For -5 this is 4 +
    // 1 = 5, which must not exceed base.
    if (signedOffset < 0 && static_cast<uint64_t>(-(signedOffset + 1)) + 1 > base) return -1;
    // Unsigned wraparound does the subtraction for negative offsets: base 100 with -5 gives 95.
    cursor->pos = base + offset;
    return 0;
}

int ZCALLBACK fileClose(voidpf, voidpf stream) {
    auto* cursor = static_cast<FileCursor*>(stream);
    const int rc = ::close(cursor->fd);
    delete cursor;
    return rc;
}

int ZCALLBACK fileError(voidpf, voidpf stream) { return static_cast<FileCursor*>(stream)->failed ? 1 : 0; }

// The class keeps the handle as void* so that its header need not include minizip.
unzFile asUnz(void* handle) { return static_cast<unzFile>(handle); }

// An encrypted entry's data starts with this many extra bytes, counted in its compressed size; the
// last of them is the password check byte.
constexpr std::size_t kCryptHeaderSize = 12;

// Traditional PKWARE encryption: three keys stirred with the CRC-32 table.
class CryptKeys {
public:
    // The keys depend on the password and on each plain byte decrypted so far, so an entry needs a
    // fresh object and its bytes must go through in order, header first.
    explicit CryptKeys(const char* password) {
        for (const char* p = password; *p; ++p) update(static_cast<uint8_t>(*p));
    }
    uint8_t decrypt(uint8_t c) {
        uint32_t t = (k_[2] & 0xFFFFu) | 2u;
        uint8_t plain = c ^ static_cast<uint8_t>((t * (t ^ 1u)) >> 8);
        update(plain);
        return plain;
    }

private:
    void update(uint8_t c) {
        k_[0] = crc(k_[0], c);
        // Wrapping modulo 2^32 is part of the scheme, so the keys must stay 32-bit unsigned.
        k_[1] = (k_[1] + (k_[0] & 0xFFu)) * 134775813u + 1u;
        k_[2] = crc(k_[2], static_cast<uint8_t>(k_[1] >> 24));
    }
    uint32_t crc(uint32_t value, uint8_t c) const {
        return static_cast<uint32_t>(table_[(value ^ c) & 0xFFu]) ^ (value >> 8);
    }
    // Member initialisers run before the constructor's body, so the table and start values are
    // ready when the password is stirred in.
    const z_crc_t* table_ = get_crc_table();
    uint32_t k_[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// Decrypts header and data; false when the header's check byte says the
// password is wrong.
bool decryptInPlace(std::vector<unsigned char>* raw, const char* password, uint8_t checkByte) {
    // Needs at least kCryptHeaderSize bytes, which getFileData checks before calling. The header
    // stays in the buffer and the caller skips it.
    CryptKeys keys(password);
    for (auto& c : *raw) c = keys.decrypt(c);
    return (*raw)[kCryptHeaderSize - 1] == checkByte;
}

// Inflates a raw deflate stream; fails when it is damaged, ends early, or
// would produce more than `limit` bytes.
bool inflateRaw(const unsigned char* data, std::size_t size, uint64_t limit, std::vector<unsigned char>* out) {
    z_stream zs{};
    // Negative window bits select raw deflate, the form zip entries use, with no zlib header or
    // checksum. The CRC is therefore compared by the caller.
    if (inflateInit2(&zs, -MAX_WBITS) != Z_OK) return false;
    out->reserve(static_cast<std::size_t>(std::min<uint64_t>(limit, 1u << 20)));
    unsigned char chunk[64 * 1024];
    bool ok = false;
    for (;;) {
        if (zs.avail_in == 0 && size > 0) {
            // zlib's avail_in is a 32-bit count, so larger input is fed in pieces of at most 1
            // GiB.
            std::size_t feed = std::min<std::size_t>(size, 1u << 30);
            zs.next_in = const_cast<Bytef*>(data);
            zs.avail_in = static_cast<uInt>(feed);
            data += feed;
            size -= feed;
        }
        zs.next_out = chunk;
        zs.avail_out = sizeof chunk;
        int rc = inflate(&zs, Z_NO_FLUSH);
        // Input that runs out before the stream's end also stops here: with nothing left to feed,
        // inflate makes no progress and returns Z_BUF_ERROR.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        std::size_t produced = sizeof chunk - zs.avail_out;
        // Tested before appending, so out never grows past the limit. With a limit of 100000, a
        // first full chunk of 65536 fits and a second is refused.
        if (out->size() + produced > limit) break;
        out->insert(out->end(), chunk, chunk + produced);
        if (rc == Z_STREAM_END) {
            ok = true;
            break;
        }
    }
    inflateEnd(&zs);
    return ok;
}

}  // namespace

const char* zipErrorName(ZipError error) {
    switch (error) {
        case ZipError::None: return "no error";
        case ZipError::CannotOpen: return "the archive cannot be opened";
        case ZipError::Corrupt: return "the archive is damaged or truncated";
        case ZipError::EntryMissing: return "no such entry";
        case ZipError::Unsupported: return "unsupported compression method";
        case ZipError::PasswordRequired: return "the entry is encrypted and needs a password";
        case ZipError::WrongPassword: return "wrong password";
        case ZipError::TooLarge: return "the entry is too large";
    }
    return "?";
}

std::unique_ptr<ZipFile> ZipFile::open(const std::string& path, ZipError* error) {
    std::unique_ptr<ZipFile> zip(new ZipFile());
    struct stat st;
    // Tells an unreadable path from a bad archive: once past this, a failure to open is reported
    // as Corrupt.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::access(path.c_str(), R_OK) != 0) {
        if (error) *error = ZipError::CannotOpen;
        return nullptr;
    }
    zlib_filefunc64_def functions;
    functions.zopen64_file = fileOpen;
    functions.zread_file = fileRead;
    functions.zwrite_file = fileWrite;
    functions.ztell64_file = fileTell;
    functions.zseek64_file = fileSeek;
    functions.zclose_file = fileClose;
    functions.zerror_file = fileError;
    functions.opaque = nullptr;
    zip->handle_ = unzOpen2_64(path.c_str(), &functions);
    return finishOpen(std::move(zip), error);
}

std::unique_ptr<ZipFile> ZipFile::openFromMemory(const void* data, std::size_t size, ZipError* error) {
    const auto* p = static_cast<const unsigned char*>(data);
    // A null pointer counts as no bytes whatever size says, and the empty archive then fails as
    // Corrupt.
    return openFromMemory(std::vector<unsigned char>(p, p + (p ? size : 0)), error);
}

std::unique_ptr<ZipFile> ZipFile::openFromMemory(std::vector<unsigned char> bytes, ZipError* error) {
    std::unique_ptr<ZipFile> zip(new ZipFile());
    zip->bytes_ = std::move(bytes);
    // Taken after the move into bytes_, which must not change afterwards or minizip would read
    // through a stale pointer.
    zip->source_.data = zip->bytes_.data();
    zip->source_.size = zip->bytes_.size();
    zlib_filefunc64_def functions;
    functions.zopen64_file = memoryOpen;
    functions.zread_file = memoryRead;
    functions.zwrite_file = memoryWrite;
    functions.ztell64_file = memoryTell;
    functions.zseek64_file = memorySeek;
    functions.zclose_file = memoryClose;
    functions.zerror_file = memoryError;
    // minizip copies the callback table but keeps this pointer. It stays valid because the ZipFile
    // lives on the heap and only the unique_ptr to it moves.
    functions.opaque = &zip->source_;
    zip->handle_ = unzOpen2_64("memory", &functions);
    return finishOpen(std::move(zip), error);
}

std::unique_ptr<ZipFile> ZipFile::finishOpen(std::unique_ptr<ZipFile> zip, ZipError* error) {
    // On failure the unique_ptr destroys the half-opened ZipFile, whose destructor closes the
    // handle if there is one.
    if (!zip->handle_ || !zip->readDirectory()) {
        if (error) *error = ZipError::Corrupt;
        return nullptr;
    }
    if (error) *error = ZipError::None;
    return zip;
}

ZipFile::~ZipFile() {
    // Runs before the members are destroyed, so bytes_ and source_ still exist while minizip
    // closes its stream.
    if (handle_) unzClose(asUnz(handle_));
}

bool ZipFile::readDirectory() {
    unzFile file = asUnz(handle_);
    unz_global_info64 global;
    if (unzGetGlobalInfo64(file, &global) != UNZ_OK) return false;
    if (global.number_entry == 0) return true;  // an empty archive has no first entry to go to
    int rc = unzGoToFirstFile(file);
    std::vector<char> name;
    while (rc == UNZ_OK) {
        unz_file_info64 info;
        // The first call learns the name's length, the second fetches the name into a buffer of
        // that length plus a closing zero.
        if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        name.assign(info.size_filename + 1, '\0');
        if (unzGetCurrentFileInfo64(file, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            return false;
        }
        unz64_file_pos pos;
        if (unzGetFilePos64(file, &pos) != UNZ_OK) return false;
        Entry entry;
        // Remembering the directory position lets readRawEntry jump straight to the entry without
        // searching by name.
        entry.posInCentralDir = pos.pos_in_zip_directory;
        entry.numFile = pos.num_of_file;
        entry.uncompressedSize = info.uncompressed_size;
        entry.crc = static_cast<uint32_t>(info.crc);
        entry.compressedSize = info.compressed_size;
        entry.encrypted = (info.flag & 1u) != 0;
        entry.method = info.compression_method;
        // With a trailing data descriptor the CRC was unknown when the header
        // was encrypted, so the check byte comes from the modification time.
        entry.checkByte = static_cast<uint8_t>((info.flag & 8u) ? (info.dosDate >> 8) : (info.crc >> 24));
        // Built from the recorded length, so a zero byte inside a name does not shorten it.
        std::string key(name.data(), info.size_filename);
        // The name is listed only if the map took it, which keeps names_ and entries_ in step and
        // the first of two duplicates in force.
        if (entries_.emplace(key, entry).second) names_.push_back(std::move(key));
        rc = unzGoToNextFile(file);
    }
    // Any other code means the directory broke off partway; the whole archive is then refused
    // rather than listed in part.
    return rc == UNZ_END_OF_LIST_OF_FILE;
}

bool ZipFile::isEncrypted(const std::string& name) const {
    auto it = entries_.find(name);
    // An unknown name also gives false; hasEntry tells the two cases apart.
    return it != entries_.end() && it->second.encrypted;
}

std::optional<uint64_t> ZipFile::getEntrySize(const std::string& name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second.uncompressedSize;
}

std::optional<std::vector<unsigned char>> ZipFile::getFileData(const std::string& name, const char* password) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        lastError_ = ZipError::EntryMissing;
        return std::nullopt;
    }
    // The reference stays valid throughout, as the map is filled only while the archive is being
    // opened.
    const Entry& entry = it->second;
    const bool hasPassword = password && password[0] != '\0';
    if (entry.encrypted && !hasPassword) {
        lastError_ = ZipError::PasswordRequired;
        return std::nullopt;
    }
    if (entry.method != 0 && entry.method != Z_DEFLATED) {
        lastError_ = ZipError::Unsupported;
        return std::nullopt;
    }
    // The allowance of 1% plus 64 bytes covers data that deflate makes slightly longer and the
    // encryption header. With a limit of 1000, up to 1074 compressed bytes are accepted.
    if (entry.uncompressedSize > maxEntrySize_ || entry.compressedSize > maxEntrySize_ + maxEntrySize_ / 100 + 64) {
        lastError_ = ZipError::TooLarge;
        return std::nullopt;
    }

    std::vector<unsigned char> raw;
    if (!readRawEntry(entry, &raw)) {
        lastError_ = ZipError::Corrupt;
        return std::nullopt;
    }
    std::size_t skip = 0;
    if (entry.encrypted) {
        if (raw.size() < kCryptHeaderSize) {
            lastError_ = ZipError::Corrupt;
            return std::nullopt;
        }
        if (!decryptInPlace(&raw, password, entry.checkByte)) {
            lastError_ = ZipError::WrongPassword;
            return std::nullopt;
        }
        skip = kCryptHeaderSize;
    }

    std::vector<unsigned char> out;
    bool ok = true;
    if (entry.method == 0) {
        out.assign(raw.begin() + static_cast<std::ptrdiff_t>(skip), raw.end());
    } else {
        // The claimed size is the output limit, so data that inflates to more is stopped early
        // instead of filling memory.
        ok = inflateRaw(raw.data() + skip, raw.size() - skip, entry.uncompressedSize, &out);
    }
    // Size and CRC describe the plain data, so they are compared after decrypting and inflating.
    // The cheap size test goes first, and an empty entry passes with a CRC of 0.
    ok = ok && out.size() == entry.uncompressedSize &&
         static_cast<uint32_t>(crc32_z(0L, out.data(), out.size())) == entry.crc;
    if (!ok) {
        // Data that passed the password check byte but does not decode is
        // still most likely a wrong password (1 in 256 pass the check).
        lastError_ = entry.encrypted ? ZipError::WrongPassword : ZipError::Corrupt;
        return std::nullopt;
    }
    lastError_ = ZipError::None;
    return out;
}

bool ZipFile::readRawEntry(const Entry& entry, std::vector<unsigned char>* raw) {
    unzFile file = asUnz(handle_);
    unz64_file_pos pos{entry.posInCentralDir, entry.numFile};
    int method = 0;
    int level = 0;
    // Raw: the stored bytes as they are (still encrypted, still deflated).
    if (unzGoToFilePos64(file, &pos) != UNZ_OK || unzOpenCurrentFile2(file, &method, &level, 1) != UNZ_OK) {
        return false;
    }
    // The claimed size may be a lie; grow as data really arrives.
    raw->reserve(static_cast<std::size_t>(std::min<uint64_t>(entry.compressedSize, 1u << 20)));
    unsigned char chunk[64 * 1024];
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(file, chunk, sizeof chunk);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        raw->insert(raw->end(), chunk, chunk + n);
    }
    // Frees the handle's current entry after a failed read too. In raw mode minizip does not
    // compare the CRC, so getFileData does that.
    unzCloseCurrentFile(file);
    // Fewer bytes than the directory promised means a truncated archive, even when no read
    // reported an error.
    return ok && raw->size() == entry.compressedSize;
}

}  // namespace engine
