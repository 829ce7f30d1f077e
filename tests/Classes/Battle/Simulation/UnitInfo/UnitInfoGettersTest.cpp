// Values derived from the bound records: cost, summon limit, attack timing,
// reach, building rules, body extents, advantage colours, skill values.

#include <functional>

#include "UnitInfoFixture.h"
#include "Util/Rand.h"

namespace battletest {
namespace {

using DataBase::UnitInfo;

// Builds a leader skill record that setLeaderSkillData accepts, then lets the test fill in the
// field it examines. The result is a plain local value. Tests may let it go out of scope after
// binding, because UnitInfo points at its own copy of the skill.
DataBase::MasterLeaderSkill leaderWith(std::function<void(DataBase::MasterLeaderSkill&)> fill) {
    DataBase::MasterLeaderSkill leader;
    // An ID of 0 would be rejected, and the rejection switches the leader ability off, so the
    // filled field would have no effect.
    leader.leaderSkillID = 1;
    fill(leader);
    return leader;
}

// Unit 1 and unit 2 are chosen as opposites for most getters: tapped or not, hit frame inside or
// beyond the interval, skill action in the condition table or not. No level records are loaded, so
// no level bonus mixes into the expected values.
class UnitInfoGetters : public UnitInfoFixture {
protected:
    void SetUp() override {
        setUnits({unit(1,
                       "\"cost\":100,\"tapAction\":1,\"summonLimit\":0,\"frmAtkInter\":40,\"frmAtkHit\":30,"
                       "\"frmShootInter\":20,\"frnShootOut\":25,\"range\":2,\"atkNumAtRange\":1,"
                       "\"szFBNF\":\"1,2,0,3\",\"size\":3,\"mvTypeLand\":1,\"toBuilding\":2,\"ngSummonBase\":1,"
                       "\"btlDispAdvantage\":\"5,6,7,6\",\"btlDispDisAdvantage\":\"6,8\",\"nskillAction\":2,"
                       "\"nskillNameTID\":\"SK_NAME\",\"useUnitNames\":\"31,,32\""),
                  unit(2,
                       "\"cost\":100,\"tapAction\":2,\"summonLimit\":5,\"frmAtkInter\":40,\"frmAtkHit\":45,"
                       "\"atkFromWallPermil\":700,\"toBuilding\":1,\"ngSummonBase\":2,\"nskillAction\":89")});
        // Skill action 2 at levels 1 and 2, action 89 at level 1.
        setSkillRecords(
            {"{\"nskillID\":1001,\"nskillLevel\":1,\"nskillAction\":2,\"nskillWhen\":3,"
             "\"nskillPercent\":20,\"nskillLeaderPercent\":40,\"nskillParam2\":77,\"nskillSubAntiPer\":5}",
             "{\"nskillID\":1002,\"nskillLevel\":2,\"nskillAction\":2,\"nskillWhen\":3,"
             "\"nskillPercent\":95,\"nskillLeaderPercent\":0}",
             "{\"nskillID\":2001,\"nskillLevel\":1,\"nskillAction\":89,\"nskillSubAntiPer\":5}"});
        setTexts({{"SK_NAME", "Volley Lv%d (%d)"}});
    }
};

TEST_F(UnitInfoGetters, CostFallsBackToTheMasterCostNotTheLeaderReducedOne) {
    // Leader and badge cuts are subtracted together from the master cost of 100, and a result
    // below 1 gives back the full 100. With 30 and 80 the sum is -10, so the cost is 100, not the
    // leader's 70. A negative leader cut raises the cost (-20 gives 120), but a negative badge cut
    // is ignored (-5 leaves 100).
    struct Case {
        int leaderCut, badgeCut, cost;
    };
    const Case cases[] = {{0, 0, 100}, {30, 0, 70},  {100, 0, 100}, {130, 0, 100}, {-20, 0, 120},
                          {0, 40, 60}, {30, 40, 30}, {30, 80, 100}, {30, 70, 100}, {0, -5, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leaderCut << " " << c.badgeCut);
        DataBase::MasterLeaderSkill leader = leaderWith([&](auto& l) { l.leaderSkillSumCost = c.leaderCut; });
        UnitInfo info = bound(1);
        info.setLeaderSkillData(1, &leader, master());
        // The badge's cost cut is the sixth argument. The fourth adds to the skill chance and the
        // fifth to the summon limit, as the tests below use them.
        info.appendBadgeParamRatio(0, 0, 0, 0, 0, c.badgeCut);
        EXPECT_EQ(info.getCost(), c.cost);
    }
    // Without the ability the leader's cut does not count.
    DataBase::MasterLeaderSkill leader = leaderWith([](auto& l) { l.leaderSkillSumCost = 30; });
    UnitInfo info = bound(1);
    info.setLeaderSkillData(1, &leader, master());
    info.setLeaderAbility(false);
    EXPECT_EQ(info.getCost(), 100);
}

TEST_F(UnitInfoGetters, SummonLimitIsZeroForUnitsThatAreNotTapped) {
    DataBase::MasterLeaderSkill leader = leaderWith([](auto& l) { l.leaderSkillSumLimit = -3; });
    UnitInfo tapped = bound(1);
    UnitInfo other = bound(2);
    for (UnitInfo* info : {&tapped, &other}) {
        info->setLeaderSkillData(1, &leader, master());
        info->appendBadgeParamRatio(0, 0, 0, 0, 4, 0);
    }
    // Unit 1's limit of 0 counts as 10000 before the additions, so the result is 10001. Unit 2
    // stays at 0 although its own limit is 5 and the same bonuses were applied.
    EXPECT_EQ(tapped.getMaxSummonCount(), 10000 - 3 + 4);  // no limit below 1; negative leader values count
    EXPECT_EQ(other.getMaxSummonCount(), 0);
    tapped.setLeaderAbility(false);
    tapped.appendBadgeParamRatio(0, 0, 0, 0, -4, 0);
    EXPECT_EQ(tapped.getMaxSummonCount(), 10000);
}

TEST_F(UnitInfoGetters, HitAndShotFramesStayInsideTheInterval) {
    struct Case {
        int unitID;
        int leaderChange;  // 0: no leader skill
        int atkHit;
    };
    // The change is subtracted from the master's hit frame: 45 - 10 = 35. With 50 the result would
    // be -5, and the frame ends at 39, one before the interval of 40. Without a leader skill, or
    // with a negative change, 45 stands even though it lies beyond the interval.
    const Case cases[] = {{1, 0, 30}, {2, 0, 45}, {2, 50, 39}, {2, 10, 35}, {2, -10, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unitID << " " << c.leaderChange);
        UnitInfo info = bound(c.unitID);
        DataBase::MasterLeaderSkill leader = leaderWith([&](auto& l) { l.leaderSkillAtkInterChange = c.leaderChange; });
        if (c.leaderChange != 0) {
            info.setLeaderSkillData(1, &leader, master());
            info.setLeaderAbility(false);  // not consulted
            // This must follow setLeaderSkillData, which recomputes the interval: a change of 10
            // makes it 30, and the expected hit frame of 35 would then lie outside it.
            info.frmAtkInter = 40;         // keep the interval; only the hit frame is under test
        }
        EXPECT_EQ(info.getFrameAtkHit(), c.atkHit);
    }
    UnitInfo shooter = bound(1);  // shot frame 25 of 20: no leader skill, stays 25
    EXPECT_EQ(shooter.getFrameShootOut(), 25);
}

TEST_F(UnitInfoGetters, ReachAndBuildingRules) {
    DataBase::MasterLeaderSkill leader = leaderWith([](auto& l) { l.leaderSkillAtkNumAtRange = 2; });
    UnitInfo a = bound(1);
    EXPECT_EQ(a.getAtkNumAtRange(), 1);
    EXPECT_EQ(a.getMstTargetRange(), 2);
    a.setLeaderSkillData(1, &leader, master());
    EXPECT_EQ(a.getAtkNumAtRange(), 3);
    // A count of 1 leaves the reach at the unit's range of 2, while a count of 3 gives 2 + 3 = 5.
    // The extra reach is the whole count, not the count less one.
    EXPECT_EQ(a.getMstTargetRange(), 5);
    EXPECT_EQ(a.getPermilOfAtkScaleOnWall(), 1000);
    EXPECT_TRUE(a.isStopChargingTrooper());
    // Unit 1 has toBuilding 2, which allows attacking but not occupying; unit 2 below has 1 and
    // may occupy.
    EXPECT_FALSE(a.isEnableToOccupyBuilding());
    EXPECT_TRUE(a.isEnableToAttackBuilding());
    // With ngSummonBase 1 the answer depends on the argument; with 2, as in unit 2, summoning is
    // disabled even for false.
    EXPECT_TRUE(a.isDisableToSummonOnBuildingBase(true));
    EXPECT_FALSE(a.isDisableToSummonOnBuildingBase(false));
    EXPECT_FALSE(a.isInvalidRecallRing());

    UnitInfo b = bound(2);
    EXPECT_EQ(b.getPermilOfAtkScaleOnWall(), 700);
    EXPECT_FALSE(b.isStopChargingTrooper());
    EXPECT_TRUE(b.isEnableToOccupyBuilding());
    EXPECT_TRUE(b.isDisableToSummonOnBuildingBase(false));
    EXPECT_TRUE(b.isInvalidRecallRing());
    EXPECT_EQ(UnitInfo().getPermilOfAtkScaleOnWall(), 1000);
}

TEST_F(UnitInfoGetters, BaseOverlapUsesTheBodyExtentsPlusOneCell) {
    // front 1, back 2, yLow 0, yHigh 3 around (10, 5): x 7..12, y 4..9.
    UnitInfo info = bound(1);
    EXPECT_EQ(info.getRecallRingScale(), 4);  // min(0 + 3 + 1, 1 + 2 + 1)
    struct Case {
        IXYH base;
        bool overlap;
    };
    // The first two bases sit on opposite corners of the covered area, which count as inside. The
    // other four lie one cell beyond each side in turn.
    const Case cases[] = {{{7, 4, 0}, true},   {{12, 9, 0}, true},  {{6, 5, 0}, false},
                          {{13, 5, 0}, false}, {{10, 3, 0}, false}, {{10, 10, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base.x << "," << c.base.y);
        FXYH lo(-1, -1, -1), hi(-1, -1, -1);
        // The base at (0, 0) lies outside the area, so a match requires the search to go on to the
        // second base.
        EXPECT_EQ(info.isOverlapToSummonOnBuildingBase(IXYH(10, 5, 0), {IXYH(0, 0, 0), c.base}, lo, hi), c.overlap);
        if (c.overlap) {
            // The box holds the summon positions at which this base overlaps, with lo included and
            // hi one past the end. For the base at (7, 4) it runs from (5, 0) to (11, 6), so x
            // 5..10 and y 0..5, and the tested position (10, 5) is its last cell.
            EXPECT_EQ(lo, FXYH(c.base.x - 2.f, c.base.y - 4.f, 0.f));
            EXPECT_EQ(hi, FXYH(c.base.x + 4.f, c.base.y + 2.f, 0.f));
        } else {
            EXPECT_EQ(lo, FXYH(-1, -1, -1));  // untouched
        }
    }
}

TEST_F(UnitInfoGetters, AnIDInBothAdvantageTextsIsInNeither) {
    UnitInfo info = bound(1);
    info.setAdvantageColorInfo();
    // "5,6,7,6" against "6,8": the first 6 cancels, the second stays.
    EXPECT_EQ(info.advantageColors, (std::vector<int32_t>{5, 7, 6}));
    // Cancelling removes one entry from each list per match, so a duplicate on one side survives.
    // Here the single 6 is used up.
    EXPECT_EQ(info.disAdvantageColors, (std::vector<int32_t>{8}));
    EXPECT_TRUE(info.isAdvantageColor(7));
    EXPECT_TRUE(info.isDisAdvantageColor(8));
    EXPECT_FALSE(info.isDisAdvantageColor(6));
    // Extent units, empty pieces reading as 0.
    EXPECT_EQ(info.getExtentUnitCount(), 3);
    // The empty middle piece keeps its place, so 32 stays at index 2. An index outside the list
    // also reads as 0, so callers can't tell the two apart by the value.
    EXPECT_EQ(info.getExtentUnitID(0), 31);
    EXPECT_EQ(info.getExtentUnitID(1), 0);
    EXPECT_EQ(info.getExtentUnitID(2), 32);
    EXPECT_EQ(info.getExtentUnitID(3), 0);
    EXPECT_EQ(info.getExtentUnitID(-1), 0);
}

TEST_F(UnitInfoGetters, SkillNameCarriesTheSkillLevel) {
    // The first %d takes the level and the second stays as literal text, so the name must not be
    // treated as a full printf format.
    EXPECT_EQ(bound(1, 1, 2).getNeoSkillName(), "Volley Lv2 (%d)");
    EXPECT_EQ(bound(2).getNeoSkillName(), " ");  // no text id: the table's blank
    EXPECT_EQ(UnitInfo().getNeoSkillName(), " ");
}

TEST_F(UnitInfoGetters, SkillChanceAddsLeaderStadiumAndBadgeWithinZeroToHundred) {
    struct Case {
        bool leader;
        int skillLevel, leaderAdd, leaderSkillAdd, stadium, badge;
        int percent;
    };
    // A leader uses nskillLeaderPercent plus the leader addition, 40 + 10 = 50, in place of the
    // normal 20. At level 2 the leader percent is 0 and the addition does not lift it. Otherwise
    // the parts add up, 20 + 5 + 3 + 2 = 30, and are held to 0..100: 95 + 10 gives 100 and 20 - 50
    // gives 0. Negative stadium and badge values are ignored, unlike a negative leader skill
    // value.
    const Case cases[] = {
        {false, 1, 10, 0, 0, 0, 20}, {true, 1, 10, 0, 0, 0, 50},   {true, 2, 10, 0, 0, 0, 0},
        {false, 1, 0, 5, 3, 2, 30},  {false, 1, 0, 0, -3, -2, 20}, {false, 2, 0, 10, 0, 0, 100},
        {false, 1, 0, -50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.leader << c.skillLevel << c.leaderAdd << c.leaderSkillAdd);
        UnitInfo info = bound(1, 1, c.skillLevel);
        DataBase::MasterLeaderSkill leader =
            leaderWith([&](auto& l) { l.leaderSkillNSkillPercent = c.leaderSkillAdd; });
        if (c.leaderSkillAdd != 0) info.setLeaderSkillData(1, &leader, master());
        info.setLeaderAddStatusPermillage(0, 0, 0, c.leaderAdd);
        info.setLeader(c.leader);
        info.appendStadiumParamRatio(0, 0, 0, c.stadium);
        info.appendBadgeParamRatio(0, 0, 0, c.badge, 0, 0);
        EXPECT_EQ(info.getNeoSkillPercent(), c.percent);
    }
}

TEST_F(UnitInfoGetters, SkillFiresOnOneDrawBelowTheChance) {
    UnitInfo info = bound(1);                                        // 20 %
    // The skill's nskillWhen is 3. The added 100 would make the chance certain, so false can come
    // only from the moment not matching.
    EXPECT_FALSE(info.isEnableNeoSkill(2, 1.0f, 100, false));        // wrong moment: no draw either
    EXPECT_FALSE(UnitInfo().isEnableNeoSkill(0, 1.0f, 100, false));  // no skill record
    DataBase::MasterSkill none;                                      // action 0 never fires, whatever the chance
    UnitInfo noAction;
    noAction.skill = &none;
    EXPECT_FALSE(noAction.isEnableNeoSkill(0, 1.0f, 100, false));

    // Against the same seeded sequence: chance 20 + 5, scaled by 1.5 to 38.
    for (unsigned seed : {1u, 7u, 42u}) {
        Util::InitRand(seed);
        std::vector<int> draws;
        // The expected draws are taken first and the seed is then set again, so each call must
        // consume exactly one Rand(100). An extra or missing draw would shift every later
        // comparison.
        for (int i = 0; i < 50; ++i) draws.push_back(Util::Rand(100));
        Util::InitRand(seed);
        for (int i = 0; i < 50; ++i) {
            const bool fired =
                i % 2 ? info.isEnableNeoSkill(3, 1.5f, 5, false) : info.isEnableNeoSkill(3, 1.0f, 5, true);
            // The comparison is strict: a chance of 25 fires on draws 0 to 24. For odd draws 25 x
            // 1.5 = 37.5 is rounded to 38 before comparing.
            EXPECT_EQ(fired, draws[static_cast<size_t>(i)] < (i % 2 ? 38 : 25)) << "seed " << seed << " draw " << i;
        }
    }
}

TEST_F(UnitInfoGetters, SkillSubAntiAndConditionByAction) {
    UnitInfo a = bound(1);  // action 2: "nskillParam2"
    // The field read depends on the action: this record also holds nskillSubAntiPer 5, which is
    // passed over for action 2 but used for action 89 below.
    EXPECT_EQ(a.getNeoSkillSubAntiPer(), 77);
    EXPECT_EQ(a.getNeoSkillGiveCondition(), 2);
    UnitInfo b = bound(2);  // action 89: not in the table
    EXPECT_EQ(b.getNeoSkillSubAntiPer(), 5);
    EXPECT_EQ(b.getNeoSkillGiveCondition(), 0);

    struct Case {
        int action, condition;
    };
    // The mapping is a lookup, not a formula: actions 7 and 8 give no condition, while conditions
    // 7 and 8 belong to actions 33 and 9. An action number must not be used as a condition number.
    const Case table[] = {{0, 0},   {1, 1},   {6, 6},   {33, 7},  {9, 8},   {40, 10}, {43, 12},
                          {55, 13}, {59, 14}, {64, 15}, {82, 16}, {96, 17}, {7, 0},   {8, 0}};
    for (const Case& c : table) {
        DataBase::MasterSkill skill;
        skill.nskillAction = c.action;
        UnitInfo info;
        // The record holds a plain pointer here, so the skill is declared before it and outlives
        // it.
        info.skill = &skill;
        EXPECT_EQ(info.getNeoSkillGiveCondition(), c.condition) << c.action;
    }
}

}  // namespace
}  // namespace battletest
