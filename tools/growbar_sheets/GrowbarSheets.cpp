// growbar_sheets: draws the sample art of the bars that float over the
// town's buildings and writes their layouts: the sheet "growbars" (.plist
// and .png) with the remaining-time bar (a wooden plate with a gold rim, a
// dark track and a green fill), its finished plate (warm gold) with a round
// gold badge carrying a check mark, and the trainee's experience plate with
// a blue fill; and the layouts "growbars.ExportJson" (widgets "grow_frame"
// with "text" and "gauge_time", "finish_frame" with "text" and
// "finish_image", the time label "SC_time") and "expbar.ExportJson"
// ("exp_frame" with "gauge_exp", the labels "NC_lvnumber" and "NC_exp"),
// docs/layout-files.md.

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tools/SheetPaint.h"
#include "tools/SpriteSheetWriter.h"
#include "tools/ToolArgs.h"

namespace {

constexpr int kSheetWidth = 256;
constexpr const char* kSheet = "growbars";

using tools::mix;
using tools::Rgba;
using tools::Shader;

const Rgba kClear{0, 0, 0, 0};
const Rgba kGold{0.93f, 0.76f, 0.3f, 1};
const Rgba kGoldDark{0.55f, 0.38f, 0.12f, 1};
const Rgba kWood{0.36f, 0.23f, 0.13f, 1};
const Rgba kWoodDark{0.2f, 0.12f, 0.07f, 1};

// Distance outside a w x h rectangle with corners of radius r (negative inside).
float roundedDistance(int x, int y, int w, int h, float r) {
    const float px = x + 0.5f, py = y + 0.5f;
    const float ax = std::abs(px - w / 2.f) - (w / 2.f - r);
    const float ay = std::abs(py - h / 2.f) - (h / 2.f - r);
    const float qx = std::max(ax, 0.f), qy = std::max(ay, 0.f);
    return std::sqrt(qx * qx + qy * qy) + std::min(std::max(ax, ay), 0.f) - r;
}

Rgba shadeOf(const Rgba& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

Rgba withAlpha(Rgba c, float a) {
    c.a *= std::clamp(a, 0.f, 1.f);
    return c;
}

// A plate: rim of `rim` pixels in `edge`, a wood-grain body lit from the top.
Shader plate(int w, int h, Rgba body, Rgba edge, float rim) {
    return [=](float, float v, int x, int y) {
        const float d = roundedDistance(x, y, w, h, 10.f);
        if (d > 0.5f) return kClear;
        const float cover = std::clamp(0.5f - d, 0.f, 1.f);
        if (d > -rim) {
            // The rim catches the light on its upper half.
            return withAlpha(mix(shadeOf(edge, 0.75f), edge, v), cover);
        }
        if (d > -rim - 1.5f) return withAlpha(kWoodDark, cover);
        const float grain = 0.06f * std::sin(y * 0.9f + std::sin(x * 0.07f) * 2.f);
        Rgba c = mix(shadeOf(body, 0.8f), body, v);
        c = shadeOf(c, 1.f + grain);
        return withAlpha(c, cover);
    };
}

// A rounded bar filled with a vertical gradient and a highlight along its top.
Shader barFill(int w, int h, Rgba top, Rgba bottom) {
    return [=](float, float v, int x, int y) {
        const float d = roundedDistance(x, y, w, h, h / 2.f);
        if (d > 0.5f) return kClear;
        Rgba c = mix(bottom, top, v);
        if (v > 0.62f && v < 0.85f) c = mix(c, Rgba{1, 1, 1, 1}, 0.35f);
        return withAlpha(c, 0.5f - d);
    };
}

// The finished badge: a gold disc with a ring and a white check mark.
Shader badge(int size) {
    return [=](float u, float v, int, int) {
        const float dx = u - 0.5f, dy = v - 0.5f;
        const float r = std::sqrt(dx * dx + dy * dy) * size;
        const float edge = size / 2.f - 1.f;
        if (r > edge + 0.5f) return kClear;
        const float cover = std::clamp(edge + 0.5f - r, 0.f, 1.f);
        // Check mark: two strokes from (0.28, 0.52) to (0.44, 0.34) to (0.74, 0.68).
        auto segment = [&](float ax, float ay, float bx, float by) {
            const float vx = bx - ax, vy = by - ay;
            const float t = std::clamp(((u - ax) * vx + (v - ay) * vy) / (vx * vx + vy * vy), 0.f, 1.f);
            const float ex = u - (ax + t * vx), ey = v - (ay + t * vy);
            return std::sqrt(ex * ex + ey * ey) * size;
        };
        const float check = std::min(segment(0.27f, 0.52f, 0.44f, 0.33f), segment(0.44f, 0.33f, 0.75f, 0.69f));
        if (check < 3.2f) return withAlpha(mix(Rgba{1, 1, 1, 1}, Rgba{0.85f, 0.75f, 0.5f, 1}, check - 2.2f), cover);
        if (r > edge - 3.f) return withAlpha(kGoldDark, cover);
        Rgba c = mix(shadeOf(kGold, 0.8f), Rgba{1.f, 0.93f, 0.6f, 1}, v);
        return withAlpha(c, cover);
    };
}

std::vector<tools::SheetFrame> frames() {
    const Rgba doneBody{0.62f, 0.4f, 0.14f, 1};
    return {
        tools::paintFrame("growbar_frame", 184, 60, plate(184, 60, kWood, kGold, 3.f)),
        tools::paintFrame("growbar_done_frame", 184, 60, plate(184, 60, doneBody, Rgba{1.f, 0.88f, 0.45f, 1}, 3.f)),
        tools::paintFrame("growbar_track", 164, 16, barFill(164, 16, Rgba{0.1f, 0.06f, 0.04f, 1}, Rgba{0.16f, 0.1f, 0.06f, 1})),
        tools::paintFrame("growbar_fill", 160, 12, barFill(160, 12, Rgba{0.55f, 0.92f, 0.35f, 1}, Rgba{0.18f, 0.58f, 0.14f, 1})),
        tools::paintFrame("growbar_done", 48, 48, badge(48)),
        tools::paintFrame("expbar_frame", 150, 40, plate(150, 40, kWood, kGold, 2.f)),
        tools::paintFrame("expbar_track", 126, 12, barFill(126, 12, Rgba{0.1f, 0.06f, 0.04f, 1}, Rgba{0.16f, 0.1f, 0.06f, 1})),
        tools::paintFrame("expbar_fill", 122, 8, barFill(122, 8, Rgba{0.45f, 0.8f, 1.f, 1}, Rgba{0.12f, 0.42f, 0.85f, 1})),
    };
}

Json::Value pair(double a, double b) {
    Json::Value v(Json::arrayValue);
    v.append(a);
    v.append(b);
    return v;
}

Json::Value widget(const char* type, const char* name, double x, double y) {
    Json::Value w(Json::objectValue);
    w["type"] = type;
    w["name"] = name;
    w["position"] = pair(x, y);
    return w;
}

Json::Value image(const char* name, const char* frame, double x, double y) {
    Json::Value w = widget("ImageView", name, x, y);
    w["texture"]["frame"] = frame;
    return w;
}

Json::Value bar(const char* name, const char* frame, double x, double y, int w, int h) {
    Json::Value b = widget("LoadingBar", name, x, y);
    b["texture"]["frame"] = frame;
    b["size"] = pair(w, h);
    b["percent"] = 0;
    b["direction"] = "left";
    return b;
}

Json::Value title(double y) {
    Json::Value t = widget("Label", "text", 0, y);
    t["area"] = pair(164, 22);
    t["text"] = "";
    t["fontName"] = "Helvetica-Bold";
    t["fontSize"] = 18;
    t["hAlign"] = "center";
    t["vAlign"] = "center";
    return t;
}

// A placeholder the screen puts a letter label into.
Json::Value placeholder(const char* name, double x, double y, int w, int h) {
    Json::Value p = widget("Panel", name, x, y);
    p["size"] = pair(w, h);
    p["anchor"] = pair(0.5, 0.5);
    return p;
}

Json::Value layout(const char* rootName, Json::Value children) {
    Json::Value file(Json::objectValue);
    file["version"] = 1;
    file["textures"].append(std::string(kSheet) + ".plist");
    file["designSize"] = pair(960, 640);
    Json::Value& root = file["root"];
    root["type"] = "Panel";
    root["name"] = rootName;
    root["size"] = pair(960, 640);
    root["children"] = std::move(children);
    return file;
}

// The remaining-time bar: its plates stand centred on the node; the time
// sits on the lower part of the plate, under the bar's title.
Json::Value growbars() {
    Json::Value grow = image("grow_frame", "growbar_frame", 0, 0);
    grow["children"].append(title(14));
    grow["children"].append(image("growbar_track", "growbar_track", 0, -12));
    grow["children"].append(bar("gauge_time", "growbar_fill", 0, -12, 160, 12));
    Json::Value done = image("finish_frame", "growbar_done_frame", 0, 0);
    done["children"].append(title(14));
    done["children"].append(image("finish_image", "growbar_done", 86, 22));
    Json::Value children(Json::arrayValue);
    children.append(grow);
    children.append(done);
    Json::Value time = placeholder("SC_time", 0, -12, 120, 16);
    time["z"] = 1;
    children.append(time);
    return layout("growbars_root", children);
}

// The trainee's bar: level over the plate's upper half, experience on the bar.
Json::Value expbar() {
    Json::Value frame = image("exp_frame", "expbar_frame", 0, 20);
    frame["children"].append(image("expbar_track", "expbar_track", 0, -7));
    frame["children"].append(bar("gauge_exp", "expbar_fill", 0, -7, 122, 8));
    Json::Value children(Json::arrayValue);
    children.append(frame);
    Json::Value level = placeholder("NC_lvnumber", 0, 29, 90, 16);
    level["z"] = 1;
    children.append(level);
    Json::Value exp = placeholder("NC_exp", 0, 13, 100, 12);
    exp["z"] = 1;
    children.append(exp);
    return layout("expbar_root", children);
}

bool writeJson(const std::string& path, const Json::Value& value, std::string& error) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    std::ofstream file(path);
    file << Json::writeString(builder, value) << "\n";
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: growbar_sheets [--out DIR]\n"
                 "Draws the bars over the town's buildings (growbars.plist/.png) and writes their\n"
                 "layouts growbars.ExportJson and expbar.ExportJson into DIR (default: the current\n"
                 "folder; the project keeps them in Resources/).\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::string out = ".";
    if (const int status = toolargs::readOutFolder(argc, argv, "growbar_sheets", usage, out); status >= 0)
        return status;
    std::vector<tools::SheetFrame> sheet = frames();
    std::string error;
    const bool ok = tools::writeSpriteSheet(out, kSheet, sheet, kSheetWidth, error) &&
                    writeJson(out + "/growbars.ExportJson", growbars(), error) &&
                    writeJson(out + "/expbar.ExportJson", expbar(), error);
    if (!ok) {
        std::fprintf(stderr, "growbar_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
