#pragma once
// A sprite that loops through named sprite frames of the frame cache, one
// frame per `delay` seconds, without end, by the engine's frame animation.
// The names are the caller's null-terminated array (not copied); at most
// `count` are taken, all up to the null entry when count is below 1. Names
// missing from the cache are skipped.

#include "engine/render/Sprite.h"

namespace Util {

class PatAnim : public engine::Sprite {
public:
    // The tag of the looping animation action.
    static constexpr int kAnimateTag = 0x5041;

    static PatAnim* create(const char* const* frameNames, int count, float delay);
    ~PatAnim() override;

    // False when no frame can be found or the sprite cannot be initialised.
    bool init(const char* const* frameNames, int count, float delay);

    int getFrameCount() const { return mFrameCount; }

protected:
    PatAnim() = default;

private:
    using engine::Sprite::init;

    int mFrameCount = 0;
    const char* const* mFrameNames = nullptr;
};

}  // namespace Util
