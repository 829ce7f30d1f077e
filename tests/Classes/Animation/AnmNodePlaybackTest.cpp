/*
 * Drives an animated node update by update and checks which anm and frame it shows, when it
 * reports a loop or an end stop, and how queued anms, reverse play and speed factors change that.
 * The tests make a node through the fixture, start an anm, move it with step() or play() and read
 * the getters. The expected numbers follow from the frame counts of model "M", counted from frame
 * 0: a 3, b 2, c 4, one 1, ten 10, long 40, pair 2. The last tests read node points and
 * rectangles, which come from the same model file.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "AnmNodeTestKit.h"

using AEAnm::AnmNode;
using animtest::AnmNodeTest;

namespace {

// Pairs name and frame so that a whole run compares as one vector; the stream operator makes gtest
// print a mismatch as, say, "a@2".
struct Shown {
    std::string anm;
    int frame;
    bool operator==(const Shown& o) const { return anm == o.anm && frame == o.frame; }
};

std::ostream& operator<<(std::ostream& out, const Shown& s) { return out << s.anm << "@" << s.frame; }

// What the node shows after each of `updates` updates.
std::vector<Shown> play(AnmNode* node, int updates) {
    std::vector<Shown> out;
    for (int i = 0; i < updates; ++i) {
        // The state is recorded after the update, so the frame an anm starts on is absent from the
        // result: "a" started at 0 gives a@1 first.
        node->update(1.f / 30.f);
        out.push_back({node->getCurrentAnmName(), node->getCurrentFrame()});
    }
    return out;
}

}  // namespace

TEST_F(AnmNodeTest, ANonLoopingAnmStopsOnePastItsLastFrame) {
    AnmNode* node = make();
    ASSERT_TRUE(node->tryAnm("ten"));
    node->setAnmLoopEnabled(false);
    // "ten" has frames 0 to 9. Nine updates reach frame 9 without a stop; the tenth moves to 10,
    // equal to the frame count, and later updates stay there.
    for (int i = 1; i <= 9; ++i) {
        step(node);
        EXPECT_EQ(node->getCurrentFrame(), i);
        EXPECT_FALSE(node->isAnmEndStop()) << i;
    }
    for (int i = 0; i < 3; ++i) {
        step(node);
        EXPECT_EQ(node->getCurrentFrame(), 10);
        EXPECT_TRUE(node->isAnmEndStop()) << "every update past the end reports the stop";
        EXPECT_FALSE(node->isAnmLooped());
    }
    // The drawing clamps to the last frame: the body sits at x = 9.
    node->draw();
    // The x channel of the body counts 0 to 9 and its anchor is 0, so the left corner equals the
    // number of the drawn frame, while getCurrentFrame() still says 10.
    EXPECT_FLOAT_EQ(node->getTextureAtlas()->getQuads()[0].bl.vertices.x, 9.f);
}

TEST_F(AnmNodeTest, ALoopingAnmWrapsAndReportsTheLoopForThatUpdateOnly) {
    AnmNode* node = make();
    ASSERT_TRUE(node->tryAnm("a"));
    std::vector<bool> looped;
    for (int i = 0; i < 7; ++i) {
        step(node);
        looped.push_back(node->isAnmLooped());
        EXPECT_FALSE(node->isAnmEndStop());
    }
    // Three frames from 0 give 1, 2, 0, 1, 2, 0, 1: the wraps fall on the third and sixth updates,
    // and the seventh ends on frame 1.
    EXPECT_EQ(looped, (std::vector<bool>{false, false, true, false, false, true, false}));
    EXPECT_EQ(node->getCurrentFrame(), 1);
}

TEST_F(AnmNodeTest, ReversePlayEndsAtZeroWrapsOrTurnsToTheQueuedAnm) {
    AnmNode* node = make();
    ASSERT_TRUE(node->tryAnm("a"));
    node->setAnmLoopEnabled(false);
    // Reversing also jumps to the last frame, here 2, so play starts from the end and not from
    // where the anm stood.
    node->setReverseFrame();
    EXPECT_EQ(node->getCurrentFrame(), 2);
    EXPECT_EQ(node->getDirection(), -1);
    // Backward, the stop rests on frame 0 itself; it does not go one past the end as forward play
    // does.
    EXPECT_EQ(play(node, 4), (std::vector<Shown>{{"a", 1}, {"a", 0}, {"a", 0}, {"a", 0}}));
    EXPECT_TRUE(node->isAnmEndStop());

    ASSERT_TRUE(node->tryAnm("a"));
    node->setAnmLoopEnabled(true);
    node->setReverseFrame();
    // With looping on, the update after frame 0 shows the last frame, 2, and that update counts as
    // a loop.
    EXPECT_EQ(play(node, 3), (std::vector<Shown>{{"a", 1}, {"a", 0}, {"a", 2}}));
    EXPECT_TRUE(node->isAnmLooped());

    ASSERT_TRUE(node->tryAnm2("a", "b"));
    node->setReverseFrame();
    // With an anm queued, reaching 0 backward hands over to it. "b" then starts at its frame 0 and
    // runs forward, which is why the direction is 1 again afterwards.
    EXPECT_EQ(play(node, 4), (std::vector<Shown>{{"a", 1}, {"a", 0}, {"b", 0}, {"b", 1}}));
    EXPECT_EQ(node->getDirection(), 1);
}

TEST_F(AnmNodeTest, QueuesPlayEachAnmOnceAndLoopTheLast) {
    AnmNode* node = make();
    ASSERT_TRUE(node->tryAnm3("a", "b", "c"));
    EXPECT_TRUE(node->isReadyNextAnm());
    // Queueing switches looping off, since a looping first anm would not reach its end and hand
    // over. It comes back on when the last queued anm starts.
    EXPECT_FALSE(node->isEnableAnmLoop());
    // Eleven updates: two for the rest of a, two for b, four for c, then three more of c after its
    // wrap.
    EXPECT_EQ(play(node, 11), (std::vector<Shown>{{"a", 1}, {"a", 2}, {"b", 0}, {"b", 1}, {"c", 0}, {"c", 1},
                                                  {"c", 2}, {"c", 3}, {"c", 0}, {"c", 1}, {"c", 2}}));
    EXPECT_TRUE(node->isEnableAnmLoop());
    EXPECT_FALSE(node->isReadyNextAnm());
}

TEST_F(AnmNodeTest, QueueFallbacksFollowWhatExists) {
    struct Case {
        const char* what;
        std::vector<std::string> names;  // 2 for tryAnm2, 3 for tryAnm3
        // Set before the call, so that a kept flag can be told from a changed one: "next missing"
        // goes in true and stays true, while "first missing: next loops" goes in false and comes
        // out true.
        bool loopBefore;
        bool result;
        const char* current;
        const char* next;
        const char* afterNext;
        bool loopAfter;
    };
    // The two calls treat the queue differently. tryAnm2 drops a next anm that does not exist,
    // whereas tryAnm3 with an existing first anm queues both other names unchecked. When its first
    // is missing, tryAnm3 gives the result tryAnm2 would give for the other two, except that a
    // lone last anm does not loop.
    const std::vector<Case> cases = {
        {"first and next", {"a", "b"}, true, true, "a", "b", "", false},
        {"next missing: nothing queued, loop kept", {"a", "x"}, true, true, "a", "", "", true},
        {"first missing: next loops", {"x", "b"}, false, true, "b", "", "", true},
        {"both missing", {"x", "y"}, true, false, "", "", "", true},
        {"three, unchecked queue", {"a", "x", "y"}, true, true, "a", "x", "y", false},
        {"first missing: the pair of the others", {"x", "b", "c"}, true, true, "b", "c", "", false},
        {"first two missing: the last plays once", {"x", "y", "c"}, true, true, "c", "", "", false},
        {"all missing", {"x", "y", "z"}, false, false, "", "", "", false},
    };
    for (const Case& c : cases) {
        // A new node for each case keeps the queue and current anm of one row out of the next.
        AnmNode* node = make();
        node->setAnmLoopEnabled(c.loopBefore);
        const bool ok = c.names.size() == 2 ? node->tryAnm2(c.names[0], c.names[1])
                                            : node->tryAnm3(c.names[0], c.names[1], c.names[2]);
        EXPECT_EQ(ok, c.result) << c.what;
        EXPECT_EQ(node->getCurrentAnmName(), c.current) << c.what;
        EXPECT_EQ(node->getNextAnmName(), c.next) << c.what;
        EXPECT_EQ(node->getAfterNextAnmName(), c.afterNext) << c.what;
        EXPECT_EQ(node->isEnableAnmLoop(), c.loopAfter) << c.what;
    }
}

TEST_F(AnmNodeTest, StartingChangingAndMissingAnms) {
    AnmNode* node = make();
    EXPECT_FALSE(node->isCurrentAnm("a"));
    ASSERT_TRUE(node->tryAnm2("ten", "b"));
    step(node, 4);
    // changeAnm of the current anm keeps frame and queue; tryAnm restarts.
    EXPECT_TRUE(node->changeAnm("ten"));
    EXPECT_EQ(node->getCurrentFrame(), 4);
    EXPECT_EQ(node->getNextAnmName(), "b");
    // Changing to the anm already playing keeps frame 4 but still replaces the queue, b by c.
    EXPECT_TRUE(node->changeAnm2("ten", "c"));
    EXPECT_EQ(node->getCurrentFrame(), 4);
    EXPECT_EQ(node->getNextAnmName(), "c");
    EXPECT_TRUE(node->tryAnm("ten"));
    EXPECT_EQ(node->getCurrentFrame(), 0);
    EXPECT_FALSE(node->isReadyNextAnm());

    // A missing anm fails, empties the queue and leaves the current one playing.
    ASSERT_TRUE(node->tryAnm2("ten", "b"));
    step(node, 2);
    EXPECT_FALSE(node->tryAnm("nope"));
    EXPECT_FALSE(node->isReadyNextAnm());
    EXPECT_TRUE(node->isCurrentAnm("ten"));
    EXPECT_EQ(node->getCurrentFrame(), 2);
    EXPECT_TRUE(node->isExistAnm("pair"));
    EXPECT_FALSE(node->isExistAnm("nope"));

    // The old entry shows that the vector is replaced and not appended to. The front is "a"
    // although the model file lists "ten" first, so callers must not expect file order.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(node->getAnmNames(names), 7);
    EXPECT_EQ(names.front(), "a");
}

TEST_F(AnmNodeTest, FrameSettersAndLengths) {
    AnmNode* node = make();
    // Without a current anm nothing moves.
    node->setCurrentFrame(3);
    node->setReverseFrame();
    step(node);
    EXPECT_EQ(node->getCurrentFrame(), 0);
    EXPECT_EQ(node->getDirection(), 1);

    ASSERT_TRUE(node->tryAnm("ten"));
    // Frames outside the anm are clamped to its ends: 42 becomes 9 and -3 becomes 0.
    node->setCurrentFrame(42);
    EXPECT_EQ(node->getCurrentFrame(), 9);
    node->setCurrentFrame(-3);
    EXPECT_EQ(node->getCurrentFrame(), 0);
    // The frame is random, so the loop checks just the range 0 to 9, over several draws.
    for (int i = 0; i < 20; ++i) {
        node->setRandomFrame();
        EXPECT_GE(node->getCurrentFrame(), 0);
        EXPECT_LT(node->getCurrentFrame(), 10);
    }

    EXPECT_EQ(node->getAnmFrameCount(), 10);
    EXPECT_EQ(node->getAnmFrameCount("c"), 4);
    EXPECT_EQ(node->getAnmMaxFrame("nope"), 0);
    // The length in seconds is (frames - 1) / 30, the time from first to last frame: 0 for one
    // frame, 0.3 for ten. A missing anm counts as 0 frames and so gives a negative length, which
    // callers have to expect.
    EXPECT_FLOAT_EQ(node->getAnmMaxSec("one"), 0.f);
    EXPECT_FLOAT_EQ(node->getAnmMaxSec("ten"), 9 * 0.033333335f);
    EXPECT_FLOAT_EQ(node->getAnmMaxSec("nope"), -0.033333335f);
}

TEST_F(AnmNodeTest, SpeedFactorsCarryFractionsOverUpdates) {
    struct Case {
        float factor;
        std::vector<int> steps;  // frames moved by each update
    };
    // Whole frames are moved and the rest is carried: 2.5 moves 2 and keeps 0.5, then 3.0 moves 3
    // and keeps nothing. Zero and negative factors hold the frame. These fractions are exact in
    // binary, so no rounding shifts a step.
    const std::vector<Case> cases = {
        {1.f, {1, 1, 1, 1}},
        {0.5f, {0, 1, 0, 1, 0, 1}},
        {2.5f, {2, 3, 2, 3}},
        {1.5f, {1, 2, 1, 2}},
        {0.25f, {0, 0, 0, 1, 0, 0, 0, 1}},
        {3.f, {3, 3, 3}},
        {0.f, {0, 0, 0}},
        {-1.f, {0, 0}},
    };
    for (const Case& c : cases) {
        AnmNode* node = make();
        // The longest row moves 10 frames in all, far from the 40 of "long", so no wrap disturbs
        // the differences.
        ASSERT_TRUE(node->tryAnm("long"));
        node->setSpeedChangeAnm("long", c.factor);
        std::vector<int> steps;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const int before = node->getCurrentFrame();
            step(node);
            steps.push_back(node->getCurrentFrame() - before);
        }
        EXPECT_EQ(steps, c.steps) << "factor " << c.factor;
    }
}

TEST_F(AnmNodeTest, SpeedOverridesBelongToTheirAnm) {
    AnmNode* node = make();
    // A factor for an anm the model does not have is ignored and leaves no entry.
    node->setSpeedChangeAnm("nope", 2.f);
    EXPECT_TRUE(node->getSpeedChanges().empty());
    node->setSpeedChangeAnm("long", 0.5f);
    node->setSpeedChangeAnm("ten", 2.f);
    ASSERT_EQ(node->getSpeedChanges().size(), 2u);

    ASSERT_TRUE(node->tryAnm("c"));
    step(node, 2);
    EXPECT_EQ(node->getCurrentFrame(), 2) << "no override for c";

    ASSERT_TRUE(node->tryAnm("long"));
    step(node);  // carried 0.5
    // Setting the factor again starts the carry afresh.
    node->setSpeedChangeAnm("long", 0.5f);
    EXPECT_EQ(node->getSpeedChanges().size(), 2u);
    step(node);
    EXPECT_EQ(node->getCurrentFrame(), 0);
    step(node);
    EXPECT_EQ(node->getCurrentFrame(), 1);

    node->clearSpeedChangeAnm("long");
    ASSERT_EQ(node->getSpeedChanges().size(), 1u);
    EXPECT_EQ(node->getSpeedChanges()[0].anmName, "ten");
    // Without its override "long" moves a full frame again, from 1 to 2 in one update.
    step(node);
    EXPECT_EQ(node->getCurrentFrame(), 2);
    node->clearSpeedChangeAnmAll();
    EXPECT_TRUE(node->getSpeedChanges().empty());
}

TEST_F(AnmNodeTest, AStoppedAnmAtItsEndStillReportsTheStop) {
    AnmNode* node = make();
    ASSERT_TRUE(node->tryAnm("a"));
    node->setAnmLoopEnabled(false);
    step(node, 3);
    ASSERT_TRUE(node->isAnmEndStop());
    // Factor 0 moves nothing, but the stop must still be reported on each update, or code waiting
    // for the end would miss it. The frame stays at 3, one past the last.
    node->setSpeedChangeAnm("a", 0.f);
    for (int i = 0; i < 3; ++i) {
        step(node);
        EXPECT_TRUE(node->isAnmEndStop());
        EXPECT_EQ(node->getCurrentFrame(), 3);
    }
}

TEST_F(AnmNodeTest, NodePointsFollowTheFrameOrTheNextOne) {
    AnmNode* node = make();
    // Starts away from zero to show that a failed lookup resets the point to (0, 0).
    engine::Point p(5, 5);
    EXPECT_FALSE(node->getNodePoint(p, "tip", false)) << "no anm yet";
    EXPECT_EQ(p, engine::Point(0, 0));
    ASSERT_TRUE(node->getNodePoint(p, "top", false)) << "model-level points need no anm";
    EXPECT_EQ(p, engine::Point(0, 60));

    ASSERT_TRUE(node->tryAnm("ten"));
    struct Case {
        const char* what;
        int frame;
        int direction;  // -1: reverse
        bool loop;
        bool next;
        float x;
    };
    // The point "tip" sits on the moving body, so its x is the frame it was read at. Looking one
    // frame ahead wraps from 9 to 0 with looping on and stays at 9 without. Backward from 0 it
    // stays at 0 even with looping on, although an update would wrap there.
    const std::vector<Case> cases = {
        {"current", 4, 1, true, false, 4},
        {"next", 4, 1, true, true, 5},
        {"next of the last, looping", 9, 1, true, true, 0},
        {"next of the last, not looping", 9, 1, false, true, 9},
        {"next backward", 4, -1, true, true, 3},
        {"next backward at the start", 0, -1, true, true, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(node->tryAnm("ten"));
        if (c.direction < 0) node->setReverseFrame();
        // The frame is set after the reversal because setReverseFrame() jumps to frame 9; the
        // other way round the backward cases would start from there.
        node->setCurrentFrame(c.frame);
        node->setAnmLoopEnabled(c.loop);
        ASSERT_TRUE(node->getNodePoint(p, "tip", c.next)) << c.what;
        EXPECT_FLOAT_EQ(p.x, c.x) << c.what;
    }
    EXPECT_FALSE(node->getNodePoint(p, "", false));
    EXPECT_FALSE(node->getNodePoint(p, "nope", false));
    ASSERT_TRUE(node->tryAnm("a"));
    EXPECT_FALSE(node->getNodePoint(p, "tip", false)) << "the point belongs to another anm";
}

TEST_F(AnmNodeTest, RectanglesOfTheSetAndItsAnms) {
    // A node without a model answers with empty rectangles and refuses to start an anm.
    AnmNode* plain = AnmNode::create();
    EXPECT_EQ(plain->getDefRect(), engine::Rect());
    EXPECT_FALSE(plain->isEffectiveDefRect());
    EXPECT_FALSE(plain->tryAnm("a"));

    AnmNode* node = make();
    EXPECT_TRUE(node->isEffectiveDefRect());
    EXPECT_EQ(node->getDefRect(), engine::Rect(-20, 0, 40, 60));
    // The 20 wide body moves from x = 0 to 9, so the rectangle over all frames is 29 wide.
    EXPECT_EQ(node->getMaxRect("ten"), engine::Rect(0, 0, 29, 10));
    EXPECT_EQ(node->getMaxRect("nope"), engine::Rect());
    EXPECT_EQ(node->getMaxRectOfCurrentAnm(), engine::Rect());
    ASSERT_TRUE(node->tryAnm("one"));
    EXPECT_EQ(node->getMaxRectOfCurrentAnm(), engine::Rect(0, 0, 20, 10));
}
