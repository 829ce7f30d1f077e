// The room and lifecycle commands in their chunk containers, and the "bin"
// member that some receivers check.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Util/JsonValue.h"

using namespace BattleServerCmd;

namespace {

// Fills the four members shared by the commands with the values that throughChunks compares after
// reading back, so the two must be changed together.
template <class T>
void setCommon(T& cmd) {
    cmd.userID = 31;
    cmd.cmdNumber = 8;
    cmd.execFrame = 450;
    cmd.chrID = 60001;
}

// Serializes the command, checks the container's header and chunk count, and parses the bytes into
// a new command. The caller must have run setCommon first. recordSize is the expected size of the
// first chunk in the list. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value; a failed parse comes back as null for the caller to assert on.
template <class T>
std::unique_ptr<T> throughChunks(const T& cmd, uint32_t recordSize, size_t chunkCount = 1) {
    std::vector<uint8_t> bytes;
    const size_t length = cmd.serialize(bytes);
    EXPECT_EQ(length, bytes.size());
    BattleCmdChunk::ChunkList list;
    EXPECT_EQ(BattleCmdChunk::splitRecvBuf(list, bytes), static_cast<int>(chunkCount));
    const BattleCmdChunk::t_ChunkHdr top = BattleCmdChunk::t_ChunkHdr::read(bytes.data());
    // The size in the top header counts the whole container, the header itself included.
    EXPECT_EQ(top.ulSize, bytes.size());
    EXPECT_EQ(top.ulIdx, static_cast<uint32_t>(T::kCmdIdx));
    // The header has room for 16 characters of the name, so a longer one is compared by its first
    // 16.
    EXPECT_EQ(top.name(), std::string(T::kCmdName).substr(0, 16));
    if (!list.empty()) {
        EXPECT_EQ(list.begin()->second.size, recordSize);
    }
    std::unique_ptr<T> back = T::parse(bytes);
    if (back) {
        EXPECT_EQ(back->getUserID(), 31u);
        EXPECT_EQ(back->getCmdNumber(), 8);
        EXPECT_EQ(back->getExecFrame(), 450);
        EXPECT_EQ(back->getChrID(), 60001u);
    }
    return back;
}

// Gives the Base64 text of a command's container, used below to put a valid but foreign command
// into the "bin" member.
std::string binOf(const CmdBase& cmd) {
    std::vector<uint8_t> bytes;
    cmd.serialize(bytes);
    return base64_encode(bytes.data(), bytes.size());
}

}  // namespace

TEST(RoomCmdChunk, EachCommandRoundTrips) {
    CmdNoOperation nop;
    setCommon(nop);
    ASSERT_TRUE(throughChunks(nop, 24));
    {
        std::vector<uint8_t> bytes;
        // One chunk of 24 bytes behind two headers.
        EXPECT_EQ(nop.serialize(bytes), 88u);
    }

    CmdCloseJoin close;
    setCommon(close);
    ASSERT_TRUE(throughChunks(close, 24));

    CmdForcedOperation fop(0, 100, 1, -2, 3);
    setCommon(fop);
    // The record is 16 bytes longer than the bare 24, which is four 32-bit values: the index and
    // three parameters.
    auto f = throughChunks(fop, 40);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->getCmdIndex(), 100);
    EXPECT_EQ(f->getParam1(), -2);
    EXPECT_EQ(f->getParam2(), 3);

    CmdAcceptJoin accept(0, true, 16);
    setCommon(accept);
    auto a = throughChunks(accept, 32);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->getAccept());
    EXPECT_EQ(a->getErrorCode(), 16);

    CmdSystemNotice sys(0, CmdSystemNotice::ServerVersion, CmdSystemNotice::kServerVersion);
    setCommon(sys);
    auto s = throughChunks(sys, 32);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getEvent(), 41u);
    EXPECT_EQ(s->getParam0(), 3080000);

    CmdFinishBattle finish(1, 12, 4);
    finish.setTeamResult(2, 3, 0, 5);
    setCommon(finish);
    auto b = throughChunks(finish, 336);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->winTeamIdx, 1);
    EXPECT_EQ(b->remainSec, 12);
    EXPECT_EQ(b->maxFortCount, 4);
    EXPECT_EQ(b->getFort(1), 0);
    // Team 1 never got a result. Its size stays at -1, which keeps it apart from team 2, whose
    // size was really set to 0.
    EXPECT_EQ(b->getSmnLSize(1), -1);
    EXPECT_EQ(b->getFort(2), 3);
    EXPECT_EQ(b->getSmnLSize(2), 0);
    EXPECT_EQ(b->getKindSmn(2), 5);
}

TEST(RoomCmdChunk, JoinUsersTravelInThreeChunks) {
    CmdJoinClientBasicInfo join;
    setCommon(join);
    UserBasicInfo info;
    info.userID = 5;
    info.teamIdx = 2;
    info.leadUnitID = 3001;
    info.setName("\xE3\x81\x82name");
    info.cslLv = 9;
    ASSERT_TRUE(join.appendUserBasicInfo(info));
    // The same struct goes in again with another ID, so the second user must come back with the
    // leader unit, name and level of the first.
    info.userID = 6;
    ASSERT_TRUE(join.appendUserBasicInfo(info));

    std::vector<uint8_t> bytes;
    join.serialize(bytes);
    BattleCmdChunk::ChunkList list;
    ASSERT_EQ(BattleCmdChunk::splitRecvBuf(list, bytes), 3);
    const uint32_t sizes[] = {608, 4, 576};
    int i = 0;
    // The fatal count check above keeps the index within the three sizes.
    for (const auto& entry : list) EXPECT_EQ(entry.second.size, sizes[i++]);

    auto back = throughChunks(join, 608, 3);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->getUserCount(), 2);
    EXPECT_EQ(back->getUserBasicInfo(1)->userID, 6u);
    EXPECT_EQ(back->getUserBasicInfo(1)->leadUnitID, 3001);
    EXPECT_EQ(back->getUserBasicInfo(1)->getName(), "\xE3\x81\x82name");
    EXPECT_EQ(back->getUserBasicInfo(1)->cslLv, 9);
}

// A container whose length does not match its headers gives null, whether it is empty, cut off or
// too long by one byte. So does a well-formed one whose record is too short for the command being
// parsed.
TEST(RoomCmdChunk, BadContainersGiveNoCommand) {
    CmdSystemNotice sys(CmdSystemNotice::CountDown, 3);
    std::vector<uint8_t> good;
    sys.serialize(good);

    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});
    // 31 bytes is one short of a single header.
    bad.push_back(std::vector<uint8_t>(good.begin(), good.begin() + 31));
    bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    bad.push_back(longer);
    // A first chunk shorter than the record.
    {
        BattleCmdChunk::ChunkList list;
        const uint8_t shortRecord[24] = {24};
        BattleCmdChunk::addChunk(list, shortRecord, sizeof(shortRecord), 0, nullptr);
        std::vector<uint8_t> out;
        BattleCmdChunk::writeContainer(out, list, CmdSystemNotice::kCmdIdx, "sys");
        // Has to stay the last entry, because the checks after the loop fetch it with bad.back().
        bad.push_back(out);
    }
    for (const auto& bytes : bad) {
        EXPECT_EQ(CmdSystemNotice::parse(bytes), nullptr) << bytes.size();
        EXPECT_EQ(CmdFinishBattle::parse(bytes), nullptr) << bytes.size();
        EXPECT_EQ(CmdJoinClientBasicInfo::parse(bytes), nullptr) << bytes.size();
    }
    // A 24-byte record is enough for the commands without members.
    EXPECT_NE(CmdCloseJoin::parse(bad.back()), nullptr);
    // This command needs 40 bytes. The record's length decides here and not the header's name:
    // closeJoin was read from the same container although it is labelled "sys".
    EXPECT_EQ(CmdForcedOperation::parse(bad.back()), nullptr);
}

TEST(RoomCmdChunk, JoinCountInTheRecordIsCappedAtSix) {
    CmdJoinClientBasicInfo join;
    std::vector<uint8_t> record = join.recordBytes();
    // The record claims 200 users while the reader must stop at 6, so later loops over the count
    // stay within the user array. At 6 the list is also full, and no further user can be appended.
    record[600] = 200;  // the count
    BattleCmdChunk::ChunkList list;
    BattleCmdChunk::addChunk(list, record.data(), static_cast<uint32_t>(record.size()), 0, nullptr);
    std::vector<uint8_t> bytes;
    BattleCmdChunk::writeContainer(bytes, list, CmdJoinClientBasicInfo::kCmdIdx, "joinCBasic");
    auto back = CmdJoinClientBasicInfo::parse(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getUserCount(), 6);
    EXPECT_FALSE(back->isEnableAppendUserBasicInfo());
}

TEST(RoomCmdChunk, BinNeverChangesTheJsonCommand) {
    CmdForcedOperation other(3, 7, 7, 7, 7);
    CmdAcceptJoin otherAccept(3, false, 12);
    // Ranges from no data and text that is not Base64 to complete containers of other commands.
    // Those hold 7 as parameters and 12 as error code, so a value taken from "bin" would show in
    // the checks below.
    const std::string bins[] = {"", "!!!", "AAAA", binOf(other), binOf(otherAccept), std::string(1000, 'A')};
    for (const std::string& bin : bins) {
        Json::Value json(Json::objectValue);
        json["cmdIdx"] = 100;
        json["accept"] = 1;
        json["userID"] = 9;
        json["bin"] = bin;
        // recvJson returns a raw pointer that the caller owns, hence the unique_ptr around each
        // call.
        std::unique_ptr<CmdForcedOperation> fop(CmdForcedOperation::recvJson(json));
        std::unique_ptr<CmdAcceptJoin> accept(CmdAcceptJoin::recvJson(json));
        std::unique_ptr<CmdCloseJoin> close(CmdCloseJoin::recvJson(json));
        ASSERT_TRUE(fop && accept && close);
        EXPECT_EQ(fop->getCmdIndex(), 100);
        // The JSON has no key for this parameter, so it stays 0 even when "bin" holds a command
        // with 7 there.
        EXPECT_EQ(fop->getParam0(), 0);
        EXPECT_EQ(fop->getUserID(), 9u);
        EXPECT_TRUE(accept->getAccept());
        EXPECT_EQ(accept->getErrorCode(), 0);
        EXPECT_EQ(close->getUserID(), 9u);
    }
    Json::Value wrongType(Json::objectValue);
    // A "bin" that is no string must not stop the command from being read either.
    wrongType["bin"] = 5;
    std::unique_ptr<CmdCloseJoin> close(CmdCloseJoin::recvJson(wrongType));
    EXPECT_TRUE(close);
}
