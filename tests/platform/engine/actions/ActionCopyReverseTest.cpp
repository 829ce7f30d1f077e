// Custom actions built on the interval base, copies, and reverses.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "ActionTestKit.h"
#include "engine/base/AutoreleasePool.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::framesToFinish;
using actiontest::RecordingAction;
using ::testing::ElementsAre;

namespace {

// Written the way game code writes custom actions: only copyWithZone, with a
// plain `new`, calling the base version first.
class Wobble : public ActionInterval {
public:
    // Returns an autoreleased object, unlike make(), whose caller owns the reference.
    static Wobble* create(float duration, float amount) {
        auto* w = make(duration, amount);
        w->autorelease();
        return w;
    }
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        // Read at every start, so a repeated or rerun action swings around the height the node has
        // at that moment.
        base_ = target->getPositionY();
    }
    // The offset is zero at t = 0, reaches amount_ at t = 0.5 and comes back to about zero at t =
    // 1.
    void update(float t) override { target_->setPositionY(base_ + amount_ * std::sin(t * 3.14159265f)); }
    Action* copyWithZone(void* zone) const override {
        ActionInterval::copyWithZone(zone);
        // The caller owns the returned reference. base_ is left out because the copy reads its own
        // when it starts.
        return make(duration_, amount_);
    }
    ActionInterval* reverse() const override { return Wobble::create(duration_, -amount_); }

    float amount() const { return amount_; }

private:
    static Wobble* make(float duration, float amount) {
        auto* w = new Wobble();
        w->initWithDuration(duration);
        w->amount_ = amount;
        return w;
    }
    float amount_ = 0.f;
    float base_ = 0.f;
};

// Overrides neither copy method.
class Uncopyable : public ActionInterval {
public:
    static Uncopyable* create() {
        auto* u = new Uncopyable();
        u->initWithDuration(0.1f);
        u->autorelease();
        return u;
    }
    void update(float) override {}
};

// An instant that only overrides clone().
class Ping : public ActionInstant {
public:
    static Ping* create(int* hits) {
        auto* p = new Ping();
        // The counter belongs to the test and must outlive the action and its copies.
        p->hits_ = hits;
        p->autorelease();
        return p;
    }
    // The copy points at the same counter, so hits from both add up in one place.
    Ping* clone() const override { return create(hits_); }
    void update(float) override { ++*hits_; }

private:
    int* hits_ = nullptr;
};

}  // namespace

TEST_F(ActionTest, CustomIntervalActionCopiesThroughCopyWithZone) {
    auto* wobble = Wobble::create(0.5f, 20.f);
    ActionInterval* copy = wobble->clone();
    ASSERT_NE(dynamic_cast<Wobble*>(copy), nullptr);
    EXPECT_TRUE(copy->isAutoreleased()) << "a plain new from copyWithZone is autoreleased by clone";
    // A copy made by a base class alone would lose the amount, so both the kind and the value are
    // checked.
    EXPECT_EQ(static_cast<Wobble*>(copy)->amount(), 20.f);
    Action* direct = wobble->copyWithZone(nullptr);
    ASSERT_NE(dynamic_cast<Wobble*>(direct), nullptr);
    direct->release();  // the override hands out its own reference

    // Inside composites, copies keep the custom kind.
    auto* seq = Sequence::create(Wobble::create(0.5f, 20.f), Repeat::create(Wobble::create(0.2f, 5.f), 2), nullptr);
    Sequence* seqCopy = seq->clone();
    ASSERT_NE(seqCopy, nullptr);
    ASSERT_EQ(seqCopy->getActions().size(), 2u);
    EXPECT_NE(dynamic_cast<Wobble*>(seqCopy->getActions()[0]), nullptr);
    EXPECT_NE(dynamic_cast<Wobble*>(static_cast<Repeat*>(seqCopy->getActions()[1])->getInnerAction()), nullptr);

    // The original and its copy run side by side in the same frames, so any setting lost in
    // copying shows up as a difference in height.
    Node* other = addNode();
    node->setPosition(0, 0);
    node->runAction(seq);
    other->runAction(seqCopy);
    frames(1 + 8);
    // 8/30 s of 0.5 s is t = 0.53, where the sine is close to 1 and the height close to 20.
    EXPECT_GT(node->getPositionY(), 10.f);
    EXPECT_EQ(node->getPositionY(), other->getPositionY());
    frames(framesToFinish(0.9f));
    // Needs a tolerance, since the sine of a rounded pi is not exactly zero.
    EXPECT_NEAR(node->getPositionY(), 0.f, 1e-4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CustomReverseIsUsedByComposites) {
    node->setPosition(0, 0);
    auto* seq = Sequence::create(MoveBy::create(0.2f, Point(10.f, 0.f)), Wobble::create(0.2f, 20.f), nullptr);
    Sequence* back = seq->reverse();
    ASSERT_NE(back, nullptr);
    // Reversing a sequence also reverses its order, so the wobble that was last comes first, with
    // the negative amount from its own reverse().
    auto* first = dynamic_cast<Wobble*>(back->getActions()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->amount(), -20.f);
    node->runAction(back);
    frames(1 + 3);
    // 3/30 s of 0.2 s is t = 0.5, the lowest point at about -20.
    EXPECT_LT(node->getPositionY(), -10.f);
}

// The null must travel up: a sequence, repeat or ease holding such a child gives null as a whole,
// not a copy with the child left out. Callers have to check clone() and reverse() before using the
// result.
TEST_F(ActionTest, AnActionThatCannotBeCopiedGivesNullNotACrash) {
    auto* u = Uncopyable::create();
    EXPECT_EQ(u->clone(), nullptr);
    EXPECT_EQ(u->copyWithZone(), nullptr);
    EXPECT_EQ(Sequence::create(MoveBy::create(1.f, Point()), u, nullptr)->clone(), nullptr);
    EXPECT_EQ(Repeat::create(u, 2)->clone(), nullptr);
    EXPECT_EQ(EaseIn::create(u, 2.f)->clone(), nullptr);
    EXPECT_EQ(u->reverse(), nullptr);
}

TEST_F(ActionTest, CustomInstantReversesToACopy) {
    int hits = 0;
    auto* ping = Ping::create(&hits);
    // Ping overrides only clone(), so copyWithZone() has to find its way there, the opposite
    // direction from Wobble.
    Action* viaZone = ping->copyWithZone();
    EXPECT_NE(dynamic_cast<Ping*>(viaZone), nullptr);
    ActionInstant* back = ping->reverse();
    ASSERT_NE(dynamic_cast<Ping*>(back), nullptr);
    node->runAction(Sequence::create(ping, back, nullptr));
    frames(1);
    // The original and its reverse each run once in the same step and share the counter.
    EXPECT_EQ(hits, 2);
}

TEST_F(ActionTest, ByActionsAndTheirReversesComeBackExactly) {
    BezierConfig curve;
    curve.controlPoint_1 = Point(0.f, 40.f);
    curve.controlPoint_2 = Point(30.f, 40.f);
    curve.endPosition = Point(30.f, 0.f);
    struct Case {
        const char* name;
        std::function<ActionInterval*()> make;
    };
    // Every case lasts 0.3 s, whether built from one action, 0.1 + 0.2 s in sequence, or three
    // repeats of 0.1 s. The scale factors are powers of two, whose reciprocals are exact in
    // floating point, which suits the comparisons without tolerance below.
    const Case cases[] = {
        {"MoveBy", [&] { return MoveBy::create(0.3f, Point(10.f, -20.f)); }},
        {"JumpBy", [&] { return JumpBy::create(0.3f, Point(16.f, 8.f), 12.f, 2); }},
        {"BezierBy", [&] { return BezierBy::create(0.3f, curve); }},
        {"RotateBy", [&] { return RotateBy::create(0.3f, 135.f); }},
        {"ScaleBy", [&] { return ScaleBy::create(0.3f, 2.f, 0.5f); }},
        {"Sequence", [&] { return Sequence::create(MoveBy::create(0.1f, Point(4.f, 0.f)), RotateBy::create(0.2f, 90.f), nullptr); }},
        {"Spawn", [&] { return Spawn::create(MoveBy::create(0.3f, Point(0.f, 8.f)), ScaleBy::create(0.1f, 4.f), nullptr); }},
        {"Repeat", [&] { return Repeat::create(MoveBy::create(0.1f, Point(2.f, 2.f)), 3); }},
        {"Eased", [&] { return EaseBackOut::create(MoveBy::create(0.3f, Point(-8.f, 16.f))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        // Starting values other than the defaults catch a reverse that returns to zero or to scale
        // 1 instead of to where the node began.
        n->setPosition(64.f, 32.f);
        n->setRotation(10.f);
        n->setScale(1.f, 2.f);
        ActionInterval* action = c.make();
        ActionInterval* back = action->reverse();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getDuration(), action->getDuration());
        n->runAction(Sequence::create(action, back, nullptr));
        // There and back takes 0.6 s, or 18 frames after time zero; a few more run to show that
        // the node stays put.
        frames(framesToFinish(0.3f) + 12);
        EXPECT_EQ(n->getPosition(), Point(64.f, 32.f));
        EXPECT_EQ(n->getRotation(), 10.f);
        EXPECT_EQ(n->getScaleX(), 1.f);
        EXPECT_EQ(n->getScaleY(), 2.f);
    }
}

TEST_F(ActionTest, ReversedBezierRetracesTheCurve) {
    BezierConfig curve;
    curve.controlPoint_1 = Point(0.f, 90.f);
    curve.controlPoint_2 = Point(60.f, 30.f);
    curve.endPosition = Point(90.f, 0.f);
    Node* forward = addNode();
    forward->runAction(BezierBy::create(1.f, curve));
    Node* backward = addNode();
    // The reversed curve is relative to where its node starts, so this node is placed at the
    // forward curve's end.
    backward->setPosition(90.f, 0.f);
    backward->runAction(BezierBy::create(1.f, curve)->reverse());
    frames(1 + 9);  // backward at 0.3, which is forward at 0.7
    const Point backwardAt3 = backward->getPosition();
    frames(12);  // forward at 0.7
    EXPECT_NEAR(backwardAt3.x, forward->getPositionX(), 1e-3);
    EXPECT_NEAR(backwardAt3.y, forward->getPositionY(), 1e-3);
    frames(9);
    // The tenth frame was 0.3 s, and 12 and 9 more make 1 s, so the backward node has reached the
    // start exactly.
    EXPECT_EQ(backward->getPosition(), Point(0.f, 0.f));
}

TEST_F(ActionTest, SequenceReversePlaysChildrenBackwardsInReverseOrder) {
    auto* seq = Sequence::create(RecordingAction::create(0.1f, "a", &events), RecordingAction::create(0.1f, "b", &events), nullptr);
    node->runAction(seq->reverse());
    frames(framesToFinish(0.2f));
    std::vector<std::string> starts;
    for (const auto& e : events) {
        // The size check comes first because size() - 5 is unsigned and would wrap round for a
        // shorter string.
        if (e.size() > 6 && e.compare(e.size() - 5, 5, "start") == 0) starts.push_back(e);
    }
    // The "~" marks the reversed copies, so this checks both the swapped order and that each child
    // was itself reversed.
    EXPECT_THAT(starts, ElementsAre("b~ start", "a~ start"));
}

TEST(ActionReverse, KindsAndActionsWithoutAReverse) {
    // This test does not use the fixture, so it needs its own pool for the autoreleased actions.
    AutoreleasePool pool;
    EXPECT_NE(dynamic_cast<Hide*>(Show::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<Show*>(Hide::create()->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeOut*>(FadeIn::create(1.f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<FadeIn*>(FadeOut::create(1.f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<DelayTime*>(DelayTime::create(1.f)->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<RepeatForever*>(RepeatForever::create(RotateBy::create(1.f, 5.f))->reverse()), nullptr);
    const Point p(1.f, 2.f);
    // Actions that go to an absolute value do not know where they will start, so they have no
    // reverse. One such child is enough to leave a sequence or spawn without one.
    ActionInterval* noReverse[] = {
        MoveTo::create(1.f, p), JumpTo::create(1.f, p, 1.f, 1), BezierTo::create(1.f, BezierConfig()),
        ScaleTo::create(1.f, 2.f), RotateTo::create(1.f, 5.f), FadeTo::create(1.f, 5), TintTo::create(1.f, 1, 2, 3),
        Sequence::create(MoveBy::create(1.f, p), MoveTo::create(1.f, p), nullptr),
        Spawn::create(MoveTo::create(1.f, p), nullptr),
    };
    for (ActionInterval* a : noReverse) EXPECT_EQ(a->reverse(), nullptr) << typeid(*a).name();
}
