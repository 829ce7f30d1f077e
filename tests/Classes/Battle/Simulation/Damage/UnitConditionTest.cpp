/*
 * Drives ChrParam through putting, resisting, copying and ending battle conditions, then checks
 * the unit's own fields against the commands the test host has recorded. A condition change goes
 * out as one "condi" command whose added and removed conditions are bit masks by condition number,
 * a resisted effect as an "nskl" notice, and poison damage as "dmg". Tests empty the recorded
 * commands right before a step whose commands they count, because earlier steps leave theirs in
 * the same list. The resistance tests also watch the shared random stream, since one draw too many
 * would shift the draws that follow it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Battle/Simulation/ChrParam.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "DamageFixture.h"
#include "Util/Rand.h"

namespace {

using BtlServer::ChrParam;
using DataBase::ConditionIndex;

// A unit that records the actions it is told to cancel.
class Canceller : public ChrParam {
public:
    // The type is recorded before the base call, so the list keeps the order in which cancels
    // arrive, and the real cancel still runs, so the unit's state changes as it does for a plain
    // ChrParam.
    void cancelAllAction(BtlServer::CancelType type) override {
        cancels.push_back(type);
        ChrParam::cancelAllAction(type);
    }
    std::vector<int> cancels;
};

class UnitConditionTest : public damagetest::DamageFixture {
protected:
    static DataBase::NeoSkillAction kind(int k) { return static_cast<DataBase::NeoSkillAction>(k); }
    // Condition 7 gives 1u << 7 = 128. The index has to stay within 0 to 31, as a longer shift of
    // a 32-bit value is undefined.
    static uint32_t bit(int index) { return 1u << index; }

    // How many of `tries` resistance tests succeed.
    static int avoided(const ChrParam* unit, int k, int subtract, int tries) {
        // A part resistance draws from the shared stream on each try, so the count depends on
        // where the stream stands. Compare it with a band unless the chance is certain.
        int count = 0;
        for (int i = 0; i < tries; ++i) count += unit->isAvoidSkill(kind(k), subtract) ? 1 : 0;
        return count;
    }

    // Whether the random source moved: a fresh seed's next draw compared with the stream's.
    static bool drew(const std::function<void()>& action) {
        // The seed is set before the action and again before the reference draw. If the action
        // draws nothing, both draws are the first after the same seed and are equal; if it draws
        // once, next is already the second value. Two places in the stream could hold equal values
        // by chance, but the fixed seed gives the same outcome in each run.
        Util::InitRand(99u);
        action();
        const int next = Util::Rand(1000000);
        Util::InitRand(99u);
        return next != Util::Rand(1000000);
    }
};

// Full resistance is settled before the subtraction, so 100 less 60 still avoids for certain. A
// lower resistance is reduced first, and at zero or below, as with 40 less 40 or 40 less 90, the
// effect lands without a draw.
TEST_F(UnitConditionTest, FullResistanceMakesImmuneEvenAfterASubtractionAndNoChanceDrawsNothing) {
    ChrParam* resistant = place(kUserB, kResistant, IXYH(3, 2, 0));
    ChrParam* plain = place(kUserB, kPlain, IXYH(4, 2, 0));
    struct Case {
        const ChrParam* unit;
        int kind;
        int subtract;
        bool avoided;
        // False in each row, because these outcomes are settled without chance; the next test
        // covers the draw itself.
        bool draws;
    };
    const Case cases[] = {
        {resistant, 2, 0, true, false},    // sleep 100 %
        {resistant, 2, 60, true, false},   // immune whatever is subtracted
        {resistant, 28, 500, true, false}, // blow 100 %
        {resistant, 1, 40, false, false},  // poison 40 % less 40: no chance, no draw
        {resistant, 1, 90, false, false},
        {resistant, 999, 0, false, false}, // a kind no unit resists
        {plain, 2, 0, false, false},
    };
    for (const Case& c : cases) {
        bool result = false;
        EXPECT_EQ(drew([&] { result = c.unit->isAvoidSkill(kind(c.kind), c.subtract); }), c.draws)
            << c.kind << "/" << c.subtract;
        EXPECT_EQ(result, c.avoided) << c.kind << "/" << c.subtract;
    }
    // A special hold and invincibility avoid everything; without record nothing is avoided.
    resistant->invincibleFrame = 3;
    EXPECT_TRUE(resistant->isAvoidSkill(kind(1), 0));
    // Reset before the next check, so that a single cause is under test at a time.
    resistant->invincibleFrame = 0;
    plain->thinkSpecial = true;
    EXPECT_TRUE(plain->isAvoidSkill(kind(1), 0));
    plain->thinkSpecial = false;
    // The record is looked up through the owner, so an owner ID without records leaves the unit
    // without one, and the answer falls back to not avoided.
    plain->setUserID(999);
    EXPECT_FALSE(plain->isAvoidSkill(kind(2), 0));
}

TEST_F(UnitConditionTest, APartResistanceIsADrawAndTheSwitchSideRatioRaisesItForATemporarySwitch) {
    ChrParam* unit = place(kUserB, kResistant, IXYH(3, 2, 0));
    const int plainCount = avoided(unit, 1, 0, 1000);  // 40 %
    // With a chance of 0.4, 1000 tries give 400 on average with a standard deviation of about
    // 15.5, so 331 to 469 leaves more than four deviations on either side.
    EXPECT_GT(plainCount, 330);
    EXPECT_LT(plainCount, 470);
    EXPECT_TRUE(drew([&] { unit->isAvoidSkill(kind(1), 0); }));
    world->switchSideAntiSkillRatio = 1.5f;  // ceil(40 x 2.5) = 100
    unit->switchSide = true;
    // The ratio is added to 1 before it multiplies the resistance, and at 100 percent the outcome
    // is certain, so the count can be compared exactly.
    EXPECT_EQ(avoided(unit, 1, 0, 200), 200);
    // A permanent switch takes the raise away although switchSide stays set, so the count returns
    // to the 40 percent band.
    unit->permanentSwitchSide = true;
    const int permanent = avoided(unit, 1, 0, 1000);
    EXPECT_GT(permanent, 330);
    EXPECT_LT(permanent, 470);
}

TEST_F(UnitConditionTest, TheSkillEffectsSetTheirRatiosAndConditions) {
    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    info(kUserB, kPlain)->overwriteDef(1000);
    // A drop of 30 percent makes the ratio 1 - 0.30 = 0.7, and getPowDef then gives 1000 x 0.7 =
    // 700. The base value is overwritten first so that the result does not hang on the unit's
    // record.
    unit->defDownByNeoSkillAction(kind(40), 0, 30, 120);
    EXPECT_TRUE(unit->condition.isEffective(DataBase::CONDITION_DEFENCE_DOWN));
    EXPECT_FLOAT_EQ(unit->defDownRatio, 0.7f);
    EXPECT_EQ(unit->getPowDef(), 700);

    // The percent is added to 1, so 50 becomes the ratio 1.5, while the command carries the plain
    // 50. The checks read back(), the newest command, as earlier steps of this test can have sent
    // their own.
    unit->speedUpByNeoSkillAction(kind(55), 50, 120);
    EXPECT_TRUE(unit->condition.isEffective(DataBase::CONDITION_SPEED_UP));
    EXPECT_FLOAT_EQ(unit->speedUpRatio, 1.5f);
    EXPECT_EQ(sent("condi").back()["spdUp"].asInt(), 50);
    EXPECT_EQ(sent("condi").back()["appBit"].asUInt(), bit(13));

    // 120030: the interval 120 %, the move 30 %.
    unit->velocityChangeBySkillKumonosu(kind(33), 120030, 120);
    EXPECT_TRUE(unit->condition.isEffective(DataBase::CONDITION_SLOW));
    // One number packs both percents: 120030 / 1000 = 120 gives the interval ratio 1.2, and the
    // rest, 30, gives the move ratio 0.3. The move percent therefore has to stay below 1000.
    EXPECT_FLOAT_EQ(unit->slowIntervalRatio, 1.2f);
    EXPECT_FLOAT_EQ(unit->slowMoveRatio, 0.3f);
    // The slow uses the same key as the speed up, here for its move percent; the bit mask tells
    // the two apart.
    EXPECT_EQ(sent("condi").back()["spdUp"].asInt(), 30);
    EXPECT_EQ(sent("condi").back()["appBit"].asUInt(), bit(7));
    // The interval ratio stretches a frame count while the slow lasts, 100 x 1.2 = 120, in the
    // integer and the float form alike. Once the slow is removed the count comes back unchanged.
    EXPECT_EQ(unit->getFrameByConditionSlow(100), 120);
    EXPECT_FLOAT_EQ(unit->getFrameByConditionSlow(50.f), 60.f);
    unit->removeCondition(DataBase::CONDITION_SLOW);
    EXPECT_EQ(unit->getFrameByConditionSlow(100), 100);

    // The wrong kind or no value changes nothing.
    host.clearSentServerCmds();
    // These calls fail on the kind, the kind, the value and the kind in turn. An empty command
    // list after all of them shows that none reached the point of announcing a condition.
    unit->defDownByNeoSkillAction(kind(41), 0, 30, 120);
    unit->speedUpByNeoSkillAction(kind(40), 50, 120);
    unit->velocityChangeBySkillKumonosu(kind(33), 0, 120);
    unit->velocityChangeBySkillKumonosu(kind(7), 120030, 120);
    EXPECT_TRUE(host.getSentServerCmds().empty());
}

TEST_F(UnitConditionTest, AResistedEffectIsAnnouncedAndChangesNothing) {
    ChrParam* unit = place(kUserB, kResistant, IXYH(3, 2, 0));
    // The same call lowers a plain unit's ratio to 0.7 in the test before; here the resistance has
    // to leave it at 1.
    unit->defDownByNeoSkillAction(kind(40), 0, 30, 120);
    EXPECT_FALSE(unit->condition.isEffective(DataBase::CONDITION_DEFENCE_DOWN));
    EXPECT_FLOAT_EQ(unit->defDownRatio, 1.f);
    const auto notices = sent("nskl");
    ASSERT_EQ(notices.size(), 1u);
    // The notice tells only that an effect was resisted: its four values are zero.
    for (const char* key : {"sk", "p1", "p2", "p3"}) EXPECT_EQ(notices[0][key].asInt(), 0) << key;
    EXPECT_TRUE(sent("condi").empty());
}

TEST_F(UnitConditionTest, AMasterSkillPutsItsConditionWithItsFramesPercentAndWakeUpRatio) {
    DataBase::MasterSkill sleepSkill;
    sleepSkill.nskillAction = 64;
    sleepSkill.nskillFrame = 200;
    sleepSkill.nskillEffectivePercent = 80;
    sleepSkill.nskillParam1 = 30;
    DataBase::MasterSkill noKind = sleepSkill;
    // Each variant differs from the valid skill in one field, so its refusal has a single cause.
    noKind.nskillAction = 0;
    DataBase::MasterSkill resisted = sleepSkill;
    resisted.nskillAction = 2;  // sleep, which the resistant unit never takes

    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    ChrParam* resistant = place(kUserB, kResistant, IXYH(4, 2, 0));
    // The refusals come from no condition, no skill, a skill of kind 0 and a resisted kind. The
    // last alone sends a notice, hence the single "nskl" after all four.
    EXPECT_FALSE(unit->appendConditionByMstSkill(DataBase::CONDITION_NONE, &sleepSkill));
    EXPECT_FALSE(unit->appendConditionByMstSkill(DataBase::CONDITION_SLEEP2, nullptr));
    EXPECT_FALSE(unit->appendConditionByMstSkill(DataBase::CONDITION_SLEEP2, &noKind));
    EXPECT_FALSE(resistant->appendConditionByMstSkill(DataBase::CONDITION_SLEEP2, &resisted));
    EXPECT_FALSE(resistant->condition.isEffective(DataBase::CONDITION_SLEEP2));
    EXPECT_EQ(sent("nskl").size(), 1u);

    // The skill's frames and percent are taken as they are, while nskillParam1 is a percent turned
    // into a ratio: 30 / 100 = 0.3.
    EXPECT_TRUE(unit->appendConditionByMstSkill(DataBase::CONDITION_SLEEP2, &sleepSkill));
    const auto* item = unit->condition.getItem(DataBase::CONDITION_SLEEP2);
    EXPECT_EQ(item->remainFrame, 200);
    EXPECT_EQ(item->effectPercent, 80);
    EXPECT_FLOAT_EQ(unit->condition.getWakeUpFromSleepRatio(), 0.3f);
}

TEST_F(UnitConditionTest, APutConditionIsAnnouncedAndCancelsTheUnitsActions) {
    struct Case {
        ConditionIndex index;
        int cancel;  // -1: none
        // The value kStartWaitFrame means that the condition leaves the unit's wait alone; charm
        // is the one row that sets its own.
        int waitFrame;
    };
    const Case cases[] = {
        {DataBase::CONDITION_SLEEP, 4, ChrParam::kStartWaitFrame},
        {DataBase::CONDITION_SLEEP2, 4, ChrParam::kStartWaitFrame},
        {DataBase::CONDITION_STONE, 3, ChrParam::kStartWaitFrame},
        {DataBase::CONDITION_SWOON, 5, ChrParam::kStartWaitFrame},
        {DataBase::CONDITION_CHARM, 6, 20},
        {DataBase::CONDITION_PRESS, 16, ChrParam::kStartWaitFrame},
        {DataBase::CONDITION_POISON, -1, ChrParam::kStartWaitFrame},
    };
    for (const Case& c : cases) {
        Canceller* unit = placeOwn<Canceller>(kUserB, kPlain, IXYH(3, 2, 0));
        Canceller* child = placeOwn<Canceller>(kUserB, kPlain, IXYH(4, 2, 0));
        // The child shows whether the condition breaks the link: in the rows that cancel actions
        // the unit also stops being a parent, while poison leaves both alone.
        ASSERT_TRUE(child->setParent(unit->getChrID(), false));
        // Set in each row to show that charm ends the special hold and the other conditions here
        // keep it.
        unit->thinkSpecial = true;
        host.clearSentServerCmds();
        unit->appendCondition(c.index, 100, 100);
        const auto cmds = sent("condi");
        ASSERT_EQ(cmds.size(), 1u) << c.index;
        EXPECT_EQ(cmds[0]["appBit"].asUInt(), bit(c.index));
        EXPECT_EQ(cmds[0]["remBit"].asUInt(), 0u);
        // The whole list is compared, so a condition that cancelled twice would fail as well as
        // one that cancelled with the wrong type.
        EXPECT_EQ(unit->cancels, c.cancel < 0 ? std::vector<int>{} : std::vector<int>{c.cancel}) << c.index;
        EXPECT_EQ(unit->isParent(), c.cancel < 0) << c.index;
        EXPECT_EQ(unit->thinkWaitFrame, c.waitFrame) << c.index;
        EXPECT_EQ(unit->thinkSpecial, c.index != DataBase::CONDITION_CHARM) << c.index;
        // The next pass places new units on the same cells, so this pair is marked for erasing
        // first.
        unit->eraseFlag = child->eraseFlag = true;
    }
    // A fallen unit takes no condition; nor is 0 one.
    ChrParam* fallen = place(kUserB, kPlain, IXYH(5, 2, 0));
    fallen->hp = 0;
    host.clearSentServerCmds();
    fallen->appendCondition(DataBase::CONDITION_SLEEP, 100, 100);
    // With hp back above zero, the next refusal can come only from the condition number.
    fallen->hp = 10;
    fallen->appendCondition(DataBase::CONDITION_NONE, 100, 100);
    EXPECT_FALSE(fallen->condition.isEffective(DataBase::CONDITION_SLEEP));
    EXPECT_TRUE(sent("condi").empty());
}

TEST_F(UnitConditionTest, EndedConditionsAreListedAsRemovedAndFreeTheUnit) {
    Canceller* unit = placeOwn<Canceller>(kUserB, kPlain, IXYH(3, 2, 0));
    unit->appendCondition(DataBase::CONDITION_CHARM, 100, 100);
    // Sleep ends the charm: one command adds sleep and removes the charm.
    unit->cancels.clear();
    host.clearSentServerCmds();
    // The length of 3 frames matches the three updates of the loop below.
    unit->appendCondition(DataBase::CONDITION_SLEEP, 3, 100);
    auto cmds = sent("condi");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]["appBit"].asUInt(), bit(2));
    EXPECT_EQ(cmds[0]["remBit"].asUInt(), bit(8));
    EXPECT_EQ(unit->cancels, (std::vector<int>{7, 4}));  // the charm's end, then the sleep

    // The sleep runs out in the frame loop: listed as removed, and the unit thinks again in 10 frames.
    host.clearSentServerCmds();
    // Each update takes one frame off, so the third one ends the sleep. Exactly one command over
    // the three calls also shows that the frames before it announce nothing.
    for (int frame = 0; frame < 3; ++frame) unit->updateCondition();
    cmds = sent("condi");
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]["appBit"].asUInt(), 0u);
    EXPECT_EQ(cmds[0]["remBit"].asUInt(), bit(2));
    EXPECT_EQ(unit->thinkWaitFrame, 10);

    // Removing a condition not in effect sends nothing; removing one in effect sends the removal.
    host.clearSentServerCmds();
    unit->removeCondition(DataBase::CONDITION_STONE);
    EXPECT_TRUE(sent("condi").empty());
    // A length of 0 frames still puts the stone in effect: the two commands are its start and its
    // removal.
    unit->appendCondition(DataBase::CONDITION_STONE, 0, 100);
    unit->removeCondition(DataBase::CONDITION_STONE);
    cmds = sent("condi");
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[1]["remBit"].asUInt(), bit(3));
}

TEST_F(UnitConditionTest, PoisonBitesInTheFrameLoop) {
    ChrParam* unit = place(kUserB, kPlain, IXYH(3, 2, 0));
    // With 1200 damage every 10 frames, 25 updates hold at least two bites wherever in the
    // interval the first one falls, so the test asks for a least count, not an exact one.
    unit->condition.setPoisonDamageAndIntervalFrame(1200, 10);
    unit->appendCondition(DataBase::CONDITION_POISON, 0, 100);
    const int before = unit->hp;
    for (int frame = 0; frame < 25; ++frame) unit->updateCondition();
    const auto cmds = sent("dmg");
    ASSERT_GE(cmds.size(), 2u);
    for (const auto& cmd : cmds) {
        EXPECT_EQ(cmd["tp"].asInt(), 1);
        EXPECT_EQ(cmd["val"].asInt(), 1200);
    }
    // The loss is tied to the number of commands: two bites must cost 2400, so a bite without a
    // command, or a command without a bite, fails here.
    EXPECT_EQ(before - unit->hp, 1200 * static_cast<int>(cmds.size()));
}

TEST_F(UnitConditionTest, CopiedConditionsBringTheirRatiosAndAnnounceTheFirstOne) {
    ChrParam* from = place(kUserB, kPlain, IXYH(3, 2, 0));
    ChrParam* to = place(kUserB, kPlain, IXYH(4, 2, 0));
    // 150040 packs the interval 150 % and the move 40 %, which the copy has to bring over as 1.5
    // and 0.4.
    from->velocityChangeBySkillKumonosu(kind(33), 150040, 90);
    host.clearSentServerCmds();
    to->copyCondition(from, false);
    EXPECT_TRUE(to->condition.isEffective(DataBase::CONDITION_SLOW));
    EXPECT_FLOAT_EQ(to->slowIntervalRatio, 1.5f);
    EXPECT_FLOAT_EQ(to->slowMoveRatio, 0.4f);
    EXPECT_TRUE(sent("condi").empty());
    // The flag decides whether the copy is announced; the silent copy just before has already
    // brought the same slow over.
    to->copyCondition(from, true);
    ASSERT_EQ(sent("condi").size(), 1u);
    EXPECT_EQ(sent("condi")[0]["appBit"].asUInt(), bit(7));
    EXPECT_EQ(sent("condi")[0]["spdUp"].asInt(), 40);

    // The plain set copy takes the conditions only.
    ChrParam* third = place(kUserB, kPlain, IXYH(5, 2, 0));
    third->setCondition(from->condition);
    EXPECT_TRUE(third->condition.isEffective(DataBase::CONDITION_SLOW));
    EXPECT_FLOAT_EQ(third->slowMoveRatio, 1.f);
    host.clearSentServerCmds();
    // The copied set still lists the slow as newly added, so this call has a change to send
    // although no condition was put on this unit directly.
    third->sendServerCmd_ChangeConditionIfNeed();
    ASSERT_EQ(sent("condi").size(), 1u);
    EXPECT_EQ(sent("condi")[0]["appBit"].asUInt(), bit(7));
}

}  // namespace
