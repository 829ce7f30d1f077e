#pragma once
// A sprite that loops through named sprite frames of the frame cache, one
// frame per `delay` seconds, without end. The names are the caller's
// null-terminated array (not copied); at most `count` are taken, all up to
// the null entry when count is below 1. Names missing from the cache are
// skipped.

#include <vector>

#include "engine/render/Sprite.h"

namespace engine {
class SpriteFrame;
}

namespace Util {

class PatAnim : public engine::Sprite {
public:
    static PatAnim* create(const char* const* frameNames, int count, float delay);
    ~PatAnim() override;

    // False when no frame can be found or the sprite cannot be initialised.
    bool init(const char* const* frameNames, int count, float delay);
    void update(float dt) override;

    int getFrameCount() const { return mFrameCount; }
    int getShownFrame() const { return mShown; }

protected:
    PatAnim() = default;

private:
    using engine::Sprite::init;
    void releaseFrames();

    int mFrameCount = 0;
    const char* const* mFrameNames = nullptr;
    std::vector<engine::SpriteFrame*> mFrames;
    float mDelay = 0.f;
    float mElapsed = 0.f;
    int mShown = 0;
};

}  // namespace Util
