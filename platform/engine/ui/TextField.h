#pragma once
// A text entry widget drawn with the system font: the text, or the
// placeholder (grey) while the text is empty; in password mode one
// password character per character. A touch that ends inside takes the
// keyboard (ATTACH_WITH_IME); typed text is appended, cut to the maximum
// length when that is on (INSERT_TEXT); losing the keyboard sends
// DETACH_WITH_IME.

#include <functional>
#include <string>

#include "engine/ui/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {

class LabelTTF;

namespace ui {

enum class TextFiledEventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };

using SEL_TextFieldEvent = void (Ref::*)(Ref* sender, TextFiledEventType type);
#define textfieldeventselector(_SELECTOR) static_cast<::engine::ui::SEL_TextFieldEvent>(&_SELECTOR)

class TextField : public Widget, public TextInputDelegate {
public:
    static TextField* create();
    bool init() override;
    ~TextField() override;

    void setText(const std::string& text);
    const std::string& getStringValue() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return maxLengthEnabled_; }
    // Characters.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return passwordEnabled_; }
    void setPasswordStyleText(const std::string& styleText);

    // Takes and gives back the keyboard.
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const;
    // Removes the last character (DELETE_BACKWARD when there was one).
    void deleteBackward();

    void addEventListenerTextField(Ref* target, SEL_TextFieldEvent selector);
    using TextFieldCallback = std::function<void(Ref* sender, TextFiledEventType type)>;
    void addEventListenerTextField(TextFieldCallback callback);

    void onTouchEnded(Touch* touch, Event* event) override;
    void textInputDelivered(const std::string& text) override;
    void textInputDetached() override;

    LabelTTF* getLabelRenderer() const { return renderer_; }
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "TextField"; }

protected:
    TextField() = default;
    void initRenderer() override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

private:
    void refresh();
    void dispatch(TextFiledEventType type);

    LabelTTF* renderer_ = nullptr;
    std::string text_;
    std::string placeholder_;
    bool maxLengthEnabled_ = false;
    int maxLength_ = 0;
    bool passwordEnabled_ = false;
    std::string passwordStyle_ = "*";

    Ref* listenerTarget_ = nullptr;
    SEL_TextFieldEvent listenerSelector_ = nullptr;
    TextFieldCallback listenerCallback_;
};

}  // namespace ui
}  // namespace engine
