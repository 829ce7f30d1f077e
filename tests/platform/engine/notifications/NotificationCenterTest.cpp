#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"

namespace {

using engine::NotificationCenter;

struct Listener : engine::Ref {
    Listener() = default;
    ~Listener() override { NotificationCenter::getInstance().removeAllObservers(this); }

    void onNote(engine::Ref* object) {
        received.push_back(object);
        if (onReceive) onReceive();
    }
    void onOther(engine::Ref*) { ++others; }

    std::vector<engine::Ref*> received;
    int others = 0;
    std::function<void()> onReceive;
};

struct Sender : engine::Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override { engine::resetAllState(); }
    NotificationCenter& center = NotificationCenter::getInstance();
    // Plain members: the tests control exactly when these die.
    Listener a, b;
    Sender s1, s2;
};

TEST_F(NotificationCenterTest, PostReachesObserversOfThatNameWithTheObject) {
    center.addObserver(&a, callfuncO_selector(Listener::onNote), "kNotification", nullptr);
    center.addObserver(&b, callfuncO_selector(Listener::onNote), "other", nullptr);
    center.postNotification("kNotification", &s1);
    center.postNotification("kNotification");
    EXPECT_EQ(a.received, (std::vector<engine::Ref*>{&s1, nullptr}));
    EXPECT_TRUE(b.received.empty());
}

TEST_F(NotificationCenterTest, SenderFilterTakesThatSenderOrPostsWithoutObject) {
    center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", &s1);
    center.addObserver(&b, callfuncO_selector(Listener::onNote), "n", nullptr);
    center.postNotification("n", &s1);
    center.postNotification("n", &s2);
    center.postNotification("n");
    EXPECT_EQ(a.received, (std::vector<engine::Ref*>{&s1, nullptr}));
    EXPECT_EQ(b.received, (std::vector<engine::Ref*>{&s1, &s2, nullptr}));
}

TEST_F(NotificationCenterTest, SameTargetAndNameIsAddedOnce) {
    EXPECT_TRUE(center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", nullptr));
    EXPECT_FALSE(center.addObserver(&a, callfuncO_selector(Listener::onOther), "n", nullptr));
    EXPECT_TRUE(center.addObserver(&a, callfuncO_selector(Listener::onOther), "m", nullptr));
    center.postNotification("n");
    EXPECT_EQ(a.received.size(), 1u);
    EXPECT_EQ(a.others, 0);
    EXPECT_EQ(center.observerCount("n"), 1u);
}

TEST_F(NotificationCenterTest, RemoveByNameAndAllForATarget) {
    center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", nullptr);
    center.addObserver(&a, callfuncO_selector(Listener::onOther), "m", nullptr);
    center.addObserver(&b, callfuncO_selector(Listener::onNote), "n", nullptr);
    EXPECT_TRUE(center.removeObserver(&a, "n"));
    EXPECT_FALSE(center.removeObserver(&a, "n"));
    center.postNotification("n");
    EXPECT_TRUE(a.received.empty());
    EXPECT_EQ(b.received.size(), 1u);
    center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", nullptr);
    EXPECT_EQ(center.removeAllObservers(&a), 2);
    EXPECT_EQ(center.removeAllObservers(&a), 0);
    center.postNotification("m");
    EXPECT_EQ(a.others, 0);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringPostIsNotCalledAfterwards) {
    center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", nullptr);
    center.addObserver(&b, callfuncO_selector(Listener::onNote), "n", nullptr);
    // Whichever runs first removes both; the other must not run.
    a.onReceive = [&] { center.removeAllObservers(&b); center.removeAllObservers(&a); };
    b.onReceive = a.onReceive;
    center.postNotification("n");
    EXPECT_EQ(a.received.size() + b.received.size(), 1u);
    EXPECT_EQ(center.observerCount("n"), 0u);
}

TEST_F(NotificationCenterTest, ObserverThatDiesDuringPostIsSkipped) {
    auto* dying = new Listener();
    center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", nullptr);
    center.addObserver(dying, callfuncO_selector(Listener::onNote), "n", nullptr);
    a.onReceive = [&] { dying->release(); };  // its destructor removes it
    center.postNotification("n");
    EXPECT_EQ(a.received.size(), 1u);
    EXPECT_EQ(center.observerCount("n"), 1u);
}

TEST_F(NotificationCenterTest, ObserverAddedDuringPostWaitsForTheNextPost) {
    center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", nullptr);
    a.onReceive = [&] { center.addObserver(&b, callfuncO_selector(Listener::onNote), "n", nullptr); };
    center.postNotification("n");
    EXPECT_TRUE(b.received.empty());
    center.postNotification("n");
    EXPECT_EQ(b.received.size(), 1u);
}

TEST_F(NotificationCenterTest, HandlersAreKeyedByOwnerApartFromTargets) {
    int calls = 0;
    int owner = 0;
    engine::Ref* seen = nullptr;
    EXPECT_TRUE(center.addHandler(&owner, "n", [&](engine::Ref* o) { ++calls; seen = o; }, &s1));
    EXPECT_FALSE(center.addHandler(&owner, "n", [&](engine::Ref*) { calls += 100; }));
    // A Ref target at the same address is a different observer.
    EXPECT_TRUE(center.addObserver(&a, callfuncO_selector(Listener::onNote), "n", nullptr));
    EXPECT_TRUE(center.addHandler(&a, "n", [&](engine::Ref*) { calls += 10; }));
    center.postNotification("n", &s2);  // filtered out for `owner`
    center.postNotification("n", &s1);
    EXPECT_EQ(calls, 21);
    EXPECT_EQ(seen, &s1);
    EXPECT_EQ(a.received.size(), 2u);
    EXPECT_EQ(center.removeAllHandlers(&a), 1);
    EXPECT_TRUE(center.removeHandler(&owner, "n"));
    EXPECT_EQ(center.observerCount("n"), 1u);
}

TEST_F(NotificationCenterTest, HandlerMayRemoveItselfWhileRunning) {
    int owner = 0;
    std::string capturedText = "still here";
    std::string seen;
    center.addHandler(&owner, "n", [&, capturedText](engine::Ref*) {
        center.removeHandler(&owner, "n");
        seen = capturedText;  // the closure must survive its own removal
    });
    center.postNotification("n");
    center.postNotification("n");
    EXPECT_EQ(seen, "still here");
    EXPECT_EQ(center.observerCount("n"), 0u);
}

TEST_F(NotificationCenterTest, ResetDropsEveryObserver) {
    center.addObserver(&a, callfuncO_selector(Listener::onNote), engine::kNotificationEnterBackground, nullptr);
    engine::resetAllState();
    center.postNotification(engine::kNotificationEnterBackground);
    EXPECT_TRUE(a.received.empty());
    EXPECT_EQ(center.observerCount(engine::kNotificationEnterBackground), 0u);
}

}  // namespace
