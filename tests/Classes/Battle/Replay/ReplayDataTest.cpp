/*
 * Builds saved battle recordings byte by byte and checks that ReplayData writes, packs, loads and
 * refuses them as expected. Small writers put little-endian numbers at fixed offsets, and from
 * them come a plain form (24-byte header, table of u16 lengths, joined texts) and a compressed
 * form (12-byte header, zlib stream of the plain form). The saving tests compare output with those
 * bytes. The loading tests feed back good or deliberately spoiled bytes and then look at the list
 * that remains. The rest covers the append rules, the users read from a leading join command, and
 * how long the compressed form stays valid as the list changes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Battle/Protocol/ReplayData.h"
#include "engine/base/Log.h"
#include "support/JsonText.h"

namespace {

using Battle::ReplayData;
using Bytes = std::vector<uint8_t>;

// Writes the low 16 bits of v, low byte first, so 0xbeef is stored as ef be. The vector is not
// grown, so it must already reach past at + 1.
void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t get32(const Bytes& b, size_t at) {
    // The bytes promote to int before shifting. The top one is cast first because a value of 0x80
    // or more shifted by 24 does not fit a signed int.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Recording has to be switched on before the first append, since appends are refused while it is
// off. EXPECT is used because ASSERT cannot return from a function that yields a value.
ReplayData recording(const std::vector<std::string>& texts) {
    ReplayData data;
    data.setRecEnabled(true);
    for (const std::string& t : texts) EXPECT_TRUE(data.appendTextProtocolToRec(t));
    return data;
}

std::vector<std::string> textsOf(const ReplayData& data) {
    std::vector<std::string> out;
    for (size_t i = 0; i < data.getProtocolCount(); ++i) out.push_back(data.getProtocolString(i));
    return out;
}

// compressBound gives the worst-case size to allocate; compress then overwrites length with the
// real size, and the buffer is cut to it. Comparing this stream byte for byte with the one under
// test relies on both using the same zlib settings.
Bytes zlibCompress(const Bytes& plain) {
    uLongf length = compressBound(plain.size());
    Bytes out(length);
    EXPECT_EQ(compress(out.data(), &length, plain.data(), plain.size()), Z_OK);
    out.resize(length);
    return out;
}

// The compressed form of `plain` as a reader expects it.
Bytes compressedForm(const Bytes& plain, const Bytes& stream) {
    // Of plain only the size is used, while the stream is copied as it is. A caller can therefore
    // pair a stream with a different plain buffer to make the header disagree with what inflates.
    Bytes out(12);
    put32(out, 0, static_cast<uint32_t>(12 + stream.size()));
    put16(out, 4, 12);
    out[6] = 'z';
    out[7] = 'c';
    put32(out, 8, static_cast<uint32_t>(plain.size()));
    out.insert(out.end(), stream.begin(), stream.end());
    return out;
}

// "ab" and "xyz" written out by hand.
const Bytes kTwoTextsPlain = {
    33, 0, 0, 0,   // total size 24 + 4 + 5
    24, 0,         // header size
    'c', 'd',      // magic
    0, 0, 0, 0,    // version, reserved
    2, 0, 0, 0,    // count
    24, 0, 0, 0,   // length table
    28, 0, 0, 0,   // texts
    2, 0, 3, 0,    // lengths
    'a', 'b', 'x', 'y', 'z',
};

TEST(ReplayData, PlainFormOfTwoTextsIsExactlyTheHandBuiltBytes) {
    ReplayData data = recording({"ab", "xyz"});
    ASSERT_EQ(data.getSourceSaveDataSize(), kTwoTextsPlain.size());
    EXPECT_EQ(data.getSaveDataSize(), kTwoTextsPlain.size());
    // The buffer is larger than the 33 bytes needed and filled with 0xEE, so a write beyond the
    // form would show.
    Bytes out(64, 0xEE);
    ASSERT_TRUE(data.getSaveData(out.data(), out.size()));
    EXPECT_EQ(Bytes(out.begin(), out.begin() + kTwoTextsPlain.size()), kTwoTextsPlain);
    EXPECT_EQ(out[kTwoTextsPlain.size()], 0xEE);  // nothing written past the form
    EXPECT_EQ(data.getSaveDataBytes(), kTwoTextsPlain);
}

TEST(ReplayData, CompressedFormIsHeaderThenZlibStreamOfThePlainForm) {
    ReplayData data = recording({"ab", "xyz"});
    const Bytes stream = zlibCompress(kTwoTextsPlain);
    // The result counts the zlib stream alone, without the 12-byte header that the saved form puts
    // in front of it.
    EXPECT_EQ(data.compressAppendedData(), stream.size());
    ASSERT_TRUE(data.hasCompressedData());
    const Bytes expected = compressedForm(kTwoTextsPlain, stream);
    // Once a compressed form exists, the getSaveData calls switch to it; the getSourceSaveData
    // calls stay with the plain form.
    EXPECT_EQ(data.getSaveDataSize(), expected.size());
    EXPECT_EQ(data.getSaveDataBytes(), expected);
    // The plain form is still there to be had.
    Bytes plain(kTwoTextsPlain.size());
    ASSERT_TRUE(data.getSourceSaveData(plain.data(), plain.size()));
    EXPECT_EQ(plain, kTwoTextsPlain);
}

// The size is 24 for the header, 3 * 2 for the lengths and 10 + 20 + 30 for the texts, which makes
// 90. The table starts at 24 and the texts at 24 + 6 = 30.
TEST(ReplayData, ThreeTextsOfTenTwentyThirtyMakeNinetyBytesAndLoadBack) {
    const std::vector<std::string> texts = {std::string(10, 'a'), std::string(20, 'b'), std::string(30, 'c')};
    ReplayData data = recording(texts);
    const Bytes plain = data.getSaveDataBytes();
    ASSERT_EQ(plain.size(), 90u);
    EXPECT_EQ(get32(plain, 0), 90u);
    EXPECT_EQ(get32(plain, 12), 3u);
    EXPECT_EQ(get32(plain, 16), 24u);
    EXPECT_EQ(get32(plain, 20), 30u);

    ASSERT_GT(data.compressAppendedData(), 0u);
    // The plain bytes had to be fetched before compressing, because the same call now returns the
    // compressed form.
    const Bytes packed = data.getSaveDataBytes();
    EXPECT_EQ(get32(packed, 0), packed.size());
    EXPECT_EQ(get32(packed, 8), 90u);

    for (const Bytes* form : {&plain, &packed}) {
        ReplayData loaded;
        ASSERT_TRUE(loaded.setSaveData(form->data(), form->size())) << loaded.getLastError();
        EXPECT_EQ(textsOf(loaded), texts);
        // The total length counts text bytes only, so it is 60 whichever form was loaded, while
        // the source size is again the full 90.
        EXPECT_EQ(loaded.getTotalLength(), 60u);
        EXPECT_EQ(loaded.getSourceSaveDataSize(), 90u);
    }
}

// With nothing recorded the writer gives size 0 instead of a bare 24-byte header, although the
// loader accepts such a header as a list of no texts.
TEST(ReplayData, EmptyListHasNoSavedForm) {
    ReplayData data;
    data.setRecEnabled(true);
    Bytes out(64);
    EXPECT_EQ(data.getSourceSaveDataSize(), 0u);
    EXPECT_EQ(data.getSaveDataSize(), 0u);
    EXPECT_FALSE(data.getSaveData(out.data(), out.size()));
    EXPECT_FALSE(data.getSourceSaveData(out.data(), out.size()));
    EXPECT_EQ(data.compressAppendedData(), 0u);
    EXPECT_FALSE(data.hasCompressedData());
    EXPECT_TRUE(data.getSaveDataBytes().empty());
    EXPECT_FALSE(data.isEffective());
}

TEST(ReplayData, SavingRefusesMissingOrSmallBuffers) {
    ReplayData data = recording({"ab", "xyz"});
    Bytes out(kTwoTextsPlain.size() - 1, 0xEE);
    EXPECT_FALSE(data.getSaveData(nullptr, 100));
    EXPECT_FALSE(data.getSaveData(out.data(), out.size()));
    // The filler must survive untouched: a buffer one byte short is refused before anything is
    // copied, not after a partial write.
    EXPECT_EQ(out, Bytes(out.size(), 0xEE));
    data.compressAppendedData();
    // The size is asked for again because the required length is now that of the compressed form.
    Bytes small(data.getSaveDataSize() - 1);
    EXPECT_FALSE(data.getSaveData(small.data(), small.size()));
    EXPECT_FALSE(data.getLastError().empty());
}

TEST(ReplayData, AppendingRules) {
    struct Case {
        const char* name;
        bool recording;
        size_t length;
        bool accepted;
    };
    const Case cases[] = {
        {"recording off", false, 5, false},
        {"empty text", true, 0, false},
        {"one byte", true, 1, true},
        {"longest a u16 holds", true, 65535, true},
        {"one past a u16", true, 65536, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayData data;
        data.setRecEnabled(c.recording);
        const std::string text(c.length, 'q');
        EXPECT_EQ(data.appendTextProtocolToRec(text), c.accepted);
        // Both append routes get the same text and must agree, so an accepted case leaves two
        // entries. For 65535 bytes the total length is 131070.
        EXPECT_EQ(data.appendBineryProtocolToRec(text.data(), text.size()), c.accepted);
        EXPECT_EQ(data.getProtocolCount(), c.accepted ? 2u : 0u);
        EXPECT_EQ(data.getTotalLength(), c.accepted ? 2 * c.length : 0u);
        if (!c.accepted) {
            EXPECT_FALSE(data.getLastError().empty());
        }
    }
    // A fresh object starts from an empty list, so the loop below fills it exactly to the limit
    // and the next append is the first one too many.
    ReplayData data;
    data.setRecEnabled(true);
    EXPECT_FALSE(data.appendBineryProtocolToRec(nullptr, 4));
    // The list holds at most what a battle can record.
    for (uint32_t i = 0; i < ReplayData::kMaxProtocolCount; ++i) data.appendBineryProtocolToRec("c", 1);
    EXPECT_EQ(data.getProtocolCount(), ReplayData::kMaxProtocolCount);
    EXPECT_FALSE(data.appendBineryProtocolToRec("c", 1));
    EXPECT_EQ(data.getLastError(), "recording is full");
}

// 65535 is the largest value a u16 table entry can hold. The short second text shows that the
// running offset is still right after it: with the texts starting at 28, "x" lies at 28 + 65535 =
// 65563.
TEST(ReplayData, LongestTextRoundTripsThroughBothForms) {
    const std::string longest(65535, 'z');
    ReplayData data = recording({longest, "x"});
    const Bytes plain = data.getSaveDataBytes();
    data.compressAppendedData();
    const Bytes packed = data.getSaveDataBytes();
    for (const Bytes* form : {&plain, &packed}) {
        ReplayData loaded;
        ASSERT_TRUE(loaded.setSaveData(form->data(), form->size()));
        EXPECT_EQ(textsOf(loaded), (std::vector<std::string>{longest, "x"}));
    }
}

TEST(ReplayData, AppendingAfterCompressingDropsTheStaleCompressedForm) {
    ReplayData data = recording({"ab"});
    ASSERT_GT(data.compressAppendedData(), 0u);
    ASSERT_TRUE(data.appendTextProtocolToRec("xyz"));
    EXPECT_FALSE(data.hasCompressedData());
    // A stream left over from before the append would still hold "ab" alone, so equal bytes prove
    // that saving went back to the plain form with both texts.
    EXPECT_EQ(data.getSaveDataBytes(), kTwoTextsPlain);
    // A refused append leaves the compressed form standing.
    data.compressAppendedData();
    EXPECT_FALSE(data.appendTextProtocolToRec(""));
    EXPECT_TRUE(data.hasCompressedData());
}

TEST(ReplayData, JsonAppendWritesCompactTextWithoutBinAndALineFeed) {
    ReplayData data;
    data.setRecEnabled(true);
    ASSERT_TRUE(data.appendJsonProtocolToRec(testkit::parseJson(R"({"cmd":"sys","bin":"QUJD","ev":2})")));
    const std::string text = data.getProtocolString(0);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find("bin"), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    // The texts are compared after parsing, so the order in which the keys were written does not
    // matter.
    EXPECT_EQ(testkit::parseJson(text), testkit::parseJson(R"({"cmd":"sys","ev":2})"));
    data.setRecEnabled(false);
    // Switching recording off blocks the JSON route too. The list stays at one entry, which puts
    // index 1 past its end.
    EXPECT_FALSE(data.appendJsonProtocolToRec(testkit::parseJson(R"({"cmd":"nop"})")));
    EXPECT_EQ(data.getProtocolString(1), "");  // past the end
}

// One malformed input: how to spoil a good plain form, and whether the
// loader must leave an earlier list standing.
struct Malformed {
    const char* name;
    // The bytes are built when the case runs, so a failed check inside a helper is reported under
    // that case's name.
    std::function<Bytes()> make;
    // True for missing bytes and for a compressed form whose declared plain size or stream fails.
    // False for a wrong first word and for faults in the plain form, including one reached by
    // inflating.
    bool listKept;
};

// Works on a copy and does not correct the first word. Adding one byte thus gives 34 bytes under a
// total that still says 33.
Bytes spoilPlain(const std::function<void(Bytes&)>& spoil) {
    Bytes b = kTwoTextsPlain;
    spoil(b);
    return b;
}

// A plain form of `count` empty texts: a few bytes each, but each one a text to keep.
Bytes emptyTexts(uint32_t count) {
    // The zero fill already supplies the version, the reserved field and every length. For count 3
    // the form has 30 bytes, with the table at 24 and the texts offset at 30, which is the very
    // end.
    Bytes b(24 + 2 * static_cast<size_t>(count), 0);
    put32(b, 0, static_cast<uint32_t>(b.size()));
    put16(b, 4, 24);
    b[6] = 'c';
    b[7] = 'd';
    put32(b, 12, count);
    put32(b, 16, 24);
    put32(b, 20, static_cast<uint32_t>(b.size()));
    return b;
}

// The stream is made before spoil runs, so changing plain alone does not alter it; spoil must
// compress again for that. A form that spoil fills in itself is returned as it stands, otherwise
// one is built from the other two.
Bytes spoilPacked(const std::function<void(Bytes& plain, Bytes& stream, Bytes& form)>& spoil) {
    Bytes plain = kTwoTextsPlain;
    Bytes stream = zlibCompress(plain);
    Bytes form;
    spoil(plain, stream, form);
    if (form.empty()) form = compressedForm(plain, stream);
    return form;
}

TEST(ReplayData, EveryMalformedReplayIsRefusedCleanly) {
    // The numbers sit close to the limits of the 33-byte form. Raising the second length from 3 to
    // 4 asks for 6 text bytes where 5 exist, and a texts offset of 34 is one past the end. With
    // count 0x7fffffff, 24 + 2 * count would wrap to 22 in 32 bits and seem to fit.
    const Malformed cases[] = {
        {"no bytes", [] { return Bytes(); }, true},
        {"shorter than a header", [] { return Bytes(kTwoTextsPlain.begin(), kTwoTextsPlain.begin() + 10); }, false},
        {"truncated: first word larger than the bytes",
         [] { return Bytes(kTwoTextsPlain.begin(), kTwoTextsPlain.end() - 1); }, false},
        {"first word smaller than the bytes", [] { return spoilPlain([](Bytes& b) { b.push_back(0); }); }, false},
        {"header size not 24", [] { return spoilPlain([](Bytes& b) { put16(b, 4, 12); }); }, false},
        {"magic not cd", [] { return spoilPlain([](Bytes& b) { b[7] = 'x'; }); }, false},
        {"version 1", [] { return spoilPlain([](Bytes& b) { put16(b, 8, 1); }); }, false},
        {"count past the table", [] { return spoilPlain([](Bytes& b) { put32(b, 12, 0x7fffffff); }); }, false},
        {"table offset inside the header", [] { return spoilPlain([](Bytes& b) { put32(b, 16, 8); }); }, false},
        {"table offset past the end", [] { return spoilPlain([](Bytes& b) { put32(b, 16, 0xfffffff0u); }); }, false},
        {"texts offset past the end", [] { return spoilPlain([](Bytes& b) { put32(b, 20, 34); }); }, false},
        {"texts offset inside the header", [] { return spoilPlain([](Bytes& b) { put32(b, 20, 3); }); }, false},
        {"a length running past the data", [] { return spoilPlain([](Bytes& b) { put16(b, 26, 4); }); }, false},
        {"compressed: truncated stream",
         [] { return spoilPacked([](Bytes&, Bytes& s, Bytes&) { s.resize(s.size() / 2); }); }, true},
        {"compressed: corrupt stream",
         [] { return spoilPacked([](Bytes&, Bytes& s, Bytes&) { s[2] ^= 0xff; s[3] ^= 0xff; }); }, true},
        {"compressed: stream longer than its plain size",
         [] {
             // The header promises 33 bytes, but the stream inflates to 34.
             return spoilPacked([](Bytes& p, Bytes& s, Bytes& f) {
                 Bytes longer = p;
                 longer.push_back('!');
                 s = zlibCompress(longer);
                 f = compressedForm(p, s);
             });
         },
         true},
        {"compressed: stream shorter than its plain size",
         [] {
             // The reverse mismatch: the header promises 34 bytes and the intact stream yields 33.
             return spoilPacked([](Bytes& p, Bytes& s, Bytes& f) {
                 Bytes longer = p;
                 longer.push_back('!');
                 f = compressedForm(longer, s);
             });
         },
         true},
        {"compressed: plain size above the cap",
         [] {
             return spoilPacked([](Bytes&, Bytes&, Bytes& f) {
                 f = compressedForm(kTwoTextsPlain, zlibCompress(kTwoTextsPlain));
                 // The stream stays valid, so the declared size, one above the cap, is the reason
                 // for refusal.
                 put32(f, 8, ReplayData::kMaxPlainSize + 1);
             });
         },
         true},
        {"compressed: plain size below a header",
         [] {
             return spoilPacked([](Bytes&, Bytes&, Bytes& f) {
                 f = compressedForm(kTwoTextsPlain, zlibCompress(kTwoTextsPlain));
                 put32(f, 8, 10);
             });
         },
         true},
        {"compressed: inflates to a broken plain form",
         [] { return spoilPacked([](Bytes& p, Bytes& s, Bytes&) { put16(p, 8, 1); s = zlibCompress(p); }); }, false},
        {"more texts than a battle records", [] { return emptyTexts(ReplayData::kMaxProtocolCount + 1); }, false},
        {"compressed: more texts than a battle records",
         [] {
             // Offsets, lengths and total all agree here, which leaves the number of texts as the
             // one thing wrong.
             const Bytes plain = emptyTexts(ReplayData::kMaxProtocolCount + 1);
             return compressedForm(plain, zlibCompress(plain));
         },
         false},
        {"compressed: first word differs from the size",
         [] {
             return spoilPacked([](Bytes&, Bytes&, Bytes& f) {
                 f = compressedForm(kTwoTextsPlain, zlibCompress(kTwoTextsPlain));
                 put32(f, 0, static_cast<uint32_t>(f.size() + 1));
             });
         },
         false},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.make();
        // Each case starts with one known text, so a list that was kept can be told from one that
        // was dropped.
        ReplayData data = recording({"earlier"});
        // An empty vector may return any pointer from data(), so null is passed explicitly for the
        // case without bytes.
        EXPECT_FALSE(data.setSaveData(bytes.empty() ? nullptr : bytes.data(), bytes.size()));
        EXPECT_FALSE(data.getLastError().empty());
        EXPECT_EQ(textsOf(data), c.listKept ? std::vector<std::string>{"earlier"} : std::vector<std::string>{});
    }
}

TEST(ReplayData, AcceptedOddities) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::string> texts;
    };
    Bytes reserved = kTwoTextsPlain;
    put16(reserved, 10, 0xbeef);  // ignored by readers
    // A bare header: total size 24 and both offsets at 24, which is the end of the data and still
    // allowed when the count is 0.
    Bytes empty(24, 0);
    put32(empty, 0, 24);
    put16(empty, 4, 24);
    empty[6] = 'c';
    empty[7] = 'd';
    put32(empty, 16, 24);
    put32(empty, 20, 24);
    // Empty texts load although appending one is refused, so a loaded list can hold entries that
    // recording could not have made.
    const Case cases[] = {
        {"reserved u16 set", reserved, {"ab", "xyz"}},
        {"no texts", empty, {}},
        {"empty texts", emptyTexts(3), {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayData data;
        EXPECT_TRUE(data.setSaveData(c.bytes.data(), c.bytes.size())) << data.getLastError();
        EXPECT_EQ(textsOf(data), c.texts);
    }
}

TEST(ReplayData, LoadingDropsAStaleCompressedForm) {
    ReplayData data = recording({"old"});
    data.compressAppendedData();
    // The load succeeds with plain bytes, so a kept stream would make the next save return "old"
    // instead of the two new texts.
    ASSERT_TRUE(data.setSaveData(kTwoTextsPlain.data(), kTwoTextsPlain.size()));
    EXPECT_FALSE(data.hasCompressedData());
    EXPECT_EQ(data.getSaveDataBytes(), kTwoTextsPlain);
}

TEST(ReplayData, UsersOfTheJoinCommand) {
    const std::string join =
        R"({"cmd":"joinCBasic","users":[{"userID":11,"teamIdx":1},{"userID":0,"teamIdx":1},)"
        R"({"userID":22,"teamIdx":2},{"userID":12,"teamIdx":1},{"userID":33,"teamIdx":3}]})"
        "\n";
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        int team;
        std::vector<unsigned> ids;
    };
    const Case cases[] = {
        {"team 1 in order, user 0 skipped", {join, "{}"}, 1, {11, 12}},
        {"team 2", {join}, 2, {22}},
        {"team with nobody", {join}, 4, {}},
        {"first text another command", {R"({"cmd":"sys"})", join}, 1, {}},
        {"first text not JSON", {"{{", join}, 1, {}},
        {"no users array", {R"({"cmd":"joinCBasic","users":5})"}, 1, {}},
        {"empty list", {}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayData data;
        data.setRecEnabled(true);
        for (const std::string& t : c.texts) data.appendTextProtocolToRec(t);
        // The stray 999 shows that the output list is replaced, not added to, even when nobody
        // matches and the result is 0.
        std::vector<unsigned> ids = {999};
        EXPECT_EQ(data.getUserIDWithTeamIndex(ids, c.team), static_cast<int>(c.ids.size()));
        EXPECT_EQ(ids, c.ids);
    }

    ReplayData data = recording({join});
    Json::Value value;
    EXPECT_TRUE(data.getJsonValueOfJoinCBasic(value));
    // The raw command keeps all five entries, including user 0 and team 3, which the lookups by
    // team or by user leave out.
    EXPECT_EQ(value["users"].size(), 5u);
    EXPECT_TRUE(data.isExistUser(11));
    EXPECT_TRUE(data.isExistUser(22));
    EXPECT_FALSE(data.isExistUser(33));  // team 3 is no player team
    EXPECT_FALSE(data.isExistUser(0));
    EXPECT_FALSE(data.isExistUser(44));

    // The log names how many users and which IDs, never their names.
    static std::string logged;
    logged.clear();
    engine::setLogSink([](const char* line) { logged += line; });
    ReplayData named = recording({R"({"cmd":"joinCBasic","users":[{"userID":11,"name":"Aiko"},{"userID":22,)"
                                  R"("name":"Bren"}]})"});
    EXPECT_TRUE(named.getJsonValueOfJoinCBasic(value));
    // The sink is taken away before the checks, so later tests do not write into this string.
    engine::setLogSink(nullptr);
    EXPECT_NE(logged.find("users=2 userIDs=[11,22]"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Aiko"), std::string::npos) << logged;

    ReplayData other = recording({R"({"cmd":"sys","ev":1})"});
    // Starting from a filled value shows that a failed lookup resets it to null and does not leave
    // old content behind.
    Json::Value cleared = testkit::parseJson(R"({"x":1})");
    EXPECT_FALSE(other.getJsonValueOfJoinCBasic(cleared));
    EXPECT_TRUE(cleared.isNull());
}

TEST(ReplayData, ReleasingAndCopying) {
    ReplayData data = recording({"ab", "xyz"});
    data.compressAppendedData();
    // The copy is taken while the compressed form exists. It has its own texts and stream, so the
    // releases on data below do not reach it.
    ReplayData copy = data;
    data.releaseCompressedData();
    EXPECT_FALSE(data.hasCompressedData());
    EXPECT_TRUE(copy.hasCompressedData());
    data.releaseAllProtocol();
    EXPECT_EQ(data.getProtocolCount(), 0u);
    EXPECT_EQ(data.getTotalLength(), 0u);
    EXPECT_EQ(textsOf(copy), (std::vector<std::string>{"ab", "xyz"}));
    copy.clearData();
    EXPECT_EQ(copy.getSaveDataSize(), 0u);
    // Clearing drops the recorded data but leaves the recording switch on, so the object can
    // record again at once.
    EXPECT_TRUE(copy.isRecEnabled());
}

}  // namespace
