/*
 * Wraps a LabelTTF as a widget: the text, font, area and alignment live in the renderer, and the
 * getters read them back from it. Each setter changes the renderer and then calls rendererChanged,
 * which updates the widget's size and the renderer's scale. The setters use renderer_ directly, so
 * they need a label whose init succeeded, as create provides. Press handling is separate and
 * scales the widget itself, not the renderer.
 */
#include "engine/ui/Label.h"

#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"

namespace engine {
namespace ui {

Label* Label::create() {
    auto* label = new Label();
    if (label->init()) {
        label->autorelease();
        return label;
    }
    label->release();
    return nullptr;
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    Label* label = create();
    if (label) {
        label->setFontName(fontName);
        label->setFontSize(fontSize);
        label->setText(text);
    }
    return label;
}

bool Label::init() {
    if (!Widget::init()) return false;
    // The comparison is strict: a window exactly 1136 wide does not count as high resolution.
    highResolution_ = Director::getInstance()->getWinSize().width > kHighResolutionWidth;
    ignoreContentAdaptWithSize(true);
    return true;
}

void Label::initRenderer() {
    // The font and size are only starting values; the setters or a copied text definition replace
    // them.
    renderer_ = LabelTTF::create("", "Thonburi", 10.f);
    addRenderer(renderer_);
}

// The second call is needed even when the widget's size stays the same, because the scale also
// depends on the text's size. In a 200 × 50 label, text growing from 100 × 25 to 200 × 25 must go
// from scale (2, 2) to (1, 2).
void Label::rendererChanged() {
    rendererSizeChanged();
    onSizeChanged();
}

void Label::setText(const std::string& text) {
    renderer_->setString(text);
    rendererChanged();
}

const std::string& Label::getStringValue() const { return renderer_->getString(); }

std::size_t Label::getStringLength() const { return utf8CharacterCount(renderer_->getString()); }

void Label::setFontSize(float size) {
    renderer_->setFontSize(size);
    rendererChanged();
}

float Label::getFontSize() const { return renderer_->getFontSize(); }

void Label::setFontName(const std::string& name) {
    renderer_->setFontName(name);
    rendererChanged();
}

const std::string& Label::getFontName() const { return renderer_->getFontName(); }

void Label::setTextAreaSize(const Size& size) {
    renderer_->setDimensions(size);
    rendererChanged();
}

const Size& Label::getTextAreaSize() const { return renderer_->getDimensions(); }

void Label::setTextHorizontalAlignment(TextHAlignment alignment) {
    renderer_->setHorizontalAlignment(alignment);
    rendererChanged();
}

TextHAlignment Label::getTextHorizontalAlignment() const { return renderer_->getHorizontalAlignment(); }

void Label::setTextVerticalAlignment(TextVAlignment alignment) {
    renderer_->setVerticalAlignment(alignment);
    rendererChanged();
}

TextVAlignment Label::getTextVerticalAlignment() const { return renderer_->getVerticalAlignment(); }

Node* Label::getVirtualRenderer() { return renderer_; }

Size Label::getVirtualRendererSize() const { return renderer_ ? renderer_->getContentSize() : Size(); }

// An adapting label draws its text at scale 1. With a given size each axis is scaled separately,
// so the text can be distorted: 100 × 20 text in a 200 × 60 label gets scale (2, 3).
void Label::onSizeChanged() {
    if (!renderer_) return;
    if (isIgnoreContentAdaptWithSize()) {
        renderer_->setScale(1.f);
        return;
    }
    const Size text = renderer_->getContentSize();
    const Size size = getSize();
    // Empty text can measure zero on an axis; the test avoids dividing by it and falls back to
    // scale 1.
    if (text.width > 0.f && text.height > 0.f) {
        renderer_->setScale(size.width / text.width, size.height / text.height);
    } else {
        renderer_->setScale(1.f);
    }
}

// Records the current scale whichever way the switch goes, so that a release has a scale to return
// to even before the first press.
void Label::setTouchScaleChangeEnabled(bool enabled) {
    touchScaleEnabled_ = enabled;
    normalScaleX_ = getScaleX();
    normalScaleY_ = getScaleY();
}

void Label::onPressStateChangedToNormal() {
    if (!touchScaleEnabled_) return;
    // Puts back the scale noted at the press, so a scale set while the label is held down is lost
    // on release.
    setScale(normalScaleX_, normalScaleY_);
}

void Label::onPressStateChangedToPressed() {
    if (!touchScaleEnabled_) return;
    // Noted again at each press, so a scale set since the feature was enabled is the one restored.
    normalScaleX_ = getScaleX();
    normalScaleY_ = getScaleY();
    // The growth is added, not multiplied: scale 1 becomes 1.5 and scale 2 becomes 2.5, so small
    // labels grow more in proportion.
    setScale(normalScaleX_ + 0.5f, normalScaleY_ + 0.5f);
}

Widget* Label::createCloneInstance() { return Label::create(); }

void Label::copySpecialProperties(Widget* model) {
    auto* label = dynamic_cast<Label*>(model);
    if (!label) return;
    // Writes to the renderer directly and refreshes once at the end, where the setters would
    // refresh after each property. The normal scales are not copied, as a press records them anew.
    renderer_->setTextDefinition(label->renderer_->getTextDefinition());
    renderer_->setString(label->getStringValue());
    // Replaces the value init took from the window, so a clone follows a model whose flag was set
    // by hand.
    highResolution_ = label->highResolution_;
    touchScaleEnabled_ = label->touchScaleEnabled_;
    rendererChanged();
}

}  // namespace ui
}  // namespace engine
