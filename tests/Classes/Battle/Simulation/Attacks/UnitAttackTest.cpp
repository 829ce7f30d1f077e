// A unit's melee attacks through the world: the countdowns an attack starts,
// which targets the hit reaches, the best-target order, confusion and the
// skill's knock-back.

#include <set>

#include "AttackFixture.h"

namespace attacktest {
namespace {

using BtlServer::ChrParam;

// Most tests place units through the fixture, then either write a countdown straight into
// attackHitFrame or start one with requestAttack, and step updateAttack by hand. Damage is read
// back from hp, and effects such as an announced resistance from the commands recorded by the
// host. Tests that loop over cases share one world, so they drop their units at the end of each
// case; a unit left behind would still stand in reach of the next attacker.
class UnitAttackTest : public AttackFixture {
protected:
    // A team A attacker at (3, 2) reaching `reach` cells ahead.
    ChrParam* attacker(int unitID, int reach = 1) {
        // The reach goes into user A's record for this unit ID, not into the placed unit, so a
        // later call with another reach for the same ID overwrites it.
        info(kUserA, unitID)->atkOfs = ahead(reach);
        return place(kUserA, unitID, IXYH(3, 2, 0));
    }

    // Damage is the distance from full health, so 0 means untouched. It only measures a hit on a
    // unit that had full hp before it.
    static int hurt(const ChrParam* chr) { return chr->getMaxHp() - chr->hp; }
    // Flags the unit and has the world remove it at once instead of at the end of a frame. Read
    // whatever is still needed from the unit before this call, as the skill test does with
    // plainDamage.
    void drop(ChrParam* chr) {
        chr->eraseFlag = true;
        world->removeEnableEraseObject();
    }
};

TEST_F(UnitAttackTest, AHitCountdownOfOneHitsOnTheNextUpdateAndOneOfZeroNever) {
    struct Case {
        int countdown;
        int updatesBeforeHit;  // -1: never
    };
    // A countdown of 1 hits on the first update and one of 3 on the third. 0 is the resting value,
    // meaning that no hit is pending, so six updates pass without damage and hitAt stays -1.
    const Case cases[] = {{1, 1}, {0, -1}, {3, 3}};
    for (const Case& c : cases) {
        ChrParam* self = attacker(kMelee);
        ChrParam* enemy = enemyAt(4, 2);
        self->attackHitFrame = c.countdown;
        int hitAt = -1;
        for (int frame = 1; frame <= 6 && hitAt < 0; ++frame) {
            self->updateAttack();
            if (hurt(enemy) > 0) hitAt = frame;
        }
        EXPECT_EQ(hitAt, c.updatesBeforeHit) << "countdown " << c.countdown;
        // The loop stops on the hitting update, so for 1 and 3 this shows the countdown used up at
        // that moment. For 0 it shows that idle updates do not push it below zero.
        EXPECT_EQ(self->attackHitFrame, 0);
        drop(self);
        drop(enemy);
    }
}

TEST_F(UnitAttackTest, AnAttackHitsAfterTheRecordsHitFramesAndWaitsItsInterval) {
    ChrParam* self = attacker(kMelee);
    ChrParam* enemy = enemyAt(4, 2);
    // Set to true beforehand so that the check for false below proves that the request clears it.
    self->thinkSpecial = true;
    self->requestAttack();
    EXPECT_EQ(self->attackHitFrame, 10);
    EXPECT_EQ(self->thinkWaitFrame, 40);
    EXPECT_FALSE(self->thinkSpecial);
    EXPECT_FALSE(self->attackSkill);
    // Nine updates take the countdown from 10 to 1 without damage; the tenth brings it to 0 and
    // hits.
    for (int i = 0; i < 9; ++i) self->updateAttack();
    EXPECT_EQ(hurt(enemy), 0);
    self->updateAttack();
    EXPECT_GT(hurt(enemy), 0);
    const int once = hurt(enemy);
    // No new request is made, so the countdown rests at 0 and the damage must stay as it was after
    // the first hit.
    for (int i = 0; i < 20; ++i) self->updateAttack();
    EXPECT_EQ(hurt(enemy), once) << "one attack hits once";
}

// A unit in berserk mode attacks at 0.55 of its frames.
class Berserker : public ChrParam {
public:
    // The ratio is returned whether or not the mode is on. The caller has to look at berserkMode
    // first, which the test shows by getting the plain 10 and 40 before it sets the flag.
    float getSkillBuchigireModeRatio_AtkInterval() const override { return 0.55f; }
};

TEST_F(UnitAttackTest, BerserkModeScalesTheHitAndTheWaitAndKind33HasNoMeleeHit) {
    Berserker* berserk = placeOwn<Berserker>(kUserA, kMelee, IXYH(3, 2, 0));
    berserk->requestAttack();
    EXPECT_EQ(berserk->attackHitFrame, 10);
    EXPECT_EQ(berserk->thinkWaitFrame, 40);
    berserk->berserkMode = true;
    berserk->requestAttack();
    // 10 x 0.55 is 5.5 and gives 5, as 16.5 gives 16 further down. Rounding to the nearest number
    // would give 6 and 17.
    EXPECT_EQ(berserk->attackHitFrame, 5);   // trunc(10 x 0.55)
    EXPECT_EQ(berserk->thinkWaitFrame, 22);  // trunc(40 x 0.55)
    // A shot can be requested without a target, and its countdown still starts. The wait is
    // replaced, not added to: it goes from 22 to 16.
    berserk->requestShoot(nullptr);
    EXPECT_EQ(berserk->shotFrame, 4);        // trunc(8 x 0.55)
    EXPECT_EQ(berserk->thinkWaitFrame, 16);  // trunc(30 x 0.55)

    // This unit's request still costs the full interval of 40, but the hit countdown stays at 0,
    // and a countdown of 0 never hits.
    ChrParam* web = place(kUserA, kWebber, IXYH(3, 4, 0));
    web->requestAttack();
    EXPECT_EQ(web->attackHitFrame, 0);
    EXPECT_EQ(web->thinkWaitFrame, 40);
}

TEST_F(UnitAttackTest, ADuellingUnitHitsOnlyItsPartnerWhereverItStands) {
    ChrParam* self = attacker(kMelee);
    ChrParam* inReach = enemyAt(4, 2);
    ChrParam* partner = enemyAt(12, 5);
    // Setting the partner's ID is all it takes to redirect the attack. The partner stands nine
    // cells ahead and three rows away, far outside the one-cell reach, while the other enemy
    // stands right on the reached cell.
    self->duelPartnerChrID = partner->getChrID();
    self->requestAttack();
    EXPECT_EQ(self->attackHitFrame, self->getDuelHitFrame(self->getUnitInfo()));
    // The length of the countdown comes from getDuelHitFrame, so the loop runs until the partner
    // is hurt. The limit of 40 turns a hit that never comes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 40 && hurt(partner) == 0; ++i) self->updateAttack();
    EXPECT_GT(hurt(partner), 0);
    EXPECT_EQ(hurt(inReach), 0);
}

TEST_F(UnitAttackTest, ASlowedUnitWaitsItsIntervalScaledDown) {
    ChrParam* self = attacker(kMelee);
    self->appendCondition(DataBase::CONDITION_SLOW, 100, 100);
    // Written after the condition is appended, so 1.55 is the ratio in force when the attack is
    // requested.
    self->slowIntervalRatio = 1.55f;
    self->requestAttack();
    EXPECT_EQ(self->thinkWaitFrame, 62);  // trunc(40 x 1.55)
    // Slowness stretches only the wait between attacks; the hit itself still comes after 10
    // frames. Berserk mode, in contrast, scales both.
    EXPECT_EQ(self->attackHitFrame, 10);
}

TEST_F(UnitAttackTest, AParalysedAttackWaitsThirtyFramesMoreAndDealsNothing) {
    ChrParam* self = attacker(kMelee);
    ChrParam* enemy = enemyAt(4, 2);
    self->attackSkill = true;
    self->requestParalyzedAttack();
    // The usual interval of 40 plus 30. The paralysed shot below gives 30 + 30 = 60 and replaces
    // this wait, so the two do not add up.
    EXPECT_EQ(self->thinkWaitFrame, 70);
    EXPECT_EQ(self->attackHitFrame, 0);
    EXPECT_FALSE(self->attackSkill);
    self->requestParalyzedShoot();
    EXPECT_EQ(self->thinkWaitFrame, 60);
    EXPECT_EQ(self->shotFrame, 0);
    // Eighty updates outlast both waits, so a countdown started by either request would have run
    // out by now.
    for (int i = 0; i < 80; ++i) self->updateAttack();
    EXPECT_EQ(hurt(enemy), 0);
}

TEST_F(UnitAttackTest, TheTargetRangeDecidesHowManyOfTheEnemiesInReachAreHit) {
    struct Case {
        int unitID;
        int expectedHit;
    };
    // Three enemies in reach, each on its own cell.
    const Case cases[] = {{kMelee, 3}, {kRangeOne, 1}, {kRangeTwo, 2}, {kRangeNone, 0}};
    for (const Case& c : cases) {
        // A reach of 3 from x 3 covers the cells 4, 5 and 6, where the enemies stand. The
        // differing counts therefore come from the unit's target range and not from its reach.
        ChrParam* self = attacker(c.unitID, 3);
        std::vector<ChrParam*> enemies = {enemyAt(4, 2), enemyAt(5, 2), enemyAt(6, 2)};
        self->attackHitFrame = 1;
        self->updateAttack();
        int hitCount = 0;
        // Counts the enemies that were hurt, not how much, so uneven damage does not affect the
        // result.
        for (ChrParam* e : enemies) hitCount += hurt(e) > 0 ? 1 : 0;
        EXPECT_EQ(hitCount, c.expectedHit) << "unit " << c.unitID;
        drop(self);
        for (ChrParam* e : enemies) drop(e);
    }
}

TEST_F(UnitAttackTest, ASleepingCandidateIsChosenOnlyWhenTheOtherSleepsToo) {
    ChrParam* self = attacker(kMelee, 2);
    ChrParam* first = enemyAt(4, 2);
    ChrParam* second = enemyAt(5, 2);
    // Built by hand instead of by a search, so the order is known: index 0 is the first enemy and
    // index 1 the second. getBestTargetIndex answers with such an index, not with a unit ID.
    Battle::FindChrInfoArray list;
    list.appendChr(Battle::FindChrInfo(first->getChrID(), IXYH(1, 0, 0), 0));
    list.appendChr(Battle::FindChrInfo(second->getChrID(), IXYH(2, 0, 0), 0));
    struct Case {
        DataBase::ConditionIndex onFirst;
        DataBase::ConditionIndex onSecond;
        // The indexes that may come up over all seeds. Two entries mean that the candidates are
        // equal and chance decides between them.
        std::set<int> possible;
    };
    // Both kinds of sleep weigh the same. With one on each candidate neither is preferred, and the
    // choice is open again as if both were awake.
    const Case cases[] = {
        {DataBase::CONDITION_NONE, DataBase::CONDITION_NONE, {0, 1}},
        {DataBase::CONDITION_SLEEP, DataBase::CONDITION_NONE, {1}},
        {DataBase::CONDITION_NONE, DataBase::CONDITION_SLEEP2, {0}},
        {DataBase::CONDITION_SLEEP, DataBase::CONDITION_SLEEP2, {0, 1}},
    };
    for (const Case& c : cases) {
        // The same two units serve all the cases, so the conditions of the previous one must go
        // first.
        first->removeAllCondition();
        second->removeAllCondition();
        if (c.onFirst != DataBase::CONDITION_NONE) first->appendCondition(c.onFirst, 500, 100);
        if (c.onSecond != DataBase::CONDITION_NONE) second->appendCondition(c.onSecond, 500, 100);
        std::set<int> seen;
        // Each round sets its own seed, which keeps the test repeatable. Over the 40 seeds an
        // equal pair must yield both indexes, while a sleeper beside an awake unit must not turn
        // up once.
        for (unsigned seed = 1; seed <= 40; ++seed) {
            Util::InitRand(seed);
            seen.insert(self->getBestTargetIndex(list));
        }
        EXPECT_EQ(seen, c.possible) << c.onFirst << "/" << c.onSecond;
    }
    Battle::FindChrInfoArray single;
    single.appendChr(list[0]);
    EXPECT_EQ(self->getBestTargetIndex(single), 0);
    // An empty list gives 0 just as a list of one does, so the result does not tell whether there
    // is a target. Check the size before using it as an index.
    EXPECT_EQ(self->getBestTargetIndex(Battle::FindChrInfoArray()), 0);
}

TEST_F(UnitAttackTest, AConfusedUnitHitsItselfWithHalfItsPowerInsteadOfTheEnemy) {
    ChrParam* self = attacker(kMelee);
    ChrParam* enemy = enemyAt(4, 2);
    // Stands out of reach and serves as the yardstick: it takes a direct hit with the attacker's
    // full power, to be compared with what the confused unit did to itself.
    ChrParam* twin = enemyAt(8, 2);
    self->appendCondition(DataBase::CONDITION_CONFUSION, 500, 100);
    self->attackHitFrame = 1;
    self->updateAttack();
    EXPECT_EQ(hurt(enemy), 0);
    EXPECT_GT(hurt(self), 0);
    // Half the power hurts less than a full hit from the same unit.
    twin->damageToAttack(self->getChrID(), self->getAtkUnitID(), self->getPowAtk(), ChrParam::kDmgTypeDirect, false,
                         false);
    EXPECT_LT(hurt(self), hurt(twin));
}

TEST_F(UnitAttackTest, ARequestedSkillScalesTheHitKnocksBackAndSpendsAUse) {
    // A hit without a requested skill, by the same kind of unit on the same cell, gives the damage
    // that the skill hit has to exceed.
    ChrParam* plain = attacker(kKnocker);
    ChrParam* plainTarget = enemyAt(4, 2);
    plain->attackHitFrame = 1;
    plain->updateAttack();
    const int plainDamage = hurt(plainTarget);
    drop(plain);
    drop(plainTarget);

    ChrParam* self = attacker(kKnocker);
    ChrParam* enemy = enemyAt(4, 2);
    self->skillCount = 3;
    // The request flag is consumed by requestAttack, which turns it into attackSkill and takes one
    // use, 3 to 2. The use is spent when the attack starts, before the hit lands.
    self->skillRequest = true;
    self->requestAttack();
    EXPECT_TRUE(self->attackSkill);
    EXPECT_FALSE(self->skillRequest);
    EXPECT_EQ(self->skillCount, 2);
    for (int i = 0; i < 10; ++i) self->updateAttack();
    EXPECT_GT(hurt(enemy), plainDamage);
}

TEST_F(UnitAttackTest, TheMoneySkillUnitUsesNoSkillOnAttackWhereTheModeTurnsMoneySkillsOff) {
    setBattleValues({{"DISABLE_SKILL_MONEY_FREE_1VS1", 1}});
    using Battle::BattleMode;
    using Battle::SubMode;
    struct Case {
        BattleMode mode;
        SubMode sub;
        int unitID;
        bool skill;
    };
    // The value switches the skill off only for Versus together with OneVsOne. Changing either the
    // sub mode or the mode brings it back, as the third and fourth rows show.
    const Case cases[] = {
        {BattleMode::None, SubMode::None, kMoneySkill, true},  // a world the room has not told
        {BattleMode::Versus, SubMode::OneVsOne, kMoneySkill, false},
        {BattleMode::Versus, SubMode::TwoVsTwo, kMoneySkill, true},
        {BattleMode::League, SubMode::OneVsOne, kMoneySkill, true},
        {BattleMode::Versus, SubMode::OneVsOne, kKnocker, false},  // no skill on attack anyway
    };
    for (const Case& c : cases) {
        world->setBattleMode(c.mode, c.sub);
        ChrParam* self = attacker(c.unitID);
        self->skillCount = 3;
        self->requestAttack();
        EXPECT_EQ(self->attackSkill, c.skill) << static_cast<int>(c.mode) << "/" << static_cast<int>(c.sub);
        // An asked-for skill still fires.
        self->skillRequest = true;
        // This matters most in the rows that expect false, where attackSkill has to change to
        // true: the switch stops the unit's own use of the skill, not a requested one. The count
        // of 3 leaves enough uses for both attacks.
        self->requestAttack();
        EXPECT_TRUE(self->attackSkill);
        drop(self);
    }
}

TEST_F(UnitAttackTest, ASkillHitGivesItsConditionUnlessTheTargetResistsAndHitsEitherWay) {
    struct Case {
        int targetUnit;
        bool poisoned;
    };
    const Case cases[] = {{kMelee, true}, {kPoisonProof, false}};
    for (const Case& c : cases) {
        ChrParam* self = attacker(kPoisoner);
        ChrParam* enemy = enemyAt(4, 2, c.targetUnit);
        self->skillRequest = true;
        self->requestAttack();
        // Cleared after the request, so the notices counted below come only from the updates that
        // carry the hit.
        host.clearSentServerCmds();
        for (int i = 0; i < 10; ++i) self->updateAttack();
        EXPECT_GT(hurt(enemy), 0) << c.targetUnit;
        EXPECT_EQ(enemy->condition.isEffective(DataBase::CONDITION_POISON), c.poisoned) << c.targetUnit;
        if (c.poisoned) {
            EXPECT_EQ(enemy->condition.getPoisonDamage(), 3000);
            EXPECT_EQ(enemy->condition.getPoisonIntervalFrame(), 45);
            // A condition that takes hold sends no such notice; only the resisted one does.
            EXPECT_TRUE(sent("nskl").empty());
        } else {
            // The resistance is announced on the target.
            const auto notes = sent("nskl");
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0]["chrID"].asUInt(), enemy->getChrID());
        }
        drop(self);
        drop(enemy);
    }
}

TEST_F(UnitAttackTest, TheStartSearchAimsAtWhatItFinds) {
    // atkLevelType 0: own layer only, aim 0; the walking enemy is found.
    ChrParam* self = attacker(kMelee, 2);
    ChrParam* walker = enemyAt(4, 2);
    Battle::FindChrInfoArray list;
    // Besides filling the list and returning its size, the search stores the chosen layer in
    // attackAim.
    EXPECT_EQ(self->enumerateChrForAttackStart(list, self->getUnitInfo()), 1);
    EXPECT_EQ(self->attackAim, 0);
    EXPECT_EQ(list[0].chrID, walker->getChrID());
}

TEST_F(UnitAttackTest, AUnitOfBothLayersAimsAtTheBestTargetsLayerAndHitsOnlyThatLayer) {
    struct Case {
        bool walker;
        bool walkerAsleep;
        bool flyer;
        int aim;
        bool walkerHit;
        bool flyerHit;
        int presentation;
    };
    // In the first row the walker is nearer but asleep, so the flyer wins and the aim is 2, the
    // upper layer. The walker then goes unhurt although it is in reach. Aim 1 is the ground layer.
    const Case cases[] = {
        {true, true, true, 2, false, true, 7},    // the awake flyer is the best target
        {true, false, false, 1, true, false, 0},  // the walker alone
        {false, false, true, 2, false, true, 7},  // the flyer alone
    };
    for (const Case& c : cases) {
        info(kUserA, kBothLayers)->atkOfs = aheadAndAbove(3);
        ChrParam* self = place(kUserA, kBothLayers, IXYH(3, 2, 0));
        ChrParam* walker = c.walker ? enemyAt(4, 2) : nullptr;
        ChrParam* flyer = c.flyer ? enemyAt(5, 2, kFlyer, 3) : nullptr;
        if (walker && c.walkerAsleep) walker->appendCondition(DataBase::CONDITION_SLEEP, 500, 100);
        Battle::FindChrInfoArray list;
        EXPECT_EQ(self->enumerateChrForAttackStart(list, self->getUnitInfo()), (c.walker ? 1 : 0) + (c.flyer ? 1 : 0));
        EXPECT_EQ(self->attackAim, c.aim);
        EXPECT_EQ(self->getAttackAtkType(), c.presentation);
        // The search has to run before the hit, because the hit goes by the layer that the search
        // left in attackAim.
        self->attackHitFrame = 1;
        self->updateAttack();
        if (walker) {
            EXPECT_EQ(hurt(walker) > 0, c.walkerHit);
        }
        if (flyer) {
            EXPECT_EQ(hurt(flyer) > 0, c.flyerHit);
        }
        drop(self);
        if (walker) drop(walker);
        if (flyer) drop(flyer);
    }
}

TEST_F(UnitAttackTest, PresentationTypesOfAShotFollowTheHeightAndDistanceOfTheTarget) {
    ChrParam* self = place(kUserA, kShooter, IXYH(3, 2, 0));
    // The shooter is set at height 2, so the heights in the table are judged against 2 and the
    // distances against x 3.
    self->setBattleIPosByMyIPos(IXYH(3, 2, 2));
    struct Case {
        IXYH targetBattle;
        int expected;
    };
    // The rows sit on both sides of each limit. Two higher gives 1 and one higher gives 2; below
    // the shooter, 7 - 3 = 4 cells ahead gives 3, while 6 - 3 = 3 gives 5.
    const Case cases[] = {
        {IXYH(5, 2, 4), 1},  // more than one higher
        {IXYH(5, 2, 3), 2},  // one higher
        {IXYH(5, 2, 2), 2},  // level
        {IXYH(7, 2, 0), 3},  // below, 4 ahead
        {IXYH(6, 2, 0), 5},  // below, 3 ahead
        {IXYH(0, 2, 1), 5},  // below, behind
    };
    ChrParam* target = enemyAt(10, 2);
    for (const Case& c : cases) {
        const IXYH& b = c.targetBattle;
        // The table is written in the shooter's coordinates, but the target belongs to the other
        // side, whose x runs the opposite way. On a 16-cell row x 5 becomes 16 - 1 - 5 = 10; row
        // and height stay.
        target->setBattleIPosByMyIPos(IXYH(kWidth - 1 - b.x, b.y, b.h));
        EXPECT_EQ(self->getShootAtkType(target), c.expected) << c.targetBattle.x << "," << c.targetBattle.h;
    }
    // Without a target the shot is presented like a level one.
    EXPECT_EQ(self->getShootAtkType(nullptr), 2);
    EXPECT_EQ(self->getAttackAtkType(), 0);
    self->duelPartnerChrID = target->getChrID();
    // The target still stands below and behind, which gave 5 for a shot, yet the duel attack gives
    // 2.
    EXPECT_EQ(self->getAttackAtkType(), 2) << "a duel without melee bit";
}

}  // namespace
}  // namespace attacktest
