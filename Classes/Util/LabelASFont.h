#pragma once
// Text and numbers drawn as one sprite per letter from a sprite-sheet letter
// set. A letter of set T is the sprite frame "asfont<T>_<code>.png" (code:
// the character's code in lower-case hex, "asfont1_30.png" for "0"); a
// letter whose frame is missing still takes its room but draws nothing.
//
// Layout: every letter is `size` high and kLetterWidth x size wide, laid out
// left to right from the bottom-left corner; the content size is the laid-out
// width x the letter height. With a digit-group indent of n, while a number
// is shown a gap of kGroupGap x size follows every n-th digit from the right.

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace Util {

class LabelASFont : public engine::Node {
public:
    typedef int FontType;

    static constexpr float kLetterWidth = 0.6f;
    static constexpr float kGroupGap = 0.25f;

    // Null for a negative (or NaN) size; size 0 makes letters of no size.
    static LabelASFont* create(const char* text, FontType type, float size);
    static LabelASFont* create(int number, FontType type, float size);

    bool initWithText(const char* text, FontType type, float size);

    // Nothing when equal to the shown text; null clears it.
    void setString(const char* text);
    const std::string& getString() const { return text_; }
    // "%d"; nothing when n is already shown.
    void setNumber(int n);
    int getNumber() const { return number_; }
    void setColor(const engine::Color3B& color) override;
    void setIndentOfNumberLetters(int n);
    int getIndentOfNumberLetters() const { return indent_; }
    FontType getFontType() const { return type_; }
    float getLetterSize() const { return size_; }

protected:
    LabelASFont() = default;

private:
    void layout();

    std::string text_;
    int number_ = 0;
    bool showsNumber_ = false;
    FontType type_ = 0;
    float size_ = 0.f;
    int indent_ = 0;
};

}  // namespace Util
