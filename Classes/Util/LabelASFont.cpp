/*
 * Turns a string or a number into a row of sprites cut from a sprite sheet. Creation checks the
 * font type and size, loads the texture and fixes the letter scale before any text is set, because
 * the layout step reads both. Setting a new text or number, or the group size of a shown number,
 * rebuilds all letters from the stored string. Colour and opacity take a separate path: the label
 * works out its displayed values and pushes them onto the letters, and every rebuild pushes them
 * again.
 */
#include "Util/LabelASFont.h"

#include <cstdio>

#include "engine/render/FontRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"

namespace Util {

namespace {

// Indexed by FontType, so the order of rows matters. Four rows share one sheet and differ in
// prefix and measures. Offsets and widths are unscaled and get multiplied by the letter scale
// during layout. If kFontTypeCount grows without a new row, the extra entry holds null pointers,
// which the layout cannot turn into a prefix string.
const LabelASFont::FontInfo kFonts[LabelASFont::kFontTypeCount] = {
    {"FNT01.plist", "FNT01.png", "FNT01_", -9.0f, 0.9f, 12.f, 20.f, 20.f},
    {"FNT01.plist", "FNT01.png", "FNT01_", 0.f, 1.825f, 6.f, 10.f, 10.f},
    {"nc_cmn.plist", "nc_cmn.png", "FNT03_", -4.75f, 3.65f, 3.f, 5.f, 5.f},
    {"FNT01.plist", "FNT01.png", "FNT04_", -9.5f, 1.825f, 6.f, 10.f, 10.f},
    {"FNT01.plist", "FNT01.png", "FNT05_", -9.5f, 1.825f, 6.f, 10.f, 10.f},
};

// The full-width forms of 0x20..0x7E.
const std::string* fullWidthTable() {
    static std::string table[0x7F - 0x20];
    static bool built = false;
    if (!built) {
        for (int c = 0x20; c < 0x7F; ++c) {
            // The full-width block runs parallel to ASCII from 0x21, so '1' (0x31) gives 0xFF01 +
            // 0x10 = 0xFF11. The space has no place in that run, and the cases below replace it
            // and a few signs with other code points.
            char32_t code = 0xFF01 + static_cast<char32_t>(c - 0x21);
            switch (c) {
                case 0x20: code = 0x3000; break;
                case '"': code = 0x201D; break;
                case '\'': code = 0x2019; break;
                case '-': code = 0x2212; break;
                case '\\': code = 0xFFE5; break;
                case '~': code = 0x301C; break;
                default: break;
            }
            table[c - 0x20] = engine::utf32ToUtf8(std::u32string(1, code));
        }
        built = true;
    }
    return table;
}

// Bytes of the well-formed UTF-8 character at text[at] (lead byte >= 0x80),
// 0 for a broken or truncated sequence.
std::size_t utf8SequenceLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    // 0x80..0xBF only continue a sequence, 0xC0 and 0xC1 could only begin overlong forms, and
    // leads above 0xF4 would pass the end of Unicode.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    // Keeps the loop below inside the string: a lead of 0xE3 with one byte after it needs three
    // bytes and gives 0.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[at + i]);
        if (c < 0x80 || c > 0xBF) return 0;
    }
    return length;
}

}  // namespace

const LabelASFont::FontInfo* LabelASFont::getFontInfo(FontType type) {
    return type >= 0 && type < kFontTypeCount ? &kFonts[type] : nullptr;
}

// Where char is signed, bytes from 0x80 up are negative and fail the first test; where it is
// unsigned they fail the second. The pointer refers to a static table and stays valid.
const char* LabelASFont::fullWidthOf(char c) {
    if (c < 0x20 || c > 0x7E) return nullptr;
    return fullWidthTable()[c - 0x20].c_str();
}

LabelASFont* LabelASFont::create(const char* text, FontType type, float size) {
    auto* label = new LabelASFont();
    if (!label->initWithStringAndPlist(text, type, size)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelASFont* LabelASFont::create(int number, FontType type, float size) {
    auto* label = new LabelASFont();
    if (!label->initWithNumberAndPlist(number, type, size)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelASFont::~LabelASFont() = default;

bool LabelASFont::initWithStringAndPlist(const char* text, FontType type, float size) {
    if (!initCommon(type, size)) return false;
    // A null or empty text equals the initial empty string, so setString returns early and no
    // layout runs.
    setString(text);
    return true;
}

bool LabelASFont::initWithNumberAndPlist(int number, FontType type, float size) {
    if (!initCommon(type, size)) return false;
    setNumber(number);
    return true;
}

bool LabelASFont::initCommon(FontType type, float size) {
    const FontInfo* font = getFontInfo(type);
    // Written as a negated comparison so that NaN is refused along with negative sizes; 0 passes.
    if (!font || !(size >= 0.f)) return false;
    if (!initWithFile(font->texture, kLetterCapacity)) return false;
    mFontType = type;
    mFontSize = size;
    // Type 1 at size 20 gives 20 x 1.825 x 0.01 = 0.365.
    mLetterScale = size * font->sizeFactor * 0.01f;
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    return true;
}

void LabelASFont::setString(const char* text) {
    const char* next = text ? text : "";
    if (mString == next) return;
    mString = next;
    mNumber = kNoNumber;
    mShowsNumber = false;
    updateSpritesOfLetters();
}

void LabelASFont::setNumber(int number) {
    // The flag is needed beside the number: kNoNumber is also the smallest int, and a text "12"
    // followed by the number 12 must be laid out again because grouping may now apply.
    if (mShowsNumber && number == mNumber) return;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", number);
    mString = buffer;
    mNumber = number;
    mShowsNumber = true;
    updateSpritesOfLetters();
}

// Zero or less turns grouping off. While a text is shown the value is only kept, and the next
// number uses it.
void LabelASFont::setIndentOfNumberLetters(int groupSize) {
    if (groupSize == mIndentOfNumberLetters) return;
    mIndentOfNumberLetters = groupSize;
    if (mShowsNumber) updateSpritesOfLetters();
}

void LabelASFont::updateSpritesOfLetters() {
    engine::SpriteBatchNode::removeAllChildrenWithCleanup(true);
    const FontInfo* font = getFontInfo(mFontType);
    if (!font) return;
    const float s = mLetterScale;
    engine::Point cursor(0.f, font->yOffset * s);
    const int g = mIndentOfNumberLetters;
    const bool grouped = mShowsNumber && g > 0;
    int counter = 0;
    if (grouped) {
        const int length = static_cast<int>(mString.size());
        const int sign = mNumber < 0 ? 1 : 0;
        // Starts the count as if the first group were already partly filled, so that gaps fall
        // right when counting from the left. For 1234567 with g = 3 it is 3 - 0 - 1 - 0 = 2, and
        // the first digit reaches 3 and gets a gap. The minus is counted as a letter too, hence
        // the extra 1 taken off: -1234 starts at 1, the minus makes 2, the 1 makes 3.
        counter = g - ((length - sign - 1) % g) - 1 - sign;
    }
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // A scene change's cache clearing drops the frames no sprite holds, the
    // start-up's resident sheets among them: load the sheet again if so.
    cache->addSpriteFramesWithFile(font->sheet);
    const std::string prefix = font->prefix;
    std::string name;
    int placed = 0;
    float lastHeight = 0.f;
    const std::size_t n = mString.size();
    // Each branch must advance i itself, past the whole character, before it continues or falls
    // through; the test for further text below relies on that.
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(mString[i]);
        name = prefix;
        if (c == ' ') {
            cursor.x += font->spaceWidth * s;
            ++i;
            continue;
        }
        if (c >= 0x21 && c <= 0x7E) {
            name += fullWidthOf(static_cast<char>(c));
            ++i;
        } else if (c >= 0x80) {
            const std::size_t length = utf8SequenceLength(mString, i);
            if (length == 0) {
                ++i;  // a broken sequence: its bytes are skipped one by one
                continue;
            }
            name.append(mString, i, length);
            i += length;
        } else {
            ++i;  // control characters
            continue;
        }
        // Counted before the frame lookup, so a digit without a frame still takes its place in the
        // group.
        if (grouped) ++counter;
        const bool more = i < n;
        engine::SpriteFrame* frame = cache->spriteFrameByName(name);
        if (frame) {
            engine::Sprite* letter = engine::Sprite::createWithSpriteFrame(frame);
            if (letter) {
                // With the anchor in the corner, the cursor marks the letter's lower left, and
                // adding widths places the next one.
                letter->setAnchorPoint(engine::Point(0.f, 0.f));
                letter->setPosition(cursor);
                letter->setScale(s);
                // The qualified call is required, since the label's own addChild overrides do
                // nothing.
                engine::SpriteBatchNode::addChild(letter, placed, placed);
                ++placed;
                const engine::Size& size = letter->getContentSize();
                lastHeight = size.height;
                cursor.x += (more ? size.width - font->kerning : size.width) * s;
            }
        }
        // The test for further text keeps a gap from trailing the last digit and widening the
        // content size.
        if (more && grouped && counter == g) {
            cursor.x += font->groupGap * s;
            counter = 0;
        }
    }
    setContentSize(engine::Size(cursor.x, lastHeight * s));
    // The letters are new sprites that know nothing of the label's current colour and opacity, so
    // both are applied again.
    setDisplayedColorOfAllChild(getDisplayedColor());
    setDisplayedOpacityOfAllChild(getDisplayedOpacity());
}

// Shifts only the present letters; the next rebuild starts again from the font's own origin.
void LabelASFont::translateAllChild(const engine::Point& delta) {
    for (engine::Node* child : getChildren()) child->setPosition(child->getPosition() + delta);
}

void LabelASFont::setColor(const engine::Color3B& color) {
    engine::Node::setColor(color);
    engine::Node* parent = getParent();
    // Both sides must cascade. Otherwise white, the neutral factor, stands in for the parent's
    // colour. The label's flag is read here, so switching it recolours nothing until a later
    // update.
    const bool takeParent = mCascadeColorEnabled && parent && parent->isCascadeColorEnabled();
    updateDisplayedColor(takeParent ? parent->getDisplayedColor() : engine::Color3B::white());
}

void LabelASFont::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    engine::Node* parent = getParent();
    const bool takeParent = mCascadeOpacityEnabled && parent && parent->isCascadeOpacityEnabled();
    updateDisplayedOpacity(takeParent ? parent->getDisplayedOpacity() : 255);
}

void LabelASFont::updateDisplayedColor(const engine::Color3B& parentColor) {
    // The base call comes first, because the letters are given the displayed colour it computes.
    engine::Node::updateDisplayedColor(parentColor);
    setDisplayedColorOfAllChild(getDisplayedColor());
}

void LabelASFont::updateDisplayedOpacity(uint8_t parentOpacity) {
    engine::Node::updateDisplayedOpacity(parentOpacity);
    setDisplayedOpacityOfAllChild(getDisplayedOpacity());
}

void LabelASFont::setDisplayedColorOfAllChild(const engine::Color3B& color) {
    for (engine::Node* child : getChildren()) child->setColor(color);
}

void LabelASFont::setDisplayedOpacityOfAllChild(uint8_t opacity) {
    for (engine::Node* child : getChildren()) child->setOpacity(opacity);
}

}  // namespace Util
