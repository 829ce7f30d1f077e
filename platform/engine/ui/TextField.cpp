/*
 * Keeps the entered text in text_ and draws it, a mask or the placeholder through one label.
 * Changes to the text, placeholder or password settings end in refresh, which chooses what the
 * label shows. The keyboard belongs to the shared TextInput: attachWithIME asks for it, and typed
 * text and its loss come back through the TextInputDelegate methods. User-side changes are
 * reported through dispatch, while setText and the other setters send no event.
 */
#include "engine/ui/TextField.h"

#include "engine/render/LabelTTF.h"

namespace engine {
namespace ui {

namespace {
const Color3B kPlaceholderColor(127, 127, 127);
}

TextField* TextField::create() {
    auto* field = new TextField();
    if (field->init()) {
        field->autorelease();
        return field;
    }
    field->release();
    return nullptr;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    Widget::ignoreContentAdaptWithSize(true);
    return true;
}

// TextInput holds a plain pointer to the field, so it must be dropped here. No DETACH_WITH_IME
// goes out: dispatch would retain an object already being destroyed.
TextField::~TextField() { TextInput::getInstance()->forget(this); }

// refresh and the font methods use renderer_ unchecked, so this has to run before any of them.
void TextField::initRenderer() {
    renderer_ = LabelTTF::create("", "Thonburi", 20.f);
    addRenderer(renderer_);
}

void TextField::refresh() {
    if (text_.empty()) {
        renderer_->setString(placeholder_);
        renderer_->setFontFillColor(kPlaceholderColor);
    } else {
        std::string shown = text_;
        if (passwordEnabled_) {
            shown.clear();
            // One mask per character, not per byte: "añb" takes four bytes in UTF-8 but shows as
            // "***". text_ keeps the real text.
            for (std::size_t i = utf8CharacterCount(text_); i > 0; --i) shown += passwordStyle_;
        }
        renderer_->setString(shown);
        renderer_->setFontFillColor(Color3B::white());
    }
    rendererSizeChanged();
}

void TextField::setText(const std::string& text) {
    // With the limit on and set to 3, "hello" is stored as "hel"; 0 leaves nothing, and a negative
    // limit cuts nothing. The cut part is gone, so raising the limit later does not bring it back.
    text_ = (maxLengthEnabled_ && maxLength_ >= 0) ? utf8Prefix(text, static_cast<std::size_t>(maxLength_)) : text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refresh();
}

void TextField::setFontSize(float size) {
    renderer_->setFontSize(size);
    rendererSizeChanged();
}

float TextField::getFontSize() const { return renderer_->getFontSize(); }

void TextField::setFontName(const std::string& name) {
    renderer_->setFontName(name);
    rendererSizeChanged();
}

const std::string& TextField::getFontName() const { return renderer_->getFontName(); }

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    setText(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = length;
    setText(text_);
}

void TextField::setPasswordEnabled(bool enabled) {
    passwordEnabled_ = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& styleText) {
    // An empty style is ignored, so a mask character remains; a longer one such as "ab" is reduced
    // to "a".
    if (styleText.empty()) return;
    passwordStyle_ = utf8Prefix(styleText, 1);
    refresh();
}

void TextField::attachWithIME() {
    if (isAttachedWithIME()) return;
    TextInput::getInstance()->attach(this);
    // Sent after attach returns, so a field that loses the keyboard reports DETACH_WITH_IME before
    // this one reports ATTACH_WITH_IME.
    dispatch(TextFiledEventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() { TextInput::getInstance()->detach(this); }

bool TextField::isAttachedWithIME() const { return TextInput::getInstance()->getAttached() == this; }

void TextField::deleteBackward() {
    // Going through UTF-32 removes a whole code point; dropping the last byte could leave a broken
    // UTF-8 sequence.
    std::u32string chars = utf8ToUtf32(text_);
    if (chars.empty()) return;
    chars.pop_back();
    text_ = utf32ToUtf8(chars);
    refresh();
    dispatch(TextFiledEventType::DELETE_BACKWARD);
}

void TextField::textInputDelivered(const std::string& text) {
    std::string joined = text_ + text;
    // The limit applies to old and new text together: with a limit of 5, "abc" plus "defg" becomes
    // "abcde". INSERT_TEXT is sent even when nothing fitted.
    if (maxLengthEnabled_ && maxLength_ >= 0) joined = utf8Prefix(joined, static_cast<std::size_t>(maxLength_));
    text_ = joined;
    refresh();
    dispatch(TextFiledEventType::INSERT_TEXT);
}

void TextField::textInputDetached() { dispatch(TextFiledEventType::DETACH_WITH_IME); }

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base handler runs, so the decision does not depend on what that handler
    // changes.
    const bool inside = isReleasedInside(touch);
    Widget::onTouchEnded(touch, event);
    if (inside) attachWithIME();
}

void TextField::dispatch(TextFiledEventType type) {
    // Holds the field while listeners run, since one of them may release it.
    retain();
    if (listenerTarget_ && listenerSelector_) (listenerTarget_->*listenerSelector_)(this, type);
    if (listenerCallback_) {
        TextFieldCallback callback = listenerCallback_;
        callback(this, type);
    }
    release();
}

void TextField::addEventListenerTextField(Ref* target, SEL_TextFieldEvent selector) {
    listenerTarget_ = target;
    listenerSelector_ = selector;
}

void TextField::addEventListenerTextField(TextFieldCallback callback) { listenerCallback_ = std::move(callback); }

Node* TextField::getVirtualRenderer() { return renderer_; }

Size TextField::getVirtualRendererSize() const { return renderer_ ? renderer_->getContentSize() : Size(); }

void TextField::onSizeChanged() {
    if (!renderer_) return;
    if (isIgnoreContentAdaptWithSize()) {
        renderer_->setScale(1.f);
        return;
    }
    // A sized field shows its text in that box.
    renderer_->setDimensions(getSize());
}

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
    auto* field = dynamic_cast<TextField*>(model);
    if (!field) return;
    renderer_->setTextDefinition(field->renderer_->getTextDefinition());
    // The limits, mask and placeholder go first, because setText cuts by the limits and then
    // redraws with the rest.
    maxLengthEnabled_ = field->maxLengthEnabled_;
    maxLength_ = field->maxLength_;
    passwordEnabled_ = field->passwordEnabled_;
    passwordStyle_ = field->passwordStyle_;
    placeholder_ = field->placeholder_;
    setText(field->text_);
}

}  // namespace ui
}  // namespace engine
