/*
 * Feeds raw touch events, given as ids with view coordinates, into the director's touch dispatcher
 * and checks who is told what and in which order. Targeted delegates are offered each new touch
 * singly and follow it only if they claim it; standard delegates get the touches left over as one
 * list. Recorders write their calls to a shared log, which the tests compare with the expected
 * text. Later tests change the delegates from inside a handler, and the last ones let layers do
 * the registering.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using engine::Point;
using engine::Touch;
using engine::TouchList;

using Log = std::vector<std::string>;

// Logs "name:phase:id" for each call; claims what `claims` accepts.
class Recorder : public engine::TouchDelegate {
public:
    Recorder(std::string name, Log* log) : name_(std::move(name)), log_(log) {}

    bool ccTouchBegan(Touch* t, engine::Event*) override {
        note("began", t);
        if (onBegan) onBegan(t);
        // An unset claims refuses the touch. onBegan has already run by now, so a test can change
        // the dispatcher before the answer is given.
        return claims && claims(t);
    }
    // Single-touch phases are logged in lower case and the list phases below with a capital, so
    // the log shows which of the two interfaces was used.
    void ccTouchMoved(Touch* t, engine::Event*) override { note("moved", t); }
    void ccTouchEnded(Touch* t, engine::Event*) override {
        note("ended", t);
        // Must stay the last statement: a test deletes the recorder inside this callback, after
        // which no member may be used.
        if (onEnded) onEnded(t);
    }
    void ccTouchCancelled(Touch* t, engine::Event*) override { note("cancelled", t); }

    void ccTouchesBegan(const TouchList& ts, engine::Event*) override { noteAll("Began", ts); }
    void ccTouchesMoved(const TouchList& ts, engine::Event*) override { noteAll("Moved", ts); }
    void ccTouchesEnded(const TouchList& ts, engine::Event*) override { noteAll("Ended", ts); }
    void ccTouchesCancelled(const TouchList& ts, engine::Event*) override { noteAll("Cancelled", ts); }

    std::function<bool(Touch*)> claims;
    std::function<void(Touch*)> onBegan;
    std::function<void(Touch*)> onEnded;
    Point lastLocation;

private:
    void note(const char* phase, Touch* t) {
        log_->push_back(name_ + ":" + phase + ":" + std::to_string(t->getID()));
        lastLocation = t->getLocation();
    }
    void noteAll(const char* phase, const TouchList& ts) {
        std::string ids;
        // The comma goes before each id except the first, so touches 1 and 3 give "1,3".
        for (Touch* t : ts) ids += (ids.empty() ? "" : ",") + std::to_string(t->getID());
        log_->push_back(name_ + ":" + phase + ":" + ids);
    }
    std::string name_;
    Log* log_;
};

const auto kAll = [](Touch*) { return true; };

class TouchDispatcherTest : public testkit::EngineTest {
protected:
    engine::TouchDispatcher* dispatcher() const { return director()->getTouchDispatcher(); }
    Recorder* recorder(const std::string& name) {
        // Each recorder has its own allocation, so the pointers handed to the dispatcher stay
        // valid when the vector grows.
        recorders.push_back(std::make_unique<Recorder>(name, &log));
        return recorders.back().get();
    }
    Log log;
    std::vector<std::unique_ptr<Recorder>> recorders;
};

TEST_F(TouchDispatcherTest, TargetedDelegatesAreAskedByAscendingPriorityNewestFirst) {
    // The order of registration is zero, low, high, zero2. By priority that becomes low at -10,
    // the two at 0, then high at 5, and of the equal pair the later zero2 goes first. None of them
    // claims the touch, so the offer travels through the whole list.
    dispatcher()->addTargetedDelegate(recorder("zero"), 0, true);
    dispatcher()->addTargetedDelegate(recorder("low"), -10, true);
    dispatcher()->addTargetedDelegate(recorder("high"), 5, true);
    dispatcher()->addTargetedDelegate(recorder("zero2"), 0, true);
    dispatcher()->handleTouchBegin(1, 100, 100);
    EXPECT_EQ(log, (Log{"low:began:1", "zero2:began:1", "zero:began:1", "high:began:1"}));

    log.clear();
    // Index 2 is "high", the third recorder made. Its new priority of -20 puts it before "low" at
    // -10.
    dispatcher()->setPriority(-20, recorders[2].get());  // "high" goes first
    dispatcher()->handleTouchBegin(2, 100, 100);
    EXPECT_EQ(log.front(), "high:began:2");
}

TEST_F(TouchDispatcherTest, ASwallowingClaimerAloneFollowsItsTouch) {
    Recorder* first = recorder("first");
    Recorder* second = recorder("second");
    Recorder* all = recorder("all");
    // first is asked before second and swallows what it claims, so neither second nor the standard
    // delegate hears of the touch in any phase.
    first->claims = kAll;
    dispatcher()->addTargetedDelegate(first, -1, true);
    dispatcher()->addTargetedDelegate(second, 0, true);
    dispatcher()->addStandardDelegate(all, 0);

    dispatcher()->handleTouchBegin(1, 10, 10);
    dispatcher()->handleTouchMove(1, 20, 10);
    dispatcher()->handleTouchEnd(1, 20, 10);
    EXPECT_EQ(log, (Log{"first:began:1", "first:moved:1", "first:ended:1"}));
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, ANonSwallowingClaimLetsOthersSeeTheTouch) {
    Recorder* watcher = recorder("watcher");
    Recorder* owner = recorder("owner");
    Recorder* all = recorder("all");
    watcher->claims = kAll;
    owner->claims = kAll;
    // The last argument decides about swallowing. The watcher claims without it, so the offer goes
    // on to the owner, which swallows and so keeps the touch from the standard delegate. Both
    // claimed, so both are told of the end.
    dispatcher()->addTargetedDelegate(watcher, -1, false);
    dispatcher()->addTargetedDelegate(owner, 0, true);
    dispatcher()->addStandardDelegate(all, 0);
    dispatcher()->handleTouchBegin(1, 10, 10);
    dispatcher()->handleTouchEnd(1, 10, 10);
    EXPECT_EQ(log, (Log{"watcher:began:1", "owner:began:1", "watcher:ended:1", "owner:ended:1"}));
}

TEST_F(TouchDispatcherTest, MovesAndEndsGoOnlyToTheClaimer) {
    Recorder* picky = recorder("picky");
    Recorder* taker = recorder("taker");
    taker->claims = kAll;
    // picky has no claims function and refuses. It sees the began call but nothing later, even
    // though it has the better priority.
    dispatcher()->addTargetedDelegate(picky, -1, true);
    dispatcher()->addTargetedDelegate(taker, 0, true);
    dispatcher()->handleTouchBegin(1, 10, 10);
    dispatcher()->handleTouchMove(1, 12, 10);
    dispatcher()->handleTouchCancel(1, 12, 10);
    EXPECT_EQ(log, (Log{"picky:began:1", "taker:began:1", "taker:moved:1", "taker:cancelled:1"}));
}

TEST_F(TouchDispatcherTest, StandardDelegatesGetTheTouchesNobodySwallowed) {
    Recorder* button = recorder("button");
    Recorder* map = recorder("map");
    Recorder* hud = recorder("hud");
    // Claims just the middle touch, so one event is split between the two kinds of delegate.
    button->claims = [](Touch* t) { return t->getID() == 2; };
    dispatcher()->addTargetedDelegate(button, 0, true);
    dispatcher()->addStandardDelegate(map, 10);
    dispatcher()->addStandardDelegate(hud, -10);

    const int ids[] = {1, 2, 3};
    const float xs[] = {10, 20, 30};
    const float ys[] = {10, 20, 30};
    // The targeted delegate is asked about the touches one by one before the standard delegates
    // get the remaining 1 and 3 in a single call. hud at -10 precedes map at 10, although it was
    // added later.
    dispatcher()->handleTouchesBegin(3, ids, xs, ys);
    EXPECT_EQ(log, (Log{"button:began:1", "button:began:2", "button:began:3", "hud:Began:1,3", "map:Began:1,3"}));

    log.clear();
    dispatcher()->handleTouchesMove(3, ids, xs, ys);
    EXPECT_EQ(log, (Log{"button:moved:2", "hud:Moved:1,3", "map:Moved:1,3"}));

    log.clear();
    const int only[] = {2};
    // Only touch 2 ends, and the button owns it. The standard delegates must get no call at all
    // rather than one with an empty list.
    dispatcher()->handleTouchesEnd(1, only, xs, ys);
    EXPECT_EQ(log, (Log{"button:ended:2"})) << "nothing left for the standard delegates";
}

TEST_F(TouchDispatcherTest, LocationsAreGlDesignPointsAndViewPixels) {
    director()->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::SHOW_ALL);  // 88 px bars
    Recorder* r = recorder("r");
    Touch* seen = nullptr;
    r->claims = kAll;
    r->onBegan = [&](Touch* t) { seen = t; };
    dispatcher()->addTargetedDelegate(r, 0, true);

    dispatcher()->handleTouchBegin(7, 88, 0);
    ASSERT_NE(seen, nullptr);
    // The dispatcher may drop its reference when the touch ends, so the test holds its own for as
    // long as it reads the touch.
    seen->retain();
    // The view counts y downwards from the top and has an 88 pixel bar on the left, while GL
    // points count y upwards. View (88, 0) is therefore the top left corner of the design area,
    // (0, 640).
    EXPECT_EQ(seen->getLocation(), Point(0, 640));
    EXPECT_EQ(seen->getLocationInView(), Point(88, 0));
    EXPECT_EQ(director()->convertToGL(seen->getLocationInView()), seen->getLocation());

    dispatcher()->handleTouchMove(7, 188, 40);
    dispatcher()->handleTouchMove(7, 198, 50);
    // At a scale of 1, view (198, 50) becomes (198 - 88, 640 - 50) = (110, 590), and the move
    // before it gave (100, 600). The delta is the difference in GL points, (10, -10): moving down
    // the screen makes y smaller.
    EXPECT_EQ(seen->getLocation(), Point(110, 590));
    EXPECT_EQ(seen->getPreviousLocation(), Point(100, 600));
    // The start location stays where the finger went down, however many moves follow.
    EXPECT_EQ(seen->getStartLocation(), Point(0, 640));
    EXPECT_EQ(seen->getDelta(), Point(10, -10));
    EXPECT_EQ(seen->getPreviousLocationInView(), Point(188, 40));
    EXPECT_EQ(seen->getStartLocationInView(), Point(88, 0));
    dispatcher()->handleTouchEnd(7, 198, 50);
    seen->release();
}

TEST_F(TouchDispatcherTest, BadEventsAreIgnored) {
    Recorder* r = recorder("r");
    r->claims = kAll;
    dispatcher()->addTargetedDelegate(r, 0, true);
    dispatcher()->handleTouchMove(5, 1, 1);  // never went down
    dispatcher()->handleTouchEnd(5, 1, 1);
    // A negative count and missing arrays must both be turned away before anything is read from
    // the arrays.
    dispatcher()->handleTouchesBegin(-1, nullptr, nullptr, nullptr);
    dispatcher()->handleTouchesBegin(2, nullptr, nullptr, nullptr);
    EXPECT_TRUE(log.empty());

    dispatcher()->handleTouchBegin(1, 1, 1);
    // The second begin for an id that is down neither asks the delegate again nor takes another
    // slot.
    dispatcher()->handleTouchBegin(1, 2, 2);  // already down
    EXPECT_EQ(log, Log{"r:began:1"});
    EXPECT_EQ(dispatcher()->activeTouchCount(), 1u);

    // One id twice in one move event: moved once.
    log.clear();
    const int ids[] = {1, 1};
    const float xs[] = {5, 6};
    const float ys[] = {5, 6};
    dispatcher()->handleTouchesMove(2, ids, xs, ys);
    EXPECT_EQ(log, Log{"r:moved:1"});

    // Touch 1 is still down, so ids 2 to 19 fill the remaining slots and those beyond kMaxTouches
    // are dropped.
    for (int id = 2; id < 20; ++id) dispatcher()->handleTouchBegin(id, 1, 1);
    EXPECT_EQ(dispatcher()->activeTouchCount(), static_cast<std::size_t>(engine::TouchDispatcher::kMaxTouches));
    dispatcher()->cancelAllTouches();
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
    // The ids were accepted in rising order from 1, so the last one cancelled equals kMaxTouches.
    EXPECT_EQ(log.back(), "r:cancelled:" + std::to_string(engine::TouchDispatcher::kMaxTouches));
}

TEST_F(TouchDispatcherTest, RemovingDuringDispatchSilencesAtOnce) {
    Recorder* remover = recorder("remover");
    Recorder* removed = recorder("removed");
    Recorder* all = recorder("all");
    // Runs for both touches, so the second run removes delegates that are already gone, which must
    // do no harm.
    remover->onBegan = [&](Touch*) {
        dispatcher()->removeDelegate(removed);
        dispatcher()->removeDelegate(all);
    };
    dispatcher()->addTargetedDelegate(remover, -1, true);
    dispatcher()->addTargetedDelegate(removed, 0, true);
    dispatcher()->addStandardDelegate(all, 0);
    const int ids[] = {1, 2};
    const float xs[] = {1, 2};
    // Both begins belong to one event. The removal during touch 1 has to hold for the rest of that
    // touch, for touch 2 and for the list call to the standard delegate.
    dispatcher()->handleTouchesBegin(2, ids, xs, xs);
    EXPECT_EQ(log, (Log{"remover:began:1", "remover:began:2"}));
    EXPECT_EQ(dispatcher()->targetedDelegateCount(), 1u);
    EXPECT_EQ(dispatcher()->standardDelegateCount(), 0u);
}

TEST_F(TouchDispatcherTest, ADelegateMayRemoveAndDestroyItselfInItsHandler) {
    // Allocated outside recorders because it deletes itself; the fixture would otherwise free it a
    // second time.
    auto* self = new Recorder("self", &log);
    Recorder* next = recorder("next");
    self->claims = kAll;
    self->onEnded = [&](Touch*) {
        // Removal comes before the delete, so the dispatcher no longer lists the pointer when the
        // object goes away.
        dispatcher()->removeDelegate(self);
        delete self;
    };
    next->claims = kAll;
    // Does not swallow, so next can claim the same two touches and show that dispatch goes on
    // after the deletion.
    dispatcher()->addTargetedDelegate(self, 0, false);
    dispatcher()->addTargetedDelegate(next, 1, true);
    const int ids[] = {1, 2};
    const float xs[] = {1, 2};
    dispatcher()->handleTouchesBegin(2, ids, xs, xs);
    log.clear();
    dispatcher()->handleTouchesEnd(2, ids, xs, xs);
    // self had claimed touch 2 as well, but it is gone after the end of touch 1, so only next
    // hears the second end.
    EXPECT_EQ(log, (Log{"self:ended:1", "next:ended:1", "next:ended:2"}));
    EXPECT_EQ(dispatcher()->targetedDelegateCount(), 1u);
}

TEST_F(TouchDispatcherTest, AddingDuringDispatchTakesEffectAfterTheRound) {
    Recorder* adder = recorder("adder");
    Recorder* added = recorder("added");
    // Both changes are asked for again on touch 2. The repeated add must not register the delegate
    // twice, as the single "added:began:3" below shows.
    adder->onBegan = [&](Touch*) {
        dispatcher()->addTargetedDelegate(added, -100, true);
        dispatcher()->setPriority(-200, adder);
    };
    dispatcher()->addTargetedDelegate(adder, 0, true);
    const int ids[] = {1, 2};
    const float xs[] = {1, 2};
    dispatcher()->handleTouchesBegin(2, ids, xs, xs);
    EXPECT_EQ(log, (Log{"adder:began:1", "adder:began:2"}));
    log.clear();
    adder->onBegan = nullptr;
    dispatcher()->handleTouchBegin(3, 1, 1);
    // With the changes applied, adder stands at -200 and added at -100, so adder is still asked
    // first.
    EXPECT_EQ(log, (Log{"adder:began:3", "added:began:3"}));
}

TEST_F(TouchDispatcherTest, NothingIsToldWhileDispatchIsOffButTouchesAreTracked) {
    Recorder* r = recorder("r");
    r->claims = kAll;
    dispatcher()->addTargetedDelegate(r, 0, true);
    // While dispatch is off, the begin takes a slot but nobody is offered the touch. A delegate
    // switched on again later has no claim to it and must not receive an end without a begin.
    dispatcher()->setDispatchEvents(false);
    dispatcher()->handleTouchBegin(1, 1, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(dispatcher()->activeTouchCount(), 1u);
    dispatcher()->setDispatchEvents(true);
    dispatcher()->handleTouchEnd(1, 1, 1);
    EXPECT_TRUE(log.empty()) << "it never claimed the touch";
    EXPECT_EQ(dispatcher()->activeTouchCount(), 0u);
    // A fresh tap is offered normally again; tap uses id 0 for its begin and end.
    dispatcher()->tap(1, 1);
    EXPECT_EQ(log, (Log{"r:began:0", "r:ended:0"}));
}

// --- layers -----------------------------------------------------------------------------

class ButtonLayer : public engine::Layer {
public:
    static ButtonLayer* create(const char* name, Log* log) {
        auto* l = new ButtonLayer();
        l->init();
        l->name_ = name;
        l->log_ = log;
        l->setTouchMode(engine::TouchMode::ONE_BY_ONE);
        l->setTouchEnabled(true);
        // autorelease leaves the pool holding the layer until the next step, so a test has to add
        // it to a parent before then.
        l->autorelease();
        return l;
    }
    // The entry shows the exact moment of destruction. It writes through log_, which is null until
    // create has set it.
    ~ButtonLayer() override { log_->push_back(name_ + ":dead"); }
    bool ccTouchBegan(Touch*, engine::Event*) override {
        log_->push_back(name_ + ":began");
        return true;
    }
    void ccTouchEnded(Touch*, engine::Event*) override {
        log_->push_back(name_ + ":ended");
        // Nothing may follow this call, since leaving the parent can destroy the layer.
        if (closeOnEnd) removeFromParent();
    }
    bool closeOnEnd = false;

private:
    std::string name_;
    Log* log_ = nullptr;
};

TEST_F(TouchDispatcherTest, LayersTakeTouchesByPriorityAndMayCloseThemselves) {
    engine::Scene* scene = startScene();
    ButtonLayer* back = ButtonLayer::create("back", &log);
    ButtonLayer* dialog = ButtonLayer::create("dialog", &log);
    // The lower number is asked first, so the dialog gets the touch before the back layer even
    // though it joins the scene earlier.
    dialog->setTouchPriority(-128);
    dialog->closeOnEnd = true;
    scene->addChild(dialog, 10);
    scene->addChild(back);
    pump.step();  // the pool lets go: the scene owns them

    dispatcher()->tap(100, 100);
    // The dialog dies once its own handler has removed it, and the back layer hears nothing of
    // that tap. Had the pool still held the dialog, its "dead" entry would be missing here.
    EXPECT_EQ(log, (Log{"dialog:began", "dialog:ended", "dialog:dead"}));
    log.clear();
    dispatcher()->tap(100, 100);
    EXPECT_EQ(log, (Log{"back:began", "back:ended"}));
}

TEST_F(TouchDispatcherTest, AChildLayerOfTheSamePriorityIsAskedFirst) {
    engine::Scene* scene = startScene();
    ButtonLayer* parent = ButtonLayer::create("parent", &log);
    ButtonLayer* child = ButtonLayer::create("child", &log);
    // The child joins its parent before the parent enters the scene, so the order of asking is
    // settled when the whole branch enters at once.
    parent->addChild(child);
    scene->addChild(parent);
    dispatcher()->tap(5, 5);
    EXPECT_EQ(log, (Log{"child:began", "child:ended"}));
}

}  // namespace
