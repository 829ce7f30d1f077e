/*
 * Pins down how numbered records travel between memory and the store. A record is read from the
 * store when first asked for, changed in memory by the setters, and written by save(), which
 * enciphers the marked types into an object with the one member "256". Tests plant or read stored
 * text directly through UserDefault and use restart() to see what a fresh load finds. Loaded
 * records, marked types and the cipher function are shared by the process, so they must be set up
 * again after a reset or put back by the test that changed them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "StorageFixture.h"
#include "Util/SaveData.h"
#include "engine/io/AtomicFile.h"
#include "engine/crypto/Base64.h"
#include "engine/io/UserDefault.h"

namespace {

using Util::SaveData;

// Asks for the instance on each use, because restart() resets the engine and a kept pointer could
// outlive its store.
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
// An absent record and an empty one both read as "", so a check against "" means that nothing is
// stored.
std::string stored(int no) { return store()->getStringForKey(SaveData::storeKey(no), ""); }

Json::Value parse(const std::string& text) {
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    std::unique_ptr<Json::CharReader> r(b.newCharReader());
    // EXPECT and not ASSERT, since ASSERT returns without a value and works only in void
    // functions. Text that doesn't parse fails the test, and the function still returns.
    EXPECT_TRUE(r->parse(text.data(), text.data() + text.size(), &v, &errors)) << text;
    return v;
}

class SaveDataTest : public utiltest::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        markEncipheredTypes();
    }
    static void markEncipheredTypes() {
        // Records 1, 12, 8 and 9 are enciphered in these tests; the other numbers used are stored
        // as plain text.
        for (int no : {1, 12, 8, 9}) SaveData::addEncryptDataType(no);
    }
    // Forgets every record in memory and reopens the store from disk, as a
    // new process would.
    void restart() {
        // The order matters: the reset forgets records, folders and marked types, the folders are
        // then set for the store, and the types are marked before a record is touched. Without the
        // last step record 1 would be treated as a plain type.
        engine::resetAllState();
        useFolders();
        markEncipheredTypes();
    }
    // Runs `write` in a child process that flushes and exits without cleanup.
    void inChildProcess(const std::function<void()>& write) {
        // The child gets a copy of memory, so its changes can reach the parent only through the
        // disk. The parent still holds its own old state and has to call restart() before reading.
        pid_t pid = ::fork();
        ASSERT_NE(pid, -1);
        // _exit runs no exit handlers or destructors, so what the parent finds was put on disk by
        // write itself. Keep checks in the parent: the child leaves with status 0 whatever they
        // report.
        if (pid == 0) {
            write();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child ended by a signal fails here as well, since WIFEXITED is then false.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
};

TEST_F(SaveDataTest, StoreKeyFormat) {
    EXPECT_EQ(SaveData::storeKey(3), "save/SaveData3.dat");
    EXPECT_EQ(SaveData::storeKey(100000), "save/SaveData100000.dat");
}

TEST_F(SaveDataTest, UnwrittenRecordIsAbsentAndReadsDefaultsWithoutBeingCreated) {
    EXPECT_EQ(SaveData::get(2), nullptr);
    EXPECT_EQ(SaveData::getInt(2, "MAIL_TIME", 42), 42);
    EXPECT_EQ(SaveData::getString(2, "X", "def"), "def");
    EXPECT_EQ(SaveData::getJson(2, "X"), nullptr);
    // Reading with a default leaves the record absent; only a setter creates it.
    EXPECT_EQ(SaveData::get(2), nullptr);
    SaveData::setInt(2, "MAIL_TIME", 7);
    ASSERT_NE(SaveData::get(2), nullptr);
    EXPECT_EQ(*SaveData::get(2), parse(R"({"MAIL_TIME":7})"));
    // The setter changed memory alone. The store sees the record after save(), with a line feed at
    // its end.
    EXPECT_EQ(stored(2), "");
    SaveData::save();
    EXPECT_EQ(stored(2), "{\"MAIL_TIME\":7}\n");
}

TEST_F(SaveDataTest, PlainRecordIsStoredAsCompactTextWithLineFeed) {
    SaveData::setInt(3, "SE_ENABLE", 1);
    SaveData::setInt(3, "BGM_VOLUME", 100);
    SaveData::setString(3, "name", std::string("a \"quoted\" name"));
    SaveData::save();
    // Members are written in byte order of their names, not in the order they were set:
    // "BGM_VOLUME", "SE_ENABLE", then the lower-case "name".
    EXPECT_EQ(stored(3), "{\"BGM_VOLUME\":100,\"SE_ENABLE\":1,\"name\":\"a \\\"quoted\\\" name\"}\n");
}

TEST_F(SaveDataTest, EncipheredRecordIsAnObjectWithOnlyMember256) {
    SaveData::setString(1, "AUI", "u1");
    SaveData::save();
    std::string text = stored(1);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\{"256":"[A-Za-z0-9+/]+=*"\}\n)"))) << text;
    Json::Value wrapper = parse(text);
    ASSERT_EQ(wrapper.getMemberNames(), std::vector<std::string>{"256"});
    std::string plain = text;
    // Deciphers in place: on success the argument holds the plain text, line feed included.
    ASSERT_TRUE(SaveData::decryptJsonStrIfNecessary(plain));
    EXPECT_EQ(plain, "{\"AUI\":\"u1\"}\n");
}

// Computed once outside the program (MD5 key material, EVP_BytesToKey, openssl
// enc): records written by earlier builds must stay readable.
TEST_F(SaveDataTest, EncipheredFormMatchesTheKnownAnswer) {
    // The plain text is 13 bytes, padded to one AES block of 16, which is 24 characters in base64.
    // Comparing whole texts also requires that the same input gives the same output, so a random
    // salt would break this test.
    const std::string known = "{\"256\":\"tCDENLVV7e8jsim65BwCtQ==\"}\n";
    EXPECT_EQ(SaveData::encryptJsonStr("{\"AUI\":\"u1\"}\n", "256"), known);
    store()->setStringForKey(SaveData::storeKey(12), known);
    EXPECT_EQ(SaveData::getString(12, "AUI", ""), "u1");
}

TEST_F(SaveDataTest, PlainCopyOfAnEncipheredTypeLoadsAndIsEncipheredOnSave) {
    store()->setStringForKey(SaveData::storeKey(1), "{\"AUI\":\"plain\",\"CLV\":4}\n");
    EXPECT_EQ(SaveData::getString(1, "AUI", ""), "plain");
    EXPECT_EQ(SaveData::getInt(1, "CLV", 0), 4);
    // No setter has run since the load, yet the record is rewritten: save() also converts records
    // that were only read.
    SaveData::save();
    std::string text = stored(1);
    EXPECT_EQ(parse(text).getMemberNames(), std::vector<std::string>{"256"});
    ASSERT_TRUE(SaveData::decryptJsonStrIfNecessary(text));
    EXPECT_EQ(text, "{\"AUI\":\"plain\",\"CLV\":4}\n");
}

TEST_F(SaveDataTest, RecordsSurviveANewProcessEncipheredAndPlain) {
    inChildProcess([] {
        SaveData::setString(1, "AUI", "account-77");
        SaveData::setString(1, "UNM", "城主");
        SaveData::setInt(1, "CLV", 12);
        SaveData::setInt(9, "e", 1);  // shorter than one AES block
        SaveData::setInt(3, "BGM_ENABLE", 0);
        // Sets the whole record from JSON text, which need not be an object.
        SaveData::set(14, std::string("[10001,10002]"));
        SaveData::save();
    });
    restart();
    EXPECT_EQ(parse(stored(9)).getMemberNames(), std::vector<std::string>{"256"});
    ASSERT_NE(SaveData::get(1), nullptr);
    EXPECT_EQ(*SaveData::get(1), parse(R"({"AUI":"account-77","UNM":"城主","CLV":12})"));
    ASSERT_NE(SaveData::get(9), nullptr);
    EXPECT_EQ(*SaveData::get(9), parse(R"({"e":1})"));
    EXPECT_EQ(SaveData::getInt(3, "BGM_ENABLE", 1), 0);
    ASSERT_NE(SaveData::get(14), nullptr);
    EXPECT_EQ(*SaveData::get(14), parse("[10001,10002]"));
}

TEST_F(SaveDataTest, LoadedRecordIsNotReadAgain) {
    store()->setStringForKey(SaveData::storeKey(4), "{\"LAST_SORT_TYPE\":2}\n");
    Json::Value* record = SaveData::get(4);
    store()->setStringForKey(SaveData::storeKey(4), "{\"LAST_SORT_TYPE\":9}\n");
    SaveData::setInt(5, "other", 1);  // more records do not move it
    // Callers may keep the pointer from get() while other records are added. The changed text in
    // the store is not noticed, as the record is already in memory.
    EXPECT_EQ(SaveData::get(4), record);
    EXPECT_EQ(SaveData::getInt(4, "LAST_SORT_TYPE", 0), 2);
}

TEST_F(SaveDataTest, StoredTextThatIsNotJsonReadsAsNullRecord) {
    store()->setStringForKey(SaveData::storeKey(6), "{broken");
    Json::Value* record = SaveData::get(6);
    // A null pointer means there is no record; text that can't be parsed gives a valid pointer to
    // a JSON null. The getters return their default in both cases.
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isNull());
    EXPECT_EQ(SaveData::getInt(6, "12", -1), -1);
    SaveData::set(7, "not json either");
    ASSERT_NE(SaveData::get(7), nullptr);
    EXPECT_TRUE(SaveData::get(7)->isNull());
}

TEST_F(SaveDataTest, GettersCheckTheMemberType) {
    // "big" is 2^32, which doesn't fit an int, so the default comes back and not a cut-off 0.
    // Nothing is converted either: 1.5 is not rounded and 5 is not turned into text.
    SaveData::set(10, std::string(R"({"i":5,"s":"text","d":1.5,"n":null,"o":{"x":1},"big":4294967296})"));
    EXPECT_EQ(SaveData::getInt(10, "i", -1), 5);
    EXPECT_EQ(SaveData::getInt(10, "s", -1), -1);
    EXPECT_EQ(SaveData::getInt(10, "d", -1), -1);
    EXPECT_EQ(SaveData::getInt(10, "n", -1), -1);
    EXPECT_EQ(SaveData::getInt(10, "big", -1), -1);
    EXPECT_EQ(SaveData::getString(10, "s", "d"), "text");
    EXPECT_EQ(SaveData::getString(10, "i", "d"), "d");
    // A null default for a string reads as "".
    EXPECT_EQ(SaveData::getString(10, "missing", nullptr), "");
    ASSERT_NE(SaveData::getJson(10, "o"), nullptr);
    EXPECT_EQ(SaveData::getJson(10, "o")->get("x", 0).asInt(), 1);
    // A whole-value record has no members.
    SaveData::set(14, std::string("[1,2]"));
    // "0" is taken as a member name and never as an index into the array.
    EXPECT_EQ(SaveData::getInt(14, "0", -1), -1);
    EXPECT_EQ(SaveData::getJson(14, "0"), nullptr);
}

TEST_F(SaveDataTest, SettingAMemberOfANonObjectRecordMakesItAnObject) {
    SaveData::set(14, std::string("[1,2]"));
    // The array is thrown away, not kept under a member: [1,2] becomes {"k":3}.
    SaveData::setInt(14, "k", 3);
    EXPECT_EQ(*SaveData::get(14), parse(R"({"k":3})"));
    SaveData::set(15, std::string("\"text\""));
    SaveData::setJson(15, "COLLABO", std::string("{\"id\":4}"));
    EXPECT_EQ(*SaveData::get(15), parse(R"({"COLLABO":{"id":4}})"));
    SaveData::setJson(15, "bad", "{not json");
    // JSON text that can't be parsed still creates the member, with the value null.
    EXPECT_TRUE((*SaveData::get(15))["bad"].isNull());
}

TEST_F(SaveDataTest, RemoveActsOnlyOnRecordsHeldInMemory) {
    store()->setStringForKey(SaveData::storeKey(19), "{\"SCHEME_EVENT\":1}\n");
    // Record 19 has not been loaded yet, so this call does nothing. After get() the same call
    // erases it from both memory and the store.
    SaveData::remove(19);
    EXPECT_EQ(stored(19), "{\"SCHEME_EVENT\":1}\n");
    ASSERT_NE(SaveData::get(19), nullptr);
    SaveData::remove(19);
    EXPECT_EQ(stored(19), "");
    EXPECT_EQ(SaveData::get(19), nullptr);
}

TEST_F(SaveDataTest, RemoveOfZeroOrLessRemovesEveryStoredRecordHeldOrNot) {
    // Zero and below mean all records. The first pass leaves nothing behind, so the second starts
    // from the same state with -1.
    for (int no : {0, -1}) {
        SaveData::setInt(2, "a", 1);
        SaveData::setInt(1, "b", 2);
        SaveData::save();
        store()->setStringForKey(SaveData::storeKey(27), "{\"VISITED\":1}\n");  // never read
        SaveData::remove(no);
        EXPECT_EQ(stored(2), "") << no;
        EXPECT_EQ(stored(1), "") << no;
        EXPECT_EQ(stored(27), "") << no << ": a record never read is the account's too";
        EXPECT_EQ(SaveData::get(2), nullptr) << no;
    }
}

struct AuthCase {
    const char* what;
    const char* record1;   // stored texts, "" for none
    const char* record12;
    // The result expected from getAuthID, and below it the output string after the call; when no
    // id is found that is the text the caller passed in.
    bool found;
    const char* id;
    const char* expected1;  // records after the call, "" for absent
    const char* expected12;
};

class SaveDataAuthTest : public SaveDataTest, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(SaveDataAuthTest, KeepsBothAccountRecordsInStep) {
    const AuthCase& c = GetParam();
    // Planted in the enciphered form because 1 and 12 are marked types. An empty text plants
    // nothing, which leaves the record absent.
    if (*c.record1) store()->setStringForKey(SaveData::storeKey(1), SaveData::encryptJsonStr(c.record1, "256"));
    if (*c.record12) store()->setStringForKey(SaveData::storeKey(12), SaveData::encryptJsonStr(c.record12, "256"));
    // Puts the planted texts on disk too, so that restart() still finds a record which getAuthID
    // leaves alone.
    store()->flush();
    std::string out = "unchanged";
    EXPECT_EQ(SaveData::getAuthID(out), c.found);
    EXPECT_EQ(out, c.id);
    restart();  // what was copied must also have been stored
    for (auto [no, expected] : {std::pair<int, const char*>{1, c.expected1}, {12, c.expected12}}) {
        if (*expected) {
            ASSERT_NE(SaveData::get(no), nullptr) << no;
            EXPECT_EQ(*SaveData::get(no), parse(expected)) << no;
        } else {
            EXPECT_EQ(SaveData::get(no), nullptr) << no;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveDataAuthTest,
    ::testing::Values(
        AuthCase{"only1", R"({"AUI":"a1","UNM":"Ann","CLV":5})", "", true, "a1", R"({"AUI":"a1","UNM":"Ann","CLV":5})",
                 R"({"AUI":"a1","UNM":"Ann","CLV":5})"},
        AuthCase{"only12", "", R"({"AUI":"b2","UNM":"Bo","CLV":3})", true, "b2", R"({"AUI":"b2","UNM":"Bo","CLV":3})",
                 R"({"AUI":"b2","UNM":"Bo","CLV":3})"},
        AuthCase{"defaults", R"({"AUI":"c3","UNM":"","CLV":0})", "", true, "c3", R"({"AUI":"c3","UNM":"","CLV":0})",
                 R"({"AUI":"c3","UNM":"???","CLV":1})"},
        AuthCase{"both", R"({"AUI":"d1"})", R"({"AUI":"d12"})", true, "d12", R"({"AUI":"d1"})", R"({"AUI":"d12"})"},
        AuthCase{"neither", R"({"UNM":"x"})", "", false, "unchanged", R"({"UNM":"x"})", ""}),
    [](const ::testing::TestParamInfo<AuthCase>& info) { return std::string(info.param.what); });

TEST_F(SaveDataTest, TypeListsHoldNoDuplicates) {
    SaveData::addEncryptDataType(1);
    SaveData::addIgnoreCloudType(5);
    SaveData::addIgnoreCloudType(5);
    // The two lists are separate: 1 is only in the first and 5 only in the second.
    EXPECT_TRUE(SaveData::isEncryptDataType(1));
    EXPECT_FALSE(SaveData::isEncryptDataType(3));
    EXPECT_TRUE(SaveData::isIgnoreCloudType(5));
    EXPECT_FALSE(SaveData::isIgnoreCloudType(1));
}

TEST_F(SaveDataTest, EncipheredRecordThatDoesNotDecipherReadsAsStored) {
    const std::string bogus = "{\"256\":\"AAAAAAAAAAAAAAAAAAAAAA==\"}\n";
    store()->setStringForKey(SaveData::storeKey(8), bogus);
    ASSERT_NE(SaveData::get(8), nullptr);
    // The wrapper itself becomes the record, so its one member is "256" and a getter asking for
    // another name returns its default.
    EXPECT_EQ(SaveData::get(8)->getMemberNames(), std::vector<std::string>{"256"});
    EXPECT_EQ(SaveData::getInt(8, "enable", -1), -1);
}

TEST_F(SaveDataTest, DecipherRefusesWhatIsNotAnEncipheredForm) {
    std::string damaged = SaveData::encryptJsonStr("{\"enable\":1}\n", "256");
    // The first 8 characters are {"256":" and so index 10 is the third base64 character, inside
    // the only cipher block. Swapping between A and B changes it in either case and keeps the
    // base64 valid, so the refusal has to come from deciphering.
    damaged[10] = damaged[10] == 'A' ? 'B' : 'A';
    const std::vector<std::string> inputs = {
        "",
        "not json",
        "[1,2]",
        "\"256\"",
        "{\"AUI\":\"x\"}",
        "{\"256\":null}",
        "{\"256\":12}",
        "{\"256\":{\"a\":1}}",
        "{\"256\":\"\"}",
        "{\"256\":\"not base64!\"}",
        "{\"256\":\"QUJD\"}",  // three bytes: not whole blocks
        damaged,
    };
    for (const auto& input : inputs) {
        // Works on a copy, because the call edits its argument; after a refusal the text must be
        // exactly what went in.
        std::string text = input;
        EXPECT_FALSE(SaveData::decryptJsonStrIfNecessary(text)) << input;
        EXPECT_EQ(text, input);
    }
    std::string other = SaveData::encryptJsonStr("{\"a\":1}\n", "other");
    // The member name must match the one used for enciphering; without a second argument "256" is
    // looked for.
    EXPECT_FALSE(SaveData::decryptJsonStrIfNecessary(other));
    EXPECT_TRUE(SaveData::decryptJsonStrIfNecessary(other, "other"));
    EXPECT_EQ(other, "{\"a\":1}\n");
    // Empty text stays empty and gets no wrapper.
    EXPECT_EQ(SaveData::encryptJsonStr("", "256"), "");
}

int failingCipher(bool, const unsigned char*, int, unsigned char*, int, const unsigned char*, int) { return 0; }
int overlongCipher(bool, const unsigned char*, int inLength, unsigned char*, int, const unsigned char*, int) {
    return inLength + 64;
}

TEST_F(SaveDataTest, SaveSaysWhetherEveryRecordReachedTheDisk) {
    SaveData::setInt(3, "SE_ENABLE", 1);
    EXPECT_TRUE(SaveData::save());
    // The store cannot be written (a full disk): the failure is reported and the record is kept to try again.
    engine::setAtomicWriteHookForTesting([](engine::AtomicWriteStep s) { return s != engine::AtomicWriteStep::WriteTemp; });
    SaveData::setInt(3, "SE_ENABLE", 0);
    utiltest::LogRecorder log;
    EXPECT_FALSE(SaveData::save());
    EXPECT_TRUE(log.contains("records could not be stored"));
    engine::setAtomicWriteHookForTesting(nullptr);
    // No setter runs in between: the value 0 was still in memory from the failed save and is
    // written now that the hook is gone.
    EXPECT_TRUE(SaveData::save());
    restart();
    // The default 9 differs from both values set above, so a lost record can't pass for a stored
    // one.
    EXPECT_EQ(SaveData::getInt(3, "SE_ENABLE", 9), 0);
    // A record that cannot be enciphered makes the save incomplete.
    SaveData::setCryptFunction(&failingCipher);
    SaveData::setString(1, "AUI", "account");
    EXPECT_FALSE(SaveData::save());
    // Null brings the built-in cipher back, after which the record still held in memory can be
    // saved.
    SaveData::setCryptFunction(nullptr);
    EXPECT_TRUE(SaveData::save());
}

TEST_F(SaveDataTest, TheAccountIdNeverReachesTheStoreInPlainTextAndTheStoreIsPrivate) {
    SaveData::setString(1, "AUI", "account-id");
    ASSERT_TRUE(SaveData::save());
    EXPECT_EQ(stored(1).find("account-id"), std::string::npos);
    // The store is the owner's alone.
    const auto perms = std::filesystem::status(store()->getStoreFilePath()).permissions();
    // Masked to the permission bits and compared as a whole, so one bit for group, others or
    // execution would fail the test.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(SaveDataTest, RecordThatCannotBeEncipheredKeepsItsStoredTextAndNeverGoesPlain) {
    for (auto cipher : {&failingCipher, &overlongCipher}) {
        SaveData::setString(1, "AUI", "old-account");
        SaveData::save();
        // The first account was stored with the working cipher; this text has to survive the
        // failing save unchanged.
        const std::string before = stored(1);
        utiltest::LogRecorder log;
        SaveData::setCryptFunction(cipher);
        SaveData::setString(1, "AUI", "secret-account");
        SaveData::setInt(3, "SE_ENABLE", 0);
        SaveData::save();
        EXPECT_EQ(stored(1), before);
        // One record that can't be enciphered does not hold back the others: record 3 is written
        // by the same save().
        EXPECT_EQ(stored(3), "{\"SE_ENABLE\":0}\n");
        EXPECT_TRUE(log.contains("record 1 could not be enciphered"));
        // The log may name the record number but must not carry its contents.
        for (const auto& line : log.all()) EXPECT_EQ(line.find("secret-account"), std::string::npos) << line;
        // On failure encryptJsonStr returns its input, still plain. Callers must therefore check
        // for that before storing the result under an enciphered type.
        EXPECT_EQ(SaveData::encryptJsonStr("{\"a\":1}\n", "256"), "{\"a\":1}\n");
        SaveData::setCryptFunction(nullptr);
        SaveData::remove(-1);
    }
}

}  // namespace
