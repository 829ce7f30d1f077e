// screen_sheets: draws the sample pictures the screens ask for beyond the
// town's buildings and the battle field: the town's animation sheet
// (CST_anim0: smoke puffs and sparkles), the menu sheet (MENU01: the player
// and unit-change marks of the menus, the red and blue count badges, the
// messages' red swirls), the
// raid's sheet (subdue_1: its title plate and background), the time icon
// (ui_common_icon_time.png), the task window's claim buttons (btn_green.png,
// btn_gray.png), and the sheet "screen_models" with the
// compositions of the food storage's condition flag (FOOD_cond), the farm's
// event decoration (EVT_DECO), the archer with its arrows (ARC), the
// knight (KNT), the castle cannon (CAN), the mandrake with its ripple (MND), the thunder god with his strikes (ZUS) and the food floor (FTO);
// the treasure hunt's field pictures (th_field: a meadow, a desert and an ice field);
// and the items' pictures (item_models, the model ITEM).
//
// Each picture is a few flat shapes and gradients of our own, in the town's
// colours, with words from a free font where a picture carries words.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/PngCodec.h"
#include "tools/ModelWriter.h"
#include "tools/SheetPaint.h"
#include "tools/SheetWords.h"
#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

constexpr int kSheetWidth = 512;

using tools::mix;
using tools::Rgba;
using tools::Shader;

const Rgba kClear{0, 0, 0, 0};

Rgba shade(const Rgba& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

float len(float x, float y) { return std::sqrt(x * x + y * y); }

// A soft round puff, brightest in its middle.
Shader puff(Rgba c) {
    return [=](float u, float v, int, int) {
        const float d = len(u - 0.5f, v - 0.5f) * 2.f;
        if (d > 1.f) return kClear;
        return Rgba{c.r, c.g, c.b, c.a * (1.f - d * d)};
    };
}

// A four-pointed sparkle.
Shader sparkle(Rgba c) {
    return [=](float u, float v, int, int) {
        const float x = std::fabs(u - 0.5f) * 2.f, y = std::fabs(v - 0.5f) * 2.f;
        const float star = x * y * 12.f + x + y;
        if (star > 1.f) return kClear;
        return Rgba{c.r, c.g, c.b, 1.f - star};
    };
}

// A round plate lit from above with a dark rim: the menus' marks stand on it.
Rgba plate(float u, float v, Rgba fill) {
    const float d = len(u - 0.5f, v - 0.5f) * 2.f;
    if (d > 1.f) return kClear;
    if (d > 0.86f) return shade(fill, 0.45f);
    return mix(shade(fill, 0.8f), mix(fill, Rgba{1, 1, 1, 1}, 0.25f), v);
}

// A person's bust (head and shoulders) centred at cx, in white.
bool bust(float u, float v, float cx, float size) {
    const float head = len((u - cx) / size, (v - 0.62f) / size);
    if (head < 0.17f) return true;
    const float shoulders = len((u - cx) / (size * 1.6f), (v - 0.28f) / size);
    return shoulders < 0.22f && v > 0.22f && v < 0.45f;
}

Shader playerMark(int players) {
    return [=](float u, float v, int, int) {
        const Rgba c = plate(u, v, players == 1 ? Rgba{0.2f, 0.5f, 0.9f, 1} : Rgba{0.9f, 0.45f, 0.15f, 1});
        if (c.a == 0.f) return c;
        const bool figure = players == 1 ? bust(u, v, 0.5f, 1.f) : bust(u, v, 0.36f, 0.8f) || bust(u, v, 0.64f, 0.8f);
        return figure ? Rgba{1, 1, 1, 1} : c;
    };
}

// Two arrows chasing each other round the plate: a unit swapped for another.
Shader unitChangeMark() {
    return [](float u, float v, int, int) {
        const Rgba c = plate(u, v, Rgba{0.25f, 0.65f, 0.3f, 1});
        if (c.a == 0.f) return c;
        const float dx = u - 0.5f, dy = v - 0.5f, d = len(dx, dy);
        const float angle = std::atan2(dy, dx);
        const bool ring = d > 0.2f && d < 0.3f && std::fmod(angle + 6.2832f, 3.1416f) > 0.5f;
        // The arrow heads at the ends of both arcs.
        const float hx = 0.5f + 0.25f * std::cos(0.5f), hy = 0.5f + 0.25f * std::sin(0.5f);
        const bool headA = len(u - hx, v - hy) < 0.09f, headB = len(u - (1.f - hx), v - (1.f - hy)) < 0.09f;
        return ring || headA || headB ? Rgba{1, 1, 1, 1} : c;
    };
}

// Two crossed swords: a battle to fight.
Shader attackMark() {
    return [](float u, float v, int, int) {
        const Rgba c = plate(u, v, Rgba{0.8f, 0.2f, 0.15f, 1});
        if (c.a == 0.f) return c;
        for (float dir : {1.f, -1.f}) {
            const float x = (u - 0.5f) * dir, y = v - 0.5f;
            const float along = (x + y) * 0.7071f, across = std::fabs(x - y) * 0.7071f;
            if (along > -0.3f && along < 0.28f && across < 0.045f) return Rgba{0.95f, 0.95f, 1.f, 1};
            if (std::fabs(along + 0.18f) < 0.03f && across < 0.13f) return Rgba{0.9f, 0.75f, 0.2f, 1};
        }
        return c;
    };
}

// A count badge: a disc with a white rim.
Shader countBadge(Rgba fill) {
    return [=](float u, float v, int, int) {
        const float d = len(u - 0.5f, v - 0.5f) * 2.f;
        if (d > 1.f) return kClear;
        if (d > 0.8f) return Rgba{1, 1, 1, 1};
        return mix(shade(fill, 0.8f), fill, v);
    };
}

// The red swirl a dialog's message wears at each end: a red disc whose
// lighter arm winds in to its centre.
Shader vortexMark() {
    return [](float u, float v, int, int) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float d = len(x, y) * 2.f;
        if (d > 1.f) return kClear;
        const Rgba red{0.85f, 0.12f, 0.1f, 1};
        const float turn = std::fmod(std::atan2(y, x) / 6.2832f + 2.f - d * 1.5f, 1.f);
        return turn < 0.3f ? Rgba{1.f, 0.55f, 0.45f, 1} : d > 0.82f ? shade(red, 0.7f) : red;
    };
}

// A clock face with its hands at ten past ten.
Shader clockFace() {
    return [](float u, float v, int, int) {
        const float dx = u - 0.5f, dy = v - 0.5f, d = len(dx, dy) * 2.f;
        if (d > 1.f) return kClear;
        if (d > 0.8f) return Rgba{0.55f, 0.38f, 0.16f, 1};
        const Rgba face{0.98f, 0.95f, 0.86f, 1}, hand{0.2f, 0.15f, 0.1f, 1};
        auto onHand = [&](float angle, float length, float width) {
            const float ax = std::cos(angle), ay = std::sin(angle);
            const float along = dx * ax + dy * ay, across = std::fabs(-dx * ay + dy * ax);
            return along > -0.02f && along < length && across < width;
        };
        if (onHand(1.0472f, 0.3f, 0.03f) || onHand(2.618f, 0.22f, 0.04f) || d < 0.1f) return hand;
        for (int h = 0; h < 12; ++h) {
            const float a = h * 0.5236f;
            if (len(dx - 0.33f * std::cos(a), dy - 0.33f * std::sin(a)) < 0.025f) return hand;
        }
        return face;
    };
}

// A banner plate with a gold edge (the raid's title).
Shader titlePlate() {
    return [](float u, float v, int, int) {
        const float edge = std::min({u, 1.f - u, v, 1.f - v});
        if (edge < 0.04f) return Rgba{0.85f, 0.68f, 0.2f, 1};
        return mix(Rgba{0.35f, 0.08f, 0.08f, 1}, Rgba{0.6f, 0.15f, 0.12f, 1}, v);
    };
}

// A plain button face, lighter at the top, with a darker rim (the task
// window's claim buttons).
Shader buttonFace(Rgba c) {
    return [=](float u, float v, int, int) {
        const float edge = std::min({u, 1.f - u, v, 1.f - v});
        if (edge < 0.06f) return shade(c, 0.6f);
        return mix(shade(c, 0.85f), shade(c, 1.1f), v);
    };
}

// A dusky sky over dark hills with a red moon (the raid's background).
Shader raidBack() {
    return [](float u, float v, int, int) {
        const float hill = 0.3f + 0.08f * std::sin(u * 7.f) + 0.04f * std::sin(u * 19.f);
        if (v < hill) return mix(Rgba{0.1f, 0.08f, 0.12f, 1}, Rgba{0.2f, 0.15f, 0.2f, 1}, v / hill);
        if (len((u - 0.72f) * 1.8f, v - 0.72f) < 0.1f) return Rgba{0.9f, 0.35f, 0.25f, 1};
        return mix(Rgba{0.45f, 0.2f, 0.3f, 1}, Rgba{0.12f, 0.1f, 0.3f, 1}, (v - hill) / (1.f - hill));
    };
}

// A little flag on a pole (the food storage's condition).
Shader conditionFlag() {
    return [](float u, float v, int, int) {
        if (u < 0.14f && u > 0.06f) return Rgba{0.45f, 0.3f, 0.15f, 1};
        const float wave = 0.04f * std::sin(u * 9.f);
        if (u >= 0.14f && v > 0.55f + wave && v < 0.95f + wave && u < 0.95f) return Rgba{0.95f, 0.8f, 0.2f, 1};
        return kClear;
    };
}

// A scarecrow with a straw hat (the farm's event decoration).
Shader scarecrow() {
    return [](float u, float v, int, int) {
        if (std::fabs(u - 0.5f) < 0.04f && v < 0.7f) return Rgba{0.45f, 0.3f, 0.15f, 1};
        if (std::fabs(v - 0.55f) < 0.035f && std::fabs(u - 0.5f) < 0.4f) return Rgba{0.45f, 0.3f, 0.15f, 1};
        if (std::fabs(u - 0.5f) < 0.16f && v > 0.32f && v < 0.6f) return Rgba{0.3f, 0.45f, 0.7f, 1};
        if (len(u - 0.5f, v - 0.72f) < 0.1f) return Rgba{0.95f, 0.88f, 0.7f, 1};
        if (std::fabs(v - 0.8f) < 0.025f && std::fabs(u - 0.5f) < 0.22f) return Rgba{0.9f, 0.75f, 0.3f, 1};
        if (v > 0.8f && v < 0.9f && std::fabs(u - 0.5f) < 0.1f) return Rgba{0.9f, 0.75f, 0.3f, 1};
        return kClear;
    };
}

// A standing figure in a coat of its colour with a cap (as the town's people).
Shader figure(Rgba coat, Rgba cap) {
    const Rgba skin{0.96f, 0.8f, 0.66f, 1}, legs{0.25f, 0.22f, 0.2f, 1};
    return [=](float u, float v, int, int) {
        const float head = len((u - 0.5f) / 0.26f, (v - 0.8f) / 0.14f);
        if (head <= 1.f) return v > 0.86f ? cap : skin;
        if (v < 0.14f) return std::fabs(u - 0.5f) > 0.06f && std::fabs(u - 0.5f) < 0.24f ? legs : kClear;
        const float half = 0.4f - 0.12f * (v - 0.14f) / 0.5f;
        if (v < 0.64f && std::fabs(u - 0.5f) < half) return std::fabs(u - 0.5f) > half - 0.06f ? shade(coat, 0.7f) : coat;
        return kClear;
    };
}

// An arrow flying to the right: shaft, head and feathers.
Shader arrow(Rgba feather) {
    return [=](float u, float v, int, int) {
        const float dy = std::fabs(v - 0.5f);
        if (u > 0.8f && dy < (1.f - u) * 1.6f) return Rgba{0.6f, 0.62f, 0.66f, 1};
        if (u < 0.22f && dy < 0.3f && dy > 0.08f - 0.05f * u) return feather;
        if (dy < 0.08f && u < 0.85f) return Rgba{0.55f, 0.38f, 0.2f, 1};
        return kClear;
    };
}

// The tutorial's pointer: a thick arrow pointing down, its tip at the bottom
// centre, yellow with a dark rim so it reads on any button.
Shader pointer(Rgba fill) {
    return [=](float u, float v, int, int) {
        const float dx = std::fabs(u - 0.5f);
        const bool head = v < 0.5f && dx < v * 0.9f + 0.02f;
        const bool shaft = v >= 0.48f && v < 0.98f && dx < 0.2f;
        if (!head && !shaft) return kClear;
        const bool rim = head ? (dx > v * 0.9f - 0.07f || v < 0.06f) : (dx > 0.14f || v > 0.93f);
        return rim ? Rgba{0.25f, 0.15f, 0.05f, 1} : fill;
    };
}

// A zigzag lightning bolt.
Shader bolt() {
    return [](float u, float v, int, int) {
        const float zig = 0.5f + 0.22f * (std::fmod(v * 3.f, 1.f) < 0.5f ? std::fmod(v * 3.f, 1.f) : 1.f - std::fmod(v * 3.f, 1.f)) * 2.f - 0.22f;
        const float d = std::fabs(u - zig);
        if (d < 0.06f) return Rgba{1, 1, 0.85f, 1};
        if (d < 0.14f) return Rgba{1.f, 0.85f, 0.2f, 0.8f};
        return kClear;
    };
}

// A plate of food: rice balls on a round dish.
Shader foodPlate() {
    return [](float u, float v, int, int) {
        const float dish = len((u - 0.5f) / 0.48f, (v - 0.3f) / 0.2f);
        for (float cx : {0.32f, 0.5f, 0.68f})
            if (len((u - cx) / 0.12f, (v - 0.5f) / 0.16f) < 1.f) return v < 0.42f ? Rgba{0.1f, 0.2f, 0.1f, 1} : Rgba{1, 1, 0.97f, 1};
        if (dish < 1.f) return dish > 0.85f ? Rgba{0.5f, 0.3f, 0.2f, 1} : Rgba{0.9f, 0.85f, 0.75f, 1};
        return kClear;
    };
}

// A mandrake: a leafy top over a root with a face.
Shader mandrake() {
    return [](float u, float v, int, int) {
        const float body = len((u - 0.5f) / 0.3f, (v - 0.35f) / 0.33f);
        if (body < 1.f) {
            if (len(u - 0.4f, v - 0.42f) < 0.04f || len(u - 0.6f, v - 0.42f) < 0.04f) return Rgba{0.15f, 0.1f, 0.05f, 1};
            return Rgba{0.85f, 0.7f, 0.5f, 1};
        }
        for (float cx : {0.35f, 0.5f, 0.65f})
            if (len((u - cx) / 0.08f, (v - 0.82f) / 0.16f) < 1.f) return Rgba{0.3f, 0.65f, 0.25f, 1};
        return kClear;
    };
}

// The castle cannon on its wall: a dark barrel aimed to the right over a wooden carriage and wheel.
Shader cannon() {
    return [](float u, float v, int, int) {
        if (len((u - 0.4f) / 0.2f, (v - 0.2f) / 0.2f) < 1.f) {
            const bool rim = len((u - 0.4f) / 0.2f, (v - 0.2f) / 0.2f) > 0.7f;
            return rim ? Rgba{0.35f, 0.22f, 0.1f, 1} : Rgba{0.6f, 0.42f, 0.22f, 1};
        }
        const float along = (u - 0.15f) * 0.8f + (v - 0.35f) * 0.6f;
        const float across = -(u - 0.15f) * 0.6f + (v - 0.35f) * 0.8f;
        if (along > 0.f && along < 0.8f && std::fabs(across) < 0.14f - 0.05f * along) {
            if (along > 0.74f) return Rgba{0.1f, 0.1f, 0.12f, 1};
            return mix(Rgba{0.18f, 0.2f, 0.24f, 1}, Rgba{0.45f, 0.48f, 0.55f, 1}, 0.5f + across * 3.f);
        }
        if (v < 0.3f && u > 0.1f && u < 0.8f) return Rgba{0.5f, 0.33f, 0.16f, 1};
        return kClear;
    };
}

// A ring on the ground (the food floor's cursor).
Shader groundRing(Rgba c) {
    return [=](float u, float v, int, int) {
        const float d = len((u - 0.5f) * 2.f, (v - 0.5f) * 4.f);
        return d > 0.8f && d < 1.f ? c : kClear;
    };
}

bool writePng(const std::string& dir, const std::string& name, const tools::SheetFrame& f, std::string& error) {
    std::vector<uint8_t> png;
    if (!engine::encodePng(f.pixels.data(), f.w, f.h, true, png, error)) return false;
    const std::string path = dir + "/" + name;
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

// An item's small icon: a coin with a dark rim, or a cut gem for rubies.
Shader itemMark(Rgba fill, bool gem) {
    return [=](float u, float v, int, int) {
        const float x = std::fabs(u - 0.5f) * 2.f, y = std::fabs(v - 0.5f) * 2.f;
        const float d = gem ? x + y : len(x, y);
        if (d > 1.f) return kClear;
        if (d > 0.82f) return shade(fill, 0.45f);
        return mix(shade(fill, 0.75f), fill, gem ? 1.f - x : v);
    };
}

// A ranking tab's icon: a plate with a podium of `steps` white blocks.
Shader rankMark(Rgba fill, int steps) {
    return [=](float u, float v, int, int) {
        const Rgba c = plate(u, v, fill);
        if (c.a == 0.f) return c;
        const float left = 0.5f - 0.12f * static_cast<float>(steps);
        const int step = static_cast<int>((u - left) / 0.24f);
        if (u < left || step < 0 || step >= steps) return c;
        const float height = 0.2f + 0.14f * static_cast<float>(step == steps / 2 ? steps : step + 1);
        return v > 0.22f && v < 0.22f + height && std::fmod(u - left, 0.24f) > 0.03f ? Rgba{1, 1, 1, 1} : c;
    };
}

bool writeTownAnimations(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame("CST_smoke01", 32, 32, puff({0.85f, 0.85f, 0.85f, 0.9f})));
    frames.push_back(tools::paintFrame("CST_smoke02", 44, 44, puff({0.8f, 0.8f, 0.82f, 0.75f})));
    frames.push_back(tools::paintFrame("CST_smoke03", 56, 56, puff({0.75f, 0.75f, 0.78f, 0.55f})));
    frames.push_back(tools::paintFrame("CST_sparkle01", 32, 32, sparkle({1.f, 0.95f, 0.6f, 1})));
    return tools::writeSpriteSheet(dir, "CST_anim0", frames, kSheetWidth, error);
}

bool writeMenuMarks(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame("ui_icon_mc_player01", 48, 48, playerMark(1)));
    frames.push_back(tools::paintFrame("ui_icon_mc_player02", 48, 48, playerMark(2)));
    frames.push_back(tools::paintFrame("ui_icon_mc_unitChange", 48, 48, unitChangeMark()));
    frames.push_back(tools::paintFrame("ui_icon_mc_atk", 48, 48, attackMark()));
    frames.push_back(tools::paintFrame("ui_icon_mc_ruby", 48, 48, itemMark({0.1f, 0.65f, 1.f, 1}, true)));
    // The task window's title and tab icons.
    frames.push_back(tools::paintFrame("ui_icon_mc_topics", 48, 48, itemMark({0.95f, 0.75f, 0.2f, 1}, false)));
    frames.push_back(tools::paintFrame("tab_topics_news", 48, 48, itemMark({0.9f, 0.35f, 0.55f, 1}, false)));
    frames.push_back(tools::paintFrame("tab_topics_update", 48, 48, itemMark({0.3f, 0.75f, 0.35f, 1}, false)));
    frames.push_back(tools::paintFrame("tab_topics_campaign", 48, 48, itemMark({0.95f, 0.55f, 0.15f, 1}, true)));
    // The ranking window's title and tab icons.
    const struct {
        const char* name;
        Rgba fill;
        int steps;
    } ranking[] = {{"ui_icon_mc_ranking", {0.85f, 0.65f, 0.15f, 1}, 3}, {"tab_ranking_single", {0.2f, 0.5f, 0.9f, 1}, 1},
                   {"tab_ranking_double", {0.9f, 0.45f, 0.15f, 1}, 2}, {"tab_ranking_trio", {0.75f, 0.3f, 0.75f, 1}, 3},
                   {"tab_ranking_chat", {0.25f, 0.7f, 0.45f, 1}, 2}, {"tab_ranking_friend", {0.95f, 0.5f, 0.6f, 1}, 2},
                   {"tab_ranking_defense", {0.45f, 0.5f, 0.6f, 1}, 3}, {"tab_ranking_tsuyop", {0.9f, 0.25f, 0.2f, 1}, 1},
                   {"tab_ranking_chara", {0.3f, 0.65f, 0.8f, 1}, 1}};
    for (const auto& r : ranking) frames.push_back(tools::paintFrame(r.name, 48, 48, rankMark(r.fill, r.steps)));
    // The battle report window's title and tab icons.
    frames.push_back(tools::paintFrame("ui_icon_mc_bbs", 48, 48, itemMark({0.7f, 0.5f, 0.3f, 1}, false)));
    frames.push_back(tools::paintFrame("ui_icon_mc_shield", 48, 48, itemMark({0.35f, 0.55f, 0.95f, 1}, true)));
    frames.push_back(tools::paintFrame("ui_icon_mc_tower", 48, 48, itemMark({0.85f, 0.3f, 0.25f, 1}, false)));
    frames.push_back(tools::paintFrame("ui_icon_mc_collabo", 48, 48, itemMark({0.95f, 0.8f, 0.2f, 1}, true)));
    frames.push_back(tools::paintFrame("ui_icon_mc_skill", 48, 48, itemMark({0.4f, 0.85f, 0.5f, 1}, false)));
    frames.push_back(tools::paintFrame("nc_cmn_red_badge", 36, 36, countBadge({0.9f, 0.12f, 0.1f, 1})));
    frames.push_back(tools::paintFrame("nc_cmn_blue_badge", 36, 36, countBadge({0.15f, 0.35f, 0.9f, 1})));
    // The marks at both ends of a dialog's red message.
    frames.push_back(tools::paintFrame("ui_icon_txtMark_red_25px", 25, 25, vortexMark()));
    return tools::writeSpriteSheet(dir, "MENU01", frames, kSheetWidth, error);
}

// The league classes' emblems the ranking window loads with its sheets.
bool writeClassEmblems(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    const Rgba fills[] = {{0.6f, 0.4f, 0.25f, 1}, {0.7f, 0.72f, 0.78f, 1}, {0.95f, 0.78f, 0.2f, 1}, {0.55f, 0.85f, 0.95f, 1}};
    for (int i = 0; i < 4; ++i)
        frames.push_back(tools::paintFrame("ui_class_emblem_" + std::to_string(i + 1), 64, 64, itemMark(fills[i], true)));
    return tools::writeSpriteSheet(dir, "ui_class_emblem", frames, kSheetWidth, error);
}

// The league class-up presentation's model "ui_class_icon": the class
// emblem standing, popping in and looping, and the light behind the rank.
bool writeClassIconModel(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame("cls_emblem", 72, 72, itemMark({0.95f, 0.78f, 0.2f, 1}, true)));
    frames.push_back(tools::paintFrame("cls_light", 120, 120, sparkle({1.f, 0.95f, 0.6f, 0.8f})));
    if (!tools::writeSpriteSheet(dir, "ui_class_icon", frames, kSheetWidth, error)) return false;
    const tools::ModelDef model{"ui_class_icon",
                                {{"std", "cls_emblem", 20, 0, nullptr, false},
                                 {"act_start", "cls_emblem", 24, 1, nullptr, false},
                                 {"act_loop", "cls_emblem", 40, 1, nullptr, false},
                                 {"ranking_light", "cls_light", 30, 3, nullptr, false}}};
    return tools::writeModel(dir, model, error);
}

// The festival windows' marks: the medals of ranks 1 to 3 and the small
// icons of a ranking plate (umap, castle level, units). The events icon and
// the ranking tabs are the menu sheet's.
bool writeFestivalMarks(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame("fes_rank_1", 44, 44, itemMark({1.f, 0.82f, 0.15f, 1}, false)));
    frames.push_back(tools::paintFrame("fes_rank_2", 44, 44, itemMark({0.78f, 0.8f, 0.85f, 1}, false)));
    frames.push_back(tools::paintFrame("fes_rank_3", 44, 44, itemMark({0.8f, 0.5f, 0.25f, 1}, false)));
    frames.push_back(tools::paintFrame("fes_icon_umap", 28, 28, itemMark({0.55f, 0.35f, 0.9f, 1}, true)));
    frames.push_back(tools::paintFrame("fes_icon_castle", 28, 28, itemMark({0.6f, 0.45f, 0.3f, 1}, false)));
    frames.push_back(tools::paintFrame("fes_icon_unit", 28, 28, itemMark({0.3f, 0.75f, 0.35f, 1}, false)));
    return tools::writeSpriteSheet(dir, "fes_marks", frames, kSheetWidth, error);
}

// The icons the price labels and the shortage dialogs show beside an amount
// ("miniIconTex" of the item table): keen, food, rubies, castle points,
// tickets, dragon medals, rare equipment coupons, kibidango and exchange coins,
// and those of the present box's equipment set and exchange item.
bool writeItemIcons(const std::string& dir, std::string& error) {
    struct Icon {
        const char* name;
        Rgba colour;
        bool gem;
    };
    const Icon icons[] = {
        {"icon_item_1", {0.98f, 0.8f, 0.15f, 1}, false},  {"icon_item_2", {0.95f, 0.45f, 0.1f, 1}, false},
        {"icon_item_5", {0.1f, 0.65f, 1.f, 1}, true},     {"icon_item_6", {0.1f, 0.65f, 1.f, 1}, true},
        {"icon_item_7", {0.55f, 0.35f, 0.9f, 1}, false},  {"icon_item_8", {0.3f, 0.75f, 0.4f, 1}, false},
        {"icon_item_9", {0.4f, 0.8f, 0.8f, 1}, false},    {"icon_item_10", {0.2f, 0.55f, 0.35f, 1}, false},
        {"icon_item_11", {0.85f, 0.2f, 0.2f, 1}, false},  {"icon_item_20", {0.9f, 0.9f, 0.95f, 1}, false},
        {"icon_item_27", {0.6f, 0.3f, 0.2f, 1}, false},   {"icon_item_28", {0.45f, 0.2f, 0.15f, 1}, false},
        {"icon_item_36", {0.95f, 0.7f, 0.3f, 1}, false},  {"icon_item_40", {0.95f, 0.85f, 0.7f, 1}, false},
        {"icon_item_42", {0.8f, 0.55f, 0.2f, 1}, false},
        // The treasure ticket.
        {"icon_item_47", {0.85f, 0.35f, 0.6f, 1}, false},
        // The badge exchange's coin.
        {"icon_item_100", {0.95f, 0.75f, 0.1f, 1}, false},
        // A present's equipment set and exchange item ("miniIconTex" of their tables).
        {"icon_set_1", {0.7f, 0.7f, 0.8f, 1}, false},
        {"icon_exch_1", {0.35f, 0.85f, 0.6f, 1}, true},
    };
    std::vector<tools::SheetFrame> frames;
    for (const Icon& icon : icons) frames.push_back(tools::paintFrame(icon.name, 32, 32, itemMark(icon.colour, icon.gem)));
    return tools::writeSpriteSheet(dir, "item_icons", frames, kSheetWidth, error);
}

// The invitation window's reward icons, one file per award kind: coins
// (1), rubies (5), dragon medals (11) and the rainbow coupon (20).
bool writeInviteIcons(const std::string& dir, std::string& error) {
    return writePng(dir, "invite_icon_jinbi.png", tools::paintFrame("jinbi", 40, 40, itemMark({0.98f, 0.8f, 0.15f, 1}, false)),
                    error) &&
           writePng(dir, "invite_icon_zuanshi.png",
                    tools::paintFrame("zuanshi", 40, 40, itemMark({0.1f, 0.65f, 1.f, 1}, true)), error) &&
           writePng(dir, "invite_icon_longbi.png",
                    tools::paintFrame("longbi", 40, 40, itemMark({0.85f, 0.2f, 0.2f, 1}, false)), error) &&
           writePng(dir, "invite_icon_caihong.png",
                    tools::paintFrame("caihong", 40, 40, itemMark({0.75f, 0.45f, 0.95f, 1}, true)), error);
}

bool writeRaidSheet(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame("subdue_title_1", 320, 64, titlePlate()));
    tools::WordsStyle words;
    words.fontFile = tools::kCjkFontFile;
    words.size = 30.f;
    words.fill = engine::Color3B(255, 236, 160);
    tools::drawWords("RAID", frames.back(), words);
    frames.push_back(tools::paintFrame("subdue_bg_1", 480, 320, raidBack()));
    return tools::writeSpriteSheet(dir, "subdue_1", frames, kSheetWidth, error);
}

// A treasure field: sky over a ground of its colour, a hill and a flag where the treasure lies.
Shader treasureField(Rgba ground, Rgba hill) {
    return [=](float u, float v, int, int) {
        if (u < 0.02f || u > 0.98f || v < 0.03f || v > 0.97f) return Rgba{0.35f, 0.25f, 0.12f, 1};
        const float ridge = 0.45f + 0.18f * std::sin(u * 5.f + 1.f);
        if (v > ridge) return mix(Rgba{0.75f, 0.88f, 1.f, 1}, Rgba{0.45f, 0.7f, 0.95f, 1}, (v - ridge) / (1.f - ridge));
        const float dx = u - 0.7f, dy = v - ridge;
        if (std::fabs(dx) < 0.012f && dy > -0.02f && dy < 0.0f) return Rgba{0.3f, 0.2f, 0.1f, 1};
        const bool flag = dx > 0.f && dx < 0.08f && v > ridge - 0.02f && v < ridge + 0.1f && v < ridge + 0.1f - dx;
        if (flag) return Rgba{0.9f, 0.2f, 0.2f, 1};
        return mix(shade(ground, 0.7f), v > ridge * 0.6f ? hill : ground, v / ridge);
    };
}

bool writeTreasureFields(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame("field_1", 220, 140, treasureField({0.35f, 0.7f, 0.3f, 1}, {0.5f, 0.8f, 0.4f, 1})));
    frames.push_back(tools::paintFrame("field_2", 220, 140, treasureField({0.9f, 0.75f, 0.4f, 1}, {0.95f, 0.85f, 0.55f, 1})));
    frames.push_back(tools::paintFrame("field_3", 220, 140, treasureField({0.8f, 0.9f, 0.98f, 1}, {0.95f, 0.97f, 1.f, 1})));
    return tools::writeSpriteSheet(dir, "th_field", frames, kSheetWidth, error);
}

// The compositions on the sheet "screen_models", one model file each.
bool writeModels(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame("scr_cond_flag", 40, 48, conditionFlag()));
    frames.push_back(tools::paintFrame("scr_scarecrow", 56, 72, scarecrow()));
    frames.push_back(tools::paintFrame("scr_archer", 40, 72, figure({0.3f, 0.55f, 0.3f, 1}, {0.55f, 0.4f, 0.2f, 1})));
    frames.push_back(tools::paintFrame("scr_arrow", 48, 12, arrow({0.95f, 0.95f, 0.95f, 1})));
    frames.push_back(tools::paintFrame("scr_arrow_e", 48, 12, arrow({0.9f, 0.25f, 0.2f, 1})));
    frames.push_back(tools::paintFrame("scr_knight", 44, 76, figure({0.62f, 0.65f, 0.72f, 1}, {0.35f, 0.38f, 0.45f, 1})));
    frames.push_back(tools::paintFrame("scr_mandrake", 44, 60, mandrake()));
    frames.push_back(tools::paintFrame("scr_zeus", 48, 84, figure({0.95f, 0.95f, 0.9f, 1}, {0.95f, 0.8f, 0.2f, 1})));
    frames.push_back(tools::paintFrame("scr_bolt", 40, 120, bolt()));
    frames.push_back(tools::paintFrame("scr_food", 64, 40, foodPlate()));
    frames.push_back(tools::paintFrame("scr_ring", 80, 40, groundRing({0.3f, 0.6f, 1.f, 0.9f})));
    frames.push_back(tools::paintFrame("scr_ring_e", 80, 40, groundRing({1.f, 0.35f, 0.3f, 0.9f})));
    frames.push_back(tools::paintFrame("scr_cyq", 90, 150, figure({0.95f, 0.5f, 0.65f, 1}, {0.55f, 0.3f, 0.15f, 1})));
    frames.push_back(tools::paintFrame("scr_crs_tap", 48, 64, pointer({1.f, 0.85f, 0.2f, 1})));
    frames.push_back(tools::paintFrame("scr_crs_arrow", 48, 64, pointer({0.4f, 0.85f, 1.f, 1})));
    frames.push_back(tools::paintFrame("scr_cannon", 64, 48, cannon()));
    if (!tools::writeSpriteSheet(dir, "screen_models", frames, kSheetWidth, error)) return false;
    using tools::AnmDef;
    using tools::ModelDef;
    auto unit = [](const char* file, const char* body, std::vector<AnmDef> extra) {
        ModelDef m{file, {}, {-20.f, 0.f, 40.f, 72.f}};
        m.anms = {{"std", body, 20, 0, "hpbar", false, 36.f, 0.f, 78.f}, {"walk", body, 20, 6, nullptr, false, 36.f},
                  {"atk", body, 12, 1, nullptr, false, 36.f},           {"dead", body, 16, 4, nullptr, false, 36.f},
                  {"shot_m", body, 12, 1, nullptr, false, 36.f}};
        for (const AnmDef& a : extra) m.anms.push_back(a);
        return m;
    };
    const std::vector<ModelDef> models = {
        {"food_cond", {{"CONFLG", "scr_cond_flag", 24, 6, nullptr, false, 24.f}}},
        {"evt_deco", {{"deco_farm", "scr_scarecrow", 40, 6, nullptr, false, 36.f}}},
        unit("btl_arc", "scr_archer",
             {{"eff_arrow", "scr_arrow", 8, 0, nullptr, false}, {"eff_arrow_a", "scr_arrow", 8, 0, nullptr, false},
              {"eff_arrow_b", "scr_arrow", 8, 0, nullptr, false}, {"eff_arrow_e", "scr_arrow_e", 8, 0, nullptr, false}}),
        unit("btl_knt", "scr_knight", {}),
        unit("btl_can", "scr_cannon", {}),
        unit("btl_mnd", "scr_mandrake", {{"eff_sk", "scr_ring", 16, 1, nullptr, false}}),
        unit("btl_zus", "scr_zeus",
             {{"eff01", "scr_bolt", 12, 3, nullptr, false, 60.f}, {"eff02", "scr_bolt", 12, 3, nullptr, false, 60.f},
              {"eff03", "scr_bolt", 12, 3, nullptr, false, 60.f}, {"eff04", "scr_ring", 12, 1, nullptr, false}}),
        {"btl_fto",
         {{"food", "scr_food", 20, 0, nullptr, false, 20.f}, {"food02", "scr_food", 12, 1, nullptr, false, 20.f},
          {"food03", "scr_food", 12, 3, nullptr, false, 20.f}, {"FTO_cursor01", "scr_ring", 20, 3, nullptr, false},
          {"FTO_cursor01B", "scr_ring_e", 20, 3, nullptr, false}}},
        // The tutorial's navigator and its cursors (the pointer's tip on the model's point).
        {"CYQ",
         {{"std", "scr_cyq", 30, 6, nullptr, false, 75.f}, {"smile", "scr_cyq", 20, 1, nullptr, false, 75.f},
          {"surprise", "scr_cyq", 16, 1, nullptr, false, 75.f}}},
        {"CRS",
         {{"tch", "scr_crs_tap", 20, 1, nullptr, false, 32.f}, {"arw", "scr_crs_arrow", 20, 1, nullptr, false, 32.f},
          {"swipe", "scr_crs_tap", 20, 2, nullptr, false, 32.f}}},
    };
    for (const ModelDef& m : models)
        if (!tools::writeModel(dir, m, error)) return false;
    return true;
}

// A challenge letter: an envelope of cream paper with its flap and a seal of
// the letter's metal.
Shader letter(Rgba seal) {
    return [=](float u, float v, int, int) {
        if (u < 0.06f || u > 0.94f || v < 0.2f || v > 0.8f) return kClear;
        const float flap = 0.8f - std::fabs(u - 0.5f) * 0.9f;
        if (len((u - 0.5f) * 1.5f, v - 0.47f) < 0.13f) return mix(shade(seal, 0.7f), seal, v);
        if (u < 0.09f || u > 0.91f || v < 0.23f || v > 0.77f) return Rgba{0.55f, 0.45f, 0.3f, 1};
        return v > flap ? Rgba{0.93f, 0.88f, 0.75f, 1} : Rgba{0.98f, 0.95f, 0.86f, 1};
    };
}

// The items' pictures of the dialogs and windows (model ITEM, "item_<id>"):
// a coin of the item's colour, and envelopes for the challenge letters.
bool writeItemModels(const std::string& dir, std::string& error) {
    struct Picture {
        int itemID;
        Rgba colour;
        bool envelope;
    };
    const Picture pictures[] = {
        {1, {0.98f, 0.8f, 0.15f, 1}, false},  {2, {0.95f, 0.45f, 0.1f, 1}, false}, {5, {0.1f, 0.65f, 1.f, 1}, false},
        {6, {0.1f, 0.65f, 1.f, 1}, false},    {7, {0.55f, 0.35f, 0.9f, 1}, false}, {8, {0.3f, 0.75f, 0.4f, 1}, false},
        {9, {0.4f, 0.8f, 0.8f, 1}, false},    {10, {0.2f, 0.55f, 0.35f, 1}, false}, {11, {0.85f, 0.2f, 0.2f, 1}, false},
        {16, {0.95f, 0.5f, 0.5f, 1}, false},  {17, {0.95f, 0.65f, 0.4f, 1}, false}, {18, {0.9f, 0.8f, 0.4f, 1}, false},
        {19, {0.6f, 0.8f, 0.95f, 1}, false},  {20, {0.9f, 0.9f, 0.95f, 1}, false}, {27, {0.6f, 0.3f, 0.2f, 1}, false},
        {28, {0.45f, 0.2f, 0.15f, 1}, false}, {36, {0.95f, 0.7f, 0.3f, 1}, false}, {40, {0.95f, 0.85f, 0.7f, 1}, false},
        {42, {0.8f, 0.55f, 0.2f, 1}, false},  {46, {0.7f, 0.5f, 0.3f, 1}, false},  {47, {0.85f, 0.35f, 0.6f, 1}, false},
        // The copper, silver and gold challenge letters.
        {56, {0.8f, 0.5f, 0.3f, 1}, true},    {57, {0.8f, 0.82f, 0.88f, 1}, true}, {58, {0.98f, 0.8f, 0.2f, 1}, true},
    };
    std::vector<tools::SheetFrame> frames;
    std::vector<std::string> names;
    for (const Picture& p : pictures) {
        names.push_back("item_" + std::to_string(p.itemID));
        const std::string frame = "itm_" + std::to_string(p.itemID);
        frames.push_back(p.envelope ? tools::paintFrame(frame.c_str(), 64, 64, letter(p.colour))
                                    : tools::paintFrame(frame.c_str(), 48, 48, itemMark(p.colour, false)));
    }
    if (!tools::writeSpriteSheet(dir, "item_models", frames, kSheetWidth, error)) return false;
    std::vector<std::string> layers;
    for (const Picture& p : pictures) layers.push_back("itm_" + std::to_string(p.itemID));
    tools::ModelDef model{"item_model", {}};
    for (std::size_t i = 0; i < names.size(); ++i)
        model.anms.push_back({names[i].c_str(), layers[i].c_str(), 20, 0, nullptr, false});
    return tools::writeModel(dir, model, error);
}

// The battle report plates' sheets: cos_report0 the raid plate's stars (won
// and not won) and the league plate's battle count ring with its rematch
// tag; cos_report1 the plates' stamp and their dividing line.
Shader star(Rgba fill) {
    return [=](float u, float v, int, int) {
        const float x = u - 0.5f, y = v - 0.5f;
        const float r = len(x, y) * 2.f;
        const float angle = std::atan2(y, x);
        const float edge = 0.55f + 0.45f * std::fabs(std::cos(angle * 2.5f + 1.5708f * 0.6f));
        if (r > edge) return kClear;
        return r > edge - 0.14f ? shade(fill, 0.5f) : mix(shade(fill, 0.85f), fill, v);
    };
}

bool writeReportSheets(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> first;
    first.push_back(tools::paintFrame("brep_star_on", 34, 34, star({1.f, 0.85f, 0.2f, 1})));
    first.push_back(tools::paintFrame("brep_star_off", 34, 34, star({0.35f, 0.35f, 0.38f, 0.9f})));
    first.push_back(tools::paintFrame("brep_flame", 48, 48, [](float u, float v, int, int) {
        const float d = len(u - 0.5f, v - 0.5f) * 2.f;
        if (d > 1.f) return kClear;
        return d > 0.8f ? Rgba{0.95f, 0.45f, 0.1f, 1} : Rgba{0.25f, 0.12f, 0.05f, 0.85f};
    }));
    tools::SheetFrame rematch = tools::paintFrame("brep_rematch", 64, 20, buttonFace({0.85f, 0.2f, 0.2f, 1}));
    tools::WordsStyle words;
    words.size = 12.f;
    tools::drawWords("REMATCH", rematch, words);
    first.push_back(rematch);
    if (!tools::writeSpriteSheet(dir, "cos_report0", first, kSheetWidth, error)) return false;
    std::vector<tools::SheetFrame> second;
    second.push_back(tools::paintFrame("brep_stamp", 48, 24, buttonFace({0.8f, 0.8f, 0.8f, 1})));
    second.push_back(tools::paintFrame("brep_line", 64, 4, [](float, float v, int, int) {
        return Rgba{0.45f, 0.38f, 0.26f, v > 0.5f ? 0.9f : 0.5f};
    }));
    return tools::writeSpriteSheet(dir, "cos_report1", second, kSheetWidth, error);
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: screen_sheets [--out DIR]\n"
                 "Draws the sample sheets of the town's animations, the menus' marks, the item\n"
                 "icons, the raid, the league class icon model,\n"
                 "the time icon and the screens' extra models into DIR (default: the current\n"
                 "folder; the project keeps them in Resources/).\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    if (const int status = toolargs::readOutFolder(argc, argv, "screen_sheets", usage, out); status >= 0) return status;
    std::string error;
    const bool ok = writeTownAnimations(out, error) && writeMenuMarks(out, error) && writeClassEmblems(out, error) && writeClassIconModel(out, error) && writeFestivalMarks(out, error) && writeRaidSheet(out, error) &&
                    writeItemIcons(out, error) && writeInviteIcons(out, error) &&
                    writePng(out, "ui_common_icon_time.png", tools::paintFrame("time", 40, 40, clockFace()), error) &&
                    writePng(out, "btn_green.png", tools::paintFrame("btn_green", 120, 48, buttonFace({0.25f, 0.7f, 0.3f, 1})),
                             error) &&
                    writePng(out, "btn_gray.png", tools::paintFrame("btn_gray", 120, 48, buttonFace({0.55f, 0.55f, 0.58f, 1})),
                             error) &&
                    writeModels(out, error) && writeItemModels(out, error) && writeTreasureFields(out, error) &&
                    writeReportSheets(out, error);
    if (!ok) {
        std::fprintf(stderr, "screen_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
