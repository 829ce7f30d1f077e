#include "libs/LibPlatformMisc/EditBoxMultiline.h"

#include <algorithm>

#include "engine/render/LabelTTF.h"

namespace {
const engine::Color3B kPlaceholderColour(127, 127, 127);
}

EditBoxMultiline* EditBoxMultiline::create(const engine::Size& size) {
    auto* box = new EditBoxMultiline();
    if (!box->initWithSize(size)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBoxMultiline::~EditBoxMultiline() = default;

bool EditBoxMultiline::initWithSize(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    mpLabel = engine::LabelTTF::create("", mFontName, mFontSize, size, engine::TextHAlignment::LEFT,
                                       engine::TextVAlignment::TOP);
    if (!mpLabel) return false;
    mpLabel->setAnchorPoint(engine::Point(0.f, 0.f));
    addChild(mpLabel);
    return true;
}

void EditBoxMultiline::refresh() {
    if (!mpLabel) return;
    const bool empty = mText.empty();
    mpLabel->setFontName(empty ? mPlaceholderFontName : mFontName);
    mpLabel->setFontSize(empty ? mPlaceholderFontSize : mFontSize);
    mpLabel->setColor(empty ? kPlaceholderColour : mFontColor);
    mpLabel->setString(empty ? mPlaceholder : mText);
}

void EditBoxMultiline::setFont(const std::string& name, float size) {
    mFontName = name;
    mFontSize = size;
    refresh();
}

void EditBoxMultiline::setPlaceholderFont(const std::string& name, float size) {
    mPlaceholderFontName = name;
    mPlaceholderFontSize = size;
    refresh();
}

void EditBoxMultiline::setFontName(const std::string& name) {
    mFontName = name;
    refresh();
}

void EditBoxMultiline::setPlaceholderFontName(const std::string& name) {
    mPlaceholderFontName = name;
    refresh();
}

void EditBoxMultiline::setFontColor(const engine::Color3B& colour) {
    mFontColor = colour;
    refresh();
}

void EditBoxMultiline::setPlaceHolder(const std::string& text) {
    mPlaceholder = text;
    refresh();
}

void EditBoxMultiline::setText(const std::string& text) {
    mText = text;
    refresh();
}

namespace {

// Bytes of the UTF-8 character at its lead byte.
size_t charBytes(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// The text cut to whole characters within the limits (0 = none).
std::string cutTyped(const std::string& text, int maxLength, int maxLine) {
    size_t at = 0;
    int chars = 0;
    int lines = 1;
    while (at < text.size()) {
        if (maxLength > 0 && chars >= maxLength) break;
        if (text[at] == '\n' && maxLine > 0 && lines >= maxLine) break;
        if (text[at] == '\n') ++lines;
        at += charBytes(static_cast<unsigned char>(text[at]));
        ++chars;
    }
    return text.substr(0, std::min(at, text.size()));
}

}  // namespace

bool EditBoxMultiline::beginEditing() {
    if (!mbTouchEnabled || mbEditing) return false;
    mbEditing = true;
    if (mpDelegate) mpDelegate->editBoxEditingDidBegin(this);
    return true;
}

void EditBoxMultiline::typeText(const std::string& text) {
    if (!mbEditing) return;
    setText(cutTyped(text, mMaxLength, mMaxLine));
    if (mpDelegate) mpDelegate->editBoxTextChanged(this, mText);
}

void EditBoxMultiline::pressReturn() {
    if (mbEditing && mpDelegate) mpDelegate->editBoxReturn(this);
}

void EditBoxMultiline::endEditing() {
    if (!mbEditing) return;
    mbEditing = false;
    if (mpDelegate) mpDelegate->editBoxEditingDidEnd(this);
}
