// The food, healing-box and summoning-circle floors: the food's timetable
// and its eater turned into a FattySwordMan (beans and all, or nobody lost
// when that cannot be made), the box's packed parameters and its balls, and
// the circle's arrival passes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamFattySwordMan.h"
#include "Battle/Simulation/Kinds/ChrParamLilithChild.h"
#include "Battle/Simulation/Kinds/DamageFloorFoods.h"
#include "Battle/Simulation/Kinds/DamageFloorLilith.h"
#include "Battle/Simulation/Kinds/DamageFloorNbb.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kFatty = 72000;
constexpr int kSwordman = 44000;
constexpr int kNbb = 99000;
constexpr int kLilith = 101000;
constexpr int kChild = 50110;

class FoodBoxCircleTest : public KindFixture {
protected:
    // Registers the unit records and places the unit that drops the food at (25, 7), far from the
    // food's cell at (10, 3). Its think wait of 1000000 frames outlasts all the frames a test here
    // runs, so it does nothing of its own that could add lines to the record.
    void fieldFood(bool withFatty = true) {
        std::vector<kindtest::KindUnit> kinds = {{kSwordman, 44, "\"nskillWhen\":6,\"nskillPercent\":0"}};
        if (withFatty) kinds.push_back({kFatty, 72, "\"nskillWhen\":2,\"nskillPercent\":0,\"nskillFrame\":200"});
        else kinds.push_back({kFatty + 1, 72, "\"nskillWhen\":2,\"nskillPercent\":0,\"nskillFrame\":200"});
        useKinds(kinds);
        maker = place(kUserA, withFatty ? kFatty : kFatty + 1, IXYH(25, 7, 0));
        maker->thinkWaitFrame = 1000000;
    }
    // The floor is created with type 11 and then initialized separately. bornUnit is the unit the
    // eater turns into, so a test can pass an ID that has no record; paramUp asks for the
    // strengthened form, seen later as a positive plsMaxHp.
    BtlServer::DamageFloorFoods* dropFood(const IXYH& cell, bool paramUp, int bornUnit = kFatty) {
        auto* food = floorOf<BtlServer::DamageFloorFoods>(kUserA, maker, 11);
        food->initialize(maker->getChrID(), maker->getUnitInfo(), bornUnit, cell, paramUp, 0.5f);
        return food;
    }
    ChrParam* swordmanAt(const IXYH& cell) {
        ChrParam* swordman = place(kUserA, kSwordman, cell);
        swordman->thinkWaitFrame = 1000000;
        return swordman;
    }
    // Gives the frame of the first line for a step, or -1 if it never came. A line such as "0 dfe
    // 2 20 3 0" starts with its frame, and stoi stops at the first space, so step "2" gives 0. The
    // space after the step in the search text keeps "1" from matching "10".
    int stepFrame(const std::string& step) const {
        for (const std::string& line : floorSteps(0)) {
            if (line.find(" dfe " + step + " ") != std::string::npos) return std::stoi(line);
        }
        return -1;
    }
    ChrParam* maker = nullptr;
};

TEST_F(FoodBoxCircleTest, UneatenFoodShowsWaitsWarnsTwiceAndFadesForEighteenFrames) {
    fieldFood();
    auto* food = dropFood(IXYH(10, 3, 0), false);
    const unsigned id = food->getChrID();
    int updates = 0;
    // Counts up to and including the frame after which the check first answers true, so 63 means
    // it was still false after 62. The limit of 100 ends the loop if the food never opens.
    while (!food->isEnumerationCheck() && updates < 100) {
        frame();
        ++updates;
    }
    EXPECT_EQ(updates, 63) << "edible after 62 updates";
    EXPECT_GT(runUntilGone(id, 400), 0);
    // The text is cut at " dfe" to drop the frame number, leaving the step and its values; 10 and
    // 3 are the food's cell.
    EXPECT_EQ(floorSteps(0).front().substr(floorSteps(0).front().find(" dfe")), " dfe 0 10 3 22");
    // Only differences are compared, so the result doesn't depend on when the food opened. With
    // step 3 at frame f, step 4 comes at f + 90, step 5 at f + 180 and step 6 at f + 198.
    EXPECT_EQ(stepFrame("5") - stepFrame("3"), 180);
    EXPECT_EQ(stepFrame("5") - stepFrame("4"), 90);
    EXPECT_EQ(stepFrame("6") - stepFrame("5"), 18);
}

TEST_F(FoodBoxCircleTest, ASwordmanOnTheFoodBecomesAStrengthenedFattySwordManOneCellBack) {
    fieldFood();
    const unsigned foodID = dropFood(IXYH(10, 3, 0), true)->getChrID();
    // The eater stands one row beside the food's cell and still counts as being on it. The new
    // unit appears at (9, 4): one column back from the eater's 10, and on the eater's row rather
    // than the food's row 3.
    ChrParam* eater = swordmanAt(IXYH(10, 4, 0));
    const unsigned eaterID = eater->getChrID();
    // The food opens to eaters at its 63rd update, so 64 frames leave one to spare.
    frames(64);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(madeUnits(0).front().substr(madeUnits(0).front().find(" cteU")), " cteU 72000 9 4 0");
    EXPECT_EQ(madeActions, (std::vector<int>{72}));
    EXPECT_EQ(world->getChrParam(eaterID), nullptr) << "the eater left";
    auto* fatty = static_cast<BtlServer::ChrParamFattySwordMan*>(world->getChrParam(madeChrIDs[0]));
    ASSERT_NE(fatty, nullptr);
    EXPECT_FALSE(fatty->originalFlag);
    EXPECT_TRUE(fatty->rareGetCheck);
    EXPECT_GT(fatty->plsMaxHp, 0);
    EXPECT_EQ(fatty->invincibleFrame, 30);
    const Lines eaten = commandLines("dfe 2", 0);
    ASSERT_EQ(eaten.size(), 1u);
    EXPECT_NE(eaten[0].find(" dfe 2 " + std::to_string(eaterID) + " " + std::to_string(fatty->getChrID())),
              std::string::npos);
    frame();
    EXPECT_EQ(world->getObject(foodID), nullptr);
}

TEST_F(FoodBoxCircleTest, AnEaterWhoseFattySwordManCannotBeMadeStaysAndTheFoodWaits) {
    fieldFood();
    // Unit 777 is not among the records fieldFood registers, so making the new unit fails. The
    // eater must then stay, and the food must go back to waiting instead of being used up.
    auto* food = dropFood(IXYH(10, 3, 0), false, 777);
    ChrParam* eater = swordmanAt(IXYH(10, 3, 0));
    const unsigned eaterID = eater->getChrID();
    // Longer than the 64 frames that are enough for a successful meal, so the food has been open
    // for several frames with the eater on it.
    frames(70);
    EXPECT_TRUE(made.empty());
    ASSERT_NE(world->getChrParam(eaterID), nullptr) << "no Swordman is lost";
    EXPECT_FALSE(world->getChrParam(eaterID)->eraseFlag);
    EXPECT_EQ(food->foodState, BtlServer::DamageFloorFoods::kWaiting);
    EXPECT_NE(world->getObject(food->getChrID()), nullptr);
}

TEST_F(FoodBoxCircleTest, BeansCarriedByTheEaterPassToTheNewFattySwordMan) {
    fieldFood();
    dropFood(IXYH(10, 3, 0), false);
    ChrParam* eater = swordmanAt(IXYH(10, 3, 0));
    auto* beans = floorOf<BtlServer::DamageFloorOniBeans>(kUserA, eater, 22);
    beans->start(IXYH(30, 3, 0), 100000, 3, 0, 1, 100);
    // Carrying is a link with two ends: the beans hold the carrier's ID and the carrier holds the
    // floor's ID. Both are set by hand here, and both must name the new unit after the meal, or
    // one side would still point at the eater that left.
    beans->beanState = BtlServer::DamageFloorOniBeans::kCarried;
    beans->carrierChrID = eater->getChrID();
    eater->oniBeansFloorChrID = beans->getChrID();
    frames(64);
    ASSERT_EQ(madeChrIDs.size(), 1u);
    const ChrParam* fatty = world->getChrParam(madeChrIDs[0]);
    ASSERT_NE(fatty, nullptr);
    EXPECT_EQ(fatty->oniBeansFloorChrID, beans->getChrID());
    EXPECT_EQ(beans->carrierChrID, fatty->getChrID());
    EXPECT_EQ(skillSteps(0, 0).size(), 1u) << "the new carrier announces its beans";
}

class HealingBoxTest : public KindFixture {
protected:
    // p1 packs the ball counts; 2003 gives a type 2 box a count of 3. Parameter 7 packs two damage
    // percentages: 5000120 / 10000 = 500 for type 1, and the remainder 120 for type 2.
    void fieldBox(int p1) {
        useKinds({{kNbb, 99,
                   "\"nskillParam1\":" + std::to_string(p1) +
                       ",\"nskillParam2\":101,\"nskillParam3\":0,\"nskillParam4\":303,\"nskillParam5\":0,"
                       "\"nskillParam7\":5000120"}});
        nbb = place(kUserA, kNbb, IXYH(10, 3, 0));
        nbb->thinkWaitFrame = 1000000;
    }
    // The box opens on the thrower's own cell, so the thrower is itself inside the circle when
    // targets are picked.
    BtlServer::DamageFloorNbb* open(int type) {
        auto* box = floorOf<BtlServer::DamageFloorNbb>(kUserA, nbb, 19);
        box->start(nbb->getUnitInfo(), type, nbb->getMyIPos());
        return box;
    }
    // Collects the target IDs of one ball type. The type is the first value after "shtU" and the
    // target is the last word of the line, hence the search from the end.
    std::vector<unsigned> balls(int type) const {
        std::vector<unsigned> out;
        for (const std::string& line : linesOf("shtU", 0)) {
            const size_t at = line.find(" shtU " + std::to_string(type) + " ");
            if (at != std::string::npos) out.push_back(static_cast<unsigned>(std::stoul(line.substr(line.rfind(' ') + 1))));
        }
        return out;
    }
    ChrParam* nbb = nullptr;
};

TEST_F(HealingBoxTest, TheTenThousandsOfParameterSevenHurtForTypeOneAndTheRestForTypeTwo) {
    struct Case {
        int type;
        int percent;
    };
    for (const Case c : {Case{1, 500}, Case{2, 120}}) {
        // The field is set up again for each case, because hits.front() below has to be this box's
        // hit and not the one from the case before.
        fieldBox(0);
        kindtest::RecordingUnit* enemy = recorderEnemy(kindtest::KindFixture::kTarget, 10, 3);
        auto* box = open(c.type);
        EXPECT_EQ(box->damagePercent, c.percent);
        frames(30);
        // The expected power is a copy scaled by the same function the game data uses, so rounding
        // cannot make the two differ.
        DataBase::PowerParam expected = nbb->getPowAtk();
        expected.scaleWithPercent(c.percent);
        EXPECT_EQ(hitsOf(enemy->getChrID(), 0).size(), 1u) << c.type;
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().power, expected.calculated) << c.type;
        EXPECT_EQ(hits.front().type, 2);
    }
}

TEST_F(HealingBoxTest, TypeOneSendsOneBallToTheThrowerAndTypeTwoUpToItsCountToFriends) {
    fieldBox(2003);
    std::vector<unsigned> friends;
    // Four friends stand near the box, one more than the count of 3, so the limit shows in the
    // type 2 half.
    for (int y : {2, 3, 4, 5}) friends.push_back(placeRecorder(kUserA, kTarget, IXYH(11, y, 0))->getChrID());
    auto* box = open(1);
    EXPECT_GT(runUntilGone(box->getChrID(), 400), 0);
    EXPECT_EQ(balls(46), (std::vector<unsigned>{nbb->getChrID()}));
    EXPECT_TRUE(balls(47).empty());
    EXPECT_EQ(commandLines("dfe", 0).size(), 3u) << "opens, balls sent, gone";

    fieldBox(2003);
    friends.clear();
    for (int y : {2, 3, 4, 5}) friends.push_back(placeRecorder(kUserA, kTarget, IXYH(11, y, 0))->getChrID());
    box = open(2);
    EXPECT_EQ(box->ballCount, 3);
    EXPECT_GT(runUntilGone(box->getChrID(), 400), 0);
    EXPECT_EQ(balls(46), (std::vector<unsigned>{nbb->getChrID()})) << "the thrower in the circle is picked once";
    EXPECT_EQ(balls(47).size(), 3u);
    for (unsigned id : balls(47)) EXPECT_NE(id, nbb->getChrID());
}

TEST_F(HealingBoxTest, OddPackedValuesGiveNoBallsToFriendsAndNoDamage) {
    // Negative packed values must not turn into a negative count or a healing hit: they give no
    // friend balls and no damage, while the thrower's own ball still goes out.
    useKinds({{kNbb, 99, "\"nskillParam1\":-5,\"nskillParam2\":-101,\"nskillParam4\":-7,\"nskillParam7\":-3"}});
    nbb = place(kUserA, kNbb, IXYH(10, 3, 0));
    nbb->thinkWaitFrame = 1000000;
    // The enemy and the friend stand where the other tests' targets are reached, so the empty
    // results come from the values and not from a lack of targets.
    kindtest::RecordingUnit* enemy = recorderEnemy(kTarget, 10, 3);
    placeRecorder(kUserA, kTarget, IXYH(11, 3, 0));
    auto* box = open(2);
    EXPECT_GT(runUntilGone(box->getChrID(), 400), 0);
    EXPECT_TRUE(hitsOf(enemy->getChrID(), 0).empty());
    EXPECT_EQ(balls(46).size(), 1u);
    EXPECT_TRUE(balls(47).empty());
}

class SummoningCircleTest : public KindFixture {
protected:
    // Parameters 4 and 5 come back as the "7 8" in the child's creation line.
    void fieldCircle() {
        useKinds({{kLilith, 101, "\"nskillParam2\":2,\"nskillParam3\":2,\"nskillParam4\":7,\"nskillParam5\":8"},
                  {kChild, 102, "\"nskillWhen\":4,\"nskillPercent\":100,\"nskillStartFrame\":10"}});
        lilith = place(kUserA, kLilith, IXYH(5, 3, 0));
        lilith->thinkWaitFrame = 1000000;
    }
    ChrParam* lilith = nullptr;
};

TEST_F(SummoningCircleTest, OneChildHitsOnlyThroughItsSecondTimerGroundThenAir) {
    fieldCircle();
    kindtest::RecordingUnit* ground = recorderEnemy(kTarget, 20, 3);
    // The second enemy is at height 3, so it is out of reach of the ground pass at frame 32 and is
    // hit by the air pass at 36.
    kindtest::RecordingUnit* sky = recorderEnemy(kSkyTarget, 20, 4, 3);
    auto* circle = floorOf<BtlServer::DamageFloorLilith>(kUserA, lilith, 21);
    IXYH cell(20, 3, 0);
    const int from = world->getCurrentFrame();
    circle->start1(lilith->getUnitInfo(), cell, 1, kChild);
    // No frame has run since start1, so what it sent is gathered here; that is why the lines carry
    // frame 0, counted from `from`.
    collect();
    EXPECT_EQ(commandLines("cteUS", from), (Lines{"0 cteUS 1 50110 7 8 0"}));
    ASSERT_EQ(linesOf("nskl", from).size(), 1u);
    EXPECT_EQ(skillSteps(102, from), (Lines{"0 nskl 102 1 1 0"})) << "type 1";
    EXPECT_GT(runUntilGone(circle->getChrID(), 100), 0);
    const Lines groundHits = hitsOf(ground->getChrID(), from);
    const Lines skyHits = hitsOf(sky->getChrID(), from);
    ASSERT_EQ(groundHits.size(), 1u) << "each object once";
    ASSERT_EQ(skyHits.size(), 1u);
    // A hit line begins with its frame and ends with its damage type, so the first and last words
    // are compared.
    EXPECT_EQ(groundHits[0].substr(0, groundHits[0].find(' ')), "32");
    EXPECT_EQ(skyHits[0].substr(0, skyHits[0].find(' ')), "36");
    EXPECT_EQ(groundHits[0].substr(groundHits[0].rfind(' ')), " 14");
}

TEST_F(SummoningCircleTest, TwoChildrenArriveTenFramesApart) {
    fieldCircle();
    auto* circle = floorOf<BtlServer::DamageFloorLilith>(kUserA, lilith, 21);
    IXYH first(20, 3, 0);
    IXYH second(22, 6, 0);
    const int from = world->getCurrentFrame();
    circle->start2(lilith->getUnitInfo(), first, second, kChild);
    EXPECT_GT(runUntilGone(circle->getChrID(), 100), 0);
    // The second child arrives at frame 10 on its own cell, and the floor closes 60 frames after
    // that, at 70.
    EXPECT_EQ(commandLines("dfe", from), (Lines{"0 dfe 2 20 3 0", "10 dfe 3 22 6 0", "70 dfe 4 0 0 0"}));
    EXPECT_EQ(commandLines("cteUS", from).size(), 2u);
}

}  // namespace
