// Requests through the local server's channel handler: executed at the end
// of the next room frame and answered with commands numbered and framed by
// the local server.

#include <gtest/gtest.h>

#include "../Room/RoomFixture.h"

namespace roomtest {
namespace {

using BtlServer::BattleServerFacilitator;

class LocalServerRequestTest : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        if (HasFatalFailure()) return;
        // A battle already running: the room's frame 0 would empty the table.
        Battle::FrameParam frames;
        frames.tmS = 50;
        frames.tmC = 50;
        frames.tmF = 50 + 100000;
        world().setFrameParam(frames);
        addUser(kUserA, DataBase::TEAM_INDEX_A);
        addUser(kUserB, DataBase::TEAM_INDEX_B);
        room().setActive(true);
        room().setStepState(BattleServerFacilitator::kStateBattle);
        clearSent();
    }
};

TEST_F(LocalServerRequestTest, AShoutFedBeforeAFrameIsAnsweredInThatFrameWithItsNumberAndFrame) {
    BattleClientReqCmd::ReqCmdShout shout;
    shout.userID = kUserA;
    shout.idx = 2;
    feed(shout);
    EXPECT_EQ(countSent("shout"), 0);
    frame();
    ASSERT_EQ(countSent("shout"), 1);
    const Json::Value answer = sent("shout")[0];
    EXPECT_EQ(Util::JsonValue::getInt(answer, "exf"), 51);
    EXPECT_GT(Util::JsonValue::getInt(answer, "cn"), 0);
    EXPECT_EQ(Util::JsonValue::getUInt(answer, "userID"), kUserA);
    EXPECT_EQ(Util::JsonValue::getInt(answer, "idx"), 2);

    feed(shout);
    feed(shout);
    frame();
    const std::vector<Json::Value> all = sent("shout");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(Util::JsonValue::getInt(all[1], "exf"), 52);
    EXPECT_EQ(Util::JsonValue::getInt(all[2], "cn"), Util::JsonValue::getInt(all[1], "cn") + 1);
}

TEST_F(LocalServerRequestTest, ARequestNamingAnotherUserThanItsChannelIsRefused) {
    BattleClientReqCmd::ReqCmdShout shout;
    shout.userID = kUserB;
    shout.idx = 1;
    // Delivered for user A but naming user B: refused, nothing answered.
    feedJson(kUserA, shout.toJson());
    frame();
    EXPECT_EQ(countSent("shout"), 0);
    EXPECT_EQ(room().getRefusedRequestCount(), 1);
    // The same request from B's own channel goes through.
    feedJson(kUserB, shout.toJson());
    frame();
    ASSERT_EQ(countSent("shout"), 1);
    EXPECT_EQ(Util::JsonValue::getUInt(sent("shout")[0], "userID"), kUserB);
}

}  // namespace
}  // namespace roomtest
