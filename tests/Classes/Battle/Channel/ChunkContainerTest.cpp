/*
 * Pins down the byte layout of the chunk container, together with the text formatting and base64
 * helpers reached through the same header. Chunks are collected in a ChunkList by addChunk, turned
 * into bytes by writeContainer or catBinary, and taken apart again by splitRecvBuf. Container and
 * chunk headers both take 32 bytes, the last 16 of them a name, and the data follows without
 * padding. Expected values are literal numbers, so a layout change made alike in writer and reader
 * still fails here.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"

namespace {

using namespace BattleCmdChunk;

// Reads little-endian and checks no bounds, so four bytes must exist from `at` on. The top byte is
// widened to uint32_t before its shift, because a value of 0x80 or more moved up 24 places does
// not fit a signed int.
uint32_t u32At(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A name that fills all 16 bytes has no terminator; find then returns npos and substr keeps the
// whole field.
std::string nameAt(const std::vector<uint8_t>& b, size_t at) {
    std::string s(reinterpret_cast<const char*>(b.data() + at), kNameSize);
    return s.substr(0, s.find('\0'));
}

TEST(ChunkContainer, OneRecordChunkMakesTheDocumentedLayout) {
    std::vector<uint8_t> record(32);
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(0xA0 + i);
    ChunkList list;
    addChunk(list, record.data(), 32, 0, nullptr);
    std::vector<uint8_t> out = {9, 9, 9};  // emptied first
    // 96 bytes: 32 for the container header, 32 for the chunk header and 32 for the record.
    EXPECT_EQ(writeContainer(out, list, 10300, "strm"), 96u);
    ASSERT_EQ(out.size(), 96u);
    // Container header.
    EXPECT_EQ(u32At(out, 0), 96u);
    EXPECT_EQ(u32At(out, 4), 2u);
    EXPECT_EQ(u32At(out, 8), 10300u);
    EXPECT_EQ(u32At(out, 12), 0u);
    EXPECT_EQ(nameAt(out, 16), "strm");
    // Chunk header, then the data at once.
    EXPECT_EQ(u32At(out, 32), 32u);
    EXPECT_EQ(u32At(out, 36), 1u);
    EXPECT_EQ(u32At(out, 40), 0u);
    EXPECT_EQ(u32At(out, 44), 0u);
    // A null name makes addChunk write one from the chunk's position and data size.
    EXPECT_EQ(nameAt(out, 48), "num: 0, sz: 32");
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 64, out.end()), record);
}

TEST(ChunkContainer, LaterChunksAreTypeTwoAndCatBinaryLeavesSizeZero) {
    const char a[] = "abc";
    const uint8_t b[5] = {1, 2, 3, 4, 5};
    ChunkList list;
    addChunk(list, a, 3, 7, "first");
    addChunk(list, b, 5, 8, nullptr);
    // A chunk without data still counts: it costs 32 header bytes and comes back from the split
    // with size 0.
    addChunk(list, nullptr, 0, 9, "");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].hdr.ulType, 1u);
    EXPECT_EQ(list[1].hdr.ulType, 2u);
    EXPECT_EQ(list[1].hdr.name(), "num: 1, sz: 5");
    EXPECT_EQ(list[2].hdr.ulType, 2u);

    std::vector<uint8_t> out;
    const uint32_t total = catBinary(out, list, 3, nullptr);
    // 136 in all: the container header, then 32 + 3, 32 + 5 and 32 + 0.
    EXPECT_EQ(total, 32u + 35u + 37u + 32u);
    EXPECT_EQ(out.size(), total);
    EXPECT_EQ(u32At(out, 0), 0u);
    // For the container a null name leaves the field empty, unlike a null chunk name.
    EXPECT_EQ(nameAt(out, 16), "");
    // splitRecvBuf compares the stored size with the buffer length, so the zero left by catBinary
    // has to become 136 before the split.
    std::memcpy(out.data(), &total, 4);  // little-endian host

    ChunkList back;
    ASSERT_EQ(splitRecvBuf(back, out), 3);
    EXPECT_EQ(back[0].hdr.ulIdx, 7u);
    EXPECT_EQ(back[0].hdr.name(), "first");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(back[0].data), back[0].size), "abc");
    EXPECT_EQ(std::vector<uint8_t>(back[1].data, back[1].data + back[1].size), std::vector<uint8_t>(b, b + 5));
    EXPECT_EQ(back[1].hdr.ulIdx, 8u);
    EXPECT_EQ(back[2].size, 0u);
    EXPECT_EQ(back[2].hdr.ulIdx, 9u);
}

TEST(ChunkContainer, NamesAreCutToSixteenBytesOnACharacterBoundary) {
    struct Case {
        std::string name;
        std::string stored;
    };
    const Case cases[] = {
        {"exactly16bytes!!", "exactly16bytes!!"},
        {"seventeen bytes!!", "seventeen bytes!"},
        // 15 ASCII bytes then a two-byte character: it does not fit whole.
        {"fifteen bytes.." "\xC3\xA9", "fifteen bytes.."},
        // Five three-byte characters (15 bytes) and one more.
        {"\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B",
         "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A"},
        {"", ""},
        // A four-byte character across the cut, and a run that is not UTF-8.
        {"thirteen byte" "\xF0\x9F\x98\x80", "thirteen byte"},
        {"twelve bytes" "\xF0\x9F\x98\x80", "twelve bytes" "\xF0\x9F\x98\x80"},
        {std::string(20, '\x80'), std::string(16, '\x80')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChunkList list;
        addChunk(list, nullptr, 0, 0, c.name.c_str());
        EXPECT_EQ(list[0].hdr.name(), c.stored);
        std::vector<uint8_t> out;
        // The container name must be cut by the same rule as the chunk name.
        writeContainer(out, list, 0, c.name.c_str());
        EXPECT_EQ(nameAt(out, 16), c.stored);
    }
}

// Builds `length` zeroed bytes whose header may claim a different size. The header is written only
// when 32 bytes are there, since it would otherwise run past the buffer.
std::vector<uint8_t> container(uint32_t ulSize, uint32_t ulType, size_t length) {
    std::vector<uint8_t> b(length, 0);
    t_ChunkHdr h;
    h.ulSize = ulSize;
    h.ulType = ulType;
    if (length >= kHeaderSize) h.write(b.data());
    return b;
}

TEST(ChunkContainer, SplitRefusesBadContainersAndLeavesNoChunks) {
    std::vector<uint8_t> chunkPastEnd = container(32 + 32 + 4, 2, 68);
    chunkPastEnd[32] = 5;  // a 5-byte chunk in 4 bytes of room
    // 16 bytes remain after the container header, half of what a chunk header needs.
    std::vector<uint8_t> headerPastEnd = container(32 + 16, 2, 48);
    std::vector<uint8_t> hugeChunk = container(64, 2, 64);
    // Size 0xFFFFFFFF: added to the data offset 64 in 32 bits it would wrap to 63 and seem to fit,
    // so the bound check must not rely on such a sum.
    hugeChunk[32] = hugeChunk[33] = hugeChunk[34] = hugeChunk[35] = 0xFF;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int result;
    };
    const Case cases[] = {
        {"31 bytes", std::vector<uint8_t>(31, 0), kErrShort},
        {"nothing", {}, kErrShort},
        {"first type, too long", container(40, 1, 32), kErrFirstTooLong},
        {"other type, too long", container(40, 2, 32), kErrTooLong},
        {"4 bytes short", container(96, 2, 100), kErrTooShort},
        {"chunk data past the end", chunkPastEnd, kErrChunkPastEnd},
        {"chunk header past the end", headerPastEnd, kErrChunkPastEnd},
        {"chunk size near 2^32", hugeChunk, kErrChunkPastEnd},
        {"header only", container(32, 2, 32), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChunkList list;
        // The leftover entry shows that the list is emptied on failure, and also for a valid
        // container without chunks, where the result 0 is a count and not an error.
        addChunk(list, nullptr, 0, 0, "stale");
        EXPECT_EQ(splitRecvBuf(list, c.bytes), c.result);
        EXPECT_TRUE(list.empty());
    }
}

TEST(ChunkContainer, DumpShowsEachFieldOrTheNullText) {
    t_ChunkHdr h;
    h.ulSize = 96;
    h.ulType = 2;
    h.ulIdx = 10300;
    h.setName("strm");
    EXPECT_EQ(dumpChunkHdr(&h), "\tulSize    : 96\n\tulType    : 2\n\tulIdx     : 10300\n\tszName    : strm\n");
    EXPECT_EQ(dumpChunkHdr(nullptr), "___ NULL == p");
}

TEST(Strform, FormatsTextsLongerThanAnyFirstBuffer) {
    EXPECT_EQ(strform("num: %u, sz: %u", 0u, 32u), "num: 0, sz: 32");
    const std::string big(200000, 'x');
    const std::string out = strform("<%s>", big.c_str());
    EXPECT_EQ(out.size(), big.size() + 2);
    EXPECT_EQ(out.front(), '<');
    EXPECT_EQ(out.back(), '>');
    EXPECT_EQ(strform(nullptr), "");
}

TEST(Base64, EncodesWithPaddingAndNullGivesEmpty) {
    struct Case {
        std::string bytes;
        const char* text;
    };
    // The last case gives its length because it ends in a zero byte. Its 24 bits split into 62,
    // 63, 60 and 0, which brings in both symbols that are neither letter nor digit.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                          {std::string("\xFB\xFF\x00", 3), "+/8A"}};
    for (const Case& c : cases) {
        EXPECT_EQ(base64_encode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.text);
        EXPECT_EQ(base64_decode(c.text), std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    }
    EXPECT_EQ(base64_encode(nullptr, 5), "");
}

// Decoding reports no error: the whole bytes gathered before the stop are returned. Three
// characters hold 18 bits and give two bytes; a lone one holds 6 bits and gives none.
TEST(Base64, DecodingStopsAtPaddingOrAForeignCharacter) {
    struct Case {
        const char* text;
        std::string bytes;
    };
    const Case cases[] = {
        {"Zm9", "fo"},         // three characters without padding: two bytes
        {"Zg=A", "f"},         // only the two before "="
        {"Zm9v!Zm9v", "foo"},  // stops at the foreign character
        {"Z", ""},             // a single left-over character gives nothing
        {"Zm9vY", "foo"},
        {"=Zm9v", ""},
        {"Zm 9v", "f"},        // a space ends it too: two characters, one byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(base64_decode(c.text), std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    }
}

}  // namespace
