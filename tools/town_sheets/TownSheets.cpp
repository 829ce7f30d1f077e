// town_sheets: draws the sample art of the castle town and writes its
// exported scenes: a sheet ("CST_<sheet>.plist" and .png) and a scene
// ("CST_<scene>.json", docs/scene-files.md) for every building kind at
// level 1 (castle, vault, laboratory, training ground, food storage, farm,
// the two bar parts, the signboard), the walls of castle skin 1, the strips
// of the skins 1 to 3 (road, side wall, cannon), the sky and back ground
// ("CST_back") and the house scenery at the strip's right end; and the
// sheet "cst_worker" with the compositions of the town's people and plaza
// pieces: the workers at their posts (laboratory, farm, training ground,
// vault, food storage, bar), the guard, the egg and the post, report board
// and present box in front of the bar, and the storage's food box. The scenes
// carry the tags the town reads: 50000 and 50001 (a friend's name board and
// its name), 60001-60004 (smoke), 70001 and 70002 (the signboard's texts),
// 80000 and 80001 (always hidden), 90000 (always in front), and animated
// armatures (flags).
//
// Each picture is a few flat shapes and gradients of our own; the scene
// places them inside the building's touch rectangle.

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CastleTown/BuildingNode.h"
#include "tools/ModelWriter.h"
#include "tools/SheetPaint.h"
#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

constexpr int kSheetWidth = 512;

using tools::mix;
using tools::Rgba;
using tools::Shader;

Rgba shade(const Rgba& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

const Rgba kClear{0, 0, 0, 0};

tools::SheetFrame frame(const std::string& name, int w, int h, const Shader& paint) {
    return tools::paintFrame(name, w, h, paint);
}

// A wall with an outline, rows of windows and a door in the middle.
Shader body(Rgba wall, Rgba trim, int windowRows, int windowCols, bool door) {
    return [=](float u, float v, int x, int y) {
        (void)x;
        (void)y;
        if (u < 0.03f || u > 0.97f || v < 0.03f) return trim;
        Rgba c = mix(shade(wall, 0.85f), wall, v);
        if (door && std::fabs(u - 0.5f) < 0.09f && v < 0.42f) return shade(trim, 0.7f);
        for (int r = 0; r < windowRows; ++r) {
            const float vy = 0.5f + 0.4f * (r + 0.5f) / windowRows;
            if (std::fabs(v - vy) > 0.12f / windowRows) continue;
            for (int col = 0; col < windowCols; ++col) {
                const float ux = (col + 0.5f) / windowCols;
                if (std::fabs(u - ux) < 0.28f / windowCols) return Rgba{0.95f, 0.85f, 0.45f, 1.f};
            }
        }
        return c;
    };
}

// A pointed roof over the whole width with tile rows.
Shader roof(Rgba tile) {
    return [=](float u, float v, int, int y) {
        const float top = 1.f - std::fabs(u - 0.5f) * 2.f * 0.9f;
        if (v > top) return kClear;
        const Rgba c = (y / 6) % 2 ? tile : shade(tile, 0.88f);
        return v > top - 0.05f ? shade(tile, 0.6f) : c;
    };
}

Shader flag(Rgba cloth, float wave) {
    return [=](float u, float v, int, int) {
        if (u < 0.08f) return Rgba{0.35f, 0.25f, 0.15f, 1.f};
        const float mid = 0.7f + 0.08f * std::sin(u * 6.f + wave);
        return std::fabs(v - mid) < 0.22f && u < 0.95f ? cloth : kClear;
    };
}

Shader panel(Rgba fill, Rgba edge) {
    return [=](float u, float v, int, int) {
        if (u < 0.06f || u > 0.94f || v < 0.06f || v > 0.94f) return edge;
        return mix(shade(fill, 0.8f), fill, v);
    };
}

Shader fence(Rgba wood) {
    return [=](float u, float v, int x, int) {
        const bool post = (x % 24) < 6;
        const bool rail = std::fabs(v - 0.35f) < 0.08f || std::fabs(v - 0.75f) < 0.08f;
        if (post && v < 0.95f) return shade(wood, 0.85f);
        return rail ? wood : kClear;
        (void)u;
    };
}

Shader field(Rgba soil, Rgba crop) {
    return [=](float u, float v, int, int y) {
        (void)u;
        if (v > 0.97f) return kClear;
        return (y / 14) % 2 ? mix(soil, shade(soil, 0.8f), v) : crop;
    };
}

Shader stones(Rgba stone) {
    return [=](float u, float v, int x, int y) {
        (void)u;
        (void)v;
        const int row = y / 20;
        const bool joint = (y % 20) < 2 || ((x + (row % 2) * 15) % 30) < 2;
        return joint ? shade(stone, 0.6f) : shade(stone, 0.92f + 0.08f * ((x / 30 + row) % 2));
    };
}

Shader sky(Rgba low, Rgba high) {
    return [=](float, float v, int, int) { return mix(low, high, v); };
}

Shader hills(Rgba low, Rgba high) {
    return [=](float u, float v, int, int) {
        const float top = 0.96f + 0.02f * std::sin(u * 6.2832f) + 0.01f * std::sin(u * 18.85f);
        if (v > top) return kClear;
        return mix(low, high, v / top);
    };
}

// A soft round flake, brightest in its middle.
Shader flake(Rgba c) {
    return [=](float u, float v, int, int) {
        const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.f;
        if (d > 1.f) return kClear;
        return Rgba{c.r, c.g, c.b, c.a * (1.f - d * d)};
    };
}

// A petal or a leaf: a pointed oval along the frame's diagonal with a
// darker vein; `lobes` notches its edge (0 for a smooth petal).
Shader leaf(Rgba c, int lobes) {
    return [=](float u, float v, int, int) {
        const float a = (u + v - 1.f) * 0.7071f;  // along the diagonal
        const float b = (u - v) * 0.7071f;        // across it
        float half = 0.34f * (1.f - (a / 0.62f) * (a / 0.62f));
        if (lobes > 0) half *= 0.8f + 0.2f * std::fabs(std::cos(a * 3.1416f * static_cast<float>(lobes)));
        if (half <= 0.f || std::fabs(b) > half) return kClear;
        return std::fabs(b) < 0.03f ? shade(c, 0.7f) : mix(c, shade(c, 0.8f), std::fabs(b) / half);
    };
}

// A cloud of three overlapping puffs, white on top and grey beneath.
Shader cloud(float spread) {
    return [=](float u, float v, int, int) {
        const float puffs[][3] = {{0.5f - spread, 0.42f, 0.22f}, {0.5f, 0.55f, 0.3f}, {0.5f + spread, 0.42f, 0.24f}};
        float inside = 0.f;
        for (const auto& p : puffs) {
            const float du = (u - p[0]) / p[2], dv = (v - p[1]) / (p[2] * 1.6f);
            inside = std::max(inside, 1.f - (du * du + dv * dv));
        }
        if (inside <= 0.f || v < 0.2f) return kClear;
        const Rgba c = mix(Rgba{0.82f, 0.85f, 0.9f, 1}, Rgba{1, 1, 1, 1}, v);
        return Rgba{c.r, c.g, c.b, std::min(1.f, inside * 4.f) * 0.92f};
    };
}

Shader road(Rgba dirt) {
    return [=](float u, float v, int x, int) {
        (void)u;
        if (v > 0.9f || v < 0.1f) return shade(dirt, 0.75f);
        return shade(dirt, (x / 16) % 2 ? 1.f : 0.95f);
    };
}

Shader cannon() {
    return [](float u, float v, int, int) {
        const float dx = (u - 0.35f) / 0.28f, dy = (v - 0.3f) / 0.28f;
        if (dx * dx + dy * dy <= 1.f) return Rgba{0.45f, 0.3f, 0.15f, 1.f};  // the wheel
        if (u > 0.2f && v > 0.35f && v < 0.65f && u - 0.2f < (v - 0.2f) * 1.6f) return Rgba{0.2f, 0.2f, 0.24f, 1.f};
        return kClear;
    };
}

// --- scenes -------------------------------------------------------------------------------------

Json::Value pair(float a, float b) {
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

Json::Value sprite(const std::string& frameName, float x, float y, int tag = -1) {
    Json::Value n(Json::objectValue);
    n["type"] = "sprite";
    n["frame"] = frameName;
    n["position"] = pair(x, y);
    n["anchor"] = pair(0.5f, 0.f);
    if (tag >= 0) n["tag"] = tag;
    return n;
}

Json::Value node(float x, float y, int tag = -1) {
    Json::Value n(Json::objectValue);
    n["type"] = "node";
    n["position"] = pair(x, y);
    if (tag >= 0) n["tag"] = tag;
    return n;
}

// A sprite inside a node of its own, as exported scenes hold their
// pictures: the town sorts such a sprite by its bottom edge.
Json::Value piece(const std::string& frameName, float x, float y, int tag = -1) {
    Json::Value holder = node(x, y);
    holder["children"].append(sprite(frameName, 0.f, 0.f, tag));
    return holder;
}

Json::Value armature(const std::vector<std::string>& frames, float x, float y) {
    Json::Value n(Json::objectValue);
    n["type"] = "armature";
    for (const std::string& f : frames) n["frames"].append(f);
    n["delay"] = 0.25f;
    n["position"] = pair(x, y);
    return n;
}

// The building's picture box in scene coordinates: the touch rectangle
// relative to the scene root (which the town puts at the draw origin, y -311).
struct Box {
    float cx, bottom, w, h;
};

Box boxOf(CslTown::EBuildingType kind) {
    const CslTown::BuildingItem* item = CslTown::getBuildingItemTable(kind);
    const engine::Rect& r = item->touchRect;
    return {r.origin.x + r.size.width / 2.f + item->width / 2.f - item->drawOffsetX, r.origin.y + 271.f,
            r.size.width, r.size.height};
}

bool writeText(const std::string& path, const std::string& text, std::string& error) {
    std::ofstream out(path);
    out << text;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

bool writeScene(const std::string& dir, const std::string& scene, const Json::Value& root, std::string& error) {
    Json::Value file(Json::objectValue);
    file["root"] = root;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return writeText(dir + "/CST_" + scene + ".json", Json::writeString(builder, file) + "\n", error);
}

struct Building {
    CslTown::EBuildingType kind;
    const char* sheet;
    const char* scene;
    Rgba wall, trim, tile;
    int windowRows, windowCols;
};

// Body, roof and the kind's extras; the first four pieces of a building
// stand behind the characters, the rest by their bottom edges.
void buildBuilding(const Building& b, std::vector<tools::SheetFrame>& frames, Json::Value& root) {
    const Box box = boxOf(b.kind);
    const std::string p = std::string(b.sheet) + "_";
    const int bodyH = static_cast<int>(box.h * 0.62f), roofH = static_cast<int>(box.h * 0.42f);
    const int w = static_cast<int>(box.w);
    root = node(0.f, 0.f);
    if (b.kind == CslTown::BUILDING_TYPE_FARM) {
        frames.push_back(frame(p + "field", w, static_cast<int>(box.h * 0.5f),
                               field({0.5f, 0.34f, 0.2f, 1}, {0.45f, 0.7f, 0.25f, 1})));
        frames.push_back(frame(p + "barn", w / 2, bodyH / 2, body(b.wall, b.trim, 1, 2, true)));
        frames.push_back(frame(p + "barnroof", w / 2, roofH / 2, roof(b.tile)));
        root["children"].append(piece(p + "field", box.cx, box.bottom));
        root["children"].append(piece(p + "barn", box.cx, box.bottom + box.h * 0.5f));
        root["children"].append(piece(p + "barnroof", box.cx, box.bottom + box.h * 0.5f + bodyH / 2 - 6));
    } else if (b.kind == CslTown::BUILDING_TYPE_SIGNBOARD) {
        frames.push_back(frame(p + "board", w * 3 / 4, bodyH, panel({0.7f, 0.55f, 0.35f, 1}, {0.4f, 0.28f, 0.16f, 1})));
        frames.push_back(frame(p + "legs", w * 3 / 4, static_cast<int>(box.h * 0.3f), fence({0.4f, 0.28f, 0.16f, 1})));
        root["children"].append(piece(p + "legs", box.cx, box.bottom));
        root["children"].append(piece(p + "board", box.cx, box.bottom + box.h * 0.28f));
        root["children"].append(node(box.cx, box.bottom + box.h * 0.28f + bodyH * 0.62f, CslTown::kTagSignText1));
        root["children"].append(node(box.cx, box.bottom + box.h * 0.28f + bodyH * 0.28f, CslTown::kTagSignText2));
    } else {
        frames.push_back(frame(p + "body", w, bodyH, body(b.wall, b.trim, b.windowRows, b.windowCols, true)));
        frames.push_back(frame(p + "roof", w + 16, roofH, roof(b.tile)));
        root["children"].append(piece(p + "body", box.cx, box.bottom));
        root["children"].append(piece(p + "roof", box.cx, box.bottom + bodyH - 4));
    }
    switch (b.kind) {
        case CslTown::BUILDING_TYPE_CASTLE: {
            frames.push_back(frame(p + "tower", 40, 90, body(b.wall, b.trim, 2, 1, false)));
            frames.push_back(frame(p + "flag1", 40, 30, flag({0.85f, 0.15f, 0.15f, 1}, 0.f)));
            frames.push_back(frame(p + "flag2", 40, 30, flag({0.85f, 0.15f, 0.15f, 1}, 2.f)));
            frames.push_back(frame(p + "scaffold", 60, 60, fence({0.6f, 0.5f, 0.3f, 1})));
            Json::Value tower = piece(p + "tower", box.cx - box.w * 0.3f, box.bottom + bodyH - 10);
            tower["children"][0]["children"].append(armature({p + "flag1", p + "flag2"}, 20.f, 90.f));
            root["children"].append(tower);
            root["children"].append(node(box.cx + box.w * 0.25f, box.bottom + bodyH + roofH * 0.6f,
                                         CslTown::kTagSmokeFirst));
            Json::Value hidden = node(box.cx, box.bottom, CslTown::kTagHidden1);
            hidden["children"].append(piece(p + "scaffold", 0.f, 0.f));
            root["children"].append(hidden);
            break;
        }
        case CslTown::BUILDING_TYPE_LAB: {
            frames.push_back(frame(p + "board", 200, 44, panel({0.95f, 0.9f, 0.75f, 1}, {0.45f, 0.3f, 0.15f, 1})));
            Json::Value board = node(box.cx, box.bottom - 30.f, CslTown::kTagNameBoard);
            board["children"].append(sprite(p + "board", 0.f, 0.f));
            board["children"].append(node(0.f, 22.f, CslTown::kTagFriendName));
            root["children"].append(board);
            root["children"].append(node(box.cx - box.w * 0.3f, box.bottom + bodyH + roofH * 0.5f,
                                         CslTown::kTagSmokeFirst + 1));
            break;
        }
        case CslTown::BUILDING_TYPE_TRAINING:
        case CslTown::BUILDING_TYPE_BAR_LOWER: {
            frames.push_back(frame(p + "fence", w, 40, fence({0.55f, 0.38f, 0.2f, 1})));
            root["children"].append(piece(p + "fence", box.cx, box.bottom - 36.f, CslTown::kTagFront));
            break;
        }
        case CslTown::BUILDING_TYPE_VAULT:
        case CslTown::BUILDING_TYPE_FOOD_STORAGE: {
            frames.push_back(frame(p + "crate", 48, 40, panel({0.7f, 0.5f, 0.25f, 1}, {0.4f, 0.26f, 0.12f, 1})));
            if (b.kind == CslTown::BUILDING_TYPE_FOOD_STORAGE) {
                // The two anchors the food boxes are stacked at, left and right of the door.
                root["children"].append(node(box.cx - box.w * 0.24f, box.bottom - 6.f, CslTown::kTagHidden1));
                root["children"].append(node(box.cx + box.w * 0.24f, box.bottom - 6.f, CslTown::kTagHidden2));
            } else {
                root["children"].append(node(box.cx, box.bottom, CslTown::kTagHidden2));
            }
            root["children"].append(piece(p + "crate", box.cx + box.w * 0.38f, box.bottom - 20.f));
            root["children"].append(piece(p + "crate", box.cx - box.w * 0.38f, box.bottom - 24.f));
            break;
        }
        case CslTown::BUILDING_TYPE_BAR_UPPER: {
            frames.push_back(frame(p + "lamp1", 24, 40, flag({1.f, 0.8f, 0.3f, 1}, 0.f)));
            frames.push_back(frame(p + "lamp2", 24, 40, flag({1.f, 0.6f, 0.2f, 1}, 1.5f)));
            Json::Value sign = node(box.cx + box.w * 0.35f, box.bottom + bodyH * 0.6f);
            sign["children"].append(armature({p + "lamp1", p + "lamp2"}, 0.f, 0.f));
            root["children"].append(sign);
            root["children"].append(node(box.cx, box.bottom + bodyH + roofH * 0.7f, CslTown::kTagSmokeFirst + 2));
            break;
        }
        default: break;
    }
}

bool writeBuilding(const std::string& dir, const Building& b, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    Json::Value root;
    buildBuilding(b, frames, root);
    return tools::writeSpriteSheet(dir, std::string("CST_") + b.sheet, frames, kSheetWidth, error) &&
           writeScene(dir, b.scene, root, error);
}

bool writeBar(const std::string& dir, std::string& error) {
    // Both bar parts draw from the one sheet "bar".
    const Building upper{CslTown::BUILDING_TYPE_BAR_UPPER, "barU", "barU", {0.75f, 0.6f, 0.45f, 1},
                         {0.35f, 0.22f, 0.12f, 1}, {0.35f, 0.45f, 0.65f, 1}, 1, 3};
    const Building lower{CslTown::BUILDING_TYPE_BAR_LOWER, "barD", "barD", {0.8f, 0.7f, 0.55f, 1},
                         {0.35f, 0.22f, 0.12f, 1}, {0.3f, 0.4f, 0.6f, 1}, 1, 3};
    std::vector<tools::SheetFrame> frames;
    Json::Value upperRoot, lowerRoot;
    buildBuilding(upper, frames, upperRoot);
    buildBuilding(lower, frames, lowerRoot);
    return tools::writeSpriteSheet(dir, "CST_bar", frames, kSheetWidth, error) &&
           writeScene(dir, upper.scene, upperRoot, error) && writeScene(dir, lower.scene, lowerRoot, error);
}

// A gate skin's walls: scenes Un and Dn on the sheet bgcsl_n, with the
// sheet's further frames.
bool writeWallSkin(const std::string& dir, int n, const Rgba& stone, const Rgba& top,
                   std::vector<tools::SheetFrame> frames, std::string& error) {
    const std::string up = "U" + std::to_string(n), down = "D" + std::to_string(n);
    frames.insert(frames.begin(), {frame(up + "_wall", 80, 280, stones(stone)),
                                   frame(down + "_wall", 80, 280, stones(shade(stone, 0.95f))),
                                   frame(up + "_top", 96, 30, roof(top))});
    if (!tools::writeSpriteSheet(dir, "bgcsl_" + std::to_string(n), frames, kSheetWidth, error)) return false;
    for (const auto& [kind, scene] : {std::pair{CslTown::BUILDING_TYPE_SIDE_WALL, up},
                                      std::pair{CslTown::BUILDING_TYPE_CENTER_WALL, down}}) {
        const Box box = boxOf(kind);
        Json::Value root = node(0.f, 0.f);
        root["children"].append(piece(scene + "_wall", box.cx, box.bottom));
        if (kind == CslTown::BUILDING_TYPE_SIDE_WALL) root["children"].append(piece(up + "_top", box.cx, box.bottom + box.h - 4.f));
        if (!writeScene(dir, scene.c_str(), root, error)) return false;
    }
    return true;
}

// Castle skin 1's walls with the road frame of skin 1, skin 6's red-brick
// walls and road (the gate the sample player owns but does not wear), the side-wall
// strip of skin 2 and the cannon of skin 3.
bool writeSkins(const std::string& dir, std::string& error) {
    const Rgba stone{0.66f, 0.64f, 0.6f, 1};
    if (!writeWallSkin(dir, 1, stone, {0.5f, 0.5f, 0.52f, 1},
                       {frame("CST_road01", 256, 64, road({0.72f, 0.6f, 0.42f, 1}))}, error) ||
        !writeWallSkin(dir, 6, {0.7f, 0.36f, 0.28f, 1}, {0.45f, 0.2f, 0.16f, 1},
                       {frame("CST_road06", 256, 64, road({0.62f, 0.42f, 0.34f, 1}))}, error))
        return false;
    std::vector<tools::SheetFrame> two{frame("CST_sidewall02", 256, 96, stones({0.6f, 0.58f, 0.55f, 1}))};
    std::vector<tools::SheetFrame> three{frame("CST_cannon03", 96, 64, cannon())};
    return tools::writeSpriteSheet(dir, "bgcsl_2", two, kSheetWidth, error) &&
           tools::writeSpriteSheet(dir, "bgcsl_3", three, kSheetWidth, error);
}

// The drifting clouds of the town's sky (the grass map's sheet).
bool writeClouds(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(frame("MAP_grass_cld01", 256, 96, cloud(0.26f)));
    frames.push_back(frame("MAP_grass_cld02", 192, 80, cloud(0.2f)));
    frames.push_back(frame("MAP_grass_cld03", 320, 112, cloud(0.3f)));
    return tools::writeSpriteSheet(dir, "MAP_grass", frames, kSheetWidth, error);
}

// The sky and back ground with the season's falling sprites, then the sky's clouds.
bool writeBack(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(frame("CST_sky01", 512, 188, sky({0.7f, 0.85f, 0.98f, 1}, {0.35f, 0.6f, 0.92f, 1})));
    frames.push_back(frame("CST_sky_snow", 512, 188, sky({0.85f, 0.88f, 0.92f, 1}, {0.6f, 0.66f, 0.76f, 1})));
    frames.push_back(frame("CST_back01", 512, 960, hills({0.3f, 0.5f, 0.22f, 1}, {0.5f, 0.72f, 0.35f, 1})));
    // The season's falling sprites, drawn from the same texture as the strips.
    frames.push_back(frame("CST_snow01", 20, 20, flake({1, 1, 1, 1})));
    frames.push_back(frame("CST_sakura01", 28, 28, leaf({1.f, 0.72f, 0.8f, 1}, 0)));
    frames.push_back(frame("CST_momiji01", 32, 32, leaf({0.85f, 0.2f, 0.1f, 1}, 3)));
    frames.push_back(frame("CST_momiji02", 32, 32, leaf({0.95f, 0.55f, 0.1f, 1}, 3)));
    frames.push_back(frame("CST_momiji03", 32, 32, leaf({0.9f, 0.75f, 0.15f, 1}, 3)));
    return tools::writeSpriteSheet(dir, "CST_back", frames, kSheetWidth, error) && writeClouds(dir, error);
}


bool writeHouses(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    frames.push_back(frame("house_front", 140, 110, body({0.85f, 0.8f, 0.7f, 1}, {0.4f, 0.3f, 0.2f, 1}, 1, 2, true)));
    frames.push_back(frame("house_front_roof", 156, 70, roof({0.7f, 0.3f, 0.2f, 1})));
    frames.push_back(frame("house_back", 120, 100, body({0.75f, 0.75f, 0.7f, 1}, {0.4f, 0.3f, 0.2f, 1}, 1, 2, false)));
    frames.push_back(frame("house_back_roof", 136, 60, roof({0.45f, 0.35f, 0.6f, 1})));
    if (!tools::writeSpriteSheet(dir, "CST_house", frames, kSheetWidth, error)) return false;
    Json::Value front = node(0.f, 0.f);
    front["children"].append(piece("house_front", 0.f, 330.f));
    front["children"].append(piece("house_front_roof", 0.f, 436.f));
    Json::Value back = node(0.f, 0.f);
    back["children"].append(piece("house_back", 60.f, 720.f));
    back["children"].append(piece("house_back_roof", 60.f, 816.f));
    return writeScene(dir, "houseD01", front, error) && writeScene(dir, "houseU01", back, error);
}

// --- the town's people and plaza pieces ---------------------------------------------------------

// A standing figure: legs, a coat in the worker's colour with a lighter
// apron, a head and a cap.
Shader figure(Rgba coat, Rgba cap) {
    const Rgba skin{0.96f, 0.8f, 0.66f, 1}, legs{0.25f, 0.22f, 0.2f, 1};
    return [=](float u, float v, int, int) {
        const float dx = (u - 0.5f) / 0.26f, dy = (v - 0.8f) / 0.14f;
        const float head = dx * dx + dy * dy;
        if (head <= 1.f) return v > 0.86f ? cap : skin;
        if (v < 0.14f) return std::fabs(u - 0.5f) > 0.06f && std::fabs(u - 0.5f) < 0.24f ? legs : kClear;
        const float half = 0.4f - 0.12f * (v - 0.14f) / 0.5f;
        if (v < 0.64f && std::fabs(u - 0.5f) < half) {
            if (std::fabs(u - 0.5f) > half - 0.06f) return shade(coat, 0.7f);
            return std::fabs(u - 0.5f) < 0.12f && v < 0.5f ? mix(coat, Rgba{1, 1, 1, 1}, 0.55f) : coat;
        }
        return kClear;
    };
}

// The figure holding a bundle of the load's colour in front of its chest.
Shader carrying(Rgba coat, Rgba cap, Rgba load) {
    const Shader body = figure(coat, cap);
    return [=](float u, float v, int x, int y) {
        const float dx = (u - 0.5f) / 0.34f, dy = (v - 0.44f) / 0.15f;
        const float d = dx * dx + dy * dy;
        if (d <= 0.75f) return (x + y) % 5 == 0 ? shade(load, 0.8f) : load;
        if (d <= 1.f) return shade(load, 0.6f);
        return body(u, v, x, y);
    };
}

// The post: a red box with a slot on a wooden pole.
Shader post() {
    return [](float u, float v, int, int) {
        if (v < 0.55f) return std::fabs(u - 0.5f) < 0.09f ? Rgba{0.45f, 0.3f, 0.15f, 1} : kClear;
        if (std::fabs(u - 0.5f) > 0.45f || v > 0.97f) return kClear;
        if (std::fabs(v - 0.85f) < 0.02f && std::fabs(u - 0.5f) < 0.25f) return Rgba{0.15f, 0.05f, 0.05f, 1};
        return mix(Rgba{0.7f, 0.1f, 0.1f, 1}, Rgba{0.9f, 0.2f, 0.15f, 1}, (v - 0.55f) / 0.42f);
    };
}

// The report board: a framed sheet of notes on two legs.
Shader board() {
    return [](float u, float v, int, int y) {
        if (v < 0.3f) return std::fabs(u - 0.2f) < 0.05f || std::fabs(u - 0.8f) < 0.05f ? Rgba{0.4f, 0.28f, 0.16f, 1}
                                                                                       : kClear;
        if (u < 0.05f || u > 0.95f || v < 0.34f || v > 0.96f) return Rgba{0.4f, 0.28f, 0.16f, 1};
        const bool note = std::fabs(u - 0.5f) < 0.35f && (y / 8) % 2 == 0 && v > 0.42f && v < 0.9f;
        return note ? Rgba{0.95f, 0.95f, 0.88f, 1} : Rgba{0.72f, 0.56f, 0.36f, 1};
    };
}

// The present box: a blue box with a yellow ribbon and bow.
Shader present() {
    return [](float u, float v, int, int) {
        const bool ribbon = std::fabs(u - 0.5f) < 0.08f || std::fabs(v - 0.4f) < 0.06f;
        if (v < 0.78f && u > 0.06f && u < 0.94f) return ribbon ? Rgba{0.98f, 0.85f, 0.2f, 1} : Rgba{0.2f, 0.4f, 0.85f, 1};
        const float dx = std::fabs(u - 0.5f) - 0.14f, dy = v - 0.86f;
        return dx * dx + dy * dy < 0.012f ? Rgba{0.98f, 0.85f, 0.2f, 1} : kClear;
    };
}

// An egg with spots.
Shader egg() {
    return [](float u, float v, int x, int y) {
        const float dx = (u - 0.5f) / 0.46f, dy = (v - 0.46f) / (v > 0.46f ? 0.52f : 0.44f);
        if (dx * dx + dy * dy > 1.f) return kClear;
        return ((x / 7 + y / 9) % 4 == 0) ? Rgba{0.55f, 0.75f, 0.45f, 1} : Rgba{0.97f, 0.94f, 0.84f, 1};
    };
}

// The vault's treasure box: a brown chest with gold bands and lock.
Shader treasureBox() {
    return [](float u, float v, int, int) {
        if (u < 0.04f || u > 0.96f || v > 0.92f) return kClear;
        const bool band = std::fabs(u - 0.2f) < 0.05f || std::fabs(u - 0.8f) < 0.05f || std::fabs(v - 0.55f) < 0.04f;
        const bool lock = std::fabs(u - 0.5f) < 0.07f && std::fabs(v - 0.5f) < 0.09f;
        if (band || lock) return Rgba{0.95f, 0.78f, 0.2f, 1};
        return v > 0.55f ? Rgba{0.55f, 0.32f, 0.16f, 1} : Rgba{0.45f, 0.26f, 0.12f, 1};
    };
}

// A dragon medal: a gold disc with a darker rim and a red gem.
Shader medal() {
    return [](float u, float v, int, int) {
        const float dx = u - 0.5f, dy = v - 0.5f, d = dx * dx + dy * dy;
        if (d > 0.25f) return kClear;
        if (d < 0.015f) return Rgba{0.85f, 0.15f, 0.15f, 1};
        return d > 0.17f ? Rgba{0.75f, 0.55f, 0.1f, 1} : Rgba{0.98f, 0.82f, 0.25f, 1};
    };
}

// The tap mark: a white ring.
Shader tapRing() {
    return [](float u, float v, int, int) {
        const float dx = u - 0.5f, dy = v - 0.5f, d = dx * dx + dy * dy;
        return d > 0.16f && d < 0.25f ? Rgba{1, 1, 1, 0.9f} : kClear;
    };
}

// A crop of the farm: a bundle of its colour on a short green stalk.
Shader crop(Rgba fruit) {
    return [fruit](float u, float v, int, int) {
        if (v < 0.35f) return std::fabs(u - 0.5f) < 0.06f ? Rgba{0.3f, 0.6f, 0.2f, 1} : kClear;
        const float dx = (u - 0.5f) / 0.42f, dy = (v - 0.65f) / 0.32f;
        return dx * dx + dy * dy < 1.f ? fruit : kClear;
    };
}

struct Person {
    const char* model;  // the model name the town asks for
    const char* file;   // its composition and frame
    Rgba coat, cap;
    std::vector<const char*> anms;  // besides "std" and "walk"
    // Walks and stands with a load in its arms (on the frame `carryFile`,
    // in the load's colour); the walks among them sway.
    std::vector<const char*> carryAnms = {};
    Rgba load = {0, 0, 0, 0};
    const char* carryFile = nullptr;
    // Anms on other frames of the sheet (the frames drawn by writePeople).
    std::vector<tools::AnmDef> pieces = {};
};

constexpr int kPersonW = 40;
constexpr int kPersonH = 72;

// The workers the town puts at its buildings, the friends' laboratory
// doctor and the guard, each with the animations the town plays on it.
const std::vector<Person>& people() {
    static const std::vector<Person> all = {
        {"CST_RES", "cst_res", {0.95f, 0.95f, 0.95f, 1}, {0.3f, 0.5f, 0.8f, 1}, {}},
        {"CST_BSM", "cst_bsm", {0.45f, 0.3f, 0.2f, 1}, {0.2f, 0.2f, 0.2f, 1}, {}},
        {"CST_EGG", "cst_egg", {0.95f, 0.75f, 0.3f, 1}, {0.95f, 0.95f, 0.7f, 1}, {}},
        {"CST_DOC", "cst_doc", {0.85f, 0.9f, 0.95f, 1}, {0.6f, 0.2f, 0.25f, 1}, {}},
        {"CST_FRM", "cst_frm", {0.35f, 0.6f, 0.25f, 1}, {0.9f, 0.8f, 0.4f, 1}, {"bst_sow"}},
        {"CST_BRD", "cst_brd", {0.8f, 0.55f, 0.3f, 1}, {0.95f, 0.95f, 0.95f, 1}, {"act"}},
        {"CST_TRN", "cst_trn", {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.25f, 1}, {"act"}},
        {"CST_ADV", "cst_adv", {0.3f, 0.4f, 0.7f, 1}, {0.6f, 0.45f, 0.25f, 1},
         {"act", "walk02", "act02", "act03", "act03B"}, {"walk03", "std03"}, {0.95f, 0.78f, 0.2f, 1}, "cst_adv_carry"},
        {"CST_ADV2", "cst_adv2", {0.25f, 0.3f, 0.5f, 1}, {0.85f, 0.3f, 0.2f, 1}, {"act", "stdB02", "stdB", "std02"}},
        {"CST_BLD", "cst_bld", {0.9f, 0.6f, 0.15f, 1}, {0.95f, 0.85f, 0.2f, 1},
         {"std04B", "act04", "act05", "act06", "act07", "act05B", "act06B", "act07B", "comp02", "comp02B", "comp03B"}},
        // The treasure hunter: the box he brings back (plain and gold), the
        // egg he puts down, its stages, the medals it throws and the tap mark.
        {"CST_EXP", "cst_exp", {0.5f, 0.35f, 0.6f, 1}, {0.3f, 0.6f, 0.35f, 1}, {"Bt01_exp"},
         {"walk_tre", "std_tre", "open_tre"}, {0.55f, 0.32f, 0.16f, 1}, "cst_exp_box",
         {{"walk_tre_gold", "cst_exp_gold", 20, 6, nullptr, false, kPersonH / 2.f},
          {"std_tre_gold", "cst_exp_gold", 20, 0, nullptr, false, kPersonH / 2.f},
          {"open_tre_gold", "cst_exp_gold", 20, 1, nullptr, false, kPersonH / 2.f},
          {"walk_egg", "cst_exp_egg", 20, 6, nullptr, false, kPersonH / 2.f},
          {"put_egg", "cst_exp_egg", 16, 1, nullptr, false, kPersonH / 2.f},
          {"egg", "town_egg", 20, 6, nullptr, false, 23.f},
          {"egg02", "town_egg", 8, 1, nullptr, false, 23.f},
          {"egg03", "town_egg", 8, 1, nullptr, false, 23.f},
          {"egg04", "town_egg", 8, 1, nullptr, false, 23.f},
          {"egg05", "town_egg", 12, 4, nullptr, false, 23.f},
          {"Dmedal01", "cst_medal", 8, 1, nullptr, false, 10.f},
          {"EFF_tch", "cst_tap", 10, 3, nullptr, false, 0.f}}},
        {"CST_STG", "cst_stg", {0.6f, 0.5f, 0.35f, 1}, {0.4f, 0.3f, 0.2f, 1},
         {"act", "act-std", "act02", "act03", "comp", "std-sit01", "lvup01"}, {"walk02", "std02"},
         {0.95f, 0.85f, 0.45f, 1}, "cst_stg_carry"},
        {"CST_BNY", "cst_bny", {0.9f, 0.45f, 0.6f, 1}, {0.98f, 0.95f, 0.95f, 1}, {}},
        {"CST_GRD", "cst_grd", {0.55f, 0.58f, 0.62f, 1}, {0.35f, 0.38f, 0.42f, 1}, {"act"}},
    };
    return all;
}

// One composition per person ("std" still, "walk" swaying, the rest
// swelling) standing on its point, with the head point "hpbar" above it.
tools::ModelDef personModel(const Person& p) {
    tools::ModelDef model{p.file, {}, {-kPersonW / 2.f, 0.f, static_cast<float>(kPersonW), static_cast<float>(kPersonH)}};
    auto add = [&](const char* anm, const char* layer, int motion) {
        tools::AnmDef def{anm, layer, 20, motion, "hpbar", false, kPersonH / 2.f, 0.f, kPersonH + 6.f};
        model.anms.push_back(def);
    };
    add("std", p.file, 0);
    add("walk", p.file, 6);
    for (const char* anm : p.anms) add(anm, p.file, 1);
    for (const char* anm : p.carryAnms)
        add(anm, p.carryFile, std::string(anm).rfind("walk", 0) == 0 ? 6 : 0);
    for (const tools::AnmDef& anm : p.pieces) model.anms.push_back(anm);
    return model;
}

// A plaza piece or the egg standing on its point; "act" swells.
tools::ModelDef pieceModel(const char* file, int w, int h, std::vector<std::pair<const char*, int>> anms) {
    tools::ModelDef model{file, {}, {-w / 2.f, 0.f, static_cast<float>(w), static_cast<float>(h)}};
    for (const auto& [anm, motion] : anms) model.anms.push_back({anm, file, 20, motion, nullptr, false, h / 2.f});
    return model;
}

// The farm's crops: growing ("start", "loop"), cropped ("get"), lying on
// the field ("pickup") and picked up ("pickupB").
bool writeFoods(const std::string& dir, std::string& error) {
    for (const char* file : {"food_rice", "food_bean", "food_peach"}) {
        if (!tools::writeModel(dir,
                               pieceModel(file, 28, 32,
                                          {{"std", 0}, {"start", 1}, {"loop", 0}, {"get", 2}, {"pickup", 0},
                                           {"pickupB", 2}}),
                               error))
            return false;
    }
    return true;
}

bool writePeople(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    for (const Person& p : people()) {
        frames.push_back(frame(p.file, kPersonW, kPersonH, figure(p.coat, p.cap)));
        if (p.carryFile) frames.push_back(frame(p.carryFile, kPersonW, kPersonH, carrying(p.coat, p.cap, p.load)));
    }
    frames.push_back(frame("plz_pos", 64, 120, post()));
    frames.push_back(frame("plz_inf", 110, 160, board()));
    frames.push_back(frame("plz_prz", 80, 80, present()));
    frames.push_back(frame("town_egg", 36, 46, egg()));
    frames.push_back(frame("town_tbox", 48, 40, treasureBox()));
    const Person& hunter = *std::find_if(people().begin(), people().end(),
                                         [](const Person& p) { return std::string(p.model) == "CST_EXP"; });
    frames.push_back(frame("cst_exp_gold", kPersonW, kPersonH, carrying(hunter.coat, hunter.cap, {0.98f, 0.82f, 0.2f, 1})));
    frames.push_back(frame("cst_exp_egg", kPersonW, kPersonH, carrying(hunter.coat, hunter.cap, {0.97f, 0.94f, 0.84f, 1})));
    frames.push_back(frame("cst_medal", 20, 20, medal()));
    frames.push_back(frame("cst_tap", 48, 48, tapRing()));
    frames.push_back(frame("food_rice", 28, 32, crop({0.95f, 0.85f, 0.45f, 1})));
    frames.push_back(frame("food_bean", 28, 32, crop({0.45f, 0.7f, 0.3f, 1})));
    frames.push_back(frame("food_peach", 28, 32, crop({0.98f, 0.6f, 0.6f, 1})));
    frames.push_back(frame("food_box", 30, 24, panel({0.85f, 0.62f, 0.3f, 1}, {0.45f, 0.28f, 0.1f, 1})));
    if (!tools::writeSpriteSheet(dir, "cst_worker", frames, kSheetWidth, error)) return false;
    for (const Person& p : people())
        if (!tools::writeModel(dir, personModel(p), error)) return false;
    return tools::writeModel(dir, pieceModel("plz_pos", 64, 120, {{"std", 0}, {"act", 1}}), error) &&
           tools::writeModel(dir, pieceModel("plz_inf", 110, 160, {{"std", 0}, {"act", 1}}), error) &&
           tools::writeModel(dir, pieceModel("plz_prz", 80, 80, {{"std", 0}, {"act", 1}}), error) &&
           tools::writeModel(dir, pieceModel("town_egg", 36, 46, {{"std", 0}, {"std01", 6}}), error) &&
           tools::writeModel(dir,
                             pieceModel("town_tbox", 48, 40,
                                        {{"std01", 0}, {"std02", 0}, {"std03", 0}, {"add01", 1}, {"add02", 1},
                                         {"add03", 1}, {"grow01_02", 1}, {"grow02_03", 1}, {"put01", 1},
                                         {"get01", 1}, {"get02", 1}, {"get03", 1}}),
                             error) &&
           tools::writeModel(dir, pieceModel("food_box", 30, 24, {{"std01", 0}, {"pu01", 2}}), error) &&
           writeFoods(dir, error);
}

// --- the building menus' characters ---------------------------------------------------------------

struct MenuCharacter {
    const char* model;  // the model name the menus ask for
    const char* file;   // its composition and frame
    Rgba coat, cap;
    std::vector<const char*> anms;
};

// Who stands on each building menu's buttons (and the battle menu's), with
// every animation the menus play; "sub" and "sub01" carry the unit icon's
// point beside the head.
const std::vector<MenuCharacter>& menuCharacters() {
    static const std::vector<MenuCharacter> all = {
        {"MENU_bar", "menu_bar", {0.8f, 0.55f, 0.3f, 1}, {0.95f, 0.95f, 0.95f, 1}, {"cht01", "frd01", "gft01"}},
        {"MENU_farm", "menu_farm", {0.35f, 0.6f, 0.25f, 1}, {0.9f, 0.8f, 0.4f, 1}, {"lvup01"}},
        {"MENU_main", "menu_main", {0.3f, 0.35f, 0.75f, 1}, {0.95f, 0.8f, 0.2f, 1},
         {"def01", "clz01", "clz01B", "opt01", "rkg01"}},
        {"MENU_labo", "menu_labo", {0.95f, 0.95f, 0.95f, 1}, {0.3f, 0.5f, 0.8f, 1}, {"bsm01", "egg01", "lvup01"}},
        {"MENU_storage", "menu_storage", {0.6f, 0.5f, 0.35f, 1}, {0.4f, 0.3f, 0.2f, 1}, {"lvup01"}},
        {"MENU_train", "menu_train", {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.2f, 0.25f, 1},
         {"food01", "lvup01", "sub", "ust01"}},
        {"MENU_train02", "menu_train02", {0.7f, 0.25f, 0.3f, 1}, {0.25f, 0.25f, 0.3f, 1}, {"sub01"}},
        {"MENU_adv", "menu_adv", {0.3f, 0.4f, 0.7f, 1}, {0.6f, 0.45f, 0.25f, 1},
         {"lvup01", "wallC01", "wallD01", "canonC01", "canonD01"}},
        {"MENU_btl", "menu_btl", {0.55f, 0.58f, 0.62f, 1}, {0.7f, 0.2f, 0.2f, 1},
         {"btl_btl01", "btl_leag01", "btl_que01", "btl_que02", "btl_tbt", "btl_tbtsp", "btl_tmt", "btl_udeon"}},
        {"MENU_ppl", "menu_ppl", {0.5f, 0.35f, 0.6f, 1}, {0.3f, 0.6f, 0.35f, 1},
         {"btl_ppl01", "btl_ppl02", "btl_ppl03", "btl_ppl04"}},
        {"MENU_stadium", "menu_stadium", {0.9f, 0.6f, 0.15f, 1}, {0.95f, 0.85f, 0.2f, 1}, {"btl_sta01", "btl_sta02"}},
    };
    return all;
}

constexpr int kMenuCharacterW = 60;
constexpr int kMenuCharacterH = 108;

// "std" still and every menu animation swelling, standing on its point.
tools::ModelDef menuCharacterModel(const MenuCharacter& c) {
    tools::ModelDef model{c.file,
                          {},
                          {-kMenuCharacterW / 2.f, 0.f, static_cast<float>(kMenuCharacterW),
                           static_cast<float>(kMenuCharacterH)}};
    model.anms.push_back({"std", c.file, 20, 0, nullptr, false, kMenuCharacterH / 2.f});
    for (const char* anm : c.anms) {
        const bool icon = std::string(anm).rfind("sub", 0) == 0;
        model.anms.push_back({anm, c.file, 20, 1, icon ? "ICON" : nullptr, false, kMenuCharacterH / 2.f,
                              kMenuCharacterW * 0.6f, kMenuCharacterH * 0.95f});
    }
    return model;
}

bool writeMenuCharacters(const std::string& dir, std::string& error) {
    std::vector<tools::SheetFrame> frames;
    for (const MenuCharacter& c : menuCharacters())
        frames.push_back(frame(c.file, kMenuCharacterW, kMenuCharacterH, figure(c.coat, c.cap)));
    if (!tools::writeSpriteSheet(dir, "menu_chara", frames, kSheetWidth, error)) return false;
    for (const MenuCharacter& c : menuCharacters())
        if (!tools::writeModel(dir, menuCharacterModel(c), error)) return false;
    return true;
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: town_sheets [--out DIR]\n"
                 "Draws the castle town's sample sheets and writes its exported scenes into DIR\n"
                 "(default: the current folder; the project keeps them in Resources/).\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    if (const int status = toolargs::readOutFolder(argc, argv, "town_sheets", usage, out); status >= 0) return status;
    const Building buildings[] = {
        {CslTown::BUILDING_TYPE_CASTLE, "hq01", "hq01", {0.88f, 0.86f, 0.8f, 1}, {0.4f, 0.35f, 0.3f, 1},
         {0.25f, 0.35f, 0.6f, 1}, 3, 2},
        {CslTown::BUILDING_TYPE_VAULT, "vault01", "vault01", {0.7f, 0.62f, 0.5f, 1}, {0.35f, 0.28f, 0.2f, 1},
         {0.45f, 0.3f, 0.2f, 1}, 1, 2},
        {CslTown::BUILDING_TYPE_LAB, "labo01", "labo01", {0.78f, 0.85f, 0.9f, 1}, {0.3f, 0.35f, 0.4f, 1},
         {0.3f, 0.55f, 0.45f, 1}, 2, 4},
        {CslTown::BUILDING_TYPE_TRAINING, "training01", "training01", {0.85f, 0.75f, 0.6f, 1},
         {0.45f, 0.3f, 0.18f, 1}, {0.65f, 0.25f, 0.2f, 1}, 1, 4},
        {CslTown::BUILDING_TYPE_FOOD_STORAGE, "storage01", "storage01", {0.8f, 0.65f, 0.45f, 1},
         {0.4f, 0.28f, 0.15f, 1}, {0.55f, 0.4f, 0.2f, 1}, 1, 3},
        {CslTown::BUILDING_TYPE_FARM, "farm01", "farm01", {0.75f, 0.35f, 0.25f, 1}, {0.4f, 0.2f, 0.12f, 1},
         {0.5f, 0.45f, 0.4f, 1}, 1, 2},
        {CslTown::BUILDING_TYPE_SIGNBOARD, "signboard", "signboard01", {0.7f, 0.55f, 0.35f, 1},
         {0.4f, 0.28f, 0.16f, 1}, {0.5f, 0.4f, 0.3f, 1}, 0, 0},
    };
    std::string error;
    bool ok = true;
    for (const Building& b : buildings) ok = ok && writeBuilding(out, b, error);
    ok = ok && writeBar(out, error) && writeSkins(out, error) && writeBack(out, error) && writeHouses(out, error) &&
         writePeople(out, error) && writeMenuCharacters(out, error);
    if (!ok) {
        std::fprintf(stderr, "town_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
