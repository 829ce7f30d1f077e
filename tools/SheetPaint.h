#pragma once
// The sheet generators' painting helpers: a straight-alpha colour, a blend,
// and a frame filled pixel by pixel from a shader of (u across, v up, both
// 0..1, and the pixel's x and y from the top left).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "tools/SpriteSheetWriter.h"

namespace tools {

struct Rgba {
    float r, g, b, a;
};

inline Rgba mix(const Rgba& p, const Rgba& q, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

using Shader = std::function<Rgba(float u, float v, int x, int y)>;

// A w x h frame (texture pixels).
inline SheetFrame paintFrame(const std::string& name, int w, int h, const Shader& shade) {
    SheetFrame f;
    f.name = name;
    f.w = w;
    f.h = h;
    f.pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba c = shade((x + 0.5f) / w, 1.f - (y + 0.5f) / h, x, y);
            uint8_t* p = &f.pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(std::clamp(c.r, 0.f, 1.f) * 255.f);
            p[1] = static_cast<uint8_t>(std::clamp(c.g, 0.f, 1.f) * 255.f);
            p[2] = static_cast<uint8_t>(std::clamp(c.b, 0.f, 1.f) * 255.f);
            p[3] = static_cast<uint8_t>(std::clamp(c.a, 0.f, 1.f) * 255.f);
        }
    }
    return f;
}

}  // namespace tools
