/*
 * Checks how a BuildingParam takes damage and what follows from it: hit points, score, keen
 * counters, capture, falling units and the commands sent to clients. The tests place buildings and
 * attackers in a world and hit them through damage, damageToAttack or damageByBullet, naming the
 * attacker by its ID so that the building has to look it up there. They then read the building,
 * the world and the commands collected by the host. The host outlives a rebuilt world, so loops
 * that count commands clear them for each case, and they attach the room to each new world before
 * the first hit.
 */
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/BulletParam.h"
#include "Battle/Simulation/ChrParam.h"
#include "BuildingFixture.h"

namespace battletest {
namespace {

using BtlServer::BuildingParam;

class BuildingDamageTest : public BuildingFixture {};

// The cases fit a factor of 1000 / sourceHp: 4000 gives 0.25, so 8000 becomes 2000, and 500 gives
// 2.0. The minimum of one point belongs to scaled hits, which is why an amount of 0 costs 1 at
// 0.25 and nothing at 1.0.
TEST_F(BuildingDamageTest, CastleDamageIsScaledBySourceHpWithAtLeastOnePoint) {
    struct Case {
        int sourceHp;
        bool simple;
        int amount;
        int lost;
    };
    const Case cases[] = {
        {4000, false, 3, 1},        // 0.75 rounds down, then at least 1
        {4000, false, 8000, 2000},  // scale 0.25
        {4000, false, 0, 1},        // a scaled hit always takes something
        {4000, true, 3, 3},         // a simple castle takes damage unscaled
        {0, false, 500, 500},       // no source: unscaled
        {1000, false, 0, 0},        // scale 1.0: nothing lost
        {500, false, 600000, 1000000},  // scale 2.0, held at 0
    };
    for (const Case& c : cases) {
        // A fresh world resets the castle wall and the score, which are compared with absolute
        // values below.
        world = makeWorld();
        world->setFacilitator(&room);
        host.clearSentServerCmds();
        BuildingParam* b = castle(2, c.sourceHp, c.simple);
        const bool taken = b->damage(c.amount);
        EXPECT_EQ(taken, c.lost > 0) << c.sourceHp << " " << c.amount;
        EXPECT_EQ(b->getHp(), BuildingParam::kCastleHp - c.lost) << c.sourceHp << " " << c.amount;
        // The world reports the castle's hit points as well, and that number must stay equal to
        // the building's own.
        EXPECT_EQ(world->getCastleWallCurHp(2), BuildingParam::kCastleHp - c.lost);
        EXPECT_EQ(world->getMilliScore(1), c.lost) << "the enemy scores the lost hit points";
        EXPECT_EQ(sent("dmg").size(), c.lost > 0 ? 1u : 0u) << "no damage command when nothing changed";
    }
}

TEST_F(BuildingDamageTest, DamageCommandCarriesBuildingTypeAmountAndHpAfter) {
    BuildingParam* b = base(1);
    // The damage code needs an object with ID 500 in the world to credit team 2. The pointer
    // itself is not used, and the cast silences the compiler warning.
    Probe* attacker = addProbe(500, 2);
    (void)attacker;
    ASSERT_TRUE(b->damage(5000, 500, 0));
    const auto cmds = sent("dmg");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]["tp"].asInt(), 2);
    EXPECT_EQ(cmds[0]["val"].asInt(), 5000);
    // aHp holds the hit points left after the hit: the base starts with 70000 and loses 5000.
    EXPECT_EQ(cmds[0]["aHp"].asInt(), 65000);
    EXPECT_EQ(cmds[0]["chrID"].asUInt(), b->getChrID());
    EXPECT_EQ(cmds[0]["userID"].asUInt(), 0u);
    EXPECT_EQ(world->refKeenActionCounter(2)->dmgBase, 5000) << "base damage goes to the attacker's team";
    EXPECT_EQ(world->refKeenActionCounter(1)->dmgBase, 0);
}

// Castle damage goes to the dmgWall counter, where damage to a base goes to dmgBase.
TEST_F(BuildingDamageTest, WallDamageCountsForTheAttackersKeenAndAnyKeenIsReported) {
    BuildingParam* b = castle(1);
    addProbe(500, 2);
    const int keenBefore = world->getKeen(2);
    ASSERT_TRUE(b->damage(300000, 500, 0));
    EXPECT_EQ(world->refKeenActionCounter(2)->dmgWall, 300000);
    // The gain is measured instead of written down, so the test holds whatever the hit is worth in
    // keen. What it fixes is that the command reports the same gain and names team 2, or carries 0
    // in both fields when there was none.
    const int gained = world->getKeen(2) - keenBefore;
    const auto cmds = sent("dmg");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]["keen"].asInt(), gained > 0 ? gained : 0);
    EXPECT_EQ(cmds[0]["kTeam"].asInt(), gained > 0 ? 2 : 0);
}

TEST_F(BuildingDamageTest, InvulnerableBuildingsTakeNothing) {
    // The object is created directly here, so it must be pushed into the world by hand.
    BuildingParam* b = BuildingParam::createLocObj(world.get(), DataBase::BUILDING_TYPE_FORBLK1, Battle::IChrSize(),
                                                   0, master());
    world->pushBackObject(b);
    EXPECT_TRUE(b->isInvulnerable());
    EXPECT_FALSE(b->damage(50000));
    EXPECT_EQ(b->getHp(), BuildingParam::kLocObjHp);
    EXPECT_TRUE(sent("dmg").empty());
}

TEST_F(BuildingDamageTest, NegativeAmountsNeverHeal) {
    BuildingParam* b = base(1);
    // The base starts well below its full hit points so that any healing would show, even if hit
    // points were capped at the maximum.
    b->hp = 1000;
    EXPECT_FALSE(b->damage(-5000));
    EXPECT_EQ(b->getHp(), 1000);
}

// Two team numbers are in play: isOccupied takes the team that lost its castle, while the occupy
// command and the winner name the team that took it.
TEST_F(BuildingDamageTest, CastleAtZeroIsTakenAndEndsTheBattle) {
    BuildingParam* b = castle(2);
    Probe* onWall = addProbe(600, 2);
    // The unit has to be registered on team 2's castle, since the fall damage goes to the units
    // standing there.
    world->setOnCastle(600, 2, true);
    ASSERT_TRUE(b->damage(BuildingParam::kCastleHp));
    EXPECT_EQ(b->getHp(), 0);
    EXPECT_TRUE(world->isOccupied(2)) << "team 2's castle was taken";
    EXPECT_TRUE(world->isFinished());
    EXPECT_EQ(world->getWinTeamIndex(), 1);
    const auto occupy = sent("occupy");
    ASSERT_EQ(occupy.size(), 1u);
    EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 1);
    EXPECT_FALSE(occupy[0].isMember("itmIdx"));
    ASSERT_EQ(onWall->damages.size(), 1u);
    EXPECT_EQ(onWall->damages[0], BuildingParam::kCastleFallDamage) << "the losers on their wall take the fall";
}

// The hit still counts, so damage returns true, but without an owner there is no opposing team to
// score or win.
TEST_F(BuildingDamageTest, CastleOfNoTeamScoresNobodyAndIsNeverTaken) {
    BuildingParam* b = castle(0);
    ASSERT_TRUE(b->damage(BuildingParam::kCastleHp));
    EXPECT_EQ(world->getMilliScore(1), 0);
    EXPECT_EQ(world->getMilliScore(2), 0);
    EXPECT_FALSE(world->isFinished());
    EXPECT_TRUE(sent("occupy").empty());
}

TEST_F(BuildingDamageTest, FallenBaseIsCapturedOnlyByAnEnemyUnitThatMayOccupy) {
    struct Case {
        unsigned user;
        int unitID;
        bool captured;
        const char* what;
    };
    const Case cases[] = {
        {kUserB, kOccupier, true, "enemy occupier"},
        {kUserA, kOccupier, false, "own team"},
        {kUserB, kPlainUnit, false, "may not occupy"},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        world->setFacilitator(&room);
        host.clearSentServerCmds();
        BuildingParam* b = base(1);
        // The count starts at 2 so that a capture must add one to it. Had it started at 0, setting
        // the count to 1 would look the same.
        b->setOccupyCount(2, 2);
        b->hp = 0;
        BtlServer::ChrParam* chr = unit(c.user, c.unitID);
        ASSERT_NE(chr, nullptr) << c.what;
        // damage returns true for a building already at 0, captured or not. The result therefore
        // does not tell whether hit points were lost.
        EXPECT_TRUE(b->damage(1000, chr->getChrID(), 0)) << c.what;
        EXPECT_EQ(b->getTeamIndexOfObj(), c.captured ? 2 : 1) << c.what;
        // A capture refills the base for its new owner, while a refused one leaves it at 0.
        EXPECT_EQ(b->getHp(), c.captured ? BuildingParam::kBaseHp : 0) << c.what;
        EXPECT_EQ(b->getOccupyCount(2), c.captured ? 3 : 2) << c.what;
        const auto occupy = sent("occupy");
        ASSERT_EQ(occupy.size(), c.captured ? 1u : 0u) << c.what;
        if (c.captured) {
            EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 2);
            EXPECT_EQ(occupy[0]["rcvCost"].asInt(), 0);
        }
        EXPECT_TRUE(sent("dmg").empty()) << "a fallen building loses nothing more";
    }
}

// In a raid the team's first capture of a base pays its members the
// raid's per-base cost for its team size; the occupy command carries it.
TEST_F(BuildingDamageTest, AFirstCaptureInARaidPaysTheTeamAndTheCommandCarriesIt) {
    BtlServer::BattleServerFacilitator paying(&host);
    paying.setBattleMode(Battle::BattleMode::SubdueOffline);
    // With one member in each team, the expected payment is the 5 stored in bsrC[1].
    paying.setTeamMemberCounts(1, 1);
    BattleQuestLocData::Params params;
    params.bsrC[1] = 5;
    paying.setSubdueParams(params);
    world = makeWorld();
    world->setFacilitator(&paying);
    BuildingParam* b = base(1);
    BtlServer::ChrParam* chr = unit(kUserB, kOccupier);
    ASSERT_NE(chr, nullptr);
    struct Step {
        int paid;
        int pending;
    };
    // The first capture pays; the same team's second capture of it does not.
    const Step steps[] = {{5, 5}, {0, 5}};
    // The pending cost stays at 5 after the second capture, where a repeated payment would make it
    // 10.
    for (const Step& step : steps) {
        host.clearSentServerCmds();
        // The base goes back to team 1 with 0 hit points so that team 2 can capture the same
        // object again. This reset does not clear the record that the team was already paid.
        b->setTeamIndexToInitForRestart(1);
        b->hp = 0;
        EXPECT_TRUE(b->damage(1000, chr->getChrID(), 0));
        const auto occupy = sent("occupy");
        ASSERT_EQ(occupy.size(), 1u);
        EXPECT_EQ(occupy[0]["teamIdx"].asInt(), 2);
        EXPECT_EQ(occupy[0]["rcvCost"].asInt(), step.paid);
        EXPECT_EQ(users.GetUserInfo(kUserB)->cost.plusToHaveCost, step.pending);
        EXPECT_EQ(users.GetUserInfo(kUserA)->cost.plusToHaveCost, 0) << "the losing team gets none";
    }
    world.reset();  // before the room it points to
}

// The object belongs to the enemy team, so its team is not what stops the capture. It is a probe
// and not a unit, and the hit still returns true.
TEST_F(BuildingDamageTest, FallenBaseIsNotCapturedByAnObjectThatIsNoUnit) {
    BuildingParam* b = base(1);
    b->hp = 0;
    addProbe(700, 2);
    EXPECT_TRUE(b->damage(1000, 700, 0));
    EXPECT_EQ(b->getTeamIndexOfObj(), 1);
    EXPECT_TRUE(sent("occupy").empty());
}

// The limits are in thousandths, so 2000 and 4000 stand for rows 2.0 and 4.0. Strictly between
// them the centre record applies and outside them the side record. Exactly on a limit, the weaker
// of the two is taken.
TEST_F(BuildingDamageTest, WallFacingTheAttackerRowGivesTheDefence) {
    setValues({{"CASTLE_CENTER_Y_MIN", 2000}, {"CASTLE_CENTER_Y_MAX", 4000}});
    struct Case {
        float y;
        // These are the wall records handed to castle(). Record 2 holds the kCentre values and
        // record 3 the kSide values, whichever role they are given, and 9 has no record.
        int centre;
        int side;
        bool simple;
        int defAtk;
        int defBlt;
    };
    const Case cases[] = {
        {3.0f, 2, 3, false, kCentreDefAtk, kCentreDefBlt},  // inside the band
        {2.0f, 2, 3, false, kSideDefAtk, kSideDefBlt},      // on the lower limit: the weaker wall
        {4.0f, 2, 3, false, kSideDefAtk, kSideDefBlt},      // on the upper limit
        {1.5f, 2, 3, false, kSideDefAtk, kSideDefBlt},      // outside
        {4.5f, 3, 2, false, kCentreDefAtk, kCentreDefBlt},  // outside: the side record, here wall 2
        {2.0f, 3, 2, false, kSideDefAtk, kSideDefBlt},      // limit: still the weaker, now the centre
        {1.0f, 2, 2, false, kCentreDefAtk, kCentreDefBlt},  // one record for both
        {1.0f, 2, 3, true, 26000, 16000},                   // a simple castle reads wall 1
        {2.0f, 2, 9, false, kCentreDefAtk, kCentreDefBlt},  // limit with the side missing: the centre
        {1.0f, 2, 9, false, 13000, 10000},                  // outside with the side missing: defaults
    };
    for (const Case& c : cases) {
        world = makeWorld();
        BuildingParam* b = castle(2, 1000, c.simple, c.centre, c.side);
        Probe* attacker = addProbe(800, 1);
        attacker->centerY = c.y;
        EXPECT_EQ(b->getPowDefWithAttackerChrID(800), c.defAtk) << c.y << " " << c.centre << "/" << c.side;
        EXPECT_EQ(b->getPowDefWithBulletChrID(800), c.defBlt) << c.y << " " << c.centre << "/" << c.side;
    }
    BuildingParam* b = castle(2);
    // Without an attacker there is no row to compare, so the defaults apply although the castle
    // has wall records.
    EXPECT_EQ(b->getPowDefWithAttackerChrID(12345), 13000) << "a missing attacker";
    EXPECT_EQ(b->getPowDefWithBulletChrID(12345), 10000);
}

TEST_F(BuildingDamageTest, MeleeHitTakesSourceOrCalculatedAttackByKind) {
    // calcDamage: ceil(atk / 2) - ceil(def / 8), at least 1000.
    const DataBase::PowerParam power{40000, 20000};
    BuildingParam* b = base(1);
    addProbe(900, 2);
    ASSERT_TRUE(b->damageToAttack(900, 0, power, Battle::DMG_TYPE_NORMAL, false, false));
    // 40000 / 2 is 20000, and the base's defence of 13000 takes off 13000 / 8 = 1625.
    EXPECT_EQ(b->getHp(), BuildingParam::kBaseHp - (20000 - 1625)) << "bases take the source value";
    BuildingParam* ruin = locObj(DataBase::BUILDING_TYPE_RNBLK, 50000);
    // A defence of 800 takes off 800 / 8 = 100 from half the calculated 20000, so the block loses
    // 9900.
    ruin->uni.ruin.defence = 800;
    ASSERT_TRUE(ruin->damageToAttack(900, 0, power, Battle::DMG_TYPE_NORMAL, false, false));
    EXPECT_EQ(ruin->getHp(), 50000 - (10000 - 100)) << "ruin blocks take the calculated value";
    BuildingParam* tree = locObj(DataBase::BUILDING_TYPE_STREE, 50000);
    ASSERT_TRUE(tree->damageToAttack(900, 0, power, Battle::DMG_TYPE_NORMAL, false, true));
    // The tree uses the source value, and the last argument skips the defence term, leaving the
    // full 40000 / 2.
    EXPECT_EQ(tree->getHp(), 50000 - 20000) << "defence ignored";
}

TEST_F(BuildingDamageTest, CastleHitLetsItsUnitsNearTheAttackerFall) {
    // The range of 1000 thousandths is 1.0 to each side, so an attacker at 3.5 reaches from 2.5 to
    // 4.5. The near unit stands exactly on the upper end, which is included. At 100 percent the
    // drop does not depend on chance.
    setValues({{"DROP_UNIT_ON_CASTLE_RANGE_Y", 1000}, {"DROP_UNIT_ON_CASTLE_PERCENT", 100}});
    BuildingParam* b = castle(2);
    Probe* attacker = addProbe(900, 1);
    attacker->centerY = 3.5f;
    Probe* near = addProbe(901, 2);
    near->centerY = 4.5f;
    Probe* far = addProbe(902, 2);
    far->centerY = 4.6f;
    world->setOnCastle(901, 2, true);
    world->setOnCastle(902, 2, true);
    ASSERT_TRUE(b->damageToAttack(900, 0, DataBase::PowerParam{0, 40000}, Battle::DMG_TYPE_NORMAL, false, false));
    EXPECT_EQ(near->falls, 1);
    EXPECT_EQ(far->falls, 0) << "outside [y - R, y + R]";
    // A unit that falls is also removed from the castle's list.
    EXPECT_EQ(world->getOnCastleChrIDs(2), std::vector<unsigned>{902});
}

TEST_F(BuildingDamageTest, CastleIgnoresBlastsBarredBulletsAndItsOwnSide) {
    // Of the two records, the value 1 bars the bullet from the castle and the value 2 does not.
    // Kind 1 has no record here and is let through as well.
    ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(
        "{\"ParamArray\":[{\"bltID\":5,\"bltNoAttackObjects\":1},{\"bltID\":6,\"bltNoAttackObjects\":2}]}"));
    const DataBase::PowerParam power{0, 40000};
    struct Case {
        int kind;
        bool taken;
    };
    for (const Case& c : {Case{2, false}, Case{42, false}, Case{5, false}, Case{6, true}, Case{1, true}}) {
        world = makeWorld();
        BuildingParam* b = castle(2);
        addProbe(900, 1);
        // ID 900 belongs to a probe and not to a bullet, so the kind passed as an argument
        // decides.
        EXPECT_EQ(b->damageByBullet(900, 900, 0, c.kind, power, false), c.taken) << c.kind;
        EXPECT_EQ(b->getHp() < BuildingParam::kCastleHp, c.taken) << c.kind;
    }
}

TEST_F(BuildingDamageTest, CastleIgnoresBulletsOfItsOwnOriginalSide) {
    const DataBase::PowerParam power{0, 40000};
    BuildingParam* b = castle(2);
    struct Case {
        unsigned user;
        bool taken;
    };
    for (const Case& c : {Case{kUserB, false}, Case{kUserA, true}}) {
        BtlServer::ChrParam* shooter = unit(c.user, kPlainUnit);
        ASSERT_NE(shooter, nullptr);
        // The bullet is created in the world so that its shooter's side can be compared with the
        // castle's. The unit of kUserB shares team 2 with the castle, and its bullet is refused.
        const unsigned bulletID = world->createBullet(c.user, shooter->getChrID(), 1, IXYH(0, 5, 0));
        ASSERT_NE(world->getBulletParam(bulletID), nullptr);
        const int before = b->getHp();
        EXPECT_EQ(b->damageByBullet(bulletID, shooter->getChrID(), 0, 1, power, false), c.taken) << c.user;
        EXPECT_EQ(b->getHp() < before, c.taken) << c.user;
    }
}

// When the bullet exists in the world, its stored kind wins over the argument. Kind 42 is refused
// although 1 is passed, and kind 1 hits although 42 is passed.
TEST_F(BuildingDamageTest, BulletInFlightIsJudgedByItsOwnKind) {
    const DataBase::PowerParam power{0, 40000};
    BuildingParam* b = castle(2);
    BtlServer::ChrParam* shooter = unit(kUserA, kPlainUnit);
    ASSERT_NE(shooter, nullptr);
    const unsigned blast = world->createBullet(kUserA, shooter->getChrID(), 42, IXYH(0, 5, 0));
    ASSERT_NE(world->getBulletParam(blast), nullptr);
    EXPECT_FALSE(b->damageByBullet(blast, shooter->getChrID(), 0, 1, power, false)) << "a bomb, whatever is passed";
    const unsigned plain = world->createBullet(kUserA, shooter->getChrID(), 1, IXYH(0, 5, 0));
    EXPECT_TRUE(b->damageByBullet(plain, shooter->getChrID(), 0, 42, power, false));
}

// param7 is the percentage of a blast that a ruin block takes. At 40, the 18750 points become
// 7500. At 0, or without a record for the field, nothing is lost and the call returns false.
TEST_F(BuildingDamageTest, RuinBlockTakesBlastsByTheFieldPercentage) {
    const DataBase::PowerParam power{0, 40000};  // 20000 against defence 10000 -> 18750
    struct Case {
        const char* field;
        int kind;
        int lost;
    };
    const Case cases[] = {
        {"{\"id\":7,\"param7\":0}", 42, 0},
        {"{\"id\":7,\"param7\":100}", 42, 18750},
        {"{\"id\":7,\"param7\":40}", 2, 7500},
        {"{\"id\":7,\"param7\":40}", 1, 18750},  // other kinds are not scaled
        {"{\"id\":8,\"param7\":40}", 2, 0},      // no record for this field
    };
    for (const Case& c : cases) {
        setFields(c.field);
        world = makeWorld();
        // The world's field number selects the record. It stays at 7, so the case that loads only
        // id 8 finds none.
        world->fieldInfo.btlFldID = 7;
        BuildingParam* ruin = locObj(DataBase::BUILDING_TYPE_RNBLK, 50000);
        addProbe(900, 1);
        EXPECT_EQ(ruin->damageByBullet(900, 900, 0, c.kind, power, false), c.lost > 0) << c.field << c.kind;
        EXPECT_EQ(ruin->getHp(), 50000 - c.lost) << c.field << " kind " << c.kind;
    }
}

// The four blocks share one world. The attacker 900 of team 2 is added in the first block and used
// by the others, and the occupy commands add up until the end, so the order of the blocks matters.
TEST_F(BuildingDamageTest, FallenLocationObjectsReactByKind) {
    {
        BuildingParam* candle = locObj(DataBase::BUILDING_TYPE_DRCAN, 3000, 1);
        addProbe(900, 2);
        ASSERT_TRUE(candle->damage(5000, 900, 0));
        EXPECT_EQ(candle->getTeamIndexOfObj(), 2) << "a candle changes sides";
        EXPECT_EQ(candle->getHp(), 3000);
    }
    {
        BuildingParam* tree = locObj(DataBase::BUILDING_TYPE_BTREE, 3000, 1);
        ASSERT_TRUE(tree->damage(5000, 900, 0));
        EXPECT_EQ(tree->getTeamIndexOfObj(), 1) << "a tree keeps its owner";
        // The tree records who felled it and starts its fall timer instead of changing owner, and
        // it stops being a target.
        EXPECT_EQ(tree->uni.forest.fellTeam, 2);
        EXPECT_EQ(tree->uni.forest.fallTimer, 1);
        EXPECT_FALSE(tree->isTargetOfAttack(0));
    }
    {
        BuildingParam* fake = locObj(DataBase::BUILDING_TYPE_ICEFAKEBASE, 3000);
        const IXYH cell = fake->getBattleIPos();
        // The count is taken before the hit because other objects may occupy the same cell. Only
        // the difference of one belongs to the fake base.
        const int before = cellCount(cell.x, cell.y);
        ASSERT_GT(before, 0);
        ASSERT_TRUE(fake->damage(5000, 900, 0));
        EXPECT_EQ(fake->getTeamIndexOfObj(), 2);
        EXPECT_EQ(cellCount(cell.x, cell.y), before - 1) << "the captured fake base leaves the grid";
    }
    {
        BuildingParam* palm = locObj(DataBase::BUILDING_TYPE_BEACHPALM, 3000);
        ASSERT_TRUE(palm->damage(5000, 900, 0));
        EXPECT_EQ(palm->uni.beachPalm.fellTeam, 2);
        const auto events = sent("bldEv");
        // Exactly one event in the shared world also shows that the three objects before the palm
        // sent none.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["evIdx"].asUInt(), 4u) << "the palm falls";
    }
    const auto occupy = sent("occupy");
    // One command per object, including the tree that keeps its owner. Each names the attacker's
    // team.
    ASSERT_EQ(occupy.size(), 4u);
    for (const auto& cmd : occupy) EXPECT_EQ(cmd["teamIdx"].asInt(), 2);
}

// A default-constructed building has no world, so attacker lookups, drops and occupation must cope
// without one. It starts with the castle's hit points, its defence is the default 13000, no unit
// is dropped, and no command reaches the host.
TEST_F(BuildingDamageTest, BuildingWithoutWorldOrHostStaysSafe) {
    BuildingParam plain;
    EXPECT_FALSE(plain.damage(0));
    EXPECT_TRUE(plain.damage(5000));
    EXPECT_EQ(plain.getHp(), BuildingParam::kCastleHp - 5000);
    plain.hp = 0;
    EXPECT_TRUE(plain.damage(5000, 1, 2));
    EXPECT_EQ(plain.getPowDefWithAttackerChrID(1), 13000);
    EXPECT_EQ(plain.dropUnitOnCastle(1, 1), 0);
    plain.occupy(1);
    EXPECT_TRUE(host.getSentServerCmds().empty());
}

}  // namespace
}  // namespace battletest
