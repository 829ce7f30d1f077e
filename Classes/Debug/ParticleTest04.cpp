/*
 * Shows a green layer in its own scene and offers graphics checks that each build their nodes only
 * when called. init stores the window size, and the picture, trapezoid and clipping checks centre
 * their node on it, so they need a layer that came from a successful create. Those three add their
 * node to the layer and return it, while createEffect returns a node without a parent and
 * setSpriteWithSpreadMass works under a node the caller supplies. debugMenuExit replaces the
 * running scene with the debug menu.
 */
#include "Debug/ParticleTest04.h"

#include <algorithm>
#include <cstdio>

#include "Animation/AnmNode.h"
#include "Animation/QuadSet.h"
#include "Debug/DebugLayer.h"
#include "Debug/TrapezoidNode.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "SceneUtil.h"
#include "Util/SpreadMass.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

engine::Scene* ParticleTest04::scene() {
    engine::Scene* scene = engine::Scene::create();
    ParticleTest04* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

ParticleTest04* ParticleTest04::create() {
    // The new layer holds one reference. Success hands it to the autorelease pool, so a caller
    // must add the layer to a parent or retain it; failure drops it at once and destroys the
    // layer.
    auto* layer = new ParticleTest04();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

ParticleTest04::~ParticleTest04() = default;

void ParticleTest04::update(float) {}

bool ParticleTest04::init() {
    if (!initWithColor(engine::Color4B(0, 160, 0, 255))) return false;
    engine::Director* director = engine::Director::getInstance();
    mWinSize = director->getWinSize();
    // This is a setting of the shared director, not of this layer, so it is not tied to the
    // layer's lifetime.
    director->setDisplayStats(true);
    initDebugMenu();
    return true;
}

void ParticleTest04::initTestQuadSetCache() {
    AEAnm::QuadSetCache* cache = AEAnm::QuadSetCache::sharedCache();
    // Printed before the null check, so that an absent cache still leaves a line in the output.
    std::printf("ParticleTest04::initTestQuadSetCache (%p)\n", static_cast<void*>(cache));
    if (!cache) return;
    std::printf("QSC(Last) Count=%d\n", cache->getQuadSetCount());
    cache->debugDisp();
}

engine::Sprite* ParticleTest04::createSimplePng(const std::string& file, int z, float angle) {
    MonochromaticSprite* sprite = MonochromaticSprite::create(file.c_str());
    if (!sprite) return nullptr;
    const engine::Size size = sprite->getContentSize();
    // Both sizes are divisors in the scale below, so an empty picture has to stop here.
    if (size.width <= 0.f || size.height <= 0.f) return nullptr;
    sprite->setPosition(engine::Point(mWinSize.width / 2.f, mWinSize.height / 2.f));
    // The smaller ratio, so that the whole picture stays inside the window.
    sprite->setScale(std::min(mWinSize.height / size.height, mWinSize.width / size.width));
    // The scale comes from the unturned size, so the angle has no influence on it. A 480 x 640
    // picture in a 960 x 640 window has the ratios 1 and 2 and is shown at scale 1.
    sprite->setRotation(angle);
    addChild(sprite, z);
    std::printf("SimplePng %s\n", file.c_str());
    return sprite;
}

TrapezoidNode* ParticleTest04::initTrapezoidTest() {
    TrapezoidNode* node = TrapezoidNode::create();
    if (!node) return nullptr;
    // Five lines, 50 apart and symmetric about the node's origin, so the tilt axis through the
    // node's position runs along the middle line.
    for (float y : {100.f, 50.f, 0.f, -50.f, -100.f}) {
        if (engine::LabelTTF* label = engine::LabelTTF::create(kTrapezoidText, "HiraKakuProN-W6", 50.f)) {
            label->setPosition(engine::Point(0.f, y));
            node->addChild(label);
        }
    }
    node->setPosition(engine::Point(mWinSize.width / 2.f, mWinSize.height / 2.f));
    // A non-zero angle is what switches TrapezoidNode::visit to its tilted path.
    node->mAngle = kTrapezoidAngle;
    addChild(node, 1);
    return node;
}

engine::ClippingNode* ParticleTest04::initTestClipping() {
    // The sheet has to be in the frame cache before the stencil's frame can be found by name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kClippingSheet);
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName(kStencilFrame);
    if (stencil) {
        // The MoveTo targets are absolute. The first leg covers 200 units from the origin, and
        // each later leg covers 400 in the same second.
        stencil->setScale(2.f);
        stencil->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveTo::create(1.f, engine::Point(-200.f, 0.f)),
                                     engine::MoveTo::create(1.f, engine::Point(200.f, 0.f)))));
    }
    // Without its stencil the clipping node shows nothing, as it should.
    engine::ClippingNode* clip = stencil ? engine::ClippingNode::create(stencil) : engine::ClippingNode::create();
    if (!clip) return nullptr;
    // A threshold just above zero cuts along the visible pixels of the stencil picture instead of
    // its whole rectangle.
    clip->setAlphaThreshold(0.01f);
    clip->setPosition(engine::Point(mWinSize.width / 2.f, mWinSize.height / 2.f));
    if (AEAnm::AnmNode* walker = AEAnm::AnmNode::createUnit("ARC", "walk")) {
        walker->setPosition(engine::Point(0.f, -150.f));
        walker->setScale(4.f);
        clip->addChild(walker, 1);
    }
    addChild(clip, 1);
    return clip;
}

engine::ParticleSystemQuad* ParticleTest04::createEffect(const std::string& file, const engine::Point& point) {
    engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(file);
    if (!particles) return nullptr;
    particles->setPosition(point);
    return particles;
}

void ParticleTest04::setSpriteWithSpreadMass(engine::Node* node, const Util::SpreadMass& spread) {
    if (!node) return;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(kMarkerFrame);
    for (std::size_t i = 0; i < spread.mPos.size(); ++i) {
        // The tag ties a marker to its point's index, so point 3 finds marker 10003 again on the
        // next call.
        const int tag = kMarkerTagBase + static_cast<int>(i);
        engine::Node* marker = node->getChildByTag(tag);
        if (!marker) {
            // The frame matters only for new markers; existing ones are still moved when it cannot
            // be found.
            if (!frame) continue;
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
            if (!sprite) continue;
            sprite->setScale(0.1f);
            node->addChild(sprite, 0, tag);
            marker = sprite;
        }
        marker->setPosition(engine::Point(spread.mPos[i].x, spread.mPos[i].y));
    }
}

void ParticleTest04::debugMenuExit(engine::Ref*) {
    engine::Scene* menu = DebugLayer::scene();
    // The menu is built before the switch, so a failure leaves this test running.
    if (!menu) return;
    engine::Director::getInstance()->replaceScene(menu);
    AddChildSystemLayer(menu);
}
