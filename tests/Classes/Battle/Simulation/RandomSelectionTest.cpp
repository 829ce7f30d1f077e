/*
 * Checks a weighted random pool in which items with a number and a weight are added, then drawn
 * one at a time without being put back. A draw fails once no undrawn item with a positive weight
 * is left: getResult returns false, and getResultNumber returns the fallback passed to it. Several
 * tests seed through Util::InitRand and compare against srand48 and lrand48 directly, so they rely
 * on both sharing one generator.
 */
#include "Battle/Simulation/RandomSelection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <vector>

#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"

namespace {

class RandomSelectionTest : public ::testing::Test {
protected:
    // Runs after each test, so state covered by the engine's reset does not carry over into the
    // next one.
    void TearDown() override { engine::resetAllState(); }
};

}  // namespace

TEST_F(RandomSelectionTest, ZeroWeightsAreNeverDrawnAndAnEmptyPoolFails) {
    Util::InitRand(1u);
    for (int round = 0; round < 50; ++round) {
        Battle::RandomSelection sel;
        sel.addItem(10, 0);
        sel.addItem(20, 3);
        EXPECT_EQ(sel.getResultNumber(-1), 20);
        // A marker value: the failed draw must leave the output argument untouched.
        int out = 123;
        EXPECT_FALSE(sel.getResult(out));
        EXPECT_EQ(out, 123);
        EXPECT_EQ(sel.getResultNumber(-1), -1);
    }
}

TEST_F(RandomSelectionTest, NegativeWeightsAreStoredAsZero) {
    Battle::RandomSelection sel;
    sel.addItem(7, -4);
    ASSERT_EQ(sel.getItems().size(), 1u);
    EXPECT_EQ(sel.getItems()[0].weight, 0);
    EXPECT_FALSE(sel.getItems()[0].drawn);
    EXPECT_EQ(sel.getResultNumber(-1), -1);
}

// Seeding with 8 and failing a draw must leave the generator at its start, so the next lrand48
// equals the first value after srand48(8). A draw that took a number before checking for an empty
// pool would break this.
TEST_F(RandomSelectionTest, AFailedDrawConsumesNoRandomNumber) {
    Util::InitRand(8u);
    Battle::RandomSelection sel;
    sel.addItem(1, 0);
    EXPECT_EQ(sel.getResultNumber(-1), -1);
    const long next = lrand48();
    srand48(8);
    EXPECT_EQ(next, lrand48());
}

TEST_F(RandomSelectionTest, EachItemIsDrawnOnceUntilCleared) {
    Util::InitRand(4u);
    Battle::RandomSelection sel;
    for (int n = 1; n <= 5; ++n) sel.addItem(n, n);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(sel.getResultNumber(-1));
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(sel.getResultNumber(-1), -1);

    sel.clearItem();
    EXPECT_TRUE(sel.getItems().empty());
    sel.addItem(42, 1);
    EXPECT_EQ(sel.getResultNumber(-1), 42);
}

TEST_F(RandomSelectionTest, TheDrawPicksByRunningTotalInInsertionOrder) {
    // Weights 2, 0, 3 over a sum of 5: draws 0-1 pick the first, 2-4 the third.
    for (unsigned seed = 0; seed < 64; ++seed) {
        // Takes the first value of the seed's sequence in advance; InitRand below restarts the
        // same sequence, so the draw under test uses the same value.
        srand48(seed);
        const int r = static_cast<int>(lrand48() % 5);
        Util::InitRand(seed);
        Battle::RandomSelection sel;
        sel.addItem(100, 2);
        sel.addItem(200, 0);
        sel.addItem(300, 3);
        EXPECT_EQ(sel.getResultNumber(-1), r < 2 ? 100 : 300) << "draw " << r;

        // Only the other weighted item is left.
        EXPECT_EQ(sel.getResultNumber(-1), r < 2 ? 300 : 100);
    }
}

// The weights sum to 6, so 6000 draws should give about 1000, 2000 and 3000. A new pool is built
// each round because a drawn item would otherwise be gone. The fixed seed makes the counts
// repeatable.
TEST_F(RandomSelectionTest, FrequenciesFollowTheWeights) {
    Util::InitRand(77u);
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        Battle::RandomSelection sel;
        sel.addItem(1, 1);
        sel.addItem(2, 2);
        sel.addItem(3, 3);
        ++counts[sel.getResultNumber(-1)];
    }
    EXPECT_NEAR(counts[1], 1000, 150);
    EXPECT_NEAR(counts[2], 2000, 200);
    EXPECT_NEAR(counts[3], 3000, 200);
}

// The total is about 6.4 billion, too large for a 32-bit int. lrand48 yields at most INT_MAX, so
// the value falls in the first item's share and the first draw gives 1.
TEST_F(RandomSelectionTest, WeightsSummingPastTheIntRangeStillDraw) {
    Util::InitRand(2u);
    Battle::RandomSelection sel;
    sel.addItem(1, INT_MAX);
    sel.addItem(2, INT_MAX);
    sel.addItem(3, INT_MAX);
    int out = 0;
    EXPECT_TRUE(sel.getResult(out));
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(sel.getResult(out));
    EXPECT_TRUE(sel.getResult(out));
    EXPECT_FALSE(sel.getResult(out));
}
