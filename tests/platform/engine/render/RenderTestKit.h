#pragma once
// Small helpers for the render tests: solid and patterned pictures written as
// PNG files into a temporary folder, and a log capture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/render/PngCodec.h"

namespace rendertest {

// A fresh folder under the system temp dir, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "render-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path_ = mkdtemp(buffer.data()) ? buffer.data() : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline std::vector<uint8_t> solidPixels(int w, int h, engine::Color4B c) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

inline void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Writes `rgba` (straight alpha) as a PNG file.
inline void writePng(const std::string& path, const std::vector<uint8_t>& rgba, int w, int h, bool alpha = true) {
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(engine::encodePng(rgba.data(), w, h, alpha, png, error)) << error;
    writeBytes(path, png);
}

inline std::string writeSolidPng(const TempDir& dir, const std::string& name, int w, int h, engine::Color4B c,
                                 bool alpha = true) {
    const std::string path = dir.file(name);
    writePng(path, solidPixels(w, h, c), w, h, alpha);
    return path;
}

// Collects engine log lines while alive.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        engine::setLogSink([](const char* line) { lines().push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& text) const {
        for (const auto& l : lines()) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::size_t count() const { return lines().size(); }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }
};

}  // namespace rendertest

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

// An axis-aligned quad from (x0, y0) to (x1, y1) in one colour, its uv the
// whole texture with v growing downwards.
inline engine::V3F_C4B_T2F_Quad axisQuad(float x0, float y0, float x1, float y1, engine::Color4B c) {
    engine::V3F_C4B_T2F_Quad q;
    q.tl.vertices = {x0, y1, 0};
    q.bl.vertices = {x0, y0, 0};
    q.tr.vertices = {x1, y1, 0};
    q.br.vertices = {x1, y0, 0};
    q.tl.texCoords = {0, 0};
    q.bl.texCoords = {0, 1};
    q.tr.texCoords = {1, 0};
    q.br.texCoords = {1, 1};
    q.tl.colors = q.bl.colors = q.tr.colors = q.br.colors = c;
    return q;
}

// A texture of one colour; the colour is stored as given.
inline engine::Texture2D* solidTexture(int w, int h, engine::Color4B c, bool premultiplied = true) {
    auto* t = engine::Texture2D::create();
    const auto px = solidPixels(w, h, c);
    t->initWithData(px.data(), w, h, premultiplied);
    return t;
}

}  // namespace rendertest
