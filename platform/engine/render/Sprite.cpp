/*
 * Draws one textured quad for a scene node, either alone or as one slot in a batch's shared atlas.
 * The init paths end in the three-argument initWithTexture, which resets the state, picks shader
 * and blend mode, and fills quad_ with corners, texture coordinates and colour. Outside a batch
 * quad_ holds node-space positions and draw() hands it to the recorder. Inside a batch draw() does
 * nothing: changes set dirty_, and updateTransform later bakes batch-space positions into quad_
 * and writes it to the atlas. Joining or leaving a batch goes through setBatchNode, which carries
 * the change down to child sprites.
 */
#include "engine/render/Sprite.h"

#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
// Sets the colours only; corners and texture coordinates are filled in later by setTextureRect.
V3F_C4B_T2F_Quad whiteQuad() {
    V3F_C4B_T2F_Quad q;
    const Color4B white(255, 255, 255, 255);
    q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = white;
    return q;
}

// Transforms each corner on its own, so a rotated or skewed rect keeps its shape. (x1, y1) is the
// bottom-left corner and (x2, y2) the top-right, with y pointing up; z passes through
// untransformed.
void setCorners(V3F_C4B_T2F_Quad& q, const AffineTransform& t, float x1, float y1, float x2, float y2, float z) {
    auto at = [&](float x, float y) {
        const Point p = t.apply(Point(x, y));
        return Vertex3F{p.x, p.y, z};
    };
    q.bl.vertices = at(x1, y1);
    q.br.vertices = at(x2, y1);
    q.tl.vertices = at(x1, y2);
    q.tr.vertices = at(x2, y2);
}
}  // namespace

// A successful init hands the creation reference to the autorelease pool, so a caller that keeps
// the sprite must retain it. A failed init drops that reference and yields null.
#define ENGINE_SPRITE_CREATE(...)        \
    auto* sprite = new Sprite();         \
    if (sprite->__VA_ARGS__) {           \
        sprite->autorelease();           \
        return sprite;                   \
    }                                    \
    sprite->release();                   \
    return nullptr;

Sprite* Sprite::create() { ENGINE_SPRITE_CREATE(init()) }
Sprite* Sprite::create(const std::string& filename) { ENGINE_SPRITE_CREATE(initWithFile(filename)) }
Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    ENGINE_SPRITE_CREATE(initWithFile(filename, rect))
}
Sprite* Sprite::createWithTexture(Texture2D* texture) { ENGINE_SPRITE_CREATE(initWithTexture(texture)) }
Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    ENGINE_SPRITE_CREATE(initWithTexture(texture, rect))
}
Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { ENGINE_SPRITE_CREATE(initWithSpriteFrame(frame)) }
Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    ENGINE_SPRITE_CREATE(initWithSpriteFrameName(name))
}

#undef ENGINE_SPRITE_CREATE

// The texture is the one reference given up here; the batch and its atlas are assigned without a
// retain in setBatchNode.
Sprite::~Sprite() { safeRelease(texture_); }

// Goes through the overload with a rect because the one taking just a texture refuses null. The
// result is a sprite without a picture.
bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite::initWithTexture: null texture");
        return false;
    }
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    // Cleared before the setters below run, since setTexture, updateBlendFunc, setTextureRect and
    // updateColor all branch on it.
    batchNode_ = nullptr;
    setTransformChangesNotified(false);
    textureAtlas_ = nullptr;
    atlasIndex_ = kIndexNotInitialized;
    dirty_ = false;
    flipX_ = flipY_ = false;
    // Calls the Node version directly, as Sprite's own would run updateColor before the quad is
    // set up.
    Node::setOpacityModifyRGB(true);
    blendFunc_ = BlendFunc::alphaPremultiplied();
    setAnchorPoint(Point(0.5f, 0.5f));
    offsetPosition_ = Point();
    unflippedOffsetPositionFromCenter_ = Point();
    quad_ = whiteQuad();
    // The key as a string once: made of the constant, it was a heap block a sprite.
    static const std::string kProgramKey(kShaderPositionTextureColor);
    setShaderProgram(ShaderCache::getInstance()->programForKey(kProgramKey));
    safeRelease(texture_);
    setTexture(texture);
    // Needed although setTexture does this too: with a null texture on a new sprite setTexture
    // sees no change and returns early, which would leave the premultiplied blend set above.
    updateBlendFunc();
    setTextureRect(rect, rotated, rect.size);
    // Replaces the white of whiteQuad with the displayed colour and opacity; setOpacityModifyRGB
    // does so only when its value changes.
    updateColor();
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0, 0, size.width, size.height));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture, rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite::initWithSpriteFrame: null frame");
        return false;
    }
    Texture2D* texture = frame->getTexture();
    if (!texture) {
        log("Sprite::initWithSpriteFrame: the frame's texture '%s' cannot be loaded",
            frame->getTextureFilename().c_str());
        return false;
    }
    if (!initWithTexture(texture, frame->getRect(), frame->isRotated())) return false;
    // The init above left a zero offset and a content size equal to the trimmed rect. This applies
    // the frame's offset and original size: a 40x20 rect cut from a 50x30 picture gets a content
    // size of 50x30.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (!frame) return false;
    return initWithSpriteFrame(frame);
}

// --- texture and rect --------------------------------------------------------------------

void Sprite::setTexture(Texture2D* texture) {
    // Textures are compared by GL name, so two objects sharing a name count as the same. A null
    // texture passes this check.
    if (batchNode_ && texture && batchNode_->getTexture() && texture->getName() != batchNode_->getTexture()->getName()) {
        log("Sprite::setTexture: a batched sprite must use its batch's texture; ignored");
        return;
    }
    if (texture_ == texture) return;
    safeAssign(texture_, texture);
    updateBlendFunc();
}

// Keeps the blend mode and the colour mode in step: premultiplied blending expects rgb already
// scaled by alpha, and without that a translucent sprite would come out too bright. No texture
// counts as not premultiplied. A batched sprite is skipped, as its blendFunc_ is not used for
// drawing.
void Sprite::updateBlendFunc() {
    if (batchNode_) return;
    if (!texture_ || !texture_->hasPremultipliedAlpha()) {
        blendFunc_ = BlendFunc::alphaNonPremultiplied();
        setOpacityModifyRGB(false);
    } else {
        blendFunc_ = BlendFunc::alphaPremultiplied();
        setOpacityModifyRGB(true);
    }
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // Stored before setTextureCoords, which reads it to choose the corner mapping.
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    // The offset runs from the centre of the untrimmed picture to the centre of the rect, so a
    // flip just negates it. The stored value stays unflipped, so flipping twice restores the
    // layout.
    Point relative = unflippedOffsetPositionFromCenter_;
    if (flipX_) relative.x = -relative.x;
    if (flipY_) relative.y = -relative.y;
    const Size& size = getContentSize();
    // Turns the centre offset into the rect's lower-left corner within the content size. With
    // content width 50, rect width 40 and offset 3, x is 3 + 5 = 8, leaving 2 free on the right;
    // with flipX_ it is -3 + 5 = 2, leaving 8.
    offsetPosition_.x = relative.x + (size.width - rect_.size.width) / 2.f;
    offsetPosition_.y = relative.y + (size.height - rect_.size.height) / 2.f;

    if (batchNode_) {
        // The new corners must go through the batch transform, so they wait for updateTransform.
        setDirty(true);
    } else {
        setLocalVertices();
    }
}

// Corners in the node's own space, untransformed and with z 0, which is the form draw() and the
// last branch of getQuadInWorldSpace expect.
void Sprite::setLocalVertices() {
    const float x1 = offsetPosition_.x;
    const float y1 = offsetPosition_.y;
    setCorners(quad_, AffineTransform::identity(), x1, y1, x1 + rect_.size.width, y1 + rect_.size.height, 0.f);
}

void Sprite::setTextureCoords(const Rect& rectInPoints) {
    Texture2D* texture = batchNode_ ? batchNode_->getTexture() : texture_;
    // Avoids dividing by zero below; the previous coordinates stay in place.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return;
    const float s = Director::getInstance()->getContentScaleFactor();
    // Rects are in points and the atlas size in pixels. At scale 2, x 10 and width 20 in an atlas
    // 100 pixels wide become 20 and 40, giving left 0.2 and right 0.6.
    const Rect r(rectInPoints.origin.x * s, rectInPoints.origin.y * s, rectInPoints.size.width * s,
                 rectInPoints.size.height * s);
    const float atlasWidth = static_cast<float>(texture->getPixelsWide());
    const float atlasHeight = static_cast<float>(texture->getPixelsHigh());

    float left, right, top, bottom;
    if (rectRotated_) {
        // The atlas holds the picture turned clockwise: its width runs down v.
        left = r.origin.x / atlasWidth;
        // Width and height trade places: an unrotated-size rect of 30x10 at the origin of a
        // 100x100 atlas, at scale 1, covers u 0 to 0.1 and v 0 to 0.3.
        right = (r.origin.x + r.size.height) / atlasWidth;
        top = r.origin.y / atlasHeight;
        bottom = (r.origin.y + r.size.width) / atlasHeight;
        // The picture's horizontal axis lies along v here, so flipX_ swaps top and bottom and
        // flipY_ swaps left and right, the reverse of the upright case.
        if (flipX_) std::swap(top, bottom);
        if (flipY_) std::swap(left, right);
        quad_.bl.texCoords = {left, top};
        quad_.br.texCoords = {left, bottom};
        quad_.tl.texCoords = {right, top};
        quad_.tr.texCoords = {right, bottom};
    } else {
        left = r.origin.x / atlasWidth;
        right = (r.origin.x + r.size.width) / atlasWidth;
        top = r.origin.y / atlasHeight;
        bottom = (r.origin.y + r.size.height) / atlasHeight;
        if (flipX_) std::swap(left, right);
        if (flipY_) std::swap(top, bottom);
        // v grows downwards in the atlas while y grows upwards in the node, so the lower corners
        // take the larger v.
        quad_.bl.texCoords = {left, bottom};
        quad_.br.texCoords = {right, bottom};
        quad_.tl.texCoords = {left, top};
        quad_.tr.texCoords = {right, top};
    }
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Must precede setTextureRect, which derives offsetPosition_ from it. The texture is likewise
    // swapped first, so the coordinates are divided by the new texture's size. Flips are kept
    // across frames.
    unflippedOffsetPositionFromCenter_ = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    if (texture != texture_) setTexture(texture);
    rectRotated_ = frame->isRotated();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// A match needs the same rect, offset and texture, the last by pointer or GL name. Rotation and
// original size take no part.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    if (!frame) return false;
    Texture2D* texture = frame->getTexture();
    const bool sameTexture = texture == texture_ || (texture && texture_ && texture->getName() == texture_->getName());
    return frame->getRect() == rect_ && sameTexture && frame->getOffset() == unflippedOffsetPositionFromCenter_;
}

// Builds the frame from the unflipped offset, so handing it back to setDisplayFrame does not
// mirror the offset twice.
SpriteFrame* Sprite::displayFrame() const {
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, unflippedOffsetPositionFromCenter_,
                                          getContentSize());
}

void Sprite::setFlipX(bool flip) {
    if (flipX_ == flip) return;
    flipX_ = flip;
    // Passes rotation and content size along, because the overload taking just a rect would clear
    // the rotation and shrink the content size to the rect.
    setTextureRect(rect_, rectRotated_, getContentSize());
}

void Sprite::setFlipY(bool flip) {
    if (flipY_ == flip) return;
    flipY_ = flip;
    setTextureRect(rect_, rectRotated_, getContentSize());
}

// --- the quad ------------------------------------------------------------------------------

void Sprite::setQuad(const V3F_C4B_T2F_Quad& quad) {
    // The given quad lasts until the next recalculation: updateColor overwrites its colours,
    // setTextureRect its texture coordinates, and a dirty updateTransform its corners.
    quad_ = quad;
    writeQuadToAtlas();
}

V3F_C4B_T2F_Quad Sprite::getQuadInWorldSpace() const {
    V3F_C4B_T2F_Quad q = quad_;
    // A clean batched quad already holds batch-space corners, so only the batch's own transform is
    // left to apply. Using this node's transform would count its position twice.
    if (batchNode_ && !dirty_) {
        const AffineTransform t = batchNode_->nodeToWorldTransform();
        for (V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
            const Point p = t.apply(Point(v->vertices.x, v->vertices.y));
            v->vertices.x = p.x;
            v->vertices.y = p.y;
        }
        return q;
    }
    const AffineTransform t = nodeToWorldTransform();
    if (batchNode_) {
        // Not placed in the batch yet: from the rect, as updateTransform will.
        const float x1 = offsetPosition_.x;
        const float y1 = offsetPosition_.y;
        setCorners(q, t, x1, y1, x1 + rect_.size.width, y1 + rect_.size.height, getVertexZ());
        return q;
    }
    for (V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
        const Point p = t.apply(Point(v->vertices.x, v->vertices.y));
        v->vertices.x = p.x;
        v->vertices.y = p.y;
    }
    return q;
}

// --- colour ----------------------------------------------------------------------------------

void Sprite::updateColor() {
    Color4B c(getDisplayedColor(), getDisplayedOpacity());
    // Integer maths that rounds down: red 200 at alpha 128 gives 25600 / 255 = 100. The products
    // are computed as int, so they do not overflow a byte.
    if (isOpacityModifyRGB()) {
        c.r = static_cast<uint8_t>(c.r * c.a / 255);
        c.g = static_cast<uint8_t>(c.g * c.a / 255);
        c.b = static_cast<uint8_t>(c.b * c.a / 255);
    }
    quad_.bl.colors = quad_.br.colors = quad_.tl.colors = quad_.tr.colors = c;
    if (batchNode_) {
        // With a slot the colour reaches the atlas at once, without recomputing corners. Without
        // one the sprite is marked dirty, so updateTransform writes the quad later.
        if (atlasIndex_ != kIndexNotInitialized) {
            writeQuadToAtlas();
        } else {
            setDirty(true);
        }
    }
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Runs first because updateColor reads the displayed opacity this call updates.
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Sprite::setOpacityModifyRGB(bool value) {
    if (isOpacityModifyRGB() == value) return;
    Node::setOpacityModifyRGB(value);
    updateColor();
}

// --- batch -------------------------------------------------------------------------------------

void Sprite::writeQuadToAtlas() {
    // Does nothing for a sprite with no batch, no slot yet or a slot beyond the atlas's capacity;
    // quad_ still keeps the new values.
    if (batchNode_ && textureAtlas_ && atlasIndex_ != kIndexNotInitialized &&
        atlasIndex_ < textureAtlas_->getCapacity()) {
        textureAtlas_->updateQuad(&quad_, atlasIndex_);
    }
}

unsigned int Sprite::getAtlasIndex() const {
    // Child changes only mark the batch's order dirty, so the stored index may be out of date
    // until the batch has settled its order.
    if (batchNode_) batchNode_->ensureOrder();
    return atlasIndex_;
}

// Marking also raises the batch's flag; clearing leaves that flag alone, since other sprites may
// still be dirty.
void Sprite::setDirty(bool dirty) {
    dirty_ = dirty;
    if (dirty && batchNode_) batchNode_->spritesDirty_ = true;
}

// Descendants are marked too because their batch-space corners are built on this sprite's
// transformToBatch_.
void Sprite::setDirtyRecursively(bool dirty) {
    dirty_ = dirty;
    if (dirty && batchNode_) batchNode_->spritesDirty_ = true;
    for (Node* child : getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setDirtyRecursively(dirty);
    }
}

void Sprite::onTransformChanged() {
    if (batchNode_) setDirtyRecursively(true);
}

void Sprite::setBatchNode(SpriteBatchNode* batch) {
    batchNode_ = batch;
    // Only a batched sprite has quads to mark when it moves.
    setTransformChangesNotified(batch != nullptr);
    if (!batch) {
        atlasIndex_ = kIndexNotInitialized;
        textureAtlas_ = nullptr;
        dirty_ = false;
        shouldBeHidden_ = false;
        // quad_ may still hold batch-space corners; draw() needs them back in node space.
        setLocalVertices();
    } else {
        transformToBatch_ = AffineTransform::identity();
        textureAtlas_ = batch->getTextureAtlasDirect();
        // No slot is assigned here. The flag makes the next updateTransform compute the
        // batch-space corners.
        dirty_ = true;
        batch->spritesDirty_ = true;
    }
    for (Node* child : getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(batch);
    }
}

void Sprite::updateTransform() {
    if (!batchNode_) return;
    // Comes before any atlas write, so the quad goes to the slot that matches the current order.
    batchNode_->ensureOrder();
    if (dirty_) {
        Node* parent = getParent();
        // A sprite directly under the batch has no parent sprite, so its own transform already
        // leads to batch space.
        auto* parentSprite = parent != batchNode_ ? dynamic_cast<Sprite*>(parent) : nullptr;
        if (!isVisible() || (parentSprite && parentSprite->shouldBeHidden_)) {
            // A hidden sprite keeps its slot, and four equal corners cover no area. The flag
            // passes the hiding on to child sprites, which test it on their parent.
            quad_.bl.vertices = quad_.br.vertices = quad_.tl.vertices = quad_.tr.vertices = Vertex3F{};
            shouldBeHidden_ = true;
        } else {
            shouldBeHidden_ = false;
            // Relies on the parent having been updated first, which the walk from parent to child
            // ensures. With plain translations, a parent at 100 and a child at 20 give 120.
            transformToBatch_ = parentSprite ? parentSprite->transformToBatch_.concat(nodeToParentTransform())
                                             : nodeToParentTransform();
            const float x1 = offsetPosition_.x;
            const float y1 = offsetPosition_.y;
            setCorners(quad_, transformToBatch_, x1, y1, x1 + rect_.size.width, y1 + rect_.size.height,
                       getVertexZ());
        }
        writeQuadToAtlas();
        dirty_ = false;
    }
    // Children are visited even when this sprite was clean, as one of them may have changed on its
    // own.
    for (Node* child : getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(child)) s->updateTransform();
    }
}

// --- Node ------------------------------------------------------------------------------------------

void Sprite::draw() {
    // A batched quad holds batch-space corners and sits in the atlas, so recording it here would
    // draw it a second time.
    if (batchNode_) return;
    DrawState state;
    state.node = this;
    state.program = getGLProgram();
    state.texture = texture_;
    state.blend = blendFunc_;
    DrawRecorder::getInstance().drawQuads(state, &quad_, 1);
}

void Sprite::setVisible(bool visible) {
    Node::setVisible(visible);
    // Visibility is baked into the corners by updateTransform, so the whole subtree has to be
    // rebuilt.
    if (batchNode_) setDirtyRecursively(true);
}

void Sprite::setVertexZ(float z) {
    Node::setVertexZ(z);
    // The depth is written into each batched vertex, so a change needs new corners.
    if (batchNode_) setDirtyRecursively(true);
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    Sprite* childSprite = nullptr;
    if (batchNode_) {
        childSprite = dynamic_cast<Sprite*>(child);
        if (!childSprite) {
            log("Sprite::addChild: a batched sprite takes only sprites as children; ignored");
            return;
        }
        Texture2D* t = childSprite->getTexture();
        Texture2D* bt = batchNode_->getTexture();
        // Compared by GL name, and only when both textures exist; a child without a texture is
        // accepted.
        if (t && bt && t->getName() != bt->getName()) {
            log("Sprite::addChild: the child's texture differs from the batch's; ignored");
            return;
        }
    }
    Node::addChild(child, zOrder, tag);
    // Joins the batch only if Node::addChild really attached the child here.
    if (childSprite && child->getParent() == this) {
        childSprite->setBatchNode(batchNode_);
        batchNode_->markOrderDirty();
    }
}

void Sprite::removeChild(Node* child, bool cleanup) {
    // Parent and batch are read before the removal, which clears the link and may destroy the
    // child.
    const bool mine = child && child->getParent() == this;
    SpriteBatchNode* batch = batchNode_;
    if (batch && mine) {
        // Detaches while the child is still alive, restoring its node-space corners in case the
        // caller holds a reference and adds it elsewhere.
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    }
    Node::removeChild(child, cleanup);
    if (batch && mine) batch->markOrderDirty();
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
    SpriteBatchNode* batch = batchNode_;
    if (batch) {
        // Runs before the removal, while the child list is still intact; each call also detaches
        // the child's own sprite descendants.
        for (Node* child : getChildren()) {
            if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
        }
    }
    Node::removeAllChildrenWithCleanup(cleanup);
    if (batch) batch->markOrderDirty();
}

void Sprite::reorderChild(Node* child, int zOrder) {
    Node::reorderChild(child, zOrder);
    // Only the drawing order changes, so no sprite is marked dirty here.
    if (batchNode_) batchNode_->markOrderDirty();
}

}  // namespace engine
