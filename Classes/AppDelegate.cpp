#include "AppDelegate.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() = default;

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 30);
    // The start-up scene takes this place once it exists.
    engine::Scene* first = engine::Scene::create();
    first->setName("FirstScene");
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::getInstance()->startAnimation(); }
