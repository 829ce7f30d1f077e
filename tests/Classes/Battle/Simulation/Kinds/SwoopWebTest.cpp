// The Sgk's swoop on one enemy, with the watch that loses its target, and
// the Spider's webs and brood. Frames are counted from the frame before the
// first one stepped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamSgk.h"
#include "Battle/Simulation/Kinds/ChrParamSpider.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// The kinds are 85 for the Sgk and 33 for each spider. kWebSpider has no record in SetUp; the last
// test registers it. The two spiders share their settings and differ only in ID, which is what
// decides the ID of their child.
constexpr int kSgk = 8500;
constexpr int kSpider = 3300;
constexpr int kOwnSpider = 60805;
constexpr int kWebSpider = 3310;
constexpr int kChild = 50020;
constexpr int kOwnChild = 60806;
// Plain targets that resist the swoop a little.
constexpr int kTough = 700;

class SwoopWebTest : public KindFixture {
protected:
    // Registers the records shared by most tests; those that need other values call useKinds again
    // with their own.
    void SetUp() override {
        KindFixture::SetUp();
        // The Sgk searches 12 cells ahead on its row, lands 2 behind, and
        // loses a target that walks 5 cells or 2 cells a second.
        const std::string sgk =
            "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":12,\"nskillParam2\":1,\"nskillParam3\":12,"
            "\"nskillParam4\":2,\"nskillParam5\":5,\"nskillParam6\":5,\"nskillParam7\":2,\"nskillAtkScale\":100,"
            "\"nskillPostWaitFrame\":40";
        // Brood: up to 1 child of half the strength.
        const std::string brood = "\"nskillWhen\":1,\"nskillPercent\":0,\"nskillParam1\":10200,\"nskillParam3\":150";
        // The brood value of 150 reads as 1 child and 50 percent. nskillPercent is 0 for these
        // spiders, so the web skill stays out of the tests about attacks and eggs.
        useKinds({{kSgk, 85, sgk, "\"searchRect\":[{\"lv\":0,\"tbl\":\"..ccccccccccccc|*AAAAAAAAAAAAAc|..ccccccccccccc\"}]"},
                  {kSpider, 33, brood, "\"frmAtkInter\":50"},
                  {kOwnSpider, 33, brood, "\"frmAtkInter\":50"},
                  {kChild, 0, ""},
                  {kOwnChild, 0, ""},
                  {kTough, 5, "", "\"antiSgkPer\":10"}});
        // Bullet 24 is the egg and 25 the web, as the expected shot lines below show.
        ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(
            "{\"ParamArray\":[{\"bltID\":24,\"bltSpeed\":10},{\"bltID\":25,\"bltSpeed\":10}]}"));
    }
    BtlServer::ChrParamSgk* sgkAt(int x) {
        return static_cast<BtlServer::ChrParamSgk*>(place(kUserA, kSgk, IXYH(x, 4, 0)));
    }
    // The Sgk's choice on the targets it sees; its start step's last value.
    bool choose(BtlServer::ChrParamSgk* sgk) {
        // The list of targets is empty on purpose: the Sgk finds its own through its search and
        // still accepts.
        const bool chosen = sgk->think_UseSkillWithAttackCancel(info(kUserA, kSgk), {});
        collect();
        return chosen;
    }
};

// ahead is the distance in cells from the Sgk to its target, planned the number of flight steps
// announced in the start step.
struct PlanCase {
    int ahead;
    int planned;
};

TEST_F(SwoopWebTest, TheSwoopIsPlannedByTheTargetsDistance) {
    // The planned steps fit 5 + (ahead - 4) / 3 in integer division: 3 and 6 cells give 5, 9 cells
    // give 5 + 5 / 3 = 6, and 12 cells give 5 + 8 / 3 = 7.
    for (const PlanCase& c : {PlanCase{3, 5}, PlanCase{6, 5}, PlanCase{9, 6}, PlanCase{12, 7}}) {
        // Every case expects a single line at absolute frame 0, so each must begin with a new
        // battle and an empty record.
        useKinds({{kSgk, 85,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":12,\"nskillParam2\":1,"
                   "\"nskillParam3\":12"}});
        BtlServer::ChrParamSgk* sgk = sgkAt(10);
        const BtlServer::ChrParam* target = placeEnemy(kTarget, 10 + c.ahead, 4);
        ASSERT_TRUE(choose(sgk)) << c.ahead;
        EXPECT_EQ(skillSteps(85, 0), Lines{"0 nskl 85 1 " + std::to_string(target->getChrID()) + " " +
                                           std::to_string(c.planned)})
            << c.ahead;
        // Each flight step takes two frames, so a plan of 5 means a wait of 10.
        EXPECT_EQ(sgk->skillWaitFrame, 2 * c.planned);
    }
}

TEST_F(SwoopWebTest, TheLeastResistingCandidateIsAlwaysChosen) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        useKinds({{kSgk, 85,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":12,\"nskillParam2\":3,"
                   "\"nskillParam3\":12"},
                  {kTough, 5, "", "\"antiSgkPer\":10"}});
        // Seeded after the battle is set up, so the choice itself draws from a known start. Five
        // seeds show that the result does not hang on chance.
        Util::InitRand(seed);
        BtlServer::ChrParamSgk* sgk = sgkAt(10);
        placeEnemy(kTough, 13, 4);
        // The weak unit is neither the nearest, nor the farthest, nor on the Sgk's row, so a
        // choice made by distance or row would pick another.
        const BtlServer::ChrParam* weak = placeEnemy(kTarget, 15, 5);
        placeEnemy(kTough, 17, 3);
        ASSERT_TRUE(choose(sgk));
        EXPECT_EQ(sgk->targetChrID, weak->getChrID()) << seed;
    }
}

TEST_F(SwoopWebTest, ASwoopFliesStrikesAndLandsBehindTheSpot) {
    BtlServer::ChrParamSgk* sgk = sgkAt(10);
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 16, 4);
    const int from = world->getCurrentFrame();
    // The strike falls at 18 + 20 = 38 and the jump back at 44, so 60 frames cover the whole
    // swoop.
    frames(60);
    const std::string id = std::to_string(target->getChrID());
    // 6 cells: 2 / 3 = 0, so 5 steps; the strike 20 frames after arriving, the back-jump 6 later.
    EXPECT_EQ(skillSteps(85, from), (Lines{"1 nskl 85 1 " + id + " 5", "11 nskl 85 3 1 5", "12 nskl 85 4 2 4",
                                           "14 nskl 85 4 2 3", "16 nskl 85 4 2 2", "18 nskl 85 6 14 4"}));
    EXPECT_EQ(hitsOf(target->getChrID(), from), Lines{"38 6000 2"});
    // The target stood at column 16 and nskillParam4 is 2, so the Sgk comes down at 16 - 2 = 14.
    EXPECT_EQ(sgk->getMyIPos(), IXYH(14, 4, 0));
    EXPECT_FALSE(sgk->flying);
    EXPECT_EQ(sgk->swoopStep, 0);
}

TEST_F(SwoopWebTest, ATargetThatWalksTooFastIsLostAndTheSgkLands) {
    BtlServer::ChrParamSgk* sgk = sgkAt(10);
    BtlServer::ChrParam* target = placeEnemy(kTarget, 16, 4);
    // Keeps the target from acting by itself, so the only walks the watch sees are the ones sent
    // below.
    target->thinkWaitFrame = 1000000;
    const int from = world->getCurrentFrame();
    // The flight begins at frame 11, so at 13 the Sgk is in the air with its strike still to come.
    frames(13);
    ASSERT_TRUE(sgk->flying);
    // A walk of no frames has no speed, and one cell is not far: ignored.
    target->runObjectEvent(BattleChr::OBJECT_EVENT_WALK, BattleChr::ObjectEventParam(1, 0, 0, 0));
    EXPECT_TRUE(sgk->flying);
    // A cell in 10 frames is 3 cells a second, not below 2: lost.
    target->runObjectEvent(BattleChr::OBJECT_EVENT_WALK, BattleChr::ObjectEventParam(1, 0, 0, 10));
    collect();
    EXPECT_EQ(skillSteps(85, from).back(), "13 nskl 85 5 6 0");
    EXPECT_FALSE(sgk->flying);
    EXPECT_EQ(sgk->getMyIPos().h, 0);
    EXPECT_EQ(sgk->targetChrID, 0u);
    // The watch is kept on the target under the Sgk's ID. If it stayed enabled, later walks would
    // go on reaching a Sgk that has already let go.
    const BattleChr::ObjectEvent* watch = target->getObjectEvent(sgk->getChrID());
    EXPECT_TRUE(watch && !watch->isEnableEventID(BattleChr::OBJECT_EVENT_WALK)) << "that watch ends with the loss";
}

TEST_F(SwoopWebTest, ATargetGoneMidSwoopEndsTheStrikeWithoutAHit) {
    BtlServer::ChrParamSgk* sgk = sgkAt(10);
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 16, 4);
    // Read while the unit still exists; the hits are looked up by this ID after the removal.
    const unsigned id = target->getChrID();
    const int from = world->getCurrentFrame();
    frames(13);
    removeFromBattle(target);
    // Runs to frame 63, well past frame 38, when the strike would have landed.
    frames(50);
    EXPECT_TRUE(hitsOf(id, from).empty());
    EXPECT_EQ(sgk->swoopStep, 0);
    EXPECT_FALSE(sgk->flying);
}

TEST_F(SwoopWebTest, TheSgksResumeRecordNeverKeepsItInTheAir) {
    BtlServer::ChrParamSgk* sgk = sgkAt(10);
    placeEnemy(kTarget, 16, 4)->thinkWaitFrame = 1000000;
    frames(13);
    ASSERT_TRUE(sgk->flying);
    // Without this the loop below would prove nothing: the live unit has to be off the ground when
    // its record says height 0.
    ASSERT_GT(sgk->getMyIPos().h, 0);
    for (const Battle::UnitLocationInfo& record : saveUnits()) {
        if (record.nID != kSgk) continue;
        EXPECT_EQ(record.pos.h, 0);
        EXPECT_FALSE(record.fly);
    }
}

TEST_F(SwoopWebTest, ACancelDuringTheSwoopLandsWithItsFrames) {
    BtlServer::ChrParamSgk* sgk = sgkAt(10);
    placeEnemy(kTarget, 16, 4)->thinkWaitFrame = 1000000;
    const int from = world->getCurrentFrame();
    frames(13);
    // The first cancel comes in mid-flight and turns the swoop into a landing wait instead of
    // dropping it, so the Sgk does not stay in the air.
    sgk->cancelAllAction(BtlServer::CANCEL_TYPE_SWOON);
    collect();
    EXPECT_EQ(skillSteps(85, from).back(), "13 nskl 85 9 6 5");
    EXPECT_EQ(sgk->swoopStep, BtlServer::ChrParamSgk::kStepLandingWait);
    // A second cancel in the same frame meets the landing wait and gives another step, 12 in place
    // of 9. The collect between the two is what lets back() see each in turn.
    sgk->cancelAllAction(BtlServer::CANCEL_TYPE_SWOON);
    collect();
    EXPECT_EQ(skillSteps(85, from).back(), "13 nskl 85 12 0 5");
}

TEST_F(SwoopWebTest, ASpiderWithOnlyACastleInReachStandsWithoutAttacking) {
    world->buildCastle(BattleData::CastleWallInfo(), BattleData::CastleWallInfo(), false);
    BtlServer::ChrParam* spider = place(kUserA, kSpider, IXYH(kWidth - 3, kDepth - 1, 0));
    const int from = world->getCurrentFrame();
    // Long enough to be telling: where a spider does attack, its shot leaves at frame 19.
    frames(30);
    EXPECT_TRUE(linesOf("shtC", from).empty());
    EXPECT_EQ(spider->attackHitFrame, 0) << "no attack started";
}

TEST_F(SwoopWebTest, ASpiderAtItsBroodLimitNeitherAttacksNorLaysAnEgg) {
    // Placed before the spider, this child already fills the brood of 1 allowed by the 150 in the
    // record. Its long wait keeps it from joining the fight.
    place(kUserA, kChild, IXYH(3, 0, 0))->thinkWaitFrame = 1000000;
    place(kUserA, kSpider, IXYH(10, 4, 0));
    // Right next to the spider, so distance can't be the reason that no attack comes.
    kindtest::RecordingUnit* target = recorderEnemy(kTarget, 11, 4);
    const int from = world->getCurrentFrame();
    frames(40);
    EXPECT_TRUE(hitsOf(target->getChrID(), from).empty());
    EXPECT_TRUE(linesOf("shtC", from).empty());
}

TEST_F(SwoopWebTest, ASpiderAttacksThenLaysAnEggThatHatchesItsChildAtHalfStrength) {
    place(kUserA, kSpider, IXYH(10, 4, 0));
    recorderEnemy(kTarget, 12, 4);
    const int from = world->getCurrentFrame();
    frames(60);
    // The egg lands just before the enemy, on its row.
    EXPECT_EQ(linesOf("shtC", from), Lines{"19 shtC 24 11 4"});
    // Guards front(), which is undefined on an empty vector. The child appears on the cell where
    // the egg landed, column 11 of row 4.
    ASSERT_FALSE(made.empty());
    EXPECT_NE(made.front().find(" cteU 50020 11 4 "), std::string::npos) << made.front();
    const DataBase::UnitInfo* spider = info(kUserA, kSpider);
    const DataBase::UnitInfo* child = info(kUserA, kChild);
    // Hit points round up and defence rounds down: 101 hit points would give 51, but a defence of
    // 101 would give 50.
    EXPECT_EQ(child->getMaxHp(), (spider->getMaxHp() + 1) / 2);
    EXPECT_EQ(child->getPowDef(), spider->getPowDef() / 2);
    // The child's status goes out in the frame the egg is shot, with the halved hit points already
    // in it.
    EXPECT_EQ(linesOf("unitStatus", from),
              Lines{"19 unitStatus 11 " + std::to_string(kChild) + " " + std::to_string(child->getMaxHp())});
}

TEST_F(SwoopWebTest, TheSpidersMoveTestStopsAtEnemiesFriendsAndBuildings) {
    BtlServer::ChrParam* spider = place(kUserA, kSpider, IXYH(10, 4, 0));
    // The same cell is tested free first, so the refusal after the enemy is placed can only come
    // from that enemy.
    EXPECT_TRUE(spider->isAbleToMoveTo(IXYH(11, 4, 0)));
    placeEnemy(kTarget, 11, 4)->thinkWaitFrame = 1000000;
    EXPECT_FALSE(spider->isAbleToMoveTo(IXYH(11, 4, 0))) << "an enemy";
    place(kUserA, kTarget, IXYH(11, 5, 0))->thinkWaitFrame = 1000000;
    EXPECT_FALSE(spider->isAbleToMoveTo(IXYH(11, 5, 0))) << "a friend it does not stand in";
    ASSERT_NE(world->buildBuilding(DataBase::BUILDING_TYPE_RNBLK, 0, IXYH(11, 3, 0), Battle::IChrSize()), nullptr);
    EXPECT_FALSE(spider->isAbleToMoveTo(IXYH(11, 3, 0))) << "a building it does not stand in";
    EXPECT_TRUE(spider->isAbleToMoveTo(IXYH(10, 6, 0)));
    // Asking about a cell must not change the spider: both block counts stay at zero even after a
    // friend and a building have refused the move.
    EXPECT_EQ(spider->buildingBlock.count, 0);
    EXPECT_EQ(spider->friendBlock.count, 0);
}

TEST_F(SwoopWebTest, TheChildsUnitDependsOnTheSpider) {
    // The argument is the same for both spiders, so the difference in the result comes from the
    // unit's own ID.
    EXPECT_EQ(place(kUserA, kOwnSpider, IXYH(10, 4, 0))->getSpecialCreateUnitID(0), kOwnChild);
    EXPECT_EQ(place(kUserA, kSpider, IXYH(10, 6, 0))->getSpecialCreateUnitID(0), kChild);
}

// The web value of 10200 splits into 1, 02 and 00: cells back, rows and count. The count of 0 is
// raised to one web, so only the first of the two enemies is shot at.
TEST_F(SwoopWebTest, AWebCountOfZeroStillShootsOneWeb) {
    // Webs: 1 cell back, 2 rows, count 0.
    useKinds({{kWebSpider, 33,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":10200,\"nskillParam3\":150,"
               "\"nskillPostWaitFrame\":30"}});
    // Loaded after useKinds, in the same order as in SetUp. Only the web's bullet is needed,
    // because no egg is laid here.
    ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText("{\"ParamArray\":[{\"bltID\":25,\"bltSpeed\":10}]}"));
    place(kUserA, kWebSpider, IXYH(10, 4, 0));
    const BtlServer::ChrParam* first = recorderEnemy(kTarget, 11, 4);
    recorderEnemy(kTarget, 12, 4);
    const int from = world->getCurrentFrame();
    frames(30);
    EXPECT_EQ(skillSteps(33, from), Lines{"1 nskl 33 2 1 0"});
    // A web is aimed at a unit, so its line carries the enemy's ID, where the egg's line carries a
    // cell.
    EXPECT_EQ(linesOf("shtU", from), Lines{"19 shtU 25 " + std::to_string(first->getChrID())});
}

}  // namespace
