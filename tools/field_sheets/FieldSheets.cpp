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

#include "tools/ModelWriter.h"
#include "tools/SheetPaint.h"
#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

// Width in pixels handed to writeSpriteSheet for each sheet. The widest frame is a mountain, 160
// pixels across at half size.
constexpr int kSheetWidth = 512;
// Picture units per texture pixel.
constexpr int kTextureDownScale = 2;
// The floor tiles' height: the pictures lay them from 160 below the field's
// zero, and their ground (below the tufts, the top 3 %) must reach past the
// far edge of the deepest field, 84 + 22 rows x 225/11 = 534 units up.
constexpr int kFloorHeight = 760;

using tools::mix;
using tools::Rgba;
using tools::Shader;

// A small repeatable noise in [0, 1).
float noise(int x, int y, int seed) {
    // A hash of position and seed. The arithmetic is unsigned on purpose, as its overflow simply
    // wraps. Equal arguments give the same value on each run, so the sheets can be drawn again
    // unchanged.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits divided by 65536 give at most 65535 / 65536, so the result stays below 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65536.f;
}

// w and h in picture units; `downScale` picture units per texture pixel.
tools::SheetFrame frame(const std::string& name, int w, int h, const Shader& shade, int downScale = kTextureDownScale) {
    // Integer division, so a size that is no multiple of `downScale` loses its remainder: 110
    // units become 55 pixels, but 111 would too.
    return tools::paintFrame(name, w / downScale, h / downScale, shade);
}

// Ground tiles: a dark foot, the field's band, a lighter rim with tufts at the top.
Shader ground(Rgba foot, Rgba field, Rgba rim, int seed, bool path) {
    // The shader is returned and runs later, so it captures copies; references to the parameters
    // would dangle by then.
    return [=](float u, float v, int x, int y) {
        // The top edge wavers between about 0.955 and 0.995 of the height. Dividing x by 6 makes
        // the noise change once per six pixels, which gives blades and not single-pixel dust.
        const float tuft = 0.97f + 0.015f * std::sin(u * 37.f + seed) + 0.01f * noise(x / 6, 0, seed);
        if (v > tuft) return Rgba{0, 0, 0, 0};
        // The second blend ends at this column's own tuft height, so the rim colour is reached
        // right at the edge whether the tuft is high or low.
        Rgba c = v < 0.2f ? mix(foot, field, v / 0.2f) : mix(field, rim, (v - 0.2f) / (tuft - 0.2f));
        // Shifts all channels together by at most 0.03, in patches of 3 x 3 pixels. With the
        // colours from frames() the channels stay between 0.05 and 0.83, so no clamp is needed;
        // more extreme colours would want one.
        const float grain = (noise(x / 3, y / 3, seed) - 0.5f) * 0.06f;
        c = {c.r + grain, c.g + grain, c.b + grain, 1.f};
        // On a tile of 760 units the path runs from about 167 to 205 units up. With the tile laid
        // from 160 below the field's zero, that is 7 to 45 units above zero.
        if (path && v > 0.22f && v < 0.27f) c = mix(c, Rgba{0.8f, 0.72f, 0.5f, 1.f}, 0.5f);
        return c;
    };
}

Shader hill(Rgba low, Rgba high, float bumps, int seed) {
    return [=](float u, float v, int x, int) {
        // The sine is near 0 at both sides, so the outline starts and ends close to 0.55 whatever
        // the bumps do, and its middle stays below 0.86. As `top` never nears zero, the division
        // below holds.
        const float top = 0.55f + 0.3f * std::sin(u * 3.14159f) * (0.8f + 0.2f * std::sin(u * bumps + seed)) +
                          0.01f * noise(x / 4, 0, seed);
        if (v > top) return Rgba{0, 0, 0, 0};
        return mix(low, high, v / top);
    };
}

Shader mountain(Rgba body, Rgba snow) {
    return [=](float u, float v, int, int) {
        // A triangle: full height at the middle, zero at both sides.
        const float top = 1.f - std::fabs(u - 0.5f) * 2.f;
        if (v > top) return Rgba{0, 0, 0, 0};
        // Comes after the outline test, so the snow fills just the tip, where u is within 0.13 of
        // the middle. The factor 1.2 lightens the body towards the top; a body channel above 0.83
        // would pass 1.
        return v > 0.74f ? snow : mix(body, Rgba{body.r * 1.2f, body.g * 1.2f, body.b * 1.2f, 1.f}, v);
    };
}

Shader blob(Rgba colour, const std::vector<std::array<float, 3>>& discs) {
    // The disc list is copied into the shader, which matters because callers pass a temporary.
    // Each entry is centre u, centre v and radius.
    return [=](float u, float v, int, int) {
        float a = 0.f;
        for (const auto& d : discs) {
            const float dx = (u - d[0]) / d[2], dy = (v - d[1]) / d[2];
            // The factor 4 makes each disc half as tall as it is wide in frame terms. Opacity is
            // full up to 0.2 of the radius and gone at 1.2 of it: for a disc at 0.5 with radius
            // 0.4, u 0.74 is 0.6 away and gets 0.6. Taking the maximum, not the sum, keeps
            // overlaps from turning denser than a single disc.
            a = std::max(a, std::clamp(1.2f - std::sqrt(dx * dx + dy * dy * 4.f), 0.f, 1.f));
        }
        return Rgba{colour.r, colour.g, colour.b, colour.a * a};
    };
}

Shader tree(Rgba crown, Rgba trunk, bool bare) {
    return [=](float u, float v, int x, int y) {
        // Tested first, so the trunk stays in front of the crown, which reaches down to v 0.32.
        if (std::fabs(u - 0.5f) < 0.08f && v < 0.45f) return trunk;
        // A bare tree is the trunk and two slanting strokes, one to each side, starting at
        // different heights. It returns before the crown is used, so the crown colour has no
        // effect.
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
        // Doubled so that 1 is the frame's edge: the disc fills its frame.
        const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.f;
        if (d > 1.f) return Rgba{0, 0, 0, 0};
        Rgba c = mix(centre, edge, d);
        // Fades the last sixth of the radius to avoid a hard rim: at distance 0.9 the alpha is
        // multiplied by 0.6.
        c.a *= std::clamp((1.f - d) * 6.f, 0.f, 1.f);
        return c;
    };
}

Shader pillar(Rgba stone) {
    return [=](float u, float v, int, int y) {
        // A wavy top makes the pillar look broken off.
        const float top = 0.8f + 0.15f * std::sin(u * 9.f);
        if (v > top || u < 0.12f || u > 0.88f) return Rgba{0, 0, 0, 0};
        // Two darker rows in each 24, counted in texture pixels and not units; the 80 rows of
        // bf_ruin_pillar get four such joints.
        const float ring = (y % 24) < 2 ? 0.8f : 1.f;
        // Darker towards the sides, which makes the flat shape look round.
        const float side = 0.8f + 0.2f * std::sin(u * 3.14159f);
        return Rgba{stone.r * ring * side, stone.g * ring * side, stone.b * ring * side, 1.f};
    };
}

Shader tomb(Rgba stone) {
    return [=](float u, float v, int, int) {
        const float dx = (u - 0.5f) / 0.4f, dy = (v - 0.7f) / 0.3f;
        // A slab up to 0.7 with an ellipse centred on its upper edge, which gives the rounded
        // head.
        const bool body = (std::fabs(u - 0.5f) < 0.4f && v < 0.7f) || dx * dx + dy * dy <= 1.f;
        if (!body || v > 0.98f) return Rgba{0, 0, 0, 0};
        const bool cross = (std::fabs(u - 0.5f) < 0.05f && v > 0.35f && v < 0.8f) ||
                           (std::fabs(v - 0.65f) < 0.04f && std::fabs(u - 0.5f) < 0.18f);
        return cross ? Rgba{stone.r * 0.6f, stone.g * 0.6f, stone.b * 0.6f, 1.f} : stone;
    };
}

Shader candle() {
    return [](float u, float v, int, int) {
        // Everything below 0.6 is decided here, so the flame's lowest tip, which would start at
        // 0.58, is cut by the wax.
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
    // The ground tiles of this list have seeds 1 to 8, so tiles that share colours still differ in
    // tufts and grain. The names are the link to the picture files and must not change alone.
    all.push_back(frame("bf_grass_floor01", 120, kFloorHeight, ground(grassFoot, grass, grassRim, 1, false)));
    all.push_back(frame("bf_grass_floor02", 120, kFloorHeight, ground(grassFoot, grass, grassRim, 2, false)));
    all.push_back(frame("bf_grass_floor_end", 120, kFloorHeight, ground(grassFoot, grass, grassRim, 3, true)));
    // The foot colour is passed twice, so the lowest fifth is one flat tone and the strip stays
    // darker than the floor in front.
    all.push_back(frame("bf_grass_back", 120, kFloorHeight, ground(grassFoot, grassFoot, grass, 4, false)));
    all.push_back(frame("bf_ruin_floor01", 120, kFloorHeight, ground(sandFoot, sand, sandRim, 5, false)));
    all.push_back(frame("bf_ruin_floor02", 120, kFloorHeight, ground(sandFoot, sand, sandRim, 6, false)));
    all.push_back(frame("bf_drc_floor01", 120, kFloorHeight, ground(darkFoot, dark, darkRim, 7, false)));
    all.push_back(frame("bf_drc_floor02", 120, kFloorHeight, ground(darkFoot, dark, darkRim, 8, false)));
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

// --- buildings and field objects ----------------------------------------------------------
// Models, sprites and plane models draw these at one picture unit per pixel;
// only the cactus is a sprite that low definition doubles.

Shader planks(Rgba wood, Rgba band, bool crenels) {
    return [=](float u, float v, int x, int y) {
        // Cuts the top into eight strips and clears the odd ones: u 0.2 falls in strip 1 and
        // becomes a gap, u 0.3 in strip 2 and stays.
        if (crenels && v > 0.88f && static_cast<int>(u * 8.f) % 2 == 1) return Rgba{0, 0, 0, 0};
        // Upright joints two pixels wide in each 18; a wall with crenels also gets one level joint
        // at 0.8, under its battlements.
        const bool seam = (x % 18) < 2 || (crenels && std::fabs(v - 0.8f) < 0.02f);
        const float grain = 0.9f + 0.1f * noise(x / 2, y / 9, 11);
        Rgba c = seam ? Rgba{wood.r * 0.55f, wood.g * 0.55f, wood.b * 0.55f, 1.f}
                      : Rgba{wood.r * grain, wood.g * grain, wood.b * grain, 1.f};
        // Set last, so the band lies over joints and grain. Callers that want no separate band
        // pass the wood colour, which leaves a plain strip there.
        if (std::fabs(v - 0.45f) < 0.05f) c = band;
        return c;
    };
}

Shader tower(Rgba wood, Rgba banner) {
    return [=](float u, float v, int x, int y) {
        // Six strips here, so three teeth remain.
        if (v > 0.9f && static_cast<int>(u * 6.f) % 2 == 1) return Rgba{0, 0, 0, 0};
        // The banner is the one part that takes the side's colour, and it is tested before the
        // wood so that no joint crosses it.
        if (u > 0.35f && u < 0.65f && v > 0.5f && v < 0.85f) return banner;
        const float grain = 0.85f + 0.15f * noise(x / 3, y / 7, 12);
        const bool seam = (y % 22) < 2;
        return seam ? Rgba{wood.r * 0.5f, wood.g * 0.5f, wood.b * 0.5f, 1.f}
                    : Rgba{wood.r * grain, wood.g * grain, wood.b * grain, 1.f};
    };
}

Shader gate(Rgba wood, Rgba door) {
    return [=](float u, float v, int x, int y) {
        if (v > 0.9f && static_cast<int>(u * 8.f) % 2 == 1) return Rgba{0, 0, 0, 0};
        const float dx = (u - 0.5f) / 0.22f, dy = (v - 0.42f) / 0.3f;
        // A rectangle up to 0.42 with an ellipse centred on its top edge makes the arch, which
        // ends at 0.72.
        if ((std::fabs(u - 0.5f) < 0.22f && v < 0.42f) || dx * dx + dy * dy <= 1.f) return door;
        // Borrows the wall's wood. Crenels are off because the gate has already cut its own, and
        // the wood colour stands in for the band.
        return planks(wood, wood, false)(u, v, x, y);
    };
}

Shader stones(Rgba stone) {
    return [=](float u, float v, int x, int y) {
        const float dx = (u - 0.5f) / 0.48f, dy = (v - 0.45f) / 0.45f;
        if (dx * dx + dy * dy > 1.f) return Rgba{0, 0, 0, 0};
        // Lighter towards the top. The factor can reach almost 1.1, so the stone colour needs some
        // room below 1; the brightest channel passed in is 0.6.
        const float shade = 0.75f + 0.25f * noise(x / 4, y / 4, 13) + 0.1f * v;
        return Rgba{stone.r * shade, stone.g * shade, stone.b * shade, 1.f};
    };
}

// A fort: a squat round keep with a roof in the owner's colour.
Shader fort(Rgba wall, Rgba roof) {
    return [=](float u, float v, int x, int y) {
        // Height where the wall ends and the roof begins.
        const float body = 0.62f;
        if (v <= body) {
            if (std::fabs(u - 0.5f) > 0.4f) return Rgba{0, 0, 0, 0};
            // The doorway must be tested before the wall colour, which would fill it otherwise.
            if (std::fabs(u - 0.5f) < 0.1f && v < 0.25f) return Rgba{0.2f, 0.14f, 0.1f, 1.f};
            const float shade = 0.85f + 0.15f * noise(x / 5, y / 5, 14) - 0.2f * std::fabs(u - 0.5f);
            return Rgba{wall.r * shade, wall.g * shade, wall.b * shade, 1.f};
        }
        // Half the roof's width: 0.46 at its foot, a little wider than the wall's 0.4 so that it
        // overhangs, then shrinking evenly to 0 at the top. At v 0.81, halfway up, it is 0.23.
        const float half = 0.46f * (1.f - (v - body) / (1.f - body));
        if (std::fabs(u - 0.5f) > half) return Rgba{0, 0, 0, 0};
        return roof;
    };
}

Shader cactus() {
    return [](float u, float v, int, int) {
        const Rgba green{0.3f, 0.55f, 0.25f, 1.f};
        const bool trunk = std::fabs(u - 0.5f) < 0.14f && v < 0.95f;
        // Each arm is an upright piece and a level one that reaches the trunk. The arms start at
        // different heights so that the plant is not symmetrical.
        const bool left = (u > 0.14f && u < 0.3f && v > 0.45f && v < 0.75f) || (u > 0.14f && u < 0.5f && std::fabs(v - 0.45f) < 0.06f);
        const bool right = (u > 0.7f && u < 0.86f && v > 0.55f && v < 0.85f) || (u > 0.5f && u < 0.86f && std::fabs(v - 0.55f) < 0.06f);
        if (!trunk && !left && !right) return Rgba{0, 0, 0, 0};
        const float rib = 0.9f + 0.1f * std::sin(u * 60.f);
        return Rgba{green.r * rib, green.g * rib, green.b * rib, 1.f};
    };
}

Shader sandTile() {
    return [](float u, float v, int x, int y) {
        // Four whole waves from bottom to top, bent by one whole wave across the width, so the
        // ripples meet at opposite edges when tiles lie side by side. A count that is not whole
        // would show a seam.
        const float ripple = 0.5f + 0.5f * std::sin((v * 4.f + 0.15f * std::sin(u * 6.28f)) * 6.28f);
        const float grain = (noise(x / 2, y / 2, 15) - 0.5f) * 0.06f;
        const Rgba c = mix(Rgba{0.62f, 0.5f, 0.3f, 1.f}, Rgba{0.78f, 0.66f, 0.44f, 1.f}, ripple);
        return Rgba{c.r + grain, c.g + grain, c.b + grain, 0.9f};
    };
}

// An ice sheet; `open` sides (back, front, left, right) get a bright rim.
Shader iceSheet(bool back, bool front, bool left, bool right) {
    return [=](float u, float v, int x, int y) {
        Rgba c = mix(Rgba{0.62f, 0.82f, 0.95f, 0.85f}, Rgba{0.85f, 0.95f, 1.f, 0.85f}, noise(x / 6, y / 6, 16));
        const float rim = 0.08f;
        // The back edge is at v 1 and the front edge at v 0. A closed side gets no rim, so
        // neighbouring sheets run into each other there.
        if ((back && v > 1.f - rim) || (front && v < rim) || (left && u < rim) || (right && u > 1.f - rim))
            c = Rgba{0.95f, 1.f, 1.f, 1.f};
        return c;
    };
}

struct NamedSheet {
    // Names the sheet's files. The frames carry their full names themselves, and these need not
    // begin with the base.
    std::string base;
    std::vector<tools::SheetFrame> frames;
};

// The sample castles' looks: the plain wood castle, the stone wall and the
// five castle dress-ups. Each has the same frames in its own colours.
struct CastleLook {
    // Goes into both the frame names and the model file names, so renaming a look changes both.
    const char* name;
    // `broken` colours the low remains of a wall, the rampartC frame.
    Rgba body, band, door, broken;
};

// Built once and shared. castleSheet and writeCastleModels both work from this list, so a look
// added here gets its frames and its wall pieces together.
const std::vector<CastleLook>& castleLooks() {
    static const std::vector<CastleLook> looks = {
        {"wood", {0.55f, 0.38f, 0.22f, 1}, {0.35f, 0.33f, 0.32f, 1}, {0.25f, 0.16f, 0.1f, 1}, {0.4f, 0.28f, 0.18f, 1}},
        {"stone", {0.58f, 0.57f, 0.54f, 1}, {0.4f, 0.4f, 0.42f, 1}, {0.22f, 0.2f, 0.2f, 1}, {0.42f, 0.41f, 0.4f, 1}},
        {"BGCSL_1", {0.82f, 0.8f, 0.74f, 1}, {0.75f, 0.6f, 0.2f, 1}, {0.3f, 0.2f, 0.12f, 1}, {0.6f, 0.58f, 0.54f, 1}},
        {"BGCSL_2", {0.45f, 0.5f, 0.6f, 1}, {0.3f, 0.32f, 0.4f, 1}, {0.15f, 0.15f, 0.22f, 1}, {0.33f, 0.36f, 0.44f, 1}},
        {"BGCSL_3", {0.62f, 0.3f, 0.22f, 1}, {0.85f, 0.7f, 0.3f, 1}, {0.25f, 0.1f, 0.08f, 1}, {0.45f, 0.22f, 0.16f, 1}},
        {"BGCSL_4", {0.35f, 0.5f, 0.32f, 1}, {0.55f, 0.45f, 0.25f, 1}, {0.18f, 0.22f, 0.12f, 1}, {0.26f, 0.36f, 0.23f, 1}},
        {"BGCSL_5", {0.25f, 0.22f, 0.28f, 1}, {0.65f, 0.2f, 0.5f, 1}, {0.1f, 0.08f, 0.12f, 1}, {0.18f, 0.16f, 0.2f, 1}},
    };
    return looks;
}

NamedSheet castleSheet(const CastleLook& look, Rgba red, Rgba blue) {
    const std::string base = std::string("CSL_") + look.name;
    const Rgba body = look.body;
    NamedSheet castle{base, {}};
    // The 1 at the end of these calls overrides the half size: castle frames have one pixel per
    // picture unit.
    castle.frames.push_back(frame(base + "_wall", 120, 150, planks(body, look.band, true), 1));
    castle.frames.push_back(frame(base + "_gate", 140, 160, gate(body, look.door), 1));
    castle.frames.push_back(frame(base + "_tower_RED", 110, 180, tower(body, red), 1));
    castle.frames.push_back(frame(base + "_tower_BLUE", 110, 180, tower(body, blue), 1));
    castle.frames.push_back(frame(base + "_rampartB", 40, 36, planks(body, body, true), 1));
    castle.frames.push_back(frame(base + "_rampartC", 40, 20, planks(look.broken, body, false), 1));
    // The letter drives both tone and width: "C" is 2 steps from "A", so its red is 0.55 and its
    // frame 52 pixels wide.
    for (const char* part : {"A", "B", "C", "D"}) {
        const Rgba stone{0.45f + 0.05f * (part[0] - 'A'), 0.36f, 0.26f, 1};
        castle.frames.push_back(frame(base + "_rubble" + part, 40 + 6 * (part[0] - 'A'), 28, stones(stone), 1));
    }
    return castle;
}

std::vector<NamedSheet> buildingSheets() {
    const Rgba red{0.8f, 0.2f, 0.18f, 1}, blue{0.2f, 0.35f, 0.8f, 1}, neutral{0.6f, 0.55f, 0.45f, 1};
    std::vector<NamedSheet> all;
    // The same red and blue go to each look, so a side's banner colour does not depend on the
    // castle.
    for (const CastleLook& look : castleLooks()) all.push_back(castleSheet(look, red, blue));
    NamedSheet heap{"ETC", {}};
    heap.frames.push_back(frame("ETC_rubble_back", 80, 50, stones(Rgba{0.42f, 0.34f, 0.26f, 1}), 1));
    heap.frames.push_back(frame("ETC_rubble_front", 60, 30, stones(Rgba{0.5f, 0.4f, 0.3f, 1}), 1));
    all.push_back(std::move(heap));
    NamedSheet desert{"MAP_desert", {}};
    // The cactus leaves out the last argument and so is drawn at half size, 32 x 48 pixels, while
    // the sand is drawn at its full 64 x 64.
    desert.frames.push_back(frame("MAP_desert_sabo01", 64, 96, cactus()));
    desert.frames.push_back(frame("MAP_desert_qsand01", 64, 64, sandTile(), 1));
    all.push_back(std::move(desert));
    NamedSheet ice{"MAP_ice", {}};
    // Frame numbers by the open sides (back, front, left, right).
    static const int kIceFrames[16] = {1, 3, 5, 12, 4, 7, 8, 14, 2, 6, 9, 16, 11, 13, 15, 10};
    // The bits of `open` are back 8, front 4, left 2 and right 1. Front and right open make 5, and
    // entry 5 of the table is 7, so that sheet is named MAP_ice_ice07. The table holds each number
    // from 1 to 16 once, so no two frames share a name.
    for (int open = 0; open < 16; ++open) {
        char name[32];
        std::snprintf(name, sizeof name, "MAP_ice_ice%02d", kIceFrames[open]);
        ice.frames.push_back(frame(name, 48, 32, iceSheet(open & 8, open & 4, open & 2, open & 1), 1));
    }
    all.push_back(std::move(ice));
    NamedSheet objects{"map_objects", {}};
    // The three forts differ in the roof alone; the first, with a brown roof, belongs to neither
    // side.
    objects.frames.push_back(frame("obj_base", 120, 130, fort(neutral, Rgba{0.45f, 0.4f, 0.35f, 1}), 1));
    objects.frames.push_back(frame("obj_base_R", 120, 130, fort(neutral, red), 1));
    objects.frames.push_back(frame("obj_base_B", 120, 130, fort(neutral, blue), 1));
    objects.frames.push_back(frame("obj_tree", 90, 150, tree({0.22f, 0.5f, 0.22f, 1}, {0.42f, 0.3f, 0.18f, 1}, false), 1));
    objects.frames.push_back(frame("obj_tree_big", 150, 260, tree({0.18f, 0.44f, 0.2f, 1}, {0.4f, 0.28f, 0.16f, 1}, false), 1));
    objects.frames.push_back(frame("obj_leaf", 24, 16, blob({0.3f, 0.6f, 0.25f, 1}, {{0.5f, 0.5f, 0.4f}}), 1));
    objects.frames.push_back(frame("obj_block", 80, 70, stones(Rgba{0.45f, 0.45f, 0.42f, 1}), 1));
    objects.frames.push_back(frame("obj_critter", 20, 18, blob({0.55f, 0.4f, 0.3f, 1}, {{0.5f, 0.45f, 0.45f}}), 1));
    // Both doors reuse the tombstone's rounded shape, in wood brown for the closed one and near
    // black for the open one.
    objects.frames.push_back(frame("obj_door", 26, 30, tomb({0.3f, 0.2f, 0.12f, 1}), 1));
    objects.frames.push_back(frame("obj_door_open", 26, 30, tomb({0.08f, 0.06f, 0.05f, 1}), 1));
    all.push_back(std::move(objects));
    return all;
}

// The models drawn from map_objects: the plain base, the forest's trees,
// blocks and habitants.
std::vector<tools::ModelDef> objectModels() {
    using tools::AnmDef;
    // The second entry of each row is a frame name from the map_objects sheet in buildingSheets(),
    // so the two lists have to change together.
    std::vector<AnmDef> bass = {
        {"BASE_std", "obj_base", 20, 0, nullptr, false, 65.f},
        {"BASE_std_R", "obj_base_R", 20, 0, nullptr, false, 65.f},
        {"BASE_std_B", "obj_base_B", 20, 0, nullptr, false, 65.f},
        {"BASE_chg_R01", "obj_base_R", 12, 1, nullptr, false, 65.f},
        {"BASE_chg_B01", "obj_base_B", 12, 1, nullptr, false, 65.f},
    };
    // The standing and the fallen trees use the same picture; the rows differ in their numbers and
    // part names, not in the art.
    std::vector<AnmDef> forest = {
        {"tree_std", "obj_tree", 30, 6, "p01", false, 75.f, -40.f, 0.f},
        {"tree_deadR", "obj_tree", 15, 4, "p02", false, 75.f, 40.f, 0.f},
        {"tree_deadL", "obj_tree", 15, 5, "p02", false, 75.f, 40.f, 0.f},
        {"treeBIG_std", "obj_tree_big", 30, 6, "bp01", false, 130.f, -60.f, 0.f},
        {"treeBIG_deadR", "obj_tree_big", 15, 4, "bp02", false, 130.f, 60.f, 0.f},
        {"treeBIG_deadL", "obj_tree_big", 15, 5, "bp02", false, 130.f, 60.f, 0.f},
        {"eff_leaf01", "obj_leaf", 20, 2, nullptr, false},
        {"block01", "obj_block", 10, 0, nullptr, false, 35.f},
        {"block02", "obj_block", 10, 0, nullptr, false, 35.f},
    };
    static const char* const kCritters[12] = {"chara01_std", "chara01_walk", "chara01_run", "chara01_surprise",
                                              "chara02_std", "chara02_walk", "chara02_run", "chara02_surprise",
                                              "chara03_std", "chara03_walk", "chara03_run", "chara03_surprise"};
    // Every fourth name is a "surprise" one (indexes 3, 7 and 11) and gets 12 and 1 where the
    // others get 10 and 0. All twelve show the same small picture.
    for (int i = 0; i < 12; ++i) forest.push_back({kCritters[i], "obj_critter", i % 4 == 3 ? 12 : 10, i % 4 == 3 ? 1 : 0, nullptr, false, 9.f});
    // The forest's burrow: the same fort and its door.
    std::vector<AnmDef> burrow = bass;
    // Added to a copy, so the plain base model keeps its own five rows.
    burrow.push_back({"BASE_in", "obj_door", 10, 0, nullptr, false, 15.f});
    burrow.push_back({"BASE_in-out", "obj_door", 6, 3, nullptr, false, 15.f});
    burrow.push_back({"BASE_out", "obj_door_open", 10, 0, nullptr, false, 15.f});
    burrow.push_back({"BASE_out-in", "obj_door_open", 6, 3, nullptr, false, 15.f});
    return {{"map_objects_bass", bass}, {"map_objects_bass_forest", burrow}, {"map_objects_forest", forest}};
}

// A wall piece of the sample castle: one textured face and its marker points
// (cannons and unit places "#canN"/"#untN" with N the row in the piece, flags "#flA").
struct PlaneFace {
    // Name of the sprite frame on the face. The struct keeps just the pointer, so the string
    // behind it must live until writePlaneModel returns.
    const char* material;
    // Two opposite corners, (x0, y0) the lower left, and one depth for the whole face.
    float x0, y0, x1, y1, z;
};
struct PlaneMarker {
    std::string name;
    // The point itself; writePlaneModel turns it into a small square around it.
    float x, y;
};

// Builds the whole text in memory and writes it in one go. Faces and markers share one quad
// writer, because the format has no points of its own here: a marker is a tiny face told apart by
// its name and its "None" material.
bool writePlaneModel(const std::string& dir, const std::string& file, const std::vector<PlaneFace>& faces,
                     const std::vector<PlaneMarker>& markers, std::string& error) {
    std::string text = "# sample castle wall piece: faces, then marker points\n";
    // Counts the vertices written so far in the file. Face lines number vertices from 1 across all
    // objects, so the second quad must use 5 to 8; starting again per object would tie it to the
    // first quad's corners.
    int vertex = 0;
    char line[320];
    // These four texture corners serve all quads. They follow the order of the vertices below,
    // with 1 at the lower edge and 0 at the upper, since texture rows count downwards.
    text += "vt 0 1\nvt 1 1\nvt 1 0\nvt 0 0\n";
    auto quad = [&](const std::string& object, const char* material, float x0, float y0, float x1, float y1, float z) {
        text += "o " + object + "\n";
        // Corners run lower left, lower right, upper right, upper left, which is anticlockwise
        // with y up. Nine digits are enough to read a float back unchanged.
        std::snprintf(line, sizeof line, "v %.9g %.9g %g\nv %.9g %.9g %g\nv %.9g %.9g %g\nv %.9g %.9g %g\n", x0, y0, z, x1, y0, z, x1,
                      y1, z, x0, y1, z);
        text += line;
        text += std::string("usemtl ") + material + "\n";
        std::snprintf(line, sizeof line, "f %d/1 %d/2 %d/3 %d/4\n", vertex + 1, vertex + 2, vertex + 3, vertex + 4);
        text += line;
        vertex += 4;
    };
    int n = 0;
    for (const PlaneFace& f : faces) quad("face" + std::to_string(n++), f.material, f.x0, f.y0, f.x1, f.y1, f.z);
    // Each marker becomes a square of 4 units with the point at its centre: a flag at (-40, 300)
    // spans -42 to -38 and 298 to 302.
    for (const PlaneMarker& m : markers) quad(m.name, "None", m.x - 2.f, m.y - 2.f, m.x + 2.f, m.y + 2.f, 0.f);
    const std::string path = dir + "/" + file;
    std::ofstream out(path);
    out << text;
    // Tested after the output, so it also catches a file that could not be opened.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    std::printf("%s: %zu faces, %zu markers\n", path.c_str(), faces.size(), markers.size());
    return true;
}

// Every sample castle look at each level shape of the sample castle levels
// ("CST_A", then the taller "CST_B"): towers (B) at both ends, wall runs (C)
// and the gate (A) between. The markers put the cannons and unit places on
// the simulation's cannon cells, rows 1, 8, 12 and 20 before the castle's
// row, 4 or 5 cells high, whatever the look.
bool writeCastleModels(const std::string& dir, std::string& error) {
    // Depth of one field row in units, about 20.45.
    const float d = 225.f / 11.f;
    auto marker = [d](const std::string& header, int n, float h) {
        // The middle of row n. For row 2 and height 4 this is 1.5 rows or 30.68 units, which puts
        // the marker at x -59.32 and y 240 + 30.68 = 270.68. The depth moves the point both
        // sideways and up, and each cell of height is 60 units.
        const float f = static_cast<float>(n) - 0.5f;
        return PlaneMarker{header + std::to_string(n), f * d - 90.f, h * 60.f + f * d};
    };
    // The marks do not depend on the level: a taller shape raises the face alone, and cannons and
    // units stay on their cells.
    const std::vector<PlaneMarker> towerMarks = {marker("#can", 2, 4.f), marker("#unt", 2, 4.f), {"#flA", -40.f, 300.f}};
    const std::vector<PlaneMarker> gateMarks = {marker("#can", 7, 5.f), marker("#can", 3, 5.f), marker("#unt", 7, 5.f),
                                                marker("#unt", 3, 5.f), {"#flB", -40.f, 280.f}};
    struct LevelShape {
        const char* name;
        float raise;
    };
    // Each look yields five files: one wall run, and a tower and a gate for each of the two
    // levels.
    for (const CastleLook& look : castleLooks()) {
        const std::string base = std::string("CSL_") + look.name;
        // Must match the frame names made in castleSheet. They are kept in named strings because
        // the faces below hold pointers into them.
        const std::string tower = base + "_tower_RED", wall = base + "_wall", gateFrame = base + "_gate";
        // The wall run has no level in its name and no markers, so it is written once per look,
        // outside the level loop.
        if (!writePlaneModel(dir, "CSL_C_" + std::string(look.name) + ".pobj",
                             {{wall.c_str(), -150.f, -70.f, 70.f, 230.f, 0.f}}, {}, error))
            return false;
        for (const LevelShape& level : {LevelShape{"CST_A", 0.f}, LevelShape{"CST_B", 40.f}}) {
            const std::string suffix = std::string("_") + look.name + "_" + level.name + ".pobj";
            // The second write is skipped if the first fails, so `error` still tells of the file
            // that went wrong.
            if (!writePlaneModel(dir, "CSL_B" + suffix, {{tower.c_str(), -150.f, -60.f, 70.f, 300.f + level.raise, 0.f}},
                                 towerMarks, error) ||
                !writePlaneModel(dir, "CSL_A" + suffix,
                                 {{gateFrame.c_str(), -170.f, -100.f, 90.f, 280.f + level.raise, 0.f}}, gateMarks, error))
                return false;
        }
    }
    return true;
}

bool writeBuildingArt(const std::string& dir, std::string& error) {
    // The loop keeps the returned list alive until it ends. Sheets come first, then the models
    // that name their frames; a failure stops the run and leaves the files already written in
    // place.
    for (NamedSheet& sheet : buildingSheets()) {
        if (!tools::writeSpriteSheet(dir, sheet.base, sheet.frames, kSheetWidth, error)) return false;
    }
    for (const tools::ModelDef& model : objectModels()) {
        if (!tools::writeModel(dir, model, error)) return false;
    }
    return writeCastleModels(dir, error);
}

void usage(FILE* out) {
    // The file names are typed by hand here, so a new castle look or sheet has to be added to this
    // text as well.
    std::fprintf(out,
                 "usage: field_sheets [--out DIR]\n"
                 "  Draws the sample sheet of the battle field pictures, DIR/bf_field.plist and\n"
                 "  DIR/bf_field.png, the sheets of the buildings and field objects (CSL_wood,\n"
                 "  CSL_stone, CSL_BGCSL_1 to CSL_BGCSL_5, ETC, MAP_desert, MAP_ice,\n"
                 "  map_objects), the compositions of the base and\n"
                 "  forest models (map_objects_bass*.json, map_objects_forest.json) and the\n"
                 "  plane models of the sample castles (CSL_*.pobj) (DIR: the current\n"
                 "  folder by default; it must exist).\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    // Zero or more is an exit code to return at once; a negative status lets the drawing start.
    if (const int status = toolargs::readOutFolder(argc, argv, "field_sheets", usage, out); status >= 0) return status;
    std::vector<tools::SheetFrame> sheet = frames();
    std::string error;
    // The buildings are drawn only after the field sheet has been written, and `error` holds the
    // message of whichever step failed.
    if (!tools::writeSpriteSheet(out, "bf_field", sheet, kSheetWidth, error) || !writeBuildingArt(out, error)) {
        std::fprintf(stderr, "field_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
