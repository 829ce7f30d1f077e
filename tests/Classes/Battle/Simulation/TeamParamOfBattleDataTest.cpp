/*
 * Checks a team's battle values, such as score, wall hit points and the keen total worked out from
 * a damage counter, along with three smaller pieces: leader effects, mulligan rules and a charge
 * gauge. JSON tests write a record and read it back, then read partial input into a filled record
 * to show what is kept and what falls to zero. The gauge tests depend on call order, because a
 * step or the maximum is reported once and then counts as seen.
 */
#include "Battle/Simulation/TeamParamOfBattleData.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Battle/Simulation/LeaderStatusEffect.h"
#include "Battle/Simulation/MulliganRule.h"
#include "Battle/Simulation/NKHCost.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

using Battle::TeamParamOfBattleData;

namespace {

class TeamParamTest : public ::testing::Test {
protected:
    void TearDown() override { engine::resetAllState(); }
};

// Uses EXPECT_TRUE because ASSERT_TRUE cannot be used in a function that returns a value.
Json::Value parse(const char* text) {
    Json::Value v;
    EXPECT_TRUE(Util::JsonValue::parse(text, v)) << text;
    return v;
}

std::string compact(const Json::Value& v) { return Util::JsonValue::toCompactString(v); }

}  // namespace

TEST_F(TeamParamTest, ClearingResetsScoreAndWall) {
    TeamParamOfBattleData t;
    EXPECT_EQ(t.wallCurHp, 1000000);
    EXPECT_EQ(t.wallMaxHp, 1000000);
    t.milScore = 5;
    t.occupied = true;
    t.keen = 9;
    t.counter.dmgWall = 3;
    t.wallCurHp = 10;
    // Resets score, keen, occupation and the counter but leaves the wall at 10; clear also
    // restores the wall.
    t.clearScore();
    EXPECT_EQ(t.milScore, 0);
    EXPECT_FALSE(t.occupied);
    EXPECT_EQ(t.keen, 0);
    EXPECT_EQ(t.counter.dmgWall, 0);
    EXPECT_EQ(t.wallCurHp, 10);
    t.clear();
    EXPECT_EQ(t.wallCurHp, 1000000);
}

// updateGetKeen stores the fresh result over the old one. The parts are 2 + 2 + 30 = 34, a second
// call gives 34 again and not 68, and removing the unit cost leaves 4.
TEST_F(TeamParamTest, KeenIsRecomputedFromTheCounterEachTime) {
    Battle::KeenCalcFactor f;
    f.set(10, 1000, 150, 1000);
    TeamParamOfBattleData t;
    t.counter.dmgWall = 2500;    // 2
    t.counter.dmgBase = 1999;    // 2
    t.counter.costUnit = 3;      // 30
    EXPECT_EQ(t.updateGetKeen(f), 34);
    EXPECT_EQ(t.keen, 34);
    EXPECT_EQ(t.updateGetKeen(f), 34);  // not accumulated
    t.counter.costUnit = 0;
    EXPECT_EQ(t.updateGetKeen(f), 4);
}

TEST_F(TeamParamTest, JsonForm) {
    TeamParamOfBattleData t;
    t.milScore = 1200;
    t.occupied = true;
    t.keen = 40;
    t.counter.dmgWall = 2000;
    t.counter.appendDefeatUnit(10000, 2);
    t.wallCurHp = 500;
    t.wallMaxHp = 900;
    Json::Value out(Json::objectValue);
    t.getToJsonValue(out);
    // The flag is written as the integer 1, not as a JSON boolean.
    EXPECT_EQ(out["occupied"], Json::Value(1));
    EXPECT_TRUE(out["kac"].isObject());
    EXPECT_EQ(out["kac"]["dmgWall"].asInt(), 2000);

    // Goes through text, so the defeated-unit list must also survive being printed and parsed.
    TeamParamOfBattleData back;
    back.setByJson(parse(compact(out).c_str()));
    EXPECT_EQ(back.milScore, 1200);
    EXPECT_TRUE(back.occupied);
    EXPECT_EQ(back.keen, 40);
    EXPECT_EQ(back.counter.dmgWall, 2000);
    EXPECT_EQ(back.counter.defeatUnitList.at(10000), 2);
    EXPECT_EQ(back.wallCurHp, 500);
    EXPECT_EQ(back.wallMaxHp, 900);

    // Without "kac" the counter stays; any non-zero "occupied" is true; missing numbers read 0.
    back.setByJson(parse(R"({"occupied":7})"));
    EXPECT_TRUE(back.occupied);
    EXPECT_EQ(back.counter.dmgWall, 2000);
    EXPECT_EQ(back.milScore, 0);
    EXPECT_EQ(back.wallMaxHp, 0);
    // An empty "kac" object is present and therefore read, which sets the counter to zero; only a
    // missing key keeps it.
    back.setByJson(parse(R"({"occupied":0,"kac":{}})"));
    EXPECT_FALSE(back.occupied);
    EXPECT_EQ(back.counter.dmgWall, 0);
}

// An effect counts only with at least one listed unit and at least one value that is not 0. A
// negative value is enough, as -5 shows.
TEST_F(TeamParamTest, LeaderStatusEffect) {
    Battle::LeaderStatusEffect e;
    EXPECT_FALSE(e.isEffective());
    e.hpScale = 100;
    EXPECT_FALSE(e.isEffective());  // no units listed
    e.targetUnitIDList = {10000};
    EXPECT_TRUE(e.isEffective());
    e.hpScale = 0;
    EXPECT_FALSE(e.isEffective());  // nothing to give
    e.addSkillPercent = -5;
    EXPECT_TRUE(e.isEffective());

    Json::Value out(Json::objectValue);
    e.atkScale = 20;
    e.getToJsonValue(out);
    // The exact text relies on JsonCpp keeping object keys in sorted order. Values of 0 are
    // written too.
    EXPECT_EQ(compact(out), R"({"addSkillPercent":-5,"atkScale":20,"defScale":0,"hpScale":0,"targetUnitIDList":[10000]})");
    Battle::LeaderStatusEffect back;
    // Filled beforehand to show that reading replaces the list and does not append to it.
    back.targetUnitIDList = {1, 2, 3};
    back.setByJson(out);
    EXPECT_EQ(back.targetUnitIDList, std::vector<int32_t>{10000});
    EXPECT_EQ(back.atkScale, 20);
    EXPECT_EQ(back.addSkillPercent, -5);
    back.setByJson(parse(R"({"targetUnitIDList":5,"hpScale":3})"));
    EXPECT_TRUE(back.targetUnitIDList.empty());
    EXPECT_EQ(back.hpScale, 3);
    back.clear();
    EXPECT_EQ(back.hpScale, 0);
}

// A result of -1 means that no rule applies. A list holding just -1 marks a rule that does not
// depend on the leader; it is no wildcard, so asking for unit 5 still gives -1.
TEST_F(TeamParamTest, MulliganRules) {
    Battle::MulliganRule rule;
    EXPECT_EQ(rule.mulliganCount, -1);
    EXPECT_EQ(rule.getMulliganCount(5), -1);
    EXPECT_EQ(rule.getMulliganCountByEventNotDependLeader(), -1);

    rule.targetUnitIDList = {-1};
    rule.mulliganCount = 2;
    EXPECT_EQ(rule.getMulliganCountByEventNotDependLeader(), 2);
    EXPECT_EQ(rule.getMulliganCount(5), -1);
    EXPECT_EQ(rule.getMulliganCount(-1), 2);  // only as an ID

    rule.targetUnitIDList = {5, 7};
    rule.mulliganCount = 1;
    EXPECT_EQ(rule.getMulliganCount(7), 1);
    EXPECT_EQ(rule.getMulliganCount(6), -1);
    EXPECT_EQ(rule.getMulliganCountByEventNotDependLeader(), -1);
    // With another ID beside it, -1 no longer marks a leader-independent rule.
    rule.targetUnitIDList = {-1, 7};
    EXPECT_EQ(rule.getMulliganCountByEventNotDependLeader(), -1);
    // A negative count is reported as -1, so callers have one value to test for.
    rule.mulliganCount = -3;
    EXPECT_EQ(rule.getMulliganCount(7), -1);

    rule.targetUnitIDList = {-1};
    // Zero is a real count and must stay distinct from -1.
    rule.mulliganCount = 0;
    EXPECT_EQ(rule.getMulliganCountByEventNotDependLeader(), 0);

    Json::Value out(Json::objectValue);
    rule.getToJsonValue(out);
    EXPECT_EQ(compact(out), R"({"mulliganCount":0,"targetUnitIDList":[-1]})");
    Battle::MulliganRule back;
    back.setByJson(parse(R"({"targetUnitIDList":[3,4]})"));
    EXPECT_EQ(back.mulliganCount, 0);  // a missing count reads 0, not "no rule"
    EXPECT_EQ(back.getMulliganCount(4), 0);
    back.clear();
    EXPECT_TRUE(back.targetUnitIDList.empty());
    EXPECT_EQ(back.mulliganCount, -1);
}

TEST_F(TeamParamTest, ChargeGaugeStepsAndMaximumAreReportedOnce) {
    Battle::NKHCost g;
    EXPECT_EQ(g.cost, 0);
    EXPECT_FALSE(g.reachedMax);
    // Maximum 10 with a step every 4, so steps fall at 4 and 8. The three single additions below
    // reach only 3.
    g.initWithParams(10, 4);
    for (int i = 0; i < 3; ++i) {
        g.addCost(1);
        EXPECT_FALSE(g.checkCostStepUp());
    }
    g.addCost(1);
    EXPECT_TRUE(g.checkCostStepUp());
    EXPECT_FALSE(g.checkCostStepUp());
    EXPECT_EQ(g.step, 1);
    g.addCost(5);  // 9: the second step (8) was passed
    EXPECT_TRUE(g.checkCostStepUp());
    EXPECT_FALSE(g.checkCostMax());
    EXPECT_FALSE(g.finalConfirmForNKHOnBattleServer());
    g.addCost(1);
    // Confirming does not use up the report: checkCostMax still returns true once afterwards.
    // Further cost, even 50 more, does not bring the report back.
    EXPECT_TRUE(g.finalConfirmForNKHOnBattleServer());
    EXPECT_TRUE(g.checkCostMax());
    EXPECT_FALSE(g.checkCostMax());
    g.addCost(50);
    EXPECT_FALSE(g.checkCostMax());

    // Clears the cost, the step count and the reached mark but keeps the maximum, so the gauge can
    // fill and report again without another initWithParams.
    g.resetCost();
    EXPECT_EQ(g.cost, 0);
    EXPECT_EQ(g.step, 0);
    EXPECT_FALSE(g.reachedMax);
    EXPECT_EQ(g.costMax, 10);
    g.addCost(10);
    EXPECT_TRUE(g.checkCostMax());

    // Steps several at once are reported one call at a time.
    Battle::NKHCost h;
    // A cost of 9 with steps of 3 passes three steps, so three calls return true and the fourth
    // false. A caller that wants them all has to repeat the call until it returns false.
    h.initWithParams(100, 3);
    h.addCost(9);
    EXPECT_TRUE(h.checkCostStepUp());
    EXPECT_TRUE(h.checkCostStepUp());
    EXPECT_TRUE(h.checkCostStepUp());
    EXPECT_FALSE(h.checkCostStepUp());
}
