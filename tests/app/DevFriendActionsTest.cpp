// The development server's friend book: the sample friends and request in
// "friend/info", relation changes kept for the next list, searches and the
// nearby list, each through the town controller's queue.
#include "DevTownFixture.h"
#include "CastleTown/ActCmdFriend.h"
#include "CastleTown/MainController.h"
#include "DevGameServer.h"

namespace apitest {
namespace {

class DevFriendActionsTest : public DevTownFixture {};

// The steps share one server state, so their order matters: each refusal depends on the change
// made by the request before it.
TEST_F(DevFriendActionsTest, TheBookAnswersTheListRequestsSearchesAndTheNearbyPlayers) {
    ASSERT_EQ(send(CslTown::ActCmdFriendInfo()), 0);
    ASSERT_EQ(last()["list"].size(), 3u) << "two friends and a request";
    // Status 2 marks the pending request; accepting it below turns 200003 to status 3.
    EXPECT_EQ(last()["list"][2]["status"].asInt(), 2);

    EXPECT_EQ(send(CslTown::ActCmdFriendApplyAllow(200003)), 0);
    EXPECT_EQ(send(CslTown::ActCmdFriendApplyAllow(200003)), 10122) << "friends already";
    EXPECT_EQ(send(CslTown::ActCmdFriendApplyAllow(999)), 1) << "nobody of that ID";
    EXPECT_EQ(dev.friendStatuses()[200003], 3);
    EXPECT_EQ(send(CslTown::ActCmdFriendDelete(200002)), 0);
    // The list is fetched again because last() holds only the latest answer. Three entries less
    // the deleted 200002 leave two, the accepted 200003 among them.
    ASSERT_EQ(send(CslTown::ActCmdFriendInfo()), 0);
    EXPECT_EQ(last()["list"].size(), 2u) << "a deleted friend leaves the list";

    EXPECT_EQ(send(CslTown::ActCmdFriendApply(200020, 0)), 0);
    EXPECT_EQ(send(CslTown::ActCmdFriendApply(200020, 0)), 10121) << "requested already";
    // Cancelling works here because the first apply is still pending; the refused repeat did not
    // disturb it.
    EXPECT_EQ(send(CslTown::ActCmdFriendApplyCancel(200020)), 0);

    // The lower-case search must find "ELM", so letter case is ignored.
    EXPECT_EQ(send(CslTown::ActCmdFriendSearchByName("elm")), 0);
    ASSERT_EQ(last()["userList"].size(), 1u);
    EXPECT_EQ(last()["userList"][0]["name"].asString(), "ELM");
    EXPECT_EQ(send(CslTown::ActCmdFriendSearchByID("DEV200020")), 0);
    EXPECT_EQ(send(CslTown::ActCmdFriendSearchByID("nobody")), 9999);
    EXPECT_EQ(send(CslTown::ActCmdFriendSearchByBattle()), 0);
    EXPECT_EQ(send(CslTown::ActCmdFriendSendLocation(356895, 1396917, Util::DateTime::now())), 0);
    // This answer is itself an array, not an object holding a list.
    EXPECT_TRUE(last().isArray());
    EXPECT_EQ(send(CslTown::ActCmdExchangeInfo()), 0);
    EXPECT_TRUE(last()["badge"].isArray());
    // Nothing has been bought yet, so the sample's 2500 coins cover this badge's price of 2000.
    EXPECT_EQ(send(CslTown::ActCmdExchangeBadge(2)), 0);
    EXPECT_EQ(last()["badgeID"].asInt(), 2);
}

}  // namespace
}  // namespace apitest
