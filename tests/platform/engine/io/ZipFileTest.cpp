/*
 * Checks the zip reader against an archive built for each test, opened both from its path and from
 * the same bytes in memory. The fixture keeps the entry list it wrote, so names, sizes and
 * contents are compared with known data. Other tests cut or overwrite the bytes and demand either
 * the right data or an error. A failed open reports through its error argument, a failed read
 * through getLastError(), which is therefore checked straight after the read. The last test goes
 * through FileUtils, which adds path lookup, raw buffers and log lines.
 */
#include "engine/io/ZipFile.h"

#include <gtest/gtest.h>

#include <memory>

#include "IoTestSupport.h"

namespace {

using namespace iotest;
using engine::ZipError;
using engine::ZipFile;

std::string asString(const std::optional<std::vector<unsigned char>>& bytes) {
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
}

class ZipFileTest : public IoTest {
protected:
    void SetUp() override {
        // Has to come first, since it creates root_, on which the paths below are built.
        IoTest::SetUp();
        // Covers stored and deflated entries, with and without a password, plus a folder and an
        // empty file. The order matters: it is compared with listEntries(), and the FileUtils test
        // picks "secret/deflated.txt" by index 6.
        entries_ = {
            {"readme.txt", "stored text", nullptr, 0},
            {"data/", "", nullptr, 0},
            {"data/level.json", std::string(5000, 'x') + "{\"end\":1}", nullptr, Z_DEFLATED},
            {"data/noise.bin", noise(200 * 1024), nullptr, Z_DEFLATED},
            {"empty", "", nullptr, Z_DEFLATED},
            {"secret/stored.txt", "stored secret", "hunter2", 0},
            {"secret/deflated.txt", std::string(3000, 's') + "deflated secret", "hunter2", Z_DEFLATED},
        };
        path_ = root_ + "/res/pack.zip";
        fs::create_directories(root_ + "/res");
        ASSERT_TRUE(writeZip(path_, entries_));
        bytes_ = readRaw(path_);
    }

    std::unique_ptr<ZipFile> openMemory(const std::string& bytes, ZipError* error = nullptr) {
        return ZipFile::openFromMemory(bytes.data(), bytes.size(), error);
    }

    std::vector<ZipEntrySpec> entries_;
    std::string path_;
    std::string bytes_;
};

TEST_F(ZipFileTest, ListsAndReadsEveryEntryFromFileAndMemory) {
    // Starts as an error, so a successful open has to set it to None.
    ZipError error = ZipError::Corrupt;
    auto fromFile = ZipFile::open(path_, &error);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(error, ZipError::None);
    auto fromMemory = openMemory(bytes_);
    ASSERT_NE(fromMemory, nullptr);

    std::vector<std::string> names;
    for (const auto& e : entries_) names.push_back(e.name);
    for (ZipFile* zip : {fromFile.get(), fromMemory.get()}) {
        EXPECT_EQ(zip->listEntries(), names);
        for (const auto& e : entries_) {
            SCOPED_TRACE(e.name);
            EXPECT_TRUE(zip->hasEntry(e.name));
            EXPECT_EQ(zip->isEncrypted(e.name), e.password != nullptr);
            EXPECT_EQ(zip->getEntrySize(e.name), e.data.size());
            EXPECT_EQ(asString(zip->getFileData(e.name, e.password)), e.data);
            EXPECT_EQ(zip->getLastError(), ZipError::None);
        }
    }
}

TEST_F(ZipFileTest, MissingEntriesAreReported) {
    auto zip = ZipFile::open(path_);
    ASSERT_NE(zip, nullptr);
    // Names must match exactly: case counts, the folder is stored as "data/" and not "data", and a
    // leading "/" is not stripped.
    for (const char* name : {"nope.txt", "README.TXT", "data", "/readme.txt", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(zip->hasEntry(name));
        EXPECT_FALSE(zip->getFileData(name));
        EXPECT_EQ(zip->getLastError(), ZipError::EntryMissing);
        EXPECT_FALSE(zip->getEntrySize(name));
    }
}

TEST_F(ZipFileTest, EncryptedEntriesNeedTheRightPassword) {
    auto zip = ZipFile::open(path_);
    ASSERT_NE(zip, nullptr);
    struct Case {
        const char* password;
        ZipError expected;
    };
    // An empty password counts as none given, so it yields PasswordRequired and not WrongPassword.
    // The trailing space in "hunter2 " must not be trimmed away.
    const Case cases[] = {
        {nullptr, ZipError::PasswordRequired}, {"", ZipError::PasswordRequired},
        {"hunter3", ZipError::WrongPassword},  {"Hunter2", ZipError::WrongPassword},
        {"hunter2 ", ZipError::WrongPassword}, {"hunter2", ZipError::None},
    };
    for (const char* entry : {"secret/stored.txt", "secret/deflated.txt"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(entry) + " with " + (c.password ? c.password : "(null)"));
            auto data = zip->getFileData(entry, c.password);
            EXPECT_EQ(zip->getLastError(), c.expected);
            EXPECT_EQ(data.has_value(), c.expected == ZipError::None);
        }
    }
    // A password on a plain entry is ignored.
    EXPECT_EQ(asString(zip->getFileData("readme.txt", "anything")), "stored text");
}

TEST_F(ZipFileTest, ReadsArchivesEncryptedByOtherTools) {
    // Made with Info-ZIP: zip -X -n .dat -P hunter2 (data descriptors, so the
    // password check byte comes from the time, not the CRC).
    auto zip = ZipFile::open(TEST_SOURCE_DIR "/fixtures/io/zipcrypto.zip");
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->listEntries(), (std::vector<std::string>{"text.txt", "plain.dat"}));
    // Both contents are rebuilt here: 40 times 18 characters, 720 bytes of text, and one byte of
    // each value from 0 to 255. The option -n .dat keeps the second entry uncompressed.
    std::string text;
    for (int i = 0; i < 40; ++i) text += "Castle town gate. ";
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(asString(zip->getFileData("text.txt", "hunter2")), text);
    EXPECT_EQ(asString(zip->getFileData("plain.dat", "hunter2")), bytes);
    // A single check byte lets about one wrong password in 256 through by chance; such a case can
    // then be noticed only from the decrypted data.
    EXPECT_FALSE(zip->getFileData("plain.dat", "hunter3"));
    EXPECT_EQ(zip->getLastError(), ZipError::WrongPassword);
}

TEST_F(ZipFileTest, TruncatedArchivesNeverGiveWrongData) {
    // Cut at many points: opening fails, or every entry reads exactly right or fails.
    for (std::size_t cut = 0; cut < bytes_.size(); cut += cut < 64 ? 1 : 997) {
        // Cuts fall at each length from 0 to 64, then at 1061, 2058 and so on in steps of 997, and
        // stay below the full size.
        SCOPED_TRACE(cut);
        ZipError error = ZipError::None;
        auto zip = openMemory(bytes_.substr(0, cut), &error);
        if (!zip) {
            EXPECT_EQ(error, ZipError::Corrupt);
            continue;
        }
        for (const auto& e : entries_) {
            auto data = zip->getFileData(e.name, e.password);
            // A refused read is fine here; data that comes back but differs is not.
            if (data) {
                EXPECT_EQ(asString(data), e.data);
            }
        }
    }
}

TEST_F(ZipFileTest, DamagedArchivesReadTheSameFromFileAndMemory) {
    // The file reader keeps its own window of the file: whatever the damage,
    // it must see what the memory reader sees.
    std::vector<std::string> damaged;
    for (std::size_t cut = 0; cut < bytes_.size(); cut += cut < 64 ? 7 : 4999) damaged.push_back(bytes_.substr(0, cut));
    for (std::size_t at : {bytes_.size() - 22, bytes_.size() - 40, bytes_.size() / 2, std::size_t{4095}, std::size_t{4096}}) {
        // Eight bytes are overwritten from each position. The first two lie near the end, where a
        // zip keeps its directory; starting at 4095 covers 4095 to 4102 and so straddles offset
        // 4096.
        std::string flipped = bytes_;
        for (std::size_t i = at; i < std::min(at + 8, flipped.size()); ++i) flipped[i] = static_cast<char>(0xFF);
        damaged.push_back(flipped);
    }
    const std::string copy = root_ + "/res/damaged.zip";
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        writeRaw(copy, damaged[i]);
        ZipError fileError = ZipError::None;
        ZipError memoryError = ZipError::None;
        auto fromFile = ZipFile::open(copy, &fileError);
        auto fromMemory = openMemory(damaged[i], &memoryError);
        // Fatal, because the code below uses both archives once fromFile is known to be set.
        ASSERT_EQ(fromFile != nullptr, fromMemory != nullptr);
        EXPECT_EQ(fileError, memoryError);
        if (!fromFile) continue;
        ASSERT_EQ(fromFile->listEntries(), fromMemory->listEntries());
        for (const std::string& name : fromFile->listEntries()) {
            // rfind() with position 0 tests for a prefix. The names come from the damaged archive,
            // so an altered one may get no password; both readers are given the same one either
            // way.
            const char* password = name.rfind("secret/", 0) == 0 ? "hunter2" : nullptr;
            EXPECT_EQ(asString(fromFile->getFileData(name, password)), asString(fromMemory->getFileData(name, password)));
            EXPECT_EQ(fromFile->getLastError(), fromMemory->getLastError());
        }
    }
}

TEST_F(ZipFileTest, DamagedEntryDataIsRefused) {
    const struct {
        const char* entry;
        std::string marker;
    } cases[] = {
        {"readme.txt", "stored text"},
        {"data/noise.bin", noise(200 * 1024).substr(1000, 16)},  // stored inside deflate blocks as is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        std::string damaged = bytes_;
        auto at = damaged.find(c.marker);
        ASSERT_NE(at, std::string::npos);
        // Flips one bit, turning the r of "stored" into R. Lengths and structure stay valid, so
        // the archive still opens and only the entry's checksum can reveal the change. The noise
        // does not compress, which is why its marker can be found in the raw bytes.
        damaged[at + 3] ^= 0x20;
        auto zip = openMemory(damaged);
        ASSERT_NE(zip, nullptr);
        EXPECT_FALSE(zip->getFileData(c.entry));
        EXPECT_EQ(zip->getLastError(), ZipError::Corrupt);
        EXPECT_EQ(asString(zip->getFileData("empty")), "");  // the rest is still readable
    }
}

TEST_F(ZipFileTest, OpenFailuresSayWhy) {
    ZipError error = ZipError::None;
    EXPECT_EQ(ZipFile::open(root_ + "/missing.zip", &error), nullptr);
    EXPECT_EQ(error, ZipError::CannotOpen);
    // A folder exists but is no readable file, so it counts as CannotOpen like a missing path, not
    // as Corrupt.
    EXPECT_EQ(ZipFile::open(root_, &error), nullptr);
    EXPECT_EQ(error, ZipError::CannotOpen);

    writeRaw(root_ + "/text.zip", "this is not an archive at all, just some text");
    EXPECT_EQ(ZipFile::open(root_ + "/text.zip", &error), nullptr);
    EXPECT_EQ(error, ZipError::Corrupt);
    EXPECT_EQ(ZipFile::openFromMemory(nullptr, 0, &error), nullptr);
    EXPECT_EQ(error, ZipError::Corrupt);
}

TEST_F(ZipFileTest, EntriesAboveTheSizeLimitAreRefused) {
    auto zip = ZipFile::open(path_);
    ASSERT_NE(zip, nullptr);
    // The limit is about unpacked size: "data/level.json" has 5009 bytes, but its 5000 equal
    // characters deflate to far fewer than 1000. It also takes effect on an archive that is
    // already open.
    zip->setMaxEntrySize(1000);
    EXPECT_FALSE(zip->getFileData("data/level.json"));
    EXPECT_EQ(zip->getLastError(), ZipError::TooLarge);
    EXPECT_EQ(asString(zip->getFileData("readme.txt")), "stored text");
}

TEST_F(ZipFileTest, FileUtilsReadsEntriesIntoNewBuffers) {
    unsigned long size = 99;
    // The caller owns the returned array, so it goes into a unique_ptr that frees it with
    // delete[]. "pack.zip" is found under the resource root, while the next call passes a full
    // path.
    std::unique_ptr<unsigned char[]> data(files()->getFileDataFromZip("pack.zip", "readme.txt", &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), "stored text");

    data.reset(files()->getFileDataFromZip(path_, "secret/deflated.txt", &size, "hunter2"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), entries_[6].data);

    struct Case {
        const char* zip;
        const char* entry;
        const char* password;
        const char* logged;
    };
    const Case failures[] = {
        {"pack.zip", "secret/stored.txt", "", "needs a password"},
        {"pack.zip", "secret/stored.txt", "letmein", "wrong password"},
        {"pack.zip", "nope", "", "no such entry"},
        {"missing.zip", "readme.txt", "", "cannot be opened"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.logged);
        logLines().clear();
        // Set to a wrong value again, so each failure has to write the 0 itself.
        size = 99;
        EXPECT_EQ(files()->getFileDataFromZip(c.zip, c.entry, &size, c.password), nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_TRUE(logMentions(c.logged));
        EXPECT_FALSE(logMentions("hunter2"));
        // An empty text is found in any line, so the check makes sense only for a real password.
        // Passwords must not show up in the log, not even wrong ones.
        if (c.password[0]) {
            EXPECT_FALSE(logMentions(c.password));
        }
    }
}

}  // namespace
