/*
 * Collects drawing commands in pending_ while begin() has made it the recorder's target, then has
 * the CPU rasteriser draw them over the texture's pixels. flushPending() is the step where
 * commands become pixels; end() runs it, and so do clear() and clearStencil(), so that earlier
 * drawing lands before they overwrite anything. The pixels live in the texture, while the stencil
 * is kept here in stencil_ and lasts from one begin() to the next. Showing the result is separate:
 * visit() draws a sprite made from the same texture.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/notifications/NotificationCenter.h"
#include "engine/render/Configuration.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

bool g_isRenderTextureBeginDeepClearCancel = false;

namespace engine {

namespace {
// The first call creates the counter and registers a reset that zeroes it and puts the cancel flag
// back to false. Later calls reach the same counter through the static pointer, and it is not
// freed, so the registered reset can use it at any time.
unsigned int& deepClears() {
    static unsigned int* count = [] {
        auto* c = new unsigned int(0);
        registerStateReset("engine.render.renderTexture", [c] {
            *c = 0;
            g_isRenderTextureBeginDeepClearCancel = false;
        });
        return c;
    }();
    return *count;
}

uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::min(1.f, std::max(0.f, v)) * 255.f)); }
}  // namespace

unsigned int RenderTexture::getDeepClearCount() { return deepClears(); }

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (rt->initWithWidthAndHeight(width, height)) {
        rt->autorelease();
        return rt;
    }
    rt->release();
    return nullptr;
}

RenderTexture::~RenderTexture() {
    // The recorder was given the address of pending_, so a texture destroyed between begin() and
    // end() has to end its target before that member goes away.
    if (drawing_) DrawRecorder::getInstance().endTarget();
    // The background handler captures this and must not outlive the object.
    NotificationCenter::getInstance().removeAllHandlers(this);
    safeRelease(sprite_);
    safeRelease(texture_);
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (!Node::init()) return false;
    // Called for its side effect: the reset is registered before begin() can first read the flag.
    deepClears();
    const float scale = Director::getInstance()->getContentScaleFactor();
    const int w = static_cast<int>(std::lround(width * scale));
    const int h = static_cast<int>(std::lround(height * scale));
    // The pixel size is tested as well as the point size, since a small size can round to nothing:
    // 1 point at scale 0.25 gives 0 pixels.
    if (width <= 0 || height <= 0 || w <= 0 || h <= 0) {
        log("RenderTexture: %dx%d is not a size", width, height);
        return false;
    }
    std::vector<uint8_t> zero(static_cast<std::size_t>(w) * h * 4, 0);
    auto* texture = Texture2D::create();
    if (!texture->initWithData(zero.data(), w, h, true)) return false;
    safeAssign(texture_, texture);
    pixelsWide_ = w;
    pixelsHigh_ = h;
    stencil_.assign(static_cast<std::size_t>(w) * h, 0);
    // Centred on the node's position, like the usual engine's render texture.
    setSprite(Sprite::createWithTexture(texture_));
    NotificationCenter::getInstance().addHandler(this, kNotificationEnterBackground,
                                                 [this](Ref*) { fill(Color4B(0, 0, 0, 0)); });
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) { safeAssign(sprite_, sprite); }

void RenderTexture::begin() {
    if (drawing_) {
        log("RenderTexture::begin: already drawing; ignored");
        return;
    }
    if (Configuration::getInstance()->checkForGLExtension("GL_QCOM") && !g_isRenderTextureBeginDeepClearCancel) {
        ++deepClears();
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The target is sized in pixels and the scale is passed along, which lets nodes keep drawing
    // in points.
    DrawRecorder::getInstance().beginTarget(&pending_, pixelsWide_, pixelsHigh_, scale);
    drawing_ = true;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float) { beginWithClear(r, g, b, a); }

// Draws the recorded commands over the current pixels and stencil, then empties the list so that
// nothing is drawn twice. While pending_ is still the recorder's current target, the recorder does
// the restart itself; otherwise the list is cleared directly.
void RenderTexture::flushPending() {
    if (pending_.empty() || !texture_) return;
    rasterize(pending_, texture_->getMutablePixels(), stencil_.data(), pixelsWide_, pixelsHigh_);
    if (drawing_ && DrawRecorder::getInstance().getCurrentTarget() == &pending_) {
        DrawRecorder::getInstance().restartTarget();
    } else {
        pending_.clear();
    }
}

void RenderTexture::end() {
    if (!drawing_) {
        log("RenderTexture::end: not drawing; ignored");
        return;
    }
    DrawRecorder& recorder = DrawRecorder::getInstance();
    if (recorder.getCurrentTarget() != &pending_) {
        log("RenderTexture::end: another render texture is still drawing inside this one");
    }
    // Must come before endTarget() and the final clear, which would otherwise drop commands not
    // yet rasterised.
    flushPending();
    recorder.endTarget();
    drawing_ = false;
    pending_.clear();
}

// Writes the pixels at once and leaves pending_ and stencil_ alone. Commands still waiting will
// therefore be drawn on top of the colour, which is why clear() flushes first.
void RenderTexture::fill(Color4B c) {
    if (!texture_) return;
    uint8_t* p = texture_->getMutablePixels();
    const std::size_t n = static_cast<std::size_t>(pixelsWide_) * pixelsHigh_;
    for (std::size_t i = 0; i < n; ++i) {
        p[i * 4] = c.r;
        p[i * 4 + 1] = c.g;
        p[i * 4 + 2] = c.b;
        p[i * 4 + 3] = c.a;
    }
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // What was recorded before the clear is drawn first, then covered.
    flushPending();
    fill(Color4B(channel(r), channel(g), channel(b), channel(a)));
}

// Earlier commands are flushed first because they must be tested against the old stencil values.
// Only the low eight bits of value are kept, so 256 stores 0.
void RenderTexture::clearStencil(int value) {
    flushPending();
    std::fill(stencil_.begin(), stencil_.end(), static_cast<uint8_t>(value));
}

// Reads the pixels as they are now. Commands recorded since the last flush are not in the image
// until end() or a clear draws them.
Image* RenderTexture::newImage() const {
    if (!texture_) return nullptr;
    Image* image = Image::create();
    if (!image->initWithRawData(texture_->getPixels(), pixelsWide_, pixelsHigh_, true, true)) return nullptr;
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) const {
    Image* image = newImage();
    return image && image->saveToFile(path, true);
}

// Replaces the node's usual visit, so just the sprite is drawn here; it is held by pointer and not
// added as a child. A null sprite draws nothing.
void RenderTexture::visit() {
    if (!isVisible()) return;
    DrawRecorder::VisitScope scope(this);
    if (sprite_) sprite_->visit();
}

}  // namespace engine
