/*
 * Keeps a flat list of the sprites below the batch in step with the slots of one texture atlas, so
 * that drawing them takes a single call. Structural changes mostly just set orderDirty_;
 * ensureOrder later walks the tree, renumbers the sprites and copies their quads into the atlas.
 * The exception is a childless sprite added at the end, which gets its slot at once. On a visit
 * the order is settled first, then changed sprites rewrite their quads, then the atlas is drawn.
 * The order must come first because a sprite writes to the slot its index names.
 */
#include "engine/render/SpriteBatchNode.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/TextureCache.h"

namespace engine {

// The new batch starts with one reference. On success autorelease gives it to the pool, so a
// caller that wants to keep the batch must retain it; on failure release drops it and null is
// returned.
SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned int capacity) {
    auto* batch = new SpriteBatchNode();
    if (batch->initWithFile(file, capacity)) {
        batch->autorelease();
        return batch;
    }
    batch->release();
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned int capacity) {
    auto* batch = new SpriteBatchNode();
    if (batch->initWithTexture(texture, capacity)) {
        batch->autorelease();
        return batch;
    }
    batch->release();
    return nullptr;
}

SpriteBatchNode::~SpriteBatchNode() {
    // Children that outlive the batch must not point at it.
    for (Node* child : getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    }
    safeRelease(textureAtlas_);
}

// The atlas exists from the start even though it has no texture, so a later setTexture has
// something to put the texture into.
bool SpriteBatchNode::init() {
    if (!Node::init()) return false;
    auto* atlas = TextureAtlas::createWithTexture(nullptr, kDefaultCapacity);
    setTextureAtlas(atlas);
    blendFunc_ = BlendFunc::alphaPremultiplied();
    setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& file, unsigned int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned int capacity) {
    if (!Node::init()) return false;
    if (!texture) {
        log("SpriteBatchNode: null texture");
        return false;
    }
    // The premultiplied blend must be set before updateBlendFunc runs: that call replaces it for a
    // texture with straight alpha and otherwise leaves it as it is.
    blendFunc_ = BlendFunc::alphaPremultiplied();
    setTextureAtlas(TextureAtlas::createWithTexture(texture, capacity));
    updateBlendFunc();
    setShaderProgram(ShaderCache::getInstance()->programForKey(kShaderPositionTextureColor));
    return true;
}

void SpriteBatchNode::updateBlendFunc() {
    Texture2D* texture = getTexture();
    if (!texture || !texture->hasPremultipliedAlpha()) blendFunc_ = BlendFunc::alphaNonPremultiplied();
}

TextureAtlas* SpriteBatchNode::getTextureAtlas() {
    ensureOrder();
    return textureAtlas_;
}

// The sprites' copies of the pointer are plain assignments that take no reference, so they are
// redirected here as soon as the batch changes atlas. The new atlas does not hold the sprites'
// quads yet; marking the order dirty makes the next use fill it.
void SpriteBatchNode::setTextureAtlas(TextureAtlas* atlas) {
    safeAssign(textureAtlas_, atlas);
    for (Sprite* s : descendants_) s->textureAtlas_ = atlas;
    orderDirty_ = true;
}

Texture2D* SpriteBatchNode::getTexture() const { return textureAtlas_ ? textureAtlas_->getTexture() : nullptr; }

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (!textureAtlas_) return;
    textureAtlas_->setTexture(texture);
    updateBlendFunc();
}

const std::vector<Sprite*>& SpriteBatchNode::getDescendants() {
    ensureOrder();
    return descendants_;
}

// Grows by about a third in whole numbers: 29 becomes 30 * 4 / 3 = 40. The added one makes even a
// capacity of 0 grow, to 1.
void SpriteBatchNode::increaseAtlasCapacity() {
    if (!textureAtlas_) return;
    const unsigned int capacity = textureAtlas_->getCapacity();
    textureAtlas_->resizeCapacity((capacity + 1) * 4 / 3);
}

// --- children ----------------------------------------------------------------------------

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode::addChild: only sprites can be added; ignored");
        return;
    }
    Texture2D* mine = getTexture();
    Texture2D* theirs = sprite->getTexture();
    if (mine && theirs && mine->getName() != theirs->getName()) {
        log("SpriteBatchNode::addChild: the sprite's texture differs from the batch's; ignored");
        return;
    }
    Node::addChild(child, zOrder, tag);
    // Node::addChild may leave the child unattached; only a child that really became ours is tied
    // to the batch.
    if (child->getParent() != this) return;
    sprite->setBatchNode(this);
    // The child can take the slot after the last one only if it sorted to the end of the children
    // and brings no children of its own, which would need slots too.
    const bool appended = !getChildren().empty() && getChildren().back() == child && child->getChildren().empty();
    // With the order already dirty, the size of descendants_ is no valid index, so the child has
    // to wait for the rebuild. Otherwise, with five sprites listed, the new one becomes index 5.
    if (!orderDirty_ && appended && textureAtlas_) {
        const auto index = static_cast<unsigned int>(descendants_.size());
        descendants_.push_back(sprite);
        sprite->atlasIndex_ = index;
        textureAtlas_->insertQuad(&sprite->quad_, index);
    } else {
        orderDirty_ = true;
    }
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (!child || child->getParent() != this) return;
    // The link to the batch is cut before the node is removed, since removal may drop the last
    // reference to the child. Until the rebuild descendants_ still lists the removed sprite, which
    // is why the order has to be marked dirty here.
    if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    orderDirty_ = true;
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : getChildren()) {
        if (auto* s = dynamic_cast<Sprite*>(child)) s->setBatchNode(nullptr);
    }
    orderDirty_ = true;
    Node::removeAllChildrenWithCleanup(cleanup);
}

// The index counts direct children, not atlas slots; the two differ once a sprite has children. An
// index past the end is ignored.
void SpriteBatchNode::removeChildAtIndex(unsigned int index, bool cleanup) {
    if (index < getChildren().size()) removeChild(getChildren()[index], cleanup);
}

void SpriteBatchNode::reorderChild(Node* child, int zOrder) {
    Node::reorderChild(child, zOrder);
    orderDirty_ = true;
}

void SpriteBatchNode::sortAllChildren() { ensureOrder(); }

// Passing false does nothing; it does not cancel a rebuild already asked for.
void SpriteBatchNode::reorderBatch(bool reorder) {
    if (reorder) orderDirty_ = true;
}

void SpriteBatchNode::ensureOrder() {
    if (orderDirty_) rebuildOrder();
}

// Depth-first walk that relies on children being sorted by z. For a sprite with children at z -1,
// 0 and 2, the list receives the -1 child, the sprite, then the 0 and 2 children, each child with
// its own subtree around it. The casts are unchecked, so each node below the batch must be a
// Sprite.
void SpriteBatchNode::collect(Sprite* sprite) {
    const auto& children = sprite->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(static_cast<Sprite*>(children[i]));
    descendants_.push_back(sprite);
    for (; i < children.size(); ++i) collect(static_cast<Sprite*>(children[i]));
}

void SpriteBatchNode::rebuildOrder() {
    orderDirty_ = false;
    descendants_.clear();
    for (Node* child : getChildren()) collect(static_cast<Sprite*>(child));
    // Without an atlas the list of descendants is still brought up to date, but no index or quad
    // is written.
    if (!textureAtlas_) return;
    const auto n = static_cast<unsigned int>(descendants_.size());
    if (n > textureAtlas_->getCapacity()) {
        // Takes the larger of the need and the usual growth step: from 29, 30 sprites give 40
        // slots, while 100 sprites give exactly 100.
        textureAtlas_->resizeCapacity(std::max(n, (textureAtlas_->getCapacity() + 1) * 4 / 3));
    }
    textureAtlas_->setTotalQuads(n);
    // Fetched only after the resize, which may move the quad storage.
    V3F_C4B_T2F_Quad* quads = textureAtlas_->getQuads();
    for (unsigned int i = 0; i < n; ++i) {
        Sprite* s = descendants_[i];
        s->atlasIndex_ = i;
        s->textureAtlas_ = textureAtlas_;
        quads[i] = s->quad_;
    }
}

// --- drawing ---------------------------------------------------------------------------------

void SpriteBatchNode::visit() {
    if (!isVisible()) return;
    // The scope lives until the end of visit, so draw runs while the batch's transform is in
    // force.
    DrawRecorder::VisitScope scope(DrawRecorder::getInstance(), nodeToParentTransform());
    sortAllChildren();
    draw();
}

void SpriteBatchNode::updateSprites() {
    // Both conditions are needed: without a dirty mark there may still be subclass sprites or
    // sprites with children, whose updates must run on each draw.
    if (!spritesDirty_ && onlyPlainLeaves_) return;
    // Cleared before the loop, so that a mark set while the sprites update survives until the next
    // draw.
    spritesDirty_ = false;
    bool onlyPlain = true;
    for (Node* child : getChildren()) {
        // A batch's children are plain sprites nearly always: no cast search for those.
        const bool plain = child && typeid(*child) == typeid(Sprite);
        auto* sprite = plain ? static_cast<Sprite*>(child) : dynamic_cast<Sprite*>(child);
        if (!sprite) {
            onlyPlain = false;
            break;
        }
        // A sprite of a class of its own may update on every frame, and one
        // with children updates them too: only plain leaves can be passed over.
        // A clean plain leaf of this batch brings the order up to date, as its
        // update would, and has nothing to write.
        if (plain && sprite->getBatchNode() == this && sprite->getChildren().empty()) {
            ensureOrder();
            if (!sprite->isDirty()) continue;
        } else {
            onlyPlain = false;
        }
        sprite->updateTransform();
    }
    onlyPlainLeaves_ = onlyPlain;
}

void SpriteBatchNode::draw() {
    // visit has already done this; it is repeated for a direct call of draw, and has to precede
    // the quad count, which a rebuild changes.
    ensureOrder();
    if (!textureAtlas_ || textureAtlas_->getTotalQuads() == 0) return;
    updateSprites();
    DrawState state = DrawState::forNode(this);
    // The batch's own blend function replaces whatever the node's state carries.
    state.blend = blendFunc_;
    textureAtlas_->drawQuads(state);
}

}  // namespace engine
