/*
 * Builds a sprite from the frames found in the cache and, when there are several, runs an endless
 * animation on it. create() wraps init() and hands out an auto-released object, or null when
 * init() fails.
 */
#include "Util/PatAnim.h"

#include <vector>

#include "engine/actions/Actions.h"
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

PatAnim::~PatAnim() = default;

bool PatAnim::init(const char* const* frameNames, int count, float delay) {
    // On a repeated init the earlier loop would go on changing the displayed frame.
    stopActionByTag(kAnimateTag);
    mFrameNames = frameNames;
    mFrameCount = 0;
    if (!frameNames) return false;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    // The entry is read before i is compared with count, so the array needs its null end even when
    // count is given. The limit counts names, not frames: 3 names with one missing give 2 frames.
    for (int i = 0; frameNames[i] && (count < 1 || i < count); ++i) {
        if (engine::SpriteFrame* frame = cache->spriteFrameByName(frameNames[i])) frames.push_back(frame);
    }
    mFrameCount = static_cast<int>(frames.size());
    if (frames.empty() || !initWithSpriteFrame(frames.front())) return false;
    // A single frame or a delay of 0 or less leaves a still picture, which counts as success.
    if (frames.size() > 1 && delay > 0.f) {
        engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, delay);
        engine::Action* loop = engine::RepeatForever::create(engine::Animate::create(animation));
        loop->setTag(kAnimateTag);
        runAction(loop);
    }
    return true;
}

}  // namespace Util
