#pragma once
// A textured quad node. Anchor at the centre; content size is the untrimmed
// size of its rect or frame.
//
// The quad (getQuad): outside a batch its corners are in the sprite's own
// space; inside a SpriteBatchNode they are in the batch's space and the quad
// is also the sprite's slot of the batch's texture atlas (updateTransform
// writes it there). setQuad writes both. Drawing outside a batch records one
// Quads command; a batched sprite draws nothing itself.
//
// Colour: the quad's vertex colour is the displayed colour and opacity; with
// opacityModifyRGB (on for premultiplied textures) the colour is multiplied
// by the opacity. Blend: (ONE, ONE_MINUS_SRC_ALPHA) for premultiplied
// textures, (SRC_ALPHA, ONE_MINUS_SRC_ALPHA) otherwise, chosen when the
// texture is set; setBlendFunc overrides it.

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;
class TextureAtlas;

class Sprite : public Node {
public:
    static constexpr unsigned int kIndexNotInitialized = 0xffffffffu;

    // Without a texture (an untextured white quad of size zero).
    static Sprite* create();
    // Null when the file cannot be loaded.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    // Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null when the sprite-frame cache has no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);

    // --- texture and rect -------------------------------------------------
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // Points; the untrimmed size becomes the rect's size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the trimmed rect sits inside the content size (bottom-left, points).
    const Point& getOffsetPosition() const { return offsetPosition_; }

    virtual void setDisplayFrame(SpriteFrame* frame);
    void setSpriteFrame(SpriteFrame* frame) { setDisplayFrame(frame); }
    virtual bool isFrameDisplayed(SpriteFrame* frame) const;
    // A new frame describing what is shown now.
    SpriteFrame* displayFrame() const;

    virtual void setFlipX(bool flip);
    virtual void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    // --- the quad ---------------------------------------------------------
    const V3F_C4B_T2F_Quad& getQuad() const { return quad_; }
    // Replaces the quad as a whole (and the atlas slot when batched); later
    // changes to the rect, flip, colour or (in a batch) transform rewrite it.
    void setQuad(const V3F_C4B_T2F_Quad& quad);
    // The quad with its corners in world space, as it would be drawn now.
    V3F_C4B_T2F_Quad getQuadInWorldSpace() const;

    // --- batch ------------------------------------------------------------
    // Recomputes the quad in the batch's space when something changed (the
    // sprite or an ancestor up to the batch), writes it to the atlas and
    // updates the children.
    virtual void updateTransform();
    SpriteBatchNode* getBatchNode() const { return batchNode_; }
    virtual void setBatchNode(SpriteBatchNode* batch);
    TextureAtlas* getTextureAtlas() const { return textureAtlas_; }
    unsigned int getAtlasIndex() const;
    void setAtlasIndex(unsigned int index) { atlasIndex_ = index; }
    bool isDirty() const { return dirty_; }
    virtual void setDirty(bool dirty);
    // The sprite's transform into the batch's space (after updateTransform).
    const AffineTransform& getTransformToBatch() const { return transformToBatch_; }

    // --- Node -------------------------------------------------------------
    void draw() override;
    void setVisible(bool visible) override;
    void addChild(Node* child) override { Node::addChild(child); }
    void addChild(Node* child, int zOrder) override { Node::addChild(child, zOrder); }
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int zOrder) override;
    void setVertexZ(float z) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;

protected:
    Sprite() = default;

    void onTransformChanged() override;
    void updateColor();
    void updateBlendFunc();
    void setTextureCoords(const Rect& rectInPoints);
    void setVertexRect(const Rect& rect) { rect_ = rect; }
    void setDirtyRecursively(bool dirty);
    // The quad's corners in the sprite's own space.
    void setLocalVertices();
    void writeQuadToAtlas();

private:
    friend class SpriteBatchNode;

    // What draw() reads, together.
    Texture2D* texture_ = nullptr;
    SpriteBatchNode* batchNode_ = nullptr;
    BlendFunc blendFunc_;
    V3F_C4B_T2F_Quad quad_;

    Rect rect_;
    bool rectRotated_ = false;
    Point offsetPosition_;
    Point unflippedOffsetPositionFromCenter_;
    bool flipX_ = false;
    bool flipY_ = false;

    TextureAtlas* textureAtlas_ = nullptr;
    unsigned int atlasIndex_ = kIndexNotInitialized;
    AffineTransform transformToBatch_;
    bool dirty_ = false;
    bool shouldBeHidden_ = false;
};

}  // namespace engine
