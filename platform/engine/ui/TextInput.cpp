#include "engine/ui/TextInput.h"

#include "engine/base/ResetRegistry.h"

namespace engine {

TextInput* TextInput::getInstance() {
    static TextInput* input = nullptr;
    if (!input) {
        input = new TextInput();
        registerStateReset("engine.textInput", [] { TextInput::getInstance()->reset(); });
    }
    return input;
}

void TextInput::attach(TextInputDelegate* field) {
    if (field == attached_) return;
    TextInputDelegate* previous = attached_;
    attached_ = field;
    if (previous) previous->textInputDetached();
}

void TextInput::detach(TextInputDelegate* field) {
    if (!field || field != attached_) return;
    attached_ = nullptr;
    field->textInputDetached();
}

void TextInput::forget(TextInputDelegate* field) {
    if (field && field == attached_) attached_ = nullptr;
}

bool TextInput::deliverText(const std::string& text) {
    if (!attached_) return false;
    attached_->textInputDelivered(text);
    return true;
}

}  // namespace engine
