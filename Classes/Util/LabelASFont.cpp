#include "Util/LabelASFont.h"

#include <cstdio>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace Util {

LabelASFont* LabelASFont::create(const char* text, FontType type, float size) {
    auto* label = new LabelASFont();
    if (!label->initWithText(text, type, size)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

LabelASFont* LabelASFont::create(int number, FontType type, float size) {
    LabelASFont* label = create("", type, size);
    if (label) label->setNumber(number);
    return label;
}

bool LabelASFont::initWithText(const char* text, FontType type, float size) {
    if (!(size >= 0.f) || !Node::init()) return false;
    type_ = type;
    size_ = size;
    // Letters take the label's colour.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    text_ = text ? text : "";
    layout();
    return true;
}

void LabelASFont::setString(const char* text) {
    const std::string next = text ? text : "";
    if (next == text_ && !showsNumber_) return;
    showsNumber_ = false;
    text_ = next;
    layout();
}

void LabelASFont::setNumber(int n) {
    if (showsNumber_ && number_ == n) return;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", n);
    number_ = n;
    showsNumber_ = true;
    text_ = buffer;
    layout();
}

void LabelASFont::setColor(const engine::Color3B& color) { Node::setColor(color); }

void LabelASFont::setIndentOfNumberLetters(int n) {
    if (indent_ == n) return;
    indent_ = n;
    layout();
}

void LabelASFont::layout() {
    removeAllChildrenWithCleanup(true);
    const float advance = size_ * kLetterWidth;
    // Digits counted from the right, for the group gaps of a shown number.
    int digitsLeft = 0;
    if (showsNumber_) {
        for (char c : text_) digitsLeft += (c >= '0' && c <= '9') ? 1 : 0;
    }
    float x = 0.f;
    for (char c : text_) {
        char frame[48];
        std::snprintf(frame, sizeof frame, "asfont%d_%x.png", type_, static_cast<unsigned char>(c));
        if (engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
            engine::Sprite* letter = engine::Sprite::createWithSpriteFrameName(frame);
            if (letter) {
                letter->setAnchorPoint(engine::Point(0.f, 0.f));
                letter->setPosition(engine::Point(x, 0.f));
                addChild(letter);
            }
        }
        x += advance;
        if (showsNumber_ && c >= '0' && c <= '9') {
            --digitsLeft;
            if (indent_ > 0 && digitsLeft > 0 && digitsLeft % indent_ == 0) x += size_ * kGroupGap;
        }
    }
    Node::setContentSize(engine::Size(x, text_.empty() ? 0.f : size_));
    // New letters take the colour.
    Node::setColor(getColor());
}

}  // namespace Util
