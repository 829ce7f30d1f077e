#pragma once
// Text measurement and rendering with FreeType: the real glyph metrics of the
// fonts FontTable picks (advances, kerning where the font has a kern table,
// line height), line wrapping at a width, alignment in a box, and the text
// drawn into an RGBA bitmap with optional stroke and drop shadow.
//
// Everything here is in pixels; labels multiply by the content scale factor
// before they ask.
//
// Wrapping: lines break at "\n"; with a wrap width, a line also breaks at a
// space (the spaces at the break are dropped) or between two characters
// when either is CJK (not before closing punctuation such as "。" or "」",
// not after opening punctuation such as "「"); a word longer than the width
// breaks between characters. Trailing spaces never count towards a line's
// width.
//
// The bitmap: the text box (the given dimensions, or the measured text when
// a dimension is 0) plus room for decorations: the stroke size on every
// side, the shadow's offset and blur on the side it falls, and the force
// padding split equally between the two sides of each axis. Shadow offsets
// are in pixels with y up, as for nodes.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT = 0, CENTER = 1, RIGHT = 2 };
enum class TextVAlignment { TOP = 0, CENTER = 1, BOTTOM = 2 };

struct FontShadow {
    bool shadowEnabled = false;
    Size shadowOffset;
    float shadowBlur = 0.f;
    // 0 (invisible) to 1 (opaque black).
    float shadowOpacity = 0.f;
};

struct FontStroke {
    bool strokeEnabled = false;
    Color3B strokeColor = Color3B::black();
    float strokeSize = 0.f;
};

// Everything a system-font label is drawn from.
struct FontDefinition {
    std::string fontName;
    float fontSize = 12.f;
    TextHAlignment alignment = TextHAlignment::CENTER;
    TextVAlignment vertAlignment = TextVAlignment::TOP;
    // 0 in a component: that side fits the text.
    Size dimensions;
    Color3B fontFillColor = Color3B::white();
    FontShadow shadow;
    FontStroke stroke;
};

struct TextLine {
    std::u32string text;
    float width = 0.f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0.f;
    float ascender = 0.f;
    // Widest line, and lines × line height.
    float width = 0.f;
    float height = 0.f;
};

struct TextBitmap {
    int width = 0;
    int height = 0;
    // RGBA8 with premultiplied alpha, rows top first.
    std::vector<uint8_t> pixels;
    // The text box inside the bitmap (top-left origin, pixels).
    Rect textBox;
    std::size_t lineCount = 0;
};

// Lenient UTF-8: an invalid or truncated sequence reads as U+FFFD.
std::u32string utf8ToUtf32(const std::string& text);
std::string utf32ToUtf8(const std::u32string& text);
// Characters (code points) in a UTF-8 text.
std::size_t utf8CharacterCount(const std::string& text);
// The first `count` characters of a UTF-8 text.
std::string utf8Prefix(const std::string& text, std::size_t count);

// Chinese, Japanese and Korean characters and fullwidth forms.
bool isCjkCharacter(char32_t c);

class FontRenderer {
public:
    static FontRenderer* getInstance();

    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    // Sizes below 1 pixel measure as empty; sizes are capped at kMaxFontSize.
    static constexpr float kMaxFontSize = 1024.f;
    // Bitmaps are cut to this side (logged).
    static constexpr int kMaxBitmapSide = 2048;

    // wrapWidth <= 0: no wrapping. firstLineWidth >= 0: the first line has
    // only that much room (text that continues a line), and may stay empty
    // when even the first word does not fit.
    TextLayout layoutText(const std::string& text, const std::string& fontName, float fontSize, float wrapWidth,
                          float firstLineWidth = -1.f);
    // The widest line without wrapping.
    float measureWidth(const std::string& text, const std::string& fontName, float fontSize);
    float lineHeight(const std::string& fontName, float fontSize);

    // False (and an empty bitmap) when there is nothing to draw: empty text
    // and no dimensions, or a size below 1. The latest bitmaps are kept by
    // their whole request (kept across resetAllStateKeepingMemos: the key
    // names the font files by path, size and time).
    bool renderText(const std::string& text, const FontDefinition& definition, TextBitmap& out);

    // Extra empty border around every rendering (total width, total
    // height); (0, 0) normally. Decorated labels set it around their own
    // renders.
    static void setForcePadding(const Size& padding);
    static const Size& getForcePadding();

    // Font files opened so far (each once).
    std::size_t openFaceCount() const;

    // Closes every face and forgets the caches.
    void reset();

    ~FontRenderer();

private:
    FontRenderer();
    bool draw(const std::string& text, const FontDefinition& definition, TextBitmap& out);
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
