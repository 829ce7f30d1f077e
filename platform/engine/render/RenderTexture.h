#pragma once
// A texture that nodes draw into. Between begin() and end() every visit
// records into the render texture's own list (with a fresh transform: world
// units are the texture's points); end() rasterises that list into the
// texture's pixels, over what they held. The sprite (getSprite) shows the
// texture and is what visit() draws. The pixels are stored top row first, as
// every texture here, so unlike on a GPU the sprite needs no vertical flip.
//
// Going to the background loses the content (the pixels turn transparent),
// as a GL context loss would; owners redraw on coming back.
//
// On GPUs whose extension string names "GL_QCOM", begin() does an extra
// colour-and-depth clear of a scratch attachment unless
// g_isRenderTextureBeginDeepClearCancel is set; it does not touch the
// content, and getDeepClearCount() counts it.

#include <cstdint>

#include "engine/render/DrawRecorder.h"
#include "engine/scene/Node.h"

// Set by the game at launch; read by RenderTexture::begin.
extern bool g_isRenderTextureBeginDeepClearCancel;

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Points; the texture has width x height x content scale pixels. Null
    // when the size is empty or above the largest texture size.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    bool initWithWidthAndHeight(int width, int height);

    void begin();
    // begin() then clear to the colour (components in [0, 1]).
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void end();
    bool isDrawing() const { return drawing_; }

    // Fills the content with one colour now (inside begin/end too: what was
    // drawn so far is kept underneath the clear's order, as on a GPU).
    void clear(float r, float g, float b, float a);
    void clearDepth(float) {}
    void clearStencil(int value);

    Sprite* getSprite() const { return sprite_; }
    void setSprite(Sprite* sprite);
    Texture2D* getTexture() const { return texture_; }

    // A copy of the content (rows top first). Autoreleased; null without content.
    Image* newImage() const;
    // PNG through FileUtils.
    bool saveToFile(const std::string& path) const;

    // Draws the sprite.
    void visit() override;

    static unsigned int getDeepClearCount();

protected:
    RenderTexture() = default;

private:
    void flushPending();
    void fill(Color4B color);

    Texture2D* texture_ = nullptr;
    Sprite* sprite_ = nullptr;
    CommandList pending_;
    std::vector<uint8_t> stencil_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
