// The development server's battle results: each result request pays the
// rewards of its outcome, and the answer's "playerinfo" brings the player's
// new totals into the player's state; a result without an outcome pays nothing.
#include "CastleTown/ActCmdBattleResult.h"
#include "CastleTown/PlayerInfo.h"
#include "DevGameServer.h"
#include "DevTownFixture.h"
#include "Util/JsonValue.h"

namespace apitest {
namespace {

class DevBattleResultActionsTest : public DevTownFixture {};

// The start-up's read of the player, as a request of the town's queue.
class GetData : public CslTown::ActCmdBase {
public:
    int getCmdID() const override { return 3; }
    void toJson(Json::Value& out) const override { out["act"] = getCmdString(); }
};

constexpr int kWinItem = 16;

TEST_F(DevBattleResultActionsTest, EachOutcomePaysItsRewardsIntoThePlayersCounters) {
    const struct {
        int winLose;
        int remainSec;
        int err;
        int battleResult;
    } cases[] = {
        {1, 40, 0, 2},   // a fallen castle
        {1, 0, 0, 3},    // on points at the time-up
        {2, 12, 0, -2},
        {0, 0, 0, 0},
        {-1, 0, 1, 0},   // no outcome
        {3, 0, 1, 0},
    };
    ASSERT_EQ(send(GetData()), 0);
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_NE(player, nullptr);
    ASSERT_GT(player->getItemCount(kWinItem), 0) << "the sample player's stock";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winLose);
        const int keen = player->getKeenCount();
        const int exp = player->mCastleInfo.mCastleExp;
        const int items = player->getItemCount(kWinItem);
        CslTown::ActCmdQuestMultiResult cmd;
        cmd.winLose = c.winLose;
        cmd.remainSec = c.remainSec;
        ASSERT_EQ(send(std::move(cmd)), c.err);
        if (c.err != 0) {
            EXPECT_EQ(player->getKeenCount(), keen);
            EXPECT_EQ(player->mCastleInfo.mCastleExp, exp);
            EXPECT_EQ(player->getItemCount(kWinItem), items);
            continue;
        }
        const Json::Value& row = last()["userData"][0];
        EXPECT_EQ(Util::JsonValue::getInt(row, "battleResult", 99), c.battleResult);
        int got = 0;
        for (const Json::Value& reward : Util::JsonValue::getArray(row, "rewardList"))
            if (Util::JsonValue::getInt(reward, "itemID") == kWinItem) got += Util::JsonValue::getInt(reward, "itemNum");
        EXPECT_EQ(got, c.winLose == 1 ? 1 : 0);
        EXPECT_EQ(player->getKeenCount(), keen + Util::JsonValue::getInt(row, "addMoney"));
        EXPECT_EQ(player->getKeenCount(), dev.keptStock().first);
        EXPECT_EQ(player->getItemCount(kWinItem), items + got);
        EXPECT_GT(player->mCastleInfo.mCastleExp, exp);
    }
    // A later start-up reads the same castle experience and items.
    const int exp = player->mCastleInfo.mCastleExp;
    const int items = player->getItemCount(kWinItem);
    ASSERT_EQ(send(GetData()), 0);
    EXPECT_EQ(player->mCastleInfo.mCastleExp, exp);
    EXPECT_EQ(player->getItemCount(kWinItem), items);
    // New start-up settings are a new sample player: the keen the battles
    // paid stays with the last one.
    ASSERT_GT(dev.keptStock().first, 0);
    dev.setStartup(devserver::StartupSettings());
    EXPECT_EQ(dev.keptStock().first, 0);
}

}  // namespace
}  // namespace apitest
