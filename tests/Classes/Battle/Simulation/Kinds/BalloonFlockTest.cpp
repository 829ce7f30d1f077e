// The one-eyed summoner's flock: when the balloons come, where they are
// born, when they chase, how they drift and burst after the summoner's
// death, and how the links come back from a resume.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamChibiClops.h"
#include "Battle/Simulation/Kinds/ChrParamChibiClopsFuusen.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamChibiClops;
using BtlServer::ChrParamChibiClopsFuusen;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kSummoner = 8300;
constexpr int kBalloon = ChrParamChibiClops::kBalloonUnitID;

class BalloonFlockTest : public KindFixture {
protected:
    // Sets up both kinds and places only the summoner; the balloons come from its skill. The delay
    // goes into the balloon's own skill as parameter 2, the number of frames it lives on after the
    // summoner's death.
    ChrParamChibiClops* field(int burstDelay, const IXYH& at = IXYH(10, 4, 0)) {
        useKinds({{kSummoner, 83,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":50,\"nskillParam2\":50,"
                   "\"nskillParam3\":50,\"nskillParam4\":3,\"nskillParam5\":1"},
                  {kBalloon, 84, "\"nskillParam2\":" + std::to_string(burstDelay), "\"mvTypeSky\":1"}});
        return static_cast<ChrParamChibiClops*>(place(kUserA, kSummoner, at));
    }
    // Finds a balloon by its order of birth. It returns null while that many have not been born,
    // and also once the balloon has left the battle, so callers check it before use.
    ChrParamChibiClopsFuusen* balloon(size_t i) const {
        return i < madeChrIDs.size() ? static_cast<ChrParamChibiClopsFuusen*>(world->getChrParam(madeChrIDs[i]))
                                     : nullptr;
    }
};

// The births follow 48 + 6i: frames 48, 54 and 60 after the choice. They take the summoner's row 4
// first, then 5, then 3.
TEST_F(BalloonFlockTest, AFlockOfThreeComesFortyEightFramesInThenEverySixOnThreeRows) {
    ChrParamChibiClops* summoner = field(5);
    frame();
    const int start = world->getCurrentFrame();
    EXPECT_EQ(skillSteps(83, start), (Lines{"0 nskl 83 1 0 0"}));
    // Long enough for the third birth at 60 and the step change after it.
    frames(70);
    EXPECT_EQ(madeUnits(start), (Lines{"48 cteU 50080 10 4 3", "54 cteU 50080 10 5 3", "60 cteU 50080 10 3 3"}));
    EXPECT_EQ(summoner->chibiSkillStep, ChrParamChibiClops::kStepFlockOut);
    EXPECT_EQ(summoner->fuusenChrIDs.size(), 3u);
    EXPECT_FALSE(summoner->isSummonFuusen(info(kUserA, kSummoner))) << "no new flock while one lives";
    ASSERT_NE(balloon(0), nullptr);
    EXPECT_EQ(balloon(0)->madeChrID, summoner->getChrID());
    // Half the summoner's hit points, rounded up: 101 would give 51.
    EXPECT_EQ(info(kUserA, kBalloon)->getMaxHp(), (info(kUserA, kSummoner)->getMaxHp() + 1) / 2);

    // Each balloon's death has to be reported to the summoner. After the third report it is ready
    // again, with the index back at 0 for the next flock and the count still at 3.
    for (size_t i = 0; i < 3; ++i) summoner->receiveChildFuusenDead(madeChrIDs[i]);
    EXPECT_EQ(summoner->chibiSkillStep, ChrParamChibiClops::kStepReady);
    EXPECT_EQ(summoner->summonFuusenCount, 3);
    EXPECT_EQ(summoner->summonFuusenIndex, 0);
}

TEST_F(BalloonFlockTest, BalloonsAreBornInsideTheFieldAndChaseByTheirIndex) {
    // Stands in the corner, so the flock's usual rows would leave the field: index 2 asks for row
    // 0 - 1 and gets row 0. All the births come out in column 2.
    ChrParamChibiClops* summoner = field(5, IXYH(1, 0, 0));
    const IXYH cells[] = {summoner->getPositionBornFuusen(0), summoner->getPositionBornFuusen(1),
                          summoner->getPositionBornFuusen(2), summoner->getPositionBornFuusen(3)};
    const int rows[] = {0, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cells[i].x, 2) << i;
        EXPECT_EQ(cells[i].y, rows[i]) << "row -1 is kept inside: " << i;
        EXPECT_EQ(cells[i].h, 3) << i;
        ChrParamChibiClopsFuusen one;
        // Only the index matters here, so a balloon outside any battle will do. Chasing starts one
        // cell further out than it ends: 2 and 1 for index 0, 5 and 4 for index 3.
        one.initFuusen(i);
        EXPECT_EQ(one.cellDistanceToStartChase, i + 2);
        EXPECT_EQ(one.cellDistanceToFinishChase, i + 1);
    }
}

TEST_F(BalloonFlockTest, AfterTheSummonersDeathBalloonsFlyOnAndBurstOrStay) {
    // A delay of 0 does not mean bursting at once but never bursting, so the second round expects
    // the balloon to remain.
    for (int delay : {5, 0}) {
        ChrParamChibiClops* summoner = field(delay);
        frames(70);
        ASSERT_EQ(madeChrIDs.size(), 3u);
        // Keeps the ID because the balloon may be gone after the frames below; looking it up again
        // is the way to tell, not the old pointer.
        const unsigned id = madeChrIDs[0];
        // Drops the lines of the flock's arrival, leaving those from the death onwards.
        lines.clear();
        summoner->deadProc();
        collect();
        ChrParamChibiClopsFuusen* first = balloon(0);
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->flying);
        EXPECT_EQ(first->deadFrameByParentDead, delay);
        const int start = world->getCurrentFrame();
        frames(40);
        Lines own;
        // Cuts off the frame number, so the lines are compared by content alone, whenever they
        // were written.
        for (const std::string& line : skillSteps(84, start)) own.push_back(line.substr(line.find(" nskl")));
        EXPECT_EQ(own.front(), " nskl 84 1 0 0") << delay;
        if (delay > 0) {
            EXPECT_EQ(world->getChrParam(id), nullptr) << "burst";
            EXPECT_NE(std::find(own.begin(), own.end(), " nskl 84 0 0 0"), own.end());
        } else {
            ASSERT_NE(world->getChrParam(id), nullptr) << "stays";
            EXPECT_EQ(std::find(own.begin(), own.end(), " nskl 84 0 0 0"), own.end());
        }
    }
}

TEST_F(BalloonFlockTest, ABalloonShootsTheEnemyCastleOnlyWhenItsSkillSaysSo) {
    // The column from which a balloon's shot reaches the castle as a last resort.
    int from = -1;
    // The order matters: the round with castle shooting finds the first column in reach, and the
    // round without it tries that very column.
    for (int shootsCastle : {1, 0}) {
        useKinds({{kBalloon, 84, "\"nskillParam1\":" + std::to_string(shootsCastle),
                   "\"atkType\":2,\"searchRect\":[{\"lv\":0,\"tbl\":\".SSSScc|*SSSScc|.SSSScc\"}]"}});
        world->buildCastle(BattleData::CastleWallInfo(), BattleData::CastleWallInfo(), false);
        for (int x = 20; x < kWidth - 3; ++x) {
            if (shootsCastle == 0 && x != from) continue;
            auto* one = static_cast<ChrParamChibiClopsFuusen*>(place(kUserA, kBalloon, IXYH(x, kDepth - 1, 0)));
            ASSERT_NE(one, nullptr);
            one->think_ShootToUnit(info(kUserA, kBalloon));
            // A balloon that has fired may not shoot again for the moment, so the flag turning
            // false is the sign of a shot.
            const bool shot = !one->mayShoot;
            // Taken away before the next column is tried, so one balloon stands in the battle at a
            // time.
            removeFromBattle(one);
            if (shootsCastle == 1 && shot) {
                from = x;
                break;
            }
            if (shootsCastle == 0) {
                EXPECT_FALSE(shot) << x;
            }
        }
        // Without a column from the first round the second would skip every position and pass
        // without testing anything.
        ASSERT_GE(from, 0) << "the castle is in reach somewhere";
    }
}

TEST_F(BalloonFlockTest, TheFlockAndItsSummonerRelinkAfterAResumeAndBadLinksAreSkipped) {
    ChrParamChibiClops* summoner = field(5);
    frames(70);
    ASSERT_EQ(madeChrIDs.size(), 3u);
    std::vector<Battle::UnitLocationInfo> units = saveUnits();
    // The numbers must be read before the restore, while the old IDs still lead to their units.
    // Saved links use object numbers, and the IDs are worked out again from them.
    const int summonerNumber = world->getObjectNumberWithChrIDForRestart(summoner->getChrID());
    std::vector<int> balloonNumbers;
    for (unsigned id : madeChrIDs) balloonNumbers.push_back(world->getObjectNumberWithChrIDForRestart(id));
    restoreUnits(units);
    // Fetched anew by number; the pointer from before the restore is no longer the one to use.
    auto* again = static_cast<ChrParamChibiClops*>(restored(summonerNumber));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->fuusenChrIDs.size(), 3u);
    EXPECT_EQ(again->chibiSkillStep, ChrParamChibiClops::kStepFlockOut);
    for (size_t i = 0; i < 3; ++i) {
        auto* one = static_cast<ChrParamChibiClopsFuusen*>(restored(balloonNumbers[i]));
        ASSERT_NE(one, nullptr);
        // The flock keeps its order, so entry i is still the balloon with index i.
        EXPECT_EQ(again->fuusenChrIDs[i], one->getChrID());
        EXPECT_EQ(one->madeChrID, again->getChrID());
        EXPECT_EQ(one->fuusenIndex, static_cast<int>(i));
    }

    for (Battle::UnitLocationInfo& record : units) {
        if (static_cast<int>(record.objNum) == summonerNumber) {
            // The items are, in turn, not a number, empty, a number no unit has, a negative one,
            // one too large for an int, and a real balloon. A bad item is passed over without
            // ending the reading, so the last one is still linked.
            record.indStr = "{\"strFuusenObjNum\":\"x,,999,-1,99999999999," + std::to_string(balloonNumbers[1]) +
                            "\",\"miChibiSkillStep\":3}";
        } else if (static_cast<int>(record.objNum) == balloonNumbers[0]) {
            record.indStr = "{\"iParentObjNum\":999}";
        } else if (static_cast<int>(record.objNum) == balloonNumbers[2]) {
            // A parent number in quotes is not accepted as a number and leaves the balloon without
            // a summoner, as does the unknown 999 above.
            record.indStr = "{\"iParentObjNum\":\"1\"}";
        }
    }
    restoreUnits(units);
    again = static_cast<ChrParamChibiClops*>(restored(summonerNumber));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->fuusenChrIDs.size(), 1u) << "only the item naming a balloon";
    EXPECT_EQ(again->fuusenChrIDs[0], restored(balloonNumbers[1])->getChrID());
    // 0 stands for no summoner; the balloon itself is still restored.
    EXPECT_EQ(restored(balloonNumbers[0])->madeChrID, 0u);
    EXPECT_EQ(restored(balloonNumbers[2])->madeChrID, 0u);
}

}  // namespace
