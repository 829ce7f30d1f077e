// The end-of-battle commands: the result response, a player's presentation
// data and the answers to the offer of a further battle.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Util/JsonValue.h"
#include "support/RecordingHost.h"

using namespace BattleServerCmd;

namespace {

template <class T>
std::unique_ptr<T> roundTrip(T& cmd, Json::Value* sent = nullptr) {
    // The command goes out through a fresh host and comes back from its text. The empty list is
    // ruled out before back() is called, and the JSON is copied for the caller because the host
    // ends with this function.
    testkit::RecordingHost host;
    cmd.sendCmd(&host);
    EXPECT_EQ(host.getSentServerCmds().size(), 1u);
    if (host.getSentServerCmds().empty()) return nullptr;
    const Json::Value& json = host.getSentServerCmds().back().json;
    if (sent) *sent = json;
    Json::Value parsed;
    EXPECT_TRUE(Util::JsonValue::parse(Util::JsonValue::toCompactString(json), parsed));
    return std::unique_ptr<T>(T::recvJson(parsed));
}

Json::Value parse(const std::string& text) {
    Json::Value json;
    EXPECT_TRUE(Util::JsonValue::parse(text, json)) << text;
    return json;
}

}  // namespace

TEST(RoomCmdResult, EndResponseRoundTripsInBothForms) {
    CmdEndResponse end(3, CmdEndResponse::kResultStream);
    // The number is set by hand because no server layer assigns one here. It is checked again
    // after the binary form below.
    end.cmdNumber = 90;
    Json::Value sent;
    auto back = roundTrip(end, &sent);
    ASSERT_TRUE(back);
    EXPECT_EQ(sent["strIdx"].asInt(), 5);
    EXPECT_EQ(back->getStreamIndex(), 5);
    EXPECT_EQ(back->getUserID(), 3u);
    EXPECT_EQ(back->classCmdEndResponse(), back.get());

    std::vector<uint8_t> bytes;
    // The serialized form is the 32-byte record with 64 bytes in front of it. The status command
    // further down has the same 64 before its 128.
    EXPECT_EQ(end.serialize(bytes), 96u);
    auto parsed = CmdEndResponse::parse(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->getStreamIndex(), 5);
    EXPECT_EQ(parsed->getCmdNumber(), 90);
    EXPECT_EQ(end.recordBytes().size(), 32u);
}

TEST(RoomCmdResult, PlayClientInfoRoundTrips) {
    CmdPlayClientInfo info(21);
    info.maxCost = 12;
    // This is 3/8, which a float holds exactly, so the JSON form loses nothing in the conversion.
    info.fAddCost = 0.375f;
    info.setName("Hero");
    info.setShout(3, "hello");
    info.setShout(9, "bye");
    // A shout needs a non-zero ID and a non-empty text. Of the four calls two are dropped, and
    // setShout does not count the dropped ones, so the count is 2.
    info.setShout(0, "ignored");
    info.setShout(4, "");
    EXPECT_EQ(info.getShoutCount(), 2u);
    Json::Value sent;
    auto back = roundTrip(info, &sent);
    ASSERT_TRUE(back);
    EXPECT_EQ(sent["shouts2"].size(), 2u);
    EXPECT_EQ(back->getUserID(), 21u);
    EXPECT_EQ(back->getMaxCost(), 12);
    EXPECT_FLOAT_EQ(back->getAddCost(), 0.375f);
    EXPECT_EQ(back->getName(), "Hero");
    EXPECT_EQ(back->getShoutCount(), 2u);
    ASSERT_EQ(back->getShouts().size(), 2u);
    EXPECT_EQ(back->getShouts().at(3), "hello");
    EXPECT_EQ(back->getShouts().at(9), "bye");
    EXPECT_EQ(back->classCmdPlayClientInfo(), back.get());

    // Without shouts the member is left out.
    CmdPlayClientInfo bare(1);
    auto none = roundTrip(bare, &sent);
    // The same value is filled again by the second round trip, which replaces the earlier JSON, so
    // a "shouts2" found here could not be left over from the first command.
    EXPECT_FALSE(sent.isMember("shouts2"));
    EXPECT_EQ(none->getShoutCount(), 0u);
}

TEST(RoomCmdResult, PlayClientInfoKeepsOnlyUsableShoutsButCountsAll) {
    struct Case {
        const char* text;
        size_t kept;
        uint32_t counted;
    } cases[] = {
        {R"({"shouts2":[{"id":0,"str":"a"},{"id":2,"str":""},{"id":3,"str":"c"}]})", 1, 3},
        {R"({"shouts2":[{"id":0,"str":"a"},{"id":5}]})", 0, 2},
        {R"({"shouts2":[1,"x",{"id":"4","str":"d"},{"id":4,"str":7}]})", 0, 4},
        {R"({"shouts2":{"id":1,"str":"a"}})", 0, 0},
        {R"({})", 0, 0},
    };
    // When reading, the count is the length of the array, whatever becomes of its entries. The
    // first row lists three shouts, drops the one with ID 0 and the one without text, and so keeps
    // 1 but counts 3. Code that walks the shouts must go by the map and not by the count.
    for (const Case& c : cases) {
        std::unique_ptr<CmdPlayClientInfo> cmd(CmdPlayClientInfo::recvJson(parse(c.text)));
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->getShouts().size(), c.kept) << c.text;
        EXPECT_EQ(cmd->getShoutCount(), c.counted) << c.text;
    }
    // The escape is passed on to the JSON parser, which turns it into a two-byte character. With
    // 62 letters that makes 64 bytes, one too many, so the whole character is dropped.
    std::unique_ptr<CmdPlayClientInfo> longName(
        CmdPlayClientInfo::recvJson(parse("{\"name\":\"" + std::string(62, 'n') + "\\u00e9\"}")));
    EXPECT_EQ(longName->getName(), std::string(62, 'n'));
}

TEST(RoomCmdResult, ContinuanceStatusRoundTripsInBothForms) {
    CmdContinuanceStatus status(0);
    status.payUserID = 44;
    for (unsigned i = 0; i < 12; ++i) EXPECT_TRUE(status.addStatus(100 + i, i % 3));
    // Twelve entries are the limit. The thirteenth is refused with false, and the count and the
    // entries stay as they were.
    EXPECT_FALSE(status.addStatus(999, 1));
    EXPECT_EQ(status.getCount(), 12);

    Json::Value sent;
    auto back = roundTrip(status, &sent);
    ASSERT_TRUE(back);
    EXPECT_EQ(sent["arr"].size(), 12u);
    EXPECT_EQ(back->getCount(), 12);
    EXPECT_EQ(back->getPayUserID(), 44u);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(back->getEntry(i));
        EXPECT_EQ(back->getEntry(i)->id, 100u + i);
        EXPECT_EQ(back->getEntry(i)->st, static_cast<uint32_t>(i % 3));
    }
    EXPECT_EQ(back->getEntry(12), nullptr);
    EXPECT_EQ(back->classCmdContinuanceStatus(), back.get());

    std::vector<uint8_t> bytes;
    EXPECT_EQ(status.serialize(bytes), 64u + 128u);
    auto parsed = CmdContinuanceStatus::parse(bytes);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->getCount(), 12);
    // The last entry, 100 + 11, is the one that would be lost if the binary form were cut short by
    // one.
    EXPECT_EQ(parsed->getEntry(11)->id, 111u);
    EXPECT_EQ(parsed->getPayUserID(), 44u);

    CmdContinuanceStatus copy(status);
    EXPECT_EQ(copy.size, 128u);
    EXPECT_EQ(copy.getEntry(5)->id, 105u);
}

// As with the join command, the count is taken from "cnt", here limited to 0 to 12, and the array
// merely fills the entries. A count of 3 with one listed answer gives three entries, the last with
// ID 0.
TEST(RoomCmdResult, ContinuanceStatusCountAgainstItsArray) {
    struct Case {
        const char* text;
        int count;
        unsigned lastID;
    } cases[] = {
        {R"({"cnt":2,"arr":[{"id":5,"st":1},{"id":6,"st":2}]})", 2, 6},
        // Past the array: empty entries.
        {R"({"cnt":3,"arr":[{"id":5,"st":1}]})", 3, 0},
        // Above twelve: twelve.
        {R"({"cnt":40,"arr":[{"id":1},{"id":2},{"id":3},{"id":4},{"id":5},{"id":6},{"id":7},{"id":8},{"id":9},{"id":10},{"id":11},{"id":12},{"id":13}]})",
         12, 12},
        // No "arr": the count with empty entries.
        {R"({"cnt":2})", 2, 0},
        {R"({"cnt":-1,"arr":[{"id":5}]})", 0, 0},
        {R"({"cnt":1,"arr":"x"})", 1, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CmdContinuanceStatus> cmd(CmdContinuanceStatus::recvJson(parse(c.text)));
        ASSERT_TRUE(cmd);
        ASSERT_EQ(cmd->getCount(), c.count) << c.text;
        // A count of 0 has no last entry, and getEntry would have nothing to point at.
        if (c.count > 0) {
            EXPECT_EQ(cmd->getEntry(c.count - 1)->id, c.lastID) << c.text;
        }
    }
}

TEST(RoomCmdResult, TheNameTableBuildsEachFromItsText) {
    testkit::RecordingHost host;
    CmdEndResponse end(2, 5);
    CmdPlayClientInfo info(2);
    info.setShout(1, "go");
    CmdContinuanceStatus status(2);
    status.addStatus(7, 1);
    CmdBase* all[] = {&end, &info, &status};
    for (CmdBase* cmd : all) cmd->sendCmd(&host);
    const auto& sent = host.getSentServerCmds();
    ASSERT_EQ(sent.size(), 3u);
    // The commands are kept outside the loop so that their own members can be checked by type
    // afterwards.
    std::unique_ptr<CmdBase> cmds[3];
    for (size_t i = 0; i < 3; ++i) {
        cmds[i] = CmdBase::recvCmd(Util::JsonValue::toCompactString(sent[i].json));
        ASSERT_TRUE(cmds[i]) << sent[i].name;
        EXPECT_EQ(cmds[i]->getUserID(), 2u);
    }
    // The typed pointer is checked with ASSERT first, since a wrong class would give nullptr and
    // the next line dereferences it.
    ASSERT_TRUE(cmds[0]->classCmdEndResponse());
    EXPECT_EQ(cmds[0]->classCmdEndResponse()->getStreamIndex(), 5);
    ASSERT_TRUE(cmds[1]->classCmdPlayClientInfo());
    EXPECT_EQ(cmds[1]->classCmdPlayClientInfo()->getShouts().at(1), "go");
    ASSERT_TRUE(cmds[2]->classCmdContinuanceStatus());
    EXPECT_EQ(cmds[2]->classCmdContinuanceStatus()->getEntry(0)->id, 7u);
}
