#pragma once
// A picture cut into nine slices by its cap insets (the centre rect, in the
// picture's points with a top-left origin) and stretched to any size: the
// corners keep their size, the edges stretch along one axis, the centre
// along both. A size smaller than the two borders shrinks the borders in
// proportion (the centre then vanishes). Zero insets mean the middle third.
//
// The slices are sprites of one batch node (one draw command). Colour and
// opacity cascade to them. Trimmed frames are sliced by their trimmed rect.
// The batch node is there from the start; its slices are made when first
// drawn or asked for, so a dialog's hidden pictures make none.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

class Scale9Sprite : public Node {
public:
    enum Slice { kBottomLeft, kBottom, kBottomRight, kLeft, kCentre, kRight, kTopLeft, kTop, kTopRight, kSliceCount };

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    ~Scale9Sprite() override;

    bool init() override;
    // A zero rect means the whole texture.
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);

    // Same picture and size, new insets.
    Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;
    virtual void setSpriteFrame(SpriteFrame* frame);

    void setContentSize(const Size& size) override;
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return originalSize_; }

    void setCapInsets(const Rect& capInsets);
    // The effective insets (zero insets resolved to the middle third).
    const Rect& getCapInsets() const { return capInsets_; }
    void setInsetLeft(float v);
    void setInsetTop(float v);
    void setInsetRight(float v);
    void setInsetBottom(float v);
    float getInsetLeft() const { return capInsets_.origin.x; }
    float getInsetTop() const { return capInsets_.origin.y; }
    float getInsetRight() const { return originalSize_.width - capInsets_.getMaxX(); }
    float getInsetBottom() const { return originalSize_.height - capInsets_.getMaxY(); }

    Sprite* getSlice(Slice slice) const;
    SpriteBatchNode* getBatchNode() const;

    void visit() override;

protected:
    Scale9Sprite() = default;

private:
    // A new batch node in place of the old one, its slices still to make.
    void makeBatch();
    void fillSlices();
    // Makes the slices that wait for their first use.
    void ensureSlices();
    void layout();

    SpriteBatchNode* batch_ = nullptr;
    Sprite* slices_[kSliceCount] = {};
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Rect capInsets_;
    Size originalSize_;
    bool building_ = false;
    bool slicesPending_ = false;
};

}  // namespace engine
