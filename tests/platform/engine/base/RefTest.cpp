/*
 * Exercises reference counting, autorelease pools, the list of live objects and the registry of
 * named resets. Probe objects add to a caller's counter as they are destroyed, so a test reads the
 * moment of death from a plain int. The frame pool, the live list and the registry outlast any one
 * test. The tests therefore clear the pool, measure live objects against a starting value and
 * overwrite their own registrations with nullptr before returning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

// Writes through a pointer it doesn't own, so the int must outlive the probe. A probe left in a
// pool past the end of its test would write to a dead stack variable.
struct Probe : engine::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    // Gives the object's first reference to the current pool and returns a borrowed pointer. It
    // stays valid until that pool clears, unless the caller retains it.
    static Probe* create(int* deaths) {
        auto* p = new Probe(deaths);
        p->autorelease();
        return p;
    }
    int* deaths_;
};

TEST(Ref, AutoreleasedObjectDiesWhenPoolClearsUnlessRetained) {
    int deaths = 0;
    Probe* kept = Probe::create(&deaths);
    Probe::create(&deaths);
    // Raises the count from 1 to 2, so the clear below leaves 1. The other probe goes from 1 to 0
    // and is the single death expected.
    kept->retain();
    engine::AutoreleasePool::framePool().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(kept->isAutoreleased());
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, AutoreleasedTwiceIsReleasedTwice) {
    int deaths = 0;
    Probe* p = Probe::create(&deaths);
    // Each pool entry costs one reference when the pool clears. With this retain the count is 2
    // for two entries and ends at 0, while without it the second release would reach a destroyed
    // object.
    p->retain();
    p->autorelease();
    engine::AutoreleasePool::framePool().clear();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, InnerPoolTakesObjectsUntilItEnds) {
    int deaths = 0;
    {
        // While this pool lives, autorelease goes to it and not to the frame pool. Leaving the
        // scope releases its contents, with no call to clear().
        engine::AutoreleasePool inner;
        Probe::create(&deaths);
        EXPECT_EQ(engine::AutoreleasePool::framePool().size(), 0u);
        EXPECT_EQ(inner.size(), 1u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, LiveObjectCountFollowsCreationAndDeath) {
    int deaths = 0;
    // Objects from elsewhere may already be alive, so the checks are relative to this number.
    const auto before = engine::Ref::liveObjectCount();
    auto* a = new Probe(&deaths);
    auto* b = new Probe(&deaths);
    EXPECT_EQ(engine::Ref::liveObjectCount(), before + 2);
    a->release();  // removes from the middle of the list
    auto live = engine::Ref::liveObjects();
    EXPECT_EQ(std::count(live.begin(), live.end(), b), 1);
    EXPECT_EQ(std::count(live.begin(), live.end(), static_cast<engine::Ref*>(a)), 0);
    b->release();
    EXPECT_EQ(engine::Ref::liveObjectCount(), before);
}

TEST(Ref, LiveObjectsStayExactThroughDeathsAndReusedPlaces) {
    // Deaths first, last, middle, all but one and all, each followed by new
    // objects taking the places the dead left.
    const std::vector<std::vector<int>> killOrders = {
        {0, 1, 2, 3, 4, 5}, {5, 4, 3, 2, 1, 0}, {2, 3, 0, 5}, {1, 3, 5}, {4}, {}};
    // For {2, 3, 0, 5}, six probes are made, four die and leave 1 and 4, then three more are made,
    // so five must be listed on top of those in `before`.
    for (const std::vector<int>& order : killOrders) {
        int deaths = 0;
        const std::vector<engine::Ref*> before = engine::Ref::liveObjects();
        std::vector<Probe*> alive;
        for (int i = 0; i < 6; ++i) alive.push_back(new Probe(&deaths));
        for (int i : order) {
            alive[static_cast<size_t>(i)]->release();
            // The dead are marked and not erased yet, because `order` holds positions in the
            // original six.
            alive[static_cast<size_t>(i)] = nullptr;
        }
        for (int i = 0; i < 3; ++i) alive.push_back(new Probe(&deaths));
        alive.erase(std::remove(alive.begin(), alive.end(), nullptr), alive.end());

        std::vector<engine::Ref*> expected = before;
        expected.insert(expected.end(), alive.begin(), alive.end());
        std::vector<engine::Ref*> live = engine::Ref::liveObjects();
        // Both sides are sorted because only membership is checked, not the order in which the
        // list keeps its objects. A missing, stale or doubled entry still makes them differ.
        std::sort(expected.begin(), expected.end());
        std::sort(live.begin(), live.end());
        EXPECT_EQ(live, expected) << "after " << order.size() << " deaths";
        EXPECT_EQ(engine::Ref::liveObjectCount(), expected.size());
        for (Probe* p : alive) p->release();
        EXPECT_EQ(engine::Ref::liveObjectCount(), before.size());
    }
}

}  // namespace

#include "engine/base/ResetRegistry.h"

// The second callback adds 64 names while the walk is under way, and the walk must still go on to
// the older "first".
TEST(ResetRegistry, ResetsRunNewestFirstAndMayRegisterMore) {
    std::vector<std::string> order;
    engine::registerStateReset("test.first", [&] { order.push_back("first"); });
    engine::registerStateReset("test.second", [&] {
        order.push_back("second");
        // First use of some state during a reset registers it mid-walk.
        for (int i = 0; i < 64; ++i)
            engine::registerStateReset(("test.late" + std::to_string(i)).c_str(), [] {});
    });
    engine::resetAllState();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "second");
    EXPECT_EQ(order[1], "first");
    // Both callbacks hold `order` by reference, so they are replaced before it goes out of scope.
    // The late ones capture nothing and can stay.
    engine::registerStateReset("test.first", nullptr);
    engine::registerStateReset("test.second", nullptr);
}

TEST(ResetRegistry, ANamedResetRunsAloneAndAnUnknownNameDoesNothing) {
    int first = 0, second = 0;
    engine::registerStateReset("test.named.first", [&] { ++first; });
    engine::registerStateReset("test.named.second", [&] {
        ++second;
        // Replacing itself while it runs must not pull the running one away.
        engine::registerStateReset("test.named.second", [&] { second += 10; });
    });
    engine::runStateReset("test.named.second");
    engine::runStateReset("test.named.unknown");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Runs the replacement, giving 1 + 10 = 11. Had the original stayed registered, the result
    // would be 2.
    engine::runStateReset("test.named.second");
    EXPECT_EQ(second, 11);
    engine::registerStateReset("test.named.first", nullptr);
    engine::registerStateReset("test.named.second", nullptr);
}

TEST(ResetRegistry, AResetReplacingItselfDuringTheWalkFinishesAndItsReplacementRunsNext) {
    std::vector<std::string> order;
    engine::registerStateReset("test.walk.self", [&] {
        engine::registerStateReset("test.walk.self", [&] { order.push_back("replacement"); });
        // Still running after its own entry changed.
        order.push_back("original");
    });
    // The first walk logs only "original", since a replacement made during a walk waits for the
    // next one. The second walk logs "replacement".
    engine::resetAllState();
    engine::resetAllState();
    EXPECT_EQ(order, (std::vector<std::string>{"original", "replacement"}));
    engine::registerStateReset("test.walk.self", nullptr);
}

TEST(ResetRegistry, KeepingTheMemosRunsEveryResetButTheirClears) {
    int state = 0, memo = 0;
    engine::registerStateReset("test.keep.state", [&] { ++state; });
    engine::registerMemoReset("test.keep.memo", [&] { ++memo; });
    // Only `state` moves here. The full reset that follows takes `state` to 2 and `memo` to 1,
    // which shows that the memo reset was registered all along and had just been passed over.
    engine::resetAllStateKeepingMemos();
    EXPECT_EQ(state, 1);
    EXPECT_EQ(memo, 0);
    engine::resetAllState();
    EXPECT_EQ(state, 2);
    EXPECT_EQ(memo, 1);
    engine::registerStateReset("test.keep.state", nullptr);
    engine::registerMemoReset("test.keep.memo", nullptr);
}
