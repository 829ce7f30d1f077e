#include "libs/LibPlatformMisc/EditBoxMultiline.h"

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
