/*
 * Builds and refreshes a window-sized mask whose alpha dims what was drawn before it. initTexture
 * has to succeed first; renderMask then redraws the mask, and does nothing without a texture.
 */
#include "Util/DarknessFilter.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace Util {

DarknessFilter::~DarknessFilter() = default;

bool DarknessFilter::initTexture(float downScale, float darkness) {
    if (mRenderTexture) {
        mRenderTexture->removeFromParent();
        // Cleared before the new texture is made, so a failed creation leaves null for renderMask
        // to find.
        mRenderTexture = nullptr;
    }
    // Written as a negation so that NaN also becomes 1.
    if (!(downScale >= 1.f)) downScale = 1.f;
    mDownScale = downScale;
    mInvDownScale = 1.f / downScale;
    mDarkness = darkness;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mTextureSize = engine::Size(win.width / downScale, win.height / downScale);
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(mTextureSize.width), static_cast<int>(mTextureSize.height));
    if (!texture) return false;
    texture->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
    texture->setScale(downScale);
    addChild(texture);
    mRenderTexture = texture;
    if (engine::Sprite* sprite = texture->getSprite()) {
        // The scene is multiplied by alpha, so a darkness of 0.3 keeps 30% of the brightness and 1
        // changes nothing.
        sprite->setBlendFunc(engine::BlendFunc{engine::GL_ZERO, engine::GL_SRC_ALPHA});
        // Linear filtering; the engine's textures always clamp to the edge.
        if (engine::Texture2D* pixels = sprite->getTexture()) pixels->setAntiAliasTexParameters();
    }
    texture->clear(0.f, 0.f, 0.f, darkness);
    return true;
}

void DarknessFilter::renderMask() {
    if (!mRenderTexture) return;
    // Clearing first removes the previous pass's lit areas.
    mRenderTexture->beginWithClear(0.f, 0.f, 0.f, mDarkness);
    visitAllMaskObject();
    mRenderTexture->end();
}

}  // namespace Util
