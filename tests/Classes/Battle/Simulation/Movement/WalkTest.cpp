// The two walking steps of the decision cascade: toward an enemy seen in the
// search area, and the normal way (forward with its side-steps, back to the
// start cell, or standing). A step queues a walk event with the room; the
// event pass moves the unit and sends the walk command.

#include "Battle/Simulation/BuildingParamIce.h"
#include "MovementFixture.h"

namespace movetest {
namespace {

using BtlServer::ChrParam;

// A walker that also walks toward food floors and rideable giant robots.
class Eater : public ChrParam {
public:
    // Both answers come from plain fields, so a test can switch an appetite on or off between two
    // steps of the same unit.
    bool isEnableEatFood() const override { return eats; }
    bool isEnableRideMoveGiantRobot() const override { return rides; }
    bool eats = true;
    bool rides = false;
};

class WalkTest : public MovementFixture {
protected:
    // Queues the normal step and runs the events; returns the step's answer.
    bool stepNormal(ChrParam* chr) {
        // The decision only queues the walk; the position changes in the event pass, so a test
        // must not read it before runEvents(). A true answer does not prove a walk: a unit that
        // decides to stand and wait answers true as well.
        const bool moved = chr->think_MoveNormal(chr->getUnitInfo());
        runEvents();
        return moved;
    }
    bool stepToEnemy(ChrParam* chr) {
        // The answer is taken before the events run, so it tells what was decided and not where
        // the unit ended up.
        const bool moved = chr->think_MoveToEnemy(chr->getUnitInfo());
        runEvents();
        return moved;
    }
    // Builds the unit by hand, because the fixture's place() creates a plain ChrParam. The world,
    // user, IDs and record are set before the unit is registered, and it is registered before it
    // takes its cell. It uses the walker's record, so a search area set for kWalker applies to it
    // too.
    Eater* placeEater(const IXYH& pos) {
        auto* chr = new Eater();
        chr->setBattleData(world.get());
        chr->setUserID(kUserA);
        chr->setChrID(world->GetNeoChrID());
        chr->unitID = kWalker;
        chr->initWithUnitInfo(*info(kUserA, kWalker));
        world->pushBackObject(chr);
        chr->setMyPosAndCollision(pos);
        return chr;
    }
    // Rewrites the search area in the user's deck record, not in one unit. The change therefore
    // survives a new world and holds for units of that kind and user. The third number of an
    // offset is the direction to step: in these tests 1 is y + 1, 3 is x + 1 and 2 is both.
    void setSearch(unsigned user, int unit, const std::vector<DataBase::SearchOfs>& ofs) {
        DataBase::SearchOfsArray& area = info(user, unit)->searchOfs;
        area.clear();
        for (const DataBase::SearchOfs& o : ofs) area.push_back(o);
    }
};

TEST_F(WalkTest, AForwardWalkerStepsOneCellTowardTheEnemyCastle) {
    struct Case {
        unsigned user;
        IXYH from;
        // Positions are given from the unit's own side. Team B's x is mirrored in the 16 wide
        // field, so its own x 4 is battle x 15 - 4 = 11.
        int battleX;
    } cases[] = {{kUserA, IXYH(3, 2, 0), 4}, {kUserB, IXYH(3, 2, 0), 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        world = makeWorld(0);
        host.clearSentServerCmds();
        ChrParam* chr = place(c.user, kWalker, c.from);
        // A remembered side-step is planted so that the check for 0 below proves a free step
        // forward forgets it.
        chr->sidestepDir = 1;
        ASSERT_TRUE(stepNormal(chr));
        EXPECT_EQ(chr->getMyIPos(), IXYH(4, 2, 0));
        EXPECT_EQ(chr->getBattleIPos().x, c.battleX);
        EXPECT_EQ(chr->sidestepDir, 0);
        EXPECT_EQ(chr->thinkWaitFrame, 25);
        const std::vector<Json::Value> walks = sent("wlk");
        ASSERT_EQ(walks.size(), 1u);
        EXPECT_EQ(walks[0]["frm"].asInt(), 25);
        // The command carries the x of the unit's own side, 4 for both teams, and not the battle
        // x.
        EXPECT_EQ(walks[0]["x"].asInt(), 4);
        EXPECT_EQ(walks[0]["chrID"].asUInt(), chr->chrID);
    }
}

TEST_F(WalkTest, BlockedAheadTheWalkerTriesTheDrawnDiagonal) {
    // Ahead blocked, only the lower diagonal free.
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
    place(kUserA, kStill, IXYH(4, 2, 0));
    place(kUserA, kStill, IXYH(4, 1, 0));
    int diagonals = 0;
    int sidesteps = 0;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Util::InitRand(static_cast<unsigned>(seed));
        // Predicts the draw: Rand(2) gives 0 or 1, which becomes -1 or 1. The generator is then
        // seeded again with the same number, so the walker's own first draw is the same d.
        const int d = Util::Rand(2) * 2 - 1;
        Util::InitRand(static_cast<unsigned>(seed));
        chr->setMyPosAndCollision(IXYH(3, 2, 0));
        // Taking the diagonal clears the remembered side to 0, so it has to be set again for the
        // next seed.
        chr->sidestepDir = -1;
        IXYH step;
        // Called directly, this gives the step as an offset from the unit's cell and returns its
        // frames. Nothing is queued, so the unit stays at (3, 2).
        const int frames = chr->think_Move_Front(step, chr->getUnitInfo());
        if (d == 1) {
            EXPECT_EQ(step, IXYH(1, 1, 0));
            EXPECT_EQ(chr->sidestepDir, 0);
            ++diagonals;
        } else {
            // The drawn diagonal is blocked: the remembered side-step.
            EXPECT_EQ(step, IXYH(0, -1, 0));
            EXPECT_EQ(chr->sidestepDir, -1);
            ++sidesteps;
        }
        EXPECT_EQ(frames, 25);
    }
    // The seeds cover both draws.
    EXPECT_GT(diagonals, 0);
    EXPECT_GT(sidesteps, 0);
}

TEST_F(WalkTest, BlockedAheadAndDiagonallyTheWalkerSidestepsAndReversesWhenThatIsBlockedToo) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
    // Blocks the cell ahead of (3, 2) and both diagonals, which leaves only the side-steps.
    for (int y : {1, 2, 3}) place(kUserA, kStill, IXYH(4, y, 0));
    // The remembered side-step is taken.
    chr->sidestepDir = 1;
    ASSERT_TRUE(stepNormal(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 3, 0));
    EXPECT_EQ(chr->sidestepDir, 1);

    // Now blocked below as well: no walk, and the next side-step goes the other way.
    place(kUserA, kStill, IXYH(4, 4, 0));
    place(kUserA, kStill, IXYH(3, 4, 0));
    host.clearSentServerCmds();
    // The first walk left a wait of 25. It is zeroed so that the check below shows a refused step
    // sets no wait.
    chr->thinkWaitFrame = 0;
    // Turning round costs one decision: at (3, 3) the cells (4, 2), (4, 3), (4, 4) and (3, 4) are
    // taken, so this call only flips the side from 1 to -1. The next call then walks back to (3,
    // 2), which the unit left free.
    EXPECT_FALSE(stepNormal(chr));
    EXPECT_EQ(chr->sidestepDir, -1);
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 3, 0));
    EXPECT_TRUE(sent("wlk").empty());
    EXPECT_EQ(chr->thinkWaitFrame, 0);
    ASSERT_TRUE(stepNormal(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 2, 0));
}

TEST_F(WalkTest, AWalkerWithoutARememberedSideDrawsOne) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
    for (int y : {1, 2, 3}) place(kUserA, kStill, IXYH(4, y, 0));
    Util::InitRand(3u);
    // The walker draws twice: first the diagonal, even though both are blocked here, then the
    // side. The first number is thrown away so that the next one matches the side.
    Util::Rand(2);
    const int side = Util::Rand(2) * 2 - 1;
    Util::InitRand(3u);
    ASSERT_TRUE(stepNormal(chr));
    EXPECT_EQ(chr->sidestepDir, side);
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 2 + side, 0));
}

TEST_F(WalkTest, AShooterOfItsOwnTeamStopsOnceTheFieldEndIsInReach) {
    // With a reach of 4 in a field 16 wide, the switch lies between x 11 (11 + 4 = 15, walks) and
    // x 12 (12 + 4 = 16, stays).
    info(kUserA, kHealer)->shotReach = 4;
    struct Case {
        int x;
        bool walks;
    } cases[] = {{11, true}, {12, false}, {13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        world = makeWorld(0);
        ChrParam* chr = place(kUserA, kHealer, IXYH(c.x, 2, 0));
        IXYH step;
        EXPECT_EQ(chr->think_Move_Front(step, chr->getUnitInfo()) > 0, c.walks);
    }
    // A walker that does not shoot its own team walks on.
    ChrParam* walker = place(kUserA, kWalker, IXYH(12, 4, 0));
    IXYH step;
    EXPECT_EQ(walker->think_Move_Front(step, walker->getUnitInfo()), 25);
}

TEST_F(WalkTest, AHomerWalksTheWholeWayBackToItsStartCellInOneWalk) {
    ChrParam* chr = place(kUserA, kHomer, IXYH(3, 2, 0));
    // The first placing fixed the start cell; moving the unit afterwards leaves it as it was,
    // which the next assertion makes sure of. The way home is 4 columns and 2 rows, yet it is one
    // command with the 25 frames of a single step.
    chr->setMyPosAndCollision(IXYH(7, 4, 0));
    ASSERT_EQ(chr->getStartMyIPos(), IXYH(3, 2, 0));
    ASSERT_TRUE(stepNormal(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 2, 0));
    const std::vector<Json::Value> walks = sent("wlk");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0]["frm"].asInt(), 25);
}

TEST_F(WalkTest, StandingUnitsWaitInPlace) {
    // Type 2 on its start cell and type 3 wait 20 to 39 frames; type 4 its record's 50.
    struct Case {
        int unit;
        bool random;
        int wait;
    } cases[] = {{kHomer, true, 0}, {kStander, true, 0}, {kWaiter, false, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        for (unsigned seed : {1u, 2u, 3u, 4u}) {
            world = makeWorld(0);
            host.clearSentServerCmds();
            ChrParam* chr = place(kUserA, c.unit, IXYH(5, 2, 0));
            // Takes the body off the grid, so that finding its ID there after the step can only
            // come from the wait itself.
            chr->clearCollision();
            // Seeded after the world and unit are made, so numbers drawn while setting up cannot
            // shift the expected wait.
            Util::InitRand(seed);
            const int expected = c.random ? Util::Rand(20) + 20 : c.wait;
            Util::InitRand(seed);
            ASSERT_TRUE(stepNormal(chr));
            EXPECT_EQ(chr->thinkWaitFrame, expected);
            EXPECT_GE(chr->thinkWaitFrame, 20);
            EXPECT_LE(chr->thinkWaitFrame, 50);
            EXPECT_EQ(chr->getMyIPos(), IXYH(5, 2, 0));
            EXPECT_TRUE(sent("wlk").empty());
            // The wait writes the body back into the grid.
            EXPECT_EQ(cellID(5, 2, DataBase::COLLISION_LEVEL_LAND_A), chr->chrID);
        }
    }
}

TEST_F(WalkTest, UnitsThatMayNotWalkTheNormalWayDoNot) {
    // Height 1 puts the walker on the wall, where the normal way is refused although its land type
    // is forward.
    ChrParam* onWall = place(kUserA, kWalker, IXYH(1, 2, 1));
    EXPECT_FALSE(stepNormal(onWall));
    ChrParam* still = place(kUserA, kStill, IXYH(5, 2, 0));
    EXPECT_FALSE(stepNormal(still));
    // A flyer walks its sky type; a walker taken into the sky has none.
    ChrParam* flyer = place(kUserA, kFlyer, IXYH(5, 3, 3));
    flyer->flying = true;
    EXPECT_TRUE(stepNormal(flyer));
    EXPECT_EQ(flyer->getMyIPos(), IXYH(6, 3, 3));
    ChrParam* lifted = place(kUserA, kWalker, IXYH(5, 4, 3));
    lifted->flying = true;
    EXPECT_FALSE(stepNormal(lifted));
    // Without a record nothing is decided.
    EXPECT_FALSE(still->think_MoveNormal(nullptr));
    // Of the units tried here only the flyer walked.
    EXPECT_TRUE(sent("wlk").size() == 1u);
}

TEST_F(WalkTest, AWaiterWithoutWaitFramesDoesNotStand) {
    ChrParam* chr = place(kUserA, kIdle, IXYH(5, 2, 0));
    chr->thinkWaitFrame = 0;
    // Its record has move type 4 but no wait frames, so the step answers false, where the waiter
    // with 50 frames answers true.
    EXPECT_FALSE(stepNormal(chr));
    EXPECT_EQ(chr->thinkWaitFrame, 0);
}

TEST_F(WalkTest, TowardAnEnemyTheUnitTakesTheDirectionOfTheFirstOffsetThatSeesIt) {
    // Seen from (3, 2), the first offset finds (3, 3) empty, the second finds the enemy at (5, 2)
    // and the third would find the one at (5, 4). The second wins by its place in the list, so the
    // step is x + 1 and not the diagonal.
    setSearch(kUserA, kWalker,
              {DataBase::SearchOfs(0, 1, 1), DataBase::SearchOfs(2, 0, 3), DataBase::SearchOfs(2, 2, 2)});
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
    // Team B's own x 10 is battle x 5.
    place(kUserB, kStill, IXYH(10, 2, 0));
    place(kUserB, kStill, IXYH(10, 4, 0));
    ASSERT_TRUE(stepToEnemy(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(4, 2, 0));
    // The attack step's frames.
    EXPECT_EQ(chr->thinkWaitFrame, 20);
    const std::vector<Json::Value> walks = sent("wlk");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0]["frm"].asInt(), 20);
}

TEST_F(WalkTest, ABlockedDiagonalTowardAnEnemyFallsBackToItsXThenItsYStep) {
    // From (3, 2) this offset sees the enemy at battle cell (5, 4) and asks for the diagonal step
    // to (4, 3). The rows then block the choices one after another.
    setSearch(kUserA, kWalker, {DataBase::SearchOfs(2, 2, 2)});
    struct Case {
        const char* name;
        std::vector<IXYH> blocked;
        IXYH to;
    } cases[] = {
        {"diagonal free", {}, IXYH(4, 3, 0)},
        {"diagonal blocked", {IXYH(4, 3, 0)}, IXYH(4, 2, 0)},
        {"diagonal and x blocked", {IXYH(4, 3, 0), IXYH(4, 2, 0)}, IXYH(3, 3, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world = makeWorld(0);
        ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
        place(kUserB, kStill, IXYH(10, 4, 0));
        for (const IXYH& cell : c.blocked) place(kUserA, kStill, cell);
        ASSERT_TRUE(stepToEnemy(chr));
        EXPECT_EQ(chr->getMyIPos(), c.to);
    }
    // Every way blocked: no walk.
    world = makeWorld(0);
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
    place(kUserB, kStill, IXYH(10, 4, 0));
    for (const IXYH& cell : {IXYH(4, 3, 0), IXYH(4, 2, 0), IXYH(3, 3, 0)}) place(kUserA, kStill, cell);
    EXPECT_FALSE(stepToEnemy(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 2, 0));
}

TEST_F(WalkTest, WithNothingInSightTheUnitDoesNotWalkTowardAnEnemy) {
    setSearch(kUserA, kWalker, {DataBase::SearchOfs(2, 0, 3)});
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
    EXPECT_FALSE(stepToEnemy(chr));
    // An empty search area sees nothing either.
    setSearch(kUserA, kWalker, {});
    place(kUserB, kStill, IXYH(11, 2, 0));
    EXPECT_FALSE(stepToEnemy(chr));
    EXPECT_TRUE(sent("wlk").empty());
}

TEST_F(WalkTest, AUnitPartlyOutsideTheFieldThatSeesAnEnemyButCannotStepIsPushedBackIn) {
    setSearch(kUserA, kWalker, {DataBase::SearchOfs(0, 2, 1)});
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 0, 0));
    // The body is taken off the grid before the unit is moved out to y -1, so its old cell is free
    // for the blocker.
    chr->clearCollision();
    chr->setBattleIPosByMyIPos(IXYH(3, -1, 0));
    place(kUserA, kStill, IXYH(3, 0, 0));
    // Own x 12 of team B is battle x 3. From (3, -1) the offset (0, 2) sees (3, 1), but the step
    // to (3, 0) is blocked. The unit is then put on (3, 0) all the same, although the blocker
    // stands there.
    place(kUserB, kStill, IXYH(12, 1, 0));
    ASSERT_TRUE(stepToEnemy(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(3, 0, 0));
}

TEST_F(WalkTest, OnlyAUnitThatSearchesBothLayersWalksTowardAFlyingEnemy) {
    for (int unit : {kWalker, kBothSearcher}) {
        SCOPED_TRACE(unit);
        world = makeWorld(0);
        setSearch(kUserA, unit, {DataBase::SearchOfs(2, 0, 3)});
        ChrParam* chr = place(kUserA, unit, IXYH(3, 2, 0));
        ChrParam* bird = place(kUserB, kFlyer, IXYH(10, 2, 3));
        // The body is cleared before the flag changes and written again after it, so the grid
        // holds the bird as a flying unit and not as it was first placed.
        bird->clearCollision();
        bird->flying = true;
        bird->writeCollision();
        EXPECT_EQ(stepToEnemy(chr), unit == kBothSearcher);
        EXPECT_EQ(chr->getMyIPos().x, unit == kBothSearcher ? 4 : 3);
    }
}

TEST_F(WalkTest, AUnitThatEatsWalksTowardItsTeamsFoodAndOneThatRidesTowardARobot) {
    setSearch(kUserA, kWalker, {DataBase::SearchOfs(0, 2, 1), DataBase::SearchOfs(2, 0, 3)});
    Eater* eater = placeEater(IXYH(3, 2, 0));
    // Food of its own team two cells ahead; an enemy's food two rows up is no food.
    readyFood(kUserA, 1, IXYH(5, 2, 0));
    readyFood(kUserB, 2, IXYH(3, 4, 0));
    // Not hungry: the food is not looked for.
    eater->eats = false;
    EXPECT_FALSE(stepToEnemy(eater));
    eater->eats = true;
    ASSERT_TRUE(stepToEnemy(eater));
    EXPECT_EQ(eater->getMyIPos(), IXYH(4, 2, 0));
    EXPECT_EQ(eater->thinkWaitFrame, 20);

    // A rider sees a friendly giant robot that can be ridden.
    eater->rides = true;
    ChrParam* robot = place(kUserA, kRobot, IXYH(4, 4, 0));
    // An active robot (its collision back) is no ride.
    robot->setEraseCollisionToEnemy(false);
    EXPECT_FALSE(stepToEnemy(eater));
    robot->setEraseCollisionToEnemy(true);
    ASSERT_TRUE(stepToEnemy(eater));
    EXPECT_EQ(eater->getMyIPos(), IXYH(4, 3, 0));
}

TEST_F(WalkTest, TheFriendFinderWalksTowardAFriend) {
    setSearch(kUserA, kFriendFinder, {DataBase::SearchOfs(0, 2, 1), DataBase::SearchOfs(2, 0, 3)});
    ChrParam* chr = place(kUserA, kFriendFinder, IXYH(3, 2, 0));
    ChrParam* hurt = place(kUserA, kStill, IXYH(5, 2, 0));
    // An enemy in the first offset is no friend.
    place(kUserB, kStill, IXYH(12, 4, 0));
    hurt->hp -= 1000;
    ASSERT_TRUE(stepToEnemy(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(4, 2, 0));
}

TEST_F(WalkTest, AStaggeringUnitRefusesItsWalk) {
    ChrParam* chr = place(kUserA, kWalker, IXYH(3, 2, 0));
    struct Case {
        int stagger;
        unsigned gat;
        int kind;
        bool walks;
    } cases[] = {{0, 0, 0, true}, {1, 0, 0, false}, {0, 77, 0, false}, {0, 77, 10, true}, {2, 77, 10, false}};
    for (const Case& c : cases) {
        chr->staggerFrame = c.stagger;
        chr->debuffGatsChrID = c.gat;
        EXPECT_EQ(chr->isEnableExecEventWalk(IXYH(4, 2, 0), 25, c.kind), c.walks);
    }
    // The last case leaves both fields set, and the event pass would refuse the walk with a
    // stagger still on.
    chr->staggerFrame = 0;
    chr->debuffGatsChrID = 0;
    chr->eventWalkSpecial(IXYH(4, 3, 0), 12, 10);
    runEvents();
    EXPECT_EQ(chr->getMyIPos(), IXYH(4, 3, 0));
    const std::vector<Json::Value> walks = sent("wlk");
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(walks[0]["spAnm"].asInt(), 10);
}

TEST_F(WalkTest, OnFrozenIceTheWalkIsFasterAndSpecial) {
    // The field record has to be there before the world is made from its ID 4.
    setFields("{\"id\":4,\"type\":9}");
    world = makeWorld(4);
    BtlServer::BuildingParam* block = building(DataBase::BUILDING_TYPE_ICEBLOCK, IXYH(5, 2, 0));
    // The cast gives a const pointer, and the test has to write the ice's state and percentage. A
    // missing block becomes null here and stops the test at the next line.
    auto* ice = const_cast<BtlServer::BuildingParamIce*>(block ? block->castBuildingParamIce() : nullptr);
    ASSERT_NE(ice, nullptr);
    ice->state = BtlServer::BuildingParamIce::STATE_FROZEN;
    ice->upPer = 150;
    ChrParam* chr = place(kUserA, kSlider, IXYH(5, 2, 0));
    ASSERT_TRUE(stepNormal(chr));
    EXPECT_EQ(chr->getMyIPos(), IXYH(6, 2, 0));
    EXPECT_EQ(chr->thinkWaitFrame, 17);
    std::vector<Json::Value> walks = sent("wlk");
    ASSERT_EQ(walks.size(), 1u);
    // ceil(25 / 1.5) frames, walked as the ice walk.
    EXPECT_EQ(walks[0]["frm"].asInt(), 17);
    EXPECT_EQ(walks[0]["spAnm"].asInt(), 9);
    // Off the ice: a plain walk.
    ASSERT_TRUE(stepNormal(chr));
    // The commands were not cleared, so the list still holds the ice walk first and the plain one
    // second.
    walks = sent("wlk");
    ASSERT_EQ(walks.size(), 2u);
    EXPECT_EQ(walks[1]["frm"].asInt(), 25);
    EXPECT_FALSE(walks[1].isMember("spAnm"));
}

}  // namespace
}  // namespace movetest
