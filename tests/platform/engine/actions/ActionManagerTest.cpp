// The action manager through nodes and the director's frames: counts, tags,
// pause, cleanup, and actions that change the manager while it steps them.

#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>

#include "ActionTestKit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::framesToFinish;
using actiontest::ProbeNode;
using actiontest::RecordingAction;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

// Exercises the action manager mostly through nodes in a running scene, and twice through managers
// the test creates itself. Three kinds of evidence are used: the event log that RecordingAction
// writes, running counts, and object lifetimes read from reference counts, live object totals and
// death counters. This class is the callback target for the lifetime checks: it keeps what each
// callback passed in and reports its own destruction through an outside counter. Many checks
// depend on exact frame numbers, with the first step of an action at time 0.
class Counter : public Ref {
public:
    // The int must outlive this object, because the destructor writes to it. Keeping the count
    // outside lets a test read it after the object is gone.
    explicit Counter(int* deaths) : deaths_(deaths) {}
    ~Counter() override { ++*deaths_; }
    void hit() { ++hits; }
    void hitNode(Node* n) { nodes.push_back(n); }
    void hitData(Node* n, void* data) {
        nodes.push_back(n);
        this->data = data;
    }
    void hitObject(Ref* object) { objects.push_back(object); }

    int hits = 0;
    std::vector<Node*> nodes;
    std::vector<Ref*> objects;
    void* data = nullptr;

private:
    int* deaths_;
};

}  // namespace

TEST_F(ActionTest, CountsFollowRunningActionsPerNode) {
    Node* other = addNode();
    node->runAction(DelayTime::create(0.1f));
    node->runAction(DelayTime::create(0.2f));
    // An instant action is not run by runAction itself: it waits for its first frame and counts as
    // running until then.
    node->runAction(CallFunc::create([] {}));
    other->runAction(DelayTime::create(0.2f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u) << "the instant is done in its first frame";
    // Four frames in total end the 0.1 s delay. The 0.2 s delays need seven, which the three
    // frames further down complete.
    frames(framesToFinish(0.1f) - 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    frames(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    // A target is dropped from the manager along with its last action; no empty entry stays
    // behind.
    EXPECT_EQ(director()->getActionManager()->targetCount(), 0u);
}

TEST_F(ActionTest, FinishedActionIsStoppedInTheFrameItEnds) {
    node->runAction(RecordingAction::create(0.1f, "p", &events));
    frames(framesToFinish(0.1f) - 1);
    EXPECT_THAT(events, Not(Contains("p stop")));
    frames(1);
    // The final update, the stop and the release come in this order within a single frame. The
    // steps are thirds because 0.1 s is three frames of 1/30 s.
    EXPECT_THAT(events, ElementsAre("p start", "p t=0", "p t=0.3333", "p t=0.6667", "p t=1", "p stop", "p dies"));
}

TEST_F(ActionTest, TagsFindAndStopTheFirstMatch) {
    node->setPosition(0, 0);
    Action* a = node->runAction(MoveBy::create(1.f, Point(30.f, 0.f)));
    Action* b = node->runAction(MoveBy::create(1.f, Point(0.f, 30.f)));
    Action* c = node->runAction(DelayTime::create(1.f));
    a->setTag(7);
    b->setTag(8);
    c->setTag(7);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), b);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    // The invalid tag means no tag, so looking it up finds nothing, and stopping by it further
    // down stops nothing.
    EXPECT_EQ(node->getActionByTag(Action::INVALID_TAG), nullptr);

    frames(1 + 15);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    // The search goes in the order the actions were added. The move that was first with tag 7 is
    // gone, so the delay with the same tag is found now.
    EXPECT_EQ(node->getActionByTag(7), c);
    node->stopActionByTag(Action::INVALID_TAG);
    node->stopActionByTag(42);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    const float x = node->getPositionX();
    frames(15);
    EXPECT_EQ(node->getPositionX(), x) << "the stopped move no longer moves";
    // 1 + 15 + 15 frames are exactly the one second of the vertical move, which the stop next to
    // it must not disturb.
    EXPECT_EQ(node->getPositionY(), 30.f);
}

TEST_F(ActionTest, StoppingAnActionDoesNotCallItsStopAndReleasesIt) {
    auto* probe = RecordingAction::create(1.f, "p", &events);
    node->runAction(probe);
    frames(2);
    node->stopAction(probe);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(1);
    // A stopped action is dropped without its stop being called: the log goes from the last step
    // straight to the release. Code that relies on stop to tidy up will not see it on this path.
    EXPECT_THAT(events, ElementsAre("p start", "p t=0", "p t=0.03333", "p dies"));
    node->stopAction(nullptr);  // harmless
}

TEST_F(ActionTest, CleanupStopsTheNodesActionsAndReleasesThem) {
    // Taken while the node is already alive, so the node is part of this number. That is why the
    // total ends at one below it once the node has died too.
    const std::size_t before = Ref::liveObjectCount();
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1.f, Point(100.f, 0.f)));
    node->runAction(RecordingAction::create(1.f, "p", &events));
    Node* child = Node::create();
    node->addChild(child);
    child->runAction(RotateBy::create(1.f, 90.f));
    frames(6);
    const Point at = node->getPosition();
    EXPECT_GT(at.x, 0.f);

    // The test's own reference keeps the node readable after the scene has let go of it.
    node->retain();
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << "cleanup reaches the children";
    const float angle = child->getRotation();
    frames(10);
    EXPECT_EQ(node->getPosition(), at);
    EXPECT_EQ(child->getRotation(), angle);
    EXPECT_THAT(events, Contains("p dies"));
    EXPECT_THAT(events, Not(Contains("p stop")));
    EXPECT_EQ(Ref::liveObjectCount(), before + 1) << "only the child, held by its parent, is new";
    // Only the reference taken above is left, which shows that the manager gave up its hold on the
    // node as well.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();
    // Releasing the node also frees the child that it alone still held.
    EXPECT_EQ(nodeDeaths, 1);
    EXPECT_EQ(Ref::liveObjectCount(), before - 1);
}

TEST_F(ActionTest, RemovingWithoutCleanupPausesUntilTheNodeReturns) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1.f, Point(30.f, 0.f)));
    // Ten steps of the thirty, so x is about 10 when the node leaves the scene.
    frames(1 + 10);
    node->retain();
    node->removeFromParentAndCleanup(false);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    const float x = node->getPositionX();
    frames(20);
    EXPECT_EQ(node->getPositionX(), x);
    scene->addChild(node);
    // Released only after the scene holds the node again; the other way round it could be
    // destroyed in between.
    node->release();
    // Twenty steps finish the remaining two thirds exactly, so neither the pause nor the return
    // costs a frame, and no new zero step is taken.
    frames(20);
    EXPECT_EQ(node->getPositionX(), 30.f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ActionsOnANodeOutsideTheSceneWaitForItToEnter) {
    Node* waiting = Node::create();
    waiting->runAction(MoveBy::create(0.1f, Point(5.f, 0.f)));
    // The action is accepted at once, but its target is filed as paused.
    EXPECT_TRUE(director()->getActionManager()->isTargetPaused(waiting));
    frames(10);
    EXPECT_EQ(waiting->getPositionX(), 0.f);
    scene->addChild(waiting);
    // The full frame count including the zero step, because none of the ten frames before the node
    // entered were counted.
    frames(framesToFinish(0.1f));
    EXPECT_EQ(waiting->getPositionX(), 5.f);
}

TEST_F(ActionTest, RemoveSelfInASequenceTakesTheNodeOutAndFreesIt) {
    Node* seen = nullptr;
    // Stays at -1 if the callback never runs, which keeps that case apart from a node without a
    // parent.
    int parentsSeen = -1;
    node->runAction(Sequence::create(MoveBy::create(0.1f, Point(5.f, 0.f)), RemoveSelf::create(),
                                     CallFuncN::create([&](Node* n) {
                                         seen = n;
                                         parentsSeen = n->getParent() ? 1 : 0;
                                     }),
                                     MoveBy::create(1.f, Point(5.f, 0.f)), nullptr));
    const std::size_t children = scene->getChildrenCount();
    frames(framesToFinish(0.1f) - 1);
    EXPECT_EQ(scene->getChildrenCount(), children);
    EXPECT_EQ(nodeDeaths, 0);
    // In this one frame the first move ends, the node leaves the scene and the callback runs. The
    // callback must still get a live node, although its parent is already gone. The last move
    // never gets to play, as the removal took the action out of the manager.
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), children - 1);
    EXPECT_EQ(seen, node) << "the step that removed the node finishes with the node alive";
    EXPECT_EQ(parentsSeen, 0);
    EXPECT_EQ(nodeDeaths, 1) << "released at the end of the frame";
    // The node has been freed, so the fixture's pointer must not be used again; the frames after
    // this run without it.
    node = nullptr;
    frames(5);
}

TEST_F(ActionTest, CallbacksReachTheirTargetsWhichLiveAsLongAsTheAction) {
    int deaths = 0;
    auto* counter = new Counter(&deaths);
    auto* payload = new Counter(&deaths);
    int data = 0;
    auto* seq = Sequence::create(CallFunc::create(counter, callfunc_selector(Counter::hit)),
                                 CallFuncN::create(counter, callfuncN_selector(Counter::hitNode)),
                                 CallFuncND::create(counter, callfuncND_selector(Counter::hitData), &data),
                                 CallFuncO::create(counter, callfuncO_selector(Counter::hitObject), payload), nullptr);
    // One reference from new and one for each of the four callback actions. The payload has one
    // from new and one from the action that passes it.
    EXPECT_EQ(counter->getReferenceCount(), 5u);
    EXPECT_EQ(payload->getReferenceCount(), 2u);
    // Leaves the action as the payload's only owner, so its death shows when the action itself
    // goes.
    payload->release();
    node->runAction(seq);
    // All four callbacks are instants, so the whole sequence runs and is released in a single
    // frame.
    frames(1);
    EXPECT_EQ(counter->hits, 1);
    // The node appears twice because hitNode and hitData each record it.
    EXPECT_THAT(counter->nodes, ElementsAre(node, node));
    EXPECT_EQ(counter->data, &data);
    // The payload is already destroyed by now; only its address is compared, and it must not be
    // dereferenced.
    EXPECT_THAT(counter->objects, ElementsAre(payload));
    EXPECT_EQ(counter->getReferenceCount(), 1u) << "the finished sequence let go of it";
    EXPECT_EQ(deaths, 1) << "the payload went with the action";
    counter->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ActionTest, StoppingAllActionsFromACallbackStopsTheRest) {
    node->setPosition(0, 0);
    // The callback removes the very sequence that is calling it. That sequence has to stay alive
    // until its step returns, and the step may still begin the next move, which is why x is
    // checked with a tolerance below.
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] { node->stopAllActions(); }),
                                     MoveBy::create(1.f, Point(100.f, 0.f)), nullptr));
    node->runAction(MoveBy::create(1.f, Point(0.f, 30.f)));
    node->runAction(RecordingAction::create(1.f, "p", &events));
    frames(framesToFinish(0.1f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    const Point at = node->getPosition();
    EXPECT_NEAR(at.x, 0.f, 1e-3) << "the step that stopped everything only began the last move";
    EXPECT_THAT(events, Contains("p dies"));
    frames(10);
    EXPECT_EQ(node->getPosition(), at);
}

TEST_F(ActionTest, ACallbackMayStopItsOwnSequenceOrAnotherNode) {
    Node* other = addNode();
    Action* own = nullptr;
    // own is captured by reference and is still null while the action is being built. This works
    // because the callback first runs in a later frame, when runAction has returned and own is
    // set.
    own = node->runAction(Sequence::create(CallFunc::create([&] {
                                               node->stopAction(own);
                                               other->stopAllActions();
                                               other->removeFromParentAndCleanup(true);
                                           }),
                                           MoveBy::create(1.f, Point(5.f, 0.f)), nullptr));
    other->runAction(RecordingAction::create(1.f, "other", &events));
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The start is logged by runAction. The other node got its action second, so it is removed
    // before its first step and no time is logged.
    EXPECT_THAT(events, ElementsAre("other start", "other dies")) << "stopped before its turn in the frame";
    EXPECT_EQ(nodeDeaths, 1) << "the other node went at the end of the frame";
    frames(3);
}

TEST_F(ActionTest, ActionsAddedDuringAFrameStepFromTheNextOne) {
    Node* later = nullptr;
    node->runAction(CallFunc::create([&] {
        node->runAction(RecordingAction::create(0.1f, "self", &events));
        later = Node::create();
        scene->addChild(later);
        later->runAction(RecordingAction::create(0.1f, "new", &events));
    }));
    frames(1);
    // Both actions are started within the running frame, but neither is stepped in it, so their
    // zero step falls in the next frame, even for a target that was new to the manager.
    EXPECT_THAT(events, ElementsAre("self start", "new start"));
    frames(1);
    EXPECT_THAT(events, ElementsAre("self start", "new start", "self t=0", "new t=0"));
    frames(framesToFinish(0.1f));
    EXPECT_EQ(later->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AddingTheSameActionTwiceRunsItOnce) {
    auto* probe = RecordingAction::create(0.1f, "p", &events);
    node->runAction(probe);
    node->runAction(probe);
    // An action that is already running on the node is not filed a second time; otherwise it would
    // advance twice per frame and end early.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    ActionManager* manager = director()->getActionManager();
    // A null action and a null target are both ignored by the manager, as this call and the next
    // show.
    manager->addAction(nullptr, node, false);
    manager->addAction(probe->clone(), nullptr, false);
    frames(framesToFinish(0.1f));
    EXPECT_EQ(std::count(events.begin(), events.end(), "p t=1"), 1);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    auto* move = MoveBy::create(0.1f, Point(10.f, 0.f));
    Node* other = addNode();
    node->setPosition(0, 0);
    other->setPosition(100, 0);
    node->runAction(move);
    frames(2);
    // Cloned from a move that is a third of the way through. The copy takes its own start from the
    // other node and runs its full length, from 100 to 110.
    other->runAction(move->clone());
    frames(framesToFinish(0.1f));
    EXPECT_EQ(node->getPositionX(), 10.f);
    EXPECT_EQ(other->getPositionX(), 110.f);
}

TEST(ActionManagerAlone, ManagerDestroyedWithRunningActionsReleasesEverything) {
    int deaths = 0;
    // The director is created before the live count is taken, so its own objects do not upset the
    // comparison at the end.
    Director::getInstance();  // nodes reach it when they die
    const std::size_t before = Ref::liveObjectCount();
    auto* manager = new ActionManager();
    {
        // Ends before the manager is released, which leaves the manager as the sole owner of the
        // node and its actions.
        AutoreleasePool pool;
        Node* n = ProbeNode::create(&deaths);
        manager->addAction(RepeatForever::create(RotateBy::create(1.f, 10.f)), n, false);
        manager->addAction(DelayTime::create(5.f), n, true);
        EXPECT_FALSE(manager->isTargetPaused(n)) << "a target keeps the paused state it got first";
        manager->update(0.1f);
        // The first update counts no time, so only this one turns the node: 0.1 s at 10 degrees
        // per second gives 1 degree.
        manager->update(0.1f);
        EXPECT_NEAR(n->getRotation(), 1.f, 1e-4);
        manager->pauseTarget(n);
        manager->update(0.1f);
        EXPECT_NEAR(n->getRotation(), 1.f, 1e-4);
    }
    // The pool is gone, yet the node lives, because the manager holds its targets as well as their
    // actions.
    EXPECT_EQ(deaths, 0);
    manager->release();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

// A node with actions in the director's manager and in one of its own: each
// manager counts, pauses and stops only its own, whichever took the node
// first and whichever lets it go first.
TEST_F(ActionTest, ANodeRunningInTwoManagersKeepsEachManagersActionsApart) {
    struct Case {
        bool ownManagerFirst;
        bool ownManagerDiesFirst;
    };
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "own first " << c.ownManagerFirst << ", own dies first "
                                        << c.ownManagerDiesFirst);
        Node* n = addNode();
        n->retain();  // read after it leaves the scene
        auto* own = new ActionManager();
        // The test's manager turns the node and the director's moves it, so rotation and position
        // tell which manager has stepped.
        const auto runOwn = [&] { own->addAction(RotateBy::create(1.f, 30.f), n, false); };
        const auto runDirector = [&] { n->runAction(MoveBy::create(1.f, Point(30, 0))); };
        if (c.ownManagerFirst) {
            runOwn();
            runDirector();
        } else {
            runDirector();
            runOwn();
        }
        // A second rotation makes the two counts differ, 2 against 1, so a count taken from the
        // wrong manager is noticed.
        runOwn();
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(own->numberOfRunningActionsInTarget(n), 2u);

        own->pauseTarget(n);
        EXPECT_TRUE(own->isTargetPaused(n));
        EXPECT_FALSE(n->getActionManager()->isTargetPaused(n));
        // The frames step only the director's manager, and the update after them only the paused
        // one: x moves to about 2 while the rotation stays at exactly 0.
        frames(3);
        own->update(0.5f);
        EXPECT_GT(n->getPositionX(), 0.f);
        EXPECT_EQ(n->getRotation(), 0.f);
        own->resumeTarget(n);
        own->update(0.5f);  // a fresh action's first step counts no time
        own->update(0.5f);
        EXPECT_GT(n->getRotation(), 0.f);

        if (c.ownManagerDiesFirst) {
            own->removeAllActionsFromTarget(n);
            EXPECT_EQ(own->numberOfRunningActionsInTarget(n), 0u);
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
            own->release();
            n->removeFromParent();  // cleanup stops the director's action
            EXPECT_EQ(n->getActionManager()->numberOfRunningActionsInTarget(n), 0u);
        } else {
            n->stopAllActions();
            EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
            // The rotations are half way through their one second, so they have not ended by
            // themselves and the count of 2 still holds.
            EXPECT_EQ(own->numberOfRunningActionsInTarget(n), 2u);
            runDirector();  // the node's first manager is gone: the director files it again
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
            n->removeFromParent();
            // Leaving the scene cleans up in the director's manager alone; actions in another
            // manager stay until that manager removes or releases them.
            EXPECT_EQ(own->numberOfRunningActionsInTarget(n), 2u);
            own->release();
        }
        // Comes last because both branches read the node after it has left the scene.
        n->release();
    }
    frames(1);
}
