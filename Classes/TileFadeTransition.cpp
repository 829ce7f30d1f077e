/*
 * Reveals the incoming scene tile by tile from the grid's origin towards the opposite corner.
 * onEnter runs the tile action on the incoming scene, and draw holds that scene back until the
 * action's sequence has begun. FadeInTRTiles then decides on each update whether a tile is full,
 * squashed or off.
 */
#include "TileFadeTransition.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"

namespace Test {

TileFadeTransition* TileFadeTransition::create(float duration, engine::Scene* scene) {
    auto* transition = new TileFadeTransition();
    if (!transition->initWithDuration(duration, scene)) {
        transition->release();
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

// The incoming scene carries the tiles, so it must lie on top for the outgoing one to show through
// the gaps.
void TileFadeTransition::sceneOrder() { inSceneOnTop_ = true; }

engine::Size TileFadeTransition::gridSizeForWindow(const engine::Size& window) {
    // A window of 1024 by 768 gets floor(1.333 * 32) = 42 columns and 16 rows; a height of 0
    // counts as square.
    const float aspect = window.height > 0.f ? window.width / window.height : 1.f;
    return engine::Size(std::floor(aspect * 32.f), 16.f);
}

engine::ActionInterval* TileFadeTransition::actionWithSize(const engine::Size& gridSize) {
    return FadeInTRTiles::create(duration_, gridSize);
}

void TileFadeTransition::setVisibleInScene() {
    if (mDrawStage == kStageOutOnly) mDrawStage = kStageInVisible;
}

void TileFadeTransition::onEnter() {
    engine::TransitionScene::onEnter();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ActionInterval* grid = easeActionWithAction(actionWithSize(gridSizeForWindow(window)));
    // Without an action nothing would ever call finish, so the transition ends here.
    if (!grid) {
        finish();
        return;
    }
    inScene_->runAction(engine::Sequence::create(
        engine::CallFunc::create(this, callfunc_selector(TileFadeTransition::setVisibleInScene)), grid,
        engine::CallFunc::create(this, callfunc_selector(engine::TransitionScene::finish)), engine::StopGrid::create(),
        nullptr));
}

void TileFadeTransition::draw() {
    if (mDrawStage == kStageTransition) {
        engine::TransitionScene::draw();
        return;
    }
    engine::Scene::draw();
    outScene_->visit();
    // One more frame shows the outgoing scene alone before the base class takes over the drawing.
    if (mDrawStage == kStageInVisible) mDrawStage = kStageTransition;
}

FadeInTRTiles* FadeInTRTiles::create(float duration, const engine::Size& gridSize) {
    auto* action = new FadeInTRTiles();
    if (!action->initWithDuration(duration, gridSize)) {
        action->release();
        return nullptr;
    }
    action->autorelease();
    return action;
}

FadeInTRTiles* FadeInTRTiles::clone() const { return create(getDuration(), gridSize_); }

// On a 42 by 16 grid at time 0.25 the sum is 14.5, so tile (10, 4) gives (14 / 14.5)^8, about
// 0.76. The check avoids dividing by zero at time 0.
float FadeInTRTiles::testFunc(const engine::Size& position, float time) {
    const float nx = gridSize_.width * time, ny = gridSize_.height * time;
    if (nx + ny == 0.f) return 0.f;
    return std::pow((position.width + position.height) / (nx + ny), 8.f);
}

void FadeInTRTiles::turnOnTile(const engine::Point& position) { setTile(position, originalTile(position)); }

void FadeInTRTiles::turnOffTile(const engine::Point& position) { setTile(position, engine::Quad3()); }

// Closes the tile towards its middle: with a step of 20 and a distance of 0.4 both edges move by
// 4, leaving a height of 12.
void FadeInTRTiles::transformTile(const engine::Point& position, float distance) {
    engine::TiledGrid3D* grid = getTiledGrid();
    if (!grid) return;
    const float dy = distance * grid->getStep().y * 0.5f;
    engine::Quad3 q = originalTile(position);
    q.bl.y += dy;
    q.br.y += dy;
    q.tl.y -= dy;
    q.tr.y -= dy;
    setTile(position, q);
}

void FadeInTRTiles::update(float progress) {
    if (!getTiledGrid()) return;
    const int columns = static_cast<int>(gridSize_.width);
    const int rows = static_cast<int>(gridSize_.height);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const engine::Point cell(static_cast<float>(i), static_cast<float>(j));
            // The factor 1.25 carries the wave past the far corner: at progress 1 every ratio is
            // below 0.8, so d stays under 0.17 and no tile is off.
            const float d = testFunc(engine::Size(cell.x, cell.y), progress * 1.25f);
            if (d <= 0.05f) {
                turnOnTile(cell);
            } else if (d < 1.f) {
                transformTile(cell, d);
            } else {
                turnOffTile(cell);
            }
        }
    }
}

}  // namespace Test
