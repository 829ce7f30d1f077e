/*
 * Shows the text or the placeholder over one of up to three backgrounds, and runs a keyboard
 * session from the tap to the entry. Setters that affect the look store their value and call
 * refreshLabels or showBackground, which work out the whole look again from the fields. A tap
 * passes through ccTouchBegan and ccTouchEnded to openKeyboard; the session then ends in
 * textInputDelivered with an entry, or in textInputDetached without one. Whether the box is
 * editing is not stored here but asked of TextInput.
 */
#include "engine/ui/EditBox.h"

#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/FontRenderer.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
constexpr const char* kPasswordMark = "\xE2\x97\x8F";  // U+25CF
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
    auto* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, normal, pressed, disabled)) {
        box->autorelease();
        return box;
    }
    box->release();
    return nullptr;
}

// Fails without a normal background or when a label can't be made; create then releases the box,
// and the destructor gives back what was retained so far.
bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                              Scale9Sprite* disabled) {
    if (!normal || !Node::init()) return false;
    background_ = normal;
    // Children are also held in fields of their own, so each gets a reference besides the one from
    // addChild; the destructor releases it.
    background_->retain();
    addChild(background_, -1);
    // Optional states; a sprite already shown elsewhere cannot be one.
    auto adopt = [this](Scale9Sprite* sprite) -> Scale9Sprite* {
        // The normal sprite is already a child at this point, so passing it again as the pressed
        // one gives null here, and showBackground uses the normal background for that state.
        if (!sprite || sprite->getParent()) return nullptr;
        sprite->retain();
        addChild(sprite, -1);
        return sprite;
    };
    pressedBackground_ = adopt(pressed);
    disabledBackground_ = adopt(disabled);

    label_ = LabelTTF::create("", fontName_, fontSize_);
    placeholderLabel_ = LabelTTF::create("", placeholderFontName_, placeholderFontSize_);
    if (!label_ || !placeholderLabel_) return false;
    label_->retain();
    placeholderLabel_->retain();
    addChild(label_, 1);
    addChild(placeholderLabel_, 1);
    Node::setAnchorPoint(Point(0.5f, 0.5f));
    // Has to follow the creation of the sprites and labels, because this call is what places and
    // sizes them.
    setContentSize(size);
    refreshLabels();
    showBackground();
    return true;
}

EditBox::~EditBox() {
    // Takes the box out of TextInput and the touch dispatcher so that neither calls it once it is
    // gone. After a failed init some of the fields below are still null.
    TextInput::getInstance()->forget(this);
    if (touchRegistered_) Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    safeRelease(background_);
    safeRelease(pressedBackground_);
    safeRelease(disabledBackground_);
    safeRelease(label_);
    safeRelease(placeholderLabel_);
}

// --- look ----------------------------------------------------------------------------

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    for (Scale9Sprite* bg : {background_, pressedBackground_, disabledBackground_}) {
        if (!bg) continue;
        bg->setAnchorPoint(Point(0.5f, 0.5f));
        bg->setPosition(Point(size.width / 2.f, size.height / 2.f));
        bg->setPreferredSize(size);
    }
    for (LabelTTF* l : {label_, placeholderLabel_}) {
        if (!l) continue;
        l->setAnchorPoint(Point(0.f, 0.5f));
        l->setPosition(Point(kPadding, size.height / 2.f));
    }
}

void EditBox::setAnchorPoint(const Point& anchor) { Node::setAnchorPoint(anchor); }

void EditBox::setVisible(bool visible) {
    Node::setVisible(visible);
    // A hidden box must not go on taking input, so its session ends without an entry.
    if (!visible && isEditing()) closeKeyboard();
}

// A state without its own sprite falls back to the normal one. Disabled wins over pressed: the
// pressed sprite is considered only while the box is enabled.
void EditBox::showBackground() {
    Scale9Sprite* shown = background_;
    if (!enabled_ && disabledBackground_) shown = disabledBackground_;
    if (enabled_ && pressed_ && pressedBackground_) shown = pressedBackground_;
    for (Scale9Sprite* bg : {background_, pressedBackground_, disabledBackground_}) {
        if (bg) bg->setVisible(bg == shown);
    }
}

void EditBox::refreshLabels() {
    if (!label_ || !placeholderLabel_) return;
    std::string shown = text_;
    if (inputFlag_ == EditBoxInputFlag::PASSWORD) {
        shown.clear();
        // Counts characters, not bytes: a text of two letters, one of them stored in two bytes,
        // gives two marks.
        for (std::size_t i = utf8CharacterCount(text_); i > 0; --i) shown += kPasswordMark;
    }
    label_->setFontName(fontName_);
    label_->setFontSize(fontSize_);
    label_->setFontFillColor(fontColor_);
    label_->setString(shown);
    placeholderLabel_->setFontName(placeholderFontName_);
    placeholderLabel_->setFontSize(placeholderFontSize_);
    placeholderLabel_->setFontFillColor(placeholderColor_);
    placeholderLabel_->setString(placeholder_);
    // Decided by text_ itself, so exactly one of the two labels is visible.
    label_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
}

// Takes the text as it is: the input mode and maximum length apply only to entries from the
// keyboard, and the delegate is not told.
void EditBox::setText(const std::string& text) {
    text_ = text;
    refreshLabels();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    fontName_ = fontName;
    fontSize_ = fontSize;
    refreshLabels();
}

void EditBox::setFontName(const std::string& fontName) { setFont(fontName, fontSize_); }

void EditBox::setFontSize(float fontSize) { setFont(fontName_, fontSize); }

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabels();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    placeholderFontName_ = fontName;
    placeholderFontSize_ = fontSize;
    refreshLabels();
}

void EditBox::setPlaceholderFontName(const std::string& fontName) { setPlaceholderFont(fontName, placeholderFontSize_); }

void EditBox::setPlaceholderFontSize(float fontSize) { setPlaceholderFont(placeholderFontName_, fontSize); }

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabels();
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    inputFlag_ = flag;
    refreshLabels();
}

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Clears the press too, so that enabling the box again during the same touch does not
        // bring the pressed look back by itself.
        pressed_ = false;
        if (isEditing()) closeKeyboard();
    }
    showBackground();
}

// --- keyboard ------------------------------------------------------------------------

bool EditBox::isEditing() const { return TextInput::getInstance()->getAttached() == this; }

// Does nothing while the box is already editing, so the delegate hears one begin per session.
// Attaching comes first, so isEditing is true inside the callback.
void EditBox::openKeyboard() {
    if (isEditing()) return;
    TextInput::getInstance()->attach(this);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() { TextInput::getInstance()->detach(this); }

// Drops characters that don't fit, then cuts to the maximum length. In NUMERIC mode with a maximum
// of 3, "1a234" becomes "1234" and then "123". Work is done on UTF-32 so that the cut counts code
// points and can't split a UTF-8 sequence.
std::string EditBox::filtered(const std::string& entry) const {
    std::u32string out;
    for (char32_t c : utf8ToUtf32(entry)) {
        // One line of plain text for names and chat lines: no line breaks,
        // no other C0 control or DEL, no bidi embedding, override or
        // isolate that would turn the text around for other players.
        if (c < 0x20 || c == 0x7F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) continue;
        const bool digit = c >= U'0' && c <= U'9';
        switch (inputMode_) {
            case EditBoxInputMode::NUMERIC:
                // In this switch, continue moves on to the next character and so drops this one,
                // while break keeps it.
                if (!digit) continue;
                break;
            case EditBoxInputMode::DECIMAL:
                // Only the characters are checked, not the form of the number: "1.2.3" passes
                // unchanged, so whoever parses the text must allow for that.
                if (!digit && c != U'.' && c != U'-') continue;
                break;
            case EditBoxInputMode::PHONE_NUMBER:
                if (!digit && std::u32string(U"+*#-() ").find(c) == std::u32string::npos) continue;
                break;
            default: break;
        }
        out.push_back(c);
    }
    // Cut after filtering, so dropped characters don't use up the allowance.
    if (maxLength_ > 0 && out.size() > static_cast<std::size_t>(maxLength_)) out.resize(static_cast<std::size_t>(maxLength_));
    return utf32ToUtf8(out);
}

void EditBox::textInputDelivered(const std::string& entry) {
    // Delegates may remove (and release) the box.
    retain();
    // Stored before the callbacks, so getText already returns the new entry inside them.
    setText(filtered(entry));
    // Set before the callbacks so that a delegate closing the keyboard from one of them doesn't
    // cause a second editBoxEditingDidEnd.
    finishing_ = true;
    // delegate_ is read again before each call because a callback may clear it.
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
    if (delegate_) delegate_->editBoxReturn(this);
    TextInput::getInstance()->detach(this);
    finishing_ = false;
    release();
}

void EditBox::textInputDetached() {
    if (finishing_) return;
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

// --- touches ---------------------------------------------------------------------------

void EditBox::registerTouch() {
    // The flag keeps registration and removal paired, so entering or leaving twice has no effect
    // on the dispatcher.
    if (touchRegistered_) return;
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_, true);
    touchRegistered_ = true;
}

void EditBox::unregisterTouch() {
    if (!touchRegistered_) return;
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    touchRegistered_ = false;
}

void EditBox::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // Outside the scene the priority is only stored; registerTouch uses it on entering.
    if (touchRegistered_) Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void EditBox::onEnter() {
    Node::onEnter();
    registerTouch();
}

void EditBox::onExit() {
    unregisterTouch();
    pressed_ = false;
    // Runs while the box still counts as in the scene; leaving it ends a session without an entry.
    if (isEditing()) closeKeyboard();
    Node::onExit();
}

// Tested in the box's own space, where its lower left corner is (0, 0), so the touch area matches
// the backgrounds as setContentSize lays them out.
bool EditBox::isInside(Touch* touch) const {
    const Point p = convertToNodeSpace(touch->getLocation());
    const Size size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).containsPoint(p);
}

// Returning true claims the touch, which is then swallowed; returning false leaves it to other
// delegates.
bool EditBox::ccTouchBegan(Touch* touch, Event*) {
    if (!enabled_ || !isVisibleThroughAncestors() || !isInside(touch)) return false;
    // Inside a disabled widget (not drawn) the box is not there either.
    for (Node* n = getParent(); n; n = n->getParent()) {
        if (auto* widget = dynamic_cast<ui::Widget*>(n)) {
            if (!widget->isEnabled()) return false;
        }
    }
    pressed_ = true;
    showBackground();
    return true;
}

void EditBox::ccTouchMoved(Touch* touch, Event*) {
    // Follows the finger: sliding off shows the normal background, sliding back on the pressed
    // one.
    pressed_ = isInside(touch);
    showBackground();
}

void EditBox::ccTouchEnded(Touch* touch, Event*) {
    const bool inside = isInside(touch);
    pressed_ = false;
    showBackground();
    // Checks enabled_ again, since the box may have been disabled during the touch. This stays the
    // last step, because the delegate called from openKeyboard may remove the box.
    if (inside && enabled_) openKeyboard();
}

void EditBox::ccTouchCancelled(Touch*, Event*) {
    pressed_ = false;
    showBackground();
}

}  // namespace engine
