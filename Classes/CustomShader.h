#pragma once
// The one custom shader of the game: ETC1 textures with their alpha mask in
// the right half. The colour comes from (u, v), the alpha from the red
// channel at (u + 0.5, v), and both are multiplied by the vertex colour.

inline constexpr const char* kCustomShaderKeyETC1Alpha = "CustomShaderKeyETC1Alpha";

// Builds the program (with its CPU fragment stage for the rasteriser) and
// adds it to the shader cache under kCustomShaderKeyETC1Alpha; false when it
// cannot be built.
bool customShaderInitialize();
