/*
 * Checks the key-value store from its setters through flush() to the JSON file in the writable
 * folder and back. Most tests follow one path: set values, flush, reopen() to drop what is in
 * memory, then read, so that the answers come from the file. Failures are injected through a hook
 * that is asked before a step of the atomic write and can refuse it, or end a forked child on the
 * spot. Together the tests hold the store to one promise: whatever goes wrong, the file under the
 * real name is whole, either old or new.
 */
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "IoTestSupport.h"
#include "engine/io/AtomicFile.h"

namespace {

using namespace iotest;
using engine::AtomicWriteStep;

class UserDefaultTest : public IoTest {
protected:
    // Fetched anew at each use and not kept in a member, so no test carries a pointer across a
    // reset.
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    std::string storePath() const { return writable_ + "UserDefault.json"; }
    // Drops the in-memory store; the next use reads the file again.
    void reopen() {
        // The path is set after the reset, so the next store looks in the test's own folder. The
        // log sink is not installed again, yet tests read lines logged after a reopen(), so the
        // sink has to outlive a reset.
        engine::resetAllState();
        files()->setWritablePath(writable_);
    }

    // Names in the writable folder beginning with `prefix`.
    std::vector<std::string> namesStarting(const std::string& prefix) const {
        // The iterator throws when the folder does not exist, so a flush must have created it
        // first. The order of the names is unspecified.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(writable_)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(name);
        }
        return names;
    }

    // A flushed store holding {"name": "old"}; returns the file's bytes.
    std::string writeOldStore() {
        // The first reopen() drops changes left by the caller, so they cannot slip into this
        // flush. The last one makes the caller's next access load from disk, which lets a later
        // "new" count as a change against the file.
        reopen();
        store()->setStringForKey("name", "old");
        EXPECT_TRUE(store()->flush());
        reopen();
        return readRaw(storePath());
    }
};

TEST_F(UserDefaultTest, EveryValueTypeSurvivesAFlushAndReload) {
    store()->setStringForKey("s", "text");
    // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would
    // apply to a wider type.
    store()->setIntegerForKey("i", -2147483647 - 1);
    store()->setBoolForKey("t", true);
    store()->setBoolForKey("f", false);
    store()->setFloatForKey("fl", 0.1f);
    // The sum is 0.30000000000000004, not 0.3, and is compared exactly below. It takes 17
    // significant digits in the text to get the same double back.
    store()->setDoubleForKey("d", 0.1 + 0.2);
    store()->setDoubleForKey("big", 1.7976931348623157e308);
    store()->setDoubleForKey("inf", -std::numeric_limits<double>::infinity());
    ASSERT_TRUE(store()->flush());
    reopen();

    EXPECT_EQ(store()->getStringForKey("s"), "text");
    EXPECT_EQ(store()->getIntegerForKey("i"), -2147483647 - 1);
    // The default is the opposite of the stored value, so falling back to it would fail the test.
    EXPECT_TRUE(store()->getBoolForKey("t", false));
    EXPECT_FALSE(store()->getBoolForKey("f", true));
    EXPECT_EQ(store()->getFloatForKey("fl"), 0.1f);
    EXPECT_EQ(store()->getDoubleForKey("d"), 0.1 + 0.2);
    EXPECT_EQ(store()->getDoubleForKey("big"), 1.7976931348623157e308);
    EXPECT_EQ(store()->getDoubleForKey("inf"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(store()->getStringForKey("i"), "-2147483648");  // numbers are stored as text
}

TEST_F(UserDefaultTest, GettersFallBackToTheDefault) {
    store()->setStringForKey("word", "abc");
    store()->setStringForKey("trailing", "12abc");
    store()->setStringForKey("spaced", " 12");
    store()->setStringForKey("huge", "99999999999");
    store()->setStringForKey("empty", "");
    store()->setStringForKey("yes", "yes");
    store()->setStringForKey("one", "1");
    // A number must fill the whole text: "12abc" is not 12, and " 12" is refused although strtol()
    // would skip the space. Bools are asked with both defaults, since one alone could match a
    // fixed answer.
    for (const char* key : {"missing", "word", "trailing", "spaced", "empty", "yes"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store()->getIntegerForKey(key, 7), 7);
        EXPECT_TRUE(store()->getBoolForKey(key, true));
        EXPECT_FALSE(store()->getBoolForKey(key, false));
        EXPECT_EQ(store()->getFloatForKey(key, 2.5f), 2.5f);
        EXPECT_EQ(store()->getDoubleForKey(key, 3.5), 3.5);
    }
    EXPECT_EQ(store()->getStringForKey("missing", "fallback"), "fallback");
    // A key that holds an empty string is present, so its value wins over the default; the numeric
    // getters above treat the same value as unusable.
    EXPECT_EQ(store()->getStringForKey("empty", "fallback"), "");
    EXPECT_EQ(store()->getIntegerForKey("huge", 7), 7);  // does not fit an int
    EXPECT_EQ(store()->getDoubleForKey("huge"), 99999999999.0);
    EXPECT_EQ(store()->getIntegerForKey("one", 7), 1);
    EXPECT_TRUE(store()->getBoolForKey("one", true));  // only "true"/"false" are bools
    EXPECT_FALSE(store()->getBoolForKey("one", false));
}

TEST_F(UserDefaultTest, ArbitraryBytesRoundTripInKeysAndValues) {
    // Strings with a NUL inside carry an explicit length, or they would be cut at the NUL. The
    // value that looks like Base64 is ordinary text and must come back undecoded.
    const std::vector<std::pair<std::string, std::string>> pairs{
        {"save/SaveData1.dat", "{\"gold\":120,\"name\":\"Ann \\\"the\\\" Bold\"}\n"},
        {"base64", "SGVsbG8sIHdvcmxkIQ=="},
        {std::string("nul\0key", 7), std::string("a\0b\0", 4)},
        {"quotes\"and\\slashes", "line1\nline2\r\n\ttab"},
        {"utf8", "\xe5\x9f\x8e\xe4\xb8\x8b\xe7\x94\xba \xf0\x9f\x8f\xb0"},
        {"latin1", "caf\xe9"},
        {"\xff\xfe", "key is not UTF-8"},
        {"lone continuation", "\x80"},
        {"overlong", "\xc0\x80"},
        {"surrogate", "\xed\xa0\x80"},
        {"truncated sequence", "\xe5\x9f"},
        {"", "empty key"},
        {"empty value", ""},
        {"control", std::string("\x01\x1f\x7f", 3)},
    };
    for (const auto& [key, value] : pairs) store()->setStringForKey(key, value);
    ASSERT_TRUE(store()->flush());
    reopen();
    for (const auto& [key, value] : pairs) {
        SCOPED_TRACE(key);
        // The default tells a lost key from one stored with an empty value.
        EXPECT_EQ(store()->getStringForKey(key, "<missing>"), value);
    }
    EXPECT_FALSE(fs::exists(storePath() + ".corrupt"));
}

TEST_F(UserDefaultTest, AFlushedStoreIsReadByAnotherProcess) {
    int status = runInChild([this] {
        // The fork copies the parent's engine state, so the child drops it and sets the folder
        // again before it writes.
        engine::resetAllState();
        files()->setWritablePath(writable_);
        store()->setStringForKey("player", "Ann");
        store()->setIntegerForKey("level", 12);
        store()->setStringForKey("unflushed", "x");
        bool ok = store()->flush();
        // The child leaves through _exit(), which runs no destructors or exit handlers, so a value
        // set after the flush has no way into the file.
        store()->setStringForKey("after flush", "lost");
        return ok ? 0 : 1;
    });
    ASSERT_EQ(status, 0);
    reopen();
    EXPECT_EQ(store()->getStringForKey("player"), "Ann");
    EXPECT_EQ(store()->getIntegerForKey("level"), 12);
    EXPECT_EQ(store()->getStringForKey("after flush", "gone"), "gone");
}

TEST_F(UserDefaultTest, MissingFileIsAnEmptyStoreAndCleanFlushesWriteNothing) {
    EXPECT_EQ(store()->getStoreFilePath(), storePath());
    EXPECT_EQ(store()->getStringForKey("anything", "d"), "d");
    EXPECT_TRUE(store()->flush());
    EXPECT_FALSE(fs::exists(storePath()));
    EXPECT_TRUE(logLines().empty());

    store()->setStringForKey("k", "v");
    ASSERT_TRUE(store()->flush());
    std::string written = readRaw(storePath());
    store()->setStringForKey("k", "v");  // same value: nothing to write
    // Changes the file behind the store's back: if the next flush wrote anything, the sentinel
    // would be gone. Setting an equal value must therefore not mark the store as changed.
    writeRaw(storePath(), "sentinel");
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(readRaw(storePath()), "sentinel");
    EXPECT_NE(written.find("\"k\" : \"v\""), std::string::npos) << written;
}

TEST_F(UserDefaultTest, DeletedValuesStayDeleted) {
    store()->setStringForKey("keep", "1");
    store()->setStringForKey("drop", "2");
    ASSERT_TRUE(store()->flush());
    store()->deleteValueForKey("drop");
    // Deleting an unknown key is allowed and must not disturb the rest.
    store()->deleteValueForKey("never there");
    EXPECT_EQ(store()->getStringForKey("drop", "none"), "none");
    ASSERT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getStringForKey("drop", "none"), "none");
    EXPECT_EQ(store()->getStringForKey("keep"), "1");
}

TEST_F(UserDefaultTest, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
    store()->setStringForKey("name", "value");
    ASSERT_TRUE(store()->flush());
    const std::string good = readRaw(storePath());
    const std::string damaged[] = {
        good.substr(0, good.size() / 2),
        "",
        std::string("\x00\x01garbage\xff", 11),
        "{\"version\":1,\"values\":{\"a\":\"b\"}} trailing",
    };
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(i);
        // The file is damaged before reopen(), because it is read when the new store is first
        // used. The log is cleared as well, so the messages checked below belong to this round.
        writeRaw(storePath(), damaged[i]);
        logLines().clear();
        reopen();
        EXPECT_EQ(store()->getStringForKey("name", "none"), "none");
        EXPECT_FALSE(fs::exists(storePath()));
        // Earlier copies are not overwritten: round 0 gives ".corrupt", round 1 ".corrupt.1",
        // round 3 ".corrupt.3". The number follows the loop index, so the rounds depend on running
        // in order within one folder.
        std::string aside = storePath() + ".corrupt" + (i == 0 ? "" : "." + std::to_string(i));
        EXPECT_EQ(readRaw(aside), damaged[i]);
        EXPECT_TRUE(logMentions("damaged")) << (logLines().empty() ? "" : logLines()[0]);
        EXPECT_TRUE(logMentions(aside));
    }
    // The fresh store writes a good file again.
    store()->setStringForKey("name", "again");
    ASSERT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getStringForKey("name"), "again");
}

TEST_F(UserDefaultTest, AStaleTemporaryFileIsIgnoredAndReplaced) {
    const std::string old = writeOldStore();
    writeRaw(storePath() + ".tmp", old.substr(0, old.size() / 2));  // an interrupted flush
    EXPECT_EQ(store()->getStringForKey("name"), "old");
    store()->setStringForKey("name", "new");
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(fs::exists(storePath() + ".tmp"));
    reopen();
    EXPECT_EQ(store()->getStringForKey("name"), "new");
}

TEST_F(UserDefaultTest, AFailedWriteKeepsTheOldFileAndIsRetried) {
    const std::string old = writeOldStore();
    store()->setStringForKey("name", "new");
    // The temporary file cannot be created.
    engine::setAtomicWriteHookForTesting([](AtomicWriteStep s) { return s != AtomicWriteStep::OpenTemp; });
    // The hook returns false for the step that should fail and true to let a step go ahead. It
    // stays in force until it is replaced, hence the call with nullptr before the retry.
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(readRaw(storePath()), old);
    EXPECT_TRUE(logMentions("flush failed"));

    engine::setAtomicWriteHookForTesting(nullptr);
    // No setter is called again: the failed flush must have kept the change pending.
    ASSERT_TRUE(store()->flush());
    reopen();
    EXPECT_EQ(store()->getStringForKey("name"), "new");
}

TEST_F(UserDefaultTest, AReadOnlyFolderFailsTheFlushAndKeepsTheOldFile) {
    const std::string old = writeOldStore();
    store()->setStringForKey("name", "new");
    // Creating or renaming a file needs write permission on the folder, so this blocks the flush
    // even though the store file itself stays writable.
    fs::permissions(writable_, fs::perms::owner_read | fs::perms::owner_exec);
    // A user such as root passes this check whatever the mode bits say, and the flush would then
    // succeed.
    if (access(writable_.c_str(), W_OK) == 0) {
        fs::permissions(writable_, fs::perms::owner_all);
        GTEST_SKIP() << "this user can write to read-only folders";
    }
    EXPECT_FALSE(store()->flush());
    // Must run even if the check above fails, which is why that one is an EXPECT. TearDown()
    // restores permissions on root_ alone, and could not empty a folder that is still read-only.
    fs::permissions(writable_, fs::perms::owner_all);
    EXPECT_EQ(readRaw(storePath()), old);
}

TEST_F(UserDefaultTest, EveryFailingStepLeavesAWholeFileAndCleansUp) {
    // SyncFolder comes after the rename, so there the new content is already under the real name
    // although flush() reports failure. For the earlier steps the old bytes must be untouched.
    const struct {
        AtomicWriteStep step;
        bool newContentInPlace;
    } cases[] = {
        {AtomicWriteStep::OpenTemp, false}, {AtomicWriteStep::WriteTemp, false}, {AtomicWriteStep::SyncTemp, false},
        {AtomicWriteStep::Rename, false},   {AtomicWriteStep::SyncFolder, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(engine::atomicWriteStepName(c.step));
        fs::remove(storePath());
        const std::string old = writeOldStore();
        store()->setStringForKey("name", "new");
        // Captures the loop variable by reference, so the hook has to be removed before the round
        // ends.
        engine::setAtomicWriteHookForTesting([&](AtomicWriteStep s) { return s != c.step; });
        EXPECT_FALSE(store()->flush());
        engine::setAtomicWriteHookForTesting(nullptr);
        EXPECT_FALSE(fs::exists(storePath() + ".tmp"));
        if (!c.newContentInPlace) {
            EXPECT_EQ(readRaw(storePath()), old);
        }
        EXPECT_TRUE(store()->flush());  // still has the change to write
        reopen();
        EXPECT_EQ(store()->getStringForKey("name"), "new");
    }
}

TEST_F(UserDefaultTest, ACrashAtAnyStepLeavesTheOldOrTheNewFile) {
    const AtomicWriteStep steps[] = {AtomicWriteStep::OpenTemp, AtomicWriteStep::WriteTemp,
                                     AtomicWriteStep::SyncTemp, AtomicWriteStep::Rename,
                                     AtomicWriteStep::SyncFolder};
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(engine::atomicWriteStepName(steps[i]));
        fs::remove(storePath());
        writeOldStore();
        int status = runInChild([&] {
            engine::resetAllState();
            files()->setWritablePath(writable_);
            store()->setStringForKey("name", "new");
            engine::setAtomicWriteHookForTesting([&](AtomicWriteStep s) {
                // The hook runs before its step is carried out: dying at Rename means the rename
                // has not happened and "old" is expected, while dying at SyncFolder means it has.
                if (s == steps[i]) _exit(42);  // the process dies here
                return true;
            });
            store()->flush();
            return 0;
        });
        // 42 proves that the step was reached; a flush that came back would make the child return
        // 0.
        ASSERT_EQ(status, 42);
        reopen();
        // Up to the rename the old file is in place; after it, the new one.
        EXPECT_EQ(store()->getStringForKey("name"), steps[i] == AtomicWriteStep::SyncFolder ? "new" : "old");
        // A file set aside as corrupt would mean that half-written data had reached the real name.
        EXPECT_FALSE(fs::exists(storePath() + ".corrupt"));
        // What the dead write left is gone once the store has started again.
        EXPECT_TRUE(namesStarting("UserDefault.json.tmp").empty());
    }
}

TEST_F(UserDefaultTest, TheStoresStartSweepsOnlyItsOwnTemporaryFiles) {
    writeOldStore();
    struct Case {
        const char* name;
        bool swept;
    };
    // Swept are the bare ".tmp" name and ".tmp." followed by exactly six letters or digits. "abc"
    // is too short, "Ab3dE9x" has seven characters, "Ab-dE9" holds a dash, and "tmpAb3dE9" lacks
    // the dot.
    const Case cases[] = {
        {"UserDefault.json.tmp.Ab3dE9", true},    // a crashed write's
        {"UserDefault.json.tmp.000000", true},
        {"UserDefault.json.tmp", true},           // the old fixed name
        {"UserDefault.json.tmp.abc", false},      // not mkostemp's
        {"UserDefault.json.tmp.Ab3dE9x", false},
        {"UserDefault.json.tmp.Ab-dE9", false},
        {"UserDefault.json.tmpAb3dE9", false},
        {"Other.json.tmp.Ab3dE9", false},          // another file's
        {"UserDefault.json.corrupt", false},
    };
    for (const Case& c : cases) writeRaw(writable_ + c.name, std::string(1000, 'x'));
    // Only regular files: a link or a folder of such a name stays.
    fs::create_directory(writable_ + "UserDefault.json.tmp.Qq1Qq1");
    // The link points to the live store, a regular file, so a type check that followed links would
    // take it for something to sweep.
    fs::create_symlink(writable_ + "UserDefault.json", writable_ + "UserDefault.json.tmp.Zz9Zz9");
    reopen();
    // This first read starts the store and with it the sweep, so the folder is inspected
    // afterwards.
    EXPECT_EQ(store()->getStringForKey("name"), "old");
    for (const Case& c : cases) EXPECT_EQ(!fs::exists(writable_ + c.name), c.swept) << c.name;
    EXPECT_TRUE(fs::is_directory(writable_ + "UserDefault.json.tmp.Qq1Qq1"));
    EXPECT_TRUE(fs::is_symlink(writable_ + "UserDefault.json.tmp.Zz9Zz9"));
    EXPECT_TRUE(logMentions("temporary file"));
}

TEST_F(UserDefaultTest, ResetDropsUnflushedChangesAndRereadsTheCurrentFolder) {
    store()->setStringForKey("flushed", "yes");
    ASSERT_TRUE(store()->flush());
    store()->setStringForKey("unflushed", "yes");
    reopen();
    EXPECT_EQ(store()->getStringForKey("flushed"), "yes");
    EXPECT_EQ(store()->getStringForKey("unflushed", "no"), "no");

    engine::resetAllState();
    // Given without a trailing "/", which the expected store path shows being added.
    files()->setWritablePath(root_ + "/elsewhere");
    EXPECT_EQ(store()->getStoreFilePath(), root_ + "/elsewhere/UserDefault.json");
    EXPECT_EQ(store()->getStringForKey("flushed", "no"), "no");
}

}  // namespace
