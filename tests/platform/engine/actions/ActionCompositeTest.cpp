// Sequences, spawns and repeats: order, time split, instants, nesting, loops.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "ActionTestKit.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::framesToFinish;
using actiontest::kFrame;
using actiontest::RecordingAction;
using ::testing::ElementsAre;

namespace {

// The callback keeps the log pointer, so the log must outlive the action, while the text is copied
// into it.
CallFunc* note(std::vector<std::string>* log, std::string what) {
    return CallFunc::create([log, what] { log->push_back(what); });
}

// The events of one frame, in order.
std::vector<std::string> take(std::vector<std::string>& log) {
    // Swapping with an empty vector also clears the caller's log, so the next check sees only
    // later events.
    std::vector<std::string> out;
    out.swap(log);
    return out;
}

}  // namespace

TEST_F(ActionTest, SequenceSplitsTimeByChildDurations) {
    auto* a = RecordingAction::create(0.1f, "a", &events);
    auto* b = RecordingAction::create(0.2f, "b", &events);
    // The extra references keep both children readable after the sequence has finished and been
    // dropped.
    a->retain();
    b->retain();
    auto* seq = Sequence::create(a, b, nullptr);
    EXPECT_FLOAT_EQ(seq->getDuration(), 0.3f);
    node->runAction(seq);
    EXPECT_TRUE(events.empty()) << "children start only when the time reaches them";

    frames(1);
    EXPECT_THAT(take(events), ElementsAre("a start", "a t=0"));
    frames(2);
    ASSERT_EQ(a->times.size(), 3u);
    // Three frames have run and the first was at time zero, so 2/30 s of 0.1 s have passed.
    EXPECT_NEAR(a->times[2], 2.f / 3.f, 1e-5);
    take(events);
    frames(1);  // 0.1 s: a ends and b begins in the same frame
    EXPECT_THAT(take(events), ElementsAre("a t=1", "a stop", "b start", ::testing::StartsWith("b t=")));
    ASSERT_EQ(b->times.size(), 1u);
    EXPECT_NEAR(b->times[0], 0.f, 1e-6);
    frames(1);
    // Four frames after time zero is 4/30 s; taking off a's 0.1 s leaves 1/30 s, which is 1/6 of
    // b's 0.2 s.
    EXPECT_NEAR(b->times.back(), (4.f / 30.f - 0.1f) / 0.2f, 1e-5);
    frames(5);
    EXPECT_THAT(take(events), ::testing::Contains("b t=1"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // Compared without tolerance: the final update must be exactly 1, or an action would stop just
    // short of its end value.
    EXPECT_EQ(b->times.back(), 1.f);
    a->release();
    b->release();
}

TEST_F(ActionTest, SequenceChildrenEndOnTheFrameTheirTimeSays) {
    // Splits where the sequence's rounded t lands a hair before the boundary.
    const float splits[][2] = {{1.f / 30.f, 0.5f}, {1.f / 30.f, 0.1f}, {0.1f, 0.2f}, {0.25f, 0.7f}, {0.7f, 1.f / 30.f}};
    for (const auto& split : splits) {
        SCOPED_TRACE(std::to_string(split[0]) + " then " + std::to_string(split[1]));
        auto* first = RecordingAction::create(split[0], "first", &events);
        Node* n = addNode();
        n->runAction(Sequence::create(first, RecordingAction::create(split[1], "second", &events), nullptr));
        // Stopping one frame early pins the end to a single frame: not yet stopped here, stopped
        // after one more.
        frames(framesToFinish(split[0]) - 1);
        EXPECT_THAT(events, ::testing::Not(::testing::Contains("first stop")));
        frames(1);
        EXPECT_THAT(events, ::testing::Contains("first stop"));
        events.clear();
        // Only the frames not yet run for the first child are left to run for the whole sequence.
        frames(framesToFinish(split[0] + split[1]) - framesToFinish(split[0]));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        events.clear();
    }
}

// A sequence stopped part-way and run again (on its node or another) starts
// over from its first child, whichever child it was stopped in.
TEST_F(ActionTest, SequenceRunAgainAfterAStopStartsFromItsFirstChild) {
    struct Case {
        int framesBeforeStop;
        const char* stoppedIn;
    };
    // The children last 0.1, 0.1 and 0.2 s. One frame is time zero in a, four are 0.1 s and just
    // into b, eight are 7/30 s in c, and twelve are 11/30 s, one frame before the end at 0.4 s.
    const Case cases[] = {{1, "a"}, {4, "b"}, {8, "c"}, {12, "c"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesBeforeStop);
        events.clear();
        auto* seq = Sequence::create(RecordingAction::create(0.1f, "a", &events), RecordingAction::create(0.1f, "b", &events),
                                     RecordingAction::create(0.2f, "c", &events), nullptr);
        // Held by the test because it is taken off one node and then run on another.
        seq->retain();
        node->runAction(seq);
        frames(c.framesBeforeStop);
        node->stopAction(seq);
        std::vector<std::string> before = take(events);
        ASSERT_FALSE(before.empty());
        // The last event must be an update of the expected child, which proves the stop fell where
        // the case says.
        EXPECT_THAT(before.back(), ::testing::StartsWith(std::string(c.stoppedIn) + " t="));

        Node* other = addNode();
        other->runAction(seq);
        frames(1);
        // Had the sequence kept its old place, the first event would come from b or c.
        EXPECT_THAT(take(events), ElementsAre("a start", "a t=0"));
        frames(3);  // 0.1 s: a hands over to b at the same frame as on a first run
        EXPECT_THAT(take(events), ::testing::IsSupersetOf({"a t=1", "a stop", "b start"}));
        // Thirteen frames in all, or 12/30 s, which is the full 0.4 s.
        frames(9);
        EXPECT_THAT(take(events), ::testing::Contains("c t=1"));
        EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
        seq->release();
    }
}

TEST_F(ActionTest, InstantsInASequenceRunOnceWhenTheTimeReachesThem) {
    // The zero-length delay must not cost a frame: the second move starts at 0.1 s along with both
    // middle notes, so it still ends at 0.2 s.
    auto* seq = Sequence::create(note(&events, "first"), MoveBy::create(0.1f, Point(10.f, 0.f)), note(&events, "middle 1"),
                                 note(&events, "middle 2"), DelayTime::create(0.f), MoveBy::create(0.1f, Point(0.f, 10.f)),
                                 note(&events, "last"), nullptr);
    node->setPosition(0, 0);
    node->runAction(seq);
    frames(1);
    EXPECT_THAT(take(events), ElementsAre("first"));
    frames(2);
    EXPECT_TRUE(take(events).empty());
    frames(1);  // 0.1 s
    EXPECT_THAT(take(events), ElementsAre("middle 1", "middle 2"));
    // The second move has started by now, but it only changes y, so x shows the exact end of the
    // first.
    EXPECT_EQ(node->getPositionX(), 10.f);
    frames(2);
    EXPECT_TRUE(take(events).empty());
    frames(1);  // 0.2 s
    EXPECT_THAT(take(events), ElementsAre("last"));
    // Runs on past the end to show that no callback fires a second time.
    frames(5);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(node->getPosition(), Point(10.f, 10.f));
}

TEST_F(ActionTest, SequenceOfInstantsCompletesInOneStep) {
    node->runAction(Sequence::create(note(&events, "1"), Place::create(Point(5.f, 6.f)), note(&events, "2"),
                                     note(&events, "3"), nullptr));
    frames(1);
    EXPECT_THAT(events, ElementsAre("1", "2", "3"));
    EXPECT_EQ(node->getPosition(), Point(5.f, 6.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The four ways of building the same three moves must give the same length and the same path. In
// the last form a fourth move follows the null; counting it would give 0.8 s and x = 4.
TEST_F(ActionTest, SequenceCreateFormsAgree) {
    auto make = [] { return MoveBy::create(0.2f, Point(1.f, 0.f)); };
    Sequence* forms[] = {
        Sequence::create(make(), make(), make(), nullptr),
        Sequence::create(std::vector<FiniteTimeAction*>{make(), make(), make()}),
        Sequence::createWithTwoActions(Sequence::createWithTwoActions(make(), make()), make()),
        Sequence::create(make(), make(), make(), nullptr, make()),  // the list ends at the null
    };
    for (Sequence* s : forms) {
        EXPECT_FLOAT_EQ(s->getDuration(), 0.6f);
        Node* n = addNode();
        n->runAction(s);
    }
    frames(framesToFinish(0.6f));
    for (Node* n : scene->getChildren()) {
        // The fixture's own node is in the scene too but runs none of the forms.
        if (n == node) continue;
        EXPECT_EQ(n->getPosition(), Point(3.f, 0.f));
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// An empty sequence can be run and simply ends, and a null entry in a list is skipped. Wrappers
// that need one inner action give null instead when it is missing.
TEST_F(ActionTest, EmptyAndNullEntriesAreHarmless) {
    node->runAction(Sequence::create(std::vector<FiniteTimeAction*>{}));
    node->runAction(Spawn::create(std::vector<FiniteTimeAction*>{nullptr, MoveBy::create(0.1f, Point(1.f, 0.f))}));
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.f), nullptr);
    frames(framesToFinish(0.1f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CompositesSteppedWithoutATargetDoNothing) {
    int calls = 0;
    auto count = [&calls] { return CallFunc::create([&calls] { ++calls; }); };
    // These are never handed to a node, so step() reaches them without a start and without a
    // target. Each holds a callback that would raise the counter if a composite went on
    // regardless.
    ActionInterval* loose[] = {
        Sequence::create(MoveBy::create(0.1f, Point(1.f, 0.f)), count(), nullptr),
        Spawn::create(MoveBy::create(0.1f, Point(1.f, 0.f)), count(), nullptr),
        Repeat::create(Sequence::create(MoveBy::create(0.1f, Point(1.f, 0.f)), count(), nullptr), 2),
        RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Point(1.f, 0.f)), count(), nullptr)),
    };
    for (ActionInterval* a : loose) {
        for (int i = 0; i < 10; ++i) a->step(kFrame);
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, NestedCompositesKeepOrderAndTime) {
    node->setPosition(0, 0);
    auto* inner = Sequence::create(MoveBy::create(0.1f, Point(1.f, 0.f)), note(&events, "inner"),
                                   MoveBy::create(0.1f, Point(2.f, 0.f)), nullptr);
    auto* spawn = Spawn::create(inner, Sequence::create(DelayTime::create(0.05f), note(&events, "spawned"), nullptr), nullptr);
    auto* outer = Sequence::create(spawn, note(&events, "after spawn"),
                                   Repeat::create(Sequence::create(MoveBy::create(0.1f, Point(0.f, 1.f)), note(&events, "loop"), nullptr), 2),
                                   nullptr);
    EXPECT_FLOAT_EQ(outer->getDuration(), 0.4f);
    node->runAction(outer);
    // One frame before the end, only the second "loop" may be missing.
    frames(framesToFinish(0.4f) - 1);
    EXPECT_THAT(events, ElementsAre("spawned", "inner", "after spawn", "loop"));
    frames(1);
    EXPECT_THAT(events, ElementsAre("spawned", "inner", "after spawn", "loop", "loop"));
    EXPECT_EQ(node->getPosition(), Point(3.f, 2.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SpawnRunsChildrenTogetherAndPadsShortOnes) {
    auto* longOne = RecordingAction::create(0.3f, "long", &events);
    auto* shortOne = RecordingAction::create(0.1f, "short", &events);
    longOne->retain();
    shortOne->retain();
    auto* spawn = Spawn::create(longOne, shortOne, note(&events, "now"), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.3f);
    node->runAction(spawn);
    frames(1);
    // All children start before any is updated, and updates follow the order in the list, so the
    // instant's note comes last.
    EXPECT_THAT(take(events), ElementsAre("long start", "short start", "long t=0", "short t=0", "now"));
    frames(3);  // 0.1 s: the short one ends, the long one goes on
    EXPECT_THAT(take(events), ::testing::IsSupersetOf({"short t=1", "short stop"}));
    frames(3);
    // take() emptied the log at 0.1 s, so these are events of the three later frames, and none may
    // come from the short child.
    EXPECT_THAT(events, ::testing::Each(::testing::StartsWith("long t=")));
    frames(3);
    EXPECT_EQ(longOne->times.back(), 1.f);
    // The four updates are at 0, 1/3, 2/3 and 1.
    EXPECT_EQ(shortOne->times.size(), 4u) << "a finished child is not updated again";
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    longOne->release();
    shortOne->release();
}

TEST_F(ActionTest, RepeatRestartsTheInnerActionEachTime) {
    auto* probe = RecordingAction::create(0.1f, "p", &events);
    node->runAction(Repeat::create(probe, 3));
    frames(framesToFinish(0.3f));
    // Counting "p t=1" shows that each repetition gets its final update before it is stopped, also
    // when the next begins in the same frame.
    const auto count = [&](const std::string& e) { return std::count(events.begin(), events.end(), e); };
    EXPECT_EQ(count("p start"), 3);
    EXPECT_EQ(count("p t=1"), 3);
    EXPECT_EQ(count("p stop"), 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // The second repetition begins in the frame the first ends, from its own start.
    node->setOpacity(255);
    node->runAction(Repeat::create(FadeIn::create(0.1f), 2));
    frames(framesToFinish(0.1f) - 1);
    // At 2/30 s of 0.1 s the fade is two thirds through, about 170 of 255.
    EXPECT_GT(node->getOpacity(), 128);
    frames(1);
    // The first repetition has reached 255 in this frame, but the second has already started and
    // set it back to 0. Without that handover the value read here would be 255.
    EXPECT_EQ(node->getOpacity(), 0);
    frames(3);
    EXPECT_EQ(node->getOpacity(), 255);
}

// An instant has no duration to divide time by, so a repeat must count its runs instead. Five
// single calls and two of 100 make 205, all in the first step.
TEST_F(ActionTest, RepeatOfAnInstantRunsAllTimesInOneStep) {
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&calls] { ++calls; }), 5));
    node->runAction(Repeat::create(Sequence::create(CallFunc::create([&calls] { calls += 100; }), Hide::create(), nullptr), 2));
    frames(1);
    EXPECT_EQ(calls, 205);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(3);
    EXPECT_EQ(calls, 205);
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeSoLoopsDoNotDrift) {
    // 0.35 s is 10.5 frames: a loop that restarted on a frame boundary would
    // take 11 frames and fall behind by a loop every 22 frames.
    int loops = 0;
    auto* forever = RepeatForever::create(Sequence::create(DelayTime::create(0.35f), CallFunc::create([&loops] { ++loops; }), nullptr));
    node->runAction(forever);
    // Kept out of f below, so that f counts only frames in which time passes.
    frames(1);  // time zero
    for (int f = 1; f <= 30 * 70; ++f) {
        frames(1);
        if (f % 21 == 10) {  // away from loop boundaries
            // A loop takes 10.5 frames, so f / 10.5 loops are complete, written in integers as 2 *
            // f / 21. For f = 31 that is 62 / 21 = 2, with the third loop due half a frame later.
            ASSERT_EQ(loops, (2 * f) / 21) << "after " << f << " frames";
        }
    }
    // 2100 frames are 70 s, and 70 / 0.35 is 200.
    EXPECT_EQ(loops, 200);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, RepeatForeverRunsManyShortLoopsInOneFrame) {
    int loops = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.01f), CallFunc::create([&loops] { ++loops; }), nullptr)));
    frames(1 + 31);  // 31/30 s
    // 31/30 s holds 103.3 loops of 0.01 s, so a single frame must complete three or more, and the
    // part loop left over must not count.
    EXPECT_EQ(loops, 103);
}

TEST_F(ActionTest, RepeatForeverOfAMoveKeepsMoving) {
    node->setPosition(0, 0);
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Point(1.f, 0.f)), MoveBy::create(0.1f, Point(-1.f, 0.f)), nullptr)));
    frames(1 + 3);
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-5);
    frames(3);
    EXPECT_NEAR(node->getPositionX(), 0.f, 1e-5);
    // 309 frames have run past time zero: 51 full loops of six frames and three more, which is the
    // end of an outward move. The wider tolerance allows for rounding that adds up over the loops.
    frames(3 * 100 + 3);
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-4);
}

TEST_F(ActionTest, SpeedScalesTime) {
    node->setPosition(0, 0);
    auto* fast = Speed::create(MoveBy::create(1.f, Point(30.f, 0.f)), 2.f);
    node->runAction(fast);
    // At double speed the 1 s move needs 0.5 s, or 15 frames after time zero.
    frames(1 + 15);
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}
