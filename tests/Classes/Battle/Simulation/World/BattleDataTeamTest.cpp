// Both teams' running values in the world: score, keen and its counting,
// occupation, castle walls, the changed flags the room sends by, the
// tunables read at construction, and the pause record.
#include <gtest/gtest.h>

#include "BattleDataFixture.h"
#include "Battle/Simulation/BuildingParam.h"

using battletest::NamedValues;

namespace {

// Checks the values a world keeps for each team and the rules by which they change. Scores, keen
// and wall hit points are held in a record per team, and changes raise one of two flags, one for
// team information and one for keen, which stay up until cleared. The tests therefore look at
// three things together: the new value, the flag, and the other team's untouched value. Scores and
// wall hit points are counted in thousandths, so 1000000 stands for 1000 hit points.
class BattleDataTeamTest : public battletest::BattleDataFixture {};

// A new world must raise no flag by itself, or the first check for changes would report values
// nobody touched.
TEST_F(BattleDataTeamTest, AFreshWorldHasClearedScoresAndNoChangedFlags) {
    EXPECT_FALSE(world->isTeamInfoChanged());
    EXPECT_FALSE(world->isKeenChanged());
    EXPECT_FALSE(world->isFinished());
    for (int team : {1, 2}) {
        EXPECT_EQ(world->getMilliScore(team), 0);
        EXPECT_EQ(world->getKeen(team), 0);
        EXPECT_EQ(world->getCastleWallCurHp(team), 1000000);
        EXPECT_EQ(world->castleWallInfo[team].userID, -1);
        EXPECT_EQ(world->castleWallInfo[team].castleID, 1);
    }
    // No castle building has been added yet, so the lookup gives 0 even though the wall values
    // already exist.
    EXPECT_EQ(world->getCastleChrID(1), 0u);
}

// The whole score is the thousandths divided by 1000 with the remainder dropped on both sides of
// zero: -1500 gives -1, not -2.
TEST_F(BattleDataTeamTest, ScoresTruncateTowardZero) {
    struct Case {
        int milli, score;
    };
    const Case cases[] = {{2999, 2}, {-1500, -1}, {999, 0}, {-999, 0}, {3000, 3}};
    for (const Case& c : cases) {
        // Each row needs its own world, because scores add up and the changed flag stays set once
        // raised.
        BattleData w;
        w.addMilliScore(2, c.milli);
        EXPECT_EQ(w.getScore(2), c.score) << c.milli;
        EXPECT_EQ(w.getMilliScore(2), c.milli);
        EXPECT_TRUE(w.isTeamInfoChanged());
    }
}

TEST_F(BattleDataTeamTest, PointsCountInThousandthsAndSaturate) {
    world->addScore(1, 4);
    world->addMilliScore(1, 250);
    EXPECT_EQ(world->getMilliScore(1), 4250);
    EXPECT_EQ(world->getMilliScore(2), 0);
    // In thousandths this would be about 2.1 million million, far beyond an int, so both the
    // conversion and the sum must stop at the largest int.
    world->addScore(1, 2147483647);
    EXPECT_EQ(world->getMilliScore(1), 2147483647) << "a huge score saturates instead of wrapping";
}

// Valid teams are 1 and 2. Setters ignore other indexes, keen calls return 0 and the counter
// lookup returns nullptr, so callers must check that pointer before using it.
TEST_F(BattleDataTeamTest, TeamArgumentsOutsideBothTeamsChangeNothing) {
    for (int team : {0, 3, -1}) {
        world->addScore(team, 5);
        world->addMilliScore(team, 5);
        world->setCastleWallHp(team, 1, 2);
        EXPECT_EQ(world->forKeenTookHPOfWall(team, 100000), 0);
        EXPECT_EQ(world->updateGetKeen(team), 0);
        EXPECT_EQ(world->refKeenActionCounter(team), nullptr);
        EXPECT_EQ(world->getScore(team), 0);
    }
    EXPECT_FALSE(world->isTeamInfoChanged());
    EXPECT_FALSE(world->isKeenChanged());
    // Index 7 falls back to the record at 0. Its score is still 0, which also shows that the
    // earlier call with team 0 wrote nothing there.
    EXPECT_EQ(world->getTeamParam(7).milScore, 0) << "team 0's record for a bad index";
}

TEST_F(BattleDataTeamTest, WallAndBaseDamageEarnKeenThroughTheFactor) {
    // Keen 500 for a whole castle of 1000 hit points (1000000 thousandths),
    // 3 per 100 hit points of base damage.
    Battle::KeenCalcFactor factor;
    factor.set(2, 500, 3, 1000);
    world->setKeenCalcFactor(factor);
    // 200000 thousandths are 200 of the castle's 1000 hit points, a fifth, so the gain is 500 / 5
    // = 100. The team passed in is the one that earns.
    const int wallKeen = world->forKeenTookHPOfWall(1, 200000);
    EXPECT_EQ(wallKeen, 100);
    EXPECT_EQ(world->getKeen(1), 100);
    EXPECT_TRUE(world->isKeenChanged());
    EXPECT_EQ(world->refKeenActionCounter(1)->dmgWall, 200000);

    world->clearKeenChanged();
    // The call returns the gain of this hit, not the running total, so it gives 0 here while the
    // team's keen stays at 100.
    EXPECT_EQ(world->forKeenTookHPOfWall(1, 0), 0);
    EXPECT_FALSE(world->isKeenChanged()) << "no change, no flag";
    EXPECT_GT(world->forKeenTookHPOfBase(2, 500000), 0);
    EXPECT_EQ(world->getKeen(1), 100) << "the other team's keen stays";
}

// The gain depends on the unit's cost, which comes from its master record. An unknown unit must
// leave the keen, the counter and the flag alone.
TEST_F(BattleDataTeamTest, DefeatedUnitsCountTheirCostOnlyWhenTheMasterExists) {
    Battle::KeenCalcFactor factor;
    factor.set(10, 0, 0, 1000);
    world->setKeenCalcFactor(factor);
    EXPECT_EQ(world->forKeenDefeatedUnit(2, 424242), 0);
    EXPECT_FALSE(world->isKeenChanged());
    EXPECT_EQ(world->refKeenActionCounter(2)->costUnit, 0);

    const int gained = world->forKeenDefeatedUnit(2, kLargeUnit);
    EXPECT_EQ(gained, 70) << "7 cost x 10";
    EXPECT_EQ(world->getKeen(2), 70);
    EXPECT_EQ(world->refKeenActionCounter(2)->costUnit, 7);
    EXPECT_TRUE(world->isKeenChanged());
}

// The third argument marks a boss. The unknown unit is passed with it set, so a count of 1 for
// bosses shows that the master is looked up before anything is counted.
TEST_F(BattleDataTeamTest, DefeatCountersNoteLargeUnitsBossesAndKinds) {
    world->forCounterDefeatedUnit(1, kLargeUnit, true);
    world->forCounterDefeatedUnit(1, kPlainUnit, false);
    world->forCounterDefeatedUnit(1, 424242, true);  // no master: nothing
    const Battle::KeenActionCounter& c = *world->refKeenActionCounter(1);
    EXPECT_EQ(c.defeatLSize, 1);
    EXPECT_EQ(c.defeatBossC, 1);
    EXPECT_EQ(world->getDefeatUnitCount(1), 2);
    EXPECT_EQ(world->getDefeatUnitCount(2), 0);
    EXPECT_FALSE(world->isKeenChanged()) << "counting alone earns nothing";
}

// Counts are kept per skill level: two steals at level 3 give 2 there, and a heal at level 2 is
// counted in a separate set.
TEST_F(BattleDataTeamTest, StealAndHealCountBySkillLevelWhileTheBoxesAreCounted) {
    world->forKeenSteal(1, 3);
    world->forKeenSteal(1, 3);
    world->forKeenHeal(1, 2);
    EXPECT_EQ(world->refKeenActionCounter(1)->arSteel.getCount(3), 2);
    EXPECT_EQ(world->refKeenActionCounter(1)->arHeal.getCount(2), 1);
    // Once the switch is off, further steals are ignored but the counts reached so far are kept.
    world->countSkillBoxes = false;
    world->forKeenSteal(1, 3);
    EXPECT_EQ(world->refKeenActionCounter(1)->arSteel.getCount(3), 2);
}

// The argument is the team that takes the castle, and the mark goes to its enemy. A taker of 0
// marks team 1, since the enemy of anything but 1 is 1.
TEST_F(BattleDataTeamTest, TakingACastleMarksTheEnemyAsOccupied) {
    struct Case {
        int taker, occupied;
    };
    const Case cases[] = {{1, 2}, {2, 1}, {0, 1}};
    for (const Case& c : cases) {
        BattleData w;
        w.occupyCastle(c.taker);
        EXPECT_TRUE(w.isOccupied(c.occupied)) << c.taker;
        EXPECT_FALSE(w.isOccupied(3 - c.occupied)) << c.taker;
    }
}

TEST_F(BattleDataTeamTest, TheEnemyOfAnyTeamButOneIsOne) {
    EXPECT_EQ(BattleData::getEnemyTeamIndex(1), 2);
    EXPECT_EQ(BattleData::getEnemyTeamIndex(2), 1);
    EXPECT_EQ(BattleData::getEnemyTeamIndex(0), 1);
}

TEST_F(BattleDataTeamTest, UsersTeamsComeFromTheUserTable) {
    EXPECT_EQ(world->getTeamIndex(kUserA), 1);
    EXPECT_EQ(world->getTeamIndex(kUserB), 2);
    EXPECT_EQ(world->getTeamIndex(99), 0);
    // A world built without a host has no user table. Lookups must then answer 0 for team and ball
    // count instead of reaching through the null pointer.
    BattleData lonely;
    EXPECT_EQ(lonely.SVDB(), nullptr);
    EXPECT_EQ(lonely.getTeamIndex(kUserA), 0);
    EXPECT_EQ(lonely.getHaveBallCostCount(1), 0);
}

// The flag follows a comparison of old and new values. Setting the same pair again, as a repeated
// update does, stays quiet.
TEST_F(BattleDataTeamTest, CastleWallHitPointsMarkTheTeamInfoOnlyWhenTheyChange) {
    world->setCastleWallHp(2, 1000000, 1000000);
    EXPECT_FALSE(world->isTeamInfoChanged());
    world->setCastleWallHp(2, 400000, 1000000);
    EXPECT_TRUE(world->isTeamInfoChanged());
    EXPECT_EQ(world->getCastleWallCurHp(2), 400000);
    world->clearChangedFlags();
    // The current hit points stay at 400000 and just the maximum moves, which must be reported
    // too.
    world->setCastleWallHp(2, 400000, 900000);
    EXPECT_TRUE(world->isTeamInfoChanged());
    EXPECT_EQ(world->getCastleWallMaxHp(2), 900000);
}

TEST_F(BattleDataTeamTest, ClearingTheScoreResetsWinnerAndDrawsNewTieBreaks) {
    world->addScore(1, 2);
    world->winTeamIndex = 2;
    world->noDrawEnabled = true;
    world->judgedByTieBreak = true;
    // Adding the score raised the team flag, so it is lowered first; the flags checked below then
    // come from clearScore alone.
    world->clearChangedFlags();
    // The same seed is used twice. The first run lets clearScore draw its numbers, the second
    // replays them here, which fixes two draws from 0 to 9999, team 1 before team 2. An additional
    // draw in clearScore ahead of them would break the match.
    Util::InitRand(77u);
    world->clearScore();
    EXPECT_EQ(world->getMilliScore(1), 0);
    EXPECT_EQ(world->winTeamIndex, 0);
    EXPECT_FALSE(world->noDrawEnabled);
    EXPECT_FALSE(world->judgedByTieBreak);
    EXPECT_TRUE(world->isTeamInfoChanged());
    EXPECT_TRUE(world->isKeenChanged());
    Util::InitRand(77u);
    const int a = Util::Rand(10000);
    const int b = Util::Rand(10000);
    EXPECT_EQ(world->getTeamParam(1).counter.randomJudgment, a);
    EXPECT_EQ(world->getTeamParam(2).counter.randomJudgment, b);
}

// Building IDs are tried in list order. The unregistered 777 between the castles must be stepped
// over, or team 1's castle behind it would not be found.
TEST_F(BattleDataTeamTest, TheCastleIsTheFirstCastleBuildingOfTheTeam) {
    auto* castleB = BtlServer::BuildingParam::createCastle(world.get(), 2, 1, 1, 1, 1000, false);
    auto* castleA = BtlServer::BuildingParam::createCastle(world.get(), 1, 1, 1, 1, 1000, false);
    world->pushBackObject(castleB);
    world->pushBackObject(castleA);
    world->buildingChrIDs = {castleB->getChrID(), 777u, castleA->getChrID()};
    EXPECT_EQ(world->getCastleChrID(1), castleA->getChrID());
    EXPECT_EQ(world->getCastleChrID(2), castleB->getChrID());
    EXPECT_EQ(world->getCastleChrID(0), 0u);
}

// The record is filled in either case. The return value says only whether a finish frame is set,
// so false does not mean that the frames, factors and team values are missing.
TEST_F(BattleDataTeamTest, PauseRecordCarriesFramesFactorsAndBothTeams) {
    Battle::FrameParam frame;
    frame.tmS = 3;
    frame.tmC = 50;
    world->setFrameParam(frame);
    world->addScore(2, 6);
    world->setKeenCalcFactorForMultiQuest(300);
    Battle::PauseParams pause;
    EXPECT_FALSE(world->getPauseParamsOfFrameAndServerAndTeam(pause)) << "no finish frame yet";
    EXPECT_EQ(pause.frame.tmC, 50);
    EXPECT_EQ(pause.teamParamB.milScore, 6000);
    // The 300 given for the multi quest arrives in the record as 3, a hundredth of it.
    EXPECT_EQ(pause.server.keenCalcFactor.downCoefficient, 3);
    frame.tmF = 5400;
    world->setFrameParam(frame);
    EXPECT_TRUE(world->getPauseParamsOfFrameAndServerAndTeam(pause));

    // A copy is changed and written to the other team, so the record for team 2 stays as it was
    // saved.
    Battle::TeamParamOfBattleData copied = pause.teamParamB;
    copied.milScore = 123;
    world->setTeamParam(1, copied);
    EXPECT_EQ(world->getMilliScore(1), 123);
}

// Setting up the field puts the current frame back to 0, so a caller that restores a frame has to
// do it after initFieldInfo. Choosing a field by ID changes the grid but keeps the frame.
TEST_F(BattleDataTeamTest, TheFieldResetsTheCurrentFrameButTheFieldIdDoesNot) {
    Battle::FrameParam frame;
    frame.tmC = 90;
    world->setFrameParam(frame);
    world->setBtlFieldID(424242);  // no such record: the default field
    EXPECT_EQ(world->getCurrentFrame(), 90);
    EXPECT_EQ(world->getCollision().getWidth(), Battle::FieldInfo().getFieldWidth());
    world->initFieldInfo(smallField());
    EXPECT_EQ(world->getCurrentFrame(), 0);
    EXPECT_EQ(world->getCollision().getWidth(), 16);
    EXPECT_EQ(world->getCollision().getHeight(), 6);
}

// The values are read in the BattleData constructor, so these tests set the master values first
// and build a new world afterwards; the fixture's own world already exists by then.
class BattleDataTunablesTest : public battletest::BattleDataFixture {};

TEST_F(BattleDataTunablesTest, TunablesComeFromMasterValuesWithTheirDefaults) {
    BattleData plain;
    EXPECT_EQ(plain.cannonRangeStartPlus, 5);
    EXPECT_EQ(plain.cannonRangeEndMinus, 16);
    EXPECT_FALSE(plain.delayStartMoveAfterSummon);
    EXPECT_EQ(plain.switchSideAtkPowRatio, 0.f);
    EXPECT_TRUE(plain.countSkillBoxes);

    // Ratios are given in thousandths, so 1500 becomes 1.5 and -500 becomes -0.5. Switches treat a
    // value of 2 as on, just like 1.
    setValues(NamedValues{{"BTL_CANNON_RANGE_START_PLUS", 0},
                          {"BTL_CANNON_RANGE_END_MINUS", 9},
                          {"BTL_ENABLE_DELAY_START_MOVE_AFTER_SUMMON", 2},
                          {"BTL_SWITCHSIDE_ADD_ATKPOW_RATIO", 1500},
                          {"BTL_SWITCHSIDE_ADD_DEFPOW_RATIO", 250},
                          {"BTL_SWITCHSIDE_ADD_SKILL_RATIO", -500},
                          {"BTL_SWITCHSIDE_ADD_ANTISKILL_RATIO", 1},
                          {"BTL_SWITCHSIDE_DISABLE_ATTACK_TO_CASTLEWALL", 1},
                          {"BTL_SWITCHSIDE_DISABLE_ATTACK_TO_BASE", 0}});
    BattleData tuned;
    // A start of 0 is a real setting here and must not be replaced by the default of 5, because
    // the end value of 9 shows that the range was configured.
    EXPECT_EQ(tuned.cannonRangeStartPlus, 0) << "one of the two set keeps both as read";
    EXPECT_EQ(tuned.cannonRangeEndMinus, 9);
    EXPECT_TRUE(tuned.delayStartMoveAfterSummon);
    EXPECT_FLOAT_EQ(tuned.switchSideAtkPowRatio, 1.5f);
    EXPECT_FLOAT_EQ(tuned.switchSideDefPowRatio, 0.25f);
    EXPECT_FLOAT_EQ(tuned.switchSideSkillRatio, -0.5f);
    EXPECT_FLOAT_EQ(tuned.switchSideAntiSkillRatio, 0.001f);
    EXPECT_TRUE(tuned.switchSideNoAttackToCastleWall);
    EXPECT_FALSE(tuned.switchSideNoAttackToBase);

    setValues(NamedValues{{"BTL_ENABLE_DELAY_START_MOVE_AFTER_SUMMON", 0}});
    EXPECT_FALSE(BattleData().delayStartMoveAfterSummon);
}

// The castle ID is matched against the lv column: 4 finds 4000. A missing row or a missing master
// gives 1000, in plain hit points, which agrees with the 1000000 thousandths of a new world.
TEST_F(BattleDataTunablesTest, CastleSourceHitPointsComeFromTheCastleTable) {
    ASSERT_TRUE(master()->mMasterCastleArray.initWithJsonText(
        "{\"ParamArray\":[{\"lv\":1,\"baseHp\":2500},{\"lv\":4,\"baseHp\":4000}]}"));
    BattleData::CastleWallInfo info;
    info.castleID = 4;
    EXPECT_EQ(info.getCastleSourceHp(master()), 4000);
    info.castleID = 9;
    EXPECT_EQ(info.getCastleSourceHp(master()), 1000);
    EXPECT_EQ(info.getCastleSourceHp(nullptr), 1000);
}

}  // namespace
