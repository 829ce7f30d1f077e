#pragma once
// A tint-capable sprite batch that draws baked quad arrays: its placeholder
// sprites give the batch a buffer of quads, which draw() refills from the
// current frame of the current array whenever the frame has changed, then
// lets the tint batch record them.

#include <cstdint>

#include "GUI/Shader/MonochromaticSpriteBatchNode.h"
#include "engine/base/Color.h"

namespace AEAnm {

class PataAnmController;
class QuadArray;
class QuadTexCoordsArray;

class QuadsDrawer : public MonochromaticSpriteBatchNode {
public:
    // Four vertices a quad with 16-bit indices: the most quads one batch can draw.
    static constexpr int kMaxQuadsFor16BitIndices = 65536 / 4;

    ~QuadsDrawer() override;

    // Colour of every vertex from the next draw on.
    void setVertexColor(const engine::Color3B& rgb);
    const engine::Color3B& getVertexColor() const { return m_vertexColor; }
    // Source alpha, one minus source alpha (the argument is ignored).
    void setNormalBlend(bool ignored = false);
    // Source alpha, one.
    void setAdditionalBlend();
    // One, one minus source alpha.
    void setPremultipliedLastBlend();
    // Installs the tint program.
    virtual void setShader();
    // None for a plain drawer.
    virtual PataAnmController* getPataAnmController() { return nullptr; }

    // Starts the batch on the array's texture with as many placeholder
    // sprites as the array's largest frame; false (with an error-log line)
    // when the placeholder frame is missing or the array is too large.
    bool initSpritesWithQuadArray(const QuadArray* quadArray);

    void draw() override;

    int getCurrentFrame() const { return m_frame; }
    bool isFrameChanged() const { return m_frameChanged; }

    // While enabled, the override opacity replaces the alpha of every quad
    // (the model's own fades included); off, the model's alphas return.
    void setOverrideOpacity(uint8_t opacity);
    void setOverrideOpacityEnabled(bool on);
    uint8_t getOverrideOpacity() const { return m_overrideOpacity; }
    bool isOverrideOpacityEnabled() const { return m_overrideOpacityOn; }

protected:
    QuadsDrawer() = default;

    // Adds `count` placeholder sprites of `frameName`, each scaled to 0.
    bool addPlaceholderSprites(const std::string& frameName, int count);

    bool m_firstDrawn = false;
    const QuadArray* m_quadArray = nullptr;
    const QuadTexCoordsArray* m_texCoords = nullptr;
    int m_frame = 0;
    bool m_frameChanged = false;

    engine::Color3B m_vertexColor{255, 255, 255};
    uint8_t m_opacity = 255;
    bool m_colorSet = false;
    bool m_opacitySet = false;
    uint8_t m_overrideOpacity = 255;
    bool m_overrideOpacityOn = false;
};

}  // namespace AEAnm
