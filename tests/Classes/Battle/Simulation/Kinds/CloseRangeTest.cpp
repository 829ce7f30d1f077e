// The kinds that strike close around them in place of an attack: the leap
// with its ring of smoke, the rampage and the toss.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamMinotaur.h"
#include "Battle/Simulation/Kinds/ChrParamRhino.h"
#include "Battle/Simulation/Kinds/ChrParamTroll.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamTroll;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Checks three skills that strike around the user: the troll's leap, the minotaur's rampage and
// the toss shared by kinds 69 and 97. Each test gives a unit its skill record, puts an enemy near
// it, runs frames and compares the notices and hits with an exact timetable. skillSteps is mostly
// given frame 1, so its first frame reads 0, while damageOf counts without that offset. A hit in
// the same frame as a notice therefore shows a number one higher.
constexpr int kTroll = 6200;
constexpr int kMinotaur = 3700;
constexpr int kRhinoA = 6900;
constexpr int kRhinoB = 9700;

class CloseRangeTest : public KindFixture {};

TEST(TrollRhythmTest, TheBoundsSlowAtTheStartAndTheEnd) {
    // Three bounds: 9 + 2, 8 + 1, 9; four: 11, 9, 7, 8; six: 11, 9, 7, 6, 7, 8.
    const int sums[][2] = {{0, 0}, {1, 11}, {2, 20}, {3, 29}, {4, 35}, {6, 48}};
    for (const auto& s : sums) EXPECT_EQ(ChrParamTroll::getMoveFrameVal(s[0]), s[1]) << s[0];
    ChrParamTroll troll;
    // moves is set by hand as no skill record is loaded here; getMoveFrame depends on how many
    // bounds the whole leap has.
    troll.moves = 3;
    EXPECT_EQ(troll.getMoveFrame(-1), 0);
    EXPECT_EQ(troll.getMoveFrame(0), 36);
    EXPECT_EQ(troll.getMoveFrame(1), 51);
    EXPECT_EQ(troll.getMoveFrame(2), 66) << "the last bound ends where the bounding does";
}

TEST_F(CloseRangeTest, TheLeapTakesOffBoundsLeavesRingsAndLandsSeventyOneFramesLater) {
    useKinds({{kTroll, 62,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillPostWaitFrame\":30,\"nskillAtkScale\":100,"
               "\"nskillParam1\":2,\"nskillParam2\":2,\"nskillParam3\":3,\"nskillParam5\":7"}});
    auto* troll = static_cast<ChrParamTroll*>(place(kUserA, kTroll, IXYH(10, 5, 0)));
    placeEnemy(kTarget, 12, 5);
    // Ring 0 reaches one cell around the start; ring 1 one row further.
    BtlServer::ChrParam* inner = placeEnemy(kTarget, 11, 5);
    BtlServer::ChrParam* outer = placeEnemy(kTarget, 11, 6);

    std::vector<int> boundsAt;
    int moved = 0;
    for (int i = 0; i < 80; ++i) {
        frame();
        if (troll->movesDone != moved) {
            moved = troll->movesDone;
            // One is taken off so that these frames count like those of skillSteps(62, 1), from
            // the frame of the choice.
            boundsAt.push_back(world->getCurrentFrame() - 1);
        }
        // World frame 2 is the one in which step 1 goes out, so the troll has just left the
        // ground.
        if (world->getCurrentFrame() == 2) {
            EXPECT_TRUE(troll->flying);
            EXPECT_TRUE(troll->getCancelMoveAction());
        }
    }
    EXPECT_EQ(skillSteps(62, 1), (Lines{"0 nskl 62 0 2 2", "1 nskl 62 1 3 7", "21 nskl 62 2 0 0",
                                        "36 nskl 62 3 0 0", "72 nskl 62 4 0 0"}));
    // The counter reaches 19, 36 and 51 at those frames after the choice.
    EXPECT_EQ(boundsAt, (std::vector<int>{20, 37, 52}));
    EXPECT_EQ(troll->ringsDone, 2);
    // Count 10 is frame 11 after the choice, which is world frame 12. A single line also shows
    // that the second ring does not hit this enemy again.
    EXPECT_EQ(damageOf(inner->getChrID()), (Lines{"12 tp 14"})) << "ring 0, counter 10";
    EXPECT_EQ(damageOf(outer->getChrID()), (Lines{"16 tp 14"})) << "ring 1, counter 14";
    EXPECT_FALSE(troll->flying);
    EXPECT_FALSE(troll->getCancelMoveAction());
    EXPECT_EQ(troll->leapStep, ChrParamTroll::kStepLanded);
}

TEST_F(CloseRangeTest, ACancelledLeapReportsItsCauseAndTheTrollLandsSafely) {
    useKinds({{kTroll, 62,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillPostWaitFrame\":30,\"nskillParam1\":1,"
               "\"nskillParam3\":2"}});
    auto* troll = static_cast<ChrParamTroll*>(place(kUserA, kTroll, IXYH(10, 5, 0)));
    placeEnemy(kTarget, 12, 5);
    frames(5);
    ASSERT_TRUE(troll->flying);
    troll->cancelAllAction(BtlServer::CANCEL_TYPE_SLEEP);
    EXPECT_EQ(troll->skillWaitFrame, 0);
    // The wait is cleared by hand so that the troll decides in the very next frame, which is where
    // it notices that it is still flying without a leap.
    troll->thinkWaitFrame = 0;
    frame();
    EXPECT_FALSE(troll->flying) << "no step pending: it comes down";
    EXPECT_EQ(troll->thinkWaitFrame, 10) << "the landing walk's frames";
    // Step 5 is the cancel and 4 its cause. World frame 5 reads as 4 here, so the notice went out
    // with the cancel and not in the frame run after it.
    EXPECT_EQ(skillSteps(62, 1).back(), "4 nskl 62 5 4 0");
}

TEST_F(CloseRangeTest, TheRampageStrikesAtEvenIntervalsThenTheFinalBlow) {
    useKinds({{kMinotaur, 37,
               "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":3,\"nskillParam2\":8,\"nskillParam3\":50,"
               "\"nskillAtkScale\":100"}});
    auto* mino = static_cast<BtlServer::ChrParamMinotaur*>(place(kUserA, kMinotaur, IXYH(10, 5, 0)));
    BtlServer::ChrParam* target = placeEnemy(kTarget, 12, 5);
    frames(95);
    EXPECT_EQ(mino->strikeInterval, 12);
    // The notices at 53 and 65 match the hits at 54 and 66, and the one at 90 matches the final
    // blow at 91. The first hit, at 42, has no notice of its own.
    EXPECT_EQ(skillSteps(37, 1), (Lines{"0 nskl 37 0 0 0", "53 nskl 37 1 0 0", "65 nskl 37 2 0 0",
                                        "90 nskl 37 2 1 0"}));
    const Lines hits = damageOf(target->getChrID());
    ASSERT_GE(hits.size(), 4u);
    // Three hits lie 12 frames apart and the final blow follows 25 later. Only the first four are
    // compared, so further hits within the 95 frames do not matter.
    EXPECT_EQ(Lines(hits.begin(), hits.begin() + 4), (Lines{"42 tp 2", "54 tp 2", "66 tp 2", "91 tp 2"}));
}

TEST_F(CloseRangeTest, ARampageWithoutTimeSpendsTheUseAndAttacksAsUsual) {
    // Zero and a negative span take the same path: the use is gone, falling from 2 to 1, but no
    // rampage starts and no wait or notice is left behind.
    for (int span : {0, -3}) {
        SCOPED_TRACE(span);
        useKinds({{kMinotaur, 37,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillCount\":2,\"nskillParam1\":3,\"nskillParam2\":" +
                       std::to_string(span)}});
        auto* mino = static_cast<BtlServer::ChrParamMinotaur*>(place(kUserA, kMinotaur, IXYH(10, 5, 0)));
        placeEnemy(kTarget, 12, 5);
        frame();
        EXPECT_EQ(mino->skillCount, 1);
        EXPECT_EQ(mino->skillWaitFrame, 0);
        EXPECT_TRUE(skillSteps(37, 1).empty());
        EXPECT_FALSE(mino->skillUsedInThink) << "the normal attack";
        EXPECT_EQ(mino->rampageStep, 0);
    }
}

TEST_F(CloseRangeTest, TheTossKeepsTheTargetInsideTheFieldAndReportsUnderTheCreationKind) {
    struct Case {
        int kind;
        int unitID;
        int cells;
        int expectedX;
    };
    // The target stands at 12 as the rhino sees it, which is kWidth - 13 in its own cells. Three
    // cells down from there gives kWidth - 16. A throw of 50 either way is held at kWidth - 5 or
    // at 4, each with four cells between it and the edge.
    const Case cases[] = {
        {69, kRhinoA, 50, kWidth - 5},  // towards the far side: stops 5 cells short of the edge
        {97, kRhinoB, -50, 4},
        {69, kRhinoA, -3, kWidth - 1 - 12 - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        useKinds({{c.unitID, c.kind,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillStartFrame\":5,\"nskillPostWaitFrame\":20,"
                   "\"nskillParam1\":30,\"nskillParam4\":4,\"nskillParam6\":6,\"nskillParam3\":" +
                       std::to_string(c.cells)}});
        BtlServer::ChrParam* rhino = place(kUserA, c.unitID, IXYH(10, 5, 0));
        EXPECT_EQ(rhino->kindNumber, c.kind);
        BtlServer::ChrParam* target = placeEnemy(kTarget, 12, 5);
        frames(6);
        const std::string k = std::to_string(c.kind);
        EXPECT_EQ(skillSteps(c.kind, 1),
                  (Lines{"0 nskl " + k + " 1 0 0", "5 nskl " + k + " 2 " + std::to_string(target->getChrID()) + " 0"}));
        EXPECT_EQ(damageOf(target->getChrID()), (Lines{"6 tp 30"}));
        EXPECT_EQ(target->getMyIPos(), IXYH(c.expectedX, 5, 0));
        // The start position must move along with the current one, or the unit would still count
        // as coming from the cell it was thrown out of.
        EXPECT_EQ(target->getStartMyIPos(), IXYH(c.expectedX, 5, 0));
        // 4 + 30 + 6 and 30, each less the frame's own count.
        EXPECT_EQ(target->thinkWaitFrame, 39);
        EXPECT_EQ(target->invincibleFrame, 29);
        EXPECT_EQ(cellOf(target), 0u) << "the tossed unit is off the grid";
    }
}

}  // namespace
