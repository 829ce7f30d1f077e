// Joining through the real path: declarations fed to the local server as the
// channel delivers them, the room stepped frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Room/RoomFixture.h"

namespace roomtest {
namespace {

using Room = BtlServer::BattleServerFacilitator;
using Names = std::vector<std::string>;

class JoinFrameTest : public RoomFixture {
protected:
    static BattleClientReqCmd::ReqCmdDeclareJoinBattle decl(unsigned user, unsigned team, bool real) {
        BattleClientReqCmd::ReqCmdDeclareJoinBattle d;
        d.userID = user;
        d.btlVer = 20150220;
        d.joinUserID = user;
        d.btlID = 900;
        d.roomID = 3;
        d.btlMode = static_cast<uint32_t>(Battle::BattleMode::Offline);
        d.subMode = 1;
        d.teamIdx = team;
        d.dmyUserName = real ? "Player" : "CPU";
        d.real = real;
        d.leadUnitID = 10000;
        d.memA = 1;
        d.memB = 1;
        return d;
    }

    // The names sent in one frame.
    Names step() {
        clearSent();
        frame();
        return sentNames();
    }
    static bool has(const Names& names, const std::string& name) {
        for (const auto& n : names) {
            if (n == name) return true;
        }
        return false;
    }
};

TEST_F(JoinFrameTest, APlayerAndACpuUserJoinEachOneFrameAfterTheirDeclaration) {
    frames(2);
    feed(decl(kUserA, 1, true));
    // The declaration runs at the end of the next frame and is answered in the one after.
    EXPECT_FALSE(has(step(), "acceptJoin"));
    EXPECT_EQ(room().getState(), Room::kStateWaitFirstUser);
    Names names = step();
    ASSERT_TRUE(has(names, "acceptJoin"));
    ASSERT_EQ(sent("acceptJoin").size(), 1u);
    EXPECT_EQ(sent("acceptJoin")[0]["userID"].asUInt(), kUserA);
    EXPECT_EQ(sent("acceptJoin")[0]["accept"].asInt(), 1);
    EXPECT_TRUE(has(names, "joinCBasic"));
    EXPECT_EQ(room().getState(), Room::kStateJoin);
    ASSERT_TRUE(users().IsExistUser(kUserA));
    EXPECT_TRUE(users().GetUserInfo(kUserA)->isConnectingUser());

    // The room waits for the other side.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(has(step(), "acceptJoin"));
    EXPECT_EQ(room().getState(), Room::kStateJoin);

    feed(decl(kUserB, 2, false));
    EXPECT_FALSE(has(step(), "acceptJoin"));
    names = step();
    // Admitted, announced, and with both sides complete the join closes in the same frame.
    ASSERT_EQ(sent("acceptJoin").size(), 1u);
    EXPECT_EQ(sent("acceptJoin")[0]["userID"].asUInt(), kUserB);
    ASSERT_TRUE(has(names, "closeJoin"));
    EXPECT_EQ(room().getState(), Room::kStateJoinClosed);
    ASSERT_TRUE(users().IsExistUser(kUserB));
    EXPECT_TRUE(users().GetUserInfo(kUserB)->isCpu());
    const auto basic = sent("joinCBasic");
    ASSERT_FALSE(basic.empty());
    EXPECT_EQ(basic.back()["cnt"].asUInt(), 2u);
}

TEST_F(JoinFrameTest, AMismatchedDeclarationIsRefusedInTheFrameAfterAndTheRoomWaitsOn) {
    frames(2);
    feed(decl(kUserA, 1, true));
    frames(2);
    auto wrong = decl(kUserB, 2, true);
    wrong.roomID = 4;
    feed(wrong);
    step();
    step();
    ASSERT_EQ(sent("acceptJoin").size(), 1u);
    EXPECT_EQ(sent("acceptJoin")[0]["accept"].asInt(), 0);
    EXPECT_EQ(sent("acceptJoin")[0]["errCode"].asInt(), 3);
    EXPECT_FALSE(users().IsExistUser(kUserB));
    EXPECT_EQ(room().getState(), Room::kStateJoin);
}

TEST_F(JoinFrameTest, APlayerLostDuringTheJoinSendsTheRoomBackToWaitAndItClosesCleanly) {
    frames(2);
    feed(decl(kUserA, 1, true));
    frames(2);
    ASSERT_EQ(room().getState(), Room::kStateJoin);
    room().disconnectedUser(kUserA);
    // The loss is a queued request: it runs at the end of the next frame,
    // and the frame after finds nobody connected.
    frames(2);
    EXPECT_TRUE(users().GetUserInfo(kUserA)->isDisconnectedUser());
    EXPECT_EQ(room().getState(), Room::kStateWaitFirstUser);
    // Nobody comes back: the room gives up and closes.
    EXPECT_GT(runToState(Room::kStateClosed, 1500), 0);
    EXPECT_GE(countSent("fop"), 1);
}

}  // namespace
}  // namespace roomtest
