/*
 * Draws a string into a texture and shows it as a sprite. The factories and init methods all end
 * in initWithStringAndTextDefinition, which stores the text and its definition and draws once.
 * Later the setters change that stored state and call updateTexture, which scales the definition
 * to pixels, has FontRenderer draw it and converts the resulting sizes back to points. Setters
 * that find no change return without drawing.
 */
#include "engine/render/LabelTTF.h"
#include "engine/render/TextMeasure.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

// Expands to the whole body of a factory: a label whose init succeeds is autoreleased, one whose
// init fails is released and null is returned. It is variadic because the init call holds commas,
// which would otherwise split it into several macro arguments.
#define ENGINE_LABEL_CREATE(...)       \
    auto* label = new LabelTTF();      \
    if (label->__VA_ARGS__) {          \
        label->autorelease();          \
        return label;                  \
    }                                  \
    label->release();                  \
    return nullptr;

LabelTTF* LabelTTF::create() { ENGINE_LABEL_CREATE(init()) }

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    // This overload centres the text, while initWithString on its own defaults to LEFT, so the two
    // give different alignments for the same three arguments.
    ENGINE_LABEL_CREATE(initWithString(text, fontName, fontSize, Size(), TextHAlignment::CENTER,
                                       TextVAlignment::TOP))
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment) {
    ENGINE_LABEL_CREATE(initWithString(text, fontName, fontSize, dimensions, hAlignment, TextVAlignment::TOP))
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    ENGINE_LABEL_CREATE(initWithString(text, fontName, fontSize, dimensions, hAlignment, vAlignment))
}

LabelTTF* LabelTTF::createWithFontDefinition(const std::string& text, const FontDefinition& definition) {
    ENGINE_LABEL_CREATE(initWithStringAndTextDefinition(text, definition))
}

#undef ENGINE_LABEL_CREATE

// Passes through initWithString, so even an empty label has a complete definition that the setters
// can change one field at a time.
bool LabelTTF::init() { return initWithString("", "Helvetica", 12.f); }

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                              const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    FontDefinition def;
    def.fontName = fontName;
    def.fontSize = fontSize;
    def.dimensions = dimensions;
    def.alignment = hAlignment;
    def.vertAlignment = vAlignment;
    return initWithStringAndTextDefinition(text, def);
}

bool LabelTTF::initWithStringAndTextDefinition(const std::string& text, const FontDefinition& definition) {
    // The qualified call matters: a plain init() would dispatch to LabelTTF::init, which leads
    // back here and would recurse without end.
    if (!Sprite::init()) return false;
    text_ = text;
    definition_ = definition;
    // Must be set before the draw, because updateTexture returns at once while it is false.
    initialised_ = true;
    // The result is ignored on purpose of success: a label with nothing to draw is still a valid
    // label, and a later setString can fill it.
    updateTexture();
    return true;
}

namespace {
// Scales lengths only; colours, opacity, alignments and the enabled flags come over with the copy.
// At a scale of 2, a font size of 12 becomes 24 and dimensions of 100 x 40 become 200 x 80.
FontDefinition inPixels(const FontDefinition& d, float scale) {
    FontDefinition p = d;
    p.fontSize = d.fontSize * scale;
    p.dimensions = d.dimensions * scale;
    p.shadow.shadowOffset = d.shadow.shadowOffset * scale;
    p.shadow.shadowBlur = d.shadow.shadowBlur * scale;
    p.stroke.strokeSize = d.stroke.strokeSize * scale;
    return p;
}

// The bitmap's pixels move into the texture: a drawn bitmap (premultiplied,
// width * height texels) is spent on it, and copying it again cost as much
// as taking it from the memo of drawn texts.
Texture2D* textureFrom(TextBitmap& bitmap) {
    // Only the pixel vector is moved from, so callers may still read the bitmap's width, height,
    // line count and text box afterwards, as updateTexture does.
    Texture2D* texture = Texture2D::create();
    return texture->initWithPremultipliedPixels(std::move(bitmap.pixels), bitmap.width, bitmap.height, true) ? texture
                                                                                                            : nullptr;
}
}  // namespace

Texture2D* LabelTTF::createTextTexture(const std::string& text, const FontDefinition& definition) {
    TextBitmap bitmap;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Takes the same route as updateTexture but touches no label, so no render is counted.
    if (!FontRenderer::getInstance()->renderText(text, inPixels(definition, scale), bitmap)) return nullptr;
    return textureFrom(bitmap);
}

bool LabelTTF::updateTexture() {
    if (!initialised_) return false;
    // Counted before drawing, so a pass that ends without a texture counts too.
    ++renderCount_;
    const float scale = Director::getInstance()->getContentScaleFactor();
    TextBitmap bitmap;
    Texture2D* texture = nullptr;
    if (FontRenderer::getInstance()->renderText(text_, inPixels(definition_, scale), bitmap)) {
        texture = textureFrom(bitmap);
    }
    // Taken from the bitmap even when no texture came out of it, so the count does not linger from
    // the previous text.
    lineCount_ = bitmap.lineCount;
    if (!texture) {
        // Text size, texture and rectangle are cleared together, so the old text does not stay
        // visible or keep taking up room.
        textSize_ = Size();
        setTexture(nullptr);
        setTextureRect(Rect());
        return false;
    }
    // Back to points: at a scale of 2, a bitmap 200 pixels wide and 50 high gives a rectangle of
    // 100 x 25. The text box is converted separately because the bitmap also holds the room for
    // stroke and shadow.
    textSize_ = Size(bitmap.textBox.size.width / scale, bitmap.textBox.size.height / scale);
    setTexture(texture);
    setTextureRect(Rect(0.f, 0.f, static_cast<float>(bitmap.width) / scale, static_cast<float>(bitmap.height) / scale));
    return true;
}

// Measures what the text would take with this label's font and decorations but other dimensions.
// It works on a copy of the definition, so the label keeps its own and nothing is redrawn.
// Dimensions and result are both in points.
Size labelSizeFor(const LabelTTF& label, const std::string& text, const Size& dimensions) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    FontDefinition definition = label.getTextDefinition();
    definition.dimensions = dimensions;
    const Size pixels = textBitmapSize(text, inPixels(definition, scale));
    return Size(pixels.width / scale, pixels.height / scale);
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    // Runs for an empty text too, since clearing the string has to remove the old texture.
    updateTexture();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == definition_.fontName) return;
    definition_.fontName = fontName;
    // With no text the new font is just stored, and the next setString draws with it.
    if (!text_.empty()) updateTexture();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == definition_.fontSize) return;
    definition_.fontSize = fontSize;
    if (!text_.empty()) updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    if (dimensions == definition_.dimensions) return;
    definition_.dimensions = dimensions;
    // Unlike the font setters, this draws for an empty text as well, because the dimensions alone
    // can give the label a size.
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == definition_.alignment) return;
    definition_.alignment = alignment;
    if (!text_.empty()) updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == definition_.vertAlignment) return;
    definition_.vertAlignment = alignment;
    if (!text_.empty()) updateTexture();
}

void LabelTTF::enableShadow(const Size& offset, float opacity, float blur, bool update) {
    FontShadow& s = definition_.shadow;
    // Compared before the assignments below, because s refers to the stored shadow and would
    // otherwise equal the arguments.
    const bool changed = !s.shadowEnabled || s.shadowOffset != offset || s.shadowOpacity != opacity ||
                         s.shadowBlur != blur;
    s.shadowEnabled = true;
    s.shadowOffset = offset;
    s.shadowOpacity = opacity;
    s.shadowBlur = blur;
    // After a call with update false the new values are already stored, so repeating it with true
    // finds no change and draws nothing. End such a batch with updateTexture().
    if (changed && update) updateTexture();
}

void LabelTTF::disableShadow(bool update) {
    if (!definition_.shadow.shadowEnabled) return;
    // Offset, opacity and blur stay stored; enabling the shadow again counts as a change even with
    // the same values.
    definition_.shadow.shadowEnabled = false;
    if (update) updateTexture();
}

void LabelTTF::enableStroke(const Color3B& color, float size, bool update) {
    FontStroke& s = definition_.stroke;
    // A disabled stroke counts as changed whatever its colour and size, so switching it on
    // redraws.
    const bool changed = !s.strokeEnabled || s.strokeColor != color || s.strokeSize != size;
    s.strokeEnabled = true;
    s.strokeColor = color;
    s.strokeSize = size;
    if (changed && update) updateTexture();
}

void LabelTTF::disableStroke(bool update) {
    if (!definition_.stroke.strokeEnabled) return;
    definition_.stroke.strokeEnabled = false;
    if (update) updateTexture();
}

void LabelTTF::setFontFillColor(const Color3B& color, bool update) {
    if (definition_.fontFillColor == color) return;
    definition_.fontFillColor = color;
    if (update) updateTexture();
}

void LabelTTF::setTextDefinition(const FontDefinition* definition) {
    if (!definition) return;
    // Replaces the whole definition but keeps the text, and redraws without comparing, so passing
    // an equal definition still costs a draw.
    definition_ = *definition;
    updateTexture();
}

std::string LabelTTF::description() const {
    char buffer[256];
    // A long font name is cut to fit: snprintf writes at most 255 characters and the terminating
    // zero.
    std::snprintf(buffer, sizeof buffer, "<LabelTTF | FontName = %s, FontSize = %.1f>", definition_.fontName.c_str(),
                  static_cast<double>(definition_.fontSize));
    return buffer;
}

}  // namespace engine
