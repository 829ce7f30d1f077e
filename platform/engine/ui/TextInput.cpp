/*
 * Tracks the one field that holds the keyboard in attached_ and turns changes of holder into
 * keyboard notifications. attached_ is updated before a field is told, so a callback already sees
 * the new state and may attach or detach in turn.
 */
#include "engine/ui/TextInput.h"

#include "engine/base/ResetRegistry.h"
#include "engine/ui/IMEDispatcher.h"

namespace engine {

TextInput* TextInput::getInstance() {
    static TextInput* input = nullptr;
    if (!input) {
        input = new TextInput();
        // The reset clears the holder but keeps the instance, so pointers to it stay valid.
        registerStateReset("engine.textInput", [] { TextInput::getInstance()->reset(); });
    }
    return input;
}

namespace {

// The desktop keyboard rises from below the visible area and sinks back.
void keyboardMoves(bool showing) {
    IMEKeyboardNotificationInfo info;
    const Rect shown = IMEDispatcher::desktopKeyboardRect();
    Rect below = shown;
    // A keyboard 200 high at y = 0 starts from y = -200.
    below.origin.y -= shown.size.height;
    info.begin = showing ? below : shown;
    info.end = showing ? shown : below;
    info.duration = IMEDispatcher::kDesktopKeyboardDuration;
    IMEDispatcher* ime = IMEDispatcher::getInstance();
    if (showing) {
        ime->dispatchKeyboardWillShow(info);
        ime->dispatchKeyboardDidShow(info);
    } else {
        ime->dispatchKeyboardWillHide(info);
        ime->dispatchKeyboardDidHide(info);
    }
}

}  // namespace

void TextInput::attach(TextInputDelegate* field) {
    if (field == attached_) return;
    TextInputDelegate* previous = attached_;
    attached_ = field;
    if (previous) previous->textInputDetached();
    // Passing the keyboard between fields moves nothing. The second check covers a callback that
    // changed the holder.
    if (!previous && field && attached_ == field) keyboardMoves(true);
}

void TextInput::detach(TextInputDelegate* field) {
    if (!field || field != attached_) return;
    attached_ = nullptr;
    field->textInputDetached();
    // If the callback attached a field, the keyboard stays up.
    if (!attached_) keyboardMoves(false);
}

void TextInput::forget(TextInputDelegate* field) {
    if (field && field == attached_) {
        attached_ = nullptr;
        keyboardMoves(false);
    }
}

bool TextInput::deliverText(const std::string& text) {
    if (!attached_) return false;
    attached_->textInputDelivered(text);
    return true;
}

}  // namespace engine
