/*
 * Carries the long-lived manager nodes from scene to scene and supplies what scene changes need
 * around that. AddChildSystemLayer is the centre: it re-parents each manager that exists through
 * moveInto, which keeps the node alive between its two parents. RestartAtEntryScene shows the
 * expected order, first replaceScene and then the hand-over. The remaining functions keep no state
 * of their own and work on the engine's caches, the window size or the running scene.
 */
#include "SceneUtil.h"

#include <algorithm>

#include "Animation/QuadSet.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Entry.h"
#include "TileFadeTransition.h"
#include "Tutorial/TutorialManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr float kTransitionSeconds = 0.6f;
constexpr int kMaxScreenPosSteps = 200;

// Moves `node` under `scene` and schedules its update; it stays alive meanwhile.
void moveInto(engine::Node* node, engine::Scene* scene) {
    // Leaving the old parent drops that parent's reference, which may be the last one. The extra
    // reference lasts until the new scene holds the node.
    node->retain();
    // Passing false keeps the node's running actions and schedules, as it is only changing its
    // parent.
    if (node->getParent()) node->removeFromParentAndCleanup(false);
    scene->addChild(node);
    node->scheduleUpdate();
    node->release();
}

}  // namespace

engine::TransitionScene* CreateTransition(engine::Scene* scene) {
    return Test::TileFadeTransition::create(kTransitionSeconds, scene);
}

void AddChildSystemLayer(engine::Scene* scene) {
    if (!scene) return;
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) {
        moveInto(sound, scene);
        Sound::SoundManager::stopSE();
    }
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) {
        // Runs before the move, while the tutorial manager still has its old parent.
        tutorial->sceneChangeProc();
        moveInto(tutorial, scene);
    }
    const auto& children = scene->getChildren();
    // A battle scene is known by its first child. The scene must therefore have its own layer
    // before this call, otherwise a manager moved in above would be the first child.
    if (!children.empty() && dynamic_cast<BattleSceneBase*>(children.front())) {
        if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) moveInto(host, scene);
    }
}

void RestartAtEntryScene() {
    // If no start-up scene can be made, the running scene simply stays.
    if (engine::Scene* next = Entry::scene()) {
        engine::Director::getInstance()->replaceScene(next);
        AddChildSystemLayer(next);
    }
}

void RemoveUnusedResourceCache() {
    // Sprite frames hold references to their textures, so the textures go last; a texture whose
    // frames have just been dropped can then be freed in the same call.
    AEAnm::QuadSetCache::sharedCache()->releaseAll();
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

engine::Sprite* CreateBackGroundPanel(ECreateBackGroundPanel kind) {
    engine::Sprite* sprite = nullptr;
    // One factor sets both position and anchor: 1 pins the sprite's top right corner to that of
    // the window, 0.5 centres it. Whatever exceeds the window sticks out on the left and bottom,
    // or evenly on both sides.
    float f = 1.f;
    if (kind == CREATE_BG_PANEL_STADIUM) {
        sprite = engine::Sprite::create("ui_stadium_bg.png");
        f = 0.5f;
    } else {
        // The cache may have dropped the sheet since start-up (a re-entry
        // clears unused frames before the loading scene asks again).
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("window_low0.plist");
        sprite = engine::Sprite::createWithSpriteFrameName("ui_window_panel");
    }
    if (!sprite) return nullptr;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const engine::Size size = sprite->getContentSize();
    sprite->setPosition(engine::Point(win.width * f, win.height * f));
    sprite->setAnchorPoint(engine::Point(f, f));
    if (size.width > 0.f && size.height > 0.f) {
        // The larger ratio covers the window: for 1200 x 800 and a sprite of 600 x 200 it is
        // max(2, 4) = 4. A sprite with a zero side keeps its scale, which avoids a division by
        // zero.
        sprite->setScale(std::max(win.width / size.width, win.height / size.height));
    }
    return sprite;
}

void GetScreenPos(engine::Point& out, engine::Node* node, const engine::Point& point) {
    out = engine::Point(0.f, 0.f);
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || running->getChildren().empty() || !node) return;
    engine::Node* top = running->getChildren().front();
    out = engine::Point(point.x * node->getScaleX(), point.y * node->getScaleY());
    // Each step adds the node's position and applies its parent's scale. A point at x 10 in a node
    // of scale 2 starts as 20; with the node at x 100 under a parent of scale 0.5 it becomes (20 +
    // 100) * 0.5 = 60. The top layer's scale is included, its position is not.
    for (int step = 0; step < kMaxScreenPosSteps && node != top && node->getParent(); ++step) {
        engine::Node* parent = node->getParent();
        out.x = (out.x + node->getPosition().x) * parent->getScaleX();
        out.y = (out.y + node->getPosition().y) * parent->getScaleY();
        node = parent;
    }
}
