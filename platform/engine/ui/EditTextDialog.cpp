/*
 * Runs a text entry through the shared TextInput: open attaches the dialog as the keyboard's
 * holder, a delivered text is cut to the limits and passed to the completion, and a detach clears
 * the state. Opening and delivery both pass through textInputDetached, which drops the stored
 * completion, so the order of steps in each matters.
 */
#include "engine/ui/EditTextDialog.h"

#include "engine/base/ResetRegistry.h"

#include <algorithm>
#include <utility>

namespace engine {

EditTextDialog* EditTextDialog::getInstance() {
    static EditTextDialog* dialog = nullptr;
    if (!dialog) {
        dialog = new EditTextDialog();
        // The instance is never deleted; a state reset only makes TextInput forget it and clears
        // the open flag and completion, so pointers to the dialog stay valid.
        registerStateReset("engine.editTextDialog", [] {
            TextInput::getInstance()->forget(dialog);
            dialog->textInputDetached();
        });
    }
    return dialog;
}

void EditTextDialog::open(const std::string& title, const std::string& text, int inputMode, int inputFlag,
                          int returnType, int maxLength, int maxLines, Completion completion) {
    // Whoever held the keyboard (this dialog included) is told first.
    TextInput::getInstance()->attach(this);
    // Stored only after attach: if the dialog already held the keyboard, textInputDetached has
    // just run and would have wiped a completion set earlier.
    arguments_ = Arguments{title, text, inputMode, inputFlag, returnType, maxLength, maxLines};
    completion_ = std::move(completion);
    open_ = true;
}

void EditTextDialog::close() { TextInput::getInstance()->detach(this); }

void EditTextDialog::textInputDetached() {
    open_ = false;
    completion_ = nullptr;
}

void EditTextDialog::textInputDelivered(const std::string& text) {
    // The completion may open the dialog again: take it before closing.
    Completion completion = std::move(completion_);
    const std::string entry = cut(text, arguments_.maxLength, arguments_.maxLines);
    close();
    if (completion) completion(entry);
}

namespace {
// Byte count of a UTF-8 character judged by its lead byte alone: 0x41 gives 1, 0xC3 gives 2, 0xE2
// gives 3, 0xF0 gives 4.
size_t charBytes(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }
}  // namespace

// Steps over whole characters, counting a line break as one of them. With maxLines 2, "a\nb\nc"
// stops at the second break and yields "a\nb"; with maxLength 2 it yields "a\n".
std::string EditTextDialog::cut(const std::string& text, int maxLength, int maxLines) {
    size_t at = 0;
    int chars = 0;
    int lines = 1;
    while (at < text.size()) {
        if (maxLength > 0 && chars >= maxLength) break;
        if (text[at] == '\n' && maxLines > 0 && lines >= maxLines) break;
        if (text[at] == '\n') ++lines;
        at += charBytes(static_cast<unsigned char>(text[at]));
        ++chars;
    }
    // A sequence broken off at the end of the text can carry the index past it, hence the min.
    return text.substr(0, std::min(at, text.size()));
}

}  // namespace engine
