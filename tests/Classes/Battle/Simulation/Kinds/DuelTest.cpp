// The SamuraiBeetle's duel: the challenge and its five announcements, the
// bonuses from the record, the duel's own time that lets both strike, and
// the three ends.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamSamuraiBeetle.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamSamuraiBeetle;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Checks a duel between a beetle and one ground enemy, from the challenge to each way it can end.
// The tests call the skill gate directly with a list of target IDs, which sets up the whole duel
// at once without a frame. They then end it by damage, by a cancel or by letting its time run out.
// Both units point at each other through duelPartnerChrID, and each ending has to clear that link
// and report its own step.
constexpr int kBeetle = 7900;

class DuelTest : public KindFixture {
protected:
    // The attack and defence are chosen for the bonus sums: 50 percent of 1000 is a whole 500,
    // while 20 percent of 501 is 100.2 and shows the rounding. They are set before the beetle is
    // placed. duelFrames is the only value that differs between the tests.
    ChrParamSamuraiBeetle* fieldBeetle(int duelFrames) {
        useKinds({{kBeetle, 79,
                   "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillPostWaitFrame\":12,\"nskillParam1\":50,"
                   "\"nskillParam2\":20,\"nskillParam3\":3,\"nskillFrame\":" +
                       std::to_string(duelFrames),
                   "\"frmAtkInter\":20"}});
        info(kUserA, kBeetle)->overwriteAtk(1000);
        info(kUserA, kBeetle)->overwriteDef(501);
        return static_cast<ChrParamSamuraiBeetle*>(place(kUserA, kBeetle, IXYH(10, 5, 0)));
    }
    const DataBase::UnitInfo* beetleInfo() { return info(kUserA, kBeetle); }
    // The duel's lines without their frames.
    Lines steps() const {
        Lines out;
        // Cuts just before "nskl", dropping the frame number and the space, since these tests care
        // about the order of the steps and not their frames.
        for (const std::string& line : skillSteps(79, 0)) out.push_back(line.substr(line.find(" nskl") + 1));
        return out;
    }
};

TEST_F(DuelTest, TheFirstGroundTargetIsChallengedWithFiveStepsAndTheBonusesOfTheRecord) {
    ChrParamSamuraiBeetle* beetle = fieldBeetle(300);
    ChrParam* flyer = placeEnemy(kSkyTarget, 11, 5, 3);
    ChrParam* enemy = placeEnemy(kTarget, 12, 6);
    // Set apart from the maximum, so that step 2 would show it if the two values were swapped or
    // the maximum sent twice.
    enemy->hp = 700;
    // The flyer comes first in the list, so picking simply the first entry would fail here.
    ASSERT_TRUE(beetle->think_UseSkillWithAttackCancel(beetleInfo(), {flyer->getChrID(), enemy->getChrID()}));
    collect();
    const std::string id = std::to_string(enemy->getChrID());
    const std::string hp = std::to_string(beetle->hp);
    const std::string maxHp = std::to_string(beetle->getMaxHp());
    const std::string enemyMax = std::to_string(enemy->getMaxHp());
    // The order is part of the check: hit points of the beetle, then of the enemy, then both
    // cells, and the partner's ID last. The enemy's cell is given as the beetle sees it, 12, 6.
    EXPECT_EQ(steps(), (Lines{"nskl 79 1 " + hp + " " + maxHp, "nskl 79 2 700 " + enemyMax, "nskl 79 8 10 5",
                              "nskl 79 9 12 6", "nskl 79 3 " + id + " 0"}));
    EXPECT_EQ(beetle->duelPartnerChrID, enemy->getChrID());
    EXPECT_EQ(enemy->duelPartnerChrID, beetle->getChrID());
    EXPECT_EQ(flyer->duelPartnerChrID, 0u);
    EXPECT_EQ(beetle->plsAtk, 500);
    EXPECT_EQ(beetle->plsDef, 101) << "ceil(501 x 0.2)";
    EXPECT_EQ(enemy->thinkWaitFrame, 12);
    EXPECT_EQ(beetle->getDuelHitFrame(beetleInfo()), 3);
    EXPECT_EQ(cellOf(enemy), 0u) << "both leave the grid";
    EXPECT_EQ(cellOf(beetle), 0u);
    EXPECT_TRUE(enemy->isDuelTimeUp()) << "the partner may strike while the beetle's time runs";
    EXPECT_FALSE(enemy->isTargetOfAttack(0)) << "no one else may";
}

TEST_F(DuelTest, WithoutAGroundTargetThereIsNoDuel) {
    ChrParamSamuraiBeetle* beetle = fieldBeetle(300);
    ChrParam* flyer = placeEnemy(kSkyTarget, 11, 5, 3);
    EXPECT_FALSE(beetle->think_UseSkillWithAttackCancel(beetleInfo(), {flyer->getChrID()}));
    EXPECT_EQ(beetle->duelTimer, ChrParamSamuraiBeetle::kNoDuel);
    EXPECT_FALSE(beetle->isDuelTimeUp());
}

TEST_F(DuelTest, TheEnemyFallingEndsItWithStep5AndTheBonusesGoBack) {
    ChrParamSamuraiBeetle* beetle = fieldBeetle(300);
    ChrParam* enemy = placeEnemy(kTarget, 12, 5);
    ASSERT_TRUE(beetle->think_UseSkillWithAttackCancel(beetleInfo(), {enemy->getChrID()}));
    // Ten more than the enemy has left, so it falls inside this call. The duel ends there too,
    // which is why the step can be read without running a frame.
    enemy->damageWithDmgType(enemy->hp + 10, Battle::DMG_TYPE_NORMAL, false, beetle->getChrID(), 0, false);
    collect();
    EXPECT_EQ(steps().back(), "nskl 79 5 0 0");
    EXPECT_EQ(beetle->plsAtk, 0);
    EXPECT_EQ(beetle->plsDef, 0);
    EXPECT_EQ(beetle->duelTimer, ChrParamSamuraiBeetle::kNoDuel);
    EXPECT_EQ(beetle->duelPartnerChrID, 0u);
    EXPECT_EQ(beetle->thinkWaitFrame, 12);
}

TEST_F(DuelTest, TheBeetleFallingEndsItWithStep6AndACancelOfEitherWithStep7) {
    // 0: the beetle falls; 1: it is cancelled; 2: its partner is.
    for (int c = 0; c < 3; ++c) {
        // Each pass starts with a new beetle and a new enemy, as the one before left its duel
        // ended and, in pass 0, its beetle fallen.
        ChrParamSamuraiBeetle* beetle = fieldBeetle(300);
        ChrParam* enemy = placeEnemy(kTarget, 12, 5);
        ASSERT_TRUE(beetle->think_UseSkillWithAttackCancel(beetleInfo(), {enemy->getChrID()}));
        if (c == 0) beetle->damageWithDmgType(beetle->hp + 1, Battle::DMG_TYPE_NORMAL, false, 0, 0, false);
        if (c == 1) beetle->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
        if (c == 2) enemy->cancelAllAction(BtlServer::CANCEL_TYPE_NONE);
        collect();
        EXPECT_EQ(steps().back(), c == 0 ? "nskl 79 6 0 0" : "nskl 79 7 0 0") << c;
        EXPECT_EQ(enemy->duelPartnerChrID, 0u) << c;
        // Whichever way it ends, the partner gets the post-wait of 12 frames from the beetle's
        // record.
        EXPECT_EQ(enemy->thinkWaitFrame, 12) << c;
    }
}

TEST_F(DuelTest, TheDuelsTimeLetsTheBeetleStrikeAndItsEndHurtsNeither) {
    ChrParamSamuraiBeetle* beetle = fieldBeetle(60);
    ChrParam* enemy = placeEnemy(kTarget, 12, 5);
    enemy->skillCount = 0;
    ASSERT_TRUE(beetle->think_UseSkillWithAttackCancel(beetleInfo(), {enemy->getChrID()}));
    // Emptied only after the challenge, which needs a use itself. With none left, neither unit can
    // start a skill during the time being measured, so the hits seen are ordinary strikes.
    beetle->skillCount = 0;
    const int enemyStart = enemy->hp;
    frames(59);
    EXPECT_LT(enemy->hp, enemyStart) << "the beetle strikes its partner";
    // 60 - 59 leaves one frame. The last notice is still step 3, so nothing has been announced
    // about an end yet.
    EXPECT_EQ(beetle->duelTimer, 1);
    EXPECT_EQ(steps().back(), "nskl 79 3 " + std::to_string(enemy->getChrID()) + " 0");
    frame();
    // The time is up but the two are still linked. From here the partner may no longer strike, and
    // the duel waits for the beetle to close it.
    EXPECT_EQ(beetle->duelTimer, 0);
    EXPECT_FALSE(enemy->isDuelTimeUp()) << "the partner strikes no more";
    // The beetle's next duel think, after its attack wait, ends the duel.
    int enemyBefore = enemy->hp;
    int beetleBefore = beetle->hp;
    // The beetle attacks every 20 frames, so 30 are enough to reach its next decision. Both hit
    // points are stored before each frame, so after the loop they hold the values from just before
    // the frame that ended the duel, and the checks below compare that one frame.
    for (int i = 0; i < 30 && beetle->duelPartnerChrID != 0; ++i) {
        enemyBefore = enemy->hp;
        beetleBefore = beetle->hp;
        frame();
    }
    EXPECT_EQ(steps().back(), "nskl 79 7 0 0");
    EXPECT_EQ(beetle->duelTimer, ChrParamSamuraiBeetle::kNoDuel);
    EXPECT_EQ(beetle->duelPartnerChrID, 0u);
    EXPECT_EQ(enemy->duelPartnerChrID, 0u);
    EXPECT_EQ(enemy->hp, enemyBefore);
    EXPECT_EQ(beetle->hp, beetleBefore);
}

}  // namespace
