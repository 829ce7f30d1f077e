#pragma once
// The keyboard: at most one text field (an EditBox, a TextField) holds it
// at a time. A field attaches when it is tapped; on the desktop the host's
// input script then types into it ("FRAME text STRING", docs/input-script.md),
// which reaches the field through deliverText.
//
// Fields are not retained: a field detaches itself before it dies.
//
// The keyboard shows when a field takes it while none holds it, and hides
// when the field holding it lets it go: IMEDispatcher tells the IMEDelegates.

#include <string>

namespace engine {

class TextInputDelegate {
public:
    virtual ~TextInputDelegate() = default;
    // The keyboard typed `text` (the whole entry of one script line).
    virtual void textInputDelivered(const std::string& text) = 0;
    // The keyboard went to another field, or was closed.
    virtual void textInputDetached() {}
};

class TextInput {
public:
    static TextInput* getInstance();
    TextInput(const TextInput&) = delete;
    TextInput& operator=(const TextInput&) = delete;

    // Takes the keyboard from whoever holds it (who is told).
    void attach(TextInputDelegate* field);
    // Only when `field` holds the keyboard; it is told.
    void detach(TextInputDelegate* field);
    // Forgets `field` without telling it (destructors).
    void forget(TextInputDelegate* field);
    TextInputDelegate* getAttached() const { return attached_; }

    // Types into the field that holds the keyboard; false when none does.
    bool deliverText(const std::string& text);

    // Nobody holds the keyboard; nobody is told.
    void reset() { attached_ = nullptr; }

private:
    TextInput() = default;
    TextInputDelegate* attached_ = nullptr;
};

}  // namespace engine
