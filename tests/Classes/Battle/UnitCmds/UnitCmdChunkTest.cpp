// The unit action commands' records and chunk containers: record sizes, the
// offsets of their members, the containers they write and the commands
// rebuilt from them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmd.h"

namespace {

using namespace BattleServerCmd;

// Reads four bytes as a little-endian number whatever the host's byte order or the alignment of
// the data: 38 00 00 00 in hex gives 56. The casts come before the shifts because a byte would be
// promoted to a signed int, where a high top byte doesn't fit. An offset past the end records a
// failure and returns 0 without touching the data.
uint32_t wordAt(const BattleCmdChunk::t_Pair& chunk, size_t offset) {
    if (offset + 4 > chunk.size) {
        ADD_FAILURE() << "offset " << offset << " past a chunk of " << chunk.size;
        return 0;
    }
    const uint8_t* p = chunk.data + offset;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

struct Field {
    size_t offset;
    uint32_t value;
};

struct RecordCase {
    const char* what;
    std::function<std::unique_ptr<CmdBase>()> make;
    uint32_t recordSize;
    std::vector<Field> fields;
};

// Every command with a chunk form, its members set to values that differ
// from each other so that a field at the wrong offset shows.
std::vector<RecordCase> recordCases() {
    const uint32_t minus3 = static_cast<uint32_t>(-3);
    // Where they are listed, the first word holds the record's own size, the user ID is at 4, the
    // character ID at 16 with a zero word at 20, and a command's own members start at 24. The
    // record order needn't follow the constructor's: the slide takes its cell 5, 2, 1 before 12
    // and 7, but stores 12 and 7 at 24 and 28 and the cell from 32.
    return {
        {"smnU", [] { return std::make_unique<CmdSummonUnit>(9, 60022, 2, 1505, t_IXYH{4, -3, 1, 0}, true); }, 56,
         {{0, 56}, {4, 9}, {16, 60022}, {20, 0}, {24, 2}, {28, 1505}, {32, 4}, {36, minus3}, {40, 1}, {44, 0}, {48, 1}, {52, 0}}},
        {"cteU", [] { return std::make_unique<CmdCreateUnit>(7, 50010, 60020, 1, 333, 77, t_IXYH{3, 4, 2, 0}); }, 56,
         {{0, 56}, {16, 50010}, {20, 0}, {24, 60020}, {28, 1}, {32, 333}, {36, 77}, {40, 3}, {44, 4}, {48, 2}, {52, 0}}},
        {"cteUS",
         [] {
             return std::make_unique<CmdCreateUnitSpecial>(7, 60031, 60030, 2, 410, 5, t_IXYH{6, 1, 0, 0}, 3, 120, 8,
                                                           9);
         },
         72,
         {{0, 72}, {16, 60031}, {20, 0}, {24, 60030}, {28, 2}, {32, 410}, {36, 5}, {40, 6}, {44, 1}, {56, 3}, {60, 120},
          {64, 8}, {68, 9}}},
        {"wlk", [] { return std::make_unique<CmdUnitWalk>(4, 60009, t_IXYH{6, 2, 1, 0}, 15, true, 3); }, 56,
         {{0, 56}, {16, 60009}, {20, 0}, {24, 15}, {28, 1}, {32, 3}, {36, 0}, {40, 6}, {44, 2}, {48, 1}, {52, 0}}},
        {"atk", [] { return std::make_unique<CmdStartAtk>(5, 60013, 6, true); }, 32,
         {{0, 32}, {16, 60013}, {20, 0}, {24, 6}, {28, 1}}},
        {"slide", [] { return std::make_unique<CmdUnitSlide>(3, 60007, 5, 2, 1, 12, 7); }, 48,
         {{0, 48}, {16, 60007}, {20, 0}, {24, 12}, {28, 7}, {32, 5}, {36, 2}, {40, 1}, {44, 0}}},
        {"setParent", [] { return std::make_unique<CmdSetParent>(3, 60006, 60001, 2); }, 32,
         {{0, 32}, {16, 60006}, {20, 0}, {24, 60001}, {28, 2}}},
        {"sklGrab", [] { return std::make_unique<CmdSkillGrab>(7, 60017, 60018, 60019); }, 32,
         {{0, 32}, {16, 60017}, {20, 0}, {24, 60018}, {28, 60019}}},
        {"nskl", [] { return std::make_unique<CmdNeoSkillEffect>(3, 60004, 55, 2, -3, 9); }, 40,
         {{0, 40}, {16, 60004}, {20, 0}, {24, 55}, {28, 2}, {32, minus3}, {36, 9}}},
        {"relocAll", [] { return std::make_unique<CmdRelocateAllUnit>(12); }, 32, {{0, 32}, {4, 12}, {24, 0}, {28, 0}}},
    };
}

TEST(UnitCmdChunk, RecordsHaveTheirSizes) {
    EXPECT_EQ(sizeof(t_CmdSummonUnit), 56u);
    EXPECT_EQ(sizeof(t_CmdCreateUnit), 56u);
    EXPECT_EQ(sizeof(t_CmdCreateUnitSpecial), 72u);
    EXPECT_EQ(sizeof(t_CmdUnitWalk), 56u);
    // Sixteen walks of seven 4-byte values take 448 bytes, which leaves 32 for the rest of the
    // record. The attack array's 128 is reached the same way: 8 entries of three values, 96 bytes,
    // and 32 more.
    EXPECT_EQ(sizeof(t_CmdUnitWalkArray), 480u);
    EXPECT_EQ(sizeof(t_CmdStartAtk), 32u);
    EXPECT_EQ(sizeof(t_CmdStartAtkArray), 128u);
    EXPECT_EQ(sizeof(t_CmdUnitSlide), 48u);
    EXPECT_EQ(sizeof(t_CmdSwitchSide), 32u);
    EXPECT_EQ(sizeof(t_CmdSetParent), 32u);
    EXPECT_EQ(sizeof(t_CmdSkillGrab), 32u);
    EXPECT_EQ(sizeof(t_CmdNeoSkillEffect), 40u);
    EXPECT_EQ(sizeof(t_CmdRelocateAllUnit), 32u);
    // A new record carries its own size, not the common part's.
    EXPECT_EQ(CmdNeoSkillEffect().size, 40u);
    EXPECT_EQ(CmdSwitchSide(1, 2, true, true).size, 32u);
    EXPECT_EQ(CmdUnitWalkArray().size, 480u);
    EXPECT_EQ(CmdCreateUnitSpecial().size, 72u);
}

TEST(UnitCmdChunk, EachRecordHoldsItsMembersAtTheirOffsets) {
    for (const RecordCase& c : recordCases()) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CmdBase> cmd = c.make();
        cmd->setCmdNumber(21);
        cmd->setExecFrame(90);
        // The container, the record's size and the common part are checked
        // for every command in one table (CmdChunkFormTest); here the members.
        std::vector<uint8_t> bytes;
        cmd->serialize(bytes);
        BattleCmdChunk::ChunkList list;
        // At least one chunk, not exactly one: a summon adds two text chunks after its record. The
        // assertion also guards the read of the first list element, which would be invalid on an
        // empty list.
        ASSERT_GE(BattleCmdChunk::splitRecvBuf(list, bytes), 1);
        const BattleCmdChunk::t_Pair& record = list.begin()->second;
        for (const Field& f : c.fields) EXPECT_EQ(wordAt(record, f.offset), f.value) << "offset " << f.offset;
    }
}

TEST(UnitCmdChunk, ASummonContainerCarriesTheTwoTextsAfterItsRecord) {
    CmdSummonUnit summon(9, 60022, 1, 1505, t_IXYH{4, 2, 0, 0}, false);
    std::vector<uint8_t> bytes;
    summon.serialize(bytes);
    BattleCmdChunk::ChunkList list;
    ASSERT_EQ(BattleCmdChunk::splitRecvBuf(list, bytes), 3);
    // The container header takes 32 bytes and each chunk has a 32-byte header of its own, so the
    // 56-byte record and two texts of 16 give 32 + 88 + 96 = 216.
    EXPECT_EQ(bytes.size(), 32u + 32u + 56u + 2 * (32u + 16u));
    // The length is passed explicitly, because the text chunk holds exactly 16 characters and no
    // closing zero.
    const std::string first(reinterpret_cast<const char*>(list[1].data), list[1].size);
    const std::string second(reinterpret_cast<const char*>(list[2].data), list[2].size);
    EXPECT_EQ(first, "012+456+89A+CDE+");
    EXPECT_EQ(second, "fed+ba9+765+321+");
    EXPECT_EQ(list[1].hdr.ulType, 2u);
}

TEST(UnitCmdChunk, BrokenContainersGiveNoCommand) {
    CmdUnitWalk walk(4, 60009, t_IXYH{6, 2, 1, 0}, 15, true, 3);
    std::vector<uint8_t> good;
    walk.serialize(good);

    std::vector<uint8_t> truncated(good.begin(), good.end() - 4);
    std::vector<uint8_t> shortRecord;
    {
        // A container whose one chunk is a record four bytes short.
        BattleCmdChunk::ChunkList list;
        // Byte 64 is where the record begins, after the container header and the chunk header. The
        // container is then rebuilt around 52 bytes, so its structure holds and only the record's
        // length can make a parse fail.
        const std::vector<uint8_t> record(good.begin() + 64, good.end() - 4);
        BattleCmdChunk::addChunk(list, record.data(), static_cast<uint32_t>(record.size()), 0, nullptr);
        BattleCmdChunk::writeContainer(shortRecord, list, CmdUnitWalk::kCmdIdx, "wlk");
    }
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 32);
    // Makes the first word 32, the length that is left, so the data reads as a container with no
    // chunks instead of as a truncated one.
    headerOnly[0] = 32;
    headerOnly[1] = headerOnly[2] = headerOnly[3] = 0;

    const std::vector<std::vector<uint8_t>> cases = {{}, {1, 2, 3}, truncated, shortRecord, headerOnly};
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(CmdUnitWalk::parse(cases[i]), nullptr) << "case " << i;
        EXPECT_EQ(CmdSummonUnit::parse(cases[i]), nullptr) << "case " << i;
        // 52 bytes are a whole relocation record.
        if (cases[i] != shortRecord) {
            EXPECT_EQ(CmdRelocateAllUnit::parse(cases[i]), nullptr) << "case " << i;
        }
    }
    // A relocation record needs 32 bytes and a longer one is accepted. This container was written
    // under the walk's index and name, so parse doesn't refuse another kind of command; the caller
    // must pick the right class.
    EXPECT_NE(CmdRelocateAllUnit::parse(shortRecord), nullptr);
    EXPECT_NE(CmdUnitWalk::parse(good), nullptr);
}

}  // namespace
