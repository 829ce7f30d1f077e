#pragma once
// The engine's edit-text dialog: takes the whole entry of a text at once and
// hands it to a completion callback. On a phone it is the system's dialog;
// on the desktop it holds the keyboard (TextInput) while open, and the
// host's input script types the entry ("FRAME text STRING").
//
// One dialog is open at a time; opening another replaces it without calling
// the first one's completion.

#include <functional>
#include <string>

#include "engine/ui/TextInput.h"

namespace engine {

class EditTextDialog : public TextInputDelegate {
public:
    using Completion = std::function<void(const std::string& text)>;

    // What the dialog shows and honours, in the order the dialog takes them.
    struct Arguments {
        std::string title;
        std::string text;
        int inputMode = 0;
        int inputFlag = 0;
        int returnType = 0;
        int maxLength = 0;
        int maxLines = 0;
    };

    static EditTextDialog* getInstance();

    void open(const std::string& title, const std::string& text, int inputMode, int inputFlag, int returnType,
              int maxLength, int maxLines, Completion completion);
    // Closes without an entry.
    void close();
    bool isOpen() const { return open_; }
    const Arguments& getArguments() const { return arguments_; }

    // The entry cut to whole UTF-8 characters within the limits (0 or less:
    // none); a line break past the last allowed line ends it.
    static std::string cut(const std::string& text, int maxLength, int maxLines);

    void textInputDelivered(const std::string& text) override;
    void textInputDetached() override;

private:
    EditTextDialog() = default;
    bool open_ = false;
    Arguments arguments_;
    Completion completion_;
};

}  // namespace engine
