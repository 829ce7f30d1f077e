// The Korpokkur's arrival salvo from its team's cannons and its circle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Battle/Simulation/BuildingParam.h"
#include "Battle/Simulation/Kinds/ChrParamKorpokkur.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParam;
using BtlServer::ChrParamKorpokkur;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

constexpr int kKor = 8900;
constexpr int kCannon = 50000;
// The post wait of 12 is the think wait expected after the circle.
const char* const kSkill =
    "\"nskillWhen\":3,\"nskillPercent\":100,\"nskillPostWaitFrame\":12,\"nskillParam6\":777";

class KorpokkurTest : public KindFixture {
protected:
    // Order matters: place() sets the think and invincible waits to 0, and the arrival then sets
    // its own. Called the other way round, the salvo's waits would be lost.
    ChrParamKorpokkur* summonKor() {
        auto* kor = static_cast<ChrParamKorpokkur*>(place(kUserA, kKor, IXYH(6, 4, 0)));
        kor->initAfterSummonUnit(*info(kUserA, kKor));
        collect();
        return kor;
    }
};

TEST_F(KorpokkurTest, WithoutACannonItOnlyLeavesTheGrid) {
    useKinds({{kKor, 89, kSkill}});
    ChrParamKorpokkur* kor = summonKor();
    EXPECT_EQ(cellOf(kor), 0u);
    EXPECT_EQ(kor->cannonWaitFrame, 0);
    EXPECT_TRUE(skillSteps(89, 0).empty());
    EXPECT_TRUE(kor->isEnableWriteCollition()) << "it acts normally at once";
}

// Follows a salvo from the arrival through its shots to the return to the grid. The arrival fills
// the slots, cannons first and zero IDs after them, and the waits are then checked against the
// frames that passed.
TEST_F(KorpokkurTest, TwoCannonsFireOnceEachAndOnlyTheFirstShotLengthensThePhase) {
    useKinds({{kKor, 89, kSkill}, {kCannon, 0}});
    ChrParam* upper = place(kUserA, kCannon, IXYH(1, 2, 0));
    ChrParam* lower = place(kUserA, kCannon, IXYH(1, 7, 0));
    // The chosen cannon was made second and stands farther from the Korpokkur (three rows against
    // two), so its place in slot 0 can come only from this choice. It must be set before the
    // summoning.
    users.GetUserInfo(kUserA)->korCannonChrID = static_cast<int32_t>(lower->getChrID());
    ChrParamKorpokkur* kor = summonKor();

    EXPECT_EQ(kor->slots[0].chrID, lower->getChrID()) << "the user's chosen cannon first";
    EXPECT_EQ(kor->slots[1].chrID, upper->getChrID());
    EXPECT_EQ(kor->slots[2].chrID, 0u);
    EXPECT_EQ(kor->slots[3].chrID, 0u);
    // The first delay varies from 8 to 12, so later values are worked out from the one found. A
    // delay of 9 makes the phase the parasol frames plus 19.
    const int first = kor->slots[0].frames;
    EXPECT_GE(first, 8);
    EXPECT_LE(first, 12);
    EXPECT_GE(kor->slots[1].frames, first + 1);
    EXPECT_EQ(kor->cannonWaitFrame, ChrParamKorpokkur::kParasolAnmFrame + first + 10);
    EXPECT_EQ(kor->thinkWaitFrame, kor->cannonWaitFrame);
    EXPECT_EQ(kor->invincibleFrame, kor->cannonWaitFrame);
    EXPECT_EQ(skillSteps(89, 0), (Lines{"0 nskl 89 4 0 0"}));
    EXPECT_EQ(cellOf(kor), 0u);

    const int start = world->getCurrentFrame();
    int phaseFrames = 0;
    // The limit of 400 keeps a phase that doesn't end from hanging the test.
    while (kor->cannonWaitFrame > 0 && phaseFrames < 400) {
        frame();
        ++phaseFrames;
        // The frame that ends the phase isn't checked, since the unit may return to the grid from
        // then on.
        if (kor->cannonWaitFrame > 0) {
            EXPECT_EQ(cellOf(kor), 0u);
        }
    }
    Lines shots;
    int flight = 0;
    for (const std::string& line : skillSteps(89, start)) {
        // The number after the action is the step: 1 is a shot, and its last field is read as the
        // flight time.
        if (line.find(" 89 1 ") != std::string::npos) {
            shots.push_back(line);
            flight = std::stoi(line.substr(line.rfind(' ') + 1));
        }
    }
    ASSERT_EQ(shots.size(), 2u);
    const Lines all = skillSteps(89, start);
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& l) { return l.find(" 89 2 ") != std::string::npos; }),
              1);
    // Flight plus 10 is added once although two cannons fired. With a first delay of 9 and a
    // flight of 30, the phase is the parasol frames plus 59.
    EXPECT_EQ(phaseFrames, ChrParamKorpokkur::kParasolAnmFrame + first + 10 + flight + 10);
    frames(2);
    EXPECT_EQ(cellOf(kor), kor->getChrID()) << "back on the grid after the phase";
}

TEST_F(KorpokkurTest, TheCircleNeedsAUnitAmongTheShotTargets) {
    useKinds({{kKor, 89, kSkill}});
    // Placed without the arrival call, so no salvo wait is running when the skill is asked.
    auto* kor = static_cast<ChrParamKorpokkur*>(place(kUserA, kKor, IXYH(6, 4, 0)));
    world->buildBase(std::vector<IXYH>{IXYH(20, 4, 0)});
    std::vector<BtlServer::BuildingParam*> bases;
    // Also guards bases[0] below.
    ASSERT_EQ(world->enumerateBase(bases), 1);
    const std::vector<unsigned> buildingOnly{bases[0]->getChrID()};
    EXPECT_FALSE(kor->think_UseSkillWithShootCancel(info(kUserA, kKor), buildingOnly));
    EXPECT_FALSE(kor->think_UseSkillWithShootCancel(info(kUserA, kKor), {}));
    ChrParam* enemy = placeEnemy(kTarget, 9, 4);
    // The building comes first in the list, so one unit at a later place is enough.
    ASSERT_TRUE(kor->think_UseSkillWithShootCancel(info(kUserA, kKor), {bases[0]->getChrID(), enemy->getChrID()}));
    collect();
    EXPECT_EQ(skillSteps(89, 0), (Lines{"0 nskl 89 3 0 0"}));
    EXPECT_EQ(kor->thinkWaitFrame, 12);
    bool circle = false;
    // The five fields are the floor type, its frames and x, y, h; the last three are the
    // Korpokkur's own cell. The search leaves out the frame stamp.
    for (const std::string& line : lines) circle |= line.find(" cdf 15 100 6 4 0") != std::string::npos;
    EXPECT_TRUE(circle);
}

TEST_F(KorpokkurTest, AResumedSalvoFiresNoMoreButKeepsOffTheGridUntilItsPhaseEnds) {
    useKinds({{kKor, 89, kSkill}, {kCannon, 0}});
    place(kUserA, kCannon, IXYH(1, 2, 0));
    ChrParamKorpokkur* kor = summonKor();
    std::vector<Battle::UnitLocationInfo> units = saveUnits();
    // The number and the phase are read now because restoreUnits replaces the world and `kor` with
    // it.
    const int number = world->getObjectNumberWithChrIDForRestart(kor->getChrID());
    const int phase = kor->cannonWaitFrame;
    restoreUnits(units);
    auto* again = static_cast<ChrParamKorpokkur*>(restored(number));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->cannonWaitFrame, phase);
    EXPECT_FALSE(again->isEnableWriteCollition());
    lines.clear();
    // No shot lengthens the phase after a resume, so it ends within the saved number of frames.
    frames(phase + 1);
    EXPECT_EQ(again->cannonWaitFrame, 0);
    for (const std::string& line : skillSteps(89, 0)) EXPECT_EQ(line.find(" 89 1 "), std::string::npos) << line;
}

}  // namespace
