#pragma once
// A system-font label: a sprite whose texture is its text, drawn by
// FontRenderer (FreeType) from a font name, size, dimensions, alignments,
// fill colour, stroke and drop shadow.
//
// Size: the content size is the drawn texture's, in points: the text box
// (the dimensions, or the measured text for a dimension of 0) plus the room
// the stroke and the shadow take (see FontRenderer.h). An empty text with
// no dimensions has size 0 × 0. getTextSize() is the text box alone.
//
// The texture is drawn again at once whenever a setting changes (the
// decoration setters take an `updateTexture` flag so several changes draw
// once). Sizes and offsets are points; the text is rendered at the
// director's content scale factor.

#include <string>

#include "engine/render/FontRenderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture2D;

class LabelTTF : public Sprite {
public:
    // A texture of `text` drawn from `definition` (points, rendered at the
    // content scale factor), autoreleased; null when there is nothing to
    // draw. Force padding (FontRenderer) applies.
    static Texture2D* createTextTexture(const std::string& text, const FontDefinition& definition);

    static LabelTTF* create();
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    static LabelTTF* createWithFontDefinition(const std::string& text, const FontDefinition& definition);

    // An empty label in "Helvetica" at 12.
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    bool initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return definition_.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return definition_.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return definition_.dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return definition_.alignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return definition_.vertAlignment; }

    // Opacity 0 to 1; blur in points.
    void enableShadow(const Size& offset, float opacity, float blur, bool updateTexture = true);
    void disableShadow(bool updateTexture = true);
    void enableStroke(const Color3B& color, float size, bool updateTexture = true);
    void disableStroke(bool updateTexture = true);
    // The colour the glyphs are drawn in (the node colour tints on top).
    void setFontFillColor(const Color3B& color, bool updateTexture = true);
    const Color3B& getFontFillColor() const { return definition_.fontFillColor; }

    // Every setting at once; null changes nothing.
    void setTextDefinition(const FontDefinition* definition);
    void setTextDefinition(const FontDefinition& definition) { setTextDefinition(&definition); }
    FontDefinition getTextDefinition() const { return definition_; }

    // The text box without decorations (points).
    const Size& getTextSize() const { return textSize_; }
    // Lines of the text as drawn (wrapped).
    std::size_t getLineCount() const { return lineCount_; }
    // Draws the texture again now; false when there is nothing to draw.
    bool updateTexture();
    // Textures drawn so far (tests: a change that draws twice is a bug).
    unsigned int getRenderCount() const { return renderCount_; }

    std::string description() const;

protected:
    LabelTTF() = default;

private:
    std::string text_;
    FontDefinition definition_;
    Size textSize_;
    std::size_t lineCount_ = 0;
    unsigned int renderCount_ = 0;
    bool initialised_ = false;
};

}  // namespace engine
