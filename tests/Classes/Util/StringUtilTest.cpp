/*
 * Runs the string helpers on tables of inputs and on small sprite sheet files written to a
 * temporary directory. The split and replace tests loop over rows of arguments and expected
 * results, so a new case is one more row. Two habits of the helpers are told apart by starting
 * from vectors that already hold something: split drops the old contents, while the functions that
 * gather names append to them.
 */
#include "Util/StringUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using Util::StringUtil;
using Strings = std::vector<std::string>;

TEST(StringUtilTest, SplitKeepsEmptyPiecesAndTheRestAfterTheLastSeparator) {
    struct Row {
        const char* text;
        const char* separator;
        Strings pieces;
    };
    // An empty text gives no pieces at all, not one empty piece, while an empty separator gives
    // the whole text back. Matches are taken from the left: in "a:::b" the "::" at index 1 is the
    // cut, which leaves ":b".
    const Row rows[] = {
        {"", ",", {}},
        {"a", ",", {"a"}},
        {"a,", ",", {"a", ""}},
        {",a", ",", {"", "a"}},
        {",", ",", {"", ""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {"1,2,3,4,5", ",", {"1", "2", "3", "4", "5"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"a:::b", "::", {"a", ":b"}},
        {"abc", "abcd", {"abc"}},
        {"abc", "", {"abc"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.text) + " at " + r.separator);
        // Leftovers that split has to clear; if it appended, the vector would not equal the row's
        // pieces.
        Strings out = {"left", "over"};
        EXPECT_EQ(StringUtil::split(out, r.text, r.separator), static_cast<int>(r.pieces.size()));
        EXPECT_EQ(out, r.pieces);
        EXPECT_EQ(StringUtil::split(r.text, r.separator), r.pieces);
    }
}

TEST(StringUtilTest, ReplaceRescansFromEachReplacement) {
    struct Row {
        const char* text;
        const char* find;
        const char* replacement;
        int count;
        const char* result;
    };
    // The count is the number of replacements made, rescans included. "abbb" with "ab" to "a" goes
    // to "abb", "ab" and "a", so 3. In "xaab" the match at index 2 gives "xab", whose new "ab"
    // starts at index 1, before the replacement, and stays.
    const Row rows[] = {
        {"0123e4567-e89b-12d3-a456-426614174000", "-", "", 4, "0123e4567e89b12d3a456426614174000"},
        {"{\n\"a\": 1\n}\n", "\n", "", 3, "{\"a\": 1}"},
        {"abc", "x", "y", 0, "abc"},
        {"", "x", "y", 0, ""},
        {"aaa", "a", "b", 3, "bbb"},
        {"a-b-c", "-", "+", 2, "a+b+c"},
        // What a replacement makes up with what follows is found again.
        {"abb", "ab", "a", 2, "a"},
        {"abbb", "ab", "a", 3, "a"},
        {"xaab", "ab", "b", 1, "xab"},  // not what it makes up with what precedes
        // A replacement that holds the pattern is not searched again (it would never end).
        {"a", "a", "aa", 1, "aa"},
        {"a-b-c", "-", "--", 2, "a--b--c"},
        {"aXa", "a", "bab", 2, "babXbab"},
        {"abc", "", "x", 0, "abc"},
    };
    for (const Row& r : rows) {
        std::string text = r.text;
        EXPECT_EQ(StringUtil::replace(text, r.find, r.replacement), r.count) << r.text;
        EXPECT_EQ(text, r.result) << r.text;
    }
}

TEST(StringUtilTest, MatchHeaderAppendsNamesWithThePrefix) {
    const Strings frames = {"btn_ok.png", "btn_no.png", "bt.png", "icon_btn.png", "btn"};
    Strings out = {"kept"};
    // The result counts the names added, not the vector's size: 3 here, though "kept" makes it 4
    // long. A name equal to the prefix counts, one that holds it further on does not.
    EXPECT_EQ(Util::GetMatchHeaderString(out, frames, "btn"), 3);
    EXPECT_EQ(out, (Strings{"kept", "btn_ok.png", "btn_no.png", "btn"}));
    EXPECT_EQ(Util::GetMatchHeaderString(out, frames, "zzz"), 0);
    Strings all;
    EXPECT_EQ(Util::GetMatchHeaderString(all, frames, ""), 5);
}

TEST(StringUtilTest, SheetFrameNamesInFileOrderAndTheirTitles) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dir[] = "/tmp/sheetnames-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string sheet = std::string(dir) + "/s.plist";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is parsed.
    std::ofstream(sheet) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
                            "<key>z_last.png</key><dict/><key>a.b.png</key><dict/><key>plain</key><dict/>"
                            "</dict><key>metadata</key><dict/></dict></plist>";
    const std::string noFrames = std::string(dir) + "/n.plist";
    std::ofstream(noFrames) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>";

    Strings names = {"kept"};
    EXPECT_EQ(Util::GetPlistFramesNameArray(names, sheet.c_str()), 3);
    EXPECT_EQ(names, (Strings{"kept", "z_last.png", "a.b.png", "plain"}));
    Strings titles;
    EXPECT_EQ(Util::GetPlistFramesTitleArray(titles, sheet.c_str()), 3);
    // The title ends at the first dot, so "a.b.png" becomes "a", not "a.b".
    EXPECT_EQ(titles, (Strings{"z_last", "a", "plain"}));
    Strings none;
    EXPECT_EQ(Util::GetPlistFramesNameArray(none, (std::string(dir) + "/missing.plist").c_str()), 0);
    EXPECT_EQ(Util::GetPlistFramesNameArray(none, noFrames.c_str()), 0);
    EXPECT_EQ(Util::GetPlistFramesNameArray(none, nullptr), 0);
    EXPECT_TRUE(none.empty());
    // rmdir removes only an empty directory, so both files go first.
    std::remove(sheet.c_str());
    std::remove(noFrames.c_str());
    ::rmdir(dir);
}
