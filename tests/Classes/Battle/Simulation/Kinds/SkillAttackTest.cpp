// The kinds whose skill rides on a normal attack (Amazones, Devil, Goblin,
// Griffin) or on the damage they take (Clab, GiantBaby). Frames are counted
// from the frame in which the attack was decided, or the damage taken.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamGiantBaby.h"
#include "KindFixture.h"

namespace {

using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Unit ids, not kind numbers: useKinds below pairs each with its kind, and skillSteps is asked by
// the kind, so the Devil is placed as 2900 and looked up as 29.
constexpr int kAmazones = 4100;
constexpr int kDevil = 2900;
constexpr int kGoblin = 2000;
constexpr int kGriffin = 2800;
constexpr int kClab = 3000;
constexpr int kGiantBaby = 8000;
// A plain melee fighter.
constexpr int kMelee = 500;

// A skill attack whose hit falls 3 frames after the attack starts, by an
// attacker that decides again a while after it.
constexpr const char* kAtAttack = "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillStartFrame\":3";
// The interval of 60 outlasts the frames these tests run after a decision, so one attack is under
// observation at a time.
constexpr const char* kAttacker = "\"frmAtkInter\":60";
// Trigger 2 is the one that answers damage, against 1 for an attack; 100 percent takes chance out
// of the result.
constexpr const char* kWhenHit = "\"nskillWhen\":2,\"nskillPercent\":100";

// Shares one table of skill records among the tests below. The expected numbers in each test come
// straight from these records, so changing a value in SetUp means recomputing the lines that quote
// it.
class SkillAttackTest : public KindFixture {
protected:
    // The base SetUp has to come first, since the kinds and the bullet record are added to what it
    // prepares.
    void SetUp() override {
        KindFixture::SetUp();
        useKinds({{kAmazones, 41,
                   std::string(kAtAttack) +
                       ",\"nskillFrame\":4,\"nskillParam1\":3,\"nskillParam2\":50,\"nskillParam3\":200,"
                       "\"nskillPostWaitFrame\":15",
                   kAttacker},
                  {kDevil, 29, std::string(kAtAttack) + ",\"nskillPostInvFrame\":20,\"nskillPostWaitFrame\":12",
                   kAttacker},
                  {kGoblin, 20, std::string(kAtAttack) + ",\"nskillKeenEffect\":50,\"nskillAtkScale\":100", kAttacker},
                  {kGriffin, 28, std::string(kAtAttack) + ",\"nskillBulletType\":15",
                   std::string(kAttacker) + ",\"searchRect\":[{\"lv\":0,\"tbl\":\"..ccccc|*AASSSS|..ccccc\"}]"},
                  {kClab, 30, std::string(kWhenHit) + ",\"nskillParam1\":300,\"nskillParam2\":500"},
                  {kGiantBaby, 80,
                   std::string(kWhenHit) +
                       ",\"nskillParam1\":2,\"nskillParam2\":1,\"nskillParam3\":10,\"nskillParam4\":25,"
                       "\"nskillParam6\":7,\"nskillAtkScale\":100,\"nskillPostWaitFrame\":5"},
                  {kMelee, 5, ""}});
        // Bullet 15 is the one the Griffin's nskillBulletType names. A failed parse stops the test
        // here instead of showing up later as a shot that did not come.
        ASSERT_TRUE(
            master()->mMasterBulletArray.initWithJsonText("{\"ParamArray\":[{\"bltID\":15,\"bltSpeed\":10}]}"));
    }
    // The kind at (10, 4), deciding in the next frame.
    BtlServer::ChrParam* fighter(int unitID) { return place(kUserA, unitID, IXYH(10, 4, 0)); }
    // A kind that takes its hits without deciding anything itself.
    BtlServer::ChrParam* sitter(int unitID) {
        // Such a wait cannot run out within the 30 frames at most that a test here runs, so the
        // unit's state changes through the calls the test makes and the skill they start.
        BtlServer::ChrParam* unit = fighter(unitID);
        unit->thinkWaitFrame = 1000000;
        unit->lastThinkResult = 0;
        return unit;
    }
    // Runs the one frame in which a freshly placed unit makes its decision and returns that
    // frame's number. Tests use it as zero, so a hit due 3 frames after the attack starts is
    // logged as "3 ..." and is reached by frames(3).
    int decide() {
        frame();
        return world->getCurrentFrame();
    }
    // Works out the expected damage from the unit's own attack power, so the tests hold for any
    // base value. The scaling is done on a local copy, which leaves the unit's power as it was,
    // and the result is text because it is pasted into a log line.
    std::string atkPercent(const BtlServer::ChrParam* unit, int percent) const {
        DataBase::PowerParam p = unit->getPowAtk();
        p.scaleWithPercent(percent);
        return std::to_string(p.calculated);
    }
    // Keeps the hits of one frame. Every log line starts with its frame relative to `from`, and
    // std::stoi stops at the first space, so "3 120 2" reads as 3.
    Lines hitsAt(unsigned chrID, int from, int frame) const {
        Lines out;
        for (const std::string& hit : hitsOf(chrID, from)) {
            if (std::stoi(hit) == frame) out.push_back(hit);
        }
        return out;
    }
};

// The four enemies bracket the struck area from the Amazones' cell at (10, 4): x 16 is inside and
// x 17 outside, and three rows towards larger y is inside while three rows towards smaller y is
// not.
TEST_F(SkillAttackTest, AnAmazonesSkillAttackOpensACrackAndStrikesAFirstBlowOnTheAreaAhead) {
    BtlServer::ChrParam* amazones = fighter(kAmazones);
    auto* first = recorderEnemy(kTarget, 11, 4);
    auto* aside = recorderEnemy(kTarget, 16, 7);
    auto* beyond = recorderEnemy(kTarget, 17, 4);
    auto* above = recorderEnemy(kTarget, 12, 1);
    const int from = decide();
    frames(3);
    // 4 frames a cell over 3 cells and the start cell.
    EXPECT_EQ(linesOf("cdf", from), (Lines{"3 cdf 1 16 14 4 0"}));
    // The 50 is nskillParam2, the percentage of the first blow; the 200 of nskillParam3 does not
    // show in this frame.
    const Lines blow{"3 " + atkPercent(amazones, 50) + " 2"};
    EXPECT_EQ(hitsAt(first->getChrID(), from, 3), blow) << "the first blow alone: the attack itself does no damage";
    EXPECT_EQ(hitsAt(aside->getChrID(), from, 3), blow) << "three rows towards larger y";
    EXPECT_TRUE(hitsOf(beyond->getChrID(), from).empty());
    EXPECT_TRUE(hitsOf(above->getChrID(), from).empty());
    // The wait is the skill's own nskillPostWaitFrame, which has taken the place of the attack
    // interval of 60. It is read in the frame of the hit, before any of it is counted down.
    EXPECT_EQ(amazones->thinkWaitFrame, 15);
}

TEST_F(SkillAttackTest, ADevilsSkillTouchKillsTheEnemyAtOnceWithoutDamage) {
    BtlServer::ChrParam* devil = fighter(kDevil);
    // The id is kept instead of the pointer because the enemy is taken out of the world during the
    // test, and a pointer to it could not be used afterwards.
    const unsigned enemy = recorderEnemy(kTarget, 11, 4)->getChrID();
    const int from = decide();
    frames(3);
    EXPECT_EQ(world->getObject(enemy), nullptr) << "dead and taken out";
    // The death leaves no hit line, so it cannot be mistaken for a very large blow.
    EXPECT_TRUE(hitsOf(enemy, from).empty());
    EXPECT_EQ(skillSteps(29, from), (Lines{"3 nskl 29 1000 0 0"}));
    EXPECT_EQ(devil->invincibleFrame, 20);
    EXPECT_EQ(devil->thinkWaitFrame, 12);
}

// The step reports the 50 of nskillKeenEffect together with the id of the enemy robbed. The hit
// list is compared whole, which shows a single blow at the skill's 100 percent and no normal blow
// beside it.
TEST_F(SkillAttackTest, AGoblinsSkillAttackStealsKeenFromTheEnemyItHits) {
    BtlServer::ChrParam* goblin = fighter(kGoblin);
    auto* enemy = recorderEnemy(kTarget, 11, 4);
    const int from = decide();
    frames(3);
    EXPECT_EQ(skillSteps(20, from), (Lines{"3 nskl 20 50 " + std::to_string(enemy->getChrID()) + " 0"}));
    EXPECT_EQ(hitsOf(enemy->getChrID(), from), (Lines{"3 " + atkPercent(goblin, 100) + " 0"}));
}

// The castle stands in the far corner and the Goblin two cells short of it on the same row. One
// frame is enough, because the choice of a skill attack is made with the decision and not with the
// hit.
TEST_F(SkillAttackTest, AGoblinsAttackOnABuildingMayBeASkillAttackToo) {
    BtlServer::BuildingParam* castle = BtlServer::BuildingParam::createCastle(world.get(), 2, 1, 1, 1, 0, true);
    world->pushBackObject(castle);
    castle->setMyPosAndCollision(IXYH(kWidth - 1, kDepth - 1, 0));
    BtlServer::ChrParam* goblin = place(kUserA, kGoblin, IXYH(kWidth - 3, kDepth - 1, 0));
    decide();
    EXPECT_TRUE(goblin->attackSkill);
    EXPECT_FALSE(goblin->skillCancel);
}

// Both enemies are ground units. The one at x 11 gives the Griffin something to attack, while the
// whirlwind, bullet 15, is sent at the one at x 14; skillCancel is set although the shot was made.
TEST_F(SkillAttackTest, AGriffinWithNoFlyerInReachStillBlowsItsGroundWhirlwindAndMarksTheCancel) {
    BtlServer::ChrParam* griffin = fighter(kGriffin);
    recorderEnemy(kTarget, 11, 4);
    auto* shotTarget = recorderEnemy(kTarget, 14, 4);
    const int from = decide();
    frames(3);
    EXPECT_EQ(linesOf("shtU", from), (Lines{"3 shtU 15 " + std::to_string(shotTarget->getChrID())}));
    EXPECT_TRUE(griffin->skillCancel);
    EXPECT_TRUE(hits.empty()) << "the attack itself does no damage";
}

// One blow of 400 and what should come of it. Both shares in the Clab's record are in thousandths:
// 300 lets 400 x 0.3 = 120 through, and 500 returns 400 x 0.5 = 200. The counter is taken from the
// full blow; half of the softened 120 would be 60.
struct ClabCase {
    const char* name;
    int hp;
    int attacker;  // kMelee or the plain target (no melee)
    bool attackerSkill;
    int hpAfter;
    int counter;  // damage the attacker takes back
};

class ClabTest : public SkillAttackTest, public ::testing::WithParamInterface<ClabCase> {};

TEST_P(ClabTest, AMeleeBlowIsSoftenedAndStruckBackUnlessItKills) {
    const ClabCase c = GetParam();
    BtlServer::ChrParam* clab = sitter(kClab);
    BtlServer::ChrParam* attacker = placeEnemy(c.attacker, 11, 4);
    // The attacker must not decide either, or its own attack would mix with the blow dealt by
    // hand.
    attacker->thinkWaitFrame = 1000000;
    // The flag is set directly, as if the attacker were in the middle of a skill attack, which is
    // the case the Clab does not answer.
    attacker->attackSkill = c.attackerSkill;
    clab->hp = c.hp;
    const int attackerHp = attacker->hp;
    const int from = world->getCurrentFrame();
    collect();
    // The attacker's id goes with the blow, since the Clab judges that unit and strikes back at
    // it.
    clab->damageWithDmgType(400, Battle::DMG_TYPE_NORMAL, false, attacker->getChrID(), 0, true);
    // No frame runs in this test, so the lines sent by the blow are gathered by hand, and the step
    // carries frame 0.
    collect();
    EXPECT_EQ(clab->hp, c.hpAfter) << c.name;
    EXPECT_EQ(attackerHp - attacker->hp, c.counter) << c.name;
    // The skill step goes out together with the counter. A blow that kills through the softening
    // sends neither.
    EXPECT_EQ(skillSteps(30, from), c.counter > 0 ? Lines{"0 nskl 30 0 0 0"} : Lines{}) << c.name;
}

// The first two cases differ in the Clab's health alone: 120 is more than 100, so it dies with its
// health at 0 and not below, while 200 leaves 80. The last two show 1000 - 400 = 600, the blow
// unsoftened.
INSTANTIATE_TEST_SUITE_P(
    Blows, ClabTest,
    ::testing::Values(ClabCase{"a melee 400 on 100 HP: 120 kills, nothing back", 100, kMelee, false, 0, 0},
                      ClabCase{"a melee 400 on 200 HP: 120 taken, 200 back", 200, kMelee, false, 80, 200},
                      ClabCase{"a ranged blow: all of it", 1000, kindtest::KindFixture::kTarget, false, 600, 0},
                      ClabCase{"a skill attack: all of it", 1000, kMelee, true, 600, 0}));

TEST_F(SkillAttackTest, AGiantBabyHitStartsCryingAndWailsAroundItself) {
    // The cast is unchecked and relies on kind 80 building a ChrParamGiantBaby; with another kind
    // number in SetUp the behaviour would be undefined.
    auto* baby = static_cast<BtlServer::ChrParamGiantBaby*>(sitter(kGiantBaby));
    auto* near = recorderEnemy(kTarget, 12, 4);
    auto* far = recorderEnemy(kTarget, 14, 4);
    const int from = world->getCurrentFrame();
    baby->damageWithDmgType(100, Battle::DMG_TYPE_NORMAL, false, 0, 0, true);
    // The hit alone sets this state, before any frame has run; the step that announces the crying
    // follows in frame 1.
    EXPECT_EQ(baby->cryingState, BtlServer::ChrParamGiantBaby::kCryHit);
    frames(30);
    // Crying lasts the 10 frames of nskillParam3, from frame 1 to the wail in frame 11. The 7 and
    // 2 in the wail's step are nskillParam6 and nskillParam1.
    EXPECT_EQ(skillSteps(80, from), (Lines{"1 nskl 80 2 0 0", "11 nskl 80 3 7 2"}));
    // The blow lands 14 frames after the wail's step, on the enemy two cells away; the one four
    // cells away is out of reach.
    EXPECT_EQ(hitsOf(near->getChrID(), from), (Lines{"25 " + atkPercent(baby, 100) + " 14"}));
    EXPECT_TRUE(hitsOf(far->getChrID(), from).empty());
    EXPECT_EQ(baby->cryingState, BtlServer::ChrParamGiantBaby::kCryNone);
}

// The two later blows add up to exactly a quarter of the maximum, rounded down. The 100 that
// started the crying is not counted: with it, the first of them would already have gone past the
// limit.
TEST_F(SkillAttackTest, AGiantBabyHurtByAQuarterOfItsHealthWhileCryingStopsAndDoesNotWail) {
    auto* baby = static_cast<BtlServer::ChrParamGiantBaby*>(sitter(kGiantBaby));
    auto* near = recorderEnemy(kTarget, 12, 4);
    const int from = world->getCurrentFrame();
    baby->damageWithDmgType(100, Battle::DMG_TYPE_NORMAL, false, 0, 0, true);
    // Three frames are past the start of the crying in frame 1 and well before the wail in frame
    // 11.
    frames(3);
    ASSERT_EQ(baby->cryingState, BtlServer::ChrParamGiantBaby::kCryCrying);
    baby->damageWithDmgType(baby->getMaxHp() / 4 - 1, Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
    EXPECT_EQ(baby->cryingState, BtlServer::ChrParamGiantBaby::kCryCrying) << "just short of a quarter";
    baby->damageWithDmgType(1, Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
    // Runs beyond frame 25, where an unbroken cry would have struck the enemy, so the empty hit
    // list means the wail was stopped.
    frames(30);
    EXPECT_EQ(skillSteps(80, from), (Lines{"1 nskl 80 2 0 0", "3 nskl 80 4 0 0"}));
    EXPECT_TRUE(hitsOf(near->getChrID(), from).empty());
}

// The first cancel finds the baby calm, the second finds it just hit, and both send step 5. The
// second also drops the crying before its first frame, so no step 2 appears in the 20 frames that
// follow.
TEST_F(SkillAttackTest, EveryCancelOfAGiantBabySendsItsCancelStepCryingOrNot) {
    auto* baby = static_cast<BtlServer::ChrParamGiantBaby*>(sitter(kGiantBaby));
    const int from = world->getCurrentFrame();
    baby->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
    baby->damageWithDmgType(100, Battle::DMG_TYPE_NORMAL, false, 0, 0, true);
    baby->cancelAllAction(BtlServer::CANCEL_TYPE_STONE);
    frames(20);
    EXPECT_EQ(skillSteps(80, from), (Lines{"0 nskl 80 5 0 0", "0 nskl 80 5 0 0"}));
    EXPECT_EQ(baby->cryingState, BtlServer::ChrParamGiantBaby::kCryNone);
}

// Turning the hold on, turning it off and the death are three chances to send step 5, and exactly
// two lines are expected. The death still resets the crying state, but without a message.
TEST_F(SkillAttackTest, ABatsHoldEndsTheCryingWithItsCancelStepAndDeathEndsItQuietly) {
    auto* baby = static_cast<BtlServer::ChrParamGiantBaby*>(sitter(kGiantBaby));
    const int from = world->getCurrentFrame();
    baby->setDebuffBat(true);
    EXPECT_TRUE(baby->debuffBat);
    baby->setDebuffBat(false);
    baby->damageWithDmgType(100, Battle::DMG_TYPE_NORMAL, false, 0, 0, true);
    ASSERT_EQ(baby->cryingState, BtlServer::ChrParamGiantBaby::kCryHit);
    baby->deadProc();
    EXPECT_EQ(baby->cryingState, BtlServer::ChrParamGiantBaby::kCryNone);
    collect();
    EXPECT_EQ(skillSteps(80, from), (Lines{"0 nskl 80 5 0 0", "0 nskl 80 5 0 0"})) << "the two holds, not the death";
}

}  // namespace
