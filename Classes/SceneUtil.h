#pragma once
// Helpers of the scene changes: the standard transition, the hand-over of the
// process-wide system nodes to a new scene, the release of caches between
// large scenes, the full-window background panel and a node point in the top
// layer's space.

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
class Sprite;
class TransitionScene;
}  // namespace engine

enum ECreateBackGroundPanel {
    CREATE_BG_PANEL_WINDOW = 0,   // the standard window panel
    CREATE_BG_PANEL_STADIUM = 1,  // the stadium background
};

// A tile transition of 0.6 s to `scene`.
engine::TransitionScene* CreateTransition(engine::Scene* scene);
// Moves the sound manager, the tutorial manager and (into battle scenes only)
// the battle host into `scene`. Call it right after handing the scene to the director.
void AddChildSystemLayer(engine::Scene* scene);
// Replaces the running scene with the start-up scene, without a transition,
// and hands it the system nodes: the restart after an account change.
void RestartAtEntryScene();
// Baked quads first, then the sprite frames and textures nothing uses.
void RemoveUnusedResourceCache();
// A sprite that covers the window; null when it cannot be made.
engine::Sprite* CreateBackGroundPanel(ECreateBackGroundPanel kind);
// The point of `node` in the space of the running scene's first child,
// through scales and positions only (at most 200 parents up); (0, 0) when
// nothing runs or `node` is null.
void GetScreenPos(engine::Point& out, engine::Node* node, const engine::Point& point);
