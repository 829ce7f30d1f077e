/*
 * Cuts a picture into a three by three grid of sprites so that it can be resized with its corners
 * undistorted while there is room for them. The init methods all lead to initWithTexture(), which
 * records the region, settles the cap insets and makes an empty batch node. The nine slices are
 * created later, on the first visible visit or when a getter asks for them, and slicesPending_
 * marks that wait. After that, a new content size just runs layout() again, while new insets or a
 * new frame replace the batch and its slices.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

// Forms the whole body of a create function: it builds the object, runs the given init call on it,
// and returns it autoreleased, or releases it and returns null when init fails.
#define ENGINE_SCALE9_CREATE(...)        \
    auto* s = new Scale9Sprite();        \
    if (s->__VA_ARGS__) {                \
        s->autorelease();                \
        return s;                        \
    }                                    \
    s->release();                        \
    return nullptr;

Scale9Sprite* Scale9Sprite::create() { ENGINE_SCALE9_CREATE(init()) }
// An empty rect selects the whole texture, and empty cap insets split the picture into thirds.
Scale9Sprite* Scale9Sprite::create(const std::string& file) { ENGINE_SCALE9_CREATE(initWithFile(file, Rect(), Rect())) }
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) {
    ENGINE_SCALE9_CREATE(initWithFile(file, rect, Rect()))
}
Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    ENGINE_SCALE9_CREATE(initWithFile(file, rect, capInsets))
}
Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    ENGINE_SCALE9_CREATE(initWithFile(file, Rect(), capInsets))
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    ENGINE_SCALE9_CREATE(initWithSpriteFrame(frame, Rect()))
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    ENGINE_SCALE9_CREATE(initWithSpriteFrame(frame, capInsets))
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name) {
    ENGINE_SCALE9_CREATE(initWithSpriteFrameName(name, Rect()))
}
Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    ENGINE_SCALE9_CREATE(initWithSpriteFrameName(name, capInsets))
}

#undef ENGINE_SCALE9_CREATE

Scale9Sprite::~Scale9Sprite() {
    safeRelease(batch_);
    safeRelease(texture_);
}

bool Scale9Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    // The batch and, through it, the slices are descendants of this node, so cascading has to be
    // on here for its colour and opacity to reach them.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    Rect r = rect;
    // Only a rect with both sides zero means the whole texture; its origin is ignored in that
    // case.
    if (r.size.width == 0 && r.size.height == 0) r = Rect(Point(), texture->getContentSize());
    return initWithTexture(texture, r, false, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !frame->getTexture()) {
        log("Scale9Sprite: no frame or no texture");
        return false;
    }
    return initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    // A name that is not in the cache fails here without a log line from this class.
    return frame && initWithSpriteFrame(frame, capInsets);
}

// The order matters: originalSize_ must be set before setCapInsets(), which clamps against it, and
// the insets before any slice is cut. building_ keeps setCapInsets() from rebuilding the batch and
// setContentSize() from laying out while these fields are half changed.
bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!init()) return false;
    if (!texture) {
        log("Scale9Sprite: null texture");
        return false;
    }
    if (texture_ != texture) {
        // The new texture is retained before the old one is released, and an unchanged texture
        // skips the exchange.
        if (texture) texture->retain();
        safeRelease(texture_);
        texture_ = texture;
    }
    rect_ = rect;
    rotated_ = rotated;
    originalSize_ = rect.size;
    building_ = true;
    setCapInsets(capInsets);
    makeBatch();
    building_ = false;
    setContentSize(originalSize_);
    return true;
}

// Makes a second sprite from the same texture region with other insets. The current content size
// is carried over, but colour, position and other node settings are not.
Scale9Sprite* Scale9Sprite::resizableSpriteWithCapInsets(const Rect& capInsets) const {
    auto* copy = new Scale9Sprite();
    if (!texture_ || !copy->initWithTexture(texture_, rect_, rotated_, capInsets)) {
        copy->release();
        return nullptr;
    }
    copy->setContentSize(getContentSize());
    copy->autorelease();
    return copy;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return;
    // Saved up front and set again at the end, so the new picture is stretched to the size the
    // node already had instead of taking its own.
    const Size size = getContentSize();
    texture_->release();
    texture_ = frame->getTexture();
    texture_->retain();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    originalSize_ = rect_.size;
    building_ = true;
    // The old insets were measured on the previous picture, so they are dropped for the default
    // thirds.
    setCapInsets(Rect());
    makeBatch();
    building_ = false;
    setContentSize(size);
}

// Takes the centre cell as a rect measured from the picture's top left corner. An all-zero rect
// means thirds: a 90 x 60 picture gets (30, 20, 30, 20). Anything else is clamped to the picture,
// so on a width of 90 a centre starting at 80 and 30 wide ends at 90 and becomes 10 wide.
void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const float w = originalSize_.width;
    const float h = originalSize_.height;
    Rect c = capInsets;
    if (c.size.width == 0 && c.size.height == 0 && c.origin.x == 0 && c.origin.y == 0) {
        c = Rect(w / 3.f, h / 3.f, w / 3.f, h / 3.f);
    }
    // Keep the centre inside the picture.
    const float x0 = std::clamp(c.getMinX(), 0.f, w), x1 = std::clamp(c.getMaxX(), x0, w);
    const float y0 = std::clamp(c.getMinY(), 0.f, h), y1 = std::clamp(c.getMaxY(), y0, h);
    capInsets_ = Rect(x0, y0, x1 - x0, y1 - y0);
    if (!building_ && batch_) {
        // Read before makeBatch(), which sets the pending flag again. Slices that already existed
        // are recreated at once; those not yet made stay pending. Sprites obtained from getSlice()
        // before this are no longer the ones in use.
        const bool made = !slicesPending_;
        makeBatch();
        if (made) {
            fillSlices();
            layout();
        }
    }
}

// Moves the left edge of the centre and keeps its right edge: with a centre from 30 to 60, an
// inset of 10 gives x 10 and width 50.
void Scale9Sprite::setInsetLeft(float v) {
    setCapInsets(Rect(v, capInsets_.origin.y, capInsets_.getMaxX() - v, capInsets_.size.height));
}
void Scale9Sprite::setInsetTop(float v) {
    setCapInsets(Rect(capInsets_.origin.x, v, capInsets_.size.width, capInsets_.getMaxY() - v));
}
// The inset counts from the picture's right edge and the centre's left edge stays: on a width of
// 90 with the centre starting at 30, an inset of 20 gives width 40, ending at 70.
void Scale9Sprite::setInsetRight(float v) {
    setCapInsets(Rect(capInsets_.origin.x, capInsets_.origin.y, originalSize_.width - v - capInsets_.origin.x,
                      capInsets_.size.height));
}
// Counts from the picture's bottom edge, while the centre's top edge stays where it is.
void Scale9Sprite::setInsetBottom(float v) {
    setCapInsets(Rect(capInsets_.origin.x, capInsets_.origin.y, capInsets_.size.width,
                      originalSize_.height - v - capInsets_.origin.y));
}

// Replaces the batch with an empty one and marks the slices as still to be made. The retain taken
// here keeps the old batch valid through removeFromParent() until it is released.
void Scale9Sprite::makeBatch() {
    if (batch_) {
        batch_->removeFromParent();
        batch_->release();
        batch_ = nullptr;
    }
    // These pointers are not retained by this class; the sprites belonged to the old batch, so
    // they must be forgotten along with it.
    for (Sprite*& s : slices_) s = nullptr;
    slicesPending_ = false;
    batch_ = SpriteBatchNode::createWithTexture(texture_, kSliceCount);
    if (!batch_) return;
    batch_->retain();
    batch_->setCascadeColorEnabled(true);
    batch_->setCascadeOpacityEnabled(true);
    addChild(batch_);
    slicesPending_ = true;
}

// The layout() call is needed because any size set while the slices were pending found no sprites
// to place.
void Scale9Sprite::ensureSlices() {
    if (!slicesPending_) return;
    fillSlices();
    layout();
}

// Creating the slices late does not change what the caller sees, hence the cast in a const getter.
// The result is null if the batch or that slice could not be made.
Sprite* Scale9Sprite::getSlice(Slice slice) const {
    const_cast<Scale9Sprite*>(this)->ensureSlices();
    return slices_[slice];
}

SpriteBatchNode* Scale9Sprite::getBatchNode() const {
    const_cast<Scale9Sprite*>(this)->ensureSlices();
    return batch_;
}

void Scale9Sprite::visit() {
    // A hidden node does not create its slices until it is shown.
    if (isVisible()) ensureSlices();
    Node::visit();
}

void Scale9Sprite::fillSlices() {
    // Cleared first, so the slices are attempted once per batch, even if some of them fail.
    slicesPending_ = false;
    if (!batch_) return;

    const float w = rect_.size.width, h = rect_.size.height;
    const float cols[3] = {0.f, capInsets_.getMinX(), capInsets_.getMaxX()};
    // With a 90 x 60 picture split into thirds, the columns start at 0, 30 and 60 and are each 30
    // wide; the rows start at 0, 20 and 40.
    const float widths[3] = {capInsets_.getMinX(), capInsets_.size.width, w - capInsets_.getMaxX()};
    const float rows[3] = {0.f, capInsets_.getMinY(), capInsets_.getMaxY()};  // from the top
    const float heights[3] = {capInsets_.getMinY(), capInsets_.size.height, h - capInsets_.getMaxY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float sx = cols[col], sy = rows[row], sw = widths[col], sh = heights[row];
            Rect r;
            // The picture's top edge lies on the right of the stored region and its left edge on
            // top. With a height of 60, the top row (sy 0, sh 20) starts 40 to the right, and a
            // column at sx 30 starts 30 down. The size is still given unturned, together with the
            // rotated flag.
            if (rotated_) {
                // The atlas holds the picture turned clockwise.
                r = Rect(rect_.origin.x + h - sy - sh, rect_.origin.y + sx, sw, sh);
            } else {
                r = Rect(rect_.origin.x + sx, rect_.origin.y + sy, sw, sh);
            }
            Sprite* slice =
                Sprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture_, r, rotated_, Point(), r.size));
            if (!slice) continue;
            // The anchor is the bottom left corner because layout() computes that corner for each
            // slice.
            slice->setAnchorPoint(Point());
            // Rows are cut from the top but stored from the bottom, the order in which layout()
            // reads them: the top middle cell (row 0, col 1) goes to index 7.
            const int index = (2 - row) * 3 + col;  // top row is the last three
            slices_[index] = slice;
            batch_->addChild(slice);
        }
    }
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!building_) layout();
}

// Places and scales the slices for the current content size. The borders keep their scale of 1 and
// the centre takes what is left: 30 + 30 + 30 stretched to a width of 150 leaves 90 for the
// centre, a scale of 3. Each axis is worked out separately.
void Scale9Sprite::layout() {
    if (!batch_) return;
    const Size size = getContentSize();
    const float left = capInsets_.getMinX();
    const float right = originalSize_.width - capInsets_.getMaxX();
    const float top = capInsets_.getMinY();
    const float bottom = originalSize_.height - capInsets_.getMaxY();

    float borderX = 1.f, borderY = 1.f;
    float centreW = size.width - left - right;
    float centreH = size.height - top - bottom;
    // When the borders alone do not fit, they shrink together and the centre vanishes: borders of
    // 30 + 30 in a width of 40 are scaled by 2/3 to 20 each.
    if (centreW < 0.f) {
        borderX = left + right > 0.f ? size.width / (left + right) : 0.f;
        centreW = 0.f;
    }
    if (centreH < 0.f) {
        borderY = top + bottom > 0.f ? size.height / (top + bottom) : 0.f;
        centreH = 0.f;
    }
    // A centre with no width or height gets scale 0, which avoids dividing by zero.
    const float centreScaleX = capInsets_.size.width > 0.f ? centreW / capInsets_.size.width : 0.f;
    const float centreScaleY = capInsets_.size.height > 0.f ? centreH / capInsets_.size.height : 0.f;

    const float xs[3] = {0.f, left * borderX, left * borderX + centreW};
    const float scaleXs[3] = {borderX, centreScaleX, borderX};
    const float ys[3] = {0.f, bottom * borderY, bottom * borderY + centreH};  // from the bottom
    const float scaleYs[3] = {borderY, centreScaleY, borderY};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Sprite* s = slices_[row * 3 + col];
            if (!s) continue;
            s->setPosition(xs[col], ys[row]);
            s->setScale(scaleXs[col], scaleYs[row]);
        }
    }
}

}  // namespace engine
