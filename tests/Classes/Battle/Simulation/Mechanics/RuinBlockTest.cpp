// Ruin blocks: what a broken block does, frame by frame, and how a standing
// block keeps its cells.

#include <cstdlib>

#include "MechanicsFixture.h"

namespace mechanicstest {
namespace {

// A ruin field whose block of index 1 breaks with action `action` always
// (table "K1": 100 at that position), 2 hit points, defence 0, and the
// action values: heal 7, 8, 9, explosion power 60000, sleep chance 40 %,
// radius 0.5 + 2 x 0.1.
std::string ruinField(int action, const std::string& keys = "\"Keys\":[\"K1\"]") {
    std::string k1 = "\"K1\":[";
    // Writes zeros up to the wanted position and 100 there: action 4 gives [0,0,0,100]. Positions
    // count from 1, like the action numbers.
    for (int i = 1; i <= action; ++i) k1 += std::string(i > 1 ? "," : "") + (i == action ? "100" : "0");
    k1 += "]";
    return "\"param1\":7,\"param2\":8,\"param3\":9,\"param4\":60000,\"param5\":40,\"param6\":2," +
           ruinTable("\"AP0\":[1],\"HP\":[2000],\"DEF\":[0]," + keys + "," + k1);
}

class RuinBlockTest : public MechanicsFixture {
protected:
    // Replaces the field record on each call, so a block from an earlier call no longer has its
    // own action table behind it. AP0 has a single weight, which makes the variant 1 and K1 the
    // table in use.
    BtlServer::BuildingParam* block(int action, const IXYH& cell = IXYH(6, 2, 0)) {
        setField(4, ruinField(action));
        BtlServer::BuildingParam* b = placeObj(DataBase::BUILDING_TYPE_RNBLK, cell);
        EXPECT_EQ(b->variant, 1);
        return b;
    }
    int cellCount(int x, int y) const {
        const auto* cell = world->getCollision().getBattleCellInfo(IXYH(x, y, 0));
        // A cell off the grid gives -1, which keeps it apart from an empty cell with count 0.
        return cell ? cell->count : -1;
    }
};

TEST_F(RuinBlockTest, ActionIsDrawnFromTheTableTheVariantNames) {
    for (int action : {1, 4, 5, 8}) {
        setField(4, ruinField(action));
        BtlServer::BuildingParam* b = placeObj(DataBase::BUILDING_TYPE_RNBLK, IXYH(6, 2, 0));
        EXPECT_EQ(b->selectActionIdxToBreakRuinBlk(), action);
    }
}

TEST_F(RuinBlockTest, ActionDrawSkipsEntriesBelowOneAndMayFindNone) {
    // Entries 0 and negative are skipped: only positions 3 (30 %) and 5 (20 %) can come out.
    setField(4, ruinTable("\"AP0\":[1],\"Keys\":[\"K1\"],\"K1\":[0,-50,30,0,20]"));
    BtlServer::BuildingParam* b = placeObj(DataBase::BUILDING_TYPE_RNBLK, IXYH(6, 2, 0));
    // The entries are percentages. Of 600 draws about 180 should give 3, 120 should give 5 and 300
    // should give 0, the result for no action. The slots 0 to 5 match the range asserted before
    // each count.
    int counts[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        const int action = b->selectActionIdxToBreakRuinBlk();
        ASSERT_GE(action, 0);
        ASSERT_LE(action, 5);
        ++counts[action];
    }
    EXPECT_EQ(counts[1] + counts[2] + counts[4], 0);
    EXPECT_GT(counts[3], counts[5]);
    EXPECT_GT(counts[5], 0);
    // Half the draws find nothing.
    EXPECT_GT(counts[0], 200);
}

TEST_F(RuinBlockTest, MissingKeyOnlySendsTheOccupyAndLeavesTheGrid) {
    setField(4, ruinTable("\"AP0\":[1],\"HP\":[2000]"));
    BtlServer::BuildingParam* b = placeObj(DataBase::BUILDING_TYPE_RNBLK, IXYH(6, 2, 0));
    ASSERT_EQ(cellCount(6, 2), 1);
    // The table has no Keys, so no action can be drawn. The break still notes the team, clears the
    // cells at once and sends an occupy command, but without itmIdx.
    b->breakRuinBlock(1, 0, 0);
    EXPECT_EQ(b->uni.ruin.action, 0);
    EXPECT_EQ(b->uni.ruin.breakTeam, 1);
    EXPECT_EQ(cellCount(6, 2), 0);
    const auto occupy = sentFor("occupy", b->getChrID());
    ASSERT_EQ(occupy.size(), 1u);
    EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 1);
    EXPECT_FALSE(occupy[0].isMember("itmIdx"));
    const size_t before = host.getSentServerCmds().size();
    // breakRuinBlock is called directly here, not through damage, so the test has to bring the hit
    // points to 0 itself. With action 0 the block then sends nothing more and is not marked for
    // erasing.
    b->hp = 0;
    step(b, 100);
    EXPECT_EQ(host.getSentServerCmds().size(), before);
    EXPECT_FALSE(b->isEnableErase());
}

TEST_F(RuinBlockTest, OccupyCarriesTheActionAndTheBreakerIsNoted) {
    BtlServer::BuildingParam* b = block(4);
    BtlServer::ChrParam* breaker = place(kUserB, IXYH(3, 2, 0));
    b->breakRuinBlock(2, breaker->getChrID(), 0);
    EXPECT_EQ(b->uni.ruin.action, 4);
    EXPECT_EQ(b->uni.ruin.breakerID, static_cast<int>(breaker->getChrID()));
    EXPECT_EQ(b->uni.ruin.breakerUserID, static_cast<int>(kUserB));
    const auto occupy = sentFor("occupy", b->getChrID());
    ASSERT_EQ(occupy.size(), 1u);
    EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 2);
    EXPECT_EQ(occupy[0]["itmIdx"].asInt(), 4);
}

TEST_F(RuinBlockTest, DelayBeforeTheActionByKind) {
    struct Case {
        int action;
        int delay;
    };
    for (const Case& c : {Case{1, 0}, Case{4, 5}, Case{5, 20}, Case{6, 0}, Case{8, 0}}) {
        BtlServer::BuildingParam* b = block(c.action);
        // A breaker ID of 0 stands for no unit. The delay is set by the break itself, before any
        // frame has run.
        b->breakRuinBlock(1, 0, 0);
        EXPECT_EQ(b->uni.ruin.delay, c.delay) << "action " << c.action;
    }
}

TEST_F(RuinBlockTest, BreakerFightingForTheOtherSideRaisesNoSwordmen) {
    struct Case {
        int action;
        int afterSwitch;
    };
    for (const Case& c : {Case{6, 0}, Case{7, 0}, Case{8, 0}, Case{5, 5}, Case{3, 3}}) {
        BtlServer::BuildingParam* b = block(c.action);
        BtlServer::ChrParam* breaker = place(kUserA, IXYH(3, 2, 0));
        // Has to be set before the break, which is where the action is decided. Actions 6, 7 and 8
        // become 0 for such a breaker, while 3 and 5 stay.
        breaker->switchSide = true;
        b->breakRuinBlock(1, breaker->getChrID(), 0);
        EXPECT_EQ(b->uni.ruin.action, c.afterSwitch) << "action " << c.action;
    }
}

TEST_F(RuinBlockTest, ThreeSwordmenSixFramesApartThenTheBlockIsErased) {
    BtlServer::BuildingParam* b = block(8, IXYH(6, 2, 0));
    BtlServer::ChrParam* breaker = place(kUserA, IXYH(3, 2, 0));
    b->hp = 0;
    b->breakRuinBlock(1, breaker->getChrID(), 0);
    std::vector<int> summonFrames;
    int erasedAt = 0;
    for (int frame = 1; frame <= 40 && !erasedAt; ++frame) {
        const size_t before = sent("smnU").size();
        step(b);
        if (sent("smnU").size() > before) summonFrames.push_back(frame);
        if (b->isEnableErase()) erasedAt = frame;
    }
    // The delay of action 8 is 0, so the first swordman comes on frame 1. Each further step takes
    // six frames: 7, 13, and the erase mark at 19.
    EXPECT_EQ(summonFrames, (std::vector<int>{1, 7, 13}));
    EXPECT_EQ(erasedAt, 19);
    EXPECT_EQ(b->uni.ruin.action, 0);

    // The swordmen are user 11's unit 10000, within one cell of the middle
    // of the block's body (6, 3).
    IXYH centre;
    b->getRuinActionCenterPos(centre);
    ASSERT_EQ(centre, IXYH(6, 3, 0));
    for (const Json::Value& cmd : sent("smnU")) {
        EXPECT_EQ(cmd["userID"].asUInt(), kUserA);
        EXPECT_EQ(cmd["teamIdx"].asInt(), 1);
        EXPECT_EQ(cmd["id"].asInt(), kSwordman);
        EXPECT_LE(std::abs(cmd["x"].asInt() - 6), 1);
        EXPECT_LE(std::abs(cmd["y"].asInt() - 3), 1);
        const BtlServer::ChrParam* chr = world->getChrParam(cmd["chrID"].asUInt());
        ASSERT_NE(chr, nullptr);
        EXPECT_EQ(chr->getMasterUnitID(), kSwordman);
    }
}

TEST_F(RuinBlockTest, SwordmenOfTeamBStandMirroredAndInsideTheField) {
    // A block in the last row: a swordman drawn below the field is brought back inside.
    BtlServer::BuildingParam* b = block(8, IXYH(4, kDepth - 1, 0));
    BtlServer::ChrParam* breaker = place(kUserB, IXYH(3, 2, 0));
    b->hp = 0;
    // The middle of this body lies one row below the block's own row, as in the test above, so
    // here it is row 6 while the last row is 5. Swordmen placed around it have to be moved up into
    // the field.
    b->breakRuinBlock(2, breaker->getChrID(), 0);
    for (int i = 0; i < 19; ++i) step(b);
    const auto summons = sent("smnU");
    ASSERT_EQ(summons.size(), 3u);
    for (const Json::Value& cmd : summons) {
        const BtlServer::ChrParam* chr = world->getChrParam(cmd["chrID"].asUInt());
        ASSERT_NE(chr, nullptr);
        EXPECT_EQ(chr->getTeamIndexOfObj(), 2);
        // Own-side x of team B mirrors the block's column 4 (3 to 5).
        const int battleX = chr->getBattleIPos().x;
        // The position is compared in battle columns, since the unit's own column is counted from
        // team B's side: battle column 4 is own column 15 - 4 = 11.
        EXPECT_GE(battleX, 3);
        EXPECT_LE(battleX, 5);
        EXPECT_LE(chr->getMyIPos().y, kDepth - 1);
        EXPECT_EQ(cmd["y"].asInt(), chr->getMyIPos().y);
    }
}

TEST_F(RuinBlockTest, ExplosionHitsEveryUnitInTheEllipse) {
    // Radius 0.7 along the field and 0.91 across, around the middle of the
    // block's body (6, 3): that cell and its neighbours in the row
    // (half-width at least 1).
    BtlServer::BuildingParam* b = block(4, IXYH(6, 2, 0));
    // The four units test the edges: the middle cell, one column beside it, three columns away,
    // and one row up on the block's own cell. The two that are hit belong to different teams, so
    // the explosion spares neither side.
    BtlServer::ChrParam* centre = place(kUserA, IXYH(6, 3, 0));
    BtlServer::ChrParam* left = place(kUserB, IXYH(kWidth - 1 - 5, 3, 0));
    BtlServer::ChrParam* far = place(kUserA, IXYH(9, 3, 0));
    BtlServer::ChrParam* onTheBlockCell = place(kUserA, IXYH(6, 2, 0));
    const int full = centre->hp;
    b->hp = 0;
    b->breakRuinBlock(1, 0, 0);
    // A delay of 5 means five frames without effect and the explosion on the sixth.
    step(b, 5);
    EXPECT_EQ(centre->hp, full);
    step(b);
    EXPECT_LT(centre->hp, full);
    EXPECT_LT(left->hp, full);
    EXPECT_EQ(far->hp, full);
    EXPECT_EQ(onTheBlockCell->hp, full);
    // After acting, the block holds action 9999 with a new delay of 5. It again waits five frames
    // and is marked for erasing on the sixth.
    EXPECT_EQ(b->uni.ruin.action, 9999);
    EXPECT_EQ(b->uni.ruin.delay, 5);
    step(b, 5);
    EXPECT_FALSE(b->isEnableErase());
    step(b);
    EXPECT_TRUE(b->isEnableErase());
}

TEST_F(RuinBlockTest, SleepGasPutsTheUnitsInTheEllipseToSleep) {
    BtlServer::BuildingParam* b = block(5, IXYH(6, 2, 0));
    BtlServer::ChrParam* inside = place(kUserA, IXYH(7, 3, 0));
    BtlServer::ChrParam* outside = place(kUserA, IXYH(10, 3, 0));
    b->hp = 0;
    b->breakRuinBlock(2, 0, 0);
    // The delay of action 5 is 20, so the gas works on frame 21. The 40 of param5 becomes a
    // wake-up ratio of 0.4.
    step(b, 20);
    EXPECT_FALSE(inside->condition.isEffective(DataBase::CONDITION_SLEEP));
    step(b);
    EXPECT_TRUE(inside->condition.isEffective(DataBase::CONDITION_SLEEP));
    EXPECT_FLOAT_EQ(inside->condition.getWakeUpFromSleepRatio(), 0.4f);
    EXPECT_FALSE(outside->condition.isEffective(DataBase::CONDITION_SLEEP));
}

TEST_F(RuinBlockTest, HealBallGoesToAUnitOfTheBreakingTeam) {
    BtlServer::BuildingParam* b = block(2, IXYH(6, 2, 0));
    place(kUserA, IXYH(2, 2, 0));
    place(kUserB, IXYH(2, 3, 0));
    b->hp = 0;
    b->breakRuinBlock(1, 0, 0);
    ASSERT_EQ(room.getEventCount(), 0);
    step(b);
    // The count shows that one event was queued, not which unit it is for. The next test, with
    // only a team B unit on the field, shows that the other team gets none.
    EXPECT_EQ(room.getEventCount(), 1);
    EXPECT_EQ(b->uni.ruin.action, 9999);
}

TEST_F(RuinBlockTest, HealBallWithoutAUnitOfTheTeamQueuesNothing) {
    BtlServer::BuildingParam* b = block(1, IXYH(6, 2, 0));
    place(kUserB, IXYH(2, 3, 0));
    b->hp = 0;
    b->breakRuinBlock(1, 0, 0);
    step(b);
    EXPECT_EQ(room.getEventCount(), 0);
    // The action counts as done even though it found no unit.
    EXPECT_EQ(b->uni.ruin.action, 9999);
}

TEST_F(RuinBlockTest, StandingBlockRewritesItsCellsEveryTwentyToFortyFrames) {
    BtlServer::BuildingParam* b = block(1, IXYH(6, 2, 0));
    ASSERT_EQ(cellCount(6, 2), 1);
    // The first frame draws the wait: 20 to 39 frames.
    step(b);
    const int wait = b->uni.ruin.delay;
    ASSERT_GE(wait, 20);
    ASSERT_LT(wait, 40);
    // Something took the cells off the grid meanwhile; they come back when the wait runs out.
    b->clearCollision();
    step(b, wait - 1);
    EXPECT_EQ(cellCount(6, 2), 0);
    step(b);
    EXPECT_EQ(cellCount(6, 2), 1);
    EXPECT_EQ(b->uni.ruin.delay, 0);
    step(b);
    EXPECT_GE(b->uni.ruin.delay, 20);
}

TEST_F(RuinBlockTest, FallenBlockWithoutActionWaitsForNothing) {
    BtlServer::BuildingParam* b = block(1, IXYH(6, 2, 0));
    b->hp = 0;
    b->clearCollision();
    // A standing block would have rewritten its cells after at most 40 frames, one for the draw
    // and 39 of waiting. After 100 frames the cell is still empty, so a block with no hit points
    // no longer does this.
    step(b, 100);
    EXPECT_EQ(cellCount(6, 2), 0);
    EXPECT_EQ(b->uni.ruin.delay, 0);
}

}  // namespace
}  // namespace mechanicstest
