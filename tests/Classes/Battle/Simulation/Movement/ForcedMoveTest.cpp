// The moves a unit does not choose: the fall from its castle wall, the pull
// of a gravity floor, and the change of sides under condition 8 or for good.

#include "MovementFixture.h"

namespace movetest {
namespace {

using BtlServer::ChrParam;

// Each test puts a unit in a state, calls one forced move by hand and compares its cell, the
// collision grid, its timers and the commands sent. Falls and pulls write a new cell in the unit's
// own coordinates. A change of sides does the reverse: it rewrites the own cell so that the battle
// cell stays the same, and moves the collision to the other team's level. Pulls run on a step
// timer, so how often updateGravityMove is called matters, while a charm takes effect when
// updateSwitchSide next compares it with the side the unit is on.
class ForcedMoveTest : public MovementFixture {};

TEST_F(ForcedMoveTest, AUnitOnItsWallFallsToTheThirdColumnAndStaggers) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(1, 3, 1));
    chr->attackHitFrame = 9;
    chr->hp = 4321;
    ASSERT_TRUE(chr->fallFromCastleWall());
    EXPECT_EQ(chr->getMyIPos(), IXYH(2, 3, 0));
    EXPECT_EQ(cellID(2, 3, DataBase::COLLISION_LEVEL_LAND_A), chr->chrID);
    // The unit waits and staggers for the same 60 frames, and the command below carries that
    // number too.
    EXPECT_EQ(chr->thinkWaitFrame, 60);
    EXPECT_EQ(chr->staggerFrame, 60);
    EXPECT_FALSE(chr->thinkSpecial);
    // All its actions were cancelled.
    EXPECT_EQ(chr->attackHitFrame, 0);
    const std::vector<Json::Value> damages = sent("dmg");
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0]["tp"].asInt(), 15);
    // The fall is reported as damage of value 0, so the hit points sent are the full 4321 the unit
    // had before.
    EXPECT_EQ(damages[0]["val"].asInt(), 0);
    EXPECT_EQ(damages[0]["aHp"].asInt(), 4321);
    EXPECT_EQ(damages[0]["frm"].asInt(), 60);
    EXPECT_EQ(damages[0]["x"].asInt(), 2);
    EXPECT_EQ(damages[0]["y"].asInt(), 3);
    EXPECT_EQ(damages[0]["h"].asInt(), 0);
}

TEST_F(ForcedMoveTest, OnlyAUnitStandingOnItsOwnWallFalls) {
    // Each cell breaks one part of the rule: on the floor at a wall column, at wall height but
    // past column 1, and far out at height 2.
    for (const IXYH& cell : {IXYH(1, 3, 0), IXYH(2, 3, 1), IXYH(5, 3, 2)}) {
        SCOPED_TRACE(cell.x * 10 + cell.h);
        ChrParam* chr = place(kUserA, kWalker, cell);
        EXPECT_FALSE(chr->fallFromCastleWall());
        EXPECT_EQ(chr->getMyIPos(), cell);
    }
    EXPECT_TRUE(sent("dmg").empty());
    // Team B's wall is at its own x 0 and 1 as well.
    ChrParam* b = place(kUserB, kWalker, IXYH(0, 4, 1));
    EXPECT_TRUE(b->fallFromCastleWall());
    // The fall ends on own x 2 for either team, which for team B is battle x 15 - 2 = 13.
    EXPECT_EQ(b->getBattleIPos(), IXYH(13, 4, 0));
}

struct PullCase {
    const char* name;
    IXYH floorCell;  // as the unit sees it
    std::vector<IXYH> friends;
    IXYH to;
    int frames;
};

TEST_F(ForcedMoveTest, AGravityFloorPullsOneStepAtATimeAlongItsPreferredCells) {
    const IXYH from(6, 2, 0);
    // The expected cells show the order of choice. Straight ahead falls back to the rows beside
    // it, upper row first. A pull across falls back to the column nearer the unit's own castle,
    // then to the other. A diagonal tries across before along. A straight step takes 20 frames and
    // a diagonal one 28, about 1.4 times as long.
    const PullCase cases[] = {
        {"straight ahead", IXYH(9, 2, 0), {}, IXYH(7, 2, 0), 20},
        {"straight back", IXYH(3, 2, 0), {}, IXYH(5, 2, 0), 20},
        {"ahead blocked: up a row", IXYH(9, 2, 0), {IXYH(7, 2, 0)}, IXYH(7, 3, 0), 28},
        {"ahead and up blocked: down a row", IXYH(9, 2, 0), {IXYH(7, 2, 0), IXYH(7, 3, 0)}, IXYH(7, 1, 0), 28},
        {"across only", IXYH(6, 5, 0), {}, IXYH(6, 3, 0), 20},
        {"across blocked: toward own castle", IXYH(6, 5, 0), {IXYH(6, 3, 0)}, IXYH(5, 3, 0), 28},
        {"across, then the other column", IXYH(6, 5, 0), {IXYH(6, 3, 0), IXYH(5, 3, 0)}, IXYH(7, 3, 0), 28},
        {"more across than along", IXYH(7, 0, 0), {}, IXYH(6, 1, 0), 20},
        {"diagonal", IXYH(9, 4, 0), {}, IXYH(7, 3, 0), 28},
        {"equal both ways", IXYH(8, 4, 0), {}, IXYH(7, 3, 0), 28},
        {"diagonal blocked: across", IXYH(9, 4, 0), {IXYH(7, 3, 0)}, IXYH(6, 3, 0), 20},
        {"diagonal and across blocked: along", IXYH(9, 4, 0), {IXYH(7, 3, 0), IXYH(6, 3, 0)}, IXYH(7, 2, 0), 20},
    };
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.name);
        world = makeWorld(0);
        host.clearSentServerCmds();
        ChrParam* chr = place(kUserA, kWalker, from);
        // A staggering or invincible unit may not be pulled, so both are cleared to let the
        // preferred cells alone decide the result.
        chr->staggerFrame = 0;
        chr->invincibleFrame = 0;
        for (const IXYH& cell : c.friends) place(kUserA, kStill, cell);
        // A floor of team B at the mirrored own cell.
        GravityFloor* floor = gravityFloor(2, IXYH(kWidth - 1 - c.floorCell.x, c.floorCell.y, 0));
        chr->gravityFloorChrID = floor->chrID;
        chr->updateGravityMove();
        EXPECT_EQ(chr->getMyIPos(), c.to);
        // The start cell moves along with the unit, unlike after a plain setMyPosAndCollision,
        // which leaves it behind as the charm test below shows.
        EXPECT_EQ(chr->getStartMyIPos(), c.to);
        EXPECT_EQ(chr->gravityStepTimer, c.frames);
        const std::vector<Json::Value> slides = sent("slide");
        ASSERT_EQ(slides.size(), 1u);
        // Type 1 marks a pull; the slide on quicksand sends the same command with type 0.
        EXPECT_EQ(slides[0]["type"].asInt(), 1);
        EXPECT_EQ(slides[0]["frm"].asInt(), c.frames);
        EXPECT_EQ(slides[0]["x"].asInt(), c.to.x);
        EXPECT_EQ(slides[0]["y"].asInt(), c.to.y);
    }
}

TEST_F(ForcedMoveTest, APullStepWaitsItsFramesAndABlockedPullRetriesTenFramesLater) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(6, 2, 0));
    chr->invincibleFrame = 0;
    GravityFloor* floor = gravityFloor(2, IXYH(kWidth - 1 - 9, 2, 0));
    chr->gravityFloorChrID = floor->chrID;
    chr->updateGravityMove();
    ASSERT_EQ(chr->getMyIPos(), IXYH(7, 2, 0));
    // Nineteen calls use up all but the last of the 20 frames set by the first step.
    for (int frame = 1; frame < 20; ++frame) chr->updateGravityMove();
    EXPECT_EQ(chr->getMyIPos(), IXYH(7, 2, 0));
    // The twentieth frame after the step takes the next one.
    chr->updateGravityMove();
    EXPECT_EQ(chr->getMyIPos(), IXYH(8, 2, 0));

    // Every candidate cell taken by friends: nothing moves, ten frames to the next try.
    for (int y : {1, 2, 3}) place(kUserA, kStill, IXYH(9, y, 0));
    // The first 19 calls only wait. The twentieth tries (9, 2), (9, 3) and (9, 1), finds them all
    // taken and sets the short wait of 10 instead of 20.
    for (int frame = 0; frame < 20; ++frame) chr->updateGravityMove();
    EXPECT_EQ(chr->getMyIPos(), IXYH(8, 2, 0));
    EXPECT_EQ(chr->gravityStepTimer, 10);
    EXPECT_EQ(sent("slide").size(), 2u);
}

TEST_F(ForcedMoveTest, ResistanceSlowsThePullOrEndsIt) {
    struct Case {
        int unit;
        IXYH floorCell;
        bool moves;
        int frames;
    } cases[] = {
        {kWalker, IXYH(9, 2, 0), true, 20},
        {kHalfResist, IXYH(9, 2, 0), true, 40},
        {kHalfResist, IXYH(9, 4, 0), true, 56},
        {kFullResist, IXYH(9, 2, 0), false, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        world = makeWorld(0);
        ChrParam* chr = place(kUserA, c.unit, IXYH(6, 2, 0));
        chr->invincibleFrame = 0;
        GravityFloor* floor = gravityFloor(2, IXYH(kWidth - 1 - c.floorCell.x, c.floorCell.y, 0));
        chr->gravityFloorChrID = floor->chrID;
        chr->updateGravityMove();
        EXPECT_EQ(chr->getMyIPos() != IXYH(6, 2, 0), c.moves);
        EXPECT_EQ(chr->gravityStepTimer, c.frames);
        EXPECT_EQ(chr->gravityFloorChrID != 0, c.moves);
    }
}

TEST_F(ForcedMoveTest, TheUnitIsReleasedOnTheFloorOrWhenTheFloorStopsPulling) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(6, 2, 0));
    chr->invincibleFrame = 0;
    // Own x 9 of team B is battle x 6, the very cell the unit stands on, so there is nothing left
    // to pull it toward.
    GravityFloor* floor = gravityFloor(2, IXYH(kWidth - 1 - 6, 2, 0));
    chr->gravityFloorChrID = floor->chrID;
    chr->updateGravityMove();
    EXPECT_EQ(chr->gravityFloorChrID, 0u);

    floor->setBattleIPosByMyIPos(IXYH(kWidth - 1 - 9, 2, 0));
    floor->state = 2;
    chr->gravityFloorChrID = floor->chrID;
    // The timer is set to zero so that this call looks at the floor at once instead of counting
    // down a wait left by the call before.
    chr->gravityStepTimer = 0;
    chr->updateGravityMove();
    EXPECT_EQ(chr->gravityFloorChrID, 0u);

    // A floor that is gone.
    chr->gravityFloorChrID = 999;
    chr->gravityStepTimer = 0;
    chr->updateGravityMove();
    EXPECT_EQ(chr->gravityFloorChrID, 0u);
    EXPECT_EQ(chr->getMyIPos(), IXYH(6, 2, 0));
    EXPECT_TRUE(sent("slide").empty());
}

TEST_F(ForcedMoveTest, AUnitThatMayNotBePulledKeepsItsFloorAndWaits) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(6, 2, 0));
    chr->invincibleFrame = 0;
    GravityFloor* floor = gravityFloor(2, IXYH(kWidth - 1 - 9, 2, 0));
    chr->gravityFloorChrID = floor->chrID;
    chr->staggerFrame = 1;
    chr->updateGravityMove();
    EXPECT_EQ(chr->getMyIPos(), IXYH(6, 2, 0));
    // Being unable to move is treated as passing, unlike full resistance: the floor is kept and
    // tried again after 10 frames.
    EXPECT_EQ(chr->gravityFloorChrID, floor->chrID);
    EXPECT_EQ(chr->gravityStepTimer, 10);
}

TEST_F(ForcedMoveTest, WhoMayBePulledAndLifted) {
    struct Case {
        const char* name;
        void (*set)(ChrParam&);
        bool gravity;
        bool lift;
    } cases[] = {
        {"free", [](ChrParam&) {}, true, true},
        {"erased", [](ChrParam& c) { c.eraseFlag = true; }, false, false},
        {"no hit points", [](ChrParam& c) { c.hp = 0; }, false, false},
        {"invincible", [](ChrParam& c) { c.invincibleFrame = 1; }, false, false},
        {"special hold", [](ChrParam& c) { c.thinkSpecial = true; }, false, false},
        {"berserk", [](ChrParam& c) { c.berserkMode = true; }, false, true},
        {"move lock", [](ChrParam& c) { c.moveModeLock = true; }, false, true},
        {"duelling", [](ChrParam& c) { c.duelPartnerChrID = 5; }, false, true},
        {"held", [](ChrParam& c) { c.heldState = 1; }, false, true},
        {"staggering", [](ChrParam& c) { c.staggerFrame = 1; }, false, false},
        {"not to be moved", [](ChrParam& c) { c.cancelMoveAction = true; }, false, false},
        {"switched", [](ChrParam& c) { c.switchSide = true; }, true, false},
        {"stone", [](ChrParam& c) { c.condition.append(DataBase::CONDITION_STONE, 100); }, true, false},
        {"on its wall", [](ChrParam& c) { c.setMyPosAndCollision(IXYH(1, 2, 1)); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChrParam* chr = place(kUserA, kWalker, IXYH(6, 2, 0));
        chr->invincibleFrame = 0;
        // The case is applied after invincibleFrame is cleared, or the invincible case would be
        // undone.
        c.set(*chr);
        EXPECT_EQ(chr->isEnableGravity(), c.gravity);
        EXPECT_EQ(chr->isEnableKngLift(chr->getUnitInfo()), c.lift);
        // All cases share one world and one start cell, so the unit's collision is taken off the
        // grid before the next one is placed there.
        chr->clearCollision();
    }
}

TEST_F(ForcedMoveTest, ACharmedUnitTurnsSidesOnItsCellAndBackWhenTheCharmEnds) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    // Moving the unit off its start cell gives the two positions different values, so the checks
    // below can tell that each is mirrored by itself.
    chr->setMyPosAndCollision(IXYH(6, 3, 0));
    ASSERT_EQ(chr->getStartMyIPos(), IXYH(5, 2, 0));
    chr->attackHitFrame = 7;
    EXPECT_FALSE(chr->updateSwitchSide(false));
    EXPECT_TRUE(sent("swSide").empty());

    ASSERT_TRUE(chr->condition.append(DataBase::CONDITION_CHARM, 300));
    ASSERT_TRUE(chr->updateSwitchSide(true));
    EXPECT_TRUE(chr->switchSide);
    EXPECT_EQ(chr->getTeamIndexOfObj(), 2);
    // Both cells are mirrored in x alone: 15 - 6 = 9 for the present cell and 15 - 5 = 10 for the
    // start cell. The battle cell stays (6, 3).
    EXPECT_EQ(chr->getMyIPos(), IXYH(9, 3, 0));
    EXPECT_EQ(chr->getStartMyIPos(), IXYH(10, 2, 0));
    EXPECT_EQ(chr->getBattleIPos(), IXYH(6, 3, 0));
    EXPECT_EQ(cellID(6, 3, DataBase::COLLISION_LEVEL_LAND_B), chr->chrID);
    // The old team's level must be empty as well, or the unit would go on blocking its cell for
    // both teams.
    EXPECT_EQ(cellID(6, 3, DataBase::COLLISION_LEVEL_LAND_A), 0u);
    EXPECT_EQ(chr->thinkWaitFrame, 45);
    EXPECT_EQ(chr->attackHitFrame, 0);
    std::vector<Json::Value> cmds = sent("swSide");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(cmds[0]["swsd"].asBool());
    // This flag repeats the argument of updateSwitchSide: true here, false when the charm ends
    // below.
    EXPECT_TRUE(cmds[0]["imm"].asBool());
    // Still charmed: nothing more.
    EXPECT_FALSE(chr->updateSwitchSide(false));

    chr->condition.remove(DataBase::CONDITION_CHARM);
    // Turning back mirrors the same way, 15 - 9 = 6 and 15 - 10 = 5, so the unit regains its first
    // coordinates without any drift.
    ASSERT_TRUE(chr->updateSwitchSide(false));
    EXPECT_EQ(chr->getTeamIndexOfObj(), 1);
    EXPECT_EQ(chr->getMyIPos(), IXYH(6, 3, 0));
    EXPECT_EQ(chr->getStartMyIPos(), IXYH(5, 2, 0));
    EXPECT_EQ(cellID(6, 3, DataBase::COLLISION_LEVEL_LAND_A), chr->chrID);
    cmds = sent("swSide");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FALSE(cmds[1]["swsd"].asBool());
    EXPECT_FALSE(cmds[1]["imm"].asBool());
}

TEST_F(ForcedMoveTest, ALongUnitKeepsTheCellsItCoversWhenItTurns) {
    ChrParam* chr = place(kUserA, kLong, IXYH(5, 2, 0));
    ASSERT_EQ(cellID(6, 2, DataBase::COLLISION_LEVEL_LAND_A), chr->chrID);
    ASSERT_TRUE(chr->condition.append(DataBase::CONDITION_CHARM, 300));
    ASSERT_TRUE(chr->updateSwitchSide(false));
    // (W - 1) + (back - front) - x = 15 - 1 - 5.
    EXPECT_EQ(chr->getMyIPos().x, 9);
    // Team B faces smaller x, so own x 9 is battle x 6 and the front reaches 5. A plain mirror to
    // own x 10 would have covered 5 and 4 and shifted the body by one cell.
    for (int x : {5, 6}) {
        EXPECT_EQ(cellID(x, 2, DataBase::COLLISION_LEVEL_LAND_B), chr->chrID);
        EXPECT_EQ(cellID(x, 2, DataBase::COLLISION_LEVEL_LAND_A), 0u);
    }
    // The original cell is still given as the first team counts it, 15 - 1 - 9 = 5, although the
    // unit now counts from the other side.
    EXPECT_EQ(chr->getOriginalMyIPos().x, 5);
}

TEST_F(ForcedMoveTest, APermanentSwitchTurnsTheUnitOnceAndSaysSoAtOnce) {
    ChrParam* chr = place(kUserB, kWalker, IXYH(4, 1, 0));
    // A value to recognise later: a permanent switch leaves the wait at 3, whereas a charm sets it
    // to 45.
    chr->thinkWaitFrame = 3;
    chr->setPermanentSwitchSideEnabled(true);
    EXPECT_TRUE(chr->permanentSwitchSide);
    EXPECT_EQ(chr->getTeamIndexOfObj(), 1);
    EXPECT_EQ(chr->getMyIPos(), IXYH(11, 1, 0));
    EXPECT_EQ(chr->getBattleIPos(), IXYH(11, 1, 0));
    EXPECT_EQ(cellID(11, 1, DataBase::COLLISION_LEVEL_LAND_A), chr->chrID);
    EXPECT_EQ(chr->thinkWaitFrame, 3);
    // Setting the same value again must not mirror the cell back or send a second command.
    chr->setPermanentSwitchSideEnabled(true);
    std::vector<Json::Value> cmds = sent("swSide");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_TRUE(cmds[0]["swsd"].asBool());
    EXPECT_TRUE(cmds[0]["imm"].asBool());

    chr->setPermanentSwitchSideEnabled(false);
    EXPECT_EQ(chr->getMyIPos(), IXYH(4, 1, 0));
    EXPECT_EQ(chr->getTeamIndexOfObj(), 2);
    cmds = sent("swSide");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_FALSE(cmds[1]["swsd"].asBool());
}

TEST_F(ForcedMoveTest, AUnitAlreadyOnTheOtherSideDoesNotTurnAgain) {
    // Charmed first, then switched for good: the side it fights for stays,
    // and so does its cell.
    ChrParam* chr = place(kUserA, kWalker, IXYH(5, 2, 0));
    ASSERT_TRUE(chr->condition.append(DataBase::CONDITION_CHARM, 300));
    ASSERT_TRUE(chr->updateSwitchSide(false));
    ASSERT_EQ(chr->getMyIPos(), IXYH(10, 2, 0));
    // The charm has already turned the unit. Mirroring once more would give own x 15 - 10 = 5 and
    // put it on battle x 10, across the field.
    chr->setPermanentSwitchSideEnabled(true);
    EXPECT_EQ(chr->getMyIPos(), IXYH(10, 2, 0));
    EXPECT_EQ(chr->getBattleIPos(), IXYH(5, 2, 0));
    EXPECT_EQ(cellID(5, 2, DataBase::COLLISION_LEVEL_LAND_B), chr->chrID);
    // The charm ends: still on the other side for good.
    chr->condition.remove(DataBase::CONDITION_CHARM);
    // True here reports that the charm ended, not that the unit turned: the permanent switch still
    // holds it on team B, and its cell does not change.
    ASSERT_TRUE(chr->updateSwitchSide(false));
    EXPECT_EQ(chr->getBattleIPos(), IXYH(5, 2, 0));
    EXPECT_EQ(chr->getTeamIndexOfObj(), 2);
    // Three commands for a single turn: the charm, the permanent switch and the end of the charm
    // are each announced, even where the side stays the same.
    EXPECT_EQ(sent("swSide").size(), 3u);
}

TEST_F(ForcedMoveTest, WithoutAWorldNothingTurns) {
    ChrParam chr;
    // The charm is present, so the missing world is the one thing that keeps the unit from
    // turning; the flag must stay false too.
    chr.condition.append(DataBase::CONDITION_CHARM, 300);
    EXPECT_FALSE(chr.updateSwitchSide(false));
    EXPECT_FALSE(chr.switchSide);
}

}  // namespace
}  // namespace movetest
