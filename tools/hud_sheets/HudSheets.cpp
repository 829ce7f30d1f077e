// hud_sheets: draws the sample pictures of the town's HUD: the sheet
// "ui_hud" (the gauge frames and fills, the resource, castle and league
// icons, the friend-help balls, the league lock, the clock and count frame,
// and the castle level-up panel with its title, marks and buttons), the
// collaboration event's button banners ("ui_collabo" and the sample event's
// "collabo_icon_1"), the HUD's icon compositions "MENU_eff" (each icon
// standing still and swelling at a gain) and the level-up titles
// "MENU_CSLvup".
//
// Each picture is a few flat shapes and gradients of our own, in the town's
// colours, with words from a free font where a picture carries words.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/ModelWriter.h"
#include "tools/SheetPaint.h"
#include "tools/SheetWords.h"
#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

// All three sheets are packed to this width. The widest picture, the 360 pixel "lvup_title", has
// to fit in it, so a wider picture means raising this too.
constexpr int kSheetWidth = 512;

using tools::mix;
using tools::Rgba;
using tools::Shader;

// What a shader returns for a pixel outside its shape. The switch from colour to clear is a plain
// test with no partial cover, so the outlines are hard-edged.
const Rgba kClear{0, 0, 0, 0};
const Rgba kWhite{1, 1, 1, 1};
const Rgba kDark{0.12f, 0.09f, 0.06f, 1};

// Scales the colour but keeps the alpha, so the rim of a translucent bar stays as translucent as
// its fill. Callers pass factors below 1, which keeps the channels in range.
Rgba shade(const Rgba& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Most shaders here pass offsets from the centre and double the result, so that 1 means the middle
// of a picture's side.
float len(float x, float y) { return std::sqrt(x * x + y * y); }

// A rounded bar lit from above; `rim` darkens its edge.
Shader bar(Rgba fill, bool rim) {
    // Captures by copy because the shader runs after bar() has returned, when its parameters are
    // gone.
    return [=](float u, float v, int x, int y) {
        (void)x;
        (void)y;
        const float r = 0.5f;
        // Zero over the middle 87.5% of the width, then rising from 0 to 1 across the last 6.25%
        // at either end. On a 200 pixel bar that is 12.5 pixels: 4 pixels from the end, u = 0.98
        // gives (0.96 - 0.875) / 0.125 = 0.68. The cap is a share of the width, so its roundness
        // changes with the bar's proportions.
        const float dx = std::max(0.f, std::fabs(u - 0.5f) * 2.f - (1.f - r * 0.25f)) / (r * 0.25f);
        const float dy = std::fabs(v - 0.5f) * 2.f;
        // Between the caps dx is 0 and this test passes for the full height; within a cap it cuts
        // a quarter ellipse at the corners.
        if (len(dx, dy) > 1.f) return kClear;
        // The rim is cut out of the bar's own area, not added around it. On a 200 x 28 frame it
        // takes about 4 pixels at the top and bottom and 5 at the ends.
        if (rim && (dy > 0.72f || dx > 0.6f)) return shade(fill, 0.35f);
        // v grows upwards, as in the other shaders here, so the lighter colour lands at the top.
        return mix(shade(fill, 0.75f), mix(fill, kWhite, 0.35f), v);
    };
}

// A round plate with a dark rim.
Shader plate(Rgba fill) {
    return [=](float u, float v, int, int) {
        // Distance in units of half the picture, so the plate touches all four sides. A picture
        // that is not square would give an ellipse.
        const float d = len(u - 0.5f, v - 0.5f) * 2.f;
        if (d > 1.f) return kClear;
        if (d > 0.84f) return shade(fill, 0.4f);
        return mix(shade(fill, 0.8f), mix(fill, kWhite, 0.3f), v);
    };
}

// A coin with a square hole: keen.
Shader coin() {
    return [](float u, float v, int, int) {
        const float d = len(u - 0.5f, v - 0.5f) * 2.f;
        if (d > 0.95f) return kClear;
        // The hole is really transparent, so whatever lies behind the icon shows through. It spans
        // 24% of the side, nearly 10 pixels of a 40 pixel icon.
        if (std::fabs(u - 0.5f) < 0.12f && std::fabs(v - 0.5f) < 0.12f) return kClear;
        if (d > 0.8f) return Rgba{0.6f, 0.42f, 0.05f, 1};
        return mix(Rgba{0.85f, 0.62f, 0.1f, 1}, Rgba{1.f, 0.9f, 0.4f, 1}, v);
    };
}

// A rice ball: food.
Shader riceBall() {
    return [](float u, float v, int, int) {
        const float x = (u - 0.5f) * 2.f, y = (v - 0.45f) * 2.f;
        // The half width shrinks as y climbs: 0.9 - 0.8 * 0.45 = 0.54 at y = 0, and about 0.05 at
        // the top edge, where y is 1.1. That makes a triangle with a barely blunted tip.
        const bool body = y > -0.8f && std::fabs(x) < 0.9f - (y + 0.8f) * 0.45f;
        if (!body) return kClear;
        // The dark wrap is tested after the body, so it cannot spill outside the ball's outline.
        if (y < -0.2f && std::fabs(x) < 0.45f) return Rgba{0.1f, 0.18f, 0.1f, 1};
        return mix(Rgba{0.85f, 0.85f, 0.8f, 1}, kWhite, v);
    };
}

// A cut gem: rubies.
Shader gem(Rgba c) {
    return [=](float u, float v, int, int) {
        const float x = std::fabs(u - 0.5f) * 2.f;
        const float top = 0.72f, y = v;
        // The outline starts as a point at v = 0.1, widens to the full width at v = 0.72 and
        // narrows to 0.78 of it at v = 0.9. Halfway up the lower part, at v = 0.41, the half width
        // is 0.31 / 0.62 = 0.5.
        const bool inside = y > 0.1f && y < 0.9f && (y < top ? x < (y - 0.1f) / (top - 0.1f) : x < 1.f - (y - top) * 1.2f);
        if (!inside) return kClear;
        // The part above the widest line is evenly light. Below it the factor reaches at most 0.86
        // and falls off towards the sides, and this jump in brightness draws the edge between the
        // facets.
        return mix(shade(c, 0.6f), mix(c, kWhite, 0.45f), y > top ? 1.f : (y - 0.1f) / top * (1.f - x * 0.5f));
    };
}

// A medal with a ribbon: dragon medals.
Shader medal() {
    return [](float u, float v, int, int) {
        // The ribbon comes first because it overlaps the disc: the disc reaches up to v = 0.69 and
        // the ribbon begins at 0.62. Tested later, its lower end would vanish behind the medal.
        if (v > 0.62f && std::fabs(u - 0.5f) < 0.22f - (v - 0.62f) * 0.2f) return Rgba{0.2f, 0.45f, 0.9f, 1};
        const float d = len(u - 0.5f, v - 0.36f) * 2.f;
        if (d > 0.66f) return kClear;
        if (d > 0.54f) return Rgba{0.45f, 0.3f, 0.05f, 1};
        return mix(Rgba{0.7f, 0.5f, 0.1f, 1}, Rgba{1.f, 0.85f, 0.35f, 1}, v);
    };
}

// A small castle: the castle level and castle points.
Shader castle(Rgba wall) {
    return [=](float u, float v, int, int) {
        const bool keep = std::fabs(u - 0.5f) < 0.18f && v > 0.2f && v < 0.85f;
        const bool body = std::fabs(u - 0.5f) < 0.42f && v > 0.12f && v < 0.55f;
        // Splits the wall top into seven slots of 0.12 from u = 0.08 and fills the even ones. The
        // two inner merlons fall within the keep's width, so just the outer two stand out. The
        // width test is needed as well: left of 0.08 the cast truncates towards zero, giving slot
        // 0, which counts as even.
        const bool merlon = v >= 0.55f && v < 0.66f && std::fabs(u - 0.5f) < 0.42f &&
                            static_cast<int>((u - 0.08f) / 0.12f) % 2 == 0;
        // At its foot the roof is 0.12 * 1.5 = 0.18 wide to each side, the same as the keep, so
        // the two meet flush. Change one and the other has to follow.
        const bool roof = v >= 0.85f && v < 0.97f && std::fabs(u - 0.5f) < (0.97f - v) * 1.5f;
        if (roof) return Rgba{0.8f, 0.2f, 0.15f, 1};
        if (!keep && !body && !merlon) return kClear;
        // The door must come after the clear test and before the wall colour, which would
        // otherwise cover it.
        if (std::fabs(u - 0.5f) < 0.07f && v > 0.12f && v < 0.32f) return kDark;
        return mix(shade(wall, 0.7f), wall, v);
    };
}

// A five-pointed star: league points and strength points.
Shader star(Rgba c) {
    return [=](float u, float v, int, int) {
        const float x = u - 0.5f, y = v - 0.47f;
        // Turning the angle back by a quarter circle puts one point of the star straight up. The
        // jump of atan2 at the left side leaves no seam, since five whole waves fit in a full
        // turn.
        const float a = std::atan2(y, x) - 3.14159f / 2.f, r = len(x, y) * 2.f;
        // The outline swings between 0.95 at a point and 0.15 in the notch 36 degrees away, where
        // cos(180 degrees) is -1.
        const float edge = 0.55f + 0.4f * std::cos(5.f * a);
        if (r > edge) return kClear;
        return mix(shade(c, 0.7f), mix(c, kWhite, 0.3f), v);
    };
}

// A padlock.
Shader padlock() {
    return [](float u, float v, int, int) {
        const float x = u - 0.5f;
        const float ring = len(x, v - 0.6f);
        // The shackle is the upper part of a ring. It reaches down to v = 0.55 while the body ends
        // at 0.58, so the two overlap and no gap opens between them.
        if (v > 0.55f && ring < 0.3f && ring > 0.19f) return Rgba{0.7f, 0.7f, 0.75f, 1};
        if (v < 0.58f && v > 0.08f && std::fabs(x) < 0.36f) return mix(Rgba{0.6f, 0.45f, 0.1f, 1}, Rgba{0.95f, 0.8f, 0.3f, 1}, v);
        return kClear;
    };
}

// A clock face: the recovery countdown.
Shader clock() {
    return [](float u, float v, int, int) {
        const float x = u - 0.5f, y = v - 0.5f, d = len(x, y) * 2.f;
        if (d > 0.95f) return kClear;
        if (d > 0.8f) return Rgba{0.55f, 0.4f, 0.15f, 1};
        // The hands point to three o'clock: the long one up, the short one right. Both start
        // slightly behind the centre so that they cross there.
        const bool hand = (std::fabs(x) < 0.05f && y > -0.04f && y < 0.32f) || (std::fabs(y) < 0.05f && x > -0.04f && x < 0.24f);
        return hand ? kDark : mix(Rgba{0.9f, 0.88f, 0.8f, 1}, kWhite, v);
    };
}

// A dark rounded panel with a light rim.
Shader panel(Rgba fill, Rgba rimColour) {
    return [=](float u, float v, int x, int y) {
        (void)x;
        (void)y;
        // Distance to the nearest side as a share of the picture, so the 5% rim is about 5 pixels
        // on the 96 pixel panel and would be uneven on an oblong one.
        const float ex = std::min(u, 1.f - u), ey = std::min(v, 1.f - v);
        if (std::min(ex, ey) < 0.05f) return rimColour;
        return mix(shade(fill, 0.8f), fill, v);
    };
}

// The frame names are the link to the rest: writeModels() names several of them as plain strings,
// so a renamed icon or title has to be changed there too.
bool writeSheet(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    // The frame is 4 pixels wider and 6 higher than the experience fills, so a centred fill leaves
    // the rim showing.
    frames.push_back(tools::paintFrame("hud_gauge_frame", 200, 28, bar({0.16f, 0.12f, 0.08f, 0.9f}, true)));
    frames.push_back(tools::paintFrame("hud_gauge_money", 120, 22, bar({0.98f, 0.78f, 0.12f, 1}, false)));
    frames.push_back(tools::paintFrame("hud_gauge_food", 120, 22, bar({0.95f, 0.45f, 0.1f, 1}, false)));
    // The resource gauges stand in one row under the top right buttons.
    frames.push_back(tools::paintFrame("hud_res_frame", 124, 28, bar({0.16f, 0.12f, 0.08f, 0.9f}, true)));
    frames.push_back(tools::paintFrame("hud_gauge_exp", 196, 22, bar({0.4f, 0.8f, 0.1f, 1}, false)));
    // The same size as the plain experience fill, so the two can lie exactly on top of each other.
    frames.push_back(tools::paintFrame("hud_gauge_exp_hi", 196, 22, bar({1.f, 1.f, 0.85f, 1}, false)));
    frames.push_back(tools::paintFrame("hud_icon_keen", 40, 40, coin()));
    frames.push_back(tools::paintFrame("hud_icon_food", 40, 40, riceBall()));
    frames.push_back(tools::paintFrame("hud_icon_ruby", 40, 40, gem({0.95f, 0.15f, 0.3f, 1})));
    frames.push_back(tools::paintFrame("hud_icon_dragon", 40, 40, medal()));
    frames.push_back(tools::paintFrame("hud_icon_castle", 48, 48, castle({0.85f, 0.82f, 0.72f, 1})));
    frames.push_back(tools::paintFrame("hud_icon_cp", 32, 32, castle({0.55f, 0.75f, 0.95f, 1})));
    frames.push_back(tools::paintFrame("hud_icon_umap", 28, 28, star({0.95f, 0.75f, 0.2f, 1})));
    frames.push_back(tools::paintFrame("hud_icon_leaguep", 28, 28, star({0.4f, 0.7f, 1.f, 1})));
    frames.push_back(tools::paintFrame("hud_icon_tsuyop", 28, 28, star({0.95f, 0.35f, 0.3f, 1})));
    frames.push_back(tools::paintFrame("hud_ball_on", 26, 26, plate({0.3f, 0.8f, 0.3f, 1})));
    frames.push_back(tools::paintFrame("hud_ball_off", 26, 26, plate({0.3f, 0.3f, 0.32f, 1})));
    frames.push_back(tools::paintFrame("hud_ball_grey", 26, 26, plate({0.62f, 0.62f, 0.62f, 1})));
    frames.push_back(tools::paintFrame("hud_ball_pink", 26, 26, plate({1.f, 0.45f, 0.65f, 1})));
    frames.push_back(tools::paintFrame("hud_lock", 32, 32, padlock()));
    frames.push_back(tools::paintFrame("hud_clock", 24, 24, clock()));
    frames.push_back(tools::paintFrame("hud_count_frame", 120, 26, bar({0.1f, 0.08f, 0.05f, 0.8f}, false)));
    frames.push_back(tools::paintFrame("hud_row_frame", 150, 30, bar({0.1f, 0.08f, 0.05f, 0.65f}, false)));
    frames.push_back(tools::paintFrame("lvup_panel", 96, 96, panel({0.24f, 0.16f, 0.1f, 0.95f}, {0.95f, 0.8f, 0.35f, 1})));
    frames.push_back(tools::paintFrame("lvup_title", 360, 56, bar({0.75f, 0.18f, 0.12f, 1}, true)));
    tools::WordsStyle words;
    words.size = 28.f;
    words.fill = engine::Color3B(255, 236, 160);
    // Words are painted into the picture pushed last, so this call must directly follow its
    // paintFrame() line; a frame added between them would get the words instead.
    tools::drawWords("CASTLE LEVEL UP", frames.back(), words);
    frames.push_back(tools::paintFrame("lvup_row", 200, 34, bar({0.1f, 0.08f, 0.05f, 0.7f}, false)));
    frames.push_back(tools::paintFrame("lvup_league", 140, 40, bar({0.2f, 0.4f, 0.85f, 1}, true)));
    // Only the size changes; the fill colour set for the title carries over.
    words.size = 15.f;
    tools::drawWords("LEAGUE OPEN", frames.back(), words);
    return tools::writeSpriteSheet(dir, "ui_hud", frames, kSheetWidth, error);
}

// The collaboration event's button banner and its mission-cleared mark, on
// the default sheet and on the sample event's own.
bool writeCollaboSheet(const std::string& dir, const char* sheet, const char* button, const char* clear,
                       std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(tools::paintFrame(button, 260, 120, bar({0.85f, 0.35f, 0.75f, 1}, true)));
    // Has to stay the last frame pushed, because the word below goes to frames.back(). The button
    // banner gets no words.
    frames.push_back(tools::paintFrame(clear, 96, 48, bar({0.95f, 0.8f, 0.2f, 1}, true)));
    tools::WordsStyle words;
    words.size = 22.f;
    words.fill = engine::Color3B(255, 250, 220);
    tools::drawWords("CLEAR", frames.back(), words);
    return tools::writeSpriteSheet(dir, sheet, frames, kSheetWidth, error);
}

bool writeModels(const std::string& dir, std::string& error) {
    using tools::AnmDef;
    using tools::ModelDef;
    // Each resource has a "_std" and a "_get" row on the same picture, and rows of one kind share
    // their figures, so a new icon needs both.
    const ModelDef icons{"menu_eff",
                         {{"MENU_gicon_K01_std", "hud_icon_keen", 20, 0, nullptr, false},
                          {"MENU_gicon_K01_get", "hud_icon_keen", 12, 1, nullptr, false},
                          {"MENU_gicon_F01_std", "hud_icon_food", 20, 0, nullptr, false},
                          {"MENU_gicon_F01_get", "hud_icon_food", 12, 1, nullptr, false},
                          {"MENU_gicon_R01_std", "hud_icon_ruby", 20, 0, nullptr, false},
                          {"MENU_gicon_R01_get", "hud_icon_ruby", 12, 1, nullptr, false},
                          {"MENU_gicon_D01_std", "hud_icon_dragon", 20, 0, nullptr, false},
                          {"MENU_gicon_D01_get", "hud_icon_dragon", 12, 1, nullptr, false},
                          {"MENU_gicon_CSLv01_std", "hud_icon_castle", 20, 0, nullptr, false},
                          {"MENU_gicon_CSLv01_get", "hud_icon_castle", 12, 1, nullptr, false},
                          // The vault bonus's rubies and dragon medals.
                          {"MENU_eff_getR01", "hud_icon_ruby", 12, 1, nullptr, false},
                          {"MENU_eff_getD01", "hud_icon_dragon", 12, 1, nullptr, false},
                          // The sparkle over a unit that gained experience.
                          {"MENU_eff_getE01", "hud_icon_castle", 12, 1, nullptr, false}}};
    const ModelDef titles{"menu_cslvup",
                          {{"MENU_eff_CSLvup01", "lvup_title", 12, 1, nullptr, false},
                           {"MENU_eff_CSLvup02", "lvup_title", 30, 0, nullptr, false},
                           {"MENU_eff_LGopen01", "lvup_league", 12, 1, nullptr, false},
                           {"MENU_eff_LGopen02", "lvup_league", 30, 3, nullptr, false}}};
    // If the first model fails, the second is not attempted and the error text still describes the
    // first.
    return tools::writeModel(dir, icons, error) && tools::writeModel(dir, titles, error);
}

// Takes the stream as a parameter because main() does not call it but hands it to readOutFolder().
void usage(FILE* out) {
    std::fprintf(out,
                 "usage: hud_sheets [--out DIR]\n"
                 "Draws the town HUD's sheet, the collaboration banners and the HUD's icon and\n"
                 "level-up compositions into DIR (default: the current folder; the project keeps\n"
                 "them in Resources/).\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    // A status of zero or more ends the program with that exit code; a negative one means carry
    // on, with the folder in `out`.
    if (const int status = toolargs::readOutFolder(argc, argv, "hud_sheets", usage, out); status >= 0) return status;
    std::string error;
    // The chain stops at the first failure, so the message printed below belongs to the step that
    // failed. Sheets written before it stay in the folder.
    const bool ok = writeSheet(out, error) && writeModels(out, error) &&
                    writeCollaboSheet(out, "ui_collabo", "ui_collabo_button", "ui_collabo_blowoff_clear", error) &&
                    writeCollaboSheet(out, "collabo_icon_1", "btn_collabo_1", "collabo_clear_1", error);
    if (!ok) {
        std::fprintf(stderr, "hud_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
