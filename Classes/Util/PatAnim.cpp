#include "Util/PatAnim.h"

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace Util {

PatAnim* PatAnim::create(const char* const* frameNames, int count, float delay) {
    auto* anim = new PatAnim();
    if (!anim->init(frameNames, count, delay)) {
        anim->release();
        return nullptr;
    }
    anim->autorelease();
    return anim;
}

PatAnim::~PatAnim() { releaseFrames(); }

void PatAnim::releaseFrames() {
    for (engine::SpriteFrame* frame : mFrames) frame->release();
    mFrames.clear();
}

bool PatAnim::init(const char* const* frameNames, int count, float delay) {
    releaseFrames();
    mFrameNames = frameNames;
    mFrameCount = 0;
    if (!frameNames) return false;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 0; frameNames[i] && (count < 1 || i < count); ++i) {
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(frameNames[i])) {
            frame->retain();
            mFrames.push_back(frame);
        }
    }
    mFrameCount = static_cast<int>(mFrames.size());
    if (mFrames.empty() || !initWithSpriteFrame(mFrames.front())) return false;
    mDelay = delay;
    mElapsed = 0.f;
    mShown = 0;
    scheduleUpdate();
    return true;
}

void PatAnim::update(float dt) {
    if (mFrames.size() < 2 || !(mDelay > 0.f)) return;
    mElapsed += dt;
    // A small tolerance so steps of 1/30 s land on their frame.
    while (mElapsed + 1e-5f >= mDelay) {
        mElapsed -= mDelay;
        mShown = (mShown + 1) % static_cast<int>(mFrames.size());
        setDisplayFrame(mFrames[static_cast<std::size_t>(mShown)]);
    }
}

}  // namespace Util
