#pragma once
// The multi-line text box: a small vertically scrolling view showing its
// text (or, while empty, its placeholder). A tap opens the engine's
// edit-text dialog; the entry comes back whole, is shown, and the delegate
// hears changed, ended and return. The platform work is the
// implementation's (EditBoxMultilineImpl, made by
// createSystemEditBoxMultiline).
//
// Inside a scrolling list the box takes the drag over from the list while
// its own content can move, and hands it back when it cannot.
//
// beginEditing / typeText / pressReturn / endEditing are the typing of a
// platform that reports keystrokes one by one rather than a whole entry.
//
// A script handler (engine::ScriptEngine) hears the same edit as the
// delegate, as "began", "changed", "ended" and "return". When the keyboard
// will show over the box, the box asks its implementation to move out of its
// way by the overlap, and back by as much when it will hide.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/ui/IMEDispatcher.h"
#include "engine/ui/PlainScrollView.h"

namespace engine {
class LabelTTF;
namespace ui {
class ScrollView;
}
}  // namespace engine

class EditBoxMultiline;
class EditBoxMultilineImpl;

// How a multi-line box reports to its owner. Every owner answers the return
// key; the other three are optional.
class EditBoxMultilineDelegate {
public:
    virtual ~EditBoxMultilineDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBoxMultiline* box) { (void)box; }
    virtual void editBoxEditingDidEnd(EditBoxMultiline* box) { (void)box; }
    virtual void editBoxTextChanged(EditBoxMultiline* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    virtual void editBoxReturn(EditBoxMultiline* box) = 0;
};

class EditBoxMultiline : public engine::ScrollView, public engine::IMEDelegate {
public:
    static EditBoxMultiline* create(const engine::Size& size);
    ~EditBoxMultiline() override;

    void setText(const char* text);
    void setText(const std::string& text) { setText(text.c_str()); }
    void setPlaceHolder(const char* text);
    void setPlaceHolder(const std::string& text) { setPlaceHolder(text.c_str()); }
    // A font reaches the implementation once it has both a name and a size.
    void setFont(const char* name, float size);
    void setFont(const std::string& name, float size) { setFont(name.c_str(), size); }
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(const engine::Color3B& colour);
    void setPlaceholderFont(const char* name, float size);
    void setPlaceholderFont(const std::string& name, float size) { setPlaceholderFont(name.c_str(), size); }
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFontColor(const engine::Color3B& colour);

    // Characters and lines the dialog may take; 0 = no limit. setText is the
    // owner's and is not cut.
    void setMaxLength(int length);
    int getMaxLength() const { return mMaxLength; }
    void setMaxLine(int lines);
    int getMaxLine() const { return mMaxLine; }
    // 0: several lines; others: one line.
    void setInputMode(int mode);
    int getInputMode() const { return mInputMode; }
    // 0 masks the shown text.
    void setInputFlag(int flag);
    int getInputFlag() const { return mInputFlag; }
    void setReturnType(int type);
    int getReturnType() const { return mReturnType; }
    void setDelegate(EditBoxMultilineDelegate* delegate);
    EditBoxMultilineDelegate* getDelegate() const { return mpDelegate; }
    // A box that is not editable opens nothing on a tap; one that takes no
    // touches (setTouchEnabled) cannot even be tapped.
    void setEditable(bool on) { mbEditable = on; }
    bool isEditable() const { return mbEditable; }

    // What a tap does.
    void openKeyboard();

    // The handler id replaces (and unregisters) the one before; not owned
    // otherwise, but unregistered when the box goes.
    void registerScriptEditBoxHandler(int handler);
    void unregisterScriptEditBoxHandler();
    int getScriptEditBoxHandler() const { return mScriptHandler; }
    // The script handler, when set, hears the event.
    void sendScriptEvent(const char* event);

    void keyboardWillShow(engine::IMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(engine::IMEKeyboardNotificationInfo& info) override;
    // How far the keyboard last covered the box.
    float getKeyboardOverlap() const { return mKeyboardOverlap; }

    // --- keystroke typing ---------------------------------------------------
    // False (nothing reported) when the box is not editable or already edits.
    bool beginEditing();
    // The typed text replaces the shown one, cut to the limits; reported as
    // changed. Nothing outside editing.
    void typeText(const std::string& text);
    void pressReturn();
    void endEditing();
    bool isEditing() const { return mbEditing; }

    // The implementation's text: the dialog's last entry or the last setText.
    const std::string& getText() const;
    const std::string& getPlaceHolder() const { return mPlaceholder; }
    const std::string& getFontName() const { return mFontName; }
    float getFontSize() const { return mFontSize; }
    const std::string& getPlaceholderFontName() const { return mPlaceholderFontName; }
    float getPlaceholderFontSize() const { return mPlaceholderFontSize; }
    const engine::Color3B& getFontColor() const { return mFontColor; }
    engine::LabelTTF* getShownLabel() const;
    int getTouchState() const { return miTouchState; }

    void setPosition(const engine::Point& position) override;
    using engine::Node::setPosition;
    void setAnchorPoint(const engine::Point& anchor) override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    EditBoxMultiline() = default;
    bool initWithSize(const engine::Size& size);

private:
    void restoreSuspended(engine::Touch* touch);

    std::unique_ptr<EditBoxMultilineImpl> mpImpl;
    EditBoxMultilineDelegate* mpDelegate = nullptr;
    int mInputMode = 0;
    int mInputFlag = 4;
    std::string mText;
    std::string mPlaceholder;
    std::string mFontName;
    std::string mPlaceholderFontName;
    float mFontSize = -1.f;
    float mPlaceholderFontSize = -1.f;
    engine::Color3B mFontColor = engine::Color3B(255, 255, 255);
    engine::Color3B mPlaceholderColor = engine::Color3B(166, 166, 166);
    int mMaxLength = 0;
    float mKeyboardOverlap = 0.f;
    int mScriptHandler = 0;
    int mReturnType = 0;
    bool mbEditable = true;
    bool mbEditing = false;
    std::vector<engine::ui::ScrollView*> mSuspended;
    int miTouchState = 0;
    int mMaxLine = 0;
};
