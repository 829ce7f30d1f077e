#pragma once
// Sprites of one texture drawn as one command. Every descendant sprite owns
// one quad of the texture atlas, in draw order (a sprite's children with z < 0
// before it, the others after it); the batch records the atlas's quads in
// its own space. Children must be sprites of the batch's texture; others are
// refused with a log line.
//
// The atlas order is rebuilt lazily after children are added, removed or
// reordered (appending a sprite at the end is done in place); everything
// that reads indices (getTextureAtlas, getDescendants, Sprite::getAtlasIndex,
// updateTransform, drawing) brings it up to date first. A rebuild copies
// each sprite's quad into its slot, so quads written straight into the
// atlas survive only until the next structural change.

#include <string>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;
class TextureAtlas;

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned int kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& file, unsigned int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned int capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    // Without a texture: for subclasses that init later.
    bool init() override;
    virtual bool initWithFile(const std::string& file, unsigned int capacity);
    virtual bool initWithTexture(Texture2D* texture, unsigned int capacity);

    TextureAtlas* getTextureAtlas();
    // Without bringing the order up to date.
    TextureAtlas* getTextureAtlasDirect() const { return textureAtlas_; }
    void setTextureAtlas(TextureAtlas* atlas);
    Texture2D* getTexture() const;
    virtual void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // Every sprite of the batch in atlas order.
    const std::vector<Sprite*>& getDescendants();
    void increaseAtlasCapacity();

    void addChild(Node* child) override { Node::addChild(child); }
    void addChild(Node* child, int zOrder) override { Node::addChild(child, zOrder); }
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int zOrder) override;
    void removeChildAtIndex(unsigned int index, bool cleanup);

    // Brings the atlas order up to date (children are always kept sorted).
    void sortAllChildren();
    // Asks for a rebuild of the atlas order at the next use.
    void reorderBatch(bool reorder);
    void markOrderDirty() { orderDirty_ = true; }
    void ensureOrder();

    // Draws itself only: the sprites are in the atlas.
    void visit() override;
    // Updates the children's quads, then records the atlas.
    void draw() override;

protected:
    SpriteBatchNode() = default;
    void updateBlendFunc();
    // Writes the quads of the sprites that changed; a batch of plain sprites
    // without children, none marked dirty since, is passed over whole.
    void updateSprites();

private:
    void rebuildOrder();
    void collect(Sprite* sprite);

    TextureAtlas* textureAtlas_ = nullptr;
    BlendFunc blendFunc_;
    std::vector<Sprite*> descendants_;
    bool orderDirty_ = false;
    bool spritesDirty_ = true;
    // Whether the last full update found only plain sprites without children:
    // then a frame with no sprite marked dirty has nothing to update.
    bool onlyPlainLeaves_ = false;
    friend class Sprite;
};

}  // namespace engine
