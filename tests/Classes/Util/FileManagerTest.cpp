/*
 * Runs the file layer against real folders and zip archives and then checks the disk, the returned
 * buffers and the log. Downloaded bytes enter through saveToCache(), or enciphered through
 * saveToCache2(), and land in the asset folder. loadInResource() reaches archives there through
 * the index in AssetContainer and falls back to the packaged files. That container is a singleton
 * which registers itself when constructed, so tests create it with a bare new and the fixture's
 * TearDown() deletes it. The last tests cover the folder-making functions underneath, with their
 * return codes and modes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "StorageFixture.h"
#include "Util/AssetContainer.h"
#include "Util/FileManager.h"
#include "engine/crypto/AES.h"
#include "engine/crypto/MD5.h"
#include "libs/LibPlatformMisc/PlatformMisc.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace {

using Util::FileManager;
using utiltest::bytesToString;
using utiltest::LogRecorder;
using utiltest::readFile;
using utiltest::writeFile;
namespace fs = std::filesystem;

// A buffer from the file layer, released like its callers release it.
struct Bytes {
    // Has to come from new[], because the destructor uses delete[]. A null pointer from a failed
    // load is fine there.
    unsigned char* data = nullptr;
    // Starts at a value no test expects, so a check for 0 after a failed load proves that the call
    // wrote the size.
    unsigned long size = 99;
    ~Bytes() { delete[] data; }
    std::string text() const { return bytesToString(data, size); }
};

// The password the file layer itself tries on archive entries: the hex MD5 of a fixed text.
// Callers pass c_str() of the returned temporary straight into writeZip(), which works because the
// temporary lives until that call has returned.
std::string archivePassword() { return engine::md5Hex(std::string(secrets::archivePasswordText())); }

class FileManagerTest : public utiltest::StorageTest {
protected:
    // Deletes the container before the base class takes its folders down. Tests that made none
    // delete a null pointer, which does nothing, so the pointer must be null again once a
    // container has been destroyed.
    void TearDown() override {
        delete Singleton<AssetContainer>::mpInstance;
        StorageTest::TearDown();
    }
};

TEST(FileNameCheck, RefusesNamesThatCouldLeaveTheirFolder) {
    // The second member says whether the name may contain folders: "/x" and "a/b" are refused
    // without it, while "a/../../x" is refused even with it. The name is a std::string with an
    // explicit length, because two cases contain a zero byte. As a C string, "x.png\0/../y" would
    // end after "x.png" and look harmless.
    struct Case {
        std::string name;
        bool folders;
    } bad[] = {
        {"", false},           {"", true},           {"..", false},         {"..", true},
        {"../x", true},        {"a/../../x", true},  {"a/..", true},        {"/etc/passwd", true},
        {"/x", false},         {"a/b", false},       {"a\\b", true},        {"..\\x", false},
        {".", false},          {std::string("a\0b", 3), true},             {std::string("x.png\0/../y", 11), false},
    };
    for (const auto& c : bad) {
        // The result is null for an accepted name and otherwise a text giving the reason.
        EXPECT_NE(FileManager::checkFileName(c.name, c.folders), nullptr) << c.name << " folders=" << c.folders;
    }
    // Two dots are refused as a whole path component, not as part of a name, so "..a" and
    // "a..b.json" pass. With folders allowed, a leading "./" and a trailing slash pass too.
    struct Case good[] = {
        {"a.png", false}, {"data01", false}, {"..a", false}, {"a..b.json", false},
        {"sub/a.json", true}, {"./a", true}, {"a/b/c", true}, {"Assets/", true},
    };
    for (const auto& c : good) {
        EXPECT_EQ(FileManager::checkFileName(c.name, c.folders), nullptr) << c.name;
    }
}

TEST_F(FileManagerTest, NamesFromOutsideCannotReachFilesBesideTheirFolder) {
    // The asset folder lies inside the cache folder, so "../victim.txt" taken from the asset
    // folder would hit exactly this file.
    writeFile(cacheDir() + "victim.txt", "keep me");
    writeFile(writable + "outside.txt", "private");
    // Makes the asset folder first. Without it, the calls below could fail simply because the path
    // does not exist, and the test would prove nothing about the names.
    FileManager::createCacheDir(nullptr);
    LogRecorder log;

    FileManager::saveToCache("../victim.txt", const_cast<char*>("evil"), 4);
    EXPECT_EQ(readFile(cacheDir() + "victim.txt"), "keep me");
    EXPECT_FALSE(FileManager::removeInCache("../victim.txt"));
    EXPECT_TRUE(fs::exists(cacheDir() + "victim.txt"));
    Bytes b;
    // Loading from the cache starts at the cache folder and not at the asset folder inside it, so
    // this name points one level higher than the one above.
    b.data = FileManager::loadFromCache("../outside.txt", &b.size);
    EXPECT_EQ(b.data, nullptr);
    EXPECT_EQ(b.size, 0u);
    FileManager::save("../outside.txt", "evil", 4);
    FileManager::save("/tmp/absolute.txt", "evil", 4);
    EXPECT_EQ(readFile(writable + "outside.txt"), "private");
    Bytes abs;
    abs.data = FileManager::loadInResource("/etc/hostname", &abs.size);
    EXPECT_EQ(abs.data, nullptr);
    // Starts at 5 so that the 0 below shows a refused name resets the size and does not leave the
    // caller's old value.
    int size = 5;
    EXPECT_FALSE(FileManager::getFileSizeInCache("../victim.txt", size));
    EXPECT_EQ(size, 0);
    // A refusal is logged with the name as it was given, so a bad entry in a download list can be
    // traced.
    EXPECT_TRUE(log.contains("refused the file name \"../victim.txt\""));
    EXPECT_TRUE(log.contains("absolute path"));
}

TEST_F(FileManagerTest, PackagedFilesAreFoundThroughTheSearchPaths) {
    writeFile(resources + "MasterValue.json", "{\"ParamArray\":[]}");
    writeFile(resources + "ui/layout.ExportJson", "{}");
    Bytes b;
    b.data = FileManager::loadInResource("MasterValue.json", &b.size);
    EXPECT_EQ(b.text(), "{\"ParamArray\":[]}");
    Bytes nested;
    // Folders in the name are kept when looking below the resource folder.
    nested.data = FileManager::loadInResourceForce("ui/layout.ExportJson", &nested.size);
    EXPECT_EQ(nested.text(), "{}");
    Bytes missing;
    missing.data = FileManager::loadInResource("Missing.json", &missing.size);
    EXPECT_EQ(missing.data, nullptr);
    EXPECT_EQ(missing.size, 0u);
    EXPECT_TRUE(FileManager::isFileExistInResouces("MasterValue.json"));
    EXPECT_FALSE(FileManager::isFileExistInResouces("Missing.json"));
    int size = -1;
    EXPECT_TRUE(FileManager::getFileSizeInResources("MasterValue.json", size));
    // {"ParamArray":[]} is 17 bytes long.
    EXPECT_EQ(size, 17);
    EXPECT_FALSE(FileManager::getFileSizeInResources("Missing.json", size));
    EXPECT_EQ(size, 0);
}

TEST_F(FileManagerTest, DownloadedArchiveAnswersBeforeThePackagedFile) {
    writeFile(resources + "text_chs.json", "packaged");
    fs::create_directories(assetsDir());
    // The archive's own name has no extension, and its entry is locked with the password the file
    // layer knows.
    ASSERT_TRUE(utiltest::writeZip(assetsDir() + "0a1b2c",
                                   {{"text_chs.json", "downloaded", archivePassword().c_str()}}));
    auto* container = new AssetContainer();
    // Maps a file name to the archive that holds it. Without this entry the archive on disk would
    // not be consulted for the name.
    container->addArchiveEntry("text_chs.json", "0a1b2c");
    Bytes b;
    b.data = FileManager::loadInResource("text_chs.json", &b.size);
    EXPECT_EQ(b.text(), "downloaded");
    Bytes withFolder;
    // The index is searched by the last part of the path, so the folders in front do not matter.
    withFolder.data = FileManager::loadInResource("some/folder/text_chs.json", &withFolder.size);
    EXPECT_EQ(withFolder.text(), "downloaded");
    Bytes forced;
    // The forced load skips the index and returns the packaged file although a downloaded one
    // exists.
    forced.data = FileManager::loadInResourceForce("text_chs.json", &forced.size);
    EXPECT_EQ(forced.text(), "packaged");
}

TEST_F(FileManagerTest, IndexedArchiveThatCannotBeReadFallsBackToThePackagedFile) {
    writeFile(resources + "a.json", "packaged");
    // Begins with the letters of a zip file but has no valid structure, so it fails when the
    // archive is opened.
    writeFile(assetsDir() + "broken", "PK not really an archive");
    fs::create_directories(assetsDir());
    ASSERT_TRUE(utiltest::writeZip(assetsDir() + "otherpw", {{"b.json", "secret", "another password"}}));
    writeFile(resources + "b.json", "packaged b");
    // Three ways for an indexed archive to fail: unreadable bytes, an entry under a different
    // password, and an archive that is not on disk. The first two have a packaged file to fall
    // back on; c.json has none and so must give null.
    auto* container = new AssetContainer();
    container->addArchiveEntry("a.json", "broken");
    container->addArchiveEntry("b.json", "otherpw");
    container->addArchiveEntry("c.json", "not-downloaded");
    LogRecorder log;
    Bytes a, b, c;
    a.data = FileManager::loadInResource("a.json", &a.size);
    b.data = FileManager::loadInResource("b.json", &b.size);
    c.data = FileManager::loadInResource("c.json", &c.size);
    EXPECT_EQ(a.text(), "packaged");
    EXPECT_EQ(b.text(), "packaged b");
    EXPECT_EQ(c.data, nullptr);
    // The two messages tell the failures apart: here the archive as a whole could not be read,
    // below it was a single entry inside one.
    EXPECT_TRUE(log.contains("cannot read the archive broken"));
    EXPECT_TRUE(log.contains("cannot read b.json from otherpw"));
}

TEST_F(FileManagerTest, MaintenanceBannerComesFromThePanelArchive) {
    fs::create_directories(assetsDir());
    ASSERT_TRUE(utiltest::writeZip(assetsDir() + AssetContainer::panelArchiveName(),
                                   {{"mainte_cmn_banner.png", "banner", archivePassword().c_str()}}));
    // No entry is added, so the banner is found because its name is tied to the panel archive and
    // not through the index. The container still has to exist for that lookup.
    new AssetContainer();
    Bytes b;
    b.data = FileManager::loadInResource("mainte_cmn_banner.png", &b.size);
    EXPECT_EQ(b.text(), "banner");
}

TEST_F(FileManagerTest, DataFolderSaveLoadAndRemove) {
    EXPECT_TRUE(FileManager::save("version.json", "{\"v\":1}", 7));
    // Missing folders in the name are created. The length is passed explicitly since the data
    // begins with a zero byte and would count as empty if measured as a string.
    EXPECT_TRUE(FileManager::save("deep/er/file.bin", "\0\1\2", 3));
    Bytes a, b;
    a.data = FileManager::load("version.json", &a.size);
    b.data = FileManager::load("deep/er/file.bin", &b.size);
    EXPECT_EQ(a.text(), "{\"v\":1}");
    EXPECT_EQ(b.text(), std::string("\0\1\2", 3));
    EXPECT_EQ(readFile(dataDir() + "deep/er/file.bin"), std::string("\0\1\2", 3));
    // Null data is refused before the file is opened, so no empty file is left behind.
    EXPECT_FALSE(FileManager::save("nothing.bin", nullptr, 5));
    EXPECT_FALSE(fs::exists(dataDir() + "nothing.bin"));
    // A write that cannot happen says so (here the name is taken by a folder).
    fs::create_directories(dataDir() + "taken");
    EXPECT_FALSE(FileManager::save("taken", "x", 1));
    EXPECT_FALSE(FileManager::save("../outside.bin", "x", 1));
    // Returns nothing, so the test confirms the removal by loading the name again.
    FileManager::remove("version.json");
    Bytes gone;
    gone.data = FileManager::load("version.json", &gone.size);
    EXPECT_EQ(gone.data, nullptr);
    EXPECT_EQ(gone.size, 0u);
}

TEST_F(FileManagerTest, DataFolderArchivesReadPlainAndPasswordEntries) {
    fs::create_directories(dataDir());
    // One archive with a plain and a locked entry: having the password at hand must not stop the
    // plain one from being read. The entry is asked for by its full name inside the archive,
    // folder included.
    ASSERT_TRUE(utiltest::writeZip(dataDir() + "data01.zip", {{"plain.txt", "plain entry"},
                                                              {"dir/locked.txt", "locked entry",
                                                               archivePassword().c_str()}}));
    Bytes a, b, missing;
    a.data = FileManager::loadInZip("data01.zip", "plain.txt", &a.size);
    b.data = FileManager::loadInZip("data01.zip", "dir/locked.txt", &b.size);
    missing.data = FileManager::loadInZip("data01.zip", "none.txt", &missing.size);
    EXPECT_EQ(a.text(), "plain entry");
    EXPECT_EQ(b.text(), "locked entry");
    EXPECT_EQ(missing.data, nullptr);
    EXPECT_EQ(missing.size, 0u);
}

TEST_F(FileManagerTest, CacheOperations) {
    EXPECT_FALSE(FileManager::isFileExistInCache("f.png"));
    // The cast is needed because the function takes a char*, and a string literal is const.
    EXPECT_TRUE(FileManager::saveToCache("f.png", const_cast<char*>("12345"), 5));
    EXPECT_EQ(readFile(assetsDir() + "f.png"), "12345");
    EXPECT_TRUE(FileManager::isFileExistInCache("f.png"));
    EXPECT_TRUE(FileManager::isFolderExistInCache("Assets"));
    EXPECT_FALSE(FileManager::isFolderExistInCache("Other"));
    int size = 0;
    EXPECT_TRUE(FileManager::getFileSizeInCache("f.png", size));
    EXPECT_EQ(size, 5);
    // A shorter second write must replace the file, not overwrite its beginning: the result is
    // "ab" and not "ab345".
    FileManager::saveToCache("f.png", const_cast<char*>("ab"), 2);
    EXPECT_EQ(readFile(assetsDir() + "f.png"), "ab");
    Bytes b;
    // Saving takes "f.png" and loading takes "Assets/f.png" for the same file, since the two start
    // from different folders.
    b.data = FileManager::loadFromCache("Assets/f.png", &b.size);
    EXPECT_EQ(b.text(), "ab");
    EXPECT_TRUE(FileManager::removeInCache("f.png"));
    // Removing a file that is already gone reports false, so true means that something was really
    // deleted.
    EXPECT_FALSE(FileManager::removeInCache("f.png"));
    EXPECT_FALSE(FileManager::getFileSizeInCache("f.png", size));
    EXPECT_EQ(size, 0);
    fs::create_directories(assetsDir() + "folder");
    // Removal is for files: a folder of the given name stays, even an empty one.
    EXPECT_FALSE(FileManager::removeInCache("folder"));
    EXPECT_TRUE(fs::is_directory(assetsDir() + "folder"));
}

// A kill while a download is written leaves "<name>.tmp." and six
// characters in the asset cache (and a copy's in the resource file cache);
// the next start removes those and nothing else.
TEST_F(FileManagerTest, TheStartRemovesWhatInterruptedDownloadsLeftAndNothingElse) {
    // Hides the fixture's member of the same name inside this test. This is the cache for copied
    // resource files, not the packaged folder.
    const std::string resources = libplatformmisc::getFilePathCaches(".resourceFileCache") + "/";
    ASSERT_TRUE(FileManager::saveToCache("kept.png", const_cast<char*>("12345"), 5));
    fs::create_directories(resources);
    struct Case {
        std::string path;
        bool removed;
    };
    // The pattern needs a name in front and exactly six characters after ".tmp.": "Ab12c" has
    // five, "Ab12cDe" has seven, and ".tmp.Ab12cD" has nothing before it, so all three stay.
    const Case cases[] = {
        {assetsDir() + "unit01.tmp.Ab12cD", true},
        {assetsDir() + "ui.png.tmp.000000", true},
        {resources + "a%2Fb.plist.tmp.zZ9yY8", true},
        {assetsDir() + "ui.png.tmp.Ab12c", false},
        {assetsDir() + "ui.png.tmp.Ab12cDe", false},
        {assetsDir() + ".tmp.Ab12cD", false},
        {assetsDir() + "ui.png.tmp", false},
        {resources + "a.plist", false},
    };
    for (const Case& c : cases) writeFile(c.path, std::string(64, 'x'));
    // A folder and a symbolic link whose names fit the pattern stay as well, since a download
    // leaves neither. The link points at a kept file, which must not be lost through it.
    fs::create_directories(assetsDir() + "folder.tmp.Ab12cD");
    fs::create_symlink(assetsDir() + "kept.png", assetsDir() + "link.tmp.Ab12cD");

    // Three, the number of cases marked as removed. The result counts deleted files, so the second
    // run below gives 0.
    EXPECT_EQ(FileManager::removeInterruptedDownloads(), 3);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
    EXPECT_TRUE(fs::is_directory(assetsDir() + "folder.tmp.Ab12cD"));
    EXPECT_TRUE(fs::is_symlink(assetsDir() + "link.tmp.Ab12cD"));
    EXPECT_EQ(readFile(assetsDir() + "kept.png"), "12345");
    EXPECT_EQ(FileManager::removeInterruptedDownloads(), 0);
}

TEST_F(FileManagerTest, ArchiveStepOnlyForNamesWithoutExtensionStartingWithPK) {
    std::string notAnArchive = "PK this is not an archive";
    LogRecorder log;
    // No extension and a leading "PK" mark the bytes as an archive, which must open before it is
    // stored. The same bytes under "a1b2c3.zip" have an extension, skip that check and are written
    // as they are.
    EXPECT_FALSE(FileManager::saveToCache("a1b2c3", notAnArchive.data(), static_cast<int>(notAnArchive.size())));
    EXPECT_TRUE(log.contains("downloaded archive a1b2c3 cannot be read"));
    EXPECT_FALSE(fs::exists(assetsDir() + "a1b2c3"));  // refused, so not cached
    EXPECT_TRUE(FileManager::saveToCache("a1b2c3.zip", notAnArchive.data(), static_cast<int>(notAnArchive.size())));
    EXPECT_FALSE(log.contains("a1b2c3.zip"));
    EXPECT_EQ(readFile(assetsDir() + "a1b2c3.zip"), notAnArchive);

    ASSERT_TRUE(utiltest::writeZip(root + "/real.zip", {{"x", "y"}}));
    std::string real = *readFile(root + "/real.zip");
    // The counterpart: an archive that opens passes the check and is stored byte for byte.
    EXPECT_TRUE(FileManager::saveToCache("realarchive", real.data(), static_cast<int>(real.size())));
    EXPECT_FALSE(log.contains("realarchive"));
    EXPECT_EQ(readFile(assetsDir() + "realarchive"), real);
}

// Builds what the host would send: the plain text under AES-256 in ECB mode, with the key that
// saveToCache2() derives again from the name and the listed size. The size is a separate
// parameter, so a test can pass one that differs from the list and get a key that does not match.
std::string encipherForHost(const std::string& name, int listedSize, const std::string& plain) {
    auto keyBytes = FileManager::makeDownloadKey(name, listedSize);
    engine::AesKey256 key;
    std::memcpy(key.data(), keyBytes.data(), key.size());
    auto cipher = engine::aes256EcbEncrypt(key, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), true);
    return std::string(cipher->begin(), cipher->end());
}

TEST_F(FileManagerTest, EncipheredDownloadIsStoredDeciphered) {
    const std::string plain = "plain bytes of a listed file";
    // 28 is the length of the plain text and must equal the size listed for this file below, or
    // the keys would differ.
    std::string cipher = encipherForHost("unit_01.png", 28, plain);
    // The listed size is part of the key, so without a container there is nothing to derive the
    // key from and the download is dropped.
    FileManager::saveToCache2("unit_01.png", cipher.data(), static_cast<int>(cipher.size()));
    EXPECT_FALSE(fs::exists(assetsDir() + "unit_01.png"));  // no container yet

    auto* container = new AssetContainer();
    AssetInfo info;
    info.file = "/Assets/3/android/unit_01.png";
    info.name = "unit_01.png";
    info.size = 28;
    container->addAssetInfo(info);
    // The container exists now but does not list this name, so again there is no size and no key.
    FileManager::saveToCache2("unlisted.png", cipher.data(), static_cast<int>(cipher.size()));
    EXPECT_FALSE(fs::exists(assetsDir() + "unlisted.png"));
    EXPECT_TRUE(FileManager::saveToCache2("unit_01.png", cipher.data(), static_cast<int>(cipher.size())));
    EXPECT_EQ(readFile(assetsDir() + "unit_01.png"), plain);

    // A deciphered archive that cannot be read is not kept either.
    info.name = "a1b2c3";
    // "PK this is not an archive" is 25 bytes long. It deciphers correctly, so the refusal below
    // comes from the archive check on the plain bytes and not from the key.
    info.size = 25;
    container->addAssetInfo(info);
    const std::string notAnArchive = "PK this is not an archive";
    cipher = encipherForHost("a1b2c3", 25, notAnArchive);
    EXPECT_FALSE(FileManager::saveToCache2("a1b2c3", cipher.data(), static_cast<int>(cipher.size())));
    EXPECT_FALSE(fs::exists(assetsDir() + "a1b2c3"));
}

TEST_F(FileManagerTest, EncipheredDownloadThatDoesNotDecipherIsNotStored) {
    auto* container = new AssetContainer();
    AssetInfo info;
    info.name = "bad.png";
    info.size = 28;
    container->addAssetInfo(info);
    // Enciphered with size 29 while the list says 28, so the key made from the list does not fit.
    std::string cipher = encipherForHost("bad.png", 29, "enciphered under another key");
    LogRecorder log;
    // The failure has to be noticed before anything is written, or unreadable bytes would sit in
    // the cache as if they were the file.
    EXPECT_FALSE(FileManager::saveToCache2("bad.png", cipher.data(), static_cast<int>(cipher.size())));
    EXPECT_FALSE(fs::exists(assetsDir() + "bad.png"));
    EXPECT_TRUE(log.contains("cannot decipher the download bad.png; not stored"));
}

TEST_F(FileManagerTest, DownloadKeyDependsOnNameAndSize) {
    // The same input must give the same key again, since sender and receiver each compute it for
    // themselves. A change in the name or in the size alone must change it.
    auto a = FileManager::makeDownloadKey("a.png", 10);
    EXPECT_EQ(a, FileManager::makeDownloadKey("a.png", 10));
    EXPECT_NE(a, FileManager::makeDownloadKey("a.png", 11));
    EXPECT_NE(a, FileManager::makeDownloadKey("b.png", 10));
}

TEST_F(FileManagerTest, CreateAndRemoveFolders) {
    // The path is relative to the writable folder, and missing parents are made along the way.
    FileManager::createDir("one/two/three");
    EXPECT_TRUE(fs::is_directory(writable + "one/two/three"));
    FileManager::removeDir("one/two");  // not empty: stays
    EXPECT_TRUE(fs::is_directory(writable + "one/two"));
    FileManager::removeDir("one/two/three");
    EXPECT_FALSE(fs::exists(writable + "one/two/three"));
    // The argument has no effect: the asset folder is made whatever is passed, and nothing appears
    // under the given name.
    FileManager::createCacheDir("ignored");
    EXPECT_TRUE(fs::is_directory(assetsDir()));
    EXPECT_FALSE(fs::exists(cacheDir() + "ignored"));
}

// The download and data folders may be search paths ahead of the packaged
// files: what the game's file code writes or removes there must change what a
// name found before resolves to.
TEST_F(FileManagerTest, WritesAndRemovalsChangeWhereANameFoundBeforeResolves) {
    // The paths are produced by functions rather than stored as strings, because the table is
    // built once while each case runs in newly set up folders.
    struct Case {
        const char* what;
        std::function<void()> before;  // with the files as they start
        std::function<void()> change;
        std::function<std::string()> expected;  // the folders change with each case
    };
    // A failed ASSERT inside one of these lambdas leaves that lambda and not the test, so the
    // comparison at the end of the loop still runs.
    const Case cases[] = {
        {"downloaded into the cache", [] {},
         [] { ASSERT_TRUE(FileManager::saveToCache("f.png", const_cast<char*>("dl"), 2)); },
         [this] { return assetsDir() + "f.png"; }},
        {"saved into the data folder", [] {}, [] { ASSERT_TRUE(FileManager::save("f.png", "sv", 2)); },
         [this] { return dataDir() + "f.png"; }},
        {"removed from the cache",
         [this] { writeFile(assetsDir() + "f.png", "old"); },
         [] { ASSERT_TRUE(FileManager::removeInCache("f.png")); }, [this] { return resources + "f.png"; }},
        {"removed from the data folder", [this] { writeFile(dataDir() + "f.png", "old"); },
         [] { FileManager::remove("f.png"); }, [this] { return resources + "f.png"; }},
        {"a folder of that name made", [] {}, [] { FileManager::createDir("f.png"); },
         [this] { return writable + "f.png"; }},
        {"that folder removed", [this] { fs::create_directories(writable + "f.png"); },
         [] { FileManager::removeDir("f.png"); }, [this] { return resources + "f.png"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case empty folders by ending the current set-up and starting another. The
        // framework's own TearDown() then closes the last one.
        TearDown();
        SetUp();
        fs::create_directories(assetsDir());
        fs::create_directories(dataDir());
        writeFile(resources + "f.png", "packaged");
        // The asset folder is searched first, then the data folder, then the writable one. The
        // packaged folder is not listed, yet it is still searched last: the removal cases expect
        // the name to resolve there.
        engine::FileUtils::getInstance()->setSearchPaths({assetsDir(), dataDir(), writable});
        c.before();
        // This lookup gives the file layer the chance to remember where the name was found.
        // Without it, the lookup after the change would start fresh and could not show an outdated
        // answer.
        const std::string before = engine::FileUtils::getInstance()->fullPathForFilename("f.png");
        // If the name already resolved to the expected place, the case would pass without the
        // change having any effect.
        ASSERT_NE(before, c.expected());
        ASSERT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("f.png"), before);
        c.change();
        EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename("f.png"), c.expected());
    }
}

TEST_F(FileManagerTest, FoldersAreOpenToNoWriterButTheOwnerAndRecordsToNoOneElse) {
    // The umask belongs to the whole process, so it is put back right after the three calls and
    // before any check can leave the test early.
    const mode_t before = ::umask(0);  // the modes as the game asks for them
    FileManager::save("sub/rec.dat", "r", 1);
    FileManager::createDir("one/two");
    FileManager::saveToCache("plain.bin", const_cast<char*>("p"), 1);
    ::umask(before);
    // The data folder and those below it are for the owner alone (0700). The writable and asset
    // folders may be read by others but written by the owner only (0755).
    struct Case {
        std::string path;
        unsigned mode;
    } cases[] = {
        {dataDir(), 0700},
        {dataDir() + "sub", 0700},
        {writable + "one", 0755},
        {writable + "one/two", 0755},
        {assetsDir(), 0755},
    };
    for (const Case& c : cases) {
        struct stat st;
        ASSERT_EQ(::stat(c.path.c_str(), &st), 0) << c.path;
        // The mask 07777 also covers the set-id and sticky bits, so an unexpected one of those
        // would fail the comparison too.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.path;
    }
}

class MkpathTest : public utiltest::StorageTest {};

TEST_F(MkpathTest, ExistingFolderGivesEexistAndChangesNothing) {
    fs::create_directories(root + "/here");
    ::chmod((root + "/here").c_str(), 0750);
    // An arbitrary value that must still be there afterwards: the function reports through its
    // return value and leaves errno as it found it, even though the system calls inside may set
    // it.
    errno = 1234;
    // The folder keeps its mode of 0750: the 0777 passed here is meant for folders the call
    // creates.
    EXPECT_EQ(Util::mkpath_np((root + "/here").c_str(), 0777), EEXIST);
    EXPECT_EQ(errno, 1234);
    struct stat st;
    ASSERT_EQ(::stat((root + "/here").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
}

TEST_F(MkpathTest, CreatesThreeLevelsBelowAnEmptyFolder) {
    fs::create_directories(root + "/empty");
    // Receives the path of the topmost folder the call had to create. Here "/empty" exists
    // already, so it is "/empty/a" and not the full path. The string belongs to the caller, who
    // releases it with free().
    char* first = nullptr;
    errno = 4321;
    EXPECT_EQ(Util::_mkpath_np((root + "/empty/a/b/c").c_str(), 0700, &first), 0);
    EXPECT_EQ(errno, 4321);
    EXPECT_TRUE(fs::is_directory(root + "/empty/a/b/c"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first), root + "/empty/a");
    std::free(first);
    struct stat st;
    ASSERT_EQ(::stat((root + "/empty/a/b/c").c_str(), &st), 0);
    // 0700 has no bits for group or others, so the usual umask takes nothing away from it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(MkpathTest, TrailingSlashAndFilesInTheWay) {
    // Neither x nor y exists yet, and the trailing slash must not count as another, empty level.
    EXPECT_EQ(Util::mkpath_np((root + "/x/y/").c_str(), 0755), 0);
    EXPECT_TRUE(fs::is_directory(root + "/x/y"));
    writeFile(root + "/file", "f");
    // A file at the end of the path gives ENOTDIR and not EEXIST, so a caller may take EEXIST to
    // mean that the folder is there. A file further up the path gives the same code.
    EXPECT_EQ(Util::mkpath_np((root + "/file").c_str(), 0755), ENOTDIR);
    EXPECT_EQ(Util::mkpath_np((root + "/file/sub/deeper").c_str(), 0755), ENOTDIR);
    EXPECT_EQ(Util::mkpath_np("", 0755), ENOENT);
    // Starts as a non-null dummy, so the null check below proves that the call clears it when it
    // creates nothing. The dummy must never be freed or read.
    char* first = reinterpret_cast<char*>(1);
    EXPECT_EQ(Util::_mkpath_np((root + "/x").c_str(), 0755, &first), EEXIST);
    EXPECT_EQ(first, nullptr);
}

}  // namespace
