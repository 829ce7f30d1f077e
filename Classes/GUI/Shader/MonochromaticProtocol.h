#pragma once
// The colour-tint mix-in of every tintable node: a tint colour whose alpha is
// its strength, one "shadow" rectangle of texture coordinates whose vertices
// the tint program moves by an offset, and a slash-fade level for the
// actions. The settings are pushed to the node's program only while that
// program is the tint program "MonoShader"; with any other program (grey
// scale, say) they stay stored and come back with setMonochromaticShader().
//
// The tint program mixes colour x (1 - a) + tint x a per texel (a = tint
// alpha / 255), with a premultiplied-alpha path for the low-definition
// resources (g_isUseSDResource), and takes alpha from the right half of
// ETC1-alpha textures. Its vertex stage moves the vertices whose texture
// coordinate lies in the shadow rectangle (bounds inclusive); as the
// headless recorder runs no vertex stage, the tint nodes move those vertices
// themselves when they record their quads (moveShadowVertices).

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/render/RenderTypes.h"

namespace engine {
class ShaderProgram;
}

inline constexpr const char* kMonoShaderKey = "MonoShader";

class MonochromaticProtocol {
public:
    MonochromaticProtocol() = default;
    virtual ~MonochromaticProtocol() = default;

    // Stores the colour; the factors become (r·a, g·a, b·a, 1 − a) of the bytes / 255.
    virtual void setMonoColor(const engine::Color4B& color);
    const engine::Color4B& getMonoColor() const { return m_monoColor; }
    // (r·a, g·a, b·a, 1 − a), as the shader receives it ("vb_monoColor").
    const float* getMonoColorFactors() const { return m_monoColorFactors; }
    void copyMonoColor(const MonochromaticProtocol& other);

    // The shadow rectangle from a sprite frame's corners (nothing for an unknown name).
    void setMove1QuadTex(const char* frameName);
    void setMove1QuadTexSTRQ(float s, float t, float r, float q);
    void setMove1QuadPosOffset(float x, float y);
    // No vertex matches any more.
    void clearMove1Quad();
    const float* getMove1QuadTexRect() const { return m_shadowTexRect; }
    const float* getMove1QuadPosOffset() const { return m_shadowPosOffset; }

    // Clamped to 0..255.
    void setSlashFade(int level);
    uint8_t getSlashFade() const { return m_slashFade; }

    virtual void setMonochromaticShader() = 0;
    virtual void setShaderProgram(engine::ShaderProgram* program) = 0;
    // Pushes the settings when `program` is set and the tint program is active.
    virtual void setMonoColorToUniformOfShader(engine::ShaderProgram* program);
    virtual bool hasETC1Alpha() const = 0;

    bool isMonochromaticShaderActive() const { return m_tintActive; }

    // Builds "MonoShader" once.
    static void InitShader();
    static engine::ShaderProgram* GetShader();

    static engine::GLint msiUniLoc_MonoColor;
    static engine::GLint msiUniLoc_Move1QuadTexSTRQ;
    static engine::GLint msiUniLoc_Move1QuadPosOffset;
    static engine::GLint msiUniLoc_AlphaPremultiplied;
    static engine::GLint msiUniLoc_EnableAlpha;
    // The program those locations belong to (its unique name; 0 before the first link).
    static engine::GLuint msMonoProgramName;

protected:
    // What the tint program's vertex stage does: moves each vertex whose
    // texture coordinate is inside the shadow rectangle by the offset.
    // Returns whether any moved.
    bool moveShadowVertices(engine::V3F_C4B_T2F_Quad* quads, std::size_t count) const;
    // The first quad with a vertex the tint program would move; `count` when none has one.
    std::size_t firstShadowQuad(const engine::V3F_C4B_T2F_Quad* quads, std::size_t count) const;
    // Whether the shadow rectangle can hold any texture coordinate.
    bool hasShadowRect() const;
    // Whether the tint program would move a vertex at all: a shadow rectangle
    // and an offset other than none.
    bool movesShadow() const {
        return (m_shadowPosOffset[0] != 0.f || m_shadowPosOffset[1] != 0.f || m_shadowPosOffset[2] != 0.f) &&
               hasShadowRect();
    }

    engine::Color4B m_monoColor{255, 255, 255, 0};
    float m_monoColorFactors[4] = {1.f, 1.f, 1.f, 1.f};
    float m_shadowTexRect[4] = {0.f, 0.f, -1.f, -1.f};  // left, top, right, bottom
    float m_shadowPosOffset[4] = {0.f, 0.f, 0.f, 0.f};
    bool m_tintActive = false;
    uint8_t m_slashFade = 255;
};
