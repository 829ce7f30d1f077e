/*
 * Runs a tiled grid action on the out scene and ends the transition when it is done. The create
 * functions differ only in the class they build, and actionWithSize supplies the effect for each.
 * The shared onEnter asks for that action, passes it through the easing hook and puts it in a
 * sequence with the closing steps.
 */
#include "engine/scene/TransitionTiles.h"

#include "engine/actions/ActionGrid.h"
#include "engine/actions/ActionTiledGrid.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Takes a new transition through its init; autoreleased, or null.
template <class T>
T* initialised(T* transition, float duration, Scene* scene) {
    // The constructors are protected, so each class's own create makes the object and this helper
    // takes over its single reference.
    if (transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}
}  // namespace

// The cast cuts the fraction off: 960 x 640 gives 12 x 1.5 = 18 columns, and 1136 x 640 gives
// 21.3, so 21. A window height of 0 counts as a square window, 12 x 12, which avoids the division.
Size TransitionTiles::defaultGridSize() {
    const Size win = Director::getInstance()->getWinSize();
    const float aspect = win.height > 0.f ? win.width / win.height : 1.f;
    return Size(static_cast<float>(static_cast<int>(12.f * aspect)), 12.f);
}

// Makes the base draw visit the out scene last, so the in scene appears where tiles vanish.
void TransitionTiles::sceneOrder() { inSceneOnTop_ = false; }

ActionInterval* TransitionTiles::easeActionWithAction(ActionInterval* action) { return action; }

void TransitionTiles::onEnter() {
    TransitionScene::onEnter();
    ActionInterval* action = easeActionWithAction(actionWithSize(defaultGridSize()));
    // The sequence runs on the out scene because the grid belongs to the node being taken apart.
    // finish comes before StopGrid, so the out scene is already hidden when its grid goes and does
    // not flash up whole.
    outScene_->runAction(Sequence::create(action, CallFunc::create(this, callfunc_selector(TransitionScene::finish)),
                                          StopGrid::create(), nullptr));
}

TransitionTurnOffTiles* TransitionTurnOffTiles::create(float duration, Scene* scene) {
    return initialised(new TransitionTurnOffTiles(), duration, scene);
}

ActionInterval* TransitionTurnOffTiles::actionWithSize(const Size& gridSize) {
    // duration_ was raised to at least 0 by the base init.
    return TurnOffTiles::create(duration_, gridSize);
}

TransitionFadeTR* TransitionFadeTR::create(float duration, Scene* scene) {
    return initialised(new TransitionFadeTR(), duration, scene);
}

ActionInterval* TransitionFadeTR::actionWithSize(const Size& gridSize) {
    return FadeOutTRTiles::create(duration_, gridSize);
}

TransitionFadeBL* TransitionFadeBL::create(float duration, Scene* scene) {
    return initialised(new TransitionFadeBL(), duration, scene);
}

ActionInterval* TransitionFadeBL::actionWithSize(const Size& gridSize) {
    return FadeOutBLTiles::create(duration_, gridSize);
}

TransitionFadeUp* TransitionFadeUp::create(float duration, Scene* scene) {
    return initialised(new TransitionFadeUp(), duration, scene);
}

ActionInterval* TransitionFadeUp::actionWithSize(const Size& gridSize) {
    return FadeOutUpTiles::create(duration_, gridSize);
}

TransitionFadeDown* TransitionFadeDown::create(float duration, Scene* scene) {
    return initialised(new TransitionFadeDown(), duration, scene);
}

ActionInterval* TransitionFadeDown::actionWithSize(const Size& gridSize) {
    return FadeOutDownTiles::create(duration_, gridSize);
}

}  // namespace engine
