#pragma once
// Greys nodes out (icons that cannot be used, petrified units) with the
// programs "GrayScaleShader" (g = 0.298912 r + 0.586611 g + 0.114478 b of
// texel x vertex colour, alpha kept) and "GrayScaleShaderETC1Alpha" (alpha
// from the right half of an ETC texture, grey premultiplied by it).

namespace engine {
class Node;
}

inline constexpr const char* kGrayScaleShaderKey = "GrayScaleShader";
inline constexpr const char* kGrayScaleShaderETC1AlphaKey = "GrayScaleShaderETC1Alpha";

class GrayScaleShader {
public:
    GrayScaleShader() = delete;

    // Builds each program the shader cache lacks.
    static void InitShader();
    // The grey program that suits the node's texture; false for a null node.
    static bool SetGrayScaleShaderToCCSprite(engine::Node* node);
    // The standard position-texture-colour program; false for a null node.
    static bool SetDefaultShaderCCSprite(engine::Node* node);
};
