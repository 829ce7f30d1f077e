// The development server's badge book: "exchange/info" lists every sample
// badge with its conditions and the coins held, and "exchange/exchangeBadge"
// takes a badge only in grade order, with its conditions met and its price
// held, keeping the change for the next list.
#include "DevTownFixture.h"
#include "CastleTown/ActCmdFriend.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "DevGameServer.h"

namespace apitest {
namespace {

class DevBadgeActionsTest : public DevTownFixture {
protected:
    // The badge of the last list with that ID (null when none).
    const Json::Value* listed(int badgeID) const {
        for (const Json::Value& b : last()["badge"])
            if (b["bdgID"].asInt() == badgeID) return &b;
        return nullptr;
    }
};

TEST_F(DevBadgeActionsTest, TheBookTakesBadgesInGradeOrderWithTheirConditionsAndPrice) {
    ASSERT_EQ(send(CslTown::ActCmdExchangeInfo()), 0);
    ASSERT_EQ(last()["badge"].size(), 9u) << "three units of three grades";
    ASSERT_NE(listed(1), nullptr);
    EXPECT_EQ((*listed(1))["haveBadge"].asInt(), 1);
    EXPECT_EQ(last()["haveBadgeByRank"][0].asInt(), 1);
    ASSERT_NE(listed(7), nullptr);
    EXPECT_EQ((*listed(7))["gainCond"][0]["flag"].asInt(), 0) << "an unmet condition";
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mExchangeItemCounts[100], 2500) << "the coins come with the list";

    const struct {
        int badgeID;
        int err;
    } steps[] = {
        {3, 0},       // the knight's normal badge: 1000 of 2500
        {3, 10301},   // owned already
        {6, 10302},   // its silver is not owned
        {5, 10303},   // conditions unmet
        {4, 10302},   // the hero's gold before its silver
        {2, 10304},   // 2000 of the 1500 left
        {999, 1},     // no such badge
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.badgeID);
        EXPECT_EQ(send(CslTown::ActCmdExchangeBadge(s.badgeID)), s.err);
    }
    EXPECT_EQ(CslTown::GetCurrentPlayerInfo()->mExchangeItemCounts[100], 1500);
    ASSERT_EQ(send(CslTown::ActCmdExchangeInfo()), 0);
    EXPECT_EQ((*listed(3))["haveBadge"].asInt(), 1);
    EXPECT_EQ(last()["haveBadgeByRank"][0].asInt(), 2);
}

}  // namespace
}  // namespace apitest
