// The plant that hides, digs itself in and screams when an enemy comes near.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/Simulation/Kinds/ChrParamMandragora.h"
#include "KindFixture.h"

namespace {

using BtlServer::ChrParamMandragora;
using kindtest::KindFixture;
using Lines = std::vector<std::string>;

// Drives a plant of kind 63 through its hidden, digging, underground and surfaced steps, and
// checks the notices it sends, the grid cell it holds and whether it can be attacked. Each test
// places the plant through the fixture class, then either sets a step by hand or runs frames and
// reads the notices as short strings. Frames in those strings count from the frame handed to
// events, so that frame is taken just before the run starts.
constexpr int kMandragora = 6300;

// The survival value comes last because its number is appended to a key left open, with no comma
// after it.
std::string plantSkill(int survival) {
    return "\"nskillWhen\":1,\"nskillPercent\":100,\"nskillParam1\":2,\"nskillParam2\":3,\"nskillParam3\":1,"
           "\"nskillParam4\":0,\"nskillParam7\":10,\"nskillAtkScale\":100,\"nskillParam6\":" +
           std::to_string(survival);
}

class BurrowScreamTest : public KindFixture {
protected:
    ChrParamMandragora* plant(int survival) {
        useKinds({{kMandragora, 63, plantSkill(survival)}});
        return static_cast<ChrParamMandragora*>(place(kUserA, kMandragora, IXYH(10, 5, 0)));
    }
    // The events of the plant's notices, "frame event value".
    Lines events(int from) const {
        Lines out;
        for (const std::string& line : skillSteps(63, from)) {
            // "f nskl 63 0 event value"
            const size_t at = line.find(" nskl 63 0 ");
            // The marker is 11 characters long, so at + 11 lands on the event: "1 nskl 63 0 7 3"
            // becomes "1 7 3". This relies on a 0 right after the kind in the lines read.
            out.push_back(line.substr(0, at) + " " + line.substr(at + 11));
        }
        return out;
    }
};

TEST_F(BurrowScreamTest, AFreshPlantIsNoTargetAndHoldsNoCell) {
    ChrParamMandragora* chr = plant(100);
    EXPECT_EQ(chr->moveStep, ChrParamMandragora::kHidden);
    EXPECT_FALSE(chr->isTargetOfAttack(1));
    EXPECT_EQ(cellOf(chr), 0u);
    // setMoveStep changes the grid along with the step. Tests further down that assign moveStep
    // directly set only the field.
    chr->setMoveStep(ChrParamMandragora::kSurfaced);
    EXPECT_TRUE(chr->isTargetOfAttack(1));
    EXPECT_EQ(cellOf(chr), chr->getChrID());
    chr->setMoveStep(ChrParamMandragora::kDigging);
    EXPECT_EQ(cellOf(chr), 0u) << "digging in clears its cells";
}

TEST_F(BurrowScreamTest, WithNoEnemyNearItDigsInAndStaysUnderInChunks) {
    ChrParamMandragora* chr = plant(100);
    const int from = world->getCurrentFrame();
    frames(300);
    const Lines got = events(from);
    ASSERT_GE(got.size(), 6u);
    EXPECT_EQ(got[0].substr(got[0].find(' ')), " 3 0") << "digs in first";
    EXPECT_EQ(got[1].substr(got[1].find(' ')), " 11 0");
    int overs = 0;
    int previous = -1;
    for (const std::string& line : got) {
        if (line.substr(line.find(' ')) != " 5 0") continue;
        const int at = std::stoi(line);
        // The first notice has nothing before it to measure from, so previous starts at -1 and
        // only later gaps are checked.
        if (previous >= 0) {
            EXPECT_GE(at - previous, 20) << line;
            EXPECT_LE(at - previous, 39) << line;
        }
        previous = at;
        ++overs;
    }
    // Five notices span at most 4 x 39 = 156 of the 300 frames, which leaves room for the digging
    // in before them.
    EXPECT_GE(overs, 5) << "the time-over notice after every chunk";
    EXPECT_EQ(chr->moveStep, ChrParamMandragora::kUnderground);
    EXPECT_EQ(cellOf(chr), 0u);
    EXPECT_FALSE(chr->isTargetOfAttack(1));
}

TEST_F(BurrowScreamTest, ItScreamsWhenAnEnemyComesAndPassesOverFlyersWithoutTheFlyingFlag) {
    ChrParamMandragora* chr = plant(100);
    // Starting underground skips the digging in, so the scream falls in the first frame run.
    chr->moveStep = ChrParamMandragora::kUnderground;
    chr->undergroundFrames = 0;
    auto* ground = recorderEnemy(kTarget, 12, 5);
    auto* sky = recorderEnemy(kSkyTarget, 11, 5, 3);
    const int from = world->getCurrentFrame();
    frames(42);
    const Lines got = events(from);
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "1 7 3") << "the scream starts with radius A";
    EXPECT_EQ(got[1], "42 8 1") << "it survives";
    EXPECT_EQ(hitsOf(ground->getChrID(), from).size(), 1u);
    EXPECT_TRUE(hitsOf(sky->getChrID(), from).empty());
    EXPECT_EQ(chr->screamStep, ChrParamMandragora::kNoScream);
    EXPECT_EQ(chr->moveStep, ChrParamMandragora::kSurfaced);
}

TEST_F(BurrowScreamTest, APlantThatLosesItsChanceWithersAfterItsScream) {
    ChrParamMandragora* chr = plant(0);
    chr->moveStep = ChrParamMandragora::kUnderground;
    recorderEnemy(kTarget, 12, 5);
    // The ID is saved before the run because the plant is gone at the end, when chr can no longer
    // be used to ask for it.
    const unsigned id = chr->getChrID();
    const int from = world->getCurrentFrame();
    frames(81);
    const Lines got = events(from);
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[1], "42 8 0");
    EXPECT_EQ(got[2], "80 9 0");
    EXPECT_EQ(world->getObject(id), nullptr);
}

}  // namespace
