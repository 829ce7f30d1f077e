/*
 * Follows the stream command through its JSON form, its binary form and the joining of its pieces.
 * sendStringStream cuts a text into commands of at most 64 bytes, the host records their JSON,
 * recvJson reads each back, and BattleStreamBuffers joins them per index. The binary form puts one
 * 96-byte record into a chunk container of 160 bytes, written by serialize and read by parse. On
 * both ways in, the data is held to 64 bytes whatever the input claims.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/CmdStream.h"
#include "Util/JsonValue.h"
#include "support/JsonText.h"
#include "support/RecordingHost.h"

namespace {

using BattleServerCmd::CmdStream;
using Util::JsonValue;

std::vector<uint8_t> bytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Printable text that repeats every 90 bytes. As 90 is no multiple of 64, neighbouring pieces
// differ: the first starts with '!', the second with 'a', so a swapped or doubled piece is
// noticed.
std::string pattern(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>('!' + i % 90));
    return s;
}

TEST(StreamCmd, SetDataTakesAtMostSixtyFourBytesAndZeroesTheRest) {
    struct Case {
        size_t length;
        uint16_t taken;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {63, 63}, {64, 64}, {65, 64}, {1000, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        CmdStream cmd;
        // Fills the whole data field first, so bytes left over from a longer piece would show up
        // after a shorter one.
        const std::vector<uint8_t> full(64, 0xEE);
        cmd.setData(1, 1, full.data(), full.size());  // stale bytes first
        const std::string data = pattern(c.length);
        // The return value is the number of bytes taken. Of 65 bytes the last is left out, and the
        // caller has to send it in another command.
        EXPECT_EQ(cmd.setData(7, 2, reinterpret_cast<const uint8_t*>(data.data()), data.size()), c.taken);
        EXPECT_EQ(cmd.sz, c.taken);
        EXPECT_EQ(cmd.idx, 7u);
        EXPECT_EQ(cmd.apFlg, 2u);
        EXPECT_EQ(cmd.getData(), bytesOf(data.substr(0, c.taken)));
        for (size_t i = c.taken; i < 64; ++i) EXPECT_EQ(cmd.dat[i], 0) << i;
    }
    CmdStream fresh;
    // 32 bytes of fixed fields and 64 of data; the size does not shrink for a short piece.
    EXPECT_EQ(fresh.size, 96u);
    // Without data the given length of 10 is not believed and nothing is taken.
    EXPECT_EQ(fresh.setData(3, 0, nullptr, 10), 0u);
    EXPECT_EQ(fresh.classCmdStream(), &fresh);
    EXPECT_EQ(fresh.classCmdDamage(), nullptr);
}

TEST(StreamCmd, JsonFormRoundTripsAndIsNumberedAndRecorded) {
    testkit::RecordingHost host;
    BattleServerLayer server;
    server.setFrame(40);
    // Recording is switched on before the first send, as the replay is later expected to hold both
    // commands.
    server.getReplayData().setRecEnabled(true);
    host.setBattleServerLayer(&server);
    CmdStream cmd(5, 9);
    const std::string text = "hello\0world";
    cmd.setData(99, 1, reinterpret_cast<const uint8_t*>(text.data()), 11);
    cmd.sendCmd(&host);
    CmdStream second(0, 0);
    second.sendCmd(&host);

    const std::vector<Json::Value> sent = host.getSentServerCmds("strm");
    ASSERT_EQ(sent.size(), 2u);
    const Json::Value& j = sent[0];
    // The number is given out during sendCmd, counting up from 1 in sending order.
    EXPECT_EQ(JsonValue::getInt(j, "cn"), 1);
    EXPECT_EQ(JsonValue::getInt(sent[1], "cn"), 2);
    EXPECT_EQ(JsonValue::getUInt(j, "userID"), 5u);
    EXPECT_EQ(JsonValue::getUInt(j, "chrID"), 9u);
    EXPECT_EQ(JsonValue::getUInt(j, "idx"), 99u);
    EXPECT_EQ(JsonValue::getUInt(j, "apFlg"), 1u);
    EXPECT_EQ(JsonValue::getUInt(j, "sz"), 11u);
    EXPECT_EQ(JsonValue::getString(j, "dat64"), base64_encode(reinterpret_cast<const uint8_t*>(text.data()), 11));
    EXPECT_EQ(JsonValue::getString(sent[1], "dat64"), "");
    EXPECT_EQ(testkit::replayEntries(server).size(), 2u);

    auto back = CmdStream::recvJson(j);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->idx, 99u);
    EXPECT_EQ(back->apFlg, 1u);
    EXPECT_EQ(back->getData(), bytesOf(std::string(text.data(), 11)));
    EXPECT_EQ(back->getCmdNumber(), 1);
    EXPECT_EQ(back->getExecFrame(), JsonValue::getInt(j, "exf"));
    // Not read back: the user and the object.
    EXPECT_EQ(back->getUserID(), 0u);
    EXPECT_EQ(back->getChrID(), 0u);
}

// The length comes from the decoded data and not from "sz": a message that says 10 but carries 20
// bytes yields 20. Data of 90 bytes is cut to 64, and a member of the wrong type or a negative
// index reads as 0.
TEST(StreamCmd, ReceivedPiecesTrustTheDecodedBytesAndTolerateBadMembers) {
    struct Case {
        const char* json;
        uint32_t idx;
        uint16_t apFlg;
        size_t bytes;
    };
    const std::string twenty = base64_encode(reinterpret_cast<const uint8_t*>(pattern(20).data()), 20);
    const std::string big = base64_encode(reinterpret_cast<const uint8_t*>(pattern(90).data()), 90);
    // The cases below keep bare pointers into these two strings, so both have to outlive the loop.
    const std::string sz10 = "{\"cmd\":\"strm\",\"idx\":1,\"apFlg\":1,\"sz\":10,\"dat64\":\"" + twenty + "\"}";
    const std::string over = "{\"cmd\":\"strm\",\"idx\":4,\"dat64\":\"" + big + "\"}";
    const Case cases[] = {
        {sz10.c_str(), 1, 1, 20},
        {over.c_str(), 4, 0, 64},
        {"{\"idx\":\"x\",\"apFlg\":[1],\"dat64\":5}", 0, 0, 0},
        {"{\"idx\":-3,\"dat64\":\"Zm9v!!\"}", 0, 0, 3},
        {"{}", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto cmd = CmdStream::recvJson(testkit::parseJson(c.json));
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(cmd->idx, c.idx);
        EXPECT_EQ(cmd->apFlg, c.apFlg);
        EXPECT_EQ(cmd->sz, c.bytes);
    }
    // A value that is not an object gives null, while an empty object gives a command without
    // data.
    EXPECT_EQ(CmdStream::recvJson(Json::Value(3)), nullptr);
    // readJson hands over a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<BattleServerCmd::CmdBase> viaTable(CmdStream::readJson(testkit::parseJson(sz10)));
    ASSERT_NE(viaTable, nullptr);
    ASSERT_NE(viaTable->classCmdStream(), nullptr);
    EXPECT_EQ(viaTable->classCmdStream()->sz, 20u);
}

TEST(StreamCmd, ChunkFormIsOneNinetySixByteRecordAndRoundTrips) {
    CmdStream cmd(77, 12);
    cmd.setCmdNumber(31);
    // A negative frame checks the signed field: -2 is stored as FE FF FF FF, which explains the
    // bytes 12 and 15 below.
    cmd.setExecFrame(-2);
    const std::string data = pattern(50);
    // Four different bytes in the index reveal the byte order: 04 lands at offset 24 and 01 at
    // offset 27.
    cmd.setData(0x01020304u, 1, reinterpret_cast<const uint8_t*>(data.data()), data.size());
    std::vector<uint8_t> out;
    // 32 for the container header, 32 for the chunk header and 96 for the record.
    EXPECT_EQ(cmd.serialize(out), 160u);
    ASSERT_EQ(out.size(), 160u);

    BattleCmdChunk::ChunkList list;
    ASSERT_EQ(BattleCmdChunk::splitRecvBuf(list, out), 1);
    const BattleCmdChunk::t_ChunkHdr container = BattleCmdChunk::t_ChunkHdr::read(out.data());
    EXPECT_EQ(container.ulSize, 160u);
    EXPECT_EQ(container.ulType, 2u);
    EXPECT_EQ(container.ulIdx, 10300u);
    EXPECT_EQ(container.name(), "strm");
    EXPECT_EQ(list[0].hdr.ulSize, 96u);
    EXPECT_EQ(list[0].hdr.ulType, 1u);
    EXPECT_EQ(list[0].hdr.name(), "num: 0, sz: 96");
    // Record layout: size, user, number, frame, object, reserved, index, flag, size, data.
    const uint8_t* r = list[0].data;
    EXPECT_EQ(r[0], 96);
    EXPECT_EQ(r[4], 77);
    EXPECT_EQ(r[8], 31);
    EXPECT_EQ(r[12], 0xFE);
    EXPECT_EQ(r[15], 0xFF);
    EXPECT_EQ(r[16], 12);
    EXPECT_EQ(r[24], 0x04);
    EXPECT_EQ(r[27], 0x01);
    EXPECT_EQ(r[28], 1);
    EXPECT_EQ(r[30], 50);
    EXPECT_EQ(r[32], static_cast<uint8_t>(data[0]));

    // Unlike the JSON form, the record brings the user and the object back as well.
    auto back = CmdStream::parse(out);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getUserID(), 77u);
    EXPECT_EQ(back->getChrID(), 12u);
    EXPECT_EQ(back->getCmdNumber(), 31);
    EXPECT_EQ(back->getExecFrame(), -2);
    EXPECT_EQ(back->idx, 0x01020304u);
    EXPECT_EQ(back->apFlg, 1u);
    EXPECT_EQ(back->getData(), bytesOf(data));
}

TEST(StreamCmd, ParseRefusesWhatIsNotAStreamContainer) {
    CmdStream cmd;
    std::vector<uint8_t> good;
    cmd.serialize(good);
    std::vector<uint8_t> shortRecord;
    {
        // A well-formed container whose record is one byte short of 96, so the record length
        // itself must be checked.
        uint8_t record[95] = {};
        BattleCmdChunk::ChunkList list;
        BattleCmdChunk::addChunk(list, record, sizeof record, 0, nullptr);
        BattleCmdChunk::writeContainer(shortRecord, list, 10300, "strm");
    }
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 32);
    // The stored size was 160 and fits in this one byte, so setting it to 32 makes a consistent
    // container with no chunk. It is refused for its missing record and not for a wrong size.
    headerOnly[0] = 32;
    // 159 bytes under a header that says 160.
    std::vector<uint8_t> cut(good.begin(), good.end() - 1);
    const std::vector<std::vector<uint8_t>> bad = {{}, std::vector<uint8_t>(31, 0), shortRecord, headerOnly, cut};
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(CmdStream::parse(bad[i]), nullptr) << i;
    // A size past 64 in the record is held to the 64 data bytes.
    std::vector<uint8_t> oversize = good;
    // Two headers take 64 bytes and the data size stands at offset 30 of the record. Its high byte
    // is 0, so the record now claims 200 bytes.
    oversize[64 + 30] = 200;
    auto capped = CmdStream::parse(oversize);
    ASSERT_NE(capped, nullptr);
    EXPECT_EQ(capped->sz, 64u);
}

// A length of exactly 64 gives one piece with no empty one after it, and an empty text sends
// nothing at all.
TEST(StreamCmd, TextsGoOutInSixtyFourBytePiecesAndComeBackWhole) {
    struct Case {
        size_t length;
        uint16_t flag;
        std::vector<size_t> sizes;
    };
    const Case cases[] = {
        {130, 0, {64, 64, 2}},
        {64, 1, {64}},
        {65, 0, {64, 1}},
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        testkit::RecordingHost host;
        const std::string text = pattern(c.length);
        EXPECT_EQ(CmdStream::sendStringStream(&host, 3, 5, text, c.flag), static_cast<int>(c.sizes.size()));
        const std::vector<Json::Value> sent = host.getSentServerCmds("strm");
        ASSERT_EQ(sent.size(), c.sizes.size());

        BattleStreamBuffers buffers;
        // Old content at the same index makes the flag visible: flag 0 replaces it, flag 1 adds to
        // it.
        CmdStream stale;
        const std::string old = "old bytes";
        stale.setData(5, 0, reinterpret_cast<const uint8_t*>(old.data()), old.size());
        buffers.receive(stale);
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(JsonValue::getUInt(sent[i], "sz"), c.sizes[i]);
            // The caller's flag belongs to the first piece alone. Later pieces carry 1, because
            // any other flag would throw away the part already received.
            EXPECT_EQ(JsonValue::getUInt(sent[i], "apFlg"), i == 0 ? c.flag : 1u);
            EXPECT_EQ(JsonValue::getUInt(sent[i], "userID"), 3u);
            buffers.receive(*CmdStream::recvJson(sent[i]));
        }
        // An empty text leaves the old content in place even with flag 0, since no piece was sent
        // that could clear it.
        const std::string expected = c.length == 0 ? old : (c.flag == 1 ? old + text : text);
        EXPECT_EQ(buffers.getStreamString(5), expected);
    }
}

TEST(StreamCmd, BuffersPerIndexAndEmptyPiecesChangeNothing) {
    BattleStreamBuffers buffers;
    auto piece = [](uint32_t index, uint16_t flag, const std::string& bytes) {
        CmdStream cmd;
        cmd.setData(index, flag, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        return cmd;
    };
    EXPECT_EQ(buffers.getStreamString(0), "");
    buffers.receive(piece(0, 1, "ab"));  // append to a new buffer
    buffers.receive(piece(1, 0, "x"));
    buffers.receive(piece(0, 1, "cd"));
    buffers.receive(piece(0, 0, ""));    // no bytes: no fresh start
    EXPECT_EQ(buffers.getStreamString(0), "abcd");
    EXPECT_EQ(buffers.getStreamString(1), "x");
    buffers.receive(piece(0, 2, "z"));  // any flag but 1 starts anew
    EXPECT_EQ(buffers.getStreamString(0), "z");
    buffers.receive(piece(7, 0, ""));
    // getStreamString gives an empty text for an unknown index too, so hasStream is what shows
    // that the empty piece made no buffer.
    EXPECT_FALSE(buffers.hasStream(7));
    EXPECT_EQ(buffers.getStreamString(99), "");
}

}  // namespace
