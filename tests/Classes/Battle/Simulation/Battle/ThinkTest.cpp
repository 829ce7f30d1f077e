// The unit's decision cascade: which step decides, what it queues and how
// long the unit then waits; the carried unit; the skill step and cool time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "RunFixture.h"

namespace runtest {
namespace {

using BtlServer::ChrParam;

// A battle cell of team B seen from team B's own side.
IXYH ownB(int battleX, int y) { return IXYH(RunFixture::kWidth - 1 - battleX, y, 0); }

// Looks for one exact name anywhere in the list, so a case still passes when its events send other
// commands too.
bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The tests read the deciding step from lastThinkResult: 1 dead or erased, 2 waiting, 3 duel, 4 no
// record, 5 special hold, 6 fox change, 8 take-off, 10 attack, 11 shot, 13 ordered shot, 14 enemy
// in the search area, 15 normal way, 0 when no step acted. Renumbering a step breaks the
// expectations in the whole file.
class ThinkTest : public RunFixture {};

TEST_F(ThinkTest, TheFirstStepThatAppliesDecides) {
    struct Case {
        const char* why;
        int unit;
        std::function<void(ThinkTest&, ChrParam*)> setup;
        int code;
        int wait;           // thinkWaitFrame afterwards, -1 not checked
        const char* command;  // sent when the queued events ran, "" none expected
    };
    // The unit stands at x 4, so the enemy's battle x picks the step. For melee, x 5 is one cell
    // ahead and in reach, while x 8 is four ahead, beyond the reach of two but inside the search
    // cells. For the shooter, x 7 is three ahead, within its four. Setups run after placing, so
    // they can overwrite the zeroed wait or the unit's ID.
    const Case cases[] = {
        {"dead", kMelee, [](ThinkTest&, ChrParam* c) { c->hp = 0; }, 1, 0, ""},
        {"erased", kMelee, [](ThinkTest&, ChrParam* c) { c->eraseFlag = true; }, 1, 0, ""},
        {"still waiting", kMelee, [](ThinkTest&, ChrParam* c) { c->thinkWaitFrame = 5; }, 2, 4, ""},
        {"no record", kMelee, [](ThinkTest&, ChrParam* c) { c->unitID = 4242; }, 4, 60, ""},
        {"waits in a duel that is not ready", kMelee, [](ThinkTest&, ChrParam* c) { c->duelPartnerChrID = 77; }, 3,
         0, ""},
        {"special hold", kMelee,
         [](ThinkTest&, ChrParam* c) {
             c->thinkSpecial = true;
             c->thinkSpecialWaitFrame = 33;
         },
         5, 33, ""},
        {"fox change ends", kMelee, [](ThinkTest&, ChrParam* c) { c->foxFrame = -1; }, 6, 0, ""},
        {"a flyer on land takes off", kFlyer, [](ThinkTest&, ChrParam*) {}, 8, 120, "wlk"},
        {"enemy in reach: melee", kMelee,
         [](ThinkTest& t, ChrParam*) { t.place(kUserB, kTurret, ownB(5, 2)); }, 10, 120, "atk"},
        {"enemy in shot range", kShooter,
         [](ThinkTest& t, ChrParam*) { t.place(kUserB, kTurret, ownB(7, 2)); }, 11, 120, "atk"},
        {"an ordered shot", kUserShooter,
         [](ThinkTest&, ChrParam* c) { c->userShots.push_back({IXYH(9, 2, 0), kUserA}); }, 13, 120, "atk"},
        {"enemy in the search area", kMelee,
         [](ThinkTest& t, ChrParam*) { t.place(kUserB, kTurret, ownB(8, 2)); }, 14, -1, "wlk"},
        {"nothing around: the normal way", kMelee, [](ThinkTest&, ChrParam*) {}, 15, -1, "wlk"},
        {"a Gat's debuff stops attack and walk", kMelee,
         [](ThinkTest& t, ChrParam* c) {
             t.place(kUserB, kTurret, ownB(5, 2));
             c->debuffGatsChrID = 99;
         },
         0, 20, ""},
        {"the cannon neither attacks nor walks", kCannon, [](ThinkTest&, ChrParam*) {}, 0, -1, ""},
    };
    for (const Case& c : cases) {
        // A new world per case keeps the enemies of one case out of the next. The room is shared,
        // and runEvents() below empties its queue before the world is replaced.
        world = makeWorld();
        host.clearSentServerCmds();
        ChrParam* chr = place(kUserA, c.unit, IXYH(4, 2, 0));
        ASSERT_NE(chr, nullptr);
        c.setup(*this, chr);
        const unsigned id = chr->getChrID();
        chr->think();
        EXPECT_EQ(chr->lastThinkResult, c.code) << c.why;
        if (c.wait >= 0) {
            EXPECT_EQ(chr->thinkWaitFrame, c.wait) << c.why;
        }
        const std::vector<std::string> sent = runEvents();
        if (*c.command) {
            EXPECT_TRUE(contains(sent, c.command)) << c.why;
        } else {
            EXPECT_TRUE(sent.empty()) << c.why << ": " << (sent.empty() ? "" : sent[0]);
        }
        // Deciding and running the events must leave the unit registered, even with hp 0 or the
        // erase flag set; removal is a separate step.
        ASSERT_NE(world->getObject(id), nullptr) << c.why;
    }
}

// The check for a dead unit has to come before the countdowns. Were it placed after them, the
// three values set here would each drop by one.
TEST_F(ThinkTest, ADeadUnitMovesNoCounter) {
    ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
    chr->hp = 0;
    chr->foxFrame = 5;
    chr->staggerFrame = 3;
    chr->thinkWaitFrame = 7;
    EXPECT_EQ(chr->thinkForBattle(), 1);
    EXPECT_EQ(chr->foxFrame, 5);
    EXPECT_EQ(chr->staggerFrame, 3);
    EXPECT_EQ(chr->thinkWaitFrame, 7);
}

TEST_F(ThinkTest, TheFrameOnWhichTheWaitRunsOutDecides) {
    ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
    // The wait goes from 2 to 1 and gives result 2, then from 1 to 0 and decides in that same
    // call. The stagger counter runs along with it, so it also ends at 0.
    chr->thinkWaitFrame = 2;
    chr->staggerFrame = 2;
    EXPECT_EQ(chr->thinkForBattle(), 2);
    EXPECT_EQ(chr->thinkForBattle(), 15) << "wait 1 reaches 0 and the cascade runs";
    EXPECT_EQ(chr->staggerFrame, 0);
}

TEST_F(ThinkTest, ALongWaitRewritesTheBodyEveryThirtyFirstFrame) {
    ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
    // The 31 counted calls leave 69 frames of this wait, so the cascade never runs and only the
    // counter for rewriting the body is under test.
    chr->thinkWaitFrame = 100;
    for (int i = 0; i < 30; ++i) chr->thinkForBattle();
    EXPECT_EQ(chr->waitCollisionCounter, 30);
    chr->thinkForBattle();
    EXPECT_EQ(chr->waitCollisionCounter, 0) << "past the interval the body is written and the count restarts";
    chr->heldState = 1;
    chr->thinkForBattle();
    EXPECT_EQ(chr->waitCollisionCounter, 0) << "a held unit does not count";
}

TEST_F(ThinkTest, TheSpecialHoldEndsWithItsDamageAndClearsItsValues) {
    ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
    const int before = chr->hp;
    chr->thinkSpecial = true;
    chr->thinkSpecialDamage = 1500;
    // With a hold of 0 frames the unit's wait stays 0, whereas the cascade table's hold of 33 is
    // copied into it. Flag, damage and frames are all cleared afterwards, so a later hold starts
    // from nothing.
    chr->thinkSpecialWaitFrame = 0;
    EXPECT_EQ(chr->thinkForBattle(), 5);
    EXPECT_LT(chr->hp, before) << "the damage is taken once the hold is lifted";
    EXPECT_EQ(chr->thinkWaitFrame, 0) << "no wait given, none set";
    EXPECT_FALSE(chr->thinkSpecial);
    EXPECT_EQ(chr->thinkSpecialDamage, 0);
    EXPECT_EQ(chr->thinkSpecialWaitFrame, 0);
}

TEST_F(ThinkTest, AWalkingFlyerTakesOffOnceInTenDecisions) {
    int takeoffs = 0;
    const int decisions = 400;
    for (int i = 0; i < decisions; ++i) {
        world = makeWorld();
        ChrParam* chr = place(kUserA, kWalkFlyer, IXYH(4, 2, 0));
        chr->think();
        if (chr->lastThinkResult == 8) ++takeoffs;
        // The queued take-off belongs to the world that the next round replaces, so it is dropped
        // unrun.
        room.releaseAllEvent();
    }
    // One in ten of 400 decisions is about 40 take-offs; the bounds accept 21 to 79. The seed set
    // in SetUp makes the count repeatable.
    EXPECT_GT(takeoffs, decisions / 20);
    EXPECT_LT(takeoffs, decisions / 5);

    world = makeWorld();
    ChrParam* flyer = place(kUserA, kFlyer, IXYH(4, 2, 0));
    flyer->think();
    ASSERT_EQ(flyer->lastThinkResult, 8);
    // think() only queues the take-off. Running the event is what sets the flying flag and lifts
    // the unit from height 0 to 3.
    runEvents();
    EXPECT_TRUE(flyer->flying);
    EXPECT_EQ(flyer->getMyIPos(), IXYH(4, 2, 3));
    flyer->thinkWaitFrame = 0;
    flyer->think();
    EXPECT_NE(flyer->lastThinkResult, 8) << "in the air it does not take off again";
}

TEST_F(ThinkTest, BuildingsOnlySetTheSkillCancelAndKindThirtyThreeLeavesThem) {
    struct Case {
        int unit;
        int code;
        bool cancel;
    };
    // Only a building stands ahead. The plain melee unit attacks it but gives up its skill, kind
    // 20 attacks and keeps the skill, and kind 33 does not attack: it goes the normal way, with
    // the cancel flag still set.
    const Case cases[] = {{kMelee, 10, true}, {kSkillMelee, 10, false}, {kNoBuildingMelee, 15, true}};
    for (const Case& c : cases) {
        world = makeWorld();
        ChrParam* chr = place(kUserA, c.unit, IXYH(4, 2, 0));
        building(2, IXYH(5, 2, 0));
        chr->think();
        EXPECT_EQ(chr->lastThinkResult, c.code) << c.unit;
        EXPECT_EQ(chr->skillCancel, c.cancel) << c.unit;
        room.releaseAllEvent();
    }
}

TEST_F(ThinkTest, AnEnemyUnitBesideABuildingKeepsTheSkill) {
    ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
    building(2, IXYH(5, 1, 0));
    place(kUserB, kTurret, ownB(5, 2));
    chr->think();
    EXPECT_EQ(chr->lastThinkResult, 10);
    EXPECT_FALSE(chr->skillCancel);
}

TEST_F(ThinkTest, KindTenShootsOnlyInBerserkMode) {
    for (bool berserk : {false, true}) {
        world = makeWorld();
        ChrParam* chr = place(kUserA, kBerserkShooter, IXYH(4, 2, 0));
        place(kUserB, kTurret, ownB(7, 2));
        chr->berserkMode = berserk;
        chr->think();
        // One comparison serves both rounds: the result must be 11 in berserk mode and anything
        // but 11 outside it. The message prints the code actually reached.
        EXPECT_EQ(chr->lastThinkResult == 11, berserk) << berserk << " gave " << chr->lastThinkResult;
        room.releaseAllEvent();
    }
}

// Each wait is half of frmWait, rounded down, plus a random 1 to 9. With nine possible values, 300
// draws are ample to meet both ends, which the exact checks on low and high rely on.
TEST_F(ThinkTest, AUnitThatNeitherWalksNorFliesSpreadsItsWaits) {
    // frmWait 9: from 9/2 + 1 = 5 to 9/2 + 9 = 13.
    int low = 1000, high = -1;
    for (int i = 0; i < 300; ++i) {
        ChrParam* chr = place(kUserA, kTurret, IXYH(4, i % kDepth, 0));
        chr->think();
        ASSERT_EQ(chr->lastThinkResult, 0);
        low = std::min(low, chr->thinkWaitFrame);
        high = std::max(high, chr->thinkWaitFrame);
        // Erasing each unit after its one decision keeps the field from filling up over the 300
        // rounds. The pointer must not be used after the removal.
        chr->eraseFlag = true;
        world->removeEnableEraseObject();
    }
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 13);
}

TEST_F(ThinkTest, ACarriedUnitFollowsItsCarrierInsideTheField) {
    struct Case {
        unsigned carrierUser;
        int carrierOwnX;
        int childX;  // the child's own x afterwards
    };
    // The carrier's x is brought into the child's own view first and then kept between 3 and 12. A
    // carrier of team B at its own x 7 is at 15 - 7 = 8 for the child; one at x 1 is raised to 3,
    // and one at x 15 is lowered to 12.
    const Case cases[] = {
        {kUserA, 7, 7},                 // same team: taken as is
        {kUserB, 7, kWidth - 1 - 7},    // other team: mirrored
        {kUserA, 1, 3},                 // no nearer than 3
        {kUserA, kWidth - 1, kWidth - 4},  // no further than W - 4
    };
    for (const Case& c : cases) {
        world = makeWorld();
        ChrParam* carrier = place(c.carrierUser, kTurret, IXYH(c.carrierOwnX, 3, 0));
        carrier->thinkWaitFrame = 50;
        ChrParam* child = place(kUserA, kMelee, IXYH(5, 1, 0));
        child->parentChrID = carrier->getChrID();
        // No step of the cascade yields 77, so finding it unchanged proves that the child skipped
        // its decision and did not merely reach result 0.
        child->lastThinkResult = 77;
        child->thinkWaitFrame = 0;
        child->think();
        EXPECT_EQ(child->getMyIPos(), IXYH(c.childX, 3, 0)) << c.carrierUser << " " << c.carrierOwnX;
        EXPECT_EQ(child->lastThinkResult, 77) << "a carried unit does not decide";
        EXPECT_EQ(child->thinkWaitFrame, 0);
        EXPECT_EQ(room.getEventCount(), 0);
    }
}

TEST_F(ThinkTest, ThinkRunsTheTimersFirst) {
    ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
    // The wait of 10 keeps the cascade from deciding, so the changes seen below come from the
    // timers alone. The invincible counter stops at 0 instead of going negative, while the other
    // timer starts again.
    chr->thinkWaitFrame = 10;
    chr->invincibleFrame = 2;
    chr->qsandTimer = 0;
    chr->think();
    EXPECT_EQ(chr->invincibleFrame, 1);
    EXPECT_EQ(chr->qsandTimer, chr->getQsandSlideFrame()) << "a timer run below 0 starts again";
    chr->invincibleFrame = 0;
    chr->think();
    EXPECT_EQ(chr->invincibleFrame, 0);
}

TEST_F(ThinkTest, SlowedUnitsWaitLessAfterUsingASkill) {
    struct Case {
        int wait;
        bool slowed;
        float ratio;
        int after;
    };
    // The product is cut to a whole number: 7 * 1.5 = 10.5 gives 10, so a ratio above 1 lengthens
    // the wait. 1 * 0.5 is cut to 0 and the old wait of 1 stays. Without the slow condition the
    // ratio is ignored.
    const Case cases[] = {
        {120, true, 0.5f, 60}, {120, false, 0.5f, 120}, {120, true, 1.f, 120},
        {1, true, 0.5f, 1},    // a product of 0 is not taken
        {0, true, 0.5f, 0},    {7, true, 1.5f, 10},
    };
    for (const Case& c : cases) {
        world = makeWorld();
        ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
        if (c.slowed) chr->condition.append(DataBase::CONDITION_SLOW, 500, 100);
        chr->slowIntervalRatio = c.ratio;
        chr->thinkWaitFrame = c.wait;
        chr->changeWaitFrameByConditionAfterSkillThink();
        EXPECT_EQ(chr->thinkWaitFrame, c.after) << c.wait << " " << c.slowed << " " << c.ratio;
    }
}

TEST_F(ThinkTest, TheSkillStepFiresWhenItsWaitEndsAndStartsTheCoolTime) {
    ChrParam* chr = place(kUserA, kMelee, IXYH(4, 2, 0));
    chr->coolTime = 50;
    chr->coolTimeCounter = 2;
    chr->skillAction = 20;
    // The first update lowers both the skill wait and the cool time from 2 to 1. The second brings
    // the wait to 0 and fires, which clears the action and sets the counter to the full 50. From
    // the next update on it falls again, to 49.
    chr->setNeoSkillWaitFrame(2);
    EXPECT_FALSE(chr->updateNeoSkill());
    EXPECT_EQ(chr->coolTimeCounter, 1);
    EXPECT_EQ(chr->skillWaitFrame, 1);
    EXPECT_EQ(chr->skillAction, 20);
    EXPECT_TRUE(chr->updateNeoSkill()) << "the plain unit's skill step succeeds";
    EXPECT_EQ(chr->skillAction, 0);
    EXPECT_EQ(chr->coolTimeCounter, 50);
    EXPECT_TRUE(chr->isSkillCoolTime());
    EXPECT_FALSE(chr->updateNeoSkill()) << "nothing pending";
    EXPECT_EQ(chr->coolTimeCounter, 49);

    // A wait of 1 would fire on the very next update, so the erase flag is the only thing that
    // holds this skill back.
    chr->setNeoSkillWaitFrame(1);
    chr->eraseFlag = true;
    EXPECT_FALSE(chr->updateNeoSkill());
    EXPECT_EQ(chr->skillWaitFrame, 1) << "an erased unit keeps its pending skill";
    EXPECT_EQ(chr->coolTimeCounter, 48) << "but its cool time runs";
}

TEST_F(ThinkTest, SkillCountsAndActions) {
    ChrParam* chr = place(kUserA, kSkillMelee, IXYH(4, 2, 0));
    EXPECT_EQ(chr->getNeoSkillAction(), 20);
    chr->skillCount = 2;
    // The count falls from 2 to 1 to 0 and then stays there. This matters because -1 means
    // unlimited: one step below 0 would turn a spent skill into an endless one.
    EXPECT_EQ(chr->decNeoSkillCount(), 1);
    EXPECT_EQ(chr->decNeoSkillCount(), 0);
    EXPECT_EQ(chr->decNeoSkillCount(), 0);
    chr->skillCount = -1;
    EXPECT_EQ(chr->decNeoSkillCount(), -1) << "unlimited stays unlimited";
    chr->OnSkillUse();
    EXPECT_EQ(chr->coolTimeCounter, chr->coolTime);
}

TEST_F(ThinkTest, APinnedParalysisMakesTheStartedAttackOrShotTheParalysedOne) {
    struct Case {
        int unit;
        int enemyX;
        bool paralysed;
        int type;  // the attack-start command's "tp"
    };
    // Paralysed: attack type 4, shot type 6; the plain shot at a unit on the same height is 2.
    const Case cases[] = {{kMelee, 5, true, 4}, {kShooter, 7, true, 6}, {kShooter, 7, false, 2}};
    for (const Case& c : cases) {
        world = makeWorld();
        ChrParam* chr = place(kUserA, c.unit, IXYH(4, 2, 0));
        place(kUserB, kTurret, ownB(c.enemyX, 2));
        // The condition is added before think(), so it is already in force when the attack or shot
        // is chosen and queued. The two kShooter cases differ in nothing else, which ties the
        // change from type 2 to type 6 to the paralysis.
        if (c.paralysed) chr->condition.append(DataBase::CONDITION_PARALY, 500, 100);
        chr->think();
        ASSERT_TRUE(chr->lastThinkResult == 10 || chr->lastThinkResult == 11) << c.unit;
        host.clearSentServerCmds();
        // Runs the events directly instead of through runEvents(), since the test needs the
        // command's JSON and that helper returns only names. Exactly one start is required before
        // its first entry is read.
        room.execAllEvent(world.get());
        const std::vector<Json::Value> starts = host.getSentServerCmds("atk");
        ASSERT_EQ(starts.size(), 1u) << c.unit;
        EXPECT_EQ(starts[0]["tp"].asInt(), c.type) << c.unit << " " << c.paralysed;
    }
}

}  // namespace
}  // namespace runtest
