#pragma once
// The sample compositions' writer shared by the sheet generators: one layer
// per anm over one frame of the model's sheet, with a small motion, and at
// most one named point; the model's bounds when given.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace tools {

// The motion of an anm: 0 still, 1 swell and back, 2 rise (the layer moves up
// 2 points a frame), 3 fade in and out, 4 topple (turns 80 degrees to the
// right while it fades out), 5 the same to the left, 6 sway (a slow rock of
// a few degrees), 7 spin (one full clockwise turn over the anm).
struct AnmDef {
    const char* name;
    const char* layer;
    int frames;
    int motion;
    const char* pointName;    // a named point, or null
    bool pointFollowsLayer;   // true: on the layer; false: fixed at (10, 20)
    float lift = 0.f;         // the layer's height above the model's point
    float pointX = 10.f;      // where a fixed point lies
    float pointY = 20.f;
};

struct ModelDef {
    const char* file;
    std::vector<AnmDef> anms;
    // The model's bounds (x, y, width, height from its point), or none.
    std::vector<float> defRect = {};
};

inline std::string channel(int frames, float lift, float (*value)(int frame, int frames)) {
    std::string out;
    for (int f = 0; f < frames; ++f) {
        if (f) out += ",";
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", value(f, frames) + lift);
        out += buf;
    }
    return out;
}

inline std::string layerJson(const AnmDef& a) {
    using Value = float (*)(int, int);
    Value half = [](int, int) { return 0.5f; };
    Value zero = [](int, int) { return 0.f; };
    Value one = [](int, int) { return 1.f; };
    Value swell = [](int f, int n) { return 1.f + 0.1f * (f <= n / 2 ? f : n - f) / (n / 2.f); };
    Value rise = [](int f, int) { return 2.f * f; };
    Value fade = [](int f, int n) { return 255.f - 150.f * (f <= n / 2 ? f : n - f) / (n / 2.f); };
    Value full = [](int, int) { return 255.f; };
    Value toppleRight = [](int f, int n) { return 80.f * f / (n > 1 ? n - 1 : 1); };
    Value toppleLeft = [](int f, int n) { return -80.f * f / (n > 1 ? n - 1 : 1); };
    Value fadeOut = [](int f, int n) { return 255.f * (1.f - static_cast<float>(f) / (n > 1 ? n - 1 : 1)); };
    Value sway = [](int f, int n) { return 3.f * (f <= n / 2 ? f : n - f) / (n / 2.f) - 1.5f; };
    Value spin = [](int f, int n) { return 360.f * f / (n > 0 ? n : 1); };
    const std::string s = channel(a.frames, 0.f, a.motion == 1 ? swell : one);
    Value turn = a.motion == 4   ? toppleRight
                 : a.motion == 5 ? toppleLeft
                 : a.motion == 6 ? sway
                 : a.motion == 7 ? spin
                                 : zero;
    Value alpha = a.motion == 3 ? fade : (a.motion == 4 || a.motion == 5) ? fadeOut : full;
    return std::string("{\"name\":\"") + a.layer + "\",\"arrData\":[\"" + channel(a.frames, 0.f, half) + "\",\"" +
           channel(a.frames, 0.f, half) + "\",\"" + channel(a.frames, 0.f, zero) + "\",\"" +
           channel(a.frames, a.lift, a.motion == 2 ? rise : zero) + "\",\"" + s + "\",\"" + s + "\",\"" +
           channel(a.frames, 0.f, turn) + "\",\"" + channel(a.frames, 0.f, alpha) + "\"]}";
}

inline bool writeModel(const std::string& dir, const ModelDef& model, std::string& error) {
    std::string json = "{\"layerForm\":[0,1,2,3,4,5,6,7],";
    if (model.defRect.size() == 4) {
        char rect[128];
        std::snprintf(rect, sizeof rect, "\"defRect\":[%g,%g,%g,%g],", model.defRect[0], model.defRect[1],
                      model.defRect[2], model.defRect[3]);
        json += rect;
    }
    json += "\"arrComp\":[";
    for (std::size_t i = 0; i < model.anms.size(); ++i) {
        const AnmDef& a = model.anms[i];
        if (i) json += ",";
        json += std::string("{\"name\":\"") + a.name + "\",\"numFrames\":" + std::to_string(a.frames) +
                ",\"arrLayer\":[" + layerJson(a) + "]";
        if (a.pointName) {
            char fixed[64];
            std::snprintf(fixed, sizeof fixed, ",\"x\":%g,\"y\":%g}]", a.pointX, a.pointY);
            json += std::string(",\"dataNode\":[{\"name\":\"") + a.pointName + "\"" +
                    (a.pointFollowsLayer ? std::string(",\"parentName\":\"") + a.layer + "\",\"x\":0,\"y\":0}]"
                                         : std::string(fixed));
        }
        json += "}";
    }
    json += "]}\n";
    const std::string path = dir + "/" + model.file + ".json";
    std::ofstream out(path);
    out << json;
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    std::printf("%s: %zu anms\n", path.c_str(), model.anms.size());
    return true;
}

}  // namespace tools
