#pragma once
// The base of a darkening overlay: one render texture over the window
// (down-scaled by mDownScale, at least 1, and scaled back up when shown)
// whose sprite multiplies the scene behind it by the texture's alpha (blend
// ZERO, SRC_ALPHA). renderMask clears the texture to black at mDarkness and
// lets the subclass draw the lit areas with a higher alpha into it
// (visitAllMaskObject, inside the texture's begin/end: coordinates are
// texture points, the window's divided by the down-scale).

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class RenderTexture;
}

namespace Util {

class DarknessFilter : public engine::Node {
public:
    ~DarknessFilter() override;

    // Replaces the render texture; false when it cannot be created.
    bool initTexture(float downScale, float darkness);
    void renderMask();

    engine::RenderTexture* getRenderTexture() const { return mRenderTexture; }
    const engine::Size& getTextureSize() const { return mTextureSize; }
    float getDownScale() const { return mDownScale; }
    float getInvDownScale() const { return mInvDownScale; }
    float getDarkness() const { return mDarkness; }

protected:
    DarknessFilter() = default;
    virtual void visitAllMaskObject() = 0;

    engine::RenderTexture* mRenderTexture = nullptr;
    engine::Size mTextureSize{8.f, 8.f};
    float mDownScale = 1.f;
    float mInvDownScale = 1.f;
    float mDarkness = 0.5f;
};

}  // namespace Util
