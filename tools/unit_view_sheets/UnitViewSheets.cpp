// unit_view_sheets: draws the left backgrounds of the unit detail panel, one
// sheet each, named as the panel asks for them: the battle field
// (ui_view_btlbg01), the castle (ui_view_hq01), the laboratory
// (ui_view_labo01), the training ground (ui_view_training01), the egg
// (ui_view_egg01) and the bench (ui_view_sub01). Each is a sky over a
// ground with a simple shape of the place, flat colours of our own.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/SheetPaint.h"
#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

using tools::mix;
using tools::Rgba;

constexpr int kWidth = 180;
constexpr int kHeight = 240;

struct Place {
    const char* name;
    Rgba skyTop, skyLow, ground;
    // The place's shape: 0 none, 1 a castle keep, 2 a flask, 3 a post, 4 an egg, 5 a bench.
    int shape;
    Rgba shapeColour;
};

bool inShape(int shape, float u, float v) {
    const float x = u - 0.5f;
    switch (shape) {
    case 1:  // keep with two battlements
        return (std::fabs(x) < 0.18f && v > 0.3f && v < 0.62f) ||
               (v >= 0.62f && v < 0.68f && std::fabs(x) < 0.18f && std::fmod(u * 20.f, 2.f) < 1.f);
    case 2:  // flask: a round body and a neck
        return (x * x + (v - 0.42f) * (v - 0.42f) * 0.8f < 0.02f) || (std::fabs(x) < 0.04f && v > 0.5f && v < 0.62f);
    case 3:  // training post with its cross bar
        return (std::fabs(x) < 0.03f && v > 0.3f && v < 0.65f) || (std::fabs(v - 0.55f) < 0.025f && std::fabs(x) < 0.16f);
    case 4:  // egg
        return x * x * 1.6f + (v - 0.45f) * (v - 0.45f) < 0.03f;
    case 5:  // bench: a seat on two legs
        return (std::fabs(v - 0.42f) < 0.025f && std::fabs(x) < 0.25f) ||
               (v > 0.3f && v < 0.42f && std::fabs(std::fabs(x) - 0.2f) < 0.02f);
    default:
        return false;
    }
}

tools::SheetFrame paint(const Place& place) {
    return tools::paintFrame(place.name, kWidth, kHeight, [&place](float u, float v, int, int) {
        if (inShape(place.shape, u, v)) return place.shapeColour;
        if (v < 0.3f) return mix(place.ground, Rgba{0.f, 0.f, 0.f, 1.f}, (0.3f - v) * 1.2f);
        return mix(place.skyLow, place.skyTop, (v - 0.3f) / 0.7f);
    });
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: unit_view_sheets [--out DIR]\n"
                 "Draws the unit detail panel's six backgrounds (ui_view_*.plist and .png) into DIR\n"
                 "(default: the current folder; the project keeps them in Resources/).\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    if (const int status = toolargs::readOutFolder(argc, argv, "unit_view_sheets", usage, out); status >= 0) return status;
    const Place places[] = {
        {"ui_view_btlbg01", {0.35f, 0.55f, 0.85f, 1.f}, {0.75f, 0.85f, 0.95f, 1.f}, {0.35f, 0.6f, 0.25f, 1.f}, 0, {}},
        {"ui_view_hq01", {0.3f, 0.45f, 0.8f, 1.f}, {0.8f, 0.85f, 0.95f, 1.f}, {0.45f, 0.55f, 0.3f, 1.f}, 1,
         {0.6f, 0.58f, 0.55f, 1.f}},
        {"ui_view_labo01", {0.25f, 0.2f, 0.4f, 1.f}, {0.55f, 0.45f, 0.7f, 1.f}, {0.4f, 0.35f, 0.3f, 1.f}, 2,
         {0.4f, 0.85f, 0.6f, 1.f}},
        {"ui_view_training01", {0.9f, 0.6f, 0.35f, 1.f}, {0.98f, 0.85f, 0.6f, 1.f}, {0.6f, 0.45f, 0.3f, 1.f}, 3,
         {0.45f, 0.3f, 0.18f, 1.f}},
        {"ui_view_egg01", {0.95f, 0.75f, 0.85f, 1.f}, {1.f, 0.95f, 0.9f, 1.f}, {0.7f, 0.6f, 0.5f, 1.f}, 4,
         {1.f, 0.97f, 0.85f, 1.f}},
        {"ui_view_sub01", {0.3f, 0.5f, 0.45f, 1.f}, {0.7f, 0.85f, 0.8f, 1.f}, {0.5f, 0.45f, 0.35f, 1.f}, 5,
         {0.55f, 0.35f, 0.2f, 1.f}},
    };
    std::string error;
    for (const Place& place : places) {
        std::vector<tools::SheetFrame> frames{paint(place)};
        if (!tools::writeSpriteSheet(out, place.name, frames, 256, error)) {
            std::fprintf(stderr, "unit_view_sheets: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
