/*
 * Feeds JSON text to the sound bank and sound project parsers and checks what they store, what
 * they refuse and what the error says. Bank cases go through two small helpers, one wrapping cue
 * text in a valid envelope and one passing the string's bytes and length to the parser. Refusals
 * run from a table that pairs each text with a fragment the error must contain. The last test
 * reads the sample banks from disk and compares ids and names across them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "audio/SoundBank.h"

namespace {

bool parseBank(const std::string& text, audio::SoundBank* bank, std::string* error) {
    return audio::parseSoundBank(text.data(), text.size(), bank, error);
}

// The cue text goes in raw, so callers supply the commas between cues, and an empty string gives
// an empty array. Since the envelope is valid, a refusal of such text comes from the cue itself.
std::string bank(const std::string& cues) { return "{\"format\":\"acb\",\"version\":1,\"cues\":[" + cues + "]}"; }

TEST(SoundBankTest, ReadsCuesInFileOrderWithDefaults) {
    audio::SoundBank b;
    std::string error;
    ASSERT_TRUE(parseBank(bank("{\"id\":7,\"name\":\"BGM_TITLE\",\"length\":90000,\"loop\":true},"
                               "{\"id\":3,\"name\":\"SE_TAP_VOICE1\",\"extra\":[1,2]}"),
                          &b, &error))
        << error;
    // Id 7 comes before id 3 in the text, so a parser that sorted by id would fail here.
    ASSERT_EQ(b.cues.size(), 2u);
    EXPECT_EQ(b.cues[0].id, 7);
    EXPECT_EQ(b.cues[0].name, "BGM_TITLE");
    EXPECT_EQ(b.cues[0].lengthMs, 90000);
    EXPECT_TRUE(b.cues[0].loop);
    // The second cue gives neither length nor loop and gets 1000 ms and false. Its unknown "extra"
    // key is ignored, not refused.
    EXPECT_EQ(b.cues[1].lengthMs, 1000);
    EXPECT_FALSE(b.cues[1].loop);
    // The lookups must return the address of the element inside the vector, not of a copy, so a
    // result is good only while cues is not resized.
    EXPECT_EQ(b.findByName("SE_TAP_VOICE1"), &b.cues[1]);
    EXPECT_EQ(b.findById(7), &b.cues[0]);
    EXPECT_EQ(b.findById(8), nullptr);
    EXPECT_EQ(b.findByName("se_tap_voice1"), nullptr);
}

TEST(SoundBankTest, EmptyCueListIsABank) {
    audio::SoundBank b;
    EXPECT_TRUE(parseBank(bank(""), &b, nullptr));
    EXPECT_TRUE(b.cues.empty());
}

TEST(SoundBankTest, RefusesWhatIsNotOurFormatAndSaysWhy) {
    // One 256-character name must be too long to accept.
    const std::string longName(256, 'A');
    // Each case breaks one rule, and why is only a fragment of the message, so wording around it
    // may change. The id 2147483648 is one above the largest 32-bit signed int, which catches a
    // value that would wrap to a negative id.
    const struct {
        std::string text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"not json", "not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {"{\"format\":\"acb\",\"version\":1,\"cues\":[{\"id\":1,\"name\":\"A\"}]", "not valid JSON"},
        {"{\"format\":\"acb\",\"version\":1,} ", "not valid JSON"},
        {"{\"version\":1,\"cues\":[]}", "\"format\""},
        {"{\"format\":\"acf\",\"version\":1,\"cues\":[]}", "\"format\""},
        {"{\"format\":\"acb\",\"version\":2,\"cues\":[]}", "\"version\""},
        {"{\"format\":\"acb\",\"version\":\"1\",\"cues\":[]}", "\"version\""},
        {"{\"format\":\"acb\",\"version\":1}", "\"cues\""},
        {"{\"format\":\"acb\",\"version\":1,\"cues\":{}}", "\"cues\""},
        {bank("7"), "not an object"},
        {bank("{\"name\":\"A\"}"), "\"id\""},
        {bank("{\"id\":-1,\"name\":\"A\"}"), "\"id\""},
        {bank("{\"id\":2147483648,\"name\":\"A\"}"), "\"id\""},
        {bank("{\"id\":1.5,\"name\":\"A\"}"), "\"id\""},
        {bank("{\"id\":\"1\",\"name\":\"A\"}"), "\"id\""},
        {bank("{\"id\":1}"), "\"name\""},
        {bank("{\"id\":1,\"name\":\"\"}"), "\"name\""},
        {bank("{\"id\":1,\"name\":\"" + longName + "\"}"), "\"name\""},
        {bank("{\"id\":1,\"name\":\"A\\u0000B\"}"), "\"name\""},
        {bank("{\"id\":1,\"name\":7}"), "\"name\""},
        {bank("{\"id\":1,\"name\":\"A\",\"length\":-5}"), "\"length\""},
        {bank("{\"id\":1,\"name\":\"A\",\"length\":null}"), "\"length\""},
        {bank("{\"id\":1,\"name\":\"A\",\"loop\":1}"), "\"loop\""},
        {bank("{\"id\":1,\"name\":\"A\"},{\"id\":1,\"name\":\"B\"}"), "twice"},
        {bank("{\"id\":1,\"name\":\"A\"},{\"id\":2,\"name\":\"A\"}"), "twice"},
        {"{\"format\":\"acb\",\"version\":1,\"cues\":" + std::string(200, '[') + std::string(200, ']') + "}",
         "nested too deeply"},
    };
    for (const auto& c : cases) {
        audio::SoundBank b;
        // Starting with one cue exposes a parser that clears or appends to the output before it
        // knows the whole text is good: the count would become 0 or 2.
        b.cues.push_back(audio::CueDefinition());
        std::string error;
        EXPECT_FALSE(parseBank(c.text, &b, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(b.cues.size(), 1u) << "a refused file leaves the output alone: " << c.text;
    }
}

TEST(SoundBankTest, ReadsAProjectFileWithOrWithoutControls) {
    const std::string text =
        "{\"format\":\"acf\",\"version\":1,\"aisacControls\":[{\"id\":0,\"name\":\"Env\"},{\"id\":4,\"name\":\"Far\"}]}";
    audio::SoundProject project;
    ASSERT_TRUE(audio::parseSoundProject(text.data(), text.size(), &project, nullptr));
    ASSERT_EQ(project.aisacControls.size(), 2u);
    EXPECT_EQ(project.aisacControls[1].id, 4);
    EXPECT_EQ(project.aisacControls[1].name, "Far");

    // The same project object still holds two controls from the first parse, so the empty list
    // below shows that a parse replaces old contents.
    const std::string bare = "{\"format\":\"acf\",\"version\":1}";
    EXPECT_TRUE(audio::parseSoundProject(bare.data(), bare.size(), &project, nullptr));
    EXPECT_TRUE(project.aisacControls.empty());

    const std::string refused[] = {
        "{\"format\":\"acb\",\"version\":1}",
        "{\"format\":\"acf\",\"version\":1,\"aisacControls\":{}}",
        "{\"format\":\"acf\",\"version\":1,\"aisacControls\":[{\"id\":0,\"name\":\"A\"},{\"id\":0,\"name\":\"B\"}]}",
        "{\"format\":\"acf\",\"version\":1,\"aisacControls\":[{\"id\":0}]}",
    };
    for (const std::string& t : refused) {
        std::string error;
        EXPECT_FALSE(audio::parseSoundProject(t.data(), t.size(), &project, &error)) << t;
        EXPECT_FALSE(error.empty()) << t;
    }
}

TEST(SoundBankTest, TheSampleBanksReadAndKeepTheirIdsApart) {
    const char* names[] = {"common.acb", "Main.acb", "Sub1.acb", "Sub2.acb", "Sub3.acb",
                           "Sub4.acb",   "Sub5.acb", "Sub6.acb", "Sub7.acb"};
    // Both sets live outside the loop, so they gather ids and names over all nine banks.
    std::set<int> ids;
    std::set<std::string> cues;
    for (const char* name : names) {
        const std::string path = std::string(PROJECT_RESOURCES_DIR) + "/" + name;
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        std::string text;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
        audio::SoundBank b;
        std::string error;
        ASSERT_TRUE(parseBank(text, &b, &error)) << name << ": " << error;
        EXPECT_FALSE(b.cues.empty()) << name;
        for (const auto& cue : b.cues) {
            EXPECT_GT(cue.id, 0) << cue.name;
            // insert().second is false when the value was already there. A repeat within one bank
            // is refused by the parser earlier, so a failure here points at two different banks.
            EXPECT_TRUE(ids.insert(cue.id).second) << "id " << cue.id << " in two banks";
            EXPECT_TRUE(cues.insert(cue.name).second) << cue.name << " in two banks";
        }
    }
}

}  // namespace
