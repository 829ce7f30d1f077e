#pragma once
// Tile transitions: the out scene is shown through a tiled grid that takes
// it apart, over the in scene, which lies below (sceneOrder puts the in
// scene first). The grid has floor(12 x window width / window height)
// columns and 12 rows; the out scene runs
// Sequence(easeActionWithAction(actionWithSize(grid)), finish, StopGrid).
//
// TransitionTurnOffTiles switches the tiles off in a random order;
// TransitionFadeTR/BL/Up/Down shrink them away towards the top-right, the
// bottom-left, upwards and downwards.

#include "engine/base/Geometry.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionTiles : public TransitionScene, public TransitionEaseScene {
public:
    void onEnter() override;
    // The action unchanged.
    ActionInterval* easeActionWithAction(ActionInterval* action) override;
    virtual ActionInterval* actionWithSize(const Size& gridSize) = 0;

    // floor(12 x aspect) x 12 for the current window.
    static Size defaultGridSize();

protected:
    TransitionTiles() = default;
    void sceneOrder() override;
};

class TransitionTurnOffTiles : public TransitionTiles {
public:
    static TransitionTurnOffTiles* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionTurnOffTiles() = default;
};

class TransitionFadeTR : public TransitionTiles {
public:
    static TransitionFadeTR* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionFadeTR() = default;
};

class TransitionFadeBL : public TransitionTiles {
public:
    static TransitionFadeBL* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionFadeBL() = default;
};

class TransitionFadeUp : public TransitionTiles {
public:
    static TransitionFadeUp* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionFadeUp() = default;
};

class TransitionFadeDown : public TransitionTiles {
public:
    static TransitionFadeDown* create(float duration, Scene* scene);
    ActionInterval* actionWithSize(const Size& gridSize) override;

protected:
    TransitionFadeDown() = default;
};

}  // namespace engine
