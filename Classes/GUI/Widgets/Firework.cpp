/*
 * Runs a two-stage countdown: the timer starts at 0, so the first update fires the effect and
 * sound and moves to stage 1, and the update that ends the second countdown removes the node. The
 * effect is a child, so it goes with the node.
 */
#include "GUI/Widgets/Firework.h"

#include "Animation/EffectWithParticle.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"

Firework* Firework::create(const engine::Point& position, float scale, int depth) {
    auto* firework = new Firework();
    if (!firework->init(position, scale, depth)) {
        firework->release();
        return nullptr;
    }
    firework->autorelease();
    return firework;
}

Firework::~Firework() = default;

bool Firework::init(const engine::Point& position, float scale, int depth) {
    if (!engine::Node::init()) return false;
    mPosition = position;
    mScale = scale;
    mDepth = depth;
    mTimer = 0.f;
    scheduleUpdate();
    return true;
}

void Firework::update(float dt) {
    mTimer -= dt;
    if (mTimer > 0.f) return;
    if (mStage == 0) {
        if (EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect("hanabi01")) {
            addChild(effect, mDepth);
            effect->setPosition(mPosition);
            effect->setScale(mScale);
            if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) {
                sound->playSE("SE_FIREWORK", 1.f, 0.f);
            }
        }
        // Set outside the effect test, so the node also waits and leaves when there is no effect.
        mTimer = kLifeSeconds;
        mStage = 1;
        return;
    }
    // This may drop the last reference and destroy the node, so no member may be touched after it.
    removeFromParent();
}
