// The kinds that lay floors and make units: where the Qbe, Stn and Nbb lay
// their floors, the Nbb's box type, the Kng's lift, the GoblinBike's drops,
// the BlueDragon's pillars, the FattySwordMan's food, the Oni's beans (also
// across a fox change), the Lilith's children and the SnowChild's snowmen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamBlueDragon.h"
#include "Battle/Simulation/Kinds/ChrParamFattySwordMan.h"
#include "Battle/Simulation/Kinds/ChrParamNbb.h"
#include "Battle/Simulation/Kinds/ChrParamQbe.h"
#include "Battle/Simulation/Kinds/ChrParamStn.h"
#include "Battle/Simulation/Kinds/ChrParamFox.h"
#include "Battle/Simulation/Kinds/ChrParamGoblinBike.h"
#include "Battle/Simulation/Kinds/ChrParamKng.h"
#include "Battle/Simulation/Kinds/ChrParamLilith.h"
#include "Battle/Simulation/Kinds/ChrParamLilithChild.h"
#include "Battle/Simulation/Kinds/ChrParamOni.h"
#include "Battle/Simulation/Kinds/ChrParamSnowChild.h"
#include "Battle/Simulation/Kinds/ChrParamSnowMan.h"
#include "Battle/Simulation/Kinds/DamageFloorKng.h"
#include "Battle/Simulation/Kinds/DamageFloorOniBeans.h"
#include "Battle/Simulation/Kinds/KindSkill.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// At 100 percent the skill's draw cannot fail. The tests pair this timing with
// think_UseSkillWithAttackCancel.
const std::string kAlways = "\"nskillWhen\":1,\"nskillPercent\":100";
// The counterpart for the units whose skill is tried through think_UseSkillWithShootCancel, the
// Lilith and the SnowChild.
const std::string kAtShot = "\"nskillWhen\":3,\"nskillPercent\":100";

// Shared base for the Lilith and snow fixtures too. Most tests hold a unit still, call its skill
// directly, gather the sent lines with collect and compare them without their frames.
class FloorAndUnitMakersTest : public KindFixture {
protected:
    // The lines of one name without their frames.
    Lines bare(const std::string& name) const {
        Lines out;
        // Cuts through the first space, so "12 cdf 18 -1 3 -4 0" becomes "cdf 18 -1 3 -4 0".
        for (const std::string& line : linesOf(name, 0)) out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
    // Puts the unit's next think a million frames away, so that no skill is used except by the
    // test's own calls. Returns the unit so that it can wrap place and placeEnemy.
    ChrParam* still(ChrParam* unit) {
        unit->thinkWaitFrame = 1000000;
        return unit;
    }
};

TEST_F(FloorAndUnitMakersTest, FloorLayersPutTheirFloorsWithinTheColumnsAndAtTheirRows) {
    // One unit, its skill, its cell, and the floor and step lines expected from a single use. An
    // empty step means that the step lines are not checked.
    struct Case {
        int kind;
        std::string skill;
        IXYH at;
        std::string floor;
        std::string step;
    };
    // Kind 92 lays its floor ahead by nskillParam1 in ten-thousandths of a cell: 50000 gives 10 +
    // 5 = 15, while 990000 would give 109 and is held at column 36. The two units in column 1 show
    // the lower end, where the floor is moved up to column 3.
    const Case cases[] = {
        {96, "\"nskillParam1\":-5", IXYH(1, 5, 0), "cdf 18 -1 3 -4 0", "nskl 96 1 0 0"},
        {92, "\"nskillParam1\":50000,\"nskillFrame\":60", IXYH(10, 5, 0), "cdf 16 -1 15 5 0", "nskl 92 1 0 0"},
        {92, "\"nskillParam1\":990000,\"nskillFrame\":60", IXYH(10, 5, 0), "cdf 16 -1 36 5 0", "nskl 92 1 0 0"},
        {99, "\"nskillParam1\":0", IXYH(1, 5, 0), "cdf 19 -1 3 5 0", ""},
    };
    for (const Case& c : cases) {
        useKinds({{c.kind * 1000, c.kind, kAlways + "," + c.skill}});
        ChrParam* unit = still(place(kUserA, c.kind * 1000, c.at));
        EXPECT_TRUE(unit->think_UseSkillWithAttackCancel(unit->getUnitInfo(), {}));
        // The skill ran outside a frame, so its lines reach the record only through this call.
        collect();
        EXPECT_EQ(bare("cdf"), (Lines{c.floor})) << c.kind;
        if (!c.step.empty()) {
            EXPECT_EQ(bare("nskl"), (Lines{c.step})) << c.kind;
        }
        EXPECT_FALSE(unit->isUsefulSkillAtAttack(unit->getUnitInfo()));
    }
}

TEST_F(FloorAndUnitMakersTest, TheNbbOpensTheSecondBoxWhenItsDrawIsAtMostTheThousandths) {
    useKinds({{99000, 99, kAlways + ",\"nskillParam1\":30000"}});
    auto* nbb = static_cast<BtlServer::ChrParamNbb*>(still(place(kUserA, 99000, IXYH(10, 5, 0))));
    // The same seed is set twice: once to see the draw, once so that decideNbbBoxType makes the
    // same draw itself. This works only while that is the first random number the method takes.
    // With 30000 thousandths a draw of 30 still opens box 2 and 31 opens box 1.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Util::InitRand(seed);
        const int draw = Util::Rand(100);
        Util::InitRand(seed);
        EXPECT_EQ(nbb->decideNbbBoxType(nbb->getUnitInfo()), draw <= 30 ? 2 : 1) << draw;
    }
}

TEST_F(FloorAndUnitMakersTest, AKngThatLiftsNobodyEndsWithoutAFloorAndOneKilledLiftingSetsItsLoadDown) {
    // The enemy's antiKngPer decides the round: at 100 it cannot be lifted, at 0 it always is.
    for (bool liftable : {false, true}) {
        useKinds({{95000, 95, kAlways + ",\"nskillAtkScale\":100,\"nskillPostWaitFrame\":5"},
                  {120, 0, "", liftable ? "\"antiKngPer\":0" : "\"antiKngPer\":100"}});
        auto* kng = static_cast<BtlServer::ChrParamKng*>(still(place(kUserA, 95000, IXYH(10, 5, 0))));
        ChrParam* enemy = still(placeEnemy(120, 12, 5));
        ASSERT_TRUE(kng->think_UseSkillWithAttackCancel(kng->getUnitInfo(), {enemy->getChrID()}));
        // Leaves as soon as the catch is decided either way; the 20 frames only bound the wait.
        for (int i = 0; i < 20 && kng->kngStep == BtlServer::ChrParamKng::kStepCatching; ++i) frame();
        if (!liftable) {
            // A failed catch sends its start and then step 2 with zeros, and must leave no floor
            // behind.
            EXPECT_EQ(skillSteps(95, 0).size(), 2u);
            EXPECT_NE(skillSteps(95, 0).back().find("nskl 95 2 0 0"), std::string::npos);
            EXPECT_TRUE(bare("cdf").empty());
            continue;
        }
        ASSERT_EQ(kng->kngStep, BtlServer::ChrParamKng::kStepLifting);
        ASSERT_EQ(bare("cdf").size(), 1u);
        // Fetched while the Kng still lifts, because the check after the death reads the state of
        // this very floor.
        BtlServer::DamageFloorKng* floor = kng->getDamageFloorKng();
        ASSERT_NE(floor, nullptr);
        // Called directly with no frame after it, so the cancelled floor and the cleared step must
        // come from deadProc itself.
        kng->deadProc();
        EXPECT_EQ(floor->kngState, BtlServer::DamageFloorKng::kCancelled) << "set down before the death";
        EXPECT_EQ(kng->kngStep, BtlServer::ChrParamKng::kStepNone);
    }
}

TEST_F(FloorAndUnitMakersTest, AGoblinBikeDropsAtItsFirstThinkWithoutTheGateAndWithinTheColumns) {
    // nskillPercent is 0, so any goblin at all proves that the drop does not ask the gate.
    // nskillParam1 is the number of goblins and nskillParam5 the frames between them.
    const std::string bike = "\"nskillWhen\":3,\"nskillPercent\":0,\"nskillParam1\":3,\"nskillParam2\":100,"
                             "\"nskillParam3\":100,\"nskillParam4\":100,\"nskillParam5\":2,\"nskillParam6\":7,"
                             "\"nskillParam7\":2,\"nskillStartFrame\":1,\"nskillPostWaitFrame\":100";
    struct Case {
        int unit;
        int x;
        int goblin;
        Lines cells;
    };
    // The bike's unit ID decides which goblin it drops. All three land three columns ahead, 10 + 3
    // = 13 and 1 + 3 = 4, first in the bike's row, then one row above it in number and then one
    // below: 5, 6, 4.
    const Case cases[] = {
        {70000, 10, 50040, {"cteU 50040 13 5 0", "cteU 50040 13 6 0", "cteU 50040 13 4 0"}},
        {60803, 1, 60807, {"cteU 60807 4 5 0", "cteU 60807 4 6 0", "cteU 60807 4 4 0"}},
    };
    for (const Case& c : cases) {
        useKinds({{c.unit, 70, bike}, {c.goblin, 0}});
        ChrParam* unit = place(kUserA, c.unit, IXYH(c.x, 5, 0));
        // Enough for the start frame and three drops two frames apart.
        frames(12);
        Lines cells;
        for (const std::string& line : madeUnits(0)) cells.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(cells, c.cells) << c.unit;
        // The skill is announced once for the whole series, not once for each goblin.
        EXPECT_EQ(skillSteps(70, 0).size(), 1u);
        // Each goblin must carry its bike's ID as its maker and come without skill uses of its
        // own.
        for (unsigned id : madeChrIDs) {
            ASSERT_NE(world->getChrParam(id), nullptr);
            EXPECT_EQ(world->getChrParam(id)->madeChrID, unit->getChrID());
            EXPECT_EQ(world->getChrParam(id)->skillCount, 0);
        }
    }
    // Asks for an index far beyond the three drops above, which must still give an offset.
    EXPECT_EQ(BtlServer::ChrParamGoblinBike::dropOffset(10).x, 1);
}

TEST_F(FloorAndUnitMakersTest, AGoblinBikeWithNoFramesBetweenGoblinsStillDropsThemAll) {
    // nskillParam5 is 0 here, so a wait counted down between goblins has nothing to count.
    useKinds({{70000, 70,
               "\"nskillWhen\":3,\"nskillPercent\":0,\"nskillParam1\":4,\"nskillParam2\":100,\"nskillParam3\":100,"
               "\"nskillParam4\":100,\"nskillParam5\":0,\"nskillStartFrame\":1,\"nskillPostWaitFrame\":100"},
              {50040, 0}});
    place(kUserA, 70000, IXYH(10, 5, 0));
    // Four goblins at one a frame need only a few frames after the start, so ten leave a margin.
    frames(10);
    EXPECT_EQ(made.size(), 4u) << "one a frame, not one and then none";
}

TEST_F(FloorAndUnitMakersTest, ABlueDragonRaisesOneSummonPillarNoneAfterAResumeAndTwoSkillPillars) {
    useKinds({{86000, 86, kAlways + ",\"nskillParam7\":5,\"nskillParam8\":2,\"nskillStartFrame\":2"}});
    auto* dragon = static_cast<BtlServer::ChrParamBlueDragon*>(still(place(kUserA, 86000, IXYH(10, 5, 0))));
    // Gathered before any frame has run, so the arrival line must come from placing the dragon.
    collect();
    EXPECT_EQ(bare("nskl"), (Lines{"nskl 86 0 3 3"}));
    // One frame finishes the summon pillar, so the state saved next is that of a dragon that has
    // already used it.
    frame();
    EXPECT_EQ(dragon->pillarStep, BtlServer::ChrParamBlueDragon::kStepNone);
    const auto saved = saveUnits();
    collect();
    // Drops everything sent before the restore. What is gathered afterwards can then come only
    // from the restored dragon.
    lines.clear();
    restoreUnits(saved);
    collect();
    EXPECT_TRUE(bare("nskl").empty()) << "the resumed dragon does not announce its arrival again";
    lines.clear();
    // The dragon was the only unit, so it has object number 1.
    auto* back = static_cast<BtlServer::ChrParamBlueDragon*>(restored(1));
    ASSERT_NE(back, nullptr);
    // The restored dragon is a new object and the hold set by still has to be set again.
    back->thinkWaitFrame = 1000000;
    frames(3);
    EXPECT_TRUE(bare("cdf").empty()) << "no second summon pillar";
    // This flag is what has to survive the save; without it the resumed dragon would raise its
    // summon pillar a second time.
    EXPECT_TRUE(back->usedSummonPillar);
    ASSERT_TRUE(back->think_UseSkillWithAttackCancel(back->getUnitInfo(), {}));
    frames(3);
    const Lines pillars = bare("cdf");
    // nskillParam8 asks for two pillars, and the three frames above cover the start frames and
    // both of them.
    ASSERT_EQ(pillars.size(), 2u);
    EXPECT_EQ(pillars[0], pillars[1]) << "both on one cell";
    // Compares only the first ten characters, "cdf 14 -1 ", and so leaves the cell open.
    EXPECT_EQ(pillars[0].substr(0, 10), "cdf 14 -1 ");
    EXPECT_EQ(skillSteps(86, 0).size(), 2u) << "step 4, then step 8 for the first pillar only";
    // Step 8 carries nskillParam7 and nskillParam8, here 5 and 2.
    EXPECT_NE(skillSteps(86, 0).back().find("nskl 86 8 5 2"), std::string::npos);
}

TEST_F(FloorAndUnitMakersTest, AFattySwordManDropsFoodOutsideItsOwnBlockAnnouncedAtItsOwnCell) {
    // nskillParam3 sets the reach of the drop. At 2 each candidate cell belongs to the unit's own
    // block and nothing falls; at 3 there are cells outside it.
    for (bool ownBlockOnly : {true, false}) {
        useKinds({{72000, 72,
                   std::string("\"nskillWhen\":2,\"nskillPercent\":100,\"nskillFrame\":200,\"nskillParam1\":0,"
                               "\"nskillParam2\":0,\"nskillParam3\":") +
                       (ownBlockOnly ? "2" : "3") + ",\"nskillParam4\":2,\"nskillParam6\":100"}});
        auto* fatty = static_cast<BtlServer::ChrParamFattySwordMan*>(still(place(kUserA, 72000, IXYH(10, 5, 0))));
        // True in both rounds, so a caller cannot tell from the result whether any food was
        // dropped.
        EXPECT_TRUE(fatty->SkillUse(fatty->getUnitInfo())) << "the gate's draw is the result";
        collect();
        if (ownBlockOnly) {
            EXPECT_TRUE(bare("cdf").empty());
            EXPECT_TRUE(skillSteps(72, 0).empty());
            continue;
        }
        // The line names the unit's own cell 10, 5 although the food lies elsewhere; 200 is
        // nskillFrame.
        EXPECT_EQ(bare("cdf"), (Lines{"cdf 11 200 10 5 0"}));
        ASSERT_EQ(skillSteps(72, 0).size(), 1u);
        EXPECT_NE(skillSteps(72, 0)[0].find(" 1"), std::string::npos) << "rare at 100 percent";
    }
}

TEST_F(FloorAndUnitMakersTest, AnOniThrowsThreeToFiveBeansThreeTimesOffItsOwnCells) {
    // nskillParam3 packs three numbers, two digits each from the right: 30503 is at least 3 beans,
    // at most 5, and 3 throws.
    useKinds({{103000, 103,
               kAlways + ",\"nskillParam1\":1111,\"nskillParam2\":3333,\"nskillParam3\":30503,\"nskillParam4\":1050,"
                         "\"nskillFrame\":300"}});
    auto* oni = static_cast<BtlServer::ChrParamOni*>(still(place(kUserA, 103000, IXYH(10, 5, 0))));
    EXPECT_EQ(oni->minBeans, 3);
    EXPECT_EQ(oni->maxBeans, 5);
    EXPECT_EQ(oni->makeBeansLimit, 3);
    // One round more than the limit, to see what a fourth use does.
    for (int throwNo = 0; throwNo < 4; ++throwNo) {
        // The record keeps growing over the rounds, so one throw is measured as the difference.
        const size_t before = bare("cdf").size();
        // Still true on the fourth round: the skill counts as used even when no throws are left.
        EXPECT_TRUE(oni->think_UseSkillWithAttackCancel(oni->getUnitInfo(), {}));
        collect();
        const size_t thrown = bare("cdf").size() - before;
        if (throwNo < 3) {
            EXPECT_GE(thrown, 3u);
            EXPECT_LE(thrown, 5u);
        } else {
            EXPECT_EQ(thrown, 0u) << "no throws left";
        }
    }
    // Step 2 goes out only with beans, three times, while step 1 goes out at each of the four
    // uses.
    EXPECT_EQ(commandLines("nskl 103 2", 0).size(), 3u);
    EXPECT_EQ(commandLines("nskl 103 1", 0).size(), 4u);
    std::vector<BtlServer::DamageFloorParam*> beans;
    // The lines name only the Oni's cell, so the true places of the beans are read from the floors
    // in the world.
    world->getDamageFloorOnBattleField(static_cast<DataBase::DamageFloorType>(22), beans);
    for (const BtlServer::DamageFloorParam* bean : beans) {
        const IXYH at = bean->getMyIPos();
        // The Oni placed at 10, 5 covers columns 10 and 11 and rows 5 and 6.
        EXPECT_FALSE((at.x == 10 || at.x == 11) && (at.y == 5 || at.y == 6)) << at.x << "," << at.y;
    }
    for (const std::string& line : bare("cdf")) EXPECT_EQ(line, "cdf 22 -1 10 5 0") << "announced at the Oni";
}

TEST_F(FloorAndUnitMakersTest, AnOnisBeansSearchInTurnItsStampFallsThirtyFramesLaterAndAWalkThrowSpendsNoUse) {
    // 60610 unpacks to 6 beans at least, 6 at most and 10 throws, so the number of beans does not
    // depend on a draw and the limit does not get in the way.
    useKinds({{103000, 103,
               kAlways + ",\"nskillCount\":5,\"nskillCoolTime\":90,\"nskillParam1\":2222,\"nskillParam2\":3333,\"nskillParam3\":60610,"
                         "\"nskillParam4\":1050,\"nskillParam5\":0,\"nskillAtkScale\":100,\"nskillFrame\":300,"
                         "\"nskillPostWaitFrame\":1000"}});
    auto* oni = static_cast<BtlServer::ChrParamOni*>(still(place(kUserA, 103000, IXYH(10, 5, 0))));
    // Stands right beside the Oni, where the stamp reaches it, and records the hits it takes.
    kindtest::RecordingUnit* enemy = recorderEnemy(kTarget, 11, 5);
    const int from = world->getCurrentFrame();
    ASSERT_TRUE(oni->think_UseSkillWithAttackCancel(oni->getUnitInfo(), {}));
    // A normal use takes one of the five.
    EXPECT_EQ(oni->skillCount, 4);
    std::vector<BtlServer::DamageFloorParam*> beans;
    world->getDamageFloorOnBattleField(static_cast<DataBase::DamageFloorType>(22), beans);
    ASSERT_EQ(beans.size(), 6u);
    // The beans are dealt out over three phases in the order they were made: 0, 1, 2, 0, 1, 2.
    // They then do not all search in the same frame.
    for (size_t i = 0; i < beans.size(); ++i)
        EXPECT_EQ(static_cast<BtlServer::DamageFloorOniBeans*>(beans[i])->searchPhase, static_cast<int>(i % 3));
    // One frame more than the 30 after which the stamp must fall.
    frames(31);
    const Lines stamp = hitsOf(enemy->getChrID(), from);
    ASSERT_FALSE(stamp.empty());
    // Only the frame of the first hit is compared; hits by beans may follow it.
    EXPECT_EQ(stamp.front().substr(0, stamp.front().find(' ')), "30");
    // The second argument marks a throw made while walking. The count must stay at the 4 left by
    // the use above.
    oni->procThrowBeans(oni->getUnitInfo(), true);
    EXPECT_EQ(oni->skillCount, 4) << "a walk throw spends no use";
    EXPECT_TRUE(oni->isSkillCoolTime());
    EXPECT_FALSE(oni->isThrowBeansByWalk(oni->getUnitInfo())) << "not during the cool time";
}

TEST_F(FloorAndUnitMakersTest, AnOnisThrowsLeftSurviveAFoxChange) {
    constexpr int kFox = 78000;
    constexpr int kOni = 103000;
    // 10103 gives the Oni single beans and three throws, so every throw lowers the limit by one
    // and nothing else varies.
    useKinds({{kFox, 78,
               "\"nskillWhen\":8,\"nskillPercent\":100,\"nskillCount\":3,\"nskillFrame\":20,"
               "\"nskillPostWaitFrame\":5,\"nskillParam1\":800,\"nskillParam2\":150,\"nskillParam3\":50"},
              {kOni, 103, kAlways + ",\"nskillParam2\":3333,\"nskillParam3\":10103"}});
    auto* fox = static_cast<BtlServer::ChrParamFox*>(place(kUserA, kFox, IXYH(10, 5, 0)));
    // Fixes which unit the fox becomes instead of leaving the choice to the fox.
    fox->foxUnitID = kOni;
    fox->changeStart(fox->getUnitInfo(), true);
    collect();
    ASSERT_EQ(commandLines("cteUS", 0).size(), 1u);
    // A change replaces the unit with a new object, so the Oni is looked up by its unit ID after
    // each change. Units already marked for erasing are passed over, as the old one may still be
    // in the world.
    auto findOni = [this]() -> BtlServer::ChrParamOni* {
        std::vector<unsigned> ids;
        world->getChrIDOfAllObject(ids);
        for (unsigned id : ids) {
            ChrParam* chr = world->getChrParam(id);
            if (chr && chr->unitID == kOni && !chr->isEnableErase()) return static_cast<BtlServer::ChrParamOni*>(chr);
        }
        return nullptr;
    };
    BtlServer::ChrParamOni* oni = findOni();
    ASSERT_NE(oni, nullptr);
    EXPECT_EQ(oni->makeBeansLimit, 3) << "changed at the summon: its own set-up";
    // Called directly and not as walk throws; two of the three are spent, leaving 1 to carry over.
    oni->procThrowBeans(oni->getUnitInfo(), false);
    oni->procThrowBeans(oni->getUnitInfo(), false);
    ASSERT_EQ(oni->makeBeansLimit, 1);
    // Ends the change from the Oni's side. The fox that comes back is another object than the one
    // placed at the start.
    BtlServer::ChrParamFox::foxChangeEnd(world.get(), &host, oni);
    // After this the old Oni must not be touched; the test goes on with what it finds in the
    // world.
    world->removeEnableEraseObject();
    std::vector<unsigned> ids;
    world->getChrIDOfAllObject(ids);
    BtlServer::ChrParamFox* back = nullptr;
    for (unsigned id : ids) {
        ChrParam* chr = world->getChrParam(id);
        if (chr && chr->unitID == kFox && !chr->isEnableErase()) back = static_cast<BtlServer::ChrParamFox*>(chr);
    }
    ASSERT_NE(back, nullptr);
    // The fox carries the rest while no Oni exists to hold it.
    EXPECT_EQ(back->carriedThrowCount, 1);
    // With false the change is not the one at the summon, so the new Oni takes the carried count
    // in place of its own 3.
    back->changeStart(back->getUnitInfo(), false);
    BtlServer::ChrParamOni* again = findOni();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->makeBeansLimit, 1) << "the next Oni throws what was left";
}

// Fields a Lilith of action 101 with the child unit 50110 of action 102, and finds the children by
// that action.
class LilithTest : public FloorAndUnitMakersTest {
protected:
    // keepTwo goes into nskillParam6 and is the switch for topping up: at 0 one living child
    // blocks the skill, at 1 a missing child is replaced. childStart is the child's start frame.
    // Each call sets up the battle anew, so pointers from before it must not be used again.
    void fieldLilith(int keepTwo, int childStart = 10) {
        useKinds({{101000, 101,
                   kAtShot + ",\"nskillParam1\":-1,\"nskillParam2\":1,\"nskillParam3\":1,\"nskillParam6\":" +
                       std::to_string(keepTwo) + ",\"nskillParam7\":5,\"nskillParam8\":5555"},
                  {50110, 102,
                   "\"nskillWhen\":4,\"nskillPercent\":100,\"nskillParam1\":2,\"nskillParam2\":2,"
                   "\"nskillParam3\":100,\"nskillParam4\":100,\"nskillParam5\":100,\"nskillAtkScale\":100,\"nskillStartFrame\":" +
                       std::to_string(childStart)}});
        lilith = static_cast<BtlServer::ChrParamLilith*>(still(place(kUserA, 101000, IXYH(10, 5, 0))));
    }
    // Looks the children up afresh on each call, because they burst and are erased during a test.
    // Null when fewer than i + 1 are on the field.
    BtlServer::ChrParamLilithChild* child(size_t i) {
        const Lines made = commandLines("cteUS", 0);
        std::vector<ChrParam*> children;
        world->getChrParamOnBattleField(kUserA, static_cast<DataBase::NeoSkillAction>(102), children);
        return i < children.size() ? static_cast<BtlServer::ChrParamLilithChild*>(children[i]) : nullptr;
    }
    BtlServer::ChrParamLilith* lilith = nullptr;
};

TEST_F(LilithTest, GroundEnemiesComeBeforeFlyingOnes) {
    fieldLilith(0);
    // The flying enemy is placed first and nearer, so neither order nor distance can explain why
    // the ground enemy is chosen.
    still(placeEnemy(kSkyTarget, 15, 4, 3));
    ChrParam* a = still(placeEnemy(kTarget, 16, 5));
    ChrParam* b = still(placeEnemy(kTarget, 17, 7));
    ASSERT_TRUE(lilith->think_UseSkillWithShootCancel(lilith->getUnitInfo(), {}));
    collect();
    ASSERT_EQ(commandLines("dfe 2", 0).size(), 1u);
    // Row 5 tells the target apart, since the three enemies were placed in rows 4, 5 and 7.
    EXPECT_NE(commandLines("dfe 2", 0)[0].find("dfe 2 15 5 0"), std::string::npos) << "the first ground enemy";
    (void)a;
    (void)b;
}

TEST_F(LilithTest, WithoutTopUpsOneChildAliveStopsTheSkillAndWithThemTheTypeAlternatesTwoRowsUp) {
    fieldLilith(0);
    ChrParam* enemy = still(placeEnemy(kTarget, 16, 5));
    ASSERT_TRUE(lilith->think_UseSkillWithShootCancel(lilith->getUnitInfo(), {}));
    // Gives both children time to arrive before they are counted.
    frames(15);
    std::vector<ChrParam*> children;
    ASSERT_EQ(world->getChrParamOnBattleField(kUserA, static_cast<DataBase::NeoSkillAction>(102), children), 2);
    // One child gone and one alive is the case in question: without top-ups the survivor alone
    // must block the skill.
    removeFromBattle(children[0]);
    lines.clear();
    EXPECT_FALSE(lilith->think_UseSkillWithShootCancel(lilith->getUnitInfo(), {}));
    collect();
    EXPECT_TRUE(bare("cdf").empty());

    // A fresh battle with top-ups switched on; the enemy is placed again because the old one
    // belongs to the battle before.
    fieldLilith(1);
    enemy = still(placeEnemy(kTarget, 16, 5));
    ASSERT_TRUE(lilith->think_UseSkillWithShootCancel(lilith->getUnitInfo(), {}));
    frames(3);
    BtlServer::ChrParamLilithChild* only = child(0);
    ASSERT_NE(only, nullptr);
    // The type is set by hand so that the expected other type does not hang on a draw.
    only->lilithChildType = 1;
    // Puts the child on the very cell the next one would get, 15, 5, so the new one has to move to
    // row 5 - 2 = 3.
    only->setMyPosAndCollision(IXYH(15, 5, 0));
    lines.clear();
    ASSERT_TRUE(lilith->think_UseSkillWithShootCancel(lilith->getUnitInfo(), {}));
    collect();
    EXPECT_EQ(bare("dfe"), (Lines{"dfe 3 15 3 0"})) << "two rows up from the child standing there";
    EXPECT_EQ(bare("nskl"), (Lines{"nskl 102 1 0 0", "nskl 101 1 0 0"})) << "the other type";
    (void)enemy;
}

TEST_F(LilithTest, AChildWithoutStartFramesStillBurstsInsteadOfStayingOnOneHitPoint) {
    // A start frame below zero must not keep the burst from ever coming due.
    fieldLilith(0, -3);
    kindtest::RecordingUnit* enemy = recorderEnemy(kTarget, 16, 5);
    ASSERT_TRUE(lilith->think_UseSkillWithShootCancel(lilith->getUnitInfo(), {}));
    frames(15);
    // Each round kills one child under another seed. Five rounds are more than the two children
    // need, and the loop ends early once none is left.
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        BtlServer::ChrParamLilithChild* c = child(0);
        if (!c) break;
        Util::InitRand(seed);
        // A new child cannot be hurt for a while; without this the blow would be lost.
        c->invincibleFrame = 0;
        // Exactly the hit points left, the blow that sets off the burst.
        c->damageWithDmgType(c->hp, Battle::DMG_TYPE_NORMAL, false, enemy->getChrID(), 0, false);
        frames(3);
        // Clears the burst child away, so that child(0) gives the next one in the following round.
        world->removeEnableEraseObject();
    }
    EXPECT_EQ(child(0), nullptr) << "every child burst";
    // One step 4 line for each of the two children, so neither burst twice.
    EXPECT_EQ(commandLines("nskl 102 4", 0).size(), 2u);
}

class SnowTest : public FloorAndUnitMakersTest {
protected:
    // bigPercent is the chance of a big snowman, most the number allowed at once and idleLimit the
    // idle frames before the SnowChild builds unasked. The default of 1000 keeps that last case
    // out of the other tests.
    void fieldSnow(int bigPercent, int most, int idleLimit = 1000) {
        // Both snowman units share one skill, so small and big differ only by their unit and
        // action.
        const std::string man = "\"nskillWhen\":4,\"nskillPercent\":100,\"nskillParam1\":100,\"nskillParam2\":100,"
                                "\"nskillParam3\":100,\"nskillParam4\":2,\"nskillParam5\":2,"
                                "\"nskillParam7\":1,\"nskillFrame\":100,\"nskillAtkScale\":100,\"nskillStartFrame\":0";
        useKinds({{75000, 75,
                   kAtShot + ",\"nskillParam1\":3,\"nskillParam2\":0,\"nskillParam3\":2,\"nskillParam4\":2,"
                             "\"nskillParam5\":" +
                       std::to_string(bigPercent) + ",\"nskillParam6\":" + std::to_string(most) +
                       ",\"nskillParam7\":" + std::to_string(idleLimit)},
                  {50060, 76, man},
                  {50070, 77, man},
                  {50000, 0}});
        snowChild = static_cast<BtlServer::ChrParamSnowChild*>(still(place(kUserA, 75000, IXYH(10, 5, 0))));
    }
    // Null when fewer than i + 1 snowmen stand on the field.
    BtlServer::ChrParamSnowMan* snowMan(size_t i) {
        std::vector<BtlServer::ChrParamSnowMan*> out;
        world->getChrParamSnowManOnBattleField(kUserA, out);
        return i < out.size() ? out[i] : nullptr;
    }
    BtlServer::ChrParamSnowChild* snowChild = nullptr;
};

TEST_F(SnowTest, AnIdleSnowChildBuildsOnItsOwnOnceItsIdleClockReachesTheLimit) {
    fieldSnow(0, 5, 6);
    // Undoes the hold set in fieldSnow, because this test needs the unit to think for itself.
    snowChild->thinkWaitFrame = 0;
    // One frame short of the limit of 6, so nothing may be built yet.
    frames(5);
    collect();
    EXPECT_TRUE(made.empty());
    // A long run, since the build waits for the next free think and not just for the clock.
    frames(60);
    ASSERT_FALSE(made.empty()) << "built at its first free think after the limit";
    EXPECT_EQ(commandLines("nskl 75 1", 0).size(), made.size());
    // The first build must not come before frame 6.
    EXPECT_GE(std::stoi(madeUnits(0).front()), 6);
}

TEST_F(SnowTest, AtItsLimitTheSnowChildBuildsNoneSpendsNoUseAndIsNoLongerIdle) {
    fieldSnow(0, 1);
    ASSERT_TRUE(snowChild->summonSnowMan(snowChild->getUnitInfo(), nullptr));
    ASSERT_NE(snowMan(0), nullptr);
    // Read after the first snowman, so that only the refused attempts are compared.
    const int uses = snowChild->skillCount;
    // Any value above 0 will do; it shows that the refused use resets the clock.
    snowChild->idleCounter = 50;
    EXPECT_FALSE(snowChild->think_UseSkillWithShootCancel(snowChild->getUnitInfo(), {}));
    EXPECT_EQ(snowChild->idleCounter, 0);
    // The direct call must refuse as well, not only the think that leads to it.
    EXPECT_FALSE(snowChild->summonSnowMan(snowChild->getUnitInfo(), nullptr));
    EXPECT_EQ(snowChild->skillCount, uses);
    collect();
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(SnowTest, AtAHundredPercentEverySnowmanIsBigAndStandsOnAFreeThreeByThree) {
    fieldSnow(100, 5);
    // Three builds stay below the limit of 5, so each must succeed, and the later ones have to
    // find room beside the earlier.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(snowChild->summonSnowMan(snowChild->getUnitInfo(), nullptr));
    collect();
    // 50070 is the big snowman's unit and 50060 the small one's.
    for (const std::string& line : madeUnits(0)) EXPECT_NE(line.find(" cteU 50070 "), std::string::npos) << line;
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(snowMan(i), nullptr);
        EXPECT_EQ(snowMan(i)->snowManType, 3);
        EXPECT_EQ(snowMan(i)->invincibleFrame, 56);
    }
}

TEST_F(SnowTest, SnowmenShrugOffCannonShotsBurstWithTheSnowChildsIDAndNameItForNmkChildren) {
    fieldSnow(0, 5);
    ASSERT_TRUE(snowChild->summonSnowMan(snowChild->getUnitInfo(), nullptr));
    BtlServer::ChrParamSnowMan* man = snowMan(0);
    ASSERT_NE(man, nullptr);
    EXPECT_EQ(man->getNmkChildTargetChrID(), snowChild->getChrID());
    // Without this the shot below could fail just because the new snowman is still invincible,
    // which would prove nothing about cannons.
    man->invincibleFrame = 0;
    // Unit 50000 serves as the castle cannon. It is named in the fifth argument of the damage
    // call, while an ordinary attacker goes in the fourth.
    ChrParam* cannon = still(placeEnemy(50000, 30, 1));
    EXPECT_FALSE(man->damageWithDmgType(5, Battle::DMG_TYPE_NORMAL, false, 0, cannon->getChrID(), false))
        << "a castle cannon's shot";
    // The SnowChild chooses the cell itself, so it is read back, as seen from its side, to set the
    // enemy one column further on.
    const IXYH at = BtlServer::kinds::seenBy(*snowChild, *man);
    kindtest::RecordingUnit* enemy = recorderEnemy(kTarget, at.x + 1, at.y);
    // Takes all the hit points at once with an attacker that is no cannon, so this time the damage
    // counts and the burst follows.
    man->damageWithDmgType(man->hp, Battle::DMG_TYPE_NORMAL, false, enemy->getChrID(), 0, false);
    frames(4);
    ASSERT_FALSE(hits.empty()) << "the burst, even with no start frames";
    // The burst is credited to the SnowChild's unit 75000 and not to the snowman's own 50060.
    EXPECT_EQ(hits.back().attackerUnitID, 75000);
    EXPECT_EQ(commandLines("nskl 76 5", 0).size(), 1u);
}

TEST_F(SnowTest, ASnowmanSavedWithNoLifeLeftStandsUntilDestroyed) {
    fieldSnow(0, 5);
    ASSERT_TRUE(snowChild->summonSnowMan(snowChild->getUnitInfo(), nullptr));
    // Set by hand as the value a save can hold; a life of 0 must mean no countdown and not an
    // immediate end.
    snowMan(0)->lifeFrame = 0;
    const auto saved = saveUnits();
    // The snowmen are new objects after this and are fetched from the world again.
    restoreUnits(saved);
    std::vector<BtlServer::ChrParamSnowMan*> restoredMen;
    ASSERT_EQ(world->getChrParamSnowManOnBattleField(kUserA, restoredMen), 1);
    EXPECT_EQ(restoredMen[0]->lifeFrame, 0);
    // Twice the 100 of nskillFrame, so a life started afresh by the restore would also have run
    // out and shown itself.
    frames(200);
    std::vector<BtlServer::ChrParamSnowMan*> out;
    EXPECT_EQ(world->getChrParamSnowManOnBattleField(kUserA, out), 1);
    // Step 6 must not have been sent, so the snowman did not end by itself.
    EXPECT_TRUE(commandLines("nskl 76 6", 0).empty());
}

}  // namespace
