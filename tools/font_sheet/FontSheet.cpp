// font_sheet: draws the sample sprite-sheet fonts of the letter labels from a
// free TrueType font: one frame per printable ASCII character, named by a
// prefix and the character's full-width form, and one per letter beyond
// ASCII that a sprite-font label shows (from a CJK font), packed into one PNG with its
// property list. Writes FNT01.plist/.png (prefixes FNT01_, FNT04_, FNT05_)
// and nc_cmn.plist/.png (prefix FNT03_).

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "Util/LabelASFont.h"
#include "engine/render/FontRenderer.h"
#include "engine/render/FontTable.h"
#include "engine/render/PngCodec.h"
#include "tools/SpriteSheetWriter.h"

namespace {

const char* const kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const char* const kFontName = "FontSheetFace";
constexpr int kSheetWidth = 1024;

struct Style {
    const char* prefix;
    float fontSize;
    engine::Color3B fill;
    float stroke;
};

using Frame = tools::SheetFrame;

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: font_sheet [--font FILE] [--out DIR]\n"
                 "Draws the sample letter-label sheets FNT01.plist/.png and nc_cmn.plist/.png\n"
                 "into DIR (default: the current folder) from a TrueType font\n"
                 "(default: %s).\n",
                 kDefaultFont);
}

// The letters beyond ASCII that the sprite-font labels show: the
// signboard's "招租中" (FRI_FORRENT1) and the battle's connecting labels
// (BTL_CONNECTING_LABEL_0, _0B and _1), and the first text of a building's
// time label ("時間日") and the reward counters' "no data" (DATA_NONE,
// "无数据") and the result gauge's full text (BTLUI_TROPHYBTL_EXP_MAX,
// "经验已满"), and the skill names of the sample units the laboratory can
// raise (the skill offer's name), drawn from the CJK font, each frame
// named by the prefix and the letter itself.
const char* const kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char* const kCjkFontName = "FontSheetCjkFace";
const char* const kCjkLetterTexts[] = {"招租中", "正在连接", "正在连接对战服务器", "等待其他玩家", "時間日",
                                         "无数据", "经验已满", "箭雨", "火球", "盾墙", "哥布林偷袭"};

// Each letter of the texts once, in order.
std::vector<std::string> cjkLetters() {
    std::vector<std::string> letters;
    for (const char* text : kCjkLetterTexts) {
        const std::string t = text;
        for (std::size_t i = 0; i < t.size();) {
            const unsigned char c = static_cast<unsigned char>(t[i]);
            const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            const std::string letter = t.substr(i, n);
            if (std::find(letters.begin(), letters.end(), letter) == letters.end()) letters.push_back(letter);
            i += n;
        }
    }
    return letters;
}

struct Glyph {
    std::string text;  // what is drawn
    std::string name;  // the frame name's part after the prefix
    const char* font;
};

std::vector<Glyph> glyphs() {
    std::vector<Glyph> all;
    for (int c = 0x21; c <= 0x7E; ++c)
        all.push_back({c == '-' ? "\xE2\x88\x92" : std::string(1, static_cast<char>(c)),
                       Util::LabelASFont::fullWidthOf(static_cast<char>(c)), kFontName});
    for (const std::string& letter : cjkLetters()) all.push_back({letter, letter, kCjkFontName});
    return all;
}

bool drawFrames(const Style& style, std::vector<Frame>& frames, std::string& error) {
    engine::FontRenderer* renderer = engine::FontRenderer::getInstance();
    for (const Glyph& g : glyphs()) {
        const std::string& glyph = g.text;
        engine::FontDefinition def;
        def.fontName = g.font;
        def.fontSize = style.fontSize;
        def.alignment = engine::TextHAlignment::CENTER;
        def.fontFillColor = style.fill;
        if (style.stroke > 0.f) {
            def.stroke.strokeEnabled = true;
            def.stroke.strokeColor = engine::Color3B::black();
            def.stroke.strokeSize = style.stroke;
        }
        engine::TextBitmap bitmap;
        if (!renderer->renderText(glyph, def, bitmap) || bitmap.width <= 0 || bitmap.height <= 0) {
            error = std::string("cannot draw the character '") + glyph + "'";
            return false;
        }
        Frame frame;
        frame.name = std::string(style.prefix) + g.name;
        frame.w = bitmap.width;
        frame.h = bitmap.height;
        frame.pixels = bitmap.pixels;
        // Back to straight alpha, as PNG files hold it.
        for (std::size_t i = 0; i + 3 < frame.pixels.size(); i += 4) {
            const int a = frame.pixels[i + 3];
            for (int k = 0; k < 3; ++k) {
                frame.pixels[i + k] = a ? static_cast<uint8_t>(std::min(255, frame.pixels[i + k] * 255 / a)) : 0;
            }
        }
        frames.push_back(std::move(frame));
    }
    return true;
}

bool writeSheet(const std::string& dir, const std::string& base, const std::vector<Style>& styles,
                std::string& error) {
    std::vector<Frame> frames;
    for (const Style& style : styles) {
        if (!drawFrames(style, frames, error)) return false;
    }
    return tools::writeSpriteSheet(dir, base, frames, kSheetWidth, error);
}

}  // namespace

int main(int argc, char** argv) {
    std::string font = kDefaultFont;
    std::string out = ".";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        }
        if ((arg == "--font" || arg == "--out") && i + 1 < argc) {
            (arg == "--font" ? font : out) = argv[++i];
            continue;
        }
        std::fprintf(stderr, "font_sheet: unknown or incomplete argument '%s'\n", arg.c_str());
        usage(stderr);
        return 2;
    }
    if (!std::ifstream(font)) {
        std::fprintf(stderr, "font_sheet: cannot read the font '%s'\n", font.c_str());
        return 1;
    }
    engine::FontTable::getInstance()->setFontFile(kFontName, font);
    if (!std::ifstream(kCjkFont)) {
        std::fprintf(stderr, "font_sheet: cannot read the CJK font '%s'\n", kCjkFont);
        return 1;
    }
    engine::FontTable::getInstance()->setFontFile(kCjkFontName, kCjkFont);
    std::string error;
    const std::vector<Style> main = {{"FNT01_", 48.f, {255, 255, 255}, 3.f},
                                     {"FNT04_", 48.f, {255, 224, 64}, 3.f},
                                     {"FNT05_", 48.f, {255, 96, 64}, 3.f}};
    const std::vector<Style> common = {{"FNT03_", 24.f, {255, 255, 255}, 2.f}};
    if (!writeSheet(out, "FNT01", main, error) || !writeSheet(out, "nc_cmn", common, error)) {
        std::fprintf(stderr, "font_sheet: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
