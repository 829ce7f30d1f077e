// field_sheets: draws the sample sheet of the battle field pictures
// (Resources/bf_field.plist and .png): floor tiles, back strips, hills,
// mountains, clouds, trees, a sun, ruins and the dark field's trees, tombs and
// candles, each a few flat shapes and gradients of our own. The picture files
// (bf_*.json, BFResGrass.json) name these frames.
//
// The sheet is a low-definition one, every frame at half its size in picture
// units: the desktop host's 1136 x 640 window runs in low definition, where
// the picture builders double sprite scales.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

constexpr int kSheetWidth = 512;
// Picture units per texture pixel.
constexpr int kTextureDownScale = 2;

struct Rgba {
    float r, g, b, a;
};

Rgba mix(const Rgba& p, const Rgba& q, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// A small repeatable noise in [0, 1).
float noise(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.f;
}

// u across, v up (0 at the bottom), both 0..1; the shader gives the colour.
using Shader = std::function<Rgba(float u, float v, int x, int y)>;

// w and h in picture units.
tools::SheetFrame frame(const std::string& name, int w, int h, const Shader& shade) {
    w /= kTextureDownScale;
    h /= kTextureDownScale;
    tools::SheetFrame f;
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

// Ground tiles: a dark foot, the field's band, a lighter rim with tufts at the top.
Shader ground(Rgba foot, Rgba field, Rgba rim, int seed, bool path) {
    return [=](float u, float v, int x, int y) {
        const float tuft = 0.93f + 0.04f * std::sin(u * 37.f + seed) + 0.02f * noise(x / 6, 0, seed);
        if (v > tuft) return Rgba{0, 0, 0, 0};
        Rgba c = v < 0.38f ? mix(foot, field, v / 0.38f) : mix(field, rim, (v - 0.38f) / (tuft - 0.38f));
        const float grain = (noise(x / 3, y / 3, seed) - 0.5f) * 0.06f;
        c = {c.r + grain, c.g + grain, c.b + grain, 1.f};
        if (path && v > 0.42f && v < 0.52f) c = mix(c, Rgba{0.8f, 0.72f, 0.5f, 1.f}, 0.5f);
        return c;
    };
}

Shader hill(Rgba low, Rgba high, float bumps, int seed) {
    return [=](float u, float v, int x, int) {
        const float top = 0.55f + 0.3f * std::sin(u * 3.14159f) * (0.8f + 0.2f * std::sin(u * bumps + seed)) +
                          0.01f * noise(x / 4, 0, seed);
        if (v > top) return Rgba{0, 0, 0, 0};
        return mix(low, high, v / top);
    };
}

Shader mountain(Rgba body, Rgba snow) {
    return [=](float u, float v, int, int) {
        const float top = 1.f - std::fabs(u - 0.5f) * 2.f;
        if (v > top) return Rgba{0, 0, 0, 0};
        return v > 0.74f ? snow : mix(body, Rgba{body.r * 1.2f, body.g * 1.2f, body.b * 1.2f, 1.f}, v);
    };
}

Shader blob(Rgba colour, const std::vector<std::array<float, 3>>& discs) {
    return [=](float u, float v, int, int) {
        float a = 0.f;
        for (const auto& d : discs) {
            const float dx = (u - d[0]) / d[2], dy = (v - d[1]) / d[2];
            a = std::max(a, std::clamp(1.2f - std::sqrt(dx * dx + dy * dy * 4.f), 0.f, 1.f));
        }
        return Rgba{colour.r, colour.g, colour.b, colour.a * a};
    };
}

Shader tree(Rgba crown, Rgba trunk, bool bare) {
    return [=](float u, float v, int x, int y) {
        if (std::fabs(u - 0.5f) < 0.08f && v < 0.45f) return trunk;
        if (bare) {
            const bool branch = (std::fabs((u - 0.5f) - (v - 0.45f) * 0.8f) < 0.05f ||
                                 std::fabs((0.5f - u) - (v - 0.55f) * 0.9f) < 0.05f) &&
                                v > 0.4f && v < 0.95f;
            return branch ? trunk : Rgba{0, 0, 0, 0};
        }
        const float dx = (u - 0.5f) / 0.45f, dy = (v - 0.65f) / 0.33f;
        if (dx * dx + dy * dy > 1.f) return Rgba{0, 0, 0, 0};
        const float shade = 0.85f + 0.15f * noise(x / 5, y / 5, 3);
        return Rgba{crown.r * shade, crown.g * shade, crown.b * shade, 1.f};
    };
}

Shader disc(Rgba centre, Rgba edge) {
    return [=](float u, float v, int, int) {
        const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.f;
        if (d > 1.f) return Rgba{0, 0, 0, 0};
        Rgba c = mix(centre, edge, d);
        c.a *= std::clamp((1.f - d) * 6.f, 0.f, 1.f);
        return c;
    };
}

Shader pillar(Rgba stone) {
    return [=](float u, float v, int, int y) {
        const float top = 0.8f + 0.15f * std::sin(u * 9.f);
        if (v > top || u < 0.12f || u > 0.88f) return Rgba{0, 0, 0, 0};
        const float ring = (y % 24) < 2 ? 0.8f : 1.f;
        const float side = 0.8f + 0.2f * std::sin(u * 3.14159f);
        return Rgba{stone.r * ring * side, stone.g * ring * side, stone.b * ring * side, 1.f};
    };
}

Shader tomb(Rgba stone) {
    return [=](float u, float v, int, int) {
        const float dx = (u - 0.5f) / 0.4f, dy = (v - 0.7f) / 0.3f;
        const bool body = (std::fabs(u - 0.5f) < 0.4f && v < 0.7f) || dx * dx + dy * dy <= 1.f;
        if (!body || v > 0.98f) return Rgba{0, 0, 0, 0};
        const bool cross = (std::fabs(u - 0.5f) < 0.05f && v > 0.35f && v < 0.8f) ||
                           (std::fabs(v - 0.65f) < 0.04f && std::fabs(u - 0.5f) < 0.18f);
        return cross ? Rgba{stone.r * 0.6f, stone.g * 0.6f, stone.b * 0.6f, 1.f} : stone;
    };
}

Shader candle() {
    return [](float u, float v, int, int) {
        if (v < 0.6f) return std::fabs(u - 0.5f) < 0.25f ? Rgba{0.92f, 0.9f, 0.8f, 1.f} : Rgba{0, 0, 0, 0};
        const float dx = (u - 0.5f) / 0.3f, dy = (v - 0.78f) / 0.2f;
        return dx * dx + dy * dy <= 1.f ? Rgba{1.f, 0.75f, 0.2f, 1.f} : Rgba{0, 0, 0, 0};
    };
}

std::vector<tools::SheetFrame> frames() {
    const Rgba grassFoot{0.2f, 0.35f, 0.12f, 1}, grass{0.36f, 0.6f, 0.22f, 1}, grassRim{0.5f, 0.74f, 0.3f, 1};
    const Rgba sandFoot{0.45f, 0.36f, 0.22f, 1}, sand{0.7f, 0.6f, 0.4f, 1}, sandRim{0.8f, 0.72f, 0.52f, 1};
    const Rgba darkFoot{0.1f, 0.08f, 0.14f, 1}, dark{0.22f, 0.18f, 0.28f, 1}, darkRim{0.3f, 0.26f, 0.36f, 1};
    std::vector<tools::SheetFrame> all;
    all.push_back(frame("bf_grass_floor01", 120, 420, ground(grassFoot, grass, grassRim, 1, false)));
    all.push_back(frame("bf_grass_floor02", 120, 420, ground(grassFoot, grass, grassRim, 2, false)));
    all.push_back(frame("bf_grass_floor_end", 120, 420, ground(grassFoot, grass, grassRim, 3, true)));
    all.push_back(frame("bf_grass_back", 120, 420, ground(grassFoot, grassFoot, grass, 4, false)));
    all.push_back(frame("bf_ruin_floor01", 120, 420, ground(sandFoot, sand, sandRim, 5, false)));
    all.push_back(frame("bf_ruin_floor02", 120, 420, ground(sandFoot, sand, sandRim, 6, false)));
    all.push_back(frame("bf_drc_floor01", 120, 420, ground(darkFoot, dark, darkRim, 7, false)));
    all.push_back(frame("bf_drc_floor02", 120, 420, ground(darkFoot, dark, darkRim, 8, false)));
    all.push_back(frame("bf_grass_hill01", 256, 160, hill({0.3f, 0.52f, 0.3f, 1}, {0.45f, 0.66f, 0.4f, 1}, 7.f, 1)));
    all.push_back(frame("bf_grass_hill02", 256, 160, hill({0.3f, 0.5f, 0.32f, 1}, {0.42f, 0.62f, 0.42f, 1}, 11.f, 2)));
    all.push_back(frame("bf_ruin_hill01", 256, 160, hill({0.62f, 0.5f, 0.34f, 1}, {0.78f, 0.66f, 0.46f, 1}, 5.f, 3)));
    all.push_back(frame("bf_drc_hill01", 256, 160, hill({0.12f, 0.1f, 0.18f, 1}, {0.2f, 0.16f, 0.28f, 1}, 9.f, 4)));
    all.push_back(frame("bf_grass_mtn01", 320, 240, mountain({0.42f, 0.5f, 0.62f, 1}, {0.92f, 0.94f, 0.98f, 1})));
    all.push_back(frame("bf_ruin_mtn01", 320, 240, mountain({0.62f, 0.48f, 0.38f, 1}, {0.74f, 0.6f, 0.48f, 1})));
    all.push_back(frame("bf_cloud01", 160, 80, blob({1, 1, 1, 0.9f}, {{0.3f, 0.4f, 0.22f}, {0.55f, 0.5f, 0.28f}, {0.75f, 0.38f, 0.2f}})));
    all.push_back(frame("bf_cloud02", 160, 80, blob({1, 1, 1, 0.85f}, {{0.35f, 0.45f, 0.26f}, {0.65f, 0.42f, 0.24f}})));
    all.push_back(frame("bf_tree01", 64, 110, tree({0.2f, 0.45f, 0.2f, 1}, {0.4f, 0.28f, 0.16f, 1}, false)));
    all.push_back(frame("bf_drc_tree", 80, 120, tree({0, 0, 0, 0}, {0.16f, 0.12f, 0.14f, 1}, true)));
    all.push_back(frame("bf_sun", 96, 96, disc({1.f, 0.98f, 0.8f, 1}, {1.f, 0.8f, 0.3f, 0.6f})));
    all.push_back(frame("bf_ruin_pillar", 48, 160, pillar({0.76f, 0.68f, 0.54f, 1})));
    all.push_back(frame("bf_drc_tomb", 40, 56, tomb({0.45f, 0.44f, 0.5f, 1})));
    all.push_back(frame("bf_drc_candle", 16, 32, candle()));
    return all;
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: field_sheets [--out DIR]\n"
                 "  Draws the sample sheet of the battle field pictures, DIR/bf_field.plist and\n"
                 "  DIR/bf_field.png (DIR: the current folder by default; it must exist).\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    if (const int status = toolargs::readOutFolder(argc, argv, "field_sheets", usage, out); status >= 0) return status;
    std::vector<tools::SheetFrame> sheet = frames();
    std::string error;
    if (!tools::writeSpriteSheet(out, "bf_field", sheet, kSheetWidth, error)) {
        std::fprintf(stderr, "field_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
