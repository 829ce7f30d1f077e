// The little-endian record images of the room and lifecycle commands.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Simulation/KeenActionCounter.h"
#include "Util/Rand.h"

using namespace BattleServerCmd;

namespace {

// The value is put together byte by byte, so the test gives the same answer on any host byte
// order. The bytes 04 03 02 01 read as 0x01020304.
uint32_t u32At(const std::vector<uint8_t>& bytes, size_t offset) {
    // ADD_FAILURE records the error without leaving the function, so the return is what prevents
    // the read past the end.
    if (offset + 4 > bytes.size()) {
        ADD_FAILURE() << "offset " << offset << " past " << bytes.size();
        return 0;
    }
    // Each byte is widened to unsigned before the shift. Left as it is, it would be promoted to
    // int, and a top byte such as 0xA0 shifted by 24 would run into the sign bit.
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

int32_t i32At(const std::vector<uint8_t>& bytes, size_t offset) { return static_cast<int32_t>(u32At(bytes, offset)); }

template <class T>
void setCommon(T& cmd) {
    // The bytes within the two IDs differ from each other, so a reversed byte order or a swapped
    // member is visible. The negative number checks that the sign survives.
    cmd.userID = 0x01020304;
    cmd.cmdNumber = -2;
    cmd.execFrame = 77;
    cmd.chrID = 0xA0B0C0D0;
}

void expectCommon(const std::vector<uint8_t>& bytes, uint32_t size) {
    // A fatal failure leaves just this helper, and the calling test goes on with its next command.
    ASSERT_EQ(bytes.size(), size);
    EXPECT_EQ(u32At(bytes, 0), size);
    EXPECT_EQ(u32At(bytes, 4), 0x01020304u);
    EXPECT_EQ(i32At(bytes, 8), -2);
    EXPECT_EQ(i32At(bytes, 12), 77);
    EXPECT_EQ(u32At(bytes, 16), 0xA0B0C0D0u);
    // The last four bytes of the common part are zero, which brings it to 24 bytes. The members of
    // each command start there.
    EXPECT_EQ(u32At(bytes, 20), 0u);
}

}  // namespace

TEST(RoomCmdRecord, CommonPartAndSizes) {
    CmdNoOperation nop;
    CmdCloseJoin close;
    CmdForcedOperation fop;
    CmdAcceptJoin accept;
    CmdSystemNotice sys;
    CmdJoinClientBasicInfo join;
    CmdFinishBattle finish;
    setCommon(nop);
    setCommon(close);
    setCommon(fop);
    setCommon(accept);
    setCommon(sys);
    setCommon(join);
    setCommon(finish);
    expectCommon(nop.recordBytes(), 24);
    expectCommon(close.recordBytes(), 24);
    expectCommon(fop.recordBytes(), 40);
    expectCommon(accept.recordBytes(), 32);
    expectCommon(sys.recordBytes(), 32);
    // The record has room for all six users even when none has joined: 24 common bytes, 6 entries
    // of 96, the count and four zero bytes make 608.
    expectCommon(join.recordBytes(), 608);
    expectCommon(finish.recordBytes(), 336);
    EXPECT_EQ(join.countBytes().size(), 4u);
    EXPECT_EQ(join.usersBytes().size(), 576u);
    // The record's size member matches its image.
    EXPECT_EQ(fop.size, 40u);
    EXPECT_EQ(accept.size, 32u);
    EXPECT_EQ(sys.size, 32u);
    EXPECT_EQ(join.size, 608u);
    EXPECT_EQ(finish.size, 336u);
    // A copy keeps its record length in the image.
    CmdSystemNotice copy(sys);
    EXPECT_EQ(copy.recordBytes().size(), 32u);
    EXPECT_EQ(u32At(copy.recordBytes(), 0), 32u);
}

TEST(RoomCmdRecord, MembersFollowTheCommonPart) {
    CmdForcedOperation fop(1, 100, -1, 2, 0x7FFFFFFF);
    const auto f = fop.recordBytes();
    EXPECT_EQ(i32At(f, 24), 100);
    EXPECT_EQ(i32At(f, 28), -1);
    EXPECT_EQ(i32At(f, 32), 2);
    EXPECT_EQ(i32At(f, 36), 0x7FFFFFFF);

    const auto a = CmdAcceptJoin(1, true, -3).recordBytes();
    EXPECT_EQ(u32At(a, 24), 1u);
    EXPECT_EQ(i32At(a, 28), -3);

    const auto s = CmdSystemNotice(CmdSystemNotice::CastleCannon, -9).recordBytes();
    EXPECT_EQ(u32At(s, 24), 32u);
    EXPECT_EQ(i32At(s, 28), -9);

    CmdFinishBattle finish(2, 30, 4);
    finish.setTeamResult(1, 5, 6, 7);
    finish.setTeamResult(2, 8, 9, 10);
    const auto b = finish.recordBytes();
    // After the winner, the seconds and the fort maximum, the values are grouped by kind and not
    // by team: both forts 5 and 8, then 6 and 9, then 7 and 10.
    const int32_t numbers[] = {2, 30, 4, 5, 8, 6, 9, 7, 10};
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(i32At(b, 24 + 4 * i), numbers[i]) << i;
    // The nine numbers end at 24 + 36 = 60, and four zero bytes bring the counters to offset 64.
    // Two counters of 136 bytes each fill the rest up to 336.
    EXPECT_EQ(u32At(b, 60), 0u);
    // Counters not carried are zero.
    for (size_t off = 64; off < 336; off += 4) EXPECT_EQ(u32At(b, off), 0u) << off;

    Util::InitRand(1);
    Battle::KeenActionCounter counter;
    counter.dmgWall = 321;
    finish.setKeenActionCounter(2, counter);
    const auto c = finish.recordBytes();
    // The length stays the same with a counter set, because the space for both is part of each
    // record.
    ASSERT_EQ(c.size(), 336u);
    // The second counter begins 136 bytes after the first: two boxes of 44 bytes, then the wall damage.
    EXPECT_EQ(i32At(c, 64 + 136 + 88), 321);
}

TEST(RoomCmdRecord, UserEntriesInRecordOrder) {
    CmdJoinClientBasicInfo join;
    UserBasicInfo info;
    info.userID = 11;
    info.teamIdx = 2;
    info.cc = 3;
    info.leadUnitID = -4;
    info.uma = 5;
    info.consWin = 6;
    info.setName("abc");
    info.cslLv = 7;
    ASSERT_TRUE(join.appendUserBasicInfo(info));
    ASSERT_TRUE(join.appendUserBasicInfo(info));
    const auto r = join.recordBytes();
    // The second entry starts at 24 + 96 = 120. Both hold the same user, so one set of checks
    // proves that the entry size is right.
    for (size_t entry : {size_t{24}, size_t{24 + 96}}) {
        EXPECT_EQ(u32At(r, entry), 11u);
        EXPECT_EQ(u32At(r, entry + 4), 2u);
        EXPECT_EQ(u32At(r, entry + 8), 3u);
        EXPECT_EQ(i32At(r, entry + 12), -4);
        EXPECT_EQ(i32At(r, entry + 16), 5);
        EXPECT_EQ(i32At(r, entry + 20), 6);
        // Five bytes are compared so that the terminator and the byte after it are covered. The
        // name takes 64 bytes from entry offset 24, which puts the castle level at 88.
        EXPECT_EQ(std::memcmp(&r[entry + 24], "abc\0\0", 5), 0);
        EXPECT_EQ(r[entry + 24 + 63], 0);
        EXPECT_EQ(i32At(r, entry + 88), 7);
        EXPECT_EQ(u32At(r, entry + 92), 0u);
    }
    // Empty slots: zero with castle level 1.
    EXPECT_EQ(u32At(r, 24 + 2 * 96), 0u);
    EXPECT_EQ(i32At(r, 24 + 2 * 96 + 88), 1);
    // The count follows the six slots, at 24 + 576 = 600, and not the entries in use.
    EXPECT_EQ(u32At(r, 600), 2u);
    EXPECT_EQ(u32At(r, 604), 0u);
    EXPECT_EQ(u32At(join.countBytes(), 0), 2u);
    const auto users = join.usersBytes();
    // The separate users image must equal the same stretch of the full record, unused slots
    // included.
    EXPECT_TRUE(std::equal(users.begin(), users.end(), r.begin() + 24));
}
