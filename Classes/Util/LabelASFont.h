#pragma once
// Text and numbers as one sprite per character from a sprite-sheet font, in
// one sprite batch (one texture per font). A character's frame is the font's
// prefix followed by the character's full-width form ("FNT01_" + "１" for
// "1"; the minus is U+2212); characters outside ASCII are used as they are.
// A character whose frame is missing is skipped and leaves no gap.
//
// Layout: letters stand at a cursor starting at (0, y offset), each scaled
// by size x size factor x 0.01 (the letter scale, which scales every spacing
// too); after a letter the cursor moves on by its frame width less the
// font's kerning, or by the full width after the last one; a space moves it
// by the space width. A number shown with a group size g gets a further
// group gap after every g digits counted from the right (1234567 with g = 3
// shows 1 234 567). The content size is the cursor's x by the last letter's
// height; the anchor is the centre.
//
// Colour and opacity are the label's own, multiplied by the parent's when
// the label's cascade flag is set and the parent cascades; the letters show
// the label's displayed values. Only the label's own letters are children:
// the addChild forms do nothing.

#include <string>

#include "engine/base/Color.h"
#include "engine/render/SpriteBatchNode.h"

namespace Util {

class LabelASFont : public engine::SpriteBatchNode {
public:
    typedef int FontType;
    static constexpr int kFontTypeCount = 5;
    static constexpr int kNoNumber = -2147483647 - 1;
    static constexpr unsigned int kLetterCapacity = 32;

    struct FontInfo {
        const char* sheet;
        const char* texture;
        const char* prefix;
        float yOffset;
        float sizeFactor;
        float kerning;
        float spaceWidth;
        float groupGap;
    };
    // Null outside 0..4.
    static const FontInfo* getFontInfo(FontType type);
    // The frame-name form of a printable ASCII character (0x20..0x7E), else null.
    static const char* fullWidthOf(char c);

    // Null when the font's texture cannot be loaded, the type is outside
    // 0..4 or the size is negative.
    static LabelASFont* create(const char* text, FontType type, float size);
    static LabelASFont* create(int number, FontType type, float size);
    ~LabelASFont() override;

    bool initWithStringAndPlist(const char* text, FontType type, float size);
    bool initWithNumberAndPlist(int number, FontType type, float size);

    // Nothing when equal to the shown text (null is empty); the label then
    // shows a text.
    virtual void setString(const char* text);
    virtual const std::string& getString() const { return mString; }
    // "%d"; nothing when equal to the shown number.
    virtual void setNumber(int number);
    // kNoNumber while a text is shown.
    virtual int getNumber() const { return mNumber; }
    virtual void setIndentOfNumberLetters(int groupSize);
    int getIndentOfNumberLetters() const { return mIndentOfNumberLetters; }

    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() const override { return false; }
    void setCascadeColorEnabled(bool enabled) override { mCascadeColorEnabled = enabled; }
    void setCascadeOpacityEnabled(bool enabled) override { mCascadeOpacityEnabled = enabled; }
    // What the label's own flags say (Node's answer stays false: the letters
    // get the displayed values set, not cascaded).
    bool takesParentColor() const { return mCascadeColorEnabled; }
    bool takesParentOpacity() const { return mCascadeOpacityEnabled; }
    void updateDisplayedColor(const engine::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    virtual void updateSpritesOfLetters();
    virtual void translateAllChild(const engine::Point& delta);
    virtual bool initCommon(FontType type, float size);
    virtual void setDisplayedColorOfAllChild(const engine::Color3B& color);
    virtual void setDisplayedOpacityOfAllChild(uint8_t opacity);

    void addChild(engine::Node*) override {}
    void addChild(engine::Node*, int) override {}
    void addChild(engine::Node*, int, int) override {}

    FontType getFontType() const { return mFontType; }
    float getFontSize() const { return mFontSize; }
    float getLetterScale() const { return mLetterScale; }

protected:
    LabelASFont() = default;

private:
    FontType mFontType = 1;
    float mFontSize = 1.f;
    float mLetterScale = 1.f;
    std::string mString;
    int mNumber = kNoNumber;
    int mIndentOfNumberLetters = 0;
    // A number is shown (also the smallest int, which mNumber cannot tell).
    bool mShowsNumber = false;
    bool mCascadeColorEnabled = false;
    bool mCascadeOpacityEnabled = false;
};

}  // namespace Util
