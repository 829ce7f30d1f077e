/*
 * Keeps two scenes alive while one gives way to the other, and passes life cycle events on to them
 * by hand, since neither is added as a child. Init picks the scenes, onEnter starts the in scene,
 * finish asks the director to take it, and onExit and cleanup settle what is left. The flag
 * inSceneHandedOver_ decides whether the in scene lives on or leaves with the transition.
 */
#include "engine/scene/TransitionScene.h"

#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    auto* transition = new TransitionScene();
    if (transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}

TransitionScene::~TransitionScene() {
    safeRelease(inScene_);
    safeRelease(outScene_);
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    Director* director = Director::getInstance();
    Scene* running = director->getRunningScene();
    if (scene == running) {
        log("TransitionScene: the incoming scene is already running");
        return false;
    }
    duration_ = duration > 0.f ? duration : 0.f;
    safeAssign(inScene_, scene);
    safeAssign(outScene_, running ? running : Scene::create());
    // Compared again in onEnter: if the count was 1 and still is, 1 <= 1 lets cleanup reach the
    // out scene; if it has grown to 2, the out scene is kept.
    sceneCountAtInit_ = director->getSceneCount();
    // Virtual, so it is called here and not in the constructor, where a subclass's version would
    // not run.
    sceneOrder();
    return true;
}

void TransitionScene::sceneOrder() { inSceneOnTop_ = true; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    director->getTouchDispatcher()->setDispatchEvents(false);
    // Pushed over the out scene (the stack grew): the out scene is only
    // suspended and must keep its actions for when it comes back.
    cleanupOutScene_ = director->getSceneCount() <= sceneCountAtInit_;
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    outScene_->onExit();
    if (inSceneHandedOver_) {
        inScene_->onEnterTransitionDidFinish();
    } else {
        // Replaced before the end: the in scene never becomes the running one.
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    }
    // A suspended out scene comes back visible on popScene.
    outScene_->setVisible(true);
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_) outScene_->cleanup();
    if (!inSceneHandedOver_) inScene_->cleanup();
}

// The scene visited last covers the other.
void TransitionScene::draw() {
    Scene::draw();
    if (inSceneOnTop_) {
        outScene_->visit();
        inScene_->visit();
    } else {
        inScene_->visit();
        outScene_->visit();
    }
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    inSceneHandedOver_ = true;
    // Subclass actions may have moved, scaled or turned either scene, so both go back to neutral
    // before one runs on alone and the other may return later.
    for (Scene* s : {inScene_, outScene_}) {
        s->setPosition(Point(0.f, 0.f));
        s->setScale(1.f);
        s->setRotation(0.f);
    }
    inScene_->setVisible(true);
    outScene_->setVisible(false);
    Director::getInstance()->replaceScene(inScene_);
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

}  // namespace engine
