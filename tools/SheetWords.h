#pragma once
// Words drawn onto a sheet frame from a TrueType font (the sheet tools'
// logos, captions and pictogram letters): centred on a point of the frame,
// with a dark outline, blended over the frame's straight-alpha pixels.
// Without the font file the frame stays as painted.

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "engine/render/FontRenderer.h"
#include "engine/render/FontTable.h"
#include "tools/SpriteSheetWriter.h"

namespace tools {

inline const char* const kLatinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline const char* const kCjkFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct WordsStyle {
    const char* fontFile = kLatinFontFile;
    float size = 0.f;  // points; 0: 60 % of the frame's height
    engine::Color3B fill{255, 255, 255};
    engine::Color3B outline{40, 24, 8};
    float cx = 0.5f, cy = 0.5f;  // the centre, as parts of the frame from the top left
};

// False when the font is missing or draws nothing.
inline bool drawWords(const std::string& text, SheetFrame& f, const WordsStyle& style = {}) {
    static std::map<std::string, bool> ready;
    auto found = ready.find(style.fontFile);
    if (found == ready.end()) {
        const bool exists = static_cast<bool>(std::ifstream(style.fontFile));
        if (exists) engine::FontTable::getInstance()->setFontFile(style.fontFile, style.fontFile);
        found = ready.emplace(style.fontFile, exists).first;
    }
    if (!found->second) return false;
    engine::FontDefinition def;
    def.fontName = style.fontFile;
    def.fontSize = style.size > 0.f ? style.size : static_cast<float>(f.h) * 0.6f;
    def.alignment = engine::TextHAlignment::CENTER;
    def.fontFillColor = style.fill;
    def.stroke.strokeEnabled = true;
    def.stroke.strokeColor = style.outline;
    def.stroke.strokeSize = std::max(2.f, def.fontSize * 0.08f);
    engine::TextBitmap words;
    if (!engine::FontRenderer::getInstance()->renderText(text.c_str(), def, words) || words.width <= 0) return false;
    const int left = (static_cast<int>(f.w * style.cx * 2.f) - words.width) / 2;
    const int top = (static_cast<int>(f.h * style.cy * 2.f) - words.height) / 2;
    for (int j = 0; j < words.height; ++j) {
        for (int i = 0; i < words.width; ++i) {
            const int x = left + i, y = top + j;
            if (x < 0 || y < 0 || x >= f.w || y >= f.h) continue;
            const uint8_t* src = &words.pixels[(static_cast<std::size_t>(j) * words.width + i) * 4];
            uint8_t* dst = &f.pixels[(static_cast<std::size_t>(y) * f.w + x) * 4];
            // The words are premultiplied; the frame is straight.
            const int a = src[3];
            for (int k = 0; k < 3; ++k) dst[k] = static_cast<uint8_t>(src[k] + dst[k] * (255 - a) / 255);
            dst[3] = static_cast<uint8_t>(a + dst[3] * (255 - a) / 255);
        }
    }
    return true;
}

}  // namespace tools
