// The Penguin's tornado: when it starts, what it strikes and blows aside,
// where it swerves and what stops it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamPenguin.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamPenguin;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Steps a tornado by hand and checks its rank, blows, swerves and saved state. The tests call
// startTornado() and then neoSkillProc() once for each slide step, without running battle frames,
// so the recorded lines carry offset 0. A true result means the slide goes on, and false means it
// has ended and the rank is back at 0. The rank and the swerve direction live in the unit between
// steps, which is why tests can set them directly and why they must be saved.
constexpr int kPenguin = 8100;
constexpr int kUnblowable = 120;
// Blows are at 100 % for rank 1, 200 % for rank 2 and 250 % for rank 3, from nskillAtkScale,
// nskillParam5 and nskillParam6. The post wait of 9 is the think wait left when the tornado ends.
const char* const kSkill =
    "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillAtkScale\":100,\"nskillPostWaitFrame\":9,"
    "\"nskillParam1\":300,\"nskillParam2\":400,\"nskillParam5\":200,\"nskillParam6\":250";

class PenguinTest : public KindFixture {
protected:
    ChrParamPenguin* field(const IXYH& at = IXYH(10, 4, 0)) {
        useKinds({{kPenguin, 81, kSkill}, {kUnblowable, 0, "", "\"antiPenguinPer\":100"}});
        return static_cast<ChrParamPenguin*>(place(kUserA, kPenguin, at));
    }
    const DataBase::UnitInfo* record() { return info(kUserA, kPenguin); }
};

TEST_F(PenguinTest, TheCheckComesEveryWalkedIntervalOr450FramesWithoutOne) {
    ChrParamPenguin* penguin = field();
    EXPECT_EQ(penguin->checkInterval, record()->getFrmMoveN());
    // A copy is changed, so the record shared by the kind keeps its own move frames.
    DataBase::UnitInfo still = *record();
    still.frmMoveN = 0;
    penguin->initWithUnitInfo(still);
    EXPECT_EQ(penguin->checkInterval, ChrParamPenguin::kDefaultCheckInterval);
    // Walked frames add up across calls: 449 is one short, 1 more reaches 450, and the counter
    // starts again from 0.
    EXPECT_FALSE(penguin->isBootSkillAfterNormalMove(449, record()));
    EXPECT_TRUE(penguin->isBootSkillAfterNormalMove(1, record()));
    EXPECT_EQ(penguin->addingMoveFrameForUseSkill, 0);
}

TEST_F(PenguinTest, AnUnblowableEnemyInItsBodyTakesTheEndBlowAndStopsTheSlideAtOnce) {
    ChrParamPenguin* penguin = field();
    // It shares the Penguin's cell (10, 4), so the first slide step already meets it.
    kindtest::RecordingUnit* rock = recorderEnemy(kUnblowable, 10, 4);
    penguin->startTornado(record());
    const int start = world->getCurrentFrame();
    EXPECT_FALSE(penguin->neoSkillProc(record()));
    collect();
    EXPECT_EQ(penguin->tornadoRank, 0);
    // The start reports rank 1 and the end follows in the same step, with no rise in between.
    EXPECT_EQ(skillSteps(81, start), (Lines{"0 nskl 81 0 1 0", "0 nskl 81 2 -1 0"}));
    const int power = penguin->getPowAtk().calculated;
    // The slide's blow at rank 1 (100 %), then the end blow (100 % at rank 1).
    EXPECT_EQ(hitsOf(rock->getChrID(), start), (Lines{"0 " + std::to_string(power) + " 2",
                                                      "0 " + std::to_string(power) + " 2"}));
    EXPECT_EQ(penguin->thinkWaitFrame, 9);
    EXPECT_FALSE(penguin->getCancelMoveAction());
}

TEST_F(PenguinTest, AnEnemyIsStruckOncePerTornadoAndBlownAside) {
    ChrParamPenguin* penguin = field();
    kindtest::RecordingUnit* enemy = recorderEnemy(kTarget, 11, 4);
    penguin->startTornado(record());
    const int start = world->getCurrentFrame();
    ASSERT_TRUE(penguin->neoSkillProc(record()));
    EXPECT_NE(enemy->getMyIPos().y, 4) << "blown out of the row";
    // Puts the enemy back in its starting cell for a second pass. This call takes the enemy's own
    // view of the field, so x 11 is mirrored to kWidth - 1 - 11.
    enemy->setMyPosAndCollision(IXYH(kWidth - 1 - 11, 4, 0));
    penguin->neoSkillProc(record());
    EXPECT_EQ(hitsOf(enemy->getChrID(), start).size(), 1u);
}

TEST_F(PenguinTest, ASwerveGoesUpInTheLowerHalfDownInTheUpperAndKeepsItsWay) {
    ChrParamPenguin* penguin = field(IXYH(10, 7, 0));
    IXYH cell;
    ASSERT_TRUE(penguin->checkMoveUpDownOneCell(cell));
    // Row 7 gives direction -1, hence row 6. The direction is then stored, so moving to row 2 does
    // not turn it until it is reset to 0.
    EXPECT_EQ(penguin->upDownDirection, -1);
    EXPECT_EQ(cell.y, 6);
    penguin->setMyPosAndCollision(IXYH(10, 2, 0));
    ASSERT_TRUE(penguin->checkMoveUpDownOneCell(cell));
    EXPECT_EQ(penguin->upDownDirection, -1) << "kept for the rest of the slide";
    penguin->upDownDirection = 0;
    ASSERT_TRUE(penguin->checkMoveUpDownOneCell(cell));
    EXPECT_EQ(penguin->upDownDirection, 1);
}

TEST_F(PenguinTest, AOneCellPenguinEndsItsTornadoAtABaseAhead) {
    ChrParamPenguin* penguin = field(IXYH(11, 4, 0));
    // The base stands directly ahead, at x 12 against the Penguin's 11. The forward move is
    // refused and the next step ends the tornado.
    world->buildBase(std::vector<IXYH>{IXYH(12, 4, 0)});
    penguin->startTornado(record());
    IXYH cell;
    EXPECT_FALSE(penguin->checkMoveForwardOneCell(cell)) << "the search names no building for one cell";
    EXPECT_FALSE(penguin->neoSkillProc(record()));
    EXPECT_EQ(penguin->tornadoRank, 0);
}

TEST_F(PenguinTest, EachSlideStepMayRaiseTheRankUpToThree) {
    ChrParamPenguin* penguin = field();
    penguin->startTornado(record());
    const int start = world->getCurrentFrame();
    // The start already gives rank 1, so three steps bring two rises, to 2 and to 3, and the rank
    // then stays at its maximum.
    for (int step = 0; step < 3; ++step) ASSERT_TRUE(penguin->neoSkillProc(record())) << step;
    collect();
    EXPECT_EQ(penguin->tornadoRank, ChrParamPenguin::kMaxRank);
    EXPECT_EQ(skillSteps(81, start), (Lines{"0 nskl 81 0 1 0", "0 nskl 81 1 2 0", "0 nskl 81 1 3 0"}));
    EXPECT_EQ(ChrParamPenguin::getSkillAtkAnmNumber(3), 8);
    EXPECT_EQ(penguin->getSkillAtkRatio(2, record()), 200);
    EXPECT_EQ(penguin->getSkillAtkRatio(3, record()), 250);
}

TEST_F(PenguinTest, TheSlideStateSurvivesAResume) {
    ChrParamPenguin* penguin = field();
    penguin->addingMoveFrameForUseSkill = 17;
    penguin->tornadoRank = 2;
    penguin->upDownDirection = -1;
    std::vector<Battle::UnitLocationInfo> units = saveUnits();
    ASSERT_EQ(units.size(), 1u);
    // The text is compared exactly, so key names and their order are part of what is checked.
    EXPECT_EQ(units[0].indStr, "{\"miAddingMoveFrameForUseSkill\":17,\"miTornadoRank\":2,\"miUpDownDirection\":-1}");
    // Rank 7 is beyond the highest rank and must come back as 3, while the other two values return
    // unchanged.
    units[0].indStr = "{\"miAddingMoveFrameForUseSkill\":17,\"miTornadoRank\":7,\"miUpDownDirection\":-1}";
    restoreUnits(units);
    auto* again = static_cast<ChrParamPenguin*>(restored(static_cast<int>(units[0].objNum)));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->addingMoveFrameForUseSkill, 17);
    EXPECT_EQ(again->tornadoRank, ChrParamPenguin::kMaxRank) << "kept within its ranks";
    EXPECT_EQ(again->upDownDirection, -1);
}

}  // namespace
