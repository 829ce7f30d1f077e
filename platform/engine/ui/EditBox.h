#pragma once
// A single-line text box over a scale-9 background: the text (one password
// mark per character in password mode) or, while it is empty, the
// placeholder in its own font and colour, left-aligned and vertically
// centred.
//
// A touch that begins and ends on the box opens the keyboard: the box
// takes the text input (TextInput) and tells its delegate
// editBoxEditingDidBegin. On a phone the keyboard is a dialog that gives
// back the whole entry; on the desktop the host's input script types it
// ("FRAME text STRING"). The entry replaces the text: cut to the maximum
// length (in characters; 0 or less: no limit), kept to digits for the
// numeric modes, new lines dropped, and then the delegate hears
// editBoxTextChanged, editBoxEditingDidEnd and editBoxReturn, and the
// keyboard closes.
//
// The box is a targeted, swallowing touch delegate at its touch priority
// (0 unless set) while it is in the scene; it takes touches while it is
// enabled, visible through its ancestors and not inside a disabled widget.

#include <string>

#include "engine/base/Color.h"
#include "engine/input/TouchDelegate.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextInput.h"

namespace engine {

class EditBox;
class LabelTTF;
class Scale9Sprite;

enum class EditBoxInputMode {
    ANY = 0,
    EMAIL_ADDRESS = 1,
    NUMERIC = 2,
    PHONE_NUMBER = 3,
    URL = 4,
    DECIMAL = 5,
    SINGLE_LINE = 6,
};

enum class EditBoxInputFlag {
    PASSWORD = 0,
    SENSITIVE = 1,
    INITIAL_CAPS_WORD = 2,
    INITIAL_CAPS_SENTENCE = 3,
    INITIAL_CAPS_ALL_CHARACTERS = 4,
};

enum class KeyboardReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* editBox) { (void)editBox; }
    virtual void editBoxEditingDidEnd(EditBox* editBox) { (void)editBox; }
    virtual void editBoxTextChanged(EditBox* editBox, const std::string& text) {
        (void)editBox;
        (void)text;
    }
    virtual void editBoxReturn(EditBox* editBox) = 0;
};

class EditBox : public Node, public TouchDelegate, public TextInputDelegate {
public:
    static constexpr float kPadding = 5.f;

    // Null without a background. The pressed and disabled backgrounds are optional.
    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                         Scale9Sprite* disabled);
    ~EditBox() override;

    void setText(const std::string& text);
    const std::string& getText() const { return text_; }

    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName);
    void setFontSize(float fontSize);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color);
    const Color3B& getFontColor() const { return fontColor_; }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName);
    void setPlaceholderFontSize(float fontSize);
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }

    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }

    // Not retained.
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }

    // What a tap does: take the keyboard and tell the delegate.
    void openKeyboard();
    // Gives the keyboard back without an entry (editBoxEditingDidEnd).
    void closeKeyboard();
    bool isEditing() const;

    Scale9Sprite* getBackgroundSprite() const { return background_; }
    // The label showing the text, and the one showing the placeholder.
    LabelTTF* getTextLabel() const { return label_; }
    LabelTTF* getPlaceholderLabel() const { return placeholderLabel_; }

    void setContentSize(const Size& size) override;
    void setAnchorPoint(const Point& anchor) override;
    void setVisible(bool visible) override;

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;
    void textInputDelivered(const std::string& text) override;
    void textInputDetached() override;

    void onEnter() override;
    void onExit() override;

protected:
    EditBox() = default;

private:
    bool isInside(Touch* touch) const;
    void showBackground();
    void refreshLabels();
    std::string filtered(const std::string& entry) const;
    void registerTouch();
    void unregisterTouch();

    Scale9Sprite* background_ = nullptr;
    Scale9Sprite* pressedBackground_ = nullptr;
    Scale9Sprite* disabledBackground_ = nullptr;
    LabelTTF* label_ = nullptr;
    LabelTTF* placeholderLabel_ = nullptr;

    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Helvetica";
    float fontSize_ = 20.f;
    Color3B fontColor_ = Color3B::white();
    std::string placeholderFontName_ = "Helvetica";
    float placeholderFontSize_ = 20.f;
    Color3B placeholderColor_ = Color3B(127, 127, 127);
    int maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::SINGLE_LINE;
    EditBoxInputFlag inputFlag_ = EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;

    bool enabled_ = true;
    bool pressed_ = false;
    int touchPriority_ = 0;
    bool touchRegistered_ = false;
    // Delivering an entry: the detach that follows is not a cancel.
    bool finishing_ = false;
};

}  // namespace engine
