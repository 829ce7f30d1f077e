// The beach field: hermit-crab bases that wander up and down the rows, and
// palms that drop a coconut on a base once felled and then grow back.

#include <algorithm>
#include <cstdlib>

#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

// Bases and palms are driven frame by frame with step(), and the tests judge them by the commands
// they send and by the state they keep in their uni members. For a hermit crab the command is
// "fortAct", whose faIdx is 1 for the start of a walk, 2 for a step to the next row and 3 for the
// stop. beach() must run before the base is placed, as the base takes its timing from the field
// record at set-up. The short timing there lets a few thousand frames hold many walks.
class BeachTest : public MechanicsFixture {
protected:
    // interval 1 (+ 0 to 14), first delay 5, 2 frames a row.
    void beach(const std::string& extra = "") {
        setField(8, "\"param7\":1,\"param8\":5,\"param9\":2" + (extra.empty() ? "" : "," + extra));
    }

    struct FortAction {
        int frame;
        int action;
        int frames;
        int y;       // the base's row after the frame
        int target;  // the row it heads for
    };
    // Pairs each action with the frame that sent it, by noting the length of the command list
    // before a step and reading only what the step added. Frames count from 1 in every call. The
    // row and the target are read after the step, so they show the state the action led to.
    std::vector<FortAction> run(BtlServer::BuildingParam* base, int frames) {
        std::vector<FortAction> out;
        const auto& all = host.getSentServerCmds();
        for (int frame = 1; frame <= frames; ++frame) {
            const size_t before = all.size();
            step(base);
            for (size_t i = before; i < all.size(); ++i) {
                const Json::Value& cmd = all[i].json;
                if (all[i].name != "fortAct" || cmd["chrID"].asUInt() != base->getChrID()) continue;
                out.push_back({frame, cmd["faIdx"].asInt(), cmd["frm"].asInt(), base->getMyIPos().y,
                               base->uni.beachHermitCrab.targetY});
            }
        }
        return out;
    }
};

TEST_F(BeachTest, HermitCrabSetUpFromTheRecordOrItsDefaults) {
    beach();
    const BtlServer::BuildingParam* base = placeBase(1, IXYH(8, 2, 0));
    const auto& c = base->uni.beachHermitCrab;
    EXPECT_EQ(c.interval, 1);
    EXPECT_EQ(c.firstDelay, 5);
    EXPECT_EQ(c.stepFrames, 2);
    // The countdown starts at the plain interval, here 1 and with the defaults 90, without the
    // random extra.
    EXPECT_EQ(c.countdown, 1);
    EXPECT_EQ(c.state, 0);
    EXPECT_EQ(c.targetY, -1);

    // With no parameters in the record, the base falls back to its built-in timing.
    setField(8);
    const auto& d = placeBase(1, IXYH(8, 2, 0))->uni.beachHermitCrab;
    EXPECT_EQ(d.interval, 90);
    EXPECT_EQ(d.firstDelay, 40);
    EXPECT_EQ(d.stepFrames, 20);
    EXPECT_EQ(d.countdown, 90);
}

TEST_F(BeachTest, HermitCrabWalksRowByRowToItsTargetAndStops) {
    beach();
    BtlServer::BuildingParam* base = placeBase(1, IXYH(8, 2, 0));
    const auto actions = run(base, 3000);
    ASSERT_FALSE(actions.empty());
    int moves = 0;
    int lastY = 2;
    // Checks each action against its neighbours. With a first delay of 5 and 2 frames a row, a
    // walk that starts on frame 10 takes its first row on frame 15, the next on 18 and another on
    // 21.
    for (size_t i = 0; i < actions.size(); ++i) {
        const FortAction& a = actions[i];
        if (a.action == 1) {
            EXPECT_EQ(a.frames, 5);
            // A walk to the row the base already stands on must not start.
            ASSERT_NE(a.target, a.y);
            // The first row follows the first delay.
            ASSERT_LT(i + 1, actions.size());
            EXPECT_EQ(actions[i + 1].frame, a.frame + 5);
        } else if (a.action == 2) {
            ++moves;
            EXPECT_EQ(a.frames, 2);
            EXPECT_EQ(std::abs(a.y - lastY), 1);
            ASSERT_GT(i, 0u);
            // After a start the gap is the first delay of 5. After another row it is the 2 frames
            // of the step plus the frame on which the next one is taken, so 3.
            EXPECT_EQ(a.frame - actions[i - 1].frame, actions[i - 1].action == 1 ? 5 : 3);
        } else {
            EXPECT_EQ(a.action, 3);
            EXPECT_EQ(a.frames, 2);
            // It stops on the frame after its last row's wait, on its target.
            EXPECT_EQ(a.y, lastY);
        }
        lastY = a.y;
        // The body (3 rows) never touches the first or the last row.
        EXPECT_GE(a.y, 2);
        // With y as the middle of the three rows, the limits 2 and kDepth - 3 keep the body within
        // rows 1 to kDepth - 2.
        EXPECT_LE(a.y, kDepth - 3);
    }
    EXPECT_GT(moves, 0);
    // The battle position has to follow the walk as well as the side's own position.
    EXPECT_EQ(base->getBattleIPos().y, base->getMyIPos().y);
}

TEST_F(BeachTest, HermitCrabOnRowOneNeverMovesUp) {
    beach();
    // Row 1 lies outside the range the walks keep to, so this base can only leave it downwards.
    BtlServer::BuildingParam* base = placeBase(1, IXYH(8, 1, 0));
    const auto actions = run(base, 3000);
    int startsOnRowOne = 0;
    for (const FortAction& a : actions) {
        EXPECT_GE(a.y, 1);
        if (a.action == 1 && a.y == 1) {
            ++startsOnRowOne;
            EXPECT_GT(a.target, 1);
        }
    }
    // Once it went down it never comes back to row 1.
    EXPECT_EQ(startsOnRowOne, 1);
}

TEST_F(BeachTest, HermitCrabStaysWhileAnEnemyIsNear) {
    beach();
    BtlServer::BuildingParam* base = placeBase(1, IXYH(8, 2, 0));
    // Six columns away: battle column 14 is team B's own-side column 1.
    place(kUserB, IXYH(1, 5, 0));
    // The enemy is also three rows off, which does not free the base. With an interval of 1 it
    // would otherwise have set off many times in 2000 frames.
    step(base, 2000);
    EXPECT_TRUE(sentFor("fortAct", base->getChrID()).empty());
    EXPECT_EQ(base->getMyIPos().y, 2);
}

TEST_F(BeachTest, HermitCrabIgnoresFriendsAndUnitsFarAway) {
    beach();
    // One column further left than in the test before, which puts the same enemy column just out
    // of reach: 14 - 7 = 7, where 14 - 8 = 6 still held the base.
    BtlServer::BuildingParam* base = placeBase(1, IXYH(7, 2, 0));
    place(kUserA, IXYH(8, 2, 0));
    // Seven columns away (battle 14).
    place(kUserB, IXYH(1, 2, 0));
    step(base, 2000);
    EXPECT_FALSE(sentFor("fortAct", base->getChrID()).empty());
}

TEST_F(BeachTest, HermitCrabStopsWhenAnEnemyComesNear) {
    beach();
    BtlServer::BuildingParam* base = placeBase(1, IXYH(8, 2, 0));
    const auto start = run(base, 400);
    ASSERT_FALSE(start.empty());
    // Run until a walk has started, then an enemy arrives.
    while (base->uni.beachHermitCrab.state != 2) step(base);
    // Team B counts columns from the other end, so this is battle column 8, the base's own.
    place(kUserB, IXYH(kWidth - 1 - 8, 2, 0));
    // Six frames would be enough for two more rows at 3 frames each, so a single action proves
    // that the walk was cut short.
    const auto after = run(base, 6);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].action, 3);
    EXPECT_EQ(base->uni.beachHermitCrab.state, 0);
    EXPECT_EQ(base->uni.beachHermitCrab.direction, 0);
}

TEST_F(BeachTest, HermitCrabNeedsAnOwnerAndTheBeach) {
    beach();
    BtlServer::BuildingParam* free = placeBase(0, IXYH(8, 2, 0));
    step(free, 2000);
    EXPECT_TRUE(sentFor("fortAct", free->getChrID()).empty());

    // The timing is the same as in beach(), so only the field type can keep this base still.
    setField(3, "\"param7\":1,\"param8\":5,\"param9\":2");
    BtlServer::BuildingParam* inland = placeBase(1, IXYH(8, 2, 0));
    step(inland, 2000);
    EXPECT_TRUE(sentFor("fortAct", inland->getChrID()).empty());
}

// Palms -----------------------------------------------------------------------------------

class PalmTest : public BeachTest {
protected:
    // Fall delay 4, regrowth 10 frames, 3 frames to the first growth.
    BtlServer::BuildingParam* palm() {
        setField(8, "\"param1\":40000,\"param2\":7000,\"param3\":900,\"param4\":3,\"param5\":10,\"param6\":4");
        BtlServer::BuildingParam* p = placeObj(DataBase::BUILDING_TYPE_BEACHPALM, IXYH(8, 3, 0));
        // placeObj puts the palm on the grid, but a palm that has not grown yet must not take up a
        // cell.
        p->clearCollision();
        return p;
    }
    // Puts the palm into the state of a fresh fall without an attacker: the owner, the felling
    // team and a started fall timer. Hit points and grid cells are left as they are.
    static void fell(BtlServer::BuildingParam* p, int team) {
        p->teamIndex = team;
        p->uni.beachPalm.fellTeam = team;
        p->uni.beachPalm.fallTimer = 1;
    }
    int cellCount(int x, int y) const {
        const auto* cell = world->getCollision().getBattleCellInfo(IXYH(x, y, 0));
        // A missing cell gives -1, so it can't pass for an empty one.
        return cell ? cell->count : -1;
    }
};

TEST_F(PalmTest, GrowsBackVulnerableWithFullHitPoints) {
    BtlServer::BuildingParam* p = palm();
    ASSERT_EQ(cellCount(8, 3), 0);
    // param4 is 3, so two frames change nothing and the third brings the growth.
    step(p, 2);
    EXPECT_TRUE(p->isInvulnerable());
    EXPECT_TRUE(sentFor("bldEv", p->getChrID()).empty());
    step(p);
    EXPECT_FALSE(p->isInvulnerable());
    EXPECT_EQ(p->getHp(), 40000);
    EXPECT_EQ(cellCount(8, 3), 1);
    const auto events = sentFor("bldEv", p->getChrID());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["evIdx"].asInt(), 3);
    // Growth is announced once, not on every frame the palm stands.
    step(p, 50);
    EXPECT_EQ(sentFor("bldEv", p->getChrID()).size(), 1u);
}

struct CoconutCase {
    const char* name;
    int fellTeam;
    int baseTeam;  // owner of the aimed base
    int baseHp;
    bool aimed;    // whether the palm aims at the base at all
    bool coconut;
};

class CoconutTable : public PalmTest, public ::testing::WithParamInterface<CoconutCase> {};

TEST_P(CoconutTable, FallenPalmDropsACoconutOnlyOnAStandingEnemyBase) {
    const CoconutCase& c = GetParam();
    BtlServer::BuildingParam* p = palm();
    // Lets the palm grow first. Its growth event is then dropped by clearSentServerCmds, so that
    // only events of the fall are counted.
    step(p, 3);
    BtlServer::BuildingParam* base = placeBase(c.baseTeam, IXYH(12, 3, 0));
    base->hp = c.baseHp;
    if (c.aimed) p->setBeachPalmTarget(c.fellTeam, base->getChrID());
    host.clearSentServerCmds();
    fell(p, c.fellTeam);
    // The timer starts at 1 and the fall delay is 4: three frames pass quietly and the fourth
    // decides.
    step(p, 3);
    EXPECT_EQ(room.getEventCount(), 0);
    step(p);
    // The outcome shows in one of two places: a coconut adds an event to the room, while a fall
    // without one sends building event 5.
    EXPECT_EQ(room.getEventCount(), c.coconut ? 1 : 0);
    const auto events = sentFor("bldEv", p->getChrID());
    if (c.coconut) {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["evIdx"].asInt(), 5);
    }
    // Then it lies felled: no owner, invulnerable, growing back.
    EXPECT_EQ(p->getTeamIndexOfObj(), 0);
    EXPECT_TRUE(p->isInvulnerable());
    EXPECT_EQ(p->uni.beachPalm.regrowCountdown, 10);
    EXPECT_EQ(p->uni.beachPalm.fellTeam, 0);
    EXPECT_EQ(p->uni.beachPalm.fallTimer, 0);
}

// Each case without a coconut differs from one of the first two in a single field, so it tests one
// condition alone. OwnTeamsBase, for example, is EnemyBaseOfTeamA with the base's owner changed
// from 2 to 1.
INSTANTIATE_TEST_SUITE_P(
    Targets, CoconutTable,
    ::testing::Values(CoconutCase{"EnemyBaseOfTeamA", 1, 2, 70000, true, true},
                      CoconutCase{"EnemyBaseOfTeamB", 2, 1, 70000, true, true},
                      CoconutCase{"OwnTeamsBase", 1, 1, 70000, true, false},
                      CoconutCase{"BaseWithoutOwner", 2, 0, 70000, true, false},
                      CoconutCase{"FallenBase", 1, 2, 0, true, false},
                      CoconutCase{"NoTarget", 1, 2, 70000, false, false}),
    [](const ::testing::TestParamInfo<CoconutCase>& info) { return std::string(info.param.name); });

TEST_F(PalmTest, AimsOfTheTwoTeamsAreKeptApart) {
    BtlServer::BuildingParam* p = palm();
    BtlServer::BuildingParam* left = placeBase(1, IXYH(3, 3, 0));
    BtlServer::BuildingParam* right = placeBase(2, IXYH(12, 3, 0));
    // Both aims are set before either is used. If they shared one slot, the second call would
    // overwrite the first, and the later fall by team 1 would find its own base and drop nothing.
    p->setBeachPalmTarget(1, right->getChrID());
    p->setBeachPalmTarget(2, left->getChrID());
    // Felled by team B it aims at team A's base.
    fell(p, 2);
    step(p, 4);
    EXPECT_EQ(room.getEventCount(), 1);
    // A felled palm regrows after its regrowth frames, then can fall again.
    step(p, 10);
    EXPECT_FALSE(p->isInvulnerable());
    // Team 1's aim has to outlast the first fall and the regrowth, since it isn't set again.
    fell(p, 1);
    step(p, 4);
    EXPECT_EQ(room.getEventCount(), 2);
}

}  // namespace
}  // namespace mechanicstest
