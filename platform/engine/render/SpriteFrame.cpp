/*
 * Holds a frame's geometry twice, in points and in pixels, and keeps the two in step: setting one
 * side converts it and stores the other. The factories take points but go through the pixel
 * setters, so both sides are filled by the same path. The scale factor is read at each conversion,
 * so a later change of it leaves values already stored as they are. The texture is either given or
 * loaded from the file name when first asked for.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
float scale() { return Director::getInstance()->getContentScaleFactor(); }
// With a scale factor of 2, a rect at (10, 20) of 30 x 40 points becomes (20, 40) of 60 x 80
// pixels.
Rect toPixels(const Rect& r) {
    const float s = scale();
    return Rect(r.origin.x * s, r.origin.y * s, r.size.width * s, r.size.height * s);
}
Rect toPoints(const Rect& r) {
    const float s = scale();
    return Rect(r.origin.x / s, r.origin.y / s, r.size.width / s, r.size.height / s);
}
}  // namespace

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    // An untrimmed frame: no offset, and an original size equal to the rect's.
    return create(filename, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect, bool rotated, const Point& offset,
                                 const Size& originalSize) {
    auto* frame = new SpriteFrame();
    // Only the name is stored, so a missing file does not show here but as a null from getTexture.
    frame->textureFilename_ = filename;
    frame->initWithPixels(toPixels(rect), rotated, offset * scale(), originalSize * scale());
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Point(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                            const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->setTexture(texture);
    frame->initWithPixels(toPixels(rect), rotated, offset * scale(), originalSize * scale());
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() { safeRelease(texture_); }

void SpriteFrame::initWithPixels(const Rect& rect, bool rotated, const Point& offset, const Size& originalSize) {
    rotated_ = rotated;
    setRectInPixels(rect);
    setOffsetInPixels(offset);
    setOriginalSizeInPixels(originalSize);
}

void SpriteFrame::setRect(const Rect& rect) {
    rect_ = rect;
    rectInPixels_ = toPixels(rect);
}

void SpriteFrame::setRectInPixels(const Rect& rect) {
    rectInPixels_ = rect;
    rect_ = toPoints(rect);
}

void SpriteFrame::setOffset(const Point& offset) {
    offset_ = offset;
    offsetInPixels_ = offset * scale();
}

void SpriteFrame::setOffsetInPixels(const Point& offset) {
    offsetInPixels_ = offset;
    offset_ = offset / scale();
}

void SpriteFrame::setOriginalSize(const Size& size) {
    originalSize_ = size;
    originalSizeInPixels_ = size * scale();
}

void SpriteFrame::setOriginalSizeInPixels(const Size& size) {
    originalSizeInPixels_ = size;
    originalSize_ = size / scale();
}

Texture2D* SpriteFrame::getTexture() {
    // A failed load leaves texture_ null, so the next call tries again. A texture that was set
    // explicitly is used without looking at the file name.
    if (!texture_ && !textureFilename_.empty()) setTexture(TextureCache::getInstance()->addImage(textureFilename_));
    return texture_;
}

void SpriteFrame::setTexture(Texture2D* texture) { safeAssign(texture_, texture); }

SpriteFrame* SpriteFrame::clone() const {
    auto* frame = new SpriteFrame();
    frame->textureFilename_ = textureFilename_;
    frame->setTexture(texture_);
    // Copies from the pixel side, which initWithPixels takes unscaled. The texture is shared, not
    // duplicated, and may still be null; the copied file name then lets the clone load it itself.
    frame->initWithPixels(rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
    frame->autorelease();
    return frame;
}

}  // namespace engine
