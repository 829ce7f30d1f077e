/*
 * Pins down the order in which nodes enter, exit, get cleaned up and die, and what that does to
 * their scheduled updates and actions. Probe nodes and scenes write a line to a log in the fixture
 * from their life-cycle hooks and destructors, and the tests compare that log with the expected
 * sequence. Time moves only when a test pumps steps, and the end of a step also drains the
 * autorelease pool, so many tests pump once to leave the tree as the only owner. Clearing the log
 * just before the action under test keeps set-up lines out of the comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/ActionMotion.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/EngineTest.h"

namespace {

using engine::Node;
using engine::Point;

// Records life-cycle calls and its own death into a log owned by the fixture.
class Probe : public Node {
public:
    // The new probe's first reference belongs to the pool, so it dies at the end of the next step
    // unless a parent or a retain() holds it. The log is only borrowed and must outlive the probe,
    // whose destructor still writes to it.
    static Probe* create(const std::string& name, std::vector<std::string>* log) {
        auto* p = new Probe();
        p->setName(name);
        p->log_ = log;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        // The name is still readable here, because the Node part is destroyed after this body. For
        // the same reason a parent logs its death before the children it owns.
        if (log_) log_->push_back(getName() + ":dead");
    }
    void setLog(std::vector<std::string>* log) { log_ = log; }

    void onEnter() override {
        // Noted before the base call, since Node::onEnter() goes on to the children: this way the
        // log lists a parent ahead of them. The other hooks keep the same order.
        note("enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("entered");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exiting");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
    void note(const char* what) {
        if (log_) log_->push_back(getName() + ":" + what);
    }

    // Counts calls so that tests can compare them with the steps pumped; logging is off by
    // default, to keep updates out of logs that are compared as a whole.
    void update(float) override {
        ++updates;
        if (logUpdates) note("update");
    }
    // A second counter, for schedule_selector(), so that a custom selector can be told apart from
    // the per-step update.
    void tick(float) { ++ticks; }

    bool logUpdates = false;
    int updates = 0;
    int ticks = 0;

private:
    std::vector<std::string>* log_ = nullptr;
};

// The same recorder for a scene. Unlike Probe it writes without a null check, so create() needs a
// real log.
class ProbeScene : public engine::Scene {
public:
    static ProbeScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new ProbeScene();
        s->init();
        s->setName(name);
        // Set only after init(), so no hook may run before this line.
        s->log_ = log;
        s->autorelease();
        return s;
    }
    ~ProbeScene() override { log_->push_back(getName() + ":dead"); }
    void onEnter() override {
        log_->push_back(getName() + ":enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back(getName() + ":entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        log_->push_back(getName() + ":exiting");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        log_->push_back(getName() + ":exit");
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back(getName() + ":cleanup");
        Scene::cleanup();
    }
    void tick(float) { ++ticks; }
    int ticks = 0;

private:
    std::vector<std::string>* log_ = nullptr;
};

using Log = std::vector<std::string>;

class NodeLifecycleTest : public testkit::EngineTest {
protected:
    Log log;
};

TEST_F(NodeLifecycleTest, AutoreleasedObjectsDieAtTheEndOfTheFrameUnlessRetained) {
    startScene();
    Probe* loose = Probe::create("loose", &log);
    Probe* kept = Probe::create("kept", &log);
    Probe* attached = Probe::create("attached", &log);
    kept->retain();
    director()->getRunningScene()->addChild(attached);
    (void)loose;
    // Drops the lines logged when the attached probe entered, leaving just what the step causes.
    log.clear();
    pump.step();
    // Only the probe with no owner but the pool dies. The kept one had two references, its first
    // and ours, and the pool took one back; the attached one is left with its parent's.
    EXPECT_EQ(log, Log{"loose:dead"});
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(attached->getReferenceCount(), 1u);

    log.clear();
    kept->release();
    EXPECT_EQ(log, Log{"kept:dead"});
}

TEST_F(NodeLifecycleTest, AddingToARunningParentEntersTheWholeBranch) {
    engine::Scene* scene = startScene();
    Probe* parent = Probe::create("p", &log);
    parent->addChild(Probe::create("c", &log));
    EXPECT_TRUE(log.empty()) << "nothing runs outside a running tree";

    scene->addChild(parent);
    // Two full passes, not one: the whole branch enters before any of its nodes hears that the
    // transition finished.
    EXPECT_EQ(log, (Log{"p:enter", "c:enter", "p:entered", "c:entered"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildByName("c")->isRunning());

    pump.step();  // the pool lets go: the tree is the only owner
    log.clear();
    parent->removeFromParent();
    // Four passes over the branch, each with the parent first. The deaths come last, after both
    // nodes are cleaned up, because the scene held the only reference to p, and p the only one to
    // c.
    EXPECT_EQ(log, (Log{"p:exiting", "c:exiting", "p:exit", "c:exit", "p:cleanup", "c:cleanup", "p:dead", "c:dead"}));
}

TEST_F(NodeLifecycleTest, RemovalWithoutCleanupOnlyExits) {
    engine::Scene* scene = startScene();
    Probe* node = Probe::create("n", &log);
    scene->addChild(node);
    node->retain();
    log.clear();
    node->removeFromParentAndCleanup(false);
    // No cleanup line: the node has left the tree but keeps its schedules and actions for a later
    // return.
    EXPECT_EQ(log, (Log{"n:exiting", "n:exit"}));
    EXPECT_FALSE(node->isRunning());
    node->release();
}

TEST_F(NodeLifecycleTest, ReplaceSceneTakesEffectOnTheNextStep) {
    ProbeScene* first = ProbeScene::create("s1", &log);
    first->addChild(Probe::create("a", &log));
    director()->runWithScene(first);
    // runWithScene() only queues the scene; the switch is made inside the next step.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_EQ(log, (Log{"s1:enter", "a:enter", "s1:entered", "a:entered"}));

    log.clear();
    ProbeScene* second = ProbeScene::create("s2", &log);
    second->addChild(Probe::create("b", &log));
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(log.empty());
    pump.step();
    EXPECT_EQ(director()->getRunningScene(), second);
    // The old scene is exited and cleaned up in full before the new one enters, so the two never
    // run together. It is let go only after the new one has finished entering, hence the deaths at
    // the end.
    EXPECT_EQ(log, (Log{"s1:exiting", "a:exiting", "s1:exit", "a:exit", "s1:cleanup", "a:cleanup", "s2:enter", "b:enter",
                        "s2:entered", "b:entered", "s1:dead", "a:dead"}));
}

TEST_F(NodeLifecycleTest, RemovalWithCleanupStopsSchedulesAndActions) {
    engine::Scene* scene = startScene();
    Probe* node = Probe::create("n", &log);
    Probe* child = Probe::create("c", &log);
    node->addChild(child);
    scene->addChild(node);
    node->scheduleUpdate();
    node->schedule(schedule_selector(Probe::tick), 0.1f);
    child->runAction(engine::MoveBy::create(10.f, Point(100, 0)));
    node->runAction(engine::RepeatForever::create(engine::MoveBy::create(1.f, Point(0, 10))));
    // The update runs in each of the three steps, while the 0.1 second selector comes due just
    // once in that time.
    pump.step(3);
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_GT(child->getPositionX(), 0.f);
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);

    // Keeps the node, and through it the child, readable after the removal.
    node->retain();
    log.clear();
    node->removeFromParent();
    // Even the endless action is gone, and cleanup reached the child too, not only the node that
    // was removed.
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(node->isScheduled(schedule_selector(Probe::tick)));
    // Remembered so that the ten steps below can show that no leftover action moves the child.
    const Point stopped = child->getPosition();
    pump.step(10);
    EXPECT_EQ(node->updates, 3);
    EXPECT_EQ(node->ticks, 1);
    EXPECT_EQ(child->getPosition(), stopped);
    // Neither the scheduler nor the action manager keeps it: our reference is the last.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    log.clear();
    node->release();
    EXPECT_EQ(log, (Log{"n:dead", "c:dead"}));
    // The action manager is itself an update target, so one is the count with no node scheduled.
    EXPECT_EQ(director()->getScheduler()->updateTargetCount(), 1u) << "only the action manager";
}

TEST_F(NodeLifecycleTest, SchedulesAndActionsWaitWhileTheNodeIsNotRunning) {
    engine::Scene* scene = startScene();
    Probe* node = Probe::create("n", &log);
    // With no parent, the node would otherwise die when the pool drains in the first step.
    node->retain();
    // Scheduling before the node runs is allowed: the requests are kept, but paused until it
    // enters.
    node->scheduleUpdate();
    node->schedule(schedule_selector(Probe::tick));
    node->runAction(engine::MoveBy::create(1.f, Point(30, 0)));
    pump.step(3);
    EXPECT_EQ(node->updates, 0);
    EXPECT_EQ(node->ticks, 0);
    EXPECT_EQ(node->getPositionX(), 0.f);

    scene->addChild(node);
    pump.step(2);
    // Exactly two, one for each step since entering: the three steps spent waiting are not made
    // up.
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->ticks, 2);
    EXPECT_GT(node->getPositionX(), 0.f);

    // Out without cleanup: everything pauses, and goes on when back in.
    node->removeFromParentAndCleanup(false);
    // Read right after the removal, as the place where the half-done move has to stand still and
    // later go on from.
    const Point paused = node->getPosition();
    pump.step(2);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->getPosition(), paused);
    scene->addChild(node);
    pump.step();
    EXPECT_EQ(node->updates, 3);
    EXPECT_NE(node->getPosition(), paused);
    node->release();
}

TEST_F(NodeLifecycleTest, PauseSchedulerAndActionsForOneNode) {
    engine::Scene* scene = startScene();
    Probe* node = Probe::create("n", &log);
    scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(engine::MoveBy::create(1.f, Point(30, 0)));
    pump.step(2);
    // The node stays in the running tree; only its updates and actions stop, without being
    // dropped.
    node->pauseSchedulerAndActions();
    const Point at = node->getPosition();
    pump.step(5);
    EXPECT_EQ(node->updates, 2);
    EXPECT_EQ(node->getPosition(), at);
    node->resumeSchedulerAndActions();
    pump.step();
    // Two before the pause plus one after it; the five paused steps add nothing.
    EXPECT_EQ(node->updates, 3);
    EXPECT_GT(node->getPositionX(), at.x);
}

// Removes a sibling and then itself from inside its update.
class SelfRemover : public Probe {
public:
    static SelfRemover* create(const std::string& name, Log* log, Node* victim) {
        auto* n = new SelfRemover();
        n->setName(name);
        // Goes through the setter because log_ is private to Probe.
        n->setLog(log);
        n->victim_ = victim;
        n->autorelease();
        return n;
    }
    void update(float) override {
        // The victim goes first, while this node is still in the tree. The pointer is not cleared
        // afterwards, so update() must not run twice with the same victim.
        if (victim_) victim_->removeFromParent();
        removeFromParent();
        // Uses the node's own name and log after it has left its only owner, so the scheduler has
        // to keep the target alive for the length of the call.
        note("after");  // still alive here
    }

private:
    SelfRemover() = default;
    Node* victim_ = nullptr;
};

TEST_F(NodeLifecycleTest, ANodeMayRemoveItselfAndASiblingFromItsUpdate) {
    engine::Scene* scene = startScene();
    Probe* victim = Probe::create("victim", &log);
    SelfRemover* remover = SelfRemover::create("remover", &log, victim);
    scene->addChild(remover);
    scene->addChild(victim);
    pump.step();  // the pool lets go: the parent is the only owner
    log.clear();
    // Lower priorities run first, so the remover acts while the victim's update is still due in
    // this very step.
    remover->scheduleUpdateWithPriority(0);
    victim->scheduleUpdateWithPriority(1);  // would run after the remover in the same tick
    victim->logUpdates = true;
    pump.step();
    // The scheduler must skip an entry that was dropped while it was going through the list;
    // calling it would touch a dead node.
    EXPECT_EQ(std::count(log.begin(), log.end(), "victim:update"), 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The victim dies at once; the remover only after its update returned.
    const auto victimDead = std::find(log.begin(), log.end(), "victim:dead");
    const auto after = std::find(log.begin(), log.end(), "remover:after");
    const auto removerDead = std::find(log.begin(), log.end(), "remover:dead");
    // Needed before the comparisons: with a missing line the iterator would be end(), and "after"
    // would come before it anyway. A missing victim line needs no such guard, since end() is not
    // less than "after" and the check fails.
    ASSERT_NE(removerDead, log.end());
    EXPECT_LT(victimDead, after);
    EXPECT_LT(after, removerDead);
    // One more step shows that the scheduler holds no stale entry for either node.
    pump.step();
}

TEST_F(NodeLifecycleTest, ANodeDestroyedWhileItsUpdateIsScheduledIsDropped) {
    Probe* loose = Probe::create("loose", &log);
    loose->scheduleUpdate();  // never added: nobody keeps it
    // The action manager and the loose node. Scheduling an update does not retain the target,
    // which is why the node still dies below.
    EXPECT_EQ(director()->getScheduler()->updateTargetCount(), 2u);
    pump.step();
    EXPECT_EQ(log, Log{"loose:dead"});
    EXPECT_EQ(director()->getScheduler()->updateTargetCount(), 1u);
    pump.step();
}

TEST_F(NodeLifecycleTest, SchedulesMadeThroughTheSchedulerItselfFollowTheNode) {
    // Game code may schedule a node on the director's scheduler directly,
    // not through the node: pausing, resuming, cleanup and death must still
    // reach those schedules.
    struct Case {
        const char* what;
        bool update;
        bool selector;
    };
    const Case cases[] = {{"update", true, false}, {"selector", false, true}, {"both", true, true}};
    engine::Scheduler* scheduler = director()->getScheduler();
    engine::Scene* scene = startScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe* node = Probe::create("n", &log);
        node->retain();
        scene->addChild(node);
        // The last argument is the paused flag: the node already runs, so its schedule starts
        // active.
        if (c.update) scheduler->scheduleUpdateForTarget(node, 0, false);
        if (c.selector) scheduler->scheduleSelector(schedule_selector(Probe::tick), node, 0.f, false);
        // Expected calls per step. An interval of 0 fires the selector in each step, so "both"
        // makes 2 calls per step and 4 after the first two steps.
        const int runs = (c.update ? 1 : 0) + (c.selector ? 1 : 0);
        // Sums both counters, so one expectation serves all three cases.
        const auto count = [node] { return node->updates + node->ticks; };
        pump.step(2);
        EXPECT_EQ(count(), 2 * runs);

        node->removeFromParentAndCleanup(false);  // paused while out
        pump.step(2);
        EXPECT_EQ(count(), 2 * runs);
        scene->addChild(node);  // resumed
        pump.step();
        EXPECT_EQ(count(), 3 * runs);

        node->removeFromParent();  // with cleanup: nothing is left scheduled
        pump.step(2);
        EXPECT_EQ(count(), 3 * runs);
        EXPECT_EQ(scheduler->updateTargetCount(), 1u) << "only the action manager";
        EXPECT_EQ(scheduler->selectorCount(), 0u);
        // Only our own reference is left, so cleanup also made the scheduler drop the one it held
        // for the selector.
        EXPECT_EQ(node->getReferenceCount(), 1u);
        node->release();

        // A node that dies with an update still scheduled is dropped from it.
        Probe* loose = Probe::create("loose", &log);
        if (c.update) scheduler->scheduleUpdateForTarget(loose, 0, false);
        if (c.selector) {
            scheduler->scheduleSelector(schedule_selector(Probe::tick), loose, 0.f, false);
            // A selector keeps its target: cleanup is what lets it go.
            loose->cleanup();
        }
        // Also drops what the first node logged and, where a selector was used, the loose node's
        // own cleanup line.
        log.clear();
        pump.step(2);
        // Death during the first step must leave nothing for the second one to call.
        EXPECT_EQ(log, Log{"loose:dead"});
        EXPECT_EQ(scheduler->updateTargetCount(), 1u);
        EXPECT_EQ(scheduler->selectorCount(), 0u);
    }
}

TEST_F(NodeLifecycleTest, AChildAddedByASiblingDuringOnEnterIsEnteredOnce) {
    class Adder : public Node {
    public:
        Node* toAdd = nullptr;
        void onEnter() override {
            Node::onEnter();
            // Changes the parent's list of children while the parent is still walking it. The
            // newcomer could be entered by addChild() and again by the walk; only one of them may
            // do it.
            if (toAdd) getParent()->addChild(toAdd);
        }
    };
    engine::Scene* scene = startScene();
    auto* adder = new Adder();
    adder->autorelease();
    Probe* late = Probe::create("late", &log);
    adder->toAdd = late;
    Node* branch = Node::create();
    branch->addChild(adder);
    // Entering the branch starts the walk, and with it the addition from inside onEnter().
    scene->addChild(branch);
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:enter"), 1);
}

TEST_F(NodeLifecycleTest, ASiblingRemovedDuringOnEnterIsSkippedAndDiesAfterTheWalk) {
    // The walk holds the children it goes through (a few in place, more on
    // the heap): the removed one, owned by nothing else, lives until it ends.
    class Remover : public Node {
    public:
        Node* victim = nullptr;
        void onEnter() override {
            Node::onEnter();
            // Takes away a later sibling that the walk has not reached yet.
            if (victim) victim->removeFromParentAndCleanup(true);
        }
    };
    engine::Scene* scene = startScene();
    // The same check with a short and a long list of children, for both ways of holding them.
    for (int count : {3, 40}) {
        SCOPED_TRACE(count);
        Node* branch = Node::create();
        auto* remover = new Remover();
        remover->autorelease();
        branch->addChild(remover);
        Probe* victim = nullptr;
        // Starts at 1 because the remover is the first child. For 3 that makes child1 and child2,
        // and the victim is child2, the last one added.
        for (int i = 1; i < count; ++i) {
            victim = Probe::create("child" + std::to_string(i), &log);
            branch->addChild(victim);
        }
        remover->victim = victim;
        // Copied now, because the victim is dead by the time its name is looked up in the log.
        const std::string name = victim->getName();
        // The branch has no parent yet, so without this the step would destroy it together with
        // its children.
        branch->retain();
        pump.step();  // the pool lets go: each child is its parent's alone
        log.clear();
        scene->addChild(branch);
        // The scene holds the branch from here on, so it can still be read below.
        branch->release();
        EXPECT_EQ(std::count(log.begin(), log.end(), name + ":enter"), 0);
        // child1 stands between the remover and the victim: its single entry shows that the walk
        // went on correctly after the removal.
        EXPECT_EQ(std::count(log.begin(), log.end(), "child1:enter"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), name + ":dead"), 1);
        EXPECT_EQ(branch->getChildrenCount(), static_cast<size_t>(count - 1));
    }
}

}  // namespace
