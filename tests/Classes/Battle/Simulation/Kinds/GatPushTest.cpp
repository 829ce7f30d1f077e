// The Gat's dash and push line: the rhythm of the dash, who is caught, who
// stops the Gat and who is left alone, the doubled push, the edge of the
// push, the weighted stab of at most three, and everyone's release.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamGat.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamGat;
using kindtest::KindFixture;
using kindtest::RecordingUnit;
using Lines = std::vector<std::string>;

constexpr int kGat = 9800;
// Enemies by their push resistance: left alone, and stopping the Gat.
constexpr int kNeither = 200;
constexpr int kStopper = 210;

class GatPushTest : public KindFixture {
protected:
    // Sets up a new field with a Gat whose skill dashes `dashCells` cells, and the two kinds of
    // resisting enemies. The cast holds because the record of kGat is of kind 98.
    ChrParamGat* fieldGat(int dashCells, int x = 10) {
        useKinds({{kGat, 98,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillCount\":1,\"nskillStartFrame\":2,"
                   "\"nskillPostWaitFrame\":10,\"nskillParam2\":1,\"nskillParam3\":3033,\"nskillParam4\":100,"
                   "\"nskillParam5\":1,\"nskillParam6\":3033,\"nskillParam7\":100,\"nskillParam8\":11,"
                   "\"nskillAtkScale\":100,\"nskillParam1\":" +
                       std::to_string(dashCells)},
                  {kNeither, 0, "", "\"antiGatsPushPer\":50"},
                  {kStopper, 0, "", "\"antiGatsPushPer\":100"}});
        return static_cast<ChrParamGat*>(place(kUserA, kGat, IXYH(x, 5, 0)));
    }
    // Frames until the Gat's skill has finished (or `limit`).
    void runSkill(ChrParamGat* gat, int limit = 120) {
        bool started = false;
        for (int i = 0; i < limit; ++i) {
            frame();
            started = started || gat->gatStep != ChrParamGat::kStepNone;
            if (started && gat->gatStep == ChrParamGat::kStepFinished) return;
        }
    }
    // The Gat's steps without their frames.
    Lines gatSteps() const {
        Lines out;
        // " nskl 98 " is nine characters long, so what is left starts at the step number, as in "1
        // 0 0".
        for (const std::string& line : skillSteps(98, 0)) out.push_back(line.substr(line.find(" nskl 98 ") + 9));
        return out;
    }
    // A's view of an enemy's x.
    static int seenFromA(const ChrParam* unit) { return kWidth - 1 - unit->getMyIPos().x; }
};

TEST_F(GatPushTest, TheDashRunsSixFiveFourThenThreeFramesACell) {
    ChrParamGat gat;
    const int expected[] = {6, 5, 4, 3, 3, 3};
    for (int cells = 0; cells < 6; ++cells) {
        gat.cellsDashed = cells;
        EXPECT_EQ(gat.getMoveOneCellFrame(), expected[cells]) << cells;
    }
}

TEST_F(GatPushTest, AOneCellDashGoesStraightToItsLastStepAndTheStrike) {
    ChrParamGat* gat = fieldGat(1);
    recorderEnemy(kTarget, 12, 5);
    runSkill(gat);
    const Lines steps = gatSteps();
    ASSERT_GE(steps.size(), 6u);
    EXPECT_EQ(steps[0], "1 0 0");
    EXPECT_EQ(steps[1], "5 0 0") << "the first dash step already leads to the last";
    // Only the step number is compared, because the stabbed units' IDs follow it.
    EXPECT_EQ(steps[2].substr(0, 2), "11");
    EXPECT_EQ(steps[4], "6 0 0");
    EXPECT_EQ(steps[5], "7 0 0");
}

TEST_F(GatPushTest, AnEnemyOfResistance0IsCaughtAndPushed50IsLeftAlone100StopsTheGat) {
    struct Case {
        int unit;
        bool caught;
        bool gatMoves;
    };
    const Case cases[] = {{kTarget, true, true}, {kNeither, false, true}, {kStopper, false, false}};
    for (const Case& c : cases) {
        ChrParamGat* gat = fieldGat(3);
        RecordingUnit* enemy = recorderEnemy(c.unit, 12, 5);
        bool wasCaught = false;
        int maxPushedTo = 12;
        // Watched on each frame, because the release at the end sets debuffGatsChrID back to 0 and
        // a look afterwards would miss that the enemy had been caught.
        for (int i = 0; i < 60 && gat->gatStep != ChrParamGat::kStepFinished; ++i) {
            frame();
            wasCaught = wasCaught || enemy->debuffGatsChrID == gat->getChrID();
            maxPushedTo = std::max(maxPushedTo, seenFromA(enemy));
        }
        EXPECT_EQ(wasCaught, c.caught) << c.unit;
        EXPECT_EQ(maxPushedTo > 12, c.caught) << c.unit;
        EXPECT_EQ(gat->getMyIPos().x > 10, c.gatMoves) << c.unit;
        EXPECT_EQ(enemy->debuffGatsChrID, 0u) << "all released at the end";
        EXPECT_FALSE(enemy->getCancelMoveAction());
    }
}

TEST_F(GatPushTest, ALargerStopperIsTestedAgainOneCellBehindAndTheLargestAlsoOneAhead) {
    struct Case {
        int size;
        int x;
        bool stops;
    };
    // The stop area runs from the Gat (x 10) to the lanes' start (12) on rows
    // 5 and 6; a lane's rear end is hit at 12 or 13.
    const Case cases[] = {{1, 14, false}, {2, 14, true}, {3, 14, true}, {1, 9, false}, {2, 9, false}, {3, 9, true},
                          {1, 12, true},  {1, 11, true}, {1, 13, true}};
    // Size 2 at 14 is tested again at 13, which a lane's end reaches, so it stops the Gat; size 1
    // is tested only at 14. At 9, size 2 tries 9 and 8 and misses, while size 3 also tries 10, the
    // Gat's own column.
    for (const Case& c : cases) {
        useKinds({{kGat, 98, "\"nskillParam1\":3"}, {kStopper, 0, "", "\"antiGatsPushPer\":100,\"size\":" + std::to_string(c.size)}});
        auto* gat = static_cast<ChrParamGat*>(place(kUserA, kGat, IXYH(10, 5, 0)));
        ChrParam* unit = placeEnemy(kStopper, c.x, 5);
        // The push line is prepared by hand and asked directly, without running a dash, so each
        // answer depends on size and position alone.
        gat->gats.init(*gat, info(kUserA, kGat), *world);
        EXPECT_EQ(gat->gats.isMoveStop(*gat, *unit, 1), c.stops) << "size " << c.size << " at " << c.x;
    }
}

TEST_F(GatPushTest, TheSecondUnitOfALaneOnOneColumnIsPushedTwice) {
    ChrParamGat* gat = fieldGat(3);
    RecordingUnit* first = recorderEnemy(kTarget, 12, 5);
    RecordingUnit* second = recorderEnemy(kTarget, 12, 5);
    // Up to the first push: both caught on the first dash step.
    for (int i = 0; i < 30 && first->debuffGatsChrID == 0; ++i) frame();
    // One more frame brings the push itself. Both stood at 12; the first goes to 13 and the second
    // to 14, so they no longer share a column.
    frame();
    EXPECT_EQ(seenFromA(first), 13);
    EXPECT_EQ(seenFromA(second), 14);
    (void)gat;
}

TEST_F(GatPushTest, NobodyIsPushedBelowColumnTwo) {
    ChrParamGat* gat = fieldGat(2, 35);
    // Its own x is 2: caught, but not pushed further.
    RecordingUnit* enemy = recorderEnemy(kTarget, 37, 5);
    bool caught = false;
    for (int i = 0; i < 40; ++i) {
        frame();
        caught = caught || enemy->debuffGatsChrID == gat->getChrID();
        // Checked on each frame, since a push past the edge during the dash could go unnoticed if
        // only the end were looked at.
        EXPECT_GE(enemy->getMyIPos().x, 2);
    }
    // Without this, an enemy that was never touched would also pass, as it starts at column 2.
    EXPECT_TRUE(caught);
    EXPECT_EQ(enemy->getMyIPos().x, 2);
}

TEST_F(GatPushTest, AtMostThreeAreStabbedTheFourthSlotIsAlways0AndAllAreReleasedWithTheirWaits) {
    ChrParamGat* gat = fieldGat(1);
    std::vector<RecordingUnit*> enemies;
    // Five enemies on rows 3 to 7 around the Gat's row 5: three can be stabbed, which leaves two
    // for the area strike.
    for (int row = 3; row <= 7; ++row) enemies.push_back(recorderEnemy(kTarget, 12, row));
    runSkill(gat);
    const Lines steps = gatSteps();
    std::set<unsigned> stabbed;
    for (const std::string& line : steps) {
        unsigned a = 0;
        unsigned b = 0;
        // Step 11 names two stabbed units and step 12 the third, with 0 in its last slot. A 0
        // means an empty slot, so it is taken out before the set is counted.
        if (sscanf(line.c_str(), "11 %u %u", &a, &b) == 2) stabbed.insert({a, b});
        if (sscanf(line.c_str(), "12 %u %u", &a, &b) == 2) {
            stabbed.insert(a);
            EXPECT_EQ(b, 0u) << "slot 4";
        }
    }
    stabbed.erase(0u);
    EXPECT_EQ(stabbed.size(), 3u);
    // Stab waits 19, 16, 21 and invincibility; the others the lane waits 25 - lane.
    std::multiset<int> stabWaits;
    for (size_t i = 0; i < enemies.size(); ++i) {
        RecordingUnit* unit = enemies[i];
        EXPECT_EQ(unit->debuffGatsChrID, 0u);
        EXPECT_FALSE(unit->thinkSpecial);
        if (stabbed.count(unit->getChrID())) {
            stabWaits.insert(unit->thinkWaitFrame);
            EXPECT_EQ(unit->invincibleFrame, unit->thinkWaitFrame);
        }
    }
    // One think has passed since the strike set them.
    EXPECT_EQ(stabWaits, (std::multiset<int>{16 - 1, 19 - 1, 21 - 1}));
    // The stabbed are struck once with type 2; the rest by the area with type 14.
    for (RecordingUnit* unit : enemies) {
        const Lines hits = hitsOf(unit->getChrID(), 0);
        bool strike = false;
        // The last word of a hit is its damage type. The space in front makes the comparison cover
        // the whole word, so " 2" cannot match a longer number.
        for (const std::string& hit : hits) strike = strike || hit.substr(hit.rfind(' ')) == (stabbed.count(unit->getChrID()) ? " 2" : " 14");
        EXPECT_TRUE(strike) << unit->getChrID();
    }
}

TEST_F(GatPushTest, ACancelOrTheGatsDeathLetsEveryCaughtUnitGo) {
    for (int death = 0; death < 2; ++death) {
        // A dash of six cells is still under way when both enemies have been caught, so the
        // release is tested in the middle of the push.
        ChrParamGat* gat = fieldGat(6);
        RecordingUnit* a = recorderEnemy(kTarget, 12, 5);
        RecordingUnit* b = recorderEnemy(kTarget, 12, 4);
        for (int i = 0; i < 30 && a->debuffGatsChrID == 0; ++i) frame();
        ASSERT_EQ(a->debuffGatsChrID, gat->getChrID());
        ASSERT_EQ(b->debuffGatsChrID, gat->getChrID());
        if (death) {
            gat->deadProc();
        } else {
            gat->cancelAllAction(BtlServer::CANCEL_TYPE_STONE);
        }
        collect();
        EXPECT_EQ(a->debuffGatsChrID, 0u);
        EXPECT_EQ(b->debuffGatsChrID, 0u);
        EXPECT_FALSE(a->getCancelMoveAction());
        // No frame runs after the release, so the waits are still whole: 25 - 0 on the Gat's row
        // and 25 - 1 on the row beside it.
        EXPECT_EQ(a->thinkWaitFrame, 25) << "lane 0";
        EXPECT_EQ(b->thinkWaitFrame, 24) << "lane 1";
        EXPECT_EQ(gat->gatStep, ChrParamGat::kStepNone);
        if (!death) {
            EXPECT_EQ(gatSteps().back(), "10 3 0");
        }
    }
}

}  // namespace
