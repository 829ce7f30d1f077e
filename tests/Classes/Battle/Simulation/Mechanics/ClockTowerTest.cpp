// The clock tower: ghost kind, chosen user, cost amount, payment and the
// length of a cycle.

#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

// The tower runs through a cycle: a wait, building event 1 with the ghost kind, a second wait,
// building event 2 with the user and amount, and then the payment. The tests step it frame by
// frame and collect these events by index, then compare them with the user's plusToHaveCost. The
// ruin table must be set before the tower is placed, which tower() takes care of. The tower keeps
// its countdown and phase in uni.ruin.defence and uni.ruin.breakTeam, so those two fields are read
// here for something other than their names say.
class ClockTowerTest : public MechanicsFixture {
protected:
    // ClockSec: first wait 2 s, cycle 20 s.
    BtlServer::BuildingParam* tower(const std::string& ghost = "[0,0]", const std::string& plus = "[3,5]",
                                    const std::string& minus = "[2,4]") {
        setField(4, ruinTable("\"ClockSec\":[2,20],\"ClockGhost\":" + ghost + ",\"ClockCostP\":" + plus +
                              ",\"ClockCostM\":" + minus));
        return placeObj(DataBase::BUILDING_TYPE_RNCLOCK, IXYH(8, 0, 0));
    }

    // Frames (from 1) on which building events of that index went out, with their commands.
    struct Event {
        int frame;
        Json::Value cmd;
    };
    // Frame numbers restart at 1 in every call while the tower carries on from where it was, so
    // results of consecutive calls are relative to the end of the previous one.
    std::vector<Event> run(BtlServer::BuildingParam* b, int frames, int eventIdx) {
        std::vector<Event> events;
        const auto& all = host.getSentServerCmds();
        for (int frame = 1; frame <= frames; ++frame) {
            const size_t before = all.size();
            step(b);
            for (size_t i = before; i < all.size(); ++i) {
                const Json::Value& cmd = all[i].json;
                if (all[i].name == "bldEv" && cmd["chrID"].asUInt() == b->getChrID() &&
                    cmd["evIdx"].asInt() == eventIdx)
                    events.push_back({frame, cmd});
            }
        }
        return events;
    }

    const BattleCost& costOf(unsigned user) { return users.GetUserInfo(user)->cost; }
};

TEST_F(ClockTowerTest, CycleFromOneKindEventToTheNextLastsTheCycleAndThreeFrames) {
    BtlServer::BuildingParam* b = tower();
    // The third kind is due on frame 62 + 2 * 603 = 1268, within the 1306 frames run.
    const auto kinds = run(b, 2 * 603 + 100, 1);
    ASSERT_GE(kinds.size(), 3u);
    // Phase 0 on frame 1, the first wait of 60 frames, the first kind on frame 62.
    EXPECT_EQ(kinds[0].frame, 62);
    EXPECT_EQ(kinds[1].frame - kinds[0].frame, 20 * 30 + 3);
    EXPECT_EQ(kinds[2].frame - kinds[1].frame, 20 * 30 + 3);
}

TEST_F(ClockTowerTest, CostEventFollowsTheKindAndThePaymentFifteenFramesLater) {
    BtlServer::BuildingParam* b = tower("[1,0]");
    // Stops right on the frame of the kind event, while the countdown still holds the full wait
    // that was drawn.
    const auto kinds = run(b, 62, 1);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].cmd["p0"].asInt(), 1);
    const int wait = b->uni.ruin.defence;  // the countdown slot
    // At 30 frames a second the wait is at least 6 and less than 10 seconds.
    ASSERT_GE(wait, 180);
    ASSERT_LT(wait, 300);

    const auto costs = run(b, wait + 1, 2);
    ASSERT_EQ(costs.size(), 1u);
    EXPECT_EQ(costs[0].frame, wait + 1);
    const unsigned user = costs[0].cmd["p0"].asUInt();
    ASSERT_TRUE(user == kUserA || user == kUserB);
    EXPECT_EQ(costs[0].cmd["p1"].asInt(), 15);
    const int amount = costs[0].cmd["p2"].asInt();
    EXPECT_GE(amount, 3);
    // The upper end of ClockCostP [3,5] is never drawn, so 4 is the most.
    EXPECT_LE(amount, 4);

    // p1 announced 15 frames; the money is still missing after those and arrives on the next.
    step(b, 15);
    EXPECT_EQ(costOf(user).plusToHaveCost, 0);
    step(b);
    EXPECT_EQ(costOf(user).plusToHaveCost, amount);
}

TEST_F(ClockTowerTest, GhostWeightsChooseTheKind) {
    struct Case {
        const char* ghost;
        bool kind1;
        bool kind2;
    };
    for (const Case& c : {Case{"[1,0]", true, false}, Case{"[0,1]", false, true}, Case{"[0,0]", true, true}}) {
        BtlServer::BuildingParam* b = tower(c.ghost);
        bool seen[3] = {false, false, false};
        // These frames hold 30 kind events, enough for both kinds to turn up when the weights are
        // [0,0].
        for (const Event& e : run(b, 603 * 30, 1)) seen[e.cmd["p0"].asInt() == 1 ? 1 : 2] = true;
        EXPECT_EQ(seen[1], c.kind1) << c.ghost;
        EXPECT_EQ(seen[2], c.kind2) << c.ghost;
    }
}

TEST_F(ClockTowerTest, KindTwoTakesCostAway) {
    BtlServer::BuildingParam* b = tower("[0,1]");
    const auto costs = run(b, 603 * 4, 2);
    ASSERT_GE(costs.size(), 3u);
    for (const Event& e : costs) {
        // ClockCostM [2,4] yields 2 or 3, sent as a negative amount.
        EXPECT_GE(e.cmd["p2"].asInt(), -3);
        EXPECT_LE(e.cmd["p2"].asInt(), -2);
    }
}

TEST_F(ClockTowerTest, EmptyCostRangeGivesItsLowerEnd) {
    // ClockCostP [4, 4]: nothing to draw.
    BtlServer::BuildingParam* b = tower("[1,0]", "[4,4]");
    // As the upper end is left out, [4,4] holds no value to draw, and the lower end has to stand
    // in.
    for (const Event& e : run(b, 603 * 3, 2)) EXPECT_EQ(e.cmd["p2"].asInt(), 4);
}

TEST_F(ClockTowerTest, TeamWithoutUsersGetsUserZeroAndNoPayment) {
    // Team B stays a possible choice although it has no user left.
    users.RemoveUser(kUserB);
    BtlServer::BuildingParam* b = tower("[1,0]");
    bool sawZero = false;
    int paidToA = 0;
    // Every cost event is paid 16 frames later.
    const int frames = 603 * 12;
    for (const Event& e : run(b, frames, 2)) {
        const unsigned user = e.cmd["p0"].asUInt();
        EXPECT_TRUE(user == 0 || user == kUserA);
        sawZero = sawZero || user == 0;
        // A cost event in the last 16 frames is not paid before the run ends, so it must stay out
        // of the sum.
        if (user == kUserA && e.frame + 16 <= frames) paidToA += e.cmd["p2"].asInt();
    }
    EXPECT_TRUE(sawZero);
    EXPECT_GT(paidToA, 0);
    // The draws for the empty team paid nobody.
    EXPECT_EQ(costOf(kUserA).plusToHaveCost, paidToA);
}

TEST_F(ClockTowerTest, StandsStillOutsideTheBattleState) {
    BtlServer::BuildingParam* b = tower();
    room.setStepState(11);
    // In battle the first kind would be out by frame 62, so 700 silent frames show that the tower
    // is held.
    step(b, 700);
    EXPECT_TRUE(sentFor("bldEv", b->getChrID()).empty());
    EXPECT_EQ(b->uni.ruin.breakTeam, 0);  // the phase slot
}

}  // namespace
}  // namespace mechanicstest
