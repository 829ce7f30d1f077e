// The chunk forms of the team, cost, deck, status and field commands: the
// container and record lengths, the byte order of the members, the deck and
// equipment lists in their own chunk, and the containers parse refuses.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"

using namespace BattleServerCmd;

namespace {

// Reads the lowest byte first. The casts come before the shifts because a byte promotes to signed
// int, where shifting a high byte by 24 would run into the sign bit. There is no bounds check, so
// the caller has to know that four bytes follow.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// The record chunk's data starts after the container and chunk headers.
constexpr size_t kRecordAt = 64;

// These values must match expectCommon, which looks for the same four numbers after parsing.
template <class T>
void setCommon(T& cmd) {
    cmd.userID = 7;
    cmd.cmdNumber = 41;
    cmd.execFrame = 900;
    cmd.chrID = 60001;
}

// One command's round trip. The container size covers the headers, the record and any list chunk,
// while the record size is that of the first chunk's data alone.
struct Row {
    const char* name;
    std::function<std::vector<uint8_t>()> serialize;
    size_t containerSize;
    uint32_t recordSize;
    // Two for commands that carry a list, since the list travels in a chunk of its own, and one
    // for the rest.
    int chunks;
    // Parses the bytes back and checks the members.
    std::function<void(const std::vector<uint8_t>&)> check;
};

// Starts from an empty vector, so the returned length must equal the vector's size. EXPECT is used
// because gtest's ASSERT macros need a function that returns void.
template <class T>
std::vector<uint8_t> bytesOf(const T& cmd) {
    std::vector<uint8_t> out;
    const size_t n = cmd.serialize(out);
    EXPECT_EQ(n, out.size());
    return out;
}

template <class T>
void expectCommon(const T& cmd) {
    EXPECT_EQ(cmd.userID, 7u);
    EXPECT_EQ(cmd.cmdNumber, 41);
    EXPECT_EQ(cmd.execFrame, 900);
    EXPECT_EQ(cmd.chrID, 60001u);
}

std::vector<Row> rows() {
    return {
        {"teamInfo",
         [] {
             CmdTeamInfo c;
             setCommon(c);
             // The values sit at telling places: the first and last of team 1's numbers and the
             // second of team 2's. Two teams of eleven 4-byte numbers after the 24 common bytes
             // make the record 24 + 88 = 112 bytes.
             c.tA.milliScore = 1500;
             c.tA.sideWallLv = 3;
             c.tB.keen = -2;
             c.tB.cannonRange.max = 40;
             return bytesOf(c);
         },
         176, 112, 1,
         [](const std::vector<uint8_t>& b) {
             // Team 1's eleven numbers, then team 2's, in key order.
             EXPECT_EQ(u32At(b, kRecordAt + 24), 1500u);
             // Offset 40 is ten numbers of 4 bytes, hence the eleventh and last of team 1.
             EXPECT_EQ(u32At(b, kRecordAt + 24 + 40), 3u);
             // Skips team 1's 44 bytes and one number of team 2. The cast is needed because u32At
             // returns the raw unsigned bits of the negative value.
             EXPECT_EQ(u32At(b, kRecordAt + 24 + 44 + 4), static_cast<uint32_t>(-2));
             auto c = CmdTeamInfo::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->tA.milliScore, 1500);
             EXPECT_EQ(c->tA.sideWallLv, 3);
             EXPECT_EQ(c->tB.keen, -2);
             EXPECT_EQ(c->tB.cannonRange.max, 40);
         }},
        {"keen",
         [] {
             CmdKeen c(3, -4);
             setCommon(c);
             return bytesOf(c);
         },
         96, 32, 1,
         [](const std::vector<uint8_t>& b) {
             EXPECT_EQ(u32At(b, kRecordAt + 24), 3u);
             auto c = CmdKeen::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->getKeenB(), -4);
         }},
        {"shout",
         [] {
             CmdShout c(7, 199, 9);
             setCommon(c);
             return bytesOf(c);
         },
         96, 32, 1,
         [](const std::vector<uint8_t>& b) {
             auto c = CmdShout::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->getShoutIndex(), 199);
             EXPECT_EQ(c->getParamStreamIndex(), 9u);
         }},
        {"bcst",
         [] {
             CmdBallCost c(7, 5, 0.75f);
             setCommon(c);
             return bytesOf(c);
         },
         96, 32, 1,
         [](const std::vector<uint8_t>& b) {
             // The fraction as a 32-bit float.
             float f = 0.f;
             const uint32_t bits = u32At(b, kRecordAt + 28);
             // Copies the bits instead of converting the number, as a cast would turn them into
             // about 1.06e9. The exact comparison is fine since 0.75 has an exact float form.
             std::memcpy(&f, &bits, 4);
             EXPECT_EQ(f, 0.75f);
             auto c = CmdBallCost::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->getHave(), 5);
             EXPECT_EQ(c->getDecimal(), 0.75f);
         }},
        {"buildDeck",
         [] {
             CmdBuildDeck c(7, {1201, 1301, 1401});
             setCommon(c);
             c.count = 99;  // serialize takes the list's length
             return bytesOf(c);
         },
         64 + 32 + 32 + 12, 32, 2,
         [](const std::vector<uint8_t>& b) {
             // The written count is 3 and not the 99 set above, so a stale count member cannot
             // disagree with the list.
             EXPECT_EQ(u32At(b, kRecordAt + 24), 3u);
             EXPECT_EQ(u32At(b, kRecordAt + 28), 0xFFFFFFFFu) << "the marker";
             auto c = CmdBuildDeck::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->getUnitIDs(), (std::vector<int32_t>{1201, 1301, 1401}));
             EXPECT_EQ(c->marker, -1);
         }},
        {"unitEquip",
         [] {
             // The size adds up as 64 bytes of headers, a 32-byte record, a 32-byte header for the
             // second chunk and 4 bytes for each of the two IDs.
             CmdUnitEquipment c(7, 1201, {31, 32});
             setCommon(c);
             return bytesOf(c);
         },
         64 + 32 + 32 + 8, 32, 2,
         [](const std::vector<uint8_t>& b) {
             auto c = CmdUnitEquipment::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->getUnitID(), 1201);
             EXPECT_EQ(c->getCount(), 2);
             EXPECT_EQ(c->getEquips(), (std::vector<int32_t>{31, 32}));
         }},
        {"unitEquip empty",
         [] {
             // An empty list still writes its chunk, as a header without data, so the chunk count
             // stays at 2.
             CmdUnitEquipment c(7, 1201, {});
             setCommon(c);
             return bytesOf(c);
         },
         64 + 32 + 32, 32, 2,
         [](const std::vector<uint8_t>& b) {
             auto c = CmdUnitEquipment::parse(b);
             ASSERT_NE(c, nullptr);
             EXPECT_EQ(c->getCount(), 0);
         }},
        {"unitStatus",
         [] {
             // User and character ID come in through the constructor, so the other two common
             // values are set by hand to what expectCommon looks for.
             CmdUnitStatus c(7, 60001, 1201, 30, 5, 4200, 2);
             c.cmdNumber = 41;
             c.execFrame = 900;
             return bytesOf(c);
         },
         112, 48, 1,
         [](const std::vector<uint8_t>& b) {
             EXPECT_EQ(u32At(b, kRecordAt + 24), 1201u);
             EXPECT_EQ(u32At(b, kRecordAt + 36), 4200u);
             // The five values fill bytes 24 to 43 of the record, and this zero brings it to 48.
             EXPECT_EQ(u32At(b, kRecordAt + 44), 0u) << "reserved";
             auto c = CmdUnitStatus::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->getUnitID(), 1201);
             EXPECT_EQ(c->getSkillLevel(), 5);
             EXPECT_EQ(c->getAbilityLevel(), 2);
         }},
        {"fldBscInfo",
         [] {
             CmdFieldBasicInfo c;
             setCommon(c);
             Battle::FieldInfo f;
             // Distinct numbers let a swap of two members show up in the offset checks or after
             // parsing.
             f.iOutW = 1;
             f.iLTrr = 2;
             f.iRTrr = 3;
             f.iGlac = 4;
             f.iDepth = 5;
             f.fGlTop = 6.5f;
             f.btlFldID = 7;
             f.btlSec = 8;
             Battle::SetResFileName(f.sLResFile, "L.json");
             Battle::SetResFileName(f.sRResFile, "R.json");
             c.setFieldInfo(f);
             c.setPointScale(9);
             return bytesOf(c);
         },
         256, 192, 1,
         [](const std::vector<uint8_t>& b) {
             // Depth comes before the glacis top in the record.
             EXPECT_EQ(u32At(b, kRecordAt + 24 + 16), 5u);
             EXPECT_EQ(u32At(b, kRecordAt + 24 + 24), 7u);
             // Each name has a fixed 64-byte field, 56 to 119 and 120 to 183, so the point scale
             // stays at 184 however long the names are.
             EXPECT_EQ(b[kRecordAt + 56], 'L');
             EXPECT_EQ(b[kRecordAt + 120], 'R');
             EXPECT_EQ(u32At(b, kRecordAt + 184), 9u);
             auto c = CmdFieldBasicInfo::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             const Battle::FieldInfo& f = c->getFieldInfo();
             EXPECT_EQ(f.iOutW, 1);
             EXPECT_EQ(f.iGlac, 4);
             EXPECT_EQ(f.iDepth, 5);
             EXPECT_EQ(f.fGlTop, 6.5f);
             EXPECT_EQ(f.btlSec, 8);
             EXPECT_STREQ(f.sLResFile, "L.json");
             EXPECT_STREQ(f.sRResFile, "R.json");
             EXPECT_EQ(c->getPointScale(), 9);
         }},
        {"kcf",
         [] {
             Battle::KeenCalcFactor f;
             // The fourth argument, 4, is the castle HP that comes out as 4000. Parsing does not
             // divide it back, so the getter reports 4000 too.
             f.set(1, 2, 3, 4);
             CmdKeenCalcFactor c(f);
             setCommon(c);
             return bytesOf(c);
         },
         112, 48, 1,
         [](const std::vector<uint8_t>& b) {
             // The record keeps the castle HP x 1000.
             EXPECT_EQ(u32At(b, kRecordAt + 36), 4000u);
             auto c = CmdKeenCalcFactor::parse(b);
             ASSERT_NE(c, nullptr);
             expectCommon(*c);
             EXPECT_EQ(c->getKeenCalcFactor().fortDownMoney, 3);
             EXPECT_EQ(c->getKeenCalcFactor().cslHpB, 4000);
         }},
    };
}

}  // namespace

// With members set, a container's length and chunks follow what it holds
// (the bare forms of every command are checked in CmdChunkFormTest).
TEST(TeamCmdChunk, ContainersHaveTheRecordLengthsAndParseBack) {
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        const std::vector<uint8_t> bytes = row.serialize();
        // Size and chunk count are asserted before the list is opened and before the row reads
        // bytes at fixed offsets, as a short container would send those reads past its end. A
        // failure here ends the test, so later rows do not run.
        ASSERT_EQ(bytes.size(), row.containerSize);
        BattleCmdChunk::ChunkList list;
        ASSERT_EQ(BattleCmdChunk::splitRecvBuf(list, bytes), row.chunks);
        // The record has to be the first chunk in the list, ahead of any list of IDs.
        EXPECT_EQ(list.begin()->second.size, row.recordSize);
        row.check(bytes);
    }
}

TEST(TeamCmdChunk, ParseRefusesBrokenContainers) {
    std::vector<uint8_t> deck = bytesOf(CmdBuildDeck(7, {1, 2, 3}));
    std::vector<uint8_t> keen = bytesOf(CmdKeen(1, 2));
    // Each lambda tells whether parse returned an object, so false is the wanted answer. They
    // capture the two good containers by reference and change copies, which keeps one case from
    // spoiling the next.
    struct Bad {
        const char* why;
        std::function<bool()> parses;
    };
    const Bad bad[] = {
        {"no bytes", [] { return CmdKeen::parse({}) != nullptr; }},
        {"a truncated container",
         [&] { return CmdKeen::parse(std::vector<uint8_t>(keen.begin(), keen.end() - 4)) != nullptr; }},
        {"a record shorter than its command's",
         [&] { return CmdTeamInfo::parse(keen) != nullptr; }},
        {"a deck count past its unit chunk",
         [&] {
             std::vector<uint8_t> b = deck;
             // Raises the low byte of the count from 3 to 4 while the unit chunk still holds 12
             // bytes, where four IDs would need 16.
             b[kRecordAt + 24] = 4;
             return CmdBuildDeck::parse(b) != nullptr;
         }},
        {"a huge equipment count",
         [&] {
             std::vector<uint8_t> b = bytesOf(CmdUnitEquipment(7, 1, {5}));
             // This is the top byte of the count, so 1 becomes 0xFF000001, which is negative as a
             // signed number. A test for too large a count alone would let it through.
             b[kRecordAt + 31] = 0xFF;
             return CmdUnitEquipment::parse(b) != nullptr;
         }},
        {"a deck without its unit chunk",
         [&] {
             // Builds the container by hand from the record alone, so the count promises one unit
             // that no chunk delivers.
             CmdBuildDeck one(7, {1});
             BattleCmdChunk::ChunkList list;
             const std::vector<uint8_t> record = one.recordBytes();
             BattleCmdChunk::addChunk(list, record.data(), static_cast<uint32_t>(record.size()), 0, nullptr);
             std::vector<uint8_t> b;
             BattleCmdChunk::writeContainer(b, list, 10120, "buildDeck");
             return CmdBuildDeck::parse(b) != nullptr;
         }},
    };
    for (const Bad& b : bad) EXPECT_FALSE(b.parses()) << b.why;
    // An empty deck needs no unit bytes.
    auto empty = CmdBuildDeck::parse(bytesOf(CmdBuildDeck(7, {})));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getCount(), 0);
}

TEST(TeamCmdChunk, ReceivedFileNamesThatFillTheirFieldStayTerminated) {
    CmdFieldBasicInfo c;
    std::vector<uint8_t> bytes = bytesOf(c);
    // Fills both 64-byte name fields without a zero byte. Parsing has to end each name itself,
    // leaving 63 characters; otherwise strlen on the left name would run on into the memory behind
    // it.
    for (size_t i = 0; i < 128; ++i) bytes[kRecordAt + 56 + i] = 'x';
    auto back = CmdFieldBasicInfo::parse(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::strlen(back->getFieldInfo().sLResFile), 63u);
    EXPECT_EQ(std::strlen(back->getFieldInfo().sRResFile), 63u);
}
