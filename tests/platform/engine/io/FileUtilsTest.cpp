/*
 * Runs the file layer on a real scratch folder and checks both the answers and what ends up on
 * disk. Reads go from a name through the search paths to a full path, and names once found are
 * remembered until the engine changes files or paths. Writes go through a temporary file and a
 * rename, with relative names landing in the writable folder. Tests use raw writes that bypass the
 * engine whenever it must not notice a change by itself. The final tests cover the capped reader
 * and the atomic writer directly.
 */
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "IoTestSupport.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/BoundedRead.h"

namespace {

using namespace iotest;

class FileUtilsTest : public IoTest {
protected:
    void SetUp() override {
        // The base must run first, as the lines below need its scratch folder and file utilities.
        IoTest::SetUp();
        // x.txt lies in both search paths and shows which one wins, y.txt lies only in the second,
        // and secret.txt sits beside the resource root, where no relative name may reach it.
        writeRaw(res("a/x.txt"), "from a");
        writeRaw(res("b/x.txt"), "from b");
        writeRaw(res("b/y.txt"), "only b");
        writeRaw(res("top.txt"), "at the root");
        writeRaw(res("b/sub/deep.txt"), "deep");
        writeRaw(root_ + "/secret.txt", "outside the resources");
        files()->setSearchPaths({"a", "b"});
    }
};

TEST_F(FileUtilsTest, FindsNamesInSearchPathOrderWithTheRootLast) {
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), res("a/x.txt"));
    EXPECT_EQ(files()->fullPathForFilename("y.txt"), res("b/y.txt"));
    EXPECT_EQ(files()->fullPathForFilename("top.txt"), res("top.txt"));
    // The lookup answers for folders too, not just for files.
    EXPECT_EQ(files()->fullPathForFilename("sub"), res("b/sub"));
    EXPECT_EQ(files()->fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files()->fullPathForFilename(""), "");

    // true puts the path in front. "b" is already listed, so it moves there instead of appearing
    // twice.
    files()->addSearchPath("b", true);
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), res("b/x.txt"));
    EXPECT_EQ(files()->getSearchPaths(), (std::vector<std::string>{res("b/"), res("a/"), res("")}));
}

// A name once found is remembered; every change the engine makes to the files
// or to the search paths must make the lookup look again.
TEST_F(FileUtilsTest, FoundNamesFollowChangesMadeThroughTheEngine) {
    // Each case starts with y.txt found in b, makes one change and names the path that the next
    // lookup must give.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;  // relative to res/, "" for not found
    };
    const Case cases[] = {
        {"written into an earlier search path",
         [this] { ASSERT_TRUE(files()->writeStringToFile("new", res("a/y.txt"))); }, "a/y.txt"},
        {"removed", [this] { ASSERT_TRUE(files()->removeFile(res("b/y.txt"))); }, ""},
        {"renamed away",
         [this] { ASSERT_TRUE(files()->renameFile(res("b/"), "y.txt", "z.txt")); }, ""},
        {"moved into an earlier search path",
         [this] { ASSERT_TRUE(files()->renameFile(res("b/y.txt"), res("a/y.txt"))); },
         "a/y.txt"},
        {"a folder of that name made earlier",
         [this] { ASSERT_TRUE(files()->createDirectory(res("a/y.txt"))); }, "a/y.txt"},
        {"its folder removed", [this] { ASSERT_TRUE(files()->removeDirectory(res("b"))); }, ""},
        {"search paths set", [this] { files()->setSearchPaths({"a"}); }, ""},
        {"search path added in front",
         [this] {
             // The raw write goes unnoticed by the engine, so it has to be the new search path
             // that makes the lookup start afresh.
             writeRaw(res("c/y.txt"), "c");
             files()->addSearchPath("c", true);
         },
         "c/y.txt"},
        {"resource root moved",
         [this] {
             // Search path "b" is relative and follows the root, so it now means res/other/b.
             writeRaw(root_ + "/res/other/b/y.txt", "other");
             files()->setDefaultResourceRootPath(res("other"));
         },
         "other/b/y.txt"},
        {"written whole by the atomic writer",
         [this] { ASSERT_TRUE(engine::writeFileAtomically(res("a/y.txt"), "w", 1)); }, "a/y.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scratch folder and engine for each case.
        TearDown();
        // Ends with a set-up fixture, which the framework's own teardown then clears after the
        // last case.
        SetUp();
        ASSERT_EQ(files()->fullPathForFilename("y.txt"), res("b/y.txt"));
        // The repeat takes the remembered answer, so the change below meets a filled memory.
        ASSERT_EQ(files()->fullPathForFilename("y.txt"), res("b/y.txt"));
        c.change();
        // res("") is the resource root itself, so "not found" needs its own branch.
        EXPECT_EQ(files()->fullPathForFilename("y.txt"), c.expected[0] ? res(c.expected) : "");
    }
}

// A name not found is not remembered: a file put there later by any means is found.
TEST_F(FileUtilsTest, MissingNamesAreLookedForAgain) {
    EXPECT_EQ(files()->fullPathForFilename("late.txt"), "");
    // Written behind the engine's back: if the first miss had been remembered, nothing would tell
    // the engine to forget it.
    writeRaw(res("b/late.txt"), "late");
    EXPECT_EQ(files()->fullPathForFilename("late.txt"), res("b/late.txt"));
}

TEST_F(FileUtilsTest, RelativeSearchPathsFollowTheResourceRoot) {
    writeRaw(root_ + "/other/a/x.txt", "other root");
    files()->setDefaultResourceRootPath(root_ + "/other/");
    EXPECT_EQ(files()->getDefaultResourceRootPath(), root_ + "/other/");
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), root_ + "/other/a/x.txt");
    // The old root is no longer searched, and the new one holds no top.txt.
    EXPECT_EQ(files()->fullPathForFilename("top.txt"), "");
}

TEST_F(FileUtilsTest, AbsolutePathsComeBackAsGiven) {
    EXPECT_EQ(files()->fullPathForFilename(root_ + "/secret.txt"), root_ + "/secret.txt");
    // An absolute path is returned unchanged even if nothing is there, so a non-empty answer does
    // not prove that the file exists; isFileExist does.
    EXPECT_EQ(files()->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_TRUE(files()->isFileExist(root_ + "/secret.txt"));
    EXPECT_FALSE(files()->isFileExist("/no/such/file"));

    // A search path may be absolute as well and needs no closing slash.
    files()->setSearchPaths({root_ + "/res/b"});
    EXPECT_EQ(files()->fullPathForFilename("x.txt"), res("b/x.txt"));
}

TEST_F(FileUtilsTest, DotDotNeverClimbsOutOfASearchPath) {
    struct Case {
        const char* name;
        const char* expected;  // relative to res/, "" for not found
    };
    // The parts are counted from the search path down. In "sub/./../../secret.txt", sub goes one
    // level down, the first ".." returns to the start and the second would leave it, so the name
    // is refused. "sub/../x.txt" never goes above the start and resolves to a/x.txt although a has
    // no sub folder: the dots are worked out on the name, not on the disk.
    const Case cases[] = {
        {"../secret.txt", ""},
        {"a/../../secret.txt", ""},
        {"sub/./../../secret.txt", ""},
        {"..", ""},
        {"../b/x.txt", ""},  // above search path "a", even though inside the root
        {"sub/../x.txt", "a/x.txt"},
        {"./x.txt", "a/x.txt"},
        {"sub//deep.txt", "b/sub/deep.txt"},
        {"sub/../sub/deep.txt", "b/sub/deep.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string expected = c.expected[0] ? res(c.expected) : "";
        // The lookup, the existence check, the read and the size must all refuse the same names,
        // so that no single call offers a way around the rule.
        EXPECT_EQ(files()->fullPathForFilename(c.name), expected);
        EXPECT_EQ(files()->isFileExist(c.name), !expected.empty());
        EXPECT_EQ(files()->getDataFromFile(c.name).has_value(), !expected.empty());
        if (expected.empty()) {
            EXPECT_EQ(files()->getFileSize(c.name), -1);
        }
    }
}

TEST_F(FileUtilsTest, FilesAndFoldersAreToldApart) {
    EXPECT_TRUE(files()->isFileExist("x.txt"));
    EXPECT_FALSE(files()->isDirectoryExist("x.txt"));
    EXPECT_TRUE(files()->isDirectoryExist("sub"));
    EXPECT_FALSE(files()->isFileExist("sub"));
    EXPECT_TRUE(files()->isDirectoryExist(res("a")));
    EXPECT_FALSE(files()->isDirectoryExist(res("a/x.txt")));
    // A folder in an earlier search path does not hide a file of the same name later.
    writeRaw(res("a/name/inner.txt"), "");
    writeRaw(res("b/name"), "file");
    // The plain lookup takes the first match of either kind, here the folder in a. The file calls
    // pass over it and reach the file in b.
    EXPECT_EQ(files()->fullPathForFilename("name"), res("a/name"));
    EXPECT_TRUE(files()->isFileExist("name"));
    EXPECT_EQ(files()->getStringFromFile("name"), "file");
}

TEST_F(FileUtilsTest, ReadsWholeFilesAsBytes) {
    // The length is given because a plain C string would end at the embedded zero. The line break
    // and the 0xff byte would show any text conversion.
    const std::string bytes("line\r\n\0\xff end", 11);
    writeRaw(res("a/bin.dat"), bytes);

    // A value no result can have here, so a size that was never written would stand out.
    unsigned long size = 99;
    // The caller owns the returned array and must release it with delete[], which this pointer
    // type does.
    std::unique_ptr<unsigned char[]> data(files()->getFileData("bin.dat", "rb", &size));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.get()), size), bytes);
    EXPECT_EQ(files()->getStringFromFile("bin.dat"), bytes);
    EXPECT_EQ(files()->getFileSize("bin.dat"), 11);
    auto vec = files()->getDataFromFile("bin.dat");
    ASSERT_TRUE(vec);
    EXPECT_EQ(std::string(vec->begin(), vec->end()), bytes);

    size = 99;
    EXPECT_EQ(files()->getFileData("missing.dat", "rb", &size), nullptr);
    // A failed read returns null and also sets the size to 0.
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(files()->getFileData("sub", "rb", &size), nullptr);  // a folder
    EXPECT_FALSE(files()->getDataFromFile("missing.dat"));
    // The string form gives "" for a missing file and for an empty one alike; callers who must
    // tell them apart need getDataFromFile.
    EXPECT_EQ(files()->getStringFromFile("missing.dat"), "");

    writeRaw(res("a/empty.dat"), "");
    size = 99;
    std::unique_ptr<unsigned char[]> empty(files()->getFileData("empty.dat", "r", &size));
    // An empty file still gives a non-null array, so null means failure and not "no bytes".
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(size, 0u);
    ASSERT_TRUE(files()->getDataFromFile("empty.dat"));
    EXPECT_TRUE(files()->getDataFromFile("empty.dat")->empty());
}

TEST_F(FileUtilsTest, WritesReplaceFilesWholeAndLeaveNoTemporaryFile) {
    const std::string target = writable_ + "save.dat";
    ASSERT_TRUE(files()->writeStringToFile("first version, rather long", target));
    // The second content is much shorter than the first, so writing over the old file in place
    // would leave a tail behind. Its zero byte must not cut the data short.
    ASSERT_TRUE(files()->writeDataToFile(std::vector<unsigned char>{'n', 0, 'w'}, target));
    EXPECT_EQ(readRaw(target), std::string("n\0w", 3));
    EXPECT_FALSE(fs::exists(target + ".tmp"));

    // Relative paths land in the writable folder.
    ASSERT_TRUE(files()->writeStringToFile("relative", "rel.txt"));
    EXPECT_EQ(readRaw(writable_ + "rel.txt"), "relative");
    // A null pointer is accepted when the length is 0 and produces an empty file.
    ASSERT_TRUE(files()->writeDataToFile(nullptr, 0, "nothing.txt"));
    EXPECT_EQ(files()->getFileSize(writable_ + "nothing.txt"), 0);
}

TEST_F(FileUtilsTest, RefusedWritesSayWhyAndChangeNothing) {
    // Missing parent folders are not created by a write; the log has to name the path that failed.
    EXPECT_FALSE(files()->writeStringToFile("x", writable_ + "no/such/folder/file.txt"));
    EXPECT_TRUE(logMentions("no/such/folder/file.txt"));
    // Relative names may not climb out of the writable folder, just as reads may not leave a
    // search path.
    EXPECT_FALSE(files()->writeStringToFile("x", "../escaped.txt"));
    EXPECT_FALSE(fs::exists(root_ + "/escaped.txt"));
    EXPECT_FALSE(files()->writeStringToFile("x", ""));
    // The target is a folder: the rename fails, the folder stays.
    fs::create_directories(writable_ + "taken");
    EXPECT_FALSE(files()->writeStringToFile("x", writable_ + "taken"));
    EXPECT_TRUE(fs::is_directory(writable_ + "taken"));
    EXPECT_FALSE(fs::exists(writable_ + "taken.tmp"));
}

TEST_F(FileUtilsTest, CreatesRenamesAndRemoves) {
    // Creates the whole chain of folders in one call, below the writable folder as the name is
    // relative.
    ASSERT_TRUE(files()->createDirectory("cache/images/big"));
    EXPECT_TRUE(fs::is_directory(writable_ + "cache/images/big"));
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(files()->createDirectory(writable_ + "cache"));  // already there
    EXPECT_FALSE(files()->createDirectory("../outside"));

    ASSERT_TRUE(files()->writeStringToFile("1", "cache/images/a.png"));
    ASSERT_TRUE(files()->renameFile(writable_ + "cache/images/a.png", writable_ + "cache/b.png"));
    EXPECT_TRUE(fs::exists(writable_ + "cache/b.png"));
    // The form with three arguments takes the folder once and two names inside it; here the folder
    // has no closing slash.
    ASSERT_TRUE(files()->renameFile(writable_ + "cache", "b.png", "c.png"));
    EXPECT_EQ(readRaw(writable_ + "cache/c.png"), "1");
    EXPECT_FALSE(files()->renameFile("cache/missing.png", "cache/d.png"));

    EXPECT_FALSE(files()->removeFile("cache"));  // a folder is not a file
    EXPECT_TRUE(files()->removeFile("cache/c.png"));
    // Removing something that is no longer there reports failure.
    EXPECT_FALSE(files()->removeFile("cache/c.png"));

    ASSERT_TRUE(files()->writeStringToFile("2", "cache/images/big/z.png"));
    // The folder still holds images/big/z.png, so the removal has to take everything below it.
    EXPECT_TRUE(files()->removeDirectory(writable_ + "cache"));
    EXPECT_FALSE(fs::exists(writable_ + "cache"));
    EXPECT_FALSE(files()->removeDirectory("cache"));
    // Relative names resolve in the writable folder, so an empty one could stand for all of it. It
    // is refused, as is the root of the file system.
    EXPECT_FALSE(files()->removeDirectory(""));
    EXPECT_FALSE(files()->removeDirectory("/"));
    EXPECT_TRUE(fs::exists(writable_));
}

TEST_F(FileUtilsTest, ListsFilesBelowAFolderSorted) {
    writeRaw(res("tree/b.txt"), "");
    writeRaw(res("tree/a/z.txt"), "");
    writeRaw(res("tree/a/b/c.txt"), "");
    writeRaw(res("tree/A.txt"), "");
    fs::create_directories(res("tree/empty"));
    // The link points to a sibling with files in it. Following it would list those files a second
    // time under tree/link.
    fs::create_directory_symlink(res("tree/a"), res("tree/link"));

    // Sorting goes by byte value, so the capital in A.txt (65) comes before the folder a (97). The
    // empty folder adds no entry.
    const std::vector<std::string> expected{res("tree/A.txt"), res("tree/a/b/c.txt"), res("tree/a/z.txt"),
                                            res("tree/b.txt")};
    EXPECT_EQ(files()->listFilesRecursively("tree"), expected);
    EXPECT_EQ(files()->listFilesRecursively(res("tree/")), expected);
    EXPECT_TRUE(files()->listFilesRecursively("no-such-folder").empty());
    // A path to a file is not a folder to list and gives an empty result, like a missing one.
    EXPECT_TRUE(files()->listFilesRecursively("tree/b.txt").empty());
}

TEST_F(FileUtilsTest, WritablePathEndsWithSlashAndIsCreated) {
    files()->setWritablePath(root_ + "/new/place");
    // Setting the path touches nothing on disk; the folder is made when the path is first asked
    // for.
    EXPECT_FALSE(fs::exists(root_ + "/new/place"));
    EXPECT_EQ(files()->getWritablePath(), root_ + "/new/place/");
    EXPECT_TRUE(fs::is_directory(root_ + "/new/place"));
}

TEST_F(FileUtilsTest, DefaultWritablePathFollowsTheDataHome) {
    // Puts the variable back when the test ends, even if it ends early, so later tests in this
    // process see the real environment. The old value is copied because setenv may invalidate what
    // getenv returned, and a variable that was unset is unset again.
    struct EnvGuard {
        std::string name;
        std::optional<std::string> old;
        explicit EnvGuard(const char* n) : name(n) {
            if (const char* v = std::getenv(n)) old = v;
        }
        ~EnvGuard() { old ? setenv(name.c_str(), old->c_str(), 1) : unsetenv(name.c_str()); }
    } home("HOME"), xdg("XDG_DATA_HOME");

    setenv("HOME", (root_ + "/home").c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    // The reset drops the writable path set by the fixture, so the next call works out the default
    // from the environment just changed.
    engine::resetAllState();
    EXPECT_EQ(files()->getWritablePath(), root_ + "/home/.local/share/vornhall/");

    setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
    engine::resetAllState();
    EXPECT_EQ(files()->getWritablePath(), root_ + "/data/vornhall/");

    // The XDG rules call for absolute paths, so a relative value is ignored and the folder under
    // HOME is used again.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    engine::resetAllState();
    EXPECT_EQ(files()->getWritablePath(), root_ + "/home/.local/share/vornhall/");
}

TEST_F(FileUtilsTest, ResetForgetsSearchPathsAndFolders) {
    engine::resetAllState();
    std::string cwd = fs::current_path().string() + "/";
    EXPECT_EQ(files()->getDefaultResourceRootPath(), cwd);
    // After a reset the root is the working folder and stands alone in the search paths; "a" and
    // "b" are gone.
    EXPECT_EQ(files()->getSearchPaths(), std::vector<std::string>{cwd});
    files()->setWritablePath(writable_);  // keep the teardown away from the real data home
}

}  // namespace

TEST_F(FileUtilsTest, AUserNamedFileIsReadOnlyWhenItIsARegularFileWithinTheCap) {
    writeRaw(root_ + "/four.txt", "four");
    writeRaw(root_ + "/empty.txt", "");
    fs::create_directories(root_ + "/folder");
    struct Case {
        std::string path;
        std::size_t cap;
        bool ok;
        const char* why;
    };
    // The cap is inclusive: four bytes pass with a cap of 4 and fail with 3. /dev/zero has no end,
    // so it has to be refused by its kind and not by reading until the cap.
    const Case cases[] = {
        {root_ + "/four.txt", 4, true, ""},
        {root_ + "/empty.txt", 4, true, ""},
        {root_ + "/four.txt", 3, false, "is larger than 3 bytes"},
        {root_ + "/folder", 100, false, "is a folder"},
        {"/dev/zero", 100, false, "is not a regular file"},
        {root_ + "/missing.txt", 100, false, "No such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts with a byte in it, so the checks show that success replaces the content and
        // failure clears it.
        std::vector<unsigned char> bytes{'x'};
        std::string error;
        EXPECT_EQ(engine::readRegularFile(c.path, c.cap, bytes, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), readRaw(c.path));
        } else {
            EXPECT_TRUE(bytes.empty());
            EXPECT_NE(error.find(c.why), std::string::npos) << error;
        }
    }
}

TEST_F(FileUtilsTest, TwoWritersOfOnePathNeverShareATemporaryFile) {
    const std::string target = writable_ + "shared.dat";
    std::vector<std::string> temps;
    auto tempsNow = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(writable_)) {
            const std::string name = e.path().filename().string();
            // rfind with position 0 can match only at the start, so this is a prefix test that
            // accepts whatever follows ".tmp".
            if (name.rfind("shared.dat.tmp", 0) == 0) names.push_back(name);
        }
        return names;
    };
    // While the first writer has written its temporary file, a second one writes the same path.
    bool nested = false;
    engine::setAtomicWriteHookForTesting([&](engine::AtomicWriteStep step) {
        // The second write below calls this hook too. The flag is set before that write, so the
        // hook does not nest any deeper.
        if (step == engine::AtomicWriteStep::Rename && !nested) {
            nested = true;
            temps = tempsNow();
            EXPECT_TRUE(engine::writeFileAtomically(target, "second", 6));
        }
        // true lets the write go on to its rename.
        return true;
    });
    EXPECT_TRUE(engine::writeFileAtomically(target, "first", 5));
    // The hook refers to local variables of this test, so it must be gone before the function
    // returns. The checks before this point are of the kind that does not end the test early.
    engine::setAtomicWriteHookForTesting(nullptr);
    // Taken before the second writer began, so the list holds the first writer's file and nothing
    // else.
    ASSERT_EQ(temps.size(), 1u);
    EXPECT_NE(temps[0], "shared.dat.tmp");
    // Each wrote a whole file; the first renamed last.
    EXPECT_EQ(readRaw(target), "first");
    EXPECT_TRUE(tempsNow().empty());

    // Private files are the owner's alone; a temporary file of the old fixed name is cleared away.
    writeRaw(target + ".tmp", "interrupted");
    // 0600 lets the owner alone read and write.
    ASSERT_TRUE(engine::writeFileAtomically(target, "secret", 6, nullptr, 0600));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    // Without a mode the file becomes 0644. The rename puts a new file in place, so the narrower
    // mode of the one before it is not carried over.
    ASSERT_TRUE(engine::writeFileAtomically(target, "open", 4));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}
