/*
 * Tests the table of the memory leak detector and the text report made from it. Records are added
 * by hand with invented file names, so the tests know each row in advance. The flags given to
 * InitializeMemoryLeakDetector__ decide whether new records are taken and what the report shows.
 * Setting them again keeps the existing records, so a test can add under one set of flags and
 * report under another. Table, flags and log sink are global, which is why the fixture resets them
 * around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "shared/smartnew/smartnew.h"

namespace {

std::vector<std::string>* gLogLines = nullptr;
// The sink is a plain function and cannot capture a test's local vector, so it goes through the
// global pointer and drops lines while that is null.
void captureLog(const char* line) {
    if (gLogLines) gLogLines->push_back(line);
}

class LeakReport : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        // Ending the detector writes log lines of its own. It runs here before any test has
        // installed a sink, so they do not appear in a test's captured lines.
        TerminateMemoryLeakDetector__();
        // With these flags records are taken and rows are listed, which is what most tests below
        // start from.
        InitializeMemoryLeakDetector__(3);
    }
    void TearDown() override {
        // The sink goes first and the reset last: gLogLines may still point at a vector local to
        // the finished test, and a line logged during the reset would write to it.
        engine::setLogSink(nullptr);
        gLogLines = nullptr;
        engine::resetAllState();
    }
    static std::size_t count(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // The search moves on by one character, so overlapping matches count too: "!!" is found 3
        // times in "!!!!".
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // One array gives the blocks a known address order. The size passed with a record may exceed
    // the 8 bytes as long as the block is not dumped.
    char blocks_[30][8] = {};
};

TEST_F(LeakReport, EmptyWhenNeitherListingNorReportIsOn) {
    for (unsigned long long flags : {0ULL, 1ULL, 8ULL, 9ULL}) {
        InitializeMemoryLeakDetector__(flags);
        EXPECT_EQ(CollectMemoryLeakReport__(100), "ALLOCATE INFORMATION EMPTY!\n");
    }
}

TEST_F(LeakReport, ListsRecordsInAddressOrder) {
    // The higher address is added first, so a report in order of insertion would fail.
    AddMemoryLeakRecord__(blocks_[2], 8, true, "b.cpp", 20, "second");
    AddMemoryLeakRecord__(blocks_[1], 300, false, "a.cpp", 7, "first");
    const std::string report = CollectMemoryLeakReport__(100);

    EXPECT_NE(report.find("!!!! Allocate place of      2 !!!! collect time "), std::string::npos);
    // The size appears in decimal and hex (300 is 0x012C), followed by p for a record added with
    // false and a for one added with true. The file name is padded to 32 columns: 5 characters and
    // 27 spaces.
    const std::regex row(R"(\| 0x[0-9a-f]{12} \|  300\(0x012C\)\(p\) \| a\.cpp {27}:   7 \| first {10}\| )"
                         R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{6} \|\n)");
    EXPECT_TRUE(std::regex_search(report, row)) << report;
    const std::size_t first = report.find("a.cpp");
    const std::size_t second = report.find("b.cpp");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_NE(report.find("(0x0008)(a)"), std::string::npos);
    // The total is 300 + 8 = 308, which is 0x134.
    EXPECT_NE(report.find("!!!! accumulated size of: 0x00000134(308)\n"), std::string::npos);
    EXPECT_NE(report.find("!!!! Allocate place of      2 !! DONE !!!! collect time "), std::string::npos);
    EXPECT_EQ(count(report, "ALLOCATE INFORMATION (pid: "), 2u);
    // The closing line is 80 marks and a newline, 81 characters, so a last match at size - 81
    // means that nothing follows it.
    EXPECT_EQ(report.rfind(std::string(80, '!') + "\n"), report.size() - 81);
}

TEST_F(LeakReport, StopsAfterMaxRowsWithTheRemainder) {
    for (int i = 0; i < 3; ++i) AddMemoryLeakRecord__(blocks_[i], 4, false, "f.cpp", i, "fn");
    const std::string report = CollectMemoryLeakReport__(2);
    EXPECT_EQ(count(report, "f.cpp"), 2u);
    EXPECT_NE(report.find("+- ... remain:       1 /       3 ......\n"), std::string::npos);
    // The total covers the rows printed, 2 * 4 = 8, and leaves out the remaining record.
    EXPECT_NE(report.find("accumulated size of: 0x00000008(8)"), std::string::npos);
}

TEST_F(LeakReport, RepeatsTheHeaderEvery25Rows) {
    // With 26 rows there is exactly one past the limit, so the header appears twice and the count
    // line once.
    for (int i = 0; i < 26; ++i) AddMemoryLeakRecord__(blocks_[i], 1, false, "g.cpp", i, "fn");
    const std::string report = CollectMemoryLeakReport__(1000);
    EXPECT_EQ(count(report, "+ numof    25 "), 1u);
    EXPECT_EQ(count(report, "| Address "), 2u);
    EXPECT_EQ(count(report, "g.cpp"), 26u);
}

TEST_F(LeakReport, ReportBitWithoutListingHasNoRows) {
    AddMemoryLeakRecord__(blocks_[0], 4, false, "h.cpp", 1, "fn");
    InitializeMemoryLeakDetector__(kMemoryLeakReport);
    const std::string report = CollectMemoryLeakReport__(100);
    EXPECT_EQ(report.find("h.cpp"), std::string::npos);
    EXPECT_NE(report.find("Allocate place of      1"), std::string::npos);
    // The record is still counted in the heading, but sizes are added up row by row, so without
    // rows the total is 0.
    EXPECT_NE(report.find("accumulated size of: 0x00000000(0)"), std::string::npos);
}

TEST_F(LeakReport, DumpBitDumpsEachBlock) {
    // The text fills all 8 bytes with no terminator, so the dump has to go by the recorded size.
    std::memcpy(blocks_[0], "LEAKDATA", 8);
    AddMemoryLeakRecord__(blocks_[0], 8, false, "d.cpp", 1, "fn");
    InitializeMemoryLeakDetector__(kMemoryLeakExtraction | kMemoryLeakListTable | kMemoryLeakDumpBlocks);
    const std::string report = CollectMemoryLeakReport__(100);
    EXPECT_NE(report.find("  0x00000000: 4c 45 41 4b 44 41 54 41 "), std::string::npos) << report;
    EXPECT_NE(report.find("LEAKDATA]\n"), std::string::npos);
}

TEST_F(LeakReport, ExtractionOffIgnoresNewRecordsAndCollectRestoresFlags) {
    InitializeMemoryLeakDetector__(kMemoryLeakListTable);
    EXPECT_FALSE(IsExtraction__());
    AddMemoryLeakRecord__(blocks_[0], 4, false, "x.cpp", 1, "fn");
    EXPECT_EQ(CountMemoryLeakRecords__(), 0u);
    CollectMemoryLeakReport__(10);
    EXPECT_EQ(GetMemoryLeakDetectorFlags__(), kMemoryLeakListTable);
    AddMemoryLeakRecord__(nullptr, 4, false, "x.cpp", 1, "fn");
    // The null address above was ignored with extraction off. Turning it on again shows that null
    // is refused for its own sake.
    InitializeMemoryLeakDetector__(3);
    AddMemoryLeakRecord__(nullptr, 4, false, "x.cpp", 1, "fn");
    EXPECT_EQ(CountMemoryLeakRecords__(), 0u);
}

TEST_F(LeakReport, RemoveAndTerminateEmptyTheTable) {
    std::vector<std::string> lines;
    gLogLines = &lines;
    engine::setLogSink(captureLog);
    AddMemoryLeakRecord__(blocks_[0], 4, false, "x.cpp", 1, "fn");
    AddMemoryLeakRecord__(blocks_[1], 4, false, "x.cpp", 2, "fn");
    EXPECT_TRUE(RemoveMemoryLeakRecord__(blocks_[0]));
    // The record is already gone, so a second removal reports false and leaves the other record
    // alone.
    EXPECT_FALSE(RemoveMemoryLeakRecord__(blocks_[0]));
    EXPECT_EQ(CountMemoryLeakRecords__(), 1u);
    TerminateMemoryLeakDetector__();
    EXPECT_EQ(CountMemoryLeakRecords__(), 0u);
    EXPECT_EQ(lines, (std::vector<std::string>{"+++ pre calling", "+++ call done"}));
}

TEST_F(LeakReport, EngineResetRestoresTheStartState) {
    InitializeMemoryLeakDetector__(kMemoryLeakExtraction);
    AddMemoryLeakRecord__(blocks_[0], 4, false, "x.cpp", 1, "fn");
    engine::resetAllState();
    EXPECT_EQ(GetMemoryLeakDetectorFlags__(), 3u);
    EXPECT_EQ(CountMemoryLeakRecords__(), 0u);
}

TEST_F(LeakReport, PrintsTheReportLineByLine) {
    std::vector<std::string> lines;
    gLogLines = &lines;
    engine::setLogSink(captureLog);
    InitializeMemoryLeakDetector__(0);
    MemoryLeakReport__(10);
    // The report's final newline ends the line and does not produce an empty one after it.
    EXPECT_EQ(lines, (std::vector<std::string>{"ALLOCATE INFORMATION EMPTY!"}));
}

}  // namespace
