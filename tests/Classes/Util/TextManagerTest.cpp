/*
 * Runs the text table and the three notice managers on small JSON strings built by table() and
 * rec(), then on the packaged resource files. Loading with an init call replaces what a manager
 * holds, an add call merges into it, and getText reads the result back by id. Notices loaded from
 * a string need a further call to parseText before they can be listed, while those loaded from a
 * file are ready at once. The time words shown by the notice managers come from the text table, so
 * that has to be loaded for them to be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorageFixture.h"
#include "Util/InfoManager.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

using Util::CampaignInfoManager;
using Util::InfoManager;
using Util::TextManager;
using Util::UpdateInfoManager;

// The records are pasted in as they stand, so the caller puts the commas between them and can also
// pass malformed ones.
std::string table(const std::string& records) { return "{\"ParamArray\":[" + records + "]}"; }
// Nothing is escaped: a quote or backslash in either argument would have to arrive already escaped
// for JSON.
std::string rec(const std::string& tid, const std::string& text) {
    return "{\"tid\":\"" + tid + "\",\"txtString\":\"" + text + "\"}";
}

class TextManagerTest : public utiltest::StorageTest {};

TEST_F(TextManagerTest, MissingIdIsOneSpaceAndNullIdIsNull) {
    TextManager* texts = TextManager::getInstance();
    ASSERT_TRUE(texts->initWithJsonText(table(rec("ENT_DOWNLOADING", "正在下载"))));
    EXPECT_STREQ(texts->getText("ENT_DOWNLOADING"), "正在下载");
    EXPECT_STREQ(texts->getText(std::string("ENT_DOWNLOADING"), true), "正在下载");
    EXPECT_STREQ(texts->getText("NO_SUCH_ID"), " ");
    EXPECT_STREQ(texts->getText(std::string("NO_SUCH_ID")), " ");
    EXPECT_EQ(texts->getText(nullptr, false), nullptr);
    // The id "NULL" is in the table although the JSON has no such record. Loading adds it, and its
    // text is one space, so getText alone cannot tell it from a missing id; isExist can.
    EXPECT_TRUE(texts->isExist("NULL"));
    EXPECT_STREQ(texts->getText("NULL"), " ");
    EXPECT_FALSE(texts->isExist("NO_SUCH_ID"));
    EXPECT_FALSE(texts->isExist(nullptr));
}

// A gap in a read table is what the host's log must show, once per id.
TEST_F(TextManagerTest, AMissingIdOfAReadTableIsLoggedOnceUntilTheTableIsReleased) {
    // Static so that the sink's lambda can reach it without a capture. It outlives the test body,
    // hence the clear() for a repeated run in the same process.
    static std::vector<std::string> lines;
    lines.clear();
    engine::setLogSink([](const char* line) { lines.emplace_back(line); });
    TextManager* texts = TextManager::getInstance();
    texts->releaseAll();
    // This miss must neither log a line nor use up the one report for the id, since the same id is
    // expected in the log once a table has been read.
    EXPECT_STREQ(texts->getText("MTL_LAB"), " ");  // nothing read yet: every id misses
    ASSERT_TRUE(texts->initWithJsonText(table(rec("MTL_BASE", "城堡"))));
    EXPECT_STREQ(texts->getText("MTL_BASE"), "城堡");
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(texts->getText("MTL_LAB"), " ");
        EXPECT_STREQ(texts->getText(std::string("MTL_LAB")), " ");
    }
    // The empty id also gives a space, but leaves no line in the log.
    EXPECT_STREQ(texts->getText(""), " ");
    EXPECT_STREQ(texts->getText("BTN_WEAP_DEV"), " ");
    const std::vector<std::string> once = {"TextManager: text 'MTL_LAB' not found",
                                           "TextManager: text 'BTN_WEAP_DEV' not found"};
    EXPECT_EQ(lines, once);
    // Releasing forgets which ids were reported, so MTL_LAB is logged again after the reload and
    // becomes the third line.
    texts->releaseAll();
    ASSERT_TRUE(texts->initWithJsonText(table(rec("MTL_BASE", "城堡"))));
    EXPECT_STREQ(texts->getText("MTL_LAB"), " ");
    // Unhooked ahead of the size check, because a failing ASSERT returns from the test at once and
    // would leave the sink installed.
    engine::setLogSink(nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.back(), once.front());
}

TEST_F(TextManagerTest, RepeatedIdKeepsTheLaterTextAndSaysSo) {
    TextManager* texts = TextManager::getInstance();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(texts->initWithJsonText(table(rec("A", "first") + "," + rec("B", "b") + "," + rec("A", "second"))));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(texts->getText("A"), "second");
    EXPECT_EQ(out, "TextAsset : Overwrite ID=A\n");
}

TEST_F(TextManagerTest, TextWithoutAParamArrayLeavesOnlyNull) {
    // The last case is cut off before its closing brackets. Its one record is complete, yet
    // nothing of it may be kept.
    const std::string cases[] = {"", "not json", "[1,2]", "{\"Other\":[]}", "{\"ParamArray\":{\"a\":1}}",
                                 "{\"ParamArray\":\"x\"}", "{\"ParamArray\":[" + rec("A", "a")};
    for (const auto& text : cases) {
        TextManager* texts = TextManager::getInstance();
        // A good table is loaded again in every round, so that the checks below show the failed
        // load dropping it, and not merely finding nothing there.
        texts->initWithJsonText(table(rec("OLD", "old")));
        EXPECT_FALSE(texts->initWithJsonText(text)) << text;
        EXPECT_EQ(texts->size(), 1u) << text;
        EXPECT_TRUE(texts->isExist("NULL"));
        EXPECT_FALSE(texts->isExist("OLD"));
    }
}

TEST_F(TextManagerTest, RecordsOfTheWrongShapeAreSkippedOrBlank) {
    TextManager* texts = TextManager::getInstance();
    // The first five entries have no string "tid" and are skipped. A record with a good id but a
    // missing or numeric text is kept, with one space as its text.
    ASSERT_TRUE(texts->initWithJsonText(
        table("1, null, [\"tid\"], {\"txtString\":\"no id\"}, {\"tid\":5,\"txtString\":\"numeric id\"},"
              "{\"tid\":\"NOTEXT\"}, {\"tid\":\"NUMTEXT\",\"txtString\":7}, " +
              rec("OK", "ok"))));
    EXPECT_EQ(texts->size(), 4u);  // NULL, NOTEXT, NUMTEXT, OK
    EXPECT_STREQ(texts->getText("NOTEXT"), " ");
    EXPECT_STREQ(texts->getText("NUMTEXT"), " ");
    EXPECT_STREQ(texts->getText("OK"), "ok");
    // The numeric id 5 must not slip in as its digits, nor as a zero from a failed conversion.
    EXPECT_FALSE(texts->isExist("5"));
    EXPECT_FALSE(texts->isExist("0"));
}

TEST_F(TextManagerTest, AddedTablesOverrideEarlierIdsWithoutReleasing) {
    TextManager* texts = TextManager::getInstance();
    ASSERT_TRUE(texts->initWithJsonText(table(rec("A", "a") + "," + rec("B", "b"))));
    const std::string added = table(rec("B", "b2") + "," + rec("C", "c"));
    testing::internal::CaptureStdout();
    // The text is passed as a begin and end pointer. B is the only id in both tables, so it alone
    // is reported as overwritten.
    ASSERT_TRUE(texts->addWithJsonText(added.data(), added.data() + added.size()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TextAsset : Overwrite ID=B\n");
    EXPECT_STREQ(texts->getText("A"), "a");
    EXPECT_STREQ(texts->getText("B"), "b2");
    EXPECT_STREQ(texts->getText("C"), "c");
    const std::string bad = "nope";
    // A failed add leaves the table as it was, unlike a failed init, which empties it first.
    EXPECT_FALSE(texts->addWithJsonText(bad.data(), bad.data() + bad.size()));
    EXPECT_STREQ(texts->getText("A"), "a");
    texts->releaseAll();
    // Releasing removes the "NULL" entry too, so the size is 0 and not 1.
    EXPECT_EQ(texts->size(), 0u);
    EXPECT_FALSE(texts->isExist("NULL"));
}

TEST_F(TextManagerTest, FileThatCannotBeReadLeavesTheTableEmpty) {
    TextManager* texts = TextManager::getInstance();
    texts->initWithJsonText(table(rec("A", "a")));
    EXPECT_FALSE(texts->initWithJsonFile("missing_chs.json"));
    // An unreadable file leaves 0 entries, whereas text that was read but could not be used leaves
    // 1, the "NULL" entry.
    EXPECT_EQ(texts->size(), 0u);
    EXPECT_FALSE(texts->addWithJsonFile("missing_chs.json"));
    EXPECT_FALSE(texts->initWithJsonFile(nullptr));
}

TEST_F(TextManagerTest, PackagedTablesLoadInTheMasterDataOrder) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    TextManager* texts = TextManager::getInstance();
    // No id twice: each overwrite is a line on stdout, where the development
    // servers print their port first.
    testing::internal::CaptureStdout();
    // The init call has to come first, since it throws away whatever was loaded before; the other
    // two files are then merged in.
    ASSERT_TRUE(texts->initWithJsonFile("text_chs.json"));
    ASSERT_TRUE(texts->addWithJsonFile("sys_chs.json"));
    ASSERT_TRUE(texts->addWithJsonFile("tellun_chs.json"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_STREQ(texts->getTimeTextDay(), "日");
    EXPECT_STREQ(texts->getTimeTextHour(), "小时");
    EXPECT_STREQ(texts->getTimeTextMinute(), "分");
    EXPECT_STREQ(texts->getTimeTextSec(), "秒");
    EXPECT_STREQ(texts->getText("TIME_PAST_TIME2"), "%d分钟前");
    EXPECT_STREQ(texts->getText("DLT_ERR_CNCT_FAILED"), "连接失败，请检查网络后重试。");
    EXPECT_TRUE(texts->isExist("TELLUN_WELCOME"));
    EXPECT_TRUE(texts->isExist("NULL"));
}

TEST_F(TextManagerTest, ANewInstanceReplacesTheLiveOne) {
    TextManager* first = TextManager::getInstance();
    first->initWithJsonText(table(rec("A", "a")));
    // Constructing an object by hand is enough to make it the one getInstance returns. It starts
    // without the first one's texts.
    auto* second = new TextManager();
    EXPECT_EQ(TextManager::getInstance(), second);
    EXPECT_FALSE(second->isExist("A"));
    EXPECT_TRUE(second->Setup(Util::RESION_CODE_DEFAULT));
    // The destructor clears the singleton's pointer, so nothing is left pointing at the deleted
    // object.
    delete second;
    EXPECT_EQ(Singleton<TextManager>::mpInstance, nullptr);
}

class InfoManagerTest : public utiltest::StorageTest {};

TEST_F(InfoManagerTest, NoticesEndAtEndRecordsAndTrailingRecordsAreDropped) {
    InfoManager* info = InfoManager::getInstance();
    // A and B are closed by E1, whose text only contains "<end>" among other characters. The
    // record with tid "0" is left out, C and D are closed by E2, and E has no end record after it,
    // so it is lost. End records do not appear in the notices.
    ASSERT_TRUE(info->initWithJsonText(table(rec("A", "a") + "," + rec("B", "b") + "," + rec("E1", "—<end>—") + "," +
                                             rec("0", "never") + "," + rec("C", "c") + "," + rec("D", "d") + "," +
                                             rec("E2", "<end>") + "," + rec("E", "e"))));
    EXPECT_TRUE(info->getInfoDataList().empty());  // assembled only by parseText
    info->parseText();
    const auto& notices = info->getInfoDataList();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].texts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(notices[0].tids, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(notices[1].texts, (std::vector<std::string>{"c", "d"}));
    // Parsing again rebuilds the list; appending would give 4 notices.
    info->parseText();
    EXPECT_EQ(info->getInfoDataList().size(), 2u);
}

TEST_F(InfoManagerTest, RecordsAreKeyedByPositionInEachManagersFormat) {
    // In the text table the second X would overwrite the first. Here the key is a prefix and the
    // record's index in at least five digits, so both survive and the record's own tid finds
    // nothing. The spelling "campain" is part of the key.
    const std::string text = table(rec("X", "first") + "," + rec("X", "second"));
    InfoManager::getInstance()->initWithJsonText(text);
    UpdateInfoManager::getInstance()->initWithJsonText(text);
    CampaignInfoManager::getInstance()->initWithJsonText(text);
    EXPECT_STREQ(InfoManager::getInstance()->getText("info_00000"), "first");
    EXPECT_STREQ(InfoManager::getInstance()->getText("info_00001"), "second");
    EXPECT_STREQ(UpdateInfoManager::getInstance()->getText("update_info_00001"), "second");
    EXPECT_STREQ(CampaignInfoManager::getInstance()->getText("campain_info_00000"), "first");
    EXPECT_STREQ(InfoManager::getInstance()->getText("X"), " ");
    EXPECT_EQ(InfoManager::getInstance()->getText(nullptr), nullptr);
    EXPECT_STREQ(InfoManager::getInstance()->getText("NULL"), " ");
}

TEST_F(InfoManagerTest, MoreThanAHundredThousandRecordsKeepFileOrder) {
    std::string records;
    // The indexes run from 0 to 100000, and the last one no longer fits in five digits. Compared
    // as strings, "info_100000" sorts right after "info_10000", so gathering in key order would
    // meet the end record after 10001 texts and drop the rest, "last" included.
    const int count = 100001;
    // The usual record takes 27 characters and a comma, so 32 each is enough to avoid regrowth.
    records.reserve(static_cast<size_t>(count) * 32);
    for (int i = 0; i < count; ++i) {
        if (i) records += ",";
        records += i == count - 1 ? rec("Z", "<end>") : rec("T", i == count - 2 ? "last" : (i == 0 ? "first" : "m"));
    }
    InfoManager* info = InfoManager::getInstance();
    ASSERT_TRUE(info->initWithJsonText(table(records)));
    info->parseText();
    ASSERT_EQ(info->getInfoDataList().size(), 1u);
    const auto& texts = info->getInfoDataList()[0].texts;
    ASSERT_EQ(texts.size(), static_cast<size_t>(count - 1));
    EXPECT_EQ(texts.front(), "first");
    EXPECT_EQ(texts.back(), "last");
}

TEST_F(InfoManagerTest, PackagedNoticeFilesAndFailures) {
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
    ASSERT_TRUE(InfoManager::getInstance()->initWithJsonFile("info_jpn.json"));
    // No parseText call is needed here, as loading from a file assembles the notices itself.
    EXPECT_EQ(InfoManager::getInstance()->getInfoDataList().size(), 2u);
    ASSERT_TRUE(UpdateInfoManager::getInstance()->initWithJsonFile("update_info_jpn.json"));
    EXPECT_EQ(UpdateInfoManager::getInstance()->getInfoDataList().size(), 1u);
    ASSERT_TRUE(CampaignInfoManager::getInstance()->initWithJsonFile("campaign_info_jpn.json"));
    ASSERT_EQ(CampaignInfoManager::getInstance()->getInfoDataList().size(), 2u);
    EXPECT_EQ(CampaignInfoManager::getInstance()->getInfoDataList()[1].tids,
              (std::vector<std::string>{"CAMPAIGN_TITLE_2", "CAMPAIGN_CATEGORY_2", "CAMPAIGN_DATE_2", "CAMPAIGN_BODY_2",
                                        "CAMPAIGN_BODY_2_2"}));

    EXPECT_FALSE(InfoManager::getInstance()->initWithJsonFile("missing.json"));
    // The two notices of the earlier load must not outlive a failed one.
    EXPECT_TRUE(InfoManager::getInstance()->getInfoDataList().empty());
    EXPECT_FALSE(InfoManager::getInstance()->initWithJsonText(std::string("{\"x\":1}")));
    EXPECT_STREQ(InfoManager::getInstance()->getText("NULL"), " ");
}

TEST_F(InfoManagerTest, TimeTextsComeFromTheTextTable) {
    EXPECT_STREQ(InfoManager::getInstance()->getTimeTextDay(), " ");
    // Only the text table is loaded; the notice managers hold no records of their own in this
    // test.
    TextManager::getInstance()->initWithJsonText(table(rec("TIME_DAY", "日") + "," + rec("TIME_SEC", "秒")));
    EXPECT_STREQ(InfoManager::getInstance()->getTimeTextDay(), "日");
    EXPECT_STREQ(UpdateInfoManager::getInstance()->getTimeTextSec(), "秒");
}

}  // namespace
