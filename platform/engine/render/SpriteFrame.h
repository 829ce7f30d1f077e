#pragma once
// A picture inside a texture: its rect (texture pixels, top-left origin; for
// a rotated frame the size as shown, the atlas holding it turned 90 degrees
// clockwise), the offset of the trimmed rect's centre from the untrimmed
// centre (y up) and the untrimmed size. Points are pixels divided by the
// content scale factor.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // The texture is loaded through the texture cache on first use.
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Point& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    // Points.
    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect);
    const Point& getOffset() const { return offset_; }
    void setOffset(const Point& offset);
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size);
    // Pixels.
    const Rect& getRectInPixels() const { return rectInPixels_; }
    void setRectInPixels(const Rect& rect);
    const Point& getOffsetInPixels() const { return offsetInPixels_; }
    void setOffsetInPixels(const Point& offset);
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
    void setOriginalSizeInPixels(const Size& size);

    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }

    // Null when the frame's file cannot be loaded.
    Texture2D* getTexture();
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return textureFilename_; }

    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    void initWithPixels(const Rect& rect, bool rotated, const Point& offset, const Size& originalSize);

    Rect rect_;
    Rect rectInPixels_;
    Point offset_;
    Point offsetInPixels_;
    Size originalSize_;
    Size originalSizeInPixels_;
    bool rotated_ = false;
    Texture2D* texture_ = nullptr;
    std::string textureFilename_;
};

}  // namespace engine
