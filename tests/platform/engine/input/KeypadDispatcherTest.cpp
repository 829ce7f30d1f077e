/*
 * Sends back and menu keys through the director's keypad dispatcher and compares the calls that
 * arrive, logged as "name:key", with the expected order. The first tests register recorders from
 * the stack by pointer and change the set of delegates between and during rounds. The last one
 * uses a layer with the keypad enabled, which is registered through its scene and takes itself out
 * when the key arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using Log = std::vector<std::string>;

class KeyRecorder : public engine::KeypadDelegate {
public:
    KeyRecorder(std::string name, Log* log) : name_(std::move(name)), log_(log) {}
    void keyBackClicked() override {
        log_->push_back(name_ + ":back");
        // Runs after the logging, so a callback that changes the delegates still leaves a trace of
        // the call that started it.
        if (onBack) onBack();
    }
    void keyMenuClicked() override { log_->push_back(name_ + ":menu"); }
    std::function<void()> onBack;

private:
    std::string name_;
    Log* log_;
};

class KeypadDispatcherTest : public testkit::EngineTest {
protected:
    engine::KeypadDispatcher* keys() const { return director()->getKeypadDispatcher(); }
    Log log;
};

TEST_F(KeypadDispatcherTest, EveryDelegateHearsTheBackKeyInRegistrationOrder) {
    KeyRecorder a("a", &log), b("b", &log);
    // With no delegates a dispatch reports false; with at least one that was told, it reports
    // true.
    EXPECT_FALSE(keys()->dispatchBackClicked());
    keys()->addDelegate(&a);
    keys()->addDelegate(&b);
    keys()->addDelegate(&a);  // once is enough
    EXPECT_TRUE(keys()->dispatchBackClicked());
    EXPECT_TRUE(keys()->dispatchMenuClicked());
    EXPECT_EQ(log, (Log{"a:back", "b:back", "a:menu", "b:menu"}));
    keys()->removeDelegate(&a);
    log.clear();
    keys()->dispatchBackClicked();
    EXPECT_EQ(log, Log{"b:back"});
}

TEST_F(KeypadDispatcherTest, ChangesDuringDispatch) {
    KeyRecorder a("a", &log), b("b", &log), c("c", &log);
    // a is told first, so b is removed before its turn comes and c is added while the round is
    // still running.
    a.onBack = [&] {
        keys()->removeDelegate(&b);
        keys()->addDelegate(&c);
    };
    keys()->addDelegate(&a);
    keys()->addDelegate(&b);
    keys()->dispatchBackClicked();
    EXPECT_EQ(log, Log{"a:back"}) << "b removed at once, c added after the round";
    log.clear();
    // Cleared so that the second round changes nothing and shows just the delegates left by the
    // first.
    a.onBack = nullptr;
    keys()->dispatchBackClicked();
    EXPECT_EQ(log, (Log{"a:back", "c:back"}));
}

class BackLayer : public engine::Layer {
public:
    static BackLayer* create(Log* log) {
        auto* l = new BackLayer();
        l->init();
        l->log_ = log;
        l->setKeypadEnabled(true);
        l->autorelease();
        return l;
    }
    // The log entry comes before the removal because the scene may hold the last reference, and
    // nothing of the layer may be used once that is gone.
    void keyBackClicked() override {
        log_->push_back("layer:back");
        removeFromParent();  // a dialog closing on back
    }

private:
    Log* log_ = nullptr;
};

TEST_F(KeypadDispatcherTest, AKeypadLayerHearsTheBackKeyOnlyWhileRunning) {
    engine::Scene* scene = startScene();
    BackLayer* layer = BackLayer::create(&log);
    // The keypad is already enabled on the layer, but it has no scene yet, so the key must not
    // reach it.
    keys()->dispatchBackClicked();
    EXPECT_TRUE(log.empty());
    scene->addChild(layer);
    // Lets the autorelease pool drop its reference, so the scene alone keeps the layer and the
    // removal happens with no other owner left.
    pump.step();
    keys()->dispatchBackClicked();
    EXPECT_EQ(log, Log{"layer:back"});
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(keys()->delegateCount(), 0u);
    keys()->dispatchBackClicked();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
