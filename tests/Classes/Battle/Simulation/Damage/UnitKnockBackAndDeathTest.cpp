/*
 * Follows a hit past the loss of hp: the knock-back, the skill hooks around the damage, and what
 * happens when hp reaches zero. A deadly hit may still be survived through guts, a changed fox, a
 * resurrection or a skill on death; otherwise the unit is marked for erasing, its children, duel
 * and subscribers are dealt with, and the other team is credited. The tests read the outcome from
 * the unit, the world and the single "dmg" command of the hit. Hooked stands in where a test has
 * to choose the hooks' answers or count their calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Battle/Simulation/ChrParam.h"
#include "DamageFixture.h"
#include "Util/Rand.h"

namespace {

using BtlServer::ChrParam;

// A unit whose skill gate hooks and death answers a test sets.
class Hooked : public ChrParam {
public:
    // Counts the call and, when preAmount is zero or more, writes it into the damage through the
    // reference. It returns false either way, so a cancelled hit comes from the amount alone.
    bool damagePreProc(const DataBase::UnitInfo*, int& amount, Battle::DmgType, bool, unsigned) override {
        ++pre;
        if (preAmount >= 0) amount = preAmount;
        return false;
    }
    bool damagePostProc(const DataBase::UnitInfo*, int&, Battle::DmgType, bool, unsigned) override {
        ++post;
        return false;
    }
    bool requestSkillResurrect() override { return resurrect; }
    // The count shows whether the dead skill was asked at all, which its answer alone would not
    // tell.
    bool eventUseSkillWhenDead(const DataBase::UnitInfo*, int, unsigned, unsigned, bool) override {
        ++deadSkills;
        return skillSaves;
    }
    bool OnObjectEvent(BattleChr::ObjectEventID id, const BattleChr::ObjectEventParam&) override {
        heard.push_back(id);
        return false;
    }
    int pre = 0;
    int post = 0;
    // Negative means that the hook leaves the amount as it came; 0 is a real value that cancels
    // the hit.
    int preAmount = -1;
    bool resurrect = false;
    bool skillSaves = false;
    int deadSkills = 0;
    std::vector<int> heard;
};

class UnitKnockBackAndDeathTest : public damagetest::DamageFixture {
protected:
    void giveGuts(unsigned user, int unit, int percent) {
        DataBase::UnitInfo* record = info(user, unit);
        record->leaderSkillCopy.leaderSkillGutsHPPercent = percent;
        // The pointer leads into the same record, so the skill lives as long as the record does. A
        // copy of the record would still point into the first one.
        record->leaderSkill = &record->leaderSkillCopy;
        record->leaderAbility = true;
    }
};

// Own x falls toward the own castle for both teams, so each free knock-back goes from 8 to 4. Team
// B's own x is mirrored on the battle map as 15 - x, which is why its wall at battle x 9 stands at
// own x 6 and stops the unit at 7.
TEST_F(UnitKnockBackAndDeathTest, AKnockBackMovesUpToFourCellsTowardTheOwnCastleAndStopsBeforeABuilding) {
    struct Case {
        unsigned user;
        int wallBattleX;  // -1: no wall
        int expectedMyX;
    };
    const Case cases[] = {
        {kUserA, -1, 4},
        {kUserA, 5, 6},  // a wall two cells behind: one step
        {kUserA, 7, 8},  // a wall right behind: no step
        {kUserB, -1, 4},
        {kUserB, 9, 7},  // the wall at battle x 9 is own x 6 for team B
    };
    unsigned wallID = 900;
    int row = 0;
    for (const Case& c : cases) {
        // Each case has its own row and wall ID, so the walls and units of earlier cases do not
        // stand in the way.
        if (c.wallBattleX >= 0) addWall(++wallID, IXYH(c.wallBattleX, row, 0));
        ChrParam* unit = place(c.user, kPlain, IXYH(8, row, 0));
        host.clearSentServerCmds();
        EXPECT_TRUE(unit->damageWithDmgType(1000, ChrParam::kDmgTypeDirect, true, 1, 0, true));
        EXPECT_EQ(unit->getMyIPos().x, c.expectedMyX) << "row " << row;
        const bool moved = c.expectedMyX != 8;
        const auto cmds = sent("dmg");
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0]["frm"].asInt(), moved ? 60 : 0);
        // The command carries a position only when the unit has moved; with no step, x, y and the
        // frames are zero, although the damage itself still counts.
        EXPECT_EQ(cmds[0]["x"].asInt(), moved ? c.expectedMyX : 0);
        EXPECT_EQ(cmds[0]["y"].asInt(), moved ? row : 0);
        // The stagger and the wait before the next thought both last the 60 frames sent in the
        // command, and neither changes when the unit could not move.
        EXPECT_EQ(unit->thinkWaitFrame, moved ? 60 : ChrParam::kStartWaitFrame);
        EXPECT_EQ(unit->staggerFrame, moved ? 60 : 0);
        const int battleX = c.user == kUserA ? c.expectedMyX : 15 - c.expectedMyX;
        EXPECT_EQ(unit->getBattleIPos().x, battleX);
        // The collision map has to follow the move, otherwise the unit would be looked up on the
        // cell it has left.
        EXPECT_EQ(world->getCollision().getBattleCellInfo(IXYH(battleX, row, 0))->chrID[unit->getCollisionLevel()],
                  unit->getChrID());
        ++row;
    }
}

TEST_F(UnitKnockBackAndDeathTest, ASkyMoverOrAPulledUnitIsNeverKnockedBack) {
    ChrParam* flyer = place(kUserA, kFlyer, IXYH(8, 1, 0));
    ASSERT_TRUE(flyer->cancelMoveAction);
    ChrParam* pulled = place(kUserA, kPlain, IXYH(8, 2, 0));
    pulled->gravityFloorChrID = 555;
    // The same call moves a plain unit four cells, so staying at x 8 comes from the flight or the
    // pull. The damage is still sent, with no knock-back frames.
    for (ChrParam* unit : {flyer, pulled}) {
        host.clearSentServerCmds();
        EXPECT_TRUE(unit->damageWithDmgType(1000, ChrParam::kDmgTypeDirect, true, 1, 0, true));
        EXPECT_EQ(unit->getMyIPos().x, 8);
        ASSERT_EQ(sent("dmg").size(), 1u);
        EXPECT_EQ(sent("dmg")[0]["frm"].asInt(), 0);
    }
}

// A blow set beforehand replaces the plain four cells for one hit. The skill blow moves the unit
// from (8, 1) three cells along y to (8, 4), and the second blow is cleared with it, so it cannot
// take effect on a later hit.
TEST_F(UnitKnockBackAndDeathTest, APendingSkillBlowWinsOverASecondBlowAndBothAreUsedUp) {
    ChrParam* unit = place(kUserA, kPlain, IXYH(8, 1, 0));
    unit->blowCells2 = 1;
    unit->blowDir2.set(-1, 0, 0);
    unit->setSkillBrowCell(3, IXYH(0, 1, 0));
    unit->damageWithDmgType(1000, ChrParam::kDmgTypeDirect, true, 1, 0, true);
    EXPECT_EQ(unit->getMyIPos(), IXYH(8, 4, 0));
    EXPECT_EQ(unit->skillBlowCells, 0);
    EXPECT_EQ(unit->blowCells2, 0);
    // The second blow alone, then the plain four cells.
    unit->blowCells2 = 2;
    unit->blowDir2.set(-1, 0, 0);
    unit->damageWithDmgType(1000, ChrParam::kDmgTypeDirect, true, 1, 0, true);
    EXPECT_EQ(unit->getMyIPos(), IXYH(6, 4, 0));
    // With both blows used up, the plain knock-back is back: from x 6 to x 2.
    unit->damageWithDmgType(1000, ChrParam::kDmgTypeDirect, true, 1, 0, true);
    EXPECT_EQ(unit->getMyIPos(), IXYH(2, 4, 0));
}

TEST_F(UnitKnockBackAndDeathTest, ABlownUnitOfTheChimeraKindLetsGoOfItsChildren) {
    // Kind 37 is the counter-check: it is blown just as far but keeps its child.
    for (int kind : {38, 37}) {
        Hooked* carrier = placeOwn<Hooked>(kUserA, kPlain, IXYH(8, 1, 0));
        carrier->kindNumber = kind;
        Hooked* child = placeOwn<Hooked>(kUserA, kPlain, IXYH(9, 1, 0));
        ASSERT_TRUE(child->setParent(carrier->getChrID(), false));
        carrier->damageWithDmgType(1000, ChrParam::kDmgTypeDirect, true, 1, 0, true);
        EXPECT_EQ(carrier->getMyIPos().x, 4);
        EXPECT_EQ(carrier->isParent(), kind != 38) << kind;
        carrier->eraseFlag = child->eraseFlag = true;
        // Both units give up their cells in the collision map, as the second pass places its pair
        // on the same ones.
        carrier->clearCollision();
        child->clearCollision();
    }
}

TEST_F(UnitKnockBackAndDeathTest, ABeanFloorIsLetGoOfOnlyWhileTheWorldStillHasIt) {
    ChrParam* unit = place(kUserA, kPlain, IXYH(3, 1, 0));
    const unsigned floor = world->createDamageFloor(kUserA, unit->getChrID(), DataBase::DAMAGE_FLOOR_TYPE_LOCATION);
    ASSERT_NE(world->getDamageFloorParam(floor), nullptr);
    // An ID for which no floor was created; the notice has to leave it as it is.
    unit->oniBeansFloorChrID = 31337;
    unit->noticeCancelToDamageFloorOniBeans(true);
    EXPECT_EQ(unit->oniBeansFloorChrID, 31337u) << "no such floor: nothing to tell";
    // With a floor the world knows, the notice goes through and the unit forgets the ID.
    unit->oniBeansFloorChrID = floor;
    unit->noticeCancelToDamageFloorOniBeans(false);
    EXPECT_EQ(unit->oniBeansFloorChrID, 0u);
}

TEST_F(UnitKnockBackAndDeathTest, FullGutsSurviveTheFirstDeadlyHitWithOnePointAndNotTheSecond) {
    giveGuts(kUserB, kPlain, 100);
    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    const int full = unit->hp;
    // A hit that does not kill leaves the guts unused.
    unit->damage(1000);
    EXPECT_EQ(unit->gutsUsed, 0);
    unit->damage(full * 3);
    EXPECT_EQ(unit->hp, 1);
    EXPECT_EQ(unit->gutsUsed, 1);
    EXPECT_FALSE(unit->isEnableErase());
    // The command shows the hp really lost, not the size of the hit: after the first 1000, full -
    // 1000 were left and one point stays.
    EXPECT_EQ(sent("dmg").back()["val"].asInt(), full - 1000 - 1);
    // The guts are spent after one use, so the same unit with 1 hp now falls.
    unit->damage(1000);
    EXPECT_EQ(unit->hp, 0);
    EXPECT_TRUE(unit->isEnableErase());
}

TEST_F(UnitKnockBackAndDeathTest, WithoutGutsADeadlyHitKills) {
    giveGuts(kUserB, kPlain, 0);
    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    // No guts, no draw.
    Util::InitRand(3u);
    // If a chance of 0 percent still drew, the next value would be the second after the seed and
    // would not match the first one drawn below.
    unit->damage(unit->hp);
    const int next = Util::Rand(1000000);
    Util::InitRand(3u);
    EXPECT_EQ(next, Util::Rand(1000000));
    EXPECT_TRUE(unit->isEnableErase());
    EXPECT_EQ(unit->gutsUsed, 0);
}

TEST_F(UnitKnockBackAndDeathTest, AFallEndsTheDuelOfBothUnits) {
    ChrParam* a = place(kUserA, kPlain, IXYH(3, 2, 0));
    ChrParam* b = place(kUserB, kPlain, IXYH(3, 3, 0));
    a->duelPartnerChrID = b->getChrID();
    b->duelPartnerChrID = a->getChrID();
    // Only one of the two falls, yet both have to be released, or the survivor would keep the ID
    // of a fallen partner.
    b->damage(b->hp);
    EXPECT_TRUE(b->isEnableErase());
    EXPECT_EQ(a->duelPartnerChrID, 0u);
    EXPECT_EQ(b->duelPartnerChrID, 0u);
}

// The guard depends on the former form and on the bullet type together. Where it works, the fox
// stays at x 8 and its foxFrame becomes -2, the change back; otherwise it is blown to x 4 and the
// 300 frames stay. The damage lands in each case.
TEST_F(UnitKnockBackAndDeathTest, AChangedFoxWhoseFormerSkillGuardsIsNotBlownByAnExplosionAndChangesBack) {
    struct Case {
        int formerUnit;
        int bulletType;
        bool blown;
        int foxFrameAfter;
    };
    const Case cases[] = {
        {kFoxGuard, 2, false, -2},
        {kFoxGuard, 42, false, -2},
        {kPlain, 2, true, 300},  // a former form without the guard
        {kFoxGuard, 15, true, 300},  // blow bullets are not guarded
    };
    // The bullet types used in the table need records here, because the hit effect that decides
    // about the blow is read from them.
    ASSERT_TRUE(master()->mMasterBulletArray.initWithJsonText(
        "{\"ParamArray\":[{\"bltID\":2,\"bltHitEffType\":7},{\"bltID\":15,\"bltHitEffType\":15},"
        "{\"bltID\":42,\"bltHitEffType\":3}]}"));
    int row = 0;
    for (const Case& c : cases) {
        ChrParam* fox = place(kUserA, kExploBack, IXYH(8, row, 0));
        fox->foxFrame = 300;
        // The unit made before the change; the skill of this form is the one that guards.
        fox->madeUnitID = c.formerUnit;
        const int before = fox->hp;
        DataBase::PowerParam power;
        power.calculated = 6000;
        EXPECT_TRUE(fox->damageByBullet(77, 1, 0, c.bulletType, power, true));
        // Half of the attack of 6000 is taken with nothing off for defence, so the guard is seen
        // to stop the blow and not the damage.
        EXPECT_EQ(before - fox->hp, 3000);
        EXPECT_EQ(fox->getMyIPos().x, c.blown ? 4 : 8) << c.formerUnit << "/" << c.bulletType;
        EXPECT_EQ(fox->foxFrame, c.foxFrameAfter) << c.formerUnit << "/" << c.bulletType;
        ++row;
    }
}

TEST_F(UnitKnockBackAndDeathTest, ADeathCreditsTheOtherTeamOfTheOriginalSideOnceEvenWhenKilledTwice) {
    struct Case {
        unsigned user;
        bool switched;
        int credited;
    };
    const Case cases[] = {{kUserB, false, 1}, {kUserA, false, 2}, {kUserA, true, 2}};
    // Keen per defeated cost, so that a kill earns some: without keen no team is credited.
    Battle::KeenCalcFactor factor;
    factor.set(10, 0, 0, 1000);
    world->setKeenCalcFactor(factor);
    for (const Case& c : cases) {
        ChrParam* unit = place(c.user, kPlain, IXYH(3, 2, 0));
        // Switching sides does not change who is credited: a unit of team 1 that has switched
        // still counts for team 2.
        unit->switchSide = c.switched;
        // The world keeps its totals from case to case, so each case compares with the values from
        // before its own kill.
        const int keenBefore = world->getKeen(c.credited);
        const int defeatsBefore = world->getDefeatUnitCount(c.credited);
        host.clearSentServerCmds();
        // The hit is 500 more than needed, and hp has to stop at 0 instead of going negative.
        EXPECT_TRUE(unit->damage(unit->hp + 500));
        EXPECT_EQ(unit->hp, 0);
        EXPECT_TRUE(unit->isEnableErase());
        const auto cmds = sent("dmg");
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0]["kTeam"].asInt(), c.credited);
        EXPECT_EQ(cmds[0]["keen"].asInt(), world->getKeen(c.credited) - keenBefore);
        EXPECT_GT(cmds[0]["keen"].asInt(), 0);
        EXPECT_EQ(cmds[0]["aHp"].asInt(), 0);
        EXPECT_EQ(world->getDefeatUnitCount(c.credited), defeatsBefore + 1);
        // A second death in the same frame counts nothing more, and a dead unit takes no damage.
        unit->deadProc();
        // The first death has already counted the unit, so calling the death step again must not
        // raise the total.
        EXPECT_EQ(world->getDefeatUnitCount(c.credited), defeatsBefore + 1);
        EXPECT_FALSE(unit->damage(1000));
        EXPECT_EQ(sent("dmg").size(), 1u);
    }
}

TEST_F(UnitKnockBackAndDeathTest, DeathTellsTheSubscribersDropsTheChildrenAndClearsTheSkillFlagsEachTime) {
    ChrParam* unit = place(kUserA, kPlain, IXYH(3, 2, 0));
    Hooked* child = placeOwn<Hooked>(kUserA, kPlain, IXYH(4, 2, 0));
    Hooked* watcher = placeOwn<Hooked>(kUserA, kPlain, IXYH(5, 2, 0));
    unit->addObjectEventID(watcher->getChrID(), BattleChr::OBJECT_EVENT_DEAD);
    ASSERT_TRUE(child->setParent(unit->getChrID(), false));
    unit->attackSkill = unit->deadSkill = unit->damageSkill = true;
    // The test created no such floor, yet death clears the ID. The cancel notice tested above, by
    // contrast, leaves an unknown ID in place.
    unit->oniBeansFloorChrID = 4444;
    unit->damage(unit->hp);
    EXPECT_EQ(watcher->heard, std::vector<int>{BattleChr::OBJECT_EVENT_DEAD});
    EXPECT_FALSE(unit->isParent());
    EXPECT_EQ(child->getParentChrID(), 0u);
    EXPECT_FALSE(unit->attackSkill || unit->deadSkill || unit->damageSkill);
    EXPECT_EQ(unit->oniBeansFloorChrID, 0u);
    // Set again to show that a repeated death step still tells the subscriber and clears the
    // flags, while the defeat count of the test before goes up just once.
    unit->deadSkill = true;
    unit->deadProc();
    EXPECT_EQ(watcher->heard.size(), 2u);
    EXPECT_FALSE(unit->deadSkill);
}

TEST_F(UnitKnockBackAndDeathTest, AChangedFoxThatFallsKeepsOnePointAndChangesBack) {
    ChrParam* fox = place(kUserA, kPlain, IXYH(3, 2, 0));
    fox->foxFrame = 300;
    host.clearSentServerCmds();
    // Far more than the hp left, but the change back takes the place of the death: one point
    // stays, foxFrame becomes -2 and no team is credited.
    EXPECT_TRUE(fox->damage(fox->hp + 9000));
    EXPECT_EQ(fox->hp, 1);
    EXPECT_EQ(fox->foxFrame, -2);
    EXPECT_FALSE(fox->isEnableErase());
    ASSERT_EQ(sent("dmg").size(), 1u);
    EXPECT_EQ(sent("dmg")[0]["aHp"].asInt(), 1);
    EXPECT_EQ(sent("dmg")[0]["kTeam"].asInt(), 0);
    EXPECT_EQ(world->getDefeatUnitCount(2), 0);
}

// The resurrection is asked first and, when it succeeds, the dead skill is not asked. Both are
// asked only of a unit with a skill on death, so the plain unit dies although both answers would
// save it.
TEST_F(UnitKnockBackAndDeathTest, ASkillOnDeathMayResurrectOrSaveTheUnit) {
    struct Case {
        int unit;
        bool resurrect;
        bool skillSaves;
        bool dies;
        int deadSkills;
    };
    const Case cases[] = {
        {kDeathSkill, true, false, false, 0},  // the kind brings it back; the dead skill is not asked
        {kDeathSkill, false, true, false, 1},
        {kDeathSkill, false, false, true, 1},
        {kPlain, true, true, true, 0},  // no skill on death
    };
    Battle::KeenCalcFactor factor;
    factor.set(10, 0, 0, 1000);
    world->setKeenCalcFactor(factor);
    for (const Case& c : cases) {
        Hooked* unit = placeOwn<Hooked>(kUserB, c.unit, IXYH(3, 2, 0));
        unit->resurrect = c.resurrect;
        unit->skillSaves = c.skillSaves;
        host.clearSentServerCmds();
        EXPECT_TRUE(unit->damage(unit->hp));
        // A saved unit also stands at 0 hp right after the hit, so isEnableErase, and not hp,
        // tells whether it died.
        EXPECT_EQ(unit->hp, 0);
        EXPECT_EQ(unit->isEnableErase(), c.dies) << c.unit << " " << c.resurrect << c.skillSaves;
        EXPECT_EQ(unit->deadSkills, c.deadSkills);
        ASSERT_EQ(sent("dmg").size(), 1u);
        // A team is credited only with the keen a death earns: of these units only the plain one has a cost.
        EXPECT_EQ(sent("dmg")[0]["kTeam"].asInt(), c.dies && c.unit == kPlain ? 1 : 0);
        EXPECT_EQ(sent("dmg")[0]["keen"].asInt() > 0, c.dies && c.unit == kPlain);
        unit->eraseFlag = true;
    }
}

// The step before needs permission, a fitting damage type and more than one point; the step after
// needs the first two only, so amounts of 1 and 0 still reach it.
TEST_F(UnitKnockBackAndDeathTest, TheDamageSkillAsksItsGateByAmountTypeAndPermission) {
    struct Case {
        int amount;
        Battle::DmgType type;
        bool allow;
        int pre;
        int post;
    };
    const Case cases[] = {
        {2000, ChrParam::kDmgTypeDirect, true, 1, 1},
        {1, ChrParam::kDmgTypeDirect, true, 0, 1},  // one point skips the step before
        {2000, ChrParam::kDmgTypeNoDamageSkill, true, 0, 0},
        {2000, ChrParam::kDmgTypeNoPostStep, true, 0, 0},
        {2000, ChrParam::kDmgTypeDirect, false, 0, 0},
        {0, ChrParam::kDmgTypeDirect, true, 0, 1},
    };
    for (const Case& c : cases) {
        Hooked* unit = placeOwn<Hooked>(kUserB, kDamageSkill, IXYH(3, 2, 0));
        unit->damageWithDmgType(c.amount, c.type, false, 1, 0, c.allow);
        EXPECT_EQ(unit->pre, c.pre) << c.amount << "/" << c.type << "/" << c.allow;
        EXPECT_EQ(unit->post, c.post) << c.amount << "/" << c.type << "/" << c.allow;
        unit->eraseFlag = true;
    }
    // The step before may cancel the damage: nothing is taken and no command sent.
    Hooked* unit = placeOwn<Hooked>(kUserB, kDamageSkill, IXYH(3, 2, 0));
    // The hook sets the amount to 0, and with nothing left to take, damage returns false.
    unit->preAmount = 0;
    const int before = unit->hp;
    host.clearSentServerCmds();
    EXPECT_FALSE(unit->damage(3000));
    EXPECT_EQ(unit->hp, before);
    EXPECT_TRUE(sent("dmg").empty());
    // Kind 32 asks the step before without the gate.
    Hooked* shell = placeOwn<Hooked>(kUserB, kPlain, IXYH(3, 3, 0));
    // The plain unit has no damage skill to open the gate, so the one call of the step before
    // comes from the kind alone, and the step after stays unasked.
    shell->kindNumber = 32;
    shell->damage(2000);
    EXPECT_EQ(shell->pre, 1);
    EXPECT_EQ(shell->post, 0);
}

TEST_F(UnitKnockBackAndDeathTest, PoisonBelowOnePointDoesNothingAndOtherwiseHurtsWithTypeOne) {
    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    const int before = unit->hp;
    // Zero and negative amounts are turned away before the damage step, so a negative bite cannot
    // heal the unit.
    EXPECT_FALSE(unit->damageOfPoison(0));
    EXPECT_FALSE(unit->damageOfPoison(-50));
    EXPECT_TRUE(sent("dmg").empty());
    EXPECT_TRUE(unit->damageOfPoison(1500));
    EXPECT_EQ(unit->hp, before - 1500);
    ASSERT_EQ(sent("dmg").size(), 1u);
    EXPECT_EQ(sent("dmg")[0]["tp"].asInt(), 1);
}

}  // namespace
